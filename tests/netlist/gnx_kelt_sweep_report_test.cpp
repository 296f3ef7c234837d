// Sweep debug reports: one node's step and its consequences, one indented
// debug line each, marks without deletion, and no recursion along paths.

#include "gnx_sweep_fixture.h"

#include <algorithm>
#include <cstdio>


namespace {

class SweepReport : public SweepFixture
{
protected:
    void SetUp() override
    {
        SweepFixture::SetUp();
        GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
        m_db = mgr->create_removed_reg_db("syn", 100, 100);
        mgr->set_current_removed_reg_db("syn");
        m_clock = io(GNX_IO_INPUT, "top|clk");
    }
    // A register clocked by top|clk whose data is VCC and whose power-up level
    // is don't-care: its step finds it stuck.
    GNX_KELT_DFF* stuck_dff(const char* path) { return clocked_dff(path, nullptr); }
    // A register clocked by top|clk, its data from `data` (VCC when null),
    // always enabled, its other inputs inactive and its power-up level don't-care.
    GNX_KELT_DFF* clocked_dff(const char* path, GNX_KELT_NODE* data)
    {
        GNX_KELT_DFF* r = dff(path);
        for (unsigned i = 1; i < 9; ++i) r->set_ordered_input_term(r->create_input_term(r->get_input_port_enum(i)), i);
        for (unsigned i : {GNX_KELT_DFF::CLEAR, GNX_KELT_DFF::PRESET, GNX_KELT_DFF::ALOAD, GNX_KELT_DFF::SCLR,
                           GNX_KELT_DFF::SLOAD})
            r->get_input_term(i)->set_gnd();
        for (unsigned i : {GNX_KELT_DFF::CLOCK_EN, GNX_KELT_DFF::ADATA}) r->get_input_term(i)->set_vcc();
        if (data != nullptr)
            connect(r, GNX_KELT_DFF::D_IN, data);
        else
            r->get_input_term(GNX_KELT_DFF::D_IN)->set_vcc();
        connect(r, GNX_KELT_DFF::CLOCK, m_clock);
        r->set_power_up_dc(true);
        r->set_has_power_up_setting(true);
        return r;
    }
    GNX_KELT_IO* output(GNX_KELT_NODE* driver, const char* path)
    {
        GNX_KELT_IO* o = io(GNX_IO_OUTPUT, path);
        connect(o, 0, driver);
        return o;
    }
    std::vector<std::string> report_lines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : debug_lines())
            if (line.rfind(">", 0) == 0) lines.push_back(line);
        return lines;
    }

    GNX_KELT_REMOVED_REGISTERS_DB* m_db = nullptr;
    GNX_KELT_IO* m_clock = nullptr;
};

std::string line(const char* format, const GNX_KELT_NODE* node, const std::string& text)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, text.c_str(), node->get_string_type_name().c_str(),
                  node->get_debug_name().c_str(), node->get_string_hpath().c_str());
    return buffer;
}
constexpr const char* STUCK = "%s%s %s is stuck                                    (%s)";
constexpr const char* LOST = "%s%s %s lost fanout                             (%s)";
constexpr const char* LOST_LAST = "%s%s %s lost last fanout                        (%s)";
constexpr const char* INVISIBLE = "%s%s %s is not visible at any output                          (%s)";

bool marked(const GNX_KELT_NODE* node) { return node->test_flags(GNX_KELT_MARKED_FOR_DELETION); }

TEST_F(SweepReport, VisibilityDecidesIndentationAndLines)
{
    struct CASE
    {
        const char* what;
        GNX_KELT_NODE* node;
        bool comb;
    };
    GNX_TEST_NODE* atom_like = node(0);
    atom_like->set_is_wysiwyg(true);
    const CASE cases[] = {
        {"D flip-flop", dff("top|r"), false},
        {"logic-cell buffer", buffer(GNX_BUFFER_LCELL), false},
        {"soft buffer", buffer(GNX_BUFFER_SOFT), true},
        {"atom", atom_like, false},
        {"combinational cell", gate(GNX_COMB_AND, {}), true},
        {"I/O node", io(GNX_IO_INPUT), true},
        {"test node of the D flip-flop kind", node(0, GNX_KELT_TYPE_DFF), false},
    };
    for (const CASE& c : cases) EXPECT_EQ(GNX_KELT_NETLIST::node_is_considered_comb(c.node), c.comb) << c.what;
}

