// Garbage collection: removal of every node that no output can observe.

#include "gnx_kelt_comb.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_netlist_dfs.h"
#include "gnx_kelt_netlist_sweep.h"
#include "gnx_kelt_sweep_util.h"
#include "gnx_kelt_swept_message.h"

#include <vector>

namespace {
// Any nonzero visited value counts as reached in can_remove_no_rank_node; zero means unreached.
constexpr unsigned VISITED_REACHED = 2;
}

// Components are never removed, IO nodes only once their IO link is done, and kept boundaries
// never. Any other node is removable when it was not reached: by visited value after the fast
// marking, or by the DFS_VISITED flag after the search from the outputs.
bool GNX_KELT_NETLIST::can_remove_no_rank_node(GNX_KELT_NODE* node, bool use_visited_values) const
{
    switch (node->get_kelt_type()) {
    case GNX_KELT_TYPE_COMPONENT: return false;
    case GNX_KELT_TYPE_IO:
        if (!node->test_flags(GNX_KELT_IO_LINK_DONE)) return false;
        break;
    case GNX_KELT_TYPE_BOUNDARY:
        if (gnx_kelt_is_kept_boundary(node)) return false;
        break;
    default: break;
    }
    const bool reached = use_visited_values ? node->get_visited_val() != 0 : node->test_flags(GNX_KELT_DFS_VISITED);
    return !reached;
}

bool GNX_KELT_NETLIST::remove_no_rank_nodes(bool sort_comb_inputs, bool use_visited_values)
{
    GNX_SWEPT_MESSAGE collector(m_run_silent);
    bool removed = false;
    // The iterator is advanced only for kept nodes; on removal, delete_node(it) is relied on to
    // move it to the next entry.
    for (GNX_KELT_NODE_LIST_ITERATOR it = m_node_list.begin(); it != m_node_list.end();) {
        GNX_KELT_NODE* node = *it;
        if (!can_remove_no_rank_node(node, use_visited_values)) {
            if (sort_comb_inputs && node->get_kelt_type() == GNX_KELT_TYPE_COMB)
                if (auto* comb = dynamic_cast<GNX_KELT_COMB*>(node)) comb->sort_inputs();
            ++it;
            continue;
        }
        collector.record_swept_node(node);
        if (!m_run_silent && gnx_kelt_should_record_removed_register(node, this))
            gnx_kelt_record_fanoutless_register(node);
        // A combinational reader simply loses the input; other readers are
        // tied to VCC when the node's outputs are destroyed.
        for (GNX_KELT_OTERM* oterm : node->oterms()) {
            if (oterm == nullptr) continue;
            for (GNX_KELT_ITERM* fanout = oterm->get_first_fanout(); fanout != nullptr;) {
                // The next fanout is read first because removing the input unlinks `fanout` from
                // the chain.
                GNX_KELT_ITERM* next = fanout->get_next_fanout();
                GNX_KELT_NODE* reader = fanout->get_my_node();
                if (reader != nullptr && reader->get_kelt_type() == GNX_KELT_TYPE_COMB)
                    reader->remove_unordered_fanin_term(fanout);
                fanout = next;
            }
        }
        delete_node(it);
        delete node;
        removed = true;
    }
    collector.post_messages();
    return removed;
}

void GNX_KELT_NETLIST::garbage_collect(bool sort_comb_inputs, bool force_slow_path)
{
    const GNX_KELT_NETLIST_SWITCHES& sw = gnx_kelt_netlist_switches();
    if (sw.cleanup_in_gc) m_node_list.compact();
    // The slow path takes its reach from the DFS_VISITED flags that the search from the outputs
    // leaves.
    if (force_slow_path || !sw.fast_garbage_collect) {
        dfs_from_outputs(false, true, false, nullptr, false);
        remove_no_rank_nodes(sort_comb_inputs, false);
    } else {
        fast_garbage_collect(false, false);
    }
}

void GNX_KELT_NETLIST::garbage_collect_and_sort(bool sort_comb_inputs, std::vector<GNX_KELT_NODE*>& nodes)
{
    if (gnx_kelt_netlist_switches().cleanup_in_gc) m_node_list.compact();
    nodes.clear();
    // Room for 100 more than the current node count.
    nodes.reserve(std::size_t(size()) + 100);
    dfs_from_outputs(false, true, false, &nodes, false);
    remove_no_rank_nodes(sort_comb_inputs, false);
}

// The roots are the search's start nodes, or with `comb_only` every node that is not COMB. Roots
// are marked before any cone walk, so a walk stops at them and never pushes one.
void GNX_KELT_NETLIST::fast_garbage_collect(bool sort_comb_inputs, bool comb_only)
{
    std::vector<GNX_KELT_NODE*> roots;
    for (GNX_KELT_NODE* node : m_node_list) {
        GNX_NETLIST_ASSERT_TEXT(node != 0, "(*iter) != 0");
        const bool root = comb_only ? node->get_kelt_type() != GNX_KELT_TYPE_COMB : treat_as_output(node);
        if (root) {
            roots.push_back(node);
            node->set_visited_val(VISITED_REACHED);
        } else {
            node->set_visited_val(0);
        }
    }
    // Only the roots' drivers are walked; a root reached from another root is already marked.
    for (GNX_KELT_NODE* root : roots)
        for (GNX_KELT_ITERM* iterm : root->iterms())
            if (iterm != nullptr && iterm->get_source() != nullptr)
                node_traversal_fanin_cone(iterm->get_source()->get_my_node());
    remove_no_rank_nodes(sort_comb_inputs, true);
}

// Marks a node and everything that drives it, transitively, on an explicit stack. A node can be
// pushed twice before it is popped; its second visit only marks it again.
void GNX_KELT_NETLIST::node_traversal_fanin_cone(GNX_KELT_NODE* node)
{
    // A marked node's cone is already marked or queued, so the walk stops there.
    if (node == nullptr || node->get_visited_val() != 0) return;
    std::vector<GNX_KELT_NODE*> stack{node};
    while (!stack.empty()) {
        GNX_KELT_NODE* top = stack.back();
        stack.pop_back();
        top->set_visited_val(VISITED_REACHED);
        for (GNX_KELT_ITERM* iterm : top->iterms()) {
            GNX_KELT_OTERM* driver = iterm ? iterm->get_source() : nullptr;
            if (driver == nullptr) continue;
            GNX_KELT_NODE* driver_node = driver->get_my_node();
            if (driver_node != nullptr && driver_node->get_visited_val() == 0) stack.push_back(driver_node);
        }
    }
}
