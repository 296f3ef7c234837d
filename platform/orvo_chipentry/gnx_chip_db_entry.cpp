/*
 * Fills a chip entry from key = value text. read_from_file loads the whole file and passes it to
 * read_from_text, which parses the keys, then derives the families and the part through the device
 * managers and rebuilds the chip and its device.
 */
#include "orvo_chipentry/gnx_chip_db_entry.h"

#include <orvo_common/gen_util.h>
#include <orvo_files/fio_safe_file.h>

#include <cstdint>
#include <sstream>

namespace {

constexpr std::uintmax_t k_max_entry_bytes = 1u << 20;

}  // namespace

bool GNX_CHIP_DB_ENTRY::read_from_file(const std::string& path)
{
    // Read whole first: an entry is never filled from part of a file.
    std::string text;
    std::string why;
    // Any status other than OK leaves the entry untouched and returns false.
    if (fio_read_file(path, k_max_entry_bytes, text, why) != FIO_READ_STATUS::OK) return false;
    read_from_text(text);
    return true;
}

void GNX_CHIP_DB_ENTRY::read_from_text(const std::string& text)
{
    std::istringstream in(text);
    bool has_chip = true;
    bool has_device = true;
    std::string family;
    std::string part;
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = gen_trim(line);
        // Blank lines, '#' lines and lines without '=' are skipped; unknown keys are ignored, and
        // a repeated key keeps its last value.
        if (t.empty() || t[0] == '#') continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = gen_trim(t.substr(0, eq));
        const std::string value = gen_trim(t.substr(eq + 1));
        if (key == "device")
            m_device_name = value;
        else if (key == "family")
            family = value;
        else if (key == "part")
            part = value;
        else if (key == "has_chip")
            has_chip = value != "0";
        else if (key == "has_device")
            has_device = value != "0";
    }
    // The families and part are recomputed on every call, even when the text names none, in which
    // case empty text goes to the family manager.
    m_user_family = DEV_FAMILY_MANAGER::get_family_enum_by_string(family.c_str());
    m_base_family = DEV_FAMILY_MANAGER::get_base_family_enum(m_user_family);
    // With no part key, the device name is looked up as the part; for example, device = D alone
    // looks up D.
    m_part = DEV_PART_MANAGER::get_part_enum_by_string((part.empty() ? m_device_name : part).c_str());
    // Only the value "0" turns has_chip or has_device off; the previous chip is replaced or
    // dropped, so an earlier device never survives a reread.
    if (has_chip) {
        auto chip = std::make_unique<GNX_CHIP>();
        if (has_device) chip->set_device(std::make_unique<GNX_DEVICE>(m_device_name));
        m_chip = std::move(chip);
    } else {
        m_chip.reset();
    }
}
