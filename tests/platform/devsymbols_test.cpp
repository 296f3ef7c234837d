/*
 * Checks the device-symbol library against the atom-type table in atom_types.tsv and against the
 * input and output port-type enumerations. The table is read from the source tree. Its rows are
 * checked for number order, uniqueness and the rule that each enumerator is GNX_ plus the
 * upper-cased name plus _ENUM, and the library's name, enumerator and lookup functions must answer
 * from the same rows. The port-type tests cover named values, generated port_N texts, round trips
 * from both text forms back to the value, and symbols interned per input or output namespace. They
 * also cover the texts that out-of-range values produce, and check that a failed lookup leaves its
 * output argument as it was.
 */
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One data line of atom_types.tsv: the numeric type, its enumerator text and its lower-case name.
struct ATOM_ROW
{
    int number;
    std::string enumerator;
    std::string name;
};

// Root of the source tree: GNX_SOURCE_DIR when set, otherwise three parent_path steps up from this
// file's path (file, then tests/platform, then tests), so the table is found without the variable.
std::filesystem::path source_dir()
{
    if (const char* dir = std::getenv("GNX_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

// Reads atom_types.tsv; a malformed line fails the test that reads it.
std::vector<ATOM_ROW> read_atom_table()
{
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value; a missing file yields an empty vector, which each caller then stops on with
    // its size assertion.
    std::ifstream file(source_dir() / "platform/orvo_devsymbols/atom_types.tsv");
    EXPECT_TRUE(file.is_open());
    std::vector<ATOM_ROW> rows;
    std::string line;
    // The first line must be the exact header; reading it here leaves only data rows for the loop.
    std::getline(file, line);
    EXPECT_EQ(line, "number\tenumerator\tname");
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string number, enumerator, name, extra;
        // Exactly three tab-separated fields: the fourth getline must fail, so a line with fewer
        // or more fields is reported together with its text.
        EXPECT_TRUE(std::getline(fields, number, '\t') && std::getline(fields, enumerator, '\t') &&
                    std::getline(fields, name, '\t') && !std::getline(fields, extra, '\t'))
            << "bad line: " << line;
        EXPECT_FALSE(number.empty());
        // Digits only, so atoi below never sees a sign or trailing text; an empty field is flagged
        // separately just above.
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << line;
        // The row is appended even after a failed check, so callers still get one row per data
        // line.
        rows.push_back({std::atoi(number.c_str()), enumerator, name});
    }
    return rows;
}

TEST(AtomTypeTable, Has497UniqueNumbersAndNamesFollowingTheEnumeratorRule)
{
    const std::vector<ATOM_ROW> rows = read_atom_table();
    // ASSERT, because the loop below and the later tests index rows by position and the set sizes
    // assume 497 rows.
    ASSERT_EQ(rows.size(), 497u);
    std::set<int> numbers;
    std::set<std::string> names, enumerators;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ATOM_ROW& row = rows[i];
        // Number i sits at row i, which is what lets the other tests use rows[t] as the row for
        // type t.
        EXPECT_EQ(row.number, static_cast<int>(i)) << "rows must be in number order";
        numbers.insert(row.number);
        names.insert(row.name);
        enumerators.insert(row.enumerator);
        // Only lower-case letters, digits and underscores, so upper-casing maps each name to a
        // distinct text: a name abc_1 must have the enumerator GNX_ABC_1_ENUM.
        EXPECT_EQ(row.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos) << row.name;
        std::string upper = row.name;
        // toupper is given an unsigned char value, because passing a negative plain char is
        // undefined behaviour.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(row.enumerator, "GNX_" + upper + "_ENUM");
    }
    // Rows numbered 0 to 496 in order already fill the number set; the name and enumerator sets
    // catch repeated texts.
    EXPECT_EQ(numbers.size(), 497u);
    EXPECT_EQ(names.size(), 497u);
    EXPECT_EQ(enumerators.size(), 497u);
}

// The block layout of the numbering: every name in a block carries its family word.
TEST(AtomTypeTable, BlocksCarryTheirFamilyWord)
{
    // An inclusive range of type numbers whose names must all start with prefix.
    struct BLOCK
    {
        int first, last;
        const char* prefix;
    };
    // The blocks are listed in order and together cover 0 through 496 with no gap or overlap;
    // several blocks hold a single number.
    const BLOCK blocks[] = {
        {0, 49, "tovrenv_"},  {50, 50, "blackbox"}, {51, 51, "boundary_port"}, {52, 52, "tovrenv_"},
        {53, 53, "sorvane_"}, {54, 56, "tovrenv_"}, {57, 93, "ambrel_"},       {94, 113, "sorvane_"},
        {114, 129, "grelith_"}, {130, 135, "syn_"}, {136, 136, "sorvane_"},    {137, 154, "grelith_"},
        {155, 338, "sorvane_"}, {339, 428, "ambrel_"}, {429, 496, "tovrenv_"},
    };
    const std::vector<ATOM_ROW> rows = read_atom_table();
    ASSERT_EQ(rows.size(), 497u);
    // rfind with position 0 only tries a match at the start, so this is a starts-with test that
    // yields 0 on a match and npos otherwise.
    for (const BLOCK& block : blocks)
        for (int t = block.first; t <= block.last; ++t)
            EXPECT_EQ(rows[t].name.rfind(block.prefix, 0), 0u) << t << " " << rows[t].name;
    // Flip-flop blocks.
    for (int t : {89, 90, 91, 92, 93, 98, 99, 100, 101, 102, 103, 124, 125, 126, 127, 128, 129})
        EXPECT_NE(rows[t].name.find("_ff"), std::string::npos) << t;
}

TEST(AtomTypeTable, LibraryAnswersFromTheSameTable)
{
    const std::vector<ATOM_ROW> rows = read_atom_table();
    ASSERT_EQ(rows.size(), 497u);
    // Both the run-time maximum and the compile-time count must equal the row count, so a row
    // added on only one side fails here.
    EXPECT_EQ(dsym_get_max_gnx_wysiwyg_type(), 497);
    EXPECT_EQ(DSYM_NUM_CURRENT_WYSIWYG_TYPES, 497);
    for (const ATOM_ROW& row : rows) {
        // Table numbers are cast straight to the enum, so the enum values must be the table
        // numbers.
        const auto type = static_cast<GNX_WYSIWYG_TYPE>(row.number);
        EXPECT_EQ(dsym_enum_to_string(type), row.enumerator);
        // ASSERT first, since comparing a null const char* with a std::string would be undefined.
        ASSERT_NE(dsym_get_gnx_wysiwyg_type_name(type), nullptr);
        EXPECT_EQ(dsym_get_gnx_wysiwyg_type_name(type), row.name);
        // Both outputs start at GNX_BLACKBOX_ENUM, so a lookup that returns true without writing
        // shows up as a mismatch on every other row.
        GNX_WYSIWYG_TYPE by_name = GNX_BLACKBOX_ENUM, by_enumerator = GNX_BLACKBOX_ENUM;
        // The lookup accepts either the lower-case name or the full enumerator text for the same
        // type.
        EXPECT_TRUE(dsym_gnx_wysiwyg_type_from_string(row.name, by_name));
        EXPECT_TRUE(dsym_gnx_wysiwyg_type_from_string(row.enumerator, by_enumerator));
        EXPECT_EQ(by_name, type);
        EXPECT_EQ(by_enumerator, type);
    }
    // Spot checks that pin a few enumerators to fixed numbers, independent of the file.
    EXPECT_EQ(GNX_TOVRENV_LCELL_COMB_ENUM, 3);
    EXPECT_EQ(GNX_GRELITH_LOGIC_MODULE_ENUM, 122);
    EXPECT_EQ(GNX_SORVANE_LOGIC_MODULE_ENUM, 136);
    EXPECT_EQ(GNX_TOVRENV_TERMINATION_S2P_LOGIC_ENUM, 496);
}

TEST(AtomTypeTable, ValuesOutsideTheCurrentRange)
{
    // 497 is one past the last current type; the other values lie further out on both sides.
    for (int value : {497, 10000, 10489, -1, 32767}) {
        const auto type = static_cast<GNX_WYSIWYG_TYPE>(value);
        // The range check takes a plain int rather than the enum.
        EXPECT_FALSE(dsym_is_current_gnx_wysiwyg_type(value));
        EXPECT_EQ(dsym_get_gnx_wysiwyg_type_name(type), nullptr);
        const char* text = dsym_enum_to_string(type);
        // Out-of-range values get a generated text holding the decimal number: 497 gives
        // GNX_WYSIWYG_TYPE_497, and -1 gives GNX_WYSIWYG_TYPE_-1.
        EXPECT_EQ(std::string(text), "GNX_WYSIWYG_TYPE_" + std::to_string(value));
        // EXPECT_EQ on two const char* values compares addresses, not texts.
        EXPECT_EQ(dsym_enum_to_string(type), text) << "the text must stay at one address";
    }
    // type starts at a valid value and must keep it through every rejected text.
    GNX_WYSIWYG_TYPE type = GNX_SYN_LUT_ENUM;
    // Matching is exact and case-sensitive: empty text, a partial name, a trailing space and a
    // lower-cased enumerator are all refused, and the generated out-of-range text is not parsed
    // back.
    for (const char* text : {"", "SYN_LUT", "syn_lut ", "gnx_syn_lut_enum", "GNX_WYSIWYG_TYPE_497"}) {
        EXPECT_FALSE(dsym_gnx_wysiwyg_type_from_string(text, type)) << text;
        EXPECT_EQ(type, GNX_SYN_LUT_ENUM) << text;
    }
}

// ---- port types ----

TEST(PortTypes, UnknownIsTheLargestValueAndFitsSixteenBits)
{
    // The maximum of each port enumeration is its unknown value, so loops up to the maximum
    // include unknown.
    EXPECT_EQ(dsym_get_max_enum<DB_INPUT_PORT_TYPE>(), DB_IN_UNKNOWN);
    EXPECT_EQ(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>(), DB_OUT_UNKNOWN);
    // Unknown is the largest value, so keeping it within 65535 keeps every value within sixteen
    // bits.
    EXPECT_LE(DB_IN_UNKNOWN, 65535);
    EXPECT_LE(DB_OUT_UNKNOWN, 65535);
    // The largest port types the system uses by number must lie below "unknown".
    EXPECT_GT(DB_IN_UNKNOWN, 3681);
    EXPECT_GT(DB_OUT_UNKNOWN, 27701);
    // Casting the largest output value to DSYM_PORT_TYPE_STORAGE must not change it.
    EXPECT_EQ(static_cast<DSYM_PORT_TYPE_STORAGE>(DB_OUT_UNKNOWN), DB_OUT_UNKNOWN);
}

TEST(PortTypes, NamedValuesAndTheirTexts)
{
    // Expected number, enumerator text and symbol text for one input port type.
    struct IN_CASE
    {
        DB_INPUT_PORT_TYPE port;
        int number;
        const char* enumerator;
        const char* symbol;
    };
    // A number with no named enumerator gets generated texts: 3650 gives DB_IN_PORT_3650 and
    // port_3650, while unknown's symbol text is just unknown.
    const IN_CASE inputs[] = {
        {DB_DDIO_DATA, 66, "DB_DDIO_DATA", "ddio_data"},
        {DB_IN_CLK, 71, "DB_IN_CLK", "clk"},
        {DB_DELAY_CTRL_IN, 271, "DB_DELAY_CTRL_IN", "delay_ctrl_in"},
        {DB_GENERIC_IN, 3366, "DB_GENERIC_IN", "generic_in"},
        {static_cast<DB_INPUT_PORT_TYPE>(3650), 3650, "DB_IN_PORT_3650", "port_3650"},
        {DB_IN_UNKNOWN, DB_IN_UNKNOWN, "DB_IN_UNKNOWN", "unknown"},
    };
    for (const IN_CASE& c : inputs) {
        EXPECT_EQ(c.port, c.number);
        // EXPECT_STREQ compares the texts, not the pointers.
        EXPECT_STREQ(dsym_enum_to_string(c.port), c.enumerator);
        EXPECT_STREQ(dsym_enum_to_symbol_text(c.port), c.symbol);
    }
    struct OUT_CASE
    {
        DB_OUTPUT_PORT_TYPE port;
        int number;
        const char* enumerator;
        const char* symbol;
    };
    // Output numbers have their own generated texts: 27701 gives DB_OUT_PORT_27701 and port_27701.
    const OUT_CASE outputs[] = {
        {DB_DATA_OUT, 3, "DB_DATA_OUT", "data_out"},
        {DB_DDIO_REG_OUT, 40, "DB_DDIO_REG_OUT", "ddio_reg_out"},
        {DB_DFF_DDIO_DATA_OUT, 255, "DB_DFF_DDIO_DATA_OUT", "dff_ddio_data_out"},
        {DB_DQS_UNDELAYED_OUT, 256, "DB_DQS_UNDELAYED_OUT", "dqs_undelayed_out"},
        {DB_GENERIC_OUT, 4583, "DB_GENERIC_OUT", "generic_out"},
        {static_cast<DB_OUTPUT_PORT_TYPE>(27701), 27701, "DB_OUT_PORT_27701", "port_27701"},
        {DB_OUT_UNKNOWN, DB_OUT_UNKNOWN, "DB_OUT_UNKNOWN", "unknown"},
    };
    for (const OUT_CASE& c : outputs) {
        EXPECT_EQ(c.port, c.number);
        EXPECT_STREQ(dsym_enum_to_string(c.port), c.enumerator);
        EXPECT_STREQ(dsym_enum_to_symbol_text(c.port), c.symbol);
    }
}

// Every value has its own texts, and both texts lead back to the value.
template <class ENUM>
void expect_unique_round_trips()
{
    // Every text seen so far; an insert that finds its text already present means two values share
    // it.
    std::set<std::string> enumerators, symbols;
    // Walks every value from 0 to the maximum inclusive, unknown and the unnamed port_N values
    // included.
    for (int value = 0; value <= dsym_get_max_enum<ENUM>(); ++value) {
        const auto port = static_cast<ENUM>(value);
        const std::string enumerator = dsym_enum_to_string(port);
        const std::string symbol = dsym_enum_to_symbol_text(port);
        // In a void helper an ASSERT returns from the helper at the first failure, instead of
        // reporting every later value too.
        ASSERT_TRUE(enumerators.insert(enumerator).second) << "duplicate " << enumerator;
        ASSERT_TRUE(symbols.insert(symbol).second) << "duplicate " << symbol;
        // Both outputs start at 0 and must be overwritten with the walked value.
        ENUM from_symbol = static_cast<ENUM>(0), from_enumerator = static_cast<ENUM>(0);
        ASSERT_TRUE(dsym_symbol_text_to_enum(symbol, from_symbol)) << symbol;
        ASSERT_TRUE(dsym_string_to_enum(enumerator, from_enumerator)) << enumerator;
        ASSERT_EQ(from_symbol, port);
        ASSERT_EQ(from_enumerator, port);
    }
}

TEST(PortTypes, EveryValueHasUniqueTextsThatRoundTrip)
{
    // Run once per enumeration, since each has its own maximum and its own texts.
    expect_unique_round_trips<DB_INPUT_PORT_TYPE>();
    expect_unique_round_trips<DB_OUTPUT_PORT_TYPE>();
}

TEST(PortTypes, UnknownTextLeavesThePortTypeUnchanged)
{
    // Refused forms: empty text, wrong case, a surrounding space, an enumerator given as a symbol
    // text, port_N with an out-of-range, negative or zero-padded number, and a word that names no
    // port type.
    const char* unknown_texts[] = {"", "CLK", " clk", "clk ", "DB_IN_CLK", "port_32768", "port_-1", "port_071",
                                   "dataa"};
    // Each text is tried on both enumerations, each starting from a named value that it must keep.
    for (const char* text : unknown_texts) {
        DB_INPUT_PORT_TYPE in = DB_GENERIC_IN;
        EXPECT_FALSE(dsym_symbol_text_to_enum(text, in)) << text;
        EXPECT_EQ(in, DB_GENERIC_IN) << text;
        DB_OUTPUT_PORT_TYPE out = DB_GENERIC_OUT;
        EXPECT_FALSE(dsym_symbol_text_to_enum(text, out)) << text;
        EXPECT_EQ(out, DB_GENERIC_OUT) << text;
    }
    // Inputs and outputs are separate: an output-only name is no input type.
    DB_INPUT_PORT_TYPE in = DB_IN_CLK;
    EXPECT_FALSE(dsym_symbol_text_to_enum("port_8192", in)) << "8192 is the unknown input type";
    EXPECT_EQ(in, DB_IN_CLK);
    // Output texts in either form are refused for an input type, and the input value is kept each
    // time.
    EXPECT_FALSE(dsym_symbol_text_to_enum("generic_out", in));
    EXPECT_EQ(in, DB_IN_CLK);
    EXPECT_FALSE(dsym_string_to_enum("DB_GENERIC_OUT", in));
    EXPECT_EQ(in, DB_IN_CLK);
}

TEST(PortTypes, ValuesOutsideTheEnumeration)
{
    // -1, one past unknown and 65535 all get the INVALID enumerator text but the plain unknown
    // symbol text.
    for (int value : {-1, DB_IN_UNKNOWN + 1, 65535}) {
        EXPECT_STREQ(dsym_enum_to_string(static_cast<DB_INPUT_PORT_TYPE>(value)), "DB_IN_INVALID");
        EXPECT_STREQ(dsym_enum_to_symbol_text(static_cast<DB_INPUT_PORT_TYPE>(value)), "unknown");
    }
    EXPECT_STREQ(dsym_enum_to_string(static_cast<DB_OUTPUT_PORT_TYPE>(DB_OUT_UNKNOWN + 1)), "DB_OUT_INVALID");
    // As symbols, out-of-range values map to the same interned symbol as unknown.
    EXPECT_EQ(dsym_enum_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(-5)), dsym_enum_to_symbol(DB_OUT_UNKNOWN));
}

