// The DLL conversion: the delay-chain bands, the phase taps, and the
// conversion with a supported and an unsupported period.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_wys_convert_dll.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::p;

// The expected lengths mark four bands of period: 5988 to 10000 gives 12, 4545 to 5987 gives 16,
// 3745 to 4544 gives 12 again, and 2493 to 3744 gives 10. Each pair of neighbouring rows sits on
// both sides of a band edge, and any period outside 2493..10000, including zero, negatives and
// both int limits, gives 0.
TEST(DllDelayChain, BandsInOrder)
{
    const struct
    {
        int period;
        int length;
    } cases[] = {
        {10001, 0}, {10000, 12}, {5988, 12}, {5987, 16}, {4545, 16}, {4544, 12}, {3745, 12},
        {3744, 10}, {2493, 10},  {2492, 0},  {0, 0},     {-5, 0},    {INT_MAX, 0}, {INT_MIN, 0},
    };
    // The period is streamed after the check so that a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(gnx_kelt_tolv_get_dll_delay_chain_length(c.period), c.length) << c.period;
}

// In these rows a tap is 360 degrees over the band's chain length: 30 degrees at 8000 and 10000,
// 22.5 at 5000 and 36 at 3000. The tap count is the phase over the tap size, rounded to nearest
// and capped at 4. The leftover phase is scaled by period / 3960 and truncated. Example: 3000 with
// 90 is 2.5 taps, rounded up to 3, which is 108 degrees. That leaves -18, and -18 x 3000 / 3960 =
// -13.6 truncates to -13. A negative phase also gives 4 taps. At 10000 with 300000 the leftover
// 299880 x 10000 overflows 32 bits.
TEST(DllPhaseTaps, NearestTapsAndTheRestAsOffset)
{
    const struct
    {
        int period;
        int phase;
        unsigned taps;
        int offset;
    } cases[] = {
        {8000, 90, 3, 0},         // exactly three taps
        {8000, 72, 2, 24},        // 12 degrees left over
        {5000, 72, 3, 6},         // 16 taps: 72 - 67 = 5
        {5000, 90, 4, 0},         // the clamp at 4 keeps the remainder below
        {3000, 90, 3, -13},       // a tie goes up; truncation toward zero
        {8000, 0, 0, 0},          //
        {8000, -90, 4, -424},     // a negative phase clamps to 4 taps: -210 x 8000 / 3960
        {10000, 300000, 4, 757272},  // the product needs more than 32 bits
        {10000, INT_MAX, 4, INT_MAX},  // an offset beyond 32 bits is clamped
    };
    for (const auto& c : cases) {
        // The offset is seeded with a value that no row expects, so a row that leaves it unwritten
        // fails instead of passing by chance.
        std::int32_t offset = 12345;
        EXPECT_EQ(gnx_kelt_tolv_get_dll_phase_taps(c.period, c.phase, &offset), c.taps) << c.period << " " << c.phase;
        EXPECT_EQ(offset, c.offset) << c.period << " " << c.phase;
    }
}

TEST(DllPhaseTaps, UnsupportedPeriodLeavesTheOffsetUnwritten)
{
    std::int32_t offset = 12345;
    // For a period outside every band the result is 0 taps and the offset pointer is not written.
    EXPECT_EQ(gnx_kelt_tolv_get_dll_phase_taps(10001, 90, &offset), 0u);
    EXPECT_EQ(offset, 12345);
}

