// Terminal creation, placement, removal and the fanin/fanout queries of a node.

#include "gnx_kelt_node.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_debug.h>

// Builds an input terminal owned by this node and sets its port type. This method itself does not
// put the terminal into m_fanin; set_input_term, set_ordered_input_term or
// insert_unordered_fanin_term places it.
GNX_KELT_ITERM* GNX_KELT_NODE::create_input_term(DB_INPUT_PORT_TYPE type)
{
    GNX_KELT_ITERM* iterm = new GNX_KELT_ITERM(this);
    iterm->set_port_type(type);
    return iterm;
}

// Like the type overload, but the port type comes from a symbol through the OTERM-style
// set_port_type overload.
GNX_KELT_ITERM* GNX_KELT_NODE::create_input_term(const GNX_KELT_INPUT_PORT_SYMBOL& symbol)
{
    GNX_KELT_ITERM* iterm = new GNX_KELT_ITERM(this);
    iterm->set_port_type(symbol);
    return iterm;
}

// Out-parameter form: the segment and node arguments are ignored, and the terminal always belongs
// to this node.
void GNX_KELT_NODE::create_input_term(MEM_SEGMENT*, GNX_KELT_ITERM** out, GNX_KELT_NODE*, DB_INPUT_PORT_TYPE type)
{
    *out = create_input_term(type);
}

// Delegates with a null name, so the new output keeps name id 0.
GNX_KELT_OTERM* GNX_KELT_NODE::create_output_term(DB_OUTPUT_PORT_TYPE type) { return create_output_term(nullptr, type); }

// Builds an output owned by this node. The name only contributes its id. This method does not
// store the terminal in m_fanout; set_output_term or insert_unordered_fanout_term does that.
GNX_KELT_OTERM* GNX_KELT_NODE::create_output_term(const HDB_INSTANCE_NAME* name, DB_OUTPUT_PORT_TYPE type)
{
    GNX_KELT_OTERM* oterm = new GNX_KELT_OTERM(this, name);
    oterm->set_port_type(type);
    return oterm;
}

GNX_KELT_OTERM* GNX_KELT_NODE::create_output_term(const HDB_INSTANCE_NAME* name,
                                                  const GNX_KELT_OUTPUT_PORT_SYMBOL& symbol)
{
    GNX_KELT_OTERM* oterm = new GNX_KELT_OTERM(this, name);
    oterm->set_port_type(symbol);
    return oterm;
}

// The segment and node arguments are ignored; the output belongs to this node and has no name.
void GNX_KELT_NODE::create_output_term(MEM_SEGMENT*, GNX_KELT_OTERM** out, GNX_KELT_NODE*, DB_OUTPUT_PORT_TYPE type)
{
    *out = create_output_term(nullptr, type);
}

// As above, but with a name whose id the output keeps.
void GNX_KELT_NODE::create_output_term(MEM_SEGMENT*, GNX_KELT_OTERM** out, GNX_KELT_NODE*,
                                       const HDB_INSTANCE_NAME* name, DB_OUTPUT_PORT_TYPE type)
{
    *out = create_output_term(name, type);
}

// ---- placement ------------------------------------------------------------------

namespace {

// The output at `port` of a driver node; a position outside its outputs is an internal error.
GNX_KELT_OTERM* source_output(const GNX_KELT_NODE* source_node, unsigned source_port)
{
    GNX_KELT_ASSERT(source_port < source_node->get_output_count());
    return source_node->get_output_term(source_port);
}

// The output a new input connects to. Only a null driver node means a VCC input: an empty
// output slot of a real node is a broken call, and tying the input to VCC would let the sweep
// spread a constant.
GNX_KELT_OTERM* driver_output(const GNX_KELT_NODE* source_node, unsigned source_port)
{
    // A null driver node yields null, which the callers below read as "tie the input to VCC".
    if (source_node == nullptr) return nullptr;
    GNX_KELT_OTERM* source = source_output(source_node, source_port);
    GNX_KELT_ASSERT_TEXT(source != nullptr, "Driver node has no output terminal at the source port");
    return source;
}

}  // namespace

