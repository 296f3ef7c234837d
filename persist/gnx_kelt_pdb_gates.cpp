// Stored fields of the gates, the RTL components and operators with their
// entries, the states and the RAMs. Every node class stores the node part
// first, under "GNX_KELT_NODE" and the first tag of its table.

#include "gnx_kelt_pdb_fields.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"

// Every node class in this file expands through this into GNX_KELT_PDB_DERIVED_CLASS with
// GNX_KELT_NODE as the base. Its serializer opens its bracket with begin_object(&s_thunk, this),
// then stores the node part under the name "GNX_KELT_NODE" and BASE_TAG through a lambda that
// calls GNX_KELT_NODE::operator<<, then the table's rows, then end_object. In every use here
// BASE_TAG is one below the tag of the table's first row. For example, GNX_KELT_IO uses 301 and
// its rows run 302 to 307; GNX_KELT_SYNCHRONOUS_RAM uses 790 and its rows start at 791.
#define GNX_KELT_PDB_NODE_CLASS(CLS, BASE_TAG, TABLE) GNX_KELT_PDB_DERIVED_CLASS(CLS, GNX_KELT_NODE, BASE_TAG, TABLE)

// ---- gates --------------------------------------------------------------------------------

#define GNX_KELT_BUFFER_FIELDS(F)                                                                                      \
    F(145, "m_buffer_type", u32, m_buffer_type)                                                                        \
    F(146, "m_auto_gen", bool, m_auto_gen)                                                                             \
    F(147, "m_input_period", i32, m_input_period)                                                                      \
    F(148, "m_clock_boost", i32, m_clock_boost)
// Traced for the buffer: the node part goes under tag 144. Row 145 calls
// set_field("m_buffer_type", 145) and then value_32<std::uint32_t> on m_buffer_type. Row 146
// assigns m_auto_gen from gnx_pdb_bool(seg, "m_auto_gen", 146, m_auto_gen). Rows 147 and 148 go
// through value_32<std::int32_t>. One expansion serves both storing and loading, so the row order
// is the stream order. Moving, dropping or retagging a row changes the stored layout in both
// directions at once.
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_BUFFER, 144, GNX_KELT_BUFFER_FIELDS)

#define GNX_KELT_BOUNDARY_FIELDS(F)                                                                                    \
    F(161, "m_boundary_type", byte, m_boundary_type)                                                                   \
    F(162, "m_fed_by", byte, m_fed_by)                                                                                 \
    F(163, "m_keep_boundary", boolbyte, m_keep_boundary)                                                               \
    F(164, "m_partition_id", i32, m_partition_id)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_BOUNDARY, 160, GNX_KELT_BOUNDARY_FIELDS)

#define GNX_KELT_COMB_FIELDS(F) F(177, "m_comb_type", byte, m_comb_type)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_COMB, 176, GNX_KELT_COMB_FIELDS)

#define GNX_KELT_IO_BUF_FIELDS(F) F(289, "m_io_buf_type", byte, m_io_buf_type)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_IO_BUF, 288, GNX_KELT_IO_BUF_FIELDS)

#define GNX_KELT_IO_FIELDS(F)                                                                                          \
    F(302, "m_io_type", bits, m_io_type, 3)                                                                            \
    F(303, "m_is_lower", bits, m_is_lower, 1)                                                                          \
    F(304, "m_default_value", bits, m_default_value, 3)                                                                \
    F(305, "m_is_top_level_io", bits, m_is_top_level_io, 1)                                                            \
    F(306, "m_is_global_net_io", bits, m_is_global_net_io, 1)                                                          \
    F(307, "m_hierarchy_io", ref, m_hierarchy_io, &GNX_KELT_IO::s_thunk)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_IO, 301, GNX_KELT_IO_FIELDS)

