// The DSP output block: construction and the widths of its operation modes,
// copy, widths, registers and register uses. Its flags, settings and queries
// are in gnx_kelt_wys_mac_out_settings.cpp, its fix-up in
// gnx_kelt_wys_mac_fix_up.cpp.

#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_mac_unit.h"

#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_memory_util.h"
#include "gnx_kelt_wys_sweep_util.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_common/gen_util.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <string>

using namespace gnx_kelt_mac_unit;

// Models a DSP output block node whose widths come from its operand widths and its operation mode
// string. MAC_MODE_WIDTH_TABLE gives each mode's data-out formula per type class and, for
// chain-out types, the adder widths. Chain-out types also get loopback and adder output terms.
// Input, pipeline, output-register and bank register fields resolve through one static register
// table, except that data-out, loopback, port 488 and bank 0 share the data-out clock and clear
// fields. Register use is counted in the fixed MAC_OUT_USAGE_ORDER, and clearing a register writes
// -1 into its field.
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_MAC_OUT, wysiwyg_mac_out)

namespace {

// Which options set the widths from the operation mode: the sum of the
// operands in `operands` (bit 0 A, 1 B, 2 C, 3 D) plus `add`, or unchanged.
struct MAC_SUM
{
    std::uint8_t operands;
    std::uint32_t add;
    bool set;
};
// Bit i selects operands[i] in mac_apply, so MAC_AB adds A and B, and MAC_ABCD adds all four
// operands.
constexpr std::uint8_t MAC_A = 1, MAC_B = 2, MAC_C = 4, MAC_D = 8;
constexpr std::uint8_t MAC_AB = MAC_A | MAC_B, MAC_ABCD = MAC_A | MAC_B | MAC_C | MAC_D;
constexpr MAC_SUM MAC_KEEP = {0, 0, false};
constexpr MAC_SUM MAC_S(std::uint8_t operands, std::uint32_t add) { return {operands, add, true}; }

struct MAC_MODE_WIDTHS
{
    // This string is compared case-insensitively with the operation mode option, and the first
    // matching row wins.
    const char* value;
    unsigned bit;
    MAC_SUM out_chain_out;     // data-out width of the chain-out types
    MAC_SUM out_loadable;      // of the loadable-accumulator types
    MAC_SUM out_other;         // of the others
    MAC_SUM adder_0, adder_1, second_adder;  // chain-out types only
};

// Rows: value and mode bit; data-out width of the chain-out, loadable-accumulator
// and other types; first adder 0, first adder 1 and second adder widths.
const MAC_MODE_WIDTHS MAC_MODE_WIDTH_TABLE[] = {
    {WYS_DVN_MAC_OUT_OUTPUT_ONLY, 91,
     MAC_S(MAC_A, 0), MAC_S(MAC_A, 0), MAC_S(MAC_A, 0),
     MAC_S(MAC_A, 0), MAC_KEEP, MAC_KEEP},
    {WYS_DVN_MAC_OUT_ACCUMULATOR, 92,
     MAC_S(MAC_A, 8), MAC_S(MAC_B, 16), MAC_S(MAC_A, 16),
     MAC_S(MAC_A, 1), MAC_S(MAC_C, 1), MAC_KEEP},
    {WYS_OBRUM_MAC_OUT_ACCUMULATOR_CHAIN_OUT, 93,
     MAC_S(MAC_A, 8), MAC_S(MAC_A, 8), MAC_S(MAC_A, 8),
     MAC_S(MAC_A, 1), MAC_S(MAC_C, 1), MAC_S(MAC_A, 8)},
    {WYS_DVN_MAC_OUT_ONE_LEVEL_ADDER, 94,
     MAC_S(MAC_A, 0), MAC_S(MAC_A, 1), MAC_S(MAC_A, 1),
     MAC_S(MAC_A, 0), MAC_KEEP, MAC_KEEP},
    {WYS_OBRUM_MAC_OUT_LOOPBACK, 95,
     MAC_S(MAC_A, 0), MAC_KEEP, MAC_KEEP,
     MAC_S(MAC_A, 0), MAC_KEEP, MAC_KEEP},
    {WYS_DVN_MAC_OUT_TWO_LEVEL_ADDER, 96,
     MAC_S(MAC_A, 2), MAC_S(MAC_A, 2), MAC_S(MAC_A, 2),
     MAC_S(MAC_A, 1), MAC_S(MAC_C, 1), MAC_KEEP},
    {WYS_OBRUM_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT, 97,
     MAC_S(MAC_A, 8), MAC_S(MAC_A, 8), MAC_S(MAC_A, 8),
     MAC_S(MAC_A, 1), MAC_S(MAC_C, 1), MAC_S(MAC_A, 8)},
    {WYS_DVN_MAC_OUT_36_BIT_MULTIPLY, 98,
     MAC_S(MAC_AB, 0), MAC_S(MAC_AB, 0), MAC_S(MAC_AB, 0),
     MAC_S(MAC_A, 18), MAC_S(MAC_C, 18), MAC_KEEP},
    {WYS_TOLV_MAC_OUT_DYNAMIC, 99,
     MAC_S(MAC_ABCD, 0), MAC_S(MAC_ABCD, 0), MAC_S(MAC_ABCD, 0),
     MAC_KEEP, MAC_KEEP, MAC_KEEP},
    {WYS_OBRUM_MAC_OUT_SHIFT, 100,
     MAC_S(MAC_AB, 0), MAC_S(MAC_AB, 0), MAC_S(MAC_AB, 0),
     MAC_S(MAC_A, 18), MAC_S(MAC_C, 18), MAC_KEEP},
    {WYS_OBRUM_MAC_OUT_DOUBLE, 101,
     MAC_S(MAC_A, 19), MAC_S(MAC_A, 19), MAC_S(MAC_A, 19),
     MAC_S(MAC_A, 18), MAC_S(MAC_C, 18), MAC_KEEP},
};

// An unset sum returns `unchanged`; a set one adds its constant to each selected operand in 64
// bits. For example, MAC_S(MAC_AB, 0) with operands {18, 18, 0, 0} passes 36 to mac_width_sum, and
// MAC_S(MAC_C, 1) with C = 18 passes 19.
std::uint32_t mac_apply(const MAC_SUM& sum, const std::uint32_t (&operands)[4], std::uint32_t unchanged)
{
    if (!sum.set) return unchanged;
    std::uint64_t total = sum.add;
    for (unsigned i = 0; i < 4; ++i)
        if (sum.operands & (1u << i)) total += operands[i];
    return mac_width_sum(total);
}

// The register-usage order of the output block: inputs count all their
// registers, outputs their output-port register.
struct MAC_USAGE_PORT
{
    bool output;
    int port;
};
// Output entries count the clock and clear of that output port. Input entries count the input,
// pipeline and output-register clock and clear of that input port.
constexpr MAC_USAGE_PORT MAC_OUT_USAGE_ORDER[] = {
    {false, 12},  {false, 13},  {false, 14},  {false, 15},  {false, 171}, {false, 172}, {false, 279},
    {false, 283}, {false, 284}, {true, 3},    {true, 102},  {false, 285}, {false, 548}, {false, 286},
    {false, 287}, {false, 291}, {false, 549}, {false, 294}, {false, 295}, {false, 289}, {false, 290},
    {false, 281}, {false, 293}, {true, 487},  {false, 544}, {false, 545}, {false, 546}, {false, 547},
    {true, 488},
};


}  // namespace

