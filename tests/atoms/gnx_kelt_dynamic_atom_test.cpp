// The dynamic atom and its property table: terms and defaults from the atom
// definition, assigned values and error 14024, ports, literal indexes,
// cloning and comparison.

#include "gnx_atom_fixture.h"
#include "gnx_kelt_dynamic_atom.h"
#include "gnx_test_messages.h"

#include <orvo_hierarchy/hdb_instance_name.h>

#include <string>
#include <vector>

// Named as well, so that batched compilation keeps its helpers apart from other tests'.
namespace dynamic_atom_tests {
namespace {

using PARAM = GNX_ATOM_DEFINITION_PARAM;
using PARAM_SYMBOL = GNX_KELT_DYNAMIC_ATOM::PARAM_SYMBOL;
using OUT_SYMBOL = GNX_KELT_OUTPUT_PORT_SYMBOL;

// The type name of the definition that SetUp registers before each test.
constexpr const char* TYPE_NAME = "dyn_block";
// The message ID that tests count and read back when a parameter value is illegal.
constexpr std::uint32_t ILLEGAL_PARAMETER = 14024;

PARAM_SYMBOL p(const char* name) { return PARAM_SYMBOL(name); }

class DynamicAtom : public AtomFixture
{
protected:
    // Registers the definition again before every test. Each port entry gives input or output,
    // name, ordered flag, a position (q is 0 and status is 1, and q is built first) and width. The
    // width of 3 on data_out makes three output terms, and the last argument names q as the
    // preferred output.
    void SetUp() override
    {
        std::vector<GNX_ATOM_PORT_DEFINITION> ports = {
            {true, "clk", true, 0, 1},         {true, "d", true, 1, 1},
            {true, "din", false, 0, 2},        {false, "status", true, 1, 1},
            {false, "data_out", false, 0, 3},  {false, "q", true, 0, 1},
        };
        // One parameter of each supported kind with its default, in the same order that values()
        // reads them back.
        std::vector<PARAM> params = {
            PARAM::make_bitvec("mask", "0101"),
            PARAM::make_enum("mode", {"fast", "slow"}, "slow"),
            PARAM::make_bool("enable", true),
            PARAM::make_uint("depth", 7),
            PARAM::make_int("offset", -3),
            PARAM::make_string("label", "none"),
            PARAM::make_time("delay", "1.5 ns"),
        };
        GNX_ATOM_DEFINITIONS::get_instance().register_definition(
            TYPE_NAME, GNX_ATOM_PORT_DEFINITIONS(ports), GNX_ATOM_PARAM_DEFINITIONS(params), "q");
    }

    // A null path gives an unnamed atom. adopt hands ownership to the fixture.
    GNX_KELT_DYNAMIC_ATOM* make(const char* path = nullptr, const char* type_name = TYPE_NAME)
    {
        return adopt(new GNX_KELT_DYNAMIC_ATOM(path ? name(path) : nullptr, type_name));
    }

