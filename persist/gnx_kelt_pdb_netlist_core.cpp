// Stored fields of the netlist core: terminals, the node base part, the
// netlist with its records, and the hierarchy level.

#include "gnx_kelt_pdb_fields.h"
#include "gnx_kelt_pdb_records.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_wys_sys.h"

#include <orvo_netbase/gnx_netbase_persist.h>

// ---- terminals --------------------------------------------------------------------------

#define GNX_KELT_ITERM_FIELDS(F)                                                                                       \
    F(21, "m_port_type", u16, m_port_type)                                                                             \
    F(9, "VLSYM", symbol, m_port_symbol)                                                                               \
    F(23, "m_invert", bits, m_invert, 1)                                                                               \
    F(24, "m_connected", bits, m_connected, 1)                                                                         \
    F(25, "m_iterm_info", ref, m_iterm_info, &GNX_KELT_ITERM_INFO::s_thunk)                                            \
    F(27, "m_node", ref, m_node, &GNX_KELT_NODE::s_thunk)                                                              \
    F(28, "m_source_oterm", ref, m_source_oterm, &GNX_KELT_OTERM::s_thunk)                                             \
    F(29, "m_prev_fanout", ref, m_prev_fanout, &GNX_KELT_ITERM::s_thunk)                                               \
    F(30, "m_next_fanout", ref, m_next_fanout, &GNX_KELT_ITERM::s_thunk)

void GNX_KELT_ITERM::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // The bracket opened here with this class's thunk and this object closes at end_object below,
    // and every field of the terminal is read or written between the two, so a field added outside
    // the pair is not part of the object.
    seg.begin_object(&s_thunk, this);
    // Expands the table above: each entry gives the stored field number, its stored name, its kind
    // and the member, with a bit width for bits or the target's thunk for refs; the same pass
    // serves saving and loading.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_ITERM_FIELDS)
    if (seg.is_loading()) {
        // On load this input is recorded as the owner of its info record, so the info record is
        // tied to exactly this terminal.
        seg.claim(m_iterm_info, this);
        // An input is on its driver's fan-out list, linked both ways, or on none.
        seg.check_after_load([this, &seg] {
            // With a driver, the neighbour before this input (or, at the head, the driver's first
            // fan-out) must point forward to it, and the neighbour after (or, at the tail, the
            // driver's last fan-out) must point back; a lone input on its driver therefore needs
            // the driver's first and last fan-out both equal to this. Without a driver both links
            // must be null. The check is deferred because the linked terminals may be read after
            // this one.
            const bool linked = m_source_oterm
                                    ? (m_prev_fanout ? m_prev_fanout->m_next_fanout
                                                     : m_source_oterm->get_first_fanout()) == this &&
                                          (m_next_fanout ? m_next_fanout->m_prev_fanout
                                                         : m_source_oterm->get_last_fanout()) == this
                                    : !m_prev_fanout && !m_next_fanout;
            // The load fails rather than keep a list whose forward and backward links disagree.
            if (!linked) seg.fail("an input terminal whose fan-out links do not agree");
        });
    }
    seg.end_object();
}

// The rarely set fields go through `stored`, a copy of the output's side
// record (or its defaults), in their stored places.
#define GNX_KELT_OTERM_FIELDS(F)                                                                                       \
    F(43, "m_str_name", text, stored.str_name)                                                                         \
    F(44, "m_name_id", i32, m_name_id)                                                                                 \
    F(45, "m_tdb_node_id", i32, stored.tdb_node_id)                                                                    \
    F(46, "m_node", ref, m_node, &GNX_KELT_NODE::s_thunk)                                                              \
    F(47, "m_first_iterm", ref, m_first_iterm, &GNX_KELT_ITERM::s_thunk)                                               \
    F(48, "m_last_iterm", ref, m_last_iterm, &GNX_KELT_ITERM::s_thunk)                                                 \
    F(49, "m_flags", i32, m_flags)                                                                                     \
    F(50, "m_num_fanouts", i32, m_num_fanouts)                                                                         \
    F(51, "m_port_type", u16, m_port_type)                                                                             \
    F(9, "VLSYM", symbol, m_port_symbol)                                                                               \
    F(53, "m_invert", bits, m_invert, 1)                                                                               \
    F(54, "m_tmp_name", bits, m_tmp_name, 1)                                                                           \
    F(59, "m_fanin_delay", i32, stored.fanin_delay)                                                                    \
    F(60, "m_fanout_delay", i32, stored.fanout_delay)                                                                  \
    F(61, "m_info_tag", u32, stored.info_tag)

