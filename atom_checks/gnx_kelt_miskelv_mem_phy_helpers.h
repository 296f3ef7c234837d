#pragma once
// Operations on the RAM content of the miskel V hard memory PHY: a bit vector
// read as a matrix of rows of equal width, row-major (the element in row r and
// column k of rows w bits wide is bit r * w + k).
//
// The two in-place operations need the bit count to be exactly the matrix's
// size, and the two readers need it to hold at least width * rows bits; any
// other size is the internal error "RAM Content size is not as expected!".
// Sizes are multiplied in 64 bits.

#include <cstdint>
#include <cstdio>
#include <string>

class ZOL_BOOL_VECTOR;

class GNX_KELT_MISKELV_MEM_PHY_HELPERS
{
public:
    GNX_KELT_MISKELV_MEM_PHY_HELPERS();
    GNX_KELT_MISKELV_MEM_PHY_HELPERS& operator=(const GNX_KELT_MISKELV_MEM_PHY_HELPERS& other);
    ~GNX_KELT_MISKELV_MEM_PHY_HELPERS();

    // A rows x columns matrix becomes its columns x rows transpose.
    static void transpose_hphy_ram_content(ZOL_BOOL_VECTOR& content, std::uint32_t rows, std::uint32_t columns);
    // The bits of every row in reverse order.
    static void reverse_row_hphy_ram_content(ZOL_BOOL_VECTOR& content, std::uint32_t width, std::uint32_t rows);
    // Writes "\n" before each row and '1' or '0' per bit; no line break after the last row.
    static void dump_hphy_ram_content(std::FILE* stream, const ZOL_BOOL_VECTOR& content, std::uint32_t width,
                                      std::uint32_t rows);
    // Replaces `text` with '1' or '0' per bit, row after row, without separators.
    static void convert_ram_content_to_string(std::string& text, const ZOL_BOOL_VECTOR& content, std::uint32_t width,
                                              std::uint32_t rows);
};
