#pragma once
// GNX_KELT_WYSIWYG_DVN_PLL: the PLL atom of the earlier families (types from
// 10000). Such atoms exist only as loaded objects: the default constructor
// makes one without terms, and loading sets its type and terms.
//
// So far the class carries the PLL kind and answers the two questions the
// parameter processing asks of its type; it has no stored form of its own
// yet, and clones as a plain atom.

#include "gnx_kelt_wysiwyg.h"

#include <cstdint>

class GNX_KELT_WYSIWYG_DVN_PLL : public GNX_KELT_WYSIWYG
{
public:
    // The PLL kind: 0 enhanced, 1 fast, 2 automatic, 6 clock-data recovery,
    // 7 and 8 the two kinds named by keyword; stored as 32 bits.
    enum PLL_TYPE : std::int32_t {
        PLL_TYPE_ENHANCED = 0,
        PLL_TYPE_FAST = 1,
        PLL_TYPE_AUTO = 2,
        PLL_TYPE_CDR = 6,
        PLL_TYPE_GPLL = 7,
        PLL_TYPE_MPLL = 8,
    };

    GNX_KELT_WYSIWYG_DVN_PLL();
    ~GNX_KELT_WYSIWYG_DVN_PLL() override;

    PLL_TYPE get_pll_type() const { return m_pll_type; }
    void set_pll_type(PLL_TYPE type) { m_pll_type = type; }

    // Whether atoms of this type come in several PLL kinds, and whether the
    // user names the kind (else it is chosen automatically). A type without
    // PLL kinds is the internal error "unsupported PLL family type".
    bool is_multiple_pll_types_supported() const;
    bool allow_user_to_specify_pll_type() const;

private:
    PLL_TYPE m_pll_type = PLL_TYPE_ENHANCED;
};
