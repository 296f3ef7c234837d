// The transceiver channel atoms: typed values, widths, output terms, casts,
// visiting, and the typed construction and cloning that stop for their types.

#include "gnx_kelt_wys_cdr.h"

#include "../atoms/gnx_atom_fixture.h"
#include "gnx_cdr_test_access.h"

#include "gnx_kelt_oterm.h"
#include "gnx_kelt_visitor.h"

#include <orvo_devsymbols/dsym_atom_types.h>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using CDR_ACCESS = GNX_KELT_WYSIWYG_CDR_TEST_ACCESS;

class CdrAtomTest : public AtomFixture
{
protected:
    // Makes atoms of the derived class by loading only, with no typed steps, so the tests can
    // apply those steps themselves.
    template <class ATOM>
    ATOM* make(GNX_WYSIWYG_TYPE type)
    {
        return adopt(gnx_test_make_loaded_atom_of<ATOM>(type, {}, {}));
    }
    // The port types of the atom's outputs, in order.
    static std::vector<int> output_ports(const GNX_KELT_NODE* atom)
    {
        std::vector<int> ports;
        // Empty output slots are skipped, so only real terms are listed.
        for (unsigned i = 0; i < atom->get_output_count(); ++i)
            if (atom->get_output_term(i) != nullptr) ports.push_back(int(atom->get_output_term(i)->get_port_type()));
        return ports;
    }
    // {{186, 2}, {3, 10}} becomes two 186s followed by ten 3s. Counts must be non-negative, since
    // they are cast to size_t.
    static std::vector<int> expand(std::initializer_list<std::pair<int, int>> runs)
    {
        std::vector<int> ports;
        for (auto [port, count] : runs) ports.insert(ports.end(), std::size_t(count), port);
        return ports;
    }
};

TEST_F(CdrAtomTest, LoadedAtomsStartAtZeroAndTypedValuesFollowTheTables)
{
    auto* rx = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    EXPECT_EQ(rx->get_kelt_type(), GNX_KELT_TYPE(19));
    EXPECT_EQ(rx->get_channel_width(), 0u);
    EXPECT_EQ(rx->get_cruclk_multiplier(), 0u);
    EXPECT_FALSE(rx->use_auto_bit_slip());
    EXPECT_EQ(rx->get_signal_loss_threshold_select(), 0);
    EXPECT_EQ(rx->get_synch_mode(), GNX_KELT_WYS_CDR_MODE_NONE);
    EXPECT_TRUE(rx->get_align_pattern().empty());

    // With an explicit width and no name, the members take the typed-values table. The synch mode
    // moves from NONE to NOT_SET.
    CDR_ACCESS::typed(rx, nullptr, 10);
    EXPECT_EQ(rx->get_channel_width(), 10u);
    EXPECT_EQ(rx->get_cruclk_multiplier(), 1u);
    EXPECT_TRUE(rx->use_auto_bit_slip());
    EXPECT_TRUE(rx->use_disparity_mode());
    EXPECT_TRUE(rx->use_reference_clkout_mode());
    EXPECT_FALSE(rx->use_symbol_align());
    EXPECT_EQ(rx->get_equalizer_ctrl_setting(), 20);
    EXPECT_EQ(rx->get_signal_loss_threshold_select(), 290);
    EXPECT_EQ(rx->get_bandwidth_type(), GNX_KELT_WYSIWYG_CDR_RX::BANDWIDTH_NEW_LOW);
    EXPECT_EQ(rx->get_rate_matching_fifo_mode(), GNX_KELT_WYS_CDR_MODE_NONE);
    EXPECT_EQ(rx->get_synch_mode(), GNX_KELT_WYS_CDR_MODE_NOT_SET);

    auto* tx = make<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM);
    EXPECT_EQ(tx->get_kelt_type(), GNX_KELT_TYPE(20));
    EXPECT_FALSE(tx->use_fifo_mode());
    // Sets the typed values only, without a width, which the transmitter and XGMII checks need.
    CDR_ACCESS::typed_values(tx);
    EXPECT_TRUE(tx->use_fifo_mode());
    EXPECT_EQ(tx->get_vod_ctrl_setting(), 1000);
    EXPECT_EQ(tx->get_termination(), 2);
    EXPECT_EQ(tx->get_transmit_protocol(), GNX_KELT_WYS_CDR_MODE_NOT_SET);

    auto* xgm = make<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM);
    EXPECT_EQ(xgm->get_kelt_type(), GNX_KELT_TYPE(21));
    EXPECT_EQ(xgm->get_rx_ppm_setting_0(), 0u);
    CDR_ACCESS::typed_values(xgm);
    EXPECT_EQ(xgm->get_rx_ppm_setting_0(), 125u);
    EXPECT_EQ(xgm->get_rx_ppm_setting_1(), 125u);
    EXPECT_FALSE(xgm->use_continuous_calibration_mode());
}

