// Leaving extended mode of the eight-input logic cell: H tied to a constant,
// at most six distinct signals, the slot order, the joined mask, and the
// cell's function over every value of its signals.

#include "gnx_sorvane_fixture.h"

#include <random>

namespace {

using namespace gnx_kelt_lcell;

class SorvaneExtendedMode : public SorvaneFixture
{
protected:
    // Signals and a reader of the cell's combinational out, to compare the
    // cell's function before and after.
    struct PROBE
    {
        // Each signal is a separate driver node; reader is a node reading the cell's COMB_OUT.
        std::vector<GNX_KELT_NODE*> signals;
        GNX_KELT_NODE* reader = nullptr;
        std::vector<std::vector<bool>> table() const
        {
            // Evaluates the reader over every value of the signals. Comparing the tables before
            // and after a sweep shows whether the cell's function is unchanged.
            return gnx_test::LCELL_EVALUATOR(signals, {reader}).truth_tables();
        }
    };
    // Makes `signals` fresh drivers and a reader. It must be called before the sweep so that the
    // "before" table reads the unchanged cell.
    PROBE probe(GNX_KELT_WYSIWYG* c, unsigned signals)
    {
        PROBE p;
        for (unsigned k = 0; k < signals; ++k) p.signals.push_back(driver());
        p.reader = use(c, COMB_OUT)->get_my_node();
        return p;
    }
    // Returns the output term of signal k, the term that the cell's inputs are driven from.
    static GNX_KELT_OTERM* sig(const PROBE& p, unsigned k) { return p.signals[k]->get_output_term(0); }
};

// An extended mask from the function of each half: fn(h, x) with x the half's
// five inputs (A, B, C or F, D or G, E) as bits 0 to 4.
template <class FN>
std::uint64_t extended_mask(FN fn)
{
    // Bit 32*h + x is set when fn(h, x) is true. For example, fn true only at h = 1, x = 0 gives
    // bit 32, so the low 32 bits hold the half for H = 0 and the high 32 bits the half for H = 1.
    std::uint64_t mask = 0;
    for (unsigned h = 0; h < 2; ++h)
        for (unsigned x = 0; x < 32; ++x)
            if (fn(h, x)) mask |= std::uint64_t{1} << (32 * h + x);
    return mask;
}

// The mask made independent of the open inputs in each half that reads them.
std::uint64_t reading_no_open_input(std::uint64_t mask, const bool (&open)[8])
{
    // Only A to G, indexes 0 to 6, are made free here. These tests never mark H, index 7, as open.
    for (unsigned k = 0; k < 7; ++k)
        if (open[k]) mask = extended_mask_free_of(mask, k);
    return mask;
}

// ---- H tied to a constant ------------------------------------------------------------------

TEST_F(SorvaneExtendedMode, HOnGndTakesTheLowHalfAndCopiesCAndDIntoFAndG)
{
    // This switch makes the sweep write the lines compared below.
    set_switch("explain_sorvane_sweep", true);
    const std::uint64_t mask = 0x0123456789ABCDEF;
    GNX_KELT_WYSIWYG* c = sorvane(mask, true);
    const PROBE p = probe(c, 2);
    drive(in(c, DATA_C), sig(p, 0), true);
    in(c, DATA_D)->set_vcc();
    drive(in(c, DATA_F), sig(p, 1));
    in(c, DATA_H)->set_gnd();
    const auto before = p.table();

    EXPECT_TRUE(c->sweep_sorvane_extended_mode());
    // With H on GND only the low half 0x89ABCDEF is ever selected, so it fills both halves. The
    // cell then reads C and D through F and G in either half.
    EXPECT_EQ(c->get_lut_mask(), 0x89ABCDEF89ABCDEFu);
    EXPECT_FALSE(c->mode_is_set(MODE_EXTENDED_LUT));
    // F takes C's signal together with C's inversion, and G takes D's VCC. F's old signal is
    // dropped.
    EXPECT_EQ(in(c, DATA_F)->get_source(), sig(p, 0));
    EXPECT_TRUE(in(c, DATA_F)->is_inverted());
    EXPECT_TRUE(in(c, DATA_G)->is_vcc());
    EXPECT_EQ(in(c, DATA_C)->get_source(), sig(p, 0)) << "C keeps its connection";
    EXPECT_FALSE(in(c, DATA_H)->is_connected());
    EXPECT_TRUE(in(c, DATA_H)->is_inverted()) << "disconnecting leaves the inversion bit";
    EXPECT_EQ(p.table(), before);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           step_line("Sorvane lutmask extmode sweep modified node %s (%d)", c),
                           masks_line(mask, 0x89ABCDEF89ABCDEF)}));
    EXPECT_NODES_SOUND(m_nodes);
}

