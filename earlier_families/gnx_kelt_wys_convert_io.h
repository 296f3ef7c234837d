#pragma once
// The I/O conversions between device families that are free functions, and
// the DDIO output fix-up the conversion tables run after some replacements.
// The member I/O conversions are declared with the atom base
// (GNX_KELT_WYSIWYG::convert_dvn_io_wysiwyg_to_io and its sisters).

#include "gnx_kelt_wysiwyg.h"

class GNX_KELT_WYSIWYG_DVN_IO;
class HDB_INSTANCE_NAME;

// A new I/O atom of `type` for the instance name, made through the
// conversion services, holding every connection and the whole mode of the
// old atom, the converted flag set. Internal error "new_io != 0" when the
// services make no I/O atom.
GNX_KELT_WYSIWYG_DVN_IO* gnx_kelt_wys_move_to_new_dvn_io(GNX_KELT_WYSIWYG* old_wys, HDB_INSTANCE_NAME* iname,
                                                         GNX_WYSIWYG_TYPE type);

// The pendraii I/O conversion of an I/O atom of type 10302, 10440 or 10507: a
// new I/O atom of type 10480 holding every connection and the whole mode,
// the converted flag set. Atoms of the types 10302 and 10507 pass the I/O
// refusal test first (null, nothing changed or reported, when refused; an
// atom of those types that is not an I/O atom is refused with a debug line).
// Internal error "iname != 0".
GNX_KELT_WYSIWYG_DVN_IO* gnx_kelt_pendraii_convert_dvn_io_wys(GNX_KELT_WYSIWYG* old_wys);

// Moves the data input (port 7) of a DDIO output atom to its three newer
// data ports 581 to 583 while the switch enable_new_ddio_out (default on)
// holds: a missing one is created at the atom's port number for it, each
// unused one takes port 7's drive (VCC, GND or port 7's source), and port 7
// is left floating. Nothing changes when port 7 is missing or unused, or is
// used only through its atom-side term (there is no drive to hand on).
// Internal error "wys != 0".
void gnx_kelt_obrum_fix_ddio_out(GNX_KELT_WYSIWYG* wys);
