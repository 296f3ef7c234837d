// The word-level operator's sweep step, checked by evaluating the small
// operators before and after the step for every combination of their driving
// signals, and the input-term operations it uses.

#include "gnx_gates_fixture.h"
#include "gnx_netlist_check.h"
#include "gnx_test_messages.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned SIGNALS = 4;  // x, y, z, w

class OperatorSweep : public GatesFixture
{
protected:
    void SetUp() override
    {
        msg_debug_set_level("GNX_KELT", 2);
        for (unsigned k = 0; k < SIGNALS; ++k) {
            m_signals[k] = driver();
            m_signals[k]->set_string_name(std::string(1, "xyzw"[k]).c_str());
        }
    }
    static void set_switch(const char* name, bool value)
    {
        sw_set_bool(name, value);
        sw_apply_switches();
    }

    // Connects an input as the token says: "1" VCC, "0" GND, "-" floating,
    // "x".."w" a signal ("!x" inverted), "dx" a DC buffer fed by x that has
    // no other fanout, "Dx" a DC buffer fed by x with a second fanout.
    void connect_token(GNX_KELT_ITERM* iterm, std::string token)
    {
        if (token == "1") return iterm->set_vcc();
        if (token == "0") return iterm->set_gnd();
        if (token == "-") return;
        const bool inverted = token[0] == '!';
        if (inverted) token.erase(0, 1);
        GNX_KELT_OTERM* source = nullptr;
        if (token[0] == 'd' || token[0] == 'D') {
            auto* buffer = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_DC, true);
            connect(buffer, 0, signal(token[1]));
            source = out(buffer);
            if (token[0] == 'D') sink(source);
        } else {
            source = out(signal(token[0]));
        }
        source->insert_fanout(iterm);
        if (inverted) iterm->set_invert();
    }
    GNX_TEST_NODE* signal(char name) { return m_signals[std::string("xyzw").find(name)]; }

    // An operator whose input ports are given as token lists (port type 1
    // first, then 2) and whose output port has `out_width` bits, each with a
    // plain and an inverted fanout.
    GNX_KELT_OPERATOR* build(GNX_OPER_TYPE kind, const std::string& first, const std::string& second,
                             unsigned out_width)
    {
        m_op = make<GNX_KELT_OPERATOR>("op", kind);
        connect_port(GNX_OPER_PORT_A, first);
        connect_port(GNX_OPER_PORT_B, second);
        m_sinks.clear();
        for (unsigned j = 0; j < out_width; ++j) {
            GNX_KELT_OTERM* o = m_op->get_oterm(GNX_OPER_PORT_O, j);
            m_sinks.push_back({sink(o), j});
            m_sinks.push_back({sink(o, true), j});
        }
        return m_op;
    }
    void connect_port(GNX_OPER_PORT_TYPE type, const std::string& tokens)
    {
        std::istringstream in(tokens);
        std::string token;
        for (unsigned i = 0; in >> token; ++i) connect_token(m_op->get_iterm(type, i), token);
    }

    // ---- evaluation -------------------------------------------------------------------
    // The value an input sees under an assignment of the signals (bit k: signal k).
    int value(const GNX_KELT_ITERM* iterm, unsigned assignment) const
    {
        if (iterm == nullptr || !iterm->is_connected()) return -1;
        if (iterm->is_vcc_or_gnd()) return iterm->is_vcc() ? 1 : 0;
        const GNX_KELT_OTERM* source = iterm->get_source();
        const GNX_KELT_NODE* node = source->get_my_node();
        int v = -1;
        for (unsigned k = 0; k < SIGNALS; ++k)
            if (node == m_signals[k]) v = int((assignment >> k) & 1u);
        if (node == m_op) v = output_value(source, assignment);
        if (node->get_kelt_type() == GNX_KELT_TYPE_BUFFER) v = value(node->get_input_term(0), assignment);
        if (v < 0) return -1;
        return v ^ int(source->is_inverted()) ^ int(iterm->is_inverted());
    }
    std::vector<int> port_values(GNX_OPER_PORT_TYPE type, unsigned assignment) const
    {
        std::vector<int> values;
        const GNX_KELT_OPER_PORT_ENTRY* port = m_op->get_port(type);
        for (unsigned i = 0; port != nullptr && i < port->get_width(); ++i)
            values.push_back(value(port->get_iterm(i), assignment));
        return values;
    }
    static unsigned index_of(const std::vector<int>& bits)
    {
        unsigned index = 0;
        for (unsigned i = 0; i < bits.size(); ++i)
            if (bits[i] == 1) index |= 1u << i;
        return index;
    }
    // What the operator computes on output bit `oterm` under the assignment.
    int output_value(const GNX_KELT_OTERM* oterm, unsigned assignment) const
    {
        const GNX_KELT_OPER_PORT_ENTRY* o = m_op->get_port(GNX_OPER_PORT_O);
        unsigned bit = 0;
        while (bit < o->get_width() && o->get_oterm(bit) != oterm) ++bit;
        const std::vector<int> a = port_values(GNX_OPER_PORT_A, assignment);
        const std::vector<int> b = port_values(GNX_OPER_PORT_B, assignment);
        switch (m_op->get_type()) {
        case GNX_OPER_MUX: return b[index_of(a)];
        case GNX_OPER_SELECTOR:
            for (unsigned i = 0; i < a.size(); ++i)
                if (a[i] == 1) return b[i];
            return -1;
        case GNX_OPER_DECODER: return int(index_of(a) == bit);
        case GNX_OPER_EQUAL: return int(a == b);
        case GNX_OPER_BUS_IN:
        case GNX_OPER_BUS_OUT: return bit < a.size() ? a[bit] : -1;
        default: return -1;
        }
    }
    // The values every fanout sees, per assignment; -1 where the operator's
    // promise leaves the value open (not one-hot selects, a don't-care data
    // bit selected, a bus output without an input bit).
    std::vector<std::vector<int>> observe(bool record_open)
    {
        std::vector<std::vector<int>> table;
        for (unsigned assignment = 0; assignment < (1u << SIGNALS); ++assignment) {
            std::vector<int> row;
            bool open = false;
            if (record_open && m_op->get_type() == GNX_OPER_SELECTOR) {
                const std::vector<int> sel = port_values(GNX_OPER_PORT_A, assignment);
                unsigned ones = 0;
                for (unsigned i = 0; i < sel.size(); ++i)
                    if (sel[i] == 1) {
                        ++ones;
                        if (gnx_kelt_iterm_fed_by_lone_dc_buffer(m_op->get_port(GNX_OPER_PORT_B)->get_iterm(i)))
                            open = true;
                    }
                open = open || ones != 1;
            }
            for (const auto& [node, bit] : m_sinks) {
                const bool no_input =
                    record_open && (m_op->get_type() == GNX_OPER_BUS_IN || m_op->get_type() == GNX_OPER_BUS_OUT) &&
                    bit >= m_op->get_width(GNX_OPER_PORT_A);
                row.push_back(open || no_input ? -1 : value(node->get_input_term(0), assignment));
            }
            table.push_back(row);
        }
        return table;
    }
    // Sweeps and compares what the fanouts see before and after.
    bool sweep_keeps_values()
    {
        const std::vector<std::vector<int>> before = observe(true);
        const bool result = m_op->mls_sweep(false);
        const std::vector<std::vector<int>> after = observe(false);
        for (unsigned assignment = 0; assignment < before.size(); ++assignment)
            for (unsigned s = 0; s < before[assignment].size(); ++s) {
                if (before[assignment][s] < 0) continue;
                EXPECT_NE(before[assignment][s], -2);
                EXPECT_EQ(before[assignment][s], after[assignment][s])
                    << "assignment " << assignment << ", fanout " << s << " of output " << m_sinks[s].second;
            }
        return result;
    }
    bool fanouts_left() const
    {
        for (const auto& [node, bit] : m_sinks)
            if (node->get_input_term(0)->get_source() != nullptr &&
                node->get_input_term(0)->get_source()->get_my_node() == m_op)
                return true;
        return false;
    }

    GNX_TEST_NODE* m_signals[SIGNALS] = {};
    GNX_KELT_OPERATOR* m_op = nullptr;
    std::vector<std::pair<GNX_TEST_NODE*, unsigned>> m_sinks;
};

