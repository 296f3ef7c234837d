// What the device-atom classes share (no I/O direction, their own visit
// operation and cast), and the clock delay controls and terminations.

#include "gnx_atom_fixture.h"

#include <orvo_messages/msg_post.h>

#include <functional>
#include <string>

namespace {

// Every device atom built with this type has exactly 3 ordered outputs, as the output count of 3
// in ClockDelayControlDefaults shows. So an atom's own outputs begin at index 3.
constexpr auto DEVICE_TYPE = GNX_WYSIWYG_TYPE(52);      // 3 ordered outputs
// output_ports(node, 7) starts reading at index 7, past these 7 ordered outputs, so only the
// outputs a termination class adds are compared.
constexpr auto TERMINATION_TYPE = GNX_WYSIWYG_TYPE(495);  // 7 ordered outputs
// The TOLV termination appends 7 terms of TOLV_PROBE and then 14 terms of TOLV_CONTROL after its
// ordered outputs. The port widths it reports for the two ports are the same 7 and 14.
constexpr auto TOLV_CONTROL = DB_OUTPUT_PORT_TYPE(357);
constexpr auto TOLV_PROBE = DB_OUTPUT_PORT_TYPE(360);

// It overrides every visit method from both visitor lists and records the suffix of each one
// called. A test can then check that an atom dispatched exactly once, and to which method.
struct RECORDING_VISITOR : GNX_KELT_VISITOR
{
// #SUFFIX makes the recorded text equal to the visit string of the matching DEVICE_CASE, so the
// two vectors compare directly.
#define DEVICE_RECORD_VISIT(CLASS, SUFFIX)                                                                             \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { seen.push_back(#SUFFIX); }
    GNX_KELT_VISITOR_PURE_LIST(DEVICE_RECORD_VISIT)
    GNX_KELT_VISITOR_EMPTY_LIST(DEVICE_RECORD_VISIT)
#undef DEVICE_RECORD_VISIT
    std::vector<std::string> seen;
};

class DeviceAtom : public AtomFixture
{
protected:
    // It clones the atom unconnected and casts the copy back to the atom's own class. The
    // dynamic_cast yields null if the clone came out as another class, which the callers'
    // ASSERT_NE catches. The copy is passed to adopt like every atom in these tests.
    template <class ATOM>
    ATOM* clone_of(const ATOM* atom)
    {
        GNX_KELT_NODE* copy = nullptr;
        atom->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED);
        return adopt(dynamic_cast<ATOM*>(copy));
    }
    // It collects the port type of each output from index `from` to the end, as ints so the result
    // compares against literal numbers. It returns an empty vector when the node has no outputs
    // past `from`.
    static std::vector<int> output_ports(const GNX_KELT_NODE* node, unsigned from)
    {
        std::vector<int> ports;
        for (unsigned i = from; i < node->get_output_count(); ++i)
            ports.push_back(int(node->get_output_term(i)->get_port_type()));
        return ports;
    }
};

