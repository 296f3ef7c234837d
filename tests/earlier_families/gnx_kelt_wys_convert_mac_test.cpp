// The remaps of DSP multipliers and output blocks to another family's type:
// the checks with their messages, the new block freed on failure, and on
// success the moved connections, the removed inputs and the rewired features.

#include "gnx_conversion_test_services.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_convert_mac.h"
#include "gnx_kelt_wys_mac.h"

#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_hierarchy/hdb_option.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::ATOM;
using gnx_legality_test::GND;
using gnx_legality_test::INPUTS;
using gnx_legality_test::many;
using gnx_legality_test::OPEN;
using gnx_legality_test::p;
using gnx_legality_test::PARENT;
using gnx_legality_test::POSTED;
using gnx_legality_test::SIG;
using gnx_legality_test::VCC;
using MULT = GNX_KELT_WYSIWYG_MAC_MULT;
using OUT = GNX_KELT_WYSIWYG_MAC_OUT;

constexpr int CANNOT_REMAP_OUTPUT_PI = 14265;
constexpr int MULT_CANNOT_REMAP_PORT = 14266;
constexpr int CANNOT_REMAP_MODE = 14267;
constexpr int CANNOT_REMAP_MODE_WITH_DYNAMIC_PORT = 14268;
constexpr int OUT_CANNOT_REMAP_PORT = 14269;
constexpr int CANNOT_REMAP_MODE_WITH_GREATER_WIDTH = 14270;
constexpr int PORT_WIDTH_TOO_LOW = 14312;

// Fixture that declares port maps for every DSP type the remaps touch, loads each block at the
// name top|mac and runs a remap against the fixture's own services, m_services.
class ConvertMacTest : public ConversionFixture
{
protected:
    void SetUp() override
    {
        ConversionFixture::SetUp();
        // Every DSP type with every port the tests use; the limited output
        // block 10374 lacks the add/sub ports, as the target family does.
        const std::vector<int> all = {12, 13, 15, 171, 172, 275, 276, 277, 278, 279, 281, 283, 284, 285, 286,
                                      287, 288, 289, 290, 291, 293, 294, 295};
        // Each of these types gets the full port list, so ports 283 and 284 exist on them but not
        // on 10374.
        for (int type : {10373, 10410, 10502, 10304, 10411, 10503}) mac_port_map(type, all);
        std::vector<int> limited = all;
        std::erase_if(limited, [](int port) { return port == 283 || port == 284; });
        mac_port_map(10374, limited);
    }
    // Replaces the type's port map: each listed input gets width 72 when it is port 12 to 15, else
    // 4, all marked variable width, followed by one output row for port 3 at width 144.
    static void mac_port_map(int type, const std::vector<int>& inputs)
    {
        std::vector<WYS_PORT_MAP_ROW> rows;
        for (int port : inputs)
            rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), port >= 12 && port <= 15 ? 72 : 4,
                                                   WYS_PORT_FLAG_VARIABLE_WIDTH));
        // The data outputs only: the transfer types a new block's outputs by these rows.
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 144));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), std::move(rows));
    }
    // Loads the description as CLASS under the single name top|mac, which the expected message
    // arguments ("mac") and debug lines ("top|mac") rely on.
    template <class CLASS>
    CLASS* block(const ATOM& desc)
    {
        return loaded_as<CLASS>(desc, "top|mac");
    }
    // Runs the remap; a result is taken from the services, so only atoms the
    // remap made and did not return stay on their list.
    std::unique_ptr<GNX_KELT_WYSIWYG> run(const std::function<GNX_KELT_WYSIWYG*()>& remap)
    {
        // Cleared first so posted() and debug_lines() hold only what this remap wrote.
        msg_log_clear();
        GNX_KELT_WYSIWYG* result = remap();
        // Exactly one block is made per remap, whether it succeeds or not.
        EXPECT_EQ(m_services.creations().size(), 1u);
        // Only a non-null result is taken out of the services into the returned owner; a failed
        // remap hands back nothing.
        return result != nullptr ? m_services.take(result) : nullptr;
    }
    // Reads the option on the atom's instance name, with 1 as the third argument; nullopt when the
    // name has no such option.
    static std::optional<std::string> option(const GNX_KELT_WYSIWYG* atom, const char* name)
    {
        const HDB_OPTION* found = HDB_PARAMETER::get_option(atom->get_instance_name(), name, 1);
        return found != nullptr ? std::optional<std::string>(found->get_value_str()) : std::nullopt;
    }
    static int count_of(const GNX_KELT_WYSIWYG* atom, int port)
    {
        int count = 0;
        // Counts terms of one port type by index from 0 until the first missing index; two terms
        // at 0 and 1 give 2, and a port with none gives 0.
        while (atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), static_cast<unsigned short>(count)) != nullptr)
            ++count;
        return count;
    }
};

