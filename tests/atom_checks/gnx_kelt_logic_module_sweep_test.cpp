// Sweep of the sorvane logic module: constant-tied inputs that no driving
// output's part of the mask needs, or that the feedback selects leave out,
// are left floating; driven inputs are never touched.

#include "../atoms/gnx_atom_fixture.h"
#include "gnx_kelt_logic_module_sweep.h"
#include "gnx_netlist_check.h"
#include "gnx_test_messages.h"

#include "gnx_kelt_io.h"
#include "gnx_kelt_netlist.h"

#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_messages/msg_debug.h>

#include <array>
#include <functional>
#include <map>
#include <set>

namespace logic_module_sweep_tests {
namespace {

// The module type and its input and output port types, used by loaded() and by the netlist test;
// tests refer to ports by these numbers.
constexpr int MODULE = 136;
const std::vector<int> LM_INPUTS = {2, 3674, 3679, 3677, 3676, 3680, 3673, 3678, 3681, 3675, 3671};
const std::vector<int> LM_OUTPUTS = {0, 4871, 4875, 4876, 4873, 4874};

// A 5-input half of the mask from a function of its row index (input k is bit k).
std::uint64_t half(const std::function<bool(unsigned)>& f)
{
    // Row r's bit is set when f(r) holds; e.g. for PARITY_OF_FIRST_THREE, row 5 has even parity in
    // its low three bits, so bit 5 stays clear, while row 9 gives parity(1), so bit 9 is set.
    std::uint64_t value = 0;
    for (unsigned row = 0; row < 32; ++row)
        if (f(row)) value |= std::uint64_t(1) << row;
    return value;
}
bool parity(unsigned row) { return std::popcount(row) % 2 == 1; }
// PARITY_HALF depends on all five inputs; PARITY_OF_FIRST_THREE only on inputs 0 to 2, so it needs
// neither input 3 nor input 4.
const std::uint64_t PARITY_HALF = half(parity);
const std::uint64_t PARITY_OF_FIRST_THREE = half([](unsigned row) { return parity(row & 7); });

enum TIE { VCC, GND, DRIVEN_A, DRIVEN_B };

class LogicModuleSweep : public AtomFixture
{
protected:
    // Enables GNX_KELT debug output at level 3; the debug-line test reads the GNX_KELT debug
    // texts.
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }

    // Builds a module with the given mask and mode bits, ties each listed input, and gives each
    // listed output a fanout so the sweep sees it driving; unlisted inputs stay floating.
    GNX_KELT_WYSIWYG* module(std::uint64_t mask, std::initializer_list<std::uint32_t> modes,
                             const std::map<int, TIE>& ties, std::initializer_list<int> driving)
    {
        GNX_KELT_WYSIWYG* lm = loaded(MODULE, LM_INPUTS, LM_OUTPUTS);
        lm->set_lut_mask(mask);
        for (std::uint32_t bit : modes) lm->set_mode(bit);
        for (const auto& [port, tie] : ties) {
            GNX_KELT_ITERM* iterm = in(lm, port);
            switch (tie) {
            case VCC: iterm->set_vcc(); break;
            case GND: iterm->set_gnd(); break;
            case DRIVEN_A: iterm->insert_fanin(m_a); break;
            case DRIVEN_B: iterm->insert_fanin(m_b); break;
            }
        }
        for (int port : driving) fanout_of(lm->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0));
        return lm;
    }
    static GNX_KELT_ITERM* in(const GNX_KELT_WYSIWYG* lm, int port)
    {
        return lm->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
    }

    // Two distinct driving outputs, made per test by the member initializers, so cases can tie
    // inputs to the same source or to different ones.
    GNX_KELT_OTERM* m_a = loaded(3, {}, {9})->get_output_term(0);
    GNX_KELT_OTERM* m_b = loaded(3, {}, {9})->get_output_term(0);
};

