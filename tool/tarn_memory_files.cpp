#include "tarn_framework.h"

// The memory-file update reads the compiled atom netlist's memory atoms; until
// that netlist is available to the tool, no memory file can be applied, which
// is reported as such and leaves the design uncommitted.
bool update_memory_initialization_files()
{
    MSG_E* msg = tarn_new_msg_e_tarn_no_mifs_processed();
    msg->post();
    delete msg;
    return false;
}