TEST_F(SorvaneExtendedMode, HOnVccTakesTheHighHalfAndDisconnectsCForAnOpenF)
{
    GNX_KELT_WYSIWYG* c = sorvane(0x0123456789ABCDEF, true);
    const PROBE p = probe(c, 2);
    drive(in(c, DATA_C), sig(p, 0), true);
    drive(in(c, DATA_G), sig(p, 1), true);
    in(c, DATA_H)->set_vcc();

    EXPECT_TRUE(c->sweep_sorvane_extended_mode());
    // With H on VCC only the high half 0x01234567 is ever selected, and it is copied into both
    // halves.
    EXPECT_EQ(c->get_lut_mask(), 0x0123456701234567u);
    EXPECT_FALSE(in(c, DATA_C)->is_connected());
    EXPECT_TRUE(in(c, DATA_C)->is_inverted()) << "disconnecting leaves the inversion bit";
    // D takes G's signal and its inversion.
    EXPECT_EQ(in(c, DATA_D)->get_source(), sig(p, 1));
    EXPECT_TRUE(in(c, DATA_D)->is_inverted());
    EXPECT_FALSE(in(c, DATA_H)->is_connected());
    EXPECT_NODES_SOUND(m_nodes);
}

TEST_F(SorvaneExtendedMode, NormalCellsAndCellsWithoutHAreLeftAlone)
{
    // A cell that is not in extended mode is not touched: the sweep reports no change and H stays
    // on GND.
    GNX_KELT_WYSIWYG* normal = sorvane(0x1234, false);
    in(normal, DATA_H)->set_gnd();
    EXPECT_FALSE(normal->sweep_sorvane_extended_mode());
    EXPECT_TRUE(in(normal, DATA_H)->is_gnd());

    GNX_KELT_WYSIWYG* no_h = loaded(SORVANE, {12, 13, 14, 15, 16, 17, 18}, ALL_OUTPUTS);
    no_h->set_mode(MODE_EXTENDED_LUT);
    // Without an H input the cell stays extended and the sweep reports no change.
    EXPECT_FALSE(no_h->sweep_sorvane_extended_mode());
    EXPECT_TRUE(no_h->mode_is_set(MODE_EXTENDED_LUT));
}

// ---- at most six signals -----------------------------------------------------------------------

TEST_F(SorvaneExtendedMode, SevenDistinctSignalsStayExtended)
{
    const std::uint64_t mask = 0xFEDCBA9876543210;
    GNX_KELT_WYSIWYG* c = sorvane(mask, true);
    const PROBE p = probe(c, 7);
    for (unsigned k : {0u, 1u, 2u, 3u, 4u, 5u}) drive(in(c, data_port(k)), sig(p, k));
    drive(in(c, DATA_H), sig(p, 6));

    // Seven distinct signals do not fit into six slots, so neither the mask nor any connection
    // changes.
    EXPECT_FALSE(c->sweep_sorvane_extended_mode());
    EXPECT_EQ(c->get_lut_mask(), mask);
    EXPECT_TRUE(c->mode_is_set(MODE_EXTENDED_LUT));
    for (unsigned k : {0u, 1u, 2u, 3u, 4u, 5u}) EXPECT_EQ(in(c, data_port(k))->get_source(), sig(p, k));
    EXPECT_EQ(in(c, DATA_H)->get_source(), sig(p, 6));
}

