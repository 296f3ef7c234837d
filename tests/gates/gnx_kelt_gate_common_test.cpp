// What every gate class shares: visitor dispatch, names, cloning and the
// queries the node base leaves to its classes.

#include "gnx_gates_fixture.h"

#include "gnx_kelt_visitor.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <functional>

namespace {

class RECORDING_VISITOR : public GNX_KELT_VISITOR
{
public:
#define GNX_TEST_RECORD(CLASS, SUFFIX)                                                                                 \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { visited.push_back(#SUFFIX); }
    GNX_KELT_VISITOR_PURE_LIST(GNX_TEST_RECORD)
    GNX_KELT_VISITOR_EMPTY_LIST(GNX_TEST_RECORD)
#undef GNX_TEST_RECORD
    std::vector<std::string> visited;
};

TEST_F(GatesFixture, AcceptVisitorCallsTheClassOperation)
{
    RECORDING_VISITOR visitor;
    const std::pair<GNX_KELT_NODE*, const char*> cases[] = {
        {make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true), "buffer"},
        {make<GNX_KELT_BOUNDARY>(nullptr, GNX_BOUNDARY_TYPE(0), true), "boundary"},
        {make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true), "comb"},
        {make<GNX_KELT_DFF>(nullptr, true), "dff"},
        {make<GNX_KELT_IO>(nullptr, GNX_IO_BIDIR), "io"},
        {make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_OPDRN), "io_buf"},
        {make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, 0)), "lut"},
        {make<GNX_KELT_LATCH>(nullptr), "latch"},
        {make<GNX_KELT_MUX>(nullptr), "mux"},
        {make<GNX_KELT_CARRY_SUM>(nullptr), "carry_sum"},
        {make<GNX_KELT_TRI_BUS>(nullptr), "tri_bus"},
        {make<GNX_KELT_STATE>(nullptr, nullptr, GNX_KELT_STATE::CODE{}, false), "state"},
        {make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, 1, 1), "ram_slice"},
        {make<GNX_KELT_COMPONENT>("box", false), "component"},
    };
    for (const auto& [node, expected] : cases) {
        visitor.visited.clear();
        node->accept_visitor(&visitor);
        ASSERT_EQ(visitor.visited.size(), 1u);
        EXPECT_EQ(visitor.visited[0], expected);
    }
}

TEST_F(GatesFixture, OnlyTheIoNodeIsAPin)
{
    const GNX_KELT_NODE* gates[] = {
        make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true), make<GNX_KELT_BOUNDARY>(nullptr, 0, true),
        make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true),      make<GNX_KELT_DFF>(nullptr, true),
        make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI),
        make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, 0)),
        make<GNX_KELT_LATCH>(nullptr), make<GNX_KELT_MUX>(nullptr), make<GNX_KELT_CARRY_SUM>(nullptr),
        make<GNX_KELT_TRI_BUS>(nullptr),
        make<GNX_KELT_STATE>(nullptr, nullptr, GNX_KELT_STATE::CODE{}, false),
        make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, 1, 1),
        make<GNX_KELT_COMPONENT>("box", false),
    };
    for (const GNX_KELT_NODE* node : gates)
        EXPECT_FALSE(node->is_input() || node->is_output() || node->is_bidir()) << node->get_string_type_name();
}

