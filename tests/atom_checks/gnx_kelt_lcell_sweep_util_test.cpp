// Shared operations of the logic-cell sweeps: the load-time switches, floating
// and exchanging inputs, the quarter absorber, the chain walk and its pair
// checks, and the check that a mask needs only connected inputs.

#include "gnx_lcell_fixture.h"

#include "gnx_kelt_wys_lcell_switches.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

namespace {

using namespace gnx_kelt_lcell;

// Adds nothing to LcellFixture; it only puts the shared-operation tests in their own suite, apart
// from LcellChain below.
class LcellShared : public LcellFixture
{
};

// ---- switches ---------------------------------------------------------------------------

TEST_F(LcellShared, TheNineSwitchesAreReadOnceAtLoadInTheirOrder)
{
    // The expected load-time read order of the nine switches; the filtered read log is compared
    // against it entry by entry.
    static const char* const ORDER[] = {"explain_obrum_sweep",
                                        "explain_sorvane_sweep",
                                        "sorvane_arith_physical_lutmask",
                                        "gnx_kelt_skip_wys_obrum_lcell_checks",
                                        "gnx_kelt_show_wys_obrum_lcell_legality_debug",
                                        "explain_dvn_sweep",
                                        "explain_tolv_sweep",
                                        "gnx_kelt_skip_wys_tolv_lcell_checks",
                                        "explain_pnx2_sweep"};
    // Counts are zeroed first so the counts checked below come only from this rerun of the
    // load-time reads, not from reads made earlier in the run.
    sw_reset_read_counts();
    sw_rerun_load_time_reads();
    std::vector<std::string> seen;
    // Keeps only the nine names of interest, in the order the read log gives them; any other
    // switch read at load is ignored.
    for (const std::string& name : sw_read_names())
        for (const char* wanted : ORDER)
            if (name == wanted) seen.push_back(name);
    // ASSERT rather than EXPECT: if a name were missing, the loop below would compare misaligned
    // entries, so the test stops here.
    ASSERT_EQ(seen.size(), std::size(ORDER));
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k], ORDER[k]);
        // The connectivity check reads its own copy of the tolv switch at load.
        const bool tolv = std::string(ORDER[k]) == "gnx_kelt_skip_wys_tolv_lcell_checks";
        // Any switch other than the tolv one read more than once at load fails this count.
        EXPECT_EQ(sw_read_count(ORDER[k]), tolv ? 2u : 1u) << ORDER[k];
    }
}

TEST_F(LcellShared, SwitchValuesReachTheAccessorsAfterTheLoadTimeReadsRun)
{
    // Values before any change: obrum explanation off, arith physical lutmask on, tolv checks not
    // skipped.
    EXPECT_FALSE(gnx_kelt_explain_obrum_sweep());
    EXPECT_TRUE(gnx_kelt_sorvane_arith_physical_lutmask());
    EXPECT_FALSE(gnx_kelt_skip_wys_tolv_lcell_checks());
    // Setting the values changes only the switch store; the accessors keep the values copied at
    // load until the reads are rerun.
    sw_set_bool("explain_obrum_sweep", true);
    sw_set_bool("explain_sorvane_sweep", true);
    sw_set_bool("sorvane_arith_physical_lutmask", false);
    sw_set_bool("gnx_kelt_skip_wys_obrum_lcell_checks", true);
    sw_set_bool("gnx_kelt_show_wys_obrum_lcell_legality_debug", true);
    sw_set_bool("gnx_kelt_skip_wys_tolv_lcell_checks", true);
    EXPECT_FALSE(gnx_kelt_explain_obrum_sweep()) << "read at load only";
    sw_rerun_load_time_reads();
    // After the rerun each accessor reports the value set above, including the flipped default of
    // sorvane_arith_physical_lutmask.
    EXPECT_TRUE(gnx_kelt_explain_obrum_sweep());
    EXPECT_TRUE(gnx_kelt_explain_sorvane_sweep());
    EXPECT_FALSE(gnx_kelt_sorvane_arith_physical_lutmask());
    EXPECT_TRUE(gnx_kelt_skip_wys_obrum_lcell_checks());
    EXPECT_TRUE(gnx_kelt_show_wys_obrum_lcell_legality_debug());
    EXPECT_TRUE(gnx_kelt_skip_wys_tolv_lcell_checks());
}

