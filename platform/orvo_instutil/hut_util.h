#pragma once
// Per-instance message suppression: a message id can be disabled for one
// instance name (the design's per-instance message settings). Tests fill the
// set with disable_message_for_iname.

#include <cstdint>

class HDB_INSTANCE_NAME;

class HUT_UTIL
{
public:
    // True when message `id` is disabled for `name`; false for a null name.
    static bool is_message_disabled_for_iname(const HDB_INSTANCE_NAME* name, std::uint32_t id);
    static bool is_message_disabled_for_iname(std::uint32_t id, const HDB_INSTANCE_NAME* name)
    {
        return is_message_disabled_for_iname(name, id);
    }

    static void disable_message_for_iname(const HDB_INSTANCE_NAME* name, std::uint32_t id);
    static void enable_message_for_iname(const HDB_INSTANCE_NAME* name, std::uint32_t id);
    // How often is_message_disabled_for_iname was asked (for tests).
    static std::uint64_t get_query_count();
    static void reset_for_tests();
};
