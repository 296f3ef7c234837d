/*
 * Records each family passed to cga_init_for in a function-local list, which tests read in order
 * or clear.
 */
#include "orvo_atomsetup/cga_init.h"

namespace {
std::vector<DEV_FAMILY_ENUM>& calls()
{
    static std::vector<DEV_FAMILY_ENUM> list;
    return list;
}
}  // namespace

void cga_init_for(DEV_FAMILY_ENUM family)
{
    calls().push_back(family);
}

std::vector<DEV_FAMILY_ENUM> cga_init_calls()
{
    return calls();
}

void cga_reset_for_tests()
{
    calls().clear();
}