GNX_KELT_WYSIWYG_MAC_OUT::GNX_KELT_WYSIWYG_MAC_OUT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // As in the multiplier, widths must be set between the reset and the term creation.
    reset_fields();
    initialize_widths(name);
    create_output_terms();
}

// This constructor serves clone_node. Operand, chain-in, round and saturate widths are left at
// reset values here and arrive through initialize_clone's field copy.
GNX_KELT_WYSIWYG_MAC_OUT::GNX_KELT_WYSIWYG_MAC_OUT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type,
                                                   unsigned data_out_width, unsigned first_adder_0_width,
                                                   unsigned first_adder_1_width, unsigned second_adder_width)
    : GNX_KELT_WYSIWYG(name, type)
{
    reset_fields();
    m_data_out_width = data_out_width;
    m_first_adder_0_width = first_adder_0_width;
    m_first_adder_1_width = first_adder_1_width;
    m_second_adder_width = second_adder_width;
    create_output_terms();
}

void GNX_KELT_WYSIWYG_MAC_OUT::reset_fields() { GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_FIELD_START) }

bool GNX_KELT_WYSIWYG_MAC_OUT::is_chain_out_type(GNX_WYSIWYG_TYPE type)
{
    // Chain-out types select the first data-out column, store adder, round and saturate widths,
    // and get the extra output terms.
    return type_is(type, {GNX_JVW_MAC_OUT_ENUM, GNX_KPZ_MAC_OUT_ENUM, GNX_OBRUM_MAC_OUT_ENUM});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_loadable_accum_type(GNX_WYSIWYG_TYPE type)
{
    return type_is(type, {GNX_CALDER_MAC_OUT_ENUM, GNX_TOLV_MAC_OUT_ENUM});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_dynamic_add_sub_type(GNX_WYSIWYG_TYPE type)
{
    return type_is(type, {GNX_DVN_MAC_OUT_ENUM, GNX_CALDER_MAC_OUT_ENUM, GNX_TOLV_MAC_OUT_ENUM});
}
// Single-control types allow one register control signal and take data A's width as their data-out
// width regardless of mode.
bool GNX_KELT_WYSIWYG_MAC_OUT::is_single_control_type(GNX_WYSIWYG_TYPE type)
{
    return type_is(type, {GNX_MAC_OUT_10463_ENUM, GNX_PENDRAII_MAC_OUT_ENUM});
}

void GNX_KELT_WYSIWYG_MAC_OUT::initialize_widths(const HDB_INSTANCE_NAME* name)
{
    // Operand and chain-in options default to 0, round widths to 15 and saturate widths to 1.
    std::uint32_t operands[4] = {
        mac_option(name, WYS_DVN_MAC_DATAA_WIDTH, 0), mac_option(name, WYS_DVN_MAC_DATAB_WIDTH, 0),
        mac_option(name, WYS_DVN_MAC_DATAC_WIDTH, 0), mac_option(name, WYS_DVN_MAC_DATAD_WIDTH, 0)};
    const std::uint32_t round_width = mac_option(name, WYS_OBRUM_MAC_ROUND_WIDTH, 15);
    const std::uint32_t round_chain_out_width = mac_option(name, WYS_OBRUM_MAC_ROUND_CHAIN_OUT_WIDTH, 15);
    const std::uint32_t saturate_width = mac_option(name, WYS_OBRUM_MAC_SATURATE_WIDTH, 1);
    const std::uint32_t saturate_chain_out_width = mac_option(name, WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_WIDTH, 1);
    std::uint32_t chain_in = mac_option(name, WYS_OBRUM_MAC_CHAIN_IN_WIDTH, 0);
    const GNX_WYSIWYG_TYPE type = get_wysiwyg_type();
    // As in the multiplier, port-map limits apply only when at least one operand or the chain-in
    // width is nonzero.
    if (operands[0] > 0 || operands[1] > 0 || operands[2] > 0 || operands[3] > 0 || chain_in > 0) {
        // The port for operand i is taken as MAC_DATA_A + i.
        for (unsigned i = 0; i < 4; ++i) mac_limit_by_port_map(type, MAC_DATA_A + int(i), operands[i]);
        mac_limit_by_port_map(type, MAC_CHAIN_IN, chain_in);
    }
    m_data_a_width = operands[0];
    m_data_b_width = operands[1];
    m_data_c_width = operands[2];
    m_data_d_width = operands[3];
    m_chain_in_width = chain_in;
    const bool chain_out = is_chain_out_type(type);
    // Round and saturate fields are set only for chain-out types; other types keep their reset
    // values.
    if (chain_out) {
        m_round_width = round_width;
        m_round_chain_out_width = round_chain_out_width;
        m_saturate_width = saturate_width;
        m_saturate_chain_out_width = saturate_chain_out_width;
    }

    std::uint32_t adder_0 = 0, adder_1 = 0, second_adder = 0;
    std::string mode;
    // With a null name the mode stays empty and the loop skips every row, so the adder widths stay
    // 0 and data-out keeps its reset value.
    if (name != nullptr) gnx_kelt_wys_get_iname_string_param_or_default(mode, name, WYS_DV_OPERATION_MODE, "");
    for (const MAC_MODE_WIDTHS& row : MAC_MODE_WIDTH_TABLE) {
        if (name == nullptr || gen_stricmp(mode.c_str(), row.value) != 0) continue;
        // Chain-out takes precedence over loadable-accumulator. For example, a loadable type in
        // accumulator mode with B = 18 passes 34 to mac_width_sum, while an other type with A = 18
        // passes 34 from A instead.
        const MAC_SUM& data_out = chain_out                       ? row.out_chain_out
                                  : is_loadable_accum_type(type) ? row.out_loadable
                                                                  : row.out_other;
        // A MAC_KEEP column leaves data-out as it was, for example loopback mode on a
        // non-chain-out type. Adders with MAC_KEEP fall to 0.
        m_data_out_width = mac_apply(data_out, operands, m_data_out_width);
        adder_0 = mac_apply(row.adder_0, operands, 0);
        adder_1 = mac_apply(row.adder_1, operands, 0);
        second_adder = mac_apply(row.second_adder, operands, 0);
        break;
    }
    // This override runs after the mode lookup, so for these types data-out always ends up equal
    // to data A's width.
    if (is_single_control_type(type)) m_data_out_width = operands[0];
    // Adder widths are stored only for chain-out types; for other types the computed values are
    // dropped.
    if (chain_out) {
        m_first_adder_0_width = adder_0;
        m_first_adder_1_width = adder_1;
        m_second_adder_width = second_adder;
    }
}

// Non-chain-out types stop after data-out. The loopback term is always appended 18 wide, while
// get_output_port_width reports 18 only when is_using_loopback holds and 0 otherwise.
void GNX_KELT_WYSIWYG_MAC_OUT::create_output_terms()
{
    gnx_kelt_wys_append_outputs(this, mac_out(MAC_DATA_OUT), m_data_out_width);
    if (!is_chain_out_type(get_wysiwyg_type())) return;
    gnx_kelt_wys_append_outputs(this, mac_out(MAC_LOOPBACK_OUT), 18);
    gnx_kelt_wys_append_outputs(this, mac_out(489), m_first_adder_0_width);
    gnx_kelt_wys_append_outputs(this, mac_out(490), m_first_adder_1_width);
    gnx_kelt_wys_append_outputs(this, mac_out(491), m_second_adder_width);
}

void GNX_KELT_WYSIWYG_MAC_OUT::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    // The adder widths travel through the constructor so the clone's extra output terms get the
    // right size before the field copy.
    auto* new_node = new GNX_KELT_WYSIWYG_MAC_OUT(name, get_wysiwyg_type(), m_data_out_width, m_first_adder_0_width,
                                                  m_first_adder_1_width, m_second_adder_width);
    GNX_KELT_MAC_ASSERT_TEXT(new_node != nullptr, "new_node != 0");
    initialize_clone(segment, new_node, type);
    *clone = new_node;
}

void GNX_KELT_WYSIWYG_MAC_OUT::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_MAC_OUT* clone,
                                                CLONE_TYPE type) const
{
    GNX_KELT_MAC_ASSERT_TEXT(clone != nullptr, "clone_copy != 0");
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_FIELD_COPY)
}

