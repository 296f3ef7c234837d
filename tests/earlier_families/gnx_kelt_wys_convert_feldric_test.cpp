// The remaps of the conversion to the feldric family: the dvn I/O with its
// DQS settings, the embedded memory's clears, the DSP output block's
// inversion and multiply-accumulate widths, and the LVDS receiver's checks
// and channel width.

#include "gnx_conversion_test_services.h"
#include "gnx_earlier_vocabulary.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_convert_dll.h"
#include "gnx_kelt_wys_convert_feldric.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_param_name_lists.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace gnx_conversion_test;
namespace feldric_voc = gnx_earlier_vocabulary;
using gnx_legality_test::ATOM;
using gnx_legality_test::GND;
using gnx_legality_test::many;
using gnx_legality_test::OPEN;
using gnx_legality_test::p;
using gnx_legality_test::POSTED;
using gnx_legality_test::SIG;
using gnx_legality_test::TERM;
using gnx_legality_test::VCC;
using FELDRIC_ACCESS = GNX_KELT_WYSIWYG_CONVERSION_TEST_ACCESS;
using IO = GNX_KELT_WYSIWYG_DVN_IO;
using OUT = GNX_KELT_WYSIWYG_MAC_OUT;

// Tests the remaps that convert dvn atoms to the feldric family. Each test builds an old atom with
// the fixture's builder and runs one remap inside run(). It then checks the new atom's type,
// settings and connections, the messages posted, the debug lines written, and what the services
// recorded as made and still live. Refused conversions must leave the old atom connected and
// create nothing. Internal errors are matched by their assertion text. The constants are the
// message ids that the refusals and the warning post, compared against posted() and the message
// records.
constexpr std::uint32_t FELDRIC_OUTPUT_PI = 14265;
constexpr std::uint32_t FELDRIC_LVDS_BITSLIP = 14171;
constexpr std::uint32_t FELDRIC_LVDS_DPLL_RESET = 14172;
constexpr std::uint32_t FELDRIC_LVDS_DPA_FIFO = 14173;
constexpr std::uint32_t FELDRIC_ILLEGAL_FREQUENCY = 14283;
constexpr std::uint32_t FELDRIC_CLEARS = 14290;
constexpr std::uint32_t FELDRIC_CLEARS_SUB = 14291;

// Fixture shared by every test here; the parameterised suites derive from it so they get the same
// helpers and the same remap registration.
class ConvertFeldricTest : public ConversionFixture
{
protected:
    void SetUp() override
    {
        // The base setup must run first so that the builder and services exist before the feldric
        // remaps are described into m_positions.
        ConversionFixture::SetUp();
        feldric_voc::describe_feldric_remaps(m_positions);
    }

