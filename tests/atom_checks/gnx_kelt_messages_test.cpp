// The message catalogue: what each constructor builds, which ids are registered
// and in which order, and when a message is suppressed.

#include "gnx_kelt_messages.h"

#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Placeholder kinds decide the parameter types: a number where a text is due,
// or a text where a number is due, does not compile.
static_assert(std::is_invocable_v<decltype(&gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min), std::string,
                                  std::string, int>);
static_assert(!std::is_invocable_v<decltype(&gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min), std::string,
                                   std::string, std::string>);
static_assert(!std::is_invocable_v<decltype(&gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min), std::string,
                                   int, int>);
// Fixed placeholders take no argument: 14235 takes only the atom name.
static_assert(std::is_invocable_v<decltype(&gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_vod_ctrl_set), std::string>);
// One extra int argument makes the call ill-formed, so callers cannot supply the values this text
// fixes.
static_assert(!std::is_invocable_v<decltype(&gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_vod_ctrl_set), std::string,
                                   int>);
// Per-instance warnings take the instance name first.
static_assert(std::is_invocable_v<decltype(&gnx_kelt_new_msg_w_gnx_kelt_gnx_kelt_swept_node), const HDB_INSTANCE_NAME*,
                                  std::string>);

// A row with has_id false is a text without an id, and its id is then 0 and ignored. Severity is
// 'E', 'I' or 'W', level 1 marks a critical warning, and id_name is the symbol that also ends the
// format text after a slash.
struct BuildCase
{
    const char* label;
    std::function<MSG_POST*()> make;
    bool has_id;
    std::uint32_t id;
    char severity;
    int level;
    std::string text;
    std::string id_name;
};

void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.label;
}

// An empty fixture that exists only so the rows can be run as value-parameterised tests.
class CatalogueBuild : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(CatalogueBuild, PostsTheListedTextWithItsIdAndSeverity)
{
    const BuildCase& c = GetParam();
    // make hands back a heap object; the unique_ptr deletes it when the test ends, whether it
    // passes or fails.
    std::unique_ptr<MSG_POST> msg(c.make());
    ASSERT_NE(msg, nullptr);
    EXPECT_FALSE(msg->is_null());
    // A successful post appends exactly one record, which the next lines read back.
    EXPECT_TRUE(msg->post());

    const std::vector<MSG_LOG_RECORD> log = msg_log_records();
    ASSERT_EQ(log.size(), 1u);
    const MSG_LOG_RECORD& r = log[0];
    EXPECT_EQ(r.has_id, c.has_id);
    // The id is compared only for rows that have one, because id-less rows hold 0 as a filler.
    if (c.has_id) {
        EXPECT_EQ(r.id, c.id);
    }
    EXPECT_EQ(r.severity, c.severity);
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.formatted_text, c.text);
    EXPECT_EQ(r.id_name, c.id_name);
    // The last id_name.size() + 1 characters of the format text must be a slash followed by the
    // symbol, the same shape the table test checks for every entry.
    EXPECT_EQ(r.format_text.substr(r.format_text.size() - c.id_name.size() - 1), "/" + c.id_name);
    // None of these constructors gets an instance name, and the per-instance row passes nullptr,
    // so no path is expected.
    EXPECT_EQ(r.hierarchy_path, "");
}

