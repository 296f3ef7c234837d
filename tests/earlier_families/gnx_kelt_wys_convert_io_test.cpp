// The I/O conversions between device families: the refusal test they share,
// the term-by-term move to a plain atom, the moves to a new I/O atom, and the
// DDIO output fix-up.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_wys_convert_io.h"
#include "gnx_kelt_wys_dvn_io.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_test_atom_interface.h"

#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::ATOM;
using gnx_legality_test::GND;
using gnx_legality_test::OPEN;
using gnx_legality_test::PARENT;
using gnx_legality_test::SIG;
using gnx_legality_test::TERM;
using gnx_legality_test::VCC;
using ACCESS = GNX_KELT_WYSIWYG_CONVERSION_TEST_ACCESS;

// A current I/O type as the target of the plain conversion: three ordered
// inputs and two outputs.
constexpr int CURRENT_IO = 2;

// Fixture for the I/O conversions. Its setup installs the port maps that the transfers need, and
// its helpers build loaded I/O atoms and give lazy access to an atom interface.
class IoConversionTest : public ConversionFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first so that the port maps written next land in an environment that
        // is already prepared.
        ConversionFixture::SetUp();
        // Type 10302 gets names for inputs 66 and 271. The plain-conversion test's expected debug
        // line quotes the "ddiodatain" name from here.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10302),
                               {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(66), 1).set_name("ddiodatain"),
                                WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(271), 1).set_name("delayctrlin")});
        // The new I/O atoms' ports, for the transfer.
        for (int type : {10408, 10480, 10507}) set_port_map(type, {271}, {{256, 1}});
    }

    // An I/O atom of the type as loading builds it, with its settings'
    // start values (no DQS), then the phase and period given.
    GNX_KELT_WYSIWYG_DVN_IO* old_io(const ATOM& desc, int phase = -1, int period = 0)
    {
        // The atom is built as the I/O class under the name "top|io".
        auto* io = loaded_as<GNX_KELT_WYSIWYG_DVN_IO>(desc, "top|io");
        // Start values come first and the phase and period after them. The defaults, -1 and 0, are
        // what the "Plain" refusal row uses, and that row is not refused.
        GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS::start_values(io);
        io->set_dll_phase_shift(phase);
        io->set_dqs_clk_period(period);
        return io;
    }
    // Port positions the installed atom interface gives atoms of the type.
    GNX_TEST_ATOM_INTERFACE& ports()
    {
        // The interface is created on the first call only. Every later call in the same test
        // configures that same object.
        if (!m_ports) m_ports.emplace();
        return *m_ports;
    }

    std::optional<GNX_TEST_ATOM_INTERFACE> m_ports;
};

// ---- the refusal test -------------------------------------------------------------------------

struct REFUSAL_CASE
{
    const char* label;
    // -1 means no phase. A phase of 0 alone makes the atom refused.
    int phase;
    // 0 means no period. A period such as 8000 refuses the atom even when there is no phase.
    int period;
    // GND on the delay-control input does not refuse the atom. A driven signal does.
    TERM delay_ctrl;  // input 271
    int mode_bit;     // -1: none
    bool dqs_fanout;  // output 256
    // Expected outcome: the conversion answers null.
    bool refused;
};

class IoRefusalTest : public IoConversionTest, public ::testing::WithParamInterface<REFUSAL_CASE>
{
};

