/*
 * Reads the PLL device database into a set of (family, index) pairs and a map of device tables
 * keyed by index and setting kind. init_pll_info then copies those tables into a PLLC_PLL_INFO
 * when its index is listed for the query's family, so read must come first, and init sees only
 * what the last successful read kept. Process-wide counters of live managers and infos, plus logs
 * of read folders and init results, back the pllc_test accessors. reset_for_tests also empties the
 * calculator's log and script.
 */
#include "orvo_pllcalc/pllc_pll_manager.h"
#include "orvo_pllcalc/pllc_pll.h"

#include <orvo_files/fio_safe_file.h>

#include <charconv>
#include <cstdint>
#include <sstream>

namespace {
std::size_t s_live = 0;
std::size_t s_live_infos = 0;
std::vector<std::string> s_reads;
std::vector<PLLC_INIT_RECORD> s_inits;

constexpr int NUM_INDEXES = 17;
// Byte limit handed to fio_read_file for the database: 16 << 20, that is 16 MiB.
constexpr std::uintmax_t k_max_database_bytes = 16u << 20;

const char* const SETTING_KIND_NAMES[PLLC_NUM_SETTING_KINDS] = {"charge_pump_current", "loop_filter_r",
                                                                "loop_filter_c"};

// A whole text as an int.
bool pllc_parse_int(const std::string& text, int* value)
{
    // from_chars rejects leading whitespace, a leading '+', empty text and out-of-range numbers.
    // The end check rejects trailing text, so "12a" fails while "-3" parses.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

// A PLL-info index text.
bool pllc_parse_index(const std::string& text, int* index)
{
    // Only 0 .. 16 pass; "17" or "-1" fails.
    return pllc_parse_int(text, index) && *index >= 0 && *index < NUM_INDEXES;
}

// A device-table row's kind and values; false for a malformed row.
bool pllc_parse_table(const std::string& kind_text, const std::string& values_text, int* kind,
                      PLLC_DEVICE_TABLE* table)
{
    *kind = -1;
    // The kind must match a name exactly; its position in SETTING_KIND_NAMES is the
    // PLLC_SETTING_KIND value.
    for (std::size_t k = 0; k < PLLC_NUM_SETTING_KINDS; ++k)
        if (kind_text == SETTING_KIND_NAMES[k]) *kind = int(k);
    if (*kind < 0) return false;
    std::istringstream words(values_text);
    std::string word;
    while (words >> word) {
        int value = 0;
        if (!pllc_parse_int(word, &value)) return false;
        table->values.push_back(value);
        // Zero and negative values stay in the table but are not counted as legal: "0 5 10" gives
        // three values and a legal count of 2. An empty value field gives an empty table and still
        // succeeds.
        if (value >= 1) ++table->legal_count;
    }
    return true;
}

const PLLC_DEVICE_TABLE& pllc_table_of(const std::array<PLLC_DEVICE_TABLE, PLLC_NUM_SETTING_KINDS>& tables,
                                       PLLC_SETTING_KIND kind)
{
    static const PLLC_DEVICE_TABLE empty;
    const auto k = std::size_t(kind);
    // A kind outside the three known ones reads as a shared empty table instead of indexing past
    // the array.
    return k < tables.size() ? tables[k] : empty;
}
}  // namespace

PLLC_PLL_INFO::PLLC_PLL_INFO(int index) : m_index(index) { ++s_live_infos; }

PLLC_PLL_INFO::~PLLC_PLL_INFO() { --s_live_infos; }

std::size_t PLLC_PLL_INFO::get_live_count() { return s_live_infos; }

const std::vector<int>& PLLC_PLL_INFO::get_device_table(PLLC_SETTING_KIND kind) const
{
    return pllc_table_of(m_tables, kind).values;
}

int PLLC_PLL_INFO::get_device_table_length(PLLC_SETTING_KIND kind) const
{
    return int(pllc_table_of(m_tables, kind).values.size());
}

int PLLC_PLL_INFO::get_legal_setting_count(PLLC_SETTING_KIND kind) const
{
    return pllc_table_of(m_tables, kind).legal_count;
}

PLLC_PLL_MANAGER::PLLC_PLL_MANAGER() { ++s_live; }

PLLC_PLL_MANAGER::~PLLC_PLL_MANAGER() { --s_live; }

std::size_t PLLC_PLL_MANAGER::get_live_count() { return s_live; }

bool PLLC_PLL_MANAGER::read(const std::string& folder)
{
    s_reads.push_back(folder);
    // Cleared before the file is read, so every failing return below leaves the manager with no
    // entries and no tables.
    m_entries.clear();
    m_tables.clear();
    // Read whole first: a read that fails partway keeps nothing, as a malformed file does.
    std::string text;
    std::string why;
    if (fio_read_file(folder + "/" + DATABASE_FILE, k_max_database_bytes, text, why) != FIO_READ_STATUS::OK)
        return false;
    std::istringstream in(text);
    std::set<std::pair<std::string, int>> entries;
    std::map<std::pair<int, int>, PLLC_DEVICE_TABLE> tables;
    std::string line;
    while (std::getline(in, line)) {
        // Drops a trailing CR so CRLF files parse the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        const std::size_t second = line.find('\t', tab + 1);
        int index = -1;
        if (second == std::string::npos) {
            if (!pllc_parse_index(line.substr(tab + 1), &index)) return false;
            entries.emplace(line.substr(0, tab), index);
            continue;
        }
        int kind = -1;
        PLLC_DEVICE_TABLE table;
        // Two tabs give index, kind and values, as in "3\tloop_filter_r\t0 100 200".
        if (!pllc_parse_index(line.substr(0, tab), &index) ||
            !pllc_parse_table(line.substr(tab + 1, second - tab - 1), line.substr(second + 1), &kind, &table))
            return false;
        tables[{index, kind}] = std::move(table);
    }
    m_entries = std::move(entries);
    m_tables = std::move(tables);
    return true;
}

bool PLLC_PLL_MANAGER::init_pll_info(PLLC_PLL_INFO* info, const PLLC_PLL_QUERY& query, bool)
{
    if (info == nullptr) return false;
    // Needs the exact family string together with the info's own index.
    const bool result = m_entries.count({query.get_family(), info->get_index()}) != 0;
    info->m_initialized = result;
    for (std::size_t k = 0; k < PLLC_NUM_SETTING_KINDS; ++k) {
        const auto found = m_tables.find({info->get_index(), int(k)});
        // Tables are copied only on success. A failing init resets all three tables to empty, even
        // ones left from an earlier init.
        info->m_tables[k] = result && found != m_tables.end() ? found->second : PLLC_DEVICE_TABLE{};
    }
    // Failures are logged too; only a null info returns before logging.
    s_inits.push_back({info->get_index(), query.get_family(), result});
    return result;
}

namespace pllc_test {
const std::vector<std::string>& read_log() { return s_reads; }
const std::vector<PLLC_INIT_RECORD>& init_log() { return s_inits; }
void reset_for_tests()
{
    s_reads.clear();
    s_inits.clear();
    reset_calculator();
}
}  // namespace pllc_test
