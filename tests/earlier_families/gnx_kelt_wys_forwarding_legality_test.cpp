// The legality operations that only forward to another check or write a
// debug line: each gives exactly what its target gives on the same atom,
// with its own null check, and the LVDS receivers' flag is the width result.

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_mac.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forwarding_legality_test {
namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using CALL = std::function<void(LEGALITY&, GNX_KELT_WYSIWYG*)>;
using MAKE = std::function<GNX_KELT_WYSIWYG*(const std::vector<int>&, const std::vector<int>&)>;

// Compares each forwarding legality operation with its target. Both run on atoms built from the
// same description, and the tests require equal legality flags, posted messages, listed items and
// debug lines. Each target must report something, so the comparison is never between two silent
// runs. Further tests pin the CRC blocks' divider range, the LVDS receivers' width result
// overwriting the flag, the stubs that only write a debug line, and the condition text and unit
// where each null atom stops. run builds the atom at top|atom, through a class-specific maker when
// one is given, and hands it to run_legality.
constexpr const char* N = "atom";
using gnx_earlier_vocabulary::OBRUM_RUBLOCK;

class ForwardingLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        // This runs after the base SetUp, so the obrum remote-update description is added to the
        // freshly prepared state and OBRUM_RUBLOCK atoms can be built.
        gnx_earlier_vocabulary::describe_obrum_rublock();
    }

    // Makes the atom of class CLASS.
    template <class CLASS>
    MAKE of_class(int type)
    {
        return m_builder.of_class<CLASS>(type);
    }
    // An empty MAKE leaves the builder to choose the atom's class; family defaults to 0.
    OUTCOME run(const ATOM& desc, const MAKE& make, const CALL& call, int family = 0)
    {
        return run_legality(m_builder.build(desc, "top|atom", make), family, call);
    }
};

// Wraps a member-function pointer in a CALL, so rows can mix plain operations with lambdas such as
// crc_from_1.
CALL op(void (LEGALITY::*operation)(GNX_KELT_WYSIWYG*))
{
    return [operation](LEGALITY& v, GNX_KELT_WYSIWYG* a) { (v.*operation)(a); };
}

