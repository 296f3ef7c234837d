/*
 * Runs a command-line program. vlexe_standard_main records argv, parses options against a
 * null-terminated list of option tables and calls each row's handler. It then either sources a Tcl
 * script (Tcl mode) or walks the framework's virtual steps. Handlers and free functions reach the
 * current VLEXE_FRAMEWORK through s_framework, which the constructor sets. Each sourced script
 * runs in a fresh interpreter that serves as the Tcl command library's while it runs, and is
 * recorded in s_sourced. The help is built from the option rows and from help files of id/text
 * lines, each read at most once per call.
 */
#include "orvo_exeframe/vlexe_framework.h"

#include <orvo_common/gen_tool_util.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>

#include <orvo_tclcmds/btcl_commands.h>

#include <tcl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <strings.h>

namespace {

// 4 MiB (4194304 bytes), the size limit passed to fio_read_file for a help file.
constexpr std::uintmax_t k_max_help_file_bytes = 4u << 20;

// Set by the newest constructor. Only that object's destructor clears it, so destroying an older
// framework keeps the current pointer.
VLEXE_FRAMEWORK* s_framework = nullptr;
// Grows with every sourced script until vlexe_reset_for_tests clears it.
std::vector<VLEXE_SOURCED_SCRIPT> s_sourced;

// Posts an error whose single argument fills %1 of the format; the message object is deleted on
// return.
void post_framework_error(const char* format, const std::string& arg)
{
    std::unique_ptr<MSG_E> msg(new MSG_E(nullptr));
    msg->fill_args_list(format, MSG_ARGS{MSG_ARG(arg)});
    msg->post();
}

// In this file only the help uses it, to decide whether a row shows a value placeholder.
bool takes_value(int kind)
{
    return kind == VLEXE_VALUE_ON_OFF || kind == VLEXE_VALUE_NAMED || kind == VLEXE_VALUE_FILE;
}

bool is_on_off(const char* word)
{
    return strcasecmp(word, "on") == 0 || strcasecmp(word, "off") == 0;
}

// Searches the tables in order, and each table's rows until a null name; the first match wins, so
// an earlier table shadows a later one. Description rows are skipped, so their names can't be
// typed as options. Matching is exact and case-sensitive.
const VLEXE_OPTION_DEFINITION* find_option(const VLEXE_OPTION_DEFINITION* const* tables, const std::string& name)
{
    for (auto table = tables; table && *table; ++table)
        for (auto row = *table; row->name; ++row)
            if (row->value_kind != VLEXE_VALUE_DESCRIPTION && name == row->name) return row;
    return nullptr;
}

// The texts of a help file by id; none for a missing file, and none with the
// reason in `why` for one that is there but can't be read.
std::map<std::string, std::string> read_help_file(const std::string& file, std::string& why)
{
    // Each line is an id, then blanks, then its text. Empty lines, lines starting with '#' and
    // lines without a blank are skipped, and a later line with the same id replaces an earlier
    // one. For example, "HELP_ID   Show help" maps HELP_ID to "Show help", and "X  " maps X to an
    // empty text.
    std::map<std::string, std::string> texts;
    std::string text;
    if (fio_read_file(file, k_max_help_file_bytes, text, why) != FIO_READ_STATUS::OK) return texts;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto blank = line.find_first_of(" \t");
        if (blank == std::string::npos) continue;
        const auto text = line.find_first_not_of(" \t", blank);
        texts[line.substr(0, blank)] = text == std::string::npos ? "" : line.substr(text);
    }
    return texts;
}

void ensure_tcl_initialised()
{
    // Calls Tcl_FindExecutable once per process, before the first interpreter is created.
    static const bool done = [] {
        Tcl_FindExecutable(nullptr);
        return true;
    }();
    (void)done;
}

}  // namespace

VLEXE_FRAMEWORK::VLEXE_FRAMEWORK()
{
    s_framework = this;
}

