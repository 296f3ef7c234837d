// The obrum block RAM's ECC and data-out flags, the miskel-V block RAM's
// switch, and the earlier families' logical-name lists across designs.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_design_context.h"
#include "gnx_kelt_wys_earlier_memory.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_test_atoms.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_switches/sw_switches.h>

namespace earlier_memory_test {

// Type number whose parameter table SetUp fills with the single enable_ecc row.
constexpr int OBRUM_RAM = 10379;
constexpr GNX_RAM_PORT_ENUM A = GNX_RAM_PORT_A;
constexpr GNX_RAM_PORT_ENUM B = GNX_RAM_PORT_B;

class EarlierMemoryTest : public EarlierVisitFixture
{
protected:
    void SetUp() override
    {
        EarlierVisitFixture::SetUp();
        // Only OBRUM_RAM gets the row, a string with default WYS_FALSE. Type 10005 has no entry
        // under that name, so its enable_ecc option reads as absent.
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(OBRUM_RAM),
                             {gnx_test::param_row("enable_ecc", WYS_PARAM_TYPE(2938), WYS_PARAM_DATA_STRING, {},
                                                  WYS_FALSE)});
    }
    void TearDown() override
    {
        // The switch and the design context are global, so both are cleared before the base
        // teardown.
        sw_clear("gnx_kelt_dont_ie_on_miskelv_ram");
        gnx_kelt_design_context().clear();
        EarlierVisitFixture::TearDown();
    }
    std::string fresh(const char* path) { return std::string(path) + "_" + std::to_string(++m_names); }
    static bool flag(const GNX_KELT_WYSIWYG_RAM_BLOCK* ram, int f, GNX_RAM_PORT_ENUM port)
    {
        // Flags are kept per port, and the test checks both A and B.
        return ram->ram_mode_is(GNX_RAM_FLAG_ENUM(f), port);
    }
    int m_names = 0;
};

TEST_F(EarlierMemoryTest, ObrumBlockRamEccAndDataOutFlags)
{
    struct CASE
    {
        int type;
        const char* ecc;  // null: absent
        bool port_b_data_out;
        bool flag82, flag83;
    } cases[] = {
        {OBRUM_RAM, nullptr, false, false, false},
        {OBRUM_RAM, "TRUE", false, true, false},
        {OBRUM_RAM, "false", true, false, true},  // flag 9 on port B still gives 83
        {10005, "true", false, false, false},     // a type without the parameter's name: absent
    };
    // "TRUE" sets flag 82 on both ports. "false" with flag 9 already set on port B gives flag 83
    // on both ports and 82 on neither.
    for (const CASE& c : cases) {
        EARLIER_OPTIONS options;
        if (c.ecc != nullptr) options.push_back({"enable_ecc", c.ecc});
        auto* ram = make<GNX_KELT_WYSIWYG_RAM_BLOCK>(c.type, fresh("top|obrum_ram").c_str(), options);
        // Set before the visit, so the visit sees it.
        if (c.port_b_data_out) ram->set_ram_mode(GNX_RAM_FLAG_ENUM(9), B);
        m_process.visit_obrum_ram_block(ram);
        for (GNX_RAM_PORT_ENUM port : {A, B}) {
            EXPECT_EQ(flag(ram, 82, port), c.flag82) << (c.ecc ? c.ecc : "absent");
            EXPECT_EQ(flag(ram, 83, port), c.flag83) << (c.ecc ? c.ecc : "absent");
        }
    }
    GNX_KELT_WYSIWYG* plain = make<GNX_KELT_WYSIWYG>(OBRUM_RAM, fresh("top|plain").c_str(), {{"enable_ecc", "true"}});
    // An atom of the RAM type but not of the block-RAM class fails the result without stopping,
    // while a null atom stops at the cast check.
    m_process.visit_obrum_ram_block(plain);
    EXPECT_FALSE(m_process.m_result);
    const auto stop = stop_of([&] { m_process.visit_obrum_ram_block(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "ram_wys != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_obrum_ec");
}

TEST_F(EarlierMemoryTest, MiskelvBlockRamNeedsItsSwitch)
{
    auto* ram = make<GNX_KELT_WYSIWYG_RAM_BLOCK>(43, fresh("top|miskelv").c_str(),
                                                 {{WYS_DV_OPERATION_MODE, "single_port"}});
    // Without the switch, the visit stops before any processing, so flag 4 on port A stays clear.
    const auto stop = stop_of([&] { m_process.visit_miskelv_ram_block(ram); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "Illegal Miskel V RAM KELT. It should reuse Tovren V RAM");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_miskelv");
    EXPECT_FALSE(flag(ram, 4, A));

    // With the switch on, the same atom goes on to full processing, which sets flag 4.
    sw_set_bool("gnx_kelt_dont_ie_on_miskelv_ram", true);
    m_process.visit_miskelv_ram_block(ram);
    EXPECT_TRUE(flag(ram, 4, A));  // the option-based RAM block's processing ran
    EXPECT_TRUE(m_process.m_result);
}

// The three lists keep no instance name across a namespace's end: a design's
// names are never handed to the next one.
TEST_F(EarlierMemoryTest, LogicalNameListsForgetAFreedNamespace)
{
    struct LIST
    {
        const char* what;
        LOGICAL_NAME_LIST& (*list)();
    } lists[] = {
        {"dvn RAM", &gnx_kelt_wys_dvn_ram_logical_names},
        {"obrum LUT-RAM", &gnx_kelt_wys_obrum_lutram_logical_names},
        {"jvw LUT-RAM", &gnx_kelt_wys_jvw_lutram_logical_names},
    };
    for (const LIST& l : lists) {
        // Each list gets an entry bound to an instance name in a namespace that is freed right
        // after.
        auto first = std::make_unique<HDB_NAMESPACE>("first");
        HDB_INSTANCE_NAME* old_name = first->find_or_create_path("top|ram_x");
        l.list().push_back("ram_x", old_name);
        EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram_x", l.list(), first.get()), old_name) << l.what;
        first.reset();  // the first design's namespace is freed
        // Freeing the namespace removes its entries from the list.
        EXPECT_TRUE(l.list().empty()) << l.what;

        HDB_NAMESPACE second("second");
        HDB_NAMESPACE third("third");
        HDB_INSTANCE_NAME* new_name = second.find_or_create_path("top|ram_x");
        // The same path in a new namespace is not found until it is pushed.
        EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram_x", l.list(), &second), nullptr) << l.what;
        l.list().push_back("ram_x", new_name);
        EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram_x", l.list(), &second), new_name) << l.what;
        // Lookups match the namespace as well: third has no ram_x entry, although the name text
        // matches.
        EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram_x", l.list(), &third), nullptr) << l.what;
    }
}

}  // namespace earlier_memory_test
