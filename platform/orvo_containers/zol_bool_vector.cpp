/*
 * The bit vector's words live in a heap array that grows by doubling. Every operation keeps two
 * rules: bits past the count in the last used word are clear, and words past the used ones are
 * zero. Writes through get_store are the only exception, and resize and clear_tail undo them.
 * count, any and equality read whole words, so they depend on these rules.
 */
#include "orvo_containers/zol_bool_vector.h"

#include <orvo_messages/msg_internal_error.h>

#include <bit>
#include <cstring>
#include <utility>

namespace {
constexpr const char* MODULE = "ZOL";
}

ZOL_BOOL_VECTOR::ZOL_BOOL_VECTOR(std::uint32_t bit_count, bool value) { resize(bit_count, value); }

ZOL_BOOL_VECTOR::ZOL_BOOL_VECTOR(std::string_view bits)
{
    // Bad text is reported as an internal error before the assignment, which would otherwise just
    // return false.
    MSG_ASSERT_MODULE(MODULE, is_bit_string(bits));
    assign_from_bit_string(bits);
}

ZOL_BOOL_VECTOR::ZOL_BOOL_VECTOR(const ZOL_BOOL_VECTOR& other)
{
    grow_words(other.get_store_size());
    // Only the used words are copied; the rest of the new array is already zero. An empty source
    // leaves the store unallocated.
    if (other.m_size) std::memcpy(m_store, other.m_store, other.get_store_size() * sizeof(STORE_WORD));
    m_size = other.m_size;
}

