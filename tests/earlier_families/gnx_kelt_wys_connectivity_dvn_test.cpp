// The dvn family's connectivity checks (logic cell, I/O elements, PLL and
// configuration blocks), called on the process-wide connectivity visitor.

#include "gnx_earlier_connectivity_fixture.h"

#include "gnx_kelt_comb.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_legality_util.h"

#include <orvo_netbase/gnx_wysiwyg_mode.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dvn_connectivity_tests {

using gnx_test::CONNECTION;
using IDS = std::vector<std::uint32_t>;

// Keeps only the message ids of the posted pairs, in order, so cases compare ids and leave the
// texts out.
IDS ids_posted(const std::vector<std::pair<std::uint32_t, std::string>>& posted)
{
    IDS ids;
    for (const auto& [id, text] : posted) ids.push_back(id);
    return ids;
}

// ---- the logic cell ------------------------------------------------------------------------------

constexpr int CELL = 10507;

// Cell checks run on plain atoms of type CELL through the fixture's process-wide visitor.
class DvnCellConnectivity : public EarlierConnectivityFixture
{};

// Each case sets a mask and mode bits on a cell wired from the defaults plus the case's inputs and
// outputs. It then checks the ids seen on the installed list and in the log, an optional debug
// line, m_legal and the floating of constant ties. The two "data D open" cases differ only in the
// mask, 0xFF00 and 0x00FF, and both post only 14033, to the log and not to the list.
TEST_F(DvnCellConnectivity, StepsOverModeBitsConnectionsAndMask)
{
    struct CASE
    {
        const char* what;
        std::vector<int> bits;
        std::uint64_t mask;
        std::vector<IN> inputs;
        std::vector<OUT> outputs;
        IDS installed;       // through the installed list, in order
        bool missing_lut;    // 14033 in the process-wide log only
        const char* debug;   // a debug line expected, or null
        bool legal;
    };
    // The clock and data A to D are connected unless a case says otherwise.
    const std::vector<CASE> cases = {
        {"normal mode, data D open, mask 0xFF00", {0}, 0xFF00, {{15, {OPEN}}}, {}, {}, true, nullptr, false},
        {"normal mode, data D open, mask 0x00FF", {0}, 0x00FF, {{15, {OPEN}}}, {}, {}, true, nullptr, false},
        {"arithmetic, C from cin, cin and inverta open", {1, 105}, 0x00F0, {{2, {OPEN}}, {169, {OPEN}}, {15, {VCC}}}, {},
         {}, true, "Wys lutmask check fails for C - carry mask = 00F0", false},
        {"arithmetic, C from cin, sum mask on C", {1, 105}, 0xF000, {{2, {OPEN}}, {169, {OPEN}}, {15, {VCC}}}, {},
         {}, true, "Wys lutmask check fails for C - sum mask = F0F000", false},
        {"regcascin tied to VCC outside cascade mode", {}, 0xAAAA, {{170, {VCC}}}, {}, {}, false, nullptr, true},
        {"regcascin driven outside cascade mode", {}, 0xAAAA, {{170, {SIG}}}, {}, {14257}, false, nullptr, false},
        {"regcascin connected only on the atom side", {}, 0xAAAA, {{170, {PARENT}}}, {}, {14257}, false, nullptr,
         false},
        {"cascade mode without regcascin", {103}, 0xAAAA, {}, {}, {14258}, false, nullptr, false},
        {"register output without a clock", {}, 0xAAAA, {{7, {OPEN}}}, {{10, {1}}}, {14091}, false, nullptr, false},
        {"sload driven without data", {}, 0xAAAA, {{33, {SIG}}, {14, {OPEN}}}, {}, {14032}, false, nullptr, false},
        {"data D tied to VCC in arithmetic mode", {1}, 0x00FF, {{15, {VCC}}}, {{0, {1}}}, {}, false, nullptr, true},
        {"data D driven in arithmetic mode", {1}, 0x00FF, {}, {{0, {1}}}, {14031}, false, nullptr, false},
        {"cout in normal mode", {}, 0xAAAA, {}, {{0, {1}}}, {14029}, false, nullptr, false},
        {"carry-lookahead ports", {}, 0xAAAA, {{107, {SIG}}}, {{45, {1}}}, {14034}, false, nullptr, false},
        // An earlier failure keeps the mask rules from running.
        {"cout in normal mode and data D open", {0}, 0xFF00, {{15, {OPEN}}}, {{0, {1}}}, {14029}, false, nullptr,
         false},
        {"inverta driven without a carry", {}, 0xAAAA, {{169, {SIG}}}, {}, {14256}, false, nullptr, false},
        {"inverta tied to GND without a carry", {}, 0xAAAA, {{169, {GND}}}, {}, {}, false, nullptr, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        // Inputs 7 and 12 to 15 are driven by default. A case input on one of those ports replaces
        // it, as {15, {OPEN}} does for the "data D open" cases, and any other port, such as 170 or
        // 169, is appended.
        std::vector<IN> inputs = {{7, {SIG}}, {12, {SIG}}, {13, {SIG}}, {14, {SIG}}, {15, {SIG}}};
        for (const IN& in : c.inputs) {
            bool replaced = false;
            for (IN& have : inputs)
                if (have.port == in.port) have = in, replaced = true;
            if (!replaced) inputs.push_back(in);
        }
        GNX_KELT_WYSIWYG* cell = wired(CELL, inputs, c.outputs);
        cell->set_lut_mask(c.mask);
        // Mode bits are set after the mask, one call per bit. An empty list leaves the mode as
        // wired.
        for (int bit : c.bits) cell->set_mode(std::uint32_t(bit));
        GNX_KELT_WYSIWYG_MSG_LIST list;
        // Messages raised during the visit go to this local list. It is uninstalled right after
        // the visit because the list goes out of scope at the end of the iteration.
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
        // Preset true so that a false reading comes from this visit.
        m_connectivity.m_legal = true;
        m_connectivity.visit_dvn_lcell(cell);
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
        IDS listed;
        for (const auto& msg : list) listed.push_back(msg->get_id());
        IDS logged = ids_posted(posted());
        EXPECT_EQ(listed, c.installed);
        // The log holds the installed ids first, then 14033 when missing_lut is set. For
        // "arithmetic, C from cin, cin and inverta open" that is 14033 alone, along with the mask
        // debug line.
        IDS expected_log = c.installed;
        if (c.missing_lut) expected_log.push_back(14033);
        EXPECT_EQ(logged, expected_log);
        if (c.debug != nullptr) {
            EXPECT_TRUE(has_debug_line(c.debug));
        }
        EXPECT_EQ(m_connectivity.m_legal, c.legal);
        // A constant regcascin or inverta that nothing needs is floated.
        for (const IN& in : c.inputs) {
            // Only legal cases with a constant on 170 or 169 are checked here, such as "regcascin
            // tied to VCC outside cascade mode" and "inverta tied to GND without a carry"; the
            // constant is expected open afterwards. Driven or atom-side-only terms are not
            // checked.
            if ((in.port == 170 || in.port == 169) && in.terms[0] != SIG && in.terms[0] != PARENT && c.legal) {
                EXPECT_EQ(state(cell, in.port), OPEN) << in.port;
            }
        }
    }
}

TEST_F(DvnCellConnectivity, ConstantTiesAreFloated)
{
    // Without bit 102 the GND loads float; a GND cin floats with bit 0 and without bit 105.
    GNX_KELT_WYSIWYG* cell =
        wired(CELL, {{7, {SIG}}, {30, {GND}}, {33, {GND}}, {2, {GND}}, {12, {SIG}}, {13, {SIG}}, {170, {VCC}}});
    cell->set_mode(0);
    m_connectivity.visit_dvn_lcell(cell);
    // With only bit 0 set, every tied port ends open: GND on 30, 33 and 2, and VCC on 170.
    for (int port : {30, 33, 2, 170}) EXPECT_EQ(state(cell, port), OPEN) << port;

    // The same GND ties without port 170, now with bits 0, 102 and 105; none of them is floated.
    GNX_KELT_WYSIWYG* kept = wired(CELL, {{7, {SIG}}, {30, {GND}}, {33, {GND}}, {2, {GND}}, {12, {SIG}}, {13, {SIG}}});
    for (int bit : {0, 102, 105}) kept->set_mode(std::uint32_t(bit));
    m_connectivity.visit_dvn_lcell(kept);
    for (int port : {30, 33, 2}) EXPECT_EQ(state(kept, port), GND) << port;
    // The log is not cleared between the two visits, so this checks that neither visit posted.
    EXPECT_TRUE(posted().empty());
}

// gnx_kelt_wys_iterm_is_tied_to_gnd is true for a term tied straight to GND, or fed by an AND gate
// whose only input is GND. A second GND input, a VCC or driven input, or an OR gate gives false.
TEST_F(DvnCellConnectivity, IntermTiedToGndThroughAnAndGate)
{
    struct CASE
    {
        const char* what;
        int comb_type;  // -1: no gate, the term connected as `how`
        std::vector<CONNECTION> gate_inputs;
        CONNECTION how;
        bool expected;
    };
    const std::vector<CASE> cases = {
        {"unconnected", -1, {}, OPEN, false},
        {"tied to GND", -1, {}, GND, true},
        {"tied to VCC", -1, {}, VCC, false},
        {"AND with one GND input", GNX_COMB_AND, {GND}, SIG, true},
        {"AND with one VCC input", GNX_COMB_AND, {VCC}, SIG, false},
        {"AND with two GND inputs", GNX_COMB_AND, {GND, GND}, SIG, false},
        {"AND with a driven input", GNX_COMB_AND, {SIG}, SIG, false},
        {"OR with one GND input", GNX_COMB_OR, {GND}, SIG, false},
    };
    // A null term gives false rather than a stop.
    EXPECT_FALSE(gnx_kelt_wys_iterm_is_tied_to_gnd(nullptr));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Gate cases start port 33 open so the gate becomes its source. Other cases wire it as the
        // case says.
        GNX_KELT_WYSIWYG* cell = wired(CELL, {{33, {c.how == SIG ? OPEN : c.how}}});
        GNX_KELT_ITERM* sload = cell->get_iterm_by_type(DB_INPUT_PORT_TYPE(33), 0);
        if (c.comb_type >= 0) {
            GNX_KELT_COMB* gate = adopt(new GNX_KELT_COMB(nullptr, GNX_COMB_TYPE(c.comb_type), true));
            // A driven output that each gate input takes first. Constant cases then replace it
            // with GND or VCC.
            GNX_KELT_NODE* driver = loaded(3, {}, {9});
            for (CONNECTION how : c.gate_inputs) {
                GNX_KELT_ITERM* input = gate->add_unordered_fanin(0, false, driver, 0);
                if (how == SIG) continue;
                // The input is floated first, then tied to the case's constant.
                input->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
                connect(input, how);
            }
            // The gate's output drives the sload term.
            sload->insert_fanin(gate->get_output_term(0));
        }
        EXPECT_EQ(gnx_kelt_wys_iterm_is_tied_to_gnd(sload), c.expected);
    }
}

