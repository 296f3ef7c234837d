// The run-time loader (orvo_threads), the rule library it loads (orvo_rules),
// the texts of atom data (orvo_atomtext) and the devices' basic information.

#include "gnx_test_support.h"

#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_devices/dev_basic_info.h>
#include <orvo_devices/dev_part_manager.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_rules/rbc_rules.h>
#include <orvo_threads/thr_drl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rule_library_standin_tests {
namespace {

// These rule functions are looked up by name in the loaded rule library; the tests pair
// BOOL_FUNCTION with a bool list, INT_FUNCTION with an int list and RANGE_FUNCTION with a range
// list, which are the kinds set_answer accepts for each of them.
const char* const BOOL_FUNCTION = "rbc_get_cmu_fpll_refclk_select_pll_manu_clk_sw_en_ambrel_pll_config_legal_values";
const char* const INT_FUNCTION = "rbc_get_cmu_fpll_refclk_select_pll_clk_sw_dly_ambrel_pll_config_legal_values";
const char* const RANGE_FUNCTION = "rbc_get_iopll_reference_clock_frequency_ambrel_pll_config_legal_values";

// Loads the rule library and casts the symbol found under name to a rule function that fills a
// LIST. A failed load is only reported, so the result may be null, and callers check it with
// ASSERT_NE before calling it.
template <class LIST>
RBC_RULE_FUNCTION<LIST> find(const char* name)
{
    THR_DRL_HANDLE library = thr_drl_load("orvo_rules");
    EXPECT_NE(library, nullptr) << thr_drl_get_error();
    return reinterpret_cast<RBC_RULE_FUNCTION<LIST>>(thr_drl_find_function(library, name));
}

// ---- the loader -------------------------------------------------------------------------------

TEST(RunTimeLoader, LoadsFromTheInstallationsLibraryFolderOnly)
{
    // The folder must be absolute and must already hold liborvo_rules.so, because the loader
    // resolves a base name to a file only in this folder.
    const std::filesystem::path folder = thr_test::library_folder();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::exists(folder / "liborvo_rules.so")) << folder;

    THR_DRL_HANDLE first = thr_drl_load("orvo_rules");
    ASSERT_NE(first, nullptr) << thr_drl_get_error();
    // A repeat load gives back the same handle, yet load_count counts both calls.
    EXPECT_EQ(thr_drl_load("orvo_rules"), first);
    EXPECT_EQ(thr_test::load_count("orvo_rules"), 2u);
    for (const std::string& name : rbc_test::function_names())
        EXPECT_NE(thr_drl_find_function(first, name.c_str()), nullptr) << name;
}

TEST(RunTimeLoader, RefusesNamesThatAreNotBaseNames)
{
    // Anything that could point outside the library folder, or at another file in it.
    for (const char* name : {"", "../lib/orvo_rules", "/usr/lib/orvo_rules", "sub/orvo_rules", ".orvo_rules",
                             "-orvo_rules", "orvo_rules.so", "orvo rules", "orvo_rules\n"}) {
        SCOPED_TRACE(name);
        // Each rejected name gives a null handle and an error text naming the reason. The list
        // covers separators, absolute and parent paths, a leading dot or dash, an explicit suffix,
        // a space, a trailing newline and the empty string.
        EXPECT_EQ(thr_drl_load(name), nullptr);
        EXPECT_NE(std::string(thr_drl_get_error()).find("not a library base name"), std::string::npos)
            << thr_drl_get_error();
    }
    // A null name is refused as well; its error text is not checked here.
    EXPECT_EQ(thr_drl_load(nullptr), nullptr);
}

TEST(RunTimeLoader, MissingAndRefusedLibrariesAndFunctionsGiveNullAndAReason)
{
    // The error for a missing library names the file looked for, "lib" plus the name plus ".so",
    // matching the file checked in the folder test.
    EXPECT_EQ(thr_drl_load("orvo_no_such_library"), nullptr);
    EXPECT_NE(std::string(thr_drl_get_error()).find("liborvo_no_such_library.so"), std::string::npos)
        << thr_drl_get_error();

    THR_DRL_HANDLE library = thr_drl_load("orvo_rules");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(thr_drl_find_function(library, "rbc_no_such_function"), nullptr);
    EXPECT_NE(std::string(thr_drl_get_error()).find("rbc_no_such_function"), std::string::npos);
    // A null handle gives a null function rather than a lookup through it.
    EXPECT_EQ(thr_drl_find_function(nullptr, BOOL_FUNCTION), nullptr);

    // Refusing one function leaves the others in the same library findable, as the INT_FUNCTION
    // lookup just after shows.
    thr_test::refuse_function(BOOL_FUNCTION);
    EXPECT_EQ(thr_drl_find_function(library, BOOL_FUNCTION), nullptr);
    EXPECT_NE(std::string(thr_drl_get_error()).find(BOOL_FUNCTION), std::string::npos);
    EXPECT_NE(thr_drl_find_function(library, INT_FUNCTION), nullptr);

    // Refused even though it is loaded already.
    thr_test::refuse_library("orvo_rules");
    EXPECT_EQ(thr_drl_load("orvo_rules"), nullptr);
    EXPECT_NE(std::string(thr_drl_get_error()).find("orvo_rules"), std::string::npos);

    // The reset lifts both refusals and gives back the handle from before. find_count then reads 1
    // after the single lookup that follows the reset, so the earlier lookups of that name do not
    // show in the count.
    thr_test::reset_for_tests();
    EXPECT_EQ(thr_drl_load("orvo_rules"), library);
    EXPECT_NE(thr_drl_find_function(library, BOOL_FUNCTION), nullptr);
    EXPECT_EQ(thr_test::find_count(BOOL_FUNCTION), 1u);
}

