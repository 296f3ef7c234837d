// The tolv family's connectivity checks and the DSP block checks the earlier
// families share, called on the process-wide connectivity visitor.

#include "gnx_earlier_connectivity_fixture.h"

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_mac.h"

#include <orvo_netbase/gnx_wysiwyg_mode.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace tolv_connectivity_tests {

using gnx_test::CONNECTION;
using POSTED = std::vector<std::pair<std::uint32_t, std::string>>;

// Keeps only the message ids, in posting order, for rows that compare ids and not texts.
std::vector<std::uint32_t> ids_of(const POSTED& posted)
{
    std::vector<std::uint32_t> ids;
    for (const auto& [id, text] : posted) ids.push_back(id);
    return ids;
}

// ---- the DSP blocks -----------------------------------------------------------------------

constexpr int MULT = 10502;        // tolv multiplier
constexpr int MAC_OUT = 10503;     // tolv output block (loadable accumulator)
// This type and the two PENDRA ones get the same port map as the tolv types in SetUp; the operand
// table shows 10463 and MAC_OUT choosing different operands for bit 92.
constexpr int MAC_OUT_10463 = 10463;
constexpr int PENDRA_MULT = 10482;
constexpr int PENDRA_OUT = 10483;

// Fixture for the multiplier and output-block checks: SetUp names the ports, multiplier() builds a
// wired multiplier, and no_registers() marks every register index unused.
class DspConnectivity : public EarlierConnectivityFixture
{
protected:
    // One port map for all five types, so messages name the same ports whichever type is checked;
    // the dataout and dataa names are what the tests search for in the posted texts.
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        for (int type : {MULT, MAC_OUT, MAC_OUT_10463, PENDRA_MULT, PENDRA_OUT})
            port_map(type, {{6, "aclr", 4}, {7, "clk", 4}, {8, "ena", 4}, {12, "dataa", 72}, {13, "datab", 72},
                            {14, "datac", 72}, {15, "datad", 72}},
                     {{3, "dataout", 144}});
    }
    // A multiplier with operands of these widths, all connected, and `used`
    // of its product terms (of `terms`) with a reader.
    GNX_KELT_WYSIWYG_MAC_MULT* multiplier(int type, unsigned width_a, unsigned width_b, int terms, int used)
    {
        // One reader count per product term: the first `used` get 1 and the rest 0, so used must
        // not exceed terms.
        std::vector<int> readers(std::size_t(terms), 0);
        std::fill(readers.begin(), readers.begin() + used, 1);
        // Operand terms are capped at 40, so the wrap row's width of 0xFFFFFFF8 wires 40 terms
        // while the width set below keeps the full value.
        auto* mult = wired<GNX_KELT_WYSIWYG_MAC_MULT>(
            type, {{12, std::vector<CONNECTION>(std::min(width_a, 40u), SIG)},
                   {13, std::vector<CONNECTION>(std::min(width_b, 40u), SIG)}},
            {{3, readers}});
        mult->set_input_port_width(DB_INPUT_PORT_TYPE(12), width_a);
        mult->set_input_port_width(DB_INPUT_PORT_TYPE(13), width_b);
        // Clears every register index, so the clock and clear rules have nothing to check unless a
        // test sets one.
        no_registers(mult);
        return mult;
    }
    // A loaded block's register indexes are 0: none of its registers, here.
    template <class MAC>
    static void no_registers(MAC* mac)
    {
        for (int port : {12, 13, 14, 15, 171, 172}) {
            mac->set_input_port_clock(DB_INPUT_PORT_TYPE(port), -1);
            mac->set_input_port_clear(DB_INPUT_PORT_TYPE(port), -1);
            // Only the output block has pipeline registers; if constexpr keeps these calls out of
            // the multiplier's instantiation.
            if constexpr (std::is_same_v<MAC, GNX_KELT_WYSIWYG_MAC_OUT>) {
                mac->set_pipeline_clock(DB_INPUT_PORT_TYPE(port), -1);
                mac->set_pipeline_clear(DB_INPUT_PORT_TYPE(port), -1);
            }
        }
        // The two output ports whose register indexes are cleared: dataout (3) and 106.
        for (int port : {3, 106}) {
            mac->set_output_port_clock(DB_OUTPUT_PORT_TYPE(port), -1);
            mac->set_output_port_clear(DB_OUTPUT_PORT_TYPE(port), -1);
        }
    }
};

// With skip_mac_legality_checks on, all four MAC checks only write their debug line: m_legal keeps
// whichever value it had and nothing is posted. The atoms are of the plain class, which a later
// test shows being refused with m_legal cleared, so the switch is looked at before the atom's
// class.
TEST_F(DspConnectivity, SkipSwitchOnlyWritesTheDebugLine)
{
    sw_set_bool("skip_mac_legality_checks", true);
    struct CASE
    {
        std::function<void(GNX_KELT_WYSIWYG*)> check;
        int type;
        const char* line;
    };
    const std::vector<CASE> cases = {
        {[this](GNX_KELT_WYSIWYG* a) { m_connectivity.check_mac_mult_connectivity(a); }, MULT,
         "skipped wysiwyg legality checking for MAC_MULT"},
        {[this](GNX_KELT_WYSIWYG* a) { m_connectivity.visit_pendraii_mac_mult(a); }, PENDRA_MULT,
         "skipped wysiwyg legality checking for MAC_MULT"},
        {[this](GNX_KELT_WYSIWYG* a) { m_connectivity.check_mac_out_connectivity(a); }, MAC_OUT,
         "skipped wysiwyg legality checking for MAC_OUT"},
        {[this](GNX_KELT_WYSIWYG* a) { m_connectivity.visit_pendraii_mac_out(a); }, PENDRA_OUT,
         "skipped wysiwyg legality checking for MAC_OUT"},
    };
    for (const CASE& c : cases) {
        // Both starting values of the flag, to show the skip neither sets nor clears it.
        for (bool flag : {true, false}) {
            SCOPED_TRACE(c.type);
            // Nothing connected and widths set: every test would fail.
            auto* atom = wired<GNX_KELT_WYSIWYG>(c.type, {{12, {OPEN}}});
            m_connectivity.m_legal = flag;
            c.check(atom);
            EXPECT_EQ(m_connectivity.m_legal, flag);
            EXPECT_EQ(debug_lines().back(), c.line);
        }
    }
    // No msg_log_clear runs in the loop, so this covers every call in the test.
    EXPECT_TRUE(posted().empty());
}

