/*
 * Keeps the process's one atom interface in a file-local pointer that is not owned; setting
 * replaces it, getting may return null, and requiring it asserts that one is installed.
 */
#include "gnx_kelt_atom_interface.h"

#include "gnx_kelt_assert.h"

namespace {
GNX_KELT_ATOM_INTERFACE* s_atom_interface = nullptr;
}

void gnx_kelt_set_atom_interface(GNX_KELT_ATOM_INTERFACE* atom_interface) { s_atom_interface = atom_interface; }

GNX_KELT_ATOM_INTERFACE* gnx_kelt_get_atom_interface() { return s_atom_interface; }

GNX_KELT_ATOM_INTERFACE& gnx_kelt_require_atom_interface()
{
    GNX_KELT_ATOM_INTERFACE* interface = s_atom_interface;
    GNX_KELT_ASSERT(interface != 0);
    return *interface;
}
