/*
 * Recognizes a WYSIWYG atom set up as a latch built from its own LUT output fed back into it. The
 * atom must be of a listed type, have no fanout on three output port types, have mode bit 120
 * clear, and feed its type-9 output back uninverted into its type-14 input. Its LUT mask must also
 * equal a row of the table. On a match, it reports fixed data, enable and feedback ports, the
 * force ports when the row has them, and the row's polarity flags.
 */
#include "gnx_kelt_node.h"
#include "gnx_kelt_seams.h"

namespace {

template <typename TERM, typename TYPE>
TERM* first_term_of_type(GNX_KELT_RANGE<TERM* const*> terms, TYPE type)
{
    // This is a linear scan: null terms are skipped, and null is returned when no term has the
    // type.
    for (TERM* term : terms)
        if (term != nullptr && term->get_port_type() == type) return term;
    return nullptr;
}

struct LATCH_MASK_ROW
{
    std::uint64_t mask;
    bool no_extra_inputs;
    bool active_low_enable;
    bool active_low_force0;
    bool active_low_force1;
    bool has_force_ports;
};

// Each row pairs one exact LUT mask with the flags and force ports it implies; the first equal
// mask decides.
constexpr LATCH_MASK_ROW LATCH_MASKS[] = {
    {0xCCF0CCF0CCF0CCF0ull, true, false, false, false, false},
    {0xF0CCF0CCF0CCF0CCull, true, true, false, false, false},
    {0x00000000FFFFCCF0ull, false, false, false, false, true},
    {0xFFFFCCF000000000ull, false, false, true, false, true},
    {0x00000000CCF0FFFFull, false, false, false, true, true},
    {0xCCF0FFFF00000000ull, false, false, true, true, true},
    {0x00000000FFFFF0CCull, false, true, false, false, true},
    {0xFFFFF0CC00000000ull, false, true, true, false, true},
    {0x00000000F0CCFFFFull, false, true, false, true, true},
    {0xF0CCFFFF00000000ull, false, true, true, true, true},
};

bool is_latch_atom_type(int type)
{
    return type == 10498 || type == 10401 || type == 10363 || type == 10328 || type == 10011;
}

}  // namespace

bool gnx_is_a_latch(const GNX_KELT_NODE* node, bool& no_extra_inputs, bool& active_low_enable,
                    bool& active_low_force0, bool& active_low_force1, DB_INPUT_PORT_TYPE& force0_port,
                    DB_INPUT_PORT_TYPE& force1_port, DB_INPUT_PORT_TYPE& enable_port, DB_INPUT_PORT_TYPE& data_port,
                    DB_INPUT_PORT_TYPE& feedback_port)
{
    if (node == nullptr || !node->is_wysiwyg()) return false;
    GNX_KELT_ATOM_LATCH_VIEW atom;
    if (!gnx_kelt_get_atom_latch_view(node, atom) || !is_latch_atom_type(atom.atom_type)) return false;

    // Only the first term of each of these output types is checked; any fanout on it rejects the
    // node.
    for (unsigned out_type : {0u, 8u, 252u}) {
        const GNX_KELT_OTERM* oterm = first_term_of_type(node->coterms(), DB_OUTPUT_PORT_TYPE(out_type));
        if (oterm != nullptr && oterm->has_fanout()) return false;
    }
    if (atom.mode_bit_120) return false;

    const GNX_KELT_ITERM* feedback = first_term_of_type(node->citerms(), DB_INPUT_PORT_TYPE(14));
    const GNX_KELT_OTERM* lut_out = first_term_of_type(node->coterms(), DB_OUTPUT_PORT_TYPE(9));
    // The feedback must come straight from that output: an unconnected, differently driven or
    // inverted input rejects the node.
    if (feedback == nullptr || !gnx_is_connected(feedback) || lut_out == nullptr ||
        feedback->get_source() != lut_out || feedback->is_inverted())
        return false;

    // The ports are written before the mask is checked, so they hold these values even when false
    // is returned below. The force ports keep the enum's maximum when the matched row has no force
    // ports.
    force0_port = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    force1_port = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    enable_port = DB_INPUT_PORT_TYPE(15);
    data_port = DB_INPUT_PORT_TYPE(13);
    feedback_port = DB_INPUT_PORT_TYPE(14);

    for (const LATCH_MASK_ROW& row : LATCH_MASKS) {
        if (row.mask != atom.lut_mask) continue;
        // Flags are only ever set true here, never cleared, so a flag the row lacks keeps the
        // value it had on entry.
        if (row.no_extra_inputs) no_extra_inputs = true;
        if (row.active_low_enable) active_low_enable = true;
        if (row.active_low_force0) active_low_force0 = true;
        if (row.active_low_force1) active_low_force1 = true;
        if (row.has_force_ports) {
            force0_port = DB_INPUT_PORT_TYPE(17);
            force1_port = DB_INPUT_PORT_TYPE(16);
        }
        return true;
    }
    return false;
}
