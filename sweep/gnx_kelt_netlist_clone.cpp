// Copies of netlists and of their lists, flattening of gathered levels and
// the register bookkeeping a partition netlist takes from its main netlist.
// A clone finds the clone of any node through the node's temporary-node
// pointer, so every step is linear.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_comb.h"
#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_iterm_info.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_switches.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_memory/mem_segment.h>

#include <vector>

namespace {

// The clone of a listed node ("node != 0", "clone_node != 0").
GNX_KELT_NODE* clone_of(const GNX_KELT_NODE* node)
{
    // Valid only while initialize_clone's first pass has pointed each original's temporary-node
    // pointer at its clone.
    GNX_NETLIST_ASSERT(node != 0);
    GNX_KELT_NODE* clone_node = node->get_temp_node();
    GNX_NETLIST_ASSERT(clone_node != 0);
    return clone_node;
}

// Calls pair (N's output, its clone's output at the same position) for every
// non-null output of N.
template <typename PAIR_FUNC>
void for_each_oterm_pair(const GNX_KELT_NODE* node, GNX_KELT_NODE* clone_node, PAIR_FUNC&& pair)
{
    // Outputs are paired by position. The clone iterator advances even for a null original output,
    // which keeps later positions aligned, and the clone must have at least as many outputs as the
    // original.
    GNX_KELT_OTERM** clone_oterm_iter = clone_node->begin_oterm();
    for (const GNX_KELT_OTERM* oterm : node->coterms()) {
        GNX_NETLIST_ASSERT(clone_oterm_iter != clone_node->end_oterm());
        GNX_KELT_OTERM* clone_oterm = *clone_oterm_iter++;
        if (oterm == nullptr) continue;
        GNX_NETLIST_ASSERT(clone_oterm != 0);
        pair(oterm, clone_oterm);
    }
}

}  // namespace

GNX_KELT_COMB* GNX_KELT_NETLIST::make_new_comb_clone(GNX_KELT_NODE* node, const char* /*unused*/)
{
    // Anything that is not a combinational node fails the assertion below.
    GNX_KELT_COMB* comb = (node != nullptr && node->get_kelt_type() == GNX_KELT_TYPE_COMB)
                              ? dynamic_cast<GNX_KELT_COMB*>(node)
                              : nullptr;
    GNX_NETLIST_ASSERT(comb != 0);
    GNX_KELT_NODE* copy = nullptr;
    // This copy is made connected, unlike the unconnected copies made by initialize_clone.
    comb->clone_node(mem_get_default_segment(), &copy, GNX_KELT_NODE::CLONE_CONNECTED);
    HDB_INSTANCE_NAME* name = nullptr;
    // A synthesized name is made only when temporary names are enabled and the collapse is not
    // read-only; otherwise the copy's preferred output is given a null name.
    if (m_create_temp_names && !m_read_only_collapse) {
        GNX_KELT_OTERM* preferred = comb->get_preferred_oterm();
        name = create_synthesized_name(preferred ? preferred->get_instance_name() : nullptr, "mls_clone", true, true);
    }
    if (GNX_KELT_OTERM* copy_preferred = copy->get_preferred_oterm()) copy_preferred->set_instance_name(name);
    add_node(copy, true);
    return static_cast<GNX_KELT_COMB*>(copy);
}

GNX_KELT_NETLIST* GNX_KELT_NETLIST::clone(MEM_SEGMENT* segment, bool keep_links, bool with_info)
{
    auto* target = new GNX_KELT_NETLIST;
    initialize_clone(target, segment, keep_links, with_info);
    return target;
}

