// The legality visitor's operations of the dvn DSP multiplier and output
// block, which the later families' DSP operations hand over to: operand
// widths by mode, the register groups each mode uses, and the buses.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_wys_add_dvn_unit.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_containers/zol_bool_vector.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

// Checks the legality of the parameters of a DSP multiplier atom and of a DSP output block atom.
// Each check reads the operand width parameters and runs the clock and clear checks of the
// register groups that apply through DVN_MAC_REGISTERS, which gathers the used clock and clear
// resources for one final connection pass. It then tests each width against its range and the
// matching input bus against that width. For the output block, the operation mode text selects a
// DVN_MAC_MODES row, and dvn_mac_widths and dvn_mac_conditions turn that mode into width rules and
// register groups. A failure posts a message on the atom and clears m_legal, yet later rules still
// run.
bool gnx_kelt_wys_check_mac_width(GNX_KELT_WYSIWYG* atom, const char* name, unsigned width, unsigned min,
                                  unsigned max, bool in_mode)
{
    // Both bounds are inclusive: with min 1 and max 18, widths 1 and 18 pass, and only 0 or 19 and
    // above fail.
    if (width >= min && width <= max) return true;
    const char* type = WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT);
    const std::string node = gnx_kelt_wys_get_node_display_name(atom);
    // The mode suffix goes into the debug line only; the posted message carries just the node, the
    // parameter name and the bound.
    const char* tail = in_mode ? " in this mode" : "";
    // A width below min, for example 0 against min 1, takes this branch; one above max, for
    // example 19 against max 18, takes the other.
    if (width < min) {
        gnx_kelt_debug_print(2, "Error: %s param '%s' cannot be less than %d%s (node %s)", type, name, int(min), tail,
                             node.c_str());
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min(node, name, int(min)),
                                   atom);
    } else {
        gnx_kelt_debug_print(2, "Error: %s param '%s' cannot be greater than %d%s (node %s)", type, name, int(max),
                             tail, node.c_str());
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_greater_than_max(node, name, int(max)),
                                   atom);
    }
    // Returns false after exactly one posted message, and the callers then skip the bus check for
    // that operand, so a bad width is not reported twice.
    return false;
}

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::read_param;

// The port of register groups that have no data port of their own, such as the output, scan-out
// and adder registers and saturate1.
constexpr DB_INPUT_PORT_TYPE DVN_MAC_NO_PORT = DB_IN_UNKNOWN;

// The width sums of the bus and 36-bit rules, in 64 bits: widths near 2^32
// must not wrap to a small sum. Handed to the bus check saturated.
std::uint32_t dvn_mac_saturated(std::uint64_t sum) { return std::uint32_t(std::min<std::uint64_t>(sum, 0xFFFFFFFFu)); }

// A register group: its port ("unknown" for none), clock and clear, and
// the pipeline pair ("" for none).
struct DVN_MAC_REGISTER
{
    DB_INPUT_PORT_TYPE port;
    const char* clock;
    const char* clear;
    // Output-block groups fill the pipeline pair; multiplier groups and the adder and
    // output-register groups pass empty strings.
    const char* pipeline_clock;
    const char* pipeline_clear;
};

// Runs the register checks and the used-resource checks of one block.
class DVN_MAC_REGISTERS
{
public:
    // Both vectors are created with the resources count, which both callers give as 4, and are
    // filled through the pointers that check passes on.
    DVN_MAC_REGISTERS(GNX_KELT_WYSIWYG* atom, std::uint32_t resources)
        : m_atom(atom), m_clocks(resources), m_clears(resources)
    {
    }
    // Forwards one group to the shared register check along with pointers to the two resource
    // vectors, which used_resources reads afterwards; required is passed on unchanged.
    bool check(const DVN_MAC_REGISTER& row, bool required = false)
    {
        return gnx_kelt_wys_check_register_clock_clear(m_atom, row.port, row.clock, row.clear, row.pipeline_clock,
                                                       row.pipeline_clear, required, &m_clocks, &m_clears);
    }
    // Must run after every check call. It hands the gathered clock vector to the checks of port
    // types 7 and 8 and the clear vector to the check of port type 6. Because legal sits on the
    // right of each &&, every call runs even after an earlier one failed, so each unconnected
    // resource is reported.
    bool used_resources()
    {
        bool legal = m_atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(7), &m_clocks);
        legal = m_atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(8), &m_clocks) && legal;
        return m_atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(6), &m_clears) && legal;
    }

private:
    GNX_KELT_WYSIWYG* m_atom;
    // Clock resources gathered by check, tested by used_resources against port types 7 and 8.
    ZOL_BOOL_VECTOR m_clocks;
    // Clear resources gathered by check, tested against port type 6.
    ZOL_BOOL_VECTOR m_clears;
};

// The wrong-class rule: the flag cleared, a debug line, nothing read.
void dvn_mac_wrong_class(GNX_KELT_WYSIWYG* atom, const char* what)
{
    // Only a debug line is printed here and no message is posted to the atom; the callers lower
    // m_legal themselves.
    gnx_kelt_debug_print(2, "Error: %s atom is not a %s (node %s)",
                         WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT), what,
                         gnx_kelt_wys_get_node_display_name(atom).c_str());
}