// ---- the multiplier ------------------------------------------------------------------

TEST_F(ConvertMacTest, MultiplierChecksReportEachProblemAndFreeTheNewBlock)
{
    // One failing remap each: the target type, extra inputs, the dynamic-mode flag, whether
    // scan-out gets fanout, and the messages expected in the order they are posted.
    struct CASE
    {
        const char* what;
        int target;
        std::vector<INPUTS> inputs;
        bool dynamic_mode;
        bool scan_out_fanout;
        std::vector<POSTED> posted;
    };
    const std::vector<CASE> cases = {
        {"dynamic mode with a driven mode port", 10373, {{288, {SIG}}, {279, {GND}}}, true, false,
         {p(MULT_CANNOT_REMAP_PORT, {"mac", "MODE"}), p(CANNOT_REMAP_MODE, {"mac", "DYNAMIC"})}},
        {"scan chain tied to VCC or used through its atom-side term", 10373, {{277, {VCC}}, {278, {PARENT}}}, false,
         false, {p(MULT_CANNOT_REMAP_PORT, {"mac", "SOURCEA"}), p(MULT_CANNOT_REMAP_PORT, {"mac", "SOURCEB"})}},
        {"round then saturate, saturate last", 10373, {{285, {SIG}}, {291, {VCC}}}, false, false,
         {p(MULT_CANNOT_REMAP_PORT, {"mac", "ROUND"}), p(MULT_CANNOT_REMAP_PORT, {"mac", "SATURATE"})}},
        {"scan-out B with fanout reported once", 10373, {}, false, true,
         {p(MULT_CANNOT_REMAP_PORT, {"mac", "SCANOUTB"})}},
        // A saturating target with scan-out keeps every port but the dynamic mode.
        {"saturating target: only the dynamic mode fails", 10410, {{285, {SIG}}, {277, {SIG}}, {279, {SIG}}}, true,
         true, {p(MULT_CANNOT_REMAP_PORT, {"mac", "ZEROACC"}), p(CANNOT_REMAP_MODE, {"mac", "DYNAMIC"})}},
    };
    // Each case builds a fresh block, so no state carries over between cases.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ATOM desc;
        desc.type = GNX_TOLV_MAC_MULT_ENUM;
        desc.inputs = c.inputs;
        // Two operand terms on port 12 are always added; the last check below shows they are still
        // connected after the failure.
        desc.inputs.push_back(many(12, 2));
        // Three outputs of port 107; only the second and third get fanout, and only when the case
        // asks for scan-out fanout.
        desc.outputs = {{107, false}, {107, c.scan_out_fanout}, {107, c.scan_out_fanout}};
        MULT* old_mac = block<MULT>(desc);
        old_mac->set_dynamic_mode(c.dynamic_mode);
        old_mac->set_input_port_width(DB_INPUT_PORT_TYPE(13), 3);
        // A local services object is installed so this case's creations are counted on their own;
        // m_services is put back after the loop.
        TEST_CONVERSION_SERVICES services;
        services.install();
        msg_log_clear();

        // Every case must fail and return null.
        EXPECT_EQ(gnx_kelt_obrum_convert_mac_mult_wys(old_mac, GNX_WYSIWYG_TYPE(c.target)), nullptr);

        EXPECT_EQ(posted(), c.posted);
        ASSERT_EQ(services.creations().size(), 1u);
        EXPECT_EQ(services.creations()[0].wanted, CLASS::MAC_MULT);
        EXPECT_TRUE(services.live().empty());
        // Nothing moved: the old block keeps its operands.
        EXPECT_TRUE(old_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(12), 0)->is_connected());
    }
    m_services.install();
}

