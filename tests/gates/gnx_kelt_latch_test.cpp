// The latch: duplicate-source ties, the reductions of its sweep, the
// warnings of disabled and permanently enabled latches, and cloning.

#include "gnx_gate_tokens.h"
#include "gnx_netlist_check.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_post.h>

namespace {

// Each row describes one latch sweep: the inputs placed, the expected return value, the inputs and
// fanouts afterwards, and any warning or debug text.
struct LATCH_SWEEP_CASE
{
    const char* label;
    // By the case labels, "p" is an atom-side source, "q" is the latch's own output, "-" is
    // floating and "x" is a missing input.
    const char* inputs;  // data, enable, second enable, clear, preset
    bool output_inverted;
    // This is what mls_sweep must return for the case.
    bool expect_result;
    const char* expect_inputs;
    // "h !h" means both fanouts still read the latch. "0 1" means the plain fanout sees GND and
    // the inverted one sees VCC.
    const char* expect_fanouts;  // "h" is the latch's own output
    // This is the id of the single message posted, or 0 when none may be posted.
    std::uint32_t expect_warning;
    // The debug line expected ("{d}" is the debug name), or null.
    const char* expect_debug;
};

// As a worked example, take "a a 1 0 0": the latch loads data only while the enable a is 1, so the
// data can be tied to 1. With "b a !a", the enable and second enable are never both 1, so the
// enable becomes 0 and the second enable 1.
const LATCH_SWEEP_CASE LATCH_SWEEP_CASES[] = {
    // Duplicate sources.
    {"data and enable from one output", "a a 1 0 0", false, true, "1 a 1 0 0", "h !h", 0,
     "Removed duplicate sources on latch {d} top|h"},
    {"data the inverse of the enable", "!a a 1 0 0", false, true, "0 a 1 0 0", "h !h", 0,
     "Removed duplicate sources on latch {d} top|h"},
    {"second enable equal to the enable", "b a a 0 0", false, true, "b a 1 0 0", "h !h", 0,
     "Removed duplicate sources on latch {d} top|h"},
    {"second enable the inverse of the enable", "b a !a 0 0", false, true, "b 0 1 0 0", "h !h", 0,
     "Removed duplicate sources on latch {d} top|h"},
    {"data from the clear", "a b 1 a 0", false, true, "0 b 1 a 0", "h !h", 0,
     "Removed duplicate sources on latch {d} top|h"},
    {"preset the inverse of the clear", "c b 1 a !a", false, true, "c b 1 a 1", "!a a", 0,
     "LATCH UID {d} has VCC preset and clear exists. Calling it !clear."},
    {"enable the inverse of the preset", "a !b 1 0 b", false, true, "a 1 1 0 b", "h !h", 0,
     "Removed duplicate sources on latch {d} top|h"},
    {"atom-side inputs are never duplicates", "p b p 0 0", false, false, "p b p 0 0", "h !h", 0, nullptr},
    {"inverted output moves into the fanouts", "a b 1 0 0", true, true, "a b 1 0 0", "!h h", 0, nullptr},
    // Stuck latches.
    {"second enable GND disables the enable", "a b 0 0 0", false, true, "a 0 1 0 0", "h !h", 0, nullptr},
    {"clear VCC: stuck at GND", "a b 1 1 c", false, true, "a b 1 1 c", "0 1", 0,
     "LATCH UID {d} has VCC reset. Calling it stuck at GND."},
    {"preset VCC and a clear: the inverse of the clear", "a b 1 c 1", false, true, "a b 1 c 1", "!c c", 0,
     "LATCH UID {d} has VCC preset and clear exists. Calling it !clear."},
    {"preset VCC and an inverted clear", "a b 1 !c 1", false, true, "a b 1 !c 1", "c !c", 0,
     "LATCH UID {d} has VCC preset and clear exists. Calling it !clear."},
    {"preset VCC and an atom-side clear: kept", "a b 1 p 1", false, false, "a b 1 p 1", "h !h", 0, nullptr},
    {"preset VCC without clear: stuck at VCC", "a b 1 0 1", false, true, "a b 1 0 1", "1 0", 0,
     "LATCH UID {d} has VCC preset and no clear. Calling it stuck at VCC."},
    {"constant data", "1 b 1 0 0", false, true, "1 b 1 0 0", "1 0", 0,
     "LATCH UID {d} has constant data.  Calling it stuck at VCC."},
    {"VCC data with a preset", "1 b 1 0 c", false, true, "1 b 1 0 c", "1 0", 0,
     "LATCH UID {d} has constant data.  Calling it stuck at VCC."},
    {"GND data with a clear", "0 b 1 c 0", false, true, "0 b 1 c 0", "0 1", 0,
     "LATCH UID {d} has constant data.  Calling it stuck at GND."},
    {"VCC data with a clear and a driven enable: kept", "1 b 1 c 0", false, false, "1 b 1 c 0", "h !h", 0, nullptr},
    {"driven enable: kept", "a b 1 0 0", false, false, "a b 1 0 0", "h !h", 0, nullptr},
    // Permanently disabled.
    {"disabled with a preset: VCC", "a 0 1 0 c", false, true, "a 0 1 0 c", "1 0", 14025, nullptr},
    {"disabled with a clear: GND", "a 0 1 c 0", false, true, "a 0 1 c 0", "0 1", 14025, nullptr},
    {"disabled without clear or preset: GND", "a 0 b 0 0", false, true, "a 0 b 0 0", "0 1", 14025, nullptr},
    {"disabled with clear and preset: data tied to GND", "a 0 1 b c", false, true, "0 0 1 b c", "h !h", 0,
     nullptr},
    {"disabled with clear, preset and constant data: kept", "1 0 1 b c", false, false, "1 0 1 b c", "h !h", 0,
     nullptr},
    // Permanently enabled.
    {"enabled: a wire of the data", "a 1 1 0 0", false, true, "a 1 1 0 0", "a !a", 14026, nullptr},
    {"enabled: a wire of the inverted data", "!a 1 1 0 0", false, true, "!a 1 1 0 0", "!a a", 14026, nullptr},
    {"enabled with a floating second enable", "a 1 - 0 0", false, true, "a 1 - 0 0", "a !a", 14026, nullptr},
    {"enabled hands the second enable to the enable", "a 1 !b 0 0", false, true, "a !b 1 0 0", "h !h", 0, nullptr},
    {"enabled with an atom-side second enable: kept", "a 1 p 0 0", false, false, "a 1 p 0 0", "h !h", 0, nullptr},
    {"enabled with an atom-side data: kept", "p 1 1 0 0", false, false, "p 1 1 0 0", "h !h", 0, nullptr},
    {"enabled with a clear: kept", "a 1 1 b 0", false, false, "a 1 1 b 0", "h !h", 0, nullptr},
    {"enabled and fed by itself: kept", "q 1 1 0 0", false, false, "h 1 1 0 0", "h !h", 0, nullptr},
};

class LatchSweep : public GateTokens, public ::testing::WithParamInterface<LATCH_SWEEP_CASE>
{
protected:
    static HDB_INSTANCE_NAME* name(const char* path) { return hdb_get_global_namespace()->find_or_create_path(path); }
    // Each latch gets fanouts, and its output is labelled "h" so that fanouts() can name it in the
    // expected strings.
    GNX_KELT_LATCH* latch(const char* inputs, const HDB_INSTANCE_NAME* latch_name)
    {
        auto* l = make<GNX_KELT_LATCH>(latch_name);
        place_all(l, inputs);
        add_fanouts(l);
        label(out(l), "h");
        return l;
    }
    // Only the first "{d}" is replaced, which is enough because each expected text holds at most
    // one.
    static std::string with_debug_name(std::string text, const GNX_KELT_NODE* node)
    {
        const std::size_t at = text.find("{d}");
        if (at != std::string::npos) text.replace(at, 3, node->get_debug_name());
        return text;
    }
};

TEST_P(LatchSweep, ReducesStuckLatches)
{
    const LATCH_SWEEP_CASE& c = GetParam();
    // Every latch is named "top|h", which is the path the warnings are expected to carry as their
    // first argument.
    GNX_KELT_LATCH* l = latch(c.inputs, name("top|h"));
    if (c.output_inverted) out(l)->set_invert();

    EXPECT_EQ(l->mls_sweep(false), c.expect_result);
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(tokens(l), c.expect_inputs);
    EXPECT_EQ(fanouts(), c.expect_fanouts);
    // Whatever the reduction, no inversion may be left on the latch output.
    EXPECT_FALSE(out(l)->is_inverted());
    if (c.expect_warning != 0) {
        ASSERT_EQ(gnx_test::message_ids(), std::vector<std::uint32_t>{c.expect_warning});
        EXPECT_EQ(gnx_test::messages()[0].args[0].to_string(), "top|h");
    } else {
        EXPECT_TRUE(gnx_test::message_ids().empty());
    }
    if (c.expect_debug != nullptr) {
        EXPECT_TRUE(has_debug_line(with_debug_name(c.expect_debug, l)));
    }
    // A named latch swept loudly posts its warning instead of the debug text.
    for (const std::string& line : gnx_test::debug_texts("GNX_KELT"))
        EXPECT_EQ(line.find("has enable stuck"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, LatchSweep, ::testing::ValuesIn(LATCH_SWEEP_CASES), GATES_CASE_NAME());

TEST_F(LatchSweep, OutputWithoutFanoutIsNeverChanged)
{
    auto* l = make<GNX_KELT_LATCH>(name("top|h"));
    // These inputs would reduce a latch that has fanout. With no fanout, even the inversion stays.
    place_all(l, "a a 0 1 1");
    out(l)->set_invert();
    EXPECT_FALSE(l->mls_sweep(false));
    EXPECT_EQ(tokens(l), "a a 0 1 1");
    EXPECT_TRUE(out(l)->is_inverted());
    EXPECT_EQ(debug_line_count(), 0u);
}

TEST_F(LatchSweep, WithoutEnableOrDataTheLatchIsLeftAsItIs)
{
    // The enable is floating or missing, or the data is, in turn. Any one of these stops the
    // sweep.
    for (const char* inputs : {"a - 1 0 0", "a x 1 0 0", "- b 1 0 0", "x b 1 0 0"}) {
        GNX_KELT_LATCH* l = latch(inputs, nullptr);
        EXPECT_FALSE(l->mls_sweep(false));
        EXPECT_EQ(tokens(l), inputs);
    }
}

// Where the warnings go: posted with the path and the location of the
// output's synthesized-from name; only the debug text when the sweep runs
// silent or the output has no name; nothing when the id is suppressed.
TEST_F(LatchSweep, WarningsOfDisabledAndEnabledLatches)
{
    // A location schema on the name makes the posted warning carry exactly one location.
    MSG_LOCATION_SCHEMA schema("design.v");
    name("top|h")->set_msg_location_schema(&schema);
    struct CASE
    {
        const char* inputs;
        std::uint32_t id;
        const char* debug_text;  // after "Latch <debug name> <path> "
    };
    const CASE cases[] = {{"a 0 1 0 c", 14025, "has enable stuck to VCC"},
                          {"a 0 1 c 0", 14025, "has enable stuck to GND"},
                          {"a 1 1 0 0", 14026, "has enable stuck to VCC"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.inputs);
        // Messages and debug lines pile up across iterations, so each check counts from the totals
        // taken here.
        const std::size_t messages_before = gnx_test::messages().size();
        const std::size_t lines_before = debug_line_count();
        GNX_KELT_LATCH* loud = latch(c.inputs, name("top|h"));
        EXPECT_TRUE(loud->mls_sweep(false));
        const std::vector<MSG_LOG_RECORD> posted = gnx_test::messages();
        ASSERT_EQ(posted.size(), messages_before + 1);
        const MSG_LOG_RECORD& warning = posted.back();
        EXPECT_EQ(warning.id, c.id);
        EXPECT_EQ(warning.severity, 'W');
        EXPECT_EQ(warning.args[0].to_string(), "top|h");
        ASSERT_EQ(warning.locations.size(), 1u);
        EXPECT_EQ(warning.locations[0].schema, &schema);
        // A loud sweep posts the warning and writes none of the debug text.
        EXPECT_EQ(debug_line_count(), lines_before);

        GNX_KELT_LATCH* silent = latch(c.inputs, name("top|h"));
        // Sweeping silently, or sweeping a latch with no name, writes the debug text and posts no
        // further message.
        EXPECT_TRUE(silent->mls_sweep(true));
        GNX_KELT_LATCH* unnamed = latch(c.inputs, nullptr);
        EXPECT_TRUE(unnamed->mls_sweep(false));
        EXPECT_EQ(gnx_test::messages().size(), messages_before + 1);
        for (const GNX_KELT_LATCH* quiet : {silent, unnamed}) {
            const std::string text =
                "Latch " + quiet->get_debug_name() + " " + quiet->get_string_hpath() + " " + c.debug_text;
            EXPECT_TRUE(has_debug_line(text)) << text;
        }

        // A suppressed warning is built empty and posts nothing; the latch is reduced all the same.
        MSG_INDEX::get_default_index().set_suppressed(c.id);
        const std::size_t lines_before_suppressed = debug_line_count();
        GNX_KELT_LATCH* suppressed = latch(c.inputs, name("top|h"));
        EXPECT_TRUE(suppressed->mls_sweep(false));
        EXPECT_EQ(gnx_test::messages().size(), messages_before + 1);
        EXPECT_EQ(debug_line_count(), lines_before_suppressed);
        EXPECT_FALSE(out(suppressed)->has_fanout());
        // The suppression is lifted again so that the next cases and later tests see the warning.
        MSG_INDEX::get_default_index().set_suppressed(c.id, false);
    }
    // The schema is detached because the name is global and outlives this test.
    name("top|h")->set_msg_location_schema(nullptr);
}

TEST_F(LatchSweep, FlagsAndClone)
{
    auto* l = make<GNX_KELT_LATCH>(name("top|h"));
    // The five ordered inputs are data, enable, second enable, clear and preset.
    EXPECT_EQ(l->get_ordered_input_count(), 5u);
    EXPECT_EQ(l->get_output_count(), 1u);
    EXPECT_FALSE(l->readback_enabled() || l->writeback_enabled());
    l->enable_readback();
    // The clone copies the readback flag set before cloning. Writeback, enabled on the original
    // afterwards, does not reach the copy.
    GNX_KELT_LATCH* copy = l->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(copy);
    EXPECT_TRUE(copy->readback_enabled());
    EXPECT_FALSE(copy->writeback_enabled());
    l->enable_writeback();
    EXPECT_TRUE(l->writeback_enabled());
    // Positions map to the port types of the class's table; the second enable has none.
    EXPECT_EQ(l->get_input_port_number(DB_INPUT_PORT_TYPE(21)), unsigned(GNX_KELT_LATCH::ENABLE));
    EXPECT_EQ(l->get_input_port_number(DB_INPUT_PORT_TYPE(27)), unsigned(GNX_KELT_LATCH::PRESET));
}

}  // namespace
