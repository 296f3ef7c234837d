// The generic atom node: creation, ports by name and literal, parameters,
// cloning and the node interface.

#include "gnx_generic_fixture.h"
#include "gnx_test_support.h"

#include "gnx_kelt_visitor.h"

#include <orvo_memory/mem_segment.h>
#include <orvo_switches/sw_switches.h>

#include <functional>
#include <string>

using namespace gnx_generic_test;

namespace {

// Adds nothing to GenericFixture, so each test starts with freshly registered accessors and the
// "gen2x1" definition.
class GenericNode : public GenericFixture
{
};

TEST_F(GenericNode, CreationFromTheDefinitionGivesPortsAndDefaults)
{
    // Creation by registered type name and creation by definition pointer must give the same ports
    // and defaults.
    for (bool by_name : {true, false}) {
        NODE_PTR node(by_name ? GNX_KELT_GENERIC::create_node(WYS_TYPE_NAME("gen2x1"))
                              : GNX_KELT_GENERIC::create_node(def));
        EXPECT_EQ(node->get_kelt_type(), GNX_KELT_TYPE(68));
        EXPECT_EQ(node->get_kelt_type_name().str(), "gen2x1");
        ASSERT_EQ(node->get_input_count(), 2u);
        EXPECT_EQ(node->get_ordered_input_count(), 2u);
        // Creation makes the output term of each output port but no input terms, so both fixed
        // input slots start empty.
        EXPECT_EQ(node->get_input_term(0), nullptr);
        EXPECT_EQ(node->get_input_term(1), nullptr);
        ASSERT_EQ(node->get_output_count(), 1u);
        EXPECT_EQ(node->get_output_term(0)->get_port_type(), DB_OUTPUT_PORT_TYPE(4583));
        EXPECT_EQ(node->cast_to_generic(), node.get());

        ZOL_BOOL_VECTOR bits;
        DYN_ENUM mode;
        bool enable = false;
        unsigned count = 0;
        // Each getter succeeds and writes the default given in register_definition: bits 0 and 32,
        // ON, true and 7.
        EXPECT_TRUE(node->get_bitvec_data(acc.bits, &bits));
        EXPECT_EQ(bits, default_bits());
        EXPECT_TRUE(node->get_enum_data(acc.mode, &mode));
        EXPECT_EQ(mode, DYN_ENUM("MODE_VALUE", "ON"));
        EXPECT_TRUE(node->get_bool_data(acc.enable, &enable));
        EXPECT_TRUE(enable);
        EXPECT_TRUE(node->get_uint_data(acc.count, &count));
        EXPECT_EQ(count, 7u);
        EXPECT_TRUE(node->implements_input_port(WYS_PORT_NAME("b")));
        EXPECT_FALSE(node->implements_input_port(WYS_PORT_NAME("y")));
        EXPECT_TRUE(node->implements_output_port(WYS_PORT_NAME("y")));
    }
}

TEST_F(GenericNode, CreationFailures)
{
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_GENERIC::create_node(static_cast<const WYS_GENERIC_DEFINITION*>(nullptr)),
                               "definition != 0");
    // A name with no registered definition stops at the same check as a null definition pointer.
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_GENERIC::create_node(WYS_TYPE_NAME("nobody")), "definition != 0");

    // Each malformed parameter list is built fresh by its lambda, because the definition takes
    // ownership of the list it is given.
    struct CASE
    {
        const char* what;
        std::function<std::unique_ptr<WYS_GENERIC_PARAM_DEFINITIONS>()> params;
        const char* text;
    };
    const CASE cases[] = {
        {"no parameter list", [] { return nullptr; }, "params != 0"},
        {"a null entry",
         [this] {
             auto p = std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>();
             p->add(std::make_unique<WYS_GENERIC_BOOL_PARAM>(acc.enable, true));
             p->add(nullptr);
             return p;
         },
         "param != 0"},
        {"an unknown kind",
         [this] {
             auto p = std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>();
             p->add(std::make_unique<WYS_GENERIC_PARAM>(4, acc.count));
             return p;
         },
         "Unhandled parameter type"},
        {"a kind without its class",
         [this] {
             auto p = std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>();
             // This entry carries the UINT kind but is of the base class, not the UINT subclass.
             // It is refused with the same text as an unknown kind, so the kind tag alone does not
             // get it accepted.
             p->add(std::make_unique<WYS_GENERIC_PARAM>(WYS_GENERIC_PARAM::UINT, acc.count));
             return p;
         },
         "Unhandled parameter type"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The definition is local and never registered; creation by pointer does not look it up,
        // so only the parameter list decides the outcome.
        WYS_GENERIC_DEFINITION bad(WYS_TYPE_NAME("bad"), c.params());
        bad.get_port_definitions()->add_input_port(WYS_PORT_NAME("a"));
        EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_GENERIC::create_node(&bad), c.text);
    }
}

