// Searches that rank output terminals, loop cuts, and node-list sorting.
//
// Every search keeps its own stack or queue: the visiting order is that of a
// depth-first recursion, but no path length can exhaust the call stack.

#include "gnx_kelt_netlist_dfs.h"

#include "gnx_kelt_comb.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_sweep_util.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

bool s_depth_warning_posted = false;

// True only for a node gnx_is_a_comb_thingie accepts and the netlist need not keep; such nodes are
// the only ones the searches walk through, while any other node ends a path.
bool comb_not_kept(GNX_KELT_NODE* node)
{
    return gnx_is_a_comb_thingie(node) && !GNX_KELT_NETLIST::node_should_be_kept(node);
}

// The node's first output terminal, the mark of the searches that mark nodes
// through it; null for a node without one.
GNX_KELT_OTERM* find_first_oterm(const GNX_KELT_NODE* node)
{
    // Null slots in coterms are skipped, so the mark sits on the lowest-indexed output that
    // exists.
    for (GNX_KELT_OTERM* oterm : node->coterms())
        if (oterm != nullptr) return oterm;
    return nullptr;
}

// As find_first_oterm, for a node the search has already marked.
GNX_KELT_OTERM* first_oterm(const GNX_KELT_NODE* node)
{
    GNX_KELT_OTERM* oterm = find_first_oterm(node);
    // Callers reach this only after passed_over has filtered the node or after the node was
    // pushed, so a null here means the netlist changed under the search.
    if (oterm == nullptr) GNX_NETLIST_INTERNAL_ERROR("A node reached by a netlist search has no output terminal");
    return oterm;
}

// A node without outputs (a netlist nobody checked) feeds nothing and has no
// term to hold a rank or a mark: the search passes over it.
bool passed_over(const GNX_KELT_NODE* node)
{
    // Reported only at debug level 2; the caller then skips the node entirely, so it never gets a
    // rank or a visited mark.
    if (find_first_oterm(node) != nullptr) return false;
    gnx_kelt_debug_print(2, "%s %s: \"a node reached by a netlist search has an output terminal\" does not hold "
                            "(netlist not checked); the search passes over it",
                         node->get_string_type_name().c_str(), node->get_debug_name().c_str());
    return true;
}

// Maps step i of an input walk over n inputs to the input index actually read: i itself, or in
// seeded runs the index gnx_kelt_get_seeded_index gives for i.
unsigned input_at(bool seeded, unsigned i, unsigned n) { return seeded ? gnx_kelt_get_seeded_index(i, n) : i; }

// ---- search from the outputs -------------------------------------------------------

class OUTPUT_SEARCH
{
public:
    // `work` is the caller's queue: nodes that end a path are appended to it so the outer loop in
    // dfs_from_outputs later walks their inputs. A null `out_nodes` means no ranked-node list is
    // collected.
    OUTPUT_SEARCH(GNX_KELT_NETLIST& netlist, std::vector<GNX_KELT_NODE*>& work, bool insert_loop_cuts, bool seeded,
                  std::vector<GNX_KELT_NODE*>* out_nodes)
        : m_netlist(netlist), m_work(work), m_insert_loop_cuts(insert_loop_cuts), m_seeded(seeded),
          m_out_nodes(out_nodes)
    {
    }

    std::uint32_t& counter() { return m_counter; }

    // Each non-null output gets its own rank, so with the counter at 5 a two-output node takes
    // ranks 6 and 7. The node is appended to out_nodes in ranking order.
    void rank_node(GNX_KELT_NODE* node)
    {
        for (GNX_KELT_OTERM* oterm : node->oterms())
            if (oterm != nullptr) oterm->set_rank(++m_counter);
        if (m_out_nodes) m_out_nodes->push_back(node);
    }

