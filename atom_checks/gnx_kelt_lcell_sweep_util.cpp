/*
 * Provides the shared helpers of the logic-cell sweep. LCELL_TERMS sorts a cell's terms into named
 * slots, and absorb_constant and absorb_duplicate rewrite a LUT mask so it stops depending on an
 * input. absorb_input_rule applies those rewrites to the mask but only queues the matching netlist
 * edits in PENDING_INPUT_CHANGES, so a step can fail before it touches the netlist. Other
 * functions disconnect, float or swap input connections, absorb constants and duplicates one
 * quarter at a time, and walk carry and share chains in pairs, checking that each pair fits its
 * input-source limit.
 */
#include "gnx_kelt_lcell_sweep_util.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_lcell_switches.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_messages/msg_post.h>

#include <unordered_set>

namespace gnx_kelt_lcell {

// For each port the first term found wins. Null terms and ports outside the listed ones are
// ignored.
LCELL_TERMS::LCELL_TERMS(const GNX_KELT_WYSIWYG& cell)
{
    for (GNX_KELT_ITERM* iterm : cell.citerms()) {
        if (iterm == nullptr) continue;
        const int port = iterm->get_port_type();
        GNX_KELT_ITERM** slot = nullptr;
        // DATA_A to DATA_H fill data[0] to data[7] in port order.
        if (port >= DATA_A && port <= DATA_H)
            slot = &data[unsigned(port - DATA_A)];
        else if (port == CARRY_IN)
            slot = &carry_in;
        else if (port == SHARE_IN)
            slot = &share_in;
        else if (port == DATA_C1)
            slot = &data_c1;
        else if (port == DATA_D1)
            slot = &data_d1;
        if (slot != nullptr && *slot == nullptr) *slot = iterm;
    }
    for (GNX_KELT_OTERM* oterm : cell.coterms()) {
        if (oterm == nullptr) continue;
        GNX_KELT_OTERM** slot = nullptr;
        switch (int(oterm->get_port_type())) {
        case CARRY_OUT: slot = &carry_out; break;
        case SUM_OUT: slot = &sum_out; break;
        case COMB_OUT: slot = &comb_out; break;
        case SHARE_OUT: slot = &share_out; break;
        case SPLIT_OUT_248: slot = &split_out_248; break;
        case SPLIT_OUT_249: slot = &split_out_249; break;
        default: break;
        }
        if (slot != nullptr && *slot == nullptr) *slot = oterm;
    }
}

// Keeps the rows where the input has the constant's value and copies them over the other rows, so
// the mask no longer depends on that input. For example, with input 2 of a four-input mask at VCC,
// 0x00F0 becomes 0x00FF.
void absorb_constant(GNX_LUTMASK& mask, unsigned input, bool vcc)
{
    GNX_LUTMASK rows = GNX_LUTMASK::imask(mask.get_num_inputs(), input);
    if (!vcc) rows = ~rows;
    GNX_LUTMASK kept = mask & rows;
    GNX_LUTMASK copied = kept;
    copied.invert_input(input);
    mask = kept | copied;
}

// Keeps the rows where the two literals agree and copies them over the rows where they differ by
// flipping input drop, so the result ignores drop. For example, the two-input AND 0x8 with i=0,
// j=1, drop=1 becomes 0xA, input 0 alone.
void absorb_duplicate(GNX_LUTMASK& mask, unsigned i, bool invert_i, unsigned j, bool invert_j, unsigned drop)
{
    const std::uint32_t n = mask.get_num_inputs();
    GNX_LUTMASK lit_i = GNX_LUTMASK::imask(n, i);
    if (invert_i) lit_i = ~lit_i;
    GNX_LUTMASK lit_j = GNX_LUTMASK::imask(n, j);
    if (invert_j) lit_j = ~lit_j;
    GNX_LUTMASK kept = mask & ~(lit_i ^ lit_j);
    GNX_LUTMASK copied = kept;
    copied.invert_input(drop);
    mask = kept | copied;
}

// The change list has a fixed capacity; adding past it fails the assert.
void PENDING_INPUT_CHANGES::add(GNX_KELT_ITERM* iterm, bool clear_inversion, bool floated)
{
    GNX_KELT_ASSERT(m_count < m_changes.size());
    m_changes[m_count++] = CHANGE{iterm, clear_inversion, floated};
}

// Each inversion is cleared before its float. The count is then reset, so the list can be reused
// and a second apply does nothing.
void PENDING_INPUT_CHANGES::apply()
{
    for (unsigned k = 0; k < m_count; ++k) {
        const CHANGE& change = m_changes[k];
        if (change.clear_inversion) change.iterm->clear_invert();
        if (change.floated) gnx_kelt_float_iterm(change.iterm);
    }
    m_count = 0;
}

// Returns false only for an unconnected input that the mask depends on; an unconnected input the
// mask ignores gives true with nothing queued. For a connected input, an ignored one is queued to
// float. Otherwise its inversion is moved into the mask, and a constant is folded in and queued to
// float.
bool absorb_input_rule(GNX_LUTMASK& mask, unsigned index, GNX_KELT_ITERM* iterm, PENDING_INPUT_CHANGES& pending)
{
    if (!is_connected(iterm)) return mask.is_independent_of(index);
    if (mask.is_independent_of(index)) {
        pending.float_input(iterm);
        return true;
    }
    const bool inverted = iterm->is_inverted();
    if (inverted) mask.invert_input(index);
    // With the inversion pushed, a constant input reads VCC.
    if (iterm->is_vcc_or_gnd()) {
        absorb_constant(mask, index, true);
        if (inverted) pending.clear_inversion(iterm);
        pending.float_input(iterm);
    } else if (inverted) {
        // The inversion now lives in the mask, so the term's own inversion is queued to clear.
        pending.clear_inversion(iterm);
    }
    return true;
}

// True only when the sweep explanation switch is on and debug level 2 is enabled.
bool explain_obrum() { return gnx_kelt_explain_obrum_sweep() && gnx_kelt_debug_enabled(2); }

void report_unmet_condition(const GNX_KELT_WYSIWYG& cell, const char* condition)
{
    // The line is written only at debug level 2; the caller still decides what to do next.
    if (!gnx_kelt_debug_enabled(2)) return;
    gnx_kelt_debug_print(2, "WYS UID %s: \"%s\" does not hold (netlist not checked); the step leaves the cell as it is",
                         cell.get_debug_name().c_str(), condition);
}

// Posts an error message naming the node and the unconnected port, with the cell as its location.
void post_iterm_not_connected(GNX_KELT_WYSIWYG* cell, DB_INPUT_PORT_TYPE port)
{
    MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_iterm_not_connected(
        gnx_kelt_wys_get_node_display_name(cell), gnx_kelt_wys_get_input_port_name(cell->get_wysiwyg_type(), port));
    gnx_add_msg_location(msg, cell);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

bool is_chain_lcell_type(int type)
{
    switch (type) {
    case 3:
    case 61:
    case 97:
    case 10011:
    case 10106:
    case 10328:
    case 10363: return true;
    default: return false;
    }
}

}  // namespace gnx_kelt_lcell

using namespace gnx_kelt_lcell;

// With a source, the fanout is deleted; without one, the term is disconnected directly. The node
// is marked dirty in both cases.
void gnx_kelt_disconnect_iterm(GNX_KELT_ITERM* iterm)
{
    if (GNX_KELT_OTERM* source = iterm->get_source()) {
        source->delete_fanout(iterm, GNX_KELT_ITERM::CONNECT_FLOATING);
        iterm->mark_node_dirty();
    } else {
        iterm->mark_node_dirty();
        iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);  // no source: clears the connected bit
    }
}

