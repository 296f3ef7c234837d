// Processing of logic cells, logic modules and flip-flops: the LUT mask and
// mode bits from their parameters, the power-up flags, and the checks of the
// ports those parameters need.

#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_lcell_sweep_util.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_lcell_switches.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <cctype>

// ---- the LUT-mask text ------------------------------------------------------------------------

namespace cell_process {

// The prefixes and lengths of one width: "<bits>'H" before a hexadecimal
// text, "<bits>'B" before a binary one, and the binary text's length.
struct LUT_MASK_FORM
{
    const char* hex_prefix;
    const char* bin_prefix;
    // Hexadecimal digits in a full mask of this width: 16 for 64 bits, 4 for 16 bits; bin_digits
    // is four times this.
    std::size_t hex_digits;
    std::size_t bin_digits;
};

// Only BITS_16 selects the 16-bit form; any other width gets the 64-bit form.
const LUT_MASK_FORM& lut_mask_form(GNX_KELT_LUT_MASK_WIDTH width)
{
    static const LUT_MASK_FORM bits_64 = {"64'H", "64'B", 16, 64};
    static const LUT_MASK_FORM bits_16 = {"16'H", "16'B", 4, 16};
    return width == GNX_KELT_LUT_MASK_WIDTH::BITS_16 ? bits_16 : bits_64;
}

}  // namespace cell_process

// Upper-cases the text, then strips a "<bits>'H" or "<bits>'B" prefix only when exactly the
// width's digit count follows. A text of exactly bin_digits characters, prefixed or not, is then
// converted from binary to hexadecimal. For 64 bits, a 20-character "64'H…" text loses its prefix,
// but "64'H" with only 8 digits keeps it and later fails the length test.
GNX_KELT_LUT_MASK_TEXT gnx_kelt_wys_prepare_lut_mask_text(const char* value, GNX_KELT_LUT_MASK_WIDTH width)
{
    const cell_process::LUT_MASK_FORM& form = cell_process::lut_mask_form(width);
    GNX_KELT_LUT_MASK_TEXT prepared;
    prepared.width = width;
    // A null value becomes an empty text, which parsing without any_length rejects because its
    // length matches neither digit count.
    prepared.text = value == nullptr ? "" : value;
    std::string& text = prepared.text;
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (text.size() == form.hex_digits + 4 && text.compare(0, 4, form.hex_prefix) == 0)
        text.erase(0, 4);
    else if (text.size() == form.bin_digits + 4 && text.compare(0, 4, form.bin_prefix) == 0)
        text.erase(0, 4);
    // The binary test runs after prefix stripping, so for the 16-bit width any 16-character text
    // is read as binary, even one that looks hexadecimal. Both source and destination are given as
    // text.
    if (text.size() == form.bin_digits) {
        prepared.converted = true;
        prepared.result = big_radix_conversion(text, text, BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0);
    }
    return prepared;
}