TEST_F(CdrAtomTest, OutputWidthsFollowEachClassTable)
{
    auto* rx = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    auto* tx = make<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM);
    auto* xgm = make<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM);
    // The receiver's port 3 follows its width of 16 and the transmitter's port 236 follows 20. The
    // other ports listed have fixed widths, and ports outside a class's table read as 1.
    CDR_ACCESS::typed(rx, nullptr, 16);
    CDR_ACCESS::typed(tx, nullptr, 20);
    // (atom, port, width)
    const std::vector<std::tuple<GNX_KELT_WYSIWYG*, int, int>> cases = {
        {rx, 3, 16},  {rx, 186, 2},  {rx, 190, 2},  {rx, 207, 2},  {rx, 195, 8},  {rx, 239, 15}, {rx, 236, 1},
        {rx, 0, 1},   {tx, 195, 8},  {tx, 213, 10}, {tx, 214, 10}, {tx, 234, 2},  {tx, 235, 2},  {tx, 236, 20},
        {tx, 3, 1},   {xgm, 216, 32}, {xgm, 217, 32}, {xgm, 218, 4}, {xgm, 219, 4}, {xgm, 226, 4}, {xgm, 230, 4},
        {xgm, 231, 5}, {xgm, 220, 1}, {xgm, 225, 1}, {xgm, 3, 1},
    };
    for (const auto& [atom, port, width] : cases)
        EXPECT_EQ(atom->get_output_port_width(DB_OUTPUT_PORT_TYPE(port)), width)
            << atom->get_kelt_type() << " port " << port;
}

TEST_F(CdrAtomTest, OutputTermsAreAppendedInOrderWithTheirWidths)
{
    auto* rx = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    CDR_ACCESS::typed(rx, nullptr, 10);
    // At width 10 the receiver has six 2-bit ports, ten port-3 terms, 8 of port 195 and 15 of port
    // 239, in that order: 45 terms.
    EXPECT_EQ(output_ports(rx),
              expand({{186, 2}, {187, 2}, {188, 2}, {189, 2}, {190, 2}, {207, 2}, {3, 10}, {195, 8}, {239, 15}}));

    auto* tx = make<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM);
    CDR_ACCESS::typed(tx, nullptr, 8);
    // The transmitter's port 236 gets one term per width bit, here 8.
    EXPECT_EQ(output_ports(tx), expand({{195, 8}, {213, 10}, {214, 10}, {234, 2}, {235, 2}, {236, 8}}));

    auto* xgm = make<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM);
    CDR_ACCESS::typed(xgm);
    // The XGMII block has two 32-bit ports, seven 4-bit ports and one 5-bit port: 97 terms.
    EXPECT_EQ(output_ports(xgm), expand({{216, 32}, {217, 32}, {218, 4}, {219, 4}, {226, 4}, {227, 4}, {228, 4},
                                         {229, 4}, {230, 4}, {231, 5}}));
}

