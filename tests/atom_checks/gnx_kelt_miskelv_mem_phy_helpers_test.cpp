// The memory-PHY RAM-content operations.

#include "gnx_kelt_miskelv_mem_phy_helpers.h"
#include "gnx_test_support.h"

#include <orvo_containers/zol_bool_vector.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mem_phy_tests {
namespace {

using PHY = GNX_KELT_MISKELV_MEM_PHY_HELPERS;

// Bits in index order, from a text of '0' and '1'.
ZOL_BOOL_VECTOR phy_bits(const std::string& text)
{
    // Bit i takes character i, so "100110" sets bits 0, 3 and 4.
    ZOL_BOOL_VECTOR bits(std::uint32_t(text.size()));
    for (std::uint32_t i = 0; i < text.size(); ++i) bits.set(i, text[i] == '1');
    return bits;
}

std::string phy_text(const ZOL_BOOL_VECTOR& bits)
{
    std::string text;
    // The inverse of phy_bits: bit i becomes character i.
    for (std::uint32_t i = 0; i < bits.size(); ++i) text += bits.test(i) ? '1' : '0';
    return text;
}

// What the dump writes, read back from a real temporary stream.
std::string dumped(const ZOL_BOOL_VECTOR& content, std::uint32_t width, std::uint32_t rows)
{
    // A real FILE* is needed by the dump. The stream is rewound after the dump so fgetc reads from
    // the start, and it is closed before returning.
    std::FILE* stream = std::tmpfile();
    EXPECT_NE(stream, nullptr);
    PHY::dump_hphy_ram_content(stream, content, width, rows);
    std::rewind(stream);
    std::string text;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) text += char(c);
    std::fclose(stream);
    return text;
}

TEST(MemPhyHelpers, TransposeAndItsRoundTrip)
{
    ZOL_BOOL_VECTOR content = phy_bits("100110");  // 2 rows: 1 0 0 / 1 1 0
    // Calling transpose again with the two sizes swapped undoes it, which the second expectation
    // checks.
    PHY::transpose_hphy_ram_content(content, 2, 3);
    EXPECT_EQ(phy_text(content), "110100");  // 3 rows: 1 1 / 0 1 / 0 0
    PHY::transpose_hphy_ram_content(content, 3, 2);
    EXPECT_EQ(phy_text(content), "100110");

    ZOL_BOOL_VECTOR wide = phy_bits("101100111000");
    // Twelve bits taken as 3 by 4 and transposed back must come out unchanged.
    PHY::transpose_hphy_ram_content(wide, 3, 4);
    PHY::transpose_hphy_ram_content(wide, 4, 3);
    EXPECT_EQ(phy_text(wide), "101100111000");
}

TEST(MemPhyHelpers, ReverseRows)
{
    ZOL_BOOL_VECTOR content = phy_bits("110011001101");
    // Read as three rows of four bits, each row's bits are reversed in place: 1100 becomes 0011,
    // 1100 becomes 0011 and 1101 becomes 1011.
    PHY::reverse_row_hphy_ram_content(content, 4, 3);
    EXPECT_EQ(phy_text(content), "001100111011");
}

TEST(MemPhyHelpers, DumpAndTextConversion)
{
    const ZOL_BOOL_VECTOR content = phy_bits("100110");
    // Each row is written after a newline, and nothing follows the last row.
    EXPECT_EQ(dumped(content, 3, 2), "\n100\n110");
    std::string text = "old";
    // The old string is replaced by the bits, row after row.
    PHY::convert_ram_content_to_string(text, content, 3, 2);
    EXPECT_EQ(text, "100110");
    // Fewer cells than bits read the first ones only.
    PHY::convert_ram_content_to_string(text, content, 2, 2);
    EXPECT_EQ(text, "1001");
    // The dump likewise reads only the first four of the six bits.
    EXPECT_EQ(dumped(content, 2, 2), "\n10\n01");
}

TEST(MemPhyHelpers, SizesThatDoNotFitStop)
{
    ZOL_BOOL_VECTOR content = phy_bits("100110");
    // Two by two is 4 cells against 6 bits, so the call stops with the internal error.
    EXPECT_INTERNAL_ERROR_TEXT(PHY::transpose_hphy_ram_content(content, 2, 2), "RAM Content size is not as expected!");
    // Four by two is 8 cells, again not the 6 bits present.
    EXPECT_INTERNAL_ERROR_TEXT(PHY::reverse_row_hphy_ram_content(content, 4, 2),
                               "RAM Content size is not as expected!");
    // 2^16 x 2^16 cells overflow 32 bits to 0: still not the content's size.
    ZOL_BOOL_VECTOR empty;
    EXPECT_INTERNAL_ERROR_TEXT(PHY::transpose_hphy_ram_content(empty, 65536, 65536),
                               "RAM Content size is not as expected!");
    // The failed calls leave the content unchanged.
    EXPECT_EQ(phy_text(content), "100110");

    std::string text = "old";
    // Seven cells exceed the six bits, so asking for more cells than exist fails while asking for
    // fewer is accepted.
    EXPECT_INTERNAL_ERROR_TEXT(PHY::convert_ram_content_to_string(text, content, 7, 1),
                               "RAM Content size is not as expected!");
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_INTERNAL_ERROR_TEXT(PHY::dump_hphy_ram_content(stream, content, 4, 2),
                               "RAM Content size is not as expected!");
    // A position of 0 shows that nothing was written before the size check stopped the dump.
    EXPECT_EQ(std::ftell(stream), 0);
    std::fclose(stream);
}

TEST(MemPhyHelpers, NoRowsOrNoWidthChangeAndWriteNothing)
{
    ZOL_BOOL_VECTOR empty;
    // With a zero size and empty content, neither call raises the size error or changes anything.
    PHY::transpose_hphy_ram_content(empty, 0, 5);
    PHY::reverse_row_hphy_ram_content(empty, 0, 5);
    PHY::reverse_row_hphy_ram_content(empty, 5, 0);
    EXPECT_EQ(empty.size(), 0u);

    const ZOL_BOOL_VECTOR content = phy_bits("1011");
    // A zero width or a zero row count writes nothing, even though the content holds four bits.
    EXPECT_EQ(dumped(content, 0, 4), "");
    EXPECT_EQ(dumped(content, 4, 0), "");
    std::string text = "old";
    PHY::convert_ram_content_to_string(text, content, 0, 4);
    // A zero width still clears the old text to an empty string.
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace mem_phy_tests