// Texts as the catalogue lists them, byte for byte (double and trailing blanks, doubled quotes, typos).
const BuildCase k_build_cases[] = {
    {"placeholders_out_of_order",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_rbw_mode("PARAM_X", "MODE_Y", "ram_z"); }, true,
     14000, 'E', 0,
     "WYSIWYG RAM primitive \"ram_z\" in operation mode \"MODE_Y\" uses an unsupported value for parameter \"PARAM_X\" ",
     "EGNX_KELT_GNX_WYS_RAM_UNSUPPORTED_RBW_MODE"},
    {"second_before_first", [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_unconnected("clk", "ff_1"); }, true,
     14051, 'E', 0, "WYSIWYG flipflop primitive \"ff_1\" must have clk port specified",
     "EGNX_KELT_GNX_WYS_FF_UNCONNECTED"},
    {"integer_placeholder",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min("lc_1", "WIDTH", -3); }, true, 14006, 'E', 0,
     "Value for WIDTH parameter in WYSIWYG primitive \"lc_1\" must be greater than or equal to -3",
     "EGNX_KELT_GNX_WYS_PARAM_LESS_THAN_MIN"},
    {"repeated_text_placeholders",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_mac_cannot_remap_mode_with_dynamic_port("dsp_1", "SIGNA", "M18"); },
     true, 14268, 'E', 0,
     "DSP block WYSIWYG primitive \"dsp_1\" uses dynamic signals for port SIGNA in M18 mode, but dynamic signals for "
     "port SIGNA is not supported for M18 mode in the target family",
     "EGNX_KELT_MAC_CANNOT_REMAP_MODE_WITH_DYNAMIC_PORT"},
    {"repeated_placeholder_and_fixed_value_and_typo",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_mac_cannot_remap_mode_with_greater_width("dsp_2", "M36", 72); }, true,
     14270, 'E', 0,
     "DSP block WYSIWYG primitive \"dsp_2\" uses M36 mode with am output width of 72, but M36 mode with an output "
     "width of greater than 36 is not supported in the target family",
     "EGNX_KELT_MAC_CANNOT_REMAP_MODE_WITH_GREATER_WIDTH"},
    {"missing_param_repeats_second",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_missing_param("io_1", "IO_STANDARD", "A, B"); }, true, 14272,
     'E', 0,
     "WYSIWYG primitive \"io_1\" is missing value for IO_STANDARD parameter. Legal values for IO_STANDARD parameter "
     "are A, B.",
     "EGNX_KELT_GNX_WYS_MISSING_PARAM"},
    {"all_values_fixed_vod", [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_vod_ctrl_set("tx_1"); }, true,
     14235, 'E', 0,
     "WYSIWYG KXB transmitter channel primitive \"tx_1\" has illegal value for VOD_CTRL_SETTING parameter -- value "
     "must be 400, 800, 1000, 1200, 1400, or 1600",
     "EGNX_KELT_GNX_WYS_CDR_TX_BAD_VOD_CTRL_SET"},
    {"all_values_fixed_equalizer",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_equalizer_ctrl_val("rx_1"); }, true, 14208, 'E', 0,
     "WYSIWYG KXB receiver channel primitive \"rx_1\" has illegal value for EQUALIZER_CTRL_SETTING parameter -- value "
     "must be 0, 10, 20, 30, or 40",
     "EGNX_KELT_GNX_WYS_CDR_RX_BAD_EQUALIZER_CTRL_VAL"},
    {"transmitter_text_of_the_catalogue",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_preemph_ctrl_set("tx_2"); }, true, 14236, 'E', 0,
     "WYSIWYG KXB transmitter channel primitive \"tx_2\" has illegal value for PREEMPHASIS_CTRL_SETTING parameter -- "
     "value must be 0, 5, 10, 15, 20, or 25",
     "EGNX_KELT_GNX_WYS_CDR_TX_BAD_PREEMPH_CTRL_SET"},
    {"fixed_low_bound_caller_high_bound",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_clk_port_since_not_enough_new_taps("pll_1", 7, 5); },
     true, 14164, 'E', 0,
     "Can't remap output clock port clk[7] of PLL \"pll_1\" for target device family because PLLs in target device "
     "can have only output clock ports clk[0] to clk[5]",
     "EGNX_KELT_PLL_CANNOT_REMAP_CLK_PORT_SINCE_NOT_ENOUGH_NEW_TAPS"},
    {"fixed_last_value_after_double_blank",
     [] {
         // The caller supplies the primitive name, the parameter name, its value and its actual
         // length; the required length 512 is fixed in the text, which also keeps the double blank
         // before "parameter".
         return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_invalid_clk_delay_cal_ctrl_delay_ctrl_sim_delay_size("cal_1", "P",
                                                                                                      "V", 12);
     },
     true, 14309, 'E', 0,
     "WYSIWYG Clock Delay Control Calibration primitive \"cal_1\" has P parameter V of length 12, but  parameter must "
     "be of length 512",
     "EGNX_KELT_GNX_WYS_INVALID_CLK_DELAY_CAL_CTRL_DELAY_CTRL_SIM_DELAY_SIZE"},
    {"doubled_quotes", [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_not_allowed_mixed_width("r", "a", "b", "c"); },
     true, 16327, 'E', 0, "WYSIWYG RAM primitive \"r\" \"\"a\" Mix Port Width with \"b\" in \"c\" is not allowed",
     "EGNX_KELT_GNX_WYS_PARAM_NOT_ALLOWED_MIXED_WIDTH"},
    {"ends_in_a_quote", [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_clock_enable_param("r", "a", "b"); },
     true, 16739, 'E', 0, "WYSIWYG RAM primitive \"r\" must have \"a\" or \"b\" parameter\"",
     "EGNX_KELT_GNX_WYS_UNSPECIFIED_CLOCK_ENABLE_PARAM"},
    {"double_and_trailing_blank", [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena_no_clk("ena", "ram", "clk"); },
     true, 16336, 'E', 0, "WYSIWYG RAM primitive \"ram\" when using \"ena\",  \"clk\" need to be used ",
     "EGNX_KELT_GNX_WYS_RAM_ENA_NO_CLK"},
    {"five_texts_registered_first_after_14011",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_conflict_in_parameters("a", "P", "X", "Q", "Y"); }, true, 21604,
     'E', 0, "In WYSIWYG primitive \"a\", parameter P can only be set to X when parameter Q is set to Y",
     "EGNX_KELT_GNX_WYS_CONFLICT_IN_PARAMETERS"},
    {"error_without_placeholders", [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_top_empty_content_filename(); }, true,
     14087, 'E', 0,
     "Memory Initialization File or Hexadecimal (Hadrel-Format) File for ROM is not specified",
     "EGNX_KELT_GNX_TOP_EMPTY_CONTENT_FILENAME"},
    {"same_text_other_id_wlm640",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_lutram_too_many_address_line("addr", "lr_1"); }, true, 14314, 'E',
     0, "WYSIWYG WLM640 primitive \"lr_1\" has too many address lines on addr port",
     "EGNX_KELT_GNX_WYS_LUTRAM_TOO_MANY_ADDRESS_LINE"},
    {"info_repeated_third",
     [] { return gnx_kelt_new_msg_i_gnx_kelt_pll_remapped_delay_to_phase("D", "1", "PH", "2", "3", "pll"); }, true,
     14166, 'I', 0,
     "Remapped D parameter, which is set to 1 value, by adding parameter value to existing PH parameter, which is set "
     "to 2 value, to get new PH parameter that is set to 3 value for PLL \"pll\"",
     "IGNX_KELT_PLL_REMAPPED_DELAY_TO_PHASE"},
    {"info_mixed_kinds", [] { return gnx_kelt_new_msg_i_gnx_kelt_pll_merged_two_taps("clk", 1, "clk", 2, "pll"); },
     true, 14168, 'I', 0, "Merged PLL clock output clk[1] with clock output clk[2] for PLL \"pll\"",
     "IGNX_KELT_PLL_MERGED_TWO_TAPS"},
    {"info_without_placeholders", [] { return gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_use_mem_init(); }, true, 14324, 'I', 0,
     "Memory Initialization File or Hexadecimal (Hadrel-Format) File for RAM is not specified but MEM_INIT parameter "
     "exists -- setting initial value from the content of mem_init parameter",
     "IGNX_KELT_GNX_WYS_USE_MEM_INIT"},
    {"warning_registered_before_10933", [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_depth_too_long_generic(); }, true,
     11085, 'W', 0, "Combinational logic depth is over 6000, which may cause stack overflow. The synthesis may fail.",
     "WGNX_KELT_GNX_DEPTH_TOO_LONG_GENERIC"},
    {"warning_without_placeholders", [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_kelt_swept_hdr(); }, true, 14284,
     'W', 0, "Synthesized away the following node(s):", "WGNX_KELT_GNX_KELT_SWEPT_HDR"},
    {"warning_third_first", [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_ram_update_byteena_from_port("be", "W", "r"); },
     true, 20941, 'W', 0, "Correcting WYSIWYG RAM primitive \"r\" W parameter value to 1 since using be port",
     "WGNX_KELT_GNX_WYS_RAM_UPDATE_BYTEENA_FROM_PORT"},
    {"critical_warning_more", [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_more_ini_content(256, 512); }, true,
     14322, 'W', 1,
     "Memory size (256) in design file differs from memory size (512) in MEM_INIT parameter -- truncated remaining "
     "initial content value to fit RAM",
     "WGNX_KELT_GNX_WYS_MORE_INI_CONTENT"},
    {"critical_warning_less", [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_less_ini_content(512, 256); }, true,
     14323, 'W', 1,
     "Memory size (512) in design file differs from memory size (256) in MEM_INIT parameter -- setting initial value "
     "for remaining addresses to 0",
     "WGNX_KELT_GNX_WYS_LESS_INI_CONTENT"},
    {"per_instance_warning_without_name",
     [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_trivial_reg(nullptr, "r_1", "clk", "0"); }, true, 14130, 'W',
     0, "Reduced register \"r_1\" with stuck clk port to stuck value 0", "WGNX_KELT_GNX_WARN_TRIVIAL_REG"},
    {"error_without_id",
     [] { return gnx_kelt_new_msg_e_gnx_kelt_rbcgen_auto_rbcgen_default_param_check_error("PLL", "M", "7", "pll"); },
     false, 0, 'E', 0, "PLL parameter 'M' is set to an illegal value of '7' on node 'pll'.",
     "EGNX_KELT_RBCGEN_AUTO_RBCGEN_DEFAULT_PARAM_CHECK_ERROR"},
    {"critical_warning_without_id",
     [] { return gnx_kelt_new_msg_w_gnx_kelt_rbcgen_auto_cwrbcgen_default_param_check_error("PLL", "M", "7", "pll"); },
     false, 0, 'W', 1, "PLL parameter 'M' is set to an illegal value of '7' on node 'pll'.",
     "WGNX_KELT_RBCGEN_AUTO_CWRBCGEN_DEFAULT_PARAM_CHECK_ERROR"},
    {"info_without_id_quoted_range",
     [] { return gnx_kelt_new_msg_i_gnx_kelt_rbcgen_auto_rbcgen_legal_range_sub_info("1", "9"); }, false, 0, 'I', 0,
     "\"1 to 9\" is a legal range", "IGNX_KELT_RBCGEN_AUTO_RBCGEN_LEGAL_RANGE_SUB_INFO"},
};