// A target without the saturating features: the checks pass and the inputs for those features are
// dropped from the new block.
TEST_F(ConvertMacTest, MultiplierWithoutSaturatingFeaturesLosesThoseInputs)
{
    ATOM desc;
    desc.type = GNX_TOLV_MAC_MULT_ENUM;
    // Two operands on port 12, constants or opens on 285, 291, 277 and 276, and on 275 a real
    // signal followed by an open input.
    desc.inputs = {many(12, 2), {285, {GND}}, {291, {OPEN}}, {277, {GND}}, {275, {SIG, OPEN}}, {276, {GND}}};
    MULT* old_mac = block<MULT>(desc);
    // The driver of the first old operand, which the test expects at index 1 of port 12 on the new
    // block.
    const GNX_KELT_OTERM* driver = old_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(12), 0)->get_source();

    const auto new_wys = run([&] { return gnx_kelt_obrum_convert_mac_mult_wys(old_mac, GNX_OBRUM_MAC_MULT_ENUM); });

    ASSERT_NE(new_wys, nullptr);
    EXPECT_EQ(new_wys->get_wysiwyg_type(), GNX_OBRUM_MAC_MULT_ENUM);
    EXPECT_NE(gnx_kelt_node_as<MULT>(new_wys.get()), nullptr);
    EXPECT_EQ(new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(12), 1)->get_source(), driver);
    EXPECT_FALSE(old_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(12), 0)->is_connected());
    // Port 278 was never given an input, so it must stay absent too.
    for (int port : {285, 291, 277, 278}) EXPECT_EQ(count_of(new_wys.get(), port), 0) << port;
    // The cut keeps only the unconnected input and warns about the real signal.
    EXPECT_EQ(count_of(new_wys.get(), 275), 1);
    EXPECT_FALSE(new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(275), 0)->is_connected());
    // Port 276 was tied to ground and is removed entirely.
    EXPECT_EQ(count_of(new_wys.get(), 276), 0);
    // The one message is the width warning for the signal cut from port 275.
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].id, std::uint32_t(PORT_WIDTH_TOO_LOW));
    EXPECT_FALSE(new_wys->is_converted_wysiwyg());
}

// The plain atom has the multiplier's type but is built directly rather than loaded as the DSP
// class, so both remaps refuse it with a debug line naming the class they expected.
TEST_F(ConvertMacTest, WrongClassIsRefusedAndNullIsAnInternalError)
{
    ATOM desc;
    desc.type = GNX_TOLV_MAC_MULT_ENUM;  // the type, but a plain atom
    GNX_KELT_WYSIWYG* plain = m_builder.build(desc, "top|plain");
    EXPECT_EQ(gnx_kelt_obrum_convert_mac_mult_wys(plain, GNX_OBRUM_MAC_MULT_ENUM), nullptr);
    EXPECT_NE(debug_lines().back().find("GNX_KELT_WYSIWYG_MAC_MULT"), std::string::npos);
    EXPECT_EQ(gnx_kelt_obrum_convert_mac_out_wys(plain, GNX_OBRUM_MAC_OUT_ENUM), nullptr);
    EXPECT_NE(debug_lines().back().find("GNX_KELT_WYSIWYG_MAC_OUT"), std::string::npos);
    // Refusal happens before any block is made.
    EXPECT_TRUE(m_services.creations().empty());
    // A null block and, below, a block without an instance name each stop with an internal error
    // quoting the failed condition.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_obrum_convert_mac_out_wys(nullptr, GNX_OBRUM_MAC_OUT_ENUM), "old_wys != 0");
    desc.named = false;
    MULT* unnamed = block<MULT>(desc);
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_obrum_convert_mac_mult_wys(unnamed, GNX_OBRUM_MAC_MULT_ENUM), "iname != 0");
}

