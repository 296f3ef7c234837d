/*
 * Keeps the device family number in one atomic shared by all threads; it is 0 until set.
 */
#include "gnx_info.h"

#include <atomic>

namespace {

std::atomic<int> g_dev_family{0};

}  // namespace

int GNX_INFO::get_dev_family() { return g_dev_family.load(); }

void GNX_INFO::set_dev_family_for_tests(int family) { g_dev_family.store(family); }

void GNX_INFO::reset_for_tests() { g_dev_family.store(0); }
