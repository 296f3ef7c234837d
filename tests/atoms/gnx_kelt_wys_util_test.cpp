// Atom utilities: instance-parameter readers, port-width trims, wire-comb
// recognisers and walks, 512-bit texts, output port types from the port map.

#include "gnx_atom_fixture.h"
#include "gnx_kelt_comb.h"
#include "gnx_kelt_wys_util.h"
#include "gnx_test_messages.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_messages/msg_debug.h>

#include <limits>
#include <string>

namespace {

// Ids of the messages posted by the integer readers (INVALID_VALUE, IGNORED_AFTER_NUMBER) and by
// the input-width trim (PORT_WIDTH_TOO_LOW); the tests find them by id through gnx_test.
constexpr std::uint32_t INVALID_VALUE = 14286;
constexpr std::uint32_t IGNORED_AFTER_NUMBER = 14287;
constexpr std::uint32_t PORT_WIDTH_TOO_LOW = 14312;

// Fixture that builds one named atom for the parameter readers and bare combs for the wire tests,
// on top of the atom-building helpers of AtomFixture.
class WysUtil : public AtomFixture
{
protected:
    // An atom named top|ram whose parameter `param` is `value` (none when null).
    GNX_KELT_WYSIWYG* with_param(const char* param, const char* value)
    {
        // The atom is built before its name is set. name("top|ram") hands back the same name
        // object on every call, as the later set_option and remove_option calls on it show, so an
        // option stays visible to later atoms until it is removed.
        GNX_KELT_WYSIWYG* a = loaded(3, {}, {9});
        HDB_INSTANCE_NAME* iname = name("top|ram");
        // A null value sets nothing, so the atom lacks the option only if no earlier case left one
        // on the shared name.
        if (value != nullptr) iname->set_option(param, value);
        a->set_instance_name(iname);
        return a;
    }
    GNX_KELT_COMB* comb(GNX_COMB_TYPE type)
    {
        // The comb starts with no inputs; the wire tests add them with add_unordered_fanin and set
        // any output inversion themselves.
        return adopt(new GNX_KELT_COMB(nullptr, type, true));
    }
};

// ---- integer readers ---------------------------------------------------------------

TEST_F(WysUtil, UnsignedReaderWarnsAboutTextThatIsNotJustANumber)
{
    struct CASE
    {
        const char* text;  // null: no option
        unsigned expected;
        std::uint32_t message;  // 0: none
    };
    // Traced results: a missing option, the unset text in any letter case, empty text and blank
    // text all give the default 7 with no message. "abc" gives 7 and INVALID_VALUE. "12ns" and "12
    // ns" give 12 and IGNORED_AFTER_NUMBER, while spaces alone around the number are accepted.
    // "-1" and "99999999999" both give 4294967295, the largest unsigned 32-bit value.
    const CASE cases[] = {
        {nullptr, 7, 0},
        {"12", 12, 0},
        {"  12  ", 12, 0},
        {"12ns", 12, IGNORED_AFTER_NUMBER},
        {"12 ns", 12, IGNORED_AFTER_NUMBER},
        {"abc", 7, INVALID_VALUE},
        {"unset", 7, 0},
        {"UnSeT", 7, 0},
        {"", 7, 0},
        {"   ", 7, 0},
        {"-1", 4294967295u, 0},  // the scan accepts a sign
        {"+3", 3, 0},
        {"99999999999", 4294967295u, 0},
    };
    for (const CASE& c : cases) {
        // Clearing the log first lets message_ids below see only what this case posted.
        msg_log_clear();
        GNX_KELT_WYSIWYG* a = with_param("width", c.text);
        // The parameter is asked for as WIDTH while the option was stored as width, so the lookup
        // ignores letter case.
        EXPECT_EQ(gnx_kelt_wys_get_uint_param_or_default(a, "WIDTH", "unset", 7), c.expected) << c.text;
        // An empty list is expected rather than no check, so any stray message also fails the
        // case.
        const std::vector<std::uint32_t> expected_ids =
            c.message == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{c.message};
        EXPECT_EQ(gnx_test::message_ids(), expected_ids) << (c.text ? c.text : "(none)");
        // Removing the option keeps this case's text from reaching the next case through the
        // shared name.
        name("top|ram")->remove_option("width");
    }
}

TEST_F(WysUtil, IntegerReaderWarningsCarryInstanceParameterValueAndNumber)
{
    GNX_KELT_WYSIWYG* a = with_param("depth", "x12");
    // x12 has no leading number, so the default -3 comes back and INVALID_VALUE is posted. Its
    // text carries the instance name, the raw value, the parameter name as passed and the default.
    EXPECT_EQ(gnx_kelt_wys_get_int_param_or_default(a, "depth", "unset", -3), -3);
    auto invalid = gnx_test::find_message(INVALID_VALUE);
    ASSERT_TRUE(invalid.has_value());
    EXPECT_EQ(invalid->formatted_text,
              "WYSIWYG \"top|ram\" primitive has illegal value x12 for depth parameter -- used default value of -3");

    // The option is changed on the shared name object, so the same atom a reads the new text
    // without being rebuilt.
    name("top|ram")->set_option("depth", "-12 words");
    EXPECT_EQ(gnx_kelt_wys_get_int_param_or_default(a, "depth", "unset", 0), -12);
    auto ignored = gnx_test::find_message(IGNORED_AFTER_NUMBER);
    ASSERT_TRUE(ignored.has_value());
    EXPECT_EQ(ignored->formatted_text, "WYSIWYG \"top|ram\" primitive has illegal value -12 words for depth "
                                       "parameter -- used value -12 and ignored other values");

    // A value beyond the integer range is the nearest one, never wrapped.
    name("top|ram")->set_option("depth", "-99999999999");
    // Only the saturated value is checked here, not which message is posted.
    EXPECT_EQ(gnx_kelt_wys_get_int_param_or_default(a, "depth", "unset", 0), INT_MIN);
}

TEST_F(WysUtil, PostedWarningsGoToTheInstalledAtomMessageList)
{
    GNX_KELT_WYSIWYG_MSG_LIST list;
    // Once a list is installed, the posted atom warning is appended to it; the single
    // INVALID_VALUE warning for abc makes its size 1.
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    GNX_KELT_WYSIWYG* a = with_param("width", "abc");
    // The unset text may be null; the call is made only for the warning it posts.
    gnx_kelt_wys_get_uint_param_or_default(a, "width", nullptr, 1);
    EXPECT_EQ(list.size(), 1u);
}

// ---- text, bool, time, float readers ------------------------------------------------

TEST_F(WysUtil, TextReadersTakeTheOptionOrTheDefault)
{
    // The option is read by MODE and comes back as stored, Dual_Port with its mixed case intact.
    GNX_KELT_WYSIWYG* a = with_param("mode", "Dual_Port");
    std::string out = "stale";
    // The reader writes into out and returns that same string, so stale is overwritten and the
    // result can be used in place.
    EXPECT_EQ(&gnx_kelt_wys_get_string_param_or_default(a, "MODE", "single", out), &out);
    EXPECT_EQ(out, "Dual_Port");
    // With no option, the default text is copied into out and returned.
    EXPECT_EQ(gnx_kelt_wys_get_string_param_or_default(a, "other", "single", out), "single");

    HDB_INSTANCE_NAME* iname = name("top|ram");
    EXPECT_EQ(gnx_kelt_wys_get_iname_string_param_or_default(out, iname, "mode", "single"), "Dual_Port");
    EXPECT_EQ(gnx_kelt_wys_get_iname_string_param_or_default(out, iname, "other", "single"), "single");
    // A null instance name is accepted and yields the default.
    EXPECT_EQ(gnx_kelt_wys_get_iname_string_param_or_default(out, nullptr, "mode", "single"), "single");
}

TEST_F(WysUtil, BoolReaderIsTrueOnlyForTheTrueTextInAnyCase)
{
    struct CASE
    {
        const char* text;
        bool default_value;
        bool expected;
    };
    // A missing option returns the caller's default either way. Once the option exists the default
    // no longer matters: yes and even empty text give false, while TRUE and true give true.
    for (const CASE& c : {CASE{nullptr, true, true}, CASE{nullptr, false, false}, CASE{"TRUE", false, true},
                          CASE{"true", false, true}, CASE{"yes", true, false}, CASE{"", true, false}}) {
        GNX_KELT_WYSIWYG* a = with_param("flag", c.text);
        EXPECT_EQ(gnx_kelt_wys_get_bool_param_or_default(a, "flag", c.default_value), c.expected)
            << (c.text ? c.text : "(none)");
        // Removal keeps a case's flag text from reaching the next one.
        name("top|ram")->remove_option("flag");
    }
}

TEST_F(WysUtil, TimeAndFloatReadersFallBackToTheDefault)
{
    // The time and float readers take an instance name, not an atom, so no atom is built for
    // top|pll.
    HDB_INSTANCE_NAME* iname = name("top|pll");
    struct TIME_CASE
    {
        const char* text;
        int expected;
    };
    // Options are never removed in this loop, so the null case must stay first and each later case
    // overwrites delay. Traced: "2.5 ns" gives 2500 and a bare "40" gives 40. "UNUSED" matches the
    // unset text unused in any case, and "soon" does not parse; both give -1.
    for (const TIME_CASE& c : {TIME_CASE{nullptr, -1}, TIME_CASE{"2.5 ns", 2500}, TIME_CASE{"40", 40},
                               TIME_CASE{"UNUSED", -1}, TIME_CASE{"soon", -1}}) {
        if (c.text != nullptr) iname->set_option("delay", c.text);
        EXPECT_EQ(gnx_kelt_wys_get_time_param_or_default(iname, "delay", "unused", -1), c.expected)
            << (c.text ? c.text : "(none)");
    }
    struct FLOAT_CASE
    {
        const char* text;
        float expected;
    };
    // A value beyond the float range is the largest float of its sign.
    constexpr float MAX = std::numeric_limits<float>::max();
    // The reader keeps the leading number and drops trailing text, so "3x" is 3 and "-1e999 ps"
    // reads as -1e999. Empty text and "x3" have no number and give 0.5. Out-of-range magnitudes
    // become the largest float of their sign, or zero for "1e-999". The duty option is
    // overwritten, never removed, so the null case must stay first.
    for (const FLOAT_CASE& c : {FLOAT_CASE{nullptr, 0.5f}, FLOAT_CASE{"1.25", 1.25f}, FLOAT_CASE{"3x", 3.0f},
                                FLOAT_CASE{"", 0.5f}, FLOAT_CASE{"x3", 0.5f}, FLOAT_CASE{"1e39", MAX},
                                FLOAT_CASE{"-1e999 ps", -MAX}, FLOAT_CASE{"1e-999", 0.0f}}) {
        if (c.text != nullptr) iname->set_option("duty", c.text);
        EXPECT_EQ(gnx_kelt_wys_get_float_param_or_default(iname, "duty", 0.5f), c.expected)
            << (c.text ? c.text : "(none)");
    }
}

// ---- bit vectors ----------------------------------------------------------------------

TEST_F(WysUtil, BitVectorTextsReadFromTheRightmostDigit)
{
    struct CASE
    {
        const char* text;
        bool result;
        const char* bits;  // highest bit first
    };
    // Digits are read from the right end, so on a bad digit the result is false and only the bits
    // to its right are kept: 4'b10x1 keeps 1, 8'hG5 keeps 0101 from the 5, and 1x01 keeps 01.
    // Hexadecimal digits take either case and give four bits each, and text without a quote is
    // binary.
    const CASE cases[] = {
        {"4'b1011", true, "1011"},
        {"8'hA5", true, "10100101"},
        {"8'ha5", true, "10100101"},
        {"12'h0fF", true, "000011111111"},
        {"101", true, "101"},
        {"4'b10x1", false, "1"},      // bit 0 kept
        {"8'hG5", false, "0101"},     // the digit 5 kept
        {"1x01", false, "01"},
        {"16'b1", true, "1"},         // the width is not checked
        {"", true, ""},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG* a = with_param("mask", c.text);
        // The vector starts as three set bits, so every result shows that the text replaced its
        // contents, down to the empty vector left by empty text.
        ZOL_BOOL_VECTOR bits(3, true);
        EXPECT_EQ(gnx_kelt_wys_get_bit_vector_param(a, "mask", bits), c.result) << c.text;
        EXPECT_EQ(bits.to_bit_string(), c.bits) << c.text;
        name("top|ram")->remove_option("mask");
    }
    // Without the option the vector is left as it was.
    GNX_KELT_WYSIWYG* a = with_param("mask", nullptr);
    // With no option the reader returns true and the three set bits stay.
    ZOL_BOOL_VECTOR kept(3, true);
    EXPECT_TRUE(gnx_kelt_wys_get_bit_vector_param(a, "mask", kept));
    EXPECT_EQ(kept.to_bit_string(), "111");
    EXPECT_FALSE(gnx_kelt_wys_has_param(a, "mask"));
    // An empty value stored under MASK counts as present, so presence is tested, not content, and
    // the name match ignores case.
    name("top|ram")->set_option("MASK", "");
    EXPECT_TRUE(gnx_kelt_wys_has_param(a, "mask"));
}

// ---- port widths ------------------------------------------------------------------------

TEST_F(WysUtil, InputsBeyondTheWidthAreRemovedWarningOnlyAboutRealSignals)
{
    // Port 83 at indexes 0..4: driven, floating, driven, GND, driven by an inverted connection.
    GNX_KELT_WYSIWYG* ram = loaded(3, {83, 83, 83, 83, 83, 109}, {9});
    // In ram's input list, indexes 0 to 4 are port 83 and index 5 is port 109. Inputs 0, 2, 4 and
    // 5 get the one driver output, input 3 is tied to GND and input 1 is left without a source.
    ram->set_instance_name(name("top|ram"));
    GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9});
    for (unsigned i : {0u, 2u, 4u}) ram->get_input_term(i)->insert_fanin(driver->get_output_term(0));
    ram->get_input_term(3)->set_gnd();
    ram->get_input_term(5)->insert_fanin(driver->get_output_term(0));
    GNX_KELT_ITERM* kept0 = ram->get_input_term(0);
    GNX_KELT_ITERM* floating = ram->get_input_term(1);
    // The debug level lets the trim's debug lines be captured; two are expected below.
    msg_debug_set_level("GNX_KELT", 3);

    // Width 1 keeps the first port-83 input; the call returns true because inputs were removed.
    EXPECT_TRUE(gnx_kelt_wys_disconnect_inputs_beyond_port_width(ram, DB_INPUT_PORT_TYPE(83), 1));
    // The floating term is passed over (the index moves on); the three after it go.
    EXPECT_EQ(ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(83), 0), kept0);
    // The undriven input now sits at index 1 and nothing follows it, so inputs 2, 3 and 4 are
    // gone.
    EXPECT_EQ(ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(83), 1), floating);
    EXPECT_EQ(ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(83), 2), nullptr);
    // Removing inputs 2 and 4 drops them from the driver's fan-outs; the port-109 input lies
    // outside the trimmed port and stays.
    EXPECT_EQ(driver->get_output_term(0)->get_number_of_fanout(), 2);  // input 0 and the port-109 input
    EXPECT_EQ(gnx_test::count_messages(PORT_WIDTH_TOO_LOW), 2u);    // the two driven ones, not GND
    auto warning = gnx_test::find_message(PORT_WIDTH_TOO_LOW);
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(warning->args.size(), 1u);
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT").size(), 2u);

    // With width 2 both remaining port-83 inputs fit, so nothing is removed and the call returns
    // false.
    EXPECT_FALSE(gnx_kelt_wys_disconnect_inputs_beyond_port_width(ram, DB_INPUT_PORT_TYPE(83), 2));
    // A null atom fails the internal check whose text is wys != 0.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_disconnect_inputs_beyond_port_width(nullptr, DB_INPUT_PORT_TYPE(83), 0),
                               "wys != 0");
}

