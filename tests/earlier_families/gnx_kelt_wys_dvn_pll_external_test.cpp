// The PLL atom seen from outside its counters: capabilities, usage tests,
// the serializers' width search and the derivation of the clock settings,
// against the recording calculator.

#include "gnx_dvn_pll_test_support.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include "gnx_kelt_gates.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_pllcalc/pllc_pll.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace dvn_pll_external_tests {

using namespace gnx_dvn_pll_test;

// Exercises the dvn-family PLL object from outside: per-type clock counts and capability flags,
// the tests that decide transceiver or enhanced use, the walk that finds the width of the
// serializers a clock output feeds, the dropping of wire-only clocks, and
// calculate_external_parameters against pllc_test's recording calculator. PLLs come from the
// fixture's pll(type, inputs) and are wired with connect, drive, receiver, transmitter, buffers
// and dff. The derivation tests then read back both what the calculator logged and what the PLL
// holds. Each derivation case resets the calculator first, so the log shows only that PLL's calls.
constexpr std::int32_t NOT_GIVEN = GNX_DVN_PLL_NOT_GIVEN;

class DvnPllOutside : public DvnPllFixture
{
};

// ---- capabilities -----------------------------------------------------------------

TEST_F(DvnPllOutside, CapabilitiesByFamily)
{
    // One row per PLL type, with the clock counts for the two PLL type enum values and one flag
    // character per capability query.
    struct ROW
    {
        int type;
        int clocks_fast, clocks_other;
        const char* flags;  // the 17 bool queries in declaration order
    };
    // clang-format off
    const ROW rows[] = {
        {10079, 7, 10, "01111111010010100"}, {10360, 7, 10, "01111111010010100"},
        {10383, 7, 10, "01111111010010100"}, {10306, 4, 6,  "10101110111001001"},
        {10326, 5, 5,  "01010101010011000"}, {10413, 4, 6,  "10111111111101011"},
        {10501, 4, 6,  "10111111111101011"}, {10470, 5, 5,  "01010001010010000"},
        {10485, 3, 3,  "00010000000100001"},
    };
    // clang-format on
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.type);
        PLL* p = pll(row.type);
        // Enum value 1 is checked against clocks_fast and value 0 against clocks_other.
        EXPECT_EQ(p->get_num_clocks_supported(GNX_PLL_TYPE_ENUM(1)), row.clocks_fast);
        EXPECT_EQ(p->get_num_clocks_supported(GNX_PLL_TYPE_ENUM(0)), row.clocks_other);
        const bool answers[] = {p->is_auto_switch_over_supported(),
                                p->is_simplified_auto_switch_over_supported(),
                                p->is_external_feedback_mode_supported(),
                                p->is_source_synchronous_mode_supported(),
                                p->is_lvds_mode_supported(),
                                p->is_multiple_pll_types_supported(),
                                p->allow_user_to_specify_pll_type(),
                                p->is_multiple_switch_over_types_supported(),
                                p->is_spread_spectrum_supported(),
                                p->is_bandwidth_programmability_supported(),
                                p->is_custom_bandwidth_programmability_supported(),
                                p->is_self_reset_on_gated_loss_lock_supported(),
                                p->is_self_reset_on_loss_lock_supported(),
                                p->is_feedback_source_choice_supported(),
                                p->is_zdb_compensation_with_bidir_in_feedback_path(),
                                p->is_separate_sclkout_supported(),
                                p->are_lock_params_ignored()};
        // The flags string is built one character per answer, in the order of the array above. For
        // example, "00010000000100001" for 10485 sets only the 4th, 12th and 17th queries: source
        // synchronous, self reset on gated loss of lock, and lock parameters ignored.
        std::string flags;
        for (bool answer : answers) flags += answer ? '1' : '0';
        EXPECT_EQ(flags, row.flags);
    }
    PLL* odd = pll(10079);
    // Changing the wysiwyg type after construction to one no family rule knows makes each
    // family-dependent query below stop with the same internal error.
    odd->set_wysiwyg_type(GNX_WYSIWYG_TYPE(10080));
    EXPECT_INTERNAL_ERROR_TEXT(odd->get_num_clocks_supported(GNX_PLL_TYPE_ENUM(1)), "unsupported PLL family type");
    EXPECT_INTERNAL_ERROR_TEXT(odd->is_separate_sclkout_supported(), "unsupported PLL family type");
    EXPECT_INTERNAL_ERROR_TEXT(odd->is_used_as_hssi_pll(), "unsupported PLL family type");
    EXPECT_INTERNAL_ERROR_TEXT(odd->is_used_as_enhanced_pll(), "unsupported PLL family type");
}

