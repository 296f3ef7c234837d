/*
 * Checks comb gates: and, or, xor, not and the name keeper. SetUp makes three one-output drivers
 * and a two-output driver, each output labelled for describe(). cell() then builds a gate from
 * input texts, and inputs_of() reads the gate's inputs back in their stored order. The sweep table
 * checks how each gate simplifies and what its fanout reads afterwards. The other tests cover
 * driver ranks, self-feeding, disconnected inputs and adding, deleting and sorting inputs. They
 * also cover wire detection, DeMorgan, widening into a fanout gate, collapsing inputs and dirty
 * marking on a type change.
 */
#include "gnx_gates_fixture.h"

namespace {

// Builds cells from input texts: "a", "!a", "b", "!b", "c", "x0", "x1" (two
// outputs of one node), "VCC", "GND".
class CombFixture : public GatesFixture
{
protected:
    void SetUp() override
    {
        a = driver();
        b = driver();
        c = driver();
        x = driver(2);
        labels = {{out(a), "a"}, {out(b), "b"}, {out(c), "c"}, {out(x, 0), "x0"}, {out(x, 1), "x1"}};
    }

    // All inputs are unordered fanins, added in the order of `inputs`.
    GNX_KELT_COMB* cell(GNX_COMB_TYPE type, const std::vector<std::string>& inputs)
    {
        auto* comb = make<GNX_KELT_COMB>(nullptr, type, true);
        for (const std::string& text : inputs) add(comb, text);
        return comb;
    }
    void add(GNX_KELT_COMB* comb, const std::string& text)
    {
        // A constant has a null source: VCC plain, GND inverted.
        if (text == "VCC" || text == "GND") {
            comb->add_unordered_fanin_from_oterm(0, text == "GND", nullptr);
            return;
        }
        const bool inverted = text[0] == '!';
        const std::string label = inverted ? text.substr(1) : text;
        // A label not in the list adds no input. A label matching several entries would add one
        // input per match.
        for (const auto& [oterm, name] : labels)
            if (name == label) comb->add_unordered_fanin_from_oterm(0, inverted, const_cast<GNX_KELT_OTERM*>(oterm));
    }
    std::string inputs_of(GNX_KELT_NODE* node)
    {
        std::string text;
        for (GNX_KELT_ITERM* iterm : node->iterms()) text += (text.empty() ? "" : " ") + describe(iterm, labels);
        return text;
    }

