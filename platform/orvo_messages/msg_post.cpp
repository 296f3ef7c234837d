/*
 * Implements message objects and the process-wide state behind them. A message gathers its format,
 * arguments, id, locations and owned sub-messages. post() turns it into a MSG_LOG_RECORD, updates
 * the counts, the last error and the optional test log under one mutex, and then echoes it and
 * calls the listeners and the report outside that lock. fill_args and msg_format_placeholders
 * share the placeholder parser: one reads variadic arguments by each number's type, the other
 * fills them in. Suppressed ids and id registrars live in the same state, and msg_reset_for_tests
 * clears all of it except the registrars and the listener id counter.
 */
#include "orvo_messages/msg_post.h"

#include "orvo_messages/msg_debug.h"
#include "orvo_messages/msg_internal_error.h"

#include <algorithm>
#include <cstdarg>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace {

// Never destroyed: libraries may post or register from their own static
// clean-up, which can run after this library's statics are gone.
struct LOG_STATE
{
    std::mutex mutex;
    bool log_enabled = false;
    std::vector<MSG_LOG_RECORD> records;
    // Counts headers only: each post() adds one, whatever sub-messages it carries.
    std::uint64_t posted = 0;
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t infos = 0;
    // Example: with a mark taken at posted=5, an error posted sixth gets serial 6, which is
    // greater than 5, so it counts as since the mark.
    std::uint64_t last_error_serial = 0;  // the value of `posted` after the last error, 0 for none
    std::string last_error_text;
    std::uint64_t next_listener = 1;
    // Held by shared_ptr so that post() can copy the list under the lock and still call a listener
    // that is removed while it runs.
    std::vector<std::pair<MSG_LISTENER_ID, std::shared_ptr<const MSG_POST_LISTENER>>> listeners;
    std::FILE* echo = nullptr;
    std::set<std::uint32_t> suppressed;
    std::uint64_t next_registrar = 1;
    // One entry per live registrar, keyed by its serial so each destructor removes exactly its own
    // table.
    std::vector<std::pair<std::uint64_t, std::vector<MSG_REGISTERED_ID>>> registrars;
};

LOG_STATE& state()
{
    // The pointer is never deleted, so posts during static clean-up still find the state;
    // first-use initialisation of the local static is thread-safe.
    static LOG_STATE* s = new LOG_STATE;
    return *s;
}

struct PLACEHOLDER
{
    std::size_t begin;
    std::size_t end;  // one past the closing '!'
    unsigned number;
    char type;        // 's' or 'd'
};

// Finds "%<n>!s!" / "%<n>!d!" starting at text[pos] == '%'.
bool parse_placeholder(std::string_view text, std::size_t pos, PLACEHOLDER& out)
{
    std::size_t i = pos + 1;
    unsigned number = 0;
    std::size_t digits = 0;
    // At most nine digits keeps number within 999999999, so it cannot overflow a 32-bit unsigned;
    // a tenth digit then fails the '!' test below.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9) {
        number = number * 10 + static_cast<unsigned>(text[i] - '0');
        ++i;
        ++digits;
    }
    // A bare '%' and %0 are not placeholders, since numbers start at 1.
    if (digits == 0 || number == 0) return false;
    // Example: "%12!d!" at pos 0 ends its digits at i=3, finds '!' at 3 and at 5 with type 'd',
    // and gives end=6; the size test keeps text[i + 2] in range.
    if (i + 2 >= text.size() || text[i] != '!' || text[i + 2] != '!') return false;
    const char type = text[i + 1];
    if (type != 's' && type != 'd') return false;
    out = PLACEHOLDER{pos, i + 3, number, type};
    return true;
}

std::vector<PLACEHOLDER> placeholders_of(std::string_view text)
{
    std::vector<PLACEHOLDER> found;
    for (std::size_t pos = text.find('%'); pos != std::string_view::npos; pos = text.find('%', pos + 1)) {
        PLACEHOLDER p{};
        if (parse_placeholder(text, pos, p)) {
            found.push_back(p);
            // The loop adds one, so the next search starts at p.end.
            pos = p.end - 1;
        }
    }
    return found;
}

}  // namespace

