/*
 * Generates per-member code for the transceiver atoms' tests by feeding the value, change and
 * compare macros into each atom's member-list macros, one expansion per listed member.
 * GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS reaches the atoms' own steps (start values, input-clock
 * periods, clone copy) and their stored members. Tests call change_every_field on one atom, copy
 * it into another with copy_into, then take differing_fields of the pair; an empty list means
 * every member carried over. Each change and compare pair walks the same member lists in the same
 * order, split around the flag set and the text members where the atom's lists are split.
 */
#pragma once
// The test access of the transceiver atoms: the typed constructors' later
// steps, the clone's copy, and every stored member changed and compared.

#include "gnx_kelt_wys_hssi.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// A value of each member kind that differs from both start values: a flag
// turned over, numbers negative from their tag, enumeration values with the
// high bit set.
#define GNX_HSSI_TEST_VALUE_BIT(TYPE, DFLT, TAG) ((DFLT) ? 0u : 1u)
// Tag 7 gives -7.
#define GNX_HSSI_TEST_VALUE_I32(TYPE, DFLT, TAG) static_cast<TYPE>(-(TAG))
// Tag 5 gives 0x80000005.
#define GNX_HSSI_TEST_VALUE_U32(TYPE, DFLT, TAG) static_cast<TYPE>(0x80000000u | (TAG))

// KIND picks the value macro by token pasting, so each member kind in the lists needs a
// GNX_HSSI_TEST_VALUE_ macro; DFLT is read only by the BIT kind.
#define GNX_HSSI_TEST_CHANGE(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) \
    atom->M = GNX_HSSI_TEST_VALUE_##KIND(TYPE, DFLT, TAG);
