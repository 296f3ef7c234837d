#pragma once
// FNV-1a over a stream of texts and numbers: the digests of the tests that
// compare a netlist (or what a run did to it) with a recorded or earlier one.

#include <cstdint>
#include <string>

class GNX_TEST_DIGEST
{
public:
    // A text and its end, so that "ab","c" and "a","bc" differ.
    void add(const std::string& text)
    {
        for (unsigned char ch : text) byte(ch);
        byte(0);
    }
    void add(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i) byte(std::uint8_t(value >> (8 * i)));
    }
    std::uint64_t value() const { return m_hash; }

private:
    void byte(std::uint8_t b)
    {
        m_hash ^= b;
        m_hash *= 0x100000001b3ULL;
    }
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};
