#pragma once
// A small fixture for the gate classes: builds nodes, owns them, and gives
// drivers and fanout sinks to connect them to.

#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"
#include "gnx_test_atoms.h"
#include "gnx_test_node.h"
#include "gnx_test_support.h"

#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GatesFixture : public GNX_TEST_NODE_OWNER
{
protected:
    void TearDown() override
    {
        GNX_TEST_NODE_OWNER::TearDown();
        sw_reset_for_tests();
        sw_apply_switches();
    }

    // A node without inputs and with `outputs` outputs, to drive others.
    GNX_TEST_NODE* driver(unsigned outputs = 1) { return make<GNX_TEST_NODE>(0u, outputs); }
    // A node with one input at position 0 driven by `source` (inverted when asked).
    GNX_TEST_NODE* sink(GNX_KELT_OTERM* source, bool inverted = false)
    {
        GNX_TEST_NODE* node = make<GNX_TEST_NODE>(1u, 1u);
        node->add_ordered_fanin_by_index(0, 0, inverted, source->get_my_node(), source->get_port_index(), 0);
        return node;
    }
    static GNX_KELT_OTERM* out(GNX_KELT_NODE* node, unsigned i = 0) { return node->get_output_term(i); }
    static GNX_KELT_ITERM* in(GNX_KELT_NODE* node, unsigned i = 0) { return node->get_input_term(i); }
    // Connects a fixed input: driven by `source` (inverted when asked), or a
    // constant when `source` is null (VCC, GND when inverted).
    static void connect(GNX_KELT_NODE* node, unsigned position, GNX_KELT_NODE* source, bool inverted = false,
                        unsigned source_port = 0)
    {
        node->add_ordered_fanin_by_index(position, 0, inverted, source, source_port, 0);
    }
};

// A loaded atom with one input (port type 20) and one output (port type 10).
// Flip-flop atoms are type 89 here; type 3 is a combinational cell.
inline GNX_KELT_WYSIWYG* loaded_atom(int type)
{
    return gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(type), {DB_INPUT_PORT_TYPE(20)}, {DB_OUTPUT_PORT_TYPE(10)});
}

// The test name of a table case given to INSTANTIATE_TEST_SUITE_P: the
// case's label with every character but letters and digits made '_'.
struct GATES_CASE_NAME
{
    template <class INFO>
    std::string operator()(const INFO& info) const
    {
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

// What an input is connected to, as a short text: "VCC", "GND", "floating",
// or "<label>" / "!<label>" for a driven input, where the label is found in
// `labels` by driver output.
inline std::string describe(const GNX_KELT_ITERM* iterm,
                            const std::vector<std::pair<const GNX_KELT_OTERM*, std::string>>& labels)
{
    if (iterm == nullptr) return "missing";
    if (iterm->get_source() == nullptr) {
        if (!iterm->is_connected()) return "floating";
        return iterm->is_inverted() ? "GND" : "VCC";
    }
    std::string label = "?";
    for (const auto& [oterm, text] : labels)
        if (oterm == iterm->get_source()) label = text;
    return (iterm->is_inverted() ? "!" : "") + label;
}