// An operand the mode does not use: a width above 1 is reported (14007 with 0).
bool dvn_mac_unused_width(GNX_KELT_WYSIWYG* atom, const char* name, unsigned width)
{
    // Widths 0 and 1 both count as not specified, so an unused operand passes at either; 2 or more
    // is reported.
    if (width <= 1) return true;
    const std::string node = gnx_kelt_wys_get_node_display_name(atom);
    gnx_kelt_debug_print(2, "Error: %s param '%s' cannot be specified in this mode (node %s)",
                         WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT), name,
                         node.c_str());
    gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_greater_than_max(node, name, 0), atom);
    return false;
}

// The operation modes of the output block. The mode text picks one through DVN_MAC_MODES, and
// dvn_mac_widths and dvn_mac_conditions both switch over all eleven values.
enum class DVN_MAC_MODE
{
    OUTPUT_ONLY,
    ACCUMULATOR,
    ACCUMULATOR_CHAIN_OUT,
    ONE_LEVEL_ADDER,
    LOOPBACK,
    TWO_LEVEL_ADDER,
    TWO_LEVEL_ADDER_CHAIN_OUT,
    MULTIPLY_36_BIT,
    DYNAMIC,
    SHIFT,
    DOUBLE,
};

// Which types accept a mode.
enum class DVN_MAC_ACCEPTS
{
    // Accepted on any atom type.
    EVERY,
    // Accepted only when the atom's type is 10503.
    TYPE_10503,
    // Accepted only when the block reports chain-out support.
    CHAIN_OUT,
};

// Maps one mode text to its mode and to the atoms that may use it; check_dvn_mac_out takes the
// first accepted row whose text matches.
struct DVN_MAC_MODE_ROW
{
    const char* text;
    DVN_MAC_MODE mode;
    DVN_MAC_ACCEPTS accepts;
};

// A text that matches only a row not accepted for this atom is reported as an illegal value, just
// like unknown text; for example, the shift mode on a block without chain-out support.
constexpr DVN_MAC_MODE_ROW DVN_MAC_MODES[] = {
    {WYS_DVN_MAC_OUT_OUTPUT_ONLY, DVN_MAC_MODE::OUTPUT_ONLY, DVN_MAC_ACCEPTS::EVERY},
    {WYS_DVN_MAC_OUT_ACCUMULATOR, DVN_MAC_MODE::ACCUMULATOR, DVN_MAC_ACCEPTS::EVERY},
    {WYS_OBRUM_MAC_OUT_ACCUMULATOR_CHAIN_OUT, DVN_MAC_MODE::ACCUMULATOR_CHAIN_OUT, DVN_MAC_ACCEPTS::EVERY},
    {WYS_DVN_MAC_OUT_ONE_LEVEL_ADDER, DVN_MAC_MODE::ONE_LEVEL_ADDER, DVN_MAC_ACCEPTS::EVERY},
    {WYS_OBRUM_MAC_OUT_LOOPBACK, DVN_MAC_MODE::LOOPBACK, DVN_MAC_ACCEPTS::EVERY},
    {WYS_DVN_MAC_OUT_TWO_LEVEL_ADDER, DVN_MAC_MODE::TWO_LEVEL_ADDER, DVN_MAC_ACCEPTS::EVERY},
    {WYS_OBRUM_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT, DVN_MAC_MODE::TWO_LEVEL_ADDER_CHAIN_OUT, DVN_MAC_ACCEPTS::EVERY},
    {WYS_DVN_MAC_OUT_36_BIT_MULTIPLY, DVN_MAC_MODE::MULTIPLY_36_BIT, DVN_MAC_ACCEPTS::EVERY},
    {WYS_TOLV_MAC_OUT_DYNAMIC, DVN_MAC_MODE::DYNAMIC, DVN_MAC_ACCEPTS::TYPE_10503},
    {WYS_OBRUM_MAC_OUT_SHIFT, DVN_MAC_MODE::SHIFT, DVN_MAC_ACCEPTS::CHAIN_OUT},
    {WYS_OBRUM_MAC_OUT_DOUBLE, DVN_MAC_MODE::DOUBLE, DVN_MAC_ACCEPTS::CHAIN_OUT},
};

// How the mode treats one operand: a range, not used, or exempt.
struct DVN_MAC_RANGE
{
    enum KIND
    {
        // The width must lie in [min, max], and the input bus must have that many connections.
        CHECKED,
        // The width must be 0 or 1, and the input bus is checked against 0 connections.
        UNUSED,
        // Neither the width nor the bus of this operand is checked.
        EXEMPT,
    } kind = UNUSED;
    // min and max matter only for CHECKED; the other kinds keep them at 0.
    unsigned min = 0;
    unsigned max = 0;
};
// Builds a checked range whose bounds are both inclusive.
constexpr DVN_MAC_RANGE dvn_mac_range(unsigned min, unsigned max) { return {DVN_MAC_RANGE::CHECKED, min, max}; }
constexpr DVN_MAC_RANGE DVN_MAC_UNUSED{DVN_MAC_RANGE::UNUSED, 0, 0};
constexpr DVN_MAC_RANGE DVN_MAC_EXEMPT{DVN_MAC_RANGE::EXEMPT, 0, 0};

// The width rules of a mode on a type: A, B, C, D, and the chain-in maximum
// (used only in the chain-out modes).
struct DVN_MAC_WIDTHS
{
    // Index i also picks WIDTH_NAMES[i] and port 12 + i in check_dvn_mac_out.
    DVN_MAC_RANGE data[4];
    // When true, the optional chain-in width is read and limited to 0 to 44, and the
    // zero-chain-out output register group is checked.
    bool chain_in = false;
};