// Test names take the row label, for example
// Messages/CatalogueBuild.PostsTheListedTextWithItsIdAndSeverity/doubled_quotes.
INSTANTIATE_TEST_SUITE_P(Messages, CatalogueBuild, ::testing::ValuesIn(k_build_cases),
                         [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.label); });

// The registration order as a list of ranges, each standing for the catalogue's ids within it, ascending.
std::vector<std::uint32_t> expected_registration_order()
{
    // The ranges are listed in registration order, not id order. For example, {14000, 14011} comes
    // first and {21604, 21604} second, so 21604 is registered right after 14011, at index 12. A
    // single-id range places one out-of-sequence id.
    const std::pair<std::uint32_t, std::uint32_t> ranges[] = {
        {14000, 14011}, {21604, 21604}, {14012, 14026}, {14110, 14110}, {14130, 14131}, {14027, 14109},
        {14111, 14129}, {14132, 14285}, {14320, 14320}, {14286, 14319}, {14321, 14327}, {11085, 11085},
        {10933, 10933}, {16327, 16342}, {16690, 16690}, {16348, 16536}, {16554, 16602}, {16545, 16553},
        {16604, 16606}, {16691, 16693}, {20742, 20743}, {16697, 16697}, {16696, 16696}, {16739, 18287},
        {18422, 18519}, {18421, 18421}, {18621, 19810}, {20941, 20941}};
    // Only ids that the catalogue actually has go into the set, so a range skips any gaps.
    // Iterating the set also yields each range's ids in ascending order.
    std::set<std::uint32_t> ids;
    const GNX_KELT_MSG_CATALOGUE_ENTRY* cat = gnx_kelt_msg_catalogue();
    for (std::size_t i = 0; i < GNX_KELT_MSG_CATALOGUE_SIZE; ++i)
        if (cat[i].has_id) ids.insert(cat[i].id);
    std::vector<std::uint32_t> order;
    // lower_bound starts at the first catalogue id that is at least lo and the loop stops at the
    // first id above hi; a range holding no catalogue id contributes nothing.
    for (const auto& [lo, hi] : ranges)
        for (auto it = ids.lower_bound(lo); it != ids.end() && *it <= hi; ++it) order.push_back(*it);
    return order;
}

