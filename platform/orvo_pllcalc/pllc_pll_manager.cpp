#include "orvo_pllcalc/pllc_pll_manager.h"

namespace {
std::size_t s_live = 0;
}  // namespace

PLLC_PLL_MANAGER::PLLC_PLL_MANAGER() { ++s_live; }

PLLC_PLL_MANAGER::~PLLC_PLL_MANAGER() { --s_live; }

std::size_t PLLC_PLL_MANAGER::get_live_count() { return s_live; }
