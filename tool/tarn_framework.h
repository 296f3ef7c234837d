#pragma once
// velmora_gnx, the Compiler Database Interface: a command-line program that
// works on a project the other programs of the suite have compiled.
//
// A run: start-up registrations (memory module "TARN", the tool's message ids,
// the static Tcl package "Dbm") -> main -> msg_exe_main -> tarn_exe_main ->
// vlexe_standard_main, which parses the options (each of the tool's options
// calls its tarn_handle_ handler, which stores a value in the framework object
// or asks for an internal Tcl script) and then calls, in order,
// validate_arguments, create_facade, load_design and execute of the one
// TARN_FRAMEWORK object (tarn_get_framework). The scripts the options asked for
// run at the end of validate_arguments, once every name on the command line is
// known to stay inside the project (block and revision names are plain names).
//
// load_design loads the compiled design only when an action needs it (a
// back-annotation demotion type or the memory-file update) and ends with the
// device and family check; execute dispatches to back-annotation or to the
// memory-file update, or, when no action of the tool's own was asked for,
// posts the critical warning 16579 and succeeds.
//
// Back-annotation hands the back-annotation library a mask per demotion type
// and writes the assignments under the revision's write lock (a routing
// back-annotation also writes a routing constraints file). The memory-file
// update offers each MIF/HEX file the compiled revision lists to every memory
// atom of the top partition's atom netlist, runs the post-fit update when an
// atom took a file, stamps the files taken in that update (and refused by no
// atom) with the time and their MD5 digest and reports them; the command line
// commits the design only when no error was posted, and posts the report once
// the commit succeeded. The same update is the Tcl command update_mif of the
// package ::velmora::database_manager (tarn_tcl_package.h), which judges
// success by the errors posted during the command.
//
// Each run writes its messages, as they are posted, beside
// <project dir>/<revision>.velmora_gnx.vlmsg and publishes the file when it
// ends; the previous run's file stays whole until then.
//
// A run that changes the project (the memory-file update, back-annotation, an
// internal script) takes the project's lock (VLHD_ROOT::lock_project) once its
// command line is validated and holds it to its end: a second such run waits
// for it, up to a bound, or is refused naming the project.
//
// Internal errors carry the module name "TARN".

#include "tarn_assert.h"
#include "tarn_messages.h"

#include <orvo_compiler/vlcu_framework.h>
#include <orvo_messages/msg_debug.h>

#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GNX_ATOM_NETLIST;
class GNX_CHIP_DB_ENTRY;
class HDB_SOURCE_FILE;
class VLHD_DESIGN;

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
    // The memory files the updates of this process applied to the loaded design,
    // by full path, in path order; a file refused later is taken out, and the
    // list is emptied whenever a design is loaded. Records are never held here:
    // they belong to the design and go with it.
    std::list<std::string> m_processed_memory_files;
    VLHD_DESIGN* m_design = nullptr;
    bool m_internal_script_requested = false;
    // The internal scripts the options asked for, with their argv words, in
    // command-line order; they run once the command line is validated.
    std::vector<std::pair<std::string, std::vector<std::string>>> m_requested_scripts;
    bool run_requested_scripts();
};

// Whether a block or revision name can name a file inside the project: not
// empty, not "." or "..", and only letters, digits, '_', '-' and '.' (no
// separator, blank or character a shell or Tcl would read).
bool tarn_is_plain_name(const std::string& name);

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
// A four-line banner (level 2) marking a place the developers want to revisit:
// the source file's name and line, and the description. Callers write it once per process.
void tarn_debug_notice(const char* file, int line, const char* description);

// Back-annotation of the facade's assignments for a demotion type.
bool back_annotate_assignments(CMP_FACADE* facade, const char* demotion_type, const char* rcf_file);

// The back-annotation library's mask of a demotion type (letter case ignored); 0 for another type.
unsigned tarn_back_annotation_mask(const char* demotion_type, bool delay_chains_supported);

// Writes the compiled design's routing into a routing constraints file: the
// given name taken from the project folder (an absolute name as given), or the
// writer's default. Success and failure are reported by message; always true.
bool write_routing_constraints_file(CMP_FACADE* facade, const char* rcf_file);
// Where a routing constraints file of that name goes.
std::string tarn_routing_constraints_path(const std::string& project_dir, const std::string& file_name);

// Whether the device and family of the project settings fit the compiled design.
bool check_device_and_family(CMP_FACADE* facade);

// What the memory-file update needs and is missing (a current device, a loaded
// design whose top partition has its hierarchy), as a text; null when nothing is.
const char* tarn_memory_update_missing();
// Applies the project's memory initialization files to the loaded design: true
// when no error was posted in the run so far. With `deferred_report`, the report
// of the processed files is handed to the caller (null when there is none) to
// post once the files are committed.
bool update_memory_initialization_files(MSG_POST** deferred_report = nullptr);
// Offers each collected memory file (full path, record) to every memory atom of
// the netlist, black boxes entered; appends what atoms accepted to `processed`,
// adds the path of a file an atom that uses it refused to `refused`, and runs
// the post-fit update when anything changed. True when anything changed.
bool apply_memory_file_changes(GNX_ATOM_NETLIST* netlist,
                               const std::list<std::pair<std::string, HDB_SOURCE_FILE*>>& collected,
                               std::list<std::pair<std::string, HDB_SOURCE_FILE*>>& processed,
                               std::set<std::string>& refused, GNX_CHIP_DB_ENTRY* chip_entry);

// The Tcl package "Dbm" (static package of the program).
extern "C" int Dbm_Init(struct Tcl_Interp* interp);
extern "C" int Dbm_Unload(struct Tcl_Interp* interp);

// Test-only: destroys the framework object so the next tarn_get_framework makes a fresh one.
void tarn_reset_framework_for_tests();
