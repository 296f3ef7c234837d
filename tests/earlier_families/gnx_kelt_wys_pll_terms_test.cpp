// The PLL name, counter-port and terminal functions the tolv PLL check shares
// with the PLL conversions.

#include "gnx_legality_fixture.h"

#include "gnx_kelt_comb.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_pll_terms.h"

#include <vector>

namespace {

using namespace gnx_legality_test;

// Fixture for the PLL term helpers; it captures the process-wide input-dirty marking setting when
// constructed and puts it back in TearDown, so a test that switches marking on or off does not
// hand that setting to the next test.
class PllTerms : public LegalityFixture
{
protected:
    void TearDown() override
    {
        // Restores the setting captured in m_marking_before; without this, later tests would start
        // with whatever marking the last test chose.
        GNX_KELT_ITERM::set_mark_kelt_input_dirty(m_marking_before);
        LegalityFixture::TearDown();
    }

    GNX_KELT_WYSIWYG* atom(int inputs, int outputs)
    {
        // Asks the builder for an atom with `inputs` input entries and `outputs` output entries,
        // each given as 0, with 3 as the first argument.
        return m_builder.loaded(3, std::vector<int>(std::size_t(inputs), 0), std::vector<int>(std::size_t(outputs), 0));
    }
    GNX_KELT_COMB* wire_from(GNX_KELT_NODE* driver)
    {
        // A one-input OR comb node owned through the builder's adopt; its only fanin is output 0
        // of driver, so it acts as a plain wire between the driver and whatever reads it.
        GNX_KELT_COMB* wire = m_builder.adopt(new GNX_KELT_COMB(nullptr, GNX_COMB_OR, true));
        wire->add_unordered_fanin(0, false, driver, 0);
        return wire;
    }

    // Initialised when the fixture object is built, before SetUp and before any test body changes
    // the setting.
    bool m_marking_before = GNX_KELT_ITERM::get_mark_kelt_input_dirty();
};

TEST_F(PllTerms, DisplayNameIsTheUnitNameOfTheInstanceName)
{
    ATOM named;
    named.type = 10501;
    // Only the part after the '|' of "top|pll_a" is expected; an unnamed atom gives the empty
    // string, and a null atom raises an internal error naming the failed condition.
    EXPECT_EQ(gnx_kelt_wys_pll_display_name(m_builder.build(named, "top|pll_a")), "pll_a");
    ATOM unnamed = named;
    unnamed.named = false;
    EXPECT_EQ(gnx_kelt_wys_pll_display_name(m_builder.build(unnamed)), "");
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_pll_display_name(nullptr), "wys != 0");
}

TEST_F(PllTerms, CounterPortsCoverTheClockAndExternalClockCounters)
{
    // The largest enumerator of DB_OUTPUT_PORT_TYPE is the expected port whenever a counter has no
    // port.
    const DB_OUTPUT_PORT_TYPE none = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    struct CASE
    {
        int counter;
        DB_OUTPUT_PORT_TYPE port;
        int index;
    };
    std::vector<CASE> cases;
    // Counters 0 to 5 give port 22 with the counter as index, 6 to 12 give no port and index -1,
    // and 13 to 16 give port 37 with index counter - 13; for example, counter 15 gives index 2.
    for (int counter = 0; counter <= 5; ++counter) cases.push_back({counter, DB_OUTPUT_PORT_TYPE(22), counter});
    for (int counter = 6; counter <= 12; ++counter) cases.push_back({counter, none, -1});
    for (int counter = 13; counter <= 16; ++counter) cases.push_back({counter, DB_OUTPUT_PORT_TYPE(37), counter - 13});
    // Outside the counters: no port, never a read beyond the table.
    cases.push_back({-1, none, -1});
    // 17 is the first value past the top counter, and 1000 is far beyond it.
    cases.push_back({17, none, -1});
    cases.push_back({1000, none, -1});
    for (const CASE& c : cases) {
        // Both outputs are preset to values that no case expects, so each case shows the function
        // writes both, also for counters out of range.
        DB_OUTPUT_PORT_TYPE port = DB_OUTPUT_PORT_TYPE(0);
        int index = 99;
        gnx_kelt_wys_pll_counter_port(&port, &index, c.counter);
        EXPECT_EQ(port, c.port) << c.counter;
        EXPECT_EQ(index, c.index) << c.counter;
    }
}

