#pragma once
// The executable framework of the suite's command-line programs.
//
// A program describes its options as tables of VLEXE_OPTION_DEFINITION rows and
// derives its framework object from VLEXE_FRAMEWORK; vlexe_standard_main then
//   1. parses the command line: "--name=value", "--name value", "-name" and
//      "-name=value"; a value is taken from the next word only for rows that
//      take one (kinds 3 and 4: any next word not starting with '-'; kind 1:
//      a next word "on" or "off"). The first word that is not an option is the
//      project (VLEXE_FRAMEWORK::accept_positional); in Tcl mode (option -t)
//      every such word goes to the Tcl script instead;
//   2. calls each given option's handler with its row and value (null when the
//      command line gives none), in command-line order; a false handler result
//      ends the run;
//   3. calls optional_check_a/b/c, then validate_arguments, create_facade,
//      load_design and execute, stopping at the first false. In Tcl mode it
//      calls validate_arguments and then sources the -t script.
// The exit code is 0 only when every step succeeded and no error message was
// posted during the run, 1 otherwise; "--help" prints the help and exits with 0
// (1, with an error, when a help file is there but can't be read).
//
// Internal Tcl scripts run in a fresh Tcl interpreter with argv set to the
// words collected by vlexe_tcl_add_to_args_list, as list words: no script text
// is ever built from them.

#include <orvo_messages/msg_log.h>

#include <string>
#include <vector>

// Executables and flows of the suite, as far as the programs here name them.
enum FSTR_EXECUTABLE_ENUM : int {
    FSTR_EXECUTABLE_NONE = 0,
    FSTR_EXECUTABLE_GNX = 29,
};

enum FSTR_FLOW_ENUM : int {
    FSTR_FLOW_NONE = 0,
    FSTR_FLOW_UPDATE_MIF = 72,
};

struct VLEXE_OPTION_DEFINITION;
using VLEXE_OPTION_HANDLER = bool (*)(const VLEXE_OPTION_DEFINITION* option, const char* value);

// Kinds of option values.
enum VLEXE_VALUE_KIND : int {
    VLEXE_VALUE_NONE = 0,         // a flag
    VLEXE_VALUE_ON_OFF = 1,       // "on" or "off"
    VLEXE_VALUE_NAMED = 3,        // a value named by the label
    VLEXE_VALUE_FILE = 4,         // a file named by the label
    VLEXE_VALUE_DESCRIPTION = 5,  // not an option: the program's description for the help
};

// One row of an option table; a row whose name is null ends the table.
struct VLEXE_OPTION_DEFINITION
{
    const void* reserved_1;
    const char* name;        // as typed after the leading dashes
    const char* alias_of;    // the row this one repeats (for the help), or null
    const void* reserved_4;
    const char* value_label; // the word the help shows for the value, or null
    int value_kind;          // VLEXE_VALUE_KIND
    int hidden;              // 1: not listed by the help
    VLEXE_OPTION_HANDLER handler;
    const char* help_id;     // key of the option's text in the help file
    const char* help_file;   // in the installation's help folder
    int script_takes_value;  // 1: the value goes to `script` as its last word when the handler sources it
    int value_required;      // 1: giving the option without a value is an error
    const char* script;      // the internal script the row runs, relative to the installation, or null
    const void* reserved_13;
};

class VLEXE_FRAMEWORK
{
public:
    // The newest framework object is the process's (vlexe_get_framework).
    VLEXE_FRAMEWORK();
    virtual ~VLEXE_FRAMEWORK();
    VLEXE_FRAMEWORK(const VLEXE_FRAMEWORK&) = delete;
    VLEXE_FRAMEWORK& operator=(const VLEXE_FRAMEWORK&) = delete;

    // The steps of a run, in the order vlexe_standard_main calls them.
    virtual bool optional_check_a() { return true; }
    virtual bool optional_check_b() { return true; }
    virtual bool optional_check_c() { return true; }
    virtual bool validate_arguments() { return true; }
    virtual bool create_facade() { return true; }
    virtual bool load_design() { return true; }
    virtual bool execute() { return true; }

    // A word of the command line that is not an option; false rejects it.
    virtual bool accept_positional(const char* /*word*/) { return false; }