TEST_F(SweepReport, StepThatChangesNothingPrintsAndMarksNothing)
{
    GNX_KELT_IO* a = io(GNX_IO_INPUT, "top|a");
    GNX_KELT_IO* b = io(GNX_IO_INPUT, "top|b");
    GNX_KELT_COMB* g = gate(GNX_COMB_AND, {a, b}, "top|g");
    output(g, "top|o");
    EXPECT_FALSE(nl.recursive_sweep_and_report_gate(g, ">"));
    EXPECT_TRUE(report_lines().empty());
    for (GNX_KELT_NODE* n : nl.nodes()) EXPECT_FALSE(marked(n)) << n->get_string_hpath();
    EXPECT_NETLIST_SOUND(nl);
}

// r (data VCC) feeds g1 = AND(r, a) -> o1 and g2 = AND(r) -> q -> o2. The
// stuck register is reported at one level, the register q that g2 made stuck
// one level deeper; the combinational cells print nothing of their own.
// Every removable node is marked, none deleted, until the next sweep.
TEST_F(SweepReport, StuckRegisterIsReportedThenTheGatesItFedOneLevelDeeper)
{
    GNX_KELT_DFF* r = stuck_dff("top|r");
    GNX_KELT_IO* a = io(GNX_IO_INPUT, "top|a");
    GNX_KELT_COMB* g1 = gate(GNX_COMB_AND, {r, a}, "top|g1");
    GNX_KELT_COMB* g2 = gate(GNX_COMB_AND, {r}, "top|g2");
    GNX_KELT_IO* o1 = output(g1, "top|o1");
    GNX_KELT_DFF* q = clocked_dff("top|q", g2);
    GNX_KELT_IO* o2 = output(q, "top|o2");
    const std::size_t before = nl.size();

    EXPECT_TRUE(nl.recursive_sweep_and_report_gate(r, ">"));
    EXPECT_EQ(report_lines(), (std::vector<std::string>{line(STUCK, r, ">    "), line(STUCK, q, ">        ")}));
    for (GNX_KELT_NODE* n : {static_cast<GNX_KELT_NODE*>(r), static_cast<GNX_KELT_NODE*>(g1),
                             static_cast<GNX_KELT_NODE*>(g2), static_cast<GNX_KELT_NODE*>(q)})
        EXPECT_TRUE(marked(n)) << n->get_string_hpath();
    for (GNX_KELT_NODE* n : {static_cast<GNX_KELT_NODE*>(a), static_cast<GNX_KELT_NODE*>(o1),
                             static_cast<GNX_KELT_NODE*>(o2), static_cast<GNX_KELT_NODE*>(m_clock)})
        EXPECT_FALSE(marked(n)) << n->get_string_hpath();
    EXPECT_EQ(nl.size(), before);
    EXPECT_TRUE(o1->get_input_term(0)->get_source() == a->get_output_term(0));
    EXPECT_TRUE(o2->get_input_term(0)->is_vcc());

    // Each stuck register keeps its stuck record and gains a fan-out-less one
    // when marked; the next sweep deletes what is marked.
    EXPECT_EQ(m_db->get_stuck_registers_count(), 2);
    EXPECT_EQ(m_db->get_fanoutless_registers_count(), 2);
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_FALSE(listed(r));
    EXPECT_FALSE(listed(q));
    EXPECT_EQ(m_db->get_stuck_registers_count(), 2);
}

// r (data GND) feeds g = AND(r, p) -> q -> o, p a register. The lines come
// in the order of a depth-first walk: r, then q which g's constant made stuck
// (the fan-out nodes first), then p, which lost its fan-out when g was marked.
TEST_F(SweepReport, LinesFollowFanoutsBeforeFeedersAtTheirDepth)
{
    GNX_KELT_DFF* r = stuck_dff("top|r");
    r->get_input_term(GNX_KELT_DFF::D_IN)->set_gnd();
    GNX_KELT_DFF* p = clocked_dff("top|p", io(GNX_IO_INPUT, "top|a"));
    GNX_KELT_COMB* g = gate(GNX_COMB_AND, {r, p}, "top|g");
    GNX_KELT_DFF* q = clocked_dff("top|q", g);
    output(q, "top|o");

    EXPECT_TRUE(nl.recursive_sweep_and_report_gate(r, "> "));
    EXPECT_EQ(report_lines(), (std::vector<std::string>{line(STUCK, r, ">     "), line(STUCK, q, ">         "),
                                                        line(LOST, p, ">         ")}));
    EXPECT_TRUE(marked(r) && marked(g) && marked(q) && marked(p));
}

