#pragma once
// GNX_KELT_NODE: abstract base of every netlist node (gates, RTL nodes,
// device atoms). See gnx_kelt_sys.h for the model as a whole.

#include "gnx_kelt_pool.h"
#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_persist_hooks.h"
#include "gnx_kelt_sweep_worklist.h"
#include "gnx_kelt_term_vector.h"
#include "gnx_kelt_types.h"

#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_netbase/gnx_atom_handles.h>
#include <orvo_persist/pdb_virtual_object.h>

#include <cstdint>
#include <string>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;
class GNX_RECONFIG_INFO;

GNX_KELT_NODE_CAST_LIST(GNX_KELT_FORWARD_DECLARE_NODE_CLASS)
GNX_KELT_NODE_VIRTUAL_CAST_LIST(GNX_KELT_FORWARD_DECLARE_NODE_CLASS)

class GNX_KELT_NODE : public PDB_VIRTUAL_OBJECT
{
public:
    GNX_KELT_POOLED_CLASS

    // How initialize_clone treats input terminals; any other value leaves
    // the clone's inputs untouched.
    enum CLONE_TYPE : std::int32_t
    {
        CLONE_NO_INPUTS = 0,
        CLONE_CONNECTED = 1,    // cloned inputs are connected to the same drivers
        CLONE_UNCONNECTED = 2,  // cloned inputs keep their connected bit, no driver
    };

    using ITERM_ARRAY = GNX_KELT_TERM_VECTOR<GNX_KELT_ITERM*>;
    using OTERM_ARRAY = GNX_KELT_TERM_VECTOR<GNX_KELT_OTERM*>;

    // Destroys every input (leaving its driver's list), then every output
    // (tying its fanouts to VCC). The netlist removes the node first.
    ~GNX_KELT_NODE() override;
    GNX_KELT_NODE(const GNX_KELT_NODE&) = delete;
    GNX_KELT_NODE& operator=(const GNX_KELT_NODE&) = delete;

    // ---- virtual operations, in slot order ----------------------------------
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override;
    const void* pdb_this_ptr() const override { return this; }
    virtual void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const = 0;
    virtual bool is_input() const;
    virtual bool is_output() const;
    virtual bool is_bidir() const;
    virtual bool is_generic() const { return false; }
    virtual bool is_wysiwyg_generic() const { return false; }
    virtual bool is_wysiwyg() const { return false; }
    virtual bool is_tappable(const GNX_KELT_OTERM*) const { return true; }
    virtual bool is_wire(bool) const { return false; }
    GNX_KELT_NODE_VIRTUAL_CAST_LIST(GNX_KELT_DECLARE_VIRTUAL_NODE_CAST)
    virtual bool extractor_active_level(const GNX_KELT_ITERM*) const { return true; }
    virtual GNX_KELT_OTERM* get_preferred_oterm() const;
    virtual unsigned get_literal_index(const GNX_KELT_OTERM* oterm) const;
    virtual unsigned get_literal_index(const GNX_KELT_ITERM* iterm) const;
    virtual void accept_visitor(GNX_KELT_VISITOR* visitor) = 0;
    virtual HDB_INSTANCE_NAME* get_synfrom_name() const;
    virtual bool mls_sweep(bool run_silent) = 0;
    virtual unsigned get_begin_index_for_iport_order_table() const;
    virtual unsigned get_end_index_for_iport_order_table() const;
    virtual unsigned get_begin_index_for_oport_order_table() const;
    virtual unsigned get_end_index_for_oport_order_table() const;
    virtual unsigned get_input_port_number(DB_INPUT_PORT_TYPE type) const;
    virtual unsigned get_output_port_number(DB_OUTPUT_PORT_TYPE type) const;
    virtual DB_INPUT_PORT_TYPE get_input_port_enum(unsigned port_number) const;
    virtual DB_OUTPUT_PORT_TYPE get_output_port_enum(unsigned port_number) const;
    virtual bool match_basic_features(const GNX_KELT_NODE* other) const;
    virtual bool on_reconfig(GNX_RECONFIG_INFO*) { return false; }
    virtual void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const;
    // The class's port-number table, covering port types begin..end (both included).
    virtual const std::uint16_t* get_input_port_map(unsigned& begin, unsigned& end) const;
    virtual const std::uint16_t* get_output_port_map(unsigned& begin, unsigned& end) const;
    virtual bool is_pin() const { return false; }