// Skips leading whitespace. In WHOLE mode it then takes an optional sign (only when allow_sign)
// and a "0X" prefix, and reads hexadecimal digits up to the end. FOUR_DIGITS takes no sign or
// prefix and reads at most four digits. The digits must already be upper case for "0X" to match;
// prepare supplies that.
bool gnx_kelt_wys_scan_lut_mask(const std::string& text, bool allow_sign, std::uint64_t& value,
                                GNX_KELT_LUT_MASK_READ read)
{
    const bool four_digits = read == GNX_KELT_LUT_MASK_READ::FOUR_DIGITS;
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negate = false;
    if (!four_digits) {
        if (allow_sign && at < text.size() && (text[at] == '+' || text[at] == '-')) negate = text[at++] == '-';
        // "0X" is a prefix only before a digit; alone it reads as 0 with "X" left over.
        if (text.compare(at, 2, "0X") == 0 && at + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[at + 2])))
            at += 2;
    }
    std::uint64_t number = 0;
    std::size_t digits = 0;
    for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); ++at, ++digits) {
        // Reading stops at the fifth digit, and the rest of the text is never looked at: "ABCDE"
        // read as FOUR_DIGITS yields 0xABCD and succeeds.
        if (four_digits && digits == 4) break;
        // Tested before the shift, so leading zeros never trip it. Sixteen digits always fit, and
        // a seventeenth fails only when the value read so far has a nonzero top nibble. On failure
        // the value is all ones.
        if (number >> 60 != 0) {  // beyond 64 bits
            value = ~std::uint64_t(0);
            return false;
        }
        const char c = char(std::toupper(static_cast<unsigned char>(text[at])));
        number = number << 4 | std::uint64_t(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    // Negation is two's complement, so "-1" gives all 64 bits set. The value is written even when
    // the return below is false.
    value = negate ? ~number + 1 : number;
    // At least one digit is required. In WHOLE mode any leftover character, including trailing
    // whitespace, fails, although the value read so far is still stored.
    return digits != 0 && (four_digits || at == text.size());
}

// Unless any_length is set, a nonzero conversion result or a text whose length is neither the
// width's hex digit count nor a converted binary text is refused with value 0. For 64 bits, "FF"
// fails here, while any_length lets it through as 0xFF.
bool gnx_kelt_wys_parse_lut_mask(const GNX_KELT_LUT_MASK_TEXT& prepared, bool any_length, bool allow_sign,
                                 std::uint64_t& value)
{
    const std::size_t digits = cell_process::lut_mask_form(prepared.width).hex_digits;
    if (!any_length && (prepared.result != 0 || !(prepared.text.size() == digits || prepared.converted))) {
        value = 0;
        return false;
    }
    // A 16-bit mask reads only its first four digits, so leftover characters after them do not
    // fail; a 64-bit mask must be read whole.
    const GNX_KELT_LUT_MASK_READ read = prepared.width == GNX_KELT_LUT_MASK_WIDTH::BITS_16
                                            ? GNX_KELT_LUT_MASK_READ::FOUR_DIGITS
                                            : GNX_KELT_LUT_MASK_READ::WHOLE;
    return gnx_kelt_wys_scan_lut_mask(prepared.text, allow_sign, value, read);
}

// Uses prepare's default width, a strict length check and allows a sign.
bool gnx_kelt_wys_parse_lut_mask(const char* text, std::uint64_t& value)
{
    return gnx_kelt_wys_parse_lut_mask(gnx_kelt_wys_prepare_lut_mask_text(text), false, true, value);
}

namespace cell_process {

// The cell's name in messages: its instance's unit name, empty without an instance name.
std::string cell_name(const GNX_KELT_WYSIWYG* atom)
{
    // Without an instance name, messages and debug lines get an empty name.
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    return iname == nullptr ? std::string() : std::string(iname->get_unit_name());
}

// Attaches the atom's location before posting, so every message in this file points at its cell.
void post_at(MSG_POST* msg, const GNX_KELT_WYSIWYG* atom)
{
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

// Parameter names are shown upper-cased in the bad-mode messages.
std::string upper(const char* text)
{
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

// Case-insensitive, so "ON", "On" and "on" all match.
bool equals(const char* value, const char* constant) { return gen_stricmp(value, constant) == 0; }

// Connected, or used through a parent term that the atom side reports as connected.
bool used(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && gnx_is_connected(iterm); }

void set_mask(GNX_KELT_WYSIWYG* atom, std::uint64_t mask)
{
    atom->set_lut_mask(mask);  // marks the atom input-dirty only for a changed mask
}

// Marking is governed by a flag on the term class; when the flag is off, the term is changed
// without marking its node. Callers use this just before floating or inverting a term.
void mark_term_node_dirty(GNX_KELT_ITERM* iterm)
{
    if (GNX_KELT_ITERM::get_mark_kelt_input_dirty()) iterm->get_my_node()->set_input_dirty();
}

// The on/off and true/false readers: no option or the "no" value is true, the
// "yes" value sets the bit, anything else is 14002 with a debug line.
bool check_switch_param(GNX_KELT_WYSIWYG* atom, const char* param, const std::string& display_name,
                        const char* yes, const char* no, GNX_WYSIWYG_BITS_ENUM bit, const char* debug_format)
{
    // A missing instance name or option counts as the "no" value. Neither case ever clears the
    // bit; only "yes" touches it.
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    const HDB_OPTION* option = iname == nullptr ? nullptr : HDB_PARAMETER::get_option(iname, param);
    const char* value = option == nullptr ? nullptr : option->get_value_str();
    if (value == nullptr || equals(value, no)) return true;
    if (equals(value, yes)) {
        atom->set_mode(bit);
        return true;
    }
    // Only this branch returns false. The message names the parameter as passed, unlike
    // gnx_kelt_wys_read_cell_on_off, which upper-cases it.
    post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode(display_name, param), atom);
    gnx_kelt_debug_print(2, debug_format, param, display_name.c_str());
    return false;
}

}  // namespace cell_process

// Returns false only for a value other than on or off, after posting the message.
bool parse_on_off_mode(GNX_KELT_WYSIWYG* node, const char* name, GNX_WYSIWYG_BITS_ENUM bit,
                       const std::string& display_name)
{
    return cell_process::check_switch_param(
        node, name, display_name, WYS_DV_ON, WYS_DV_OFF, bit,
        "Illegal %s mode specified for wysiwyg '%s' primitive. Should be 'on' or 'off'.");
}

bool parse_true_false_mode(GNX_KELT_WYSIWYG* node, const char* name, GNX_WYSIWYG_BITS_ENUM bit,
                           const std::string& display_name)
{
    return cell_process::check_switch_param(
        node, name, display_name, WYS_DV_TRUE, WYS_DV_FALSE, bit,
        "Illegal %s mode specified for wysiwyg '%s' primitive. Should be 'true' or 'false'.");
}

// Unlike the readers above, returns the mode itself: true only for "on". An illegal value clears
// result through the reference and returns false, so callers treat it as mode off. Absent or "off"
// leaves result untouched.
bool gnx_kelt_wys_read_cell_on_off(GNX_KELT_WYSIWYG* atom, const char* param, GNX_WYSIWYG_BITS_ENUM bit,
                                   const std::string& display_name, const char* debug_line, bool& result)
{
    using namespace cell_process;
    const char* value = gnx_kelt_wys_get_instance_option(atom, param, 1);
    if (value == nullptr || equals(value, WYS_DV_OFF)) return false;
    if (equals(value, WYS_DV_ON)) {
        atom->set_mode(bit);
        return true;
    }
    result = false;
    post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode(display_name, upper(param)), atom);
    gnx_kelt_debug_print(2, "%s", debug_line);
    return false;
}

// With skip_checks, a missing option succeeds without a message. A failing parse still stores
// whatever value the parse wrote: 0 after a length rejection, all ones after overflow.
bool gnx_kelt_wys_process_lut_mask_option(GNX_KELT_WYSIWYG* atom, const std::string& display_name, bool skip_checks)
{
    using namespace cell_process;
    const char* value = gnx_kelt_wys_get_instance_option(atom, WYS_DV_LCELL_LUT_MASK, 1);
    if (value == nullptr) {
        if (skip_checks) return true;
        post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_no_mask(display_name), atom);
        return false;
    }
    const GNX_KELT_LUT_MASK_TEXT prepared = gnx_kelt_wys_prepare_lut_mask_text(value);
    std::uint64_t mask = 0;
    // The parse always runs before skip_checks is tested, so mask holds its result either way.
    if (gnx_kelt_wys_parse_lut_mask(prepared, false, true, mask) || skip_checks) {
        set_mask(atom, mask);
        return true;
    }
    gnx_kelt_debug_print(2, "Illegal mask %s on wysiwyg %s", prepared.text.c_str(), display_name.c_str());
    post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_invalid_mask(display_name), atom);
    return false;
}

