/*
 * Holds the out-of-line parts of the netlist node base: construction with fixed input and output
 * slots, teardown of the terminals the node owns, conversion between port types and port numbers,
 * the node's owned string name, and cloning. Port conversion goes through the virtual table hooks,
 * which the base answers with an internal error. Cloning copies the shared fields, then rebuilds
 * the clone's terminal arrays from this node's terminals.
 */
#include "gnx_kelt_node.h"

#include "gnx_kelt_atom_interface.h"
#include "gnx_kelt_names.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_switches.h"

#include <orvo_hierarchy/hdb_instance_name.h>

#include <cstring>

// Shared by all nodes; each node built by the typed constructor takes the next value.
std::uint32_t GNX_KELT_NODE::s_debug_counter = 0;

// Both dirty bits start set and every other field starts at zero; no debug number is taken, and
// the terminal arrays stay empty.
GNX_KELT_NODE::GNX_KELT_NODE()
    : m_fixed_input_count(0), m_fixed_output_count(0), m_flags(0), m_temp_node(nullptr), m_hierarchy(nullptr),
      m_type(GNX_KELT_TYPE(0)), m_name_id(0), m_str_name(nullptr), m_containing_atom(nullptr), m_debug_number(0),
      m_tmp_name(0), m_output_dirty(1), m_input_dirty(1), m_should_keep_checked(0), m_should_be_kept(0),
      m_from_user(0), m_keep_fanout_free(0), m_keep_fanout_free_checked(0), m_visited_val(0)
{
}

GNX_KELT_NODE::GNX_KELT_NODE(GNX_KELT_TYPE type, const HDB_INSTANCE_NAME* name, unsigned fixed_input_count,
                             unsigned fixed_output_count)
    : GNX_KELT_NODE()
{
    // The counts are kept in 16-bit fields, so larger counts would be truncated.
    GNX_KELT_ASSERT(fixed_input_count <= 0xFFFFu && fixed_output_count <= 0xFFFFu);
    m_fixed_input_count = std::uint16_t(fixed_input_count);
    m_fixed_output_count = std::uint16_t(fixed_output_count);
    m_type = type;
    m_fanin.grow_to(fixed_input_count);
    m_fanout.grow_to(fixed_output_count);
    if (name != nullptr) m_name_id = name->get_id();
    update_debug_number();
    // Each fixed output slot gets a new output terminal carrying the node's name.
    for (unsigned i = 0; i < fixed_output_count; ++i) set_output_term(new GNX_KELT_OTERM(this, name), i);
}

// Terminals are destroyed before the arrays are released; the fields are cleared afterwards.
GNX_KELT_NODE::~GNX_KELT_NODE()
{
    destroy_inputs();
    destroy_outputs();
    m_fixed_input_count = 0;
    m_fixed_output_count = 0;
    m_flags = 0;
    m_temp_node = nullptr;
    m_containing_atom = nullptr;
    m_name_id = 0;
    // The string name is a new[] buffer from gnx_kelt_assign_text.
    delete[] m_str_name;
    m_str_name = nullptr;
    m_fanin.release();
    m_fanout.release();
}

void GNX_KELT_NODE::destroy_inputs()
{
    for (GNX_KELT_ITERM*& iterm : m_fanin) {
        // The slot is cleared before the delete, so the array never holds a pointer to a destroyed
        // terminal.
        GNX_KELT_ITERM* doomed = iterm;
        iterm = nullptr;
        delete doomed;
    }
}

void GNX_KELT_NODE::destroy_outputs()
{
    for (GNX_KELT_OTERM*& oterm : m_fanout) {
        GNX_KELT_OTERM* doomed = oterm;
        oterm = nullptr;
        delete doomed;
    }
}

// The base answers with an internal error; node classes that support these queries override them.
bool GNX_KELT_NODE::is_input() const { GNX_KELT_INTERNAL_ERROR("Function not defined in leaf class"); }
bool GNX_KELT_NODE::is_output() const { GNX_KELT_INTERNAL_ERROR("Function not defined in leaf class"); }
bool GNX_KELT_NODE::is_bidir() const { GNX_KELT_INTERNAL_ERROR("Function not defined in leaf class"); }

