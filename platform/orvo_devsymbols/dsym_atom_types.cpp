/*
 * Converts between atom type values and their texts through the generated g_atom_types table. A
 * value in 0 .. DSYM_NUM_CURRENT_WYSIWYG_TYPES-1 indexes the table directly. A hash map built once
 * serves the lookups from text to value. Any other value gets a made-up enumerator text, cached
 * for the life of the process.
 */
#include "orvo_devsymbols/dsym_atom_types.h"

#include "orvo_devsymbols/dsym_tables_auto.h"

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

const std::unordered_map<std::string_view, int>& atom_types_by_text()
{
    // Built on first use; a function-local static is initialised once even with concurrent
    // callers. The name and the enumerator text of a row both map to that row's index, and emplace
    // keeps the first index when a text repeats.
    static const std::unordered_map<std::string_view, int> by_text = [] {
        std::unordered_map<std::string_view, int> map;
        for (int i = 0; i < DSYM_NUM_CURRENT_WYSIWYG_TYPES; ++i) {
            map.emplace(dsym_detail::g_atom_types[i].name, i);
            map.emplace(dsym_detail::g_atom_types[i].enumerator, i);
        }
        return map;
    }();
    return by_text;
}

}  // namespace

GNX_WYSIWYG_TYPE dsym_get_max_gnx_wysiwyg_type()
{
    return static_cast<GNX_WYSIWYG_TYPE>(DSYM_NUM_CURRENT_WYSIWYG_TYPES);
}

bool dsym_is_current_gnx_wysiwyg_type(int type)
{
    return type >= 0 && type < DSYM_NUM_CURRENT_WYSIWYG_TYPES;
}

const char* dsym_enum_to_string(GNX_WYSIWYG_TYPE type)
{
    if (dsym_is_current_gnx_wysiwyg_type(type)) return dsym_detail::g_atom_types[type].enumerator;
    // Other values get a made-up text, kept so the pointer stays valid.
    static std::mutex mutex;
    // A std::map never moves its nodes, so each returned c_str() stays valid while later values
    // are added. The mutex guards concurrent first uses. For example, 12000 gives
    // "GNX_WYSIWYG_TYPE_12000".
    static std::map<int, std::string> made;
    std::lock_guard<std::mutex> lock(mutex);
    auto [it, inserted] = made.try_emplace(type);
    if (inserted) it->second = "GNX_WYSIWYG_TYPE_" + std::to_string(static_cast<int>(type));
    return it->second.c_str();
}

const char* dsym_get_gnx_wysiwyg_type_name(GNX_WYSIWYG_TYPE type)
{
    return dsym_is_current_gnx_wysiwyg_type(type) ? dsym_detail::g_atom_types[type].name : nullptr;
}

bool dsym_gnx_wysiwyg_type_from_string(std::string_view text, GNX_WYSIWYG_TYPE& type)
{
    const auto& map = atom_types_by_text();
    auto it = map.find(text);
    if (it == map.end()) return false;
    type = static_cast<GNX_WYSIWYG_TYPE>(it->second);
    return true;
}