struct SWEEP_CASE
{
    const char* label;
    GNX_OPER_TYPE kind;
    const char* first;   // port type 1: sel, i or a
    const char* second;  // port type 2: data or b
    unsigned out_width;
    bool result;
    bool simplified;     // the operator has no fanout left
    const char* debug;   // the debug line expected, or null for none
};

void PrintTo(const SWEEP_CASE& c, std::ostream* os) { *os << c.label; }

class OperatorSweepCases : public OperatorSweep, public ::testing::WithParamInterface<SWEEP_CASE>
{
};

TEST_P(OperatorSweepCases, KeepsWhatFanoutsSee)
{
    const SWEEP_CASE& c = GetParam();
    build(c.kind, c.first, c.second, c.out_width);
    EXPECT_EQ(sweep_keeps_values(), c.result);
    EXPECT_EQ(!fanouts_left(), c.simplified);
    const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
    if (c.debug) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.debug), std::string::npos) << lines[0];
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

constexpr GNX_OPER_TYPE MUX = GNX_OPER_MUX;
constexpr GNX_OPER_TYPE SEL = GNX_OPER_SELECTOR;
constexpr GNX_OPER_TYPE DEC = GNX_OPER_DECODER;
constexpr GNX_OPER_TYPE EQ = GNX_OPER_EQUAL;
constexpr GNX_OPER_TYPE BIN = GNX_OPER_BUS_IN;
constexpr GNX_OPER_TYPE BOUT = GNX_OPER_BUS_OUT;

