// Stored fields of the records that travel with netlists: the extracted state
// machine, the removed-registers database with its register records, and the
// reconstruct records of the reconstruct models.

#include "gnx_kelt_pdb_fields.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_sys.h"

#include <orvo_hierarchy/hdb_namespace.h>

namespace {

// A vector of 32-bit integers, as an element of a list or of a vector.
template <class VEC>
void int_block(PDB_SEGMENT& seg, VEC& vec)
{
    // Wraps gnx_pdb_u32_block as a named template, so that int_block<CODE> and
    // int_block<std::vector<std::uint32_t>> can be passed as element serializers.
    gnx_pdb_u32_block(seg, vec);
}

}  // namespace

// ---- the state machine -------------------------------------------------------------------------

#define GNX_KELT_PDB_KIND_intlists(seg, tag, name, m)                                                                  \
    (seg.set_field(name, tag), gnx_pdb_list_of(seg, m, gnx_pdb_detail::U32_BYTES, int_block<CODE>))

// A signal of the machine: its terminal, inversion, debug number and port id.
#define GNX_STATE_MACHINE_SIGNAL_ROWS(F, T, NAME, SIGNAL)                                                              \
    F(T + 0, NAME, ref, SIGNAL.oterm, &GNX_KELT_OTERM::s_thunk)                                                        \
    F(T + 1, NAME "_inverted", bool, SIGNAL.inverted)                                                                  \
    F(T + 2, NAME "_debug_number", i32, SIGNAL.debug_number)                                                           \
    F(T + 3, NAME "_port_id", i32, SIGNAL.port_id)

// Each row holds a tag, a field name, a kind and a member, plus a thunk for references. Each
// signal row set expands into four consecutive tags. For example, m_clk_en at 1351 gives m_clk_en
// (1351), m_clk_en_inverted (1352), m_clk_en_debug_number (1353) and m_clk_en_port_id (1354). That
// is why m_reset_state follows at 1359.
#define GNX_STATE_MACHINE_FIELDS(F)                                                                                    \
    F(1337, "m_hierarchy", ref, m_hierarchy, &GNX_KELT_HIERARCHY::s_thunk)                                             \
    F(1338, "m_name_id", i32, m_name_id)                                                                               \
    F(1339, "m_str_name", text, m_str_name)                                                                            \
    F(1340, "m_input", refs, m_input, &GNX_KELT_OTERM::s_thunk)                                                        \
    F(1341, "m_output", refs, m_output, &GNX_KELT_ITERM::s_thunk)                                                      \
    F(1342, "m_num_user_bits", i32, m_num_user_bits)                                                                   \
    F(1343, "m_num_states", i32, m_num_states)                                                                         \
    F(1344, "m_states", refs, m_states, &GNX_KELT_STATE::s_thunk)                                                      \
    F(1345, "m_registers", refs, m_registers, &GNX_KELT_DFF::s_thunk)                                                  \
    F(1346, "m_registers_debug_numbers", ints, m_registers_debug_numbers)                                              \
    GNX_STATE_MACHINE_SIGNAL_ROWS(F, 1347, "m_clk", m_clk)                                                             \
    GNX_STATE_MACHINE_SIGNAL_ROWS(F, 1351, "m_clk_en", m_clk_en)                                                       \
    GNX_STATE_MACHINE_SIGNAL_ROWS(F, 1355, "m_reset", m_reset)                                                         \
    F(1359, "m_reset_state", ref, m_reset_state, &GNX_KELT_STATE::s_thunk)                                             \
    F(1360, "m_orig_reset_position_in_seq_encoding", i32, m_orig_reset_position_in_seq_encoding)                       \
    F(1361, "m_code_set", intlists, m_code_set)                                                                        \
    F(1362, "m_is_implemented_as_safe_state_machine", boolbyte, m_is_implemented_as_safe_state_machine)
// m_code_set uses the intlists kind: a list of CODE vectors, each written as a 32-bit block by
// int_block<CODE>, with U32_BYTES as the per-element size.
GNX_KELT_PDB_ROOT_CLASS(GNX_STATE_MACHINE, GNX_STATE_MACHINE_FIELDS)

