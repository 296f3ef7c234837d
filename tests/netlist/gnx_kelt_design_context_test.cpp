// The design context: what it forgets when a namespace goes, when a design
// ends and when the tests reset it.

#include "gnx_kelt_design_context.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_tolv_hip_info.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DesignContext : public ::testing::Test
{
protected:
    // TearDown empties the shared context after every test, because each test reaches the same
    // context through gnx_kelt_design_context() and would otherwise see the names, flat namespace
    // and flags that the previous test left behind.
    void TearDown() override { context().clear(); }
    static GNX_KELT_DESIGN_CONTEXT& context() { return gnx_kelt_design_context(); }
};

TEST_F(DesignContext, ADeletedNamespaceIsForgottenAndNoOtherIs)
{
    // The namespace is held on the heap so the test can delete it partway through; both namespaces
    // then add an entry under the same name "mem", so the list holds two entries until one
    // namespace goes.
    auto gone = std::make_unique<HDB_NAMESPACE>("gone");
    HDB_NAMESPACE kept("kept");
    LOGICAL_NAME_LIST& names = context().logical_names(GNX_KELT_LOGICAL_NAMES::LUTRAM);
    names.push_back("mem", gone->find_or_create_path("top|mem"));
    names.push_back("mem", kept.find_or_create_path("top|mem"));
    context().set_flat_namespace(gone.get());

    // Deleting a namespace must remove only the list entries made from it, and must clear a flat
    // namespace that points at it; the surviving entry is the one whose root_serial matches the
    // root of kept.
    gone.reset();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.begin()->root_serial, kept.get_root()->get_serial());
    // With the duplicate gone, looking up "mem" against kept resolves to kept's own "top|mem"
    // instance.
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("mem", names, &kept), kept.find_path("top|mem"));
    EXPECT_EQ(context().get_flat_namespace(), nullptr);

    // A null flat namespace keeps the one set; deleting another keeps it too.
    context().set_flat_namespace(&kept);
    context().set_flat_namespace(nullptr);
    { HDB_NAMESPACE other("other"); }
    EXPECT_EQ(context().get_flat_namespace(), &kept);
}

TEST_F(DesignContext, HardIpRecordsGoWithTheirDesign)
{
    GNX_TOLV_HIP_INFO* outside = GNX_TOLV_HIP_INFO::create("outside", 1);  // made outside any design

    // Ended by the program.
    context().begin_design();
    GNX_TOLV_HIP_INFO* first = GNX_TOLV_HIP_INFO::create("first", 2);
    context().set_design_flag("checked", 1);
    // Ending a design drops the hard IP records created since begin_design, clears the design
    // flags and sets the design tag back to 0.
    context().end_design();
    EXPECT_FALSE(gnx_tolv_hip_info_is_live(first));
    EXPECT_FALSE(context().find_design_flag("checked"));
    EXPECT_EQ(gnx_tolv_hip_info_design_tag(), 0u);

    // Its namespace deleted.
    auto design = std::make_unique<HDB_NAMESPACE>("design");
    context().begin_design();
    GNX_TOLV_HIP_INFO* second = GNX_TOLV_HIP_INFO::create("second", 3);
    // Attaching the namespace ties the design to it, so deleting the namespace ends the design
    // just as end_design would.
    context().attach_design_namespace(design.get());
    context().set_design_flag("checked", 7);
    EXPECT_EQ(context().find_design_flag("checked"), 7);
    { HDB_NAMESPACE other("other"); }
    EXPECT_TRUE(gnx_tolv_hip_info_is_live(second));
    design.reset();
    EXPECT_FALSE(gnx_tolv_hip_info_is_live(second));
    EXPECT_FALSE(context().find_design_flag("checked"));

    // Beginning a design ends the one before.
    context().begin_design();
    GNX_TOLV_HIP_INFO* third = GNX_TOLV_HIP_INFO::create("third", 4);
    // A second begin_design without an end first ends the design that is open, so third is
    // dropped.
    context().begin_design();
    EXPECT_FALSE(gnx_tolv_hip_info_is_live(third));
    GNX_TOLV_HIP_INFO* fourth = GNX_TOLV_HIP_INFO::create("fourth", 5);
    EXPECT_TRUE(gnx_tolv_hip_info_is_live(fourth));

    EXPECT_TRUE(gnx_tolv_hip_info_is_live(outside));
    // Of the five records, only outside and fourth remain: first, second and third each went with
    // their design.
    EXPECT_EQ(gnx_tolv_hip_info_count(), 2u);
}

TEST_F(DesignContext, TheTestResetEmptiesIt)
{
    HDB_NAMESPACE design("design");
    context().logical_names(GNX_KELT_LOGICAL_NAMES::RAM_BLOCK).push_back("mem", design.find_or_create_path("m"));
    context().set_flat_namespace(&design);
    context().set_design_flag("checked", 1);
    // sw_apply_switches acts as the test reset here and empties all three kinds of state that were
    // just set.
    sw_apply_switches();
    EXPECT_TRUE(context().logical_names(GNX_KELT_LOGICAL_NAMES::RAM_BLOCK).empty());
    EXPECT_EQ(context().get_flat_namespace(), nullptr);
    EXPECT_FALSE(context().find_design_flag("checked"));
}

}  // namespace
