// Stored fields of the atom base, the atom classes, the parameter store of the
// parameter-holding atom, and the dynamic atom. Every atom class stores the
// atom part first, under "GNX_KELT_WYSIWYG", and the atom part stores the node
// part first.

#include "gnx_kelt_pdb_fields.h"
#include "gnx_kelt_pdb_property_table.h"

#include "gnx_kelt_wys_sys.h"

// ---- the atom part ---------------------------------------------------------------------------

// The sixteen register flags live in one flag word; each is stored as a
// one-bit member of its own, lowest bit first.
#define GNX_KELT_WYSIWYG_FLAG_FIELDS(F)                                                                                \
    F(418, "m_converted_wysiwyg", bits, flags[FLAG_CONVERTED_WYSIWYG], 1)                                              \
    F(419, "m_power_up_high", bits, flags[FLAG_POWER_UP_HIGH], 1)                                                      \
    F(420, "m_power_up_dont_care", bits, flags[FLAG_POWER_UP_DONT_CARE], 1)                                            \
    F(421, "m_has_power_up_setting", bits, flags[FLAG_HAS_POWER_UP_SETTING], 1)                                        \
    F(422, "m_preserve", bits, flags[FLAG_PRESERVE], 1)                                                                \
    F(423, "m_preserve_set", bits, flags[FLAG_PRESERVE_SET], 1)                                                        \
    F(424, "m_not_gate_push_allowed", bits, flags[FLAG_NOT_GATE_PUSH_ALLOWED], 1)                                      \
    F(425, "m_not_gate_push_set", bits, flags[FLAG_NOT_GATE_PUSH_SET], 1)                                              \
    F(426, "m_merge_allowed", bits, flags[FLAG_MERGE_ALLOWED], 1)                                                      \
    F(427, "m_merge_set", bits, flags[FLAG_MERGE_SET], 1)                                                              \
    F(428, "m_prune_allowed", bits, flags[FLAG_PRUNE_ALLOWED], 1)                                                      \
    F(429, "m_prune_set", bits, flags[FLAG_PRUNE_SET], 1)                                                              \
    F(430, "m_max_fanout_set", bits, flags[FLAG_MAX_FANOUT_SET], 1)                                                    \
    F(431, "m_allow_anything", bits, flags[FLAG_ALLOW_ANYTHING], 1)                                                    \
    F(432, "m_allow_anything_set", bits, flags[FLAG_ALLOW_ANYTHING_SET], 1)                                            \
    F(433, "m_compatibility_checked", bits, flags[FLAG_COMPATIBILITY_CHECKED], 1)

// The atom's four other fields, stored after all sixteen flag bits in row order. Their tags 434 to
// 437 continue straight on from the last flag tag, 433.
#define GNX_KELT_WYSIWYG_FIELDS(F)                                                                                     \
    F(434, "m_lut_mask", u64, m_lut_mask)                                                                              \
    F(435, "m_mode", wysmode, m_mode)                                                                                  \
    F(436, "m_unordered_block_sizes", ints, m_unordered_block_sizes)                                                   \
    F(437, "m_wysiwyg_type", atomtype, m_wysiwyg_type)