// Shared by set_input_term and set_ordered_input_term, which must already have made position
// valid. Writing the terminal already in the slot, or null, is accepted; only replacing a
// different terminal is an error. A null write empties the slot without freeing what was there.
void GNX_KELT_NODE::place_input(GNX_KELT_ITERM* new_input_term, unsigned position)
{
    GNX_KELT_ITERM*& slot = m_fanin[position];
    if (new_input_term != nullptr && slot != nullptr && slot != new_input_term)
        GNX_KELT_INTERNAL_ERROR("Input terminal slot already holds another terminal");
    slot = new_input_term;
}

void GNX_KELT_NODE::set_input_term(GNX_KELT_ITERM* new_input_term, unsigned position)
{
    if (new_input_term != nullptr) GNX_KELT_ASSERT(new_input_term->get_my_node() == this);
    // Grows the array so that position is valid; for example, position 3 on a 2-slot array gives 4
    // slots, and the new slots are read as empty by the slot checks.
    m_fanin.grow_to(size_t(position) + 1);
    place_input(new_input_term, position);
}

void GNX_KELT_NODE::set_ordered_input_term(GNX_KELT_ITERM* new_input_term, unsigned position)
{
    if (new_input_term != nullptr) GNX_KELT_ASSERT(new_input_term->get_my_node() == this);
    // Fixed inputs must lie below m_fixed_input_count, and the array is not grown here, so the
    // slot must already exist.
    GNX_KELT_ASSERT_TEXT(position < m_fixed_input_count && position < m_fanin.size(),
                         "Adding a fixed input term to a node at an illegal position");
    place_input(new_input_term, position);
}

void GNX_KELT_NODE::set_output_term(GNX_KELT_OTERM* new_output_term, unsigned position)
{
    if (new_output_term != nullptr) GNX_KELT_ASSERT(new_output_term->get_my_node() == this);
    // Grows and checks the slot the same way as set_input_term does for inputs.
    m_fanout.grow_to(size_t(position) + 1);
    GNX_KELT_OTERM*& slot = m_fanout[position];
    if (new_output_term != nullptr && slot != nullptr && slot != new_output_term)
        GNX_KELT_INTERNAL_ERROR("Output terminal slot already holds another terminal");
    slot = new_output_term;
}

// Appends without checking the owner or duplicates; the terminal is not connected to any driver
// here.
GNX_KELT_ITERM* GNX_KELT_NODE::insert_unordered_fanin_term(GNX_KELT_ITERM* new_iterm)
{
    GNX_KELT_ASSERT(new_iterm != 0);
    m_fanin.push_back(new_iterm);
    return new_iterm;
}

GNX_KELT_OTERM* GNX_KELT_NODE::insert_unordered_fanout_term(GNX_KELT_OTERM* new_oterm)
{
    GNX_KELT_ASSERT(new_oterm != 0);
    m_fanout.push_back(new_oterm);
    return new_oterm;
}

// Creates a new input, appends it, and then connects it to source; a null source leaves it tied to
// VCC instead.
GNX_KELT_ITERM* GNX_KELT_NODE::insert_unordered_fanin(GNX_KELT_OTERM* source)
{
    GNX_KELT_ITERM* iterm = new GNX_KELT_ITERM(this);
    m_fanin.push_back(iterm);
    if (source != nullptr)
        source->insert_fanout(iterm);
    else
        iterm->set_vcc();
    return iterm;
}

GNX_KELT_ITERM* GNX_KELT_NODE::insert_unordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port)
{
    // driver_output asserts that a real driver has an output at source_port before any terminal is
    // allocated.
    return insert_unordered_fanin(driver_output(source_node, source_port));
}

GNX_KELT_OTERM* GNX_KELT_NODE::insert_unordered_fanout(GNX_KELT_ITERM* dest_iterm)
{
    GNX_KELT_ASSERT(dest_iterm != 0);
    GNX_KELT_OTERM* oterm = new GNX_KELT_OTERM(this);
    m_fanout.push_back(oterm);
    oterm->insert_fanout(dest_iterm);
    return oterm;
}

