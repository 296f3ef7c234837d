// The word-level operator node: its port entries by kind, lazy bit access,
// port order, operand swap, entry checks, the dump and the clone.

#include "gnx_gates_fixture.h"
#include "gnx_test_messages.h"

#include <string>
#include <vector>

namespace {

// Exercises the word-level operator node: the port entries each operator kind builds, terms
// created lazily on first bit access, the sorting of terms into port order, the swap of the a and
// b operands, the consistency checks on a single entry, the debug dump and the clone. Each test
// reads results two ways, through the node's flat term lists and counts and through the per-port
// entries, and checks that both agree. entry_text turns the whole entry table into one string of
// "name dir type [] wWidth" items joined by "; ", so a table compares in one step. Debug output is
// checked by raising the GNX_KELT debug level to 2 and comparing the captured lines.
std::string entry_text(const GNX_KELT_OPERATOR* op)
{
    std::string text;
    for (auto it = op->begin_const_port_entry_table(); it != op->end_const_port_entry_table(); ++it) {
        const GNX_KELT_OPER_PORT_ENTRY* e = *it;
        if (!text.empty()) text += "; ";
        text += std::string(e->base_name()) + (e->get_dir() == GNX_OPER_PORT_DIR_IN ? " in " : " out ") +
                std::to_string(e->get_type()) + (e->is_arrayed() ? " []" : "") + " w" + std::to_string(e->get_width());
    }
    return text;
}

TEST_F(GatesFixture, OperatorEntriesByKind)
{
    struct CASE
    {
        GNX_OPER_TYPE kind;
        const char* entries;
        const char* type_name;
    };
    // The entry strings give each kind's table in order, with types printed as numbers. For
    // example, addition has five entries, and only cin and cout are non-arrayed. Every width is 0
    // because no bit has been accessed yet.
    const CASE cases[] = {
        {GNX_OPER_ADDITION, "cin in 0 w0; a in 1 [] w0; b in 2 [] w0; o out 3 [] w0; cout out 4 w0", "OPER (ADD)"},
        {GNX_OPER_MUX, "sel in 1 [] w0; data in 2 [] w0; o out 3 w0", "OPER (MUX)"},
        {GNX_OPER_ENABLED_DECODER, "en in 8 w0; i in 1 [] w0; o out 3 [] w0", "OPER (ENABLED_DECODER)"},
        {GNX_OPER_KIND_17, "a in 1 [] w0; o out 3 [] w0", "OPER"},
        {GNX_OPER_BUS_MUX, "a in 1 [] w0; b in 2 [] w0; sel in 7 w0; o out 3 [] w0", "OPER (BUSMUX)"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type_name);
        auto* op = make<GNX_KELT_OPERATOR>("op", c.kind);
        EXPECT_EQ(entry_text(op), c.entries);
        // Entries exist from construction, but terms appear only on bit access, so both counts
        // start at zero.
        EXPECT_EQ(op->get_input_count(), 0u);
        EXPECT_EQ(op->get_output_count(), 0u);
        EXPECT_EQ(op->get_string_type_name(), c.type_name);
        EXPECT_EQ(op->get_debug_name(), "_" + std::to_string(op->get_debug_number()));  // no class code
        EXPECT_EQ(gnx_kelt_gate_operator_type(op), int(c.kind));
        EXPECT_EQ(op->get_preferred_oterm(), nullptr);
        EXPECT_STREQ(op->get_string_name(), "op");
        EXPECT_FALSE(op->is_signed());
        // An operator built with a kind reports partition -1. A default-constructed one, below,
        // reports 0.
        EXPECT_EQ(op->get_partition_id(), -1);
        EXPECT_EQ(op->use_dedicated_hardware(), 0);
        EXPECT_EQ(op->cast_to_operator(), op);
    }
    // Kind 24 has no case in the constructor's switch, so building it raises this internal error
    // instead of returning an operator.
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_OPERATOR("bad", GNX_OPER_TYPE(24)), "Bad flow of control in switch!");