unsigned GNX_KELT_NODE::get_begin_index_for_iport_order_table() const
{
    GNX_KELT_INTERNAL_ERROR("Not supported for the base.");
}
unsigned GNX_KELT_NODE::get_end_index_for_iport_order_table() const
{
    GNX_KELT_INTERNAL_ERROR("Not supported for the base.");
}
unsigned GNX_KELT_NODE::get_begin_index_for_oport_order_table() const
{
    GNX_KELT_INTERNAL_ERROR("Not supported for the base.");
}
unsigned GNX_KELT_NODE::get_end_index_for_oport_order_table() const
{
    GNX_KELT_INTERNAL_ERROR("Not supported for the base.");
}
const std::uint16_t* GNX_KELT_NODE::get_input_port_map(unsigned&, unsigned&) const
{
    GNX_KELT_INTERNAL_ERROR("Not supported for the base.");
}
const std::uint16_t* GNX_KELT_NODE::get_output_port_map(unsigned&, unsigned&) const
{
    GNX_KELT_INTERNAL_ERROR("Not supported for the base.");
}

// The table covers port types begin..end and is indexed from begin. Example: with begin 10 and end
// 12, type 11 reads table[1]. A missing table or a type outside the range gives GNX_ILLEGAL_PORT.
unsigned GNX_KELT_NODE::get_input_port_number(DB_INPUT_PORT_TYPE type) const
{
    unsigned begin = 0;
    unsigned end = 0;
    const std::uint16_t* table = get_input_port_map(begin, end);
    const unsigned port = unsigned(type);
    if (table == nullptr || port < begin || port > end) return GNX_ILLEGAL_PORT;
    return table[port - begin];
}

unsigned GNX_KELT_NODE::get_output_port_number(DB_OUTPUT_PORT_TYPE type) const
{
    unsigned begin = 0;
    unsigned end = 0;
    const std::uint16_t* table = get_output_port_map(begin, end);
    const unsigned port = unsigned(type);
    if (table == nullptr || port < begin || port > end) return GNX_ILLEGAL_PORT;
    return table[port - begin];
}

// Reverse lookup by linear search over the class's order-table range; the first type whose number
// matches wins. The enum's maximum value ends the search and is also the not-found answer.
DB_INPUT_PORT_TYPE GNX_KELT_NODE::get_input_port_enum(unsigned port_number) const
{
    const DB_INPUT_PORT_TYPE unknown = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    if (port_number == GNX_ILLEGAL_PORT) return unknown;
    const unsigned begin = get_begin_index_for_iport_order_table();
    const unsigned end = get_end_index_for_iport_order_table();
    for (unsigned port = begin; port <= end && port < unsigned(unknown); ++port)
        if (get_input_port_number(DB_INPUT_PORT_TYPE(port)) == port_number) return DB_INPUT_PORT_TYPE(port);
    return unknown;
}

DB_OUTPUT_PORT_TYPE GNX_KELT_NODE::get_output_port_enum(unsigned port_number) const
{
    const DB_OUTPUT_PORT_TYPE unknown = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    if (port_number == GNX_ILLEGAL_PORT) return unknown;
    const unsigned begin = get_begin_index_for_oport_order_table();
    const unsigned end = get_end_index_for_oport_order_table();
    for (unsigned port = begin; port <= end && port < unsigned(unknown); ++port)
        if (get_output_port_number(DB_OUTPUT_PORT_TYPE(port)) == port_number) return DB_OUTPUT_PORT_TYPE(port);
    return unknown;
}

// Only the input count and the kind are compared; outputs and connections are not.
bool GNX_KELT_NODE::match_basic_features(const GNX_KELT_NODE* other) const
{
    return other != nullptr && m_fixed_input_count == other->m_fixed_input_count && m_type == other->m_type;
}

// Reuses the old buffer when it is at least as long as the new text. Example: slot "abcdef" (7
// bytes) takes "xyz" (4 bytes) in place. memmove allows text that lies inside the slot; the same
// pointer does nothing; null frees the buffer.
void gnx_kelt_assign_text(char*& slot, const char* text)
{
    if (text == slot) return;
    if (text == nullptr) {
        delete[] slot;
        slot = nullptr;
        return;
    }
    const size_t n = std::strlen(text) + 1;
    if (slot != nullptr && std::strlen(slot) + 1 >= n) {
        std::memmove(slot, text, n);
        return;
    }
    // The new buffer is filled before the old one is freed, so text pointing into the old slot is
    // still readable.
    char* fresh = new char[n];
    std::memcpy(fresh, text, n);
    delete[] slot;
    slot = fresh;
}