// ---- logic cells ------------------------------------------------------------------------------

namespace cell_process {

using gnx_kelt_lcell::LCELL_TERMS;

// M is the whole six-input mask; F0 and F2 are the sub-masks built in check_lcell_inputs. F0_OR_F2
// fires when either one depends on the input.
enum class MASK_OF { NONE, M, F0, F2, F0_OR_F2 };

// One check of an unused data input: fires when the output group has fanout
// and the named mask depends on `input` (and, where asked, shared mode is off).
struct MASK_CHECK
{
    // NONE marks an empty check; fires never reports it, so the {} entries in the table are inert.
    MASK_OF mask = MASK_OF::NONE;
    unsigned input = 0;
    bool only_without_shared = false;
    const char* debug = nullptr;  // %s: the named mask (M for F0_OR_F2)
};

// One row per data input A to F, with a check per output group: combout, the sum or carry outputs,
// and share out.
struct INPUT_ROW
{
    unsigned data;  // 0 = A .. 5 = F
    MASK_CHECK combout;
    MASK_CHECK combout_extended;  // replaces `combout` in extended mode when set
    // Both are tested against the sum-or-carry-out state; the second is often F2 limited to cells
    // without shared mode.
    MASK_CHECK arith[2];
    // Fires only when share out has fanout.
    MASK_CHECK share;
};

// Rows are indexed by data input, but the mask input a check tests can differ. The data F row
// tests index 3 of F2, and E has no arithmetic or share check. Only the data C row has an
// extended-mode replacement.
constexpr INPUT_ROW INPUT_ROWS[] = {
    {0,
     {MASK_OF::M, 0, false, "WYS lcell comb has combout connected, no data A, mask %s"},
     {},
     {{MASK_OF::F0, 0, false, "WYS lcell comb has sumout or cout connected, no data A, F0 mask %s"},
      {MASK_OF::F2, 0, true, "WYS lcell comb has sumout or cout connected, no data A, no shared mode, F2 mask %s"}},
     {MASK_OF::F2, 0, false, "WYS lcell comb has shareout connected, no data A, F2 mask %s"}},
    {1,
     {MASK_OF::M, 1, false, "WYS lcell comb has combout connected, no data B, mask %s"},
     {},
     {{MASK_OF::F0, 1, false, "WYS lcell comb has sumout or cout connected, no data B, F0 mask %s"},
      {MASK_OF::F2, 1, true, "WYS lcell comb has sumout or cout connected, no data B, no shared mode, F2 mask %s"}},
     {MASK_OF::F2, 1, false, "WYS lcell comb has shareout connected, no data B, F2 mask %s"}},
    {2,
     {MASK_OF::M, 2, false, "WYS lcell comb has combout connected, no data C, mask %s"},
     {MASK_OF::F0_OR_F2, 2, false, "WYS lcell comb has combout connected, extended lut mode, no data C, mask %s"},
     {{MASK_OF::F0, 2, false, "WYS lcell comb has sumout or cout connected, no data C, F0 mask %s"},
      {MASK_OF::F2, 2, true, "WYS lcell comb has sumout or cout connected, no data C, no shared mode, F2 mask %s"}},
     {MASK_OF::F2, 2, false, "WYS lcell comb has shareout connected, no data C, F2 mask %s"}},
    {3,
     {MASK_OF::M, 3, false, "WYS lcell comb has combout connected, no data D, mask %s"},
     {},
     {{MASK_OF::F0, 3, false, "WYS lcell comb has sumout or cout connected, no data D, F0 mask %s"}, {}},
     {MASK_OF::F2, 3, false, "WYS lcell comb has shareout connected, no data D, F2 mask %s"}},
    {4, {MASK_OF::M, 4, false, "WYS lcell comb has combout connected, no data E, mask %s"}, {}, {{}, {}}, {}},
    {5,
     {MASK_OF::M, 5, false, "WYS lcell comb has combout connected, no data F, mask %s"},
     {},
     {{MASK_OF::F2, 3, true, "WYS lcell comb has sumout or cout connected, no data F, no shared mode, F2 mask %s"},
      {}},
     {}},
};

// Index of data E in the six-input mask M.
constexpr unsigned LUT_INPUT_E = 4;

// The masks and output states the input checks read.
struct LCELL_CHECK_STATE
{
    GNX_LUTMASK m;
    GNX_LUTMASK f0;
    GNX_LUTMASK f2;
    // Whether combout has fanout.
    bool combout;
    // Sum out or carry out is used.
    bool arith;
    bool share;
    // The cell's shared-arith mode as read from its parameter; it suppresses the
    // only_without_shared checks.
    bool shared;
};

bool depends(const GNX_LUTMASK& mask, unsigned input) { return !mask.is_independent_of(input); }

// True (with its debug line) when the check fires for an output group that has fanout.
bool fires(const MASK_CHECK& check, bool output_used, const LCELL_CHECK_STATE& state)
{
    // An empty check, or an output group with no fanout, never fires and prints nothing.
    if (check.mask == MASK_OF::NONE || !output_used) return false;
    if (check.only_without_shared && state.shared) return false;
    // The printed mask defaults to M, so F0_OR_F2 shows the whole mask.
    const GNX_LUTMASK* shown = &state.m;
    bool hit = false;
    switch (check.mask) {
    case MASK_OF::M: hit = depends(state.m, check.input); break;
    case MASK_OF::F0: hit = depends(state.f0, check.input); shown = &state.f0; break;
    case MASK_OF::F2: hit = depends(state.f2, check.input); shown = &state.f2; break;
    case MASK_OF::F0_OR_F2: hit = depends(state.f0, check.input) || depends(state.f2, check.input); break;
    case MASK_OF::NONE: break;
    }
    // Printed at the widest supported input count, whatever the mask's own width.
    if (hit) gnx_kelt_debug_print(2, check.debug, shown->get_string_value(GNX_LUTMASK::max_num_inputs()).c_str());
    return hit;
}

}  // namespace cell_process

