// Legality visits of the sorvane and grelith I/O buffers, logic cells and
// flip-flops. Their block RAMs are profiles of the RAM-block check.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"

namespace {

// The report names the family's unit; the grelith flip-flop visit passes the second name, and
// every other visit here passes the first.
constexpr const char* SORVANE_SOURCE_NAME = "gnx_kelt_wys_add_sorvane";
constexpr const char* GRELITH_SOURCE_NAME = "gnx_kelt_wys_add_grelith";

// Reports the given text under source only for a null atom; a non-null atom passes with no report.
void sorvane_refuse_null(const GNX_KELT_WYSIWYG* atom, const char* source, const char* text)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(source, text);
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_sorvane_io_ibuf(GNX_KELT_WYSIWYG* atom)
{
    // The buffer visits go on to check parameter values after the null test, whereas the
    // logic-cell and flip-flop visits stop at it.
    sorvane_refuse_null(atom, SORVANE_SOURCE_NAME, "wys != NULL");
    check_param_values(atom);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_sorvane_io_obuf(GNX_KELT_WYSIWYG* atom)
{
    sorvane_refuse_null(atom, SORVANE_SOURCE_NAME, "wys != NULL");
    check_param_values(atom);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_sorvane_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    sorvane_refuse_null(atom, SORVANE_SOURCE_NAME, "kelt_wysiwyg != 0");
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_sorvane_ff(GNX_KELT_WYSIWYG* atom)
{
    sorvane_refuse_null(atom, SORVANE_SOURCE_NAME, "kelt_wysiwyg != 0");
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_grelith_ff(GNX_KELT_WYSIWYG* atom)
{
    // Same as the sorvane flip-flop visit except for the source name in the report.
    sorvane_refuse_null(atom, GRELITH_SOURCE_NAME, "kelt_wysiwyg != 0");
}
