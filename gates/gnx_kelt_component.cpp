/*
 * Implements the component node, an instance whose ports and parameters live in tables beside its
 * terms. Ports work in one of two modes fixed at construction. With an unknown prototype,
 * retrieve_ordered_port keeps the port table ordered by name or group position and creates missing
 * occurrences. With a known prototype, ports are added by name and found through a name index that
 * is rebuilt when empty. Parameters are either all named or all positional; cloning rebuilds the
 * tables against the clone's terms by position, and the sweep only moves output inversions into
 * fanouts.
 */
#include "gnx_kelt_component.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_switches.h"
#include "gnx_kelt_visitor.h"

#include <orvo_devsymbols/dsym_port_types.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

bool is_legal_parameter_type(ACF_VARIABLE_TYPE_ENUM type)
{
    return type >= ACF_PARAM_TYPE_FIRST && type <= ACF_PARAM_TYPE_LAST && type != ACF_PARAM_TYPE_ILLEGAL;
}

// Stores `value` in the entry, normalised when its type is to be parsed,
// and checks the resulting type.
void set_parameter_value(GNX_KELT_COMP_PARAM_ENTRY& entry, const char* value, ACF_VARIABLE_TYPE_ENUM type)
{
    // AUTO has HDB_PARAMETER parse the text: the normalised text is stored, and the parsed type is
    // checked in place of AUTO.
    if (type == ACF_PARAM_TYPE_AUTO) {
        std::string normalised;
        type = HDB_PARAMETER::get_parsed_value_and_type(value, normalised);
        gnx_kelt_assign_text(entry.value, normalised.c_str());
    } else {
        gnx_kelt_assign_text(entry.value, value);
    }
    // A type outside the legal range, or the illegal marker, is an internal error, whether it was
    // passed in or parsed.
    if (!is_legal_parameter_type(type)) GNX_KELT_INTERNAL_ERROR("Incorrect parameter type");
    entry.type = type;
}

// Null names order as the empty text.
const char* text_or_empty(const char* text) { return text != nullptr ? text : ""; }

// Returns -1, 0 or 1 like strcmp over unsigned bytes, folding case with tolower unless
// case_sensitive. Example: "Data" against "data" gives 0 folded and -1 exact (68 < 100).
int compare_port_names(const char* a, const char* b, bool case_sensitive)
{
    const auto* x = reinterpret_cast<const unsigned char*>(text_or_empty(a));
    const auto* y = reinterpret_cast<const unsigned char*>(text_or_empty(b));
    for (;; ++x, ++y) {
        const int cx = case_sensitive ? *x : std::tolower(*x);
        const int cy = case_sensitive ? *y : std::tolower(*y);
        if (cx != cy) return cx < cy ? -1 : 1;
        if (cx == 0) return 0;
    }
}

template <class TABLE>
void delete_entries(TABLE& table)
{
    // The tables own their entries; null slots left by positional parameters are harmless, because
    // deleting null does nothing.
    for (auto* entry : table) delete entry;
    table.clear();
}

}  // namespace

// ---- entry records ------------------------------------------------------------------------

GNX_KELT_COMP_PORT_ENTRY::GNX_KELT_COMP_PORT_ENTRY(const GNX_KELT_COMP_PORT_ENTRY& other)
    : port_group_pos(other.port_group_pos), input_port(other.input_port), output_port(other.output_port),
      port_is_used(other.port_is_used), port_driver(other.port_driver)
{
    // The name goes through set_port_name rather than copying the pointer, since each entry's
    // destructor releases its own port_name with delete[].
    set_port_name(other.port_name);
}

GNX_KELT_COMP_PORT_ENTRY& GNX_KELT_COMP_PORT_ENTRY::operator=(const GNX_KELT_COMP_PORT_ENTRY& other)
{
    if (this == &other) return *this;
    set_port_name(other.port_name);
    port_group_pos = other.port_group_pos;
    input_port = other.input_port;
    output_port = other.output_port;
    port_is_used = other.port_is_used;
    port_driver = other.port_driver;
    return *this;
}

