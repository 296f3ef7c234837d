#pragma once
// GNX_KELT_OPERATOR (kind 44): one word-level operation of the RTL netlist
// (adder, multiplier, multiplexer, decoder, ...) before it is mapped to gates.
//
// Its terms are grouped into named port entries (GNX_KELT_OPER_PORT_ENTRY),
// each a single bit or a bit array of one direction, so that callers reach an
// operand bit as (port type, bit index). The constructor builds the entries
// of the kind with empty arrays; a bit's term is created when a caller first
// asks for it (get_iterm, get_oterm) and appended to the node's unordered
// terms, so the node's term order is the order of first use until
// reorder_iterms_and_oterms puts it into port order. The node owns the terms;
// an entry only points at them.
//
// The sweep step (gnx_kelt_operator_sweep.cpp) moves output inversions into
// the fanouts and simplifies MUX, SELECTOR, DECODER, EQUAL, BUS_IN and
// BUS_OUT operators with constant or repeated inputs.

#include "gnx_kelt_gate_common.h"

#include <cstdint>
#include <vector>

class MEM_SEGMENT;

enum GNX_OPER_TYPE : std::uint8_t
{
    GNX_OPER_ADDITION = 0,
    GNX_OPER_MULTIPLY = 1,
    GNX_OPER_DIVIDE = 2,
    GNX_OPER_MOD = 3,
    GNX_OPER_LEFT_SHIFT = 4,
    GNX_OPER_RIGHT_SHIFT = 5,
    GNX_OPER_ROT_LEFT = 6,
    GNX_OPER_ROT_RIGHT = 7,
    GNX_OPER_LESS_THAN = 8,
    GNX_OPER_MUX = 9,
    GNX_OPER_SELECTOR = 10,
    GNX_OPER_DECODER = 11,
    GNX_OPER_PRIO_SELECTOR = 12,
    GNX_OPER_ADDSUB = 13,
    GNX_OPER_BUS_MUX = 14,
    GNX_OPER_CHOICE = 15,
    GNX_OPER_EQUAL = 16,
    GNX_OPER_KIND_17 = 17,  // one array in, one out; its type name has no suffix
    GNX_OPER_BUS_IN = 18,
    GNX_OPER_BUS_OUT = 19,
    GNX_OPER_REG_SEC_SIG_PROXY = 20,
    GNX_OPER_ENABLED_DECODER = 21,
    GNX_OPER_POW = 22,
    GNX_OPER_REM = 23,
};
constexpr unsigned GNX_OPER_KIND_COUNT = 24;

enum GNX_OPER_PORT_DIR : std::uint32_t
{
    GNX_OPER_PORT_DIR_IN = 0,
    GNX_OPER_PORT_DIR_OUT = 1,
};

// Role of a port entry.
enum GNX_OPER_PORT_TYPE : std::uint32_t
{
    GNX_OPER_PORT_CIN = 0,
    GNX_OPER_PORT_A = 1,  // also the selects of MUX/SELECTOR/PRIO_SELECTOR and a decoder's input
    GNX_OPER_PORT_B = 2,  // also the data bits of MUX/SELECTOR/PRIO_SELECTOR
    GNX_OPER_PORT_O = 3,
    GNX_OPER_PORT_COUT = 4,
    GNX_OPER_PORT_AMOUNT = 5,
    GNX_OPER_PORT_ADDNSUB = 6,
    GNX_OPER_PORT_BUSMUX_SEL = 7,
    GNX_OPER_PORT_EN = 8,
};

// The caller's choice of dedicated hardware; only stored and copied here.
using GNX_USE_DEDICATED_HARDWARE_TYPE = std::uint8_t;

