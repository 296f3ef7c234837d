/*
 * Implements the PLL atom. Every output-clock getter goes through clock_output, which picks one
 * clock's multiply, divide and time-delay fields by output port type, and get_clkout_period scales
 * the input period by those factors. The phase helpers compute mirrored counter values and test
 * whether values divide evenly against a scaled factor. Cloning builds a new atom under a cloned
 * name and copies each field after the base class has copied its own.
 */
#include "gnx_kelt_wys_pll.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

#include <limits>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_PLL, wysiwyg_pll)

GNX_KELT_WYSIWYG_PLL::GNX_KELT_WYSIWYG_PLL() = default;

// These lock values are overwritten by initialize_clone when the atom is made as a clone.
GNX_KELT_WYSIWYG_PLL::GNX_KELT_WYSIWYG_PLL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type), m_lock_high(1), m_lock_low(1), m_valid_lock_multiplier(1),
      m_invalid_lock_multiplier(1)
{
}

GNX_KELT_WYSIWYG_PLL::~GNX_KELT_WYSIWYG_PLL() = default;

void GNX_KELT_WYSIWYG_PLL::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_wysiwyg_pll(this); }

// ---- output clocks -----------------------------------------------------------------

GNX_KELT_WYSIWYG_PLL::CLOCK_OUTPUT GNX_KELT_WYSIWYG_PLL::clock_output(DB_OUTPUT_PORT_TYPE port) const
{
    // The three ports that read a field of their own end in a return; every other port reaches the
    // internal error.
    switch (int(port)) {
    case 23: return {m_clk0_multiply_period_by, m_clk0_divide_period_by, m_clk0_time_delay};
    case 24: return {m_clk1_multiply_period_by, m_clk1_divide_period_by, m_clk1_time_delay};
    case 25: return {m_clk2_multiply_period_by, m_clk2_divide_period_by, m_clk2_time_delay};
    case 37: return {m_extclk_multiply_period_by, m_extclk_divide_period_by, m_extclk_time_delay};
    default: GNX_KELT_INTERNAL_ERROR("Bad PLL port specified");
    }
}

