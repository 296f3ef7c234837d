#pragma once
// The vocabulary of the memory atoms for tests: LUT-RAMs (types 6, 62, 106), the
// option-based RAM blocks (types 43, 63, 105) and the holder-based RAM block
// (type 115). The RAM blocks get the names of the parameters they look up by
// id; types 6 and 115 get their holder parameters with data types and
// defaults. Tests that need more rows append to ram_vocabulary_rows(type)
// and install the result with WYS_INFO::set_params.

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>

#include <vector>

namespace gnx_test {

inline constexpr int LUTRAM_TYPE = 6;
inline constexpr int TOVRENV_RAM_TYPE = 43;
inline constexpr int AMBREL_RAM_TYPE = 63;
inline constexpr int SORVANE_RAM_TYPE = 105;
inline constexpr int GRELITH_RAM_TYPE = 115;
inline constexpr int AMBREL_LUTRAM_TYPE = 62;
inline constexpr int SORVANE_LUTRAM_TYPE = 106;

// The rows of one of the seven types (none for another type).
std::vector<WYS_PARAM_ROW> ram_vocabulary_rows(int type);
// The holder parameters of the jvw LUT-RAM: the LUT-RAM's and its two port-use
// settings. Earlier-family atoms are not constructed with their own types, so
// a test installs these for a LUT-RAM type it can build.
std::vector<WYS_PARAM_ROW> jvw_lutram_rows();
// Installs the rows of all seven types.
void install_ram_vocabulary();

}  // namespace gnx_test