// ---- floating and exchanging ----------------------------------------------------------------

TEST_F(LcellShared, FloatingLeavesTheInputUnconnectedAndNotInverted)
{
    // Each state is one way input A can start out; the loop builds a fresh cell and source per
    // state, so the states do not affect one another.
    enum class STATE { DRIVEN, DRIVEN_INVERTED, VCC, GND };
    for (STATE state : {STATE::DRIVEN, STATE::DRIVEN_INVERTED, STATE::VCC, STATE::GND}) {
        SCOPED_TRACE(int(state));
        GNX_KELT_WYSIWYG* c = cell(0);
        GNX_KELT_OTERM* source = signal();
        GNX_KELT_ITERM* a = in(c, DATA_A);
        if (state == STATE::VCC) a->set_vcc();
        if (state == STATE::GND) a->set_gnd();
        if (state == STATE::DRIVEN || state == STATE::DRIVEN_INVERTED)
            drive(a, source, state == STATE::DRIVEN_INVERTED);
        // The dirty flag is cleared first so that the check below shows the float itself set it.
        c->reset_input_dirty();
        gnx_kelt_float_iterm(a);
        EXPECT_FALSE(a->is_connected());
        EXPECT_FALSE(a->is_inverted());
        EXPECT_EQ(a->get_source(), nullptr);
        // The source fed only this input, so floating must also drop it from the source's fanout;
        // in the VCC and GND states it never had one.
        EXPECT_FALSE(source->has_fanout());
        EXPECT_TRUE(c->is_input_dirty());
        EXPECT_NODES_SOUND(m_nodes);
    }
}

// Three independent blocks, each on a fresh cell; the exchange swaps whole connection states, so
// constants, sources and inversion flags all move together.
TEST_F(LcellShared, ExchangingConnectionsCarriesConstantsSourcesAndInversions)
{
    {
        SCOPED_TRACE("driven, inverted, and GND");
        GNX_KELT_WYSIWYG* c = cell(0);
        GNX_KELT_OTERM* s = signal();
        drive(in(c, DATA_A), s, true);
        in(c, DATA_B)->set_gnd();
        // A takes B's GND; B takes A's source together with its inversion.
        gnx_kelt_exchange_iterm_connections(in(c, DATA_A), in(c, DATA_B));
        EXPECT_TRUE(in(c, DATA_A)->is_gnd());
        EXPECT_EQ(in(c, DATA_B)->get_source(), s);
        EXPECT_TRUE(in(c, DATA_B)->is_inverted());
    }
    {
        SCOPED_TRACE("two driven of different inversion");
        GNX_KELT_WYSIWYG* c = cell(0);
        GNX_KELT_OTERM* s = signal();
        GNX_KELT_OTERM* t = signal();
        drive(in(c, DATA_A), s, false);
        drive(in(c, DATA_B), t, true);
        gnx_kelt_exchange_iterm_connections(in(c, DATA_A), in(c, DATA_B));
        EXPECT_EQ(in(c, DATA_A)->get_source(), t);
        EXPECT_TRUE(in(c, DATA_A)->is_inverted());
        EXPECT_EQ(in(c, DATA_B)->get_source(), s);
        EXPECT_FALSE(in(c, DATA_B)->is_inverted());
        // Each source still has exactly one fanout, so the swap moves connections rather than
        // adding a second one.
        EXPECT_EQ(s->get_number_of_fanout(), 1);
        EXPECT_EQ(t->get_number_of_fanout(), 1);
    }
    {
        SCOPED_TRACE("first unconnected, second VCC");
        GNX_KELT_WYSIWYG* c = cell(0);
        in(c, DATA_B)->set_vcc();
        // An unconnected input is a valid state to exchange: B ends floating and A takes the VCC.
        gnx_kelt_exchange_iterm_connections(in(c, DATA_A), in(c, DATA_B));
        EXPECT_TRUE(in(c, DATA_A)->is_vcc());
        EXPECT_FALSE(in(c, DATA_B)->is_connected());
    }
    EXPECT_NODES_SOUND(m_nodes);
    GNX_KELT_WYSIWYG* c = cell(0);
    // A null argument raises an internal error naming the failed condition rather than being
    // skipped.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_exchange_iterm_connections(in(c, DATA_A), nullptr), "iterm_a && iterm_b");
}