const SWEEP_CASE SWEEP_CASES[] = {
    // MUX: data[index(sel)].
    {"mux sel vcc", MUX, "1", "x y", 1, true, true, nullptr},
    {"mux sel gnd", MUX, "0", "x y", 1, true, true, nullptr},
    {"mux sel driven", MUX, "x", "y z", 1, false, false, nullptr},
    {"mux sel inverted", MUX, "!x", "y z", 1, true, false, nullptr},
    {"mux two sels one constant", MUX, "x 0", "y z w 1", 1, true, false, nullptr},
    {"mux two sels inverted and vcc", MUX, "!x 1", "0 1 y z", 1, true, false, nullptr},
    {"mux all constant", MUX, "1 0", "x y z w", 1, true, true, nullptr},
    {"mux no select", MUX, "", "!y", 1, true, true, nullptr},
    // SELECTOR: the data bit whose select is 1 (selects one-hot).
    {"selector width 0", SEL, "", "", 1, false, false, nullptr},
    {"selector width 1", SEL, "x", "!y", 1, true, true, nullptr},
    {"selector first vcc wins", SEL, "x y 1 1", "z w !x !y", 1, true, true, nullptr},
    {"selector gnd ties data", SEL, "0 x", "y z", 1, true, false, nullptr},
    {"selector gnd keeps dc data", SEL, "0 x y", "dz w z", 1, true, false, nullptr},
    {"selector 2 inverse selects same data", SEL, "x !x", "y y", 1, true, true, nullptr},
    {"selector 2 inverse selects constants", SEL, "x !x", "1 0", 1, true, true, nullptr},
    {"selector 2 inverse selects gnd first", SEL, "x !x", "0 1", 1, true, true, nullptr},
    {"selector 2 inverse selects driven data", SEL, "x !x", "y z", 1, false, false, nullptr},
    {"selector 2 same select", SEL, "x x", "y z", 1, false, false, "violates one hot"},
    {"selector 2 different drivers", SEL, "x y", "z w", 1, true, false, nullptr},
    {"selector 2 constant select", SEL, "x 0", "z w", 1, true, false, nullptr},
    {"selector 4 p q q q", SEL, "x y z w", "x y y y", 1, true, false, nullptr},
    {"selector 4 p p p q", SEL, "x y z w", "!z !z !z w", 1, true, false, nullptr},
    {"selector 4 two groups of two", SEL, "x y z w", "x x y y", 1, false, false, nullptr},
    {"selector 3 three values", SEL, "x y z", "x y z", 1, false, false, nullptr},
    {"selector 3 single group", SEL, "x y z", "w w w", 1, true, true, nullptr},
    {"selector 3 single group with dc", SEL, "x y z", "w dy w", 1, true, true, nullptr},
    {"selector 3 only dc", SEL, "x y 0", "dw dz 1", 1, true, true, nullptr},
    {"selector 3 all gnd", SEL, "0 0 0", "1 1 1", 1, true, true, nullptr},
    {"selector 3 shared dc buffer", SEL, "x y z", "w Dy w", 1, true, false, nullptr},
    // DECODER: output j is 1 when the inputs spell j.
    {"decoder driven", DEC, "x y", "", 4, false, false, nullptr},
    {"decoder gnd and vcc", DEC, "0 1", "", 4, true, true, nullptr},
    {"decoder inverted input", DEC, "!x y", "", 4, true, false, nullptr},
    {"decoder one vcc", DEC, "1", "", 2, true, true, nullptr},
    {"decoder no inputs", DEC, "", "", 1, true, true, nullptr},
    // EQUAL: 1 when a equals b.
    {"equal x and not x", EQ, "x y", "!x z", 1, true, true, nullptr},
    {"equal same bits", EQ, "x y", "x z", 1, true, false, nullptr},
    {"equal constants differ", EQ, "1", "0", 1, true, true, nullptr},
    {"equal constant moves to b", EQ, "1 y", "x z", 1, false, false, nullptr},
    {"equal repeated neighbours", EQ, "x x", "y y", 1, true, false, nullptr},
    {"equal neighbours differ", EQ, "x y", "z w", 1, false, false, nullptr},
    // BUS_IN / BUS_OUT: the outputs carry the inputs.
    {"bus in all vcc", BIN, "1 1 1", "", 3, true, true, "Propagated constant VCC through OPER (BUS_IN)"},
    {"bus in all gnd, wider output", BIN, "0 0", "", 3, true, true, "of width 3 in partition -1"},
    {"bus in same signal", BIN, "!x !x", "", 2, true, true, "Propagated same value !"},
    {"bus out same signal", BOUT, "x x", "", 2, false, false, nullptr},
    {"bus out all vcc", BOUT, "1 1", "", 2, true, true, "Propagated constant VCC through OPER (BUS_OUT)"},
    {"bus in different bits", BIN, "x y", "", 2, false, false, nullptr},
    {"bus out one bit", BOUT, "!x", "", 1, true, true, "Shorted OPER (BUS_OUT)"},
    {"bus in one bit", BIN, "x", "", 1, true, true, "Propagated same value "},
};