    GNX_TEST_NODE* a = nullptr;
    GNX_TEST_NODE* b = nullptr;
    GNX_TEST_NODE* c = nullptr;
    GNX_TEST_NODE* x = nullptr;
    std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> labels;
};

// One sweep row. A null expect_inputs means the gate is expected to dissolve, leaving its output
// without fanout.
struct COMB_SWEEP_CASE
{
    const char* label;
    GNX_COMB_TYPE type;
    std::vector<std::string> inputs;
    bool output_inverted;
    bool expect_result;
    // What the plain fanout input is connected to afterwards ("cell" / "!cell":
    // still the cell), and the cell's inputs when it stays.
    const char* expect_fanout;
    const char* expect_inputs;
};

// `inputs` `times` over, then `tail`: cells wider than the pairwise grouping.
std::vector<std::string> repeated(const std::vector<std::string>& inputs, int times,
                                  const std::vector<std::string>& tail = {})
{
    // For example repeated({"a", "b"}, 9, {"c", "c", "x0"}) gives 21 texts: a and b nine times
    // each, c twice and x0 once. The wide xor row keeps only the inputs repeated an odd number of
    // times, "a b x0".
    std::vector<std::string> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), inputs.begin(), inputs.end());
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// A true result means the gate changed beyond dropping repeats, dropping neutral constants or
// sorting. Those rows return false with "cell" still in place. "xor with VCC toggles the kept
// input" drops the VCC and inverts one kept input instead, giving "!a b" and true. "or of one
// repeated input dissolves" ties the fanout straight to !a.
const COMB_SWEEP_CASE COMB_SWEEP_CASES[] = {
    {"and drops a repeated input", GNX_COMB_AND, {"a", "b", "a"}, false, false, "cell", "a b"},
    {"and with inverted output moves it", GNX_COMB_AND, {"a", "b", "a"}, true, true, "!cell", "a b"},
    {"and of a and not a is GND", GNX_COMB_AND, {"a", "!a"}, false, true, "GND", nullptr},
    {"and of a and not a inverted is VCC", GNX_COMB_AND, {"a", "!a"}, true, true, "VCC", nullptr},
    {"and with GND", GNX_COMB_AND, {"a", "GND"}, false, true, "GND", nullptr},
    {"and drops VCC quietly", GNX_COMB_AND, {"VCC", "b", "a"}, false, false, "cell", "a b"},
    {"and of constants VCC", GNX_COMB_AND, {"VCC", "VCC"}, false, true, "VCC", nullptr},
    {"or with VCC", GNX_COMB_OR, {"a", "VCC", "b"}, false, true, "VCC", nullptr},
    {"or without drivers", GNX_COMB_OR, {"GND"}, false, true, "GND", nullptr},
    {"or of a and not a", GNX_COMB_OR, {"!a", "a"}, false, true, "VCC", nullptr},
    {"or of one repeated input dissolves", GNX_COMB_OR, {"!a", "!a", "GND"}, false, true, "!a", nullptr},
    {"or sorts its inputs", GNX_COMB_OR, {"b", "a"}, false, false, "cell", "a b"},
    {"xor of a a b keeps b", GNX_COMB_XOR, {"a", "a", "b"}, false, true, "b", nullptr},
    {"xor with VCC toggles the kept input", GNX_COMB_XOR, {"a", "VCC", "b"}, false, true, "cell", "!a b"},
    {"xor of a a is GND", GNX_COMB_XOR, {"a", "a"}, false, true, "GND", nullptr},
    {"xor of a not a is VCC", GNX_COMB_XOR, {"a", "!a"}, false, true, "VCC", nullptr},
    {"xor of VCC", GNX_COMB_XOR, {"VCC"}, false, true, "VCC", nullptr},
    {"xor of VCC VCC GND", GNX_COMB_XOR, {"VCC", "GND", "VCC"}, false, true, "GND", nullptr},
    {"xor of a b plain", GNX_COMB_XOR, {"b", "a"}, false, false, "cell", "a b"},
    {"not dissolves inverted", GNX_COMB_NOT, {"a"}, false, true, "!a", nullptr},
    {"not of inverted input dissolves plain", GNX_COMB_NOT, {"!a"}, false, true, "a", nullptr},
    {"not with inverted output dissolves plain", GNX_COMB_NOT, {"a"}, true, true, "a", nullptr},
    {"not of VCC", GNX_COMB_NOT, {"VCC"}, false, true, "GND", nullptr},
    {"not of GND", GNX_COMB_NOT, {"GND"}, false, true, "VCC", nullptr},
    {"name keeper is never changed", GNX_COMB_NAME_KEEPER, {"VCC", "a"}, true, false, "cell", "VCC a"},
    {"two outputs of one node stay apart", GNX_COMB_AND, {"!x1", "x0"}, false, false, "cell", "x0 !x1"},
    {"wide and drops repeated inputs", GNX_COMB_AND, repeated({"b", "a", "c"}, 6), false, false, "cell", "a b c"},
    {"wide and of a and not a is GND", GNX_COMB_AND, repeated({"a", "b", "c"}, 6, {"!a"}), false, true, "GND", nullptr},
    {"wide xor keeps odd repeats", GNX_COMB_XOR, repeated({"a", "b"}, 9, {"c", "c", "x0"}), false, true, "cell",
     "a b x0"},
};

// Each row gets its own fixture, so the labels grown in one row never reach another.
class CombSweep : public CombFixture, public ::testing::WithParamInterface<COMB_SWEEP_CASE>
{
};