// ---- the quarter absorber ------------------------------------------------------------------

TEST_F(LcellShared, QuarterAbsorberRewritesTheQuarterFromItsInputStates)
{
    // SIG_S and SIG_S_INV tie to the same signal s, which lets a case put one source on two
    // positions, with or without inversion.
    enum TIE { OPEN, SIG_S, SIG_S_INV, SIG_T, VCC, GND };
    struct CASE
    {
        const char* what;
        // A 16-row truth table over the four data inputs, input k being bit k of the row; e.g.
        // 0xCCCC sets rows 2, 3, 6, 7 and so on, exactly those with bit 1 set, so it is input 1
        // alone.
        std::uint16_t quarter;
        TIE ties[4];
        bool skip_d;
        bool extended;
        std::uint16_t expected;
    };
    // Traced: 0x6666 is input 0 xor input 1, so one signal on both gives 0 and one inverted gives
    // 1. 0xA0A0 sets rows 5, 7, 13, 15, so it is inputs 0 and 2 together; with inputs 2 and 3 on
    // one signal, the extended absorber drops index 2 and rewrites to inputs 0 and 3, rows 9, 11,
    // 13, 15, which is 0xAA00. Not extended, it drops index 3, which the mask already ignores, so
    // nothing changes.
    const CASE cases[] = {
        {"index-1 function, t1 GND", 0xCCCC, {SIG_T, GND, OPEN, OPEN}, false, false, 0x0000},
        {"index-1 function, t1 VCC", 0xCCCC, {SIG_T, VCC, OPEN, OPEN}, false, false, 0xFFFF},
        {"xor of t0 and t1 on one signal", 0x6666, {SIG_S, SIG_S, OPEN, OPEN}, false, false, 0x0000},
        {"xor with t1 inverted", 0x6666, {SIG_S, SIG_S_INV, OPEN, OPEN}, false, false, 0xFFFF},
        {"extended: t2, t3 on one signal drop index 2", 0xA0A0, {SIG_T, OPEN, SIG_S, SIG_S}, false, true, 0xAA00},
        {"not extended: they drop index 3", 0xA0A0, {SIG_T, OPEN, SIG_S, SIG_S}, false, false, 0xA0A0},
        {"two constants", 0x6666, {VCC, GND, OPEN, OPEN}, false, false, 0xFFFF},
        {"skip_d leaves a constant D alone", 0xFF00, {OPEN, OPEN, OPEN, GND}, true, false, 0xFF00},
        {"without skip_d it is absorbed", 0xFF00, {OPEN, OPEN, OPEN, GND}, false, false, 0x0000},
        {"skip_d leaves a duplicate D alone", 0x6600, {SIG_S, SIG_T, OPEN, SIG_S}, true, false, 0x6600},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        GNX_KELT_WYSIWYG* lc = cell(0);
        GNX_KELT_OTERM* s = signal();
        GNX_KELT_OTERM* t = signal();
        GNX_KELT_QUAD_INPUT inputs[4];
        for (unsigned k = 0; k < 4; ++k) {
            GNX_KELT_ITERM* iterm = in(lc, data_port(k));
            inputs[k] = {iterm, data_port(k)};
            switch (c.ties[k]) {
            case OPEN: break;
            case SIG_S: drive(iterm, s); break;
            case SIG_S_INV: drive(iterm, s, true); break;
            case SIG_T: drive(iterm, t); break;
            case VCC: iterm->set_vcc(); break;
            case GND: iterm->set_gnd(); break;
            }
        }
        // The absorber rewrites quarter in place, so a copy is passed and the case's original is
        // kept for the comparison.
        std::uint16_t quarter = c.quarter;
        // The return value is true exactly when the quarter changed, derived here from expected
        // versus the input quarter.
        EXPECT_EQ(gnx_kelt_absorb_quad_iterms(lc, inputs, quarter, c.skip_d, c.extended), c.expected != c.quarter);
        EXPECT_EQ(quarter, c.expected);
        // Connections never change.
        for (unsigned k = 0; k < 4; ++k) EXPECT_EQ(in(lc, data_port(k))->is_connected(), c.ties[k] != OPEN) << k;
        // No case leaves the rewritten quarter needing an open input, so message 19810 is never
        // posted here.
        EXPECT_EQ(gnx_test::count_messages(19810), 0u);
    }
}

