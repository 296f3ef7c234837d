// The frame of the legality visitor's further operations (their slots, the
// null checks and empty operations), the value-kind checkers and the
// number readers they share.

#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_containers/zol_bool_vector.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OP = void (LEGALITY::*)(GNX_KELT_WYSIWYG*);

// The virtual-table index of a virtual member (the Itanium C++ ABI stores
// 1 + the byte offset in the pointer's first word).
std::ptrdiff_t vtable_index(OP op)
{
    // Mirrors the two words of an Itanium pointer to member function. For a virtual member, ptr
    // holds 1 plus the byte offset of its entry in the virtual table. adj holds the adjustment
    // applied to this, which the index ignores.
    struct REPRESENTATION
    {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } r{};
    // The copy below is valid only when the pointer has exactly this two-word size, so a different
    // layout fails to compile instead of reading the wrong bytes.
    static_assert(sizeof(op) == sizeof(r));
    // Copying the bytes, rather than casting, reads the pointer's representation without breaking
    // the aliasing rules.
    std::memcpy(&r, &op, sizeof(r));
    // A clear low bit means ptr is a plain function address, and the index computed below would
    // then be meaningless.
    EXPECT_EQ(r.ptr & 1u, 1u) << "not a virtual member";
    // Removes the marker bit and divides by the size of one slot. For example, on a 64-bit target
    // a byte offset of 16 is stored as 17, and (17 - 1) / 8 gives index 2.
    return std::ptrdiff_t((r.ptr - 1) / sizeof(void*));
}

// Every atom these tests build uses this type, and its only port in the map registered below is
// the clocked port.
constexpr int TYPE = 10302;
constexpr int CLOCKED_PORT = 35;

class EarlierLegalityFrame : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        // The string name registered here is the "dvn_io" that the expected debug lines of the
        // checkers quote.
        WYS_INFO::set_string_name(GNX_WYSIWYG_TYPE(TYPE), "dvn_io");
        // Mapping the clocked port to the name "dataa" is what lets the message for an unconnected
        // registered port name the port.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(TYPE),
                               {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(CLOCKED_PORT), 1).set_name("dataa")});
    }
    // An atom of TYPE with these options and the clocked port as described.
    GNX_KELT_WYSIWYG* atom_with(const std::map<std::string, std::string>& options, TERM port = SIG)
    {
        // The atom carries the given options as its parameters, and the clocked port is tied to
        // the chosen term, which is a driven signal by default.
        ATOM desc;
        desc.type = TYPE;
        desc.options = options;
        desc.port(CLOCKED_PORT, {port});
        return m_builder.build(desc);
    }
    // Runs a checker on the atom; the checkers never touch the legal flag.
    template <class CALL>
    OUTCOME run(GNX_KELT_WYSIWYG* atom, CALL call, bool* result)
    {
        // The checker's return value escapes through result, because run_legality only reports the
        // outcome. The legal flag is expected to stay true because the checkers report through
        // messages alone.
        OUTCOME outcome = run_legality(atom, 0, [&](LEGALITY&, GNX_KELT_WYSIWYG* a) { *result = call(a); });
        EXPECT_TRUE(outcome.legal);
        return outcome;
    }
};

// The further operations must form one block of slots that starts right after visit_default. Their
// order must follow the operations list macro, so any member added, removed or reordered in the
// class shows up here.
TEST_F(EarlierLegalityFrame, TheFurtherOperationsFollowTheDefaultInTableOrder)
{
    const std::ptrdiff_t first = vtable_index(&LEGALITY::visit_dvn_lcell);
    EXPECT_EQ(first, vtable_index(&LEGALITY::visit_default) + 1);
// The macro receives each operation's 1-based position plus fields this check ignores. Position 1
// maps to first, position 2 to first + 1, and so on.
#define GNX_TEST_EXPECT_SLOT(pos, name, unit, text, kind, a1, a2)                                                      \
    EXPECT_EQ(vtable_index(&LEGALITY::name), first + (pos)-1) << #name;
    GNX_KELT_EARLIER_LEGALITY_OPS(GNX_TEST_EXPECT_SLOT)
#undef GNX_TEST_EXPECT_SLOT
    // The atom-class operations and the current LUT-RAM check at their slots.
    EXPECT_EQ(vtable_index(&LEGALITY::visit_dvn_cdr_rx), first + 507 - 499);
    EXPECT_EQ(vtable_index(&LEGALITY::visit_tolv_hip), first + 588 - 499);
    EXPECT_EQ(vtable_index(&LEGALITY::check_lutram), first + 626 - 499);
    EXPECT_EQ(vtable_index(&LEGALITY::visit_earlier_mac_out_140), first + 638 - 499);
}