GNX_KELT_COMP_PORT_ENTRY::~GNX_KELT_COMP_PORT_ENTRY() { delete[] port_name; }

void GNX_KELT_COMP_PORT_ENTRY::set_port_name(const char* name) { gnx_kelt_assign_text(port_name, name); }

GNX_KELT_COMP_PARAM_ENTRY::GNX_KELT_COMP_PARAM_ENTRY(const GNX_KELT_COMP_PARAM_ENTRY& other) : type(other.type)
{
    gnx_kelt_assign_text(name, other.name);
    gnx_kelt_assign_text(value, other.value);
}

GNX_KELT_COMP_PARAM_ENTRY& GNX_KELT_COMP_PARAM_ENTRY::operator=(const GNX_KELT_COMP_PARAM_ENTRY& other)
{
    if (this == &other) return *this;
    gnx_kelt_assign_text(name, other.name);
    gnx_kelt_assign_text(value, other.value);
    type = other.type;
    return *this;
}

GNX_KELT_COMP_PARAM_ENTRY::~GNX_KELT_COMP_PARAM_ENTRY()
{
    delete[] name;
    delete[] value;
}

// ---- construction ----------------------------------------------------------------------------

GNX_KELT_COMPONENT::GNX_KELT_COMPONENT(const char* name, GNX_KELT_COMPONENT_INTERFACE_TYPE interface_type)
    : GNX_KELT_NODE(GNX_KELT_TYPE_COMPONENT, nullptr, 0, 0), m_interface_type(interface_type & 7u),
      m_unique_port(0), m_unnamed_parameter(0), m_ordered_port_connections(0), m_has_netlist_for_tdb(0),
      m_is_verific_blackbox(1), m_type(8)
{
    // The node is built without an instance name: the component's name is kept as its string name,
    // and only the low three bits of the interface type are stored.
    set_string_name(name);
}

GNX_KELT_COMPONENT::GNX_KELT_COMPONENT(const char* name, bool prototype_known)
    : GNX_KELT_COMPONENT(name, prototype_known ? GNX_KELT_COMPONENT_PROTOTYPE_KNOWN
                                               : GNX_KELT_COMPONENT_PROTOTYPE_UNKNOWN)
{
}

GNX_KELT_COMPONENT::GNX_KELT_COMPONENT()
    : GNX_KELT_NODE(), m_interface_type(0), m_unique_port(0), m_unnamed_parameter(0), m_ordered_port_connections(0),
      m_has_netlist_for_tdb(0), m_is_verific_blackbox(1), m_type(0)
{
}

GNX_KELT_COMPONENT::~GNX_KELT_COMPONENT()
{
    // The child netlist is detached first, which clears its parent link only if it still points
    // here; the name index is cleared before the entries it refers to are deleted.
    set_child_netlist(nullptr);
    m_name_index.clear();
    // Each table's entries are deleted, but the terms they point at are not, since an entry's
    // destructor frees only its text.
    delete_entries(m_port_entry_table);
    delete_entries(m_compatible_range_table);
    delete_entries(m_parameter_table);
    delete[] m_arch_name;
    m_arch_name = nullptr;
    delete[] m_library_name;
    m_library_name = nullptr;
}

// ---- node operations ---------------------------------------------------------------------------

GNX_KELT_OTERM* GNX_KELT_COMPONENT::get_preferred_oterm() const
{
    return get_output_count() > 0 ? get_output_term(0) : nullptr;
}

void GNX_KELT_COMPONENT::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_component(this); }

bool GNX_KELT_COMPONENT::mls_sweep(bool)
{
    // Only each output's inversion moves into its fanouts, and inputs and tables are untouched;
    // the result is true when any output changed.
    bool changed = false;
    for (GNX_KELT_OTERM* oterm : oterms())
        if (oterm != nullptr && oterm->has_fanout() && oterm->move_invert_to_fanouts()) changed = true;
    return changed;
}