    // Reads back every parameter as one text per kind.
    static std::vector<std::string> values(const GNX_KELT_DYNAMIC_ATOM* a)
    {
        // The delay is converted to a delay count; "1.5 ns" reads back as 1500 and "2ns" as 2000.
        return {a->get_bitvec_parameter_value(p("mask")).to_bit_string(),
                a->get_enum_parameter_value(p("mode")).get_text(),
                a->get_bool_parameter_value(p("enable")) ? "true" : "false",
                std::to_string(a->get_uint_parameter_value(p("depth"))),
                std::to_string(a->get_int_parameter_value(p("offset"))),
                a->get_string_parameter_value(p("label")),
                std::to_string(a->get_time_parameter_value(p("delay")).convert_to_tsm_delay())};
    }
};

// ---- construction and parameters -----------------------------------------------------------------

TEST_F(DynamicAtom, BuiltFromItsDefinitionWithDefaults)
{
    GNX_KELT_DYNAMIC_ATOM* a = make();
    EXPECT_EQ(a->get_kelt_type(), GNX_KELT_TYPE_DYNAMIC_ATOM);
    EXPECT_EQ(a->get_string_type_name(), "OTHER");
    EXPECT_EQ(a->get_type(), TYPE_NAME);
    EXPECT_EQ(a->get_ordered_input_count(), 2u);
    EXPECT_EQ(a->get_input_count(), 2u);
    // The constructor counts two ordered inputs but creates no input terms, so term 0 is null.
    EXPECT_EQ(a->get_input_term(0), nullptr);  // the caller places the inputs
    ASSERT_EQ(a->get_ordered_output_count(), 2u);
    // The two ordered outputs come first, q and then status, followed by one term per bit of the
    // width-3 data_out port, for five in all.
    ASSERT_EQ(a->get_output_count(), 5u);
    const std::vector<std::string> expected_ports = {"q", "status", "data_out", "data_out", "data_out"};
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(a->get_output_term(i)->get_port_symbol().get_text(), expected_ports[i]);

    EXPECT_EQ(values(a), (std::vector<std::string>{"0101", "slow", "true", "7", "-3", "none", "1500"}));
    // The default time is kept as its text in picoseconds.
    const VLSYM* delay_text = a->get_parameters().get<VLSYM>(GNX_PROPERTY_KEY(1, p("delay")));
    ASSERT_NE(delay_text, nullptr);
    EXPECT_EQ(delay_text->get_text(), "1500 ps");
    // Seven entries, one per parameter.
    EXPECT_EQ(a->get_parameters().size(), 7u);

    EXPECT_FALSE(a->is_input() || a->is_output() || a->is_bidir() || a->is_wysiwyg());
    EXPECT_FALSE(a->mls_sweep(false));
    // Must return without dereferencing the null visitor.
    a->accept_visitor(nullptr);  // nothing is visited, not even the visitor checked
    EXPECT_EQ(a->cast_to_dynamic_atom(), a);
    EXPECT_EQ(a->cast_to_kelt_dynamic_atom(), a);

    // The default constructor, as used by loading, gives no type name, no parameters and no
    // outputs.
    auto* loaded_atom = adopt(new GNX_KELT_DYNAMIC_ATOM());
    EXPECT_EQ(loaded_atom->get_type(), "");
    EXPECT_TRUE(loaded_atom->get_parameters().empty());
    EXPECT_EQ(loaded_atom->get_output_count(), 0u);
}

TEST_F(DynamicAtom, AssignedValuesReplaceTheDefaults)
{
    // Options must be on the instance name before set_parameters runs, because that call reads
    // them from the name.
    HDB_INSTANCE_NAME* iname = name("top|dyn");
    iname->set_option("mask", "110");
    iname->set_option("MODE", "fast");  // option names are found without regard to case
    iname->set_option("enable", "off");
    // The largest uint and the smallest int are both accepted.
    iname->set_option("depth", "4294967295");
    iname->set_option("offset", "-2147483648");
    iname->set_option("label", "any text at all: 1'b0 %d");
    // This value reads back as 2000, so the time text may be written without a space before the
    // unit.
    iname->set_option("delay", "2ns");
    GNX_KELT_DYNAMIC_ATOM* a = make("top|dyn");
    EXPECT_TRUE(a->set_parameters());
    EXPECT_EQ(values(a), (std::vector<std::string>{"110", "fast", "false", "4294967295", "-2147483648",
                                                   "any text at all: 1'b0 %d", "2000"}));
    EXPECT_EQ(gnx_test::count_messages(ILLEGAL_PARAMETER), 0u);
}

TEST_F(DynamicAtom, OneIllegalValueIsOneErrorAndTheOthersApply)
{
    struct ILLEGAL_CASE
    {
        const char* param;
        const char* value;
    };
    // Each value is illegal only for its own kind. "FAST" fails because enum values are matched
    // with case, unlike option names. The value -1 is out of range for a uint, and 2147483648 is
    // out of range for an int.
    const ILLEGAL_CASE cases[] = {
        {"mask", "10x1"}, {"mode", "FAST"}, {"enable", "maybe"}, {"depth", "-1"},
        {"offset", "2147483648"}, {"delay", "soon"},
    };
    for (const ILLEGAL_CASE& c : cases) {
        SCOPED_TRACE(c.param);
        // Counts accumulate over the cases, so each case compares against the count taken before
        // it.
        const std::size_t before = gnx_test::count_messages(ILLEGAL_PARAMETER);
        // A separate instance per case keeps one case's options from reaching another.
        HDB_INSTANCE_NAME* iname = name((std::string("top|") + c.param).c_str());
        iname->set_option("label", "changed");
        iname->set_option(c.param, c.value);
        GNX_KELT_DYNAMIC_ATOM* a = make((std::string("top|") + c.param).c_str());
        // Read before set_parameters, so these are the definition's defaults.
        const std::vector<std::string> defaults = values(a);
        // One illegal value makes the call return false and logs exactly one error.
        EXPECT_FALSE(a->set_parameters());
        ASSERT_EQ(gnx_test::count_messages(ILLEGAL_PARAMETER), before + 1);
        const MSG_LOG_RECORD msg = *gnx_test::find_last_message(ILLEGAL_PARAMETER);
        EXPECT_EQ(msg.severity, 'E');
        EXPECT_EQ(msg.formatted_text, std::string("Parameter \"") + c.param + "\" of instance \"top|" + c.param +
                                          "\" has illegal value \"" + c.value + "\" assigned to it. ...");
        std::vector<std::string> expected = defaults;
        // Index 5 is label in the order of values(), and its legal assignment applies despite the
        // other error.
        expected[5] = "changed";  // the legal value still applies
        EXPECT_EQ(values(a), expected);
    }
}

TEST_F(DynamicAtom, UnknownDefinitionsAndKinds)
{
    // Constructing with a type that has no definition is an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(make(nullptr, "no_such_block"),
                               "an atom definition exists for the dynamic atom's type name");
    // Kind 9 is not a parameter kind the atom handles, so construction stops with an internal
    // error.
    GNX_ATOM_DEFINITIONS::get_instance().register_definition(
        "odd_block", GNX_ATOM_PORT_DEFINITIONS(), GNX_ATOM_PARAM_DEFINITIONS({PARAM::make_unknown("odd", 9)}));
    EXPECT_INTERNAL_ERROR_TEXT(make(nullptr, "odd_block"), "Unsupported param type: 9");
}

// ---- typed values ---------------------------------------------------------------------------------

TEST_F(DynamicAtom, ValuesOfAnotherTypeAreInternalErrors)
{
    GNX_KELT_DYNAMIC_ATOM* a = make();
    // The table's assertion text when a value is read as a type other than the one it is stored
    // as.
    const char* other_type = "trait_type_index->second == (ZOL::indexof<Type, type_list>::value)";
    EXPECT_INTERNAL_ERROR_TEXT(a->get_int_parameter_value(p("enable")), other_type);
    EXPECT_INTERNAL_ERROR_TEXT(a->get_bool_parameter_value(p("depth")), other_type);
    // A parameter that is not in the table fails on its null pointer check.
    EXPECT_INTERNAL_ERROR_TEXT(a->get_uint_parameter_value(p("no_such_param")), "ptr_");
    EXPECT_INTERNAL_ERROR_TEXT(a->get_enum_parameter_value(p("label")),
                               "Symbol GNX_ATOM_DEFINITION::none does not belong to namespace "
                               "CGA_ENUM_DATA_VALUE_NAMESPACE");

    GNX_PROPERTY_TABLE& table = a->get_parameters();
    const GNX_PROPERTY_KEY key(GNX_PROPERTY_KEY::PARAMETER, p("enable"));
    // The first set of a key fixes its type, so setting an int under a bool key is an internal
    // error.
    EXPECT_INTERNAL_ERROR_TEXT(table.set<std::int32_t>(key, 1), "ret.first->second == index");
    table.set(key, false);  // the same type replaces
    EXPECT_FALSE(a->get_bool_parameter_value(p("enable")));
    // Another key kind is another key.
    table.set<std::int32_t>(GNX_PROPERTY_KEY(2, p("enable")), 5);
    EXPECT_EQ(*table.get<std::int32_t>(GNX_PROPERTY_KEY(2, p("enable"))), 5);
}

TEST(PropertyTable, AssignmentCopiesEveryMapDeeply)
{
    GNX_PROPERTY_TABLE table;
    const std::uint8_t bytes[] = {1, 2, 3};
    auto key = [](const char* text) { return GNX_PROPERTY_KEY(GNX_PROPERTY_KEY::PARAMETER, VLSYM(text)); };
    table.set(key("b"), true);
    table.set<std::int32_t>(key("i"), -1);
    table.set<std::uint32_t>(key("u"), 4294967295u);
    table.set(key("s"), VLSYM("text"));
    table.set(key("v"), ZOL_BOOL_VECTOR(std::string_view("101")));
    table.set(key("a"), GNX_COUNTED_BYTE_ARRAY(bytes, 3));
    GNX_PROPERTY_TABLE copy;
    // The assignment replaces the whole table, so "b" becomes a bool and its int entry is gone.
    copy.set<std::int32_t>(key("b"), 9);  // replaced by the assignment, type and all
    copy = table;
    EXPECT_EQ(copy.get_key_to_type_index(), table.get_key_to_type_index());
    EXPECT_EQ(copy.get_table(), table.get_table());
    EXPECT_TRUE(*copy.get<bool>(key("b")));
    // The byte array is copied, not shared.
    const GNX_COUNTED_BYTE_ARRAY* original = table.get<GNX_COUNTED_BYTE_ARRAY>(key("a"));
    const GNX_COUNTED_BYTE_ARRAY* copied = copy.get<GNX_COUNTED_BYTE_ARRAY>(key("a"));
    ASSERT_NE(original, nullptr);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(original->data(), copied->data());
    // Writing through the copy's array leaves the original's first byte at 1.
    std::get<5>(copy.get_table())[key("a")].data()[0] = 7;
    EXPECT_EQ(original->data()[0], 1);
    // Byte arrays are held in the sixth map of the table's tuple, which is the map std::get<5>
    // reaches above.
    EXPECT_EQ(GNX_PROPERTY_TABLE::index_of<GNX_COUNTED_BYTE_ARRAY>(), 5);
}

// ---- ports ------------------------------------------------------------------------------------------

TEST_F(DynamicAtom, UnorderedOutputsAndLiteralIndexes)
{
    GNX_KELT_DYNAMIC_ATOM* a = make();
    const OUT_SYMBOL data_out("data_out");
    // Index 2 of data_out is output term 4, after q, status and the first two data_out terms.
    GNX_KELT_OTERM* third = a->get_output_term_by_type(data_out, 2);
    EXPECT_EQ(third, a->get_output_term(4));
    // Past the width of 3 there is no term.
    EXPECT_EQ(a->get_output_term_by_type(data_out, 3), nullptr);
    for (unsigned n = 0; n < 3; ++n) {
        EXPECT_EQ(a->get_literal_index(a->get_output_term_by_type(data_out, n)), n);
        EXPECT_EQ(a->get_output_term_by_type(data_out, n)->get_literal_index(), n);
    }
    // The only term of the status port has literal index 0.
    EXPECT_EQ(a->get_literal_index(a->get_output_term(1)), 0u);  // "status"
    // A term of another node counts every term of its port.
    GNX_KELT_DYNAMIC_ATOM* b = make();
    // b's term is not one of a's, so the search runs past all three data_out terms of a and
    // returns their count, 3.
    EXPECT_EQ(a->get_literal_index(b->get_output_term(3)), 3u);

    // Inputs the caller adds.
    GNX_KELT_ITERM* din0 = a->create_input_term(GNX_KELT_INPUT_PORT_SYMBOL("din"));
    GNX_KELT_ITERM* din1 = a->create_input_term(GNX_KELT_INPUT_PORT_SYMBOL("din"));
    GNX_KELT_ITERM* odd = a->create_input_term(GNX_KELT_INPUT_PORT_SYMBOL("nowhere"));
    for (GNX_KELT_ITERM* iterm : {din0, din1, odd}) a->insert_unordered_fanin_term(iterm);
    // Terms of the same port are numbered in the order they were inserted.
    EXPECT_EQ(a->get_literal_index(din0), 0u);
    EXPECT_EQ(a->get_literal_index(din1), 1u);

    ASSERT_NE(a->get_input_port_definition(din1), nullptr);
    EXPECT_EQ(a->get_input_port_definition(din1)->get_width(), 2);
    EXPECT_EQ(a->get_port_name(din1), "din");
    EXPECT_EQ(a->get_port_name(third), "data_out");
    EXPECT_TRUE(a->get_output_port_definition(a->get_output_term(0))->is_ordered());
    // An input on a port the definition lacks has no port definition, so asking for its name is an
    // internal error.
    EXPECT_EQ(a->get_input_port_definition(odd), nullptr);
    EXPECT_INTERNAL_ERROR_TEXT(a->get_port_name(odd), "port_def");
    // The cast picks the input-term overload, and a null term is an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(a->get_literal_index(static_cast<const GNX_KELT_ITERM*>(nullptr)), "iterm");
    EXPECT_INTERNAL_ERROR_TEXT(a->get_output_port_definition(nullptr), "oterm");
}

TEST_F(DynamicAtom, PreferredOutputFromTheDefinition)
{
    EXPECT_EQ(make()->get_preferred_oterm()->get_port_symbol().get_text(), "q");
    auto& definitions = GNX_ATOM_DEFINITIONS::get_instance();
    definitions.register_definition("plain_block",
                                    GNX_ATOM_PORT_DEFINITIONS({{false, "out", false, 0, 1}}));
    // With no preferred output named in the definition, none is returned.
    EXPECT_EQ(make(nullptr, "plain_block")->get_preferred_oterm(), nullptr);
    definitions.register_definition("absent_block", GNX_ATOM_PORT_DEFINITIONS({{false, "out", false, 0, 1}}),
                                    GNX_ATOM_PARAM_DEFINITIONS(), "not_a_port");
    // A preferred name that matches no port also gives null rather than an error.
    EXPECT_EQ(make(nullptr, "absent_block")->get_preferred_oterm(), nullptr);
}

// ---- cloning and comparing -----------------------------------------------------------------------

TEST_F(DynamicAtom, CloneCarriesTheCurrentValues)
{
    HDB_INSTANCE_NAME* iname = name("top|dyn");
    iname->set_option("depth", "99");
    iname->set_option("label", "assigned");
    GNX_KELT_DYNAMIC_ATOM* a = make("top|dyn");
    ASSERT_TRUE(a->set_parameters());
    const std::uint8_t bytes[] = {42};
    // An extra entry under key kind 3, so the key-to-type comparison below shows that the clone
    // copies the whole table, including entries outside the definition.
    a->get_parameters().set(GNX_PROPERTY_KEY(3, VLSYM("extra")), GNX_COUNTED_BYTE_ARRAY(bytes, 1));
    // The clone is adopted so the fixture frees it along with the original.
    GNX_KELT_DYNAMIC_ATOM* copy = adopt(a->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_type(), TYPE_NAME);
    EXPECT_EQ(copy->get_instance_name(), a->get_instance_name());
    EXPECT_EQ(copy->get_output_count(), 5u);
    EXPECT_EQ(values(copy), values(a));
    EXPECT_EQ(copy->get_uint_parameter_value(p("depth")), 99u);
    EXPECT_EQ(copy->get_parameters().get_key_to_type_index(), a->get_parameters().get_key_to_type_index());
    EXPECT_TRUE(copy->match_basic_features(a));
}

TEST_F(DynamicAtom, MatchComparesTheTypeNameOnly)
{
    GNX_ATOM_DEFINITIONS::get_instance().register_definition(
        "other_block", GNX_ATOM_PORT_DEFINITIONS({{true, "a", true, 0, 1}, {true, "b", true, 1, 1}}));
    GNX_KELT_DYNAMIC_ATOM* a = make();
    GNX_KELT_DYNAMIC_ATOM* b = make();
    // Changing a parameter value does not affect matching.
    b->get_parameters().set<std::int32_t>(GNX_PROPERTY_KEY(1, p("offset")), 100);
    EXPECT_TRUE(a->match_basic_features(b));
    // other_block also has two ordered inputs, so only its type name tells the two apart.
    EXPECT_FALSE(a->match_basic_features(make(nullptr, "other_block")));  // same counts, another type
    EXPECT_FALSE(a->match_basic_features(nullptr));
    // A WYSIWYG atom never matches a dynamic atom.
    EXPECT_FALSE(a->match_basic_features(atom(3)));
}

}  // namespace
}  // namespace dynamic_atom_tests