TEST_F(PllTerms, SameInputDriveComparesWhatDrivesTheInputsThroughWires)
{
    GNX_KELT_WYSIWYG* x = atom(0, 1);
    GNX_KELT_WYSIWYG* y = atom(0, 1);
    GNX_KELT_WYSIWYG* sink = atom(8, 0);
    // Shorthand for the sink's i-th input term.
    auto in = [sink](unsigned i) { return sink->get_input_term(i); };
    in(0)->set_vcc();
    in(1)->set_vcc();
    in(2)->set_gnd();
    in(3)->insert_fanin(x->get_output_term(0));
    // in(4) reaches x through an OR wire, while in(3) reads x directly; the comparison is expected
    // to look through the wire and call them the same.
    in(4)->insert_fanin(wire_from(x)->get_output_term(0));
    in(5)->insert_fanin(x->get_output_term(0));
    // in(5) has the same source as in(3) but is inverted, which must make it differ.
    in(5)->set_invert();
    in(6)->insert_fanin(y->get_output_term(0));
    // in(7) stays open.

    struct CASE
    {
        const char* what;
        GNX_KELT_ITERM* a;
        GNX_KELT_ITERM* b;
        bool same;
    };
    // Null appears on each side in turn, so both argument positions are checked; two nulls count
    // as the same drive.
    const CASE cases[] = {
        {"VCC and VCC", in(0), in(1), true},
        {"VCC and GND", in(0), in(2), false},
        {"through a wire and direct", in(4), in(3), true},
        {"inverted and plain", in(5), in(3), false},
        {"two sources", in(3), in(6), false},
        {"driven and open", in(3), in(7), false},
        {"VCC and a signal", in(0), in(3), false},
        {"both null", nullptr, nullptr, true},
        {"one null", in(0), nullptr, false},
        {"the other null", nullptr, in(0), false},
    };
    for (const CASE& c : cases) EXPECT_EQ(gnx_kelt_wys_same_input_drive(c.a, c.b), c.same) << c.what;
}

TEST_F(PllTerms, DisconnectAllFanoutsLeavesEveryInputFloatingAndMarked)
{
    // Marking is on, so a disconnect is expected to set the dirty flag on each sink.
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(true);
    GNX_KELT_WYSIWYG* driver = atom(0, 1);
    std::vector<GNX_KELT_WYSIWYG*> sinks;
    for (int i = 0; i < 3; ++i) {
        sinks.push_back(atom(1, 0));
        sinks.back()->get_input_term(0)->insert_fanin(driver->get_output_term(0));
        // Clears the dirty flag the connection itself may have set, so the later check shows that
        // the disconnect marked each sink.
        sinks.back()->reset_input_dirty();
    }
    gnx_kelt_wys_disconnect_all_fanouts(driver->get_output_term(0));
    EXPECT_FALSE(driver->get_output_term(0)->has_fanout());
    EXPECT_EQ(driver->get_output_term(0)->get_number_of_fanout(), 0);
    for (GNX_KELT_WYSIWYG* sink : sinks) {
        EXPECT_FALSE(sink->get_input_term(0)->is_connected());
        EXPECT_EQ(sink->get_input_term(0)->get_source(), nullptr);
        EXPECT_TRUE(sink->is_input_dirty());
    }
    // A null output term must return without raising an error.
    gnx_kelt_wys_disconnect_all_fanouts(nullptr);
}

TEST_F(PllTerms, DisconnectInputFloatsAConstantAndMarksOnlyWhileMarkingIsOn)
{
    GNX_KELT_WYSIWYG* driver = atom(0, 1);
    GNX_KELT_WYSIWYG* other = atom(1, 0);
    // This connection stays in place through both passes, so the driver's fan-out count of 1 shows
    // that floating a constant input changes no fan-out list.
    other->get_input_term(0)->insert_fanin(driver->get_output_term(0));
    // One pass with marking on and one with it off; the sink's dirty flag must follow the setting
    // each time.
    for (bool marking : {true, false}) {
        GNX_KELT_ITERM::set_mark_kelt_input_dirty(marking);
        GNX_KELT_WYSIWYG* sink = atom(1, 0);
        sink->get_input_term(0)->set_gnd();
        // Clears the flag left by set_gnd, so only the disconnect can set it.
        sink->reset_input_dirty();
        gnx_kelt_wys_disconnect_input(sink->get_input_term(0));
        EXPECT_FALSE(sink->get_input_term(0)->is_connected()) << marking;
        EXPECT_EQ(sink->is_input_dirty(), marking);
        // No fan-out list changed.
        EXPECT_EQ(driver->get_output_term(0)->get_number_of_fanout(), 1);
    }
    // A null input term must return without raising an error.
    gnx_kelt_wys_disconnect_input(nullptr);
}

}  // namespace
