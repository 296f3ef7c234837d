/*
 * Checks whether the atom interface's slot for a port type is still free of input terms before a
 * new input takes it.
 */
#include "gnx_kelt_wys_sweep_util.h"

#include "gnx_kelt_wysiwyg.h"

namespace gnx_kelt_wys_sweep {

unsigned free_input_position(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port)
{
    const unsigned position = atom->get_input_port_number(port);
    if (position == GNX_ILLEGAL_PORT) return GNX_ILLEGAL_PORT;
    // A slot at or past the input count is not looked up and counts as free.
    if (position < atom->get_input_count() && atom->get_input_term(position) != nullptr) return GNX_ILLEGAL_PORT;
    return position;
}

}  // namespace gnx_kelt_wys_sweep
