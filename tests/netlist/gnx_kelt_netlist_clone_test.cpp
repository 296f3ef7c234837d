// Netlist clones, list copies, assimilation, flattening and the partition copy.

#include "gnx_sweep_fixture.h"

#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_iterm_info.h"

#include <orvo_memory/mem_segment.h>

#include <map>
#include <memory>

namespace {

// The structure of a netlist as text: per listed node (in order) its kind and, per input, what drives it: "n<i>.<port>" (the driver's
// position in the node list), "!" before an inverted driver, "VCC", "GND",
// "float". Names are left out: a clone is compared with its source.
std::string structure(const GNX_KELT_NETLIST& nl)
{
    // Each listed node's position in this netlist stands in for its pointer, so a clone and its
    // source produce the same text only when their wiring matches. A driver that is not in this
    // netlist makes index.at throw, so a clone whose terminals still point into the source fails
    // loudly rather than matching.
    std::map<const GNX_KELT_NODE*, int> index;
    int i = 0;
    for (const GNX_KELT_NODE* node : nl.cnodes()) index[node] = i++;
    std::string out;
    for (const GNX_KELT_NODE* node : nl.cnodes()) {
        out += std::to_string(int(node->get_kelt_type())) + ":";
        for (const GNX_KELT_ITERM* iterm : node->citerms()) {
            out += ' ';
            if (iterm == nullptr) {
                out += "null";
            } else if (const GNX_KELT_OTERM* src = iterm->get_source()) {
                // For example, an inverted input driven by port 1 of the node at position 2 prints
                // "!n2.1".
                out += (iterm->is_inverted() ? "!n" : "n") + std::to_string(index.at(src->get_my_node())) + "." +
                       std::to_string(src->get_port_index());
            } else if (!iterm->is_connected()) {
                out += "float";
            } else {
                out += iterm->is_inverted() ? "GND" : "VCC";
            }
        }
        // Only inverted outputs are marked, so a lost output inversion changes the text.
        for (const GNX_KELT_OTERM* oterm : node->coterms())
            if (oterm && oterm->is_inverted()) out += " out!";
        out += '\n';
    }
    return out;
}

// Lists the kelt type of each entry between the two iterators, with -1 for a null entry, so a hole
// left in a list shows up in the compared vector.
std::vector<int> kinds(GNX_KELT_NODE_LIST_CONST_ITERATOR begin, GNX_KELT_NODE_LIST_CONST_ITERATOR end)
{
    std::vector<int> out;
    for (auto it = begin; it != end; ++it) out.push_back(*it ? int((*it)->get_kelt_type()) : -1);
    return out;
}

class NetlistClone : public SweepFixture
{
protected:
    // The clones are freed before the base teardown runs, because each clone owns its copied nodes
    // (see own) and must be destroyed while the fixture is still intact.
    void TearDown() override
    {
        m_clones.clear();
        SweepFixture::TearDown();
    }
    // Owns the clone and its nodes.
    GNX_KELT_NETLIST* own(GNX_KELT_NETLIST* clone)
    {
        // With ownership set, dropping the unique_ptr in m_clones also frees every node the clone
        // made.
        clone->set_own_all_nodes(true);
        m_clones.emplace_back(clone);
        return clone;
    }
    // One node of each class built so far, connected, with a hole in the list.
    void build_mixed()
    {
        // The netlist covers an inverted gate input, a soft buffer, a register with an inverted
        // output, an atom using its second output port, constant GND and VCC inputs, and a
        // destroyed node. It therefore exercises every branch of structure().
        GNX_KELT_IO* in = io(GNX_IO_INPUT, "top|in");
        GNX_KELT_IO* in2 = io(GNX_IO_INPUT, "top|in2");
        GNX_KELT_COMB* g = gate(GNX_COMB_AND, {in, in2}, "top|g");
        g->get_input_term(1)->invert();
        GNX_KELT_BUFFER* b = buffer(GNX_BUFFER_SOFT, "top|b");
        connect(b, 0, g);
        GNX_KELT_DFF* r = dff("top|r");
        connect(r, GNX_KELT_DFF::D_IN, b);
        r->get_output_term(0)->set_invert();
        // The atom is given two input ports and two output ports. Output port 1 feeds t, so a
        // clone must keep port indices and not just the driving node.
        GNX_KELT_WYSIWYG* a = atom(89, {20, 7}, {10, 11}, "top|a");
        connect(a, 0, r);
        a->get_input_term(1)->set_gnd();
        GNX_SWEEP_TEST_NODE* t = node(3, GNX_KELT_TYPE_COMB, "top|t");
        connect(t, 0, a, 1);
        connect(t, 1, g);
        t->get_input_term(2)->set_vcc();
        GNX_SWEEP_TEST_NODE* gone = comb(0, "top|gone");
        nl.destroy_node(gone);  // leaves a hole
        GNX_KELT_IO* out = io(GNX_IO_OUTPUT, "top|out");
        connect(out, 0, t);
        connect(io(GNX_IO_OUTPUT, "top|out2"), 0, a);
    }