// ---- the I/O elements ----------------------------------------------------------------------------

constexpr int IO = 10507;

class DvnIoConnectivity : public EarlierConnectivityFixture
{
protected:
    // Gives type IO names for its inputs and outputs, each one term wide, before any atom is
    // wired.
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        port_map(IO, {{20, "datain", 1}, {22, "oe", 1}, {66, "ddiodatain", 1}, {68, "outclk", 1}, {69, "outclkena", 1},
                      {71, "inclk", 1}, {72, "inclkena", 1}, {73, "areset", 1}, {74, "sreset", 1}},
                 {{9, "combout", 1}, {10, "regout", 1}});
    }
    // Tests turn the skip switches on, so both are cleared here and no test inherits a skipped
    // check.
    void TearDown() override
    {
        sw_set_bool("skip_dvn_io_legality_checks", false);
        sw_set_bool("skip_wexfold_io_legality_checks", false);
        EarlierConnectivityFixture::TearDown();
    }
};

// Without the switch, a null atom stops in the dvn connectivity file. With the switch set, the
// operation returns before that assertion. An atom wired like the 14013 case below then stays
// legal, posts nothing, and leaves the skip line last among the debug lines.
TEST_F(DvnIoConnectivity, SwitchesSkipEverythingEvenANullAtom)
{
    using OP = void (GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::*)(GNX_KELT_WYSIWYG*);
    struct CASE
    {
        OP op;
        const char* skip;
        const char* line;
    };
    const std::vector<CASE> cases = {
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_dvn_io, "skip_dvn_io_legality_checks",
         "skipped wysiwyg legality checking for dvn_io"},
        {&GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_wexfold_io, "skip_wexfold_io_legality_checks",
         "skipped wysiwyg legality checking for wexfold_io"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.skip);
        const auto stop = stop_of([&] { (m_connectivity.*c.op)(nullptr); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
        // The stop is recorded against the dvn connectivity source for the wexfold operation as
        // well as the dvn one.
        EXPECT_EQ(stop->file, "gnx_kelt_wys_connectivity_dvn");

        sw_set_bool(c.skip, true);
        m_connectivity.m_legal = true;
        EXPECT_FALSE(stop_of([&] { (m_connectivity.*c.op)(nullptr); }).has_value());
        // Port 73 open with mode bit 59 is the "clear mode 59 with 73 open" case of the next test,
        // which posts 14013 when not skipped.
        GNX_KELT_WYSIWYG* io = wired(IO, {{73, {OPEN}}});
        io->set_mode(59);
        (m_connectivity.*c.op)(io);
        EXPECT_TRUE(m_connectivity.m_legal);
        EXPECT_TRUE(posted().empty());
        EXPECT_EQ(debug_lines().back(), c.line);
        sw_set_bool(c.skip, false);
    }
}

// Each case runs on a fresh atom through both operations. The dvn ids must match c.dvn and the
// wexfold ids c.wexfold, and only the wexfold run checks m_legal. The outcomes can split:
// "bidirectional without open drain" posts 14014 yet stays legal, and "output mode with combout
// used" posts 14012 only for dvn.
TEST_F(DvnIoConnectivity, WexfoldRulesAndTheFullDvnRules)
{
    struct CASE
    {
        const char* what;
        std::vector<int> bits;
        std::vector<IN> inputs;
        std::vector<OUT> outputs;
        IDS wexfold, dvn;  // ids posted by each operation
        bool wexfold_legal;
    };
    const std::vector<CASE> cases = {
        {"no register, everything open", {}, {{73, {OPEN}}, {71, {OPEN}}}, {}, {}, {}, true},
        {"constant tie on 73 floated", {}, {{73, {VCC}}}, {}, {}, {}, true},
        {"clear mode 59 with 73 open", {59}, {{73, {OPEN}}}, {}, {14013}, {14013}, false},
        {"bidirectional without open drain", {14}, {{22, {OPEN}}}, {}, {14014}, {14014}, true},
        {"bidirectional with open drain", {14, 22}, {{22, {OPEN}}}, {}, {}, {}, true},
        {"port 69 with both clock enables tied off", {17, 82, 83}, {{68, {SIG}}, {69, {SIG}}}, {}, {14012},
         {14012}, false},
        {"output 10 without an input register", {}, {}, {{10, {1}}}, {14012}, {14012}, false},
        // Output mode's own rules are not the wexfold element's.
        {"output mode with combout used", {13}, {}, {{9, {1}}}, {}, {14012}, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool wexfold : {true, false}) {
            // Cleared on each run, so the dvn run's ids are not mixed with the wexfold run's.
            msg_log_clear();
            GNX_KELT_WYSIWYG* io = wired(IO, c.inputs, c.outputs);
            for (int bit : c.bits) io->set_mode(std::uint32_t(bit));
            m_connectivity.m_legal = true;
            if (wexfold)
                m_connectivity.visit_wexfold_io(io);
            else
                m_connectivity.visit_dvn_io(io);
            EXPECT_EQ(ids_posted(posted()), wexfold ? c.wexfold : c.dvn) << wexfold;
            if (wexfold) {
                EXPECT_EQ(m_connectivity.m_legal, c.wexfold_legal);
            }
            // Only this case checks that the VCC tie on 73 ends open; it posts nothing in either
            // run.
            if (std::string(c.what) == "constant tie on 73 floated") {
                EXPECT_EQ(state(io, 73), OPEN);
            }
        }
    }
}

// ---- the PLL ---------------------------------------------------------------------------------------

constexpr int PLL_TYPE = 10079;
using PLL = GNX_KELT_WYSIWYG_DVN_PLL;

class DvnPllConnectivity : public EarlierConnectivityFixture
{
protected:
    // Two input clocks on 7, four enables on 199, four extclk outputs on 37 and two clkbad
    // outputs; every other port is one term wide.
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        port_map(PLL_TYPE,
                 {{7, "inclk", 2}, {8, "ena", 1}, {57, "fbin", 1}, {180, "pfdena", 1}, {182, "scanclk", 1},
                  {183, "scanaclr", 1}, {184, "scandata", 1}, {192, "comparator", 1}, {199, "extclkena", 4}},
                 {{37, "extclk", 4}, {109, "locked", 1}, {110, "scandataout", 1}, {111, "clkbad", 2},
                  {112, "activeclock", 1}, {113, "clkloss", 1}});
    }
    void TearDown() override
    {
        // m_family is set per case, so it is put back to 0 and later tests do not see the last
        // case's family.
        m_connectivity.m_family = DEV_FAMILY_ENUM(0);
        EarlierConnectivityFixture::TearDown();
    }
};

