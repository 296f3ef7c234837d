#include "tarn_framework.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_atomsetup/cga_init.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_devices/dev_part_manager.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_report_file.h>
#include <orvo_switches/sw_switches.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace {

alignas(TARN_FRAMEWORK) unsigned char s_framework_storage[sizeof(TARN_FRAMEWORK)];
bool s_framework_constructed = false;
bool s_framework_exit_registered = false;

void destroy_framework()
{
    if (!s_framework_constructed) return;
    s_framework_constructed = false;
    std::launder(reinterpret_cast<TARN_FRAMEWORK*>(s_framework_storage))->~TARN_FRAMEWORK();
}

bool accept()
{
    return true;
}

// The run's message file, written by a listener as the messages are posted.
// Those posted before the project is known (parsing and validation post few)
// wait for it, up to a bound; a Tcl-mode run writes no file. The file is written
// beside its place and published when the run ends, so the previous run's file
// stays whole until then; a failure to write it is a warning on standard error
// (the messages cannot carry it: they are what could not be written).
class RUN_MESSAGE_FILE
{
public:
    void begin()
    {
        end();
        m_waiting = true;
        m_listener = msg_add_listener([this](const MSG_LOG_RECORD& record) { receive(record); });
    }
    void open(const std::string& path)
    {
        if (!m_listener) return;
        m_path = path;
        m_open = m_file.create(path, m_why);
        m_failed = !m_open;
        write(MSG_REPORT_FILE_WRITER::first_line());
        for (const MSG_LOG_RECORD& record : m_pending) write(MSG_REPORT_FILE_WRITER::record_text(record));
        stop_waiting();
    }
    void stop_waiting()
    {
        m_waiting = false;
        std::vector<MSG_LOG_RECORD>().swap(m_pending);
    }
    void end()
    {
        if (m_listener) msg_remove_listener(m_listener);
        m_listener = 0;
        stop_waiting();
        if (m_open && !m_failed && !(m_file.finish(m_why) && m_file.publish(m_why))) m_failed = true;
        if (m_failed)
            std::fprintf(stderr, "Warning: can't write the message file %s: %s; the run itself is not affected\n",
                         m_path.c_str(), m_why.c_str());
        m_file.discard();
        m_open = false;
        m_failed = false;
        m_why.clear();
    }

private:
    static constexpr std::size_t k_max_waiting = 10000;

    void receive(const MSG_LOG_RECORD& record)
    {
        if (m_open)
            write(MSG_REPORT_FILE_WRITER::record_text(record));
        else if (m_waiting && m_pending.size() < k_max_waiting)
            m_pending.push_back(record);
    }
    void write(const std::string& text)
    {
        if (m_failed || m_file.write(text)) return;
        m_failed = true;
        m_file.finish(m_why);  // gives the reason
    }

    MSG_LISTENER_ID m_listener = 0;
    bool m_waiting = false;
    bool m_open = false;
    bool m_failed = false;
    std::string m_path;
    std::string m_why;
    std::vector<MSG_LOG_RECORD> m_pending;
    FIO_ATOMIC_FILE m_file;
};

RUN_MESSAGE_FILE& run_message_file()
{
    static RUN_MESSAGE_FILE* file = new RUN_MESSAGE_FILE;  // may be written to from other statics' clean-up
    return *file;
}

// What killed runs left behind: the temporaries of the program's own writers
// (the message file, the settings and the routing constraints in the project
// folder, the internal scripts' exports and imports), each by its target's
// name and only once its writer is gone (the file layer can lock it). The
// caller holds the project's lock, which the internal scripts also run under;
// the database's own temporaries go with its commit recovery.
void remove_leftover_temporaries(const std::string& project_dir)
{
    struct PLACE
    {
        std::filesystem::path folder;
        std::vector<std::string_view> target_ends;
    };
    const PLACE places[] = {
        {project_dir, {".velmora_gnx.vlmsg", ".vsf", ".rcf"}},
        {std::filesystem::path(project_dir) / "export", {".vdx", ".vbx"}},
        {std::filesystem::path(project_dir) / "db" / "import", {".vdx", ".vbx"}},
    };
    for (const PLACE& place : places) {
        std::string why;
        const auto is_target = [&](std::string_view target) {
            for (std::string_view end : place.target_ends)
                if (target.size() > end.size() && target.ends_with(end)) return true;
            return false;
        };
        // What cannot be removed now stays for a later run; it harms nothing.
        if (!fio_remove_leftover_temporaries(place.folder.string(), is_target, why))
            tarn_debug_print(2, "%s", why.c_str());
    }
}