    // ---- debug counter --------------------------------------------------------
    static void reset_debug_counter(std::uint32_t n) { s_debug_counter = n; }
    static std::uint32_t return_debug_counter() { return s_debug_counter; }
    void update_debug_number() { m_debug_number = s_debug_counter++; }
    std::uint32_t get_debug_number() const { return m_debug_number; }

    // ---- fields ---------------------------------------------------------------
    GNX_KELT_TYPE get_kelt_type() const { return m_type; }
    // For loaders: restores the stored kind of a default-constructed node.
    void set_kelt_type_for_loading(GNX_KELT_TYPE type) { m_type = type; }
    std::uint32_t get_flags() const { return m_flags; }
    bool test_flags(std::uint32_t mask) const { return (m_flags & mask) != 0; }
    void set_flags(std::uint32_t mask) { m_flags |= mask; }
    void clear_flags(std::uint32_t mask) { m_flags &= ~mask; }
    GNX_KELT_NODE* get_temp_node() const { return m_temp_node; }
    void set_temp_node(GNX_KELT_NODE* node) { m_temp_node = node; }
    GNX_KELT_HIERARCHY* get_hierarchy() const { return m_hierarchy; }
    void set_hierarchy(GNX_KELT_HIERARCHY* hierarchy) { m_hierarchy = hierarchy; }
    std::uint32_t get_instance_name_id() const { return m_name_id; }
    void set_instance_name_id(std::uint32_t id) { m_name_id = id; }
    const char* get_string_name() const { return m_str_name; }
    // Private copy (the buffer is reused when the text fits); null frees it.
    void set_string_name(const char* text);
    GNX_ATOM_NODE* get_containing_atom() const { return m_containing_atom; }
    // Tells the atom interface that the node leaves its atom and joins `atom`.
    void set_containing_atom(GNX_ATOM_NODE* atom);

    // ---- terminal arrays (slots may be null; getters do not check ranges) -----
    unsigned get_input_count() const { return unsigned(m_fanin.size()); }
    unsigned get_output_count() const { return unsigned(m_fanout.size()); }
    unsigned get_ordered_input_count() const { return m_fixed_input_count; }
    unsigned get_ordered_output_count() const { return m_fixed_output_count; }
    GNX_KELT_ITERM* get_input_term(unsigned i) const { return m_fanin[i]; }
    GNX_KELT_ITERM* get_ordered_input_term(unsigned i) const { return m_fanin[i]; }
    GNX_KELT_ITERM* get_unordered_input_term(unsigned i) const { return m_fanin[i]; }
    GNX_KELT_OTERM* get_output_term(unsigned i) const { return m_fanout[i]; }
    GNX_KELT_OTERM* get_ordered_output_term(unsigned i) const { return m_fanout[i]; }
    GNX_KELT_OTERM* get_unordered_output_term(unsigned i) const { return m_fanout[i]; }
    GNX_KELT_OTERM* get_single_oterm() const { return m_fanout[0]; }
    GNX_KELT_ITERM** begin_iterm() { return m_fanin.begin(); }
    GNX_KELT_ITERM** end_iterm() { return m_fanin.end(); }
    GNX_KELT_OTERM** begin_oterm() { return m_fanout.begin(); }
    GNX_KELT_OTERM** end_oterm() { return m_fanout.end(); }
    GNX_KELT_ITERM* const* begin_const_iterm() const { return m_fanin.begin(); }
    GNX_KELT_ITERM* const* end_const_iterm() const { return m_fanin.end(); }
    GNX_KELT_OTERM* const* begin_const_oterm() const { return m_fanout.begin(); }
    GNX_KELT_OTERM* const* end_const_oterm() const { return m_fanout.end(); }
    GNX_KELT_RANGE<GNX_KELT_ITERM**> iterms() { return {begin_iterm(), end_iterm()}; }
    GNX_KELT_RANGE<GNX_KELT_ITERM* const*> citerms() const { return {begin_const_iterm(), end_const_iterm()}; }
    GNX_KELT_RANGE<GNX_KELT_OTERM**> oterms() { return {begin_oterm(), end_oterm()}; }
    GNX_KELT_RANGE<GNX_KELT_OTERM* const*> coterms() const { return {begin_const_oterm(), end_const_oterm()}; }
    static unsigned get_next_port(unsigned i) { return i + 1; }
    static unsigned get_prev_port(unsigned i) { return i - 1; }
    const ITERM_ARRAY& get_fanin_array() const { return m_fanin; }
    const OTERM_ARRAY& get_fanout_array() const { return m_fanout; }

