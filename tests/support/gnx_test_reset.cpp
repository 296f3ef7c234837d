#include "gnx_test_support.h"

#include <orvo_common/gen_util.h>
#include <orvo_compiler/vlcu_test_reset.h>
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
#include <orvo_atominfo/wys_info.h>
#include <orvo_typemap/dbs_translator.h>

namespace gnx_test {

void install_throwing_internal_error_handler()
{
    MSG_INTERNAL_ERROR::set_handler([](const MSG_INTERNAL_ERROR_INFO& info) { throw InternalError(info); });
}

// Each stand-in with state adds its reset here.
void reset_all_standins()
{
    sw_reset_for_tests();  // first: re-running cached reads must not leave records behind
    msg_reset_for_tests();
    hdb::reset_for_tests();
    HUT_UTIL::reset_for_tests();
    VLCU_FACADE_UTIL::reset_for_tests();
    gen_test::reset_for_tests(); mem_test::reset_for_tests(); zol_test::reset_for_tests(); vlsym_test::reset_for_tests();
    tst_test::reset_for_tests();
    vlcu_test::reset_for_tests();
    dbs_test::reset_for_tests(); atomdefs_test::reset_for_tests(); WYS_INFO::reset_for_tests();
    vldb_reset_for_tests();  // also resets the persistence layer
}

}  // namespace gnx_test