TEST_F(SorvaneExtendedMode, AAndHOnOneSignalWithEGiveTwoSlots)
{
    set_switch("explain_sorvane_sweep", true);
    // s on A and H, t on E: the cell is s xor t (low half E, high half not E).
    const std::uint64_t mask = extended_mask([](unsigned h, unsigned x) { return bool(x & 16) != bool(h); });
    GNX_KELT_WYSIWYG* c = sorvane(mask, true);
    const PROBE p = probe(c, 2);
    drive(in(c, DATA_A), sig(p, 0));
    drive(in(c, DATA_H), sig(p, 0));
    drive(in(c, DATA_E), sig(p, 1));
    const auto before = p.table();

    EXPECT_TRUE(c->sweep_sorvane_extended_mode());
    EXPECT_EQ(in(c, DATA_A)->get_source(), sig(p, 1)) << "E's signal on slot 0";
    EXPECT_EQ(in(c, DATA_B)->get_source(), sig(p, 0)) << "H's signal on the last slot";
    for (unsigned k = 2; k < 8; ++k) EXPECT_FALSE(in(c, data_port(k))->is_connected()) << k;
    // Slot 0 (t) and slot 1 (s) give t xor s, which is the four-row pattern 0110, that is 0x6.
    EXPECT_EQ(c->get_lut_mask(), 0x6666666666666666u) << "the four rows repeated sixteen times";
    EXPECT_EQ(p.table(), before);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           step_line("Sorvane lutmask extmode to normal mode (nin = 2) sweep modified node %s (%d)", c),
                           masks_line(mask, 0x6666666666666666)}));
    EXPECT_NODES_SOUND(m_nodes);
}

TEST_F(SorvaneExtendedMode, SlotsConstantsDuplicatesAndInversions)
{
    // Each case: the cell's inputs (signal index, -1 open, -2 VCC, -3 GND,
    // inverted), then the signals expected on A, B, ... after the step.
    struct INPUT
    {
        int signal;
        bool inverted;
    };
    struct CASE
    {
        const char* what;
        INPUT inputs[8];
        std::vector<int> slots;
    };
    constexpr INPUT OPEN{-1, false}, VCC{-2, false}, GND{-3, false};
    // Each slots vector lists the distinct signals in the order they are given slots, with H's
    // signal last unless an earlier input already carries it. Constants, duplicates and inversions
    // fold into the mask, which is why every slot is expected uninverted.
    const CASE cases[] = {
        {"H inverted alone", {{0, false}, {1, false}, OPEN, OPEN, OPEN, OPEN, OPEN, {2, true}}, {0, 1, 2}},
        {"H inverted, D on H's signal",
         {{0, false}, OPEN, OPEN, {1, false}, {2, true}, OPEN, OPEN, {1, true}},
         {0, 2, 1}},
        {"H inverted, A and F on H's signal",
         {{0, true}, {1, false}, OPEN, OPEN, OPEN, {0, false}, OPEN, {0, true}},
         {1, 0}},
        {"constant and duplicate inputs",
         {VCC, {0, false}, {0, true}, GND, {1, false}, {1, false}, {2, true}, {3, false}},
         {0, 1, 2, 3}},
        {"six signals", {{0, false}, {1, true}, {2, false}, {3, false}, {4, true}, OPEN, OPEN, {5, false}},
         {0, 1, 2, 3, 4, 5}},
        {"H alone", {OPEN, OPEN, OPEN, OPEN, OPEN, OPEN, OPEN, {0, true}}, {0}},
    };
    // The fixed seed makes the random masks the same on every run.
    std::mt19937_64 rng(5);
    for (const CASE& tc : cases) {
        SCOPED_TRACE(tc.what);
        m_nodes.clear();
        // A mask that reads no open input: open inputs fixed at 0 in each half.
        std::uint64_t mask = rng();
        GNX_KELT_WYSIWYG* c = sorvane(0, true);
        const PROBE p = probe(c, 6);
        for (unsigned k = 0; k < 8; ++k) {
            const INPUT& input = tc.inputs[k];
            GNX_KELT_ITERM* iterm = in(c, data_port(k));
            if (input.signal >= 0) drive(iterm, sig(p, unsigned(input.signal)), input.inverted);
            if (input.signal == VCC.signal) iterm->set_vcc();
            if (input.signal == GND.signal) iterm->set_gnd();
        }
        bool open[8] = {};
        for (unsigned k = 0; k < 8; ++k) open[k] = tc.inputs[k].signal == OPEN.signal;
        // Open inputs have no source, so the mask is first made independent of them. The function
        // compared before and after then depends only on the signals.
        mask = reading_no_open_input(mask, open);
        c->set_lut_mask(mask);
        const auto before = p.table();

        ASSERT_TRUE(c->sweep_sorvane_extended_mode());
        EXPECT_EQ(p.table(), before);
        for (unsigned s = 0; s < 8; ++s) {
            const GNX_KELT_ITERM* iterm = in(c, data_port(s));
            EXPECT_FALSE(iterm->is_inverted()) << s;
            if (s < tc.slots.size()) {
                EXPECT_EQ(iterm->get_source(), sig(p, unsigned(tc.slots[s]))) << "slot " << s;
            } else {
                EXPECT_FALSE(iterm->is_connected()) << "slot " << s;
            }
        }
        const unsigned n = unsigned(tc.slots.size());
        // With n slots in use, the new mask must not read slots n to 5.
        if (n < 6) {
            GNX_LUTMASK m(6, c->get_lut_mask());
            for (unsigned k = n; k < 6; ++k) EXPECT_TRUE(m.is_independent_of(k)) << k;
        }
        EXPECT_NODES_SOUND(m_nodes);
    }
}

