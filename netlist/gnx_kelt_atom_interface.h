#pragma once
// GNX_KELT_ATOM_INTERFACE: what the library needs from the atom netlist of its
// caller. The caller implements it and installs one object per process; the
// library tells it when a node's containing atom changes and asks it for port
// positions of atoms and for the connectivity of atom-side input terminals.
// Every call that needs it stops with the internal error "interface != 0"
// while none is installed.

#include "gnx_kelt_types.h"

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_netbase/gnx_atom_handles.h>

class GNX_KELT_ATOM_INTERFACE
{
public:
    virtual ~GNX_KELT_ATOM_INTERFACE() = default;

    // `node` now belongs to `atom`.
    virtual void attach_node(GNX_ATOM_NODE* atom, GNX_KELT_NODE* node) = 0;
    // `node` leaves `atom` (called before attach_node of its new atom).
    virtual void detach_node(GNX_ATOM_NODE* atom, GNX_KELT_NODE* node) = 0;

    // Port type at an input or output position of an atom of `type`.
    virtual DB_INPUT_PORT_TYPE get_input_port_enum(GNX_WYSIWYG_TYPE type, unsigned index,
                                                   const GNX_KELT_WYSIWYG* atom) = 0;
    virtual DB_OUTPUT_PORT_TYPE get_output_port_enum(GNX_WYSIWYG_TYPE type, unsigned index,
                                                     const GNX_KELT_WYSIWYG* atom) = 0;
    // Position of a port type; GNX_ILLEGAL_PORT (65535) when the atom has none.
    virtual unsigned get_input_port_number(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port,
                                           const GNX_KELT_WYSIWYG* atom) = 0;
    virtual unsigned get_output_port_number(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                            const GNX_KELT_WYSIWYG* atom) = 0;
    virtual bool is_peripheral(GNX_WYSIWYG_TYPE type) = 0;
    // Whether an input terminal's atom-side twin is connected.
    virtual bool is_term_connected(const GNX_ATOM_ITERM* parent_input) = 0;
};

// Installs the process's interface (null uninstalls); not owned.
void gnx_kelt_set_atom_interface(GNX_KELT_ATOM_INTERFACE* atom_interface);
GNX_KELT_ATOM_INTERFACE* gnx_kelt_get_atom_interface();
// The installed interface; the internal error "interface != 0" when there is none.
GNX_KELT_ATOM_INTERFACE& gnx_kelt_require_atom_interface();