// Builds dvn DLL atoms through the fixture's builder and converts them to the tolv DLL type, whose
// ports are registered in SetUp.
class ConvertDllTest : public ConversionFixture
{
protected:
    void SetUp() override
    {
        ConversionFixture::SetUp();
        // The new type's ports: a clock input and the delay outputs.
        set_port_map(GNX_TOLV_DLL_ENUM, {1}, {{251, 6}, {345, 6}});
    }
    // A dvn DLL with a clock input driven by a signal and a loaded delay output.
    GNX_KELT_WYSIWYG_DLL* old_dll(int period, int phase, const char* path = "top|dll")
    {
        // The atom has one input of port type 1 and one output of port type 251, and the builder
        // adopts it so the fixture frees it.
        auto* dll = m_builder.adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DLL>(
            GNX_DVN_DLL_ENUM, {DB_INPUT_PORT_TYPE(1)}, {DB_OUTPUT_PORT_TYPE(251)}));
        dll->set_instance_name(named(path));
        m_builder.connect(dll, {GNX_DVN_DLL_ENUM, {}, {{1, {gnx_legality_test::SIG}}}, {}});
        // m_load is overwritten by every call, so a test that builds several atoms must copy it
        // before building the next one.
        m_load = m_builder.fanout_of(dll->get_output_term(0));
        dll->set_clk_period(period);
        dll->set_phase_shift(phase);
        // A distinct lock count that the checks expect to find unchanged on the converted atom.
        dll->set_half_cycles_needed_to_lock(7);
        return dll;
    }
    GNX_KELT_WYSIWYG_DLL* convert(GNX_KELT_WYSIWYG_DLL* dll)
    {
        msg_log_clear();
        // A null result means the conversion refused. Otherwise the new atom is taken out of the
        // service records and adopted by the builder, so m_services.live() is empty at the end of
        // the test.
        GNX_KELT_WYSIWYG* result = gnx_kelt_tolv_convert_dvn_dll_wys(dll, GNX_TOLV_DLL_ENUM);
        if (result == nullptr) return nullptr;
        return GNX_KELT_WYSIWYG_DLL::checked_cast(m_builder.adopt(m_services.take(result).release()));
    }

    GNX_KELT_ITERM* m_load = nullptr;
};

TEST_F(ConvertDllTest, SupportedPeriodGivesAConvertedDll)
{
    // The buffer mode is 0 at 10000 and 5988 and 1 at 5987 and 3000. The converted atom's phase
    // shift is always 0, with the phase kept only in the chain and the static offset. A negative
    // phase gives offset 0 here, although the tap function alone gives -424 at 8000.
    const struct
    {
        int period;
        int phase;
        std::uint32_t length;
        int buffer_mode;
        int offset;
    } cases[] = {
        {10000, 72, 12, 0, 30},  // 72 degrees is 2.4 taps of 30: 2 taps, 12 left, 12 x 10000 / 3960 = 30
        {5988, 0, 12, 0, 0},     // no phase: no offset
        {5987, 72, 16, 1, 7},    // 72 - 67 = 5: 5 x 5987 / 3960 = 7
        {3000, -90, 10, 1, 0},   // a negative phase gives no offset
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each atom gets its own instance name so that the loop's conversions do not share one.
        GNX_KELT_WYSIWYG_DLL* old = old_dll(c.period, c.phase, ("top|dll" + std::to_string(i)).c_str());
        // The load and the driver are captured before conversion, because the converted atom takes
        // over both connections.
        GNX_KELT_ITERM* load = m_load;
        const GNX_KELT_OTERM* driver = old->get_input_term(0)->get_source();
        GNX_KELT_WYSIWYG_DLL* dll = convert(old);
        ASSERT_NE(dll, nullptr) << c.period;
        EXPECT_EQ(dll->get_wysiwyg_type(), GNX_TOLV_DLL_ENUM);
        EXPECT_EQ(dll->get_instance_name_id(), old->get_instance_name_id());
        EXPECT_EQ(dll->get_clk_period(), c.period);
        EXPECT_EQ(dll->get_half_cycles_needed_to_lock(), 7u);
        EXPECT_EQ(dll->get_delay_chain_length(), c.length);
        EXPECT_EQ(int(dll->get_delay_buffer_mode()), c.buffer_mode);
        EXPECT_EQ(dll->get_static_offset(), c.offset);
        EXPECT_EQ(dll->get_phase_shift(), 0);
        EXPECT_TRUE(dll->is_converted_wysiwyg());
        EXPECT_FALSE(old->is_converted_wysiwyg());
        // Every connection moved; the old atom holds none.
        ASSERT_NE(dll->get_iterm_by_type(DB_INPUT_PORT_TYPE(1), 0), nullptr);
        EXPECT_EQ(dll->get_iterm_by_type(DB_INPUT_PORT_TYPE(1), 0)->get_source(), driver);
        EXPECT_FALSE(old->get_input_term(0)->is_connected());
        EXPECT_EQ(load->get_source(), dll->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(251), 0));
        EXPECT_EQ(old->get_output_term(0)->get_first_fanout(), nullptr);
        EXPECT_TRUE(posted().empty());
        ++i;
    }
    EXPECT_TRUE(m_services.live().empty());
}