    std::vector<std::unique_ptr<GNX_KELT_NETLIST>> m_clones;
};

// This test runs once without links and once with links between source and clone. Each run checks
// that the clone is sound, is wired identically, has hole-free IO lists, and keeps the source's
// node order with the hole dropped.
TEST_F(NetlistClone, SameTopologyAndListsWithoutHoles)
{
    build_mixed();
    // keep_links is the second argument of clone. When it is set, each source node and its copy
    // point at each other through their temp node.
    for (bool keep_links : {false, true}) {
        GNX_KELT_NETLIST* c = own(nl.clone(mem_get_default_segment(), keep_links, false));
        EXPECT_NETLIST_SOUND(*c);
        // Matching structure text also proves that every clone terminal points at a clone node,
        // since a driver outside the clone would make index.at throw.
        EXPECT_EQ(structure(*c), structure(nl));
        EXPECT_EQ(kinds(c->begin_input_list(), c->end_input_list()), (std::vector<int>{3, 3}));
        EXPECT_EQ(kinds(c->begin_output_list(), c->end_output_list()), (std::vector<int>{3, 3}));
        // The clone has no holes, yet its size equals the source's size, so the source's size
        // counts nodes and not list slots.
        EXPECT_EQ(c->size(), nl.size());

        // The clone iterator advances only on non-null source entries, which checks that the clone
        // lists nodes in source order with the hole removed.
        auto clone_it = c->begin_node_list();
        for (GNX_KELT_NODE* n : nl.nodes()) {
            if (n == nullptr) continue;
            GNX_KELT_NODE* copy = *clone_it++;
            EXPECT_NE(copy, n);
            EXPECT_EQ(copy->get_string_hpath(), n->get_string_hpath());
            if (keep_links) {
                EXPECT_EQ(n->get_temp_node(), copy);
                EXPECT_EQ(copy->get_temp_node(), n);
            } else {
                EXPECT_EQ(n->get_temp_node(), nullptr);
            }
        }
        // Clearing the links leaves the source with no temp pointers before the next run and
        // before the final soundness check.
        nl.clear_temp_pointers();
    }
    EXPECT_NETLIST_SOUND(nl);
}

// Output terminal values and input terminal records are copied only when the third clone argument
// asks for terminal information. That argument also decides whether the clone is prepared for use.
TEST_F(NetlistClone, TerminalInformationOnlyWhenAsked)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_SWEEP_TEST_NODE* g = comb(1);
    connect(g, 0, in);
    GNX_KELT_OTERM* o = g->get_output_term(0);
    o->set_rank(5);
    o->set_aux(6);
    o->set_aux2(7);
    o->set_fanin_delay(8);
    o->set_fanout_delay(9);
    // The info record is handed to the input terminal by raw pointer.
    auto* info = new GNX_KELT_ITERM_INFO;
    info->set_delay(11);
    info->set_slack(12);
    g->get_input_term(0)->set_iterm_info(info);