TEST_F(DeviceAtom, NoDirectionOwnVisitAndOwnCast)
{
    // make builds the class under test. visit is the suffix its visit method must record.
    // cast_finds_itself checks that both the const and non-const cast_to_ overloads return the
    // node itself.
    struct CASE
    {
        std::function<GNX_KELT_WYSIWYG*(HDB_INSTANCE_NAME*)> make;
        const char* visit;
        std::function<bool(GNX_KELT_NODE*)> cast_finds_itself;
    };
// Both cast results are converted to a GNX_KELT_NODE pointer so they can be compared with the
// node, whatever pointer type the cast returns.
#define DEVICE_CASE(CLASS, SUFFIX)                                                                                     \
    CASE{[](HDB_INSTANCE_NAME* n) -> GNX_KELT_WYSIWYG* { return new CLASS(n, DEVICE_TYPE); }, #SUFFIX,                \
         [](GNX_KELT_NODE* node) {                                                                                     \
             const GNX_KELT_NODE* constant = node;                                                                     \
             return static_cast<GNX_KELT_NODE*>(node->cast_to_##SUFFIX()) == node &&                                   \
                    static_cast<const GNX_KELT_NODE*>(constant->cast_to_##SUFFIX()) == node;                           \
         }}
    const CASE cases[] = {
        DEVICE_CASE(GNX_KELT_WYSIWYG_PLL, wysiwyg_pll),
        DEVICE_CASE(GNX_KELT_WYSIWYG_LVDS_RX, wysiwyg_lvds_rx),
        DEVICE_CASE(GNX_KELT_WYSIWYG_LVDS_TX, wysiwyg_lvds_tx),
        DEVICE_CASE(GNX_KELT_WYSIWYG_XRAM, wysiwyg_xram),
        DEVICE_CASE(GNX_KELT_WYSIWYG_DURNEX, wysiwyg_durnex),
        DEVICE_CASE(GNX_KELT_WYSIWYG_UNVM, wysiwyg_unvm),
        DEVICE_CASE(GNX_KELT_WYSIWYG_CLK_DELAY_CTRL, wysiwyg_clk_delay_ctrl),
        DEVICE_CASE(GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL, wysiwyg_clk_delay_cal_ctrl),
        DEVICE_CASE(GNX_KELT_WYSIWYG_TOLV_TERMINATION, wysiwyg_tolv_termination),
        DEVICE_CASE(GNX_KELT_WYSIWYG_OBRUM_TERMINATION, wysiwyg_obrum_termination),
        DEVICE_CASE(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC, wysiwyg_obrum_termination_logic),
        DEVICE_CASE(GNX_KELT_WYSIWYG_BIMRA_TERMINATION, wysiwyg_bimra_termination),
    };
#undef DEVICE_CASE
    // Gives each atom its own instance name: top|a0, top|a1, and so on.
    int serial = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.visit);
        GNX_KELT_WYSIWYG* atom = adopt(c.make(name(("top|a" + std::to_string(serial++)).c_str())));
        // The three direction bits are set one after another. The checks below require the atom to
        // report no direction at all, whatever mode was set.
        for (std::uint32_t bit : {GNX_WYSIWYG_INPUT, GNX_WYSIWYG_OUTPUT, GNX_WYSIWYG_BIDIR}) atom->set_mode(bit);
        EXPECT_FALSE(atom->is_input());
        EXPECT_FALSE(atom->is_output());
        EXPECT_FALSE(atom->is_bidir());
        RECORDING_VISITOR visitor;
        atom->accept_visitor(&visitor);
        // The visitor must see exactly one call, and it must be the class's own visit method.
        EXPECT_EQ(visitor.seen, std::vector<std::string>{c.visit});
        EXPECT_TRUE(c.cast_finds_itself(atom));
        GNX_KELT_NODE* copy = nullptr;
        // The clone must keep the dynamic class: its visit records the same suffix. It must also
        // keep the instance name and match the original's basic features.
        atom->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED);
        adopt(copy);
        RECORDING_VISITOR copy_visitor;
        copy->accept_visitor(&copy_visitor);
        EXPECT_EQ(copy_visitor.seen, std::vector<std::string>{c.visit});
        EXPECT_EQ(copy->get_instance_name(), atom->get_instance_name());
        EXPECT_TRUE(copy->match_basic_features(atom));
    }
}

// ---- clock delay controls ---------------------------------------------------------------

TEST_F(DeviceAtom, ClockDelayControlDefaults)
{
    // Built with a name and type, the atom starts with -1 for the delay chain setting and the
    // behavioral sim delay.
    const auto* typed = adopt(new GNX_KELT_WYSIWYG_CLK_DELAY_CTRL(name("top|d"), DEVICE_TYPE));
    EXPECT_EQ(typed->get_clock_delay_chain_setting(), -1);
    EXPECT_EQ(typed->get_behavioral_sim_delay(), -1);
    EXPECT_EQ(typed->get_user_clock_delay_chain_req(), 0);
    EXPECT_EQ(typed->get_delay_chain_mode(), GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_NONE);
    EXPECT_FALSE(typed->get_uses_calibration());
    EXPECT_EQ(typed->get_delay_ctrl_sim_delay_63_48(), "");
    EXPECT_EQ(typed->get_output_count(), 3u);  // no outputs of its own
    // The argument-less constructor starts those same two fields at 0 instead of -1.
    const auto* loaded = adopt(new GNX_KELT_WYSIWYG_CLK_DELAY_CTRL());
    EXPECT_EQ(loaded->get_clock_delay_chain_setting(), 0);
    EXPECT_EQ(loaded->get_behavioral_sim_delay(), 0);
    // The calibration control starts with a zero tan delay and empty sim delay texts.
    const auto* calibration = adopt(new GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL(name("top|c"), DEVICE_TYPE));
    EXPECT_EQ(calibration->get_tan_delay_under_delay_ctrl_signal(), 0);
    EXPECT_EQ(calibration->get_delay_ctrl_sim_delay_15_0(), "");
}