// Builds the masks and output states once, possibly floats a constant E, then tests each unused
// data input against its row. One missing-inputs message covers all fired checks. Its only caller
// here runs it with m_result true, so the message appears only when a check fired here.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::check_lcell_inputs(GNX_KELT_WYSIWYG* atom, bool shared, bool extended)
{
    using namespace cell_process;
    const LCELL_TERMS terms(*atom);
    LCELL_CHECK_STATE state;
    state.m = GNX_LUTMASK(6, atom->get_lut_mask());
    // F0 and F2 are the sub-masks chosen by the first and third selector flags respectively.
    state.f0 = state.m.get_sub_lutmask_from_4luts(true, false, false, false);
    state.f2 = state.m.get_sub_lutmask_from_4luts(false, false, true, false);
    state.combout = gnx_kelt_lcell::is_used(terms.comb_out);
    state.arith = terms.arith_used();
    state.share = gnx_kelt_lcell::is_used(terms.share_out);
    state.shared = shared;

    // A constant data E that no used output needs floats instead of being checked.
    GNX_KELT_ITERM* e = terms.e();
    // E floats only when tied to VCC or GND, an arithmetic output is used, and combout either has
    // no fanout or M ignores E. A constant E feeding a used combout that depends on it stays
    // connected.
    if (e != nullptr && e->is_vcc_or_gnd() && state.arith && (!state.combout || !depends(state.m, LUT_INPUT_E)))
        e->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);

    for (const INPUT_ROW& row : INPUT_ROWS) {
        // A missing term counts as unused and unconnected.
        if (used(terms.data[row.data])) continue;
        const MASK_CHECK& combout =
            extended && row.combout_extended.mask != MASK_OF::NONE ? row.combout_extended : row.combout;
        // Once the combout check fires, the arithmetic checks are skipped.
        bool fired = fires(combout, state.combout, state);
        if (!fired) {
            // fires is called before "|| fired", so the second arithmetic check still runs and
            // prints its line after the first fired.
            for (const MASK_CHECK& arith : row.arith) fired = fires(arith, state.arith, state) || fired;
        }
        // The share check always runs, even after an earlier hit, so its debug line is not lost.
        fired = fires(row.share, state.share, state) || fired;
        if (fired) m_result = false;
    }
    // A single message per cell, however many inputs failed.
    if (!m_result) post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_missing_lut_inputs(cell_name(atom)), atom);
}

