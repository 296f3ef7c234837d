// The memory slice gate: input positions, mode flags, matching, content
// reads, cloning and its sweep.

#include "gnx_gates_fixture.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <functional>

namespace {

GNX_RAM_FLAGS flags(std::initializer_list<GNX_RAM_FLAG_ENUM> list) { return GNX_RAM_FLAGS(list); }

// The address terms sit after the nine fixed inputs: write address bit k at position 9 + k, read
// address bit k at 9 + write width + k. For widths 3 and 2 that gives 14 ordered inputs, with
// write bits at 9 to 11 and read bits at 12 and 13.
TEST_F(GatesFixture, RamSliceAddressPositionsFollowTheWidths)
{
    struct CASE
    {
        std::uint32_t write_width, read_width;
    };
    // A width of zero on either side makes index 0 itself out of range for that side, so the error
    // checks below also cover an empty address.
    for (const CASE c : {CASE{3, 2}, CASE{0, 4}, CASE{5, 0}, CASE{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.write_width << "/" << c.read_width);
        auto* slice = make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, c.write_width, c.read_width);
        EXPECT_EQ(slice->get_kelt_type(), GNX_KELT_TYPE_RAM_SLICE);
        EXPECT_EQ(slice->get_ordered_input_count(), 9 + c.write_width + c.read_width);
        EXPECT_EQ(slice->get_output_count(), 1u);
        for (std::uint32_t k = 0; k < c.write_width; ++k) {
            // Every term is created with port type 0. Its position comes only from the set call,
            // and the next two checks confirm it both by position and by address index.
            GNX_KELT_ITERM* iterm = slice->create_input_term(DB_INPUT_PORT_TYPE(0));
            slice->set_write_address_term(iterm, k);
            EXPECT_EQ(slice->get_input_term(9 + k), iterm);
            EXPECT_EQ(slice->get_write_address_term(k), iterm);
        }
        for (std::uint32_t k = 0; k < c.read_width; ++k) {
            GNX_KELT_ITERM* iterm = slice->create_input_term(DB_INPUT_PORT_TYPE(0));
            slice->set_read_address_term(iterm, k);
            EXPECT_EQ(slice->get_input_term(9 + c.write_width + k), iterm);
            EXPECT_EQ(slice->get_read_address_term(k), iterm);
        }
        // An index equal to the width is one past the last bit and raises an internal error
        // carrying the asserted condition.
        EXPECT_INTERNAL_ERROR_TEXT(slice->get_write_address_term(c.write_width),
                                   "address_port < m_write_address_width");
        EXPECT_INTERNAL_ERROR_TEXT(slice->get_read_address_term(c.read_width), "address_port < m_read_address_width");
        // The setter keeps the same bound, so even a null term is refused by the range check.
        EXPECT_INTERNAL_ERROR_TEXT(slice->set_read_address_term(nullptr, c.read_width),
                                   "address_port < m_read_address_width");
    }

    // The named positions by port type.
    auto* slice = make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, 1, 1);
    // The port types of the nine fixed positions, in order: the port type at index i must map back
    // to input position i.
    const int port_types[] = {20, 35, 36, 39, 40, 41, 42, 34, 46};
    for (unsigned position = 0; position < 9; ++position)
        EXPECT_EQ(slice->get_input_port_number(DB_INPUT_PORT_TYPE(port_types[position])), position);
}

// The fixed positions run from 0 to 8, with DATA_IN first, CONTROL_7 just before READ_ENABLE, and
// READ_ENABLE last. Stepping before the first or past the last raises an internal error that names
// a port.
TEST_F(GatesFixture, RamSlicePositionOperationsAtBothEnds)
{
    using RS = GNX_KELT_RAM_SLICE;
    EXPECT_EQ(RS::get_first_iport(), 0u);
    EXPECT_EQ(RS::get_last_iport(), 8u);
    EXPECT_EQ(RS::get_prev_iport(RS::READ_ENABLE), RS::CONTROL_7);
    EXPECT_EQ(RS::get_next_iport(RS::DATA_IN), RS::CONTROL_1);
    EXPECT_EQ(RS::get_next_iport(RS::CONTROL_7), RS::READ_ENABLE);
    EXPECT_INTERNAL_ERROR_TEXT(RS::get_prev_iport(RS::DATA_IN), "Can't get previous iport on port DATA_IN for a RAM");
    EXPECT_INTERNAL_ERROR_TEXT(RS::get_next_iport(RS::INPUT_TYPE(9)),
                               "Can't get next iport on port READ_ENABLE for a RAM");
}

