/*
 * Keeps the process's current device, a creation count and a test failure switch in one lazily
 * built static state; creating a device replaces and destroys the previous one, so earlier
 * pointers from get_current_device no longer hold.
 */
#include "orvo_devmanager/dmgr_utility.h"

#include <algorithm>

namespace {

struct STATE
{
    std::unique_ptr<DMGR_DEVICE> current;
    int created = 0;
    bool die_info_fails = false;
};

STATE& state()
{
    static STATE s;
    return s;
}

}  // namespace

bool DMGR_DIE_INFO::load(int kind, const char* /*variant*/)
{
    if (state().die_info_fails) return false;
    // Each kind is recorded once, in first-load order; a repeat load still returns true.
    if (!is_loaded(kind)) m_loaded.push_back(kind);
    return true;
}

bool DMGR_DIE_INFO::is_loaded(int kind) const
{
    return std::find(m_loaded.begin(), m_loaded.end(), kind) != m_loaded.end();
}

DMGR_DEVICE* DMGR_UTILITY::get_current_device()
{
    return state().current.get();
}

bool DMGR_UTILITY::create_typical_device(DEV_FAMILY_ENUM family)
{
    const DEV_FAMILY_INFO* info = DEV_FAMILY_MANAGER::get_info(family);
    if (!info || family == DEV_FAMILY_INVALID) return false;
    // The name is "typical " plus the user name, e.g. "typical Sorvane".
    state().current = std::make_unique<DMGR_DEVICE>(std::string("typical ") + info->user_name, family, DEV_PART_GENERIC);
    ++state().created;
    return true;
}

bool DMGR_UTILITY::create_device(DEV_PART_ENUM part)
{
    const char* device = DEV_PART_MANAGER::get_device(part);
    // Unknown parts give an empty device, leaving the current device as it was.
    if (!device || !*device) return false;
    state().current = std::make_unique<DMGR_DEVICE>(device, DEV_PART_MANAGER::get_family(part), part);
    ++state().created;
    return true;
}

int DMGR_UTILITY::get_created_count()
{
    return state().created;
}

void DMGR_UTILITY::set_die_info_load_fails_for_tests(bool fails)
{
    state().die_info_fails = fails;
}

void DMGR_UTILITY::reset_for_tests()
{
    state() = STATE();
}