// ---- the output block ----------------------------------------------------------------

TEST_F(ConvertMacTest, OutputBlockChecksReportEveryProblem)
{
    // One failing output-block remap: source and target types, mode bits to set, extra inputs,
    // data-out width, the overflow inversion, and the expected messages in order.
    struct CASE
    {
        const char* what;
        int source;
        int target;
        std::vector<unsigned> mode;
        std::vector<INPUTS> inputs;
        int width;  // data-out width
        bool overflow_invert;
        int invert_bit;  // -1: none
        std::vector<POSTED> posted;
    };
    // The one-level adder rows show the width check running first, with arguments 40 and 36; at
    // exactly 36 only the driven SIGNA is reported, because 172 is tied to VCC.
    const std::vector<CASE> cases = {
        {"rounding port tied to VCC", 10503, 10374, {92}, {{286, {VCC}}, {287, {GND}}}, 8, false, -1,
         {p(OUT_CANNOT_REMAP_PORT, {"mac", "ROUND0"})}},
        {"dynamic mode: saturation and mode ports, then the mode", 10503, 10374, {99},
         {{294, {SIG}}, {291, {PARENT}}, {289, {SIG}}, {293, {GND}}}, 8, false, -1,
         {p(OUT_CANNOT_REMAP_PORT, {"mac", "MULTABSATURATE"}), p(OUT_CANNOT_REMAP_PORT, {"mac", "SATURATE"}),
          p(OUT_CANNOT_REMAP_PORT, {"mac", "MODE0"}), p(CANNOT_REMAP_MODE, {"mac", "DYNAMIC"})}},
        {"driven add/sub fails, a constant passes", 10503, 10374, {}, {{283, {VCC}}, {284, {SIG}}}, 8, false, -1,
         {p(OUT_CANNOT_REMAP_PORT, {"mac", "ADDNSUB1"})}},
        {"one-level adder too wide with driven signs", 10503, 10374, {94}, {{171, {SIG}}, {172, {SIG}}}, 40, false,
         -1,
         {p(CANNOT_REMAP_MODE_WITH_GREATER_WIDTH, {"mac", "ONE_LEVEL_ADDER", "40", "36"}),
          p(CANNOT_REMAP_MODE_WITH_DYNAMIC_PORT, {"mac", "SIGNA", "ONE_LEVEL_ADDER"}),
          p(CANNOT_REMAP_MODE_WITH_DYNAMIC_PORT, {"mac", "SIGNB", "ONE_LEVEL_ADDER"})}},
        {"one-level adder at 36 bits with a driven SIGNA", 10503, 10374, {94}, {{171, {SIG}}, {172, {VCC}}}, 36,
         false, -1, {p(CANNOT_REMAP_MODE_WITH_DYNAMIC_PORT, {"mac", "SIGNA", "ONE_LEVEL_ADDER"})}},
        {"inverted overflow", 10304, 10374, {}, {}, 8, true, -1, {p(CANNOT_REMAP_OUTPUT_PI, {"mac"})}},
        {"inverted top data-out bit", 10304, 10374, {}, {}, 70, false, 69, {p(CANNOT_REMAP_OUTPUT_PI, {"mac"})}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ATOM desc;
        desc.type = c.source;
        desc.inputs = c.inputs;
        desc.inputs.push_back(many(12, 2));
        OUT* old_mac = block<OUT>(desc);
        // Mode bits are set one at a time; an empty list leaves the block in its default mode.
        for (unsigned bit : c.mode) old_mac->set_mode(bit);
        old_mac->set_output_port_width(DB_OUTPUT_PORT_TYPE(3), unsigned(c.width));
        // The inversion of output port 102, index 0, is always written, so a case without overflow
        // inversion sets it to false explicitly.
        old_mac->set_output_prog_invert(DB_OUTPUT_PORT_TYPE(102), 0, c.overflow_invert);
        // For the 70-bit case, bit 69 is the top data-out bit, which is inverted.
        if (c.invert_bit >= 0) old_mac->set_output_prog_invert(DB_OUTPUT_PORT_TYPE(3), unsigned(c.invert_bit), true);
        TEST_CONVERSION_SERVICES services;
        services.install();
        msg_log_clear();

        // Like the multiplier cases, each remap must return null, free its new block and leave the
        // operands in place.
        EXPECT_EQ(gnx_kelt_obrum_convert_mac_out_wys(old_mac, GNX_WYSIWYG_TYPE(c.target)), nullptr);

        EXPECT_EQ(posted(), c.posted);
        ASSERT_EQ(services.creations().size(), 1u);
        EXPECT_EQ(services.creations()[0].wanted, CLASS::MAC_OUT);
        EXPECT_TRUE(services.live().empty());
        EXPECT_TRUE(old_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(12), 0)->is_connected());
    }
    m_services.install();
}

