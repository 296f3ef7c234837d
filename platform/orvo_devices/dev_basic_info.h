#pragma once
// Basic information of a device: descriptions of its elements (the kinds of
// blocks it is built of), each with a few texts. The devices of one base
// family share it; the table is fixed (see dev_basic_info.cpp):
//
//   base family  element  texts (datum 0, 1, 2)
//   Ambrel       1381     "iopll", "IOPLL", "I/O PLL"
//   Ambrel       3425     "cmu_fpll_refclk_select", "CMU_FPLL_REFCLK_SELECT",
//                         "CMU fPLL reference clock select"
//
// Devices of the other families have no basic information.

#include <orvo_devices/dev_family_manager.h>

#include <string>
#include <vector>

// An element of the device database, by number.
enum DEV_ELEMENT_ENUM : int
{
    DEV_ELEMENT_IOPLL = 1381,
    DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT = 3425,
};

// The texts of an element description.
enum DEV_ELEMENT_DESC_STRING_DATA_ENUM : int
{
    DEV_ELEMENT_DESC_STRING_DATA_NAME = 0,
    DEV_ELEMENT_DESC_STRING_DATA_SYMBOL = 1,
    DEV_ELEMENT_DESC_STRING_DATA_USER_NAME = 2,
};

class DEV_ELEMENT_DESC
{
public:
    DEV_ELEMENT_DESC(DEV_ELEMENT_ENUM element, std::vector<std::string> texts)
        : m_element(element), m_texts(std::move(texts))
    {
    }
    DEV_ELEMENT_ENUM get_element() const { return m_element; }
    // Null for a datum the description does not have.
    const char* get_string_data(DEV_ELEMENT_DESC_STRING_DATA_ENUM datum) const;

private:
    DEV_ELEMENT_ENUM m_element;
    std::vector<std::string> m_texts;
};

class DEV_BASIC_INFO
{
public:
    explicit DEV_BASIC_INFO(std::vector<DEV_ELEMENT_DESC> elements) : m_elements(std::move(elements)) {}
    // The basic information of a family's devices; null for a family without.
    static const DEV_BASIC_INFO* get_for_family(DEV_FAMILY_ENUM family);
    // Null for an element the device does not have.
    const DEV_ELEMENT_DESC* get_element_by_enum(DEV_ELEMENT_ENUM element) const;

private:
    std::vector<DEV_ELEMENT_DESC> m_elements;
};