void GNX_KELT_NODE::set_string_name(const char* text) { gnx_kelt_assign_text(m_str_name, text); }

// The old atom is detached while the field still names it; a null atom only detaches.
void GNX_KELT_NODE::set_containing_atom(GNX_ATOM_NODE* atom)
{
    GNX_KELT_ATOM_INTERFACE& atom_interface = gnx_kelt_require_atom_interface();
    if (m_containing_atom != nullptr) atom_interface.detach_node(m_containing_atom, this);
    m_containing_atom = atom;
    if (atom != nullptr) atom_interface.attach_node(atom, this);
}

// A node not from the user gives false. Otherwise the first call derives the flags from
// assignments; true is returned while they are still unchecked.
bool GNX_KELT_NODE::keep_fanout_free()
{
    if (!m_from_user) return false;
    if (!m_keep_fanout_free_checked) gnx_kelt_set_keep_fanout_free_flags_from_assignments(this);
    return m_keep_fanout_free || !m_keep_fanout_free_checked;
}

// A node may be its own clone: then the type, flags and terminals are left as they are, but the
// containing atom is still cleared, so a clone always starts outside any atom.
void GNX_KELT_NODE::initialize_clone(MEM_SEGMENT*, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != 0);
    if (clone != this) {
        clone->m_type = m_type;
        clone->m_flags = m_flags;
        clone->m_fixed_input_count = m_fixed_input_count;
        clone->m_fixed_output_count = m_fixed_output_count;
        clone->m_temp_node = nullptr;
        clone->m_fanin.reserve(m_fanin.capacity());
        clone->m_fanout.reserve(m_fanout.capacity());
        clone_input_list(clone, type);
        clone_output_list(clone);
    }
    clone->m_name_id = m_name_id;
    clone->m_containing_atom = nullptr;
    clone->m_tmp_name = m_tmp_name;
    clone->m_from_user = m_from_user;
    clone->m_keep_fanout_free = m_keep_fanout_free;
    clone->m_keep_fanout_free_checked = m_keep_fanout_free_checked;
}

void GNX_KELT_NODE::clone_input_list(GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    // CLONE_NO_INPUTS, and any other value, leaves the clone's inputs as they were.
    if (type != CLONE_CONNECTED && type != CLONE_UNCONNECTED) return;
    clone->destroy_inputs();
    clone->m_fanin.resize(0);
    clone->m_fanin.grow_to(m_fanin.size());
    for (size_t i = 0; i < m_fanin.size(); ++i) {
        const GNX_KELT_ITERM* original = m_fanin[i];
        // Null slots stay null in the clone, so positions match the original.
        if (original == nullptr) continue;
        GNX_KELT_ITERM* copy = new GNX_KELT_ITERM(clone);
        original->initialize_clone(copy);
        clone->set_input_term(copy, unsigned(i));
        // Only CLONE_CONNECTED adds the copy to the original driver's fan-out; CLONE_UNCONNECTED
        // leaves it without a driver.
        if (type == CLONE_CONNECTED && original->get_source() != nullptr) original->get_source()->insert_fanout(copy);
    }
}

void GNX_KELT_NODE::clone_output_list(GNX_KELT_NODE* clone) const
{
    // The setting is read once per call and applies to every output copied.
    const bool copy_names = gnx_kelt_clone_string_names();
    clone->destroy_outputs();
    clone->m_fanout.resize(0);
    clone->m_fanout.grow_to(m_fanout.size());
    for (size_t i = 0; i < m_fanout.size(); ++i) {
        const GNX_KELT_OTERM* original = m_fanout[i];
        if (original == nullptr) continue;
        GNX_KELT_OTERM* copy = new GNX_KELT_OTERM(clone);
        if (copy_names) copy->set_string_name(original->get_string_name());
        original->initialize_clone(copy);
        clone->set_output_term(copy, unsigned(i));
    }
}