void GNX_KELT_NODE::set_unordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port, unsigned dest_port_index)
{
    // The slot must be empty after the array grows; swap_ordered_fanin is the way to replace a
    // filled fixed slot.
    m_fanin.grow_to(size_t(dest_port_index) + 1);
    GNX_KELT_ASSERT(m_fanin[dest_port_index] == 0);
    // The driver is resolved before allocation, so a bad port fails its assert without leaving a
    // new terminal behind.
    GNX_KELT_OTERM* source = driver_output(source_node, source_port);
    GNX_KELT_ITERM* iterm = new GNX_KELT_ITERM(this);
    m_fanin[dest_port_index] = iterm;
    if (source != nullptr)
        source->insert_fanout(iterm);
    else
        iterm->set_vcc();
}

void GNX_KELT_NODE::set_ordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port, unsigned dest_port_index)
{
    // Same as set_unordered_fanin, but limited to the fixed inputs; the array still grows if
    // needed.
    GNX_KELT_ASSERT_TEXT(dest_port_index < m_fixed_input_count,
                         "Adding a fixed input term to a node at an illegal position");
    set_unordered_fanin(source_node, source_port, dest_port_index);
}

// Fills fixed slot position. With a real driver, invert inverts the new input and oterm_flags are
// applied to the driver's output. With a null driver, the input becomes a constant: GND when
// invert is set, VCC otherwise. The second unsigned argument is not read.
void GNX_KELT_NODE::add_ordered_fanin_by_index(unsigned position, unsigned, bool invert, GNX_KELT_NODE* source_node,
                                               unsigned source_port, std::uint32_t oterm_flags)
{
    GNX_KELT_ASSERT_TEXT(position < m_fixed_input_count, "Adding a fixed input term to a node at an illegal position");
    set_unordered_fanin(source_node, source_port, position);
    GNX_KELT_ITERM* iterm = m_fanin[position];
    if (source_node != nullptr) {
        if (invert) iterm->invert();
        if (GNX_KELT_OTERM* source = iterm->get_source()) source->set_flags(oterm_flags);
    } else if (invert) {
        // An inverted VCC input is expressed as a GND input rather than by setting the invert bit.
        iterm->set_gnd();
    } else {
        iterm->set_vcc();
    }
}

void GNX_KELT_NODE::clear_ordered_fanin(unsigned position, GNX_KELT_ITERM::CONNECT_STATE state)
{
    // The terminal stays in its slot and only loses its driver, taking the given undriven state;
    // an empty slot is ignored.
    GNX_KELT_ASSERT_TEXT(position < m_fixed_input_count && position < m_fanin.size(),
                         "Clearing a fixed input term to a node at an illegal position");
    if (m_fanin[position] != nullptr) m_fanin[position]->disconnect_from_source(state);
}

// Replaces the fixed input at position with a fresh one driven by source_node's output at
// source_port. It returns the node that drove the old input, or null if there was none.
GNX_KELT_NODE* GNX_KELT_NODE::swap_ordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port, unsigned position)
{
    GNX_KELT_ASSERT(source_node != 0);
    GNX_KELT_ASSERT_TEXT(position < m_fixed_input_count && position < m_fanin.size(),
                         "Clearing a fixed input term to a node at an illegal position");
    GNX_KELT_ITERM* old_iterm = m_fanin[position];
    GNX_KELT_NODE* old_driver = nullptr;
    // The old driver is read before clear_ordered_fanin removes the source link.
    if (old_iterm != nullptr && old_iterm->get_source() != nullptr) old_driver = old_iterm->get_source()->get_my_node();
    clear_ordered_fanin(position, GNX_KELT_ITERM::CONNECT_GND);
    // The slot must be empty for the new input: the old one is ours to free.
    m_fanin[position] = nullptr;
    // The terminal is deleted only after the slot no longer points to it, so set_unordered_fanin's
    // empty-slot assert holds.
    delete old_iterm;
    set_unordered_fanin(source_node, source_port, position);
    return old_driver;
}

