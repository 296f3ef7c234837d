// The LUT mask against brute force: every operation is checked row by row
// against the function it is meant to compute.

#include "gnx_test_support.h"

#include <orvo_netbase/gnx_lutmask.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using FN = std::function<bool(std::uint32_t row)>;

// Gives the value of input i in a truth-table row, which is bit i of the row: row 6 makes inputs 1
// and 2 true and input 0 false.
bool bit(std::uint32_t row, std::uint32_t i) { return (row >> i) & 1u; }

// Evaluates f on each of the 2^n rows and sets bit r of the value for each true row; for and_ab,
// with n = 2, only row 3 is true, which gives 0x8.
GNX_LUTMASK from_fn(std::uint32_t n, const FN& f)
{
    std::uint64_t value = 0;
    for (std::uint32_t r = 0; r < (1u << n); ++r)
        if (f(r)) value |= std::uint64_t{1} << r;
    return GNX_LUTMASK(n, value);
}

void expect_fn(const GNX_LUTMASK& mask, std::uint32_t n, const FN& f, const std::string& what)
{
    ASSERT_EQ(mask.get_num_inputs(), n) << what;
    for (std::uint32_t r = 0; r < (1u << n); ++r) {
        ASSERT_EQ(mask.get_row(r), f(r)) << what << " row " << r;
    }
    // Six inputs fill all 64 bits, and shifting a 64-bit value by 64 is undefined, so the check
    // that high bits stay clear runs only below six; for n = 4 it shifts out the low 16 bits.
    if (n < 6) {
        EXPECT_EQ(mask.get_value() >> (1u << n), 0u) << what << ": bits above the table must stay clear";
    }
}

// A test function: a label for messages, its input count, and its value for each row.
struct NAMED_FN
{
    const char* name;
    std::uint32_t n;
    FN f;
};

// Functions with known dependence, plus seeded random tables of every size.
std::vector<NAMED_FN> functions()
{
    std::vector<NAMED_FN> fns = {
        {"gnd4", 4, [](std::uint32_t) { return false; }},
        {"vcc6", 6, [](std::uint32_t) { return true; }},
        {"a", 4, [](std::uint32_t r) { return bit(r, 0); }},
        {"and_ab", 2, [](std::uint32_t r) { return bit(r, 0) && bit(r, 1); }},
        {"xor_all6", 6, [](std::uint32_t r) { return __builtin_popcount(r) % 2 == 1; }},
        {"mux_f_sel_e", 6, [](std::uint32_t r) { return bit(r, 4) ? bit(r, 5) : bit(r, 0); }},
        {"or_cd", 5, [](std::uint32_t r) { return bit(r, 2) || bit(r, 3); }},
        {"one_input", 1, [](std::uint32_t r) { return bit(r, 0); }},
        {"zero_inputs_vcc", 0, [](std::uint32_t) { return true; }},
    };
    // The fixed seed gives the same tables on each run: four per input count from 0 to 6, which is
    // 28 after the nine named functions; bits of a table above row 2^n - 1 are never read by
    // from_fn.
    std::mt19937_64 rng(12345);
    for (std::uint32_t n = 0; n <= 6; ++n) {
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t table = rng();
            fns.push_back({"random", n, [table](std::uint32_t r) { return ((table >> r) & 1u) != 0; }});
        }
    }
    return fns;
}

TEST(LutmaskTest, ImaskAndConstantsMatchTheirDefinition)
{
    for (std::uint32_t n = 1; n <= 6; ++n) {
        for (std::uint32_t i = 0; i < n; ++i)
            expect_fn(GNX_LUTMASK::imask(n, i), n, [i](std::uint32_t r) { return bit(r, i); }, "imask");
        expect_fn(GNX_LUTMASK::get_vcc_mask(n), n, [](std::uint32_t) { return true; }, "vcc");
        expect_fn(GNX_LUTMASK::get_gnd_mask(n), n, [](std::uint32_t) { return false; }, "gnd");
        EXPECT_TRUE(GNX_LUTMASK::get_vcc_mask(n).is_vcc());
        EXPECT_TRUE(GNX_LUTMASK::get_gnd_mask(n).is_gnd());
        EXPECT_FALSE(GNX_LUTMASK::imask(n, 0).is_constant());
    }
    EXPECT_EQ(GNX_LUTMASK::max_num_inputs(), 6u);
    // Input 3 is true in rows 8 to 15, so bits 8 to 15 are set, giving 0xFF00; input 5 of six is
    // true in rows 32 to 63, the upper half.
    EXPECT_EQ(GNX_LUTMASK::imask(4, 3).get_value(), 0xFF00u);
    EXPECT_EQ(GNX_LUTMASK::imask(6, 5).get_value(), 0xFFFFFFFF00000000ull);
}

TEST(LutmaskTest, SetValueDropsRowsBeyondTheTable)
{
    GNX_LUTMASK mask;
    // Four inputs give 16 rows, so only the low 16 bits, 0x1234, are kept.
    mask.set_value(4, 0xFFFF1234u);
    EXPECT_EQ(mask.get_value(), 0x1234u);
    EXPECT_EQ(mask, GNX_LUTMASK(4, 0x1234));
    EXPECT_NE(mask, GNX_LUTMASK(5, 0x1234)) << "same table over another input count is another function";
}