DB_INPUT_PORT_TYPE GNX_KELT_COMPONENT::get_input_port_enum(unsigned) const
{
    // Every port term uses the same enum, so asking for a per-port enum is an internal error.
    GNX_KELT_INTERNAL_ERROR("No input port enums expected for Components");
}

DB_OUTPUT_PORT_TYPE GNX_KELT_COMPONENT::get_output_port_enum(unsigned) const
{
    GNX_KELT_INTERNAL_ERROR("No output port enums expected for Components");
}

// ---- parameters -----------------------------------------------------------------------------------

void GNX_KELT_COMPONENT::set_parameter(const char* name, const char* value, ACF_VARIABLE_TYPE_ENUM type)
{
    // The entry stays in a unique_ptr until it is appended, so it is freed if an error path
    // unwinds.
    auto entry = std::make_unique<GNX_KELT_COMP_PARAM_ENTRY>();
    if (value == nullptr) GNX_KELT_INTERNAL_ERROR("Parameter Value is empty");
    // Named and positional parameters cannot be mixed: once set_parameter_at_pos has run, named
    // ones are refused.
    if (m_unnamed_parameter) GNX_KELT_INTERNAL_ERROR("Component cannot have named and unnamed parameters");
    if (name != nullptr) {
        gnx_kelt_assign_text(entry->name, name);
    } else if (!gnx_kelt_clone_string_names()) {
        GNX_KELT_INTERNAL_ERROR("Parameter Name is empty");
    } else {
        gnx_kelt_debug_print(2, "Parameter '%s' has no name and is being skipped", "");
    }
    set_parameter_value(*entry, value, type);
    m_parameter_table.push_back(entry.release());
}

void GNX_KELT_COMPONENT::set_parameter_at_pos(std::int32_t index, const char* value, ACF_VARIABLE_TYPE_ENUM type)
{
    if (index < 0) GNX_KELT_INTERNAL_ERROR("Index must be greater than or equal to 0");
    if (value == nullptr) GNX_KELT_INTERNAL_ERROR("Parameter Value is empty");
    // Positional mode is refused once named entries exist, and once set it stays set.
    if (!m_parameter_table.empty() && !m_unnamed_parameter)
        GNX_KELT_INTERNAL_ERROR("Component cannot have named and unnamed parameters");
    m_unnamed_parameter = 1;
    // The table grows with null slots. Example: index 3 on an empty table gives four slots, 0 to 2
    // null, with the entry in slot 3.
    if (m_parameter_table.size() <= size_t(index)) m_parameter_table.resize(size_t(index) + 1, nullptr);
    GNX_KELT_COMP_PARAM_ENTRY*& slot = m_parameter_table[size_t(index)];
    if (slot == nullptr) slot = new GNX_KELT_COMP_PARAM_ENTRY;
    gnx_kelt_assign_text(slot->name, nullptr);
    gnx_kelt_assign_text(slot->value, nullptr);
    set_parameter_value(*slot, value, type);
}

void GNX_KELT_COMPONENT::get_parameter_at_pos(std::int32_t index, const char*& name, const char*& value,
                                              ACF_VARIABLE_TYPE_ENUM& type) const
{
    // name and value are reset first, so a null slot reports both as null; type is written only
    // when the slot holds an entry.
    name = nullptr;
    value = nullptr;
    // Out-of-range and negative indexes are internal errors; the first test is guarded so that a
    // negative index is not cast to size_t for it.
    if (index >= 0 && size_t(index) >= m_parameter_table.size()) GNX_KELT_INTERNAL_ERROR("Index out of range");
    if (index < 0) GNX_KELT_INTERNAL_ERROR("Index starts at 0");
    const GNX_KELT_COMP_PARAM_ENTRY* entry = m_parameter_table[size_t(index)];
    if (entry == nullptr) return;
    name = entry->name;
    value = entry->value;
    type = entry->type;
}

// ---- ports --------------------------------------------------------------------------------------------

