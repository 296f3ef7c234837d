/*
 * Keeps a process-wide registry of run-time enumerations, each a name with ordered value names,
 * and implements DYN_ENUM on top of it. An enumeration's id is its position in the registry vector
 * plus one, so 0 stays free to mean invalid and unknown. Lookups go through find_enum, which takes
 * the registry lock and returns a pointer into the vector; the text getters return references into
 * the registry or to one shared empty string. serialize stores the enumeration by name and the
 * value by number, and on load turns the name back into this process's id.
 */
#include "orvo_runenums/dyn_enum.h"

#include <orvo_messages/msg_internal_error.h>
#include <orvo_persist/pdb_segment.h>

#include <climits>
#include <map>
#include <mutex>

namespace {

struct ENUMERATION
{
    std::string name;
    std::vector<std::string> values;
};

// enums is indexed by id - 1 and by_name maps each name to that id; the one lock guards both.
struct REGISTRY
{
    std::mutex lock;
    std::vector<ENUMERATION> enums;  // id - 1
    std::map<std::string, std::uint32_t> by_name;
};

REGISTRY& registry()
{
    static REGISTRY r;
    return r;
}

// Lets the getters return a reference even for an invalid value.
const std::string& empty_text()
{
    static const std::string text;
    return text;
}

// Id 0 and ids past the end give null: with three registered, id 3 finds enums[2] and id 4 finds
// nothing.
const ENUMERATION* find_enum(std::uint32_t id)
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return id != 0 && id <= r.enums.size() ? &r.enums[id - 1] : nullptr;
}

}  // namespace

std::uint32_t dyn_enum_register(const std::string& enum_name, const std::vector<std::string>& value_names)
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.by_name.find(enum_name);
    if (it != r.by_name.end()) {
        // A repeated name with identical value names is not an error and yields the id it already
        // has.
        if (r.enums[it->second - 1].values != value_names)
            MSG_INTERNAL_ERROR::report("enumeration registered twice with different values", "RUNENUMS", "dyn_enum",
                                       __LINE__);
        return it->second;
    }
    r.enums.push_back({enum_name, value_names});
    // The id is the new size, so the first enumeration registered gets 1.
    const auto id = static_cast<std::uint32_t>(r.enums.size());
    r.by_name.emplace(enum_name, id);
    return id;
}

std::uint32_t dyn_enum_find(const std::string& enum_name)
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.by_name.find(enum_name);
    return it == r.by_name.end() ? 0 : it->second;
}

std::uint32_t dyn_enum_value_count(std::uint32_t enum_id)
{
    const ENUMERATION* e = find_enum(enum_id);
    return e ? static_cast<std::uint32_t>(e->values.size()) : 0;
}

// An unknown id has a count of 0, so no value passes and the object stays invalid (id 0, value 0).
DYN_ENUM::DYN_ENUM(std::uint32_t enum_id, std::uint32_t value)
{
    if (value < dyn_enum_value_count(enum_id)) {
        m_enum_id = enum_id;
        m_value = value;
    }
}

DYN_ENUM::DYN_ENUM(const std::string& enum_name, const std::string& value_name)
{
    const ENUMERATION* e = find_enum(dyn_enum_find(enum_name));
    if (!e) return;
    // The first value whose name matches wins; no match leaves the object invalid.
    for (std::uint32_t v = 0; v < e->values.size(); ++v) {
        if (e->values[v] == value_name) {
            m_enum_id = dyn_enum_find(enum_name);
            m_value = v;
            return;
        }
    }
}

const std::string& DYN_ENUM::get_enum_name() const
{
    const ENUMERATION* e = find_enum(m_enum_id);
    return e ? e->name : empty_text();
}

const std::string& DYN_ENUM::get_value_name() const
{
    const ENUMERATION* e = find_enum(m_enum_id);
    return e && m_value < e->values.size() ? e->values[m_value] : empty_text();
}

bool operator<(const DYN_ENUM& a, const DYN_ENUM& b)
{
    if (a.m_enum_id != b.m_enum_id) {
        // With different ids an invalid value sorts before a valid one; two valid values compare
        // by enumeration name, so the order does not depend on registration order.
        if (!a.is_valid() || !b.is_valid()) return !a.is_valid();
        return a.get_enum_name() < b.get_enum_name();
    }
    return a.m_value < b.m_value;
}

void DYN_ENUM::serialize(PDB_SEGMENT& seg)
{
    std::string name;
    std::int32_t value = -1;
    // Saving an invalid value, and every load, starts from an empty name and -1.
    if (!seg.is_loading() && is_valid()) {
        name = get_enum_name();
        value = static_cast<std::int32_t>(m_value);
    }
    std::uint32_t length = static_cast<std::uint32_t>(name.size());
    seg.set_field("m_enum_name", 1);
    seg.field_uint32(&length);
    seg.field_string_body(length, name);
    seg.set_field("m_value", 2);
    seg.field_int32(&value);
    if (!seg.is_loading()) return;
    // The saved form of an invalid value loads as a default-built, invalid DYN_ENUM.
    if (name.empty() && value == -1) {
        *this = DYN_ENUM();
        return;
    }
    const std::uint32_t id = dyn_enum_find(name);
    if (id == 0) seg.fail("unknown run-time enumeration \"" + name + "\"");
    if (value < 0 || static_cast<std::uint32_t>(value) >= dyn_enum_value_count(id))
        seg.fail("value " + std::to_string(value) + " out of range for run-time enumeration \"" + name + "\"");
    m_enum_id = id;
    m_value = static_cast<std::uint32_t>(value);
}

namespace dyn_enum_test {

// Ids held from before the reset may later name a different enumeration registered under the same
// position.
void reset_for_tests()
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.enums.clear();
    r.by_name.clear();
}

}  // namespace dyn_enum_test