TEST_F(GenericNode, LaterParameterWithTheSameAccessorWins)
{
    auto params = std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>();
    // Both entries use the count accessor; the later value 9 replaces 1. The definition has no
    // ports, so the node has no inputs.
    params->add(std::make_unique<WYS_GENERIC_UINT_PARAM>(acc.count, 1u));
    params->add(std::make_unique<WYS_GENERIC_UINT_PARAM>(acc.count, 9u));
    WYS_GENERIC_DEFINITION twice(WYS_TYPE_NAME("twice"), std::move(params));
    NODE_PTR node(GNX_KELT_GENERIC::create_node(&twice));
    unsigned value = 0;
    EXPECT_TRUE(node->get_uint_data(acc.count, &value));
    EXPECT_EQ(value, 9u);
    EXPECT_EQ(node->get_input_count(), 0u);
}

TEST_F(GenericNode, VariableTermsAreNumberedByPositionPerPort)
{
    NODE_PTR node(GNX_KELT_GENERIC::create_node(def));
    EXPECT_EQ(node->get_input_term_by_type(WYS_PORT_NAME("a"), 0), nullptr);
    // Fixed term of "a" (literal 0). The terms after it are variable: a1 given 5 still becomes "a"
    // literal 1, b1 becomes "b" literal 1, and a2 and a3 become "a" literals 2 and 3.
    GNX_KELT_ITERM* fixed = attach_in(node.get(), "a", 0);
    GNX_KELT_ITERM* a1 = attach_in(node.get(), "a", 5);
    GNX_KELT_ITERM* b1 = attach_in(node.get(), "b", 1);
    GNX_KELT_ITERM* a2 = attach_in(node.get(), "a", 1);
    GNX_KELT_ITERM* a3 = attach_in(node.get(), "a", 1);
    GNX_KELT_OTERM* y0 = node->get_output_term(0);
    // y0 holds the fixed output. y1 and y2 are both given 3 but are numbered 1 and 2 by position
    // on "y".
    GNX_KELT_OTERM* y1 = attach_out(node.get(), "y", 3);
    GNX_KELT_OTERM* y2 = attach_out(node.get(), "y", 3);

    // The fixed term of "a" sits at input position 0, the slot of the first input port.
    EXPECT_EQ(node->get_input_term(0), fixed);
    struct IN_CASE
    {
        GNX_KELT_ITERM* term;
        const char* port;
        unsigned literal;
    };
    for (const IN_CASE& c : {IN_CASE{fixed, "a", 0}, IN_CASE{a1, "a", 1}, IN_CASE{a2, "a", 2}, IN_CASE{a3, "a", 3},
                             IN_CASE{b1, "b", 1}}) {
        EXPECT_EQ(node->get_literal_index(c.term), c.literal);
        EXPECT_EQ(c.term->get_literal_index(), c.literal);
        EXPECT_EQ(node->get_input_term_by_type(WYS_PORT_NAME(c.port), std::uint16_t(c.literal)), c.term);
        EXPECT_EQ(node->get_input_port_definition(c.term)->get_name().str(), c.port);
    }
    // Lookups past the last variable term ("a" 4) and into the empty fixed slot of "b" both return
    // null rather than failing.
    EXPECT_EQ(node->get_input_term_by_type(WYS_PORT_NAME("a"), 4), nullptr);
    EXPECT_EQ(node->get_input_term_by_type(WYS_PORT_NAME("b"), 0), nullptr);

    struct OUT_CASE
    {
        GNX_KELT_OTERM* term;
        unsigned literal;
    };
    for (const OUT_CASE& c : {OUT_CASE{y0, 0}, OUT_CASE{y1, 1}, OUT_CASE{y2, 2}}) {
        EXPECT_EQ(node->get_literal_index(c.term), c.literal);
        EXPECT_EQ(node->get_output_term_by_type(WYS_PORT_NAME("y"), std::uint16_t(c.literal)), c.term);
        // Variable outputs map back to the "y" port definition, whose index is 0 like the fixed
        // output's.
        EXPECT_EQ(node->get_output_port_definition(c.term)->get_index(), 0u);
    }
}

