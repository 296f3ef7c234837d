// The obrum LUT-RAM connectivity check, called on the process-wide
// connectivity visitor: counts against the stored fields, the write side
// only while writing is possible, and the registers feeding the write side.

#include "gnx_earlier_connectivity_fixture.h"

#include "gnx_kelt_dff.h"
#include "gnx_kelt_wys_lutram.h"

#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace earlier_lutram_connectivity_tests {
namespace {

using gnx_legality_test::POSTED;
using gnx_test::CONNECTION;

// The atom type used for every LUT-RAM below.
constexpr int LUTRAM = 6;
constexpr int DATA_IN = 20, WRITE_ADDRESS = 37, READ_ADDRESS = 38, BYTE_ENABLE = 537, CLOCK = 7, CLOCK_ENABLE = 8;
// The instance name the fixture gives wired atoms, and the last argument of every expected
// message.
const char* const UNIT = "cell_unit";

// A LUT-RAM as its processing leaves it. By default: depth 8 at addresses 0
// to 7, three write and three read address terms, two data bits in and out,
// the write clock driven.
struct LUTRAM_SHAPE
{
    // Each entry is a port with one connection per term. Ports left out, such as the byte enables,
    // are not wired.
    std::vector<std::pair<int, std::vector<CONNECTION>>> inputs = {
        {DATA_IN, std::vector<CONNECTION>(2, gnx_test::SIG)},
        {WRITE_ADDRESS, std::vector<CONNECTION>(3, gnx_test::SIG)},
        {READ_ADDRESS, std::vector<CONNECTION>(3, gnx_test::SIG)},
        {CLOCK, {gnx_test::SIG}}};
    // The number of terms on output 3, each given one reader by build.
    int data_out = 2;
    // The stored fields that build copies onto the atom. They are not derived from the terms, so a
    // case can set them to disagree.
    std::uint32_t depth = 8, first = 0, last = 7, width = 3, data_width = 2, byte_enables = 0;

