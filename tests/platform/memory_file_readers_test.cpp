// The memory atoms' readers of MIF and HEX files, and the atom netlist
// files of a compiled snapshot.

#include "gnx_test_support.h"

#include <orvo_atomnet/gnx_atom_netlist.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_log.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own directory, made unique by mkdtemp filling in the XXXXXX, and the
// destructor removes it with everything in it.
class MemoryFileTest : public ::testing::Test
{
protected:
    MemoryFileTest()
    {
        std::string pattern = (fs::temp_directory_path() / "gnx_mem_XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    ~MemoryFileTest() override { fs::remove_all(dir); }

    // Overwrites the named file in the test directory, in binary so the bytes arrive unchanged,
    // and returns its full path.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }

    fs::path dir;
};

// width and depth belong to the memory and are passed to the reader; they need not match the file.
// contents is the whole memory, one value per word.
struct GoodCase
{
    const char* name;
    const char* text;
    unsigned width;
    std::uint32_t depth;
    std::vector<std::uint64_t> contents;
};

TEST_F(MemoryFileTest, MifFilesThatRead)
{
    // Decimal address 3 gets binary 1010, which is 10. A range cycles its values, giving 1 2 1 2 1
    // over five words. Several values after one address fill the words that follow it. A file
    // depth of 2 in a memory of 4 words leaves the remaining words zero.
    const GoodCase cases[] = {
        {"Radixes", "WIDTH=4;\nDEPTH=4;\nADDRESS_RADIX=DEC;\nDATA_RADIX=BIN;\nCONTENT BEGIN\n3 : 1010;\nEND;\n", 4, 4,
         {0, 0, 0, 10}},
        {"RangeRepeatsValues", "WIDTH=8;DEPTH=5;CONTENT BEGIN [0..4] : 1 2; END;", 8, 5, {1, 2, 1, 2, 1}},
        {"RunOfValuesAndComments",
         "% a block\ncomment %\nwidth = 16; -- case and blanks\ndepth=4;\ndata_radix=uns;\ncontent\nbegin\n1 : 65535 7;\nend;\n",
         16, 4, {0, 65535, 7, 0}},
        {"ShallowerThanTheMemory", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n1 : FF;\nEND;\n", 8, 4, {0, 0xFF, 0, 0}},
        {"SixtyFourBits", "WIDTH=64;\nDEPTH=1;\nCONTENT BEGIN\n0 : FFFFFFFFFFFFFFFF;\nEND;\n", 64, 1,
         {0xFFFFFFFFFFFFFFFFull}},
    };
    for (const GoodCase& c : cases) {
        std::vector<std::uint64_t> contents;
        std::string error;
        // The reader's error text is appended so that a failing case shows why.
        EXPECT_TRUE(gnx_read_mif_file(write("m.mif", c.text), c.width, c.depth, contents, error)) << c.name << error;
        EXPECT_EQ(contents, c.contents) << c.name;
    }
}

struct BadCase
{
    const char* name;
    const char* text;
    const char* error;  // after "<path>, line "
};

TEST_F(MemoryFileTest, MifFilesThatFailNameTheLine)
{
    const BadCase cases[] = {
        {"Empty", "", "0: the file ends early (truncated): expected a header line or CONTENT BEGIN"},
        {"NoEnd", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : 1;\n", "4: the file ends early (truncated): expected an address"},
        {"TextAfterEnd", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\nEND;\nmore\n", "5: text after END;"},
        {"NoWidth", "DEPTH=2;\nCONTENT BEGIN\nEND;\n", "2: WIDTH and DEPTH must come before CONTENT"},
        {"OtherWidth", "WIDTH=16;\nDEPTH=2;\nCONTENT BEGIN\nEND;\n", "1: WIDTH 16 differs from the memory's width of 8 bits"},
        {"UnknownHeader", "WIDTH=8;\nDEPTH=2;\nCOLOR=RED;\n", "3: unknown header COLOR"},
        {"UnknownRadix", "WIDTH=8;\nDEPTH=2;\nDATA_RADIX=ROMAN;\n", "3: unknown radix ROMAN"},
        {"DigitOfAnotherRadix", "WIDTH=8;\nDEPTH=2;\nDATA_RADIX=OCT;\nCONTENT BEGIN\n0 : 8;\nEND;\n",
         "5: expected a data value or ';'"},
        {"HugeNumber", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : 1FFFFFFFFFFFFFFFFF;\nEND;\n", "4: expected a data value or ';'"},
        {"HugeDepth", "WIDTH=8;\nDEPTH=99999999999999999999999;\n", "2: DEPTH must be a positive decimal number"},
        {"RunPastTheEnd", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n1 : 1 2;\nEND;\n", "4: the values run past the memory's 2 words"},
        {"ReversedRange", "WIDTH=8;\nDEPTH=4;\nCONTENT BEGIN\n[3..1] : 0;\nEND;\n", "4: the address range is reversed"},
        {"RangeOutside", "WIDTH=8;\nDEPTH=4;\nCONTENT BEGIN\n[0..4] : 0;\nEND;\n", "4: address 4 is outside the memory's 4 words"},
        {"OpenComment", "WIDTH=8;\n% never closed\nDEPTH=2;\n", "2: the comment starting here is not closed"},
        {"NoValue", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : ;\nEND;\n", "4: no data value"},
        {"ControlByteEscaped", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : 1\x1b[2J;\nEND;\n", "4: unexpected character '\\x1B'"},
    };
    for (const BadCase& c : cases) {
        const std::string path = write("bad.mif", c.text);
        // The vector is seeded with 42 so each failure can be checked to leave the output
        // untouched.
        std::vector<std::uint64_t> contents{42};
        std::string error;
        // The memory has 4 words for cases whose name contains Range and 2 for the rest:
        // ReversedRange and RangeOutside get 4, while RunPastTheEnd does not contain Range and
        // gets 2.
        EXPECT_FALSE(gnx_read_mif_file(path, 8, 2 + 2 * (std::string(c.name).find("Range") != std::string::npos),
                                       contents, error))
            << c.name;
        EXPECT_EQ(error, path + ", line " + c.error) << c.name;
        EXPECT_EQ(contents, std::vector<std::uint64_t>{42}) << c.name;
    }
    std::vector<std::uint64_t> contents;
    std::string error;
    EXPECT_FALSE(gnx_read_mif_file((dir / "none.mif").string(), 8, 2, contents, error));
    EXPECT_EQ(error, (dir / "none.mif").string() + ", line 0: the file does not exist");
}

// A NUL is quoted escaped, and does not cut the error text.
TEST_F(MemoryFileTest, ANulByteIsQuotedEscaped)
{
    // The length is given so the string keeps the embedded NUL and the text after it.
    const std::string path = write("nul.mif", std::string("WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : 1\0;\nEND;\n", 45));
    std::vector<std::uint64_t> contents;
    std::string error;
    EXPECT_FALSE(gnx_read_mif_file(path, 8, 2, contents, error));
    EXPECT_EQ(error, path + ", line 4: unexpected character '\\x00'");
}

// Readers open regular files only, of a bounded size: a FIFO or a device is
// refused at once (the test would hang otherwise).
TEST_F(MemoryFileTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    const std::string fifo = (dir / "fifo.mif").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.hex").string();
    // 64 << 20 is 67108864, the limit in the message, so this file is one byte over it.
    std::filesystem::resize_file(write("big.hex", ""), (64u << 20) + 1);
    struct Case
    {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {big, "the file is larger than 67108864 bytes"},
    };
    for (const Case& c : cases)
        for (auto reader : {gnx_read_mif_file, gnx_read_hex_file}) {
            std::vector<std::uint64_t> contents;
            std::string error;
            EXPECT_FALSE(reader(c.path, 8, 2, contents, error)) << c.path;
            EXPECT_EQ(error, c.path + ", line 0: " + c.reason);
        }
}

// A file that can't be told is refused with the reason, never as a missing file.
TEST_F(MemoryFileTest, AFileThatCantBeToldIsNotReportedMissing)
{
    const std::string loop = (dir / "loop.mif").string();
    // The link points to itself, so resolving it fails with too many levels of links instead of
    // looking like a missing file.
    ASSERT_EQ(::symlink("loop.mif", loop.c_str()), 0);
    const std::string there = write("there.hex", ":00000001FF\n");
    struct Case
    {
        std::string path;
        bool fail_status_query;
        const char* reason;
    };
    const Case cases[] = {
        {loop, false, "can't tell whether the file is there: Too many levels of symbolic links"},
        {there, true, "can't tell whether the file is there: Input/output error"},
    };
    for (const Case& c : cases)
        for (auto reader : {gnx_read_mif_file, gnx_read_hex_file}) {
            std::vector<std::uint64_t> contents{42};
            std::string error;
            // Makes the reader's status query fail with the I/O error the message expects; the
            // call with 0 afterwards ends this before the next reader runs.
            if (c.fail_status_query) fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
            EXPECT_FALSE(reader(c.path, 8, 2, contents, error)) << c.path;
            fio_test::fail_operation(0, false);
            EXPECT_EQ(error, c.path + ", line 0: " + c.reason);
            EXPECT_EQ(contents, std::vector<std::uint64_t>{42});
        }
}

TEST_F(MemoryFileTest, HexFiles)
{
    std::vector<std::uint64_t> contents;
    std::string error;
    // Two-byte words, an extended linear address record of 0, a start record.
    ASSERT_TRUE(gnx_read_hex_file(write("w.hex", ":020000040000FA\n:0400010012345678E7\n:0400000500000000F7\n:00000001FF\n"),
                                  16, 4, contents, error))
        << error;
    // The data record's address counts words, so address 1 with the bytes 12 34 56 78 fills words
    // 1 and 2 with 0x1234 and 0x5678, high byte first.
    EXPECT_EQ(contents, (std::vector<std::uint64_t>{0, 0x1234, 0x5678, 0}));

    // These cases run against a 12-bit memory of 4 words. A 12-bit word still takes two bytes, so
    // 3 data bytes are a half word and 0xFFFF is too wide. The type-04 record with 1 moves the
    // following data past word 3.
    const BadCase cases[] = {
        {"NoColon", "0400000001020304F2\n:00000001FF\n", "1: a record must start with ':'"},
        {"OddDigits", ":0400000001020304F\n", "1: the record is malformed"},
        {"NotHex", ":04000000010203G4F2\n", "1: the record holds a character that is not hexadecimal"},
        {"LengthMismatch", ":0500000001020304F1\n", "1: the record's length does not match its data"},
        {"HalfWord", ":03000000010203F7\n:00000001FF\n", "1: the record's data is not a whole number of 2-byte words"},
        {"ValueTooWide", ":02000000FFFF00\n:00000001FF\n", "1: a value is wider than 12 bits"},
        {"UnknownType", ":00000007F9\n", "1: unknown record type 7"},
        {"AfterEnd", ":00000001FF\n:00000001FF\n", "2: a record after the end-of-file record"},
        {"Truncated", ":020000000102FB\n", "1: the file ends without an end-of-file record (truncated)"},
        {"HighAddress", ":020000040001F9\n:020000000102FB\n:00000001FF\n", "2: the record writes past the memory's 4 words"},
    };
    for (const BadCase& c : cases) {
        const std::string path = write("bad.hex", c.text);
        contents = {42};
        EXPECT_FALSE(gnx_read_hex_file(path, 12, 4, contents, error)) << c.name;
        EXPECT_EQ(error, path + ", line " + c.error) << c.name;
        EXPECT_EQ(contents, std::vector<std::uint64_t>{42}) << c.name;
    }
}

TEST_F(MemoryFileTest, AtomsReconfigureFromTheirOwnFileOnly)
{
    // The atom below names m.mif, and only reconfiguration info that points at that file in dir
    // reloads it.
    write("m.mif", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : 7;\nEND;\n");
    HDB_NAMESPACE ns("top");
    GNX_ATOM_NETLIST netlist(&ns);
    GNX_ATOM* ram = netlist.add_atom(GNX_ATOM_KIND_RAM, "ram");
    ram->set_memory("m.mif", 8, 2);

    GNX_RECONFIG_INFO other((dir / "other.mif").string(), dir.string(), &ns);
    // Info for another file does not belong to this atom, so on_reconfig returns false and the
    // info records that the node does not use the file.
    EXPECT_FALSE(ram->on_reconfig(other));
    EXPECT_EQ(other.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);

    GNX_RECONFIG_INFO mine((dir / "m.mif").string(), dir.string(), &ns);
    // The atom's own file loads with the atom's depth of 2, which gives 7 and then 0.
    EXPECT_TRUE(ram->on_reconfig(mine));
    EXPECT_EQ(mine.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    EXPECT_EQ(ram->get_contents(), (std::vector<std::uint64_t>{7, 0}));

    // A bad file is reported, and the contents stay.
    write("m.mif", "WIDTH=8;\n");
    GNX_RECONFIG_INFO again((dir / "m.mif").string(), dir.string(), &ns);
    // The truncated file still counts as used by the node, but the read fails, the old contents
    // stay, and exactly one error is logged with the reader's message.
    EXPECT_FALSE(ram->on_reconfig(again));
    EXPECT_EQ(again.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    EXPECT_EQ(ram->get_contents(), (std::vector<std::uint64_t>{7, 0}));
    ASSERT_EQ(msg_log_count(MSG_SEVERITY_ERROR), 1u);
    EXPECT_EQ(msg_log_records()[0].formatted_text,
              "Can't read Memory Initialization File " + (dir / "m.mif").string() +
                  ", line 1: the file ends early (truncated): expected a header line or CONTENT BEGIN");
}

TEST_F(MemoryFileTest, SnapshotAtomFiles)
{
    // Indented lines and end lines nest the black boxes: b holds the memory b|m and the box b|c,
    // and b|c holds the rom b|c|r. Each memory lists its file, width and depth, and b|m also has
    // usage 2.
    const std::string atoms = write("atoms.txt",
                                    "# top\nlogic q\nblackbox b\n  ram b|m file=m.mif width=8 depth=3 usage=2\n"
                                    "  blackbox b|c\n    rom b|c|r file=r.hex width=4 depth=2\n  end\nend\n");
    // Contents are matched to atoms by name; the line for unknown matches no atom and does not
    // stop the read.
    write("memory_contents.txt", "b|m 01 02 0\nunknown 5\nb|c|r 0 0\n");
    HDB_NAMESPACE ns("top");
    std::string error;
    auto netlist = GNX_ATOM_NETLIST::read_from_files(atoms, (dir / "memory_contents.txt").string(), &ns, error);
    ASSERT_NE(netlist, nullptr) << error;
    ASSERT_EQ(netlist->nodes(1).size(), 2u);
    // Memories are expected in file order, b|m and then b|c|r, and each reaches the given
    // namespace through its netlist.
    const auto memories = netlist->memory_atoms();
    ASSERT_EQ(memories.size(), 2u);
    EXPECT_EQ(memories[0]->get_name(), "b|m");
    EXPECT_EQ(memories[0]->get_mif_usage(), 2);
    EXPECT_EQ(memories[0]->get_contents(), (std::vector<std::uint64_t>{1, 2, 0}));
    EXPECT_EQ(memories[1]->get_parent_netlist()->get_namespace(), &ns);

    // The output begins with a header line. After it, each line holds a memory's name and its
    // values in hex, two digits wide for the 8-bit memory and one digit for the 4-bit one, so 0
    // comes back as 00.
    ASSERT_TRUE(netlist->write_contents((dir / "out.txt").string()));
    std::ifstream in(dir / "out.txt");
    std::string header, first, second;
    std::getline(in, header);
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "b|m 01 02 00");
    EXPECT_EQ(second, "b|c|r 0 0");

    const BadCase cases[] = {
        {"UnknownKind", "dsp x\n", "1: unknown atom kind dsp"},
        {"Unclosed", "blackbox b\n", "1: a black box is not closed by \"end\""},
        {"StrayEnd", "end\n", "1: \"end\" without a black box"},
        {"NoSize", "ram m file=m.mif\n", "1: a memory atom needs width and depth"},
        {"WideWord", "ram m width=65 depth=1\n", "1: bad field width=65"},
        {"TwiceNamed", "logic a\nlogic a\n", "2: the atom name a is used twice"},
    };
    for (const BadCase& c : cases) {
        const std::string path = write("bad_atoms.txt", c.text);
        EXPECT_EQ(GNX_ATOM_NETLIST::read_from_files(path, "", &ns, error), nullptr) << c.name;
        EXPECT_EQ(error, path + ", line " + c.error) << c.name;
    }
}

}  // namespace
