// The processing of the earlier families' I/O elements and of the pendra-II
// DSP block, clock buffer and clock delay controls.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_clk_delay_ctrl.h"
#include "gnx_kelt_wys_clkbuf.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_design_context.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_instance_helpers.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_messages/msg_post.h>
#include <orvo_timevalues/big_time.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>

namespace {

using PROCESS = GNX_KELT_WYS_PROCESS_PARAM_IMPL;

// Tests the processing visitor for the dvn, wexfold, tolv and pendra-II I/O elements, and for the
// pendra-II DSP parts, clock buffer, delay and calibration controls and memory block.
// EarlierIoTest builds atoms from an EARLIER_OPTIONS list, each with its own "top|" path and the
// unit name "u_io". run() clears the message and debug logs and resets m_result before calling a
// visit through a member pointer, so the result and messages checked afterwards belong to that one
// call. Checks that stop are caught with stop_of and compared by condition text and, where
// relevant, by source file. PendraiiRamTest also clears the two memory summary messages and the
// design context around each test.
class EarlierIoTest : public EarlierVisitFixture
{
protected:
    const char* next_path(const char* stem)
    {
        // Paths live in a deque, so a c_str() pointer handed out earlier stays valid when more
        // paths are pushed at the back. The count suffix keeps paths distinct: "top|a0", then
        // "top|a1".
        m_paths.push_back(std::string("top|") + stem + std::to_string(m_paths.size()));
        return m_paths.back().c_str();
    }
    template <class CLASS>
    CLASS* atom(int type, const EARLIER_OPTIONS& options, const std::vector<int>& inputs = {})
    {
        CLASS* a = make<CLASS>(type, next_path("a"), options, inputs);
        // "u_io" is the name that messages quote for the atom, as the args checks below expect.
        a->get_instance_name()->set_unit_name("u_io");
        return a;
    }
    bool run(void (PROCESS::*visit)(GNX_KELT_WYSIWYG*), GNX_KELT_WYSIWYG* a)
    {
        msg_log_clear();
        msg_debug_clear();
        // m_result is set to true first, so a false return can only come from this visit.
        m_process.m_result = true;
        (m_process.*visit)(a);
        return m_process.m_result;
    }
    static std::vector<std::string> args(const MSG_LOG_RECORD& record)
    {
        std::vector<std::string> out;
        for (const MSG_ARG& arg : record.args) out.push_back(arg.to_string());
        return out;
    }
    std::deque<std::string> m_paths;
};

// ---- the dvn and wexfold I/O elements ----------------------------------------------------

TEST_F(EarlierIoTest, TheDvnAndWexfoldIoSetTheirModeBitsFromRows)
{
    struct CASE
    {
        const char* what;
        void (PROCESS::*visit)(GNX_KELT_WYSIWYG*);
        EARLIER_OPTIONS options;
        bool port_71_driven;
        std::vector<int> bits;
    };
    // All the rows are given at once. The expected result is the set of mode bits in all_bits as a
    // whole, not a row-by-row mapping.
    const EARLIER_OPTIONS all = {{WYS_DV_OPERATION_MODE, "Bidir"},
                                 {WYS_KORBU_IO_DDIO_MODE, "output"},
                                 {WYS_KORBU_IO_OUTPUT_REGISTER_MODE, "register"},
                                 {WYS_DVN_IO_OUTPUT_ASYNCH_RESET, "clear"},
                                 {WYS_DVN_IO_OUTPUT_SYNCH_RESET, "preset"},
                                 {WYS_KORBU_IO_OUTPUT_POWER_UP, "high"},
                                 {WYS_KORBU_IO_OE_REGISTER_MODE, "register"},
                                 {WYS_DVN_IO_OE_ASYNCH_RESET, "preset"},
                                 {WYS_DVN_IO_OE_SYNCH_RESET, "clear"},
                                 {WYS_KORBU_IO_OE_POWER_UP, "low"},
                                 {WYS_DVN_IO_INPUT_ASYNCH_RESET, "clear"},
                                 {WYS_DVN_IO_INPUT_SYNCH_RESET, "sclear"},
                                 {WYS_KORBU_IO_INPUT_POWER_UP, "HIGH"},
                                 {WYS_DV_IO_OPEN_DRAIN_OUTPUT, "true"},
                                 {WYS_KORBU_IO_BUS_HOLD, "false"},
                                 {WYS_48RZ_IO_TIE_OFF_OUT_CLK_ENA, "true"},
                                 {WYS_48RZ_IO_TIE_OFF_OE_CLK_ENA, "true"},
                                 {WYS_48RZ_IO_EXTEND_OE_DISABLE, "true"}};
    const std::vector<int> all_bits = {14, 17, 22, 50, 55, 57, 59, 60, 62, 64, 82, 83, 84, 86, 90};
    std::vector<int> wexfold_bits = all_bits;
    // The wexfold expectation is the dvn set without bit 64, matching the "no DDIO row" case
    // label.
    std::erase(wexfold_bits, 64);
    // With operation mode "input" and no input-register row, bit 12 is set, and bit 16 is added
    // only when port 71 has a driver. Giving an input-register row sets neither bit. Wexfold with
    // no options sets nothing and still succeeds.
    const CASE cases[] = {
        {"dvn, every row", &PROCESS::visit_dvn_io, all, false, all_bits},
        {"wexfold, no DDIO row", &PROCESS::visit_wexfold_io, all, false, wexfold_bits},
        {"input register absent, port 71 driven", &PROCESS::visit_dvn_io, {{WYS_DV_OPERATION_MODE, "input"}}, true,
         {12, 16}},
        {"input register absent, port 71 unconnected", &PROCESS::visit_dvn_io, {{WYS_DV_OPERATION_MODE, "input"}},
         false, {12}},
        {"input register given, port 71 driven", &PROCESS::visit_dvn_io,
         {{WYS_KORBU_IO_INPUT_REGISTER_MODE, "none"}}, true, {}},
        {"wexfold without operation mode", &PROCESS::visit_wexfold_io, {}, false, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Every atom gets input port 71, so the driven and unconnected cases differ only in the
        // fanin added next.
        auto* io = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_DVN_IO_ENUM, c.options, {71});
        // The driver is output 0 of a separately loaded atom, wired into the first term of port
        // 71.
        if (c.port_71_driven)
            io->get_iterm_by_type(DB_INPUT_PORT_TYPE(71), 0)->insert_fanin(loaded(3, {}, {9})->get_output_term(0));
        EXPECT_TRUE(run(c.visit, io));
        std::vector<int> bits;
        // Bits 0 to 127 are scanned in order, so the comparison catches extra bits as well as
        // missing ones.
        for (int bit = 0; bit < 128; ++bit)
            if (io->mode_is_set(bit)) bits.push_back(bit);
        EXPECT_EQ(bits, c.bits);
    }
    for (auto [visit, text] : {std::pair{&PROCESS::visit_dvn_io, "No operation mode specified for wysiwyg Dravon io."},
                               std::pair{&PROCESS::visit_wexfold_io,
                                         "No operation mode specified for wysiwyg Wexfold io."}}) {
        // Neither visit accepts "inout". Each stops with its own family's message, and both stops
        // come from the dvn source file.
        auto* io = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_DVN_IO_ENUM, {{WYS_DV_OPERATION_MODE, "inout"}});
        const auto stop = stop_of([&] { run(visit, io); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, text);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_dvn");
    }
    // Wexfold checks for a null atom before anything else.
    EXPECT_EQ(stop_of([&] { m_process.visit_wexfold_io(nullptr); })->condition, "kelt_wysiwyg != 0");
}

TEST_F(EarlierIoTest, TheDvnIoDqsPair)
{
    struct CASE
    {
        const char* what;
        EARLIER_OPTIONS options;
        const char* stop;  // null: none
        int phase_shift;
        int period;
    };
    // This condition is raised when only one of frequency and phase shift is given. A shift of
    // "NONE", in any case, counts as absent.
    const char* mismatch = "has_frequency && has_phase_shift || !has_frequency && !has_phase_shift";
    // A bare "100" is read in MHz, so the period is 10 ns, stored as 10000; "5 ns" gives 5000. In
    // the "45" and "x" cases the period is already 10000 when the shift check stops, so the
    // frequency is stored before the shift is checked.
    const CASE cases[] = {
        {"neither", {{WYS_DVN_IO_DQS_PHASE_SHIFT, "none"}}, nullptr, -1, 0},
        {"72 with a bare 100", {{WYS_DVN_IO_DQS_PHASE_SHIFT, "72"}, {WYS_DVN_IO_DQS_INPUT_FREQUENCY, "100"}}, nullptr,
         72, 10000},
        {"90 with 5 ns", {{WYS_DVN_IO_DQS_PHASE_SHIFT, "90"}, {WYS_DVN_IO_DQS_INPUT_FREQUENCY, "5 ns"}}, nullptr, 90,
         5000},
        {"45", {{WYS_DVN_IO_DQS_PHASE_SHIFT, "45"}, {WYS_DVN_IO_DQS_INPUT_FREQUENCY, "100"}},
         "Bad value for DVN_IO WYSIWYG parameter dll_phase_shift", -1, 10000},
        {"shift not a number", {{WYS_DVN_IO_DQS_PHASE_SHIFT, "x"}, {WYS_DVN_IO_DQS_INPUT_FREQUENCY, "100"}},
         "scan_result == 1", -1, 10000},
        {"only a frequency", {{WYS_DVN_IO_DQS_INPUT_FREQUENCY, "100"}}, mismatch, -1, 0},
        {"only a frequency, shift none", {{WYS_DVN_IO_DQS_INPUT_FREQUENCY, "100"}, {WYS_DVN_IO_DQS_PHASE_SHIFT, "NONE"}},
         mismatch, -1, 0},
        {"only a phase shift", {{WYS_DVN_IO_DQS_PHASE_SHIFT, "0"}}, mismatch, -1, 0},
        {"bare 0", {{WYS_DVN_IO_DQS_PHASE_SHIFT, "0"}, {WYS_DVN_IO_DQS_INPUT_FREQUENCY, "0"}},
         "dqs_frequency.convert_to_tsm_delay() > 0", -1, 0},
        // A text that does not read has no unit: a bare number without a positive delay.
        {"unreadable time", {{WYS_DVN_IO_DQS_PHASE_SHIFT, "0"}, {WYS_DVN_IO_DQS_INPUT_FREQUENCY, "7 parsecs"}},
         "dqs_frequency.convert_to_tsm_delay() > 0", -1, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        auto* io = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM, c.options);
        // The seed of -1 shows whether a shift was written. Every case that stops keeps it.
        io->set_dll_phase_shift(-1);
        const auto stop = stop_of([&] { run(&PROCESS::visit_dvn_io, io); });
        EXPECT_EQ(stop.has_value(), c.stop != nullptr);
        if (stop && c.stop) {
            EXPECT_EQ(stop->condition, c.stop);
        }
        EXPECT_EQ(io->get_dll_phase_shift(), c.phase_shift);
        EXPECT_EQ(io->get_dqs_clk_period(), c.period);
    }
    // A pendra-II I/O is rejected, because only the dvn and tolv types pass the type check.
    auto* wrong_type = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_PENDRAII_IO_ENUM, {});
    EXPECT_EQ(stop_of([&] { m_process.visit_dvn_io(wrong_type); })->condition,
              "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_IO_ENUM || "
              "kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_IO_ENUM");
}