TEST_F(WysUtil, OutputsBeyondTheWidthTieTheirFanoutsToTheGroundedValue)
{
    // ram has three port-41 outputs. Output 0 feeds sink input 0; output 1, inverted, feeds sink
    // inputs 1 and 2, and input 2 inverts again. Output 2 feeds nothing.
    GNX_KELT_WYSIWYG* ram = loaded(3, {}, {41, 41, 41});
    GNX_KELT_WYSIWYG* sink = loaded(3, {5, 5, 5}, {});
    GNX_KELT_OTERM* kept = ram->get_output_term(0);
    GNX_KELT_OTERM* inverted = ram->get_output_term(1);
    sink->get_input_term(0)->insert_fanin(kept);
    sink->get_input_term(1)->insert_fanin(inverted);
    sink->get_input_term(2)->insert_fanin(inverted);
    sink->get_input_term(2)->invert();
    inverted->set_invert();

    // With width 1, outputs 1 and 2 are beyond the width; the call returns true because output 1
    // had fan-outs to tie.
    EXPECT_TRUE(gnx_kelt_wys_ground_outputs_beyond_port_width(ram, DB_OUTPUT_PORT_TYPE(41), 1));
    // The output's value is now 0: through its inversion the first fan-out sees 1, the
    // one that inverted again sees 0.
    EXPECT_FALSE(inverted->is_inverted());
    EXPECT_FALSE(inverted->has_fanout());
    EXPECT_TRUE(sink->get_input_term(1)->is_vcc());
    EXPECT_TRUE(sink->get_input_term(2)->is_gnd());
    // Output 0 lies inside the width and keeps its fan-out.
    EXPECT_EQ(sink->get_input_term(0)->get_source(), kept);
    // Outputs without fan-out (the third) are passed over.
    EXPECT_FALSE(gnx_kelt_wys_ground_outputs_beyond_port_width(ram, DB_OUTPUT_PORT_TYPE(41), 1));
}

