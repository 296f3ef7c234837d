// The pendra-II family's connectivity checks (logic cell, flip-flop, I/O
// element, CRC block) and the calder operations that reuse the tolv ones,
// called on the process-wide connectivity visitor.

#include "gnx_earlier_connectivity_fixture.h"

#include "gnx_kelt_wys_dvn_io.h"

#include <orvo_netbase/gnx_wysiwyg_mode.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pendraii_connectivity_tests {
namespace {

using gnx_legality_test::POSTED;
using gnx_test::CONNECTION;
using OP = std::function<void(GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL&, GNX_KELT_WYSIWYG*)>;

// CELL is used for logic cells, flip-flops and I/O elements alike; UNIT is the atom name that
// posted messages carry as an argument.
constexpr int CELL = 10507;
constexpr int CRC = 10511;
const char* const UNIT = "cell_unit";

class PendraIIConnectivity : public EarlierConnectivityFixture
{
protected:
    // The port names declared here are what posted arguments carry, such as 14051 with "clk" or
    // "datain".
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        port_map(CELL, {{0, "adatasdata", 1}, {1, "aload", 1}, {7, "clk", 1}, {20, "datain", 1}, {32, "asdata", 1},
                        {33, "sload", 1}, {24, "padio", 1}, {77, "offsetctrlin", 1}, {380, "dpclk", 1}},
                 {{9, "combout", 1}, {10, "regout", 1}});
        port_map(CRC, {{7, "clk", 1}, {259, "ldsrc", 1}, {264, "crcin", 1}}, {{241, "crcerror", 1}});
    }
    // The pendra-II switch is read at each call, so it can be flipped between calls. The tolv
    // switch also needs sw_rerun_load_time_reads before a change takes effect.
    static void skip_pendraii(bool on) { sw_set_bool("gnx_kelt_skip_wys_pnx2_lcell_checks", on); }
    static void skip_tolv(bool on)
    {
        sw_set_bool("gnx_kelt_skip_wys_tolv_lcell_checks", on);
        sw_rerun_load_time_reads();
    }
};

// Four-input masks: each depends on one input everywhere.
constexpr std::uint64_t ON_0 = 0xAAAA, ON_1 = 0xCCCC, ON_2 = 0xF0F0, ON_3 = 0xFF00;