// Stores or loads the atom part, reading and writing through the same steps. The node part goes
// first, then the sixteen flags one bit each, then the four other fields. The flags pass through a
// local array rather than the word itself. When storing, the array is filled from the current
// flags and the rows write it out. When loading, the rows overwrite the array from the file, and
// the word is rebuilt from it afterwards.
void GNX_KELT_WYSIWYG::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // This count holds only while FLAG_COMPATIBILITY_CHECKED is the last flag and the flags are
    // numbered from zero. With the sixteen flags listed above it is 16, so bit indexes 0 to 15 all
    // fit the 16-bit word built below.
    constexpr unsigned FLAG_COUNT = FLAG_COMPATIBILITY_CHECKED + 1;
    // Every begin_object here is closed by the end_object at the end of the method. Each base part
    // and nested object opens and closes its own object inside this one.
    seg.begin_object(&s_thunk, this);
    // The node part is stored under tag 417, just before the first flag tag, 418. Because of this,
    // a file always holds the node's fields ahead of the atom's.
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 417, [&] { GNX_KELT_NODE::operator<<(seg); });
    // One entry per flag, indexed by bit. It is filled before the rows run, so that storing writes
    // the atom's current flags; loading then overwrites every entry.
    unsigned flags[FLAG_COUNT];
    // Entry i comes from flag(FLAG_BIT(i)), so the array is in the same lowest-bit-first order
    // that the word is rebuilt in below.
    for (unsigned bit = 0; bit < FLAG_COUNT; ++bit) flags[bit] = flag(FLAG_BIT(bit));
    // Each of the sixteen rows moves one array entry as a one-bit member, in tag order 418 to 433,
    // so the file's bit order matches the array order.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_WYSIWYG_FLAG_FIELDS)
    std::uint16_t word = 0;
    // Entry i is shifted to bit i and ORed in. For example, entries 0 and 2 set with the rest
    // clear give 1 | 4 = 5. The cast back to 16 bits is needed because the shift and OR are done
    // in int.
    for (unsigned bit = 0; bit < FLAG_COUNT; ++bit) word = std::uint16_t(word | (flags[bit] << bit));
    // After a load the word now reflects the file's flags. After a store it is rebuilt from the
    // same flags it was read from.
    m_flag_word = word;
    // The mask, mode, block sizes and atom type follow the flags, as tags 434 to 437.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_WYSIWYG_FIELDS)
    seg.end_object();
}

// ---- the RAM block ------------------------------------------------------------------------------

// Per-port pairs of 32-bit values are one raw block of 8 bytes each; per-port
// strings and flag sets are stored element by element, port 0 first.
#define GNX_KELT_PDB_KIND_portwords(seg, tag, name, m) gnx_pdb_port_pair(seg, name, tag, m)
// Each port's string is handed to gnx_pdb_string in turn, port 0 first, under one field name and
// tag for the whole set.
#define GNX_KELT_PDB_KIND_portstrings(seg, tag, name, m)                                                               \
    gnx_pdb_port_elements(seg, name, tag, m, [](PDB_SEGMENT& s, std::string& v) { gnx_pdb_string(s, v); })
// Same per-port element walk as for strings, but each port's RAM_MODE is stored as an enum flag
// set through gnx_pdb_enum_flags.
#define GNX_KELT_PDB_KIND_portflags(seg, tag, name, m)                                                                 \
    gnx_pdb_port_elements(seg, name, tag, m, [](PDB_SEGMENT& s, RAM_MODE& v) { gnx_pdb_enum_flags(s, v); })

// The RAM block's fields use tags 1155 to 1180, right after the class's own tag, 1154. The
// per-port rows use the portwords, portstrings and portflags kinds defined above. The single-value
// rows are plain 32-bit values, and the content is a bit vector.
#define GNX_KELT_WYSIWYG_RAM_BLOCK_FIELDS(F)                                                                           \
    F(1155, "m_logical_name_id", portwords, m_logical_name_id)                                                         \
    F(1156, "m_mif_filename", portstrings, m_mif_filename)                                                             \
    F(1157, "m_ram_mode", portflags, m_ram_mode)                                                                       \
    F(1158, "m_logical_depth", portwords, m_logical_depth)                                                             \
    F(1159, "m_logical_width", portwords, m_logical_width)                                                             \
    F(1160, "m_address_width", portwords, m_address_width)                                                             \
    F(1161, "m_address2_width", portwords, m_address2_width)                                                           \
    F(1162, "m_byte_ena_mask_width", portwords, m_byte_ena_mask_width)                                                 \
    F(1163, "m_first_address", portwords, m_first_address)                                                             \
    F(1164, "m_last_address", portwords, m_last_address)                                                               \
    F(1165, "m_first_bit_number", portwords, m_first_bit_number)                                                       \
    F(1166, "m_data_width", portwords, m_data_width)                                                                   \
    F(1167, "m_data_interleave_width_in_bits", portwords, m_data_interleave_width_in_bits)                             \
    F(1168, "m_data_interleave_offset_in_bits", portwords, m_data_interleave_offset_in_bits)                           \
    F(1169, "m_clock_duty_cycle_dependence", u32, m_clock_duty_cycle_dependence)                                       \
    F(1170, "m_ecc_pipeline_stage_enabled", u32, m_ecc_pipeline_stage_enabled)                                         \
    F(1171, "m_enable_ecc_encoder_bypass", u32, m_enable_ecc_encoder_bypass)                                           \
    F(1172, "m_enable_force_to_zero", u32, m_enable_force_to_zero)                                                     \
    F(1173, "m_enable_coherent_read", u32, m_enable_coherent_read)                                                     \
    F(1174, "m_port_a_rdaddress_clear", u32, m_port_a_rdaddress_clear)                                                 \
    F(1175, "m_port_b_rdaddress_clear", u32, m_port_b_rdaddress_clear)                                                 \
    F(1176, "m_optimization_option", u32, m_optimization_option)                                                       \
    F(1177, "m_bist_ena", u32, m_bist_ena)                                                                             \
    F(1178, "m_content", boolvec, m_content)                                                                           \
    F(1179, "m_dont_power_optimize", portstrings, m_dont_power_optimize)                                               \
    F(1180, "m_safe_write", u32, m_safe_write)
