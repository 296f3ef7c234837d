#pragma once
// GNX_KELT_COMPONENT (kind 43): an instance of a design unit that the gate
// netlist does not flatten (a black box, a library cell, a partition). It
// carries the unit's parameters (named or positional), its ports, the names
// of its library and architecture, and optionally a child netlist holding the
// unit's contents, which points back to it (GNX_KELT_NETLIST::get_parent_component).
//
// A component has no fixed terms: every term is made by a port operation,
// with the port type that means no particular port. A port is an entry of
// the port table holding an input term (an input port), an output term (an
// output port) or both (a bidirectional port). How ports are found depends on
// the interface type:
//   0  prototype unknown: by name and occurrence number (retrieve_unknown_port)
//      or by position in an unnamed group (retrieve_nameless_port); the table
//      stays ordered by name, and every such port gets both terms;
//   1  prototype known: by name through a name index (retrieve_known_port,
//      retrieve_known_port_with_unknown_direction, add_unique_known_port);
//   2  as 1, and every port made by name also gets an entry in the
//      compatible-range table named by its bus base name ("d[3]" -> "d").
//
// Ownership: the component owns its entries and their texts, its parameter
// entries and its two name texts; it does not own its child netlist, and the
// entries do not own the terms they point to (the node does).

#include "gnx_kelt_gate_common.h"

#include <orvo_hierarchy/hdb_option.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class GNX_KELT_NETLIST;
class MEM_SEGMENT;

enum GNX_KELT_COMPONENT_INTERFACE_TYPE : std::uint8_t
{
    GNX_KELT_COMPONENT_PROTOTYPE_UNKNOWN = 0,
    GNX_KELT_COMPONENT_PROTOTYPE_KNOWN = 1,
    GNX_KELT_COMPONENT_PROTOTYPE_KNOWN_WITH_RANGES = 2,
};

// The component type code: the callers' values, only stored and copied here.
using GNX_KELT_COMPONENT_TYPE = std::uint8_t;

// One port occurrence. Copies duplicate the name.
struct GNX_KELT_COMP_PORT_ENTRY
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_COMP_PORT_ENTRY)
    GNX_KELT_COMP_PORT_ENTRY() = default;
    GNX_KELT_COMP_PORT_ENTRY(const GNX_KELT_COMP_PORT_ENTRY& other);
    GNX_KELT_COMP_PORT_ENTRY& operator=(const GNX_KELT_COMP_PORT_ENTRY& other);
    ~GNX_KELT_COMP_PORT_ENTRY();
    // A private copy of the text; null clears.
    void set_port_name(const char* name);

    char* port_name = nullptr;
    std::int32_t port_group_pos = 0;
    GNX_KELT_ITERM* input_port = nullptr;
    GNX_KELT_OTERM* output_port = nullptr;
    bool port_is_used = false;
    std::int32_t port_driver = 0;
};

// One parameter; the name is null for a positional one. Copies duplicate the texts.
struct GNX_KELT_COMP_PARAM_ENTRY
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_COMP_PARAM_ENTRY)
    GNX_KELT_COMP_PARAM_ENTRY() = default;
    GNX_KELT_COMP_PARAM_ENTRY(const GNX_KELT_COMP_PARAM_ENTRY& other);
    GNX_KELT_COMP_PARAM_ENTRY& operator=(const GNX_KELT_COMP_PARAM_ENTRY& other);
    ~GNX_KELT_COMP_PARAM_ENTRY();

    char* name = nullptr;
    char* value = nullptr;
    ACF_VARIABLE_TYPE_ENUM type = ACF_PARAM_TYPE_AUTO;
};

