/*
 * For an earlier-family atom, prints a debug line with the entry, the atom's path, debug name and
 * type, then returns true; a null or other atom returns false with no output.
 */
#include "gnx_kelt_wys_dispatch_guard.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_wysiwyg.h"

#include <cstdint>

bool gnx_kelt_wys_refuse_earlier_family_atom(const GNX_KELT_WYSIWYG* atom, const char* entry)
{
    if (atom == nullptr || !atom->is_earlier_family_type()) return false;
    gnx_kelt_debug_print(2, "%s: atom %s (%s) of earlier-family type %d is not dispatched", entry,
                         atom->get_string_hpath().c_str(), atom->get_debug_name().c_str(),
                         int(std::int16_t(atom->get_wysiwyg_type())));
    return true;
}
