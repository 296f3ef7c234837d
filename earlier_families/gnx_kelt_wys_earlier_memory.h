#pragma once
// What the earlier families' memory processing keeps across atoms: its own
// logical-name lists, kept by the design context like the later families'
// lists (a namespace's entries go with it, and all go when the design ends).

class LOGICAL_NAME_LIST;

LOGICAL_NAME_LIST& gnx_kelt_wys_dvn_ram_logical_names();
LOGICAL_NAME_LIST& gnx_kelt_wys_obrum_lutram_logical_names();
LOGICAL_NAME_LIST& gnx_kelt_wys_jvw_lutram_logical_names();