// ---- arguments and formatting ----

const std::string& MSG_ARG::text() const
{
    if (!is_text()) MSG_INTERNAL_ERROR_TEXT("MSG", "message argument is a number, not a text");
    return std::get<std::string>(m_value);
}

std::int64_t MSG_ARG::number() const
{
    if (is_text()) MSG_INTERNAL_ERROR_TEXT("MSG", "message argument is a text, not a number");
    return std::get<std::int64_t>(m_value);
}

std::string MSG_ARG::to_string() const
{
    return is_text() ? std::get<std::string>(m_value) : std::to_string(std::get<std::int64_t>(m_value));
}

std::string msg_format_placeholders(std::string_view text, const MSG_ARGS& args)
{
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (const PLACEHOLDER& p : placeholders_of(text)) {
        // A skipped placeholder is not copied here; the next append from `copied` carries it
        // through unchanged. Example: "%1!s!-%3!d!" with the single argument "a" gives "a-%3!d!".
        if (p.number > args.size()) continue;  // missing argument: the placeholder stays as written
        out.append(text.substr(copied, p.begin - copied));
        // Placeholder numbers are 1-based; the check above keeps the index in range.
        out.append(args[p.number - 1].to_string());
        copied = p.end;
    }
    out.append(text.substr(copied));
    return out;
}

std::pair<std::string, std::string> msg_split_format_text(std::string_view format)
{
    const std::size_t slash = format.rfind('/');
    if (slash == std::string_view::npos) return {std::string(format), std::string()};
    return {std::string(format.substr(0, slash)), std::string(format.substr(slash + 1))};
}

// ---- MSG_BASE ----

void MSG_BASE::fill_args(const char* format, ...)
{
    if (is_null()) return;
    const std::string_view text = format ? std::string_view(format) : std::string_view();
    // The type of each number is that of its first placeholder; arguments are
    // read for 1..n as long as every number is used, so a gap never makes us
    // read an argument of unknown type.
    std::map<unsigned, char> types;
    // emplace keeps the first type seen for a number, so in "%1!d! %1!s!" argument 1 is read as an
    // int.
    for (const PLACEHOLDER& p : placeholders_of(text)) types.emplace(p.number, p.type);
    MSG_ARGS args;
    va_list ap;
    va_start(ap, format);
    // Reads arguments for 1, 2, ... and stops at the first number the text does not use. Example:
    // with "%1!s! %3!d!" only argument 1 is read, and %3 is left as written.
    for (unsigned n = 1;; ++n) {
        const auto it = types.find(n);
        if (it == types.end()) break;
        if (it->second == 's') {
            const char* s = va_arg(ap, const char*);
            // A null string argument becomes an empty text.
            args.emplace_back(s ? s : "");
        } else {
            // Read as int, then widened to int64 by MSG_ARG.
            args.emplace_back(va_arg(ap, int));
        }
    }
    va_end(ap);
    fill_args_list(text, std::move(args));
}

void MSG_BASE::fill_args_list(MSG_TEXT format, MSG_ARGS args)
{
    if (is_null()) return;
    // m_format keeps the id name; only m_text, the part before the last slash, is formatted.
    m_format = format.str();
    auto [text, id_name] = msg_split_format_text(m_format);
    m_text = std::move(text);
    m_id_name = std::move(id_name);
    m_args = std::move(args);
}

void MSG_BASE::set_id(std::uint32_t id)
{
    if (is_null()) return;
    m_id = id;
    m_has_id = true;
}

void MSG_BASE::set_severity_level(int level)
{
    if (is_null()) return;
    m_level = level;
}

std::string MSG_BASE::get_formatted_text() const
{
    // Formats m_text, so the id name never appears in the formatted text.
    return msg_format_placeholders(m_text, m_args);
}

// ---- MSG_POST ----

int MSG_POST::s_source_id = -1;

MSG_POST::~MSG_POST()
{
    // Each sub-message was handed over by add_msg, and deleting it also deletes its own
    // sub-messages.
    for (MSG_POST* sub : m_subs) delete sub;
}