VLEXE_FRAMEWORK::~VLEXE_FRAMEWORK()
{
    if (s_framework == this) s_framework = nullptr;
}

void VLEXE_FRAMEWORK::set_tcl_mode(const char* script)
{
    m_tcl_mode = true;
    // A null script is stored as an empty path.
    m_tcl_script = script ? script : "";
}

void VLEXE_FRAMEWORK::tcl_add_to_args_list(const char* word)
{
    m_tcl_args.emplace_back(word ? word : "");
}

VLEXE_FRAMEWORK* vlexe_get_framework()
{
    return s_framework;
}

const char* vlexe_get_command_line()
{
    // Points into the framework's own string. It lasts until a run rebuilds the command line or
    // the framework is destroyed.
    return s_framework ? s_framework->get_command_line().c_str() : "";
}

void vlexe_tcl_add_to_args_list(const char* word)
{
    if (s_framework) s_framework->tcl_add_to_args_list(word);
}

bool vlexe_refuse_value(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    if (!value) return true;
    // For example, option "fast" given "x" posts: Option "--fast=x" takes no value.
    post_framework_error("Option \"%1!s!\" takes no value", std::string("--") + (option ? option->name : "") + "=" + value);
    return false;
}

bool vlexe_refuse_illegal_value(const VLEXE_OPTION_DEFINITION* option, const char* value)
{
    std::unique_ptr<MSG_E> msg(new MSG_E(nullptr));
    msg->fill_args_list("Option \"--%1!s!\" has an illegal value \"%2!s!\"",
                        MSG_ARGS{MSG_ARG(option ? option->name : ""), MSG_ARG(value ? value : "")});
    msg->post();
    return false;
}

bool vlexe_found_errors()
{
    // Counts errors posted since the run's mark; without a framework it counts from a
    // default-constructed mark.
    return msg_count_since(s_framework ? s_framework->m_run_mark : MSG_MARK(), MSG_SEVERITY_ERROR) > 0;
}

std::vector<std::string> vlexe_tcl_take_args_list(const char* script_path)
{
    const std::string path = script_path ? script_path : "";
    std::vector<std::string> words;
    if (s_framework) {
        // Swapping empties the framework's list, so each collected word goes to one script only.
        words.swap(s_framework->m_tcl_args);
        // Only the file names are compared, not the folders. For example, sourcing "/a/b/run.tcl"
        // while the handler of a row with script "b/run.tcl" runs appends that option's value as
        // the last word.
        if (s_framework->m_has_pending_value &&
            std::filesystem::path(path).filename() == std::filesystem::path(s_framework->m_pending_script).filename())
            words.push_back(s_framework->m_pending_value);
    }
    return words;
}

bool vlexe_tcl_source_tcl_script_bypass_incompatible_args_check(const char* script_path)
{
    return vlexe_tcl_source_tcl_script_with_args(script_path, vlexe_tcl_take_args_list(script_path));
}