// Appends one empty slot and returns its index; for example, a node with 3 input slots gets index
// 3 and a size of 4.
unsigned GNX_KELT_NODE::resize_unordered_input_array()
{
    const unsigned position = unsigned(m_fanin.size());
    m_fanin.push_back(nullptr);
    GNX_KELT_ASSERT(m_fanin[position] == 0);
    return position;
}

unsigned GNX_KELT_NODE::resize_unordered_output_array()
{
    const unsigned position = unsigned(m_fanout.size());
    m_fanout.push_back(nullptr);
    GNX_KELT_ASSERT(m_fanout[position] == 0);
    return position;
}

// ---- removal ------------------------------------------------------------------------

void GNX_KELT_NODE::remove_unordered_fanin_term(GNX_KELT_ITERM* iterm)
{
    GNX_KELT_ASSERT(iterm != 0);
    // find returns the size when the terminal is absent, which the assert then reports.
    const size_t index = m_fanin.find(iterm);
    const bool found = index < m_fanin.size();
    GNX_KELT_ASSERT(found);
    // The input is unlinked from its driver, left floating, before it leaves the array and is
    // freed.
    if (iterm->get_source() != nullptr) iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    // Later slots shift down by one, so positions taken before this call no longer hold.
    m_fanin.erase_at(index);
    delete iterm;
}

// Removes the first input driven by source_oterm, or every such input when all is true, and
// returns whether any was removed.
bool GNX_KELT_NODE::remove_unordered_fanin_term(GNX_KELT_OTERM* source_oterm, bool all)
{
    GNX_KELT_ASSERT(source_oterm != 0);
    bool removed = false;
    for (;;) {
        // Each pass scans from the start because the erase shifts later entries. For example, with
        // fanin [a from S, b, c from S] and all set, pass one removes a, pass two finds c at index
        // 1, and pass three finds nothing and stops.
        size_t index = 0;
        while (index < m_fanin.size() && (m_fanin[index] == nullptr || m_fanin[index]->get_source() != source_oterm))
            ++index;
        if (index == m_fanin.size()) break;
        remove_unordered_fanin_term(m_fanin[index]);
        removed = true;
        if (!all) break;
    }
    return removed;
}

bool GNX_KELT_NODE::remove_unordered_fanin(GNX_KELT_NODE* source_node, unsigned source_port, bool all)
{
    GNX_KELT_ASSERT(source_node != 0);
    // source_output asserts that source_port is within the driver's outputs.
    return remove_unordered_fanin_term(source_output(source_node, source_port), all);
}

void GNX_KELT_NODE::remove_unordered_fanout_term(GNX_KELT_OTERM* oterm)
{
    GNX_KELT_ASSERT(oterm != 0);
    // The output must already be stripped of all its sinks before it is removed.
    GNX_KELT_ASSERT(!oterm->has_fanout());
    const size_t index = m_fanout.find(oterm);
    const bool found = index < m_fanout.size();
    GNX_KELT_ASSERT(found);
    // The node is marked dirty only while the global OTERM dirty flag is set.
    if (GNX_KELT_OTERM::get_mark_kelt_output_dirty()) set_output_dirty();
    m_fanout.erase_at(index);
    delete oterm;
}

void GNX_KELT_NODE::swap_oterm(unsigned position, GNX_KELT_NODE* other_node, unsigned other_position)
{
    swap_output_terms(position, other_node, other_position);
}

// Exchanges the output terminals at two slots, on two nodes or on the same one. Port types stay
// with the slots: the terminal moving into a slot takes that slot's type. Both slots must exist
// and hold a terminal.
void GNX_KELT_NODE::swap_output_terms(unsigned position, GNX_KELT_NODE* other_node, unsigned other_position)
{
    GNX_KELT_ASSERT(other_node != 0);
    GNX_KELT_OTERM* my_oterm = position < m_fanout.size() ? m_fanout[position] : nullptr;
    GNX_KELT_OTERM* other_oterm =
        other_position < other_node->m_fanout.size() ? other_node->m_fanout[other_position] : nullptr;
    GNX_KELT_ASSERT(my_oterm != 0);
    GNX_KELT_ASSERT(other_oterm != 0);
    const DB_OUTPUT_PORT_TYPE my_type = my_oterm->get_port_type();
    my_oterm->set_port_type(other_oterm->get_port_type());
    other_oterm->set_port_type(my_type);
    // set_my_node moves each terminal's contribution to m_outputs_with_fanout to its new node.
    my_oterm->set_my_node(other_node);
    other_oterm->set_my_node(this);
    m_fanout[position] = other_oterm;
    other_node->m_fanout[other_position] = my_oterm;
}