void GNX_KELT_OTERM::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // Starts at the side record's defaults; when saving, an output that has a side record copies
    // it, and an output without one writes the defaults.
    GNX_KELT_OTERM_EXTRA stored;
    if (!seg.is_loading() && m_extra != nullptr) stored = *m_extra;
    // The info pointer is not among the stored fields, so the copy carries none of it into saving
    // or loading.
    stored.info = nullptr;
    try {
        // Any of these reads can throw on a damaged file, so they run inside a try.
        GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_OTERM_FIELDS)
    } catch (...) {
        // A later field of a damaged file can fail the load before the
        // check below; the release of the partial graph destroys this
        // terminal all the same.
        if (m_num_fanouts < 0) m_num_fanouts = 0;
        // Only a loaded name is this copy's own; when saving, stored.str_name points at the side
        // record's string and must not be freed.
        if (seg.is_loading()) delete[] stored.str_name;
        throw;
    }
    if (seg.is_loading()) {
        // Only an output with a value other than the defaults gets a side record.
        const GNX_KELT_OTERM_EXTRA defaults;
        // For example, a loaded output with no name and every other value equal to the defaults
        // takes none of this branch and gets no side record, keeping outputs without extra data
        // small.
        if (stored.str_name != nullptr || stored.tdb_node_id != defaults.tdb_node_id ||
            stored.fanin_delay != defaults.fanin_delay || stored.fanout_delay != defaults.fanout_delay ||
            stored.info_tag != defaults.info_tag) {
            // The side record takes the loaded values in place of its previous ones; its old name
            // is freed first because the loaded name replaces it.
            GNX_KELT_OTERM_EXTRA& x = extra();
            delete[] x.str_name;
            x.str_name = stored.str_name;
            x.tdb_node_id = stored.tdb_node_id;
            x.fanin_delay = stored.fanin_delay;
            x.fanout_delay = stored.fanout_delay;
            x.info_tag = stored.info_tag;
        }
        // The destructor, which also runs when the load fails, counts on a
        // fan-out count that is not negative.
        if (m_num_fanouts < 0) {
            // The count is set to zero before failing so that the destructor, which runs on
            // failure too, never sees a negative count.
            m_num_fanouts = 0;
            seg.fail("an output terminal with a negative fan-out count");
        }
        // The fan-out list holds m_num_fanouts inputs, each driven by this output.
        // Walked to its end: a list longer than the count, an input driven
        // by another output or a backward link astray is damage too.
        seg.check_after_load([this, &seg] {
            // The walk counts inputs from m_first_iterm and remembers the previous one, checking
            // each against the count, its driver and its back link.
            std::int32_t count = 0;
            const GNX_KELT_ITERM* last = nullptr;
            bool agrees = true;
            for (const GNX_KELT_ITERM* in = m_first_iterm; in; in = in->get_next_fanout()) {
                // Testing count == m_num_fanouts before counting stops at the first extra input:
                // with a count of 2 and three listed inputs, the third finds count at 2 and
                // breaks. A cycle in the list is cut off the same way.
                if (count == m_num_fanouts || in->get_source() != this || in->get_prev_fanout() != last) {
                    agrees = false;
                    break;
                }
                last = in;
                ++count;
            }
            // After the walk the count must match and the last input seen must be m_last_iterm; an
            // empty list therefore needs a count of 0 and a null m_last_iterm.
            if (!agrees || count != m_num_fanouts || last != m_last_iterm)
                seg.fail("an output terminal whose fan-out list does not agree with its inputs");
        });
    }
    seg.end_object();
}

#define GNX_KELT_ITERM_INFO_FIELDS(F)                                                                                  \
    F(319, "m_slack", i32, m_slack)                                                                                    \
    F(320, "m_slack_ratio", f64, m_slack_ratio)                                                                        \
    F(321, "m_confidence", i32, m_confidence)                                                                          \
    F(322, "m_delay", i32, m_delay)

void GNX_KELT_ITERM_INFO::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // Plain values only: no references, ownership or checks follow.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_ITERM_INFO_FIELDS)
    seg.end_object();
}

// ---- the node base part ---------------------------------------------------------------------