// ---- the rule library -------------------------------------------------------------------------

TEST(RuleLibrary, AnswersWhatWasSetAndDeclinesOtherwise)
{
    // Rule functions take a leading int, five byte pointers and an out list, and return whether
    // they give an answer.
    RBC_RULE_FUNCTION<RBC_BOOL_LIST> bools = find<RBC_BOOL_LIST>(BOOL_FUNCTION);
    RBC_RULE_FUNCTION<RBC_RANGE_LIST> ranges = find<RBC_RANGE_LIST>(RANGE_FUNCTION);
    ASSERT_NE(bools, nullptr);
    ASSERT_NE(ranges, nullptr);
    std::uint8_t b[5] = {0, 0, 0, 0, 0};

    RBC_BOOL_LIST bool_list;
    // With no answer set, the function declines and leaves the list empty.
    EXPECT_FALSE(bools(5, &b[0], &b[1], &b[2], &b[3], &b[4], &bool_list));
    EXPECT_TRUE(bool_list.empty());

    rbc_test::set_answer(BOOL_FUNCTION, true, RBC_BOOL_LIST{true, false});
    EXPECT_TRUE(bools(5, &b[0], &b[1], &b[2], &b[3], &b[4], &bool_list));
    EXPECT_EQ(bool_list, (RBC_BOOL_LIST{true, false}));

    // A declining answer may still fill the list.
    RBC_RANGE_LIST range_list;
    // The function declines yet fills the list, so a caller must go by the return value and not by
    // the list. BIG_TIME parses unit texts, so "2 ns" compares equal to "2000 ps".
    rbc_test::set_answer(RANGE_FUNCTION, false, RBC_RANGE_LIST{{BIG_TIME("1 ns"), BIG_TIME("2 ns")}});
    EXPECT_FALSE(ranges(7, &b[0], &b[0], &b[2], &b[3], &b[4], &range_list));
    ASSERT_EQ(range_list.size(), 1u);
    EXPECT_EQ(range_list[0].second, BIG_TIME("2000 ps"));

    const std::vector<rbc_test::CALL> calls = rbc_test::calls(RANGE_FUNCTION);
    ASSERT_EQ(calls.size(), 1u);
    // The log keeps the leading argument (7) and records that the list arrived empty, even though
    // the answer filled it afterwards.
    EXPECT_EQ(calls[0].leading, 7);
    EXPECT_FALSE(calls[0].bytes_zero);  // one byte passed twice
    EXPECT_TRUE(calls[0].list_empty);

    // The reset drops both answers and logs: the next call declines again, and its log holds only
    // that one call.
    rbc_test::reset_for_tests();
    EXPECT_FALSE(bools(5, &b[0], &b[1], &b[2], &b[3], &b[4], &bool_list));
    EXPECT_EQ(rbc_test::calls(BOOL_FUNCTION).size(), 1u);
}

TEST(RuleLibrary, AnswersOfAnotherKindOrForUnknownFunctionsAreRefused)
{
    EXPECT_INTERNAL_ERROR(rbc_test::set_answer(BOOL_FUNCTION, true, RBC_INT_LIST{1}), "another kind of list");
    EXPECT_INTERNAL_ERROR(rbc_test::set_answer(INT_FUNCTION, true, RBC_RANGE_LIST{}), "another kind of list");
    EXPECT_INTERNAL_ERROR(rbc_test::set_answer("rbc_get_nothing", true, RBC_INT_LIST{}), "no rule function");
    EXPECT_EQ(rbc_test::function_names().size(), 11u);
}

// ---- texts of atom data -----------------------------------------------------------------------

template <class E>
void expect_every_value_named(int max)
{
    // Each value below max must have a non-empty text that maps back to the same value, which
    // proves the texts are distinct. max itself must have no text, so exactly max values are
    // named.
    const ZOL_ENUM_TRANSLATOR* t = zol_get_translator<E>();
    ASSERT_NE(t, nullptr);
    for (int v = 0; v < max; ++v) {
        const char* text = t->value_to_string(v);
        ASSERT_NE(text, nullptr) << t->get_enum_name() << " " << v;
        EXPECT_NE(std::string(text), "") << t->get_enum_name() << " " << v;
        EXPECT_EQ(t->string_to_value(text), v) << text;  // the texts are distinct
    }
    EXPECT_EQ(t->value_to_string(max), nullptr);
}