// The RAM block is stored as the atom part under "GNX_KELT_WYSIWYG" with tag 1154, then the rows
// above in order.
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_RAM_BLOCK, GNX_KELT_WYSIWYG, 1154, GNX_KELT_WYSIWYG_RAM_BLOCK_FIELDS)

// ---- the parameter-holding atom -------------------------------------------------------------------

void GNX_KELT_WYSIWYG_GENERIC::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // Same object framing as the atom part: the object is opened here and closed only after the
    // store check below.
    seg.begin_object(&s_thunk, this);
    // The whole atom part, including the node part inside it, comes before the parameter store,
    // under tag 2093.
    gnx_pdb_base_part(seg, "GNX_KELT_WYSIWYG", 2093, [&] { GNX_KELT_WYSIWYG::operator<<(seg); });
    // The holder is a nested object, so its field name and tag 2094 are set here and the holder's
    // own operator<< does the rest.
    seg.set_field("m_params", 2094);
    // This runs WYS_PARAM_HOLDER::operator<< below. It moves the pimpl reference and claims it, so
    // the has_impl check that follows sees the loaded reference.
    m_params << seg;
    // Every operation of the atom reads its store.
    if (seg.is_loading() && !m_params.has_impl()) seg.fail("parameter-holding atom without a parameter store");
    // This is reached after the store check as well; the check only marks the segment failed
    // through seg.fail.
    seg.end_object();
}

// The holder's only stored field: a reference, tag 2081, to an object of WYS_PARAM_HOLDER_IMPL's
// class, named by that class's thunk.
#define WYS_PARAM_HOLDER_FIELDS(F) F(2081, "pimpl", ref, pimpl, &WYS_PARAM_HOLDER_IMPL::s_thunk)

// Moves the reference to the parameter store and claims it for this holder. The claim comes after
// the field, so pimpl already holds the loaded pointer when it is claimed.
void WYS_PARAM_HOLDER::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // The single pimpl row expands to the ref field.
    GNX_KELT_PDB_STORE_FIELDS(WYS_PARAM_HOLDER_FIELDS)
    // The holder frees its store.
    seg.claim(pimpl, this);
    // Closes the holder's object opened above; the store itself is a separate object reached
    // through the reference.
    seg.end_object();
}

// A tuple is an i32 meaning followed by the raw string. Together these make up the least size that
// TUPLE_BYTES counts for each value.
#define WYS_PARAM_HOLDER_TUPLE_FIELDS(F)                                                                               \
    F(2106, "m_meaning", i32, m_meaning)                                                                               \
    F(2107, "m_raw_str", string, m_raw_str)