// The shared check compares used product terms with width_a + width_b and ignores the output
// port's width: 18 + 18 = 36, so 36 used passes with an output width of 10 and 35 fails; pendra-II
// compares with the output width instead, so 10 used pass against 10 and 35 fail against 36.
TEST_F(DspConnectivity, ProductWidthIsTheOperandSumForTheSharedCheckAndThePortWidthForPendraII)
{
    struct CASE
    {
        const char* what;
        int type;
        unsigned width_a, width_b;
        int used;           // used product terms (of 40)
        unsigned out_width; // m_data_out_width
        std::vector<std::uint32_t> ids;
    };
    const std::vector<CASE> cases = {
        {"36 used", MULT, 18, 18, 36, 10, {}},
        {"35 used", MULT, 18, 18, 35, 36, {14015}},
        {"pendra-II: the port width", PENDRA_MULT, 18, 18, 10, 10, {}},
        {"pendra-II: short of the port width", PENDRA_MULT, 18, 18, 35, 36, {14015}},
        // As a 32-bit sum the widths wrap to 16, which 16 used terms would meet.
        {"sum beyond 32 bits", MULT, 0xFFFFFFF8u, 0x18u, 16, 16, {14015}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        // 40 product terms, of which c.used have a reader.
        auto* mult = multiplier(c.type, c.width_a, c.width_b, 40, c.used);
        // Set after multiplier(), which leaves the output width alone.
        mult->set_output_port_width(DB_OUTPUT_PORT_TYPE(3), c.out_width);
        m_connectivity.m_legal = true;
        if (c.type == MULT) {
            m_connectivity.check_mac_mult_connectivity(mult);
        } else {
            m_connectivity.visit_pendraii_mac_mult(mult);
        }
        const POSTED all = posted();
        std::vector<std::uint32_t> product_ids;
        // Only messages naming dataout belong to the product rule; the wrap row also posts one for
        // operand A, which this filter leaves out.
        for (const auto& [id, text] : all)
            if (text.find("dataout") != std::string::npos) product_ids.push_back(id);
        EXPECT_EQ(product_ids, c.ids);
        // Only the wrap row has width_a above 40; its 40 wired operand terms fall short of
        // 0xFFFFFFF8 and give a second post, and the product message, posted last, prints the
        // width as -1 with 16 bits used.
        if (c.width_a > 40) {
            // Operand A falls short too; the product's width is saturated.
            EXPECT_EQ(ids_of(all).size(), 2u);
            EXPECT_NE(all.back().second.find("specified width of -1, but only 16 bits"), std::string::npos);
        }
        EXPECT_EQ(m_connectivity.m_legal, c.ids.empty());
    }
}

// A register index on an input requires that offset of clk and ena to be connected: clock 2 needs
// clk[2] and ena[2], each missing one posting 14262 naming its term. The shared check skips the
// register of an unconnected operand, while pendra-II counts it anyway, so clk[0] open fails
// there.
TEST_F(DspConnectivity, UsedClockOffsetsMustBeConnected)
{
    struct CASE
    {
        const char* what;
        int type;
        CONNECTION data_a;
        std::vector<CONNECTION> clk, ena;
        std::vector<std::string> ports;  // named by the 14262 messages
    };
    const std::vector<CASE> cases = {
        {"clock 2 with clk[2] open", MULT, SIG, {SIG, SIG, OPEN}, {SIG, SIG, SIG}, {"clk[2]"}},
        {"clock 2 with ena[2] open", MULT, SIG, {SIG, SIG, SIG}, {SIG, SIG, OPEN}, {"ena[2]"}},
        {"an unconnected input's register is not counted", MULT, OPEN, {}, {}, {}},
        {"pendra-II counts it all the same", PENDRA_MULT, OPEN, {OPEN}, {SIG}, {"clk[0]"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        auto* mult = wired<GNX_KELT_WYSIWYG_MAC_MULT>(c.type, {{12, {c.data_a}}, {7, c.clk}, {8, c.ena}});
        no_registers(mult);
        // Pendra-II has one control signal, so it gets index 0 (any higher index stops, as a later
        // test shows); the shared multiplier gets 2.
        mult->set_input_port_clock(DB_INPUT_PORT_TYPE(12), c.type == MULT ? 2 : 0);
        // Width 0, so no width message is posted and every post must be a 14262.
        mult->set_input_port_width(DB_INPUT_PORT_TYPE(12), 0);
        m_connectivity.m_legal = true;
        if (c.type == MULT) {
            m_connectivity.check_mac_mult_connectivity(mult);
        } else {
            m_connectivity.visit_pendraii_mac_mult(mult);
        }
        std::vector<std::string> ports;
        for (const auto& [id, text] : posted()) {
            ASSERT_EQ(id, 14262u);
            // Takes the text between " has " and " port ": for "... has clk[2] port ..." the name
            // starts 5 characters after " has " and runs up to " port ", giving "clk[2]".
            ports.push_back(text.substr(text.find(" has ") + 5, text.find(" port ") - text.find(" has ") - 5));
        }
        EXPECT_EQ(ports, c.ports);
        EXPECT_EQ(m_connectivity.m_legal, c.ports.empty());
    }
}

// The output block requires operands by its mode bits: none without a bit, dataa alone for 91 and
// for 92 on 10463, datab alone for 92 on MAC_OUT and 10411, dataa and datab for 94, and all four
// for 96, 98 and 99.
TEST_F(DspConnectivity, OutputBlockOperandsFollowTheModeBits)
{
    struct CASE
    {
        int type;
        int mode_bit;  // 0: none
        std::vector<std::string> operands;
    };
    const std::vector<CASE> cases = {
        {MAC_OUT_10463, 0, {}},
        {MAC_OUT_10463, 91, {"dataa"}},
        {MAC_OUT_10463, 92, {"dataa"}},
        {MAC_OUT, 92, {"datab"}},
        {11 + 10400, 92, {"datab"}},
        {MAC_OUT_10463, 94, {"dataa", "datab"}},
        {MAC_OUT_10463, 96, {"dataa", "datab", "datac", "datad"}},
        {MAC_OUT_10463, 98, {"dataa", "datab", "datac", "datad"}},
        {MAC_OUT, 99, {"dataa", "datab", "datac", "datad"}},
        // The first bit set in table order decides.
        {MAC_OUT, 94, {"dataa", "datab"}},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CASE& c = cases[k];
        SCOPED_TRACE(testing::Message() << c.type << " bit " << c.mode_bit);
        msg_log_clear();
        // 10411 is not among the types SetUp maps, so it gets its own map here with only the four
        // operand ports.
        port_map(10411, {{12, "dataa", 72}, {13, "datab", 72}, {14, "datac", 72}, {15, "datad", 72}});
        // All four operands are wired open with width 1, so each operand the mode requires posts
        // one 14015 and the others post nothing.
        auto* block = wired<GNX_KELT_WYSIWYG_MAC_OUT>(c.type, {{12, {OPEN}}, {13, {OPEN}}, {14, {OPEN}}, {15, {OPEN}}});
        no_registers(block);
        for (int port = 12; port <= 15; ++port) block->set_input_port_width(DB_INPUT_PORT_TYPE(port), 1);
        if (c.mode_bit != 0) block->set_mode(std::uint32_t(c.mode_bit));
        // The last row adds bit 99 to its bit 94, and the table still expects only dataa and
        // datab.
        if (k + 1 == cases.size()) block->set_mode(99);
        m_connectivity.m_legal = true;
        m_connectivity.check_mac_out_connectivity(block);
        std::vector<std::string> operands;
        for (const auto& [id, text] : posted()) {
            ASSERT_EQ(id, 14015u);
            // Five characters after " has " are the operand name, since dataa to datad are all
            // five letters long.
            operands.push_back(text.substr(text.find(" has ") + 5, 5));
        }
        EXPECT_EQ(operands, c.operands);
        EXPECT_EQ(m_connectivity.m_legal, c.operands.empty());
    }
}

// A register index past the vectors of used clocks or clears stops the check with an assertion
// whose condition text is compared, and for pendra-II index 1 is already past; afterwards each of
// the four checks refuses an atom of another class with m_legal cleared, a debug line and no post,
// and stops on a null atom.
TEST_F(DspConnectivity, RegisterIndexBeyondTheVectorsAndAtomsOfAnotherClass)
{
    // Pendra-II keeps one control signal: any index above 0 stops.
    auto* mult = wired<GNX_KELT_WYSIWYG_MAC_MULT>(PENDRA_MULT, {});
    no_registers(mult);
    mult->set_input_port_clock(DB_INPUT_PORT_TYPE(12), 1);
    auto stop = stop_of([&] { m_connectivity.visit_pendraii_mac_mult(mult); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "control_signal_id < (int) mac_clocks_used.size()");

    auto* block = wired<GNX_KELT_WYSIWYG_MAC_OUT>(PENDRA_OUT, {});
    no_registers(block);
    block->set_output_port_clear(DB_OUTPUT_PORT_TYPE(3), 1);
    stop = stop_of([&] { m_connectivity.visit_pendraii_mac_out(block); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "control_signal_id < (int) mac_clears_used.size()");

    const std::vector<std::function<void(GNX_KELT_WYSIWYG*)>> checks = {
        [this](GNX_KELT_WYSIWYG* a) { m_connectivity.check_mac_mult_connectivity(a); },
        [this](GNX_KELT_WYSIWYG* a) { m_connectivity.check_mac_out_connectivity(a); },
        [this](GNX_KELT_WYSIWYG* a) { m_connectivity.visit_pendraii_mac_mult(a); },
        [this](GNX_KELT_WYSIWYG* a) { m_connectivity.visit_pendraii_mac_out(a); },
    };
    for (const auto& check : checks) {
        msg_log_clear();
        m_connectivity.m_legal = true;
        // 10507 is the logic-cell type, wired here with the plain class.
        check(wired<GNX_KELT_WYSIWYG>(10507, {{12, {OPEN}}}));
        EXPECT_FALSE(m_connectivity.m_legal);
        EXPECT_TRUE(posted().empty());
        EXPECT_NE(debug_lines().back().find("is not GNX_KELT_WYSIWYG_MAC_"), std::string::npos);
        stop = stop_of([&] { check(nullptr); });
        ASSERT_TRUE(stop.has_value());
        // The same condition text for all four checks.
        EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    }
}

// The dvn, obrum, tolv and calder MAC entries behave as the shared checks: mode bit 91 with
// nothing wired and operand A's width 2 fails, and the first post is the shared check's dataa
// width message.
TEST_F(DspConnectivity, FamilyOperationsHandOverToTheSharedChecks)
{
    using OP = void (GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::*)(GNX_KELT_WYSIWYG*);
    const std::vector<std::pair<OP, int>> ops = {
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_dvn_mac_mult, MULT},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_obrum_mac_mult, MULT},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_mac_mult, MULT},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_calder_mac_mult, MULT},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_dvn_mac_out, MAC_OUT},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_obrum_mac_out, MAC_OUT},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_mac_out, MAC_OUT},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_calder_mac_out, MAC_OUT},
    };
    for (const auto& [op, type] : ops) {
        msg_log_clear();
        // The static_cast gives both branches of ?: the base pointer type.
        GNX_KELT_WYSIWYG* atom = type == MULT ? static_cast<GNX_KELT_WYSIWYG*>(wired<GNX_KELT_WYSIWYG_MAC_MULT>(type, {}))
                                              : wired<GNX_KELT_WYSIWYG_MAC_OUT>(type, {});
        atom->set_mode(91);
        if (type == MULT) {
            static_cast<GNX_KELT_WYSIWYG_MAC_MULT*>(atom)->set_input_port_width(DB_INPUT_PORT_TYPE(12), 2);
        } else {
            static_cast<GNX_KELT_WYSIWYG_MAC_OUT*>(atom)->set_input_port_width(DB_INPUT_PORT_TYPE(12), 2);
        }
        m_connectivity.m_legal = true;
        (m_connectivity.*op)(atom);
        EXPECT_FALSE(m_connectivity.m_legal);
        ASSERT_FALSE(posted().empty());
        // find returning 0 means the posted text starts with this wording.
        EXPECT_EQ(posted()[0].second.find("WYSIWYG primitive \"cell_unit\" has dataa port with specified width of 2"), 0u);
        // No null check of their own: the shared check's.
        const auto stop = stop_of([&] { (m_connectivity.*op)(nullptr); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->file, std::string("gnx_kelt_wys_connectivity_tolv"));
    }
}

// ---- the tolv logic cell and flip-flop -----------------------------------------------------------

constexpr int CELL = 10507;

// Fixture for the tolv logic cell and flip-flop, which share type CELL and its port map.
class TolvCellConnectivity : public EarlierConnectivityFixture
{
protected:
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        // Names only the ports the flip-flop messages print; the cell's data inputs 12 to 18 and
        // its outputs go without names.
        port_map(CELL, {{0, "adatasdata", 1}, {1, "aload", 1}, {7, "clk", 1}, {20, "datain", 1}, {32, "asdata", 1},
                        {33, "sload", 1}});
    }
    // Sets the skip switch and then re-runs the load-time reads so the check sees the new value;
    // every row calls it, so one row's setting never carries into the next.
    static void skip_cell_checks(bool on)
    {
        sw_set_bool("gnx_kelt_skip_wys_tolv_lcell_checks", on);
        sw_rerun_load_time_reads();
    }
};

TEST_F(TolvCellConnectivity, LogicCellRules)
{
    const std::uint64_t DEPENDS_ON_0 = 0xAAAAAAAAAAAAAAAAull;  // every quarter depends on input 0
    const std::uint64_t DEPENDS_ON_3 = 0xFF00FF00FF00FF00ull;  // every quarter depends on input 3
    // extended sets mode bit 120 and shared bit 118; data lists inputs 12 to 18 in order; combout,
    // sumout and shareout give one reader to outputs 9, 8 and 252; g_after is input 18's state
    // after the check.
    struct CASE
    {
        const char* what;
        bool extended, shared, skip;
        std::vector<CONNECTION> data;  // A to G
        bool combout, sumout, shareout;
        std::uint64_t mask;
        std::vector<std::uint32_t> ids;
        CONNECTION g_after;
        const char* debug;  // a mask rule's debug line (its prefix), or null for none
    };
    // G (input 18) tied to a constant is floated to OPEN even under the skip switch, a driven G
    // posts 14041, and one connected on the atom side posts 14041 and ends OPEN; in extended mode
    // E open posts 14040. An open A with a used combout or shareout posts 14038 with a debug line,
    // and an open F with sumout used posts it only without shared mode and when F2 depends on
    // input 3.
    const std::vector<CASE> cases = {
        {"extended with E open", true, false, false, {SIG, SIG, SIG, SIG, OPEN, SIG, SIG}, true, false, false,
         DEPENDS_ON_0, {14040}, SIG, nullptr},
        {"extended, all connected", true, false, false, {SIG, SIG, SIG, SIG, SIG, SIG, SIG}, true, false, false,
         DEPENDS_ON_0, {}, SIG, nullptr},
        {"G tied to VCC is floated", false, false, false, {SIG, SIG, SIG, SIG, SIG, SIG, VCC}, true, false, false,
         DEPENDS_ON_0, {}, OPEN, nullptr},
        {"driven G", false, false, false, {SIG, SIG, SIG, SIG, SIG, SIG, SIG}, true, false, false, DEPENDS_ON_0,
         {14041}, SIG, nullptr},
        {"G connected on the atom side", false, false, false, {SIG, SIG, SIG, SIG, SIG, SIG, PARENT}, true, false,
         false, DEPENDS_ON_0, {14041}, OPEN, nullptr},
        {"skip: G tied to GND is floated", false, false, true, {OPEN, SIG, SIG, SIG, SIG, SIG, GND}, true, false,
         false, DEPENDS_ON_0, {}, OPEN, nullptr},
        {"skip: driven G and extended mode pass", true, false, true, {SIG, SIG, SIG, SIG, OPEN, SIG, SIG}, true,
         false, false, DEPENDS_ON_0, {}, SIG, nullptr},
        {"A open, only shareout used", false, false, false, {OPEN, SIG, SIG, SIG, SIG, SIG, ABSENT}, false, false,
         true, DEPENDS_ON_0, {14038}, ABSENT, "WYS lcell comb has shareout connected, no data A, F2 mask "},
        {"A open, combout used", false, false, false, {OPEN, SIG, SIG, SIG, SIG, SIG, ABSENT}, true, false, false,
         DEPENDS_ON_0, {14038}, ABSENT, "WYS lcell comb has combout connected, no data A, mask "},
        {"F open, sumout used, F2 on its input 3", false, false, false, {SIG, SIG, SIG, SIG, SIG, OPEN, ABSENT}, false,
         true, false, DEPENDS_ON_3, {14038}, ABSENT,
         "WYS lcell comb has sumout or cout connected, no data F, no shared mode, F2 mask "},
        {"F open, sumout used, shared", false, true, false, {SIG, SIG, SIG, SIG, SIG, OPEN, ABSENT}, false, true,
         false, DEPENDS_ON_3, {}, ABSENT, nullptr},
        {"F open, sumout used, F2 not on input 3", false, false, false, {SIG, SIG, SIG, SIG, SIG, OPEN, ABSENT}, false,
         true, false, DEPENDS_ON_0, {}, ABSENT, nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        skip_cell_checks(c.skip);
        msg_log_clear();
        std::vector<IN> inputs;
        for (int k = 0; k < 7; ++k) inputs.push_back({12 + k, {c.data[std::size_t(k)]}});
        GNX_KELT_WYSIWYG* cell = wired(CELL, inputs, {{9, {c.combout ? 1 : 0}}, {8, {c.sumout ? 1 : 0}},
                                                      {252, {c.shareout ? 1 : 0}}});
        if (c.extended) cell->set_mode(120);
        if (c.shared) cell->set_mode(118);
        cell->set_lut_mask(c.mask);
        // Counts the debug lines already there, so only those this check writes are searched.
        const std::size_t lines_before = debug_lines().size();
        m_connectivity.m_legal = true;
        m_connectivity.visit_tolv_lcell_comb(cell);
        EXPECT_EQ(ids_of(posted()), c.ids);
        EXPECT_EQ(m_connectivity.m_legal, c.ids.empty());
        EXPECT_EQ(state(cell, 18), c.g_after);
        std::vector<std::string> rule_lines;
        for (std::size_t k = lines_before; k < debug_lines().size(); ++k)
            if (debug_lines()[k].rfind("WYS lcell comb", 0) == 0) rule_lines.push_back(debug_lines()[k]);
        if (c.debug == nullptr) {
            EXPECT_TRUE(rule_lines.empty());
        } else {
            ASSERT_EQ(rule_lines.size(), 1u);
            EXPECT_EQ(rule_lines[0].rfind(c.debug, 0), 0u) << rule_lines[0];
        }
    }
    // The debug line shows the sub-mask over the mask's full input count.
    const GNX_LUTMASK f2 = GNX_LUTMASK(6, DEPENDS_ON_3).get_sub_lutmask_from_4luts(false, false, true, false);
    EXPECT_TRUE(has_debug_line("no shared mode, F2 mask " + f2.get_string_value(GNX_LUTMASK::max_num_inputs())));
}

// The flip-flop needs adatasdata with a used aload or sload, a load with a used asdata, and clk
// and datain always; a load tied to GND is not a use, and an sload tied to VCC with no datain gets
// a datain tied to VCC. With the skip switch on nothing is posted.
TEST_F(TolvCellConnectivity, FlipFlopRules)
{
    struct CASE
    {
        const char* what;
        bool skip;
        std::vector<IN> inputs;
        POSTED expected;
        CONNECTION datain_after;
    };
    const std::string ff = "WYSIWYG LCELL flipflop primitive \"cell_unit\" must use ";
    const std::vector<CASE> cases = {
        {"skip switch on", true, {{1, {SIG}}}, {}, ABSENT},
        {"sload tied to VCC, no data input", false, {{7, {SIG}}, {33, {VCC}}, {0, {SIG}}}, {}, VCC},
        {"aload tied to GND without load data", false, {{7, {SIG}}, {20, {SIG}}, {1, {GND}}}, {}, SIG},
        {"aload without load data", false, {{7, {SIG}}, {20, {SIG}}, {1, {SIG}}},
         {{14042, ff + "adatasdata port if it uses aload port"}}, SIG},
        {"sload without load data", false, {{7, {SIG}}, {20, {SIG}}, {33, {PARENT}}},
         {{14043, ff + "adatasdata port if it uses sload port"}}, SIG},
        {"load data at port 32 without a load", false, {{7, {SIG}}, {20, {SIG}}, {32, {SIG}}},
         {{14045, ff + "aload port or sload port if asdata port is used"}}, SIG},
        {"missing clock and data", false, {},
         {{14051, "WYSIWYG flipflop primitive \"cell_unit\" must have clk port specified"},
          {14051, "WYSIWYG flipflop primitive \"cell_unit\" must have datain port specified"}},
         ABSENT},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        skip_cell_checks(c.skip);
        msg_log_clear();
        GNX_KELT_WYSIWYG* atom = wired(CELL, c.inputs);
        // Counts the non-null input terms, so a created term shows up as one more.
        auto inputs = [atom] {
            unsigned count = 0;
            for (const GNX_KELT_ITERM* iterm : atom->citerms()) count += iterm != nullptr ? 1 : 0;
            return count;
        };
        // Taken before the check, so the new term's index is known.
        const unsigned fixed_inputs = inputs();
        m_connectivity.m_legal = true;
        m_connectivity.visit_tolv_ff(atom);
        EXPECT_EQ(posted(), c.expected);
        EXPECT_EQ(m_connectivity.m_legal, c.expected.empty());
        EXPECT_EQ(state(atom, 20), c.datain_after);
        if (c.datain_after == VCC) {
            // The created data input comes after the fixed inputs.
            ASSERT_EQ(inputs(), fixed_inputs + 1);
            // The created term sits at index fixed_inputs, after every term the row wired.
            EXPECT_EQ(atom->get_input_term(fixed_inputs)->get_port_type(), DB_INPUT_PORT_TYPE(20));
        }
    }
}

// ---- the I/O element ----------------------------------------------------------------------

constexpr int IO = 10507;

// Fixture for the tolv I/O element, on the same type number as the cell, with the port names its
// messages print.
class TolvIoConnectivity : public EarlierConnectivityFixture
{
protected:
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        port_map(IO, {{20, "datain", 1}, {22, "oe", 1}, {66, "ddiodatain", 1}, {68, "outclk", 1}, {69, "outclkena", 1},
                      {71, "inclk", 1}, {72, "inclkena", 1}, {73, "areset", 1}, {74, "sreset", 1}, {76, "delayctrlin", 1},
                      {77, "offsetctrlin", 1}, {271, "dqsupdateen", 2}, {272, "dqsin", 3}, {392, "phasectrlin", 2}},
                 {{9, "combout", 1}, {10, "regout", 1}});
    }
    // The two message shapes the rules post, so rows give only the port and the reason.
    static std::string cannot(const char* port, const char* reason)
    {
        return std::string("WYSIWYG primitive \"cell_unit\" has ") + port + " port that cannot be connected " + reason;
    }
    static std::string must(const char* port, const char* reason)
    {
        return std::string("WYSIWYG primitive \"cell_unit\" has ") + port + " port that must be connected " + reason;
    }
};