TEST_F(ForwardingLegality, EachForwardingOperationGivesItsTargetsOutcome)
{
    struct CASE
    {
        const char* what;
        CALL forwarder;
        CALL target;
        ATOM atom;
        MAKE make;
    };
    // An atom of the wrong class stands in for what the DSP checks read: it
    // clears the flag and names the class it expected.
    ATOM plain_mac = atom_of(10303, {});
    // Width 11 is out of range (see the receiver test below), so the receiver target posts a
    // message.
    ATOM width = atom_of(10384, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "11"}});
    ATOM tx = atom_of(10385, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "4"}, {WYS_TOLV_LVDS_TX_INVERT_CLOCK, "true"}});
    // Divider 3 is not a power of 2, so the CRC check posts its range message.
    ATOM crc = atom_of(10367, {{WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, "3"}});
    // A warning and an error of the pendraii clock buffer's check.
    ATOM clkbuf = atom_of(10481, {{WYS_TOLV_CLKBUF_CLOCK_TYPE, WYS_TOLV_CLKBUF_LCLK},
                                  {WYS_PENDRAII_CLKBUF_ENA_REGISTER_MODE, "rising_edge"}});
    // A plain atom of a PLL type is no PLL: the PLL check refuses it.
    ATOM pll = atom_of(10485, {});
    ATOM rublock = atom_of(OBRUM_RUBLOCK, {});
    rublock.port(7, {SIG}).port(259, {OPEN}).port(261, {SIG});
    // The CRC check takes a second argument; both CRC rows bind it to 1, which is the lower end of
    // the divider range the CRC test requires.
    const CALL crc_from_1 = [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_tolv_crcblock(a, 1); };
    // Several operations share one target: four multipliers go to check_dvn_mac_mult and four
    // output blocks go to check_dvn_mac_out. The tolv receiver's target is itself the obrum visit
    // operation.
    const CASE cases[] = {
        {"dvn multiplier", op(&LEGALITY::visit_dvn_mac_mult), op(&LEGALITY::check_dvn_mac_mult), plain_mac, {}},
        {"obrum multiplier", op(&LEGALITY::visit_obrum_mac_mult), op(&LEGALITY::check_dvn_mac_mult), plain_mac, {}},
        {"calder multiplier", op(&LEGALITY::visit_calder_mac_mult), op(&LEGALITY::check_dvn_mac_mult), plain_mac, {}},
        {"unnamed multiplier", op(&LEGALITY::visit_earlier_mac_mult_139), op(&LEGALITY::check_dvn_mac_mult), plain_mac,
         {}},
        {"dvn output block", op(&LEGALITY::visit_dvn_mac_out), op(&LEGALITY::check_dvn_mac_out), plain_mac, {}},
        {"obrum output block", op(&LEGALITY::visit_obrum_mac_out), op(&LEGALITY::check_dvn_mac_out), plain_mac, {}},
        {"calder output block", op(&LEGALITY::visit_calder_mac_out), op(&LEGALITY::check_dvn_mac_out), plain_mac, {}},
        {"unnamed output block", op(&LEGALITY::visit_earlier_mac_out_140), op(&LEGALITY::check_dvn_mac_out), plain_mac,
         {}},
        {"obrum transmitter", op(&LEGALITY::visit_obrum_lvds_tx), op(&LEGALITY::visit_tolv_lvds_tx), tx, {}},
        {"obrum CRC block", op(&LEGALITY::visit_obrum_crcblock), crc_from_1, crc, {}},
        {"pendraii CRC block", op(&LEGALITY::visit_pendraii_crcblock), crc_from_1, crc, {}},
        {"obrum remote-update block", op(&LEGALITY::visit_obrum_rublock), op(&LEGALITY::check_tolv_rublock), rublock,
         of_class<GNX_KELT_WYSIWYG_RUBLOCK>(OBRUM_RUBLOCK)},
        {"tolv receiver", op(&LEGALITY::visit_tolv_lvds_rx), op(&LEGALITY::visit_obrum_lvds_rx), width, {}},
        {"pendraii clock buffer", op(&LEGALITY::visit_pendraii_clkbuf), op(&LEGALITY::check_pendraii_clkbuf), clkbuf,
         {}},
        {"pendraii PLL", op(&LEGALITY::visit_pendraii_pll), op(&LEGALITY::check_tolv_pll), pll, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME target = run(c.atom, c.make, c.target);
        // Each run builds a fresh atom from the description, so nothing left by the target's run
        // can affect the forwarder's result.
        const OUTCOME forwarded = run(c.atom, c.make, c.forwarder);
        // Each atom gives its target something to report.
        EXPECT_FALSE(target.posted.empty() && target.debug.empty());
        EXPECT_EQ(forwarded.legal, target.legal);
        EXPECT_EQ(forwarded.posted, target.posted);
        EXPECT_EQ(forwarded.listed, target.listed);
        EXPECT_EQ(forwarded.debug, target.debug);
    }
}

TEST_F(ForwardingLegality, CrcBlocksTakeTheDividerFromOne)
{
    const std::string rule = "a power of 2 integer in the range 1 to 256";
    // Both CRC operations must accept 1, 2 and 256 and refuse 3, posting the same message that
    // names the divider and the rule.
    for (auto operation : {&LEGALITY::visit_obrum_crcblock, &LEGALITY::visit_pendraii_crcblock}) {
        for (const char* divider : {"1", "2", "256"})
            EXPECT_TRUE(check(atom_of(10367, {{WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, divider}}), operation).legal)
                << divider;
        const OUTCOME three = check(atom_of(10367, {{WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, "3"}}), operation);
        EXPECT_FALSE(three.legal);
        EXPECT_EQ(three.posted,
                  std::vector<POSTED>{p(14271, {N, WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, "3", rule})});
    }
}

