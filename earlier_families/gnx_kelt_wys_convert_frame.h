#pragma once
// The frame every conversion of an atom to another earlier family runs. A
// conversion is one table, one row per source type, read by one routine
// (GNX_KELT_WYSIWYG::convert_wysiwyg_by_table) in five steps:
//   1. a type without a row: null, nothing reported;
//   2. a refusal row: its debug line, null, no check;
//   3. the row's legality check (through the conversion services), with the
//      fallback family when the first fails; failed: the row's debug line
//      when it has one, null (the legality operations post their own errors);
//   4. the parameter processing when the row says so (result ignored);
//   5. the new atom as the row says, then the row's fix-up; the result is
//      what the new-atom step gave (null when the row makes none).
// Debug lines are written at level 2; a "%s" in a row's text takes the debug
// name of the source type. Internal errors: "old_wys != 0", and "iname != 0"
// for an atom without an instance name once its check has passed.

#include <cstdint>
#include <span>

enum class GNX_KELT_WYS_CONVERSION_CHECK : std::uint8_t
{
    REFUSE,  // no check: the debug line, null
    NONE,    // no check
    LEGAL,   // legal F, else G when the row has a fallback
    // Read enable_dvn_to_obrum_bimra_pll_wys_remapping (default off) on each
    // conversion of the row: off refuses like REFUSE; on: as LEGAL.
    LEGAL_WHEN_PLL_REMAPPING,
};

// How the new atom is made.
enum class GNX_KELT_WYS_CONVERSION_NEW_ATOM : std::uint8_t
{
    NONE,     // none: the result is null
    REPLACE,  // gnx_kelt_wys_conversion_replace_type (target)
    OBRUM_EC,        // gnx_kelt_obrum_convert_dvn_ec_wys (target)
    OBRUM_MAC_MULT,  // gnx_kelt_obrum_convert_mac_mult_wys (target)
    OBRUM_MAC_OUT,   // gnx_kelt_obrum_convert_mac_out_wys (target)
    PLL,             // gnx_kelt_tolv_convert_dvn_pll_wys (target)
    CALDER_EC,       // gnx_kelt_calder_convert_dvn_ec_wys
    PENDRAII_EC,     // gnx_kelt_pendraii_convert_dvn_ec_wys
    TOLV_EC,         // gnx_kelt_tolv_convert_dvn_ec_wys
    TOLV_MAC_OUT,    // gnx_kelt_tolv_convert_dvn_mac_out_wys (target)
    TOLV_LVDS_RX,    // gnx_kelt_tolv_convert_dvn_lvds_rx_wys (target)
    TOLV_DLL,        // gnx_kelt_tolv_convert_dvn_dll_wys (target)
    DVN_IO_TO_FELDRIC,  // GNX_KELT_WYSIWYG::convert_dvn_io_wysiwyg_to_feldric (target)
    WEXFOLD_IO_TO_DVN,  // GNX_KELT_WYSIWYG::convert_wexfold_io_wysiwyg_to_dvn (target)
    PENDRAII_IO,        // gnx_kelt_pendraii_convert_dvn_io_wys
    // The support checks of the lusket and kpz targets.
    LUSKET_DDIO_OUT,  // gnx_kelt_lusket_convert_ddio_out_wys
    LUSKET_TO_10451,  // gnx_kelt_lusket_convert_to_10451_wys
    LUSKET_TO_10447,  // gnx_kelt_lusket_convert_to_10447_wys
    LUSKET_TO_10448,  // gnx_kelt_lusket_convert_to_10448_wys
    LUSKET_JTAG,      // gnx_kelt_lusket_convert_jtag_wys
    KPZ_LUSKET_JTAG,  // gnx_kelt_kpz_convert_lusket_jtag_wys
};

// What runs after the new-atom step.
enum class GNX_KELT_WYS_CONVERSION_FIX_UP : std::uint8_t
{
    NONE,
    DDIO_OUT_ON_NEW,  // gnx_kelt_obrum_fix_ddio_out on the new atom, when there is one
    DDIO_OUT_ON_OLD,  // gnx_kelt_obrum_fix_ddio_out on the old atom (it changes in place)
    INVERT_PORT_6,    // the new atom's input (6, 0), when present and in use, toggles its inversion
    PLL_FAST_ON_OLD,  // WYS_DVN_PLL_TYPE := WYS_DVN_PLL_FAST on the old atom's instance name
    PLL_FAST_ON_NEW,  // the same, when there is a new atom (it shares the old atom's name)
};

struct GNX_KELT_WYS_CONVERSION_ROW
{
    std::uint16_t source;  // the old atom's type
    GNX_KELT_WYS_CONVERSION_CHECK check;
    std::int16_t family;    // the device family of the check
    std::int16_t fallback;  // the family checked when the first fails; NO_FALLBACK: none
    bool processed;
    GNX_KELT_WYS_CONVERSION_NEW_ATOM new_atom;
    std::uint16_t target;  // the type made (for a remap that takes none, the type it makes)
    GNX_KELT_WYS_CONVERSION_FIX_UP fix_up;
    const char* debug;  // refused or illegal; null: none

    static constexpr std::int16_t NO_FALLBACK = -1;
};

struct GNX_KELT_WYS_CONVERSION_TABLE
{
    std::span<const GNX_KELT_WYS_CONVERSION_ROW> rows;
    // Read kln_skip_wys_legality_check (default off) once at the start of
    // each conversion; on: every check of the table passes.
    bool skip_switch = false;
};