// ---- queries --------------------------------------------------------------------------

GNX_KELT_ITERM* GNX_KELT_NODE::get_single_iterm() const
{
    // Requires exactly one input slot and a terminal in it.
    GNX_KELT_ASSERT(get_input_count() == 1);
    GNX_KELT_ITERM* iterm = m_fanin[0];
    GNX_KELT_ASSERT(iterm != 0);
    return iterm;
}

GNX_KELT_OTERM* GNX_KELT_NODE::get_preferred_oterm() const
{
    // With one output, that output is the preferred one.
    if (m_fanout.size() == 1) {
        GNX_KELT_OTERM* oterm = m_fanout[0];
        GNX_KELT_ASSERT_TEXT(oterm != nullptr, "Cannot find preferred oterm for current kelt.");
        return oterm;
    }
    // A node without outputs (a buffer swept after losing its terms) has no such term; its
    // name and path are the node's own.
    if (m_fanout.size() == 0) return nullptr;
    // Two or more outputs give no choice: the node's debug name and type are logged before the
    // internal error.
    msg_local_debug(GNX_KELT_MODULE_NAME, 2, "Check out node UID %s", get_debug_name().c_str());
    msg_local_debug(GNX_KELT_MODULE_NAME, 2, "Type is %s", get_string_type_name().c_str());
    GNX_KELT_INTERNAL_ERROR("Unable to find preferred oterm on multi out gate");
}

GNX_KELT_OTERM* GNX_KELT_NODE::get_fanin_term(unsigned position) const
{
    // An empty slot yields null, and an input with no driver yields null as well.
    GNX_KELT_ASSERT(position < m_fanin.size());
    const GNX_KELT_ITERM* iterm = m_fanin[position];
    return iterm ? iterm->get_source() : nullptr;
}

GNX_KELT_NODE* GNX_KELT_NODE::get_fanin_node(unsigned position) const
{
    GNX_KELT_ASSERT(position < m_fanin.size());
    const GNX_KELT_OTERM* source = get_fanin_term(position);
    return source ? source->get_my_node() : nullptr;
}

GNX_KELT_OTERM* GNX_KELT_NODE::get_ordered_fanin_term(unsigned position) const
{
    // Unlike get_fanin_term, this does not assert the bound; position must be below
    // m_fanin.size().
    const GNX_KELT_ITERM* iterm = m_fanin[position];
    return iterm ? iterm->get_source() : nullptr;
}

bool GNX_KELT_NODE::has_fanin() const
{
    // True at the first input that gnx_is_connected accepts; empty and unconnected slots are
    // skipped.
    for (const GNX_KELT_ITERM* iterm : m_fanin)
        if (gnx_is_connected(iterm)) return true;
    return false;
}

unsigned GNX_KELT_NODE::count_outputs_with_fanout() const
{
    unsigned count = 0;
    for (const GNX_KELT_OTERM* oterm : m_fanout)
        if (oterm != nullptr && oterm->get_my_node() == this && oterm->has_fanout()) ++count;
    return count;
}

void GNX_KELT_NODE::check_outputs_with_fanout() const
{
    // Fails when an OTERM list change did not pass through note_fanout_gained or note_fanout_lost
    // for this node.
    GNX_KELT_ASSERT_TEXT(m_outputs_with_fanout == std::int32_t(count_outputs_with_fanout()),
                         "Count of outputs with fan-out out of step");
}

bool GNX_KELT_NODE::has_constant_fanin() const
{
    for (const GNX_KELT_ITERM* iterm : m_fanin)
        if (iterm != nullptr && iterm->is_vcc_or_gnd()) return true;
    return false;
}

