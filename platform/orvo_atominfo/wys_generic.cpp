/*
 * Holds the port lists of a generic atom definition and the process-wide registry of generic
 * definitions keyed by type name. Ports are owned through unique_ptr in one vector per direction,
 * so a returned reference stays valid while more ports are added. A port's index is its position
 * when it was added. Name lookups scan linearly and index lookups check bounds. The registry is a
 * function-local static map in which registering a name again replaces its definition.
 */
#include "orvo_atominfo/wys_generic.h"

namespace {

// The index is the list size before the push, so ports are numbered 0, 1, 2… in the order added.
// Adding "a" and then "b" gives them 0 and 1. Duplicate names are kept.
template <class PORT, class LIST>
const PORT& add_port(LIST& list, const WYS_PORT_NAME& name)
{
    list.push_back(std::make_unique<PORT>(name, unsigned(list.size())));
    return *list.back();
}

// Linear scan comparing names by text. The first match wins, so with duplicate names the earlier
// port is found. The result is null when nothing matches.
template <class PORT, class LIST>
const PORT* find_port(const LIST& list, const WYS_PORT_NAME& name)
{
    for (const auto& port : list)
        if (port->get_name() == name) return port.get();
    return nullptr;
}

}  // namespace

const WYS_GENERIC_INPUT_PORT& WYS_GENERIC_PORT_DEFINITIONS::add_input_port(const WYS_PORT_NAME& name)
{
    return add_port<WYS_GENERIC_INPUT_PORT>(m_inputs, name);
}

const WYS_GENERIC_OUTPUT_PORT& WYS_GENERIC_PORT_DEFINITIONS::add_output_port(const WYS_PORT_NAME& name)
{
    return add_port<WYS_GENERIC_OUTPUT_PORT>(m_outputs, name);
}

const WYS_GENERIC_INPUT_PORT* WYS_GENERIC_PORT_DEFINITIONS::find_input_port(const WYS_PORT_NAME& name) const
{
    return find_port<WYS_GENERIC_INPUT_PORT>(m_inputs, name);
}

// An index past the end gives null. Ports are only appended, so index and position always agree.
const WYS_GENERIC_INPUT_PORT* WYS_GENERIC_PORT_DEFINITIONS::find_input_port(unsigned index) const
{
    return index < m_inputs.size() ? m_inputs[index].get() : nullptr;
}

const WYS_GENERIC_OUTPUT_PORT* WYS_GENERIC_PORT_DEFINITIONS::find_output_port(const WYS_PORT_NAME& name) const
{
    return find_port<WYS_GENERIC_OUTPUT_PORT>(m_outputs, name);
}

const WYS_GENERIC_OUTPUT_PORT* WYS_GENERIC_PORT_DEFINITIONS::find_output_port(unsigned index) const
{
    return index < m_outputs.size() ? m_outputs[index].get() : nullptr;
}

WYS_GENERIC_DEFINITIONS* WYS_GENERIC_DEFINITIONS::get_instance()
{
    // Built on the first call and shared by every caller.
    static WYS_GENERIC_DEFINITIONS instance;
    return &instance;
}

const WYS_GENERIC_DEFINITION* WYS_GENERIC_DEFINITIONS::get_definition(const WYS_TYPE_NAME& name) const
{
    auto it = m_definitions.find(name);
    return it == m_definitions.end() ? nullptr : it->second.get();
}

WYS_GENERIC_DEFINITION* WYS_GENERIC_DEFINITIONS::register_definition(std::unique_ptr<WYS_GENERIC_DEFINITION> definition)
{
    // The slot is fetched before the move, while the definition's name can still be read.
    // operator[] makes an empty slot for a new name. The assignment frees any earlier definition
    // of that name, so pointers to it obtained before become invalid.
    auto& slot = m_definitions[definition->get_name()];
    slot = std::move(definition);
    return slot.get();
}

// Goes through get_instance because the method is static.
void WYS_GENERIC_DEFINITIONS::reset_for_tests() { get_instance()->m_definitions.clear(); }