INSTANTIATE_TEST_SUITE_P(Steps, OperatorSweepCases, ::testing::ValuesIn(SWEEP_CASES), GATES_CASE_NAME());

// With "stamp_dont_sweep_bus_all_equal" on, buses are never all equal: only a
// one-bit bus with a driven input is shorted.
TEST_F(OperatorSweep, BusWithSwitchOn)
{
    set_switch("stamp_dont_sweep_bus_all_equal", true);
    struct CASE
    {
        GNX_OPER_TYPE kind;
        const char* inputs;
        unsigned out_width;
        bool result;
    };
    const CASE cases[] = {
        {BIN, "1 1 1", 3, false},
        {BIN, "x x", 2, false},
        {BOUT, "x", 1, true},
        {BIN, "1", 1, false},  // a constant one-bit bus is left alone
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.inputs);
        build(c.kind, c.inputs, "", c.out_width);
        EXPECT_EQ(sweep_keeps_values(), c.result);
        EXPECT_EQ(fanouts_left(), !c.result);
    }
    EXPECT_EQ(sw_read_count("stamp_dont_sweep_bus_all_equal"), 1u);  // read on first use only
}

// A bus whose outputs have no fanouts has nothing to move: no change, so
// that a sweep settles while such a bus stays.
TEST_F(OperatorSweep, BusWithoutFanoutsSettles)
{
    for (const char* inputs : {"1 1", "x x"}) {
        SCOPED_TRACE(inputs);
        auto* bus = make<GNX_KELT_OPERATOR>("bus", GNX_OPER_BUS_IN);
        m_op = bus;
        connect_port(GNX_OPER_PORT_A, inputs);
        bus->get_oterm(GNX_OPER_PORT_O, 0);
        bus->get_oterm(GNX_OPER_PORT_O, 1);
        EXPECT_FALSE(bus->mls_sweep(false));
    }
    build(BOUT, "x", "", 1);
    EXPECT_TRUE(m_op->mls_sweep(false));
    EXPECT_FALSE(m_op->mls_sweep(false));  // shorted once
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT").size(), 1u);
}