TEST_F(GatesFixture, DebugAndTypeNames)
{
    struct CASE
    {
        std::function<GNX_KELT_NODE*()> build;
        const char* debug_suffix;
        const char* type_name;
    };
    const CASE cases[] = {
        {[&] { return make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT_LCELL, true); }, "sl", "BUF (SOFT_LCELL)"},
        {[&] { return make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_CASC, true); }, "C", "BUF (CASC)"},
        {[&] { return make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_EXP, true); }, "", "BUF (EXP)"},
        {[&] { return make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_TYPE(99), true); }, "", "BUFFER"},
        {[&] { return make<GNX_KELT_COMB>(nullptr, GNX_COMB_XOR, true); }, "", "COMB (XOR)"},
        {[&] { return make<GNX_KELT_COMB>(nullptr, GNX_COMB_NAME_KEEPER, true); }, "", "COMB (NAME_KEEPER)"},
        {[&] { return make<GNX_KELT_DFF>(nullptr, true); }, "q", "DFFE"},
        {[&] { return make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT); }, "i", "INPUT"},
        {[&] { return make<GNX_KELT_IO>(nullptr, GNX_IO_BIDIR); }, "b", "BIDIR"},
        {[&] { return make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_OPDRN); }, "w", "IO_BUF (OPDRN)"},
        {[&] { return make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI); }, "w", "IO_BUF (TRI)"},
        {[&] { return make<GNX_KELT_BOUNDARY>(nullptr, GNX_BOUNDARY_TYPE(2), true); }, "bound", "BOUNDARY"},
        {[&] { return make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, 0)); }, "L",
         "LUT"},
        {[&] { return make<GNX_KELT_LATCH>(nullptr); }, "h", "LATCH"},
        {[&] { return make<GNX_KELT_MUX>(nullptr); }, "m", "MUX21"},
        {[&] { return make<GNX_KELT_CARRY_SUM>(nullptr); }, "cs", "CARRY_SUM"},
        {[&] { return make<GNX_KELT_TRI_BUS>(nullptr); }, "tb", "TRI_BUS"},
        {[&] { return make<GNX_KELT_STATE>(nullptr, nullptr, GNX_KELT_STATE::CODE{}, false); }, "V", "STATE"},
        {[&] { return make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, 2, 2); }, "rs", "RAM"},
        {[&] { return make<GNX_KELT_COMPONENT>("box", true); }, "", "COMPONENT"},
    };
    for (const CASE& c : cases) {
        GNX_KELT_NODE::reset_debug_counter(42);
        GNX_KELT_NODE* node = c.build();
        EXPECT_EQ(node->get_debug_name(), std::string("_42") + c.debug_suffix) << c.type_name;
        EXPECT_EQ(node->get_string_type_name(), c.type_name);
    }
    auto* bad = make<GNX_KELT_COMB>(nullptr, GNX_COMB_TYPE(7), true);
    EXPECT_INTERNAL_ERROR(bad->get_string_type_name(), "Unsupported COMB type!");
}

// Clones keep class, name, fixed counts and the connections the clone type asks for.
TEST_F(GatesFixture, CloningKeepsClassNameAndConnections)
{
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|gate");
    GNX_TEST_NODE* source = driver();
    struct CASE
    {
        const char* label;
        GNX_KELT_NODE* node;
    };
    auto* buffer = make<GNX_KELT_BUFFER>(name, GNX_BUFFER_CLKLOCK, true);
    connect(buffer, 0, source, true);
    buffer->set_auto_gen();
    buffer->set_input_period(1250);
    buffer->set_clock_boost(3);
    auto* boundary = make<GNX_KELT_BOUNDARY>(name, GNX_BOUNDARY_TYPE(9), true);
    connect(boundary, 0, nullptr, true);
    boundary->set_keep_boundary(true);
    boundary->set_partition_id(4);
    auto* comb = make<GNX_KELT_COMB>(name, GNX_COMB_XOR, true);
    comb->add_unordered_fanin(0, false, source, 0);
    comb->add_unordered_fanin(0, true, nullptr, 0);
    auto* io_buf = make<GNX_KELT_IO_BUF>(name, GNX_IO_BUF_OPDRN);
    connect(io_buf, 0, source);
    auto* lut = make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(name), GNX_LUTMASK(6, 0x6));
    connect(lut, 1, source, true);
    connect(lut, 4, nullptr);
    auto* latch = make<GNX_KELT_LATCH>(name);
    connect(latch, 0, source);
    connect(latch, 3, nullptr, true);
    auto* mux = make<GNX_KELT_MUX>(name);
    connect(mux, 2, source, true);
    auto* carry_sum = make<GNX_KELT_CARRY_SUM>(name);
    connect(carry_sum, 1, source);
    auto* tri_bus = make<GNX_KELT_TRI_BUS>(name);
    tri_bus->add_unordered_fanin(0, io_buf);
    const CASE cases[] = {{"buffer", buffer}, {"boundary", boundary},   {"comb", comb},
                          {"io_buf", io_buf}, {"lut", lut},             {"latch", latch},
                          {"mux", mux},       {"carry_sum", carry_sum}, {"tri_bus", tri_bus}};

    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        for (auto type : {GNX_KELT_NODE::CLONE_CONNECTED, GNX_KELT_NODE::CLONE_UNCONNECTED}) {
            GNX_KELT_NODE* copy = nullptr;
            c.node->clone_node(nullptr, &copy, type);
            adopt(copy);
            EXPECT_EQ(copy->get_kelt_type(), c.node->get_kelt_type());
            EXPECT_EQ(copy->get_instance_name_id(), name->get_id());
            EXPECT_EQ(copy->get_ordered_input_count(), c.node->get_ordered_input_count());
            EXPECT_EQ(copy->get_output_count(), c.node->get_output_count());
            ASSERT_EQ(copy->get_input_count(), c.node->get_input_count());
            for (unsigned i = 0; i < copy->get_input_count(); ++i) {
                const GNX_KELT_ITERM* original = in(c.node, i);
                const GNX_KELT_ITERM* cloned = in(copy, i);
                ASSERT_EQ(cloned == nullptr, original == nullptr);
                if (original == nullptr) continue;
                EXPECT_EQ(cloned->is_inverted(), original->is_inverted());
                EXPECT_EQ(cloned->get_source(),
                          type == GNX_KELT_NODE::CLONE_CONNECTED ? original->get_source() : nullptr);
            }
            EXPECT_TRUE(copy->match_basic_features(c.node));
            EXPECT_EQ(copy->get_string_type_name(), c.node->get_string_type_name());
        }
    }

    GNX_KELT_BUFFER* buffer_copy = buffer->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(buffer_copy);
    EXPECT_TRUE(buffer_copy->is_auto_gen());
    EXPECT_EQ(buffer_copy->get_input_period(), 1250);
    EXPECT_EQ(buffer_copy->get_clock_boost(), 3u);

    // A boundary clone keeps only its type.
    GNX_KELT_BOUNDARY* boundary_copy = boundary->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(boundary_copy);
    EXPECT_EQ(boundary_copy->get_boundary_type(), 9);
    EXPECT_FALSE(boundary_copy->keep_boundary());
    EXPECT_EQ(boundary_copy->get_partition_id(), 0);
    EXPECT_EQ(boundary_copy->get_fed_by(), 0);
}

