#pragma once
// Process entry of the suite's command-line programs: the message layer wraps
// the program's own main so that every message posted during the run is shown
// to the user.

#include <cstddef>

using MSG_EXE_MAIN_FUNCTION = int (*)(int argc, char** argv);

// The stack size the program's worker threads get; 0 keeps the system default.
void msg_set_stack_size(std::size_t bytes);
std::size_t msg_get_stack_size();

// Shows each posted message on standard output in its display form while
// `main_function` runs, and returns its result (the exit code).
int msg_exe_main(int argc, char** argv, MSG_EXE_MAIN_FUNCTION main_function);