TEST_F(GenericNode, TermFailures)
{
    NODE_PTR node(GNX_KELT_GENERIC::create_node(def));
    NODE_PTR other(GNX_KELT_GENERIC::create_node(def));
    GNX_KELT_ITERM* plain_in = node->create_input_term(DB_INPUT_PORT_TYPE(0));
    GNX_KELT_OTERM* plain_out = node->create_output_term(DB_OUTPUT_PORT_TYPE(0));
    // A term that was created but never placed has no port, so asking for its port definition
    // fails "port_exists".
    GNX_KELT_ITERM* loose = node->create_input_term(DB_GENERIC_IN);  // never placed
    GNX_KELT_ITERM* foreign = other->create_input_term(DB_GENERIC_IN);
    const WYS_PORT_NAME a("a"), y("y"), nope("nope");

    EXPECT_INTERNAL_ERROR_TEXT(node->set_input_term_by_type(plain_in, a, 0),
                               "Generic kelts required iterms of type DB_GENERIC_IN");
    EXPECT_INTERNAL_ERROR_TEXT(node->set_output_term_by_type(plain_out, y, 0),
                               "Generic kelts required oterms of type DB_GENERIC_OUT");
    EXPECT_INTERNAL_ERROR_TEXT(node->set_input_term_by_type(nullptr, a, 0), "iterm != 0");
    EXPECT_INTERNAL_ERROR_TEXT(node->set_output_term_by_type(nullptr, y, 0), "oterm != 0");
    EXPECT_INTERNAL_ERROR_TEXT(node->set_input_term_by_type(loose, nope, 1),
                               "Generic kelt gen2x1 does not support input port nope");
    EXPECT_INTERNAL_ERROR_TEXT(node->get_output_term_by_type(nope, 0),
                               "Generic kelt gen2x1 does not support output port nope");
    // A term created by another node is refused even when the port and literal are valid.
    EXPECT_INTERNAL_ERROR_TEXT(node->set_input_term_by_type(foreign, a, 1), "iterm->get_my_node() == this");

    EXPECT_INTERNAL_ERROR_TEXT(node->get_input_port_definition(static_cast<const GNX_KELT_ITERM*>(nullptr)),
                               "iterm != 0");
    EXPECT_INTERNAL_ERROR_TEXT(node->get_output_port_definition(static_cast<const GNX_KELT_OTERM*>(nullptr)),
                               "oterm != 0");
    EXPECT_INTERNAL_ERROR_TEXT(node->get_input_port_definition(plain_in),
                               "Generic atoms required iterms of type DB_GENERIC_IN");
    EXPECT_INTERNAL_ERROR_TEXT(node->get_output_port_definition(plain_out),
                               "Generic atoms required oterms of type DB_GENERIC_OUT");
    EXPECT_INTERNAL_ERROR_TEXT(node->get_input_port_definition(loose), "port_exists");

    // An output attached at position 1 with literal 0 would be the output port index 1, which "y" is not.
    GNX_KELT_OTERM* extra = node->create_output_term(DB_GENERIC_OUT);
    node->set_output_term(extra, 1);
    EXPECT_EQ(node->get_literal_index(extra), 0u);
    EXPECT_INTERNAL_ERROR_TEXT(node->get_output_port_definition(extra),
                               "Generic atom gen2x1 does not support output port index 1");

    // Terms never placed are the node's to free.
    delete plain_in;
    delete loose;
    delete foreign;
    delete plain_out;
}

