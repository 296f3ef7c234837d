#pragma once
// The suite's Tcl command library: packages of Tcl commands whose arguments
// are described by tables.
//
// A program provides a package by
//     btcl_begin_package_setup("::ns::pkg", "1.0", nullptr, nullptr, false);
//     btcl_register_callbacks(callbacks);   // rows of (procedure, name, client data), ended by a null procedure
//     btcl_end_package_setup();
// The commands are created in the namespace of the package in the library's
// interpreter (btcl_get_interpreter), which the shell that embeds Tcl names
// with btcl_set_interpreter.
//
// Argument syntax of a command: "-name" for a flag, "-name value" for an
// option with a value, and positional words. Names are resolved by the
// command's name-to-enumeration function (full names and unique
// abbreviations); the results 1, 2 and 3 name the help arguments (-h, -help,
// -long_help), which set the interpreter's result to the command's usage and
// report that help was shown. Rows flagged BTCL_ARG_POSITIONAL are positional
// and required, in row order; flag words other than 1 (for example 256) are
// accepted and change nothing here. Argument errors set the interpreter's
// result to an "ERROR: ..." text and return TCL_ERROR.

#include <tcl.h>

#include <map>
#include <string>
#include <vector>

inline constexpr int BTCL_ARG_POSITIONAL = 1;

struct BTCL_ARGUMENT_ROW
{
    int id;           // the argument's enumeration value; 0 ends the rows
    int takes_value;  // 1: "-name value", 0: a flag
    int flags;        // BTCL_ARG_POSITIONAL, or flag words passed as they stand
};

using BTCL_ENUM_TO_NAME = const char* (*)(int id);
using BTCL_NAME_TO_ENUM = int (*)(const char* text);

struct BTCL_CMD_DEFINITION
{
    const char* package_label;
    const char* command_name;
    BTCL_ENUM_TO_NAME enum_to_name;
    BTCL_NAME_TO_ENUM name_to_enum;
    const BTCL_ARGUMENT_ROW* rows;
};

struct BTCL_CALLBACK
{
    Tcl_CmdProc* proc;  // null ends the table
    const char* name;
    ClientData client_data;
};

// A command built from its definition.
class BTCL_CMD
{
public:
    explicit BTCL_CMD(const BTCL_CMD_DEFINITION& definition) : m_definition(definition) {}
    const BTCL_CMD_DEFINITION& get_definition() const { return m_definition; }
    // "Usage: <command> [-h | -help | -long_help] [-name <name>] [-flag] <positional>"
    std::string get_usage() const;

private:
    BTCL_CMD_DEFINITION m_definition;
};

// The arguments of one call of a command.
class BTCL_ARGS
{
public:
    explicit BTCL_ARGS(Tcl_Interp* interp) : m_interp(interp) {}

    // Parses argv[1..argc-1] (argv[0] is the command). TCL_OK, with `help_shown`
    // set when a help argument was given (the usage is then the result).
    int process_tcl_command_arguments(const BTCL_CMD* command, bool& help_shown, int argc, const char* argv[]);

    // The value of an option with a value, or null when not given.
    const char* get_one_arg_option(int id) const;
    // The positional word of that row (the first positional row when id is 0), or null.
    const char* get_one_arg_pos_option(int id = 0) const;
    // Whether a flag was given.
    bool get_no_arg_option(int id) const;

private:
    int fail(const std::string& text);

    Tcl_Interp* m_interp;
    std::map<int, std::string> m_values;
    std::vector<int> m_flags;
    int m_first_positional = 0;
};

// Package set-up (see the file comment); false without an interpreter. Each
// command is called through a barrier: a C++ exception from its procedure ends
// the command with TCL_ERROR and the result "ERROR: <command> failed: <what>".
bool btcl_begin_package_setup(const char* package, const char* version, const char* reserved_a,
                              const char* reserved_b, bool reserved_c);
bool btcl_register_callbacks(const BTCL_CALLBACK* callbacks);
bool btcl_end_package_setup();

Tcl_Interp* btcl_get_interpreter();
void btcl_set_interpreter(Tcl_Interp* interp);

// Appends a formatted error line to the interpreter's result (lines separated by newlines).
void btcl_error_msg_impl(Tcl_Interp* interp, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Evaluates a command given as words, each passed to it as one word as it
// stands (nothing in a word is substituted); the Tcl result code.
int btcl_tcl_eval_words(Tcl_Interp* interp, const std::vector<std::string>& words);

// The names of the commands registered so far (full names), for tests.
std::vector<std::string> btcl_registered_commands();
// Test-only: forgets the interpreter and the registered commands.
void btcl_reset_for_tests();
