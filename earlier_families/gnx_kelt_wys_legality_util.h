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

// ---- the bus-width check ----------------------------------------------------------------

// Compares the atom's input terms of port type 371 (connected or not; empty
// entries passed over) with the width the vocabulary's port map gives that
// port for the atom's type. A shortfall posts 14015, an excess 14016, each
// naming the unit name of the atom's instance name ("" without one) and the
// port (width 0 and "" without a port-map row), with the atom's locations.
// True when it reported.
bool gnx_kelt_wys_check_bus_widths(GNX_KELT_NODE* atom);