class GNX_KELT_OPER_PORT_ENTRY
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_OPER_PORT_ENTRY)
    GNX_KELT_OPER_PORT_ENTRY() = default;
    GNX_KELT_OPER_PORT_ENTRY(const char* name, GNX_OPER_PORT_DIR dir, GNX_OPER_PORT_TYPE type, bool arrayed);
    // Copies own their name text.
    GNX_KELT_OPER_PORT_ENTRY(const GNX_KELT_OPER_PORT_ENTRY& other);
    GNX_KELT_OPER_PORT_ENTRY& operator=(const GNX_KELT_OPER_PORT_ENTRY& other);
    ~GNX_KELT_OPER_PORT_ENTRY();

    const char* base_name() const { return m_base_name; }
    GNX_OPER_PORT_DIR get_dir() const { return m_dir; }
    GNX_OPER_PORT_TYPE get_type() const { return m_type; }
    bool is_arrayed() const { return m_array; }
    // The size of the array of the entry's direction.
    unsigned get_width() const;

    // Grow the array with null elements until the index exists, then store.
    void set_iterm(unsigned index, GNX_KELT_ITERM* iterm);
    void set_oterm(unsigned index, GNX_KELT_OTERM* oterm);
    // Null beyond the array.
    GNX_KELT_ITERM* get_iterm(unsigned index) const { return index < m_iterm_array.size() ? m_iterm_array[index] : nullptr; }
    GNX_KELT_OTERM* get_oterm(unsigned index) const { return index < m_oterm_array.size() ? m_oterm_array[index] : nullptr; }

    // Exchanges base names and port types with an entry of the same
    // direction; the bits stay where they are.
    void swap_port(GNX_KELT_OPER_PORT_ENTRY* other_port);
    // Removes the last bit of the direction's array; fewer than two bits left
    // make the entry a single bit.
    void drop_high_bit();
    // Consistency of the entry (debug lines at level 2, internal errors).
    void check_port() const;
    // A direction of the two, and no term in the array of the other.
    bool holds_only_its_direction() const;

private:
    char* m_base_name = nullptr;
    GNX_OPER_PORT_DIR m_dir = GNX_OPER_PORT_DIR_IN;
    GNX_OPER_PORT_TYPE m_type = GNX_OPER_PORT_CIN;
    bool m_array = false;
    std::vector<GNX_KELT_ITERM*> m_iterm_array;
    std::vector<GNX_KELT_OTERM*> m_oterm_array;
};

class GNX_KELT_OPERATOR : public GNX_KELT_NODE
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_OPERATOR)
    using PORT_ENTRY_TABLE = std::vector<GNX_KELT_OPER_PORT_ENTRY*>;

    // The kind's port entries, with empty arrays; no terms. A kind above 23 is
    // an internal error.
    GNX_KELT_OPERATOR(const char* name, GNX_OPER_TYPE type);
    // For the persistence layer: every field 0, no entries.
    GNX_KELT_OPERATOR();
    ~GNX_KELT_OPERATOR() override;

    GNX_KELT_OPERATOR* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    // The first output term; null when there is none.
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    DB_INPUT_PORT_TYPE get_input_port_enum(unsigned port_number) const override;
    DB_OUTPUT_PORT_TYPE get_output_port_enum(unsigned port_number) const override;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;

    GNX_OPER_TYPE get_type() const { return m_type; }
    bool is_signed() const { return m_sign; }
    void set_signed() { m_sign = true; }
    void set_unsigned() { m_sign = false; }
    GNX_USE_DEDICATED_HARDWARE_TYPE use_dedicated_hardware() const { return m_use_dedicated_hardware; }
    void set_use_dedicated_hardware(GNX_USE_DEDICATED_HARDWARE_TYPE value) { m_use_dedicated_hardware = value; }
    std::int32_t get_partition_id() const { return m_partition_id; }
    void set_partition_id(std::int32_t id) { m_partition_id = id; }

    PORT_ENTRY_TABLE::const_iterator begin_const_port_entry_table() const { return m_port_entry_table.begin(); }
    PORT_ENTRY_TABLE::const_iterator end_const_port_entry_table() const { return m_port_entry_table.end(); }

    // The first entry of the port type, or null.
    GNX_KELT_OPER_PORT_ENTRY* get_port(GNX_OPER_PORT_TYPE type) const;
    // The width of the first entry of the port type (which must exist).
    unsigned get_width(GNX_OPER_PORT_TYPE type) const;
    // The term of a bit, created on first use.
    GNX_KELT_ITERM* get_iterm(GNX_OPER_PORT_TYPE type, unsigned index);
    GNX_KELT_OTERM* get_oterm(GNX_OPER_PORT_TYPE type, unsigned index);

    // Places the terms in the node's arrays in port order.
    void reorder_iterms_and_oterms();
    // The port table as the node's own calls keep it: a kind that exists,
    // entries named as the kind's ports, each holding terms of its own
    // direction only, each bit a term of the node at its own slot, no term
    // in two bits (the copy takes the bits' positions from the terms).
    bool port_table_matches_terms() const;
    // Exchanges the operands "a" and "b" (kinds ADD, MULT, DIV, LESS_THAN,
    // ADDSUB and BUSMUX only).
    void swap_port_a_b();
    void check_operator() const;
    // Dump at debug level 2.
    void print_operator() const;

