/*
 * Runs tarn_exe_main through the message layer's standard main wrapper.
 */
#include "tarn_framework.h"

#include <orvo_messages/msg_exe_main.h>

int main(int argc, char** argv)
{
    msg_set_stack_size(0);
    return msg_exe_main(argc, argv, tarn_exe_main);
}
