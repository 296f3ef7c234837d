#pragma once
// GNX_KELT_GENERIC: the generic atom node of libdb_gnx_kelt_generic.so.
//
// A generic node (node kind 68) takes its ports and parameters from an atom
// definition that the registry WYS_GENERIC_DEFINITIONS keeps by type name,
// instead of from code. The netlist library meets it only through the node
// interface: is_generic() answers true, node visitors skip it and the sweep
// never changes it.
//
// Ports. Input port i of the definition owns position i of the input-term
// vector (its fixed term, literal index 0); positions from the definition's
// input port count on hold variable terms, each recorded with its port index
// in m_variable_iterm_types. The variable terms of one port are numbered 1, 2,
// 3 ... in the order of their positions, so a caller that wants them numbered
// 1 to n attaches them in that order (the literal passed to an attach is only
// tested against 0). Outputs follow the same rules. Every input term has port
// type DB_GENERIC_IN, every output term DB_GENERIC_OUT.
//
//   GNX_KELT_GENERIC* node = GNX_KELT_GENERIC::create_node(WYS_TYPE_NAME("my_type"));
//   GNX_KELT_ITERM* a = node->create_input_term(DB_GENERIC_IN);
//   node->set_input_term_by_type(a, WYS_PORT_NAME("data"), 0);   // the fixed term of "data"
//   GNX_KELT_ITERM* b = node->create_input_term(DB_GENERIC_IN);
//   node->set_input_term_by_type(b, WYS_PORT_NAME("data"), 1);   // "data" literal 1
//
// Parameters. Four maps (bit vector, enumeration, bool, unsigned) hold one
// entry per parameter of the definition, keyed by its accessor and set to its
// default at creation. Getters and setters answer false for an invalid
// accessor or one that is not a parameter of that kind; no setter adds a key.
//
// Ownership. The node owns its terms (through the node base), its definition
// holder and its maps; the definition belongs to the registry. A term is held
// in one slot of one node only.

#include "gnx_kelt_node.h"

#include <orvo_atominfo/wys_generic.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_persist/pdb_thunk.h>
#include <orvo_runenums/dyn_enum.h>

#include <cstdint>
#include <map>

class MEM_SEGMENT;
class PDB_SEGMENT;

// Holder of a generic node's definition (not owned: the registry's).
class GNX_KELT_GENERIC_XML_DATA
{
public:
    GNX_KELT_GENERIC_XML_DATA() = default;
    explicit GNX_KELT_GENERIC_XML_DATA(const WYS_GENERIC_DEFINITION* definition) : m_definition(definition) {}
    ~GNX_KELT_GENERIC_XML_DATA() { m_definition = nullptr; }
    GNX_KELT_GENERIC_XML_DATA(const GNX_KELT_GENERIC_XML_DATA&) = delete;
    GNX_KELT_GENERIC_XML_DATA& operator=(const GNX_KELT_GENERIC_XML_DATA&) = delete;

    const WYS_GENERIC_DEFINITION* get_definition() const { return m_definition; }
    void set_definition(const WYS_GENERIC_DEFINITION* definition) { m_definition = definition; }

    // Stored form: the definition's type name. Loading a name the registry
    // does not know fails the load.
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);
    static const PDB_STATIC_THUNK_INFO* pdb_thunk();
    static PDB_CLASS_THUNK<GNX_KELT_GENERIC_XML_DATA> s_thunk;

private:
    const WYS_GENERIC_DEFINITION* m_definition = nullptr;
};

class GNX_KELT_GENERIC : public GNX_KELT_NODE
{
public:
    // A node of the named type; a name the registry does not know is an internal error.
    static GNX_KELT_GENERIC* create_node(const WYS_TYPE_NAME& name);
    static GNX_KELT_GENERIC* create_node(const WYS_GENERIC_DEFINITION* definition);

    // For loading and cloning: no definition, no terms, empty maps.
    GNX_KELT_GENERIC();
    ~GNX_KELT_GENERIC() override;

    // ---- virtual operations of the node ------------------------------------------
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override;
    const void* pdb_this_ptr() const override { return this; }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    bool is_generic() const override { return true; }
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    unsigned get_literal_index(const GNX_KELT_OTERM* oterm) const override;
    unsigned get_literal_index(const GNX_KELT_ITERM* iterm) const override;
    void accept_visitor(GNX_KELT_VISITOR*) override {}
    bool mls_sweep(bool) override { return false; }

    // ---- ports ------------------------------------------------------------------
    WYS_TYPE_NAME get_kelt_type_name() const;
    const WYS_GENERIC_DEFINITION* get_definition() const;
    bool implements_input_port(const WYS_PORT_NAME& port) const;
    bool implements_output_port(const WYS_PORT_NAME& port) const;
    const WYS_GENERIC_INPUT_PORT* get_input_port_definition(const GNX_KELT_ITERM* iterm) const;
    const WYS_GENERIC_OUTPUT_PORT* get_output_port_definition(const GNX_KELT_OTERM* oterm) const;