    // Visits the driver terminal `start` at `depth` and everything it needs
    // first: each frame is one combinational node whose inputs are being
    // walked; a frame is finished (ranked) when its last input is done.
    void visit(GNX_KELT_OTERM* start, unsigned depth)
    {
        // The start node is entered at the caller's depth; if it ends the path, enter finishes it
        // at once and the loop below never runs.
        enter(start->get_my_node(), depth);
        while (!m_stack.empty()) {
            // Only the top frame advances. A returned driver's node is pushed one level deeper,
            // and the parent resumes at its saved next_input once that child is done.
            GNX_KELT_OTERM* next = next_driver(m_stack.back());
            if (next != nullptr) {
                const unsigned next_depth = m_stack.back().depth + 1;
                enter(next->get_my_node(), next_depth);
                continue;
            }
            // Popping before finish means a node is ranked only after all of its unvisited
            // drivers, so every driver ends with a lower rank than the nodes it feeds.
            GNX_KELT_NODE* node = m_stack.back().node;
            m_stack.pop_back();
            finish(node);
        }
    }

private:
    // next_input counts walk steps, not terminal indices (input_at maps them); depth counts nodes
    // from the path's start, beginning at 1 from the outer loop.
    struct FRAME
    {
        GNX_KELT_NODE* node;
        unsigned next_input;
        unsigned input_count;
        unsigned depth;
    };

    void enter(GNX_KELT_NODE* kelt, unsigned depth)
    {
        GNX_NETLIST_ASSERT(kelt != 0);
        GNX_NETLIST_ASSERT(!kelt->test_flags(GNX_KELT_DFS_VISITED));
        // ON_PATH is set first, so an input loop that leads back here is seen as a loop and not as
        // a new node.
        kelt->set_flags(GNX_KELT_DFS_ON_PATH);
        if (comb_not_kept(kelt)) {
            m_stack.push_back({kelt, 0, kelt->get_input_count(), depth});
            return;
        }
        // Sequential and kept nodes are searched from later, off this path.
        if (!kelt->test_flags(GNX_KELT_DFS_START)) m_work.push_back(kelt);
        finish(kelt);
    }

    // ON_PATH is cleared and VISITED set only after ranking, so later edges into this node are
    // skipped as done rather than taken as loops.
    void finish(GNX_KELT_NODE* kelt)
    {
        GNX_NETLIST_ASSERT(!kelt->test_flags(GNX_KELT_DFS_VISITED));
        rank_node(kelt);
        kelt->clear_flags(GNX_KELT_DFS_ON_PATH);
        kelt->set_flags(GNX_KELT_DFS_VISITED);
    }

    // The next driver of the frame's node that must be visited first, or null
    // when its inputs are done.
    GNX_KELT_OTERM* next_driver(FRAME& frame)
    {
        // Snapshot of the counter: any driver already visited must hold a rank no greater than
        // this.
        const std::uint32_t rank = m_counter;
        while (frame.next_input < frame.input_count) {
            // next_input is advanced before the input is examined, so a return from this loop
            // resumes at the following input.
            const unsigned i = frame.next_input++;
            GNX_KELT_ITERM* iterm = frame.node->get_input_term(input_at(m_seeded, i, frame.input_count));
            if (iterm == nullptr) continue;
            GNX_KELT_OTERM* next_oterm = iterm->get_source();
            if (next_oterm == nullptr) continue;
            GNX_KELT_NODE* next_kelt = next_oterm->get_my_node();
            GNX_NETLIST_ASSERT(next_kelt != 0);
            if (next_kelt->test_flags(GNX_KELT_DFS_VISITED)) {
                GNX_NETLIST_ASSERT(next_oterm->get_rank() <= rank);
                continue;
            }
            // A driver neither visited nor on the path is new and is returned to be pushed. The
            // long-depth warning fires at most once per process, when the current frame's depth
            // exceeds GNX_KELT_DFS_DEPTH_WARNING.
            if (!next_kelt->test_flags(GNX_KELT_DFS_ON_PATH)) {
                if (frame.depth > GNX_KELT_DFS_DEPTH_WARNING && !s_depth_warning_posted) {
                    m_netlist.print_too_long_depth_warning(frame.node);
                    s_depth_warning_posted = true;
                }
                return next_oterm;
            }
            // The driver is on the current path, so this edge closes a loop. After the cut, the
            // buffer owns this input, so re-reading the source gives the buffer's output, which is
            // then entered like any new driver.
            if (m_insert_loop_cuts) {
                insert_loop_cut(next_oterm);
                if (gnx_kelt_netlist_switches().cut_buffer_message)
                    gnx_kelt_debug_print(2, "Cut buffer inserted after oterm %s", next_oterm->get_string_hpath().c_str());
                next_oterm = iterm->get_source();
                GNX_NETLIST_ASSERT(next_oterm != 0);
                return next_oterm;
            }
            // Without loop cuts the closing edge is only logged and skipped; the loop stays in the
            // netlist.
            gnx_kelt_debug_print(2, "Not inserting loop-cut buffer between kelts %s %s %s and %s %s %s",
                                 frame.node->get_string_type_name().c_str(), frame.node->get_debug_name().c_str(),
                                 frame.node->get_string_hpath().c_str(), next_kelt->get_string_type_name().c_str(),
                                 next_kelt->get_debug_name().c_str(), next_kelt->get_string_hpath().c_str());
        }
        return nullptr;
    }

