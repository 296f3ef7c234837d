// The fix-up of the DSP multiplier and output block: control buses released
// where no register uses them, single control inputs tied or released, a
// multiplier's zero operand, and the bus ports beyond their widths.

#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_mac_unit.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_sweep_util.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_switches/sw_switches.h>

#include <string>
#include <utility>

using namespace gnx_kelt_mac_unit;

namespace {

using gnx_kelt_wys_sweep::in_use;

// Features of an output block in use, decided by its operation mode.
enum MAC_FEATURE : std::uint32_t
{
    // Each feature is one bit so that an output block's features fit in one mask; F_ROUND0 and
    // F_ROUND1 are in no mode row and are added only by do_fix_up, from F_ADDSUB0 and F_ADDSUB1.
    F_SIGNS = 1u << 0,
    F_ADDSUB0 = 1u << 1,
    F_ADDSUB1 = 1u << 2,
    F_ZEROACC = 1u << 3,
    F_CHAINOUT = 1u << 4,
    F_LOOPBACK = 1u << 5,
    F_SHIFT = 1u << 6,
    F_ROUND = 1u << 7,
    F_ROUND0 = 1u << 8,
    F_ROUND1 = 1u << 9,
    F_SATURATE = 1u << 10,
    F_MULTAB = 1u << 11,
    F_MULTCD = 1u << 12,
    F_ADDER0PIPE = 1u << 13,
    F_ADDER1PIPE = 1u << 14,
    F_ADDER2REG = 1u << 15,
};

// By operation-mode bit: the features set, and those that follow the internal test mode.
struct MAC_MODE_FEATURES
{
    // Compared with the block's operation_mode_bit(); rows whose bit does not match are ignored.
    unsigned bit;
    std::uint32_t features;
    // OR'd into features only when the block uses the internal test mode; row 98 is the only row
    // where this is non-zero.
    std::uint32_t test_mode_features;
};
// When no row matches the mode bit, the mask stays 0, so every feature-driven register and control
// input of the output block is released.
constexpr MAC_MODE_FEATURES MAC_MODE_FEATURE_TABLE[] = {
    {91, F_MULTAB | F_ADDER0PIPE | F_ROUND | F_SATURATE, 0},
    {92, F_SIGNS | F_ADDSUB0 | F_ZEROACC | F_MULTAB | F_ADDER0PIPE | F_ADDER1PIPE | F_ROUND | F_SATURATE, 0},
    {93, F_SIGNS | F_ZEROACC | F_CHAINOUT | F_ADDER0PIPE | F_ADDER1PIPE | F_ADDER2REG | F_ROUND | F_SATURATE, 0},
    {94, F_SIGNS | F_ADDSUB0 | F_MULTAB | F_ADDER0PIPE | F_ROUND | F_SATURATE, 0},
    {95, F_SIGNS | F_LOOPBACK | F_ADDER0PIPE | F_ROUND | F_SATURATE, 0},
    {96,
     F_SIGNS | F_ADDSUB0 | F_ADDSUB1 | F_MULTAB | F_MULTCD | F_ADDER0PIPE | F_ADDER1PIPE | F_ROUND | F_SATURATE, 0},
    {97, F_SIGNS | F_CHAINOUT | F_ADDER0PIPE | F_ADDER1PIPE | F_ADDER2REG | F_ROUND | F_SATURATE, 0},
    {98, F_SIGNS | F_MULTAB | F_MULTCD | F_ADDER0PIPE | F_ADDER1PIPE,
     F_ZEROACC | F_CHAINOUT | F_LOOPBACK | F_SHIFT | F_ROUND | F_SATURATE},
    {99, F_SIGNS | F_ADDSUB0 | F_ADDSUB1 | F_ZEROACC | F_MULTAB | F_MULTCD | F_SATURATE, 0},
    {100, F_SIGNS | F_SHIFT | F_ADDER0PIPE | F_ADDER1PIPE, 0},
    {101, F_SIGNS | F_ADDER0PIPE | F_ADDER1PIPE, 0},
};

// The inputs whose registers become unused without a feature.
struct MAC_FEATURE_PORTS
{
    std::uint32_t feature;
    // Up to two ports per feature; a 0 entry pads a row that names just one port and is skipped
    // when the table is walked.
    int ports[2];
};
// A feature may own several rows: F_CHAINOUT appears three times (544, 548, 549), and each row is
// handled on its own when that feature is absent.
constexpr MAC_FEATURE_PORTS MAC_UNUSED_REGISTER_TABLE[] = {
    {F_SIGNS, {MAC_SIGN_A, MAC_SIGN_B}}, {F_ADDSUB0, {283, 0}},   {F_ADDSUB1, {284, 0}},    {F_ZEROACC, {279, 0}},
    {F_CHAINOUT, {544, 0}},             {F_LOOPBACK, {545, 0}},  {F_ROUND0, {286, 0}},     {F_ROUND1, {287, 0}},
    {F_ROUND, {285, 0}},                {F_CHAINOUT, {548, 0}},  {F_SATURATE, {291, 0}},   {F_CHAINOUT, {549, 0}},
    {F_MULTAB, {294, 0}},               {F_MULTCD, {295, 0}},    {F_SHIFT, {546, 547}},
};

// The control inputs tied (needed) or released (not needed) by feature.
struct MAC_SINGLE_PORT
{
    int port;
    // True only for the sign and add/sub inputs, which are tied to VCC when needed; every other
    // needed input here is tied to GND.
    bool tie_high;
    std::uint32_t feature;
};
constexpr MAC_SINGLE_PORT MAC_SINGLE_PORT_TABLE[] = {
    {MAC_SIGN_A, true, F_SIGNS}, {MAC_SIGN_B, true, F_SIGNS}, {283, true, F_ADDSUB0}, {284, true, F_ADDSUB1},
    {279, false, F_ZEROACC},     {285, false, F_ROUND},       {548, false, F_CHAINOUT}, {286, false, F_ROUND0},
    {287, false, F_ROUND1},      {291, false, F_SATURATE},    {549, false, F_CHAINOUT}, {294, false, F_MULTAB},
    {295, false, F_MULTCD},      {545, false, F_LOOPBACK},    {544, false, F_CHAINOUT}, {546, false, F_SHIFT},
    {547, false, F_SHIFT},
};

// ---- helpers ------------------------------------------------------------------------

// Releases the bits of a clock, enable or clear bus that no register uses; a
// used bit that is not connected is only reported on the debug channel.
bool gnx_kelt_mac_fix_up_control_port(GNX_KELT_WYSIWYG* wys, DB_INPUT_PORT_TYPE port,
                                      const std::vector<unsigned>& usage)
{
    GNX_KELT_MAC_ASSERT_TEXT(wys != nullptr, "wys != 0");
    bool changed = false;
    // Index i is the bus bit and usage[i] the number of registers using it; e.g. usage {2, 0}
    // keeps bit 0 and releases bit 1 if bit 1 is driven.
    for (unsigned i = 0; i < usage.size(); ++i) {
        GNX_KELT_ITERM* iterm = wys->get_iterm_by_type(port, (unsigned short)(i));
        // A used but undriven bit is left as it is, and changed stays false for it.
        if (usage[i] > 0 && !in_use(iterm)) {
            gnx_kelt_debug_print(2, "Error: register port is being used but is not connected - CUT should give user "
                                    "error");
        } else if (usage[i] == 0 && in_use(iterm)) {
            gnx_kelt_wys_sweep::release(iterm);
            changed = true;
        }
    }
    return changed;
}

// A needed control input without a driver is tied to VCC or GND (a term is
// made when missing), unless the generic default handler serves the port; an
// input that is not needed is released.
bool gnx_kelt_mac_fix_up_single_port(GNX_KELT_WYSIWYG* wys, DB_INPUT_PORT_TYPE port, bool tie_high, bool needed)
{
    GNX_KELT_MAC_ASSERT_TEXT(wys != nullptr, "wys != 0");
    GNX_KELT_ITERM* iterm = wys->get_iterm_by_type(port, 0);
    // An unneeded input is released whether or not the block can use it; it reports a change only
    // if a driver was actually removed.
    if (!needed) {
        if (!in_use(iterm)) return false;
        gnx_kelt_wys_sweep::release(iterm);
        return true;
    }
    // A driven input is never overridden, so only floating inputs get a constant.
    if (in_use(iterm)) return false;
    // The generic default handler takes precedence, so such ports get no term and no tie here.
    if (WYS_INFO::use_generic_port_dv_handler(wys->get_wysiwyg_type(), port, DEV_PHYS_IMPL_DEFAULT)) return false;
    if (iterm == nullptr) {
        // A new term is placed at the port's own input position, which must exist in the atom's
        // port map.
        const unsigned position = wys->get_input_port_number(port);
        GNX_KELT_MAC_ASSERT_TEXT(position != GNX_ILLEGAL_PORT, "position != GNX_ILLEGAL_PORT");
        iterm = wys->create_input_term(port);
        GNX_KELT_MAC_ASSERT_TEXT(iterm != nullptr, "iterm != 0");
        wys->set_input_term(iterm, position);
    }
    if (tie_high)
        iterm->set_vcc();
    else
        iterm->set_gnd();
    return true;
}

// Every input row of the type's port map must name a known port type.
bool gnx_kelt_mac_check_port_map(const GNX_KELT_WYSIWYG* wys)
{
    GNX_KELT_MAC_ASSERT_TEXT(wys != nullptr, "wys != 0");
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(wys->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT);
    const std::int32_t count = WYS_INFO::get_port_map_size(wys->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT);
    // A null port map is treated as empty, so the loop does nothing.
    for (std::int32_t i = 0; rows != nullptr && i < count; ++i) {
        if (!rows[i].is_input()) continue;
        const int port = rows[i].get_port_enum();
        GNX_KELT_MAC_ASSERT_TEXT(port >= 0 && port < int(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()),
                                 "input_port != dsym_get_max_enum<DB_INPUT_PORT_TYPE>()");
    }
    // The walk exists only for its assertions; the result is always false and the callers here
    // ignore it.
    return false;
}

// The atom's name for a debug line: its instance name's path (a DSP atom with
// several outputs has no preferred output to name it by), else its debug number.
std::string mac_name_text(const GNX_KELT_WYSIWYG* wys)
{
    // Without an instance name the debug number is used, giving text such as "UID 42".
    if (const HDB_INSTANCE_NAME* name = wys->get_instance_name()) return name->get_short_hpath();
    return "UID " + std::to_string(wys->get_debug_number());
}

// A missing term counts as not GND, so an absent operand bit stops the zero-operand rewrite.
bool mac_term_is_gnd(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && iterm->is_gnd(); }

// A multiplier whose operand X is all GND gets operand Y tied to GND.
bool gnx_kelt_mac_fix_up_zero_operand(GNX_KELT_WYSIWYG_MAC_MULT* mult, DB_INPUT_PORT_TYPE port_x,
                                      DB_INPUT_PORT_TYPE port_y)
{
    GNX_KELT_MAC_ASSERT_TEXT(mult != nullptr, "wys != 0");
    if (!type_is(mult->get_wysiwyg_type(), {GNX_JVW_MAC_MULT_ENUM, GNX_KPZ_MAC_MULT_ENUM, GNX_OBRUM_MAC_MULT_ENUM,
                                            GNX_CALDER_MAC_MULT_ENUM, GNX_TOLV_MAC_MULT_ENUM}))
        return false;
    // The configuration switch turns the whole step off, and a bypass multiplier is never
    // rewritten.
    if (cfg_is_on("GNX_WYS_MULT_NO_PORTCHECK", false) || mult->is_bypass_multiplier()) return false;
    // Any fanout from either scan output means the operands are observed elsewhere, so they are
    // kept as they are.
    for (int port : {MAC_SCAN_OUT_A, MAC_SCAN_OUT_B}) {
        const int width = mult->get_output_port_width(mac_out(port));
        for (int i = 0; i < width; ++i) {
            const GNX_KELT_OTERM* oterm = mult->get_oterm_by_type(mac_out(port), (unsigned short)(i));
            if (oterm != nullptr && oterm->get_first_fanout() != nullptr) return false;
        }
    }
    // Only the first fanout of product bit 0 is checked, and it must be an output block not in
    // 36-bit multiply mode.
    const GNX_KELT_OTERM* product = mult->get_oterm_by_type(mac_out(MAC_DATA_OUT), 0);
    if (product == nullptr || product->get_first_fanout() == nullptr) return false;
    const auto* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(product->get_first_fanout()->get_my_node());
    if (block == nullptr || block->mode_is_set(GNX_WYSIWYG_MAC_OUT_36_BIT_MULTIPLY)) return false;

    const unsigned width_x = mult->get_input_port_width(port_x);
    const unsigned width_y = mult->get_input_port_width(port_y);
    // A loaded multiplier may lack a term within an operand's width: nothing changes.
    for (const auto& [port, width] : {std::pair{port_x, width_x}, std::pair{port_y, width_y}}) {
        for (unsigned i = 0; i < width; ++i) {
            if (mult->get_iterm_by_type(port, (unsigned short)(i)) != nullptr) continue;
            gnx_kelt_debug_print(2, "MAC_MULT:%s: no term %u of port %d within the operand's width; left unchanged",
                                 mac_name_text(mult).c_str(), i, int(port));
            return false;
        }
    }
    // A single non-GND bit of X (or a missing one) makes the product not provably zero, and
    // nothing is changed.
    for (unsigned i = 0; i < width_x; ++i)
        if (!mac_term_is_gnd(mult->get_iterm_by_type(port_x, (unsigned short)(i)))) return false;

    bool tied = false;
    // E.g. X is 18 bits, all GND, and Y has 3 of 18 bits GND: the other 15 are tied to GND and
    // true is returned.
    for (unsigned i = 0; i < width_y; ++i) {
        GNX_KELT_ITERM* iterm = mult->get_iterm_by_type(port_y, (unsigned short)(i));
        if (iterm->is_gnd()) continue;
        iterm->set_gnd();
        tied = true;
    }
    // The warning needs both a real change and the message switch.
    if (tied && cfg_is_on("GNX_WYS_MULT_PORTCHECK_MSG", false))
        gnx_kelt_debug_print(2, "Warning: MAC_MULT:%s has one operand zero. The other operand is disconnected.",
                             mac_name_text(mult).c_str());
    return tied;
}

// The register uses for a fix-up; false, with a debug line, when a stored
// index lies beyond the block's signals (the control-port step is then skipped).
template <class MAC>
bool mac_usage_for_fix_up(const MAC* mac, std::vector<unsigned>& clocks, std::vector<unsigned>& clears,
                          bool (MAC::*count)(std::vector<unsigned>*, std::vector<unsigned>*, bool) const)
{
    // The vectors are sized to the block's maximum number of control signals before the member
    // function counts into them.
    mac_check_usage_vectors(&clocks, &clears, mac->get_max_num_reg_control_signals());
    // The member is called with false as its last argument; a false return means some register
    // index did not fit the vectors.
    if ((mac->*count)(&clocks, &clears, false)) return true;
    gnx_kelt_debug_print(2, "%s: a register index lies beyond the block's %d control signals; control ports left "
                            "unchanged",
                         mac_name_text(mac).c_str(), mac->get_max_num_reg_control_signals());
    return false;
}

bool mac_fix_up_control_ports(GNX_KELT_WYSIWYG* wys, const std::vector<unsigned>& clocks,
                              const std::vector<unsigned>& clears)
{
    // The enable bus uses the clock counts, so a clock bit and its enable bit are kept or released
    // together.
    bool changed = gnx_kelt_mac_fix_up_control_port(wys, mac_in(MAC_CLOCK_BUS), clocks);
    changed |= gnx_kelt_mac_fix_up_control_port(wys, mac_in(MAC_ENABLE_BUS), clocks);
    changed |= gnx_kelt_mac_fix_up_control_port(wys, mac_in(MAC_CLEAR_BUS), clears);
    return changed;
}

}  // namespace