TEST_F(DeviceAtom, ClockDelayClonesCopyEveryFieldAndCompareAsAtoms)
{
    // Every field gets its own non-default value (flags true, numbers 12 to 15, texts a to d). A
    // field the clone drops or swaps into another field would then show up.
    auto* control = adopt(new GNX_KELT_WYSIWYG_CLK_DELAY_CTRL(name("top|d"), DEVICE_TYPE));
    control->set_uses_calibration(true);
    control->set_has_user_clock_delay_chain_req(true);
    control->set_use_new_style_dq_detection(true);
    control->set_clock_delay_chain_setting(12);
    control->set_user_clock_delay_chain_req(13);
    control->set_delay_chain_mode(GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC);
    control->set_behavioral_sim_delay(14);
    control->set_tan_delay_under_delay_ctrl_signal(15);
    control->set_delay_ctrl_sim_delay_15_0("a");
    control->set_delay_ctrl_sim_delay_31_16("b");
    control->set_delay_ctrl_sim_delay_47_32("c");
    control->set_delay_ctrl_sim_delay_63_48("d");
    const GNX_KELT_WYSIWYG_CLK_DELAY_CTRL* copy = clone_of(control);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->get_uses_calibration());
    EXPECT_TRUE(copy->get_has_user_clock_delay_chain_req());
    EXPECT_TRUE(copy->get_use_new_style_dq_detection());
    EXPECT_EQ(copy->get_clock_delay_chain_setting(), 12);
    EXPECT_EQ(copy->get_user_clock_delay_chain_req(), 13);
    EXPECT_EQ(copy->get_delay_chain_mode(), GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC);
    EXPECT_EQ(copy->get_behavioral_sim_delay(), 14);
    EXPECT_EQ(copy->get_tan_delay_under_delay_ctrl_signal(), 15);
    // The four texts are joined in order, so "abcd" comes out only if each slice was copied into
    // its own field.
    EXPECT_EQ(copy->get_delay_ctrl_sim_delay_15_0() + copy->get_delay_ctrl_sim_delay_31_16() +
                  copy->get_delay_ctrl_sim_delay_47_32() + copy->get_delay_ctrl_sim_delay_63_48(),
              "abcd");

    // The calibration control is checked the same way, with 21 and the texts e to h.
    auto* calibration = adopt(new GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL(name("top|c"), DEVICE_TYPE));
    calibration->set_tan_delay_under_delay_ctrl_signal(21);
    calibration->set_delay_ctrl_sim_delay_15_0("e");
    calibration->set_delay_ctrl_sim_delay_31_16("f");
    calibration->set_delay_ctrl_sim_delay_47_32("g");
    calibration->set_delay_ctrl_sim_delay_63_48("h");
    const GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL* calibration_copy = clone_of(calibration);
    ASSERT_NE(calibration_copy, nullptr);
    EXPECT_EQ(calibration_copy->get_tan_delay_under_delay_ctrl_signal(), 21);
    EXPECT_EQ(calibration_copy->get_delay_ctrl_sim_delay_15_0() + calibration_copy->get_delay_ctrl_sim_delay_31_16() +
                  calibration_copy->get_delay_ctrl_sim_delay_47_32() +
                  calibration_copy->get_delay_ctrl_sim_delay_63_48(),
              "efgh");

    // Only the atom base is compared: fields and texts may differ.
    auto* other = adopt(new GNX_KELT_WYSIWYG_CLK_DELAY_CTRL(name("top|e"), DEVICE_TYPE));
    other->set_delay_ctrl_sim_delay_15_0("different");
    EXPECT_TRUE(other->match_basic_features(control));
    // A field of the atom base, such as the LUT mask, does count: changing it alone breaks the
    // match.
    other->set_lut_mask(1);
    EXPECT_FALSE(other->match_basic_features(control));
}

// ---- terminations ------------------------------------------------------------------------------