// Set and clear add or remove only the flags given, while copy replaces the whole set. Every
// operation that takes a second set needs both sets to be the same size.
TEST_F(GatesFixture, RamSliceModeFlagSets)
{
    auto* slice = make<GNX_KELT_RAM_SLICE>(nullptr, flags({GNX_RAM_FLAG_ROM, GNX_RAM_FLAG_ENUM(40)}), 1, 1);
    EXPECT_TRUE(slice->ram_mode_is(GNX_RAM_FLAG_ROM));
    EXPECT_TRUE(slice->ram_mode_is(GNX_RAM_FLAG_ENUM(40)));
    EXPECT_FALSE(slice->ram_mode_is(GNX_RAM_FLAG_DUAL_PORT));
    // Any common flag answers true; disjoint and empty sets answer false.
    EXPECT_TRUE(slice->ram_mode_is(flags({GNX_RAM_FLAG_DUAL_PORT, GNX_RAM_FLAG_ENUM(40)})));
    EXPECT_FALSE(slice->ram_mode_is(flags({GNX_RAM_FLAG_DUAL_PORT, GNX_RAM_FLAG_LAST})));
    EXPECT_FALSE(slice->ram_mode_is(GNX_RAM_FLAGS{}));

    // Setting adds to what the slice already has, whether it is given a set or one flag. After
    // these two calls the mode holds the two construction flags plus LAST and SINGLE_PORT.
    slice->set_ram_mode(flags({GNX_RAM_FLAG_LAST}));
    slice->set_ram_mode(GNX_RAM_FLAG_SINGLE_PORT);
    EXPECT_EQ(slice->get_ram_mode(),
              flags({GNX_RAM_FLAG_ROM, GNX_RAM_FLAG_ENUM(40), GNX_RAM_FLAG_LAST, GNX_RAM_FLAG_SINGLE_PORT}));
    // Clearing removes only the named flags that are present. DUAL_PORT was never set and the
    // empty set changes nothing, which leaves ENUM(40) and SINGLE_PORT.
    slice->clear_ram_mode(flags({GNX_RAM_FLAG_ROM, GNX_RAM_FLAG_DUAL_PORT}));
    slice->clear_ram_mode(GNX_RAM_FLAG_LAST);
    slice->clear_ram_mode(GNX_RAM_FLAGS{});
    EXPECT_EQ(slice->get_ram_mode(), flags({GNX_RAM_FLAG_ENUM(40), GNX_RAM_FLAG_SINGLE_PORT}));
    slice->copy_ram_mode(flags({GNX_RAM_FLAG_BIDIR_DUAL_PORT}));
    EXPECT_EQ(slice->get_ram_mode(), flags({GNX_RAM_FLAG_BIDIR_DUAL_PORT}));

    // A set of another size, as a damaged load could give.
    GNX_RAM_FLAGS short_set;
    // A default set has 89 flags, as the default-constructed slice below shows. A set of 64
    // therefore fails the size check in both the query and the setter.
    short_set.resize(64);
    EXPECT_INTERNAL_ERROR_TEXT(slice->ram_mode_is(short_set), "size() == rhs.size()");
    EXPECT_INTERNAL_ERROR_TEXT(slice->set_ram_mode(short_set), "size() == rhs.size()");

    // A default-constructed slice has an empty mode of 89 flags and no input terms at all, not
    // even the nine fixed ones.
    GNX_KELT_RAM_SLICE loaded;
    EXPECT_EQ(loaded.get_ram_mode().size(), 89u);
    EXPECT_FALSE(loaded.get_ram_mode().any());
    EXPECT_EQ(loaded.get_input_count(), 0u);
}