// ---- the multiplier ----

bool GNX_KELT_WYSIWYG_MAC_MULT::disconnect_unused_bus_ports(DB_INPUT_PORT_TYPE port)
{
    // Inputs from the first index past the declared width onward are disconnected.
    return gnx_kelt_wys_disconnect_inputs_beyond_port_width(this, port, mac_first_index(get_input_port_width(port)));
}

bool GNX_KELT_WYSIWYG_MAC_MULT::disconnect_unused_bus_ports(DB_OUTPUT_PORT_TYPE port)
{
    // A negative output width is clamped to 0, so every output bit of the port is grounded.
    return gnx_kelt_wys_ground_outputs_beyond_port_width(
        this, port, mac_first_index(std::uint32_t(std::max(0, get_output_port_width(port)))));
}

bool GNX_KELT_WYSIWYG_MAC_MULT::do_fix_up()
{
    bool changed = false;
    std::vector<unsigned> clocks, clears;
    // Control buses are changed only when the usage counts could be computed; otherwise the step
    // is skipped and the others still run.
    if (mac_usage_for_fix_up(this, clocks, clears, &GNX_KELT_WYSIWYG_MAC_MULT::add_clock_clear_usage))
        changed |= mac_fix_up_control_ports(this, clocks, clears);

    // Both sign inputs are always needed on a multiplier and are tied to VCC when floating.
    changed |= gnx_kelt_mac_fix_up_single_port(this, mac_in(MAC_SIGN_A), true, true);
    changed |= gnx_kelt_mac_fix_up_single_port(this, mac_in(MAC_SIGN_B), true, true);
    // Rounding, saturation and source-select inputs are needed only for these two types; on every
    // other type they are released if driven.
    const bool rounding_type = type_is(get_wysiwyg_type(), {GNX_TOLV_MAC_MULT_ENUM, GNX_CALDER_MAC_MULT_ENUM});
    for (int port : {285, 291, MAC_SOURCE_A, MAC_SOURCE_B})
        changed |= gnx_kelt_mac_fix_up_single_port(this, mac_in(port), false, rounding_type);

    changed |= disconnect_unused_bus_ports(mac_in(MAC_DATA_A));
    changed |= disconnect_unused_bus_ports(mac_in(MAC_DATA_B));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_SCAN_OUT_A));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_SCAN_OUT_B));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_DATA_OUT));
    // Ports 275 and 276 are trimmed to their width here, and may be cleared completely further
    // down when their source select is GND.
    changed |= disconnect_unused_bus_ports(mac_in(275));
    changed |= disconnect_unused_bus_ports(mac_in(276));

    bool zero_operand_step;
    if (rounding_type) {
        // For rounding types the rewrite runs only when both source-select inputs are GND at bit
        // 0.
        zero_operand_step = mac_term_is_gnd(get_iterm_by_type(mac_in(MAC_SOURCE_A), 0)) &&
                            mac_term_is_gnd(get_iterm_by_type(mac_in(MAC_SOURCE_B), 0));
    } else {
        zero_operand_step = true;
        for (int port : {MAC_DATA_A, MAC_DATA_B}) {
            const GNX_KELT_ITERM* iterm = get_iterm_by_type(mac_in(port), 0);
            const GNX_KELT_OTERM* source = iterm != nullptr ? iterm->get_source() : nullptr;
            // For other types, an operand fed at bit 0 from a scan output (a cascade from another
            // multiplier) skips the rewrite.
            if (source != nullptr &&
                (int(source->get_port_type()) == MAC_SCAN_OUT_A || int(source->get_port_type()) == MAC_SCAN_OUT_B))
                zero_operand_step = false;
        }
    }
    if (zero_operand_step) {
        // B is tried only when A changed nothing.
        bool tied = gnx_kelt_mac_fix_up_zero_operand(this, mac_in(MAC_DATA_A), mac_in(MAC_DATA_B));
        // Trying A then B means at most one operand is grounded, since a grounded Y makes the
        // second try find nothing left to change.
        if (!tied) tied = gnx_kelt_mac_fix_up_zero_operand(this, mac_in(MAC_DATA_B), mac_in(MAC_DATA_A));
        changed |= tied;
    }

    gnx_kelt_mac_check_port_map(this);

    // A source select tied to GND at bit 0 makes its paired port unused, so all its inputs from
    // index 0 are disconnected.
    const std::pair<int, int> sources[] = {{MAC_SOURCE_A, 275}, {MAC_SOURCE_B, 276}};
    for (const auto& [select, port] : sources)
        if (mac_term_is_gnd(get_iterm_by_type(mac_in(select), 0)))
            changed |= gnx_kelt_wys_disconnect_inputs_beyond_port_width(this, mac_in(port), 0);
    return changed;
}

