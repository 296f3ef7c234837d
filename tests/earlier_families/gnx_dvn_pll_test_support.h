#pragma once
// PLL atoms for the tests: built the way loading builds them (the support
// builder with the parameter object of the type), and the parameter object's
// fields changed and compared through the field table.

#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_test_atoms.h"

#include <memory>
#include <string>
#include <vector>

namespace gnx_dvn_pll_test {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;
using IMPL = GNX_KELT_WYSIWYG_DVN_PLL_IMPL;

inline constexpr int PLL_TYPES[] = {10079, 10306, 10326, 10360, 10383, 10413, 10470, 10485, 10501};

inline std::unique_ptr<PLL> loaded_pll(int type, const std::vector<DB_INPUT_PORT_TYPE>& inputs = {})
{
    return std::unique_ptr<PLL>(gnx_test_make_loaded_atom_of<PLL>(GNX_WYSIWYG_TYPE(type), inputs, {}));
}

inline IMPL& impl_of(PLL* pll) { return *GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS::impl_slot(pll); }

inline DB_OUTPUT_PORT_TYPE out(int port) { return DB_OUTPUT_PORT_TYPE(port); }
inline DB_INPUT_PORT_TYPE in(int port) { return DB_INPUT_PORT_TYPE(port); }

// A value of each field kind that differs from every default, from the tag.
template <class E>
E changed_enum(int tag)
{
    return E(0x80000000u | unsigned(tag));
}
#define GNX_DVN_PLL_TEST_VALUE_ATYPE(TAG, NAME) GNX_WYSIWYG_TYPE(TAG)
#define GNX_DVN_PLL_TEST_VALUE_BOOL(TAG, NAME) true
#define GNX_DVN_PLL_TEST_VALUE_I32(TAG, NAME) std::int32_t(-(TAG))
#define GNX_DVN_PLL_TEST_VALUE_U32(TAG, NAME) changed_enum<decltype(IMPL::NAME)>(TAG)
#define GNX_DVN_PLL_TEST_VALUE_INTS(TAG, NAME) std::vector<std::int32_t>{TAG, -(TAG), 0}
#define GNX_DVN_PLL_TEST_VALUE_U32S(TAG, NAME)                                                                        \
    decltype(IMPL::NAME){decltype(IMPL::NAME)::value_type(TAG), changed_enum<decltype(IMPL::NAME)::value_type>(TAG)}
#define GNX_DVN_PLL_TEST_VALUE_STR(TAG, NAME) std::string("text ") + std::to_string(TAG)

// Every field of `impl` a value of its own.
inline void change_every_field(IMPL& impl)
{
#define GNX_DVN_PLL_TEST_CHANGE(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED)                                               \
    impl.NAME = GNX_DVN_PLL_TEST_VALUE_##KIND(TAG, NAME);
    GNX_KELT_DVN_PLL_FIELDS(GNX_DVN_PLL_TEST_CHANGE)
#undef GNX_DVN_PLL_TEST_CHANGE
}

// The fields that do not hold what change_every_field gives them.
inline std::vector<std::string> unchanged_fields(const IMPL& impl)
{
    std::vector<std::string> names;
#define GNX_DVN_PLL_TEST_CHECK(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED)                                                \
    if (!(impl.NAME == decltype(IMPL::NAME)(GNX_DVN_PLL_TEST_VALUE_##KIND(TAG, NAME)))) names.push_back(#NAME);
    GNX_KELT_DVN_PLL_FIELDS(GNX_DVN_PLL_TEST_CHECK)
#undef GNX_DVN_PLL_TEST_CHECK
    return names;
}

// Each field's name and tag, in table order, and whether operator== compares it.
struct FIELD_ROW
{
    std::string name;
    std::uint32_t tag;
    bool compared;
};

inline std::vector<FIELD_ROW> field_rows()
{
    std::vector<FIELD_ROW> rows;
#define GNX_DVN_PLL_TEST_ROW_C(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED) rows.push_back({#NAME, TAG, true});
#define GNX_DVN_PLL_TEST_ROW_T(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED) rows.push_back({#NAME, TAG, false});
    GNX_KELT_DVN_PLL_COMPARED_FIELDS(GNX_DVN_PLL_TEST_ROW_C)
    GNX_KELT_DVN_PLL_TEST_FIELDS(GNX_DVN_PLL_TEST_ROW_T)
#undef GNX_DVN_PLL_TEST_ROW_C
#undef GNX_DVN_PLL_TEST_ROW_T
    return rows;
}

// A copy of `impl` with only the field of `tag` changed.
inline IMPL with_one_field_changed(const IMPL& impl, std::uint32_t tag)
{
    IMPL copy = impl;
#define GNX_DVN_PLL_TEST_ONE(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED)                                                  \
    if (tag == TAG) copy.NAME = GNX_DVN_PLL_TEST_VALUE_##KIND(TAG, NAME);
    GNX_KELT_DVN_PLL_FIELDS(GNX_DVN_PLL_TEST_ONE)
#undef GNX_DVN_PLL_TEST_ONE
    return copy;
}

}  // namespace gnx_dvn_pll_test
