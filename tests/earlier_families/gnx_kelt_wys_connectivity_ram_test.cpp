// The earlier families' block-RAM connectivity checks: the obrum and dvn
// profiles of the RAM-block routine and the pendra-II check around the dvn
// one, called on the process-wide connectivity visitor. The rules the
// profiles share with the current families' check are tested with it; these
// tests cover what each profile changes and a few shared rows.

#include "gnx_earlier_connectivity_fixture.h"

#include "gnx_kelt_wys_ram_block.h"

#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace earlier_ram_connectivity_tests {
namespace {

using gnx_legality_test::POSTED;
using gnx_test::CONNECTION;

// Input port types the helpers wire by number, with A_ and B_ naming the block's two ports as the
// case labels use them; every row builds its expectations from these same values.
constexpr int A_DATA = 83, A_ADDR = 109, A_WE = 90, A_BE = 173, B_DATA = 95, B_ADDR = 110, B_WE = 102, B_RE = 103,
              B_BE = 174, A_STALL = 94, B_STALL = 106, CLK0 = 35, CLK1 = 36, CLR1 = 40;
// Output port types: build always gives A_OUT one reader, and gives B_OUT one only when b_out_read
// is set.
constexpr int A_OUT = 41, B_OUT = 42;
// Atom type shared by every block built here, including the plain GNX_KELT_WYSIWYG that the
// class-refusal test wires with it.
constexpr int RAM_TYPE = 10484;

// Selects which visitor entry run calls; each value maps to exactly one call in its switch.
enum CHECK
{
    CURRENT,         // the current families' type-43 profile
    OBRUM,           // check_earlier_ram_block_connectivity
    DVN,             // check_dvn_ram_connectivity with its defaults
    DVN_NO_WIDTH,    // ... with no_data_width_rule
    DVN_BE_ALLOWED,  // ... with byte_enables_always_allowed
    PENDRA,          // check_pendraii_ram_connectivity
};

// A block as the parameter processing leaves it. By default: single port,
// depth 8 at addresses 0 to 7 over three driven address lines, data in,
// write enable and clk0 driven, port A's data out read.
struct RAM
{
    // Each entry is a port type with one CONNECTION per term, handed to wired in this order; a
    // port left out of the list is not wired at all, which is how the rows build a block "without
    // data in".
    std::vector<std::pair<int, std::vector<CONNECTION>>> inputs = {
        {A_DATA, {gnx_test::SIG}}, {A_ADDR, std::vector<CONNECTION>(3, gnx_test::SIG)}, {A_WE, {gnx_test::SIG}},
        {CLK0, {gnx_test::SIG}}};
    // GNX_RAM_FLAG_ENUM values that build passes to set_ram_mode on port A, in order; the
    // dual-port rows replace the default with {3} and the ROM row with {1}.
    std::vector<int> a_flags = {4};
    // Empty, so port B gets no set_ram_mode call unless flags() is given a second list.
    std::vector<int> b_flags;
    // Block-wide bits that build sets after both ports' fields; the rows here only use 107.
    std::vector<int> mode_bits;
    // Becomes B_OUT's reader count in build: false wires it with 0 readers, true with 1.
    bool b_out_read = false;
    // Two-element arrays indexed by the GNX_RAM_PORT_ENUM values build loops over, so port A must
    // be index 0 and port B index 1; port B's zeros leave it with depth 0 and no address or
    // byte-enable width unless fields(1, ...) sets them.
    std::uint32_t depth[2] = {8, 0}, first[2] = {0, 0}, last[2] = {7, 0}, width[2] = {3, 0}, byte_enables[2] = {0, 0},
                  data_width[2] = {0, 0};

