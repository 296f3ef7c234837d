/*
 * Derives the installation's folders from the running executable's path and lets tests replace two
 * of them or the graphical-shell flag through file-local values.
 */
#include "orvo_common/gen_tool_util.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An empty override means "use the installation's value", which is why the reset clears them.
std::string s_tcl_internal_override;
std::string s_help_override;
bool s_is_qt = false;

}  // namespace

std::string gen_get_installation_root()
{
    std::error_code ec;
    // /proc/self/exe links to the running executable on Linux; any error or empty target gives "".
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    // Two levels up: a program at <root>/bin/tool gives <root>.
    return exe.parent_path().parent_path().string();
}

std::string gen_get_tcl_internal_fullpath()
{
    if (!s_tcl_internal_override.empty()) return s_tcl_internal_override;
    return (fs::path(gen_get_installation_root()) / "common" / "tcl" / "internal").string();
}

std::string gen_get_help_fullpath()
{
    if (!s_help_override.empty()) return s_help_override;
    return (fs::path(gen_get_installation_root()) / "common" / "help").string();
}

bool gen_get_is_qt()
{
    return s_is_qt;
}

std::string gen_get_project_dir_path(const char* project)
{
    const fs::path given(project ? project : "");
    std::error_code ec;
    // "/a/b/top.vpf" gives "/a/b"; a bare "top" has no parent, so the current folder is used
    // instead.
    fs::path dir = given.parent_path();
    if (dir.empty()) dir = fs::current_path(ec);
    fs::path absolute = fs::absolute(dir, ec);
    // If making the path absolute fails, the unconverted folder text is returned.
    if (ec) return dir.string();
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

void gen_set_tcl_internal_fullpath_for_tests(const std::string& path)
{
    s_tcl_internal_override = path;
}

void gen_set_help_fullpath_for_tests(const std::string& path)
{
    s_help_override = path;
}

void gen_set_is_qt_for_tests(bool is_qt)
{
    s_is_qt = is_qt;
}

void gen_tool_util_reset_for_tests()
{
    s_tcl_internal_override.clear();
    s_help_override.clear();
    s_is_qt = false;
}
