// Stored forms of the DSP multiplier and output block: every field written
// and read back, the fields' order and tags, and their registrations.

#include "../persist/gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_kelt_load.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_mac_test_access.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace mac_stored_form_tests {

using namespace gnx_pdb_test;
using ACCESS = GNX_KELT_WYSIWYG_MAC_TEST_ACCESS;

const PDB_THUNK_INFO* const NODE = &GNX_KELT_NODE::s_thunk;

// Builds a loaded atom with one input port 12 and one output port 3, changes every field through
// the test access and then sets the dynamic mode. Because no field is left at its loaded value,
// any field the stored form drops or misreads shows up in unchanged_fields after the reload.
template <class MAC>
MAC* changed(int type)
{
    MAC* mac = gnx_test_make_loaded_atom_of<MAC>(GNX_WYSIWYG_TYPE(type), {DB_INPUT_PORT_TYPE(12)},
                                                 {DB_OUTPUT_PORT_TYPE(3)});
    ACCESS::change_every_field(mac);
    mac->set_mode(GNX_WYSIWYG_MAC_OUT_DYNAMIC);
    return mac;
}

// base_tag is the tag of the begin_object operation for the class. first and last bound the tags
// of the class's own field rows, and those rows must equal the access class's list exactly and in
// order.
template <class MAC>
void expect_round_trip(int type, std::uint32_t base_tag, std::uint32_t first, std::uint32_t last)
{
    std::unique_ptr<MAC> mac(changed<MAC>(type));
    const auto ops = saved_operations<GNX_KELT_NODE>(mac.get(), NODE);
    EXPECT_EQ(saved_rows(ops, first, last), ACCESS::field_rows<MAC>());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "GNX_KELT_WYSIWYG " + std::to_string(base_tag) + " begin_object"),
              ops.end());

    const auto image = image_of<GNX_KELT_NODE>(mac.get(), NODE);
    std::string failure;
    std::unique_ptr<GNX_KELT_NODE> loaded(load_image<GNX_KELT_NODE>(image, NODE, &failure));
    ASSERT_NE(loaded, nullptr) << failure;
    ASSERT_EQ(typeid(*loaded), typeid(MAC));
    const MAC* back = static_cast<const MAC*>(loaded.get());
    EXPECT_EQ(ACCESS::unchanged_fields(back), std::vector<std::string>{});
    EXPECT_EQ(back->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(type));
    EXPECT_EQ(back->get_kelt_type(), mac->get_kelt_type());
    EXPECT_TRUE(mac->match_basic_features(back));
    // Saving the reloaded atom again must give the identical image, so a field that reads back in
    // another form or order fails here even if unchanged_fields passes.
    EXPECT_EQ(image_of<GNX_KELT_NODE>(loaded.get(), NODE), image);
}

TEST(MacStoredForm, MultiplierReloadsEveryField)
{
    // The multiplier's rows run from 943 to 973, which is 31 tags directly after its base tag 942.
    expect_round_trip<GNX_KELT_WYSIWYG_MAC_MULT>(10303, 942, 943, 973);
}

TEST(MacStoredForm, OutputBlockReloadsEveryFieldInTagOrder)
{
    // From 986 to 1142 inclusive is 1142 - 986 + 1 = 157 tags, which matches the size asserted
    // below. The loop then ties each row's last word to its position: row 0 must end in 986 and
    // row 156 in 1142.
    expect_round_trip<GNX_KELT_WYSIWYG_MAC_OUT>(10374, 985, 986, 1142);
    const auto rows = ACCESS::field_rows<GNX_KELT_WYSIWYG_MAC_OUT>();
    ASSERT_EQ(rows.size(), 157u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].substr(rows[i].rfind(' ') + 1), std::to_string(986 + i));
}

TEST(MacStoredForm, RegistrationsFillTheirRows)
{
    struct CASE
    {
        const PDB_THUNK_INFO* record;
        const char* name;
        std::uint32_t id;
        int line;
    };
    // Each case pairs a class's thunk record with the stable name, class id and line it is
    // expected to report, and with a name that must appear among the library load steps.
    const CASE cases[] = {
        {&GNX_KELT_WYSIWYG_MAC_MULT::s_thunk, "GNX_KELT_WYSIWYG_MAC_MULT", 0x7AB629A4u, 978},
        {&GNX_KELT_WYSIWYG_MAC_OUT::s_thunk, "GNX_KELT_WYSIWYG_MAC_OUT", 0xA7B7F026u, 1147},
    };
    const auto& steps = gnx_kelt_library_load_steps();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record->stable_name(), std::string(c.name));
        EXPECT_EQ(c.record->class_id(), c.id);
        EXPECT_EQ(c.record->line(), c.line);
        EXPECT_NE(std::find(steps.begin(), steps.end(), c.name), steps.end());
    }
    // At their rows' places in the registration table.
    const auto at = [&steps](const char* name) { return std::find(steps.begin(), steps.end(), name) - steps.begin(); };
    EXPECT_LT(at("GNX_KELT_TRI_BUS"), at("GNX_KELT_WYSIWYG_MAC_MULT"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_MAC_MULT") + 1, at("GNX_KELT_WYSIWYG_MAC_OUT"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_MAC_OUT") + 1, at("GNX_KELT_WYSIWYG_RAM_BLOCK"));
}

}  // namespace mac_stored_form_tests
