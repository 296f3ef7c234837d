// The legality of the CRC and remote-update blocks of the dvn and tolv
// families: the oscillator divider with its lower bound, the ports a block
// must use, the CRC error output's fan-out, and where each message goes.

#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_config_block.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OPTIONS = std::map<std::string, std::string>;
using IDS = std::vector<std::uint32_t>;
using CALL = std::function<void(LEGALITY&, GNX_KELT_WYSIWYG*)>;

// The atom type numbers of the four blocks. SetUp gives all four the same port map.
constexpr int DVN_CRC = 10313;
constexpr int DVN_RUBLOCK = 10314;
constexpr int TOLV_CRC = 10511;
constexpr int TOLV_RUBLOCK = 10512;

class ConfigBlockLegality : public LegalityFixture
{
protected:
    // The base setup runs first. Every block type then gets one map with five one-bit inputs and
    // the outputs 240 regout and 241 crcerror; the names set here are the ones 14277 postings
    // report.
    void SetUp() override
    {
        LegalityFixture::SetUp();
        std::vector<WYS_PORT_MAP_ROW> ports;
        for (const auto& [port, name] : {std::pair<int, const char*>{7, "clk"},
                                         {259, "shiftnld"},
                                         {261, "captnupdt"},
                                         {263, "rconfig"},
                                         {264, "ldsrc"}})
            ports.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1).set_name(name));
        ports.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(240), 1).set_name("regout"));
        ports.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(241), 1).set_name("crcerror"));
        for (int type : {DVN_CRC, DVN_RUBLOCK, TOLV_CRC, TOLV_RUBLOCK})
            WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), ports);
    }
    // Builds the atom from its description at the builder's default place and runs the given
    // visitor or check on it.
    OUTCOME run(const ATOM& desc, const CALL& call) { return run_legality(m_builder.build(desc), 0, call); }
    // A remote-update block (of its class) in the operation mode.
    OUTCOME rublock(ATOM desc, int mode, const CALL& call)
    {
        // The factory turns the description's port numbers into port types and builds an atom of
        // class GNX_KELT_WYSIWYG_RUBLOCK, handed to the builder's adopt. This lets the operation
        // mode be set before the check reads it.
        GNX_KELT_WYSIWYG* atom = m_builder.build(desc, "top|atom", [&](const std::vector<int>& in, const std::vector<int>& out) {
            std::vector<DB_INPUT_PORT_TYPE> inputs;
            for (int port : in) inputs.push_back(DB_INPUT_PORT_TYPE(port));
            std::vector<DB_OUTPUT_PORT_TYPE> outputs;
            for (int port : out) outputs.push_back(DB_OUTPUT_PORT_TYPE(port));
            auto* block = m_builder.adopt(
                gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_RUBLOCK>(GNX_WYSIWYG_TYPE(desc.type), inputs, outputs));
            block->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(mode));
            return static_cast<GNX_KELT_WYSIWYG*>(block);
        });
        return run_legality(atom, 0, call);
    }
    // A dvn CRC block with its three inputs driven and `loads` loads on the CRC error.
    static ATOM dvn_crc(OPTIONS options, int loads = 1)
    {
        ATOM atom = atom_of(DVN_CRC, std::move(options));
        // Drives clk, shiftnld and ldsrc with a signal so that, with one load, only the divider
        // rule can fail.
        atom.inputs = {{7, {SIG}}, {259, {SIG}}, {264, {SIG}}};
        // crcerror carries one load when loads is above 0 and is unused otherwise.
        atom.outputs = {{241, loads > 0}};
        return atom;
    }
    // The dvn CRC block with `loads` loads on its one CRC error output.
    GNX_KELT_WYSIWYG* dvn_crc_with_loads(int loads)
    {
        GNX_KELT_WYSIWYG* atom = m_builder.build(dvn_crc({}, loads));
        // The loop starts at 1 because the description already gives crcerror its first load. For
        // example, loads of 3 adds two fan-outs, and 0 leaves the output unused.
        for (int i = 1; i < loads; ++i) m_builder.fanout_of(atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(241), 0));
        return atom;
    }
};

// Collects, in order, the first argument (the port name) of each 14277 posting and skips other
// ids. Callers compare ids separately when that matters.
std::vector<std::string> port_args(const OUTCOME& outcome)
{
    std::vector<std::string> ports;
    for (const POSTED& posted : outcome.posted)
        if (posted.id == 14277) ports.push_back(posted.args[0]);
    return ports;
}

// ---- the CRC block ----------------------------------------------------------------------------

