// The sweep driver: passes of node steps, removal of fan-out-less nodes,
// the comb-only sweep and the recording of removed registers.

#include "gnx_kelt_netlist_sweep.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_netlist_dfs.h"
#include "gnx_kelt_register_flags.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_sweep_util.h"
#include "gnx_kelt_swept_message.h"
#include "gnx_kelt_sweep_worklist.h"

#include <orvo_common/gen_profiler.h>
#include <orvo_hierarchy/hdb_instance_name.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <vector>

namespace {

constexpr unsigned REGISTER_OUTPUT_PORT = 10;
constexpr std::uint64_t PASS_LIMIT_MARGIN = 100;

GNX_KELT_NETLIST* s_running_verification_sweep = nullptr;
// Per thread: partition netlists may be swept on several threads at once.
thread_local GNX_KELT_SWEEP_STATS t_last_sweep_stats;
bool s_reference_walk = false;

// Counts the passes of one sweep, times its first, and publishes both as the
// thread's last sweep's (a sweep nested in a step publishes its own meanwhile).
class PASS_COUNTER
{
public:
    PASS_COUNTER() : m_start(std::chrono::steady_clock::now()), m_start_cpu_ns(thread_cpu_ns())
    {
        t_last_sweep_stats = m_stats;
    }
    void end_pass()
    {
        if (m_stats.passes++ == 0) {
            m_stats.first_pass_ns = std::uint64_t(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_start)
                    .count());
            m_stats.first_pass_cpu_ns = thread_cpu_ns() - m_start_cpu_ns;
        }
        t_last_sweep_stats = m_stats;
    }
    std::uint64_t passes() const { return m_stats.passes; }

private:
    // A loaded machine stretches the elapsed time; the CPU time stays put.
    static std::uint64_t thread_cpu_ns()
    {
        struct timespec t = {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::uint64_t(t.tv_sec) * 1000000000ULL + std::uint64_t(t.tv_nsec);
    }

    std::chrono::steady_clock::time_point m_start;
    std::uint64_t m_start_cpu_ns;
    GNX_KELT_SWEEP_STATS m_stats;
};

// The process-wide registration of a verification-mode sweep, for the
// lifetime of the sweep (also when an internal error unwinds a test).
class VERIFICATION_SWEEP_REGISTRATION
{
public:
    explicit VERIFICATION_SWEEP_REGISTRATION(GNX_KELT_NETLIST* netlist)
    {
        if (netlist == nullptr) return;
        GNX_KELT_NETLIST* stuck_reg_vec = s_running_verification_sweep;
        GNX_NETLIST_ASSERT(stuck_reg_vec == NULL);
        s_running_verification_sweep = netlist;
        m_registered = true;
    }
    ~VERIFICATION_SWEEP_REGISTRATION() { end(); }
    VERIFICATION_SWEEP_REGISTRATION(const VERIFICATION_SWEEP_REGISTRATION&) = delete;
    VERIFICATION_SWEEP_REGISTRATION& operator=(const VERIFICATION_SWEEP_REGISTRATION&) = delete;
    void end()
    {
        if (m_registered) s_running_verification_sweep = nullptr;
        m_registered = false;
    }

private:
    bool m_registered = false;
};

void print_node_line(const char* format, GNX_KELT_NODE* node)
{
    gnx_kelt_debug_print(2, format, node->get_string_type_name().c_str(), node->get_debug_name().c_str(),
                         node->get_string_hpath().c_str());
}

bool is_dirty(const GNX_KELT_NODE* node) { return node->is_input_dirty() || node->is_output_dirty(); }

bool sweep_node_step(GNX_KELT_NODE* node, bool run_silent)
{
    const GNX_KELT_NETLIST_SWITCHES& sw = gnx_kelt_netlist_switches();
    if (sw.sweep_only_dirty) {
        if (!is_dirty(node)) return false;
        node->reset_input_dirty();
        node->reset_output_dirty();
    }
    bool result = false;
    if (!node->test_flags(GNX_KELT_MARKED_FOR_DELETION) &&
        !(sw.keep_unreachable_logic && gnx_kelt_is_register_like(node)))
        result = node->mls_sweep(run_silent);
    if (sw.sweep_verbose && result) print_node_line("Node %s %s %s is swept", node);
    if (sw.sweep_only_dirty && result) {
        node->set_input_dirty();
        node->set_output_dirty();
    }
    return result;
}

// The node list is in no particular memory order, so in a large netlist
// every node visit is a cache miss: the walks fetch a few entries ahead.
constexpr int PREFETCH_AHEAD = 8;

inline void prefetch_node(const GNX_KELT_NODE* node)
{
    const char* bytes = reinterpret_cast<const char*>(node);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
    __builtin_prefetch(bytes + 128);  // an atom's mask and mode
}

template <class FN>
void for_each_prefetched(GNX_KELT_NODE_LIST_ITERATOR it, GNX_KELT_NODE_LIST_ITERATOR end, FN&& fn)
{
    GNX_KELT_NODE_LIST_ITERATOR ahead = it;
    for (int k = 0; k < PREFETCH_AHEAD && ahead != end; ++k) ++ahead;
    for (; it != end; ++it) {
        if (ahead != end) prefetch_node(*ahead++);
        fn(*it);
    }
}

// Lists a sweep's nodes in its worklist and keeps it active for the passes
// (also when an internal error unwinds a test).
class WORKLIST_SCOPE
{
public:
    WORKLIST_SCOPE(GNX_KELT_SWEEP_WORKLIST* worklist, std::size_t nodes) : m_worklist(worklist)
    {
        if (m_worklist) m_worklist->begin(nodes);
    }
    ~WORKLIST_SCOPE() { end(); }
    WORKLIST_SCOPE(const WORKLIST_SCOPE&) = delete;
    WORKLIST_SCOPE& operator=(const WORKLIST_SCOPE&) = delete;
    void activate()
    {
        if (m_worklist) m_worklist->activate();
    }
    void end()
    {
        if (m_worklist) m_worklist->deactivate();
    }

private:
    GNX_KELT_SWEEP_WORKLIST* m_worklist;
};

constexpr std::size_t NO_DIRTY = GNX_KELT_SWEEP_WORKLIST::NONE_SET;

// A visit reads the node, its terminal arrays and its terminals, which the
// pool keeps apart from the node (a logic cell's thirteen terminals most of
// all): fetching the node alone leaves a miss per terminal. So the nodes of
// the next set bits are fetched in steps as the walk comes closer: the node,
// its arrays, its terminals, then the outputs that drive its inputs. Each
// step reads the node afresh from its position, so a node removed meanwhile
// is never touched.
inline void prefetch_term_arrays(const GNX_KELT_NODE* node)
{
    __builtin_prefetch(node->begin_const_iterm());
    __builtin_prefetch(node->begin_const_oterm());
}

inline void prefetch_terms(const GNX_KELT_NODE* node)
{
    for (const GNX_KELT_OTERM* oterm : node->coterms()) {
        __builtin_prefetch(oterm);
        __builtin_prefetch(reinterpret_cast<const char*>(oterm) + 64);
    }
    for (const GNX_KELT_ITERM* iterm : node->citerms()) __builtin_prefetch(iterm);
}

// The drivers' outputs, which cutting an input and comparing inputs read.
inline void prefetch_sources(const GNX_KELT_NODE* node)
{
    for (const GNX_KELT_ITERM* iterm : node->citerms())
        if (iterm != nullptr)
            if (const GNX_KELT_OTERM* source = iterm->get_source()) __builtin_prefetch(source);
}

// Keeps the nodes of the next set bits in the walk's direction fetched, so
// that a visit rarely starts with a cache miss. Only a hint: the walk itself
// reads the bits as they are when it gets there.
class DIRTY_PREFETCHER
{
public:
    DIRTY_PREFETCHER(const GNX_KELT_SWEEP_WORKLIST& list, bool upward, std::size_t start)
        : m_list(list), m_upward(upward), m_next(start)
    {
        fill();
    }
    // The walk is at `position`: drop what it passed, fetch further ahead.
    void passing(std::size_t position)
    {
        while (m_count > 0 && !ahead(m_ring[m_first], position)) pop();
        if (m_count == 0 && m_next != NO_DIRTY && !ahead(m_next, position))
            m_next = m_upward ? position + 1 : (position == 0 ? NO_DIRTY : position - 1);
        fill();
        if (m_count > ARRAY_STEP) touch(ARRAY_STEP, prefetch_term_arrays);
        if (m_count > TERM_STEP) touch(TERM_STEP, prefetch_terms);
        if (m_count > SOURCE_STEP) touch(SOURCE_STEP, prefetch_sources);
    }

private:
    static constexpr unsigned DEPTH = 8;        // positions fetched as nodes
    static constexpr unsigned ARRAY_STEP = 4;   // then their terminal arrays
    static constexpr unsigned TERM_STEP = 1;    // then their terminals
    static constexpr unsigned SOURCE_STEP = 0;  // then the outputs driving them