TEST_F(SweepReport, FeederWithoutFanoutIsMarkedAndReportedWhenVisible)
{
    // A combinational cell is marked silently; the register feeding it, which
    // thereby lost its only fan-out, is reported one level deeper.
    GNX_KELT_IO* a = io(GNX_IO_INPUT, "top|a");
    GNX_KELT_DFF* r = clocked_dff("top|r", a);
    GNX_KELT_COMB* c = gate(GNX_COMB_AND, {r}, "top|c");
    nl.mark_and_report_fanoutless_nodes(c, nullptr, ">");
    EXPECT_EQ(report_lines(), std::vector<std::string>{line(LOST, r, ">    ")});
    EXPECT_TRUE(marked(c));
    EXPECT_TRUE(marked(r));
    EXPECT_FALSE(marked(a));
    EXPECT_FALSE(a->has_fanout());
    EXPECT_EQ(m_db->get_fanoutless_registers_count(), 1);

    // A visible node with two outputs: one output without fan-out while the
    // other still feeds a reader gives the "other fanout" line and no mark;
    // once neither has fan-out, "lost last fanout".
    msg_debug_clear();
    GNX_KELT_WYSIWYG* two = atom(43, {}, {0, 1}, "top|two");
    GNX_KELT_COMB* reader = gate(GNX_COMB_AND, {}, "top|reader");
    reader->add_unordered_fanin(0, false, two, 1);
    nl.mark_and_report_fanoutless_nodes(two, two->get_output_term(0), ">");
    char expected[512];
    std::snprintf(expected, sizeof expected,
                  ">    oterm of %s %s lost fanout -- kelt has other fanout     (kelt %s, oterm %s)",
                  two->get_string_type_name().c_str(), two->get_debug_name().c_str(),
                  two->get_string_hpath().c_str(), two->get_output_term(0)->get_string_hpath().c_str());
    EXPECT_EQ(report_lines(), std::vector<std::string>{expected});
    EXPECT_FALSE(marked(two));

    msg_debug_clear();
    reader->get_input_term(0)->remove_fanin();
    nl.mark_and_report_fanoutless_nodes(two, nullptr, ">");
    EXPECT_EQ(report_lines(), std::vector<std::string>{line(LOST_LAST, two, ">    ")});
    EXPECT_TRUE(marked(two));

    // A node still read, or already marked, is left alone.
    msg_debug_clear();
    GNX_KELT_COMB* read = gate(GNX_COMB_AND, {a}, "top|read");
    output(read, "top|o");
    nl.mark_and_report_fanoutless_nodes(read, nullptr, ">");
    nl.mark_and_report_fanoutless_nodes(two, nullptr, ">");
    nl.recurse_mark_and_report_fanoutless_nodes(read, ">");
    EXPECT_TRUE(report_lines().empty());
    EXPECT_FALSE(marked(read));
}

// The swept node feeds one gate through both of its outputs; with the switch
// on the gate is swept once, with it off once per output. The switch is read
// at every collection.
TEST_F(SweepReport, FanoutCollectionSwitchSweepsAGateFedTwiceOnceOrTwice)
{
    for (bool use_set : {false, true}) {
        SCOPED_TRACE(use_set ? "switch on" : "switch off");
        set_switch("gnx_kelt_sweep_use_set_for_fanout_node_collection", use_set);
        auto* x = add(new GNX_SWEEP_TEST_NODE(0, 2, GNX_KELT_TYPE_COMB));
        x->m_step = [](GNX_SWEEP_TEST_NODE* self, bool) {
            bool changed = false;
            for (GNX_KELT_OTERM* o : self->oterms()) changed |= o->set_all_fanouts_constant(true);
            return changed;
        };
        GNX_SWEEP_TEST_NODE* g = comb(2);
        connect(g, 0, x, 0);
        connect(g, 1, x, 1);
        output(g, nullptr);
        int sweeps = 0;
        g->m_step = [&sweeps](GNX_SWEEP_TEST_NODE*, bool) { return ++sweeps, false; };
        sw_reset_read_counts();
        EXPECT_TRUE(nl.recursive_sweep_and_report_gate(x, ">"));
        EXPECT_EQ(sweeps, use_set ? 1 : 2);
        EXPECT_EQ(sw_read_count("gnx_kelt_sweep_use_set_for_fanout_node_collection"), std::size_t(1 + sweeps));
        EXPECT_TRUE(marked(x));
    }
}