// ---- usage tests ----------------------------------------------------------------

TEST_F(DvnPllOutside, TransceiverUseOfDvnAndTolv)
{
    PLL* tolv = pll(10413);
    EXPECT_FALSE(tolv->is_used_as_hssi_pll());
    // For type 10413 a given serial-clock phase is enough, with no output connected.
    tolv->set_clk_phase_shift(out(350), 1, 0);  // a given serial-clock phase alone
    EXPECT_TRUE(tolv->is_used_as_hssi_pll());
    PLL* tolv_out = pll(10501);
    connect(tolv_out, 350, 1);
    EXPECT_TRUE(tolv_out->is_used_as_hssi_pll());

    PLL* enabled = pll(10306);
    // Adds an output term of type 112 at the next output index. The PLL counts as a transceiver
    // PLL only once that output is connected, not merely present.
    enabled->set_output_term(enabled->create_output_term(nullptr, out(112)), enabled->get_output_count());
    EXPECT_FALSE(enabled->is_used_as_hssi_pll());
    connect(enabled, 112, 0);
    EXPECT_TRUE(enabled->is_used_as_hssi_pll());

    // A fast dvn PLL: a serializer of width 2 or more, else the compensate clock decides.
    struct CASE
    {
        const char* kind;
        const char* compensate;  // null: no option
        int width;               // of a receiver fed by clock 0; 0: none
        bool hssi;
    };
    // Kind and compensate clock match in any letter case. A fast PLL with an LVDSCLK compensate
    // clock is a transceiver PLL. Without one it takes a receiver of width 4 fed by clock 0, and
    // width 1 is not enough. Enhanced or absent kinds never count, even with a wide receiver.
    const CASE cases[] = {
        {"FAST", "LVDSCLK", 0, true}, {"fast", nullptr, 0, false},      {"fast", "clk0", 0, false},
        {"fast", nullptr, 4, true},   {"enhanced", "lvdsclk", 4, false}, {nullptr, "lvdsclk", 4, false},
        {"fast", nullptr, 1, false},
    };
    // Gives each case its own instance path, so the options set on one name never reach the next
    // PLL.
    int serial = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.kind ? c.kind : "-") + " " + (c.compensate ? c.compensate : "-"));
        PLL* dvn = pll(10306);
        const std::string path = "top|pll" + std::to_string(serial++);
        HDB_INSTANCE_NAME* iname = name(path.c_str());
        if (c.kind) iname->set_option(WYS_DVN_PLL_TYPE, c.kind);
        if (c.compensate) iname->set_option(WYS_DVN_PLL_COMPENSATE_CLOCK, c.compensate);
        dvn->set_instance_name(iname);
        if (c.width) receiver(oterm(dvn, 22, 0), c.width);
        EXPECT_EQ(dvn->is_used_as_hssi_pll(), c.hssi);
    }
    for (int type : {10079, 10326, 10360, 10383, 10470, 10485}) EXPECT_FALSE(pll(type)->is_used_as_hssi_pll());
}

