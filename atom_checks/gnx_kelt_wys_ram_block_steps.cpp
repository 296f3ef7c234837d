// The block-RAM legality steps that the families share.

#include "gnx_kelt_wys_ram_block_steps.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <cstring>

namespace gnx_kelt_legality::ram_block {

const PORT_NAMES PORT_A_NAMES{"Port A",
                              WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH,
                              WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH,
                              WYS_DVN_EC_PORT_A_FIRST_ADDRESS,
                              WYS_DVN_EC_PORT_A_LAST_ADDRESS,
                              WYS_DVN_EC_PORT_A_DATA_WIDTH,
                              WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER,
                              WYS_DVN_EC_PORT_A_ADDRESS_WIDTH,
                              WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH,
                              WYS_DVN_EC_PORT_A_BYTEENA_WIDTH,
                              WYS_DVN_EC_PORT_A_BYTE_SIZE,
                              "Port A, Address",
                              "Port A, Address2",
                              "Port A, DataIn",
                              "Port A, Byte-Enable Masks"};
const PORT_NAMES PORT_B_NAMES{"Port B",
                              WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH,
                              WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH,
                              WYS_DVN_EC_PORT_B_FIRST_ADDRESS,
                              WYS_DVN_EC_PORT_B_LAST_ADDRESS,
                              WYS_DVN_EC_PORT_B_DATA_WIDTH,
                              WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER,
                              WYS_DVN_EC_PORT_B_ADDRESS_WIDTH,
                              WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH,
                              WYS_DVN_EC_PORT_B_BYTEENA_WIDTH,
                              WYS_DVN_EC_PORT_B_BYTE_SIZE,
                              "Port B, Address",
                              "Port B, Address2",
                              "Port B, DataIn",
                              "Port B, Byte-Enable Masks"};

namespace {

// Vocabulary ids of the parameters read by id.
constexpr WYS_PARAM_TYPE RAM_STEPS_ECC_ENABLE = WYS_PARAM_TYPE(2938);
constexpr WYS_PARAM_TYPE RAM_STEPS_ECC_PIPELINE = WYS_PARAM_TYPE(2887);
constexpr WYS_PARAM_TYPE RAM_STEPS_MIXED_RDW = WYS_PARAM_TYPE(7789);
constexpr WYS_PARAM_TYPE RAM_STEPS_BIST_ENABLE = WYS_PARAM_TYPE(1020);

// Compares the family, converted to int, against both places of the set with a linear search,
// because profiles store the families of a row as plain ints.
bool ram_steps_in_set(const GNX_KELT_FAMILY_SET& set, DEV_FAMILY_ENUM family)
{
    return std::find(set.begin(), set.end(), int(family)) != set.end();
}

// Reads each profile switch from the configuration once, default off, and keeps the profile's
// order so that entry [0] is the silencing switch the constructor tests; switch_on searches this
// list instead of the configuration.
std::vector<std::pair<const char*, bool>> ram_steps_read_switches(const GNX_KELT_RAM_BLOCK_PROFILE& profile)
{
    std::vector<std::pair<const char*, bool>> values;
    for (const char* name : profile.switches) values.emplace_back(name, cfg_is_on(name, false));
    return values;
}

// Builds the limit text for the bad-parameter message in byte_size_rules; for example, limit 9
// gives "no larger than 9".
std::string ram_steps_no_larger_than(int limit) { return "no larger than " + std::to_string(limit); }
// A null symbol gives an empty string, so message arguments are never built from a null name.
std::string ram_steps_symbol_text(const VLSYM& name) { return name.is_null() ? std::string() : name.get_name(); }
// Multiplies in 64 bits so that, for example, 65536 words of 65536 bits cannot wrap in 32 bits and
// slip under a capacity or size comparison.
std::uint64_t ram_steps_size(std::uint32_t a, std::uint32_t b) { return std::uint64_t(a) * b; }

}  // namespace

// Counts this atom's used input terms of the given port type, passing along the width read from
// width_name (0 when that parameter is absent) to the counting helper.
std::uint32_t used_byte_enables(GNX_KELT_WYSIWYG* atom, const char* width_name, int port)
{
    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    const unsigned width = gnx_kelt_wys_get_uint_param_or_default(atom, width_name, "", 0);
    return gnx_kelt_count_used_iterms_of_port_type(terms, {std::uint32_t(port), width});
}

// Reports nothing unless the ECC output has fanout; the message names the output by the port-map
// name for this atom type and names the ECC-enable parameter that is off.
void report_ecc_output_without_ecc(const REPORTER& report, const GNX_KELT_WYSIWYG* atom,
                                   const GNX_KELT_OTERM* ecc_out, const std::string& name)
{
    if (!has_fanout(ecc_out)) return;
    const GNX_WYSIWYG_PORT_MAP port = WYS_INFO::get_output_port_map_value(
        atom->get_wysiwyg_type(), DB_OUTPUT_PORT_TYPE(RAM_OUTPUT_PORTS[ECC_OUT].port), DEV_PHYS_IMPL_DEFAULT);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_connection_reason, name, ram_steps_symbol_text(port.port_name),
           param_name(atom, RAM_STEPS_ECC_ENABLE));
}

// Members are built in declaration order, so m_switches must stay declared before m_report, which
// is told here whether switch [0] is on; capacity and address limit start at the profile defaults,
// and block_type may replace them.
RAM_BLOCK_STEPS::RAM_BLOCK_STEPS(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                 const GNX_KELT_RAM_BLOCK_PROFILE& profile)
    : m_visitor(visitor), m_atom(atom), m_profile(profile), m_switches(ram_steps_read_switches(profile)),
      m_report(visitor, atom, !m_switches.empty() && m_switches[0].second), m_capacity(profile.default_capacity),
      m_address_limit(profile.default_address_limit)
{
}

// Only the first term (index 0) of each port type is fetched; inputs come from the family's table,
// outputs always from RAM_OUTPUT_PORTS, and labels are kept for messages.
void RAM_BLOCK_STEPS::take_ports(std::span<const RAM_PORT_ROW> inputs)
{
    for (const RAM_PORT_ROW& row : inputs) {
        m_in[row.role] = m_atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(row.port), 0);
        m_in_port[row.role] = row.port;
        m_in_label[row.role] = row.label;
    }
    for (const RAM_PORT_ROW& row : RAM_OUTPUT_PORTS)
        m_out[row.role] = m_atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(row.port), 0);
}

// Must run before the other steps, which read the terms, counts, name and connectivity flag
// gathered here.
void RAM_BLOCK_STEPS::set_up(std::span<const RAM_PORT_ROW> inputs)
{
    take_ports(inputs);
    const std::span<GNX_KELT_ITERM* const> terms{m_atom->begin_const_iterm(), m_atom->end_const_iterm()};
    // Counts every term of a port type, unlike used_byte_enables, which counts only used terms.
    auto count = [&](int port) { return gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(port)); };
    m_a.used_byte_enables = used_byte_enables(m_atom, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, 173);
    m_b.used_byte_enables = used_byte_enables(m_atom, WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, 174);
    // The data and address term counts are compared with the declared widths in
    // port_depth_and_width, address_range, data_width and the address-line steps.
    m_a.data_terms = count(83);
    m_b.data_terms = count(95);
    m_a.address_terms = count(109);
    m_b.address_terms = count(110);
    m_a.address2_terms = count(3653);
    m_b.address2_terms = count(3652);
    m_parity_terms = count(3651);
    m_name = check_name(m_atom);
    m_connectivity_off = connectivity_off(m_atom);
}

// A null name is off, so a kind or family with no unchecked switch is always checked; a name not
// in the profile's list is off even if the configuration turns it on, and the first equal name
// wins.
bool RAM_BLOCK_STEPS::switch_on(const char* name) const
{
    if (name == nullptr) return false;
    for (const auto& [switch_name, on] : m_switches)
        if (std::strcmp(switch_name, name) == 0) return on;
    return false;
}

// Gives the port-map display name of a role's input port type for this atom type; the stall rule
// in apply puts it in its message.
std::string RAM_BLOCK_STEPS::input_port_map_name(int role) const
{
    return ram_steps_symbol_text(WYS_INFO::get_input_port_map_value(m_atom->get_wysiwyg_type(),
                                                                    DB_INPUT_PORT_TYPE(m_in_port[role]),
                                                                    DEV_PHYS_IMPL_DEFAULT)
                                     .port_name);
}

// Joins the first- and last-address parameter names with " and " for the inconsistent-parameters
// message in address_width.
std::string RAM_BLOCK_STEPS::range_names(const PORT_NAMES& names)
{
    return std::string(names.first) + " and " + names.last;
}