void MSG_POST::set_hierarchy_path(MSG_TEXT path)
{
    if (is_null()) return;
    m_hierarchy_path = path.str();
}

void MSG_POST::add_location(MSG_TEXT text, MSG_LOCATION_SCHEMA* schema, MSG_TEXT text2, MSG_TEXT text3)
{
    if (is_null()) return;
    // The schema's source is copied now, so the record keeps it even if the schema is destroyed
    // later.
    m_locations.push_back(MSG_LOG_LOCATION{text.str(), schema, schema ? schema->get_unmodified_source().str() : "",
                                           text2.str(), text3.str()});
}

void MSG_POST::add_msg(MSG_POST* sub)
{
    if (!sub) return;
    if (sub == this) MSG_INTERNAL_ERROR_TEXT("MSG", "a message cannot be its own sub-message");
    // A message has one owner: the mark makes the check independent of how many sub-messages there are.
    if (sub->m_owner) MSG_INTERNAL_ERROR_TEXT("MSG", "sub-message added twice");
    // Owned even by a null header, so that handing over never leaks.
    m_subs.push_back(sub);
    // Any later add_msg of this message, to any header, now reports an internal error.
    sub->m_owner = this;
}

MSG_POST_TYPE msg_post_type_of(char severity, int level)
{
    switch (severity) {
    case MSG_SEVERITY_INFO: return MSG_POST_TYPE_INFO;
    // Only level 1 makes a warning critical; any letter other than 'I' or 'W' maps to error.
    case MSG_SEVERITY_WARNING: return level == 1 ? MSG_POST_TYPE_CRITICAL_WARNING : MSG_POST_TYPE_WARNING;
    default: return MSG_POST_TYPE_ERROR;
    }
}

MSG_POST_TYPE MSG_POST::get_real_type() const
{
    return msg_post_type_of(get_severity_letter(), get_severity_level());
}

MSG_LOG_RECORD MSG_POST::make_record() const
{
    MSG_LOG_RECORD r;
    // Null forms give a default record: no id, severity 'E' and empty texts.
    if (is_null()) return r;
    r.has_id = has_id();
    r.id = get_id();
    r.severity = get_severity_letter();
    r.level = get_severity_level();
    r.format_text = get_format_text();
    r.id_name = get_help_id();
    r.args = get_args();
    r.formatted_text = get_formatted_text();
    r.hierarchy_path = m_hierarchy_path;
    r.locations = m_locations;
    r.source_id = s_source_id;
    r.report = get_report();
    for (const MSG_POST* sub : m_subs)
        if (!sub->is_null()) r.sub_messages.push_back(sub->make_record());
    return r;
}

bool MSG_POST::post()
{
    if (is_null()) return false;
    // The record is built before the lock is taken, so formatting and copying do not hold it.
    MSG_LOG_RECORD record = make_record();
    LOG_STATE& s = state();
    std::vector<std::shared_ptr<const MSG_POST_LISTENER>> listeners;
    std::FILE* echo;
    {
        std::lock_guard lock(s.mutex);
        ++s.posted;
        switch (record.severity) {
        case MSG_SEVERITY_ERROR:
            ++s.errors;
            // Stamped with the count just incremented, so msg_last_error_since can compare it with
            // a mark's posted count.
            s.last_error_serial = s.posted;
            s.last_error_text = record.formatted_text;
            break;
        case MSG_SEVERITY_WARNING: ++s.warnings; break;
        default: ++s.infos; break;
        }
        if (s.log_enabled) s.records.push_back(record);
        // Listeners run after the lock is released, so a listener that posts again does not block
        // on the non-recursive mutex; one added meanwhile misses this record.
        for (const auto& entry : s.listeners) listeners.push_back(entry.second);
        echo = s.echo;
    }
    if (echo) {
        std::fputs(msg_format_for_display(record).c_str(), echo);
        std::fflush(echo);
    }
    for (const auto& listener : listeners) (*listener)(record);
    // The report receives the record last, after the echo and every listener.
    if (MSG_REPORT* report = get_report()) report->receive(record);
    return true;
}