// Returns the width rules for a mode, where co is the block's chain-out support and la its
// loadable-accumulator support. For example, ACCUMULATOR with la exempts A and B and leaves C and
// D unused without co; with co as well, C and D take 0 to 36.
DVN_MAC_WIDTHS dvn_mac_widths(DVN_MAC_MODE mode, bool co, bool la)
{
    // Most operands take 2 to 36 bits; wide pins an operand to exactly 36.
    const DVN_MAC_RANGE full = dvn_mac_range(2, 36);
    const DVN_MAC_RANGE wide = dvn_mac_range(36, 36);
    switch (mode) {
    case DVN_MAC_MODE::OUTPUT_ONLY:
        return {{full, DVN_MAC_UNUSED, DVN_MAC_UNUSED, DVN_MAC_UNUSED}};
    case DVN_MAC_MODE::ACCUMULATOR: {
        // Loadable accumulation exempts A; chain-out alone lets A go down to 0; otherwise A needs
        // 2 to 36.
        const DVN_MAC_RANGE a = la ? DVN_MAC_EXEMPT : co ? dvn_mac_range(0, 36) : full;
        const DVN_MAC_RANGE b = la || co ? DVN_MAC_EXEMPT : DVN_MAC_UNUSED;
        const DVN_MAC_RANGE cd = co ? dvn_mac_range(0, 36) : DVN_MAC_UNUSED;
        return {{a, b, cd, cd}};
    }
    case DVN_MAC_MODE::ACCUMULATOR_CHAIN_OUT: {
        const DVN_MAC_RANGE other = co ? full : DVN_MAC_UNUSED;
        // Only this mode and TWO_LEVEL_ADDER_CHAIN_OUT set chain_in.
        return {{full, other, other, other}, true};
    }
    case DVN_MAC_MODE::ONE_LEVEL_ADDER:
    case DVN_MAC_MODE::LOOPBACK:
        return {{full, full, DVN_MAC_UNUSED, DVN_MAC_UNUSED}};
    case DVN_MAC_MODE::TWO_LEVEL_ADDER:
    case DVN_MAC_MODE::DOUBLE:
        return {{full, full, full, full}};
    case DVN_MAC_MODE::TWO_LEVEL_ADDER_CHAIN_OUT:
        return {{full, full, full, full}, true};
    case DVN_MAC_MODE::MULTIPLY_36_BIT:
        // With chain-out, D is pinned to 36 and B and C take 19 to 36; without it, A is pinned to
        // 36 and C and D take 19 to 36. Combined with the A+B == C+D rule, A 36 and B 20 need C
        // and D to sum to 56, such as 20 and 36.
        if (co) return {{full, dvn_mac_range(19, 36), dvn_mac_range(19, 36), wide}};
        return {{wide, full, dvn_mac_range(19, 36), dvn_mac_range(19, 36)}};
    case DVN_MAC_MODE::DYNAMIC:
    case DVN_MAC_MODE::SHIFT:
        return {{wide, wide, wide, wide}};
    }
    // Not reached for any listed mode; the default holds every operand UNUSED with no chain-in.
    return {};
}

// The conditions of the output block's register groups.
struct DVN_MAC_CONDITIONS
{
    // Each flag switches on the register group of the same name in check_dvn_mac_out. All start
    // false, so a mode enables only what its case sets.
    bool round = false, round0 = false, round1 = false, saturate = false, saturate1 = false;
    bool first_adder0 = false, first_adder1 = false, second_adder = false;
    bool round_chain_out = false, saturate_chain_out = false;
    bool addnsub0 = false, addnsub1 = false, zeroacc = false;
};

// Derives the register groups from the mode and the block's features: co holds chain-out support,
// das dynamic add/sub support, r rounding, s saturation and crs configurable rounding. For
// example, ONE_LEVEL_ADDER on a block with configurable rounding but no chain-out sets saturate
// and round, and leaves first_adder0 false.
DVN_MAC_CONDITIONS dvn_mac_conditions(DVN_MAC_MODE mode, const GNX_KELT_WYSIWYG_MAC_OUT& block)
{
    const bool co = block.is_chain_out_supported();
    const bool das = block.is_dynamic_add_sub_supported();
    const bool r = block.is_using_rounding();
    const bool s = block.is_using_saturation();
    const bool crs = block.is_using_configurable_rounding();
    DVN_MAC_CONDITIONS c;
    switch (mode) {
    case DVN_MAC_MODE::OUTPUT_ONLY:
    case DVN_MAC_MODE::MULTIPLY_36_BIT:
        c.first_adder0 = c.first_adder1 = co;
        break;
    case DVN_MAC_MODE::ACCUMULATOR:
        c.zeroacc = true;
        c.addnsub0 = das;
        c.first_adder0 = c.first_adder1 = c.second_adder = co;
        // Saturation is needed for plain saturation or configurable rounding; round0 follows plain
        // rounding and round follows configurable rounding.
        c.saturate = s || crs;
        c.round0 = r;
        c.round = crs;
        break;
    case DVN_MAC_MODE::ACCUMULATOR_CHAIN_OUT:
        c.zeroacc = true;
        c.first_adder0 = c.first_adder1 = c.second_adder = co;
        // Without configurable rounding, this mode needs neither the saturate groups nor the round
        // group.
        c.saturate = c.saturate_chain_out = c.round = crs;
        break;
    case DVN_MAC_MODE::ONE_LEVEL_ADDER:
        c.addnsub0 = das;
        c.first_adder0 = co;
        c.round0 = r;
        c.saturate = c.round = crs;
        break;
    case DVN_MAC_MODE::LOOPBACK:
        c.first_adder0 = co;
        c.saturate = c.round = crs;
        break;
    case DVN_MAC_MODE::TWO_LEVEL_ADDER:
        c.addnsub0 = c.addnsub1 = das;
        c.first_adder0 = c.first_adder1 = co;
        c.round0 = c.round1 = r;
        c.saturate = c.round = crs;
        break;
    case DVN_MAC_MODE::TWO_LEVEL_ADDER_CHAIN_OUT:
        c.first_adder0 = c.first_adder1 = c.second_adder = co;
        c.saturate = c.saturate_chain_out = c.round = c.round_chain_out = crs;
        break;
    case DVN_MAC_MODE::DYNAMIC:
        c.zeroacc = true;
        c.addnsub0 = c.addnsub1 = das;
        c.saturate = c.saturate1 = s;
        c.round0 = c.round1 = r;
        break;
    case DVN_MAC_MODE::SHIFT:
    case DVN_MAC_MODE::DOUBLE:
        // SHIFT and DOUBLE always use both first-adder register groups, whatever features the
        // block has.
        c.first_adder0 = c.first_adder1 = true;
        break;
    }
    return c;
}