void GNX_KELT_WYSIWYG_MAC_OUT::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_MAC_ASSERT_TEXT(visitor != nullptr, "visitor != 0");
    visitor->visit_gnx_kelt_wysiwyg_mac_out(this);
}

bool GNX_KELT_WYSIWYG_MAC_OUT::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    const auto* other_atom = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(other);
    return other_atom != nullptr GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_FIELD_SAME);
}

bool GNX_KELT_WYSIWYG_MAC_OUT::mls_sweep(bool quiet)
{
    // The fix-up runs first, and both steps always run; the result is true if either changed the
    // node.
    const bool fixed = do_fix_up(nullptr);
    const bool swept = GNX_KELT_WYSIWYG::mls_sweep(quiet);
    return fixed || swept;
}

// ---- widths ----

unsigned GNX_KELT_WYSIWYG_MAC_OUT::get_input_port_width(DB_INPUT_PORT_TYPE port) const
{
    // Clock and enable share one width field, and any unlisted port has a fixed width of 1.
    switch (int(port)) {
    case MAC_CLEAR_BUS: return m_clear_width;
    case MAC_CLOCK_BUS:
    case MAC_ENABLE_BUS: return m_clock_width;
    case MAC_DATA_A: return m_data_a_width;
    case MAC_DATA_B: return m_data_b_width;
    case MAC_DATA_C: return m_data_c_width;
    case MAC_DATA_D: return m_data_d_width;
    case MAC_CHAIN_IN: return m_chain_in_width;
    default: return 1;
    }
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_input_port_width(DB_INPUT_PORT_TYPE port, unsigned width)
{
    switch (int(port)) {
    case MAC_CLEAR_BUS: m_clear_width = width; break;
    case MAC_CLOCK_BUS:
    case MAC_ENABLE_BUS: m_clock_width = width; break;
    case MAC_DATA_A: m_data_a_width = width; break;
    case MAC_DATA_B: m_data_b_width = width; break;
    case MAC_DATA_C: m_data_c_width = width; break;
    case MAC_DATA_D: m_data_d_width = width; break;
    case MAC_CHAIN_IN: m_chain_in_width = width; break;
    default: GNX_KELT_MAC_INTERNAL_ERROR("Cannot set port width for a non-variable port.");
    }
}

int GNX_KELT_WYSIWYG_MAC_OUT::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    switch (int(port)) {
    case MAC_DATA_OUT: return int(m_data_out_width);
    // Unlike the multiplier, unknown output ports report width 1 here.
    case MAC_LOOPBACK_OUT: return is_using_loopback() ? 18 : 0;
    case 489: return int(m_first_adder_0_width);
    case 490: return int(m_first_adder_1_width);
    case 491: return int(m_second_adder_width);
    default: return 1;
    }
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_output_port_width(DB_OUTPUT_PORT_TYPE port, unsigned width)
{
    // Only data-out is settable; the adder widths are set only by the constructors.
    if (int(port) != MAC_DATA_OUT) GNX_KELT_MAC_INTERNAL_ERROR("Cannot set port width for a non-variable port.");
    m_data_out_width = width;
}

// ---- registers ----

std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::register_field(GNX_KELT_MAC_REG_ROLE role, int port)
{
// This follows the same table pattern as the multiplier, with this class bound to
// GNX_KELT_MAC_THIS during expansion.
#define GNX_KELT_MAC_THIS GNX_KELT_WYSIWYG_MAC_OUT
    static constexpr MAC_REG_FIELD<GNX_KELT_WYSIWYG_MAC_OUT> rows[] = {GNX_KELT_MAC_OUT_REGISTERS(GNX_KELT_MAC_REG_ROW)};
#undef GNX_KELT_MAC_THIS
    return mac_find_register(rows, this, role, port);
}

const std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::register_field(GNX_KELT_MAC_REG_ROLE role, int port) const
{
    return const_cast<GNX_KELT_WYSIWYG_MAC_OUT*>(this)->register_field(role, port);
}

// Defines a getter and setter pair on input ports for one register role. The six expansions below
// differ only in names and role.
#define GNX_KELT_MAC_OUT_REGISTER_ACCESS(GET, SET, ROLE)                                                               \
    int GNX_KELT_WYSIWYG_MAC_OUT::GET(DB_INPUT_PORT_TYPE port) const                                                   \
    {                                                                                                                  \
        return mac_read(register_field(ROLE, int(port)));                                                              \
    }                                                                                                                  \
    void GNX_KELT_WYSIWYG_MAC_OUT::SET(DB_INPUT_PORT_TYPE port, int index)                                             \
    {                                                                                                                  \
        mac_write(register_field(ROLE, int(port)), index);                                                             \
    }
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_input_port_clock, set_input_port_clock, GNX_KELT_MAC_REG_IN_CLOCK)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_input_port_clear, set_input_port_clear, GNX_KELT_MAC_REG_IN_CLEAR)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_pipeline_clock, set_pipeline_clock, GNX_KELT_MAC_REG_PIPE_CLOCK)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_pipeline_clear, set_pipeline_clear, GNX_KELT_MAC_REG_PIPE_CLEAR)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_output_register_clock, set_output_register_clock, GNX_KELT_MAC_REG_OUTREG_CLOCK)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_output_register_clear, set_output_register_clear, GNX_KELT_MAC_REG_OUTREG_CLEAR)
#undef GNX_KELT_MAC_OUT_REGISTER_ACCESS