    // A dvn I/O with a driven data input, a delay-control input connected
    // as given, a combinational output with fanout and an undelayed DQS
    // output with or without; its DQS settings as given.
    IO* dvn_io(int phase, int period, TERM delay_ctrl = SIG, bool undelayed_fanout = false)
    {
        ATOM desc;
        desc.type = feldric_voc::DVN_IO;
        desc.inputs = {{20, {SIG}}, {271, {delay_ctrl}}};
        desc.outputs = {{9, true}, {256, undelayed_fanout}};
        IO* io = loaded_as<IO>(desc, "top|io");
        // Puts the settings at their starting values before phase and period are written, so the
        // remap sees only the DQS values given.
        GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS::start_values(io);
        io->set_dll_phase_shift(phase);
        io->set_dqs_clk_period(period);
        return io;
    }
    // A plain atom of the type named `path` with these options, its input 1
    // driven and its output 2 used, and further inputs as given.
    GNX_KELT_WYSIWYG* plain(int type, const char* path, const std::map<std::string, std::string>& options,
                            std::vector<gnx_legality_test::INPUTS> inputs = {})
    {
        ATOM desc;
        desc.type = type;
        desc.options = options;
        desc.inputs = {{1, {SIG}}};
        // Extra inputs are appended after input 1, so callers can add ports such as 73 or 208
        // without losing the driven input.
        desc.inputs.insert(desc.inputs.end(), inputs.begin(), inputs.end());
        desc.outputs = {{2, true}};
        GNX_KELT_WYSIWYG* atom = m_builder.build(desc, path);
        named(path, options);
        return atom;
    }
    // The remaps, to the feldric types.
    static GNX_KELT_WYSIWYG* io_remap(GNX_KELT_WYSIWYG* old_wys)
    {
        // Unlike the other two wrappers, the target here is passed as the raw feldric type value,
        // not wrapped in GNX_WYSIWYG_TYPE.
        return FELDRIC_ACCESS::convert_dvn_io_wysiwyg_to_feldric(old_wys, feldric_voc::TOLV_IO);
    }
    static GNX_KELT_WYSIWYG* mac_remap(GNX_KELT_WYSIWYG* old_wys)
    {
        return gnx_kelt_tolv_convert_dvn_mac_out_wys(old_wys, GNX_WYSIWYG_TYPE(feldric_voc::TOLV_MAC_OUT));
    }
    static GNX_KELT_WYSIWYG* lvds_remap(GNX_KELT_WYSIWYG* old_wys)
    {
        return gnx_kelt_tolv_convert_dvn_lvds_rx_wys(old_wys, GNX_WYSIWYG_TYPE(feldric_voc::TOLV_LVDS_RX));
    }
    // Runs a conversion from a clean log; a result is taken from the services.
    std::unique_ptr<GNX_KELT_WYSIWYG> run(const std::function<GNX_KELT_WYSIWYG*()>& convert)
    {
        // Clearing the log first makes posted() and messages() show only what this conversion
        // reported.
        msg_log_clear();
        // The current debug line count marks where this run starts, so run_debug() can slice off
        // lines left by earlier runs in the same test.
        m_debug_before = debug_lines().size();
        GNX_KELT_WYSIWYG* result = convert();
        // Ownership of a non-null result moves into the unique_ptr, so a converted atom is
        // released at the end of the test; a refused conversion stays null.
        return result != nullptr ? m_services.take(result) : nullptr;
    }
    // The debug lines of the last run.
    std::vector<std::string> run_debug() const
    {
        const std::vector<std::string> lines = debug_lines();
        // The min keeps the start index within the list if it shrank, so the slice never begins
        // past its end.
        return {lines.begin() + std::ptrdiff_t(std::min(m_debug_before, lines.size())), lines.end()};
    }
    static std::optional<std::string> option(const char* path, const char* name)
    {
        // find_or_create_path makes a missing hierarchy node rather than failing, so an absent
        // option comes back as nullopt either way.
        const HDB_OPTION* found =
            HDB_PARAMETER::get_option(hdb_get_global_namespace()->find_or_create_path(path), name, 1);
        return found != nullptr ? std::optional<std::string>(found->get_value_str()) : std::nullopt;
    }
    static bool all_inputs_unconnected(const GNX_KELT_WYSIWYG* atom)
    {
        // Null entries are skipped, and an atom with no inputs at all counts as fully unconnected.
        for (const GNX_KELT_ITERM* iterm : atom->citerms())
            if (iterm != nullptr && iterm->is_connected()) return false;
        return true;
    }

    GNX_TEST_ATOM_INTERFACE m_positions;
    // Debug line count at the start of the last run(); zero until the first run.
    std::size_t m_debug_before = 0;
};

// ---- the dvn I/O ------------------------------------------------------------------------------

struct FELDRIC_DQS_CASE
{
    const char* label;
    int phase;
    int period;
    TERM delay_ctrl;
    bool undelayed_fanout;
    // Expected on the new atom.
    bool dqs;                   // the DQS settings written and the outputs remapped
    // False when no DQS remap was expected, in which case each sink keeps the output it had.
    bool remapped;              // output 260 took the combinational fanout, 9 the undelayed one
    int dqsout_mode;
    // The expected phase shift is the phase times 100, clamped to the int range: 72 gives 7200,
    // and 30000000 gives INT_MAX instead of overflowing.
    int phase_hundredths;
    std::set<std::uint32_t> bits;  // of 68, 69, 72, 73
    // True only where the driven delay control is expected to be dropped from the new atom.
    bool delay_ctrl_removed;
};

// Lets gtest print a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const FELDRIC_DQS_CASE& c, std::ostream* os) { *os << c.label; }

class DqsIoTest : public ConvertFeldricTest, public ::testing::WithParamInterface<FELDRIC_DQS_CASE>
{
};

