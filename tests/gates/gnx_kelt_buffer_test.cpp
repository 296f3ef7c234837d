/*
 * Checks buffer nodes. A parameterised table sweeps each buffer type with a driven, VCC or GND
 * input, with or without an inverted output, and reads both a plain and an inverted fanout
 * afterwards. Further tests cover a buffer without fanout, malformed buffers, and the debug line a
 * name buffer prints when swept. They also cover which types are tappable and the dirty flags set
 * on a type change. ProcessParameter reads PLL boost and input-frequency options for clock-lock
 * buffers and checks the error messages posted when they are missing or invalid.
 */
#include "gnx_gates_fixture.h"
#include "gnx_netlist_check.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>

namespace {

// How a sweep row connects the buffer's single input.
enum class IN
{
    DRIVEN,
    VCC,
    GND,
};

// One sweep row. The fanout texts come from describe(), with the buffer's output labelled "d".
struct BUFFER_SWEEP_CASE
{
    const char* label;
    GNX_BUFFER_TYPE type;
    IN input;
    bool output_inverted;
    bool expect_result;
    // Fanout 0 is a plain input, fanout 1 an inverted one.
    const char* expect_fanout0;
    const char* expect_fanout1;
};

// "d" / "!d": still driven by the buffer, plain / inverted.
const BUFFER_SWEEP_CASE BUFFER_SWEEP_CASES[] = {
    {"soft VCC inverted output ties to GND", GNX_BUFFER_SOFT, IN::VCC, true, true, "GND", "VCC"},
    {"exp VCC ties to the inverse", GNX_BUFFER_EXP, IN::VCC, false, true, "GND", "VCC"},
    {"exp GND inverted output", GNX_BUFFER_EXP, IN::GND, true, true, "GND", "VCC"},
    {"casc GND", GNX_BUFFER_CASC, IN::GND, false, true, "GND", "VCC"},
    {"car VCC", GNX_BUFFER_CAR, IN::VCC, false, true, "VCC", "GND"},
    {"glob GND inverted output", GNX_BUFFER_GLOB, IN::GND, true, true, "VCC", "GND"},
    {"row glob VCC", GNX_BUFFER_ROW_GLOB, IN::VCC, false, true, "VCC", "GND"},
    {"soft lcell VCC", GNX_BUFFER_SOFT_LCELL, IN::VCC, false, true, "VCC", "GND"},
    {"cut VCC ties to the input", GNX_BUFFER_CUT, IN::VCC, false, true, "VCC", "GND"},
    {"name GND", GNX_BUFFER_NAME, IN::GND, false, true, "GND", "VCC"},
    {"name VCC inverted output", GNX_BUFFER_NAME, IN::VCC, true, true, "GND", "VCC"},
    {"lcell constant only moves the inversion", GNX_BUFFER_LCELL, IN::VCC, true, true, "!d", "d"},
    {"lcell constant plain output: nothing", GNX_BUFFER_LCELL, IN::VCC, false, false, "d", "!d"},
    {"clklock constant: nothing", GNX_BUFFER_CLKLOCK, IN::GND, false, false, "d", "!d"},
    {"protect constant: nothing", GNX_BUFFER_PROTECT, IN::VCC, false, false, "d", "!d"},
    {"silly constant: nothing", GNX_BUFFER_SILLY, IN::VCC, false, false, "d", "!d"},
    {"soft driven: nothing", GNX_BUFFER_SOFT, IN::DRIVEN, false, false, "d", "!d"},
    {"soft driven inverted output moves", GNX_BUFFER_SOFT, IN::DRIVEN, true, true, "!d", "d"},
    {"cut driven plain", GNX_BUFFER_CUT, IN::DRIVEN, false, false, "d", "!d"},
};

class BufferSweep : public GatesFixture, public ::testing::WithParamInterface<BUFFER_SWEEP_CASE>
{
};

TEST_P(BufferSweep, TiesConstantsAndMovesInversion)
{
    const BUFFER_SWEEP_CASE& c = GetParam();
    GNX_TEST_NODE* source = driver();
    auto* buffer = make<GNX_KELT_BUFFER>(nullptr, c.type, true);
    // A null source ties the input to GND when inverted and to VCC otherwise.
    if (c.input == IN::DRIVEN)
        connect(buffer, 0, source);
    else
        connect(buffer, 0, nullptr, c.input == IN::GND);
    if (c.output_inverted) out(buffer)->set_invert();
    GNX_TEST_NODE* plain = sink(out(buffer));
    // The second fanout reads the buffer through an inverted input, so in every row its expected
    // text is the inverse of the first's.
    GNX_TEST_NODE* inverted = sink(out(buffer), true);

    EXPECT_EQ(buffer->mls_sweep(false), c.expect_result);
    EXPECT_NODES_SOUND(m_nodes);
    const std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> labels = {{out(buffer), "d"}};
    EXPECT_EQ(describe(in(plain), labels), c.expect_fanout0);
    EXPECT_EQ(describe(in(inverted), labels), c.expect_fanout1);
    // Whether or not anything else changed, the output inversion is never left on the buffer.
    EXPECT_FALSE(out(buffer)->is_inverted());
}

// GATES_CASE_NAME turns each label into the test name by replacing every non-alphanumeric
// character with '_'. For example "car VCC" becomes "car_VCC". Labels must therefore stay distinct
// after that mapping.
INSTANTIATE_TEST_SUITE_P(Cases, BufferSweep, ::testing::ValuesIn(BUFFER_SWEEP_CASES), GATES_CASE_NAME());

// With no fanout to take the inversion or the constant, the sweep returns false and keeps the
// inversion on the output.
TEST_F(GatesFixture, BufferWithoutFanoutIsLeftAlone)
{
    auto* buffer = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true);
    connect(buffer, 0, nullptr);
    out(buffer)->set_invert();
    EXPECT_FALSE(buffer->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(out(buffer)->is_inverted());
}

TEST_F(GatesFixture, BufferSweepErrors)
{
    GNX_TEST_NODE* source = driver();
    auto* cut = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_CUT, true);
    connect(cut, 0, source);
    out(cut)->set_invert();
    sink(out(cut));
    // An inverted cut is left as it is (the guard table checks its debug line).
    EXPECT_FALSE(cut->mls_sweep(false));
    EXPECT_TRUE(out(cut)->is_inverted());