void GNX_KELT_NETLIST::initialize_clone(GNX_KELT_NETLIST* target, MEM_SEGMENT* segment, bool keep_links,
                                        bool with_info)
{
    // First pass: every node gets an unconnected clone, reachable from the original through its
    // temporary-node pointer and, with keep_links, back from the clone. Every later pass relies on
    // these links.
    for (GNX_KELT_NODE* node : m_node_list) {
        GNX_NETLIST_ASSERT(node != 0);
        GNX_KELT_NODE* clone_node = nullptr;
        node->clone_node(segment, &clone_node, GNX_KELT_NODE::CLONE_UNCONNECTED);
        GNX_NETLIST_ASSERT(clone_node != 0);
        node->set_temp_node(clone_node);
        if (keep_links) clone_node->set_temp_node(node);
    }
    // The target is prepared before the info copy, since timing values are copied only into a
    // prepared target.
    if (with_info) {
        target->prepare_for_use();
        copy_info_nodes(target);
    }
    // Wiring runs only after every clone exists, because each fanout is resolved to its
    // destination's clone.
    copy_interconnect();
    copy_node_lists(target);
    // Without keep_links the temporary pointers are cleared, so no original is left pointing at a
    // clone.
    if (!keep_links)
        for (GNX_KELT_NODE* node : m_node_list) node->set_temp_node(nullptr);

    if (m_in_verification_mode) {
        target->initialize_verification_mode();
        // Maps are copied by value and only when the target's map is a different object, which
        // skips a self-assignment when the two netlists share a map.
        if (target->m_merged_register_map != m_merged_register_map)
            *target->m_merged_register_map = *m_merged_register_map;
        if (target->m_not_gate_pushed_register_map != m_not_gate_pushed_register_map)
            *target->m_not_gate_pushed_register_map = *m_not_gate_pushed_register_map;
        if (target->m_stuck_at_register_map != m_stuck_at_register_map)
            *target->m_stuck_at_register_map = *m_stuck_at_register_map;
    }
    target->m_compatible_registers->clone(*m_compatible_registers);
    if (m_high_speed_registers) {
        // The high-speed map is copied in full and marked as owned by the target.
        target->m_high_speed_registers = new GNX_KELT_HIGH_SPEED_REGISTER_MAP(*m_high_speed_registers);
        target->m_owns_high_speed_registers = true;
    }
    if (target != this) target->m_max_fanout_map = m_max_fanout_map;
}

void GNX_KELT_NETLIST::copy_info_nodes(GNX_KELT_NETLIST* target)
{
    for (GNX_KELT_NODE* node : m_node_list) {
        GNX_KELT_NODE* clone_node = clone_of(node);
        if (m_prepared_for_use) {
            const bool target_prepared = target->is_prepared_for_use();
            for_each_oterm_pair(node, clone_node, [target_prepared](const GNX_KELT_OTERM* from, GNX_KELT_OTERM* to) {
                // Timing data is copied only when both netlists are prepared; otherwise only the
                // input info below is copied.
                if (!target_prepared) return;
                to->set_rank(from->get_rank());
                to->set_aux(from->get_aux());
                to->set_fanin_delay(from->get_fanin_delay());
                to->set_fanout_delay(from->get_fanout_delay());
            });
        }
        // Inputs are matched by index up to the shorter of the two counts. Each existing input
        // info is copied into a fresh object that is set on the clone's input.
        const unsigned inputs = std::min(node->get_input_count(), clone_node->get_input_count());
        for (unsigned i = 0; i < inputs; ++i) {
            const GNX_KELT_ITERM* from = node->get_input_term(i);
            GNX_KELT_ITERM* to = clone_node->get_input_term(i);
            if (from == nullptr || to == nullptr || from->get_iterm_info() == nullptr) continue;
            auto* info = new GNX_KELT_ITERM_INFO;
            info->copy_from(*from->get_iterm_info());
            to->set_iterm_info(info);
        }
    }
}

void GNX_KELT_NETLIST::copy_interconnect()
{
    for (GNX_KELT_NODE* node : m_node_list) {
        GNX_KELT_NODE* clone_node = clone_of(node);
        for_each_oterm_pair(node, clone_node, [](const GNX_KELT_OTERM* oterm, GNX_KELT_OTERM* clone_oterm) {
            for (const GNX_KELT_ITERM* iterm = oterm->get_first_fanout(); iterm; iterm = iterm->get_next_fanout()) {
                GNX_KELT_NODE* dest_node = iterm->get_my_node();
                GNX_NETLIST_ASSERT(dest_node != 0);
                GNX_KELT_NODE* dest_clone_node = dest_node->get_temp_node();
                GNX_NETLIST_ASSERT(dest_clone_node != 0);
                // The clone input sits at the same port index as the original. A destination that
                // was not cloned, or whose clone lacks that index, is an internal error.
                const unsigned position = iterm->get_port_index();
                GNX_KELT_ITERM* clone_iterm =
                    position < dest_clone_node->get_input_count() ? dest_clone_node->get_input_term(position) : nullptr;
                GNX_NETLIST_ASSERT(clone_iterm != 0);
                clone_oterm->insert_fanout(clone_iterm);
            }
        });
    }
}