// Always adds the interleave width and offset parameter names after the two given names.
void RAM_BLOCK_STEPS::inconsistent_bits(const char* first, const char* second)
{
    m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params2, m_name, first, second,
             WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS);
}

// The first kind whose value equals the block-type parameter wins; its capacity and address limit
// apply and m_explicit_block is set even when the family is unsupported and reported; with no
// match the constructor's defaults stay.
void RAM_BLOCK_STEPS::block_type()
{
    const std::optional<std::string> value = param(WYS_DVN_EC_RAM_BLOCK_TYPE);
    for (const GNX_KELT_RAM_BLOCK_KIND& kind : m_profile.block_kinds) {
        if (!equals(value, kind.value)) continue;
        if (!switch_on(kind.unchecked_switch) && !ram_steps_in_set(kind.families, m_visitor.m_family))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_block_type, *value, m_name);
        m_explicit_block = true;
        m_capacity = kind.capacity;
        m_address_limit = kind.address_limit;
        return;
    }
}

// Later steps read these flags (feed_through_and_layout, port_a_output_registers, holds,
// logical_name_and_interleave), so the mode must be set first.
void RAM_BLOCK_STEPS::set_mode(const RAM_MODE_ROW& mode)
{
    m_mode = mode.code;
    m_width_limit = mode.width_limit;
    m_writes = mode.writes;
    m_a_reads = mode.a_reads;
    m_b_writes = mode.b_writes;
    m_dual = mode.dual;
}

void RAM_BLOCK_STEPS::feed_through_and_layout()
{
    // An absent parameter is not checked; old-data feed-through needs dual mode, and constrained
    // don't-care is refused in every mode.
    if (const auto feed = param(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE)) {
        const char* p = WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE;
        if (equals(*feed, WYS_DVN_EC_MIXED_PORT_FEED_OLD) && !m_dual) illegal(p);
        if (equals(*feed, WYS_DVN_EC_MIXED_PORT_FEED_CONSTRAINED_DONT_CARE)) illegal(p);
    }
    file_layout();
}

// Port A layout is always accepted, port B layout only in dual mode, and any other value is a bad
// value; an absent parameter passes.
void RAM_BLOCK_STEPS::file_layout()
{
    if (const auto layout = param(WYS_DVN_EC_FILE_LAYOUT)) {
        if (!equals(*layout, WYS_DVN_EC_FILE_LAYOUT_PORT_A) &&
            !(m_dual && equals(*layout, WYS_DVN_EC_FILE_LAYOUT_PORT_B)))
            bad_value(WYS_DVN_EC_FILE_LAYOUT);
    }
}

// An absent logical name is reported as unspecified, and an empty one as a bad value.
void RAM_BLOCK_STEPS::logical_name_and_interleave()
{
    const auto name = param(WYS_DV_EC_LOGICAL_RAM_NAME);
    if (!name)
        unspecified(WYS_DV_EC_LOGICAL_RAM_NAME);
    else if (name->empty())
        bad_value(WYS_DV_EC_LOGICAL_RAM_NAME);

    // The interleave width must lie from 1 to the mode's width limit; for example, with a limit of
    // 40 a width of 41 is a bad value.
    if (const auto width = param(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS)) {
        m_interleave_width = parse_u32(*width, m_interleave_width);
        if (m_interleave_width == 0 || m_interleave_width > m_width_limit)
            bad_value(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS);
    }
    if (const auto offset = param(WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS)) {
        m_interleave_offset = parse_u32(*offset, m_interleave_offset);
        if (m_interleave_offset == 0) bad_value(WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS);
    }
    // Runs even when neither interleave parameter was given, comparing the member values; for
    // example, width 8 with offset 4 is reported, because the chunks would overlap.
    if (m_interleave_offset < m_interleave_width)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS,
                 WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, m_name);
}

// A parameter that port B must have while in use and must leave at 0 (or
// below `limit`) otherwise. Reads the value into `value`; false when nothing
// more is to be checked.
bool RAM_BLOCK_STEPS::read_port_value(const char* p, bool in_mode, std::uint32_t& value, std::uint32_t limit)
{
    const auto text = param(p);
    if (!text) {
        if (in_mode) unspecified(p);
        return false;
    }
    value = parse_u32(*text, value);
    // In mode, the caller checks further; out of mode, the value must stay below limit, so with
    // limit 2 (as data_width passes) 0 and 1 pass and 2 is illegal.
    if (in_mode) return true;
    if (value >= limit) illegal(p);
    return false;
}

