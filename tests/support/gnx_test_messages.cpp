/*
 * Thin readers over the message log and the debug channel: each call takes the current record list
 * from msg_log_records (or the debug lines of one module) and filters, counts or picks from it, so
 * a result covers whatever was posted up to that call.
 */
#include "gnx_test_messages.h"

#include <algorithm>

namespace gnx_test {

std::vector<MSG_LOG_RECORD> messages()
{
    return msg_log_records();
}

std::vector<std::uint32_t> message_ids()
{
    std::vector<std::uint32_t> ids;
    // A record without an id shows as 0, so the ids stay in step with messages().
    for (const MSG_LOG_RECORD& r : msg_log_records()) ids.push_back(r.has_id ? r.id : 0);
    return ids;
}

std::size_t count_messages(std::uint32_t id)
{
    const auto records = msg_log_records();
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [&](const MSG_LOG_RECORD& r) { return r.has_id && r.id == id; }));
}

std::size_t count_severity(char severity)
{
    return msg_log_count(severity);
}

std::optional<MSG_LOG_RECORD> find_message(std::uint32_t id)
{
    // A record without an id never matches, whatever its id field holds.
    for (MSG_LOG_RECORD& r : msg_log_records())
        if (r.has_id && r.id == id) return std::move(r);
    return std::nullopt;
}

std::optional<MSG_LOG_RECORD> find_last_message(std::uint32_t id)
{
    auto records = msg_log_records();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->has_id && it->id == id) return std::move(*it);
    return std::nullopt;
}

std::optional<MSG_LOG_RECORD> last_message()
{
    auto records = msg_log_records();
    if (records.empty()) return std::nullopt;
    return std::move(records.back());
}

std::vector<std::string> debug_texts(const char* module)
{
    std::vector<std::string> texts;
    for (MSG_DEBUG_LINE& line : msg_debug_lines(module)) texts.push_back(std::move(line.text));
    return texts;
}

}  // namespace gnx_test