#define GNX_KELT_NODE_FIELDS(F)                                                                                        \
    F(73, "m_fixed_input_count", u16, m_fixed_input_count)                                                             \
    F(74, "m_fixed_output_count", u16, m_fixed_output_count)                                                           \
    F(75, "m_flags", i32, m_flags)                                                                                     \
    F(76, "m_temp_node", ref, m_temp_node, &GNX_KELT_NODE::s_thunk)                                                    \
    F(77, "m_fanin", refs, m_fanin, &GNX_KELT_ITERM::s_thunk)                                                          \
    F(78, "m_fanout", refs, m_fanout, &GNX_KELT_OTERM::s_thunk)                                                        \
    F(79, "m_hierarchy", ref, m_hierarchy, &GNX_KELT_HIERARCHY::s_thunk)                                               \
    F(80, "m_type", u32, m_type)                                                                                       \
    F(81, "m_name_id", i32, m_name_id)                                                                                 \
    F(82, "m_str_name", text, m_str_name)                                                                              \
    F(84, "m_debug_number", i32, m_debug_number)                                                                       \
    F(85, "m_tmp_name", bits, m_tmp_name, 1)                                                                           \
    F(86, "m_output_dirty", bits, m_output_dirty, 1)                                                                   \
    F(87, "m_input_dirty", bits, m_input_dirty, 1)                                                                     \
    F(88, "m_should_keep_checked", bits, m_should_keep_checked, 1)                                                     \
    F(89, "m_should_be_kept", bits, m_should_be_kept, 1)                                                               \
    F(90, "m_from_user", bits, m_from_user, 1)                                                                         \
    F(91, "m_keep_fanout_free", bits, m_keep_fanout_free, 1)                                                           \
    F(92, "m_keep_fanout_free_checked", bits, m_keep_fanout_free_checked, 1)                                           \
    F(93, "m_visited_val", bits, m_visited_val, 2)

void GNX_KELT_NODE::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // The terminal slot vectors m_fanin and m_fanout are read here as reference lists; the fixed
    // counts read with them must fit within those vectors.
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_NODE_FIELDS)
    if (seg.is_loading()) {
        // A node owns its terminals: each is its own, and no other's.
        if (m_fixed_input_count > m_fanin.size() || m_fixed_output_count > m_fanout.size())
            seg.fail("a node with more fixed ports than terminal slots");
        // Each terminal in the slots is claimed by this node, so a terminal listed by two nodes
        // cannot get two owners.
        for (GNX_KELT_ITERM* in : m_fanin) seg.claim(in, this);
        for (GNX_KELT_OTERM* out : m_fanout) seg.claim(out, this);
        // After the load the slots are checked against each terminal's own node pointer, skipping
        // empty slots. The outputs with fan-out are then recounted, since field-by-field reading
        // bypassed the connection operations that keep that count.
        seg.check_after_load([this, &seg] {
            for (const GNX_KELT_ITERM* in : m_fanin)
                if (in && in->get_my_node() != this) seg.fail("a node with an input terminal of another node");
            for (const GNX_KELT_OTERM* out : m_fanout)
                if (out && out->get_my_node() != this) seg.fail("a node with an output terminal of another node");
            // The outputs were read field by field, past their connection operations.
            recount_outputs_with_fanout();
        });
    }
    seg.end_object();
}

// Node classes that store the node part alone: no bracket of their own.
void GNX_KELT_CARRY_SUM::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // The node part is stored as a base part under the name GNX_KELT_NODE and number 245, wrapping
    // the node's own bracket; this class adds no fields.
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 245, [&] { GNX_KELT_NODE::operator<<(seg); });
}

void GNX_KELT_MUX::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // Same form as the carry-sum node, with base-part number 372.
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 372, [&] { GNX_KELT_NODE::operator<<(seg); });
}

void GNX_KELT_TRI_BUS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // Same form again, with base-part number 829.
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 829, [&] { GNX_KELT_NODE::operator<<(seg); });
}

// ---- the netlist and its records ----------------------------------------------------------------

void gnx_kelt_pdb_serialize(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_KELT_COMPATIBLE_REGISTERS_INFO& info)
{
// The field table is defined inside the function because its entries name the parameter info
// rather than members.
#define GNX_KELT_COMPATIBLE_REGISTERS_INFO_FIELDS(F)                                                                   \
    F(1376, "set_id", i32, info.set_id)                                                                                \
    F(1377, "chain_id", i32, info.chain_id)
    // This record type is bracketed with a thunk returned by a function rather than a class member
    // thunk.
    seg.begin_object(gnx_kelt_pdb_compatible_registers_info_thunk(), &info);
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_COMPATIBLE_REGISTERS_INFO_FIELDS)
    seg.end_object();
}

