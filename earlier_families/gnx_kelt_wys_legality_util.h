#pragma once
// Port tests that the connectivity and parameter legality checks of the
// earlier-family atoms apply to one atom at a time. Each test posts its own
// error at the atom and answers false when it finds a violation, true
// otherwise; the caller folds the answer into its visitor's legality flag.
//
// The tests that act on the atom they are called on are methods of the atom
// base (atoms/gnx_kelt_wysiwyg.h), defined in this unit:
//   GNX_KELT_WYSIWYG::check_input_port_must_be_connected
//
// An input term counts as connected when it exists and its connected bit is
// set, or its atom-side term is reported connected by the installed atom
// interface. A missing term never counts as connected.

#include "gnx_kelt_wysiwyg.h"

// ---- free functions, each taking the atom first ---------------------------------
