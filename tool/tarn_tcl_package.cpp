/*
 * Provides a Tcl package of four commands over the message log, database information files and
 * memory initialization files. tarn_dbm_register_tcl, reached through Dbm_Init, registers the
 * callback table and then provides the package in the interpreter the command library returns,
 * which must exist by then. Each command first runs its generated argument parser and returns at
 * once on a parse failure or after help was shown; only then does it read its options. Results
 * reach Tcl as the interpreter result or as list elements appended to it, and failures as
 * TCL_ERROR with an error text.
 */
#include "tarn_arguments_auto.h"
#include "tarn_framework.h"
#include "tarn_tcl_package.h"

#include <orvo_common/gen_util.h>
#include <orvo_dbmanager/dbm_info.h>
#include <orvo_files/fio_file_system.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_report_file.h>
#include <orvo_tclcmds/btcl_commands.h>
#include <orvo_version/ver_version.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* k_package = "::velmora::database_manager";
// The user files the commands read are regular files of bounded size (a FIFO or
// a device would hang the reader or never end).
constexpr std::uintmax_t k_max_message_file_bytes = 256u << 20;
// 256u << 20 above is 268435456 bytes for message files; an information file may have at most 1u
// << 20, that is 1048576 bytes, and a larger one is answered as not compatible rather than read.
constexpr std::uintmax_t k_max_database_info_bytes = 1u << 20;
constexpr const char* k_version = "1.0";
// Both texts take the file name; this one also takes the reason the status check or read failed.
constexpr const char* k_unreadable_database_info = "ERROR: Can't read the database information file %s: %s";
constexpr const char* k_incompatible_file =
    "ERROR: The .vlmsg file doesn't exist, isn't readable, or contains an incompatible format: %s. Specify a legal "
    ".vlmsg file.";

// The array Tcl_SplitList allocated, freed on every way out.
class TCL_LIST_ARRAY
{
public:
    // Takes ownership of an array from Tcl_SplitList, or of null, which the destructor skips.
    explicit TCL_LIST_ARRAY(const char** array) : m_array(array) {}
    ~TCL_LIST_ARRAY()
    {
        if (m_array) Tcl_Free(reinterpret_cast<char*>(m_array));
    }
    // Copies are deleted so that one array is never freed twice.
    TCL_LIST_ARRAY(const TCL_LIST_ARRAY&) = delete;
    TCL_LIST_ARRAY& operator=(const TCL_LIST_ARRAY&) = delete;

private:
    const char** m_array;
};

// Compares with gen_stricmp, so case is ignored; an empty word list never matches.
bool contains_ignoring_case(const std::vector<std::string>& words, const std::string& text)
{
    for (const auto& w : words)
        if (gen_stricmp(w.c_str(), text.c_str()) == 0) return true;
    return false;
}

// The post type of a type word, or -1.
int type_of_word(const std::string& word)
{
    // Word matching ignores case: "WARNING" gives 2 and "fatal" gives -1. The five numbers are the
    // ones is_counted_type accepts and the counting switch in tcl_read_message_file handles.
    static const std::pair<const char*, int> words[] = {
        {"Info", 1}, {"Warning", 2}, {"Error", 0}, {"extra_info", 4}, {"critical_warning", 5},
    };
    for (const auto& [name, type] : words)
        if (gen_stricmp(word.c_str(), name) == 0) return type;
    return -1;
}

bool is_counted_type(int type)
{
    return type == 0 || type == 1 || type == 2 || type == 4 || type == 5;
}

const BTCL_CALLBACK k_callbacks[] = {
    {tcl_update_mif, "update_mif", nullptr},
    {tcl_check_netlist_for_import_database, "check_netlist_for_import_database", nullptr},
    {tcl_is_database_compatible, "is_database_compatible", nullptr},
    {tcl_read_message_file, "read_message_file", nullptr},
    {nullptr, nullptr, nullptr},
};

}  // namespace

extern "C" int tarn_dbm_register_tcl()
{
    btcl_begin_package_setup(k_package, k_version, nullptr, nullptr, false);
    btcl_register_callbacks(k_callbacks);
    btcl_end_package_setup();
    Tcl_Interp* interp = btcl_get_interpreter();
    TARN_ASSERT_TEXT(interp, "A Tcl interpreter must exist before registering ::velmora::database_manager!");
    // The package name and version are the same constants given to the setup, and the code from
    // Tcl_PkgProvideEx is what Dbm_Init hands back to Tcl.
    return Tcl_PkgProvideEx(interp, k_package, k_version, nullptr);
}

extern "C" void tarn_dbm_unregister_tcl() {}

// A package that could not be provided is reported to Tcl as the failure it is.
extern "C" int Dbm_Init(Tcl_Interp* /*interp*/)
{
    return tarn_dbm_register_tcl();
}

extern "C" int Dbm_Unload(Tcl_Interp* /*interp*/)
{
    return TCL_OK;
}

