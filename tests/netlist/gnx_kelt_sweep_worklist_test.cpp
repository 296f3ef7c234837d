// The dirty-node walk of the sweep against the reference walk of the whole
// list, where steps append, delete and dirty nodes in forward and backward
// passes.

#include "gnx_sweep_fixture.h"

#include "gnx_kelt_netlist_sweep.h"

#include <memory>
#include <tuple>

namespace {

// (reference walk, toggle_sweep)
class SweepWorklist : public SweepFixture, public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
protected:
    void TearDown() override
    {
        gnx_kelt_use_reference_sweep_walk_for_tests(false);
        SweepFixture::TearDown();
    }

    // A node read by an output pin whose step logs its label and runs `step`.
    GNX_SWEEP_TEST_NODE* logged(const std::string& label, std::function<bool(int call)> step = nullptr)
    {
        GNX_SWEEP_TEST_NODE* node = comb(0);
        connect(io(GNX_IO_OUTPUT), 0, node);
        auto calls = std::make_shared<int>(0);
        node->m_step = [this, label, step, calls](GNX_SWEEP_TEST_NODE*, bool) {
            log.push_back(label);
            return step ? step(++*calls) : false;
        };
        return node;
    }

    std::vector<std::string> log;
};

TEST_P(SweepWorklist, VisitsAppendedDeletedAndRedirtiedNodesAsTheListWalkDoes)
{
    const auto [reference, toggle] = GetParam();
    gnx_kelt_use_reference_sweep_walk_for_tests(reference);
    set_switch("toggle_sweep", toggle);

    GNX_SWEEP_TEST_NODE* b = nullptr;
    GNX_SWEEP_TEST_NODE* c = nullptr;
    // a: appends e and takes c out of the list, then is dirty again.
    logged("a", [&](int call) {
        if (call != 1) return false;
        // e: makes b dirty again.
        logged("e", [&](int) { return b->set_input_dirty(), false; });
        nl.delete_node(c);
        return true;
    });
    // b: on its second step appends f and is dirty again.
    b = logged("b", [&](int call) {
        if (call == 2) logged("f");
        return call == 2;
    });
    c = logged("c");
    logged("d");

    nl.sweep(true);
    delete c;
    // A forward pass reaches what it appends; a backward pass starts from the
    // last node listed when it starts.
    const std::vector<std::string> expected =
        toggle ? std::vector<std::string>{"a", "b", "d", "e", "b", "a", "b", "f"}
               : std::vector<std::string>{"a", "b", "d", "e", "a", "b", "f", "b"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(gnx_kelt_last_sweep_stats().passes, 3u);
}

// The netlist's lower-level adders and removers (the base and I/O-list forms)
// keep the worklist in step as add_node and delete_node do.
TEST_P(SweepWorklist, SeesNodesAddedAndTakenOutByTheLowerLevelCalls)
{
    const auto [reference, toggle] = GetParam();
    gnx_kelt_use_reference_sweep_walk_for_tests(reference);
    set_switch("toggle_sweep", toggle);

    GNX_SWEEP_TEST_NODE* c = nullptr;
    GNX_KELT_IO* pin = nullptr;
    // a: lists g with add_node_base, and takes c and an output pin out with
    // delete_node_base and delete_output_node.
    logged("a", [&](int call) {
        if (call != 1) return false;
        auto* g = new GNX_SWEEP_TEST_NODE(0, 1, GNX_KELT_TYPE_COMB, nullptr);
        g->m_step = [this](GNX_SWEEP_TEST_NODE*, bool) { return log.push_back("g"), false; };
        nl.add_node_base(g);
        connect(io(GNX_IO_OUTPUT), 0, g);
        EXPECT_TRUE(nl.delete_node_base(c));
        EXPECT_TRUE(nl.delete_output_node(pin));
        return false;
    });
    c = logged("c");
    pin = io(GNX_IO_OUTPUT);
    logged("d");

    nl.sweep(true);
    delete c;
    delete pin;
    // c is gone before its turn; the first pass is forward and reaches g.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "g"}));
}

INSTANTIATE_TEST_SUITE_P(Walks, SweepWorklist, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

}  // namespace
