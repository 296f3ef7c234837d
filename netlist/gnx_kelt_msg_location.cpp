/*
 * Attaches source locations of node instance names to messages and caches one switch value.
 * gnx_add_msg_location hands the node's name to the chain walk, which calls the single-name step
 * for each link of the chain.
 */
#include "gnx_kelt_msg_location.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_first_use.h"
#include "gnx_kelt_node.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

bool gnx_add_msg_location(MSG_POST* message, const GNX_KELT_NODE* node)
{
    GNX_KELT_ASSERT(node != 0);
    return gnx_add_name_msg_locations(message, node->get_instance_name());
}

bool gnx_add_name_msg_locations(MSG_POST* message, const HDB_INSTANCE_NAME* name)
{
    bool added = false;
    // Follows chain link 0 until it ends, so a chain of three names can add up to three locations;
    // names without a schema are skipped.
    for (; name != nullptr; name = name->get_chained_name(0))
        if (gnx_add_single_name_msg_location(message, name)) added = true;
    return added;
}

bool gnx_add_single_name_msg_location(MSG_POST* message, const HDB_INSTANCE_NAME* name)
{
    MSG_LOCATION_SCHEMA* schema = name != nullptr ? name->get_msg_location_schema() : nullptr;
    if (schema == nullptr) return false;
    message->add_location(schema->get_unmodified_source().str(), schema, "", "");
    return true;
}

namespace {
GNX_KELT_FIRST_USE<bool> s_enable_vlsym([] { return cfg_is_on("gnx_enable_vlsym_for_term", false); });
}  // namespace

bool gnx_enable_vlsym()
{
    return s_enable_vlsym.get();
}
