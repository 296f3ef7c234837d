#pragma once
// The PLL calculator: a manager that reads the PLL device database and
// prepares, per PLL kind, the information that answers a PLL query.
//
// The database is one text file, PLLC_PLL_MANAGER::DATABASE_FILE, in the
// folder given to read. Each line that is neither empty nor a comment ('#'
// first) names a device family (its user string) and a PLL-info index
// (0 .. 16), separated by a tab: that family supports that kind of PLL.
// A missing file, a line without a tab, or an index that is not a number in
// range makes the read fail.
//
// Reads (their folders) and initialisations (index, family, result) are
// recorded process-wide for tests; the managers and infos alive are counted,
// so callers' ownership can be observed.

#include <cstddef>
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

private:
    friend class PLLC_PLL_MANAGER;
    int m_index;
    bool m_initialized = false;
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
    // (and nothing kept) when it is missing or malformed.
    bool read(const std::string& folder);
    // True (and the info marked initialised) when the database read lists the
    // info's index for the query's family. The last argument is accepted and
    // not used.
    bool init_pll_info(PLLC_PLL_INFO* info, const PLLC_PLL_QUERY& query, bool use_defaults);

    // Managers constructed and not yet destroyed in the process.
    static std::size_t get_live_count();

private:
    std::set<std::pair<std::string, int>> m_entries;
};

namespace pllc_test {
const std::vector<std::string>& read_log();
const std::vector<PLLC_INIT_RECORD>& init_log();
void reset_for_tests();
}  // namespace pllc_test
