// Building an atom's parameter holder from its instance options, with the
// illegal-value and hidden-parameter reports.

#include "gnx_param_check_fixture.h"

#include <orvo_switches/sw_switches.h>

#include <memory>

namespace holder_create_tests {
namespace {

// Parameter ids of the rows that SetUp registers for type 7; the comments give each row's name,
// default and switch.
constexpr int TYPE = 7;
constexpr int SPEED = 2001;  // "speed": slow or fast, default slow
constexpr int LABEL = 2002;  // "label": any text, default "lbl"
constexpr int LANES = 2003;  // hidden integer, default 4, switch "allow_lanes"
constexpr int STYLE = 2004;  // hidden text, default "plain", switch "allow_style"
constexpr int DELAY = 2005;  // hidden with only some values legal: "d0" (default) or "d1"

class HolderCreation : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        // Lanes is built from a plain integer row with default 4. Lanes, style and delay are
        // wrapped by hidden() together with the switch that permits a non-default value.
        WYS_PARAM_ROW lanes = gnx_test::param_row("lanes", WYS_PARAM_TYPE(LANES), WYS_PARAM_DATA_INTEGER, {}, "", 4);
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE),
                             {valid_row("speed", SPEED, {"slow", "fast"}, "slow", "slow or fast"),
                              valid_row("label", LABEL, {}, "lbl"), hidden(lanes, "allow_lanes"),
                              hidden(valid_row("style", STYLE, {}, "plain"), "allow_style"),
                              hidden(valid_row("delay", DELAY, {"d0", "d1"}, "d0", "d0 or d1"), "allow_delay")});
    }

    // The unique_ptr makes the test own the returned holder; a null result means that creation was
    // refused.
    std::unique_ptr<WYS_PARAM_HOLDER> create(GNX_KELT_WYSIWYG* atom, bool option_lookup_flag = true)
    {
        return std::unique_ptr<WYS_PARAM_HOLDER>(gnx_kelt_create_param_holder(atom, nullptr, option_lookup_flag));
    }
    static std::string text(const WYS_PARAM_HOLDER& holder, int param)
    {
        std::string value;
        holder.get_param_str(WYS_PARAM_TYPE(param), &value);
        return value;
    }
};

TEST_F(HolderCreation, OptionsFillTheHolderAndMissingOnesAnswerWithDefaults)
{
    GNX_KELT_WYSIWYG* a = atom(TYPE, named("top|u1", {{"SPEED", "Fast"}, {"lanes", "4"}}));
    const auto holder = create(a);
    ASSERT_NE(holder, nullptr);
    // "SPEED" in the options matches the row "speed" despite the case, and the value is stored as
    // given ("Fast").
    EXPECT_EQ(text(*holder, SPEED), "Fast");
    EXPECT_EQ(text(*holder, LABEL), "lbl");
    EXPECT_EQ(text(*holder, STYLE), "plain");
    // Only the two options given (speed and lanes) are stored in the table. Label and style are
    // not stored, yet they answer with their defaults.
    EXPECT_EQ(holder->impl().get_param_table().size(), 2u);
    EXPECT_TRUE(gnx_test::messages().empty());
}

TEST_F(HolderCreation, AnEmptySupportListGivesAnEmptyHolder)
{
    // With no parameter rows, the option "warp" is ignored rather than reported. The holder is
    // still made, with an empty table, the atom's type and the default mode.
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE), {});
    const auto holder = create(atom(TYPE, named("top|u1", {{"speed", "warp"}})));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->impl().get_param_table().size(), 0u);
    EXPECT_EQ(holder->impl().get_atom_type(), GNX_WYSIWYG_TYPE(TYPE));
    EXPECT_EQ(holder->impl().get_atom_mode(), DEV_PHYS_IMPL_DEFAULT);
}

