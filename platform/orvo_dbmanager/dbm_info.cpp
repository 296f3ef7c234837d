/*
 * Reads a small key=value text file and extracts its consistent and version_index numbers.
 * read_version_info returns the file's read status, while the two wrappers drop the status and
 * reason and return one field each.
 */
#include "orvo_dbmanager/dbm_info.h"

#include <orvo_common/gen_util.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// 1 << 20 bytes, the limit handed to fio_read_file.
constexpr std::uintmax_t k_max_info_bytes = 1u << 20;

// The number of `key` in the text (its last line), or -1.
long number_of(const std::string& text, const char* key)
{
    std::istringstream in(text);
    long value = -1;
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || gen_trim(line.substr(0, eq)) != key) continue;
        const std::string number = gen_trim(line.substr(eq + 1));
        char* end = nullptr;
        const long v = std::strtol(number.c_str(), &end, 10);
        // Each matching line overwrites value, so "version_index=3" followed by "version_index=x"
        // gives -1; only whole numbers from 0 to 1000000 with nothing trailing are accepted.
        value = (!number.empty() && !*end && v >= 0 && v <= 1000000) ? v : -1;
    }
    return value;
}

}  // namespace

FIO_READ_STATUS DBM_INFO::read_version_info(const char* file, bool& consistent, int& version_index, std::string& why)
{
    // The outputs are reset first, so an absent or unreadable file leaves consistent false and
    // version_index -1.
    consistent = false;
    version_index = -1;
    if (!file) return FIO_READ_STATUS::ABSENT;
    std::string text;
    const FIO_READ_STATUS status = fio_read_file(file, k_max_info_bytes, text, why);
    if (status != FIO_READ_STATUS::OK) return status;
    // Only an exact value of 1 counts as consistent; 0, a missing key or a bad number give false.
    consistent = number_of(text, "consistent") == 1;
    version_index = static_cast<int>(number_of(text, "version_index"));
    return status;
}

bool DBM_INFO::is_version_consistent(const char* file, bool /*flag_a*/, bool /*flag_b*/)
{
    bool consistent = false;
    int version_index = -1;
    std::string why;
    read_version_info(file, consistent, version_index, why);
    return consistent;
}

int DBM_INFO::get_version_index(const char* file)
{
    bool consistent = false;
    int version_index = -1;
    std::string why;
    read_version_info(file, consistent, version_index, why);
    return version_index;
}