// ---- register records ------------------------------------------------------------------------------

#define GNX_KELT_REGISTER_INFO_FIELDS(F)                                                                               \
    F(2290, "m_is_wysiwyg", bool, m_is_wysiwyg)                                                                        \
    F(2291, "m_oterm_name_id", i32, m_oterm_name_id)                                                                   \
    F(2292, "m_node_name_id", i32, m_node_name_id)                                                                     \
    F(2293, "m_entity", string, m_entity)                                                                              \
    F(2294, "m_reg_type", string, m_reg_type)
GNX_KELT_PDB_ROOT_CLASS(GNX_KELT_REGISTER_INFO, GNX_KELT_REGISTER_INFO_FIELDS)

#define GNX_KELT_FANIN_FANOUT_INFO_FIELDS(F)                                                                           \
    F(2306, "m_node_id", i32, m_node_id)                                                                               \
    F(2307, "m_fanin_nodes", ints, m_fanin_nodes)                                                                      \
    F(2308, "m_fanout_nodes", ints, m_fanout_nodes)                                                                    \
    F(2309, "m_fanout_fanin_nodes", ints, m_fanout_fanin_nodes)                                                        \
    F(2310, "m_fanin_blame_reg_id", i32, m_fanin_blame_reg_id)                                                         \
    F(2311, "m_fanout_blame_reg_id", i32, m_fanout_blame_reg_id)
GNX_KELT_PDB_ROOT_CLASS(GNX_KELT_FANIN_FANOUT_INFO, GNX_KELT_FANIN_FANOUT_INFO_FIELDS)

#define GNX_KELT_OPTIMIZED_REGISTER_FIELDS(F)                                                                          \
    F(2238, "m_reg_name_id", i32, m_reg_name_id)                                                                       \
    F(2239, "m_reg_info", ref, m_reg_info, &GNX_KELT_REGISTER_INFO::s_thunk)
void GNX_KELT_OPTIMIZED_REGISTER::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // Each hand-written operator here opens the object with its own thunk and closes it with
    // end_object only after its fields and claims.
    seg.begin_object(&s_thunk, this);
    // Stores the name id (2238) and a reference to the register description (2239).
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_OPTIMIZED_REGISTER_FIELDS)
    // The record frees its description.
    seg.claim(m_reg_info, this);
    seg.end_object();
}

// The fanoutless register has no fields of its own, only its optimized-register base part under
// tag 2250.
GNX_KELT_PDB_BASE_ONLY_CLASS(GNX_KELT_FANOUTLESS_REGISTER, GNX_KELT_OPTIMIZED_REGISTER, 2250)

#define GNX_KELT_MERGED_REGISTER_FIELDS(F)                                                                             \
    F(2262, "m_survivor_name_id", i32, m_survivor_name_id)                                                             \
    F(2263, "m_survivor_reg_info", ref, m_survivor_reg_info, &GNX_KELT_REGISTER_INFO::s_thunk)                          \
    F(2264, "m_is_inverted", bool, m_is_inverted)
void GNX_KELT_MERGED_REGISTER::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // The base part runs the base operator<< nested inside this object, so the base's own field
    // stores and claim of m_reg_info also happen here.
    gnx_pdb_base_part(seg, "GNX_KELT_OPTIMIZED_REGISTER", 2261, [&] { GNX_KELT_OPTIMIZED_REGISTER::operator<<(seg); });
    // The merged register's own fields (tags 2262–2264) follow the base part.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_MERGED_REGISTER_FIELDS)
    // The record frees both descriptions.
    gnx_pdb_claim_owned(seg, this, {get_register_info(), m_survivor_reg_info});
    seg.end_object();
}

#define GNX_KELT_STUCK_REGISTER_FIELDS(F)                                                                              \
    F(2277, "m_stuck_at_value", u32, m_stuck_at_value)                                                                 \
    F(2278, "m_stuck_port", string, m_stuck_port)
