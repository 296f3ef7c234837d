#include "orvo_assignments/acf_manager.h"

#include <orvo_common/gen_util.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

ACF_MANAGER& the_manager()
{
    static ACF_MANAGER manager;
    return manager;
}

bool s_unavailable = false;

// Settings files are a few lines; anything near this is not one.
constexpr std::uintmax_t k_max_settings_bytes = 16u << 20;

constexpr int k_first_variable = 1;
constexpr int k_last_variable = 100000;

// The settings have no numbered messages of their own: their file errors are posted as they are.
void post_settings_message(MSG_POST&& msg, const char* format, const std::string& path, const std::string& why)
{
    msg.fill_args_list(format, MSG_ARGS{MSG_ARG(path), MSG_ARG(why)});
    msg.post();
}

// What reading trims around a variable and a value.
constexpr const char* k_blanks = " \t\r";

}  // namespace

bool ACF_REVISION_MANAGER::read_lock(bool /*wait*/)
{
    if (m_read_lock_fails) return false;
    ++m_read_locks;
    return true;
}

void ACF_REVISION_MANAGER::read_unlock()
{
    if (m_read_locks > 0) --m_read_locks;
}

bool ACF_REVISION_MANAGER::write_lock(bool /*wait*/)
{
    if (m_write_lock_fails) return false;
    m_write_locked = true;
    return true;
}

void ACF_REVISION_MANAGER::write_unlock(bool /*flush*/)
{
    m_write_locked = false;
}

ACF_MANAGER* ACF_MANAGER::get_acf_manager()
{
    return s_unavailable ? nullptr : &the_manager();
}

void ACF_MANAGER::set_unavailable_for_tests(bool unavailable)
{
    s_unavailable = unavailable;
}

void ACF_MANAGER::reset_for_tests()
{
    s_unavailable = false;
    ACF_MANAGER& m = the_manager();
    m.m_open = false;
    m.m_bypass_open_failure = false;
    m.m_open_fails = false;
    m.m_read_only_line = false;
    m.m_settings_path.clear();
    m.m_file_error.clear();
    m.m_revision.clear();
    m.m_assignments.clear();
    m.m_lines.clear();
    m.m_revision_manager = ACF_REVISION_MANAGER();
    m.m_open_calls.clear();
    m.m_close_count = 0;
    m.m_write_count = 0;
}

bool ACF_MANAGER::open_project(const std::string& directory, const std::string& project, const std::string& revision,
                               bool flag_1, bool flag_2, bool flag_3, bool flag_4, bool flag_5, bool flag_6)
{
    ACF_OPEN_CALL call{directory, project, revision, {flag_1, flag_2, flag_3, flag_4, flag_5, flag_6}, false};
    m_file_error.clear();
    if (!m_open_fails) {
        const std::string project_file = (fs::path(directory) / (project + ".vpf")).string();
        FIO_FILE_STATUS status;
        std::string why;
        if (!fio_file_status(project_file, true, status, why)) {
            // Not there is one answer; not knowing is another, and the bypass is for the first.
            post_settings_message(MSG_E(nullptr), "Can't read the project file %1!s!: %2!s!", project_file, why);
            m_file_error = "can't read " + project_file + ": " + why;
            m_open = false;
        } else if (status.kind == FIO_FILE_KIND::REGULAR || m_bypass_open_failure) {
            m_settings_path = (fs::path(directory) / (revision + ".vsf")).string();
            m_revision = revision;
            m_open = read_settings();
        }
    }
    call.opened = m_open;
    m_open_calls.push_back(call);
    return m_open;
}

bool ACF_MANAGER::read_settings()
{
    m_assignments.clear();
    m_lines.clear();
    m_read_only_line = false;
    // Read whole and only when it is a regular file: a FIFO there must not hold the run.
    std::string text;
    std::string why;
    if (fio_read_file(m_settings_path, k_max_settings_bytes, text, why) == FIO_READ_STATUS::FAILED) {
        post_settings_message(MSG_E(nullptr), "Can't read the settings file %1!s!: %2!s!", m_settings_path, why);
        m_file_error = "can't read " + m_settings_path + ": " + why;
        return false;
    }
    // Every line is kept as it is, for the write; assignments also say where their value lies.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t line_end = std::min(text.find('\n', at), text.size());  // before its line feed
        const std::size_t next = std::min(line_end + 1, text.size());
        SETTINGS_LINE& line = m_lines.emplace_back();
        line.text = text.substr(at, next - at);
        const std::string content = text.substr(at, line_end - at);
        at = next;

        const std::string t = gen_trim(content);
        if (t.empty() || t[0] == '#') continue;
        if (t == "READ_ONLY") {
            m_read_only_line = true;
            continue;
        }
        const auto eq = content.find('=');
        if (eq == std::string::npos) continue;
        const std::string number = gen_trim(content.substr(0, eq));
        char* end = nullptr;
        const long variable = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end || variable < k_first_variable || variable > k_last_variable) continue;
        std::size_t value_begin = content.find_first_not_of(k_blanks, eq + 1);
        std::size_t value_end = content.size();
        if (value_begin == std::string::npos) {
            // An empty value: one set later goes after the blanks that follow '='.
            value_begin = std::min(content.find_first_not_of(" \t", eq + 1), content.size());
            value_end = value_begin;
        } else {
            value_end = content.find_last_not_of(k_blanks) + 1;
        }
        line.variable = static_cast<int>(variable);
        line.value_begin = value_begin;
        line.value_end = value_end;
        set_assignment(line.variable, content.substr(value_begin, value_end - value_begin));
    }
    return true;
}

