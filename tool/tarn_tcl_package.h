#pragma once
// The Tcl package ::velmora::database_manager 1.0 of the program: provided by
// the static package "Dbm" (load {} Dbm) in the interpreter the Tcl command
// library names, with the commands update_mif, check_netlist_for_import_database,
// is_database_compatible and read_message_file.

#include <tcl.h>

#include <string>
#include <vector>

extern "C" int tarn_dbm_register_tcl();
extern "C" void tarn_dbm_unregister_tcl();

// Splits a Tcl list into `words` (emptied first); the array Tcl allocated (the
// caller frees it with Tcl_Free), or null for a null or empty text. A text that
// is not a list leaves `words` empty.
const char** split_tcl_list(Tcl_Interp* interp, const char* list, std::vector<std::string>& words);

int tcl_update_mif(ClientData client_data, Tcl_Interp* interp, int argc, const char* argv[]);
int tcl_check_netlist_for_import_database(ClientData client_data, Tcl_Interp* interp, int argc, const char* argv[]);
int tcl_is_database_compatible(ClientData client_data, Tcl_Interp* interp, int argc, const char* argv[]);
int tcl_read_message_file(ClientData client_data, Tcl_Interp* interp, int argc, const char* argv[]);
