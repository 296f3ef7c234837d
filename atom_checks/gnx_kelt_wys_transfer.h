#pragma once
// Moving connections from one atom to another, used when an atom is replaced
// by an atom of another type. The three movers are static operations of
// GNX_KELT_WYSIWYG (declared with the class, defined here).

#include <vector>

class GNX_KELT_OTERM;
class GNX_KELT_WYSIWYG;

// Creates the new atom's input terms from its type's port map: each fixed
// port (not of port types 51 to 54, not of variable width) at its input
// number, then, per variable-width input port of the new atom, as many
// appended terms as the old atom has of that port. Nothing when both are one atom.
void gnx_kelt_wys_create_input_terms_from_src_wys(GNX_KELT_WYSIWYG* new_wys, const GNX_KELT_WYSIWYG* old_wys);

// The old atom's outputs that transfer_connection_from_src_wys (new, old)
// would move as the two atoms stand: each with fan-out for whose port type
// and index, counted as the move counts them, the new atom has an output.
// The new atom's output port types must already be those of its port map
// (gnx_kelt_wys_set_oterm_port_types_from_port_map), as the move sets them.
std::vector<const GNX_KELT_OTERM*> gnx_kelt_wys_outputs_moved_by_transfer(const GNX_KELT_WYSIWYG* new_wys,
                                                                          const GNX_KELT_WYSIWYG* old_wys);
