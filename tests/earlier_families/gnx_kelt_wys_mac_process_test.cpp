// The DSP processing of the dvn, tolv and obrum families: register indexes by
// type, the output block's operation mode and inversions, the tolv order of
// reads, the obrum modes and flags, and the class tests.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_mac.h"
#include "gnx_mac_test_access.h"

#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_enum.h>

#include <algorithm>

namespace mac_process_test {

using MULT = GNX_KELT_WYSIWYG_MAC_MULT;
using OUT = GNX_KELT_WYSIWYG_MAC_OUT;
using ACCESS = GNX_KELT_WYSIWYG_MAC_TEST_ACCESS;
// Port type 3 is the data output throughout these tests. Its 96 inversion bits are the ones
// checked by inversion().
constexpr int DATA_OUT = 3;
// This is the default option set for output blocks. Without an operation mode, visit_dvn_mac_out
// stops with "Missing MAC_OUT operation mode", as the OperationModeBits test shows.
const EARLIER_OPTIONS ONE_LEVEL = {{WYS_DV_OPERATION_MODE, "one_level_adder"}};

class MacProcessTest : public EarlierVisitFixture
{
protected:
    // The counter gives each atom its own instance path, for example "top|mult_1" and then
    // "top|mult_2", so options set on one name never reach another atom.
    std::string fresh(const char* path) { return std::string(path) + "_" + std::to_string(++m_names); }
    MULT* mult(int type, EARLIER_OPTIONS options = {}, const std::vector<int>& inputs = {})
    {
        return make<MULT>(type, fresh("top|mult").c_str(), options, inputs);
    }
    OUT* out(int type, EARLIER_OPTIONS options = ONE_LEVEL)
    {
        return make<OUT>(type, fresh("top|out").c_str(), options);
    }
    // The base options are inserted in front of the extra ones. For example, with({X}) yields
    // {operation mode one_level_adder, X}.
    static EARLIER_OPTIONS with(EARLIER_OPTIONS more, const EARLIER_OPTIONS& base = ONE_LEVEL)
    {
        more.insert(more.begin(), base.begin(), base.end());
        return more;
    }
    // The 96 data-out inversion bits.
    static std::vector<bool> inversion(const OUT* o)
    {
        std::vector<bool> bits;
        for (unsigned i = 0; i < 96; ++i) bits.push_back(o->is_output_prog_invert(DB_OUTPUT_PORT_TYPE(DATA_OUT), i));
        return bits;
    }
    int m_names = 0;
};

// ---- the dvn multiplier and output block -------------------------------------------------

TEST_F(MacProcessTest, MultiplierDataOutRegisterOnlyWhereTheTypeHasOne)
{
    // For 10016 and 10373 the data-out clock and clear both read 0 after the visit, although the
    // options ask for 2 and 1. The other three types take clock 2 and clear 1.
    struct CASE
    {
        int type;
        int data_out_clock;
    } cases[] = {{10016, 0}, {10303, 2}, {10410, 2}, {10502, 2}, {10373, 0}};
    for (const CASE& c : cases) {
        MULT* m = mult(c.type, {{WYS_DVN_MAC_OUTPUT_CLOCK, "2"}, {WYS_DVN_MAC_OUTPUT_CLEAR, "1"}});
        m_process.visit_dvn_mac_mult(m);
        EXPECT_EQ(m->get_output_port_clock(DB_OUTPUT_PORT_TYPE(DATA_OUT)), c.data_out_clock) << c.type;
        EXPECT_EQ(m->get_output_port_clear(DB_OUTPUT_PORT_TYPE(DATA_OUT)), c.data_out_clock == 0 ? 0 : 1) << c.type;
    }
}

TEST_F(MacProcessTest, MultiplierIndexesAndCounts)
{
    // absent is given two terms of port 7 and one of port 6, and after the visit their widths read
    // 2 and 1. It has no register options, so every clock and clear checked below stays -1.
    MULT* absent = mult(10303, {}, {7, 7, 6});
    MULT* given = mult(10303, {{WYS_DVN_MAC_DATAA_CLOCK, "1"},
                               {WYS_DVN_MAC_SIGNB_CLEAR, "0"},
                               {WYS_DVN_MAC_DATAB_CLOCK, "NONE"}});
    m_process.visit_dvn_mac_mult(absent);
    m_process.visit_dvn_mac_mult(given);
    EXPECT_EQ(absent->get_input_port_width(DB_INPUT_PORT_TYPE(7)), 2u);
    EXPECT_EQ(absent->get_input_port_width(DB_INPUT_PORT_TYPE(6)), 1u);
    for (int port : {12, 13, 171, 172}) {
        EXPECT_EQ(absent->get_input_port_clock(DB_INPUT_PORT_TYPE(port)), -1) << port;
        EXPECT_EQ(absent->get_input_port_clear(DB_INPUT_PORT_TYPE(port)), -1) << port;
    }
    EXPECT_EQ(absent->get_output_port_clock(DB_OUTPUT_PORT_TYPE(DATA_OUT)), -1);
    // The DATAA clock lands on port 12 and the SIGNB clear lands on port 172. The DATAB clock text
    // "NONE" leaves port 13 unregistered.
    EXPECT_EQ(given->get_input_port_clock(DB_INPUT_PORT_TYPE(12)), 1);
    EXPECT_EQ(given->get_input_port_clock(DB_INPUT_PORT_TYPE(13)), -1);  // the none text
    EXPECT_EQ(given->get_input_port_clear(DB_INPUT_PORT_TYPE(172)), 0);
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(MacProcessTest, OutputBlockAddSubRegistersOnlyWhereTheTypeHasThem)
{
    // 10304 and 10503 keep the add/sub clock on port 283 and the pipeline clear on port 284. On
    // 10017 both read 0 instead.
    for (const auto& [type, expected] : {std::pair{10304, 1}, {10017, 0}, {10503, 1}}) {
        OUT* o = out(type, with({{WYS_DVN_MAC_ADDNSUB0_CLOCK, "1"}, {WYS_DVN_MAC_ADDNSUB1_PIPELINE_CLEAR, "1"}}));
        m_process.visit_dvn_mac_out(o);
        EXPECT_EQ(o->get_input_port_clock(DB_INPUT_PORT_TYPE(283)), expected) << type;
        EXPECT_EQ(o->get_pipeline_clear(DB_INPUT_PORT_TYPE(284)), expected) << type;
        // step 4 runs for every type
        EXPECT_EQ(o->get_input_port_clock(DB_INPUT_PORT_TYPE(279)), -1) << type;
        EXPECT_EQ(o->get_output_bank_clock(DB_OUTPUT_PORT_TYPE(DATA_OUT), 0), -1) << type;
    }
}

TEST_F(MacProcessTest, OutputBlockRegistersGoToTheirRoles)
{
    // Each option lands on its own role. The SIGNA pipeline clock goes to the pipeline clock of
    // port 171, not to its input clock. The output clock and clear go to bank 0 of the data
    // output. The ZEROACC clear goes to the input clear of port 279.
    OUT* o = out(10304, with({{WYS_DVN_MAC_SIGNA_PIPELINE_CLOCK, "1"},
                              {WYS_DVN_MAC_OUTPUT_CLOCK, "0"},
                              {WYS_DVN_MAC_OUTPUT_CLEAR, "1"},
                              {WYS_DVN_MAC_ZEROACC_CLEAR, "1"}}));
    m_process.visit_dvn_mac_out(o);
    EXPECT_EQ(o->get_pipeline_clock(DB_INPUT_PORT_TYPE(171)), 1);
    EXPECT_EQ(o->get_output_bank_clock(DB_OUTPUT_PORT_TYPE(DATA_OUT), 0), 0);
    EXPECT_EQ(o->get_output_bank_clear(DB_OUTPUT_PORT_TYPE(DATA_OUT), 0), 1);
    EXPECT_EQ(o->get_input_port_clear(DB_INPUT_PORT_TYPE(279)), 1);
    EXPECT_EQ(o->get_input_port_clock(DB_INPUT_PORT_TYPE(171)), -1);
}

TEST_F(MacProcessTest, OperationModeBits)
{
    struct CASE
    {
        const char* mode;
        std::uint32_t bit;
    } cases[] = {{"OUTPUT_ONLY", 91}, {"accumulator_chain_out", 93}, {"36_bit_multiply", 98}, {"double", 101}};
    for (const CASE& c : cases) {
        OUT* o = out(10304, {{WYS_DV_OPERATION_MODE, c.mode}});
        m_process.visit_dvn_mac_out(o);
        for (std::uint32_t bit = 91; bit <= 101; ++bit) EXPECT_EQ(o->mode_is_set(bit), bit == c.bit) << c.mode;
    }
    struct STOP
    {
        EARLIER_OPTIONS options;
        const char* text;
    } stops[] = {{{}, "Missing MAC_OUT operation mode"},
                 {{{WYS_DV_OPERATION_MODE, "triple"}}, "Unknown MAC_OUT operation mode"}};
    // Both the missing and the unknown mode stop the visit, with a condition naming its cause and
    // the file gnx_kelt_wys_dvn.
    for (const STOP& s : stops) {
        OUT* o = out(10304, s.options);
        const auto stop = stop_of([&] { m_process.visit_dvn_mac_out(o); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, s.text);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_dvn");
    }
}

TEST_F(MacProcessTest, DataOutInversion)
{
    struct CASE
    {
        const char* literal;  // null: absent
        std::vector<int> set;  // the bits set among 0..95 afterwards
    } cases[] = {
        {nullptr, {}},
        {"8'b10100011", {0, 1, 5, 7}},
        {"16'hA5F0", {4, 5, 6, 7, 8, 10, 13, 15}},
    };
    // All 96 bits are set to true before the visit, so a bit reads false afterwards only if the
    // visit wrote it. For "16'hA5F0", 0xA5F0 is 1010 0101 1111 0000 from bit 15 down to bit 0,
    // which sets bits 4 to 7, 8, 10, 13 and 15.
    for (const CASE& c : cases) {
        OUT* o = out(10304, c.literal ? with({{WYS_DVN_MAC_DATA_OUT_PROG_INVERT, c.literal}}) : ONE_LEVEL);
        for (unsigned i = 0; i < 96; ++i) o->set_output_prog_invert(DB_OUTPUT_PORT_TYPE(DATA_OUT), i, true);
        m_process.visit_dvn_mac_out(o);
        // Bits beyond the literal (beyond 72 without one) keep their values.
        const unsigned read = c.literal == nullptr ? 72 : c.literal[0] == '8' ? 8 : 16;
        std::vector<bool> expected(96, true);
        for (unsigned i = 0; i < read; ++i) expected[i] = false;
        for (int i : c.set) expected[std::size_t(i)] = true;
        EXPECT_EQ(inversion(o), expected) << (c.literal ? c.literal : "absent");
    }
    // The digit 2 is not binary, so the literal is rejected as a whole and the visit stops.
    OUT* bad = out(10304, with({{WYS_DVN_MAC_DATA_OUT_PROG_INVERT, "8'b1012"}}));
    const auto stop = stop_of([&] { m_process.visit_dvn_mac_out(bad); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "bad dataout mac prog_invert param");
}

TEST_F(MacProcessTest, OverflowInversion)
{
    struct CASE
    {
        const char* literal;
        bool invert;
    } cases[] = {{nullptr, false}, {"1'b1", true}, {"2'b10", false}};
    for (const CASE& c : cases) {
        OUT* o = out(10304, c.literal ? with({{WYS_DVN_MAC_OVERFLOW_PROG_INVERT, c.literal}}) : ONE_LEVEL);
        o->set_output_prog_invert(DB_OUTPUT_PORT_TYPE(102), 0, true);
        m_process.visit_dvn_mac_out(o);
        EXPECT_EQ(o->is_output_prog_invert(DB_OUTPUT_PORT_TYPE(102), 0), c.invert) << (c.literal ? c.literal : "-");
    }
    // "z" is not accepted as a bit value, so the visit stops.
    OUT* bad = out(10304, with({{WYS_DVN_MAC_OVERFLOW_PROG_INVERT, "1'bz"}}));
    const auto stop = stop_of([&] { m_process.visit_dvn_mac_out(bad); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "bad overflow mac prog_invert param");
}

// A plain GNX_KELT_WYSIWYG carrying a DSP type number is not of the MAC classes. Each visit clears
// m_result, leaves mode bit 94 unset and logs "not a DSP".
TEST_F(MacProcessTest, AtomOfAnotherClassIsLeftUntouched)
{
    struct CASE
    {
        int type;
        void (GNX_KELT_WYS_PROCESS_PARAM_IMPL::*visit)(GNX_KELT_WYSIWYG*);
    } cases[] = {
        {10303, &GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_mac_mult},
        {10304, &GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_mac_out},
        {10502, &GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_mac_mult},
        {10503, &GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_mac_out},
        {10373, &GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_mac_mult},
        {10374, &GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_mac_out},
    };
    for (const CASE& c : cases) {
        m_process.m_result = true;
        GNX_KELT_WYSIWYG* plain = make<GNX_KELT_WYSIWYG>(c.type, fresh("top|plain").c_str(), ONE_LEVEL);
        (m_process.*c.visit)(plain);
        EXPECT_FALSE(m_process.m_result) << c.type;
        EXPECT_FALSE(plain->mode_is_set(94)) << c.type;
    }
    EXPECT_TRUE(has_debug_line("not a DSP"));
    const auto stop = stop_of([&] { m_process.visit_tolv_mac_out(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "wys != 0");  // the dvn operation's check comes first
}

// ---- tolv ---------------------------------------------------------------------------------------

TEST_F(MacProcessTest, TolvMultiplierSettingsAndBypass)
{
    struct CASE
    {
        const char* bypass;  // null: absent
        bool set;
    } cases[] = {{nullptr, false}, {"YeS", true}, {"yes", true}, {"no", false}, {"y", false}};
    for (const CASE& c : cases) {
        EARLIER_OPTIONS options = {{WYS_TOLV_MAC_ROUND_CLOCK, "1"}, {WYS_TOLV_MAC_MODE_CLEAR, "0"}};
        if (c.bypass != nullptr) options.push_back({WYS_TOLV_MAC_BYPASS_MULTIPLIER, c.bypass});
        MULT* m = mult(10502, options);
        if (c.bypass == nullptr) m->set_bypass_multiplier(true);
        m_process.visit_tolv_mac_mult(m);
        EXPECT_EQ(m->is_bypass_multiplier(), c.set) << (c.bypass ? c.bypass : "absent");
        // The round clock goes to port 285 and the mode clear to port 288. Port 279 receives
        // nothing and stays -1.
        EXPECT_EQ(m->get_input_port_clock(DB_INPUT_PORT_TYPE(285)), 1);
        EXPECT_EQ(m->get_input_port_clear(DB_INPUT_PORT_TYPE(288)), 0);
        EXPECT_EQ(m->get_input_port_clock(DB_INPUT_PORT_TYPE(279)), -1);
    }
}

TEST_F(MacProcessTest, TolvOutputBlockReadsEachKindOverAllPortsFirst)
{
    // Unreadable texts warn in the order of reading: the saturate-1 pipeline
    // clock (second kind, last port) comes before the round-0 clear (third
    // kind, first port).
    OUT* o = out(10503, with({{WYS_TOLV_MAC_ROUND0_CLEAR, "a"},
                              {WYS_TOLV_MAC_SATURATE1_PIPELINE_CLOCK, "b"},
                              {WYS_TOLV_MAC_MODE1_CLOCK, "2"},
                              {WYS_TOLV_MAC_OUTPUT7_CLEAR, "1"},
                              {WYS_TOLV_MAC_DATAC_FORCED_TO_ZERO, "YES"}}));
    // Port 12 starts as forced to zero. No DATAA option is given, and the visit treats the absent
    // option as "no".
    o->set_input_port_forced_to_zero(DB_INPUT_PORT_TYPE(12), true);
    const std::size_t before = gnx_test::messages().size();
    m_process.visit_tolv_mac_out(o);
    const auto posted = gnx_test::messages();
    std::vector<std::string> order;
    for (std::size_t i = before; i < posted.size(); ++i) order.push_back(posted[i].formatted_text);
    // Only the two unreadable texts, "a" and "b", produce messages, and they come in the order the
    // visit reads them.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(order[0].find("saturate1_pipeline_clock"), std::string::npos) << order[0];
    EXPECT_NE(order[1].find("round0_clear"), std::string::npos) << order[1];

    // The MODE1 clock lands on port 290 and the OUTPUT7 clear on bank 7 of the data output. Bank 3
    // has no option and stays -1. DATAC forced to zero lands on port 14.
    EXPECT_EQ(o->get_input_port_clock(DB_INPUT_PORT_TYPE(290)), 2);
    EXPECT_EQ(o->get_output_bank_clear(DB_OUTPUT_PORT_TYPE(DATA_OUT), 7), 1);
    EXPECT_EQ(o->get_output_bank_clock(DB_OUTPUT_PORT_TYPE(DATA_OUT), 3), -1);
    EXPECT_FALSE(o->is_input_port_forced_to_zero(DB_INPUT_PORT_TYPE(12)));  // absent: no
    EXPECT_TRUE(o->is_input_port_forced_to_zero(DB_INPUT_PORT_TYPE(14)));
}

// ---- obrum ---------------------------------------------------------------------------------

TEST_F(MacProcessTest, ObrumOutputBlockDefaults)
{
    OUT* o = out(10374);
    // Every field is changed first, so the checks below show that the visit writes each default
    // itself rather than leaving the loaded values in place.
    ACCESS::change_every_field(o);
    m_process.visit_obrum_mac_out(o);
    for (int port : {285, 291, 545, 546, 547, 548, 549}) {
        EXPECT_EQ(o->get_input_port_clock(DB_INPUT_PORT_TYPE(port)), -1) << port;
        EXPECT_EQ(o->get_input_port_clear(DB_INPUT_PORT_TYPE(port)), -1) << port;
    }
    for (int port : {12, 14}) EXPECT_EQ(o->get_pipeline_clock(DB_INPUT_PORT_TYPE(port)), -1) << port;
    EXPECT_EQ(o->get_output_register_clear(DB_INPUT_PORT_TYPE(544)), -1);
    // The defaults are looked up through the same translators the visit uses, and are first
    // checked to equal the enum constants.
    const int add = zol_get_translator<GNX_MAC_ADDER_MODE_ENUM>()->string_to_value(WYS_MAC_ADDER_MODE_ADD);
    const int nearest = zol_get_translator<GNX_MAC_ROUND_MODE_ENUM>()->string_to_value(
        WYS_MAC_ROUND_MODE_NEAREST_INTEGER);
    const int asymmetric = zol_get_translator<GNX_MAC_SATURATE_MODE_ENUM>()->string_to_value(
        WYS_MAC_SATURATE_MODE_ASYMMETRIC);
    EXPECT_EQ(add, int(GNX_MAC_ADDER_MODE_ADD));
    EXPECT_EQ(nearest, int(GNX_MAC_ROUND_MODE_NEAREST_INTEGER));
    EXPECT_EQ(asymmetric, int(GNX_MAC_SATURATE_MODE_ASYMMETRIC));
    EXPECT_EQ(int(o->get_first_adder_mode(DB_INPUT_PORT_TYPE(12))), add);
    EXPECT_EQ(int(o->get_first_adder_mode(DB_INPUT_PORT_TYPE(14))), add);
    EXPECT_EQ(int(o->get_second_adder_mode(DB_INPUT_PORT_TYPE(12))), add);
    EXPECT_EQ(int(o->get_round_mode(DB_INPUT_PORT_TYPE(285))), nearest);
    EXPECT_EQ(int(o->get_round_mode(DB_INPUT_PORT_TYPE(548))), nearest);
    EXPECT_EQ(int(o->get_saturate_mode(DB_INPUT_PORT_TYPE(291))), asymmetric);
    EXPECT_EQ(int(o->get_saturate_mode(DB_INPUT_PORT_TYPE(549))), asymmetric);
    // Without grounding options, none of the eight pairs of data port 12 to 15 and sign port 171
    // or 172 is internally grounded.
    for (int data : {12, 13, 14, 15})
        for (int sign : {171, 172})
            EXPECT_FALSE(o->is_input_port_internally_grounded(DB_INPUT_PORT_TYPE(data), DB_INPUT_PORT_TYPE(sign)));
}

TEST_F(MacProcessTest, ObrumOutputBlockModesFlagsAndRegisters)
{
    // The options set first adder 1 to SUB on port 14, the chain-out round mode on port 548 and
    // the saturate mode on port 291. "sideways" is an accumulator operation the translator does
    // not know. MULTC_SIGNB grounds pair (14, 172). The second-adder clear goes to the output
    // register of port 12, the rotate-output clock to that of port 546, and a tolv saturate
    // pipeline clock to port 291.
    OUT* o = out(10374, with({{WYS_OBRUM_MAC_FIRST_ADDER1_MODE, "SUB"},
                              {WYS_OBRUM_MAC_ROUND_CHAIN_OUT_MODE, "nearest_even"},
                              {WYS_OBRUM_MAC_SATURATE_MODE, "symmetric"},
                              {WYS_OBRUM_MAC_ACC_ADDER_OPERATION, "sideways"},
                              {WYS_OBRUM_MAC_MULTC_SIGNB_INTERNALLY_GROUNDED, "true"},
                              {WYS_OBRUM_MAC_SECOND_ADDER_CLEAR, "1"},
                              {WYS_OBRUM_MAC_ROTATE_OUTPUT_CLOCK, "0"},
                              {WYS_TOLV_MAC_SATURATE_PIPELINE_CLOCK, "1"}}));
    m_process.visit_obrum_mac_out(o);
    EXPECT_EQ(o->get_first_adder_mode(DB_INPUT_PORT_TYPE(14)), GNX_MAC_ADDER_MODE_SUB);
    EXPECT_EQ(o->get_round_mode(DB_INPUT_PORT_TYPE(548)), GNX_MAC_ROUND_MODE_NEAREST_EVEN);
    EXPECT_EQ(o->get_saturate_mode(DB_INPUT_PORT_TYPE(291)), GNX_MAC_SATURATE_MODE_SYMMETRIC);
    // An unknown text stores the translator's answer.
    EXPECT_EQ(std::uint32_t(o->get_second_adder_mode(DB_INPUT_PORT_TYPE(12))), std::uint32_t(-1));
    EXPECT_TRUE(o->is_input_port_internally_grounded(DB_INPUT_PORT_TYPE(14), DB_INPUT_PORT_TYPE(172)));
    EXPECT_FALSE(o->is_input_port_internally_grounded(DB_INPUT_PORT_TYPE(14), DB_INPUT_PORT_TYPE(171)));
    EXPECT_EQ(o->get_output_register_clear(DB_INPUT_PORT_TYPE(12)), 1);
    EXPECT_EQ(o->get_output_register_clock(DB_INPUT_PORT_TYPE(546)), 0);
    EXPECT_EQ(o->get_pipeline_clock(DB_INPUT_PORT_TYPE(291)), 1);
}

TEST_F(MacProcessTest, ObrumMultiplierScanOutSignsAndBypass)
{
    // The SCANOUTA clock goes to output port 106, whose clear stays -1. The grounding preset on
    // port 171 is cleared because no SIGN_A option is given, while SIGN_B "TRUE" grounds port 172.
    MULT* m = mult(10373, {{WYS_OBRUM_MAC_SCANOUTA_CLOCK, "1"},
                           {WYS_DVN_MAC_SIGN_B_INTERNALLY_GROUNDED, "TRUE"},
                           {WYS_TOLV_MAC_BYPASS_MULTIPLIER, "Yes"}});
    m->set_input_port_internally_grounded(DB_INPUT_PORT_TYPE(171), true);
    m_process.visit_obrum_mac_mult(m);
    EXPECT_EQ(m->get_output_port_clock(DB_OUTPUT_PORT_TYPE(106)), 1);
    EXPECT_EQ(m->get_output_port_clear(DB_OUTPUT_PORT_TYPE(106)), -1);
    EXPECT_FALSE(m->is_input_port_internally_grounded(DB_INPUT_PORT_TYPE(171)));
    EXPECT_TRUE(m->is_input_port_internally_grounded(DB_INPUT_PORT_TYPE(172)));
    EXPECT_TRUE(m->is_bypass_multiplier());
}

TEST_F(MacProcessTest, TranslatorsKnowTheVocabularyTexts)
{
    const ZOL_ENUM_TRANSLATOR* adder = zol_get_translator<GNX_MAC_ADDER_MODE_ENUM>();
    const ZOL_ENUM_TRANSLATOR* round = zol_get_translator<GNX_MAC_ROUND_MODE_ENUM>();
    const ZOL_ENUM_TRANSLATOR* saturate = zol_get_translator<GNX_MAC_SATURATE_MODE_ENUM>();
    ASSERT_NE(adder, nullptr);
    ASSERT_NE(round, nullptr);
    ASSERT_NE(saturate, nullptr);
    EXPECT_EQ(adder->string_to_value(WYS_MAC_ADDER_MODE_SUB), int(GNX_MAC_ADDER_MODE_SUB));
    EXPECT_EQ(round->string_to_value(WYS_MAC_ROUND_MODE_NEAREST_EVEN), int(GNX_MAC_ROUND_MODE_NEAREST_EVEN));
    EXPECT_EQ(saturate->string_to_value(WYS_MAC_SATURATE_MODE_SYMMETRIC), int(GNX_MAC_SATURATE_MODE_SYMMETRIC));
    EXPECT_EQ(adder->string_to_value("nearest_even"), -1);
}

}  // namespace mac_process_test