    // A CUT buffer after `oterm` takes over all its fanouts.
    void insert_loop_cut(GNX_KELT_OTERM* oterm)
    {
        GNX_KELT_NODE* kelt = oterm->get_my_node();
        // If the driver's terminal has no instance name, the buffer gets neither a hierarchy nor a
        // name.
        auto* buf = new GNX_KELT_BUFFER(nullptr, GNX_BUFFER_CUT, true);
        if (HDB_INSTANCE_NAME* name = oterm->get_instance_name()) {
            buf->set_hierarchy(kelt->get_hierarchy());
            // In parallel synthesis only a synthesized name is attached to the buffer's output;
            // otherwise a new "cut" name is created and set on both the buffer and its output.
            if (gnx_kelt_synthesis_is_running_in_parallel()) {
                buf->get_output_term(0)->set_synthesized_name(name);
            } else {
                HDB_INSTANCE_NAME* cut_name = create_synthesized_name(name, "cut", true, true);
                buf->set_instance_name(cut_name);
                buf->get_output_term(0)->set_instance_name(cut_name);
            }
        }
        m_netlist.add_node(buf, true);
        // The fanouts are moved before the buffer's input is attached to `kelt`, so the buffer's
        // own input is not among the fanouts moved to it.
        buf->get_output_term(0)->adopt_fanouts(oterm, false);
        GNX_KELT_ASSERT_TEXT(buf->get_ordered_input_count() >= 1,
                             "Adding a fixed input term to a node at an illegal position");
        // The buffer's input 0 is connected to `kelt` at the port the cut output had.
        buf->set_unordered_fanin(kelt, oterm->get_port_index(), 0);
    }

    GNX_KELT_NETLIST& m_netlist;
    std::vector<GNX_KELT_NODE*>& m_work;
    const bool m_insert_loop_cuts;
    const bool m_seeded;
    std::vector<GNX_KELT_NODE*>* m_out_nodes;
    std::uint32_t m_counter = 0;
    // Explicit frame stack; its depth equals the current path length.
    std::vector<FRAME> m_stack;
};

// ---- search from the inputs ----------------------------------------------------------

class INPUT_SEARCH
{
public:
    // `m_visited` is a flag bit on output terminals; dfs clears it on every output before a
    // search.
    explicit INPUT_SEARCH(GEN_DYN_FLAG visited) : m_visited(visited) {}

    // Ranks `start` after everything it feeds: a frame walks the fanouts of
    // one node; its first output is ranked when the walk is done.
    void visit_fanouts(GNX_KELT_NODE* start)
    {
        if (passed_over(start)) return;
        // The start is pushed as top level, so its fanouts are walked even when it is sequential
        // or kept.
        push(start, true);
        while (!m_stack.empty()) {
            FRAME& frame = m_stack.back();
            // A non-expanding frame goes straight to ranking: a kept or sequential node reached
            // through a fanout gets ranked here, but its own fanouts are walked only when it is a
            // start.
            GNX_KELT_ITERM* fanout = frame.expand ? next_fanout(frame) : nullptr;
            if (fanout != nullptr) {
                GNX_KELT_NODE* from = frame.node;
                GNX_KELT_NODE* to = fanout->get_my_node();
                GNX_NETLIST_ASSERT(to != 0);
                if (passed_over(to)) continue;
                GNX_KELT_OTERM* to_oterm = first_oterm(to);
                // An unmarked node is pushed. A marked node still at rank 0 is still on the stack,
                // so a walkable combinational node in that state means a loop the output search
                // left uncut.
                if (!to_oterm->get_flag_ref().test(m_visited)) {
                    push(to, false);
                } else if (to_oterm->get_rank() == 0 && comb_not_kept(to)) {
                    gnx_kelt_debug_print(2, "cut after oterm of %s", from->get_string_hpath().c_str());
                    GNX_NETLIST_INTERNAL_ERROR("Loop not cut");
                }
                continue;
            }
            GNX_KELT_OTERM* mark = first_oterm(frame.node);
            m_stack.pop_back();
            // A start can be pushed after an earlier walk already ranked it; the rank-0 test keeps
            // that first rank, so a register ranked 3 as a fanout keeps 3 when later walked as a
            // start.
            if (mark->get_rank() == 0) mark->set_rank(++m_counter);
        }
    }

private:
    struct FRAME
    {
        GNX_KELT_NODE* node;
        unsigned next_oterm;
        GNX_KELT_ITERM* cursor;
        bool expand;
    };