void GNX_KELT_COMPONENT::check_interface(bool prototype_known) const
{
    // Usage must match the prototype mode given at construction, and interface types above 2 are
    // refused in either mode.
    if (is_port_prototype_known() != prototype_known || m_interface_type > 2)
        GNX_KELT_INTERNAL_ERROR("Component set up inconsistent with usage");
}

GNX_KELT_ITERM* GNX_KELT_COMPONENT::new_port_iterm()
{
    // Every port input gets the largest DB_INPUT_PORT_TYPE value and is appended as an unordered
    // input; new_port_oterm does the same for outputs.
    GNX_KELT_ITERM* new_iterm = create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
    GNX_KELT_ASSERT(new_iterm != 0);
    return insert_unordered_fanin_term(new_iterm);
}

GNX_KELT_OTERM* GNX_KELT_COMPONENT::new_port_oterm()
{
    GNX_KELT_OTERM* new_oterm = create_output_term(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>());
    GNX_KELT_ASSERT(new_oterm != 0);
    return insert_unordered_fanout_term(new_oterm);
}

template <class COMPARE>
void GNX_KELT_COMPONENT::retrieve_ordered_port(COMPARE compare, const char* name, std::int32_t group_pos,
                                               std::int32_t occurrence, GNX_KELT_ITERM*& iterm,
                                               GNX_KELT_OTERM*& oterm, bool create)
{
    // The port table is kept ordered by `compare`, with equal keys in occurrence order; the scan
    // stops at the first greater entry and counts matches until it reaches the wanted occurrence.
    check_interface(false);
    std::int32_t count = 0;
    auto it = m_port_entry_table.begin();
    for (; it != m_port_entry_table.end(); ++it) {
        const int order = compare(**it);
        if (order > 0) break;
        if (order < 0) continue;
        if (count == occurrence) {
            iterm = (*it)->input_port;
            oterm = (*it)->output_port;
            return;
        }
        ++count;
    }
    // Without create, a miss leaves iterm and oterm as the caller set them.
    if (!create) return;
    // Every missing occurrence is created, each inserted before the first greater entry so they
    // stay in order, and iterm and oterm end on the last one. Example: one existing match and
    // occurrence 2 create occurrences 1 and 2.
    for (; count <= occurrence; ++count) {
        auto entry = std::make_unique<GNX_KELT_COMP_PORT_ENTRY>();
        entry->set_port_name(name);
        entry->port_group_pos = group_pos;
        // Each entry gets both an input and an output term, because the direction is not known in
        // this mode.
        entry->input_port = new_port_iterm();
        entry->output_port = new_port_oterm();
        iterm = entry->input_port;
        oterm = entry->output_port;
        m_port_entry_table.insert(it, entry.release());
    }
}

void GNX_KELT_COMPONENT::retrieve_unknown_port(const char* name, std::int32_t occurrence, GNX_KELT_ITERM*& iterm,
                                               GNX_KELT_OTERM*& oterm, bool create, bool case_sensitive)
{
    auto compare = [name, case_sensitive](const GNX_KELT_COMP_PORT_ENTRY& entry) {
        return compare_port_names(entry.port_name, name, case_sensitive);
    };
    // Named ports share group position 0 and are ordered by name, folded or exact as
    // case_sensitive says.
    retrieve_ordered_port(compare, name, 0, occurrence, iterm, oterm, create);
}

void GNX_KELT_COMPONENT::retrieve_nameless_port(std::int32_t group_pos, std::int32_t occurrence,
                                                GNX_KELT_ITERM*& iterm, GNX_KELT_OTERM*& oterm, bool create)
{
    // Nameless ports are ordered by group position alone.
    auto compare = [group_pos](const GNX_KELT_COMP_PORT_ENTRY& entry) {
        return entry.port_group_pos < group_pos ? -1 : entry.port_group_pos > group_pos ? 1 : 0;
    };
    retrieve_ordered_port(compare, nullptr, group_pos, occurrence, iterm, oterm, create);
}