    bool is_tcl_mode() const { return m_tcl_mode; }
    void set_tcl_mode(const char* script);
    const std::string& get_tcl_mode_script() const { return m_tcl_script; }

    // The command line: the words of argv joined by single blanks.
    const std::string& get_command_line() const { return m_command_line; }
    // The words of argv, the program's name first.
    const std::vector<std::string>& get_command_words() const { return m_command_words; }

    void tcl_add_to_args_list(const char* word);
    const std::vector<std::string>& get_tcl_args() const { return m_tcl_args; }

private:
    friend int vlexe_standard_main(VLEXE_FRAMEWORK*, const VLEXE_OPTION_DEFINITION* const*, int, char**);
    friend std::vector<std::string> vlexe_tcl_take_args_list(const char*);
    friend bool vlexe_handle_help(const VLEXE_OPTION_DEFINITION*, const char*);
    friend bool vlexe_found_errors();

    bool m_tcl_mode = false;
    std::string m_tcl_script;
    std::string m_command_line;
    std::vector<std::string> m_command_words;
    std::vector<std::string> m_tcl_args;
    std::vector<std::string> m_tcl_mode_args;
    bool m_help_requested = false;
    const VLEXE_OPTION_DEFINITION* const* m_tables = nullptr;
    std::string m_program_name;
    // Set while the handler of a row with script_takes_value runs.
    std::string m_pending_script;
    std::string m_pending_value;
    bool m_has_pending_value = false;
    MSG_MARK m_run_mark;  // where the run's messages begin
};

// The process's framework object (null before one is constructed).
VLEXE_FRAMEWORK* vlexe_get_framework();

// Runs the program; `tables` is a null-terminated list of option tables,
// searched in order. Returns the exit code.
int vlexe_standard_main(VLEXE_FRAMEWORK* framework, const VLEXE_OPTION_DEFINITION* const* tables, int argc,
                        char** argv);

// Tcl mode: "-t <script>".
const VLEXE_OPTION_DEFINITION* vlexe_get_tcl_options();
// "--help" (alias "-h").
const VLEXE_OPTION_DEFINITION* vlexe_get_common_options();

const char* vlexe_get_command_line();

// Adds a word to the argv of the next internal script.
void vlexe_tcl_add_to_args_list(const char* word);
// Sources a Tcl script with argv set to the collected words (which it then
// clears); true when the script ends without a Tcl error.
bool vlexe_tcl_source_tcl_script_bypass_incompatible_args_check(const char* script_path);
// The two halves of that: the words the script would get now (the collected
// words, cleared, and the value of the option being handled when the script is
// that option's), and sourcing a script with given words.
std::vector<std::string> vlexe_tcl_take_args_list(const char* script_path);
bool vlexe_tcl_source_tcl_script_with_args(const char* script_path, const std::vector<std::string>& words);

// For a handler of a flag: true without a value; with one, posts the error
// that the option takes no value and returns false (the handler then refuses).
bool vlexe_refuse_value(const VLEXE_OPTION_DEFINITION* option, const char* value);

// For a handler that refuses its option's value: posts the error that the
// value is illegal and returns false.
bool vlexe_refuse_illegal_value(const VLEXE_OPTION_DEFINITION* option, const char* value);

// Whether an error message was posted since the run began.
bool vlexe_found_errors();

// The help text of the tables as --help prints it. A help file that is not
// there gives no texts; one that is there but can't be read gives none either,
// and is listed in `unreadable` ("<path>: <reason>"), which --help reports as
// an error.
std::string vlexe_help_text(const VLEXE_OPTION_DEFINITION* const* tables, const char* program_name);
std::string vlexe_help_text(const VLEXE_OPTION_DEFINITION* const* tables, const char* program_name,
                            std::vector<std::string>& unreadable);

// What scripts were sourced, for tests: path, argv words and result.
struct VLEXE_SOURCED_SCRIPT
{
    std::string path;
    std::vector<std::string> args;
    bool ok = false;
    std::string tcl_result;
};
std::vector<VLEXE_SOURCED_SCRIPT> vlexe_sourced_scripts();
void vlexe_reset_for_tests();