// check_io_connectivity reads the mode passed in, not the atom's own bits. The bidirectional row's
// 14014 leaves m_legal true, so unlike the other posts here it does not fail the block, which is
// why legal is its own column rather than derived from expected.
TEST_F(TolvIoConnectivity, RulesOverTheModeBits)
{
    const std::string preset_clear = "WYSIWYG I/O primitive \"cell_unit\" cannot have both a clear signal and power-up "
                                     "high, or both a preset signal and power-up low";
    struct CASE
    {
        const char* what;
        std::vector<int> bits;
        std::vector<IN> inputs;
        std::vector<OUT> outputs;
        POSTED expected;
        bool legal;
    };
    const std::vector<CASE> cases = {
        {"output mode with combout used", {13}, {}, {{9, {1}}, {10, {0}}},
         {{14012, cannot("combout", "because I/O is in output operation mode")}}, false},
        {"preset with power-up high", {12, 54, 60}, {{73, {SIG}}}, {}, {}, true},
        {"preset with power-up low", {12, 54}, {{73, {SIG}}}, {}, {{14057, preset_clear}}, false},
        {"clear with power-up high", {12, 57, 60, 58, 61}, {{73, {SIG}}}, {}, {{14057, preset_clear}}, false},
        {"ports 68 and 69 without output registers", {12}, {{68, {SIG}}, {69, {SIG}}}, {},
         {{14012, cannot("outclk", "without any output and/or output enable registers")},
          {14012, cannot("outclkena", "without any output or output enable registers")}},
         false},
        {"port 69 with both clock enables tied off", {12, 17, 82, 83}, {{68, {SIG}}, {69, {SIG}}}, {},
         {{14012, cannot("outclkena", "with both output and output enable clock enables tied off")}}, false},
        {"bidirectional, no open drain, oe open", {14}, {{20, {SIG}}}, {},
         {{14014, "WYSIWYG primitive \"cell_unit\" has oe port that should be connected in bidirectional operation "
                  "mode"}},
         true},
        {"DDIO input mode without inclk", {12, 63}, {}, {},
         {{14013, must("inclk", "when in DDIO input mode")}}, false},
        {"DDIO output mode", {13, 64}, {{20, {SIG}}}, {},
         {{14013, must("ddiodatain", "in DDIO output and DDIO bidirectional modes")}}, false},
        {"input mode: no input register, inclk and regout", {12}, {{71, {SIG}}, {72, {SIG}}}, {{10, {1}}},
         {{14012, cannot("inclk", "without any input registers")},
          {14012, cannot("inclkena", "without an INCLK connection")},
          {14012, cannot("regout", "because input_register_mode is not set")}},
         false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        GNX_KELT_WYSIWYG* io = wired(IO, c.inputs, c.outputs);
        // Built apart from the atom, which gets no mode bits in this test.
        GNX_WYSIWYG_MODE mode;
        for (int bit : c.bits) mode.set(std::uint32_t(bit));
        m_connectivity.m_legal = true;
        m_connectivity.check_io_connectivity(io, mode);
        EXPECT_EQ(posted(), c.expected);
        EXPECT_EQ(m_connectivity.m_legal, c.legal);
    }
}

// visit_tolv_io floats constant ties on ports its mode leaves unused and posts nothing: without
// bits 72 and 73, input 76 and the first three terms of 272 are untied, while input 271 stays tied
// only with DQS output mode 2 on a dvn I/O atom or on a plain-class atom, whose unknown mode is
// logged. Inputs 77 and 392 are floated in every row, and the driven term of 272 is kept.
TEST_F(TolvIoConnectivity, UnusedConstantTiesAreFloated)
{
    struct CASE
    {
        const char* what;
        std::vector<int> bits;
        int dqsout_mode;
        bool dvn_io;
        std::vector<CONNECTION> delay, dqsin, dqsupdate;  // after the operation
    };
    const std::vector<CASE> cases = {
        {"no mode bits", {}, 0, true, {OPEN}, {OPEN, OPEN, SIG, VCC}, {OPEN, OPEN}},
        {"bits 72 and 73, DQS output mode 2", {72, 73}, 2, true, {VCC}, {VCC, GND, SIG, VCC}, {VCC, GND}},
        {"DQS output mode 1", {72, 73}, 1, true, {VCC}, {VCC, GND, SIG, VCC}, {OPEN, OPEN}},
        {"not a dvn I/O atom", {72, 73}, 0, false, {VCC}, {VCC, GND, SIG, VCC}, {VCC, GND}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        // Port 272 has one term beyond its width of 3, which stays tied.
        const std::vector<IN> inputs = {{12, {SIG}},        {71, {SIG}},      {76, {VCC}}, {272, {VCC, GND, SIG, VCC}},
                                        {271, {VCC, GND}}, {77, {GND}},      {392, {VCC, VCC}}};
        // Only the dvn I/O class carries a DQS output mode.
        GNX_KELT_WYSIWYG* io = c.dvn_io ? wired<GNX_KELT_WYSIWYG_DVN_IO>(IO, inputs) : wired(IO, inputs);
        if (c.dvn_io) static_cast<GNX_KELT_WYSIWYG_DVN_IO*>(io)->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(c.dqsout_mode));
        for (int bit : c.bits) io->set_mode(std::uint32_t(bit));
        // Bits 12 and 16 are set on every row alongside the row's own bits.
        io->set_mode(12);
        io->set_mode(16);
        m_connectivity.m_legal = true;
        m_connectivity.visit_tolv_io(io);
        // The state of each of a port's first count terms, by index.
        auto states = [io](int port, std::size_t count) {
            std::vector<CONNECTION> result;
            for (std::size_t k = 0; k < count; ++k) result.push_back(state(io, port, static_cast<unsigned short>(k)));
            return result;
        };
        EXPECT_EQ(states(76, 1), c.delay);
        EXPECT_EQ(states(272, 4), c.dqsin);
        EXPECT_EQ(states(271, 2), c.dqsupdate);
        EXPECT_EQ(states(77, 1), std::vector<CONNECTION>{OPEN});
        EXPECT_EQ(states(392, 2), (std::vector<CONNECTION>{OPEN, OPEN}));
        EXPECT_EQ(has_debug_line("its DQS output mode is unknown"), !c.dvn_io);
        // The floating posts nothing and leaves the flag alone.
        EXPECT_TRUE(m_connectivity.m_legal);
        EXPECT_TRUE(posted().empty());
    }
}

// ---- the configuration blocks and the plain operations ---------------------------------------------

constexpr int CRC = 10511;
constexpr int RUBLOCK = 10512;

// Fixture for the CRC and remote update blocks, whose port maps come from the fixture's
// config_block_port_maps.
class TolvConfigConnectivity : public EarlierConnectivityFixture
{
protected:
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        config_block_port_maps({CRC, RUBLOCK});
    }
    static std::string unconnected(const char* port)
    {
        return std::string("WYSIWYG CRC block or remote update block primitive \"cell_unit\" must use ") + port + " port";
    }
};