TEST_F(CdrAtomTest, WidthFromTheChannelWidthOption)
{
    // The port map gives receiver port 3 a width of 16, so rx_width rejects "20" with 0 while
    // tx_width takes it.
    WYS_INFO::set_port_map(GNX_DVN_CDR_RX_ENUM, {WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 16)});
    struct CASE
    {
        const char* value;
        unsigned rx;  // "%d", negative 0, wider than the port map 0
        unsigned tx;  // "%u", no port-map check; beyond 32 bits the largest value
    };
    // For the transmitter, "-3" read as unsigned wraps to 4294967296 - 3 = 4294967293. The
    // receiver reads "-3" as negative and returns 0.
    const CASE cases[] = {{"20", 0, 20},
                          {"16", 16, 16},
                          {"10", 10, 10},
                          {"-3", 0, 4294967293u},
                          {"x", 0, 0},
                          {"4294967303", 0, 4294967295u},
                          {"-4294967303", 0, 4294967295u},
                          {"99999999999999999999999", 0, 4294967295u}};
    for (const CASE& c : cases) {
        // Each value gets its own name, so no option left by an earlier case is read.
        HDB_INSTANCE_NAME* iname = name((std::string("cdr_") + c.value).c_str());
        iname->set_option(WYS_CHANNEL_WIDTH, c.value);
        EXPECT_EQ(CDR_ACCESS::rx_width(iname), c.rx) << c.value;
        EXPECT_EQ(CDR_ACCESS::tx_width(iname), c.tx) << c.value;
    }
    HDB_INSTANCE_NAME* bare = name("cdr_without_option");
    EXPECT_EQ(CDR_ACCESS::rx_width(bare), 0u);
    EXPECT_EQ(CDR_ACCESS::tx_width(bare), 0u);

    // An explicit width is taken without the port-map check; width 0 needs a name.
    auto* rx = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    CDR_ACCESS::typed(rx, nullptr, 20);
    EXPECT_EQ(rx->get_channel_width(), 20u);
    auto* unnamed = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    // With width 0, both classes need a name to read the width option from, so a null name stops.
    EXPECT_INTERNAL_ERROR_TEXT(CDR_ACCESS::typed(unnamed, nullptr, 0), "name != 0");
    auto* unnamed_tx = make<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM);
    EXPECT_INTERNAL_ERROR_TEXT(CDR_ACCESS::typed(unnamed_tx, nullptr, 0), "name != 0");
}

TEST_F(CdrAtomTest, TypedConstructionAndCloningStopForTheseTypes)
{
    HDB_INSTANCE_NAME* iname = name("cdr_typed");
    // The typed constructors and cloning stop with an internal error for all three types, so these
    // atoms are only ever made by loading.
    EXPECT_INTERNAL_ERROR(GNX_KELT_WYSIWYG_CDR_RX(iname, GNX_DVN_CDR_RX_ENUM, 10), "Unrecognized wysiwyg type.");
    EXPECT_INTERNAL_ERROR(GNX_KELT_WYSIWYG_CDR_TX(iname, GNX_DVN_CDR_TX_ENUM, 10), "Unrecognized wysiwyg type.");
    EXPECT_INTERNAL_ERROR(GNX_KELT_WYSIWYG_CDR_XGM(iname, GNX_DVN_CDR_XGM_ENUM), "Unrecognized wysiwyg type.");

    GNX_KELT_NODE* copy = nullptr;
    auto* rx = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    auto* tx = make<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM);
    auto* xgm = make<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM);
    const auto type = GNX_KELT_NODE::CLONE_TYPE(0);
    EXPECT_INTERNAL_ERROR(rx->clone_node(nullptr, &copy, type), "Unrecognized wysiwyg type.");
    EXPECT_INTERNAL_ERROR(tx->clone_node(nullptr, &copy, type), "Unrecognized wysiwyg type.");
    EXPECT_INTERNAL_ERROR(xgm->clone_node(nullptr, &copy, type), "Unrecognized wysiwyg type.");

    // A wrong type stops with the class's own text first.
    auto* bad_rx = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_TX_ENUM);
    auto* bad_tx = make<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_XGM_ENUM);
    auto* bad_xgm = make<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_RX_ENUM);
    EXPECT_INTERNAL_ERROR_TEXT(bad_rx->clone_node(nullptr, &copy, type), "Bad Wysiwyg type found while cloning CDR RX");
    EXPECT_INTERNAL_ERROR_TEXT(bad_tx->clone_node(nullptr, &copy, type), "Bad Wysiwyg type found while cloning CDR TX");
    EXPECT_INTERNAL_ERROR_TEXT(bad_xgm->clone_node(nullptr, &copy, type),
                               "Bad Wysiwyg type found while cloning CDR XGM");
    EXPECT_EQ(copy, nullptr);
}

TEST_F(CdrAtomTest, NeverInputsOutputsOrBidirsWhateverTheModeBits)
{
    std::vector<GNX_KELT_WYSIWYG*> atoms = {make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM),
                                            make<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM),
                                            make<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM)};
    for (GNX_KELT_WYSIWYG* atom : atoms) {
        // Setting all three mode bits still leaves every query false for each class.
        atom->set_mode(GNX_WYSIWYG_INPUT);
        atom->set_mode(GNX_WYSIWYG_OUTPUT);
        atom->set_mode(GNX_WYSIWYG_BIDIR);
        EXPECT_FALSE(atom->is_input());
        EXPECT_FALSE(atom->is_output());
        EXPECT_FALSE(atom->is_bidir());
    }
}