    void push(GNX_KELT_NODE* node, bool top_level)
    {
        first_oterm(node)->get_flag_ref().set(m_visited);
        // Top-level and walkable combinational nodes expand, as do IO nodes of input or output
        // type; bidirectional and other IO nodes do not.
        bool expand = top_level || comb_not_kept(node);
        GNX_IO_TYPE io_type;
        if (!expand && gnx_kelt_io_type_of(node, io_type))
            expand = io_type == GNX_IO_INPUT || io_type == GNX_IO_OUTPUT;
        m_stack.push_back({node, 0, nullptr, expand});
    }

    // cursor walks the linked fanout list of one output. When that list runs out, the walk moves
    // to the next output index, skipping null outputs and outputs with no fanouts, and returns
    // null after the last one.
    static GNX_KELT_ITERM* next_fanout(FRAME& frame)
    {
        while (frame.cursor == nullptr) {
            if (frame.next_oterm >= frame.node->get_output_count()) return nullptr;
            GNX_KELT_OTERM* oterm = frame.node->get_output_term(frame.next_oterm++);
            frame.cursor = oterm ? oterm->get_first_fanout() : nullptr;
        }
        GNX_KELT_ITERM* fanout = frame.cursor;
        frame.cursor = fanout->get_next_fanout();
        return fanout;
    }

    GEN_DYN_FLAG m_visited;
    std::uint32_t m_counter = 0;
    std::vector<FRAME> m_stack;
};

// Input and bidirectional IO nodes start a walk but output IO nodes do not; boundaries always do,
// and any other node does unless it is walkable combinational.
bool input_search_start(GNX_KELT_NODE* node)
{
    GNX_IO_TYPE io_type;
    if (gnx_kelt_io_type_of(node, io_type)) return io_type == GNX_IO_INPUT || io_type == GNX_IO_BIDIR;
    if (node->get_kelt_type() == GNX_KELT_TYPE_BOUNDARY) return true;
    return !comb_not_kept(node);
}

}  // namespace

// ---- classification ------------------------------------------------------------------------

bool gnx_is_a_comb_thingie(const GNX_KELT_NODE* node)
{
    // Four node types count as combinational outright; any other node counts only if it is wysiwyg
    // and its atom type is one of the listed codes.
    switch (node->get_kelt_type()) {
    case GNX_KELT_TYPE_COMB:
    case GNX_KELT_TYPE_LUT:
    case GNX_KELT_TYPE_MUX:
    case GNX_KELT_TYPE_OPERATOR: return true;
    default: break;
    }
    if (!node->is_wysiwyg()) return false;
    switch (gnx_kelt_node_atom_type(node)) {
    case 10011: case 10328: case 10363: case 10401: case 10441: case 10478: case 10498: return true;
    default: return false;
    }
}

bool treat_as_output(GNX_KELT_NODE* node)
{
    GNX_IO_TYPE io_type;
    // An IO node is decided by its direction alone, before kept-ness is considered.
    if (gnx_kelt_io_type_of(node, io_type)) return io_type == GNX_IO_OUTPUT || io_type == GNX_IO_BIDIR;
    // A kept boundary counts only when its boundary type equals 1; other boundaries fall through
    // to the checks below.
    if (const GNX_KELT_BOUNDARY* boundary = gnx_kelt_node_as_boundary(node); boundary && boundary->keep_boundary())
        return boundary->get_boundary_type() == 1;
    if (gnx_kelt_is_protect_or_observer(node)) return true;
    if (node->get_kelt_type() == GNX_KELT_TYPE_COMPONENT) return true;
    return GNX_KELT_NETLIST::node_should_be_kept(node);
}

