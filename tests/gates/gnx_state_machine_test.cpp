// State nodes and extracted state machines: names, copies within and across
// cloned netlists, detaching to debug numbers and back, codes, ownership.

#include "gnx_gates_fixture.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_state_machine_info.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using CODE = GNX_STATE_MACHINE::CODE;

// A machine of two states (s1 the reset state), one register, and clock,
// enable and reset from outputs 1, 0 and 2 of one three-output driver.
class StateMachineFixture : public GatesFixture
{
protected:
    // Restarting the debug counter at 100 keeps these nodes' numbers away from 0, the number the
    // detach test gives its own clock node.
    void SetUp() override
    {
        GatesFixture::SetUp();
        GNX_KELT_NODE::reset_debug_counter(100);
        signals = driver(3);
        // The last argument marks s1 as the reset state, matching set_reset_state(s1) below; the
        // codes are the user codes {0,1} and {1,0}.
        s0 = make<GNX_KELT_STATE>(nullptr, &machine, CODE{0, 1}, false);
        s1 = make<GNX_KELT_STATE>(nullptr, &machine, CODE{1, 0}, true);
        s0->set_machine_name("fsm");
        s1->set_machine_name("fsm");
        reg = make<GNX_KELT_DFF>(nullptr, true);
        machine.set_string_name("fsm");
        machine.set_num_user_bits(2);
        machine.set_num_states(2);
        machine.set_states({s0, s1});
        machine.set_registers({reg});
        // Clock, enable and reset come from outputs 1, 0 and 2 of one driver, with clock and reset
        // inverted. The cross-clone test checks that each position and inversion survives.
        machine.set_clk(out(signals, 1), true);
        machine.set_clk_en(out(signals, 0), false);
        machine.set_reset(out(signals, 2), true);
        machine.set_reset_state(s1);
        machine.set_orig_reset_position_in_seq_encoding(1);
        // The code list repeats the states' user codes, so copies can be compared against it.
        machine.insert_code(CODE{0, 1});
        machine.insert_code(CODE{1, 0});
        machine.set_is_processed();
    }

    // Clones every node of the machine and points each source at its clone,
    // as netlist cloning leaves them.
    void clone_nodes()
    {
        // set_temp_node links each original to its clone. cross_clone reads these links, and the
        // refusal test breaks them one at a time.
        for (GNX_KELT_NODE* node : std::initializer_list<GNX_KELT_NODE*>{signals, s0, s1, reg}) {
            GNX_KELT_NODE* copy = nullptr;
            node->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_NO_INPUTS);
            adopt(copy);
            node->set_temp_node(copy);
        }
    }

    // Codes in iteration order, repeats included, so duplicates show in comparisons.
    static std::vector<CODE> codes_of(const GNX_STATE_MACHINE& m) { return {m.begin_code(), m.end_code()}; }

public:  // for the damage functions of the table cases
    // Public so the damage lambdas of the table cases, which take a StateMachineFixture&, can
    // reach them.
    GNX_STATE_MACHINE machine{nullptr};
    GNX_TEST_NODE* signals = nullptr;
    GNX_KELT_STATE* s0 = nullptr;
    GNX_KELT_STATE* s1 = nullptr;
    GNX_KELT_DFF* reg = nullptr;
};

