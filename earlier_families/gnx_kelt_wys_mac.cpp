/*
 * Implements the two DSP atoms, the multiplier and the output block, on top of the
 * GNX_KELT_WYSIWYG atom base. Each normal constructor resets every field from its field-list
 * macro, reads port widths from the instance's decimal options, and then appends output terms of
 * those widths. The clone constructors take the stored output widths instead, and initialize_clone
 * then copies the whole field list. Register clock and clear indexes live in int32 fields that a
 * static role-and-port table finds, with -1 meaning no register. mls_sweep runs do_fix_up before
 * the base sweep: it counts register control use, releases unused control-bus bits, ties or
 * releases single control inputs and disconnects bus bits beyond each port's width.
 */
#include "gnx_kelt_wys_mac.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_decimal_scan.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_memory_util.h"
#include "gnx_kelt_wys_sweep_util.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <climits>
#include <string>

// The unit name under which every internal error of this file is reported, so a report can be
// traced to these atoms.
#define GNX_KELT_MAC_SOURCE_NAME "gnx_kelt_wys_mac"
// Reports `text` only when `cond` is false. The do/while(0) wrapper makes the macro one statement,
// so it can sit under an unbraced if or else without taking the next statement with it.
#define GNX_KELT_MAC_ASSERT_TEXT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_MAC_SOURCE_NAME, (text));                                             \
    } while (0)
// The unconditional form, used where a switch default or a branch is itself the error.
#define GNX_KELT_MAC_INTERNAL_ERROR(text) GNX_KELT_REPORT_IN(GNX_KELT_MAC_SOURCE_NAME, (text))

// ---- the field table's expansions ---------------------------------------------------

#define GNX_KELT_MAC_RESET_FIELD(TAG, NAME, KIND, INIT, ROLE, PORT) NAME = GNX_KELT_MAC_CTYPE_##KIND(INIT);
// Expands inside initialize_clone, where `clone` is in scope. The field list then copies every
// listed field, whether it holds a width, a flag, a mode or a register index.
#define GNX_KELT_MAC_COPY_FIELD(TAG, NAME, KIND, INIT, ROLE, PORT) clone->NAME = NAME;
// Each expansion begins with &&, so appending the field list to `other_mac != nullptr` yields one
// chain of comparisons. The null test short-circuits first, so no field of a null pointer is read.
#define GNX_KELT_MAC_SAME_FIELD(TAG, NAME, KIND, INIT, ROLE, PORT) &&other_mac->NAME == NAME

// Dispatches on the ROLE token by pasting it onto a macro name. NONE expands to nothing, so only
// fields with a register role get a row. Every ROLE used in a field list must have a
// GNX_KELT_MAC_REG_ROW_ macro below, or the expansion fails to compile.
#define GNX_KELT_MAC_REG_ROW(TAG, NAME, KIND, INIT, ROLE, PORT) GNX_KELT_MAC_REG_ROW_##ROLE(NAME, ROLE, PORT)
#define GNX_KELT_MAC_REG_ROW_NONE(NAME, ROLE, PORT)
// One table row: the role enumerator, the port (or bank number), and a pointer to the member of
// GNX_KELT_MAC_THIS. That name is defined only around the table in each register_field.
#define GNX_KELT_MAC_REG_ROW_ENTRY(NAME, ROLE, PORT) {GNX_KELT_MAC_REG_##ROLE, PORT, &GNX_KELT_MAC_THIS::NAME},
// All register roles share the entry form; the ten aliases exist only so the token paste above
// finds a macro for each role.
#define GNX_KELT_MAC_REG_ROW_IN_CLOCK GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_IN_CLEAR GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_PIPE_CLOCK GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_PIPE_CLEAR GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_OUTREG_CLOCK GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_OUTREG_CLEAR GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_OUT_CLOCK GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_OUT_CLEAR GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_BANK_CLOCK GNX_KELT_MAC_REG_ROW_ENTRY
#define GNX_KELT_MAC_REG_ROW_BANK_CLEAR GNX_KELT_MAC_REG_ROW_ENTRY