void RAM_BLOCK_STEPS::port_depth_and_width(PORT_STATE& port, const PORT_NAMES& names, bool in_mode)
{
    // The shift is true when depth-1 fits in one bit fewer than the address terms, which means
    // there are more lines than the depth needs; for example, depth 256 with 9 terms gives 255>>8
    // = 0, a mismatch, while 8 terms give 1. The &31 keeps the shift under 32 bits.
    if (read_port_value(names.depth, in_mode, port.depth) && connectivity() && port.address_terms > 0 &&
        ((port.depth - 1) >> ((port.address_terms - 1) & 31u)) == 0)
        mismatch(names.address_role, names.depth);
    // A zero logical width is a bad value only when the port is in the mode, since only then does
    // read_port_value return true.
    if (read_port_value(names.width, in_mode, port.width) && port.width == 0) bad_value(names.width);
}

// Clock and clear flags are set even when the value is illegal; naming clock0, clock1 or either
// profile clear while port A does not read is illegal.
void RAM_BLOCK_STEPS::port_a_output_registers()
{
    const auto& [first_clear, second_clear] = m_profile.clear_values;
    if (const auto clock = param(WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK)) {
        const bool clock0 = equals(*clock, WYS_DV_CLOCK0);
        const bool clock1 = equals(*clock, WYS_DV_CLOCK1);
        if (clock0) m_a_output_on_clk0 = true;
        if (clock1) m_clk1_used = true;
        if ((clock0 || clock1) && !m_a_reads) illegal(WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK);
    }
    if (const auto clear = param(WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR)) {
        const bool first = equals(*clear, first_clear);
        const bool second = equals(*clear, second_clear);
        m_clear_used[0] |= first;
        m_clear_used[1] |= second;
        if ((first || second) && !m_a_reads) illegal(WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR);
    }
}

// Maps a row condition to the current mode flags or port-B use; any value not listed yields false.
bool RAM_BLOCK_STEPS::holds(WHEN when) const
{
    switch (when) {
    case NEVER: return false;
    case ALWAYS: return true;
    case IF_B_WRITES: return m_b_writes;
    case IF_DUAL: return m_dual;
    case IF_B_BE_IN_USE: return in_use(m_in[B_BE]);
    case IF_B_WE_IN_USE_AND_B_WRITES: return in_use(m_in[B_WE]) && m_b_writes;
    case IF_B_RE_IN_USE_AND_DUAL: return in_use(m_in[B_RE]) && m_dual;
    case IF_B_BE_DRIVEN_AND_B_WRITES: return driven(m_in[B_BE]) && m_b_writes;
    }
    return false;
}

// An absent parameter is reported only when absent_reported holds; a present one whose counts
// condition fails is illegal and sets no flags.
void RAM_BLOCK_STEPS::port_b_register(const PORT_B_REGISTER_ROW& row)
{
    const auto value = param(row.param);
    if (!value) {
        if (holds(row.absent_reported)) unspecified(row.param);
        return;
    }
    if (!holds(row.counts)) {
        illegal(row.param);
        return;
    }
    const bool clock0 = equals(*value, WYS_DV_CLOCK0);
    const bool clock1 = equals(*value, WYS_DV_CLOCK1);
    const bool first_clear = equals(*value, m_profile.clear_values[0]);
    const bool second_clear = equals(*value, m_profile.clear_values[1]);
    switch (row.effect) {
    case INPUT_CLOCK:
        m_b_on_clk0 |= clock0;
        // The chained assignment marks both that clock1 is in use and that port B's input is on
        // clock1.
        if (clock1) m_clk1_used = m_b_on_clk1 = true;
        break;
    case OUTPUT_CLOCK:
        m_b_output_on_clk0 |= clock0;
        if (clock1) m_clk1_used = m_b_output_on_clk1 = true;
        break;
    case CLEAR:
        m_clear_used[0] |= first_clear;
        m_clear_used[1] |= second_clear;
        break;
    }
    // Clear rows count only the two clear values and clock rows only clock0 or clock1, so other
    // values are never refused by only_in_dual.
    const bool named = row.effect == CLEAR ? first_clear || second_clear : clock0 || clock1;
    if (row.only_in_dual && named && !m_dual) illegal(row.param);
}

