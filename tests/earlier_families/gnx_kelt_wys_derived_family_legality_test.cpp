// The legality operations of the families that reuse other families' checks
// (kpz, lusket, jvw, miskelv): each gives exactly what its target gives on
// the same atom after its own null check; the miskelv LUT-RAM and RAM block
// sit behind their switches. (The LVDS receivers' flag: the forwarding test.)

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"
#include "gnx_ram_block_baselines.h"
#include "gnx_ram_vocabulary.h"

#include "gnx_kelt_wys_config_block.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace derived_family_legality_test {
namespace {

using namespace gnx_legality_test;
using namespace gnx_earlier_vocabulary;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OP = void (LEGALITY::*)(GNX_KELT_WYSIWYG*);
using CALL = std::function<void(LEGALITY&, GNX_KELT_WYSIWYG*)>;
using MAKE = std::function<GNX_KELT_WYSIWYG*(const std::vector<int>&, const std::vector<int>&)>;

// The atom name that run gives each built atom as the last part of "top|atom".
constexpr const char* N = "atom";
constexpr int OBRUM_LUTRAM = 10380;
// Passed as the family for the RAM cases only; every other case runs with family 0.
constexpr int LARGE_FAMILY = 7;
// The file names that a stop is expected to report for each derived family's operations.
constexpr const char* KPZ = "gnx_kelt_wys_add_kpz";
constexpr const char* LUSKET = "gnx_kelt_wys_add_lusket";
constexpr const char* JVW = "gnx_kelt_wys_add_jvw";
constexpr const char* MISKELV = "gnx_kelt_wys_add_miskelv";
// Two null-check condition texts; which one a stop reports depends on the operation. The miskelv
// I/O buffers use a third, "wys != NULL", written in their cases.
constexpr const char* KELT = "kelt_wysiwyg != 0";
constexpr const char* WYS = "wys != 0";
// Switches read by the miskelv LUT-RAM and RAM-block operations; both are off unless a test sets
// them.
constexpr const char* LUTRAM_SWITCH = "disable_kelt_lutram_legality_check";
constexpr const char* RAM_SWITCH = "gnx_kelt_dont_ie_on_miskelv_ram";
// The stop condition that the miskelv RAM block reports while its switch is off.
constexpr const char* MISKELV_RAM_STOP = "Illegal Miskel V RAM KELT. It should reuse Tovren V RAM";

// SetUp installs the DDIO, the RAM and the obrum remote-update descriptions, because one test here
// builds atoms of all these kinds.
class DerivedFamilyLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        describe_ddio();
        gnx_test::install_ram_vocabulary();
        gnx_test::install_obrum_ram_vocabulary();
        describe_obrum_rublock();
    }

    // A maker that builds the atom as the given class, for operations that read a specific atom
    // class such as the remote-update block.
    template <class CLASS>
    MAKE of_class(int type)
    {
        return m_builder.of_class<CLASS>(type);
    }
    // Builds a fresh atom under the hierarchical name "top|atom", using the given maker when it is
    // set, and runs one call on it in the given family.
    OUTCOME run(const ATOM& desc, const MAKE& make, const CALL& call, int family = 0)
    {
        return run_legality(m_builder.build(desc, "top|atom", make), family, call);
    }
};

// Wraps a member-function pointer in a CALL, so a forwarding operation and a target written as a
// lambda can be run through the same run helper.
CALL op(OP operation)
{
    return [operation](LEGALITY& v, GNX_KELT_WYSIWYG* a) { (v.*operation)(a); };
}

// The obrum LUT-RAM: 32 words of one bit on five address terms, without its logical name.
ATOM obrum_lutram()
{
    ATOM m;
    m.type = OBRUM_LUTRAM;
    m.with(gnx_test::lutram_32x1());
    m.with({{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt}});
    m.port(20, {SIG}).port(37, std::vector<TERM>(5, SIG)).port(38, std::vector<TERM>(5, SIG)).port(7, {SIG});
    return m.port(8, {SIG}).output(3, true);
}
// The current families' LUT-RAM (32 x 1) with a last address beyond its depth.
ATOM current_lutram()
{
    ATOM m;
    m.type = gnx_test::LUTRAM_TYPE;
    m.with(gnx_test::lutram_32x1());
    m.with({{WYS_DV_EC_LAST_ADDRESS, "40"}});
    return m.port(83, {SIG}).port(109, std::vector<TERM>(5, SIG)).port(35, {SIG}).port(8, {SIG});
}

