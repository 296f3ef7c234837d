#include "orvo_postfit/w4n4_director.h"

#include <orvo_chipentry/gnx_chip_db_entry.h>

#include <filesystem>
#include <fstream>

namespace {
int s_run_count = 0;
}

const W4N4_DIRECTOR_ARGS& W4N4_DIRECTOR_ARGS::get_post_fit_args()
{
    static const W4N4_DIRECTOR_ARGS args("post_fit");
    return args;
}

W4N4_DIRECTOR::W4N4_DIRECTOR(GNX_CHIP_DB_ENTRY* chip_entry, const W4N4_DIRECTOR_ARGS& args)
    : m_chip_entry(chip_entry), m_args(args)
{
}

bool W4N4_DIRECTOR::run()
{
    if (!m_chip_entry) return false;
    ++s_run_count;
    const std::string& folder = m_chip_entry->get_database_directory();
    if (folder.empty()) return true;
    std::ofstream log(std::filesystem::path(folder) / "postfit.log", std::ios::app);
    log << m_args.get_name() << " " << m_chip_entry->get_device_name() << "\n";
    return log.good();
}

int w4n4_get_run_count()
{
    return s_run_count;
}

void w4n4_reset_for_tests()
{
    s_run_count = 0;
}
