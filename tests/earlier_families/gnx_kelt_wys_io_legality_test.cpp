// The I/O legality of the earlier families: the shared register, pad,
// power-up and DDIO rules on mode bits.

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_legality_frame.h"

#include <orvo_atominfo/wys_info.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_legality_test;
using namespace gnx_earlier_vocabulary;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OPTIONS = std::map<std::string, std::string>;

GNX_WYSIWYG_MODE mode_of(const std::vector<int>& bits)
{
    GNX_WYSIWYG_MODE mode;
    for (int bit : bits) mode.set(GNX_WYSIWYG_BITS_ENUM(bit));
    return mode;
}

// 14273 or 14274 for the "bN" parameter of a mode bit.
POSTED extra(int bit, const char* reason) { return p(14273, {"atom", io_bit_param(bit), "on", reason}); }
POSTED required(int bit, const char* reason) { return p(14274, {"atom", io_bit_param(bit), "on", reason}); }

class IoLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        describe_io();
    }

    // An I/O atom of the type whose pad output drives something.
    static ATOM io_atom(const OPTIONS& options = {}, int type = DVN_IO)
    {
        ATOM atom = atom_of(type, options);
        atom.output(7, true);
        return atom;
    }

    OUTCOME register_modes(const ATOM& desc, const std::vector<int>& bits)
    {
        const GNX_WYSIWYG_MODE mode = mode_of(bits);
        return run_legality(m_builder.build(desc), 0,
                            [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_io_register_modes(a, mode); });
    }
};

TEST_F(IoLegality, RegisterModeRulesRunInOrderAndGoOn)
{
    const char* out_regs = "without any output registers";
    const char* oe_regs = "without any output enable registers";
    const char* in_regs = "without an INCLK connection";
    const char* input_mode = "in input operation mode";
    const POSTED no_pad = p(14055, {"atom"});
    const POSTED preset_clear = p(14057, {"atom"});
    const POSTED inclk = p(14012, {"atom", "inclk", "without any input registers"});
    ATOM no_pad_atom = atom_of(DVN_IO, {});
    no_pad_atom.output(7, false);
    struct CASE
    {
        const char* what;
        ATOM atom;
        std::vector<int> bits;
        std::vector<POSTED> posted;
    };
    const CASE cases[] = {
        {"nothing in use", io_atom(), {}, {}},
        {"output-register settings without the register, in order", io_atom(), {59, 86}, {extra(59, out_regs), extra(86, out_regs)}},
        {"output-register settings with the register", io_atom(), {17, 56, 62, 89, 86}, {}},
        {"output-enable settings without the register", io_atom(), {84, 58}, {extra(58, oe_regs), extra(84, oe_regs)}},
        {"input settings without the register", io_atom(), {57, 85}, {extra(57, in_regs), extra(85, in_regs)}},
        {"input mode refuses output-side bits", io_atom(), {12, 22, 17, 50},
         {extra(22, input_mode), extra(17, input_mode), extra(50, input_mode)}},
        {"output mode allows them", io_atom(), {13, 22, 17, 50}, {}},
        {"preset with power-up high", io_atom(), {16, 54, 60}, {}},
        {"clear with power-up high", io_atom(), {16, 57, 60}, {preset_clear}},
        {"preset and clear without power-up high: one message", io_atom(), {16, 54, 57}, {preset_clear}},
        {"several registers violate: one message", io_atom(), {16, 17, 50, 54, 59, 62, 55}, {preset_clear}},
        {"no pad", no_pad_atom, {}, {no_pad}},
        {"pad input tied to a constant reaches a pad", ATOM(no_pad_atom).port(24, {VCC}), {}, {}},
        {"pad input connected on its atom side", ATOM(no_pad_atom).port(24, {PARENT}), {}, {}},
        {"pad input open", ATOM(no_pad_atom).port(24, {OPEN}), {}, {no_pad}},
        {"input clock without input registers", io_atom().port(71, {SIG}), {}, {inclk}},
        {"input clock with input registers", io_atom().port(71, {SIG}), {16}, {}},
        {"DDIO input with output mode: one message, later DDIO rules not run", io_atom(), {63, 64, 65, 13},
         {p(14274, {"atom", IO_OPERATION_MODE, "input, or bidir", "when in DDIO input mode"})}},
        {"DDIO input in bidirectional mode", io_atom(), {63, 14}, {}},
        {"DDIO output without its mode and register", io_atom(), {64},
         {p(14274, {"atom", IO_OPERATION_MODE, "output, or bidir", "when in DDIO output mode"}),
          required(17, "when in DDIO output mode")}},
        {"DDIO output without its register", io_atom(), {64, 14}, {required(17, "when in DDIO output mode")}},
        {"DDIO bidirectional without bits 14 and 17", io_atom(), {65},
         {p(14274, {"atom", IO_OPERATION_MODE, "bidir", "when in DDIO bidir mode"}),
          required(17, "when in DDIO bidir mode")}},
        {"DDIO bidirectional complete", io_atom(), {65, 14, 17}, {}},
        {"every rule once, in rule order", ATOM(no_pad_atom).port(71, {SIG}), {12, 22, 59, 57, 54, 63},
         {extra(59, out_regs), extra(57, in_regs), extra(54, in_regs), no_pad, extra(22, input_mode), inclk,
          preset_clear}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = register_modes(c.atom, c.bits);
        EXPECT_EQ(outcome.posted, c.posted);
        EXPECT_EQ(outcome.legal, c.posted.empty());
        for (bool listed : outcome.listed) EXPECT_TRUE(listed);
        EXPECT_TRUE(outcome.floated.empty());
    }
}

TEST_F(IoLegality, DifferentialInputStandsForAPadOnlyOnThePendraiiIo)
{
    struct CASE
    {
        int type;
        std::optional<const char*> differential;
        bool needs_pad;
    };
    const CASE cases[] = {
        {PENDRAII_IO, "true", false}, {PENDRAII_IO, "TRUE", false}, {PENDRAII_IO, "false", true},
        {PENDRAII_IO, std::nullopt, true}, {TOLV_IO, "true", true}, {DVN_IO, "true", true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.differential.value_or("(absent)"));
        ATOM atom = atom_of(c.type, {});
        if (c.differential) atom.with({{WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, *c.differential}});
        const OUTCOME outcome = register_modes(atom, {});
        EXPECT_EQ(outcome.ids(), c.needs_pad ? std::vector<std::uint32_t>{14055} : std::vector<std::uint32_t>{});
        EXPECT_EQ(outcome.legal, !c.needs_pad);
    }
}

TEST_F(IoLegality, ConstantInputClockWithoutInputRegistersIsFloatedAndPasses)
{
    for (TERM tie : {VCC, GND}) {
        const OUTCOME outcome = register_modes(io_atom().port(71, {tie}), {});
        EXPECT_TRUE(outcome.posted.empty());
        EXPECT_TRUE(outcome.legal);
        EXPECT_EQ(outcome.floated, std::vector<int>{71});
    }
}

TEST_F(IoLegality, RegisterModesRefuseANullAtom)
{
    const auto stop = stop_of([&] { legality().check_io_register_modes(nullptr, GNX_WYSIWYG_MODE()); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_io_register_modes");
}

}  // namespace