namespace cell_process {

// The profile for the six-input cell types, whose checks the Obrum skip switch relaxes.
const GNX_KELT_LCELL_COMB_PROFILE SIX_INPUT_CELL = {
    true, "Illegal shared_arith mode specified for wysiwyg  Obrum lcell_comb primitive",
    "Illegal extended_lut mode specified for wysiwyg  Obrum lcell_comb primitive", gnx_kelt_skip_wys_obrum_lcell_checks};

}  // namespace cell_process

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    process_lcell_comb_as(atom, cell_process::SIX_INPUT_CELL);
}

// Order matters: the shared and extended modes come first, then the mask, which check_lcell_inputs
// reads. The input checks run only if nothing has failed so far; dont-touch is read last and never
// fails.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_lcell_comb_as(GNX_KELT_WYSIWYG* atom,
                                                            const GNX_KELT_LCELL_COMB_PROFILE& profile)
{
    using namespace cell_process;
    if (profile.six_input) {
        const int type = atom->get_wysiwyg_type();
        // Only the six-input profile restricts the cell type, to these three types.
        GNX_KELT_ASSERT_TEXT(type == 3 || type == 61 || type == 97, "kelt_wysiwyg->is_lcell_comb()");
    }
    const bool skip = profile.skip_checks();
    if (profile.six_input && gnx_kelt_show_wys_obrum_lcell_legality_debug())
        gnx_kelt_debug_print(2, "Now doing GNX_KELT wys param legality check for Obrum lcell_comb");
    const std::string name = cell_name(atom);
    const LCELL_TERMS terms(*atom);

    // An illegal value posts a message, clears m_result and is treated as shared mode off.
    const bool shared = gnx_kelt_wys_read_cell_on_off(atom, WYS_TOLV_SHARED_ARITH, GNX_WYSIWYG_SHARED_ARITH, name,
                                                      profile.shared_arith_debug, m_result);
    // Posted while processing still succeeds.
    if (shared && !skip && !used(terms.share_in))
        post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_shared_nosharein(name), atom);

    const bool extended = gnx_kelt_wys_read_cell_on_off(atom, WYS_TOLV_EXTENDED_LUT, GNX_WYSIWYG_EXTENDED_LUT, name,
                                                        profile.extended_lut_debug, m_result);
    // Extended mode needs data A to G, the first seven terms, all used; H is not checked here.
    if (extended && !skip) {
        if (!std::all_of(terms.data.begin(), terms.data.begin() + 7, [](const GNX_KELT_ITERM* t) { return used(t); })) {
            m_result = false;
            post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ext_lut_all_inputs(name), atom);
        }
    } else if (GNX_KELT_ITERM* g = terms.g(); g != nullptr && g->is_vcc_or_gnd()) {
        // A constant data G has no effect outside the checked extended mode: it floats.
        mark_term_node_dirty(g);
        g->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    }

    if (const char* value = gnx_kelt_wys_get_instance_option(atom, WYS_DV_LCELL_LUT_MASK, 1)) {
        std::uint64_t mask = 0;
        // When checks are skipped, any length is accepted; a sign is never allowed here, unlike
        // gnx_kelt_wys_process_lut_mask_option.
        if (gnx_kelt_wys_parse_lut_mask(gnx_kelt_wys_prepare_lut_mask_text(value), skip, false, mask)) {
            set_mask(atom, mask);
        } else {
            m_result = false;
            post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_invalid_mask(name), atom);
        }
    } else if (!skip) {
        m_result = false;
        post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_no_mask(name), atom);
    }

    // Skipped when any earlier step failed, so the input checks never read a mask that failed to
    // parse.
    if (!skip && m_result) check_lcell_inputs(atom, shared, extended);

    const char* dont_touch = gnx_kelt_wys_get_instance_option(atom, WYS_DONT_TOUCH, 1);
    // Only "on" sets dont-touch; any other value is ignored without a message, unlike the logic
    // modules' dont-touch.
    if (dont_touch != nullptr && equals(dont_touch, WYS_DV_ON)) atom->set_mode(GNX_WYSIWYG_DONT_TOUCH);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovrenv_lcell_comb(GNX_KELT_WYSIWYG* atom) { process_lcell_comb(atom); }