// ---- wire combs ----------------------------------------------------------------------------

TEST_F(WysUtil, WireCombsAreOneInputNonInvertingAndOrXorCells)
{
    GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9});
    struct CASE
    {
        const char* what;
        GNX_COMB_TYPE type;
        int inputs;
        bool inverted_input;
        bool constant_input;
        bool inverted_output;
        bool wire;
    };
    // Only a single non-inverted input with a non-inverted output, on an OR, AND or XOR, makes a
    // wire. NOT, a second input, an inverted output or an inverted driven input each rule it out.
    // An inverted input given a null source, the GND case, still counts as a wire.
    const CASE cases[] = {
        {"OR", GNX_COMB_OR, 1, false, false, false, true},
        {"AND", GNX_COMB_AND, 1, false, false, false, true},
        {"XOR", GNX_COMB_XOR, 1, false, false, false, true},
        {"NOT", GNX_COMB_NOT, 1, false, false, false, false},
        {"two inputs", GNX_COMB_OR, 2, false, false, false, false},
        {"inverted output", GNX_COMB_OR, 1, false, false, true, false},
        {"inverted driven input", GNX_COMB_OR, 1, true, false, false, false},
        {"GND input", GNX_COMB_OR, 1, true, true, false, true},
    };
    for (const CASE& c : cases) {
        GNX_KELT_COMB* cell = comb(c.type);
        for (int i = 0; i < c.inputs; ++i) {
            // The source node argument is null when constant_input is set, and driver otherwise.
            cell->add_unordered_fanin(0, c.inverted_input, c.constant_input ? nullptr : driver, 0);
        }
        if (c.inverted_output) cell->get_output_term(0)->set_invert();
        GNX_KELT_ITERM* in = nullptr;
        GNX_KELT_OTERM* out = nullptr;
        // The two out-parameters are checked only for wires, where they must be the comb's first
        // input and first output.
        EXPECT_EQ(gnx_kelt_wys_is_wire_comb(cell, &in, &out), c.wire) << c.what;
        if (c.wire) {
            EXPECT_EQ(in, cell->get_input_term(0)) << c.what;
            EXPECT_EQ(out, cell->get_output_term(0)) << c.what;
        }
    }
    // A node that is not a comb is never a wire, and null out-parameters are allowed.
    EXPECT_FALSE(gnx_kelt_wys_is_wire_comb(driver, nullptr, nullptr));
    // A null node fails the internal check whose text is node != 0.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_is_wire_comb(nullptr, nullptr, nullptr), "node != 0");
}