    struct CASE
    {
        bool with_info;
        std::uint32_t rank;
        std::int32_t aux;
        std::int32_t fanout_delay;
        bool input_info;
    };
    // The first case expects the output values back at zero and no input record. The second case
    // expects rank 5, aux 6 and fanout delay 9 exactly as set, plus the record.
    for (const CASE& c : {CASE{false, 0, 0, 0, false}, CASE{true, 5, 6, 9, true}}) {
        GNX_KELT_NETLIST* copy = own(nl.clone(mem_get_default_segment(), false, c.with_info));
        EXPECT_EQ(copy->is_prepared_for_use(), c.with_info);
        // The second listed node is g, because in was added first.
        const GNX_KELT_NODE* gc = *std::next(copy->begin_node_list());
        const GNX_KELT_OTERM* oc = gc->get_output_term(0);
        EXPECT_EQ(oc->get_rank(), c.rank);
        EXPECT_EQ(oc->get_aux(), c.aux);
        EXPECT_EQ(oc->get_fanout_delay(), c.fanout_delay);
        // The clone's aux2 is 127 in both cases, whatever was set on the source.
        EXPECT_EQ(oc->get_aux2(), 127u);  // never copied
        const GNX_KELT_ITERM_INFO* ic = gc->get_input_term(0)->get_iterm_info();
        // ASSERT rather than EXPECT, so a missing record stops the case before it is dereferenced.
        ASSERT_EQ(ic != nullptr, c.input_info);
        if (ic) {
            EXPECT_EQ(ic->get_delay(), 11);
            EXPECT_EQ(ic->get_slack(), 12);
        }
    }

    // An unprepared source: the clone is prepared, its outputs keep their defaults, input records are copied.
    GNX_KELT_NETLIST raw;
    // raw lists the same node objects that nl already holds, so the clone is built from a netlist
    // that was never prepared.
    raw.add_node(in, true);
    raw.add_node(g, true);
    o->set_rank(5);
    GNX_KELT_NETLIST* copy = own(raw.clone(mem_get_default_segment(), false, true));
    const GNX_KELT_NODE* gc = *std::next(copy->begin_node_list());
    EXPECT_TRUE(copy->is_prepared_for_use());
    // Even though the clone was asked for information and the source rank is 5, the copied rank
    // stays 0 because the source was unprepared.
    EXPECT_EQ(gc->get_output_term(0)->get_rank(), 0u);
    EXPECT_NE(gc->get_input_term(0)->get_iterm_info(), nullptr);
}

// Verification mode and the register bookkeeping maps are copied into a clone. The created-from
// map is not carried, and the high-speed map is duplicated rather than shared.
TEST_F(NetlistClone, BookkeepingIsCarried)
{
    nl.initialize_verification_mode();
    GNX_KELT_DFF* s = dff("top|s");
    GNX_KELT_DFF* r = dff("top|r");
    nl.record_merge_register(s, r);
    nl.record_not_gate_push_register(s);
    auto record = std::make_unique<STUCK_REG>();
    record->m_value = "VCC";
    // The stuck-at record is keyed by the name id of top|s, and its ownership moves into nl.
    nl.record_stuck_at_register(name("top|s")->get_id(), std::move(record));
    nl.add_max_fanout_constraint(s, 3);
    nl.add_new_kelt_to_created_from_map(name("top|r"), name("top|s"));
    nl.get_compatible_registers()->add_oterm_set_id(s->get_output_term(0), 4);
    nl.get_compatible_registers()->set_ready_to_use();
    // The high-speed map is allocated here and handed to nl by raw pointer.
    auto* high_speed = new GNX_KELT_HIGH_SPEED_REGISTER_MAP;
    (*high_speed)[name("top|s")->get_id()].m_is_high_speed_destination = 1;
    nl.set_high_speed_registers(high_speed);

    GNX_KELT_NETLIST* c = own(nl.clone(mem_get_default_segment(), false, false));
    EXPECT_TRUE(c->in_verification_mode());
    EXPECT_EQ(*c->get_merged_registers(), *nl.get_merged_registers());
    EXPECT_EQ(*c->get_not_gate_pushed_registers(), *nl.get_not_gate_pushed_registers());
    EXPECT_EQ(*c->get_stuck_at_registers(), *nl.get_stuck_at_registers());
    EXPECT_EQ(c->get_max_fanout_map(), nl.get_max_fanout_map());
    // A created-from entry was added to the source, but the clone's map is still expected to be
    // empty.
    EXPECT_TRUE(c->get_created_from_map().empty());
    EXPECT_TRUE(c->get_compatible_registers()->is_ready_to_use());
    EXPECT_EQ(c->get_compatible_registers()->get_map().size(), 1u);
    ASSERT_NE(c->get_high_speed_registers(), nullptr);
    // The clone holds its own high-speed map with the same single entry, not the source's pointer.
    EXPECT_NE(c->get_high_speed_registers(), high_speed);
    EXPECT_EQ(c->get_high_speed_registers()->size(), 1u);
    EXPECT_TRUE(c->get_high_speed_registers()->begin()->second.m_is_high_speed_destination);
}

