/*
 * Keeps a netlist's node list, plus input and output lists for IO nodes. It attaches per-node
 * client information through an allocate and a delete callback, and owns per-netlist dynamic flags
 * and verification maps. Adding routes a node into the lists by its IO type and, once the netlist
 * is prepared, calls the allocate callback. Deleting unlists the node, runs the delete callback
 * and clears its terminal data. prepare_for_use creates the flags and allocates info for every
 * node, and prepare_for_commit undoes both. While a sweep worklist is active, every list and
 * unlist keeps it in step.
 */
#include "gnx_kelt_netlist.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_iterm_info.h"
#include "gnx_kelt_node.h"

// Class-wide switch read by every constructor: when on, each new netlist starts in verification
// mode and owns its three register maps.
bool GNX_KELT_NETLIST::m_formal_verification = false;

namespace {

// Which of the input and output lists a node joins; a bidirectional node joins both.
enum class IO_LISTS
{
    NONE,
    INPUT,
    OUTPUT,
    BIDIR,
};

// The IO lists an IO node belongs to; NONE for a node that is not an IO node.
IO_LISTS io_lists_of(const GNX_KELT_NODE* node)
{
    const GNX_KELT_IO* io = gnx_kelt_as_io(node);
    if (io == nullptr) return IO_LISTS::NONE;
    switch (io->get_io_type()) {
    case GNX_IO_INPUT: return IO_LISTS::INPUT;
    case GNX_IO_OUTPUT: return IO_LISTS::OUTPUT;
    case GNX_IO_BIDIR: return IO_LISTS::BIDIR;
    }
    // Reached only for an IO type outside the three handled values.
    GNX_NETLIST_INTERNAL_ERROR("Unknown IO type");
}

}  // namespace

void GNX_NETLIST_FLAG_CLEARER::clear_flag(GEN_DYN_FLAG flag)
{
    // Called by the flag manager to clear a flag on every node; a clearer without a netlist does
    // nothing.
    if (m_netlist) m_netlist->clear_all_node_flags(flag);
}

// ---- construction ----------------------------------------------------------------

GNX_KELT_NETLIST::GNX_KELT_NETLIST()
{
    if (m_formal_verification) initialize_verification_mode();
}

// Of the three constructors, only this one creates a state machine list and marks it as owned.
GNX_KELT_NETLIST::GNX_KELT_NETLIST(bool is_partition, std::int32_t partition_id, std::int32_t debug_counter_start_at)
    : m_is_partition(is_partition), m_partition_id(partition_id), m_debug_counter_start_at(debug_counter_start_at),
      m_machine_list(new GNX_STATE_MACHINE_LIST), m_owns_machine_list(true)
{
    if (m_formal_verification) initialize_verification_mode();
}

// A netlist built with callbacks is prepared at once: flags exist, and nodes added later get their
// info allocated.
GNX_KELT_NETLIST::GNX_KELT_NETLIST(GNX_KELT_INFO_FUNC allocate_func, GNX_KELT_INFO_FUNC delete_func)
    : m_allocate_info_func(allocate_func), m_delete_info_func(delete_func), m_create_temp_names(true)
{
    m_prepared_for_use = true;
    create_flags();
    if (m_formal_verification) initialize_verification_mode();
}

