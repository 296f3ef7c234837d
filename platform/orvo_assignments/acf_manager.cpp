#include "orvo_assignments/acf_manager.h"

#include <orvo_common/gen_util.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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

// The settings have no numbered messages of their own: their file errors are posted as they are.
void post_settings_message(MSG_POST&& msg, const char* format, const std::string& path, const std::string& why)
{
    msg.fill_args_list(format, MSG_ARGS{MSG_ARG(path), MSG_ARG(why)});
    msg.post();
}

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
    m.m_comments.clear();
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
    m_comments.clear();
    m_read_only_line = false;
    // Read whole and only when it is a regular file: a FIFO there must not hold the run.
    std::string text;
    std::string why;
    if (fio_read_file(m_settings_path, k_max_settings_bytes, text, why) == FIO_READ_STATUS::FAILED) {
        post_settings_message(MSG_E(nullptr), "Can't read the settings file %1!s!: %2!s!", m_settings_path, why);
        m_file_error = "can't read " + m_settings_path + ": " + why;
        return false;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = gen_trim(line);
        if (t.empty()) continue;
        if (t[0] == '#') {
            m_comments.push_back(t);
            continue;
        }
        if (t == "READ_ONLY") {
            m_read_only_line = true;
            continue;
        }
        const auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        const std::string number = gen_trim(t.substr(0, eq));
        char* end = nullptr;
        const long variable = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end || variable <= 0 || variable > 100000) continue;
        set_assignment(static_cast<int>(variable), gen_trim(t.substr(eq + 1)));
    }
    return true;
}

void ACF_MANAGER::close_project(bool /*save_settings*/)
{
    ++m_close_count;
    m_open = false;
    m_assignments.clear();
    m_comments.clear();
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

bool ACF_MANAGER::write_assignments(bool /*force*/, bool /*only_changed*/)
{
    m_file_error.clear();
    if (!m_open || is_read_only() || !m_revision_manager.is_write_locked()) return false;
    // Written to a temporary of its own (made exclusively, never through a link),
    // flushed to disk and checked, and only then renamed over the settings: a
    // failure at any step keeps the old file whole.
    FIO_ATOMIC_FILE out;
    std::string why;
    FIO_PUBLISHED published = FIO_PUBLISHED::NO;
    if (out.create(m_settings_path, why)) {
        for (const auto& c : m_comments) out.write(c + "\n");
        for (const auto& [v, value] : m_assignments) out.write(std::to_string(v) + " = " + value + "\n");
        published = out.finish_and_publish(why);
    }
    if (published == FIO_PUBLISHED::NO) {
        post_settings_message(MSG_E(nullptr),
                              "Can't write the settings file %1!s!: %2!s!; it keeps its previous contents",
                              m_settings_path, why);
        m_file_error = "can't write " + m_settings_path + ": " + why;
        return false;
    }
    // In place, but its folder's entry may not yet be on disk.
    if (published == FIO_PUBLISHED::UNSYNCED)
        post_settings_message(MSG_W(nullptr),
                              "The settings file %1!s! was written, but its folder can't be flushed to disk: %2!s!",
                              m_settings_path, why);
    ++m_write_count;
    return true;
}