TEST_F(GatesFixture, MatchBasicFeaturesComparesTheFirstField)
{
    GNX_KELT_BUFFER soft(nullptr, GNX_BUFFER_SOFT, true);
    GNX_KELT_BUFFER soft2(nullptr, GNX_BUFFER_SOFT, true);
    GNX_KELT_BUFFER lcell(nullptr, GNX_BUFFER_LCELL, true);
    GNX_KELT_BUFFER bare(nullptr, GNX_BUFFER_SOFT, false);
    EXPECT_TRUE(soft.match_basic_features(&soft2));
    EXPECT_FALSE(soft.match_basic_features(&lcell));
    EXPECT_FALSE(soft.match_basic_features(&bare));  // different fixed input count
    GNX_KELT_BOUNDARY boundary(nullptr, 0, true);
    EXPECT_FALSE(soft.match_basic_features(&boundary));
    GNX_KELT_COMB and_cell(nullptr, GNX_COMB_AND, true);
    GNX_KELT_COMB or_cell(nullptr, GNX_COMB_OR, true);
    EXPECT_FALSE(and_cell.match_basic_features(&or_cell));
    GNX_KELT_DFF dff_a(nullptr, true);
    GNX_KELT_DFF dff_b(nullptr, true);
    dff_b.set_power_up_high(true);
    EXPECT_TRUE(dff_a.match_basic_features(&dff_b));
    // The classes without a first field of their own: kind and fixed input count only.
    GNX_KELT_LUT and_lut(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(2, 0x8));
    GNX_KELT_LUT or_lut(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(2, 0xE));
    EXPECT_TRUE(and_lut.match_basic_features(&or_lut));
    GNX_KELT_MUX mux(nullptr);
    GNX_KELT_LATCH latch(nullptr);
    GNX_KELT_TRI_BUS bus_a(nullptr);
    GNX_KELT_TRI_BUS bus_b(nullptr);
    EXPECT_FALSE(mux.match_basic_features(&latch));
    EXPECT_FALSE(latch.match_basic_features(&and_lut));
    EXPECT_TRUE(bus_a.match_basic_features(&bus_b));
    EXPECT_FALSE(bus_a.match_basic_features(&and_cell));
}

TEST_F(GatesFixture, DefaultConstructedGatesAreEmptyAndDirty)
{
    std::unique_ptr<GNX_KELT_NODE> nodes[] = {
        std::make_unique<GNX_KELT_BUFFER>(), std::make_unique<GNX_KELT_BOUNDARY>(), std::make_unique<GNX_KELT_COMB>(),
        std::make_unique<GNX_KELT_DFF>(),    std::make_unique<GNX_KELT_IO>(),       std::make_unique<GNX_KELT_IO_BUF>(),
        std::make_unique<GNX_KELT_LUT>(),    std::make_unique<GNX_KELT_LATCH>(),    std::make_unique<GNX_KELT_MUX>(),
        std::make_unique<GNX_KELT_CARRY_SUM>(), std::make_unique<GNX_KELT_TRI_BUS>(),
    };
    for (const auto& node : nodes) {
        EXPECT_EQ(node->get_input_count(), 0u);
        EXPECT_EQ(node->get_output_count(), 0u);
        EXPECT_TRUE(node->is_input_dirty() && node->is_output_dirty());
    }
}

