#include "gnx_kelt_wys_dvn_pll.h"

#include "gnx_kelt_assert.h"

namespace dvn_pll {

struct PLL_FAMILY_ROW
{
    int type;
    bool multiple_kinds;
    bool user_names_kind;
};

constexpr PLL_FAMILY_ROW PLL_FAMILIES[] = {
    {10079, true, true},  {10306, true, true},   {10326, true, false},  {10360, true, true},  {10383, true, true},
    {10413, true, true},  {10470, false, false}, {10485, false, false}, {10501, true, true},
};

const PLL_FAMILY_ROW& family_row(GNX_WYSIWYG_TYPE type)
{
    for (const PLL_FAMILY_ROW& row : PLL_FAMILIES)
        if (row.type == int(type)) return row;
    GNX_KELT_ASSERT_TEXT(false, "unsupported PLL family type");
    return PLL_FAMILIES[0];
}

}  // namespace dvn_pll

GNX_KELT_WYSIWYG_DVN_PLL::GNX_KELT_WYSIWYG_DVN_PLL() = default;
GNX_KELT_WYSIWYG_DVN_PLL::~GNX_KELT_WYSIWYG_DVN_PLL() = default;

bool GNX_KELT_WYSIWYG_DVN_PLL::is_multiple_pll_types_supported() const
{
    return dvn_pll::family_row(get_wysiwyg_type()).multiple_kinds;
}

bool GNX_KELT_WYSIWYG_DVN_PLL::allow_user_to_specify_pll_type() const
{
    return dvn_pll::family_row(get_wysiwyg_type()).user_names_kind;
}