namespace {

using gnx_kelt_wys_sweep::in_use;

// Links one register role on one port to the int32 member that stores its clock or clear index for
// class CLASS.
template <class CLASS>
struct MAC_REG_FIELD
{
    GNX_KELT_MAC_REG_ROLE role;
    int port;
    // A pointer to member, so one static table serves every atom of the class; mac_find_register
    // binds it to a given atom with ->*.
    std::int32_t CLASS::* field;
};

// Linear search of the rows, so the first row with the same role and port wins. It answers the
// address of that atom's field, or nullptr when no row matches; the accessors turn nullptr into a
// read of -1 and an ignored write.
template <class CLASS, std::size_t N>
std::int32_t* mac_find_register(const MAC_REG_FIELD<CLASS> (&rows)[N], CLASS* atom, GNX_KELT_MAC_REG_ROLE role,
                                int port)
{
    for (const MAC_REG_FIELD<CLASS>& row : rows)
        if (row.role == role && row.port == port) return &(atom->*row.field);
    return nullptr;
}

// Port numbers below are plain ints cast to the port enums; nothing checks that a number is a
// valid enumerator.
constexpr DB_INPUT_PORT_TYPE mac_in(int port) { return DB_INPUT_PORT_TYPE(port); }
constexpr DB_OUTPUT_PORT_TYPE mac_out(int port) { return DB_OUTPUT_PORT_TYPE(port); }

// MAC_DATA_A to MAC_DATA_D must stay consecutive, as must MAC_SIGN_A and MAC_SIGN_B.
// initialize_widths adds i to MAC_DATA_A, and grounded_flag indexes its table by the offsets from
// MAC_DATA_A and MAC_SIGN_A.
constexpr int MAC_CLEAR_BUS = 6;
constexpr int MAC_CLOCK_BUS = 7;
constexpr int MAC_ENABLE_BUS = 8;
constexpr int MAC_DATA_A = 12;
constexpr int MAC_DATA_B = 13;
constexpr int MAC_DATA_C = 14;
constexpr int MAC_DATA_D = 15;
constexpr int MAC_SIGN_A = 171;
constexpr int MAC_SIGN_B = 172;
constexpr int MAC_SOURCE_A = 277;
constexpr int MAC_SOURCE_B = 278;
constexpr int MAC_CHAIN_IN = 543;
constexpr int MAC_DATA_OUT = 3;
constexpr int MAC_OVERFLOW = 102;
constexpr int MAC_SCAN_OUT_A = 106;
constexpr int MAC_SCAN_OUT_B = 107;
constexpr int MAC_LOOPBACK_OUT = 487;

// Linear membership test over the listed types; an empty list answers false.
bool type_is(GNX_WYSIWYG_TYPE type, std::initializer_list<GNX_WYSIWYG_TYPE> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// An instance option read as a decimal integer: `start` without the option or
// with text that is not a number; a negative value is 0.
std::uint32_t mac_option(const HDB_INSTANCE_NAME* name, const char* option_name, std::uint32_t start)
{
    if (name == nullptr) return start;
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, option_name, 1);
    if (option == nullptr || option->get_value_str() == nullptr) return start;
    // The option is read only as text. When the scan finds no number, the default `start` stands,
    // as it does for a missing name or option.
    const GNX_KELT_DECIMAL_SCAN scan = gnx_kelt_scan_decimal(option->get_value_str());
    return scan.has_number() ? scan.as_size() : start;
}

// Sets a width to 0 when an input row of the port in the type's port map is narrower.
void mac_limit_by_port_map(GNX_WYSIWYG_TYPE type, int port, std::uint32_t& width)
{
    // The port map for the default physical implementation; a null map or a count of 0 leaves the
    // width as it is.
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    const std::int32_t count = WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    // Only input rows of the same port are checked, and a narrower row zeroes the width rather
    // than clipping it. With an option width of 20 and a row width of 18, the width becomes 0, not
    // 18. Both sides are compared as 64-bit signed values, so neither wraps.
    for (std::int32_t i = 0; rows != nullptr && i < count; ++i)
        if (rows[i].is_input() && rows[i].get_port_enum() == port && std::int64_t(rows[i].get_width()) < width)
            width = 0;
}

// Clamps a 64-bit sum of widths to INT_MAX, so the int casts in get_output_port_width stay
// non-negative. For example, 0xFFFFFFFF plus 1 gives INT_MAX, not 0.
std::uint32_t mac_width_sum(std::uint64_t sum) { return std::uint32_t(std::min<std::uint64_t>(sum, INT_MAX)); }

// Term indexes are unsigned short, so a width above USHRT_MAX is clamped to it before being used
// as the first index to disconnect.
unsigned short mac_first_index(std::uint32_t width)
{
    return (unsigned short)(std::min<std::uint32_t>(width, USHRT_MAX));
}

// One register index's use: -1 is no register; any other index outside the
// vector is the internal error with `strict`, a false answer without it.
bool mac_count_use(int index, std::vector<unsigned>* usage, bool strict)
{
    // -1 counts as valid and adds nothing, so a port with no register never fails the check.
    if (index == -1) return true;
    // Any other negative index, or one at or past the vector's size, fails. Under `strict` it is
    // also reported as an internal error; otherwise the caller only sees false.
    if (index < 0 || static_cast<unsigned int>(index) >= usage->size()) {
        GNX_KELT_MAC_ASSERT_TEXT(!strict, "index >= 0 && static_cast<unsigned int>(index) < usage->size()");
        return false;
    }
    // Counts rather than flags: two registers that share control signal 2 leave usage[2] at 2. The
    // fix-up steps only test whether a count is zero.
    ++(*usage)[index];
    return true;
}

// Prepares both usage vectors before counting; a null vector is reported.
void mac_check_usage_vectors(std::vector<unsigned>* clocks_used, std::vector<unsigned>* clears_used, int signals)
{
    GNX_KELT_MAC_ASSERT_TEXT(clocks_used != nullptr, "clocks_used != 0");
    GNX_KELT_MAC_ASSERT_TEXT(clears_used != nullptr, "clears_used != 0");
    // assign discards earlier contents, so each count starts from zeros and covers exactly
    // `signals` control signals.
    clocks_used->assign(unsigned(signals), 0u);
    clears_used->assign(unsigned(signals), 0u);
}

// ---- fix-up helpers, shared with the restructuring passes ----------------------------

// Releases the bits of a clock, enable or clear bus that no register uses; a
// used bit that is not connected is only reported on the debug channel.
bool gnx_kelt_mac_fix_up_control_port(GNX_KELT_WYSIWYG* wys, DB_INPUT_PORT_TYPE port,
                                      const std::vector<unsigned>& usage)
{
    GNX_KELT_MAC_ASSERT_TEXT(wys != nullptr, "wys != 0");
    bool changed = false;
    // Only bits below the usage vector's length, the block's number of control signals, are
    // examined; bus terms at higher indexes are left alone.
    for (unsigned i = 0; i < usage.size(); ++i) {
        GNX_KELT_ITERM* iterm = wys->get_iterm_by_type(port, (unsigned short)(i));
        // A used but unconnected bit changes nothing, since there is nothing to release; the debug
        // line is its only effect.
        if (usage[i] > 0 && !in_use(iterm)) {
            gnx_kelt_debug_print(2, "Error: register port is being used but is not connected - CUT should give user "
                                    "error");
        } else if (usage[i] == 0 && in_use(iterm)) {
            // A connected bit that no register counts is released, and the change is reported
            // through the answer.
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
    // An input that is not needed is released only when it is in use; an unused or missing term
    // means no change.
    if (!needed) {
        if (!in_use(iterm)) return false;
        gnx_kelt_wys_sweep::release(iterm);
        return true;
    }
    // An input already in use keeps its driver, whatever it is.
    if (in_use(iterm)) return false;
    // When the atom information says the generic default handler serves this port on this type,
    // the term is left undriven.
    if (WYS_INFO::use_generic_port_dv_handler(wys->get_wysiwyg_type(), port, DEV_PHYS_IMPL_DEFAULT)) return false;
    // With no term at the port, one is created and placed at the port's position among the inputs
    // before it is tied. An unknown position or a failed creation is reported.
    if (iterm == nullptr) {
        const unsigned position = wys->get_input_port_number(port);
        GNX_KELT_MAC_ASSERT_TEXT(position != GNX_ILLEGAL_PORT, "position != GNX_ILLEGAL_PORT");
        iterm = wys->create_input_term(port);
        GNX_KELT_MAC_ASSERT_TEXT(iterm != nullptr, "iterm != 0");
        wys->set_input_term(iterm, position);
    }
    // `tie_high` picks VCC, otherwise GND; each path that reaches here answers true.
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
    for (std::int32_t i = 0; rows != nullptr && i < count; ++i) {
        if (!rows[i].is_input()) continue;
        const int port = rows[i].get_port_enum();
        // The check only reports; an input row whose port enum falls outside the
        // DB_INPUT_PORT_TYPE range is an internal error.
        GNX_KELT_MAC_ASSERT_TEXT(port >= 0 && port < int(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()),
                                 "input_port != dsym_get_max_enum<DB_INPUT_PORT_TYPE>()");
    }
    // Always answers false, so a call never counts as a change; do_fix_up calls it only for its
    // report.
    return false;
}

// The atom's name for a debug line: its instance name's path (a DSP atom with
// several outputs has no preferred output to name it by), else its debug number.
std::string mac_name_text(const GNX_KELT_WYSIWYG* wys)
{
    // Falls back to the debug number when the atom has no instance name.
    if (const HDB_INSTANCE_NAME* name = wys->get_instance_name()) return name->get_short_hpath();
    return "UID " + std::to_string(wys->get_debug_number());
}

// A null term is not GND, so a missing operand bit stops the all-GND test.
bool mac_term_is_gnd(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && iterm->is_gnd(); }

// A multiplier whose operand X is all GND gets operand Y tied to GND.
bool gnx_kelt_mac_fix_up_zero_operand(GNX_KELT_WYSIWYG_MAC_MULT* mult, DB_INPUT_PORT_TYPE port_x,
                                      DB_INPUT_PORT_TYPE port_y)
{
    GNX_KELT_MAC_ASSERT_TEXT(mult != nullptr, "wys != 0");
    // Only these five multiplier types take part; every other type answers false at once.
    if (!type_is(mult->get_wysiwyg_type(), {GNX_JVW_MAC_MULT_ENUM, GNX_KPZ_MAC_MULT_ENUM, GNX_OBRUM_MAC_MULT_ENUM,
                                            GNX_CALDER_MAC_MULT_ENUM, GNX_TOLV_MAC_MULT_ENUM}))
        return false;
    // Either the GNX_WYS_MULT_NO_PORTCHECK switch (off by default) or a bypass multiplier turns
    // the step off.
    if (cfg_is_on("GNX_WYS_MULT_NO_PORTCHECK", false) || mult->is_bypass_multiplier()) return false;
    // Any scan-out bit with a fanout keeps both operands, since they also feed the scan chain; the
    // loop uses each scan port's current width.
    for (int port : {MAC_SCAN_OUT_A, MAC_SCAN_OUT_B}) {
        const int width = mult->get_output_port_width(mac_out(port));
        for (int i = 0; i < width; ++i) {
            const GNX_KELT_OTERM* oterm = mult->get_oterm_by_type(mac_out(port), (unsigned short)(i));
            if (oterm != nullptr && oterm->get_first_fanout() != nullptr) return false;
        }
    }
    // Only the first fanout of product bit 0 is examined. It must be an output block that is not
    // in 36-bit multiply mode; any other node, or none, answers false.
    const GNX_KELT_OTERM* product = mult->get_oterm_by_type(mac_out(MAC_DATA_OUT), 0);
    if (product == nullptr || product->get_first_fanout() == nullptr) return false;
    const auto* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(product->get_first_fanout()->get_my_node());
    if (block == nullptr || block->mode_is_set(GNX_WYSIWYG_MAC_OUT_36_BIT_MULTIPLY)) return false;

    const unsigned width_x = mult->get_input_port_width(port_x);
    const unsigned width_y = mult->get_input_port_width(port_y);
    // A loaded multiplier may lack a term within an operand's width: nothing changes.
    for (const auto& [port, width] : {std::pair{port_x, width_x}, std::pair{port_y, width_y}}) {
        // Every index below each operand's width must have a term. This check is what lets the
        // tying loop below call through each Y term without a null test.
        for (unsigned i = 0; i < width; ++i) {
            if (mult->get_iterm_by_type(port, (unsigned short)(i)) != nullptr) continue;
            gnx_kelt_debug_print(2, "MAC_MULT:%s: no term %u of port %d within the operand's width; left unchanged",
                                 mac_name_text(mult).c_str(), i, int(port));
            return false;
        }
    }
    // Any X bit that is not GND ends the step. A zero-width X passes this loop, so every Y bit is
    // then tied to GND.
    for (unsigned i = 0; i < width_x; ++i)
        if (!mac_term_is_gnd(mult->get_iterm_by_type(port_x, (unsigned short)(i)))) return false;

    bool tied = false;
    // Y bits already at GND are skipped, so `tied` is true only when at least one bit changed; a
    // second call on the same atom answers false.
    for (unsigned i = 0; i < width_y; ++i) {
        GNX_KELT_ITERM* iterm = mult->get_iterm_by_type(port_y, (unsigned short)(i));
        if (iterm->is_gnd()) continue;
        iterm->set_gnd();
        tied = true;
    }
    // The warning is printed only under GNX_WYS_MULT_PORTCHECK_MSG (off by default) and only when
    // something was tied.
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
    // Sizes both vectors to the block's control-signal count before counting.
    mac_check_usage_vectors(&clocks, &clears, mac->get_max_num_reg_control_signals());
    // Counts without `strict`, so an index beyond the vectors yields false and the debug line
    // below instead of an internal error.
    if ((mac->*count)(&clocks, &clears, false)) return true;
    gnx_kelt_debug_print(2, "%s: a register index lies beyond the block's %d control signals; control ports left "
                            "unchanged",
                         mac_name_text(mac).c_str(), mac->get_max_num_reg_control_signals());
    return false;
}

// One clock count drives two buses: an enable bit is kept exactly when the clock bit of the same
// index is used. The clear bus follows the clear counts.
bool mac_fix_up_control_ports(GNX_KELT_WYSIWYG* wys, const std::vector<unsigned>& clocks,
                              const std::vector<unsigned>& clears)
{
    bool changed = gnx_kelt_mac_fix_up_control_port(wys, mac_in(MAC_CLOCK_BUS), clocks);
    // |= rather than ||, so each bus is fixed up even after an earlier one changed.
    changed |= gnx_kelt_mac_fix_up_control_port(wys, mac_in(MAC_ENABLE_BUS), clocks);
    changed |= gnx_kelt_mac_fix_up_control_port(wys, mac_in(MAC_CLEAR_BUS), clears);
    return changed;
}

}  // namespace

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_MAC_MULT, wysiwyg_mac_mult)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_MAC_OUT, wysiwyg_mac_out)

// =====================================================================================
// The multiplier
// =====================================================================================

GNX_KELT_WYSIWYG_MAC_MULT::GNX_KELT_WYSIWYG_MAC_MULT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // Order matters: the fields take their list defaults first, widths then come from the options,
    // and create_output_terms last reads those widths.
    reset_fields();
    initialize_widths(name);
    create_output_terms();
}

// The clone path: stored output widths come in directly and no options are read.
GNX_KELT_WYSIWYG_MAC_MULT::GNX_KELT_WYSIWYG_MAC_MULT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type,
                                                     unsigned data_out_width, unsigned scan_out_a_width,
                                                     unsigned scan_out_b_width)
    : GNX_KELT_WYSIWYG(name, type)
{
    reset_fields();
    // The data A and B widths still hold their reset values when create_output_terms appends ports
    // 138 and 139; initialize_clone copies the real fields only afterwards.
    m_data_out_width = data_out_width;
    m_scan_out_a_width = scan_out_a_width;
    m_scan_out_b_width = scan_out_b_width;
    create_output_terms();
}

// Each field becomes GNX_KELT_MAC_CTYPE_<KIND>(INIT) as written in the field list.
void GNX_KELT_WYSIWYG_MAC_MULT::reset_fields() { GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_MAC_RESET_FIELD) }