struct COMB_CLONE_CASE
{
    bool create_temp_names;
    bool read_only;
    // Each row sets create_temp_names and read_only on the netlist before cloning gate g.
    const char* expected;  // the copy's output name, null for none
};

class CombClone : public SweepFixture, public ::testing::WithParamInterface<COMB_CLONE_CASE>
{
};

TEST_P(CombClone, CopyIsDrivenAlikeAndNamedFromTheNode)
{
    const COMB_CLONE_CASE& c = GetParam();
    GNX_KELT_IO* in = io(GNX_IO_INPUT, "top|in");
    GNX_KELT_COMB* g = gate(GNX_COMB_AND, {in}, "top|g");
    g->get_input_term(0)->invert();
    nl.set_create_temp_names(c.create_temp_names);
    nl.set_read_only_collapse(c.read_only);

    // The name passed here does not show up in the result. The copy's output name is derived from
    // g's name, or is absent, depending on the two switches.
    GNX_KELT_COMB* copy = nl.make_new_comb_clone(g, "ignored");
    // The copy is appended at the end of the node list. It reads the same inverted source as g and
    // has no fanout yet.
    EXPECT_EQ(node_list().back(), copy);
    EXPECT_EQ(copy->get_input_term(0)->get_source(), in->get_output_term(0));
    EXPECT_TRUE(copy->get_input_term(0)->is_inverted());
    EXPECT_FALSE(copy->get_output_term(0)->has_fanout());
    const HDB_INSTANCE_NAME* n = copy->get_preferred_oterm()->get_instance_name();
    if (c.expected == nullptr) {
        EXPECT_EQ(n, nullptr);
    } else {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->get_short_hpath(), c.expected);
    }
    EXPECT_NETLIST_SOUND(nl);
}

// Only the row with temp names on and read-only collapse off yields a name, which is g's name
// followed by "~mls_clone".
INSTANTIATE_TEST_SUITE_P(Names, CombClone,
                         ::testing::Values(COMB_CLONE_CASE{true, false, "top|g~mls_clone"},
                                           COMB_CLONE_CASE{true, true, nullptr},
                                           COMB_CLONE_CASE{false, false, nullptr}));

// copy lists the source's node pointers in the target rather than duplicating nodes, so copying
// twice lists each node twice. Assimilating takes over the node list of a netlist that holds a
// hole.
TEST_F(NetlistClone, CopyTwiceListsEveryNodeTwiceAndAssimilateKeepsHoles)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_SWEEP_TEST_NODE* g = comb(1);
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    connect(g, 0, in);
    connect(out, 0, g);

    GNX_KELT_NETLIST target;
    nl.copy(&target);
    nl.copy(&target);
    // Three nodes copied twice gives six entries, with the input list repeated the same way.
    EXPECT_EQ(node_list().size() * 2, target.size());
    EXPECT_EQ(std::vector<GNX_KELT_NODE*>(target.begin_node_list(), target.end_node_list()),
              (std::vector<GNX_KELT_NODE*>{in, g, out, in, g, out}));
    EXPECT_EQ(std::vector<GNX_KELT_NODE*>(target.begin_input_list(), target.end_input_list()),
              (std::vector<GNX_KELT_NODE*>{in, in}));
    // The target only lists nodes it does not own, so destroying it leaves them to nl.
    EXPECT_FALSE(target.get_own_all_nodes());

    nl.delete_node(g);  // a hole
    GNX_KELT_NETLIST assimilated;
    assimilated.assimilate(&nl);
    // After g is deleted, nl and the assimilated netlist report the same size, and the assimilated
    // list holds only in and out.
    EXPECT_EQ(assimilated.size(), nl.size());
    EXPECT_EQ(std::vector<GNX_KELT_NODE*>(assimilated.begin_node_list(), assimilated.end_node_list()),
              (std::vector<GNX_KELT_NODE*>{in, out}));
    // g was unlisted by delete_node without being freed, so it is listed again for nl to free at
    // teardown.
    nl.add_node(g, true);  // owned by nl again
}

// ---- flattening ------------------------------------------------------------------------------

