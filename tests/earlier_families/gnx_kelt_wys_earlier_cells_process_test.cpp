// The processing of the earlier families' logic cells and flip-flops: the
// dvn, vbt, tolv and pendra-II cells, the pendra-II flip-flop, and the LUT-mask
// reads they share.

#include "gnx_earlier_visit_fixture.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>

namespace {

// Switches read by the cell visitors. With PNX2_SKIP on, the pendra-II cell and flip-flop post
// none of their checks' messages; TOLV_SKIP does the same for the tolv cell's mask check.
constexpr const char* PNX2_SKIP = "gnx_kelt_skip_wys_pnx2_lcell_checks";
constexpr const char* TOLV_SKIP = "gnx_kelt_skip_wys_tolv_lcell_checks";

// Fixture for the cell visitors: it builds cells, reaches their terms, drives inputs, and runs a
// visitor with a cleared log, debug channel and result flag.
class EarlierCellsTest : public EarlierVisitFixture
{
protected:
    // Makes a type-3 atom under a fresh path with the given options and input and output ports.
    GNX_KELT_WYSIWYG* cell(const EARLIER_OPTIONS& options, const std::vector<int>& inputs = {},
                           const std::vector<int>& outputs = {})
    {
        m_paths.push_back("top|cell" + std::to_string(m_paths.size()));
        GNX_KELT_WYSIWYG* atom = make<GNX_KELT_WYSIWYG>(3, m_paths.back().c_str(), options, inputs, outputs);
        // The pendra-II missing-mask message quotes this unit name, as the text check in
        // ThePendraiiSumInput shows.
        atom->get_instance_name()->set_unit_name("u_cell");
        return atom;
    }
    // The first term of the given input port, or null when the cell has no such port. The
    // flip-flop test relies on the null.
    static GNX_KELT_ITERM* in(GNX_KELT_WYSIWYG* a, int port) { return a->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); }
    static GNX_KELT_OTERM* out(GNX_KELT_WYSIWYG* a, int port)
    {
        return a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
    }
    void drive(GNX_KELT_WYSIWYG* a, const std::vector<int>& ports)
    {
        // Each listed port gets its own driver: the output term of a new atom from loaded becomes
        // that input's fanin.
        for (int p : ports) in(a, p)->insert_fanin(loaded(3, {}, {9})->get_output_term(0));
    }
    // Runs `visit` on the atom with a fresh result flag, log and debug channel.
    bool run(void (GNX_KELT_WYS_PROCESS_PARAM_IMPL::*visit)(GNX_KELT_WYSIWYG*), GNX_KELT_WYSIWYG* atom)
    {
        // Clearing first means message_ids and debug_lines see only this visit. The flag starts
        // true, so a false return means the visit cleared it.
        msg_log_clear();
        msg_debug_clear();
        m_process.m_result = true;
        (m_process.*visit)(atom);
        return m_process.m_result;
    }
    static std::vector<int> bits_of(const GNX_KELT_WYSIWYG* a, std::initializer_list<int> bits)
    {
        std::vector<int> set;
        // Only the set bits come back, in the order asked, so expectations are ordered lists.
        for (int b : bits)
            if (a->mode_is_set(b)) set.push_back(b);
        return set;
    }
    // Owns the path text of every cell, kept in a deque so earlier pointers stay valid as more are
    // added.
    std::deque<std::string> m_paths;
};

using PROCESS = GNX_KELT_WYS_PROCESS_PARAM_IMPL;

// Formats the low 32 bits as at least four uppercase hex digits, so 0xAAAA becomes "AAAA". Every
// mask passed here fits in 16 bits, so the text is four digits and fits the eight-byte buffer.
std::string hex4(std::uint64_t mask)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", unsigned(mask));
    return text;
}

// ---- the LUT-mask reads ------------------------------------------------------------------