GNX_KELT_NETLIST::~GNX_KELT_NETLIST()
{
    // The netlist detaches itself from its parent component before anything is freed.
    if (m_parent_component) gnx_kelt_detach_child_netlist(m_parent_component);
    if (m_own_all_nodes) {
        // A node listed twice is deleted once: the scratch bit marks the
        // nodes already taken. It is cleared first, so that a node that comes
        // with the bit set (a loaded one, say) is not taken for a second entry.
        for (GNX_KELT_NODE* node : m_node_list)
            if (node != nullptr) node->clear_flags(GNX_KELT_SCRATCH_FLAG);
        for (GNX_KELT_NODE*& node : m_node_list) {
            if (node == nullptr) continue;
            if (node->test_flags(GNX_KELT_SCRATCH_FLAG)) {
                node = nullptr;
                continue;
            }
            node->set_flags(GNX_KELT_SCRATCH_FLAG);
        }
        // Entries for duplicates were nulled above, so delete on them does nothing and each node
        // is deleted once.
        for (GNX_KELT_NODE*& node : m_node_list) {
            delete node;
            node = nullptr;
        }
    }
    m_input_list.clear();
    m_output_list.clear();
    m_node_list.clear();
    m_created_from_map.clear();
    m_max_fanout_map.clear();
    delete_flags();
    // The maps exist only in verification mode, where initialize_verification_mode creates them.
    if (m_in_verification_mode) {
        delete m_not_gate_pushed_register_map;
        delete m_stuck_at_register_map;
        delete m_merged_register_map;
        m_not_gate_pushed_register_map = nullptr;
        m_stuck_at_register_map = nullptr;
        m_merged_register_map = nullptr;
    }
    // A partition deletes the high-speed register set only when it owns it; any other netlist
    // always deletes it.
    if (!m_is_partition || m_owns_high_speed_registers) delete m_high_speed_registers;
    m_high_speed_registers = nullptr;
    delete m_mast_report_table;
    m_mast_report_table = nullptr;
    delete m_netlist_info;
    m_netlist_info = nullptr;
    // Only a list marked as owned is deleted; a shared list is just forgotten.
    if (m_owns_machine_list) delete m_machine_list;
    m_machine_list = nullptr;
}

void GNX_KELT_NETLIST::create_flags()
{
    m_flag_clearer = new GNX_NETLIST_FLAG_CLEARER(this);
    m_flag_mgr = new GEN_DYN_FLAG_MANAGER(m_flag_clearer);
    // Five flags are allocated; prepare_for_use later asserts that the three DFS flags are
    // nonzero.
    m_dfs_visited = m_flag_mgr->allocate_flag("dfs_visited");
    m_dfs_sink = m_flag_mgr->allocate_flag("dfs_sink");
    m_dfs_queued = m_flag_mgr->allocate_flag("dfs_in_queue");
    m_keep_option_checked = m_flag_mgr->allocate_flag("keep_option_checked");
    m_keep = m_flag_mgr->allocate_flag("keep");
}

// The manager releases its flags through the clearer, so the clearer goes last.
void GNX_KELT_NETLIST::delete_flags()
{
    delete m_flag_mgr;
    m_flag_mgr = nullptr;
    delete m_flag_clearer;
    m_flag_clearer = nullptr;
}

// ---- adding ----------------------------------------------------------------------

void GNX_KELT_NETLIST::add_node(GNX_KELT_NODE* buried, bool with_io_lists)
{
    // Any addition marks the netlist as not clean.
    m_clean = false;
    GNX_NETLIST_ASSERT(buried != 0);
    // With with_io_lists false, even an IO node goes only to the main list.
    switch (with_io_lists ? io_lists_of(buried) : IO_LISTS::NONE) {
    case IO_LISTS::INPUT: add_input_node(buried); break;
    case IO_LISTS::OUTPUT: add_output_node(buried); break;
    case IO_LISTS::BIDIR: add_bidir_node(buried); break;
    case IO_LISTS::NONE: add_node_base(buried); break;
    }
    // Info is allocated only when the netlist is prepared and a callback is set; add_node_base and
    // the add_*_node methods skip this step.
    if (m_prepared_for_use && m_allocate_info_func) m_allocate_info_func(buried);
}

void GNX_KELT_NETLIST::add_node_base(GNX_KELT_NODE* buried)
{
    GNX_NETLIST_ASSERT(buried != 0);
    list_node(buried);
}

void GNX_KELT_NETLIST::add_input_node(GNX_KELT_NODE* input)
{
    GNX_NETLIST_ASSERT(input != 0);
    list_node(input);
    m_input_list.push_back(input);
}

