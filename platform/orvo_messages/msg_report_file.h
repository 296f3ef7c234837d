#pragma once
// Message files: the messages of a program's run, kept in a text file that a
// later program (or a Tcl shell) reads back and posts again.
//
// Format (one record per line, fields separated by tabs; a backslash escapes a
// backslash, a tab, a carriage return or a newline inside a field as \\, \t, \r, \n):
//     VLMSG 1                                  first line
//     M <depth> <type> <id> <format> <arg>...  a message; depth 0 is a header, depth n+1 a sub-message
//                                              of the last message of depth n; type is the post type
//                                              (0 error, 1 info, 2 warning, 4 extra info, 5 critical
//                                              warning); id -1 for none; each arg "s:<text>" or "d:<number>"
//     L <text> <schema source> <text2> <text3> a location of the message before
// A file that does not follow this is not read at all. A type number outside
// the post types is kept as read, so the reader of the messages decides.

#include <orvo_messages/msg_post.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A message read from a file: its post type is the one the file gives.
class MSG_REPORT_FILE_MESSAGE : public MSG_POST
{
public:
    explicit MSG_REPORT_FILE_MESSAGE(int type);
    // The post type as the file gives it (may be outside MSG_POST_TYPE for a foreign file).
    MSG_POST_TYPE get_real_type() const { return static_cast<MSG_POST_TYPE>(m_type); }
    int get_file_type() const { return m_type; }
    // Keeps a location schema alive as long as the message.
    MSG_LOCATION_SCHEMA* own_schema(std::unique_ptr<MSG_LOCATION_SCHEMA> schema);

private:
    int m_type;
    std::vector<std::unique_ptr<MSG_LOCATION_SCHEMA>> m_schemas;
};

class MSG_REPORT_FILE_FUNCTOR
{
public:
    virtual ~MSG_REPORT_FILE_FUNCTOR() = default;
    // Called with each header message read; false drops it.
    virtual bool operator()(MSG_REPORT_FILE_MESSAGE& message) = 0;
};

class MSG_REPORT_FILE
{
public:
    explicit MSG_REPORT_FILE(const char* name);
    MSG_REPORT_FILE(const MSG_REPORT_FILE&) = delete;
    MSG_REPORT_FILE& operator=(const MSG_REPORT_FILE&) = delete;

    void set_file_name(const char* name);
    const std::string& get_file_name() const { return m_file_name; }

    // Reads the file's messages (replacing those read before); false, with no
    // messages, when the file cannot be read or does not follow the format.
    bool read_messages(MSG_REPORT_FILE_FUNCTOR* functor = nullptr);
    // The header messages in file order (sub-messages hang on their headers).
    const std::vector<std::unique_ptr<MSG_REPORT_FILE_MESSAGE>>& get_messages() const { return m_messages; }
    // The line of the first fault of the last failed read (0 when the file could not be opened).
    int get_error_line() const { return m_error_line; }

    // Writes records to a message file, replacing it; false when it cannot be written.
    static bool write_records(const std::string& path, const std::vector<MSG_LOG_RECORD>& records);

private:
    std::string m_file_name;
    std::vector<std::unique_ptr<MSG_REPORT_FILE_MESSAGE>> m_messages;
    int m_error_line = 0;
};

// Writes a message file record by record, as the messages are posted.
class MSG_REPORT_FILE_WRITER
{
public:
    // Replaces the file with an empty message file; false when it cannot be written.
    bool open(const std::string& path);
    bool is_open() const { return m_out.is_open(); }
    // Adds a record with its sub-messages; false when not open or the write failed.
    bool append(const MSG_LOG_RECORD& record);
    // Flushes and closes; false when any write failed.
    bool close();

    // The file's text in pieces, for a writer of its own: the first line, and a
    // record with its sub-messages.
    static std::string first_line();
    static std::string record_text(const MSG_LOG_RECORD& record);

private:
    std::ofstream m_out;
};
