#pragma once
// Fixed lists of parameter names that the PLL legality checks, the tolv
// RAM-block check and the conversions walk or index by clock number. Each
// list holds the vocabulary's own texts, so a name compares equal to the
// constant it stands for. The length of each list is part of its type:
// users walk a list with its own size(), never with a count of their own.

#include <array>

// The even-counter-mode parameters of clocks 0 to 5 and external clocks 0 to 3.
extern const std::array<const char*, 10> gnx_kelt_pll_even_counter_mode_params;

// The input-clear parameters of an embedded memory converted to the obrum
// family: the eight-entry lists without the two address clears.
extern const std::array<const char*, 6> gnx_kelt_ec_clear_params_obrum;

// Per-clock names and parameters, indexed by clock number 0 to 9.
extern const std::array<const char*, 10> gnx_kelt_pll_clk_names;
extern const std::array<const char*, 10> gnx_kelt_pll_clk_multiply_by_params;
extern const std::array<const char*, 10> gnx_kelt_pll_clk_divide_by_params;
extern const std::array<const char*, 10> gnx_kelt_pll_clk_phase_shift_params;
// Clocks 6 to 9 have no time-delay parameter: those four entries are null.
extern const std::array<const char*, 10> gnx_kelt_pll_clk_time_delay_params;
extern const std::array<const char*, 10> gnx_kelt_pll_clk_duty_cycle_params;
extern const std::array<const char*, 10> gnx_kelt_pll_clk_even_counter_mode_params;
extern const std::array<const char*, 10> gnx_kelt_pll_clk_even_counter_value_params;
extern const std::array<const char*, 10> gnx_kelt_pll_clk_counter_params;

// The tolv PLL's counters C0 to C9 and their mode parameters.
extern const std::array<const char*, 10> gnx_kelt_tolv_pll_counter_names;
extern const std::array<const char*, 10> gnx_kelt_tolv_pll_counter_mode_params;

// The PLL parameters by the kind of value they take.
extern const std::array<const char*, 66> gnx_kelt_pll_integer_params;
extern const std::array<const char*, 2> gnx_kelt_pll_real_params;
extern const std::array<const char*, 12> gnx_kelt_pll_time_params;
extern const std::array<const char*, 22> gnx_kelt_pll_on_off_params;
extern const std::array<const char*, 1> gnx_kelt_pll_yes_no_params;

// The input-clear parameters of a tolv RAM block and of an embedded memory
// converted to the pendra-II family: the same eight names in the same order.
extern const std::array<const char*, 8> gnx_kelt_ec_clear_params_tolv;
extern const std::array<const char*, 8> gnx_kelt_ec_clear_params_pendraii;