// For each case the target and the forwarding operation run on separately built copies of the same
// atom. The test then compares the legal flag, the posted and listed messages and the debug lines,
// and finally checks the stop that a null atom causes.
TEST_F(DerivedFamilyLegality, EachOperationGivesItsTargetsOutcomeAfterItsOwnNullCheck)
{
    struct CASE
    {
        const char* what;
        OP operation;
        CALL target;
        ATOM atom;
        const char* null_text;
        const char* unit;
        // An empty maker leaves run to build with m_builder's own choice of class.
        MAKE make = {};
        int family = 0;
        const char* switch_on = nullptr;
    };
    // An atom of the wrong class stands in for what the DSP checks read: it
    // clears the flag and names the class it expected.
    const ATOM plain_mac = atom_of(10303, {});
    // A bogus clock type gives the clock-buffer target something to report.
    const ATOM clkbuf = atom_of(OBRUM_CLKBUF, {{WYS_TOLV_CLKBUF_CLOCK_TYPE, "bogus"}});
    // The single-port RAM block with ECC enabled is checked in LARGE_FAMILY.
    const ATOM ram = gnx_test::ram_block_single_port(gnx_test::OBRUM_RAM_TYPE).with({{"enable_ecc", "TRUE"}});
    const ATOM width = atom_of(10384, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "11"}});
    const ATOM tx = atom_of(10385, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "4"}, {WYS_TOLV_LVDS_TX_INVERT_CLOCK, "true"}});
    // A bad value in the type's table; the register breaks the power-up rule too.
    const ATOM table = atom_of(OBRUM_DDIO, {{DDIO_SPEED, "medium"}});
    // The same bad speed plus a high power-up with a clear reset, so the obrum DDIO targets report
    // both the table value and the power-up rule.
    const ATOM ddio =
        atom_of(OBRUM_DDIO, {{DDIO_SPEED, "medium"}, {DDIO_POWER_UP, "high"}, {DDIO_ASYNC_RESET, "clear"}});
    // The kpz CRC operation is expected to match check_tolv_crcblock called with 1, and a divider
    // of 3 gives that check something to report.
    const ATOM crc = atom_of(10367, {{WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, "3"}});
    // The remote-update block is built through rublock_class, so the check sees an atom of the
    // class it reads.
    ATOM rublock = atom_of(OBRUM_RUBLOCK, {});
    rublock.port(7, {SIG}).port(259, {OPEN}).port(261, {SIG});
    const MAKE rublock_class = of_class<GNX_KELT_WYSIWYG_RUBLOCK>(OBRUM_RUBLOCK);
    // The stub operations ignore the illegal option; they only write a debug line, so the debug
    // comparison carries these cases.
    const ATOM stub = atom_of(10330, {{"anything", "illegal"}});
    const ATOM current_ram =
        gnx_test::ram_block_dual_port(gnx_test::TOVRENV_RAM_TYPE).with({{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt}});
    // For the I/O buffers and the jvw LUT-RAM the target is the table check itself, so the
    // forwarding operation must add nothing beyond it.
    const CALL table_check = [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_param_values(a); };
    // Passes 1 explicitly as the second argument to the CRC check.
    const CALL crc_from_1 = [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_tolv_crcblock(a, 1); };

    const CASE cases[] = {
        {"kpz clock buffer", &LEGALITY::visit_kpz_clkbuf, op(&LEGALITY::visit_obrum_clkbuf), clkbuf, KELT, KPZ},
        {"kpz RAM", &LEGALITY::visit_kpz_ram, op(&LEGALITY::visit_obrum_ram), ram, KELT, KPZ, {}, LARGE_FAMILY},
        {"kpz multiplier", &LEGALITY::visit_kpz_mac_mult, op(&LEGALITY::check_dvn_mac_mult), plain_mac, KELT, KPZ},
        {"kpz output block", &LEGALITY::visit_kpz_mac_out, op(&LEGALITY::check_dvn_mac_out), plain_mac, KELT, KPZ},
        {"kpz receiver", &LEGALITY::visit_kpz_lvds_rx, op(&LEGALITY::visit_obrum_lvds_rx), width, KELT, KPZ},
        {"kpz transmitter", &LEGALITY::visit_kpz_lvds_tx, op(&LEGALITY::visit_tolv_lvds_tx), tx, KELT, KPZ},
        {"kpz input buffer", &LEGALITY::visit_kpz_io_ibuf, table_check, table, WYS, KPZ},
        {"kpz output buffer", &LEGALITY::visit_kpz_io_obuf, table_check, table, WYS, KPZ},
        {"kpz DDIO in", &LEGALITY::visit_kpz_ddio_in, op(&LEGALITY::visit_obrum_ddio_in), ddio, WYS, KPZ},
        {"kpz DDIO out", &LEGALITY::visit_kpz_ddio_out, op(&LEGALITY::visit_obrum_ddio_out), ddio, WYS, KPZ},
        {"kpz DDIO oe", &LEGALITY::visit_kpz_ddio_oe, op(&LEGALITY::visit_obrum_ddio_oe), ddio, WYS, KPZ},
        {"kpz LUT-RAM", &LEGALITY::visit_kpz_lutram, op(&LEGALITY::visit_obrum_lutram), obrum_lutram(), KELT, KPZ},
        {"kpz CRC block", &LEGALITY::visit_kpz_crcblock, crc_from_1, crc, KELT, KPZ},
        {"kpz remote-update block", &LEGALITY::visit_kpz_rublock, op(&LEGALITY::check_tolv_rublock), rublock, KELT,
         KPZ, rublock_class},
        {"kpz JTAG", &LEGALITY::visit_kpz_jtag, op(&LEGALITY::visit_obrum_jtag), stub, KELT, KPZ},
        {"kpz TSD block", &LEGALITY::visit_kpz_tsdblock, op(&LEGALITY::visit_obrum_tsdblock), stub, KELT, KPZ},
        {"lusket input buffer", &LEGALITY::visit_lusket_io_ibuf, table_check, table, WYS, LUSKET},
        {"lusket output buffer", &LEGALITY::visit_lusket_io_obuf, table_check, table, WYS, LUSKET},
        {"jvw clock buffer", &LEGALITY::visit_jvw_clkbuf, op(&LEGALITY::visit_obrum_clkbuf), clkbuf, KELT, JVW},
        {"jvw RAM", &LEGALITY::visit_jvw_ram, op(&LEGALITY::visit_obrum_ram), ram, KELT, JVW, {}, LARGE_FAMILY},
        {"jvw multiplier", &LEGALITY::visit_jvw_mac_mult, op(&LEGALITY::check_dvn_mac_mult), plain_mac, KELT, JVW},
        {"jvw output block", &LEGALITY::visit_jvw_mac_out, op(&LEGALITY::check_dvn_mac_out), plain_mac, KELT, JVW},
        {"jvw receiver", &LEGALITY::visit_jvw_lvds_rx, op(&LEGALITY::visit_obrum_lvds_rx), width, KELT, JVW},
        {"jvw transmitter", &LEGALITY::visit_jvw_lvds_tx, op(&LEGALITY::visit_tolv_lvds_tx), tx, KELT, JVW},
        {"jvw input buffer", &LEGALITY::visit_jvw_io_ibuf, table_check, table, WYS, JVW},
        {"jvw output buffer", &LEGALITY::visit_jvw_io_obuf, table_check, table, WYS, JVW},
        {"jvw DDIO in", &LEGALITY::visit_jvw_ddio_in, op(&LEGALITY::visit_obrum_ddio_in), ddio, WYS, JVW},
        {"jvw DDIO out", &LEGALITY::visit_jvw_ddio_out, op(&LEGALITY::visit_obrum_ddio_out), ddio, WYS, JVW},
        {"jvw DDIO oe", &LEGALITY::visit_jvw_ddio_oe, op(&LEGALITY::visit_obrum_ddio_oe), ddio, WYS, JVW},
        // Not the obrum LUT-RAM rules: the table check alone.
        {"jvw LUT-RAM", &LEGALITY::visit_jvw_lutram, table_check, table, KELT, JVW},
        {"jvw JTAG", &LEGALITY::visit_jvw_jtag, op(&LEGALITY::visit_obrum_jtag), stub, KELT, JVW},
        {"jvw TSD block", &LEGALITY::visit_jvw_tsdblock, op(&LEGALITY::visit_obrum_tsdblock), stub, KELT, JVW},
        {"miskelv input buffer", &LEGALITY::visit_miskelv_io_ibuf, table_check, table, "wys != NULL", MISKELV},
        {"miskelv output buffer", &LEGALITY::visit_miskelv_io_obuf, table_check, table, "wys != NULL", MISKELV},
        {"miskelv LUT-RAM", &LEGALITY::visit_miskelv_lutram, op(&LEGALITY::check_lutram), current_lutram(), KELT,
         MISKELV},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each run builds its own atom, so the first run leaves no state on the atom that the
        // second one sees.
        const OUTCOME target = run(c.atom, c.make, c.target, c.family);
        const OUTCOME forwarded = run(c.atom, c.make, op(c.operation), c.family);
        // Each atom gives its target something to report.
        EXPECT_FALSE(target.posted.empty() && target.debug.empty());
        EXPECT_EQ(forwarded.legal, target.legal);
        EXPECT_EQ(forwarded.posted, target.posted);
        EXPECT_EQ(forwarded.listed, target.listed);
        EXPECT_EQ(forwarded.debug, target.debug);

        // legality() gives a legality object outside run_legality, so the null call can be made on
        // its own.
        const auto stop = stop_of([&] { (legality().*c.operation)(nullptr); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, c.null_text);
        EXPECT_EQ(stop->file, c.unit);
        EXPECT_EQ(stop->module, "GNX_KELT");
    }
}