const char** split_tcl_list(Tcl_Interp* interp, const char* list, std::vector<std::string>& words)
{
    words.clear();
    // Null or empty text yields no words and no array, so the caller's TCL_LIST_ARRAY holds null.
    if (!list || !*list) return nullptr;
    int count = 0;
    const char** array = nullptr;
    if (Tcl_SplitList(interp, list, &count, &array) != TCL_OK) {
        // An unsplittable list counts as no list; its parse error is not the command's result.
        if (interp) Tcl_ResetResult(interp);
        return array;
    }
    // The words are copied into strings, so they stay valid after the array is freed.
    for (int i = 0; i < count; ++i) words.emplace_back(array[i]);
    return array;
}

int tcl_update_mif(ClientData /*client_data*/, Tcl_Interp* interp, int argc, const char* argv[])
{
    BTCL_ARGS args(interp);
    bool help_shown = false;
    const int code = tarn_update_mif::process_command_arguments(&args, help_shown, argc, argv);
    // A parse failure returns its code unchanged; after help the command does nothing more but
    // still returns the parser's code.
    if (code != TCL_OK || help_shown) return code;

    // What a loaded design guarantees is checked here: without one the command
    // fails as a Tcl error, never as an internal error that ends the process.
    if (const char* missing = tarn_memory_update_missing()) {
        btcl_error_msg_impl(interp, "ERROR: update_mif needs a loaded design: %s", missing);
        return TCL_ERROR;
    }
    // Success is judged by the errors this command posted, not by earlier ones of the process.
    const MSG_MARK mark = msg_mark();
    update_memory_initialization_files();
    // Only errors posted after the mark count: with two old errors and no new ones the command
    // still succeeds.
    if (msg_count_since(mark, MSG_SEVERITY_ERROR) == 0) return TCL_OK;
    std::string text = "ERROR: update_mif failed";
    // The most recent error since the mark, if there is one, replaces the generic text.
    if (std::string last; msg_last_error_since(mark, last)) text = "ERROR: " + last;
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size())));
    return TCL_ERROR;
}

int tcl_check_netlist_for_import_database(ClientData /*client_data*/, Tcl_Interp* interp, int argc,
                                          const char* argv[])
{
    BTCL_ARGS args(interp);
    bool help_shown = false;
    const int code = tarn_check_netlist_for_import_database::process_command_arguments(&args, help_shown, argc, argv);
    if (code != TCL_OK || help_shown) return code;

    // A missing revision or project is passed as an empty word, so the procedure always receives
    // exactly two arguments.
    const char* revision = args.get_one_arg_option(TARN_AUTO_ARGUMENT_REVISION);
    const char* project = args.get_one_arg_pos_option();
    // The words go to the procedure as list words: nothing the user typed is parsed as script.
    return btcl_tcl_eval_words(interp, {"check_netlist_for_import_database_internal", revision ? revision : "",
                                        project ? project : ""});
}

int tcl_is_database_compatible(ClientData /*client_data*/, Tcl_Interp* interp, int argc, const char* argv[])
{
    BTCL_ARGS args(interp);
    bool help_shown = false;
    const int code = tarn_is_database_compatible::process_command_arguments(&args, help_shown, argc, argv);
    if (code != TCL_OK || help_shown) return code;

    const char* file = args.get_one_arg_pos_option();
    const std::string file_name = file ? file : "";
    // Nothing there, or something that is no information file, is not
    // compatible; a file that can't be told or read is an error, not a "no".
    FIO_FILE_STATUS status;
    std::string why;
    // When the status itself cannot be taken, the command fails with the reason instead of
    // answering 0.
    if (!FIO_FILE_SYSTEM::status(FIO_PATH(file_name), status, why)) {
        btcl_error_msg_impl(interp, k_unreadable_database_info, file_name.c_str(),
                            ("can't tell whether it is there: " + why).c_str());
        return TCL_ERROR;
    }
    int compatible = 0;
    // Anything but a regular file of at most 1048576 bytes answers 0 without being opened.
    if (status.kind == FIO_FILE_KIND::REGULAR && status.size <= k_max_database_info_bytes) {
        bool consistent = false;
        int version_index = -1;
        if (DBM_INFO::read_version_info(file_name.c_str(), consistent, version_index, why) ==
            FIO_READ_STATUS::FAILED) {
            btcl_error_msg_impl(interp, k_unreadable_database_info, file_name.c_str(), why.c_str());
            return TCL_ERROR;
        }
        // The answer is 1 only for a consistent file whose version index equals the running
        // version's; a consistent file from another version gives 0.
        compatible = consistent && version_index == ver_get_current_version_index_number();
    }
    Tcl_Obj* result = Tcl_GetObjResult(interp);
    // A shared result object must not be modified in place, so a new integer object replaces it;
    // an unshared one is set directly.
    if (Tcl_IsShared(result))
        Tcl_SetObjResult(interp, Tcl_NewIntObj(compatible));
    else
        Tcl_SetIntObj(result, compatible);
    return TCL_OK;
}

