#pragma once
// Source locations of nodes on messages, and a switch query for other programs.

#include "gnx_kelt_types.h"

class HDB_INSTANCE_NAME;
class MSG_POST;

// Adds to `message` a location for each name of the node's name chain that
// has a message-location schema; true when at least one was added. Callers
// post the message either way.
bool gnx_add_msg_location(MSG_POST* message, const GNX_KELT_NODE* node);
// The same for a name chain that starts at `name` (null adds nothing).
bool gnx_add_name_msg_locations(MSG_POST* message, const HDB_INSTANCE_NAME* name);
// The location of `name` alone, when it has a schema (null adds nothing).
bool gnx_add_single_name_msg_location(MSG_POST* message, const HDB_INSTANCE_NAME* name);

// The switch "gnx_enable_vlsym_for_term" (default off), read on the first
// call and held for the process.
bool gnx_enable_vlsym();
