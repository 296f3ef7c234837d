#include "orvo_designdb/vlhd_root.h"

#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_post.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The database reports its own load failures (it has no numbered messages).
bool report_load_failure(const std::string& what)
{
    MSG_E msg(nullptr);
    msg.fill_args_list("Can't load the compiled design: %1!s!", MSG_ARGS{MSG_ARG(what)});
    msg.post();
    return false;
}

VLHD_ROOT& the_root()
{
    static VLHD_ROOT root;
    return root;
}

}  // namespace

VLHD_SNAPSHOT* VLHD_DATABASE_UTILS::get_latest_snapshot()
{
    const fs::path dir = fs::path(m_design->get_project_directory()) / "db" / "latest";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return nullptr;
    if (!m_latest) m_latest = std::make_unique<VLHD_SNAPSHOT>(dir.string());
    return m_latest.get();
}

bool VLHD_DATABASE_UTILS::load_design(VLHD_SNAPSHOT* snapshot, int /*load_type*/, const VLHD_LOAD_SETTINGS& /*settings*/)
{
    if (!snapshot)
        return report_load_failure("no database in " +
                                   (fs::path(m_design->get_project_directory()) / "db" / "latest").string());
    const fs::path dir(snapshot->get_directory());
    auto chip_entry = std::make_unique<GNX_CHIP_DB_ENTRY>();
    if (!chip_entry->read_from_file((dir / "chip.txt").string()))
        return report_load_failure("can't read " + (dir / "chip.txt").string());

    auto ns = std::make_unique<HDB_NAMESPACE>(m_design->get_revision());
    std::ifstream options(dir / "options.txt");
    std::string line;
    while (std::getline(options, line)) {
        const std::string t = trim(line);
        const auto eq = t.find('=');
        if (t.empty() || t[0] == '#' || eq == std::string::npos) continue;
        const std::string number = trim(t.substr(0, eq));
        char* end = nullptr;
        const long variable = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end || variable <= 0 || variable > 100000) continue;
        ns->set_string_option(static_cast<std::int32_t>(variable), trim(t.substr(eq + 1)));
    }
    int status = 0;
    std::ifstream status_file(dir / "compile_status");
    if (status_file >> status) m_design->m_compile_status = status;

    m_design->m_namespace = std::move(ns);
    m_design->m_chip_entry = std::move(chip_entry);
    m_design->m_loaded = true;
    m_current = snapshot;
    return true;
}

bool VLHD_DATABASE_UTILS::set_current_snapshot(VLHD_SNAPSHOT* snapshot, bool /*flag_a*/, bool /*flag_b*/)
{
    if (!snapshot) return false;
    m_current = snapshot;
    return true;
}

bool VLHD_DATABASE_UTILS::commit_design(bool /*flag*/)
{
    if (!m_design->m_loaded || !m_current) return false;
    std::ofstream log(fs::path(m_current->get_directory()) / "commit.log", std::ios::app);
    log << "commit " << ++m_design->m_commit_count << "\n";
    return log.good();
}

VLHD_DESIGN::VLHD_DESIGN(std::string project_directory, std::string revision)
    : m_project_directory(std::move(project_directory)), m_revision(std::move(revision)), m_utils(this)
{
}

VLHD_DESIGN::~VLHD_DESIGN() = default;

VLHD_ROOT* VLHD_ROOT::get()
{
    return &the_root();
}

bool VLHD_ROOT::set_facade(VLHD_FACADE_INTERFACE* facade)
{
    if (!facade || facade->get_project_directory_fullpath().empty()) return false;
    if (m_facade != facade) m_design.reset();
    m_facade = facade;
    return true;
}

VLHD_DESIGN* VLHD_ROOT::open_design(const std::string& name)
{
    if (!m_facade || !name.empty()) return nullptr;
    if (!m_design)
        m_design = std::make_unique<VLHD_DESIGN>(m_facade->get_project_directory_fullpath(),
                                                 m_facade->get_revision_name());
    return m_design.get();
}

void VLHD_ROOT::reset_for_tests()
{
    the_root().m_design.reset();
    the_root().m_facade = nullptr;
}
