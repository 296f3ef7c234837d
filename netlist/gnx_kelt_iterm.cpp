/*
 * Implements input terminals. The four connection states live in m_source_oterm, m_connected and
 * m_invert, and each operation that can change what the node sees marks the owning node
 * input-dirty while the static switch is on. Placing the input in a driver's fanout list is left
 * to the driver's insert_fanout and delete_fanout; the terminal records the outcome and applies
 * the requested undriven state itself when it has no driver. The terminal owns its timing record
 * and frees it on destruction.
 */
#include "gnx_kelt_iterm.h"

#include "gnx_kelt_atom_interface.h"
#include "gnx_kelt_iterm_info.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_port_symbol.h"

GNX_KELT_ITERM::GNX_KELT_ITERM()
    : m_port_type(DSYM_PORT_TYPE_STORAGE(dsym_get_max_enum<DB_INPUT_PORT_TYPE>())), m_invert(0), m_connected(0),
      m_port_symbol(), m_iterm_info(nullptr), m_parent_input(nullptr), m_node(nullptr), m_source_oterm(nullptr),
      m_prev_fanout(nullptr), m_next_fanout(nullptr)
{
}

GNX_KELT_ITERM::GNX_KELT_ITERM(GNX_KELT_NODE* owner)
    : m_port_type(DSYM_PORT_TYPE_STORAGE(dsym_get_max_enum<DB_INPUT_PORT_TYPE>())), m_invert(0), m_connected(0),
      m_port_symbol(gnx_kelt_port_symbol(dsym_get_max_enum<DB_INPUT_PORT_TYPE>())), m_iterm_info(nullptr),
      m_parent_input(nullptr), m_node(owner), m_source_oterm(nullptr), m_prev_fanout(nullptr), m_next_fanout(nullptr)
{
}

GNX_KELT_ITERM::~GNX_KELT_ITERM()
{
    // Leaving the driver's fanout list first keeps the driver from pointing at freed memory.
    if (m_source_oterm != nullptr) disconnect_from_source(CONNECT_FLOATING);
    m_source_oterm = nullptr;
    m_prev_fanout = nullptr;
    m_next_fanout = nullptr;
    m_invert = 0;
    m_connected = 0;
    m_parent_input = nullptr;
    m_node = nullptr;
    delete m_iterm_info;
    m_iterm_info = nullptr;
}

void GNX_KELT_ITERM::mark_node_dirty() const
{
    // Nothing is marked without an owner or while the switch is off.
    if (s_mark_kelt_input_dirty && m_node != nullptr) m_node->set_input_dirty();
}

void GNX_KELT_ITERM::set_source(GNX_KELT_OTERM* oterm)
{
    m_source_oterm = oterm;
    // No fanout list is updated, so a caller pairing this with a list edit must keep the two in
    // step.
    m_connected = oterm != nullptr;
    mark_node_dirty();
}

void GNX_KELT_ITERM::set_iterm_info(GNX_KELT_ITERM_INFO* info)
{
    // Setting the held record again is a no-op; deleting it first would leave a dangling pointer.
    if (info == m_iterm_info) return;
    delete m_iterm_info;
    m_iterm_info = info;
}

void GNX_KELT_ITERM::set_port_type(DB_INPUT_PORT_TYPE type)
{
    m_port_type = DSYM_PORT_TYPE_STORAGE(type);
    m_port_symbol = gnx_kelt_port_symbol(type);
}

void GNX_KELT_ITERM::set_port_type(const GNX_KELT_INPUT_PORT_SYMBOL& symbol)
{
    m_port_symbol = symbol;
    DB_INPUT_PORT_TYPE type = get_port_type();
    // The type changes only when the symbol maps to an enum value; otherwise the symbol changes
    // and the old type stays.
    if (dsym_symbol_to_enum(symbol, type)) m_port_type = DSYM_PORT_TYPE_STORAGE(type);
}

unsigned GNX_KELT_ITERM::get_literal_index() const
{
    GNX_KELT_ASSERT(m_node != 0);
    return m_node->get_literal_index(this);
}

bool GNX_KELT_ITERM::extractor_active_level() const
{
    GNX_KELT_ASSERT(m_node != 0);
    return m_node->extractor_active_level(this);
}

unsigned GNX_KELT_ITERM::get_port_index() const { return get_port_index(false); }

unsigned GNX_KELT_ITERM::get_port_index(bool tolerate_missing) const
{
    GNX_KELT_ASSERT(m_node != 0);
    // This is a linear search of the owner's input array. A miss returns size(), for example 4 on
    // a four-input node, which is an internal error unless tolerated.
    const size_t index = m_node->m_fanin.find(const_cast<GNX_KELT_ITERM*>(this));
    if (index == m_node->m_fanin.size() && !tolerate_missing) GNX_KELT_INTERNAL_ERROR("Dangling ITERM");
    return unsigned(index);
}

std::pair<GNX_KELT_NODE*, unsigned> GNX_KELT_ITERM::get_source_and_port() const
{
    GNX_KELT_ASSERT(m_source_oterm != 0);
    GNX_KELT_NODE* source_node = m_source_oterm->get_my_node();
    GNX_KELT_ASSERT(source_node != 0);
    return {source_node, m_source_oterm->get_port_index()};
}