TEST_P(DqsIoTest, ConvertsWithTheDqsSettingsOfPhaseAndPeriod)
{
    const FELDRIC_DQS_CASE& c = GetParam();
    IO* old_io = dvn_io(c.phase, c.period, c.delay_ctrl, c.undelayed_fanout);
    // Modes 12 and 150 are unrelated to DQS; checking them afterwards shows that existing mode
    // bits carry over.
    for (std::uint32_t bit : {12u, 150u}) old_io->set_mode(bit);
    // Sinks and the delay driver are captured before the remap, because afterwards the old atom's
    // inputs are disconnected.
    GNX_KELT_ITERM* combout_sink = old_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 0)->get_first_fanout();
    GNX_KELT_ITERM* undelayed_sink = old_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(256), 0)->get_first_fanout();
    GNX_KELT_OTERM* delay_driver = old_io->get_iterm_by_type(DB_INPUT_PORT_TYPE(271), 0)->get_source();
    // With no driver on the delay control, the count is 0 and is never compared.
    const int driver_fanout = delay_driver != nullptr ? delay_driver->get_number_of_fanout() : 0;

    const auto result = run([&] { return io_remap(old_io); });

    ASSERT_NE(result, nullptr);
    const IO* new_io = IO::checked_cast(result.get());
    ASSERT_NE(new_io, nullptr);
    EXPECT_EQ(int(new_io->get_wysiwyg_type()), feldric_voc::TOLV_IO);
    // The first creation the services saw must have asked for the dvn I/O class.
    EXPECT_EQ(m_services.creations().at(0).wanted, CLASS::DVN_IO);
    EXPECT_TRUE(new_io->is_converted_wysiwyg());
    for (std::uint32_t bit : {12u, 150u}) EXPECT_TRUE(new_io->mode_is_set(bit)) << bit;
    for (std::uint32_t bit : {68u, 69u, 72u, 73u}) EXPECT_EQ(new_io->mode_is_set(bit), c.bits.count(bit) == 1) << bit;
    EXPECT_EQ(int(new_io->get_dqsout_mode()), c.dqsout_mode);
    // A plain I/O keeps the unset values, -1 for the phase and 0 for the period.
    EXPECT_EQ(new_io->get_dll_phase_shift(), c.dqs ? c.phase_hundredths : -1);
    EXPECT_EQ(new_io->get_dqs_clk_period(), c.dqs ? c.period : 0);

    const GNX_KELT_OTERM* combout = new_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 0);
    const GNX_KELT_OTERM* dqs_out = new_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(260), 0);
    // For a DQS I/O, the sink that was on the old combinational output 9 moves to the new DQS
    // output 260, without inversion.
    EXPECT_EQ(combout_sink->get_source(), c.remapped ? dqs_out : combout);
    EXPECT_FALSE(combout_sink->is_inverted());
    if (undelayed_sink != nullptr) {
        EXPECT_EQ(undelayed_sink->get_source(),
                  c.remapped ? combout : old_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(256), 0));
    }

    const GNX_KELT_ITERM* delay_ctrl = new_io->get_iterm_by_type(DB_INPUT_PORT_TYPE(271), 0);
    // Only Phase0DrivenDelayControlRemoved expects this: the driver loses exactly one fanout. A
    // GND tie at phase 0 keeps the input.
    if (c.delay_ctrl_removed) {
        EXPECT_EQ(delay_ctrl, nullptr);
        ASSERT_NE(delay_driver, nullptr);
        EXPECT_EQ(delay_driver->get_number_of_fanout(), driver_fanout - 1);
    } else {
        ASSERT_NE(delay_ctrl, nullptr);
        EXPECT_EQ(delay_ctrl->get_source(), delay_driver);
        EXPECT_EQ(delay_ctrl->is_gnd(), c.delay_ctrl == GND);
    }
    EXPECT_NE(new_io->get_iterm_by_type(DB_INPUT_PORT_TYPE(20), 0)->get_source(), nullptr);
    // The old atom is left fully disconnected, nothing is posted, and the services hold no
    // leftover atom.
    EXPECT_TRUE(all_inputs_unconnected(old_io));
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(m_services.live().empty());
}

