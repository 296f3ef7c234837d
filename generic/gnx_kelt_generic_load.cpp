// Load-time set-up of the generic atom extension, in one place and in this
// order (static objects of one unit are built in order and destroyed in
// reverse at unload): the memory module, then the persistent classes, the
// holder before the node. The netlist library, which the extension links, is
// set up before (its node registration is the node's parent).

#include "gnx_kelt_generic.h"

#include <orvo_memory/mem_segment.h>

namespace {

const MEM_INITIALIZER s_memory_module("GNX_KELT_GENERIC");

}  // namespace

PDB_CLASS_THUNK<GNX_KELT_GENERIC_XML_DATA> GNX_KELT_GENERIC_XML_DATA::s_thunk(nullptr, 0x18934AF5u,
                                                                               "GNX_KELT_GENERIC",
                                                                               "pdb_classid_sys", 389);
PDB_CLASS_THUNK<GNX_KELT_GENERIC> GNX_KELT_GENERIC::s_thunk(&GNX_KELT_NODE::s_thunk, 0x63A09391u, "GNX_KELT_GENERIC",
                                                            "gnx_kelt_generic__pdb", 33);

namespace {

// Files name classes by these.
const bool s_stable_names = (GNX_KELT_GENERIC_XML_DATA::s_thunk.set_stable_name("GNX_KELT_GENERIC_XML_DATA"),
                             GNX_KELT_GENERIC::s_thunk.set_stable_name("GNX_KELT_GENERIC"), true);

}  // namespace