#define GNX_KELT_DFF_FIELDS(F)                                                                                         \
    F(257, "m_power_up_high", bits, m_power_up_high, 1)                                                                \
    F(258, "m_power_up_dont_care", bits, m_power_up_dont_care, 1)                                                      \
    F(259, "m_has_power_up_setting", bits, m_has_power_up_setting, 1)                                                  \
    F(260, "m_preserve", bits, m_preserve, 1)                                                                          \
    F(261, "m_preserve_set", bits, m_preserve_set, 1)                                                                  \
    F(262, "m_not_gate_push_allowed", bits, m_not_gate_push_allowed, 1)                                                \
    F(263, "m_not_gate_push_set", bits, m_not_gate_push_set, 1)                                                        \
    F(264, "m_merge_allowed", bits, m_merge_allowed, 1)                                                                \
    F(265, "m_merge_set", bits, m_merge_set, 1)                                                                        \
    F(266, "m_prune_allowed", bits, m_prune_allowed, 1)                                                                \
    F(267, "m_prune_set", bits, m_prune_set, 1)                                                                        \
    F(268, "m_max_fanout_set", bits, m_max_fanout_set, 1)                                                              \
    F(269, "m_user_clock_enable", bits, m_user_clock_enable, 1)                                                        \
    F(270, "m_allow_anything", bits, m_allow_anything, 1)                                                              \
    F(271, "m_allow_anything_set", bits, m_allow_anything_set, 1)                                                      \
    F(272, "m_packed_into_wys", bits, m_packed_into_wys, 1)                                                            \
    F(273, "m_compatibility_checked", bits, m_compatibility_checked, 1)                                                \
    F(274, "m_is_io_reg", bits, m_is_io_reg, 1)                                                                        \
    F(275, "m_is_io_reg_set", bits, m_is_io_reg_set, 1)                                                                \
    F(276, "m_sclr_over_ena_priority", bits, m_sclr_over_ena_priority, 1)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_DFF, 256, GNX_KELT_DFF_FIELDS)

#define GNX_KELT_LATCH_FIELDS(F)                                                                                       \
    F(335, "m_readback_enabled", bits, m_readback_enabled, 1)                                                          \
    F(336, "m_writeback_enabled", bits, m_writeback_enabled, 1)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_LATCH, 334, GNX_KELT_LATCH_FIELDS)

#define GNX_KELT_LUT_FIELDS(F)                                                                                         \
    F(349, "m_from_user_lcell", bits, m_from_user_lcell, 1)                                                            \
    F(350, "m_is_dont_touch", bits, m_is_dont_touch, 1)                                                                \
    F(351, "m_dont_unmap", bits, m_dont_unmap, 1)                                                                      \
    F(352, "m_no_conv_to_gates", bits, m_no_conv_to_gates, 1)                                                          \
    F(353, "m_important_for_speed", bits, m_important_for_speed, 1)                                                    \
    F(354, "m_is_latch", bits, m_is_latch, 1)                                                                          \
    F(355, "m_is_latch_head", bits, m_is_latch_head, 1)                                                                \
    F(356, "m_is_latch_tail", bits, m_is_latch_tail, 1)                                                                \
    F(357, "m_is_latch_with_readback", bits, m_is_latch_with_readback, 1)                                              \
    F(358, "m_is_latch_with_writeback", bits, m_is_latch_with_writeback, 1)                                            \
    F(359, "m_is_migration_observable", bits, m_is_migration_observable, 1)                                            \
    F(360, "m_preserve_for_trusk", bits, m_preserve_for_trusk, 1)                                                      \
    F(361, "m_lut_mask", lutmask, m_lut_mask)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_LUT, 348, GNX_KELT_LUT_FIELDS)

// ---- components and operators -------------------------------------------------------------

#define GNX_KELT_COMP_PORT_ENTRY_FIELDS(F)                                                                             \
    F(189, "port_name", text, port_name)                                                                               \
    F(190, "port_group_pos", i32, port_group_pos)                                                                      \
    F(191, "input_port", ref, input_port, &GNX_KELT_ITERM::s_thunk)                                                    \
    F(192, "output_port", ref, output_port, &GNX_KELT_OTERM::s_thunk)                                                  \
    F(193, "port_is_used", bool, port_is_used)                                                                         \
    F(194, "port_driver", u32, port_driver)

GNX_KELT_PDB_ROOT_CLASS(GNX_KELT_COMP_PORT_ENTRY, GNX_KELT_COMP_PORT_ENTRY_FIELDS)

#define GNX_KELT_COMP_PARAM_ENTRY_FIELDS(F)                                                                            \
    F(206, "name", text, name)                                                                                         \
    F(207, "value", text, value)                                                                                       \
    F(208, "type", u32, type)

GNX_KELT_PDB_ROOT_CLASS(GNX_KELT_COMP_PARAM_ENTRY, GNX_KELT_COMP_PARAM_ENTRY_FIELDS)

