#pragma once
// Texts of atom data: the enumerations that name atom parameters by kind of
// datum (bool, enumerated, integer, time) and the value enumerations of
// enumerated PLL parameters, each with a translator registered in the
// enumeration registry of orvo_containers:
//     const ZOL_ENUM_TRANSLATOR* t = zol_get_translator<CGA_ENUM_DATA_ENUM>();
//     const char* text = t->value_to_string(CGA_ENUM_DATA_PLL_SW_REFCLK_SRC);  // null: no text
//
// A datum name's text is the parameter's name; a value's text is the value as
// the parameter's settings write it. Every value of a value enumeration below
// its _MAX has a text; the datum enumerations name only the data listed here.

#include <orvo_containers/zol_enum.h>
#include <orvo_netbase/gnx_dll_io_enums.h>
#include <orvo_netbase/gnx_hssi_enums.h>
#include <orvo_netbase/gnx_pll_enums.h>

// ---- datum names ----------------------------------------------------------------------
enum CGA_BOOL_DATA_ENUM : int
{
    CGA_BOOL_DATA_PLL_AUTO_CLK_SW_EN = 1147,
    CGA_BOOL_DATA_PLL_CLK_LOSS_SW_EN = 1148,
    CGA_BOOL_DATA_PLL_MANU_CLK_SW_EN = 1149,
};

enum CGA_ENUM_DATA_ENUM : int
{
    CGA_ENUM_DATA_PLL_CLKIN_0_SRC = 54858,
    CGA_ENUM_DATA_PLL_CLKIN_1_SRC = 54859,
    CGA_ENUM_DATA_PLL_CLK_LOSS_EDGE = 54860,
    CGA_ENUM_DATA_PLL_SW_REFCLK_SRC = 54861,
    CGA_ENUM_DATA_XPM_IQREF_MUX0_IQCLK_SEL = 54862,
    CGA_ENUM_DATA_XPM_IQREF_MUX1_IQCLK_SEL = 54863,
};

enum CGA_INT_DATA_ENUM : int
{
    CGA_INT_DATA_PLL_CLK_SW_DLY = 631,
};

enum CGA_TIME_DATA_ENUM : int
{
    CGA_TIME_DATA_REFERENCE_CLOCK_FREQUENCY = 8,
};

// ---- values of enumerated PLL parameters ----------------------------------------------
enum GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM : int
{
    GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_CLK_0 = 0,
    GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_CLK_1,
    GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_MAX,
};

enum GNX_CMU_FPLL_PLL_CLKIN_0_SRC_ENUM : int
{
    GNX_CMU_FPLL_PLL_CLKIN_0_SRC_REF_CLK = 0,
    GNX_CMU_FPLL_PLL_CLKIN_0_SRC_CORECLK,
    GNX_CMU_FPLL_PLL_CLKIN_0_SRC_IQCLK,
    GNX_CMU_FPLL_PLL_CLKIN_0_SRC_ADJ_PLL_CLK,
    GNX_CMU_FPLL_PLL_CLKIN_0_SRC_LVPECL,
    GNX_CMU_FPLL_PLL_CLKIN_0_SRC_VSS,
    GNX_CMU_FPLL_PLL_CLKIN_0_SRC_MAX,
};

enum GNX_CMU_FPLL_PLL_CLKIN_1_SRC_ENUM : int
{
    GNX_CMU_FPLL_PLL_CLKIN_1_SRC_REF_CLK = 0,
    GNX_CMU_FPLL_PLL_CLKIN_1_SRC_CORECLK,
    GNX_CMU_FPLL_PLL_CLKIN_1_SRC_IQCLK,
    GNX_CMU_FPLL_PLL_CLKIN_1_SRC_ADJ_PLL_CLK,
    GNX_CMU_FPLL_PLL_CLKIN_1_SRC_LVPECL,
    GNX_CMU_FPLL_PLL_CLKIN_1_SRC_VSS,
    GNX_CMU_FPLL_PLL_CLKIN_1_SRC_MAX,
};

enum GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_ENUM : int
{
    GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_BOTH_EDGES = 0,
    GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_RISING_EDGE,
    GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_MAX,
};

// Values 0 .. 17 select the reference clock line of that number; 18 powers the mux down.
enum GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM : int
{
    GNX_PM_IQREF_MUX_IQCLK_SEL_REF_IQCLK0 = 0,
    GNX_PM_IQREF_MUX_IQCLK_SEL_POWER_DOWN = 18,
    GNX_PM_IQREF_MUX_IQCLK_SEL_MAX = 19,
};

// Registers (again) this library's translators. Runs when the library is
// loaded; reached from every unit that includes this header, so that a
// library using the translators also loads this one.
void cga_register_atom_text_translators();

namespace cga_atom_text_detail {
inline const bool s_translators_registered = (cga_register_atom_text_translators(), true);
}

namespace atomtext_test {
// Registers this library's translators again, over any a test registered for its enumerations.
void reset_for_tests();
}  // namespace atomtext_test
