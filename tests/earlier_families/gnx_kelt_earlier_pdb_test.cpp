// What every earlier-family class's load holds a file to: an atom's stored
// type is one of its class's, and the transceiver clock unit PLL's period list
// has the class's length. Either fault fails the load with its reason instead
// of reaching an accessor that stops.

#include "../persist/gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_hssi_test_access.h"
#include "gnx_kelt_earlier_sys.h"
#include "gnx_kelt_load.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace earlier_load_checks_tests {

using namespace gnx_pdb_test;

const PDB_THUNK_INFO* const EARLIER_NODE = &GNX_KELT_NODE::s_thunk;

// A loaded atom of the class and type saved alone, then loaded back: the
// failure text, empty when the load succeeds.
template <class ATOM>
std::string load_failure_of(int type)
{
    std::unique_ptr<ATOM> atom(gnx_test_make_loaded_atom_of<ATOM>(GNX_WYSIWYG_TYPE(type), {}, {}));
    const auto image = image_of<GNX_KELT_NODE>(atom.get(), EARLIER_NODE);
    std::string failure;
    auto back = load_image_as<ATOM, GNX_KELT_NODE>(image, EARLIER_NODE, &failure);
    if (back != nullptr) return {};
    return failure.empty() ? "failed without a reason" : failure;
}

struct TYPE_CASE
{
    const char* class_name;
    std::function<std::string(int)> load_failure;
    int own_type;
    std::vector<int> other_types;
};

#define EARLIER_TYPE_CASE(CLS, OWN, ...) TYPE_CASE{#CLS, &load_failure_of<CLS>, OWN, {__VA_ARGS__}}

TEST(EarlierFamilyLoad, AnAtomOfATypeOutsideItsClassFailsItsLoad)
{
    // Types of a neighbouring class of the same family, a current atom type
    // and one beyond the table stand for "outside": the remote-update case is
    // the one whose foreign type would carry outputs its class lacks.
    const std::vector<TYPE_CASE> cases = {
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_CRCBLOCK, 10313, 10084, 10315, 13),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_TSDBLOCK, 10084, 10313, 5),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_RUBLOCK, 10332, 10313, 10315, 10511),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_DLL, 10506, 10313, 10302),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_DVN_IO, 10302, 10315, 0),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_CDR_RX, 10309, 10310, 10311),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_CDR_TX, 10310, 10309),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_CDR_XGM, 10311, 10309),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_MAC_MULT, 10303, 10304, 10017),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_MAC_OUT, 10503, 10502, 10016),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_TOLV_HIP, 10509, 13, 9999),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, 10490, 13),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, 10491, 13),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, 10494, 13),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_HSSI_CMU, 10492, 13),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, 10496, 13),
        EARLIER_TYPE_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, 10497, 13),
    };
    for (const TYPE_CASE& c : cases) {
        SCOPED_TRACE(c.class_name);
        EXPECT_EQ(c.load_failure(c.own_type), "");
        for (int other : c.other_types) {
            SCOPED_TRACE(other);
            EXPECT_EQ(c.load_failure(other), std::string("a ") + c.class_name + " atom of type " +
                                                 std::to_string(other) + ", a type outside its class's");
        }
    }
}

TEST(EarlierFamilyLoad, TheClockUnitPllLoadsOnlyItsOwnNumberOfPeriods)
{
    using ACCESS = GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS;
    const int count = GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM;
    for (std::size_t length : {std::size_t(count), std::size_t(0), std::size_t(count - 1), std::size_t(count + 1)}) {
        SCOPED_TRACE(length);
        std::unique_ptr<GNX_KELT_WYSIWYG_HSSI_CMU_PLL> pll(
            gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(GNX_WYSIWYG_TYPE(10493), {}, {}));
        ACCESS::set_periods(pll.get(), std::vector<std::int32_t>(length, 1250));
        std::string failure;
        auto back = load_image_as<GNX_KELT_WYSIWYG_HSSI_CMU_PLL, GNX_KELT_NODE>(
            image_of<GNX_KELT_NODE>(pll.get(), EARLIER_NODE), EARLIER_NODE, &failure);
        if (length == std::size_t(count)) {
            ASSERT_NE(back, nullptr) << failure;
            for (int i = 0; i < count; ++i) EXPECT_EQ(back->get_inclk_period(i), 1250);
        } else {
            EXPECT_EQ(back, nullptr);
            EXPECT_EQ(failure, "a transceiver clock unit PLL with " + std::to_string(length) +
                                   " input periods, not " + std::to_string(count));
        }
    }
}

}  // namespace earlier_load_checks_tests