TEST_F(EarlierLegalityFrame, ANullAtomStopsAtTheOperationsOwnTextAndUnit)
{
    struct CASE
    {
        OP op;
        const char* text;
        const char* unit;
    };
    // The condition text differs between operations because each carries the check of its own
    // unit, so stop_of must report that unit's exact text rather than a common one.
    const CASE cases[] = {
        {&LEGALITY::visit_kpz_plain_2, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {&LEGALITY::visit_kpz_plain_16, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {&LEGALITY::visit_lusket_ff, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_lusket"},
        {&LEGALITY::visit_jvw_plain_15, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {&LEGALITY::visit_obrum_io_ibuf, "wys != NULL", "gnx_kelt_wys_add_obrum_ddio"},
        {&LEGALITY::visit_obrum_ddio_oe, "wys != NULL", "gnx_kelt_wys_add_obrum_ddio"},
        {&LEGALITY::visit_miskelv_ddio_in, "wys != NULL", "gnx_kelt_wys_add_miskelv_ddio"},
        {&LEGALITY::visit_lusket_ddio_out, "wys != 0", "gnx_kelt_wys_add_lusket"},
    };
    // Every operation is called with a null atom, and each must stop rather than return. The stop
    // must also name the GNX_KELT module.
    for (const CASE& c : cases) {
        const auto stop = stop_of([&] { (legality().*c.op)(nullptr); });
        ASSERT_TRUE(stop.has_value()) << c.text << " " << c.unit;
        EXPECT_EQ(stop->condition, c.text);
        EXPECT_EQ(stop->file, c.unit);
        EXPECT_EQ(stop->module, "GNX_KELT");
    }
}

TEST_F(EarlierLegalityFrame, EmptyOperationsLeaveFlagAndAtomAlone)
{
    ATOM desc;
    // An unrelated type, a grounded port and an option holding an illegal value give a real
    // operation something to flag, so the empty operations prove they read nothing.
    desc.type = 10370;
    desc.port(2, {GND});
    desc.with({{"anything", "illegal"}});
    // For each of these operations, nothing may be posted or floated and the legal flag must stay
    // true.
    for (OP op : {&LEGALITY::visit_obrum_empty_2, &LEGALITY::visit_calder_empty_7, &LEGALITY::visit_earlier_empty_138,
                  &LEGALITY::visit_tovreniigx_hssi_rx}) {
        const OUTCOME outcome = check(desc, op);
        EXPECT_TRUE(outcome.legal);
        EXPECT_TRUE(outcome.posted.empty());
        EXPECT_TRUE(outcome.floated.empty());
    }
    // Empty operations take a null atom too.
    legality().visit_obrum_empty_16(nullptr);
    legality().visit_tolv_empty_14(nullptr);
}

TEST_F(EarlierLegalityFrame, BooleanCheckerReadsItsOwnPairInAnyCase)
{
    struct CASE
    {
        std::optional<const char*> text;  // nullopt: absent
        bool yes_no;
        bool result;
        bool value;   // after the call, starting from true
        bool present;
        std::uint32_t message;  // 0: none
    };
    // With yes_no false, only true/false in any letter case is accepted; "yes" and an empty value
    // post 14004. With yes_no true, only yes/no is accepted and the others post 14005. In both
    // modes a rejected value leaves value at its starting true. An absent parameter returns true,
    // leaves value alone and reports not present.
    const CASE cases[] = {
        {"TRUE", false, true, true, true, 0},       {"fAlSe", false, true, false, true, 0},
        {"yes", false, false, true, true, 14004},   {"Yes", true, true, true, true, 0},
        {"NO", true, true, false, true, 0},         {"true", true, false, true, true, 14005},
        {"", false, false, true, true, 14004},      {"", true, false, true, true, 14005},
        {std::nullopt, false, true, true, false, 0}, {std::nullopt, true, true, true, false, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.text.value_or("(absent)")) + (c.yes_no ? " yes/no" : " true/false"));
        std::map<std::string, std::string> options;
        if (c.text) options["flag"] = *c.text;
        // present starts as the opposite of the expected answer, so the check proves the checker
        // wrote it instead of merely leaving it.
        bool value = true, present = !c.present, result = false;
        const OUTCOME outcome = run(
            atom_with(options),
            [&](GNX_KELT_WYSIWYG* a) { return gnx_kelt_wys_check_bool_param(a, "flag", &value, &present, c.yes_no); },
            &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(present, c.present);
        if (c.message == 0) {
            EXPECT_TRUE(outcome.posted.empty());
        } else {
            EXPECT_EQ(outcome.posted, std::vector<POSTED>{p(c.message, {"atom", "flag"})});
            ASSERT_EQ(outcome.debug.size(), 1u);
            EXPECT_EQ(outcome.debug[0], std::string("Error: Illegal value for dvn_io param 'flag' - must be ") +
                                            (c.yes_no ? "yes/no" : "true/false") + " (node atom)");
            // A rejected value must also be marked in the listing, besides the posted message and
            // its one debug line.
            EXPECT_TRUE(outcome.listed[0]);
        }
    }
}

TEST_F(EarlierLegalityFrame, OnOffAndNumberCheckersWithAndWithoutRequired)
{
    struct CASE
    {
        bool number;  // else on/off
        std::optional<const char*> text;
        bool required;
        bool result;
        std::uint32_t message;
        unsigned value;  // number read (on/off: 1 for on), from 7
    };
    // Number reading takes the leading digits, so "12abc" gives 12 and leading blanks are skipped.
    // Text with no digits, including the empty string, posts 14003. Overflow saturates, so
    // "99999999999" gives 4294967295. A value that is not on/off posts 14177. An absent parameter
    // passes unless required, in which case it posts 14008. In every failing case the number keeps
    // its starting 7.
    const CASE cases[] = {
        {false, "ON", false, true, 0, 1},         {false, "off", true, true, 0, 0},
        {false, "true", false, false, 14177, 7},  {false, std::nullopt, false, true, 0, 7},
        {false, std::nullopt, true, false, 14008, 7},
        {true, "12abc", false, true, 0, 12},      {true, "  42", true, true, 0, 42},
        {true, "abc", false, false, 14003, 7},    {true, "", false, false, 14003, 7},
        {true, std::nullopt, false, true, 0, 7},  {true, std::nullopt, true, false, 14008, 7},
        {true, "99999999999", false, true, 0, 4294967295u},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.number ? "number " : "on/off ") + c.text.value_or("(absent)") +
                     (c.required ? " required" : ""));
        std::map<std::string, std::string> options;
        if (c.text) options["p"] = *c.text;
        bool result = false, present = false;
        unsigned value = 7;
        const OUTCOME outcome = run(
            atom_with(options),
            [&](GNX_KELT_WYSIWYG* a) {
                if (c.number) return gnx_kelt_wys_check_number_param(a, "p", &value, c.required, &present);
                // The on/off checker writes a bool, so the lambda carries it through value. value
                // starts at 7, so on starts true.
                bool on = value != 0;
                const bool ok = gnx_kelt_wys_check_onoff_param(a, "p", &on, c.required, &present);
                // value is written back only when the parameter was read and accepted. Otherwise
                // it keeps its starting 7, which lets the table tell a failed or absent read apart
                // from a read of off.
                if (ok && present) value = on ? 1 : 0;
                return ok;
            },
            &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(present, c.text.has_value());
        EXPECT_EQ(outcome.ids(), c.message == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{c.message});
        if (c.message == 14008) {
            EXPECT_EQ(outcome.debug, std::vector<std::string>{"Error: dvn_io param 'p' must be specified (node atom)"});
        }
    }
}

TEST_F(EarlierLegalityFrame, IndexCheckerBoundsNoneAndUsedBits)
{
    struct CASE
    {
        std::optional<const char*> text;
        bool required;
        bool result;
        int index;  // from -1
        std::vector<POSTED> posted;
        const char* debug;  // "" for none
        std::uint32_t used;  // bits set in a vector of length 3
    };
    // "none" is accepted in any letter case and leaves the index at -1 with no bit set. Below 0
    // posts 14006 with bound "0". At or above the vector length of 3 posts 14007 with "2", the
    // largest valid index, yet the debug line says "less than 3". The read index is still written
    // even when it is out of range, so an overflow leaves INT_MAX in place.
    const CASE cases[] = {
        {"none", false, true, -1, {}, "", 0},
        {"NoNe", true, true, -1, {}, "", 0},
        {"2", false, true, 2, {}, "", 1},
        {"0", true, true, 0, {}, "", 1},
        {"-1", false, false, -1, {p(14006, {"atom", "clk", "0"})},
         "Error: Illegal index value for dvn_io param 'clk' - must be greater than or equal to 0 (node atom)", 0},
        {"3", false, false, 3, {p(14007, {"atom", "clk", "2"})},
         "Error: Illegal index value for dvn_io param 'clk' - must be less than 3 (node atom)", 0},
        {"99999999999", false, false, INT_MAX, {p(14007, {"atom", "clk", "2"})},
         "Error: Illegal index value for dvn_io param 'clk' - must be less than 3 (node atom)", 0},
        {"x1", false, false, -1, {p(14003, {"atom", "clk"})},
         "Error: Illegal value for dvn_io param 'clk' - must be valid number (node atom)", 0},
        {std::nullopt, false, true, -1, {}, "", 0},
        {std::nullopt, true, false, -1, {p(14008, {"atom", "clk"})},
         "Error: dvn_io param 'clk' must be specified (node atom)", 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        std::map<std::string, std::string> options;
        if (c.text) options["clk"] = *c.text;
        // The length of this vector sets the upper bound of the index. A valid index also marks
        // its bit here.
        ZOL_BOOL_VECTOR used(3);
        int index = -1;
        bool result = false;
        const OUTCOME outcome = run(
            atom_with(options),
            [&](GNX_KELT_WYSIWYG* a) { return gnx_kelt_wys_check_index_param(a, "clk", &index, c.required, &used); },
            &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(outcome.posted, c.posted);
        // A debug field that starts with its terminating zero stands for no debug line at all.
        EXPECT_EQ(outcome.debug, *c.debug == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.debug});
        EXPECT_EQ(used.count(), c.used);
        if (c.used != 0) {
            // Only an accepted index sets a bit, and the bit it sets is the index itself.
            EXPECT_TRUE(used.test(std::uint32_t(c.index)));
        }
    }
}

TEST_F(EarlierLegalityFrame, ClockClearCheckerTakesTheFirstRuleThatHolds)
{
    const char* none = WYS_DV_NONE;
    struct CASE
    {
        const char* what;
        std::map<std::string, std::string> options;
        bool required;
        TERM port;
        DB_INPUT_PORT_TYPE checked;
        bool second;  // the second clock and clear are named
        bool result;
        std::vector<std::uint32_t> ids;
    };
    const DB_INPUT_PORT_TYPE port = DB_INPUT_PORT_TYPE(CLOCKED_PORT);
    // The largest enumerator is not a port of this type's map, and the table shows its connection
    // is then not checked.
    const DB_INPUT_PORT_TYPE unknown = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    const CASE cases[] = {
        {"clock 0, clear none", {{"clk", "0"}, {"clr", none}}, false, SIG, port, false, false, {14261}},
        {"clear without clock", {{"clk", none}, {"clr", "1"}}, false, SIG, port, false, false, {14260}},
        {"required, clock none", {{"clk", none}, {"clr", none}}, true, SIG, port, false, false, {14263}},
        {"required, clock none, a clear", {{"clk", none}, {"clr", "0"}}, true, SIG, port, false, false,
         {14263, 14260}},
        {"second clear without second clock", {{"clk", "0"}, {"clr", "0"}, {"clk2", none}, {"clr2", "1"}}, false, SIG,
         port, true, false, {14260}},
        {"second clock without second clear", {{"clk", none}, {"clr", none}, {"clk2", "1"}, {"clr2", none}}, false,
         SIG, port, true, false, {14261}},
        {"first clear rule before the second", {{"clk", none}, {"clr", "0"}, {"clk2", "1"}, {"clr2", none}}, false,
         SIG, port, true, false, {14260}},
        {"both, port driven", {{"clk", "1"}, {"clr", "0"}}, false, SIG, port, false, true, {}},
        {"both, port through its atom-side term", {{"clk", "1"}, {"clr", "0"}}, false, PARENT, port, false, true, {}},
        {"both, port open", {{"clk", "1"}, {"clr", "0"}}, false, OPEN, port, false, false, {14013}},
        {"both, unknown port", {{"clk", "1"}, {"clr", "0"}}, false, OPEN, unknown, false, true, {}},
        {"neither", {{"clk", none}, {"clr", none}}, false, OPEN, port, false, true, {}},
        {"a bad reading stops", {{"clk", "5"}, {"clr", none}}, true, OPEN, port, false, false, {14007}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ZOL_BOOL_VECTOR clocks(2), clears(2);
        // result starts as the opposite of the expected answer, so a checker that never writes it
        // would fail.
        bool result = !c.result;
        const OUTCOME outcome = run(
            atom_with(c.options, c.port),
            [&](GNX_KELT_WYSIWYG* a) {
                return gnx_kelt_wys_check_register_clock_clear(a, c.checked, "clk", "clr", c.second ? "clk2" : "",
                                                               c.second ? "clr2" : "", c.required, &clocks, &clears);
            },
            &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(outcome.ids(), c.ids);
    }
    // The message of an unconnected registered port.
    const OUTCOME open = run_legality(atom_with({{"clk", "0"}, {"clr", "0"}}, OPEN), 0, [](LEGALITY&, GNX_KELT_WYSIWYG* a) {
        ZOL_BOOL_VECTOR clocks(1), clears(1);
        gnx_kelt_wys_check_register_clock_clear(a, DB_INPUT_PORT_TYPE(CLOCKED_PORT), "clk", "clr", nullptr, nullptr,
                                                false, &clocks, &clears);
    });
    EXPECT_EQ(open.posted, std::vector<POSTED>{p(14013, {"atom", "dataa", "because register is specified"})});
    EXPECT_EQ(open.debug,
              std::vector<std::string>{"Error: dvn_io port dataa must be connected because register is specified "
                                       "(node atom)"});
}

TEST_F(EarlierLegalityFrame, CheckersStopOnMissingArguments)
{
    GNX_KELT_WYSIWYG* atom = atom_with({});
    ZOL_BOOL_VECTOR used(1);
    bool value = false;
    unsigned number = 0;
    int index = -1;
    // Each call passes one null output or, in the last case, an empty clock name. Each must stop
    // on its own condition text in the frame's unit rather than crash.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { gnx_kelt_wys_check_bool_param(nullptr, "p", &value, nullptr, false); }, "kelt_wysiwyg != 0"},
        {[&] { gnx_kelt_wys_check_onoff_param(atom, "p", nullptr, false, nullptr); }, "value != 0"},
        {[&] { gnx_kelt_wys_check_number_param(nullptr, "p", &number, false, nullptr); }, "kelt_wysiwyg != 0"},
        {[&] { gnx_kelt_wys_check_number_param(atom, "p", nullptr, false, nullptr); }, "value != 0"},
        {[&] { gnx_kelt_wys_check_index_param(atom, "p", nullptr, false, &used); }, "value != 0"},
        {[&] { gnx_kelt_wys_check_index_param(atom, "p", &index, false, nullptr); }, "used != 0"},
        {[&] { gnx_kelt_wys_check_register_clock_clear(atom, DB_INPUT_PORT_TYPE(0), "clk", "", "", "", false,
                                                       nullptr, &used); },
         "clocks_used != 0"},
        {[&] { gnx_kelt_wys_check_register_clock_clear(atom, DB_INPUT_PORT_TYPE(0), "clk", "", "", "", false, &used,
                                                       nullptr); },
         "clears_used != 0"},
        {[&] { gnx_kelt_wys_check_register_clock_clear(atom, DB_INPUT_PORT_TYPE(0), "", "", "", "", false, &used,
                                                       &used); },
         "clock parameter name must not be empty"},
    };
    for (const auto& [call, text] : cases) {
        const auto stop = stop_of(call);
        ASSERT_TRUE(stop.has_value()) << text;
        EXPECT_EQ(stop->condition, text);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_legality_frame");
    }
}

// Without an instance name the atom is read as having no parameters at all, so even a required one
// is reported as missing.
TEST_F(EarlierLegalityFrame, AnAtomWithoutInstanceNameHasNoParameters)
{
    ATOM desc;
    desc.type = TYPE;
    desc.named = false;
    desc.port(CLOCKED_PORT, {SIG});
    GNX_KELT_WYSIWYG* atom = m_builder.build(desc);
    bool value = true, present = true, result = false;
    unsigned number = 3;
    run(atom, [&](GNX_KELT_WYSIWYG* a) { return gnx_kelt_wys_check_bool_param(a, "p", &value, &present, false); },
        &result);
    EXPECT_TRUE(result);
    EXPECT_FALSE(present);
    const OUTCOME required = run(
        atom, [&](GNX_KELT_WYSIWYG* a) { return gnx_kelt_wys_check_number_param(a, "p", &number, true, nullptr); },
        &result);
    EXPECT_FALSE(result);
    ASSERT_EQ(required.posted.size(), 1u);
    EXPECT_EQ(required.posted[0].id, 14008u);
    // The unit form of the name is empty for such an atom, while the message argument takes the
    // display form. The short-path form falls back to that same display form.
    EXPECT_EQ(gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::UNIT), "");
    EXPECT_EQ(required.posted[0].args[0], gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::DISPLAY));
    EXPECT_EQ(gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::SHORT_PATH),
              gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::DISPLAY));
}

TEST_F(EarlierLegalityFrame, SkipSwitchWritesItsDebugLine)
{
    EXPECT_FALSE(gnx_kelt_wys_legality_skipped("skip_dvn_io_legality_checks", "dvn_io"));
    // The switch is off by default and reads false. Once set, the same call returns true and logs
    // one debug line that names the atom type.
    sw_set_bool("skip_dvn_io_legality_checks", true);
    EXPECT_TRUE(gnx_kelt_wys_legality_skipped("skip_dvn_io_legality_checks", "dvn_io"));
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT").back(), "skipped wysiwyg legality checking for dvn_io");
}

TEST(LegalityNumberReaders, ScanKindsOverTheirEdges)
{
    using gnx_kelt_legality::read_int;
    using gnx_kelt_legality::read_real;
    using gnx_kelt_legality::read_u32;
    struct CASE
    {
        const char* text;
        std::optional<std::uint32_t> u;
        std::optional<int> d;
        std::optional<double> f;
    };
    // read_u32 wraps "-1" to 4294967295 and saturates larger values at that same number. read_int
    // clamps to INT_MAX or INT_MIN. read_real keeps the full value. The integer readers stop at
    // "." and "e", so "2.5" gives 2 and "1e3" gives 1. Text with no leading number gives nullopt
    // from all three readers.
    const CASE cases[] = {
        {"12abc", 12u, 12, 12.0},
        {"  7", 7u, 7, 7.0},
        {"-1", 4294967295u, -1, -1.0},
        {"4294967295", 4294967295u, INT_MAX, 4294967295.0},
        {"4294967296", 4294967295u, INT_MAX, 4294967296.0},
        {"99999999999", 4294967295u, INT_MAX, 99999999999.0},
        {"-99999999999", 4294967295u, INT_MIN, -99999999999.0},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"2.5", 2u, 2, 2.5},
        {"1e3", 1u, 1, 1000.0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_u32(c.text), c.u);
        EXPECT_EQ(read_int(c.text), c.d);
        EXPECT_EQ(read_real(c.text), c.f);
    }
    // A null text is read as no number rather than stopping, for both readers checked here.
    EXPECT_EQ(read_u32(nullptr), std::nullopt);
    EXPECT_EQ(read_real(nullptr), std::nullopt);
}

}  // namespace