// ---- counts, last error, listeners ----

MSG_MARK msg_mark()
{
    std::lock_guard lock(state().mutex);
    const LOG_STATE& s = state();
    return MSG_MARK{s.posted, s.errors, s.warnings, s.infos};
}

std::size_t msg_count_since(const MSG_MARK& mark, char severity)
{
    std::lock_guard lock(state().mutex);
    const LOG_STATE& s = state();
    // A reset between the mark and now counts from zero.
    auto since = [](std::size_t now, std::size_t then) { return now >= then ? now - then : now; };
    switch (severity) {
    case MSG_SEVERITY_ERROR: return since(s.errors, mark.errors);
    case MSG_SEVERITY_WARNING: return since(s.warnings, mark.warnings);
    case MSG_SEVERITY_INFO: return since(s.infos, mark.infos);
    // Any other letter counts nothing.
    default: return 0;
    }
}

bool msg_last_error_since(const MSG_MARK& mark, std::string& text)
{
    std::lock_guard lock(state().mutex);
    const LOG_STATE& s = state();
    // False when no error exists or the last one came at or before the mark. If posted fell below
    // the mark through a reset, a recorded error counts as since. Example: mark.posted=5 and
    // serial 4 gives false; serial 7 gives true.
    if (s.last_error_serial == 0 || (s.posted >= mark.posted && s.last_error_serial <= mark.posted)) return false;
    text = s.last_error_text;
    return true;
}

MSG_LISTENER_ID msg_add_listener(MSG_POST_LISTENER listener)
{
    std::lock_guard lock(state().mutex);
    // Ids start at 1 and only increase; a reset does not touch the counter, so an id is never
    // reused.
    const MSG_LISTENER_ID id = state().next_listener++;
    state().listeners.emplace_back(id, std::make_shared<const MSG_POST_LISTENER>(std::move(listener)));
    return id;
}

void msg_remove_listener(MSG_LISTENER_ID id)
{
    std::lock_guard lock(state().mutex);
    auto& listeners = state().listeners;
    // An unknown id removes nothing; a post that already copied the listener still calls it.
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&](const auto& e) { return e.first == id; }),
                    listeners.end());
}

// ---- the test log ----

void msg_log_set_enabled(bool enabled)
{
    std::lock_guard lock(state().mutex);
    state().log_enabled = enabled;
    // Switching off also drops what was kept.
    if (!enabled) state().records.clear();
}

bool msg_log_is_enabled()
{
    std::lock_guard lock(state().mutex);
    return state().log_enabled;
}

std::vector<MSG_LOG_RECORD> msg_log_records()
{
    std::lock_guard lock(state().mutex);
    return state().records;
}

std::size_t msg_log_size()
{
    std::lock_guard lock(state().mutex);
    return state().records.size();
}

std::size_t msg_log_count(char severity)
{
    std::lock_guard lock(state().mutex);
    // Sub-messages sit inside their header's record, so only headers are counted.
    return static_cast<std::size_t>(std::count_if(state().records.begin(), state().records.end(),
                                                  [&](const MSG_LOG_RECORD& r) { return r.severity == severity; }));
}

void msg_log_clear()
{
    std::lock_guard lock(state().mutex);
    state().records.clear();
}

void msg_log_set_echo(std::FILE* stream)
{
    std::lock_guard lock(state().mutex);
    state().echo = stream;
}