// ---- flip-flops -------------------------------------------------------------------------------

namespace cell_process {

constexpr DB_INPUT_PORT_TYPE FF_TOGGLED_INPUT = DB_INPUT_PORT_TYPE(6);
constexpr DB_INPUT_PORT_TYPE FF_ASYNC_LOAD = DB_INPUT_PORT_TYPE(1);
constexpr DB_INPUT_PORT_TYPE FF_SYNC_LOAD = DB_INPUT_PORT_TYPE(33);
constexpr DB_INPUT_PORT_TYPE FF_LOAD_DATA = DB_INPUT_PORT_TYPE(0);
// Tried only when no FF_LOAD_DATA term exists.
constexpr DB_INPUT_PORT_TYPE FF_LOAD_DATA_ALT = DB_INPUT_PORT_TYPE(32);

// The first non-null term with that port type; null when there is none.
GNX_KELT_ITERM* first_input(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port)
{
    for (GNX_KELT_ITERM* iterm : atom->citerms())
        if (iterm != nullptr && iterm->get_port_type() == port) return iterm;
    return nullptr;
}

bool tied_to_gnd(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && iterm->is_gnd(); }

}  // namespace cell_process

// Inverts the toggled input, reads power-up, then checks the load ports. When checks are skipped,
// an illegal power-up ends the call with only a debug line, and the load-port checks never run.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_ff(GNX_KELT_WYSIWYG* atom)
{
    using namespace cell_process;
    GNX_KELT_ASSERT_TEXT(atom->is_ff(), "kelt_wysiwyg->is_ff()");
    const bool skip = gnx_kelt_skip_wys_obrum_lcell_checks();
    if (gnx_kelt_show_wys_obrum_lcell_legality_debug())
        gnx_kelt_debug_print(2, "Now doing GNX_KELT wys param legality check for Obrum FF");
    const std::string name = cell_name(atom);

    // The term's node is marked dirty before the inversion.
    if (GNX_KELT_ITERM* toggled = first_input(atom, FF_TOGGLED_INPUT); used(toggled)) {
        mark_term_node_dirty(toggled);
        toggled->invert();
    }

    if (const char* power_up = gnx_kelt_wys_get_instance_option(atom, WYS_DV_IO_POWER_UP, 1)) {
        if (equals(power_up, WYS_DV_HIGH)) {
            atom->set_power_up_high(true);  // marks the atom input-dirty when the flag was clear
            atom->set_has_power_up_setting(true);
        } else if (equals(power_up, WYS_DV_LOW)) {
            atom->set_has_power_up_setting(true);
        } else {
            gnx_kelt_debug_print(2, "Illegal power up setting for Obrum FF (only IO regs)");
            if (skip) return;
            m_result = false;
            post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode(name, upper(WYS_DV_IO_POWER_UP)), atom);
        }
    }
    if (skip) return;

    check_ff_load_ports(atom, name);
}