// Wraps a raw port number as a port type, without any range check.
constexpr DB_INPUT_PORT_TYPE dvn_mac_port(int port) { return DB_INPUT_PORT_TYPE(port); }

}  // namespace

// The visitor's entry points each forward to the check of the same block.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_mac_mult(GNX_KELT_WYSIWYG* atom) { check_dvn_mac_mult(atom); }
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_mac_out(GNX_KELT_WYSIWYG* atom) { check_dvn_mac_out(atom); }

// Checks a multiplier. Both widths must be 1 to 18, each input bus must carry that width, and the
// output bus must carry width_a + width_b; for example, 18 + 18 needs 36 output connections.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_dvn_mac_mult(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    // A configuration switch can skip every multiplier check, leaving m_legal as it was.
    if (gnx_kelt_wys_legality_skipped("skip_mac_legality_checks", "MAC_MULT")) return;
    const GNX_KELT_WYSIWYG_MAC_MULT* mult = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(kelt_wysiwyg);
    if (mult == nullptr) {
        m_legal = false;
        dvn_mac_wrong_class(kelt_wysiwyg, "MAC_MULT");
        return;
    }
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
    const int type = int(atom->get_wysiwyg_type());
    bool legal = true;
    unsigned width_a = 0;
    unsigned width_b = 0;
    // Both widths are read as required parameters even after the first fails, so both are
    // reported. They start at 0, which the 1-to-18 check below rejects if no value is stored.
    legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAA_WIDTH, &width_a, true, nullptr) && legal;
    legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAB_WIDTH, &width_b, true, nullptr) && legal;

    DVN_MAC_REGISTERS registers(atom, 4);
    // The round and saturate groups and the bypass flag apply to types 10502 and 10410 only; the
    // mode and zeroacc groups apply to 10502 only.
    const bool round_saturate = type == 10502 || type == 10410;
    const struct
    {
        DVN_MAC_REGISTER row;
        bool applies;
    } groups[] = {
        {{dvn_mac_port(12), WYS_DVN_MAC_DATAA_CLOCK, WYS_DVN_MAC_DATAA_CLEAR, "", ""}, true},
        {{dvn_mac_port(13), WYS_DVN_MAC_DATAB_CLOCK, WYS_DVN_MAC_DATAB_CLEAR, "", ""}, true},
        {{dvn_mac_port(171), WYS_DVN_MAC_SIGNA_CLOCK, WYS_DVN_MAC_SIGNA_CLEAR, "", ""}, true},
        {{dvn_mac_port(172), WYS_DVN_MAC_SIGNB_CLOCK, WYS_DVN_MAC_SIGNB_CLEAR, "", ""}, true},
        {{dvn_mac_port(285), WYS_TOLV_MAC_ROUND_CLOCK, WYS_TOLV_MAC_ROUND_CLEAR, "", ""}, round_saturate},
        {{dvn_mac_port(291), WYS_TOLV_MAC_SATURATE_CLOCK, WYS_TOLV_MAC_SATURATE_CLEAR, "", ""}, round_saturate},
        {{dvn_mac_port(288), WYS_TOLV_MAC_MODE_CLOCK, WYS_TOLV_MAC_MODE_CLEAR, "", ""}, type == 10502},
        {{dvn_mac_port(279), WYS_DVN_MAC_ZEROACC_CLOCK, WYS_DVN_MAC_ZEROACC_CLEAR, "", ""}, type == 10502},
    };
    // Groups that do not apply are skipped entirely, so their parameters are neither checked nor
    // passed to the resource vectors.
    for (const auto& group : groups)
        if (group.applies) legal = registers.check(group.row) && legal;
    if (round_saturate) {
        bool bypass = false;
        legal = gnx_kelt_wys_check_bool_param(atom, WYS_TOLV_MAC_BYPASS_MULTIPLIER, &bypass, nullptr, true) && legal;
    }
    // The output and scan-out registers are checked only where the multiplier supports them, and
    // neither has a data port.
    if (mult->is_data_out_register_supported())
        legal = registers.check({DVN_MAC_NO_PORT, WYS_DVN_MAC_OUTPUT_CLOCK, WYS_DVN_MAC_OUTPUT_CLEAR, "", ""}) && legal;
    if (mult->is_scanouta_register_supported())
        legal = registers.check({DVN_MAC_NO_PORT, WYS_OBRUM_MAC_SCANOUTA_CLOCK, WYS_OBRUM_MAC_SCANOUTA_CLEAR, "", ""}) &&
                legal;
    // Must follow every register check so that the vectors hold the clocks and clears of all
    // groups.
    legal = registers.used_resources() && legal;

    // Minimum 1 and maximum 18 for both operands.
    if (gnx_kelt_wys_check_mac_width(atom, WYS_DVN_MAC_DATAA_WIDTH, width_a, 1, 18, false))
        legal = gnx_kelt_wys_check_input_bus_connected(atom, dvn_mac_port(12), width_a) && legal;
    else
        legal = false;
    if (gnx_kelt_wys_check_mac_width(atom, WYS_DVN_MAC_DATAB_WIDTH, width_b, 1, 18, false))
        legal = gnx_kelt_wys_check_input_bus_connected(atom, dvn_mac_port(13), width_b) && legal;
    else
        legal = false;
    // The sum is taken in 64 bits and saturated, so it cannot wrap; for example, widths 12 and 9
    // need 21 output connections. This check runs even when a width failed its range.
    legal = gnx_kelt_wys_check_output_bus_connected(atom, dvn_mac_saturated(std::uint64_t(width_a) + width_b)) &&
            legal;
    // Combining with && can only lower m_legal, so failures from earlier atoms are kept.
    m_legal = legal && m_legal;
}

