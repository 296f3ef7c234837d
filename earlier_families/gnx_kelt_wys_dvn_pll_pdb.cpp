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
#include "gnx_kelt_pdb_load_slot.h"

#include <string>

#define GNX_KELT_DVN_PLL_STORE(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED) GNX_KELT_DVN_PLL_STORE_##KIND(TAG, NAME);
#define GNX_KELT_DVN_PLL_STORE_ATYPE(TAG, NAME) GNX_KELT_PDB_KIND_atomtype(seg, TAG, #NAME, NAME)
#define GNX_KELT_DVN_PLL_STORE_BOOL(TAG, NAME) GNX_KELT_PDB_KIND_bool(seg, TAG, #NAME, NAME)
#define GNX_KELT_DVN_PLL_STORE_I32(TAG, NAME) GNX_KELT_PDB_KIND_i32(seg, TAG, #NAME, NAME)
#define GNX_KELT_DVN_PLL_STORE_U32(TAG, NAME) GNX_KELT_PDB_KIND_u32(seg, TAG, #NAME, NAME)
#define GNX_KELT_DVN_PLL_STORE_INTS(TAG, NAME) GNX_KELT_PDB_KIND_ints(seg, TAG, #NAME, NAME)
#define GNX_KELT_DVN_PLL_STORE_U32S(TAG, NAME) dvn_pll_u32_elements(seg, #NAME, TAG, NAME)
#define GNX_KELT_DVN_PLL_STORE_STR(TAG, NAME) GNX_KELT_PDB_KIND_string(seg, TAG, #NAME, NAME)

namespace {

using gnx_kelt_pdb_load::LOAD_SLOT;

constinit LOAD_SLOT<PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_DVN_PLL>> s_dvn_pll_slot;
constinit LOAD_SLOT<PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_DVN_PLL_IMPL>> s_dvn_pll_impl_slot;

// A vector of 32-bit enumeration values, element by element ("val", tag 76).
template <class E>
void dvn_pll_u32_elements(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, std::vector<E>& values)
{
    seg.set_field(name, tag);
    gnx_pdb_vector_of(seg, values, gnx_pdb_detail::U32_BYTES,
                      [](PDB_SEGMENT& s, E& value) { gnx_pdb_detail::value_32<std::uint32_t>(s, value); });
}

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

PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_DVN_PLL>& GNX_KELT_WYSIWYG_DVN_PLL::s_thunk = s_dvn_pll_slot.m_object;
PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_DVN_PLL_IMPL>& GNX_KELT_WYSIWYG_DVN_PLL_IMPL::s_thunk =
    s_dvn_pll_impl_slot.m_object;

void gnx_kelt_dvn_pll_pdb_build()
{
    gnx_kelt_pdb_load::build_record<GNX_KELT_WYSIWYG_DVN_PLL>(
        s_dvn_pll_slot, &GNX_KELT_NODE::s_thunk, 0xD97EFEA1u, true, 1198, "GNX_KELT_WYSIWYG_DVN_PLL",
        &PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_DVN_PLL>::pdb_serialize);
}
void gnx_kelt_dvn_pll_pdb_destroy() { gnx_kelt_pdb_load::destroy_record(s_dvn_pll_slot); }

void gnx_kelt_dvn_pll_impl_pdb_build()
{
    gnx_kelt_pdb_load::build_record<GNX_KELT_WYSIWYG_DVN_PLL_IMPL>(
        s_dvn_pll_impl_slot, nullptr, 0xD5AABCF7u, false, 1330, "GNX_KELT_WYSIWYG_DVN_PLL_IMPL",
        &PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_DVN_PLL_IMPL>::pdb_serialize);
}
void gnx_kelt_dvn_pll_impl_pdb_destroy() { gnx_kelt_pdb_load::destroy_record(s_dvn_pll_impl_slot); }

const PDB_STATIC_THUNK_INFO* GNX_KELT_WYSIWYG_DVN_PLL::pdb_thunk() { return &s_thunk; }
const PDB_VIRTUAL_THUNK_INFO* GNX_KELT_WYSIWYG_DVN_PLL::pdb_thunk_info() const { return &s_thunk; }
void GNX_KELT_WYSIWYG_DVN_PLL::serialize(PDB_SEGMENT& seg) { *this << seg; }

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

const PDB_STATIC_THUNK_INFO* GNX_KELT_WYSIWYG_DVN_PLL_IMPL::pdb_thunk() { return &s_thunk; }
const PDB_STATIC_THUNK_INFO* GNX_KELT_WYSIWYG_DVN_PLL_IMPL::pdb_thunk_info() const { return &s_thunk; }

void GNX_KELT_WYSIWYG_DVN_PLL_IMPL::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    GNX_KELT_DVN_PLL_FIELDS(GNX_KELT_DVN_PLL_STORE)
    seg.end_object();
}
