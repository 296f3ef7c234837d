/*
 * Moves the connections of one atom onto another that has matching port types.
 * transfer_connection_from_src_wys builds the new atom's input terms and output port types, then
 * walks the old atom's terms with walk_runs, which numbers each term within its run of one port
 * type. It hands each (type, index) pair to transfer_input_connection or
 * transfer_output_connection, which look the pair up on both atoms.
 * gnx_kelt_wys_outputs_moved_by_transfer repeats the output walk and its skip test without moving
 * anything.
 */
#include "gnx_kelt_wys_transfer.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_factory.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>

#include <algorithm>
#include <vector>

void GNX_KELT_WYSIWYG::transfer_input_connection(GNX_KELT_WYSIWYG* dest_wys, DB_INPUT_PORT_TYPE dest_type,
                                                 unsigned short dest_index, GNX_KELT_WYSIWYG* src_wys,
                                                 DB_INPUT_PORT_TYPE src_type, unsigned short src_index)
{
    GNX_KELT_ITERM* src = src_wys->get_iterm_by_type(src_type, src_index);
    GNX_KELT_ITERM* dest = dest_wys->get_iterm_by_type(dest_type, dest_index);
    // Either atom may lack the port or index, the source may be floating, or both sides may be one
    // term; each of these leaves both terms unchanged.
    if (src == nullptr || dest == nullptr || !src->is_connected() || src == dest) return;
    // A destination handed in connected would otherwise sit in two fan-out lists.
    if (dest->is_connected()) dest->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);

    // A connected source without a driving output becomes a constant on the destination: ground
    // when the source is inverted, otherwise VCC.
    GNX_KELT_OTERM* driver = src->get_source();
    if (driver != nullptr) {
        driver->insert_fanout(dest);
        // Only a differing inversion is flipped, so the destination ends with the source's
        // polarity.
        if (dest->is_inverted() != src->is_inverted()) dest->invert();
    } else if (src->is_inverted()) {
        dest->set_gnd();
    } else {
        dest->set_vcc();
    }

    // The destination was added first, so the driver keeps a fan-out throughout; the source is
    // left floating.
    if (driver != nullptr) driver->delete_fanout(src, GNX_KELT_ITERM::CONNECT_FLOATING);
    if (GNX_KELT_ITERM::get_mark_kelt_input_dirty()) src->get_my_node()->set_input_dirty();
    // Without a driver no fan-out entry held the source, so it is disconnected directly.
    if (driver == nullptr) src->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
}

void GNX_KELT_WYSIWYG::transfer_output_connection(GNX_KELT_WYSIWYG* dest_wys, DB_OUTPUT_PORT_TYPE dest_type,
                                                  unsigned short dest_index, GNX_KELT_WYSIWYG* src_wys,
                                                  DB_OUTPUT_PORT_TYPE src_type, unsigned short src_index)
{
    GNX_KELT_OTERM* src = src_wys->get_oterm_by_type(src_type, src_index);
    GNX_KELT_OTERM* dest = dest_wys->get_oterm_by_type(dest_type, dest_index);
    if (src == nullptr || dest == nullptr || !src->has_fanout() || src == dest) return;
    // All fan-outs move, and the inversion is set or cleared to match, so any earlier inversion of
    // the destination never survives; the name is copied last.
    dest->adopt_fanouts(src, false);
    if (src->is_inverted())
        dest->set_invert();
    else
        dest->clear_invert();
    dest->set_string_name(src->get_string_name());
}

namespace {

// Calls `move` (type, index) for each non-empty term of `terms` in order. The
// index counts within a run of one port type and restarts when the type
// changes, except after a term without port type (`none`), after which it
// goes on counting.
template <class TERMS, class PORT, class MOVE>
void walk_runs(const TERMS& terms, PORT none, MOVE move)
{
    // Example: ports A, A, B, none, B give (A,0), (A,1), (B,0), (none,0), (B,1); the first term
    // starts at 0 because previous begins as none, and null terms touch neither index nor
    // previous.
    PORT previous = none;
    unsigned short index = 0;
    for (const auto* term : terms) {
        if (term == nullptr) continue;
        const PORT type = term->get_port_type();
        if (type != previous && previous != none) index = 0;
        move(type, index);
        ++index;
        previous = type;
    }
}

}  // namespace

