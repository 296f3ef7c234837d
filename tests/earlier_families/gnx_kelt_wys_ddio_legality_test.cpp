// The DDIO power-up and reset rules of the earlier families: on mode bits
// (obrum, and the lusket registers through it), on parameter texts (miskelv
// and lusket), and the I/O buffers' table-driven check.

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_legality_frame.h"

#include <gtest/gtest.h>

namespace {

using namespace gnx_legality_test;
using namespace gnx_earlier_vocabulary;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OP = void (LEGALITY::*)(GNX_KELT_WYSIWYG*);
using OPTIONS = std::map<std::string, std::string>;

// The base SetUp runs first and describe_ddio second, so every test here builds its DDIO atoms on
// a prepared fixture.
class DdioLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        describe_ddio();
    }
};

// The table gives the rule on raw mode bits. Bits 38 and 141 together fail. Bit 143 fails unless
// 38 is also set. Any other mix holds, so {38, 143} passes while {143} alone and {141, 143} fail.
TEST_F(DdioLegality, ModeBitFormRefusesClearWithHighAndPresetWithLow)
{
    struct CASE
    {
        std::vector<int> bits;
        bool holds;
    };
    const CASE cases[] = {
        {{}, true}, {{38}, true}, {{141}, true}, {{38, 143}, true},
        {{38, 141}, false}, {{143}, false}, {{141, 143}, false}, {{38, 141, 143}, false},
    };
    // One atom serves all cases, because the mode under test is passed to the check directly
    // rather than read from the atom.
    GNX_KELT_WYSIWYG* atom = m_builder.build(atom_of(OBRUM_DDIO, {}));
    for (const CASE& c : cases) {
        GNX_WYSIWYG_MODE mode;
        for (int bit : c.bits) mode.set(GNX_WYSIWYG_BITS_ENUM(bit));
        // Starting from the opposite of the expected answer makes a lambda that never ran fail the
        // EXPECT_EQ below.
        bool result = !c.holds;
        // Family 0 is passed to run_legality; the lambda only captures the return value and
        // ignores the legality object.
        const OUTCOME outcome = run_legality(atom, 0, [&](LEGALITY&, GNX_KELT_WYSIWYG* a) {
            result = gnx_kelt_wys_check_ddio_reset_mode_bits(a, mode);
        });
        EXPECT_EQ(result, c.holds);
        EXPECT_TRUE(outcome.legal);  // the rule leaves the flag to its caller
        // A refused mode posts exactly one 14058 naming the atom; an accepted one posts nothing.
        EXPECT_EQ(outcome.posted, c.holds ? std::vector<POSTED>{} : std::vector<POSTED>{p(14058, {"atom"})});
    }
}

// Case never matters, and an absent text falls back to a default. A lone "PRESET" reset fails, so
// an absent power-up reads as low. A lone "high" power-up holds, so an absent reset does not read
// as clear.
TEST_F(DdioLegality, TextFormReadsDefaultsInAnyCase)
{
    struct CASE
    {
        OPTIONS options;
        bool holds;
    };
    const CASE cases[] = {
        {{}, true},
        {{{DDIO_POWER_UP, "high"}, {DDIO_ASYNC_RESET, "clear"}}, false},
        {{{DDIO_POWER_UP, "HIGH"}, {DDIO_ASYNC_RESET, "preset"}}, true},
        {{{DDIO_POWER_UP, "Low"}, {DDIO_ASYNC_RESET, "Clear"}}, true},
        {{{DDIO_ASYNC_RESET, "PRESET"}}, false},
        {{{DDIO_POWER_UP, "high"}}, true},
    };
    // Both text checks get the same MISKELV_DDIO atoms and the same table, so the lusket check is
    // expected to read the texts exactly as the miskelv one does.
    for (auto check : {&gnx_kelt_wys_check_miskelv_ddio_power_up_vs_reset,
                       &gnx_kelt_wys_check_lusket_ddio_power_up_vs_reset}) {
        for (const CASE& c : cases) {
            bool result = !c.holds;
            const OUTCOME outcome = run_legality(m_builder.build(atom_of(MISKELV_DDIO, c.options)), 0,
                                                 [&](LEGALITY&, GNX_KELT_WYSIWYG* a) { result = check(a); });
            EXPECT_EQ(result, c.holds);
            // Only the message ids are compared here, unlike the mode-bit test, which also checks
            // the arguments.
            EXPECT_EQ(outcome.ids(), c.holds ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{14058});
        }
        // Each check stops on a null atom with the condition text "wys != 0" rather than
        // returning.
        const auto stop = stop_of([&] { check(nullptr); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, "wys != 0");
    }
}

// The order of the expected ids shows the table check (14271) runs before the rule (14058). The
// input buffers run the table check only. The lusket operations apply both the mode-bit and the
// text form, so a broken register reports 14058 twice.
TEST_F(DdioLegality, OperationsRunTheTableCheckThenTheirRule)
{
    const OPTIONS broken = {{DDIO_POWER_UP, "high"}, {DDIO_ASYNC_RESET, "clear"}};
    const OPTIONS bad_speed = {{DDIO_SPEED, "warp"}};
    // Low with preset breaks the power-up rule, and "warp" is a bad table value, so one atom trips
    // both checks.
    const OPTIONS both = {{DDIO_POWER_UP, "low"}, {DDIO_ASYNC_RESET, "preset"}, {DDIO_SPEED, "warp"}};
    struct CASE
    {
        const char* what;
        OP op;
        int type;
        OPTIONS options;
        std::vector<std::uint32_t> ids;
    };
    const CASE cases[] = {
        {"obrum input buffer: table check only", &LEGALITY::visit_obrum_io_ibuf, OBRUM_DDIO, broken, {}},
        {"obrum output buffer, bad value", &LEGALITY::visit_obrum_io_obuf, OBRUM_DDIO, bad_speed, {14271}},
        {"obrum ddio_in", &LEGALITY::visit_obrum_ddio_in, OBRUM_DDIO, broken, {14058}},
        {"obrum ddio_out legal", &LEGALITY::visit_obrum_ddio_out, OBRUM_DDIO, {{DDIO_POWER_UP, "high"}}, {}},
        {"obrum ddio_oe: table and rule both reported", &LEGALITY::visit_obrum_ddio_oe, OBRUM_DDIO, both,
         {14271, 14058}},
        {"miskelv ddio_in", &LEGALITY::visit_miskelv_ddio_in, MISKELV_DDIO, broken, {14058}},
        {"miskelv ddio_oe: table and rule", &LEGALITY::visit_miskelv_ddio_oe, MISKELV_DDIO, both, {14271, 14058}},
        {"lusket ddio_out: both forms", &LEGALITY::visit_lusket_ddio_out, LUSKET_DDIO, broken, {14058, 14058}},
        {"lusket ddio_in: table and both forms", &LEGALITY::visit_lusket_ddio_in, LUSKET_DDIO, both,
         {14271, 14058, 14058}},
        {"lusket ddio_oe legal", &LEGALITY::visit_lusket_ddio_oe, LUSKET_DDIO, {}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = check(atom_of(c.type, c.options), c.op);
        EXPECT_EQ(outcome.ids(), c.ids);
        // Every expected id here clears the legal flag, so the flag is false exactly when
        // something was reported.
        EXPECT_EQ(outcome.legal, c.ids.empty());
        // Every entry the outcome records in listed must be true.
        for (bool listed : outcome.listed) EXPECT_TRUE(listed);
    }
}

}  // namespace