// =====================================================================================
// The output block
// =====================================================================================

// ---- the output block ----

bool GNX_KELT_WYSIWYG_MAC_OUT::disconnect_unused_bus_ports(DB_INPUT_PORT_TYPE port)
{
    return gnx_kelt_wys_disconnect_inputs_beyond_port_width(this, port, mac_first_index(get_input_port_width(port)));
}

bool GNX_KELT_WYSIWYG_MAC_OUT::disconnect_unused_bus_ports(DB_OUTPUT_PORT_TYPE port)
{
    return gnx_kelt_wys_ground_outputs_beyond_port_width(
        this, port, mac_first_index(std::uint32_t(std::max(0, get_output_port_width(port)))));
}

bool GNX_KELT_WYSIWYG_MAC_OUT::do_fix_up(GNX_KELT_HIERARCHY*)
{
    const unsigned mode_bit = operation_mode_bit();
    // A block without an operation mode is left entirely unchanged, control buses included.
    if (mode_bit == 0) {
        gnx_kelt_debug_print(2, "MAC_OUT:%s has no operation mode; left unchanged", mac_name_text(this).c_str());
        return false;
    }
    bool changed = false;

    // A width-1 port that is undriven or tied to GND is set to width 0, so later width-based
    // trimming treats it as absent.
    for (int port : {MAC_DATA_A, MAC_DATA_B, MAC_DATA_C, MAC_DATA_D, MAC_CLOCK_BUS, MAC_ENABLE_BUS, MAC_CLEAR_BUS,
                     MAC_CHAIN_IN}) {
        if (get_input_port_width(mac_in(port)) != 1) continue;
        const GNX_KELT_ITERM* iterm = get_iterm_by_type(mac_in(port), 0);
        if (in_use(iterm) && !iterm->is_gnd()) continue;
        set_input_port_width(mac_in(port), 0);
        changed = true;
    }

    const bool test_mode = is_using_internal_test_mode();
    std::uint32_t features = 0;
    for (const MAC_MODE_FEATURES& row : MAC_MODE_FEATURE_TABLE) {
        if (row.bit != mode_bit) continue;
        // When rows share a bit, the last matching row wins, since each match overwrites features.
        features = row.features | (test_mode ? row.test_mode_features : 0);
    }
    // keep only clears bits; a feature missing from the mode row can never be turned on by its
    // condition.
    auto keep = [&features](std::uint32_t feature, bool condition) {
        if (!condition) features &= ~feature;
    };
    // The per-adder rounding bits are added before the rounding test below, so they survive only
    // when the block also uses rounding.
    if (features & F_ADDSUB0) features |= F_ROUND0;
    if (features & F_ADDSUB1) features |= F_ROUND1;
    const GNX_WYSIWYG_TYPE type = get_wysiwyg_type();
    keep(F_ROUND0 | F_ROUND1, is_using_rounding());
    keep(F_ROUND, is_using_configurable_rounding() || test_mode);
    keep(F_SATURATE, is_using_saturation() || is_using_configurable_saturation() || test_mode);
    // Both multiplier-select features are dropped together unless the type supports loadable
    // accumulation.
    keep(F_MULTAB | F_MULTCD, is_loadable_accum_type(type));
    keep(F_ADDSUB0 | F_ADDSUB1, is_dynamic_add_sub_type(type));
    keep(F_CHAINOUT, is_using_chain_out() || test_mode);
    // Shift needs a chain-out type with the shift mode set, or the internal test mode.
    keep(F_SHIFT, (is_chain_out_type(type) && mode_is_set(GNX_WYSIWYG_MAC_OUT_SHIFT)) || test_mode);
    keep(F_LOOPBACK, is_using_loopback() || test_mode);
    // The adder pipeline and output register features exist only on chain-out types.
    keep(F_ADDER0PIPE | F_ADDER1PIPE | F_ADDER2REG, is_chain_out_type(type));

    // For each feature left out of the mask, every port in its rows gets its register marked
    // unused.
    for (const MAC_FEATURE_PORTS& row : MAC_UNUSED_REGISTER_TABLE) {
        if (features & row.feature) continue;
        for (int port : row.ports)
            if (port != 0) changed |= set_register_unused(mac_in(port));
    }
    // The pipeline and output register flags are set through data ports A and C, following the
    // adder-0 and adder-1 features.
    if (!(features & F_ADDER0PIPE)) changed |= set_pipeline_register_unused(mac_in(MAC_DATA_A));
    if (!(features & F_ADDER1PIPE)) changed |= set_pipeline_register_unused(mac_in(MAC_DATA_C));
    if (!(features & F_ADDER2REG)) changed |= set_output_register_unused(mac_in(MAC_DATA_A));

    std::vector<unsigned> clocks, clears;
    // The register uses are counted only after the register steps above have run.
    if (mac_usage_for_fix_up(this, clocks, clears, &GNX_KELT_WYSIWYG_MAC_OUT::add_clock_clear_usage))
        changed |= mac_fix_up_control_ports(this, clocks, clears);

    // Each row's input is tied when its feature is in the mask and released otherwise; a port that
    // shares a feature with other rows follows that feature alone.
    for (const MAC_SINGLE_PORT& row : MAC_SINGLE_PORT_TABLE)
        changed |= gnx_kelt_mac_fix_up_single_port(this, mac_in(row.port), row.tie_high, (features & row.feature) != 0);

    // Bus trimming runs last, so the ports set to width 0 earlier have all their terms
    // disconnected.
    for (int port : {MAC_DATA_A, MAC_DATA_B, MAC_DATA_C, MAC_DATA_D})
        changed |= disconnect_unused_bus_ports(mac_in(port));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_DATA_OUT));
    changed |= disconnect_unused_bus_ports(mac_in(MAC_CHAIN_IN));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_LOOPBACK_OUT));

    // The port-map check comes after all rewiring and only asserts.
    gnx_kelt_mac_check_port_map(this);
    return changed;
}