bool GNX_KELT_WYSIWYG_MAC_OUT::overflow_uses_second_adder() const
{
    // Overflow registers move to the second adder only when chain-out is in use and the
    // enable_dsp_overflow_in_chainout_mode switch is on; the switch defaults to off.
    return is_using_chain_out() && cfg_is_on("enable_dsp_overflow_in_chainout_mode", false);
}

std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::output_port_field(DB_OUTPUT_PORT_TYPE port, bool clock)
{
    // Data-out, loopback and port 488 share the same pair of fields, so setting a clock on one
    // sets it for all three. Any other port yields null.
    switch (int(port)) {
    case MAC_DATA_OUT:
    case MAC_LOOPBACK_OUT:
    case 488: return clock ? &m_data_out_clock : &m_data_out_clear;
    case MAC_OVERFLOW:
        if (overflow_uses_second_adder()) return clock ? &m_second_adder_clock : &m_second_adder_clear;
        return clock ? &m_data_out_clock : &m_data_out_clear;
    default: return nullptr;
    }
}

const std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::output_port_field(DB_OUTPUT_PORT_TYPE port, bool clock) const
{
    return const_cast<GNX_KELT_WYSIWYG_MAC_OUT*>(this)->output_port_field(port, clock);
}

int GNX_KELT_WYSIWYG_MAC_OUT::get_output_port_clock(DB_OUTPUT_PORT_TYPE port) const
{
    return mac_read(output_port_field(port, true));
}
int GNX_KELT_WYSIWYG_MAC_OUT::get_output_port_clear(DB_OUTPUT_PORT_TYPE port) const
{
    return mac_read(output_port_field(port, false));
}
void GNX_KELT_WYSIWYG_MAC_OUT::set_output_port_clock(DB_OUTPUT_PORT_TYPE port, int index)
{
    mac_write(output_port_field(port, true), index);
}
void GNX_KELT_WYSIWYG_MAC_OUT::set_output_port_clear(DB_OUTPUT_PORT_TYPE port, int index)
{
    mac_write(output_port_field(port, false), index);
}

