// The conversion of an earlier-family PLL atom: the refusals in their order,
// a refusal found by the plan after them (nothing moved), and whole
// conversions of a dvn PLL to the tolv type and of a tolv PLL used for LVDS
// to an obrum type.

#include "gnx_kelt_wys_convert_dvn_pll.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_pll_conversion_fixture.h"
#include "gnx_test_atom_interface.h"

#include <orvo_atominfo/wys_pll_vocabulary.h>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using namespace gnx_pll_conversion_test;
using gnx_legality_test::GND;
using gnx_legality_test::p;
using gnx_legality_test::POSTED;
using gnx_legality_test::SIG;
using gnx_legality_test::VCC;

// Wysiwyg type numbers of the PLL families that the cases convert between, passed through
// GNX_WYSIWYG_TYPE.
constexpr int DVN = 10306;
constexpr int TOLV = 10501;
constexpr int OBRUM = 10079;
constexpr int VARROW = 10326;
constexpr int PENDRA2 = 10485;

class ConvertDvnPllTest : public PllConversionFixture
{
protected:
    void SetUp() override
    {
        PllConversionFixture::SetUp();
        // The fixture's pll_port_map gives each of these types inputs 7, 8 and 199 and outputs 13,
        // 112 and 113; the DVN map is then replaced below.
        for (int type : {DVN, OBRUM, VARROW, PENDRA2}) pll_port_map(type, {7, 8, 199}, {13, 112, 113});
        // The tolv type has no extclk enables, and a bus of three inputs at
        // position 0 that the connection transfer fills only in part.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(TOLV),
                               {WYS_PORT_MAP_ROW::input(in(9), 3).set_bus(),
                                WYS_PORT_MAP_ROW::input(in(7), 1, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                WYS_PORT_MAP_ROW::input(in(8), 1, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                WYS_PORT_MAP_ROW::output(out(22), 1).set_name("clk"),
                                WYS_PORT_MAP_ROW::output(out(111), 1).set_name("clkbad"),
                                WYS_PORT_MAP_ROW::output(out(350), 1).set_name("sclkout"),
                                WYS_PORT_MAP_ROW::output(out(112), 1).set_name("out112"),
                                WYS_PORT_MAP_ROW::output(out(113), 1).set_name("out113")});
        // Of the tolv ports, only port 9 is registered with the test interface as an input port.
        m_interface.set_input_ports(GNX_WYSIWYG_TYPE(TOLV), {in(9)});
        // This DVN map is set after the loop, so it replaces the one from pll_port_map. It adds
        // the clk output 22, the extclk output 37 and clkbad 111, and a three-wide port 9 that is
        // not marked as a bus.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(DVN),
                               {WYS_PORT_MAP_ROW::input(in(7), 1, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                WYS_PORT_MAP_ROW::input(in(8), 1, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                WYS_PORT_MAP_ROW::input(in(199), 1, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                WYS_PORT_MAP_ROW::input(in(9), 3, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                WYS_PORT_MAP_ROW::output(out(13), 1).set_name("out13"),
                                WYS_PORT_MAP_ROW::output(out(22), 1).set_name("clk"),
                                WYS_PORT_MAP_ROW::output(out(37), 1).set_name("extclk"),
                                WYS_PORT_MAP_ROW::output(out(111), 1).set_name("clkbad")});
    }

    // A dvn PLL with an extra output 13, inclk 0 and 1 driven by a signal and
    // GND, the six clk enables open, the four extclk enables and the three
    // bus inputs (port 9) as given; every tap unused, with distinct settings.
    PLL* dvn_pll(std::vector<gnx_legality_test::TERM> extclk_enables = {gnx_legality_test::OPEN, gnx_legality_test::OPEN,
                                                                        gnx_legality_test::OPEN, gnx_legality_test::OPEN},
                 std::vector<gnx_legality_test::TERM> bus = {SIG, VCC, SIG})
    {
        // The inputs in order: two inclk (7), six clk enables (8), four extclk enables (199) and
        // three bus inputs (9), fifteen terms in all.
        std::vector<int> inputs{7, 7};
        inputs.insert(inputs.end(), 6, 8);
        inputs.insert(inputs.end(), 4, 199);
        inputs.insert(inputs.end(), 3, 9);
        PLL* atom = pll(DVN, "top|pll", inputs, {13});
        m_builder.connect(atom, {DVN,
                                 {},
                                 {{7, {SIG, GND}},
                                  {8, std::vector<gnx_legality_test::TERM>(6, gnx_legality_test::OPEN)},
                                  {199, std::move(extclk_enables)},
                                  {9, std::move(bus)}},
                                 {}});
        // Multiply factors 10..15 and 20..23 keep every tap different, so no merge happens unless
        // a test makes two of them equal.
        for (int i = 0; i < 6; ++i) atom->set_clk_multiply_by(out(22), i, 10 + i);
        for (int i = 0; i < 4; ++i) atom->set_clk_multiply_by(out(37), i, 20 + i);
        // The feedback source, compensated clock and both inclk periods are set so that the
        // converted parameters have values to map.
        atom->set_feedback_source(3);
        atom->set_compensate_clock(PLL::CLOCK_TYPE(5));
        atom->set_inclk_input_period(0, 10000);
        atom->set_inclk_input_period(1, 8000);
        return atom;
    }
    // A tolv PLL with the two LVDS enable outputs before its own.
    PLL* tolv_pll() { return pll(TOLV, "top|pll", {7}, {112, 113}); }
    // Marks the tap as used and gives it a load, which the caller keeps to check where the tap
    // ends up.
    GNX_KELT_ITERM* use_tap(PLL* atom, int port, int index)
    {
        atom->set_clk_is_used(out(port), index, true);
        return m_builder.fanout_of(oterm(atom, port, index));
    }

    // The conversion, with the messages and debug lines of this call only.
    PLL* convert(PLL* old_wys, int type)
    {
        msg_log_clear();
        // The debug line count is recorded before the call, so that new_debug_lines returns only
        // the lines this call appended.
        m_debug_before = debug_lines().size();
        GNX_KELT_WYSIWYG* result = gnx_kelt_tolv_convert_dvn_pll_wys(old_wys, GNX_WYSIWYG_TYPE(type));
        if (result == nullptr) return nullptr;
        // The converted atom is taken from the service records and adopted by the builder, so it
        // is freed with the fixture.
        return gnx_kelt_node_as<PLL>(m_builder.adopt(m_services.take(result).release()));
    }
    std::vector<std::string> new_debug_lines() const
    {
        const std::vector<std::string> all = debug_lines();
        return {all.begin() + std::ptrdiff_t(m_debug_before), all.end()};
    }

    GNX_TEST_ATOM_INTERFACE m_interface;
    std::size_t m_debug_before = 0;
};

// How each term of an atom is connected: source, constant and inversion of
// the inputs, loads and inversion of the outputs.
using TERM_ROW = std::tuple<int, bool, const GNX_KELT_OTERM*, bool, std::vector<const GNX_KELT_ITERM*>>;
// Snapshots every term so that two snapshots can be compared to show whether anything moved.
// Output port types are offset by 1000 so an output row cannot equal an input row of the same
// port. Input rows carry an empty load list, and output rows carry a null source and their loads
// in fanout order.
std::vector<TERM_ROW> terms_of(const GNX_KELT_WYSIWYG* atom)
{
    std::vector<TERM_ROW> rows;
    for (const GNX_KELT_ITERM* iterm : atom->citerms())
        rows.emplace_back(int(iterm->get_port_type()), iterm->is_connected(), iterm->get_source(), iterm->is_inverted(),
                          std::vector<const GNX_KELT_ITERM*>{});
    for (const GNX_KELT_OTERM* oterm : atom->coterms()) {
        std::vector<const GNX_KELT_ITERM*> loads;
        for (const GNX_KELT_ITERM* load = oterm->get_first_fanout(); load != nullptr; load = load->get_next_fanout())
            loads.push_back(load);
        rows.emplace_back(1000 + int(oterm->get_port_type()), oterm->has_fanout(), nullptr, oterm->is_inverted(), loads);
    }
    return rows;
}

TEST_F(ConvertDvnPllTest, RefusalsInOrderDeleteTheNewAtom)
{
    using SET = std::function<void(PLL*)>;
    // Returns a setter that replaces the atom's mode with one that has only the listed bits set.
    const auto mode = [](std::vector<std::uint32_t> bits) {
        return [bits](PLL* pll) {
            GNX_WYSIWYG_MODE m;
            for (std::uint32_t bit : bits) m.set(bit);
            pll->replace_mode(m);
        };
    };
    // A parameter refusal posts 14160 with the unit and the parameter name.
    const auto param = [](const char* name) { return p(14160, {"pll_unit", name}); };
    // Six used clk taps with distinct settings and a used extclk: no place.
    const SET crowded = [this](PLL* pll) {
        for (int i = 0; i < 6; ++i) use_tap(pll, 22, i);
        use_tap(pll, 37, 0);
    };
    const struct
    {
        const char* what;
        int old_type;
        int new_type;
        SET set;
        std::vector<POSTED> posted;  // empty with `converted`: a warning at most
        bool converted;
    } cases[] = {
        {"advanced mode", DVN, TOLV, [](PLL* o) { o->set_user_specified_as_advanced(true); },
         {p(14159, {"pll_unit"})}, false},
        {"skip VCO", DVN, TOLV, [](PLL* o) { o->set_allow_skip_vco(true); }, {param(WYS_DVN_PLL_SKIP_VCO)}, false},
        {"an extclk without a place", DVN, TOLV, crowded, {p(14163, {"0", "pll_unit"})}, false},
        {"advanced with skip VCO: identical taps are not merged", DVN, TOLV,
         [&](PLL* o) {
             // Making clk 1 equal to clk 0 would free a place if the taps were merged. In advanced
             // mode they are not, so the extclk still refuses and all three messages are posted.
             crowded(o);
             o->set_clk_multiply_by(out(22), 1, 10);  // clk 1 as clk 0
             o->set_user_specified_as_advanced(true);
             o->set_allow_skip_vco(true);
         },
         {p(14159, {"pll_unit"}), param(WYS_DVN_PLL_SKIP_VCO), p(14163, {"0", "pll_unit"})}, false},
        {"a receiver clock resource only warns", DVN, TOLV,
         [](PLL* o) { o->set_rx_outclock_resource(PLL::CLOCK_TYPE(17)); },
         {p(14162, {"pll_unit", WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE})}, true},
        {"switch-over type 0", TOLV, PENDRA2, [](PLL* o) { o->set_switch_over_type(GNX_PLL_SWITCH_OVER_TYPE_ENUM(0)); },
         {param(WYS_TOLV_PLL_SWITCH_OVER_TYPE)}, false},
        {"switch-over type 0 to a simplified switch-over", TOLV, OBRUM,
         [](PLL* o) { o->set_switch_over_type(GNX_PLL_SWITCH_OVER_TYPE_ENUM(0)); }, {}, true},
        {"switch-over on loss of clock", TOLV, PENDRA2, [](PLL* o) { o->set_switch_over_on_lossclk(true); },
         {param(WYS_DVN_PLL_SWITCH_OVER_ON_LOSSCLK)}, false},
        {"switch-over on loss of clock to a simplified switch-over", TOLV, OBRUM,
         [](PLL* o) { o->set_switch_over_on_lossclk(true); }, {}, true},
        {"switch-over on gated lock", DVN, OBRUM, [](PLL* o) { o->set_switch_over_on_gated_lock(true); },
         {param(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK)}, false},
        {"switch-over counter", DVN, OBRUM, [](PLL* o) { o->set_enable_switch_over_counter(true); },
         {param(WYS_DVN_PLL_ENABLE_SWITCH_OVER_COUNTER)}, false},
        {"spread spectrum", DVN, OBRUM, [](PLL* o) { o->set_spread_period(5); }, {param(WYS_DVN_PLL_SPREAD_FREQ)},
         false},
        {"bandwidth type", DVN, PENDRA2, [](PLL* o) { o->set_bandwidth_type(PLL::BANDWIDTH_LOW); },
         {param(WYS_DVN_PLL_BANDWIDTH_TYPE)}, false},
        {"custom bandwidth", DVN, OBRUM, [](PLL* o) { o->set_bandwidth_type(PLL::BANDWIDTH_CUSTOM); },
         {param(WYS_DVN_PLL_BANDWIDTH_TYPE)}, false},
        {"custom bandwidth without any programmability", DVN, PENDRA2,
         [](PLL* o) { o->set_bandwidth_type(PLL::BANDWIDTH_CUSTOM); },
         {param(WYS_DVN_PLL_BANDWIDTH_TYPE), param(WYS_DVN_PLL_BANDWIDTH_TYPE)}, false},
        {"external feedback", DVN, OBRUM, mode({44}), {param(WYS_DV_OPERATION_MODE)}, false},
        {"external feedback with another bit", DVN, OBRUM, mode({44, 45}), {}, true},
        {"zero delay buffer", DVN, OBRUM, mode({43}),
         {p(14170, {"pll_unit"})}, false},
        {"sclkout phase shifts", TOLV, VARROW,
         [](PLL* o) {
             // Both sclkout phase shifts are reported, including the one set to 0.
             o->set_clk_phase_shift(out(350), 0, 0);
             o->set_clk_phase_shift(out(350), 1, 500);
         },
         {param(WYS_TOLV_PLL_SCLKOUT0_PHASE_SHIFT), param(WYS_TOLV_PLL_SCLKOUT1_PHASE_SHIFT)}, false},
        {"several refusals, each reported", DVN, OBRUM,
         [](PLL* o) {
             // The settings are made in the order spread, counter, skip VCO, but the messages come
             // out as skip VCO, counter, spread. The order of the checks decides the order of the
             // messages.
             o->set_spread_period(5);
             o->set_enable_switch_over_counter(true);
             o->set_allow_skip_vco(true);
         },
         {param(WYS_DVN_PLL_SKIP_VCO), param(WYS_DVN_PLL_ENABLE_SWITCH_OVER_COUNTER), param(WYS_DVN_PLL_SPREAD_FREQ)},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PLL* old_wys = c.old_type == DVN ? dvn_pll() : tolv_pll();
        c.set(old_wys);
        const std::size_t made = m_services.creations().size();
        PLL* result = convert(old_wys, c.new_type);
        EXPECT_EQ(posted(), c.posted);
        // Every case creates exactly one new atom, refused or not. An empty live() afterwards
        // shows that a refused atom was deleted and a converted one adopted.
        ASSERT_EQ(m_services.creations().size(), made + 1);
        EXPECT_EQ(m_services.creations().back().wanted, GNX_KELT_WYS_CONVERSION_CLASS::DVN_PLL);
        EXPECT_TRUE(m_services.live().empty());
        const std::vector<std::string> debug = new_debug_lines();
        if (!c.converted) {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(debug.back(), "Error: cannot convert dvn PLL wys top|pll");
            // Each refusal's first message carries a location.
            EXPECT_FALSE(gnx_test::messages().empty() || gnx_test::messages()[0].locations.empty());
            continue;
        }
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(debug.back(), "Remapped PLL top|pll to this family");
    }
}

TEST_F(ConvertDvnPllTest, RefusalDebugLinesAndNoMergeInAdvancedMode)
{
    // Each refusal also writes its own debug line. No line starts with "Merged", and clk 1 stays
    // marked as used on the old atom.
    PLL* old_wys = dvn_pll();
    for (int i = 0; i < 6; ++i) use_tap(old_wys, 22, i);
    use_tap(old_wys, 37, 0);
    old_wys->set_clk_multiply_by(out(22), 1, 10);  // mergeable with clk 0
    old_wys->set_user_specified_as_advanced(true);
    old_wys->set_allow_skip_vco(true);
    EXPECT_EQ(convert(old_wys, TOLV), nullptr);
    const std::vector<std::string> debug = new_debug_lines();
    const auto has = [&](const std::string& line) { return std::find(debug.begin(), debug.end(), line) != debug.end(); };
    EXPECT_TRUE(has("Error: cannot convert dvn PLL using advanced parameters"));
    EXPECT_TRUE(has("Error: cannot convert dvn PLL with skip_vco=on"));
    EXPECT_TRUE(has("Error: cannot convert dvn extclk[] to clk[]"));
    EXPECT_EQ(std::count_if(debug.begin(), debug.end(), [](const std::string& l) { return l.starts_with("Merged"); }),
              0);
    EXPECT_TRUE(old_wys->get_clk_is_used(out(22), 1));
}

TEST_F(ConvertDvnPllTest, OutputWithoutAPlaceRefusesBeforeAnythingMoves)
{
    // The first extclk enable is driven by a signal and the other three are open.
    PLL* old_wys = dvn_pll({SIG, gnx_legality_test::OPEN, gnx_legality_test::OPEN, gnx_legality_test::OPEN});
    use_tap(old_wys, 22, 0);
    // Clk enable 0 tied to VCC, a clk 0 delay option and primary clock 1 are all things a
    // successful conversion would change. The unchanged snapshot shows the refusal came first.
    iterm(old_wys, 8, 0)->set_vcc();
    use_tap(old_wys, 37, 0);  // placed on clk 1, and its enable with it
    GNX_KELT_ITERM* stranded = m_builder.fanout_of(oterm(old_wys, 13, 0));  // the tolv PLL has no output 13
    old_wys->get_instance_name()->set_option(gnx_kelt_pll_clk_time_delay_params[0], "500 ps");
    old_wys->set_primary_clock(1);
    const std::vector<TERM_ROW> before = terms_of(old_wys);

    EXPECT_EQ(convert(old_wys, TOLV), nullptr);

    // Only the missing place for output 13 is reported.
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(14161, {"pll_unit", "out13"})}));
    EXPECT_EQ(terms_of(old_wys), before);
    EXPECT_EQ(stranded->get_source(), oterm(old_wys, 13, 0));
    // The stranded load is left on output 13 and is not tied off.
    EXPECT_FALSE(stranded->is_vcc());
    EXPECT_TRUE(written().empty());
    EXPECT_TRUE(m_services.live().empty());
    EXPECT_EQ(new_debug_lines().back(), "Error: cannot convert dvn PLL wys top|pll");
}

TEST_F(ConvertDvnPllTest, DvnPllBecomesATolvPll)
{
    PLL* old_wys = dvn_pll({SIG, gnx_legality_test::OPEN, gnx_legality_test::OPEN, gnx_legality_test::OPEN});
    std::vector<GNX_KELT_ITERM*> clk_loads;
    for (int i = 0; i < 6; ++i) clk_loads.push_back(use_tap(old_wys, 22, i));
    old_wys->set_clk_multiply_by(out(22), 1, 10);  // clk 1 as clk 0: merged into it
    GNX_KELT_ITERM* extclk_load = use_tap(old_wys, 37, 0);
    // Extclk 0 has multiply factor 4, which ends up as clk 1's multiply parameter.
    old_wys->set_clk_multiply_by(out(37), 0, 4);
    GNX_KELT_ITERM* clkbad_load = m_builder.fanout_of(oterm(old_wys, 111, 0));
    old_wys->set_feedback_source(0);
    old_wys->set_compensate_clock(PLL::CLOCK_TYPE(13));  // extclk 0
    // Primary clock 1 swaps inclk 0 and inclk 1 on the new atom.
    old_wys->set_primary_clock(1);
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    // A clk 0 delay of 500 ps and a phase of 1000 ps are combined into a single phase of 1500 ps.
    iname->set_option(gnx_kelt_pll_clk_time_delay_params[0], "500 ps");
    iname->set_option(gnx_kelt_pll_clk_phase_shift_params[0], "1000 ps");
    const GNX_KELT_OTERM* inclk_signal = iterm(old_wys, 7, 0)->get_source();
    const GNX_KELT_OTERM* enable_signal = iterm(old_wys, 199, 0)->get_source();
    const GNX_KELT_OTERM* bus_signal = iterm(old_wys, 9, 0)->get_source();

    PLL* new_wys = convert(old_wys, TOLV);

    ASSERT_NE(new_wys, nullptr);
    EXPECT_EQ(int(new_wys->get_wysiwyg_type()), TOLV);
    EXPECT_EQ(int(new_wys->get_original_wysiwyg_type()), DVN);
    EXPECT_EQ(new_wys->get_instance_name_id(), old_wys->get_instance_name_id());
    const std::string delay = gnx_kelt_pll_clk_time_delay_params[0];
    const std::string phase = gnx_kelt_pll_clk_phase_shift_params[0];
    // The expected messages in order: the merge of clk 1 into clk 0, extclk 0 placed on clk 1, the
    // delay and phase combined with their sum, and 14167 with only the unit.
    EXPECT_EQ(posted(), (std::vector<POSTED>{
                            p(14168, {"clk", "1", "clk", "0", "pll_unit"}),
                            p(14165, {"0", "1", "pll_unit"}),
                            p(14166, {delay, "500 ps", phase, "1000 ps", "1500 ps", "pll_unit"}),
                            p(14167, {"pll_unit"}),
                        }));
    // Outputs: clk 1's loads went to clk 0 in the merge, the extclk to clk 1.
    EXPECT_EQ(clk_loads[0]->get_source(), oterm(new_wys, 22, 0));
    EXPECT_EQ(clk_loads[1]->get_source(), oterm(new_wys, 22, 0));
    for (int i = 2; i < 6; ++i) EXPECT_EQ(clk_loads[std::size_t(i)]->get_source(), oterm(new_wys, 22, i)) << i;
    EXPECT_EQ(extclk_load->get_source(), oterm(new_wys, 22, 1));
    EXPECT_EQ(clkbad_load->get_source(), oterm(new_wys, 111, 0));
    for (const GNX_KELT_OTERM* o : old_wys->coterms()) EXPECT_FALSE(o->has_fanout());
    // Inputs: the primary clock swapped, the extclk enable on clk 1's enable,
    // the whole bus moved although the transfer placed only its first input.
    EXPECT_TRUE(iterm(new_wys, 7, 0)->is_gnd());
    EXPECT_EQ(iterm(new_wys, 7, 1)->get_source(), inclk_signal);
    // The used extclk's enable signal moves to clk 1's enable, beside the extclk itself.
    EXPECT_EQ(iterm(new_wys, 8, 1)->get_source(), enable_signal);
    EXPECT_EQ(iterm(new_wys, 9, 0)->get_source(), bus_signal);
    EXPECT_TRUE(iterm(new_wys, 9, 1)->is_vcc());
    EXPECT_EQ(iterm(new_wys, 9, 2)->get_source(), bus_signal);
    for (const GNX_KELT_ITERM* i : old_wys->citerms()) EXPECT_FALSE(i->is_connected());
    // Parameters, all on the old atom's instance name.
    EXPECT_EQ(option(iname, WYS_TOLV_PLL_SWITCH_OVER_TYPE), WYS_AUTO);
    // Feedback source 0 and compensated clock 13 both come out as the second clk name.
    EXPECT_EQ(option(iname, WYS_DVN_PLL_FEEDBACK_SOURCE), gnx_kelt_pll_clk_names[1]);
    EXPECT_EQ(option(iname, WYS_DVN_PLL_COMPENSATE_CLOCK), gnx_kelt_pll_clk_names[1]);
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_multiply_by_params[1]), "4");
    EXPECT_EQ(option(iname, phase.c_str()), "1500 ps");
    // The inclk 0 frequency is 8000 ps, the old inclk 1 period, so it follows the swap.
    EXPECT_EQ(option(iname, WYS_DVN_PLL_INCLK0_FREQ), "8000 ps");
    EXPECT_EQ(option(iname, WYS_DVN_PLL_TYPE), "(absent)");  // the tolv PLL lets the user choose
    EXPECT_EQ(new_debug_lines().back(), "Remapped PLL top|pll to this family");
    EXPECT_TRUE(m_services.live().empty());
}

