#include "gnx_test_support.h"

#include <orvo_common/gen_util.h>
#include <orvo_containers/zol_profiler.h>
#include <orvo_facade/vlcu_facade_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_instutil/hut_util.h>
#include <orvo_messages/msg_log.h>
#include <orvo_memory/mem_segment.h>
#include <orvo_models/vldb_service.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_symbols/vlsym.h>
#include <orvo_testhooks/tst_hooks.h>
#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_atominfo/wys_generic.h>
#include <orvo_atominfo/wys_info.h>
#include <orvo_runenums/dyn_enum.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_tolv_hip_info.h>
#include <orvo_typemap/dbs_translator.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_rules/rbc_rules.h>
#include <orvo_threads/thr_drl.h>
// The tool's stand-ins.
#include <orvo_assignments/acf_manager.h>
#include <orvo_atombridge/a2c_interface.h>
#include <orvo_atomsetup/cga_init.h>
#include <orvo_backannot/asl_back_annotate.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_exeframe/vlexe_framework.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_pllcalc/pllc_pll_manager.h>
#include <orvo_postfit/w4n4_director.h>
#include <orvo_routecons/rcf_drl_rcf_wrapper.h>
#include <orvo_tclcmds/btcl_commands.h>
#include <orvo_tclcmds/btcl_package.h>
#include <orvo_version/ver_version.h>

namespace gnx_test {

void install_throwing_internal_error_handler()
{
    // Throwing from the handler lets EXPECT_INTERNAL_ERROR and stop_of catch the report along with
    // its details.
    MSG_INTERNAL_ERROR::set_handler([](const MSG_INTERNAL_ERROR_INFO& info) { throw InternalError(info); });
}

// Each stand-in with state adds its reset here.
void reset_all_standins()
{
    sw_reset_for_tests();  // first: re-running cached reads must not leave records behind
    msg_reset_for_tests();
    msg_log_set_enabled(true);  // the tests read back what was posted
    hdb::reset_for_tests();
    HUT_UTIL::reset_for_tests();
    VLCU_FACADE_UTIL::reset_for_tests();
    gen_test::reset_for_tests(); mem_test::reset_for_tests(); zol_test::reset_for_tests(); vlsym_test::reset_for_tests();
    tst_test::reset_for_tests();
    fio_test::reset_for_tests(); VLHD_ROOT::reset_for_tests(); ACF_MANAGER::reset_for_tests(); cga_reset_for_tests(); vlexe_reset_for_tests();
    gen_tool_util_reset_for_tests(); btcl_set_dynamically_loading_for_tests(false); btcl_reset_for_tests();
    ver_set_current_version_index_for_tests(0); DMGR_UTILITY::reset_for_tests(); A2C_INTERFACE::reset_for_tests();
    // The flow-file layer gets a time of zero before each test, so no test inherits a time another
    // test set.
    asl_reset_for_tests(); rcf_reset_for_tests(); w4n4_reset_for_tests(); flow_set_time_for_tests(0);
    dbs_test::reset_for_tests(); atomdefs_test::reset_for_tests(); WYS_INFO::reset_for_tests();
    WYS_GENERIC_DEFINITIONS::reset_for_tests(); dyn_enum_test::reset_for_tests();
    gnx_set_ram_content_reset_for_tests();
    gnx_set_cam_content_reset_for_tests();
    gnx_tolv_hip_info_reset_for_tests();
    thr_test::reset_for_tests(); rbc_test::reset_for_tests(); atomtext_test::reset_for_tests();
    pllc_test::reset_for_tests();
    vldb_reset_for_tests();  // also resets the persistence layer
}

}  // namespace gnx_test