TEST_F(OperatorSweep, StructuralResults)
{
    // MUX with select GND: data[1] tied to GND, the select turned into VCC
    // with the data bits exchanged, and the output takes the old data[0].
    build(MUX, "0", "x y", 1);
    EXPECT_TRUE(m_op->mls_sweep(false));
    EXPECT_TRUE(m_op->get_iterm(GNX_OPER_PORT_A, 0)->is_vcc());
    EXPECT_TRUE(m_op->get_iterm(GNX_OPER_PORT_B, 0)->is_gnd());
    EXPECT_EQ(m_op->get_iterm(GNX_OPER_PORT_B, 1)->get_source(), out(signal('x')));
    EXPECT_EQ(m_sinks[0].first->get_input_term(0)->get_source(), out(signal('x')));

    // SELECTOR of width 4 with data p, q, q, q reduces to width 2 with sel[1] = !sel[0].
    build(SEL, "x y z w", "x y y y", 1);
    EXPECT_TRUE(m_op->mls_sweep(false));
    EXPECT_EQ(m_op->get_width(GNX_OPER_PORT_A), 2u);
    EXPECT_EQ(m_op->get_width(GNX_OPER_PORT_B), 2u);
    EXPECT_EQ(m_op->get_input_count(), 4u);
    GNX_KELT_ITERM* sel1 = m_op->get_iterm(GNX_OPER_PORT_A, 1);
    EXPECT_EQ(sel1->get_source(), out(signal('x')));
    EXPECT_TRUE(sel1->is_inverted());
    EXPECT_EQ(m_op->get_iterm(GNX_OPER_PORT_B, 1)->get_source(), out(signal('y')));

    // DECODER 2 inputs, input 0 GND, input 1 VCC: output 3 (carrying the old
    // output 2's fanouts) is tied to 1.
    build(DEC, "0 1", "", 4);
    EXPECT_TRUE(m_op->mls_sweep(false));
    EXPECT_TRUE(m_op->get_iterm(GNX_OPER_PORT_A, 0)->is_vcc());
    for (unsigned j = 0; j < 4; ++j) EXPECT_FALSE(m_op->get_oterm(GNX_OPER_PORT_O, j)->has_fanout()) << j;
    EXPECT_TRUE(m_sinks[4].first->get_input_term(0)->is_vcc());  // plain fanout of output 2
    EXPECT_TRUE(m_sinks[5].first->get_input_term(0)->is_gnd());  // inverted fanout of output 2

    // EQUAL: a constant on the "a" side moves to "b".
    build(EQ, "1 y", "x z", 1);
    m_op->mls_sweep(false);
    EXPECT_EQ(m_op->get_iterm(GNX_OPER_PORT_A, 0)->get_source(), out(signal('x')));
    EXPECT_TRUE(m_op->get_iterm(GNX_OPER_PORT_B, 0)->is_vcc());
}

TEST_F(OperatorSweep, OutputInversionMovesToFanouts)
{
    auto* op = make<GNX_KELT_OPERATOR>("add", GNX_OPER_ADDITION);
    GNX_KELT_OTERM* o0 = op->get_oterm(GNX_OPER_PORT_O, 0);
    GNX_KELT_OTERM* o1 = op->get_oterm(GNX_OPER_PORT_O, 1);
    GNX_TEST_NODE* plain = sink(o0);
    GNX_TEST_NODE* inverted = sink(o0, true);
    o0->set_invert();
    o1->set_invert();  // no fanout: stays
    EXPECT_TRUE(op->mls_sweep(false));
    EXPECT_FALSE(o0->is_inverted());
    EXPECT_TRUE(o1->is_inverted());
    EXPECT_TRUE(in(plain)->is_inverted());
    EXPECT_FALSE(in(inverted)->is_inverted());
    EXPECT_FALSE(op->mls_sweep(false));
}

