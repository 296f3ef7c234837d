#pragma once
// GNX_LUTMASK: the truth table of a LUT of up to six inputs.
//
// Row r (bit r of the 64-bit table) is the output for the input values whose
// binary number is r: input i gives bit i of r. Only the 2^n low bits of an
// n-input mask count; the others are kept 0, so equality compares functions
// over the same number of inputs. Operators on two masks of different input
// counts first widen the smaller one (the table repeated, so it does not
// depend on the added inputs).
//
// Quarters of a six-input mask: Q0 bits 0-15 (inputs 4 and 5 both 0), Q1 bits
// 16-31, Q2 bits 32-47, Q3 bits 48-63; each is a four-input mask of inputs 0-3.

#include <cstdint>
#include <string>

using GNX_LUTMASK_INPUT_TYPE = std::uint32_t;

// The one-row mask with only `row` set.
std::uint64_t gnx_lut_bitmask(std::uint32_t row);

class GNX_LUTMASK
{
public:
    static constexpr std::uint32_t MAX_INPUTS = 6;
    static std::uint32_t max_num_inputs() { return MAX_INPUTS; }

    GNX_LUTMASK() = default;
    GNX_LUTMASK(std::uint32_t num_inputs, std::uint64_t value) { set_value(num_inputs, value); }

    // num_inputs inputs and the given table (bits above 2^num_inputs dropped).
    void set_value(std::uint32_t num_inputs, std::uint64_t value);
    // The same function over num_inputs inputs: widening repeats the table,
    // narrowing keeps the low rows.
    void set_num_inputs(std::uint32_t num_inputs);

    std::uint64_t get_value() const { return m_value; }
    std::uint32_t get_num_inputs() const { return m_num_inputs; }
    std::uint32_t num_rows() const { return 1u << m_num_inputs; }
    bool get_row(std::uint32_t row) const;

    // The n-input mask that is 1 exactly in the rows where input i is 1.
    static GNX_LUTMASK imask(std::uint32_t num_inputs, GNX_LUTMASK_INPUT_TYPE input);
    static GNX_LUTMASK get_vcc_mask(std::uint32_t num_inputs);
    static GNX_LUTMASK get_gnd_mask(std::uint32_t num_inputs);

    bool is_vcc() const { return m_value == all_rows(m_num_inputs); }
    bool is_gnd() const { return m_value == 0; }
    bool is_constant() const { return is_vcc() || is_gnd(); }

    // True when every row r equals row r with bit `input` flipped. An input at
    // or beyond the mask's input count cannot matter.
    bool is_independent_of(GNX_LUTMASK_INPUT_TYPE input) const;

    // The function of the complemented input: rows r and r ^ (1 << input) swap.
    GNX_LUTMASK& invert_input(GNX_LUTMASK_INPUT_TYPE input);
    // The function with inputs i and j exchanged.
    GNX_LUTMASK& switch_inputs(GNX_LUTMASK_INPUT_TYPE i, GNX_LUTMASK_INPUT_TYPE j);

    // The sub-mask of the four-input quarters selected by b0..b3 (of this mask
    // seen as a six-input mask), selected quarters placed one after the other
    // from the low end: one quarter gives a 4-input mask, two a 5-input mask
    // (the second quarter selected by input 4), three or four a 6-input mask
    // (a missing fourth quarter is 0). Nothing selected gives a 4-input 0.
    GNX_LUTMASK get_sub_lutmask_from_4luts(bool b0, bool b1, bool b2, bool b3) const;

    GNX_LUTMASK operator~() const;
    GNX_LUTMASK& operator&=(const GNX_LUTMASK& other);
    GNX_LUTMASK& operator|=(const GNX_LUTMASK& other);
    GNX_LUTMASK& operator^=(const GNX_LUTMASK& other);
    friend GNX_LUTMASK operator&(GNX_LUTMASK a, const GNX_LUTMASK& b) { return a &= b; }
    friend GNX_LUTMASK operator|(GNX_LUTMASK a, const GNX_LUTMASK& b) { return a |= b; }
    friend GNX_LUTMASK operator^(GNX_LUTMASK a, const GNX_LUTMASK& b) { return a ^= b; }
    bool operator==(const GNX_LUTMASK& other) const
    {
        return m_num_inputs == other.m_num_inputs && m_value == other.m_value;
    }
    bool operator!=(const GNX_LUTMASK& other) const { return !(*this == other); }

    // Text form of a table over n inputs: upper-case hexadecimal, 2^n / 4
    // digits (at least one), most significant row first.
    static std::string get_string_value(std::uint64_t value, std::uint32_t num_inputs);
    std::string get_string_value(std::uint32_t num_inputs) const { return get_string_value(m_value, num_inputs); }
    std::string get_string_value() const { return get_string_value(m_value, m_num_inputs); }

private:
    static std::uint64_t all_rows(std::uint32_t num_inputs)
    {
        return num_inputs >= 6 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (1u << num_inputs)) - 1);
    }
    // Widens this mask or a copy of `other` to the larger input count; returns the copy's table.
    std::uint64_t widen_both(const GNX_LUTMASK& other);

    std::uint32_t m_num_inputs = 0;
    std::uint64_t m_value = 0;
};

// Free form of the text of a mask value, as debug lines print it.
inline std::string get_string_value(std::uint64_t value, std::uint32_t num_inputs)
{
    return GNX_LUTMASK::get_string_value(value, num_inputs);
}
