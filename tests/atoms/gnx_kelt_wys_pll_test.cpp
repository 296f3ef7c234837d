// The PLL atom: output-clock queries, periods, phase helpers, lock defaults
// and clones.

#include "gnx_atom_fixture.h"

#include <orvo_messages/msg_post.h>

#include <cstdint>
#include <vector>

// Lets the tests set the PLL's clock factors, delays and input period directly, and call its phase
// helpers. set_clock sends ports 23, 24 and 25 to the clk0, clk1 and clk2 fields and any other
// port to the extclk fields. fill gives every field a distinct value, so a field lost or swapped
// in a clone shows up.
struct GNX_KELT_WYSIWYG_PLL_TEST_ACCESS
{
    static void set_clock(GNX_KELT_WYSIWYG_PLL& pll, int port, std::uint32_t multiply, std::uint32_t divide,
                          std::int32_t delay)
    {
        switch (port) {
        case 23: pll.m_clk0_multiply_period_by = multiply, pll.m_clk0_divide_period_by = divide, pll.m_clk0_time_delay = delay; break;
        case 24: pll.m_clk1_multiply_period_by = multiply, pll.m_clk1_divide_period_by = divide, pll.m_clk1_time_delay = delay; break;
        case 25: pll.m_clk2_multiply_period_by = multiply, pll.m_clk2_divide_period_by = divide, pll.m_clk2_time_delay = delay; break;
        default: pll.m_extclk_multiply_period_by = multiply, pll.m_extclk_divide_period_by = divide, pll.m_extclk_time_delay = delay;
        }
    }
    static void set_input_period(GNX_KELT_WYSIWYG_PLL& pll, std::int32_t period) { pll.m_input_period = period; }
    // Gives every field a value of its own.
    static void fill(GNX_KELT_WYSIWYG_PLL& pll)
    {
        pll.m_input_period = 1000;
        set_clock(pll, 23, 2, 3, 4);
        set_clock(pll, 24, 5, 6, 7);
        set_clock(pll, 25, 8, 9, 10);
        // Port 37 reaches the extclk fields only through set_clock's default branch.
        set_clock(pll, 37, 11, 12, 13);
        pll.m_phase_shift = -14;
        pll.m_lock_high = 15, pll.m_lock_low = 16, pll.m_valid_lock_multiplier = 17, pll.m_invalid_lock_multiplier = 18;
        pll.m_m = 19, pll.m_n = 20, pll.m_k = 21, pll.m_p = 22, pll.m_q = 23, pll.m_v = 24, pll.m_m0 = 25, pll.m_ph = 26;
        pll.m_counter_for_extclk = 27;
    }
    static void flip(const GNX_KELT_WYSIWYG_PLL& pll, std::uint32_t m0, std::uint32_t ph, std::uint32_t m,
                     std::uint32_t ph_fixed, std::uint32_t phase_count, std::uint32_t& new_m0, std::uint32_t& new_ph)
    {
        pll.flip_phase_parameters(m0, ph, m, ph_fixed, phase_count, new_m0, new_ph);
    }
    // Passing values.data() with a separate count lets a case hand over fewer values than the
    // vector holds.
    static bool can_shift(const GNX_KELT_WYSIWYG_PLL& pll, std::uint32_t a, std::uint32_t b,
                          const std::vector<std::uint32_t>& values, unsigned count)
    {
        return pll.can_perform_phase_shift(a, b, values.data(), count);
    }
};