TEST_F(SorvaneExtendedMode, UnconnectedHIsReportedAndNothingChanges)
{
    GNX_KELT_WYSIWYG* c = sorvane(0x1234, true);
    drive(in(c, DATA_A), signal());
    bool stopped = false;
    // An unconnected H sets stopped and writes a debug line, and the cell keeps its mode and mask.
    EXPECT_FALSE(c->sweep_sorvane_extended_mode(&stopped));
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(c->mode_is_set(MODE_EXTENDED_LUT));
    EXPECT_EQ(c->get_lut_mask(), 0x1234u);
    EXPECT_TRUE(has_line("WYS UID " + c->get_debug_name() +
                         ": \"h_iterm->is_connected()\" does not hold (netlist not checked); the step leaves the cell "
                         "as it is"));
}

// ---- the joined mask ----------------------------------------------------------------------------

TEST(SorvaneJoin, HalvesJoinedOrRepeatedBySlotCount)
{
    struct CASE
    {
        unsigned n;
        std::uint64_t first, second;
        std::uint64_t joined, joined_h_inverted;
    };
    // Each half is 2^(n-1) bits wide. first fills the low bits and second the bits above them, and
    // that 2^n-bit table is repeated to 64 bits. For example, n = 2 with first 0x2 and second 0x1
    // gives 0110 = 0x6 repeated. When H is inverted, the halves swap places.
    const CASE cases[] = {
        {1, 0x1, 0x0, 0x5555555555555555, 0xAAAAAAAAAAAAAAAA},
        {2, 0x2, 0x1, 0x6666666666666666, 0x9999999999999999},
        {3, 0xA, 0x5, 0x5A5A5A5A5A5A5A5A, 0xA5A5A5A5A5A5A5A5},
        {4, 0xF0, 0x0F, 0x0FF00FF00FF00FF0, 0xF00FF00FF00FF00F},
        {5, 0xFFFF, 0x1234, 0x1234FFFF1234FFFF, 0xFFFF1234FFFF1234},
        {6, 0x12345678, 0x9ABCDEF0, 0x9ABCDEF012345678, 0x123456789ABCDEF0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(gnx_kelt_join_sorvane_half_masks(c.n, c.first, c.second, false), c.joined);
        EXPECT_EQ(gnx_kelt_join_sorvane_half_masks(c.n, c.first, c.second, true), c.joined_h_inverted);
    }
}

TEST_F(SorvaneExtendedMode, JoinRefusesTablesThatDoNotFitAndOtherCounts)
{
    // For n = 2 each half is two bits wide, so 0x4 does not fit. For n = 5 each half is sixteen
    // bits wide, so 0x10000 does not fit.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_join_sorvane_half_masks(2, 0x4, 0x0, false),
                               "((~bit_mask) & new_half_masks[0]) == 0");
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_join_sorvane_half_masks(5, 0x0, 0x10000, false),
                               "((~bit_mask) & new_half_masks[1]) == 0");
    // Counts outside 1 to 6 are refused.
    for (unsigned n : {0u, 7u}) EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_join_sorvane_half_masks(n, 0, 0, false),
                                                           "Unexpected mask index");
}