TEST_F(DvnPllOutside, EnhancedUse)
{
    // With its two in(8) inputs and the in(57) input all unconnected, the 10306 PLL is not
    // enhanced. Connecting output 37, index 3, makes it so.
    PLL* dvn = pll(10306, {in(8), in(8), in(57)});
    EXPECT_FALSE(dvn->is_used_as_enhanced_pll());
    connect(dvn, 37, 3);
    EXPECT_TRUE(dvn->is_used_as_enhanced_pll());
    PLL* dvn_in = pll(10306, {in(8), in(8)});
    // Tying the second in(8) input to VCC is enough to make it enhanced.
    dvn_in->get_iterm_by_type(in(8), 1)->set_vcc();
    EXPECT_TRUE(dvn_in->is_used_as_enhanced_pll());
    PLL* dvn_bad = pll(10306);
    connect(dvn_bad, 111, 1);
    EXPECT_TRUE(dvn_bad->is_used_as_enhanced_pll());

    // tolv: two clock inputs tied to constants are no switch-over.
    PLL* tolv = pll(10413, {in(7), in(7)});
    // Two clock inputs tied to constants do not count as enhanced, even with the automatic
    // switch-over type set.
    tolv->get_iterm_by_type(in(7), 0)->set_vcc();
    tolv->get_iterm_by_type(in(7), 1)->set_gnd();
    tolv->set_switch_over_type(GNX_PLL_SWITCH_OVER_TYPE_AUTO);
    EXPECT_FALSE(tolv->is_used_as_enhanced_pll());
    PLL* source = pll(10413);
    PLL* switched = pll(10413);
    // Both in(7) inputs are fed by clock outputs of another PLL. This is still not enhanced until
    // switch-over on lost clock is set.
    drive(switched, oterm(source, 22, 0), 7);
    drive(switched, oterm(source, 22, 1), 7);
    EXPECT_FALSE(switched->is_used_as_enhanced_pll());  // manual switch-over without its settings
    switched->set_switch_over_on_lossclk(true);
    EXPECT_TRUE(switched->is_used_as_enhanced_pll());
    PLL* spread = pll(10501);
    spread->set_ss(1);
    EXPECT_TRUE(spread->is_used_as_enhanced_pll());
    PLL* zdb = pll(10501);
    // Mode 43 alone makes a 10501 PLL enhanced.
    zdb->set_mode(43);
    EXPECT_TRUE(zdb->is_used_as_enhanced_pll());

    PLL* many = pll(10413);
    // An impossible clkbad count must stop with the internal error rather than be used.
    impl_of(many).m_num_clkbad = 70000;
    EXPECT_INTERNAL_ERROR_TEXT(many->is_used_as_enhanced_pll(),
                               "Too many clkbads: 70000 (whatever that means). This doesn't work. Are you trying to "
                               "use a Tovren 2 PLL in Tovren 20? Well, you shouldn't");
    for (int type : {10079, 10326, 10470, 10485}) EXPECT_FALSE(pll(type)->is_used_as_enhanced_pll());
}

// ---- width search -----------------------------------------------------------------

