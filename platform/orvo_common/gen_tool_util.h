#pragma once
// Where a program of the suite finds its installation, and small text helpers
// the command-line programs use.
//
// The installation is the folder above the one holding the running program
// (<root>/bin/<program>); its internal Tcl scripts are in
// <root>/common/tcl/internal and its help files in <root>/common/help. Nothing
// on a command line or in the environment moves these folders: only the
// test-only setters below do, in-process.

#include <orvo_common/gen_util.h>  // gen_strcmp

#include <string>

// <installation>/common/tcl/internal, without a trailing slash.
std::string gen_get_tcl_internal_fullpath();
// <installation>/common/help, without a trailing slash.
std::string gen_get_help_fullpath();
// The folder above the running program's folder ("" when it cannot be found).
std::string gen_get_installation_root();

// Whether the process runs inside the suite's graphical shell. Always false for
// the command-line programs, unless a test says otherwise.
bool gen_get_is_qt();

// The folder of a project given as a project-file path or name: its directory
// part made absolute ("/a/b" for "/a/b/top.vpf" or "/a/b/top"; the current
// folder for "top").
std::string gen_get_project_dir_path(const char* project);

// Test-only settings; an empty text restores the installation's value.
void gen_set_tcl_internal_fullpath_for_tests(const std::string& path);
void gen_set_help_fullpath_for_tests(const std::string& path);
void gen_set_is_qt_for_tests(bool is_qt);
void gen_tool_util_reset_for_tests();