#define GNX_KELT_COMPONENT_FIELDS(F)                                                                                   \
    F(221, "m_interface_type", bits, m_interface_type, 3)                                                              \
    F(222, "m_unique_port", bits, m_unique_port, 1)                                                                    \
    F(223, "m_unnamed_parameter", bits, m_unnamed_parameter, 1)                                                        \
    F(224, "m_ordered_port_connections", bits, m_ordered_port_connections, 1)                                          \
    F(225, "m_has_netlist_for_tdb", bits, m_has_netlist_for_tdb, 1)                                                    \
    F(226, "m_is_verific_blackbox", bits, m_is_verific_blackbox, 1)                                                    \
    F(227, "m_type", byte, m_type)                                                                                     \
    F(228, "m_port_entry_table", list, m_port_entry_table, &GNX_KELT_COMP_PORT_ENTRY::s_thunk)                         \
    F(229, "m_compatible_range_table", list, m_compatible_range_table, &GNX_KELT_COMP_PORT_ENTRY::s_thunk)             \
    F(230, "m_parameter_table", refs, m_parameter_table, &GNX_KELT_COMP_PARAM_ENTRY::s_thunk)                          \
    F(231, "m_arch_name", text, m_arch_name)                                                                           \
    F(232, "m_library_name", text, m_library_name)
void GNX_KELT_COMPONENT::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // These steps match what GNX_KELT_PDB_NODE_CLASS would expand to, with two steps added before
    // the bracket closes: a check that runs only on loading, and the ownership claim. The bracket
    // opened here with this class's s_thunk and this must stay paired with the end_object at the
    // bottom. Everything the component stores, including its node part, sits inside it.
    seg.begin_object(&s_thunk, this);
    // The node part goes under tag 220, one below the first row tag 221, in the same way as the
    // classes built by GNX_KELT_PDB_NODE_CLASS.
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 220, [&] { GNX_KELT_NODE::operator<<(seg); });
    // The rows store tags 221 to 232 in table order. m_interface_type is a bits row of width 3,
    // and the check after the rows compares that loaded value against
    // GNX_KELT_COMPONENT_PROTOTYPE_KNOWN_WITH_RANGES. Both m_port_entry_table and
    // m_compatible_range_table use the list kind with the GNX_KELT_COMP_PORT_ENTRY record.
    // m_parameter_table uses the refs kind with the GNX_KELT_COMP_PARAM_ENTRY record. The tables
    // are therefore already filled by the time the code below reads them.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_COMPONENT_FIELDS)
    // Every use of the ports checks the interface type against the three kinds.
    if (seg.is_loading() && m_interface_type > GNX_KELT_COMPONENT_PROTOTYPE_KNOWN_WITH_RANGES)
        seg.fail("component of interface type " + std::to_string(m_interface_type));
    // The component frees the entries of its three tables.
    std::vector<const void*> entries(m_port_entry_table.begin(), m_port_entry_table.end());
    // The three tables hold different element types, so their pointers are gathered as const void*
    // into one vector. The port entries come first, then the compatible range entries appended
    // here, then the parameter entries.
    entries.insert(entries.end(), m_compatible_range_table.begin(), m_compatible_range_table.end());
    // The parameter entries go last, so the vector's order is port table, range table, parameter
    // table. Its size is the sum of the three table sizes, and it is empty when all three are
    // empty.
    entries.insert(entries.end(), m_parameter_table.begin(), m_parameter_table.end());
    // This call carries no is_loading guard, so it runs when storing as well as when loading. It
    // comes after the rows, so on loading it sees the references just read into the three tables.
    // It also comes before end_object, so it runs inside this component's bracket.
    gnx_pdb_claim_owned(seg, this, entries);
    // Closes the bracket opened at the top. Any early return added between the two calls would
    // leave the bracket open.
    seg.end_object();
}

// Operator port entries have no base part, and their serializer is built with
// GNX_KELT_PDB_ROOT_CLASS below. Tags 383 to 388 are stored in order. m_base_name is an owned C
// string. m_dir and m_type go through the 32-bit unsigned path. The two term arrays are reference
// vectors that name the GNX_KELT_ITERM and GNX_KELT_OTERM records.
#define GNX_KELT_OPER_PORT_ENTRY_FIELDS(F)                                                                             \
    F(383, "m_base_name", text, m_base_name)                                                                           \
    F(384, "m_dir", u32, m_dir)                                                                                        \
    F(385, "m_type", u32, m_type)                                                                                      \
    F(386, "m_array", bool, m_array)                                                                                   \
    F(387, "m_iterm_array", refs, m_iterm_array, &GNX_KELT_ITERM::s_thunk)                                             \
    F(388, "m_oterm_array", refs, m_oterm_array, &GNX_KELT_OTERM::s_thunk)