bool GNX_KELT_NODE::has_non_constant_fanin() const
{
    for (const GNX_KELT_ITERM* iterm : m_fanin)
        if (iterm != nullptr && iterm->is_connected() && iterm->get_source() != nullptr) return true;
    return false;
}

unsigned GNX_KELT_NODE::get_number_of_fanin() const
{
    unsigned count = 0;
    for (const GNX_KELT_ITERM* iterm : m_fanin)
        if (gnx_is_connected(iterm)) ++count;
    return count;
}

unsigned GNX_KELT_NODE::get_number_of_fanin_nodes() const
{
    // Each connected, driven input passes its driver node to the counting helper once.
    return gnx_kelt_count_distinct_nodes([this](auto&& fn) {
        for (const GNX_KELT_ITERM* iterm : m_fanin) {
            if (iterm == nullptr || iterm->get_source() == nullptr || !gnx_is_connected(iterm)) continue;
            if (GNX_KELT_NODE* driver = iterm->get_source()->get_my_node()) fn(driver);
        }
    });
}

int GNX_KELT_NODE::get_number_of_fanout() const
{
    int count = 0;
    // Sums the sinks of every output; empty slots add nothing.
    for (const GNX_KELT_OTERM* oterm : m_fanout)
        if (oterm != nullptr) count += oterm->get_number_of_fanout();
    return count;
}

unsigned GNX_KELT_NODE::get_number_of_fanout_nodes() const
{
    return gnx_kelt_count_distinct_nodes([this](auto&& fn) {
        for (const GNX_KELT_OTERM* oterm : m_fanout) {
            if (oterm == nullptr) continue;
            // Passes each sink input's node to the helper; sinks with no node are skipped.
            for (const GNX_KELT_ITERM* iterm : oterm->cfanout())
                if (iterm->get_my_node() != nullptr) fn(iterm->get_my_node());
        }
    });
}

void GNX_KELT_NODE::clear_all_term_flags(std::uint32_t mask)
{
    // Only the output terminals' flags are cleared; input terminals are not touched.
    for (GNX_KELT_OTERM* oterm : m_fanout)
        if (oterm != nullptr) oterm->clear_flags(mask);
}

// Position of oterm among this node's outputs of the same port type. For example, with outputs of
// types [Q, QN, Q], the third output gets 1. If oterm is not in m_fanout, every output of that
// type is counted.
unsigned GNX_KELT_NODE::get_literal_index(const GNX_KELT_OTERM* oterm) const
{
    const DB_OUTPUT_PORT_TYPE type = oterm->get_port_type();
    // An output with the unset type, the maximum enum value, always gets 0.
    if (type == dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>()) return 0;
    unsigned count = 0;
    for (const GNX_KELT_OTERM* other : m_fanout) {
        if (other == oterm) break;
        if (other != nullptr && other->get_port_type() == type) ++count;
    }
    return count;
}

unsigned GNX_KELT_NODE::get_literal_index(const GNX_KELT_ITERM* iterm) const
{
    // Counts the earlier inputs of the same type; the rules match the output overload.
    const DB_INPUT_PORT_TYPE type = iterm->get_port_type();
    if (type == dsym_get_max_enum<DB_INPUT_PORT_TYPE>()) return 0;
    unsigned count = 0;
    for (const GNX_KELT_ITERM* other : m_fanin) {
        if (other == iterm) break;
        if (other != nullptr && other->get_port_type() == type) ++count;
    }
    return count;
}

// Smallest rank among this node's outputs that have fanout; for example, ranks 5 and 3 give 3. A
// node with no such output gets 0.
std::int32_t gnx_kelt_dag_order_key(const GNX_KELT_NODE* node)
{
    bool any = false;
    std::int32_t key = 0;
    for (const GNX_KELT_OTERM* oterm : node->coterms()) {
        if (oterm == nullptr || !oterm->has_fanout()) continue;
        const std::int32_t rank = std::int32_t(oterm->get_rank());
        if (!any || rank < key) key = rank;
        any = true;
    }
    return key;
}