namespace {

using PLL_ACCESS = GNX_KELT_WYSIWYG_PLL_TEST_ACCESS;
constexpr auto PLL_TYPE = GNX_WYSIWYG_TYPE(52);
// The four ports the clock getters accept; 37 reads the extclk fields.
constexpr int CLOCK_PORTS[] = {23, 24, 25, 37};

class Pll : public AtomFixture
{
protected:
    // Builds a PLL of type 52, with a null instance name unless one is given; every test but the
    // clone test uses the null name.
    GNX_KELT_WYSIWYG_PLL* pll(HDB_INSTANCE_NAME* iname = nullptr)
    {
        return adopt(new GNX_KELT_WYSIWYG_PLL(iname, PLL_TYPE));
    }
};

TEST_F(Pll, EachClockOutputReadsItsOwnFactorsAndDelay)
{
    GNX_KELT_WYSIWYG_PLL* p = pll();
    PLL_ACCESS::set_input_period(*p, 1200);
    // Each port gets multiply = port, divide = port % 4 + 1 and delay -port, so 23 holds 23/4, 24
    // holds 24/1, 25 holds 25/2 and 37 holds 37/2, all different.
    for (int port : CLOCK_PORTS) PLL_ACCESS::set_clock(*p, port, std::uint32_t(port), std::uint32_t(port % 4 + 1), -port);
    for (int port : CLOCK_PORTS) {
        SCOPED_TRACE(port);
        const auto type = DB_OUTPUT_PORT_TYPE(port);
        EXPECT_EQ(p->get_clkout_multiply_period_by(type), std::uint32_t(port));
        EXPECT_EQ(p->get_clkout_divide_period_by(type), std::uint32_t(port % 4 + 1));
        EXPECT_EQ(p->get_clkout_time_delay(type), -port);
        // Period is the input period times multiply over divide, in integer division: port 23
        // gives 1200 * 23 / 4 = 6900, and port 24 gives 28800.
        EXPECT_EQ(p->get_clkout_period(type), 1200 * port / (port % 4 + 1));
    }
    // Zero and the neighbours of the valid ports raise an internal error from each of the four
    // getters.
    for (int bad : {0, 22, 26, 36, 38}) {
        SCOPED_TRACE(bad);
        const auto type = DB_OUTPUT_PORT_TYPE(bad);
        EXPECT_INTERNAL_ERROR_TEXT(p->get_clkout_period(type), "Bad PLL port specified");
        EXPECT_INTERNAL_ERROR_TEXT(p->get_clkout_time_delay(type), "Bad PLL port specified");
        EXPECT_INTERNAL_ERROR_TEXT(p->get_clkout_multiply_period_by(type), "Bad PLL port specified");
        EXPECT_INTERNAL_ERROR_TEXT(p->get_clkout_divide_period_by(type), "Bad PLL port specified");
    }
}

TEST_F(Pll, PeriodIsExactWhereItFitsTheResult)
{
    struct CASE
    {
        const char* what;
        std::int32_t input;
        std::uint32_t multiply;
        std::uint32_t divide;
        std::int32_t period;
    };
    // Rows are checked in order on one PLL; the multiplication is wider than 32 bits, so 100000 *
    // 50000 = 5000000000 divided by 4 gives the exact 1250000000. For the row beyond the signed
    // range, 5000000000 - 4294967296 = 705032704.
    const CASE cases[] = {
        {"truncating division", 10000, 3, 4, 7500},
        {"odd period halved", 7, 1, 2, 3},
        // 100000 * 50000 exceeds 32 bits; the quotient fits and is exact.
        {"product above 32 bits", 100000, 50000, 4, 1250000000},
        {"product just above 32 bits", 65536, 65537, 65537, 65536},
        // Beyond the signed result: the low 32 bits of the product, divided.
        {"result beyond the signed range", 100000, 50000, 1, 705032704},
        {"negative stored period", -5, 1, 1, -5},
        {"no divide factor", 10000, 3, 0, 0},
    };
    GNX_KELT_WYSIWYG_PLL* p = pll();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PLL_ACCESS::set_input_period(*p, c.input);
        // Every row uses port 25, the clk2 fields, and sets all inputs the period depends on, so
        // reusing one PLL leaves nothing over from the last row.
        PLL_ACCESS::set_clock(*p, 25, c.multiply, c.divide, 0);
        EXPECT_EQ(p->get_clkout_period(DB_OUTPUT_PORT_TYPE(25)), c.period);
    }
}

