// The atom's own step of the netlist sweep.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_seams.h"
#include "gnx_kelt_wys_sweep_util.h"
#include "gnx_kelt_wysiwyg.h"

namespace {

constexpr DB_INPUT_PORT_TYPE OE_PORT = DB_INPUT_PORT_TYPE(22);
constexpr DB_INPUT_PORT_TYPE LUTRAM_WRITE_ENABLE = DB_INPUT_PORT_TYPE(35);
constexpr int LUTRAM_WRITE_CONTROLS[] = {41, 43, 173};
constexpr int LUTRAM_WRITE_SIDE[] = {41, 43, 83, 109, 173};
constexpr int LUTRAM_WRITE_PARAM = 1112;

using gnx_kelt_wys_sweep::in_use;
using gnx_kelt_wys_sweep::release;

}  // namespace

bool GNX_KELT_WYSIWYG::mls_sweep(bool quiet)
{
    bool changed = false;

    // Output terms go first. Null entries are skipped, and any term whose move_invert_to_fanouts
    // returns true marks the pass as changed.
    for (GNX_KELT_OTERM* oterm : oterms())
        if (oterm != nullptr && oterm->move_invert_to_fanouts()) changed = true;

    // A bidirectional atom ends every pass with an output-enable input. A missing one is created
    // at position 22, the port's own number. A new or unused enable is tied to VCC.
    if (is_bidir()) {
        GNX_KELT_ITERM* oe = get_iterm_by_type(OE_PORT, 0);
        const bool created = oe == nullptr;
        if (created) {
            oe = create_input_term(OE_PORT);
            GNX_KELT_ASSERT(oe != 0);
            set_input_term(oe, unsigned(OE_PORT));
        }
        // An enable already in use keeps its driver, so once the enable exists and is used, this
        // step reports no change.
        if (created || !in_use(oe)) {
            oe->set_vcc();
            changed = true;
        }
    }

    if (is_output()) {
        GNX_KELT_ITERM* oe = get_iterm_by_type(OE_PORT, 0);
        // Only an enable in use and tied to VCC is looked at. The keep-VCC mode bit stops the
        // release.
        if (in_use(oe) && oe->is_vcc() && !mode_is_set(GNX_WYSIWYG_KEEP_VCC_OE)) {
            // An atom whose mode also says bidirectional (a caller can set
            // both bits) would have the enable tied again on the next pass,
            // and the sweep would never end: it keeps the tied enable.
            if (is_bidir()) {
                gnx_kelt_debug_print(2,
                                     "WYSIWYG %s: \"not both bidirectional and output\" does not hold; the sweep "
                                     "keeps its output enable tied to VCC",
                                     get_debug_name().c_str());
            } else {
                release(oe);
                changed = true;
            }
        }
    }

    if (is_input()) {
        GNX_KELT_ITERM* oe = get_iterm_by_type(OE_PORT, 0);
        // An input atom releases an enable tied to GND. An enable that is missing or unused is
        // left alone.
        if (in_use(oe) && oe->is_gnd()) {
            release(oe);
            changed = true;
        }
    }

    // The type is read as a signed 16-bit value, so only its low 16 bits choose the branches
    // below. Types 62 and 106 take the write-side branch.
    const int type = std::int16_t(m_wysiwyg_type);
    if (type == 62 || type == 106) {
        GNX_KELT_ITERM* write_enable = get_iterm_by_type(LUTRAM_WRITE_ENABLE, 0);
        // The writes count as off when the write enable is tied to either rail, or when port 41,
        // 43 or 173 is tied to GND. For example, a write enable on VCC alone is enough.
        bool no_writes = in_use(write_enable) && write_enable->is_vcc_or_gnd();
        for (int port : LUTRAM_WRITE_CONTROLS) {
            const GNX_KELT_ITERM* control = get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
            if (in_use(control) && control->is_gnd()) no_writes = true;
        }
        // The write enable is tied to GND at its own position: an atom
        // without the input and without a known, free place for it (a
        // netlist nobody checked) keeps its write side.
        const unsigned position = no_writes && write_enable == nullptr
                                      ? gnx_kelt_wys_sweep::free_input_position(this, LUTRAM_WRITE_ENABLE)
                                      : 0;
        if (no_writes && position == GNX_ILLEGAL_PORT) {
            gnx_kelt_debug_print(2,
                                 "WYSIWYG %s: \"position of the write-enable port is known and free\" does not hold "
                                 "(netlist not checked); the sweep leaves its write side as it is",
                                 get_debug_name().c_str());
            no_writes = false;
        }
        if (no_writes) {
            // A change only when something changed: a LUT-RAM already made
            // read-only (its write enable on GND) stays as it is, and the
            // sweep ends.
            for (GNX_KELT_ITERM* iterm : iterms()) {
                if (!in_use(iterm)) continue;
                // Each used input on one of the five write-side ports is released. The write
                // enable (port 35) is not in that list, so it survives to be tied to GND below.
                for (int port : LUTRAM_WRITE_SIDE) {
                    if (iterm->get_port_type() != DB_INPUT_PORT_TYPE(port)) continue;
                    release(iterm);
                    changed = true;
                }
            }
            // position was looked up only for a missing enable and was checked above to be legal.
            // Only this case uses it.
            if (write_enable == nullptr) {
                write_enable = create_input_term(LUTRAM_WRITE_ENABLE);
                GNX_KELT_ASSERT(write_enable != 0);
                set_input_term(write_enable, position);
            }
            if (!write_enable->is_gnd()) {
                write_enable->set_gnd();
                changed = true;
            }
            // Parameter 1112 is set to 0 on every pass that finds the writes off. This alone does
            // not count as a change.
            gnx_kelt_wys_set_generic_param_int(this, LUTRAM_WRITE_PARAM, 0);
        }
    }

    if (type == 52) {
        // Type 52 releases constant-tied inputs on two ports: 57, and either 179 (kelt type 35) or
        // 8 (any other kelt type). Each release marks the inputs dirty.
        const DB_INPUT_PORT_TYPE first = get_kelt_type() == GNX_KELT_TYPE(35) ? DB_INPUT_PORT_TYPE(179)
                                                                              : DB_INPUT_PORT_TYPE(8);
        for (DB_INPUT_PORT_TYPE port : {first, DB_INPUT_PORT_TYPE(57)}) {
            GNX_KELT_ITERM* iterm = get_iterm_by_type(port, 0);
            if (in_use(iterm) && iterm->is_vcc_or_gnd()) {
                release(iterm);
                set_input_dirty();
                changed = true;
            }
        }
    }

    // The type-specific sweeps run after the generic clean-up above. Types 89, 98 and 124 share
    // sweep_ff: its second argument is false for 89 and true for the other two.
    switch (type) {
    case 61:
        if (sweep_share_chain_lcell_comb()) changed = true;
        break;
    case 97:
        if (sweep_eight_input_lcell_comb()) changed = true;
        break;
    case 89:
        if (sweep_ff(compute_lcell_sweep_level(), false, quiet)) changed = true;
        break;
    case 98:
    case 124:
        if (sweep_ff(compute_lcell_sweep_level(), true, quiet)) changed = true;
        break;
    case 136:
        if (sweep_logic_module()) changed = true;
        break;
    case 10438:
        if (clip_split_lut_lcell_comb()) changed = true;
        break;
    default:
        break;
    }
    // true when any step of this pass changed the atom. A caller repeating passes stops at the
    // first pass that returns false.
    return changed;
}
