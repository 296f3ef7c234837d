// What every gate class shares: visitor dispatch, names, cloning and the
// queries the node base leaves to its classes.

#include "gnx_gates_fixture.h"

#include "gnx_kelt_visitor.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <functional>

namespace {

// Records which visit method runs by expanding one override for each class in both visitor lists.
// Each override appends the suffix given to the macro, so a test sees exactly which class
// operation the dispatch chose.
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
    // One visitor is reused and cleared before each node, so each check sees only that node's
    // dispatch.
    RECORDING_VISITOR visitor;
    const std::pair<GNX_KELT_NODE*, const char*> cases[] = {
        {make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true), "buffer"},
        {make<GNX_KELT_BOUNDARY>(nullptr, GNX_BOUNDARY_TYPE(0), true), "boundary"},
        {make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true), "comb"},
        {make<GNX_KELT_DFF>(nullptr, true), "dff"},
        {make<GNX_KELT_IO>(nullptr, GNX_IO_BIDIR), "io"},
        {make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_OPDRN), "io_buf"},
        {make<GNX_KELT_STATE>(nullptr, nullptr, GNX_KELT_STATE::CODE{}, false), "state"},
        {make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, 1, 1), "ram_slice"},
        {make<GNX_KELT_COMPONENT>("box", false), "component"},
    };
    for (const auto& [node, expected] : cases) {
        visitor.visited.clear();
        // Each accept_visitor must call exactly one visit method, the one whose suffix matches the
        // node's class.
        node->accept_visitor(&visitor);
        ASSERT_EQ(visitor.visited.size(), 1u);
        EXPECT_EQ(visitor.visited[0], expected);
    }
}

TEST_F(GatesFixture, OnlyTheIoNodeIsAPin)
{
    // GNX_KELT_IO is left out of this list, and every other gate class here must report itself as
    // neither input, output nor bidirectional.
    const GNX_KELT_NODE* gates[] = {
        make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true), make<GNX_KELT_BOUNDARY>(nullptr, 0, true),
        make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true),      make<GNX_KELT_DFF>(nullptr, true),
        make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI),
        make<GNX_KELT_STATE>(nullptr, nullptr, GNX_KELT_STATE::CODE{}, false),
        make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, 1, 1),
        make<GNX_KELT_COMPONENT>("box", false),
    };
    for (const GNX_KELT_NODE* node : gates)
        EXPECT_FALSE(node->is_input() || node->is_output() || node->is_bidir()) << node->get_string_type_name();
}