class GNX_KELT_COMPONENT : public GNX_KELT_NODE
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_COMPONENT)
    enum PORT_DIR : std::int32_t
    {
        INPUT = 0,
        OUTPUT = 1,
        BIDIR = 2,
    };
    using PORT_ENTRY_LIST = std::list<GNX_KELT_COMP_PORT_ENTRY*>;
    using PARAMETER_TABLE = std::vector<GNX_KELT_COMP_PARAM_ENTRY*>;

    // No terms, no instance name; `name` becomes the string name. The
    // interface type is kept to 3 bits.
    GNX_KELT_COMPONENT(const char* name, GNX_KELT_COMPONENT_INTERFACE_TYPE interface_type);
    // Interface type 1 when the prototype is known, else 0.
    GNX_KELT_COMPONENT(const char* name, bool prototype_known);
    // For the persistence layer: interface type 0, type 0, only the black-box flag set.
    GNX_KELT_COMPONENT();
    // Leaves the child netlist alive, without a parent.
    ~GNX_KELT_COMPONENT() override;

    // Ports, parameters (positional ones at their positions), library name
    // and black-box flag; not the architecture name, the child netlist or the
    // other flags.
    GNX_KELT_COMPONENT* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // Moves output inversions into the fanouts (an output without fanouts keeps its inversion).
    bool mls_sweep(bool run_silent) override;
    // A component has no port enumeration: both are internal errors.
    DB_INPUT_PORT_TYPE get_input_port_enum(unsigned port_number) const override;
    DB_OUTPUT_PORT_TYPE get_output_port_enum(unsigned port_number) const override;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;
    GNX_KELT_GATE_IS_NOT_IO

    // The tables as the component's own calls keep them, which its copy
    // rebuilds: every port entry present and naming terms of this node only,
    // every parameter with a value of a legal type (or one to be parsed).
    bool tables_match_terms() const;

    // ---- parameters -------------------------------------------------------------------
    // Appends a named parameter. Type 509 takes the type from the value text
    // (the value stored is the normalised text); legal types are 492-509 but 504.
    void set_parameter(const char* name, const char* value, ACF_VARIABLE_TYPE_ENUM type);
    // Sets the positional parameter `index`, growing the table with empty slots.
    void set_parameter_at_pos(std::int32_t index, const char* value, ACF_VARIABLE_TYPE_ENUM type);
    // Name and value become null; for a filled slot they and the type are
    // the entry's (an empty slot leaves the type alone).
    void get_parameter_at_pos(std::int32_t index, const char*& name, const char*& value,
                              ACF_VARIABLE_TYPE_ENUM& type) const;
    // Slots, empty ones included.
    std::uint32_t get_number_of_parameter() const { return std::uint32_t(m_parameter_table.size()); }
    bool has_unnamed_parameter() const { return m_unnamed_parameter; }
    PARAMETER_TABLE::const_iterator begin_const_parameter_table() const { return m_parameter_table.begin(); }
    PARAMETER_TABLE::const_iterator end_const_parameter_table() const { return m_parameter_table.end(); }

    // ---- ports (results through the two term references) ----------------------------------
    // Interface type 0: occurrence `occurrence` (from 0) of the port `name`;
    // with `create`, the missing occurrences up to it are made.
    void retrieve_unknown_port(const char* name, std::int32_t occurrence, GNX_KELT_ITERM*& iterm,
                               GNX_KELT_OTERM*& oterm, bool create, bool case_sensitive);
    // Interface type 0: occurrence `occurrence` of the unnamed group `group_pos`.
    void retrieve_nameless_port(std::int32_t group_pos, std::int32_t occurrence, GNX_KELT_ITERM*& iterm,
                                GNX_KELT_OTERM*& oterm, bool create);
    // Interface types 1 and 2: the port's terms, or the references unchanged.
    void retrieve_known_port_with_unknown_direction(const char* name, GNX_KELT_ITERM*& iterm,
                                                    GNX_KELT_OTERM*& oterm);
    // As above, checking the direction; with `create`, a port not found is made.
    void retrieve_known_port(const char* name, PORT_DIR direction, GNX_KELT_ITERM*& iterm, GNX_KELT_OTERM*& oterm,
                             bool create);
    // Makes the port without looking for it first.
    void add_unique_known_port(const char* name, PORT_DIR direction, GNX_KELT_ITERM*& iterm,
                               GNX_KELT_OTERM*& oterm);
    // Sorts the port and compatible-range tables by name (byte order, stable).
    void sort_compat_range_table();
    PORT_ENTRY_LIST::const_iterator begin_const_port_entry_table() const { return m_port_entry_table.begin(); }
    PORT_ENTRY_LIST::const_iterator end_const_port_entry_table() const { return m_port_entry_table.end(); }
    PORT_ENTRY_LIST::iterator begin_compatible_range_table() { return m_compatible_range_table.begin(); }
    PORT_ENTRY_LIST::iterator end_compatible_range_table() { return m_compatible_range_table.end(); }
    PORT_ENTRY_LIST::const_iterator begin_const_compatible_range_table() const
    {
        return m_compatible_range_table.begin();
    }
    PORT_ENTRY_LIST::const_iterator end_const_compatible_range_table() const
    {
        return m_compatible_range_table.end();
    }
    // Enters every port entry under its name (a later entry replaces an earlier one).
    void reconstruct_table_index();
    // For loaders: the stored interface type, and stored port entries
    // (owned from now on), appended without entering the name index.
    void set_interface_type_for_loading(GNX_KELT_COMPONENT_INTERFACE_TYPE type) { m_interface_type = type & 7u; }
    void append_loaded_port_entry(GNX_KELT_COMP_PORT_ENTRY* entry) { m_port_entry_table.push_back(entry); }

    // ---- accessors ------------------------------------------------------------------------
    GNX_KELT_COMPONENT_INTERFACE_TYPE get_interface_type() const
    {
        return GNX_KELT_COMPONENT_INTERFACE_TYPE(m_interface_type);
    }
    bool is_port_prototype_known() const { return m_interface_type == 1 || m_interface_type == 2; }
    GNX_KELT_COMPONENT_TYPE get_type() const { return m_type; }
    void set_type(GNX_KELT_COMPONENT_TYPE type) { m_type = type; }
    bool has_ordered_port_connections() const { return m_ordered_port_connections; }
    void set_ordered_port_connections(bool value) { m_ordered_port_connections = value; }
    bool has_netlist_for_tdb() const { return m_has_netlist_for_tdb; }
    void set_has_netlist_for_tdb(bool value) { m_has_netlist_for_tdb = value; }
    bool is_verific_blackbox() const { return m_is_verific_blackbox; }
    void set_is_verific_blackbox(bool value) { m_is_verific_blackbox = value; }
    bool has_unique_port() const { return m_unique_port; }
    const char* get_architecture_name() const { return m_arch_name; }
    void set_architecture_name(const char* name);
    const char* get_library_name() const { return m_library_name; }
    void set_library_name(const char* name);
    GNX_KELT_NETLIST* get_child_netlist() const { return m_child_netlist; }
    // Clears the previous child's back link and links the new child (when not null) to this component.
    void set_child_netlist(GNX_KELT_NETLIST* netlist);

