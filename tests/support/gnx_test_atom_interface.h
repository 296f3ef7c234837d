#pragma once
// A recording GNX_KELT_ATOM_INTERFACE for tests. It installs itself for its
// lifetime (and puts back the interface installed before), records every
// attach and detach, answers atom-side connectivity from a settable set and
// port positions from settable tables per atom type.

#include "gnx_kelt_sys.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GNX_TEST_ATOM_INTERFACE : public GNX_KELT_ATOM_INTERFACE
{
public:
    struct EVENT
    {
        std::string action;  // "attach" or "detach"
        GNX_ATOM_NODE* atom;
        GNX_KELT_NODE* node;
        bool operator==(const EVENT&) const = default;
    };

    GNX_TEST_ATOM_INTERFACE();
    ~GNX_TEST_ATOM_INTERFACE() override;
    GNX_TEST_ATOM_INTERFACE(const GNX_TEST_ATOM_INTERFACE&) = delete;
    GNX_TEST_ATOM_INTERFACE& operator=(const GNX_TEST_ATOM_INTERFACE&) = delete;

    void attach_node(GNX_ATOM_NODE* atom, GNX_KELT_NODE* node) override;
    void detach_node(GNX_ATOM_NODE* atom, GNX_KELT_NODE* node) override;
    DB_INPUT_PORT_TYPE get_input_port_enum(GNX_WYSIWYG_TYPE type, unsigned index, const GNX_KELT_WYSIWYG*) override;
    DB_OUTPUT_PORT_TYPE get_output_port_enum(GNX_WYSIWYG_TYPE type, unsigned index, const GNX_KELT_WYSIWYG*) override;
    unsigned get_input_port_number(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, const GNX_KELT_WYSIWYG*) override;
    unsigned get_output_port_number(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                    const GNX_KELT_WYSIWYG*) override;
    bool is_peripheral(GNX_WYSIWYG_TYPE type) override;
    bool is_term_connected(const GNX_ATOM_ITERM* parent_input) override;

    // Settings.
    void set_connected(const GNX_ATOM_ITERM* parent_input, bool connected);
    // Port types at positions 0, 1, ... of atoms of `type`.
    void set_input_ports(GNX_WYSIWYG_TYPE type, std::vector<DB_INPUT_PORT_TYPE> ports);
    void set_output_ports(GNX_WYSIWYG_TYPE type, std::vector<DB_OUTPUT_PORT_TYPE> ports);
    void set_peripheral(GNX_WYSIWYG_TYPE type, bool peripheral);

    // Records.
    const std::vector<EVENT>& events() const { return m_events; }
    std::size_t connectivity_queries() const { return m_connectivity_queries; }
    void clear_records();

private:
    GNX_KELT_ATOM_INTERFACE* m_previous;
    std::vector<EVENT> m_events;
    std::set<const GNX_ATOM_ITERM*> m_connected;
    std::map<int, std::vector<DB_INPUT_PORT_TYPE>> m_input_ports;
    std::map<int, std::vector<DB_OUTPUT_PORT_TYPE>> m_output_ports;
    std::set<int> m_peripheral;
    std::size_t m_connectivity_queries = 0;
};
