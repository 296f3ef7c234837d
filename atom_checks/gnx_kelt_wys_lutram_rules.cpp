// The LUT-RAM rules the families' legality checks share.

#include "gnx_kelt_wys_lutram_rules.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <span>

namespace gnx_kelt_legality {

LUTRAM_GEOMETRY check_lutram_geometry(const REPORTER& report, const GNX_KELT_WYSIWYG* atom, const std::string& name,
                                      const LUTRAM_PORTS& ports, std::optional<std::uint32_t> address_line_limit)
{
    // Returns the parameter's text, which is empty when the parameter is absent.
    auto param = [&](const char* p) { return read_param(atom, p); };
    auto unspecified = [&](const char* p) { report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_param, p, name); };
    auto bad_value = [&](const char* p) { report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value, p, name); };
    auto mismatch = [&](const char* role, const char* p) {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch, role, p, name);
    };
    // A required number: absent reports 14095 and leaves 0.
    auto required = [&](const char* p, std::uint32_t& value) {
        const auto text = param(p);
        if (!text) {
            unspecified(p);
            return false;
        }
        // A present value is parsed; only absence is reported.
        value = parse_u32(*text);
        return true;
    };
    const bool connectivity = ports.connectivity;
    const std::uint32_t n_addr_a = ports.address_a_terms;
    const std::uint32_t n_addr_b = ports.address_b_terms;

    // The old or new feed-through mode is illegal when port A does not write.
    if (const auto feed = param(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE))
        if (!ports.writes &&
            (equals(*feed, WYS_DVN_EC_MIXED_PORT_FEED_OLD) || equals(*feed, WYS_LUTRAM_MIXED_PORT_FEED_NEW)))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param, WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, name);

    // An absent name and an empty name give different messages.
    const auto ram_name = param(WYS_DV_EC_LOGICAL_RAM_NAME);
    if (!ram_name)
        unspecified(WYS_DV_EC_LOGICAL_RAM_NAME);
    else if (ram_name->empty())
        bad_value(WYS_DV_EC_LOGICAL_RAM_NAME);

    const bool a_only = ports.write_address_terms_only;
    LUTRAM_GEOMETRY g;
    // Depth is compared with the port A address terms when there are any, or when a_only is set,
    // and otherwise with the port B terms. Too many lines are reported when depth-1 < 2^(n-1). For
    // example, depth 8 with n=4 gives 7>>3=0, a mismatch, while n=3 gives 7>>2=1, which passes.
    // Depth 1 with n=1 is exempt, and the shift is masked to stay below 32.
    if (required(WYS_DV_EC_LOGICAL_RAM_DEPTH, g.depth) && connectivity) {
        const bool from_a = n_addr_a > 0 || a_only;
        const std::uint32_t n = from_a ? n_addr_a : n_addr_b;
        if (n != 0 && !(g.depth == 1 && n == 1) && ((g.depth - 1) >> ((n - 1) & 31u)) == 0)
            mismatch(from_a ? "Port A, Address" : "Port B, Address", WYS_DV_EC_LOGICAL_RAM_DEPTH);
    }
    if (required(WYS_DV_EC_LOGICAL_RAM_WIDTH, g.width) && g.width == 0) bad_value(WYS_DV_EC_LOGICAL_RAM_WIDTH);
    // The first address is only required; it has no range rule of its own.
    required(WYS_DV_EC_FIRST_ADDRESS, g.first);
    if (required(WYS_DV_EC_LAST_ADDRESS, g.last)) {
        // An absent depth reads 0, so any last address then counts as a bad value. Otherwise the
        // range must fit port A before port B is checked.
        if (g.last < g.first || g.last >= g.depth)
            bad_value(WYS_DV_EC_LAST_ADDRESS);
        else if (connectivity && (n_addr_a > 0 || a_only) && !range_fits(g.first, g.last, n_addr_a))
            mismatch("Port A, Address", WYS_DV_EC_LAST_ADDRESS);
        else if (connectivity && !a_only && n_addr_b > 0 && !range_fits(g.first, g.last, n_addr_b))
            mismatch("Port B, Address", WYS_DV_EC_LAST_ADDRESS);
    }
    if (required(WYS_LUTRAM_DATA_WIDTH, g.data_width)) {
        // Only a data width of exactly 1 that is no more than the logical width passes. It is then
        // compared with the data-in terms when port A writes, or with the data-out terms when they
        // are given.
        if (g.data_width == 0 || g.data_width > g.width || g.data_width > 1)
            bad_value(WYS_LUTRAM_DATA_WIDTH);
        else if (connectivity && ports.writes && g.data_width != ports.data_in_terms)
            mismatch("Port A, DataIn", WYS_LUTRAM_DATA_WIDTH);
        else if (connectivity && !ports.writes && ports.data_out_terms && g.data_width != *ports.data_out_terms)
            mismatch("Port B, DataOut", WYS_LUTRAM_DATA_WIDTH);
    }
    // The sum is taken in 64 bits. For example, with width 4 and data width 1, first bit 3 gives
    // 4, which passes, and first bit 4 gives 5, which is bad.
    if (required(WYS_LUTRAM_FIRST_BIT_NUMBER, g.first_bit) && std::uint64_t(g.data_width) + g.first_bit > g.width)
        bad_value(WYS_LUTRAM_FIRST_BIT_NUMBER);
    // The rules are checked in order and only the first failure is reported: the family's line
    // limit, then whether the range fits the width, then the port A term count, and then the port
    // B count when port A has no terms.
    if (required(WYS_DV_EC_ADDRESS_WIDTH, g.address_width)) {
        if (address_line_limit && g.address_width > *address_line_limit)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_lutram_too_many_address_line, "Port A", name);
        else if (!range_fits(g.first, g.last, g.address_width, true))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, WYS_DV_EC_ADDRESS_WIDTH,
                   std::string(WYS_DV_EC_FIRST_ADDRESS) + " and " + WYS_DV_EC_LAST_ADDRESS, name);
        else if (connectivity && (n_addr_a > 0 || a_only) && g.address_width != n_addr_a)
            mismatch("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH);
        else if (connectivity && !a_only && n_addr_a == 0 && g.address_width != n_addr_b)
            mismatch("Port B, Address", WYS_DVN_EC_PORT_B_ADDRESS_WIDTH);
    }
    // This check runs even when the last address was absent, using 0 for it.
    if (connectivity && (n_addr_b > 0 || ports.read_address_rule_always) && !range_fits(g.first, g.last, n_addr_b))
        mismatch("Port B, Address", WYS_DV_EC_LAST_ADDRESS);
    return g;
}