// ---- the tolv I/O element ----------------------------------------------------------------

TEST_F(EarlierIoTest, TheTolvIoReportsInconsistentDqsSettingsAndGoesOn)
{
    // Output mode delay chain 2 on an output pin, nothing else.
    auto* io = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM, {{WYS_TOLV_IO_DQS_OUT_MODE, "Delay_Chain2"}});
    // Bit 13 is set, as the comment above describes. The visit stores mode 3, then posts 14060
    // followed by one 14009 each for the delay-buffer mode, the phase shift and the input
    // frequency. It still returns true.
    io->set_mode(13);
    EXPECT_TRUE(run(&PROCESS::visit_tolv_io, io));
    EXPECT_EQ(io->get_dqsout_mode(), 3u);
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14060, 14009, 14009, 14009}));
    const auto records = gnx_test::messages();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(args(records[1]),
              (std::vector<std::string>{"u_io", WYS_TOLV_IO_DQS_DELAY_BUFFER_MODE, WYS_TOLV_IO_DQS_OUT_MODE,
                                        "Delay_Chain2"}));
    EXPECT_EQ(args(records[2])[1], WYS_TOLV_IO_DQS_PHASE_SHIFT);
    EXPECT_EQ(args(records[3])[1], WYS_TOLV_IO_DQS_INPUT_FREQUENCY);

    // The six output modes, and an unknown one that keeps the field with T empty.
    const char* modes[] = {WYS_NONE, WYS_BYPASS, WYS_DELAY_CHAIN1, WYS_DELAY_CHAIN2, WYS_DELAY_CHAIN3, WYS_DELAY_CHAIN4};
    // Each index into modes equals the enum value stored. The seed of 7 proves the field was
    // written, and the calder type is accepted here too.
    for (std::uint32_t mode = 0; mode < 6; ++mode) {
        auto* a = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_CALDER_IO_ENUM, {{WYS_TOLV_IO_DQS_OUT_MODE, modes[mode]}});
        a->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(7));
        run(&PROCESS::visit_tolv_io, a);
        EXPECT_EQ(a->get_dqsout_mode(), mode) << modes[mode];
    }
    auto* unknown = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM, {{WYS_TOLV_IO_DQS_OUT_MODE, "chain9"}});
    unknown->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(2));
    // Bits 12 and 68 are seeded, and they draw the two 14009 messages that follow the 14093 for
    // the unknown text.
    unknown->set_mode(12);
    unknown->set_mode(68);
    EXPECT_TRUE(run(&PROCESS::visit_tolv_io, unknown));
    EXPECT_EQ(unknown->get_dqsout_mode(), 2u);
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14093, 14009, 14009}));
    // 14093 names the option first and the unit second, in the reverse order of the 14009
    // arguments.
    EXPECT_EQ(args(gnx_test::messages()[0]), (std::vector<std::string>{WYS_TOLV_IO_DQS_OUT_MODE, "u_io"}));
    EXPECT_EQ(args(gnx_test::messages()[1])[3], "");
}