// A phase of -1 or a period of 0 leaves a plain I/O. In these rows, phase 72 at 8000 gives mode 3
// and bits 69, 72, 73, while at 5000 it gives mode 4 with bit 68 in place of 69. Phase 90 gives
// mode 4 at 8000, 5 at 5000 and 4 at 3000. Periods of 5000 and below set bit 68; 5988 and above
// set bit 69. Phase 45 gives mode 0 and is accepted even at 12000.
INSTANTIATE_TEST_SUITE_P(
    PhaseAndPeriod, DqsIoTest,
    ::testing::Values(
        FELDRIC_DQS_CASE{"NoDqs", -1, 0, SIG, false, false, false, 0, -1, {}, false},
        FELDRIC_DQS_CASE{"NoDqsUndelayedFanout", -1, 0, SIG, true, false, true, 0, -1, {}, false},
        // Both settings make a DQS I/O.
        FELDRIC_DQS_CASE{"PeriodWithoutPhase", -1, 8000, SIG, false, false, false, 0, -1, {}, false},
        FELDRIC_DQS_CASE{"PhaseWithoutPeriod", 0, 0, SIG, false, false, false, 0, -1, {}, false},
        FELDRIC_DQS_CASE{"Phase0DrivenDelayControlRemoved", 0, 8000, SIG, false, true, true, 1, 0, {69}, true},
        FELDRIC_DQS_CASE{"Phase0TiedDelayControlKept", 0, 5000, GND, true, true, true, 1, 0, {68}, false},
        FELDRIC_DQS_CASE{"Phase90At8000", 90, 8000, SIG, false, true, true, 4, 9000, {69, 73}, false},
        FELDRIC_DQS_CASE{"Phase72At8000", 72, 8000, SIG, false, true, true, 3, 7200, {69, 72, 73}, false},
        FELDRIC_DQS_CASE{"Phase72At5000", 72, 5000, SIG, false, true, true, 4, 7200, {68, 72, 73}, false},
        FELDRIC_DQS_CASE{"Phase90At5000FourTaps", 90, 5000, SIG, false, true, true, 5, 9000, {68, 73}, false},
        FELDRIC_DQS_CASE{"Phase90At3000TieGoesUp", 90, 3000, SIG, false, true, true, 4, 9000, {68, 72, 73}, false},
        FELDRIC_DQS_CASE{"Phase72At5988SlowBand", 72, 5988, SIG, false, true, true, 3, 7200, {69, 72, 73}, false},
        FELDRIC_DQS_CASE{"Phase45", 45, 8000, SIG, false, true, true, 0, 4500, {69}, false},
        // Only phases 72 and 90 classify the period.
        FELDRIC_DQS_CASE{"Phase45UnsupportedPeriod", 45, 12000, SIG, false, true, true, 0, 4500, {69}, false},
        FELDRIC_DQS_CASE{"HugePhaseClamped", 30000000, 8000, SIG, false, true, true, 0, INT_MAX, {69}, false},
        FELDRIC_DQS_CASE{"HugeNegativePhaseClamped", -30000000, 2000, SIG, false, true, true, 0, INT_MIN, {68}, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConvertFeldricTest, UnsupportedDqsPeriodIsRefusedBeforeAnythingMoves)
{
    // Periods the classification rejects for phases 72 and 90; each pass builds a fresh I/O with
    // undelayed fanout.
    for (const auto& [phase, period] : {std::pair{72, 12000}, std::pair{90, 10001}, std::pair{90, 2492}}) {
        SCOPED_TRACE(period);
        IO* old_io = dvn_io(phase, period, SIG, true);
        GNX_KELT_ITERM* combout_sink = old_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 0)->get_first_fanout();
        GNX_KELT_ITERM* undelayed_sink = old_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(256), 0)->get_first_fanout();
        const std::size_t made_before = m_services.creations().size();

        EXPECT_EQ(run([&] { return io_remap(old_io); }), nullptr);

        // The message's last argument is the period as time text, built by the same helper the
        // conversion uses.
        const std::string time_text = gnx_kelt_tolv_period_time_text(period);
        EXPECT_EQ(posted(), (std::vector<POSTED>{p(FELDRIC_ILLEGAL_FREQUENCY,
                                                   {"Tovren", "I/O", "top|io", "Tovren II", "I/O", time_text})}));
        EXPECT_FALSE(gnx_test::messages()[0].locations.empty());
        // No new creation: the refusal happens before any new atom is requested, and both sinks
        // stay on the old outputs.
        EXPECT_EQ(m_services.creations().size(), made_before);
        EXPECT_TRUE(m_services.live().empty());
        EXPECT_NE(old_io->get_iterm_by_type(DB_INPUT_PORT_TYPE(20), 0)->get_source(), nullptr);
        EXPECT_NE(old_io->get_iterm_by_type(DB_INPUT_PORT_TYPE(271), 0)->get_source(), nullptr);
        EXPECT_EQ(combout_sink->get_source(), old_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 0));
        EXPECT_EQ(undelayed_sink->get_source(), old_io->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(256), 0));
        EXPECT_FALSE(old_io->is_converted_wysiwyg());
    }
}

TEST_F(ConvertFeldricTest, IoOfAnotherClassIsRefusedAndANewIoWithoutTheDqsOutputsStops)
{
    ATOM desc;
    desc.type = feldric_voc::DVN_IO;
    // Built with the builder rather than loaded_as<IO>, so the atom has the dvn I/O type but not
    // the I/O class, and the remap refuses it with a single debug line.
    GNX_KELT_WYSIWYG* not_io = m_builder.build(desc, "top|plain");
    EXPECT_EQ(run([&] { return io_remap(not_io); }), nullptr);
    ASSERT_EQ(run_debug().size(), 1u);
    EXPECT_NE(run_debug()[0].find("not an I/O atom (GNX_KELT_WYSIWYG_DVN_IO)"), std::string::npos);
    EXPECT_TRUE(m_services.creations().empty());

    // An I/O-class atom with no name, which trips the name assertion.
    auto* unnamed = m_builder.adopt(gnx_test_make_loaded_atom_of<IO>(GNX_WYSIWYG_TYPE(feldric_voc::DVN_IO), {}, {}));
    EXPECT_INTERNAL_ERROR_TEXT(io_remap(unnamed), "iname != 0");

    // A DQS I/O whose new type lacks the DQS output: stopped, the new atom freed.
    set_port_map(feldric_voc::TOLV_IO, {20, 271}, {{9, 1}});
    IO* old_io = dvn_io(90, 8000);
    EXPECT_INTERNAL_ERROR_TEXT(io_remap(old_io), "new_oterm != 0");
    // The new atom made before the assertion must have been freed.
    EXPECT_TRUE(m_services.live().empty());
}