void GNX_KELT_COMPONENT::reconstruct_table_index()
{
    m_name_index.clear();
    // Unnamed entries are left out, and an entry whose name is already indexed replaces the
    // earlier one.
    for (GNX_KELT_COMP_PORT_ENTRY* entry : m_port_entry_table)
        if (entry->port_name != nullptr) m_name_index[entry->port_name] = entry;
}

void GNX_KELT_COMPONENT::prepare_table_index()
{
    check_interface(true);
    // An empty index with a non-empty table is rebuilt here, before any lookup.
    if (m_name_index.empty() && !m_port_entry_table.empty()) reconstruct_table_index();
}

void GNX_KELT_COMPONENT::retrieve_known_port_with_unknown_direction(const char* name, GNX_KELT_ITERM*& iterm,
                                                                    GNX_KELT_OTERM*& oterm)
{
    prepare_table_index();
    GNX_KELT_ASSERT(name != nullptr);
    const auto found = m_name_index.find(name);
    if (found == m_name_index.end()) return;
    iterm = found->second->input_port;
    oterm = found->second->output_port;
}

void GNX_KELT_COMPONENT::retrieve_known_port(const char* name, PORT_DIR direction, GNX_KELT_ITERM*& iterm,
                                             GNX_KELT_OTERM*& oterm, bool create)
{
    prepare_table_index();
    GNX_KELT_ASSERT(name != nullptr);
    const auto found = m_name_index.find(name);
    if (found != m_name_index.end()) {
        const GNX_KELT_COMP_PORT_ENTRY* entry = found->second;
        const bool has_in = entry->input_port != nullptr;
        const bool has_out = entry->output_port != nullptr;
        bool agrees = false;
        // The entry's terms must match the direction: INPUT needs only an input term, OUTPUT only
        // an output term, and BIDIR both.
        switch (direction) {
        case INPUT: agrees = has_in && !has_out; break;
        case OUTPUT: agrees = has_out && !has_in; break;
        case BIDIR: agrees = has_in && has_out; break;
        default: GNX_KELT_INTERNAL_ERROR("Unexpected case");
        }
        if (!agrees) GNX_KELT_INTERNAL_ERROR("Port direction does not agree.");
        iterm = entry->input_port;
        oterm = entry->output_port;
        return;
    }
    // A miss creates the port only when create is set; otherwise iterm and oterm are left
    // untouched.
    if (create) add_known_port(name, direction, iterm, oterm);
}

void GNX_KELT_COMPONENT::add_unique_known_port(const char* name, PORT_DIR direction, GNX_KELT_ITERM*& iterm,
                                               GNX_KELT_OTERM*& oterm)
{
    check_interface(true);
    GNX_KELT_ASSERT(name != nullptr);
    // The name is not looked up first, so a name already present is added again and the index then
    // points at the new entry.
    m_unique_port = 1;
    add_known_port(name, direction, iterm, oterm);
}

void GNX_KELT_COMPONENT::add_known_port(const char* name, PORT_DIR direction, GNX_KELT_ITERM*& iterm,
                                        GNX_KELT_OTERM*& oterm)
{
    // Both results start null; INPUT gets only an input term, OUTPUT only an output term, and any
    // other direction gets both.
    iterm = nullptr;
    oterm = nullptr;
    auto entry = std::make_unique<GNX_KELT_COMP_PORT_ENTRY>();
    entry->set_port_name(name);
    if (direction != OUTPUT) iterm = entry->input_port = new_port_iterm();
    if (direction != INPUT) oterm = entry->output_port = new_port_oterm();
    GNX_KELT_COMP_PORT_ENTRY* added = entry.release();
    m_port_entry_table.push_back(added);
    m_name_index[name] = added;
    if (m_interface_type == GNX_KELT_COMPONENT_PROTOTYPE_KNOWN_WITH_RANGES) add_compatible_range_entry(*added);
}