    // Literal 0 places the term at the port's fixed position; any other literal
    // appends it as the port's next variable term. The term must be this node's,
    // of port type DB_GENERIC_IN (DB_GENERIC_OUT), and not held by the node yet,
    // except that a variable term attached again with a literal other than 0
    // only takes the new port.
    void set_input_term_by_type(GNX_KELT_ITERM* iterm, const WYS_PORT_NAME& port, std::uint16_t literal);
    void set_output_term_by_type(GNX_KELT_OTERM* oterm, const WYS_PORT_NAME& port, std::uint16_t literal);
    // Null when the port has no term with that literal index.
    GNX_KELT_ITERM* get_input_term_by_type(const WYS_PORT_NAME& port, std::uint16_t literal) const;
    GNX_KELT_OTERM* get_output_term_by_type(const WYS_PORT_NAME& port, std::uint16_t literal) const;

    // ---- parameters ---------------------------------------------------------------
    bool get_bool_data(DYN_ENUM accessor, bool* value) const;
    bool get_uint_data(DYN_ENUM accessor, unsigned* value) const;
    bool get_enum_data(DYN_ENUM accessor, DYN_ENUM* value) const;
    bool get_bitvec_data(DYN_ENUM accessor, ZOL_BOOL_VECTOR* value) const;
    bool set_bool_data(DYN_ENUM accessor, const bool& value);
    bool set_uint_data(DYN_ENUM accessor, const unsigned& value);
    bool set_enum_data(DYN_ENUM accessor, const DYN_ENUM& value);
    bool set_bitvec_data(DYN_ENUM accessor, const ZOL_BOOL_VECTOR& value);

    // Read-only views for checks and the stored form.
    using ITERM_TYPES = std::map<GNX_KELT_ITERM*, std::uint32_t>;
    using OTERM_TYPES = std::map<GNX_KELT_OTERM*, std::uint32_t>;
    const ITERM_TYPES& get_variable_iterm_types() const { return m_variable_iterm_types; }
    const OTERM_TYPES& get_variable_oterm_types() const { return m_variable_oterm_types; }

    // ---- stored form ------------------------------------------------------------------
    // The node part, the holder as an owned object (a holder shared by two
    // nodes fails the save, a file that names one holder twice fails the
    // load), then the six maps. A loaded node is checked once the whole file
    // is read: every variable term is one of its own, at a variable position,
    // on a port its definition has.
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);
    static const PDB_STATIC_THUNK_INFO* pdb_thunk();
    static PDB_CLASS_THUNK<GNX_KELT_GENERIC> s_thunk;

private:
    explicit GNX_KELT_GENERIC(const WYS_GENERIC_DEFINITION* definition);

    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;
    void clone_variable_iterm_types(GNX_KELT_GENERIC* clone) const;
    void clone_variable_oterm_types(GNX_KELT_GENERIC* clone) const;
    void initalize_parameters_from_definition(const WYS_GENERIC_PARAM_DEFINITIONS* params);

    const WYS_GENERIC_INPUT_PORT* get_input_port_definition(const WYS_PORT_NAME& port) const;
    const WYS_GENERIC_INPUT_PORT* get_input_port_definition(unsigned index) const;
    const WYS_GENERIC_INPUT_PORT* get_input_port_definition_no_assert(const WYS_PORT_NAME& port) const;
    const WYS_GENERIC_OUTPUT_PORT* get_output_port_definition(const WYS_PORT_NAME& port) const;
    const WYS_GENERIC_OUTPUT_PORT* get_output_port_definition(unsigned index) const;
    const WYS_GENERIC_OUTPUT_PORT* get_output_port_definition_no_assert(const WYS_PORT_NAME& port) const;

    // What the input and output forms of attaching a term and of a term's port share.
    template <class SIDE>
    void attach_term(typename SIDE::TERM* term, const WYS_PORT_NAME& port, std::uint16_t literal);
    template <class SIDE>
    const typename SIDE::PORT* port_definition_of_term(const typename SIDE::TERM* term) const;
    template <class SIDE>
    auto& variable_types() const
    {
        if constexpr (SIDE::INPUT)
            return const_cast<ITERM_TYPES&>(m_variable_iterm_types);
        else
            return const_cast<OTERM_TYPES&>(m_variable_oterm_types);
    }

    // Why a loaded node's holder or variable-term maps do not fit its terms and
    // definition; empty when they do.
    std::string loaded_inconsistency() const;

    // Tests reach the maps directly to write what no operation writes (a damaged file).
    friend struct GNX_KELT_GENERIC_TEST_PEER;

    GNX_KELT_GENERIC_XML_DATA* m_xml_data = nullptr;
    ITERM_TYPES m_variable_iterm_types;
    OTERM_TYPES m_variable_oterm_types;
    std::map<DYN_ENUM, ZOL_BOOL_VECTOR> m_bitvec_params;
    std::map<DYN_ENUM, DYN_ENUM> m_enum_params;
    std::map<DYN_ENUM, bool> m_bool_params;
    std::map<DYN_ENUM, std::uint32_t> m_uint_params;
};

// The switch "GNX_ATOM_GENERIC_ENABLE_HACKS_FOR_PROTOTYPE" (default false),
// read on the first call only.
bool gnx_kelt_generic_enable_hacks_for_prototype();