// ---- the embedded memory ------------------------------------------------------------------------

TEST_F(ConvertFeldricTest, EmbeddedMemoryConvertsUnlessAClearIsSet)
{
    struct CASE
    {
        const char* what;
        std::map<std::string, std::string> options;
        // The parameter names expected as sub messages, in the order listed.
        std::vector<std::string> reported;  // empty: converted
    };
    std::map<std::string, std::string> all_none;
    const char* cases_of_none[] = {"none", "NONE", "None"};
    // Spellings cycle through the three cases over every clear parameter, showing that "none" is
    // matched without regard to case.
    for (std::size_t i = 0; i < gnx_kelt_ec_clear_params_tolv.size(); ++i)
        all_none[gnx_kelt_ec_clear_params_tolv[i]] = cases_of_none[i % 3];
    const std::vector<CASE> cases = {
        {"no clears", {}, {}},
        {"every clear none, in any case", all_none, {}},
        {"two set: reported in list order",
         {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, "clear1"},
          {WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "clear0"},
          {WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, "none"}},
         {WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* old_wys = plain(feldric_voc::DVN_EC, "top|ram", c.options);
        const std::size_t made_before = m_services.creations().size();

        const auto result = run([&] { return gnx_kelt_tolv_convert_dvn_ec_wys(old_wys); });

        if (c.reported.empty()) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(int(result->get_wysiwyg_type()), feldric_voc::TOLV_RAM);
            EXPECT_FALSE(result->is_converted_wysiwyg());
            EXPECT_NE(result->get_iterm_by_type(DB_INPUT_PORT_TYPE(1), 0)->get_source(), nullptr);
            EXPECT_TRUE(all_inputs_unconnected(old_wys));
            EXPECT_TRUE(posted().empty());
            continue;
        }
        EXPECT_EQ(result, nullptr);
        const std::vector<MSG_LOG_RECORD> records = gnx_test::messages();
        // One parent message carries the atom's name, with one sub message per set clear whose
        // first argument is the parameter name.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].id, FELDRIC_CLEARS);
        EXPECT_EQ(gnx_legality_test::args_of(records[0]), (std::vector<std::string>{"top|ram"}));
        EXPECT_FALSE(records[0].locations.empty());
        std::vector<std::string> subs;
        for (const MSG_LOG_RECORD& sub : records[0].sub_messages) {
            EXPECT_EQ(sub.id, FELDRIC_CLEARS_SUB);
            EXPECT_FALSE(sub.locations.empty());
            subs.push_back(gnx_legality_test::args_of(sub).at(0));
        }
        EXPECT_EQ(subs, c.reported);
        // No atom is created on refusal, and the old memory keeps its driven input.
        EXPECT_EQ(m_services.creations().size(), made_before);
        EXPECT_NE(old_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(1), 0)->get_source(), nullptr);
    }
}

// ---- the DSP output block -----------------------------------------------------------------------