TEST(LutmaskTest, UnaryOperationsAgreeWithBruteForce)
{
    for (const NAMED_FN& fn : functions()) {
        const GNX_LUTMASK m = from_fn(fn.n, fn.f);
        const std::string name = fn.name + std::string("/") + std::to_string(fn.n);
        expect_fn(~m, fn.n, [&](std::uint32_t r) { return !fn.f(r); }, name + " NOT");

        bool vcc = true, gnd = true;
        // A true row rules out the constant 0 and a false row rules out the constant 1; the
        // ternary picks which flag to clear.
        for (std::uint32_t r = 0; r < (1u << fn.n); ++r) (fn.f(r) ? gnd : vcc) = false;
        EXPECT_EQ(m.is_vcc(), vcc) << name;
        EXPECT_EQ(m.is_gnd(), gnd) << name;

        // This runs over all MAX_INPUTS inputs; for an input at or above the function's count the
        // row loop does not run, so the mask must report that it is independent of that input.
        for (std::uint32_t i = 0; i < GNX_LUTMASK::MAX_INPUTS; ++i) {
            bool independent = true;
            for (std::uint32_t r = 0; r < (1u << fn.n) && i < fn.n; ++r)
                if (fn.f(r) != fn.f(r ^ (1u << i))) independent = false;
            EXPECT_EQ(m.is_independent_of(i), independent) << name << " input " << i;
        }
        for (std::uint32_t i = 0; i < fn.n; ++i) {
            GNX_LUTMASK inv = m;
            inv.invert_input(i);
            expect_fn(inv, fn.n, [&](std::uint32_t r) { return fn.f(r ^ (1u << i)); }, name + " invert");
            for (std::uint32_t j = 0; j < fn.n; ++j) {
                GNX_LUTMASK sw = m;
                sw.switch_inputs(i, j);
                expect_fn(
                    sw, fn.n,
                    [&](std::uint32_t r) {
                        // Swaps bits i and j of the row: r = 0b01 with i = 0 and j = 1 reads row
                        // 0b10, and when i equals j the row is unchanged.
                        std::uint32_t s = r & ~((1u << i) | (1u << j));
                        s |= (bit(r, i) << j) | (bit(r, j) << i);
                        return fn.f(s);
                    },
                    name + " switch");
            }
        }
        // Widening adds inputs that the function ignores, so row r of the wider table reads row r
        // & low; with n = 2, low is 3 and row 6 maps to row 2.
        for (std::uint32_t wider = fn.n; wider <= 6; ++wider) {
            GNX_LUTMASK w = m;
            w.set_num_inputs(wider);
            const std::uint32_t low = (1u << fn.n) - 1;
            expect_fn(w, wider, [&](std::uint32_t r) { return fn.f(r & low); }, name + " widen");
            for (std::uint32_t i = fn.n; i < wider; ++i) EXPECT_TRUE(w.is_independent_of(i)) << name;
        }
    }
}

TEST(LutmaskTest, BinaryOperationsAgreeWithBruteForceAcrossInputCounts)
{
    const auto fns = functions();
    for (const NAMED_FN& a : fns) {
        for (const NAMED_FN& b : fns) {
            const GNX_LUTMASK ma = from_fn(a.n, a.f);
            const GNX_LUTMASK mb = from_fn(b.n, b.f);
            // Operands with different input counts combine over the larger count, and each reads
            // only its own low bits of the row, as if it had been widened first.
            const std::uint32_t n = std::max(a.n, b.n);
            const std::uint32_t la = (1u << a.n) - 1, lb = (1u << b.n) - 1;
            const std::string name = a.name + std::string(" op ") + b.name;
            expect_fn(ma & mb, n, [&](std::uint32_t r) { return a.f(r & la) && b.f(r & lb); }, name + " AND");
            expect_fn(ma | mb, n, [&](std::uint32_t r) { return a.f(r & la) || b.f(r & lb); }, name + " OR");
            expect_fn(ma ^ mb, n, [&](std::uint32_t r) { return a.f(r & la) != b.f(r & lb); }, name + " XOR");
            // Equality needs both the input count and the table to match.
            EXPECT_EQ(ma == mb, a.n == b.n && ma.get_value() == mb.get_value()) << name;
        }
    }
}