TEST_F(DeviceAtom, TolvTerminationOutputsAndWidths)
{
    auto* tolv = adopt(new GNX_KELT_WYSIWYG_TOLV_TERMINATION(name("top|t"), TERMINATION_TYPE));
    // The expected list is 7 probe terms (360) followed by 14 control terms (357).
    std::vector<int> expected(7, 360);
    expected.insert(expected.end(), 14, 357);
    EXPECT_EQ(output_ports(tolv, 7), expected);
    EXPECT_TRUE(tolv->get_pullup_control_to_core());
    EXPECT_TRUE(tolv->get_use_high_voltage_compare());
    EXPECT_TRUE(tolv->get_power_down());
    EXPECT_FALSE(tolv->get_runtime_control());
    EXPECT_FALSE(tolv->get_test_mode());
    EXPECT_EQ(tolv->get_output_port_width(TOLV_PROBE), 7);
    EXPECT_EQ(tolv->get_output_port_width(TOLV_CONTROL), 14);
    // Asking by port symbol gives the same width as asking by port enum.
    EXPECT_EQ(tolv->get_output_port_width(dsym_enum_to_symbol(TOLV_CONTROL)), 14);
    // Port 3 is neither TOLV port, and it answers 1.
    EXPECT_EQ(tolv->get_output_port_width(DB_OUTPUT_PORT_TYPE(3)), 1);
    // Asking with the default port symbol raises an internal error whose text names the failed
    // is_initialized check.
    EXPECT_INTERNAL_ERROR_TEXT(tolv->get_output_port_width(GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL()),
                               "this->is_initialized()");

    tolv->set_pullup_adder(3);
    tolv->set_pulldown_adder(5);
    tolv->set_control_width(10);
    tolv->set_control_probe_width(4);
    tolv->set_test_mode(true);
    // The clone copies the fields: a control width of 10 becomes the control port's width. The
    // copy's extra outputs are still the 14 control terms the constructor made.
    const GNX_KELT_WYSIWYG_TOLV_TERMINATION* copy = clone_of(tolv);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_pullup_adder(), 3);
    EXPECT_EQ(copy->get_pulldown_adder(), 5);
    EXPECT_EQ(copy->get_control_width(), 10u);
    EXPECT_EQ(copy->get_control_probe_width(), 4);
    EXPECT_EQ(copy->get_output_port_width(TOLV_CONTROL), 10);
    EXPECT_TRUE(copy->get_test_mode());
    EXPECT_TRUE(copy->get_power_down());
    EXPECT_EQ(output_ports(copy, 7), expected);  // the original's terms
}

TEST_F(DeviceAtom, TerminationsOfThePortMapAndTheirDefaults)
{
    // The port map rows give the base widths. Only the rows flagged with variable width add terms,
    // one per bit. Traced: port 300 with width 2 adds two terms, port 301 adds none, and port 302
    // with width 1 adds one, giving {300, 300, 302}.
    WYS_INFO::set_port_map(TERMINATION_TYPE,
                           {WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(300), 2, WYS_PORT_FLAG_VARIABLE_WIDTH),
                            WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(301), 3),
                            WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(302), 1, WYS_PORT_FLAG_VARIABLE_WIDTH)});
    const std::vector<int> variable = {300, 300, 302};
    const auto* bimra = adopt(new GNX_KELT_WYSIWYG_BIMRA_TERMINATION(name("top|b"), TERMINATION_TYPE));
    EXPECT_EQ(output_ports(bimra, 7), variable);
    EXPECT_TRUE(bimra->get_power_down());
    EXPECT_EQ(bimra->get_clock_divide_by(), 32);
    EXPECT_FALSE(bimra->get_pullup_control_to_core());
    EXPECT_FALSE(bimra->get_shift_vref_rdn());
    const auto* logic = adopt(new GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC(name("top|l"), TERMINATION_TYPE));
    EXPECT_EQ(output_ports(logic, 7), variable);
    EXPECT_FALSE(logic->get_test_mode());
    const auto* obrum = adopt(new GNX_KELT_WYSIWYG_OBRUM_TERMINATION(name("top|o"), TERMINATION_TYPE));
    // The OBRUM termination adds no outputs from this map.
    EXPECT_EQ(output_ports(obrum, 7), std::vector<int>{});
    EXPECT_FALSE(obrum->get_power_down());
    EXPECT_EQ(obrum->get_divide_intosc_by(), 0);
    // Port widths as the atom base answers them.
    for (const GNX_KELT_WYSIWYG* atom : {static_cast<const GNX_KELT_WYSIWYG*>(bimra),
                                         static_cast<const GNX_KELT_WYSIWYG*>(logic),
                                         static_cast<const GNX_KELT_WYSIWYG*>(obrum)}) {
        // The widths come from the map rows: 301 gives 3 and 300 gives 2. Port 303 is in no row
        // and answers 0, with no error raised.
        EXPECT_EQ(atom->get_output_port_width(DB_OUTPUT_PORT_TYPE(301)), 3);
        EXPECT_EQ(atom->get_output_port_width(dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(300))), 2);
        EXPECT_EQ(atom->get_output_port_width(DB_OUTPUT_PORT_TYPE(303)), 0);
        EXPECT_INTERNAL_ERROR_TEXT(atom->get_output_port_width(GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL()),
                                   "this->is_initialized()");
    }
    // The BIMRA defaults (divide by 32, power down) survive a clone.
    const GNX_KELT_WYSIWYG_BIMRA_TERMINATION* bimra_copy = clone_of(bimra);
    ASSERT_NE(bimra_copy, nullptr);
    EXPECT_EQ(bimra_copy->get_clock_divide_by(), 32);
    EXPECT_TRUE(bimra_copy->get_power_down());
}

