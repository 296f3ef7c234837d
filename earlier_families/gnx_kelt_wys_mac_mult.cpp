// The DSP multiplier: construction, copy, widths, registers, flags and the
// features of its types. Its fix-up is in gnx_kelt_wys_mac_fix_up.cpp.

#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_mac_unit.h"

#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_memory_util.h"
#include "gnx_kelt_wys_sweep_util.h"
#include "gnx_kelt_wys_util.h"

#include <algorithm>
#include <string>

using namespace gnx_kelt_mac_unit;

// Models a DSP multiplier node whose port widths, register clock and clear indices and per-type
// features are kept in fields. The option-reading constructor derives the data A and B widths from
// instance options and derives the data-out and scan-out widths from them. The width-taking
// constructor serves clone_node, so a copy keeps widths that were changed after construction. Both
// constructors call reset_fields, then fill the widths, then call create_output_terms, which reads
// those width fields. Every clock and clear accessor resolves its field pointer through one static
// register table, and feature queries look the wysiwyg type up in a small table.
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_MAC_MULT, wysiwyg_mac_mult)

GNX_KELT_WYSIWYG_MAC_MULT::GNX_KELT_WYSIWYG_MAC_MULT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // Widths must be filled after the reset and before create_output_terms, because that call
    // sizes the output terms from the width fields.
    reset_fields();
    initialize_widths(name);
    create_output_terms();
}

// Only the data-out and scan-out widths are passed in here. The data A and B widths keep their
// reset values until initialize_clone copies every listed field over them.
GNX_KELT_WYSIWYG_MAC_MULT::GNX_KELT_WYSIWYG_MAC_MULT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type,
                                                     unsigned data_out_width, unsigned scan_out_a_width,
                                                     unsigned scan_out_b_width)
    : GNX_KELT_WYSIWYG(name, type)
{
    reset_fields();
    m_data_out_width = data_out_width;
    m_scan_out_a_width = scan_out_a_width;
    m_scan_out_b_width = scan_out_b_width;
    create_output_terms();
}

// Applies GNX_KELT_FIELD_START to each field in GNX_KELT_MAC_MULT_FIELDS. Clone copying and
// feature matching walk the same list, so a field added there takes part in all three.
void GNX_KELT_WYSIWYG_MAC_MULT::reset_fields() { GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_FIELD_START) }

void GNX_KELT_WYSIWYG_MAC_MULT::initialize_widths(const HDB_INSTANCE_NAME* name)
{
    // A missing option gives 0. The port-map limit runs only when at least one width is nonzero,
    // so an instance with neither option keeps both widths at 0.
    std::uint32_t a = mac_option(name, WYS_DVN_MAC_DATAA_WIDTH, 0);
    std::uint32_t b = mac_option(name, WYS_DVN_MAC_DATAB_WIDTH, 0);
    if (a > 0 || b > 0) {
        mac_limit_by_port_map(get_wysiwyg_type(), MAC_DATA_A, a);
        mac_limit_by_port_map(get_wysiwyg_type(), MAC_DATA_B, b);
    }
    m_data_a_width = a;
    m_data_b_width = b;
    // The sum is taken in 64 bits so that two large 32-bit widths cannot wrap before mac_width_sum
    // sees them. For example, A = 18 and B = 18 pass 36.
    m_data_out_width = mac_width_sum(std::uint64_t(a) + b);
    // The two listed types get scan-out widths of 0. Every other type mirrors the data widths, so
    // A = 18 gives a scan-out A width of 18.
    const bool no_scan_out = type_is(get_wysiwyg_type(), {GNX_MAC_MULT_10462_ENUM, GNX_PENDRAII_MAC_MULT_ENUM});
    m_scan_out_a_width = no_scan_out ? 0 : a;
    m_scan_out_b_width = no_scan_out ? 0 : b;
}

void GNX_KELT_WYSIWYG_MAC_MULT::create_output_terms()
{
    // Terms are appended per port from the same fields that get_output_port_width reports, so the
    // term counts and the reported widths agree. Ports 138 and 139 carry the data A and B widths.
    gnx_kelt_wys_append_outputs(this, mac_out(MAC_DATA_OUT), m_data_out_width);
    gnx_kelt_wys_append_outputs(this, mac_out(MAC_SCAN_OUT_A), m_scan_out_a_width);
    if (is_scanoutb_supported()) gnx_kelt_wys_append_outputs(this, mac_out(MAC_SCAN_OUT_B), m_scan_out_b_width);
    gnx_kelt_wys_append_outputs(this, mac_out(138), m_data_a_width);
    gnx_kelt_wys_append_outputs(this, mac_out(139), m_data_b_width);
}