TEST(LutmaskTest, SubMasksTakeTheSelectedQuarters)
{
    for (const NAMED_FN& fn : functions()) {
        const GNX_LUTMASK m = from_fn(fn.n, fn.f);
        const std::uint32_t low = (1u << fn.n) - 1;
        // Views the function as having six inputs, the way widening would; a four-input mask then
        // shows the same table in every quarter.
        auto six = [&](std::uint32_t r) { return fn.f(r & low); };
        for (std::uint32_t q = 0; q < 4; ++q) {
            // With exactly one quarter selected, quarter q is rows 16q to 16q + 15, which fixes
            // inputs 4 and 5 at the bits of q, and it comes back as a four-input mask.
            const GNX_LUTMASK sub = m.get_sub_lutmask_from_4luts(q == 0, q == 1, q == 2, q == 3);
            expect_fn(sub, 4, [&](std::uint32_t r) { return six(r + 16 * q); }, std::string(fn.name) + " quarter");
        }
        // Q0 and Q2: a five-input mask whose input 4 chooses Q2.
        expect_fn(m.get_sub_lutmask_from_4luts(true, false, true, false), 5,
                  [&](std::uint32_t r) { return six((r & 15) + (bit(r, 4) ? 32 : 0)); }, "Q0+Q2");
        // Selecting all four quarters returns the whole six-input table.
        expect_fn(m.get_sub_lutmask_from_4luts(true, true, true, true), 6, six, "all quarters");
    }
    // With no quarter selected, the result is the four-input ground mask.
    EXPECT_EQ(GNX_LUTMASK(6, 0x1234).get_sub_lutmask_from_4luts(false, false, false, false), GNX_LUTMASK(4, 0));
}

// A constant input absorbed into the mask, as the LUT sweep does it: the mask
// afterwards ignores the input and agrees with the old one wherever the input
// has the constant's value.
TEST(LutmaskTest, AbsorbingAConstantInputKeepsTheFunction)
{
    for (const NAMED_FN& fn : functions()) {
        if (fn.n == 0) continue;
        const GNX_LUTMASK m = from_fn(fn.n, fn.f);
        for (std::uint32_t i = 0; i < fn.n; ++i) {
            for (bool vcc : {false, true}) {
                // keep is true in the rows where input i has the constant's value, and half keeps
                // only those rows. Inverting input i copies them into the opposite rows, so the OR
                // ignores input i. For n = 1, f = a and the constant 1: keep is 0b10, half 0b10,
                // other 0b01, and the result 0b11 is the constant 1.
                GNX_LUTMASK keep = vcc ? GNX_LUTMASK::imask(fn.n, i) : ~GNX_LUTMASK::imask(fn.n, i);
                GNX_LUTMASK half = m & keep;
                GNX_LUTMASK other = half;
                other.invert_input(i);
                const GNX_LUTMASK result = half | other;
                EXPECT_TRUE(result.is_independent_of(i));
                expect_fn(result, fn.n, [&](std::uint32_t r) { return fn.f(vcc ? (r | (1u << i)) : (r & ~(1u << i))); },
                          "absorb");
            }
        }
    }
}

TEST(LutmaskTest, TextFormIsHexOfTheTable)
{
    struct CASE
    {
        std::uint64_t value;
        std::uint32_t n;
        const char* text;
    };
    // The digit count is 2^n / 4 with at least one digit: 1, 2 or 4 rows give one digit, 8 rows
    // two, 16 four, 32 eight and 64 sixteen. Leading zeros are kept and rows beyond the table are
    // dropped.
    const CASE cases[] = {
        {0xAAAA, 4, "AAAA"},
        {0x1, 0, "1"},
        {0x2, 1, "2"},
        {0xF, 2, "F"},
        {0x96, 3, "96"},
        {0xFFFF1234, 4, "1234"},
        {0x8000000000000000ull, 6, "8000000000000000"},
        {0x00FF, 5, "000000FF"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(GNX_LUTMASK::get_string_value(c.value, c.n), c.text);
        // The free function gives the same text as the static member.
        EXPECT_EQ(get_string_value(c.value, c.n), c.text);
    }
    // The count passed sets the width, so at six inputs the four-input table is padded to sixteen
    // digits.
    EXPECT_EQ(GNX_LUTMASK(4, 0xCAFE).get_string_value(GNX_LUTMASK::max_num_inputs()), "000000000000CAFE");
    // The bit of row 5 is 1 << 5, which is 32.
    EXPECT_EQ(gnx_lut_bitmask(5), 32u);
}

TEST(LutmaskTest, MisuseIsAnInternalError)
{
    // Each misuse reports the text of the failing condition: an input past the count, 7 inputs
    // above MAX_INPUTS, and row 64, which is outside a 64-bit table.
    EXPECT_INTERNAL_ERROR(GNX_LUTMASK::imask(4, 4), "input < num_inputs");
    EXPECT_INTERNAL_ERROR(GNX_LUTMASK(7, 0), "num_inputs <= MAX_INPUTS");
    EXPECT_INTERNAL_ERROR(GNX_LUTMASK(4, 1).invert_input(4), "input < m_num_inputs");
    // This bound is MAX_INPUTS rather than the mask's count, so input 6 fails even on a four-input
    // mask, while inputs 4 and 5 are accepted.
    EXPECT_INTERNAL_ERROR(GNX_LUTMASK(4, 1).is_independent_of(6), "input < MAX_INPUTS");
    EXPECT_INTERNAL_ERROR(gnx_lut_bitmask(64), "row < 64");
}

}  // namespace