TEST_P(IoRefusalTest, RefusedAtomsAreLeftAsTheyWereWithoutAReport)
{
    const REFUSAL_CASE& c = GetParam();
    // The plain target gets an empty ordered-input list. Only refused rows are examined below; any
    // other result is released at the end of the pass.
    ports().set_input_ports(GNX_WYSIWYG_TYPE(CURRENT_IO), {});
    // Through each conversion that runs the test.
    for (int conversion = 0; conversion < 2; ++conversion) {
        SCOPED_TRACE(conversion == 0 ? "to plain atom" : "pendraii");
        ATOM desc;
        desc.type = 10302;
        desc.inputs = {{271, {c.delay_ctrl}}};
        desc.outputs = {{256, c.dqs_fanout}};
        GNX_KELT_WYSIWYG_DVN_IO* io = old_io(desc, c.phase, c.period);
        // Each of bits 63, 64 and 65 is enough on its own to refuse the atom, as the cases show.
        if (c.mode_bit >= 0) io->set_mode(std::uint32_t(c.mode_bit));
        // The delay-control term and its connection are recorded, so the test can show that a
        // refusal leaves both in place.
        GNX_KELT_ITERM* delay_ctrl = io->get_input_term(0);
        const bool was_connected = delay_ctrl->is_connected();
        // The log is cleared and the debug count snapshotted, so that "without a report" judges
        // this call only.
        msg_log_clear();
        const std::size_t debug_before = debug_lines().size();

        // The unique_ptr deletes any made atom at the end of the pass. The pendraii result comes
        // from the test services, so it is taken from them rather than owned directly.
        std::unique_ptr<GNX_KELT_WYSIWYG> result;
        if (conversion == 0)
            result.reset(ACCESS::convert_dvn_io_wysiwyg_to_io(io, CURRENT_IO));
        else if (GNX_KELT_WYSIWYG* made = gnx_kelt_pendraii_convert_dvn_io_wys(io))
            result = m_services.take(made);

        // The result is null exactly for the refused rows. The state checks that follow apply to
        // refused rows only.
        EXPECT_EQ(result == nullptr, c.refused);
        if (c.refused) {
            EXPECT_TRUE(gnx_test::messages().empty());
            EXPECT_EQ(debug_lines().size(), debug_before);
            EXPECT_TRUE(m_services.creations().empty());
            EXPECT_EQ(io->get_input_term(0), delay_ctrl);
            EXPECT_EQ(delay_ctrl->is_connected(), was_connected);
            // Output 256 keeps the fanout it was built with: one for the "UndelayedDqsWithFanout"
            // row, none otherwise.
            EXPECT_EQ(io->get_output_term(0)->get_number_of_fanout(), c.dqs_fanout ? 1 : 0);
        }
    }
}

