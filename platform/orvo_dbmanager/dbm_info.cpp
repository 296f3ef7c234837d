#include "orvo_dbmanager/dbm_info.h"

#include <orvo_common/gen_util.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The number of `key`, or -1.
long read_number(const char* file, const char* key)
{
    if (!file) return -1;
    std::ifstream in(file);
    long value = -1;
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || gen_trim(line.substr(0, eq)) != key) continue;
        const std::string number = gen_trim(line.substr(eq + 1));
        char* end = nullptr;
        const long v = std::strtol(number.c_str(), &end, 10);
        value = (!number.empty() && !*end && v >= 0 && v <= 1000000) ? v : -1;
    }
    return value;
}

}  // namespace

bool DBM_INFO::is_version_consistent(const char* file, bool /*flag_a*/, bool /*flag_b*/)
{
    return read_number(file, "consistent") == 1;
}

int DBM_INFO::get_version_index(const char* file)
{
    return static_cast<int>(read_number(file, "version_index"));
}