TEST_F(PendraIIConnectivity, LogicCellRules)
{
    using enum gnx_test::CONNECTION;
    // carry_in goes on port 2 and data A to D on ports 12 to 15. combout and carry_out become
    // fan-outs of 1 or 0 on outputs 9 and 0. sum_on_data_c switches the cell to mode 104.
    struct CASE
    {
        const char* what;
        std::vector<CONNECTION> data;  // A to D
        CONNECTION carry_in;
        bool combout, carry_out, sum_on_data_c;
        std::uint64_t mask;
        bool legal;
    };
    // An open or absent data input is illegal only when the mask depends on it and a used output
    // takes that input. For example, ON_0 with A open and the carry out used gives 14038, while
    // ON_1 with A open passes. For the carry-in cases, ON_2 & ON_3 is 0xF000 and ON_2 & ~ON_3 is
    // 0x00F0.
    const std::vector<CASE> cases = {
        {"all connected", {SIG, SIG, SIG, SIG}, SIG, true, true, false, 0xFFFE, true},
        {"data A open, carry out used", {OPEN, SIG, SIG, SIG}, SIG, false, true, false, ON_0, false},
        {"data A open, mask not on it", {OPEN, SIG, SIG, SIG}, SIG, true, true, false, ON_1, true},
        {"data B missing, combout used", {SIG, ABSENT, SIG, SIG}, SIG, true, false, false, ON_1, false},
        {"data B open, no output used", {SIG, OPEN, SIG, SIG}, SIG, false, false, false, ON_1, true},
        // Input 2 only where input 3 is set: the carry mask ignores it.
        {"carry-in open, carry out only, input 2 under input 3", {SIG, SIG, SIG, SIG}, OPEN, false, true, false,
         ON_2 & ON_3, true},
        {"the same with combout used", {SIG, SIG, SIG, SIG}, OPEN, true, true, false, ON_2 & ON_3, false},
        {"the same with combout used and the sum on data C", {SIG, SIG, SIG, SIG}, OPEN, true, false, true,
         ON_2 & ON_3, true},
        {"carry-in open, carry out, input 2 where input 3 is clear", {SIG, SIG, SIG, SIG}, OPEN, false, true, false,
         ON_2 & ~ON_3 & 0xFFFF, false},
        {"data C open, sum not on it, carry-in connected", {SIG, SIG, OPEN, SIG}, SIG, true, false, false, ON_2, true},
        {"data C open, sum on it", {SIG, SIG, OPEN, SIG}, SIG, true, false, true, ON_2, false},
        {"data C open, sum on it, only the carry out used", {SIG, SIG, OPEN, SIG}, SIG, false, true, true, ON_2, true},
        {"data D open, combout used", {SIG, SIG, SIG, OPEN}, SIG, true, false, false, ON_3, false},
        {"data D open, only the carry out used", {SIG, SIG, SIG, OPEN}, SIG, false, true, false, ON_3, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IN> inputs = {{2, {c.carry_in}}};
        for (int k = 0; k < 4; ++k) inputs.push_back({12 + k, {c.data[std::size_t(k)]}});
        GNX_KELT_WYSIWYG* cell = wired(CELL, inputs, {{9, {c.combout}}, {0, {c.carry_out}}});
        cell->set_lut_mask(c.mask);
        // Without sum_on_data_c the cell keeps its default mode.
        if (c.sum_on_data_c) cell->set_mode(104);
        msg_log_clear();
        m_connectivity.m_legal = true;
        m_connectivity.visit_pendraii_lcell(cell);
        EXPECT_EQ(m_connectivity.m_legal, c.legal);
        // Each illegal case posts exactly one 14038 carrying the unit name.
        const std::vector<POSTED> expected = c.legal ? std::vector<POSTED>{} : std::vector<POSTED>{{14038, {UNIT}}};
        EXPECT_EQ(posted_args(), expected);

        // A flag already clear, or the skip switch on: nothing.
        for (bool skip : {false, true}) {
            skip_pendraii(skip);
            msg_log_clear();
            m_connectivity.m_legal = skip;
            m_connectivity.visit_pendraii_lcell(cell);
            EXPECT_EQ(m_connectivity.m_legal, skip);
            EXPECT_TRUE(posted_args().empty());
            skip_pendraii(false);
        }
    }
}

TEST_F(PendraIIConnectivity, FlipFlopRules)
{
    using enum gnx_test::CONNECTION;
    // datain_after is the state of port 20 after the check, which can create that port tied to
    // VCC.
    struct CASE
    {
        const char* what;
        std::vector<IN> inputs;
        std::vector<POSTED> posted;
        CONNECTION datain_after;
    };
    // A sload tied to VCC with sdata present creates datain tied to VCC and posts nothing; without
    // sdata it gives 14044. A GND sload is ignored, while a PARENT sload counts as driven. An
    // sdata without sload gives 14046 unless it is tied to GND.
    const std::vector<CASE> cases = {
        {"clock and data", {{7, {SIG}}, {20, {SIG}}}, {}, SIG},
        {"no clock", {{7, {OPEN}}, {20, {SIG}}}, {{14051, {"clk", UNIT}}}, SIG},
        {"no data", {{7, {SIG}}}, {{14051, {"datain", UNIT}}}, ABSENT},
        {"sload tied to VCC with sdata: data created and tied", {{7, {SIG}}, {33, {VCC}}, {32, {SIG}}}, {}, VCC},
        {"sload tied to VCC without sdata", {{7, {SIG}}, {33, {VCC}}}, {{14044, {UNIT}}}, VCC},
        {"sload tied to GND without sdata", {{7, {SIG}}, {20, {SIG}}, {33, {GND}}}, {}, SIG},
        {"sload on the atom side without sdata", {{7, {SIG}}, {20, {SIG}}, {33, {PARENT}}}, {{14044, {UNIT}}}, SIG},
        {"sdata without sload", {{7, {SIG}}, {20, {SIG}}, {32, {SIG}}}, {{14046, {UNIT}}}, SIG},
        {"sdata tied to GND without sload", {{7, {SIG}}, {20, {SIG}}, {32, {GND}}}, {}, SIG},
    };
    for (const CASE& c : cases) {
        // Each case runs with the skip switch off and on. When skipped, nothing is posted, the
        // flag stays set, and port 20 is not checked.
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (skip ? " (skipped)" : ""));
            skip_pendraii(skip);
            GNX_KELT_WYSIWYG* ff = wired(CELL, c.inputs);
            msg_log_clear();
            m_connectivity.m_legal = true;
            m_connectivity.visit_pendraii_ff(ff);
            EXPECT_EQ(posted_args(), skip ? std::vector<POSTED>{} : c.posted);
            EXPECT_EQ(m_connectivity.m_legal, skip || c.posted.empty());
            if (!skip) {
                EXPECT_EQ(state(ff, 20), c.datain_after);
            }
        }
    }
}

