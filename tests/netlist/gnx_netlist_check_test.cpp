// The netlist self-check of the tests finds each kind of broken link and names the node.

#include "gnx_netlist_check.h"
#include "gnx_sweep_fixture.h"

namespace {

class NetlistCheck : public SweepFixture
{
protected:
    void SetUp() override
    {
        SweepFixture::SetUp();
        in = io(GNX_IO_INPUT);
        and_gate = gate(GNX_COMB_AND, {in, in});
        out = io(GNX_IO_OUTPUT);
        connect(out, 0, and_gate);
    }
    std::string problems(bool ranks = false)
    {
        std::string text;
        for (const std::string& p : gnx_test::netlist_problems(nl, {.ranks_from_outputs = ranks})) text += p + "\n";
        return text;
    }

    GNX_KELT_IO* in = nullptr;
    GNX_KELT_COMB* and_gate = nullptr;
    GNX_KELT_IO* out = nullptr;
};

TEST_F(NetlistCheck, SoundNetlistHasNoProblems)
{
    EXPECT_EQ(problems(), "");
    nl.dfs_from_outputs(false, false, false, nullptr, true);
    EXPECT_EQ(problems(true), "");
    EXPECT_NETLIST_RANKED(nl);
}

TEST_F(NetlistCheck, EachBrokenLinkNamesTheNode)
{
    const std::string gate_name = "node " + and_gate->get_debug_name() + " (" + and_gate->get_string_type_name() + ")";
    const std::string in_name = "node " + in->get_debug_name() + " (" + in->get_string_type_name() + ")";

    nl.add_node(and_gate, false);
    EXPECT_EQ(problems(), gate_name + ": listed 2 times in the node list\n");
    nl.delete_node(and_gate);

    and_gate->set_flags(GNX_KELT_MARKED_FOR_DELETION);
    EXPECT_EQ(problems(), gate_name + ": is still marked for deletion\n");
    and_gate->clear_flags(GNX_KELT_MARKED_FOR_DELETION);

    // An input taken out of its node while still on the driver's chain.
    GNX_KELT_ITERM* taken = and_gate->get_input_term(1);
    and_gate->set_input_term(nullptr, 1);
    EXPECT_EQ(problems(), in_name + ": output 0 feeds an input that " + gate_name + " does not hold\n");
    and_gate->set_input_term(taken, 1);

    // A driver that left the netlist while its reader still reads it.
    nl.delete_node(in);
    EXPECT_NE(problems().find(gate_name + ": input 0 is driven by " + in_name + ", which is not in the netlist"),
              std::string::npos)
        << problems();
    nl.add_node(in, true);

    // A combinational node ranked before its driver.
    EXPECT_EQ(problems(), "");
    in->get_output_term(0)->set_rank(5);
    and_gate->get_output_term(0)->set_rank(3);
    EXPECT_EQ(problems(true), gate_name + ": rank 3 is not after rank 5 of its driver " + in_name + "\n" + gate_name +
                                  ": rank 3 is not after rank 5 of its driver " + in_name + "\n");
    EXPECT_EQ(problems(false), "");
}

}  // namespace
