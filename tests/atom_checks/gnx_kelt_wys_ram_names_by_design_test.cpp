// The logical RAM names of two designs in one process, one after the other and
// side by side, with the same RAM name: each design gets names of its own
// namespace, the netlists of one design share theirs, and a deleted
// namespace is forgotten before the next design is processed.

#include "gnx_ram_process_fixture.h"

#include "gnx_kelt_design_context.h"
#include "gnx_kelt_hierarchy.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>

#include <memory>

namespace {

// The two memory atoms that keep a list of logical names. Either gets the
// name "mem" below its unit: the LUT-RAM below its name's chained name, the
// type-43 block below its name's parent.
struct RAM_KIND
{
    const char* what;
    GNX_KELT_LOGICAL_NAMES list;
};

const RAM_KIND KINDS[] = {
    {"lutram", GNX_KELT_LOGICAL_NAMES::LUTRAM},
    {"ram_block", GNX_KELT_LOGICAL_NAMES::RAM_BLOCK},
};

class RamNamesByDesign : public RamProcessFixture
{
protected:
    // A memory atom of the kind, logical RAM name "mem", named under `unit` of
    // `design`, processed for `design`; answers the logical name it was given
    // ("mem" below the unit). Nothing of the atom points into the design
    // afterwards, so the namespace may go before the fixture ends.
    HDB_INSTANCE_NAME* process_in(const RAM_KIND& kind, HDB_NAMESPACE& design, const std::string& unit)
    {
        HDB_INSTANCE_NAME* unit_name = design.find_or_create_path(unit);
        HDB_INSTANCE_NAME* result = nullptr;
        // Names by id are the design's while it is processed, as in a program.
        HDB_NAME_MGR::set_current_namespace(&design);
        if (kind.list == GNX_KELT_LOGICAL_NAMES::LUTRAM) {
            // The atom's own name stays in the global namespace: only its chained name is the design's.
            GNX_KELT_WYSIWYG_GENERIC* lr =
                memory(gnx_test::LUTRAM_TYPE, ("lr" + std::to_string(++m_atoms)).c_str(), {{7388, "mem"}});
            lr->get_instance_name()->set_chained_name(unit_name);
            EXPECT_TRUE(GNX_KELT_WYS_PROCESS_PARAM::process_parameters(lr, &design));
            result = design.get_instance_name(std::uint32_t(number(lr, 7389)));
            lr->get_instance_name()->set_chained_name(nullptr);
        } else {
            // The block's own name is the design's, so the block sits in a level of the design:
            // a node's name ids are read in its level's namespace.
            HDB_INSTANCE_NAME* iname = design.find_or_create_path(unit + "|ram" + std::to_string(++m_atoms));
            iname->set_msg_location_schema(&m_schema);
            iname->set_option(WYS_DV_EC_LOGICAL_RAM_NAME, "mem");
            DBS_TRANSLATOR translator;
            define(translator.get_debug_string_name(GNX_WYSIWYG_TYPE(43)), 0, 0);
            GNX_KELT_HIERARCHY level;
            level.set_namespace(&design);
            auto ram = std::make_unique<GNX_KELT_WYSIWYG_RAM_BLOCK>(iname, GNX_WYSIWYG_TYPE(43));
            ram->set_hierarchy(&level);
            EXPECT_TRUE(GNX_KELT_WYS_PROCESS_PARAM::process_parameters(ram.get(), &design));
            result = ram->get_logical_name(A);
            ram->set_hierarchy(nullptr);
        }
        HDB_NAME_MGR::set_current_namespace(nullptr);
        return result;
    }
    static const LOGICAL_NAME_LIST& names(const RAM_KIND& kind)
    {
        return gnx_kelt_design_context().logical_names(kind.list);
    }

    unsigned m_atoms = 0;
};

TEST_F(RamNamesByDesign, OneAfterTheOtherTheFreedDesignIsForgotten)
{
    for (const RAM_KIND& kind : KINDS) {
        SCOPED_TRACE(kind.what);
        auto first = std::make_unique<HDB_NAMESPACE>("first");
        HDB_INSTANCE_NAME* first_name = process_in(kind, *first, "top|u1");
        ASSERT_NE(first_name, nullptr);
        EXPECT_EQ(first_name, first->find_path("top|u1|mem"));
        EXPECT_EQ(names(kind).size(), 1u);
        first.reset();  // the first design's namespace goes before the second is processed
        EXPECT_TRUE(names(kind).empty());

        HDB_NAMESPACE second("second");
        second.find_or_create_path("other|names|first");  // so that ids differ from the first design's
        HDB_INSTANCE_NAME* second_name = process_in(kind, second, "top|u1");
        ASSERT_NE(second_name, nullptr);
        EXPECT_EQ(second_name, second.find_path("top|u1|mem"));
        EXPECT_TRUE(second_name->test_flag(HDB_INSTANCE_NAME_FLAG_KEEP));
        EXPECT_EQ(names(kind).size(), 1u);
    }
}

TEST_F(RamNamesByDesign, SideBySideEachDesignKeepsItsOwnNames)
{
    for (const RAM_KIND& kind : KINDS) {
        SCOPED_TRACE(kind.what);
        auto first = std::make_unique<HDB_NAMESPACE>("first");
        HDB_NAMESPACE second("second");
        second.find_or_create_path("other|names|first");

        HDB_INSTANCE_NAME* first_name = process_in(kind, *first, "top|u1");
        HDB_INSTANCE_NAME* second_name = process_in(kind, second, "top|u1");
        ASSERT_NE(first_name, nullptr);
        ASSERT_NE(second_name, nullptr);
        EXPECT_EQ(second_name->get_namespace(), &second);
        EXPECT_EQ(second_name, second.find_path("top|u1|mem"));
        // Another netlist of the first design shares the first design's name.
        EXPECT_EQ(process_in(kind, *first, "top|u2"), first_name);
        EXPECT_EQ(names(kind).size(), 2u);

        first.reset();
        EXPECT_EQ(names(kind).size(), 1u);
        EXPECT_EQ(process_in(kind, second, "top|u2"), second_name);
        EXPECT_EQ(names(kind).size(), 1u);
    }
}

TEST_F(RamNamesByDesign, EndingTheDesignEmptiesTheLists)
{
    HDB_NAMESPACE design("design");
    gnx_kelt_design_context().begin_design();
    for (const RAM_KIND& kind : KINDS) process_in(kind, design, "top|u1");
    gnx_kelt_design_context().end_design();
    for (const RAM_KIND& kind : KINDS) EXPECT_TRUE(names(kind).empty()) << kind.what;
    EXPECT_EQ(gnx_kelt_design_context().get_flat_namespace(), nullptr);
}

}  // namespace