ZOL_BOOL_VECTOR::ZOL_BOOL_VECTOR(ZOL_BOOL_VECTOR&& other) noexcept
    : m_store(std::exchange(other.m_store, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity_words(std::exchange(other.m_capacity_words, 0))
{
}

ZOL_BOOL_VECTOR& ZOL_BOOL_VECTOR::operator=(const ZOL_BOOL_VECTOR& other)
{
    if (this != &other) {
        // Copying first means a failed allocation leaves *this unchanged.
        ZOL_BOOL_VECTOR copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ZOL_BOOL_VECTOR& ZOL_BOOL_VECTOR::operator=(ZOL_BOOL_VECTOR&& other) noexcept
{
    if (this != &other) {
        delete[] m_store;
        m_store = std::exchange(other.m_store, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity_words = std::exchange(other.m_capacity_words, 0);
    }
    return *this;
}

ZOL_BOOL_VECTOR::~ZOL_BOOL_VECTOR() { delete[] m_store; }

bool ZOL_BOOL_VECTOR::is_bit_string(std::string_view text)
{
    // The count is 32-bit, so longer text is refused; empty text is valid and gives an empty
    // vector.
    if (text.size() > 0xFFFFFFFFu) return false;
    for (char c : text)
        if (c != '0' && c != '1') return false;
    return true;
}

bool ZOL_BOOL_VECTOR::assign_from_bit_string(std::string_view text)
{
    if (!is_bit_string(text)) return false;
    const auto n = static_cast<std::uint32_t>(text.size());
    // Shrinking to 0 zeroes every old word, so growing to n starts all clear and only the '1's
    // need setting.
    resize(0);
    resize(n);
    // Character n-1-i gives bit i: "110" sets bits 1 and 2, value 6.
    for (std::uint32_t i = 0; i < n; ++i)
        if (text[n - 1 - i] == '1') m_store[i / 32] |= STORE_WORD{1} << (i % 32);
    return true;
}

std::string ZOL_BOOL_VECTOR::to_bit_string() const
{
    std::string out(m_size, '0');
    for (std::uint32_t i = 0; i < m_size; ++i)
        if (test(i)) out[m_size - 1 - i] = '1';
    return out;
}

void ZOL_BOOL_VECTOR::grow_words(std::uint32_t words)
{
    if (words <= m_capacity_words) return;
    std::uint32_t cap = m_capacity_words ? m_capacity_words : 1;
    while (cap < words) cap = cap > 0x7FFFFFFFu ? words : cap * 2;
    // The parentheses zero-fill the new words, which keeps words past the used ones zero.
    auto* store = new STORE_WORD[cap]();
    if (m_store) std::memcpy(store, m_store, m_capacity_words * sizeof(STORE_WORD));
    delete[] m_store;
    m_store = store;
    m_capacity_words = cap;
}

void ZOL_BOOL_VECTOR::reserve(std::uint32_t bit_count)
{
    // The sum is done in 64 bits so that 0xFFFFFFFF bits gives 134217728 words instead of
    // wrapping.
    grow_words(static_cast<std::uint32_t>((std::uint64_t{bit_count} + 31) / 32));
}

void ZOL_BOOL_VECTOR::clear_tail()
{
    // Clears the bits of the last used word at or beyond m_size; words past
    // the used ones are always zero.
    if (m_size % 32) m_store[m_size / 32] &= (STORE_WORD{1} << (m_size % 32)) - 1;
}

void ZOL_BOOL_VECTOR::resize(std::uint32_t bit_count, bool value)
{
    const std::uint32_t old = m_size;
    const std::uint32_t old_words = get_store_size();
    reserve(bit_count);
    if (bit_count <= old) {
        m_size = bit_count;
        // A vector that never allocated has nothing to clear.
        if (m_capacity_words == 0) return;
        clear_tail();
        // Words no longer in use are zeroed to keep them clear for a later grow.
        for (std::uint32_t w = get_store_size(); w < old_words; ++w) m_store[w] = 0;
        return;
    }
    // With a size of 5, the mask 0x1F keeps only bits 0..4 of word 0, so the new bits start false
    // before value is applied.
    clear_tail();  // bits written through get_store past the old count
    m_size = bit_count;
    if (value)
        for (std::uint32_t i = old; i < bit_count; ++i) m_store[i / 32] |= STORE_WORD{1} << (i % 32);
}

void ZOL_BOOL_VECTOR::push_back(bool value)
{
    // Refusing at 0xFFFFFFFF stops m_size + 1 from wrapping to 0.
    MSG_ASSERT_MODULE(MODULE, m_size < 0xFFFFFFFFu);
    resize(m_size + 1, value);
}

bool ZOL_BOOL_VECTOR::test(std::uint32_t index) const
{
    MSG_ASSERT_MODULE(MODULE, index < size());
    return (m_store[index / 32] >> (index % 32)) & 1u;
}

void ZOL_BOOL_VECTOR::set(std::uint32_t index, bool value)
{
    MSG_ASSERT_MODULE(MODULE, index < size());
    const STORE_WORD bit = STORE_WORD{1} << (index % 32);
    if (value)
        m_store[index / 32] |= bit;
    else
        m_store[index / 32] &= ~bit;
}

void ZOL_BOOL_VECTOR::set_all()
{
    for (std::uint32_t w = 0; w < get_store_size(); ++w) m_store[w] = ~STORE_WORD{0};
    // Filling whole words sets bits past the count, so the tail is cleared again.
    if (m_size) clear_tail();
}

void ZOL_BOOL_VECTOR::reset_all()
{
    for (std::uint32_t w = 0; w < get_store_size(); ++w) m_store[w] = 0;
}

bool ZOL_BOOL_VECTOR::any() const
{
    for (std::uint32_t w = 0; w < get_store_size(); ++w)
        if (m_store[w]) return true;
    return false;
}

std::uint32_t ZOL_BOOL_VECTOR::count() const
{
    std::uint32_t n = 0;
    // Counts whole used words, relying on the tail bits being clear.
    for (std::uint32_t w = 0; w < get_store_size(); ++w) n += static_cast<std::uint32_t>(std::popcount(m_store[w]));
    return n;
}

const ZOL_BOOL_VECTOR::STORE_WORD& ZOL_BOOL_VECTOR::get_store(std::uint32_t store_index) const
{
    MSG_ASSERT_MODULE(MODULE, store_index < get_store_size());
    return m_store[store_index];
}

ZOL_BOOL_VECTOR::STORE_WORD& ZOL_BOOL_VECTOR::get_store(std::uint32_t store_index)
{
    MSG_ASSERT_MODULE(MODULE, store_index < get_store_size());
    return m_store[store_index];
}

bool operator==(const ZOL_BOOL_VECTOR& a, const ZOL_BOOL_VECTOR& b)
{
    if (a.m_size != b.m_size) return false;
    // Equal counts mean equal word counts, so b is never read past its used words.
    for (std::uint32_t w = 0; w < a.get_store_size(); ++w)
        if (a.m_store[w] != b.m_store[w]) return false;
    return true;
}
