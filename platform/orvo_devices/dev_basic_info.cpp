/*
 * Serves fixed element descriptions per base family; every returned pointer points into a static
 * table built on first call.
 */
#include "orvo_devices/dev_basic_info.h"

const char* DEV_ELEMENT_DESC::get_string_data(DEV_ELEMENT_DESC_STRING_DATA_ENUM datum) const
{
    // A negative datum or one past the texts gives null; datum 2 of a three-text description gives
    // its third text.
    if (datum < 0 || static_cast<std::size_t>(datum) >= m_texts.size()) return nullptr;
    return m_texts[static_cast<std::size_t>(datum)].c_str();
}

const DEV_BASIC_INFO* DEV_BASIC_INFO::get_for_family(DEV_FAMILY_ENUM family)
{
    static const DEV_BASIC_INFO ambrel({
        DEV_ELEMENT_DESC(DEV_ELEMENT_IOPLL, {"iopll", "IOPLL", "I/O PLL"}),
        DEV_ELEMENT_DESC(DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT,
                         {"cmu_fpll_refclk_select", "CMU_FPLL_REFCLK_SELECT", "CMU fPLL reference clock select"}),
    });
    if (family == DEV_FAMILY_INVALID) return nullptr;
    // Ambrel LP (15) has base 48, so it gets the Ambrel table too.
    return DEV_FAMILY_MANAGER::get_base_family_enum(family) == DEV_FAMILY_AMBREL ? &ambrel : nullptr;
}

const DEV_ELEMENT_DESC* DEV_BASIC_INFO::get_element_by_enum(DEV_ELEMENT_ENUM element) const
{
    for (const DEV_ELEMENT_DESC& e : m_elements)
        if (e.get_element() == element) return &e;
    return nullptr;
}