// A multiply-accumulate block, mode bit 92, going to the limited type 10374 that has no add/sub
// ports.
TEST_F(ConvertMacTest, MultiplyAccumulateToLimitedBlockMovesDataBAndWritesAdderModes)
{
    ATOM desc;
    desc.type = GNX_TOLV_MAC_OUT_ENUM;
    // Port 13 has three terms, with a VCC tie in the middle to show that constants move along with
    // signals.
    desc.inputs = {{13, {SIG, VCC, SIG}}, {283, {GND}}, {284, {VCC}}, {286, {GND}}, {291, {GND}}};
    OUT* old_mac = block<OUT>(desc);
    old_mac->set_mode(92);
    old_mac->set_input_port_width(DB_INPUT_PORT_TYPE(13), 3);
    std::vector<const GNX_KELT_OTERM*> drivers;
    // The old drivers are recorded by index so the moved connections can be matched one to one.
    for (unsigned short i = 0; i < 3; ++i)
        drivers.push_back(old_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(13), i)->get_source());

    const auto new_wys = run([&] { return gnx_kelt_obrum_convert_mac_out_wys(old_mac, GNX_OBRUM_MAC_OUT_ENUM); });

    ASSERT_NE(new_wys, nullptr);
    OUT* new_mac = gnx_kelt_node_as<OUT>(new_wys.get());
    ASSERT_NE(new_mac, nullptr);
    EXPECT_TRUE(new_mac->need_four_mult_accum_conversion());
    EXPECT_FALSE(new_mac->need_operand_swapping_conversion());
    // The width of 3 moves from port 13 to port 15, and port 13 is left at 0.
    EXPECT_EQ(new_mac->get_input_port_width(DB_INPUT_PORT_TYPE(15)), 3u);
    EXPECT_EQ(new_mac->get_input_port_width(DB_INPUT_PORT_TYPE(13)), 0u);
    for (unsigned short i = 0; i < 3; ++i) {
        const GNX_KELT_ITERM* data_d = new_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(15), i);
        ASSERT_NE(data_d, nullptr) << i;
        EXPECT_EQ(data_d->get_source(), drivers[i]) << i;
        EXPECT_FALSE(new_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(13), i)->is_connected()) << i;
    }
    // The middle term is still tied to VCC after moving to port 15.
    EXPECT_TRUE(new_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(15), 1)->is_vcc());
    // The rounding and saturation inputs are gone; port 283 of a
    // multiply-accumulate block sets the accumulator's operation.
    for (int port : {286, 287, 291, 294, 295}) EXPECT_EQ(count_of(new_mac, port), 0) << port;
    // With 283 tied to GND and 284 tied to VCC, the expected settings are SUB for the accumulator
    // and ADD for first adder 1, while first adder 0 is not written.
    EXPECT_EQ(option(new_mac, WYS_OBRUM_MAC_ACC_ADDER_OPERATION), WYS_MAC_ADDER_MODE_SUB);
    EXPECT_EQ(option(new_mac, WYS_OBRUM_MAC_FIRST_ADDER1_MODE), WYS_MAC_ADDER_MODE_ADD);
    EXPECT_EQ(option(new_mac, WYS_OBRUM_MAC_FIRST_ADDER0_MODE), std::nullopt);
    const std::vector<std::string> debug = debug_lines();
    EXPECT_NE(std::find(debug.begin(), debug.end(),
                        "Remapped MAC top|mac from dynamic add/sub to configurable static adders"),
              debug.end());
    // The remap's last debug line, after the one about the adders above.
    EXPECT_EQ(debug.back(), "Remapped Feldric_MAC mult-accum top|mac to Obrum");
    EXPECT_TRUE(posted().empty());
}