TEST_F(HolderCreation, AnAtomWithoutInstanceNameHasNoOptions)
{
    const auto holder = create(atom(TYPE));
    ASSERT_NE(holder, nullptr);
    // Without an instance name there are no options, so speed answers "slow" and nothing is
    // reported.
    EXPECT_EQ(text(*holder, SPEED), "slow");
    EXPECT_TRUE(gnx_test::messages().empty());
}

TEST_F(HolderCreation, EveryIllegalValueIsReportedThenTheHolderIsNull)
{
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE), {valid_row("a", 1, {"x"}, "x", "x only"),
                                                  valid_row("b", 2, {"y"}, "y", "y only"),
                                                  valid_row("c", 3, {"z"}, "z", "z only")});
    // Each of the three options is illegal for its row. The unit name set here is the second
    // argument of every report.
    HDB_INSTANCE_NAME* iname = named("top|u1", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    iname->set_unit_name("unit_u1");
    EXPECT_EQ(create(atom(TYPE, iname)), nullptr);

    // Every illegal value is reported, in row order, as 14024 with name, unit, value and the row's
    // legal text, each at the fixture schema. Only after all reports is the holder null.
    const auto records = gnx_test::messages();
    ASSERT_EQ(records.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"a", "unit_u1", "1", "x only"}, {"b", "unit_u1", "2", "y only"}, {"c", "unit_u1", "3", "z only"}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].id, 14024u);
        EXPECT_EQ(args_of(records[i]), expected[i]);
        ASSERT_EQ(records[i].locations.size(), 1u);
        EXPECT_EQ(records[i].locations[0].schema, &m_schema);
    }
}

TEST_F(HolderCreation, IllegalValuesNeverReachTheAtomMessageList)
{
    // A message list is installed, but it stays empty: both the 14024 for speed and the 14125 for
    // lanes are expected in the message log only.
    GNX_KELT_WYSIWYG_MSG_LIST list;
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    EXPECT_EQ(create(atom(TYPE, named("top|u1", {{"speed", "warp"}, {"lanes", "9"}}))), nullptr);
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14024, 14125}));
    EXPECT_TRUE(list.empty());
}

TEST_F(HolderCreation, HiddenParametersAwayFromTheirDefaultNeedTheirSwitch)
{
    struct CASE
    {
        const char* option;
        const char* value;
        bool switch_on;
        bool accepted;
        std::vector<std::uint32_t> ids;
    };
    // Lanes compares as a number, so "+4" equals the default 4; style compares as text with case,
    // so "PLAIN" is not the default. The illegal "d9" leaves delay at its default, so the hidden
    // check sees no change and only 14024 appears.
    const CASE cases[] = {
        {"lanes", "4", false, true, {}},              // integer at its default
        {"lanes", "+4", false, true, {}},             // read as the number
        {"lanes", "6", false, false, {14125}},
        {"lanes", "6", true, true, {}},
        {"style", "plain", false, true, {}},          // text at its default
        {"style", "PLAIN", false, false, {14125}},   // letter case counts
        {"style", "fancy", true, true, {}},
        {"delay", "d1", false, false, {14125}},
        {"delay", "d9", false, false, {14024}},       // illegal: the holder keeps the default, so only 14024
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.option) + "=" + c.value + (c.switch_on ? " on" : " off"));
        msg_log_clear();
        // The message log and switches are reset per case so that neither a message nor a switch
        // value from an earlier case carries over.
        sw_reset_for_tests();
        sw_set_bool(c.option == std::string("lanes") ? "allow_lanes" : c.option == std::string("style") ? "allow_style"
                                                                                                        : "allow_delay",
                    c.switch_on);
        // The path includes the option and the value, so each case gets its own instance name with
        // only that one option.
        HDB_INSTANCE_NAME* iname = named((std::string("top|") + c.option + c.value).c_str(), {{c.option, c.value}});
        EXPECT_EQ(create(atom(TYPE, iname)) != nullptr, c.accepted);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        if (c.ids == std::vector<std::uint32_t>{14125}) {
            // A 14125 report takes the option name and the unit name as its arguments and carries
            // one location.
            EXPECT_EQ(args_of(gnx_test::messages()[0]), (std::vector<std::string>{c.option, iname->get_unit_name()}));
            EXPECT_EQ(gnx_test::messages()[0].locations.size(), 1u);
        }
    }
}