TEST_F(GatesFixture, StateNodeNameFlagTermsAndSweep)
{
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|fsm|s0");
    auto* state = make<GNX_KELT_STATE>(name, nullptr, CODE{1, 0, 1}, true);
    // Construction with a name sets NAME_FLAG on that name.
    EXPECT_TRUE(name->test_flag(GNX_KELT_STATE::NAME_FLAG));
    EXPECT_EQ(state->get_kelt_type(), GNX_KELT_TYPE_STATE);
    EXPECT_EQ(state->get_ordered_input_count(), 1u);
    EXPECT_EQ(state->get_output_count(), 1u);
    // Port type 20 maps to input 0, the state's only ordered input.
    EXPECT_EQ(state->get_input_port_number(DB_INPUT_PORT_TYPE(20)), 0u);
    EXPECT_EQ(state->cast_to_state(), state);
    EXPECT_TRUE(state->is_reset_state());
    state->unmark_reset_state();
    EXPECT_FALSE(state->is_reset_state());
    state->mark_reset_state();
    EXPECT_TRUE(state->is_reset_state());

    // The sweep moves an output inversion into the fanouts and reports it.
    GNX_TEST_NODE* fanout = sink(out(state));
    // With a plain output the sweep changes nothing and returns false. Once the output is inverted
    // it clears it, inverts the fanout's input and returns true.
    EXPECT_FALSE(state->mls_sweep(false));
    out(state)->set_invert();
    EXPECT_TRUE(state->mls_sweep(false));
    EXPECT_FALSE(out(state)->is_inverted());
    EXPECT_TRUE(in(fanout)->is_inverted());

    // A loaded state without terms.
    auto* bare = make<GNX_KELT_STATE>();
    EXPECT_EQ(bare->get_output_count(), 0u);
    // The default constructor makes no output term, so the sweep fails its oterm check.
    EXPECT_INTERNAL_ERROR_TEXT(bare->mls_sweep(false), "oterm != 0");
}

TEST_F(StateMachineFixture, StateCloneKeepsResetMarkAndUserCodeOnly)
{
    // The pterm, encoded code and transition terms set here are not carried over, nor is the
    // machine name. The copy keeps only the reset mark, the user code and the machine pointer.
    auto* pterm = make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true);
    s1->set_pterm(pterm);
    s1->set_code({3});
    s1->set_trans_eq({out(signals, 0), out(signals, 1)});
    GNX_KELT_STATE* copy = s1->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(copy);
    EXPECT_EQ(copy->get_kelt_type(), GNX_KELT_TYPE_STATE);
    EXPECT_TRUE(copy->is_reset_state());
    EXPECT_EQ(copy->get_user_code(), (CODE{1, 0}));
    EXPECT_EQ(copy->get_machine(), &machine);
    EXPECT_TRUE(copy->get_code().empty());
    EXPECT_EQ(copy->get_pterm(), nullptr);
    EXPECT_TRUE(copy->get_trans_eq().empty());
    EXPECT_EQ(copy->get_machine_name(), "");
    EXPECT_EQ(copy->get_output_count(), 1u);
}

TEST_F(GatesFixture, MachineNamesFollowItsLevel)
{
    GNX_STATE_MACHINE unnamed(nullptr);
    EXPECT_EQ(unnamed.get_name_id(), 0u);
    EXPECT_EQ(unnamed.get_instance_name(), nullptr);
    // With no name the id is 0 and the path reads "No instance name", from both overloads.
    EXPECT_EQ(unnamed.get_string_hpath(), "No instance name");
    std::string buffer = "old";
    EXPECT_EQ(unnamed.get_string_hpath(buffer), "No instance name");

    HDB_INSTANCE_NAME* global_name = hdb_get_global_namespace()->find_or_create_path("top|fsm");
    GNX_STATE_MACHINE named(global_name);
    EXPECT_EQ(named.get_instance_name(), global_name);
    // The buffer overload writes the path into the buffer and returns it.
    EXPECT_EQ(named.get_string_hpath(buffer), "top|fsm");
    EXPECT_EQ(buffer, "top|fsm");

    // A level with its own namespace resolves the id there.
    HDB_NAMESPACE level_names("level");
    HDB_INSTANCE_NAME* local_name = level_names.find_or_create_path("unit|machine");
    GNX_KELT_HIERARCHY level;
    level.set_namespace(&level_names);
    GNX_STATE_MACHINE local(nullptr);
    // With a hierarchy whose namespace is level_names, the id is resolved there rather than
    // globally, giving "unit|machine".
    local.set_hierarchy(&level);
    local.set_instance_name(local_name);
    EXPECT_EQ(local.get_instance_name(), local_name);
    EXPECT_EQ(local.get_string_hpath(), "unit|machine");
    local.set_instance_name(nullptr);
    EXPECT_EQ(local.get_name_id(), 0u);

    const char* text = "fsm_a";
    // set_string_name keeps its own copy, which is a different pointer from the argument. It copes
    // with being handed its own string, and nullptr clears it.
    local.set_string_name(text);
    EXPECT_STREQ(local.get_string_name(), "fsm_a");
    EXPECT_NE(local.get_string_name(), text);
    local.set_string_name(local.get_string_name());
    EXPECT_STREQ(local.get_string_name(), "fsm_a");
    local.set_string_name(nullptr);
    EXPECT_EQ(local.get_string_name(), nullptr);
}