// Floating means disconnecting and dropping any inversion.
void gnx_kelt_float_iterm(GNX_KELT_ITERM* iterm)
{
    gnx_kelt_disconnect_iterm(iterm);
    iterm->clear_invert();  // marks the cell dirty again when it was inverted
}

// Absorbs one quarter in place with four given inputs. Connected constants are folded in first,
// then connected inputs sharing a source are merged. skip_d leaves slot 3 untouched. Returns
// whether the quarter changed.
bool gnx_kelt_absorb_quad_iterms(GNX_KELT_WYSIWYG* cell, const GNX_KELT_QUAD_INPUT (&inputs)[4],
                                 std::uint16_t& quarter, bool skip_d, bool extended)
{
    GNX_LUTMASK work(4, quarter);
    const unsigned last = skip_d ? 3 : 4;
    for (unsigned k = 0; k < last; ++k) {
        GNX_KELT_ITERM* iterm = inputs[k].iterm;
        if (is_connected(iterm)) {
            if (iterm->is_vcc_or_gnd()) absorb_constant(work, k, iterm->is_vcc());
        } else if (!work.is_independent_of(k)) {
            if (gnx_kelt_debug_enabled(2)) {
                gnx_kelt_debug_print(2, "LUT MASK %04X", unsigned(work.get_value()));
                gnx_kelt_debug_print(2, "Node %s has dependency on index %d (data %s) which is not connected",
                                     gnx_kelt_wys_get_node_display_name(cell).c_str(), int(k),
                                     gnx_kelt_wys_get_input_port_name(cell->get_wysiwyg_type(), inputs[k].port));
            }
            post_iterm_not_connected(cell, inputs[k].port);
        }
    }
    for (unsigned i = 0; i < last; ++i) {
        GNX_KELT_ITERM* iterm_i = inputs[i].iterm;
        if (!is_connected(iterm_i)) continue;
        for (unsigned j = i + 1; j < last; ++j) {
            GNX_KELT_ITERM* iterm_j = inputs[j].iterm;
            if (!is_connected(iterm_j) || iterm_i->get_source() != iterm_j->get_source()) continue;
            GNX_KELT_ASSERT_TEXT(iterm_i != iterm_j, "iterms[i] != iterms[j]");
            // In extended mode slot 2 is always the one dropped, whether it is the first or the
            // second of the pair; otherwise the later slot j is dropped.
            const unsigned drop = (extended && i == 2) ? i : j;
            absorb_duplicate(work, i, iterm_i->is_inverted(), j, iterm_j->is_inverted(), drop);
        }
    }
    const bool changed = std::uint16_t(work.get_value()) != quarter;
    quarter = std::uint16_t(work.get_value());
    return changed;
}

