#pragma once
// Checking and processing the parameters of a device atom.
//
// A caller that has created an atom and given it its instance name and
// connections hands it to gnx_kelt_check_and_process_wysiwyg_parameters,
// which
//   1. builds a parameter holder from the instance's options (the atom
//      vocabulary's parameters of the type; illegal values post 14024,
//      hidden parameters set while their switch is off post 14125, and
//      either makes the holder null);
//   2. stops with false on a null holder, unless legality is skipped;
//   3. unless skipped, runs the legality visitor; a violation stops with false;
//   4. gives parameter-holding atoms a copy of the holder;
//   5. keeps the flat namespace when one is given;
//   6. runs the processing visitor in `cap_inst` (mode bits, LUT masks,
//      memory contents of the types that have processing);
//   7. runs the rule-based checks (gnx_kelt_rbcgen.h), whatever 4 and 6 gave;
//   8. answers whether 4, 6 and 7 all succeeded; a parameter-holding atom
//      that received no holder (legality skipped and the holder failed)
//      keeps its previous parameters and makes the answer false;
//   9. deletes the holder.
// Every problem is posted as a message at the atom on the way.
//
// The visitors are process-wide objects (gnx_kelt_wys_param_visitors.h):
// one atom is checked at a time, and no visit calls these functions again.
// A loaded earlier-family atom (type from 10000) is refused: the answer is
// false, a debug line names it, and nothing is dispatched. Any other type
// outside the current types (0 .. 496) is the internal error "Unsupported WYSIWYG!".
//
// An atom without an instance name has no options: its parameters take the
// vocabulary's defaults everywhere options are read.
//
// Types whose legality and processing are not here yet reach visit_default:
// legality passes with its debug line, processing does nothing. So far the
// legality visitor checks the I/O buffers and DDIO registers (types 1, 2,
// 39, 40, 41, and the ambrel family's 58 and 59), the LUT-RAMs and RAM
// blocks (types 6, 43, 62, 63 and 106), and passes logic cells and flip-flops (types
// 3, 4, 61 and 89), which have no rules; the processing visitor sets the mode
// bits of the I/O and DDIO types (1, 2, 39, 40, 41, 58, 59, 95, 96) and
// processes the logic cells (3, 61, 97), the flip-flops (4, 89, 98), the
// logic modules (122, 136), the grelith flip-flop (124), and the memory atoms
// (6, 43, 62, 63, 105, 106, 115). Still to come as overrides: the legality of
// the other families' I/O buffers, cells and RAM blocks.

#include <orvo_atominfo/wys_info.h>
#include <orvo_devices/dev_family_manager.h>

#include <cstdint>
#include <functional>
#include <string>

class GNX_KELT_WYSIWYG;
class HDB_INSTANCE_NAME;
class HDB_NAMESPACE;
class MSG_LOCATION_SCHEMA;
class WYS_PARAM_HOLDER;

// The whole road for one atom (see above). `schema` is passed on and not
// used; `cap_inst` must not be null (internal error "cap_inst != 0");
// a null `flat_namespace` keeps the previous one while it lives (the design
// context forgets a deleted one). `option_lookup_flag`
// selects the option lookup of the holder (mode 1 when true, 5 when false).
bool gnx_kelt_check_and_process_wysiwyg_parameters(GNX_KELT_WYSIWYG* atom, MSG_LOCATION_SCHEMA* schema,
                                                   DEV_FAMILY_ENUM family, HDB_NAMESPACE* cap_inst,
                                                   HDB_NAMESPACE* flat_namespace, bool skip_legality,
                                                   bool option_lookup_flag);

class GNX_KELT_WYS_PARAM_LEGALITY
{
public:
    // The legality step alone: true when no violation was found.
    static bool check_wys_param(GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family);
};

class GNX_KELT_WYS_PROCESS_PARAM
{
public:
    // The processing step alone (internal error "cap_inst != 0" for a null
    // namespace); the flat namespace stays as it is.
    static bool process_parameters(GNX_KELT_WYSIWYG* atom, HDB_NAMESPACE* cap_inst);
    // Replaces the flat namespace (kept by the design context) when
    // `flat_namespace` is not null.
    static void set_flat_namespace(HDB_NAMESPACE* flat_namespace);
};

