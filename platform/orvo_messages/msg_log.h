#pragma once
// What the message layer tells about posted messages. Every MSG_POST::post() of
// a real (non-null) message is counted by severity, remembered as the last error
// when it is one, handed to the listeners and echoed; none of this keeps the
// messages, so a long run holds constant memory. A program judges its steps by
// counts and the last error since a mark, and writes its message file from a
// listener.
//
// The test log (msg_log_records and the other msg_log_ calls) keeps a copy of
// every record; it is a test facility, off unless the test support switches it
// on (msg_log_set_enabled), and nothing of the system reads it.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class MSG_LOCATION_SCHEMA;
class MSG_REPORT;

// One argument of a message: a text (%n!s!) or an integer (%n!d!).
class MSG_ARG
{
public:
    MSG_ARG() = default;
    MSG_ARG(const char* text) : m_value(std::string(text ? text : "")) {}
    MSG_ARG(std::string text) : m_value(std::move(text)) {}
    MSG_ARG(std::string_view text) : m_value(std::string(text)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    MSG_ARG(T number) : m_value(static_cast<std::int64_t>(number))
    {
    }

    bool is_text() const { return std::holds_alternative<std::string>(m_value); }
    bool is_number() const { return !is_text(); }
    const std::string& text() const;  // internal error when a number
    std::int64_t number() const;      // internal error when a text
    // The argument as it appears in the formatted text (a number in decimal).
    std::string to_string() const;

    bool operator==(const MSG_ARG&) const = default;

private:
    std::variant<std::string, std::int64_t> m_value{std::string()};
};
using MSG_ARGS = std::vector<MSG_ARG>;

// Severity letters of the log.
inline constexpr char MSG_SEVERITY_ERROR = 'E';
inline constexpr char MSG_SEVERITY_WARNING = 'W';
inline constexpr char MSG_SEVERITY_INFO = 'I';

// One source location of a message, as given to MSG_POST::add_location.
struct MSG_LOG_LOCATION
{
    std::string text;
    const MSG_LOCATION_SCHEMA* schema = nullptr;  // identity only; may be gone by the time a test looks
    std::string schema_source;                    // the schema's unmodified source when added ("" without schema)
    std::string text2;
    std::string text3;

    bool operator==(const MSG_LOG_LOCATION&) const = default;
};

struct MSG_LOG_RECORD
{
    bool has_id = false;  // texts without an id never get one
    std::uint32_t id = 0;
    char severity = MSG_SEVERITY_ERROR;  // 'E', 'W' or 'I'
    int level = 0;                       // severity level; 1 on a warning = critical warning
    std::string format_text;             // as filled: text + "/" + id name
    std::string id_name;                 // after the last slash ("" when the format has none)
    MSG_ARGS args;                       // in placeholder-number order
    std::string formatted_text;          // the text with its placeholders filled, without the id name
    std::string hierarchy_path;
    std::vector<MSG_LOG_LOCATION> locations;
    std::vector<MSG_LOG_RECORD> sub_messages;  // in the order added
    int source_id = -1;                        // MSG_POST::s_source_id at post time
    const MSG_REPORT* report = nullptr;        // the report given by set_report (null = default)

    bool is_critical_warning() const { return severity == MSG_SEVERITY_WARNING && level == 1; }
};

// A point in the stream of posted messages.
struct MSG_MARK
{
    std::uint64_t posted = 0;  // messages (headers) posted in the process before the mark
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t infos = 0;
};
MSG_MARK msg_mark();
// How many messages (headers) of this severity letter were posted since the mark.
std::size_t msg_count_since(const MSG_MARK& mark, char severity);
// The formatted text of the last error posted since the mark; false when none was.
bool msg_last_error_since(const MSG_MARK& mark, std::string& text);

// Listeners are called (outside the layer's lock) with each record, in the
// order they were added. The id removes the listener again.
using MSG_POST_LISTENER = std::function<void(const MSG_LOG_RECORD&)>;
using MSG_LISTENER_ID = std::uint64_t;
MSG_LISTENER_ID msg_add_listener(MSG_POST_LISTENER listener);
void msg_remove_listener(MSG_LISTENER_ID id);

// ---- the test log ----
// Whether posted records are kept (off by default).
void msg_log_set_enabled(bool enabled);
bool msg_log_is_enabled();
// A copy of every record kept since the last clear, in post order.
std::vector<MSG_LOG_RECORD> msg_log_records();
std::size_t msg_log_size();
// How many kept messages (headers only) have this severity letter.
std::size_t msg_log_count(char severity);
void msg_log_clear();

// Prints each posted message to `stream` (null: print nothing, the default).
void msg_log_set_echo(std::FILE* stream);
// The display form of a record: "Error (14002): <text>", "Critical Warning (14322): ...",
// sub-messages on following lines, indented by four blanks per level.
std::string msg_format_for_display(const MSG_LOG_RECORD& record);

// Fills numbered placeholders (%1!s!, %2!d!, any order, repeated) from `args`.
// A placeholder whose argument is missing is left as written.
std::string msg_format_placeholders(std::string_view text, const MSG_ARGS& args);

// Splits a format text at its last slash into (text, id name); no slash: (format, "").
std::pair<std::string, std::string> msg_split_format_text(std::string_view format);

// Clears everything the message layer records or was told by tests: the log
// (switched off), the counts and the last error, the listeners and the echo,
// debug lines and thresholds, suppressed ids, and MSG_POST::s_source_id. Ids registered by live MSG_ID_REGISTRAR objects stay:
// they are load-time state of the libraries, like the switch registry.
void msg_reset_for_tests();
