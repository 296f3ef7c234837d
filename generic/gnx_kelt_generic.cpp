/*
 * Implements a node whose ports and parameters come from a WYS_GENERIC_DEFINITION held in its XML
 * data holder. Each port has one fixed slot at its index; further terms of a port go into variable
 * slots after the ordered ones, and the m_variable_iterm_types and m_variable_oterm_types maps
 * record the port of each, so a variable term's literal number is its rank among that port's
 * variable terms in slot order. The INPUT_SIDE and OUTPUT_SIDE traits let one template serve
 * inputs and outputs. Parameters live in four maps keyed by accessor, seeded with the definition's
 * defaults and only read or changed afterwards. Cloning gives the copy a new holder, rebuilds its
 * variable maps by slot position and copies the parameter maps.
 */
#include "gnx_kelt_generic.h"

#include "gnx_kelt_generic_assert.h"

#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <optional>
#include <string>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_GENERIC, generic)

namespace {

// What the input and output forms of the port and literal operations share.
struct INPUT_SIDE
{
    using TERM = GNX_KELT_ITERM;
    using PORT = WYS_GENERIC_INPUT_PORT;
    // Traits of the input side: its term type, the generic port type every input term must carry,
    // the texts of its internal errors and the accessors of the node's input slots.
    static constexpr bool INPUT = true;
    static constexpr DB_INPUT_PORT_TYPE generic_type = DB_GENERIC_IN;
    static constexpr const char* missing_entry = "iter != m_variable_iterm_types.end()";
    static constexpr const char* null_term = "iterm != 0";
    static constexpr const char* other_node = "iterm->get_my_node() == this";
    static constexpr const char* attach_type = "Generic kelts required iterms of type DB_GENERIC_IN";
    static constexpr const char* query_type = "Generic atoms required iterms of type DB_GENERIC_IN";
    static constexpr const char* held_twice = "the input term is already held by the generic node";
    // Slots below this count are the fixed ones, one per port; variable terms sit from here up to
    // count.
    static unsigned fixed_count(const GNX_KELT_NODE& node) { return node.get_ordered_input_count(); }
    static unsigned count(const GNX_KELT_NODE& node) { return node.get_input_count(); }
    static TERM* term(const GNX_KELT_NODE& node, unsigned i) { return node.get_input_term(i); }
};

// The same traits for the output side.
struct OUTPUT_SIDE
{
    using TERM = GNX_KELT_OTERM;
    using PORT = WYS_GENERIC_OUTPUT_PORT;
    static constexpr bool INPUT = false;
    static constexpr DB_OUTPUT_PORT_TYPE generic_type = DB_GENERIC_OUT;
    static constexpr const char* missing_entry = "iter != m_variable_oterm_types.end()";
    static constexpr const char* null_term = "oterm != 0";
    static constexpr const char* other_node = "oterm->get_my_node() == this";
    static constexpr const char* attach_type = "Generic kelts required oterms of type DB_GENERIC_OUT";
    static constexpr const char* query_type = "Generic atoms required oterms of type DB_GENERIC_OUT";
    static constexpr const char* held_twice = "the output term is already held by the generic node";
    static unsigned fixed_count(const GNX_KELT_NODE& node) { return node.get_ordered_output_count(); }
    static unsigned count(const GNX_KELT_NODE& node) { return node.get_output_count(); }
    static TERM* term(const GNX_KELT_NODE& node, unsigned i) { return node.get_output_term(i); }
};

// The variable terms of a port are numbered from 1 in position order.
template <class SIDE, class MAP>
unsigned literal_index(const GNX_KELT_NODE& node, const MAP& types, const typename SIDE::TERM* term)
{
    // A term absent from the map has no literal, so 0 marks a fixed term.
    auto found = types.find(const_cast<typename SIDE::TERM*>(term));
    if (found == types.end()) return 0;
    const std::uint32_t port = found->second;
    unsigned count = 1;
    // Example: variable terms at positions 4 to 7 on ports 2, 3, 2, 2; for the term at 7 the count
    // goes 1, 2 at position 4, stays at 5, 3 at 6, then stops, giving literal 3.
    for (unsigned i = SIDE::fixed_count(node); i < SIDE::count(node); ++i) {
        typename SIDE::TERM* other = SIDE::term(node, i);
        if (other == term) break;
        // Empty slots are skipped and take no number.
        if (other == nullptr) continue;
        auto iter = types.find(other);
        GNX_GENERIC_ASSERT_TEXT(iter != types.end(), SIDE::missing_entry);
        if (iter->second == port) ++count;
    }
    return std::uint16_t(count);
}

template <class SIDE, class MAP>
typename SIDE::TERM* term_by_type(const GNX_KELT_NODE& node, const MAP& types, const typename SIDE::PORT* port,
                                  std::uint16_t literal)
{
    // Literal 0 asks for the fixed slot at the port's index; an index beyond the slots gives null.
    if (literal == 0) {
        const unsigned position = port->get_index();
        return position < SIDE::count(node) ? SIDE::term(node, position) : nullptr;
    }
    // One walk in position order: the port's variable terms are numbered as
    // literal_index numbers them.
    unsigned count = 0;
    for (unsigned i = SIDE::fixed_count(node); i < SIDE::count(node); ++i) {
        typename SIDE::TERM* term = SIDE::term(node, i);
        if (term == nullptr) continue;
        auto iter = types.find(term);
        GNX_GENERIC_ASSERT_TEXT(iter != types.end(), SIDE::missing_entry);
        // Example: ports 2, 3, 2 at positions 4, 5, 6 make literal 2 of port 2 the term at
        // position 6; literal 3 of port 2 gives null.
        if (iter->second == port->get_index() && ++count == literal) return term;
    }
    return nullptr;
}

// Whether the node holds `term` in any slot of that side.
template <class SIDE>
bool holds(const GNX_KELT_NODE& node, const typename SIDE::TERM* term)
{
    // Fixed and variable slots alike are searched.
    for (unsigned i = 0; i < SIDE::count(node); ++i)
        if (SIDE::term(node, i) == term) return true;
    return false;
}

// The first position holding `term`, or the count when none does.
template <class SIDE>
unsigned position_of(const GNX_KELT_NODE& node, const typename SIDE::TERM* term)
{
    unsigned i = 0;
    while (i < SIDE::count(node) && SIDE::term(node, i) != term) ++i;
    return i;
}

template <class MAP, class VALUE, class COPY>
bool get_param(const MAP& map, const DYN_ENUM& accessor, VALUE* out, COPY&& copy)
{
    // An invalid accessor, or one the map lacks, returns false and leaves *out untouched.
    if (!accessor.is_valid()) return false;
    auto it = map.find(accessor);
    if (it == map.end()) return false;
    copy(it->second, *out);
    return true;
}

template <class MAP, class VALUE, class COPY>
bool set_param(MAP& map, const DYN_ENUM& accessor, const VALUE& value, COPY&& copy)
{
    // Only accessors already in the map can be set; set never adds an entry, so a parameter the
    // definition did not declare stays unknown.
    if (!accessor.is_valid()) return false;
    auto it = map.find(accessor);
    if (it == map.end()) return false;
    copy(value, it->second);
    return true;
}

void copy_bits(const ZOL_BOOL_VECTOR& from, ZOL_BOOL_VECTOR& to)
{
    // Copying a vector onto itself does nothing.
    if (&from == &to) return;
    // The size is set first so the target's store has as many words as the source's; then the
    // words are copied one by one.
    to.resize(from.size());
    for (std::uint32_t w = 0; w < from.get_store_size(); ++w) to.get_store(w) = from.get_store(w);
}

template <class T>
void copy_value(const T& from, T& to)
{
    to = from;
}

// Switch value read lazily; empty until the first query.
std::optional<bool> s_enable_hacks;
// The cache object's callback empties the value again, so the next query reads the switch anew.
const SW_FIRST_USE_CACHE s_enable_hacks_cache([] { s_enable_hacks.reset(); });

}  // namespace

