// Damaged and foreign archives are refused with PDB_DATABASE_EXCEPTION, leave
// no root behind and release every object the load had created (the test
// classes count their live objects; the sanitizer run checks the memory).

#include <gtest/gtest.h>

#include <functional>

#include "gnx_test_support.h"
#include "pdb_test_graph.h"

using namespace pdb_test;

namespace {

// Reference codes of the archive body, as the format defines them.
enum : std::uint8_t { REF_NULL = 0, REF_NEW = 1, REF_KNOWN = 2 };

// Builds archive images by hand, with a valid check sum.
struct IMAGE
{
    std::vector<std::uint8_t> b;

    // Writes the header: the magic text, a zero byte, the version, a zero word at offset 10 (the
    // byte the compression case sets to 1), the extension's length and text, and a zero word. For
    // "gnx" that is 7 + 1 + 2 + 2 + 1 + 3 + 2 = 18 bytes, so the body starts at offset 18 and the
    // version's low byte sits at offset 8, where the "bad version" case writes 9.
    explicit IMAGE(const std::string& ext = "gnx", std::uint16_t version = PDB_FORMAT_VERSION)
    {
        text("ORVOPDB").u8(0).u16(version).u16(0).u8(static_cast<std::uint8_t>(ext.size())).text(ext).u16(0);
    }
    IMAGE& u8(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    // Little-endian, low byte first: u16(0x0102) appends 0x02 then 0x01. u32 writes two such
    // halves, low half first.
    IMAGE& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    IMAGE& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // A variable-length integer.
    IMAGE& v(std::uint64_t x)
    {
        // Seven bits per byte, low bits first, with the high bit set on every byte but the last.
        // For 300 the first byte is 0xAC (300's low seven bits plus the high bit), then 300 >> 7 =
        // 2 gives 0x02. Values below 0x80 take one byte.
        for (; x >= 0x80; x >>= 7) u8(static_cast<std::uint8_t>(x | 0x80));
        return u8(static_cast<std::uint8_t>(x));
    }
    IMAGE& text(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // A reference to a new object of the class `index`, defined here.
    IMAGE& new_of_new_class(std::uint32_t index, std::uint32_t id, const std::string& name, std::uint8_t flags)
    {
        // A new-class reference stores the code, class index, class id, name length, name and a
        // kind byte. The loader checks the kind byte against the registered class, and the
        // "another kind" and "abstract class" cases differ from a valid definition only there.
        return u8(REF_NEW).v(index).v(id).v(name.size()).text(name).u8(flags);
    }
    // Root: a new netlist object 0 of class 0.
    IMAGE& netlist_root() { return new_of_new_class(0, 0x7000, "pdb_test::PT_NETLIST", 0); }
    std::vector<std::uint8_t> finish(std::uint32_t objects)
    {
        // The trailer is the object count and a zero word, 8 bytes in all. pdb_fix_checksum then
        // makes the check sum match the edited bytes, so a refusal comes from the content under
        // test and not from the check sum.
        u32(objects).u32(0);
        pdb_fix_checksum(b);
        return b;
    }
};

// An empty netlist body for object 0 (after its node count): no record, no terminal list.
IMAGE& rest_of_empty_netlist(IMAGE& img) { return img.u8(REF_NULL).u8(REF_NULL); }

class PdbDamaged : public ::testing::Test
{
protected:
    // g_live counts live test objects. Zeroing it here and checking it in TearDown catches objects
    // a failed load did not release.
    void SetUp() override { g_live = 0; }
    void TearDown() override { EXPECT_EQ(g_live, 0) << "a failed load left objects behind"; }

    // Expects a refusal whose reason contains `reason`.
    static void expect_refused(const std::vector<std::uint8_t>& image, const std::string& reason)
    {
        // The root starts non-null, so the check in the catch proves that the loader itself resets
        // it to nullptr on a refusal instead of leaving the caller's value.
        PT_NETLIST* root = reinterpret_cast<PT_NETLIST*>(0x1);
        try {
            pdb_read_ptr_from_buffer(image, "gnx", &root_callback, root);
            ADD_FAILURE() << "loaded, expected: " << reason;
            // An unexpected load still frees its graph, so the live count check below does not
            // report a second failure for the same case.
            release_graph(root);
        } catch (const PDB_DATABASE_EXCEPTION& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << "reason was: " << e.what();
            EXPECT_EQ(root, nullptr);
        }
        // This is checked after each image, so a leak is tied to the case (named by SCOPED_TRACE)
        // that caused it.
        EXPECT_EQ(g_live, 0);
    }
};

TEST_F(PdbDamaged, HandBuiltImageLoads)
{
    IMAGE img;
    img.netlist_root().v(0);
    rest_of_empty_netlist(img);
    PT_NETLIST* root = nullptr;
    // The node count of 0 and the two null references make the whole body, and the trailer counts
    // the single netlist object.
    pdb_read_ptr_from_buffer(img.finish(1), "gnx", &root_callback, root);
    ASSERT_NE(root, nullptr);
    delete root;
}

struct BUILT_CASE
{
    const char* what;
    std::function<std::vector<std::uint8_t>()> build;
    const char* reason;
};

TEST_F(PdbDamaged, HandBuiltDamageIsRefused)
{
    // Puts one node reference into a netlist with a node count of 1. The trailer claims two
    // objects, the netlist and that node.
    auto netlist_with_one_node = [](std::function<void(IMAGE&)> element) {
        IMAGE img;
        img.netlist_root().v(1);
        element(img);
        rest_of_empty_netlist(img);
        return img.finish(2);
    };
    // Each build runs anew for its case. Known objects are written as REF_KNOWN plus the object
    // index: REF_KNOWN + 5 names an object 5 that does not exist, and REF_KNOWN + 0 names the
    // netlist itself where a node is declared. The two counts below 32 bits fail in different
    // checks. 0x3FFFFFFE is refused because it exceeds what the archive can hold, and 0x3FFFFFFF
    // reaches the collection size limit.
    const std::vector<BUILT_CASE> cases = {
        {"unknown class", [] { return IMAGE().new_of_new_class(0, 1, "nowhere::X", 0).finish(1); },
         "class nowhere::X is not registered"},
        {"wrong class id", [] { return IMAGE().new_of_new_class(0, 0x7001, "pdb_test::PT_NETLIST", 0).finish(1); },
         "class id of pdb_test::PT_NETLIST does not match"},
        {"class stored with another kind",
         [] { return IMAGE().new_of_new_class(0, 0x7000, "pdb_test::PT_NETLIST", 1).finish(1); },
         "stored with another kind"},
        {"undefined class index", [] { return IMAGE().u8(REF_NEW).v(3).finish(1); }, "undefined class"},
        {"root of another declared class",
         [] { return IMAGE().new_of_new_class(0, 0x4000, "pdb_test::PT_TERM", 0).finish(1); },
         "stored where pdb_test::PT_NETLIST is declared"},
        {"dangling reference", [&] { return netlist_with_one_node([](IMAGE& img) { img.v(REF_KNOWN + 5); }); },
         "an object the archive does not hold"},
        {"reference to an object of a foreign hierarchy",
         [&] { return netlist_with_one_node([](IMAGE& img) { img.v(REF_KNOWN + 0); }); },
         "referenced where pdb_test::PT_NODE is declared"},
        {"abstract class",
         [&] {
             return netlist_with_one_node(
                 [](IMAGE& img) { img.new_of_new_class(1, 0x1000, "pdb_test::PT_NODE", 1); });
         },
         "abstract class"},
        {"class defined twice",
         [&] {
             return netlist_with_one_node(
                 [](IMAGE& img) { img.new_of_new_class(1, 0x7000, "pdb_test::PT_NETLIST", 0); });
         },
         "defined twice"},
        {"huge count", [] { return IMAGE().netlist_root().v(0x3FFFFFFE).finish(1); },
         "count 1073741822 exceeds the archive"},
        {"count at the collection limit", [] { return IMAGE().netlist_root().v(0x3FFFFFFF).finish(1); },
         "size < PDB_MAX_COLLECTION_SIZE"},
        {"count beyond 32 bits", [] { return IMAGE().netlist_root().v(0x100000000ull).finish(1); },
         "value out of range in a uint32"},
        {"missing body", [] { return IMAGE().netlist_root().finish(1); }, "archive ends inside a uint32"},
        {"bytes after the end",
         [] {
             IMAGE img;
             img.netlist_root().v(0);
             // One extra byte follows the complete body, before the trailer.
             rest_of_empty_netlist(img).u8(0);
             return img.finish(1);
         },
         "bytes after the end"},
        {"object count differs from the trailer",
         [] {
             IMAGE img;
             img.netlist_root().v(0);
             rest_of_empty_netlist(img);
             // The trailer claims 3 objects while the body holds only the netlist.
             return img.finish(3);
         },
         "object count does not match"},
        {"archive of another segment kind", [] { return IMAGE("hdb").u8(REF_NULL).finish(0); },
         "another segment kind"},
        {"version of the earlier format", [] { return IMAGE("gnx", 1).u8(REF_NULL).finish(0); },
         "unsupported format version 1 (this program reads version 2)"},
        {"class name longer than the archive",
         [] { return IMAGE().u8(REF_NEW).v(0).v(1).v(4000).text("abc").finish(0); }, "archive ends inside"},
        {"class name beyond the limit",
         [] { return IMAGE().u8(REF_NEW).v(0).v(1).v(5000).text("abc").finish(0); },
         "value out of range in a class definition"},
    };
    for (const BUILT_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refused(c.build(), c.reason);
    }
}

TEST_F(PdbDamaged, DamagedRealImagesAreRefused)
{
    PT_NETLIST* original = make_netlist(5);
    const std::vector<std::uint8_t> good = write_image(original);
    release_graph(original);
    // The image must be large enough that the offsets used below (header bytes 8 and 10, the
    // middle) fall inside it.
    ASSERT_GT(good.size(), 100u);

    struct CASE
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    // Only the compression case repairs the check sum, so the header check it targets is reached.
    // The truncations and flips keep a stale sum and must be caught by it. 12 bytes is shorter
    // than the 18-byte header.
    const std::vector<CASE> cases = {
        {"empty", [](auto& img) { img.clear(); }, "archive too short"},
        {"header only", [](auto& img) { img.resize(12); }, "archive too short"},
        {"truncated by one byte", [](auto& img) { img.pop_back(); }, "check sum mismatch"},
        {"truncated to half", [](auto& img) { img.resize(img.size() / 2); }, "check sum mismatch"},
        {"bad magic", [](auto& img) { img[0] = 'X'; }, "not an archive of this format"},
        {"bad version", [](auto& img) { img[8] = 9; }, "unsupported format version 9"},
        {"one body bit flipped", [](auto& img) { img[img.size() / 2] ^= 0x10; }, "check sum mismatch"},
        {"check sum altered", [](auto& img) { img.back() ^= 0xFF; }, "check sum mismatch"},
        {"compression flag set", [](auto& img) { img[10] = 1; pdb_fix_checksum(img); }, "unsupported compression"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so damage never accumulates across cases.
        std::vector<std::uint8_t> image = good;
        c.damage(image);
        expect_refused(image, c.reason);
    }
}

// Cut the image after every byte and make the check sum match again: the
// parser meets the end everywhere and must unwind cleanly each time.
TEST_F(PdbDamaged, EveryTruncationPointUnwindsCleanly)
{
    PT_NETLIST* original = make_netlist(4);
    const std::vector<std::uint8_t> good = write_image(original);
    release_graph(original);
    // keep + 8 < size keeps every image shorter than the good one: keep bytes of the header and
    // body, plus the original 8-byte trailer. With keep = 0 only the trailer remains.
    for (std::size_t keep = 0; keep + 8 < good.size(); ++keep) {
        std::vector<std::uint8_t> image(good.begin(), good.begin() + keep);
        image.insert(image.end(), good.end() - 8, good.end());  // trailer
        // With the sum made to match, the check sum test passes and the parser runs into the cut
        // itself.
        pdb_fix_checksum(image);
        PT_NETLIST* root = nullptr;
        EXPECT_THROW(pdb_read_ptr_from_buffer(image, "gnx", &root_callback, root), PDB_DATABASE_EXCEPTION) << keep;
        EXPECT_EQ(root, nullptr);
        // ASSERT stops at the first leak, because every later iteration would otherwise count its
        // leftovers too.
        ASSERT_EQ(g_live, 0) << "objects left after a load cut at byte " << keep;
    }
}

TEST_F(PdbDamaged, FailedLoadReportsWhatItReleased)
{
    PT_NETLIST* original = make_netlist(3);
    std::vector<std::uint8_t> image = write_image(original);
    release_graph(original);
    // Cut the last byte of the body: every object has been created.
    image.erase(image.end() - 9);
    pdb_fix_checksum(image);
    PT_NETLIST* root = nullptr;
    EXPECT_THROW(pdb_read_ptr_from_buffer(image, "gnx", &root_callback, root), PDB_DATABASE_EXCEPTION);
    // pdb_last_run still describes the failed load after the exception has left it.
    EXPECT_FALSE(pdb_last_run().ok);
    // netlist, 3 nodes, 6 terms, record, list.
    EXPECT_EQ(pdb_last_run().objects_released, 12u);
}

}  // namespace
