/*
 * Clones and walks trees of hierarchy levels, each holding a gate netlist, using explicit stacks
 * so that deep trees need no recursion. Cloning a subtree runs three passes in a fixed order.
 * First, every level's nodes are cloned, and each original node's temp node is pointed at its
 * clone. Next, the hierarchy IO links between levels are rebuilt through those temp nodes. Last,
 * all temp nodes of the original tree are cleared. Within one level, interconnect and node lists
 * are copied after the temp nodes are set. Every walk skips children that are not gate-netlist
 * levels.
 */
#include "gnx_kelt_hierarchy.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_node.h"

#include <orvo_memory/mem_segment.h>
#include <orvo_messages/msg_narrow.h>

#include <ostream>
#include <utility>

// These assert variants report under the source "gnx_kelt_hierarchy", not under the shared units.
#define GNX_HIERARCHY_ASSERT_TEXT(cond, text)                                                                          \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN("gnx_kelt_hierarchy", (text));                                                 \
    } while (0)
#define GNX_HIERARCHY_ASSERT(cond) GNX_HIERARCHY_ASSERT_TEXT(cond, #cond)

namespace {

// Calls fn on the level and on every level below it, in pre-order, without
// recursion. Children that are not gate-netlist levels are left out.
template <typename LEVEL, typename FN>
void for_each_level_preorder(LEVEL* root, FN&& fn)
{
    // Children are pushed last to first so the first child is popped next: a level with children A
    // and B yields the level, then A's subtree, then B's.
    std::vector<LEVEL*> stack{root};
    while (!stack.empty()) {
        LEVEL* level = stack.back();
        stack.pop_back();
        fn(level);
        for (auto child = level->end_children_list(); child != level->begin_children_list();) {
            --child;
            if (LEVEL* kelt_child = (*child)->cast_to_kelt_hierarchy()) stack.push_back(kelt_child);
        }
    }
}

// A clone input like `iterm`: same port type, inversion and constant, no driver.
void rebuild_input(GNX_KELT_NODE* clone_node, const GNX_KELT_ITERM* iterm, unsigned position)
{
    // The new terminal copies the port type, the inversion and a VCC or GND constant; VCC is
    // checked first.
    GNX_KELT_ITERM* rebuilt = clone_node->create_input_term(iterm->get_port_type());
    if (iterm->is_inverted()) rebuilt->invert();
    if (iterm->is_vcc())
        rebuilt->set_vcc();
    else if (iterm->is_gnd())
        rebuilt->set_gnd();
    clone_node->set_input_term(rebuilt, position);
}

}  // namespace

// The state machine list is owned from construction; the netlist stays null until set_netlist is
// called.
GNX_KELT_HIERARCHY::GNX_KELT_HIERARCHY()
    : m_netlist(nullptr), m_machine_list(new GNX_STATE_MACHINE_LIST), m_hierarchical_mode(GNX_HIERARCHICAL_MODE_NONE)
{
}

GNX_KELT_HIERARCHY::~GNX_KELT_HIERARCHY()
{
    // The netlist is only unlinked here; the machines are deleted one by one before their list.
    m_netlist = nullptr;
    if (m_machine_list) {
        for (GNX_STATE_MACHINE* machine : *m_machine_list) gnx_kelt_delete_state_machine(machine);
        delete m_machine_list;
        m_machine_list = nullptr;
    }
}


void GNX_KELT_HIERARCHY::set_netlist(GNX_KELT_NETLIST* netlist)
{
    m_netlist = netlist;
    // The netlist is also linked back to this level; a null netlist clears only this side.
    if (netlist) netlist->set_hierarchy(this);
}

GNX_KELT_NETLIST* GNX_KELT_HIERARCHY::netlist() const
{
    // The size accessors below go through here, so calling them on a level without a netlist stops
    // with an internal error.
    GNX_HIERARCHY_ASSERT(m_netlist != 0);
    return m_netlist;
}

// The netlist's counts are narrowed to 32 bits through msg_narrow.
std::uint32_t GNX_KELT_HIERARCHY::size() const { return msg_narrow<std::uint32_t>(netlist()->size()); }
std::uint32_t GNX_KELT_HIERARCHY::input_size() const { return msg_narrow<std::uint32_t>(netlist()->input_size()); }
std::uint32_t GNX_KELT_HIERARCHY::output_size() const { return msg_narrow<std::uint32_t>(netlist()->output_size()); }

void GNX_KELT_HIERARCHY::get_hierarchy_subtree_list(std::vector<GNX_KELT_HIERARCHY*>& levels)
{
    for_each_level_preorder(this, [&levels](GNX_KELT_HIERARCHY* level) { levels.push_back(level); });
}

void GNX_KELT_HIERARCHY::set_hierarchy_pointers(GNX_KELT_NETLIST* netlist)
{
    // Null slots in the node list are skipped.
    for (GNX_KELT_NODE* node : netlist->nodes())
        if (node) node->set_hierarchy(this);
}