void GNX_KELT_WYSIWYG_MAC_MULT::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    // The const_cast is needed because the constructor takes a non-const name. The new node is
    // built from the current widths rather than from the options.
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    auto* new_node = new GNX_KELT_WYSIWYG_MAC_MULT(name, get_wysiwyg_type(), m_data_out_width, m_scan_out_a_width,
                                                   m_scan_out_b_width);
    GNX_KELT_MAC_ASSERT_TEXT(new_node != nullptr, "new_node != 0");
    initialize_clone(segment, new_node, type);
    *clone = new_node;
}

void GNX_KELT_WYSIWYG_MAC_MULT::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_MAC_MULT* clone,
                                                 CLONE_TYPE type) const
{
    GNX_KELT_MAC_ASSERT_TEXT(clone != nullptr, "clone_copy != 0");
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    // The base part is copied first, then every field in the field list is copied from this node
    // onto the clone.
    GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_FIELD_COPY)
}

void GNX_KELT_WYSIWYG_MAC_MULT::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_MAC_ASSERT_TEXT(visitor != nullptr, "visitor != 0");
    visitor->visit_gnx_kelt_wysiwyg_mac_mult(this);
}

bool GNX_KELT_WYSIWYG_MAC_MULT::match_basic_features(const GNX_KELT_NODE* other) const
{
    // The base features must match first. gnx_kelt_node_as yields null for a node of another
    // class, and the field macro appends one comparison per listed field after the null check, so
    // its expansion has to begin with an operator.
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    const auto* other_atom = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(other);
    return other_atom != nullptr GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_FIELD_SAME);
}

bool GNX_KELT_WYSIWYG_MAC_MULT::mls_sweep(bool quiet)
{
    // The fix-up runs before the base sweep so that the sweep sees the fixed node. Both results
    // are stored before they are combined, so neither step is skipped when the other reports a
    // change.
    const bool fixed = do_fix_up();
    const bool swept = GNX_KELT_WYSIWYG::mls_sweep(quiet);
    return fixed || swept;
}

// ---- widths ----

unsigned GNX_KELT_WYSIWYG_MAC_MULT::get_input_port_width(DB_INPUT_PORT_TYPE port) const
{
    // Ports 275 and 276 share the data A and B widths. The clock and enable buses share one width
    // field, and any other port reports a fixed width of 1.
    switch (int(port)) {
    case MAC_CLEAR_BUS: return m_clear_width;
    case MAC_CLOCK_BUS:
    case MAC_ENABLE_BUS: return m_clock_width;
    case MAC_DATA_A:
    case 275: return m_data_a_width;
    case MAC_DATA_B:
    case 276: return m_data_b_width;
    default: return 1;
    }
}

void GNX_KELT_WYSIWYG_MAC_MULT::set_input_port_width(DB_INPUT_PORT_TYPE port, unsigned width)
{
    // Only the ports that the getter reports from a field are settable here. Setting any
    // fixed-width port raises an internal error.
    switch (int(port)) {
    case MAC_CLEAR_BUS: m_clear_width = width; break;
    case MAC_CLOCK_BUS:
    case MAC_ENABLE_BUS: m_clock_width = width; break;
    case MAC_DATA_A:
    case 275: m_data_a_width = width; break;
    case MAC_DATA_B:
    case 276: m_data_b_width = width; break;
    default: GNX_KELT_MAC_INTERNAL_ERROR("Cannot set port width for a non-variable port.");
    }
}

int GNX_KELT_WYSIWYG_MAC_MULT::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // Unknown output ports report width 0. Ports 138 and 139 follow the data A and B input widths
    // and have no setter of their own.
    switch (int(port)) {
    case MAC_DATA_OUT: return int(m_data_out_width);
    case MAC_SCAN_OUT_A: return int(m_scan_out_a_width);
    case MAC_SCAN_OUT_B: return int(m_scan_out_b_width);
    case 138: return int(m_data_a_width);
    case 139: return int(m_data_b_width);
    default: return 0;
    }
}