bool treat_as_io_pair(GNX_KELT_NODE* node)
{
    GNX_IO_TYPE io_type;
    // For non-IO nodes this is every node that is not walkable combinational, so passing
    // include_io_pairs makes every register and kept node a start.
    if (gnx_kelt_io_type_of(node, io_type)) return io_type == GNX_IO_BIDIR;
    return !comb_not_kept(node);
}

bool treat_as_hard_boundary(GNX_KELT_NODE* node) { return !comb_not_kept(node); }

bool gnx_kelt_is_register_like(const GNX_KELT_NODE* node)
{
    switch (node->get_kelt_type()) {
    case GNX_KELT_TYPE_ASYNCHRONOUS_RAM:
    case GNX_KELT_TYPE_SYNCHRONOUS_RAM: return true;
    default: break;
    }
    // The DFF test comes before the wysiwyg test, so a DFF packed into a wysiwyg is not
    // register-like.
    if (const GNX_KELT_DFF* dff = gnx_kelt_node_as_dff(node)) return !dff->is_packed_into_wys();
    if (node->is_wysiwyg()) return true;
    return gnx_kelt_is_buffer_of_type(node, GNX_BUFFER_LCELL);
}

bool gnx_kelt_depth_warning_posted() { return s_depth_warning_posted; }
void gnx_kelt_reset_depth_warning_for_tests() { s_depth_warning_posted = false; }

// ---- searches ------------------------------------------------------------------------------

void GNX_KELT_NETLIST::dfs(GNX_IO_TYPE type, bool include_io_pairs, bool insert_loop_cuts, bool seeded)
{
    // Output ranking always resets ranks and collects no node list.
    if (type == GNX_IO_OUTPUT) {
        dfs_from_outputs(include_io_pairs, insert_loop_cuts, seeded, nullptr, true);
        return;
    }
    if (type != GNX_IO_INPUT) GNX_NETLIST_INTERNAL_ERROR("Unsupported IO type for DFS");

    // The flag bit must be allocated. Every rank is cleared to 0 because INPUT_SEARCH takes rank 0
    // on a marked node to mean "still on the stack".
    GNX_NETLIST_ASSERT(!m_dfs_visited.test_if_zero());
    for (GNX_KELT_NODE* node : m_node_list)
        for (GNX_KELT_OTERM* oterm : node->oterms())
            if (oterm != nullptr) {
                oterm->set_rank(0);
                oterm->get_flag_ref().clear(m_dfs_visited);
            }
    INPUT_SEARCH search(m_dfs_visited);
    // Starts are walked in list order; the rank counter carries across starts, and nodes marked by
    // an earlier walk are not re-entered.
    for (GNX_KELT_NODE* node : m_node_list)
        if (input_search_start(node)) search.visit_fanouts(node);
}

