#pragma once
// The test access of the DSP multiplier and output block: the typed
// constructor's later steps, private operations, and the stored fields.

#include "gnx_kelt_wys_mac.h"

#include <string>
#include <type_traits>
#include <vector>

// A value of each field kind that differs from every default: a width, index
// or enumeration value from its tag (signed values negative), a flag set.
#define GNX_MAC_TEST_VALUE_I32(CTYPE, TAG) (std::is_signed_v<CTYPE> ? CTYPE(-(TAG)) : CTYPE(TAG))
#define GNX_MAC_TEST_VALUE_U32(CTYPE, TAG) std::uint32_t(0x80000000u | (TAG))
#define GNX_MAC_TEST_VALUE_FLAG(CTYPE, TAG) true

struct GNX_KELT_WYSIWYG_MAC_TEST_ACCESS
{
    // The typed constructor's steps after the atom base.
    template <class MAC>
    static void construct(MAC* mac, const HDB_INSTANCE_NAME* name)
    {
        mac->reset_fields();
        mac->initialize_widths(name);
        mac->create_output_terms();
    }
    // The output block's data-A width (what the instance's options and port map give a loaded block).
    static void set_data_a_width(GNX_KELT_WYSIWYG_MAC_OUT* mac, unsigned width) { mac->m_data_a_width = width; }
    template <class MAC>
    static void reset(MAC* mac)
    {
        mac->reset_fields();
    }
    static bool set_register_unused(GNX_KELT_WYSIWYG_MAC_OUT* mac, int port)
    {
        return mac->set_register_unused(DB_INPUT_PORT_TYPE(port));
    }
    // Every stored field a value of its own: its tag, or set for a flag.
    template <class MAC>
    static void change_every_field(MAC* mac)
    {
#define GNX_MAC_TEST_CHANGE(TAG, NAME, KIND, CTYPE, LOADED, TYPED, GET, SET) mac->NAME = GNX_MAC_TEST_VALUE_##KIND(CTYPE, TAG);
        if constexpr (std::is_same_v<MAC, GNX_KELT_WYSIWYG_MAC_MULT>) {
            GNX_KELT_MAC_MULT_FIELDS(GNX_MAC_TEST_CHANGE)
        } else {
            GNX_KELT_MAC_OUT_FIELDS(GNX_MAC_TEST_CHANGE)
        }
#undef GNX_MAC_TEST_CHANGE
    }
    // The stored fields that do not hold the values change_every_field gives.
    template <class MAC>
    static std::vector<std::string> unchanged_fields(const MAC* mac)
    {
        std::vector<std::string> names;
#define GNX_MAC_TEST_CHECK(TAG, NAME, KIND, CTYPE, LOADED, TYPED, GET, SET)                                                         \
    if (mac->NAME != GNX_MAC_TEST_VALUE_##KIND(CTYPE, TAG)) names.push_back(#NAME);
        if constexpr (std::is_same_v<MAC, GNX_KELT_WYSIWYG_MAC_MULT>) {
            GNX_KELT_MAC_MULT_FIELDS(GNX_MAC_TEST_CHECK)
        } else {
            GNX_KELT_MAC_OUT_FIELDS(GNX_MAC_TEST_CHECK)
        }
#undef GNX_MAC_TEST_CHECK
        return names;
    }
    // The stored fields as "name tag", in table order.
    template <class MAC>
    static std::vector<std::string> field_rows()
    {
        std::vector<std::string> rows;
#define GNX_MAC_TEST_ROW(TAG, NAME, KIND, CTYPE, LOADED, TYPED, GET, SET)                                                          \
    rows.push_back(std::string(#NAME " ") + std::to_string(TAG));
        if constexpr (std::is_same_v<MAC, GNX_KELT_WYSIWYG_MAC_MULT>) {
            GNX_KELT_MAC_MULT_FIELDS(GNX_MAC_TEST_ROW)
        } else {
            GNX_KELT_MAC_OUT_FIELDS(GNX_MAC_TEST_ROW)
        }
#undef GNX_MAC_TEST_ROW
        return rows;
    }
    static void set_zero_chain_out_fields(GNX_KELT_WYSIWYG_MAC_OUT* mac, std::int32_t value)
    {
        mac->m_zero_chain_out_clock = mac->m_zero_chain_out_pipeline_clock = value;
        mac->m_zero_chain_out_clear = mac->m_zero_chain_out_pipeline_clear = value;
    }
};