    bool ahead(std::size_t q, std::size_t position) const { return m_upward ? q > position : q < position; }
    void pop()
    {
        m_first = (m_first + 1) % DEPTH;
        --m_count;
    }
    template <class FN>
    void touch(unsigned index, FN fn) const
    {
        if (const GNX_KELT_NODE* node = m_list.at(m_ring[(m_first + index) % DEPTH])) fn(node);
    }
    void fill()
    {
        while (m_count < DEPTH && m_next != NO_DIRTY) {
            const std::size_t q = m_upward ? m_list.next_set(m_next) : m_list.prev_set(m_next);
            if (q == NO_DIRTY) {
                m_next = NO_DIRTY;
                return;
            }
            if (const GNX_KELT_NODE* node = m_list.at(q)) prefetch_node(node);
            m_ring[(m_first + m_count++) % DEPTH] = q;
            m_next = m_upward ? q + 1 : (q == 0 ? NO_DIRTY : q - 1);
        }
    }

    const GNX_KELT_SWEEP_WORKLIST& m_list;
    bool m_upward;
    std::size_t m_next;
    std::size_t m_ring[DEPTH] = {};
    unsigned m_first = 0;
    unsigned m_count = 0;
};

// Visits the node at `position` whose bit was set: the bit is cleared first
// and set again when the node is still dirty after its visit, so that a
// dirty node always has its bit outside its own visit.
template <class FN>
inline void visit_listed(GNX_KELT_SWEEP_WORKLIST& list, std::size_t position, FN& visit)
{
    list.clear_bit(position);
    GNX_KELT_NODE* node = list.at(position);
    if (node == nullptr) return;
    visit(node);
    if (list.at(position) == node && is_dirty(node)) list.set_bit(position);
}

// A forward pass: positions in increasing order, including the nodes the
// pass itself appends (the list walk reaches them too).
template <class FN>
void visit_dirty_upward(GNX_KELT_SWEEP_WORKLIST& list, FN& visit)
{
    DIRTY_PREFETCHER prefetcher(list, true, 0);
    for (std::size_t p = list.next_set(0); p != NO_DIRTY; p = list.next_set(p + 1)) {
        prefetcher.passing(p);
        visit_listed(list, p, visit);
    }
}

// A backward pass (odd passes with toggle_sweep): from the last position
// listed when it starts down to the first; nodes it appends wait for the next pass.
template <class FN>
void visit_dirty_downward(GNX_KELT_SWEEP_WORKLIST& list, FN& visit)
{
    if (list.size() == 0) return;
    DIRTY_PREFETCHER prefetcher(list, false, list.size() - 1);
    for (std::size_t p = list.prev_set(list.size() - 1); p != NO_DIRTY;) {
        prefetcher.passing(p);
        visit_listed(list, p, visit);
        p = p == 0 ? NO_DIRTY : list.prev_set(p - 1);
    }
}

// Frames of the marking walk: a marked node whose inputs are being cut.
struct MARK_FRAME
{
    GNX_KELT_NODE* node;
    unsigned next_input;
};
thread_local std::vector<MARK_FRAME> t_mark_scratch;

}  // namespace