private:
    PORT_ENTRY_LIST::iterator begin_port_entry_table() { return m_port_entry_table.begin(); }
    PORT_ENTRY_LIST::iterator end_port_entry_table() { return m_port_entry_table.end(); }

    void check_interface(bool prototype_known) const;
    // The walk of the interface-type-0 ports: `compare` orders an entry
    // against the port asked for (< 0, 0, > 0).
    template <class COMPARE>
    void retrieve_ordered_port(COMPARE compare, const char* name, std::int32_t group_pos, std::int32_t occurrence,
                               GNX_KELT_ITERM*& iterm, GNX_KELT_OTERM*& oterm, bool create);
    void prepare_table_index();
    // Makes the terms of a known port and its entries (name index, compatible range).
    void add_known_port(const char* name, PORT_DIR direction, GNX_KELT_ITERM*& iterm, GNX_KELT_OTERM*& oterm);
    GNX_KELT_ITERM* new_port_iterm();
    GNX_KELT_OTERM* new_port_oterm();
    void add_compatible_range_entry(const GNX_KELT_COMP_PORT_ENTRY& port);
    void copy_ports_to(GNX_KELT_COMPONENT* clone) const;

    // Declared (and stored) in this order; the child and the index are not stored.
    unsigned m_interface_type : 3;
    unsigned m_unique_port : 1;
    unsigned m_unnamed_parameter : 1;
    unsigned m_ordered_port_connections : 1;
    unsigned m_has_netlist_for_tdb : 1;
    unsigned m_is_verific_blackbox : 1;
    GNX_KELT_COMPONENT_TYPE m_type;
    PORT_ENTRY_LIST m_port_entry_table;
    PORT_ENTRY_LIST m_compatible_range_table;
    PARAMETER_TABLE m_parameter_table;
    char* m_arch_name = nullptr;
    char* m_library_name = nullptr;
    GNX_KELT_NETLIST* m_child_netlist = nullptr;
    std::map<std::string, GNX_KELT_COMP_PORT_ENTRY*> m_name_index;
};
