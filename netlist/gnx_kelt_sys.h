#pragma once
// The gate netlist: nodes, their terminals and the connections between them.
//
// WHAT IT IS
//   A netlist node (GNX_KELT_NODE) is a gate, an RTL block, a RAM, a state
//   node or a device atom. Every node owns two terminal arrays: inputs
//   (GNX_KELT_ITERM) and outputs (GNX_KELT_OTERM). A connection links one
//   output, the driver, to one input, a fanout. Each output threads its
//   fanouts into a doubly linked list through the inputs themselves, so
//   connecting, disconnecting and moving a fanout never allocates, and counts
//   are kept, never walked.
//
// WALKING A NETLIST
//   Inputs of a node:      for (GNX_KELT_ITERM* in : node->iterms())    (slots may be null)
//   Outputs of a node:     for (GNX_KELT_OTERM* out : node->oterms())   (slots may be null)
//   Driver of an input:    in->get_source()  (null for a constant or a floating input)
//   Fanouts of an output:  for (GNX_KELT_ITERM* f : out->fanout())      (head to tail)
//   Fanout nodes:          out->begin_node_fanout() .. end_node_fanout()
//   The first positions of each array are the ordered ports of the node's
//   class (get_ordered_input_count()); later positions are unordered ports
//   that gates add and remove.
//
// CREATING AND CHANGING
//   A class's constructor passes its kind and fixed port counts to the base,
//   which creates the fixed outputs (sharing the node's name) and leaves the
//   fixed inputs empty. Inputs are created and connected through the node:
//     node->set_ordered_fanin(driver_node, driver_port, position);
//     node->insert_unordered_fanin(driver_oterm);        // VCC when null
//   and re-pointed or released through the input:
//     in->change_fanin(new_driver, 0, invert);
//     in->disconnect_from_source(GNX_KELT_ITERM::CONNECT_GND / _VCC / _FLOATING);
//   Whole outputs move with out->adopt_fanouts(other, invert); constants
//   replace an output with out->set_all_fanouts_constant(value).
//
// NODE CLASSES
//   What the library knows of each class (its node kind, the node base's cast
//   to it, its visit operation and slot, its type and debug names, its
//   sub-kind reader) is one row of gnx_kelt_node_classes.tsv, from which the
//   build generates the kinds, the lists and the name tables. A checked cast,
//   gnx_kelt_node_as<CLASS>(node), tests the node's kind and class.
//
// INVARIANTS
//   Ownership. A node owns the terminals in its arrays; an input owns its
//   timing record; an output owns its timing-model record and string name.
//   Nothing frees a terminal it did not take out of its array. Storing null
//   into a slot empties it; storing a terminal into a slot that holds a
//   different one is an internal error.
//   Constants. An input that is connected but has no driver is a constant:
//   VCC, or GND when inverted. A floating input is not connected. On the atom
//   side an input may still count as connected: gnx_is_connected asks the
//   caller's atom interface (GNX_KELT_ATOM_INTERFACE) about its parent input.
//   Dirty nodes. New nodes start input- and output-dirty. Every change of an
//   input's connection or inversion marks the input's node input-dirty, and
//   an output losing its last fanout marks its node output-dirty, while the
//   two process-wide switches hold (GNX_KELT_ITERM::set_mark_kelt_input_dirty,
//   GNX_KELT_OTERM::set_mark_kelt_output_dirty; both set at load from
//   "gnx_mark_dirty_kelt"). The sweep revisits dirty nodes and clears them.
//   Destruction. Destroying an input takes it out of its driver's list;
//   destroying an output ties each of its fanouts to VCC, so no input ever
//   points at a destroyed output.
//   Scratch bits. Bit 0 of a node's m_flags (GNX_KELT_SCRATCH_FLAG) is
//   borrowed by the distinct-node counts (gnx_kelt_count_distinct_nodes) and
//   always left clear; they must not run concurrently.
//
// DESIGN-SCOPED STATE
//   What an operation keeps of a design between calls (the logical RAM names
//   shared by a design's netlists, the flat namespace of memory-file records,
//   the hard-IP records of model loads, per-design flags) lives in one design
//   context (gnx_kelt_design_context.h), never in an operation's statics. Its
//   entries name instance names by namespace-root serial and id, never by
//   pointer; a deleted namespace is forgotten at once (the hierarchy tells the
//   context), and a program that works on designs one after another calls
//   begin_design and end_design around each.
//
// THREADS
//   Partition netlists may be swept on several threads at once, each netlist
//   by one thread: the sweep keeps its worklists and statistics per thread,
//   and switches the sweep steps read once go through GNX_KELT_FIRST_USE
//   (gnx_kelt_first_use.h), which is safe to fill from any thread. Everything
//   else (the parameter checks and processing, the design context, names,
//   messages' summary slots) is for one thread at a time.
//
// FAILURES
//   A violated precondition is an internal error (module "GNX_KELT") that
//   does not return. Nothing here throws or posts a user message.
//
// PERSISTENCE
//   Every persistent class declares its hooks (gnx_kelt_persist_hooks.h);
//   its registration record, its serializer and the library's load routine
//   are in persist/ (gnx_kelt_load.h, gnx_kelt_pdb_classes.h). A node class
//   stores the node base part first and overrides serialize and
//   pdb_thunk_info: one that does not would be written as the abstract node
//   base, which a save refuses. Loading constructs objects with their default
//   constructors, which therefore set every member.
//
// LAYERS
//   This header gathers the core (netlist/), which includes nothing of the
//   library above it. The netlist's traversals, garbage collection and sweep
//   are in sweep/ (gnx_kelt_netlist_dfs.h, gnx_kelt_netlist_sweep.h,
//   gnx_kelt_swept_message.h), and so is the partition boundary mapping
//   (gnx_kelt_partition_boundary_mapping.h), which reads the component
//   class of gates/; the register records are in records/. What the
//   core asks of higher folders is declared in gnx_kelt_seams.h.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_atom_interface.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_iterm_info.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_switches.h"
#include "gnx_kelt_term_vector.h"
#include "gnx_kelt_types.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_design_context.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_names.h"
#include "gnx_kelt_port_order.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_visitor.h"