// A term holds at most one slot: it can be moved between variable positions, but fixed slots and
// held terms cannot be taken over.
TEST_F(GenericNode, OneTermHoldsOneSlot)
{
    NODE_PTR node(GNX_KELT_GENERIC::create_node(def));
    const WYS_PORT_NAME a("a"), b("b");
    GNX_KELT_ITERM* fixed = attach_in(node.get(), "a", 0);
    GNX_KELT_ITERM* var = attach_in(node.get(), "a", 1);
    const unsigned inputs = node->get_input_count();

    // Attached again with a literal: only the port changes.
    node->set_input_term_by_type(var, b, 2);
    EXPECT_EQ(node->get_input_count(), inputs);
    EXPECT_EQ(node->get_input_port_definition(var)->get_name().str(), "b");
    // var was passed literal 2 but is the first variable term of "b", so it is found at "b" 1.
    EXPECT_EQ(node->get_input_term_by_type(b, 1), var);

    // A placed variable term cannot move into a fixed slot, and a fixed term cannot be moved to
    // any slot.
    EXPECT_INTERNAL_ERROR(node->set_input_term_by_type(var, a, 0), "already held");
    EXPECT_INTERNAL_ERROR(node->set_input_term_by_type(fixed, a, 1), "already held");
    EXPECT_INTERNAL_ERROR(node->set_input_term_by_type(fixed, b, 0), "already held");
    GNX_KELT_ITERM* second = node->create_input_term(DB_GENERIC_IN);
    // A fresh term cannot take a fixed slot that is already occupied.
    EXPECT_INTERNAL_ERROR(node->set_input_term_by_type(second, a, 0), "slot");
    delete second;
    // The fixed output term is held, so it cannot be re-placed as a variable "y" term.
    EXPECT_INTERNAL_ERROR(node->set_output_term_by_type(node->get_output_term(0), WYS_PORT_NAME("y"), 1),
                          "already held");
    EXPECT_EQ(node->get_input_count(), inputs);
}

// Each kind's store accepts only its own accessor. The other kind's accessor, the
// default-constructed enum and "UNKNOWN" (registered but with no parameter) are all refused. The
// refusals run before the successful set, so a late success cannot hide an earlier wrong
// acceptance.
TEST_F(GenericNode, ParametersByKindAndAccessor)
{
    NODE_PTR node(GNX_KELT_GENERIC::create_node(def));
    const DYN_ENUM invalid;
    // Each row: the accessor of its kind, then another kind's, then the invalid one.
    struct KIND
    {
        const char* name;
        DYN_ENUM own, other;
        std::function<bool(const DYN_ENUM&)> set;
        std::function<bool(const DYN_ENUM&)> get_keeps_output;  // false result, output untouched
    };
    const ZOL_BOOL_VECTOR five("101");
    const KIND kinds[] = {
        {"bitvec", acc.bits, acc.count, [&](const DYN_ENUM& k) { return node->set_bitvec_data(k, five); },
         [&](const DYN_ENUM& k) {
             ZOL_BOOL_VECTOR out("11");
             return !node->get_bitvec_data(k, &out) && out == ZOL_BOOL_VECTOR("11");
         }},
        {"enum", acc.mode, acc.bits,
         [&](const DYN_ENUM& k) { return node->set_enum_data(k, DYN_ENUM("MODE_VALUE", "AUTO")); },
         [&](const DYN_ENUM& k) {
             DYN_ENUM out("MODE_VALUE", "OFF");
             return !node->get_enum_data(k, &out) && out == DYN_ENUM("MODE_VALUE", "OFF");
         }},
        {"bool", acc.enable, acc.mode, [&](const DYN_ENUM& k) { return node->set_bool_data(k, false); },
         [&](const DYN_ENUM& k) {
             bool out = true;
             return !node->get_bool_data(k, &out) && out;
         }},
        {"uint", acc.count, acc.enable, [&](const DYN_ENUM& k) { return node->set_uint_data(k, 42u); },
         [&](const DYN_ENUM& k) {
             unsigned out = 5;
             return !node->get_uint_data(k, &out) && out == 5;
         }},
    };
    for (const KIND& k : kinds) {
        SCOPED_TRACE(k.name);
        // Every failing set must return false; the getters below must also leave their preset
        // outputs unchanged.
        EXPECT_FALSE(k.set(k.other));
        EXPECT_FALSE(k.set(invalid));
        EXPECT_FALSE(k.set(acc.unknown));
        EXPECT_TRUE(k.get_keeps_output(k.other));
        EXPECT_TRUE(k.get_keeps_output(invalid));
        EXPECT_TRUE(k.get_keeps_output(acc.unknown));
        EXPECT_TRUE(k.set(k.own));
    }
    ZOL_BOOL_VECTOR bits;
    DYN_ENUM mode;
    bool enable = true;
    unsigned count = 0;
    EXPECT_TRUE(node->get_bitvec_data(acc.bits, &bits));
    EXPECT_EQ(bits, five);
    EXPECT_TRUE(node->get_enum_data(acc.mode, &mode));
    EXPECT_EQ(mode.get_value_name(), "AUTO");
    EXPECT_TRUE(node->get_bool_data(acc.enable, &enable));
    EXPECT_FALSE(enable);
    EXPECT_TRUE(node->get_uint_data(acc.count, &count));
    EXPECT_EQ(count, 42u);
    // The refused setters added nothing: the other kinds' maps still refuse.
    EXPECT_FALSE(node->get_uint_data(acc.enable, &count));
}