// Each field of a termination, changed on one of two equal atoms, makes them
// differ; every change also survives a clone.
template <class ATOM>
using FIELD_CHANGES = std::vector<std::pair<const char*, std::function<void(ATOM*)>>>;
// A flag change inverts the flag. A value change adds 9 and converts back to the field's type, so
// a default of 32 becomes 41.
#define TERMINATION_CHANGE_FLAG(NAME) {#NAME, [](auto* a) { a->set_##NAME(!a->get_##NAME()); }},
#define TERMINATION_CHANGE_VALUE(TYPE, NAME) {#NAME, [](auto* a) { a->set_##NAME(TYPE(a->get_##NAME() + 9)); }},

// For each change it builds two fresh atoms under different names and expects them to match. It
// then changes the second one and expects a mismatch in both directions. Finally it clones the
// changed atom and expects the clone to match it, so the changed field is copied too. The clone is
// deleted here rather than adopted.
template <class ATOM>
void expect_every_field_compared(const FIELD_CHANGES<ATOM>& changes, const std::function<ATOM*(const char*)>& make)
{
    int serial = 0;
    for (const auto& [field, change] : changes) {
        SCOPED_TRACE(field);
        // Each change uses two serials, so the names run top|m0 and top|m1, then top|m2 and
        // top|m3, and so on.
        ATOM* a = make(("top|m" + std::to_string(serial++)).c_str());
        ATOM* b = make(("top|m" + std::to_string(serial++)).c_str());
        EXPECT_TRUE(a->match_basic_features(b));
        change(b);
        EXPECT_FALSE(a->match_basic_features(b));
        EXPECT_FALSE(b->match_basic_features(a));
        GNX_KELT_NODE* copy = nullptr;
        b->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED);
        EXPECT_TRUE(copy->match_basic_features(b));
        delete copy;
    }
}

TEST_F(DeviceAtom, EachTerminationComparesEveryFieldOfItsOwn)
{
    // The expected count fixes how many entries each FIELDS list expands to. A field added to or
    // dropped from a list fails here until the number is changed as well.
    const auto run = [this]<class CLASS>(const FIELD_CHANGES<CLASS>& changes, std::size_t field_count) {
        EXPECT_EQ(changes.size(), field_count);
        expect_every_field_compared<CLASS>(changes, [this](const char* path) {
            return adopt(new CLASS(name(path), TERMINATION_TYPE));
        });
    };
// Each class's FIELDS list is expanded with the two change macros, giving one named change per
// field.
#define TERMINATION_CHANGES(CLASS, FIELDS)                                                                             \
    FIELD_CHANGES<CLASS> { FIELDS(TERMINATION_CHANGE_FLAG, TERMINATION_CHANGE_VALUE) }
    run(TERMINATION_CHANGES(GNX_KELT_WYSIWYG_TOLV_TERMINATION, GNX_KELT_TOLV_TERMINATION_FIELDS), 13);
    run(TERMINATION_CHANGES(GNX_KELT_WYSIWYG_OBRUM_TERMINATION, GNX_KELT_OBRUM_TERMINATION_FIELDS), 14);
    run(TERMINATION_CHANGES(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC, GNX_KELT_OBRUM_TERMINATION_LOGIC_FIELDS), 1);
    run(TERMINATION_CHANGES(GNX_KELT_WYSIWYG_BIMRA_TERMINATION, GNX_KELT_BIMRA_TERMINATION_FIELDS), 11);
#undef TERMINATION_CHANGES
    // Atoms of one type but different termination classes never match.
    auto* obrum = adopt(new GNX_KELT_WYSIWYG_OBRUM_TERMINATION(name("top|x"), TERMINATION_TYPE));
    auto* logic = adopt(new GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC(name("top|y"), TERMINATION_TYPE));
    EXPECT_FALSE(obrum->match_basic_features(logic));
}

#undef TERMINATION_CHANGE_FLAG
#undef TERMINATION_CHANGE_VALUE

}  // namespace