// Shapes only an unchecked netlist has (a caller's, or a model file's):
// the step leaves the operator as it is and names it and the condition on
// the debug channel.
TEST_F(OperatorSweep, ShapesTheStepCannotSimplifyAreLeftAlone)
{
    struct CASE
    {
        const char* what;
        GNX_OPER_TYPE kind;
        const char* first;
        const char* second;
        unsigned out_width;
        int extra_first_bit;  // an input bit of port A asked for beyond the tokens (-1: none)
        const char* condition;
    };
    const CASE cases[] = {
        {"mux data width not 2^selects", MUX, "x y z", "x y z w", 1, -1, "((unsigned)1<<sel_width) == dat_width"},
        {"mux of 32 selects", MUX, "x", "y z", 1, 31, "((unsigned)1<<sel_width) == dat_width"},
        {"mux floating select", MUX, "-", "x y", 1, -1, "gnx_is_connected(iterm)"},
        {"mux floating later select", MUX, "0 -", "x y z w", 1, -1, "gnx_is_connected(iterm)"},
        {"decoder outputs not 2^inputs", DEC, "x y", "", 3, -1, "((unsigned)1<<in_width) == out_width"},
        {"decoder of 33 inputs", DEC, "x", "", 1, 32, "((unsigned)1<<in_width) == out_width"},
        {"decoder floating input", DEC, "1 -", "", 4, -1, "gnx_is_connected(iterm)"},
        {"equal floating a", EQ, "x -", "y z", 1, -1, "gnx_is_connected(iterm_a)"},
        {"equal narrower b", EQ, "x y", "z", 1, -1, "gnx_is_connected(iterm_b)"},
        {"equal floating b", EQ, "x y", "- z", 1, -1, "gnx_is_connected(iterm_b)"},
        {"bus without inputs", BIN, "", "", 1, -1, "width_a > 0"},
        {"bus floating input", BOUT, "x -", "", 2, -1, "gnx_is_connected(iterm)"},
        {"selector widths differ", SEL, "x y", "z", 1, -1, "Selector select and data widths differ"},
        {"selector floating data of a GND select", SEL, "0 x", "- y", 1, -1, "gnx_is_connected (iterm)"},
        {"selector floating data of three", SEL, "x y z", "w - x", 1, -1, "gnx_is_connected (iterm)"},
        {"selector floating select of three", SEL, "x - z", "w y x", 1, -1, "gnx_is_connected (old_iterm)"},
        {"selector floating select copied", SEL, "x -", "y z", 1, -1, "gnx_is_connected (old_iterm)"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_debug_clear();
        build(c.kind, c.first, c.second, c.out_width);
        if (c.extra_first_bit >= 0) m_op->get_iterm(GNX_OPER_PORT_A, unsigned(c.extra_first_bit))->set_vcc();
        const auto connections = [&] {
            std::vector<std::pair<const GNX_KELT_OTERM*, int>> out;
            for (const GNX_KELT_ITERM* iterm : m_op->citerms())
                out.emplace_back(iterm->get_source(), int(iterm->is_connected()) * 2 + int(iterm->is_inverted()));
            for (const GNX_KELT_OTERM* oterm : m_op->coterms()) out.emplace_back(oterm, oterm->get_number_of_fanout());
            return out;
        };
        const auto before = connections();
        EXPECT_FALSE(m_op->mls_sweep(false));
        EXPECT_EQ(connections(), before);
        EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
                  std::vector<std::string>{m_op->get_string_type_name() + " " + m_op->get_debug_name() + ": \"" +
                                           c.condition +
                                           "\" does not hold (netlist not checked); the sweep leaves it as it is"});
    }
    build(MUX, "x", "y z", 1);
    m_op->get_oterm(GNX_OPER_PORT_O, 0)->set_invert();
    // The common step moves the inversion first, so the MUX step sees none.
    EXPECT_TRUE(m_op->mls_sweep(false));
}

// ---- a netlist swept end to end ---------------------------------------------------------

