// Load-time set-up of the generic atom extension, in one place and in this
// order (static objects of one unit are built in order and destroyed in
// reverse at unload): the memory module, then the persistent classes.

#include "gnx_kelt_generic.h"

#include <orvo_memory/mem_segment.h>

namespace {

const MEM_INITIALIZER s_memory_module("GNX_KELT_GENERIC");

}  // namespace