// Our block of the message layer's registered ids: it starts at 14000.
std::vector<MSG_REGISTERED_ID> registered_block()
{
    // The block is located by the first registration of 14000 and takes at most 371 entries from
    // there. If 14000 is absent, first equals end, left is 0 and the block is empty, so the size
    // assertion fails.
    const std::vector<MSG_REGISTERED_ID> all = msg_registered_ids();
    auto first = std::find_if(all.begin(), all.end(), [](const MSG_REGISTERED_ID& r) { return r.id == 14000; });
    const std::size_t left = static_cast<std::size_t>(all.end() - first);
    // Clamping to left keeps the slice inside the vector when fewer than 371 registrations follow
    // 14000.
    return {first, first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(left, 371))};
}

TEST(CatalogueRegistration, AllIdsAreRegisteredAtLoadInTheListedOrderWithTheirPostTypes)
{
    const std::vector<MSG_REGISTERED_ID> block = registered_block();
    // Spot checks before the full comparison: index 11 is the end of the first range, index 12 is
    // 21604, and the last registration is the warning 20941.
    ASSERT_EQ(block.size(), 371u);
    EXPECT_EQ(block.front().id, 14000u);
    EXPECT_EQ(block[11].id, 14011u);
    EXPECT_EQ(block[12].id, 21604u);
    EXPECT_EQ(block[13].id, 14012u);
    EXPECT_EQ(block.back().id, 20941u);
    EXPECT_EQ(block.back().type, MSG_POST_TYPE_WARNING);

    std::vector<std::uint32_t> ids;
    std::map<MSG_POST_TYPE, int> per_type;
    for (const MSG_REGISTERED_ID& r : block) {
        ids.push_back(r.id);
        ++per_type[r.type];
    }
    // Compares the whole registration order against the range list, so any id moved, missing or
    // extra shows up as a vector mismatch.
    EXPECT_EQ(ids, expected_registration_order());
    // The counts 326 + 13 + 32 add up to 371, so every registered id in the block is an error, an
    // info or a warning.
    EXPECT_EQ(per_type[MSG_POST_TYPE_ERROR], 326);
    EXPECT_EQ(per_type[MSG_POST_TYPE_INFO], 13);
    EXPECT_EQ(per_type[MSG_POST_TYPE_WARNING], 32);
    // Compares the count of distinct ids with the total count; a repeated registration would make
    // the set smaller.
    EXPECT_EQ(std::set<std::uint32_t>(ids.begin(), ids.end()).size(), ids.size()) << "an id is registered twice";

    // The catalogue's severity decides the post type; ids of every kind were looked at above.
    std::map<std::uint32_t, char> severity;
    // Maps each catalogue id to its severity letter so each registration can be checked against
    // the letter its post type implies.
    const GNX_KELT_MSG_CATALOGUE_ENTRY* cat = gnx_kelt_msg_catalogue();
    for (std::size_t i = 0; i < GNX_KELT_MSG_CATALOGUE_SIZE; ++i)
        if (cat[i].has_id) severity[cat[i].id] = cat[i].severity;
    for (const MSG_REGISTERED_ID& r : block) {
        // Any post type other than error or info is expected to be 'W'.
        const char expected = r.type == MSG_POST_TYPE_ERROR ? 'E' : r.type == MSG_POST_TYPE_INFO ? 'I' : 'W';
        // operator[] inserts '\0' for an id the catalogue lacks, so such an id fails this
        // comparison instead of being skipped.
        EXPECT_EQ(severity[r.id], expected) << r.id;
    }
    // Registered ids without a text (no constructor), one of each kind.
    for (std::uint32_t id : {14054u, 16342u, 14059u, 14326u}) EXPECT_TRUE(msg_is_id_registered(id)) << id;
}

