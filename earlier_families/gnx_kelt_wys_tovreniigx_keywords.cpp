// The keyword options of the earlier transceiver channels.

#include "gnx_kelt_wys_tovreniigx.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>

// Looks up option texts in fixed keyword lists. The match function walks a row list in order and
// returns the first row whose text equals the given text, or whose enum value, translated, equals
// it. The keywords function hands out one of five lists that are built once on first call and kept
// for the process. Matching returns null when no row fits or the list is empty.
const GNX_KELT_TOVRENIIGX_KEYWORD* gnx_kelt_wys_tovreniigx_match_keyword(
    std::span<const GNX_KELT_TOVRENIIGX_KEYWORD> rows, const ZOL_ENUM_TRANSLATOR* translator, const char* text)
{
    // The first matching row wins. A text equal to one row's text and to a later row's translation
    // gets the earlier row.
    for (const GNX_KELT_TOVRENIIGX_KEYWORD& row : rows) {
        if (gnx_kelt_earlier_same_text(text, row.text)) return &row;
        // A negative enum_text marks a row that matches by its text alone. A null translator
        // limits every row to its text.
        if (row.enum_text < 0 || translator == nullptr) continue;
        const char* alternative = translator->value_to_string(row.enum_text);
        // A null or empty translation is never compared, so it cannot make a row match.
        if (alternative != nullptr && *alternative != '\0' && gnx_kelt_earlier_same_text(text, alternative)) return &row;
    }
    return nullptr;
}

const std::vector<GNX_KELT_TOVRENIIGX_KEYWORD>& gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS list)
{
    // Statics built on the first call. The returned references stay valid for the process. Only
    // the self-test list has rows with an enum value (4, 5 and 6), so only those rows can match
    // through a translator.
    static const std::vector<GNX_KELT_TOVRENIIGX_KEYWORD> dprio_mode = {
        {WYS_TOVRENIIGX_MODE_NONE, 0, -1}, {WYS_TOVRENIIGX_MODE_PMA_ELECTRICALS, 1, -1}, {WYS_TOVRENIIGX_MODE_FULL, 2, -1}};
    static const std::vector<GNX_KELT_TOVRENIIGX_KEYWORD> protocol = {
        {WYS_TOVRENIIGX_MODE_BASIC, 3, -1}, {WYS_TOVRENIIGX_MODE_PIPE, 4, -1}, {WYS_TOVRENIIGX_MODE_XAUI, 2, -1}};
    static const std::vector<GNX_KELT_TOVRENIIGX_KEYWORD> channel_bonding = {{WYS_TOVRENIIGX_MODE_X8, 2, -1},
                                                                             {WYS_TOVRENIIGX_MODE_X4, 1, -1},
                                                                             {WYS_TOVRENIIGX_MODE_X8_UNBUNDLED, 4, -1},
                                                                             {WYS_TOVRENIIGX_MODE_X4_UNBUNDLED, 3, -1}};
    static const std::vector<GNX_KELT_TOVRENIIGX_KEYWORD> coding_8b10b = {
        {WYS_TOVRENIIGX_MODE_NORMAL, 1, -1}, {WYS_TOVRENIIGX_MODE_CASCADED, 2, -1}, {WYS_TOVRENIIGX_MODE_NONE, 0, -1}};
    static const std::vector<GNX_KELT_TOVRENIIGX_KEYWORD> self_test_mode = {
        {WYS_TOVRENIIGX_SELF_TEST_MODE_PRBS7, 0, -1},      {WYS_TOVRENIIGX_SELF_TEST_MODE_PRBS8, 1, -1},
        {WYS_TOVRENIIGX_SELF_TEST_MODE_PRBS10, 2, -1},     {WYS_TOVRENIIGX_SELF_TEST_MODE_PRBS23, 3, -1},
        {WYS_TOVRENIIGX_SELF_TEST_MODE_LOW_FREQ, 4, 4},    {WYS_TOVRENIIGX_SELF_TEST_MODE_MIXED_FREQ, 5, 5},
        {WYS_TOVRENIIGX_SELF_TEST_MODE_HIGH_FREQ, 6, 6},   {WYS_TOVRENIIGX_SELF_TEST_MODE_INCREMENTAL, 7, -1},
        {WYS_TOVRENIIGX_SELF_TEST_MODE_CJPAT, 8, -1},      {WYS_TOVRENIIGX_SELF_TEST_MODE_CRPAT, 9, -1}};
    // SELF_TEST_MODE, and any list value not named here, falls through to the self-test list.
    switch (list) {
    case GNX_KELT_TOVRENIIGX_KEYWORDS::DPRIO_MODE: return dprio_mode;
    case GNX_KELT_TOVRENIIGX_KEYWORDS::PROTOCOL: return protocol;
    case GNX_KELT_TOVRENIIGX_KEYWORDS::CHANNEL_BONDING: return channel_bonding;
    case GNX_KELT_TOVRENIIGX_KEYWORDS::CODING_8B10B: return coding_8b10b;
    case GNX_KELT_TOVRENIIGX_KEYWORDS::SELF_TEST_MODE: break;
    }
    return self_test_mode;
}