// The depth must already be read, because last must be below it; for example, with depth 256,
// first 0 and last 256 is a bad value. Whether the range is tested with range_spans or range_fits
// is the caller's choice.
void RAM_BLOCK_STEPS::address_range(PORT_STATE& port, const PORT_NAMES& names, bool in_mode,
                                    bool one_address_without_terms)
{
    read_port_value(names.first, in_mode, port.first);
    if (read_port_value(names.last, in_mode, port.last)) {
        const bool fits = one_address_without_terms ? range_spans(port.first, port.last, port.address_terms)
                                                    : range_fits(port.first, port.last, port.address_terms);
        if (port.last < port.first || port.last >= port.depth)
            bad_value(names.last);
        else if (connectivity() && !fits)
            mismatch(names.address_role, names.last);
    }
}

// Returns true only when the port is in the mode and the width was given, telling the caller that
// the bit and size rules apply; the out-of-range message comes from the caller.
bool RAM_BLOCK_STEPS::data_width(PORT_STATE& port, const PORT_NAMES& names, bool in_mode, bool compare_terms,
                                 PARAM_MESSAGE out_of_range, bool quad_debug_line)
{
    if (!read_port_value(names.data_width, in_mode, port.data_width, 2)) return false;
    // Zero, above the port's logical width, or above the mode's width limit are all out of range;
    // the term-count comparison runs only when the caller asks for it.
    if (port.data_width == 0 || port.data_width > port.width || port.data_width > m_width_limit) {
        if (quad_debug_line) gnx_kelt_debug_print(2, "port b data width is : %d", int(port.data_width));
        m_report(out_of_range, names.data_width, m_name);
    } else if (connectivity() && compare_terms && port.data_width != port.data_terms) {
        mismatch(names.data_role, names.data_width);
    }
    return true;
}

// Gives the highest bit a port's data reaches when split into chunks of the interleave width
// spaced by the offset; for example, first bit 0, data width 16, width 8 and offset 10 gives 0 +
// 1*10 + 15%8 = 17. It divides by the width, so callers must ensure that is nonzero.
std::uint32_t RAM_BLOCK_STEPS::span(const PORT_STATE& port) const
{
    return port.first_bit + (port.data_width / m_interleave_width - 1) * m_interleave_offset +
           (port.data_width - 1) % m_interleave_width;
}

// Only the first failing rule is reported; the bound is compared in 64 bits so data width plus
// first bit cannot wrap, and for port B, data widths that differ from port A's require the same
// first bit.
void RAM_BLOCK_STEPS::first_bit_rules(const PORT_STATE& port, const PORT_NAMES& names, std::uint64_t bound)
{
    if (std::uint64_t(port.data_width) + port.first_bit > bound)
        bad_value(names.first_bit);
    else if (m_interleave_width != 0 && span(port) >= bound)
        inconsistent_bits(names.first_bit, names.data_width);
    else if (&port == &m_b && m_b.data_width != m_a.data_width && m_b.first_bit != m_a.first_bit)
        inconsistent_bits(PORT_A_NAMES.first_bit, PORT_B_NAMES.first_bit);
}

// Read in every mode; outside it only the limit counts.
void RAM_BLOCK_STEPS::address_width(PORT_STATE& port, const PORT_NAMES& names, bool in_mode, bool required)
{
    if (const auto text = param(names.address_width)) {
        // Marks the width as declared, so the address-line steps compare only widths that were
        // given.
        port.address_width_given = true;
        port.address_width = parse_u32(*text, port.address_width);
        // When the range does not fit, the limit from block_type is not checked; the misfit itself
        // is reported only in mode.
        if (!range_fits(port.first, port.last, port.address_width, true)) {
            if (in_mode)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, names.address_width,
                         range_names(names), m_name);
        } else if (port.address_width > m_address_limit) {
            bad_value(names.address_width);
        }
    } else if (in_mode && required) {
        unspecified(names.address_width);
    }
}

void RAM_BLOCK_STEPS::byte_enable_width(PORT_STATE& port, const PORT_NAMES& names, bool required)
{
    if (const auto text = param(names.byte_enable_width)) {
        // With no used byte enables the width is forced to 0 whatever the text says, so the
        // mismatch test passes and byte_size_rules skips its product test.
        port.byte_enable_width = port.used_byte_enables == 0 ? 0 : parse_u32(*text);
        if (connectivity() && port.used_byte_enables != port.byte_enable_width)
            mismatch(names.byte_enable_role, names.byte_enable_width);
    } else if (required && port.used_byte_enables != 0) {
        unspecified(names.byte_enable_width);
    }
}