void GNX_KELT_NETLIST::copy_node_lists(GNX_KELT_NETLIST* target)
{
    const bool string_names = gnx_kelt_clone_string_names();
    // Inputs, then outputs, then all nodes are copied. Every node in the input and output lists
    // must also be in the node list, since clone_of finds its clone through the first pass.
    const std::pair<GNX_KELT_NODE_LIST*, GNX_KELT_NODE_LIST*> lists[] = {
        {&m_input_list, &target->m_input_list},
        {&m_output_list, &target->m_output_list},
        {&m_node_list, &target->m_node_list},
    };
    for (const auto& [from, to] : lists) {
        for (GNX_KELT_NODE* node : *from) {
            GNX_KELT_NODE* clone_node = clone_of(node);
            if (string_names) clone_node->set_string_name(node->get_string_name());
            // Only the node list goes through list_node; the input and output lists are plain
            // appends.
            if (to == &target->m_node_list)
                target->list_node(clone_node);
            else
                to->push_back(clone_node);
        }
    }
}

void GNX_KELT_NETLIST::copy(GNX_KELT_NETLIST* target)
{
    // Snapshots, so that copying a netlist into itself appends each list once.
    const std::vector<GNX_KELT_NODE*> inputs(m_input_list.begin(), m_input_list.end());
    const std::vector<GNX_KELT_NODE*> outputs(m_output_list.begin(), m_output_list.end());
    const std::vector<GNX_KELT_NODE*> nodes(m_node_list.begin(), m_node_list.end());
    // The target lists receive the same node pointers, not clones, so both netlists then list
    // shared nodes.
    for (GNX_KELT_NODE* node : inputs) target->m_input_list.push_back(node);
    for (GNX_KELT_NODE* node : outputs) target->m_output_list.push_back(node);
    for (GNX_KELT_NODE* node : nodes) target->list_node(node);
}

void GNX_KELT_NETLIST::assimilate(const GNX_KELT_NETLIST* source)
{
    if (source == this) return;
    // The three lists are replaced, not appended to; a netlist that assimilates itself is left
    // unchanged.
    m_input_list = source->m_input_list;
    m_output_list = source->m_output_list;
    m_node_list = source->m_node_list;
}

void GNX_KELT_NETLIST::flatten_hierarchy()
{
    std::vector<GNX_KELT_NODE*> to_remove;
    // Each IO pair is handled from its upper IO only; lower IOs are skipped so that a pair is not
    // joined twice.
    for (GNX_KELT_NODE* node : m_node_list) {
        const GNX_KELT_IO* io = gnx_kelt_as_io(node);
        if (io == nullptr) continue;
        GNX_KELT_IO* return_io = io->get_hierarchy_io();
        if (return_io == nullptr || io->is_lower_io()) continue;
        if (!return_io->is_lower_io()) GNX_KELT_REPORT_IN("gnx_kelt_io", "return_io->m_is_lower");

        GNX_KELT_IO* kelt_io = const_cast<GNX_KELT_IO*>(io);
        GNX_KELT_IO* down = return_io;
        // After the swap, kelt_io is the output IO of the pair and down is the input IO, whichever
        // of them was the upper one; the asserts require one of each.
        if (kelt_io->get_io_type() != GNX_IO_OUTPUT) std::swap(kelt_io, down);
        GNX_NETLIST_ASSERT(kelt_io->get_io_type()==GNX_IO_OUTPUT);
        GNX_NETLIST_ASSERT(down->get_io_type()==GNX_IO_INPUT);

        GNX_KELT_ITERM* iterm = kelt_io->get_single_iterm();
        GNX_KELT_OTERM* oterm = down->get_output_count() > 0 ? down->get_output_term(0) : nullptr;
        if (iterm == nullptr || oterm == nullptr || !gnx_is_connected(iterm)) continue;
        // Inversion on exactly one side inverts the joined signal.
        const bool invert = iterm->is_inverted() != oterm->is_inverted();
        GNX_KELT_OTERM* source_oterm = iterm->get_source();
        if (source_oterm == nullptr && iterm->is_connected()) {
            // A connected input with no source carries a constant, so the input IO's fanouts are
            // tied to a constant whose value is chosen by the inversion.
            oterm->set_all_fanouts_constant(!invert);
        } else {
            GNX_NETLIST_ASSERT(source_oterm != 0);
            // Otherwise the driving output takes over every fanout of the input IO, with the
            // combined inversion.
            source_oterm->adopt_fanouts(oterm, invert);
        }
        kelt_io->remove_unordered_fanin_term(iterm);
        to_remove.push_back(kelt_io);
        to_remove.push_back(down);
    }
    // Both IOs of each joined pair are deleted only after the walk, so the node list is not
    // changed while it is being iterated.
    for (GNX_KELT_NODE* node : to_remove) delete_node(node);
}