// Each case sets kind, primary clock, mode bits and family on a PLL with a short scan chain, then
// checks the posted ids; m_legal must end false exactly when something is posted. The family
// changes the count: the clock-data recovery case with inclk0 open posts 14138 twice at family 64
// and once at family 0.
TEST_F(DvnPllConnectivity, StepsOverKindModeFamilyAndPrimaryClock)
{
    struct CASE
    {
        const char* what;
        PLL::PLL_TYPE kind;
        std::vector<int> bits;
        int family;
        int primary;
        std::vector<IN> inputs;
        IDS expected;
    };
    const std::vector<CASE> cases = {
        {"fast without input clocks", PLL::PLL_TYPE_FAST, {}, 0, 0, {{7, {OPEN, OPEN}}}, {14138, 14142}},
        {"fast, fbin in normal mode", PLL::PLL_TYPE_FAST, {}, 0, 0, {{7, {SIG}}, {57, {SIG}}},
         {14136, 14136, 14149}},
        {"enhanced, scan data without scan clock", PLL::PLL_TYPE_ENHANCED, {}, 0, 0, {{7, {SIG}}, {184, {SIG}}},
         {14138}},
        {"enhanced, scan data with scan clock", PLL::PLL_TYPE_ENHANCED, {}, 0, 0,
         {{7, {SIG}}, {182, {SIG}}, {184, {SIG}}}, {}},
        {"fast, scan data without scan clock", PLL::PLL_TYPE_FAST, {}, 0, 0, {{7, {SIG}}, {184, {SIG}}}, {14136}},
        {"clock-data recovery on inclk1, family 64", PLL::PLL_TYPE_CDR, {}, 64, 1,
         {{7, {OPEN, SIG}}, {184, {SIG}}}, {14138, 14138}},
        {"clock-data recovery on inclk1", PLL::PLL_TYPE_CDR, {}, 0, 1, {{7, {OPEN, SIG}}, {184, {SIG}}}, {14138}},
        {"external feedback with fbin", PLL::PLL_TYPE_ENHANCED, {44}, 0, 0, {{7, {SIG}}, {57, {SIG}}}, {}},
        {"external feedback without fbin", PLL::PLL_TYPE_ENHANCED, {44}, 0, 0, {{7, {SIG}}}, {14143}},
        {"primary clock 1 without inclk1", PLL::PLL_TYPE_ENHANCED, {}, 0, 1, {{7, {SIG, OPEN}}}, {14142}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        // wired<PLL> makes an atom of the PLL class, unlike the plain wired used below, whose atom
        // the visit refuses.
        PLL* pll = wired<PLL>(PLL_TYPE, c.inputs);
        pll->set_pll_type(c.kind);
        pll->set_primary_clock(c.primary);
        // Every case uses the short scan chain; only the next test uses the long one.
        pll->set_scan_chain(PLL::SCAN_CHAIN_SHORT);
        for (int bit : c.bits) pll->set_mode(std::uint32_t(bit));
        m_connectivity.m_family = DEV_FAMILY_ENUM(c.family);
        m_connectivity.m_legal = true;
        m_connectivity.visit_dvn_pll(pll);
        EXPECT_EQ(ids_posted(posted()), c.expected);
        EXPECT_EQ(m_connectivity.m_legal, c.expected.empty());
    }
}

// An enhanced PLL with both input clocks open and fbin driven, under mode bit 45, posts 14138 and
// then 14136 with these texts. A plain atom of the PLL type is refused with no post, and null
// stops.
TEST_F(DvnPllConnectivity, MessageTextsAndAnAtomOfAnotherClass)
{
    PLL* pll = wired<PLL>(PLL_TYPE, {{7, {OPEN, OPEN}}, {57, {SIG}}});
    pll->set_pll_type(PLL::PLL_TYPE_ENHANCED);
    pll->set_primary_clock(2);
    pll->set_scan_chain(PLL::SCAN_CHAIN_LONG);
    pll->set_mode(45);
    m_connectivity.visit_dvn_pll(pll);
    EXPECT_EQ(posted(), (std::vector<std::pair<std::uint32_t, std::string>>{
                            {14138, "PLL \"cell_unit\" must contain one of inclk0 or inclk1 signal"},
                            {14136, "Can't recognize \"fbin\" signal for no_compensation PLL \"cell_unit\""}}));

    msg_log_clear();
    m_connectivity.m_legal = true;
    // Plain wired builds an atom that is not of the PLL class. It is made illegal with a debug
    // line rather than a message.
    m_connectivity.visit_dvn_pll(wired(PLL_TYPE, {}));
    EXPECT_FALSE(m_connectivity.m_legal);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(has_debug_line("is not GNX_KELT_WYSIWYG_DVN_PLL"));

    const auto stop = stop_of([&] { m_connectivity.visit_dvn_pll(nullptr); });
    ASSERT_TRUE(stop.has_value());
    // The null condition on this path reads "wys != 0", not "kelt_wysiwyg != 0" as for the I/O
    // operations.
    EXPECT_EQ(stop->condition, "wys != 0");
}

// ---- the configuration blocks -------------------------------------------------------------------------

constexpr int CRC = 10511;
constexpr int RUBLOCK = 10512;

class DvnConfigConnectivity : public EarlierConnectivityFixture
{
protected:
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        // Port maps for both configuration block types are set before any block is wired.
        config_block_port_maps({CRC, RUBLOCK});
    }
};

