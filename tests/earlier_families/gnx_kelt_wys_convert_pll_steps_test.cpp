// Steps of the PLL conversion that stand on their own: delays folded into
// phases, the primary-clock swap, the type-1 output rule, the check of the
// outputs left behind and the bus inputs.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_wys_convert_pll.h"
#include "gnx_kelt_wys_instance_params.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_hierarchy/hdb_option.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::p;
using gnx_legality_test::POSTED;
using PLL = GNX_KELT_WYSIWYG_DVN_PLL;

// Each test builds one or two PLL atoms, sets options or connections on them, clears the message
// log, runs a single conversion step and then checks terms, instance-name options and posted
// messages. The fixture's pll() makes atoms with the requested input and output terms, and
// option() reads an option back from an instance name. Clearing the log right before the step
// matters because posted() and message_ids() then show only what that step reported.
class PllStepsTest : public ConversionFixture
{
protected:
    // A PLL atom of the type as loading makes it, named, with these inputs (each open).
    PLL* pll(int type, const char* path, std::vector<int> inputs = {}, std::vector<int> outputs = {})
    {
        // Each listed port number becomes one term of that port type, so a repeated number such as
        // {7, 7} yields terms 0 and 1 of the same type.
        std::vector<DB_INPUT_PORT_TYPE> in;
        for (int port : inputs) in.push_back(DB_INPUT_PORT_TYPE(port));
        std::vector<DB_OUTPUT_PORT_TYPE> out;
        for (int port : outputs) out.push_back(DB_OUTPUT_PORT_TYPE(port));
        PLL* atom = m_builder.adopt(gnx_test_make_loaded_atom_of<PLL>(GNX_WYSIWYG_TYPE(type), in, out));
        // A null path leaves the atom unnamed; the swap test then gives the new atom the old
        // atom's name id instead.
        if (path != nullptr) atom->set_instance_name(named(path));
        return atom;
    }
    static std::string option(HDB_INSTANCE_NAME* iname, const char* name)
    {
        const HDB_OPTION* opt = HDB_PARAMETER::get_option(iname, name, 1);
        // A missing option reads as "(absent)", so a failed expectation prints a string instead of
        // dereferencing null.
        return opt != nullptr ? opt->get_value_str() : "(absent)";
    }
};

// Each clock's time delay is added to its phase shift, and every nonzero delay posts one 14166
// report carrying the old and new values and the unit name. For example, clk1 gives 1000 ps + 500
// ps = 1500 ps. clk2 has "2 ns" and no phase, and is reported as 2000 ps + 0 ps = 2000 ps, so
// nanoseconds come out in picoseconds.
TEST_F(PllStepsTest, DelayIsAddedToThePhase)
{
    PLL* atom = pll(10306, "top|pll");
    HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    iname->set_option("clk0_time_delay", "0 ps");
    iname->set_option("clk0_phase_shift", "700 ps");
    iname->set_option("clk1_time_delay", "500 ps");
    iname->set_option("clk1_phase_shift", "1000 ps");
    iname->set_option("clk2_time_delay", "2 ns");
    // The unit name is set because it is the last argument of each report.
    iname->set_unit_name("pll_unit");
    msg_log_clear();

    gnx_kelt_tolv_remap_pll_delays_to_phases(atom, iname);

    EXPECT_EQ(option(iname, "clk0_phase_shift"), "700 ps");  // a delay of 0 changes nothing
    EXPECT_EQ(option(iname, "clk1_phase_shift"), "1500 ps");
    EXPECT_EQ(option(iname, "clk1_time_delay"), "500 ps");   // the delay keeps its value
    EXPECT_EQ(option(iname, "clk2_phase_shift"), "2000 ps");  // no phase yet: 0 + the delay
    EXPECT_EQ(posted(), (std::vector<POSTED>{
                            p(14166, {"clk1_time_delay", "500 ps", "clk1_phase_shift", "1000 ps", "1500 ps", "pll_unit"}),
                            p(14166, {"clk2_time_delay", "2000 ps", "clk2_phase_shift", "0 ps", "2000 ps", "pll_unit"}),
                        }));
    EXPECT_FALSE(gnx_test::messages()[0].locations.empty());
}