void GNX_KELT_WYSIWYG_MAC_MULT::initialize_widths(const HDB_INSTANCE_NAME* name)
{
    // A missing or non-numeric option gives 0.
    std::uint32_t a = mac_option(name, WYS_DVN_MAC_DATAA_WIDTH, 0);
    std::uint32_t b = mac_option(name, WYS_DVN_MAC_DATAB_WIDTH, 0);
    // The port map is consulted only when an option gave a width, so two zero widths skip the
    // lookup.
    if (a > 0 || b > 0) {
        mac_limit_by_port_map(get_wysiwyg_type(), MAC_DATA_A, a);
        mac_limit_by_port_map(get_wysiwyg_type(), MAC_DATA_B, b);
    }
    m_data_a_width = a;
    m_data_b_width = b;
    // The product is as wide as both operands together, clamped. For A=18 and B=18, data out is 36
    // and scan-out A and B are 18 each. If a port-map row held A at 16, A would become 0 and data
    // out 18.
    m_data_out_width = mac_width_sum(std::uint64_t(a) + b);
    // On these two types, the scan-out widths are 0 whatever the operands.
    const bool no_scan_out = type_is(get_wysiwyg_type(), {GNX_MAC_MULT_10462_ENUM, GNX_PENDRAII_MAC_MULT_ENUM});
    m_scan_out_a_width = no_scan_out ? 0 : a;
    m_scan_out_b_width = no_scan_out ? 0 : b;
}

void GNX_KELT_WYSIWYG_MAC_MULT::create_output_terms()
{
    // Terms are appended in this order, each port with as many terms as its width; a width of 0
    // adds none.
    gnx_kelt_wys_append_outputs(this, mac_out(MAC_DATA_OUT), m_data_out_width);
    gnx_kelt_wys_append_outputs(this, mac_out(MAC_SCAN_OUT_A), m_scan_out_a_width);
    // Scan-out B terms exist only where is_scanoutb_supported answers true, though its width is
    // still stored.
    if (is_scanoutb_supported()) gnx_kelt_wys_append_outputs(this, mac_out(MAC_SCAN_OUT_B), m_scan_out_b_width);
    gnx_kelt_wys_append_outputs(this, mac_out(138), m_data_a_width);
    gnx_kelt_wys_append_outputs(this, mac_out(139), m_data_b_width);
}

void GNX_KELT_WYSIWYG_MAC_MULT::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    // The clone shares the same instance name pointer and receives the current output widths.
    // Every other field is copied by initialize_clone.
    auto* new_node = new GNX_KELT_WYSIWYG_MAC_MULT(name, get_wysiwyg_type(), m_data_out_width, m_scan_out_a_width,
                                                   m_scan_out_b_width);
    GNX_KELT_MAC_ASSERT_TEXT(new_node != nullptr, "new_node != 0");
    // initialize_clone runs before the clone is handed back through `clone`.
    initialize_clone(segment, new_node, type);
    *clone = new_node;
}

void GNX_KELT_WYSIWYG_MAC_MULT::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_MAC_MULT* clone,
                                                 CLONE_TYPE type) const
{
    GNX_KELT_MAC_ASSERT_TEXT(clone != nullptr, "clone_copy != 0");
    // The base state is copied first; the field copy then overwrites whatever the clone
    // constructor set.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    // Copies every listed field, including the input widths and register indexes.
    GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_MAC_COPY_FIELD)
}

void GNX_KELT_WYSIWYG_MAC_MULT::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_MAC_ASSERT_TEXT(visitor != nullptr, "visitor != 0");
    visitor->visit_gnx_kelt_wysiwyg_mac_mult(this);
}

bool GNX_KELT_WYSIWYG_MAC_MULT::match_basic_features(const GNX_KELT_NODE* other) const
{
    // Atoms match only when the base features match and every listed field compares equal. A width
    // or register index that differs keeps two multipliers apart.
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    const auto* other_mac = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(other);
    // A node that is not a multiplier casts to null and ends the chain with false.
    return other_mac != nullptr GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_MAC_SAME_FIELD);
}

bool GNX_KELT_WYSIWYG_MAC_MULT::mls_sweep(bool quiet)
{
    // The fix-up runs before the base sweep, so the sweep sees released and tied terms.
    const bool fixed = do_fix_up();
    // Both steps always run, since each result is stored before they are combined.
    const bool swept = GNX_KELT_WYSIWYG::mls_sweep(quiet);
    return fixed || swept;
}

// ---- widths ----

unsigned GNX_KELT_WYSIWYG_MAC_MULT::get_input_port_width(DB_INPUT_PORT_TYPE port) const
{
    // Clock and enable share one width, and ports 275 and 276 share the data A and B widths.
    // Setting either member of a pair changes both.
    switch (int(port)) {
    case MAC_CLEAR_BUS: return m_clear_width;
    case MAC_CLOCK_BUS:
    case MAC_ENABLE_BUS: return m_clock_width;
    case MAC_DATA_A:
    case 275: return m_data_a_width;
    case MAC_DATA_B:
    case 276: return m_data_b_width;
    // Every other input has width 1.
    default: return 1;
    }
}

void GNX_KELT_WYSIWYG_MAC_MULT::set_input_port_width(DB_INPUT_PORT_TYPE port, unsigned width)
{
    // The same pairs as the getter, so setting the enable width also sets the clock width.
    switch (int(port)) {
    case MAC_CLEAR_BUS: m_clear_width = width; break;
    case MAC_CLOCK_BUS:
    case MAC_ENABLE_BUS: m_clock_width = width; break;
    case MAC_DATA_A:
    case 275: m_data_a_width = width; break;
    case MAC_DATA_B:
    case 276: m_data_b_width = width; break;
    // Fixed-width ports are reported, and nothing is stored.
    default: GNX_KELT_MAC_INTERNAL_ERROR("Cannot set port width for a non-variable port.");
    }
}

int GNX_KELT_WYSIWYG_MAC_MULT::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // Ports 138 and 139 follow the data A and B widths, so changing an operand width changes them
    // too.
    switch (int(port)) {
    case MAC_DATA_OUT: return int(m_data_out_width);
    case MAC_SCAN_OUT_A: return int(m_scan_out_a_width);
    case MAC_SCAN_OUT_B: return int(m_scan_out_b_width);
    case 138: return int(m_data_a_width);
    case 139: return int(m_data_b_width);
    // Unknown outputs have width 0 on the multiplier; the output block answers 1 instead.
    default: return 0;
    }
}

void GNX_KELT_WYSIWYG_MAC_MULT::set_output_port_width(DB_OUTPUT_PORT_TYPE port, unsigned width)
{
    switch (int(port)) {
    case MAC_DATA_OUT: m_data_out_width = width; break;
    case MAC_SCAN_OUT_A: m_scan_out_a_width = width; break;
    case MAC_SCAN_OUT_B: m_scan_out_b_width = width; break;
    // 138 and 139 cannot be set directly; only the operand widths move them.
    default: GNX_KELT_MAC_INTERNAL_ERROR("Cannot set port width for a non-variable port.");
    }
}

// ---- registers ----

std::int32_t* GNX_KELT_WYSIWYG_MAC_MULT::register_field(GNX_KELT_MAC_REG_ROLE role, int port)
{
// Defined only around the table so the row macro can name this class's members.
#define GNX_KELT_MAC_THIS GNX_KELT_WYSIWYG_MAC_MULT
    // A function-local static, built once from the field list and shared by all multipliers.
    static constexpr MAC_REG_FIELD<GNX_KELT_WYSIWYG_MAC_MULT> rows[] = {
        GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_MAC_REG_ROW)};
#undef GNX_KELT_MAC_THIS
    return mac_find_register(rows, this, role, port);
}

const std::int32_t* GNX_KELT_WYSIWYG_MAC_MULT::register_field(GNX_KELT_MAC_REG_ROLE role, int port) const
{
    // The const form reuses the non-const lookup; the answer points into the same atom.
    return const_cast<GNX_KELT_WYSIWYG_MAC_MULT*>(this)->register_field(role, port);
}

namespace {
// A missing row reads -1, the same as a register that exists but is unused.
int mac_read(const std::int32_t* field) { return field != nullptr ? *field : -1; }
// A write to a port without a row is dropped silently.
void mac_write(std::int32_t* field, int index)
{
    if (field != nullptr) *field = index;
}
}  // namespace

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
    // Sizes every usage vector of this atom: 1 signal on these two types, 4 on the others.
    return type_is(get_wysiwyg_type(), {GNX_MAC_MULT_10462_ENUM, GNX_PENDRAII_MAC_MULT_ENUM}) ? 1 : 4;
}

void GNX_KELT_WYSIWYG_MAC_MULT::get_reg_control_usage(std::vector<unsigned>* clocks_used,
                                                      std::vector<unsigned>* clears_used) const
{
    // The vectors are resized here, so callers need not size them.
    mac_check_usage_vectors(clocks_used, clears_used, get_max_num_reg_control_signals());
    // Strict counting: an index outside the vectors is an internal error. Its validity answer is
    // not used here.
    add_clock_clear_usage(clocks_used, clears_used, true);
}

bool GNX_KELT_WYSIWYG_MAC_MULT::add_clock_clear_usage(std::vector<unsigned>* clocks, std::vector<unsigned>* clears,
                                                      bool strict) const
{
    // Cleared by any failed index, but `&=` still evaluates every call, so each valid index is
    // counted even after a failure.
    bool valid = true;
    // Only these eight inputs have input registers counted on the multiplier; ports 275 and 276
    // are not among them.
    for (int port : {MAC_DATA_A, MAC_DATA_B, MAC_SIGN_A, MAC_SIGN_B, 279, 285, 288, 291}) {
        valid &= mac_count_use(get_input_port_clock(mac_in(port)), clocks, strict);
        valid &= mac_count_use(get_input_port_clear(mac_in(port)), clears, strict);
    }
    // Output registers are counted for the product and scan-out A only.
    for (int port : {MAC_DATA_OUT, MAC_SCAN_OUT_A}) {
        valid &= mac_count_use(get_output_port_clock(mac_out(port)), clocks, strict);
        valid &= mac_count_use(get_output_port_clear(mac_out(port)), clears, strict);
    }
    return valid;
}

// ---- flags and features ----