protected:
    void add_port(const char* name, GNX_OPER_PORT_DIR dir, GNX_OPER_PORT_TYPE type);
    void add_port_array(const char* name, GNX_OPER_PORT_DIR dir, GNX_OPER_PORT_TYPE type);

private:
    PORT_ENTRY_TABLE::iterator begin_port_entry_table() { return m_port_entry_table.begin(); }
    PORT_ENTRY_TABLE::iterator end_port_entry_table() { return m_port_entry_table.end(); }
    void push_port_entry_table(GNX_KELT_OPER_PORT_ENTRY* entry) { m_port_entry_table.push_back(entry); }
    GNX_KELT_OPER_PORT_ENTRY* get_port(const char* name) const;
    GNX_KELT_OPER_PORT_ENTRY* get_port_in_dir(GNX_OPER_PORT_TYPE type, GNX_OPER_PORT_DIR dir, unsigned index) const;
    // The class's own clone steps after the node base's.
    void initialize_operator_clone(MEM_SEGMENT* segment, GNX_KELT_OPERATOR* clone, CLONE_TYPE type) const;

    // The kinds' sweep steps (gnx_kelt_operator_sweep.cpp).
    bool sweep_mux();
    bool sweep_selector();
    // A selector the step cannot simplify (widths, unconnected inputs it reads): said on the debug channel.
    bool selector_shape_fault();
    void remove_gnd_select_pairs();
    bool sweep_decoder();
    bool sweep_equal();
    bool sweep_bus();

    // Declared (and stored) in this order.
    GNX_OPER_TYPE m_type;
    bool m_sign;
    GNX_USE_DEDICATED_HARDWARE_TYPE m_use_dedicated_hardware;
    std::int32_t m_partition_id;
    PORT_ENTRY_TABLE m_port_entry_table;
};

// Input-term operations of the operator sweep, also used by the parameter
// processing and connectivity checks of the atoms.
// The target takes the source's connection (the source must be connected).
void gnx_kelt_copy_iterm_connection(GNX_KELT_ITERM* old_iterm, GNX_KELT_ITERM* new_iterm);
// Both unconnected, both VCC, both GND, or the same driver with the same inversion.
bool gnx_kelt_iterms_have_same_source(const GNX_KELT_ITERM* x, const GNX_KELT_ITERM* y);
// Driven by a DC buffer that has no other fanout (the input must be connected).
bool gnx_kelt_iterm_fed_by_lone_dc_buffer(const GNX_KELT_ITERM* iterm);
// The two inputs exchange drivers (or constants) and inversions.
void gnx_kelt_swap_iterm_connections(GNX_KELT_ITERM* x, GNX_KELT_ITERM* y);
