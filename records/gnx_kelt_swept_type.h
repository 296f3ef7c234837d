#pragma once
// Category of a node swept away by the netlist sweep: the index of its
// sub-header in the "synthesized away" message and of its row in the
// removed-registers database.

enum GNX_KELT_SWEPT_TYPE : int
{
    GNX_KELT_SWEPT_LCELL_BUFFER = 0,  // "LCELL buffer"
    GNX_KELT_SWEPT_REGISTER = 1,      // "register"
    GNX_KELT_SWEPT_RAM = 2,           // "RAM"
    GNX_KELT_SWEPT_DSP = 3,           // "DSP element"
    GNX_KELT_SWEPT_PLL = 4,           // "PLL"
    GNX_KELT_SWEPT_SERDES = 5,        // "SERDES transmitter or receiver"
    GNX_KELT_SWEPT_TYPE_COUNT = 6,
};