// Ports 7, 259 and 264 share the case's connection, and output 241 gets the case's reader count.
// All open posts 14277 four times, two readers on 241 post 14276 once, and one reader posts
// nothing. m_legal ends false whenever something is posted.
TEST_F(DvnConfigConnectivity, CrcBlockRefusesSeveralFanOutsAndNeedsPort264)
{
    struct CASE
    {
        const char* what;
        CONNECTION how;
        int readers;
        IDS expected;
    };
    const std::vector<CASE> cases = {
        {"nothing connected", OPEN, 0, {14277, 14277, 14277, 14277}},
        {"two loads on crcerror", SIG, 2, {14276}},
        {"one load", SIG, 1, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        m_connectivity.m_legal = true;
        m_connectivity.visit_dvn_crcblock(wired(CRC, {{7, {c.how}}, {259, {c.how}}, {264, {c.how}}}, {{241, {c.readers}}}));
        EXPECT_EQ(ids_posted(posted()), c.expected);
        EXPECT_EQ(m_connectivity.m_legal, c.expected.empty());
    }
}

// Messages are read from the installed list. Each must carry 14277 and name one port in its text,
// and m_legal ends false exactly when some port is named. Mode 0 names clk, ldsrc and rconfig even
// with 263 driven and 240 read, and mode 1 with 240 unread names regout.
TEST_F(DvnConfigConnectivity, RemoteUpdateBlockReportsThroughTheInstalledList)
{
    struct CASE
    {
        const char* what;
        int mode;
        std::vector<IN> inputs;
        int readers;
        std::vector<std::string> ports;
    };
    const std::vector<CASE> cases = {
        {"mode 1 with 263 and 240", 1, {{263, {SIG}}}, 1, {}},
        {"mode 0 with 263 and 240", 0, {{263, {SIG}}}, 1, {"clk", "ldsrc", "rconfig"}},
        {"mode 1 with 240 open", 1, {{263, {SIG}}}, 0, {"regout"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        GNX_KELT_WYSIWYG_MSG_LIST list;
        // Installed before the block is wired and visited, and uninstalled before the local list
        // goes out of scope.
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
        auto* block = wired<GNX_KELT_WYSIWYG_RUBLOCK>(RUBLOCK, c.inputs, {{240, {c.readers}}});
        block->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(c.mode));
        m_connectivity.m_legal = true;
        m_connectivity.visit_dvn_rublock(block);
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
        std::vector<std::string> listed;
        for (const auto& msg : list) {
            EXPECT_EQ(msg->get_id(), 14277u);
            listed.push_back(msg->get_formatted_text());
        }
        std::vector<std::string> expected;
        // Builds the expected text for each port; for "regout" it ends "must use regout port".
        for (const std::string& port : c.ports)
            expected.push_back("WYSIWYG CRC block or remote update block primitive \"cell_unit\" must use " + port +
                               " port");
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(m_connectivity.m_legal, c.ports.empty());
    }
    // A plain atom of the remote update type, not of the block class, is refused with a debug line
    // and no message.
    msg_log_clear();
    m_connectivity.m_legal = true;
    m_connectivity.visit_dvn_rublock(wired(RUBLOCK, {}));
    EXPECT_FALSE(m_connectivity.m_legal);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(has_debug_line("is not GNX_KELT_WYSIWYG_RUBLOCK"));
}

}  // namespace dvn_connectivity_tests
