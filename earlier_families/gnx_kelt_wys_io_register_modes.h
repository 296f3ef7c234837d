#pragma once
// The register and pad rules the earlier families' I/O legality checks share.
// GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_io_register_modes (declared on the
// visitor) is defined in this unit and applies all of them; the wexfold and
// edrinn checks run their rule lines through gnx_kelt_wys_check_io_lines, and
// the tolv connectivity check its own lines on the same conditions.

#include <orvo_netbase/gnx_wysiwyg_mode.h>

#include <cstdint>
#include <span>

class GNX_KELT_WYSIWYG;
class GNX_KELT_WYS_PARAM_LEGALITY_IMPL;

// What a rule line of an I/O check does when its condition holds.
enum class GNX_KELT_IO_CHECK : std::uint8_t
{
    EXTRA,         // 14273 for the parameter value that set mode bit `port`
    PAD,           // 14055 unless the atom reaches a pad
    MUST,          // the input port must be connected
    CANNOT,        // the input port must not be connected (a constant tie is floated)
    CANNOT_OUT,    // the output port must have no fanout
    SHOULD,        // warning 14014 when the input port is not connected (the flag stays)
    PRESET_CLEAR,  // 14057 for a preset or clear against its power-up level
};

// A condition over mode bits: every bit of `set` set, every bit of `clear`
// clear, and (when `any` names bits) one of `any` set. 0 ends a list; no
// rule tests mode bit 0.
struct GNX_KELT_IO_BITS
{
    std::uint8_t set[3];
    std::uint8_t clear[3];
    std::uint8_t any[3];
};

// True when the condition holds for the mode.
bool gnx_kelt_wys_io_bits_hold(const GNX_KELT_IO_BITS& bits, const GNX_WYSIWYG_MODE& mode);

// The first steps of the tolv and pendraii I/O checks: the mode bits are a
// converted atom's stored bits (its conversion set them, and the table check
// does not run), otherwise the table-driven check's result, which posts its
// own messages; then check_io_register_modes on them. Returns the mode bits
// for the caller's further rules. The caller has refused a null atom.
GNX_WYSIWYG_MODE gnx_kelt_wys_check_io_register_use(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor,
                                                    GNX_KELT_WYSIWYG* atom);

// A register of the I/O atom has a preset with power-up low or a clear with
// power-up high (the input, output-enable and output registers).
bool gnx_kelt_wys_io_preset_clear_conflict(const GNX_WYSIWYG_MODE& mode);

// One rule line. Lines of one step run in order; a line marked `otherwise`
// runs only when no earlier line of its step held.
struct GNX_KELT_IO_LINE
{
    std::uint8_t step;
    bool otherwise;
    GNX_KELT_IO_BITS when;
    GNX_KELT_IO_CHECK check;
    int port;  // an input port, an output port (CANNOT_OUT) or a mode bit (EXTRA)
    const char* reason;
};

// Runs the lines on the atom for the visitor: every violation is reported
// and clears the visitor's legal flag (the port checks' results are ANDed
// into it), and the lines go on.
void gnx_kelt_wys_check_io_lines(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                 const GNX_WYSIWYG_MODE& mode, std::span<const GNX_KELT_IO_LINE> lines);