std::int32_t GNX_KELT_WYSIWYG_PLL::get_clkout_period(DB_OUTPUT_PORT_TYPE port) const
{
    const CLOCK_OUTPUT clock = clock_output(port);
    // A divide factor of 0 is answered before the division, so it never divides.
    if (clock.divide == 0) return 0;
    // Example: input period 10000, multiply 3, divide 2 gives product 30000 and period 15000.
    const std::uint64_t product = std::uint64_t(std::uint32_t(m_input_period)) * clock.multiply;
    const std::uint64_t period = product / clock.divide;
    // INT32_MAX is 2147483647; a quotient at or below it is returned as is.
    if (period <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::int32_t(period);
    // Beyond the result's range: what a 32-bit product gives.
    return std::int32_t(std::uint32_t(product) / clock.divide);
}

std::int32_t GNX_KELT_WYSIWYG_PLL::get_clkout_time_delay(DB_OUTPUT_PORT_TYPE port) const
{
    return clock_output(port).time_delay;
}

std::uint32_t GNX_KELT_WYSIWYG_PLL::get_clkout_multiply_period_by(DB_OUTPUT_PORT_TYPE port) const
{
    return clock_output(port).multiply;
}

std::uint32_t GNX_KELT_WYSIWYG_PLL::get_clkout_divide_period_by(DB_OUTPUT_PORT_TYPE port) const
{
    return clock_output(port).divide;
}

// ---- phase ---------------------------------------------------------------------------------

void GNX_KELT_WYSIWYG_PLL::flip_phase_parameters(std::uint32_t m0, std::uint32_t ph, std::uint32_t m,
                                                 std::uint32_t ph_fixed, std::uint32_t phase_count,
                                                 std::uint32_t& new_m0, std::uint32_t& new_ph) const
{
    // Example: m 8, m0 3, ph 2 gives 6. When ph is 0 the count moves one further.
    std::uint32_t temp_m0 = m - m0 + 1;
    if (ph == 0) ++temp_m0;
    const std::uint32_t temp_ph = ph;
    // Passing the assertions requires the count to have reached exactly m + 1 with ph 0, which
    // wraps round to 1. Example: m 8, m0 1, ph 0 gives 8, then 9, then 1.
    if (temp_m0 > m) {
        GNX_KELT_ASSERT(temp_m0 == (m + 1));
        GNX_KELT_ASSERT(temp_ph == 0);
        temp_m0 = 1;
    }
    new_m0 = temp_m0;
    // A phase of 0 or equal to ph_fixed is kept; any other is mirrored. Example: phase_count 8, ph
    // 2 gives 6.
    new_ph = (ph == 0 || ph == ph_fixed) ? ph : phase_count - ph;
}

bool GNX_KELT_WYSIWYG_PLL::can_perform_phase_shift(std::uint32_t a, std::uint32_t b, const std::uint32_t* values,
                                                   unsigned count) const
{
    // If any one of the three phase-shift modes is set, the answer is false before any value is
    // checked.
    if (mode_is_set(GNX_WYSIWYG_PHASE_SHIFT_B) || mode_is_set(GNX_WYSIWYG_PHASE_SHIFT_C) ||
        mode_is_set(GNX_WYSIWYG_PHASE_SHIFT_A))
        return false;
    // A zero divisor divides nothing.
    const auto divides = [](std::uint64_t divisor, std::uint64_t value) { return divisor != 0 && value % divisor == 0; };
    for (unsigned i = 0; i < count; ++i) {
        if (values[i] == 0) continue;
        const std::uint64_t scaled = std::uint64_t(b) * values[i];
        // Example: a 12, b 2, values {3, 0, 5}. 3 scales to 6, which divides 12; 0 is skipped; 5
        // scales to 10, and neither 10 divides 12 nor 12 divides 10, so the result is false.
        if (!divides(scaled, a) && !divides(a, scaled)) return false;
    }
    return true;
}

// ---- cloning ----------------------------------------------------------------------------------

void GNX_KELT_WYSIWYG_PLL::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The caller receives the new atom through *clone.
    auto* copy = new GNX_KELT_WYSIWYG_PLL(gnx_kelt_wys_clone_name(this), get_wysiwyg_type());
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_WYSIWYG_PLL::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_PLL* clone,
                                            CLONE_TYPE type) const
{
    // Each field added to the class must also be copied here, or clones keep the zero defaults;
    // the lock values would keep the constructor's 1.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    clone->m_input_period = m_input_period;
    clone->m_clk0_divide_period_by = m_clk0_divide_period_by;
    clone->m_clk1_divide_period_by = m_clk1_divide_period_by;
    clone->m_clk2_divide_period_by = m_clk2_divide_period_by;
    clone->m_extclk_divide_period_by = m_extclk_divide_period_by;
    clone->m_clk0_multiply_period_by = m_clk0_multiply_period_by;
    clone->m_clk1_multiply_period_by = m_clk1_multiply_period_by;
    clone->m_clk2_multiply_period_by = m_clk2_multiply_period_by;
    clone->m_extclk_multiply_period_by = m_extclk_multiply_period_by;
    clone->m_phase_shift = m_phase_shift;
    clone->m_clk0_time_delay = m_clk0_time_delay;
    clone->m_clk1_time_delay = m_clk1_time_delay;
    clone->m_clk2_time_delay = m_clk2_time_delay;
    clone->m_extclk_time_delay = m_extclk_time_delay;
    clone->m_lock_high = m_lock_high;
    clone->m_lock_low = m_lock_low;
    clone->m_valid_lock_multiplier = m_valid_lock_multiplier;
    clone->m_invalid_lock_multiplier = m_invalid_lock_multiplier;
    clone->m_m = m_m;
    clone->m_n = m_n;
    clone->m_k = m_k;
    clone->m_p = m_p;
    clone->m_q = m_q;
    clone->m_v = m_v;
    clone->m_m0 = m_m0;
    clone->m_ph = m_ph;
    clone->m_counter_for_extclk = m_counter_for_extclk;
}
