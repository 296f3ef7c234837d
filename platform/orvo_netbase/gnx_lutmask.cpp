/*
 * Implements GNX_LUTMASK's table operations on one 64-bit word, with bit r holding row r.
 * set_value and set_num_inputs keep bits above the mask's 2^n rows at 0. The value constructor
 * goes through set_value, so results such as ~ are masked back to the rows. Input-wise operations
 * pair each row with the row that differs only in one input bit, using the table of rows where
 * each input is 1. The binary operators first bring both masks to the same input count through
 * widen_both.
 */
#include "gnx_lutmask.h"

#include <orvo_messages/msg_internal_error.h>

namespace {

constexpr const char* MODULE = "GNX_NETBASE";

// Rows where input i is 1, over six inputs.
constexpr std::uint64_t k_input_rows[6] = {
    0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
    0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull,
};

}  // namespace

std::uint64_t gnx_lut_bitmask(std::uint32_t row)
{
    MSG_ASSERT_MODULE(MODULE, row < 64);
    // Row 5 gives 32.
    return std::uint64_t{1} << row;
}

void GNX_LUTMASK::set_value(std::uint32_t num_inputs, std::uint64_t value)
{
    MSG_ASSERT_MODULE(MODULE, num_inputs <= MAX_INPUTS);
    m_num_inputs = num_inputs;
    // With 2 inputs, value 0xFF keeps only 0xF.
    m_value = value & all_rows(num_inputs);
}

void GNX_LUTMASK::set_num_inputs(std::uint32_t num_inputs)
{
    MSG_ASSERT_MODULE(MODULE, num_inputs <= MAX_INPUTS);
    // Each step copies the table into the rows above it, so the new input does not matter. The
    // 1-input table 0b10 becomes the 2-input 0b1010.
    while (m_num_inputs < num_inputs) {
        const std::uint32_t rows = 1u << m_num_inputs;
        m_value |= m_value << rows;
        ++m_num_inputs;
    }
    // Narrowing skips the loop, and the mask keeps only the low rows.
    m_num_inputs = num_inputs;
    m_value &= all_rows(num_inputs);
}

bool GNX_LUTMASK::get_row(std::uint32_t row) const
{
    MSG_ASSERT_MODULE(MODULE, row < num_rows());
    return (m_value >> row) & 1u;
}

GNX_LUTMASK GNX_LUTMASK::imask(std::uint32_t num_inputs, GNX_LUTMASK_INPUT_TYPE input)
{
    MSG_ASSERT_MODULE(MODULE, input < num_inputs && num_inputs <= MAX_INPUTS);
    // The constructor masks the six-input pattern down to num_inputs inputs, e.g. imask(2, 1) is 1
    // in rows 2 and 3.
    return GNX_LUTMASK(num_inputs, k_input_rows[input]);
}

GNX_LUTMASK GNX_LUTMASK::get_vcc_mask(std::uint32_t num_inputs)
{
    // All ones, masked to the mask's rows by the constructor.
    return GNX_LUTMASK(num_inputs, ~std::uint64_t{0});
}

GNX_LUTMASK GNX_LUTMASK::get_gnd_mask(std::uint32_t num_inputs)
{
    return GNX_LUTMASK(num_inputs, 0);
}

bool GNX_LUTMASK::is_independent_of(GNX_LUTMASK_INPUT_TYPE input) const
{
    MSG_ASSERT_MODULE(MODULE, input < MAX_INPUTS);
    if (input >= m_num_inputs) return true;
    const std::uint32_t shift = 1u << input;
    const std::uint64_t high = m_value & k_input_rows[input];
    const std::uint64_t low = m_value & ~k_input_rows[input];
    // Moving the rows where the input is 1 down by 2^input lines them up with their partners. For
    // input 0, row 1 is compared with row 0 and row 3 with row 2.
    return (high >> shift) == low;
}

GNX_LUTMASK& GNX_LUTMASK::invert_input(GNX_LUTMASK_INPUT_TYPE input)
{
    MSG_ASSERT_MODULE(MODULE, input < m_num_inputs);
    const std::uint32_t shift = 1u << input;
    const std::uint64_t high = m_value & k_input_rows[input];
    const std::uint64_t low = m_value & ~k_input_rows[input];
    // Shifting the high rows down and the low rows up by 2^input swaps each pair. The final mask
    // drops bits shifted past the top row.
    m_value = ((high >> shift) | (low << shift)) & all_rows(m_num_inputs);
    return *this;
}

