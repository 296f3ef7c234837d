// Stored forms of the transceiver channel atoms: the atom part, then each
// class's members under their tags, read back into the same class.

#include "gnx_kelt_wys_cdr.h"

#include "../persist/gnx_kelt_pdb_stored_fields_support.h"
#include "gnx_cdr_test_access.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <orvo_devsymbols/dsym_atom_types.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace cdr_stored_form_tests {

using namespace gnx_pdb_test;
using ACCESS = GNX_KELT_WYSIWYG_CDR_TEST_ACCESS;

namespace {

// Every image is written and read through the base node's thunk, so the stored form alone has to
// rebuild the derived class.
const PDB_THUNK_INFO* const NODE = &GNX_KELT_NODE::s_thunk;

// Writes the object's image and reads it back as a base node, then returns it as T. A failed load
// reports the loader's failure text. A load that yields another class fails the second expectation
// and returns null.
template <class T>
std::unique_ptr<T> reload(T* object)
{
    std::string failure;
    GNX_KELT_NODE* back = load_image<GNX_KELT_NODE>(image_of<GNX_KELT_NODE>(object, NODE), NODE, &failure);
    EXPECT_NE(back, nullptr) << failure;
    EXPECT_EQ(dynamic_cast<T*>(back) != nullptr, back != nullptr) << "reloaded as another class";
    return std::unique_ptr<T>(dynamic_cast<T*>(back));
}

// The atoms are made by loading, not by the typed construction, so their members start at zero;
// the first test depends on this.
template <class T>
std::unique_ptr<T> loaded(GNX_WYSIWYG_TYPE type)
{
    return std::unique_ptr<T>(gnx_test_make_loaded_atom_of<T>(type, {}, {}));
}

// The range is inclusive: tags(841, 875) holds 35 values. `last` must not be below `first`, or the
// unsigned size wraps.
std::vector<std::uint32_t> tags(std::uint32_t first, std::uint32_t last)
{
    std::vector<std::uint32_t> all(last - first + 1);
    std::iota(all.begin(), all.end(), first);
    return all;
}

// Collects the tags of the fields saved between `first` and `last`, in the order saved_fields
// reports them. Comparing the result with tags() checks both presence and order.
template <class T>
std::vector<std::uint32_t> saved_tags(T* object, std::uint32_t first, std::uint32_t last)
{
    std::vector<std::uint32_t> found;
    for (const auto& [tag, texts] : saved_fields<GNX_KELT_NODE>(object, NODE, first, last)) found.push_back(tag);
    return found;
}

}  // namespace

TEST(CdrStoredForms, DefaultAtomsReloadAsTheirClassWithEverythingZero)
{
    auto rx = loaded<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    auto tx = loaded<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM);
    auto xgm = loaded<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM);
    auto rx_back = reload(rx.get());
    auto tx_back = reload(tx.get());
    auto xgm_back = reload(xgm.get());
    // Stops the test before the dereferences below if any reload came back null.
    ASSERT_TRUE(rx_back && tx_back && xgm_back);
    EXPECT_EQ(rx_back->get_wysiwyg_type(), GNX_DVN_CDR_RX_ENUM);
    // Each reloaded class keeps its own kelt type: 19, 20 and 21 for rx, tx and xgm.
    EXPECT_EQ(rx_back->get_kelt_type(), GNX_KELT_TYPE(19));
    EXPECT_EQ(rx_back->get_channel_width(), 0u);
    EXPECT_FALSE(rx_back->use_auto_bit_slip());
    EXPECT_TRUE(rx_back->get_align_pattern().empty());
    EXPECT_EQ(rx_back->get_synch_mode(), GNX_KELT_WYS_CDR_MODE_NONE);
    EXPECT_EQ(tx_back->get_kelt_type(), GNX_KELT_TYPE(20));
    EXPECT_EQ(ACCESS::name_id(tx_back.get()), 0u);
    EXPECT_FALSE(tx_back->use_fifo_mode());
    EXPECT_EQ(xgm_back->get_kelt_type(), GNX_KELT_TYPE(21));
    EXPECT_EQ(xgm_back->get_rx_ppm_setting_0(), 0u);
}

