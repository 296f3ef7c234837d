// The routine of the I/O elements' mode-bit rows.

#include "gnx_kelt_wys_io_mode_rows.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_earlier_util.h"

#include <cstring>

void gnx_kelt_wys_set_io_mode_bits(GNX_KELT_WYSIWYG* atom, std::span<const GNX_KELT_IO_MODE_ROW> rows,
                                   const char* unit)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GNX_KELT_IO_MODE_ROW& row = rows[i];
        const char* value = gnx_kelt_earlier_option(atom, row.option);
        // An absent option sets nothing and is never an error.
        if (value == nullptr) continue;
        if (row.value != nullptr) {
            // A value row sets its bit on a case-insensitive match, then goes on to the next row.
            if (gnx_kelt_earlier_same_text(value, row.value)) atom->set_mode(std::uint32_t(row.bit));
            continue;
        }
        bool matched = false;
        // Only earlier rows of the same option count, so a closing row must follow its value rows.
        // With rows (A,"x"),(A,"y"),(A,null), the value "Y" matches and "z" reports `otherwise`.
        for (std::size_t j = 0; j < i; ++j)
            matched |= std::strcmp(rows[j].option, row.option) == 0 && rows[j].value != nullptr &&
                       gnx_kelt_earlier_same_text(value, rows[j].value);
        if (!matched) GNX_KELT_REPORT_IN(unit, row.otherwise);
    }
}
