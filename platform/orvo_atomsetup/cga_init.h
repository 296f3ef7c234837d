#pragma once
// Per-family set-up of the atom library. The stand-in records each call so a
// run can be checked for having prepared the right family.

#include <orvo_devices/dev_family_manager.h>

#include <vector>

void cga_init_for(DEV_FAMILY_ENUM family);

// The families cga_init_for was called with, in order.
std::vector<DEV_FAMILY_ENUM> cga_init_calls();
void cga_reset_for_tests();