bool vlexe_tcl_source_tcl_script_with_args(const char* script_path, const std::vector<std::string>& words)
{
    const std::string path = script_path ? script_path : "";
    ensure_tcl_initialised();
    // Flushing first keeps the program's earlier output ahead of whatever the script prints.
    std::fflush(stdout);
    Tcl_Interp* interp = Tcl_CreateInterp();
    Tcl_Init(interp);  // without the script library the core commands still work

    // argv is built as a Tcl list object with one element per word, so a word with blanks or
    // braces stays one word.
    Tcl_Obj* argv = Tcl_NewListObj(0, nullptr);
    for (const auto& w : words)
        Tcl_ListObjAppendElement(interp, argv, Tcl_NewStringObj(w.c_str(), static_cast<int>(w.size())));
    Tcl_SetVar2Ex(interp, "argv", nullptr, argv, TCL_GLOBAL_ONLY);
    Tcl_SetVar2Ex(interp, "argc", nullptr, Tcl_NewIntObj(static_cast<int>(words.size())), TCL_GLOBAL_ONLY);
    Tcl_SetVar2Ex(interp, "argv0", nullptr, Tcl_NewStringObj(path.c_str(), static_cast<int>(path.size())),
                  TCL_GLOBAL_ONLY);

    // The script's interpreter is the Tcl command library's while it runs, so
    // packages of the program (load {} Dbm) can be provided in it.
    Tcl_Interp* previous = btcl_get_interpreter();
    btcl_set_interpreter(interp);
    const int code = Tcl_EvalFile(interp, path.c_str());
    // The previous interpreter is restored before this one is deleted, on error as well, so the
    // library never keeps a deleted interpreter.
    btcl_set_interpreter(previous);
    // The result text is copied into a std::string before Tcl_DeleteInterp frees the interpreter.
    // On error it holds the error message.
    VLEXE_SOURCED_SCRIPT record{path, words, code == TCL_OK, Tcl_GetStringResult(interp)};
    if (code != TCL_OK) {
        std::fprintf(stderr, "Tcl error in %s: %s\n", path.c_str(), record.tcl_result.c_str());
        std::fflush(stderr);
    }
    Tcl_DeleteInterp(interp);
    s_sourced.push_back(record);
    return record.ok;
}

bool vlexe_handle_help(const VLEXE_OPTION_DEFINITION*, const char*)
{
    // Only marks the request. vlexe_standard_main prints the help after every option is handled,
    // so later options still run their handlers.
    if (s_framework) s_framework->m_help_requested = true;
    return true;
}

namespace {

bool handle_tcl_script(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    // A missing or empty script name refuses the option, which ends the run.
    if (!value || !*value) return false;
    if (s_framework) s_framework->set_tcl_mode(value);
    return true;
}

// The empty row ends each table: its null name stops every scan.
const VLEXE_OPTION_DEFINITION s_tcl_options[] = {
    {nullptr, "t", nullptr, nullptr, "script.tcl", VLEXE_VALUE_FILE, 0, handle_tcl_script, "TCL_SCRIPT_ID",
     "vlexe.options.hlp", 0, 1, nullptr, nullptr},
    {},
};

// The "h" row is hidden, so the help lists only "--help"; both rows call vlexe_handle_help.
const VLEXE_OPTION_DEFINITION s_common_options[] = {
    {nullptr, "help", nullptr, nullptr, nullptr, VLEXE_VALUE_NONE, 0, vlexe_handle_help, "HELP_ID",
     "vlexe.options.hlp", 0, 0, nullptr, nullptr},
    {nullptr, "h", "help", nullptr, nullptr, VLEXE_VALUE_NONE, 1, vlexe_handle_help, "HELP_ID", "vlexe.options.hlp",
     0, 0, nullptr, nullptr},
    {},
};

}  // namespace

const VLEXE_OPTION_DEFINITION* vlexe_get_tcl_options()
{
    return s_tcl_options;
}

const VLEXE_OPTION_DEFINITION* vlexe_get_common_options()
{
    return s_common_options;
}

std::string vlexe_help_text(const VLEXE_OPTION_DEFINITION* const* tables, const char* program_name)
{
    std::vector<std::string> unreadable;
    return vlexe_help_text(tables, program_name, unreadable);
}