TEST_F(EarlierIoTest, TheTolvIoPhaseShiftFrequencyAndSelect)
{
    struct CASE
    {
        const char* what;
        EARLIER_OPTIONS options;
        bool dqs_on;  // output mode bypass with delay-buffer bit, input, phase shift and frequency given unless set
        std::vector<std::uint32_t> ids;
        int phase_shift;
        int select;
    };
    // Without an output mode, a non-zero shift or any frequency draws 14010, while "0" and "NONE"
    // pass silently. Shifts from 0 to 36000 are kept; 36001, -1 and a value wider than 32 bits
    // draw 14093 and leave -1. Selects of 7 and -2 draw 14271 but are stored all the same, and 5
    // is silent.
    const CASE cases[] = {
        {"mode absent, shift 0", {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "0"}}, false, {}, -1, 0},
        {"mode absent, shift 10", {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "10"}}, false, {14010}, -1, 0},
        {"mode absent, shift none", {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "NONE"}}, false, {}, -1, 0},
        {"mode absent, frequency", {{WYS_TOLV_IO_DQS_INPUT_FREQUENCY, "100 MHz"}}, false, {14010}, -1, 0},
        {"shift 36000", {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "36000"}}, true, {}, 36000, 0},
        {"shift 36001", {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "36001"}}, true, {14093}, -1, 0},
        {"shift -1", {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "-1"}}, true, {14093}, -1, 0},
        {"shift beyond 32 bits", {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "99999999999"}}, true, {14093}, -1, 0},
        {"select 7", {{WYS_TOLV_IO_DFT_DELAYCTRL_SELECT, "7"}}, true, {14271}, 90, 7},
        {"select -2", {{WYS_TOLV_IO_DFT_DELAYCTRL_SELECT, "-2"}}, true, {14271}, 90, -2},
        {"select 5", {{WYS_TOLV_IO_DFT_DELAYCTRL_SELECT, "5"}}, true, {}, 90, 5},
        {"bare frequency 0", {{WYS_TOLV_IO_DQS_INPUT_FREQUENCY, "0"}}, true, {14140}, 90, 0},
        {"edge detection without latch", {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "0"}}, false, {14011}, -1, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EARLIER_OPTIONS options = c.options;
        // has() lets the defaults below fill in only the rows a case leaves out, so a case can
        // override the shift or the frequency.
        auto has = [&](const char* p) {
            for (const auto& o : options)
                if (std::string(o.first) == p) return true;
            return false;
        };
        if (c.dqs_on) {
            options.push_back({WYS_TOLV_IO_DQS_OUT_MODE, WYS_BYPASS});
            if (!has(WYS_TOLV_IO_DQS_PHASE_SHIFT)) options.push_back({WYS_TOLV_IO_DQS_PHASE_SHIFT, "90"});
            if (!has(WYS_TOLV_IO_DQS_INPUT_FREQUENCY)) options.push_back({WYS_TOLV_IO_DQS_INPUT_FREQUENCY, "100"});
        }
        auto* io = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM, options);
        io->set_dll_phase_shift(-1);
        if (c.dqs_on) {
            // These are the two mode bits that the dqs_on comment calls for, added on top of the
            // bypass output mode.
            io->set_mode(12);
            io->set_mode(69);
        }
        // Only this case sets bit 74, and it lacks the dqs_on setup, so 14011 is the only message
        // it draws.
        if (std::string(c.what) == "edge detection without latch") io->set_mode(74);
        EXPECT_TRUE(run(&PROCESS::visit_tolv_io, io));
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(io->get_dll_phase_shift(), c.phase_shift);
        EXPECT_EQ(io->get_dft_delayctrl_select(), c.select);
    }
    // A bare frequency is taken in MHz; one that drew 14140 is stored all the same.
    auto* io = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM, {{WYS_TOLV_IO_DQS_INPUT_FREQUENCY, "100"},
                                                               {WYS_TOLV_IO_SIM_DQS_INTRINSIC_DELAY, "-5"},
                                                               {WYS_TOLV_IO_SIM_DQS_OFFSET_INCREMENT, "7"}});
    run(&PROCESS::visit_tolv_io, io);
    // "100" read as MHz gives a period of 10000. The intrinsic delay keeps -5 although negative,
    // and the delay increment stays 0 because no row gives it.
    EXPECT_EQ(io->get_dqs_clk_period(), 10000);
    EXPECT_EQ(io->get_sim_dqs_intrinsic_delay(), -5);
    EXPECT_EQ(io->get_sim_dqs_delay_increment(), 0);
    EXPECT_EQ(io->get_sim_dqs_offset_increment(), 7);
    auto* zero = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM, {{WYS_TOLV_IO_DQS_INPUT_FREQUENCY, "0"}});
    run(&PROCESS::visit_tolv_io, zero);
    // The zero frequency is still converted and stored, even though its message reports value 0 as
    // illegal.
    EXPECT_EQ(zero->get_dqs_clk_period(), BIG_TIME("0", true).convert_to_tsm_delay());
    EXPECT_EQ(gnx_test::messages()[0].formatted_text,
              std::string("WYSIWYG primitive \"u_io\" has illegal value 0 for parameter ") +
                  WYS_TOLV_IO_DQS_INPUT_FREQUENCY);
}