TEST_F(WysUtil, WireWalksFollowChainsAndEndOnLoops)
{
    // atom -> w1 -> w2 -> sink input; a second fan-out of w1 into a two-input OR.
    GNX_KELT_WYSIWYG* atom = loaded(3, {}, {9});
    GNX_KELT_COMB* w1 = comb(GNX_COMB_OR);
    GNX_KELT_COMB* w2 = comb(GNX_COMB_AND);
    w1->add_unordered_fanin(0, false, atom, 0);
    w2->add_unordered_fanin(0, false, w1, 0);
    // sink is an input fed by w2's output; going back from it, the chain is w2, then w1, then
    // atom.
    GNX_KELT_ITERM* sink = fanout_of(w2->get_output_term(0));
    // The backward walk passes w2 and w1 and stops at w1's input, whose source, atom, is not a
    // wire comb.
    EXPECT_EQ(gnx_kelt_wys_skip_wire_combs_backward(sink), w1->get_input_term(0));
    EXPECT_FALSE(gnx_kelt_wys_oterm_feeds_only_wires(w1->get_output_term(0)));  // w2 feeds an atom
    GNX_KELT_WYSIWYG* lone = loaded(3, {}, {9});
    // An output with no fan-out, or a null output, counts as feeding only wires.
    EXPECT_TRUE(gnx_kelt_wys_oterm_feeds_only_wires(lone->get_output_term(0)));
    EXPECT_TRUE(gnx_kelt_wys_oterm_feeds_only_wires(nullptr));

    // One-input OR without fan-out: only wires; the same OR with two inputs: not.
    GNX_KELT_WYSIWYG* src = loaded(3, {}, {9});
    GNX_KELT_COMB* wire = comb(GNX_COMB_OR);
    wire->add_unordered_fanin(0, false, src, 0);
    // src feeds only the one-input OR, which has no fan-out, so the walk sees nothing but wires.
    EXPECT_TRUE(gnx_kelt_wys_oterm_feeds_only_wires(src->get_output_term(0)));
    wire->add_unordered_fanin(0, false, nullptr, 0);
    // The second input makes the OR a two-input cell, which is no longer a wire, so src's output
    // now feeds a non-wire.
    EXPECT_FALSE(gnx_kelt_wys_oterm_feeds_only_wires(src->get_output_term(0)));

    // A loop of two wire combs feeding a sink: both walks end, backward at the
    // last input reached, forward counting the loop as wires.
    GNX_KELT_COMB* a = comb(GNX_COMB_OR);
    GNX_KELT_COMB* b = comb(GNX_COMB_OR);
    a->add_unordered_fanin(0, false, b, 0);
    b->add_unordered_fanin(0, false, a, 0);
    GNX_KELT_ITERM* into_loop = fanout_of(a->get_output_term(0));
    // Traced: into_loop's source is a, a's input comes from b, and b's input comes from a again,
    // so the walk ends on b's input instead of circling.
    EXPECT_EQ(gnx_kelt_wys_skip_wire_combs_backward(into_loop), b->get_input_term(0));
    EXPECT_FALSE(gnx_kelt_wys_oterm_feeds_only_wires(b->get_output_term(0)));  // a also feeds the sink atom
    into_loop->remove_fanin();
    // With into_loop cut off, the loop has no exit to a non-wire node, and the forward walk
    // returns true.
    EXPECT_TRUE(gnx_kelt_wys_oterm_feeds_only_wires(b->get_output_term(0)));
}

