#include "orvo_pllcalc/pllc_pll_manager.h"
#include "orvo_pllcalc/pllc_pll.h"

#include <charconv>
#include <fstream>

namespace {
std::size_t s_live = 0;
std::size_t s_live_infos = 0;
std::vector<std::string> s_reads;
std::vector<PLLC_INIT_RECORD> s_inits;

constexpr int NUM_INDEXES = 17;
}  // namespace

PLLC_PLL_INFO::PLLC_PLL_INFO(int index) : m_index(index) { ++s_live_infos; }

PLLC_PLL_INFO::~PLLC_PLL_INFO() { --s_live_infos; }

std::size_t PLLC_PLL_INFO::get_live_count() { return s_live_infos; }

PLLC_PLL_MANAGER::PLLC_PLL_MANAGER() { ++s_live; }

PLLC_PLL_MANAGER::~PLLC_PLL_MANAGER() { --s_live; }

std::size_t PLLC_PLL_MANAGER::get_live_count() { return s_live; }

bool PLLC_PLL_MANAGER::read(const std::string& folder)
{
    s_reads.push_back(folder);
    m_entries.clear();
    std::ifstream in(folder + "/" + DATABASE_FILE);
    if (!in) return false;
    std::set<std::pair<std::string, int>> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        const std::string number = line.substr(tab + 1);
        int index = -1;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        if (ec != std::errc() || end != number.data() + number.size() || index < 0 || index >= NUM_INDEXES)
            return false;
        entries.emplace(line.substr(0, tab), index);
    }
    m_entries = std::move(entries);
    return true;
}

bool PLLC_PLL_MANAGER::init_pll_info(PLLC_PLL_INFO* info, const PLLC_PLL_QUERY& query, bool)
{
    if (info == nullptr) return false;
    const bool result = m_entries.count({query.get_family(), info->get_index()}) != 0;
    info->m_initialized = result;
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