TEST_F(DvnPllOutside, SerializerWidthSearch)
{
    PLL* direct = pll(10306);
    // A receiver fed directly by output 37, index 2, reports its width of 6.
    receiver(oterm(direct, 37, 2), 6);
    EXPECT_EQ(direct->get_pll_destination_serdes_data_width(), 6);

    PLL* two = pll(10306);
    receiver(buffers(oterm(two, 22, 1), 2), 8);
    EXPECT_EQ(two->get_pll_destination_serdes_data_width(), 8);

    PLL* three = pll(10306);
    receiver(buffers(oterm(three, 22, 1), 3), 8);
    // Two buffers between clock and receiver are followed, but three are not, so the search falls
    // back to width 1.
    EXPECT_EQ(three->get_pll_destination_serdes_data_width(), 1);

    PLL* other_port = pll(10306);
    // The receiver is fed on port 36 instead of through the default port, and is not counted, so
    // the width is 1.
    receiver(buffers(oterm(other_port, 22, 0), 1), 8, 36);
    EXPECT_EQ(other_port->get_pll_destination_serdes_data_width(), 1);

    // A receiver of width 0 takes its option.
    PLL* ten = pll(10306);
    // A receiver whose width is 0 is read through its option text, so "10" gives 10. Without the
    // option, or with text that does not parse, the width is 1.
    receiver(buffers(oterm(ten, 22, 0), 1), 0, 35, "10");
    EXPECT_EQ(ten->get_pll_destination_serdes_data_width(), 10);
    PLL* unset = pll(10306);
    receiver(buffers(oterm(unset, 22, 0), 1), 0);
    EXPECT_EQ(unset->get_pll_destination_serdes_data_width(), 1);
    PLL* words = pll(10306);
    named(words, "top|words");
    receiver(buffers(oterm(words, 22, 0), 1), 0, 35, "ten");
    EXPECT_EQ(words->get_pll_destination_serdes_data_width(), 1);
    // The unparsable width leaves a debug line naming the instance and quoting the text.
    const auto lines = debug_lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("top|words") != std::string::npos && l.find("\"ten\"") != std::string::npos;
    })) << ::testing::PrintToString(lines);

    // A loop of buffers ends through the visited list; the flags tell what is driven.
    PLL* loop = pll(10306);
    GNX_KELT_OTERM* end = buffers(oterm(loop, 22, 0), 2);
    GNX_KELT_NODE* first_buffer = oterm(loop, 22, 0)->get_first_fanout()->get_my_node();
    // Feeds the last buffer back into the first, making a cycle the walk can escape only through
    // the visited list.
    drive(first_buffer, end);
    dff(end);
    transmitter(oterm(loop, 22, 1), 4);
    std::vector<const GNX_KELT_NODE*> visited;
    bool rx = false, tx = false, logic = false;
    // The transmitter on clock 1 gives width 4 and sets the transmitter flag. The flip-flop at the
    // loop's end sets the logic flag, and the receiver flag stays false.
    EXPECT_EQ(loop->get_destination_serdes_data_width(loop, 0, &visited, &rx, &tx, &logic, false), 4);
    EXPECT_TRUE(tx);
    EXPECT_TRUE(logic);
    EXPECT_FALSE(rx);
    // A second walk with the same visited list finds the PLL already visited and returns -1.
    EXPECT_EQ(loop->get_destination_serdes_data_width(loop, 0, &visited, &rx, &tx, &logic, false), -1);
    // With the last argument true, a null node or null flag pointer stops with the named
    // condition.
    EXPECT_INTERNAL_ERROR_TEXT(loop->get_destination_serdes_data_width(nullptr, 0, &visited, &rx, &tx, &logic, true),
                               "kelt_node != NULL");
    EXPECT_INTERNAL_ERROR_TEXT(loop->get_destination_serdes_data_width(loop, 0, &visited, nullptr, &tx, &logic, true),
                               "drives_rx_serdes != NULL");
    EXPECT_INTERNAL_ERROR_TEXT(loop->get_destination_serdes_data_width(loop, 0, &visited, &rx, nullptr, &logic, true),
                               "drives_tx_serdes != NULL");
    EXPECT_INTERNAL_ERROR_TEXT(loop->get_destination_serdes_data_width(loop, 0, &visited, &rx, &tx, nullptr, true),
                               "drives_core != NULL");
}

TEST_F(DvnPllOutside, WireOnlyClocksAreDropped)
{
    PLL* p = pll(10485);
    // Both clocks start marked used, but only clock 1 is connected. Dropping wire-only clocks
    // clears clock 0 and keeps clock 1.
    p->set_clk_is_used(out(22), 0, true);
    p->set_clk_is_used(out(22), 1, true);
    connect(p, 22, 1);
    gnx_kelt_wys_pll_drop_wire_only_clocks(p, out(22), 3);
    EXPECT_FALSE(p->get_clk_is_used(out(22), 0));
    EXPECT_TRUE(p->get_clk_is_used(out(22), 1));
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_pll_drop_wire_only_clocks(nullptr, out(22), 1), "pll != 0");
}

// ---- derivation -----------------------------------------------------------------