    // Removes every entry for p before adding, so a later call replaces an earlier one instead of
    // stacking terms, and an empty list leaves the port unwired: RAM().port(A_DATA, {}) drops the
    // default data-in term.
    RAM& port(int p, std::vector<CONNECTION> terms)
    {
        std::erase_if(inputs, [p](const auto& in) { return in.first == p; });
        if (!terms.empty()) inputs.emplace_back(p, std::move(terms));
        return *this;
    }
    // n copies of one connection: terms(A_BE, 17, SIG) gives 17 driven byte-enable terms, and n =
    // 0 removes the port just as port(p, {}) does.
    RAM& terms(int p, std::size_t n, CONNECTION how) { return port(p, std::vector<CONNECTION>(n, how)); }
    // Replaces both lists at once, so flags({3}) also clears any flags port B had.
    RAM& flags(std::vector<int> a, std::vector<int> b = {})
    {
        a_flags = std::move(a);
        b_flags = std::move(b);
        return *this;
    }
    // Appends without checking, so a repeated bit is set twice.
    RAM& bit(int b)
    {
        mode_bits.push_back(b);
        return *this;
    }
    RAM& read_b()
    {
        b_out_read = true;
        return *this;
    }
    // depth, first, last, address width, byte-enable width of a port (0 = A).
    RAM& fields(int p, std::uint32_t d, std::uint32_t f, std::uint32_t l, std::uint32_t w, std::uint32_t be)
    {
        depth[p] = d;
        first[p] = f;
        last[p] = l;
        width[p] = w;
        byte_enables[p] = be;
        return *this;
    }
    // Kept apart from fields(), so data width stays 0 on both ports except in rows that call
    // data(); the dvn rows use it to pair 4 byte enables with widths 32, 34 and 36.
    RAM& data(int p, std::uint32_t w)
    {
        data_width[p] = w;
        return *this;
    }
};

// Adds two steps to the shared fixture: build turns a RAM description into a wired block, and run
// calls one profile's check on it.
class EarlierRamConnectivity : public EarlierConnectivityFixture
{
protected:
    // Wires the terms first, then sets each port's fields and flags, then the block-wide mode
    // bits; both ports are always written, so an idle port B still carries its zero depth and
    // widths.
    GNX_KELT_WYSIWYG_RAM_BLOCK* build(const RAM& ram)
    {
        std::vector<IN> inputs;
        for (const auto& [port, terms] : ram.inputs) inputs.push_back({port, terms});
        // A_OUT gets one reader on every block, so port A's data out always counts as read; the
        // bool converts to a reader count of 0 or 1 for B_OUT.
        auto* block = wired<GNX_KELT_WYSIWYG_RAM_BLOCK>(RAM_TYPE, inputs, {{A_OUT, {1}}, {B_OUT, {ram.b_out_read}}});
        for (GNX_RAM_PORT_ENUM p : {GNX_RAM_PORT_A, GNX_RAM_PORT_B}) {
            block->set_logical_depth(ram.depth[p], p);
            block->set_first_address(ram.first[p], p);
            block->set_last_address(ram.last[p], p);
            block->set_address_width(ram.width[p], p);
            block->set_byte_enable_mask_width(ram.byte_enables[p], p);
            block->set_data_width(ram.data_width[p], p);
            // Picks port A's or port B's flag list by the loop's port; each flag is applied with
            // its own set_ram_mode call.
            for (int flag : p == GNX_RAM_PORT_A ? ram.a_flags : ram.b_flags)
                block->set_ram_mode(GNX_RAM_FLAG_ENUM(flag), p);
        }
        for (int b : ram.mode_bits) block->set_mode(std::uint32_t(b));
        return block;
    }
    // Clears the message log and sets m_legal before the call, so posted_args() and m_legal
    // afterwards reflect only this check; the pendra-II test shows its check doing nothing when it
    // starts with m_legal false.
    void run(CHECK check, GNX_KELT_WYSIWYG* atom)
    {
        msg_log_clear();
        m_connectivity.m_legal = true;
        // OBRUM and DVN go through the visit entry points, while DVN_NO_WIDTH and DVN_BE_ALLOWED
        // call check_dvn_ram_connectivity directly, whose two bools are, in order, the
        // no_data_width_rule and byte_enables_always_allowed switches the enum comments name.
        switch (check) {
        case CURRENT: m_connectivity.check_ram_block_connectivity(atom); break;
        case OBRUM: m_connectivity.visit_obrum_ram_block(atom); break;
        case DVN: m_connectivity.visit_dvn_ram(atom); break;
        case DVN_NO_WIDTH: m_connectivity.check_dvn_ram_connectivity(atom, true, false); break;
        case DVN_BE_ALLOWED: m_connectivity.check_dvn_ram_connectivity(atom, false, true); break;
        case PENDRA: m_connectivity.check_pendraii_ram_connectivity(atom); break;
        }
    }
};

// The name expected in the message arguments of these rows; the class-refusal test's debug line
// carries the same name.
const char* const UNIT = "cell_unit";

// One row: a trace label, the profile to run, the block to build, the expected messages (id and
// arguments, in posting order) and the connection each listed port's term 0 must end in.
struct CASE
{
    const char* what;
    CHECK check;
    RAM ram;
    std::vector<POSTED> posted;
    std::vector<std::pair<int, CONNECTION>> after = {};
};

// Compares the posts exactly, in order and count, then requires m_legal to be cleared exactly when
// something was posted, so every expected post in these rows is one that fails the block.
void expect_case(const CASE& c, GNX_KELT_WYSIWYG* atom, const std::vector<POSTED>& posted, bool legal)
{
    EXPECT_EQ(posted, c.posted);
    EXPECT_EQ(legal, c.posted.empty());
    // Only term 0 of each listed port is read; the port type is streamed with a failure to tell
    // the rows apart.
    for (const auto& [port, how] : c.after)
        EXPECT_EQ(gnx_test::state(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0)), how) << port;
}