// ---- creation and destruction ----------------------------------------------------------

GNX_KELT_GENERIC* GNX_KELT_GENERIC::create_node(const WYS_TYPE_NAME& name)
{
    // Looks the definition up by type name; a null result is reported by the overload below.
    return create_node(WYS_GENERIC_DEFINITIONS::get_instance()->get_definition(name));
}

GNX_KELT_GENERIC* GNX_KELT_GENERIC::create_node(const WYS_GENERIC_DEFINITION* definition)
{
    GNX_GENERIC_ASSERT(definition != 0);
    return new GNX_KELT_GENERIC(definition);
}

GNX_KELT_GENERIC::GNX_KELT_GENERIC() = default;

// One slot for each input and each output port of the definition.
GNX_KELT_GENERIC::GNX_KELT_GENERIC(const WYS_GENERIC_DEFINITION* definition)
    : GNX_KELT_NODE(GNX_KELT_TYPE_GENERIC, nullptr, definition->get_port_definitions()->get_input_port_count(),
                    definition->get_port_definitions()->get_output_port_count())
{
    // Only output terms are typed here; input terms must already carry DB_GENERIC_IN when
    // attached, as attach_term checks.
    for (GNX_KELT_OTERM* oterm : oterms())
        if (oterm != nullptr) oterm->set_port_type(DB_GENERIC_OUT);
    initalize_parameters_from_definition(definition->get_param_definitions());
    // Last: a definition refused above leaves no holder behind.
    m_xml_data = new GNX_KELT_GENERIC_XML_DATA(definition);
}