TEST_F(ConvertDllTest, UnsupportedPeriodIsReportedAndMakesNothing)
{
    // 10001 and 2492 are the nearest periods just outside the top band and the bottom band.
    for (int period : {10001, 2492}) {
        GNX_KELT_WYSIWYG_DLL* old = old_dll(period, 90, "top|sub|dll");
        EXPECT_EQ(convert(old), nullptr);
        // The message and the debug line give the period also as a frequency text made by
        // BIG_TIME; the last check pins that text for 10001.
        const std::string text = BIG_TIME(double(period), 2).to_string(9, 2, true);
        EXPECT_EQ(posted(), (std::vector<gnx_legality_test::POSTED>{
                                p(14283, {"Tovren", "DLL", "top|sub|dll", "Tovren II", "DLL", text})}));
        EXPECT_FALSE(gnx_test::messages()[0].locations.empty());
        EXPECT_EQ(debug_lines().back(), "Tovren II DLL does not support operating frequency of " +
                                            std::to_string(period) + " ps (" + text + ")!");
        EXPECT_TRUE(m_services.creations().empty());
        // On refusal the old atom keeps its input driver and its output load.
        EXPECT_TRUE(old->get_input_term(0)->is_connected());
        EXPECT_EQ(m_load->get_source(), old->get_output_term(0));
    }
    EXPECT_EQ(BIG_TIME(10001.0, 2).to_string(9, 2, true), "99.99 MHz");
}

TEST_F(ConvertDllTest, SourceThatIsNoDllAtomIsLeftAlone)
{
    gnx_legality_test::ATOM desc;
    desc.type = GNX_DVN_DLL_ENUM;  // the type, but a plain atom
    GNX_KELT_WYSIWYG* plain = m_builder.build(desc, "top|plain");
    msg_log_clear();
    EXPECT_EQ(gnx_kelt_tolv_convert_dvn_dll_wys(plain, GNX_TOLV_DLL_ENUM), nullptr);
    EXPECT_TRUE(posted().empty());
    // The debug line names the class that the source atom was expected to be.
    EXPECT_NE(debug_lines().back().find("GNX_KELT_WYSIWYG_DLL"), std::string::npos);
    EXPECT_TRUE(m_services.creations().empty());
}

TEST_F(ConvertDllTest, NullAtomAndPortOrGroupNamesAreInternalErrors)
{
    const std::string port_or_group =
        "!(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE)";
    // Each stop records the failed condition as text.
    auto stop = stop_of([] { gnx_kelt_tolv_convert_dvn_dll_wys(nullptr, GNX_TOLV_DLL_ENUM); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "atom != 0");

    for (std::uint32_t flag : {std::uint32_t(HDB_INSTANCE_SCHEMA::PORT_TYPE), std::uint32_t(HDB_INSTANCE_SCHEMA::GROUP_TYPE)}) {
        GNX_KELT_WYSIWYG_DLL* old = old_dll(8000, 0, "top|port");
        // Flagging the instance name as a port or as a group stops inside gnx_kelt_wys_add_tolv,
        // with one condition covering both flags.
        old->get_instance_name()->set_schema_flag(flag);
        stop = stop_of([&] { gnx_kelt_tolv_convert_dvn_dll_wys(old, GNX_TOLV_DLL_ENUM); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->condition, port_or_group);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");
    }

    // This atom has no ports and no instance name.
    auto* unnamed = m_builder.adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DLL>(GNX_DVN_DLL_ENUM, {}, {}));
    stop = stop_of([&] { gnx_kelt_tolv_convert_dvn_dll_wys(unnamed, GNX_TOLV_DLL_ENUM); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "iname != 0");
    EXPECT_TRUE(m_services.creations().empty());
}

}  // namespace