void GNX_KELT_WYSIWYG::transfer_connection_from_src_wys(GNX_KELT_WYSIWYG* new_wys, GNX_KELT_WYSIWYG* old_wys)
{
    gnx_kelt_wys_create_input_terms_from_src_wys(new_wys, old_wys);
    gnx_kelt_wys_set_oterm_port_types_from_port_map(new_wys);
    // Snapshots: a move may change neither list's slots, but the walk must not depend on it.
    const std::vector<GNX_KELT_ITERM*> inputs(old_wys->begin_const_iterm(), old_wys->end_const_iterm());
    // The largest enumeration value is passed as the no-port-type marker; inputs move before
    // outputs.
    walk_runs(inputs, dsym_get_max_enum<DB_INPUT_PORT_TYPE>(), [&](DB_INPUT_PORT_TYPE type, unsigned short index) {
        transfer_input_connection(new_wys, type, index, old_wys, type, index);
    });
    const std::vector<GNX_KELT_OTERM*> outputs(old_wys->begin_const_oterm(), old_wys->end_const_oterm());
    walk_runs(outputs, dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>(), [&](DB_OUTPUT_PORT_TYPE type, unsigned short index) {
        transfer_output_connection(new_wys, type, index, old_wys, type, index);
    });
}

std::vector<const GNX_KELT_OTERM*> gnx_kelt_wys_outputs_moved_by_transfer(const GNX_KELT_WYSIWYG* new_wys,
                                                                          const GNX_KELT_WYSIWYG* old_wys)
{
    std::vector<const GNX_KELT_OTERM*> moved;
    const std::vector<GNX_KELT_OTERM*> outputs(old_wys->begin_const_oterm(), old_wys->end_const_oterm());
    walk_runs(outputs, dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>(), [&](DB_OUTPUT_PORT_TYPE type, unsigned short index) {
        const GNX_KELT_OTERM* src = old_wys->get_oterm_by_type(type, index);
        const GNX_KELT_OTERM* dest = new_wys->get_oterm_by_type(type, index);
        // The same skip test as transfer_output_connection, so the list matches that move; the
        // find keeps each output once, in walk order.
        if (src == nullptr || dest == nullptr || !src->has_fanout() || src == dest) return;
        if (std::find(moved.begin(), moved.end(), src) == moved.end()) moved.push_back(src);
    });
    return moved;
}

void gnx_kelt_wys_create_input_terms_from_src_wys(GNX_KELT_WYSIWYG* new_wys, const GNX_KELT_WYSIWYG* old_wys)
{
    if (new_wys == old_wys) return;
    const GNX_WYSIWYG_TYPE type = new_wys->get_wysiwyg_type();
    const WYS_PORT_MAP_ROW* dest_port_map = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    GNX_KELT_ASSERT(dest_port_map != 0);
    const std::int32_t rows = WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    const std::int32_t inputs = WYS_INFO::get_maximum_input(type, DEV_PHYS_IMPL_DEFAULT);
    // Rows are read only below both the maximum input count and the map's size.
    for (std::int32_t i = 0; i < inputs && i < rows; ++i) {
        const DB_INPUT_PORT_TYPE port = dest_port_map[i].get_input_port_type();
        if (int(port) >= 51 && int(port) <= 54) continue;
        if (new_wys->is_variable_input_port(port)) continue;
        const unsigned port_number = new_wys->get_input_port_number(port);
        GNX_KELT_ASSERT(port_number != GNX_ILLEGAL_PORT);
        new_wys->set_input_term(new_wys->create_input_term(dsym_enum_to_symbol(port)), port_number);
    }
    std::vector<DB_INPUT_PORT_TYPE> blocks;
    std::vector<DB_INPUT_PORT_TYPE> unused;
    GNX_KELT_WYSIWYG_FACTORY::initialize_input_blocks(new_wys, blocks, unused, false);
    // One appended term per old term of the block's port, e.g. three old terms give three new
    // ones, so the walk finds a destination for each old index.
    for (const DB_INPUT_PORT_TYPE port : blocks) {
        const unsigned count =
            gnx_kelt_count_iterms_of_port_type({old_wys->begin_const_iterm(), old_wys->end_const_iterm()}, port);
        for (unsigned i = 0; i < count; ++i)
            new_wys->insert_unordered_fanin_term(new_wys->create_input_term(dsym_enum_to_symbol(port)));
    }
}
