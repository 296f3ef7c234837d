// The LVDS receiver and transmitter: the receiver's channel width from its
// option and the port map, port widths, the transmitter's extra inputs, and
// clones of new and of loaded atoms.

#include "gnx_atom_fixture.h"

#include <orvo_messages/msg_post.h>

#include <orvo_hierarchy/hdb_instance_name.h>

#include <optional>

// Gives the tests the stored name id of the receiver and the transmitter, both to read and to set
// as a loaded atom would hold it. It also gives a receiver setter and a transmitter fill that the
// tests call only through here. fill gives six transmitter fields distinct non-default values,
// which the clone test then expects on the copy.
struct GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS
{
    static std::uint32_t name_id(const GNX_KELT_WYSIWYG_LVDS_RX& rx) { return rx.m_name_id; }
    static std::uint32_t name_id(const GNX_KELT_WYSIWYG_LVDS_TX& tx) { return tx.m_name_id; }
    static void set_name_id(GNX_KELT_WYSIWYG_LVDS_RX& rx, std::uint32_t id) { rx.m_name_id = id; }
    static void set_name_id(GNX_KELT_WYSIWYG_LVDS_TX& tx, std::uint32_t id) { tx.m_name_id = id; }
    static void set_use_enable1(GNX_KELT_WYSIWYG_LVDS_RX& rx) { rx.set_use_enable1(true); }
    static void fill(GNX_KELT_WYSIWYG_LVDS_TX& tx)
    {
        tx.set_preemphasis_setting(3);
        tx.set_vod_setting(4);
        tx.set_differential_drive(5);
        tx.set_bypass_serializer(true);
        tx.set_invert_clock(true);
        tx.set_use_falling_clock_edge(true);
    }
};

namespace {

using LVDS_ACCESS = GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS;
constexpr auto RX_TYPE = GNX_WYSIWYG_TYPE(36);  // 10 ordered inputs, 6 ordered outputs
constexpr auto TX_TYPE = GNX_WYSIWYG_TYPE(37);  // 5 ordered inputs, 2 ordered outputs
// The receiver's per-channel data outputs follow these, so its output count is this plus the
// channel width: 6 + 8 = 14 for the first width case.
constexpr unsigned RX_ORDERED_OUTPUTS = 6;
constexpr unsigned TX_ORDERED_INPUTS = 5;
// Port type of the per-channel data outputs; the width tests count oterms of this type.
constexpr auto LVDS_DATA_OUT = DB_OUTPUT_PORT_TYPE(3);

class Lvds : public AtomFixture
{
protected:
    // Counts the node's oterms of one port type, skipping null slots in coterms, so the result is
    // the number of live terms rather than a stored width.
    static unsigned count_outputs(const GNX_KELT_NODE* node, DB_OUTPUT_PORT_TYPE port)
    {
        unsigned count = 0;
        for (const GNX_KELT_OTERM* oterm : node->coterms())
            if (oterm != nullptr && oterm->get_port_type() == port) ++count;
        return count;
    }
    // Clones unconnected with a null first argument and casts back; a clone of another class comes
    // back null from the dynamic_cast, which the callers' ASSERT_NE reports.
    template <class ATOM>
    ATOM* clone_of(const ATOM* atom)
    {
        GNX_KELT_NODE* copy = nullptr;
        atom->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED);
        return adopt(dynamic_cast<ATOM*>(copy));
    }
};