    // 18 is one past the last type the tappable loop covers.
    auto* bad = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_TYPE(18), true);
    connect(bad, 0, nullptr);
    sink(out(bad));
    // Shapes no builder gives are left as they are.
    EXPECT_FALSE(bad->mls_sweep(false));

    auto* two_inputs = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true);
    connect(two_inputs, 0, nullptr);
    // Appends a second, unconnected input, so the soft buffer no longer has the single input the
    // sweep works on.
    two_inputs->insert_unordered_fanin(static_cast<GNX_KELT_OTERM*>(nullptr));
    sink(out(two_inputs));
    EXPECT_FALSE(two_inputs->mls_sweep(false));
}

TEST_F(GatesFixture, NameBufferPrintsWhyItIsSwept)
{
    msg_debug_set_level("GNX_KELT", 2);
    // The counter is set to 7 so the buffer's debug number in the message is "_7n". At level 2
    // exactly one line is recorded.
    GNX_KELT_NODE::reset_debug_counter(7);
    auto* buffer = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_NAME, true);
    // An inverted null source is GND, hence "stuck to GND".
    connect(buffer, 0, nullptr, true);
    sink(out(buffer));
    EXPECT_TRUE(buffer->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    const auto lines = msg_debug_lines("GNX_KELT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Name buffer BUF (NAME) _7n No instance name is swept because it's stuck to GND.");
}

TEST_F(GatesFixture, BufferTappableAndTypeChanges)
{
    for (unsigned type = 0; type <= 17; ++type) {
        GNX_KELT_BUFFER buffer(nullptr, GNX_BUFFER_TYPE(type), true);
        // Only types 0 and 1 are not tappable.
        EXPECT_EQ(buffer.is_tappable(nullptr), type > 1) << type;
    }
    // With both dirty switches off, setting the same type marks nothing, while changing the type
    // still marks input and output dirty. The comb test below shows a different rule for comb
    // gates. TearDown resets the switches after the test.
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(false);
    GNX_KELT_OTERM::set_mark_kelt_output_dirty(false);
    GNX_KELT_BUFFER buffer(nullptr, GNX_BUFFER_SOFT, true);
    buffer.reset_input_dirty();
    buffer.reset_output_dirty();
    buffer.set_buffer_type(GNX_BUFFER_SOFT);
    EXPECT_FALSE(buffer.is_input_dirty() || buffer.is_output_dirty());
    buffer.set_buffer_type(GNX_BUFFER_LCELL);
    EXPECT_TRUE(buffer.is_input_dirty() && buffer.is_output_dirty());
    EXPECT_EQ(buffer.get_buffer_type(), GNX_BUFFER_LCELL);
    EXPECT_FALSE(buffer.is_auto_gen());
    buffer.set_auto_gen();
    EXPECT_TRUE(buffer.is_auto_gen());
}

class ProcessParameter : public GatesFixture
{
protected:
    // Finds or creates the instance name for `path` in the global namespace.
    HDB_INSTANCE_NAME* name(const char* path) { return hdb_get_global_namespace()->find_or_create_path(path); }
};