// Neither a bad table value nor a port tied to GND changes the result: both operations report
// nothing, write no debug line and leave the flag set. Only their null check stops.
TEST_F(DerivedFamilyLegality, LogicCellAndFlipFlopOfMiskelvCheckOnlyForNull)
{
    ATOM atom = atom_of(OBRUM_DDIO, {{DDIO_SPEED, "medium"}});
    atom.port(2, {GND});
    for (OP operation : {&LEGALITY::visit_miskelv_lcell_comb, &LEGALITY::visit_miskelv_ff}) {
        const OUTCOME outcome = check(atom, operation);
        EXPECT_TRUE(outcome.legal);
        EXPECT_TRUE(outcome.posted.empty());
        EXPECT_TRUE(outcome.debug.empty());
        EXPECT_TRUE(outcome.floated.empty());
        const auto stop = stop_of([&] { (legality().*operation)(nullptr); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, KELT);
        EXPECT_EQ(stop->file, MISKELV);
    }
}

// The kpz and jvw stubs both write the obrum texts as their single debug line, keep the atom legal
// and post nothing.
TEST_F(DerivedFamilyLegality, StubsWriteTheObrumTexts)
{
    const std::pair<OP, const char*> cases[] = {
        {&LEGALITY::visit_kpz_jtag, "Kelt legality checks not implemented for Obrum JTAG"},
        {&LEGALITY::visit_jvw_jtag, "Kelt legality checks not implemented for Obrum JTAG"},
        {&LEGALITY::visit_kpz_tsdblock, "Kelt legality checks not implemented for Obrum TSD block"},
        {&LEGALITY::visit_jvw_tsdblock, "Kelt legality checks not implemented for Obrum TSD block"},
    };
    for (const auto& [operation, line] : cases) {
        SCOPED_TRACE(line);
        const OUTCOME outcome = check(atom_of(10330, {{"anything", "illegal"}}), operation);
        EXPECT_TRUE(outcome.legal);
        EXPECT_TRUE(outcome.posted.empty());
        EXPECT_EQ(outcome.debug, std::vector<std::string>{line});
    }
}

// With the switch off, the LUT-RAM whose last address (40) is past its 32-word depth fails. With
// the switch on it passes, with no message and no debug line.
TEST_F(DerivedFamilyLegality, MiskelvLutramSwitchSkipsTheCheckSilently)
{
    const ATOM illegal = current_lutram();
    const OUTCOME checked = check(illegal, &LEGALITY::visit_miskelv_lutram);
    EXPECT_FALSE(checked.legal);
    EXPECT_FALSE(checked.posted.empty());

    sw_set_bool(LUTRAM_SWITCH, true);
    // Resetting the counts after setting the switch means the count below reflects only the visits
    // in this loop.
    sw_reset_read_counts();
    for (int call = 1; call <= 2; ++call) {
        const OUTCOME skipped = check(illegal, &LEGALITY::visit_miskelv_lutram);
        EXPECT_TRUE(skipped.legal);
        EXPECT_TRUE(skipped.posted.empty());
        EXPECT_TRUE(skipped.debug.empty());
        // One read per visit: the count is 1 after the first call and 2 after the second, so the
        // switch is not cached between visits.
        EXPECT_EQ(sw_read_count(LUTRAM_SWITCH), unsigned(call));  // read on every visit
    }
    // The null check comes first.
    const auto stop = stop_of([] { legality().visit_miskelv_lutram(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, KELT);
    EXPECT_EQ(stop->file, MISKELV);
}

// With the switch off, every visit stops, whether the block is legal or not. With the switch on,
// the visit gives the same outcome as check_ram_block.
TEST_F(DerivedFamilyLegality, MiskelvRamBlockStopsUnlessTheSwitchAllowsTheCurrentCheck)
{
    const ATOM legal = gnx_test::ram_block_dual_port(gnx_test::TOVRENV_RAM_TYPE);
    const ATOM illegal = ATOM(legal).with({{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt}});

    // Off (the default): the internal error even for a legal block, before any message.
    for (const ATOM& atom : {legal, illegal}) {
        GNX_KELT_WYSIWYG* built = m_builder.build(atom);
        // Clearing the log before the visit lets the emptiness check below show that the stop
        // comes before any message is written.
        msg_log_clear();
        const auto stop = stop_of([&] { legality().visit_miskelv_ram_block(built); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, MISKELV_RAM_STOP);
        EXPECT_EQ(stop->file, MISKELV);
        EXPECT_EQ(stop->module, "GNX_KELT");
        EXPECT_TRUE(gnx_test::messages().empty());
    }

    // On: exactly the current families' RAM-block check, its null test included.
    sw_set_bool(RAM_SWITCH, true);
    for (const ATOM& atom : {legal, illegal}) {
        const OUTCOME target = check(atom, &LEGALITY::check_ram_block);
        const OUTCOME visited = check(atom, &LEGALITY::visit_miskelv_ram_block);
        EXPECT_EQ(visited.legal, target.legal);
        EXPECT_EQ(visited.posted, target.posted);
        EXPECT_EQ(visited.listed, target.listed);
        EXPECT_EQ(visited.debug, target.debug);
    }
    // Shows the illegal block does post something, so the equal outcomes above are not both empty.
    EXPECT_FALSE(check(illegal, &LEGALITY::check_ram_block).posted.empty());
    // Both null stops must give the same condition and file, which shows the null test is the one
    // check_ram_block makes.
    const auto target_stop = stop_of([] { legality().check_ram_block(nullptr); });
    const auto stop = stop_of([] { legality().visit_miskelv_ram_block(nullptr); });
    ASSERT_TRUE(stop.has_value() && target_stop.has_value());
    EXPECT_EQ(stop->condition, target_stop->condition);
    EXPECT_EQ(stop->file, target_stop->file);
}

}  // namespace
}  // namespace derived_family_legality_test