GNX_KELT_GENERIC::~GNX_KELT_GENERIC()
{
    delete m_xml_data;
    m_xml_data = nullptr;
}

void GNX_KELT_GENERIC::initalize_parameters_from_definition(const WYS_GENERIC_PARAM_DEFINITIONS* params)
{
    GNX_GENERIC_ASSERT(params != 0);
    // Each parameter seeds its map, keyed by accessor, with the definition's default; a later
    // parameter with the same accessor overwrites an earlier one.
    for (unsigned i = 0; i < params->size(); ++i) {
        const WYS_GENERIC_PARAM* param = params->get(i);
        GNX_GENERIC_ASSERT(param != 0);
        // The kind names the class; a parameter whose class does not match is as unknown as an unknown kind.
        const DYN_ENUM& accessor = param->get_accessor();
        switch (param->get_kind()) {
        case WYS_GENERIC_PARAM::BITVEC:
            if (auto* p = dynamic_cast<const WYS_GENERIC_BITVEC_PARAM*>(param)) {
                // operator[] creates the entry, which copy_bits then sizes and fills.
                copy_bits(p->get_default_value(), m_bitvec_params[accessor]);
                continue;
            }
            break;
        case WYS_GENERIC_PARAM::ENUM:
            if (auto* p = dynamic_cast<const WYS_GENERIC_ENUM_PARAM*>(param)) {
                m_enum_params[accessor] = p->get_default_value();
                continue;
            }
            break;
        case WYS_GENERIC_PARAM::BOOL:
            if (auto* p = dynamic_cast<const WYS_GENERIC_BOOL_PARAM*>(param)) {
                m_bool_params[accessor] = p->get_default_value();
                continue;
            }
            break;
        case WYS_GENERIC_PARAM::UINT:
            if (auto* p = dynamic_cast<const WYS_GENERIC_UINT_PARAM*>(param)) {
                m_uint_params[accessor] = p->get_default_value();
                continue;
            }
            break;
        default:
            break;
        }
        // Reached only through a break: an unknown kind, or a parameter whose class does not match
        // its kind.
        GNX_GENERIC_INTERNAL_ERROR("Unhandled parameter type");
    }
}

// ---- ports ------------------------------------------------------------------------------

const WYS_GENERIC_DEFINITION* GNX_KELT_GENERIC::get_definition() const
{
    // A node made by the default constructor has no holder until initialize_clone gives it one;
    // asking for the definition before that is an internal error.
    const WYS_GENERIC_DEFINITION* definition = m_xml_data ? m_xml_data->get_definition() : nullptr;
    GNX_GENERIC_ASSERT(definition != 0);
    return definition;
}

WYS_TYPE_NAME GNX_KELT_GENERIC::get_kelt_type_name() const { return get_definition()->get_name(); }

bool GNX_KELT_GENERIC::implements_input_port(const WYS_PORT_NAME& port) const
{
    // Returns false instead of reporting, for callers that only probe a port name.
    return get_input_port_definition_no_assert(port) != nullptr;
}

bool GNX_KELT_GENERIC::implements_output_port(const WYS_PORT_NAME& port) const
{
    return get_output_port_definition_no_assert(port) != nullptr;
}