TEST_F(Lvds, ReceiverWidthComesFromItsOptionWithinThePortMap)
{
    // One receiver per row: the option text or none, the data-output width in the port map or no
    // row, and the channel width expected.
    struct CASE
    {
        const char* what;
        const char* option;    // null: no option
        int port_map_width;    // 0: no data-output row
        int width;
    };
    // A width is kept only when it parses as a non-negative number no larger than the port map's
    // row: "10" against 8 and "-3" give 0, while "6" with no row is taken as it stands, and " 4
    // bits" shows that leading space and trailing text are accepted.
    const CASE cases[] = {
        {"within the port map", "8", 8, 8},
        {"wider than the port map", "10", 8, 0},
        {"no row to check against", "6", 0, 6},
        {"negative", "-3", 8, 0},
        {"no option", nullptr, 8, 0},
        {"not a number", "wide", 8, 0},
        {"number followed by text", " 4 bits", 8, 4},
    };
    int serial = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the port map each pass so one row's map does not carry into a row that should
        // have none.
        WYS_INFO::reset_for_tests();
        if (c.port_map_width != 0)
            WYS_INFO::set_port_map(RX_TYPE, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(66), 1),
                                             WYS_PORT_MAP_ROW::output(LVDS_DATA_OUT, c.port_map_width)});
        // serial gives each receiver its own instance name: top|rx0, top|rx1 and so on.
        HDB_INSTANCE_NAME* iname = name(("top|rx" + std::to_string(serial++)).c_str());
        // The option goes on the name before construction, since the constructor reads it to size
        // the outputs.
        if (c.option != nullptr) iname->set_option(WYS_ZUMBER_LVDS_CHANNEL_WIDTH, c.option);
        auto* rx = adopt(new GNX_KELT_WYSIWYG_LVDS_RX(iname, RX_TYPE));
        EXPECT_EQ(rx->get_channel_width(), c.width);
        // ASSERT ends the whole test, not only the row, so the loop below never reads past the
        // outputs.
        ASSERT_EQ(rx->get_output_count(), RX_ORDERED_OUTPUTS + unsigned(c.width));
        // Every output after the ordered ones is a data output; for width 8 that is indexes 6
        // through 13.
        for (unsigned i = RX_ORDERED_OUTPUTS; i < rx->get_output_count(); ++i)
            EXPECT_EQ(rx->get_output_term(i)->get_port_type(), LVDS_DATA_OUT);
    }
    // A null instance name is rejected with an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_WYSIWYG_LVDS_RX(nullptr, RX_TYPE), "name != 0");
}

TEST_F(Lvds, ReceiverPortWidths)
{
    // This constructor takes the channel width directly, with no option or port map involved.
    auto* rx = adopt(new GNX_KELT_WYSIWYG_LVDS_RX(name("top|rx"), 5, RX_TYPE));
    EXPECT_EQ(count_outputs(rx, LVDS_DATA_OUT), 5u);
    EXPECT_EQ(rx->get_channel_width(), 5);
    EXPECT_EQ(rx->get_output_port_width(LVDS_DATA_OUT), 5);
    // The symbol overload agrees with the enum overload.
    EXPECT_EQ(rx->get_output_port_width(dsym_enum_to_symbol(LVDS_DATA_OUT)), 5);
    // Any other port type, even one far outside the receiver's ports such as 4583, reports width
    // 1.
    for (int other : {0, 2, 4, 40, 4583}) {
        EXPECT_EQ(rx->get_output_port_width(DB_OUTPUT_PORT_TYPE(other)), 1) << other;
        EXPECT_EQ(rx->get_output_port_width(dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(other))), 1) << other;
    }
    // A default symbol, or one built from an unknown name, is uninitialised and raises an internal
    // error instead of giving a width.
    EXPECT_INTERNAL_ERROR_TEXT(rx->get_output_port_width(GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL()),
                               "this->is_initialized()");
    EXPECT_INTERNAL_ERROR_TEXT(rx->get_output_port_width(GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL("no such port")),
                               "this->is_initialized()");
}

TEST_F(Lvds, TransmitterWidthAddsOrderedInputs)
{
    auto* tx = adopt(new GNX_KELT_WYSIWYG_LVDS_TX(name("top|tx"), 4, TX_TYPE));
    EXPECT_EQ(tx->get_channel_width(), 4);
    // Each channel adds one ordered input, so width 4 gives 5 + 4 = 9; the input count equals it,
    // so all inputs are ordered.
    EXPECT_EQ(tx->get_ordered_input_count(), TX_ORDERED_INPUTS + 4);
    EXPECT_EQ(tx->get_input_count(), TX_ORDERED_INPUTS + 4);
    // The constructor without a width leaves it 0, with only the five ordered inputs and both
    // flags off.
    const auto* plain = adopt(new GNX_KELT_WYSIWYG_LVDS_TX(name("top|tx2"), TX_TYPE));
    EXPECT_EQ(plain->get_channel_width(), 0);
    EXPECT_EQ(plain->get_ordered_input_count(), TX_ORDERED_INPUTS);
    EXPECT_FALSE(plain->is_center_aligned());
    EXPECT_FALSE(plain->get_bypass_serializer());
}