// Swaps two input connections. a's state is recorded and a is floated, b's connection (VCC, GND or
// its source, with b's inversion) is copied onto a, and b is floated. a's old source, or VCC when
// a was connected without one, then goes onto b, with a's old inversion.
void gnx_kelt_exchange_iterm_connections(GNX_KELT_ITERM* iterm_a, GNX_KELT_ITERM* iterm_b)
{
    GNX_KELT_ASSERT_TEXT(iterm_a != nullptr && iterm_b != nullptr, "iterm_a && iterm_b");
    const bool a_connected = gnx_is_connected(iterm_a);
    const bool a_inverted = iterm_a->is_inverted();
    GNX_KELT_OTERM* a_source = iterm_a->get_source();
    gnx_kelt_float_iterm(iterm_a);

    if (gnx_is_connected(iterm_b)) {
        if (iterm_b->is_vcc()) {
            iterm_a->set_vcc();
        } else if (iterm_b->is_gnd()) {
            iterm_a->set_gnd();
        } else if (GNX_KELT_OTERM* b_source = iterm_b->get_source()) {
            b_source->insert_fanout(iterm_a);
            if (iterm_a->is_inverted() != iterm_b->is_inverted()) iterm_a->invert();
        }
        gnx_kelt_float_iterm(iterm_b);
    }
    if (a_connected) {
        if (a_source != nullptr)
            a_source->insert_fanout(iterm_b);
        else
            iterm_b->set_vcc();
        if (iterm_b->is_inverted() != a_inverted) iterm_b->invert();
    }
}

