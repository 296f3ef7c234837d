/*
 * Converts an old atom by looking up its type in a conversion table and doing what the matching
 * row says. First it decides whether to go on: the row may refuse outright, skip checks, or run a
 * legality check with an optional fallback family, and a PLL row is further gated by a switch. It
 * then optionally processes the parameters, makes the new atom through the remap the row names,
 * and applies the row's fix-up. The helpers in the named namespace handle the debug text, the
 * two-family check and the fix-up dispatch.
 */
#include "gnx_kelt_wys_convert_frame.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_convert_dll.h"
#include "gnx_kelt_wys_convert_dvn_pll.h"
#include "gnx_kelt_wys_convert_feldric.h"
#include "gnx_kelt_wys_convert_io.h"
#include "gnx_kelt_wys_convert_mac.h"
#include "gnx_kelt_wys_convert_ram.h"
#include "gnx_kelt_wys_convert_support.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_typemap/dbs_translator.h>

#include <algorithm>
#include <string>

// Named, not anonymous: the folder is built in unity chunks.
namespace gnx_kelt_conversion_frame {

using CHECK = GNX_KELT_WYS_CONVERSION_CHECK;
using NEW_ATOM = GNX_KELT_WYS_CONVERSION_NEW_ATOM;
using FIX_UP = GNX_KELT_WYS_CONVERSION_FIX_UP;
using ROW = GNX_KELT_WYS_CONVERSION_ROW;

// The row's debug line, a "%s" in it taking the source type's debug name. The
// text is never used as a format.
void frame_print_debug(const ROW& row)
{
    // A row with no debug text is refused or rejected without any debug line.
    if (row.debug == nullptr) return;
    std::string text = row.debug;
    // Only the first "%s" is replaced. For "Cannot convert %s", the source type's debug name goes
    // in its place, and any later "%s" stays as literal text.
    const std::string::size_type at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, DBS_TRANSLATOR().get_debug_string_name(GNX_WYSIWYG_TYPE(row.source)));
    gnx_kelt_debug_print(2, "%s", text.c_str());
}

bool frame_check_passes(GNX_KELT_WYSIWYG* old_wys, const ROW& row)
{
    // The row's own family is tried first. The fallback family is asked only when that check fails
    // and the row has a fallback, that is, when fallback is not -1.
    if (gnx_kelt_wys_conversion_check_legality(old_wys, DEV_FAMILY_ENUM(row.family))) return true;
    return row.fallback != ROW::NO_FALLBACK &&
           gnx_kelt_wys_conversion_check_legality(old_wys, DEV_FAMILY_ENUM(row.fallback));
}

// Always through the old atom's name, which the new atom is made for: the new
// atom is in no hierarchy level yet, so its own name id would be read in the
// global namespace.
void frame_set_pll_fast(GNX_KELT_WYSIWYG* old_wys)
{
    gnx_kelt_wys_set_instance_param(old_wys->get_instance_name(), WYS_DVN_PLL_TYPE, WYS_DVN_PLL_FAST);
}

void frame_fix_up(GNX_KELT_WYSIWYG* old_wys, GNX_KELT_WYSIWYG* new_wys, FIX_UP fix_up)
{
    switch (fix_up) {
    case FIX_UP::NONE: return;
    case FIX_UP::DDIO_OUT_ON_NEW:
        // This is skipped when the new-atom step gave null, for example when a remap refused the
        // atom or the row makes no atom.
        if (new_wys != nullptr) gnx_kelt_obrum_fix_ddio_out(new_wys);
        return;
    // This runs even when no new atom was made, because it changes the old atom in place.
    case FIX_UP::DDIO_OUT_ON_OLD: gnx_kelt_obrum_fix_ddio_out(old_wys); return;
    case FIX_UP::INVERT_PORT_6: {
        if (new_wys == nullptr) return;
        GNX_KELT_ITERM* iterm = new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(6), 0);
        // An absent or unused port-6 term is left alone. Because the call toggles, the inversion
        // flips from whatever it was before.
        if (gnx_kelt_legality::in_use(iterm)) iterm->invert();
        return;
    }
    case FIX_UP::PLL_FAST_ON_OLD: frame_set_pll_fast(old_wys); return;
    case FIX_UP::PLL_FAST_ON_NEW:
        // The new atom only decides whether this runs. The value is written through the old atom's
        // name, which both atoms share.
        if (new_wys != nullptr) frame_set_pll_fast(old_wys);
        return;
    }
}

}  // namespace gnx_kelt_conversion_frame

GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_by_table(GNX_KELT_WYSIWYG* old_wys,
                                                             const GNX_KELT_WYS_CONVERSION_TABLE& table,
                                                             HDB_NAMESPACE* cap_inst)
{
    namespace frame = gnx_kelt_conversion_frame;
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    // The && means the switch is read only for tables that allow it.
    const bool skip_checks = table.skip_switch && cfg_is_on("kln_skip_wys_legality_check", false);

    // 1. The row of the type.
    const auto source = std::uint16_t(old_wys->get_wysiwyg_type());
    // The first row whose source matches is used. A later row with the same source is never
    // reached.
    const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                  [source](const frame::ROW& candidate) { return candidate.source == source; });
    // An unlisted type returns null without any debug line.
    if (row == table.rows.end()) return nullptr;

    // 2 and 3. Refusal, or the legality check.
    bool passes = true;
    switch (row->check) {
        using enum GNX_KELT_WYS_CONVERSION_CHECK;
    case REFUSE: passes = false; break;
    case NONE: break;
    case LEGAL_WHEN_PLL_REMAPPING:
        // The switch is read on every conversion of such a row. When it is off, the atom is
        // refused and the row's debug line is printed, just as for REFUSE.
        if (!cfg_is_on("enable_dvn_to_obrum_bimra_pll_wys_remapping", false)) {
            passes = false;
            break;
        }
        [[fallthrough]];
    // With skip_checks on, neither the family nor the fallback is checked.
    case LEGAL: passes = skip_checks || frame::frame_check_passes(old_wys, *row); break;
    }
    if (!passes) {
        frame::frame_print_debug(*row);
        return nullptr;
    }
    // This is checked only after the atom has passed. A refused atom without a name just returns
    // null.
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys->get_instance_name() != nullptr, "iname != 0");

    // 4. The parameters.
    if (row->processed) gnx_kelt_wys_conversion_process_parameters(old_wys, cap_inst);

    // 5. The new atom, then the fix-up.
    const auto target = GNX_WYSIWYG_TYPE(row->target);
    // A NONE row leaves this null. The old-atom fix-ups below still run.
    GNX_KELT_WYSIWYG* new_wys = nullptr;
    switch (row->new_atom) {
        using enum GNX_KELT_WYS_CONVERSION_NEW_ATOM;
    case NONE: break;
    case REPLACE: new_wys = gnx_kelt_wys_conversion_replace_type(old_wys, target); break;
    case OBRUM_EC: new_wys = gnx_kelt_obrum_convert_dvn_ec_wys(old_wys, target); break;
    case OBRUM_MAC_MULT: new_wys = gnx_kelt_obrum_convert_mac_mult_wys(old_wys, target); break;
    case OBRUM_MAC_OUT: new_wys = gnx_kelt_obrum_convert_mac_out_wys(old_wys, target); break;
    case PLL: new_wys = gnx_kelt_tolv_convert_dvn_pll_wys(old_wys, target); break;
    // These remaps take no target. The row's target only records the type they make.
    case CALDER_EC: new_wys = gnx_kelt_calder_convert_dvn_ec_wys(old_wys); break;
    case PENDRAII_EC: new_wys = gnx_kelt_pendraii_convert_dvn_ec_wys(old_wys); break;
    case TOLV_EC: new_wys = gnx_kelt_tolv_convert_dvn_ec_wys(old_wys); break;
    case TOLV_MAC_OUT: new_wys = gnx_kelt_tolv_convert_dvn_mac_out_wys(old_wys, target); break;
    case TOLV_LVDS_RX: new_wys = gnx_kelt_tolv_convert_dvn_lvds_rx_wys(old_wys, target); break;
    case TOLV_DLL: new_wys = gnx_kelt_tolv_convert_dvn_dll_wys(old_wys, target); break;
    case DVN_IO_TO_FELDRIC: new_wys = old_wys->convert_dvn_io_wysiwyg_to_feldric(target); break;
    case WEXFOLD_IO_TO_DVN: new_wys = old_wys->convert_wexfold_io_wysiwyg_to_dvn(target); break;
    case PENDRAII_IO: new_wys = gnx_kelt_pendraii_convert_dvn_io_wys(old_wys); break;
    case LUSKET_DDIO_OUT: new_wys = gnx_kelt_lusket_convert_ddio_out_wys(old_wys); break;
    case LUSKET_TO_10451: new_wys = gnx_kelt_lusket_convert_to_10451_wys(old_wys); break;
    case LUSKET_TO_10447: new_wys = gnx_kelt_lusket_convert_to_10447_wys(old_wys); break;
    case LUSKET_TO_10448: new_wys = gnx_kelt_lusket_convert_to_10448_wys(old_wys); break;
    case LUSKET_JTAG: new_wys = gnx_kelt_lusket_convert_jtag_wys(old_wys); break;
    case KPZ_LUSKET_JTAG: new_wys = gnx_kelt_kpz_convert_lusket_jtag_wys(old_wys); break;
    }
    // The fix-up runs whether or not the remap gave an atom. Only the ON_NEW variants check for
    // null.
    frame::frame_fix_up(old_wys, new_wys, row->fix_up);
    // The old atom is not deleted here. Whatever the remap returned is handed to the caller.
    return new_wys;
}