    // ---- status bits ----------------------------------------------------------
    bool has_temporary_name() const;
    void set_has_temporary_name() { m_tmp_name = 1; }
    void reset_has_temporary_name() { m_tmp_name = 0; }
    // A node turning dirty tells a running sweep's worklist (gnx_kelt_sweep_worklist.h).
    bool is_output_dirty() const { return m_output_dirty; }
    void set_output_dirty()
    {
        if (!(m_output_dirty | m_input_dirty)) GNX_KELT_SWEEP_WORKLIST::node_turns_dirty(this);
        m_output_dirty = 1;
    }
    void reset_output_dirty() { m_output_dirty = 0; }
    bool is_input_dirty() const { return m_input_dirty; }
    void set_input_dirty()
    {
        if (!(m_output_dirty | m_input_dirty)) GNX_KELT_SWEEP_WORKLIST::node_turns_dirty(this);
        m_input_dirty = 1;
    }
    void reset_input_dirty() { m_input_dirty = 0; }
    // The node's place in its netlist's sweep worklist (meaningful only while listed there).
    std::uint32_t get_sweep_position() const { return m_sweep_position; }
    void set_sweep_position(std::uint32_t position) { m_sweep_position = position; }
    bool should_keep_checked() const { return m_should_keep_checked; }
    bool should_be_kept() const { return m_should_be_kept; }
    void set_should_be_kept(bool value)
    {
        m_should_be_kept = value;
        m_should_keep_checked = 1;
    }
    void reset_should_be_kept()
    {
        m_should_be_kept = 0;
        m_should_keep_checked = 0;
    }
    bool from_user() const { return m_from_user; }
    void set_from_user() { m_from_user = 1; }
    // False for a node not from the user; otherwise derived from the
    // assignments on first use, and true while it cannot be derived.
    bool keep_fanout_free();
    void set_keep_fanout_free(bool value)
    {
        m_keep_fanout_free = value;
        m_keep_fanout_free_checked = 1;
    }
    bool keep_fanout_free_checked() const { return m_keep_fanout_free_checked; }
    unsigned get_visited_val() const { return m_visited_val; }
    void set_visited_val(unsigned value) { m_visited_val = value & 3u; }
    void reset_visited_val() { m_visited_val = 0; }

    // ---- casts and predicates of the node classes ------------------------------
    GNX_KELT_NODE_CAST_LIST(GNX_KELT_DECLARE_NODE_CAST)

    bool is_apfcontroller() const { return false; }
    bool is_cdr_xgm() const { return false; }
    bool is_clk_delay_cal_ctrl() const { return false; }
    bool is_clk_delay_ctrl() const { return false; }
    bool is_dqs_enable() const { return false; }
    bool is_dqs_enable_control() const { return false; }
    bool is_hssi_calibration_block() const { return false; }
    bool is_hssi_clock_divider() const { return false; }
    bool is_hssi_cmu() const { return false; }
    bool is_hssi_cmu_clock_divider() const { return false; }
    bool is_hssi_cmu_pll() const { return false; }
    bool is_hssi_pcie_hip() const { return false; }
    bool is_hssi_pll() const { return false; }
    bool is_hssi_rx() const { return false; }
    bool is_hssi_rx_pcs() const { return false; }
    bool is_hssi_rx_pma() const { return false; }
    bool is_hssi_tx() const { return false; }
    bool is_hssi_tx_pcs() const { return false; }
    bool is_hssi_tx_pma() const { return false; }
    bool is_lcell() const { return false; }
    bool is_lcell_ff() const { return false; }
    bool is_lcell_hsadder() const { return false; }
    bool is_mac_mult() const { return false; }
    bool is_mac_out() const { return false; }
    bool is_output_phase_alignment() const { return false; }
    bool is_unvm() const { return false; }

