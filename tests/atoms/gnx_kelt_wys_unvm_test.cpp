// The user flash memory: defaults, clones, comparison and the content
// reload on a reconfiguration.

#include "gnx_atom_fixture.h"

#include <orvo_messages/msg_post.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

namespace {

// Tests the user flash memory atom: its default widths, that a clone copies every field, which
// fields match_basic_features compares, and how on_reconfig reloads content from the init file.
// flash() builds each atom with init file ufm.mif, and record() builds the GNX_RECONFIG_INFO
// passed to on_reconfig. on_reconfig checks the record's kind and file and marks its mif usage; it
// then works out the address range and calls the RAM-content loader, whose calls the
// gnx_set_ram_content_* hooks count, record and can make fail. A refused or failed load keeps the
// stored content.
constexpr auto UNVM_TYPE = GNX_WYSIWYG_TYPE(52);

class Unvm : public AtomFixture
{
protected:
    // on_reconfig compares this file name with the record's file, so every flash built here
    // matches record() by default.
    GNX_KELT_WYSIWYG_UNVM* flash(const char* path = "top|ufm")
    {
        auto* unvm = adopt(new GNX_KELT_WYSIWYG_UNVM(name(path), UNVM_TYPE));
        unvm->set_init_filename("ufm.mif");
        return unvm;
    }
    // The project directory and the global namespace are passed through to the loader unchanged.
    static GNX_RECONFIG_INFO record(const char* file = "ufm.mif")
    {
        return GNX_RECONFIG_INFO(file, "/proj", hdb_get_global_namespace());
    }
};

TEST_F(Unvm, Defaults)
{
    const GNX_KELT_WYSIWYG_UNVM* typed = adopt(new GNX_KELT_WYSIWYG_UNVM(name("top|a"), UNVM_TYPE));
    EXPECT_EQ(typed->get_address_width(), 7u);
    EXPECT_EQ(typed->get_data_width(), 16u);
    EXPECT_EQ(typed->get_kitfunction_erase_time(), 0u);
    EXPECT_EQ(typed->get_min_ufm_valid_addr(), 0);
    EXPECT_EQ(typed->get_init_filename(), "");
    EXPECT_TRUE(typed->get_content().empty());
    EXPECT_FALSE(typed->get_is_dual_boot());
    EXPECT_EQ(typed->get_output_count(), 3u);  // the type's own outputs only
    // The extra argument sets only the address width; the data width stays 16.
    const GNX_KELT_WYSIWYG_UNVM* wide = adopt(new GNX_KELT_WYSIWYG_UNVM(name("top|b"), 12, UNVM_TYPE));
    EXPECT_EQ(wide->get_address_width(), 12u);
    EXPECT_EQ(wide->get_data_width(), 16u);
    const GNX_KELT_WYSIWYG_UNVM* loaded = adopt(new GNX_KELT_WYSIWYG_UNVM());
    // The default constructor leaves both widths at 0.
    EXPECT_EQ(loaded->get_address_width(), 0u);
    EXPECT_EQ(loaded->get_data_width(), 0u);
}

TEST_F(Unvm, CloneEqualsTheOriginalInEveryField)
{
    GNX_KELT_WYSIWYG_UNVM* unvm = flash();
    // Each setter gets its own value, so a field copied from the wrong source would show up.
    unvm->set_kitfunction_erase_time(350);
    unvm->set_kitfunction_program_time(305);
    unvm->set_address_width(9);
    unvm->set_osc_sim_setting(2);
    unvm->set_content(ZOL_BOOL_VECTOR(std::string_view("1011")));
    unvm->set_data_width(32);
    unvm->set_identifier("id");
    unvm->set_part_name("part");
    unvm->set_min_valid_addr(1);
    unvm->set_max_valid_addr(2);
    unvm->set_min_ufm_valid_addr(3);
    unvm->set_max_ufm_valid_addr(4);
    unvm->set_addr_range1_end_addr(5);
    unvm->set_addr_range1_offset(6);
    unvm->set_addr_range2_offset(7);
    unvm->set_is_dual_boot(true);
    unvm->set_is_eram_skip(true);
    unvm->set_is_compressed_image(true);
    unvm->set_init_filename_sim("ufm_sim.mif");
    unvm->set_device_id("dev");

    GNX_KELT_NODE* copy_node = nullptr;
    // An unconnected clone with no target; the copy comes back through copy_node.
    unvm->clone_node(nullptr, &copy_node, GNX_KELT_NODE::CLONE_UNCONNECTED);
    // dynamic_cast confirms that the clone is still an UNVM rather than a plain atom.
    const auto* copy = adopt(dynamic_cast<GNX_KELT_WYSIWYG_UNVM*>(copy_node));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_instance_name(), unvm->get_instance_name());
    EXPECT_EQ(copy->get_init_filename(), "ufm.mif");
    EXPECT_EQ(copy->get_kitfunction_erase_time(), 350u);
    EXPECT_EQ(copy->get_kitfunction_program_time(), 305u);
    EXPECT_EQ(copy->get_address_width(), 9u);
    EXPECT_EQ(copy->get_osc_sim_setting(), 2u);
    EXPECT_EQ(copy->get_content(), unvm->get_content());
    EXPECT_EQ(copy->get_data_width(), 32u);
    EXPECT_EQ(copy->get_identifier(), "id");
    EXPECT_EQ(copy->get_part_name(), "part");
    EXPECT_EQ((std::vector<int>{copy->get_min_valid_addr(), copy->get_max_valid_addr(), copy->get_min_ufm_valid_addr(),
                                copy->get_max_ufm_valid_addr(), copy->get_addr_range1_end_addr(),
                                copy->get_addr_range1_offset(), copy->get_addr_range2_offset()}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(copy->get_is_dual_boot());
    EXPECT_TRUE(copy->get_is_eram_skip());
    EXPECT_TRUE(copy->get_is_compressed_image());
    EXPECT_EQ(copy->get_init_filename_sim(), "ufm_sim.mif");
    EXPECT_EQ(copy->get_device_id(), "dev");
    EXPECT_TRUE(copy->match_basic_features(unvm));
}

TEST_F(Unvm, MatchComparesAddressWidthAndContent)
{
    GNX_KELT_WYSIWYG_UNVM* a = flash("top|a");
    GNX_KELT_WYSIWYG_UNVM* b = flash("top|b");
    a->set_content(ZOL_BOOL_VECTOR(std::string_view("0110")));
    b->set_content(ZOL_BOOL_VECTOR(std::string_view("0110")));
    b->set_part_name("other part");  // not compared
    EXPECT_TRUE(a->match_basic_features(b));
    // A single differing bit fails the match, and so does a longer vector with the same prefix.
    b->set_content(ZOL_BOOL_VECTOR(std::string_view("0111")));
    EXPECT_FALSE(a->match_basic_features(b));
    b->set_content(ZOL_BOOL_VECTOR(std::string_view("01100")));
    EXPECT_FALSE(a->match_basic_features(b));
    b->set_content(a->get_content());
    // Equal content with a different address width fails too.
    b->set_address_width(8);
    EXPECT_FALSE(a->match_basic_features(b));
    // An atom of the same type that is no flash memory.
    EXPECT_FALSE(a->match_basic_features(atom(52)));
}

TEST_F(Unvm, ReconfigurationOfAnotherFileOrKind)
{
    GNX_KELT_WYSIWYG_UNVM* unvm = flash();
    GNX_RECONFIG_INFO other_kind = record();
    // A leading field of 1 marks a record of another kind: it is refused and marked as illegal mif
    // usage.
    other_kind.set_leading_field(1);
    EXPECT_FALSE(unvm->on_reconfig(&other_kind));
    EXPECT_EQ(other_kind.get_mif_file_usage(), GNX_RECONFIG_INFO::ILLEGAL_MIF_USAGE);
    // The same kind with a different file is refused and marked as not used by this node.
    GNX_RECONFIG_INFO other_file = record("boot.mif");
    EXPECT_FALSE(unvm->on_reconfig(&other_file));
    EXPECT_EQ(other_file.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);
    // Neither record reaches the loader.
    EXPECT_EQ(gnx_set_ram_content_call_count(), 0u);
}

TEST_F(Unvm, ReconfigurationLoadsTheUfmRange)
{
    struct CASE
    {
        const char* what;
        std::uint32_t address_width;
        std::int32_t min, max;
        std::uint32_t last;  // L, passed as the last address and as the logical depth
    };
    // L is max - min for a non-empty range: 13 - 10 = 3 and 4 - (-4) = 8. When min equals max the
    // whole space is taken, L = 2^(width mod 32) - 1, which gives 127 for width 7 and 1 for width
    // 33.
    const CASE cases[] = {
        {"empty range: the whole address space", 7, 5, 5, 127},
        {"empty range, address width taken modulo 32", 33, 0, 0, 1},
        {"normal range", 7, 10, 13, 3},
        {"negative addresses", 7, -4, 4, 8},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the loader's record, so each case sees exactly one call of its own.
        gnx_set_ram_content_reset_for_tests();
        GNX_KELT_WYSIWYG_UNVM* unvm = flash();
        unvm->set_address_width(c.address_width);
        unvm->set_min_ufm_valid_addr(c.min);
        unvm->set_max_ufm_valid_addr(c.max);
        unvm->set_content(ZOL_BOOL_VECTOR(std::string_view("101")));
        GNX_RECONFIG_INFO info = record();
        const bool loaded = unvm->on_reconfig(&info);
        // The matching file is marked as used even though the load is then refused.
        EXPECT_EQ(info.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
        ASSERT_EQ(gnx_set_ram_content_call_count(), 1u);
        const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
        EXPECT_EQ(call.project_dir, "/proj");
        EXPECT_EQ(call.file_name, "ufm.mif");
        // The other arguments are the same in every case: start at address 0 and bit 0, width 16
        // from the data width, no instance name or location, and interleave 1 and 1 without
        // interleaving.
        EXPECT_EQ(call.first_address, 0u);
        EXPECT_EQ(call.last_address, c.last);
        EXPECT_EQ(call.first_bit_number, 0u);
        EXPECT_EQ(call.logical_depth, c.last);
        EXPECT_EQ(call.logical_width, 16u);
        EXPECT_EQ(call.iname, nullptr);
        EXPECT_EQ(call.location, nullptr);
        EXPECT_EQ(call.name_space, hdb_get_global_namespace());
        EXPECT_EQ(call.data_width, 16u);
        EXPECT_EQ(call.interleave_width, 1u);
        EXPECT_EQ(call.interleave_offset, 1u);
        EXPECT_FALSE(call.interleaved);
        EXPECT_FALSE(call.flag);
        EXPECT_FALSE(call.error_text_given);
        // The loader takes L words deep and refuses last address L; a refused
        // load keeps the content.
        EXPECT_FALSE(loaded);
        EXPECT_EQ(unvm->get_content(), ZOL_BOOL_VECTOR(std::string_view("101")));
    }
}

TEST_F(Unvm, ReconfigurationThatCannotLoad)
{
    GNX_KELT_WYSIWYG_UNVM* unvm = flash();
    unvm->set_content(ZOL_BOOL_VECTOR(std::string_view("11")));
    // With the loader made to fail, on_reconfig returns false and keeps the content.
    gnx_set_ram_content_fail_for_tests(true);
    GNX_RECONFIG_INFO failing = record();
    EXPECT_FALSE(unvm->on_reconfig(&failing));
    EXPECT_EQ(unvm->get_content(), ZOL_BOOL_VECTOR(std::string_view("11")));

    // 2^31 words of 16 bits do not fit a bit vector: refused before loading.
    gnx_set_ram_content_reset_for_tests();
    unvm->set_address_width(31);
    GNX_RECONFIG_INFO too_large = record();
    EXPECT_FALSE(unvm->on_reconfig(&too_large));
    EXPECT_EQ(gnx_set_ram_content_call_count(), 0u);
    // A refusal before loading also keeps the content.
    EXPECT_EQ(unvm->get_content(), ZOL_BOOL_VECTOR(std::string_view("11")));

    unvm->set_min_ufm_valid_addr(10);
    unvm->set_max_ufm_valid_addr(9);
    GNX_RECONFIG_INFO inverted = record();
    // An inverted range is an internal error even with width 31 still set, and the loader is not
    // called.
    EXPECT_INTERNAL_ERROR_TEXT(unvm->on_reconfig(&inverted), "m_max_ufm_valid_addr >= m_min_ufm_valid_addr");
    EXPECT_EQ(gnx_set_ram_content_call_count(), 0u);
}

}  // namespace