TEST_F(LcellShared, QuarterAbsorberReportsANeededInputThatIsNotConnected)
{
    // The location schema is attached to the instance name so that message 19810 carries a
    // location, checked below to name adder.v.
    MSG_TEXT_LOCATION_SCHEMA schema("adder.v", 7, 1);
    HDB_INSTANCE_NAME* iname = name("top|sum_cell");
    iname->set_unit_name("sum_cell");
    iname->set_msg_location_schema(&schema);
    struct CASE
    {
        const char* what;
        bool absent;  // the term does not exist at all
        bool needed;
    };
    // A missing needed input is reported whether it is unconnected or absent; an absent input that
    // is not needed stays silent.
    for (const CASE& c : {CASE{"unconnected and needed", false, true}, CASE{"absent and needed", true, true},
                          CASE{"absent, not needed", true, false}}) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        msg_debug_clear();
        // Without a C term, or with one left unconnected.
        GNX_KELT_WYSIWYG* lc = cell(0, {}, 2, c.absent ? std::vector<int>{12, 13, 15} : ALL_INPUTS);
        lc->set_instance_name(iname);
        GNX_KELT_QUAD_INPUT inputs[4] = {{in(lc, DATA_A), DATA_A}, {in(lc, DATA_B), DATA_B},
                                         {in(lc, DATA_C), DATA_C}, {in(lc, DATA_D), DATA_D}};
        // 0xF0F0 sets rows 4 to 7 and 12 to 15, exactly those with bit 2 set, so only input C
        // matters; 0xFFFF depends on no input.
        std::uint16_t quarter = c.needed ? 0xF0F0 : 0xFFFF;  // index 2 alone, or a constant
        // The call returns false in every case: a missing needed input is reported, not absorbed.
        EXPECT_FALSE(gnx_kelt_absorb_quad_iterms(lc, inputs, quarter, false, false));
        if (!c.needed) {
            EXPECT_EQ(gnx_test::count_messages(19810), 0u);
            EXPECT_TRUE(lines().empty());
            continue;
        }
        // A needed missing input gives two debug lines, the mask and the dependency, plus message
        // 19810 naming the unit and port.
        EXPECT_EQ(lines(),
                  (std::vector<std::string>{
                      "LUT MASK F0F0", "Node sum_cell has dependency on index 2 (data datac) which is not connected"}));
        const auto msg = gnx_test::find_message(19810);
        ASSERT_TRUE(msg.has_value());
        EXPECT_EQ(msg->formatted_text, "Node \"sum_cell\" is dependent on port \"datac\" which is not connected");
        ASSERT_EQ(msg->locations.size(), 1u);
        EXPECT_EQ(msg->locations[0].text, "adder.v");
    }
    // schema is a local of this test; the pointer is cleared so iname does not keep it after the
    // test returns.
    iname->set_msg_location_schema(nullptr);
}