    // ---- terminal creation (owned by this node, not yet placed) ---------------
    GNX_KELT_ITERM* create_input_term(DB_INPUT_PORT_TYPE type);
    GNX_KELT_ITERM* create_input_term(const GNX_KELT_INPUT_PORT_SYMBOL& symbol);
    void create_input_term(MEM_SEGMENT* segment, GNX_KELT_ITERM** out, GNX_KELT_NODE* node, DB_INPUT_PORT_TYPE type);
    GNX_KELT_OTERM* create_output_term(DB_OUTPUT_PORT_TYPE type);
    GNX_KELT_OTERM* create_output_term(const HDB_INSTANCE_NAME* name, DB_OUTPUT_PORT_TYPE type);
    GNX_KELT_OTERM* create_output_term(const HDB_INSTANCE_NAME* name, const GNX_KELT_OUTPUT_PORT_SYMBOL& symbol);
    void create_output_term(MEM_SEGMENT* segment, GNX_KELT_OTERM** out, GNX_KELT_NODE* node, DB_OUTPUT_PORT_TYPE type);
    void create_output_term(MEM_SEGMENT* segment, GNX_KELT_OTERM** out, GNX_KELT_NODE* node,
                            const HDB_INSTANCE_NAME* name, DB_OUTPUT_PORT_TYPE type);

    // ---- placement and removal --------------------------------------------------
    // Null empties the slot; a slot holding a different terminal is an internal error.
    void set_input_term(GNX_KELT_ITERM* iterm, unsigned position);
    void set_unordered_input_term(GNX_KELT_ITERM* iterm, unsigned position) { set_input_term(iterm, position); }
    void set_ordered_input_term(GNX_KELT_ITERM* iterm, unsigned position);
    void set_output_term(GNX_KELT_OTERM* oterm, unsigned position);
    GNX_KELT_ITERM* insert_unordered_fanin_term(GNX_KELT_ITERM* iterm);
    GNX_KELT_OTERM* insert_unordered_fanout_term(GNX_KELT_OTERM* oterm);
    GNX_KELT_ITERM* insert_unordered_fanin(GNX_KELT_OTERM* source);
    GNX_KELT_ITERM* insert_unordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port);
    GNX_KELT_OTERM* insert_unordered_fanout(GNX_KELT_ITERM* dest_iterm);
    void set_unordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port, unsigned dest_port_index);
    void set_ordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port, unsigned dest_port_index);
    void clear_ordered_fanin(unsigned position, GNX_KELT_ITERM::CONNECT_STATE state);
    void clear_ordered_fanin(unsigned position, GNX_NET_ITERM::CONNECT_STATE state)
    {
        clear_ordered_fanin(position, GNX_KELT_ITERM::CONNECT_STATE(state));
    }
    void add_ordered_fanin_by_index(unsigned position, unsigned unused, bool invert, GNX_KELT_NODE* source_node,
                                    unsigned source_port, std::uint32_t oterm_flags);
    // Replaces the input at `position` by a new one driven by the source;
    // returns the node that drove the old input (null when none did).
    GNX_KELT_NODE* swap_ordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port, unsigned position);
    void remove_unordered_fanin_term(GNX_KELT_ITERM* iterm);
    // Removes the first input driven by `source` (every one when `all`); true when one was removed.
    bool remove_unordered_fanin_term(GNX_KELT_OTERM* source, bool all);
    bool remove_unordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port, bool all);
    void remove_unordered_fanout_term(GNX_KELT_OTERM* oterm);
    void swap_oterm(unsigned position, GNX_KELT_NODE* other_node, unsigned other_position);
    void increase_fanout_capacity(unsigned n) { m_fanout.reserve(m_fanout.size() + n); }

    // ---- queries ----------------------------------------------------------------
    GNX_KELT_ITERM* get_single_iterm() const;
    GNX_KELT_OTERM* get_fanin_term(unsigned position) const;
    GNX_KELT_NODE* get_fanin_node(unsigned position) const;
    GNX_KELT_OTERM* get_ordered_fanin_term(unsigned position) const;
    bool has_fanin() const;
    // Some output has a fan-out: the count kept by the outputs' connection
    // operations, so the sweep's test is one load (debug builds check it
    // against the outputs).
    bool has_fanout() const
    {
#ifndef NDEBUG
        check_outputs_with_fanout();
#endif
        return m_outputs_with_fanout != 0;
    }
    // Outputs that have a fan-out, counted over the output array; the
    // loaders set the kept count from it once the outputs are read.
    unsigned count_outputs_with_fanout() const;
    void recount_outputs_with_fanout() { m_outputs_with_fanout = std::int32_t(count_outputs_with_fanout()); }
    bool has_constant_fanin() const;
    bool has_non_constant_fanin() const;
    unsigned get_number_of_fanin() const;
    unsigned get_number_of_fanin_nodes() const;
    int get_number_of_fanout() const;
    unsigned get_number_of_fanout_nodes() const;
    void clear_all_term_flags(std::uint32_t mask);

    // ---- names (with the netlist's names) ----------------------------------------
    // The name of m_name_id in the node's namespace, or null.
    HDB_INSTANCE_NAME* get_instance_name();
    const HDB_INSTANCE_NAME* get_instance_name() const;
    // The name must belong to the node's namespace; null clears the id.
    void set_instance_name(HDB_INSTANCE_NAME* name);
    // Names the preferred output (when the node has one) or the node, as temporary.
    void set_synthesized_name(HDB_INSTANCE_NAME* name);
    // Printable path: the preferred output's, else the node's name, its
    // synthesis source with "~synth", the string name or "No instance name".
    std::string get_string_hpath() const;
    const std::string& get_string_hpath(std::string& buffer) const;
    std::string get_debug_name() const;
    std::string get_string_type_name() const;
    std::string get_stl_string_type_name() const;

    // Persistence (defined in persist/). The node base is abstract: a node is
    // stored as its own class, which stores this base part first.
    static PDB_ABSTRACT_CLASS_THUNK<GNX_KELT_NODE>& s_thunk;
    static const PDB_STATIC_THUNK_INFO* pdb_thunk();
    // The base part's serializer, both directions.
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);

