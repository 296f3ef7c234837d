// A netlist mixing the LUT, latch, multiplexer, carry-sum and tri-state bus
// with the other gate classes, swept by the netlist's sweep to its fixpoint.

#include "gnx_gates_fixture.h"
#include "gnx_netlist_check.h"
#include "gnx_test_messages.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <algorithm>

namespace {

class GatesNetlist : public GatesFixture
{
protected:
    static HDB_INSTANCE_NAME* name(const char* path) { return hdb_get_global_namespace()->find_or_create_path(path); }
    template <class NODE, class... ARGS>
    NODE* add(ARGS&&... args)
    {
        auto* node = new NODE(std::forward<ARGS>(args)...);
        m_netlist.add_node(node, true);
        return node;
    }
    GNX_KELT_IO* pin(const char* path, GNX_IO_TYPE type)
    {
        auto* io = add<GNX_KELT_IO>(name(path), type);
        if (io->get_input_term(0) == nullptr)
            io->set_ordered_input_term(io->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        return io;
    }
    bool holds(const GNX_KELT_NODE* node)
    {
        const auto nodes = m_netlist.nodes();
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    }

    GNX_KELT_NETLIST m_netlist;
};

TEST_F(GatesNetlist, SweepsToItsFixpoint)
{
    m_netlist.prepare_for_use();
    m_netlist.set_own_all_nodes(true);
    GNX_KELT_IO* a = pin("a", GNX_IO_INPUT);
    GNX_KELT_IO* b = pin("b", GNX_IO_INPUT);
    GNX_KELT_IO* s = pin("s", GNX_IO_INPUT);

    // The multiplexer selects a (select tied to GND).
    auto* mux = add<GNX_KELT_MUX>(name("top|m"));
    connect(mux, GNX_KELT_MUX::DATA0, a);
    connect(mux, GNX_KELT_MUX::DATA1, b);
    connect(mux, GNX_KELT_MUX::SELECT, nullptr, true);
    // NOT(mux AND VCC), read inverted: a again.
    auto* lut1 = add<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(name("top|l1")), GNX_LUTMASK(2, 0x7));
    connect(lut1, 0, mux);
    connect(lut1, 1, nullptr);
    for (unsigned i = 2; i < 6; ++i) lut1->set_ordered_input_term(lut1->create_input_term(DB_INPUT_PORT_TYPE(0)), i);
    out(lut1)->set_invert();
    // A latch that is always enabled: a wire of lut1.
    auto* latch = add<GNX_KELT_LATCH>(name("top|h"));
    connect(latch, GNX_KELT_LATCH::D_IN, lut1);
    connect(latch, GNX_KELT_LATCH::ENABLE, nullptr);
    connect(latch, GNX_KELT_LATCH::ENABLE2, nullptr);
    connect(latch, GNX_KELT_LATCH::CLEAR, nullptr, true);
    connect(latch, GNX_KELT_LATCH::PRESET, nullptr, true);
    // The carry-sum cell passes the latch on output 0 and GND on output 1.
    auto* carry = add<GNX_KELT_CARRY_SUM>(name("top|cs"));
    connect(carry, 0, latch);
    connect(carry, 1, nullptr, true);
    // b AND output 1: GND, passed through a soft buffer to o2.
    auto* gate = add<GNX_KELT_COMB>(name("top|g"), GNX_COMB_AND, true);
    gate->add_unordered_fanin(0, false, b, 0);
    gate->add_unordered_fanin(0, false, carry, 1);
    auto* buffer = add<GNX_KELT_BUFFER>(name("top|buf"), GNX_BUFFER_SOFT, true);
    connect(buffer, 0, gate);
    // b XOR the gate: b once the gate is GND.
    auto* lut2 = add<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(name("top|l2")), GNX_LUTMASK(2, 0x6));
    connect(lut2, 0, b);
    connect(lut2, 1, gate);
    for (unsigned i = 2; i < 6; ++i) lut2->set_ordered_input_term(lut2->create_input_term(DB_INPUT_PORT_TYPE(0)), i);
    // A tri-state buffer on output 0 drives a bidirectional pin through a bus
    // that lists the buffer twice.
    auto* tri = add<GNX_KELT_IO_BUF>(name("top|tri"), GNX_IO_BUF_TRI);
    connect(tri, GNX_KELT_IO_BUF::D_IN, carry, false, 0);
    connect(tri, GNX_KELT_IO_BUF::OE, s);
    auto* bus = add<GNX_KELT_TRI_BUS>(name("top|bus"));
    bus->add_unordered_fanin(0, tri);
    bus->add_unordered_fanin(0, tri);
    GNX_KELT_IO* pad = pin("pad", GNX_IO_BIDIR);
    in(pad)->insert_fanin(out(bus));

    GNX_KELT_IO* o1 = pin("o1", GNX_IO_OUTPUT);
    in(o1)->insert_fanin(out(carry, 0));
    GNX_KELT_IO* o2 = pin("o2", GNX_IO_OUTPUT);
    in(o2)->insert_fanin(out(buffer));
    GNX_KELT_IO* o3 = pin("o3", GNX_IO_OUTPUT);
    in(o3)->insert_fanin(out(lut2));
    ASSERT_TRUE(m_netlist.sweep(true));
    EXPECT_NETLIST_SOUND(m_netlist);

    const std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> labels = {
        {out(a), "a"}, {out(b), "b"}, {out(s), "s"}, {out(carry, 0), "cs"}, {out(tri), "tri"}, {out(bus), "bus"}};
    EXPECT_EQ(describe(in(o1), labels), "cs");
    EXPECT_EQ(describe(in(carry, 0), labels), "a");
    EXPECT_EQ(describe(in(o2), labels), "GND");
    EXPECT_EQ(describe(in(o3), labels), "b");
    EXPECT_EQ(describe(in(pad), labels), "bus");
    ASSERT_EQ(bus->get_input_count(), 1u);
    EXPECT_EQ(describe(in(bus), labels), "tri");
    // Removed nodes are only compared, never read.
    const std::pair<const GNX_KELT_NODE*, const char*> gone[] = {{mux, "mux"},   {lut1, "lut1"},     {latch, "latch"},
                                                                 {gate, "gate"}, {buffer, "buffer"}, {lut2, "lut2"}};
    for (const auto& [node, text] : gone) EXPECT_FALSE(holds(node)) << text;
    for (const GNX_KELT_NODE* kept : std::initializer_list<const GNX_KELT_NODE*>{carry, tri, bus})
        EXPECT_TRUE(holds(kept)) << kept->get_string_type_name();
    EXPECT_EQ(gnx_test::message_ids(), std::vector<std::uint32_t>{14026});

    EXPECT_FALSE(m_netlist.sweep(true));
    EXPECT_NETLIST_SOUND(m_netlist);
}

}  // namespace