// A one-level adder (mode bits 94 and 98) going to the limited type; its top data-out term moves
// to the new block and operand swapping is flagged.
TEST_F(ConvertMacTest, OneLevelAdderBecomesLimitedAndMovesItsTopOutput)
{
    ATOM desc;
    desc.type = GNX_TOLV_MAC_OUT_ENUM;
    desc.options = {{WYS_DV_OPERATION_MODE, WYS_DVN_MAC_OUT_ONE_LEVEL_ADDER}, {WYS_DVN_MAC_DATAA_WIDTH, "3"}};
    desc.inputs = {many(12, 3), {283, {VCC}}, {171, {GND}}};
    // Four data-out terms, with fanout on the first and on the last, which is the top one at width
    // 4.
    desc.outputs = {{3, true}, {3, false}, {3, false}, {3, true}};
    OUT* old_mac = block<OUT>(desc);
    old_mac->set_mode(94);
    old_mac->set_mode(98);
    old_mac->set_output_port_width(DB_OUTPUT_PORT_TYPE(3), 4);
    // The load on the old block's output term 3, the fourth data-out term.
    const GNX_KELT_ITERM* top_sink = old_mac->get_output_term(3)->get_first_fanout();

    const auto new_wys = run([&] { return gnx_kelt_obrum_convert_mac_out_wys(old_mac, GNX_OBRUM_MAC_OUT_ENUM); });

    ASSERT_NE(new_wys, nullptr);
    OUT* new_mac = gnx_kelt_node_as<OUT>(new_wys.get());
    EXPECT_EQ(new_mac->get_output_port_width(DB_OUTPUT_PORT_TYPE(3)), 4);
    // The new block is expected to have index 3 of port 3, carrying the same load, while the old
    // term is left with no fanout.
    const GNX_KELT_OTERM* top = new_mac->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 3);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->get_first_fanout(), top_sink);
    EXPECT_FALSE(old_mac->get_output_term(3)->has_fanout());
    EXPECT_TRUE(new_mac->need_operand_swapping_conversion());
    EXPECT_FALSE(new_mac->need_four_mult_accum_conversion());
    // Without mode bit 92, port 283 sets the first adder's mode.
    EXPECT_EQ(option(new_mac, WYS_OBRUM_MAC_FIRST_ADDER0_MODE), WYS_MAC_ADDER_MODE_ADD);
    EXPECT_EQ(option(new_mac, WYS_OBRUM_MAC_ACC_ADDER_OPERATION), std::nullopt);
    EXPECT_EQ(debug_lines().back(), "Remapped MAC top|mac from one_level_adder to limited one_level_adder");
}