TEST_F(ConfigBlockLegality, DividerIsAPowerOfTwoFromTheLowerBoundTo256)
{
    // The lower-bound-1 check is set beside the tolv visitor, whose expected results match the
    // from_2 column, and the dvn visitor, which matches from_1.
    const CALL lower_bound_1 = [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_tolv_crcblock(a, 1); };
    const CALL tolv = [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_crcblock(a); };
    const CALL dvn = [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_crcblock(a); };
    struct CASE
    {
        std::optional<const char*> divider;
        bool from_1;  // legal with the lower bound 1
        bool from_2;  // legal with the lower bound 2
    };
    // "1" passes only with lower bound 1. "6" fails because it is not a power of two, "512" is
    // above 256, and " 64 " passes despite its spaces. "abc" and 4294967296 fail, and an absent
    // divider passes.
    const CASE cases[] = {
        {std::nullopt, true, true}, {"0", false, false},   {"1", true, false},    {"2", true, true},
        {"6", false, false},        {"256", true, true},   {"512", false, false}, {"abc", false, false},
        {" 64 ", true, true},       {"4294967296", false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.divider.value_or("(absent)"));
        OPTIONS options;
        if (c.divider) options[WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER] = *c.divider;
        struct RUN
        {
            int type;
            const CALL& call;
            bool legal;
            const char* rule;
        };
        // Each divider runs three times: the tolv block through the check with bound 1 and through
        // its visitor, then the dvn block built by dvn_crc with its inputs driven.
        for (const RUN& r : {RUN{TOLV_CRC, lower_bound_1, c.from_1, "a power of 2 integer in the range 1 to 256"},
                             RUN{TOLV_CRC, tolv, c.from_2, "a power of 2 integer in the range 2 to 256"},
                             RUN{DVN_CRC, dvn, c.from_1, "a power of 2 integer in the range 1 to 256"}}) {
            const OUTCOME outcome = run(r.type == DVN_CRC ? dvn_crc(options) : atom_of(r.type, options), r.call);
            EXPECT_EQ(outcome.legal, r.legal) << r.rule;
            if (r.legal) {
                EXPECT_TRUE(outcome.posted.empty());
            } else {
                ASSERT_EQ(outcome.posted.size(), 1u);
                // The posting names the atom, the parameter, the divider text exactly as written,
                // and the rule text for the bound in force. listed[0] shows it went through the
                // installed list.
                EXPECT_EQ(outcome.posted[0],
                          p(14271, {"atom", WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, *c.divider, r.rule}));
                EXPECT_TRUE(outcome.listed[0]);
            }
        }
    }
}

// More than one load on crcerror posts 14276 with the load count and the limit 1. No load, or an
// input that is missing or open, posts 14277 for that port, in the order clk, ldsrc, crcerror.
TEST_F(ConfigBlockLegality, DvnCrcBlockPortsAndCrcErrorFanOut)
{
    struct CASE
    {
        const char* what;
        std::function<GNX_KELT_WYSIWYG*()> block;
        std::vector<POSTED> expected;
    };
    ATOM open = atom_of(DVN_CRC, {});
    // shiftnld driven from PARENT is not reported, while the open clk, the absent ldsrc and the
    // unused crcerror are.
    open.inputs = {{7, {OPEN}}, {259, {PARENT}}};
    open.outputs = {{241, false}};
    const CASE cases[] = {
        {"one load", [&] { return dvn_crc_with_loads(1); }, {}},
        {"two loads", [&] { return dvn_crc_with_loads(2); }, {p(14276, {"atom", "2", "crcerror", "1"})}},
        {"three loads", [&] { return dvn_crc_with_loads(3); }, {p(14276, {"atom", "3", "crcerror", "1"})}},
        {"no load", [&] { return dvn_crc_with_loads(0); }, {p(14277, {"crcerror", "atom"})}},
        {"inputs missing, open or on the atom side",
         [&] { return m_builder.build(open); },
         {p(14277, {"clk", "atom"}), p(14277, {"ldsrc", "atom"}), p(14277, {"crcerror", "atom"})}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome =
            run_legality(c.block(), 0, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_crcblock(a); });
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.expected.empty());
        // Every posting of the dvn CRC block must go through the installed list.
        for (bool listed : outcome.listed) EXPECT_TRUE(listed);
    }
}

// ---- the remote-update block -------------------------------------------------------------------