// Expands to begin_object(&s_thunk, this), the six rows, then end_object. There is no
// gnx_pdb_base_part call, so nothing is stored under a base name for this class.
GNX_KELT_PDB_ROOT_CLASS(GNX_KELT_OPER_PORT_ENTRY, GNX_KELT_OPER_PORT_ENTRY_FIELDS)

#define GNX_KELT_OPERATOR_FIELDS(F)                                                                                    \
    F(401, "m_type", byte, m_type)                                                                                     \
    F(402, "m_sign", bool, m_sign)                                                                                     \
    F(403, "m_use_dedicated_hardware", byte, m_use_dedicated_hardware)                                                 \
    F(404, "m_partition_id", i32, m_partition_id)                                                                      \
    F(405, "m_port_entry_table", refs, m_port_entry_table, &GNX_KELT_OPER_PORT_ENTRY::s_thunk)
void GNX_KELT_OPERATOR::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // The operator is written out like the component: the bracket opened here with this class's
    // s_thunk, closed by end_object after the ownership claim.
    seg.begin_object(&s_thunk, this);
    // The node part goes under tag 400, one below the first operator row 401.
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 400, [&] { GNX_KELT_NODE::operator<<(seg); });
    // Rows 401 to 405 are stored in order. m_type and m_use_dedicated_hardware go through the
    // one-byte path, m_sign through gnx_pdb_bool, and m_partition_id as a signed 32-bit value.
    // m_port_entry_table is a reference vector naming the GNX_KELT_OPER_PORT_ENTRY record, so on
    // loading it is filled before the claim that follows.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_OPERATOR_FIELDS)
    // The operator frees its port entries.
    gnx_pdb_claim_owned(seg, this, m_port_entry_table);
    // Ends the operator's bracket after the claim, so the claim runs inside it, in the same order
    // as in the component.
    seg.end_object();
}

// ---- states -----------------------------------------------------------------------------------

#define GNX_KELT_STATE_FIELDS(F)                                                                                       \
    F(772, "m_is_reset", bool, m_is_reset)                                                                             \
    F(773, "m_machine_name", string, m_machine_name)                                                                   \
    F(774, "m_machine", ref, m_machine, &GNX_STATE_MACHINE::s_thunk)                                                   \
    F(775, "m_user_code", ints, m_user_code)                                                                           \
    F(776, "m_code", ints, m_code)                                                                                     \
    F(777, "m_pterm", ref, m_pterm, &GNX_KELT_COMB::s_thunk)                                                           \
    F(778, "m_trans_eq", list, m_trans_eq, &GNX_KELT_OTERM::s_thunk)
// The state's node part goes under 771, and its rows follow from 772 to 778. m_machine_name uses
// the string kind, which calls gnx_pdb_string with the name and tag rather than set_field.
// m_user_code and m_code are each stored as one raw block of 32-bit integers. m_machine references
// a GNX_STATE_MACHINE record and m_pterm a GNX_KELT_COMB record. m_trans_eq is a list of
// references to GNX_KELT_OTERM records.
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_STATE, 771, GNX_KELT_STATE_FIELDS)

// ---- RAMs ---------------------------------------------------------------------------------------

#define GNX_KELT_RAM_SLICE_FIELDS(F)                                                                                   \
    F(749, "m_logical_name_id", i32, m_logical_name_id)                                                                \
    F(750, "m_logical_depth", i32, m_logical_depth)                                                                    \
    F(751, "m_logical_width", i32, m_logical_width)                                                                    \
    F(752, "m_write_address_width", i32, m_write_address_width)                                                        \
    F(753, "m_read_address_width", i32, m_read_address_width)                                                          \
    F(754, "m_mode", flags, m_mode)                                                                                    \
    F(755, "m_first_address", i32, m_first_address)                                                                    \
    F(756, "m_last_address", i32, m_last_address)                                                                      \
    F(757, "m_bit_number", i32, m_bit_number)                                                                          \
    F(758, "m_content", boolvec, m_content)                                                                            \
    F(759, "m_mif_filename", string, m_mif_filename)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_RAM_SLICE, 748, GNX_KELT_RAM_SLICE_FIELDS)