GNX_KELT_NETLIST* gnx_kelt_running_verification_sweep() { return s_running_verification_sweep; }
const GNX_KELT_SWEEP_STATS& gnx_kelt_last_sweep_stats() { return t_last_sweep_stats; }
void gnx_kelt_use_reference_sweep_walk_for_tests(bool on) { s_reference_walk = on; }

// ---- marking ----------------------------------------------------------------------------

void GNX_KELT_NETLIST::mark_cut_nodes_for_deletion(GNX_KELT_NODE* node, bool& may_destroy)
{
    GNX_NETLIST_ASSERT(node != 0);
    const GNX_KELT_NETLIST_SWITCHES& sw = gnx_kelt_netlist_switches();

    // Marks `kelt` when it has no fan-out and may go; true when it did.
    auto mark = [&](GNX_KELT_NODE* kelt, bool& destroy) {
        if (sw.sweep_only_dirty && !kelt->is_output_dirty()) return false;
        if (kelt->test_flags(GNX_KELT_MARKED_FOR_DELETION) || kelt->has_fanout()) return false;
        destroy = node_may_be_destroyed_when_fanoutless(kelt);
        if (!destroy) return false;
        kelt->set_flags(GNX_KELT_MARKED_FOR_DELETION);
        if (sw.sweep_verbose) print_node_line("Node %s %s %s is marked for deletion", kelt);
        if (!m_run_silent && gnx_kelt_should_record_removed_register(kelt, this))
            gnx_kelt_record_fanoutless_register(kelt);
        return true;
    };
    if (!mark(node, may_destroy)) return;

    // Cutting an input may leave its driver without fan-out; that driver is
    // marked and cut before the next input, as a recursion would, but on
    // an explicit stack.
    std::vector<MARK_FRAME> stack;
    stack.swap(t_mark_scratch);
    stack.clear();
    stack.push_back({node, 0});
    while (!stack.empty()) {
        MARK_FRAME& frame = stack.back();
        if (frame.next_input >= frame.node->get_input_count()) {
            stack.pop_back();
            continue;
        }
        GNX_KELT_OTERM* oterm = gnx_kelt_cut_input_of_marked_node(frame.node->get_input_term(frame.next_input++));
        if (oterm == nullptr) continue;
        GNX_KELT_NODE* prev_node = oterm->get_my_node();
        bool local = true;
        if (mark(prev_node, local)) stack.push_back({prev_node, 0});
    }
    stack.swap(t_mark_scratch);
}

