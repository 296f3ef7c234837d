#pragma once
// Project settings: the open project and the assignments of its revision.
//
// A project <dir>/<name>.vpf has one settings file per revision,
// <dir>/<revision>.vsf, with one assignment per line, "<variable> = <value>"
// (variables by number, 1 to 100000: 381 family, 687 device, 940
// routing-constraints mode, ...), the variable and the value trimmed of spaces,
// tabs and carriage returns. When a variable has several lines, the last one is
// in effect. Lines starting with '#' are comments. A line "READ_ONLY" (or a
// file the process may not write) makes the settings read-only. Every other
// line belongs to the user and is kept. A missing settings file is an empty
// one; one that is there but cannot be read (a FIFO, a folder) fails the open.
//
// Writing keeps the file as it was read (or last written), byte for byte,
// except where an assignment changed: its line in effect keeps everything but
// the value, and an assignment without a line is appended, "<variable> =
// <value>". The new text replaces the file by one rename of a complete,
// flushed copy, so a failed write keeps the old settings whole; a link at the
// settings file is read through but never written. Either failure is posted
// as an error naming the file.
//
// Whether the project file or the settings file is there is never guessed: a
// status that can't be told fails the open, or the write, naming the file.
//
// Reading assignments needs the revision's read lock, writing them back its
// write lock (ACF_REVISION_MANAGER); tests can make opening and either lock fail.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class ACF_REVISION_MANAGER
{
public:
    bool read_lock(bool wait);
    void read_unlock();
    bool is_read_locked() const { return m_read_locks > 0; }
    bool write_lock(bool wait);
    void write_unlock(bool flush);
    bool is_write_locked() const { return m_write_locked; }

    // Test hooks.
    void set_read_lock_fails(bool fails) { m_read_lock_fails = fails; }
    void set_write_lock_fails(bool fails) { m_write_lock_fails = fails; }
    void set_write_locked_for_tests(bool locked) { m_write_locked = locked; }

private:
    friend class ACF_MANAGER;
    int m_read_locks = 0;
    bool m_write_locked = false;
    bool m_read_lock_fails = false;
    bool m_write_lock_fails = false;
};

struct ACF_OPEN_CALL
{
    std::string directory;
    std::string project;
    std::string revision;
    std::vector<bool> flags;
    bool opened = false;
};

class ACF_MANAGER
{
public:
    // The process's manager; null only when a test says so.
    static ACF_MANAGER* get_acf_manager();

    bool is_project_open() const { return m_open; }
    // Opens <directory>/<project>.vpf with the settings of `revision`. Fails when
    // the project file is missing (or not a regular file), unless the bypass
    // status is set (then the project opens with the settings file as it is);
    // and, posting an error that get_file_error repeats, when whether the project
    // file is there can't be told, bypass or not, or the settings file cannot be
    // read.
    bool open_project(const std::string& directory, const std::string& project, const std::string& revision,
                      bool flag_1, bool flag_2, bool flag_3, bool flag_4, bool flag_5, bool flag_6);
    void close_project(bool save_settings);

    // The READ_ONLY line, or a settings file the process is refused writing;
    // false when that can't be told (the write then reports what it meets).
    bool is_read_only() const;
    void set_bypass_project_open_failure_status(bool bypass) { m_bypass_open_failure = bypass; }
    bool get_bypass_project_open_failure_status() const { return m_bypass_open_failure; }

    // The value of a variable in the open revision ("" when not assigned or no project open).
    std::string get_assignment_value(int variable) const;
    bool has_assignment(int variable) const;
    void set_assignment(int variable, const std::string& value);
    const std::vector<std::pair<int, std::string>>& get_assignments() const { return m_assignments; }

    // Writes the changed assignments back to the settings file; needs the write
    // lock. False (nothing written) without it, without an open project or when
    // read-only, and when the file cannot be written: a link or no regular file
    // there, a value with a line break or a variable out of range, a failed
    // write (an error is posted, get_file_error says why, and the old file
    // stays as it was).
    bool write_assignments(bool force, bool only_changed);
    // Why the last open or write could not read the project or settings file or
    // write the settings file, naming it; "" when it could.
    const std::string& get_file_error() const { return m_file_error; }

    ACF_REVISION_MANAGER* get_revision_manager() { return &m_revision_manager; }
    const std::string& get_settings_path() const { return m_settings_path; }
    const std::string& get_revision() const { return m_revision; }

    // What happened, for tests.
    const std::vector<ACF_OPEN_CALL>& get_open_calls() const { return m_open_calls; }
    int get_close_count() const { return m_close_count; }
    int get_write_count() const { return m_write_count; }

    // Test hooks.
    static void set_unavailable_for_tests(bool unavailable);
    void set_open_fails(bool fails) { m_open_fails = fails; }
    static void reset_for_tests();

private:
    // One line of the settings file as read, with its line feed (the last line
    // may have none). An assignment's value is text[value_begin, value_end).
    struct SETTINGS_LINE
    {
        std::string text;
        int variable = 0;  // 0: not an assignment
        std::size_t value_begin = 0;
        std::size_t value_end = 0;
    };

    bool read_settings();
    bool fail_write(const std::string& why);

    bool m_open = false;
    bool m_bypass_open_failure = false;
    bool m_open_fails = false;
    bool m_read_only_line = false;
    std::string m_settings_path;
    std::string m_file_error;
    std::string m_revision;
    std::vector<std::pair<int, std::string>> m_assignments;
    std::vector<SETTINGS_LINE> m_lines;  // the settings file as read, or as last written
    ACF_REVISION_MANAGER m_revision_manager;
    std::vector<ACF_OPEN_CALL> m_open_calls;
    int m_close_count = 0;
    int m_write_count = 0;
};