// ---- the function over every value of the signals -------------------------------------------------

TEST_F(SorvaneExtendedMode, RandomCellsKeepTheirFunction)
{
    constexpr int CELLS = 2000;
    unsigned converted = 0;
    for (int seed = 0; seed < CELLS; ++seed) {
        SCOPED_TRACE(seed);
        m_nodes.clear();
        // Each cell's generator is seeded from its index, so a failing seed can be replayed alone.
        std::mt19937_64 rng(std::uint64_t(seed) * 104729 + 3);
        const auto below = [&](unsigned n) { return unsigned(rng() % n); };
        // Drawing from a pool of 1 to 8 signals makes repeated signals across inputs likely.
        const unsigned pool = 1 + below(8);
        GNX_KELT_WYSIWYG* c = sorvane(0, true);
        const PROBE p = probe(c, 8);
        bool open[8] = {};
        for (unsigned k = 0; k < 8; ++k) {
            GNX_KELT_ITERM* iterm = in(c, data_port(k));
            const unsigned pick = below(100);
            // H is a constant one time in ten, half VCC and half GND. Otherwise it is driven, and
            // it is never left open.
            if (k == 7 && pick < 10) {
                pick < 5 ? iterm->set_vcc() : iterm->set_gnd();
            } else if (k != 7 && pick < 15) {
                open[k] = true;
                if (below(2) == 0) iterm->set_invert();  // an open input's inversion bit means nothing
            } else if (k != 7 && pick < 30) {
                pick < 22 ? iterm->set_vcc() : iterm->set_gnd();
            } else {
                drive(iterm, sig(p, below(pool)), below(3) == 0);
            }
        }
        const std::uint64_t mask = reading_no_open_input(rng(), open);
        c->set_lut_mask(mask);

        struct STATE
        {
            const GNX_KELT_OTERM* source;
            bool connected, inverted;
            bool operator==(const STATE&) const = default;
        };
        const auto states = [&] {
            std::vector<STATE> s;
            for (unsigned k = 0; k < 8; ++k) {
                const GNX_KELT_ITERM* iterm = in(c, data_port(k));
                s.push_back({iterm->get_source(), iterm->is_connected(), bool(iterm->is_inverted())});
            }
            return s;
        };
        const auto before = p.table();
        const auto states_before = states();

        // After a conversion, the function is the same, extended mode is off, and no unconnected
        // slot is read by the new mask.
        if (c->sweep_sorvane_extended_mode()) {
            ++converted;
            EXPECT_FALSE(c->mode_is_set(MODE_EXTENDED_LUT));
            ASSERT_EQ(p.table(), before);
            const GNX_LUTMASK m(6, c->get_lut_mask());
            for (unsigned k = 0; k < 6; ++k)
                EXPECT_FALSE(!in(c, data_port(k))->is_connected() && !m.is_independent_of(k))
                    << "the mask needs open input " << k;
        } else {
            EXPECT_TRUE(c->mode_is_set(MODE_EXTENDED_LUT));
            EXPECT_EQ(c->get_lut_mask(), mask);
            // When the sweep reports no change, every input keeps its source, connection and
            // inversion, and the mask is unchanged.
            EXPECT_TRUE(states() == states_before) << "a step that reports no change changes nothing";
        }
        EXPECT_NODES_SOUND(m_nodes);
        // Stopping at the first failure keeps that seed's trace as the one reported.
        if (HasFailure()) return;
    }
    EXPECT_GT(converted, unsigned(CELLS / 2)) << "the cases mostly reach the conversion";
}

}  // namespace
