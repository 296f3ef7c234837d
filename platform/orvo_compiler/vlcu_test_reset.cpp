#include "orvo_compiler/vlcu_test_reset.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_atomsetup/cga_init.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_exeframe/vlexe_framework.h>
#include <orvo_tclcmds/btcl_package.h>
#include <orvo_version/ver_version.h>

void vlcu_test::reset_for_tests()
{
    VLHD_ROOT::reset_for_tests();
    ACF_MANAGER::reset_for_tests();
    cga_reset_for_tests();
    vlexe_reset_for_tests();
    gen_tool_util_reset_for_tests();
    btcl_set_dynamically_loading_for_tests(false);
    ver_set_current_version_index_for_tests(0);
}