void GNX_KELT_COMPONENT::add_compatible_range_entry(const GNX_KELT_COMP_PORT_ENTRY& port)
{
    auto entry = std::make_unique<GNX_KELT_COMP_PORT_ENTRY>();
    const std::string name = text_or_empty(port.port_name);
    // The range name is the port name up to its first '['. Example: "data[3]" gives "data"; a name
    // without '[' is kept whole, and a null name becomes empty.
    entry->set_port_name(name.substr(0, name.find('[')).c_str());
    // The range entry points at the port's terms without owning them.
    entry->input_port = port.input_port;
    entry->output_port = port.output_port;
    m_compatible_range_table.push_back(entry.release());
}

void GNX_KELT_COMPONENT::sort_compat_range_table()
{
    auto by_name = [](const GNX_KELT_COMP_PORT_ENTRY* a, const GNX_KELT_COMP_PORT_ENTRY* b) {
        // Both tables sort by exact byte order, with null names ordered as empty.
        return std::strcmp(text_or_empty(a->port_name), text_or_empty(b->port_name)) < 0;
    };
    m_port_entry_table.sort(by_name);
    m_compatible_range_table.sort(by_name);
}

// ---- names and child netlist ------------------------------------------------------------------------------

void GNX_KELT_COMPONENT::set_architecture_name(const char* name) { gnx_kelt_assign_text(m_arch_name, name); }

void GNX_KELT_COMPONENT::set_library_name(const char* name) { gnx_kelt_assign_text(m_library_name, name); }

void GNX_KELT_COMPONENT::set_child_netlist(GNX_KELT_NETLIST* netlist)
{
    // The old netlist's parent link is cleared only when it still names this component, so a
    // netlist already handed to another component keeps its parent.
    if (m_child_netlist != nullptr && m_child_netlist->get_parent_component() == this)
        m_child_netlist->set_parent_component(nullptr);
    m_child_netlist = netlist;
    if (netlist != nullptr) netlist->set_parent_component(this);
}

void gnx_kelt_detach_child_netlist(GNX_KELT_COMPONENT* component)
{
    if (component != nullptr) component->set_child_netlist(nullptr);
}

// ---- cloning ------------------------------------------------------------------------------------------------

void GNX_KELT_COMPONENT::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    auto copy = std::make_unique<GNX_KELT_COMPONENT>(get_string_name(), get_interface_type());
    copy->m_type = m_type;
    GNX_KELT_NODE::initialize_clone(segment, copy.get(), type);
    copy_ports_to(copy.get());
    for (std::size_t i = 0; i < m_parameter_table.size(); ++i) {
        const GNX_KELT_COMP_PARAM_ENTRY* parameter = m_parameter_table[i];
        if (parameter == nullptr) continue;
        // Parameters are replayed through the setter of the source's mode, so positional slots
        // keep their indexes (inner null slots come back null) and named ones keep their order.
        if (m_unnamed_parameter)
            copy->set_parameter_at_pos(std::int32_t(i), parameter->value, parameter->type);
        else
            copy->set_parameter(parameter->name, parameter->value, parameter->type);
    }
    copy->set_library_name(m_library_name);
    copy->m_is_verific_blackbox = m_is_verific_blackbox;
    *clone = copy.release();
}

void GNX_KELT_COMPONENT::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
}

bool GNX_KELT_COMPONENT::tables_match_terms() const
{
    // Checks that every term in the port and range tables belongs to this node, that no entry is
    // null, and that every parameter has a value and a legal or AUTO type; false at the first
    // failure.
    std::unordered_set<const void*> own;
    for (const GNX_KELT_ITERM* iterm : citerms())
        if (iterm != nullptr) own.insert(iterm);
    for (const GNX_KELT_OTERM* oterm : coterms())
        if (oterm != nullptr) own.insert(oterm);
    const auto entries_match = [&](const PORT_ENTRY_LIST& entries) {
        for (const GNX_KELT_COMP_PORT_ENTRY* entry : entries) {
            if (entry == nullptr) return false;
            if (entry->input_port != nullptr && own.count(entry->input_port) == 0) return false;
            if (entry->output_port != nullptr && own.count(entry->output_port) == 0) return false;
        }
        return true;
    };
    if (!entries_match(m_port_entry_table) || !entries_match(m_compatible_range_table)) return false;
    for (const GNX_KELT_COMP_PARAM_ENTRY* parameter : m_parameter_table)
        if (parameter != nullptr && (parameter->value == nullptr || (parameter->type != ACF_PARAM_TYPE_AUTO &&
                                                                      !is_legal_parameter_type(parameter->type))))
            return false;
    return true;
}