void GNX_KELT_WYSIWYG_MAC_MULT::set_output_port_width(DB_OUTPUT_PORT_TYPE port, unsigned width)
{
    switch (int(port)) {
    case MAC_DATA_OUT: m_data_out_width = width; break;
    case MAC_SCAN_OUT_A: m_scan_out_a_width = width; break;
    case MAC_SCAN_OUT_B: m_scan_out_b_width = width; break;
    default: GNX_KELT_MAC_INTERNAL_ERROR("Cannot set port width for a non-variable port.");
    }
}

// ---- registers ----

std::int32_t* GNX_KELT_WYSIWYG_MAC_MULT::register_field(GNX_KELT_MAC_REG_ROLE role, int port)
{
#define GNX_KELT_MAC_THIS GNX_KELT_WYSIWYG_MAC_MULT
    // The table is built once from GNX_KELT_MAC_MULT_REGISTERS. GNX_KELT_MAC_THIS names this class
    // only while the rows expand and is undefined right after, so the output block can reuse the
    // name.
    static constexpr MAC_REG_FIELD<GNX_KELT_WYSIWYG_MAC_MULT> rows[] = {
        GNX_KELT_MAC_MULT_REGISTERS(GNX_KELT_MAC_REG_ROW)};
#undef GNX_KELT_MAC_THIS
    return mac_find_register(rows, this, role, port);
}

const std::int32_t* GNX_KELT_WYSIWYG_MAC_MULT::register_field(GNX_KELT_MAC_REG_ROLE role, int port) const
{
    // The const overload reuses the non-const lookup through const_cast and hands the pointer back
    // only as const.
    return const_cast<GNX_KELT_WYSIWYG_MAC_MULT*>(this)->register_field(role, port);
}


// Each of the eight clock and clear accessors differs only in the role and direction it passes to
// register_field.
int GNX_KELT_WYSIWYG_MAC_MULT::get_input_port_clock(DB_INPUT_PORT_TYPE port) const
{
    return mac_read(register_field(GNX_KELT_MAC_REG_IN_CLOCK, int(port)));
}
int GNX_KELT_WYSIWYG_MAC_MULT::get_input_port_clear(DB_INPUT_PORT_TYPE port) const
{
    return mac_read(register_field(GNX_KELT_MAC_REG_IN_CLEAR, int(port)));
}
void GNX_KELT_WYSIWYG_MAC_MULT::set_input_port_clock(DB_INPUT_PORT_TYPE port, int index)
{
    mac_write(register_field(GNX_KELT_MAC_REG_IN_CLOCK, int(port)), index);
}
void GNX_KELT_WYSIWYG_MAC_MULT::set_input_port_clear(DB_INPUT_PORT_TYPE port, int index)
{
    mac_write(register_field(GNX_KELT_MAC_REG_IN_CLEAR, int(port)), index);
}
int GNX_KELT_WYSIWYG_MAC_MULT::get_output_port_clock(DB_OUTPUT_PORT_TYPE port) const
{
    return mac_read(register_field(GNX_KELT_MAC_REG_OUT_CLOCK, int(port)));
}
int GNX_KELT_WYSIWYG_MAC_MULT::get_output_port_clear(DB_OUTPUT_PORT_TYPE port) const
{
    return mac_read(register_field(GNX_KELT_MAC_REG_OUT_CLEAR, int(port)));
}
void GNX_KELT_WYSIWYG_MAC_MULT::set_output_port_clock(DB_OUTPUT_PORT_TYPE port, int index)
{
    mac_write(register_field(GNX_KELT_MAC_REG_OUT_CLOCK, int(port)), index);
}
void GNX_KELT_WYSIWYG_MAC_MULT::set_output_port_clear(DB_OUTPUT_PORT_TYPE port, int index)
{
    mac_write(register_field(GNX_KELT_MAC_REG_OUT_CLEAR, int(port)), index);
}

int GNX_KELT_WYSIWYG_MAC_MULT::get_max_num_reg_control_signals() const
{
    // The same two types that get no scan-out widths allow one register control signal. All other
    // types allow four.
    return type_is(get_wysiwyg_type(), {GNX_MAC_MULT_10462_ENUM, GNX_PENDRAII_MAC_MULT_ENUM}) ? 1 : 4;
}

void GNX_KELT_WYSIWYG_MAC_MULT::get_reg_control_usage(std::vector<unsigned>* clocks_used,
                                                      std::vector<unsigned>* clears_used) const
{
    // The vectors are checked against the type's signal limit before any use is counted.
    mac_check_usage_vectors(clocks_used, clears_used, get_max_num_reg_control_signals());
    add_clock_clear_usage(clocks_used, clears_used, true);
}