void GNX_KELT_NETLIST::dfs_from_outputs(bool include_io_pairs, bool insert_loop_cuts, bool seeded,
                                        std::vector<GNX_KELT_NODE*>* out_nodes, bool reset_ranks)
{
    // Both flag bits must be allocated before the search.
    GNX_NETLIST_ASSERT(!m_dfs_visited.test_if_zero() && !m_dfs_queued.test_if_zero());
    const bool paranoid = cfg_is_on("gnx_kelt_dfs_paranoid", false);
    const bool allow_reorder = cfg_is_on("gnx_kelt_synth_seed_allow_netlist_reorder", false);

    std::vector<GNX_KELT_NODE*> work;
    work.reserve(size());
    OUTPUT_SEARCH search(*this, work, insert_loop_cuts, seeded, out_nodes);

    // Starts are ranked first, in list order, and flagged VISITED and START. With reset_ranks
    // false, other nodes keep their old ranks until the search reaches them again.
    for (GNX_KELT_NODE* node : m_node_list) {
        if (treat_as_output(node) || (include_io_pairs && treat_as_io_pair(node))) {
            work.push_back(node);
            search.rank_node(node);
            node->set_flags(GNX_KELT_DFS_VISITED | GNX_KELT_DFS_START);
        } else {
            node->clear_flags(GNX_KELT_DFS_VISITED | GNX_KELT_DFS_START | GNX_KELT_DFS_ON_PATH);
            if (reset_ranks)
                for (GNX_KELT_OTERM* oterm : node->oterms())
                    if (oterm != nullptr) oterm->set_rank(0);
        }
    }

    // Each work[i] moves to slot gnx_kelt_get_seeded_index(i, n), so seeded runs walk the starts
    // in a different order.
    if (seeded && allow_reorder) {
        const auto n = std::uint32_t(work.size());
        std::vector<GNX_KELT_NODE*> permuted(work.size());
        for (std::uint32_t i = 0; i < n; ++i) permuted[gnx_kelt_get_seeded_index(i, n)] = work[i];
        work.swap(permuted);
    }

    // Indexing instead of iterators because visit appends to work while the loop runs; the loop
    // ends once every queued node's inputs have been walked.
    for (std::size_t w = 0; w < work.size(); ++w) {
        GNX_KELT_NODE* node = work[w];
        const unsigned n = node->get_input_count();
        for (unsigned i = 0; i < n; ++i) {
            GNX_KELT_ITERM* iterm = node->get_input_term(input_at(seeded, i, n));
            if (iterm == nullptr || iterm->get_source() == nullptr) continue;
            GNX_KELT_OTERM* driver = iterm->get_source();
            GNX_KELT_NODE* next_kelt = driver->get_my_node();
            GNX_NETLIST_ASSERT(next_kelt != 0);
            // Only unvisited drivers start a path, always at depth 1.
            if (!next_kelt->test_flags(GNX_KELT_DFS_VISITED)) search.visit(driver, 1);
        }
    }

    // The rank-order check runs only when the gnx_kelt_dfs_paranoid switch is on.
    if (paranoid) check_rank_order();
}

void GNX_KELT_NETLIST::rank_nodes(GNX_RANK_ORDER_ENUM order, bool seeded)
{
    switch (order) {
    case GNX_RANK_FROM_OUTPUTS: dfs_from_outputs(false, true, seeded, nullptr, true); return;
    // Ranking from the inputs inserts no cuts; it only reports a loop that is still there.
    case GNX_RANK_FROM_INPUTS: dfs(GNX_IO_INPUT, false, true, seeded); return;
    }
    GNX_NETLIST_INTERNAL_ERROR("Unknown GNX_RANK_ORDER_ENUM");
}

void GNX_KELT_NETLIST::sort_by_dag_order(GNX_RANK_ORDER_ENUM order)
{
    // A synthesis seed of 1 counts as unseeded even when the switch is on.
    const bool seeded = cfg_is_on("gnx_kelt_use_synth_seed", false) && gnx_kelt_get_synth_seed() != 1;
    if (seeded) gnx_kelt_debug_print(2, "Sort-by-dag-order is using synthesis seed");
    // The order is checked before ranking, so an unknown order fails before any rank is changed.
    if (order != GNX_RANK_FROM_OUTPUTS && order != GNX_RANK_FROM_INPUTS)
        GNX_NETLIST_INTERNAL_ERROR("Unknown GNX_RANK_ORDER_ENUM");
    rank_nodes(order, seeded);

    std::vector<std::pair<std::int32_t, GNX_KELT_NODE*>> keyed;
    std::vector<GNX_KELT_NODE*> sorted;
    for (GNX_KELT_NODE_LIST* list : {&m_input_list, &m_output_list, &m_node_list}) {
        keyed.clear();
        keyed.reserve(std::size_t(list->size()));
        for (GNX_KELT_NODE* node : *list) keyed.emplace_back(gnx_kelt_dag_order_key(node), node);
        // The sort is stable, so nodes with equal keys keep their previous list order; the input,
        // output and node lists are each rebuilt in this order.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        sorted.clear();
        for (const auto& entry : keyed) sorted.push_back(entry.second);
        list->assign_entries(sorted);
    }
}