bool GNX_KELT_WYSIWYG_MAC_MULT::is_input_port_internally_grounded(DB_INPUT_PORT_TYPE port) const
{
    // Only the two sign inputs carry this flag; every other port reads false, and setting it there
    // does nothing.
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
// One row per multiplier type: dynamic scan chain, dynamic mode, data-out register, scan-out A
// register.
constexpr MAC_MULT_FEATURES MAC_MULT_FEATURE_TABLE[] = {
    {GNX_JVW_MAC_MULT_ENUM, false, false, false, true},      {GNX_DVN_MAC_MULT_ENUM, false, false, true, false},
    {GNX_KPZ_MAC_MULT_ENUM, false, false, false, true},      {GNX_OBRUM_MAC_MULT_ENUM, false, false, false, true},
    {GNX_CALDER_MAC_MULT_ENUM, true, false, true, false},    {GNX_MAC_MULT_10462_ENUM, false, false, true, false},
    {GNX_PENDRAII_MAC_MULT_ENUM, false, false, true, false}, {GNX_TOLV_MAC_MULT_ENUM, true, true, true, false},
};
// Linear search by type.
MAC_MULT_FEATURES mac_mult_features(GNX_WYSIWYG_TYPE type)
{
    for (const MAC_MULT_FEATURES& row : MAC_MULT_FEATURE_TABLE)
        if (row.type == type) return row;
    // A type without a row supports none of the features.
    return {type, false, false, false, false};
}
}  // namespace

bool GNX_KELT_WYSIWYG_MAC_MULT::is_dynamic_scan_chain_supported() const
{
    return mac_mult_features(get_wysiwyg_type()).dynamic_scan_chain;
}
bool GNX_KELT_WYSIWYG_MAC_MULT::is_dynamic_mode_supported() const
{
    return mac_mult_features(get_wysiwyg_type()).dynamic_mode;
}
bool GNX_KELT_WYSIWYG_MAC_MULT::is_data_out_register_supported() const
{
    return mac_mult_features(get_wysiwyg_type()).data_out_register;
}
bool GNX_KELT_WYSIWYG_MAC_MULT::is_scanouta_register_supported() const
{
    return mac_mult_features(get_wysiwyg_type()).scanouta_register;
}

// ---- clean-up and fix-up ----

bool GNX_KELT_WYSIWYG_MAC_MULT::disconnect_unused_bus_ports(DB_INPUT_PORT_TYPE port)
{
    // Disconnects inputs of the port from index `width` onward, so a width of 0 disconnects every
    // term of the port.
    return gnx_kelt_wys_disconnect_inputs_beyond_port_width(this, port, mac_first_index(get_input_port_width(port)));
}

bool GNX_KELT_WYSIWYG_MAC_MULT::disconnect_unused_bus_ports(DB_OUTPUT_PORT_TYPE port)
{
    // A negative output width is treated as 0 before the terms beyond it are grounded.
    return gnx_kelt_wys_ground_outputs_beyond_port_width(
        this, port, mac_first_index(std::uint32_t(std::max(0, get_output_port_width(port)))));
}

bool GNX_KELT_WYSIWYG_MAC_MULT::do_fix_up()
{
    bool changed = false;
    std::vector<unsigned> clocks, clears;
    // The control-bus step depends on a clean count; when any stored index is out of range, it is
    // skipped for this sweep.
    if (mac_usage_for_fix_up(this, clocks, clears, &GNX_KELT_WYSIWYG_MAC_MULT::add_clock_clear_usage))
        changed |= mac_fix_up_control_ports(this, clocks, clears);

    // Both sign inputs are always needed and are tied high when undriven, unless the generic
    // handler serves them.
    changed |= gnx_kelt_mac_fix_up_single_port(this, mac_in(MAC_SIGN_A), true, true);
    changed |= gnx_kelt_mac_fix_up_single_port(this, mac_in(MAC_SIGN_B), true, true);
    // Only TOLV and Calder multipliers need ports 285, 291 and the two source selects. On the
    // others, these inputs are released.
    const bool rounding_type = type_is(get_wysiwyg_type(), {GNX_TOLV_MAC_MULT_ENUM, GNX_CALDER_MAC_MULT_ENUM});
    // Needed inputs without a driver are tied to GND.
    for (int port : {285, 291, MAC_SOURCE_A, MAC_SOURCE_B})
        changed |= gnx_kelt_mac_fix_up_single_port(this, mac_in(port), false, rounding_type);

    // Bus bits beyond each width are cut, so a width lowered earlier takes effect here.
    changed |= disconnect_unused_bus_ports(mac_in(MAC_DATA_A));
    changed |= disconnect_unused_bus_ports(mac_in(MAC_DATA_B));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_SCAN_OUT_A));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_SCAN_OUT_B));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_DATA_OUT));
    changed |= disconnect_unused_bus_ports(mac_in(275));
    changed |= disconnect_unused_bus_ports(mac_in(276));

    bool zero_operand_step;
    // For these types, the zero-operand step runs only when both source selects read GND.
    if (rounding_type) {
        zero_operand_step = mac_term_is_gnd(get_iterm_by_type(mac_in(MAC_SOURCE_A), 0)) &&
                            mac_term_is_gnd(get_iterm_by_type(mac_in(MAC_SOURCE_B), 0));
    } else {
        zero_operand_step = true;
        // On other types, the step is skipped when bit 0 of data A or B is driven by a scan-out
        // port of any node.
        for (int port : {MAC_DATA_A, MAC_DATA_B}) {
            const GNX_KELT_ITERM* iterm = get_iterm_by_type(mac_in(port), 0);
            const GNX_KELT_OTERM* source = iterm != nullptr ? iterm->get_source() : nullptr;
            // Only bit 0 of each operand is examined, and an undriven bit 0 does not block the
            // step.
            if (source != nullptr &&
                (int(source->get_port_type()) == MAC_SCAN_OUT_A || int(source->get_port_type()) == MAC_SCAN_OUT_B))
                zero_operand_step = false;
        }
    }
    // Only one operand is ever tied: X=A, Y=B first.
    if (zero_operand_step) {
        // B is tried only when A changed nothing.
        bool tied = gnx_kelt_mac_fix_up_zero_operand(this, mac_in(MAC_DATA_A), mac_in(MAC_DATA_B));
        // A zero B then ties A to GND. When both are all GND, the first call finds A zero, and B
        // is already GND so nothing changes. That makes the first call answer false, and the
        // second call also ties nothing.
        if (!tied) tied = gnx_kelt_mac_fix_up_zero_operand(this, mac_in(MAC_DATA_B), mac_in(MAC_DATA_A));
        changed |= tied;
    }

    // Called only for its report; its answer is always false.
    gnx_kelt_mac_check_port_map(this);

    const std::pair<int, int> sources[] = {{MAC_SOURCE_A, 275}, {MAC_SOURCE_B, 276}};
    // A source select at GND frees its side input entirely: every term of 275 or 276 is
    // disconnected, since the first index to cut is 0.
    for (const auto& [select, port] : sources)
        if (mac_term_is_gnd(get_iterm_by_type(mac_in(select), 0)))
            changed |= gnx_kelt_wys_disconnect_inputs_beyond_port_width(this, mac_in(port), 0);
    return changed;
}

// =====================================================================================
// The output block
// =====================================================================================

namespace {

// Which options set the widths from the operation mode: the sum of the
// operands in `operands` (bit 0 A, 1 B, 2 C, 3 D) plus `add`, or unchanged.
struct MAC_SUM
{
    std::uint8_t operands;
    std::uint32_t add;
    bool set;
};
// Bit masks for MAC_SUM::operands, one bit per operand in the order A, B, C, D.
constexpr std::uint8_t MAC_A = 1, MAC_B = 2, MAC_C = 4, MAC_D = 8;
constexpr std::uint8_t MAC_AB = MAC_A | MAC_B, MAC_ABCD = MAC_A | MAC_B | MAC_C | MAC_D;
// Leaves the width as it was; for the adders, the caller passes 0 as that width.
constexpr MAC_SUM MAC_KEEP = {0, 0, false};
// A width set from the operands named in the mask plus a constant.
constexpr MAC_SUM MAC_S(std::uint8_t operands, std::uint32_t add) { return {operands, add, true}; }

struct MAC_MODE_WIDTHS
{
    // The operation-mode option text matched case-insensitively in initialize_widths.
    const char* value;
    // The operation-mode bit of the row; the same numbers key MAC_MODE_FEATURE_TABLE.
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

// Sums the operand widths named in the mask plus `add`, in 64 bits, and clamps the total to
// INT_MAX. For an accumulator row on a type that is neither chain-out nor loadable, A=18 gives
// 18+16=34. A MAC_AB row with A=B=18 gives 36.
std::uint32_t mac_apply(const MAC_SUM& sum, const std::uint32_t (&operands)[4], std::uint32_t unchanged)
{
    // MAC_KEEP returns the caller's value unchanged.
    if (!sum.set) return unchanged;
    std::uint64_t total = sum.add;
    for (unsigned i = 0; i < 4; ++i)
        if (sum.operands & (1u << i)) total += operands[i];
    return mac_width_sum(total);
}

// Features of an output block in use, decided by its operation mode.
enum MAC_FEATURE : std::uint32_t
{
    // Single-bit flags combined into one uint32 mask in do_fix_up; each enumerator takes its own
    // bit.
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
    unsigned bit;
    // The features this mode enables.
    std::uint32_t features;
    // Added only when is_using_internal_test_mode answers true; only bit 98 has any.
    std::uint32_t test_mode_features;
};
// One row per mode bit from 91 to 101. do_fix_up starts its feature mask from the row whose bit
// equals the atom's mode bit.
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
    // A 0 entry means no second port; port 0 is never passed on, so no row can name a real port 0.
    int ports[2];
};
// F_CHAINOUT appears in three rows, one per port; every port listed loses all its registers when
// the feature is off.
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
    // The level an undriven needed input is tied to: true ties VCC, false ties GND.
    bool tie_high;
    // The input is needed exactly when this feature is still in the mask.
    std::uint32_t feature;
};
constexpr MAC_SINGLE_PORT MAC_SINGLE_PORT_TABLE[] = {
    {MAC_SIGN_A, true, F_SIGNS}, {MAC_SIGN_B, true, F_SIGNS}, {283, true, F_ADDSUB0}, {284, true, F_ADDSUB1},
    {279, false, F_ZEROACC},     {285, false, F_ROUND},       {548, false, F_CHAINOUT}, {286, false, F_ROUND0},
    {287, false, F_ROUND1},      {291, false, F_SATURATE},    {549, false, F_CHAINOUT}, {294, false, F_MULTAB},
    {295, false, F_MULTCD},      {545, false, F_LOOPBACK},    {544, false, F_CHAINOUT}, {546, false, F_SHIFT},
    {547, false, F_SHIFT},
};

