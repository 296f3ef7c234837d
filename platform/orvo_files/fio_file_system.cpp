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
