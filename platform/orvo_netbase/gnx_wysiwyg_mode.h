#pragma once
// GNX_WYSIWYG_MODE: the 192-bit set of an atom's mode bits, numbered by
// GNX_WYSIWYG_BITS_ENUM. Stored as six 32-bit words (bit b in word b / 32).

#include <orvo_messages/msg_internal_error.h>

#include <array>
#include <cstdint>

enum GNX_WYSIWYG_BITS_ENUM : std::uint32_t
{
    GNX_WYSIWYG_ARITHMETIC = 1,
    GNX_WYSIWYG_INPUT = 12,
    GNX_WYSIWYG_OUTPUT = 13,
    GNX_WYSIWYG_BIDIR = 14,
    GNX_WYSIWYG_PHASE_SHIFT_A = 42,
    GNX_WYSIWYG_PHASE_SHIFT_B = 43,
    GNX_WYSIWYG_PHASE_SHIFT_C = 44,
    GNX_WYSIWYG_KEEP_VCC_OE = 50,
    GNX_WYSIWYG_TAP_RESTRICT_A = 63,
    GNX_WYSIWYG_TAP_RESTRICT_B = 64,
    GNX_WYSIWYG_TAP_RESTRICT_C = 65,
    // Operation modes of the DSP output block of earlier families.
    GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY = 91,
    GNX_WYSIWYG_MAC_OUT_ACCUMULATOR = 92,
    GNX_WYSIWYG_MAC_OUT_ACCUMULATOR_CHAIN_OUT = 93,
    GNX_WYSIWYG_MAC_OUT_ONE_LEVEL_ADDER = 94,
    GNX_WYSIWYG_MAC_OUT_LOOPBACK = 95,
    GNX_WYSIWYG_MAC_OUT_TWO_LEVEL_ADDER = 96,
    GNX_WYSIWYG_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT = 97,
    GNX_WYSIWYG_MAC_OUT_36_BIT_MULTIPLY = 98,
    GNX_WYSIWYG_MAC_OUT_DYNAMIC = 99,
    GNX_WYSIWYG_MAC_OUT_SHIFT = 100,
    GNX_WYSIWYG_MAC_OUT_DOUBLE = 101,
    GNX_WYSIWYG_RAM_BLOCK_TYPE_A = 108,
    GNX_WYSIWYG_RAM_BLOCK_TYPE_B = 110,
    GNX_WYSIWYG_MIXED_PORT_FEED_A = 111,
    GNX_WYSIWYG_MIXED_PORT_FEED_B = 112,
    GNX_WYSIWYG_CONTENT_BY_PORT_A = 116,
    GNX_WYSIWYG_CONTENT_BY_PORT_B = 117,
    GNX_WYSIWYG_SHARED_ARITH = 118,
    GNX_WYSIWYG_FROM_USER = 119,
    GNX_WYSIWYG_EXTENDED_LUT = 120,
    GNX_WYSIWYG_DONT_TOUCH = 121,
    GNX_WYSIWYG_FEEDBACK_SELECT_A = 122,  // logic module: feedback pair A uses its second input
    GNX_WYSIWYG_FEEDBACK_SELECT_B = 123,  // logic module: feedback pair B uses its second input
    GNX_WYSIWYG_FF_BYPASSED = 124,
    GNX_WYSIWYG_FF_IS_LATCH = 125,
    GNX_WYSIWYG_KEEP_PERIPHERAL = 135,
    GNX_WYSIWYG_MIXED_PORT_FEED_C = 157,
    GNX_WYSIWYG_NUM_BITS = 192,  // also "no bit" in legal-value tables
};

class GNX_WYSIWYG_MODE
{
public:
    static constexpr std::uint32_t NUM_BITS = GNX_WYSIWYG_NUM_BITS;
    static constexpr std::uint32_t NUM_WORDS = NUM_BITS / 32;

    GNX_WYSIWYG_MODE() = default;
    // A mode holding one bit.
    explicit GNX_WYSIWYG_MODE(std::uint32_t bit) { set(bit); }

    bool test(std::uint32_t bit) const
    {
        check(bit);
        return (m_words[bit / 32] >> (bit % 32)) & 1u;
    }
    void set(std::uint32_t bit)
    {
        check(bit);
        m_words[bit / 32] |= 1u << (bit % 32);
    }
    void clear(std::uint32_t bit)
    {
        check(bit);
        m_words[bit / 32] &= ~(1u << (bit % 32));
    }
    // Clears every bit.
    void reset() { m_words.fill(0); }
    // Clears old_bit and sets new_bit.
    void replace(std::uint32_t old_bit, std::uint32_t new_bit)
    {
        clear(old_bit);
        set(new_bit);
    }
    // Adds every bit of other.
    GNX_WYSIWYG_MODE& operator|=(const GNX_WYSIWYG_MODE& other)
    {
        for (std::uint32_t w = 0; w < NUM_WORDS; ++w) m_words[w] |= other.m_words[w];
        return *this;
    }
    bool is_empty() const
    {
        for (std::uint32_t w : m_words)
            if (w != 0) return false;
        return true;
    }
    std::uint32_t count() const
    {
        std::uint32_t n = 0;
        for (std::uint32_t w : m_words) n += static_cast<std::uint32_t>(__builtin_popcount(w));
        return n;
    }

    bool operator==(const GNX_WYSIWYG_MODE& other) const { return m_words == other.m_words; }
    bool operator!=(const GNX_WYSIWYG_MODE& other) const { return !(*this == other); }

    // Raw words for the serializer: size() bits in NUM_WORDS words.
    static constexpr std::uint32_t size() { return NUM_BITS; }
    std::uint32_t get_word(std::uint32_t i) const
    {
        check_word(i);
        return m_words[i];
    }
    void set_word(std::uint32_t i, std::uint32_t value)
    {
        check_word(i);
        m_words[i] = value;
    }

private:
    static void check(std::uint32_t bit) { MSG_ASSERT_MODULE("GNX_NETBASE", bit < NUM_BITS); }
    static void check_word(std::uint32_t i) { MSG_ASSERT_MODULE("GNX_NETBASE", i < NUM_WORDS); }

    std::array<std::uint32_t, NUM_WORDS> m_words{};
};
