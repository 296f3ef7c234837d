// Rule-based checks of the PLL atoms against the rule library, loaded at run
// time from the library folder: the rules of each type in order, the four
// kinds of legal-value lists, the messages and their switch, and a rule
// library or function that cannot be found.

#include "gnx_kelt_rbcgen.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_factory.h"
#include "gnx_kelt_wysiwyg_generic.h"
#include "gnx_test_atoms.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_atominfo/wys_info.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_profiler.h>
#include <orvo_devices/dev_part_manager.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_files/fio_path.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_post.h>
#include <orvo_rules/rbc_rules.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_threads/thr_drl.h>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <string>
#include <variant>
#include <vector>

namespace rbcgen_tests {
namespace {

// REFCLK_SELECT and IOPLL are the type numbers of the two atoms whose rules are checked. They are
// passed both to GNX_WYSIWYG_TYPE, when vocabularies are registered and atoms are made, and to
// DBS_ATOM_TYPE, when the refclk-select atom is marked dynamic.
constexpr int REFCLK_SELECT = 340;
constexpr int IOPLL = 422;
// With this switch true, each violation is posted as a warning at level 1 and the check still
// returns true. With it false, violations are errors at level 0 and the check returns false.
constexpr const char* CRITICAL = "rbcgen_error_to_critical_warning";
// This switch is read once per process. When it is true, the check opens and closes one profiler
// section per atom it is given.
constexpr const char* PROFILER = "ENABLE_GNX_KELT_RBC_ZOL_PROFILER";
// Argument 0 of each refclk violation message starts with this text. The device test shows it is
// empty when the current device lacks basic information or when there is no device.
constexpr const char* REFCLK_ELEMENT = "CMU fPLL reference clock select";

// Builds the name of a rule function exported by the rule library. For example, ("iopll",
// "reference_clock_frequency") gives
// "rbc_get_iopll_reference_clock_frequency_ambrel_pll_config_legal_values", which is the name held
// in FREQUENCY_FUNCTION.
std::string rule_function(const char* atom, const char* param)
{
    return std::string("rbc_get_") + atom + "_" + param + "_ambrel_pll_config_legal_values";
}

// Every rule of the refclk-select atom is named with the atom part "cmu_fpll_refclk_select". For
// example, "pll_clk_sw_dly" gives
// "rbc_get_cmu_fpll_refclk_select_pll_clk_sw_dly_ambrel_pll_config_legal_values".
std::string refclk_function(const char* param)
{
    return rule_function("cmu_fpll_refclk_select", param);
}

const std::string FREQUENCY_FUNCTION = rule_function("iopll", "reference_clock_frequency");

// Returns the texts of enum values 0 to max-1 from the registered translator. Index k holds the
// text of value k, so a vocabulary built from it lists the strings in enum order.
template <class E>
std::vector<std::string> enum_texts(int max)
{
    std::vector<std::string> texts;
    for (int v = 0; v < max; ++v) texts.push_back(zol_get_translator<E>()->value_to_string(v));
    return texts;
}

// Builds a string-typed parameter row whose legal strings are the given texts, with an empty
// default.
WYS_PARAM_ROW enum_row(const char* name, int id, std::vector<std::string> values)
{
    return gnx_test::param_row(name, WYS_PARAM_TYPE(id), WYS_PARAM_DATA_STRING, std::move(values), "", 0, 0);
}

// Builds a string parameter that takes "false" or "true" and defaults to "false". The bool rules
// answer with RBC_BOOL_LIST for these parameters.
WYS_PARAM_ROW bool_row(const char* name, int id)
{
    return gnx_test::param_row(name, WYS_PARAM_TYPE(id), WYS_PARAM_DATA_STRING, {"false", "true"}, "false", 0, 0);
}

// One rule of the refclk-select atom: the value set on the atom, the rule
// function's legal values, and what the violation message shows.
struct RULE_CASE
{
    const char* param;
    const char* value;
    std::variant<RBC_BOOL_LIST, RBC_INT_LIST> legal;
    std::vector<std::string> listed;  // texts of the sub-messages
};

// In the order the rules run. Every value is illegal for its list.
const std::vector<RULE_CASE>& refclk_cases()
{
    // The table is a function-local static, built on first use and shared by every test. Tests
    // index it by position against posted messages and debug lines, so reordering it changes what
    // they expect. The pll_clkin_1_src entry shows that an accepted empty list yields the single
    // sub-message "No legal values found".
    static const std::vector<RULE_CASE> cases = {
        {"pll_sw_refclk_src", "clk_1", RBC_INT_LIST{0}, {"\"clk_0\" is a legal value"}},
        {"pll_clkin_0_src", "vss", RBC_INT_LIST{0, 2}, {"\"ref_clk\" is a legal value", "\"iqclk\" is a legal value"}},
        // Duplicates are listed as often as they occur.
        {"pll_manu_clk_sw_en",
         "true",
         RBC_BOOL_LIST{false, false},
         {"\"false\" is a legal value", "\"false\" is a legal value"}},
        {"pll_auto_clk_sw_en", "false", RBC_BOOL_LIST{true}, {"\"true\" is a legal value"}},
        {"xpm_iqref_mux0_iqclk_sel",
         "power_down",
         RBC_INT_LIST{0, 17},
         {"\"ref_iqclk0\" is a legal value", "\"ref_iqclk17\" is a legal value"}},
        {"pll_clkin_1_src", "coreclk", RBC_INT_LIST{}, {"No legal values found"}},
        {"pll_clk_loss_edge", "rising_edge", RBC_INT_LIST{0}, {"\"both_edges\" is a legal value"}},
        {"pll_clk_loss_sw_en", "true", RBC_BOOL_LIST{false}, {"\"false\" is a legal value"}},
        {"xpm_iqref_mux1_iqclk_sel", "ref_iqclk3", RBC_INT_LIST{4}, {"\"ref_iqclk4\" is a legal value"}},
        {"pll_clk_sw_dly", "-3", RBC_INT_LIST{0, 7}, {"\"0\" is a legal value", "\"7\" is a legal value"}},
    };
    return cases;
}

// Visits the variant so that rbc_test::set_answer receives the concrete list type, RBC_BOOL_LIST
// or RBC_INT_LIST, and picks the overload for that kind of rule.
void set_answer(const std::string& function, bool result, const std::variant<RBC_BOOL_LIST, RBC_INT_LIST>& legal)
{
    std::visit([&](const auto& list) { rbc_test::set_answer(function, result, list); }, legal);
}

// Collects the texts of a message's sub-messages in order. On the way it expects each one to be an
// info without an id; a failed expectation here fails the calling test.
std::vector<std::string> sub_texts(const MSG_LOG_RECORD& record)
{
    std::vector<std::string> texts;
    for (const MSG_LOG_RECORD& sub : record.sub_messages) {
        EXPECT_EQ(sub.severity, MSG_SEVERITY_INFO);
        EXPECT_FALSE(sub.has_id);
        texts.push_back(sub.formatted_text);
    }
    return texts;
}

// Argument 1 of each posted violation is the parameter name, so this gives the violated rules in
// posting order. args.at throws if a posted message has fewer than two arguments.
std::vector<std::string> posted_params()
{
    std::vector<std::string> params;
    for (const MSG_LOG_RECORD& r : gnx_test::messages()) params.push_back(r.args.at(1).to_string());
    return params;
}

class RuleChecks : public ::testing::Test
{
protected:
    // Registers the vocabularies of both atom types, their ordered counts and the dynamic flag,
    // then creates a device. Tests that loop call gnx_test::reset_all_standins and then SetUp
    // again, so each pass starts from the same registrations.
    void SetUp() override
    {
        // Some tests read the GNX_KELT debug lines back through gnx_test::debug_texts.
        msg_debug_set_level("GNX_KELT", 2);
        WYS_INFO::set_params(
            GNX_WYSIWYG_TYPE(REFCLK_SELECT),
            {
                enum_row("pll_sw_refclk_src", 9101,
                         enum_texts<GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM>(GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_MAX)),
                enum_row("pll_clkin_0_src", 9102,
                         enum_texts<GNX_CMU_FPLL_PLL_CLKIN_0_SRC_ENUM>(GNX_CMU_FPLL_PLL_CLKIN_0_SRC_MAX)),
                bool_row("pll_manu_clk_sw_en", 9103),
                bool_row("pll_auto_clk_sw_en", 9104),
                enum_row("xpm_iqref_mux0_iqclk_sel", 9105,
                         enum_texts<GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM>(GNX_PM_IQREF_MUX_IQCLK_SEL_MAX)),
                enum_row("pll_clkin_1_src", 9106,
                         enum_texts<GNX_CMU_FPLL_PLL_CLKIN_1_SRC_ENUM>(GNX_CMU_FPLL_PLL_CLKIN_1_SRC_MAX)),
                enum_row("pll_clk_loss_edge", 9107,
                         enum_texts<GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_ENUM>(GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_MAX)),
                bool_row("pll_clk_loss_sw_en", 9108),
                enum_row("xpm_iqref_mux1_iqclk_sel", 9109,
                         enum_texts<GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM>(GNX_PM_IQREF_MUX_IQCLK_SEL_MAX)),
                gnx_test::param_row("pll_clk_sw_dly", WYS_PARAM_TYPE(9110), WYS_PARAM_DATA_INTEGER),
            });
        // The I/O PLL has a single string parameter with the default "100 MHz". The range test
        // relies on this default when it sets no frequency.
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(IOPLL),
                             {gnx_test::param_row("reference_clock_frequency", WYS_PARAM_TYPE(9201),
                                                  WYS_PARAM_DATA_STRING, {}, "100 MHz")});
        GNX_ATOM_DEFINITIONS& defs = GNX_ATOM_DEFINITIONS::get_instance();
        defs.register_ordered_counts("ambrel_cmu_fpll_refclk_select", 0, 0);
        defs.register_ordered_counts("ambrel_iopll", 0, 0);
        // With the dynamic flag set, the factory's refclk-select atom casts to
        // GNX_KELT_WYSIWYG_GENERIC. The skipped-atom test clears the flag and gets a null cast.
        defs.set_dynamic_wys(DBS_ATOM_TYPE(REFCLK_SELECT), true);
        ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_MANAGER::get_part_enum_by_string("VAM50C")));
    }

    void TearDown() override
    {
        // One test points the atom message vector at a local list. Resetting it here keeps the
        // pointer from outliving that list.
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
        m_atoms.clear();
        atomtext_test::reset_for_tests();  // a test may have put its own translator in
    }

    // Every atom made here is owned by m_atoms. The returned pointer stays valid until TearDown,
    // or until a test clears m_atoms itself. find_or_create_path returns the existing name for a
    // path it already knows.
    GNX_KELT_WYSIWYG* make(int type, const char* path)
    {
        HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path(path);
        m_atoms.emplace_back(
            GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(type), name, FIO_PATH()));
        return m_atoms.back().get();
    }

    GNX_KELT_WYSIWYG_GENERIC* refclk_select(const char* path = "top|fpll")
    {
        GNX_KELT_WYSIWYG_GENERIC* atom = make(REFCLK_SELECT, path)->cast_to_wysiwyg_generic();
        // EXPECT is used rather than ASSERT because this function returns a value. A null result
        // therefore reaches the caller, which must not use it.
        EXPECT_NE(atom, nullptr);
        return atom;
    }

    GNX_KELT_WYSIWYG_GENERIC* iopll(const char* frequency)
    {
        GNX_KELT_WYSIWYG_GENERIC* atom = make(IOPLL, "top|iopll")->cast_to_wysiwyg_generic();
        // A null frequency leaves the parameter at the vocabulary default, "100 MHz".
        if (frequency) atom->set_param_str(WYS_PARAM_TYPE(9201), frequency);
        return atom;
    }

    // A refclk-select atom whose ten values are all illegal for their rules' lists.
    GNX_KELT_WYSIWYG_GENERIC* refclk_select_violating_all()
    {
        GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select();
        for (const RULE_CASE& c : refclk_cases()) {
            // Each parameter is looked up by name in the registered vocabulary. Each rule is then
            // set to accept its table list, which never holds the value set here.
            atom->set_param_str(
                WYS_INFO::get_param_type_for_string(GNX_WYSIWYG_TYPE(REFCLK_SELECT), c.param, DEV_PHYS_IMPL_DEFAULT),
                c.value);
            set_answer(refclk_function(c.param), true, c.legal);
        }
        return atom;
    }

    std::vector<std::unique_ptr<GNX_KELT_WYSIWYG>> m_atoms;
};