void gnx_kelt_pdb_serialize(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_KELT_HIGH_SPEED_REGISTER& reg)
{
#define GNX_KELT_HIGH_SPEED_REGISTER_FIELDS(F)                                                                         \
    F(1389, "m_is_high_speed_destination", bits, reg.m_is_high_speed_destination, 1)                                   \
    F(1390, "m_is_high_speed_source", bits, reg.m_is_high_speed_source, 1)
    // Same pattern as the record above: a function-supplied thunk and two one-bit fields of the
    // parameter.
    seg.begin_object(gnx_kelt_pdb_high_speed_register_thunk(), &reg);
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_HIGH_SPEED_REGISTER_FIELDS)
    seg.end_object();
}

namespace {

// A row of a report table: a vector of strings.
void report_row(PDB_SEGMENT& seg, std::vector<std::string>& row) { gnx_pdb_string_vector(seg, row); }

}  // namespace

void gnx_kelt_pdb_serialize(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_KELT_MAST_REPORT& report)
{
    seg.begin_object(gnx_kelt_pdb_mast_report_thunk(), &report);
    gnx_pdb_string(seg, "m_name", 1416, report.m_name);
    seg.set_field("m_rows", 1417);
    // The rows are a vector of string vectors; each row goes through report_row, which stores it
    // as one string vector.
    gnx_pdb_vector_of(seg, report.m_rows, gnx_pdb_detail::U32_BYTES, report_row);
    seg.end_object();
}

void gnx_kelt_pdb_serialize(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_ATOM_SYNTH_DATA& data)
{
#define GNX_ATOM_SYNTH_DATA_FIELDS(F)                                                                                  \
    F(1496, "m_fanin_delay", i32, data.m_fanin_delay)                                                                  \
    F(1497, "m_fanout_delay", i32, data.m_fanout_delay)
    // Same pattern: a function-supplied thunk and two 32-bit delay values of the parameter.
    seg.begin_object(gnx_kelt_pdb_atom_synth_data_thunk(), &data);
    GNX_KELT_PDB_STORE_FIELDS(GNX_ATOM_SYNTH_DATA_FIELDS)
    seg.end_object();
}

void GNX_KELT_COMPATIBLE_REGISTERS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // gnx_pdb_bool returns the value to keep, which is the read value when loading, so the result
    // is assigned back to the member.
    m_ready_to_use = gnx_pdb_bool(seg, "m_ready_to_use", 1402, m_ready_to_use);
    m_should_be_used = gnx_pdb_bool(seg, "m_should_be_used", 1403, m_should_be_used);
    seg.set_field("m_oterm_2_set_id_map", 1404);
    // Each value of the output-to-set map is stored through the info serializer defined above, as
    // an object bracketed with its own thunk.
    gnx_pdb_map(seg, m_oterm_2_set_id_map, 2 * gnx_pdb_detail::U32_BYTES,
                [](PDB_SEGMENT& s, GNX_KELT_COMPATIBLE_REGISTERS_INFO& info) { gnx_kelt_pdb_serialize(s, info); });
    seg.end_object();
}

void gnx_kelt_pdb_serialize_machine_list(PDB_SEGMENT& seg, void* list)
{
    // A type-erased entry point: the machine-list container thunk passes the list as void*, so the
    // pointer must really be a GNX_STATE_MACHINE_LIST; each element is stored as a reference to a
    // state machine.
    gnx_pdb_list_refs(seg, *static_cast<GNX_STATE_MACHINE_LIST*>(list), &GNX_STATE_MACHINE::s_thunk);
}

void gnx_kelt_pdb_serialize_high_speed_map(PDB_SEGMENT& seg, void* map)
{
    // Same type-erased form for the high-speed register map; each value is stored through the
    // high-speed register serializer above.
    gnx_pdb_map(seg, *static_cast<GNX_KELT_HIGH_SPEED_REGISTER_MAP*>(map), 2 * gnx_pdb_detail::U32_BYTES,
                [](PDB_SEGMENT& s, GNX_KELT_HIGH_SPEED_REGISTER& reg) { gnx_kelt_pdb_serialize(s, reg); });
}