// Back-annotation runs for a demotion type, or, when all back-annotation is
// allowed, for a routing constraints file alone.
bool back_annotation_requested(const TARN_FRAMEWORK& fw)
{
    return !fw.m_demotion_type.empty() ||
           (cfg_is_on("zentra_allow_all_back_annotation", false) && !fw.m_rcf_file.empty());
}

}  // namespace

TARN_FRAMEWORK* tarn_get_framework()
{
    if (!s_framework_constructed) {
        new (s_framework_storage) TARN_FRAMEWORK();
        s_framework_constructed = true;
        if (!s_framework_exit_registered) {
            s_framework_exit_registered = true;
            std::atexit(destroy_framework);
        }
    }
    return std::launder(reinterpret_cast<TARN_FRAMEWORK*>(s_framework_storage));
}

void tarn_reset_framework_for_tests()
{
    destroy_framework();
}

int tarn_exe_main(int argc, char** argv)
{
    const VLEXE_OPTION_DEFINITION* const tables[] = {
        vlexe_get_tcl_options(), vlexe_get_common_options(), vlcu_get_common_options(), tarn_get_options(), nullptr,
    };
    TARN_FRAMEWORK* framework = tarn_get_framework();
    // The run's messages, for a later read_message_file.
    run_message_file().begin();
    const int exit_code = vlexe_standard_main(framework, tables, argc, argv);
    run_message_file().end();
    return exit_code;
}

bool post_and_delete_message(MSG_POST* msg, MSG_REPORT* report)
{
    msg->set_report(report);
    const bool posted = msg->post();
    delete msg;
    return posted;
}

void tarn_debug_print(MSG_D_LEVEL level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    msg_local_vdebug("TARN", level, format, args);
    va_end(args);
}

void tarn_debug_notice(const char* file, int line, const char* description)
{
    const char* base = std::strrchr(file, '/');
    tarn_debug_print(2, "**************************** WARNING ****************************");
    tarn_debug_print(2, "%s:%d (case 0)", base ? base + 1 : file, line);
    tarn_debug_print(2, "%s", description);
    tarn_debug_print(2, "*****************************************************************");
}

TARN_FRAMEWORK::TARN_FRAMEWORK() : VLCU_FRAMEWORK(FSTR_EXECUTABLE_GNX) {}

TARN_FRAMEWORK::~TARN_FRAMEWORK() = default;

bool TARN_FRAMEWORK::optional_check_a()
{
    return accept();
}

bool TARN_FRAMEWORK::optional_check_b()
{
    return accept();
}

bool TARN_FRAMEWORK::optional_check_c()
{
    return accept();
}

bool TARN_FRAMEWORK::validate_arguments()
{
    MSG_POST* error = nullptr;
    if (!get_project().empty()) {
        // The program and the project alone: no option. Words, not blanks, are
        // counted, so a project path with a blank is still one word.
        if (get_command_words().size() <= 2)
            error = tarn_new_msg_e_tarn_no_option_specified();
        else if (vlcu_get_design_name(get_project().c_str()).empty())
            error = tarn_new_msg_e_tarn_invalid_project_name(get_project().c_str());
        else if (!get_cap().empty() && !tarn_is_plain_name(get_cap()))
            error = tarn_new_msg_e_tarn_invalid_focus_entity_name(get_cap().c_str());
    } else if (!is_tcl_mode() || m_internal_script_requested) {
        error = tarn_new_msg_e_tarn_project_name_required();
    }
    if (error) {
        post_and_delete_message(error, nullptr);
        return false;
    }
    // A Tcl-mode run makes no facade, so its messages have no file to wait for.
    if (is_tcl_mode()) run_message_file().stop_waiting();
    if (m_update_mif) setup_exe_info(FSTR_FLOW_UPDATE_MIF);
    // A run that changes the project has it to itself from before its first change to its end.
    if (!get_project().empty() && (m_update_mif || back_annotation_requested(*this) || !m_requested_scripts.empty())) {
        const std::string project_dir = gen_get_project_dir_path(get_project().c_str());
        if (!VLHD_ROOT::get()->lock_project(project_dir)) return false;
        remove_leftover_temporaries(project_dir);
    }
    return run_requested_scripts();
}

bool TARN_FRAMEWORK::run_requested_scripts()
{
    auto scripts = std::move(m_requested_scripts);
    m_requested_scripts.clear();
    for (const auto& [script, words] : scripts)
        if (!vlexe_tcl_source_tcl_script_with_args(script.c_str(), words)) return false;
    return true;
}

