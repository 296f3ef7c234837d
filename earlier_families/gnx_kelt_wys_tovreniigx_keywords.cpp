// The keyword options of the earlier transceiver channels.

#include "gnx_kelt_wys_tovreniigx.h"

const GNX_KELT_TOVRENIIGX_KEYWORD* gnx_kelt_wys_tovreniigx_match_keyword(
    std::span<const GNX_KELT_TOVRENIIGX_KEYWORD> rows, const ZOL_ENUM_TRANSLATOR* translator, const char* text)
{
    for (const GNX_KELT_TOVRENIIGX_KEYWORD& row : rows) {
        if (gnx_kelt_earlier_same_text(text, row.text)) return &row;
        if (row.enum_text < 0 || translator == nullptr) continue;
        const char* alternative = translator->value_to_string(row.enum_text);
        if (alternative != nullptr && *alternative != '\0' && gnx_kelt_earlier_same_text(text, alternative)) return &row;
    }
    return nullptr;
}
