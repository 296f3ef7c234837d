// The embedded-processor core: outputs and port widths from the port map,
// and its sweep of inputs that carry nothing.

#include "gnx_atom_fixture.h"

#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Its ordered outputs number DURNEX_ORDERED_OUTPUTS, so the outputs the core adds start at index
// 3.
constexpr auto DURNEX_TYPE = GNX_WYSIWYG_TYPE(52);  // 3 ordered inputs, 3 ordered outputs
constexpr unsigned DURNEX_ORDERED_OUTPUTS = 3;
// While this switch is off, the core's sweep keeps inputs that are tied to a constant (see
// SwitchReadOnEveryCallAndOffLeavesTheBaseSweep).
constexpr const char* DURNEX_SWITCH = "gnx_sweep_durnex_sio";

class Durnex : public AtomFixture
{
public:
    // Debug level 3 for GNX_KELT makes the sweep's debug lines recorded, so debug_texts can read
    // them.
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }
    using AtomFixture::fanout_of;
    using AtomFixture::loaded;

    // Each call builds a new core, always named top|cpu.
    GNX_KELT_WYSIWYG_DURNEX* core() { return adopt(new GNX_KELT_WYSIWYG_DURNEX(name("top|cpu"), DURNEX_TYPE)); }
    // An input term of the port appended to the core, not connected.
    static GNX_KELT_ITERM* add_input(GNX_KELT_NODE* node, int port)
    {
        // The port's input term is appended as an unordered fanin term, and the inserted term is
        // returned.
        return node->insert_unordered_fanin_term(node->create_input_term(DB_INPUT_PORT_TYPE(port)));
    }
    // A node with two inputs and one output; its output drives `iterm`.
    GNX_KELT_WYSIWYG* driver_of(GNX_KELT_ITERM* iterm)
    {
        GNX_KELT_WYSIWYG* node = loaded(3, {0, 0}, {9});
        iterm->insert_fanin(node->get_output_term(0));
        return node;
    }
    // It returns the texts of all recorded GNX_KELT debug lines, in recorded order.
    static std::vector<std::string> debug_texts()
    {
        std::vector<std::string> texts;
        for (const MSG_DEBUG_LINE& line : msg_debug_lines("GNX_KELT")) texts.push_back(line.text);
        return texts;
    }
    // It searches the node's input terms for this exact term, by pointer.
    static bool has_input(const GNX_KELT_NODE* node, const GNX_KELT_ITERM* iterm)
    {
        for (const GNX_KELT_ITERM* each : node->citerms())
            if (each == iterm) return true;
        return false;
    }
};

TEST_F(Durnex, OutputsForRowsWiderThanOneAndWidthsOfTheLastRow)
{
    // Traced: port 100 has width 1 and adds no terms. Port 101 adds 3 terms and port 102, with
    // width 0, adds none. The two rows for port 104 add 2 + 5 = 7 terms. Width lookups for port
    // 104 answer 5, the last of its rows.
    WYS_INFO::set_port_map(DURNEX_TYPE, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(127), 4),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(100), 1),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(101), 3),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(102), 0),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(104), 2),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(104), 5)});
    GNX_KELT_WYSIWYG_DURNEX* cpu = core();
    std::vector<int> ports;
    for (unsigned i = DURNEX_ORDERED_OUTPUTS; i < cpu->get_output_count(); ++i)
        ports.push_back(int(cpu->get_output_term(i)->get_port_type()));
    EXPECT_EQ(ports, (std::vector<int>{101, 101, 101, 104, 104, 104, 104, 104, 104, 104}));
    EXPECT_EQ(cpu->get_output_port_width(DB_OUTPUT_PORT_TYPE(100)), 1);
    EXPECT_EQ(cpu->get_output_port_width(DB_OUTPUT_PORT_TYPE(101)), 3);
    EXPECT_EQ(cpu->get_output_port_width(dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(104))), 5);
    // Both a row of width 0 (port 102) and a port with no row (port 103) raise the return_width
    // internal error.
    EXPECT_INTERNAL_ERROR_TEXT(cpu->get_output_port_width(DB_OUTPUT_PORT_TYPE(102)), "return_width != 0");
    EXPECT_INTERNAL_ERROR_TEXT(cpu->get_output_port_width(DB_OUTPUT_PORT_TYPE(103)), "return_width != 0");
    EXPECT_INTERNAL_ERROR_TEXT(cpu->get_output_port_width(GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL()),
                               "this->is_initialized()");
}

