#pragma once
// What the DSP units (the multiplier, the output block and their fix-ups) share: the source name of their reports, the port
// numbers, the register-field lookup and the small readers of widths, options
// and register uses. For those units only.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_sweep_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#define GNX_KELT_MAC_SOURCE_NAME "gnx_kelt_wys_mac"
#define GNX_KELT_MAC_ASSERT_TEXT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_MAC_SOURCE_NAME, (text));                                             \
    } while (0)
#define GNX_KELT_MAC_INTERNAL_ERROR(text) GNX_KELT_REPORT_IN(GNX_KELT_MAC_SOURCE_NAME, (text))

// A register table's row as a MAC_REG_FIELD of the class GNX_KELT_MAC_THIS.
#define GNX_KELT_MAC_REG_ROW(NAME, ROLE, PORT) {GNX_KELT_MAC_REG_##ROLE, PORT, &GNX_KELT_MAC_THIS::NAME},

namespace gnx_kelt_mac_unit {

using gnx_kelt_wys_sweep::in_use;

template <class CLASS>
struct MAC_REG_FIELD
{
    GNX_KELT_MAC_REG_ROLE role;
    int port;
    std::int32_t CLASS::* field;
};

template <class CLASS, std::size_t N>
std::int32_t* mac_find_register(const MAC_REG_FIELD<CLASS> (&rows)[N], CLASS* atom, GNX_KELT_MAC_REG_ROLE role,
                                int port)
{
    for (const MAC_REG_FIELD<CLASS>& row : rows)
        if (row.role == role && row.port == port) return &(atom->*row.field);
    return nullptr;
}

constexpr DB_INPUT_PORT_TYPE mac_in(int port) { return DB_INPUT_PORT_TYPE(port); }
constexpr DB_OUTPUT_PORT_TYPE mac_out(int port) { return DB_OUTPUT_PORT_TYPE(port); }

constexpr int MAC_CLEAR_BUS = 6;
constexpr int MAC_CLOCK_BUS = 7;
constexpr int MAC_ENABLE_BUS = 8;
constexpr int MAC_DATA_A = 12;
constexpr int MAC_DATA_B = 13;
constexpr int MAC_DATA_C = 14;
constexpr int MAC_DATA_D = 15;
constexpr int MAC_SIGN_A = 171;
constexpr int MAC_SIGN_B = 172;
constexpr int MAC_SOURCE_A = 277;
constexpr int MAC_SOURCE_B = 278;
constexpr int MAC_CHAIN_IN = 543;
constexpr int MAC_DATA_OUT = 3;
constexpr int MAC_OVERFLOW = 102;
constexpr int MAC_SCAN_OUT_A = 106;
constexpr int MAC_SCAN_OUT_B = 107;
constexpr int MAC_LOOPBACK_OUT = 487;

inline bool type_is(GNX_WYSIWYG_TYPE type, std::initializer_list<GNX_WYSIWYG_TYPE> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// An instance option read as a decimal integer: `start` without the option or
// with text that is not a number; a negative value is 0.
inline std::uint32_t mac_option(const HDB_INSTANCE_NAME* name, const char* option_name, std::uint32_t start)
{
    if (name == nullptr) return start;
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, option_name, 1);
    if (option == nullptr || option->get_value_str() == nullptr) return start;
    const char* text = option->get_value_str();
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text) return start;
    if (value <= 0) return 0;
    return std::uint32_t(std::min<long long>(value, INT_MAX));
}

// Sets a width to 0 when an input row of the port in the type's port map is narrower.
inline void mac_limit_by_port_map(GNX_WYSIWYG_TYPE type, int port, std::uint32_t& width)
{
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    const std::int32_t count = WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    for (std::int32_t i = 0; rows != nullptr && i < count; ++i)
        if (rows[i].is_input() && rows[i].get_port_enum() == port && std::int64_t(rows[i].get_width()) < width)
            width = 0;
}

inline std::uint32_t mac_width_sum(std::uint64_t sum) { return std::uint32_t(std::min<std::uint64_t>(sum, INT_MAX)); }

inline unsigned short mac_first_index(std::uint32_t width)
{
    return (unsigned short)(std::min<std::uint32_t>(width, USHRT_MAX));
}

// One register index's use: -1 is no register; any other index outside the
// vector is the internal error with `strict`, a false answer without it.
inline bool mac_count_use(int index, std::vector<unsigned>* usage, bool strict)
{
    if (index == -1) return true;
    if (index < 0 || static_cast<unsigned int>(index) >= usage->size()) {
        GNX_KELT_MAC_ASSERT_TEXT(!strict, "index >= 0 && static_cast<unsigned int>(index) < usage->size()");
        return false;
    }
    ++(*usage)[index];
    return true;
}

inline void mac_check_usage_vectors(std::vector<unsigned>* clocks_used, std::vector<unsigned>* clears_used, int signals)
{
    GNX_KELT_MAC_ASSERT_TEXT(clocks_used != nullptr, "clocks_used != 0");
    GNX_KELT_MAC_ASSERT_TEXT(clears_used != nullptr, "clears_used != 0");
    clocks_used->assign(unsigned(signals), 0u);
    clears_used->assign(unsigned(signals), 0u);
}

// A register field read (-1 without one) and written (nothing without one).
inline int mac_read(const std::int32_t* field) { return field != nullptr ? *field : -1; }
inline void mac_write(std::int32_t* field, int index)
{
    if (field != nullptr) *field = index;
}

}  // namespace gnx_kelt_mac_unit
