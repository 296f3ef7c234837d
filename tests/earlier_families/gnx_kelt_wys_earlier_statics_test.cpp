// The earlier transceiver family's load-time statics and the list of legal
// bit settings.

#include "gnx_kelt_load.h"
#include "gnx_kelt_wys_hssi_values.h"
#include "gnx_kelt_wys_legal_bit_settings.h"
#include "gnx_test_support.h"

#include <orvo_atominfo/wys_info.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TABLE = GNX_KELT_HSSI_VALUE_TABLE;

// Checks the earlier transceiver family's statics and its bit-settings formatter. Value tables
// have fixed row counts and look up texts regardless of letter case, giving 0 for an empty or null
// text. The tables and the model-type string are set up at fixed places in the library's load
// order and cannot be read after unload. The formatter both returns its list and writes it into
// its string argument.
TEST(EarlierStatics, ValueTablesLookUpTextsInAnyLetterCase)
{
    struct CASE
    {
        TABLE table;
        std::size_t rows;
        const char* text;
        int value;
    };
    const CASE cases[] = {
        {TABLE::RX_CRU_CLOCK, 9, "IQ0", 1},       {TABLE::RX_CRU_CLOCK, 9, "Pld_Cru_Clk", 6},
        {TABLE::RX_CRU_CLOCK, 9, "CMU_DIV_CLK", 9}, {TABLE::RX_CRU_CLOCK, 9, "pld_clk", 0},
        {TABLE::TX_PLL, 2, "PLL1", 2},            {TABLE::TX_PLL, 2, "pll2", 0},
        {TABLE::PLL_INCLK, 8, "PLD_CLK", 6},      {TABLE::PLL_INCLK, 8, "REFCLK1", 8},
        {TABLE::PLL_INCLK, 8, "cmu_div_clk", 0},  {TABLE::CMU_DIVIDER, 3, "Pll2", 3},
        {TABLE::CMU_DIVIDER, 3, "", 0},
    };
    for (const CASE& c : cases) {
        const auto rows = gnx_kelt_wys_hssi_value_table(c.table);
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(gnx_kelt_wys_hssi_lookup_value(rows, c.text), c.value) << c.text;
    }
    // A null text is accepted and gives 0 instead of stopping.
    EXPECT_EQ(gnx_kelt_wys_hssi_lookup_value(gnx_kelt_wys_hssi_value_table(TABLE::TX_PLL), nullptr), 0);
    EXPECT_EQ(gnx_kelt_wys_hssi_default_align_pattern(), "0101111100");
}

TEST(EarlierStatics, TheStaticsLiveFromLoadToUnload)
{
    const std::vector<std::string>& loaded = gnx_kelt_library_load_steps();
    // at gives a step's index in the load order, or the list's size if the step is absent.
    const auto at = [&](const char* name) { return std::find(loaded.begin(), loaded.end(), name) - loaded.begin(); };
    // The value tables must load immediately after the logic-cell port tables and immediately
    // before the model-type string.
    EXPECT_EQ(at("earlier transceiver value tables"), at("eight-input logic-cell port tables") + 1);
    EXPECT_EQ(at("GNX_KELT_VLDB_MODEL::s_model_type_string"), at("earlier transceiver value tables") + 1);

    gnx_kelt_library_unload();
    // After unload, reading the align pattern stops with a text naming the static.
    EXPECT_INTERNAL_ERROR(gnx_kelt_wys_hssi_default_align_pattern(), "s_default_align_pattern");
    // Reloading restores the static and leaves the library loaded for any test that runs later.
    gnx_kelt_library_load();
    EXPECT_EQ(gnx_kelt_wys_hssi_default_align_pattern(), "0101111100");
}

TEST(EarlierStatics, LegalBitSettingsList)
{
    // The expected texts list the indices of the first count entries whose values are positive, at
    // most n of them, with "or" before the last. In table, indices 1, 3 and 4 hold 3, 2 and 5, so
    // n=3 gives "1, 3 or 4" and n=2 gives "1 or 3". With count 3, only index 1 qualifies.
    const int table[] = {0, 3, -1, 2, 5};
    const int one[] = {0, 0, 4};
    const int none[] = {0, -2};
    struct CASE
    {
        const int* table;
        int count;
        int n;
        const char* text;
    };
    const CASE cases[] = {
        {table, 5, 3, "1, 3 or 4"}, {table, 5, 2, "1 or 3"}, {table, 5, 1, "1"}, {table, 5, 0, ""},
        {table, 3, 3, "1"},         {one, 3, 3, "2"},        {none, 2, 2, ""},
    };
    for (const CASE& c : cases) {
        // Starting from "old" shows the function replaces the text rather than appending to it.
        std::string text = "old";
        EXPECT_EQ(gnx_kelt_wys_format_legal_bit_settings(text, c.table, c.count, c.n), c.text);
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace
