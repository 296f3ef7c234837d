#pragma once
// Messages of the command-line tool. Each constructor returns a new message
// that the caller posts and deletes (or hands to post_and_delete_message).
// Warnings and infos whose id the default message index suppresses come back as
// the null forms, which post nothing; errors are never suppressed.

#include <orvo_messages/msg_post.h>

#include <vector>

#define TARN_MSG_PARAMS_0
#define TARN_MSG_PARAMS_1 const char* arg1
#define TARN_MSG(id, sev, name, symbol, nargs, critical, text) MSG_##sev* tarn_new_msg_##name(TARN_MSG_PARAMS_##nargs);
#include "tarn_messages.def"
#undef TARN_MSG

// The ids the tool registers at start-up with their post types, in registration order.
const std::vector<MSG_REGISTERED_ID>& tarn_registered_message_ids();