TEST_F(HolderCreation, TheHiddenSwitchIsReadOnEveryCheck)
{
    GNX_KELT_WYSIWYG* a = atom(TYPE, named("top|u1", {{"lanes", "6"}}));
    // Two creations give two switch reads and two 14125 reports: the switch is not cached between
    // checks.
    create(a);
    create(a);
    EXPECT_EQ(sw_read_count("allow_lanes"), 2u);
    EXPECT_EQ(gnx_test::count_messages(14125), 2u);
}

TEST_F(HolderCreation, TheLookupModeFollowsTheFlag)
{
    GNX_KELT_WYSIWYG* a = atom(TYPE, named("top|u1", {{"speed", "fast"}}));
    for (const bool flag : {true, false}) {
        // The lookup counters are reset per flag. With the flag true, all five lookups (one per
        // listed parameter) are counted under 1; with it false, they are counted under 5, and the
        // other counter stays 0.
        HDB_PARAMETER::reset_for_tests();
        const auto holder = create(a, flag);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(text(*holder, SPEED), "fast");
        EXPECT_EQ(HDB_PARAMETER::get_lookup_count(flag ? 1 : 5), 5u) << flag;  // one per listed parameter
        EXPECT_EQ(HDB_PARAMETER::get_lookup_count(flag ? 5 : 1), 0u) << flag;
    }
}

TEST_F(HolderCreation, InternalErrors)
{
    // The 14024 path needs the atom's name.
    {
        WYS_PARAM_HOLDER holder(GNX_WYSIWYG_TYPE(TYPE), DEV_PHYS_IMPL_DEFAULT);
        // The atom has no name: 14024 is still posted, with an empty unit argument, before the
        // internal error for the missing name.
        EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_set_holder_param(&holder, atom(TYPE), WYS_PARAM_TYPE(SPEED), "warp"),
                                   "Could not retrieve wysiwyg name");
        EXPECT_EQ(gnx_test::count_messages(14024), 1u);
        EXPECT_EQ(args_of(*gnx_test::find_message(14024))[1], "");
    }
    // A parameter stored twice.
    {
        WYS_PARAM_HOLDER holder(GNX_WYSIWYG_TYPE(TYPE), DEV_PHYS_IMPL_DEFAULT);
        GNX_KELT_WYSIWYG* a = atom(TYPE, named("top|u1"));
        EXPECT_TRUE(gnx_kelt_wys_set_holder_param(&holder, a, WYS_PARAM_TYPE(SPEED), "fast"));
        // Storing speed a second time into the same holder fails the assertion on the holder
        // result.
        EXPECT_INTERNAL_ERROR(gnx_kelt_wys_set_holder_param(&holder, a, WYS_PARAM_TYPE(SPEED), "slow"),
                              "param_holder_result == WYS_PARAM_HOLDER_RESULT_OKAY ||");
    }
    // A hidden parameter of another data type, and no atom.
    {
        // Data type 3 is not one the hidden check handles, so it raises an internal error; a null
        // atom fails its own assertion before that.
        WYS_PARAM_ROW odd = gnx_test::param_row("odd", WYS_PARAM_TYPE(9), WYS_PARAM_DATA_TYPE(3));
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE), {hidden(odd, "allow_odd")});
        WYS_PARAM_HOLDER holder(GNX_WYSIWYG_TYPE(TYPE), DEV_PHYS_IMPL_DEFAULT);
        EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_check_hidden_param(&holder, atom(TYPE), WYS_PARAM_TYPE(9)),
                                   "Unexpected WYS_PARAM_DATA_TYPE");
        EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_check_hidden_param(&holder, nullptr, WYS_PARAM_TYPE(9)),
                                   "wys != NULL");
    }
}

}  // namespace
}  // namespace holder_create_tests
