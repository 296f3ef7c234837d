#pragma once
// ZOL_BOOL_VECTOR: a bit vector kept as a bit count and 32-bit words.
//
// Bit i lives in word i / 32 at bit position i % 32; the stored form of a
// vector is its bit count followed by its (count + 31) / 32 words
// (get_store). Bits beyond the count in the last word are kept clear by every
// operation except writes through get_store. Two vectors are equal when their
// counts are equal and all their words (the last one whole) are equal.
//
// The object is 16 bytes, 8-aligned: word pointer, bit count, word capacity.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ZOL_BOOL_VECTOR
{
public:
    using STORE_WORD = std::uint32_t;

    ZOL_BOOL_VECTOR() = default;
    explicit ZOL_BOOL_VECTOR(std::uint32_t bit_count, bool value = false);
    // From a text of '0' and '1' characters, the last character giving bit 0.
    // Any other character is an internal error (check with is_bit_string).
    // (A text view, so that ZOL_BOOL_VECTOR(0) is a count, not a text.)
    explicit ZOL_BOOL_VECTOR(std::string_view bits);
    ZOL_BOOL_VECTOR(const ZOL_BOOL_VECTOR& other);
    ZOL_BOOL_VECTOR(ZOL_BOOL_VECTOR&& other) noexcept;
    ZOL_BOOL_VECTOR& operator=(const ZOL_BOOL_VECTOR& other);
    ZOL_BOOL_VECTOR& operator=(ZOL_BOOL_VECTOR&& other) noexcept;
    ~ZOL_BOOL_VECTOR();

    static bool is_bit_string(std::string_view text);
    // Replaces the content from a '0'/'1' text (last character = bit 0).
    // False, and the vector unchanged, when the text has another character.
    bool assign_from_bit_string(std::string_view text);
    // '0'/'1' text, highest bit first (empty for an empty vector).
    std::string to_bit_string() const;

    std::uint32_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::uint32_t capacity() const { return m_capacity_words * 32; }  // in bits
    // Changes the bit count; bits beyond the new count are cleared, new bits are `value`.
    void resize(std::uint32_t bit_count, bool value = false);
    void reserve(std::uint32_t bit_count);
    void clear() { resize(0); }  // count 0, storage kept
    void push_back(bool value);

    // Index at or beyond size() is an internal error.
    bool test(std::uint32_t index) const;
    bool operator[](std::uint32_t index) const { return test(index); }
    void set(std::uint32_t index, bool value = true);
    void reset(std::uint32_t index) { set(index, false); }
    void set_all();
    void reset_all();

    bool any() const;
    std::uint32_t count() const;  // bits set

    // Words in use: (size() + 31) / 32.
    std::uint32_t get_store_size() const { return (m_size + 31) / 32; }
    // Word `store_index` (< get_store_size(), else internal error).
    const STORE_WORD& get_store(std::uint32_t store_index) const;
    STORE_WORD& get_store(std::uint32_t store_index);

    friend bool operator==(const ZOL_BOOL_VECTOR& a, const ZOL_BOOL_VECTOR& b);

private:
    void grow_words(std::uint32_t words);
    void clear_tail();

    STORE_WORD* m_store = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity_words = 0;
};
static_assert(sizeof(ZOL_BOOL_VECTOR) == 16 && alignof(ZOL_BOOL_VECTOR) == 8);