GNX_LUTMASK& GNX_LUTMASK::switch_inputs(GNX_LUTMASK_INPUT_TYPE i, GNX_LUTMASK_INPUT_TYPE j)
{
    MSG_ASSERT_MODULE(MODULE, i < m_num_inputs && j < m_num_inputs);
    if (i == j) return *this;
    std::uint64_t result = 0;
    // Each set row r moves to s, which is r with bits i and j exchanged. With i 0 and j 1, row 1
    // moves to row 2 and rows 0 and 3 stay.
    for (std::uint32_t r = 0; r < num_rows(); ++r) {
        if (!((m_value >> r) & 1u)) continue;
        const std::uint32_t bi = (r >> i) & 1u;
        const std::uint32_t bj = (r >> j) & 1u;
        std::uint32_t s = r & ~((1u << i) | (1u << j));
        s |= (bi << j) | (bj << i);
        result |= std::uint64_t{1} << s;
    }
    m_value = result;
    return *this;
}

GNX_LUTMASK GNX_LUTMASK::get_sub_lutmask_from_4luts(bool b0, bool b1, bool b2, bool b3) const
{
    GNX_LUTMASK six = *this;
    // Widening first makes the quarters of a smaller mask copies of its table.
    six.set_num_inputs(MAX_INPUTS);
    const bool selected[4] = {b0, b1, b2, b3};
    std::uint64_t value = 0;
    std::uint32_t count = 0;
    for (std::uint32_t q = 0; q < 4; ++q) {
        if (!selected[q]) continue;
        // Each selected 16-bit quarter moves to the next free slot. Selecting Q1 and Q3 puts Q1 in
        // bits 0-15 and Q3 in bits 16-31.
        value |= ((six.m_value >> (16 * q)) & 0xFFFFu) << (16 * count);
        ++count;
    }
    const std::uint32_t inputs = count <= 1 ? 4 : (count == 2 ? 5 : 6);
    return GNX_LUTMASK(inputs, value);
}

GNX_LUTMASK GNX_LUTMASK::operator~() const
{
    // The constructor drops complemented bits above the rows.
    return GNX_LUTMASK(m_num_inputs, ~m_value);
}

std::uint64_t GNX_LUTMASK::widen_both(const GNX_LUTMASK& other)
{
    GNX_LUTMASK rhs = other;
    // Only the smaller side widens. This mask may grow in place, while other is left unchanged.
    if (rhs.m_num_inputs > m_num_inputs) set_num_inputs(rhs.m_num_inputs);
    if (m_num_inputs > rhs.m_num_inputs) rhs.set_num_inputs(m_num_inputs);
    return rhs.m_value;
}

GNX_LUTMASK& GNX_LUTMASK::operator&=(const GNX_LUTMASK& other)
{
    m_value &= widen_both(other);
    return *this;
}

GNX_LUTMASK& GNX_LUTMASK::operator|=(const GNX_LUTMASK& other)
{
    m_value |= widen_both(other);
    return *this;
}

GNX_LUTMASK& GNX_LUTMASK::operator^=(const GNX_LUTMASK& other)
{
    m_value ^= widen_both(other);
    return *this;
}

std::string GNX_LUTMASK::get_string_value(std::uint64_t value, std::uint32_t num_inputs)
{
    MSG_ASSERT_MODULE(MODULE, num_inputs <= MAX_INPUTS);
    value &= all_rows(num_inputs);
    const std::uint32_t rows = 1u << num_inputs;
    // 0 to 2 inputs give 1 digit, 3 give 2 and 6 give 16. For 3 inputs, 0x96 gives "96".
    const std::uint32_t digits = rows < 4 ? 1 : rows / 4;
    static const char k_hex[] = "0123456789ABCDEF";
    std::string text(digits, '0');
    // Digits are filled from the right, four rows each.
    for (std::uint32_t d = 0; d < digits; ++d) text[digits - 1 - d] = k_hex[(value >> (4 * d)) & 0xFu];
    return text;
}