const WYS_GENERIC_INPUT_PORT* GNX_KELT_GENERIC::get_input_port_definition_no_assert(const WYS_PORT_NAME& port) const
{
    return get_definition()->get_port_definitions()->find_input_port(port);
}

const WYS_GENERIC_OUTPUT_PORT* GNX_KELT_GENERIC::get_output_port_definition_no_assert(const WYS_PORT_NAME& port) const
{
    return get_definition()->get_port_definitions()->find_output_port(port);
}

const WYS_GENERIC_INPUT_PORT* GNX_KELT_GENERIC::get_input_port_definition(const WYS_PORT_NAME& port) const
{
    const WYS_GENERIC_INPUT_PORT* found = get_input_port_definition_no_assert(port);
    // Unlike the probing lookups, an unknown port name is an internal error naming the node type
    // and the port.
    if (found == nullptr)
        GNX_GENERIC_INTERNAL_ERROR(("Generic kelt " + get_kelt_type_name().str() + " does not support input port " +
                                    port.str()).c_str());
    return found;
}

const WYS_GENERIC_OUTPUT_PORT* GNX_KELT_GENERIC::get_output_port_definition(const WYS_PORT_NAME& port) const
{
    const WYS_GENERIC_OUTPUT_PORT* found = get_output_port_definition_no_assert(port);
    if (found == nullptr)
        GNX_GENERIC_INTERNAL_ERROR(("Generic kelt " + get_kelt_type_name().str() + " does not support output port " +
                                    port.str()).c_str());
    return found;
}

const WYS_GENERIC_INPUT_PORT* GNX_KELT_GENERIC::get_input_port_definition(unsigned index) const
{
    // Looks the port up by its index in the definition rather than by name.
    const WYS_GENERIC_INPUT_PORT* found = get_definition()->get_port_definitions()->find_input_port(index);
    if (found == nullptr)
        GNX_GENERIC_INTERNAL_ERROR(("Generic atom " + get_kelt_type_name().str() +
                                    " does not support input port index " + std::to_string(index)).c_str());
    return found;
}

const WYS_GENERIC_OUTPUT_PORT* GNX_KELT_GENERIC::get_output_port_definition(unsigned index) const
{
    const WYS_GENERIC_OUTPUT_PORT* found = get_definition()->get_port_definitions()->find_output_port(index);
    if (found == nullptr)
        GNX_GENERIC_INTERNAL_ERROR(("Generic atom " + get_kelt_type_name().str() +
                                    " does not support output port index " + std::to_string(index)).c_str());
    return found;
}

template <class SIDE>
const typename SIDE::PORT* GNX_KELT_GENERIC::port_definition_of_term(const typename SIDE::TERM* term) const
{
    // The term must be non-null and carry the generic port type of its side.
    GNX_GENERIC_ASSERT_TEXT(term != nullptr, SIDE::null_term);
    GNX_GENERIC_ASSERT_TEXT(term->get_port_type() == SIDE::generic_type, SIDE::query_type);
    unsigned index;
    // A variable term's port comes from the map; the find cannot miss, since a nonzero literal
    // index means the term has an entry.
    if (get_literal_index(term) != 0) {
        index = variable_types<SIDE>().find(const_cast<typename SIDE::TERM*>(term))->second;
    } else {
        // A fixed term's position is its port index; a term the node does not hold gives the count
        // and is reported.
        index = position_of<SIDE>(*this, term);
        const bool port_exists = index < SIDE::count(*this);
        GNX_GENERIC_ASSERT(port_exists);
    }
    // The index lookup reports a position that names no port.
    if constexpr (SIDE::INPUT)
        return get_input_port_definition(index);
    else
        return get_output_port_definition(index);
}

const WYS_GENERIC_INPUT_PORT* GNX_KELT_GENERIC::get_input_port_definition(const GNX_KELT_ITERM* iterm) const
{
    return port_definition_of_term<INPUT_SIDE>(iterm);
}

const WYS_GENERIC_OUTPUT_PORT* GNX_KELT_GENERIC::get_output_port_definition(const GNX_KELT_OTERM* oterm) const
{
    return port_definition_of_term<OUTPUT_SIDE>(oterm);
}

unsigned GNX_KELT_GENERIC::get_literal_index(const GNX_KELT_ITERM* iterm) const
{
    return literal_index<INPUT_SIDE>(*this, m_variable_iterm_types, iterm);
}

