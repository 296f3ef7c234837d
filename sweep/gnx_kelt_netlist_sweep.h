#pragma once
// The netlist sweep: simplify until nothing changes.
//
//   netlist.sweep(false);          // dirty nodes only (the default mode)
//   netlist.sweep(true);           // every node made dirty first
//   netlist.sweep_if_dirty();      // nothing when the netlist is still clean
//
// A pass walks the node list (odd passes backwards with "toggle_sweep") and
// runs each dirty node's own step (mls_sweep). In dirty mode the pass finds
// the dirty nodes through the netlist's worklist (gnx_kelt_sweep_worklist.h)
// in the same order, so later passes cost what changed, not what exists. A node without fan-out that may
// go (node_may_be_destroyed_when_fanoutless) is marked instead, its inputs
// are cut loose, and each driver that thereby loses its last fan-out is
// marked in turn, all in the same call and without recursion. Passes repeat
// while a step reports a change; a pass that changes nothing ends the sweep.
// Only when the pass limit (live nodes + 100) is reached while passes still
// change the netlist is it the internal error "Infinite loop in sweep".
// Marked nodes are deleted at the end and reported as "synthesized away"
// (gnx_kelt_swept_message.h); removed registers are recorded in the current
// removed-registers database. With "scl_keep_unreachable_logic" register-like
// nodes are kept and never stepped, and floating inputs of unread D
// flip-flops are tied to VCC.

#include <cstdint>

class GNX_KELT_ITERM;
class GNX_KELT_NODE;
class GNX_KELT_NETLIST;
class GNX_KELT_OTERM;

// What the last sweep or comb-only sweep of the calling thread did: its
// passes and the time of its first pass (elapsed and the thread's CPU time),
// for the benchmark and the tests.
// Per thread, so sweeps of partition netlists on other threads never mix in.
struct GNX_KELT_SWEEP_STATS
{
    std::uint64_t passes = 0;
    std::uint64_t first_pass_ns = 0;
    std::uint64_t first_pass_cpu_ns = 0;
};
const GNX_KELT_SWEEP_STATS& gnx_kelt_last_sweep_stats();

// Tests only: with `on` every pass walks the whole node list and tests each
// node's dirty bits, the reference the faster walk must reproduce.
void gnx_kelt_use_reference_sweep_walk_for_tests(bool on);

// A register whose removal the removed-registers report should list.
bool gnx_kelt_should_record_removed_register(GNX_KELT_NODE* kelt, GNX_KELT_NETLIST* netlist);
// Records a register removed for lack of fan-out in the current database.
void gnx_kelt_record_fanoutless_register(GNX_KELT_NODE* kelt);

// Cuts one input of a node just marked for deletion: a constant input is left
// floating, a driven one leaves its driver's fan-out (the input's node marked
// input-dirty under its switch). Answers the driver whose node may now have
// lost its last fan-out, or null (no input, unconnected, constant).
GNX_KELT_OTERM* gnx_kelt_cut_input_of_marked_node(GNX_KELT_ITERM* iterm);

// The netlist whose verification-mode sweep is running, or null.
GNX_KELT_NETLIST* gnx_kelt_running_verification_sweep();