void ACF_MANAGER::close_project(bool /*save_settings*/)
{
    ++m_close_count;
    m_open = false;
    m_assignments.clear();
    m_lines.clear();
    m_read_only_line = false;
}

bool ACF_MANAGER::is_read_only() const
{
    if (m_read_only_line) return true;
    if (m_settings_path.empty() || ::access(m_settings_path.c_str(), W_OK) == 0) return false;
    const int refusal = errno;
    // Anything but a refusal is an absent file or one this can't tell about: the write says which.
    if (refusal != EACCES && refusal != EROFS && refusal != EPERM) return false;
    // A folder on the way that may not be searched refuses as well: only a file that is there is read-only.
    FIO_FILE_STATUS status;
    std::string why;
    return fio_file_status(m_settings_path, true, status, why) && status.kind != FIO_FILE_KIND::ABSENT;
}

std::string ACF_MANAGER::get_assignment_value(int variable) const
{
    for (const auto& [v, value] : m_assignments)
        if (v == variable) return value;
    return "";
}

bool ACF_MANAGER::has_assignment(int variable) const
{
    return std::any_of(m_assignments.begin(), m_assignments.end(), [&](const auto& a) { return a.first == variable; });
}

void ACF_MANAGER::set_assignment(int variable, const std::string& value)
{
    for (auto& a : m_assignments)
        if (a.first == variable) {
            a.second = value;
            return;
        }
    m_assignments.emplace_back(variable, value);
}

bool ACF_MANAGER::fail_write(const std::string& why)
{
    post_settings_message(MSG_E(nullptr), "Can't write the settings file %1!s!: %2!s!; it keeps its previous contents",
                          m_settings_path, why);
    m_file_error = "can't write " + m_settings_path + ": " + why;
    return false;
}

bool ACF_MANAGER::write_assignments(bool /*force*/, bool /*only_changed*/)
{
    m_file_error.clear();
    if (!m_open || is_read_only() || !m_revision_manager.is_write_locked()) return false;

    // The file as read, with the line in effect of each changed assignment changed
    // in its value only, and the assignments it has no line for after it.
    std::vector<SETTINGS_LINE> lines = m_lines;
    std::unordered_map<int, std::size_t> in_effect;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].variable) in_effect[lines[i].variable] = i;
    for (const auto& [variable, value] : m_assignments) {
        // Either would write a line that reads back as something else.
        if (variable < k_first_variable || variable > k_last_variable)
            return fail_write("the variable " + std::to_string(variable) + " is not one from " +
                              std::to_string(k_first_variable) + " to " + std::to_string(k_last_variable));
        if (value.find_first_of("\r\n") != std::string::npos)
            return fail_write("the value of " + std::to_string(variable) + " holds a line break");
        const auto found = in_effect.find(variable);
        if (found != in_effect.end()) {
            SETTINGS_LINE& line = lines[found->second];
            const std::size_t length = line.value_end - line.value_begin;
            if (line.text.compare(line.value_begin, length, value) == 0) continue;
            line.text.replace(line.value_begin, length, value);
            line.value_end = line.value_begin + value.size();
        } else {
            if (!lines.empty() && lines.back().text.back() != '\n') lines.back().text += '\n';
            SETTINGS_LINE& line = lines.emplace_back();
            line.text = std::to_string(variable) + " = ";
            line.variable = variable;
            line.value_begin = line.text.size();
            line.text += value;
            line.value_end = line.text.size();
            line.text += '\n';
        }
    }

    // Written to a temporary of its own (made exclusively, never through a link),
    // flushed to disk and checked, and only then renamed over the settings: a
    // failure at any step keeps the old file whole.
    FIO_ATOMIC_FILE out;
    std::string why;
    if (!out.create(m_settings_path, why)) return fail_write(why);
    for (const auto& line : lines) out.write(line.text);
    if (!out.finish(why)) return fail_write(why);
    // The rename replaces what is at the place: only a regular file of the
    // settings' own, or nothing. A link there is the user's and is left alone.
    const FIO_FILE_KIND replaced = out.replaced().kind;
    if (replaced == FIO_FILE_KIND::LINK) return fail_write("it is a link");
    if (replaced != FIO_FILE_KIND::REGULAR && replaced != FIO_FILE_KIND::ABSENT)
        return fail_write("it is not a regular file");
    const bool synced = out.publish(why);
    if (!out.is_published()) return fail_write(why);
    m_lines = std::move(lines);
    // In place, but its folder's entry may not yet be on disk.
    if (!synced)
        post_settings_message(MSG_W(nullptr),
                              "The settings file %1!s! was written, but its folder can't be flushed to disk: %2!s!",
                              m_settings_path, why);
    ++m_write_count;
    return true;
}
