#pragma once
// Device atoms: netlist nodes that stand for the primitives of a device family.
//
// WHAT IT IS
//   An atom (GNX_KELT_WYSIWYG, a GNX_KELT_NODE) is one primitive of a target
//   device: a logic cell, a flip-flop, a memory block, an I/O buffer, a PLL.
//   Its 16-bit atom type (GNX_WYSIWYG_TYPE) decides everything else: the node
//   kind, the ordered inputs and outputs it is built with, its preferred
//   output, its own sweep step and the visitor operation it dispatches to.
//   Types 0 .. 496 are the current types, one table (atom_types.tsv of the
//   device-symbol library) from which the enumeration, the names, the 330
//   type predicates (is_ff, is_ram, ...) and the visitor's slots are all
//   generated; values from 10000 are earlier-family types. Most types share
//   this one class, so atoms are told apart by type, not by class.
//
// WALKING ATOMS
//   Terminals by port:   atom->get_iterm_by_type(port, i)   (i-th input of that port type)
//                        atom->get_oterm_by_type(port, i)
//   Positions and port types of an atom are the caller's (the atom interface,
//   gnx_kelt_atom_interface.h): get_input_port_number / get_input_port_enum.
//   By type:             atom->accept_wysiwyg_visitor(&visitor)
//     where visitor derives from GNX_KELT_WYSIWYG_VISITOR and overrides
//     visit_<type name> for the types it handles and visit_default for the rest.
//   Port maps (widths, default values, variable-width ports) come from the
//   atom vocabulary (WYS_INFO, orvo_atominfo), always for implementation 1.
//
// CREATING AND CHANGING
//   new GNX_KELT_WYSIWYG(name, type) makes an atom of a current type with the
//   type's ordered ports: fixed counts for the types that have them, else the
//   counts of the type's atom definition (orvo_atomdefs). Any other type is
//   the internal error "Unrecognized wysiwyg type.": earlier-family atoms are
//   never built by type. They exist as loaded objects only (default
//   constructor, type set, terms created), and nothing dispatches them to a
//   visitor ("Unsupported WYSIWYG!").
//   create_variable_output_terms appends the outputs of variable width.
//
// INVARIANTS
//   Registers. A flip-flop atom (is_ff) carries register options, each a value
//   and a known bit: preserve, merge, prune, not-gate push, allow anything.
//   preserve(), merge_allowed(), prune_allowed() and not_gate_push_allowed()
//   derive them from the user's assignments on first query
//   (gnx_kelt_register_flags.h); the setters make them known. An atom's
//   options change without marking it dirty.
//   Dirty. Changing the LUT mask or the power-up bits marks the atom
//   input-dirty; cloning copies every atom field.
//   Messages. post_msg posts an atom message and hands it to the list that
//   setup_wysiwyg_message_vector installed (which then owns it), else frees it.
//   Sweep level. set_sweep_level records 0..3; reading it before that is an
//   internal error.
//
// FACTORY, RAM BLOCKS, UTILITIES
//   GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(segment, type, name, path) makes
//   the atom of the right class for a type (gnx_kelt_wys_factory.h): RAM block
//   atoms (GNX_KELT_WYSIWYG_RAM_BLOCK, gnx_kelt_wys_ram_block.h) for types 63
//   and 105, parameter-holding atoms for the listed ranges and dynamic types,
//   plain atoms otherwise. gnx_kelt_wys_util.h reads an instance's parameters
//   with their defaults and warnings, trims ports to the widths they allow,
//   recognises wire-like cells and replaces an atom by one of another type
//   (the connections move through GNX_KELT_WYSIWYG::transfer_connection_from_src_wys).
//
// DEVICE-ATOM CLASSES BUILT BY CALLERS
//   The I/O buffers and DDIO registers (gnx_kelt_wys_io.h), the clock buffer
//   and clock select (gnx_kelt_wys_clkbuf.h, gnx_kelt_wys_clkselect.h), the
//   RAM and CAM slices (gnx_kelt_wys_ram_slice.h, gnx_kelt_wys_cam_slice.h)
//   and the LUTRAM (gnx_kelt_wys_lutram.h) are made by their own
//   constructors, by loading and by cloning, never by the factory. Their
//   direction predicates answer false (gnx_kelt_wys_directionless.h), so the
//   sweep's I/O steps pass them by. The memory classes reload their content
//   from a changed memory file in on_reconfig; the helpers they share with
//   the RAM block are in gnx_kelt_wys_memory_util.h.
//
// SWEEP
//   mls_sweep moves output inversions to the fanouts, ties or releases the
//   output-enable of I/O atoms, removes the write side of LUT-RAMs whose
//   writes can never happen, and runs the type's own sweep.
//   Flip-flops (types 89, 98, 124) run sweep_ff at the level that
//   compute_lcell_sweep_level caches in the atom (gnx_kelt_wys_sweep_level.h):
//   from level 1 stuck-at-GND registers are found and dead controls removed;
//   from level 2 stuck registers are reported (14110, 14130, unless quiet or
//   nameless), recorded in the current removed-registers database and their
//   fan-outs tied to GND. A register without fan-out is left alone unless it
//   is protected (no prune, or a user node kept when fan-out free).
//   A LUT-RAM whose write side is removed has its write parameter (1112) set
//   to 0 when it is a generic atom. The logic-cell sweeps (types 61, 97 and
//   10438) live in atom_checks/; the logic-module sweep belongs to another
//   part of the library and until it is there changes nothing
//   (gnx_kelt_wys_seams.h).
//
// PARAMETER-HOLDING ATOMS
//   Most atom types need no class of their own: GNX_KELT_WYSIWYG_GENERIC
//   keeps the atom's parameters as texts in a WYS_PARAM_HOLDER (checked
//   against the vocabulary when stored) and reads them back by type:
//     if (GNX_KELT_WYSIWYG_GENERIC* g = atom->cast_to_wysiwyg_generic())
//         int width = g->get_param_int(WYS_PARAM_TYPE(id));
//   Values are stored by parameter id or by parameter symbol; copies of a
//   holder (and so clones and process_parameters) keep the id values only.
//
// DYNAMIC ATOMS
//   GNX_KELT_DYNAMIC_ATOM (node kind 69) is no atom of the atom base class:
//   its ports and parameters come from the atom definition of its type name
//   (orvo_atomdefs), its values live in a GNX_PROPERTY_TABLE, and the sweep
//   and the visitors leave it alone.
//
// DEVICE ATOMS OF THEIR OWN CLASS
//   Built by their callers through their typed constructors (the factory
//   makes none of them), then read, copied, compared and stored: the PLL
//   (gnx_kelt_wys_pll.h), the LVDS receiver and transmitter
//   (gnx_kelt_wys_lvds.h), the embedded-processor memory and core
//   (gnx_kelt_wys_xram.h, gnx_kelt_wys_durnex.h), the user flash memory
//   (gnx_kelt_wys_unvm.h, which reloads its content on a reconfiguration),
//   the clock delay controls (gnx_kelt_wys_clk_delay_ctrl.h) and the
//   terminations (gnx_kelt_wys_terminations.h). None is an input, output or
//   bidirectional atom. Each is reached by its own cast and visit operation.
//
// FAILURES
//   A violated precondition is an internal error (module "GNX_KELT") that does
//   not return; a negative size or width from the vocabulary is one too.

#include "gnx_kelt_dynamic_atom.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_wys_clk_delay_ctrl.h"
#include "gnx_kelt_wys_durnex.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_lvds.h"
#include "gnx_kelt_wys_pll.h"
#include "gnx_kelt_wys_terminations.h"
#include "gnx_kelt_wys_unvm.h"
#include "gnx_kelt_wys_xram.h"
#include "gnx_kelt_wys_seams.h"
#include "gnx_kelt_wys_sweep_level.h"
#include "gnx_kelt_wys_cam_slice.h"
#include "gnx_kelt_wys_clkbuf.h"
#include "gnx_kelt_wys_clkselect.h"
#include "gnx_kelt_wys_factory.h"
#include "gnx_kelt_wys_io.h"
#include "gnx_kelt_wys_lutram.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_ram_slice.h"
#include "gnx_kelt_wys_types.h"
#include "gnx_kelt_wys_util.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wysiwyg_generic.h"
#include "gnx_kelt_wysiwyg_visitor.h"
#include "wys_param_holder.h"