// Each class's cast answers the node itself; the kind says which cast is safe.
TEST_F(GatesFixture, CastsOfTheClasses)
{
    auto* lut = make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, 0));
    auto* latch = make<GNX_KELT_LATCH>(nullptr);
    auto* mux = make<GNX_KELT_MUX>(nullptr);
    auto* carry_sum = make<GNX_KELT_CARRY_SUM>(nullptr);
    auto* tri_bus = make<GNX_KELT_TRI_BUS>(nullptr);
    const GNX_KELT_NODE* nodes[] = {lut, latch, mux, carry_sum, tri_bus};
    EXPECT_EQ(nodes[0]->cast_to_lut(), lut);
    EXPECT_EQ(nodes[1]->cast_to_latch(), latch);
    EXPECT_EQ(nodes[2]->cast_to_mux(), mux);
    EXPECT_EQ(nodes[3]->cast_to_carry_sum(), carry_sum);
    EXPECT_EQ(nodes[4]->cast_to_tri_bus(), tri_bus);
    const GNX_KELT_TYPE kinds[] = {GNX_KELT_TYPE_LUT, GNX_KELT_TYPE_LATCH, GNX_KELT_TYPE_MUX, GNX_KELT_TYPE_CARRY_SUM,
                                   GNX_KELT_TYPE_TRI_BUS};
    for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(nodes[i]->get_kelt_type(), kinds[i]);
}

// The position operations of the classes with named positions, at both ends.
TEST_F(GatesFixture, PositionOperationsAtBothEnds)
{
    struct CASE
    {
        const char* label;
        std::function<unsigned(unsigned)> prev, next;
        unsigned first, last;
        const char* prev_error;
        const char* next_error;
        unsigned next_fails_at;  // the first position whose next is an internal error
    };
    const CASE cases[] = {
        {"LUT", [](unsigned p) { return GNX_KELT_LUT::get_prev_iport(p); },
         [](unsigned p) { return GNX_KELT_LUT::get_next_iport(p); }, 0, GNX_KELT_LUT::get_last_iport(),
         "Can't get prev iport on port A for LUT", "Can't get next iport for GNX_LUTMASK_MAX_INPUTS", 5},
        {"latch", [](unsigned p) { return unsigned(GNX_KELT_LATCH::get_prev_iport(GNX_KELT_LATCH::INPUT_TYPE(p))); },
         [](unsigned p) { return unsigned(GNX_KELT_LATCH::get_next_iport(GNX_KELT_LATCH::INPUT_TYPE(p))); },
         GNX_KELT_LATCH::get_first_iport(), GNX_KELT_LATCH::get_last_iport(),
         "Can't get previous iport on port D_IN for a LATCH", "Can't get next iport on port PRESET for a LATCH", 5},
        {"MUX", [](unsigned p) { return unsigned(GNX_KELT_MUX::get_prev_iport(GNX_KELT_MUX::INPUT_TYPE(p))); },
         [](unsigned p) { return unsigned(GNX_KELT_MUX::get_next_iport(GNX_KELT_MUX::INPUT_TYPE(p))); },
         GNX_KELT_MUX::get_first_iport(), GNX_KELT_MUX::get_last_iport(),
         "Can't get previous iport on port DATA0 for a MUX", "Can't get next iport on port SELECT for a MUX", 3},
    };
    const unsigned expected_last[] = {5, 4, 2};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CASE& c = cases[i];
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.first, 0u);
        EXPECT_EQ(c.last, expected_last[i]);
        EXPECT_INTERNAL_ERROR_TEXT(c.prev(c.first), c.prev_error);
        EXPECT_EQ(c.prev(c.last), c.last - 1);
        EXPECT_EQ(c.next(c.first), 1u);
        EXPECT_EQ(c.next(c.next_fails_at - 1), c.next_fails_at);
        EXPECT_INTERNAL_ERROR_TEXT(c.next(c.next_fails_at), c.next_error);
    }
}

}  // namespace
