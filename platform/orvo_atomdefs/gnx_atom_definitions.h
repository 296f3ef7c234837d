#pragma once
// GNX_ATOM_DEFINITIONS: the atom definitions of the atom library, one per
// atom-type name, and which atom types are dynamic (described by their
// definition alone, with a parameter holder).
//
// A definition is registered under its type name (the translator's debug
// name, "sorvane_ff_io_in") and found by that name as a symbol of the
// atom-type namespace (scope 10). It lists its ports: direction, name,
// whether the port is ordered, its index among the ordered ports of its
// direction, and its width. The ordered counts are the numbers of ordered
// ports of each direction.
//
// The library relies on a definition being registered for every type it
// asks about: get_definition of an unregistered name is this library's
// internal error (module "GNX_ATOMDEFS"); find_definition answers null.

#include <orvo_typemap/dbs_translator.h>
#include <orvo_symbols/vlsym.h>

#include <cstdint>
#include <string>
#include <vector>

using GNX_ATOM_TYPE_SYMBOL = VLSYM_SCOPED_SYMBOL<GNX_ATOM_TYPE_NAMESPACE>;

class GNX_ATOM_PORT_DEFINITION
{
public:
    GNX_ATOM_PORT_DEFINITION(bool is_input, std::string name, bool ordered, int index, int width)
        : m_is_input(is_input), m_name(std::move(name)), m_ordered(ordered), m_index(index), m_width(width)
    {
    }

    bool is_input() const { return m_is_input; }
    bool is_output() const { return !m_is_input; }
    const char* get_wys_name() const { return m_name.c_str(); }
    bool is_ordered() const { return m_ordered; }
    int get_index() const { return m_index; }
    int get_width() const { return m_width; }

private:
    bool m_is_input;
    std::string m_name;
    bool m_ordered;
    int m_index;
    int m_width;
};

class GNX_ATOM_PORT_DEFINITIONS
{
public:
    GNX_ATOM_PORT_DEFINITIONS() = default;
    explicit GNX_ATOM_PORT_DEFINITIONS(std::vector<GNX_ATOM_PORT_DEFINITION> ports) : m_ports(std::move(ports)) {}

    unsigned get_ordered_input_count() const { return count(true); }
    unsigned get_ordered_output_count() const { return count(false); }
    const std::vector<GNX_ATOM_PORT_DEFINITION>& get_ports() const { return m_ports; }
    // The port of that direction and name, or null.
    const GNX_ATOM_PORT_DEFINITION* find_input_port(const char* name) const { return find(true, name); }
    const GNX_ATOM_PORT_DEFINITION* find_output_port(const char* name) const { return find(false, name); }

private:
    unsigned count(bool input) const;
    const GNX_ATOM_PORT_DEFINITION* find(bool input, const char* name) const;

    std::vector<GNX_ATOM_PORT_DEFINITION> m_ports;
};

class GNX_ATOM_DEFINITION
{
public:
    GNX_ATOM_DEFINITION(std::string type_name, GNX_ATOM_PORT_DEFINITIONS ports)
        : m_type_name(std::move(type_name)), m_ports(std::move(ports))
    {
    }

    const char* get_type_name() const { return m_type_name.c_str(); }
    const GNX_ATOM_PORT_DEFINITIONS& get_port_definitions() const { return m_ports; }

private:
    std::string m_type_name;
    GNX_ATOM_PORT_DEFINITIONS m_ports;
};

class GNX_ATOM_DEFINITIONS
{
public:
    static GNX_ATOM_DEFINITIONS& get_instance();

    // The definition registered under the symbol's text; internal error when none is.
    const GNX_ATOM_DEFINITION* get_definition(GNX_ATOM_TYPE_SYMBOL type_name) const;
    // The same, null when none is registered.
    const GNX_ATOM_DEFINITION* find_definition(GNX_ATOM_TYPE_SYMBOL type_name) const;
    bool is_dynamic_wys(DBS_ATOM_TYPE atom_type) const;

    // Registration (tests and fixtures). Registering a name again replaces its definition.
    void register_definition(const char* type_name, GNX_ATOM_PORT_DEFINITIONS ports);
    // A definition whose ports are `inputs` ordered inputs and `outputs`
    // ordered outputs named in0.. and out0.., each one wide.
    void register_ordered_counts(const char* type_name, unsigned inputs, unsigned outputs);
    void set_dynamic_wys(DBS_ATOM_TYPE atom_type, bool dynamic);

    // How often get_definition and is_dynamic_wys were asked (for tests).
    std::uint64_t get_definition_queries() const { return m_definition_queries; }
    std::uint64_t get_dynamic_queries() const { return m_dynamic_queries; }

    void reset_for_tests();

private:
    GNX_ATOM_DEFINITIONS() = default;

    std::vector<GNX_ATOM_DEFINITION> m_definitions;
    std::vector<DBS_ATOM_TYPE> m_dynamic;
    mutable std::uint64_t m_definition_queries = 0;
    mutable std::uint64_t m_dynamic_queries = 0;
};

namespace atomdefs_test {
void reset_for_tests();
}  // namespace atomdefs_test
