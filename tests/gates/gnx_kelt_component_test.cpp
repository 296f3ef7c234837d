// The component node: parameters, the port operations of each interface
// type, the child-netlist link, the sweep and cloning.

#include "gnx_gates_fixture.h"

#include <orvo_messages/msg_log.h>

#include <functional>
#include <memory>

namespace {

using C = GNX_KELT_COMPONENT;

// Flat view of one parameter slot; the defaulted == lets EXPECT_EQ compare whole vectors.
struct PARAMETER
{
    std::string name;  // "-" for none
    std::string value;
    ACF_VARIABLE_TYPE_ENUM type;
    bool operator==(const PARAMETER&) const = default;
};

// Reads every position through get_parameter_at_pos; null name or value become "-". type starts as
// ACF_VAR_NONE because an empty slot does not write it.
std::vector<PARAMETER> parameters_of(const C* component)
{
    std::vector<PARAMETER> result;
    for (std::int32_t i = 0; i < std::int32_t(component->get_number_of_parameter()); ++i) {
        const char* name = nullptr;
        const char* value = nullptr;
        ACF_VARIABLE_TYPE_ENUM type = ACF_VAR_NONE;
        component->get_parameter_at_pos(i, name, value, type);
        result.push_back({name ? name : "-", value ? value : "-", type});
    }
    return result;
}

// Port entries as "name/group:in,out" with the terms' positions ("-" for none).
std::vector<std::string> ports_of(const C* component, bool compatible_range = false)
{
    std::vector<std::string> result;
    // compatible_range picks the range table instead of the port entry table; both hold entry
    // pointers.
    auto begin = compatible_range ? component->begin_const_compatible_range_table()
                                  : component->begin_const_port_entry_table();
    auto end = compatible_range ? component->end_const_compatible_range_table()
                                : component->end_const_port_entry_table();
    for (auto it = begin; it != end; ++it) {
        const GNX_KELT_COMP_PORT_ENTRY* e = *it;
        // For example, "d/0:1,1" is port d in group 0 with input term 1 and output term 1.
        result.push_back(std::string(e->port_name ? e->port_name : "-") + "/" + std::to_string(e->port_group_pos) +
                         ":" + (e->input_port ? std::to_string(e->input_port->get_port_index()) : "-") + "," +
                         (e->output_port ? std::to_string(e->output_port->get_port_index()) : "-"));
    }
    return result;
}

TEST_F(GatesFixture, ComponentDefaults)
{
    // The bool picks a known or unknown port prototype.
    auto* unknown = make<C>("blackbox", false);
    EXPECT_EQ(unknown->get_kelt_type(), GNX_KELT_TYPE_COMPONENT);
    EXPECT_STREQ(unknown->get_string_name(), "blackbox");
    EXPECT_EQ(unknown->get_instance_name_id(), 0u);
    EXPECT_EQ(unknown->get_input_count() + unknown->get_output_count(), 0u);
    EXPECT_TRUE(unknown->is_verific_blackbox());
    // A named component reports type 8, while a default-constructed one reports 0.
    EXPECT_EQ(unknown->get_type(), 8);
    EXPECT_EQ(unknown->get_number_of_parameter(), 0u);
    EXPECT_FALSE(unknown->has_unnamed_parameter());
    EXPECT_FALSE(unknown->is_port_prototype_known());
    EXPECT_EQ(unknown->get_interface_type(), GNX_KELT_COMPONENT_PROTOTYPE_UNKNOWN);
    EXPECT_EQ(unknown->get_preferred_oterm(), nullptr);
    EXPECT_EQ(unknown->get_child_netlist(), nullptr);
    EXPECT_EQ(unknown->cast_to_component(), unknown);
    EXPECT_EQ(unknown->get_string_type_name(), "COMPONENT");
    EXPECT_TRUE(make<C>("cell", true)->is_port_prototype_known());
    auto* ranged = make<C>("cell", GNX_KELT_COMPONENT_PROTOTYPE_KNOWN_WITH_RANGES);
    EXPECT_TRUE(ranged->is_port_prototype_known());
    // Only three bits of the interface type are kept.
    EXPECT_EQ(make<C>("cell", GNX_KELT_COMPONENT_INTERFACE_TYPE(9))->get_interface_type(), 1);

    // Built the way loading builds it: no name and no ports yet.
    C loaded;
    EXPECT_EQ(loaded.get_type(), 0);
    EXPECT_TRUE(loaded.is_verific_blackbox());
    EXPECT_FALSE(loaded.has_ordered_port_connections() || loaded.has_netlist_for_tdb());

    EXPECT_INTERNAL_ERROR_TEXT(unknown->get_input_port_enum(0), "No input port enums expected for Components");
    EXPECT_INTERNAL_ERROR_TEXT(unknown->get_output_port_enum(0), "No output port enums expected for Components");

    unknown->set_library_name("work");
    unknown->set_library_name("lib");  // reuses the buffer
    EXPECT_STREQ(unknown->get_library_name(), "lib");
    unknown->set_architecture_name("rtl");
    // A null pointer clears the stored name.
    unknown->set_architecture_name(nullptr);
    EXPECT_EQ(unknown->get_architecture_name(), nullptr);
}

TEST_F(GatesFixture, ComponentNamedParametersAndTheirTypes)
{
    auto* component = make<C>("cell", true);
    // AUTO infers the type from the text. A quoted text loses its quotes and becomes STRING.
    // "0016" loses its leading zeros and becomes INTEGER 16. "true" becomes upper-case BOOLEAN,
    // and B"0101" stays as written as BINARY. An explicit STRING keeps "1.5" as text.
    component->set_parameter("WIDTH", "8", ACF_PARAM_TYPE_INTEGER);
    component->set_parameter("MODE", "\"fast\"", ACF_PARAM_TYPE_AUTO);
    // A repeated name is appended as a new slot, in call order.
    component->set_parameter("WIDTH", "0016", ACF_PARAM_TYPE_AUTO);  // not merged
    component->set_parameter("ON", "true", ACF_PARAM_TYPE_AUTO);
    component->set_parameter("INIT", "B\"0101\"", ACF_PARAM_TYPE_AUTO);
    component->set_parameter("DELAY", "1.5", ACF_PARAM_TYPE_STRING);
    EXPECT_EQ(parameters_of(component), (std::vector<PARAMETER>{
                                            {"WIDTH", "8", ACF_PARAM_TYPE_INTEGER},
                                            {"MODE", "fast", ACF_PARAM_TYPE_STRING},
                                            {"WIDTH", "16", ACF_PARAM_TYPE_INTEGER},
                                            {"ON", "TRUE", ACF_PARAM_TYPE_BOOLEAN},
                                            {"INIT", "B\"0101\"", ACF_PARAM_TYPE_BINARY},
                                            {"DELAY", "1.5", ACF_PARAM_TYPE_STRING},
                                        }));
    EXPECT_FALSE(component->has_unnamed_parameter());

    struct CASE
    {
        const char* name;
        const char* value;
        ACF_VARIABLE_TYPE_ENUM type;
        const char* error;
    };
    // A null value, the ILLEGAL type and two numbers outside the accepted types are all rejected.
    const CASE errors[] = {
        {"X", nullptr, ACF_PARAM_TYPE_INTEGER, "Parameter Value is empty"},
        {"X", "1", ACF_PARAM_TYPE_ILLEGAL, "Incorrect parameter type"},
        {"X", "1", ACF_VARIABLE_TYPE_ENUM(491), "Incorrect parameter type"},
        {"X", "1", ACF_VARIABLE_TYPE_ENUM(510), "Incorrect parameter type"},
    };
    for (const CASE& c : errors) EXPECT_INTERNAL_ERROR_TEXT(component->set_parameter(c.name, c.value, c.type), c.error);
    // Rejected calls add nothing.
    EXPECT_EQ(component->get_number_of_parameter(), 6u);
    // Once a named parameter exists, positional ones are refused.
    EXPECT_INTERNAL_ERROR_TEXT(component->set_parameter_at_pos(0, "1", ACF_PARAM_TYPE_INTEGER),
                               "Component cannot have named and unnamed parameters");
}

TEST_F(GatesFixture, ComponentParameterWithoutNameFollowsTheCloneSwitch)
{
    // Level 2 lets the "skipped" debug line be captured below.
    msg_debug_set_level("GNX_KELT", 2);
    sw_set_bool("zofx_clone_netlists", false);
    sw_set_bool("vlix_clone_generic_netlists", false);
    sw_clear_first_use_caches();
    auto* strict = make<C>("cell", true);
    // With both switches off, a missing name is an internal error and nothing is stored.
    EXPECT_INTERNAL_ERROR_TEXT(strict->set_parameter(nullptr, "1", ACF_PARAM_TYPE_INTEGER), "Parameter Name is empty");
    EXPECT_EQ(strict->get_number_of_parameter(), 0u);

    sw_set_bool("vlix_clone_generic_netlists", true);
    sw_clear_first_use_caches();
    auto* lenient = make<C>("cell", true);
    // With vlix_clone_generic_netlists on, the same call only logs, and the value is kept without
    // a name.
    lenient->set_parameter(nullptr, "1", ACF_PARAM_TYPE_INTEGER);
    // Reported as skipped, and still appended without a name.
    EXPECT_EQ(parameters_of(lenient), (std::vector<PARAMETER>{{"-", "1", ACF_PARAM_TYPE_INTEGER}}));
    const auto lines = msg_debug_lines("GNX_KELT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Parameter '' has no name and is being skipped");
}

TEST_F(GatesFixture, ComponentPositionalParameters)
{
    auto* component = make<C>("cell", false);
    // Setting position 3 on an empty list makes four slots; 1 and 2 stay empty.
    component->set_parameter_at_pos(3, "7", ACF_PARAM_TYPE_AUTO);
    EXPECT_EQ(component->get_number_of_parameter(), 4u);
    EXPECT_TRUE(component->has_unnamed_parameter());
    const char* name = "untouched";
    const char* value = "untouched";
    ACF_VARIABLE_TYPE_ENUM type = ACF_VAR_NONE;
    component->get_parameter_at_pos(1, name, value, type);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(type, ACF_VAR_NONE);  // an empty slot leaves the type alone
    component->set_parameter_at_pos(3, "x", ACF_PARAM_TYPE_STRING);  // replaces
    // AUTO turns "-05" into the integer text "-5".
    component->set_parameter_at_pos(0, "-05", ACF_PARAM_TYPE_AUTO);
    EXPECT_EQ(parameters_of(component), (std::vector<PARAMETER>{{"-", "-5", ACF_PARAM_TYPE_INTEGER},
                                                                {"-", "-", ACF_VAR_NONE},
                                                                {"-", "-", ACF_VAR_NONE},
                                                                {"-", "x", ACF_PARAM_TYPE_STRING}}));

    EXPECT_INTERNAL_ERROR_TEXT(component->set_parameter_at_pos(-1, "1", ACF_PARAM_TYPE_INTEGER),
                               "Index must be greater than or equal to 0");
    EXPECT_INTERNAL_ERROR_TEXT(component->set_parameter_at_pos(1, nullptr, ACF_PARAM_TYPE_INTEGER),
                               "Parameter Value is empty");
    EXPECT_INTERNAL_ERROR_TEXT(component->set_parameter_at_pos(1, "1", ACF_PARAM_TYPE_ILLEGAL),
                               "Incorrect parameter type");
    // The reverse rule also holds: positional slots block named parameters.
    EXPECT_INTERNAL_ERROR_TEXT(component->set_parameter("N", "1", ACF_PARAM_TYPE_INTEGER),
                               "Component cannot have named and unnamed parameters");
    // Index 4 equals the slot count, so it is out of range.
    EXPECT_INTERNAL_ERROR_TEXT(component->get_parameter_at_pos(4, name, value, type), "Index out of range");
    EXPECT_INTERNAL_ERROR_TEXT(component->get_parameter_at_pos(-1, name, value, type), "Index starts at 0");
}

TEST_F(GatesFixture, ComponentUnknownPortsByNameAndOccurrence)
{
    auto* component = make<C>("box", false);
    GNX_KELT_ITERM* iterm = nullptr;
    GNX_KELT_OTERM* oterm = nullptr;
    // Asking for occurrence 2 with creation on also creates occurrences 0 and 1. Each occurrence
    // gets a paired input and output term in group 0.
    component->retrieve_unknown_port("d", 2, iterm, oterm, true, false);
    EXPECT_EQ(ports_of(component), (std::vector<std::string>{"d/0:0,0", "d/0:1,1", "d/0:2,2"}));
    EXPECT_EQ(component->get_input_count(), 3u);
    EXPECT_EQ(component->get_output_count(), 3u);
    EXPECT_EQ(iterm, in(component, 2));
    EXPECT_EQ(oterm, out(component, 2));
    // Terms made for unknown ports carry the largest port-type enum value on each side.
    EXPECT_EQ(iterm->get_port_type(), dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
    EXPECT_EQ(oterm->get_port_type(), dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>());

    // Found again (letter case ignored unless asked), without creating anything.
    component->retrieve_unknown_port("D", 1, iterm, oterm, true, false);
    EXPECT_EQ(iterm, in(component, 1));
    EXPECT_EQ(oterm, out(component, 1));
    EXPECT_EQ(component->get_input_count(), 3u);

    // Case-sensitive "D" is another port, and sorts before "d"; "a" and "q" keep the table in order.
    component->retrieve_unknown_port("D", 0, iterm, oterm, true, true);
    component->retrieve_unknown_port("q", 0, iterm, oterm, true, false);
    component->retrieve_unknown_port("a", 0, iterm, oterm, true, false);
    EXPECT_EQ(ports_of(component),
              (std::vector<std::string>{"a/0:5,5", "D/0:3,3", "d/0:0,0", "d/0:1,1", "d/0:2,2", "q/0:4,4"}));

    // Without creation a missing port leaves the outputs alone.
    iterm = nullptr;
    oterm = nullptr;
    // Without creation, a missing name or a missing occurrence (5, where only 0 to 2 exist) leaves
    // both outputs as they were.
    component->retrieve_unknown_port("z", 0, iterm, oterm, false, false);
    component->retrieve_unknown_port("d", 5, iterm, oterm, false, false);
    EXPECT_EQ(iterm, nullptr);
    EXPECT_EQ(oterm, nullptr);
    EXPECT_EQ(component->get_input_count(), 6u);

    auto* known = make<C>("cell", true);
    // A component with a known prototype refuses both unknown-port lookups.
    EXPECT_INTERNAL_ERROR_TEXT(known->retrieve_unknown_port("d", 0, iterm, oterm, true, false),
                               "Component set up inconsistent with usage");
    EXPECT_INTERNAL_ERROR_TEXT(known->retrieve_nameless_port(0, 0, iterm, oterm, true),
                               "Component set up inconsistent with usage");
}

TEST_F(GatesFixture, ComponentNamelessPortsByGroupPosition)
{
    auto* component = make<C>("box", false);
    GNX_KELT_ITERM* iterm = nullptr;
    GNX_KELT_OTERM* oterm = nullptr;
    // Arguments are group position, then occurrence. Occurrence 1 of group 2 also creates
    // occurrence 0, so group 2 takes terms 0 and 1. Groups 1 and 3 then take 2 and 3, while
    // entries sort by group.
    component->retrieve_nameless_port(2, 1, iterm, oterm, true);
    component->retrieve_nameless_port(1, 0, iterm, oterm, true);
    component->retrieve_nameless_port(3, 0, iterm, oterm, true);
    EXPECT_EQ(ports_of(component), (std::vector<std::string>{"-/1:2,2", "-/2:0,0", "-/2:1,1", "-/3:3,3"}));
    // An existing group and occurrence is found and returned without adding terms.
    component->retrieve_nameless_port(2, 1, iterm, oterm, true);
    EXPECT_EQ(iterm, in(component, 1));
    EXPECT_EQ(oterm, out(component, 1));
    EXPECT_EQ(component->get_input_count(), 4u);
}

TEST_F(GatesFixture, ComponentKnownPortsKeepTheirDirection)
{
    auto* component = make<C>("cell", true);
    GNX_KELT_ITERM* iterm = nullptr;
    GNX_KELT_OTERM* oterm = nullptr;
    struct CASE
    {
        const char* name;
        C::PORT_DIR direction;
        bool has_in, has_out;
    };
    // INPUT makes only an input term, OUTPUT only an output term, BIDIR both. Input and output
    // indices count separately, so io gets input 1 and output 1.
    const CASE cases[] = {{"d", C::INPUT, true, false}, {"q", C::OUTPUT, false, true}, {"io", C::BIDIR, true, true}};
    for (const CASE& c : cases) {
        component->retrieve_known_port(c.name, c.direction, iterm, oterm, true);
        EXPECT_EQ(iterm != nullptr, c.has_in) << c.name;
        EXPECT_EQ(oterm != nullptr, c.has_out) << c.name;
    }
    // For this interface type the table keeps insertion order rather than sorting.
    EXPECT_EQ(ports_of(component), (std::vector<std::string>{"d/0:0,-", "q/0:-,0", "io/0:1,1"}));
    for (const CASE& c : cases) {
        GNX_KELT_ITERM* found_in = nullptr;
        GNX_KELT_OTERM* found_out = nullptr;
        component->retrieve_known_port(c.name, c.direction, found_in, found_out, false);
        EXPECT_EQ(found_in != nullptr, c.has_in) << c.name;
        EXPECT_EQ(found_out != nullptr, c.has_out) << c.name;
        // Every other direction disagrees.
        for (C::PORT_DIR other : {C::INPUT, C::OUTPUT, C::BIDIR})
            if (other != c.direction)
                EXPECT_INTERNAL_ERROR_TEXT(component->retrieve_known_port(c.name, other, found_in, found_out, false),
                                           "Port direction does not agree.");
    }
    // Direction 3 is outside INPUT, OUTPUT and BIDIR.
    EXPECT_INTERNAL_ERROR_TEXT(component->retrieve_known_port("d", C::PORT_DIR(3), iterm, oterm, false),
                               "Unexpected case");

    GNX_KELT_ITERM* any_in = nullptr;
    GNX_KELT_OTERM* any_out = nullptr;
    // Finds a port by name whatever its direction, filling only the terms the port has.
    component->retrieve_known_port_with_unknown_direction("io", any_in, any_out);
    EXPECT_EQ(any_in, in(component, 1));
    EXPECT_EQ(any_out, out(component, 1));
    any_in = nullptr;
    // Neither lookup finds "missing", so any_in stays null and any_out still holds io's output.
    component->retrieve_known_port("missing", C::INPUT, any_in, any_out, false);
    component->retrieve_known_port_with_unknown_direction("missing", any_in, any_out);
    EXPECT_EQ(any_in, nullptr);  // left unchanged
    EXPECT_EQ(any_out, out(component, 1));
    EXPECT_TRUE(ports_of(component, true).empty());  // interface type 1 keeps no ranges

    auto* unknown = make<C>("box", false);
    EXPECT_INTERNAL_ERROR_TEXT(unknown->retrieve_known_port("d", C::INPUT, iterm, oterm, true),
                               "Component set up inconsistent with usage");
    EXPECT_INTERNAL_ERROR_TEXT(unknown->add_unique_known_port("d", C::INPUT, iterm, oterm),
                               "Component set up inconsistent with usage");
}

TEST_F(GatesFixture, ComponentUniquePortsGetBusNamedRanges)
{
    // With ranges, each port entry gets a matching range entry whose name drops the bus index, so
    // "q[3]" becomes "q".
    auto* component = make<C>("ram", GNX_KELT_COMPONENT_PROTOTYPE_KNOWN_WITH_RANGES);
    GNX_KELT_ITERM* iterm = nullptr;
    GNX_KELT_OTERM* oterm = nullptr;
    // add_unique_known_port always adds a new entry instead of looking one up.
    component->add_unique_known_port("q[3]", C::OUTPUT, iterm, oterm);
    EXPECT_TRUE(component->has_unique_port());
    EXPECT_EQ(iterm, nullptr);
    EXPECT_EQ(oterm, out(component, 0));
    component->add_unique_known_port("q[2]", C::OUTPUT, iterm, oterm);
    component->retrieve_known_port("addr", C::INPUT, iterm, oterm, true);
    component->add_unique_known_port("d", C::BIDIR, iterm, oterm);
    EXPECT_EQ(ports_of(component), (std::vector<std::string>{"q[3]/0:-,0", "q[2]/0:-,1", "addr/0:0,-", "d/0:1,2"}));
    EXPECT_EQ(ports_of(component, true), (std::vector<std::string>{"q/0:-,0", "q/0:-,1", "addr/0:0,-", "d/0:1,2"}));

    // Both tables get sorted by name. The two "q" range entries keep their earlier order (output
    // 0, then 1), while the port table puts q[2] before q[3].
    component->sort_compat_range_table();
    EXPECT_EQ(ports_of(component), (std::vector<std::string>{"addr/0:0,-", "d/0:1,2", "q[2]/0:-,1", "q[3]/0:-,0"}));
    EXPECT_EQ(ports_of(component, true), (std::vector<std::string>{"addr/0:0,-", "d/0:1,2", "q/0:-,0", "q/0:-,1"}));

    // A second unique port of a name replaces the first in the name index.
    component->add_unique_known_port("d", C::INPUT, iterm, oterm);
    GNX_KELT_ITERM* found_in = nullptr;
    GNX_KELT_OTERM* found_out = nullptr;
    component->retrieve_known_port_with_unknown_direction("d", found_in, found_out);
    EXPECT_EQ(found_in, iterm);
    EXPECT_EQ(found_out, nullptr);
}

TEST_F(GatesFixture, ComponentNameIndexIsRebuiltOnFirstLookup)
{
    // As loading leaves it: entries in the table, an empty name index.
    auto* component = make<C>();
    // Loading fills the table directly and leaves the name index empty until the first lookup.
    component->set_interface_type_for_loading(GNX_KELT_COMPONENT_PROTOTYPE_KNOWN);
    for (const char* name : {"a", "b", "a"}) {
        auto* entry = new GNX_KELT_COMP_PORT_ENTRY;
        entry->set_port_name(name);
        // Terms are added in loop order, so the entries get input indices 0, 1 and 2.
        entry->input_port = component->insert_unordered_fanin_term(
            component->create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()));
        component->append_loaded_port_entry(entry);
    }
    GNX_KELT_ITERM* iterm = nullptr;
    GNX_KELT_OTERM* oterm = nullptr;
    component->retrieve_known_port_with_unknown_direction("b", iterm, oterm);
    EXPECT_EQ(iterm, in(component, 1));
    component->retrieve_known_port("a", C::INPUT, iterm, oterm, false);
    // The name index built on demand takes the second "a", input 2.
    EXPECT_EQ(iterm, in(component, 2));  // the later entry of a name wins
}

TEST_F(GatesFixture, ComponentEntryCopiesOwnTheirTexts)
{
    auto port = std::make_unique<GNX_KELT_COMP_PORT_ENTRY>();
    port->set_port_name("data");
    port->port_group_pos = 4;
    port->port_driver = 2;
    // Copy construction and assignment each hold their own name text, so both outlive the reset of
    // the source.
    GNX_KELT_COMP_PORT_ENTRY port_copy(*port);
    GNX_KELT_COMP_PORT_ENTRY port_assigned;
    port_assigned = *port;
    EXPECT_NE(port_copy.port_name, port->port_name);
    port.reset();
    EXPECT_STREQ(port_copy.port_name, "data");
    EXPECT_STREQ(port_assigned.port_name, "data");
    EXPECT_EQ(port_copy.port_group_pos, 4);
    EXPECT_EQ(port_assigned.port_driver, 2);

    auto parameter = std::make_unique<GNX_KELT_COMP_PARAM_ENTRY>();
    // A new parameter entry defaults to AUTO.
    EXPECT_EQ(parameter->type, ACF_PARAM_TYPE_AUTO);
    GNX_KELT_COMP_PARAM_ENTRY assigned;
    {
        GNX_KELT_COMP_PARAM_ENTRY named;
        named.name = new char[2]{'w', 0};
        named.value = new char[2]{'8', 0};
        named.type = ACF_PARAM_TYPE_INTEGER;
        // named goes out of scope before the checks, so assigned must hold its own name and value
        // texts.
        assigned = named;
    }
    EXPECT_STREQ(assigned.name, "w");
    EXPECT_STREQ(assigned.value, "8");
    EXPECT_EQ(assigned.type, ACF_PARAM_TYPE_INTEGER);
}

TEST_F(GatesFixture, ComponentSweepMovesInversionOnlyIntoExistingFanouts)
{
    auto* component = make<C>("box", false);
    GNX_KELT_ITERM* iterm = nullptr;
    GNX_KELT_OTERM* used = nullptr;
    GNX_KELT_OTERM* unused = nullptr;
    component->retrieve_unknown_port("a", 0, iterm, used, true, false);
    component->retrieve_unknown_port("b", 0, iterm, unused, true, false);
    // sink gives the used output a fanout; the other output has none.
    GNX_TEST_NODE* fanout = sink(used);
    // Returns false when nothing changed.
    EXPECT_FALSE(component->mls_sweep(false));
    unused->set_invert();
    // An inversion on an output with no fanout cannot move, so it stays and the sweep reports no
    // change.
    EXPECT_FALSE(component->mls_sweep(false));
    EXPECT_TRUE(unused->is_inverted());
    used->set_invert();
    // The inversion on used moves onto the fanout's input term.
    EXPECT_TRUE(component->mls_sweep(false));
    EXPECT_FALSE(used->is_inverted());
    EXPECT_TRUE(in(fanout)->is_inverted());
    EXPECT_TRUE(unused->is_inverted());
}

TEST_F(GatesFixture, ComponentChildNetlistLinkGoesBothWays)
{
    auto* component = make<C>("part", true);
    auto first = std::make_unique<GNX_KELT_NETLIST>();
    auto second = std::make_unique<GNX_KELT_NETLIST>();
    component->set_child_netlist(first.get());
    EXPECT_EQ(first->get_parent_component(), component);
    // Setting a new child clears the old child's parent link.
    component->set_child_netlist(second.get());
    EXPECT_EQ(first->get_parent_component(), nullptr);
    EXPECT_EQ(second->get_parent_component(), component);

    // Destroying the child leaves the component without one.
    second.reset();
    EXPECT_EQ(component->get_child_netlist(), nullptr);

    // Destroying the component leaves the child alive without a parent.
    component->set_child_netlist(first.get());
    // Destroying the component clears its child's parent link.
    destroy(component);
    EXPECT_EQ(first->get_parent_component(), nullptr);
}

TEST_F(GatesFixture, ComponentCloneEqualsItsSource)
{
    struct CASE
    {
        const char* label;
        bool positional;
    };
    for (const CASE c : {CASE{"named", false}, CASE{"positional", true}}) {
        SCOPED_TRACE(c.label);
        auto* source = make<C>("ram", GNX_KELT_COMPONENT_PROTOTYPE_KNOWN_WITH_RANGES);
        GNX_KELT_ITERM* iterm = nullptr;
        GNX_KELT_OTERM* oterm = nullptr;
        // Input and output indices: d[0] is input 0, q[0] is output 0, io is input 1 and output 1,
        // and d[1] is input 2. The last call leaves iterm on d[1].
        source->retrieve_known_port("d[0]", C::INPUT, iterm, oterm, true);
        source->retrieve_known_port("q[0]", C::OUTPUT, iterm, oterm, true);
        source->retrieve_known_port("io", C::BIDIR, iterm, oterm, true);
        source->retrieve_known_port("d[1]", C::INPUT, iterm, oterm, true);
        GNX_TEST_NODE* driver_node = driver();
        iterm->insert_fanin(out(driver_node));
        if (c.positional) {
            source->set_parameter_at_pos(0, "4", ACF_PARAM_TYPE_INTEGER);
            // AUTO strips the quotes and stores x as a string.
            source->set_parameter_at_pos(2, "\"x\"", ACF_PARAM_TYPE_AUTO);  // slot 1 stays empty
        } else {
            source->set_parameter("WIDTH", "4", ACF_PARAM_TYPE_INTEGER);
            source->set_parameter("MODE", "x", ACF_PARAM_TYPE_STRING);
        }
        source->set_type(3);
        source->set_library_name("lib");
        source->set_architecture_name("rtl");
        source->set_is_verific_blackbox(false);
        source->set_ordered_port_connections(true);

        // CLONE_CONNECTED also carries the input connections, so the copy's input 2 is driven by
        // the same driver.
        C* copy = source->clone(nullptr, GNX_KELT_NODE::CLONE_CONNECTED);
        adopt(copy);
        EXPECT_STREQ(copy->get_string_name(), "ram");
        EXPECT_EQ(copy->get_interface_type(), source->get_interface_type());
        EXPECT_EQ(copy->get_type(), 3);
        EXPECT_EQ(ports_of(copy), ports_of(source));
        EXPECT_EQ(ports_of(copy, true), ports_of(source, true));
        EXPECT_EQ(copy->get_input_count(), source->get_input_count());
        EXPECT_EQ(copy->get_output_count(), source->get_output_count());
        EXPECT_EQ(in(copy, 2)->get_source(), out(driver_node));
        EXPECT_EQ(parameters_of(copy), parameters_of(source));
        EXPECT_EQ(copy->has_unnamed_parameter(), c.positional);
        // Library name, type and the blackbox flag are copied. The architecture name and the
        // ordered-connections flag are not.
        EXPECT_STREQ(copy->get_library_name(), "lib");
        EXPECT_FALSE(copy->is_verific_blackbox());
        EXPECT_EQ(copy->get_architecture_name(), nullptr);
        EXPECT_FALSE(copy->has_ordered_port_connections());
        // The clone's name index is its own.
        GNX_KELT_ITERM* found = nullptr;
        GNX_KELT_OTERM* unused = nullptr;
        copy->retrieve_known_port("d[1]", C::INPUT, found, unused, false);
        EXPECT_EQ(found, in(copy, 2));

        // Without inputs cloned, the clone gets fresh terms for its ports.
        C* bare = source->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
        adopt(bare);
        EXPECT_EQ(ports_of(bare), ports_of(source));
        EXPECT_FALSE(in(bare, 2)->is_connected());
    }
}

}  // namespace