TEST(PortTypes, SymbolsAreInternedInTheirNamespaceAndRoundTrip)
{
    using IN_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE>;
    using OUT_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>;

    // A symbol carries its text and the scope of its namespace; making it again, or from its text,
    // gives an equal symbol.
    const IN_SYMBOL clk = dsym_enum_to_symbol(DB_IN_CLK);
    EXPECT_EQ(clk.get_text(), "clk");
    EXPECT_EQ(clk.get_scope(), DB_INPUT_PORT_TYPE_NAMESPACE::scope);
    EXPECT_EQ(dsym_enum_to_symbol(DB_IN_CLK), clk);
    EXPECT_EQ(IN_SYMBOL("clk"), clk);

    const OUT_SYMBOL unknown_out = dsym_enum_to_symbol(DB_OUT_UNKNOWN);
    EXPECT_EQ(unknown_out.get_text(), "unknown");
    EXPECT_EQ(unknown_out.get_scope(), DB_OUTPUT_PORT_TYPE_NAMESPACE::scope);
    // The same text, unknown, gets a different id in each namespace, so input and output symbols
    // never compare equal.
    EXPECT_NE(unknown_out.get_id(), dsym_enum_to_symbol(DB_IN_UNKNOWN).get_id());

    DB_INPUT_PORT_TYPE in = DB_IN_UNKNOWN;
    EXPECT_TRUE(dsym_symbol_to_enum(clk, in));
    EXPECT_EQ(in, DB_IN_CLK);
    DB_OUTPUT_PORT_TYPE out = DB_OUT_UNKNOWN;
    // A numeric value with no named enumerator here still round-trips through its symbol.
    EXPECT_TRUE(dsym_symbol_to_enum(dsym_enum_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(22)), out));
    EXPECT_EQ(out, 22);

    // A null symbol or one naming no port type leaves the type as it was.
    EXPECT_FALSE(dsym_symbol_to_enum(IN_SYMBOL(), in));
    // A symbol in the right namespace whose text names no port type is refused too.
    EXPECT_FALSE(dsym_symbol_to_enum(IN_SYMBOL("devsymbols_test_not_a_port"), in));
    // in still holds the value from the successful lookup above.
    EXPECT_EQ(in, DB_IN_CLK);
}

}  // namespace
