// What the netlist core asks of atoms without knowing the atom class.

#include "gnx_kelt_names.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>

// Without an atom behind the node this returns false and leaves view untouched. mode_bit_120
// records whether the extended-LUT mode is set.
bool gnx_kelt_get_atom_latch_view(const GNX_KELT_NODE* node, GNX_KELT_ATOM_LATCH_VIEW& view)
{
    const GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node);
    if (atom == nullptr) return false;
    view.atom_type = std::int16_t(atom->get_wysiwyg_type());
    view.mode_bit_120 = atom->mode_is_set(GNX_WYSIWYG_EXTENDED_LUT);
    view.lut_mask = atom->get_lut_mask();
    return true;
}

// The name comes from the atom info for the default physical implementation; a non-atom node
// leaves name untouched.
bool gnx_kelt_get_atom_type_name(const GNX_KELT_NODE* node, std::string& name)
{
    const GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node);
    if (atom == nullptr) return false;
    name = WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT);
    return true;
}