std::string msg_format_for_display(const MSG_LOG_RECORD& record)
{
    std::string out;
    // An explicit stack keeps the order of a recursive walk without its depth.
    std::vector<std::pair<const MSG_LOG_RECORD*, std::size_t>> todo{{&record, 0}};
    while (!todo.empty()) {
        auto [r, depth] = todo.back();
        todo.pop_back();
        // Four blanks per nesting level.
        out.append(4 * depth, ' ');
        switch (r->severity) {
        case MSG_SEVERITY_INFO: out += "Info"; break;
        case MSG_SEVERITY_WARNING: out += r->is_critical_warning() ? "Critical Warning" : "Warning"; break;
        default: out += "Error"; break;
        }
        // Without an id there are no parentheses, as in "Warning: text".
        if (r->has_id) out += " (" + std::to_string(r->id) + ")";
        out += ": ";
        out += r->formatted_text;
        if (!r->hierarchy_path.empty()) out += " [" + r->hierarchy_path + "]";
        out += '\n';
        // Pushed in reverse so the first sub-message is popped first. Example: subs A (with child
        // A1) and B print header, A, A1, B.
        for (auto it = r->sub_messages.rbegin(); it != r->sub_messages.rend(); ++it) todo.emplace_back(&*it, depth + 1);
    }
    return out;
}

// ---- suppression and registration ----

MSG_INDEX& MSG_INDEX::get_default_index()
{
    // Never deleted; the index holds no data of its own.
    static MSG_INDEX* index = new MSG_INDEX;
    return *index;
}

bool MSG_INDEX::is_suppressed(std::uint32_t id) const
{
    std::lock_guard lock(state().mutex);
    // Suppression lives in the shared state, so msg_reset_for_tests clears it.
    return state().suppressed.count(id) != 0;
}

void MSG_INDEX::set_suppressed(std::uint32_t id, bool suppressed)
{
    std::lock_guard lock(state().mutex);
    if (suppressed)
        state().suppressed.insert(id);
    else
        state().suppressed.erase(id);
}

MSG_ID_REGISTRAR::MSG_ID_REGISTRAR(const std::uint32_t* ids, const MSG_POST_TYPE* types, std::size_t count)
{
    std::vector<MSG_REGISTERED_ID> entries;
    // Both tables are read for `count` entries; with a null table and count 0 an empty
    // registration is still added.
    if (ids && types) {
        entries.reserve(count);
        for (std::size_t i = 0; i < count; ++i) entries.push_back(MSG_REGISTERED_ID{ids[i], types[i]});
    } else if (count != 0) {
        MSG_INTERNAL_ERROR_TEXT("MSG", "message id registration without its tables");
    }
    std::lock_guard lock(state().mutex);
    // The serial ties this object to its entry, so registrars with equal tables stay apart.
    m_serial = state().next_registrar++;
    state().registrars.emplace_back(m_serial, std::move(entries));
}

MSG_ID_REGISTRAR::~MSG_ID_REGISTRAR()
{
    std::lock_guard lock(state().mutex);
    auto& regs = state().registrars;
    regs.erase(std::remove_if(regs.begin(), regs.end(), [&](const auto& r) { return r.first == m_serial; }),
               regs.end());
}

std::vector<MSG_REGISTERED_ID> msg_registered_ids()
{
    std::lock_guard lock(state().mutex);
    std::vector<MSG_REGISTERED_ID> all;
    // Entries are appended in construction order and erase keeps that order, so the result follows
    // it.
    for (const auto& [serial, entries] : state().registrars) all.insert(all.end(), entries.begin(), entries.end());
    return all;
}

bool msg_is_id_registered(std::uint32_t id)
{
    std::lock_guard lock(state().mutex);
    // A linear scan over every table; an id registered by several registrars is found in the first
    // one.
    for (const auto& [serial, entries] : state().registrars)
        for (const MSG_REGISTERED_ID& e : entries)
            if (e.id == id) return true;
    return false;
}

// ---- reset ----

void msg_reset_for_tests()
{
    {
        std::lock_guard lock(state().mutex);
        LOG_STATE& s = state();
        s.log_enabled = false;
        s.records.clear();
        // Releases the memory of the kept records, not just their contents.
        s.records.shrink_to_fit();
        s.posted = 0;
        s.errors = s.warnings = s.infos = 0;
        s.last_error_serial = 0;
        s.last_error_text.clear();
        s.listeners.clear();
        s.echo = nullptr;
        state().suppressed.clear();
    }
    // A plain static outside LOG_STATE, so it is reset after the lock is released.
    MSG_POST::s_source_id = -1;
    msg_debug_reset();
}