// Overrides only the visitor's required operations: sees nothing of these classes.
class CdrPlainVisitor : public GNX_KELT_VISITOR
{
public:
// Gives every pure operation in the list an empty override, making the visitor concrete while the
// three transceiver visits stay at the base's behaviour.
#define CDR_IGNORE_VISIT(CLASS, SUFFIX) \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override {}
    GNX_KELT_VISITOR_PURE_LIST(CDR_IGNORE_VISIT)
#undef CDR_IGNORE_VISIT
};

// Records the visits of the three classes.
class CdrCountingVisitor : public CdrPlainVisitor
{
public:
    void visit_gnx_kelt_wysiwyg_cdr_rx(GNX_KELT_WYSIWYG_CDR_RX* rx) override { seen.push_back(rx); }
    void visit_gnx_kelt_wysiwyg_cdr_tx(GNX_KELT_WYSIWYG_CDR_TX* tx) override { seen.push_back(tx); }
    void visit_gnx_kelt_wysiwyg_cdr_xgm(GNX_KELT_WYSIWYG_CDR_XGM* xgm) override { seen.push_back(xgm); }
    std::vector<GNX_KELT_NODE*> seen;
};

TEST_F(CdrAtomTest, VisitorsSeeTheClassOperationOnlyWhenTheyOverrideIt)
{
    std::vector<GNX_KELT_WYSIWYG*> atoms = {make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM),
                                            make<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM),
                                            make<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM)};
    CdrCountingVisitor counting;
    CdrPlainVisitor plain;
    for (GNX_KELT_WYSIWYG* atom : atoms) {
        atom->accept_visitor(&counting);
        atom->accept_visitor(&plain);
    }
    // The counting visitor records each atom once, in the order visited. The plain visitor's
    // visits run through without its own transceiver operations.
    EXPECT_EQ(counting.seen, std::vector<GNX_KELT_NODE*>(atoms.begin(), atoms.end()));
}

TEST_F(CdrAtomTest, CastsAreCheckedOnKindAndClass)
{
    auto* rx = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    GNX_KELT_WYSIWYG* plain = loaded(GNX_DVN_CDR_RX_ENUM, {}, {});
    // The cast checks the class as well as the kind, so a base atom of the receiver type gives
    // null, and so does the receiver cast to the transmitter class.
    EXPECT_EQ(gnx_kelt_node_as<GNX_KELT_WYSIWYG_CDR_RX>(rx), rx);
    EXPECT_EQ(gnx_kelt_node_as<GNX_KELT_WYSIWYG_CDR_RX>(plain), nullptr);
    EXPECT_EQ(gnx_kelt_node_as<GNX_KELT_WYSIWYG_CDR_TX>(rx), nullptr);
    EXPECT_EQ(static_cast<GNX_KELT_NODE*>(rx)->cast_to_wysiwyg_cdr_rx(), rx);
}

TEST_F(CdrAtomTest, MembersChangedReadBackThroughTheGetters)
{
    auto* rx = make<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM);
    // set_rx_members writes the members directly, and each getter below must return what was
    // written.
    CDR_ACCESS::set_rx_members(rx);
    EXPECT_EQ(rx->get_channel_width(), 20u);
    EXPECT_EQ(rx->get_channel_num(), 3u);
    EXPECT_TRUE(rx->use_8b_10b_mode());
    EXPECT_TRUE(rx->for_engineering_sample_device());
    EXPECT_FALSE(rx->use_vco_bypass());
    EXPECT_EQ(rx->get_signal_loss_threshold_select(), 590);
    EXPECT_EQ(rx->get_bandwidth_type(), GNX_KELT_WYSIWYG_CDR_RX::BANDWIDTH_NEW_MEDIUM);
    EXPECT_EQ(rx->get_align_pattern(), "0101111100");
    EXPECT_EQ(rx->get_synch_mode(), GNX_KELT_WYS_CDR_MODE_XAUI);
    EXPECT_EQ(rx->get_recover_clk_period(), 4000);
}

}  // namespace