TEST_P(CombSweep, Simplifies)
{
    const COMB_SWEEP_CASE& p = GetParam();
    GNX_KELT_COMB* comb = cell(p.type, p.inputs);
    if (p.output_inverted) out(comb)->set_invert();
    GNX_TEST_NODE* fanout = sink(out(comb));
    // Added after the gate's inputs are built, so only the fanout text can name the gate itself.
    labels.emplace_back(out(comb), "cell");

    EXPECT_EQ(comb->mls_sweep(false), p.expect_result);
    EXPECT_EQ(describe(in(fanout), labels), p.expect_fanout);
    if (p.expect_inputs) {
        EXPECT_EQ(inputs_of(comb), p.expect_inputs);
        // The name keeper row keeps its inversion on the output, because nothing in it is changed.
        if (p.type != GNX_COMB_NAME_KEEPER) {
            EXPECT_FALSE(out(comb)->is_inverted());
        }
    } else {
        EXPECT_FALSE(out(comb)->has_fanout());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CombSweep, ::testing::ValuesIn(COMB_SWEEP_CASES), GATES_CASE_NAME());

// Both a four-input gate and an 18-input one are swept down to "a b". Neither may alter the ranks
// set on the drivers' outputs, including a large value such as 1234567890.
TEST_F(CombFixture, SweepLeavesDriverRanksAsTheyWere)
{
    for (const std::vector<std::string>& inputs : {std::vector<std::string>{"a", "b", "a", "b"}, repeated({"a", "b"}, 9)}) {
        GNX_KELT_COMB* comb = cell(GNX_COMB_AND, inputs);
        sink(out(comb));
        out(a)->set_rank(77);
        out(b)->set_rank(1234567890u);
        comb->mls_sweep(false);
        EXPECT_EQ(out(a)->get_rank(), 77u);
        EXPECT_EQ(out(b)->get_rank(), 1234567890u);
        EXPECT_EQ(inputs_of(comb), "a b");
    }
}

// Without fanout even an and with GND is left alone, keeping its inputs and its output inversion.
TEST_F(CombFixture, CellWithoutFanoutIsNotSwept)
{
    GNX_KELT_COMB* comb = cell(GNX_COMB_AND, {"a", "GND"});
    out(comb)->set_invert();
    EXPECT_FALSE(comb->mls_sweep(false));
    EXPECT_EQ(inputs_of(comb), "a GND");
    EXPECT_TRUE(out(comb)->is_inverted());
}

// A not fed by its own output becomes an or of its inverted self, which has the same function. The
// sweep still returns false, and the fanout reads the gate plainly.
TEST_F(CombFixture, NotFedByItselfBecomesOr)
{
    GNX_KELT_COMB* comb = cell(GNX_COMB_NOT, {});
    comb->add_unordered_fanin_from_comb(0, false, comb);
    GNX_TEST_NODE* fanout = sink(out(comb));
    labels.emplace_back(out(comb), "cell");
    EXPECT_FALSE(comb->mls_sweep(false));
    EXPECT_EQ(comb->get_comb_type(), GNX_COMB_OR);
    EXPECT_EQ(inputs_of(comb), "!cell");
    EXPECT_EQ(describe(in(fanout), labels), "cell");
}

TEST_F(CombFixture, DisconnectedInputStopsTheSweep)
{
    // The counter makes the gate debug number 40, which appears in the error text.
    GNX_KELT_NODE::reset_debug_counter(40);
    GNX_KELT_COMB* comb = cell(GNX_COMB_AND, {"a"});
    // The null-source input is disconnected as floating, so it is neither a constant nor driven.
    // The sweep then raises an internal error rather than guessing.
    comb->insert_unordered_fanin(static_cast<GNX_KELT_OTERM*>(nullptr))->disconnect_from_source(
        GNX_KELT_ITERM::CONNECT_FLOATING);
    sink(out(comb));
    EXPECT_INTERNAL_ERROR(comb->mls_sweep(false),
                          "Found comb_gate number 40 (name No instance name) with a disconnected iterm (not vcc, not "
                          "gnd, and not connected to an oterm)");
}

TEST_F(CombFixture, AddingInputs)
{
    GNX_KELT_COMB* comb = cell(GNX_COMB_AND, {});
    // The arguments are port, inversion, source node and source port. A null source gives GND when
    // inverted and VCC otherwise, and x with port 1 reads as x1.
    comb->add_unordered_fanin(9, true, a, 0);
    comb->add_unordered_fanin(9, true, nullptr, 0);
    comb->add_unordered_fanin(9, false, nullptr, 0);
    comb->add_unordered_fanin(9, false, x, 1);
    EXPECT_EQ(inputs_of(comb), "!a GND VCC x1");
    // A constant given with a non-zero source port is an internal error. A not gate takes no
    // second input.
    EXPECT_INTERNAL_ERROR(comb->add_unordered_fanin(0, false, nullptr, 1), "out_port == 0");

    GNX_KELT_COMB* inverter = cell(GNX_COMB_NOT, {});
    inverter->add_unordered_fanin(0, false, a, 0);
    EXPECT_INTERNAL_ERROR(inverter->add_unordered_fanin(0, false, b, 0), "get_input_count() == 1");
}

TEST_F(CombFixture, DeletingInputs)
{
    GNX_KELT_COMB* comb = cell(GNX_COMB_OR, {"a", "!a", "b", "a"});
    // With false, only the plain inputs from a go, both of them. A second such call finds none and
    // returns false. The call without the second argument removes the inverted one too, leaving a
    // with no fanout.
    EXPECT_TRUE(comb->delete_unordered_fanin(out(a), false));
    EXPECT_EQ(inputs_of(comb), "!a b");
    EXPECT_FALSE(comb->delete_unordered_fanin(out(a), false));
    EXPECT_TRUE(comb->delete_unordered_fanin(out(a)));
    EXPECT_EQ(inputs_of(comb), "b");
    EXPECT_FALSE(out(a)->has_fanout());
}

TEST_F(CombFixture, SortInputsBySourceOrder)
{
    // Debug numbers: a < b < c < x.
    GNX_KELT_COMB* comb = cell(GNX_COMB_AND, {"c", "!x1", "b", "GND", "x0", "a", "VCC", "!b"});
    // The expected order puts GND, then VCC, first. The driven inputs follow by source debug
    // number, with a plain input before an inverted one from the same source, and x0 before x1
    // within one node.
    comb->sort_inputs();
    EXPECT_EQ(inputs_of(comb), "GND VCC a b !b c x0 !x1");
}

TEST_F(CombFixture, IsWire)
{
    GNX_KELT_COMB* comb = cell(GNX_COMB_OR, {"a"});
    // A one-input or with no fanout is not a wire, and after one fanout is added it counts only
    // with true. A one-input not counts only with false, and a second fanout on the or makes it no
    // wire at all.
    EXPECT_FALSE(comb->is_wire(false));
    sink(out(comb));
    EXPECT_TRUE(comb->is_wire(true));
    GNX_KELT_COMB* inverter = cell(GNX_COMB_NOT, {"a"});
    sink(out(inverter));
    EXPECT_TRUE(inverter->is_wire(false));
    EXPECT_FALSE(inverter->is_wire(true));
    sink(out(comb));
    EXPECT_FALSE(comb->is_wire(false));
}

TEST_F(CombFixture, DeMorgan)
{
    GNX_KELT_COMB* comb = cell(GNX_COMB_AND, {"a", "!b"});
    GNX_TEST_NODE* fanout = sink(out(comb));
    labels.emplace_back(out(comb), "cell");
    // and(a, !b) becomes or(!a, b), and the inversion lands on the fanout, which now reads !cell.
    comb->demorgan();
    EXPECT_EQ(comb->get_comb_type(), GNX_COMB_OR);
    EXPECT_EQ(inputs_of(comb), "!a b");
    EXPECT_FALSE(out(comb)->is_inverted());
    EXPECT_EQ(describe(in(fanout), labels), "!cell");

    out(comb)->set_invert();
    // The output's own inversion is folded in this time, so the output ends plain while the fanout
    // still reads !cell.
    comb->demorgan();
    EXPECT_EQ(comb->get_comb_type(), GNX_COMB_AND);
    EXPECT_FALSE(out(comb)->is_inverted());
    EXPECT_EQ(describe(in(fanout), labels), "!cell");

    GNX_KELT_COMB* xor_cell = cell(GNX_COMB_XOR, {"a"});
    EXPECT_INTERNAL_ERROR(xor_cell->demorgan(), "Bad comb type for DeMorgan's");
}

TEST_F(CombFixture, WidenAndIntoInvertedOrInput)
{
    GNX_KELT_COMB* inner = cell(GNX_COMB_AND, {"a", "b"});
    GNX_KELT_COMB* outer = cell(GNX_COMB_OR, {"c"});
    outer->add_unordered_fanin_from_comb(0, true, inner);
    // The and feeds an inverted or input, so its inputs move into the or inverted as !a !b. The
    // inner gate is left as an or with no inputs and no fanout.
    EXPECT_TRUE(inner->widen(nullptr));
    EXPECT_EQ(inner->get_comb_type(), GNX_COMB_OR);
    EXPECT_EQ(inputs_of(outer), "c !a !b");
    EXPECT_FALSE(out(inner)->has_fanout());
    EXPECT_EQ(inner->get_input_count(), 0u);
}

TEST_F(CombFixture, WidenXorIntoInvertedXorInput)
{
    GNX_KELT_COMB* inner = cell(GNX_COMB_XOR, {"a", "b"});
    GNX_KELT_COMB* outer = cell(GNX_COMB_XOR, {"c"});
    outer->add_unordered_fanin_from_comb(0, true, inner);
    EXPECT_TRUE(inner->widen(nullptr));
    // Feeding an inverted xor input, the inversion goes onto a single moved input: "c !a b".
    EXPECT_EQ(inputs_of(outer), "c !a b");
}

TEST_F(CombFixture, WidenRefusals)
{
    struct CASE
    {
        const char* label;
        GNX_COMB_TYPE inner, outer;
        bool inverted;
    };
    // Widening is refused for mismatched types, for and into an inverted and, for xor into an
    // inverted or, and for not into not. Each refusal leaves both gates as they were.
    const CASE cases[] = {
        {"different types, plain", GNX_COMB_AND, GNX_COMB_OR, false},
        {"and into inverted and", GNX_COMB_AND, GNX_COMB_AND, true},
        {"xor into inverted or", GNX_COMB_XOR, GNX_COMB_OR, true},
        {"not into not", GNX_COMB_NOT, GNX_COMB_NOT, false},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.label);
        GNX_KELT_COMB* inner = cell(k.inner, {"a"});
        GNX_KELT_COMB* outer = cell(k.outer, {});
        outer->add_unordered_fanin_from_comb(0, k.inverted, inner);
        EXPECT_FALSE(inner->widen(nullptr));
        EXPECT_EQ(inputs_of(inner), "a");
        EXPECT_EQ(outer->get_input_count(), 1u);
    }
    GNX_KELT_COMB* two_fanouts = cell(GNX_COMB_AND, {"a"});
    GNX_KELT_COMB* outer = cell(GNX_COMB_AND, {});
    outer->add_unordered_fanin_from_comb(0, false, two_fanouts);
    sink(out(two_fanouts));
    // A second fanout on the inner gate blocks widening, and so does a gate that feeds itself.
    EXPECT_FALSE(two_fanouts->widen(nullptr));

    GNX_KELT_COMB* loop = cell(GNX_COMB_AND, {"a"});
    loop->add_unordered_fanin_from_comb(0, false, loop);
    EXPECT_FALSE(loop->widen(nullptr));
}

