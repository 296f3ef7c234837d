#pragma once
// Message objects: errors, warnings, infos and their null forms.
//
// Building and posting:
//     MSG_W* msg = new MSG_W(nullptr);
//     msg->fill_args("Reduced register \"%1!s!\" to %2!d!/WGNX_KELT_EXAMPLE", "r", 1);
//     msg->set_id(14130);
//     msg->add_location(schema->get_unmodified_source().c_str(), schema, "", "");
//     msg->post();    // appends one record to the log (msg_log.h)
//     delete msg;     // the owner deletes; sub-messages go with their header
//
// The format text is the message text, a slash and the id name; only the LAST
// slash separates. Placeholders are %n!s! (text) and %n!d! (integer), numbered
// from 1, in any order, possibly repeated. fill_args takes the arguments in
// number order as C variadics (texts as const char*, integers as int), reading
// one per number 1..n that the text uses and stopping at the first gap;
// fill_args_list takes a typed list. A placeholder without an argument is left
// as written.
//
// The null forms (MSG_E_NULL, MSG_W_NULL, MSG_I_NULL) derive from their kind,
// accept every call, record nothing and post nothing; tell them apart by
// dynamic type or is_null().

#include <orvo_messages/msg_log.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A text given to the message layer: a C string (null = empty) or a standard string.
class MSG_TEXT
{
public:
    MSG_TEXT(const char* text) : m_text(text ? std::string_view(text) : std::string_view()) {}
    MSG_TEXT(const std::string& text) : m_text(text) {}
    MSG_TEXT(std::string_view text) : m_text(text) {}
    std::string_view view() const { return m_text; }
    std::string str() const { return std::string(m_text); }

private:
    std::string_view m_text;
};

// Post types of registered ids and of posted messages.
enum MSG_POST_TYPE : std::uint32_t {
    MSG_POST_TYPE_ERROR = 0,
    MSG_POST_TYPE_INFO = 1,
    MSG_POST_TYPE_WARNING = 2,
    MSG_POST_TYPE_EXTRA_INFO = 4,
    MSG_POST_TYPE_CRITICAL_WARNING = 5,
};

// The post type of a message of this severity letter and level: 0 error, 1 info,
// 2 warning, 5 critical warning (a warning of level 1).
MSG_POST_TYPE msg_post_type_of(char severity, int level);

// Where a report goes. The default report (null) is the process-wide log only;
// a report given with set_report also receives each record it posts.
class MSG_REPORT
{
public:
    virtual ~MSG_REPORT() = default;
    virtual void receive(const MSG_LOG_RECORD& /*record*/) {}
};

// The identifier of a message source (a design file and place, a unit name).
class MSG_IDENTIFIER
{
public:
    MSG_IDENTIFIER() = default;
    explicit MSG_IDENTIFIER(MSG_TEXT text) : m_text(text.str()) {}
    const char* c_str() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    bool empty() const { return m_text.empty(); }

private:
    std::string m_text;
};

// Where a name came from in the user's sources; the hierarchy database points
// names at schemas, messages carry them as locations.
class MSG_LOCATION_SCHEMA
{
public:
    explicit MSG_LOCATION_SCHEMA(MSG_TEXT source) : m_source(source) {}
    virtual ~MSG_LOCATION_SCHEMA() = default;
    MSG_LOCATION_SCHEMA(const MSG_LOCATION_SCHEMA&) = default;
    MSG_LOCATION_SCHEMA& operator=(const MSG_LOCATION_SCHEMA&) = default;

    const MSG_IDENTIFIER& get_unmodified_source() const { return m_source; }

private:
    MSG_IDENTIFIER m_source;
};

// A location in a text file as the user wrote its name (line and column from 1; 0 = unknown).
class MSG_TEXT_LOCATION_SCHEMA : public MSG_LOCATION_SCHEMA
{
public:
    MSG_TEXT_LOCATION_SCHEMA(MSG_TEXT file_name, int line, int column)
        : MSG_LOCATION_SCHEMA(file_name), m_line(line), m_column(column)
    {
    }
    int get_line() const { return m_line; }
    int get_column() const { return m_column; }

private:
    int m_line = 0;
    int m_column = 0;
};

class MSG_BASE
{
public:
    virtual ~MSG_BASE() = default;
    MSG_BASE(const MSG_BASE&) = delete;
    MSG_BASE& operator=(const MSG_BASE&) = delete;

    // Sets the format text and the arguments (see the file comment); the message keeps copies.
    void fill_args(const char* format, ...);
    void fill_args_list(MSG_TEXT format, MSG_ARGS args);

    void set_id(std::uint32_t id);
    void set_severity_level(int level);  // 1 on a warning: a critical warning
    void set_report(MSG_REPORT* report) { m_report = report; }

