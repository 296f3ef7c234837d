/*
 * Treats a RAM content bit vector as a row-major matrix and offers four static operations on it.
 * The two rewriting operations check that the size equals the matrix exactly, keep a copy of the
 * bits they still need to read, and write the result back in place. The two readers share
 * phy_read_rows, which checks that enough bits exist and hands each bit with its index to a
 * callback; one callback prints the bit and the other appends it to a string. The class holds no
 * state, so its special members are defaulted.
 */
#include "gnx_kelt_miskelv_mem_phy_helpers.h"

#include "gnx_kelt_assert.h"

#include <orvo_containers/zol_bool_vector.h>

#include <vector>

namespace {

constexpr const char* PHY_SIZE_ERROR = "RAM Content size is not as expected!";

// Both factors are widened before the multiply, so 65536 x 65536 gives 4294967296 instead of
// wrapping to 0 in 32 bits.
std::uint64_t phy_cells(std::uint32_t a, std::uint32_t b) { return std::uint64_t(a) * std::uint64_t(b); }

// Calls `emit` with each bit of the first width * rows, the content holding at least as many.
template <class EMIT>
void phy_read_rows(const ZOL_BOOL_VECTOR& content, std::uint32_t width, std::uint32_t rows, EMIT emit)
{
    const std::uint64_t cells = phy_cells(width, rows);
    GNX_KELT_ASSERT_TEXT(cells <= content.size(), PHY_SIZE_ERROR);
    // Bits past width * rows are never read, so a larger content is accepted.
    for (std::uint32_t i = 0; i < cells; ++i) emit(i, content.test(i));
}

}  // namespace

GNX_KELT_MISKELV_MEM_PHY_HELPERS::GNX_KELT_MISKELV_MEM_PHY_HELPERS() = default;
GNX_KELT_MISKELV_MEM_PHY_HELPERS& GNX_KELT_MISKELV_MEM_PHY_HELPERS::operator=(const GNX_KELT_MISKELV_MEM_PHY_HELPERS&) =
    default;
GNX_KELT_MISKELV_MEM_PHY_HELPERS::~GNX_KELT_MISKELV_MEM_PHY_HELPERS() = default;

void GNX_KELT_MISKELV_MEM_PHY_HELPERS::transpose_hphy_ram_content(ZOL_BOOL_VECTOR& content, std::uint32_t rows,
                                                                  std::uint32_t columns)
{
    const std::uint64_t cells = phy_cells(rows, columns);
    GNX_KELT_ASSERT_TEXT(cells == content.size(), PHY_SIZE_ERROR);
    // Each output bit reads a different source bit, so the reads come from this copy; reading
    // content itself would see bits that were already overwritten.
    const ZOL_BOOL_VECTOR original(content);
    for (std::uint32_t i = 0; i < cells; ++i) {
        // Output bit i sits in the transpose at row i / rows, column i % rows. For example, with
        // rows 2 and columns 3, i 3 gives row 1 and column 1 and reads original bit 1 * 3 + 1 = 4.
        const std::uint32_t row = i % rows;
        const std::uint32_t column = i / rows;
        content.set(i, original.test(row * columns + column));
    }
}

void GNX_KELT_MISKELV_MEM_PHY_HELPERS::reverse_row_hphy_ram_content(ZOL_BOOL_VECTOR& content, std::uint32_t width,
                                                                   std::uint32_t rows)
{
    GNX_KELT_ASSERT_TEXT(phy_cells(width, rows) == content.size(), PHY_SIZE_ERROR);
    // Each row is buffered before it is written back reversed, so a row 1100 of width 4 becomes
    // 0011. A width of 0 leaves both inner loops empty.
    std::vector<bool> row_bits(width);
    for (std::uint32_t r = 0; r < rows; ++r) {
        const std::uint32_t start = r * width;
        for (std::uint32_t j = 0; j < width; ++j) row_bits[j] = content.test(start + j);
        for (std::uint32_t j = 0; j < width; ++j) content.set(start + j, row_bits[width - 1 - j]);
    }
}

void GNX_KELT_MISKELV_MEM_PHY_HELPERS::dump_hphy_ram_content(std::FILE* stream, const ZOL_BOOL_VECTOR& content,
                                                            std::uint32_t width, std::uint32_t rows)
{
    phy_read_rows(content, width, rows, [stream, width](std::uint32_t i, bool bit) {
        // A newline opens every row, the first one included, so the output starts with a newline.
        if (i % width == 0) std::fputs("\n", stream);
        std::fputs(bit ? "1" : "0", stream);
    });
}

void GNX_KELT_MISKELV_MEM_PHY_HELPERS::convert_ram_content_to_string(std::string& text, const ZOL_BOOL_VECTOR& content,
                                                                    std::uint32_t width, std::uint32_t rows)
{
    // The text is cleared first so that it holds only this content's bits.
    text.clear();
    phy_read_rows(content, width, rows, [&text](std::uint32_t, bool bit) { text += bit ? '1' : '0'; });
}
