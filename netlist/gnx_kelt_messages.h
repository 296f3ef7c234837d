#pragma once
// The library's message catalogue.
//
// Every message the library posts is one row of gnx_kelt_messages.tsv (id,
// severity, id symbol, text, and where fixed: argument values, severity level,
// per-instance suppression). The build generates from it, into
// gnx_kelt_messages_auto.h/.cpp:
//   - one constructor per text, gnx_kelt_new_msg_<e|w|i>_<symbol without its
//     letter, lower case>, taking one argument per placeholder number in number
//     order: `const std::string&` for %n!s!, `int` for %n!d!. Placeholders whose
//     value the catalogue fixes take no argument. The per-instance warnings take
//     the instance name (may be null) first.
//   - the registration of every id with its post type, made when the library is
//     loaded and undone when it is unloaded.
//
// Building and posting a message:
//     MSG_E* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode(node_name, param_name);
//     msg->add_location(...);   // the node's source locations
//     msg->post();
//     delete msg;               // the caller always owns the result
//
// Errors are always built. Infos and warnings come back as their null form
// (MSG_I_NULL, MSG_W_NULL: same pointer type, posts nothing, still deleted by
// the caller) when the default message index suppresses the id; the per-instance
// warnings ask the instance's suppression instead and carry its hierarchy path.
// The texts of the rule-based checks carry no id: never suppressed, never
// registered.

#include "gnx_kelt_messages_auto.h"