std::string vlexe_help_text(const VLEXE_OPTION_DEFINITION* const* tables, const char* program_name,
                            std::vector<std::string>& unreadable)
{
    // Cleared first, so it lists only the files of this call.
    unreadable.clear();
    const std::string program = program_name ? program_name : "";
    const std::string folder = gen_get_help_fullpath();
    std::map<std::string, std::map<std::string, std::string>> files;
    // Each help file is read at most once per call and cached in `files`. A failed read is cached
    // as an empty map, so an unreadable file is reported once.
    auto text_of = [&](const VLEXE_OPTION_DEFINITION& row) -> std::string {
        if (!row.help_file || !row.help_id) return "";
        auto it = files.find(row.help_file);
        if (it == files.end()) {
            const std::string path = folder + "/" + row.help_file;
            std::string why;
            it = files.emplace(row.help_file, read_help_file(path, why)).first;
            if (!why.empty()) unreadable.push_back(path + ": " + why);
        }
        auto text = it->second.find(row.help_id);
        return text == it->second.end() ? "" : text->second;
    };

    std::ostringstream out;
    // First pass: description rows print the program's description paragraphs before the usage
    // lines.
    for (auto table = tables; table && *table; ++table)
        for (auto row = *table; row->name; ++row)
            if (row->value_kind == VLEXE_VALUE_DESCRIPTION) {
                const std::string text = text_of(*row);
                if (!text.empty()) out << program << ": " << text << "\n\n";
            }
    out << "Usage: " << program << " [<options>] <project name>\n";
    out << "       " << program << " -t <script.tcl> [<script arguments>]\n\nOptions:\n";
    for (auto table = tables; table && *table; ++table)
        for (auto row = *table; row->name; ++row) {
            if (row->hidden || row->value_kind == VLEXE_VALUE_DESCRIPTION) continue;
            // One-letter names print as "-x <label>", longer ones as "--name=<label>". For
            // example, row "t" with label "script.tcl" gives "  -t <script.tcl>".
            const bool short_name = std::strlen(row->name) == 1;
            std::string usage = std::string(short_name ? "  -" : "  --") + row->name;
            const char* joint = short_name ? " " : "=";
            if (row->value_kind == VLEXE_VALUE_ON_OFF)
                usage += std::string(joint) + "<on|off>";
            else if (takes_value(row->value_kind))
                usage += std::string(joint) + "<" + (row->value_label ? row->value_label : "value") + ">";
            out << usage;
            // The text in a column of its own, wrapped at word boundaries.
            constexpr std::size_t column = 38;
            constexpr std::size_t width = 100;
            std::size_t at = usage.size();
            std::istringstream words(text_of(*row));
            bool first = true;
            for (std::string word; words >> word; first = false) {
                // The first word starts at column 38, or on a new line indented to 38 when the
                // usage is already 38 or more wide. Later words move to a new line when they would
                // pass column 100. For example, a usage 10 wide gets 28 blanks before its text.
                if (first && at >= column) {
                    out << "\n" << std::string(column, ' ');
                    at = column;
                } else if (first) {
                    out << std::string(column - at, ' ');
                    at = column;
                } else if (at + 1 + word.size() > width) {
                    out << "\n" << std::string(column, ' ');
                    at = column;
                } else {
                    out << ' ';
                    ++at;
                }
                out << word;
                at += word.size();
            }
            out << "\n";
        }
    return out.str();
}