// Three rules, each with its own message. A used load not tied to GND needs load data, checked
// separately for async and sync load. Used load data needs at least one used load. An async load
// tied to GND with no load data breaks none of them.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::check_ff_load_ports(GNX_KELT_WYSIWYG* atom, const std::string& name)
{
    using namespace cell_process;
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    const GNX_KELT_ITERM* async_load = first_input(atom, FF_ASYNC_LOAD);
    const GNX_KELT_ITERM* sync_load = first_input(atom, FF_SYNC_LOAD);
    const GNX_KELT_ITERM* load_data = first_input(atom, FF_LOAD_DATA);
    if (load_data == nullptr) load_data = first_input(atom, FF_LOAD_DATA_ALT);
    // Port names are looked up for this cell's type.
    auto port = [type](DB_INPUT_PORT_TYPE p) { return std::string(gnx_kelt_wys_get_input_port_name(type, p)); };

    if (used(async_load) && !tied_to_gnd(async_load) && !used(load_data)) {
        m_result = false;
        post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ff_aload_no_adatasdata(name, port(FF_ASYNC_LOAD),
                                                                                port(FF_LOAD_DATA)),
                atom);
    }
    if (used(sync_load) && !tied_to_gnd(sync_load) && !used(load_data)) {
        m_result = false;
        post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ff_sload_no_adatasdata(name, port(FF_SYNC_LOAD),
                                                                                port(FF_LOAD_DATA)),
                atom);
    }
    // A used load tied to GND still counts as a load here, so load data alongside it passes.
    if (used(load_data) && !used(async_load) && !used(sync_load)) {
        m_result = false;
        // Names whichever load-data port was actually found.
        post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ff_adatasdata_no_load(
                    name, port(load_data->get_port_type()), port(FF_ASYNC_LOAD), port(FF_SYNC_LOAD)),
                atom);
    }
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovrenv_ff(GNX_KELT_WYSIWYG* atom) { process_ff(atom); }