TEST_F(ProcessParameter, OtherBufferTypesReadNothing)
{
    GNX_KELT_BUFFER buffer(nullptr, GNX_BUFFER_SOFT, true);
    // A non-clock-lock buffer reads no options, returns true even for a null name, and posts
    // nothing.
    EXPECT_TRUE(buffer.process_parameter(nullptr));
    EXPECT_EQ(msg_log_size(), 0u);
}

TEST_F(ProcessParameter, MissingOptionsPostBothErrors)
{
    HDB_INSTANCE_NAME* pll = name("top|pll");
    pll->set_unit_name("my_pll");
    MSG_LOCATION_SCHEMA schema("top.v");
    pll->set_msg_location_schema(&schema);
    GNX_KELT_BUFFER buffer(pll, GNX_BUFFER_CLKLOCK, true);
    buffer.set_clock_boost(5);
    buffer.set_input_period(77);

    // Neither option is set. The boost becomes 0 and the period -2147483647, replacing the 5 and
    // 77 set above. Two errors are posted, the boost one (14124) first and then the frequency one
    // (14123).
    EXPECT_FALSE(buffer.process_parameter(pll));
    EXPECT_EQ(buffer.get_clock_boost(), 0u);
    EXPECT_EQ(buffer.get_input_period(), -2147483647);
    const auto records = msg_log_records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, 14124u);
    EXPECT_EQ(records[0].formatted_text,
              "Value for the CLOCK1_BOOST or CLOCK2_BOOST parameter of the PLL \"my_pll\" is not specified");
    EXPECT_EQ(records[1].id, 14123u);
    EXPECT_EQ(records[1].formatted_text,
              "Value for the INPUT_FREQUENCY parameter of the PLL \"my_pll\" is not specified");
    for (const auto& record : records) {
        EXPECT_EQ(record.severity, 'E');
        ASSERT_EQ(record.locations.size(), 1u);
        EXPECT_EQ(record.locations[0].text, "top.v");
        EXPECT_EQ(record.locations[0].schema, &schema);
        EXPECT_EQ(record.locations[0].text2, "my_pll");
        EXPECT_EQ(record.locations[0].text3, "");
    }
    // The schema is a local object while the name lives in the global namespace. Clearing it keeps
    // the name from pointing at it after the test.
    pll->set_msg_location_schema(nullptr);
}

TEST_F(ProcessParameter, ReadsBoostAndFrequency)
{
    struct CASE
    {
        const char* boost;
        const char* frequency;
        std::uint32_t expect_boost;
        std::int32_t expect_period;
        bool expect_ok;
    };
    // The periods fit picoseconds: 100 MHz and 10 ns both give 10000, and 250 MHz gives 4000. A
    // rejected boost reads as 0 and fails the call with one 14124 error, yet the frequency is
    // still read.
    const CASE cases[] = {
        {"4", "100", 4, 10000, true},           // a bare number is MHz
        {"  +12xyz", "10 ns", 12, 10000, true},  // reading stops at the first non-digit
        {"abc", "250 MHz", 0, 4000, true},       // no digits reads 0
        {"-2", "100", 0, 10000, false},          // a negative boost is no boost
        {"99999999999", "100", 0, 10000, false}, // nor is one beyond 32 bits
    };
    int index = 0;
    for (const CASE& c : cases) {
        msg_log_clear();
        // Each case uses a fresh path such as "top|pll0", so no options carry over from an earlier
        // case.
        HDB_INSTANCE_NAME* pll = name(("top|pll" + std::to_string(index++)).c_str());
        pll->set_option("CLOCKBOOST", c.boost);
        pll->set_option("INPUT_FREQUENCY", c.frequency);
        GNX_KELT_BUFFER buffer(pll, GNX_BUFFER_CLKLOCK, true);
        EXPECT_EQ(buffer.process_parameter(pll), c.expect_ok) << c.boost;
        EXPECT_EQ(buffer.get_clock_boost(), c.expect_boost) << c.boost;
        EXPECT_EQ(buffer.get_input_period(), c.expect_period) << c.frequency;
        EXPECT_EQ(msg_log_size(), c.expect_ok ? 0u : 1u) << c.boost;
        if (!c.expect_ok) {
            EXPECT_EQ(msg_log_records()[0].id, 14124u);
        }
    }
}

TEST_F(ProcessParameter, NullNameOfClockLockBuffer)
{
    GNX_KELT_BUFFER buffer(nullptr, GNX_BUFFER_CLKLOCK, true);
    // A clock-lock buffer needs a name to read its options from, and a null name raises an
    // internal error.
    EXPECT_INTERNAL_ERROR(buffer.process_parameter(nullptr), "name != NULL");
}

}  // namespace