GNX_KELT_OTERM* gnx_kelt_cut_input_of_marked_node(GNX_KELT_ITERM* iterm)
{
    if (iterm == nullptr || !gnx_is_connected(iterm)) return nullptr;
    if (iterm->is_connected() && iterm->get_source() == nullptr) {
        iterm->mark_node_dirty();
        iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
        return nullptr;
    }
    GNX_KELT_OTERM* oterm = iterm->get_source();
    GNX_NETLIST_ASSERT(oterm != 0);
    GNX_KELT_NODE* prev_node = oterm->get_my_node();
    GNX_NETLIST_ASSERT(prev_node != 0);
    oterm->delete_fanout(iterm, GNX_KELT_ITERM::CONNECT_FLOATING);
    return oterm;
}

// ---- the sweep ----------------------------------------------------------------------------

bool GNX_KELT_NETLIST::sweep(bool mark_all_dirty)
{
    GEN_PROFILER profiler("GNX_KELT", "sweep", 0x7ffffeff);
    const GNX_KELT_NETLIST_SWITCHES& sw = gnx_kelt_netlist_switches();
    GNX_SWEPT_MESSAGE collector(m_run_silent);
    bool result = false;
    const std::uint64_t pass_limit = std::uint64_t(m_node_list.size()) + PASS_LIMIT_MARGIN;
    VERIFICATION_SWEEP_REGISTRATION registration(m_in_verification_mode ? this : nullptr);

    // In dirty mode a pass visits only the dirty nodes, found through the
    // worklist's bits in list order; the reference walk (tests) and a sweep
    // nested in a sweep of the same netlist walk the whole list.
    const bool use_worklist = sw.sweep_only_dirty && !s_reference_walk && !m_sweep_worklist.is_active();
    WORKLIST_SCOPE worklist(use_worklist ? &m_sweep_worklist : nullptr, std::size_t(m_node_list.size()));
    for_each_prefetched(m_node_list.begin(), m_node_list.end(), [&](GNX_KELT_NODE* kelt) {
        GNX_NETLIST_ASSERT(kelt != 0);
        kelt->clear_flags(GNX_KELT_MARKED_FOR_DELETION);
        if (sw.sweep_only_dirty && mark_all_dirty) {
            kelt->set_input_dirty();
            kelt->set_output_dirty();
        }
        if (use_worklist) m_sweep_worklist.append(kelt);
    });
    worklist.activate();

    std::vector<GNX_KELT_NODE*> reversed;
    PASS_COUNTER passes;
    for (;;) {
        bool changed = false;
        auto visit = [&](GNX_KELT_NODE* node) {
            if (sw.sweep_only_dirty && !is_dirty(node)) return;
            bool may_destroy = true;
            mark_cut_nodes_for_deletion(node, may_destroy);
            if (may_destroy && sweep_node_step(node, m_run_silent)) {
                result = changed = true;
                mark_cut_nodes_for_deletion(node, may_destroy);
            }
        };
        const bool backward = sw.toggle_sweep && passes.passes() % 2 == 1;
        if (use_worklist) {
            if (backward)
                visit_dirty_downward(m_sweep_worklist, visit);
            else
                visit_dirty_upward(m_sweep_worklist, visit);
        } else if (backward) {
            reversed.assign(m_node_list.begin(), m_node_list.end());
            for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) visit(*it);
        } else {
            for_each_prefetched(m_node_list.begin(), m_node_list.end(), visit);
        }
        passes.end_pass();
        // A pass that changed nothing is the fixpoint, also on the last allowed pass.
        if (!changed) break;
        if (passes.passes() >= pass_limit) GNX_NETLIST_INTERNAL_ERROR("Infinite loop in sweep");
    }
    worklist.end();

    // Erasing at `it` leaves the later entries (and those ahead) where they
    // are, and deleting a node frees no other node. A node to delete has its
    // terminals fetched too: its deletion visits every one of them.
    GNX_KELT_NODE_LIST_ITERATOR ahead = m_node_list.begin();
    for (int k = 0; k < PREFETCH_AHEAD && ahead != m_node_list.end(); ++k) ++ahead;
    GNX_KELT_NODE_LIST_ITERATOR arrays_ahead = m_node_list.begin();
    for (int k = 0; k < PREFETCH_AHEAD / 2 && arrays_ahead != m_node_list.end(); ++k) ++arrays_ahead;
    GNX_KELT_NODE_LIST_ITERATOR terms_ahead = m_node_list.begin();
    for (int k = 0; k < 2 && terms_ahead != m_node_list.end(); ++k) ++terms_ahead;
    for (GNX_KELT_NODE_LIST_ITERATOR it = m_node_list.begin(); it != m_node_list.end();) {
        if (ahead != m_node_list.end()) prefetch_node(*ahead++);
        if (arrays_ahead != m_node_list.end()) {
            const GNX_KELT_NODE* next = *arrays_ahead++;
            if (next->test_flags(GNX_KELT_MARKED_FOR_DELETION)) prefetch_term_arrays(next);
        }
        if (terms_ahead != m_node_list.end()) {
            const GNX_KELT_NODE* next = *terms_ahead++;
            if (next->test_flags(GNX_KELT_MARKED_FOR_DELETION)) prefetch_terms(next);
        }
        GNX_KELT_NODE* node = *it;
        if (!node->test_flags(GNX_KELT_MARKED_FOR_DELETION)) {
            ++it;
            continue;
        }
        collector.record_swept_node(node);
        delete_node(it);
        delete node;
    }

    if (sw.keep_unreachable_logic) {
        for (GNX_KELT_NODE* node : m_node_list) {
            if (node->get_kelt_type() != GNX_KELT_TYPE_DFF || node->has_fanout()) continue;
            for (GNX_KELT_ITERM* iterm : node->iterms()) {
                if (iterm == nullptr || iterm->is_connected() || gnx_is_parent_connected(*iterm)) continue;
                if (GNX_KELT_OTERM* driver = iterm->get_source())
                    driver->delete_fanout(iterm, GNX_KELT_ITERM::CONNECT_VCC);
                else
                    iterm->set_vcc();
                iterm->clear_invert();
                gnx_kelt_debug_print(2, "Keep-unreachable-logic: Setting unconnected iterm on gate %s %s %s to VCC",
                                     node->get_string_type_name().c_str(), node->get_string_hpath().c_str(),
                                     node->get_debug_name().c_str());
            }
        }
    }

    m_clean = true;
    collector.post_messages();
    registration.end();
    return result;
}