TEST_F(ConvertFeldricTest, OutputBlockWithInvertedOutputsIsRefused)
{
    struct CASE
    {
        const char* what;
        int type;
        bool overflow;
        int inverted_bit;  // -1: none
        bool refused;
    };
    const CASE cases[] = {
        {"inverted overflow", feldric_voc::DVN_MAC_OUT, true, -1, true},
        {"inverted top data-out bit", feldric_voc::DVN_MAC_OUT, false, 7, true},
        {"inverted bit beyond the data-out width", feldric_voc::DVN_MAC_OUT, false, 8, false},
        {"only the dvn block is tested", GNX_CALDER_MAC_OUT_ENUM, true, 3, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ATOM desc;
        desc.type = c.type;
        desc.inputs = {many(12, 2)};
        OUT* old_mac = loaded_as<OUT>(desc, "top|mac");
        // Data-out width 8 means bits 0 to 7 count: bit 7 inverted is refused, and bit 8 lies
        // beyond the width and is ignored.
        old_mac->set_output_port_width(DB_OUTPUT_PORT_TYPE(3), 8);
        // Port 102's inversion is set on or off per case; the first case refuses on it alone.
        old_mac->set_output_prog_invert(DB_OUTPUT_PORT_TYPE(102), 0, c.overflow);
        if (c.inverted_bit >= 0)
            old_mac->set_output_prog_invert(DB_OUTPUT_PORT_TYPE(3), unsigned(c.inverted_bit), true);
        const std::size_t made_before = m_services.creations().size();

        const auto result =
            run([&] { return mac_remap(old_mac); });

        if (!c.refused) {
            EXPECT_NE(result, nullptr);
            EXPECT_TRUE(posted().empty());
            continue;
        }
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(posted(), (std::vector<POSTED>{p(FELDRIC_OUTPUT_PI, {"mac"})}));
        EXPECT_FALSE(gnx_test::messages()[0].locations.empty());
        EXPECT_EQ(run_debug(), (std::vector<std::string>{"Error: cannot convert dvn MAC_OUT using output PI"}));
        EXPECT_EQ(m_services.creations().size(), made_before);
        // The refused block keeps its input connections.
        EXPECT_TRUE(old_mac->get_input_term(0)->is_connected());
    }
}

TEST_F(ConvertFeldricTest, MultiplyAccumulateBlockMovesDataAToDataB)
{
    struct CASE
    {
        const char* what;
        int type;
        bool mult_accum;
        bool moved;
    };
    const CASE cases[] = {
        {"multiply-accumulate dvn block", feldric_voc::DVN_MAC_OUT, true, true},
        {"no multiply-accumulate", feldric_voc::DVN_MAC_OUT, false, false},
        {"a calder block keeps its operands", GNX_CALDER_MAC_OUT_ENUM, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ATOM desc;
        desc.type = c.type;
        // Three operand bits on port 12, the middle one tied to VCC so the tie can be followed
        // through the move.
        desc.inputs = {{12, {SIG, VCC, SIG}}};
        OUT* old_mac = loaded_as<OUT>(desc, "top|mac");
        // Mode 92 is what makes the block multiply-accumulate here; without it the operands stay
        // on port 12.
        if (c.mult_accum) old_mac->set_mode(92);
        old_mac->set_input_port_width(DB_INPUT_PORT_TYPE(12), 3);
        std::vector<const GNX_KELT_OTERM*> drivers;
        for (unsigned short i = 0; i < 3; ++i)
            drivers.push_back(old_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(12), i)->get_source());

        const auto result =
            run([&] { return mac_remap(old_mac); });

        ASSERT_NE(result, nullptr);
        const OUT* new_mac = gnx_kelt_node_as<OUT>(result.get());
        ASSERT_NE(new_mac, nullptr);
        EXPECT_EQ(int(new_mac->get_wysiwyg_type()), feldric_voc::TOLV_MAC_OUT);
        EXPECT_FALSE(new_mac->is_converted_wysiwyg());
        // Only a moved block writes the options on its hierarchy path: data A width "0" and data B
        // width "3".
        EXPECT_EQ(option("top|mac", WYS_DVN_MAC_DATAA_WIDTH), c.moved ? std::optional<std::string>("0") : std::nullopt);
        EXPECT_EQ(option("top|mac", WYS_DVN_MAC_DATAB_WIDTH), c.moved ? std::optional<std::string>("3") : std::nullopt);
        EXPECT_EQ(new_mac->get_input_port_width(DB_INPUT_PORT_TYPE(12)), 0u);
        EXPECT_EQ(new_mac->get_input_port_width(DB_INPUT_PORT_TYPE(13)), c.moved ? 3u : 0u);
        const auto to = DB_INPUT_PORT_TYPE(c.moved ? 13 : 12);
        // Each operand bit keeps its own driver at the same index, whether on port 13 after a move
        // or on port 12 without one.
        for (unsigned short i = 0; i < 3; ++i) {
            const GNX_KELT_ITERM* operand = new_mac->get_iterm_by_type(to, i);
            ASSERT_NE(operand, nullptr) << i;
            EXPECT_EQ(operand->get_source(), drivers[i]) << i;
            if (c.moved) {
                EXPECT_FALSE(new_mac->get_iterm_by_type(DB_INPUT_PORT_TYPE(12), i)->is_connected()) << i;
            }
        }
        // The VCC tie on bit 1 survives the move.
        EXPECT_EQ(new_mac->get_iterm_by_type(to, 1)->is_vcc(), true);
        EXPECT_TRUE(all_inputs_unconnected(old_mac));
        const std::vector<std::string> debug = run_debug();
        const char* const moved_line = "Remapped DVN_MAC mult-accum top|mac to feldric";
        // The debug line appears exactly when the operands moved.
        EXPECT_EQ(std::find(debug.begin(), debug.end(), moved_line) != debug.end(), c.moved);
    }
}

TEST_F(ConvertFeldricTest, OutputBlockOfAnotherClassIsRefused)
{
    ATOM desc;
    desc.type = feldric_voc::DVN_MAC_OUT;
    GNX_KELT_WYSIWYG* not_mac = m_builder.build(desc, "top|mac");
    // A block of the right type but not the MAC_OUT class is refused with one debug line that
    // names the class, posting nothing and creating nothing.
    EXPECT_EQ(run([&] { return mac_remap(not_mac); }),
              nullptr);
    ASSERT_EQ(run_debug().size(), 1u);
    EXPECT_NE(run_debug()[0].find("GNX_KELT_WYSIWYG_MAC_OUT"), std::string::npos);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(m_services.creations().empty());
}

// ---- the LVDS receiver --------------------------------------------------------------------------

struct FELDRIC_LVDS_CASE
{
    const char* label;
    // nullopt leaves the port out of the atom; OPEN adds it unconnected, which passes the check
    // just as leaving it out does.
    std::optional<TERM> dpll_reset;
    std::optional<TERM> bitslip;
    std::optional<std::string> fifo;
    // Message ids expected in the order posted; each carries the atom's leaf name.
    std::vector<std::uint32_t> posted;
    std::vector<std::string> debug;
    bool converted;
};

void PrintTo(const FELDRIC_LVDS_CASE& c, std::ostream* os) { *os << c.label; }

class LvdsReceiverTest : public ConvertFeldricTest, public ::testing::WithParamInterface<FELDRIC_LVDS_CASE>
{
};

// The debug lines are compared exactly, spelling included.
const char* const FELDRIC_DPLL_LINE = "Error: DPLL_RESET port must not be connected when converting to Feldric";
const char* const FELDRIC_BITSLIP_LINE = "WARNING: BITSLIP port functionallity has changed when converting to Feldric";
const char* const FELDRIC_FIFO_LINE =
    "Error: ENABLE_DPA_FIFO parmater must not be set to OFF when converting to Feldric";
const char* const FELDRIC_FAILED_LINE = "Error: cannot convert dvn LVDS wys top|lvds to feldric";

TEST_P(LvdsReceiverTest, ChecksRunInOrderAndOnlyErrorsRefuse)
{
    const FELDRIC_LVDS_CASE& c = GetParam();
    // A decimal channel width of 8, so the width step after the checks does not stop the
    // conversion.
    std::map<std::string, std::string> options = {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "8"}};
    if (c.fifo) options[WYS_HEVRIN_LVDS_RX_ENABLE_FIFO] = *c.fifo;
    std::vector<gnx_legality_test::INPUTS> inputs;
    if (c.dpll_reset) inputs.push_back({73, {*c.dpll_reset}});
    if (c.bitslip) inputs.push_back({208, {*c.bitslip}});
    GNX_KELT_WYSIWYG* old_wys = plain(feldric_voc::DVN_LVDS_RX, "top|lvds", options, inputs);

    const auto result =
        run([&] { return lvds_remap(old_wys); });

    std::vector<POSTED> expected;
    for (std::uint32_t id : c.posted) expected.push_back(p(id, {"lvds"}));
    EXPECT_EQ(posted(), expected);
    for (const MSG_LOG_RECORD& record : gnx_test::messages()) EXPECT_FALSE(record.locations.empty()) << record.id;
    EXPECT_EQ(run_debug(), c.debug);
    // A refused receiver creates nothing, keeps its driven input and writes no rollover option.
    if (!c.converted) {
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(m_services.creations().empty());
        EXPECT_NE(old_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(1), 0)->get_source(), nullptr);
        EXPECT_EQ(option("top|lvds", WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER), std::nullopt);
        return;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(int(result->get_wysiwyg_type()), feldric_voc::TOLV_LVDS_RX);
    EXPECT_FALSE(result->is_converted_wysiwyg());
    EXPECT_NE(result->get_iterm_by_type(DB_INPUT_PORT_TYPE(1), 0)->get_source(), nullptr);
    EXPECT_TRUE(all_inputs_unconnected(old_wys));
    // A converted receiver gets the rollover option as the time text of 1 ps.
    EXPECT_EQ(option("top|lvds", WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER), gnx_kelt_wys_time_text_from_ps(1));
}

