#pragma once
// What the conversions between device families write and read on the
// instance name of a new atom, and the move of a multiply-accumulate block's
// operand inputs. One writer serves every conversion.

#include "gnx_kelt_wysiwyg.h"

#include <string>

class HDB_INSTANCE_NAME;
class HDB_OPTION;

// Sets the option `name` of the instance name to `value` when it has one
// (looked up with mode 0); otherwise creates it as an instantiation parameter
// (variable type 379) on the instance's component schema. Returns the option.
// Internal errors: "iname != 0"; the port-or-group text for an instance name
// whose schema flag marks a port or group; "component_schema != 0" and
// "location != 0" when the instance has no component schema or location.
HDB_OPTION* gnx_kelt_wys_set_instance_param(HDB_INSTANCE_NAME* iname, const char* name, const char* value);
// The value `ps` as a time text (gnx_kelt_wys_time_text_from_ps), written as above.
HDB_OPTION* gnx_kelt_wys_set_instance_time_param(HDB_INSTANCE_NAME* iname, const char* name, int ps);
// `ps` picoseconds rendered in picoseconds without decimals, the unit shown.
std::string gnx_kelt_wys_time_text_from_ps(int ps);
// The option as a time in ps: 0 when absent, empty, not a time, or a value
// that converts to no delay (a zero frequency, a delay beyond 32 bits).
int gnx_kelt_wys_get_instance_time_param(const HDB_INSTANCE_NAME* iname, const char* name);

// With n the old output block's data-A width: the new atom's data-B inputs
// 0 to n - 1 are left floating (a missing one is created with its port
// symbol and appended), then each data-A input i gives its connection to
// data-B input i. An old atom that is not a DSP output block changes nothing
// (a debug line says so). Internal errors "old_wys != 0", "new_wys != 0",
// "new_iterm != 0".
void gnx_kelt_tolv_remap_mac_mult_accum(GNX_KELT_WYSIWYG* old_wys, GNX_KELT_WYSIWYG* new_wys);

// The move both multiply-accumulate remaps make on a new DSP output block:
// its inputs `to` 0 to width - 1 are left floating (a missing one is created
// with its port symbol and appended), then each input `from` i gives its
// connection to input `to` i. Internal error "new_iterm != 0".
void gnx_kelt_wys_move_mac_operand_inputs(GNX_KELT_WYSIWYG* new_wys, DB_INPUT_PORT_TYPE from, DB_INPUT_PORT_TYPE to,
                                          unsigned width);