// The clone's driver, fanout links, timing record and owner are not touched here.
void GNX_KELT_ITERM::initialize_clone(GNX_KELT_ITERM* clone) const
{
    clone->m_port_symbol = m_port_symbol;
    clone->m_port_type = m_port_type;
    clone->m_invert = m_invert;
    clone->m_connected = m_connected;
    clone->m_parent_input = m_parent_input;
}

bool GNX_KELT_ITERM::insert_fanin(GNX_KELT_OTERM* oterm)
{
    bool inserted = false;
    if (oterm != nullptr) {
        inserted = oterm->insert_fanout(this);
        // The connected bit rises only when the driver accepts the input; the node is marked dirty
        // either way.
        if (inserted) m_connected = 1;
    }
    mark_node_dirty();
    return inserted;
}

void GNX_KELT_ITERM::change_fanin(GNX_KELT_OTERM* oterm, unsigned, bool invert)
{
    // Any connected input is cut first; a VCC or GND input has no driver, so it ends floating
    // through apply_undriven_state.
    if (m_connected) disconnect_from_source(CONNECT_FLOATING);
    if (oterm != nullptr) {
        if (oterm->insert_fanout(this)) m_connected = 1;
        mark_node_dirty();
    } else {
        // A null driver turns the input into VCC, and the inversion step below can make it GND.
        set_vcc();
    }
    // This compare comes after rewiring because set_vcc clears m_invert. For example,
    // change_fanin(nullptr, 0, true) gives VCC and then toggles it to GND.
    if (bool(m_invert) != invert) {
        mark_node_dirty();
        m_invert = !m_invert;
    }
}

void GNX_KELT_ITERM::apply_undriven_state(CONNECT_STATE state)
{
    switch (state) {
    case CONNECT_GND: set_gnd(); break;
    case CONNECT_VCC: set_vcc(); break;
    case CONNECT_FLOATING: m_connected = 0; break;
    // Any other value, such as one cast from the net-level enum, is an internal error.
    default: GNX_KELT_INTERNAL_ERROR("Invalid connection state");
    }
}

void GNX_KELT_ITERM::disconnect_from_source(CONNECT_STATE state)
{
    if (m_source_oterm != nullptr) {
        // The state goes to the driver's delete_fanout; with no driver it is applied here instead.
        m_source_oterm->delete_fanout(this, state);
        mark_node_dirty();
    } else {
        apply_undriven_state(state);
    }
}

void GNX_KELT_ITERM::disconnect(CONNECT_STATE state)
{
    // Unlike disconnect_from_source, nothing is applied when there is no driver, but the node is
    // still marked dirty.
    if (m_source_oterm != nullptr) m_source_oterm->delete_fanout(this, state);
    mark_node_dirty();
}

void GNX_KELT_ITERM::set_vcc()
{
    // Only a driven input is disconnected first; a floating input just becomes connected.
    if (m_source_oterm != nullptr) disconnect_from_source(CONNECT_VCC);
    m_connected = 1;
    m_invert = 0;
}

void GNX_KELT_ITERM::set_gnd()
{
    // GND is VCC inverted: set_vcc clears the inversion, and invert sets it and marks the node
    // dirty.
    set_vcc();
    invert();
}

void GNX_KELT_ITERM::set_invert()
{
    if (!m_invert) {
        mark_node_dirty();
        m_invert = 1;
    }
}

void GNX_KELT_ITERM::clear_invert()
{
    if (m_invert) {
        mark_node_dirty();
        m_invert = 0;
    }
}

bool GNX_KELT_ITERM::invert()
{
    mark_node_dirty();
    m_invert = !m_invert;
    return m_invert;
}

void GNX_KELT_ITERM::insert_comb_buf_before(GNX_KELT_NODE* comb, GNX_KELT_OTERM* source, bool move_invert, bool)
{
    GNX_KELT_ASSERT(comb != 0);
    const bool was_inverted = m_invert;
    // With move_invert, the inversion moves from this input to the comb gate's input; otherwise it
    // stays here. For example, an inverted input with move_invert ends uninverted, and the comb
    // input is toggled.
    const bool keep_invert = move_invert ? false : was_inverted;
    GNX_KELT_OTERM* comb_oterm = comb->get_output_count() > 0 ? comb->get_output_term(0) : nullptr;
    GNX_KELT_ASSERT(comb_oterm != 0);
    change_fanin(comb_oterm, 0, keep_invert);
    // The comb gate takes `source` as its input; its single input term, looked up below, receives
    // a moved inversion.
    comb->insert_unordered_fanin(source);
    if (move_invert && was_inverted) {
        GNX_KELT_ITERM* comb_input = comb->get_single_iterm();
        comb_input->mark_node_dirty();
        comb_input->m_invert = !comb_input->m_invert;
    }
}

void GNX_KELT_ITERM::delete_me()
{
    GNX_KELT_ASSERT(m_node != 0);
    // The owner removes this input from its array and destroys it, so the terminal must not be
    // used afterwards.
    m_node->remove_unordered_fanin_term(this);
}

bool gnx_is_parent_connected(const GNX_KELT_ITERM& iterm)
{
    const GNX_ATOM_ITERM* parent = iterm.get_parent_input();
    // Without a parent input, the answer is false and the atom interface is not consulted.
    if (parent == nullptr) return false;
    return gnx_kelt_require_atom_interface().is_term_connected(parent);
}

