// The state machines of a cloned hierarchy level: each machine is copied and
// its copy pointed at the clones of the nodes it refers to.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_state_machine.h"

#include <orvo_memory/mem_segment.h>

namespace {

#define GNX_LEVEL_ASSERT(cond)                                                                                         \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN("gnx_kelt_hierarchy", #cond);                                                  \
    } while (0)

// The clone of a node the machine refers to, checked to be of the node's kind
// (texts of the machine's own cross-referencing).
template <class NODE>
NODE* clone_of(const GNX_KELT_NODE* node, GNX_KELT_TYPE kind, const char* missing)
{
    GNX_KELT_NODE* clone = node->get_temp_node();
    if (clone == nullptr) GNX_KELT_REPORT_IN("gnx_state_machine", missing);
    if (clone->get_kelt_type() != kind) GNX_KELT_REPORT_IN("gnx_state_machine", "Cross-referenced node is not a state");
    return dynamic_cast<NODE*>(clone);
}

// The output at the same position of the clone of the term's node.
GNX_KELT_OTERM* cloned_output(const GNX_KELT_OTERM* oterm)
{
    const GNX_KELT_NODE* node = oterm->get_my_node();
    GNX_KELT_NODE* clone = node ? node->get_temp_node() : nullptr;
    if (clone == nullptr) GNX_KELT_REPORT_IN("gnx_state_machine", "dest_clone_node != 0");
    const unsigned port = oterm->get_port_index();
    if (port >= clone->get_output_count())
        GNX_KELT_REPORT_IN("gnx_state_machine", "port < dest_clone_node->get_output_count()");
    return clone->get_output_term(port);
}

// Points the copy at the clones of what the original refers to.
void cross_reference(const GNX_STATE_MACHINE* orig_machine, GNX_STATE_MACHINE* copy)
{
    GNX_STATE_MACHINE::STATE_ARRAY states;
    for (const GNX_KELT_STATE* state : orig_machine->get_states()) {
        auto* cloned = clone_of<GNX_KELT_STATE>(state, GNX_KELT_TYPE_STATE, "Cross-referenced state is null");
        cloned->set_machine(copy);
        states.push_back(cloned);
    }
    copy->set_states(states);

    GNX_STATE_MACHINE::REGISTER_ARRAY registers;
    for (const GNX_KELT_DFF* reg : orig_machine->get_registers())
        registers.push_back(clone_of<GNX_KELT_DFF>(reg, GNX_KELT_TYPE_DFF, "Cross-referenced register is null"));
    copy->set_registers(registers);

    GNX_LEVEL_ASSERT(orig_machine->get_clk() != 0);
    copy->set_clk(cloned_output(orig_machine->get_clk()), orig_machine->clk_is_inverted());
    const GNX_KELT_OTERM* clk_en = orig_machine->get_clk_en();
    copy->set_clk_en(clk_en ? cloned_output(clk_en) : nullptr, orig_machine->clk_en_is_inverted());
    const GNX_KELT_OTERM* reset = orig_machine->get_reset();
    copy->set_reset(reset ? cloned_output(reset) : nullptr, orig_machine->reset_is_inverted());

    GNX_LEVEL_ASSERT(orig_machine->get_reset_state() != 0);
    GNX_KELT_NODE* reset_state = orig_machine->get_reset_state()->get_temp_node();
    if (reset_state == nullptr) GNX_KELT_REPORT_IN("gnx_state_machine", "reset_state != 0");
    if (reset_state->get_kelt_type() != GNX_KELT_TYPE_STATE)
        GNX_KELT_REPORT_IN("gnx_state_machine", "Cross-referenced node is not a state");
    copy->set_reset_state(reset_state->cast_to_state());
}

}  // namespace

void gnx_kelt_clone_level_machines(const GNX_KELT_HIERARCHY& level, GNX_KELT_HIERARCHY& new_level)
{
    GNX_STATE_MACHINE_LIST* copies = new_level.get_machines();
    for (const GNX_STATE_MACHINE* machine : *level.get_machines()) {
        // The new level owns each copy as soon as it is made.
        copies->push_back(machine ? machine->clone(mem_get_default_segment()) : nullptr);
        if (machine) cross_reference(machine, copies->back());
    }
}