// check_crc_block_connectivity takes two flags: whether crcerror may have several fan-outs, and
// whether input 264 (crcin) must be connected. Inputs 7, 259 and 264 and output 241 appear as clk,
// ldsrc, crcin and crcerror in the messages; an output with no readers counts as unconnected, and
// the unconnected posts come in that order.
TEST_F(TolvConfigConnectivity, CrcBlockOverTheCallersFlags)
{
    struct CASE
    {
        const char* what;
        bool several, require_264;
        bool connected;
        int readers;
        POSTED expected;
    };
    const std::string too_many = "WYSIWYG CRC block primitive \"cell_unit\" has 2 fan-outs from output port crcerror -- "
                                 "must use no more than 1 fan-outs";
    const std::vector<CASE> cases = {
        {"two fan-outs allowed, 264 required", true, true, true, 2, {}},
        {"two fan-outs allowed", true, false, true, 2, {}},
        {"two fan-outs refused", false, true, true, 2, {{14276, too_many}}},
        {"one fan-out refused nothing", false, true, true, 1, {}},
        {"nothing connected, 264 required", false, true, false, 0,
         {{14277, unconnected("clk")}, {14277, unconnected("ldsrc")}, {14277, unconnected("crcin")},
          {14277, unconnected("crcerror")}}},
        {"nothing connected", true, false, false, 0,
         {{14277, unconnected("clk")}, {14277, unconnected("ldsrc")}, {14277, unconnected("crcerror")}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        const CONNECTION how = c.connected ? SIG : OPEN;
        // Every input wired the same way, with crcerror's reader count taken from the row.
        GNX_KELT_WYSIWYG* crc = wired(CRC, {{7, {how}}, {259, {how}}, {264, {how}}}, {{241, {c.readers}}});
        m_connectivity.m_legal = true;
        m_connectivity.check_crc_block_connectivity(crc, c.several, c.require_264);
        EXPECT_EQ(posted(), c.expected);
        EXPECT_EQ(m_connectivity.m_legal, c.expected.empty());
    }
    // The tolv operation refuses several fan-outs and requires port 264.
    msg_log_clear();
    m_connectivity.m_legal = true;
    m_connectivity.visit_tolv_crcblock(wired(CRC, {{7, {SIG}}, {259, {SIG}}}, {{241, {2}}}));
    // The missing crcin is posted before the fan-out message.
    EXPECT_EQ(ids_of(posted()), (std::vector<std::uint32_t>{14277, 14276}));
}

// The remote update block posts to the log read by posted(), and the message list installed with
// setup_wysiwyg_message_vector stays empty; with shiftnld driven, operation mode 0 also requires
// clk, ldsrc and rconfig, and modes 1 and 2 require none of them.
TEST_F(TolvConfigConnectivity, RemoteUpdateBlockPostsOutsideTheInstalledList)
{
    struct CASE
    {
        int mode;
        std::vector<std::string> ports;
    };
    for (const CASE& c : std::vector<CASE>{{0, {"clk", "ldsrc", "rconfig"}}, {1, {}}, {2, {}}}) {
        SCOPED_TRACE(c.mode);
        msg_log_clear();
        GNX_KELT_WYSIWYG_MSG_LIST list;
        // The list is local to the pass, so it is uninstalled again before the pass ends.
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
        auto* block = wired<GNX_KELT_WYSIWYG_RUBLOCK>(RUBLOCK, {{7, {OPEN}}, {263, {SIG}}});
        block->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(c.mode));
        m_connectivity.m_legal = true;
        m_connectivity.visit_tolv_rublock(block);
        // Uninstalled before the assertions, so no pointer to this pass's list outlives it.
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
        POSTED expected;
        for (const std::string& port : c.ports) expected.emplace_back(14277u, unconnected(port.c_str()));
        EXPECT_EQ(posted(), expected);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(m_connectivity.m_legal, c.ports.empty());
    }
    // Port 263 in every mode; an atom of another class is not read.
    msg_log_clear();
    // Nothing wired and mode 1: only shiftnld (263) is posted.
    auto* block = wired<GNX_KELT_WYSIWYG_RUBLOCK>(RUBLOCK, {});
    block->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(1));
    m_connectivity.m_legal = true;
    m_connectivity.visit_tolv_rublock(block);
    EXPECT_EQ(posted(), (POSTED{{14277u, unconnected("shiftnld")}}));

    msg_log_clear();
    m_connectivity.m_legal = true;
    // A plain-class atom is refused with m_legal cleared, a debug line and no post.
    m_connectivity.visit_tolv_rublock(wired(RUBLOCK, {}));
    EXPECT_FALSE(m_connectivity.m_legal);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(has_debug_line("is not GNX_KELT_WYSIWYG_RUBLOCK"));
}