bool GNX_KELT_NETLIST::sweep_if_dirty()
{
    if (m_clean) return false;
    return sweep(false);
}

bool GNX_KELT_NETLIST::sweep_comb_only()
{
    const std::uint64_t pass_limit = std::uint64_t(m_node_list.size()) + PASS_LIMIT_MARGIN;
    for (GNX_KELT_NODE* node : m_node_list) {
        GNX_NETLIST_ASSERT_TEXT(node != 0, "(*iter) != 0");
        node->clear_flags(GNX_KELT_MARKED_FOR_DELETION);
    }

    auto remove_if_marked = [&](GNX_KELT_NODE_LIST_ITERATOR& it) {
        GNX_KELT_NODE* node = *it;
        if (!node->test_flags(GNX_KELT_MARKED_FOR_DELETION)) return false;
        delete_node(it);
        delete node;
        return true;
    };

    for (GNX_KELT_NODE_LIST_ITERATOR it = m_node_list.begin(); it != m_node_list.end();) {
        bool unused = false;
        mark_cut_nodes_for_deletion(*it, unused);
        if (!remove_if_marked(it)) ++it;
    }

    bool result = false;
    PASS_COUNTER passes;
    for (;;) {
        bool changed = false;
        for (GNX_KELT_NODE_LIST_ITERATOR it = m_node_list.begin(); it != m_node_list.end();) {
            if (remove_if_marked(it)) continue;
            GNX_KELT_NODE* node = *it;
            if (node->get_kelt_type() == GNX_KELT_TYPE_COMB && node->mls_sweep(m_run_silent)) {
                bool unused = false;
                mark_cut_nodes_for_deletion(node, unused);
                result = changed = true;
                if (remove_if_marked(it)) continue;
            }
            ++it;
        }
        passes.end_pass();
        if (!changed) break;
        if (passes.passes() >= pass_limit) GNX_NETLIST_INTERNAL_ERROR("Infinite loop in sweep");
    }

    garbage_collect(false, false);
    return result;
}