// ---- free functions ----

void gnx_kelt_mac_get_reg_control_usage(const GNX_KELT_WYSIWYG* wys, std::vector<unsigned>* clocks_used,
                                        std::vector<unsigned>* clears_used)
{
    // Dispatches by the node's concrete class; a node of neither MAC class is an internal error.
    if (const auto* mult = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(wys))
        return mult->get_reg_control_usage(clocks_used, clears_used);
    if (const auto* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(wys))
        return block->get_reg_control_usage(clocks_used, clears_used);
    GNX_KELT_MAC_INTERNAL_ERROR("wys not mac_mult or mac_out");
}

bool gnx_kelt_mac_is_input_port_registered(const GNX_KELT_WYSIWYG* wys, DB_INPUT_PORT_TYPE port)
{
    // The multiplier is tried first, then the output block; the first class that matches answers.
    if (const auto* mult = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(wys))
        return mult->is_input_port_registered(port);
    if (const auto* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(wys))
        return block->is_input_port_registered(port);
    GNX_KELT_MAC_INTERNAL_ERROR("wys not mac_mult or mac_out");
}

bool gnx_kelt_mac_is_output_port_registered(const GNX_KELT_WYSIWYG* wys, DB_OUTPUT_PORT_TYPE port)
{
    // As above, the output-port question goes to whichever MAC class the node turns out to be.
    if (const auto* mult = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(wys))
        return mult->is_output_port_registered(port);
    if (const auto* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(wys))
        return block->is_output_port_registered(port);
    GNX_KELT_MAC_INTERNAL_ERROR("wys not mac_mult or mac_out");
}