// Returns the logic cell fed by this cell's carry out or share out, or null at the chain's end. A
// share out with more than one fanout sets broken and returns null. A carry out with several
// fanouts only warns and uses the first.
GNX_KELT_WYSIWYG* gnx_kelt_next_chain_cell(GNX_KELT_NODE* chain_node, bool* broken)
{
    GNX_KELT_ASSERT_TEXT(chain_node != nullptr, "chain_node");
    GNX_KELT_ASSERT_TEXT(chain_node->is_wysiwyg(), "chain_node->is_wysiwyg()");
    GNX_KELT_WYSIWYG* cell = gnx_kelt_node_as_atom(chain_node);
    GNX_KELT_ASSERT_TEXT(cell != nullptr && is_chain_lcell_type(cell->get_wysiwyg_type()),
                         "chain_node->get_wysiwyg_type() is a logic-cell type");
    const LCELL_TERMS terms(*cell);

    GNX_KELT_NODE* candidate = nullptr;
    if (is_used(terms.carry_out)) {
        if (!terms.carry_out->has_fanout_exactly(1) && gnx_kelt_debug_enabled(2))
            gnx_kelt_debug_print(2, "WARNING - Tolv WYS UID %s has %d carry fanout", cell->get_debug_name().c_str(),
                                 terms.carry_out->get_number_of_fanout());
        candidate = terms.carry_out->get_first_fanout()->get_my_node();
    }
    if (is_used(terms.share_out)) {
        if (!terms.share_out->has_fanout_exactly(1)) {
            report_unmet_condition(*cell, "share_oterm->has_fanout_exactly(1)");
            if (broken != nullptr) *broken = true;
            return nullptr;
        }
        GNX_KELT_NODE* share_node = terms.share_out->get_first_fanout()->get_my_node();
        if (candidate != nullptr && candidate != share_node && gnx_kelt_debug_enabled(2))
            gnx_kelt_debug_print(2, "WARNING - Tolv WYS UID %s has divergent carry and share out",
                                 cell->get_debug_name().c_str());
        // When both outputs are used, the share fanout's node wins over the carry one.
        candidate = share_node;
    }
    if (candidate == nullptr) return nullptr;
    GNX_KELT_WYSIWYG* next = gnx_kelt_node_as_atom(candidate);
    // A fanout node that is not a logic cell ends the chain with a warning.
    if (next != nullptr && is_chain_lcell_type(next->get_wysiwyg_type())) return next;
    if (gnx_kelt_debug_enabled(2))
        gnx_kelt_debug_print(2, "WARNING - Tolv WYS UID %s has carry-share out to non WYS",
                             cell->get_debug_name().c_str());
    return nullptr;
}

namespace {

// Distinct sources of the driven inputs among the first `count` data inputs of both cells.
unsigned pair_sources(const GNX_KELT_WYSIWYG* first, const GNX_KELT_WYSIWYG* second, unsigned count)
{
    // There are two cells with at most four inputs each in the checks below, so at most eight
    // sources are seen, within the sixteen slots.
    std::array<const GNX_KELT_OTERM*, 16> seen{};
    unsigned n = 0;
    for (const GNX_KELT_WYSIWYG* cell : {first, second}) {
        const LCELL_TERMS terms(*cell);
        for (unsigned k = 0; k < count; ++k) {
            const GNX_KELT_ITERM* iterm = terms.data[k];
            if (!is_driven(iterm)) continue;
            const GNX_KELT_OTERM* source = iterm->get_source();
            bool known = false;
            for (unsigned s = 0; s < n && !known; ++s) known = seen[s] == source;
            if (!known) seen[n++] = source;
        }
    }
    return n;
}

// The next cell of the walk, or null at the chain's end; a cell met before
// (a carry or share loop, which only an unchecked netlist has) ends the walk
// as a broken link, with a debug line.
GNX_KELT_WYSIWYG* next_unvisited_chain_cell(GNX_KELT_WYSIWYG* cell, std::unordered_set<const GNX_KELT_NODE*>& visited,
                                            bool* link_broken)
{
    GNX_KELT_WYSIWYG* next = gnx_kelt_next_chain_cell(cell, link_broken);
    // insert returns false for a cell already visited, which marks a loop.
    if (next == nullptr || visited.insert(next).second) return next;
    gnx_kelt_debug_print(2, "Carry or share chain through WYS UID %s loops back to WYS UID %s: not swept as a chain",
                         cell->get_debug_name().c_str(), next->get_debug_name().c_str());
    *link_broken = true;
    return nullptr;
}

// The walk in pairs shared by both checks; `fits` judges one pair.
template <class FITS>
bool chain_pairs_fit(GNX_KELT_WYSIWYG* first, bool* broken, FITS fits)
{
    // Walks cells in pairs: (first, second), then the cell after second starts the next pair. An
    // odd cell left at the end is not judged.
    bool link_broken = false;
    // The head is seeded as visited, so a loop back to it is also caught.
    std::unordered_set<const GNX_KELT_NODE*> visited{first};
    while (first != nullptr) {
        GNX_KELT_WYSIWYG* second = next_unvisited_chain_cell(first, visited, &link_broken);
        if (second == nullptr) break;
        // A failing pair returns false before broken is written.
        if (!fits(first, second)) return false;
        first = next_unvisited_chain_cell(second, visited, &link_broken);
    }
    if (link_broken && broken != nullptr) *broken = true;
    return true;
}

GNX_KELT_WYSIWYG* chain_head_cell(GNX_KELT_NODE* chain_head)
{
    GNX_KELT_ASSERT_TEXT(chain_head != nullptr, "chain_head");
    GNX_KELT_ASSERT_TEXT(chain_head->get_kelt_type() == GNX_KELT_TYPE_WYSIWYG,
                         "chain_head->get_kelt_type() == GNX_KELT_WYSIWYG_ENUM");
    GNX_KELT_WYSIWYG* head = gnx_kelt_node_as_atom(chain_head);
    GNX_KELT_ASSERT_TEXT(head != nullptr, "chain_head->is_wysiwyg()");
    return head;
}

}  // namespace