// ---- the rules of the refclk-select atom --------------------------------------------------------

TEST_F(RuleChecks, AllTenRulesRunInTableOrderAndPostTheirViolations)
{
    // Lists, for each setting of the critical-warning switch, the expected severity, level and
    // result of the check.
    struct SWITCH_CASE
    {
        bool critical;
        char severity;
        int level;
        bool result;
    };
    for (const SWITCH_CASE& s :
         std::vector<SWITCH_CASE>{{false, MSG_SEVERITY_ERROR, 0, false}, {true, MSG_SEVERITY_WARNING, 1, true}}) {
        SCOPED_TRACE(s.critical ? "critical warnings" : "errors");
        gnx_test::reset_all_standins();
        SetUp();
        sw_set_bool(CRITICAL, s.critical);
        GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select_violating_all();

        EXPECT_EQ(gnx_kelt_rbcgen_check_params(atom), s.result);

        const std::vector<MSG_LOG_RECORD> posted = gnx_test::messages();
        // Every set value is illegal, so each rule posts exactly one message.
        ASSERT_EQ(posted.size(), refclk_cases().size());
        for (std::size_t i = 0; i < posted.size(); ++i) {
            const RULE_CASE& c = refclk_cases()[i];
            SCOPED_TRACE(c.param);
            const MSG_LOG_RECORD& r = posted[i];
            EXPECT_EQ(r.severity, s.severity);
            EXPECT_EQ(r.level, s.level);
            EXPECT_FALSE(r.has_id);
            // Appended into one string: g++ 12 misjudges the bounds of the
            // moved temporaries of an operator+ chain here (a false -Warray-bounds).
            std::string expected(REFCLK_ELEMENT);
            // The expected text is built as "<element> parameter '<param>' is set to an illegal
            // value of '<value>' on node '<hpath>'.".
            expected.append(" parameter '").append(c.param).append("' is set to an illegal value of '");
            expected.append(c.value).append("' on node '").append(atom->get_string_hpath()).append("'.");
            EXPECT_EQ(r.formatted_text, expected);
            EXPECT_EQ(sub_texts(r), c.listed);
            // Each rule function was called once, as the library expects.
            const std::vector<rbc_test::CALL> calls = rbc_test::calls(refclk_function(c.param));
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].leading, 5);
            EXPECT_TRUE(calls[0].bytes_zero);
            EXPECT_TRUE(calls[0].list_empty);
        }
        // Read by the check and again by the reporter, on each violation.
        EXPECT_EQ(sw_read_count(CRITICAL), 2 * refclk_cases().size());
        // reset_all_standins and SetUp do not destroy atoms, so the pass's atom is freed here
        // before the next pass.
        m_atoms.clear();
    }
}

