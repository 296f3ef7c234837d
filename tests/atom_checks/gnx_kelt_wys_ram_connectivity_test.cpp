// Connectivity of the RAM blocks (types 43, 63 and 105).

#include "gnx_connectivity_fixture.h"

#include "gnx_kelt_wys_ram_block.h"

#include <orvo_switches/sw_switches.h>

#include <map>

namespace ram_connectivity_tests {
namespace {

using namespace gnx_connectivity_test;

// Input port types used as keys of RAM::inputs; each case drives, ties or removes these, and the
// factory gets them as the port type of each input term.
constexpr int A_DATA = 83, A_ADDR = 109, A_WE = 90, A_RE = 91, A_BE = 173, B_DATA = 95, B_ADDR = 110, B_WE = 102,
              B_RE = 103, B_BE = 174, B_STALL = 106, CLK0 = 35, CLK1 = 36, CLR0 = 39, CLR1 = 40, ENA1 = 42;
// Output port types, used only in RAM::outputs, which build passes apart from the inputs, so B_OUT
// sharing the value 42 with ENA1 does not mix with the input list.
constexpr int A_OUT = 41, B_OUT = 42;

// One skip switch per RAM type; the skip test walks this map, so each type listed here is checked
// with its switch on and then cleared.
const std::map<int, const char*> SKIP_SWITCH = {{43, "tvx_zb4_skip_all_legality_checks"},
                                                {63, "abx_zb4_skip_all_legality_checks"},
                                                {105, "srx_zb4_skip_all_legality_checks"}};

// A block as the parameter processing leaves it. By default: single port,
// depth 8 at addresses 0 to 7 over three driven address lines, data in,
// write enable and clk0 driven, port A's data out read.
struct RAM
{
    // Type 43 unless of() changes it; in the cases below type 105 posts nothing for the missing
    // clr1, missing clk1 and missing write enable that 43 rejects.
    int type = 43;
    // One entry per port type, one HOW per term; the three SIG terms on A_ADDR are the three
    // address lines that width 3 and depth 8 expect, since 2^3 = 8.
    std::vector<std::pair<int, std::vector<HOW>>> inputs = {
        {A_DATA, {SIG}}, {A_ADDR, {SIG, SIG, SIG}}, {A_WE, {SIG}}, {CLK0, {SIG}}};
    // Each output port type with whether it is read; port B's data out starts unread, and reading
    // it on the single-port default posts 14090.
    std::vector<std::pair<int, bool>> outputs = {{A_OUT, true}, {B_OUT, false}};
    // Mode flags given to set_ram_mode for port A; port B gets none by default. Flag 4 stays on
    // every case unless flags() replaces the list.
    std::vector<int> a_flags = {4};
    std::vector<int> b_flags;
    // Per-port values indexed 0 = A, 1 = B: port A holds depth 8 over addresses 0 to 7 with three
    // address bits, port B stays all zero until fields(1, ...) sets it.
    std::uint32_t depth[2] = {8, 0}, first[2] = {0, 0}, last[2] = {7, 0}, width[2] = {3, 0}, byte_enables[2] = {0, 0};

