/*
 * A process-wide flag that stays false until a test sets it.
 */
#include "orvo_tclcmds/btcl_package.h"

namespace {
bool s_dynamic = false;
}

bool btcl_is_dynamically_loading()
{
    return s_dynamic;
}

void btcl_set_dynamically_loading_for_tests(bool dynamic)
{
    s_dynamic = dynamic;
}