TEST_F(RuleChecks, LegalOrDeclinedValuesPassWithoutMessages)
{
    struct CASE
    {
        const char* what;
        bool accepted;
        // The rule's list kind decides which of the two lists it gets.
        std::variant<RBC_BOOL_LIST, RBC_INT_LIST> bools;  // for the bool rules
        std::variant<RBC_BOOL_LIST, RBC_INT_LIST> ints;   // for the enum and integer rules
    };
    const std::vector<CASE> cases = {
        {"declined, whatever the list holds", false, RBC_BOOL_LIST{}, RBC_INT_LIST{}},
        {"accepted, the value listed", true, RBC_BOOL_LIST{true, false}, RBC_INT_LIST{1, 3, 5, 18, -3}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        gnx_test::reset_all_standins();
        SetUp();
        GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select_violating_all();
        // These answers replace those set by refclk_select_violating_all. A declined answer passes
        // whatever its list holds. In the accepted case the lists are meant to hold each set
        // value; for example, pll_clk_sw_dly's -3 is in {1, 3, 5, 18, -3}.
        for (const RULE_CASE& r : refclk_cases())
            set_answer(refclk_function(r.param), c.accepted,
                       std::holds_alternative<RBC_BOOL_LIST>(r.legal) ? c.bools : c.ints);

        EXPECT_TRUE(gnx_kelt_rbcgen_check_params(atom));
        EXPECT_TRUE(gnx_test::messages().empty());
        // When nothing is violated, the critical-warning switch is never read.
        EXPECT_EQ(sw_read_count(CRITICAL), 0u);
        for (const RULE_CASE& r : refclk_cases()) EXPECT_EQ(rbc_test::calls(refclk_function(r.param)).size(), 1u);
        m_atoms.clear();
    }
}

TEST_F(RuleChecks, OnlyTheViolatedRulesPostAndAnyOfThemFailsTheAtom)
{
    GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select_violating_all();
    // Rules 1, 4 and 10 keep their violations; the others accept their values.
    for (const char* legal : {"pll_clkin_0_src", "xpm_iqref_mux0_iqclk_sel", "pll_clkin_1_src", "pll_clk_loss_edge",
                              "xpm_iqref_mux1_iqclk_sel"})
        rbc_test::set_answer(refclk_function(legal), false, RBC_INT_LIST{});
    // The list {true} holds the set value "true", and so does {false, true} for
    // pll_clk_loss_sw_en. Both rules therefore pass.
    rbc_test::set_answer(refclk_function("pll_manu_clk_sw_en"), true, RBC_BOOL_LIST{true});
    rbc_test::set_answer(refclk_function("pll_clk_loss_sw_en"), true, RBC_BOOL_LIST{false, true});

    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(atom));
    // The three remaining violations are posted in rule order.
    EXPECT_EQ(posted_params(), (std::vector<std::string>{"pll_sw_refclk_src", "pll_auto_clk_sw_en", "pll_clk_sw_dly"}));
}