// The expected counts agree with each other: 371 rows with an id plus 5 without make 376 rows, and
// 339 rows with text plus 37 without also make 376.
TEST(CatalogueRegistration, TableHasUniqueIdsAndSymbolsAndTheListedCounts)
{
    std::set<std::uint32_t> ids;
    std::set<std::string> symbols;
    int texts = 0, without_id = 0, without_text = 0;
    const GNX_KELT_MSG_CATALOGUE_ENTRY* cat = gnx_kelt_msg_catalogue();
    for (std::size_t i = 0; i < GNX_KELT_MSG_CATALOGUE_SIZE; ++i) {
        const GNX_KELT_MSG_CATALOGUE_ENTRY& e = cat[i];
        if (e.has_id) {
            EXPECT_TRUE(ids.insert(e.id).second) << "duplicate id " << e.id;
        } else {
            ++without_id;
        }
        // A row without a symbol has no text, so the symbol, prefix and format checks below do not
        // apply to it.
        if (e.symbol == nullptr) {
            ++without_text;
            continue;
        }
        ++texts;
        EXPECT_TRUE(symbols.insert(e.symbol).second) << "duplicate symbol " << e.symbol;
        // The symbol's first letter is the severity, for example 'E' for
        // "EGNX_KELT_GNX_WYS_FF_UNCONNECTED".
        EXPECT_EQ(e.symbol[0], e.severity) << e.symbol;
        const std::string format = e.format;
        // rfind finds the last slash, so a slash inside the text itself does not matter. If there
        // is no slash, npos + 1 wraps to 0 and the whole format is compared with the symbol.
        EXPECT_EQ(format.substr(format.rfind('/') + 1), e.symbol);
    }
    EXPECT_EQ(ids.size(), 371u);
    EXPECT_EQ(texts, 334 + 5);
    EXPECT_EQ(without_id, 5);
    EXPECT_EQ(without_text, 37);
}