TEST_F(DvnPllOutside, DerivationHandsTheFamilysSettingsAndCounters)
{
    // Clocks a and b are connected and counter b is programmed. Settings are lines the calculator
    // must log. word is the tap setting expected for every record. The two bools say whether m2
    // and ss are handed over for the type.
    struct ROW
    {
        int type;
        int clocks_used[2];
        const char* settings[3];  // M and N settings, and the general setting (or null)
        const char* word;
        bool second_m_n;
        bool post_scale;
    };
    const ROW rows[] = {
        {10413, {0, 2}, {"PLL.m_setting 512", "PLL.n_setting 512", "PLL.general_setting 32768"}, "65536", true, true},
        {10485, {0, 2}, {"PLL.m_setting 32", "PLL.n_setting 4", nullptr}, "16", false, false},
        {10079, {0, 9}, {"PLL.m_setting 512", "PLL.n_setting 512", "PLL.general_setting 32768"}, "262144", false,
         true},
        {10470, {0, 4}, {"PLL.m_setting 512", "PLL.n_setting 512", "PLL.general_setting 32768"}, "262144", false,
         true},
        {10326, {0, 4}, {"PLL.m_setting 512", "PLL.n_setting 512", "PLL.general_setting 32768"}, "262144", false,
         true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.type);
        // Clears the recording calculator so logged() and log_count() see only this PLL.
        pllc_test::reset_calculator();
        PLL* p = pll(row.type);
        p->set_inclk_input_period(0, 10000);
        const int a = row.clocks_used[0], b = row.clocks_used[1];
        // Connected clocks become records in clock order, so clock a is record 0 and clock b is
        // record 1. The record lines below bear this out.
        connect(p, 22, a);
        connect(p, 22, b);
        p->set_m(6);
        p->set_n(1);
        p->set_m2(7);
        p->set_ss(3);
        // Counter b gets high 4 and low 2, giving a count of 6, even mode and a cascade input.
        // Counter a is left unprogrammed and shows up as bypassed.
        p->set_counter_ph(PLL::COUNTER_M, 2);
        p->set_counter_high(PLL::COUNTER_TYPE(b), 4);
        p->set_counter_low(PLL::COUNTER_TYPE(b), 2);
        p->set_counter_mode(PLL::COUNTER_TYPE(b), PLL::COUNTER_MODE_EVEN);
        p->set_counter_use_casc_in(PLL::COUNTER_TYPE(b), true);
        p->set_clk_is_used(out(22), 1, a != 1 && b != 1);  // unused clock 1 stays unused when unconnected
        p->calculate_external_parameters();

        EXPECT_TRUE(logged("PLL(2,10)"));
        EXPECT_TRUE(logged("PROP(2)"));
        for (const char* setting : row.settings) {
            if (setting) {
                EXPECT_TRUE(logged(setting)) << setting;
            }
        }
        // The general setting is logged exactly once for types that have it, and never for 10485.
        EXPECT_EQ(log_count("PLL.general_setting 32768"), row.settings[2] ? 1u : 0u);
        // Each of the ten records receives the same tap setting word, whether or not its clock is
        // used.
        for (int record = 0; record < 10; ++record)
            EXPECT_TRUE(logged("PLL.record " + std::to_string(record) + " tap_setting " + row.word));
        EXPECT_TRUE(logged("PLL.feedback_tap -1"));
        EXPECT_TRUE(logged("PLL.m_ph 2"));
        EXPECT_TRUE(logged("PLL.m 6"));
        EXPECT_EQ(logged("PLL.m2 7"), row.second_m_n);
        EXPECT_EQ(logged("PLL.ss 3"), row.post_scale);
        EXPECT_TRUE(logged("PLL.record 1 high 4"));
        EXPECT_TRUE(logged("PLL.record 1 even 1"));
        EXPECT_TRUE(logged("PLL.record 1 bypass 0"));
        EXPECT_TRUE(logged("PLL.record 0 bypass 1"));
        // The cascade input on counter b names record 0 as its source, while record 0 has none
        // (-1).
        EXPECT_TRUE(logged("PLL.record 1 cascade_source 0"));
        EXPECT_TRUE(logged("PLL.record 0 cascade_source -1"));
        EXPECT_TRUE(logged("PROP.input_period 10000"));
        EXPECT_FALSE(logged("PLL.dump 1"));
        // The used flags are the connections; the reference arithmetic's ratios come back.
        EXPECT_TRUE(p->get_clk_is_used(out(22), a));
        EXPECT_EQ(p->get_clk_is_used(out(22), 1), a == 1 || b == 1);
        EXPECT_EQ(p->get_clk_multiply_by(out(22), b), 1);  // M 6 / (N 1 * C 6)
        // High 4 of a count of 6 is 66.7 percent, reported as 67.
        EXPECT_EQ(p->get_clk_duty_cycle(out(22), b), 67);
        EXPECT_TRUE(p->get_clk_use_even_counter_mode(out(22), b));
        EXPECT_EQ(p->get_vco_multiply_by(), 6);
    }
    const auto lines = debug_lines();
    // One pair of these debug lines per row, so five rows give five each.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Counted 2 PLL taps during KELT configuration, int2ext"), 5);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Calculated external parameters for PLL"), 5);
}