// With primary clock 1, the two port-7 clock inputs of the new atom change places. The signal on
// index 1 moves to index 0 together with its inversion, and the GND on index 0 moves to index 1.
// The input periods swap as well: 10000 and 8000 become INCLK0 = 8000 ps and INCLK1 = 10000 ps.
// One 14167 message is posted.
TEST_F(PllStepsTest, PrimaryClockOneSwapsTheInputClocks)
{
    PLL* old_pll = pll(10306, "top|pll");
    old_pll->set_primary_clock(1);
    old_pll->set_inclk_input_period(0, 10000);
    old_pll->set_inclk_input_period(1, 8000);
    PLL* new_pll = pll(10501, nullptr, {7, 7});
    // Sharing the name id means the options the swap writes can be read back through old_pll's
    // instance name.
    new_pll->set_instance_name_id(old_pll->get_instance_name_id());
    m_builder.connect(new_pll, {10501, {}, {{7, {gnx_legality_test::GND, gnx_legality_test::SIG}}}, {}});
    // The inversion is set so the test can show it travels with the source to index 0.
    new_pll->get_input_term(1)->set_invert();
    GNX_KELT_OTERM* signal = new_pll->get_input_term(1)->get_source();
    msg_log_clear();

    gnx_kelt_tolv_swap_pll_primary_clock(old_pll, new_pll);

    GNX_KELT_ITERM* inclk0 = new_pll->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 0);
    GNX_KELT_ITERM* inclk1 = new_pll->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 1);
    EXPECT_EQ(inclk0->get_source(), signal);
    EXPECT_TRUE(inclk0->is_inverted());
    EXPECT_TRUE(inclk1->is_gnd());
    HDB_INSTANCE_NAME* iname = old_pll->get_instance_name();
    EXPECT_EQ(option(iname, WYS_DVN_PLL_INCLK0_FREQ), "8000 ps");
    EXPECT_EQ(option(iname, WYS_DVN_PLL_INCLK1_FREQ), "10000 ps");
    EXPECT_EQ(gnx_test::message_ids(), std::vector<std::uint32_t>{14167});
}

// An unset primary clock leaves the terms untouched and posts nothing. A value of 2 stops with the
// condition "primary_clock == 1" and also leaves the VCC tie on index 0 in place.
TEST_F(PllStepsTest, PrimaryClockZeroDoesNothingAndTwoIsAnInternalError)
{
    PLL* old_pll = pll(10306, "top|pll");
    PLL* new_pll = pll(10501, nullptr, {7, 7});
    m_builder.connect(new_pll, {10501, {}, {{7, {gnx_legality_test::VCC, gnx_legality_test::SIG}}}, {}});
    msg_log_clear();
    gnx_kelt_tolv_swap_pll_primary_clock(old_pll, new_pll);
    EXPECT_TRUE(new_pll->get_input_term(0)->is_vcc());
    EXPECT_TRUE(posted().empty());

    old_pll->set_primary_clock(2);
    const auto stop = stop_of([&] { gnx_kelt_tolv_swap_pll_primary_clock(old_pll, new_pll); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "primary_clock == 1");
    EXPECT_TRUE(new_pll->get_input_term(0)->is_vcc());
}

// Each row changes one thing from the first row, and only the first row flips output 13: old type
// 10306, new type 10501, PLL type 1 and a load on the output. The other PLL type, the same old and
// new type, another old type, or no load all leave it as it is.
TEST_F(PllStepsTest, TypeOneOutputFlipsOnlyFromTheDvnType)
{
    const struct
    {
        int old_type;
        int new_type;
        int pll_type;
        bool fanout;
        bool flipped;
    } cases[] = {
        {10306, 10501, 1, true, true},  {10306, 10501, 2, true, false}, {10306, 10306, 1, true, false},
        {10413, 10501, 1, true, false}, {10306, 10501, 1, false, false},
    };
    for (const auto& c : cases) {
        PLL* old_pll = pll(c.old_type, nullptr);
        old_pll->set_pll_type(PLL::PLL_TYPE(c.pll_type));
        PLL* new_pll = pll(c.new_type, nullptr, {}, {13});
        GNX_KELT_OTERM* out13 = new_pll->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(13), 0);
        // fanout_of gives output 13 a load, and without one the rows expect no flip.
        if (c.fanout) m_builder.fanout_of(out13);
        gnx_kelt_tolv_flip_pll_type1_output_polarity(old_pll, new_pll);
        EXPECT_EQ(out13->is_inverted(), c.flipped) << c.old_type << " " << c.new_type << " " << c.pll_type;
    }
}