TEST_F(CombFixture, CollapseCopiesConstantsAndMovesDrivenInputs)
{
    GNX_KELT_COMB* other = cell(GNX_COMB_AND, {"VCC", "!a", "GND", "b"});
    GNX_KELT_COMB* receiver = cell(GNX_COMB_AND, {"c"});
    receiver->add_unordered_fanin_from_comb(0, false, other);
    // Driven inputs move from the other gate into the receiver, while constants are copied and
    // stay on both. The receiver's input from the other gate is gone, and the other gate loses its
    // fanout. Collapsing a gate into itself is an internal error.
    receiver->collapse_all_unordered_fanins(nullptr, other);
    EXPECT_EQ(inputs_of(receiver), "c VCC !a GND b");
    EXPECT_EQ(inputs_of(other), "VCC GND");
    EXPECT_FALSE(out(other)->has_fanout());
    EXPECT_INTERNAL_ERROR(receiver->collapse_all_unordered_fanins(nullptr, receiver), "other != 0 && other != this");
}

TEST_F(CombFixture, SetCombTypeMarksDirtyUnderTheSwitch)
{
    GNX_KELT_COMB* comb = cell(GNX_COMB_AND, {});
    // Under the switch only a real change of type marks the inputs dirty, and set_comb_type
    // returns the new type. With the switch off a change marks nothing, unlike a buffer's type
    // change.
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(true);
    comb->reset_input_dirty();
    comb->set_comb_type(GNX_COMB_AND);
    EXPECT_FALSE(comb->is_input_dirty());
    EXPECT_EQ(comb->set_comb_type(GNX_COMB_OR), GNX_COMB_OR);
    EXPECT_TRUE(comb->is_input_dirty());
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(false);
    comb->reset_input_dirty();
    comb->set_comb_type(GNX_COMB_XOR);
    EXPECT_FALSE(comb->is_input_dirty());
    EXPECT_EQ(comb->get_comb_type(), GNX_COMB_XOR);
}

}  // namespace