protected:
    // Default constructor for the persistence layer: takes no debug number.
    GNX_KELT_NODE();
    // Sets up the fixed slots (inputs null; outputs created sharing the
    // node's name) and takes the next debug number.
    GNX_KELT_NODE(GNX_KELT_TYPE type, const HDB_INSTANCE_NAME* name, unsigned fixed_input_count,
                  unsigned fixed_output_count);

private:
    friend class GNX_KELT_ITERM;
    friend class GNX_KELT_OTERM;

    void clone_input_list(GNX_KELT_NODE* clone, CLONE_TYPE type) const;
    void clone_output_list(GNX_KELT_NODE* clone) const;
    unsigned resize_unordered_input_array();
    unsigned resize_unordered_output_array();
    void swap_output_terms(unsigned position, GNX_KELT_NODE* other_node, unsigned other_position);
    void place_input(GNX_KELT_ITERM* iterm, unsigned position);
    void check_outputs_with_fanout() const;
    void destroy_inputs();
    void destroy_outputs();

    static std::uint32_t s_debug_counter;

    // Declared (and stored) in this order; the containing atom is not stored.
    std::uint16_t m_fixed_input_count;
    std::uint16_t m_fixed_output_count;
    std::uint32_t m_flags;
    GNX_KELT_NODE* m_temp_node;
    ITERM_ARRAY m_fanin;
    OTERM_ARRAY m_fanout;
    GNX_KELT_HIERARCHY* m_hierarchy;
    GNX_KELT_TYPE m_type;
    std::uint32_t m_name_id;
    char* m_str_name;
    GNX_ATOM_NODE* m_containing_atom;
    std::uint32_t m_debug_number;
    unsigned m_tmp_name : 1;
    unsigned m_output_dirty : 1;
    unsigned m_input_dirty : 1;
    unsigned m_should_keep_checked : 1;
    unsigned m_should_be_kept : 1;
    unsigned m_from_user : 1;
    unsigned m_keep_fanout_free : 1;
    unsigned m_keep_fanout_free_checked : 1;
    unsigned m_visited_val : 2;
    // Not stored: set by the sweep that lists the node.
    std::uint32_t m_sweep_position = GNX_KELT_SWEEP_WORKLIST::NO_POSITION;
    // Not stored: outputs whose m_node is this node and whose fan-out list is
    // not empty, kept by the outputs (signed: a failed load's teardown may
    // take it below zero before the node goes).
    std::int32_t m_outputs_with_fanout = 0;
};