std::vector<GNX_KELT_NODE*>* GNX_KELT_HIERARCHY::copy_kelts_into_vector()
{
    GNX_KELT_NETLIST* nl = netlist();
    // The caller owns the returned vector, which is a snapshot of the node list at this moment.
    return new std::vector<GNX_KELT_NODE*>(nl->begin_node_list(), nl->end_node_list());
}

void GNX_KELT_HIERARCHY::copy_kelts_to_netlist(GNX_KELT_NETLIST* target)
{
    for_each_level_preorder(this, [target](GNX_KELT_HIERARCHY* level) {
        // m_netlist is read directly under its own assert, so every level of the subtree must have
        // a netlist before its nodes are copied into target, in pre-order.
        GNX_HIERARCHY_ASSERT_TEXT(level->m_netlist != 0, "m_netlist != 0");
        level->m_netlist->copy(target);
    });
}

GNX_KELT_HIERARCHY* GNX_KELT_HIERARCHY::clone(bool with_info)
{
    auto* new_net = new GNX_KELT_HIERARCHY;
    GNX_HIERARCHY_ASSERT(new_net != 0);
    // The clone shares the original's instance name; a level without one stops with an internal
    // error.
    HDB_INSTANCE_NAME* inst_name = get_instance_name();
    GNX_HIERARCHY_ASSERT(inst_name != 0);
    new_net->set_instance_name(inst_name);

    auto* target = new GNX_KELT_NETLIST;
    GNX_KELT_NETLIST* netlist = m_netlist;
    GNX_HIERARCHY_ASSERT(netlist != 0);

    for (GNX_KELT_NODE* node : netlist->nodes()) {
        GNX_KELT_NODE* clone_node = nullptr;
        // Each node is cloned unconnected into the default memory segment; its wiring is rebuilt
        // later through the temp-node links.
        node->clone_node(mem_get_default_segment(), &clone_node, GNX_KELT_NODE::CLONE_UNCONNECTED);
        // When the clone has fewer inputs than the original, the missing positions are rebuilt
        // from the original's terminals, without drivers.
        if (clone_node->get_input_count() < node->get_input_count()) {
            gnx_kelt_debug_print(2, "Does this ever happen?");
            for (unsigned i = 0; i < node->get_input_count(); ++i) {
                const GNX_KELT_ITERM* iterm = node->get_input_term(i);
                // A slot the clone already fills keeps its terminal.
                if (iterm == nullptr || (i < clone_node->get_input_count() && clone_node->get_input_term(i)))
                    continue;
                rebuild_input(clone_node, iterm, i);
            }
        }
        // Every node gets its temp node before the copy calls below run; clone does not clear it,
        // and clone_subtree does so only after the IO pass.
        node->set_temp_node(clone_node);
    }
    if (with_info) netlist->copy_info_nodes(target);
    netlist->copy_interconnect();
    netlist->copy_node_lists(target);

    // The new netlist owns every node placed in it.
    target->set_own_all_nodes(true);
    new_net->set_netlist(target);

    // State machines are cloned only when the level has any.
    if (has_machines()) gnx_kelt_clone_level_machines(*this, *new_net);
    return new_net;
}

GNX_KELT_HIERARCHY* GNX_KELT_HIERARCHY::clone_subtree()
{
    // The order matters: the IO pass finds clones through temp nodes that the clone pass set in
    // every level, so cleaning up first would leave it nothing to find.
    GNX_KELT_HIERARCHY* copy = clone_subtree_recursive();
    copy_all_hierarchy_interconnect(copy);
    hierarchy_cloning_clean_up();
    return copy;
}

GNX_KELT_HIERARCHY* GNX_KELT_HIERARCHY::clone_subtree_recursive()
{
    // Pre-order, as a recursive copy would clone the levels.
    GNX_KELT_HIERARCHY* root_copy = nullptr;
    // Each stack entry pairs a level with the copy of its parent; a null parent marks the root,
    // whose copy is returned.
    std::vector<std::pair<GNX_KELT_HIERARCHY*, GNX_KELT_HIERARCHY*>> stack{{this, nullptr}};  // level, parent copy
    while (!stack.empty()) {
        auto [level, parent_copy] = stack.back();
        stack.pop_back();
        // Levels are cloned without info nodes, and their temp nodes stay set for the IO pass.
        GNX_KELT_HIERARCHY* copy = level->clone(false);
        if (parent_copy)
            parent_copy->insert_child(copy);
        else
            root_copy = copy;
        // Children are pushed in reverse so that they are cloned and passed to insert_child in
        // their original order.
        for (auto child = level->end_children_list(); child != level->begin_children_list();) {
            --child;
            if (GNX_KELT_HIERARCHY* kelt_child = (*child)->cast_to_kelt_hierarchy())
                stack.emplace_back(kelt_child, copy);
        }
    }
    return root_copy;
}