    // Returns *this so the setters chain, as in RAM().of(105).flags(...).
    RAM& of(int t)
    {
        type = t;
        return *this;
    }
    // Replaces the terms of a port type (none removes them).
    RAM& port(int p, std::vector<HOW> terms)
    {
        // Removes every existing entry of p first, so a second call replaces rather than appends;
        // an empty list leaves the port with no terms, e.g. port(A_ADDR, {}) drops all three
        // address lines.
        std::erase_if(inputs, [p](const auto& in) { return in.first == p; });
        if (!terms.empty()) inputs.emplace_back(p, std::move(terms));
        return *this;
    }
    RAM& fans(int p, bool fan)
    {
        // Only a port already in outputs changes; any other p is ignored.
        for (auto& out : outputs)
            if (out.first == p) out.second = fan;
        return *this;
    }
    RAM& flags(std::vector<int> a, std::vector<int> b = {})
    {
        // Replaces both lists at once, so leaving b out clears port B's flags.
        a_flags = std::move(a);
        b_flags = std::move(b);
        return *this;
    }
    // depth, first, last, address width, byte-enable width of a port (0 = A).
    RAM& fields(int p, std::uint32_t d, std::uint32_t f, std::uint32_t l, std::uint32_t w, std::uint32_t be)
    {
        // p indexes the two-element arrays directly, so only 0 and 1 are valid.
        depth[p] = d;
        first[p] = f;
        last[p] = l;
        width[p] = w;
        byte_enables[p] = be;
        return *this;
    }
};

class RamConnectivity : public ConnectivityFixture
{
protected:
    GNX_KELT_WYSIWYG_RAM_BLOCK* build(const RAM& ram)
    {
        // Flattens each port's terms into one (port, HOW) pair per term in list order, so A_ADDR
        // with three terms becomes three pairs of the same port type.
        std::vector<std::pair<int, HOW>> inputs;
        for (const auto& [port, terms] : ram.inputs)
            for (HOW how : terms) inputs.emplace_back(port, how);
        auto* block = make<GNX_KELT_WYSIWYG_RAM_BLOCK>(ram.type, inputs, ram.outputs);
        // Sets both ports every time, so port B gets its zero defaults when a case leaves it
        // alone; the port enum indexes the arrays, matching fields()' 0 = A convention.
        for (GNX_RAM_PORT_ENUM p : {GNX_RAM_PORT_A, GNX_RAM_PORT_B}) {
            block->set_logical_depth(ram.depth[p], p);
            block->set_first_address(ram.first[p], p);
            block->set_last_address(ram.last[p], p);
            block->set_address_width(ram.width[p], p);
            block->set_byte_enable_mask_width(ram.byte_enables[p], p);
            // Mode flags go on after the address fields, one set_ram_mode call per flag, from
            // a_flags for port A and b_flags for port B.
            for (int flag : p == GNX_RAM_PORT_A ? ram.a_flags : ram.b_flags)
                block->set_ram_mode(GNX_RAM_FLAG_ENUM(flag), p);
        }
        return block;
    }
};

struct RAM_CASE
{
    // Label shown by SCOPED_TRACE when the case fails.
    const char* what;
    RAM ram;
    // Messages the check must post, each an id with its arguments, compared as a whole vector so
    // order and count matter; empty means the block is legal.
    std::vector<POSTED> posted;
    // Port types with the state each must have after the check, e.g. {CLR0, OPEN} when a constant
    // clr0 is untied.
    std::vector<std::pair<int, HOW>> after;
};

TEST_F(RamConnectivity, RulesInOrder)
{
    // Worked example: "depth 4 with three lines" keeps addresses 0 to 7 and width 3, which reach
    // eight words, so the depth of 4 disagrees and 14107 names port_a_logical_ram_depth; "sixteen
    // words without address lines" posts the depth, last-address and missing-address messages in
    // that order.
    const std::vector<RAM_CASE> cases = {
        {"depth 8, three lines, addresses 0 to 7", RAM(), {}, {}},
        {"depth 4 with three lines", RAM().fields(0, 4, 0, 7, 3, 0),
         {{14107, {"Port A, Address", "port_a_logical_ram_depth", "cell"}}}, {}},
        {"addresses 0 to 3 with three lines", RAM().fields(0, 8, 0, 3, 3, 0),
         {{14107, {"Port A, Address", "port_a_last_address", "cell"}}}, {}},
        {"one word without address lines", RAM().fields(0, 1, 5, 5, 0, 0).port(A_ADDR, {}), {}, {}},
        {"sixteen words without address lines", RAM().fields(0, 16, 0, 15, 0, 0).port(A_ADDR, {}),
         {{14107, {"Port A, Address", "port_a_logical_ram_depth", "cell"}},
          {14107, {"Port A, Address", "port_a_last_address", "cell"}},
          {14091, {"Port A, Address", "cell"}}},
         {}},
        {"address width 10 with nine lines", RAM().fields(0, 512, 0, 511, 10, 0).port(A_ADDR, std::vector<HOW>(9, SIG)),
         {{14107, {"Port A, Address", "port_a_address_width", "cell"}}}, {}},
        {"five used byte enables", RAM().port(A_BE, std::vector<HOW>(5, SIG)),
         {{14108, {"Port A", "cell"}}, {14107, {"Port A, Byte-Enable Masks", "port_a_byte_enable_mask_width", "cell"}}},
         {}},
        {"five used byte enables with width 5", RAM().fields(0, 8, 0, 7, 3, 5).port(A_BE, std::vector<HOW>(5, SIG)),
         {{14108, {"Port A", "cell"}}}, {}},
        {"single port with port B data out read", RAM().fans(B_OUT, true), {{14090, {"Port B, Data Out", "cell"}}},
         {}},
        {"clr0 tied to GND, no clear", RAM().port(CLR0, {GND}), {}, {{CLR0, OPEN}}},
        {"clr0 driven, no clear", RAM().port(CLR0, {SIG}), {{14090, {"clr0", "cell"}}}, {}},
        {"clr1 used by a clear but missing", RAM().flags({4, 20, 26}), {{14092, {"clr1", "cell"}}}, {}},
        {"clr1 missing on type 105", RAM().of(105).flags({4, 20, 26}), {}, {}},
        {"clr0 driven on type 105 is not looked at", RAM().of(105).port(CLR0, {SIG}), {}, {{CLR0, SIG}}},
        {"clk1 needed but missing", RAM().flags({4, 9, 27}), {{14092, {"clk1", "cell"}}}, {}},
        {"clk1 needed but missing on type 105", RAM().of(105).flags({4, 9, 27}), {}, {}},
        {"constant clk1 and ena1 untied", RAM().port(CLK1, {VCC}).port(ENA1, {GND}), {}, {{CLK1, OPEN}, {ENA1, OPEN}}},
        {"ena1 driven without clk1", RAM().port(ENA1, {SIG}), {{14099, {"cell"}}}, {}},
        {"ena1 driven with an unneeded clk1", RAM().port(ENA1, {SIG}).port(CLK1, {SIG}),
         {{14090, {"clk1", "cell"}}, {14090, {"ena1", "cell"}}}, {}},
        {"single port without write enable", RAM().port(A_WE, {}), {{14091, {"Port A, Write Enable", "cell"}}}, {}},
        {"type-105 single port without write enable", RAM().of(105).port(A_WE, {}), {}, {}},
        {"ROM: constants on the write enables untied, data in refused",
         RAM().flags({1}).port(A_WE, {GND}).port(B_WE, {VCC}).port(B_RE, {GND}),
         {{14090, {"Port A, Data In", "cell"}}}, {{A_WE, OPEN}, {B_WE, OPEN}, {B_RE, OPEN}}},
        {"dual port reading through port A",
         RAM()
             .flags({3})
             .fields(1, 8, 0, 7, 3, 0)
             .port(A_RE, {SIG})
             .port(B_RE, {SIG})
             .port(B_ADDR, {SIG, SIG, SIG}),
         {{14090, {"Port A, Read Enable", "cell"}}, {14090, {"Port A, Data Out", "cell"}}}, {}},
        {"dual port without port B's address",
         RAM().flags({3}).fields(1, 8, 0, 7, 0, 0).port(B_RE, {SIG}).fans(A_OUT, false),
         {{14107, {"Port B, Address", "port_b_logical_ram_depth", "cell"}},
          {14107, {"Port B, Address", "port_b_last_address", "cell"}},
          {14091, {"Port B, Address", "cell"}}},
         {}},
        {"bidirectional dual port without port B's enable",
         RAM().flags({30}).fields(1, 8, 0, 7, 3, 0).port(B_ADDR, {SIG, SIG, SIG}),
         {{14091, {"Port B, Read Enable/Write Enable", "cell"}}}, {}},
        {"address stall on a single-port block", RAM().port(B_STALL, {SIG}),
         {{14090, {"Port B, Address Stall", "cell"}}}, {}},
        {"address stall after an earlier failure", RAM().port(B_STALL, {SIG}).port(CLK0, {OPEN}), {{14098, {"cell"}}},
         {}},
        {"quad port (flag 31) counts as single-port kind",
         RAM().of(105).flags({31}, {31}).fields(1, 8, 0, 7, 5, 0).port(B_ADDR, {SIG, SIG}).port(B_WE, {SIG}).port(
             B_STALL, {SIG}),
         {{14090, {"Port B, Address Stall", "cell"}}}, {}},
    };
    for (const RAM_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* atom = build(c.ram);
        // check must return true exactly when the case expects no message, so a pass that posts or
        // a failure that posts nothing both fail here.
        EXPECT_EQ(check(atom), c.posted.empty());
        EXPECT_EQ(posted(), c.posted);
        // Streams the port type into the failure text so the mismatching port is named.
        for (const auto& [port, how] : c.after) EXPECT_EQ(state(atom, port), how) << port;
    }
}

TEST_F(RamConnectivity, EachSkipSwitchKeepsTheUntyingAndDropsTheRules)
{
    // For each type, its switch on lets a block that breaks rules (depth 4 over three lines, clk0
    // left open) pass with nothing posted, while constant clk1 and ena1 are still untied to OPEN.
    for (const auto& [type, name] : SKIP_SWITCH) {
        SCOPED_TRACE(type);
        sw_set_bool(name, true);
        const RAM ram = RAM().of(type).fields(0, 4, 0, 7, 3, 0).port(CLK1, {VCC}).port(ENA1, {GND}).port(CLK0, {OPEN});
        GNX_KELT_WYSIWYG* atom = build(ram);
        EXPECT_TRUE(check(atom));
        EXPECT_TRUE(posted().empty());
        EXPECT_EQ(state(atom, CLK1), OPEN);
        EXPECT_EQ(state(atom, ENA1), OPEN);
        sw_clear(name);
        // A fresh atom is built because the first one's clk1 and ena1 were already untied; with
        // the switch cleared it must fail.
        EXPECT_FALSE(check(build(ram)));
    }
}

TEST_F(RamConnectivity, UntyingMarksTheOwnerWhileMarkingIsOn)
{
    // Saves the global marking setting so the end of the test restores it for later tests.
    const bool marking = GNX_KELT_ITERM::get_mark_kelt_input_dirty();
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(true);
    GNX_KELT_WYSIWYG* atom = build(RAM().port(CLR0, {VCC}));
    // Clears the dirty mark left by building, so only the check can set it again; untying the
    // constant clr0 does.
    atom->reset_input_dirty();
    EXPECT_TRUE(check(atom));
    EXPECT_TRUE(atom->is_input_dirty());
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(marking);
}

TEST_F(RamConnectivity, AnAtomOfAnotherClassIsLeftAloneAndIllegal)
{
    // The factory makes a type-43 atom of the plain class.
    GNX_KELT_WYSIWYG* plain = make(43, {{CLR0, GND}, {CLK1, VCC}}, {{B_OUT, true}});
    // The plain type-43 atom fails without posting and without untying its constants; only a log
    // line records that it was not checked.
    EXPECT_FALSE(check(plain));
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(state(plain, CLR0), GND);
    EXPECT_EQ(state(plain, CLK1), VCC);
    EXPECT_TRUE(has_line("RAM block connectivity of cell not checked: the atom is not a GNX_KELT_WYSIWYG_RAM_BLOCK"));

    // The checks the earlier families call directly refuse a logic cell the same way.
    visitor().m_legal = true;
    visitor().check_ram_block_connectivity_type105(make(3, {}, {}));
    EXPECT_FALSE(visitor().m_legal);
}

}  // namespace
}  // namespace ram_connectivity_tests
