// Legality visits of the ambrel family's I/O buffers, logic cells and
// flip-flops. Its block RAM is a profile of the RAM-block check.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"

namespace {

constexpr const char* AMBREL_SOURCE_NAME = "gnx_kelt_wys_add_ambrel";

void refuse_null(const GNX_KELT_WYSIWYG* atom, const char* text)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(AMBREL_SOURCE_NAME, text);
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_io_ibuf(GNX_KELT_WYSIWYG* atom)
{
    refuse_null(atom, "wys != NULL");
    check_param_values(atom);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_io_obuf(GNX_KELT_WYSIWYG* atom)
{
    refuse_null(atom, "wys != NULL");
    check_param_values(atom);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    refuse_null(atom, "kelt_wysiwyg != 0");
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_ff(GNX_KELT_WYSIWYG* atom)
{
    refuse_null(atom, "kelt_wysiwyg != 0");
}