// The two RAMs store the same widths and exclusions; their tables differ in
// where the block type, the clear type and the four read-during-write
// behaviours go, and only the synchronous RAM stores "m_force_to_zero".
#define GNX_KELT_RAM_WIDTH_ROWS(F, T)                                                                                  \
    F(T + 0, "m_read_address_width", i32, m_read_address_width)                                                        \
    F(T + 1, "m_write_address_width", i32, m_write_address_width)                                                      \
    F(T + 2, "m_read_data_width", i32, m_read_data_width)                                                              \
    F(T + 3, "m_write_data_width", i32, m_write_data_width)                                                            \
    F(T + 4, "m_read_address_width_b", i32, m_read_address_width_b)                                                    \
    F(T + 5, "m_write_address_width_b", i32, m_write_address_width_b)                                                  \
    F(T + 6, "m_read_data_width_b", i32, m_read_data_width_b)                                                          \
    F(T + 7, "m_write_data_width_b", i32, m_write_data_width_b)                                                        \
    F(T + 8, "m_a_byte_enable_width", i32, m_a_byte_enable_width)                                                      \
    F(T + 9, "m_b_byte_enable_width", i32, m_b_byte_enable_width)                                                      \
    F(T + 10, "m_actual_read_depth", i32, m_actual_read_depth)                                                         \
    F(T + 11, "m_actual_write_depth", i32, m_actual_write_depth)                                                       \
    F(T + 12, "m_mif_file", text, m_mif_file)

#define GNX_KELT_RAM_EXCLUSION_ROWS(F, T)                                                                              \
    F(T + 0, "m_read_a_and_write_a_exclusive", bits, m_read_a_and_write_a_exclusive, 1)                                \
    F(T + 1, "m_read_b_and_write_b_exclusive", bits, m_read_b_and_write_b_exclusive, 1)                                \
    F(T + 2, "m_read_a_and_write_b_exclusive", bits, m_read_a_and_write_b_exclusive, 1)                                \
    F(T + 3, "m_read_b_and_write_a_exclusive", bits, m_read_b_and_write_a_exclusive, 1)                                \
    F(T + 4, "m_pass_through_inserted", bits, m_pass_through_inserted, 1)                                              \
    F(T + 5, "m_is_true_dual_port", bits, m_is_true_dual_port, 1)                                                      \
    F(T + 6, "m_no_rw_check", bits, m_no_rw_check, 1)

#define GNX_KELT_ASYNCHRONOUS_RAM_FIELDS(F)                                                                            \
    F(106, "m_read_during_write_behavior", byte, m_read_during_write_behavior)                                         \
    F(107, "m_read_b_during_write_b_behavior", byte, m_read_b_during_write_b_behavior)                                 \
    GNX_KELT_RAM_WIDTH_ROWS(F, 108)                                                                                    \
    F(121, "m_read_a_during_write_b_behavior", byte, m_read_a_during_write_b_behavior)                                 \
    F(122, "m_read_b_during_write_a_behavior", byte, m_read_b_during_write_a_behavior)                                 \
    F(123, "m_ram_block_type", byte, m_ram_block_type)                                                                 \
    F(124, "m_asynchronous_clear_type", byte, m_asynchronous_clear_type)                                               \
    GNX_KELT_RAM_EXCLUSION_ROWS(F, 125)                                                                                \
    F(132, "m_maximum_depth", i32, m_maximum_depth)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_ASYNCHRONOUS_RAM, 105, GNX_KELT_ASYNCHRONOUS_RAM_FIELDS)

#define GNX_KELT_SYNCHRONOUS_RAM_FIELDS(F)                                                                             \
    F(791, "m_ram_block_type", byte, m_ram_block_type)                                                                 \
    F(792, "m_asynchronous_clear_type", byte, m_asynchronous_clear_type)                                               \
    GNX_KELT_RAM_WIDTH_ROWS(F, 793)                                                                                    \
    F(806, "m_read_during_write_behavior", byte, m_read_during_write_behavior)                                         \
    F(807, "m_read_b_during_write_b_behavior", byte, m_read_b_during_write_b_behavior)                                 \
    F(808, "m_read_a_during_write_b_behavior", byte, m_read_a_during_write_b_behavior)                                 \
    F(809, "m_read_b_during_write_a_behavior", byte, m_read_b_during_write_a_behavior)                                 \
    GNX_KELT_RAM_EXCLUSION_ROWS(F, 810)                                                                                \
    F(817, "m_force_to_zero", bits, m_force_to_zero, 1)                                                                \
    F(818, "m_maximum_depth", i32, m_maximum_depth)
GNX_KELT_PDB_NODE_CLASS(GNX_KELT_SYNCHRONOUS_RAM, 790, GNX_KELT_SYNCHRONOUS_RAM_FIELDS)