TEST_F(EarlierIoTest, TheTolvIoChecksAndSkipsConvertedAtoms)
{
    auto* converted = atom<GNX_KELT_WYSIWYG_DVN_IO>(
        GNX_TOLV_IO_ENUM, {{WYS_TOLV_IO_DQS_OUT_MODE, WYS_BYPASS}, {WYS_TOLV_IO_SIM_DQS_INTRINSIC_DELAY, "3"}});
    // A converted atom is skipped. The bypass mode and the intrinsic delay of 3 are not written,
    // no message is posted, and the visit returns true.
    converted->set_converted_wysiwyg(true);
    EXPECT_TRUE(run(&PROCESS::visit_tolv_io, converted));
    EXPECT_EQ(converted->get_dqsout_mode(), 0u);
    EXPECT_EQ(converted->get_sim_dqs_intrinsic_delay(), 0);
    EXPECT_TRUE(gnx_test::message_ids().empty());

    EXPECT_EQ(stop_of([&] { m_process.visit_tolv_io(nullptr); })->condition, "kelt_wysiwyg != 0");
    auto* wrong_type = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_DVN_IO_ENUM, {});
    EXPECT_EQ(stop_of([&] { m_process.visit_tolv_io(wrong_type); })->condition,
              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_IO_ENUM) || "
              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_CALDER_IO_ENUM)");
    // make() gives no instance name, unlike atom(), which is what trips the name check.
    auto* unnamed = make<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM);
    EXPECT_EQ(stop_of([&] { m_process.visit_tolv_io(unnamed); })->condition, "instance_name != 0");
    // A shift that is not a number stops in the tolv source, even with no output mode given.
    auto* bad_shift = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM, {{WYS_TOLV_IO_DQS_PHASE_SHIFT, "x"}});
    const auto stop = stop_of([&] { m_process.visit_tolv_io(bad_shift); });
    EXPECT_EQ(stop->condition, "scan_result == 1");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_tolv");
}