// In a level with a namespace of its own the adder modes go to the old
// block's name, which the new block shares, not to the global name that has
// the same id; the debug lines name the block by it too.
TEST_F(ConvertMacTest, AdderModesInALevelWithItsOwnNamespaceGoToTheOldBlocksName)
{
    ATOM desc;
    desc.type = GNX_TOLV_MAC_OUT_ENUM;
    desc.named = false;
    desc.inputs = {{13, {SIG}}, {283, {GND}}, {284, {VCC}}};
    OUT* old_mac = block<OUT>(desc);
    // The block is named in a level with its own namespace, and a global name is made whose id
    // matches it, as asserted on the next line.
    HDB_INSTANCE_NAME* iname = place_in_own_level(old_mac, "top|mac");
    HDB_INSTANCE_NAME* other = named("top|other");
    ASSERT_EQ(other->get_id(), iname->get_id());
    old_mac->set_mode(92);
    old_mac->set_input_port_width(DB_INPUT_PORT_TYPE(13), 1);

    const auto new_wys = run([&] { return gnx_kelt_obrum_convert_mac_out_wys(old_mac, GNX_OBRUM_MAC_OUT_ENUM); });

    ASSERT_NE(new_wys, nullptr);
    // Reads options by instance name rather than by atom, so the two names that share one id can
    // be told apart.
    auto option_of = [](const HDB_INSTANCE_NAME* name, const char* param) {
        const HDB_OPTION* found = HDB_PARAMETER::get_option(name, param, 1);
        return found != nullptr ? std::optional<std::string>(found->get_value_str()) : std::nullopt;
    };
    EXPECT_EQ(option_of(iname, WYS_OBRUM_MAC_ACC_ADDER_OPERATION), WYS_MAC_ADDER_MODE_SUB);
    EXPECT_EQ(option_of(iname, WYS_OBRUM_MAC_FIRST_ADDER1_MODE), WYS_MAC_ADDER_MODE_ADD);
    // The global name with the same id must get neither adder option.
    EXPECT_EQ(option_of(other, WYS_OBRUM_MAC_ACC_ADDER_OPERATION), std::nullopt);
    EXPECT_EQ(option_of(other, WYS_OBRUM_MAC_FIRST_ADDER1_MODE), std::nullopt);
    const std::vector<std::string> debug = debug_lines();
    EXPECT_NE(std::find(debug.begin(), debug.end(),
                        "Remapped MAC top|mac from dynamic add/sub to configurable static adders"),
              debug.end());
    EXPECT_EQ(debug.back(), "Remapped Feldric_MAC mult-accum top|mac to Obrum");
}

// In a level with a namespace of its own whose name id the global namespace
// does not have, the remap neither stops for want of a name nor leaves the
// moved top output unnamed.
TEST_F(ConvertMacTest, OneLevelAdderInALevelWithItsOwnNamespaceNamesItsTopOutput)
{
    // The same one-level adder remap, but in a level whose name id the global namespace lacks.
    ATOM desc;
    desc.type = GNX_TOLV_MAC_OUT_ENUM;
    desc.named = false;
    desc.inputs = {many(12, 3), {283, {VCC}}};
    desc.outputs = {{3, false}, {3, false}, {3, false}, {3, true}};
    OUT* old_mac = block<OUT>(desc);
    HDB_INSTANCE_NAME* iname = place_in_own_level(
        old_mac, "top|unit|mac",
        {{WYS_DV_OPERATION_MODE, WYS_DVN_MAC_OUT_ONE_LEVEL_ADDER}, {WYS_DVN_MAC_DATAA_WIDTH, "3"}});
    // Confirms that the id is missing globally, which is the case this test covers.
    ASSERT_EQ(hdb_get_global_namespace()->get_instance_name(iname->get_id()), nullptr);
    old_mac->set_mode(94);
    old_mac->set_output_port_width(DB_OUTPUT_PORT_TYPE(3), 4);

    const auto new_wys = run([&] { return gnx_kelt_obrum_convert_mac_out_wys(old_mac, GNX_OBRUM_MAC_OUT_ENUM); });

    // On failure, the posted messages are printed to show which check stopped the remap.
    ASSERT_NE(new_wys, nullptr) << testing::PrintToString(posted());
    const GNX_KELT_OTERM* top = new_wys->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 3);
    ASSERT_NE(top, nullptr);
    // The moved top output carries the old block's name id.
    EXPECT_EQ(top->get_instance_name_id(), iname->get_id());
    const HDB_OPTION* adder = HDB_PARAMETER::get_option(iname, WYS_OBRUM_MAC_FIRST_ADDER0_MODE, 1);
    ASSERT_NE(adder, nullptr);
    EXPECT_STREQ(adder->get_value_str(), WYS_MAC_ADDER_MODE_ADD);
    EXPECT_EQ(debug_lines().back(), "Remapped MAC top|unit|mac from one_level_adder to limited one_level_adder");
}