struct FLATTEN_CASE
{
    // The label names the instantiated test through LABEL_CASE_NAME.
    const char* label;
    // The parent's output IO input: "float", "VCC", "GND", "driven", "!driven".
    const char* upper_input;
    // Set means the lower IO's output is inverted, which adds a second inversion on top of the
    // upper input's.
    bool lower_output_inverted;
    // The expected value is compared with the same labels that structure() uses for a load input:
    // "src", "!src", "GND", "VCC" or "float".
    const char* expected;  // what the load's input becomes; "unchanged" when the pair stays
};

class Flatten : public SweepFixture, public ::testing::WithParamInterface<FLATTEN_CASE>
{
};

TEST_P(Flatten, PairsAreDissolved)
{
    const FLATTEN_CASE& c = GetParam();
    // Level 1: src -> out_io (upper, OUTPUT). Level 2: in_io (lower, INPUT) -> load.
    GNX_SWEEP_TEST_NODE* src = comb(0, "top|src");
    GNX_KELT_IO* upper = io(GNX_IO_OUTPUT, "top|p");
    GNX_KELT_IO* lower = io(GNX_IO_INPUT, "top|sub|p");
    GNX_SWEEP_TEST_NODE* load = comb(1, "top|sub|load");
    // Two loads read lower, so flattening must move every fanout of lower and not just the first
    // one.
    GNX_SWEEP_TEST_NODE* load2 = comb(1, "top|sub|load2");
    connect(load, 0, lower);
    connect(load2, 0, lower);
    // Linking the parent's output IO down to the child's input IO forms the pair that
    // flatten_hierarchy dissolves.
    upper->set_hierarchy_down(lower);
    const std::string in = c.upper_input;
    GNX_KELT_ITERM* ui = upper->get_input_term(0);
    // The "float" case leaves the upper input untouched.
    if (in == "VCC") ui->set_vcc();
    if (in == "GND") ui->set_gnd();
    if (in == "driven" || in == "!driven") connect(upper, 0, src);
    if (in == "!driven") ui->invert();
    if (c.lower_output_inverted) lower->get_output_term(0)->set_invert();

    nl.flatten_hierarchy();
    const std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> labels{{src->get_output_term(0), "src"},
                                                                            {lower->get_output_term(0), "lower"}};
    const std::string expected = c.expected;
    // A floating parent input leaves both IO nodes listed and the loads still reading lower.
    if (expected == "unchanged") {
        EXPECT_TRUE(listed(upper) && listed(lower));
        EXPECT_EQ(load->get_input_term(0)->get_source(), lower->get_output_term(0));
    } else {
        // A dissolved pair takes both IO nodes out of the list, and since lower was the only input
        // IO, the input list ends up empty.
        EXPECT_FALSE(listed(upper) || listed(lower));
        EXPECT_EQ(nl.input_size(), 0u);
        for (GNX_KELT_NODE* l : {load, load2}) {
            const GNX_KELT_ITERM* li = l->get_input_term(0);
            // The two inversions combine. For example, "!driven" with an inverted lower output
            // gives "src", and GND with an inverted lower output gives VCC.
            std::string got = li->get_source() ? (li->is_inverted() ? "!src" : "src")
                                               : (!li->is_connected() ? "float" : li->is_inverted() ? "GND" : "VCC");
            EXPECT_EQ(got, expected);
        }
        // The upper IO must be left with no usable input terminal.
        EXPECT_EQ(upper->get_input_count() == 0 || upper->get_input_term(0) == nullptr, true);
    }
    // The IO nodes are still the caller's: put them back so the netlist frees them.
    if (!listed(upper)) nl.add_node(upper, true);
    if (!listed(lower)) nl.add_node(lower, true);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Flatten,
                         ::testing::Values(FLATTEN_CASE{"gnd", "GND", false, "GND"},
                                           FLATTEN_CASE{"gnd inverted output", "GND", true, "VCC"},
                                           FLATTEN_CASE{"vcc", "VCC", false, "VCC"},
                                           FLATTEN_CASE{"driven", "driven", false, "src"},
                                           FLATTEN_CASE{"driven inverted input", "!driven", false, "!src"},
                                           FLATTEN_CASE{"driven both inverted", "!driven", true, "src"},
                                           FLATTEN_CASE{"unconnected", "float", false, "unchanged"}), LABEL_CASE_NAME());