class RamSliceFixture : public GatesFixture
{
protected:
    // Builds a slice with every field set. The 3 and 2 come back as the write and read address
    // widths in the clone test, 8 is the last address, and the content is eight bits long.
    GNX_KELT_RAM_SLICE* make_slice()
    {
        HDB_NAMESPACE* ns = hdb_get_global_namespace();
        auto* slice = make<GNX_KELT_RAM_SLICE>(ns->find_or_create_path("top|mem"), 16, 4,
                                               flags({GNX_RAM_FLAG_DUAL_PORT}), ns->find_or_create_path("top|mem|bit2"),
                                               3, 2, 0, 8, 2);
        slice->set_content(ZOL_BOOL_VECTOR(std::string_view("10110010")));
        slice->set_mif_filename("mem.mif");
        return slice;
    }
};

// Each case changes one field of a fresh slice and checks the match in both directions, so the
// comparison must be symmetric. Names and the initialization file name take no part in it, while
// content (including its length) and the size, address, bit and mode fields do.
TEST_F(RamSliceFixture, MatchIgnoresNamesButNotContent)
{
    struct CASE
    {
        const char* label;
        std::function<void(GNX_KELT_RAM_SLICE*)> change;
        bool match;
    };
    const CASE cases[] = {
        {"same", [](GNX_KELT_RAM_SLICE*) {}, true},
        {"file name", [](GNX_KELT_RAM_SLICE* s) { s->set_mif_filename("other.mif"); }, true},
        {"logical name",
         [](GNX_KELT_RAM_SLICE* s) { s->set_logical_name(hdb_get_global_namespace()->find_or_create_path("x")); },
         true},
        {"one content bit", [](GNX_KELT_RAM_SLICE* s) { s->set_content(ZOL_BOOL_VECTOR(std::string_view("10110011"))); },
         false},
        {"content length", [](GNX_KELT_RAM_SLICE* s) { s->set_content(ZOL_BOOL_VECTOR(std::string_view("010110010"))); },
         false},
        {"depth", [](GNX_KELT_RAM_SLICE* s) { s->set_logical_depth(32); }, false},
        {"width", [](GNX_KELT_RAM_SLICE* s) { s->set_logical_width(8); }, false},
        {"first address", [](GNX_KELT_RAM_SLICE* s) { s->set_first_address(1); }, false},
        {"last address", [](GNX_KELT_RAM_SLICE* s) { s->set_last_address(7); }, false},
        {"bit", [](GNX_KELT_RAM_SLICE* s) { s->set_bit_number(3); }, false},
        {"mode", [](GNX_KELT_RAM_SLICE* s) { s->set_ram_mode(GNX_RAM_FLAG_ROM); }, false},
    };
    GNX_KELT_RAM_SLICE* reference = make_slice();
    for (const CASE& c : cases) {
        // A new slice per case keeps the changes of earlier cases from adding up.
        GNX_KELT_RAM_SLICE* other = make_slice();
        c.change(other);
        EXPECT_EQ(reference->match_basic_features(other), c.match) << c.label;
        EXPECT_EQ(other->match_basic_features(reference), c.match) << c.label;
    }
    // Other address widths give other fixed inputs; another class never matches.
    auto* wider = make<GNX_KELT_RAM_SLICE>(nullptr, flags({GNX_RAM_FLAG_DUAL_PORT}), 4, 2);
    EXPECT_FALSE(reference->match_basic_features(wider));
    // This node has 14 inputs, 1 output and the RAM slice type, the same counts as a slice with
    // widths 3 and 2 (9 + 3 + 2). It is still not a slice and fails the match.
    auto* stranger = make<GNX_TEST_NODE>(14u, 1u, GNX_KELT_TYPE_RAM_SLICE);
    EXPECT_FALSE(reference->match_basic_features(stranger));
}

