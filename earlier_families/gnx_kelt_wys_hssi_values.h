#pragma once
// The statics of the earlier transceiver family, made when the library is
// loaded (persist/gnx_kelt_load.h) and freed when it is unloaded: four
// tables that turn a value text of the vocabulary into its number (1, 2, 3
// ... in row order), and the default word-alignment pattern. The rows point
// at the vocabulary's constant texts and own nothing. Read-only after load.

#include <span>
#include <string>

struct GNX_KELT_HSSI_VALUE_ROW
{
    const char* text;
    int value;
};

enum class GNX_KELT_HSSI_VALUE_TABLE
{
    RX_CRU_CLOCK,  // receiver CRU clock values, 9 rows
    TX_PLL,        // transmitter PLL values, 2 rows
    PLL_INCLK,     // PLL input clock values, 8 rows
    CMU_DIVIDER,   // CMU divider values, 3 rows
};

// The rows of a table; internal error while the library is not loaded.
std::span<const GNX_KELT_HSSI_VALUE_ROW> gnx_kelt_wys_hssi_value_table(GNX_KELT_HSSI_VALUE_TABLE table);
// The number of the row whose text equals `text` (any letter case); 0 for
// a text in no row, or for null.
int gnx_kelt_wys_hssi_lookup_value(std::span<const GNX_KELT_HSSI_VALUE_ROW> rows, const char* text);
// s_default_align_pattern, "0101111100"; internal error while not loaded.
const std::string& gnx_kelt_wys_hssi_default_align_pattern();