    // Replaces every entry for port p with n terms of one connection. An n of 0 leaves the port
    // unwired, as the "depth 1 without address terms" case does for both address sides.
    LUTRAM_SHAPE& terms(int p, std::size_t n, CONNECTION how)
    {
        std::erase_if(inputs, [p](const auto& in) { return in.first == p; });
        if (n > 0) inputs.emplace_back(p, std::vector<CONNECTION>(n, how));
        return *this;
    }
    // Sets the stored depth, first and last address, and address width without touching the terms.
    LUTRAM_SHAPE& fields(std::uint32_t d, std::uint32_t f, std::uint32_t l, std::uint32_t w)
    {
        depth = d;
        first = f;
        last = l;
        width = w;
        return *this;
    }
    LUTRAM_SHAPE& bytes(std::uint32_t be)
    {
        byte_enables = be;
        return *this;
    }
};

class EarlierLutramConnectivity : public EarlierConnectivityFixture
{
protected:
    // Wires the shape's inputs and data outputs on a LUTRAM-class atom, then copies each stored
    // field onto it.
    GNX_KELT_WYSIWYG_LUTRAM* build(const LUTRAM_SHAPE& shape)
    {
        std::vector<IN> inputs;
        for (const auto& [port, terms] : shape.inputs) inputs.push_back({port, terms});
        auto* ram = wired<GNX_KELT_WYSIWYG_LUTRAM>(LUTRAM, inputs, {{3, std::vector<int>(shape.data_out, 1)}});
        ram->set_logical_depth(shape.depth);
        ram->set_first_address(shape.first);
        ram->set_last_address(shape.last);
        ram->set_address_width(shape.width);
        ram->set_data_width(shape.data_width);
        ram->set_byte_enable_mask_width(shape.byte_enables);
        return ram;
    }
    // Clears the log and presets m_legal, so each check is read on its own.
    void run(GNX_KELT_WYSIWYG* atom)
    {
        msg_log_clear();
        m_connectivity.m_legal = true;
        m_connectivity.visit_obrum_lutram(atom);
    }
};

// Each case builds a shape and expects exactly the listed messages, with m_legal false exactly
// when one is posted. Depth 32 with first 0 and last 31 fits five terms; over four terms only
// last_address is reported. Depth 16 with last 31 over five terms reports logical_ram_depth.
TEST_F(EarlierLutramConnectivity, CountsAndPorts)
{
    using enum gnx_test::CONNECTION;
    struct CASE
    {
        const char* what;
        LUTRAM_SHAPE shape;
        std::vector<POSTED> posted;
    };
    const std::vector<CASE> cases = {
        {"the default LUT-RAM", LUTRAM_SHAPE(), {}},
        {"depth 1, one write-address term, one word",
         LUTRAM_SHAPE().fields(1, 4, 4, 1).terms(WRITE_ADDRESS, 1, SIG).terms(READ_ADDRESS, 1, SIG), {}},
        {"depth 1 without address terms", LUTRAM_SHAPE().fields(1, 4, 4, 0).terms(WRITE_ADDRESS, 0, SIG).terms(
                                              READ_ADDRESS, 0, SIG),
         {{14107, {"Port A, Address", "logical_ram_depth", UNIT}},
          {14107, {"Port A, Address", "last_address", UNIT}},
          {14091, {"Port B, Address", UNIT}}}},
        {"depth 32 over five terms", LUTRAM_SHAPE().fields(32, 0, 31, 5).terms(WRITE_ADDRESS, 5, SIG).terms(
                                         READ_ADDRESS, 5, SIG),
         {}},
        {"depth 32 over four terms", LUTRAM_SHAPE().fields(32, 0, 31, 4).terms(WRITE_ADDRESS, 4, SIG).terms(
                                         READ_ADDRESS, 4, SIG),
         {{14107, {"Port A, Address", "last_address", UNIT}}}},
        {"depth 16 over five terms", LUTRAM_SHAPE().fields(16, 0, 31, 5).terms(WRITE_ADDRESS, 5, SIG).terms(
                                         READ_ADDRESS, 5, SIG),
         {{14107, {"Port A, Address", "logical_ram_depth", UNIT}}}},
        {"three used byte enables", LUTRAM_SHAPE().bytes(3).terms(BYTE_ENABLE, 3, SIG), {{14108, {"Port A", UNIT}}}},
        {"two used byte enables", LUTRAM_SHAPE().bytes(2).terms(BYTE_ENABLE, 2, SIG), {}},
        {"widths against the terms", LUTRAM_SHAPE().fields(8, 0, 7, 3).terms(READ_ADDRESS, 2, SIG).terms(DATA_IN, 3, SIG).bytes(1),
         {{14107, {"Port B, Address", "address_width", UNIT}},
          {14107, {"Port A, Data In", "data_width", UNIT}},
          {14107, {"Port A, Byte-Enable Masks", "byte_enable_mask_width", UNIT}}}},
        {"data out narrower than the data width", [] {
             // Only the data output count changes: one term against a data width of 2.
             LUTRAM_SHAPE s;
             s.data_out = 1;
             return s;
         }(),
         {{14107, {"Port B, Data Out", "data_width", UNIT}}}},
        {"no write clock", LUTRAM_SHAPE().terms(CLOCK, 1, OPEN), {{14098, {UNIT}}}},
        {"write side open while writing", LUTRAM_SHAPE().terms(DATA_IN, 2, OPEN).terms(WRITE_ADDRESS, 3, OPEN),
         {{14091, {"Port A, Data In", UNIT}}, {14091, {"Port A, Address", UNIT}}}},
        {"write side open, clock tied to VCC",
         LUTRAM_SHAPE().terms(DATA_IN, 2, OPEN).terms(WRITE_ADDRESS, 3, OPEN).terms(CLOCK, 1, VCC), {}},
        {"write side open, clock enable tied to GND",
         LUTRAM_SHAPE().terms(DATA_IN, 2, OPEN).terms(WRITE_ADDRESS, 3, OPEN).terms(CLOCK_ENABLE, 1, GND), {}},
        {"write side open, clock enable tied to VCC",
         LUTRAM_SHAPE().terms(DATA_IN, 2, OPEN).terms(WRITE_ADDRESS, 3, OPEN).terms(CLOCK_ENABLE, 1, VCC),
         {{14091, {"Port A, Data In", UNIT}}, {14091, {"Port A, Address", UNIT}}}},
        {"read address open without writing", LUTRAM_SHAPE().terms(READ_ADDRESS, 3, OPEN).terms(CLOCK, 1, VCC),
         {{14091, {"Port B, Address", UNIT}}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // In "widths against the terms" each width field is checked against its own port, so each
        // mismatch posts 14107. The mismatches are two read-address terms against width 3, three
        // data terms against data width 2, and a byte-enable width of 1 with no byte-enable terms.
        run(build(c.shape));
        EXPECT_EQ(posted_args(), c.posted);
        // Open write inputs post nothing when the clock is tied to VCC or the clock enable to GND.
        // With the clock enable tied to VCC both are still reported, and an open read address is
        // reported in either case.
        EXPECT_EQ(m_connectivity.m_legal, c.posted.empty());
    }
}

// The input register check: one write-side input driven by a source built
// for the case, the write clock driven by a clock of the fixture's own.
class LutramInputRegisters : public EarlierLutramConnectivity
{
protected:
    // Turns the register check on and makes the one clock shared by the LUT-RAM and every register
    // below, unless a case wires another.
    void SetUp() override
    {
        EarlierLutramConnectivity::SetUp();
        sw_set_bool("do_early_lutram_input_reg_check", true);
        m_clock = loaded(3, {}, {9})->get_output_term(0);
    }
    // The default LUT-RAM with its clock on m_clock, its other write-side
    // inputs tied to VCC and the last term of `port` driven by `source`.
    GNX_KELT_WYSIWYG_LUTRAM* fed_by(int port, GNX_KELT_OTERM* source)
    {
        // The clock starts open so it can take m_clock, and the other write inputs are tied to
        // VCC.
        LUTRAM_SHAPE shape;
        shape.terms(CLOCK, 1, gnx_test::OPEN).terms(DATA_IN, 2, gnx_test::VCC).terms(WRITE_ADDRESS, 3, gnx_test::VCC);
        // Only byte-enable cases get a mask width of 1 and one term; otherwise the byte-enable
        // port stays unwired.
        if (port == BYTE_ENABLE) shape.bytes(1).terms(BYTE_ENABLE, 1, gnx_test::VCC);
        // The last term of the fed port is left open. It is the only open term on that port, so
        // the search below finds it.
        for (auto& [p, terms] : shape.inputs)
            if (p == port) terms.back() = gnx_test::OPEN;
        GNX_KELT_WYSIWYG_LUTRAM* ram = build(shape);
        // A register on m_clock therefore shares the LUT-RAM's write clock.
        ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(CLOCK), 0)->insert_fanin(m_clock);
        GNX_KELT_ITERM* fed = nullptr;
        // Takes the unconnected term of the fed port; fed_by relies on exactly one being left open
        // above.
        for (GNX_KELT_ITERM* iterm : ram->iterms())
            if (iterm != nullptr && iterm->get_port_type() == DB_INPUT_PORT_TYPE(port) && !iterm->is_connected())
                fed = iterm;
        fed->insert_fanin(source);
        return ram;
    }
    // A DFF on m_clock (inverted when asked) with clear and load as given.
    GNX_KELT_OTERM* dff(bool inverted_clock, CONNECTION clear, CONNECTION aload)
    {
        // A DFF whose clock, clear and aload terms are placed at fixed input positions, on ports
        // 7, 6 and 1.
        auto* reg = adopt(new GNX_KELT_DFF(nullptr, true));
        // Creates an input term for the port, puts it at the position and returns the term found
        // there.
        auto fixed = [reg](GNX_KELT_DFF::INPUT_TYPE position, int port) {
            reg->set_ordered_input_term(reg->create_input_term(DB_INPUT_PORT_TYPE(port)), position);
            return reg->get_fanin(position);
        };
        GNX_KELT_ITERM* clock = fixed(GNX_KELT_DFF::CLOCK, 7);
        clock->insert_fanin(m_clock);
        // The inversion alone makes the "same DFF on the inverted clock" case post 14316.
        if (inverted_clock) clock->set_invert();
        connect(fixed(GNX_KELT_DFF::CLEAR, 6), clear);
        connect(fixed(GNX_KELT_DFF::ALOAD, 1), aload);
        return reg->get_output_term(0);
    }

    // Set in SetUp and shared by the LUT-RAM's write clock and every register built for a case.
    GNX_KELT_OTERM* m_clock = nullptr;
};

// Each case feeds one write-side input from a built source. A logic cell posts 14315, a register
// on another or inverted clock 14316, a clear 14317 and a load 14318. The address-clear switch
// lifts 14317 only for the write address; a data register with a clear is still reported with the
// switch on.
TEST_F(LutramInputRegisters, SourcesOfTheWriteSide)
{
    using enum gnx_test::CONNECTION;
    struct CASE
    {
        const char* what;
        int port;
        std::function<GNX_KELT_OTERM*()> source;
        bool address_clear_allowed;
        std::vector<POSTED> posted;
        const char* debug;  // part of the debug line expected, or null
    };
    const std::vector<CASE> cases = {
        {"a logic cell", DATA_IN, [this] { return loaded(3, {}, {9})->get_output_term(0); }, false,
         {{14315, {"Port A, Data In", UNIT}}}, "The source is type "},
        {"a DFF on the write clock, clear and load tied to GND", DATA_IN, [this] { return dff(false, GND, GND); },
         false, {}, nullptr},
        {"a DFF without clear and load", BYTE_ENABLE, [this] { return dff(false, OPEN, OPEN); }, false, {}, nullptr},
        {"the same DFF on the inverted clock", DATA_IN, [this] { return dff(true, GND, GND); }, false,
         {{14316, {"Port A, Data In", UNIT}}}, nullptr},
        {"an address register with a clear, clears allowed", WRITE_ADDRESS, [this] { return dff(false, SIG, GND); },
         true, {}, nullptr},
        {"an address register with a clear", WRITE_ADDRESS, [this] { return dff(false, SIG, GND); }, false,
         {{14317, {"Port A, Address", UNIT}}}, nullptr},
        {"a data register with a clear, clears allowed", DATA_IN, [this] { return dff(false, SIG, GND); }, true,
         {{14317, {"Port A, Data In", UNIT}}}, nullptr},
        {"a byte-enable register with a load", BYTE_ENABLE, [this] { return dff(false, GND, VCC); }, false,
         {{14318, {"Port A, Byte-Enable Masks", UNIT}}}, nullptr},
        {"a flip-flop atom through its registered output, on another clock", DATA_IN,
         [this] {
             GNX_KELT_WYSIWYG* ff = wired(4, {{7, {SIG}}}, {{10, {0}}});
             return ff->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(10), 0);
         },
         false, {{14316, {"Port A, Data In", UNIT}}}, nullptr},
        {"a flip-flop atom through its registered output, on the write clock", DATA_IN,
         [this] {
             GNX_KELT_WYSIWYG* ff = wired(4, {{7, {OPEN}}, {6, {GND}}}, {{10, {0}}});
             ff->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 0)->insert_fanin(m_clock);
             return ff->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(10), 0);
         },
         false, {}, nullptr},
        {"an earlier flip-flop atom, not a flip-flop type, is passed over", DATA_IN,
         [this] {
             GNX_KELT_WYSIWYG* ff = wired(10507, {{7, {SIG}}, {6, {SIG}}}, {{10, {0}}});
             return ff->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(10), 0);
         },
         false, {}, nullptr},
        {"an earlier atom with several outputs through its first", DATA_IN,
         [this] {
             GNX_KELT_WYSIWYG* cell = wired(10507, {}, {{9, {0}}, {10, {0}}});
             return cell->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 0);
         },
         false, {{14315, {"Port A, Data In", UNIT}}}, "name top|cell"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every case, so a case that allows address clears does not carry into the next.
        sw_set_bool("allow_lutram_addr_aclr", c.address_clear_allowed);
        // The source is built first, since the arguments are evaluated before fed_by runs.
        GNX_KELT_WYSIWYG_LUTRAM* ram = fed_by(c.port, c.source());
        run(ram);
        EXPECT_EQ(posted_args(), c.posted);
        EXPECT_EQ(m_connectivity.m_legal, c.posted.empty());
        if (c.debug != nullptr) {
            EXPECT_TRUE(has_debug_line(c.debug)) << c.debug;
        }
    }
}

TEST_F(LutramInputRegisters, StopsAtTheFirstViolationAndOnlyWhileWriting)
{
    using enum gnx_test::CONNECTION;
    // A data input and a write address, each from a logic cell: only the first is reported.
    GNX_KELT_WYSIWYG_LUTRAM* ram = fed_by(DATA_IN, loaded(3, {}, {9})->get_output_term(0));
    // Term 0 of the write address is rewired to a second logic cell. That gives two write inputs
    // that would each post 14315, yet only one message is expected.
    GNX_KELT_ITERM* address = ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(WRITE_ADDRESS), 0);
    address->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    address->insert_fanin(loaded(3, {}, {9})->get_output_term(0));
    run(ram);
    EXPECT_EQ(posted_args(), (std::vector<POSTED>{{14315, {"Port A, Data In", UNIT}}}));

    // An earlier failure: no register check at all.
    ram = fed_by(DATA_IN, loaded(3, {}, {9})->get_output_term(0));
    ram->set_address_width(4);
    run(ram);
    EXPECT_EQ(posted_args(), (std::vector<POSTED>{{14107, {"Port A, Address", "address_width", UNIT}},
                                                  {14107, {"Port B, Address", "address_width", UNIT}}}));

    // The switch off, or writing impossible: no register check.
    for (bool switch_on : {false, true}) {
        // With the switch off nothing is posted. With it on, a write clock tied to VCC makes
        // writing impossible, so again nothing is posted.
        sw_set_bool("do_early_lutram_input_reg_check", switch_on);
        ram = fed_by(DATA_IN, loaded(3, {}, {9})->get_output_term(0));
        if (switch_on) {
            GNX_KELT_ITERM* clock = ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(CLOCK), 0);
            clock->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
            clock->set_vcc();
        }
        run(ram);
        EXPECT_TRUE(posted_args().empty()) << switch_on;
    }
}

