/*
 * Returns the version index, or the nonzero test override set through
 * ver_set_current_version_index_for_tests.
 */
#include "orvo_version/ver_version.h"

namespace {
constexpr int k_current_version_index = 231;
int s_override = 0;
}  // namespace

int ver_get_current_version_index_number()
{
    return s_override ? s_override : k_current_version_index;
}

void ver_set_current_version_index_for_tests(int index)
{
    s_override = index;
}
