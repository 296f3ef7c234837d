/*
 * Runs a program's main with each posted message echoed to standard output, and stores a
 * process-wide stack size that starts at zero.
 */
#include "orvo_messages/msg_exe_main.h"

#include <orvo_messages/msg_log.h>

#include <cstdio>

namespace {
std::size_t s_stack_size = 0;
}

void msg_set_stack_size(std::size_t bytes)
{
    s_stack_size = bytes;
}

std::size_t msg_get_stack_size()
{
    return s_stack_size;
}

int msg_exe_main(int argc, char** argv, MSG_EXE_MAIN_FUNCTION main_function)
{
    msg_log_set_echo(stdout);
    const int result = main_function(argc, argv);
    std::fflush(stdout);
    // Detaches the echo so posts after the run print nothing.
    msg_log_set_echo(nullptr);
    return result;
}