// ---- the pendra-II I/O element, DSP block, clock buffer and delay controls ---------------

TEST_F(EarlierIoTest, ThePendraiiIoSetsTheDifferentialFlagOnly)
{
    auto* io = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_PENDRAII_IO_ENUM, {{WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, "TRUE"}});
    run(&PROCESS::visit_pendraii_io, io);
    EXPECT_TRUE(io->use_differential_in());
    // The flag stays true after the option turns to "false", because the visit only sets it.
    // "TRUE" and "true" both read as true.
    io->get_instance_name()->set_option(WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, "false");
    run(&PROCESS::visit_pendraii_io, io);
    EXPECT_TRUE(io->use_differential_in());

    auto* converted = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_PENDRAII_IO_ENUM, {{WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, "true"}});
    // Converted atoms are skipped, so the flag stays false.
    converted->set_converted_wysiwyg(true);
    run(&PROCESS::visit_pendraii_io, converted);
    EXPECT_FALSE(converted->use_differential_in());

    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_io(nullptr); })->condition, "kelt_wysiwyg != 0");
    auto* tolv = atom<GNX_KELT_WYSIWYG_DVN_IO>(GNX_TOLV_IO_ENUM, {});
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_io(tolv); })->condition,
              "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_IO_ENUM");
}

TEST_F(EarlierIoTest, ThePendraiiDspRegistersTakeTheirClearsFromTheClocks)
{
    // The inputs list three ports of type 7 and two of type 6, which the widths 3 and 2 count.
    // Port 12 takes clock 0 and also clear 0, even though the clear row says 1. A "none" clock
    // gives -1, and output clock 2 becomes both the clock and the clear of output 3.
    auto* mult = atom<GNX_KELT_WYSIWYG_MAC_MULT>(
        GNX_PENDRAII_MAC_MULT_ENUM,
        {{WYS_DVN_MAC_DATAA_CLOCK, "0"}, {WYS_DVN_MAC_DATAA_CLEAR, "1"}, {WYS_DVN_MAC_SIGNB_CLOCK, "none"},
         {WYS_DVN_MAC_OUTPUT_CLOCK, "2"}},
        {7, 7, 7, 6, 6});
    EXPECT_TRUE(run(&PROCESS::visit_pendraii_mac_mult, mult));
    EXPECT_EQ(mult->get_input_port_width(DB_INPUT_PORT_TYPE(7)), 3u);
    EXPECT_EQ(mult->get_input_port_width(DB_INPUT_PORT_TYPE(6)), 2u);
    EXPECT_EQ(mult->get_input_port_clock(DB_INPUT_PORT_TYPE(12)), 0);
    EXPECT_EQ(mult->get_input_port_clear(DB_INPUT_PORT_TYPE(12)), 0);
    EXPECT_EQ(mult->get_input_port_clock(DB_INPUT_PORT_TYPE(172)), -1);
    EXPECT_EQ(mult->get_output_port_clock(DB_OUTPUT_PORT_TYPE(3)), 2);
    EXPECT_EQ(mult->get_output_port_clear(DB_OUTPUT_PORT_TYPE(3)), 2);

    auto* bare = atom<GNX_KELT_WYSIWYG_MAC_MULT>(GNX_PENDRAII_MAC_MULT_ENUM, {});
    // Every seeded 5 must return to -1, so rows that are absent reset the clocks and clears rather
    // than keeping them.
    for (int port : {12, 13, 171, 172}) {
        bare->set_input_port_clock(DB_INPUT_PORT_TYPE(port), 5);
        bare->set_input_port_clear(DB_INPUT_PORT_TYPE(port), 5);
    }
    run(&PROCESS::visit_pendraii_mac_mult, bare);
    for (int port : {12, 13, 171, 172}) {
        EXPECT_EQ(bare->get_input_port_clock(DB_INPUT_PORT_TYPE(port)), -1) << port;
        EXPECT_EQ(bare->get_input_port_clear(DB_INPUT_PORT_TYPE(port)), -1) << port;
    }
    EXPECT_EQ(bare->get_output_port_clock(DB_OUTPUT_PORT_TYPE(3)), -1);
    EXPECT_EQ(bare->get_output_port_clear(DB_OUTPUT_PORT_TYPE(3)), -1);

    // Both operation modes set bit 91. Output clock 1 lands in bank 0 of output 3 as both the
    // clock and the clear.
    for (const char* mode : {"accumulator", "output_only"}) {
        auto* out = atom<GNX_KELT_WYSIWYG_MAC_OUT>(
            GNX_PENDRAII_MAC_OUT_ENUM, {{WYS_DV_OPERATION_MODE, mode}, {WYS_DVN_MAC_OUTPUT_CLOCK, "1"}}, {7, 6, 6});
        EXPECT_TRUE(run(&PROCESS::visit_pendraii_mac_out, out));
        EXPECT_TRUE(out->mode_is_set(91)) << mode;
        EXPECT_EQ(out->get_input_port_width(DB_INPUT_PORT_TYPE(7)), 1u);
        EXPECT_EQ(out->get_input_port_width(DB_INPUT_PORT_TYPE(6)), 2u);
        EXPECT_EQ(out->get_output_bank_clock(DB_OUTPUT_PORT_TYPE(3), 0), 1);
        EXPECT_EQ(out->get_output_bank_clear(DB_OUTPUT_PORT_TYPE(3), 0), 1);
    }
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_mac_mult(nullptr); })->condition, "wys != 0");
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_mac_out(nullptr); })->condition, "wys != 0");
}