bool GNX_KELT_WYSIWYG_MAC_MULT::add_clock_clear_usage(std::vector<unsigned>* clocks, std::vector<unsigned>* clears,
                                                      bool strict) const
{
    bool valid = true;
    // Besides data and sign, input ports 279, 285, 288 and 291 are counted. The &= keeps counting
    // every port after an invalid use instead of stopping at the first one.
    for (int port : {MAC_DATA_A, MAC_DATA_B, MAC_SIGN_A, MAC_SIGN_B, 279, 285, 288, 291}) {
        valid &= mac_count_use(get_input_port_clock(mac_in(port)), clocks, strict);
        valid &= mac_count_use(get_input_port_clear(mac_in(port)), clears, strict);
    }
    // On the output side only data-out and scan-out A registers are counted.
    for (int port : {MAC_DATA_OUT, MAC_SCAN_OUT_A}) {
        valid &= mac_count_use(get_output_port_clock(mac_out(port)), clocks, strict);
        valid &= mac_count_use(get_output_port_clear(mac_out(port)), clears, strict);
    }
    return valid;
}

// ---- flags and features ----

bool GNX_KELT_WYSIWYG_MAC_MULT::is_input_port_internally_grounded(DB_INPUT_PORT_TYPE port) const
{
    // Only the two sign ports can be internally grounded. Other ports read false, and the setter
    // ignores them.
    if (int(port) == MAC_SIGN_A) return m_sign_a_internally_grounded;
    if (int(port) == MAC_SIGN_B) return m_sign_b_internally_grounded;
    return false;
}

void GNX_KELT_WYSIWYG_MAC_MULT::set_input_port_internally_grounded(DB_INPUT_PORT_TYPE port, bool value)
{
    if (int(port) == MAC_SIGN_A) m_sign_a_internally_grounded = value;
    if (int(port) == MAC_SIGN_B) m_sign_b_internally_grounded = value;
}

namespace {
// The multiplier's features by type.
struct MAC_MULT_FEATURES
{
    GNX_WYSIWYG_TYPE type;
    bool dynamic_scan_chain;  // also loadable accumulator, rounding, saturation
    bool dynamic_mode;
    bool data_out_register;  // also scan-out B
    bool scanouta_register;
};
constexpr MAC_MULT_FEATURES MAC_MULT_FEATURE_TABLE[] = {
    {GNX_JVW_MAC_MULT_ENUM, false, false, false, true},      {GNX_DVN_MAC_MULT_ENUM, false, false, true, false},
    {GNX_KPZ_MAC_MULT_ENUM, false, false, false, true},      {GNX_OBRUM_MAC_MULT_ENUM, false, false, false, true},
    {GNX_CALDER_MAC_MULT_ENUM, true, false, true, false},    {GNX_MAC_MULT_10462_ENUM, false, false, true, false},
    {GNX_PENDRAII_MAC_MULT_ENUM, false, false, true, false}, {GNX_TOLV_MAC_MULT_ENUM, true, true, true, false},
};
MAC_MULT_FEATURES mac_mult_features(GNX_WYSIWYG_TYPE type)
{
    // This is a linear search over the table. A type with no row gets every feature false.
    for (const MAC_MULT_FEATURES& row : MAC_MULT_FEATURE_TABLE)
        if (row.type == type) return row;
    return {type, false, false, false, false};
}
}  // namespace

bool GNX_KELT_WYSIWYG_MAC_MULT::is_dynamic_scan_chain_type(GNX_WYSIWYG_TYPE type)
{
    return mac_mult_features(type).dynamic_scan_chain;
}
bool GNX_KELT_WYSIWYG_MAC_MULT::is_data_out_register_type(GNX_WYSIWYG_TYPE type)
{
    return mac_mult_features(type).data_out_register;
}
bool GNX_KELT_WYSIWYG_MAC_MULT::is_dynamic_scan_chain_supported() const
{
    return is_dynamic_scan_chain_type(get_wysiwyg_type());
}
bool GNX_KELT_WYSIWYG_MAC_MULT::is_dynamic_mode_supported() const
{
    return mac_mult_features(get_wysiwyg_type()).dynamic_mode;
}
bool GNX_KELT_WYSIWYG_MAC_MULT::is_data_out_register_supported() const
{
    return is_data_out_register_type(get_wysiwyg_type());
}
bool GNX_KELT_WYSIWYG_MAC_MULT::is_scanouta_register_supported() const
{
    return mac_mult_features(get_wysiwyg_type()).scanouta_register;
}