// A multiply-accumulate block of another source type going to the full target: port 12's width and
// connections move to port 13.
TEST_F(ConvertMacTest, MultiplyAccumulateToFullBlockMovesDataAToDataB)
{
    ATOM desc;
    desc.type = GNX_DVN_MAC_OUT_ENUM;
    desc.inputs = {many(12, 2)};
    OUT* old_mac = block<OUT>(desc);
    old_mac->set_mode(92);
    old_mac->set_input_port_width(DB_INPUT_PORT_TYPE(12), 2);
    // The driver of the old block's second input term, which is expected at index 1 of port 13.
    const GNX_KELT_OTERM* driver = old_mac->get_input_term(1)->get_source();

    const auto new_wys = run([&] { return gnx_kelt_obrum_convert_mac_out_wys(old_mac, GNX_CALDER_MAC_OUT_ENUM); });

    ASSERT_NE(new_wys, nullptr);
    OUT* new_mac = gnx_kelt_node_as<OUT>(new_wys.get());
    EXPECT_EQ(new_mac->get_input_port_width(DB_INPUT_PORT_TYPE(13)), 2u);
    EXPECT_EQ(new_mac->get_input_port_width(DB_INPUT_PORT_TYPE(12)), 0u);
    EXPECT_EQ(new_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(13), 1)->get_source(), driver);
    // No four-multiplier accumulate conversion is flagged for this target.
    EXPECT_FALSE(new_mac->need_four_mult_accum_conversion());
}

TEST_F(ConvertMacTest, OneLevelAdderStopsOnAMissingTopOutputAndOnAnOverwideInversionMask)
{
    ATOM desc;
    desc.type = GNX_TOLV_MAC_OUT_ENUM;
    // Only one data-out term exists although the width is 4, so the top term at index 3 is missing
    // and the remap stops on it.
    desc.outputs = {{3, false}};
    OUT* old_mac = block<OUT>(desc);
    old_mac->set_mode(94);
    old_mac->set_output_port_width(DB_OUTPUT_PORT_TYPE(3), 4);
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_obrum_convert_mac_out_wys(old_mac, GNX_OBRUM_MAC_OUT_ENUM),
                               "old_oterm != NULL");

    ATOM wide;
    wide.type = GNX_DVN_MAC_OUT_ENUM;
    OUT* dvn = block<OUT>(wide);
    // A width of 100 makes the inversion mask too wide for the remap's dword indexing, so it stops
    // with an internal error.
    dvn->set_output_port_width(DB_OUTPUT_PORT_TYPE(3), 100);
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_obrum_convert_mac_out_wys(dvn, GNX_OBRUM_MAC_OUT_ENUM),
                               "*dword_index < DWORD_BITS");
}

}  // namespace