TEST_F(EarlierCellsTest, TheMaskReadsOfTheCells)
{
    // Which visitor reads the mask: dvn, pendra-II or tolv comb.
    enum CELL { DVN, PENDRAII, TOLV };
    struct CASE
    {
        CELL cell;
        std::string text;
        bool skip;
        std::optional<std::uint64_t> mask;  // none: refused, the stored mask kept
        std::uint32_t id;                   // the refusal's message (0: an internal error)
    };
    // Sixteen binary digits with the low eight set, read as 0x00FF.
    const std::string bin16 = "0000000011111111";
    // 64 binary digits, 32 ones then 32 zeros, read as 0xFFFFFFFF00000000.
    const std::string bin64 = std::string(32, '1') + std::string(32, '0');
    // The dvn cell reads at most four hex digits after leading spaces and takes no prefix, so
    // "16'hABCD" stops at the quote and gives 0x16. The pendra-II cell also takes 16'h and
    // 16'b/16'B prefixes and 16 binary digits. Other texts post 14036 unless the switch is on, in
    // which case the hex read's value stays. The tolv cell wants a 64' prefix with the full digit
    // count, else 14035. An unreadable text, even "g" under the switch, stops on the scan check.
    const CASE cases[] = {
        {DVN, "ffff", false, 0xFFFF, 0},
        {DVN, "12345", false, 0x1234, 0},  // at most four digits are read
        {DVN, "  0abc", false, 0xABC, 0},
        {DVN, "zz", false, std::nullopt, 0},
        {DVN, "16'hABCD", false, 0x16, 0},  // no prefixes for the dvn cell
        {PENDRAII, "16'hABCD", false, 0xABCD, 0},
        {PENDRAII, "FFFF0", false, std::nullopt, 14036},
        {PENDRAII, "FFFF0", true, 0xFFFF, 0},
        {PENDRAII, bin16, false, 0x00FF, 0},
        {PENDRAII, "16'B" + bin16, false, 0x00FF, 0},
        {PENDRAII, "16'b" + bin16, false, 0x00FF, 0},
        {PENDRAII, "16'H1234 ", false, std::nullopt, 14036},  // the prefix stays, the read gives 0x16
        {PENDRAII, "16'H1234 ", true, 0x16, 0},
        {PENDRAII, "000000000000002", false, std::nullopt, 14036},  // 15 characters
        {PENDRAII, "000000000000000" "2", false, std::nullopt, 14036},  // 16, not binary: the conversion fails
        {PENDRAII, "g", true, std::nullopt, 0},
        {TOLV, "64'hFFFF0000FFFF0000", false, 0xFFFF0000FFFF0000ull, 0},
        {TOLV, "64'B" + bin64, false, 0xFFFFFFFF00000000ull, 0},
        {TOLV, "64'B" + bin64.substr(1), false, std::nullopt, 14035},
        {TOLV, "FFFF", false, std::nullopt, 14035},
        {TOLV, "FFFF", true, 0xFFFF, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.cell)) + " " + c.text + (c.skip ? " (skip)" : ""));
        sw_set_bool(PNX2_SKIP, c.skip);
        sw_set_bool(TOLV_SKIP, c.skip);
        sw_apply_switches();
        EARLIER_OPTIONS options = {{WYS_DV_LCELL_LUT_MASK, c.text.c_str()}};
        // The dvn cell stops without an operation mode, so its rows add normal mode; the other two
        // visitors need none.
        if (c.cell == DVN) options.push_back({WYS_DV_OPERATION_MODE, WYS_DV_LCELL_OPER_VALUE_NORMAL});
        GNX_KELT_WYSIWYG* atom = cell(options);
        // Preset so a refused read can be seen keeping the old mask.
        atom->set_lut_mask(0x5A5A);
        // Picks the visitor as a member pointer for run.
        auto visit = c.cell == DVN ? &PROCESS::visit_dvn_lcell
                                   : c.cell == PENDRAII ? &PROCESS::visit_pendraii_lcell : &PROCESS::visit_tolv_lcell_comb;
        bool result = false;
        const auto stop = stop_of([&] { result = run(visit, atom); });
        if (c.mask) {
            EXPECT_FALSE(stop.has_value());
            EXPECT_TRUE(result);
            EXPECT_EQ(atom->get_lut_mask(), *c.mask);
            EXPECT_TRUE(gnx_test::message_ids().empty());
        } else if (c.id == 0) {
            ASSERT_TRUE(stop.has_value());
            EXPECT_EQ(stop->condition, "scan_result == 1");
        } else {
            EXPECT_FALSE(result);
            EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{c.id}));
            EXPECT_EQ(atom->get_lut_mask(), 0x5A5Au);
        }
    }
}