// Every tolv entry except visit_tolv_jtag stops on a null atom, each with its own condition text
// compared character for character; visit_tolv_plain_7 and visit_tolv_jtag then leave m_legal as
// they found it and post nothing.
TEST_F(TolvConfigConnectivity, NullAtomsAndThePlainOperations)
{
    using OP = void (GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::*)(GNX_KELT_WYSIWYG*);
    struct CASE
    {
        OP op;
        const char* null_text;  // null: a null atom passes
    };
    const std::vector<CASE> cases = {
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_lcell_comb, "kelt_wysiwyg!=0"},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_ff, "kelt_wysiwyg!=0"},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_io, "kelt_wysiwyg!=0"},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_crcblock, "kelt_wysiwyg!=0"},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_rublock, "kelt_wysiwyg!=0"},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_plain_7, "wys != 0"},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_jtag, nullptr},
    };
    for (const CASE& c : cases) {
        const auto stop = stop_of([&] { (m_connectivity.*c.op)(nullptr); });
        ASSERT_EQ(stop.has_value(), c.null_text != nullptr);
        if (stop) {
            EXPECT_EQ(stop->condition, c.null_text);
            EXPECT_EQ(stop->file, "gnx_kelt_wys_connectivity_tolv");
        }
    }
    // Both flag values, to show the two plain operations neither set nor clear it.
    for (bool flag : {true, false}) {
        m_connectivity.m_legal = flag;
        m_connectivity.visit_tolv_plain_7(wired(CRC, {}));
        m_connectivity.visit_tolv_jtag(wired(CRC, {}));
        EXPECT_EQ(m_connectivity.m_legal, flag);
    }
    // The last debug line written during the loop.
    EXPECT_EQ(debug_lines().back(), "Kelt legality checks not implemented for Dravon JTAG");
    EXPECT_TRUE(posted().empty());
}

}  // namespace tolv_connectivity_tests
