#pragma once
// GNX_KELT_WYSIWYG_PLL: a simple PLL atom. It records the input clock period
// and, per output clock, the factors that turn it into the output period, the
// output's time delay, the lock settings and the counter settings.
//
// Output clocks are named by output port type: 23 clk0, 24 clk1, 25 clk2 and
// 37 the external clock; any other port type is the internal error "Bad PLL
// port specified". The fields are filled by loading (and the parameter
// processing) and are only read here.

#include "gnx_kelt_wysiwyg.h"

#include <cstdint>

struct GNX_KELT_WYSIWYG_PLL_TEST_ACCESS;

class GNX_KELT_WYSIWYG_PLL : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_PLL)
    // For the persistence layer: every field 0, the lock values too.
    GNX_KELT_WYSIWYG_PLL();
    // Every field 0 but the four lock values, which are 1.
    GNX_KELT_WYSIWYG_PLL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_PLL() override;

    GNX_KELT_WYSIWYG_PLL* cast_to_wysiwyg_pll() { return this; }
    const GNX_KELT_WYSIWYG_PLL* cast_to_wysiwyg_pll() const { return this; }

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_PLL* clone, CLONE_TYPE type) const;

    std::int32_t get_clkin_period() const { return m_input_period; }
    std::int32_t get_phase_shift() const { return m_phase_shift; }
    std::uint32_t get_m() const { return m_m; }
    std::uint32_t get_n() const { return m_n; }
    std::uint32_t get_k() const { return m_k; }
    std::uint32_t get_p() const { return m_p; }
    std::uint32_t get_q() const { return m_q; }
    std::uint32_t get_v() const { return m_v; }
    std::uint32_t get_m0() const { return m_m0; }
    std::uint32_t get_ph() const { return m_ph; }
    std::uint32_t get_counter_for_extclk() const { return m_counter_for_extclk; }
    std::uint32_t get_lock_high() const { return m_lock_high; }
    std::uint32_t get_lock_low() const { return m_lock_low; }
    std::uint32_t get_valid_lock_multiplier() const { return m_valid_lock_multiplier; }
    std::uint32_t get_invalid_lock_multiplier() const { return m_invalid_lock_multiplier; }

    // The input period times the output's multiply factor divided by its
    // divide factor, exact in 64 bits. A divide factor of 0 gives 0; a
    // period beyond the signed 32-bit range is the low 32 bits of the
    // product, divided.
    std::int32_t get_clkout_period(DB_OUTPUT_PORT_TYPE port) const;
    std::int32_t get_clkout_time_delay(DB_OUTPUT_PORT_TYPE port) const;
    std::uint32_t get_clkout_multiply_period_by(DB_OUTPUT_PORT_TYPE port) const;
    std::uint32_t get_clkout_divide_period_by(DB_OUTPUT_PORT_TYPE port) const;

private:
    friend struct GNX_KELT_WYSIWYG_PLL_TEST_ACCESS;

    struct CLOCK_OUTPUT
    {
        std::uint32_t multiply;
        std::uint32_t divide;
        std::int32_t time_delay;
    };
    CLOCK_OUTPUT clock_output(DB_OUTPUT_PORT_TYPE port) const;

    // The counter values of the phase taken the other way round: m0 and ph
    // become new_m0 and new_ph.
    void flip_phase_parameters(std::uint32_t m0, std::uint32_t ph, std::uint32_t m, std::uint32_t ph_fixed,
                               std::uint32_t phase_count, std::uint32_t& new_m0, std::uint32_t& new_ph) const;
    // False under mode bits 42, 43 or 44; else true unless a non-zero value
    // among the first `count` has neither a divisible by b * value nor
    // b * value divisible by a.
    bool can_perform_phase_shift(std::uint32_t a, std::uint32_t b, const std::uint32_t* values,
                                 unsigned count) const;

    std::int32_t m_input_period = 0;
    std::uint32_t m_clk0_divide_period_by = 0;
    std::uint32_t m_clk1_divide_period_by = 0;
    std::uint32_t m_clk2_divide_period_by = 0;
    std::uint32_t m_extclk_divide_period_by = 0;
    std::uint32_t m_clk0_multiply_period_by = 0;
    std::uint32_t m_clk1_multiply_period_by = 0;
    std::uint32_t m_clk2_multiply_period_by = 0;
    std::uint32_t m_extclk_multiply_period_by = 0;
    std::int32_t m_phase_shift = 0;
    std::int32_t m_clk0_time_delay = 0;
    std::int32_t m_clk1_time_delay = 0;
    std::int32_t m_clk2_time_delay = 0;
    std::int32_t m_extclk_time_delay = 0;
    std::uint32_t m_lock_high = 0;
    std::uint32_t m_lock_low = 0;
    std::uint32_t m_valid_lock_multiplier = 0;
    std::uint32_t m_invalid_lock_multiplier = 0;
    std::uint32_t m_m = 0;
    std::uint32_t m_n = 0;
    std::uint32_t m_k = 0;
    std::uint32_t m_p = 0;
    std::uint32_t m_q = 0;
    std::uint32_t m_v = 0;
    std::uint32_t m_m0 = 0;
    std::uint32_t m_ph = 0;
    std::uint32_t m_counter_for_extclk = 0;
};