void GNX_KELT_NETLIST::add_output_node(GNX_KELT_NODE* output)
{
    GNX_NETLIST_ASSERT(output != 0);
    list_node(output);
    m_output_list.push_back(output);
}

void GNX_KELT_NETLIST::add_bidir_node(GNX_KELT_NODE* bidir)
{
    GNX_NETLIST_ASSERT(bidir != 0);
    list_node(bidir);
    m_input_list.push_back(bidir);
    m_output_list.push_back(bidir);
}

// ---- removing ----------------------------------------------------------------------

bool GNX_KELT_NETLIST::delete_node(GNX_KELT_NODE* node)
{
    m_clean = false;
    bool removed = false;
    // Removal always checks the IO type. An IO node that was added without its IO lists is still
    // unlisted, but the call returns false because its IO list lacks it.
    switch (io_lists_of(node)) {
    case IO_LISTS::NONE: removed = delete_node_base(node); break;
    case IO_LISTS::INPUT: removed = delete_input_node(node); break;
    case IO_LISTS::OUTPUT: removed = delete_output_node(node); break;
    case IO_LISTS::BIDIR: removed = delete_bidir_node(node); break;
    }
    // Info is deleted even when the node was not listed.
    delete_info_node(node);
    return removed;
}

bool GNX_KELT_NETLIST::delete_node(GNX_KELT_NODE_LIST_ITERATOR& it)
{
    GNX_KELT_NODE* node = nullptr;
    bool removed = false;
    // An end iterator removes nothing, and delete_info_node then receives null and returns at
    // once.
    if (it != m_node_list.end()) {
        node = *it;
        unlist_node(it);
        removed = true;
    }
    m_clean = false;
    delete_info_node(node);
    if (removed) {
        switch (io_lists_of(node)) {
        case IO_LISTS::NONE: break;
        // Here removed reports whether the IO list held the node. For a bidirectional node, the
        // output list is searched only when the input list held it.
        case IO_LISTS::INPUT: removed = m_input_list.erase_value(node); break;
        case IO_LISTS::OUTPUT: removed = m_output_list.erase_value(node); break;
        case IO_LISTS::BIDIR: removed = m_input_list.erase_value(node) && m_output_list.erase_value(node); break;
        }
    }
    return removed;
}

bool GNX_KELT_NETLIST::delete_node_base(GNX_KELT_NODE_LIST_ITERATOR& it)
{
    if (it == m_node_list.end()) return false;
    unlist_node(it);
    return true;
}

bool GNX_KELT_NETLIST::delete_node_base(GNX_KELT_NODE* node) { return unlist_node(node); }

void GNX_KELT_NETLIST::list_node(GNX_KELT_NODE* node)
{
    m_node_list.push_back(node);
    // A node added during an active sweep is appended, so the sweep visits it.
    if (m_sweep_worklist.is_active()) m_sweep_worklist.append(node);
}

bool GNX_KELT_NETLIST::unlist_node(GNX_KELT_NODE* node)
{
    // The node leaves the worklist before the main list, so the worklist holds no entry for a node
    // that is no longer listed.
    if (m_sweep_worklist.is_active()) m_sweep_worklist.remove(node);
    return m_node_list.erase_value(node);
}

void GNX_KELT_NETLIST::unlist_node(GNX_KELT_NODE_LIST_ITERATOR& it)
{
    if (m_sweep_worklist.is_active()) m_sweep_worklist.remove(*it);
    // delete_flagged_nodes does not advance its iterator after this call, so it relies on erase
    // leaving the iterator at the next entry.
    m_node_list.erase(it);
}

bool GNX_KELT_NETLIST::delete_input_node(GNX_KELT_NODE* node)
{
    return unlist_node(node) && m_input_list.erase_value(node);
}

bool GNX_KELT_NETLIST::delete_output_node(GNX_KELT_NODE* node)
{
    return unlist_node(node) && m_output_list.erase_value(node);
}

