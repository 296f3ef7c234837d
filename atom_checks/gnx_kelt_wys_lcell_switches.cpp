/*
 * Reads the logic-cell switches into file-level flags in one call of gnx_kelt_read_lcell_switches
 * and serves each flag through its own accessor. Before that call, each accessor returns its
 * flag's initializer, which matches the default given to cfg_is_on.
 */
#include "gnx_kelt_wys_lcell_switches.h"

#include "gnx_kelt_load.h"

#include <orvo_switches/sw_switches.h>

namespace {

bool s_explain_obrum_sweep = false;
bool s_explain_sorvane_sweep = false;
// The only flag initialized, and defaulted, to true.
bool s_sorvane_arith_physical_lutmask = true;
bool s_skip_wys_obrum_lcell_checks = false;
bool s_show_wys_obrum_lcell_legality_debug = false;
bool s_skip_wys_tolv_lcell_checks = false;

}  // namespace

// Read by the library's load routine, after the processing and holder
// visitors and before the legality visitor.
void gnx_kelt_read_lcell_switches()
{
    // Each call overwrites every flag from its switch, so a later call picks up changed switch
    // values.
    s_explain_obrum_sweep = cfg_is_on("explain_obrum_sweep", false);
    s_explain_sorvane_sweep = cfg_is_on("explain_sorvane_sweep", false);
    s_sorvane_arith_physical_lutmask = cfg_is_on("sorvane_arith_physical_lutmask", true);
    s_skip_wys_obrum_lcell_checks = cfg_is_on("gnx_kelt_skip_wys_obrum_lcell_checks", false);
    s_show_wys_obrum_lcell_legality_debug = cfg_is_on("gnx_kelt_show_wys_obrum_lcell_legality_debug", false);
    (void)cfg_is_on("explain_dvn_sweep", false);
    (void)cfg_is_on("explain_tolv_sweep", false);
    s_skip_wys_tolv_lcell_checks = cfg_is_on("gnx_kelt_skip_wys_tolv_lcell_checks", false);
    (void)cfg_is_on("explain_pnx2_sweep", false);
}

bool gnx_kelt_explain_obrum_sweep() { return s_explain_obrum_sweep; }
bool gnx_kelt_explain_sorvane_sweep() { return s_explain_sorvane_sweep; }
bool gnx_kelt_sorvane_arith_physical_lutmask() { return s_sorvane_arith_physical_lutmask; }
bool gnx_kelt_skip_wys_obrum_lcell_checks() { return s_skip_wys_obrum_lcell_checks; }
bool gnx_kelt_show_wys_obrum_lcell_legality_debug() { return s_show_wys_obrum_lcell_legality_debug; }
bool gnx_kelt_skip_wys_tolv_lcell_checks() { return s_skip_wys_tolv_lcell_checks; }
