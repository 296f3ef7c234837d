/*
 * Holds the tool's option handlers and its option table. Each handler stores a value in the
 * framework object, counting it as an action where it calls store_text or store_on or counts by
 * hand, or queues an internal Tcl script. For a script, the words added to the Tcl argument list
 * before the request (flags, project, revision) are taken as that script's argv at the moment it
 * is queued, so a handler must add its words before calling run_internal_script. Handlers for
 * options that take no value first refuse any value given and fail when the refusal fails.
 */
#include "tarn_framework.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_common/gen_util.h>
#include <orvo_files/fio_path.h>

#include <string>

namespace {

constexpr const char* k_help_file = "tarn.options.hlp";
constexpr const char* k_export_block_script = "common/tcl/internal/tarn_export_block.tcl";
constexpr const char* k_import_block_script = "common/tcl/internal/tarn_import_block.tcl";
constexpr int k_assignment_rcf_mode = 940;

// Letter case is ignored, so "ON" and "On" count; a null value is neither on nor off.
bool is_on(const char* value)
{
    return value && gen_stricmp(value, "on") == 0;
}

bool is_off(const char* value)
{
    return value && gen_stricmp(value, "off") == 0;
}

// The handlers that store a value and count an action.
bool store_text(std::string TARN_FRAMEWORK::*field, const char* value)
{
    // A null value is stored as the empty string.
    TARN_FRAMEWORK* fw = tarn_get_framework();
    fw->*field = value ? value : "";
    ++fw->m_action_count;
    return true;
}

bool store_on(bool TARN_FRAMEWORK::*field, const char* value)
{
    // Any value other than "on" stores false, so "off", a misspelling or no value at all clears
    // the field.
    TARN_FRAMEWORK* fw = tarn_get_framework();
    fw->*field = is_on(value);
    ++fw->m_action_count;
    return true;
}

// Requests one of the suite's internal scripts (from the installation, never
// from the command line) with the words collected so far as its argv: they are
// list elements, never script text. The script runs once the command line is
// validated (TARN_FRAMEWORK::run_requested_scripts).
bool run_internal_script(const char* script_name)
{
    // The script is looked up in the installation's internal Tcl directory under the given base
    // name with the Tcl extension.
    FIO_PATH path;
    path.set_directory(gen_get_tcl_internal_fullpath());
    path.set_base_name(script_name);
    path.set_extension(FIO_EXTENSION_TCL);
    const std::string script = path.fullpath();
    tarn_get_framework()->m_requested_scripts.emplace_back(script, vlexe_tcl_take_args_list(script.c_str()));
    return true;
}

}  // namespace

bool tarn_handle_compare_fit_to_asm(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    return store_on(&TARN_FRAMEWORK::m_compare_fit_to_asm, value);
}

bool tarn_handle_modular_output(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    // Only "on" changes the field, which stays false otherwise; this option counts no action.
    if (is_on(value)) tarn_get_framework()->m_modular_output = true;
    return true;
}

bool tarn_handle_read_settings_files(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    // Only "off" changes the setting; "on" or any other value leaves the default true and counts
    // nothing.
    if (is_off(value)) {
        TARN_FRAMEWORK* fw = tarn_get_framework();
        fw->m_read_settings_files = false;
        ++fw->m_action_count;
    }
    return true;
}

bool tarn_handle_split_demo(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    if (is_on(value)) {
        TARN_FRAMEWORK* fw = tarn_get_framework();
        fw->m_split_demo = true;
        ++fw->m_action_count;
    }
    return true;
}

bool tarn_handle_update_mif(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    // This option takes no value: when vlexe_refuse_value returns false, the handler fails.
    if (!vlexe_refuse_value(option, value)) return false;
    TARN_FRAMEWORK* fw = tarn_get_framework();
    fw->m_update_mif = true;
    ++fw->m_action_count;
    return true;
}

bool tarn_handle_rcf(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    store_text(&TARN_FRAMEWORK::m_rcf_file, value);
    // Besides storing the file name, the handler adds a project assignment with the value
    // "NORMAL".
    tarn_get_framework()->add_assignment(k_assignment_rcf_mode, "NORMAL");
    return true;
}

bool tarn_handle_rcf_for_vlic(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    return store_text(&TARN_FRAMEWORK::m_rcf_for_vlic_file, value);
}

bool tarn_handle_write_atom_file(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    return store_text(&TARN_FRAMEWORK::m_write_atom_file, value);
}

bool tarn_handle_write_hdbx_file(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    return store_text(&TARN_FRAMEWORK::m_write_hdbx_file, value);
}

bool tarn_handle_write_verilog_file(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    return store_text(&TARN_FRAMEWORK::m_write_verilog_file, value);
}

bool tarn_handle_write_placement_constraint(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    return store_on(&TARN_FRAMEWORK::m_write_placement_constraint, value);
}

bool tarn_handle_write_routing_constraint(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    return store_on(&TARN_FRAMEWORK::m_write_routing_constraint, value);
}