bool GNX_KELT_NETLIST::delete_bidir_node(GNX_KELT_NODE* node)
{
    // Short-circuit: a node missing from the main list stays in the IO lists, and one missing from
    // the input list stays in the output list.
    return unlist_node(node) && m_input_list.erase_value(node) && m_output_list.erase_value(node);
}

void GNX_KELT_NETLIST::destroy_node(GNX_KELT_NODE* node)
{
    if (node == nullptr) return;
    // The last entry holding the node (recently added nodes are the usual case).
    GNX_KELT_NODE_LIST_ITERATOR found = m_node_list.end();
    // The whole list is scanned so the last match wins: a node held at entries 2 and 7 is unlisted
    // at 7 and stays at 2.
    for (GNX_KELT_NODE_LIST_ITERATOR it = m_node_list.begin(); it != m_node_list.end(); ++it)
        if (*it == node) found = it;
    if (found != m_node_list.end())
        delete_node(found);
    else
        delete_info_node(node);
    delete node;
}

void GNX_KELT_NETLIST::destroy_node(GNX_KELT_NODE_LIST_ITERATOR& it)
{
    // The node is read before delete_node erases its entry.
    GNX_KELT_NODE* node = (it != m_node_list.end()) ? *it : nullptr;
    delete_node(it);
    delete node;
}

// Flagged nodes are only unlisted: no info callback runs and nothing is freed.
void GNX_KELT_NETLIST::delete_flagged_nodes()
{
    // The IO lists are scanned first, while the mark is still set; only the main-list pass clears
    // it, so a node in several lists is taken out of each.
    for (GNX_KELT_NODE_LIST* list : {&m_input_list, &m_output_list, &m_node_list}) {
        const bool clear_flag = (list == &m_node_list);
        for (GNX_KELT_NODE_LIST_ITERATOR it = list->begin(); it != list->end();) {
            GNX_KELT_NODE* node = *it;
            if (node != nullptr && node->test_flags(GNX_KELT_MARKED_FOR_DELETION)) {
                if (clear_flag) {
                    node->clear_flags(GNX_KELT_MARKED_FOR_DELETION);
                    unlist_node(it);
                } else {
                    // IO entries are erased directly, because only main-list entries are tracked
                    // by the worklist.
                    list->erase(it);
                }
            } else {
                ++it;
            }
        }
    }
}

// ---- flags on every node ------------------------------------------------------------

void GNX_KELT_NETLIST::set_all_flags(std::uint32_t bits)
{
    for (GNX_KELT_NODE* node : m_node_list) node->set_flags(bits);
}

void GNX_KELT_NETLIST::clear_all_flags(std::uint32_t bits)
{
    for (GNX_KELT_NODE* node : m_node_list) node->clear_flags(bits);
}

void GNX_KELT_NETLIST::clear_all_flags()
{
    // Clears every flag bit on every listed node.
    for (GNX_KELT_NODE* node : m_node_list) node->clear_flags(~0u);
}

void GNX_KELT_NETLIST::set_all_node_flags(GEN_DYN_FLAG flag)
{
    // These dynamic flags live on output terminals, so setting one for a node sets it on each of
    // its outputs.
    for (GNX_KELT_NODE* node : m_node_list)
        for (GNX_KELT_OTERM* oterm : node->oterms())
            if (oterm) oterm->get_flag_ref().set(flag);
}

void GNX_KELT_NETLIST::clear_all_node_flags(GEN_DYN_FLAG flag)
{
    for (GNX_KELT_NODE* node : m_node_list)
        for (GNX_KELT_OTERM* oterm : node->oterms())
            if (oterm) oterm->get_flag_ref().clear(flag);
}

void GNX_KELT_NETLIST::clear_temp_pointers()
{
    for (GNX_KELT_NODE* node : m_node_list) {
        // Both ends of a temp link are cleared, so a partner outside the list also loses its
        // pointer back.
        if (GNX_KELT_NODE* temp = node->get_temp_node()) {
            temp->set_temp_node(nullptr);
            node->set_temp_node(nullptr);
        }
    }
}