TEST_F(StateMachineFixture, SettersMembershipAndChecks)
{
    GNX_TEST_NODE* reader = sink(out(signals, 0));
    // Input and output terminals are matched by pointer; an output of the same driver at another
    // position is not an input.
    machine.set_input({out(signals, 0)});
    machine.set_output({in(reader)});
    EXPECT_TRUE(machine.has_input_terminal(out(signals, 0)));
    EXPECT_FALSE(machine.has_input_terminal(out(signals, 1)));
    EXPECT_TRUE(machine.has_output_terminal(in(reader)));
    EXPECT_TRUE(machine.has_state(s0));
    EXPECT_FALSE(machine.has_state(nullptr));
    EXPECT_EQ(machine.get_clk(), out(signals, 1));
    EXPECT_TRUE(machine.clk_is_inverted());
    EXPECT_FALSE(machine.clk_en_is_inverted());
    EXPECT_TRUE(machine.reset_is_inverted());

    // Both setters refuse bad values and keep the previous reset state and position.
    EXPECT_INTERNAL_ERROR_TEXT(machine.set_reset_state(nullptr), "reset_state != 0");
    EXPECT_INTERNAL_ERROR_TEXT(machine.set_orig_reset_position_in_seq_encoding(-1),
                               "orig_reset_position_in_seq_encoding >= 0");
    EXPECT_EQ(machine.get_reset_state(), s1);
    EXPECT_EQ(machine.get_orig_reset_position_in_seq_encoding(), 1);
}

TEST_F(StateMachineFixture, CodesInsertedTwiceAreRemovedTogether)
{
    // Codes form a list: a second {0,1} is kept. {0} matches nothing, being a different code from
    // {0,1}. Removing {0,1} takes out both copies, and set_code_set keeps its repeats too.
    machine.insert_code(CODE{0, 1});
    EXPECT_EQ(codes_of(machine), (std::vector<CODE>{{0, 1}, {1, 0}, {0, 1}}));
    machine.remove_code(CODE{0});  // a prefix is another code
    EXPECT_EQ(codes_of(machine).size(), 3u);
    machine.remove_code(CODE{0, 1});
    EXPECT_EQ(codes_of(machine), (std::vector<CODE>{{1, 0}}));
    machine.set_code_set({CODE{7}, CODE{7}});
    EXPECT_EQ(codes_of(machine), (std::vector<CODE>{{7}, {7}}));
}