void RAM_BLOCK_STEPS::byte_size_rules(const PORT_STATE& port, const PORT_NAMES& names, const std::string& text,
                                      std::uint32_t limit)
{
    // A size above the limit is reported with the limit text; otherwise byte size times enable
    // width must equal the data width, so 8×4 passes for 32 bits and 9×4 is inconsistent.
    if (port.byte_size > limit)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, m_name, names.byte_size, text,
                 ram_steps_no_larger_than(int(limit)));
    else if (port.byte_enable_width != 0 && ram_steps_size(port.byte_size, port.byte_enable_width) != port.data_width)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, names.byte_size, names.byte_enable_width,
                 m_name);
}

void RAM_BLOCK_STEPS::port_a_byte_enables()
{
    byte_enable_width(m_a, PORT_A_NAMES, true);
    if (const auto text = param(WYS_DVN_EC_PORT_A_BYTE_SIZE)) {
        m_a.byte_size = parse_u32(*text, m_a.byte_size);
        byte_size_rules(m_a, PORT_A_NAMES, *text, m_byte_size_limit);
    }
}

void RAM_BLOCK_STEPS::port_b_byte_enables()
{
    // Port B's width is required only in dual mode, and its byte size is not read in ROM or single
    // mode or without used byte enables.
    byte_enable_width(m_b, PORT_B_NAMES, m_dual);
    if (m_mode == RAM_MODE_ROM || m_mode == RAM_MODE_SINGLE || m_b.used_byte_enables == 0) return;
    if (const auto text = param(WYS_DVN_EC_PORT_B_BYTE_SIZE)) {
        m_b.byte_size = parse_u32(*text, m_b.byte_size);
        byte_size_rules(m_b, PORT_B_NAMES, *text, m_byte_size_limit);
    }
}

void RAM_BLOCK_STEPS::address_stall()
{
    // Only outside dual mode is a used port-B stall term released or reported.
    if (m_dual || !in_use(m_in[B_STALL])) return;
    float_or_report(m_in[B_STALL], gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, m_in_label[B_STALL], m_name);
}

void RAM_BLOCK_STEPS::port_a_address_lines()
{
    if (connectivity() && m_a.address_width_given && m_a.address_width != m_a.address_terms)
        mismatch(PORT_A_NAMES.address_role, WYS_DVN_EC_PORT_A_ADDRESS_WIDTH);
}

void RAM_BLOCK_STEPS::port_b_address_lines()
{
    // Port B's address width is checked only when it was given; with no address terms it is set to
    // 0, and the mismatch test runs only in dual mode.
    if (!m_b.address_width_given) return;
    if (m_b.address_terms == 0) m_b.address_width = 0;
    if (connectivity() && m_dual && m_b.address_width != m_b.address_terms)
        mismatch(PORT_B_NAMES.address_role, WYS_DVN_EC_PORT_B_ADDRESS_WIDTH);
}

void RAM_BLOCK_STEPS::byte_sizes()
{
    // Compared only when both ports use byte enables and both sizes are nonzero, so an unread size
    // of 0 never mismatches.
    if (m_a.used_byte_enables != 0 && m_b.used_byte_enables != 0 && m_a.byte_size != 0 && m_b.byte_size != 0 &&
        m_a.byte_size != m_b.byte_size)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, WYS_DVN_EC_PORT_A_BYTE_SIZE,
                 WYS_DVN_EC_PORT_B_BYTE_SIZE, m_name);
}

// Floats the term, and marks its node dirty only when m_release_marks_dirty is set.
void RAM_BLOCK_STEPS::release(GNX_KELT_ITERM* iterm)
{
    float_term(iterm);
    if (m_release_marks_dirty) iterm->mark_node_dirty();
}

void RAM_BLOCK_STEPS::clock0_required()
{
    if (!in_use(m_in[CLK0])) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_no_clk0, m_name);
}

// A declared input that is unused is reported as used but unconnected; an undeclared one that is
// used is released or reported.
void RAM_BLOCK_STEPS::declared_input(int role, bool declared)
{
    if (declared && !in_use(m_in[role]))
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_used_but_unconnected, m_in_label[role], m_name);
    else if (!declared && in_use(m_in[role]))
        float_or_report(m_in[role], gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, m_in_label[role], m_name);
}