TEST_F(ConvertDvnPllTest, TolvLvdsPllBecomesAnObrumPll)
{
    // A parameter row with a default of 9 is registered for OBRUM. Finding "9" on the instance
    // name after conversion shows that the new type's defaults are written there.
    WYS_PARAM_ROW lock;
    lock.name = "lock_high";
    lock.id = WYS_PARAM_TYPE(-1);
    lock.default_int = 9;
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(OBRUM), {lock});
    PLL* old_wys = tolv_pll();
    old_wys->set_vco_multiply_by(8);
    old_wys->set_vco_divide_by(1);
    old_wys->set_inclk_input_period(0, 10000);
    old_wys->set_clk_multiply_by(out(22), 0, 1);
    old_wys->set_clk_divide_by(out(22), 0, 1);
    old_wys->set_self_reset_on_gated_loss_lock(true);
    // Sclkout 0 should move to clk 0 and output 112 to clk 1, while clkbad 1 keeps its own port.
    GNX_KELT_ITERM* sclkout_load = m_builder.fanout_of(oterm(old_wys, 350, 0));
    GNX_KELT_ITERM* enable_load = m_builder.fanout_of(oterm(old_wys, 112, 0));
    GNX_KELT_ITERM* clkbad_load = m_builder.fanout_of(oterm(old_wys, 111, 1));
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();

    PLL* new_wys = convert(old_wys, OBRUM);

    ASSERT_NE(new_wys, nullptr);
    EXPECT_EQ(sclkout_load->get_source(), oterm(new_wys, 22, 0));
    EXPECT_EQ(enable_load->get_source(), oterm(new_wys, 22, 1));
    EXPECT_EQ(clkbad_load->get_source(), oterm(new_wys, 111, 1));
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_phase_shift_params[1]), "8125");  // 0 + (13 x 10000) / 16
    // The VCO multiply factor is written as 0 on the instance name.
    EXPECT_EQ(option(iname, WYS_TOLV_PLL_VCO_MULTIPLY_BY), "0");
    EXPECT_EQ(option(iname, WYS_PLL_SELF_RESET_ON_LOSS_LOCK), WYS_DV_ON);
    EXPECT_EQ(option(iname, "lock_high"), "9");
    // The tolv switch-over type parameter is not present after converting to OBRUM.
    EXPECT_EQ(option(iname, WYS_TOLV_PLL_SWITCH_OVER_TYPE), "(absent)");
    EXPECT_TRUE(posted().empty());

    // A VCO factor of 0 refuses the remap before the connection transfer.
    PLL* refused = tolv_pll();
    // With a VCO multiply factor of 0, 14169 names the factor and the load on sclkout 1 stays on
    // the old atom.
    refused->set_vco_multiply_by(0);
    GNX_KELT_ITERM* load = m_builder.fanout_of(oterm(refused, 350, 1));
    EXPECT_EQ(convert(refused, OBRUM), nullptr);
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(14169, {"pll_unit", WYS_TOLV_PLL_VCO_MULTIPLY_BY})}));
    EXPECT_EQ(load->get_source(), oterm(refused, 350, 1));
}