TEST_F(OperatorSweep, NetlistSweepSimplifiesOperatorsAndMemories)
{
    GNX_KELT_NETLIST nl;
    nl.prepare_for_use();
    nl.set_own_all_nodes(true);
    auto io = [&](GNX_IO_TYPE type) {
        auto* node = new GNX_KELT_IO(nullptr, type);
        if (node->get_input_term(0) == nullptr)
            node->set_ordered_input_term(node->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        nl.add_node(node, true);
        return node;
    };
    auto output = [&](GNX_KELT_OTERM* source) {
        GNX_KELT_IO* pin = io(GNX_IO_OUTPUT);
        in(pin)->insert_fanin(source);
        return pin;
    };
    auto oper = [&](GNX_OPER_TYPE kind) {
        auto* op = new GNX_KELT_OPERATOR("op", kind);
        nl.add_node(op, true);
        return op;
    };
    GNX_KELT_IO* x = io(GNX_IO_INPUT);
    GNX_KELT_IO* y = io(GNX_IO_INPUT);

    // A bus of VCC bits, a MUX with a VCC select, an EQUAL of x and !x, a
    // memory never written, and a decoder of x and y that stays.
    GNX_KELT_OPERATOR* bus = oper(GNX_OPER_BUS_IN);
    for (unsigned i = 0; i < 2; ++i) bus->get_iterm(GNX_OPER_PORT_A, i)->set_vcc();
    GNX_KELT_IO* bus_out = output(bus->get_oterm(GNX_OPER_PORT_O, 1));
    GNX_KELT_OPERATOR* mux = oper(GNX_OPER_MUX);
    mux->get_iterm(GNX_OPER_PORT_A, 0)->set_vcc();
    out(x)->insert_fanout(mux->get_iterm(GNX_OPER_PORT_B, 0));
    out(y)->insert_fanout(mux->get_iterm(GNX_OPER_PORT_B, 1));
    GNX_KELT_IO* mux_out = output(mux->get_oterm(GNX_OPER_PORT_O, 0));
    GNX_KELT_OPERATOR* eq = oper(GNX_OPER_EQUAL);
    out(x)->insert_fanout(eq->get_iterm(GNX_OPER_PORT_A, 0));
    out(x)->insert_fanout(eq->get_iterm(GNX_OPER_PORT_B, 0));
    eq->get_iterm(GNX_OPER_PORT_B, 0)->set_invert();
    GNX_KELT_IO* eq_out = output(eq->get_oterm(GNX_OPER_PORT_O, 0));
    auto* ram = new GNX_KELT_SYNCHRONOUS_RAM("ram", 1u, 1u);
    nl.add_node(ram, true);
    for (GNX_KELT_ITERM* iterm : ram->iterms()) out(x)->insert_fanout(iterm);
    ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(34), 0)->set_gnd();
    GNX_KELT_IO* ram_out = output(ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 0));
    GNX_KELT_OPERATOR* decoder = oper(GNX_OPER_DECODER);
    out(x)->insert_fanout(decoder->get_iterm(GNX_OPER_PORT_A, 0));
    out(y)->insert_fanout(decoder->get_iterm(GNX_OPER_PORT_A, 1));
    for (unsigned j = 0; j < 4; ++j) output(decoder->get_oterm(GNX_OPER_PORT_O, j));

    EXPECT_TRUE(nl.sweep(true));
    EXPECT_NETLIST_SOUND(nl);
    std::vector<GNX_KELT_NODE*> left;
    for (GNX_KELT_NODE* node : nl.nodes())
        if (node->get_kelt_type() != GNX_KELT_TYPE_IO) left.push_back(node);
    EXPECT_EQ(left, std::vector<GNX_KELT_NODE*>{decoder});
    EXPECT_TRUE(in(bus_out)->is_vcc());
    EXPECT_EQ(in(mux_out)->get_source(), out(y));
    EXPECT_TRUE(in(eq_out)->is_gnd());
    EXPECT_TRUE(in(ram_out)->is_gnd());

    EXPECT_FALSE(nl.sweep(true));
    EXPECT_NETLIST_SOUND(nl);
}

// ---- input-term operations ------------------------------------------------------------

