// Stored forms of the configuration-block, DLL, I/O and hard-IP atoms: every
// field written and read back in its order and under its tag, the flags and
// the 32-bit operation mode kept exactly, the hard-IP atom's record reference
// (owned by its library, also when a load fails), and the registrations.

#include "../persist/gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_kelt_load.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_tolv_hip.h"
#include "gnx_settings_test_access.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace settings_stored_form_tests {

using namespace gnx_pdb_test;
using ACCESS = GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;

// The node base's thunk record is the root record for every save and load in this file.
const PDB_THUNK_INFO* const SETTINGS_NODE = &GNX_KELT_NODE::s_thunk;

template <class ATOM>
std::unique_ptr<ATOM> settings_reloaded(const std::vector<std::uint8_t>& image)
{
    std::string failure;
    // On failure, the loader's text goes into the test output and the result is null, so callers
    // check it with ASSERT_NE before using it.
    auto loaded = load_image_as<ATOM, GNX_KELT_NODE>(image, SETTINGS_NODE, &failure);
    EXPECT_NE(loaded, nullptr) << failure;
    return loaded;
}

// A changed atom stores its fields after the atom part in tag order, reloads
// as its own class with every field, and saves again to the same bytes.
template <class ATOM>
void settings_round_trip(int type, std::uint32_t base_tag, std::uint32_t first)
{
    std::unique_ptr<ATOM> atom(gnx_test_make_loaded_atom_of<ATOM>(GNX_WYSIWYG_TYPE(type), {}, {}));
    ACCESS::change_every_field(atom.get());
    const std::vector<std::string> names = ACCESS::field_names(atom.get());
    std::vector<std::string> expected_rows;
    // Each field name is paired with a consecutive tag from first, so first = 1510 gives "<name0>
    // 1510", "<name1> 1511" and so on.
    for (std::size_t i = 0; i < names.size(); ++i) expected_rows.push_back(names[i] + " " + std::to_string(first + i));

    const auto ops = saved_operations<GNX_KELT_NODE>(atom.get(), SETTINGS_NODE);
    // Only the rows tagged from first up to first + count - 1 are compared, so the field order and
    // the tags must both match.
    EXPECT_EQ(saved_rows(ops, first, std::uint32_t(first + names.size() - 1)), expected_rows);
    // The atom base part must open under base_tag; in each call below, first is base_tag + 1.
    EXPECT_NE(std::find(ops.begin(), ops.end(), "GNX_KELT_WYSIWYG " + std::to_string(base_tag) + " begin_object"),
              ops.end());

    const auto image = image_of<GNX_KELT_NODE>(atom.get(), SETTINGS_NODE);
    auto back = settings_reloaded<ATOM>(image);
    ASSERT_NE(back, nullptr);
    // No field may differ after the reload.
    EXPECT_EQ(ACCESS::differing_fields(atom.get(), back.get()), std::vector<std::string>{});
    EXPECT_EQ(back->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(type));
    EXPECT_EQ(back->get_kelt_type(), atom->get_kelt_type());
    // Saving the reloaded atom must reproduce the image byte for byte, so load and save stay
    // symmetric.
    EXPECT_EQ(image_of<GNX_KELT_NODE>(back.get(), SETTINGS_NODE), image);
}

TEST(SettingsStoredForm, EveryClassReloadsEveryField)
{
    {
        SCOPED_TRACE("CRC");
        settings_round_trip<GNX_KELT_WYSIWYG_CRCBLOCK>(10313, 1509, 1510);
    }
    {
        SCOPED_TRACE("TSD");
        settings_round_trip<GNX_KELT_WYSIWYG_TSDBLOCK>(10084, 1525, 1526);
    }
    {
        SCOPED_TRACE("RU");
        settings_round_trip<GNX_KELT_WYSIWYG_RUBLOCK>(10314, 1542, 1543);
    }
    {
        SCOPED_TRACE("DLL");
        settings_round_trip<GNX_KELT_WYSIWYG_DLL>(10506, 1560, 1561);
    }
    {
        SCOPED_TRACE("IO");
        settings_round_trip<GNX_KELT_WYSIWYG_DVN_IO>(10302, 1588, 1589);
    }
}