TEST_F(GenericNode, BitVectorsTakeTheStoredCountAndWords)
{
    NODE_PTR node(GNX_KELT_GENERIC::create_node(def));
    ZOL_BOOL_VECTOR wide(33);
    wide.set(31);
    wide.set(32);
    ASSERT_TRUE(node->set_bitvec_data(acc.bits, wide));
    ZOL_BOOL_VECTOR out("1111111");  // longer words in use, shorter count: resized to 33
    ASSERT_TRUE(node->get_bitvec_data(acc.bits, &out));
    EXPECT_EQ(out.size(), 33u);
    EXPECT_EQ(out, wide);

    // Set from a vector and then shrink: stale high bits do not come back.
    ASSERT_TRUE(node->set_bitvec_data(acc.bits, ZOL_BOOL_VECTOR("1")));
    ASSERT_TRUE(node->get_bitvec_data(acc.bits, &out));
    EXPECT_EQ(out, ZOL_BOOL_VECTOR("1"));
}

TEST_F(GenericNode, PreferredOutput)
{
    // Two outputs and no inputs, so the preferred output depends only on which outputs have
    // fanout.
    auto two_out = std::make_unique<WYS_GENERIC_DEFINITION>(WYS_TYPE_NAME("gen0x2"),
                                                             std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>());
    two_out->get_port_definitions()->add_output_port(WYS_PORT_NAME("p"));
    two_out->get_port_definitions()->add_output_port(WYS_PORT_NAME("q"));
    NODE_PTR node(GNX_KELT_GENERIC::create_node(two_out.get()));
    NODE_PTR reader(GNX_KELT_GENERIC::create_node(def));
    GNX_KELT_OTERM* p = node->get_output_term(0);
    GNX_KELT_OTERM* q = node->get_output_term(1);
    // With no fanout anywhere, the first output is preferred.
    EXPECT_EQ(node->get_preferred_oterm(), p);
    GNX_KELT_ITERM* in = attach_in(reader.get(), "a", 0);
    q->insert_fanout(in);
    // Once q drives an input, q is preferred over p even though p comes first.
    EXPECT_EQ(node->get_preferred_oterm(), q);
    in->disconnect_from_source(GNX_KELT_ITERM::CONNECT_STATE(2));
    // Each output is detached from its slot before it is deleted, so the node holds no pointer to
    // freed memory when it is queried again.
    node->set_output_term(nullptr, 0);
    delete p;
    EXPECT_EQ(node->get_preferred_oterm(), q);
    node->set_output_term(nullptr, 1);
    delete q;
    // With no output terms left, there is nothing to prefer and the result is null.
    EXPECT_EQ(node->get_preferred_oterm(), nullptr);
}