// Checks an output block in four steps. It resolves the operation mode, reads the widths and
// checks the register groups that the mode and the block's features call for, then range-checks
// the widths and buses. Last come the two invert bit vectors, which are checked even without a
// valid mode.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_dvn_mac_out(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    if (gnx_kelt_wys_legality_skipped("skip_mac_legality_checks", "MAC_OUT")) return;
    const GNX_KELT_WYSIWYG_MAC_OUT* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(kelt_wysiwyg);
    if (block == nullptr) {
        m_legal = false;
        dvn_mac_wrong_class(kelt_wysiwyg, "MAC_OUT");
        return;
    }
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
    const int type = int(atom->get_wysiwyg_type());
    // lat holds for types 10503 and 10411 and switches on the two multiplier-saturate register
    // groups.
    const bool lat = type == 10503 || type == 10411;
    const bool co = block->is_chain_out_supported();
    const bool la = block->is_loadable_accum_supported();
    const char* type_name = WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT);
    const std::string node = gnx_kelt_wys_get_node_display_name(atom);
    bool legal = true;
    DVN_MAC_REGISTERS registers(atom, 4);

    std::optional<DVN_MAC_MODE> mode;
    const std::optional<std::string> text = read_param(atom, WYS_DV_OPERATION_MODE);
    // A missing mode is posted as a required parameter, and the width and register checks below do
    // not run.
    if (!text) {
        gnx_kelt_debug_print(2, "Error: %s param '%s' must be specified (node %s)", type_name, WYS_DV_OPERATION_MODE,
                             node.c_str());
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_required(node, WYS_DV_OPERATION_MODE),
                                   atom);
        legal = false;
    } else {
        for (const DVN_MAC_MODE_ROW& row : DVN_MAC_MODES) {
            // A row counts only if its acceptance condition holds for this atom, so a text
            // accepted on other atoms fails here as an illegal value.
            const bool accepted = row.accepts == DVN_MAC_ACCEPTS::EVERY ||
                                  (row.accepts == DVN_MAC_ACCEPTS::TYPE_10503 && type == 10503) ||
                                  (row.accepts == DVN_MAC_ACCEPTS::CHAIN_OUT && co);
            if (accepted && equals(*text, row.text)) {
                mode = row.mode;
                break;
            }
        }
        if (!mode) {
            gnx_kelt_debug_print(2, "Error: Illegal value for %s param '%s' - must be valid mode (node %s)", type_name,
                                 WYS_DV_OPERATION_MODE, node.c_str());
            gnx_kelt_wys_legality_post(
                gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value(node, *text, WYS_DV_OPERATION_MODE), atom);
            legal = false;
        }
    }

    // Without a resolved mode, nothing in this block runs, so an atom with a missing or illegal
    // mode gets no width or register reports.
    if (mode) {
        const DVN_MAC_WIDTHS rules = dvn_mac_widths(*mode, co, la);
        static constexpr const char* WIDTH_NAMES[4] = {WYS_DVN_MAC_DATAA_WIDTH, WYS_DVN_MAC_DATAB_WIDTH,
                                                       WYS_DVN_MAC_DATAC_WIDTH, WYS_DVN_MAC_DATAD_WIDTH};
        unsigned widths[4] = {0, 0, 0, 0};
        unsigned chain_in = 0;
        // With a loadable accumulator in ACCUMULATOR mode, A is exempt and its width is not even
        // read.
        const bool accumulator_la = *mode == DVN_MAC_MODE::ACCUMULATOR && la;
        if (!accumulator_la)
            legal = gnx_kelt_wys_check_number_param(atom, WIDTH_NAMES[0], &widths[0], true, nullptr) && legal;
        // B, C and D are read in every mode but are required only where the mode uses them; an
        // unused operand that is set is caught later by dvn_mac_unused_width.
        for (int i = 1; i < 4; ++i) {
            const bool uses = rules.data[i].kind != DVN_MAC_RANGE::UNUSED;
            legal = gnx_kelt_wys_check_number_param(atom, WIDTH_NAMES[i], &widths[i], uses, nullptr) && legal;
        }
        // The chain-in width is optional; it stays 0 if not set, which passes its 0-to-44 range.
        if (rules.chain_in)
            legal = gnx_kelt_wys_check_number_param(atom, WYS_OBRUM_MAC_CHAIN_IN_WIDTH, &chain_in, false, nullptr) &&
                    legal;

        const DVN_MAC_CONDITIONS c = dvn_mac_conditions(*mode, *block);
        const bool dynamic = *mode == DVN_MAC_MODE::DYNAMIC;
        // Checks one group only when its condition holds, passing required on to the register
        // check.
        auto group = [&](bool when, const DVN_MAC_REGISTER& row, bool required = false) {
            if (when) legal = registers.check(row, required) && legal;
        };
        // The sign A and sign B groups are checked in every mode.
        group(true, {dvn_mac_port(171), WYS_DVN_MAC_SIGNA_CLOCK, WYS_DVN_MAC_SIGNA_CLEAR,
                     WYS_DVN_MAC_SIGNA_PIPELINE_CLOCK, WYS_DVN_MAC_SIGNA_PIPELINE_CLEAR});
        group(true, {dvn_mac_port(172), WYS_DVN_MAC_SIGNB_CLOCK, WYS_DVN_MAC_SIGNB_CLEAR,
                     WYS_DVN_MAC_SIGNB_PIPELINE_CLOCK, WYS_DVN_MAC_SIGNB_PIPELINE_CLEAR});
        group(c.round, {dvn_mac_port(285), WYS_TOLV_MAC_ROUND_CLOCK, WYS_TOLV_MAC_ROUND_CLEAR,
                        WYS_OBRUM_MAC_ROUND_PIPELINE_CLOCK, WYS_OBRUM_MAC_ROUND_PIPELINE_CLEAR});
        group(c.round0, {dvn_mac_port(286), WYS_TOLV_MAC_ROUND0_CLOCK, WYS_TOLV_MAC_ROUND0_CLEAR,
                         WYS_TOLV_MAC_ROUND0_PIPELINE_CLOCK, WYS_TOLV_MAC_ROUND0_PIPELINE_CLEAR});
        group(c.round1, {dvn_mac_port(287), WYS_TOLV_MAC_ROUND1_CLOCK, WYS_TOLV_MAC_ROUND1_CLEAR,
                         WYS_TOLV_MAC_ROUND1_PIPELINE_CLOCK, WYS_TOLV_MAC_ROUND1_PIPELINE_CLEAR});
        group(c.saturate, {dvn_mac_port(291), WYS_TOLV_MAC_SATURATE_CLOCK, WYS_TOLV_MAC_SATURATE_CLEAR,
                           WYS_TOLV_MAC_SATURATE_PIPELINE_CLOCK, WYS_TOLV_MAC_SATURATE_PIPELINE_CLEAR});
        group(c.saturate1, {DVN_MAC_NO_PORT, WYS_TOLV_MAC_SATURATE1_CLOCK, WYS_TOLV_MAC_SATURATE1_CLEAR,
                            WYS_TOLV_MAC_SATURATE1_PIPELINE_CLOCK, WYS_TOLV_MAC_SATURATE1_PIPELINE_CLEAR});
        group(lat, {dvn_mac_port(294), WYS_TOLV_MAC_MULTABSATURATE_CLOCK, WYS_TOLV_MAC_MULTABSATURATE_CLEAR,
                    WYS_TOLV_MAC_MULTABSATURATE_PIPELINE_CLOCK, WYS_TOLV_MAC_MULTABSATURATE_PIPELINE_CLEAR});
        group(lat, {dvn_mac_port(295), WYS_TOLV_MAC_MULTCDSATURATE_CLOCK, WYS_TOLV_MAC_MULTCDSATURATE_CLEAR,
                    WYS_TOLV_MAC_MULTCDSATURATE_PIPELINE_CLOCK, WYS_TOLV_MAC_MULTCDSATURATE_PIPELINE_CLEAR});
        group(dynamic, {DVN_MAC_NO_PORT, WYS_TOLV_MAC_MODE0_CLOCK, WYS_TOLV_MAC_MODE0_CLEAR,
                        WYS_TOLV_MAC_MODE0_PIPELINE_CLOCK, WYS_TOLV_MAC_MODE0_PIPELINE_CLEAR});
        group(dynamic, {DVN_MAC_NO_PORT, WYS_TOLV_MAC_MODE1_CLOCK, WYS_TOLV_MAC_MODE1_CLEAR,
                        WYS_TOLV_MAC_MODE1_PIPELINE_CLOCK, WYS_TOLV_MAC_MODE1_PIPELINE_CLEAR});
        group(dynamic, {DVN_MAC_NO_PORT, WYS_TOLV_MAC_ZEROACC1_CLOCK, WYS_TOLV_MAC_ZEROACC1_CLEAR,
                        WYS_TOLV_MAC_ZEROACC1_PIPELINE_CLOCK, WYS_TOLV_MAC_ZEROACC1_PIPELINE_CLEAR});
        group(c.first_adder0,
              {DVN_MAC_NO_PORT, WYS_OBRUM_MAC_FIRST_ADDER0_CLOCK, WYS_OBRUM_MAC_FIRST_ADDER0_CLEAR, "", ""});
        group(c.first_adder1,
              {DVN_MAC_NO_PORT, WYS_OBRUM_MAC_FIRST_ADDER1_CLOCK, WYS_OBRUM_MAC_FIRST_ADDER1_CLEAR, "", ""});
        // The second-adder group is required only in ACCUMULATOR_CHAIN_OUT on a chain-out block.
        group(c.second_adder,
              {DVN_MAC_NO_PORT, WYS_OBRUM_MAC_SECOND_ADDER_CLOCK, WYS_OBRUM_MAC_SECOND_ADDER_CLEAR, "", ""},
              *mode == DVN_MAC_MODE::ACCUMULATOR_CHAIN_OUT && co);
        group(c.round_chain_out,
              {dvn_mac_port(548), WYS_OBRUM_MAC_ROUND_CHAIN_OUT_CLOCK, WYS_OBRUM_MAC_ROUND_CHAIN_OUT_CLEAR,
               WYS_OBRUM_MAC_ROUND_CHAIN_OUT_PIPELINE_CLOCK, WYS_OBRUM_MAC_ROUND_CHAIN_OUT_PIPELINE_CLEAR});
        // Port 548 carries two groups, the pipeline pair above and this output register; ports
        // 549, 545, 546 and 547 below follow the same pattern.
        group(c.round_chain_out, {dvn_mac_port(548), WYS_OBRUM_MAC_ROUND_CHAIN_OUT_OUTPUT_CLOCK,
                                  WYS_OBRUM_MAC_ROUND_CHAIN_OUT_OUTPUT_CLEAR, "", ""});
        group(c.saturate_chain_out,
              {dvn_mac_port(549), WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_CLOCK, WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_CLEAR,
               WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_PIPELINE_CLOCK, WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_PIPELINE_CLEAR});
        group(c.saturate_chain_out, {dvn_mac_port(549), WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_OUTPUT_CLOCK,
                                     WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_OUTPUT_CLEAR, "", ""});
        const bool loopback = *mode == DVN_MAC_MODE::LOOPBACK;
        group(loopback, {dvn_mac_port(545), WYS_OBRUM_MAC_ZERO_LOOPBACK_CLOCK, WYS_OBRUM_MAC_ZERO_LOOPBACK_CLEAR,
                         WYS_OBRUM_MAC_ZERO_LOOPBACK_PIPELINE_CLOCK, WYS_OBRUM_MAC_ZERO_LOOPBACK_PIPELINE_CLEAR});
        group(loopback, {dvn_mac_port(545), WYS_OBRUM_MAC_ZERO_LOOPBACK_OUTPUT_CLOCK,
                         WYS_OBRUM_MAC_ZERO_LOOPBACK_OUTPUT_CLEAR, "", ""});
        // Tied to chain_in, so it runs only in the two chain-out modes.
        group(rules.chain_in, {dvn_mac_port(544), WYS_OBRUM_MAC_ZERO_CHAIN_OUT_OUTPUT_CLOCK,
                               WYS_OBRUM_MAC_ZERO_CHAIN_OUT_OUTPUT_CLEAR, "", ""});
        const bool shift = *mode == DVN_MAC_MODE::SHIFT;
        group(shift, {dvn_mac_port(546), WYS_OBRUM_MAC_ROTATE_CLOCK, WYS_OBRUM_MAC_ROTATE_CLEAR,
                      WYS_OBRUM_MAC_ROTATE_PIPELINE_CLOCK, WYS_OBRUM_MAC_ROTATE_PIPELINE_CLEAR});
        group(shift,
              {dvn_mac_port(546), WYS_OBRUM_MAC_ROTATE_OUTPUT_CLOCK, WYS_OBRUM_MAC_ROTATE_OUTPUT_CLEAR, "", ""});
        group(shift, {dvn_mac_port(547), WYS_OBRUM_MAC_SHIFT_RIGHT_CLOCK, WYS_OBRUM_MAC_SHIFT_RIGHT_CLEAR,
                      WYS_OBRUM_MAC_SHIFT_RIGHT_PIPELINE_CLOCK, WYS_OBRUM_MAC_SHIFT_RIGHT_PIPELINE_CLEAR});
        group(shift, {dvn_mac_port(547), WYS_OBRUM_MAC_SHIFT_RIGHT_OUTPUT_CLOCK,
                      WYS_OBRUM_MAC_SHIFT_RIGHT_OUTPUT_CLEAR, "", ""});
        if (dynamic) {
            bool forced = false;
            // Both forced-to-zero flags are read into the same variable; each call checks its own
            // parameter.
            legal = gnx_kelt_wys_check_bool_param(atom, WYS_TOLV_MAC_DATAA_FORCED_TO_ZERO, &forced, nullptr, true) &&
                    legal;
            legal = gnx_kelt_wys_check_bool_param(atom, WYS_TOLV_MAC_DATAC_FORCED_TO_ZERO, &forced, nullptr, true) &&
                    legal;
            static constexpr const char* OUTPUTS[7][2] = {
                {WYS_TOLV_MAC_OUTPUT1_CLOCK, WYS_TOLV_MAC_OUTPUT1_CLEAR},
                {WYS_TOLV_MAC_OUTPUT2_CLOCK, WYS_TOLV_MAC_OUTPUT2_CLEAR},
                {WYS_TOLV_MAC_OUTPUT3_CLOCK, WYS_TOLV_MAC_OUTPUT3_CLEAR},
                {WYS_TOLV_MAC_OUTPUT4_CLOCK, WYS_TOLV_MAC_OUTPUT4_CLEAR},
                {WYS_TOLV_MAC_OUTPUT5_CLOCK, WYS_TOLV_MAC_OUTPUT5_CLEAR},
                {WYS_TOLV_MAC_OUTPUT6_CLOCK, WYS_TOLV_MAC_OUTPUT6_CLEAR},
                {WYS_TOLV_MAC_OUTPUT7_CLOCK, WYS_TOLV_MAC_OUTPUT7_CLEAR},
            };
            // The dynamic mode adds seven output register groups, none with a port or a pipeline
            // pair.
            for (const auto& output : OUTPUTS) group(true, {DVN_MAC_NO_PORT, output[0], output[1], "", ""});
        }
        group(c.addnsub0, {dvn_mac_port(283), WYS_DVN_MAC_ADDNSUB0_CLOCK, WYS_DVN_MAC_ADDNSUB0_CLEAR,
                           WYS_DVN_MAC_ADDNSUB0_PIPELINE_CLOCK, WYS_DVN_MAC_ADDNSUB0_PIPELINE_CLEAR});
        group(c.addnsub1, {dvn_mac_port(284), WYS_DVN_MAC_ADDNSUB1_CLOCK, WYS_DVN_MAC_ADDNSUB1_CLEAR,
                           WYS_DVN_MAC_ADDNSUB1_PIPELINE_CLOCK, WYS_DVN_MAC_ADDNSUB1_PIPELINE_CLEAR});
        group(c.zeroacc, {dvn_mac_port(279), WYS_DVN_MAC_ZEROACC_CLOCK, WYS_DVN_MAC_ZEROACC_CLEAR,
                          WYS_DVN_MAC_ZEROACC_PIPELINE_CLOCK, WYS_DVN_MAC_ZEROACC_PIPELINE_CLEAR});
        // The output register group is checked in every mode and is required in ACCUMULATOR only.
        group(true, {DVN_MAC_NO_PORT, WYS_DVN_MAC_OUTPUT_CLOCK, WYS_DVN_MAC_OUTPUT_CLEAR, "", ""},
              *mode == DVN_MAC_MODE::ACCUMULATOR);

        // Runs after all groups, so the vectors hold every clock and clear used by this block.
        legal = registers.used_resources() && legal;

        // Operand i uses port 12 + i, so A maps to 12, B to 13, C to 14 and D to 15.
        for (int i = 0; i < 4; ++i) {
            const DVN_MAC_RANGE& range = rules.data[i];
            if (range.kind == DVN_MAC_RANGE::EXEMPT) continue;
            const DB_INPUT_PORT_TYPE port = dvn_mac_port(12 + i);
            if (range.kind == DVN_MAC_RANGE::UNUSED) {
                // An unused operand must have width 0 or 1 and no bus connections.
                if (dvn_mac_unused_width(atom, WIDTH_NAMES[i], widths[i]))
                    legal = gnx_kelt_wys_check_input_bus_connected(atom, port, 0) && legal;
                else
                    legal = false;
            } else if (gnx_kelt_wys_check_mac_width(atom, WIDTH_NAMES[i], widths[i], range.min, range.max, true)) {
                legal = gnx_kelt_wys_check_input_bus_connected(atom, port, widths[i]) && legal;
            } else {
                legal = false;
            }
        }
        // The chain-in width is limited to 0 to 44 and gets no bus check here.
        if (rules.chain_in)
            legal = gnx_kelt_wys_check_mac_width(atom, WYS_OBRUM_MAC_CHAIN_IN_WIDTH, chain_in, 0, 44, true) && legal;

        // In 36-bit mode A+B must equal C+D, summed in 64 bits so that huge widths cannot wrap
        // into a match. For example, A 36 and B 18 against C 19 and D 36 gives 54 against 55 and
        // fails.
        if (*mode == DVN_MAC_MODE::MULTIPLY_36_BIT &&
            std::uint64_t(widths[0]) + widths[1] != std::uint64_t(widths[2]) + widths[3]) {
            gnx_kelt_debug_print(2, "Error: %s data width params are inconsistent for 36-bit-mult mode (node %s)",
                                 type_name, node.c_str());
            gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_mac_bad_36_bit_mult_widths(node), atom);
            legal = false;
        }
    }

    // Read whatever happened before.
    ZOL_BOOL_VECTOR bits;
    // These two checks run even when the mode was missing or illegal.
    const struct
    {
        const char* name;
        const char* debug;
    } inversions[] = {
        {WYS_DVN_MAC_DATA_OUT_PROG_INVERT, "Error: bad dataout mac prog_invert param"},
        {WYS_DVN_MAC_OVERFLOW_PROG_INVERT, "Error: bad overflow mac prog_invert param"},
    };
    for (const auto& inversion : inversions) {
        // A value that parses as a bit vector is accepted; otherwise the raw text, or an empty
        // text if the parameter is absent, is posted as a bad value.
        if (gnx_kelt_wys_get_bit_vector_param(atom, inversion.name, bits)) continue;
        legal = false;
        gnx_kelt_debug_print(2, "%s", inversion.debug);
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value(
                                       node, read_param(atom, inversion.name).value_or(""), inversion.name),
                                   atom);
    }
    // Combining with && can only lower m_legal.
    m_legal = legal && m_legal;
}