// Runs only with connectivity checks on, and each port is checked only when its byte-enable term
// is used.
void RAM_BLOCK_STEPS::byte_enable_counts(std::uint32_t a_limit, std::uint32_t b_limit)
{
    if (!connectivity()) return;
    if (in_use(m_in[A_BE]) && m_a.used_byte_enables > a_limit)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, "Port A", m_name);
    if (in_use(m_in[B_BE]) && m_b.used_byte_enables > b_limit)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, "Port B", m_name);
}

void RAM_BLOCK_STEPS::port_too_big(const PORT_STATE& port)
{
    // Addressed words times data width must not exceed the capacity; for example, 512 words of 40
    // bits equal 20480, so that capacity fits while 513 words would not.
    if (ram_steps_size(port.last - port.first + 1, port.data_width) > m_capacity)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_big, m_name);
}

std::string RAM_BLOCK_STEPS::mixed_port_rdw() const
{
    // A missing parameter reads as don't-care, so it never triggers the old-data rules below.
    return read_param(m_atom, RAM_STEPS_MIXED_RDW, WYS_OBRUM_EC_RDW_DONT_CARE);
}

void RAM_BLOCK_STEPS::apply(std::span<const CONNECTION_ROW> rows)
{
    // A BAD_IF_FANOUT row indexes the output table; a negative role has no input term and an empty
    // label.
    for (const CONNECTION_ROW& row : rows) {
        const bool output = row.rule == BAD_IF_FANOUT;
        GNX_KELT_ITERM* iterm = output || row.role < 0 ? nullptr : m_in[row.role];
        const char* port = output ? RAM_OUTPUT_PORTS[row.role].label : row.role < 0 ? "" : m_in_label[row.role];
        auto bad = [&] { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, port, m_name); };
        auto unconnected = [&] { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, port, m_name); };
        // Only a row for port B's byte enables reads port B's counts; every other row reads port
        // A's.
        const PORT_STATE& ports = row.role == B_BE ? m_b : m_a;
        switch (row.rule) {
        case FLOAT_TIED_ELSE_BAD:
            // Only used terms are looked at: a tied term is released, any other is a bad
            // connection.
            if (in_use(iterm)) tied(iterm) ? release(iterm) : bad();
            break;
        case FLOAT_GND_ELSE_BAD:
            if (in_use(iterm)) tied_to_gnd(iterm) ? release(iterm) : bad();
            break;
        case BAD_IF_DRIVEN:
            if (driven(iterm)) bad();
            break;
        case BAD_IF_FANOUT:
            if (has_fanout(m_out[row.role])) bad();
            break;
        case MUST_BE_IN_USE:
            if (!in_use(iterm)) unconnected();
            break;
        case PAIR_MUST_BE_IN_USE:
            // The pair passes if either term is used.
            if (!in_use(iterm) && !in_use(m_in[row.partner])) unconnected();
            break;
        case A_ADDRESS_NEEDED:
            // An address is needed only when the range covers more than one word; for example,
            // first = last = 0 needs none.
            if (!in_use(iterm) && m_a.first != m_a.last) unconnected();
            break;
        case B_ADDRESS_NEEDED:
            if (!in_use(iterm) && m_b.first != m_b.last) unconnected();
            break;
        case STALL_PAIR_UNUSED:
            // Using either term of the stall pair is illegal in this mode.
            if (in_use(iterm) || in_use(m_in[row.partner]))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_address_stall, m_name,
                         input_port_map_name(row.role), m_mode_text);
            break;
        case EQUAL_PORT_WIDTHS:
            if (m_b.data_width != m_a.data_width || m_b.width != m_a.width)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_not_allowed_mixed_width, m_name, "Port A", "Port B",
                         m_mode_text);
            break;
        case NO_NEW_A_OLD_B_RDW:
            if (equals(mixed_port_rdw(), WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_cant_work_with_new_a_old_b_mode, m_name,
                         WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B);
            break;
        case NO_OLD_DATA_RDW_TDP: {
            const std::string rdw = mixed_port_rdw();
            // True dual port refuses both old-data and new-A-old-B mixed-port reads.
            if (equals(rdw, WYS_DVN_EC_MIXED_PORT_FEED_OLD) || equals(rdw, WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_tdp_cant_work_with_rdw_old_data_mode, m_name,
                         m_mode_text);
            break;
        }
        case NO_OLD_DATA_RDW_QUAD:
            if (equals(mixed_port_rdw(), WYS_DVN_EC_MIXED_PORT_FEED_OLD))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_sqp_cant_work_with_rdw_old_data_mode, m_name,
                         m_mode_text);
            break;
        case CLK1_UNUSED_TDP:
            if (in_use(iterm)) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tdp_no_clk1, m_name, row.text);
            break;
        case CLK1_UNUSED_QUAD:
            if (in_use(iterm)) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_sqp_no_clk1, m_name, row.text);
            break;
        case BYTE_ENABLE_LIMIT:
            if (connectivity() && in_use(iterm) && ports.used_byte_enables > row.limit)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_invalid_byte_enable, m_name, row.text, row.mode);
            break;
        case ADDRESSED_SIZES:
            // The addressed bits must match; for example, A 0..511 at 16 bits and B 0..255 at 32
            // bits both give 8192.
            if (ram_steps_size(m_b.last - m_b.first + 1, m_b.data_width) !=
                ram_steps_size(m_a.last - m_a.first + 1, m_a.data_width))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ports_mismatch, "Port A", "Port B",
                         "First Address, Last Address, Data Width", m_name);
            break;
        case WIDTH_RATIO:
            // The zero tests prevent division by zero, and integer division means 32/8 = 4 passes
            // while 40/8 = 5 fails.
            if (m_a.data_width != 0 && m_b.data_width != 0 &&
                (m_a.data_width / m_b.data_width > 4 || m_b.data_width / m_a.data_width > 4))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_mix_port_width_ratio, m_name);
            break;
        case LOGICAL_SIZES:
            if (ram_steps_size(m_b.width, m_b.depth) != ram_steps_size(m_a.width, m_a.depth))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ports_mismatch, "Port A", "Port B",
                         "Logical RAM Depth, Logical RAM Width", m_name);
            break;
        }
    }
}