// ---- 512-bit texts ---------------------------------------------------------------------------

TEST_F(WysUtil, FiveHundredTwelveBitTextsBecomeBinary)
{
    // Texts are joined with append: GCC 12 warns falsely on a literal joined to a string.
    const auto join = [](const char* head, const std::string& tail) { return std::string(head).append(tail); };
    // hex128 is 128 hexadecimal digits and bits512 is their 512-bit binary form. F becomes 1111,
    // the 126 zeros become 504 zeros, and the final 1 becomes 0001, which gives 1111, then 507
    // zeros, then 1.
    const std::string hex128 = join("F", std::string(126, '0')).append("1");
    const std::string bits512 = join("1111", std::string(507, '0')).append("1");
    const std::string binary512(512, '1');
    struct CASE
    {
        std::string text;
        bool result;
        std::string expected;
    };
    // The prefixes P512'H, 512'h and 512'H and a lone capital P are stripped. A 128-digit
    // hexadecimal remainder is converted, and 512 binary digits pass as they are. 512'b is not
    // stripped, so that 517-character text is kept whole. The 3-character ABC and the
    // 129-character remainder left after PP also come back unchanged with true. Only the
    // 128-character text holding the non-hexadecimal G gives false, and it too stays unchanged.
    const std::vector<CASE> cases = {
        {join("P512'H", hex128), true, bits512},
        {join("512'h", hex128), true, bits512},
        {hex128, true, bits512},
        {join("P", binary512), true, binary512},
        {join("512'b", binary512), true, join("512'b", binary512)},  // not the hexadecimal prefix: kept
        {join("512'H", binary512), true, binary512},
        {join("p512'H", hex128), true, join("p512'H", hex128)},      // only a capital P is stripped
        {join("PP", hex128), true, join("P", hex128)},               // one character only, 129 long
        {"ABC", true, "ABC"},
        {join("G", std::string(127, '0')), false, join("G", std::string(127, '0'))},
    };
    for (const CASE& c : cases) {
        std::string text = c.text;
        // Failure labels show only the first 8 characters of these long texts.
        EXPECT_EQ(gnx_kelt_wys_normalize_512_bit_string(text), c.result) << c.text.substr(0, 8);
        EXPECT_EQ(text, c.expected) << c.text.substr(0, 8);
    }
}

