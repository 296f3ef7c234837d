// The state machines of a cloned hierarchy level.

#include "gnx_kelt_hierarchy.h"

// No state-machine class exists yet, so no level holds a machine to copy.
void gnx_kelt_clone_level_machines(const GNX_KELT_HIERARCHY&, GNX_KELT_HIERARCHY&) {}
