/*
 * Reads and writes message files. The writer turns each record tree into tab-separated "M" lines,
 * one per message and tagged with its depth, each followed by "L" lines for that message's
 * locations, with field text escaped. The reader checks the first line, parses every later line
 * and rebuilds the tree by attaching a message of depth n+1 to the last message read at depth n. A
 * bad line records its number and ends the read before any header reaches m_messages. The optional
 * functor then filters the headers, and the writer flushes after every append.
 */
#include "orvo_messages/msg_report_file.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace {

constexpr const char* k_magic = "VLMSG 1";
// Upper bound of the depth field; a depth must also be at most one more than the deepest message
// still open.
constexpr std::size_t k_max_depth = 64;

// Escaping keeps tabs and newlines out of a field, so split_tabs and getline see only real
// separators; "a<tab>b" becomes "a\tb".
std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Inverse of escape; false on a lone trailing backslash or an unknown escape such as "\x", and out
// may then hold a partial result.
bool unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape and fails.
        if (++i == text.size()) return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

// Always yields at least one field: an empty line gives one empty field, and "a<tab><tab>b" gives
// "a", "" and "b".
std::vector<std::string> split_tabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Rejects empty text, trailing characters, overflow reported by strtol, and values outside [low,
// high].
bool parse_long(const std::string& text, long low, long high, long& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol only sets errno on failure, so it is cleared first to avoid reading a stale ERANGE.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return !*end && errno == 0 && value >= low && value <= high;
}

// Any type number not listed, including one outside the post types, gets error severity; for
// example, a critical warning maps to warning severity.
char severity_of(int type)
{
    switch (type) {
    case MSG_POST_TYPE_INFO:
    case MSG_POST_TYPE_EXTRA_INFO: return MSG_SEVERITY_INFO;
    case MSG_POST_TYPE_WARNING:
    case MSG_POST_TYPE_CRITICAL_WARNING: return MSG_SEVERITY_WARNING;
    default: return MSG_SEVERITY_ERROR;
    }
}

// Writes one "M" line and then one "L" line per location; an absent id is written as -1, and
// numeric args need no escaping.
void write_record(std::string& out, const MSG_LOG_RECORD& record, std::size_t depth)
{
    out += "M\t" + std::to_string(depth) + '\t' + std::to_string(msg_post_type_of(record.severity, record.level)) +
           '\t' + std::to_string(record.has_id ? static_cast<long>(record.id) : -1L) + '\t' +
           escape(record.format_text);
    for (const MSG_ARG& arg : record.args)
        out += '\t' + (arg.is_text() ? "s:" + escape(arg.text()) : "d:" + std::to_string(arg.number()));
    out += '\n';
    for (const MSG_LOG_LOCATION& l : record.locations)
        out += "L\t" + escape(l.text) + '\t' + escape(l.schema_source) + '\t' + escape(l.text2) + '\t' +
               escape(l.text3) + '\n';
}

}  // namespace

MSG_REPORT_FILE_MESSAGE::MSG_REPORT_FILE_MESSAGE(int type) : MSG_POST(severity_of(type), nullptr), m_type(type)
{
    // A critical warning shares the warning severity, so level 1 is what sets it apart from a
    // plain warning.
    if (type == MSG_POST_TYPE_CRITICAL_WARNING) set_severity_level(1);
}

// The returned pointer stays valid while the message lives, because the vector moves only the
// unique_ptrs when it grows.
MSG_LOCATION_SCHEMA* MSG_REPORT_FILE_MESSAGE::own_schema(std::unique_ptr<MSG_LOCATION_SCHEMA> schema)
{
    m_schemas.push_back(std::move(schema));
    return m_schemas.back().get();
}

MSG_REPORT_FILE::MSG_REPORT_FILE(const char* name) : m_file_name(name ? name : "") {}

void MSG_REPORT_FILE::set_file_name(const char* name)
{
    m_file_name = name ? name : "";
}