// The holder step alone: a parameter-holding atom gets a copy of `holder`
// (nothing when it is null). Always true.
bool gnx_kelt_wys_process_param_holder(GNX_KELT_WYSIWYG* atom, WYS_PARAM_HOLDER* holder);

// ---- parameter holders -----------------------------------------------------------------

// A new holder (owned by the caller) with the instance's value of every
// parameter the vocabulary lists for the type, or null when a value was
// illegal or a hidden parameter was set while its switch is off; each such
// parameter is reported first. `schema` is not used.
WYS_PARAM_HOLDER* gnx_kelt_create_param_holder(GNX_KELT_WYSIWYG* atom, MSG_LOCATION_SCHEMA* schema,
                                               bool option_lookup_flag);
// Stores one value (an illegal one leaves the default in place and posts
// 14024); true when it was stored and passed the hidden-parameter check.
bool gnx_kelt_wys_set_holder_param(WYS_PARAM_HOLDER* holder, GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE param,
                                   const char* value);
// False (and 14125 posted) when a hidden parameter differs from its default
// and the switch the vocabulary names for it is off (read on every call).
bool gnx_kelt_wys_check_hidden_param(WYS_PARAM_HOLDER* holder, GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE param);

// ---- legal values ----------------------------------------------------------------------

// "DEF, X, Y or Z": the default (when there is one) and the value names;
// the parameter must be enumerated (internal error otherwise).
std::string gnx_kelt_wys_format_legal_values(const WYS_PARAM& param);
// The first of the type's mode-select records with the bit; null when none.
const GNX_WYSIWYG_MODESEL_PORT* gnx_kelt_wys_find_mode_select_entry(const GNX_KELT_WYSIWYG* atom,
                                                                    GNX_WYSIWYG_BITS_ENUM bit);

// The walk over the type's enumerated parameters that the legality check and
// the mode-bit processing share. For each parameter (in table order, those
// with at least one value record) the instance's option is read (lookup mode
// 1); a value equal to the default (any letter case), and a missing or empty
// one of a parameter with a default, are accepted silently. Otherwise `sink`
// gets the parameter, the value as read and the first record whose value name
// equals it (any letter case): a null record with a null or empty value is a
// missing required value, with any other value one that is not legal.
using WYS_ENUM_PARAM_SINK =
    std::function<void(const WYS_PARAM& param, const char* value, const GNX_WYSIWYG_MODESEL_PORT* match)>;
void gnx_kelt_wys_walk_enum_params(const GNX_KELT_WYSIWYG* atom, const WYS_ENUM_PARAM_SINK& sink);

// The processing twin of the legality check: sets in the atom's own mode the
// bits of the values the walk above matches (never clears one). A value the
// legality check would refuse (reachable when legality was skipped) sets
// nothing, writes a debug line naming the atom, the parameter and the value,
// and clears the visitor's m_result.
class GNX_KELT_WYS_PROCESS_PARAM_IMPL;
void gnx_kelt_wys_set_mode_from_enum_params(GNX_KELT_WYS_PROCESS_PARAM_IMPL* visitor, GNX_KELT_WYSIWYG* atom);

// ---- LUT masks and switches of logic cells, modules and flip-flops ---------------------------

// The widths of a LUT mask's text: 64 bits (six-input cells) or 16 bits
// (four-input cells), and how the number is read from it: the whole text, or
// at most four hexadecimal digits after optional blanks (no sign, no "0X"),
// the value taken from the leading part.
enum class GNX_KELT_LUT_MASK_WIDTH { BITS_64, BITS_16 };
enum class GNX_KELT_LUT_MASK_READ { WHOLE, FOUR_DIGITS };