// The check reports each output of the old atom that still has a load, posting one 14161 with the
// unit and "name[index]", and returns false if any were found. The reports come in port-map order
// (clk before extclk), not in the order the loads were added. clkbad has no load and is never
// reported.
TEST_F(PllStepsTest, OutputsWithRealLoadsAreReported)
{
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10306),
                           {WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(22), 6).set_name("clk"),
                            WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(37), 4).set_name("extclk"),
                            WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(111), 2).set_name("clkbad")});
    PLL* old_pll = pll(10306, "top|pll");
    old_pll->get_instance_name()->set_unit_name("u");
    m_builder.fanout_of(old_pll->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(37), 2));
    m_builder.fanout_of(old_pll->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(22), 1));
    msg_log_clear();
    EXPECT_FALSE(gnx_kelt_tolv_check_pll_outputs_remapped(old_pll));
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(14161, {"u", "clk[1]"}), p(14161, {"u", "extclk[2]"})}));

    // A planned move that takes an output counts as moved.
    std::vector<bool> taken(old_pll->get_output_count(), false);
    taken[1] = true;  // clk[1]
    msg_log_clear();
    EXPECT_FALSE(gnx_kelt_tolv_check_pll_outputs_remapped(old_pll, &taken));
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(14161, {"u", "extclk[2]"})}));
    // extclk[2] sits at flat position 6 + 2 = 8.
    taken[6 + 2] = true;
    msg_log_clear();
    EXPECT_TRUE(gnx_kelt_tolv_check_pll_outputs_remapped(old_pll, &taken));
    EXPECT_TRUE(posted().empty());
}

// Only ports whose row in the new type's map is a bus are moved. The three old port-9 terms go to
// new port 9 at indices 0–2, and indices 1 and 2 are created because the new atom starts with one
// port-9 term. The old terms end up disconnected, while port 5 keeps its connection and gets no
// term on the new atom.
TEST_F(PllStepsTest, BusInputsMoveWithMissingTermsCreated)
{
    // Port 9 is a bus of the new type (width 3 in the old type), port 5 is not.
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10306), {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(9), 3),
                                                     WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(5), 1)});
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10501), {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(9), 3).set_bus(),
                                                     WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(5), 1)});
    // These check the port map as set up before the transfer relies on it.
    EXPECT_TRUE(WYS_INFO::get_input_port_map_value(GNX_WYSIWYG_TYPE(10501), DB_INPUT_PORT_TYPE(9),
                                                   DEV_PHYS_IMPL_DEFAULT).direction == 2);
    EXPECT_TRUE(WYS_INFO::get_port_map(GNX_WYSIWYG_TYPE(10501), DEV_PHYS_IMPL_DEFAULT)[0].is_input());
    PLL* old_pll = pll(10306, "top|pll", {9, 9, 9, 5});
    m_builder.connect(old_pll, {10306,
                                {},
                                {{9, {gnx_legality_test::SIG, gnx_legality_test::VCC, gnx_legality_test::SIG}},
                                 {5, {gnx_legality_test::SIG}}},
                                {}});
    const GNX_KELT_OTERM* driver = old_pll->get_input_term(0)->get_source();
    PLL* new_pll = pll(10501, nullptr, {9});

    gnx_kelt_tolv_transfer_pll_bus_inputs(old_pll, new_pll);

    // Old input terms 0–2 are the three port-9 terms, because pll() creates them in the order
    // listed.
    for (unsigned short i = 0; i < 3; ++i) {
        ASSERT_NE(new_pll->get_iterm_by_type(DB_INPUT_PORT_TYPE(9), i), nullptr);
        EXPECT_FALSE(old_pll->get_input_term(i)->is_connected());
    }
    EXPECT_EQ(new_pll->get_iterm_by_type(DB_INPUT_PORT_TYPE(9), 0)->get_source(), driver);
    EXPECT_TRUE(new_pll->get_iterm_by_type(DB_INPUT_PORT_TYPE(9), 1)->is_vcc());
    EXPECT_TRUE(old_pll->get_input_term(3)->is_connected());  // not a bus: left alone
    EXPECT_EQ(new_pll->get_iterm_by_type(DB_INPUT_PORT_TYPE(5), 0), nullptr);

    // Once port 9 is dropped from the old map its width is 0, and the transfer stops with "width >
    // 0".
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10306), {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(5), 1)});
    const auto stop = stop_of([&] {
        gnx_kelt_tolv_transfer_input_bus(old_pll, DB_INPUT_PORT_TYPE(9), new_pll, DB_INPUT_PORT_TYPE(9));
    });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "width > 0");
}

}  // namespace