TEST_F(GenericNode, ClonesAnswerAsTheSourceAndStaySeparate)
{
    NODE_PTR source(GNX_KELT_GENERIC::create_node(def));
    attach_in(source.get(), "a", 0);
    attach_in(source.get(), "b", 1);
    attach_in(source.get(), "a", 1);
    attach_in(source.get(), "b", 1);
    // Source ends with two fixed inputs, two variable inputs and one variable output, so every
    // clone must have two outputs.
    attach_out(source.get(), "y", 1);
    ASSERT_TRUE(source->set_uint_data(acc.count, 3u));
    ASSERT_TRUE(source->set_bitvec_data(acc.bits, ZOL_BOOL_VECTOR("10")));

    for (auto type : {GNX_KELT_NODE::CLONE_CONNECTED, GNX_KELT_NODE::CLONE_UNCONNECTED,
                      GNX_KELT_NODE::CLONE_NO_INPUTS}) {
        SCOPED_TRACE(int(type));
        GNX_KELT_NODE* raw = nullptr;
        // clone_node writes the new node through raw; NODE_PTR then owns it, and the null check
        // catches a clone of another class.
        source->clone_node(mem_get_default_segment(), &raw, type);
        NODE_PTR clone(dynamic_cast<GNX_KELT_GENERIC*>(raw));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->get_kelt_type(), GNX_KELT_TYPE(68));
        EXPECT_EQ(clone->get_definition(), def);
        // A CLONE_NO_INPUTS clone keeps no variable input terms; the other modes copy inputs
        // position by position.
        if (type == GNX_KELT_NODE::CLONE_NO_INPUTS) {
            EXPECT_TRUE(clone->get_variable_iterm_types().empty());
        } else {
            ASSERT_EQ(clone->get_input_count(), source->get_input_count());
            for (unsigned i = 0; i < source->get_input_count(); ++i) {
                GNX_KELT_ITERM* mine = clone->get_input_term(i);
                ASSERT_EQ(mine == nullptr, source->get_input_term(i) == nullptr);
                if (mine == nullptr) continue;
                EXPECT_EQ(clone->get_literal_index(mine), source->get_literal_index(source->get_input_term(i)));
                EXPECT_EQ(clone->get_input_port_definition(mine),
                          source->get_input_port_definition(source->get_input_term(i)));
            }
        }
        ASSERT_EQ(clone->get_output_count(), 2u);
        EXPECT_EQ(clone->get_output_term_by_type(WYS_PORT_NAME("y"), 1), clone->get_output_term(1));

        unsigned count = 0;
        ZOL_BOOL_VECTOR bits;
        EXPECT_TRUE(clone->get_uint_data(acc.count, &count));
        EXPECT_EQ(count, 3u);
        EXPECT_TRUE(clone->get_bitvec_data(acc.bits, &bits));
        EXPECT_EQ(bits, ZOL_BOOL_VECTOR("10"));
        // The clone's parameters are changed and the source is read again, to show that the
        // parameter values were copied rather than shared.
        ASSERT_TRUE(clone->set_uint_data(acc.count, 11u));
        ASSERT_TRUE(clone->set_bitvec_data(acc.bits, ZOL_BOOL_VECTOR("111")));
        EXPECT_TRUE(source->get_uint_data(acc.count, &count));
        EXPECT_EQ(count, 3u);
        EXPECT_TRUE(source->get_bitvec_data(acc.bits, &bits));
        EXPECT_EQ(bits, ZOL_BOOL_VECTOR("10"));
    }
}

// Cloning into a generic node that has a holder and variable terms of its own
// replaces them (the leak check sees a holder that is not freed).
TEST_F(GenericNode, CloneIntoAnExistingNodeReplacesItsHolderAndPorts)
{
    NODE_PTR source(GNX_KELT_GENERIC::create_node(def));
    attach_in(source.get(), "b", 1);
    NODE_PTR target(GNX_KELT_GENERIC::create_node(register_definition("gen_other", false)));
    attach_in(target.get(), "a", 1);
    attach_in(target.get(), "a", 1);
    static_cast<const GNX_KELT_NODE*>(source.get())
        ->initialize_clone(mem_get_default_segment(), target.get(), GNX_KELT_NODE::CLONE_UNCONNECTED);
    EXPECT_EQ(target->get_definition(), def);
    // Three inputs: the two fixed slots of "gen2x1" plus source's one variable "b" term. Target's
    // own two variable "a" terms are gone.
    ASSERT_EQ(target->get_input_count(), 3u);
    EXPECT_EQ(target->get_variable_iterm_types().size(), 1u);
    EXPECT_EQ(target->get_input_port_definition(target->get_input_term(2))->get_name().str(), "b");
    unsigned count = 0;
    // Target came from a parameterless definition, so finding count shows it now holds the
    // source's parameters.
    EXPECT_TRUE(target->get_uint_data(acc.count, &count));
}