// The register-usage order of the output block: inputs count all their
// registers, outputs their output-port register.
struct MAC_USAGE_PORT
{
    bool output;
    // Read as an output port when `output` is set, otherwise as an input port.
    int port;
};
// Counts add up whatever the order; the order only decides which bad index is reported first under
// strict counting.
constexpr MAC_USAGE_PORT MAC_OUT_USAGE_ORDER[] = {
    {false, 12},  {false, 13},  {false, 14},  {false, 15},  {false, 171}, {false, 172}, {false, 279},
    {false, 283}, {false, 284}, {true, 3},    {true, 102},  {false, 285}, {false, 548}, {false, 286},
    {false, 287}, {false, 291}, {false, 549}, {false, 294}, {false, 295}, {false, 289}, {false, 290},
    {false, 281}, {false, 293}, {true, 487},  {false, 544}, {false, 545}, {false, 546}, {false, 547},
    {true, 488},
};

// Three 32-bit words hold the data-out prog-invert bits, so the valid bit numbers are 0 to 95.
constexpr unsigned MAC_DWORD_BITS = 32;
constexpr unsigned MAC_DWORDS = 3;

}  // namespace

GNX_KELT_WYSIWYG_MAC_OUT::GNX_KELT_WYSIWYG_MAC_OUT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // Same order as the multiplier: defaults, then widths from options, then output terms.
    reset_fields();
    initialize_widths(name);
    create_output_terms();
}

GNX_KELT_WYSIWYG_MAC_OUT::GNX_KELT_WYSIWYG_MAC_OUT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type,
                                                   unsigned data_out_width, unsigned first_adder_0_width,
                                                   unsigned first_adder_1_width, unsigned second_adder_width)
    : GNX_KELT_WYSIWYG(name, type)
{
    // Only the output widths come in. Input widths keep their reset values until initialize_clone
    // copies the fields.
    reset_fields();
    m_data_out_width = data_out_width;
    m_first_adder_0_width = first_adder_0_width;
    m_first_adder_1_width = first_adder_1_width;
    m_second_adder_width = second_adder_width;
    create_output_terms();
}

void GNX_KELT_WYSIWYG_MAC_OUT::reset_fields() { GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_MAC_RESET_FIELD) }

// Chain-out types also get loopback and adder output terms, and their own width column in the mode
// table.
bool GNX_KELT_WYSIWYG_MAC_OUT::is_chain_out_type(GNX_WYSIWYG_TYPE type)
{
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
bool GNX_KELT_WYSIWYG_MAC_OUT::is_single_control_type(GNX_WYSIWYG_TYPE type)
{
    return type_is(type, {GNX_MAC_OUT_10463_ENUM, GNX_PENDRAII_MAC_OUT_ENUM});
}

void GNX_KELT_WYSIWYG_MAC_OUT::initialize_widths(const HDB_INSTANCE_NAME* name)
{
    // Operands are indexed 0 to 3 for A to D, matching the bit order of MAC_SUM::operands.
    std::uint32_t operands[4] = {
        mac_option(name, WYS_DVN_MAC_DATAA_WIDTH, 0), mac_option(name, WYS_DVN_MAC_DATAB_WIDTH, 0),
        mac_option(name, WYS_DVN_MAC_DATAC_WIDTH, 0), mac_option(name, WYS_DVN_MAC_DATAD_WIDTH, 0)};
    // Without the option, round widths default to 15.
    const std::uint32_t round_width = mac_option(name, WYS_OBRUM_MAC_ROUND_WIDTH, 15);
    const std::uint32_t round_chain_out_width = mac_option(name, WYS_OBRUM_MAC_ROUND_CHAIN_OUT_WIDTH, 15);
    // Without the option, saturate widths default to 1.
    const std::uint32_t saturate_width = mac_option(name, WYS_OBRUM_MAC_SATURATE_WIDTH, 1);
    const std::uint32_t saturate_chain_out_width = mac_option(name, WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_WIDTH, 1);
    std::uint32_t chain_in = mac_option(name, WYS_OBRUM_MAC_CHAIN_IN_WIDTH, 0);
    const GNX_WYSIWYG_TYPE type = get_wysiwyg_type();
    // The port map is consulted only when some operand or chain-in width came from an option.
    if (operands[0] > 0 || operands[1] > 0 || operands[2] > 0 || operands[3] > 0 || chain_in > 0) {
        // Relies on data ports A to D being consecutive from MAC_DATA_A.
        for (unsigned i = 0; i < 4; ++i) mac_limit_by_port_map(type, MAC_DATA_A + int(i), operands[i]);
        mac_limit_by_port_map(type, MAC_CHAIN_IN, chain_in);
    }
    m_data_a_width = operands[0];
    m_data_b_width = operands[1];
    m_data_c_width = operands[2];
    m_data_d_width = operands[3];
    m_chain_in_width = chain_in;
    // Round and saturate widths are stored only for chain-out types; other types keep their reset
    // values.
    const bool chain_out = is_chain_out_type(type);
    if (chain_out) {
        m_round_width = round_width;
        m_round_chain_out_width = round_chain_out_width;
        m_saturate_width = saturate_width;
        m_saturate_chain_out_width = saturate_chain_out_width;
    }

    std::uint32_t adder_0 = 0, adder_1 = 0, second_adder = 0;
    std::string mode;
    // Without an instance name, no mode is read and the loop below changes nothing.
    if (name != nullptr) gnx_kelt_wys_get_iname_string_param_or_default(mode, name, WYS_DV_OPERATION_MODE, "");
    for (const MAC_MODE_WIDTHS& row : MAC_MODE_WIDTH_TABLE) {
        // Case-insensitive match of the option against each row; the first matching row is used
        // and the loop stops. With no match, data out keeps its reset value and the adder widths
        // stay 0.
        if (name == nullptr || gen_stricmp(mode.c_str(), row.value) != 0) continue;
        // Chain-out types take the first column, loadable-accumulator types the second, and all
        // others the third. An accumulator-mode row with A=18 thus gives 26, B+16 or 34.
        const MAC_SUM& data_out = chain_out                       ? row.out_chain_out
                                  : is_loadable_accum_type(type) ? row.out_loadable
                                                                  : row.out_other;
        m_data_out_width = mac_apply(data_out, operands, m_data_out_width);
        // Adder widths are computed from the row for every type but kept only for chain-out types
        // below.
        adder_0 = mac_apply(row.adder_0, operands, 0);
        adder_1 = mac_apply(row.adder_1, operands, 0);
        second_adder = mac_apply(row.second_adder, operands, 0);
        break;
    }
    // Single-control types ignore the mode table: data out equals the data A width.
    if (is_single_control_type(type)) m_data_out_width = operands[0];
    // On a two-level-adder row with A=B=C=D=18, a chain-out type gets data out 20, first adders 19
    // and 19, and second adder 0.
    if (chain_out) {
        m_first_adder_0_width = adder_0;
        m_first_adder_1_width = adder_1;
        m_second_adder_width = second_adder;
    }
}

void GNX_KELT_WYSIWYG_MAC_OUT::create_output_terms()
{
    // Every type gets the data-out terms; only chain-out types get the rest.
    gnx_kelt_wys_append_outputs(this, mac_out(MAC_DATA_OUT), m_data_out_width);
    if (!is_chain_out_type(get_wysiwyg_type())) return;
    // Always 18 loopback terms, though get_output_port_width reports 0 unless loopback is in use.
    // do_fix_up then grounds all 18 when loopback is off.
    gnx_kelt_wys_append_outputs(this, mac_out(MAC_LOOPBACK_OUT), 18);
    // Adder outputs get their stored widths; a width of 0 appends nothing.
    gnx_kelt_wys_append_outputs(this, mac_out(489), m_first_adder_0_width);
    gnx_kelt_wys_append_outputs(this, mac_out(490), m_first_adder_1_width);
    gnx_kelt_wys_append_outputs(this, mac_out(491), m_second_adder_width);
}

void GNX_KELT_WYSIWYG_MAC_OUT::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    // The clone shares the instance name pointer and receives the four output widths. The rest of
    // the state is copied by initialize_clone.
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
    // Base state first, then every listed field, which overwrites what the clone constructor set.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_MAC_COPY_FIELD)
}

void GNX_KELT_WYSIWYG_MAC_OUT::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_MAC_ASSERT_TEXT(visitor != nullptr, "visitor != 0");
    visitor->visit_gnx_kelt_wysiwyg_mac_out(this);
}

bool GNX_KELT_WYSIWYG_MAC_OUT::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    const auto* other_mac = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(other);
    // As for the multiplier, every listed field must be equal, and a non-block node casts to null.
    return other_mac != nullptr GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_MAC_SAME_FIELD);
}

bool GNX_KELT_WYSIWYG_MAC_OUT::mls_sweep(bool quiet)
{
    // No hierarchy is passed; do_fix_up does not use it.
    const bool fixed = do_fix_up(nullptr);
    const bool swept = GNX_KELT_WYSIWYG::mls_sweep(quiet);
    return fixed || swept;
}

// ---- widths ----

unsigned GNX_KELT_WYSIWYG_MAC_OUT::get_input_port_width(DB_INPUT_PORT_TYPE port) const
{
    // Clock and enable share one width, as on the multiplier.
    switch (int(port)) {
    case MAC_CLEAR_BUS: return m_clear_width;
    case MAC_CLOCK_BUS:
    case MAC_ENABLE_BUS: return m_clock_width;
    case MAC_DATA_A: return m_data_a_width;
    case MAC_DATA_B: return m_data_b_width;
    case MAC_DATA_C: return m_data_c_width;
    case MAC_DATA_D: return m_data_d_width;
    case MAC_CHAIN_IN: return m_chain_in_width;
    // Every other input reads as width 1.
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
    // Fixed-width inputs are reported, and nothing is stored.
    default: GNX_KELT_MAC_INTERNAL_ERROR("Cannot set port width for a non-variable port.");
    }
}

int GNX_KELT_WYSIWYG_MAC_OUT::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    switch (int(port)) {
    case MAC_DATA_OUT: return int(m_data_out_width);
    // Reports the loopback width as 18 only while loopback is in use, so the same atom can report
    // 0 or 18 as its mode changes.
    case MAC_LOOPBACK_OUT: return is_using_loopback() ? 18 : 0;
    case 489: return int(m_first_adder_0_width);
    case 490: return int(m_first_adder_1_width);
    case 491: return int(m_second_adder_width);
    // Unknown outputs read width 1 here, unlike the multiplier's 0.
    default: return 1;
    }
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_output_port_width(DB_OUTPUT_PORT_TYPE port, unsigned width)
{
    if (int(port) != MAC_DATA_OUT) GNX_KELT_MAC_INTERNAL_ERROR("Cannot set port width for a non-variable port.");
    m_data_out_width = width;
}

