// Searches, garbage collection and the sweep on a path of a million nodes:
// every walk must keep its own stack (correctness only; speed is measured
// in bench/).

#include "gnx_sweep_fixture.h"

namespace {

constexpr unsigned CHAIN = 1000000;

class LongChain : public SweepFixture
{
protected:
    // in -> c[CHAIN-1] -> ... -> c[0] -> out
    void build()
    {
        m_out = io(GNX_IO_OUTPUT);
        m_in = io(GNX_IO_INPUT);
        m_chain.reserve(CHAIN);
        GNX_KELT_NODE* reader = m_out;
        for (unsigned k = 0; k < CHAIN; ++k) {
            auto* c = new GNX_SWEEP_TEST_NODE(1, 1, GNX_KELT_TYPE_COMB);
            c->set_ordered_input_term(c->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
            nl.add_node(c, false);
            reader->get_input_term(0)->insert_fanin(c->get_output_term(0));
            m_chain.push_back(c);
            reader = c;
        }
        reader->get_input_term(0)->insert_fanin(m_in->get_output_term(0));
    }

    GNX_KELT_IO* m_out = nullptr;
    GNX_KELT_IO* m_in = nullptr;
    std::vector<GNX_KELT_NODE*> m_chain;
};

TEST_F(LongChain, MillionNodePathIsRankedCollectedAndSweptWithoutRecursion)
{
    build();

    nl.dfs_from_outputs(false, true, false, nullptr, true);
    EXPECT_EQ(rank(m_out), 1u);
    EXPECT_EQ(rank(m_in), 2u);
    EXPECT_EQ(rank(m_chain.back()), 3u);
    EXPECT_EQ(rank(m_chain.front()), CHAIN + 2);
    EXPECT_EQ(gnx_test::count_messages(11085), 1u);

    nl.dfs(GNX_IO_INPUT, false, false, false);
    EXPECT_EQ(rank(m_out), 1u);
    EXPECT_EQ(rank(m_chain.front()), 2u);
    EXPECT_EQ(rank(m_chain.back()), CHAIN + 1);
    EXPECT_EQ(rank(m_in), CHAIN + 2);

    nl.bfs();
    EXPECT_EQ(rank(m_in), 1u);

    nl.garbage_collect(false, true);
    EXPECT_NETLIST_SOUND(nl);
    nl.fast_garbage_collect(false, false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(nl.size(), std::uint64_t(CHAIN) + 2);

    // Unread, the whole path goes in one marking walk.
    m_out->get_input_term(0)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_VCC);
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(node_list(), (std::vector<GNX_KELT_NODE*>{m_out, m_in}));
    EXPECT_FALSE(m_in->get_output_term(0)->has_fanout());
}

}  // namespace