bool MSG_REPORT_FILE::read_messages(MSG_REPORT_FILE_FUNCTOR* functor)
{
    m_messages.clear();
    m_error_line = 0;
    std::ifstream in(m_file_name, std::ios::binary);
    if (!in) return false;

    std::vector<std::unique_ptr<MSG_REPORT_FILE_MESSAGE>> headers;
    // Index d holds the last message read at depth d; a new message of depth d attaches to index
    // d-1.
    std::vector<MSG_REPORT_FILE_MESSAGE*> open;  // the last message of each depth
    MSG_REPORT_FILE_MESSAGE* last = nullptr;
    int line_number = 0;
    auto bad = [&]() {
        m_error_line = line_number;
        return false;
    };
    std::string line;
    while (std::getline(in, line)) {
        ++line_number;
        // Strips the carriage return so files with CRLF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line_number == 1) {
            // The first line must match the magic line exactly; no other text is tolerated.
            if (line != k_magic) return bad();
            continue;
        }
        if (line.empty()) continue;
        const std::vector<std::string> fields = split_tabs(line);
        if (fields[0] == "L") {
            // A location needs a preceding message and exactly five fields.
            if (!last || fields.size() != 5) return bad();
            std::string text, source, text2, text3;
            if (!unescape(fields[1], text) || !unescape(fields[2], source) || !unescape(fields[3], text2) ||
                !unescape(fields[4], text3))
                return bad();
            // An empty schema source means the location has no schema.
            MSG_LOCATION_SCHEMA* schema =
                source.empty() ? nullptr : last->own_schema(std::make_unique<MSG_LOCATION_SCHEMA>(source));
            last->add_location(text, schema, text2, text3);
            continue;
        }
        long depth = 0;
        long type = 0;
        long id = 0;
        // The depth test allows at most one level deeper than the last message: after a single
        // depth-0 line, open has size 1, so depth 0 or 1 is accepted and depth 2 is rejected.
        if (fields[0] != "M" || fields.size() < 5 || !parse_long(fields[1], 0, k_max_depth, depth) ||
            !parse_long(fields[2], 0, 255, type) || !parse_long(fields[3], -1, 0xFFFFFFFFL, id) ||
            static_cast<std::size_t>(depth) > open.size())
            return bad();
        std::string format;
        if (!unescape(fields[4], format)) return bad();
        MSG_ARGS args;
        for (std::size_t i = 5; i < fields.size(); ++i) {
            const std::string& f = fields[i];
            if (f.rfind("s:", 0) == 0) {
                std::string text;
                if (!unescape(f.substr(2), text)) return bad();
                args.emplace_back(text);
            } else if (f.rfind("d:", 0) == 0) {
                char* end = nullptr;
                errno = 0;
                const long long number = std::strtoll(f.c_str() + 2, &end, 10);
                // A bare "d:" is rejected explicitly, because strtoll on empty text returns 0 with
                // end already at the terminator.
                if (f.size() == 2 || *end || errno) return bad();
                args.emplace_back(static_cast<std::int64_t>(number));
            } else {
                return bad();
            }
        }
        auto message = std::make_unique<MSG_REPORT_FILE_MESSAGE>(static_cast<int>(type));
        message->fill_args_list(format, std::move(args));
        // An id of -1 leaves the message without an id.
        if (id >= 0) message->set_id(static_cast<std::uint32_t>(id));
        last = message.get();
        // Truncating drops the deeper entries. For example, with open holding [A, B, C], a depth-1
        // line shrinks it to [A], attaches to A and then pushes itself, giving [A, new].
        open.resize(static_cast<std::size_t>(depth));
        if (depth == 0)
            headers.push_back(std::move(message));
        else
            open.back()->add_msg(message.release());
        open.push_back(last);
    }
    // A read error, or a file with no lines (so no magic line), fails the read; reaching end of
    // file alone does not.
    if (in.bad() || line_number == 0) return bad();
    for (auto& header : headers)
        if (!functor || (*functor)(*header)) m_messages.push_back(std::move(header));
    return true;
}

// Results of the individual appends are not checked here; a failed write leaves the stream in a
// failed state, so close reports it.
bool MSG_REPORT_FILE::write_records(const std::string& path, const std::vector<MSG_LOG_RECORD>& records)
{
    MSG_REPORT_FILE_WRITER writer;
    if (!writer.open(path)) return false;
    for (const MSG_LOG_RECORD& record : records) writer.append(record);
    return writer.close();
}

bool MSG_REPORT_FILE_WRITER::open(const std::string& path)
{
    if (m_out.is_open()) m_out.close();
    // Clears error flags left from an earlier failed use before the new open.
    m_out.clear();
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out) return false;
    // The magic line is written and flushed at open, so a run that posts nothing still leaves a
    // readable file.
    m_out << first_line();
    return static_cast<bool>(m_out.flush());
}

std::string MSG_REPORT_FILE_WRITER::first_line()
{
    return std::string(k_magic) + '\n';
}

std::string MSG_REPORT_FILE_WRITER::record_text(const MSG_LOG_RECORD& header)
{
    // Sub-messages are written after their header, depth first, without recursion.
    std::string text;
    // Uses an explicit stack of (record, depth) pairs; sub-messages are pushed in reverse so the
    // first is popped first. For a header H with sub-messages S1 and S2, the output order is H, S1
    // and its subtree, then S2.
    std::vector<std::pair<const MSG_LOG_RECORD*, std::size_t>> pending{{&header, 0}};
    while (!pending.empty()) {
        const auto [record, depth] = pending.back();
        pending.pop_back();
        write_record(text, *record, depth);
        for (auto it = record->sub_messages.rbegin(); it != record->sub_messages.rend(); ++it)
            pending.emplace_back(&*it, depth + 1);
    }
    return text;
}

bool MSG_REPORT_FILE_WRITER::append(const MSG_LOG_RECORD& header)
{
    if (!m_out.is_open()) return false;
    m_out << record_text(header);
    // Flushed per message, so the file holds what was posted even if the run ends abruptly.
    return static_cast<bool>(m_out.flush());
}

bool MSG_REPORT_FILE_WRITER::close()
{
    if (!m_out.is_open()) return false;
    const bool ok = static_cast<bool>(m_out.flush());
    m_out.close();
    // Also catches a failure raised by the close itself.
    return ok && !m_out.fail();
}