TEST_F(PendraIIConnectivity, IoElementDifferentialInput)
{
    using enum gnx_test::CONNECTION;
    // must and cannot build the exact posted texts; on and off are their reasons.
    auto must = [](const char* port, const char* reason) {
        return std::string("WYSIWYG primitive \"cell_unit\" has ") + port + " port that must be connected " + reason;
    };
    auto cannot = [](const char* port, const char* reason) {
        return std::string("WYSIWYG primitive \"cell_unit\" has ") + port + " port that cannot be connected " + reason;
    };
    const char* const on = "when use_differential_in is specified (true)";
    const char* const off = "when use_differential_in is false";
    struct CASE
    {
        const char* what;
        bool differential;
        std::vector<IN> inputs;
        std::vector<std::pair<std::uint32_t, std::string>> posted;
    };
    // Differential input needs 380 driven, and then 24 cannot be driven. Single-ended input
    // rejects a driven 380 but accepts one tied to VCC; with 24 also driven, only the dpclk
    // message appears.
    const std::vector<CASE> cases = {
        {"differential, 380 open", true, {{380, {OPEN}}}, {{14013, must("dpclk", on)}}},
        {"differential, 380 driven, 24 driven", true, {{380, {SIG}}, {24, {SIG}}}, {{14012, cannot("padio", on)}}},
        {"differential, 380 driven", true, {{380, {SIG}}}, {}},
        {"single-ended, 380 driven", false, {{380, {SIG}}, {24, {SIG}}}, {{14012, cannot("dpclk", off)}}},
        {"single-ended, 380 tied", false, {{380, {VCC}}}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IN> inputs = c.inputs;
        // Port 77 is tied to VCC in every case, and every case ends with it OPEN, whether or not
        // anything is posted.
        inputs.push_back({77, {VCC}});
        auto* io = wired<GNX_KELT_WYSIWYG_DVN_IO>(CELL, inputs);
        io->set_use_differential_in(c.differential ? 1 : 0);
        msg_log_clear();
        m_connectivity.m_legal = true;
        m_connectivity.visit_pendraii_io(io);
        EXPECT_EQ(posted(), c.posted);
        EXPECT_EQ(m_connectivity.m_legal, c.posted.empty());
        EXPECT_EQ(state(io, 77), OPEN);
    }

    // Another class holds no differential setting: its rules are not run.
    GNX_KELT_WYSIWYG* plain = wired(CELL, {{380, {OPEN}}, {77, {GND}}});
    msg_log_clear();
    m_connectivity.m_legal = true;
    m_connectivity.visit_pendraii_io(plain);
    EXPECT_FALSE(m_connectivity.m_legal);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(has_debug_line("is not a GNX_KELT_WYSIWYG_DVN_IO: its differential input is unknown"));
    EXPECT_EQ(state(plain, 77), OPEN);
}

TEST_F(PendraIIConnectivity, CrcBlockAllowsSeveralFanOutsAndRequiresPort264)
{
    using enum gnx_test::CONNECTION;
    GNX_KELT_WYSIWYG* crc = wired(CRC, {{7, {SIG}}, {259, {SIG}}, {264, {SIG}}}, {{241, {2}}});
    m_connectivity.m_legal = true;
    m_connectivity.visit_pendraii_crcblock(crc);
    EXPECT_TRUE(m_connectivity.m_legal);

    // The flag is not reset before this call; only the single 14277 naming "crcin" is checked.
    crc = wired(CRC, {{7, {SIG}}, {259, {SIG}}}, {{241, {1}}});
    msg_log_clear();
    m_connectivity.visit_pendraii_crcblock(crc);
    EXPECT_EQ(posted_args(), (std::vector<POSTED>{{14277, {"crcin", UNIT}}}));
}

// The calder operations give exactly what the tolv ones give.
TEST_F(PendraIIConnectivity, CalderOperationsAreTheTolvOnes)
{
    using enum gnx_test::CONNECTION;
    // Both operations of a pair run on fresh atoms with the same ports and mask ON_0, and the
    // results must match field by field.
    struct CASE
    {
        const char* what;
        OP calder;
        OP tolv;
        std::vector<IN> inputs;
        std::vector<OUT> outputs;
    };
    const std::vector<CASE> cases = {
        {"logic cell with data A open", [](auto& v, auto* a) { v.visit_calder_lcell(a); },
         [](auto& v, auto* a) { v.visit_tolv_lcell_comb(a); }, {{12, {OPEN}}, {13, {SIG}}}, {{9, {1}}}},
        {"logic cell with data G driven", [](auto& v, auto* a) { v.visit_calder_lcell(a); },
         [](auto& v, auto* a) { v.visit_tolv_lcell_comb(a); }, {{18, {SIG}}}, {{9, {1}}}},
        {"flip-flop without clock", [](auto& v, auto* a) { v.visit_calder_ff(a); },
         [](auto& v, auto* a) { v.visit_tolv_ff(a); }, {{20, {SIG}}, {1, {SIG}}}, {}},
        {"I/O with offsetctrlin tied", [](auto& v, auto* a) { v.visit_calder_io(a); },
         [](auto& v, auto* a) { v.visit_tolv_io(a); }, {{77, {VCC}}, {24, {SIG}}}, {{10, {1}}}},
    };
    // The switch is set once per pass, so both members of every pair run under the same tolv
    // setting.
    for (bool skip : {false, true}) {
        skip_tolv(skip);
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (skip ? " (tolv checks skipped)" : ""));
            struct RESULT
            {
                bool legal;
                std::vector<POSTED> posted;
                CONNECTION p77;
            };
            // A new atom for each run, so that changes made by the first operation (such as
            // opening port 77) cannot reach the second.
            auto run = [&](const OP& op) {
                GNX_KELT_WYSIWYG* atom = wired(CELL, c.inputs, c.outputs);
                atom->set_lut_mask(ON_0);
                msg_log_clear();
                m_connectivity.m_legal = true;
                op(m_connectivity, atom);
                return RESULT{m_connectivity.m_legal, posted_args(), state(atom, 77)};
            };
            const RESULT calder = run(c.calder);
            const RESULT tolv = run(c.tolv);
            EXPECT_EQ(calder.legal, tolv.legal);
            EXPECT_EQ(calder.posted, tolv.posted);
            EXPECT_EQ(calder.p77, tolv.p77);
            // With the tolv checks on, every case but the I/O one must be illegal; the case is
            // singled out by its description starting with 'I'.
            if (!skip && c.what[0] != 'I') {
                EXPECT_FALSE(calder.legal);
            }
        }
    }
    // The fixture declares no TearDown of its own, so the tolv switch is turned off here.
    skip_tolv(false);
}