TEST_F(Lvds, ClonesKeepTheNameAndEveryFieldButTheStoredNameId)
{
    HDB_INSTANCE_NAME* rx_name = name("top|rx");
    HDB_INSTANCE_NAME* tx_name = name("top|tx");
    auto* rx = adopt(new GNX_KELT_WYSIWYG_LVDS_RX(rx_name, 3, RX_TYPE));
    rx->set_dpll_lockwin(1);
    rx->set_dpll_lockcnt(2);
    LVDS_ACCESS::set_use_enable1(*rx);
    rx->set_multiple_bit_cds();
    rx->set_dpa_enabled(true);
    rx->set_fifo_enabled(true);
    rx->set_data_align_rollover(7);
    rx->set_x_on_bitslip(true);
    rx->set_dpa_align_to_rising_edge_only(true);
    rx->set_is_negative_ppm_drift(true);
    rx->set_dpa_initial_phase_value(9);
    rx->set_rx_input_path_delay_engineering_bits(11);
    auto* tx = adopt(new GNX_KELT_WYSIWYG_LVDS_TX(tx_name, 2, TX_TYPE));
    LVDS_ACCESS::fill(*tx);
    tx->set_center_aligned();
    tx->set_dpaclk_to_lvdsout(true);
    tx->set_tx_output_path_delay_engineering_bits(-6);

    // Runs twice on the same atoms: first as built, then with the stored name id set to the name's
    // id as a loaded atom holds it. In both passes the copy keeps the instance name but holds 0 as
    // its own stored id.
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded atom" : "new atom");
        if (loaded) {
            LVDS_ACCESS::set_name_id(*rx, rx_name->get_id());
            LVDS_ACCESS::set_name_id(*tx, tx_name->get_id());
        }
        const GNX_KELT_WYSIWYG_LVDS_RX* rx_copy = clone_of(rx);
        ASSERT_NE(rx_copy, nullptr);
        EXPECT_EQ(rx_copy->get_instance_name(), rx_name);
        EXPECT_EQ(LVDS_ACCESS::name_id(*rx_copy), 0u);
        EXPECT_EQ(count_outputs(rx_copy, LVDS_DATA_OUT), 3u);
        EXPECT_EQ(rx_copy->get_channel_width(), 3);
        EXPECT_EQ(rx_copy->get_dpll_lockwin(), 1);
        EXPECT_EQ(rx_copy->get_dpll_lockcnt(), 2);
        EXPECT_TRUE(rx_copy->get_use_enable1());
        EXPECT_TRUE(rx_copy->is_multiple_bit_cds());
        EXPECT_TRUE(rx_copy->is_dpa_enabled());
        // Fields the test never set are expected false on the copy.
        EXPECT_FALSE(rx_copy->get_dpll_rawperror());
        EXPECT_TRUE(rx_copy->is_fifo_enabled());
        EXPECT_EQ(rx_copy->get_data_align_rollover(), 7);
        EXPECT_FALSE(rx_copy->is_lose_lock_on_one_change());
        EXPECT_TRUE(rx_copy->is_x_on_bitslip());
        EXPECT_TRUE(rx_copy->is_dpa_align_to_rising_edge_only_enabled());
        EXPECT_FALSE(rx_copy->is_dpa_initial_phase_selection_enabled());
        EXPECT_TRUE(rx_copy->is_negative_ppm_drift());
        EXPECT_EQ(rx_copy->get_dpa_initial_phase_value(), 9);
        EXPECT_EQ(rx_copy->get_rx_input_path_delay_engineering_bits(), 11);
        EXPECT_TRUE(rx_copy->match_basic_features(rx));

        const GNX_KELT_WYSIWYG_LVDS_TX* tx_copy = clone_of(tx);
        ASSERT_NE(tx_copy, nullptr);
        EXPECT_EQ(tx_copy->get_instance_name(), tx_name);
        EXPECT_EQ(LVDS_ACCESS::name_id(*tx_copy), 0u);
        // The copy has its ordered inputs for its width, 5 + 2 = 7.
        EXPECT_EQ(tx_copy->get_ordered_input_count(), TX_ORDERED_INPUTS + 2);
        EXPECT_EQ(tx_copy->get_channel_width(), 2);
        EXPECT_EQ(tx_copy->get_preemphasis_setting(), 3);
        EXPECT_EQ(tx_copy->get_vod_setting(), 4);
        EXPECT_EQ(tx_copy->get_differential_drive(), 5);
        EXPECT_TRUE(tx_copy->get_bypass_serializer());
        EXPECT_TRUE(tx_copy->get_invert_clock());
        EXPECT_TRUE(tx_copy->get_use_falling_clock_edge());
        EXPECT_TRUE(tx_copy->is_center_aligned());
        EXPECT_TRUE(tx_copy->is_dpaclk_to_lvdsout_enabled());
        EXPECT_EQ(tx_copy->get_tx_output_path_delay_engineering_bits(), -6);
        EXPECT_TRUE(tx_copy->match_basic_features(tx));
    }
}

}  // namespace
