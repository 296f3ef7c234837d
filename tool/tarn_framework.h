#pragma once
// velmora_gnx, the Compiler Database Interface: a command-line program that
// works on a project the other programs of the suite have compiled.
//
// A run: start-up registrations (memory module "TARN", the tool's message ids,
// the static Tcl package "Dbm") -> main -> msg_exe_main -> tarn_exe_main ->
// vlexe_standard_main, which parses the options (each of the tool's options
// calls its tarn_handle_ handler, which stores a value in the framework object
// or runs an internal Tcl script at once) and then calls, in order,
// validate_arguments, create_facade, load_design and execute of the one
// TARN_FRAMEWORK object (tarn_get_framework).
//
// load_design loads the compiled design only when an action needs it (a
// back-annotation demotion type or the memory-file update) and ends with the
// device and family check; execute dispatches to back-annotation or to the
// memory-file update, or, when no action of the tool's own was asked for,
// posts the critical warning 16579 and succeeds.
//
// Internal errors carry the module name "TARN".

#include "tarn_messages.h"

#include <orvo_compiler/vlcu_framework.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_internal_error.h>

#include <list>
#include <string>
#include <utility>

class HDB_SOURCE_FILE;
class VLHD_DESIGN;

// Stringified here, so the condition text is reported as written (NULL included).
#define TARN_ASSERT(cond)                                                                                   \
    do {                                                                                                    \
        if (!(cond)) ::MSG_INTERNAL_ERROR::report(#cond, "TARN", __FILE__, __LINE__);                      \
    } while (0)

class TARN_FRAMEWORK : public VLCU_FRAMEWORK
{
public:
    TARN_FRAMEWORK();
    ~TARN_FRAMEWORK() override;

    bool validate_arguments() override;
    bool create_facade() override;
    bool load_design() override;
    bool execute() override;
    bool optional_check_a() override;
    bool optional_check_b() override;
    bool optional_check_c() override;

    bool load_design_from_latest_snapshot();
    bool dispatch_action();
    bool update_memory_files_in_snapshot();
    bool back_annotate_by_demotion_type(CMP_FACADE* facade);

    // Set by the option handlers (nothing reads the action count).
    int m_action_count = 0;
    bool m_compare_fit_to_asm = false;
    std::string m_write_atom_file;
    std::string m_write_hdbx_file;
    std::string m_rcf_file;
    std::string m_rcf_for_vlic_file;
    std::string m_demotion_type;
    bool m_modular_output = false;
    bool m_split_demo = false;
    bool m_read_settings_files = true;
    std::string m_write_verilog_file;
    bool m_write_placement_constraint = false;
    bool m_write_routing_constraint = false;
    bool m_update_mif = false;
    // Memory files handled by the memory-file update: full path and the
    // hierarchy database's source-file record (not owned).
    std::list<std::pair<std::string, HDB_SOURCE_FILE*>> m_processed_memory_files;
    VLHD_DESIGN* m_design = nullptr;
    bool m_internal_script_requested = false;
};

// The process's framework object, constructed on first use.
TARN_FRAMEWORK* tarn_get_framework();

// The tool's main: its option tables to the standard main.
int tarn_exe_main(int argc, char** argv);

// The tool's own option table (27 rows and the ending row).
const VLEXE_OPTION_DEFINITION* tarn_get_options();

// Sets the message's report (null: the default), posts it, deletes it; the post's result.
bool post_and_delete_message(MSG_POST* msg, MSG_REPORT* report);

// Debug output of the tool (module "TARN"); the tool writes at level 2.
void tarn_debug_print(MSG_D_LEVEL level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Back-annotation of the facade's assignments for a demotion type.
bool back_annotate_assignments(CMP_FACADE* facade, const char* demotion_type, const char* rcf_file);

// Whether the device and family of the project settings fit the compiled design.
bool check_device_and_family(CMP_FACADE* facade);

// Applies the project's memory initialization files to the loaded design.
bool update_memory_initialization_files();

// The Tcl package "Dbm" (static package of the program).
extern "C" int Dbm_Init(struct Tcl_Interp* interp);
extern "C" int Dbm_Unload(struct Tcl_Interp* interp);

// Test-only: destroys the framework object so the next tarn_get_framework makes a fresh one.
void tarn_reset_framework_for_tests();