TEST_F(ForwardingLegality, LvdsReceiverFlagIsTheWidthResult)
{
    const char* const W = WYS_ZUMBER_LVDS_CHANNEL_WIDTH;
    struct CASE
    {
        std::optional<std::string> width;
        bool legal;
        std::vector<POSTED> expected;
    };
    // Widths 3 and 10 pass, while 2 and 11 fail with one message. An absent width and a
    // non-numeric width post different messages that name the parameter.
    const CASE cases[] = {
        {"3", true, {}},
        {"10", true, {}},
        {"11", false, {p(14178, {N})}},
        {"2", false, {p(14178, {N})}},
        {std::nullopt, false, {p(14008, {N, W})}},
        {"wide", false, {p(14003, {N, W})}},
    };
    for (auto operation : {&LEGALITY::visit_obrum_lvds_rx, &LEGALITY::visit_tolv_lvds_rx, &LEGALITY::visit_kpz_lvds_rx,
                           &LEGALITY::visit_jvw_lvds_rx}) {
        for (const CASE& c : cases) {
            SCOPED_TRACE(c.width.value_or("(absent)"));
            ATOM atom = atom_of(10384, {});
            // A nullopt leaves the width parameter absent from the atom.
            atom.with({{W, c.width}});
            // The result replaces the flag: a legal width sets it even when it was false before.
            for (bool before : {true, false}) {
                const OUTCOME outcome = run_legality(m_builder.build(atom), 0, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
                    // The flag is set before the operation runs, so each expectation shows the
                    // operation overwrites it instead of only clearing it.
                    v.m_legal = before;
                    (v.*operation)(a);
                });
                EXPECT_EQ(outcome.legal, c.legal);
                EXPECT_EQ(outcome.posted, c.expected);
            }
        }
    }
}

TEST_F(ForwardingLegality, StubsWriteTheirDebugLineOnly)
{
    // The tolv JTAG stub writes the same line as dvn.
    const std::pair<void (LEGALITY::*)(GNX_KELT_WYSIWYG*), const char*> cases[] = {
        {&LEGALITY::visit_dvn_jtag, "Kelt legality checks not implemented for Dravon JTAG"},
        {&LEGALITY::visit_tolv_jtag, "Kelt legality checks not implemented for Dravon JTAG"},
        {&LEGALITY::visit_obrum_jtag, "Kelt legality checks not implemented for Obrum JTAG"},
        {&LEGALITY::visit_obrum_tsdblock, "Kelt legality checks not implemented for Obrum TSD block"},
        {&LEGALITY::visit_pendraii_jtag, "Kelt legality checks not implemented for Pendra II JTAG"},
    };
    // The atom carries an unknown parameter and a grounded port, so a real check would have
    // something to report; the stubs must still post nothing and keep the flag legal.
    ATOM atom = atom_of(10312, {{"anything", "illegal"}});
    atom.port(7, {GND});
    for (const auto& [operation, line] : cases) {
        SCOPED_TRACE(line);
        const OUTCOME outcome = check(atom, operation);
        EXPECT_TRUE(outcome.legal);
        EXPECT_TRUE(outcome.posted.empty());
        EXPECT_TRUE(outcome.floated.empty());
        EXPECT_EQ(outcome.debug, std::vector<std::string>{line});
    }
}

TEST_F(ForwardingLegality, NullAtomsStopAtTheirOwnCheck)
{
    struct CASE
    {
        void (LEGALITY::*operation)(GNX_KELT_WYSIWYG*);
        const char* text;
        const char* unit;
    };
    // The texts differ in spacing and spelling and are compared exactly. Several units are the
    // visited family's, but the RAM block stops in the tolv unit.
    const CASE cases[] = {
        {&LEGALITY::visit_obrum_crcblock, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_obrum"},
        {&LEGALITY::visit_obrum_rublock, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_obrum"},
        {&LEGALITY::visit_pendraii_crcblock, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_pendraii"},
        // The clock buffer has no check of its own: the stop is its target's.
        {&LEGALITY::visit_pendraii_clkbuf, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_pendraii"},
        {&LEGALITY::visit_pendraii_pll, "wys != 0", "gnx_kelt_wys_add_pendraii"},
        // The pendraii I/O and RAM block: the RAM block stops in the tolv
        // check it runs first.
        {&LEGALITY::visit_pendraii_io, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_pendraii"},
        {&LEGALITY::visit_pendraii_ram, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_tolv"},
    };
    for (const CASE& c : cases) {
        // legality() is the fixture's visitor; each operation is called on it with a null atom.
        const auto stop = stop_of([&] { (legality().*c.operation)(nullptr); });
        ASSERT_TRUE(stop.has_value()) << c.text;
        EXPECT_EQ(stop->condition, c.text);
        EXPECT_EQ(stop->file, c.unit);
    }
}

}  // namespace
}  // namespace forwarding_legality_test
