// Mode bits, hierarchy levels and memory-file reconfiguration records.

#include "gnx_test_support.h"

#include <orvo_netbase/gnx_atom_handles.h>
#include <orvo_netbase/gnx_hierarchy_base.h>
#include <orvo_netbase/gnx_reconfig_info.h>
#include <orvo_netbase/gnx_wysiwyg_mode.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WysiwygModeTest, BitsAreIndependentAcrossWords)
{
    GNX_WYSIWYG_MODE mode;
    EXPECT_TRUE(mode.is_empty());
    // The positions straddle word edges (31 and 32, 63 and 64) and include 191, the last valid
    // bit, since the mode holds six 32-bit words and set(192) is refused.
    const std::uint32_t bits[] = {0, 1, 31, 32, 63, 64, 118, 120, 121, 191};
    for (std::uint32_t b : bits) mode.set(b);
    // Every bit is checked, so setting one bit must not touch any other bit in the same or a
    // neighbouring word.
    for (std::uint32_t b = 0; b < GNX_WYSIWYG_MODE::NUM_BITS; ++b) {
        bool expected = false;
        for (std::uint32_t s : bits) expected |= s == b;
        EXPECT_EQ(mode.test(b), expected) << b;
    }
    EXPECT_EQ(mode.count(), 10u);
    // Clearing 32, the first bit of the second word, leaves 31, the last bit of the first word.
    mode.clear(32);
    EXPECT_FALSE(mode.test(32));
    EXPECT_TRUE(mode.test(31));
    mode.replace(120, 119);
    EXPECT_FALSE(mode.test(GNX_WYSIWYG_EXTENDED_LUT));
    EXPECT_TRUE(mode.test(GNX_WYSIWYG_FROM_USER));
    mode.reset();
    EXPECT_TRUE(mode.is_empty());
}

TEST(WysiwygModeTest, EqualityComparesEveryBit)
{
    // A bit number given to the constructor sets that bit, so a(43) equals c after set(43).
    GNX_WYSIWYG_MODE a(43), b(44), c;
    EXPECT_NE(a, b);
    c.set(43);
    EXPECT_EQ(a, c);
    GNX_WYSIWYG_MODE copy = c;
    copy.set(191);
    EXPECT_NE(copy, c);
    c |= GNX_WYSIWYG_MODE(191);
    EXPECT_EQ(copy, c);
    // Bit 191 lies in word 191 / 32 = 5 at position 191 % 32 = 31, the top bit, so the word reads
    // 0x80000000.
    EXPECT_EQ(c.get_word(5), 0x80000000u);
}

TEST(WysiwygModeTest, BitsOutOfRangeAreInternalErrors)
{
    GNX_WYSIWYG_MODE mode;
    EXPECT_INTERNAL_ERROR(mode.set(192), "bit < NUM_BITS");
    EXPECT_INTERNAL_ERROR(mode.test(1000), "bit < NUM_BITS");
    EXPECT_INTERNAL_ERROR(mode.get_word(6), "i < NUM_WORDS");
}

TEST(HierarchyBaseTest, ChildrenParentsAndNames)
{
    GNX_HIERARCHY_BASE top, a, b;
    EXPECT_TRUE(top.empty_children_list());
    // insert_child sets the child's parent. remove_child returns whether the child was present and
    // clears its parent.
    top.insert_child(&a);
    top.insert_child(&b);
    EXPECT_EQ(a.get_parent(), &top);
    ASSERT_EQ(top.size_children_list(), 2u);
    EXPECT_EQ(*top.begin_children_list(), &a);
    EXPECT_TRUE(top.remove_child(&a));
    EXPECT_FALSE(top.remove_child(&a));
    EXPECT_EQ(a.get_parent(), nullptr);
    // A plain hierarchy base yields null from this cast.
    EXPECT_EQ(top.cast_to_kelt_hierarchy(), nullptr);

    EXPECT_FALSE(top.uses_namespace());
    HDB_NAMESPACE ns("level");
    top.set_namespace(&ns);
    EXPECT_TRUE(top.uses_namespace());
    EXPECT_EQ(top.get_namespace(), &ns);
    HDB_INSTANCE_NAME* name = ns.create_instance_name("u1", "", "", nullptr);
    top.set_instance_name(name);
    // set_instance_name stores the name's id, which is what get_instance_name_id returns, the same
    // value that set_instance_name_id sets directly.
    EXPECT_EQ(top.get_instance_name_id(), name->get_id());
    b.set_instance_name_id(17);
    EXPECT_EQ(b.get_instance_name_id(), 17u);
}

TEST(ReconfigInfoTest, RecognisesTheSameFileOnly)
{
    // A relative file name is joined to the project directory, and an absolute one is used as
    // given.
    GNX_RECONFIG_INFO info("mem/init.mif", "/proj", nullptr);
    EXPECT_EQ(info.get_mif_file_usage(), GNX_RECONFIG_INFO::ILLEGAL_MIF_USAGE);
    EXPECT_EQ(info.get_leading_field(), 0);
    struct CASE
    {
        const char* node_file;
        bool same;
    };
    // Matching is by resolved path: "." and ".." segments still match, while another name, an
    // extra suffix, another directory or an empty name do not.
    const CASE cases[] = {
        {"/proj/mem/init.mif", true},
        {"/proj/./mem/../mem/init.mif", true},
        {"/proj/mem/other.mif", false},
        {"/proj/mem/init.mif2", false},
        {"/other/mem/init.mif", false},
        {"", false},
    };
    for (const CASE& c : cases) EXPECT_EQ(info.eq_node_mif_filename(c.node_file), c.same) << c.node_file;
    EXPECT_FALSE(info.eq_node_mif_filename(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(info.eq_node_mif_filename(gnx_get_full_mif_filename("/proj", "mem/init.mif")));

    GNX_RECONFIG_INFO absolute("/abs/rom.hex", "/proj", nullptr);
    EXPECT_EQ(absolute.get_full_file_name(), "/abs/rom.hex");
    EXPECT_EQ(gnx_get_full_mif_filename("/proj", "/abs/rom.hex"), "/abs/rom.hex");
    // An empty file name matches nothing, not even the bare project directory.
    EXPECT_FALSE(GNX_RECONFIG_INFO("", "/proj", nullptr).eq_node_mif_filename("/proj"));
    info.set_mif_file_usage(GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    EXPECT_EQ(info.get_mif_file_usage(), 1);
}

TEST(AtomHandlesTest, TimingRecordsDeleteThroughTheirBase)
{
    // Being static lets the local class's destructor reach the counter, since a local class cannot
    // use automatic variables of the enclosing function. The count shows that deleting through
    // FTM_INFO runs the derived destructor.
    static int destroyed = 0;
    struct MY_FTM : FTM_INFO
    {
        ~MY_FTM() override { ++destroyed; }
    };
    std::unique_ptr<FTM_INFO> info = std::make_unique<MY_FTM>();
    info.reset();
    EXPECT_EQ(destroyed, 1);
    GNX_ATOM_NODE node(7);
    // The iterm keeps the node pointer it is given, so get_node leads back to node 7.
    GNX_ATOM_ITERM iterm(3, &node);
    EXPECT_EQ(iterm.get_node()->get_id(), 7u);
    EXPECT_EQ(static_cast<int>(GNX_NET_ITERM::CONNECT_FLOATING), 2);
}

}  // namespace