    // A node of kind 44 that is not an operator has no operator type.
    auto* posing = make<GNX_TEST_NODE>(0u, 1u, GNX_KELT_TYPE_OPERATOR);
    EXPECT_EQ(gnx_kelt_gate_operator_type(posing), -1);
    // The fixture's driver is not of operator kind either, so it also gives -1.
    EXPECT_EQ(gnx_kelt_gate_operator_type(driver()), -1);

    // The default constructor builds no entries at all, so the table is empty and begin equals
    // end.
    GNX_KELT_OPERATOR loaded;
    EXPECT_EQ(loaded.begin_const_port_entry_table(), loaded.end_const_port_entry_table());
    EXPECT_EQ(loaded.get_partition_id(), 0);
    EXPECT_EQ(loaded.get_input_count(), 0u);
}

TEST_F(GatesFixture, OperatorBitAccessGrowsEntries)
{
    auto* op = make<GNX_KELT_OPERATOR>("add", GNX_OPER_ADDITION);
    // Reading bit 3 of a fresh arrayed entry creates only that term and grows the width to 4. Bits
    // 0 to 2 stay null, and a read past the width, bit 4, returns null rather than failing.
    GNX_KELT_ITERM* a3 = op->get_iterm(GNX_OPER_PORT_A, 3);
    ASSERT_NE(a3, nullptr);
    EXPECT_EQ(op->get_input_count(), 1u);
    EXPECT_EQ(op->get_width(GNX_OPER_PORT_A), 4u);
    const GNX_KELT_OPER_PORT_ENTRY* a = op->get_port(GNX_OPER_PORT_A);
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(a->get_iterm(i), nullptr);
    EXPECT_EQ(a->get_iterm(3), a3);
    EXPECT_EQ(a->get_iterm(4), nullptr);
    EXPECT_EQ(op->get_iterm(GNX_OPER_PORT_A, 3), a3);  // created once
    EXPECT_EQ(a3->get_my_node(), op);
    EXPECT_FALSE(a3->is_connected());

    // Bit 1 of o makes that entry 2 wide, with bit 0 null. Both new output terms count toward the
    // output count of 2.
    GNX_KELT_OTERM* cout = op->get_oterm(GNX_OPER_PORT_COUT, 0);
    GNX_KELT_OTERM* o1 = op->get_oterm(GNX_OPER_PORT_O, 1);
    EXPECT_EQ(op->get_output_count(), 2u);
    EXPECT_EQ(op->get_preferred_oterm(), cout);  // the first output term, in order of first use
    EXPECT_EQ(op->get_width(GNX_OPER_PORT_O), 2u);
    EXPECT_EQ(op->get_port(GNX_OPER_PORT_O)->get_oterm(1), o1);

    // Non-arrayed entries such as cout and cin accept only index 0. Addition has no AMOUNT entry,
    // so that lookup fails, and each accessor insists on its own direction.
    EXPECT_INTERNAL_ERROR_TEXT(op->get_oterm(GNX_OPER_PORT_COUT, 1), "port->is_arrayed() || index == 0");
    EXPECT_INTERNAL_ERROR_TEXT(op->get_iterm(GNX_OPER_PORT_CIN, 1), "port->is_arrayed() || index == 0");
    EXPECT_INTERNAL_ERROR_TEXT(op->get_iterm(GNX_OPER_PORT_AMOUNT, 0), "port!=NULL");
    EXPECT_INTERNAL_ERROR_TEXT(op->get_iterm(GNX_OPER_PORT_O, 0), "port->get_dir() == GNX_OPER_PORT_DIR_IN");
    EXPECT_INTERNAL_ERROR_TEXT(op->get_oterm(GNX_OPER_PORT_B, 0), "port->get_dir() == GNX_OPER_PORT_DIR_OUT");
    EXPECT_INTERNAL_ERROR(op->get_width(GNX_OPER_PORT_AMOUNT), "no port of the type");
    EXPECT_EQ(op->get_input_count(), 1u);  // failed accesses create nothing
    // Operators keep their ports in entries rather than in enum tables, so the node-level enum
    // queries are internal errors.
    EXPECT_INTERNAL_ERROR_TEXT(op->get_input_port_enum(0), "No input port enums expected for Operators");
    EXPECT_INTERNAL_ERROR_TEXT(op->get_output_port_enum(0), "No output port enums expected for Operators");
}

TEST_F(GatesFixture, OperatorReorderPlacesTermsInPortOrder)
{
    auto* op = make<GNX_KELT_OPERATOR>("add", GNX_OPER_ADDITION);
    GNX_KELT_OTERM* o1 = op->get_oterm(GNX_OPER_PORT_O, 1);
    GNX_KELT_ITERM* b0 = op->get_iterm(GNX_OPER_PORT_B, 0);
    GNX_KELT_ITERM* a1 = op->get_iterm(GNX_OPER_PORT_A, 1);
    GNX_KELT_ITERM* cin = op->get_iterm(GNX_OPER_PORT_CIN, 0);
    GNX_KELT_OTERM* cout = op->get_oterm(GNX_OPER_PORT_COUT, 0);
    GNX_KELT_ITERM* a0 = op->get_iterm(GNX_OPER_PORT_A, 0);
    GNX_KELT_OTERM* o0 = op->get_oterm(GNX_OPER_PORT_O, 0);
    // Terms were created out of order. The reorder sorts inputs by entry order and then by bit,
    // giving cin, a, b, and puts o's bits before cout. It renumbers port indices, so a1 lands at
    // index 2 after cin and a0.
    op->reorder_iterms_and_oterms();
    const std::vector<GNX_KELT_ITERM*> inputs(op->begin_iterm(), op->end_iterm());
    const std::vector<GNX_KELT_OTERM*> outputs(op->begin_oterm(), op->end_oterm());
    EXPECT_EQ(inputs, (std::vector<GNX_KELT_ITERM*>{cin, a0, a1, b0}));
    EXPECT_EQ(outputs, (std::vector<GNX_KELT_OTERM*>{o0, o1, cout}));
    EXPECT_EQ(a1->get_port_index(), 2u);
    // After the reorder the first output term is o0, so it becomes the preferred one.
    EXPECT_EQ(op->get_preferred_oterm(), o0);
}

TEST_F(GatesFixture, OperatorSwapPortAB)
{
    auto* op = make<GNX_KELT_OPERATOR>("lt", GNX_OPER_LESS_THAN);
    GNX_KELT_ITERM* a0 = op->get_iterm(GNX_OPER_PORT_A, 0);
    GNX_KELT_ITERM* a1 = op->get_iterm(GNX_OPER_PORT_A, 1);
    GNX_KELT_ITERM* b0 = op->get_iterm(GNX_OPER_PORT_B, 0);
    GNX_TEST_NODE* x = driver();
    // b0 is connected so the check below can show that the swap leaves connections alone.
    out(x)->insert_fanout(b0);
    op->swap_port_a_b();
    // Names and roles move together; the bits stay in their entries, so the
    // former second operand is now operand "a".
    const GNX_KELT_OPER_PORT_ENTRY* a = op->get_port(GNX_OPER_PORT_A);
    EXPECT_STREQ(a->base_name(), "a");
    EXPECT_EQ(op->get_width(GNX_OPER_PORT_A), 1u);
    EXPECT_EQ(op->get_iterm(GNX_OPER_PORT_A, 0), b0);
    EXPECT_EQ(b0->get_source(), out(x));  // connections unchanged
    EXPECT_STREQ(op->get_port(GNX_OPER_PORT_B)->base_name(), "b");
    // The table keeps its order. The second entry still holds a0 and a1 but now carries name b and
    // type 2, so a lookup by type B reaches the original a bits.
    EXPECT_EQ(entry_text(op), "cin in 0 w0; b in 2 [] w2; a in 1 [] w1; o out 3 w0");
    EXPECT_EQ(op->get_iterm(GNX_OPER_PORT_B, 1), a1);
    EXPECT_EQ(op->get_iterm(GNX_OPER_PORT_B, 0), a0);

    // Mux, mod and equal all refuse the swap with this assertion.
    for (GNX_OPER_TYPE refused : {GNX_OPER_MUX, GNX_OPER_MOD, GNX_OPER_EQUAL}) {
        auto* other = make<GNX_KELT_OPERATOR>("x", refused);
        EXPECT_INTERNAL_ERROR(other->swap_port_a_b(), "m_type == GNX_OPER_ADDITION || m_type == GNX_OPER_MULTIPLY");
    }
    GNX_KELT_OPER_PORT_ENTRY in("a", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_A, true);
    GNX_KELT_OPER_PORT_ENTRY outp("o", GNX_OPER_PORT_DIR_OUT, GNX_OPER_PORT_O, true);
    // Entries can swap only when their directions match, so an input entry cannot swap with an
    // output entry.
    EXPECT_INTERNAL_ERROR_TEXT(in.swap_port(&outp), "this->get_dir() == other_port->get_dir()");
}

TEST_F(GatesFixture, OperatorPortEntryCopyAndDropHighBit)
{
    auto* op = make<GNX_KELT_OPERATOR>("add", GNX_OPER_ADDITION);
    GNX_KELT_ITERM* a0 = op->get_iterm(GNX_OPER_PORT_A, 0);
    GNX_KELT_ITERM* a1 = op->get_iterm(GNX_OPER_PORT_A, 1);
    GNX_KELT_OPER_PORT_ENTRY* a = op->get_port(GNX_OPER_PORT_A);

    // Copies own their name: the source may go first.
    auto* source = new GNX_KELT_OPER_PORT_ENTRY(*a);
    GNX_KELT_OPER_PORT_ENTRY copy(*source);
    GNX_KELT_OPER_PORT_ENTRY assigned;
    assigned = *source;
    delete source;
    EXPECT_STREQ(copy.base_name(), "a");
    EXPECT_STREQ(assigned.base_name(), "a");
    EXPECT_EQ(copy.get_iterm(1), a1);
    // Self-assignment must leave the owned name intact.
    assigned = assigned;
    EXPECT_STREQ(assigned.base_name(), "a");

    // Dropping the top bit of the two-bit a entry leaves width 1. With a single bit left, the
    // entry is no longer arrayed.
    a->drop_high_bit();
    EXPECT_EQ(a->get_width(), 1u);
    EXPECT_EQ(a->get_iterm(0), a0);
    EXPECT_FALSE(a->is_arrayed());
    a->drop_high_bit();
    a->drop_high_bit();  // empty: nothing to drop
    EXPECT_EQ(a->get_width(), 0u);

    // set_oterm at index 2 grows this entry to width 3. Dropping one bit leaves 2, so it stays
    // arrayed.
    GNX_KELT_OPER_PORT_ENTRY wide("o", GNX_OPER_PORT_DIR_OUT, GNX_OPER_PORT_O, true);
    wide.set_oterm(2, op->get_oterm(GNX_OPER_PORT_O, 0));
    wide.drop_high_bit();
    EXPECT_EQ(wide.get_width(), 2u);
    EXPECT_TRUE(wide.is_arrayed());
}

TEST_F(GatesFixture, OperatorCheckPort)
{
    msg_debug_set_level("GNX_KELT", 2);
    auto* op = make<GNX_KELT_OPERATOR>("add", GNX_OPER_ADDITION);
    GNX_KELT_ITERM* iterm = op->get_iterm(GNX_OPER_PORT_A, 0);
    GNX_KELT_OTERM* oterm = op->get_oterm(GNX_OPER_PORT_O, 0);
    struct CASE
    {
        const char* label;
        GNX_OPER_PORT_DIR dir;
        bool arrayed;
        std::vector<GNX_KELT_ITERM*> inputs;
        std::vector<GNX_KELT_OTERM*> outputs;
        const char* error;  // null: passes
        const char* debug;  // null: no debug line
    };
    // Each case fills a bare entry directly, reaching states an operator would not build. An empty
    // entry passes with a debug line only. Both sides filled, or two bits on a non-arrayed entry,
    // fails and logs. A filled side against the entry's direction, or a null bit, fails with no
    // debug line.
    const CASE cases[] = {
        {"empty", GNX_OPER_PORT_DIR_IN, true, {}, {}, nullptr, "Empty port p"},
        {"good input", GNX_OPER_PORT_DIR_IN, true, {iterm, iterm}, {}, nullptr, nullptr},
        {"good output", GNX_OPER_PORT_DIR_OUT, false, {}, {oterm}, nullptr, nullptr},
        {"both filled", GNX_OPER_PORT_DIR_IN, true, {iterm}, {oterm},
         "(m_iterm_array.size() == 0) ^ (m_oterm_array.size() == 0)", "Both operator port arrays non-empty p"},
        {"single bit with two", GNX_OPER_PORT_DIR_OUT, false, {}, {oterm, oterm},
         "!(!m_array && (m_iterm_array.size() > 1 || m_oterm_array.size() > 1))",
         "Non-arrayed port with more than one element p"},
        {"wrong direction", GNX_OPER_PORT_DIR_OUT, true, {iterm}, {},
         "m_dir==GNX_OPER_PORT_DIR_IN && m_iterm_array.size() > 0 || m_dir==GNX_OPER_PORT_DIR_OUT && "
         "m_oterm_array.size() > 0",
         nullptr},
        {"null input bit", GNX_OPER_PORT_DIR_IN, true, {nullptr, iterm}, {}, "m_iterm_array[i] != NULL", nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // The shared test state is reset and the level is raised again for each case, so each
        // case's captured lines are its own.
        gnx_test::reset_all_standins();
        msg_debug_set_level("GNX_KELT", 2);
        GNX_KELT_OPER_PORT_ENTRY entry("p", c.dir, GNX_OPER_PORT_A, c.arrayed);
        for (unsigned i = 0; i < c.inputs.size(); ++i) entry.set_iterm(i, c.inputs[i]);
        for (unsigned i = 0; i < c.outputs.size(); ++i) entry.set_oterm(i, c.outputs[i]);
        if (c.error)
            EXPECT_INTERNAL_ERROR_TEXT(entry.check_port(), c.error);
        else
            entry.check_port();
        const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
        if (c.debug)
            EXPECT_EQ(lines, std::vector<std::string>{c.debug});
        else
            EXPECT_TRUE(lines.empty());
    }
    // A fresh operator has only empty entries.
    gnx_test::reset_all_standins();
    msg_debug_set_level("GNX_KELT", 2);
    // A mux's three entries are all empty, so each one logs its own empty-port line, in table
    // order.
    make<GNX_KELT_OPERATOR>("mux", GNX_OPER_MUX)->check_operator();
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
              (std::vector<std::string>{"Empty port sel", "Empty port data", "Empty port o"}));
}

TEST_F(GatesFixture, OperatorPrint)
{
    msg_debug_set_level("GNX_KELT", 2);
    auto* op = make<GNX_KELT_OPERATOR>("eq", GNX_OPER_EQUAL);
    op->set_signed();
    GNX_TEST_NODE* x = driver();
    x->set_string_name("x");
    // a[0] is driven by x, a[1] is tied to ground, b[0] to vcc, and b[1] is left unconnected, so
    // the dump shows each source form.
    out(x)->insert_fanout(op->get_iterm(GNX_OPER_PORT_A, 0));
    op->get_iterm(GNX_OPER_PORT_A, 1)->set_gnd();
    op->get_iterm(GNX_OPER_PORT_B, 0)->set_vcc();
    op->get_iterm(GNX_OPER_PORT_B, 1);
    GNX_TEST_NODE* load = sink(op->get_oterm(GNX_OPER_PORT_O, 0));
    load->set_string_name("load");
    // The dump prints a header with the signed flag, one line per entry with its type, direction,
    // width and array flag, and one line per bit. Inputs point "<--" to their source and outputs
    // "-->" to their load.
    op->print_operator();
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"), (std::vector<std::string>{
                                                     "Operator eq, signed 1",
                                                     "   port a, type 1, dir 0, width 2, array 1",
                                                     "      a[0] <-- x",
                                                     "      a[1] <-- gnd",
                                                     "   port b, type 2, dir 0, width 2, array 1",
                                                     "      b[0] <-- vcc",
                                                     "      b[1] <-- Unknown",
                                                     "   port o, type 3, dir 1, width 1, array 0",
                                                     "      o[0] --> load",
                                                 }));
    gnx_test::reset_all_standins();
    msg_debug_set_level("GNX_KELT", 2);
    auto* lonely = make<GNX_KELT_OPERATOR>("k", GNX_OPER_KIND_17);
    lonely->get_oterm(GNX_OPER_PORT_O, 0);
    // o[0] drives no load, so its line ends in the problem marker.
    lonely->print_operator();
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT").back(), "      o[0] --> *** Problem ? ***");
}

// Each entry bit of the clone is the clone's term at the position the
// source's bit has in the source; from 51 terms on a side the positions come
// from a map, below from the terms themselves.
TEST_F(GatesFixture, OperatorCloneMapsBitsToPositions)
{
    // Width 3 gives 6 input terms and width 30 gives 60. This crosses the 51-term threshold, so
    // both ways of finding positions are exercised.
    for (unsigned width : {3u, 30u}) {
        SCOPED_TRACE(width);
        auto* op = make<GNX_KELT_OPERATOR>("mult", GNX_OPER_MULTIPLY);
        GNX_TEST_NODE* x = driver();
        // Interleaved first use, so term positions differ from bit indices.
        for (unsigned i = 0; i < width; ++i) {
            // B's bits are taken from high to low, interleaved with A's. For width 3 the input
            // terms come in the order b2, a0, b1, a1, b0, a2.
            out(x)->insert_fanout(op->get_iterm(GNX_OPER_PORT_B, width - 1 - i));
            op->get_iterm(GNX_OPER_PORT_A, i)->set_vcc();
        }
        // O bit 2 is used first and becomes output term 0, and bit 0 becomes term 1, as the checks
        // at the end expect.
        op->get_oterm(GNX_OPER_PORT_O, 2);
        op->get_oterm(GNX_OPER_PORT_O, 0);  // bit 1 stays null
        op->set_signed();
        op->set_partition_id(7);
        op->set_use_dedicated_hardware(3);
        ASSERT_EQ(op->get_input_count(), 2 * width);

        // CLONE_CONNECTED gives each of the copy's input terms the same source as the original's,
        // which the loop checks bit by bit.
        auto* copy = static_cast<GNX_KELT_OPERATOR*>(adopt(op->clone(nullptr, GNX_KELT_NODE::CLONE_CONNECTED)));
        EXPECT_EQ(copy->get_type(), GNX_OPER_MULTIPLY);
        EXPECT_TRUE(copy->is_signed());
        EXPECT_EQ(copy->get_partition_id(), 7);
        EXPECT_EQ(copy->use_dedicated_hardware(), 3);
        EXPECT_STREQ(copy->get_string_name(), "mult");
        for (GNX_OPER_PORT_TYPE type : {GNX_OPER_PORT_A, GNX_OPER_PORT_B}) {
            const GNX_KELT_OPER_PORT_ENTRY* mine = op->get_port(type);
            const GNX_KELT_OPER_PORT_ENTRY* theirs = copy->get_port(type);
            ASSERT_EQ(theirs->get_width(), width);
            for (unsigned i = 0; i < width; ++i) {
                // For width 3, b's bit 2 was the first term created, so the copy's b bit 2 must be
                // its input term 0.
                EXPECT_EQ(theirs->get_iterm(i), copy->get_input_term(mine->get_iterm(i)->get_port_index()));
                EXPECT_EQ(theirs->get_iterm(i)->get_source(), mine->get_iterm(i)->get_source());
            }
        }
        const GNX_KELT_OPER_PORT_ENTRY* o = copy->get_port(GNX_OPER_PORT_O);
        ASSERT_EQ(o->get_width(), 3u);
        EXPECT_EQ(o->get_oterm(0), copy->get_output_term(1));
        EXPECT_EQ(o->get_oterm(1), nullptr);
        EXPECT_EQ(o->get_oterm(2), copy->get_output_term(0));
    }
}

}  // namespace