// ---- registers ----

std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::register_field(GNX_KELT_MAC_REG_ROLE role, int port)
{
#define GNX_KELT_MAC_THIS GNX_KELT_WYSIWYG_MAC_OUT
    // Built once from the output block's field list, including the bank rows. Those rows use the
    // bank number in place of a port.
    static constexpr MAC_REG_FIELD<GNX_KELT_WYSIWYG_MAC_OUT> rows[] = {GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_MAC_REG_ROW)};
#undef GNX_KELT_MAC_THIS
    return mac_find_register(rows, this, role, port);
}

const std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::register_field(GNX_KELT_MAC_REG_ROLE role, int port) const
{
    return const_cast<GNX_KELT_WYSIWYG_MAC_OUT*>(this)->register_field(role, port);
}

// Generates a getter and setter pair for one register role of input ports; both go through
// register_field and the -1 and dropped-write rules for missing rows.
#define GNX_KELT_MAC_OUT_REGISTER_ACCESS(GET, SET, ROLE)                                                               \
    int GNX_KELT_WYSIWYG_MAC_OUT::GET(DB_INPUT_PORT_TYPE port) const                                                   \
    {                                                                                                                  \
        return mac_read(register_field(ROLE, int(port)));                                                              \
    }                                                                                                                  \
    void GNX_KELT_WYSIWYG_MAC_OUT::SET(DB_INPUT_PORT_TYPE port, int index)                                             \
    {                                                                                                                  \
        mac_write(register_field(ROLE, int(port)), index);                                                             \
    }
// Input, pipeline and output registers of each input are three separate roles, each with its own
// clock and clear.
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_input_port_clock, set_input_port_clock, GNX_KELT_MAC_REG_IN_CLOCK)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_input_port_clear, set_input_port_clear, GNX_KELT_MAC_REG_IN_CLEAR)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_pipeline_clock, set_pipeline_clock, GNX_KELT_MAC_REG_PIPE_CLOCK)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_pipeline_clear, set_pipeline_clear, GNX_KELT_MAC_REG_PIPE_CLEAR)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_output_register_clock, set_output_register_clock, GNX_KELT_MAC_REG_OUTREG_CLOCK)
GNX_KELT_MAC_OUT_REGISTER_ACCESS(get_output_register_clear, set_output_register_clear, GNX_KELT_MAC_REG_OUTREG_CLEAR)
#undef GNX_KELT_MAC_OUT_REGISTER_ACCESS

bool GNX_KELT_WYSIWYG_MAC_OUT::overflow_uses_second_adder() const
{
    // True only while chain-out is in use and the enable_dsp_overflow_in_chainout_mode switch is
    // on (off by default).
    return is_using_chain_out() && cfg_is_on("enable_dsp_overflow_in_chainout_mode", false);
}

std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::output_port_field(DB_OUTPUT_PORT_TYPE port, bool clock)
{
    // Output-register fields are chosen here by port, not through the role table.
    switch (int(port)) {
    case MAC_DATA_OUT:
    case MAC_LOOPBACK_OUT:
    // Data out, loopback and port 488 share the data-out register, so setting the clock of one
    // sets all three.
    case 488: return clock ? &m_data_out_clock : &m_data_out_clear;
    case MAC_OVERFLOW:
        // In that case the overflow output uses the second-adder register instead of the data-out
        // register.
        if (overflow_uses_second_adder()) return clock ? &m_second_adder_clock : &m_second_adder_clear;
        return clock ? &m_data_out_clock : &m_data_out_clear;
    // Other outputs have no register: reads give -1 and writes are dropped.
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
    // Data out has 8 banks only in dynamic mode; every other case has 1.
    return (int(port) == MAC_DATA_OUT && mode_is_set(GNX_WYSIWYG_MAC_OUT_DYNAMIC)) ? 8 : 1;
}

unsigned GNX_KELT_WYSIWYG_MAC_OUT::get_output_bank_width(DB_OUTPUT_PORT_TYPE port) const
{
    // Integer division, so a 36-bit data out in dynamic mode gives 36/8 = 4 bits per bank, with
    // the remainder left over.
    if (int(port) == MAC_DATA_OUT) return m_data_out_width / get_num_output_banks(port);
    // Other ports have one bank as wide as the whole port, and a negative width reads 0.
    return unsigned(std::max(0, get_output_port_width(port)));
}

std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::output_bank_field(unsigned bank, bool clock)
{
    // Banks run from 0 to 7; a higher bank is reported.
    GNX_KELT_MAC_ASSERT_TEXT(bank <= 7, "invalid output bank");
    // Bank 0 is the data-out register itself, so it shares its clock and clear with the data-out,
    // loopback and 488 outputs.
    if (bank == 0) return clock ? &m_data_out_clock : &m_data_out_clear;
    // Banks 1 to 7 come from the bank rows of the register table. A bank without a row reads -1
    // and drops writes.
    return register_field(clock ? GNX_KELT_MAC_REG_BANK_CLOCK : GNX_KELT_MAC_REG_BANK_CLEAR, int(bank));
}

const std::int32_t* GNX_KELT_WYSIWYG_MAC_OUT::output_bank_field(unsigned bank, bool clock) const
{
    return const_cast<GNX_KELT_WYSIWYG_MAC_OUT*>(this)->output_bank_field(bank, clock);
}

int GNX_KELT_WYSIWYG_MAC_OUT::get_output_bank_clock(DB_OUTPUT_PORT_TYPE port, unsigned bank) const
{
    // Only data out has banks; for any other port, the bank number is ignored and its output
    // register is used.
    return int(port) == MAC_DATA_OUT ? mac_read(output_bank_field(bank, true)) : get_output_port_clock(port);
}
int GNX_KELT_WYSIWYG_MAC_OUT::get_output_bank_clear(DB_OUTPUT_PORT_TYPE port, unsigned bank) const
{
    return int(port) == MAC_DATA_OUT ? mac_read(output_bank_field(bank, false)) : get_output_port_clear(port);
}
void GNX_KELT_WYSIWYG_MAC_OUT::set_output_bank_clock(DB_OUTPUT_PORT_TYPE port, unsigned bank, int index)
{
    // The same routing as the getters, so a bank write to a port other than data out changes that
    // port's only register.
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
    // A missing field or one already at -1 counts as no change.
    if (field == nullptr || *field == -1) return false;
    *field = -1;
    return true;
}
}  // namespace

bool GNX_KELT_WYSIWYG_MAC_OUT::set_register_unused(DB_INPUT_PORT_TYPE port)
{
    // Frees every register of the input, both clock and clear: the input register here, then its
    // pipeline and output registers.
    bool changed = mac_unuse(register_field(GNX_KELT_MAC_REG_IN_CLOCK, int(port)));
    changed |= mac_unuse(register_field(GNX_KELT_MAC_REG_IN_CLEAR, int(port)));
    // |= keeps all three calls running even after an earlier change.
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
    // Frees whichever register output_port_field picks. For the overflow output, that may be the
    // second-adder register.
    bool changed = mac_unuse(output_port_field(port, true));
    changed |= mac_unuse(output_port_field(port, false));
    return changed;
}

int GNX_KELT_WYSIWYG_MAC_OUT::get_max_num_reg_control_signals() const
{
    // One control signal on single-control types, four on the others.
    return is_single_control_type(get_wysiwyg_type()) ? 1 : 4;
}

void GNX_KELT_WYSIWYG_MAC_OUT::get_reg_control_usage(std::vector<unsigned>* clocks_used,
                                                     std::vector<unsigned>* clears_used) const
{
    // Resizes the vectors to that count, so stale contents never leak into the count.
    mac_check_usage_vectors(clocks_used, clears_used, get_max_num_reg_control_signals());
    // Strict counting: a bad index is an internal error, and its validity answer is not used.
    add_clock_clear_usage(clocks_used, clears_used, true);
}

bool GNX_KELT_WYSIWYG_MAC_OUT::add_clock_clear_usage(std::vector<unsigned>* clocks, std::vector<unsigned>* clears,
                                                     bool strict) const
{
    bool valid = true;
    // Walks the fixed port order; counts add up the same way in any order.
    for (const MAC_USAGE_PORT& use : MAC_OUT_USAGE_ORDER) {
        // An output counts only its output-port register.
        if (use.output) {
            valid &= mac_count_use(get_output_port_clock(mac_out(use.port)), clocks, strict);
            valid &= mac_count_use(get_output_port_clear(mac_out(use.port)), clears, strict);
            continue;
        }
        const DB_INPUT_PORT_TYPE port = mac_in(use.port);
        // An input counts its input, pipeline and output registers. Where they share one clock
        // index, the count rises by up to three.
        for (int clock : {get_input_port_clock(port), get_pipeline_clock(port), get_output_register_clock(port)})
            valid &= mac_count_use(clock, clocks, strict);
        for (int clear : {get_input_port_clear(port), get_pipeline_clear(port), get_output_register_clear(port)})
            valid &= mac_count_use(clear, clears, strict);
    }
    return valid;
}

// ---- inversion and flags ----

bool gnx_kelt_mac_get_bit_in_dwords(std::uint32_t low, std::uint32_t mid, std::uint32_t high, unsigned bit)
{
    // For bit 40, dword_index is 1, so the middle word's bit 8 is read. Bits from 96 up are
    // reported.
    const unsigned dword_index = bit / MAC_DWORD_BITS;
    GNX_KELT_MAC_ASSERT_TEXT(dword_index < MAC_DWORDS, "*dword_index < DWORD_BITS");
    // Copies the three words so one index picks among them.
    const std::uint32_t words[MAC_DWORDS] = {low, mid, high};
    return (words[dword_index] >> (bit % MAC_DWORD_BITS)) & 1u;
}

void gnx_kelt_mac_set_bit_in_dwords(std::uint32_t* low, std::uint32_t* mid, std::uint32_t* high, unsigned bit,
                                    bool value)
{
    // The same word and bit selection as the reader.
    const unsigned dword_index = bit / MAC_DWORD_BITS;
    GNX_KELT_MAC_ASSERT_TEXT(dword_index < MAC_DWORDS, "*dword_index < DWORD_BITS");
    std::uint32_t* words[MAC_DWORDS] = {low, mid, high};
    std::uint32_t* dword_to_modify = words[dword_index];
    GNX_KELT_MAC_ASSERT_TEXT(dword_to_modify != nullptr, "dword_to_modify != 0");
    // Only the selected bit changes; its neighbours in the word are preserved.
    const std::uint32_t mask = 1u << (bit % MAC_DWORD_BITS);
    *dword_to_modify = value ? (*dword_to_modify | mask) : (*dword_to_modify & ~mask);
}