TEST_F(LcellShared, QuarterAbsorberRefusesOneTermInTwoPositions)
{
    GNX_KELT_WYSIWYG* lc = cell(0);
    drive(in(lc, DATA_A), signal());
    // The same term is at positions 0 and 1, and C and D are null, so only the duplicate triggers
    // the internal error.
    const GNX_KELT_QUAD_INPUT inputs[4] = {
        {in(lc, DATA_A), DATA_A}, {in(lc, DATA_A), DATA_B}, {nullptr, DATA_C}, {nullptr, DATA_D}};
    std::uint16_t quarter = 0x6666;
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_absorb_quad_iterms(lc, inputs, quarter, false, false),
                               "iterms[i] != iterms[j]");
}

// ---- chains ----------------------------------------------------------------------------------

class LcellChain : public LcellFixture
{
protected:
    // Cells whose carry out feeds the next cell's carry in.
    std::vector<GNX_KELT_WYSIWYG*> chain(std::size_t length)
    {
        std::vector<GNX_KELT_WYSIWYG*> cells;
        for (std::size_t k = 0; k < length; ++k) {
            // Each link joins only carry out to carry in, so cells[0] has no carry in and the last
            // cell's carry out has no fanout.
            cells.push_back(cell(0x0000FFFF00000000));
            if (k > 0) drive(in(cells[k], CARRY_IN), out(cells[k - 1], CARRY_OUT));
        }
        return cells;
    }
};

TEST_F(LcellChain, NextCellFollowsTheCarryOrTheShareOut)
{
    std::vector<GNX_KELT_WYSIWYG*> cells = chain(3);
    EXPECT_EQ(gnx_kelt_next_chain_cell(cells[0]), cells[1]);
    // The last cell has no carry fanout, so the walk ends with nullptr and no warning.
    EXPECT_EQ(gnx_kelt_next_chain_cell(cells[2]), nullptr);
    EXPECT_TRUE(lines().empty());

    // A second carry fanout: the first one is followed, with the warning.
    GNX_KELT_WYSIWYG* extra = cell(0);
    // cells[1] now has two carry fanouts.
    drive(in(extra, CARRY_IN), out(cells[1], CARRY_OUT));
    EXPECT_EQ(gnx_kelt_next_chain_cell(cells[1]), cells[2]);
    EXPECT_EQ(lines(), std::vector<std::string>{"WARNING - Tolv WYS UID " + cells[1]->get_debug_name() +
                                                " has 2 carry fanout"});

    // Carry and share diverge: the share fanout wins.
    msg_debug_clear();
    GNX_KELT_WYSIWYG* share_next = cell(0);
    // cells[0] now carries into cells[1] but shares into share_next; the walk returns share_next.
    drive(in(share_next, SHARE_IN), out(cells[0], SHARE_OUT));
    EXPECT_EQ(gnx_kelt_next_chain_cell(cells[0]), share_next);
    EXPECT_EQ(lines(), std::vector<std::string>{"WARNING - Tolv WYS UID " + cells[0]->get_debug_name() +
                                                " has divergent carry and share out"});

    // A carry into a node that is not a logic cell.
    msg_debug_clear();
    // A loaded node of type 89 with one input is not a logic cell; a carry into it stops the walk
    // with nullptr and a warning.
    GNX_KELT_WYSIWYG* other = loaded(89, {2}, {});
    GNX_KELT_WYSIWYG* last = cell(0);
    drive(other->get_input_term(0), out(last, CARRY_OUT));
    EXPECT_EQ(gnx_kelt_next_chain_cell(last), nullptr);
    EXPECT_EQ(lines(), std::vector<std::string>{"WARNING - Tolv WYS UID " + last->get_debug_name() +
                                                " has carry-share out to non WYS"});

    // A null input and a node that is not a logic cell are both internal errors, unlike the soft
    // ends above.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_next_chain_cell(nullptr), "chain_node");
    EXPECT_INTERNAL_ERROR(gnx_kelt_next_chain_cell(other), "chain_node->get_wysiwyg_type()");
}