TEST_F(RamSliceFixture, BitAtLocationStaysInsideSliceAndContent)
{
    // Location n reads the nth character counted from the right of the content string: location 1
    // reads the second from the right, '1', and location 7 reads the leftmost, '1'.
    GNX_KELT_RAM_SLICE* slice = make_slice();  // content "10110010", last address 8
    const bool expected[] = {false, true, false, false, true, true, false, true};
    for (std::uint32_t location = 0; location < 8; ++location)
        EXPECT_EQ(slice->get_bit_at_location(location), expected[location]) << location;
    // The last address itself is refused.
    EXPECT_INTERNAL_ERROR_TEXT(slice->get_bit_at_location(8), "location < m_last_address");
    // An address inside the slice that a shorter content does not hold.
    slice->set_content(ZOL_BOOL_VECTOR(std::string_view("0101")));
    // With content "0101", location 2 is the third character from the right, '1'. Location 5 is
    // below the last address 8 but past the four bits held, so the content size check stops it.
    EXPECT_TRUE(slice->get_bit_at_location(2));
    EXPECT_INTERNAL_ERROR_TEXT(slice->get_bit_at_location(5), "location < m_content.size()");
}

TEST_F(RamSliceFixture, CloneCopiesEveryFieldAndReconfigStops)
{
    GNX_KELT_RAM_SLICE* slice = make_slice();
    EXPECT_EQ(slice->get_logical_name(), hdb_get_global_namespace()->find_path("top|mem"));
    GNX_TEST_NODE* source = driver();
    // DATA_IN gets a driver so the connected clone can be checked for the same source.
    connect(slice, GNX_KELT_RAM_SLICE::DATA_IN, source);
    GNX_KELT_RAM_SLICE* copy = slice->clone(nullptr, GNX_KELT_NODE::CLONE_CONNECTED);
    adopt(copy);
    EXPECT_TRUE(slice->match_basic_features(copy));
    // The name ids are checked separately because the match leaves names out.
    EXPECT_EQ(copy->get_logical_name_id(), slice->get_logical_name_id());
    EXPECT_EQ(copy->get_instance_name_id(), slice->get_instance_name_id());
    EXPECT_EQ(copy->get_mif_filename(), "mem.mif");
    EXPECT_EQ(copy->get_content(), slice->get_content());
    EXPECT_EQ(copy->get_write_address_width(), 3u);
    EXPECT_EQ(copy->get_read_address_width(), 2u);
    EXPECT_EQ(copy->get_fanin(GNX_KELT_RAM_SLICE::DATA_IN)->get_source(), out(source));
    EXPECT_EQ(copy->get_output_count(), 1u);

    GNX_RECONFIG_INFO info;
    // Reconfiguration is not supported on this node and raises an internal error instead.
    EXPECT_INTERNAL_ERROR_TEXT(slice->on_reconfig(&info), "Sorry on_reconfig() not implemente for ram primitive.");
}

TEST_F(GatesFixture, RamSliceSweepMovesOutputInversion)
{
    auto* slice = make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, 1, 1);
    GNX_TEST_NODE* fanout_a = sink(out(slice));
    GNX_TEST_NODE* fanout_b = sink(out(slice), true);
    // With no inversion on the output there is nothing to move, and the sweep reports no change.
    EXPECT_FALSE(slice->mls_sweep(false));
    out(slice)->set_invert();
    // The dirty mark is cleared first, so the last check proves that the sweep set it.
    fanout_a->reset_input_dirty();
    // The sweep clears the output inversion and carries it into the fanout inputs: fanout_a's
    // input becomes inverted, while fanout_b's, made with the extra true argument, ends up not
    // inverted.
    EXPECT_TRUE(slice->mls_sweep(false));
    EXPECT_FALSE(out(slice)->is_inverted());
    EXPECT_TRUE(in(fanout_a)->is_inverted());
    EXPECT_FALSE(in(fanout_b)->is_inverted());
    EXPECT_TRUE(fanout_a->is_input_dirty());
}

}  // namespace