// ---- the grelith logic module and flip-flop ---------------------------------------------------

// Both logic modules: the LUT mask (no switch relaxes it), then dont-touch,
// and for the sorvane module the two feedback selects; every parameter is
// read whatever the earlier ones gave.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_logic_module(GNX_KELT_WYSIWYG* atom, bool feedback_selects)
{
    using namespace cell_process;
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg");
    const int type = atom->get_wysiwyg_type();
    // Only these two types are logic modules.
    GNX_KELT_ASSERT_TEXT(type == 122 || type == 136, "kelt_wysiwyg->is_logic_module()");
    const std::string name = cell_name(atom);

    // The mask check is never relaxed here, since skip_checks is passed as false.
    if (!gnx_kelt_wys_process_lut_mask_option(atom, name, false)) m_result = false;
    m_result = parse_on_off_mode(atom, WYS_DONT_TOUCH, GNX_WYSIWYG_DONT_TOUCH, name) && m_result;
    // The grelith module stops after dont-touch.
    if (!feedback_selects) return;
    m_result =
        parse_on_off_mode(atom, WYS_SRX_LOGIC_MODULE_QFBKA_CTRL, GNX_WYSIWYG_FEEDBACK_SELECT_A, name) && m_result;
    m_result =
        parse_on_off_mode(atom, WYS_SRX_LOGIC_MODULE_QFBKB_CTRL, GNX_WYSIWYG_FEEDBACK_SELECT_B, name) && m_result;
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_grelith_logic_module(GNX_KELT_WYSIWYG* atom)
{
    // No feedback selects for this module.
    process_logic_module(atom, false);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_sorvane_logic_module(GNX_KELT_WYSIWYG* atom)
{
    // The sorvane module also reads both feedback selects.
    process_logic_module(atom, true);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_grelith_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    // The bypass parameter below is read even when process_ff returned early because checks were
    // skipped.
    process_ff(atom);
    const std::string name = cell_process::cell_name(atom);
    // An earlier false m_result stays false, and the bypass parameter is read regardless.
    m_result = parse_true_false_mode(atom, WYS_DV_FF_BYPASSED, GNX_WYSIWYG_FF_BYPASSED, name) && m_result;
}