bool tarn_handle_write_settings_files(const VLEXE_OPTION_DEFINITION*, const char*)
{
    // The option is accepted and its value ignored; nothing is stored or counted.
    return true;
}

bool tarn_handle_bypass_project_open_failure(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    // Refuses any value first; only then is the assignment manager told to carry on past a failure
    // to open the project.
    if (!vlexe_refuse_value(option, value)) return false;
    ACF_MANAGER* acf_mgr = ACF_MANAGER::get_acf_manager();
    TARN_ASSERT(acf_mgr != NULL);
    acf_mgr->set_bypass_project_open_failure_status(true);
    return true;
}

namespace {

// "--project <project>" (always, or only for a non-empty project) and
// "-c <revision>" for a non-empty revision.
void add_project_words(bool project_always)
{
    // The project words are added only when project_always is set or the project is non-empty; the
    // revision words are added only for a non-empty revision.
    TARN_FRAMEWORK* fw = tarn_get_framework();
    if (project_always || !fw->get_project().empty()) {
        vlexe_tcl_add_to_args_list("--project");
        vlexe_tcl_add_to_args_list(fw->get_project().c_str());
    }
    if (!fw->get_cap().empty()) {
        vlexe_tcl_add_to_args_list("-c");
        vlexe_tcl_add_to_args_list(fw->get_cap().c_str());
    }
}

// A script run on the project's behalf: validation then needs a project.
bool run_project_script(const char* script_name, bool block_name)
{
    // Setting this flag makes validation insist on a project for the queued script.
    tarn_get_framework()->m_internal_script_requested = true;
    add_project_words(true);
    if (block_name) vlexe_tcl_add_to_args_list("--block_name");
    return run_internal_script(script_name);
}

}  // namespace

bool tarn_handle_back_annotate(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    // A non-empty value is a demotion type stored for back-annotation; an empty or absent value
    // instead queues the back-annotation script with the project words.
    if (value && *value) return store_text(&TARN_FRAMEWORK::m_demotion_type, value);
    vlcu_do_set_up_vlmsg_for_tcl_mode(tarn_get_framework());
    return run_project_script("tarn_back_annotate", false);
}

bool tarn_handle_export_design(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    if (!vlexe_refuse_value(option, value)) return false;
    return run_project_script("tarn_export_design", false);
}

bool tarn_handle_import_design(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    if (!vlexe_refuse_value(option, value)) return false;
    return run_project_script("tarn_import_design", false);
}

// A block name becomes a file name inside the project's export folder.
bool tarn_handle_export_partition(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    // A null value passes; a non-null name that isn't plain is refused before any word is added or
    // any script is queued.
    if (value && !tarn_is_plain_name(value)) return vlexe_refuse_illegal_value(option, value);
    return run_project_script("tarn_export_block", true);
}

bool tarn_handle_import_partition(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    if (value && !tarn_is_plain_name(value)) return vlexe_refuse_illegal_value(option, value);
    return run_project_script("tarn_import_block", true);
}

bool tarn_handle_export_pr_static_block(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    if (!vlexe_refuse_value(option, value)) return false;
    tarn_debug_print(2, "Exporting PR block.");
    // The flag is added before the export handler's project words, so it comes first in the
    // script's argv.
    vlexe_tcl_add_to_args_list("--exclude_pr_subblocks");
    return tarn_handle_export_partition(option, value);
}

bool tarn_handle_name_obfuscation(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    if (!vlexe_refuse_value(option, value)) return false;
    tarn_debug_print(2, "Turn on NAME OBFUSCATION mode.");
    vlexe_tcl_add_to_args_list("--name_obfuscation");
    return tarn_handle_export_partition(option, value);
}

bool tarn_handle_convert_partition(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    if (!vlexe_refuse_value(option, value)) return false;
    // Unlike run_project_script, this adds project words only for a non-empty project and doesn't
    // set the internal-script flag, so no project is demanded.
    add_project_words(false);
    return run_internal_script("tarn_convert_partition");
}

bool tarn_handle_extract_metadata(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    if (!vlexe_refuse_value(option, value)) return false;
    // No project or revision words are added, so the script's argv holds only the words other
    // handlers added before it.
    return run_internal_script("tarn_extract_metadata");
}

