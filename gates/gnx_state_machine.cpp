/*
 * Implements the state machine record's names, membership queries, copies within one netlist and
 * into a cloned one, and the detaching and re-attaching of its clock, enable, reset and register
 * references through node debug numbers. Both copies are built in a unique_ptr and released only
 * after every field is set, so a throw part way frees the partial copy. cross_clone expects every
 * referenced state, register and signal node to carry its clone as temporary node. Detaching runs
 * store_oterms_as_debug_numbers, then the caller fills the map listed by gather_nodes_of_interest,
 * then recover_oterms_from_debug_numbers; the SIGNAL helpers do the work for each signal.
 */
#include "gnx_state_machine.h"

#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_names.h"
#include "gnx_kelt_netlist.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_state_machine_info.h>

#include <algorithm>
#include <memory>

// Internal errors of the machine are reported under its own unit.
#define GNX_STATE_MACHINE_ASSERT_TEXT(cond, text)                                                                      \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN("gnx_state_machine", (text));                                                  \
    } while (0)

// An absent name is kept as id 0, which get_instance_name turns back into null.
GNX_STATE_MACHINE::GNX_STATE_MACHINE(const HDB_INSTANCE_NAME* name)
    : m_name_id(name != nullptr ? name->get_id() : 0)
{
}

GNX_STATE_MACHINE::GNX_STATE_MACHINE() = default;

// Only the name text and the info record are freed; the term, state and reset pointers are just
// cleared.
GNX_STATE_MACHINE::~GNX_STATE_MACHINE()
{
    m_clk.oterm = nullptr;
    m_clk_en.oterm = nullptr;
    m_reset.oterm = nullptr;
    m_reset_state = nullptr;
    delete[] m_str_name;
    m_str_name = nullptr;
    delete m_info;
    m_info = nullptr;
}

// ---- names ----------------------------------------------------------------------------

HDB_INSTANCE_NAME* GNX_STATE_MACHINE::get_instance_name() const
{
    // Id 0 returns null before any namespace is consulted.
    if (m_name_id == 0) return nullptr;
    // Without a hierarchy level, or when the level has no namespace of its own, the id is resolved
    // in the global namespace.
    HDB_NAMESPACE* ns = m_hierarchy != nullptr && m_hierarchy->uses_namespace() ? m_hierarchy->get_namespace()
                                                                                : hdb_get_global_namespace();
    return ns->get_instance_name(m_name_id);
}

void GNX_STATE_MACHINE::set_instance_name(const HDB_INSTANCE_NAME* name)
{
    m_name_id = name != nullptr ? name->get_id() : 0;
}

void GNX_STATE_MACHINE::set_string_name(const char* text) { gnx_kelt_assign_text(m_str_name, text); }

std::string GNX_STATE_MACHINE::get_string_hpath() const
{
    std::string path;
    // Fills a local buffer through the other overload and returns a copy of it.
    return get_string_hpath(path);
}

const std::string& GNX_STATE_MACHINE::get_string_hpath(std::string& buffer) const
{
    const HDB_INSTANCE_NAME* name = get_instance_name();
    buffer = name != nullptr ? name->get_short_hpath() : "No instance name";
    return buffer;
}

// ---- membership --------------------------------------------------------------------------

bool GNX_STATE_MACHINE::has_input_terminal(const GNX_KELT_OTERM* oterm) const
{
    // Linear searches by pointer; equal entries are not merged, so the first match answers.
    return std::find(m_input.begin(), m_input.end(), oterm) != m_input.end();
}

bool GNX_STATE_MACHINE::has_output_terminal(const GNX_KELT_ITERM* iterm) const
{
    return std::find(m_output.begin(), m_output.end(), iterm) != m_output.end();
}

bool GNX_STATE_MACHINE::has_state(const GNX_KELT_STATE* state) const
{
    return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
}

// ---- reset state ---------------------------------------------------------------------------

void GNX_STATE_MACHINE::set_reset_state(GNX_KELT_STATE* reset_state)
{
    // A null reset state is an internal error, so both clone and cross_clone need a machine whose
    // reset state is set.
    GNX_STATE_MACHINE_ASSERT_TEXT(reset_state != nullptr, "reset_state != 0");
    m_reset_state = reset_state;
}

void GNX_STATE_MACHINE::set_orig_reset_position_in_seq_encoding(std::int32_t position)
{
    // Negative positions are refused; the default 0 passes.
    GNX_STATE_MACHINE_ASSERT_TEXT(position >= 0, "orig_reset_position_in_seq_encoding >= 0");
    m_orig_reset_position_in_seq_encoding = position;
}

// ---- copies ------------------------------------------------------------------------------------