// Every compiled format text is the table's text, a slash and the symbol, byte for byte.
TEST(CatalogueRegistration, CompiledFormatTextsMatchTheTableByteForByte)
{
    // The build names the table, so the program runs alike inside and outside CTest.
    std::ifstream in(GNX_KELT_MESSAGE_TABLE, std::ios::binary);
    // On failure, the message shows the path the build supplied.
    ASSERT_TRUE(in.good()) << GNX_KELT_MESSAGE_TABLE;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    // The first line that is neither blank nor a '#' comment is the header row and is skipped.
    bool header = true;
    while (std::getline(in, line)) {
        // Blank lines and comment lines are dropped before the header test, so comments may come
        // before the header.
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> cols;
        std::size_t start = 0;
        // Seven tabs split each row into eight columns, and the last column takes the rest of the
        // line, so the text may contain tabs. Only columns 0 to 4 and 7 are read below: id,
        // severity, symbol, level, kind and text.
        for (int i = 0; i < 7; ++i) {
            const std::size_t tab = line.find('\t', start);
            // A row with fewer than seven tabs stops the test at that row.
            ASSERT_NE(tab, std::string::npos) << line;
            cols.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        cols.push_back(line.substr(start));
        rows.push_back(cols);
    }
    // Rows are matched to catalogue entries by position, so the file and the compiled table must
    // list them in the same order.
    ASSERT_EQ(rows.size(), GNX_KELT_MSG_CATALOGUE_SIZE);
    const GNX_KELT_MSG_CATALOGUE_ENTRY* cat = gnx_kelt_msg_catalogue();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& r = rows[i];
        const GNX_KELT_MSG_CATALOGUE_ENTRY& e = cat[i];
        // A "-" in the id column marks a row without an id, and the entry's id is not compared for
        // it.
        EXPECT_EQ(r[0] == "-" ? std::string("-") : std::to_string(e.id), r[0]);
        EXPECT_EQ(std::string(1, e.severity), r[1]);
        // A "-" symbol marks a registered id without text, whose entry must have no format.
        if (r[2] == "-") {
            EXPECT_EQ(e.format, nullptr);
            continue;
        }
        ASSERT_NE(e.format, nullptr) << r[2];
        // Each compiled format is the table's text, then '/', then the symbol, for example
        // "...specified/EGNX_KELT_GNX_TOP_EMPTY_CONTENT_FILENAME".
        EXPECT_EQ(std::string(e.format), r[7] + "/" + r[2]);
        EXPECT_EQ(e.level, std::stoi(r[3]));
        // The kind column selects at most one flag: "instance" marks a per-instance message,
        // "index" a message the default index may suppress, and any other value neither.
        EXPECT_EQ(e.per_instance, r[4] == "instance");
        EXPECT_EQ(e.index_suppressed, r[4] == "index");
    }
}

// What a constructor yields while the default index suppresses its id.
struct SuppressCase
{
    const char* label;
    std::uint32_t id;
    std::function<MSG_POST*()> make;
    // True when the constructor must return a null form while the default index suppresses the id.
    bool null_when_suppressed;
};

void PrintTo(const SuppressCase& c, std::ostream* os)
{
    *os << c.label;
}

class CatalogueSuppression : public ::testing::TestWithParam<SuppressCase>
{
};