int vlexe_standard_main(VLEXE_FRAMEWORK* fw, const VLEXE_OPTION_DEFINITION* const* tables, int argc, char** argv)
{
    if (!fw) return 1;
    fw->m_tables = tables;
    // The mark is taken before parsing, so errors posted by option handlers also count against the
    // exit code.
    fw->m_run_mark = msg_mark();
    fw->m_help_requested = false;
    fw->m_tcl_args.clear();
    fw->m_tcl_mode_args.clear();
    // Only the file name of argv[0] is kept; for example, "/opt/bin/tool" gives "tool".
    fw->m_program_name = argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "";
    fw->m_command_line.clear();
    fw->m_command_words.clear();
    for (int i = 0; i < argc; ++i) {
        if (i) fw->m_command_line += ' ';
        fw->m_command_line += argv[i] ? argv[i] : "";
        fw->m_command_words.emplace_back(argv[i] ? argv[i] : "");
    }

    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i] ? argv[i] : "";
        // A word shorter than 2 characters, or one not starting with '-', is positional, so a lone
        // "-" is positional too.
        if (word.size() < 2 || word[0] != '-') {
            // Tcl mode begins only once -t has been handled, so positional words before -t still
            // go to accept_positional.
            if (fw->is_tcl_mode())
                fw->m_tcl_mode_args.push_back(word);
            else if (!fw->accept_positional(word.c_str())) {
                post_framework_error("Unexpected argument \"%1!s!\" on the command line", word);
                return 1;
            }
            continue;
        }
        // One or two dashes work for any option, so "-help" and "--help" both name the row "help".
        // For example, "--t=x.tcl" gives name "t" and value "x.tcl".
        std::string name = word.substr(word[1] == '-' ? 2 : 1);
        std::string value;
        bool has_value = false;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            has_value = true;
        }
        const VLEXE_OPTION_DEFINITION* row = find_option(tables, name);
        if (!row) {
            post_framework_error("Unknown option \"%1!s!\"", word);
            return 1;
        }
        // The next word is taken only when no '=' value was given. NAMED and FILE rows take any
        // word not starting with '-', ON_OFF rows take only on or off in any letter case, and
        // flags take none.
        if (!has_value && i + 1 < argc && argv[i + 1]) {
            const char* next = argv[i + 1];
            if ((row->value_kind == VLEXE_VALUE_NAMED || row->value_kind == VLEXE_VALUE_FILE) && next[0] != '-') {
                value = next;
                has_value = true;
                ++i;
            } else if (row->value_kind == VLEXE_VALUE_ON_OFF && is_on_off(next)) {
                value = next;
                has_value = true;
                ++i;
            }
        }
        // "--name=" with nothing after the '=' counts as no value here.
        if (row->value_required && value.empty()) {
            post_framework_error("Option \"%1!s!\" needs a value", word);
            return 1;
        }
        // A row without a handler is accepted and ignored.
        if (!row->handler) continue;
        // The pending value is set only for this handler call and cleared after it, so only a
        // script sourced from inside the handler can receive it.
        fw->m_has_pending_value = row->script_takes_value && row->script && has_value;
        fw->m_pending_script = fw->m_has_pending_value ? row->script : "";
        fw->m_pending_value = fw->m_has_pending_value ? value : "";
        const bool accepted = row->handler(row, has_value ? value.c_str() : nullptr);
        fw->m_has_pending_value = false;
        if (!accepted) return 1;
    }

    // Help ends the run before any check or step, and errors posted earlier do not change its exit
    // code.
    if (fw->m_help_requested) {
        std::vector<std::string> unreadable;
        std::fputs(vlexe_help_text(tables, fw->m_program_name.c_str(), unreadable).c_str(), stdout);
        std::fflush(stdout);
        // Help without the texts of a file that is there but can't be read is no success.
        for (const std::string& file : unreadable) post_framework_error("Can't read help file %1!s!", file);
        return unreadable.empty() ? 0 : 1;
    }

    // The checks run in Tcl mode too; && stops at the first false.
    bool ok = fw->optional_check_a() && fw->optional_check_b() && fw->optional_check_c();
    if (ok && fw->is_tcl_mode()) {
        ok = fw->validate_arguments();
        if (ok) {
            // The assignment replaces any words that handlers collected, so in Tcl mode the
            // script's argv is exactly the positional words.
            fw->m_tcl_args = fw->m_tcl_mode_args;
            ok = vlexe_tcl_source_tcl_script_bypass_incompatible_args_check(fw->m_tcl_script.c_str());
        }
    } else if (ok) {
        ok = fw->validate_arguments() && fw->create_facade() && fw->load_design() && fw->execute();
    }
    // Even when every step returned true, an error posted since the run's mark makes the exit code
    // 1.
    return ok && !vlexe_found_errors() ? 0 : 1;
}

std::vector<VLEXE_SOURCED_SCRIPT> vlexe_sourced_scripts()
{
    // Returns a copy, so callers see the records as they stand at the call.
    return s_sourced;
}

void vlexe_reset_for_tests()
{
    // Clears only the sourced-script records; the framework pointer and the framework's state are
    // left as they are.
    s_sourced.clear();
}
