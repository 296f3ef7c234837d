// Stored form of the generic atom node and of its definition holder.

#include "gnx_kelt_generic.h"

#include "gnx_kelt_generic_assert.h"
#include "gnx_kelt_pdb_stl_sys.h"

#include <string>
#include <unordered_map>

namespace {

// Least stored size of a run-time enumeration value: a 32-bit length and a 32-bit number.
constexpr std::size_t DYN_ENUM_BYTES = 2 * gnx_pdb_detail::U32_BYTES;

void dyn_enum_form(PDB_SEGMENT& seg, DYN_ENUM& value) { value.serialize(seg); }

void port_index_form(PDB_SEGMENT& seg, std::uint32_t& index) { gnx_pdb_detail::value_32<std::int32_t>(seg, index); }

// A map from the node's own terms to port indexes. The keys are read into
// temporaries and copied into the map, so the load records no slot for them;
// nothing follows a key when the node is destroyed.
template <class TERM>
void term_map(PDB_SEGMENT& seg, std::map<TERM*, std::uint32_t>& map, const PDB_THUNK_INFO* info)
{
    gnx_pdb_map_by(
        seg, map, gnx_pdb_detail::REF_BYTES,
        [info](PDB_SEGMENT& s, TERM*& term) { s.field_reference_unrecorded(term, info); }, gnx_pdb_detail::U32_BYTES,
        port_index_form);
}

template <class V, class VALUE_FN>
void param_map(PDB_SEGMENT& seg, std::map<DYN_ENUM, V>& map, std::size_t min_value_bytes, VALUE_FN&& value)
{
    gnx_pdb_map_by(seg, map, DYN_ENUM_BYTES, dyn_enum_form, min_value_bytes, value);
}

}  // namespace

const PDB_STATIC_THUNK_INFO* GNX_KELT_GENERIC_XML_DATA::pdb_thunk() { return &s_thunk; }

void GNX_KELT_GENERIC_XML_DATA::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    std::string name;
    if (!seg.is_loading()) {
        GNX_GENERIC_ASSERT(m_definition != 0);
        name = m_definition->get_name().str();
    }
    gnx_pdb_string(seg, "kelt_type_name", seg.is_loading() ? 91 : 99, name);
    if (seg.is_loading()) {
        m_definition = WYS_GENERIC_DEFINITIONS::get_instance()->get_definition(WYS_TYPE_NAME(name));
        // A node without its definition would fail at its first port or parameter query.
        if (m_definition == nullptr) seg.fail("unknown generic atom type \"" + name + "\"");
    }
    seg.end_object();
}

const PDB_STATIC_THUNK_INFO* GNX_KELT_GENERIC::pdb_thunk() { return &s_thunk; }

const PDB_VIRTUAL_THUNK_INFO* GNX_KELT_GENERIC::pdb_thunk_info() const { return &s_thunk; }

void GNX_KELT_GENERIC::serialize(PDB_SEGMENT& seg) { *this << seg; }

void GNX_KELT_GENERIC::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 21, [&] { GNX_KELT_NODE::operator<<(seg); });
    seg.set_field("m_xml_data", 22);
    // Each node frees its own holder: a holder reached twice fails the save or the load.
    seg.field_owned_object(m_xml_data, &GNX_KELT_GENERIC_XML_DATA::s_thunk);
    seg.set_field("m_variable_iterm_types", 23);
    term_map(seg, m_variable_iterm_types, &GNX_KELT_ITERM::s_thunk);
    seg.set_field("m_variable_oterm_types", 24);
    term_map(seg, m_variable_oterm_types, &GNX_KELT_OTERM::s_thunk);
    seg.set_field("m_bitvec_params", 25);
    param_map(seg, m_bitvec_params, gnx_pdb_detail::U32_BYTES,
              [](PDB_SEGMENT& s, ZOL_BOOL_VECTOR& v) { gnx_pdb_bool_vector(s, v); });
    seg.set_field("m_enum_params", 26);
    param_map(seg, m_enum_params, DYN_ENUM_BYTES, dyn_enum_form);
    seg.set_field("m_bool_params", 27);
    param_map(seg, m_bool_params, 1, [](PDB_SEGMENT& s, bool& v) { v = s.field_bool(v); });
    seg.set_field("m_uint_params", 28);
    param_map(seg, m_uint_params, gnx_pdb_detail::U32_BYTES, port_index_form);
    if (seg.is_loading()) {
        seg.check_after_load([this, &seg] {
            const std::string why = loaded_inconsistency();
            if (!why.empty()) seg.fail("generic atom node: " + why);
        });
    }
    seg.end_object();
}

namespace {

// Why the variable terms of one side do not fit the node; empty when they do.
template <class TERM, class RANGE>
std::string variable_terms_inconsistency(const RANGE& terms, unsigned fixed_count,
                                         const std::map<TERM*, std::uint32_t>& types, unsigned port_count,
                                         const char* side)
{
    // Each term's first position, so the check stays linear in the terms.
    std::unordered_map<const TERM*, unsigned> first_position;
    unsigned position = 0;
    for (TERM* term : terms) first_position.emplace(term, position++);
    for (const auto& [term, port] : types) {
        auto at = term != nullptr ? first_position.find(term) : first_position.end();
        if (at == first_position.end() || at->second < fixed_count)
            return std::string("a variable ") + side + " term that is not the node's own at a variable position";
        if (port >= port_count) return std::string("a variable ") + side + " term on a port the definition lacks";
    }
    position = 0;
    for (TERM* term : terms)
        if (position++ >= fixed_count && term != nullptr && types.find(term) == types.end())
            return std::string("a variable ") + side + " term without its port";
    return {};
}

}  // namespace

std::string GNX_KELT_GENERIC::loaded_inconsistency() const
{
    const WYS_GENERIC_DEFINITION* definition = m_xml_data ? m_xml_data->get_definition() : nullptr;
    if (definition == nullptr) return "no definition";
    const WYS_GENERIC_PORT_DEFINITIONS* ports = definition->get_port_definitions();
    if (get_ordered_input_count() != ports->get_input_port_count() ||
        get_ordered_output_count() != ports->get_output_port_count())
        return "fixed term counts that differ from the definition's ports";
    std::string why = variable_terms_inconsistency(citerms(), get_ordered_input_count(), m_variable_iterm_types,
                                                   ports->get_input_port_count(), "input");
    if (why.empty())
        why = variable_terms_inconsistency(coterms(), get_ordered_output_count(), m_variable_oterm_types,
                                           ports->get_output_port_count(), "output");
    return why;
}