// Worked through the rows: any tie or signal on port 73, even GND, is an error. A signal on port
// 208 only warns and still converts. The FIFO option passes only as "on" in any case, so "yes" and
// "Off" refuse. Messages come in the order DPLL, bitslip, FIFO, then one failed line when an error
// was reported.
INSTANTIATE_TEST_SUITE_P(
    Checks, LvdsReceiverTest,
    ::testing::Values(
        FELDRIC_LVDS_CASE{"Clean", OPEN, OPEN, std::nullopt, {}, {}, true},
        FELDRIC_LVDS_CASE{"FifoOnInCapitals", std::nullopt, std::nullopt, "ON", {}, {}, true},
        FELDRIC_LVDS_CASE{"BitslipAloneWarns", OPEN, SIG, "on", {FELDRIC_LVDS_BITSLIP}, {FELDRIC_BITSLIP_LINE}, true},
        FELDRIC_LVDS_CASE{"DpllResetAndFifoOff",
                          SIG,
                          OPEN,
                          "off",
                          {FELDRIC_LVDS_DPLL_RESET, FELDRIC_LVDS_DPA_FIFO},
                          {FELDRIC_DPLL_LINE, FELDRIC_FIFO_LINE, FELDRIC_FAILED_LINE},
                          false},
        FELDRIC_LVDS_CASE{"AllThreeInOrder",
                          VCC,
                          SIG,
                          "Off",
                          {FELDRIC_LVDS_DPLL_RESET, FELDRIC_LVDS_BITSLIP, FELDRIC_LVDS_DPA_FIFO},
                          {FELDRIC_DPLL_LINE, FELDRIC_BITSLIP_LINE, FELDRIC_FIFO_LINE, FELDRIC_FAILED_LINE},
                          false},
        FELDRIC_LVDS_CASE{"DpllResetTiedAlone",
                          GND,
                          std::nullopt,
                          std::nullopt,
                          {FELDRIC_LVDS_DPLL_RESET},
                          {FELDRIC_DPLL_LINE, FELDRIC_FAILED_LINE},
                          false},
        FELDRIC_LVDS_CASE{"FifoAnyValueButOn",
                          std::nullopt,
                          std::nullopt,
                          "yes",
                          {FELDRIC_LVDS_DPA_FIFO},
                          {FELDRIC_FIFO_LINE, FELDRIC_FAILED_LINE},
                          false}),
    [](const auto& info) { return std::string(info.param.label); });