TEST_F(DvnPllOutside, DerivationFeedbackTapAndDumpSwitch)
{
    struct CASE
    {
        int type;
        bool external_mode;
        int compensate;
        int feedback_source;
        int feedback_tap;
    };
    // The feedback tap is the record of the feedback source clock. With clocks 0 and 2 connected,
    // source 2 is record 1. For 10413 it needs mode 44. For 10326 it needs either mode 44 or
    // compensate clock 17, and with neither it is -1. Type 10079 gives -1 even in mode 44.
    const CASE cases[] = {
        {10413, true, 0, 2, 1}, {10413, false, 0, 2, -1}, {10485, true, 0, 0, 0},
        {10326, false, 17, 2, 1}, {10326, true, 0, 2, 1}, {10326, false, 0, 2, -1}, {10079, true, 0, 2, -1},
    };
    // With this switch on, every derivation also asks the calculator for a dump.
    sw_set_bool("cut_dvn_pll_dump", true);
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.compensate));
        pllc_test::reset_calculator();
        PLL* p = pll(c.type);
        p->set_inclk_input_period(0, 1000);
        connect(p, 22, 0);
        connect(p, 22, 2);
        if (c.external_mode) p->set_mode(44);
        p->set_compensate_clock(PLL::CLOCK_TYPE(c.compensate));
        p->set_feedback_source(c.feedback_source);
        p->calculate_external_parameters();
        EXPECT_TRUE(logged("PLL.feedback_tap " + std::to_string(c.feedback_tap)));
        EXPECT_TRUE(logged("PROP.feedback_tap " + std::to_string(c.feedback_tap)));
        EXPECT_TRUE(logged("PLL.dump 1"));
    }
}