TEST(CdrStoredForms, EveryChangedMemberReadsBack)
{
    auto rx = loaded<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    ACCESS::change_every_member(rx.get());
    auto rx_back = reload(rx.get());
    ASSERT_TRUE(rx_back);
    // The table's rows in order: 1 .. 35, flags set, the pattern "1030".
    EXPECT_EQ(rx_back->get_channel_width(), 1u);
    // Numeric members read back as their row number, so the multiplier is 6 and the equalizer
    // setting is 26.
    EXPECT_EQ(rx_back->get_cruclk_multiplier(), 6u);
    EXPECT_TRUE(rx_back->use_cruclk_divider());
    EXPECT_TRUE(rx_back->for_engineering_sample_device());
    EXPECT_EQ(rx_back->get_equalizer_ctrl_setting(), 26);
    EXPECT_EQ(rx_back->get_self_test_mode(), 28);
    EXPECT_EQ(rx_back->get_bandwidth_type(), GNX_KELT_WYSIWYG_CDR_RX::BANDWIDTH_TYPE(29));
    EXPECT_EQ(rx_back->get_align_pattern(), "1030");
    EXPECT_EQ(rx_back->get_rate_matching_fifo_mode(), GNX_KELT_WYS_CDR_MODE(31));
    EXPECT_EQ(rx_back->get_synch_mode(), GNX_KELT_WYS_CDR_MODE(32));
    EXPECT_EQ(rx_back->get_cruclk_period(), 33);
    EXPECT_EQ(rx_back->get_recover_clk_period(), 35);

    auto tx = loaded<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM);
    ACCESS::change_every_member(tx.get());
    auto tx_back = reload(tx.get());
    ASSERT_TRUE(tx_back);
    // The transmitter's rows are numbered from 1 as well, so its name id reads 1 and its width
    // reads 2.
    EXPECT_EQ(ACCESS::name_id(tx_back.get()), 1u);
    EXPECT_EQ(tx_back->get_channel_width(), 2u);
    EXPECT_TRUE(tx_back->use_reverse_parallel_feedback());
    EXPECT_EQ(tx_back->get_vod_ctrl_setting(), 12);
    EXPECT_EQ(tx_back->get_termination(), 15);
    EXPECT_EQ(tx_back->get_transmit_protocol(), GNX_KELT_WYS_CDR_MODE(16));

    auto xgm = loaded<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM);
    ACCESS::change_every_member(xgm.get());
    auto xgm_back = reload(xgm.get());
    ASSERT_TRUE(xgm_back);
    EXPECT_EQ(ACCESS::name_id(xgm_back.get()), 1u);
    EXPECT_TRUE(xgm_back->allow_kxb_merging());
    EXPECT_EQ(xgm_back->get_digital_test_output_select(), 9u);
    EXPECT_EQ(xgm_back->get_tx_calibration_test_write_value(), 15u);
}

TEST(CdrStoredForms, MembersAreStoredUnderTheirTagsInOrder)
{
    auto rx = loaded<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    auto tx = loaded<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM);
    auto xgm = loaded<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM);
    // The receiver stores 35 tags (841..875), the transmitter 16 (888..903) and the XGMII block 15
    // (916..930), each with none skipped or reordered.
    EXPECT_EQ(saved_tags(rx.get(), 841, 875), tags(841, 875));
    EXPECT_EQ(saved_tags(tx.get(), 888, 903), tags(888, 903));
    EXPECT_EQ(saved_tags(xgm.get(), 916, 930), tags(916, 930));
    // The atom part comes first, under its name and the class's own tag.
    using PART = std::pair<GNX_KELT_NODE*, std::uint32_t>;
    // Each class's own tag is one below its first member tag: 840, 887 and 915.
    for (auto [object, tag] : {PART{rx.get(), 840}, PART{tx.get(), 887}, PART{xgm.get(), 915}}) {
        const std::vector<std::string> ops = saved_operations<GNX_KELT_NODE>(object, NODE);
        const auto first = std::find_if(ops.begin(), ops.end(), [](const std::string& op) {
            // rfind at position 0 acts as a prefix test, picking the first operation that starts
            // with "GNX_KELT_WYSIWYG ".
            return op.rfind("GNX_KELT_WYSIWYG ", 0) == 0;
        });
        ASSERT_NE(first, ops.end());
        // "GNX_KELT_WYSIWYG " is 17 characters, so the search from 17 finds the space that ends
        // the tag. substr then keeps the prefix and the tag; if no space follows, it keeps the
        // rest.
        EXPECT_EQ(first->substr(0, first->find(' ', 17)), "GNX_KELT_WYSIWYG " + std::to_string(tag));
    }
}

}  // namespace cdr_stored_form_tests