// A missing width or a non-decimal one such as "ten" stops after the new atom is made, and before
// the rollover option is written.
TEST_F(ConvertFeldricTest, ReceiverWithoutADecimalChannelWidthStopsAfterTheMove)
{
    const struct
    {
        std::optional<std::string> width;
        const char* stop;
    } cases[] = {
        {std::nullopt,
         "No channel width for FELDRIC LVDS Transmitter: Wysiwyg legality check should have given an user error."},
        {"ten", "Invalid Channel Width"},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> options;
        if (c.width) options[WYS_ZUMBER_LVDS_CHANNEL_WIDTH] = *c.width;
        GNX_KELT_WYSIWYG* old_wys = plain(feldric_voc::DVN_LVDS_RX, "top|lvds", options);
        const std::size_t made_before = m_services.creations().size();
        EXPECT_INTERNAL_ERROR_TEXT(lvds_remap(old_wys),
                                   c.stop);
        // Made, then freed as the error unwound.
        EXPECT_EQ(m_services.creations().size(), made_before + 1);
        EXPECT_TRUE(m_services.live().empty());
        EXPECT_EQ(option("top|lvds", WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER), std::nullopt);
    }
}

// The calder conversion reaches the same receiver remap, with the calder
// receiver as target; with its skip switch on no legality check runs.
TEST_F(ConvertFeldricTest, CalderConversionWithoutChecksRemapsTheReceiver)
{
    // The skip switch is what stops the legality checks from running.
    sw_set_bool("kln_skip_wys_legality_check", true);
    GNX_KELT_WYSIWYG* old_wys = plain(feldric_voc::DVN_LVDS_RX, "top|lvds",
                                      {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "8"}}, {{208, {SIG}}});

    const auto result = run([&] { return FELDRIC_ACCESS::convert_wysiwyg_to_calder(old_wys, nullptr); });

    EXPECT_TRUE(m_services.legality_calls().empty());
    // The services processed only the old receiver.
    EXPECT_EQ(m_services.processed(), std::vector<GNX_KELT_WYSIWYG*>{old_wys});
    // The receiver's own checks still run: the bitslip warning.
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(FELDRIC_LVDS_BITSLIP, {"lvds"})}));
    ASSERT_NE(result, nullptr);
    // The target is the calder receiver type, not the feldric one, yet the rollover option is
    // written the same way.
    EXPECT_EQ(int(result->get_wysiwyg_type()), feldric_voc::CALDER_LVDS_RX);
    EXPECT_NE(result->get_iterm_by_type(DB_INPUT_PORT_TYPE(1), 0)->get_source(), nullptr);
    EXPECT_TRUE(all_inputs_unconnected(old_wys));
    EXPECT_EQ(option("top|lvds", WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER), gnx_kelt_wys_time_text_from_ps(1));
}

// ---- shared preconditions ---------------------------------------------------------------------

TEST_F(ConvertFeldricTest, NullAndUnnamedOldAtomsAreInternalErrors)
{
    // The three remaps that share the null and unnamed preconditions.
    const std::function<GNX_KELT_WYSIWYG*(GNX_KELT_WYSIWYG*)> remaps[] = {gnx_kelt_tolv_convert_dvn_ec_wys, mac_remap,
                                                                            lvds_remap};
    ATOM desc;
    desc.type = feldric_voc::DVN_EC;
    // Built without a name, so the name assertion is what fires.
    desc.named = false;
    GNX_KELT_WYSIWYG* unnamed = m_builder.build(desc);
    for (const auto& remap : remaps) {
        // Null is rejected before the name is looked at, and both errors come before any creation,
        // so the services record none.
        EXPECT_INTERNAL_ERROR_TEXT(remap(nullptr), "old_wys != 0");
        EXPECT_INTERNAL_ERROR_TEXT(remap(unnamed), "iname != 0");
    }
    EXPECT_TRUE(m_services.creations().empty());
}

}  // namespace