TEST_P(CatalogueSuppression, IndexSuppressesInfosAndWarningsNeverErrors)
{
    const SuppressCase& c = GetParam();
    // Suppression is set before the constructor runs, so the constructor's own check sees it.
    MSG_INDEX::get_default_index().set_suppressed(c.id);
    std::unique_ptr<MSG_POST> msg(c.make());
    ASSERT_NE(msg, nullptr) << "a suppressed message is an object, never a null pointer";
    EXPECT_EQ(msg->is_null(), c.null_when_suppressed);
    EXPECT_EQ(msg->post(), !c.null_when_suppressed);
    // A null form posts nothing, so the log stays empty; a built message posts exactly one record.
    EXPECT_EQ(msg_log_size(), c.null_when_suppressed ? 0u : 1u);
    if (c.null_when_suppressed) {
        EXPECT_FALSE(msg->has_id()) << "nothing is filled into a null form";
        EXPECT_EQ(msg->get_format_text(), "");
    } else {
        EXPECT_EQ(msg->get_id(), c.id);
    }

    // Unsuppressed, every one of them is built.
    MSG_INDEX::get_default_index().set_suppressed(c.id, false);
    std::unique_ptr<MSG_POST> again(c.make());
    EXPECT_FALSE(again->is_null());
    EXPECT_TRUE(again->post());
}

// The errors (14002 and 14087) and the per-instance warning 14320 stay built under suppression,
// while the warning, the critical warning and the two infos become null forms.
const SuppressCase k_suppress_cases[] = {
    {"error", 14002, [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode("a", "P"); }, false},
    {"error_without_placeholders", 14087, [] { return gnx_kelt_new_msg_e_gnx_kelt_gnx_top_empty_content_filename(); },
     false},
    {"warning", 14014, [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_port_should_be_connected("a", "p", "x"); },
     true},
    {"critical_warning", 14322, [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_more_ini_content(1, 2); }, true},
    {"info", 14128, [] { return gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_param_value_list("P", "A B"); }, true},
    {"info_without_placeholders", 14324, [] { return gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_use_mem_init(); }, true},
    // Per-instance warnings do not ask the default index.
    {"per_instance_warning", 14320, [] { return gnx_kelt_new_msg_w_gnx_kelt_gnx_kelt_swept_node(nullptr, "n"); },
     false},
};

// Names tests by label, for example
// Messages/CatalogueSuppression.IndexSuppressesInfosAndWarningsNeverErrors/critical_warning.
INSTANTIATE_TEST_SUITE_P(Messages, CatalogueSuppression, ::testing::ValuesIn(k_suppress_cases),
                         [](const ::testing::TestParamInfo<SuppressCase>& info) { return std::string(info.param.label); });

TEST(CatalogueSuppression, TextsWithoutAnIdAreNeverSuppressed)
{
    // Suppressing every id of the catalogue, and id 0, leaves them alone.
    MSG_INDEX& index = MSG_INDEX::get_default_index();
    // Id 0 is suppressed as well, so an id-less text could not be caught through a default id.
    index.set_suppressed(0);
    // Every catalogue id is suppressed, including those of infos and warnings that the index does
    // suppress.
    for (std::uint32_t id : expected_registration_order()) index.set_suppressed(id);
    std::unique_ptr<MSG_POST> subs[] = {
        std::unique_ptr<MSG_POST>(gnx_kelt_new_msg_i_gnx_kelt_rbcgen_auto_rbcgen_legal_value_sub_info("3")),
        std::unique_ptr<MSG_POST>(gnx_kelt_new_msg_i_gnx_kelt_rbcgen_auto_rbcgen_no_legal_values_sub_info()),
        std::unique_ptr<MSG_POST>(
            gnx_kelt_new_msg_w_gnx_kelt_rbcgen_auto_cwrbcgen_default_param_check_error("a", "b", "c", "d")),
    };
    // All three are still built and report no id.
    for (const auto& m : subs) {
        EXPECT_FALSE(m->is_null());
        EXPECT_FALSE(m->has_id());
    }
    // The two infos' placeholders are filled, "3" inside quotes, while the second info has no
    // placeholder at all.
    EXPECT_EQ(subs[0]->get_formatted_text(), "\"3\" is a legal value");
    EXPECT_EQ(subs[1]->get_formatted_text(), "No legal values found");
}

}  // namespace