TEST_F(GatesFixture, DebugAndTypeNames)
{
    // Each case builds its node lazily, so the debug counter can be reset just before
    // construction.
    struct CASE
    {
        std::function<GNX_KELT_NODE*()> build;
        const char* debug_suffix;
        const char* type_name;
    };
    // A buffer type outside the named ones, 99 here, falls back to the plain BUFFER name with no
    // suffix, while a DFF reports DFFE and a RAM slice reports RAM.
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
        {[&] { return make<GNX_KELT_STATE>(nullptr, nullptr, GNX_KELT_STATE::CODE{}, false); }, "V", "STATE"},
        {[&] { return make<GNX_KELT_RAM_SLICE>(nullptr, GNX_RAM_FLAGS{}, 2, 2); }, "rs", "RAM"},
        {[&] { return make<GNX_KELT_COMPONENT>("box", true); }, "", "COMPONENT"},
    };
    for (const CASE& c : cases) {
        // Resetting the counter to 42 before each build makes the debug name "_42" followed by the
        // class's suffix; COMB, COMPONENT and the EXP buffer add no suffix.
        GNX_KELT_NODE::reset_debug_counter(42);
        GNX_KELT_NODE* node = c.build();
        EXPECT_EQ(node->get_debug_name(), std::string("_42") + c.debug_suffix) << c.type_name;
        EXPECT_EQ(node->get_string_type_name(), c.type_name);
    }
    // A COMB type outside the supported set raises an internal error when its name is asked for,
    // instead of falling back the way buffers do.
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
    // The buffer carries extra settings and an inverted input, so the clone checks below have
    // something to copy.
    auto* buffer = make<GNX_KELT_BUFFER>(name, GNX_BUFFER_CLKLOCK, true);
    connect(buffer, 0, source, true);
    buffer->set_auto_gen();
    buffer->set_input_period(1250);
    buffer->set_clock_boost(3);
    auto* boundary = make<GNX_KELT_BOUNDARY>(name, GNX_BOUNDARY_TYPE(9), true);
    // A sourceless but inverted boundary input checks that inversion survives cloning even when
    // nothing is connected.
    connect(boundary, 0, nullptr, true);
    boundary->set_keep_boundary(true);
    boundary->set_partition_id(4);
    auto* comb = make<GNX_KELT_COMB>(name, GNX_COMB_XOR, true);
    // The comb gets two unordered fanins, one driven plainly and one sourceless but inverted.
    comb->add_unordered_fanin(0, false, source, 0);
    comb->add_unordered_fanin(0, true, nullptr, 0);
    auto* io_buf = make<GNX_KELT_IO_BUF>(name, GNX_IO_BUF_OPDRN);
    connect(io_buf, 0, source);
    const CASE cases[] = {{"buffer", buffer}, {"boundary", boundary}, {"comb", comb}, {"io_buf", io_buf}};

    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // Both clone kinds keep the class, the instance name, the counts and each terminal's
        // inversion; only CLONE_CONNECTED keeps sources, while CLONE_UNCONNECTED leaves every
        // source null.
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
                // A position that is empty in the original must be empty in the copy, and the
                // reverse must also hold.
                ASSERT_EQ(cloned == nullptr, original == nullptr);
                if (original == nullptr) continue;
                EXPECT_EQ(cloned->is_inverted(), original->is_inverted());
                EXPECT_EQ(cloned->get_source(),
                          type == GNX_KELT_NODE::CLONE_CONNECTED ? original->get_source() : nullptr);
            }
            // A copy must also match its original under match_basic_features and report the same
            // type name.
            EXPECT_TRUE(copy->match_basic_features(c.node));
            EXPECT_EQ(copy->get_string_type_name(), c.node->get_string_type_name());
        }
    }

    // CLONE_NO_INPUTS still carries over the buffer's auto-gen flag, input period and clock boost.
    GNX_KELT_BUFFER* buffer_copy = buffer->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(buffer_copy);
    EXPECT_TRUE(buffer_copy->is_auto_gen());
    EXPECT_EQ(buffer_copy->get_input_period(), 1250);
    EXPECT_EQ(buffer_copy->get_clock_boost(), 3u);

    // A boundary clone keeps only its type.
    GNX_KELT_BOUNDARY* boundary_copy = boundary->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(boundary_copy);
    EXPECT_EQ(boundary_copy->get_boundary_type(), 9);
    // keep_boundary falls back to false, and both the partition id and fed-by fall back to 0.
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
    // Two soft buffers match; a different buffer type, a buffer built without terms, or a gate of
    // another class does not.
    EXPECT_TRUE(soft.match_basic_features(&soft2));
    EXPECT_FALSE(soft.match_basic_features(&lcell));
    EXPECT_FALSE(soft.match_basic_features(&bare));  // different fixed input count
    GNX_KELT_BOUNDARY boundary(nullptr, 0, true);
    EXPECT_FALSE(soft.match_basic_features(&boundary));
    GNX_KELT_COMB and_cell(nullptr, GNX_COMB_AND, true);
    GNX_KELT_COMB or_cell(nullptr, GNX_COMB_OR, true);
    EXPECT_FALSE(and_cell.match_basic_features(&or_cell));
    // The DFF pair differs only in power-up and still matches, so power-up is not among the
    // compared features.
    GNX_KELT_DFF dff_a(nullptr, true);
    GNX_KELT_DFF dff_b(nullptr, true);
    dff_b.set_power_up_high(true);
    EXPECT_TRUE(dff_a.match_basic_features(&dff_b));
}

TEST_F(GatesFixture, DefaultConstructedGatesAreEmptyAndDirty)
{
    // Default construction yields no terminals and both dirty bits set, for each of the six
    // classes listed.
    std::unique_ptr<GNX_KELT_NODE> nodes[] = {
        std::make_unique<GNX_KELT_BUFFER>(), std::make_unique<GNX_KELT_BOUNDARY>(), std::make_unique<GNX_KELT_COMB>(),
        std::make_unique<GNX_KELT_DFF>(),    std::make_unique<GNX_KELT_IO>(),       std::make_unique<GNX_KELT_IO_BUF>(),
    };
    for (const auto& node : nodes) {
        EXPECT_EQ(node->get_input_count(), 0u);
        EXPECT_EQ(node->get_output_count(), 0u);
        EXPECT_TRUE(node->is_input_dirty() && node->is_output_dirty());
    }
}

}  // namespace