bool GNX_KELT_WYSIWYG_MAC_OUT::is_output_prog_invert(DB_OUTPUT_PORT_TYPE port, unsigned bit) const
{
    // Data out has one invert bit per output bit across the three words.
    if (int(port) == MAC_DATA_OUT)
        return gnx_kelt_mac_get_bit_in_dwords(m_data_out_prog_invert_low, m_data_out_prog_invert_mid,
                                              m_data_out_prog_invert_high, bit);
    // Overflow has a single flag; every other port reads false.
    if (int(port) == MAC_OVERFLOW) return m_overflow_prog_invert;
    return false;
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_output_prog_invert(DB_OUTPUT_PORT_TYPE port, unsigned bit, bool value)
{
    if (int(port) == MAC_DATA_OUT) {
        gnx_kelt_mac_set_bit_in_dwords(&m_data_out_prog_invert_low, &m_data_out_prog_invert_mid,
                                       &m_data_out_prog_invert_high, bit, value);
    } else if (int(port) == MAC_OVERFLOW) {
        m_overflow_prog_invert = value;
    } else if (value) {
        GNX_KELT_MAC_INTERNAL_ERROR("Trying to assign output prog-invert to invalid port on MAC_OUT");
    }
}

bool GNX_KELT_WYSIWYG_MAC_OUT::is_input_port_forced_to_zero(DB_INPUT_PORT_TYPE port) const
{
    // Only data A and C carry a forced-to-zero flag; other ports read false, and setting them does
    // nothing.
    if (int(port) == MAC_DATA_A) return m_data_a_forced_to_zero;
    if (int(port) == MAC_DATA_C) return m_data_c_forced_to_zero;
    return false;
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_input_port_forced_to_zero(DB_INPUT_PORT_TYPE port, bool value)
{
    if (int(port) == MAC_DATA_A) m_data_a_forced_to_zero = value;
    if (int(port) == MAC_DATA_C) m_data_c_forced_to_zero = value;
}

bool* GNX_KELT_WYSIWYG_MAC_OUT::grounded_flag(DB_INPUT_PORT_TYPE data_port, DB_INPUT_PORT_TYPE sign_port)
{
    // Rows follow data A to D, and columns follow sign A and B.
    bool* const flags[4][2] = {
        {&m_multa_signa_internally_grounded, &m_multa_signb_internally_grounded},
        {&m_multb_signa_internally_grounded, &m_multb_signb_internally_grounded},
        {&m_multc_signa_internally_grounded, &m_multc_signb_internally_grounded},
        {&m_multd_signa_internally_grounded, &m_multd_signb_internally_grounded},
    };
    // Data C (14) with sign B (172) gives data 2 and sign 1, which selects multc_signb.
    const int data = int(data_port) - MAC_DATA_A;
    const int sign = int(sign_port) - MAC_SIGN_A;
    // Any other pair has no flag: reads answer false, and writes are dropped.
    if (data < 0 || data > 3 || sign < 0 || sign > 1) return nullptr;
    return flags[data][sign];
}

bool GNX_KELT_WYSIWYG_MAC_OUT::is_input_port_internally_grounded(DB_INPUT_PORT_TYPE data_port,
                                                                 DB_INPUT_PORT_TYPE sign_port) const
{
    const bool* flag = const_cast<GNX_KELT_WYSIWYG_MAC_OUT*>(this)->grounded_flag(data_port, sign_port);
    // A missing flag reads false.
    return flag != nullptr && *flag;
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_input_port_internally_grounded(DB_INPUT_PORT_TYPE data_port,
                                                                  DB_INPUT_PORT_TYPE sign_port, bool value)
{
    if (bool* flag = grounded_flag(data_port, sign_port)) *flag = value;
}

// ---- settings ----

GNX_MAC_ADDER_MODE_ENUM GNX_KELT_WYSIWYG_MAC_OUT::get_first_adder_mode(DB_INPUT_PORT_TYPE port) const
{
    // Data A selects first adder 0 and data C first adder 1.
    if (int(port) == MAC_DATA_A) return GNX_MAC_ADDER_MODE_ENUM(m_first_adder_0_mode);
    if (int(port) == MAC_DATA_C) return GNX_MAC_ADDER_MODE_ENUM(m_first_adder_1_mode);
    // Every other port reads mode 0.
    return GNX_MAC_ADDER_MODE_ENUM(0);
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_first_adder_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ADDER_MODE_ENUM mode)
{
    if (int(port) == MAC_DATA_A)
        m_first_adder_0_mode = mode;
    else if (int(port) == MAC_DATA_C)
        m_first_adder_1_mode = mode;
    else
        GNX_KELT_MAC_INTERNAL_ERROR("Cannot set adder mode for a non-variable port.");
}

GNX_MAC_ADDER_MODE_ENUM GNX_KELT_WYSIWYG_MAC_OUT::get_second_adder_mode(DB_INPUT_PORT_TYPE port) const
{
    // Only data A has a second-adder mode; other ports read mode 0.
    return int(port) == MAC_DATA_A ? GNX_MAC_ADDER_MODE_ENUM(m_acc_adder_operation) : GNX_MAC_ADDER_MODE_ENUM(0);
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_second_adder_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ADDER_MODE_ENUM mode)
{
    if (int(port) != MAC_DATA_A) GNX_KELT_MAC_INTERNAL_ERROR("Cannot set adder mode for a non-variable port.");
    m_acc_adder_operation = mode;
}

unsigned GNX_KELT_WYSIWYG_MAC_OUT::get_round_saturate_width(DB_INPUT_PORT_TYPE port) const
{
    // Ports 285 and 291 hold the round and saturate widths, and 548 and 549 their chain-out forms.
    switch (int(port)) {
    case 285: return m_round_width;
    case 291: return m_saturate_width;
    case 548: return m_round_chain_out_width;
    case 549: return m_saturate_chain_out_width;
    // Any other port reads 15.
    default: return 15;
    }
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_round_saturate_width(DB_INPUT_PORT_TYPE port, unsigned width)
{
    switch (int(port)) {
    case 285: m_round_width = width; break;
    case 291: m_saturate_width = width; break;
    case 548: m_round_chain_out_width = width; break;
    case 549: m_saturate_chain_out_width = width; break;
    default: GNX_KELT_MAC_INTERNAL_ERROR("Cannot set round/saturate width for a non-variable port.");
    }
}

GNX_MAC_ROUND_MODE_ENUM GNX_KELT_WYSIWYG_MAC_OUT::get_round_mode(DB_INPUT_PORT_TYPE port) const
{
    if (int(port) == 285) return GNX_MAC_ROUND_MODE_ENUM(m_round_mode);
    if (int(port) == 548) return GNX_MAC_ROUND_MODE_ENUM(m_round_chain_out_mode);
    // Ports other than 285 and 548 read round mode 1.
    return GNX_MAC_ROUND_MODE_ENUM(1);
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_round_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ROUND_MODE_ENUM mode)
{
    if (int(port) == 285)
        m_round_mode = mode;
    else if (int(port) == 548)
        m_round_chain_out_mode = mode;
    else
        GNX_KELT_MAC_INTERNAL_ERROR("Cannot set round mode for a non-variable port.");
}

GNX_MAC_SATURATE_MODE_ENUM GNX_KELT_WYSIWYG_MAC_OUT::get_saturate_mode(DB_INPUT_PORT_TYPE port) const
{
    if (int(port) == 291) return GNX_MAC_SATURATE_MODE_ENUM(m_saturate_mode);
    if (int(port) == 549) return GNX_MAC_SATURATE_MODE_ENUM(m_saturate_chain_out_mode);
    // Ports other than 291 and 549 read saturate mode 0.
    return GNX_MAC_SATURATE_MODE_ENUM(0);
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_saturate_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_SATURATE_MODE_ENUM mode)
{
    if (int(port) == 291)
        m_saturate_mode = mode;
    else if (int(port) == 549)
        m_saturate_chain_out_mode = mode;
    else
        GNX_KELT_MAC_INTERNAL_ERROR("Cannot set saturate mode for a non-variable port.");
}

// ---- queries ----

bool GNX_KELT_WYSIWYG_MAC_OUT::is_mixed_modes_in_one_mac_block_supported() const
{
    // Mixed modes follow either chain-out or loadable-accumulator support.
    return is_chain_out_supported() || is_loadable_accum_supported();
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_dynamic_mode_supported() const
{
    return type_is(get_wysiwyg_type(), {GNX_TOLV_MAC_OUT_ENUM});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_output_prog_invert_supported() const
{
    return type_is(get_wysiwyg_type(), {GNX_DVN_MAC_OUT_ENUM});
}

namespace {
// True when any listed mode bit is set on the atom; an empty list answers false.
bool mac_mode_has_any(const GNX_KELT_WYSIWYG* wys, std::initializer_list<unsigned> bits)
{
    for (unsigned bit : bits)
        if (wys->mode_is_set(bit)) return true;
    return false;
}
}  // namespace

bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_rounding() const
{
    // Rounding is used only where loadable accumulators are supported, in modes 99, 92, 94 or 96.
    return is_loadable_accum_supported() && mac_mode_has_any(this, {99, 92, 94, 96});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_saturation() const
{
    // Saturation needs loadable-accumulator support and mode 99 or 92.
    return is_loadable_accum_supported() && mac_mode_has_any(this, {99, 92});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_loadable_accum() const
{
    if (!is_loadable_accum_supported()) return false;
    // Mode 92 counts only when both data A and B have a width; mode 99 counts whatever the widths.
    return mode_is_set(99) || (mode_is_set(92) && m_data_a_width != 0 && m_data_b_width != 0);
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_configurable_rounding() const
{
    // Configurable rounding needs chain-out support and one of modes 91 to 97.
    return is_chain_out_supported() && mac_mode_has_any(this, {91, 92, 93, 94, 95, 96, 97});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_shift_mode() const
{
    return is_chain_out_supported() && mode_is_set(100);
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_operand_swapping() const
{
    return is_chain_out_supported() && mac_mode_has_any(this, {98, 100, 101});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_internal_test_mode() const
{
    // Internal test mode also needs the dsp_enable_internal_test_mode switch, which is off by
    // default.
    return is_chain_out_supported() && mode_is_set(98) && cfg_is_on("dsp_enable_internal_test_mode", false);
}

unsigned GNX_KELT_WYSIWYG_MAC_OUT::operation_mode_bit() const
{
    // The first set bit from OUTPUT_ONLY to DOUBLE; when several are set, the lowest wins.
    for (unsigned bit = GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY; bit <= GNX_WYSIWYG_MAC_OUT_DOUBLE; ++bit)
        if (mode_is_set(bit)) return bit;
    // 0 means no operation-mode bit is set, and do_fix_up then changes nothing.
    return 0;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::operation_mode_option_is(std::initializer_list<const char*> values) const
{
    // Without a name or option, no mode matches.
    const HDB_INSTANCE_NAME* name = get_instance_name();
    if (name == nullptr) return false;
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, WYS_DV_OPERATION_MODE, 1);
    if (option == nullptr || option->get_value_str() == nullptr) return false;
    // Case-insensitive comparison against each listed value.
    for (const char* value : values)
        if (gen_stricmp(option->get_value_str(), value) == 0) return true;
    return false;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_chain_out() const
{
    if (!is_chain_out_supported()) return false;
    // Once any mode bit is set, only the bits decide, and the option text is ignored.
    if (operation_mode_bit() != 0)
        return mode_is_set(GNX_WYSIWYG_MAC_OUT_ACCUMULATOR_CHAIN_OUT) ||
               mode_is_set(GNX_WYSIWYG_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT);
    // With no mode bit set, the operation-mode option text decides instead.
    return operation_mode_option_is(
        {WYS_OBRUM_MAC_OUT_ACCUMULATOR_CHAIN_OUT, WYS_OBRUM_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT});
}

bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_loopback() const
{
    if (!is_chain_out_supported()) return false;
    // The same bit-first, text-second rule as chain-out.
    if (operation_mode_bit() != 0) return mode_is_set(GNX_WYSIWYG_MAC_OUT_LOOPBACK);
    return operation_mode_option_is({WYS_OBRUM_MAC_OUT_LOOPBACK});
}

// ---- clean-up and fix-up ----

bool GNX_KELT_WYSIWYG_MAC_OUT::disconnect_unused_bus_ports(DB_INPUT_PORT_TYPE port)
{
    // Disconnects input terms from index `width` onward; a width of 0 cuts the whole port.
    return gnx_kelt_wys_disconnect_inputs_beyond_port_width(this, port, mac_first_index(get_input_port_width(port)));
}

bool GNX_KELT_WYSIWYG_MAC_OUT::disconnect_unused_bus_ports(DB_OUTPUT_PORT_TYPE port)
{
    // A negative width counts as 0; terms beyond the width are grounded.
    return gnx_kelt_wys_ground_outputs_beyond_port_width(
        this, port, mac_first_index(std::uint32_t(std::max(0, get_output_port_width(port)))));
}

bool GNX_KELT_WYSIWYG_MAC_OUT::do_fix_up(GNX_KELT_HIERARCHY*)
{
    // Everything below depends on one operation-mode bit.
    const unsigned mode_bit = operation_mode_bit();
    if (mode_bit == 0) {
        gnx_kelt_debug_print(2, "MAC_OUT:%s has no operation mode; left unchanged", mac_name_text(this).c_str());
        return false;
    }
    bool changed = false;

    // Inputs of width 1 whose bit 0 is unused or tied to GND get width 0. Their terms are then cut
    // by the bus step further down.
    for (int port : {MAC_DATA_A, MAC_DATA_B, MAC_DATA_C, MAC_DATA_D, MAC_CLOCK_BUS, MAC_ENABLE_BUS, MAC_CLEAR_BUS,
                     MAC_CHAIN_IN}) {
        // Clock and enable share one width. Zeroing the clock width here also zeroes enable, whose
        // later iteration then sees width 0 and is skipped.
        if (get_input_port_width(mac_in(port)) != 1) continue;
        const GNX_KELT_ITERM* iterm = get_iterm_by_type(mac_in(port), 0);
        // Only a driven, non-GND bit 0 keeps the port's width at 1.
        if (in_use(iterm) && !iterm->is_gnd()) continue;
        set_input_port_width(mac_in(port), 0);
        changed = true;
    }

    // Test mode adds the row's extra features and also keeps several features below that the mode
    // would otherwise lose.
    const bool test_mode = is_using_internal_test_mode();
    std::uint32_t features = 0;
    // Each mode bit has one row, so at most one row sets the mask; a bit without a row leaves it
    // empty.
    for (const MAC_MODE_FEATURES& row : MAC_MODE_FEATURE_TABLE) {
        if (row.bit != mode_bit) continue;
        features = row.features | (test_mode ? row.test_mode_features : 0);
    }
    // Clears `feature` from the mask unless `condition` holds; nothing is ever added back.
    auto keep = [&features](std::uint32_t feature, bool condition) {
        if (!condition) features &= ~feature;
    };
    // The per-adder round features come from the add/sub features before the type filter. A type
    // without dynamic add/sub loses ADDSUB0 below, yet still keeps ROUND0 when rounding is in use.
    if (features & F_ADDSUB0) features |= F_ROUND0;
    if (features & F_ADDSUB1) features |= F_ROUND1;
    const GNX_WYSIWYG_TYPE type = get_wysiwyg_type();
    // Each keep is independent, so a feature dropped by any test stays dropped.
    keep(F_ROUND0 | F_ROUND1, is_using_rounding());
    keep(F_ROUND, is_using_configurable_rounding() || test_mode);
    keep(F_SATURATE, is_using_saturation() || is_using_configurable_saturation() || test_mode);
    // On a chain-out type in mode 94, this drops MULTAB and the next line drops ADDSUB0. SIGNS and
    // ADDER0PIPE remain, ROUND remains only with configurable rounding, and SATURATE remains only
    // with a saturation test.
    keep(F_MULTAB | F_MULTCD, is_loadable_accum_type(type));
    keep(F_ADDSUB0 | F_ADDSUB1, is_dynamic_add_sub_type(type));
    keep(F_CHAINOUT, is_using_chain_out() || test_mode);
    keep(F_SHIFT, (is_chain_out_type(type) && mode_is_set(GNX_WYSIWYG_MAC_OUT_SHIFT)) || test_mode);
    keep(F_LOOPBACK, is_using_loopback() || test_mode);
    // The adder pipeline and second-adder registers survive only on chain-out types.
    keep(F_ADDER0PIPE | F_ADDER1PIPE | F_ADDER2REG, is_chain_out_type(type));

    // Registers are freed before the usage count below, so control-bus bits used only by freed
    // registers are released in this same sweep.
    for (const MAC_FEATURE_PORTS& row : MAC_UNUSED_REGISTER_TABLE) {
        if (features & row.feature) continue;
        // Every nonzero port of a row whose feature is off loses all its input, pipeline and
        // output registers.
        for (int port : row.ports)
            if (port != 0) changed |= set_register_unused(mac_in(port));
    }
    // The pipeline register of data A goes with ADDER0PIPE, and that of data C with ADDER1PIPE.
    // The output register of data A goes with ADDER2REG.
    if (!(features & F_ADDER0PIPE)) changed |= set_pipeline_register_unused(mac_in(MAC_DATA_A));
    if (!(features & F_ADDER1PIPE)) changed |= set_pipeline_register_unused(mac_in(MAC_DATA_C));
    if (!(features & F_ADDER2REG)) changed |= set_output_register_unused(mac_in(MAC_DATA_A));

    // Skipped when a register index lies outside the control signals, as for the multiplier.
    std::vector<unsigned> clocks, clears;
    if (mac_usage_for_fix_up(this, clocks, clears, &GNX_KELT_WYSIWYG_MAC_OUT::add_clock_clear_usage))
        changed |= mac_fix_up_control_ports(this, clocks, clears);

    // Each listed control input is needed exactly when its feature survived: needed ones are tied
    // when undriven, others released.
    for (const MAC_SINGLE_PORT& row : MAC_SINGLE_PORT_TABLE)
        changed |= gnx_kelt_mac_fix_up_single_port(this, mac_in(row.port), row.tie_high, (features & row.feature) != 0);

    // Data buses are cut at their widths, including ports whose width was zeroed above.
    for (int port : {MAC_DATA_A, MAC_DATA_B, MAC_DATA_C, MAC_DATA_D})
        changed |= disconnect_unused_bus_ports(mac_in(port));
    changed |= disconnect_unused_bus_ports(mac_out(MAC_DATA_OUT));
    changed |= disconnect_unused_bus_ports(mac_in(MAC_CHAIN_IN));
    // Loopback reports width 0 when not in use, so all 18 loopback terms are grounded then.
    changed |= disconnect_unused_bus_ports(mac_out(MAC_LOOPBACK_OUT));

    // Called only for its report; the answer is always false.
    gnx_kelt_mac_check_port_map(this);
    return changed;
}

// ---- free functions ----

void gnx_kelt_mac_get_reg_control_usage(const GNX_KELT_WYSIWYG* wys, std::vector<unsigned>* clocks_used,
                                        std::vector<unsigned>* clears_used)
{
    // Dispatches by cast: a multiplier first, then an output block.
    if (const auto* mult = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(wys))
        return mult->get_reg_control_usage(clocks_used, clears_used);
    if (const auto* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(wys))
        return block->get_reg_control_usage(clocks_used, clears_used);
    // A node that is neither kind is an internal error, and the usage vectors are left untouched.
    GNX_KELT_MAC_INTERNAL_ERROR("wys not mac_mult or mac_out");
}

bool gnx_kelt_mac_is_input_port_registered(const GNX_KELT_WYSIWYG* wys, DB_INPUT_PORT_TYPE port)
{
    if (const auto* mult = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(wys))
        return mult->is_input_port_registered(port);
    if (const auto* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(wys))
        return block->is_input_port_registered(port);
    GNX_KELT_MAC_INTERNAL_ERROR("wys not mac_mult or mac_out");
}

bool gnx_kelt_mac_is_output_port_registered(const GNX_KELT_WYSIWYG* wys, DB_OUTPUT_PORT_TYPE port)
{
    if (const auto* mult = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(wys))
        return mult->is_output_port_registered(port);
    if (const auto* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(wys))
        return block->is_output_port_registered(port);
    GNX_KELT_MAC_INTERNAL_ERROR("wys not mac_mult or mac_out");
}