TEST_F(StateMachineFixture, CloneCopiesWithinTheNetlist)
{
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|fsm");
    // These extra fields let the test show which ones clone copies.
    machine.set_instance_name(name);
    GNX_KELT_HIERARCHY level;
    machine.set_hierarchy(&level);
    machine.set_input({out(signals, 0)});
    machine.set_is_implemented_as_safe_state_machine(true);
    machine.set_state_machine_info(new GNX_STATE_MACHINE_INFO);
    // true detaches only the registers into debug numbers, as a later test shows; set_registers
    // then gives the machine registers again for the comparison.
    machine.store_oterms_as_debug_numbers(true);
    machine.set_registers({reg});

    // Cloning within the netlist shares the very same states, registers and signal outputs as the
    // original.
    std::unique_ptr<GNX_STATE_MACHINE> copy(machine.clone(nullptr));
    EXPECT_EQ(copy->get_name_id(), name->get_id());
    EXPECT_STREQ(copy->get_string_name(), "fsm");
    EXPECT_EQ(copy->get_num_user_bits(), 2u);
    EXPECT_EQ(copy->get_num_states(), 2u);
    EXPECT_EQ(copy->get_states(), machine.get_states());
    EXPECT_EQ(copy->get_registers(), machine.get_registers());
    EXPECT_EQ(copy->get_clk(), out(signals, 1));
    EXPECT_EQ(copy->get_clk_en(), out(signals, 0));
    EXPECT_EQ(copy->get_reset(), out(signals, 2));
    EXPECT_TRUE(copy->clk_is_inverted() && !copy->clk_en_is_inverted() && copy->reset_is_inverted());
    EXPECT_EQ(copy->get_reset_state(), s1);
    EXPECT_EQ(copy->get_orig_reset_position_in_seq_encoding(), 1);
    EXPECT_EQ(codes_of(*copy), codes_of(machine));
    EXPECT_TRUE(copy->is_processed());
    // Not copied.
    EXPECT_EQ(copy->get_hierarchy(), nullptr);
    EXPECT_TRUE(copy->get_input().empty());
    EXPECT_TRUE(copy->get_output().empty());
    EXPECT_TRUE(copy->get_registers_debug_numbers().empty());
    EXPECT_FALSE(copy->is_implemented_as_safe_state_machine());
    EXPECT_EQ(copy->get_state_machine_info(), nullptr);

    GNX_STATE_MACHINE without_reset(nullptr);
    // Cloning needs a reset state, and a fresh machine has none.
    EXPECT_INTERNAL_ERROR_TEXT(without_reset.clone(nullptr), "reset_state != 0");
}

TEST_F(StateMachineFixture, CrossCloneMapsEveryNodeToItsClone)
{
    clone_nodes();
    std::unique_ptr<GNX_STATE_MACHINE> copy(machine.cross_clone());
    auto* c0 = s0->get_temp_node()->cast_to_state();
    auto* c1 = s1->get_temp_node()->cast_to_state();
    // The copy has no instance name (id 0) but keeps the string name.
    EXPECT_EQ(copy->get_name_id(), 0u);
    EXPECT_STREQ(copy->get_string_name(), "fsm");
    EXPECT_EQ(copy->get_num_user_bits(), 2u);
    EXPECT_EQ(copy->get_num_states(), 2u);
    // Its states are the clones, and each cloned state now points at the copy and carries the
    // machine name.
    EXPECT_EQ(copy->get_states(), (GNX_STATE_MACHINE::STATE_ARRAY{c0, c1}));
    for (GNX_KELT_STATE* state : {c0, c1}) {
        EXPECT_EQ(state->get_machine(), copy.get());
        EXPECT_EQ(state->get_machine_name(), "fsm");
    }
    EXPECT_EQ(copy->get_registers(), (GNX_STATE_MACHINE::REGISTER_ARRAY{reg->get_temp_node()->cast_to_dff()}));
    // Each signal keeps its output position on the clone of its node.
    GNX_KELT_NODE* signals_clone = signals->get_temp_node();
    EXPECT_EQ(copy->get_clk(), out(signals_clone, 1));
    EXPECT_EQ(copy->get_clk_en(), out(signals_clone, 0));
    EXPECT_EQ(copy->get_reset(), out(signals_clone, 2));
    EXPECT_TRUE(copy->clk_is_inverted() && !copy->clk_en_is_inverted() && copy->reset_is_inverted());
    EXPECT_EQ(copy->get_reset_state(), c1);
    EXPECT_EQ(copy->get_orig_reset_position_in_seq_encoding(), 1);
    EXPECT_EQ(codes_of(*copy), codes_of(machine));
    EXPECT_TRUE(copy->is_processed());

    // Signals that are not set stay unset.
    machine.set_clk_en(nullptr, false);
    // A null enable is copied as null instead of being looked up among the clones.
    std::unique_ptr<GNX_STATE_MACHINE> second(machine.cross_clone());
    EXPECT_EQ(second->get_clk_en(), nullptr);
}