int tcl_read_message_file(ClientData /*client_data*/, Tcl_Interp* interp, int argc, const char* argv[])
{
    BTCL_ARGS args(interp);
    bool help_shown = false;
    const int code = tarn_read_message_file::process_command_arguments(&args, help_shown, argc, argv);
    if (code != TCL_OK || help_shown) return code;

    const char* file = args.get_one_arg_pos_option();
    const std::string file_name = file ? file : "";
    const bool disable_all_banners = args.get_no_arg_option(TARN_AUTO_ARGUMENT_DISABLE_ALL_BANNERS);
    const bool get_message_count = args.get_no_arg_option(TARN_AUTO_ARGUMENT_GET_MESSAGE_COUNT);
    std::vector<std::string> help_ids;
    std::vector<std::string> type_words;
    // The arrays are held only to be freed when the command returns, since the words were already
    // copied out.
    TCL_LIST_ARRAY help_id_array(split_tcl_list(interp, args.get_one_arg_option(TARN_AUTO_ARGUMENT_HELP_IDS), help_ids));
    TCL_LIST_ARRAY type_array(split_tcl_list(interp, args.get_one_arg_option(TARN_AUTO_ARGUMENT_TYPES), type_words));

    std::vector<int> types;
    bool illegal_type = false;
    // The loop goes on past an illegal word, so every illegal word is passed to
    // btcl_error_msg_impl before the command fails.
    for (const auto& word : type_words) {
        const int type = type_of_word(word);
        if (type < 0) {
            btcl_error_msg_impl(interp,
                                "ERROR: Illegal message type: %s. Specify \"info\", \"extra_info\", \"warning\", "
                                "\"critical_warning\", or \"error\".",
                                word.c_str());
            illegal_type = true;
        } else {
            types.push_back(type);
        }
    }
    if (illegal_type) return TCL_ERROR;

    // The file must be a readable regular file of at most 268435456 bytes before read_messages
    // touches it.
    if (std::string why;
        !FIO_FILE_SYSTEM::is_readable_regular_file(FIO_PATH(file_name), k_max_message_file_bytes, why)) {
        btcl_error_msg_impl(interp, k_incompatible_file, file_name.c_str());
        return TCL_ERROR;
    }
    MSG_REPORT_FILE report("");
    report.set_file_name(file_name.c_str());
    if (!report.read_messages()) {
        btcl_error_msg_impl(interp, k_incompatible_file, file_name.c_str());
        return TCL_ERROR;
    }
    // A type no program posts means a foreign or damaged file: refuse it before posting anything.
    for (const auto& message : report.get_messages())
        if (!is_counted_type(message->get_file_type())) {
            btcl_error_msg_impl(interp, k_incompatible_file, file_name.c_str());
            return TCL_ERROR;
        }

    // Help ids whose messages are skipped when banners are disabled, compared ignoring case.
    static const std::vector<std::string> banners = {
        "IVLEXE_SEPARATOR",          "IVLEXE_START_BANNER_PRODUCT", "IVLEXE_START_BANNER_COMMANDLINE",
        "IVLEXE_START_BANNER_TCL_ARGS", "IVLEXE_ERROR_COUNT",       "EVLEXE_ERROR_COUNT",
    };
    long info = 0, extra_info = 0, warning = 0, critical_warning = 0, error = 0;
    for (const auto& message : report.get_messages()) {
        const std::string& help_id = message->get_help_id();
        const int type = message->get_real_type();
        // Filters apply in the order type, banner, help id, and a message must pass all three to
        // be counted; an empty type or help-id list means no filter of that kind. Types here come
        // from get_real_type, while the refusal pass above checked get_file_type.
        if (!type_words.empty() && std::find(types.begin(), types.end(), type) == types.end()) continue;
        if (disable_all_banners && contains_ignoring_case(banners, help_id)) continue;
        if (!help_ids.empty() && !contains_ignoring_case(help_ids, help_id)) continue;
        switch (type) {
        case 0: ++error; break;
        case 1: ++info; break;
        case 2: ++warning; break;
        case 4: ++extra_info; break;
        case 5: ++critical_warning; break;
        default: TARN_ASSERT_TEXT(false, "Found illegal message type");
        }
        // With the count option, messages are only counted and never posted.
        if (!get_message_count) message->post();
    }
    // The counts are appended in the order info, extra_info, warning, critical_warning, error, not
    // in type-number order: a file of three infos and one error, with only "error" among the type
    // words, gives 0 0 0 0 1.
    for (long count : {info, extra_info, warning, critical_warning, error})
        Tcl_AppendElement(interp, std::to_string(count).c_str());
    return TCL_OK;
}