// Tuples are a root class, with no base part before their two fields.
GNX_KELT_PDB_ROOT_CLASS(WYS_PARAM_HOLDER_TUPLE, WYS_PARAM_HOLDER_TUPLE_FIELDS)

namespace {

// A parameter value: a nested tuple object; the least it takes in a file is
// its two fields.
constexpr std::size_t TUPLE_BYTES = gnx_pdb_detail::U32_BYTES + gnx_pdb_detail::STRING_BYTES;

// This adapter is passed to gnx_pdb_hash_lite as its value serializer. It lets each map value be
// stored or loaded as a nested tuple object through the tuple's own operator<<.
void tuple_value(PDB_SEGMENT& seg, WYS_PARAM_HOLDER_TUPLE& tuple) { tuple << seg; }

}  // namespace

// Moves the store's fields in order: atom type (2119), atom mode (2120), the table keyed by
// parameter id (2121), then the map keyed by parameter symbol (2122). The id check runs between
// the two maps, so a bad id is refused before the second map is read.
void WYS_PARAM_HOLDER_IMPL::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    seg.set_field("atom_type", 2119);
    // The atom type has its own segment call rather than a field-kind row.
    seg.field_atom_type(&atom_type);
    seg.set_field("atom_mode", 2120);
    // The mode is moved as a signed 32-bit value.
    gnx_pdb_detail::value_32<std::int32_t>(seg, atom_mode);
    seg.set_field("param_table", 2121);
    // TUPLE_BYTES is passed as the least size of one value. The id check below compares as
    // unsigned, so negative ids are refused too: -1 becomes 4294967295, which is never below
    // WYS_PARAM_TYPE_NONE.
    gnx_pdb_hash_lite(seg, param_table, TUPLE_BYTES, tuple_value);
    // The lookups by id index the vocabulary: an id beyond it cannot be held.
    if (seg.is_loading())
        for (const auto& entry : param_table)
            if (std::uint32_t(entry.first) >= std::uint32_t(WYS_PARAM_TYPE_NONE))
                seg.fail("parameter id " + std::to_string(std::int32_t(entry.first)) + " beyond the vocabulary");
    // The second map takes its keys as symbols rather than ids, so it is not covered by the id
    // check above.
    seg.set_field("m_param_value_map", 2122);
    // Values use the same tuple adapter. The extra lambda stores or loads each key through
    // pdb_serialize_vlsym.
    gnx_pdb_hash_lite(seg, m_param_value_map, TUPLE_BYTES, tuple_value,
                      [](PDB_SEGMENT& s, WYS_PARAM_SYMBOL& key) { pdb_serialize_vlsym(s, key); });
    // Closes the store's object after both maps.
    seg.end_object();
}

// ---- the dynamic atom --------------------------------------------------------------------------------

void GNX_KELT_DYNAMIC_ATOM::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // The dynamic atom opens its own object, like the other atom classes.
    seg.begin_object(&s_thunk, this);
    // Here the base part is the node part itself, under tag 2323, not the atom part that the other
    // atom classes store.
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 2323, [&] { GNX_KELT_NODE::operator<<(seg); });
    // This string call takes the field name and tag 2324 itself, so no set_field comes before it.
    gnx_pdb_string(seg, "m_dynamic_atom_type", 2324, m_dynamic_atom_type);
    // Its ports, parameters and copies all come from the definition of its
    // type name: a name this process has no definition for cannot be held.
    if (seg.is_loading() &&
        GNX_ATOM_DEFINITIONS::get_instance().find_definition(GNX_ATOM_TYPE_SYMBOL(m_dynamic_atom_type.c_str())) ==
            nullptr)
        seg.fail("no atom definition for dynamic atom type \"" + m_dynamic_atom_type + "\"");
    // The parameters follow the type-name check and are moved as a property table under tag 2325.
    seg.set_field("m_parameters", 2325);
    // The table is moved through gnx_pdb_property_table from the property-table header included at
    // the top.
    gnx_pdb_property_table(seg, m_parameters);
    // Closes the object after the parameter table, whether or not the definition check failed.
    seg.end_object();
}