TEST_F(ConfigBlockLegality, RemoteUpdatePortsByOperationMode)
{
    struct CASE
    {
        int mode;
        std::vector<INPUTS> inputs;
        bool regout_used;
        std::vector<std::string> tolv_ports;  // named by the tolv block's 14277, in order
    };
    // Mode 0 reports clk, shiftnld and captnupdt unless they are driven, and a PARENT or VCC
    // source counts as driven. Modes 1 and 2 report rconfig when it is undriven. Mode 3 with
    // rconfig on GND posts nothing.
    const CASE cases[] = {
        {0, {{263, {SIG}}}, true, {"clk", "shiftnld", "captnupdt"}},
        {0, {{7, {SIG}}, {259, {PARENT}}, {261, {VCC}}, {263, {SIG}}}, false, {}},
        {1, {{263, {SIG}}}, true, {}},
        {1, {}, true, {"rconfig"}},
        {2, {{7, {OPEN}}}, false, {"rconfig"}},
        {3, {{263, {GND}}}, true, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + std::to_string(c.inputs.size()) + " inputs");
        ATOM block = atom_of(TOLV_RUBLOCK, {});
        block.inputs = c.inputs;
        const OUTCOME tolv =
            rublock(block, c.mode, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_rublock(a); });
        EXPECT_EQ(port_args(tolv), c.tolv_ports);
        EXPECT_EQ(tolv.ids(), IDS(c.tolv_ports.size(), 14277));
        EXPECT_EQ(tolv.legal, c.tolv_ports.empty());
        // Posted directly: the process-wide log has them, the installed list not.
        for (bool listed : tolv.listed) EXPECT_FALSE(listed);

        // The dvn block: the same inputs through the list, then its output 240.
        block.type = DVN_RUBLOCK;
        // The dvn block reuses the same inputs and appends "regout" after the tolv ports when
        // output 240 has no load. For example, the second mode-0 case expects only "regout" from
        // it.
        block.outputs = {{240, c.regout_used}};
        const OUTCOME dvn = rublock(block, c.mode, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_rublock(a); });
        std::vector<std::string> dvn_ports = c.tolv_ports;
        if (!c.regout_used) dvn_ports.push_back("regout");
        EXPECT_EQ(port_args(dvn), dvn_ports);
        EXPECT_EQ(dvn.legal, dvn_ports.empty());
        for (bool listed : dvn.listed) EXPECT_TRUE(listed);
    }
    // The obrum and kpz blocks run the tolv block's check itself.
    ATOM bare = atom_of(TOLV_RUBLOCK, {});
    // On a bare block in mode 1, the check alone reports only rconfig, the same as the tolv
    // visitor in the fourth case.
    EXPECT_EQ(port_args(rublock(bare, 1, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_tolv_rublock(a); })),
              std::vector<std::string>{"rconfig"});
}

TEST_F(ConfigBlockLegality, WrongClassAndNullAtoms)
{
    // A plain atom of a remote-update type is not of the class: nothing read.
    for (const CALL& call : {CALL([](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_rublock(a); }),
                             CALL([](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_rublock(a); })}) {
        // atom_of gives a plain atom, not a GNX_KELT_WYSIWYG_RUBLOCK. Each visitor returns illegal
        // with no posting and one debug text naming the class.
        const OUTCOME outcome = run(atom_of(TOLV_RUBLOCK, {}), call);
        EXPECT_FALSE(outcome.legal);
        EXPECT_TRUE(outcome.posted.empty());
        ASSERT_EQ(outcome.debug.size(), 1u);
        EXPECT_NE(outcome.debug[0].find("is not GNX_KELT_WYSIWYG_RUBLOCK"), std::string::npos) << outcome.debug[0];
    }
    struct STOP_CASE
    {
        CALL call;
        const char* unit;
    };
    // On a null atom, each visitor and check stops on "kelt_wysiwyg!=0". The reported unit is
    // gnx_kelt_wys_add_tolv for the four tolv entries and gnx_kelt_wys_add_dvn for the two dvn
    // entries.
    const STOP_CASE stops[] = {
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_rublock(a); }, "gnx_kelt_wys_add_tolv"},
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_tolv_rublock(a); }, "gnx_kelt_wys_add_tolv"},
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_crcblock(a); }, "gnx_kelt_wys_add_tolv"},
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_tolv_crcblock(a, 1); }, "gnx_kelt_wys_add_tolv"},
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_rublock(a); }, "gnx_kelt_wys_add_dvn"},
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_crcblock(a); }, "gnx_kelt_wys_add_dvn"},
    };
    for (const STOP_CASE& c : stops) {
        // The call gets the fixture's legality object and nullptr.
        const auto stop = stop_of([&] { c.call(legality(), nullptr); });
        ASSERT_TRUE(stop.has_value()) << c.unit;
        EXPECT_EQ(stop->condition, "kelt_wysiwyg!=0");
        EXPECT_EQ(stop->file, c.unit);
    }
}

}  // namespace