// Every row runs twice, the second time with tvx_zb4_skip_all_legality_checks on, and must come
// out the same both times; the CURRENT row only shows that 5 byte enables, accepted by the obrum
// profile, are refused by the current one.
TEST_F(EarlierRamConnectivity, ObrumProfileAllowsSixteenByteEnablesAndHasNoSkipSwitch)
{
    using enum gnx_test::CONNECTION;
    // The depth rows compare against the number of address terms: depth 256 over 8 terms passes,
    // over 9 terms posts both the depth and the last-address message, and an address width of 8
    // with 9 terms adds the width message; with CLK0 open only 14098 is posted and the stall
    // message is not.
    const std::vector<CASE> cases = {
        {"the default block", OBRUM, RAM(), {}},
        {"17 byte enables on port A", OBRUM, RAM().fields(0, 8, 0, 7, 3, 17).terms(A_BE, 17, SIG),
         {{14108, {"Port A", UNIT}}}},
        {"16 byte enables on port A", OBRUM, RAM().fields(0, 8, 0, 7, 3, 16).terms(A_BE, 16, SIG), {}},
        {"5 byte enables on port A", OBRUM, RAM().fields(0, 8, 0, 7, 3, 5).terms(A_BE, 5, SIG), {}},
        {"5 byte enables under the current profile", CURRENT, RAM().fields(0, 8, 0, 7, 3, 5).terms(A_BE, 5, SIG),
         {{14108, {"Port A", UNIT}}}},
        // Constant ties count as used below the width and stay tied on an idle port B.
        {"17 byte enables on port B of a single-port block", OBRUM,
         RAM().fields(1, 0, 0, 0, 0, 17).terms(B_BE, 17, VCC), {{14108, {"Port B", UNIT}}}},
        {"one word without address terms", OBRUM, RAM().fields(0, 1, 5, 5, 0, 0).port(A_ADDR, {}), {}},
        {"depth 256 over 8 terms, addresses 0 to 255", OBRUM, RAM().fields(0, 256, 0, 255, 8, 0).terms(A_ADDR, 8, SIG),
         {}},
        {"depth 256 over 9 terms, width 9", OBRUM, RAM().fields(0, 256, 0, 255, 9, 0).terms(A_ADDR, 9, SIG),
         {{14107, {"Port A, Address", "port_a_logical_ram_depth", UNIT}},
          {14107, {"Port A, Address", "port_a_last_address", UNIT}}}},
        {"depth 256 over 9 terms, width 8", OBRUM, RAM().fields(0, 256, 0, 255, 8, 0).terms(A_ADDR, 9, SIG),
         {{14107, {"Port A, Address", "port_a_logical_ram_depth", UNIT}},
          {14107, {"Port A, Address", "port_a_last_address", UNIT}},
          {14107, {"Port A, Address", "port_a_address_width", UNIT}}}},
        {"depth 0 never fails the depth rule", OBRUM, RAM().fields(0, 0, 0, 7, 3, 0), {}},
        {"port B's address stall on a single-port block", OBRUM, RAM().port(B_STALL, {SIG}),
         {{14090, {"Port B, Address Stall", UNIT}}}},
        {"the stall after an earlier failure", OBRUM, RAM().port(B_STALL, {SIG}).port(CLK0, {OPEN}),
         {{14098, {UNIT}}}},
        {"single port without data in", OBRUM, RAM().port(A_DATA, {}), {{14091, {"Port A, Data In", UNIT}}}},
    };
    // The first pass sets no switch; the second sets it and leaves it set for the rest of the
    // test.
    for (const char* skip : {"", "tvx_zb4_skip_all_legality_checks"}) {
        if (*skip != '\0') sw_set_bool(skip, true);
        for (const CASE& c : cases) {
            // CURRENT rows run only in the first pass, so under the switch only the obrum profile
            // is compared.
            if (c.check == CURRENT && *skip != '\0') continue;
            SCOPED_TRACE(std::string(c.what) + " " + skip);
            GNX_KELT_WYSIWYG* atom = build(c.ram);
            run(c.check, atom);
            expect_case(c, atom, posted_args(), m_connectivity.m_legal);
        }
    }
}