bool gnx_kelt_chain_pairs_fit(GNX_KELT_NODE* chain_head, bool* broken)
{
    return chain_pairs_fit(chain_head_cell(chain_head), broken, [](GNX_KELT_WYSIWYG* a, GNX_KELT_WYSIWYG* b) {
        // A pair fits when both cells share the same shared-arithmetic mode and A to C of both
        // cells have at most four distinct driven sources.
        return a->mode_is_set(MODE_SHARED_ARITH) == b->mode_is_set(MODE_SHARED_ARITH) && pair_sources(a, b, 3) <= 4;
    });
}

bool gnx_kelt_sorvane_chain_pairs_fit(GNX_KELT_NODE* chain_head, bool* broken)
{
    // A missing head counts as fitting.
    if (chain_head == nullptr) return true;
    return chain_pairs_fit(chain_head_cell(chain_head), broken,
                           [](GNX_KELT_WYSIWYG* a, GNX_KELT_WYSIWYG* b) { return pair_sources(a, b, 4) <= 6; });
}

// Checks the data inputs against a mask over the first count inputs. Inputs at or past count must
// be unconnected. Below count, a connected input must be needed, non-constant and not inverted. An
// unconnected input the mask needs posts an error but still gives true.
bool GNX_KELT_WYSIWYG::check_lutmask_dependencies(const GNX_LUTMASK& lutmask, unsigned count)
{
    const LCELL_TERMS terms(*this);
    for (unsigned k = 0; k < 8; ++k) {
        GNX_KELT_ITERM* cur_iterm = terms.data[k];
        const bool connected = is_connected(cur_iterm);
        if (k >= count) {
            if (connected) {
                report_unmet_condition(*this, "!gnx_is_connected(cur_iterm)");
                return false;
            }
            continue;
        }
        if (connected) {
            // The conditions are tested in this order, and only the first unmet one is reported.
            const char* unmet = lutmask.is_independent_of(k) ? "!lutmask.is_independent_of(iterm_iter)"
                                : cur_iterm->is_vcc_or_gnd() ? "!cur_iterm->is_vcc_or_gnd()"
                                : cur_iterm->is_inverted()   ? "!cur_iterm->is_inverted()"
                                                             : nullptr;
            if (unmet != nullptr) {
                report_unmet_condition(*this, unmet);
                return false;
            }
        } else if (!lutmask.is_independent_of(k)) {
            if (gnx_kelt_debug_enabled(2))
                gnx_kelt_debug_print(2, "Node %s has dependency on index %d (port %s) but is not connected",
                                     gnx_kelt_wys_get_node_display_name(this).c_str(), int(k),
                                     gnx_kelt_wys_get_input_port_name(get_wysiwyg_type(), data_port(k)));
            post_iterm_not_connected(this, data_port(k));
        }
    }
    return true;
}
