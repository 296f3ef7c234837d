// The obrum port-use checks, the temperature-sensing and configuration
// blocks, and the operations of the derived families that hand over to the
// shared checks, called on the process-wide connectivity visitor.

#include "gnx_earlier_connectivity_fixture.h"

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_legality_util.h"

#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace obrum_connectivity_tests {

using gnx_test::CONNECTION;
using IDS = std::vector<std::uint32_t>;
using LEGALITY = GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL;
using OP = void (LEGALITY::*)(GNX_KELT_WYSIWYG*);

// Keeps only the message ids of the posted pairs, in posting order, so expectations compare ids
// without the texts; an empty log gives an empty list.
IDS ids_posted(const std::vector<std::pair<std::uint32_t, std::string>>& posted)
{
    IDS ids;
    for (const auto& [id, text] : posted) ids.push_back(id);
    return ids;
}

// Atom type numbers given to port_map in SetUp and to wired in the tests; each test picks its port
// names and widths through them.
constexpr int TSD = 10370;
constexpr int CRC = 10511;
constexpr int RUBLOCK = 10512;

class ObrumPortUse : public EarlierConnectivityFixture
{
protected:
    // Declares each type's input ports (number, name, width) and then its output ports before any
    // atom is wired. The widths drive the checks below: port 20 is four bits wide, output 552 two
    // bits, output 523 one bit, and port 9 has width 0 so that the required-port check can be made
    // to stop.
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        port_map(TSD, {{7, "clk", 1}, {8, "ce", 1}, {6, "clr", 1}, {20, "bus", 4}, {149, "testin", 1},
                       {573, "fdbkctrl", 1}, {379, "compouttest", 1}, {371, "tsdcaldone", 1}, {9, "nothing", 0}},
                 {{552, "tsdcalo", 2}, {523, "offsetout", 1}, {554, "tsdcompout", 1}});
        port_map(CRC, {{7, "clk", 1}, {259, "ldsrc", 1}, {264, "crcin", 1}}, {{241, "crcerror", 1}});
        port_map(RUBLOCK, {{7, "clk", 1}, {259, "ldsrc", 1}, {261, "rconfig", 1}, {263, "shiftnld", 1}},
                 {{240, "regout", 1}});
    }
    // Puts back the two switches and the family that tests change, because the visitor's state
    // lasts from one test to the next.
    void TearDown() override
    {
        sw_set_bool("gnx_kelt_tsd_block_test_port_enable", false);
        sw_set_bool("gnx_kelt_dont_ie_on_miskelv_ram", false);
        m_connectivity.m_family = DEV_FAMILY_ENUM(0);
        EarlierConnectivityFixture::TearDown();
    }
    // The inputs a temperature-sensing block needs.
    static std::vector<IN> tsd_inputs(std::vector<IN> more = {})
    {
        // Clock, enable and clear, one signal each; extra inputs are appended after them, so a
        // case can add port 149 or 371 on top of a block whose required inputs are met.
        std::vector<IN> inputs = {{7, {SIG}}, {8, {SIG}}, {6, {SIG}}};
        inputs.insert(inputs.end(), more.begin(), more.end());
        return inputs;
    }
};