TEST_F(PendraIIConnectivity, PlainDebugLineAndNullAtoms)
{
    struct CASE
    {
        const char* what;
        OP op;
        const char* null_text;  // null: a null atom passes
        const char* line;       // the debug line, or null for none
    };
    // Operations with a null_text must stop on a null atom. The others must finish and add either
    // one debug line or none.
    const std::vector<CASE> cases = {
        {"pendra-II logic cell", [](auto& v, auto* a) { v.visit_pendraii_lcell(a); }, "kelt_wysiwyg!=0", nullptr},
        {"pendra-II flip-flop", [](auto& v, auto* a) { v.visit_pendraii_ff(a); }, "kelt_wysiwyg!=0", nullptr},
        {"pendra-II I/O", [](auto& v, auto* a) { v.visit_pendraii_io(a); }, "kelt_wysiwyg!=0", nullptr},
        {"pendra-II CRC block", [](auto& v, auto* a) { v.visit_pendraii_crcblock(a); }, "kelt_wysiwyg!=0", nullptr},
        {"pendra-II plain 10", [](auto& v, auto* a) { v.visit_pendraii_plain_10(a); }, "wys != 0", nullptr},
        {"pendra-II empty 3", [](auto& v, auto* a) { v.visit_pendraii_empty_3(a); }, nullptr, nullptr},
        {"pendra-II clock-delay control", [](auto& v, auto* a) { v.visit_pendraii_clk_delay_cal_ctrl(a); }, nullptr,
         "CLK_DELAY_CAL_CTRL legality checking is not done yet"},
        {"pendra-II JTAG", [](auto& v, auto* a) { v.visit_pendraii_jtag(a); }, nullptr,
         "Kelt legality checks not implemented for Pendra II JTAG"},
        {"calder logic cell", [](auto& v, auto* a) { v.visit_calder_lcell(a); }, "kelt_wysiwyg!=0", nullptr},
        {"calder half-sum adder", [](auto& v, auto* a) { v.visit_calder_lcell_hsadder(a); }, nullptr,
         "GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_calder_lcell_hsadder TBD"},
        {"calder flip-flop", [](auto& v, auto* a) { v.visit_calder_ff(a); }, "kelt_wysiwyg!=0", nullptr},
        {"calder plain 6", [](auto& v, auto* a) { v.visit_calder_plain_6(a); }, "wys != 0", nullptr},
        {"calder I/O", [](auto& v, auto* a) { v.visit_calder_io(a); }, "kelt_wysiwyg!=0", nullptr},
        {"calder empty 15", [](auto& v, auto* a) { v.visit_calder_empty_15(a); }, nullptr, nullptr},
        {"calder JTAG", [](auto& v, auto* a) { v.visit_calder_jtag(a); }, nullptr,
         "Kelt legality checks not implemented for Dravon JTAG"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each operation runs with the flag set and clear; the ones that finish must leave it as
        // it was.
        for (bool flag : {true, false}) {
            m_connectivity.m_legal = flag;
            const std::size_t lines_before = debug_lines().size();
            const auto stop = stop_of([&] { c.op(m_connectivity, nullptr); });
            if (c.null_text != nullptr) {
                ASSERT_TRUE(stop.has_value());
                EXPECT_EQ(stop->condition, c.null_text);
                // A stopped call never finished, so the flag and line checks are skipped.
                continue;
            }
            EXPECT_FALSE(stop.has_value());
            EXPECT_EQ(m_connectivity.m_legal, flag);
            const std::vector<std::string> lines = debug_lines();
            if (c.line != nullptr) {
                ASSERT_EQ(lines.size(), lines_before + 1);
                EXPECT_EQ(lines.back(), c.line);
            } else {
                EXPECT_EQ(lines.size(), lines_before);
            }
        }
    }
    EXPECT_TRUE(posted_args().empty());

    // The plain operations on an atom do nothing.
    GNX_KELT_WYSIWYG* atom = wired(CELL, {});
    m_connectivity.m_legal = true;
    m_connectivity.visit_pendraii_plain_10(atom);
    m_connectivity.visit_calder_plain_6(atom);
    EXPECT_TRUE(m_connectivity.m_legal);
}

}  // namespace
}  // namespace pendraii_connectivity_tests