TEST_F(SweepReport, InvisibleNodeTiesItsFanoutsAndIsMarked)
{
    GNX_KELT_IO* a = io(GNX_IO_INPUT, "top|a");
    GNX_KELT_DFF* q = clocked_dff("top|q", a);
    GNX_KELT_COMB* g = gate(GNX_COMB_AND, {q, a}, "top|g");
    output(g, "top|o");
    GNX_KELT_COMB* c = gate(GNX_COMB_AND, {a}, "top|c");
    GNX_KELT_COMB* reader = gate(GNX_COMB_AND, {c}, "top|reader");
    output(reader, "top|o2");

    nl.mark_and_report_invisible_nodes(q, ">");
    nl.mark_and_report_invisible_nodes(c, ">");  // not visible itself: no line
    EXPECT_EQ(report_lines(), std::vector<std::string>{line(INVISIBLE, q, ">    ")});
    EXPECT_TRUE(marked(q));
    EXPECT_TRUE(marked(c));
    EXPECT_FALSE(marked(g));
    EXPECT_TRUE(g->get_input_term(0)->is_vcc());
    EXPECT_TRUE(reader->get_input_term(0)->is_vcc());

    EXPECT_INTERNAL_ERROR(nl.mark_and_report_invisible_nodes(q, ">"), "kelt->has_fanout()");
    EXPECT_INTERNAL_ERROR(nl.mark_and_report_invisible_nodes(nullptr, ">"), "kelt != 0");
    EXPECT_INTERNAL_ERROR(nl.recursive_sweep_and_report_gate(nullptr, ">"), "kelt != 0");
    EXPECT_INTERNAL_ERROR(nl.mark_and_report_fanoutless_nodes(nullptr, nullptr, ">"), "kelt != 0");
    EXPECT_INTERNAL_ERROR(nl.recurse_mark_and_report_fanoutless_nodes(nullptr, ">"), "node != 0");
}

// Paths far longer than the call stack allows: a sweep that makes each
// cell of a chain constant in turn, and a marking that runs up a chain.
TEST_F(SweepReport, LongChainsAreReportedWithoutRecursion)
{
    constexpr unsigned LENGTH = 100000;
    std::vector<GNX_KELT_COMB*> chain;
    GNX_KELT_NODE* driver = nullptr;
    for (unsigned k = 0; k < LENGTH; ++k) {
        auto* g = new GNX_KELT_COMB(nullptr, GNX_COMB_AND, true);
        nl.add_node(g, false);
        if (driver != nullptr)
            g->add_unordered_fanin(0, false, driver, 0);
        else
            g->add_unordered_fanin(0, false, io(GNX_IO_INPUT, "top|a"), 0);
        chain.push_back(g);
        driver = g;
    }
    GNX_KELT_IO* o = output(driver, "top|o");
    chain.front()->get_input_term(0)->remove_fanin();
    chain.front()->get_input_term(0)->set_vcc();

    EXPECT_TRUE(nl.recursive_sweep_and_report_gate(chain.front(), ">"));
    EXPECT_TRUE(o->get_input_term(0)->is_vcc());
    EXPECT_TRUE(std::all_of(chain.begin(), chain.end(), marked));
    EXPECT_TRUE(report_lines().empty());

    std::vector<GNX_TEST_NODE*> cells;
    GNX_KELT_NODE* source = io(GNX_IO_INPUT, "top|b");
    for (unsigned k = 0; k < LENGTH; ++k) {
        auto* cell = new GNX_SWEEP_TEST_NODE(1, 1, GNX_KELT_TYPE_COMB);
        cell->set_ordered_input_term(cell->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        nl.add_node(cell, false);
        connect(cell, 0, source);
        cells.push_back(cell);
        source = cell;
    }
    nl.recurse_mark_and_report_fanoutless_nodes(cells.back(), ">");
    EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), marked));
    EXPECT_TRUE(report_lines().empty());
}

}  // namespace