void check_lutram_byte_enables(const REPORTER& report, const GNX_KELT_WYSIWYG* atom, const std::string& name,
                               int byte_enable_port, const char* counted_against, std::uint32_t data_width,
                               bool connectivity)
{
    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    // Only terms below the width that `counted_against` names are counted; if that parameter is
    // absent, the bound is 0.
    const std::uint32_t used = gnx_kelt_count_used_iterms_of_port_type(
        terms,
        {std::uint32_t(byte_enable_port), gnx_kelt_wys_get_uint_param_or_default(atom, counted_against, "", 0)});
    std::uint32_t byte_enable_width = 0;
    if (const auto text = read_param(atom, WYS_LUTRAM_BYTEENA_WIDTH)) {
        // With no used byte enable, the width is forced to 0, which skips both the mismatch and
        // the byte-size product check.
        byte_enable_width = used == 0 ? 0 : parse_u32(*text);
        if (connectivity && used != byte_enable_width)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch, "Port A, Byte-Enable Masks",
                   WYS_LUTRAM_BYTEENA_WIDTH, name);
    } else if (used != 0) {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_param, WYS_LUTRAM_BYTEENA_WIDTH, name);
    }
    // More than one used byte enable is reported only when the first term is in use.
    if (connectivity && in_use(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(byte_enable_port), 0)) && used >= 2)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, "Port A", name);

    if (const auto text = read_param(atom, WYS_LUTRAM_BYTE_SIZE)) {
        const std::uint32_t byte_size = parse_u32(*text);
        if (byte_size > 1)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_DVN_EC_PORT_A_BYTE_SIZE, *text,
                   std::string("no larger than 1"));
        else if (byte_enable_width != 0 && std::uint64_t(byte_size) * byte_enable_width != data_width)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, WYS_LUTRAM_BYTE_SIZE,
                   WYS_LUTRAM_BYTEENA_WIDTH, name);
    }
}

void check_lutram_output_register(const REPORTER& report, const GNX_KELT_WYSIWYG* atom, const std::string& name,
                                  bool sclear_needs_clr)
{
    const GNX_KELT_ITERM* const clk1 = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(36), 0);
    const GNX_KELT_ITERM* const clr = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(6), 0);
    auto bad_value = [&](const char* p) { report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value, p, name); };

    if (const auto clock = read_param(atom, WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK)) {
        // Clock1 needs clk1 connected, and a clock of none with clk1 in use is a bad value.
        if (equals(*clock, WYS_DV_CLOCK1) && !in_use(clk1))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_used_but_unconnected, "clk1", name);
        else if (equals(*clock, WYS_NONE) && in_use(clk1))
            bad_value(WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK);
    }
    if (const auto clear = read_param(atom, WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR)) {
        gnx_kelt_debug_print(2, "%s", clear->c_str());
        // Clear always needs clr; synchronous clear needs it only when the family asks.
        const bool needs_clr =
            equals(*clear, WYS_KORBU_CLEAR) || (sclear_needs_clr && equals(*clear, WYS_KORBU_SCLEAR));
        if (needs_clr && !in_use(clr))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_used_but_unconnected, "clr", name);
        else if (equals(*clear, WYS_NONE) && in_use(clr))
            bad_value(WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR);
    }
}

}  // namespace gnx_kelt_legality