void GNX_KELT_HIERARCHY::copy_all_hierarchy_interconnect(GNX_KELT_HIERARCHY* clone_level)
{
    std::vector<std::pair<GNX_KELT_HIERARCHY*, GNX_KELT_HIERARCHY*>> stack{{this, clone_level}};
    while (!stack.empty()) {
        auto [level, copy] = stack.back();
        stack.pop_back();
        GNX_KELT_NETLIST* netlist = level->netlist();
        // The input and output IO lists are scanned the same way.
        const std::pair<GNX_KELT_NODE_LIST_ITERATOR, GNX_KELT_NODE_LIST_ITERATOR> lists[] = {
            {netlist->begin_input_list(), netlist->end_input_list()},
            {netlist->begin_output_list(), netlist->end_output_list()},
        };
        for (const auto& [begin, end] : lists) {
            for (auto kelt_iter = begin; kelt_iter != end; ++kelt_iter) {
                GNX_HIERARCHY_ASSERT_TEXT((*kelt_iter)->get_kelt_type() == GNX_KELT_TYPE_IO,
                                          "(*kelt_iter)->get_kelt_type() == GNX_KELT_IO_ENUM");
                const GNX_KELT_IO* io = gnx_kelt_as_io(*kelt_iter);
                GNX_HIERARCHY_ASSERT(io != nullptr);
                // The IO's clone is found through the temp node set during cloning.
                GNX_KELT_NODE* new_curr_node = io->get_temp_node();
                GNX_HIERARCHY_ASSERT(new_curr_node != 0);
                GNX_KELT_IO* new_io = const_cast<GNX_KELT_IO*>(gnx_kelt_as_io(new_curr_node));
                GNX_HIERARCHY_ASSERT(new_io != nullptr);

                const GNX_KELT_IO* return_io = io->get_hierarchy_io();
                // An IO without a partner in another level has nothing to relink.
                if (return_io == nullptr) continue;
                // The two partners must sit on opposite sides, one as the lower IO and one as the
                // upper.
                if (io->is_lower_io() == return_io->is_lower_io())
                    GNX_KELT_REPORT_IN("gnx_kelt_io", "m_is_lower != return_io->m_is_lower");
                // A clone that already has a partner, linked while its partner was visited, is
                // only checked and not linked again.
                if (const GNX_KELT_IO* new_return_io = new_io->get_hierarchy_io()) {
                    if (new_io->is_lower_io() == new_return_io->is_lower_io())
                        GNX_KELT_REPORT_IN("gnx_kelt_io", "m_is_lower != return_io->m_is_lower");
                    continue;
                }
                const GNX_KELT_NODE* hier_node = return_io;
                GNX_HIERARCHY_ASSERT(hier_node->get_temp_node() != 0);
                GNX_KELT_IO* new_partner = const_cast<GNX_KELT_IO*>(gnx_kelt_as_io(hier_node->get_temp_node()));
                GNX_HIERARCHY_ASSERT(new_partner != nullptr);
                // The direction follows the original partner: a lower partner is linked downward
                // and an upper one upward.
                if (return_io->is_lower_io())
                    new_io->set_hierarchy_down(new_partner);
                else
                    new_io->set_hierarchy_up(new_partner);
            }
        }
        // Children of the level and of its copy, pairwise in children order.
        std::vector<std::pair<GNX_KELT_HIERARCHY*, GNX_KELT_HIERARCHY*>> pairs;
        // Children are paired by position, and pairing stops at the end of the shorter list; a
        // position is kept only when both sides are gate-netlist levels.
        auto child = level->begin_children_list();
        auto child_copy = copy->begin_children_list();
        for (; child != level->end_children_list() && child_copy != copy->end_children_list(); ++child, ++child_copy) {
            GNX_KELT_HIERARCHY* a = (*child)->cast_to_kelt_hierarchy();
            GNX_KELT_HIERARCHY* b = (*child_copy)->cast_to_kelt_hierarchy();
            if (a && b) pairs.emplace_back(a, b);
        }
        // The pairs are pushed in reverse so that they are processed in children order.
        stack.insert(stack.end(), pairs.rbegin(), pairs.rend());
    }
}

void GNX_KELT_HIERARCHY::hierarchy_cloning_clean_up()
{
    for_each_level_preorder(this, [](GNX_KELT_HIERARCHY* level) {
        // Levels without a netlist are skipped here, whereas the copy walk asserts on them.
        if (level->m_netlist == nullptr) return;
        for (GNX_KELT_NODE* node : level->m_netlist->nodes())
            if (node) node->set_temp_node(nullptr);
    });
}

void GNX_KELT_HIERARCHY::dump_hierarchy(std::ostream& os) const
{
    // Only the addresses of the level, its parent and its netlist are written, not the netlist's
    // contents.
    os << "Hierarchy: " << static_cast<const void*>(this) << " Parent: " << static_cast<const void*>(get_parent())
       << "\n";
    if (m_netlist) os << "Netlist: \n" << static_cast<const void*>(m_netlist) << "\n";
    os << "-----------------------\n\n\n\n";
}

void GNX_KELT_HIERARCHY::dump_hierarchy_subtree(std::ostream& os) const
{
    // The subtree is dumped level by level in the same pre-order as the other walks.
    for_each_level_preorder(this, [&os](const GNX_KELT_HIERARCHY* level) { level->dump_hierarchy(os); });
}