TEST_F(OperatorSweep, InputTermOperations)
{
    // One operator input per kind of connection.
    const char* tokens[] = {"x", "!x", "y", "1", "0", "-", "dz"};
    constexpr unsigned N = sizeof(tokens) / sizeof(tokens[0]);
    auto fresh = [&](unsigned i) {
        auto* holder = make<GNX_KELT_OPERATOR>("t", GNX_OPER_KIND_17);
        connect_token(holder->get_iterm(GNX_OPER_PORT_A, 0), tokens[i]);
        return holder->get_iterm(GNX_OPER_PORT_A, 0);
    };
    const std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> labels = {
        {out(signal('x')), "x"}, {out(signal('y')), "y"}};
    auto text = [&](const GNX_KELT_ITERM* t) {
        const std::string s = describe(t, labels);
        return s == "?" || s == "!?" ? std::string("dc") : s;
    };

    // Same source: both unconnected, both VCC, both GND, same driver and inversion.
    const bool same[N][N] = {
        {1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0},
        {0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 1},
    };
    std::vector<GNX_KELT_ITERM*> inputs;
    for (unsigned i = 0; i < N; ++i) inputs.push_back(fresh(i));
    for (unsigned i = 0; i < N; ++i)
        for (unsigned j = 0; j < N; ++j)
            EXPECT_EQ(gnx_kelt_iterms_have_same_source(inputs[i], inputs[j]), same[i][j]) << tokens[i] << " " << tokens[j];

    // Lone DC buffer.
    const bool lone_dc[N] = {0, 0, 0, 0, 0, 0, 1};
    for (unsigned i = 0; i < N; ++i)
        if (i != 5) {
            EXPECT_EQ(gnx_kelt_iterm_fed_by_lone_dc_buffer(inputs[i]), lone_dc[i]) << tokens[i];
        }
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_iterm_fed_by_lone_dc_buffer(inputs[5]), "gnx_is_connected (iterm)");
    GNX_KELT_ITERM* shared = fresh(5);
    connect_token(shared, "Dz");
    EXPECT_FALSE(gnx_kelt_iterm_fed_by_lone_dc_buffer(shared));
    auto* soft = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true);
    GNX_KELT_ITERM* soft_fed = fresh(5);
    out(soft)->insert_fanout(soft_fed);
    EXPECT_FALSE(gnx_kelt_iterm_fed_by_lone_dc_buffer(soft_fed));

    // Copy: every target takes every connected source's connection.
    for (unsigned s = 0; s < N; ++s)
        for (unsigned t = 0; t < N; ++t) {
            SCOPED_TRACE(std::string(tokens[s]) + " onto " + tokens[t]);
            GNX_KELT_ITERM* source = fresh(s);
            GNX_KELT_ITERM* target = fresh(t);
            if (s == 5) {
                EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_copy_iterm_connection(source, target), "gnx_is_connected (old_iterm)");
                continue;
            }
            const std::string expect = text(source);
            gnx_kelt_copy_iterm_connection(source, target);
            EXPECT_EQ(text(target), expect);
            EXPECT_EQ(target->get_source(), source->get_source());
            EXPECT_TRUE(gnx_kelt_iterms_have_same_source(source, target));
        }

    // Swap: both sides exchange drivers (or constants) and inversions; an
    // input without a driver hands over a constant.
    for (unsigned s = 0; s < N; ++s)
        for (unsigned t = 0; t < N; ++t) {
            SCOPED_TRACE(std::string(tokens[s]) + " with " + tokens[t]);
            GNX_KELT_ITERM* x = fresh(s);
            GNX_KELT_ITERM* y = fresh(t);
            auto handed = [&](GNX_KELT_ITERM* i) {
                const std::string d = text(i);
                return d == "floating" ? std::string("VCC") : d;
            };
            const std::string x_gets = handed(y);
            const std::string y_gets = handed(x);
            const GNX_KELT_OTERM* x_source = y->get_source();
            gnx_kelt_swap_iterm_connections(x, y);
            EXPECT_EQ(text(x), x_gets);
            EXPECT_EQ(text(y), y_gets);
            EXPECT_EQ(x->get_source(), x_source);
        }
}

}  // namespace
