// The LVDS legality of the dvn family: the channel width by family, the
// receiver's DPA settings and the transmitter's clock inversion.

#include "gnx_legality_fixture.h"

#include <orvo_atominfo/wys_info.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OPTIONS = std::map<std::string, std::string>;

// Tests the dvn LVDS legality checks through the shared fixture: the channel-width check on its
// own, the receiver visitor and the transmitter visitor. Atoms come from atom_of with the RX or TX
// type and an option map, and the family number passed to check or run_legality picks the width
// rule. The receiver cases show that a failed step ends the visit, except that the lock window is
// still tested after a missing lock count. The transmitter cases show a clock-inversion warning
// that leaves the atom legal.
constexpr int RX = 10307;
constexpr int TX = 10308;

class DvnLvdsLegality : public LegalityFixture
{
protected:
    // The unit name carried by messages posted for atoms built with atom_of. The range and
    // transmitter cases expect it as an argument.
    std::string unit() const { return "atom"; }
};

TEST_F(DvnLvdsLegality, WidthRuleByFamily)
{
    const char* width = WYS_ZUMBER_LVDS_CHANNEL_WIDTH;
    const char* dpa = WYS_HEVRIN_LVDS_RX_ENABLE_DPA;
    struct CASE
    {
        int family;
        bool receiver;
        OPTIONS options;
        std::vector<std::uint32_t> ids;
    };
    // In family 68 a receiver passes at 4 and a transmitter at 10. Receiver 3 gives 14178 and
    // transmitter 11 gives 14179. A value too large for 32 bits is reported like an out-of-range
    // width, not like the unparsable "wide". In family 11 a width of 9 is refused only for a
    // receiver with DPA on, in any letter case. Family 5 accepts even an unparsable width.
    const CASE cases[] = {
        {68, true, {{width, "4"}}, {}},
        {68, false, {{width, "10"}}, {}},
        {68, true, {{width, "3"}}, {14178}},
        {68, false, {{width, "11"}}, {14179}},
        {68, true, {{width, "99999999999"}}, {14178}},
        {68, true, {}, {14008}},
        {68, false, {{width, "wide"}}, {14003}},
        {11, true, {{width, "8"}, {dpa, "on"}}, {}},
        {11, true, {{width, "9"}, {dpa, "ON"}}, {14178}},
        {11, true, {{width, "9"}, {dpa, "off"}}, {}},
        {11, false, {{width, "9"}, {dpa, "on"}}, {}},
        {11, true, {{width, "9"}, {dpa, "sometimes"}}, {14177}},
        {5, true, {{width, "none at all"}}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + (c.receiver ? " receiver" : " transmitter"));
        bool result = false;
        // run_legality builds the atom and hands it to the lambda, which records the boolean the
        // width check returns.
        const OUTCOME outcome =
            run_legality(m_builder.build(atom_of(c.receiver ? RX : TX, c.options)), c.family,
                         [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) { result = v.check_dvn_lvds_channel_width(a, c.receiver); });
        // The returned boolean must agree with the messages: true exactly when none was posted.
        EXPECT_EQ(result, c.ids.empty());
        EXPECT_EQ(outcome.ids(), c.ids);
        // Only the two range messages are checked for their argument, which must be the unit name
        // alone.
        if (!c.ids.empty() && (c.ids[0] == 14178 || c.ids[0] == 14179)) {
            ASSERT_FALSE(outcome.posted.empty());
            EXPECT_EQ(outcome.posted[0].args, std::vector<std::string>{unit()});
        }
    }
    // A null atom must stop with the condition text rather than return false.
    const auto stop = stop_of([] { legality().check_dvn_lvds_channel_width(nullptr, true); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != NULL");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_dvn");
}

TEST_F(DvnLvdsLegality, ReceiverStopsAtTheFirstFailedStepButTestsTheLockWindowAnyway)
{
    const char* width = WYS_ZUMBER_LVDS_CHANNEL_WIDTH;
    const char* dpa = WYS_HEVRIN_LVDS_RX_ENABLE_DPA;
    const char* raw = WYS_HEVRIN_LVDS_RX_DPLL_RAWPERROR;
    const char* count = WYS_HEVRIN_LVDS_RX_DPLL_LOCKCNT;
    const char* window = WYS_HEVRIN_LVDS_RX_DPLL_LOCKWIN;
    struct CASE
    {
        const char* what;
        int family;
        OPTIONS options;
        std::vector<std::uint32_t> ids;
    };
    // DPA on is refused in families 5 and 68. In family 11 the lock count must be 64 unless the
    // raw phase error is on. A missing raw-phase-error option ends the visit before the window is
    // read, but a missing lock count does not. A window of 300 ps or an unparsable one is refused,
    // while 400 ps and 0.2 ns pass.
    const CASE cases[] = {
        {"other family, DPA on", 5, {{dpa, "on"}}, {14182}},
        {"other family, DPA off", 5, {{dpa, "off"}}, {}},
        {"family 68, DPA on", 68, {{width, "8"}, {dpa, "on"}}, {14182}},
        {"bad width stops", 68, {{width, "2"}, {dpa, "on"}}, {14178}},
        {"bad DPA text stops", 5, {{dpa, "yes"}}, {14177}},
        {"lock count 64", 11, {{width, "8"}, {dpa, "on"}, {raw, "off"}, {count, "64"}}, {}},
        {"lock count 48", 11, {{width, "8"}, {dpa, "on"}, {raw, "off"}, {count, "48"}}, {14180}},
        {"lock count 0", 11, {{width, "8"}, {dpa, "on"}, {raw, "off"}, {count, "0"}}, {14180}},
        {"raw phase error takes any count", 11, {{width, "8"}, {dpa, "on"}, {raw, "on"}, {count, "48"}}, {}},
        {"raw phase error missing ends it", 11, {{width, "8"}, {dpa, "on"}, {count, "48"}, {window, "300 ps"}},
         {14008}},
        {"lock count missing, window still tested", 11, {{width, "8"}, {dpa, "on"}, {raw, "off"}, {window, "300 ps"}},
         {14008, 14181}},
        {"bad count, legal window", 11, {{width, "8"}, {dpa, "on"}, {raw, "off"}, {count, "3"}, {window, "400 ps"}},
         {14180}},
        {"window of 0.2 ns", 11, {{width, "8"}, {dpa, "on"}, {raw, "on"}, {count, "1"}, {window, "0.2 ns"}}, {}},
        {"window that does not parse", 11, {{width, "8"}, {dpa, "on"}, {raw, "on"}, {count, "1"}, {window, "soon"}},
         {14181}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = check(atom_of(RX, c.options), &LEGALITY::visit_dvn_lvds_rx, c.family);
        EXPECT_EQ(outcome.ids(), c.ids);
        // As in the width test, legality matches an empty id list.
        EXPECT_EQ(outcome.legal, c.ids.empty());
    }
}

TEST_F(DvnLvdsLegality, TransmitterWarnsOfAnIgnoredClockInversion)
{
    const char* bypass = WYS_DVN_LVDS_TX_BYPASS_SERIALIZER;
    const char* invert = WYS_DVN_LVDS_TX_INVERT_CLOCK;
    struct CASE
    {
        OPTIONS options;
        bool legal;
        std::vector<POSTED> posted;
    };
    // Inversion without bypass, or with bypass absent, posts warning 14275 (option name, then
    // unit) and stays legal. Bypass true silences it. An unparsable bool in either option posts
    // 14004 with the unit first and makes the atom illegal.
    const CASE cases[] = {
        {{{invert, "TRUE"}, {bypass, "false"}}, true, {p(14275, {invert, "atom"})}},
        {{{invert, "true"}}, true, {p(14275, {invert, "atom"})}},
        {{{invert, "true"}, {bypass, "TRUE"}}, true, {}},
        {{{invert, "false"}}, true, {}},
        {{{invert, "false"}, {bypass, "maybe"}}, false, {p(14004, {"atom", bypass})}},
        {{{invert, "yes"}, {bypass, "false"}}, false, {p(14004, {"atom", invert})}},
    };
    for (const CASE& c : cases) {
        const OUTCOME outcome = check(atom_of(TX, c.options), &LEGALITY::visit_dvn_lvds_tx, 5);
        EXPECT_EQ(outcome.legal, c.legal);
        EXPECT_EQ(outcome.posted, c.posted);
    }
    // A failed width stops before the parameters are read.
    const OUTCOME width = check(atom_of(TX, {{invert, "yes"}}), &LEGALITY::visit_dvn_lvds_tx, 68);
    // In family 68 a missing width gives 14008 alone, so the unparsable inversion text is never
    // reported.
    EXPECT_EQ(width.ids(), std::vector<std::uint32_t>{14008});
    EXPECT_FALSE(width.legal);
}

}  // namespace
