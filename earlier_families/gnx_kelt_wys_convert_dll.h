#pragma once
// The conversion of a DLL atom to the tolv DLL type, and its two period
// operations, which the I/O conversion to the feldric family shares for the
// DQS delay chain.

#include "gnx_kelt_wysiwyg.h"

#include <cstdint>
#include <string>

// The delay-chain length of a clock period in ps, by band: above 10000 none
// (0); from 5988 on 12; from 4545 on 16; from 3745 on 12; from 2493 on 10;
// below none.
std::int32_t gnx_kelt_tolv_get_dll_delay_chain_length(std::int32_t period_ps);

// The number of taps (0 to 4) of the period's delay chain that comes closest
// to `phase` degrees (a tie goes up; a negative phase clamps to 4 taps), and
// in *offset the rest of the phase as a share of the period in 11-ps steps
// (rest x period / 3960, truncated toward zero, within the 32-bit range).
// For an unsupported period: 0, *offset not written.
std::uint32_t gnx_kelt_tolv_get_dll_phase_taps(std::int32_t period_ps, std::int32_t phase, std::int32_t* offset);

// The period as the time text the unsupported-period error gives (in MHz,
// two decimals).
std::string gnx_kelt_tolv_period_time_text(std::int32_t period_ps);
// Posts error 14283 at the atom through GNX_KELT_WYSIWYG::post_msg: the atom
// of `kind` (its %2 and %5, e.g. "DLL") at the short path of its instance
// name cannot go from "Tovren" to "Tovren II" at the frequency `time_text`.
// Internal errors "atom != 0", "iname != 0".
void gnx_kelt_tolv_post_illegal_frequency(GNX_KELT_WYSIWYG* atom, const char* kind, const std::string& time_text);

// A new DLL atom of `type` for the source atom's instance name, holding every
// connection of the source, with its clock period and lock count, the delay
// chain and buffer mode of the period, and the phase shift as a static
// offset; the converted flag set. An unsupported period posts error 14283 at
// the source and answers null before anything is made; so does a source that
// is not a DLL atom (a debug line, no message). The source is never deleted.
// Internal errors: "atom != 0", "iname != 0", the port-or-group text.
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_dll_wys(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_TYPE type);