TEST_F(StateMachineFixture, CrossCloneRefusesMissingOrWrongCrossReferences)
{
    struct CASE
    {
        const char* label;
        std::function<void(StateMachineFixture&)> damage;
        const char* error;
    };
    // Each row breaks one precondition. The machine must be unnamed, every state and register
    // needs a clone of the right kind, and the signal driver needs a clone. The reset state needs
    // a clone even when it is no longer listed among the states.
    const CASE cases[] = {
        {"named machine",
         [](StateMachineFixture& f) {
             f.machine.set_instance_name(hdb_get_global_namespace()->find_or_create_path("top|fsm"));
         },
         "Instance name should not be set at this point"},
        {"state without clone", [](StateMachineFixture& f) { f.s0->set_temp_node(nullptr); },
         "Cross-referenced state is null"},
        {"state cloned as a register", [](StateMachineFixture& f) { f.s0->set_temp_node(f.reg); },
         "Cross-referenced node is not a state"},
        {"register without clone", [](StateMachineFixture& f) { f.reg->set_temp_node(nullptr); },
         "Cross-referenced register is null"},
        {"register cloned as a state", [](StateMachineFixture& f) { f.reg->set_temp_node(f.s0); },
         "Cross-referenced node is not a state"},
        {"clock node without clone", [](StateMachineFixture& f) { f.signals->set_temp_node(nullptr); },
         "dest_clone_node != 0"},
        {"reset state without clone",
         [](StateMachineFixture& f) {
             f.machine.set_states({f.s0});
             f.s1->set_temp_node(nullptr);
         },
         "Reset state has no cross-reference pointer."},
    };
    clone_nodes();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from the fully cross-referenced, unnamed machine.
        std::map<GNX_KELT_NODE*, GNX_KELT_NODE*> saved;
        for (GNX_KELT_NODE* node : std::initializer_list<GNX_KELT_NODE*>{signals, s0, s1, reg})
            saved[node] = node->get_temp_node();
        const auto states = machine.get_states();
        c.damage(*this);
        EXPECT_INTERNAL_ERROR_TEXT(machine.cross_clone(), c.error);
        for (const auto& [node, copy] : saved) node->set_temp_node(copy);
        machine.set_states(states);
        machine.set_instance_name(nullptr);
    }
}

