#pragma once
// What the earlier families' legality operations share (the further
// operations of GNX_KELT_WYS_PARAM_LEGALITY_IMPL): the skip switches, the
// value-kind checkers and the DDIO power-up rules, and the cutting of
// connections, which the conversions share with them. The checkers read one
// parameter (or port) of the atom, post their messages at the atom through
// its message list, and return true when what they read is acceptable; they
// never touch the visitor's legal flag, which the caller combines with their
// result. Each writes a level-2 debug line, naming the atom type and the
// atom, before its message.
//
// An atom without an instance name has no options: every parameter reads as
// absent.
//
// Internal errors name the unit "gnx_kelt_wys_legality_frame", except the one
// of gnx_kelt_wys_disconnect_all_fanouts, which names the conversions' unit
// "gnx_kelt_wys_add_tolv".

#include "gnx_kelt_wysiwyg.h"

#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_netbase/gnx_wysiwyg_mode.h>

class ZOL_BOOL_VECTOR;

// Posts the message at the atom's locations through its message list without
// touching the legal flag (warnings; the checkers' errors).
void gnx_kelt_wys_legality_post(MSG_POST* msg, GNX_KELT_WYSIWYG* atom);

// Leaves the input floating (connect state 2) and marks its node input-dirty,
// which the core does not do for an input without a driver.
void gnx_kelt_wys_float_input(GNX_KELT_ITERM* iterm);

// Leaves the input floating: it leaves its source's fan-out (a constant loses
// its connected bit) and its node is marked input-dirty while that marking is
// on. Nothing for a null input.
void gnx_kelt_wys_disconnect_input(GNX_KELT_ITERM* iterm);

// Disconnects every fan-out of the output as gnx_kelt_wys_disconnect_input
// does. Nothing for a null output.
void gnx_kelt_wys_disconnect_all_fanouts(GNX_KELT_OTERM* oterm);

// True when the skip switch is on (read on every call); then the debug line
// "skipped wysiwyg legality checking for <what>" is written.
bool gnx_kelt_wys_legality_skipped(const char* switch_name, const char* what);

// A true/false parameter (yes/no in yes-no mode; the other pair is refused):
// absent is true with `value` untouched; `present` (optional) says whether it
// was there. 14004 or 14005 for any other text. No rule for a required one.
bool gnx_kelt_wys_check_bool_param(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* name, bool* value, bool* present,
                                   bool yes_no);
// An on/off parameter: 14177 for another text, 14008 when required and absent.
bool gnx_kelt_wys_check_onoff_param(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* name, bool* value, bool required,
                                    bool* present);
// An unsigned number ("%u"): 14003 when no number is read, 14008 when
// required and absent.
bool gnx_kelt_wys_check_number_param(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* name, unsigned* value,
                                     bool required, bool* present);
// A clock or clear index ("%d"; the caller sets -1 first): NONE gives -1,
// a legal index n sets bit n of `used`. 14008, 14003, 14006 (below 0) and
// 14007 (not below the vector's length).
bool gnx_kelt_wys_check_index_param(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* name, int* index, bool required,
                                    ZOL_BOOL_VECTOR* used);
// The port's first input term must be connected: 14013 "because register is
// specified" otherwise.
bool gnx_kelt_wys_check_register_port_connected(GNX_KELT_WYSIWYG* kelt_wysiwyg, DB_INPUT_PORT_TYPE port);
// The clock and clear indexes of one registered port (and of a second clock
// and clear, when named) agree: 14263, 14260, 14261, and the port connected
// when a clock is given (no connection test for the "unknown" port type).
// Empty names stand for no such parameter; the clock name must not be empty.
bool gnx_kelt_wys_check_register_clock_clear(GNX_KELT_WYSIWYG* kelt_wysiwyg, DB_INPUT_PORT_TYPE port,
                                             const char* clock, const char* clear, const char* second_clock,
                                             const char* second_clear, bool register_required,
                                             ZOL_BOOL_VECTOR* clocks_used, ZOL_BOOL_VECTOR* clears_used);

// DDIO registers: no clear with power-up high, no preset with power-up low.
// On the mode bits 38 (power-up high), 141 (clear) and 143 (preset):
bool gnx_kelt_wys_check_ddio_reset_mode_bits(GNX_KELT_WYSIWYG* atom, const GNX_WYSIWYG_MODE& mode);
// On the parameter texts, as the current families' DDIO rule reads them
// (two names of one rule):
bool gnx_kelt_wys_check_miskelv_ddio_power_up_vs_reset(GNX_KELT_WYSIWYG* wys);
bool gnx_kelt_wys_check_lusket_ddio_power_up_vs_reset(GNX_KELT_WYSIWYG* wys);

// A DSP operand width within min..max: otherwise the debug line and 14006
// (below) or 14007 (above), "in this mode" added to the debug line when
// `in_mode`. False when it reported.
bool gnx_kelt_wys_check_mac_width(GNX_KELT_WYSIWYG* atom, const char* name, unsigned width, unsigned min,
                                  unsigned max, bool in_mode);