unsigned GNX_KELT_GENERIC::get_literal_index(const GNX_KELT_OTERM* oterm) const
{
    return literal_index<OUTPUT_SIDE>(*this, m_variable_oterm_types, oterm);
}

template <class SIDE>
void GNX_KELT_GENERIC::attach_term(typename SIDE::TERM* term, const WYS_PORT_NAME& port, std::uint16_t literal)
{
    // The term must carry the generic type of its side and already belong to this node.
    GNX_GENERIC_ASSERT_TEXT(term != nullptr, SIDE::null_term);
    GNX_GENERIC_ASSERT_TEXT(term->get_port_type() == SIDE::generic_type, SIDE::attach_type);
    GNX_GENERIC_ASSERT_TEXT(term->get_my_node() == this, SIDE::other_node);
    unsigned index;
    // An unknown port name is an internal error.
    if constexpr (SIDE::INPUT)
        index = get_input_port_definition(port)->get_index();
    else
        index = get_output_port_definition(port)->get_index();
    auto& types = variable_types<SIDE>();
    auto entry = types.find(term);
    // A variable term attached again with a nonzero literal only moves to the new port; its slot
    // stays, so its number still follows from the terms before it.
    if (literal != 0 && entry != types.end()) {
        entry->second = index;
        return;
    }
    // A second slot for one term would free it twice.
    GNX_GENERIC_ASSERT_TEXT(!holds<SIDE>(*this, term), SIDE::held_twice);
    // Past the check the term is in no slot, so even a variable term attached with literal 0 is
    // refused; literal 0 puts it in the fixed slot at the port's index.
    if (literal == 0) {
        if constexpr (SIDE::INPUT)
            set_input_term(term, index);
        else
            set_output_term(term, index);
        return;
    }
    // Any nonzero literal appends the term after the present slots and records its port; the value
    // of `literal` itself is not stored, since the number follows from position.
    if constexpr (SIDE::INPUT)
        insert_unordered_fanin_term(term);
    else
        insert_unordered_fanout_term(term);
    types[term] = index;
}

void GNX_KELT_GENERIC::set_input_term_by_type(GNX_KELT_ITERM* iterm, const WYS_PORT_NAME& port, std::uint16_t literal)
{
    attach_term<INPUT_SIDE>(iterm, port, literal);
}

void GNX_KELT_GENERIC::set_output_term_by_type(GNX_KELT_OTERM* oterm, const WYS_PORT_NAME& port, std::uint16_t literal)
{
    attach_term<OUTPUT_SIDE>(oterm, port, literal);
}

GNX_KELT_ITERM* GNX_KELT_GENERIC::get_input_term_by_type(const WYS_PORT_NAME& port, std::uint16_t literal) const
{
    // An unknown port name is an internal error before the search starts.
    return term_by_type<INPUT_SIDE>(*this, m_variable_iterm_types, get_input_port_definition(port), literal);
}

GNX_KELT_OTERM* GNX_KELT_GENERIC::get_output_term_by_type(const WYS_PORT_NAME& port, std::uint16_t literal) const
{
    return term_by_type<OUTPUT_SIDE>(*this, m_variable_oterm_types, get_output_port_definition(port), literal);
}

GNX_KELT_OTERM* GNX_KELT_GENERIC::get_preferred_oterm() const
{
    // Prefers the first output that has fanout, else the first present output; null when the node
    // has no output terms.
    GNX_KELT_OTERM* first = nullptr;
    for (GNX_KELT_OTERM* oterm : coterms()) {
        if (oterm == nullptr) continue;
        if (oterm->has_fanout()) return oterm;
        if (first == nullptr) first = oterm;
    }
    return first;
}

// ---- parameters ---------------------------------------------------------------------------

bool GNX_KELT_GENERIC::get_bool_data(DYN_ENUM accessor, bool* value) const
{
    return get_param(m_bool_params, accessor, value, copy_value<bool>);
}

bool GNX_KELT_GENERIC::get_uint_data(DYN_ENUM accessor, unsigned* value) const
{
    return get_param(m_uint_params, accessor, value, copy_value<unsigned>);
}

bool GNX_KELT_GENERIC::get_enum_data(DYN_ENUM accessor, DYN_ENUM* value) const
{
    return get_param(m_enum_params, accessor, value, copy_value<DYN_ENUM>);
}