TEST_F(EarlierCellsTest, AnEqualMaskLeavesTheCellClean)
{
    struct CASE
    {
        void (PROCESS::*visit)(GNX_KELT_WYSIWYG*);
        EARLIER_OPTIONS options;
        std::uint64_t mask;
    };
    // The vbt row's text "x" is ignored; the cell always gets the fixed mask shown.
    const CASE cases[] = {
        {&PROCESS::visit_dvn_lcell, {{WYS_DV_OPERATION_MODE, "normal"}, {WYS_DV_LCELL_LUT_MASK, "00ff"}}, 0xFF},
        {&PROCESS::visit_vbt_lcell, {{WYS_DV_OPERATION_MODE, "normal"}, {WYS_DV_LCELL_LUT_MASK, "x"}},
         0xFF00FF00FF00FF00ull},
        {&PROCESS::visit_pendraii_lcell, {{WYS_DV_LCELL_LUT_MASK, "00ff"}}, 0xFF},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG* atom = cell(c.options);
        // Writing a new mask marks the input dirty. The second visit writes the same mask and must
        // leave the cell clean.
        atom->reset_input_dirty();
        run(c.visit, atom);
        EXPECT_EQ(atom->get_lut_mask(), c.mask);
        EXPECT_TRUE(atom->is_input_dirty());
        atom->reset_input_dirty();
        run(c.visit, atom);
        EXPECT_FALSE(atom->is_input_dirty());
    }
}

// ---- the dvn and vbt cells ---------------------------------------------------------------