TEST_F(DvnPllOutside, DerivationPhasesAndSerialClocks)
{
    // 89.9 degrees of 10000 is 2497.2, plus 0.5, truncated: 2497; 90 degrees 2500.
    PLLC_PLL_PROP::TAP first;
    first.phase_degrees = 89.9;
    first.sclkout_phase_degrees = 90;
    first.sclkout_phase_given = true;
    PLLC_PLL_PROP::TAP second;
    second.phase_degrees = 90;
    // Scripts the taps the recording calculator returns. Only the first tap gives a serial-clock
    // phase.
    pllc_test::script().taps = {{0, first}, {1, second}};

    PLL* tolv = pll(10413);
    tolv->set_inclk_input_period(0, 10000);
    connect(tolv, 22, 0);
    connect(tolv, 22, 1);
    // A connected output 350 makes this a transceiver PLL, so the given serial-clock phase is
    // kept.
    connect(tolv, 350, 0);  // a transceiver PLL
    tolv->calculate_external_parameters();
    EXPECT_EQ(tolv->get_clk_phase_shift(out(22), 0), 2497);
    EXPECT_EQ(tolv->get_clk_phase_shift(out(22), 1), 2500);
    // The second tap gave no serial-clock phase, so its entry holds NOT_GIVEN.
    EXPECT_EQ(impl_of(tolv).m_sclkout_phase_shift, (std::vector<std::int32_t>{2500, NOT_GIVEN}));

    // Not a transceiver PLL: the given serial-clock phase comes back not given.
    PLL* plain = pll(10501);
    plain->set_inclk_input_period(0, 10000);
    connect(plain, 22, 0);
    plain->calculate_external_parameters();
    EXPECT_EQ(impl_of(plain).m_sclkout_phase_shift, (std::vector<std::int32_t>{NOT_GIVEN, NOT_GIVEN}));

    // An unconnected clock 1 whose enable output 1 is connected is used.
    PLL* enabled = pll(10413);
    enabled->set_inclk_input_period(0, 10000);
    // Adds an enable output of type 113, whose index 0 connection marks clock 1 used while clock 0
    // stays unused.
    enabled->set_output_term(enabled->create_output_term(nullptr, out(113)), enabled->get_output_count());
    connect(enabled, 113, 0);
    enabled->calculate_external_parameters();
    EXPECT_TRUE(enabled->get_clk_is_used(out(22), 1));
    EXPECT_FALSE(enabled->get_clk_is_used(out(22), 0));
}

TEST_F(DvnPllOutside, DerivationWithoutInputPeriodOrOfDvnChangesNothing)
{
    PLL* zero = pll(10413);
    named(zero, "top|zero");
    // An input period of 0 makes the derivation skip the calculator and leave every field as it
    // was. It logs only a line naming the instance and the usual closing line.
    zero->set_inclk_input_period(0, 0);
    connect(zero, 22, 0);
    const IMPL before = impl_of(zero);
    zero->calculate_external_parameters();
    EXPECT_TRUE(impl_of(zero) == before);
    EXPECT_TRUE(pllc_test::calc_log().empty());
    auto lines = debug_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("top|zero"), std::string::npos);
    EXPECT_EQ(lines[1], "Calculated external parameters for PLL");

    msg_debug_clear();
    // A 10306 PLL is never derived: it logs the warning and the closing line and touches neither
    // the PLL nor the calculator.
    PLL* dvn = pll(10306);
    connect(dvn, 22, 0);
    const IMPL dvn_before = impl_of(dvn);
    dvn->calculate_external_parameters();
    EXPECT_TRUE(impl_of(dvn) == dvn_before);
    EXPECT_TRUE(pllc_test::calc_log().empty());
    EXPECT_EQ(debug_lines(), (std::vector<std::string>{"Warning: Not support calculate EP from IP on Tovren PLL",
                                                       "Calculated external parameters for PLL"}));

    PLL* odd = pll(10079);
    // An unknown wysiwyg type stops the derivation with an internal error.
    odd->set_wysiwyg_type(GNX_WYSIWYG_TYPE(10080));
    EXPECT_INTERNAL_ERROR_TEXT(odd->calculate_external_parameters(), "unknown PLL wys type");
    PLL* beyond = pll(10470);
    beyond->set_inclk_input_period(0, 1000);
    // The clock-used and multiply-by vectors are grown and an output is added, so clock 5 can be
    // connected. The derivation then stops on the counter bound instead of reading past it.
    impl_of(beyond).m_num_clk = 6;  // a sixth clock cannot be a tap of a bimra PLL
    impl_of(beyond).m_clk_is_used.push_back(0);
    impl_of(beyond).m_clk_multiply_by.push_back(0);
    beyond->set_output_term(beyond->create_output_term(nullptr, out(22)), beyond->get_output_count());
    connect(beyond, 22, 5);
    EXPECT_INTERNAL_ERROR_TEXT(beyond->calculate_external_parameters(), "i < num_of_counters");
}

}  // namespace dvn_pll_external_tests
