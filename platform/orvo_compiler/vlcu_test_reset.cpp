/*
 * Puts every module serving the command-line tool back in its starting state, one reset call per
 * module.
 */
#include "orvo_compiler/vlcu_test_reset.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_atombridge/a2c_interface.h>
#include <orvo_backannot/asl_back_annotate.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_postfit/w4n4_director.h>
#include <orvo_routecons/rcf_drl_rcf_wrapper.h>
#include <orvo_atomsetup/cga_init.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_exeframe/vlexe_framework.h>
#include <orvo_tclcmds/btcl_commands.h>
#include <orvo_tclcmds/btcl_package.h>
#include <orvo_version/ver_version.h>

// Among the resets, Tcl dynamic loading is switched off before the Tcl commands are reset, and
// both the version index and the flow time go back to 0.
void vlcu_test::reset_for_tests()
{
    VLHD_ROOT::reset_for_tests();
    ACF_MANAGER::reset_for_tests();
    cga_reset_for_tests();
    vlexe_reset_for_tests();
    gen_tool_util_reset_for_tests();
    btcl_set_dynamically_loading_for_tests(false);
    btcl_reset_for_tests();
    ver_set_current_version_index_for_tests(0);
    DMGR_UTILITY::reset_for_tests();
    A2C_INTERFACE::reset_for_tests();
    asl_reset_for_tests();
    rcf_reset_for_tests();
    w4n4_reset_for_tests();
    flow_set_time_for_tests(0);
}
