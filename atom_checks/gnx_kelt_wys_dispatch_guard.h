#pragma once
// The public check and processing entries dispatch an atom to the atom
// visitor, which serves the current types only. A loaded earlier-family atom
// (type from 10000) is refused there instead: the entry answers false, a
// debug line names the atom and its type, and nothing is dispatched. The
// visitor's own internal error stays for a type the library itself gets wrong.

class GNX_KELT_WYSIWYG;

// True, after the debug line naming `entry`, when the atom must not be dispatched.
bool gnx_kelt_wys_refuse_earlier_family_atom(const GNX_KELT_WYSIWYG* atom, const char* entry);
