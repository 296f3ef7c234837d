/*
 * Forwards each test-value read and write to the test-hook store, always in its general section.
 */
#include "gnx_kelt_tst_hooks.h"

#include <orvo_testhooks/tst_hooks.h>

bool gnx_kelt_tst_get_value(std::string_view key, std::string& value)
{
    return tst_get_value(TST_GENERAL_SECTION, key, value);
}

void gnx_kelt_tst_set_value(std::string_view key, std::string_view value)
{
    tst_set_value(TST_GENERAL_SECTION, key, value);
}