// A LUT-mask parameter's text made ready for the scan: upper case, then for
// 64 bits "64'H" dropped from a 20-character text and "64'B" from a
// 68-character one and a 64-character text converted from binary to
// hexadecimal; for 16 bits "16'H" dropped from 8 characters, "16'B" from 20
// and 16 characters converted (`result` is the conversion's code, 0 without
// a conversion).
struct GNX_KELT_LUT_MASK_TEXT
{
    std::string text;
    bool converted = false;
    int result = 0;
    GNX_KELT_LUT_MASK_WIDTH width = GNX_KELT_LUT_MASK_WIDTH::BITS_64;
};
GNX_KELT_LUT_MASK_TEXT gnx_kelt_wys_prepare_lut_mask_text(const char* value,
                                                          GNX_KELT_LUT_MASK_WIDTH width = GNX_KELT_LUT_MASK_WIDTH::BITS_64);
// Reads the text as an unsigned hexadecimal number. The whole read: optional
// white space, a sign when `allow_sign` (minus negates modulo 2^64), an
// optional "0X", at least one digit and nothing after; false for anything
// else, or a value beyond 64 bits. The four-digit read: true when at least
// one digit follows the blanks, whatever comes after the fourth. `value`
// gets the number read from the text's leading part in every case: 0 when
// no digit can be read, all ones beyond 64 bits.
bool gnx_kelt_wys_scan_lut_mask(const std::string& text, bool allow_sign, std::uint64_t& value,
                                GNX_KELT_LUT_MASK_READ read = GNX_KELT_LUT_MASK_READ::WHOLE);
// The mask of a prepared text: unless `any_length`, the conversion must have
// succeeded and the text must be 16 characters long (4 for 16 bits) or
// converted (else false, value 0); then the scan, whole for 64 bits and of
// four digits for 16.
bool gnx_kelt_wys_parse_lut_mask(const GNX_KELT_LUT_MASK_TEXT& prepared, bool any_length, bool allow_sign,
                                 std::uint64_t& value);
// The newest families' rule: legal for 16 hexadecimal digits, "64'H" and 16,
// 64 binary digits or "64'B" and 64, in either letter case (a sign and "0X"
// are read as the standard base-16 conversion reads them). `value` gets the
// number read, also for an illegal text (0 when none can be read or the
// length is wrong).
bool gnx_kelt_wys_parse_lut_mask(const char* text, std::uint64_t& value);

// The LUT-mask option of a logic cell or module (lookup mode 1) under the
// rule above: a legal mask is stored (the atom marked dirty on a change).
// Otherwise false: an illegal text writes "Illegal mask %s on wysiwyg %s"
// and posts 14035, a missing one posts 14037. With `skip_checks` an illegal
// text stores the value read and a missing one is left alone, both true.
bool gnx_kelt_wys_process_lut_mask_option(GNX_KELT_WYSIWYG* atom, const std::string& display_name, bool skip_checks);

// An on/off option of a logic cell whose bad value is reported with the
// parameter's name upper-cased: the "on" value sets `bit` and answers true;
// "off" or no option, false; any other value posts 14002, writes the fixed
// `debug_line`, clears `result` and answers false.
bool gnx_kelt_wys_read_cell_on_off(GNX_KELT_WYSIWYG* atom, const char* param, GNX_WYSIWYG_BITS_ENUM bit,
                                   const std::string& display_name, const char* debug_line, bool& result);

// Readers of on/off and true/false options: true without the option or for
// either value, and the "on" ("true") value sets `bit`; any other value posts
// 14002 (display name, parameter name) with a debug line and gives false.
bool parse_on_off_mode(GNX_KELT_WYSIWYG* node, const char* name, GNX_WYSIWYG_BITS_ENUM bit,
                       const std::string& display_name);
bool parse_true_false_mode(GNX_KELT_WYSIWYG* node, const char* name, GNX_WYSIWYG_BITS_ENUM bit,
                           const std::string& display_name);

// The value text of the instance's option `name` (looked up with `mode`);
// null when the atom has no instance name or the name has no such option.
const char* gnx_kelt_wys_get_instance_option(const GNX_KELT_WYSIWYG* atom, const char* name, int mode);
