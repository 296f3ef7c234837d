#pragma once
// The vocabulary's parameter names and values that the earlier families'
// legality checks read. Option values are compared with these texts without
// regard to case. Each name is declared once: the logic-cell, I/O and
// pendra-II names in wys_info.h, the PLL names in wys_pll_vocabulary.h, the
// yes/no keywords in wys_mac_vocabulary.h, the memory names in wys_ram_vocabulary.h; a name the
// legality checks alone read joins this header as a table of constant and
// text in the form of those.

#include "wys_info.h"
#include "wys_pll_vocabulary.h"
#include "wys_ram_vocabulary.h"