TEST_F(Pll, ANewPllHasNoDivideFactorAndAPeriodOfZero)
{
    GNX_KELT_WYSIWYG_PLL* p = pll();
    PLL_ACCESS::set_input_period(*p, 10000);
    // Every divide factor starts at 0, which the period rule turns into 0 whatever the input
    // period.
    for (int port : CLOCK_PORTS) EXPECT_EQ(p->get_clkout_period(DB_OUTPUT_PORT_TYPE(port)), 0);
}

TEST_F(Pll, FlipPhaseParameters)
{
    struct CASE
    {
        std::uint32_t m0, ph, m, ph_fixed, phase_count;
        std::uint32_t new_m0, new_ph;
    };
    // Each row gives m0, ph, m, ph_fixed and phase_count in, then the expected m0 and ph out.
    const CASE cases[] = {
        {1, 0, 4, 4, 8, 1, 0},  // m0' 5 exceeds m by one with ph 0: wraps to 1
        {1, 3, 4, 4, 8, 4, 5},  // the phase counted from the other end
        {1, 4, 4, 4, 8, 4, 4},  // the fixed phase stays
        {3, 0, 4, 4, 8, 3, 0},  // m - m0 + 2 within m
    };
    GNX_KELT_WYSIWYG_PLL* p = pll();
    for (const CASE& c : cases) {
        // 99 marks the outputs so a row that left them unwritten would fail.
        std::uint32_t new_m0 = 99;
        std::uint32_t new_ph = 99;
        PLL_ACCESS::flip(*p, c.m0, c.ph, c.m, c.ph_fixed, c.phase_count, new_m0, new_ph);
        EXPECT_EQ(new_m0, c.new_m0) << "m0 " << c.m0 << " ph " << c.ph;
        EXPECT_EQ(new_ph, c.new_ph) << "m0 " << c.m0 << " ph " << c.ph;
    }
    std::uint32_t new_m0 = 0;
    std::uint32_t new_ph = 0;
    // With m0 0 and ph 0, m - m0 + 2 is 6, not m + 1 = 5, and the call stops on an internal error
    // naming that check; with ph 2 it stops on the phase check instead.
    EXPECT_INTERNAL_ERROR_TEXT(PLL_ACCESS::flip(*p, 0, 0, 4, 4, 8, new_m0, new_ph), "temp_m0 == (m + 1)");
    EXPECT_INTERNAL_ERROR_TEXT(PLL_ACCESS::flip(*p, 0, 2, 4, 4, 8, new_m0, new_ph), "temp_ph == 0");
}

TEST_F(Pll, CanPerformPhaseShift)
{
    struct CASE
    {
        const char* what;
        std::uint32_t a, b;
        std::vector<std::uint32_t> values;
        unsigned count;
        bool result;
    };
    // The shift is allowed when, for every nonzero value among the first count, a and b * value
    // divide one or the other. With a 12, b 2 and values 3 and 5, the products are 6 and 10; 10
    // and 12 divide neither way, so the first row fails. Two zeros divide nothing, while a zero a
    // counts as divisible by 6.
    const CASE cases[] = {
        {"10 and 12 divide neither way", 12, 2, {0, 3, 5}, 3, false},
        {"zero skipped, 12 divisible by 6", 12, 2, {0, 3}, 2, true},
        {"only the first count values", 12, 2, {3, 5}, 1, true},
        {"a divides b * value", 3, 2, {3}, 1, true},
        {"b * value beyond 32 bits", 1, 65536, {65536}, 1, true},
        {"zero divisors divide nothing", 0, 0, {1}, 1, false},
        {"zero a divisible by anything", 0, 2, {3}, 1, true},
    };
    GNX_KELT_WYSIWYG_PLL* p = pll();
    for (const CASE& c : cases) EXPECT_EQ(PLL_ACCESS::can_shift(*p, c.a, c.b, c.values, c.count), c.result) << c.what;
    // With mode bit 42, 43 or 44 set, the same inputs, 12, 2 and {3}, that pass with no mode are
    // refused.
    for (std::uint32_t bit : {42u, 43u, 44u}) {
        // A fresh PLL for each bit, so one bit's mode does not carry into the next.
        GNX_KELT_WYSIWYG_PLL* shifted = pll();
        shifted->set_mode(bit);
        EXPECT_FALSE(PLL_ACCESS::can_shift(*shifted, 12, 2, {3}, 1)) << "mode bit " << bit;
    }
}