// m_compatible_registers is dereferenced in the object entry, so the netlist must already hold
// that object whenever it is saved or loaded.
#define GNX_KELT_NETLIST_FIELDS(F)                                                                                     \
    F(1438, "m_create_temp_names", bool, m_create_temp_names)                                                          \
    F(1439, "m_read_only_collapse", bool, m_read_only_collapse)                                                        \
    F(1441, "m_input_list", nodes, m_input_list, &GNX_KELT_NODE::s_thunk)                                              \
    F(1442, "m_output_list", nodes, m_output_list, &GNX_KELT_NODE::s_thunk)                                            \
    F(1443, "m_node_list", nodes, m_node_list, &GNX_KELT_NODE::s_thunk)                                                \
    F(1445, "m_max_fanout_map", map, m_max_fanout_map)                                                                 \
    F(1446, "m_compatible_registers", object, *m_compatible_registers)                                                 \
    F(1447, "m_own_all_nodes", bool, m_own_all_nodes)                                                                  \
    F(1456, "m_high_speed_registers", container, m_high_speed_registers, gnx_kelt_pdb_high_speed_map_thunk())          \
    F(1457, "m_is_partition", bool, m_is_partition)                                                                    \
    F(1458, "m_partition_id", i32, m_partition_id)                                                                     \
    F(1459, "m_debug_counter_start_at", i32, m_debug_counter_start_at)                                                 \
    F(1460, "m_machine_list", container, m_machine_list, gnx_kelt_pdb_machine_list_thunk())                            \
    F(1461, "m_mast_report_table", ref, m_mast_report_table, gnx_kelt_pdb_mast_report_thunk())                         \
    F(1463, "m_hierarchy", ref, m_hierarchy, &GNX_KELT_HIERARCHY::s_thunk)

void GNX_KELT_NETLIST::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    GNX_KELT_PDB_STORE_FIELDS(GNX_KELT_NETLIST_FIELDS)
    if (seg.is_loading()) {
        // What loading gave the netlist is the netlist's, on a partition too;
        // no save gives one of them two owners (a level, another netlist).
        if (m_high_speed_registers) m_owns_high_speed_registers = true;
        m_owns_machine_list = m_machine_list != nullptr;
        // The loaded map, list and report table are claimed by this netlist, so no other object
        // can also claim them.
        seg.claim(m_high_speed_registers, this);
        seg.claim(m_machine_list, this);
        seg.claim(m_mast_report_table, this);
        // Nodes are claimed only when the stored m_own_all_nodes flag says the netlist owns them;
        // otherwise the list only refers to nodes owned elsewhere.
        if (m_own_all_nodes)
            for (GNX_KELT_NODE* node : m_node_list) seg.claim(node, this);
    }
    seg.end_object();
}

// ---- the hierarchy level ----------------------------------------------------------------------

void GNX_KELT_HIERARCHY::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // The shared hierarchy part is stored as a base part named GNX_HIERARCHY_BASE with number
    // 1475, inside this level's own bracket.
    gnx_pdb_base_part(seg, "GNX_HIERARCHY_BASE", 1475, [&] { pdb_serialize_hierarchy_base(seg, *this); });
    seg.set_field("m_netlist", 1477);
    seg.field_reference(m_netlist, &GNX_KELT_NETLIST::s_thunk);
    // On load the level's existing list is freed and set to null, so the stored list, or none,
    // replaces it instead of being added to it or leaking it.
    if (seg.is_loading()) {
        // The empty list of the default constructor gives way to the stored one.
        delete m_machine_list;
        m_machine_list = nullptr;
    }
    seg.set_field("m_machine_list", 1478);
    // The list is stored through the machine-list thunk, so its elements go through
    // gnx_kelt_pdb_serialize_machine_list.
    seg.field_container_pointer(m_machine_list, gnx_kelt_pdb_machine_list_thunk());
    seg.set_field("m_hierarchical_mode", 1479);
    // The mode is stored as a 32-bit unsigned value.
    gnx_pdb_detail::value_32<std::uint32_t>(seg, m_hierarchical_mode);
    if (seg.is_loading()) {
        // The level frees its list and the machines on it.
        seg.claim(m_machine_list, this);
        seg.check_after_load([this, &seg] {
            if (m_machine_list)
                for (GNX_STATE_MACHINE* machine : *m_machine_list) seg.claim(machine, this);
        });
    }
    seg.end_object();
}