unsigned GNX_KELT_WYSIWYG_MAC_OUT::get_num_output_banks(DB_OUTPUT_PORT_TYPE port) const
{
    // Data-out splits into 8 banks only in dynamic mode; every other case has one bank.
    return (int(port) == MAC_DATA_OUT && mode_is_set(GNX_WYSIWYG_MAC_OUT_DYNAMIC)) ? 8 : 1;
}

unsigned GNX_KELT_WYSIWYG_MAC_OUT::get_output_bank_width(DB_OUTPUT_PORT_TYPE port) const
{
    // Integer division drops any remainder: a width of 72 gives 9 bits per bank, and 70 gives 8.
    // For other ports a negative width reads as 0.
    if (int(port) == MAC_DATA_OUT) return m_data_out_width / get_num_output_banks(port);
    return unsigned(std::max(0, get_output_port_width(port)));
}

std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::output_bank_field(unsigned bank, bool clock)
{
    // Bank 0 is the data-out register itself, so it reads the same fields as get_output_port_clock
    // on data-out. Banks 1 to 7 use the bank roles with the bank number as the port.
    GNX_KELT_MAC_ASSERT_TEXT(bank <= 7, "invalid output bank");
    if (bank == 0) return clock ? &m_data_out_clock : &m_data_out_clear;
    return register_field(clock ? GNX_KELT_MAC_REG_BANK_CLOCK : GNX_KELT_MAC_REG_BANK_CLEAR, int(bank));
}

