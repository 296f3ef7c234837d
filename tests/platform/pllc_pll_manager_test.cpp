// The PLL calculator's database read: a whole, readable file or nothing.

#include "gnx_test_support.h"

#include <orvo_files/fio_safe_file.h>
#include <orvo_pllcalc/pllc_pll_manager.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A database that can't be had whole (missing, a FIFO, a folder, a link loop,
// an error of the system while it is read) fails the read at once and keeps
// nothing of an earlier one.
TEST(PllDatabase, ReadsAWholeFileOrNothing)
{
    std::string pattern = (fs::temp_directory_path() / "gnx_pll_XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    const fs::path file = dir / PLLC_PLL_MANAGER::DATABASE_FILE;
    const auto write_database = [&] { std::ofstream(file) << "Durnex\t1\n"; };
    struct CASE
    {
        const char* name;
        std::function<void()> make;
        long failed_operation;  // an error of the system at that file operation (1 opens, 2 reads)
        bool read;
    };
    const CASE cases[] = {
        {"whole file", write_database, 0, true},
        {"missing", [] {}, 0, false},
        {"folder", [&] { fs::create_directory(file); }, 0, false},
        {"link loop", [&] { fs::create_symlink(file.filename(), file); }, 0, false},
        {"open fails", write_database, 1, false},
        {"read fails", write_database, 2, false},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, 0, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PLLC_PLL_MANAGER manager;
        write_database();
        ASSERT_TRUE(manager.read(dir.string()));
        fs::remove(file);
        c.make();
        fio_test::fail_operation(c.failed_operation, false);
        EXPECT_EQ(manager.read(dir.string()), c.read);
        fio_test::fail_operation(0, false);
        PLLC_PLL_INFO info(1);
        EXPECT_EQ(manager.init_pll_info(&info, PLLC_PLL_QUERY("Durnex"), true), c.read);
        fs::remove_all(file);
    }
    fs::remove_all(dir);
}

}  // namespace