TEST_F(NetlistClone, FlattenStopsOnABidirectionalPair)
{
    GNX_KELT_IO* upper = io(GNX_IO_BIDIR);
    GNX_KELT_IO* lower = io(GNX_IO_BIDIR);
    upper->set_hierarchy_down(lower);
    // A bidirectional parent of a pair trips the internal check that the upper IO is an output,
    // and flattening stops there.
    EXPECT_INTERNAL_ERROR_TEXT(nl.flatten_hierarchy(), "kelt_io->get_io_type()==GNX_IO_OUTPUT");
}

// ---- partition copy --------------------------------------------------------------------------

struct PARTITION_CASE
{
    const char* label;
    // main_ready, main_used and main_high_speed set up the main netlist's compatible-register
    // state and high-speed map. expect_ready and expect_used are what the partition must report.
    bool main_ready;
    bool main_used;
    bool main_high_speed;
    bool expect_ready;
    bool expect_used;
};

class PartitionCopy : public SweepFixture, public ::testing::WithParamInterface<PARTITION_CASE>
{
};

TEST_P(PartitionCopy, TakesTheMainBookkeepingOfItsRegisters)
{
    const PARTITION_CASE& c = GetParam();
    GNX_KELT_DFF* reg = dff("top|reg");
    const std::uint32_t id = name("top|reg")->get_id();
    nl.add_max_fanout_constraint(reg, 9);
    GNX_KELT_COMPATIBLE_REGISTERS* main_regs = nl.get_compatible_registers();
    main_regs->add_oterm_set_id(reg->get_output_term(0), 5);
    if (c.main_ready) main_regs->set_ready_to_use();
    if (!c.main_used) main_regs->set_should_not_be_used();
    if (c.main_high_speed) {
        auto* map = new GNX_KELT_HIGH_SPEED_REGISTER_MAP;
        (*map)[id].m_is_high_speed_source = 1;
        nl.set_high_speed_registers(map);
    }

    // The partition lists the register (the main netlist owns it).
    auto partition = std::make_unique<GNX_KELT_NETLIST>(true, 1, 0);
    partition->add_node(reg, true);
    partition->copy_members_to_partitioned_netlist(&nl);

    GNX_KELT_COMPATIBLE_REGISTERS* regs = partition->get_compatible_registers();
    EXPECT_EQ(regs->is_ready_to_use(), c.expect_ready);
    EXPECT_EQ(regs->should_be_used(), c.expect_used);
    // The register's set id reaches the partition's map only when the main map was ready.
    EXPECT_EQ(regs->has_id_in_map(id), c.main_ready);
    // The max-fanout limit of 9 is carried, keyed by the register's name id.
    EXPECT_EQ(partition->get_max_fanout_map(), (GNX_KELT_ID_MAP{{id, 9}}));
    EXPECT_EQ(partition->get_high_speed_registers() != nullptr, c.main_high_speed);
    if (c.main_high_speed) {
        EXPECT_EQ(partition->get_high_speed_registers()->size(), 1u);
        EXPECT_TRUE(partition->get_high_speed_registers()->at(id).m_is_high_speed_source);
    }
    // Destroying the partition frees the map it made (checked by the leak run).
}

// A main netlist that is not ready leaves the partition not ready, and should-not-be-used passes
// through. The "pending" row shows the two flags are carried independently.
INSTANTIATE_TEST_SUITE_P(Readiness, PartitionCopy,
                         ::testing::Values(PARTITION_CASE{"ready", true, true, true, true, true},
                                           PARTITION_CASE{"not used", false, false, false, false, false},
                                           PARTITION_CASE{"pending", false, true, true, false, true}), LABEL_CASE_NAME());

// The copy requires the main netlist's created-from map to be empty and the partition not to be in
// verification mode. Each violation raises an internal error quoting its check.
TEST_F(NetlistClone, PartitionCopyChecksItsPreconditions)
{
    nl.add_new_kelt_to_created_from_map(name("top|a"), name("top|b"));
    GNX_KELT_NETLIST partition(true, 1, 0);
    EXPECT_INTERNAL_ERROR_TEXT(partition.copy_members_to_partitioned_netlist(&nl),
                               "(main_netlist->m_created_from_map).empty()");
    GNX_KELT_NETLIST main_netlist;
    GNX_KELT_NETLIST verifying(true, 2, 0);
    verifying.initialize_verification_mode();
    EXPECT_INTERNAL_ERROR_TEXT(verifying.copy_members_to_partitioned_netlist(&main_netlist), "!m_in_verification_mode");
}

}  // namespace
