/*
 * Turns the command line into a compiler facade. The first positional word becomes the project and
 * --rev or -c sets the revision. create_facade then builds the facade from the project's design
 * name and folder, defaulting the revision to that name. Free functions check design names, look
 * up the loaded chip entry through the VLHD_ROOT singleton, and check family support.
 */
#include "orvo_compiler/vlcu_framework.h"

#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_devstrings/dstr_strings.h>

#include <cctype>
#include <filesystem>

VLCU_FRAMEWORK::VLCU_FRAMEWORK(FSTR_EXECUTABLE_ENUM executable) : m_executable(executable) {}

VLCU_FRAMEWORK::~VLCU_FRAMEWORK() = default;

bool VLCU_FRAMEWORK::accept_positional(const char* word)
{
    // Only the first positional word is taken; any later one is refused with false.
    if (m_project_given) return false;
    m_project_given = true;
    set_project(word);
    return true;
}

bool VLCU_FRAMEWORK::create_facade()
{
    // Fails when no project was given or its design name is rejected; the revision text itself
    // goes unchecked.
    if (m_project.empty()) return false;
    const std::string name = vlcu_get_design_name(m_project.c_str());
    if (name.empty()) return false;
    // For "/a/b/top.vpf" without --rev, the facade gets folder "/a/b", name "top" and revision
    // "top".
    const std::string revision = m_cap.empty() ? name : m_cap;
    m_facade = std::make_unique<CMP_FACADE>(gen_get_project_dir_path(m_project.c_str()), name, revision);
    return true;
}

void VLCU_FRAMEWORK::add_assignment(int variable, const char* value)
{
    m_assignments.emplace_back(variable, value ? value : "");
}

namespace {

bool handle_rev(const VLEXE_OPTION_DEFINITION*, const char* value)
{
    // The handler reaches the framework through the global lookup; it refuses when that framework
    // is not a VLCU_FRAMEWORK or no value was given.
    auto* fw = dynamic_cast<VLCU_FRAMEWORK*>(vlexe_get_framework());
    if (!fw || !value) return false;
    fw->set_cap(value);
    return true;
}

// Both entries share handle_rev, so --rev and -c both set the revision; the empty entry ends the
// table.
const VLEXE_OPTION_DEFINITION s_vlcu_common_options[] = {
    {nullptr, "rev", nullptr, nullptr, "revision name", VLEXE_VALUE_NAMED, 0, handle_rev, "REVISION_ID",
     "vlcu.options.hlp", 0, 1, nullptr, nullptr},
    {nullptr, "c", "rev", nullptr, "revision name", VLEXE_VALUE_NAMED, 1, handle_rev, "REVISION_ID",
     "vlcu.options.hlp", 0, 1, nullptr, nullptr},
    {},
};

}  // namespace

const VLEXE_OPTION_DEFINITION* vlcu_get_common_options()
{
    return s_vlcu_common_options;
}

std::string vlcu_get_design_name(const char* name)
{
    if (!name) return "";
    std::string file = std::filesystem::path(name).filename().string();
    // The suffix is cut only when something precedes it: "top.vpf" becomes "top", but ".vpf" stays
    // as it is.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".vpf") == 0) file.resize(file.size() - 4);
    if (file.empty() || file == "." || file == "..") return "";
    for (unsigned char c : file)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return "";
    return file;
}

GNX_CHIP_DB_ENTRY* vlcu_get_chip_entry(CMP_FACADE* facade)
{
    VLHD_ROOT* root = VLHD_ROOT::get();
    // Only the facade installed in the root, with a design loaded, yields a chip entry.
    if (!facade || root->get_facade() != facade || !root->get_design()) return nullptr;
    return root->get_design()->get_chip_entry();
}

bool vlcu_check_family_support(const char* family)
{
    const DEV_FAMILY_ENUM f = dstr_get_dev_family_enum_by_string(family);
    return f != DEV_FAMILY_INVALID && f != DEV_FAMILY_GENERIC;
}

void vlcu_do_set_up_vlmsg_for_tcl_mode(VLCU_FRAMEWORK* framework)
{
    if (framework) framework->set_up_vlmsg_for_tcl_mode();
}
