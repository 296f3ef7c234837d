/*
 * Builds, serves and frees the transceiver value tables and the default word-alignment pattern.
 * All of them live in one heap object. The step function deletes that object and, when asked to
 * build, makes a new one. The accessors read through a checked pointer, so a read before the build
 * step, or after an unload step, is an internal error rather than a null dereference. Lookups scan
 * one table for a text, ignoring letter case, and return the row's number.
 */
#include "gnx_kelt_wys_hssi_values.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_load.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_common/gen_util.h>

#include <array>
#include <memory>
#include <vector>

#define GNX_KELT_HSSI_VALUES_SOURCE_NAME "gnx_kelt_wys_tovreniigx"

namespace {

struct HSSI_VALUE_STATICS
{
    // Indexed by the GNX_KELT_HSSI_VALUE_TABLE value cast to size_t, so there is one slot per
    // enumerator.
    std::array<std::vector<GNX_KELT_HSSI_VALUE_ROW>, 4> tables;
    std::string s_default_align_pattern = "0101111100";
};

// A plain pointer, so that no static destructor runs before the unload step frees it.
HSSI_VALUE_STATICS* s_hssi_values = nullptr;

// Rows numbered 1, 2, 3 ... in order.
std::vector<GNX_KELT_HSSI_VALUE_ROW> numbered_rows(std::initializer_list<const char*> texts)
{
    std::vector<GNX_KELT_HSSI_VALUE_ROW> rows;
    // The size before each push plus one gives the number. For {a, b} the rows are a=1 and b=2, so
    // no row is ever 0.
    for (const char* text : texts) rows.push_back({text, int(rows.size()) + 1});
    return rows;
}

const HSSI_VALUE_STATICS& hssi_values()
{
    // Reached before the build step has run or after an unload step, while the pointer is null.
    if (s_hssi_values == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_HSSI_VALUES_SOURCE_NAME, "s_default_align_pattern");
    return *s_hssi_values;
}

}  // namespace

void gnx_kelt_wys_hssi_value_statics_step(bool build)
{
    // Frees any earlier statics, so a second build does not leak them; deleting null does nothing.
    delete s_hssi_values;
    s_hssi_values = nullptr;
    // An unload leaves the pointer null, so later reads report the error above.
    if (!build) return;
    // Held by unique_ptr while filling, so a throw frees the partial object and the global stays
    // null.
    auto statics = std::make_unique<HSSI_VALUE_STATICS>();
    statics->tables[std::size_t(GNX_KELT_HSSI_VALUE_TABLE::RX_CRU_CLOCK)] = numbered_rows(
        {WYS_TOVRENIIGX_CLK_VALUE_IQ0, WYS_TOVRENIIGX_CLK_VALUE_IQ1, WYS_TOVRENIIGX_CLK_VALUE_IQ2,
         WYS_TOVRENIIGX_CLK_VALUE_IQ3, WYS_TOVRENIIGX_CLK_VALUE_IQ4, WYS_TOVRENIIGX_CLK_VALUE_PLD_CRU_CLK,
         WYS_TOVRENIIGX_CLK_VALUE_REFCLK0, WYS_TOVRENIIGX_CLK_VALUE_REFCLK1, WYS_TOVRENIIGX_CLK_VALUE_CMU_DIV_CLK});
    statics->tables[std::size_t(GNX_KELT_HSSI_VALUE_TABLE::TX_PLL)] =
        numbered_rows({WYS_TOVRENIIGX_PLL_VALUE_PLL0, WYS_TOVRENIIGX_PLL_VALUE_PLL1});
    // This table shares its first five texts and both reference clocks with RX_CRU_CLOCK at the
    // same numbers. For example, IQ0 is 1 and REFCLK0 is 7 in both. Row 6 is PLD_CLK here, not
    // PLD_CRU_CLK.
    statics->tables[std::size_t(GNX_KELT_HSSI_VALUE_TABLE::PLL_INCLK)] = numbered_rows(
        {WYS_TOVRENIIGX_CLK_VALUE_IQ0, WYS_TOVRENIIGX_CLK_VALUE_IQ1, WYS_TOVRENIIGX_CLK_VALUE_IQ2,
         WYS_TOVRENIIGX_CLK_VALUE_IQ3, WYS_TOVRENIIGX_CLK_VALUE_IQ4, WYS_TOVRENIIGX_CLK_VALUE_PLD_CLK,
         WYS_TOVRENIIGX_CLK_VALUE_REFCLK0, WYS_TOVRENIIGX_CLK_VALUE_REFCLK1});
    statics->tables[std::size_t(GNX_KELT_HSSI_VALUE_TABLE::CMU_DIVIDER)] =
        numbered_rows({WYS_TOVRENIIGX_PLL_VALUE_PLL0, WYS_TOVRENIIGX_PLL_VALUE_PLL1, WYS_TOVRENIIGX_PLL_VALUE_PLL2});
    // Published only once every table is filled.
    s_hssi_values = statics.release();
}

std::span<const GNX_KELT_HSSI_VALUE_ROW> gnx_kelt_wys_hssi_value_table(GNX_KELT_HSSI_VALUE_TABLE table)
{
    return hssi_values().tables[std::size_t(table)];
}

int gnx_kelt_wys_hssi_lookup_value(std::span<const GNX_KELT_HSSI_VALUE_ROW> rows, const char* text)
{
    // Null gives 0, the same answer as no match; no row uses 0.
    if (text == nullptr) return 0;
    // Linear scan, and the first row whose text matches wins. With TX_PLL, "pll1" in any case
    // gives 2.
    for (const GNX_KELT_HSSI_VALUE_ROW& row : rows)
        if (gen_stricmp(row.text, text) == 0) return row.value;
    return 0;
}

// The reference stays valid only until the next step call frees the statics.
const std::string& gnx_kelt_wys_hssi_default_align_pattern() { return hssi_values().s_default_align_pattern; }
