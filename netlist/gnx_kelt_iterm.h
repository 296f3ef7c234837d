#pragma once
// GNX_KELT_ITERM: an input terminal of a node.
//
// An input is in one of four states, derived from its fields:
//   driven    connected, with a source output (seen inverted when m_invert)
//   VCC       connected, no source, not inverted
//   GND       connected, no source, inverted
//   floating  not connected, no source
// A driven input is a link of its source's fanout list (m_prev_fanout,
// m_next_fanout), so connecting and disconnecting never allocate.

#include "gnx_kelt_pool.h"
#include "gnx_kelt_assert.h"
#include "gnx_kelt_persist_hooks.h"
#include "gnx_kelt_types.h"

#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_netbase/gnx_atom_handles.h>
#include <orvo_symbols/vlsym.h>

#include <string>
#include <utility>


using GNX_KELT_INPUT_PORT_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE>;

class GNX_KELT_ITERM
{
public:
    GNX_KELT_POOLED_CLASS

    // The state an input is left in when it loses its driver.
    enum CONNECT_STATE : std::uint32_t
    {
        CONNECT_GND = 0,
        CONNECT_VCC = 1,
        CONNECT_FLOATING = 2,
    };

    // Empty terminal for the persistence layer, which fills every field.
    GNX_KELT_ITERM();
    // Floating input of `owner` with the unknown port type.
    explicit GNX_KELT_ITERM(GNX_KELT_NODE* owner);
    // A driven input leaves its driver's list first; the timing record is freed.
    ~GNX_KELT_ITERM();
    GNX_KELT_ITERM(const GNX_KELT_ITERM&) = delete;
    GNX_KELT_ITERM& operator=(const GNX_KELT_ITERM&) = delete;

    GNX_KELT_NODE* get_my_node() const { return m_node; }
    void set_my_node(GNX_KELT_NODE* node) { m_node = node; }

    GNX_KELT_OTERM* get_source() const { return m_source_oterm; }
    // Low-level: stores the driver and the connected bit; no list is touched.
    void set_source(GNX_KELT_OTERM* oterm);

    GNX_KELT_ITERM* get_prev_fanout() const { return m_prev_fanout; }
    void set_prev_fanout(GNX_KELT_ITERM* iterm) { m_prev_fanout = iterm; }
    GNX_KELT_ITERM* get_next_fanout(GNX_TRAVERSE = GNX_TRAVERSE_ALL) const { return m_next_fanout; }
    void set_next_fanout(GNX_KELT_ITERM* iterm) { m_next_fanout = iterm; }

    GNX_KELT_ITERM_INFO* get_iterm_info() const { return m_iterm_info; }
    // Takes ownership; a different record held before is freed.
    void set_iterm_info(GNX_KELT_ITERM_INFO* info);

    GNX_ATOM_ITERM* get_parent_input() const { return m_parent_input; }
    void set_parent_input(GNX_ATOM_ITERM* parent) { m_parent_input = parent; }

    bool is_connected() const { return m_connected; }
    bool is_vcc() const { return m_connected && m_source_oterm == nullptr && !m_invert; }
    bool is_gnd() const { return m_connected && m_source_oterm == nullptr && m_invert; }
    bool is_vcc_or_gnd() const { return m_connected && m_source_oterm == nullptr; }
    bool is_inverted() const { return m_invert; }

    DB_INPUT_PORT_TYPE get_port_type() const { return DB_INPUT_PORT_TYPE(m_port_type); }
    const GNX_KELT_INPUT_PORT_SYMBOL& get_port_symbol() const { return m_port_symbol; }
    void set_port_type(DB_INPUT_PORT_TYPE type);
    // The type follows only when the symbol's text names a known input port type.
    void set_port_type(const GNX_KELT_INPUT_PORT_SYMBOL& symbol);

    unsigned get_literal_index() const;
    bool extractor_active_level() const;

