/*
 * Builds generic nodes and compares them for the tests. attach_in and attach_out create a term of
 * the generic port type and place it on a named port by literal. add_generic_pair builds a
 * parameterless node feeding a full node whose parameters all differ from their defaults, then
 * adds both to a level's netlist. expect_same_node checks a loaded or cloned node against its
 * original query by query. The model corpus test uses the pair both to write the seed model and to
 * judge what is read back.
 */
#include "gnx_generic_fixture.h"

#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_netlist.h"

namespace gnx_generic_test {

GNX_KELT_ITERM* attach_in(GNX_KELT_GENERIC* node, const char* port, std::uint16_t literal)
{
    // Only DB_GENERIC_IN terms are accepted by set_input_term_by_type. Literal 0 takes the port's
    // fixed slot. Any other literal appends a variable term that is numbered by its position on
    // that port, not by the value passed.
    GNX_KELT_ITERM* term = node->create_input_term(DB_GENERIC_IN);
    node->set_input_term_by_type(term, WYS_PORT_NAME(port), literal);
    return term;
}

GNX_KELT_OTERM* attach_out(GNX_KELT_GENERIC* node, const char* port, std::uint16_t literal)
{
    GNX_KELT_OTERM* term = node->create_output_term(DB_GENERIC_OUT);
    node->set_output_term_by_type(term, WYS_PORT_NAME(port), literal);
    return term;
}

GENERIC_PAIR add_generic_pair(GNX_KELT_HIERARCHY* level, const ACCESSORS& acc, WYS_GENERIC_DEFINITION* def,
                              WYS_GENERIC_DEFINITION* bare_def)
{
    GENERIC_PAIR pair;
    pair.full = GNX_KELT_GENERIC::create_node(def);
    pair.bare = GNX_KELT_GENERIC::create_node(bare_def);
    GNX_KELT_GENERIC* full = pair.full;
    // The fixed "a" input is driven by bare's output 0, which gives the model file a connection
    // between the two nodes that loading must rebuild.
    attach_in(full, "a", 0)->insert_fanin(pair.bare->get_output_term(0));
    // The variable terms alternate ports (a, b, a), so per-port numbering gives "a" literals 1 and
    // 2 and "b" literal 1.
    attach_in(full, "a", 1);
    attach_in(full, "b", 1);
    attach_in(full, "a", 1);
    attach_out(full, "y", 1);
    // Bits 1 and 32 differ from the default bits 0 and 32, so a parameter that falls back to its
    // default is noticed.
    ZOL_BOOL_VECTOR wide(33);
    wide.set(1);
    wide.set(32);
    EXPECT_TRUE(full->set_bitvec_data(acc.bits, wide));
    EXPECT_TRUE(full->set_enum_data(acc.mode, DYN_ENUM("MODE_VALUE", "AUTO")));
    EXPECT_TRUE(full->set_bool_data(acc.enable, false));
    // The value has its top bit set, so reading it back through a signed or narrower field would
    // give a different number.
    EXPECT_TRUE(full->set_uint_data(acc.count, 0x80000001u));
    // Bare is added first, so the netlist lists bare and then full, which is the order the corpus
    // test reads back.
    for (GNX_KELT_NODE* node : {static_cast<GNX_KELT_NODE*>(pair.bare), static_cast<GNX_KELT_NODE*>(full)}) {
        node->set_hierarchy(level);
        level->get_netlist()->add_node(node);
    }
    return pair;
}

void expect_same_node(const GNX_KELT_GENERIC* original, const GNX_KELT_GENERIC* copy, const ACCESSORS& acc)
{
    EXPECT_EQ(copy->get_kelt_type(), GNX_KELT_TYPE(68));
    EXPECT_EQ(copy->get_definition(), original->get_definition());
    ASSERT_EQ(copy->get_input_count(), original->get_input_count());
    ASSERT_EQ(copy->get_output_count(), original->get_output_count());
    // Variable term lists are compared by size only; their contents are checked through the
    // per-term port and literal queries below.
    EXPECT_EQ(copy->get_variable_iterm_types().size(), original->get_variable_iterm_types().size());
    EXPECT_EQ(copy->get_variable_oterm_types().size(), original->get_variable_oterm_types().size());
    for (unsigned i = 0; i < original->get_input_count(); ++i) {
        const GNX_KELT_ITERM* mine = copy->get_input_term(i);
        const GNX_KELT_ITERM* theirs = original->get_input_term(i);
        // An unattached fixed slot is null, and it must be null on both nodes before the term
        // queries run.
        ASSERT_EQ(mine == nullptr, theirs == nullptr);
        if (!mine) continue;
        EXPECT_EQ(copy->get_literal_index(mine), original->get_literal_index(theirs));
        EXPECT_EQ(copy->get_input_port_definition(mine), original->get_input_port_definition(theirs));
    }
    for (unsigned i = 0; i < original->get_output_count(); ++i) {
        EXPECT_EQ(copy->get_literal_index(copy->get_output_term(i)),
                  original->get_literal_index(original->get_output_term(i)));
        EXPECT_EQ(copy->get_output_term(i)->get_port_type(), DB_GENERIC_OUT);
    }
    // Every accessor goes through all four getters, so refusals (false results) must match as well
    // as values. Outputs start equal, so a getter that refuses on both nodes still compares equal.
    for (const DYN_ENUM& key : {acc.bits, acc.mode, acc.enable, acc.count}) {
        ZOL_BOOL_VECTOR b1, b2;
        DYN_ENUM e1, e2;
        bool f1 = false, f2 = false;
        unsigned u1 = 0, u2 = 0;
        EXPECT_EQ(copy->get_bitvec_data(key, &b1), original->get_bitvec_data(key, &b2));
        EXPECT_EQ(b1, b2);
        EXPECT_EQ(copy->get_enum_data(key, &e1), original->get_enum_data(key, &e2));
        EXPECT_EQ(e1, e2);
        EXPECT_EQ(copy->get_bool_data(key, &f1), original->get_bool_data(key, &f2));
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(copy->get_uint_data(key, &u1), original->get_uint_data(key, &u2));
        EXPECT_EQ(u1, u2);
    }
}

}  // namespace gnx_generic_test

// Under AddressSanitizer, frames that have returned stay poisoned, so that a
// failed load that wrote through a reference slot left in a returned frame (a
// map key read into a temporary) is reported. Options given in ASAN_OPTIONS
// are added to these.
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }
