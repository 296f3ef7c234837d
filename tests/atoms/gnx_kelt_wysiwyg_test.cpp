// The atom base class: terminals by port, preferred outputs, port maps,
// messages, fields, cloning and comparison.

#include "gnx_atom_fixture.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>

#include <string>

namespace {

// Fixture for the atom tests. SetUp raises the GNX_KELT debug level to 3 so that
// get_preferred_oterm's debug lines are recorded and can be compared.
class Atom : public AtomFixture
{
protected:
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }

    // Builds a new vector of the recorded texts on each call, in recorded order. Calling it twice
    // in one test gives the same lines.
    static std::vector<std::string> debug_texts()
    {
        std::vector<std::string> texts;
        for (const MSG_DEBUG_LINE& line : msg_debug_lines("GNX_KELT")) texts.push_back(line.text);
        return texts;
    }
};

// ---- terminals by port ---------------------------------------------------------

TEST_F(Atom, InputsByPortSkipEmptySlotsAndCount)
{
    // Slots: 5, (empty), 7, 5, (empty), 9
    GNX_KELT_WYSIWYG* a = loaded(3, {5, 6, 7, 5, 6, 9}, {});
    GNX_KELT_ITERM* first5 = a->get_input_term(0);
    GNX_KELT_ITERM* second5 = a->get_input_term(3);
    // Slots 1 and 4 are emptied. Each slot is cleared before its term is deleted, so the atom
    // never holds a pointer to a freed term.
    for (unsigned slot : {1u, 4u}) {
        GNX_KELT_ITERM* doomed = a->get_input_term(slot);
        a->set_input_term(nullptr, slot);
        delete doomed;
    }
    // The second argument counts occurrences of the port over the non-empty slots only. Port 5
    // sits in slots 0 and 3, so occurrence 0 is slot 0, occurrence 1 is slot 3, and occurrence 2
    // is null.
    EXPECT_EQ(a->get_iterm_by_type(DB_INPUT_PORT_TYPE(5), 0), first5);
    EXPECT_EQ(a->get_iterm_by_type(DB_INPUT_PORT_TYPE(5), 1), second5);
    EXPECT_EQ(a->get_iterm_by_type(DB_INPUT_PORT_TYPE(5), 2), nullptr);
    EXPECT_EQ(a->get_iterm_by_type(DB_INPUT_PORT_TYPE(9), 0), a->get_input_term(5));
    EXPECT_EQ(a->get_iterm_by_type(DB_INPUT_PORT_TYPE(9), 1), nullptr);  // one term of that port
    EXPECT_EQ(a->get_iterm_by_type(DB_INPUT_PORT_TYPE(6), 0), nullptr);  // only in emptied slots
}

TEST_F(Atom, OutputsByPortAndBySymbol)
{
    // Outputs are ports 9, 8, 9. Occurrence 1 of port 9 is slot 2, while port 8 has only
    // occurrence 0. The symbol overload must find the same terms as the enum overload.
    GNX_KELT_WYSIWYG* a = loaded(3, {}, {9, 8, 9});
    EXPECT_EQ(a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 1), a->get_output_term(2));
    EXPECT_EQ(a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(8), 1), nullptr);
    const GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL nine = dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(9));
    EXPECT_EQ(a->get_oterm_by_type(nine, 0), a->get_output_term(0));
    EXPECT_EQ(a->get_oterm_by_type(nine, 1), a->get_output_term(2));
    EXPECT_EQ(a->get_oterm_by_type(nine, 2), nullptr);
}

// The lookups check the port against 0 and against the enumeration's maximum, which is itself out
// of range. A failure is an internal error naming the failed condition. The symbol of the maximum
// output enum is refused by its own check.
TEST_F(Atom, PortLookupsRejectPortsOutsideTheEnumeration)
{
    GNX_KELT_WYSIWYG* a = loaded(3, {5}, {9});
    EXPECT_INTERNAL_ERROR(a->get_iterm_by_type(DB_INPUT_PORT_TYPE(-1), 0), "port_enum >= 0");
    EXPECT_INTERNAL_ERROR(a->get_iterm_by_type(dsym_get_max_enum<DB_INPUT_PORT_TYPE>(), 0),
                          "port_enum < dsym_get_max_enum<DB_INPUT_PORT_TYPE>()");
    EXPECT_INTERNAL_ERROR(a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(-3), 0), "port_enum >= 0");
    EXPECT_INTERNAL_ERROR(a->get_oterm_by_type(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>(), 0),
                          "port_enum < dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>()");
    EXPECT_INTERNAL_ERROR(a->get_oterm_by_type(dsym_enum_to_symbol(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>()), 0),
                          "port_enum != trans.get_max_oport_symbol()");
}

// Without an atom interface, port numbers and is_peripheral fail on "interface != 0". Constructing
// GNX_TEST_ATOM_INTERFACE installs one. A port number is the port's position in the registered
// list: port 3 is second, so 1, and port 7, not listed, gives GNX_ILLEGAL_PORT.
TEST_F(Atom, PortNumbersGoThroughTheAtomInterface)
{
    GNX_KELT_WYSIWYG* a = loaded(61, {}, {});
    EXPECT_INTERNAL_ERROR(a->get_input_port_number(DB_INPUT_PORT_TYPE(3)), "interface != 0");
    EXPECT_INTERNAL_ERROR(a->is_peripheral(), "interface != 0");
    GNX_TEST_ATOM_INTERFACE atoms;
    atoms.set_input_ports(GNX_WYSIWYG_TYPE(61), {DB_INPUT_PORT_TYPE(4), DB_INPUT_PORT_TYPE(3)});
    atoms.set_output_ports(GNX_WYSIWYG_TYPE(61), {DB_OUTPUT_PORT_TYPE(9)});
    atoms.set_peripheral(GNX_WYSIWYG_TYPE(61), true);
    EXPECT_EQ(a->get_input_port_number(DB_INPUT_PORT_TYPE(3)), 1u);
    EXPECT_EQ(a->get_input_port_number(DB_INPUT_PORT_TYPE(7)), GNX_ILLEGAL_PORT);
    EXPECT_EQ(a->get_output_port_number(DB_OUTPUT_PORT_TYPE(9)), 0u);
    EXPECT_EQ(a->get_input_port_enum(0), DB_INPUT_PORT_TYPE(4));
    EXPECT_EQ(a->get_output_port_enum(0), DB_OUTPUT_PORT_TYPE(9));
    EXPECT_TRUE(a->is_peripheral());
    // The static form takes only a type. Type 3 was never marked peripheral, so it reads false.
    EXPECT_FALSE(GNX_KELT_WYSIWYG::is_peripheral(GNX_WYSIWYG_TYPE(3)));
}

// ---- preferred output ---------------------------------------------------------------

TEST_F(Atom, SingleOutputIsPreferredWhateverTheType)
{
    // With one output term, that term is preferred for each of these types, even on port 555,
    // which no per-type rule below names.
    for (int type : {3, 89, 497, 10309}) {
        SCOPED_TRACE(type);
        GNX_KELT_WYSIWYG* a = loaded(type, {}, {555});
        EXPECT_EQ(a->get_preferred_oterm(), a->get_output_term(0));
    }
}

// Each case loads the outputs in slot order, gives the listed slots a fanout, and compares against
// the expected slot. For example, in the second row, type 61, port 9 is in slot 2 and port 8 in
// slot 1, both without fanout. Port 0 in slot 0 has a fanout, so slot 0 wins.
TEST_F(Atom, PreferredOutputByType)
{
    struct CASE
    {
        int type;
        std::vector<int> outputs;     // port types, in slot order
        std::vector<int> with_fanout;  // slots given a fanout
        int expected_slot;             // -1: none
    };
    const CASE cases[] = {
        // Logic cells: the first of 9, 8, 0, 252 with fanout, else 9.
        {3, {0, 8, 9, 252}, {}, 2},
        {61, {0, 8, 9, 252}, {0, 3}, 0},
        {97, {252, 8, 9}, {0, 1}, 1},
        {97, {252, 0}, {}, -1},
        // Logic modules: the first with fanout of 4874, 4871, 4875, 4876, 4873, 4872, else the first that exists.
        {136, {4872, 4875, 4871}, {}, 2},
        {122, {4872, 4875, 4871}, {0, 1}, 1},
        {136, {1, 2}, {}, -1},
        // Flip-flops: the register output.
        {89, {3, 10}, {}, 1},
        {127, {3, 10}, {}, 1},
        {98, {3, 4}, {}, -1},
        // Rows with alternatives: the first that exists.
        {52, {37, 25}, {}, 1},
        {52, {37, 1}, {}, 0},
        {43, {42, 41}, {}, 1},
        {192, {14418, 2}, {}, 0},
        {174, {14303, 2}, {}, 0},
        // Single-port rows.
        {36, {2, 3}, {}, 1},
        {6, {1, 3}, {}, 1},
        {12, {1, 10}, {}, 1},
        {13, {241, 1}, {}, 0},
        {14, {1, 4189}, {}, 1},
        {72, {1, 132}, {}, 1},
        {8, {1, 22}, {}, 1},
        {482, {1, 384}, {}, 1},
        {149, {1, 355}, {}, 1},
        {496, {518, 1}, {}, 0},
        {117, {1, 114}, {}, 1},
        {370, {1, 4695}, {}, 1},
        {123, {1, 116}, {}, 1},
        {36, {1, 2}, {}, -1},  // the named port is missing
    };
    for (const CASE& c : cases) {
        // The case index comes from the element's offset in the table, so a failure names the
        // exact row.
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " case " << (&c - cases));
        GNX_KELT_WYSIWYG* a = loaded(c.type, {}, c.outputs);
        // fanout_of attaches a new fanout to the term. The rule only checks whether one exists.
        for (int slot : c.with_fanout) fanout_of(a->get_output_term(unsigned(slot)));
        GNX_KELT_OTERM* expected = c.expected_slot < 0 ? nullptr : a->get_output_term(unsigned(c.expected_slot));
        EXPECT_EQ(a->get_preferred_oterm(), expected);
    }
}

// Each failed lookup leaves exactly one debug line naming what is missing and the atom's debug
// number, in call order. Types 3, 136 and 124 use three different texts.
TEST_F(Atom, MissingPreferredOutputsLeaveADebugLine)
{
    GNX_KELT_WYSIWYG* cell = loaded(3, {}, {0, 8});
    EXPECT_EQ(cell->get_preferred_oterm(), nullptr);
    GNX_KELT_WYSIWYG* module = loaded(136, {}, {1, 2});
    EXPECT_EQ(module->get_preferred_oterm(), nullptr);
    GNX_KELT_WYSIWYG* reg = loaded(124, {}, {1, 2});
    EXPECT_EQ(reg->get_preferred_oterm(), nullptr);
    const std::vector<std::string> expected{
        "There isn't a COMB, SUM, COUT, or SHAREOUT on UID " + std::to_string(cell->get_debug_number()),
        "There isn't a SUM, LUTOUT or COUT on UID " + std::to_string(module->get_debug_number()),
        "There isn't a REGOUT on UID " + std::to_string(reg->get_debug_number())};
    EXPECT_EQ(debug_texts(), expected);
}

// Type 298 has no preferred-output rule. The call is an internal error, and the single debug line
// must start with the expected text; rfind at position 0 tests only that prefix.
TEST_F(Atom, UnknownTypeHasNoPreferredOutput)
{
    GNX_KELT_WYSIWYG* a = loaded(298, {}, {1, 2});
    EXPECT_INTERNAL_ERROR(a->get_preferred_oterm(), "Cannot get preferred oterm for an unknown WYSIWYG type.");
    ASSERT_EQ(debug_texts().size(), 1u);
    EXPECT_EQ(debug_texts()[0].rfind("Preferred oterm for WYS sorvane_iopll not defined.", 0), 0u);
}

// ---- port maps ---------------------------------------------------------------------

class AtomPortMap : public Atom
{
protected:
    // Port map for type 298. Input 4 is variable width. Output 5 has rows of width 0 and 3,
    // outputs 6 and 7 have variable rows of widths 2 and 1, and the last variable row reuses
    // number 3 on the output side.
    void SetUp() override
    {
        Atom::SetUp();
        WYS_INFO::set_port_map(TYPE, {
                                         WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(3), 1),
                                         WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(4), 8, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(5), 0),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(5), 3),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(6), 2, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(7), 1, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                         // An output row of an input port's number: not an input.
                                         WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 1, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                     });
    }
    static constexpr GNX_WYSIWYG_TYPE TYPE = GNX_WYSIWYG_TYPE(298);
};

// Only input rows decide variable inputs. Port 3's input row has no flag, so the variable output
// row with the same number does not make it variable. Port 5's width is 3 because its width-0 row
// is skipped. Port 8 has no row, so its width is 0.
TEST_F(AtomPortMap, VariableWidthInputsAndOutputWidths)
{
    GNX_KELT_WYSIWYG* a = loaded(TYPE, {}, {});
    EXPECT_TRUE(a->is_variable_input_port(DB_INPUT_PORT_TYPE(4)));
    EXPECT_FALSE(a->is_variable_input_port(DB_INPUT_PORT_TYPE(3)));
    EXPECT_FALSE(a->is_variable_input_port(DB_INPUT_PORT_TYPE(9)));
    EXPECT_TRUE(a->is_variable_input_port(dsym_enum_to_symbol(DB_INPUT_PORT_TYPE(4))));
    EXPECT_FALSE(a->is_variable_input_port(dsym_enum_to_symbol(DB_INPUT_PORT_TYPE(3))));
    EXPECT_EQ(a->get_output_port_width(DB_OUTPUT_PORT_TYPE(5)), 3);  // the first row of non-zero width
    EXPECT_EQ(a->get_output_port_width(DB_OUTPUT_PORT_TYPE(6)), 2);
    EXPECT_EQ(a->get_output_port_width(DB_OUTPUT_PORT_TYPE(8)), 0);
    EXPECT_EQ(a->get_output_port_width(dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(7))), 1);
}

// The existing port-1 term stays first. Each variable output row then appends one term per unit of
// width, in row order: 6 (width 2) twice, 7 once, 3 once. Unflagged port 5 gets none.
TEST_F(AtomPortMap, VariableOutputTermsAreAppendedInRowOrder)
{
    GNX_KELT_WYSIWYG* a = loaded(TYPE, {}, {1});
    a->create_variable_output_terms();
    std::vector<int> ports;
    for (GNX_KELT_OTERM* oterm : a->oterms()) ports.push_back(oterm->get_port_type());
    EXPECT_EQ(ports, (std::vector<int>{1, 6, 6, 7, 3}));
    // The appended terms are attached to the atom itself.
    EXPECT_EQ(a->get_output_term(1)->get_my_node(), a);
}

// A negative map size, or a negative width in a variable row, is an internal error. The failed
// create adds no output terms.
TEST_F(AtomPortMap, NegativeSizesFromTheVocabularyAreRefused)
{
    GNX_KELT_WYSIWYG* a = loaded(TYPE, {}, {});
    WYS_INFO::set_port_map_size(TYPE, -1);
    EXPECT_INTERNAL_ERROR(a->is_variable_input_port(DB_INPUT_PORT_TYPE(4)), "port map size");
    WYS_INFO::set_port_map(TYPE, {WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(6), -2, WYS_PORT_FLAG_VARIABLE_WIDTH)});
    WYS_INFO::set_port_map_size(TYPE, 1);
    EXPECT_INTERNAL_ERROR(a->create_variable_output_terms(), "port width");
    EXPECT_INTERNAL_ERROR(a->get_output_port_width(DB_OUTPUT_PORT_TYPE(6)), "port width");
    EXPECT_EQ(a->get_output_count(), 0u);
}

// Restrict A makes only the port-9 output untappable. Restrict B alone has no effect, but together
// with the output mode it makes port 9 untappable. A port marked untappable in the type's info is
// untappable with no mode set.
TEST_F(Atom, TappableOutputs)
{
    GNX_KELT_WYSIWYG* a = loaded(3, {}, {9, 8});
    GNX_KELT_OTERM* comb = a->get_output_term(0);
    GNX_KELT_OTERM* other = a->get_output_term(1);
    EXPECT_TRUE(a->is_tappable(comb));
    a->set_mode(GNX_WYSIWYG_TAP_RESTRICT_A);
    EXPECT_FALSE(a->is_tappable(comb));
    EXPECT_TRUE(a->is_tappable(other));
    a->clear_all_mode();
    a->set_mode(GNX_WYSIWYG_TAP_RESTRICT_B);
    EXPECT_TRUE(a->is_tappable(comb));
    a->set_mode(GNX_WYSIWYG_OUTPUT);
    EXPECT_FALSE(a->is_tappable(comb));
    a->clear_all_mode();
    WYS_INFO::set_port_tappable(GNX_WYSIWYG_TYPE(3), DB_OUTPUT_PORT_TYPE(8), false);
    EXPECT_FALSE(a->is_tappable(other));
}

// ---- messages ---------------------------------------------------------------------------

MSG_POST* make_warning(const char* text)
{
    // The warning is allocated on the heap because post_msg takes it over and nulls the caller's
    // pointer.
    auto* msg = new MSG_W(nullptr);
    msg->fill_args(text);
    return msg;
}

// With no list installed, the message goes to the log with its text unchanged, and the caller's
// pointer is cleared.
TEST_F(Atom, PostedMessageWithoutListIsFreed)
{
    MSG_POST* msg = make_warning("first/WTEST_FIRST");
    GNX_KELT_WYSIWYG::post_msg(&msg);
    EXPECT_EQ(msg, nullptr);
    ASSERT_EQ(msg_log_size(), 1u);
    EXPECT_EQ(msg_log_records()[0].format_text, "first/WTEST_FIRST");
}

// With a list installed, the very same object is appended after the entry already in it.
TEST_F(Atom, PostedMessageGoesToTheInstalledList)
{
    GNX_KELT_WYSIWYG_MSG_LIST list;
    list.push_back(std::unique_ptr<MSG_POST>(make_warning("kept/WTEST_KEPT")));
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    MSG_POST* msg = make_warning("second/WTEST_SECOND");
    MSG_POST* const posted = msg;
    GNX_KELT_WYSIWYG::post_msg(&msg);
    EXPECT_EQ(msg, nullptr);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().get(), posted);
    EXPECT_EQ(msg_log_size(), 1u);

    // Installing null removes the list, so the third message reaches the log and the list stays at
    // two.
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
    msg = make_warning("third/WTEST_THIRD");
    GNX_KELT_WYSIWYG::post_msg(&msg);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(msg_log_size(), 2u);
}

// ---- fields ----------------------------------------------------------------------------------

TEST_F(Atom, SweepLevel)
{
    // Reading the level before any set fails the checked-flag condition. Each set of levels 0 to 3
    // marks the level checked. Level 4 is refused, and clearing the flag makes reads fail again.
    GNX_KELT_WYSIWYG* a = loaded(89, {}, {10});
    EXPECT_INTERNAL_ERROR(a->get_sweep_level(), "m_sweep_level_checked");
    for (unsigned level : {0u, 1u, 2u, 3u}) {
        a->set_sweep_level(level);
        EXPECT_TRUE(a->sweep_level_checked());
        EXPECT_EQ(a->get_sweep_level(), level);
    }
    EXPECT_INTERNAL_ERROR(a->set_sweep_level(4), "Unexpected sweep level");
    a->clear_sweep_level_checked();
    EXPECT_INTERNAL_ERROR(a->get_sweep_level(), "m_sweep_level_checked");
}

TEST_F(Atom, BlockSizesAreCheckedOnBothBounds)
{
    // For type 3, block indices 0 and 1 are accepted. Index -1, index 2 and a negative size each
    // fail their own check.
    GNX_KELT_WYSIWYG* a = atom(3);
    a->set_unordered_block_size(1, 7);
    EXPECT_EQ(a->get_unordered_block_size(1), 7);
    EXPECT_INTERNAL_ERROR(a->get_unordered_block_size(-1), "block_index >= 0");
    EXPECT_INTERNAL_ERROR(a->get_unordered_block_size(2), "block_index");
    EXPECT_INTERNAL_ERROR(a->set_unordered_block_size(-1, 0), "block_index >= 0");
    EXPECT_INTERNAL_ERROR(a->set_unordered_block_size(0, -1), "size >= 0");
    EXPECT_INTERNAL_ERROR(a->set_unordered_block_size(2, 0), "block_index");
}

TEST_F(Atom, MaskAndPowerUpChangesMarkTheAtomDirty)
{
    // Only a real change marks the atom dirty. Mask 0 on a new atom, a repeated
    // set_power_up_dc(true) and a register option such as preserve leave it clean.
    GNX_KELT_WYSIWYG* a = atom(3);
    a->reset_input_dirty();
    a->set_lut_mask(0);
    EXPECT_FALSE(a->is_input_dirty());
    a->set_lut_mask(0xF0F0);
    EXPECT_TRUE(a->is_input_dirty());
    a->reset_input_dirty();
    a->set_power_up_dc(true);
    EXPECT_TRUE(a->is_input_dirty());
    a->reset_input_dirty();
    a->set_power_up_dc(true);
    a->set_preserve(true);  // register options mark nothing on an atom
    EXPECT_FALSE(a->is_input_dirty());
}

TEST_F(Atom, FlagBitsLieInTheOrderListed)
{
    // Bit trace: converted gives 0x0001, set_preserve(false) adds 0x0020, allow_anything adds two
    // bits (0x6000), and compatibility_checked adds 0x8000, giving 0xE021.
    GNX_KELT_WYSIWYG* a = atom(89);
    a->set_converted_wysiwyg(true);
    EXPECT_EQ(a->get_flag_word(), 0x0001u);
    a->set_preserve(false);
    EXPECT_EQ(a->get_flag_word(), 0x0021u);
    a->set_allow_anything(true);
    EXPECT_EQ(a->get_flag_word(), 0x6021u);
    a->set_compatibility_checked(true);
    EXPECT_EQ(a->get_flag_word(), 0xE021u);
}

// A clone made with CLONE_NO_INPUTS must carry every atom field: mask, mode, block sizes, flag
// word, sweep level and the same instance-name pointer. It must also pass match_basic_features
// against the source.
TEST_F(Atom, CloneCopiesTheAtomFields)
{
    HDB_INSTANCE_NAME* n = name("top|cell");
    GNX_KELT_WYSIWYG* a = atom(61, n);
    a->set_lut_mask(0x1234);
    a->set_mode(GNX_WYSIWYG_FROM_USER);
    a->set_unordered_block_size(0, 3);
    a->set_power_up_high(true);
    a->set_merge_allowed(false);
    a->set_sweep_level(2);
    GNX_KELT_NODE* clone = nullptr;
    a->clone_node(nullptr, &clone, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(clone);
    ASSERT_TRUE(clone->is_wysiwyg());
    auto* copy = clone->cast_to_wysiwyg();
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->get_wysiwyg_type(), a->get_wysiwyg_type());
    EXPECT_EQ(copy->get_lut_mask(), 0x1234u);
    EXPECT_EQ(copy->get_mode(), a->get_mode());
    EXPECT_EQ(copy->get_unordered_block_sizes(), a->get_unordered_block_sizes());
    EXPECT_EQ(copy->get_flag_word(), a->get_flag_word());
    EXPECT_EQ(copy->get_sweep_level(), 2u);
    EXPECT_EQ(copy->get_instance_name(), n);
    EXPECT_TRUE(copy->match_basic_features(a));
}

TEST_F(Atom, CloningAnEarlierFamilyAtomKeepsTheInternalError)
{
    // Type 10309 cannot be cloned. The call is an internal error, and the out-pointer stays null.
    GNX_KELT_WYSIWYG* earlier = loaded(10309, {}, {0});
    GNX_KELT_NODE* clone = nullptr;
    EXPECT_INTERNAL_ERROR(earlier->clone_node(nullptr, &clone, GNX_KELT_NODE::CLONE_NO_INPUTS),
                          "Unrecognized wysiwyg type.");
    EXPECT_EQ(clone, nullptr);
}

// Only the mask, mode, power-up value, power-up setting and converted flag decide a match.
// Register options and block sizes do not.
TEST_F(Atom, BasicFeatureMatch)
{
    GNX_KELT_WYSIWYG* a = atom(61);
    struct CASE
    {
        const char* what;
        void (*change)(GNX_KELT_WYSIWYG*);
        bool match;
    };
    const CASE cases[] = {
        {"same", [](GNX_KELT_WYSIWYG*) {}, true},
        {"mask", [](GNX_KELT_WYSIWYG* b) { b->set_lut_mask(1); }, false},
        {"mode", [](GNX_KELT_WYSIWYG* b) { b->set_mode(GNX_WYSIWYG_ARITHMETIC); }, false},
        {"power-up", [](GNX_KELT_WYSIWYG* b) { b->set_power_up_high(true); }, false},
        {"power-up setting", [](GNX_KELT_WYSIWYG* b) { b->set_has_power_up_setting(true); }, false},
        {"converted", [](GNX_KELT_WYSIWYG* b) { b->set_converted_wysiwyg(true); }, false},
        {"register option", [](GNX_KELT_WYSIWYG* b) { b->set_preserve(true); }, true},
        {"block size", [](GNX_KELT_WYSIWYG* b) { b->set_unordered_block_size(0, 4); }, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* b = atom(61);
        c.change(b);
        EXPECT_EQ(a->match_basic_features(b), c.match);
    }
    EXPECT_FALSE(a->match_basic_features(atom(3)));  // other ordered-input count
    EXPECT_FALSE(atom(89)->match_basic_features(loaded(89, {}, {10})));
}

TEST_F(Atom, ConversionThroughTheAtomGivesNothing)
{
    GNX_KELT_WYSIWYG* a = atom(3);
    // The base atom neither converts nor casts to the generic form; both calls return null.
    EXPECT_EQ(a->convert_wysiwyg(DEV_FAMILY_ENUM(0), hdb_get_global_namespace()), nullptr);
    EXPECT_EQ(a->cast_to_wysiwyg_generic(), nullptr);
    // After enter_true_wysiwyg_mode, use_true_wysiwyg_flow reports 1.
    GNX_KELT_WYSIWYG::enter_true_wysiwyg_mode();
    EXPECT_EQ(GNX_KELT_WYSIWYG::use_true_wysiwyg_flow(), 1);
}

TEST_F(Atom, AtomTypeNameForPrintedNames)
{
    GNX_KELT_WYSIWYG* a = atom(89, name("top|r"));
    WYS_INFO::set_string_name(GNX_WYSIWYG_TYPE(89), "AMBREL_FF");
    // The printed type name must contain the name registered for type 89. On failure, the whole
    // name is shown.
    EXPECT_NE(a->get_string_type_name().find("AMBREL_FF"), std::string::npos) << a->get_string_type_name();
}

}  // namespace