TEST_F(EarlierCellsTest, TheDvnCellInfersItsSumInput)
{
    struct CASE
    {
        const char* what;
        const char* mode;
        const char* sum;  // null: absent
        std::vector<int> driven;
        std::vector<int> bits;
    };
    // In normal mode, a driven carry port 2 selects bit 105 and anything else selects 104. In
    // arithmetic mode, a driven port 169 also selects 105. An explicit sum text overrides what is
    // driven: "QFBK" gives 106, "datac" 104 and "cin" 105. Normal mode sets bit 0 and arithmetic
    // bit 1, and the mode text is read regardless of case.
    const CASE cases[] = {
        {"normal, carry in", "normal", nullptr, {2}, {0, 105}},
        {"normal, inverta counts not", "normal", nullptr, {169}, {0, 104}},
        {"arithmetic, carry in", "ARITHMETIC", nullptr, {2}, {1, 105}},
        {"arithmetic, inverta", "arithmetic", nullptr, {169}, {1, 105}},
        {"arithmetic, neither", "arithmetic", nullptr, {}, {1, 104}},
        {"explicit qfbk", "normal", "QFBK", {2}, {0, 106}},
        {"explicit datac", "arithmetic", "datac", {2}, {1, 104}},
        {"explicit cin", "normal", "cin", {}, {0, 105}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EARLIER_OPTIONS options = {{WYS_DV_OPERATION_MODE, c.mode}, {WYS_DV_LCELL_LUT_MASK, "0"}};
        if (c.sum != nullptr) options.push_back({WYS_DVN_LCELL_SUM_LUTC_INPUT, c.sum});
        // Both candidate ports exist on every cell; only the row's list is driven.
        GNX_KELT_WYSIWYG* atom = cell(options, {2, 169});
        drive(atom, c.driven);
        EXPECT_TRUE(run(&PROCESS::visit_dvn_lcell, atom));
        EXPECT_EQ(bits_of(atom, {0, 1, 104, 105, 106}), c.bits);
    }
    // Synch and register-cascade "on", in either case, set bits 102 and 103.
    GNX_KELT_WYSIWYG* modes = cell({{WYS_DV_OPERATION_MODE, "normal"},
                                    {WYS_DVN_LCELL_SYNCH_MODE, "On"},
                                    {WYS_DVN_LCELL_REG_CASCADE_MODE, "on"},
                                    {WYS_DV_LCELL_LUT_MASK, "0"}});
    run(&PROCESS::visit_dvn_lcell, modes);
    EXPECT_EQ(bits_of(modes, {102, 103}), (std::vector<int>{102, 103}));
}

TEST_F(EarlierCellsTest, TheDvnAndVbtCellsStopOnEveryProblem)
{
    const char* normal = WYS_DV_LCELL_OPER_VALUE_NORMAL;
    struct CASE
    {
        void (PROCESS::*visit)(GNX_KELT_WYSIWYG*);
        EARLIER_OPTIONS options;
        const char* stop;
    };
    // Each problem stops the visit. A row carries only the options needed to get past the checks
    // before its own, which shows the lut-mask check comes after the mode checks. Expected texts,
    // double spaces included, must match exactly.
    const CASE cases[] = {
        {&PROCESS::visit_dvn_lcell, {}, "No operation mode specified for wysiwyg Dravon lcell primitive."},
        {&PROCESS::visit_dvn_lcell, {{WYS_DV_OPERATION_MODE, "packed"}},
         "Illegal operation mode specified for wysiwyg Dravon lcell primitive."},
        {&PROCESS::visit_dvn_lcell, {{WYS_DV_OPERATION_MODE, normal}, {WYS_DVN_LCELL_SUM_LUTC_INPUT, "x"}},
         "Illegal sum_lutc_input mode specified for wysiwyg Dravon lcell primitive."},
        {&PROCESS::visit_dvn_lcell, {{WYS_DV_OPERATION_MODE, normal}, {WYS_DVN_LCELL_SYNCH_MODE, "x"}},
         "Illegal synch_mode specified for wysiwyg  Dravon lcell primitive"},
        {&PROCESS::visit_dvn_lcell, {{WYS_DV_OPERATION_MODE, normal}, {WYS_DVN_LCELL_REG_CASCADE_MODE, "x"}},
         "Illegal register_cascade_mode specified for wysiwyg Dravon lcell primitive"},
        {&PROCESS::visit_dvn_lcell, {{WYS_DV_OPERATION_MODE, normal}},
         "No lut mask specified for wysiwyg Dravon lcell primitive."},
        {&PROCESS::visit_vbt_lcell, {}, "No operation mode specified for wysiwyg VBT lcell primitive."},
        {&PROCESS::visit_vbt_lcell, {{WYS_DV_OPERATION_MODE, "x"}},
         "Illegal operation mode specified for wysiwyg VBT lcell primitive."},
        {&PROCESS::visit_vbt_lcell, {{WYS_DV_OPERATION_MODE, normal}, {"synch_mode0", "x"}},
         "Illegal synch_mode0 specified for wysiwyg  VBT lcell primitive"},
        {&PROCESS::visit_vbt_lcell, {{WYS_DV_OPERATION_MODE, normal}, {"synch_mode1", "x"}},
         "Illegal synch_mode1 specified for wysiwyg  VBT lcell primitive"},
        {&PROCESS::visit_vbt_lcell, {{WYS_DV_OPERATION_MODE, normal}},
         "No lut mask specified for wysiwyg VBT lcell primitive."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.stop);
        GNX_KELT_WYSIWYG* atom = cell(c.options);
        const auto stop = stop_of([&] { run(c.visit, atom); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, c.stop);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_dvn");
    }
    // A null atom stops on the non-null check before anything is read.
    for (auto visit : {&PROCESS::visit_dvn_lcell, &PROCESS::visit_vbt_lcell})
        EXPECT_EQ(stop_of([&] { (m_process.*visit)(nullptr); })->condition, "kelt_wysiwyg != 0");
}

TEST_F(EarlierCellsTest, TheVbtCellSetsItsFixedMaskAndSaysWhatItIgnores)
{
    // "Packed" is accepted here although the dvn cell rejects "packed", and it gives bit 10 rather
    // than 0 or 1. The synch texts differ, and bit 102 follows synch_mode1's "on".
    GNX_KELT_WYSIWYG* atom = cell({{WYS_DV_OPERATION_MODE, "Packed"},
                                   {"synch_mode0", "off"},
                                   {"synch_mode1", "on"},
                                   {WYS_DV_LCELL_LUT_MASK, "not a mask"}});
    EXPECT_TRUE(run(&PROCESS::visit_vbt_lcell, atom));
    EXPECT_EQ(atom->get_lut_mask(), 0xFF00FF00FF00FF00ull);
    EXPECT_EQ(bits_of(atom, {0, 1, 10, 102}), (std::vector<int>{10, 102}));
    // All four warnings appear although no lutc-input or cascade option was given.
    EXPECT_EQ(debug_lines(), (std::vector<std::string>{
                                 "Warning: VBT LCELL, your LUTC_INPUT parameter is being ignored for now",
                                 "Warning: VBT LCELL, assuming your SYNCH_MODE parameters have the same value for now",
                                 "Warning: VBT LCELL, your REGISTER_CASCADE_MODE parameter is being ignored for now",
                                 "Warning: VBT LCELL, your LUTMASK parameter is being ignored for now"}));
}

// ---- the pendra-II cell and flip-flop ----------------------------------------------------

TEST_F(EarlierCellsTest, ThePendraiiSumInput)
{
    struct CASE
    {
        const char* sum;  // null: absent
        bool carry;
        std::vector<int> bits;
        std::vector<std::uint32_t> ids;
    };
    // An explicit DATAC or cin picks 104 or 105 whatever the carry input. With no text, the bit
    // follows whether port 2 is driven. QFBK is refused with 14255, and the bit then still follows
    // the carry.
    const CASE cases[] = {
        {"DATAC", true, {104}, {}},
        {"cin", false, {105}, {}},
        {nullptr, true, {105}, {}},
        {nullptr, false, {104}, {}},
        // No diagnostics after 14255, so no 14038 for the unused data inputs.
        {"QFBK", true, {105}, {14255}},
        {"QFBK", false, {104}, {14255}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.sum ? c.sum : "absent") + (c.carry ? ", carry" : ""));
        EARLIER_OPTIONS options = {{WYS_DV_LCELL_LUT_MASK, "FFFF"}};
        if (c.sum != nullptr) options.push_back({WYS_DVN_LCELL_SUM_LUTC_INPUT, c.sum});
        // Data ports 12 to 15 and carry port 2 as inputs, outputs 9 and 0. The data ports are
        // never driven.
        GNX_KELT_WYSIWYG* atom = cell(options, {12, 13, 14, 15, 2}, {9, 0});
        if (c.carry) drive(atom, {2});
        // Fanout on port 9 with undriven data ports would otherwise bring 14038.
        if (!c.ids.empty()) fanout_of(out(atom, 9));
        EXPECT_EQ(run(&PROCESS::visit_pendraii_lcell, atom), c.ids.empty());
        EXPECT_EQ(bits_of(atom, {104, 105}), c.bits);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(atom->get_lut_mask(), 0xFFFFu);
    }
    // With the switch on the illegal text still follows the carry input, silently.
    sw_set_bool(PNX2_SKIP, true);
    // The carry port exists but is undriven, so the silent fallback gives 104.
    GNX_KELT_WYSIWYG* atom = cell({{WYS_DVN_LCELL_SUM_LUTC_INPUT, "qfbk"}}, {2});
    EXPECT_TRUE(run(&PROCESS::visit_pendraii_lcell, atom));
    EXPECT_EQ(bits_of(atom, {104, 105}), (std::vector<int>{104}));
    EXPECT_TRUE(gnx_test::message_ids().empty());
    sw_set_bool(PNX2_SKIP, false);
    // Without a LUT_MASK option the cell posts 14037.
    EXPECT_FALSE(run(&PROCESS::visit_pendraii_lcell, cell({})));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14037}));
    EXPECT_EQ(gnx_test::messages()[0].formatted_text,
              "WYSIWYG LCELL COMB primitive \"u_cell\" must use LUT_MASK parameter");
}