// Stores the optimized-register base part under tag 2276, then the stuck value as an unsigned
// 32-bit number and the port name.
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_STUCK_REGISTER, GNX_KELT_OPTIMIZED_REGISTER, 2276, GNX_KELT_STUCK_REGISTER_FIELDS)

// ---- the removed-registers database -------------------------------------------------------------------

#define GNX_KELT_PDB_KIND_infotable(seg, tag, name, m)                                                                 \
    (seg.set_field(name, tag),                                                                                         \
     gnx_pdb_hash(seg, m, gnx_pdb_detail::REF_BYTES, [](PDB_SEGMENT& s, GNX_KELT_FANIN_FANOUT_INFO*& info) {           \
         s.field_reference(info, &GNX_KELT_FANIN_FANOUT_INFO::s_thunk);                                                \
     }))
#define GNX_KELT_PDB_KIND_introws(seg, tag, name, m)                                                                   \
    (seg.set_field(name, tag), gnx_pdb_vector_of(seg, m, gnx_pdb_detail::U32_BYTES, int_block<std::vector<std::uint32_t>>))

#define GNX_KELT_REMOVED_REGISTERS_DB_FIELDS(F)                                                                        \
    F(2218, "m_optimized_registers", refs, m_optimized_registers, &GNX_KELT_OPTIMIZED_REGISTER::s_thunk)               \
    F(2219, "m_fanin_fanout_table", infotable, m_fanin_fanout_table)                                                   \
    F(2220, "m_swept_nodes_by_type", introws, m_swept_nodes_by_type)                                                   \
    F(2221, "m_name", string, m_name)                                                                                  \
    F(2222, "m_fanoutless_count", i32, m_fanoutless_count)                                                             \
    F(2223, "m_stuck_count", i32, m_stuck_count)                                                                       \
    F(2224, "m_merged_count", i32, m_merged_count)                                                                     \
    F(2225, "m_max_vector_size", i32, m_max_vector_size)                                                               \
    F(2226, "m_max_swept_nodes_to_report", i32, m_max_swept_nodes_to_report)

void GNX_KELT_REMOVED_REGISTERS_DB::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // m_fanin_fanout_table is stored as a hash whose values are references to fanin/fanout info
    // objects. m_swept_nodes_by_type is a vector of 32-bit blocks, one per type.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_REMOVED_REGISTERS_DB_FIELDS)
    // The database frees its records and infos.
    gnx_pdb_claim_owned(seg, this, m_optimized_registers);
    // Only the table's values are collected for claiming; the keys are not.
    std::vector<const void*> infos;
    for (const auto& entry : m_fanin_fanout_table) infos.push_back(entry.second);
    // Unlike the register records, the infos are claimed with the table's address as owner, not
    // the database's.
    gnx_pdb_claim_owned(seg, &m_fanin_fanout_table, infos);
    seg.end_object();
}

// ---- reconstruct records ---------------------------------------------------------------------------------

#define GNX_KELT_PORT_SWAP_FIELDS(F)                                                                                   \
    F(2134, "old_iterm_index", i32, old_iterm_index)                                                                   \
    F(2135, "new_iterm_index", i32, new_iterm_index)                                                                   \
    F(2136, "old_oterm_index", i32, old_oterm_index)                                                                   \
    F(2137, "new_oterm_index", i32, new_oterm_index)
// Port swaps are also embedded by value in a swap's port_list. Each list element is written
// through swap << s, with a size of four 32-bit values matching the four index fields.
GNX_KELT_PDB_ROOT_CLASS(GNX_KELT_PORT_SWAP, GNX_KELT_PORT_SWAP_FIELDS)

// A port swap embedded in the list: its four values.
#define GNX_KELT_PDB_KIND_portswaps(seg, tag, name, m)                                                                 \
    (seg.set_field(name, tag),                                                                                         \
     gnx_pdb_list_of(seg, m, 4 * gnx_pdb_detail::U32_BYTES, [](PDB_SEGMENT& s, GNX_KELT_PORT_SWAP& swap) { swap << s; }))