// A data input connected only on the atom side has no source to follow, so the check stops on
// "source". It is called directly rather than through the visit.
TEST_F(LutramInputRegisters, AnAtomSideOnlyWriteInputStopsWithSource)
{
    using enum gnx_test::CONNECTION;
    GNX_KELT_WYSIWYG_LUTRAM* ram = build(LUTRAM_SHAPE().terms(WRITE_ADDRESS, 3, VCC).terms(DATA_IN, 2, PARENT));
    msg_log_clear();
    m_connectivity.m_legal = true;
    const auto stop = stop_of([&] { m_connectivity.check_earlier_lutram_connectivity(ram); });
    ASSERT_TRUE(stop.has_value()) << ::testing::PrintToString(posted_args());
    EXPECT_EQ(stop->condition, "source");
}

TEST_F(EarlierLutramConnectivity, AnotherClassIsRefusedAndNullStops)
{
    using enum gnx_test::CONNECTION;
    // A plain atom of the LUT-RAM type, not of the LUT-RAM class, is refused with a debug line,
    // m_legal false and nothing posted.
    GNX_KELT_WYSIWYG* plain = wired(LUTRAM, {{CLOCK, {OPEN}}});
    run(plain);
    EXPECT_FALSE(m_connectivity.m_legal);
    EXPECT_TRUE(posted_args().empty());
    EXPECT_EQ(debug_lines().back(),
              "LUT-RAM connectivity of cell_unit not checked: the atom is not a GNX_KELT_WYSIWYG_LUTRAM");
    EXPECT_EQ(stop_of([&] { m_connectivity.visit_obrum_lutram(nullptr); })->condition, "kelt_wysiwyg != 0");
}

}  // namespace
}  // namespace earlier_lutram_connectivity_tests