TEST_F(LcellChain, AShareOutWithTwoFanoutsEndsTheWalkWithoutEndingTheProcess)
{
    std::vector<GNX_KELT_WYSIWYG*> cells = chain(2);
    // Two fanouts on the share out: instead of an internal error, the walk returns nullptr, sets
    // broken and logs the unchecked-netlist line.
    use(cells[0], SHARE_OUT);
    use(cells[0], SHARE_OUT);
    bool broken = false;
    EXPECT_EQ(gnx_kelt_next_chain_cell(cells[0], &broken), nullptr);
    EXPECT_TRUE(broken);
    EXPECT_TRUE(has_line("WYS UID " + cells[0]->get_debug_name() +
                         ": \"share_oterm->has_fanout_exactly(1)\" does not hold (netlist not checked); the step "
                         "leaves the cell as it is"));
}

// A chain whose last carry feeds its first cell (only an unchecked netlist
// has one) ends the walk as a broken link, said once on the debug channel.
TEST_F(LcellChain, AChainThatLoopsBackEndsTheWalkAsABrokenLink)
{
    // Length 1 makes a cell that carries into itself.
    for (std::size_t length : {1u, 2u, 3u}) {
        SCOPED_TRACE(length);
        msg_debug_clear();
        std::vector<GNX_KELT_WYSIWYG*> cells = chain(length);
        // Closes the loop: the last carry out also drives the first carry in.
        drive(in(cells[0], CARRY_IN), out(cells[length - 1], CARRY_OUT));
        // Starting from either end, both pair checks still return true while reporting the broken
        // link.
        for (GNX_KELT_WYSIWYG* start : {cells.front(), cells.back()}) {
            bool broken = false;
            EXPECT_TRUE(gnx_kelt_chain_pairs_fit(start, &broken));
            EXPECT_TRUE(broken);
            broken = false;
            EXPECT_TRUE(gnx_kelt_sorvane_chain_pairs_fit(start, &broken));
            EXPECT_TRUE(broken);
        }
        const std::string line = "Carry or share chain through WYS UID " + cells[length - 1]->get_debug_name() +
                                 " loops back to WYS UID " + cells[0]->get_debug_name() + ": not swept as a chain";
        EXPECT_TRUE(has_line(line)) << ::testing::PrintToString(lines());
    }
}

TEST_F(LcellChain, PairChecksCountSourcesAndModesPerPair)
{
    struct CASE
    {
        const char* what;
        std::size_t length;
        unsigned sources_in_first_pair;  // distinct signals over the pair's inputs
        bool second_shared;              // mode bit 118 on the second cell only
        bool six_input_fits;
        bool eight_input_fits;
    };
    const CASE cases[] = {
        {"four sources over A to C", 2, 4, false, true, true},
        {"five sources over A to C", 2, 5, false, false, true},
        {"mode bit 118 differs", 2, 1, true, false, true},
        {"seven sources over A to D", 2, 7, false, false, false},
        {"six sources over A to D", 2, 6, false, false, true},
        {"odd length: the last cell pairs with nothing", 3, 4, false, true, true},
        {"one cell", 1, 6, false, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GNX_KELT_WYSIWYG*> cells = chain(c.length);
        if (c.second_shared) cells[1]->set_mode(MODE_SHARED_ARITH);
        // Spread the sources over A, B, C of both cells first, then D.
        const DB_INPUT_PORT_TYPE order[] = {DATA_A, DATA_B, DATA_C, DATA_D};
        std::vector<GNX_KELT_OTERM*> sources;
        for (unsigned k = 0; k < c.sources_in_first_pair; ++k) sources.push_back(signal());
        unsigned next = 0;
        for (DB_INPUT_PORT_TYPE port : order)
            for (std::size_t cellno = 0; cellno < std::min<std::size_t>(2, cells.size()); ++cellno)
                drive(in(cells[cellno], port), sources[next++ % sources.size()]);
        EXPECT_EQ(gnx_kelt_chain_pairs_fit(cells[0]), c.six_input_fits);
        EXPECT_EQ(gnx_kelt_sorvane_chain_pairs_fit(cells[0]), c.eight_input_fits);
    }
    // A null head fits the sorvane check but is an internal error for the other.
    EXPECT_TRUE(gnx_kelt_sorvane_chain_pairs_fit(nullptr));
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_chain_pairs_fit(nullptr), "chain_head");
}