TEST(SettingsStoredForm, FlagsAndTheOperationModeKeepTheirExactValues)
{
    std::unique_ptr<GNX_KELT_WYSIWYG_DLL> dll(
        gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DLL>(GNX_WYSIWYG_TYPE(10506), {}, {}));
    // Two of the three DLL flags are set; use_upndnin must come back false, which shows that the
    // stored flags do not bleed into each other.
    dll->set_jitter_reduction(1);
    dll->set_use_upndninclkena(1);
    auto dll_back = settings_reloaded<GNX_KELT_WYSIWYG_DLL>(image_of<GNX_KELT_NODE>(dll.get(), SETTINGS_NODE));
    ASSERT_NE(dll_back, nullptr);
    EXPECT_TRUE(dll_back->get_jitter_reduction());
    EXPECT_FALSE(dll_back->get_use_upndnin());
    EXPECT_TRUE(dll_back->get_use_upndninclkena());

    // The all-ones mode checks that all 32 bits come back, not only the enumerated values.
    for (std::uint32_t mode : {0u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<GNX_KELT_WYSIWYG_RUBLOCK> ru(
            gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_RUBLOCK>(GNX_WYSIWYG_TYPE(10314), {}, {}));
        ru->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(mode));
        // Only the watchdog flag is set, so config_is_application must reload clear.
        ru->set_sim_init_watchdog_enabled(1);
        auto ru_back = settings_reloaded<GNX_KELT_WYSIWYG_RUBLOCK>(image_of<GNX_KELT_NODE>(ru.get(), SETTINGS_NODE));
        ASSERT_NE(ru_back, nullptr);
        EXPECT_EQ(std::uint32_t(ru_back->get_operation_mode()), mode);
        EXPECT_TRUE(ru_back->get_sim_init_watchdog_enabled());
        EXPECT_FALSE(ru_back->get_sim_init_config_is_application());
    }
}

// ---- the hard-IP atom -------------------------------------------------------------------------------

std::unique_ptr<GNX_KELT_WYSIWYG_TOLV_HIP> settings_hip(GNX_TOLV_HIP_INFO* info, bool processed)
{
    std::unique_ptr<GNX_KELT_WYSIWYG_TOLV_HIP> hip(
        gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TOLV_HIP>(GNX_WYSIWYG_TYPE(10509), {}, {}));
    // Attaches the record through the test access; the processed flag is set only when asked for.
    ACCESS::set_record(hip.get(), info);
    if (processed) hip->set_params_processed();
    return hip;
}

TEST(SettingsStoredForm, HardIpKeepsItsRecordAndFlag)
{
    auto hip = settings_hip(GNX_TOLV_HIP_INFO::create("pcie x4", 17), true);
    const auto ops = saved_operations<GNX_KELT_NODE>(hip.get(), SETTINGS_NODE);
    // The record reference is stored under 1633 and the flag under 1634, after the atom base part
    // that opens under 1632.
    EXPECT_EQ(saved_rows(ops, 1633, 1634),
              (std::vector<std::string>{"m_data 1633", "m_params_processed 1634"}));
    EXPECT_NE(std::find(ops.begin(), ops.end(), "GNX_KELT_WYSIWYG 1632 begin_object"), ops.end());

    const auto image = image_of<GNX_KELT_NODE>(hip.get(), SETTINGS_NODE);
    auto back = settings_reloaded<GNX_KELT_WYSIWYG_TOLV_HIP>(image);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(ACCESS::params_processed(back.get()));
    const GNX_TOLV_HIP_INFO* info = back->get_tolv_hip_info();
    ASSERT_NE(info, nullptr);
    // The reloaded atom gets a record object of its own, with the same block name and parameter
    // count.
    EXPECT_NE(info, hip->get_tolv_hip_info());
    EXPECT_EQ(info->get_block_name(), "pcie x4");
    EXPECT_EQ(info->get_parameter_count(), 17u);
    // The load's record belongs to the library, which frees it; deleting the atom does not.
    EXPECT_EQ(gnx_tolv_hip_info_count(), 2u);
    back.reset();
    // Deleting the reloaded atom leaves its record live; only the library reset frees the records.
    EXPECT_TRUE(gnx_tolv_hip_info_is_live(info));
    gnx_tolv_hip_info_reset_for_tests();
    EXPECT_EQ(gnx_tolv_hip_info_count(), 0u);

    // Without a record and with the flag clear.
    auto bare = settings_hip(nullptr, false);
    auto bare_back = settings_reloaded<GNX_KELT_WYSIWYG_TOLV_HIP>(image_of<GNX_KELT_NODE>(bare.get(), SETTINGS_NODE));
    ASSERT_NE(bare_back, nullptr);
    EXPECT_EQ(bare_back->get_tolv_hip_info(), nullptr);
    EXPECT_FALSE(ACCESS::params_processed(bare_back.get()));
}

