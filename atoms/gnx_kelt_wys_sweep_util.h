#pragma once
// Input-term states shared by the atom sweeps, the input defaults and the
// logic-cell sweeps of atom_checks/ (gnx_kelt_lcell_sweep_util.h).
//
//   in use        the term exists and its connected bit is set, or its
//                 atom-side term is connected (gnx_is_connected)
//   tied to VCC / GND / a constant: is_vcc / is_gnd / is_vcc_or_gnd
//   released      disconnected and left floating; for a constant, its
//                 connected bit cleared

#include "gnx_kelt_iterm.h"

class GNX_KELT_WYSIWYG;

namespace gnx_kelt_wys_sweep {

inline bool in_use(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && gnx_is_connected(iterm); }

inline void release(GNX_KELT_ITERM* iterm) { iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING); }

// Where a new input of `port` goes on `atom`: the atom interface's position
// for it when the interface knows one and no term of the atom holds that
// slot; GNX_ILLEGAL_PORT otherwise (a loaded netlist can hold any term at
// any position).
unsigned free_input_position(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port);

}  // namespace gnx_kelt_wys_sweep
