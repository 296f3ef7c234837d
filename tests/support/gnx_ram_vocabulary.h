#pragma once
// The vocabulary of the memory atoms for tests: LUT-RAMs (types 6, 62, 106), the
// option-based RAM blocks (types 43, 63, 105) and the holder-based RAM block
// (type 115). The RAM blocks get the names of the parameters they look up by
// id; types 6 and 115 get their holder parameters with data types and
// defaults. Tests that need more rows append to ram_vocabulary_rows(type)
// and install the result with WYS_INFO::set_params.

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gnx_test {

inline constexpr int LUTRAM_TYPE = 6;
inline constexpr int TOVRENV_RAM_TYPE = 43;
inline constexpr int AMBREL_RAM_TYPE = 63;
inline constexpr int SORVANE_RAM_TYPE = 105;
inline constexpr int GRELITH_RAM_TYPE = 115;
inline constexpr int AMBREL_LUTRAM_TYPE = 62;
inline constexpr int SORVANE_LUTRAM_TYPE = 106;
// The obrum RAM block, an earlier-family type (loaded atoms only).
inline constexpr int OBRUM_RAM_TYPE = 10379;
// The port-map name of the option-based RAM blocks' ECC status output (513).
inline constexpr const char* RAM_ECC_STATUS_NAME = "eccstatus";

// The rows of one of the seven types (none for another type).
std::vector<WYS_PARAM_ROW> ram_vocabulary_rows(int type);
// The holder parameters of the jvw LUT-RAM: the LUT-RAM's and its two port-use
// settings. Earlier-family atoms are not constructed with their own types, so
// a test installs these for a LUT-RAM type it can build.
std::vector<WYS_PARAM_ROW> jvw_lutram_rows();
// Installs the rows of all seven types.
void install_ram_vocabulary();
// The port map of the option-based RAM blocks (types 43, 63 and the obrum
// block): every port their checks look at, the outputs named.
std::vector<WYS_PORT_MAP_ROW> ram_block_port_map();
// The obrum RAM block: the id-named parameters and the port map of the
// option-based RAM blocks.
void install_obrum_ram_vocabulary();

// One RAM port's geometry parameters (port 'A' or 'B') as option changes:
// logical depth and width, first and last address, data width, address width
// and first bit number.
inline std::vector<std::pair<std::string, std::optional<std::string>>> geometry(
    char port, std::uint64_t depth, std::uint64_t width, std::uint64_t first, std::uint64_t last,
    std::uint64_t data_width, std::uint64_t address_width, std::uint64_t first_bit = 0)
{
    const bool a = port == 'A';
    auto num = [](std::uint64_t value) { return std::to_string(value); };
    return {{a ? WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH : WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, num(depth)},
            {a ? WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH : WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, num(width)},
            {a ? WYS_DVN_EC_PORT_A_FIRST_ADDRESS : WYS_DVN_EC_PORT_B_FIRST_ADDRESS, num(first)},
            {a ? WYS_DVN_EC_PORT_A_LAST_ADDRESS : WYS_DVN_EC_PORT_B_LAST_ADDRESS, num(last)},
            {a ? WYS_DVN_EC_PORT_A_DATA_WIDTH : WYS_DVN_EC_PORT_B_DATA_WIDTH, num(data_width)},
            {a ? WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER : WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, num(first_bit)},
            {a ? WYS_DVN_EC_PORT_A_ADDRESS_WIDTH : WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, num(address_width)}};
}

// The logical RAM of a LUT-RAM of 32 words of one bit on five address lines.
inline std::vector<std::pair<std::string, std::optional<std::string>>> lutram_32x1()
{
    return {{WYS_DV_EC_LOGICAL_RAM_NAME, "mem"},     {WYS_DV_EC_LOGICAL_RAM_DEPTH, "32"},
            {WYS_DV_EC_LOGICAL_RAM_WIDTH, "1"},      {WYS_DV_EC_FIRST_ADDRESS, "0"},
            {WYS_DV_EC_LAST_ADDRESS, "31"},          {WYS_LUTRAM_DATA_WIDTH, "1"},
            {WYS_LUTRAM_FIRST_BIT_NUMBER, "0"},      {WYS_DV_EC_ADDRESS_WIDTH, "5"}};
}

}  // namespace gnx_test
