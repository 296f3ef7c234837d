/*
 * Runs the post-fit update: run bumps a file-wide counter and adds a "post_fit <device name>"
 * record to the chip entry. w4n4_reset_for_tests zeroes the counter.
 */
#include "orvo_postfit/w4n4_director.h"

#include <orvo_chipentry/gnx_chip_db_entry.h>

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
    // A null entry returns before counting.
    if (!m_chip_entry) return false;
    ++s_run_count;
    // Logged by the commit that puts the updated design on disk, never before it.
    m_chip_entry->add_post_fit_record(m_args.get_name() + " " + m_chip_entry->get_device_name());
    return true;
}

int w4n4_get_run_count()
{
    return s_run_count;
}

void w4n4_reset_for_tests()
{
    s_run_count = 0;
}
