// The stored forms of the PLL atom and its parameter object. The atom stores
// its atom part under "GNX_KELT_WYSIWYG", then the parameter object as an
// owned object; the parameter object stores the field table's rows in order.
// A loaded atom is checked once every object is read: its parameter object
// present, its type one of the nine, the counts and vector lengths those the
// typed construction gives the type. A damaged file thus fails its load
// instead of ending the process at the next accessor.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_dvn_pll_family.h"

#include "gnx_kelt_pdb_fields.h"

#include <string>

namespace {

// Why a loaded PLL atom cannot be used, or empty.
std::string dvn_pll_load_fault(const GNX_KELT_WYSIWYG_DVN_PLL& pll)
{
    const GNX_KELT_WYSIWYG_DVN_PLL_IMPL* impl = pll.get_impl();
    if (impl == nullptr) return "a PLL atom without its parameter object";
    gnx_dvn_pll::FAMILY family{};
    if (!gnx_dvn_pll::family_of(pll.get_wysiwyg_type(), &family))
        return "a PLL atom of type " + std::to_string(int(pll.get_wysiwyg_type()));
    const gnx_dvn_pll::FAMILY_ROW& row = gnx_dvn_pll::row_of(family);
    if (impl->m_num_clk != row.num_clk || impl->m_num_extclk != row.num_extclk ||
        impl->m_num_clkbad != row.num_clkbad || impl->m_num_sclkout != row.num_sclkout)
        return "a PLL atom whose output counts are not those of its type";
    if (const char* vector = impl->first_vector_of_wrong_length(row.num_clk, row.num_extclk, row.num_sclkout))
        return std::string("a PLL atom whose ") + vector + " has a length other than its type's";
    return {};
}

}  // namespace

void GNX_KELT_WYSIWYG_DVN_PLL::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    if (!seg.is_loading() && m_impl == nullptr) seg.fail("a PLL atom without its parameter object");
    seg.begin_object(&s_thunk, this);
    gnx_pdb_base_part(seg, "GNX_KELT_WYSIWYG", 1192, [&] { GNX_KELT_WYSIWYG::operator<<(seg); });
    seg.set_field("m_impl", 1193);
    seg.field_owned_object(m_impl, &GNX_KELT_WYSIWYG_DVN_PLL_IMPL::s_thunk);
    seg.end_object();
    if (seg.is_loading())
        seg.check_after_load([this, &seg] {
            const std::string fault = dvn_pll_load_fault(*this);
            if (!fault.empty()) seg.fail(fault);
        });
}

void GNX_KELT_WYSIWYG_DVN_PLL_IMPL::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    GNX_KELT_DVN_PLL_FIELDS(GNX_KELT_FIELD_STORE)
    seg.end_object();
}
