#pragma once
// The PLL calculator: a manager that reads the PLL device database and
// prepares, per PLL kind, the information that answers a PLL query.
//
// The database is one text file, PLLC_PLL_MANAGER::DATABASE_FILE, in the
// folder given to read. Each line that is neither empty nor a comment ('#'
// first) names a device family (its user string) and a PLL-info index
// (0 .. 16), separated by a tab: that family supports that kind of PLL.
// A line of three tab-separated fields is a device table of a PLL-info
// index: the index, the setting kind ("charge_pump_current",
// "loop_filter_r" in ohm, "loop_filter_c") and the values by bit setting,
// separated by spaces (a later row of the same index and kind replaces an
// earlier one). A missing file, a line without a tab, an index that is not a
// number in range, an unknown kind or a value that is not an integer makes
// the read fail. Initialising an info fills in the device tables of its index.
//
// Reads (their folders) and initialisations (index, family, result) are
// recorded process-wide for tests; the managers and infos alive are counted,
// so callers' ownership can be observed.

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What is asked of the calculator about one PLL: the device family.
class PLLC_PLL_QUERY
{
public:
    PLLC_PLL_QUERY() = default;
    explicit PLLC_PLL_QUERY(std::string family) : m_family(std::move(family)) {}
    const std::string& get_family() const { return m_family; }

private:
    std::string m_family;
};

// The PLL settings that a device table maps bit settings to.
enum class PLLC_SETTING_KIND : int
{
    CHARGE_PUMP_CURRENT = 0,
    LOOP_FILTER_R = 1,
    LOOP_FILTER_C = 2,
};
inline constexpr std::size_t PLLC_NUM_SETTING_KINDS = 3;

// The values of one setting kind by bit setting; a setting is legal when its
// value is at least 1.
struct PLLC_DEVICE_TABLE
{
    std::vector<int> values;
    int legal_count = 0;
};

// What the calculator answers about one kind of PLL (a PLL-info index).
class PLLC_PLL_INFO
{
public:
    explicit PLLC_PLL_INFO(int index = 0);
    ~PLLC_PLL_INFO();
    PLLC_PLL_INFO(const PLLC_PLL_INFO&) = delete;
    PLLC_PLL_INFO& operator=(const PLLC_PLL_INFO&) = delete;

    int get_index() const { return m_index; }
    bool is_initialized() const { return m_initialized; }
    static std::size_t get_live_count();

    // The device table of a setting kind (empty before initialisation or
    // when the database gives none), its length and its legal settings.
    const std::vector<int>& get_device_table(PLLC_SETTING_KIND kind) const;
    int get_device_table_length(PLLC_SETTING_KIND kind) const;
    int get_legal_setting_count(PLLC_SETTING_KIND kind) const;

private:
    friend class PLLC_PLL_MANAGER;
    int m_index;
    bool m_initialized = false;
    std::array<PLLC_DEVICE_TABLE, PLLC_NUM_SETTING_KINDS> m_tables;
};

struct PLLC_INIT_RECORD
{
    int index;
    std::string family;
    bool result;
};

class PLLC_PLL_MANAGER
{
public:
    static constexpr const char* DATABASE_FILE = "pll_device.db";

    PLLC_PLL_MANAGER();
    ~PLLC_PLL_MANAGER();
    PLLC_PLL_MANAGER(const PLLC_PLL_MANAGER&) = delete;
    PLLC_PLL_MANAGER& operator=(const PLLC_PLL_MANAGER&) = delete;

    // Reads the database of `folder`, replacing what was read before; false
    // (and nothing kept) when it is missing, can't be read or is malformed.
    bool read(const std::string& folder);
    // True (and the info marked initialised) when the database read lists the
    // info's index for the query's family. The last argument is accepted and
    // not used.
    bool init_pll_info(PLLC_PLL_INFO* info, const PLLC_PLL_QUERY& query, bool use_defaults);

    // Managers constructed and not yet destroyed in the process.
    static std::size_t get_live_count();

private:
    std::set<std::pair<std::string, int>> m_entries;
    std::map<std::pair<int, int>, PLLC_DEVICE_TABLE> m_tables;   // by index and kind
};

namespace pllc_test {
const std::vector<std::string>& read_log();
const std::vector<PLLC_INIT_RECORD>& init_log();
void reset_for_tests();
}  // namespace pllc_test
