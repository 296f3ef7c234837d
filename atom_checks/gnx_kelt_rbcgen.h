#pragma once
// Rule-based parameter checks: the last step of a check-and-process request.
//
// Selected parameters of two PLL atom types (340, cmu_fpll_refclk_select: ten
// rules; 422, iopll: one rule) are checked against the legal values that the
// rule library lists for the current configuration. The library (orvo_rules)
// is not linked: each check asks the loader (orvo_threads) for it by base
// name, in the installation's library folder, and finds the rule's function by
// name once per process. A rule function either declines (the parameter is not
// checked) or lists the legal values; a value outside the list is posted as an
// error, or as a critical warning while "rbcgen_error_to_critical_warning" is
// on (the check then passes), with an info per legal value or range. The
// messages go straight to the current report, never to an atom message list.
//
// A rule whose library or function cannot be found fails its check without
// ending the process; the loader's reason goes to the debug channel.

class GNX_KELT_NODE;
class GNX_KELT_WYSIWYG;
class MSG_POST;

// True unless a check of the atom found a violation reported as an error (or
// could not be made). Atoms of other types, and no atom, pass untouched.
// The first call reads "ENABLE_GNX_KELT_RBC_ZOL_PROFILER" for the process;
// when on, each atom's checks run in the profiler section "RBC_<type name>".
bool gnx_kelt_rbcgen_check_params(GNX_KELT_WYSIWYG* atom);

// Adds the source location of the node's own instance name (not of the names
// chained from it) to the message, when that name has one. A null message or
// node is an internal error.
void add_rule_message_location(MSG_POST* msg, GNX_KELT_NODE* node);
