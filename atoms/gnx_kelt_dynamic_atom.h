#pragma once
// GNX_KELT_DYNAMIC_ATOM: a netlist node (kind 69, not an atom of the atom
// base class) whose ports and parameters come from the atom definition that
// the atom-definition library holds under its type name.
//
// Construction builds the node from the definition: ordered input and
// output counts, the ordered outputs named after their ports, an unordered
// output port adding as many outputs as its width, and every parameter at
// its default. set_parameters then replaces the defaults by the instance's
// assigned values (options of the instance name); an illegal value is error
// 14024 and leaves the default. The caller places the input terms.
//
// Parameter values live in a GNX_PROPERTY_TABLE under the key
// (GNX_PROPERTY_KEY::PARAMETER, accessor symbol of the parameter): bool,
// int and uint values as themselves, enumeration, string and time values as
// symbols, bit vectors as bit vectors. The typed getters take the
// parameter's name symbol; a parameter without a value of the getter's type
// is an internal error.
//
// The node takes no part in the sweep (mls_sweep changes nothing) and no
// visitor operation (accept_visitor does nothing). A clone carries the
// current values, not the defaults.

#include "gnx_kelt_node.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_property_table_sys.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_timevalues/big_time.h>

#include <string>
#include <vector>

class GNX_KELT_DYNAMIC_ATOM : public GNX_KELT_NODE
{
public:
    // Persistence (defined in persist/). Loading a type name without an atom
    // definition fails the load: the definitions are registered first.
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_DYNAMIC_ATOM)
    using PARAM_SYMBOL = VLSYM_SCOPED_SYMBOL<CGA_PARAM_NAMESPACE>;
    using ENUM_SYMBOL = VLSYM_SCOPED_SYMBOL<CGA_ENUM_DATA_VALUE_NAMESPACE>;
    // The namespace of string and time values.
    using VALUE_SYMBOL = VLSYM_SCOPED_SYMBOL<GNX_ATOM_DEFINITION_NAMESPACE>;

    // As the persistence layer makes it: empty type name, empty table, no terms.
    GNX_KELT_DYNAMIC_ATOM();
    // A type name without an atom definition is an internal error.
    GNX_KELT_DYNAMIC_ATOM(HDB_INSTANCE_NAME* name, const char* type_name);
    ~GNX_KELT_DYNAMIC_ATOM() override;

    // ---- parameters -------------------------------------------------------------------
    // Every parameter of the definition at its default.
    void set_default_parameters();
    // The instance's assigned values in place of the defaults; false when any
    // assigned value was illegal (each one is error 14024). Every parameter is
    // handled.
    bool set_parameters();

    ZOL_BOOL_VECTOR get_bitvec_parameter_value(PARAM_SYMBOL param) const;
    ENUM_SYMBOL get_enum_parameter_value(PARAM_SYMBOL param) const;
    bool get_bool_parameter_value(PARAM_SYMBOL param) const;
    std::uint32_t get_uint_parameter_value(PARAM_SYMBOL param) const;
    std::int32_t get_int_parameter_value(PARAM_SYMBOL param) const;
    std::string get_string_parameter_value(PARAM_SYMBOL param) const;
    BIG_TIME get_time_parameter_value(PARAM_SYMBOL param) const;

    const GNX_PROPERTY_TABLE& get_parameters() const { return m_parameters; }
    GNX_PROPERTY_TABLE& get_parameters() { return m_parameters; }

    // ---- definition and ports ------------------------------------------------------------
    const std::string& get_type() const { return m_dynamic_atom_type; }
    // For loading.
    void set_type(const std::string& type_name) { m_dynamic_atom_type = type_name; }
    // The definition of the type name (internal error when there is none).
    const GNX_ATOM_DEFINITION* get_definition() const;
    const GNX_ATOM_PORT_DEFINITIONS& get_port_definitions() const;
    const GNX_ATOM_PARAM_DEFINITIONS& get_param_definitions() const;
    // The port definition of the term's port; null when the definition has none.
    const GNX_ATOM_PORT_DEFINITION* get_input_port_definition(const GNX_KELT_ITERM* iterm) const;
    const GNX_ATOM_PORT_DEFINITION* get_output_port_definition(const GNX_KELT_OTERM* oterm) const;
    // The port's name; a port the definition does not have is an internal error.
    std::string get_port_name(const GNX_KELT_ITERM* iterm) const;
    std::string get_port_name(const GNX_KELT_OTERM* oterm) const;
    // The n-th (from 0) output whose port symbol is `port`, or null.
    GNX_KELT_OTERM* get_output_term_by_type(const GNX_KELT_OUTPUT_PORT_SYMBOL& port, unsigned n) const;

    // ---- node operations ------------------------------------------------------------------
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_DYNAMIC_ATOM* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    // The first output of the definition's preferred port; null without one.
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    // How many terms before this one (of its direction) have its port symbol.
    unsigned get_literal_index(const GNX_KELT_OTERM* oterm) const override;
    unsigned get_literal_index(const GNX_KELT_ITERM* iterm) const override;
    void accept_visitor(GNX_KELT_VISITOR*) override {}
    bool mls_sweep(bool) override { return false; }
    // The same fixed input count, node kind and type name; values do not count.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    using GNX_KELT_NODE::initialize_clone;
    // The node's copy, then the property table assigned.
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_DYNAMIC_ATOM* clone, CLONE_TYPE type) const;
    GNX_KELT_DYNAMIC_ATOM* cast_to_kelt_dynamic_atom() { return this; }
    const GNX_KELT_DYNAMIC_ATOM* cast_to_kelt_dynamic_atom() const { return this; }

private:
    static const GNX_ATOM_DEFINITION& definition_of(const char* type_name);
    void create_output_terms(const GNX_ATOM_DEFINITION& definition);
    // Stores a value text of the parameter (its default when `text` is null).
    void store_value(const GNX_ATOM_DEFINITION_PARAM& param, const char* text);
    template <class T>
    const T& value_of(PARAM_SYMBOL param) const;

    std::string m_dynamic_atom_type;
    GNX_PROPERTY_TABLE m_parameters;
};
