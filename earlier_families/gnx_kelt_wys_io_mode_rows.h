#pragma once
// The I/O elements' mode bits as rows of data, run by one routine: each row
// names an option, a value and the mode bit that value sets.

#include <span>

class GNX_KELT_WYSIWYG;

// When the atom's `option` holds `value` (any letter case), mode bit `bit` is
// set. A row with a null value closes its option's rows: a present value that
// no earlier row of the same option matched is the internal error `otherwise`.
// An absent option sets nothing and meets no error.
struct GNX_KELT_IO_MODE_ROW
{
    const char* option;
    const char* value;
    int bit;
    const char* otherwise = nullptr;
};

// Runs the rows in order on the atom (which must not be null); internal
// errors are reported in `unit`.
void gnx_kelt_wys_set_io_mode_bits(GNX_KELT_WYSIWYG* atom, std::span<const GNX_KELT_IO_MODE_ROW> rows,
                                   const char* unit);