TEST_F(EarlierIoTest, ThePendraiiClockBuffer)
{
    struct CASE
    {
        const char* clock_type;  // null: absent
        const char* ena;         // null: absent
        unsigned type;
        unsigned ena_mode;
        const char* stop;
    };
    // Both fields are seeded with 9, so an absent row shows its written default: type 0 and ena
    // mode 1. The ext-clock texts give 3, the global ones give 1 and the rest give 0. An illegal
    // text on either row stops the visit and leaves both fields at 9.
    const CASE cases[] = {
        {WYS_TOLV_CLKBUF_AUTO, nullptr, 0, 1, nullptr},
        {"Global_Clock", WYS_PENDRAII_CLKBUF_NONE, 1, 0, nullptr},
        {WYS_TOLV_CLKBUF_GCLK_INTERNAL, WYS_PENDRAII_CLKBUF_FALLING_EDGE, 1, 1, nullptr},
        {WYS_TOLV_CLKBUF_LCLK, nullptr, 0, 1, nullptr},
        {WYS_TOLV_CLKBUF_LCLK_INTERNAL, nullptr, 0, 1, nullptr},
        {WYS_TOLV_CLKBUF_EXTCLK, nullptr, 3, 1, nullptr},
        {WYS_TOLV_CLKBUF_EXTCLK_INTERNAL, nullptr, 3, 1, nullptr},
        {WYS_TOLV_CLKBUF_SIDE_CLK, nullptr, 0, 1, nullptr},
        {WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL, nullptr, 0, 1, nullptr},
        {nullptr, nullptr, 0, 1, nullptr},  // both written on every call
        {"fast_clock", nullptr, 9, 9,
         "Illegal clock type for CLKBUF. Should have been caught in GNX_KELT_WYS_PARAM_LEGALITY_IMPL."},
        {nullptr, "rising_edge", 9, 9,
         "Illegal ena register mode for CLKBUF. Should have been caught in GNX_KELT_WYS_PARAM_LEGALITY_IMPL."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.clock_type ? c.clock_type : "-") + "/" + (c.ena ? c.ena : "-"));
        EARLIER_OPTIONS options;
        if (c.clock_type) options.push_back({WYS_TOLV_CLKBUF_CLOCK_TYPE, c.clock_type});
        if (c.ena) options.push_back({WYS_PENDRAII_CLKBUF_ENA_REGISTER_MODE, c.ena});
        auto* clkbuf = adopt(new GNX_KELT_WYSIWYG_CLKBUF(named(next_path("clk"), options), GNX_WYSIWYG_TYPE(8)));
        clkbuf->set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM(9));
        clkbuf->set_ena_register_mode(GNX_CLKBUF_REGISTER_MODE_ENUM(9));
        const auto stop = stop_of([&] { run(&PROCESS::visit_pendraii_clkbuf, clkbuf); });
        EXPECT_EQ(stop.has_value(), c.stop != nullptr);
        if (stop) {
            EXPECT_EQ(stop->condition, c.stop);
        }
        EXPECT_EQ(std::uint32_t(clkbuf->get_clock_type()), c.type);
        EXPECT_EQ(std::uint32_t(clkbuf->get_ena_register_mode()), c.ena_mode);
    }
    // The null check lives in process_pendraii_clkbuf, which is also the name the skip table below
    // expects in the debug line.
    EXPECT_EQ(stop_of([&] { m_process.process_pendraii_clkbuf(nullptr); })->condition, "kelt_wysiwyg != NULL");
}