TEST_F(RuleChecks, EnumValuesWithoutTextCountAsLegalButAreNotListed)
{
    // A translator of the refclk-source values that has no text for clk_1.
    const ZOL_ENUM_TRANSLATOR partial("GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM", {{0, "clk_0", ""}});
    // This replaces the default translator for the enum. TearDown's atomtext_test::reset_for_tests
    // restores it.
    zol_register_translator<GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM>(&partial);
    const std::string function = refclk_function("pll_sw_refclk_src");
    const WYS_PARAM_TYPE param = WYS_PARAM_TYPE(9101);

    GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select();
    atom->set_param_str(param, "clk_1");
    // The value clk_1 is 1 and the accepted list is {1}, so the value is legal even though 1 has
    // no text to list.
    rbc_test::set_answer(function, true, RBC_INT_LIST{1});
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(atom));
    EXPECT_TRUE(gnx_test::messages().empty());

    // clk_0 against a list of clk_1 alone: a violation that lists nothing,
    // not even the no-legal-values info, since the list was not empty.
    atom->set_param_str(param, "clk_0");
    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(atom));
    ASSERT_EQ(gnx_test::messages().size(), 1u);
    // Argument 2 of the message is the value text as set on the atom.
    EXPECT_EQ(gnx_test::messages()[0].args.at(2).to_string(), "clk_0");
    EXPECT_TRUE(gnx_test::messages()[0].sub_messages.empty());
}