void RAM_BLOCK_STEPS::ecc()
{
    // The wide-ECC switch is read from the configuration directly, not from the profile's switch
    // list.
    const std::uint32_t ecc_width = cfg_is_on(m_profile.wide_ecc_switch, false) ? m_profile.wide_ecc_width
                                                                                : m_profile.ecc_width;
    // A missing enable reads as false, so ECC is off unless it is set to true.
    const bool enabled = equals(read_param(m_atom, RAM_STEPS_ECC_ENABLE, WYS_FALSE), WYS_TRUE);
    const bool pipelined = equals(read_param(m_atom, RAM_STEPS_ECC_PIPELINE, ""), WYS_TRUE);
    // With ECC off, a used ECC output and pipelining set to true are reported, and the remaining
    // rules are skipped.
    if (!enabled) {
        report_ecc_output_without_ecc(m_report, m_atom, m_out[ECC_OUT], m_name);
        if (pipelined)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_not_allowed_conditional, m_name,
                     param_name(m_atom, RAM_STEPS_ECC_PIPELINE), param_name(m_atom, RAM_STEPS_ECC_ENABLE), WYS_TRUE);
        return;
    }
    if (ram_steps_in_set(m_profile.no_ecc_families, m_visitor.m_family) &&
        !switch_on(m_profile.no_ecc_unchecked_switch))
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_block_ram_no_ecc, m_name);
    // One message covers all of these: data width equal to the ECC width, address width at most 9,
    // dual mode and equal port data widths.
    if (m_a.data_width != ecc_width || m_a.address_width > 9 || m_mode != RAM_MODE_DUAL ||
        m_a.data_width != m_b.data_width)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_must_be_in_sdp_512_by_32_mode, m_name);
    if (m_a.byte_enable_width > 0) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_cant_work_with_byte_mask, m_name);
    if (m_profile.ecc_old_data_rule && equals(mixed_port_rdw(), WYS_DVN_EC_MIXED_PORT_FEED_OLD))
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_cant_work_with_rdw_old_data_mode, m_name);
    // Reads the port-B output clock flags that port_b_register sets, so that step must run first.
    if (pipelined && !m_b_output_on_clk0 && !m_b_output_on_clk1)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_pipelining_requires_output_reg, m_name);
}

void RAM_BLOCK_STEPS::bist()
{
    // Enabling BIST is illegal unless the profile's BIST switch is on in the configuration.
    if (!cfg_is_on(m_profile.bist_switch, false) && equals(read_param(m_atom, RAM_STEPS_BIST_ENABLE, ""), WYS_TRUE))
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param, param_name(m_atom, RAM_STEPS_BIST_ENABLE), m_name);
}

}  // namespace gnx_kelt_legality::ram_block