void GNX_STATE_MACHINE::copy_common_fields(GNX_STATE_MACHINE* copy) const
{
    copy->set_orig_reset_position_in_seq_encoding(m_orig_reset_position_in_seq_encoding);
    // The code list is copied by value, so the copy's codes can change without touching this
    // machine.
    copy->m_code_set = m_code_set;
    copy->m_is_processed = m_is_processed;
}

GNX_STATE_MACHINE* GNX_STATE_MACHINE::clone(MEM_SEGMENT*) const
{
    // The copy takes the id of the name as resolved here; its hierarchy stays null until set, so
    // until then it resolves that id in the global namespace.
    auto copy = std::make_unique<GNX_STATE_MACHINE>(get_instance_name());
    copy->set_string_name(m_str_name);
    copy->m_num_user_bits = m_num_user_bits;
    copy->m_num_states = m_num_states;
    // States and registers are the same node pointers; unlike cross_clone, the states are not
    // pointed at the copy.
    copy->m_states = m_states;
    copy->m_registers = m_registers;
    copy->m_clk.set(m_clk.oterm, m_clk.inverted);
    copy->m_clk_en.set(m_clk_en.oterm, m_clk_en.inverted);
    copy->m_reset.set(m_reset.oterm, m_reset.inverted);
    copy->set_reset_state(m_reset_state);
    copy_common_fields(copy.get());
    // Ownership of the copy passes to the caller.
    return copy.release();
}

GNX_STATE_MACHINE* GNX_STATE_MACHINE::cross_clone() const
{
    // The source must be unnamed; the copy is built without a name as well.
    GNX_STATE_MACHINE_ASSERT_TEXT(get_instance_name() == nullptr, "Instance name should not be set at this point");
    auto copy = std::make_unique<GNX_STATE_MACHINE>(nullptr);
    copy->set_string_name(m_str_name);
    copy->m_num_user_bits = m_num_user_bits;
    copy->m_num_states = m_num_states;
    cross_clone_states(copy.get());
    cross_clone_registers(copy.get());
    // A missing signal stays null in the copy; a present one maps to the same port of its node's
    // clone and keeps its inversion.
    if (m_clk.oterm != nullptr) copy->m_clk.set(cross_clone_output(m_clk.oterm), m_clk.inverted);
    if (m_clk_en.oterm != nullptr) copy->m_clk_en.set(cross_clone_output(m_clk_en.oterm), m_clk_en.inverted);
    if (m_reset.oterm != nullptr) copy->m_reset.set(cross_clone_output(m_reset.oterm), m_reset.inverted);
    GNX_STATE_MACHINE_ASSERT_TEXT(m_reset_state != nullptr, "reset_state != 0");
    // The reset state's clone is its temporary node, which must exist and be a state node.
    GNX_KELT_NODE* reset_clone = m_reset_state->get_temp_node();
    GNX_STATE_MACHINE_ASSERT_TEXT(reset_clone != nullptr, "Reset state has no cross-reference pointer.");
    GNX_STATE_MACHINE_ASSERT_TEXT(reset_clone->get_kelt_type() == GNX_KELT_TYPE_STATE,
                                  "Cross-referenced node is not a state");
    copy->set_reset_state(reset_clone->cast_to_state());
    copy_common_fields(copy.get());
    return copy.release();
}

void GNX_STATE_MACHINE::cross_clone_states(GNX_STATE_MACHINE* copy) const
{
    for (const GNX_KELT_STATE* state : m_states) {
        // Each state's clone is its temporary node; a missing or non-state clone is an internal
        // error.
        GNX_KELT_NODE* cross = state->get_temp_node();
        GNX_STATE_MACHINE_ASSERT_TEXT(cross != nullptr, "Cross-referenced state is null");
        GNX_STATE_MACHINE_ASSERT_TEXT(cross->get_kelt_type() == GNX_KELT_TYPE_STATE,
                                      "Cross-referenced node is not a state");
        GNX_KELT_STATE* cloned = cross->cast_to_state();
        // Each cloned state is pointed at the new machine and takes over the machine name its
        // source state had.
        cloned->set_machine(copy);
        cloned->set_machine_name(state->get_machine_name());
        copy->m_states.push_back(cloned);
    }
}

void GNX_STATE_MACHINE::cross_clone_registers(GNX_STATE_MACHINE* copy) const
{
    for (const GNX_KELT_DFF* reg : m_registers) {
        GNX_KELT_NODE* cross = reg->get_temp_node();
        GNX_STATE_MACHINE_ASSERT_TEXT(cross != nullptr, "Cross-referenced register is null");
        // The text names a state, as the extraction has always reported it.
        GNX_STATE_MACHINE_ASSERT_TEXT(cross->get_kelt_type() == GNX_KELT_TYPE_DFF,
                                      "Cross-referenced node is not a state");
        copy->m_registers.push_back(cross->cast_to_dff());
    }
}