bool tarn_is_plain_name(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

bool TARN_FRAMEWORK::create_facade()
{
    if (!VLCU_FRAMEWORK::create_facade()) return false;
    CMP_FACADE* facade = get_facade();
    TARN_ASSERT(facade != NULL);
    run_message_file().open((std::filesystem::path(facade->get_project_directory_fullpath()) /
                             (facade->get_revision_name() + ".velmora_gnx.vlmsg"))
                                .string());
    return VLHD_ROOT::get()->set_facade(facade);
}

bool TARN_FRAMEWORK::load_design()
{
    CMP_FACADE* facade = get_facade();
    TARN_ASSERT(facade != NULL);
    if (!VLHD_ROOT::get()->set_facade(facade)) return false;
    return load_design_from_latest_snapshot();
}

bool TARN_FRAMEWORK::load_design_from_latest_snapshot()
{
    // Back-annotation needs the compiled design whichever option asked for it.
    if (!back_annotation_requested(*this) && !m_update_mif) return true;

    CMP_FACADE* facade = get_facade();
    ACF_MANAGER* acf_mgr = ACF_MANAGER::get_acf_manager();
    TARN_ASSERT(acf_mgr);

    bool opened_here = false;
    if (!acf_mgr->is_project_open()) {
        opened_here = acf_mgr->open_project(facade->get_project_directory_fullpath(), facade->get_project_name(),
                                            facade->get_revision_name(), false, true, true, true, true, true);
        // A settings file that is there but cannot be read was reported by the open: the run stops.
        if (!opened_here && !acf_mgr->get_file_error().empty()) return false;
    }

    static bool notice_written = false;
    if (!notice_written) {
        notice_written = true;
        tarn_debug_notice(tarn_source_name(__FILE__), __LINE__, "velmora_gnx should open_project() once an for all.");
    }

    // A design loaded now replaces the records the earlier updates stamped.
    m_processed_memory_files.clear();
    m_design = VLHD_ROOT::get()->open_design("");
    bool loaded = false;
    if (m_design) {
        VLHD_DATABASE_UTILS* utils = m_design->get_database_utils();
        loaded = utils->load_design(utils->get_latest_snapshot(), 0, VLHD_LOAD_SETTINGS());
    }
    if (loaded) facade->set_compiled_namespace(m_design->get_compiled_namespace(), 0);
    if (opened_here) acf_mgr->close_project(true);
    if (!loaded) return false;

    GNX_CHIP_DB_ENTRY* chip_entry = m_design->get_chip_entry();
    TARN_ASSERT(chip_entry);

    if (const HDB_DERIVED_OPTION* family_option =
            HDB_DERIVED_OPTION::get_single_option(facade->get_option_interface(), ACF_VAR_FAMILY, true)) {
        const DEV_FAMILY_ENUM family = DEV_FAMILY_MANAGER::get_family_enum_by_string(family_option->get_value_str());
        const DEV_FAMILY_ENUM base_family = DEV_FAMILY_MANAGER::get_base_family_enum(family);
        facade->set_family(family);
        chip_entry->set_base_family_enum(base_family);
        chip_entry->set_user_family_enum(family);

        const char* device = chip_entry->get_device_name();
        DEV_PART_ENUM part = DEV_PART_GENERIC;
        if (DEV_PART_MANAGER::exists_part_enum_by_string(device)) {
            tarn_debug_print(2, "Reseting Facade's part_enum to %s", device);
            part = DEV_PART_MANAGER::get_part_enum_by_string(device);
        }
        facade->set_part(part);
        chip_entry->set_part_enum(part);
    }

    cga_init_for(chip_entry->get_user_family_enum());
    return check_device_and_family(facade);
}

bool TARN_FRAMEWORK::execute()
{
    return dispatch_action();
}

bool TARN_FRAMEWORK::dispatch_action()
{
    if (back_annotation_requested(*this)) return back_annotate_by_demotion_type(get_facade());
    if (m_update_mif) return update_memory_files_in_snapshot();
    post_and_delete_message(tarn_new_msg_w_tarn_incompatible_with_vlhd(), nullptr);
    return true;
}

bool TARN_FRAMEWORK::update_memory_files_in_snapshot()
{
    if (!m_design) return false;
    VLHD_DATABASE_UTILS* utils = m_design->get_database_utils();
    utils->set_current_snapshot(utils->get_latest_snapshot(), true, false);
    // The files are reported as processed only once they are committed.
    MSG_POST* report = nullptr;
    const bool updated = update_memory_initialization_files(&report);
    std::unique_ptr<MSG_POST> owned_report(report);
    if (!updated || !utils->commit_design(true)) return false;
    if (owned_report) post_and_delete_message(owned_report.release(), nullptr);
    return true;
}