TEST_F(StateMachineFixture, DetachGatherAndRecoverRoundTrip)
{
    // The clock's node takes debug number 0, the number that also means "none".
    GNX_KELT_NODE::reset_debug_counter(0);
    GNX_TEST_NODE* clock = driver(2);
    ASSERT_EQ(clock->get_debug_number(), 0u);
    machine.set_clk(out(clock, 1), true);
    const auto registers = machine.get_registers();

    // false detaches the clock, enable, reset and registers into debug numbers and output
    // positions, leaving every pointer null.
    machine.store_oterms_as_debug_numbers(false);
    EXPECT_EQ(machine.get_clk(), nullptr);
    EXPECT_EQ(machine.get_clk_en(), nullptr);
    EXPECT_EQ(machine.get_reset(), nullptr);
    EXPECT_TRUE(machine.get_registers().empty());
    EXPECT_EQ(machine.get_clk_port_id(), 1u);
    EXPECT_EQ(machine.get_clk_en_debug_number(), signals->get_debug_number());
    EXPECT_EQ(machine.get_reset_port_id(), 2u);
    EXPECT_EQ(machine.get_registers_debug_numbers(),
              (GNX_STATE_MACHINE::DEBUG_NUMBER_ARRAY{reg->get_debug_number()}));

    // Gathering yields one key per debug number needed, each mapped to null for the caller to
    // fill. Here there are three keys: the clock's 0, signals shared by enable and reset, and reg.
    // Number 0 is included even though it also means none.
    GNX_STATE_MACHINE::NODE_MAP nodes;
    machine.gather_nodes_of_interest(nodes);
    ASSERT_EQ(nodes.size(), 3u);
    for (GNX_KELT_NODE* node : std::initializer_list<GNX_KELT_NODE*>{clock, signals, reg}) {
        ASSERT_EQ(nodes.count(node->get_debug_number()), 1u);
        EXPECT_EQ(nodes[node->get_debug_number()], nullptr);
        nodes[node->get_debug_number()] = node;
    }
    // Recovery rebuilds each pointer from its node and position and restores the registers.
    machine.recover_oterms_from_debug_numbers(nodes);
    EXPECT_EQ(machine.get_clk(), out(clock, 1));
    EXPECT_TRUE(machine.clk_is_inverted());
    EXPECT_EQ(machine.get_clk_en(), out(signals, 0));
    EXPECT_EQ(machine.get_reset(), out(signals, 2));
    EXPECT_EQ(machine.get_registers(), registers);
    // The numbers stay stored.
    EXPECT_EQ(machine.get_clk_en_debug_number(), signals->get_debug_number());

    // A node the caller did not find, or a position its node lacks.
    machine.store_oterms_as_debug_numbers(false);
    // Gathered but never filled, every key maps to null, so recovery fails on src_node.
    GNX_STATE_MACHINE::NODE_MAP missing;
    machine.gather_nodes_of_interest(missing);
    EXPECT_INTERNAL_ERROR_TEXT(machine.recover_oterms_from_debug_numbers(missing), "src_node");
    GNX_STATE_MACHINE::NODE_MAP too_small = nodes;
    // The clock's number now maps to a one-output driver, which has no output 1 for the clock, so
    // recovery fails on oterm.
    too_small[clock->get_debug_number()] = driver(1);
    EXPECT_INTERNAL_ERROR_TEXT(machine.recover_oterms_from_debug_numbers(too_small), "oterm");
}

TEST_F(StateMachineFixture, DetachingOnlyTheRegistersLeavesTheSignals)
{
    // true detaches only the registers: the signal pointers stay, and no clock number is stored.
    machine.store_oterms_as_debug_numbers(true);
    EXPECT_EQ(machine.get_clk(), out(signals, 1));
    EXPECT_EQ(machine.get_clk_en(), out(signals, 0));
    EXPECT_EQ(machine.get_reset(), out(signals, 2));
    EXPECT_EQ(machine.get_clk_debug_number(), 0u);
    EXPECT_TRUE(machine.get_registers().empty());

    GNX_STATE_MACHINE::NODE_MAP nodes;
    machine.gather_nodes_of_interest(nodes);
    // Only reg's number is gathered, so the map is filled with reg alone.
    ASSERT_EQ(nodes.size(), 1u);
    nodes.begin()->second = reg;
    machine.recover_oterms_from_debug_numbers(nodes);
    EXPECT_EQ(machine.get_registers(), (GNX_STATE_MACHINE::REGISTER_ARRAY{reg}));
    EXPECT_EQ(machine.get_clk(), out(signals, 1));
}

// The level deletes its machines, and each machine its info record.
TEST(StateMachineOwnership, LevelDeletesMachinesAndTheirInfo)
{
    // Counts its own destruction in a variable that outlives the level.
    struct COUNTED_INFO : GNX_STATE_MACHINE_INFO
    {
        explicit COUNTED_INFO(int& deleted) : m_deleted(deleted) {}
        ~COUNTED_INFO() override { ++m_deleted; }
        int& m_deleted;
    };
    int deleted = 0;
    {
        // The machines are handed to the level's list only. Leaving the scope destroys the level,
        // which must delete both machines and with them both info records.
        GNX_KELT_HIERARCHY level;
        for (int i = 0; i < 2; ++i) {
            auto* machine = new GNX_STATE_MACHINE(nullptr);
            machine->set_string_name("fsm");
            machine->insert_code(CODE{i});
            machine->set_state_machine_info(new COUNTED_INFO(deleted));
            machine->set_hierarchy(&level);
            level.get_machines()->push_back(machine);
        }
    }
    EXPECT_EQ(deleted, 2);
}

}  // namespace