TEST_F(LogicModuleSweep, ConstantInputsNobodyNeedsFloat)
{
    const std::uint64_t SIX_EQUAL = PARITY_HALF | PARITY_HALF << 32;
    // The upper 32 rows are the complement of the lower; masking before the shift keeps the
    // complement to 32 bits, so the shift fills bits 32 to 63 only.
    const std::uint64_t SIX_UNEQUAL = PARITY_HALF | (~PARITY_HALF & 0xFFFFFFFFull) << 32;
    struct CASE
    {
        const char* what;
        bool switch_on;
        std::uint64_t mask;
        std::initializer_list<std::uint32_t> modes;
        std::map<int, TIE> ties;
        std::initializer_list<int> driving;
        std::set<int> freed;
    };
    // In the first case the switch stops the sweep, so nothing floats even though three inputs are
    // constant.
    const CASE cases[] = {
        {"the switch on", true, 0, {}, {{2, VCC}, {3674, GND}, {3671, VCC}}, {}, {}},
        {"only port type 2 constant while output 0 drives", false, 0, {}, {{2, VCC}}, {0}, {}},
        {"port type 2 when no quarter output drives", false, 0, {}, {{2, GND}}, {4876}, {2}},
        {"bit 122 leaves out 3674 whatever the mask", false, ~std::uint64_t(0) ^ 1, {122},
         {{3674, GND}, {3679, DRIVEN_A}}, {0}, {3674}},
        {"bit 122 clear leaves out 3679", false, 0, {}, {{3679, VCC}, {3676, GND}, {3677, DRIVEN_A}}, {0},
         {3679, 3676}},
        {"only 4876: position 4 unneeded, 5 upper only", false, PARITY_OF_FIRST_THREE, {},
         {{3680, VCC}, {3678, GND}, {3681, VCC}}, {4876}, {3678, 3681}},
        {"only 4873: the upper half's positions", false, PARITY_HALF << 32, {},
         {{3674, VCC}, {3680, VCC}, {3673, GND}, {3681, VCC}, {3671, GND}, {3675, VCC}}, {4873}, {3680, 3675}},
        {"4874, equal halves, same sources: position 7 unneeded", false, SIX_EQUAL, {},
         {{3680, GND}, {3673, GND}, {3678, DRIVEN_A}, {3681, DRIVEN_A}, {3671, VCC}}, {4874}, {3671}},
        {"4874, halves differ", false, SIX_UNEQUAL, {},
         {{3680, GND}, {3673, GND}, {3678, DRIVEN_A}, {3681, DRIVEN_A}, {3671, VCC}}, {4874}, {}},
        {"4874, 3680 and 3673 differ", false, SIX_EQUAL, {},
         {{3680, GND}, {3673, VCC}, {3678, DRIVEN_A}, {3681, DRIVEN_A}, {3671, VCC}}, {4874}, {}},
        {"4874, 3678 and 3681 differ", false, SIX_EQUAL, {},
         {{3680, GND}, {3673, GND}, {3678, DRIVEN_A}, {3681, DRIVEN_B}, {3671, VCC}}, {4874}, {}},
        {"quarters: quarter 1 needs only position 4", false, 0x0000000000FF0000ull, {},
         {{3674, VCC}, {3677, GND}, {3680, VCC}, {3673, VCC}, {3678, GND}, {3681, GND}, {3675, VCC}}, {4871},
         {3674, 3677, 3680, 3673, 3681, 3675}},
        {"driven inputs stay, however little the mask needs them", false, 0, {},
         {{3680, DRIVEN_A}, {3673, VCC}, {3671, DRIVEN_B}, {3674, DRIVEN_A}}, {4876, 4873}, {3673}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The cache is cleared after setting the switch so each case reads its own value rather
        // than the first case's.
        sw_set_bool("dont_sweep_logic_module", c.switch_on);
        sw_clear_first_use_caches();
        GNX_KELT_WYSIWYG* lm = module(c.mask, c.modes, c.ties, c.driving);
        // True exactly when the case expects at least one freed input.
        EXPECT_EQ(lm->sweep_logic_module(), !c.freed.empty());
        for (const auto& [port, tie] : c.ties) {
            SCOPED_TRACE(port);
            const GNX_KELT_ITERM* iterm = in(lm, port);
            if (c.freed.count(port) != 0) {
                EXPECT_FALSE(iterm->is_connected());
                EXPECT_FALSE(iterm->is_inverted());
            } else if (tie == VCC || tie == GND) {
                EXPECT_TRUE(tie == VCC ? iterm->is_vcc() : iterm->is_gnd());
            } else {
                EXPECT_EQ(iterm->get_source(), tie == DRIVEN_A ? m_a : m_b);
            }
        }
        EXPECT_FALSE(lm->sweep_logic_module()) << "a second call finds nothing";
    }
}

TEST_F(LogicModuleSweep, TheSwitchIsReadOnceAndOnlyModulesAreSwept)
{
    sw_clear_first_use_caches();
    sw_reset_read_counts();
    GNX_KELT_WYSIWYG* lm = module(0, {}, {{3671, VCC}}, {0});
    EXPECT_TRUE(lm->sweep_logic_module());
    sw_set_bool("dont_sweep_logic_module", true);
    // The sweep still runs after the switch is set, and the count confirms the switch was read
    // only once.
    EXPECT_TRUE(module(0, {}, {{3671, VCC}}, {0})->sweep_logic_module());  // still the cached value
    EXPECT_EQ(sw_read_count("dont_sweep_logic_module"), 1u);
    // A type-97 node is not a logic module, which is an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(loaded(97, {}, {})->sweep_logic_module(), "wys->is_logic_module()");
    // The grelith module is a logic module too.
    EXPECT_FALSE(loaded(122, {}, {})->sweep_logic_module());
}

TEST_F(LogicModuleSweep, TheDebugLineNamesPortTieAndModule)
{
    GNX_KELT_WYSIWYG* lm = module(0, {}, {{3674, GND}, {3671, VCC}}, {0});
    msg_debug_clear();
    EXPECT_TRUE(lm->sweep_logic_module());
    const std::string path = lm->get_string_hpath();
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
              (std::vector<std::string>{
                  std::string("Disconnecting port ") + dsym_enum_to_symbol_text(DB_INPUT_PORT_TYPE(3674)) +
                      " (GND) on logic module " + path + " because it isn't used",
                  std::string("Disconnecting port ") + dsym_enum_to_symbol_text(DB_INPUT_PORT_TYPE(3671)) +
                      " (VCC) on logic module " + path + " because it isn't used"}));
    // A null input and an already floating input both return false.
    EXPECT_FALSE(gnx_kelt_wys_disconnect_constant_input(nullptr));
    EXPECT_FALSE(gnx_kelt_wys_disconnect_constant_input(in(lm, 3680)));  // floating already
}

