/*
 * Keeps one process-wide set of (instance-name serial, message id) pairs. Disabling inserts a
 * pair, enabling erases it, and the query tests membership, so one enable undoes any number of
 * disables. Null names are ignored by both setters.
 */
#include "hut_util.h"

#include <orvo_hierarchy/hdb_instance_name.h>

#include <set>
#include <utility>

namespace {

struct STATE
{
    std::set<std::pair<std::uint64_t, std::uint32_t>> disabled;  // (name serial, id)
    std::uint64_t queries = 0;
};

STATE& state()
{
    static STATE s;
    return s;
}

}  // namespace

bool HUT_UTIL::is_message_disabled_for_iname(const HDB_INSTANCE_NAME* name, std::uint32_t id)
{
    ++state().queries;
    return name != nullptr && state().disabled.count({name->get_serial(), id}) != 0;
}

void HUT_UTIL::disable_message_for_iname(const HDB_INSTANCE_NAME* name, std::uint32_t id)
{
    if (name != nullptr) state().disabled.insert({name->get_serial(), id});
}

void HUT_UTIL::enable_message_for_iname(const HDB_INSTANCE_NAME* name, std::uint32_t id)
{
    if (name != nullptr) state().disabled.erase({name->get_serial(), id});
}

std::uint64_t HUT_UTIL::get_query_count()
{
    return state().queries;
}

void HUT_UTIL::reset_for_tests()
{
    // Replaces the whole state, which empties the set and zeroes the query count.
    state() = STATE{};
}