// ---- removed registers ------------------------------------------------------------------------

bool gnx_kelt_should_record_removed_register(GNX_KELT_NODE* kelt, GNX_KELT_NETLIST* netlist)
{
    GNX_NETLIST_ASSERT(netlist != NULL);
    GNX_NETLIST_ASSERT(kelt != NULL);
    if (!gnx_kelt_is_a_register(kelt) || netlist->is_in_register_masher_clean_up()) return false;
    const GNX_KELT_DFF* dff = gnx_kelt_node_as_dff(kelt);
    return dff == nullptr || !dff->is_packed_into_wys();
}

void gnx_kelt_record_fanoutless_register(GNX_KELT_NODE* kelt)
{
    if (!gnx_kelt_netlist_switches().record_removed_registers) return;
    GNX_KELT_REMOVED_REGISTERS_DB* db = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance()->get_current_removed_reg_db();
    if (db == nullptr) return;

    GNX_KELT_OTERM* oterm = nullptr;
    if (GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(kelt))
        oterm = atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(REGISTER_OUTPUT_PORT), 0);
    else if (kelt->get_output_count() > 0)
        oterm = kelt->get_output_term(0);
    GNX_NETLIST_ASSERT(oterm != NULL);

    HDB_INSTANCE_NAME* oterm_ins = oterm->get_instance_name();
    if (oterm->has_temporary_name() || oterm_ins == nullptr) return;
    HDB_INSTANCE_NAME* node_ins = kelt->get_instance_name();
    GNX_NETLIST_ASSERT(node_ins != NULL);
    node_ins->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);
    oterm_ins->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);

    auto* opt_reg = new GNX_KELT_FANOUTLESS_REGISTER(oterm->get_instance_name_id(), nullptr);
    GNX_NETLIST_ASSERT(opt_reg != NULL);
    db->add_optimized_register(opt_reg);
    if (gnx_kelt_netlist_switches().record_register_details) db->record_fanin_fanout_info(oterm);
}