TEST_F(EarlierCellsTest, ThePendraiiDiagnostics)
{
    // Masks of one input: A, B, C, D; and C only where D is set.
    const std::uint64_t A = 0xAAAA, B = 0xCCCC, C = 0xF0F0, D = 0xFF00, C_WITH_D = 0xF000;
    struct CASE
    {
        const char* what;
        std::uint64_t mask;
        const char* sum;
        std::vector<int> unconnected;
        std::vector<int> used;  // outputs with fanout
        bool fires;
    };
    // Rows differ in one thing at a time: the mask, the sum input, the unconnected input, or which
    // output has fanout. For example, an unconnected A fires for either output with fanout but not
    // with none. C fires only as the sum input. An unconnected carry used by cout fires with mask
    // C but not with C_WITH_D. D fires through combout only.
    const CASE cases[] = {
        {"A, combout", A, "datac", {12}, {9}, true},
        {"A, cout", A, "datac", {12}, {0}, true},
        {"A, no fanout", A, "datac", {12}, {}, false},
        {"B, cout", B, "datac", {13}, {0}, true},
        {"C as sum input, combout", C, "datac", {14}, {9}, true},
        {"C unconnected, carry as sum input", C, "cin", {14}, {9}, false},
        {"carry as sum input unconnected, combout", C, "cin", {2}, {9}, true},
        {"carry unconnected, cout", C, "datac", {2}, {0}, true},
        {"carry unconnected, cout, C only with D (M')", C_WITH_D, "datac", {2}, {0}, false},
        {"carry unconnected, combout, data C sum", C_WITH_D, "datac", {2}, {9}, false},
        {"D, combout", D, "datac", {15}, {9}, true},
        {"D, cout only", D, "datac", {15}, {0}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // hex4 gives the four-digit text the pendra-II read accepts.
        GNX_KELT_WYSIWYG* atom = cell({{WYS_DV_LCELL_LUT_MASK, hex4(c.mask).c_str()},
                                       {WYS_DVN_LCELL_SUM_LUTC_INPUT, c.sum}},
                                      {12, 13, 14, 15, 2}, {9, 0});
        // Every port except the row's unconnected ones is driven.
        for (int port : {12, 13, 14, 15, 2})
            if (std::find(c.unconnected.begin(), c.unconnected.end(), port) == c.unconnected.end()) drive(atom, {port});
        for (int port : c.used) fanout_of(out(atom, port));
        EXPECT_EQ(run(&PROCESS::visit_pendraii_lcell, atom), !c.fires);
        EXPECT_EQ(gnx_test::message_ids(), c.fires ? std::vector<std::uint32_t>{14038} : std::vector<std::uint32_t>{});
    }
    // Several rules at once post one 14038; the switch leaves them out.
    GNX_KELT_WYSIWYG* atom = cell({{WYS_DV_LCELL_LUT_MASK, "FFFE"}}, {12, 13, 14, 15, 2}, {9, 0});
    fanout_of(out(atom, 9));
    EXPECT_FALSE(run(&PROCESS::visit_pendraii_lcell, atom));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14038}));
    sw_set_bool(PNX2_SKIP, true);
    // With the switch on, the same atom passes.
    EXPECT_TRUE(run(&PROCESS::visit_pendraii_lcell, atom));
}