TEST_F(RuleChecks, AnEnumValueBeyondItsBoundIsAnInternalError)
{
    // The vocabulary knows a third value that the enumeration does not.
    std::vector<std::string> values =
        enum_texts<GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM>(GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_MAX);
    values.push_back("clk_2");
    // The vocabulary is overridden after SetUp so that the atom accepts "clk_2". Its integer
    // equals GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_MAX, which is beyond the enumeration, and the check
    // raises an internal error on it.
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(REFCLK_SELECT), {enum_row("pll_sw_refclk_src", 9101, values)});
    GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select();
    atom->set_param_str(WYS_PARAM_TYPE(9101), "clk_2");
    // A try/catch is used so the test can check the module and file in the error's info, not only
    // its text.
    try {
        gnx_kelt_rbcgen_check_params(atom);
        ADD_FAILURE() << "no internal error";
    } catch (const gnx_test::InternalError& e) {
        EXPECT_EQ(std::string(e.what()), "generic->get_param_int(param) < GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_MAX");
        EXPECT_EQ(e.info().module, "GNX_KELT");
        EXPECT_EQ(e.info().file, "gnx_kelt_rbcgen_auto");
    }
}

TEST_F(RuleChecks, TheDeviceElementTextNeedsTheDevicesBasicInformation)
{
    struct CASE
    {
        const char* what;
        std::function<void()> device;
        const char* element;
    };
    const std::vector<CASE> cases = {
        {"an Ambrel device", [] { DMGR_UTILITY::create_device(DEV_PART_MANAGER::get_part_enum_by_string("VAM50C")); },
         REFCLK_ELEMENT},
        {"a device of the low-power line", [] { DMGR_UTILITY::create_typical_device(DEV_FAMILY_AMBREL_LP); },
         REFCLK_ELEMENT},
        {"a device without basic information",
         [] { DMGR_UTILITY::create_device(DEV_PART_MANAGER::get_part_enum_by_string("VSX120F")); }, ""},
        {"no current device", [] { DMGR_UTILITY::reset_for_tests(); }, ""},
    };
    GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select();
    atom->set_param_str(WYS_PARAM_TYPE(9101), "clk_1");
    rbc_test::set_answer(refclk_function("pll_sw_refclk_src"), true, RBC_INT_LIST{0});
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared per case so that messages()[0] is this case's violation. Each case's
        // device replaces the one before it.
        msg_log_clear();
        c.device();
        EXPECT_FALSE(gnx_kelt_rbcgen_check_params(atom));
        ASSERT_EQ(gnx_test::messages().size(), 1u);
        // Argument 0 carries the device element text, which is expected to be empty for the last
        // two cases.
        EXPECT_EQ(gnx_test::messages()[0].args.at(0).to_string(), c.element);
    }
}

TEST_F(RuleChecks, TheParameterNameIsEmptyWithoutATranslatedText)
{
    // This translator has no texts at all, so the name argument of an integer parameter's message
    // becomes empty. The value 12 against the accepted list {11} still posts a violation.
    const ZOL_ENUM_TRANSLATOR nameless("CGA_INT_DATA_ENUM", {});
    zol_register_translator<CGA_INT_DATA_ENUM>(&nameless);
    GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select();
    atom->set_param_int(WYS_PARAM_TYPE(9110), 12);
    rbc_test::set_answer(refclk_function("pll_clk_sw_dly"), true, RBC_INT_LIST{11});

    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(atom));
    ASSERT_EQ(gnx_test::messages().size(), 1u);
    EXPECT_EQ(gnx_test::messages()[0].args.at(1).to_string(), "");
    EXPECT_EQ(gnx_test::messages()[0].args.at(2).to_string(), "12");
}

TEST_F(RuleChecks, ViolationsNeverReachTheAtomMessageList)
{
    GNX_KELT_WYSIWYG_MSG_LIST list;
    // Violations go to the message log, not to this list. TearDown sets the pointer back to null.
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(refclk_select_violating_all()));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(gnx_test::messages().size(), refclk_cases().size());
}

TEST_F(RuleChecks, ARefclkSelectAtomWithoutParametersIsSkipped)
{
    // With the dynamic flag cleared, the factory makes an atom that is not generic. The check
    // passes it without loading the rule library and writes one debug line naming it.
    GNX_ATOM_DEFINITIONS::get_instance().set_dynamic_wys(DBS_ATOM_TYPE(REFCLK_SELECT), false);
    GNX_KELT_WYSIWYG* plain = make(REFCLK_SELECT, "top|plain");
    ASSERT_EQ(plain->cast_to_wysiwyg_generic(), nullptr);
    // Clearing the debug lines means only those written by the check are counted.
    msg_debug_clear();

    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(plain));
    EXPECT_EQ(thr_test::load_count("orvo_rules"), 0u);
    const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("plain"), std::string::npos) << lines[0];
}