TEST_F(Pll, TypedConstructionLocksAtOneWhereLoadingKeepsWhatWasStored)
{
    // The typed constructor starts the four lock fields at 1 and leaves m and the input period at
    // 0.
    const GNX_KELT_WYSIWYG_PLL* typed = pll();
    EXPECT_EQ(typed->get_lock_high(), 1u);
    EXPECT_EQ(typed->get_lock_low(), 1u);
    EXPECT_EQ(typed->get_valid_lock_multiplier(), 1u);
    EXPECT_EQ(typed->get_invalid_lock_multiplier(), 1u);
    EXPECT_EQ(typed->get_m(), 0u);
    EXPECT_EQ(typed->get_clkin_period(), 0);
    // The default constructor leaves the lock fields at 0.
    const GNX_KELT_WYSIWYG_PLL* loaded = adopt(new GNX_KELT_WYSIWYG_PLL());
    EXPECT_EQ(loaded->get_lock_high(), 0u);
    EXPECT_EQ(loaded->get_lock_low(), 0u);
    EXPECT_EQ(loaded->get_valid_lock_multiplier(), 0u);
    EXPECT_EQ(loaded->get_invalid_lock_multiplier(), 0u);
}

TEST_F(Pll, CloneCopiesEveryField)
{
    GNX_KELT_WYSIWYG_PLL* p = pll(name("top|pll"));
    PLL_ACCESS::fill(*p);
    GNX_KELT_NODE* copy_node = nullptr;
    // A clone of the wrong class would make the cast give null, which the ASSERT below catches.
    p->clone_node(nullptr, &copy_node, GNX_KELT_NODE::CLONE_UNCONNECTED);
    auto* copy = adopt(dynamic_cast<GNX_KELT_WYSIWYG_PLL*>(copy_node));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_instance_name(), p->get_instance_name());
    // Exact values come from fill: input period 1000 and, below, phase shift -14; the clock fields
    // are compared with the source port by port.
    EXPECT_EQ(copy->get_clkin_period(), 1000);
    for (int port : CLOCK_PORTS) {
        const auto type = DB_OUTPUT_PORT_TYPE(port);
        EXPECT_EQ(copy->get_clkout_multiply_period_by(type), p->get_clkout_multiply_period_by(type));
        EXPECT_EQ(copy->get_clkout_divide_period_by(type), p->get_clkout_divide_period_by(type));
        EXPECT_EQ(copy->get_clkout_time_delay(type), p->get_clkout_time_delay(type));
    }
    // The 13 unsigned fields go into vectors, so one failure prints them all; fill set them to 15
    // through 27, so a value copied into a neighbouring field would differ.
    const std::vector<std::uint32_t> original = {p->get_lock_high(), p->get_lock_low(), p->get_valid_lock_multiplier(),
                                                 p->get_invalid_lock_multiplier(), p->get_m(), p->get_n(), p->get_k(),
                                                 p->get_p(), p->get_q(), p->get_v(), p->get_m0(), p->get_ph(),
                                                 p->get_counter_for_extclk()};
    const std::vector<std::uint32_t> copied = {
        copy->get_lock_high(), copy->get_lock_low(), copy->get_valid_lock_multiplier(),
        copy->get_invalid_lock_multiplier(), copy->get_m(), copy->get_n(), copy->get_k(), copy->get_p(), copy->get_q(),
        copy->get_v(), copy->get_m0(), copy->get_ph(), copy->get_counter_for_extclk()};
    EXPECT_EQ(copied, original);
    EXPECT_EQ(copy->get_phase_shift(), -14);
    EXPECT_TRUE(copy->match_basic_features(p));
}

}  // namespace
