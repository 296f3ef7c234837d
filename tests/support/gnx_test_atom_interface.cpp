/*
 * Implements the recording atom interface. The constructor saves whichever interface is installed
 * and installs this one, and the destructor puts the saved one back. Attach and detach calls are
 * appended to an event list, port lookups answer from per-type tables filled by the setters, and
 * term connectivity answers from a settable set while counting each query. clear_records resets
 * the events and the count but keeps every setting.
 */
#include "gnx_test_atom_interface.h"

GNX_TEST_ATOM_INTERFACE::GNX_TEST_ATOM_INTERFACE() : m_previous(gnx_kelt_get_atom_interface())
{
    gnx_kelt_set_atom_interface(this);
}

GNX_TEST_ATOM_INTERFACE::~GNX_TEST_ATOM_INTERFACE()
{
    // Restores only while this object is still the installed one, so an interface installed after
    // it is not replaced; nested instances must be destroyed in reverse order of construction.
    if (gnx_kelt_get_atom_interface() == this) gnx_kelt_set_atom_interface(m_previous);
}

void GNX_TEST_ATOM_INTERFACE::attach_node(GNX_ATOM_NODE* atom, GNX_KELT_NODE* node)
{
    m_events.push_back({"attach", atom, node});
}

void GNX_TEST_ATOM_INTERFACE::detach_node(GNX_ATOM_NODE* atom, GNX_KELT_NODE* node)
{
    m_events.push_back({"detach", atom, node});
}

DB_INPUT_PORT_TYPE GNX_TEST_ATOM_INTERFACE::get_input_port_enum(GNX_WYSIWYG_TYPE type, unsigned index,
                                                                const GNX_KELT_WYSIWYG*)
{
    auto it = m_input_ports.find(int(type));
    // An unknown type or an index past the table gives the enum's maximum value. For example, a
    // type given two ports answers index 2 with that maximum.
    if (it == m_input_ports.end() || index >= it->second.size()) return dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    return it->second[index];
}

DB_OUTPUT_PORT_TYPE GNX_TEST_ATOM_INTERFACE::get_output_port_enum(GNX_WYSIWYG_TYPE type, unsigned index,
                                                                  const GNX_KELT_WYSIWYG*)
{
    auto it = m_output_ports.find(int(type));
    if (it == m_output_ports.end() || index >= it->second.size()) return dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    return it->second[index];
}

unsigned GNX_TEST_ATOM_INTERFACE::get_input_port_number(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port,
                                                        const GNX_KELT_WYSIWYG*)
{
    auto it = m_input_ports.find(int(type));
    if (it == m_input_ports.end()) return GNX_ILLEGAL_PORT;
    // A linear scan, so a port listed twice reports its lowest position.
    for (unsigned i = 0; i < it->second.size(); ++i)
        if (it->second[i] == port) return i;
    return GNX_ILLEGAL_PORT;
}

unsigned GNX_TEST_ATOM_INTERFACE::get_output_port_number(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                                         const GNX_KELT_WYSIWYG*)
{
    auto it = m_output_ports.find(int(type));
    if (it == m_output_ports.end()) return GNX_ILLEGAL_PORT;
    for (unsigned i = 0; i < it->second.size(); ++i)
        if (it->second[i] == port) return i;
    return GNX_ILLEGAL_PORT;
}

bool GNX_TEST_ATOM_INTERFACE::is_peripheral(GNX_WYSIWYG_TYPE type) { return m_peripheral.count(int(type)) != 0; }

bool GNX_TEST_ATOM_INTERFACE::is_term_connected(const GNX_ATOM_ITERM* parent_input)
{
    // Counted before the lookup, so queries that answer false are counted too.
    ++m_connectivity_queries;
    return m_connected.count(parent_input) != 0;
}

void GNX_TEST_ATOM_INTERFACE::set_connected(const GNX_ATOM_ITERM* parent_input, bool connected)
{
    if (connected)
        m_connected.insert(parent_input);
    else
        m_connected.erase(parent_input);
}

void GNX_TEST_ATOM_INTERFACE::set_input_ports(GNX_WYSIWYG_TYPE type, std::vector<DB_INPUT_PORT_TYPE> ports)
{
    m_input_ports[int(type)] = std::move(ports);
}

void GNX_TEST_ATOM_INTERFACE::set_output_ports(GNX_WYSIWYG_TYPE type, std::vector<DB_OUTPUT_PORT_TYPE> ports)
{
    m_output_ports[int(type)] = std::move(ports);
}

void GNX_TEST_ATOM_INTERFACE::set_peripheral(GNX_WYSIWYG_TYPE type, bool peripheral)
{
    if (peripheral)
        m_peripheral.insert(int(type));
    else
        m_peripheral.erase(int(type));
}

void GNX_TEST_ATOM_INTERFACE::clear_records()
{
    m_events.clear();
    // The connected set, port tables and peripheral types stay as set.
    m_connectivity_queries = 0;
}
