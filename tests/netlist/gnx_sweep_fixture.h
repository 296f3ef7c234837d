/*
 * Gives the sweep, traversal and garbage-collection tests a prepared netlist together with
 * builders for its nodes. Each builder creates a node, lists it through add and creates its inputs
 * floating. connect then wires an input to a driver's output, and the queries read the node list
 * and the GNX_KELT debug lines. GNX_SWEEP_TEST_NODE lets a test script what a node's sweep step
 * does, and LABEL_CASE_NAME turns a table case's label into a test name. TearDown drops the
 * removed-registers manager and resets and reapplies the switches so no test sees another's state.
 */
#pragma once
// A prepared netlist that owns its nodes, with builders for the small
// netlists of the traversal, garbage-collection and sweep tests.

#include "gnx_kelt_gates.h"
#include "gnx_kelt_netlist_dfs.h"
#include "gnx_kelt_netlist_sweep.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_sys.h"
#include "gnx_netlist_check.h"
#include "gnx_test_atoms.h"
#include "gnx_test_messages.h"
#include "gnx_test_node.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

// A test node whose sweep step runs the test's function.
class GNX_SWEEP_TEST_NODE : public GNX_TEST_NODE
{
public:
    using GNX_TEST_NODE::GNX_TEST_NODE;
    // Without a step the node reports no change.
    bool mls_sweep(bool run_silent) override { return m_step ? m_step(this, run_silent) : false; }
    std::function<bool(GNX_SWEEP_TEST_NODE*, bool)> m_step;
};

class SweepFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nl.prepare_for_use();
        nl.set_own_all_nodes(true);
        gnx_kelt_reset_depth_warning_for_tests();
        // Debug level 3 for GNX_KELT lets debug_lines and has_debug_line see what the netlist
        // writes.
        msg_debug_set_level("GNX_KELT", 3);
    }
    void TearDown() override
    {
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
        sw_reset_for_tests();
        sw_apply_switches();
    }

    static HDB_INSTANCE_NAME* name(const char* path)
    {
        // A null path gives an unnamed node; a repeated path finds the name object created for it
        // before.
        return path ? hdb_get_global_namespace()->find_or_create_path(path) : nullptr;
    }
    static void set_switch(const char* switch_name, bool value)
    {
        sw_set_bool(switch_name, value);
        // Applying at once makes the new value take effect before the test goes on, just as
        // TearDown applies after resetting.
        sw_apply_switches();
    }

    template <class NODE>
    NODE* add(NODE* node)
    {
        nl.add_node(node, true);
        return node;
    }
    GNX_KELT_IO* io(GNX_IO_TYPE type, const char* path = nullptr)
    {
        auto* node = add(new GNX_KELT_IO(name(path), type));
        // Creates input 0 only if the IO node did not make one itself.
        if (node->get_input_term(0) == nullptr)
            node->set_ordered_input_term(node->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        return node;
    }
    // A node of `kind` with `inputs` created (floating) inputs and one output.
    GNX_SWEEP_TEST_NODE* node(unsigned inputs, GNX_KELT_TYPE kind = GNX_KELT_TYPE_COMB, const char* path = nullptr)
    {
        auto* n = add(new GNX_SWEEP_TEST_NODE(inputs, 1, kind, name(path)));
        for (unsigned i = 0; i < inputs; ++i)
            n->set_ordered_input_term(n->create_input_term(DB_INPUT_PORT_TYPE(0)), i);
        return n;
    }
    GNX_SWEEP_TEST_NODE* comb(unsigned inputs, const char* path = nullptr)
    {
        return node(inputs, GNX_KELT_TYPE_COMB, path);
    }
    // A real combinational gate reading output 0 of each driver (unordered inputs).
    GNX_KELT_COMB* gate(GNX_COMB_TYPE type, const std::vector<GNX_KELT_NODE*>& drivers, const char* path = nullptr)
    {
        auto* g = add(new GNX_KELT_COMB(name(path), type, true));
        // Each driver's output 0 is added as one more unordered input, in the order given.
        for (GNX_KELT_NODE* d : drivers) g->add_unordered_fanin(0, false, d, 0);
        return g;
    }
    GNX_KELT_BUFFER* buffer(GNX_BUFFER_TYPE type, const char* path = nullptr)
    {
        auto* b = add(new GNX_KELT_BUFFER(name(path), type, true));
        b->set_ordered_input_term(b->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        return b;
    }
    // A D flip-flop whose data input exists (floating) and whose output has the node's name.
    GNX_KELT_DFF* dff(const char* path = nullptr)
    {
        auto* d = add(new GNX_KELT_DFF(name(path), true));
        d->set_ordered_input_term(d->create_input_term(DB_INPUT_PORT_TYPE(20)), GNX_KELT_DFF::D_IN);
        return d;
    }
    GNX_KELT_WYSIWYG* atom(int type, std::vector<int> inputs, std::vector<int> outputs, const char* path = nullptr)
    {
        std::vector<DB_INPUT_PORT_TYPE> in;
        for (int p : inputs) in.push_back(DB_INPUT_PORT_TYPE(p));
        std::vector<DB_OUTPUT_PORT_TYPE> out;
        for (int p : outputs) out.push_back(DB_OUTPUT_PORT_TYPE(p));
        // The atom is built with the listed port types; a path names both the atom and every
        // output it has.
        GNX_KELT_WYSIWYG* a = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(type), in, out);
        if (path) {
            a->set_instance_name(name(path));
            for (GNX_KELT_OTERM* o : a->oterms())
                if (o) o->set_instance_name(name(path));
        }
        return add(a);
    }

    // Drives input `pos` of `to` from output `port` of `from`.
    static void connect(GNX_KELT_NODE* to, unsigned pos, GNX_KELT_NODE* from, unsigned port = 0)
    {
        // A failing ASSERT_TRUE returns only from this helper, so the calling test carries on.
        ASSERT_TRUE(to->get_input_term(pos)->insert_fanin(from->get_output_term(port)));
    }
    static std::uint32_t rank(GNX_KELT_NODE* n, unsigned port = 0) { return n->get_output_term(port)->get_rank(); }

    bool listed(const GNX_KELT_NODE* n) const
    {
        // A linear search of the node list.
        return std::find(nl.begin_node_list(), nl.end_node_list(), n) != nl.end_node_list();
    }
    std::vector<GNX_KELT_NODE*> node_list()
    {
        return std::vector<GNX_KELT_NODE*>(nl.begin_node_list(), nl.end_node_list());
    }
    static std::vector<std::string> debug_lines()
    {
        std::vector<std::string> texts;
        for (const MSG_DEBUG_LINE& line : msg_debug_lines("GNX_KELT")) texts.push_back(line.text);
        return texts;
    }
    static bool has_debug_line(const std::string& prefix)
    {
        // rfind at position 0 can match only at the start, which makes this a prefix test.
        for (const std::string& text : debug_lines())
            if (text.rfind(prefix, 0) == 0) return true;
        return false;
    }

    GNX_KELT_NETLIST nl;
};

// The test name of a table case given to INSTANTIATE_TEST_SUITE_P: the
// case's label with every character but letters and digits made '_'.
struct LABEL_CASE_NAME
{
    template <class INFO>
    std::string operator()(const INFO& info) const
    {
        // For the label "a-b c" the name is "a_b_c", since test names may hold only letters,
        // digits and '_'.
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};
