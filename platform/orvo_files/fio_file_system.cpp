#include "orvo_files/fio_file_system.h"

#include <fstream>
#include <system_error>

bool FIO_FILE_SYSTEM::exists(const FIO_PATH& path)
{
    if (path.is_empty()) return false;
    std::error_code error;
    return std::filesystem::exists(path.get_std_path(), error);
}

bool FIO_FILE_SYSTEM::touch(const FIO_PATH& path)
{
    if (path.is_empty()) return false;
    const std::filesystem::path& p = path.get_std_path();
    std::error_code error;
    if (std::filesystem::exists(p, error)) {
        if (!std::filesystem::is_regular_file(p, error)) return false;
        std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now(), error);
        return !error;
    }
    std::ofstream file(p, std::ios::out | std::ios::app);
    return file.good();
}

bool FIO_FILE_SYSTEM::is_readable_regular_file(const FIO_PATH& path, std::uintmax_t max_bytes, std::string& why)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path.get_std_path(), error);
    if (path.is_empty() || error || !std::filesystem::exists(status)) {
        why = "the file does not exist";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "it is not a regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path.get_std_path(), error);
    if (error) {
        why = "the file cannot be read";
        return false;
    }
    if (size > max_bytes) {
        why = "the file is larger than " + std::to_string(max_bytes) + " bytes";
        return false;
    }
    return true;
}
