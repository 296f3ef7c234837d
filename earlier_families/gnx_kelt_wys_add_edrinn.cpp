// The legality visitor's operations of the edrinn family.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_wys_io_register_modes.h"

GNX_KELT_EARLIER_LEGALITY_EDRINN_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

namespace {

// The edrinn I/O rules after the table-driven check.
using EDRINN_IO_CHECK = GNX_KELT_IO_CHECK;
// clang-format off
constexpr GNX_KELT_IO_LINE EDRINN_IO_LINES[] = {
    {3, false, {{}, {}, {}}, EDRINN_IO_CHECK::PAD, 0, ""},
    {4, false, {{12, 22}, {}, {}}, EDRINN_IO_CHECK::EXTRA, 22, "in input operation mode"},
    {5, false, {{14}, {22}, {}}, EDRINN_IO_CHECK::SHOULD, 22, "in bidirectional operation mode"},
    {5, true, {{12}, {}, {}}, EDRINN_IO_CHECK::CANNOT, 22, "in input operation mode"},
    {6, false, {{13}, {}, {}}, EDRINN_IO_CHECK::CANNOT_OUT, 9, "in output operational mode"},
    {7, false, {{12}, {}, {}}, EDRINN_IO_CHECK::CANNOT, 20, "in input operation mode"},
};
// clang-format on

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_edrinn_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    if (gnx_kelt_wys_legality_skipped("skip_edrinn_io_legality_checks", "edrinn_io")) return;
    if (kelt_wysiwyg == nullptr) GNX_KELT_REPORT_IN("gnx_kelt_wys_add_edrinn", "kelt_wysiwyg != 0");
    gnx_kelt_wys_check_io_lines(*this, kelt_wysiwyg, check_param_values(kelt_wysiwyg), EDRINN_IO_LINES);
}
