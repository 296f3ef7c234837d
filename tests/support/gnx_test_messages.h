#pragma once
// Reading back what the system posted: the message log and the debug channel.
// The log is cleared before each test.

#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_log.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gnx_test {

// Posted messages (headers) in post order.
std::vector<MSG_LOG_RECORD> messages();
// Ids of the posted messages in post order (a message without id gives 0).
std::vector<std::uint32_t> message_ids();
// How many posted messages have this id.
std::size_t count_messages(std::uint32_t id);
// How many posted messages have this severity letter ('E', 'W', 'I').
std::size_t count_severity(char severity);
// The first / last posted message with this id, if any.
std::optional<MSG_LOG_RECORD> find_message(std::uint32_t id);
std::optional<MSG_LOG_RECORD> find_last_message(std::uint32_t id);
// The last posted message, if any.
std::optional<MSG_LOG_RECORD> last_message();
// Formatted texts of the recorded debug lines of `module`, in order.
std::vector<std::string> debug_texts(const char* module);

}  // namespace gnx_test