    // Position in the node's input array ("m_node != 0", "Dangling ITERM").
    unsigned get_port_index() const;
    // The same; a missing input gives the array's size when tolerate_missing.
    unsigned get_port_index(bool tolerate_missing) const;
    // The driver's node and the driver's position in that node's outputs.
    std::pair<GNX_KELT_NODE*, unsigned> get_source_and_port() const;

    // Printable driver: "VCC", "GND", "!"+path, "Primary input node", "No driver node".
    std::string get_term_name() const;
    std::string get_debug_term_name() const;

    // Copies symbol, port type, inversion, connected bit and parent input.
    void initialize_clone(GNX_KELT_ITERM* clone) const;

    // Connection operations.
    bool insert_fanin(GNX_KELT_OTERM* oterm);
    void change_fanin(GNX_KELT_OTERM* oterm, unsigned unused, bool invert);
    void remove_fanin() { disconnect_from_source(CONNECT_FLOATING); }
    void disconnect_from_source(CONNECT_STATE state);
    void disconnect_from_source(GNX_NET_ITERM::CONNECT_STATE state) { disconnect_from_source(CONNECT_STATE(state)); }
    void clear_input(CONNECT_STATE state) { disconnect_from_source(state); }
    void clear_input(GNX_NET_ITERM::CONNECT_STATE state) { disconnect_from_source(CONNECT_STATE(state)); }
    void remove_fanin_helper(CONNECT_STATE state) { disconnect_from_source(state); }
    void remove_fanin_helper(GNX_NET_ITERM::CONNECT_STATE state) { disconnect_from_source(CONNECT_STATE(state)); }

    void set_vcc();
    void set_gnd();
    void set_invert();
    void clear_invert();
    // Toggles the inversion; true when the input is now inverted.
    bool invert();

    // Puts a one-input gate (a comb gate) between `source` and this input.
    void insert_comb_buf_before(GNX_KELT_NODE* comb, GNX_KELT_OTERM* source, bool move_invert, bool unused);
    // The owning node removes and destroys this input.
    void delete_me();

    // Sets the owning node input-dirty while the switch holds.
    void mark_node_dirty() const;

    // Persistence: registration record and serializer (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_ITERM)

    static bool get_mark_kelt_input_dirty() { return s_mark_kelt_input_dirty; }
    static void set_mark_kelt_input_dirty(bool value) { s_mark_kelt_input_dirty = value; }

private:
    friend class GNX_KELT_OTERM;
    friend class GNX_KELT_NODE;

    void disconnect(CONNECT_STATE state);
    void apply_undriven_state(CONNECT_STATE state);

    static bool s_mark_kelt_input_dirty;

    // Laid out for size (the two bits share the port type's word); stored in
    // the serializer's order.
    DSYM_PORT_TYPE_STORAGE m_port_type;
    unsigned m_invert : 1;
    unsigned m_connected : 1;
    GNX_KELT_INPUT_PORT_SYMBOL m_port_symbol;
    GNX_KELT_ITERM_INFO* m_iterm_info;
    GNX_ATOM_ITERM* m_parent_input;
    GNX_KELT_NODE* m_node;
    GNX_KELT_OTERM* m_source_oterm;
    GNX_KELT_ITERM* m_prev_fanout;
    GNX_KELT_ITERM* m_next_fanout;
};

// The atom side's answer for the parent input; false without one.
bool gnx_is_parent_connected(const GNX_KELT_ITERM& iterm);

// Connected bit, or else the atom side's answer for the parent input. Inline:
// the sweep asks it of every input it cuts, and only inputs with a parent
// input (rare) take the call.
inline bool gnx_is_connected(const GNX_KELT_ITERM* iterm)
{
    if (iterm == nullptr) return false;
    if (iterm->is_connected()) return true;
    return iterm->get_parent_input() != nullptr && gnx_is_parent_connected(*iterm);
}

inline GNX_KELT_OTERM* gnx_get_source(const GNX_KELT_ITERM* iterm) { return iterm ? iterm->get_source() : nullptr; }