// Only "Plain" and "DelayCtrlTiedToGnd" pass. Every other single condition refuses the atom.
INSTANTIATE_TEST_SUITE_P(
    Conditions, IoRefusalTest,
    ::testing::Values(REFUSAL_CASE{"Plain", -1, 0, OPEN, -1, false, false},
                      REFUSAL_CASE{"DqsPhaseZero", 0, 0, OPEN, -1, false, true},
                      REFUSAL_CASE{"DqsPeriodAlone", -1, 8000, OPEN, -1, false, true},
                      REFUSAL_CASE{"DelayCtrlTiedToGnd", -1, 0, GND, -1, false, false},
                      REFUSAL_CASE{"DelayCtrlDriven", -1, 0, SIG, -1, false, true},
                      REFUSAL_CASE{"ModeBit63", -1, 0, OPEN, 63, false, true},
                      REFUSAL_CASE{"ModeBit64", -1, 0, OPEN, 64, false, true},
                      REFUSAL_CASE{"ModeBit65", -1, 0, OPEN, 65, false, true},
                      REFUSAL_CASE{"UndelayedDqsWithFanout", -1, 0, OPEN, -1, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

// A 10440 atom is converted even though it has a driven input 271, fanout on output 256 and mode
// bits 63 and 65, all of which would refuse a 10302 atom. The mode bits survive onto the 10480
// result.
TEST_F(IoConversionTest, PendraiiConvertsType10440WhateverItsSettings)
{
    ATOM desc;
    desc.type = 10440;
    desc.inputs = {{271, {SIG}}};
    desc.outputs = {{256, true}};
    GNX_KELT_WYSIWYG* atom = m_builder.build(desc, "top|io");
    atom->set_mode(63);
    atom->set_mode(65);
    GNX_KELT_WYSIWYG* made = gnx_kelt_pendraii_convert_dvn_io_wys(atom);
    ASSERT_NE(made, nullptr);
    auto result = m_services.take(made);
    EXPECT_EQ(int(result->get_wysiwyg_type()), 10480);
    EXPECT_TRUE(result->mode_is_set(63));
    EXPECT_TRUE(result->mode_is_set(65));
}

// Built plainly rather than as the I/O class, the atom is refused by both entry points. Each
// refusal writes one debug line, so the last two lines are checked.
TEST_F(IoConversionTest, AnAtomOfAnotherClassIsRefusedWithADebugLine)
{
    ATOM desc;
    desc.type = 10302;
    GNX_KELT_WYSIWYG* plain = m_builder.build(desc, "top|io");
    EXPECT_EQ(ACCESS::convert_dvn_io_wysiwyg_to_io(plain, CURRENT_IO), nullptr);
    EXPECT_EQ(gnx_kelt_pendraii_convert_dvn_io_wys(plain), nullptr);
    const std::vector<std::string> lines = debug_lines();
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t i = lines.size() - 2; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find("not an I/O atom (GNX_KELT_WYSIWYG_DVN_IO)"), std::string::npos) << lines[i];
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_TRUE(m_services.creations().empty());
}

// ---- the move to a plain atom -----------------------------------------------------------------

TEST_F(IoConversionTest, PlainConversionMovesTermByTerm)
{
    // The target: variable-width port 20, ordered inputs 4, 5, 6, outputs 7 and 3.
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(CURRENT_IO),
                           {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(20), 1, WYS_PORT_FLAG_VARIABLE_WIDTH)});
    // Ordered inputs 4, 5 and 6 fix positions 0 to 2. The old port 5 term therefore lands at index
    // 1.
    ports().set_input_ports(GNX_WYSIWYG_TYPE(CURRENT_IO), {DB_INPUT_PORT_TYPE(4), DB_INPUT_PORT_TYPE(5), DB_INPUT_PORT_TYPE(6)});
    ports().set_output_ports(GNX_WYSIWYG_TYPE(CURRENT_IO), {DB_OUTPUT_PORT_TYPE(7), DB_OUTPUT_PORT_TYPE(3)});

    ATOM desc;
    desc.type = 10302;
    // The old input terms are indexed 0 and 1 for port 20's two bits, then 2 for port 66, 3 for
    // port 5 and 4 for port 271. That is why the fixed term is input 3.
    desc.inputs = {{20, {SIG, VCC}}, {66, {SIG}}, {5, {GND}}, {271, {GND}}};
    // The outputs are indexed 0 to 3 in this order. Port 3, at index 1, is the data output. Port
    // 40, at index 0, is the DDIO register output.
    desc.outputs = {{40, true}, {3, true}, {255, false}, {256, false}};
    GNX_KELT_WYSIWYG_DVN_IO* io = old_io(desc);
    for (std::uint32_t bit : {0u, 12u, 100u, 191u}) io->set_mode(bit);
    GNX_KELT_ITERM* bus0 = io->get_input_term(0);
    GNX_KELT_ITERM* bus1 = io->get_input_term(1);
    GNX_KELT_ITERM* fixed = io->get_input_term(3);
    GNX_KELT_OTERM* driver = bus0->get_source();
    GNX_KELT_OTERM* ddio_reg_out = io->get_output_term(0);
    GNX_KELT_OTERM* data_out = io->get_output_term(1);
    const GNX_KELT_OUTPUT_PORT_SYMBOL data_out_symbol = data_out->get_port_symbol();
    // The SIG on input 66 shares this driver. A fanout that drops by exactly one shows the DDIO
    // data input was disconnected.
    const int driver_fanout = driver->get_number_of_fanout();

    std::unique_ptr<GNX_KELT_WYSIWYG> result(ACCESS::convert_dvn_io_wysiwyg_to_io(io, CURRENT_IO));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(int(result->get_wysiwyg_type()), CURRENT_IO);
    // The result is the plain base class, not the I/O subclass.
    EXPECT_EQ(typeid(*result), typeid(GNX_KELT_WYSIWYG));
    // Inputs: the fixed one at its position, the variable-width ones appended
    // in order, the DDIO data and delay-control inputs deleted.
    EXPECT_EQ(result->get_input_term(1), fixed);
    EXPECT_EQ(fixed->get_my_node(), result.get());
    EXPECT_TRUE(fixed->is_gnd());
    // Three ordered positions plus the two appended bits of port 20 give five inputs.
    ASSERT_EQ(result->get_input_count(), 5u);
    EXPECT_EQ(result->get_input_term(3), bus0);
    EXPECT_EQ(result->get_input_term(4), bus1);
    EXPECT_EQ(bus0->get_source(), driver);
    EXPECT_TRUE(bus1->is_vcc());
    EXPECT_EQ(driver->get_number_of_fanout(), driver_fanout - 1);  // the DDIO data input left it
    // Every old input slot is empty: each term was either moved or deleted.
    for (GNX_KELT_ITERM* iterm : io->citerms()) EXPECT_EQ(iterm, nullptr);
    // Only the driven DDIO data input is reported.
    const std::vector<std::string> lines = debug_lines();
    // Port 66 is driven, so it is reported. Port 271 is tied to GND and gives no line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Ignoring input") != std::string::npos; }),
              1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Ignoring input to Tovren I/O ddiodatain port (bidir 0)"),
              lines.end());
    // Outputs: port 3 moved with its fanout and its own type and symbol; the
    // DDIO and undelayed DQS outputs stay on the old atom.
    EXPECT_EQ(result->get_output_term(1), data_out);
    EXPECT_EQ(data_out->get_my_node(), result.get());
    EXPECT_EQ(int(data_out->get_port_type()), 3);
    EXPECT_EQ(data_out->get_port_symbol(), data_out_symbol);
    EXPECT_EQ(data_out->get_number_of_fanout(), 1);
    EXPECT_EQ(io->get_output_term(0), ddio_reg_out);
    EXPECT_EQ(ddio_reg_out->get_number_of_fanout(), 1);
    EXPECT_EQ(int(io->get_output_term(2)->get_port_type()), 255);
    EXPECT_EQ(int(io->get_output_term(3)->get_port_type()), 256);
    // The mode, without the converted flag.
    for (std::uint32_t bit : {0u, 12u, 100u, 191u}) EXPECT_TRUE(result->mode_is_set(bit)) << bit;
    // Bit 1 was never set, so this checks that the move adds no bit of its own.
    EXPECT_FALSE(result->mode_is_set(1));
    EXPECT_FALSE(result->is_converted_wysiwyg());
    EXPECT_TRUE(m_services.creations().empty());
}

