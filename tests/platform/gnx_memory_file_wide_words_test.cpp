// Memory files with words wider than 64 bits, and the loading of a block
// memory's slice of a file in bit-plane order.

#include "gnx_test_support.h"

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_netbase/gnx_memory_file_readers.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Makes one temporary folder per test in its constructor and removes it, with everything inside,
// in its destructor. Because this runs apart from SetUp, RamContent's SetUp and TearDown overrides
// leave the folder alone.
class WideMemoryFiles : public ::testing::Test
{
protected:
    WideMemoryFiles()
    {
        std::string pattern = (fs::temp_directory_path() / "gnx_wide_XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    ~WideMemoryFiles() override { fs::remove_all(dir); }

    // Binary mode writes each "\n" as written. The full path is returned for the readers and for
    // matching error text.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }

    fs::path dir;
};

TEST_F(WideMemoryFiles, WordsWiderThan64BitsReadLimbByLimb)
{
    struct CASE
    {
        const char* name;
        const char* file;
        const char* text;
        unsigned width;
        std::vector<std::uint64_t> contents;  // two words, least significant limb first
    };
    // A 72-bit word spans two 64-bit limbs and a 144-bit word spans three. 18446744073709551616 is
    // 2^64, limb 1 of word 1, which is index 3 + 1 = 4. A top bit of 143 lands at 143 - 128 = 15
    // of limb 2, which is 0x8000. "[0..1]" fills both words.
    const CASE cases[] = {
        {"Mif72", "w.mif", "WIDTH=72;\nDEPTH=2;\nCONTENT BEGIN\n0 : ABCDEF0123456789FF;\n1 : 1;\nEND;\n", 72,
         {0xCDEF0123456789FFull, 0xAB, 1, 0}},
        {"Mif144Decimal", "w.mif",
         "WIDTH=144;\nDEPTH=2;\nDATA_RADIX=DEC;\nCONTENT BEGIN\n1 : 18446744073709551616;\nEND;\n", 144,
         {0, 0, 0, 0, 1, 0}},
        {"Mif144TopBit", "w.mif", "WIDTH=144;\nDEPTH=2;\nCONTENT BEGIN\n[0..1] : 800000000000000000000000000000000000;\nEND;\n",
         144, {0, 0, 0x8000, 0, 0, 0x8000}},
        {"Hex72", "w.hex", ":09000000010203040506070809CA\n:00000001FF\n", 72, {0x0203040506070809ull, 0x01, 0, 0}},
        {"Hex144", "w.hex", ":120001008000000000000000000000000000000000006D\n:00000001FF\n", 144,
         {0, 0, 0, 0, 0, 0x8000}},
    };
    for (const CASE& c : cases) {
        std::vector<std::uint64_t> contents;
        std::string error;
        EXPECT_TRUE(gnx_read_memory_file(write(c.file, c.text), c.width, 2, contents, error)) << c.name << error;
        EXPECT_EQ(contents, c.contents) << c.name;
    }
}

TEST_F(WideMemoryFiles, ValuesBeyondAWideWordAreRefused)
{
    // Filled with 42 beforehand to show that a refusal leaves the output untouched.
    std::vector<std::uint64_t> contents = {42};
    std::string error;
    // 19 hex digits, of which the leading 1 is bit 72, one past a 72-bit word.
    const std::string mif = write("w.mif", "WIDTH=72;\nDEPTH=1;\nCONTENT BEGIN\n0 : 1ABCDEF0123456789FF;\nEND;\n");
    EXPECT_FALSE(gnx_read_mif_file(mif, 72, 1, contents, error));
    EXPECT_EQ(error, mif + ", line 4: value 1ABCDEF0123456789FF is wider than 72 bits");
    // The nine bytes make 72 bits. The first byte, 0x40, sets bit 64 + 6 = 70, and a 70-bit word
    // holds only bits 0 to 69.
    const std::string hex = write("w.hex", ":09000000400000000000000000B7\n:00000001FF\n");
    EXPECT_FALSE(gnx_read_hex_file(hex, 70, 1, contents, error));
    EXPECT_EQ(error, hex + ", line 1: a value is wider than 70 bits");
    EXPECT_EQ(contents, std::vector<std::uint64_t>{42});
}

// ---- a block memory's slice ----------------------------------------------------------------

class RamContent : public WideMemoryFiles
{
protected:
    void SetUp() override { gnx_set_ram_content_reset_for_tests(); }
    void TearDown() override { gnx_set_ram_content_reset_for_tests(); }

    // Reads the file from the fixture's folder with the remaining arguments held fixed. Passing 5,
    // 6 and true lets a test check that the call record carries them through.
    bool load(ZOL_BOOL_VECTOR& content, const char* file, std::uint32_t first, std::uint32_t last,
              std::uint32_t bit, std::uint32_t depth, std::uint32_t width, std::uint32_t data_width,
              std::string* error = nullptr)
    {
        return gnx_set_ram_content(content, dir.string(), file, first, last, bit, depth, width, nullptr, nullptr,
                                   nullptr, data_width, 5, 6, true, false, error);
    }
};

TEST_F(RamContent, SliceIsLaidOutPlaneByPlaneAcrossLimbs)
{
    // Words of 72 bits; word 1 has bits 62 and 64 set, word 2 bits 63 and 65.
    write("r.mif", "WIDTH=72;\nDEPTH=3;\nCONTENT BEGIN\n1 : 14000000000000000;\n2 : 28000000000000000;\nEND;\n");
    ZOL_BOOL_VECTOR content;
    ASSERT_TRUE(load(content, "r.mif", 1, 2, 62, 3, 72, 4));
    // Bit j * 2 + (a - 1) is bit 62 + j of word a.
    EXPECT_EQ(content.to_bit_string(), "10011001");

    const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
    EXPECT_EQ(call.file_name, "r.mif");
    EXPECT_EQ(std::tie(call.interleave_width, call.interleave_offset, call.interleaved), std::make_tuple(5u, 6u, true));
    EXPECT_EQ(gnx_set_ram_content_call_count(), 1u);

    // Width 1 is plain address order; bits the file does not give are 0.
    write("one.mif", "WIDTH=1;\nDEPTH=4;\nCONTENT BEGIN\n0 : 1;\n2 : 1;\nEND;\n");
    ASSERT_TRUE(load(content, "one.mif", 0, 3, 0, 4, 1, 1));
    // Read right to left, this is words 0 to 3 as 1,0,1,0, with words 1 and 3 absent from the
    // file.
    EXPECT_EQ(content.to_bit_string(), "0101");
}

TEST_F(RamContent, RefusalsLeaveTheContentAndSayWhy)
{
    write("r.mif", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : 1;\nEND;\n");
    const ZOL_BOOL_VECTOR before(std::string_view("11"));
    const std::string missing = (dir / "missing.mif").string();
    struct CASE
    {
        const char* name;
        const char* file;
        std::uint32_t first, last, bit, data_width;
        const char* error_start;
    };
    // With depth 2, only words 0 and 1 exist. Six data bits starting at bit 6 would need bits 6 to
    // 8, past an 8-bit width.
    const CASE cases[] = {
        {"PastTheLastWord", "r.mif", 0, 2, 0, 1, "the address range"},
        {"Reversed", "r.mif", 1, 0, 0, 1, "the address range"},
        {"PastTheWidth", "r.mif", 0, 1, 6, 3, "the data bits"},
        {"NoFile", "missing.mif", 0, 1, 0, 1, missing.c_str()},
    };
    for (const CASE& c : cases) {
        ZOL_BOOL_VECTOR content = before;
        std::string error;
        EXPECT_FALSE(load(content, c.file, c.first, c.last, c.bit, 2, 8, c.data_width, &error)) << c.name;
        // A starts-with check: a refusal's message begins with what was wrong, or with the missing
        // file's path.
        EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << c.name << ": " << error;
        EXPECT_EQ(content, before) << c.name;
    }
    // A forced failure refuses even a valid request, and the content still has to stay as it was.
    gnx_set_ram_content_fail_for_tests(true);
    ZOL_BOOL_VECTOR content = before;
    EXPECT_FALSE(load(content, "r.mif", 0, 1, 0, 2, 8, 1));
    EXPECT_EQ(content, before);
}

}  // namespace