TEST_F(EarlierCellsTest, ThePendraiiFlipFlop)
{
    struct CASE
    {
        const char* what;
        std::vector<int> inputs;
        std::vector<int> driven;
        int sload_tie;  // 0 none, 1 GND, 2 VCC
        int sdata_tie;
        std::vector<std::uint32_t> ids;
        bool sload_connected_after;
    };
    // sload (33) tied to GND ends unconnected with no message. Tied to VCC or driven without
    // sdata, it posts 14044 and stays connected. sdata (32) driven without sload posts 14046,
    // while tied to GND it is fine. With both driven nothing is posted.
    const CASE cases[] = {
        {"sload tied to GND, no sdata", {7, 20, 32, 33}, {}, 1, 0, {}, false},
        {"sload tied to VCC, no sdata", {7, 20, 32, 33}, {}, 2, 0, {14044}, true},
        {"sload driven, no sdata", {7, 20, 32, 33}, {33}, 0, 0, {14044}, true},
        {"sdata tied to GND, no sload", {7, 20, 32, 33}, {}, 0, 1, {}, false},
        {"sdata driven, no sload", {7, 20, 32, 33}, {32}, 0, 0, {14046}, false},
        {"both", {7, 20, 32, 33}, {32, 33}, 0, 0, {}, true},
        {"no clock or data term", {32, 33}, {}, 0, 0, {}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* ff = cell({}, c.inputs);
        drive(ff, c.driven);
        // Ties the input to the chosen constant, as the is_gnd check on sdata shows.
        if (c.sload_tie)
            in(ff, 33)->disconnect_from_source(c.sload_tie == 1 ? GNX_KELT_ITERM::CONNECT_GND
                                                                : GNX_KELT_ITERM::CONNECT_VCC);
        if (c.sdata_tie) in(ff, 32)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_GND);
        EXPECT_EQ(run(&PROCESS::visit_pendraii_ff, ff), c.ids.empty());
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(in(ff, 33)->is_connected(), c.sload_connected_after);
        if (c.sdata_tie == 1) {
            EXPECT_TRUE(in(ff, 32)->is_gnd());
        }
        // Ports 7 and 20, when present and undriven, end tied to GND after the visit.
        for (int port : {7, 20}) {
            if (in(ff, port) != nullptr) {
                EXPECT_TRUE(in(ff, port)->is_gnd());
            }
        }
    }
    // A driven clock stays driven; the switch leaves everything alone.
    GNX_KELT_WYSIWYG* ff = cell({}, {7, 20, 33});
    drive(ff, {7});
    run(&PROCESS::visit_pendraii_ff, ff);
    EXPECT_FALSE(in(ff, 7)->is_vcc_or_gnd());
    EXPECT_TRUE(in(ff, 20)->is_gnd());
    sw_set_bool(PNX2_SKIP, true);
    // With the switch on, even a VCC-tied sload passes silently, and undriven port 7 is left
    // unconnected.
    GNX_KELT_WYSIWYG* skipped = cell({}, {7, 20, 33});
    in(skipped, 33)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_VCC);
    EXPECT_TRUE(run(&PROCESS::visit_pendraii_ff, skipped));
    EXPECT_FALSE(in(skipped, 7)->is_connected());
    EXPECT_TRUE(gnx_test::message_ids().empty());
    // Both pendra-II visitors check for a null atom first; their condition text has no spaces,
    // unlike the dvn and vbt visitors'.
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_ff(nullptr); })->condition, "kelt_wysiwyg!=0");
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_lcell(nullptr); })->condition, "kelt_wysiwyg!=0");
}

}  // namespace