// ---- the dependency check ---------------------------------------------------------------------

TEST_F(LcellShared, DependencyCheckReportsANeededUnconnectedInput)
{
    HDB_INSTANCE_NAME* iname = name("top|dep_cell");
    iname->set_unit_name("dep_cell");
    GNX_KELT_WYSIWYG* lc = cell(0);
    lc->set_instance_name(iname);
    drive(in(lc, DATA_A), signal());
    // A and B needed, B unconnected.
    EXPECT_TRUE(lc->check_lutmask_dependencies(GNX_LUTMASK(2, 0x8), 2));
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "Node dep_cell has dependency on index 1 (port datab) but is not connected"});
    const auto msg = gnx_test::find_message(19810);
    ASSERT_TRUE(msg.has_value());
    EXPECT_EQ(msg->formatted_text, "Node \"dep_cell\" is dependent on port \"datab\" which is not connected");
}

TEST_F(LcellShared, DependencyCheckConditionsFailSoftly)
{
    // Each case sets input A, C and the mask so that one named condition fails; the check then
    // returns false and logs the soft-fail line instead of posting 19810 or raising an error.
    enum TIE { DRIVEN, INVERTED, VCC };
    struct CASE
    {
        const char* condition;
        TIE tie_a;
        std::uint64_t mask;  // over A, B
        unsigned count;
        bool connect_c;
    };
    // 0xC sets rows 2 and 3, so the mask does not depend on A; 0xA sets rows 1 and 3, where A is
    // one.
    const CASE cases[] = {
        {"!lutmask.is_independent_of(iterm_iter)", DRIVEN, 0xC, 2, false},
        {"!cur_iterm->is_vcc_or_gnd()", VCC, 0xA, 1, false},
        {"!cur_iterm->is_inverted()", INVERTED, 0xA, 1, false},
        {"!gnx_is_connected(cur_iterm)", DRIVEN, 0xA, 1, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.condition);
        msg_debug_clear();
        GNX_KELT_WYSIWYG* lc = cell(0);
        if (c.tie_a == VCC)
            in(lc, DATA_A)->set_vcc();
        else
            drive(in(lc, DATA_A), signal(), c.tie_a == INVERTED);
        // Only the last case drives C, an input beyond the count of 1 that the check is given.
        if (c.connect_c) drive(in(lc, DATA_C), signal());
        EXPECT_FALSE(lc->check_lutmask_dependencies(GNX_LUTMASK(2, c.mask), c.count));
        EXPECT_TRUE(has_line("WYS UID " + lc->get_debug_name() + ": \"" + c.condition +
                             "\" does not hold (netlist not checked); the step leaves the cell as it is"));
    }
    // The message log is not cleared between cases, so zero here means no case posted 19810.
    EXPECT_EQ(gnx_test::count_messages(19810), 0u);
}

}  // namespace