TEST_F(GenericNode, ANodeWithoutDefinitionStopsCleanly)
{
    // A default-constructed node has no definition, so every call that needs one stops at
    // "definition != 0" instead of reading through null.
    NODE_PTR empty(new GNX_KELT_GENERIC());
    EXPECT_INTERNAL_ERROR_TEXT(empty->get_kelt_type_name(), "definition != 0");
    EXPECT_INTERNAL_ERROR_TEXT(empty->implements_input_port(WYS_PORT_NAME("a")), "definition != 0");
    GNX_KELT_NODE* raw = nullptr;
    EXPECT_INTERNAL_ERROR_TEXT(empty->clone_node(mem_get_default_segment(), &raw, GNX_KELT_NODE::CLONE_CONNECTED),
                               "definition != 0");
    // raw stays null when cloning stops, so this delete does nothing unless a node was made.
    delete raw;
}

// Counts every visit of the pure operations (the empty ones are not called for a skipped node either).
class COUNTING_VISITOR : public GNX_KELT_VISITOR
{
public:
    int m_visits = 0;
// Expands to one override per pure visit in GNX_KELT_VISITOR_PURE_LIST, each adding one to
// m_visits.
#define COUNT_VISIT(CLASS, SUFFIX)                                                                                     \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { ++m_visits; }
    GNX_KELT_VISITOR_PURE_LIST(COUNT_VISIT)
#undef COUNT_VISIT
};

TEST_F(GenericNode, NodeInterface)
{
    NODE_PTR node(GNX_KELT_GENERIC::create_node(def));
    EXPECT_TRUE(node->is_generic());
    EXPECT_FALSE(node->mls_sweep(false));
    COUNTING_VISITOR visitor;
    node->accept_visitor(&visitor);
    // Accepting a generic node calls none of the pure visits.
    EXPECT_EQ(visitor.m_visits, 0);
    // The leaf and port-order queries are not supported by this node and raise internal errors
    // with the texts shown.
    EXPECT_INTERNAL_ERROR_TEXT(node->is_input(), "Function not defined in leaf class");
    EXPECT_INTERNAL_ERROR_TEXT(node->get_input_port_number(DB_GENERIC_IN), "Not supported for the base.");
    EXPECT_INTERNAL_ERROR_TEXT(node->get_begin_index_for_oport_order_table(), "Not supported for the base.");
}

TEST(GenericSetUp, SwitchIsReadOnceAndModuleRegistered)
{
    // The switch value is cached on first use. After clearing the caches, the first call reads
    // true. Setting false without clearing changes nothing, and there is exactly one read.
    // Clearing again lets the next call read false.
    sw_set_bool("GNX_ATOM_GENERIC_ENABLE_HACKS_FOR_PROTOTYPE", true);
    sw_clear_first_use_caches();
    EXPECT_TRUE(gnx_kelt_generic_enable_hacks_for_prototype());
    sw_set_bool("GNX_ATOM_GENERIC_ENABLE_HACKS_FOR_PROTOTYPE", false);
    EXPECT_TRUE(gnx_kelt_generic_enable_hacks_for_prototype());
    EXPECT_EQ(sw_read_count("GNX_ATOM_GENERIC_ENABLE_HACKS_FOR_PROTOTYPE"), 1u);
    sw_clear_first_use_caches();
    EXPECT_FALSE(gnx_kelt_generic_enable_hacks_for_prototype());
    // The node class's memory initializer is registered under the class name.
    EXPECT_TRUE(MEM_INITIALIZER::is_registered("GNX_KELT_GENERIC"));
}

}  // namespace