void GNX_KELT_NETLIST::bfs()
{
    // Two flag bits: m_dfs_sink marks outputs of nodes already queued, and m_dfs_visited marks
    // outputs of nodes already processed.
    GNX_NETLIST_ASSERT(!m_dfs_sink.test_if_zero() && !m_dfs_visited.test_if_zero());
    for (GNX_KELT_NODE* node : m_node_list)
        for (GNX_KELT_OTERM* oterm : node->oterms())
            if (oterm != nullptr) {
                oterm->set_rank(0);
                oterm->get_flag_ref().clear(m_dfs_sink);
                oterm->get_flag_ref().clear(m_dfs_visited);
            }

    std::vector<GNX_KELT_NODE*> frontier;
    for (GNX_KELT_NODE* node : m_node_list) {
        const GNX_KELT_TYPE kind = node->get_kelt_type();
        // Sinks form level 0: IO, components, protect or observer nodes, kept boundaries and any
        // kept node.
        const bool sink = kind == GNX_KELT_TYPE_IO || kind == GNX_KELT_TYPE_COMPONENT ||
                          gnx_kelt_is_protect_or_observer(node) || gnx_kelt_is_kept_boundary(node) ||
                          node_should_be_kept(node);
        if (!sink) continue;
        frontier.push_back(node);
        for (GNX_KELT_OTERM* oterm : node->oterms())
            if (oterm != nullptr) oterm->get_flag_ref().set(m_dfs_sink);
    }

    std::vector<GNX_KELT_NODE*> next;
    while (!frontier.empty()) {
        next.clear();
        for (GNX_KELT_NODE* node : frontier) {
            for (GNX_KELT_ITERM* iterm : node->iterms()) {
                GNX_KELT_OTERM* driver = iterm ? iterm->get_source() : nullptr;
                if (driver == nullptr) continue;
                // Because all outputs of a queued driver get the sink bit, a node with two outputs
                // feeding the frontier is queued only once.
                if (driver->get_flag_ref().test(m_dfs_sink) || driver->get_flag_ref().test(m_dfs_visited)) continue;
                GNX_KELT_NODE* driver_node = driver->get_my_node();
                GNX_NETLIST_ASSERT(driver_node != 0);
                next.push_back(driver_node);
                for (GNX_KELT_OTERM* oterm : driver_node->oterms()) {
                    if (oterm == nullptr) continue;
                    GNX_NETLIST_ASSERT_TEXT(!oterm->get_flag_ref().test(m_dfs_sink),
                                            "!(*oterm_iter)->get_flag_ref().test(m_dfs_sink)");
                    oterm->get_flag_ref().set(m_dfs_sink);
                }
            }
            for (GNX_KELT_OTERM* oterm : node->oterms()) {
                if (oterm == nullptr) continue;
                GNX_NETLIST_ASSERT_TEXT(!oterm->get_flag_ref().test(m_dfs_visited),
                                        "!(*oterm_iter)->get_flag_ref().test(m_dfs_visited)");
                oterm->get_flag_ref().set(m_dfs_visited);
                // Every node processed gets rank 1, so after the search a rank of 1 means "reached
                // backward from a sink" and 0 means unreached.
                oterm->set_rank(1);
                // The queued bit is dropped once visited is set, so a node processed in a later
                // level can no longer carry it.
                oterm->get_flag_ref().clear(m_dfs_sink);
            }
        }
        frontier.swap(next);
    }
}

