#pragma once
// The PLL calculator: a manager that answers, per PLL, the information of a
// PLL query. Only construction and destruction are provided so far; the
// managers alive are counted, so callers' ownership can be observed.

#include <cstddef>

// What is asked of the calculator about one PLL.
class PLLC_PLL_QUERY
{
public:
    PLLC_PLL_QUERY() = default;
};

// What the calculator answers about one PLL.
class PLLC_PLL_INFO
{
public:
    PLLC_PLL_INFO() = default;
};

class PLLC_PLL_MANAGER
{
public:
    PLLC_PLL_MANAGER();
    ~PLLC_PLL_MANAGER();
    PLLC_PLL_MANAGER(const PLLC_PLL_MANAGER&) = delete;
    PLLC_PLL_MANAGER& operator=(const PLLC_PLL_MANAGER&) = delete;

    // Managers constructed and not yet destroyed in the process.
    static std::size_t get_live_count();
};