TEST(SettingsStoredForm, AFailedLoadLeavesNoRecordBehind)
{
    auto hip = settings_hip(GNX_TOLV_HIP_INFO::create("serdes", 3), false);
    const auto image = image_of<GNX_KELT_NODE>(hip.get(), SETTINGS_NODE);
    // One record exists before any load is tried.
    ASSERT_EQ(gnx_tolv_hip_info_count(), 1u);
    // Every shortened image is refused, whichever object the load had reached.
    for (std::size_t keep = 1; keep < image.size(); keep += 3) {
        std::vector<std::uint8_t> cut(image.begin(), image.begin() + std::ptrdiff_t(keep));
        std::string failure;
        std::unique_ptr<GNX_KELT_NODE> loaded(load_image<GNX_KELT_NODE>(cut, SETTINGS_NODE, &failure));
        EXPECT_EQ(loaded, nullptr);
        // The count must stay at 1, so no refused load leaves an extra record live.
        EXPECT_EQ(gnx_tolv_hip_info_count(), 1u) << "after " << keep << " bytes";
    }
}

TEST(SettingsStoredForm, RegistrationsFillTheirRows)
{
    struct CASE
    {
        const PDB_THUNK_INFO* record;
        const char* name;
        std::uint32_t id;
        int line;
    };
    const CASE cases[] = {
        {&GNX_KELT_WYSIWYG_CRCBLOCK::s_thunk, "GNX_KELT_WYSIWYG_CRCBLOCK", 0x27A9A2B5u, 1518},
        {&GNX_KELT_WYSIWYG_TSDBLOCK::s_thunk, "GNX_KELT_WYSIWYG_TSDBLOCK", 0x6CED0866u, 1535},
        {&GNX_KELT_WYSIWYG_RUBLOCK::s_thunk, "GNX_KELT_WYSIWYG_RUBLOCK", 0x0C3404C0u, 1553},
        {&GNX_KELT_WYSIWYG_DLL::s_thunk, "GNX_KELT_WYSIWYG_DLL", 0x07274671u, 1581},
        {&GNX_KELT_WYSIWYG_DVN_IO::s_thunk, "GNX_KELT_WYSIWYG_DVN_IO", 0xD968338Bu, 1601},
        {&GNX_KELT_WYSIWYG_TOLV_HIP::s_thunk, "GNX_KELT_WYSIWYG_TOLV_HIP", 0xCC38AB33u, 1639},
    };
    // The list of class names in the order the library loads them.
    const auto& steps = gnx_kelt_library_load_steps();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record->stable_name(), std::string(c.name));
        EXPECT_EQ(c.record->class_id(), c.id);
        EXPECT_EQ(c.record->line(), c.line);
        EXPECT_TRUE(c.record->is_polymorphic());
        EXPECT_EQ(c.record->root(), GNX_KELT_NODE::s_thunk.root());
        // Each settings class must appear in the load steps.
        EXPECT_NE(std::find(steps.begin(), steps.end(), c.name), steps.end());
    }
    // Index of a name in the load steps, or the list's size if it is absent.
    const auto at = [&steps](const char* name) { return std::find(steps.begin(), steps.end(), name) - steps.begin(); };
    // The five settings classes follow GNX_ATOM_SYNTH_DATA in a row, DVN_IO is followed by CLKBUF,
    // and TOLV_HIP sits between CLKSELECT and CLK_DELAY_CTRL.
    EXPECT_EQ(at("GNX_ATOM_SYNTH_DATA") + 1, at("GNX_KELT_WYSIWYG_CRCBLOCK"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_CRCBLOCK") + 1, at("GNX_KELT_WYSIWYG_TSDBLOCK"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_TSDBLOCK") + 1, at("GNX_KELT_WYSIWYG_RUBLOCK"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_RUBLOCK") + 1, at("GNX_KELT_WYSIWYG_DLL"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_DLL") + 1, at("GNX_KELT_WYSIWYG_DVN_IO"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_DVN_IO") + 1, at("GNX_KELT_WYSIWYG_CLKBUF"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_CLKSELECT") + 1, at("GNX_KELT_WYSIWYG_TOLV_HIP"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_TOLV_HIP") + 1, at("GNX_KELT_WYSIWYG_CLK_DELAY_CTRL"));
}

}  // namespace settings_stored_form_tests