TEST_F(EarlierIoTest, ThePendraiiDelayControl)
{
    using CTRL = GNX_KELT_WYSIWYG_CLK_DELAY_CTRL;
    // Each control is seeded with calibration on, setting 7, static mode and sim delay 11, so kept
    // fields can be told apart from written ones.
    auto ctrl = [&](const EARLIER_OPTIONS& options) {
        auto* c = atom<CTRL>(GNX_PENDRAII_CLK_DELAY_CTRL_ENUM, options);
        c->set_uses_calibration(true);
        c->set_clock_delay_chain_setting(7);
        c->set_delay_chain_mode(GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_STATIC);
        c->set_behavioral_sim_delay(11);
        run(&PROCESS::visit_pendraii_clk_delay_ctrl, c);
        return c;
    };
    // A value with a unit is a user request of 250 ps, and the chain setting drops to -1.
    CTRL* with_unit = ctrl({{WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN, "250 ps"}});
    EXPECT_TRUE(with_unit->get_has_user_clock_delay_chain_req());
    EXPECT_EQ(with_unit->get_clock_delay_chain_setting(), -1);
    EXPECT_EQ(with_unit->get_user_clock_delay_chain_req(), 250);
    EXPECT_TRUE(with_unit->get_uses_calibration());  // absent: kept
    EXPECT_EQ(with_unit->get_behavioral_sim_delay(), 0);  // written on every call

    // A bare number becomes the setting itself, and no request is recorded.
    CTRL* bare = ctrl({{WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN, "3"}, {WYS_PENDRAII_CLK_DELAY_CTRL_USES_CALIBRATION, ""}});
    EXPECT_FALSE(bare->get_has_user_clock_delay_chain_req());
    EXPECT_EQ(bare->get_clock_delay_chain_setting(), 3);
    EXPECT_EQ(bare->get_user_clock_delay_chain_req(), 0);
    EXPECT_TRUE(bare->get_uses_calibration());  // empty: kept

    CTRL* flags = ctrl({{WYS_PENDRAII_CLK_DELAY_CTRL_USES_CALIBRATION, "yes"},
                        {WYS_PENDRAII_CLK_DELAY_CTRL_USE_NEW_STYLE_DQ_DETECTION, "TRUE"},
                        {WYS_PENDRAII_CLK_DELAY_CTRL_BEHAVIORAL_SIM_DELAY, "40 ps"},
                        {WYS_PENDRAII_CLK_DELAY_CTRL_TAN_DELAY_UNDER_DELAY_CTRL_SIGNAL, "1 ns"},
                        {WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_47_32, "abc"}});
    // "yes" reads as false here.
    EXPECT_FALSE(flags->get_uses_calibration());
    EXPECT_TRUE(flags->get_use_new_style_dq_detection());
    EXPECT_EQ(flags->get_behavioral_sim_delay(), 40);
    EXPECT_EQ(flags->get_tan_delay_under_delay_ctrl_signal(), 1000);
    std::string normalized = "abc";
    // The expected text goes through the same helper, so this check does not depend on the
    // helper's own rules. A row that is absent reads as an empty string.
    gnx_kelt_wys_normalize_512_bit_string(normalized);
    EXPECT_EQ(flags->get_delay_ctrl_sim_delay_47_32(), normalized);
    EXPECT_EQ(flags->get_delay_ctrl_sim_delay_15_0(), "");

    struct MODE
    {
        const char* text;  // null: absent
        GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_ENUM mode;
    };
    // Mode text matches in any case, and an unknown text gives NONE. An absent row keeps the
    // seeded STATIC.
    for (const MODE& m : {MODE{"Static", GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_STATIC},
                          MODE{"DYNAMIC", GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC},
                          MODE{"other", GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_NONE},
                          MODE{nullptr, GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_STATIC}}) {
        EARLIER_OPTIONS options;
        if (m.text) options.push_back({WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE, m.text});
        EXPECT_EQ(ctrl(options)->get_delay_chain_mode(), m.mode) << (m.text ? m.text : "absent");
    }

    // The four checks.
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_clk_delay_ctrl(nullptr); })->condition, "kelt_wysiwyg != 0");
    // The checks run in order, null then type then class then m_cap_inst. Each atom passes the
    // earlier checks so that only the intended one fires.
    auto* wrong_type = atom<CTRL>(GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM, {});
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_clk_delay_ctrl(wrong_type); })->condition,
              "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CLK_DELAY_CTRL_ENUM");
    auto* wrong_class = atom<GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL>(GNX_PENDRAII_CLK_DELAY_CTRL_ENUM, {});
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_clk_delay_ctrl(wrong_class); })->condition,
              "wys_clk_delay_ctrl != 0");
    // Only clearing m_cap_inst makes an otherwise correct atom stop.
    m_process.m_cap_inst = nullptr;
    auto* right = atom<CTRL>(GNX_PENDRAII_CLK_DELAY_CTRL_ENUM, {});
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_clk_delay_ctrl(right); })->condition, "m_cap_inst != 0");
}

TEST_F(EarlierIoTest, ThePendraiiCalibrationControlDropsALeadingP)
{
    using CAL = GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL;
    // One leading "P" is removed: "P0101" gives "0101" and "P" gives "". Lowercase "p11" is kept.
    // There is no 63_48 row, so its seed stays, and "2 ns" is stored as 2000.
    auto* cal = atom<CAL>(GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM,
                          {{WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_15_0, "P0101"},
                           {WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_31_16, "P"},
                           {WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_47_32, "p11"},
                           {WYS_PENDRAII_CLK_DELAY_CTRL_TAN_DELAY_UNDER_DELAY_CTRL_SIGNAL, "2 ns"}});
    cal->set_delay_ctrl_sim_delay_63_48("kept");
    EXPECT_TRUE(run(&PROCESS::visit_pendraii_clk_delay_cal_ctrl, cal));
    EXPECT_EQ(cal->get_delay_ctrl_sim_delay_15_0(), "0101");
    EXPECT_EQ(cal->get_delay_ctrl_sim_delay_31_16(), "");
    EXPECT_EQ(cal->get_delay_ctrl_sim_delay_47_32(), "p11");
    EXPECT_EQ(cal->get_delay_ctrl_sim_delay_63_48(), "kept");
    EXPECT_EQ(cal->get_tan_delay_under_delay_ctrl_signal(), 2000);

    auto* wrong_type = atom<CAL>(GNX_PENDRAII_CLK_DELAY_CTRL_ENUM, {});
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_clk_delay_cal_ctrl(wrong_type); })->condition,
              "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM");
    auto* wrong_class = atom<GNX_KELT_WYSIWYG_CLK_DELAY_CTRL>(GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM, {});
    EXPECT_EQ(stop_of([&] { m_process.visit_pendraii_clk_delay_cal_ctrl(wrong_class); })->condition,
              "wys_clk_delay_cal_ctrl != 0");
}