TEST_F(ObrumPortUse, RequiredAndHiddenPorts)
{
    // required picks which of the two helpers is called on port 20; bits lists one connection per
    // bit, and a list shorter than the width leaves the last bits absent; violation is the
    // helper's expected return.
    struct CASE
    {
        const char* what;
        bool required;
        std::vector<CONNECTION> bits;
        bool violation;
    };
    // The required check counts VCC and GND as connected but flags any bit that is OPEN or absent.
    // The hidden check flags any bit that is not OPEN, so a single driven bit 3 is enough.
    const std::vector<CASE> cases = {
        {"required, bits 0 to 2 of 4", true, {SIG, SIG, SIG, OPEN}, true},
        {"required, bit 3 absent", true, {SIG, SIG, SIG}, true},
        {"required, all four", true, {SIG, VCC, GND, SIG}, false},
        {"hidden, only bit 3", false, {OPEN, OPEN, OPEN, SIG}, true},
        {"hidden, none", false, {OPEN, OPEN, OPEN, OPEN}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that posted() holds only this case's messages.
        msg_log_clear();
        GNX_KELT_WYSIWYG* atom = wired(TSD, {{20, c.bits}});
        // Set true before the call so the assertion after it shows that neither helper clears the
        // flag itself.
        m_connectivity.m_legal = true;
        const bool answer = c.required ? gnx_kelt_wys_check_required_input_port_connected(atom, DB_INPUT_PORT_TYPE(20))
                                       : gnx_kelt_wys_check_hidden_input_port_unused(atom, DB_INPUT_PORT_TYPE(20));
        EXPECT_EQ(answer, c.violation);
        // A violation posts exactly one message: 14279 from the required check, 14280 from the
        // hidden one.
        EXPECT_EQ(ids_posted(posted()), c.violation ? IDS{c.required ? 14279u : 14280u} : IDS{});
        // The caller decides about the flag.
        EXPECT_TRUE(m_connectivity.m_legal);
    }
    // Port 9 has width 0, so the required check stops with an internal error in the obrum unit
    // instead of returning; stop_of captures that stop.
    const auto stop = stop_of(
        [&] { gnx_kelt_wys_check_required_input_port_connected(wired(TSD, {}), DB_INPUT_PORT_TYPE(9)); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "width != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_connectivity_obrum");
}

TEST_F(ObrumPortUse, TemperatureSensingBlock)
{
    // test_ports sets the switch before the call. Each output lists one fan-out count per bit, and
    // a nonzero count means the bit is used.
    struct CASE
    {
        const char* what;
        bool test_ports;
        std::vector<IN> inputs;
        std::vector<OUT> outputs;
        IDS expected;
    };
    // The expected messages, traced case by case. Output 552 has width 2, so four terms give one
    // 14016. With no inputs, ports 7, 8 and 6 each give a 14279. A driven 149 and a 554 with
    // fan-out 1 give a 14280 each, and the switch silences both. A 523 of width 1 given two terms
    // posts the width message first and then the use message.
    const std::vector<CASE> cases = {
        {"clean", false, tsd_inputs(), {{552, {0, 0}}, {523, {0}}}, {}},
        {"two terms of 552 beyond its width", false, tsd_inputs(), {{552, {0, 0, 0, 0}}}, {14016}},
        {"required inputs missing", false, {}, {}, {14279, 14279, 14279}},
        {"test port 149 and output 554 used", false, tsd_inputs({{149, {SIG}}}), {{554, {1}}}, {14280, 14280}},
        {"the switch opens the test ports", true, tsd_inputs({{149, {SIG}}}), {{554, {1}}}, {}},
        {"523 beyond its width and used", false, tsd_inputs(), {{523, {1, 0}}}, {14016, 14280}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        sw_set_bool("gnx_kelt_tsd_block_test_port_enable", c.test_ports);
        m_connectivity.m_legal = true;
        m_connectivity.check_tsd_block_connectivity(wired(TSD, c.inputs, c.outputs));
        EXPECT_EQ(ids_posted(posted()), c.expected);
        // The block clears the flag exactly when it posts something.
        EXPECT_EQ(m_connectivity.m_legal, c.expected.empty());
    }
    msg_log_clear();
    // The text is built from the numbers: four terms against a width of 2 gives "2 more bits". The
    // atom is named "cell_unit".
    m_connectivity.check_tsd_block_connectivity(wired(TSD, tsd_inputs(), {{552, {0, 0, 0, 0}}}));
    EXPECT_EQ(posted().at(0).second, "WYSIWYG primitive \"cell_unit\" has tsdcalo port with a specified width of 2, "
                                     "but has 2 more bits connected than the specified width");
}

TEST_F(ObrumPortUse, TemperatureSensingOperationsOfTheFamilies)
{
    // op is called through a member pointer; family is stored on the visitor before the call and
    // reset to 0 by TearDown.
    struct CASE
    {
        const char* what;
        OP op;
        int family;
        bool test_ports;
        IDS expected;
    };
    // Port 371 connected, its bus width 1 exceeded by a second term.
    const std::vector<CASE> cases = {
        {"obrum: the bus-width check", &LEGALITY::visit_obrum_tsdblock, 0, false, {14016}},
        {"kpz, switch off: the test port", &LEGALITY::visit_kpz_tsdblock, 0, false, {14280}},
        {"kpz, switch on", &LEGALITY::visit_kpz_tsdblock, 0, true, {}},
        {"jvw, family 37 as kpz", &LEGALITY::visit_jvw_tsdblock, 37, false, {14280}},
        {"jvw, other family: the bus-width check", &LEGALITY::visit_jvw_tsdblock, 0, true, {14016}},
    };
    // The same atom each time: port 371 is given two terms, one beyond its width. Obrum always
    // gives the width message. Kpz gives the test-port message unless the switch is on. Jvw acts
    // like kpz under family 37, and under any other family it gives the width message even with
    // the switch on.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        sw_set_bool("gnx_kelt_tsd_block_test_port_enable", c.test_ports);
        m_connectivity.m_family = DEV_FAMILY_ENUM(c.family);
        m_connectivity.m_legal = true;
        (m_connectivity.*c.op)(wired(TSD, tsd_inputs({{371, {SIG, SIG}}})));
        EXPECT_EQ(ids_posted(posted()), c.expected);
        EXPECT_EQ(m_connectivity.m_legal, c.expected.empty());
    }
}

TEST_F(ObrumPortUse, ConfigurationBlocksOfTheFamilies)
{
    // For each of the three CRC operations, the first call, with 7 and 259 driven and 241 at
    // fan-out 2, must post nothing. The log is not cleared between the two calls, so any message
    // from the first would show up in the id list checked after the second call.
    for (OP op : {&LEGALITY::visit_obrum_crcblock, &LEGALITY::visit_kpz_crcblock, &LEGALITY::visit_jvw_crcblock}) {
        // Several fan-outs allowed, port 264 not required.
        msg_log_clear();
        m_connectivity.m_legal = true;
        (m_connectivity.*op)(wired(CRC, {{7, {SIG}}, {259, {SIG}}}, {{241, {2}}}));
        EXPECT_TRUE(m_connectivity.m_legal);
        (m_connectivity.*op)(wired(CRC, {}, {{241, {0}}}));
        EXPECT_EQ(ids_posted(posted()), (IDS{14277, 14277, 14277}));
        EXPECT_FALSE(m_connectivity.m_legal);
    }
    // The derived atom class is built so that set_operation_mode can be called. With only port 263
    // connected, each operation posts 14277 three times.
    for (OP op : {&LEGALITY::visit_obrum_rublock, &LEGALITY::visit_kpz_rublock, &LEGALITY::visit_jvw_rublock}) {
        msg_log_clear();
        auto* block = wired<GNX_KELT_WYSIWYG_RUBLOCK>(RUBLOCK, {{263, {SIG}}});
        block->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(0));
        m_connectivity.m_legal = true;
        (m_connectivity.*op)(block);
        EXPECT_EQ(ids_posted(posted()), (IDS{14277, 14277, 14277}));
        EXPECT_FALSE(m_connectivity.m_legal);
        // An atom of another class is not read.
        msg_log_clear();
        m_connectivity.m_legal = true;
        (m_connectivity.*op)(wired(RUBLOCK, {}));
        EXPECT_FALSE(m_connectivity.m_legal);
        EXPECT_TRUE(posted().empty());
    }
}

// ---- the forwarders ---------------------------------------------------------------------------------

TEST_F(ObrumPortUse, NullAtomsStopWithTheirOwnTextAndUnit)
{
    // text and unit are the expected stop condition and unit. The module is checked as GNX_KELT in
    // every stopping case.
    struct CASE
    {
        OP op;
        const char* text;  // null: a null atom passes
        const char* unit;
    };
    // The expected conditions differ in spelling between units ("wys != 0", "kelt_wysiwyg!=0"
    // without spaces) and are compared exactly. visit_jvw_empty_14 takes a null atom without
    // stopping.
    const std::vector<CASE> cases = {
        {&LEGALITY::visit_lusket_ff, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_lusket"},
        {&LEGALITY::visit_kpz_lcell_comb, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_kpz"},
        {&LEGALITY::visit_kpz_mac_out, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_kpz"},
        {&LEGALITY::visit_kpz_plain_6, "wys != 0", "gnx_kelt_wys_connectivity_kpz"},
        {&LEGALITY::visit_kpz_plain_13, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_kpz"},
        {&LEGALITY::visit_kpz_jtag, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_kpz"},
        {&LEGALITY::visit_kpz_tsdblock, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_kpz"},
        {&LEGALITY::visit_jvw_plain_6, "wys != 0", "gnx_kelt_wys_connectivity_jvw"},
        {&LEGALITY::visit_jvw_ram_block, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_jvw"},
        {&LEGALITY::visit_jvw_rublock, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_jvw"},
        {&LEGALITY::visit_jvw_empty_14, nullptr, nullptr},
        {&LEGALITY::visit_miskelv_plain_3, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_miskelv"},
        {&LEGALITY::visit_obrum_plain_6, "wys != 0", "gnx_kelt_wys_connectivity_obrum"},
        {&LEGALITY::visit_obrum_crcblock, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_obrum"},
        {&LEGALITY::visit_obrum_tsdblock, "kelt_wysiwyg != 0", "gnx_kelt_wys_connectivity_obrum"},
        {&LEGALITY::visit_dvn_lcell, "kelt_wysiwyg!=0", "gnx_kelt_wys_connectivity_dvn"},
        {&LEGALITY::visit_dvn_crcblock, "kelt_wysiwyg!=0", "gnx_kelt_wys_connectivity_dvn"},
    };
    for (const CASE& c : cases) {
        const auto stop = stop_of([&] { (m_connectivity.*c.op)(nullptr); });
        // No SCOPED_TRACE here, so the streamed text names the failing case.
        ASSERT_EQ(stop.has_value(), c.text != nullptr) << (c.text ? c.text : "none");
        if (stop) {
            EXPECT_EQ(stop->condition, c.text);
            EXPECT_EQ(stop->file, c.unit);
            EXPECT_EQ(stop->module, "GNX_KELT");
        }
    }
}

TEST_F(ObrumPortUse, ForwardersReachTheirChecks)
{
    // Every atom is built with the plain wired of type 10507, not a derived class. Operations that
    // need a derived class therefore log a debug line and clear the flag, while the flip-flop and
    // logic-cell ones stop on their kind test.
    struct CASE
    {
        const char* what;
        OP op;
        int type;
        const char* stop;   // the internal error of the check reached, or null
        const char* debug;  // the debug line of the check reached, or null
        bool legal;
    };
    // Plain operations do nothing and keep the flag; the JTAG and SPI operations only log that
    // they are not implemented, and also keep it.
    const std::vector<CASE> cases = {
        {"lusket ff", &LEGALITY::visit_lusket_ff, 10507, "kelt_wysiwyg->is_ff()", nullptr, true},
        {"kpz lcell", &LEGALITY::visit_kpz_lcell_comb, 10507, "kelt_wysiwyg->is_lcell_comb()", nullptr, true},
        {"jvw ff", &LEGALITY::visit_jvw_ff, 10507, "kelt_wysiwyg->is_ff()", nullptr, true},
        {"miskelv lcell", &LEGALITY::visit_miskelv_lcell_comb, 10507, "kelt_wysiwyg->is_lcell_comb()", nullptr, true},
        {"miskelv ff", &LEGALITY::visit_miskelv_ff, 10507, "kelt_wysiwyg->is_ff()", nullptr, true},
        {"kpz RAM", &LEGALITY::visit_kpz_ram_block, 10507, nullptr, "is not a GNX_KELT_WYSIWYG_RAM_BLOCK", false},
        {"jvw RAM", &LEGALITY::visit_jvw_ram_block, 10507, nullptr, "is not a GNX_KELT_WYSIWYG_RAM_BLOCK", false},
        {"kpz LUT-RAM", &LEGALITY::visit_kpz_lutram, 10507, nullptr, "is not a GNX_KELT_WYSIWYG_LUTRAM", false},
        {"jvw multiplier", &LEGALITY::visit_jvw_mac_mult, 10507, nullptr, "is not GNX_KELT_WYSIWYG_MAC_MULT", false},
        {"kpz output block", &LEGALITY::visit_kpz_mac_out, 10507, nullptr, "is not GNX_KELT_WYSIWYG_MAC_OUT", false},
        {"kpz plain 7", &LEGALITY::visit_kpz_plain_7, 10507, nullptr, nullptr, true},
        {"jvw plain 12", &LEGALITY::visit_jvw_plain_12, 10507, nullptr, nullptr, true},
        {"miskelv plain 3", &LEGALITY::visit_miskelv_plain_3, 10507, nullptr, nullptr, true},
        {"obrum plain 6", &LEGALITY::visit_obrum_plain_6, 10507, nullptr, nullptr, true},
        {"kpz JTAG", &LEGALITY::visit_kpz_jtag, 10507, nullptr, "Kelt legality checks not implemented for Obrum JTAG",
         true},
        {"jvw SPI", &LEGALITY::visit_jvw_spi_block, 10507, nullptr,
         "Kelt legality checks not implemented for Obrum SPI block", true},
        {"obrum JTAG", &LEGALITY::visit_obrum_jtag, 10507, nullptr,
         "Kelt legality checks not implemented for Obrum JTAG", true},
        {"obrum SPI", &LEGALITY::visit_obrum_spi_block, 10507, nullptr,
         "Kelt legality checks not implemented for Obrum SPI block", true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        GNX_KELT_WYSIWYG* atom = wired(c.type, {});
        m_connectivity.m_legal = true;
        const auto stop = stop_of([&] { (m_connectivity.*c.op)(atom); });
        // When a stop is expected the call never finished, so the flag is checked only in the
        // other cases.
        ASSERT_EQ(stop.has_value(), c.stop != nullptr);
        if (stop) {
            EXPECT_EQ(stop->condition, c.stop);
        }
        if (c.debug != nullptr) {
            EXPECT_TRUE(has_debug_line(c.debug));
        }
        if (c.stop == nullptr) {
            EXPECT_EQ(m_connectivity.m_legal, c.legal);
        }
        // No forwarder posts a message for these atoms, whichever check is reached.
        EXPECT_TRUE(posted().empty());
    }
    // The logic-cell and flip-flop forwarders hand current types to the current checks.
    for (OP op : {&LEGALITY::visit_kpz_lcell_comb, &LEGALITY::visit_jvw_lcell_comb, &LEGALITY::visit_miskelv_lcell_comb})
        EXPECT_FALSE(stop_of([&] { (m_connectivity.*op)(loaded(61, {}, {})); }).has_value());
    for (OP op : {&LEGALITY::visit_lusket_ff, &LEGALITY::visit_kpz_ff, &LEGALITY::visit_miskelv_ff})
        EXPECT_FALSE(stop_of([&] { (m_connectivity.*op)(loaded(4, {}, {})); }).has_value());
}

TEST_F(ObrumPortUse, MiskelVRamBlockNeedsItsSwitch)
{
    // With the switch off, any atom given to the miskelv RAM operation stops with this condition
    // in the miskelv unit.
    const auto stop = stop_of([&] { m_connectivity.visit_miskelv_ram_block(wired(10507, {})); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "Illegal Miskel V RAM KELT. It should reuse Tovren V RAM");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_connectivity_miskelv");

    // With the switch on, a null atom and a real one both finish without stopping and clear the
    // flag, and the null case leaves a debug line. TearDown turns the switch off again.
    sw_set_bool("gnx_kelt_dont_ie_on_miskelv_ram", true);
    for (GNX_KELT_WYSIWYG* atom : {static_cast<GNX_KELT_WYSIWYG*>(nullptr), wired(10507, {})}) {
        m_connectivity.m_legal = true;
        EXPECT_FALSE(stop_of([&] { m_connectivity.visit_miskelv_ram_block(atom); }).has_value());
        EXPECT_FALSE(m_connectivity.m_legal);
    }
    EXPECT_TRUE(has_debug_line("a null atom"));
}

}  // namespace obrum_connectivity_tests