void GNX_KELT_COMPONENT::copy_ports_to(GNX_KELT_COMPONENT* clone) const
{
    // Entries with both terms or neither count as others and need one input and one output each.
    // The clone is only topped up with new port terms; terms it already has are kept.
    unsigned input_only = 0, output_only = 0, others = 0;
    for (const GNX_KELT_COMP_PORT_ENTRY* entry : m_port_entry_table) {
        if (entry->input_port != nullptr && entry->output_port == nullptr)
            ++input_only;
        else if (entry->input_port == nullptr && entry->output_port != nullptr)
            ++output_only;
        else
            ++others;
    }
    while (clone->get_input_count() < input_only + others) clone->new_port_iterm();
    while (clone->get_output_count() < output_only + others) clone->new_port_oterm();

    // The clone's term at the position this node's term holds (positions
    // found once: a partition may have many thousand ports).
    std::unordered_map<const GNX_KELT_ITERM*, unsigned> input_position;
    std::unordered_map<const GNX_KELT_OTERM*, unsigned> output_position;
    // emplace keeps a term's first position if it appears twice.
    for (unsigned i = 0; i < get_input_count(); ++i) input_position.emplace(get_input_term(i), i);
    for (unsigned i = 0; i < get_output_count(); ++i) output_position.emplace(get_output_term(i), i);
    // Each of this node's terms maps to the clone's term at the same position. Example: an entry
    // using this node's input 3 gets the clone's input 3; a term not on this node, or a position
    // past the clone's count, fails the assertions.
    auto mapped_iterm = [&](const GNX_KELT_ITERM* iterm) -> GNX_KELT_ITERM* {
        if (iterm == nullptr) return nullptr;
        const auto found = input_position.find(iterm);
        GNX_KELT_ASSERT_TEXT(found != input_position.end(), "Dangling ITERM");
        GNX_KELT_ASSERT(found->second < clone->get_input_count());
        return clone->get_input_term(found->second);
    };
    auto mapped_oterm = [&](const GNX_KELT_OTERM* oterm) -> GNX_KELT_OTERM* {
        if (oterm == nullptr) return nullptr;
        const auto found = output_position.find(oterm);
        GNX_KELT_ASSERT_TEXT(found != output_position.end(), "Dangling OTERM");
        GNX_KELT_ASSERT(found->second < clone->get_output_count());
        return clone->get_output_term(found->second);
    };
    for (const GNX_KELT_COMP_PORT_ENTRY* entry : m_port_entry_table) {
        // The copy constructor copies the name and flags, then the terms are swapped for the
        // clone's; named entries are indexed as they are added.
        auto copy = std::make_unique<GNX_KELT_COMP_PORT_ENTRY>(*entry);
        copy->input_port = mapped_iterm(entry->input_port);
        copy->output_port = mapped_oterm(entry->output_port);
        GNX_KELT_COMP_PORT_ENTRY* added = copy.release();
        clone->m_port_entry_table.push_back(added);
        if (added->port_name != nullptr) clone->m_name_index[added->port_name] = added;
    }
    for (const GNX_KELT_COMP_PORT_ENTRY* entry : m_compatible_range_table) {
        auto copy = std::make_unique<GNX_KELT_COMP_PORT_ENTRY>(*entry);
        copy->input_port = mapped_iterm(entry->input_port);
        copy->output_port = mapped_oterm(entry->output_port);
        // Range entries start unused and undriven in the clone, while port entries keep their
        // port_is_used and port_driver.
        copy->port_is_used = false;
        copy->port_driver = 0;
        clone->m_compatible_range_table.push_back(copy.release());
    }
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_COMPONENT, component)