const std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::output_bank_field(unsigned bank, bool clock) const
{
    return const_cast<GNX_KELT_WYSIWYG_MAC_OUT*>(this)->output_bank_field(bank, clock);
}

int GNX_KELT_WYSIWYG_MAC_OUT::get_output_bank_clock(DB_OUTPUT_PORT_TYPE port, unsigned bank) const
{
    // For any port other than data-out the bank number is ignored and the port's own register is
    // used.
    return int(port) == MAC_DATA_OUT ? mac_read(output_bank_field(bank, true)) : get_output_port_clock(port);
}
int GNX_KELT_WYSIWYG_MAC_OUT::get_output_bank_clear(DB_OUTPUT_PORT_TYPE port, unsigned bank) const
{
    return int(port) == MAC_DATA_OUT ? mac_read(output_bank_field(bank, false)) : get_output_port_clear(port);
}
void GNX_KELT_WYSIWYG_MAC_OUT::set_output_bank_clock(DB_OUTPUT_PORT_TYPE port, unsigned bank, int index)
{
    if (int(port) == MAC_DATA_OUT)
        mac_write(output_bank_field(bank, true), index);
    else
        set_output_port_clock(port, index);
}
void GNX_KELT_WYSIWYG_MAC_OUT::set_output_bank_clear(DB_OUTPUT_PORT_TYPE port, unsigned bank, int index)
{
    if (int(port) == MAC_DATA_OUT)
        mac_write(output_bank_field(bank, false), index);
    else
        set_output_port_clear(port, index);
}