// An input or output that is neither in the target's ordered lists nor one of the kinds the move
// drops stops the conversion. The assertion text names the kinds it accepts.
TEST_F(IoConversionTest, PlainConversionStopsOnATermWithoutAPlace)
{
    ports().set_input_ports(GNX_WYSIWYG_TYPE(CURRENT_IO), {DB_INPUT_PORT_TYPE(4)});
    ports().set_output_ports(GNX_WYSIWYG_TYPE(CURRENT_IO), {DB_OUTPUT_PORT_TYPE(7)});
    struct CASE
    {
        ATOM desc;
        const char* condition;
    };
    ATOM input_case;
    input_case.type = 10302;
    // Input 9 has no place in a target whose only ordered input is 4.
    input_case.inputs = {{4, {SIG}}, {9, {SIG}}};
    ATOM output_case;
    output_case.type = 10302;
    output_case.inputs = {{4, {SIG}}};
    // Output 8 has no place in a target whose only ordered output is 7.
    output_case.outputs = {{7, true}, {8, false}};
    const CASE cases[] = {
        {input_case, "iterm->get_port_type() == ::DB_DDIO_DATA || iterm->get_port_type() == ::DB_DELAY_CTRL_IN"},
        {output_case, "original_type == DB_DDIO_REG_OUT || original_type == DB_DFF_DDIO_DATA_OUT || "
                      "original_type == DB_DQS_UNDELAYED_OUT"},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_DVN_IO* io = old_io(c.desc);
        const auto stop = stop_of([&] { ACCESS::convert_dvn_io_wysiwyg_to_io(io, CURRENT_IO); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->condition, c.condition);
    }
}

// ---- the moves to a new I/O atom --------------------------------------------------------------

TEST_F(IoConversionTest, MovesToANewIoAtomTakeEveryConnectionAndTheWholeMode)
{
    // These three forms each make a new I/O atom through the services, unlike the plain move.
    struct CASE
    {
        const char* label;
        int old_type;
        std::function<GNX_KELT_WYSIWYG*(GNX_KELT_WYSIWYG*)> convert;
        int new_type;
    };
    const CASE cases[] = {
        {"wexfold to dvn", 10440, [](GNX_KELT_WYSIWYG* a) { return ACCESS::convert_wexfold_io_wysiwyg_to_dvn(a, 10408); }, 10408},
        {"dvn to obrum", 10302, [](GNX_KELT_WYSIWYG* a) { return ACCESS::convert_dvn_io_wysiwyg_to_obrum(a, 10507); }, 10507},
        {"pendraii", 10302, [](GNX_KELT_WYSIWYG* a) { return gnx_kelt_pendraii_convert_dvn_io_wys(a); }, 10480},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // The new type gets ports 5 and 20, so both old connections can be transferred.
        set_port_map(c.new_type, {5, 20}, {});
        ATOM desc;
        desc.type = c.old_type;
        desc.inputs = {{5, {SIG}}, {20, {GND}}};
        // Only the 10302 case is built as the I/O class. The wexfold case uses a plain build of
        // 10440.
        GNX_KELT_WYSIWYG* old_wys = c.old_type == 10302 ? old_io(desc) : m_builder.build(desc, "top|io");
        old_wys->set_mode(12);
        old_wys->set_mode(150);
        GNX_KELT_OTERM* driver = old_wys->get_input_term(0)->get_source();
        // Creations accumulate across the cases, so each case counts from its own snapshot.
        const std::size_t made_before = m_services.creations().size();

        GNX_KELT_WYSIWYG* made = c.convert(old_wys);
        ASSERT_NE(made, nullptr);
        auto result = m_services.take(made);
        ASSERT_EQ(m_services.creations().size(), made_before + 1);
        // Every form asks for the DVN_IO class under the old atom's own instance name.
        EXPECT_EQ(m_services.creations().back().wanted, CLASS::DVN_IO);
        EXPECT_EQ(m_services.creations().back().iname, old_wys->get_instance_name());
        EXPECT_NE(GNX_KELT_WYSIWYG_DVN_IO::checked_cast(result.get()), nullptr);
        EXPECT_EQ(int(result->get_wysiwyg_type()), c.new_type);
        // Unlike the plain move, the whole mode is copied and the result is marked converted.
        EXPECT_EQ(result->get_mode(), old_wys->get_mode());
        EXPECT_TRUE(result->is_converted_wysiwyg());
        EXPECT_EQ(result->get_iterm_by_type(DB_INPUT_PORT_TYPE(5), 0)->get_source(), driver);
        EXPECT_TRUE(result->get_iterm_by_type(DB_INPUT_PORT_TYPE(20), 0)->is_gnd());
        // Slots left empty by the transfer are skipped. Every term that remains must be
        // disconnected.
        for (GNX_KELT_ITERM* iterm : old_wys->citerms())
            if (iterm != nullptr) {
                EXPECT_FALSE(iterm->is_connected());
            }
    }
}

// Each of the two schema flags on the instance name stops the obrum form with the port-or-group
// condition.
TEST_F(IoConversionTest, ObrumFormStopsOnAPortOrGroupInstanceName)
{
    for (std::uint32_t flag : {0x10u, 0x20u}) {
        ATOM desc;
        desc.type = 10302;
        GNX_KELT_WYSIWYG_DVN_IO* io = old_io(desc);
        io->get_instance_name()->set_schema_flag(flag);
        const auto stop = stop_of([&] { ACCESS::convert_dvn_io_wysiwyg_to_obrum(io, 10507); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->condition,
                  "!(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE)");
        // The wexfold form has no such rule.
        auto result = m_services.take(ACCESS::convert_wexfold_io_wysiwyg_to_dvn(io, 10408));
        EXPECT_NE(result, nullptr);
        // The flag is cleared at the end of each pass, so each pass tests only its own flag.
        io->get_instance_name()->set_schema_flag(0);
    }
}

// ---- the DDIO output fix-up --------------------------------------------------------------------

constexpr int DDIO_OUT = 10446;

struct FIX_UP_CASE
{
    const char* label;
    std::vector<gnx_legality_test::INPUTS> inputs;
    bool switch_on;
    // Expected, per port 581, 582, 583: "sig" (port 7's driver), "own" (its
    // own driver), "gnd", "vcc"; empty: nothing changes.
    std::vector<const char*> data;
};

class DdioFixUpTest : public IoConversionTest, public ::testing::WithParamInterface<FIX_UP_CASE>
{
};

TEST_P(DdioFixUpTest, DataInputMovesToTheNewerDataPorts)
{
    const FIX_UP_CASE& c = GetParam();
    // The switch is only ever turned off. Rows with switch_on set rely on the fix-up running
    // without setting it.
    if (!c.switch_on) sw_set_bool("enable_new_ddio_out", false);
    const bool uses_parent = std::any_of(c.inputs.begin(), c.inputs.end(), [](const auto& in) {
        return std::find(in.terms.begin(), in.terms.end(), PARENT) != in.terms.end();
    });
    // Ports 9, 7 and 581 to 583 are installed only when no input uses PARENT. The PARENT row
    // expects no change.
    if (!uses_parent)
        ports().set_input_ports(GNX_WYSIWYG_TYPE(DDIO_OUT), {DB_INPUT_PORT_TYPE(9), DB_INPUT_PORT_TYPE(7),
                                                             DB_INPUT_PORT_TYPE(581), DB_INPUT_PORT_TYPE(582),
                                                             DB_INPUT_PORT_TYPE(583)});
    ATOM desc;
    desc.type = DDIO_OUT;
    desc.inputs = c.inputs;
    GNX_KELT_WYSIWYG* atom = m_builder.build(desc, "top|ddio");
    GNX_KELT_ITERM* data = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 0);
    // With no port 7 ("NoDataPort"), data and driver stay null.
    GNX_KELT_OTERM* driver = data != nullptr ? data->get_source() : nullptr;
    // A used port 582 has a driver of its own.
    GNX_KELT_OTERM* own = nullptr;
    // A used port 582 is rewired to a freshly loaded atom's output, so its driver can be told
    // apart from port 7's. In the "Driven" row it must keep that driver, while the unused ports
    // 581 and 583 join port 7's driver.
    if (GNX_KELT_ITERM* port582 = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(582), 0); port582 && port582->get_source()) {
        port582->remove_fanin();
        own = m_builder.loaded(3, {}, {0})->get_output_term(0);
        port582->insert_fanin(own);
    }
    const unsigned inputs_before = atom->get_input_count();
    const bool data_connected = data != nullptr && data->is_connected();
    // The dirty flag is reset first, so it can only be set by the fix-up's own changes.
    atom->reset_input_dirty();

    gnx_kelt_obrum_fix_ddio_out(atom);

    // An empty expectation means the fix-up leaves the input count, port 7's connection and the
    // dirty flag as they were.
    if (c.data.empty()) {
        EXPECT_EQ(atom->get_input_count(), inputs_before);
        if (data != nullptr) {
            EXPECT_EQ(data->is_connected(), data_connected);
        }
        EXPECT_FALSE(atom->is_input_dirty());
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const DB_INPUT_PORT_TYPE port = DB_INPUT_PORT_TYPE(581 + i);
        SCOPED_TRACE(581 + i);
        GNX_KELT_ITERM* iterm = atom->get_iterm_by_type(port, 0);
        ASSERT_NE(iterm, nullptr);
        // Each data term carries its own port's symbol, whether it was created or already present.
        EXPECT_EQ(iterm->get_port_symbol(), dsym_enum_to_symbol(port));
        const std::string expect = c.data[std::size_t(i)];
        if (expect == "sig") {
            EXPECT_EQ(iterm->get_source(), driver);
        }
        if (expect == "own") {
            EXPECT_EQ(iterm->get_source(), own);
        }
        if (expect == "gnd") {
            EXPECT_TRUE(iterm->is_gnd());
        }
        if (expect == "vcc") {
            EXPECT_TRUE(iterm->is_vcc());
        }
    }
    // Created terms sit at the atom's port numbers.
    if (atom->get_input_count() > 2) {
        EXPECT_EQ(int(atom->get_input_term(2)->get_port_type()), 581);
    }
    // After a change, port 7 is left with no source at all.
    EXPECT_FALSE(data->is_connected());
    EXPECT_EQ(data->get_source(), nullptr);
    EXPECT_TRUE(atom->is_input_dirty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DdioFixUpTest,
    ::testing::Values(FIX_UP_CASE{"GndCreatesThreeGroundedTerms", {{9, {SIG}}, {7, {GND}}}, true, {"gnd", "gnd", "gnd"}},
                      FIX_UP_CASE{"VccCreatesThreeTiedTerms", {{9, {SIG}}, {7, {VCC}}}, true, {"vcc", "vcc", "vcc"}},
                      FIX_UP_CASE{"DrivenJoinsUnusedPortsToTheDriver",
                                  {{9, {SIG}}, {7, {SIG}}, {581, {OPEN}}, {582, {SIG}}, {583, {OPEN}}},
                                  true,
                                  {"sig", "own", "sig"}},
                      FIX_UP_CASE{"SwitchOff", {{9, {SIG}}, {7, {GND}}}, false, {}},
                      FIX_UP_CASE{"NoDataPort", {{9, {SIG}}}, true, {}},
                      FIX_UP_CASE{"DataPortUnused", {{9, {SIG}}, {7, {OPEN}}}, true, {}},
                      FIX_UP_CASE{"DataPortUsedOnlyOnTheAtomSide", {{9, {SIG}}, {7, {PARENT}}}, true, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(IoConversionTest, DdioFixUpStopsOnANullAtom)
{
    // A null atom stops the fix-up before any work, with the "wys != 0" condition.
    const auto stop = stop_of([] { gnx_kelt_obrum_fix_ddio_out(nullptr); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "wys != 0");
}

}  // namespace