// Bit 0 of a node's m_flags: scratch of the distinct-node counts and of the
// netlist destructor, always left clear (see gnx_kelt_sys.h).
constexpr std::uint32_t GNX_KELT_SCRATCH_FLAG = 1u;
// Bit 22 of a node's m_flags, which both kinds of register carry and copy
// between them (GNX_KELT_DFF::FLAG_BIT_22).
constexpr std::uint32_t GNX_KELT_REGISTER_FLAG_BIT_22 = 1u << 22;

// Counts the distinct nodes that `for_each_node (fn)` passes to fn (it must
// pass the same nodes on every call); the scratch bit is clear afterwards.
template <typename FOR_EACH_NODE>
unsigned gnx_kelt_count_distinct_nodes(FOR_EACH_NODE&& for_each_node)
{
    for_each_node([](GNX_KELT_NODE* node) { node->clear_flags(GNX_KELT_SCRATCH_FLAG); });
    unsigned count = 0;
    for_each_node([&count](GNX_KELT_NODE* node) {
        if (node->test_flags(GNX_KELT_SCRATCH_FLAG)) return;
        node->set_flags(GNX_KELT_SCRATCH_FLAG);
        ++count;
    });
    for_each_node([](GNX_KELT_NODE* node) { node->clear_flags(GNX_KELT_SCRATCH_FLAG); });
    return count;
}

// Node order key of DAG sorting: the smallest rank (signed) among the outputs
// that have fanout, 0 when none has.
std::int32_t gnx_kelt_dag_order_key(const GNX_KELT_NODE* node);
inline bool gnx_kelt_dag_order_less(const GNX_KELT_NODE* a, const GNX_KELT_NODE* b)
{
    return gnx_kelt_dag_order_key(a) < gnx_kelt_dag_order_key(b);
}

// Recognizes an earlier-family logic cell that implements a latch with its
// own LUT. Out values are only set, never cleared: the caller initializes them.
bool gnx_is_a_latch(const GNX_KELT_NODE* node, bool& no_extra_inputs, bool& active_low_enable,
                    bool& active_low_force0, bool& active_low_force1, DB_INPUT_PORT_TYPE& force0_port,
                    DB_INPUT_PORT_TYPE& force1_port, DB_INPUT_PORT_TYPE& enable_port, DB_INPUT_PORT_TYPE& data_port,
                    DB_INPUT_PORT_TYPE& feedback_port);

// What each node class's typed clone() answers: the node its clone_node
// builds, as the class itself.
template <class GATE>
GATE* gnx_kelt_clone_gate(const GATE* gate, MEM_SEGMENT* segment, GNX_KELT_NODE::CLONE_TYPE type)
{
    GNX_KELT_NODE* copy = nullptr;
    gate->clone_node(segment, &copy, type);
    return static_cast<GATE*>(copy);
}

// Checked cast: the node as CLASS when it is of CLASS's own node kind (the
// node-class table gives it) and of that class; null otherwise, also for null.
template <class CLASS>
CLASS* gnx_kelt_node_as(GNX_KELT_NODE* node)
{
    return (node != nullptr && node->get_kelt_type() == GNX_KELT_NODE_CLASS_KIND<CLASS>::value)
               ? dynamic_cast<CLASS*>(node)
               : nullptr;
}
template <class CLASS>
const CLASS* gnx_kelt_node_as(const GNX_KELT_NODE* node)
{
    return gnx_kelt_node_as<CLASS>(const_cast<GNX_KELT_NODE*>(node));
}
