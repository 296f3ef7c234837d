#pragma once
// The primitive gates of the gate netlist: the node classes below the device
// atoms. Each is a concrete GNX_KELT_NODE (see gnx_kelt_sys.h) that fixes its
// kind and the number and order of its inputs and outputs, adds a few fields
// and supplies its own step of the netlist sweep (mls_sweep):
//
//   GNX_KELT_BUFFER    kind 0   1 in, 1 out (when made with terms)
//   GNX_KELT_COMB      kind 1   unordered inputs, 1 out: AND, OR, XOR, NOT
//   GNX_KELT_DFF       kind 2   9 in, 1 out (when made with terms)
//   GNX_KELT_IO        kind 3   1 in, 1 out; pins and their hierarchy links
//   GNX_KELT_IO_BUF    kind 4   2 in (data, output enable), 1 out
//   GNX_KELT_RAM_SLICE kind 6   9 + address widths in, 1 out; one bit of a memory
//   GNX_KELT_STATE     kind 7   1 in, 1 out; a state of a GNX_STATE_MACHINE
//   GNX_KELT_COMPONENT kind 43  ports made on demand; an unflattened design unit
//   GNX_KELT_BOUNDARY  kind 67  1 in, 1 out (when made with terms)
//
// Common rules:
//   - Constructors create the fixed outputs; fixed input positions stay empty
//     until the caller places terms there (the I/O input node excepted).
//   - clone() builds a node of the same class with the same name and class
//     fields; CLONE_TYPE says how its inputs are made.
//   - accept_visitor() calls exactly the visitor's operation of the class.
//   - A sweep step returns true when it changed the netlist in a way the
//     sweep driver must see; a node left without fanout is the driver's to
//     delete.
//   - Port positions of the classes with ordered inputs come from exported
//     tables (gnx_kelt_port_order.h).

#include "gnx_kelt_boundary.h"
#include "gnx_kelt_buffer.h"
#include "gnx_kelt_comb.h"
#include "gnx_kelt_component.h"
#include "gnx_kelt_dff.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_io_buf.h"
#include "gnx_kelt_port_order.h"
#include "gnx_kelt_ram_slice.h"
#include "gnx_kelt_reconstruct_records.h"
#include "gnx_kelt_state.h"
#include "gnx_state_machine.h"