// Pushes the member's name as written in the list, so the returned names match the member names.
#define GNX_HSSI_TEST_DIFFER(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) \
    if (a->M != b->M) names.push_back(#M);

// Adds the index to a base from the tag, so elements differ from each other and a copy that shifts
// or drops elements shows. With kind U and tag 3: 0x80000300, 0x80000301, ...
#define GNX_HSSI_TEST_CHANGE_MAP(TAG, STEM, KIND, TYPE, DIM1, DIM2, DFLT, TYPED, COND) \
    for (std::size_t i = 0; i < std::size(atom->m_##STEM); ++i)                      \
        atom->m_##STEM[i] = static_cast<TYPE>(GNX_HSSI_TEST_MAP_VALUE_##KIND(TAG) + i);
#define GNX_HSSI_TEST_MAP_VALUE_U(TAG) (0x80000000u | ((TAG) << 8))
// Tag 2 gives -512, so elements run -512, -511, ...
#define GNX_HSSI_TEST_MAP_VALUE_B(TAG) (-(TAG) * 256)
// The three-iterator std::equal reads as many elements of b as a has; both sides are the same
// member of the same type, so the lengths match.
#define GNX_HSSI_TEST_DIFFER_MAP(TAG, STEM, KIND, TYPE, DIM1, DIM2, DFLT, TYPED, COND)   \
    if (!std::equal(std::begin(a->m_##STEM), std::end(a->m_##STEM), std::begin(b->m_##STEM))) \
        names.push_back("m_" #STEM);

// Stringizes the tag, so tag 12 gives "pattern 12".
#define GNX_HSSI_TEST_CHANGE_TEXT(TAG, STEM) atom->m_##STEM = "pattern " #TAG;
#define GNX_HSSI_TEST_DIFFER_TEXT(TAG, STEM) \
    if (a->m_##STEM != b->m_##STEM) names.push_back("m_" #STEM);

struct GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS
{
    // Reaches the typed constructors' steps after the atom base.
    template <class ATOM>
    static void start_values(ATOM* atom)
    {
        atom->set_start_values();
    }
    // Fills the atom's input-clock periods; period_count and set_periods let a test read the count
    // afterwards or set periods first.
    static void fill_periods(GNX_KELT_WYSIWYG_HSSI_CMU_PLL* pll) { pll->fill_inclk_periods(); }
    static std::size_t period_count(const GNX_KELT_WYSIWYG_HSSI_CMU_PLL* pll) { return pll->m_inclk_period.size(); }
    static void set_periods(GNX_KELT_WYSIWYG_HSSI_CMU_PLL* pll, std::vector<std::int32_t> periods)
    {
        pll->m_inclk_period = std::move(periods);
    }
    // The clone's copy after the atom base's.
    template <class ATOM>
    static void copy_into(const ATOM* atom, ATOM* clone)
    {
        // Runs the atom's own copy into an already built clone; differing_fields on the pair then
        // shows which members the copy left out.
        atom->initialize_clone(nullptr, clone, GNX_KELT_NODE::CLONE_UNCONNECTED);
    }
    static const std::string& deskew_pattern_field(const GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX* rx)
    {
        return rx->m_deskew_pattern;
    }

    // Every stored member given a value unlike its start values.
    static void change_every_field(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER* atom)
    {
        GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(GNX_HSSI_TEST_CHANGE)
    }
    static void change_every_field(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER* atom)
    {
        GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(GNX_HSSI_TEST_CHANGE)
    }
    static void change_every_field(GNX_KELT_WYSIWYG_HSSI_CMU* atom)
    {
        // Listed members first, then the arrays, then the flag set; differing_fields for this type
        // checks them in the same order.
        GNX_KELT_HSSI_CMU_FIELDS(GNX_HSSI_TEST_CHANGE)
        GNX_KELT_HSSI_CMU_MAPS(GNX_HSSI_TEST_CHANGE_MAP)
        change_flag_set(atom);
    }
    static void change_every_field(GNX_KELT_WYSIWYG_HSSI_CMU_PLL* atom)
    {
        // Includes zero, -1 and values one inside each int32 end, so a copy that drops, reorders
        // or narrows elements differs.
        atom->m_inclk_period = {-2147483647, 0, 2147483647, -1, 5, 6, 7, 8};
        GNX_KELT_HSSI_CMU_PLL_FIELDS(GNX_HSSI_TEST_CHANGE)
        change_flag_set(atom);
    }
    static void change_every_field(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK* atom)
    {
        GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(GNX_HSSI_TEST_CHANGE)
    }
    static void change_every_field(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX* atom)
    {
        // The flag set is not in the member lists, so it is changed by hand between the two halves
        // of the list.
        GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(GNX_HSSI_TEST_CHANGE)
        change_flag_set(atom);
        GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(GNX_HSSI_TEST_CHANGE)
    }
    static void change_every_field(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX* atom)
    {
        GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(GNX_HSSI_TEST_CHANGE)
        change_flag_set(atom);
        GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(GNX_HSSI_TEST_CHANGE)
        GNX_KELT_HSSI_RX_TEXTS(GNX_HSSI_TEST_CHANGE_TEXT)
        GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(GNX_HSSI_TEST_CHANGE)
    }

    // The stored members whose values differ between `a` and `b`.
    static std::vector<std::string> differing_fields(const GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER* a,
                                                     const GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER* b)
    {
        std::vector<std::string> names;
        GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(GNX_HSSI_TEST_DIFFER)
        return names;
    }
    static std::vector<std::string> differing_fields(const GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER* a,
                                                     const GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER* b)
    {
        std::vector<std::string> names;
        GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(GNX_HSSI_TEST_DIFFER)
        return names;
    }
    static std::vector<std::string> differing_fields(const GNX_KELT_WYSIWYG_HSSI_CMU* a,
                                                     const GNX_KELT_WYSIWYG_HSSI_CMU* b)
    {
        std::vector<std::string> names;
        GNX_KELT_HSSI_CMU_FIELDS(GNX_HSSI_TEST_DIFFER)
        GNX_KELT_HSSI_CMU_MAPS(GNX_HSSI_TEST_DIFFER_MAP)
        flag_sets_differ(a, b, names);
        return names;
    }
    static std::vector<std::string> differing_fields(const GNX_KELT_WYSIWYG_HSSI_CMU_PLL* a,
                                                     const GNX_KELT_WYSIWYG_HSSI_CMU_PLL* b)
    {
        std::vector<std::string> names;
        // The vectors are compared whole, so a different length also counts as a difference.
        if (a->m_inclk_period != b->m_inclk_period) names.push_back("m_inclk_period");
        GNX_KELT_HSSI_CMU_PLL_FIELDS(GNX_HSSI_TEST_DIFFER)
        flag_sets_differ(a, b, names);
        return names;
    }
    static std::vector<std::string> differing_fields(const GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK* a,
                                                     const GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK* b)
    {
        std::vector<std::string> names;
        GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(GNX_HSSI_TEST_DIFFER)
        return names;
    }
    static std::vector<std::string> differing_fields(const GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX* a,
                                                     const GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX* b)
    {
        std::vector<std::string> names;
        GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(GNX_HSSI_TEST_DIFFER)
        flag_sets_differ(a, b, names);
        GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(GNX_HSSI_TEST_DIFFER)
        return names;
    }
    static std::vector<std::string> differing_fields(const GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX* a,
                                                     const GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX* b)
    {
        std::vector<std::string> names;
        GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(GNX_HSSI_TEST_DIFFER)
        flag_sets_differ(a, b, names);
        GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(GNX_HSSI_TEST_DIFFER)
        GNX_KELT_HSSI_RX_TEXTS(GNX_HSSI_TEST_DIFFER_TEXT)
        GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(GNX_HSSI_TEST_DIFFER)
        return names;
    }

private:
    // The first and the last of the six flags.
    template <class ATOM>
    static void change_flag_set(ATOM* atom)
    {
        // Only flags 0 and 5 are set; the other flags keep whatever they held.
        atom->m_dprio_config_mode.set(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(0));
        atom->m_dprio_config_mode.set(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(5));
    }
    template <class ATOM>
    static void flag_sets_differ(const ATOM* a, const ATOM* b, std::vector<std::string>& names)
    {
        // Sizes are compared first; the loop stops at the first differing flag and pushes one name
        // however many flags differ.
        bool same = a->m_dprio_config_mode.size() == b->m_dprio_config_mode.size();
        for (std::uint32_t f = 0; same && f < a->m_dprio_config_mode.size(); ++f)
            same = a->m_dprio_config_mode.test(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(f)) ==
                   b->m_dprio_config_mode.test(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(f));
        if (!same) names.push_back("m_dprio_config_mode");
    }
};