// ---- the range rule of the I/O PLL ----------------------------------------------------------------

TEST_F(RuleChecks, FrequencyRangesIncludeBothBounds)
{
    // Ranges include both bounds, and BIG_TIME reads the unit from each string.
    const RBC_RANGE_LIST ranges = {{BIG_TIME("100 MHz"), BIG_TIME("200 MHz")},
                                   {BIG_TIME("300 MHz"), BIG_TIME("400 MHz")}};
    struct CASE
    {
        const char* frequency;  // null: the vocabulary's default, 100 MHz
        bool legal;
        const char* shown;
    };
    // "400MHz" without a space and "0.3 GHz" both fall within the ranges. "99.999 MHz" and
    // "400.001 MHz" lie just outside a bound. The message shows the value text exactly as set.
    const std::vector<CASE> cases = {
        {nullptr, true, ""},
        {"100 MHz", true, ""},
        {"200 MHz", true, ""},
        {"400MHz", true, ""},
        {"0.3 GHz", true, ""},
        {"250 MHz", false, "250 MHz"},
        {"99.999 MHz", false, "99.999 MHz"},
        {"fast", false, "fast"},  // no time value: never within a range
        {"400.001 MHz", false, "400.001 MHz"},
    };
    rbc_test::set_answer(FREQUENCY_FUNCTION, true, ranges);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.frequency ? c.frequency : "default");
        msg_log_clear();
        GNX_KELT_WYSIWYG_GENERIC* atom = iopll(c.frequency);
        EXPECT_EQ(gnx_kelt_rbcgen_check_params(atom), c.legal);
        if (c.legal) {
            EXPECT_TRUE(gnx_test::messages().empty());
            continue;
        }
        ASSERT_EQ(gnx_test::messages().size(), 1u);
        const MSG_LOG_RECORD r = gnx_test::messages()[0];
        EXPECT_EQ(r.formatted_text, std::string("I/O PLL parameter 'reference_clock_frequency' is set to an illegal "
                                                "value of '") +
                                        c.shown + "' on node '" + atom->get_string_hpath() + "'.");
        // MHz bounds are printed with six decimals, whatever text they were made from.
        EXPECT_EQ(sub_texts(r), (std::vector<std::string>{"\"100.000000 MHz to 200.000000 MHz\" is a legal range",
                                                          "\"300.000000 MHz to 400.000000 MHz\" is a legal range"}));
    }
}

TEST_F(RuleChecks, EachRangeBoundIsShownInItsOwnUnit)
{
    // Each bound keeps the unit it was made with. For example, "2500 ps" and "0.005 us" in one
    // range print as "2500.000 ps to 0.005000000 us", not in a shared unit.
    rbc_test::set_answer(
        FREQUENCY_FUNCTION, true,
        RBC_RANGE_LIST{{BIG_TIME("2500 ps"), BIG_TIME("0.005 us")}, {BIG_TIME("1 GHz"), BIG_TIME("1.5 GHz")}});
    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(iopll("100 MHz")));
    ASSERT_EQ(gnx_test::messages().size(), 1u);
    EXPECT_EQ(sub_texts(gnx_test::messages()[0]),
              (std::vector<std::string>{"\"2500.000 ps to 0.005000000 us\" is a legal range",
                                        "\"1.000000000 GHz to 1.500000000 GHz\" is a legal range"}));
}

TEST_F(RuleChecks, AnEmptyAcceptedRangeListRefusesEveryValue)
{
    // An accepted but empty range list holds no value, so even the default 100 MHz is refused. The
    // only sub-message is "No legal values found".
    rbc_test::set_answer(FREQUENCY_FUNCTION, true, RBC_RANGE_LIST{});
    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(iopll("100 MHz")));
    ASSERT_EQ(gnx_test::messages().size(), 1u);
    EXPECT_EQ(sub_texts(gnx_test::messages()[0]), std::vector<std::string>{"No legal values found"});
}

// ---- which atoms are checked, the profiler ------------------------------------------------------

TEST_F(RuleChecks, OtherTypesAndNoAtomPassWithoutTheRuleLibrary)
{
    // The atom made here is of a type without rules. Both it and a null atom pass without the rule
    // library being loaded.
    GNX_ATOM_DEFINITIONS::get_instance().register_ordered_counts("ambrel_cmu_fpll", 0, 0);
    GNX_KELT_WYSIWYG* other = make(339, "top|other");
    // Read counts are reset so that only the reads made by the two checks are counted.
    sw_reset_read_counts();
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(other));
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(nullptr));
    EXPECT_EQ(thr_test::load_count("orvo_rules"), 0u);
    // Over both calls, the profiler switch is the only switch read, and it is read once.
    EXPECT_EQ(sw_read_names(), std::vector<std::string>{PROFILER});
    EXPECT_EQ(sw_read_count(PROFILER), 1u);
    EXPECT_TRUE(gnx_test::messages().empty());
}