    bool has_id() const { return m_has_id; }
    std::uint32_t get_id() const { return m_id; }
    int get_severity_level() const { return m_level; }
    MSG_REPORT* get_report() const { return m_report; }
    const std::string& get_format_text() const { return m_format; }
    const std::string& get_text() const { return m_text; }  // before the last slash
    const std::string& get_help_id() const { return m_id_name; }  // the id name, after the last slash
    const MSG_ARGS& get_args() const { return m_args; }
    std::string get_formatted_text() const;

    char get_severity_letter() const { return m_severity; }
    virtual bool is_null() const { return false; }

protected:
    MSG_BASE(char severity, MSG_REPORT* report) : m_severity(severity), m_report(report) {}

private:
    char m_severity;
    MSG_REPORT* m_report = nullptr;
    bool m_has_id = false;
    std::uint32_t m_id = 0;
    int m_level = 0;
    std::string m_format;
    std::string m_text;
    std::string m_id_name;
    MSG_ARGS m_args;
};

class MSG_POST : public MSG_BASE
{
public:
    ~MSG_POST() override;

    void set_hierarchy_path(MSG_TEXT path);
    const std::string& get_hierarchy_path() const { return m_hierarchy_path; }

    void add_location(MSG_TEXT text, MSG_LOCATION_SCHEMA* schema, MSG_TEXT text2, MSG_TEXT text3);
    const std::vector<MSG_LOG_LOCATION>& get_locations() const { return m_locations; }

    // The header takes ownership of `sub` (deleted with the header); null is
    // ignored. A message already owned by a header is an internal error.
    void add_msg(MSG_POST* sub);
    const std::vector<MSG_POST*>& get_sub_messages() const { return m_subs; }

    // Appends this message (with its sub-messages) to the log; a null form posts
    // nothing. True when a record was appended.
    virtual bool post();

    // 0 error, 1 info, 2 warning, 5 critical warning.
    MSG_POST_TYPE get_real_type() const;

    // The record post() would append (null forms: an empty record).
    MSG_LOG_RECORD make_record() const;

    // The source number of this process (for example a parallel worker's); -1 or 0: none.
    static int s_source_id;

protected:
    using MSG_BASE::MSG_BASE;

private:
    std::string m_hierarchy_path;
    std::vector<MSG_LOG_LOCATION> m_locations;
    std::vector<MSG_POST*> m_subs;
    const MSG_POST* m_owner = nullptr;
};

class MSG_E : public MSG_POST
{
public:
    explicit MSG_E(MSG_REPORT* report = nullptr) : MSG_POST(MSG_SEVERITY_ERROR, report) {}
};

class MSG_W : public MSG_POST
{
public:
    explicit MSG_W(MSG_REPORT* report = nullptr) : MSG_POST(MSG_SEVERITY_WARNING, report) {}
};

class MSG_I : public MSG_POST
{
public:
    explicit MSG_I(MSG_REPORT* report = nullptr) : MSG_POST(MSG_SEVERITY_INFO, report) {}
};

class MSG_E_NULL : public MSG_E
{
public:
    MSG_E_NULL() = default;
    bool is_null() const override { return true; }
};

class MSG_W_NULL : public MSG_W
{
public:
    MSG_W_NULL() = default;
    bool is_null() const override { return true; }
};

class MSG_I_NULL : public MSG_I
{
public:
    MSG_I_NULL() = default;
    bool is_null() const override { return true; }
};

// The process-wide message index: which ids are suppressed.
class MSG_INDEX
{
public:
    static MSG_INDEX& get_default_index();

    bool is_suppressed(std::uint32_t id) const;
    void set_suppressed(std::uint32_t id, bool suppressed = true);

private:
    MSG_INDEX() = default;
};

// Makes message ids known with their post types, from construction to destruction.
class MSG_ID_REGISTRAR
{
public:
    MSG_ID_REGISTRAR(const std::uint32_t* ids, const MSG_POST_TYPE* types, std::size_t count);
    ~MSG_ID_REGISTRAR();
    MSG_ID_REGISTRAR(const MSG_ID_REGISTRAR&) = delete;
    MSG_ID_REGISTRAR& operator=(const MSG_ID_REGISTRAR&) = delete;

private:
    std::uint64_t m_serial;
};

struct MSG_REGISTERED_ID
{
    std::uint32_t id;
    MSG_POST_TYPE type;
    bool operator==(const MSG_REGISTERED_ID&) const = default;
};

// Every id of the live registrars, registrar by registrar in construction order,
// each in its table's order.
std::vector<MSG_REGISTERED_ID> msg_registered_ids();
bool msg_is_id_registered(std::uint32_t id);
