#pragma once
// The conversions of an embedded memory to the RAM block of another family.
// Parameters are read from the old atom's instance name, which the new atom
// shares; writes go through gnx_kelt_wys_set_instance_param. None of them
// sets the converted flag or deletes the old atom; on a refusal nothing is
// created, moved or written. Internal errors: "old_wys != 0", "iname != 0".

#include "gnx_kelt_wysiwyg.h"

#include <span>

// Refuses a memory with an input clear of the obrum list, more than 16384
// words on a port, or a port wider than 36 bits (single port, bidirectional
// dual port) or 72 bits (other modes): exactly one error at the old atom,
// too deep (14319) before too wide (14321), each posted directly and never
// reaching the installed atom message list, else 14290 with a 14291 per
// clear in list order through post_msg; null. Otherwise the new atom of
// `type` with every connection, its block type rewritten (small to auto,
// medium to the obrum medium block), the inputs of its operation mode
// rewired and its clock enables written.
GNX_KELT_WYSIWYG* gnx_kelt_obrum_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);

// The calder RAM block (10425) with every connection.
GNX_KELT_WYSIWYG* gnx_kelt_calder_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys);

// The pendra-II RAM block (10484) with every connection, or, when any of the
// eight clears of its list is set to something other than none, 14290 with
// a 14291 per clear in list order through post_msg and null.
GNX_KELT_WYSIWYG* gnx_kelt_pendraii_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys);

// A RAM block of `type` with every connection, or, when any of the clears
// named is set to something other than none (read with lookup mode 1,
// compared without regard to case), 14290 with a 14291 per such clear in the
// order given through post_msg and null.
GNX_KELT_WYSIWYG* gnx_kelt_wys_convert_ec_unless_cleared(GNX_KELT_WYSIWYG* old_wys,
                                                         std::span<const char* const> clears, GNX_WYSIWYG_TYPE type);
