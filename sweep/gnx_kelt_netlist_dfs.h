#pragma once
// Traversals of a netlist: ranking, loop cuts, garbage collection.
//
// RANKS
//   Every output terminal has a rank (0 = not ranked). The search from the
//   outputs (dfs_from_outputs) ranks the start nodes (outputs, kept nodes,
//   registers: see treat_as_output) 1, 2, ... in list order, then follows
//   inputs backwards; a combinational node that is not kept is ranked after
//   everything that drives it, so sorting by rank gives a dependency order
//   read from the sinks. Sequential and kept nodes reached on the way are
//   queued and searched from later, so a path through logic is only as deep
//   as its combinational part. Where that search meets a combinational loop
//   it can insert a loop cut: a CUT buffer ("<name>cut") that takes over the
//   fanouts of the output that closed the loop.
//   The search from the inputs (dfs (GNX_IO_INPUT, ...)) ranks only the first
//   output of each node, sinks lowest; it requires a netlist without uncut
//   combinational loops. bfs marks (rank 1) what can reach a sink.
//
// MARKS
//   Node flags GNX_KELT_DFS_VISITED / _START / _ON_PATH (gnx_kelt_netlist.h)
//   and the netlist's dynamic flags on output terminals. Each search resets
//   what it uses when it starts and leaves its results for the caller.
//
// DEPTH
//   Every walk uses explicit stacks or queues: a path of any length is
//   walked without recursion. A combinational path deeper than 6000 still
//   posts the one-time warning 10933 (11085 without a name), since other
//   tools downstream may recurse along it.
//
// GARBAGE COLLECTION
//   garbage_collect removes every node that no output can observe, through
//   the fast marking of the fan-in cones of the roots (fast_garbage_collect)
//   or, when forced or switched off, through the search from the outputs.
//   Removed nodes are reported like swept ones (gnx_kelt_swept_message.h).

#include "gnx_kelt_types.h"

class GNX_KELT_NODE;

// COMB, LUT, MUX21 and OPER nodes, and the combinational earlier-family atoms.
bool gnx_is_a_comb_thingie(const GNX_KELT_NODE* node);
// Start nodes of the search from the outputs.
bool treat_as_output(GNX_KELT_NODE* node);
// With include-IO-pairs: bidirectional IO nodes and every node that is not a
// combinational node without keep.
bool treat_as_io_pair(GNX_KELT_NODE* node);
bool treat_as_hard_boundary(GNX_KELT_NODE* node);
// D flip-flops not packed into an atom, every atom, RAM nodes, LCELL buffers.
bool gnx_kelt_is_register_like(const GNX_KELT_NODE* node);

// The depth threshold of the one-time warning.
constexpr unsigned GNX_KELT_DFS_DEPTH_WARNING = 6000;
// Whether the depth warning was posted in this process; tests may reset it.
bool gnx_kelt_depth_warning_posted();
void gnx_kelt_reset_depth_warning_for_tests();