TEST_F(Durnex, SweepDropsConstantsAndLoopBacksByPort)
{
    struct CASE
    {
        const char* what;
        int port;
        // Connects the watched input (of the core `cpu`) and what surrounds it.
        std::function<void(Durnex&, GNX_KELT_WYSIWYG_DURNEX*, GNX_KELT_ITERM*)> build;
        bool removed;
        const char* debug;  // the line the sweep writes, null for none
        const char* note = nullptr;  // a text some other debug line holds
    };
    const auto constant = [](Durnex&, GNX_KELT_WYSIWYG_DURNEX*, GNX_KELT_ITERM* in) { in->set_vcc(); };
    // in <- N <- the core itself
    const auto loop_back = [](Durnex& t, GNX_KELT_WYSIWYG_DURNEX* cpu, GNX_KELT_ITERM* in) {
        // driver_of makes a node N that drives `in`. The core's output 0 is then connected to N's
        // first input.
        t.driver_of(in)->get_input_term(0)->insert_fanin(cpu->get_output_term(0));
    };
    // Port 131 drops a constant but keeps a loop-back. Port 127 drops a constant, and port 167
    // drops a loop-back. Port 130 keeps a constant. Each later variant on port 127 changes one
    // thing about the node between the core and `in`, and each expects the input kept.
    const CASE cases[] = {
        {"constant on a constant-only port", 131, constant, true, "Remove iterm VCC from DURNEX port 131 / 0 "},
        {"constant on a loop-back port", 127, constant, true, "Remove iterm VCC from DURNEX port 127 / 0"},
        {"loop-back on a constant-only port", 131, loop_back, false, nullptr},
        {"loop-back on a loop-back port", 167, loop_back, true, "Remove iterm No instance name from DURNEX"},
        {"constant on another port", 130, constant, false, nullptr},
        {"floating", 127, [](Durnex&, GNX_KELT_WYSIWYG_DURNEX*, GNX_KELT_ITERM*) {}, false, nullptr},
        {"through a bidirectional atom", 127,
         [&](Durnex& t, GNX_KELT_WYSIWYG_DURNEX* cpu, GNX_KELT_ITERM* in) {
             loop_back(t, cpu, in);
             // The node between the core and `in` is made bidirectional.
             static_cast<GNX_KELT_WYSIWYG*>(in->get_source()->get_my_node())->set_mode(GNX_WYSIWYG_BIDIR);
         },
         false, nullptr},
        {"the node's output feeds another node too", 127,
         [&](Durnex& t, GNX_KELT_WYSIWYG_DURNEX* cpu, GNX_KELT_ITERM* in) {
             loop_back(t, cpu, in);
             // The node's output gets a second fanout besides `in`.
             t.fanout_of(in->get_source());
         },
         false, nullptr},
        {"the node has another fanin node", 127,
         [&](Durnex& t, GNX_KELT_WYSIWYG_DURNEX* cpu, GNX_KELT_ITERM* in) {
             loop_back(t, cpu, in);
             GNX_KELT_WYSIWYG* other = t.loaded(3, {}, {9});
             in->get_source()->get_my_node()->get_input_term(1)->insert_fanin(other->get_output_term(0));
         },
         false, nullptr},
        {"the node is driven by another node", 127,
         [](Durnex& t, GNX_KELT_WYSIWYG_DURNEX*, GNX_KELT_ITERM* in) {
             GNX_KELT_WYSIWYG* other = t.loaded(3, {}, {9});
             t.driver_of(in)->get_input_term(0)->insert_fanin(other->get_output_term(0));
         },
         false, nullptr},
        // The core reaches the node through its second input only: nothing says the value is the core's.
        {"the node's first input is a constant", 127,
         [](Durnex& t, GNX_KELT_WYSIWYG_DURNEX* cpu, GNX_KELT_ITERM* in) {
             GNX_KELT_WYSIWYG* node = t.driver_of(in);
             node->get_input_term(0)->set_gnd();
             node->get_input_term(1)->insert_fanin(cpu->get_output_term(0));
         },
         false, nullptr, "has no source (source_oterm); the input stays"},
    };
    // The switch is turned on for every case. The sweep does nothing to these inputs while it is
    // off.
    sw_set_bool(DURNEX_SWITCH, true);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are reset so that debug lines from earlier cases are not counted. The debug
        // level is set again after the reset.
        msg_reset_for_tests();
        msg_debug_set_level("GNX_KELT", 3);
        GNX_KELT_WYSIWYG_DURNEX* cpu = core();
        GNX_KELT_ITERM* kept = add_input(cpu, 128);  // floating: always stays
        GNX_KELT_ITERM* in = add_input(cpu, c.port);
        c.build(*this, cpu, in);
        const unsigned inputs = cpu->get_input_count();
        // The sweep returns whether it removed an input. On removal the input count drops by
        // exactly one.
        EXPECT_EQ(cpu->mls_sweep(true), c.removed);
        EXPECT_EQ(cpu->get_input_count(), c.removed ? inputs - 1 : inputs);
        EXPECT_TRUE(has_input(cpu, kept));
        EXPECT_EQ(has_input(cpu, in), !c.removed);
        std::vector<std::string> removals;
        for (const std::string& text : debug_texts())
            if (text.rfind("Remove iterm", 0) == 0) removals.push_back(text);
        if (c.debug != nullptr)
            EXPECT_EQ(removals, std::vector<std::string>{c.debug});
        else
            EXPECT_TRUE(removals.empty());
        // The note may appear anywhere inside any debug line, not just in a removal line.
        if (c.note != nullptr) {
            const std::vector<std::string> texts = debug_texts();
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const std::string& t) { return t.find(c.note) != std::string::npos; }));
        }
    }
}