namespace {
// Sets a register field to -1; true when it held an index.
bool mac_unuse(std::int32_t* field)
{
    // -1 marks an unused register. Null or already-unused fields report no change, so clearing
    // twice returns false the second time.
    if (field == nullptr || *field == -1) return false;
    *field = -1;
    return true;
}
}  // namespace

bool GNX_KELT_WYSIWYG_MAC_OUT::set_register_unused(DB_INPUT_PORT_TYPE port)
{
    // Each call runs whatever the earlier ones return, because |= on bool does not short-circuit.
    // All six input-side fields are therefore cleared.
    bool changed = mac_unuse(register_field(GNX_KELT_MAC_REG_IN_CLOCK, int(port)));
    changed |= mac_unuse(register_field(GNX_KELT_MAC_REG_IN_CLEAR, int(port)));
    changed |= set_pipeline_register_unused(port);
    changed |= set_output_register_unused(port);
    return changed;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::set_pipeline_register_unused(DB_INPUT_PORT_TYPE port)
{
    bool changed = mac_unuse(register_field(GNX_KELT_MAC_REG_PIPE_CLOCK, int(port)));
    changed |= mac_unuse(register_field(GNX_KELT_MAC_REG_PIPE_CLEAR, int(port)));
    return changed;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::set_output_register_unused(DB_INPUT_PORT_TYPE port)
{
    bool changed = mac_unuse(register_field(GNX_KELT_MAC_REG_OUTREG_CLOCK, int(port)));
    changed |= mac_unuse(register_field(GNX_KELT_MAC_REG_OUTREG_CLEAR, int(port)));
    return changed;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::set_register_unused(DB_OUTPUT_PORT_TYPE port)
{
    // Because of the shared fields, clearing loopback or port 488 also clears data-out, and the
    // reverse holds too.
    bool changed = mac_unuse(output_port_field(port, true));
    changed |= mac_unuse(output_port_field(port, false));
    return changed;
}

int GNX_KELT_WYSIWYG_MAC_OUT::get_max_num_reg_control_signals() const
{
    return is_single_control_type(get_wysiwyg_type()) ? 1 : 4;
}

void GNX_KELT_WYSIWYG_MAC_OUT::get_reg_control_usage(std::vector<unsigned>* clocks_used,
                                                     std::vector<unsigned>* clears_used) const
{
    mac_check_usage_vectors(clocks_used, clears_used, get_max_num_reg_control_signals());
    // The strict check counts every register use in the same order that add_clock_clear_usage uses
    // for other callers.
    add_clock_clear_usage(clocks_used, clears_used, true);
}

bool GNX_KELT_WYSIWYG_MAC_OUT::add_clock_clear_usage(std::vector<unsigned>* clocks, std::vector<unsigned>* clears,
                                                     bool strict) const
{
    bool valid = true;
    // Usage is counted in table order, with strict passed through to each mac_count_use call.
    for (const MAC_USAGE_PORT& use : MAC_OUT_USAGE_ORDER) {
        if (use.output) {
            valid &= mac_count_use(get_output_port_clock(mac_out(use.port)), clocks, strict);
            valid &= mac_count_use(get_output_port_clear(mac_out(use.port)), clears, strict);
            continue;
        }
        const DB_INPUT_PORT_TYPE port = mac_in(use.port);
        // Each input port adds its input, pipeline and output-register clocks, then the three
        // matching clears, and counting continues past an invalid use.
        for (int clock : {get_input_port_clock(port), get_pipeline_clock(port), get_output_register_clock(port)})
            valid &= mac_count_use(clock, clocks, strict);
        for (int clear : {get_input_port_clear(port), get_pipeline_clear(port), get_output_register_clear(port)})
            valid &= mac_count_use(clear, clears, strict);
    }
    return valid;
}