TEST_F(LogicModuleSweep, MarkingGuardsItsPortMap)
{
    GNX_KELT_LUT_USED_INPUTS used;
    // Input k of the mask marks position map[k]: the mask needs inputs 0 to 2, which map to 0, 1
    // and 3, so used is 0b1011.
    const std::array<std::uint8_t, 5> map = {0, 1, 3, 5, 7};
    gnx_kelt_wys_mark_used_lut_inputs(GNX_LUTMASK(5, PARITY_OF_FIRST_THREE), used, map);
    EXPECT_EQ(used.to_ulong(), 0b1011u);
    // A four-entry map for a five-input mask fails the size guard.
    EXPECT_INTERNAL_ERROR_TEXT(
        gnx_kelt_wys_mark_used_lut_inputs(GNX_LUTMASK(5, 0), used, std::span<const std::uint8_t>(map.data(), 4)),
        "port_map.size() >= num_inputs");
    // 0xFF00 over four inputs sets rows 8 to 15, so only input 3 is needed; it maps to 8, which
    // fails the bound on used.
    const std::array<std::uint8_t, 4> outside = {0, 1, 2, 8};
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_mark_used_lut_inputs(GNX_LUTMASK(4, 0xFF00), used, outside),
                               "p < used->size()");
}

TEST_F(LogicModuleSweep, TheNetlistSweepReachesItsFixpoint)
{
    GNX_KELT_NETLIST nl;
    // The netlist owns its nodes, including those made with new in io below.
    nl.set_own_all_nodes(true);
    // Creates an IO node, gives it input term 0 if it has none, and adds it to the netlist.
    auto io = [&nl](GNX_IO_TYPE type) {
        auto* node = new GNX_KELT_IO(nullptr, type);
        if (node->get_input_term(0) == nullptr)
            node->set_ordered_input_term(node->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        nl.add_node(node, true);
        return node;
    };
    std::vector<DB_INPUT_PORT_TYPE> in_ports;
    for (int p : LM_INPUTS) in_ports.push_back(DB_INPUT_PORT_TYPE(p));
    std::vector<DB_OUTPUT_PORT_TYPE> out_ports;
    for (int p : LM_OUTPUTS) out_ports.push_back(DB_OUTPUT_PORT_TYPE(p));
    GNX_KELT_WYSIWYG* lm = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(MODULE), in_ports, out_ports);
    lm->update_debug_number();
    lm->set_lut_mask(PARITY_OF_FIRST_THREE);
    nl.add_node(lm, true);
    // Two inputs are driven by input pins and the rest are tied; only output 4876 drives, through
    // an output pin.
    for (int port : {3674, 3677}) in(lm, port)->insert_fanin(io(GNX_IO_INPUT)->get_output_term(0));
    for (int port : {2, 3680, 3678, 3681, 3671}) in(lm, port)->set_gnd();
    in(lm, 3679)->set_vcc();
    io(GNX_IO_OUTPUT)->get_input_term(0)->insert_fanin(lm->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(4876), 0));

    // One sweep floats each constant input the mask does not need; the second sweep below finds
    // nothing left, which shows the fixpoint.
    EXPECT_TRUE(nl.sweep(true));
    EXPECT_NETLIST_SOUND(nl);
    for (int port : {2, 3679, 3678, 3681, 3671}) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(in(lm, port)->is_connected());
        EXPECT_FALSE(in(lm, port)->is_inverted());
    }
    EXPECT_TRUE(in(lm, 3680)->is_gnd());  // position 2: the mask needs it
    EXPECT_FALSE(nl.sweep(true));
}

}  // namespace
}  // namespace logic_module_sweep_tests