bool GNX_KELT_GENERIC::get_bitvec_data(DYN_ENUM accessor, ZOL_BOOL_VECTOR* value) const
{
    // Bit vectors are copied word by word after resizing, through copy_bits.
    return get_param(m_bitvec_params, accessor, value, copy_bits);
}

bool GNX_KELT_GENERIC::set_bool_data(DYN_ENUM accessor, const bool& value)
{
    return set_param(m_bool_params, accessor, value, copy_value<bool>);
}

bool GNX_KELT_GENERIC::set_uint_data(DYN_ENUM accessor, const unsigned& value)
{
    return set_param(m_uint_params, accessor, value, copy_value<unsigned>);
}

bool GNX_KELT_GENERIC::set_enum_data(DYN_ENUM accessor, const DYN_ENUM& value)
{
    return set_param(m_enum_params, accessor, value, copy_value<DYN_ENUM>);
}

bool GNX_KELT_GENERIC::set_bitvec_data(DYN_ENUM accessor, const ZOL_BOOL_VECTOR& value)
{
    // Like every setter, false for an accessor the definition did not seed.
    return set_param(m_bitvec_params, accessor, value, copy_bits);
}

// ---- cloning ---------------------------------------------------------------------------------

void GNX_KELT_GENERIC::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    // The default-constructed copy is handed out through *clone before initialize_clone fills it.
    GNX_KELT_GENERIC* copy = new GNX_KELT_GENERIC();
    *clone = copy;
    initialize_clone(segment, copy, type);
}

void GNX_KELT_GENERIC::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    // The target must be a generic node.
    GNX_KELT_GENERIC* target = dynamic_cast<GNX_KELT_GENERIC*>(clone);
    GNX_GENERIC_ASSERT(target != 0);
    // The base part is set up first, so the clone's slots exist before its variable maps are
    // rebuilt over them.
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    // Initialising a node onto itself stops after the base part.
    if (target == this) return;
    // Any holder the target had is replaced by one for this node's definition.
    delete target->m_xml_data;
    target->m_xml_data = new GNX_KELT_GENERIC_XML_DATA(get_definition());
    clone_variable_iterm_types(target);
    clone_variable_oterm_types(target);
    target->m_bitvec_params = m_bitvec_params;
    target->m_enum_params = m_enum_params;
    target->m_bool_params = m_bool_params;
    target->m_uint_params = m_uint_params;
}

namespace {

template <class SIDE, class MAP>
void clone_variable_types(const GNX_KELT_NODE& source, const MAP& source_types, const GNX_KELT_NODE& clone,
                          MAP& clone_types)
{
    // The clone's map is rebuilt from scratch, pairing each variable slot of the clone with the
    // source's slot at the same position.
    clone_types.clear();
    for (unsigned i = SIDE::fixed_count(clone); i < SIDE::count(clone); ++i) {
        typename SIDE::TERM* term = SIDE::term(clone, i);
        if (term == nullptr) continue;
        // A clone slot whose position lies past the source's slots, or whose source term is
        // unmapped, is an internal error.
        auto iter = i < SIDE::count(source) ? source_types.find(SIDE::term(source, i)) : source_types.end();
        GNX_GENERIC_ASSERT_TEXT(iter != source_types.end(), SIDE::missing_entry);
        clone_types[term] = iter->second;
    }
}

}  // namespace

void GNX_KELT_GENERIC::clone_variable_iterm_types(GNX_KELT_GENERIC* clone) const
{
    clone_variable_types<INPUT_SIDE>(*this, m_variable_iterm_types, *clone, clone->m_variable_iterm_types);
}

void GNX_KELT_GENERIC::clone_variable_oterm_types(GNX_KELT_GENERIC* clone) const
{
    clone_variable_types<OUTPUT_SIDE>(*this, m_variable_oterm_types, *clone, clone->m_variable_oterm_types);
}

bool gnx_kelt_generic_enable_hacks_for_prototype()
{
    // The switch is read on first use, off by default, and served from the cached value
    // afterwards.
    if (!s_enable_hacks) s_enable_hacks = cfg_is_on("GNX_ATOM_GENERIC_ENABLE_HACKS_FOR_PROTOTYPE", false);
    return *s_enable_hacks;
}
