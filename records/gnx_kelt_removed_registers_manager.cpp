/*
 * Holds the manager as a singleton created on first request, whose name-keyed hash owns every
 * database. Create and add insert under an unused name, and delete removes the entry and frees the
 * database. The current database is looked up by its stored name on each call, so a current name
 * with no database behind it answers null. Also implements the report helpers that split a
 * bus-element name into base and index and compress a set of bus indices into range text.
 */
#include "gnx_kelt_removed_registers_manager.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_seams.h"

#include <algorithm>
#include <cstdio>
#include <limits>

GNX_KELT_REMOVED_REGISTERS_MANAGER* GNX_KELT_REMOVED_REGISTERS_MANAGER::s_instance = nullptr;

GNX_KELT_REMOVED_REGISTERS_MANAGER::GNX_KELT_REMOVED_REGISTERS_MANAGER() : m_databases(61) {}

GNX_KELT_REMOVED_REGISTERS_MANAGER::~GNX_KELT_REMOVED_REGISTERS_MANAGER()
{
    for (auto& entry : m_databases) delete entry.second;
}

GNX_KELT_REMOVED_REGISTERS_MANAGER* GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance()
{
    if (s_instance == nullptr) s_instance = new GNX_KELT_REMOVED_REGISTERS_MANAGER();
    GNX_KELT_ASSERT(s_instance != NULL);
    return s_instance;
}

void GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance()
{
    delete s_instance;
    s_instance = nullptr;
}

GNX_KELT_REMOVED_REGISTERS_DB* GNX_KELT_REMOVED_REGISTERS_MANAGER::create_removed_reg_db(
    const std::string& name, std::uint32_t max_vector_size, std::uint32_t max_swept_nodes_to_report)
{
    // A duplicate name is an internal error, not a replacement, so the database already stored
    // under that name is never overwritten.
    GNX_KELT_ASSERT_TEXT(!m_databases.contains(name), "The database with the given name already exists!");
    auto* reg_db = new GNX_KELT_REMOVED_REGISTERS_DB(name, max_vector_size, max_swept_nodes_to_report);
    GNX_KELT_ASSERT(reg_db != NULL);
    m_databases.insert(name, reg_db);
    return reg_db;
}

void GNX_KELT_REMOVED_REGISTERS_MANAGER::add_removed_reg_db(const std::string& name,
                                                            GNX_KELT_REMOVED_REGISTERS_DB* reg_db)
{
    GNX_KELT_ASSERT(reg_db);
    GNX_KELT_ASSERT_TEXT(!m_databases.contains(name), "The database with the given name already exists!");
    m_databases.insert(name, reg_db);
}

bool GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_removed_reg_db(const std::string& name)
{
    auto it = m_databases.find(name);
    if (it == m_databases.end()) return false;
    GNX_KELT_REMOVED_REGISTERS_DB* reg_db = it->second;
    GNX_KELT_ASSERT(reg_db != NULL);
    // The entry is erased before the database is freed. The current name is left as it is, so if
    // it named this database, get_current_removed_reg_db answers null until a database of that
    // name is created again.
    m_databases.erase(name);
    delete reg_db;
    return true;
}

GNX_KELT_REMOVED_REGISTERS_DB* GNX_KELT_REMOVED_REGISTERS_MANAGER::get_removed_reg_db(const std::string& name) const
{
    auto it = m_databases.find(name);
    return it == m_databases.end() ? nullptr : it->second;
}

GNX_KELT_REMOVED_REGISTERS_DB* GNX_KELT_REMOVED_REGISTERS_MANAGER::get_current_removed_reg_db() const
{
    // The empty name stands for none. Any other name is looked up afresh, which is why a name may
    // be selected before its database exists.
    if (m_current_name.empty()) return nullptr;
    return get_removed_reg_db(m_current_name);
}

// ---- register-name helpers ------------------------------------------------------------

bool gnx_kelt_is_a_bus_element(std::string name, std::string& base_out, std::int32_t& index_out)
{
    if (name.empty() || name.back() != ']') return false;
    // Walk back over the digits; position 0 is never examined, so the base
    // cannot be empty.
    for (std::size_t pos = name.size() - 1; pos-- > 1;) {
        const char c = name[pos];
        if (c >= '0' && c <= '9') continue;
        // Any non-digit other than '[' ends the test, and so does a '[' preceded by ']', which
        // rejects "m[1][2]". "[5]" is rejected because its '[' sits at position 0, which is never
        // examined.
        if (c != '[' || name[pos - 1] == ']') return false;
        std::int64_t index = 0;
        for (std::size_t d = pos + 1; d + 1 < name.size(); ++d) {
            index = index * 10 + (name[d] - '0');
            // Such an index is no bus position: the name is not a bus element.
            if (index > std::numeric_limits<std::int32_t>::max()) return false;
        }
        base_out = name.substr(0, pos);
        index_out = static_cast<std::int32_t>(index);
        return true;
    }
    return false;
}

std::string gnx_kelt_get_bus_index_string(std::vector<std::int32_t>& indices)
{
    const std::size_t bus_size = indices.size();
    GNX_KELT_ASSERT(bus_size > 0);
    std::sort(indices.begin(), indices.end());

    char buffer[64];
    auto append = [&](std::string& text, const char* format, auto... values) {
        std::snprintf(buffer, sizeof buffer, format, values...);
        text += buffer;
    };

    std::string text;
    append(text, "%d", indices[0]);
    std::int32_t last = indices[0];
    std::size_t run_length = 1;
    for (std::size_t i = 1; i < bus_size; ++i) {
        const std::int32_t next = indices[i];
        // The comparison is done in 64 bits so that last + 1 cannot overflow when last is the
        // 32-bit maximum. Equal values are not consecutive, so a duplicate is written again.
        if (std::int64_t(next) == std::int64_t(last) + 1) {
            ++run_length;
        } else {
            // A run of one already had its value written, so only next is added; a run of two
            // writes last and next; a longer run closes with "..last". For {0,1,2,5}, reaching 5
            // ends a run of length 3 and gives "0..2,5".
            if (run_length == 1)
                append(text, ",%d", next);
            else if (run_length == 2)
                append(text, ",%d,%d", last, next);
            else
                append(text, "..%d,%d", last, next);
            run_length = 1;
        }
        last = next;
    }
    // The final run is closed the same way. For {0,1,2,5,7,8}, the run 7,8 ends with length 2 and
    // adds ",8", giving "0..2,5,7,8".
    if (run_length == 2)
        append(text, ",%d", last);
    else if (run_length > 2)
        append(text, "..%d", last);
    return text;
}
