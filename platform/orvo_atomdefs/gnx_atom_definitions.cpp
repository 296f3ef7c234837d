#include "orvo_atomdefs/gnx_atom_definitions.h"

#include <orvo_messages/msg_internal_error.h>

#include <algorithm>
#include <cstring>

unsigned GNX_ATOM_PORT_DEFINITIONS::count(bool input) const
{
    unsigned n = 0;
    for (const GNX_ATOM_PORT_DEFINITION& port : m_ports)
        if (port.is_input() == input && port.is_ordered()) ++n;
    return n;
}

const GNX_ATOM_PORT_DEFINITION* GNX_ATOM_PORT_DEFINITIONS::find(bool input, const char* name) const
{
    if (name == nullptr) return nullptr;
    for (const GNX_ATOM_PORT_DEFINITION& port : m_ports)
        if (port.is_input() == input && std::strcmp(port.get_wys_name(), name) == 0) return &port;
    return nullptr;
}

GNX_ATOM_DEFINITIONS& GNX_ATOM_DEFINITIONS::get_instance()
{
    static GNX_ATOM_DEFINITIONS instance;
    return instance;
}

const GNX_ATOM_DEFINITION* GNX_ATOM_DEFINITIONS::find_definition(GNX_ATOM_TYPE_SYMBOL type_name) const
{
    if (type_name.is_null()) return nullptr;
    const std::string& text = type_name.get_text();
    for (const GNX_ATOM_DEFINITION& definition : m_definitions)
        if (text == definition.get_type_name()) return &definition;
    return nullptr;
}

const GNX_ATOM_DEFINITION* GNX_ATOM_DEFINITIONS::get_definition(GNX_ATOM_TYPE_SYMBOL type_name) const
{
    ++m_definition_queries;
    const GNX_ATOM_DEFINITION* definition = find_definition(type_name);
    if (definition == nullptr) {
        const std::string text = "atom definition registered for \"" + type_name.get_text() + "\"";
        MSG_INTERNAL_ERROR::report(text.c_str(), "GNX_ATOMDEFS", __FILE__, __LINE__);
    }
    return definition;
}

bool GNX_ATOM_DEFINITIONS::is_dynamic_wys(DBS_ATOM_TYPE atom_type) const
{
    ++m_dynamic_queries;
    return std::find(m_dynamic.begin(), m_dynamic.end(), atom_type) != m_dynamic.end();
}

void GNX_ATOM_DEFINITIONS::register_definition(const char* type_name, GNX_ATOM_PORT_DEFINITIONS ports)
{
    MSG_ASSERT_MODULE("GNX_ATOMDEFS", type_name != nullptr && *type_name != '\0');
    for (GNX_ATOM_DEFINITION& definition : m_definitions) {
        if (std::strcmp(definition.get_type_name(), type_name) == 0) {
            definition = GNX_ATOM_DEFINITION(type_name, std::move(ports));
            return;
        }
    }
    m_definitions.emplace_back(type_name, std::move(ports));
}

void GNX_ATOM_DEFINITIONS::register_ordered_counts(const char* type_name, unsigned inputs, unsigned outputs)
{
    std::vector<GNX_ATOM_PORT_DEFINITION> ports;
    for (unsigned i = 0; i < inputs; ++i) ports.emplace_back(true, "in" + std::to_string(i), true, int(i), 1);
    for (unsigned i = 0; i < outputs; ++i) ports.emplace_back(false, "out" + std::to_string(i), true, int(i), 1);
    register_definition(type_name, GNX_ATOM_PORT_DEFINITIONS(std::move(ports)));
}

void GNX_ATOM_DEFINITIONS::set_dynamic_wys(DBS_ATOM_TYPE atom_type, bool dynamic)
{
    auto it = std::find(m_dynamic.begin(), m_dynamic.end(), atom_type);
    if (dynamic && it == m_dynamic.end()) m_dynamic.push_back(atom_type);
    if (!dynamic && it != m_dynamic.end()) m_dynamic.erase(it);
}

void GNX_ATOM_DEFINITIONS::reset_for_tests()
{
    m_definitions.clear();
    m_dynamic.clear();
    m_definition_queries = 0;
    m_dynamic_queries = 0;
}

namespace atomdefs_test {
void reset_for_tests() { GNX_ATOM_DEFINITIONS::get_instance().reset_for_tests(); }
}  // namespace atomdefs_test