namespace {

// name, alias of, label, kind, hidden, handler, help id, (value to script, value required, script)
#define TARN_ROW(name, alias, label, kind, hidden, handler, help_id) \
    {nullptr, name, alias, nullptr, label, kind, hidden, handler, help_id, k_help_file, 0, 0, nullptr, nullptr}
#define TARN_SCRIPT_ROW(name, alias, label, kind, hidden, handler, help_id, script) \
    {nullptr, name, alias, nullptr, label, kind, hidden, handler, help_id, k_help_file, 1, 1, script, nullptr}

// Rows are listed by option name; an alias row points at its main option's name and shares its
// handler, help id and script. The empty row at the end closes the table.
const VLEXE_OPTION_DEFINITION s_tarn_options[] = {
    TARN_ROW("app_description", nullptr, nullptr, 5, 1, nullptr, "APP_DESCRIPTION_ID"),
    TARN_ROW("back_annotate", nullptr, "demotion type", 3, 0, tarn_handle_back_annotate, "BACK_ANNOTATE_ID"),
    TARN_ROW("bypass_project_open_failure", nullptr, nullptr, 0, 1, tarn_handle_bypass_project_open_failure,
             "BYPASS_PROJECT_OPEN_FAILURE"),
    TARN_ROW("compare_fit_to_asm", nullptr, nullptr, 1, 1, tarn_handle_compare_fit_to_asm, "FIT_TO_ASM_ID"),
    TARN_ROW("convert_partition", nullptr, nullptr, 0, 0, tarn_handle_convert_partition, "CONVERT_PARTITION"),
    TARN_ROW("export_design", nullptr, nullptr, 0, 0, tarn_handle_export_design, "EXPORT_DESIGN"),
    TARN_SCRIPT_ROW("export_partition", nullptr, "value", 3, 0, tarn_handle_export_partition, "EXPORT_PARTITION",
                    k_export_block_script),
    TARN_SCRIPT_ROW("export_block", "export_partition", "value", 3, 1, tarn_handle_export_partition,
                    "EXPORT_PARTITION", k_export_block_script),
    TARN_ROW("export_pr_static_block", nullptr, nullptr, 0, 1, tarn_handle_export_pr_static_block,
             "EXPORT_PR_STATIC_BLOCK"),
    TARN_ROW("exclude_core_blocks", "export_pr_static_block", nullptr, 0, 1, tarn_handle_export_pr_static_block,
             "EXPORT_PR_STATIC_BLOCK"),
    TARN_ROW("extract_metadata", nullptr, nullptr, 0, 0, tarn_handle_extract_metadata, "EXTRACT_METADATA"),
    TARN_ROW("import_design", nullptr, nullptr, 0, 0, tarn_handle_import_design, "IMPORT_DESIGN"),
    TARN_SCRIPT_ROW("import_partition", nullptr, "value", 3, 0, tarn_handle_import_partition, "IMPORT_PARTITION",
                    k_import_block_script),
    TARN_SCRIPT_ROW("import_block", "import_partition", "value", 3, 1, tarn_handle_import_partition,
                    "IMPORT_PARTITION", k_import_block_script),
    TARN_ROW("modular_output", nullptr, nullptr, 1, 1, tarn_handle_modular_output, "MODULAR_OUTPUT_ID"),
    TARN_ROW("name_obfuscation", nullptr, nullptr, 0, 1, tarn_handle_name_obfuscation, "NAME_OBFUCATION"),
    TARN_ROW("rcf", nullptr, ".rcf file", 4, 1, tarn_handle_rcf, "RCF_ID"),
    TARN_ROW("rcf_for_vlic", nullptr, ".rcf file", 4, 1, tarn_handle_rcf_for_vlic, "RCF_FOR_VLIC_ID"),
    TARN_ROW("read_settings_files", nullptr, nullptr, 1, 0, tarn_handle_read_settings_files,
             "DEFAULT_READ_ASSIGNMENT"),
    TARN_ROW("split_demo", nullptr, nullptr, 1, 1, tarn_handle_split_demo, "SPLIT_DEMO_ID"),
    TARN_ROW("update_mif", nullptr, nullptr, 0, 0, tarn_handle_update_mif, "UPDATE_MIF_ID"),
    TARN_ROW("write_atom_file", nullptr, ".atm", 4, 1, tarn_handle_write_atom_file, "WRITE_ATOM_FILE_ID"),
    TARN_ROW("write_hdbx_file", nullptr, ".hdbx", 4, 1, tarn_handle_write_hdbx_file, "WRITE_HDBX_FILE"),
    TARN_ROW("write_placement_constraint", nullptr, nullptr, 0, 1, tarn_handle_write_placement_constraint,
             "WRITE_PLACEMENT_CONSTRAINT_FILE_ID"),
    TARN_ROW("write_routing_constraint", nullptr, nullptr, 0, 1, tarn_handle_write_routing_constraint,
             "WRITE_ROUTING_CONSTRAINT_FILE_ID"),
    TARN_ROW("write_settings_files", nullptr, nullptr, 1, 0, tarn_handle_write_settings_files,
             "DEFAULT_WRITE_ASSIGNMENT"),
    TARN_ROW("write_verilog_file", nullptr, ".vo", 4, 1, tarn_handle_write_verilog_file, "WRITE_VERILOG_FILE_ID"),
    {},
};

#undef TARN_ROW
#undef TARN_SCRIPT_ROW

}  // namespace

// The table is static, so the same pointer is returned on every call.
const VLEXE_OPTION_DEFINITION* tarn_get_options()
{
    return s_tarn_options;
}
