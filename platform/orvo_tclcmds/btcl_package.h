#pragma once
// The suite's Tcl command library: how Tcl packages of the programs are provided.

// True when packages are loaded from shared libraries at run time (then programs
// do not register their packages as static ones). This build links them in.
bool btcl_is_dynamically_loading();
void btcl_set_dynamically_loading_for_tests(bool dynamic);
