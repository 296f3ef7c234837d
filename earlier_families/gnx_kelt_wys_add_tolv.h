#pragma once
// The tolv family's legality unit (gnx_kelt_wys_add_tolv.cpp and
// gnx_kelt_wys_tolv_pll_legality.cpp): the parts of the tolv PLL check and
// the block checks the family lends to others. The PLL name, counter-port and
// terminal functions it shares with the conversions are in
// gnx_kelt_wys_pll_terms.h.

#include <span>
#include <string>

// ---- the tolv PLL check's parts ----------------------------------------------------------

class GNX_KELT_WYSIWYG;
class HDB_OPTION_INTERFACE;

// The operation modes of the tolv PLL check; 5 only names an invalid mode.
enum gnx_kelt_pll_mode_enum : int
{
    GNX_KELT_PLL_MODE_NORMAL = 0,
    GNX_KELT_PLL_MODE_SOURCE_SYNCHRONOUS = 1,
    GNX_KELT_PLL_MODE_ZERO_DELAY_BUFFER = 2,
    GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK = 3,
    GNX_KELT_PLL_MODE_NO_COMPENSATION = 4,
    GNX_KELT_PLL_MODE_INVALID = 5,
};
// The mode's name followed by " mode"; a value outside 0 to 5 is an internal
// error.
std::string gnx_kelt_wys_pll_mode_name(gnx_kelt_pll_mode_enum mode);

// The value kinds of the PLL parameters: true when the parameter is absent or
// its value is of the kind; otherwise 14139 is posted (the caller clears the
// legal flag). Integers ("%d") and reals ("%f") must be 0 or more; a time
// value must parse; on/off and yes/no must be one of the pair (case ignored).
bool gnx_kelt_wys_check_pll_integer(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param);
bool gnx_kelt_wys_check_pll_real(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param);
bool gnx_kelt_wys_check_pll_time(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param);
bool gnx_kelt_wys_check_pll_on_off(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param);
bool gnx_kelt_wys_check_pll_yes_no(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param);
// The unit written after the value's number must be absent or `legal_unit`
// (case ignored): 14147 otherwise.
bool gnx_kelt_wys_check_pll_unit(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param,
                                 const char* legal_unit);

// ---- what the tolv block checks lend to other families ---------------------------------

// The LVDS channel width: a required number (through the number checker,
// whose 14008 or 14003 gives false) from 3 to 10; otherwise 14178 for a
// receiver, 14179 for a transmitter, naming the unit name, and false. The
// legal flag is the caller's to set. A null atom is an internal error.
bool gnx_kelt_wys_check_lvds_channel_width(GNX_KELT_WYSIWYG* kelt_wysiwyg, bool is_receiver);

// A TRUE/FALSE parameter of `options` (the atom's instance name): absent or
// either text (any case) gives true; any other text posts 14271 directly
// (never reaching the installed message list) and gives false. A null atom is
// an internal error.
bool gnx_kelt_tolv_check_true_false_param(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options,
                                          const char* param);

class GNX_KELT_WYSIWYG_RUBLOCK;

// The inputs a remote-update block must use: 7, 259 and 261 in remote mode
// (operation mode 0), then 263 in every mode.
std::span<const int> gnx_kelt_wys_rublock_required_inputs(const GNX_KELT_WYSIWYG_RUBLOCK& block);

// Each of the ports whose first input term is not in use gives 14277 naming
// the port (its port-map name) and the unit name: posted directly when
// `direct` (it never reaches the installed message list), else through it.
// False when it reported. A null atom is an internal error.
bool gnx_kelt_wys_check_config_inputs_used(GNX_KELT_WYSIWYG* kelt_wysiwyg, std::span<const int> ports, bool direct);

// The oscillator divider of a CRC block: absent, or a power of two from
// `lower_bound` to 256 (read as "%u"; a text without a number is refused);
// otherwise 14271 through the message list, naming the unit name. False when
// it reported.
bool gnx_kelt_wys_check_crc_divider(GNX_KELT_WYSIWYG* kelt_wysiwyg, unsigned lower_bound);

// The input frequency of a DLL, read from `param`: a time value whose delay
// is 1 ps or more, a bare number taken in MHz (unit code 9). Absent gives
// 14008, any other text 14002, both through the message list with the display
// name and naming the dvn parameter WYS_DVN_DLL_INPUT_FREQUENCY whichever
// `param` was read. False when it reported.
bool gnx_kelt_wys_check_dll_input_frequency(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* param);