// ---- output port types ---------------------------------------------------------------------

TEST_F(WysUtil, OutputPortTypesFollowTheOutputRowsAndStopAtTheLastOutput)
{
    const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(3);
    // The input row is passed over; the output rows ask for two port-41, three port-42 and one
    // port-9 outputs, six in all.
    WYS_INFO::set_port_map(type, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(5), 1),
                                  WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(41), 2),
                                  WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(42), 3),
                                  WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(9), 1)});
    // Four outputs for rows asking for six: the walk stops at the last one.
    GNX_KELT_WYSIWYG* a = loaded(3, {5}, {0, 0, 0, 0});
    // Traced: outputs 0 and 1 take 41, outputs 2 and 3 take 42, and the walk ends at the atom's
    // fourth output, so the port-9 row is never reached.
    gnx_kelt_wys_set_oterm_port_types_from_port_map(a);
    std::vector<int> types;
    for (GNX_KELT_OTERM* o : a->oterms()) types.push_back(int(o->get_port_type()));
    EXPECT_EQ(types, (std::vector<int>{41, 41, 42, 42}));
    // Each output also gets the port symbol matching its new type.
    EXPECT_EQ(a->get_output_term(3)->get_port_symbol(), dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(42)));

    // Only get_max_add_output rows are taken.
    WYS_INFO::set_max_add_output(type, 1);
    // With the limit set to 1, only the port-41 row is used, so output 2 keeps the type 0 it was
    // built with.
    GNX_KELT_WYSIWYG* b = loaded(3, {5}, {0, 0, 0});
    gnx_kelt_wys_set_oterm_port_types_from_port_map(b);
    EXPECT_EQ(int(b->get_output_term(1)->get_port_type()), 41);
    EXPECT_EQ(int(b->get_output_term(2)->get_port_type()), 0);

    // Type 4 has no port map set here, so the call fails the port_map != NULL check.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_set_oterm_port_types_from_port_map(loaded(4, {}, {0})),
                               "port_map != NULL");
}

}  // namespace
