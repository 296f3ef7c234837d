// The PLL name, counter-port and terminal functions the PLL conversions, the
// DSP remaps and the tolv PLL check share.

#include "gnx_kelt_wys_pll_terms.h"

#include "gnx_kelt_wys_add_tolv_unit.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_hierarchy/hdb_instance_name.h>

#include <string>

std::string gnx_kelt_wys_pll_display_name(const GNX_KELT_NODE* wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(wys != nullptr, "wys != 0");
    std::string name;
    if (const HDB_INSTANCE_NAME* iname = wys->get_instance_name()) name = iname->get_unit_name();
    return name;
}

void gnx_kelt_wys_pll_counter_port(DB_OUTPUT_PORT_TYPE* port, int* index, int counter)
{
    // Counter 14, for example, falls in the second range and gives port 37 with index 14 - 13 = 1;
    // counters 6 to 12 get the no-port pair.
    if (counter >= 0 && counter <= 5) {
        *port = DB_OUTPUT_PORT_TYPE(22);
        *index = counter;
    } else if (counter >= 13 && counter <= 16) {
        *port = DB_OUTPUT_PORT_TYPE(37);
        *index = counter - 13;
    } else {
        *port = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
        *index = -1;
    }
}

bool gnx_kelt_wys_same_input_drive(GNX_KELT_ITERM* a, GNX_KELT_ITERM* b)
{
    // Both inputs are followed back through wire cells first, so a wire cell between a source and
    // one input does not make the two differ.
    a = gnx_kelt_wys_skip_wire_combs_backward(a);
    b = gnx_kelt_wys_skip_wire_combs_backward(b);
    // Past this line both inputs are non-null; two nulls compare equal and a single null does not.
    if (a == nullptr || b == nullptr) return a == b;
    if (a->is_connected() != b->is_connected() || a->is_inverted() != b->is_inverted()) return false;
    if (a->is_vcc() != b->is_vcc() || a->is_gnd() != b->is_gnd()) return false;
    return a->get_source() == b->get_source();
}
