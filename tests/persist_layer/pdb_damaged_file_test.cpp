// Damaged and foreign archives are refused with PDB_DATABASE_EXCEPTION, leave
// no root behind and release every object the load had created (the test
// classes count their live objects; the sanitizer run checks the memory).

#include <gtest/gtest.h>

#include <functional>

#include "gnx_test_support.h"
#include "pdb_test_graph.h"

using namespace pdb_test;

namespace {

// Record codes of the archive body, as the format defines them.
enum : std::uint8_t {
    CLASS_DEF = 1,
    OBJ_BODY = 2,
    BEGIN_OBJ = 3,
    END_OBJ = 4,
    GRP_BEGIN = 5,
    GRP_END = 6,
    U16 = 8,
    U32 = 10,
    END = 31,
    REF_NULL = 32,
    REF = 33,
    REF_NEW = 34,
    CONT_NULL = 40,
};

// Builds archive images by hand, with a valid check sum.
struct IMAGE
{
    std::vector<std::uint8_t> b;

    explicit IMAGE(const std::string& ext = "gnx", std::uint16_t version = 1)
    {
        text("ORVOPDB").u8(0).u16(version).u16(0).u8(static_cast<std::uint8_t>(ext.size())).text(ext).u16(0);
    }
    IMAGE& u8(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    IMAGE& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    IMAGE& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    IMAGE& text(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    IMAGE& class_def(std::uint32_t index, std::uint32_t id, const std::string& name, std::uint8_t flags)
    {
        return u8(CLASS_DEF).u32(index).u32(id).u16(static_cast<std::uint16_t>(name.size())).text(name).u8(flags);
    }
    // Root: a new netlist object 0 of class 0.
    IMAGE& netlist_root() { return class_def(0, 0x7000, "pdb_test::PT_NETLIST", 0).u8(REF_NEW).u32(0).u32(0); }
    std::vector<std::uint8_t> finish(std::uint32_t objects)
    {
        u32(objects).u32(0);
        pdb_fix_checksum(b);
        return b;
    }
};

// An empty netlist body for object 0 (after its node count).
IMAGE& rest_of_empty_netlist(IMAGE& img) { return img.u8(GRP_BEGIN).u8(GRP_END).u8(REF_NULL).u8(CONT_NULL).u8(END_OBJ); }

class PdbDamaged : public ::testing::Test
{
protected:
    void SetUp() override { g_live = 0; }
    void TearDown() override { EXPECT_EQ(g_live, 0) << "a failed load left objects behind"; }

    // Expects a refusal whose reason contains `reason`.
    static void expect_refused(const std::vector<std::uint8_t>& image, const std::string& reason)
    {
        PT_NETLIST* root = reinterpret_cast<PT_NETLIST*>(0x1);
        try {
            pdb_read_ptr_from_buffer(image, "gnx", &root_callback, root);
            ADD_FAILURE() << "loaded, expected: " << reason;
            release_graph(root);
        } catch (const PDB_DATABASE_EXCEPTION& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << "reason was: " << e.what();
            EXPECT_EQ(root, nullptr);
        }
        EXPECT_EQ(g_live, 0);
    }
};

TEST_F(PdbDamaged, HandBuiltImageLoads)
{
    IMAGE img;
    img.netlist_root().u8(OBJ_BODY).u32(0).u8(BEGIN_OBJ).u32(0).u8(U32).u32(0);
    rest_of_empty_netlist(img).u8(END);
    PT_NETLIST* root = nullptr;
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
    auto netlist_with_one_node = [](std::function<void(IMAGE&)> element) {
        IMAGE img;
        img.netlist_root().u8(OBJ_BODY).u32(0).u8(BEGIN_OBJ).u32(0).u8(U32).u32(1).u8(GRP_BEGIN);
        element(img);
        img.u8(GRP_END).u8(REF_NULL).u8(CONT_NULL).u8(END_OBJ).u8(END);
        return img.finish(2);
    };
    const std::vector<BUILT_CASE> cases = {
        {"unknown class",
         [] { return IMAGE().class_def(0, 1, "nowhere::X", 0).u8(REF_NEW).u32(0).u32(0).u8(END).finish(1); },
         "class nowhere::X is not registered"},
        {"wrong class id",
         [] {
             return IMAGE().class_def(0, 0x7001, "pdb_test::PT_NETLIST", 0).u8(REF_NEW).u32(0).u32(0).u8(END).finish(1);
         },
         "class id of pdb_test::PT_NETLIST does not match"},
        {"class stored with another kind",
         [] {
             return IMAGE().class_def(0, 0x7000, "pdb_test::PT_NETLIST", 1).u8(REF_NEW).u32(0).u32(0).u8(END).finish(1);
         },
         "stored with another kind"},
        {"class definitions out of order",
         [] { return IMAGE().class_def(3, 0x7000, "pdb_test::PT_NETLIST", 0).finish(0); },
         "class definitions out of order"},
        {"undefined class index",
         [] { return IMAGE().u8(REF_NEW).u32(0).u32(0).u8(END).finish(1); }, "undefined class"},
        {"root of another declared class",
         [] { return IMAGE().class_def(0, 0x4000, "pdb_test::PT_TERM", 0).u8(REF_NEW).u32(0).u32(0).finish(1); },
         "stored where pdb_test::PT_NETLIST is declared"},
        {"dangling reference",
         [&] { return netlist_with_one_node([](IMAGE& img) { img.u8(REF).u32(5); }); },
         "an object the archive does not hold"},
        {"reference to an object of a foreign hierarchy",
         [&] { return netlist_with_one_node([](IMAGE& img) { img.u8(REF).u32(0); }); },
         "referenced where pdb_test::PT_NODE is declared"},
        {"abstract class",
         [&] {
             return netlist_with_one_node([](IMAGE& img) {
                 img.class_def(1, 0x1000, "pdb_test::PT_NODE", 1).u8(REF_NEW).u32(1).u32(1);
             });
         },
         "abstract class"},
        {"object numbers out of order",
         [&] {
             return netlist_with_one_node([](IMAGE& img) {
                 img.class_def(1, 0x2000, "pdb_test::PT_GATE", 1).u8(REF_NEW).u32(7).u32(1);
             });
         },
         "object numbers out of order"},
        {"huge count",
         [] { return IMAGE().netlist_root().u8(OBJ_BODY).u32(0).u8(BEGIN_OBJ).u32(0).u8(U32).u32(0x3FFFFFFE).u8(GRP_BEGIN).finish(1); },
         "count 1073741822 exceeds the archive"},
        {"count at the collection limit",
         [] { return IMAGE().netlist_root().u8(OBJ_BODY).u32(0).u8(BEGIN_OBJ).u32(0).u8(U32).u32(0x3FFFFFFF).finish(1); },
         "size < PDB_MAX_COLLECTION_SIZE"},
        {"wrong record kind",
         [] { return IMAGE().netlist_root().u8(OBJ_BODY).u32(0).u8(BEGIN_OBJ).u32(0).u8(U16).u16(0).finish(1); },
         "expected uint32 but the archive holds uint16"},
        {"missing body",
         [] { return IMAGE().netlist_root().u8(END).finish(1); }, "expected object body"},
        {"body of the wrong object",
         [] { return IMAGE().netlist_root().u8(OBJ_BODY).u32(1).finish(1); }, "object bodies out of order"},
        {"bytes after the end",
         [] {
             IMAGE img;
             img.netlist_root().u8(OBJ_BODY).u32(0).u8(BEGIN_OBJ).u32(0).u8(U32).u32(0);
             rest_of_empty_netlist(img).u8(END).u8(0);
             return img.finish(1);
         },
         "bytes after the end"},
        {"object count differs from the trailer",
         [] {
             IMAGE img;
             img.netlist_root().u8(OBJ_BODY).u32(0).u8(BEGIN_OBJ).u32(0).u8(U32).u32(0);
             rest_of_empty_netlist(img).u8(END);
             return img.finish(3);
         },
         "object count does not match"},
        {"archive of another segment kind", [] { return IMAGE("hdb").u8(REF_NULL).u8(END).finish(0); },
         "another segment kind"},
        {"bad version", [] { return IMAGE("gnx", 2).u8(REF_NULL).u8(END).finish(0); },
         "unsupported format version 2"},
        {"class name longer than the archive",
         [] { return IMAGE().u8(CLASS_DEF).u32(0).u32(1).u16(60000).text("abc").finish(0); },
         "archive ends inside"},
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
    ASSERT_GT(good.size(), 100u);

    struct CASE
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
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
    for (std::size_t keep = 0; keep + 8 < good.size(); ++keep) {
        std::vector<std::uint8_t> image(good.begin(), good.begin() + keep);
        image.insert(image.end(), good.end() - 8, good.end());  // trailer
        pdb_fix_checksum(image);
        PT_NETLIST* root = nullptr;
        EXPECT_THROW(pdb_read_ptr_from_buffer(image, "gnx", &root_callback, root), PDB_DATABASE_EXCEPTION) << keep;
        EXPECT_EQ(root, nullptr);
        ASSERT_EQ(g_live, 0) << "objects left after a load cut at byte " << keep;
    }
}

TEST_F(PdbDamaged, FailedLoadReportsWhatItReleased)
{
    PT_NETLIST* original = make_netlist(3);
    std::vector<std::uint8_t> image = write_image(original);
    release_graph(original);
    // Cut just before the end record: every object has been created.
    image.erase(image.end() - 9);
    pdb_fix_checksum(image);
    PT_NETLIST* root = nullptr;
    EXPECT_THROW(pdb_read_ptr_from_buffer(image, "gnx", &root_callback, root), PDB_DATABASE_EXCEPTION);
    EXPECT_FALSE(pdb_last_run().ok);
    // netlist, 3 nodes, 6 terms, record, list.
    EXPECT_EQ(pdb_last_run().objects_released, 12u);
}

}  // namespace
