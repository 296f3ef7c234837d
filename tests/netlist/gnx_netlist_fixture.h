#pragma once
// A small netlist fixture: builds test nodes, owns them, and restores the
// process-wide switches of the netlist core after each test.

#include "gnx_test_atom_interface.h"
#include "gnx_test_node.h"
#include "gnx_test_support.h"

#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class NetlistFixture : public GNX_TEST_NODE_OWNER
{
protected:
    void TearDown() override
    {
        GNX_TEST_NODE_OWNER::TearDown();
        sw_reset_for_tests();
        sw_apply_switches();
    }

    // A node with `inputs` fixed inputs (created, floating) and one output.
    GNX_TEST_NODE* gate(unsigned inputs = 2)
    {
        return static_cast<GNX_TEST_NODE*>(adopt(gnx_test_make_gate(inputs)));
    }
    // A node with the given fixed counts and nothing created but the outputs.
    GNX_TEST_NODE* bare(unsigned fixed_inputs, unsigned fixed_outputs)
    {
        return make<GNX_TEST_NODE>(fixed_inputs, fixed_outputs);
    }
    static void clean(GNX_KELT_NODE* node)
    {
        node->reset_input_dirty();
        node->reset_output_dirty();
    }
    void clean_all()
    {
        for (auto& node : m_nodes) clean(node.get());
    }
    // Fanout inputs of an output, head to tail, checked against the back links.
    static std::vector<GNX_KELT_ITERM*> fanouts(const GNX_KELT_OTERM* oterm)
    {
        std::vector<GNX_KELT_ITERM*> out;
        GNX_KELT_ITERM* prev = nullptr;
        for (GNX_KELT_ITERM* iterm = oterm->get_first_fanout(); iterm; iterm = iterm->get_next_fanout()) {
            EXPECT_EQ(iterm->get_prev_fanout(), prev);
            EXPECT_EQ(iterm->get_source(), oterm);
            prev = iterm;
            out.push_back(iterm);
        }
        EXPECT_EQ(oterm->get_last_fanout(), prev);
        EXPECT_EQ(oterm->get_number_of_fanout(), int(out.size()));
        return out;
    }
    static GNX_KELT_OTERM* out(GNX_KELT_NODE* node, unsigned i = 0) { return node->get_output_term(i); }
    static GNX_KELT_ITERM* in(GNX_KELT_NODE* node, unsigned i) { return node->get_input_term(i); }
};

// The observable state of an input.
enum class INPUT_STATE
{
    DRIVEN,
    DRIVEN_INVERTED,
    VCC,
    GND,
    FLOATING,
};

inline INPUT_STATE state_of(const GNX_KELT_ITERM* iterm)
{
    if (iterm->get_source()) {
        EXPECT_TRUE(iterm->is_connected());
        return iterm->is_inverted() ? INPUT_STATE::DRIVEN_INVERTED : INPUT_STATE::DRIVEN;
    }
    if (!iterm->is_connected()) {
        EXPECT_FALSE(iterm->get_prev_fanout());
        EXPECT_FALSE(iterm->get_next_fanout());
        return INPUT_STATE::FLOATING;
    }
    return iterm->is_inverted() ? INPUT_STATE::GND : INPUT_STATE::VCC;
}

inline const char* to_string(INPUT_STATE s)
{
    switch (s) {
    case INPUT_STATE::DRIVEN: return "driven";
    case INPUT_STATE::DRIVEN_INVERTED: return "driven inverted";
    case INPUT_STATE::VCC: return "VCC";
    case INPUT_STATE::GND: return "GND";
    case INPUT_STATE::FLOATING: return "floating";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& os, INPUT_STATE s) { return os << to_string(s); }