// ---- client information ----------------------------------------------------------------

void GNX_KELT_NETLIST::set_info_functions_and_allocate(GNX_KELT_INFO_FUNC allocate_func,
                                                       GNX_KELT_INFO_FUNC delete_func)
{
    m_allocate_info_func = allocate_func;
    m_delete_info_func = delete_func;
    // Existing nodes are allocated at once whatever m_prepared_for_use says, unlike in add_node.
    if (allocate_func)
        for (GNX_KELT_NODE* node : m_node_list) allocate_func(node);
}

void GNX_KELT_NETLIST::reset_info_functions_and_delete()
{
    // Every node gets the delete callback before both callbacks are dropped.
    if (m_delete_info_func)
        for (GNX_KELT_NODE* node : m_node_list) m_delete_info_func(node);
    m_allocate_info_func = nullptr;
    m_delete_info_func = nullptr;
}

GNX_KELT_NODE* GNX_KELT_NETLIST::allocate_info_node(GNX_KELT_NODE* kelt)
{
    GNX_NETLIST_ASSERT(kelt != 0);
    if (m_prepared_for_use && m_allocate_info_func) m_allocate_info_func(kelt);
    // Always returns null.
    return nullptr;
}

void GNX_KELT_NETLIST::delete_info_node(GNX_KELT_NODE* node)
{
    if (node == nullptr) return;
    if (m_delete_info_func) m_delete_info_func(node);
    // Besides the callback, every output drops its transient info, and every input that has timing
    // info has it cleared.
    for (GNX_KELT_OTERM* oterm : node->oterms())
        if (oterm) oterm->reset_transient_info();
    for (GNX_KELT_ITERM* iterm : node->iterms())
        if (iterm && iterm->get_iterm_info()) iterm->set_iterm_info(nullptr);
}

void GNX_KELT_NETLIST::prepare_for_use()
{
    if (!m_prepared_for_use) {
        // On the first preparation, the flags must not exist yet.
        GNX_NETLIST_ASSERT((m_flag_clearer == 0) && (m_flag_mgr == 0));
        m_prepared_for_use = true;
        create_flags();
    } else {
        // A repeated preparation keeps the existing flags and only checks them.
        GNX_NETLIST_ASSERT((m_flag_clearer != 0) && (m_flag_mgr != 0) && !m_dfs_visited.test_if_zero() &&
                       !m_dfs_sink.test_if_zero() && !m_dfs_queued.test_if_zero());
    }
    // Info is allocated for every node on each call, even when the netlist was already prepared.
    for (GNX_KELT_NODE* node : m_node_list) allocate_info_node(node);
}

void GNX_KELT_NETLIST::prepare_for_commit()
{
    for (GNX_KELT_NODE* node : m_node_list) delete_info_node(node);
    // Info is deleted before the flags, and the callbacks are dropped so later adds allocate
    // nothing until the netlist is prepared again.
    delete_flags();
    m_allocate_info_func = nullptr;
    m_delete_info_func = nullptr;
    m_prepared_for_use = false;
}

// ---- verification mode ----------------------------------------------------------------------

void GNX_KELT_NETLIST::initialize_verification_mode()
{
    // A second call keeps the existing maps unchanged.
    if (m_in_verification_mode) return;
    gnx_kelt_debug_print(2, "Initializing verification mode for netlist %p", static_cast<void*>(this));
    GNX_NETLIST_ASSERT(m_not_gate_pushed_register_map == 0);
    GNX_NETLIST_ASSERT(m_stuck_at_register_map == 0);
    GNX_NETLIST_ASSERT(m_merged_register_map == 0);
    m_in_verification_mode = true;
    m_not_gate_pushed_register_map = new GNX_KELT_NOT_GATE_PUSHED_MAP;
    m_stuck_at_register_map = new GNX_KELT_STUCK_AT_MAP;
    m_merged_register_map = new GNX_KELT_MERGED_REGISTER_MAP;
}