std::int32_t GNX_KELT_NETLIST::remove_redundant_loop_cuts()
{
    // aux is zeroed once; each cut then marks with its own number r (1, 2, …), so earlier marks
    // never block a later cut's walk.
    for (GNX_KELT_NODE* node : m_node_list)
        for (GNX_KELT_OTERM* oterm : node->oterms())
            if (oterm != nullptr) oterm->set_aux(0);

    std::int32_t count = 0;
    std::int32_t cut_buffers = 0;
    std::vector<GNX_KELT_NODE*> search;
    for (GNX_KELT_NODE* buf_gate : m_node_list) {
        if (!gnx_kelt_is_buffer_of_type(buf_gate, GNX_BUFFER_CUT)) continue;
        // A cut the search inserted has one input and its output; another
        // (a netlist nobody checked) stays as it is.
        if (find_first_oterm(buf_gate) == nullptr || buf_gate->get_input_count() != 1 ||
            buf_gate->get_input_term(0) == nullptr) {
            gnx_kelt_debug_print(2, "%s %s: \"a loop cut has one input and an output\" does not hold (netlist not "
                                    "checked); the cut stays",
                                 buf_gate->get_string_type_name().c_str(), buf_gate->get_debug_name().c_str());
            continue;
        }
        const std::int32_t r = ++cut_buffers;
        GNX_KELT_OTERM* buf_oterm = first_oterm(buf_gate);

        bool loop_closed = false;
        search.assign(1, buf_gate);
        // Backward breadth-first walk from the cut's input through combinational drivers.
        // Non-combinational drivers are marked but not expanded, so the walk stops at registers.
        for (std::size_t k = 0; k < search.size(); ++k) {
            GNX_KELT_NODE* kelt = search[k];
            GNX_NETLIST_ASSERT(kelt == buf_gate || gnx_is_a_comb_thingie(kelt));
            for (GNX_KELT_ITERM* iterm : kelt->iterms()) {
                GNX_KELT_OTERM* driver = iterm ? iterm->get_source() : nullptr;
                if (driver == nullptr) continue;
                GNX_KELT_NODE* driver_node = driver->get_my_node();
                GNX_NETLIST_ASSERT(driver_node != 0);
                GNX_KELT_OTERM* mark = first_oterm(driver_node);
                // Reaching the cut's own output means the cut still breaks a combinational loop,
                // so it is kept.
                if (mark == buf_oterm) {
                    loop_closed = true;
                    continue;
                }
                if (mark->get_aux() == r) continue;
                mark->set_aux(r);
                if (gnx_is_a_comb_thingie(driver_node)) search.push_back(driver_node);
            }
        }
        if (loop_closed) continue;

        GNX_KELT_ITERM* buf_iterm = buf_gate->get_input_term(0);
        if (buf_iterm->get_source() == nullptr) {
            // With no driver, a connected input turns every fanout into a constant: the value is
            // true when neither or both sides are inverted and false when exactly one is. Such
            // cuts are not counted.
            if (buf_iterm->is_connected())
                buf_oterm->set_all_fanouts_constant(!buf_iterm->is_inverted() != buf_oterm->is_inverted());
            continue;
        }
        GNX_NETLIST_ASSERT(buf_iterm->get_source() != buf_oterm);
        // The cut's driver takes over its fanouts, inverted when exactly one side is inverted. The
        // cut is left without fanouts.
        buf_iterm->get_source()->adopt_fanouts(buf_oterm, buf_iterm->is_inverted() != buf_oterm->is_inverted());
        ++count;
    }

    // sweep runs once after all cuts, and only if at least one cut was bypassed.
    if (count > 0) {
        sweep(false);
        gnx_kelt_debug_print(2, "Removed %d redundant cut buffers out of %d", count, cut_buffers);
    }
    return count;
}

void GNX_KELT_NETLIST::sort_all_comb_inputs()
{
    // Only COMB-type nodes whose dynamic type really is GNX_KELT_COMB get their inputs sorted;
    // others are left as they are.
    for (GNX_KELT_NODE* node : m_node_list)
        if (node->get_kelt_type() == GNX_KELT_TYPE_COMB)
            if (auto* comb = dynamic_cast<GNX_KELT_COMB*>(node)) comb->sort_inputs();
}

void GNX_KELT_NETLIST::print_too_long_depth_warning(GNX_KELT_NODE* node)
{
    std::string text;
    // The node's own instance name comes first; failing that, the hierarchy's short path is joined
    // to the node's path with "|"; if neither exists, the generic message is used.
    if (const HDB_INSTANCE_NAME* name = node->get_instance_name()) {
        text = name->get_short_hpath();
    } else if (node->get_hierarchy() != nullptr && node->get_hierarchy()->get_instance_name() != nullptr) {
        text = node->get_hierarchy()->get_instance_name()->get_short_hpath() + "|" + node->get_string_hpath();
    }
    MSG_W* msg = text.empty() ? gnx_kelt_new_msg_w_gnx_kelt_gnx_depth_too_long_generic()
                              : gnx_kelt_new_msg_w_gnx_kelt_gnx_depth_too_long(text);
    // The message is deleted after posting, so this function owns it.
    msg->post();
    delete msg;
}