TEST_F(Durnex, SwitchReadOnEveryCallAndOffLeavesTheBaseSweep)
{
    GNX_KELT_WYSIWYG_DURNEX* cpu = core();
    GNX_KELT_ITERM* tied = add_input(cpu, 133);
    tied->set_gnd();
    const unsigned inputs = cpu->get_input_count();
    // Before the switch is set here, the sweep leaves the grounded input on port 133 in place.
    EXPECT_FALSE(cpu->mls_sweep(true));
    EXPECT_EQ(cpu->get_input_count(), inputs);
    sw_set_bool(DURNEX_SWITCH, true);
    // Turning the switch on affects the very next sweep of the same core.
    EXPECT_TRUE(cpu->mls_sweep(true));
    EXPECT_EQ(cpu->get_input_count(), inputs - 1);
    EXPECT_FALSE(cpu->mls_sweep(true));  // nothing left to drop
}

TEST_F(Durnex, CloneCopiesTextsAndWidths)
{
    GNX_KELT_WYSIWYG_DURNEX* cpu = core();
    GNX_KELT_NODE* copy_node = nullptr;
    cpu->clone_node(nullptr, &copy_node, GNX_KELT_NODE::CLONE_UNCONNECTED);
    auto* copy = adopt(dynamic_cast<GNX_KELT_WYSIWYG_DURNEX*>(copy_node));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_instance_name(), cpu->get_instance_name());
    // The clone keeps the default processor type (empty) and GPIO width (0).
    EXPECT_EQ(copy->get_processor_type(), "");
    EXPECT_EQ(copy->get_gpio_width(), 0u);
    EXPECT_TRUE(copy->match_basic_features(cpu));
}

}  // namespace