// Rows where the dvn profile differs from obrum, with a few obrum rows for contrast.
TEST_F(EarlierRamConnectivity, DvnProfileDifferences)
{
    using enum gnx_test::CONNECTION;
    // A port-B write enable on clock 1 ({12, 47}) needs clk1 only under obrum; pairs such as 48/7
    // on port A and 46/5 on port B need clr1 only under dvn; 4 byte enables pass with data width
    // 32 or 36 but post 14101 with 34 unless the width rule is off; byte enables under mode bit
    // 107 post 14090 unless always allowed; a tied B_RE on a single-port block ends OPEN while a
    // tied B_WE keeps VCC, and the ROM's grounded A_WE ends OPEN.
    const std::vector<CASE> cases = {
        {"the default block", DVN, RAM(), {}},
        {"port B's write enable on clock 1 needs clk1 (obrum)", OBRUM, RAM().flags({4}, {12, 47}),
         {{14092, {"clk1", UNIT}}}},
        {"port B's write enable on clock 1 needs no clk1 (dvn)", DVN, RAM().flags({4}, {12, 47}), {}},
        {"a clear pair of the dvn profile with clr1 open", DVN, RAM().flags({4, 48, 7}).port(CLR1, {OPEN}),
         {{14092, {"clr1", UNIT}}}},
        {"port B's pair 46/5 needs clr1", DVN, RAM().flags({4}, {46, 5}), {{14092, {"clr1", UNIT}}}},
        {"port A's address clear on clear 1 needs clr1", DVN, RAM().flags({4, 20, 26}).port(CLR1, {OPEN}),
         {{14092, {"clr1", UNIT}}}},
        {"the same pair is no clear of the obrum profile", OBRUM, RAM().flags({4, 48, 7}).port(CLR1, {OPEN}), {}},
        {"4 byte enables with data width 36", DVN, RAM().fields(0, 8, 0, 7, 3, 4).terms(A_BE, 4, SIG).data(0, 36), {}},
        {"4 byte enables with data width 32", DVN, RAM().fields(0, 8, 0, 7, 3, 4).terms(A_BE, 4, SIG).data(0, 32), {}},
        {"4 byte enables with data width 34", DVN, RAM().fields(0, 8, 0, 7, 3, 4).terms(A_BE, 4, SIG).data(0, 34),
         {{14101, {UNIT}}}},
        {"data width 34 without the data-width rule", DVN_NO_WIDTH,
         RAM().fields(0, 8, 0, 7, 3, 4).terms(A_BE, 4, SIG).data(0, 34), {}},
        {"byte enables without data in", DVN,
         RAM().fields(0, 8, 0, 7, 3, 4).terms(A_BE, 4, SIG).data(0, 32).port(A_DATA, {}), {{14101, {UNIT}}}},
        {"byte enables under mode bit 107", DVN,
         RAM().fields(0, 8, 0, 7, 3, 4).terms(A_BE, 4, SIG).data(0, 32).bit(107),
         {{14090, {"portabyteenamasks", UNIT}}}},
        {"byte enables under mode bit 107, always allowed", DVN_BE_ALLOWED,
         RAM().fields(0, 8, 0, 7, 3, 4).terms(A_BE, 4, SIG).data(0, 32).bit(107), {}},
        {"no byte enable in use: no rule", DVN, RAM().fields(0, 8, 0, 7, 3, 0).port(A_BE, {OPEN}).bit(107), {}},
        {"17 byte enables on port B of a single-port block", DVN,
         RAM().fields(1, 0, 0, 0, 0, 17).terms(B_BE, 17, VCC).bit(107),
         {{14102, {UNIT}}, {14108, {"Port B", UNIT}}, {14090, {"portbbyteenamasks", UNIT}}}},
        {"port B's enables tied on a single-port block", DVN, RAM().port(B_RE, {VCC}).port(B_WE, {VCC}), {},
         {{B_RE, OPEN}, {B_WE, VCC}}},
        {"port B's read enable driven on a single-port block", DVN, RAM().port(B_RE, {SIG}),
         {{14090, {"Port B, Read Enable/Write Enable", UNIT}}}},
        {"port B's write enable driven is not looked at", DVN, RAM().port(B_WE, {SIG}), {}},
        {"single port without data in", DVN, RAM().port(A_DATA, {}), {}},
        {"no width comparisons and no stall rule", DVN, RAM().fields(0, 8, 0, 7, 5, 2).port(B_STALL, {SIG}), {}},
        {"dual port: port B's read enable missing, port A's data out read", DVN,
         RAM().flags({3}).fields(1, 8, 0, 7, 3, 0).terms(B_ADDR, 3, SIG),
         {{14090, {"Port A, Data Out", UNIT}}, {14091, {"Port B, Read Enable/Write Enable", UNIT}}}},
        {"ROM: port A's write enable tied to GND untied, port B's data out read", DVN,
         RAM().flags({1}).port(A_WE, {GND}).port(A_DATA, {}).read_b(), {{14090, {"Port B, Data Out", UNIT}}},
         {{A_WE, OPEN}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh block per row, since the dvn check unties terms and those changes are read
        // afterwards.
        GNX_KELT_WYSIWYG* atom = build(c.ram);
        run(c.check, atom);
        expect_case(c, atom, posted_args(), m_connectivity.m_legal);
    }
}

// check_dvn_ram_connectivity hands back four term counts through pointers, and writes them even
// though this block fails twice over (CLK0 open, and data width 34 with 4 byte enables).
TEST_F(EarlierRamConnectivity, DvnCountsAreHandedBackAfterErrors)
{
    using enum gnx_test::CONNECTION;
    // The second fields() call sets port B: depth 0, address width 2 and byte-enable width 2, with
    // its byte-enable and address terms tied to constants.
    GNX_KELT_WYSIWYG* atom = build(RAM()
                                       .fields(0, 8, 0, 7, 3, 4)
                                       .terms(A_BE, 4, SIG)
                                       .data(0, 34)
                                       .fields(1, 0, 0, 0, 2, 2)
                                       .terms(B_BE, 2, GND)
                                       .terms(B_ADDR, 2, VCC)
                                       .port(CLK0, {OPEN}));
    // 99 marks a count the check did not write.
    std::uint32_t counts[4] = {99, 99, 99, 99};
    m_connectivity.m_legal = true;
    m_connectivity.check_dvn_ram_connectivity(atom, false, false, &counts[0], &counts[1], &counts[2], &counts[3]);
    EXPECT_FALSE(m_connectivity.m_legal);
    // The expected {4, 2, 3, 2} lines up with port A's 4 byte-enable terms, port B's 2 grounded
    // ones, port A's 3 default address terms and port B's 2 VCC address terms, so constant ties
    // are counted as used.
    EXPECT_EQ(std::vector<std::uint32_t>(counts, counts + 4), (std::vector<std::uint32_t>{4, 2, 3, 2}));

    // Some pointers null: the others are still written.
    std::uint32_t b_address = 99;
    // This second call starts with m_legal already false from the first and still fills the one
    // pointer it is given.
    m_connectivity.check_dvn_ram_connectivity(atom, false, false, nullptr, nullptr, nullptr, &b_address);
    EXPECT_EQ(b_address, 2u);
}

// Pendra-II's own stall and width rules around the dvn check; the messages of its own rules carry
// name, while the dvn check's carry UNIT.
TEST_F(EarlierRamConnectivity, PendraIIStallAndWidthRows)
{
    using enum gnx_test::CONNECTION;
    const std::string name = "top|cell";
    // Mode bit 107 brings in port A's stall, and with both stalls driven on a single-port block
    // the rows expect port A's stall message once and port B's twice; a stall tied to VCC counts
    // as unconnected, width 10 over 9 address terms posts only the width message, and port B's
    // widths are compared only on a dual-port block.
    const std::vector<CASE> cases = {
        {"the default block", PENDRA, RAM(), {}},
        {"port B's stall on a single-port block; port B's widths not compared", PENDRA,
         RAM().fields(1, 0, 0, 0, 5, 3).port(B_STALL, {SIG}), {{14090, {"Port B, Address Stall", name}}}},
        {"both stalls under mode bit 107 on a single-port block", PENDRA,
         RAM().bit(107).port(A_STALL, {SIG}).port(B_STALL, {SIG}),
         {{14090, {"Port A, Address Stall", name}},
          {14090, {"Port B, Address Stall", name}},
          {14090, {"Port B, Address Stall", name}}}},
        {"a tied stall is no connection", PENDRA, RAM().bit(107).port(A_STALL, {VCC}), {}},
        {"address width 10 over 9 terms", PENDRA, RAM().fields(0, 512, 0, 511, 10, 0).terms(A_ADDR, 9, SIG),
         {{14107, {"Port A, Address", "port_a_address_width", name}}}},
        {"byte-enable width 3 with 2 used", PENDRA, RAM().fields(0, 8, 0, 7, 3, 3).terms(A_BE, 2, SIG),
         {{14107, {"Port A, Byte-Enable Masks", "port_a_byte_enable_mask_width", name}}}},
        {"dual port: port B's widths compared", PENDRA,
         RAM().flags({3}).fields(1, 8, 0, 7, 4, 0).terms(B_ADDR, 3, SIG).port(B_RE, {SIG}).port(A_DATA, {}),
         {{14090, {"Port A, Data Out", UNIT}}, {14107, {"Port B, Address", "port_b_address_width", name}}}},
        // The dvn check's failure skips the stalls but not the widths.
        {"dvn failure, then the widths", PENDRA,
         RAM().fields(0, 512, 0, 511, 10, 0).terms(A_ADDR, 9, SIG).port(CLK0, {OPEN}).port(B_STALL, {SIG}),
         {{14098, {UNIT}}, {14107, {"Port A, Address", "port_a_address_width", name}}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* atom = build(c.ram);
        run(c.check, atom);
        expect_case(c, atom, posted_args(), m_connectivity.m_legal);
    }

    // The flag already clear: nothing runs, nothing is untied.
    GNX_KELT_WYSIWYG* atom =
        build(RAM().fields(0, 512, 0, 511, 10, 0).terms(A_ADDR, 9, SIG).port(B_STALL, {SIG}).port(B_RE, {VCC}));
    msg_log_clear();
    // Starting with the flag already cleared is the precondition under test.
    m_connectivity.m_legal = false;
    m_connectivity.check_pendraii_ram_connectivity(atom);
    EXPECT_FALSE(m_connectivity.m_legal);
    EXPECT_TRUE(posted_args().empty());
    // Under the dvn profile a tied B_RE on a single-port block ends OPEN, so VCC here shows the
    // dvn step did not run either.
    EXPECT_EQ(state(atom, B_RE), VCC);
}

// The visitor's RAM entries for five families: the obrum and dvn ones accept a block only the
// pendra-II check refuses, while the tolv, pendra-II and calder ones refuse it.
TEST_F(EarlierRamConnectivity, TheRamOperationsRunTheirChecks)
{
    using enum gnx_test::CONNECTION;
    // A block only the pendra-II check refuses (port A's stall under mode bit 107).
    const RAM ram = RAM().bit(107).port(A_STALL, {SIG});
    auto& v = m_connectivity;
    // Each entry pairs an operation with the m_legal it must leave.
    const std::vector<std::pair<std::function<void(GNX_KELT_WYSIWYG*)>, bool>> ops = {
        {[&v](GNX_KELT_WYSIWYG* a) { v.visit_obrum_ram_block(a); }, true},
        {[&v](GNX_KELT_WYSIWYG* a) { v.visit_dvn_ram(a); }, true},
        {[&v](GNX_KELT_WYSIWYG* a) { v.visit_tolv_ram(a); }, false},
        {[&v](GNX_KELT_WYSIWYG* a) { v.visit_pendraii_ram(a); }, false},
        {[&v](GNX_KELT_WYSIWYG* a) { v.visit_calder_ram(a); }, false},
    };
    for (std::size_t k = 0; k < ops.size(); ++k) {
        SCOPED_TRACE(k);
        // A fresh block each time, with m_legal reset, so one operation's changes cannot decide
        // the next.
        GNX_KELT_WYSIWYG* atom = build(ram);
        m_connectivity.m_legal = true;
        ops[k].first(atom);
        EXPECT_EQ(m_connectivity.m_legal, ops[k].second);
    }
}

// Each profile refuses an atom that is not a GNX_KELT_WYSIWYG_RAM_BLOCK, or a null one, by
// clearing m_legal and writing a debug line, posting nothing and leaving its terms as wired.
TEST_F(EarlierRamConnectivity, AnAtomOfAnotherClassOrNullIsRefusedUntouched)
{
    using enum gnx_test::CONNECTION;
    for (CHECK check : {OBRUM, DVN, PENDRA}) {
        SCOPED_TRACE(int(check));
        // Same type number as the blocks but the plain class, wired with a tied CLK1 and a
        // grounded B_RE that a check might otherwise untie.
        GNX_KELT_WYSIWYG* plain = wired<GNX_KELT_WYSIWYG>(RAM_TYPE, {{CLK1, {VCC}}, {B_RE, {GND}}});
        run(check, plain);
        EXPECT_FALSE(m_connectivity.m_legal);
        EXPECT_TRUE(posted_args().empty());
        EXPECT_EQ(state(plain, CLK1), VCC);
        EXPECT_EQ(state(plain, B_RE), GND);
        EXPECT_EQ(debug_lines().back(),
                  "RAM block connectivity of cell_unit not checked: the atom is not a GNX_KELT_WYSIWYG_RAM_BLOCK");

        // run clears the log again, so back() is the null atom's line, and it sets m_legal true
        // first, so a false flag here comes from the refusal.
        run(check, nullptr);
        EXPECT_FALSE(m_connectivity.m_legal);
        EXPECT_EQ(debug_lines().back(),
                  "RAM block connectivity of a null atom not checked: the atom is not a GNX_KELT_WYSIWYG_RAM_BLOCK");
    }
}

}  // namespace
}  // namespace earlier_ram_connectivity_tests
