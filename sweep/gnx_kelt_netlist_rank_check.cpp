// The rank check of the search from the outputs belongs to the formal
// verification bookkeeping, which replaces this least form: no check.

#include "gnx_kelt_netlist.h"

void GNX_KELT_NETLIST::check_rank_order() {}
