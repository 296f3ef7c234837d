#pragma once
// The support checks the lusket conversion runs before it replaces an atom
// (and the kpz conversion for the lusket JTAG atom going back): the target
// lacks some parameters and ports of the old atom, so a set parameter or a
// used port refuses the conversion.
//
// Each check collects the unsupported parameters, then the unsupported
// ports. With none it replaces the old atom by its target type and returns
// the new atom. Otherwise it reports the parameters (14290 with one 14291
// each) and then the ports (14292 with one 14293 each, lower-case names),
// located at the old atom, and returns null with nothing created, moved or
// written. A port is unsupported when an input (index 0) is used and not
// tied to GND, or an output (index 0) has fanout.

#include "gnx_kelt_wysiwyg.h"

// Old types 10337, 10386: parameter 3668 true. Replaces by 10446, then runs
// the DDIO output fix-up on the new atom.
GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_ddio_out_wys(GNX_KELT_WYSIWYG* old_wys);
// Old types 10351, 10376: parameter 12074 true; input 569; input 570 as a
// bus over the width of its port-map row. Replaces by 10451.
GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_to_10451_wys(GNX_KELT_WYSIWYG* old_wys);
// Old type 10391: parameter 12786 true. Replaces by 10447.
GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_to_10447_wys(GNX_KELT_WYSIWYG* old_wys);
// Old type 10393: 12786 true; 10389 not 0; 42 and 7185 other than the false
// text (any letter case). Replaces by 10448.
GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_to_10448_wys(GNX_KELT_WYSIWYG* old_wys);
// Old types 10312, 10436, 10473, 10510, 10330, 10366: input 196. Replaces by 10453.
GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_jtag_wys(GNX_KELT_WYSIWYG* old_wys);
// Old type 10453: inputs 927, 925, 924, 926; output 923. Replaces by 10330.
GNX_KELT_WYSIWYG* gnx_kelt_kpz_convert_lusket_jtag_wys(GNX_KELT_WYSIWYG* old_wys);