// ---- the pendra-II memory block ----------------------------------------------------------

class PendraiiRamTest : public EarlierIoTest
{
protected:
    void SetUp() override
    {
        EarlierIoTest::SetUp();
        // The summaries and the design context are cleared both before and after each test, so a
        // message one test leaves behind is never counted in the next.
        drop_summaries();
        gnx_kelt_design_context().clear();
    }
    void TearDown() override
    {
        drop_summaries();
        gnx_kelt_design_context().clear();
        EarlierIoTest::TearDown();
    }
    static void drop_summaries()
    {
        // Each slot refers to a summary pointer, which is deleted and then set to null.
        for (MSG_POST** slot : {&gnx_kelt_wys_mem_init_summary_msg(), &gnx_kelt_wys_empty_content_summary_msg()}) {
            delete *slot;
            *slot = nullptr;
        }
    }
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram(const char* safe_write)
    {
        // Port A spans addresses 0 to 3 with a data width of 2. The visit copies that width, as
        // the check below confirms.
        EARLIER_OPTIONS options = {{WYS_DVN_EC_PORT_A_FIRST_ADDRESS, "0"},
                                   {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "3"},
                                   {WYS_DVN_EC_PORT_A_DATA_WIDTH, "2"}};
        if (safe_write != nullptr) options.push_back({WYS_PENDRAII_RAM_SAFE_WRITE, safe_write});
        return atom<GNX_KELT_WYSIWYG_RAM_BLOCK>(10508, options);
    }
};

TEST_F(PendraiiRamTest, TheSafeWriteTextInAnyCaseAndAnUnknownOneKept)
{
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_RAM_SAFE_WRITE_ENUM>();
    ASSERT_NE(translator, nullptr);
    // The translator's own names for values 0 to 3 are upper-cased and must map back to the same
    // value, which shows the match ignores case. The seed of 7 proves each value was written.
    for (int value = 0; value <= 3; ++value) {
        std::string text = translator->value_to_string(value);
        for (char& ch : text) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram(text.c_str());
        block->set_safe_write_mode(GNX_RAM_SAFE_WRITE_ENUM(7));
        m_process.visit_pendraii_ram(block);
        EXPECT_EQ(std::uint32_t(block->get_safe_write_mode()), std::uint32_t(value)) << text;
        // The tolv processing ran first: port A took its width.
        EXPECT_EQ(block->get_data_width(GNX_RAM_PORT_A), 2u);
    }
    // An unknown text, an empty text or an absent row keeps the seeded 2.
    for (const char* kept : {"sometimes", "", static_cast<const char*>(nullptr)}) {
        GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram(kept);
        block->set_safe_write_mode(GNX_RAM_SAFE_WRITE_ENUM(2));
        m_process.visit_pendraii_ram(block);
        EXPECT_EQ(std::uint32_t(block->get_safe_write_mode()), 2u) << (kept ? kept : "absent");
    }
}

// ---- atoms of another class --------------------------------------------------------------

TEST_F(EarlierIoTest, AnAtomOfAnotherClassIsLeftUntouched)
{
    struct CASE
    {
        const char* operation;
        void (PROCESS::*visit)(GNX_KELT_WYSIWYG*);
        int type;
    };
    const CASE cases[] = {
        {"visit_dvn_io", &PROCESS::visit_dvn_io, GNX_DVN_IO_ENUM},
        {"visit_tolv_io", &PROCESS::visit_tolv_io, GNX_TOLV_IO_ENUM},
        {"visit_pendraii_io", &PROCESS::visit_pendraii_io, GNX_PENDRAII_IO_ENUM},
        {"visit_pendraii_mac_mult", &PROCESS::visit_pendraii_mac_mult, GNX_PENDRAII_MAC_MULT_ENUM},
        {"visit_pendraii_mac_out", &PROCESS::visit_pendraii_mac_out, GNX_PENDRAII_MAC_OUT_ENUM},
        {"process_pendraii_clkbuf", &PROCESS::visit_pendraii_clkbuf, 8},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.operation);
        // The rows would set bits or post messages if the atom were processed, so any change would
        // be visible on this plain base-class atom.
        GNX_KELT_WYSIWYG* plain = atom<GNX_KELT_WYSIWYG>(c.type, {{WYS_TOLV_IO_DQS_OUT_MODE, WYS_BYPASS},
                                                                  {WYS_DV_OPERATION_MODE, "input"},
                                                                  {WYS_TOLV_CLKBUF_CLOCK_TYPE, "bad"}});
        // Unlike the holder visitor, this visitor reports a skip through a false result, logs
        // "<operation> skips <name>" and changes nothing.
        EXPECT_FALSE(run(c.visit, plain));
        EXPECT_FALSE(plain->mode_is_set(91));
        EXPECT_FALSE(plain->mode_is_set(12));
        EXPECT_TRUE(gnx_test::message_ids().empty());
        EXPECT_TRUE(has_debug_line(std::string(c.operation) + " skips " + plain->get_debug_name()));
    }
}

}  // namespace