GNX_KELT_OTERM* GNX_STATE_MACHINE::cross_clone_output(const GNX_KELT_OTERM* oterm)
{
    const GNX_KELT_NODE* dest_node = oterm->get_my_node();
    GNX_STATE_MACHINE_ASSERT_TEXT(dest_node != nullptr, "dest_node != 0");
    const GNX_KELT_NODE* dest_clone_node = dest_node->get_temp_node();
    GNX_STATE_MACHINE_ASSERT_TEXT(dest_clone_node != nullptr, "dest_clone_node != 0");
    // The port index carries over: output 3 of the source node becomes output 3 of its clone,
    // which must have at least four outputs.
    const unsigned port = oterm->get_port_index();
    GNX_STATE_MACHINE_ASSERT_TEXT(port < dest_clone_node->get_output_count(),
                                  "port < dest_clone_node->get_output_count()");
    return dest_clone_node->get_output_term(port);
}

// ---- detach and attach ----------------------------------------------------------------------------

void GNX_STATE_MACHINE::SIGNAL::detach()
{
    // A signal without a term records nothing and stays not detached, so gather and recover skip
    // it.
    if (oterm == nullptr) return;
    // Example: a clock on output 2 of the node with debug number 57 leaves debug_number 57,
    // port_id 2 and a null term.
    debug_number = oterm->get_my_node()->get_debug_number();
    port_id = oterm->get_port_index();
    oterm = nullptr;
    // The flag lets wants_node accept a node whose debug number is 0.
    detached = true;
}

void GNX_STATE_MACHINE::SIGNAL::recover(const NODE_MAP& nodes)
{
    // A signal that was never detached and has no stored number keeps its current term.
    if (!wants_node()) return;
    const auto found = nodes.find(debug_number);
    GNX_KELT_NODE* src_node = found != nodes.end() ? found->second : nullptr;
    GNX_STATE_MACHINE_ASSERT_TEXT(src_node != nullptr, "src_node");
    // A port beyond the node's outputs gives null and is reported, as is a number the map lacks or
    // left null.
    GNX_KELT_OTERM* term = port_id < src_node->get_output_count() ? src_node->get_output_term(port_id) : nullptr;
    GNX_STATE_MACHINE_ASSERT_TEXT(term != nullptr, "oterm");
    oterm = term;
    detached = false;
}

void GNX_STATE_MACHINE::store_oterms_as_debug_numbers(bool registers_only)
{
    // With registers_only the clock, enable and reset keep their terms and whatever numbers they
    // stored before.
    if (!registers_only) {
        m_clk.detach();
        m_clk_en.detach();
        m_reset.detach();
    }
    for (const GNX_KELT_DFF* reg : m_registers) m_registers_debug_numbers.push_back(reg->get_debug_number());
    // The register pointers are dropped so nothing refers to the nodes about to be rebuilt; the
    // numbers keep their register order.
    m_registers.clear();
}

void GNX_STATE_MACHINE::gather_nodes_of_interest(NODE_MAP& nodes) const
{
    for (const SIGNAL* signal : {&m_clk, &m_clk_en, &m_reset})
        if (signal->wants_node()) nodes[signal->debug_number] = nullptr;
    for (std::uint32_t number : m_registers_debug_numbers) nodes[number] = nullptr;
}

void GNX_STATE_MACHINE::recover_oterms_from_debug_numbers(const NODE_MAP& nodes)
{
    // By now the map must hold, for every number gather listed, the node that carries it.
    m_clk.recover(nodes);
    m_clk_en.recover(nodes);
    m_reset.recover(nodes);
    for (std::uint32_t number : m_registers_debug_numbers) {
        const auto found = nodes.find(number);
        GNX_KELT_NODE* src_node = found != nodes.end() ? found->second : nullptr;
        GNX_STATE_MACHINE_ASSERT_TEXT(src_node != nullptr, "src_node");
        // Each register number must name a DFF node, which is appended in the stored order.
        GNX_STATE_MACHINE_ASSERT_TEXT(src_node->get_kelt_type() == GNX_KELT_TYPE_DFF,
                                      "src_node->get_kelt_type() == GNX_KELT_TYPE_DFF");
        m_registers.push_back(src_node->cast_to_dff());
    }
}

// ---- ownership by the hierarchy level ------------------------------------------------------------

void gnx_kelt_delete_state_machine(GNX_STATE_MACHINE* machine) { delete machine; }