#define GNX_KELT_SWAP_FIELDS(F)                                                                                        \
    F(2149, "new_comp", ref, new_comp, &GNX_KELT_COMPONENT::s_thunk)                                                   \
    F(2150, "port_list", portswaps, port_list)
GNX_KELT_PDB_ROOT_CLASS(GNX_KELT_SWAP, GNX_KELT_SWAP_FIELDS)

#define GNX_KELT_RECONSTRUCT_INFO_FIELDS(F)                                                                            \
    F(2162, "original", i32, original)                                                                                 \
    F(2163, "parent", i32, parent)                                                                                     \
    F(2164, "hier_name_id", i32, hier_name_id)                                                                         \
    F(2165, "partition_id", i32, partition_id)                                                                         \
    F(2166, "is_partition", boolbyte, is_partition)                                                                    \
    F(2167, "is_empty_partition", boolbyte, is_empty_partition)                                                        \
    F(2168, "kelt_hier", ref, kelt_hier, &GNX_KELT_HIERARCHY::s_thunk)
GNX_KELT_PDB_ROOT_CLASS(GNX_KELT_RECONSTRUCT_INFO, GNX_KELT_RECONSTRUCT_INFO_FIELDS)

#define GNX_KELT_RECONSTRUCT_ENTRY_FIELDS(F)                                                                           \
    F(2180, "reconstruct_vec", refs, reconstruct_vec, &GNX_KELT_RECONSTRUCT_INFO::s_thunk)

void GNX_KELT_RECONSTRUCT_ENTRY::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // reconstruct_vec holds references to reconstruct infos. partition_vec is written by hand
    // after the generated fields, as a string vector under tag 2181.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_RECONSTRUCT_ENTRY_FIELDS)
    seg.set_field("partition_vec", 2181);
    gnx_pdb_string_vector(seg, partition_vec);
    // The entry claims every reconstruct info it references. The partition strings need no claim.
    gnx_pdb_claim_owned(seg, this, reconstruct_vec);
    seg.end_object();
}

// A map whose values are references to GNX_KELT_SWAP objects, with REF_BYTES as the per-entry
// size.
#define GNX_KELT_PDB_KIND_swapmap(seg, tag, name, m)                                                                   \
    (seg.set_field(name, tag), gnx_pdb_map(seg, m, gnx_pdb_detail::REF_BYTES, [](PDB_SEGMENT& s, GNX_KELT_SWAP*& swap) { \
         s.field_reference(swap, &GNX_KELT_SWAP::s_thunk);                                                             \
     }))

// new_comp_id_vec uses the generic ints kind, while swap_map needs the swapmap kind above.
#define GNX_KELT_RECONSTRUCT_PORT_MAP_FIELDS(F)                                                                        \
    F(2193, "swap_map", swapmap, swap_map)                                                                             \
    F(2194, "new_comp_id_vec", ints, new_comp_id_vec)

void GNX_KELT_RECONSTRUCT_PORT_MAP::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_RECONSTRUCT_PORT_MAP_FIELDS)
    std::vector<const void*> swaps;
    // The swaps behind the map's values are claimed by the port map; the map keys are not claimed.
    for (const auto& entry : swap_map) swaps.push_back(entry.second);
    gnx_pdb_claim_owned(seg, this, swaps);
    seg.end_object();
}

// The namespaces are the hierarchy database's objects, stored with its own
// registration on the hierarchy segment.
void GNX_KELT_RECONSTRUCT_HDB_INFO::operator<<(PDB_SEGMENT_TEMPLATE<PDB_HDB_SEG_BASE>& seg)
{
    // This is the only operator in the file that takes the hierarchy-database segment template
    // rather than the netlist one.
    seg.begin_object(&s_thunk, this);
    // The namespaces are stored only as references under tag 2206, and no claim is made for them
    // here.
    gnx_pdb_vector_refs(seg, "m_namespace_vec", 2206, m_namespace_vec, &HDB_NAMESPACE::s_thunk);
    seg.end_object();
}