TEST_F(RuleChecks, TheProfilerSwitchIsReadOnceAndOpensASectionPerAtom)
{
    sw_set_bool(PROFILER, true);
    GNX_KELT_WYSIWYG_GENERIC* atom = iopll(nullptr);
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(atom));
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(nullptr));
    sw_set_bool(PROFILER, false);  // the first read holds for the process
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(atom));
    EXPECT_EQ(sw_read_count(PROFILER), 1u);

    const std::vector<ZOL_PROFILER_EVENT>& events = zol_test::profiler_events();
    // Each check opens a section and then closes the same one. A section is named after the atom,
    // and the null atom's section is named by a type number. Every event carries module GNX_KELT
    // and the number 0xFFFFFFFF.
    const std::vector<std::pair<bool, std::string>> expected = {
        {true, "RBC_ambrel_iopll"},      {false, "RBC_ambrel_iopll"}, {true, "RBC_wysiwyg_type_497"},
        {false, "RBC_wysiwyg_type_497"}, {true, "RBC_ambrel_iopll"},  {false, "RBC_ambrel_iopll"},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].open, expected[i].first);
        EXPECT_EQ(events[i].section, expected[i].second);
        EXPECT_EQ(events[i].module, "GNX_KELT");
        EXPECT_EQ(events[i].number, 0xFFFFFFFFu);
    }
}

// ---- binding the rule functions -----------------------------------------------------------------

TEST_F(RuleChecks, AFunctionIsLookedUpOnceButTheLibraryOnEveryCheck)
{
    GNX_KELT_WYSIWYG_GENERIC* atom = iopll("150 MHz");
    rbc_test::set_answer(FREQUENCY_FUNCTION, true, RBC_RANGE_LIST{{BIG_TIME("100 MHz"), BIG_TIME("200 MHz")}});
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(atom));
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(atom));
    // The rule library is loaded on each check, so two checks mean two loads. The function is
    // looked up only on the first check, and it is called on both.
    EXPECT_EQ(thr_test::load_count("orvo_rules"), 2u);
    EXPECT_EQ(thr_test::find_count(FREQUENCY_FUNCTION.c_str()), 1u);
    EXPECT_EQ(rbc_test::calls(FREQUENCY_FUNCTION).size(), 2u);

    // The function found stays bound for the process: the loader is not asked again.
    thr_test::refuse_function(FREQUENCY_FUNCTION.c_str());
    EXPECT_TRUE(gnx_kelt_rbcgen_check_params(atom));
    EXPECT_EQ(thr_test::find_count(FREQUENCY_FUNCTION.c_str()), 1u);

    // Between tests the binding is emptied, so a refusal there is seen.
    sw_clear_first_use_caches();
    // Once the binding is emptied, the refused function fails its rule, and the check returns
    // false even though 150 MHz is within its range.
    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(atom));
    EXPECT_EQ(thr_test::find_count(FREQUENCY_FUNCTION.c_str()), 2u);
}

TEST_F(RuleChecks, AMissingRuleLibraryFailsEveryRuleWithoutEndingTheProcess)
{
    // When the library is refused, every rule fails. None posts a message and no rule function is
    // called. Each rule writes one debug line naming its parameter and the library.
    thr_test::refuse_library("orvo_rules");
    GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select_violating_all();
    msg_debug_clear();
    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(atom));
    EXPECT_TRUE(gnx_test::messages().empty());
    for (const RULE_CASE& c : refclk_cases()) EXPECT_TRUE(rbc_test::calls(refclk_function(c.param)).empty());
    const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
    ASSERT_EQ(lines.size(), refclk_cases().size());
    EXPECT_NE(lines[0].find("pll_sw_refclk_src"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("cannot load library 'orvo_rules'"), std::string::npos) << lines[0];
}

TEST_F(RuleChecks, AMissingRuleFunctionFailsItsRuleOnly)
{
    // Only the rule whose function is refused fails silently, and it writes one debug line naming
    // the function. The rules before and after it still run and post their violations.
    const std::string missing = refclk_function("xpm_iqref_mux0_iqclk_sel");
    thr_test::refuse_function(missing.c_str());
    GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select_violating_all();
    msg_debug_clear();
    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(atom));

    // Rules 1 to 4 posted before it, 6 to 10 after it.
    std::vector<std::string> expected;
    for (const RULE_CASE& c : refclk_cases())
        if (std::string(c.param) != "xpm_iqref_mux0_iqclk_sel") expected.push_back(c.param);
    EXPECT_EQ(posted_params(), expected);
    EXPECT_TRUE(rbc_test::calls(missing).empty());
    const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(missing), std::string::npos) << lines[0];
}

// ---- message locations ----------------------------------------------------------------------------

TEST_F(RuleChecks, ARuleMessageCarriesTheLocationOfTheAtomsOwnNameOnly)
{
    MSG_LOCATION_SCHEMA own("fpll.v");
    MSG_LOCATION_SCHEMA chained("other.v");
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|fpll");
    HDB_INSTANCE_NAME* next = hdb_get_global_namespace()->find_or_create_path("top|fpll_next");
    // The atom's name and the name chained to it carry different schemas, so the test can show
    // that only the atom's own schema is used.
    name->set_msg_location_schema(&own);
    next->set_msg_location_schema(&chained);
    name->set_chained_name(next);
    GNX_KELT_WYSIWYG_GENERIC* atom = refclk_select("top|fpll");

    MSG_E located;
    // Adds one location, the text and schema of the atom's own name. A name without a schema adds
    // nothing.
    add_rule_message_location(&located, atom);
    ASSERT_EQ(located.get_locations().size(), 1u);
    EXPECT_EQ(located.get_locations()[0].text, "fpll.v");
    EXPECT_EQ(located.get_locations()[0].schema, &own);

    // A name without a schema adds nothing.
    MSG_E unlocated;
    add_rule_message_location(&unlocated, refclk_select("top|bare"));
    EXPECT_TRUE(unlocated.get_locations().empty());

    // The violation message is located the same way.
    atom->set_param_str(WYS_PARAM_TYPE(9101), "clk_1");
    rbc_test::set_answer(refclk_function("pll_sw_refclk_src"), true, RBC_INT_LIST{0});
    EXPECT_FALSE(gnx_kelt_rbcgen_check_params(atom));
    ASSERT_EQ(gnx_test::messages().size(), 1u);
    ASSERT_EQ(gnx_test::messages()[0].locations.size(), 1u);
    EXPECT_EQ(gnx_test::messages()[0].locations[0].schema_source, "fpll.v");

    // A null message or a null atom raises an internal error whose text is the condition that
    // failed.
    EXPECT_INTERNAL_ERROR_TEXT(add_rule_message_location(nullptr, atom), "msg != 0");
    EXPECT_INTERNAL_ERROR_TEXT(add_rule_message_location(&unlocated, nullptr), "kelt != 0");
}

}  // namespace
}  // namespace rbcgen_tests

// ---- the whole road: the check-and-process entry runs the rule checks last --------------------

namespace rbcgen_tests {
namespace {

// The entry copies each instance option onto the atom's parameter before it runs the rule checks.
// Here 150 MHz passes with no message, and 250 MHz fails with one; in both cases the atom keeps
// the option's value.
TEST_F(RuleChecks, TheEntryTakesTheInstancesOptionsToTheRuleChecks)
{
    rbc_test::set_answer(FREQUENCY_FUNCTION, true, RBC_RANGE_LIST{{BIG_TIME("100 MHz"), BIG_TIME("200 MHz")}});
    struct CASE
    {
        const char* path;
        const char* frequency;  // the instance's option
        bool passes;
    };
    const std::vector<CASE> cases = {{"top|in_range", "150 MHz", true}, {"top|out_of_range", "250 MHz", false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.path);
        msg_log_clear();
        HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path(c.path);
        name->set_option("reference_clock_frequency", c.frequency);
        GNX_KELT_WYSIWYG* atom = make(IOPLL, c.path);
        EXPECT_EQ(gnx_kelt_check_and_process_wysiwyg_parameters(atom, nullptr, DEV_FAMILY_ENUM(0), hdb_get_global_namespace(), nullptr,
                                                                 false, true),
                  c.passes);
        std::string value;
        atom->cast_to_wysiwyg_generic()->get_param_str(WYS_PARAM_TYPE(9201), value);
        EXPECT_EQ(value, c.frequency);
        EXPECT_EQ(gnx_test::messages().size(), c.passes ? 0u : 1u);
    }

    // The refclk select: one option against its rule's list, the others at their defaults.
    for (const RULE_CASE& c : refclk_cases())
        std::visit(
            [&](const auto& list) {
                // std::decay_t strips the const reference, giving RBC_BOOL_LIST or RBC_INT_LIST to
                // construct empty.
                rbc_test::set_answer(refclk_function(c.param), false, std::decay_t<decltype(list)>{});
            },
            c.legal);
    rbc_test::set_answer(refclk_function("pll_sw_refclk_src"), true, RBC_INT_LIST{0});
    msg_log_clear();
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|refclk");
    name->set_option("pll_sw_refclk_src", "clk_1");
    EXPECT_FALSE(gnx_kelt_check_and_process_wysiwyg_parameters(make(REFCLK_SELECT, "top|refclk"), nullptr,
                                                               DEV_FAMILY_ENUM(0), hdb_get_global_namespace(), nullptr,
                                                               false, true));
    EXPECT_EQ(posted_params(), std::vector<std::string>{"pll_sw_refclk_src"});
}

}  // namespace
}  // namespace rbcgen_tests