void GNX_KELT_NETLIST::copy_members_to_partitioned_netlist(GNX_KELT_NETLIST* main_netlist)
{
    // The main netlist's created-from map must be empty here.
    GNX_NETLIST_ASSERT((main_netlist->m_created_from_map).empty());
    GNX_KELT_COMPATIBLE_REGISTERS& main_registers = *main_netlist->m_compatible_registers;
    // The partition takes over the main netlist's readiness. When the main netlist is neither
    // ready nor meant to be used, this one is also marked not to be used.
    if (main_registers.is_ready_to_use())
        m_compatible_registers->set_ready_to_use();
    else if (!main_registers.should_be_used())
        m_compatible_registers->set_should_not_be_used();
    GNX_KELT_HIGH_SPEED_REGISTER_MAP* main_high_speed = main_netlist->m_high_speed_registers;
    if (main_high_speed) {
        // The old map is freed only when this netlist owns it or is not a partition. It is then
        // replaced by an empty owned map that the loop below fills per register.
        if (m_owns_high_speed_registers || !m_is_partition) delete m_high_speed_registers;
        m_high_speed_registers = new GNX_KELT_HIGH_SPEED_REGISTER_MAP;
        m_owns_high_speed_registers = true;
    }
    GNX_NETLIST_ASSERT(m_mast_report_table == 0);

    for (GNX_KELT_NODE* node : m_node_list) {
        GNX_NETLIST_ASSERT(node);
        // Only registers carry state over: their max-fanout constraint, their high-speed entry by
        // node name id, and their compatible-register entry by the first output's name id.
        if (!gnx_kelt_is_a_register(node)) continue;
        std::uint32_t max_fanout = 0;
        if (main_netlist->has_max_fanout_constraint(node, max_fanout)) add_max_fanout_constraint(node, max_fanout);
        const std::uint32_t node_id = node->get_instance_name_id();
        if (main_high_speed && node_id != 0) {
            auto found = main_high_speed->find(node_id);
            if (found != main_high_speed->end()) (*m_high_speed_registers)[node_id] = found->second;
        }
        if (main_registers.is_ready_to_use() && node->get_output_count() > 0 && node->get_output_term(0)) {
            const std::uint32_t oterm_id = node->get_output_term(0)->get_instance_name_id();
            // Entries are copied only for ids present in the main netlist's map, and id 0 is never
            // looked up.
            if (oterm_id != 0 && main_registers.has_id_in_map(oterm_id))
                m_compatible_registers->copy_map_entry(main_registers, oterm_id);
        }
    }

    // A partition netlist must carry no verification maps.
    GNX_NETLIST_ASSERT(!m_in_verification_mode);
    GNX_NETLIST_ASSERT(m_not_gate_pushed_register_map == 0);
    GNX_NETLIST_ASSERT(m_stuck_at_register_map == 0);
    GNX_NETLIST_ASSERT(m_merged_register_map == 0);
}