TEST_F(ConvertDvnPllTest, AtomsThatCannotBeConverted)
{
    gnx_legality_test::ATOM desc;
    desc.type = DVN;  // the type, but a plain atom
    // The atom has the dvn PLL type number but is not a PLL object, so it is refused with only a
    // debug line that names the expected class. No atom is created.
    GNX_KELT_WYSIWYG* plain = m_builder.build(desc, "top|plain");
    msg_log_clear();
    EXPECT_EQ(gnx_kelt_tolv_convert_dvn_pll_wys(plain, GNX_WYSIWYG_TYPE(TOLV)), nullptr);
    EXPECT_TRUE(posted().empty());
    EXPECT_NE(debug_lines().back().find("GNX_KELT_WYSIWYG_DVN_PLL"), std::string::npos);
    EXPECT_TRUE(m_services.creations().empty());

    auto stop = stop_of([] { gnx_kelt_tolv_convert_dvn_pll_wys(nullptr, GNX_WYSIWYG_TYPE(TOLV)); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "old_wys != 0");
    // A PLL with no instance name stops on the iname check.
    PLL* unnamed = pll(DVN, nullptr);
    stop = stop_of([&] { gnx_kelt_tolv_convert_dvn_pll_wys(unnamed, GNX_WYSIWYG_TYPE(TOLV)); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "iname != 0");

    // A primary clock other than 0 or 1 stops after the connections moved.
    PLL* old_wys = dvn_pll();
    // With the primary clock at 2, the connections are moved before the stop, unlike the refusals
    // above.
    old_wys->set_primary_clock(2);
    stop = stop_of([&] { convert(old_wys, TOLV); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "primary_clock == 1");
}

}  // namespace
