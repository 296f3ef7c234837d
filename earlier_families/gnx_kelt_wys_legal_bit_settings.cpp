/*
 * Builds the text that lists a bit's legal settings, such as "0, 2 or 5", from the table indexes
 * whose entries are positive.
 */
#include "gnx_kelt_wys_legal_bit_settings.h"

std::string& gnx_kelt_wys_format_legal_bit_settings(std::string& result, const int table[], int count, int n)
{
    result.clear();
    int written = 0;
    for (int j = 0; j < count && written < n; ++j) {
        if (table[j] <= 0) continue;
        if (written > 0) result += written < n - 1 ? ", " : " or ";
        result += std::to_string(j);
        ++written;
    }
    return result;
}