TEST(AtomText, EveryValueOfTheValueEnumerationsHasItsOwnText)
{
    expect_every_value_named<GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM>(GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_MAX);
    expect_every_value_named<GNX_CMU_FPLL_PLL_CLKIN_0_SRC_ENUM>(GNX_CMU_FPLL_PLL_CLKIN_0_SRC_MAX);
    expect_every_value_named<GNX_CMU_FPLL_PLL_CLKIN_1_SRC_ENUM>(GNX_CMU_FPLL_PLL_CLKIN_1_SRC_MAX);
    expect_every_value_named<GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_ENUM>(GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_MAX);
    expect_every_value_named<GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM>(GNX_PM_IQREF_MUX_IQCLK_SEL_MAX);
    // Beyond the round trip, one text is checked outright.
    EXPECT_STREQ(
        zol_get_translator<GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM>()->value_to_string(GNX_PM_IQREF_MUX_IQCLK_SEL_POWER_DOWN),
        "power_down");
}

TEST(AtomText, DatumNamesAndTheResetOfATranslatorATestReplaced)
{
    // The datum enumerations are checked only at single values; 9 has no text in the time data.
    EXPECT_STREQ(zol_get_translator<CGA_ENUM_DATA_ENUM>()->value_to_string(54861), "pll_sw_refclk_src");
    EXPECT_STREQ(zol_get_translator<CGA_BOOL_DATA_ENUM>()->value_to_string(1149), "pll_manu_clk_sw_en");
    EXPECT_STREQ(zol_get_translator<CGA_INT_DATA_ENUM>()->value_to_string(631), "pll_clk_sw_dly");
    EXPECT_STREQ(zol_get_translator<CGA_TIME_DATA_ENUM>()->value_to_string(8), "reference_clock_frequency");
    EXPECT_EQ(zol_get_translator<CGA_TIME_DATA_ENUM>()->value_to_string(9), nullptr);

    // An empty translator registered for the same enum replaces the built-in one. The atom-text
    // reset puts the built-in one back, so a test's replacement doesn't outlive it.
    const ZOL_ENUM_TRANSLATOR empty("CGA_TIME_DATA_ENUM", {});
    zol_register_translator<CGA_TIME_DATA_ENUM>(&empty);
    EXPECT_EQ(zol_get_translator<CGA_TIME_DATA_ENUM>(), &empty);
    atomtext_test::reset_for_tests();
    EXPECT_STREQ(zol_get_translator<CGA_TIME_DATA_ENUM>()->value_to_string(8), "reference_clock_frequency");
}

// ---- basic information of devices -------------------------------------------------------------

TEST(DeviceBasicInfo, TheAmbrelLineDescribesItsPllElements)
{
    struct CASE
    {
        const char* part;
        const char* iopll;   // datum 2 of element 1381, null: no basic information
        const char* refclk;  // datum 2 of element 3425
    };
    for (const CASE& c : std::vector<CASE>{{"VAM50C", "I/O PLL", "CMU fPLL reference clock select"},
                                           {"VAL25C", "I/O PLL", "CMU fPLL reference clock select"},
                                           {"VSX120F", nullptr, nullptr},
                                           {"VGR80A", nullptr, nullptr}}) {
        SCOPED_TRACE(c.part);
        // Creating a device by its part string makes it the current device that the next line
        // reads.
        ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_MANAGER::get_part_enum_by_string(c.part)));
        const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
        const DEV_BASIC_INFO* info = device->get_basic_info();
        // Parts with no basic information get a null pointer, and their case ends here.
        if (c.iopll == nullptr) {
            EXPECT_EQ(info, nullptr);
            continue;
        }
        ASSERT_NE(info, nullptr);
        const auto datum = DEV_ELEMENT_DESC_STRING_DATA_ENUM(2);
        EXPECT_STREQ(info->get_element_by_enum(DEV_ELEMENT_ENUM(1381))->get_string_data(datum), c.iopll);
        EXPECT_STREQ(info->get_element_by_enum(DEV_ELEMENT_ENUM(3425))->get_string_data(datum), c.refclk);
        // An element that isn't described, or a datum that an element lacks, gives null rather
        // than an error.
        EXPECT_EQ(info->get_element_by_enum(DEV_ELEMENT_ENUM(1)), nullptr);
        EXPECT_EQ(
            info->get_element_by_enum(DEV_ELEMENT_ENUM(1381))->get_string_data(DEV_ELEMENT_DESC_STRING_DATA_ENUM(3)),
            nullptr);
    }
}

}  // namespace
}  // namespace rule_library_standin_tests
