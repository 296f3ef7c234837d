// Legality of the LUT-RAMs of the two newest families (types 62 and 106):
// one rule set, with the families' differences kept as data.

#include "gnx_kelt_wys_legality_toolkit.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>

namespace {

using namespace gnx_kelt_legality;

// What differs between the two families' LUT-RAMs.
struct NEWEST_LUTRAM_PROFILE
{
    // Device families in which at most five address lines are allowed.
    std::array<int, 2> address_line_families;
    // The byte-enable width is corrected from the free byte-enable terms
    // (with warning 20941) instead of being forced to 0.
    bool correct_byte_enable_width;
    // The synchronous clear also needs the clear port.
    bool sclear_needs_clr;
};
constexpr NEWEST_LUTRAM_PROFILE AMBREL_LUTRAM = {{48, 15}, false, false};
constexpr NEWEST_LUTRAM_PROFILE SORVANE_LUTRAM = {{46, 26}, true, true};

constexpr DB_INPUT_PORT_TYPE NEWEST_LUTRAM_DATA_IN = DB_INPUT_PORT_TYPE(83);
constexpr DB_INPUT_PORT_TYPE NEWEST_LUTRAM_ADDRESS_A = DB_INPUT_PORT_TYPE(109);
constexpr DB_INPUT_PORT_TYPE NEWEST_LUTRAM_ADDRESS_B = DB_INPUT_PORT_TYPE(110);
constexpr DB_INPUT_PORT_TYPE NEWEST_LUTRAM_BYTE_ENABLE = DB_INPUT_PORT_TYPE(173);

void check_newest_lutram(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                         const NEWEST_LUTRAM_PROFILE& profile)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "wys != 0");
    if (cfg_is_on("disable_kelt_lutram_legality_check", false)) return;
    const REPORTER report(visitor, atom, false);

    auto term = [&](int port) { return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); };
    GNX_KELT_ITERM* const byte_enable = term(173);
    GNX_KELT_ITERM* const clk0 = term(35);
    GNX_KELT_ITERM* const write_enable = term(8);
    GNX_KELT_ITERM* const clk1 = term(36);
    GNX_KELT_ITERM* const clr = term(6);

    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    const std::uint32_t used_be = gnx_kelt_count_used_iterms_of_port_type(
        terms, {NEWEST_LUTRAM_BYTE_ENABLE,
                gnx_kelt_wys_get_uint_param_or_default(atom, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "", 0)});
    std::uint32_t live_be = 0, free_be = 0;
    if (profile.correct_byte_enable_width) {
        live_be = gnx_kelt_count_live_iterms_of_port_type(terms, {NEWEST_LUTRAM_BYTE_ENABLE, 0});
        free_be = gnx_kelt_count_iterms_of_port_type(terms, NEWEST_LUTRAM_BYTE_ENABLE) - live_be;
    }
    const std::uint32_t n_din = gnx_kelt_count_iterms_of_port_type(terms, NEWEST_LUTRAM_DATA_IN);
    const std::uint32_t n_addr_a = gnx_kelt_count_iterms_of_port_type(terms, NEWEST_LUTRAM_ADDRESS_A);
    const std::uint32_t n_addr_b = gnx_kelt_count_iterms_of_port_type(terms, NEWEST_LUTRAM_ADDRESS_B);
    const bool write_used = in_use(clk0) && !tied(clk0) && !tied_to_gnd(write_enable) && n_din > 0 && n_addr_a > 0;
    const std::string name = check_name(atom);
    const bool connectivity = !connectivity_off(atom);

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
        value = parse_u32(*text);
        return true;
    };

    if (const auto feed = param(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE))
        if (!write_used &&
            (equals(*feed, WYS_DVN_EC_MIXED_PORT_FEED_OLD) || equals(*feed, WYS_LUTRAM_MIXED_PORT_FEED_NEW)))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param, WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, name);

    const auto ram_name = param(WYS_DV_EC_LOGICAL_RAM_NAME);
    if (!ram_name)
        unspecified(WYS_DV_EC_LOGICAL_RAM_NAME);
    else if (ram_name->empty())
        bad_value(WYS_DV_EC_LOGICAL_RAM_NAME);

    std::uint32_t depth = 0, width = 0, first = 0, last = 0, dw = 0, fb = 0, aw = 0;
    if (required(WYS_DV_EC_LOGICAL_RAM_DEPTH, depth) && connectivity) {
        const bool from_a = n_addr_a > 0;
        const std::uint32_t n = from_a ? n_addr_a : n_addr_b;
        if (n != 0 && !(depth == 1 && n == 1) && ((depth - 1) >> ((n - 1) & 31u)) == 0)
            mismatch(from_a ? "Port A, Address" : "Port B, Address", WYS_DV_EC_LOGICAL_RAM_DEPTH);
    }
    if (required(WYS_DV_EC_LOGICAL_RAM_WIDTH, width) && width == 0) bad_value(WYS_DV_EC_LOGICAL_RAM_WIDTH);
    required(WYS_DV_EC_FIRST_ADDRESS, first);
    if (required(WYS_DV_EC_LAST_ADDRESS, last)) {
        if (last < first || last >= depth)
            bad_value(WYS_DV_EC_LAST_ADDRESS);
        else if (connectivity && n_addr_a > 0 && !range_fits(first, last, n_addr_a))
            mismatch("Port A, Address", WYS_DV_EC_LAST_ADDRESS);
        else if (connectivity && n_addr_b > 0 && !range_fits(first, last, n_addr_b))
            mismatch("Port B, Address", WYS_DV_EC_LAST_ADDRESS);
    }
    if (required(WYS_LUTRAM_DATA_WIDTH, dw)) {
        if (dw == 0 || dw > width || dw > 1)
            bad_value(WYS_LUTRAM_DATA_WIDTH);
        else if (write_used && connectivity && dw != n_din)
            mismatch("Port A, DataIn", WYS_LUTRAM_DATA_WIDTH);
    }
    if (required(WYS_LUTRAM_FIRST_BIT_NUMBER, fb) && width < std::uint64_t(fb) + dw)
        bad_value(WYS_LUTRAM_FIRST_BIT_NUMBER);
    if (required(WYS_DV_EC_ADDRESS_WIDTH, aw)) {
        const auto& families = profile.address_line_families;
        if (aw > 5 && std::find(families.begin(), families.end(), int(visitor.m_family)) != families.end())
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_lutram_too_many_address_line, "Port A", name);
        else if (!range_fits(first, last, aw, true))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, WYS_DV_EC_ADDRESS_WIDTH,
                   std::string(WYS_DV_EC_FIRST_ADDRESS) + " and " + WYS_DV_EC_LAST_ADDRESS, name);
        else if (n_addr_a > 0 && connectivity && aw != n_addr_a)
            mismatch("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH);
        else if (n_addr_a == 0 && connectivity && aw != n_addr_b)
            mismatch("Port B, Address", WYS_DVN_EC_PORT_B_ADDRESS_WIDTH);
    }
    if (n_addr_b > 0 && connectivity && !range_fits(first, last, n_addr_b))
        mismatch("Port B, Address", WYS_DV_EC_LAST_ADDRESS);

    std::uint32_t bw = 0;
    if (const auto text = param(WYS_LUTRAM_BYTEENA_WIDTH)) {
        bw = parse_u32(*text);
        bool mismatched = used_be != bw;
        if (profile.correct_byte_enable_width) {
            auto correct = [&] {
                bw = free_be;
                MSG_POST* warning = gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_ram_update_byteena_from_port(
                    "Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH, name);
                gnx_add_msg_location(warning, atom);
                GNX_KELT_WYSIWYG::post_msg(&warning);
            };
            if (used_be == 0 && bw != 0) {
                if (free_be > 0)
                    correct();
                else
                    bw = 0;
            }
            if (free_be > 0 && bw == 0) correct();
            mismatched = used_be != bw && (free_be == 0 || used_be != live_be);
        } else if (used_be == 0) {
            bw = 0;
            mismatched = false;
        }
        if (connectivity && mismatched) mismatch("Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH);
    } else if (used_be > 0) {
        unspecified(WYS_LUTRAM_BYTEENA_WIDTH);
    }
    if (connectivity && in_use(byte_enable) && used_be > 1)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, "Port A", name);

    if (const char* text = gnx_kelt_wys_get_instance_option(atom, WYS_LUTRAM_BYTE_SIZE, 5)) {
        const std::uint32_t bs = parse_u32(text);
        if (bs > 1) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "no larger than %d", 1);
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_DVN_EC_PORT_A_BYTE_SIZE, text,
                   std::string(limit));
        } else if (bw != 0 && std::uint64_t(bs) * bw != dw) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, WYS_LUTRAM_BYTE_SIZE,
                   WYS_LUTRAM_BYTEENA_WIDTH, name);
        }
    }

    // A reversed slice (already refused above) keeps the 32-bit count.
    const std::uint64_t words = last >= first ? std::uint64_t(last) - first + 1 : std::uint32_t(last - first + 1);
    if (words * dw > 32) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_big, name);

    if (const auto clock = param(WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK)) {
        if (equals(*clock, WYS_DV_CLOCK1) && !in_use(clk1))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_used_but_unconnected, "clk1", name);
        else if (equals(*clock, WYS_NONE) && in_use(clk1))
            bad_value(WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK);
    }
    if (const auto clear = param(WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR)) {
        gnx_kelt_debug_print(2, "%s", clear->c_str());
        const bool needs_clr =
            equals(*clear, WYS_KORBU_CLEAR) || (profile.sclear_needs_clr && equals(*clear, WYS_KORBU_SCLEAR));
        if (needs_clr && !in_use(clr))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_used_but_unconnected, "clr", name);
        else if (equals(*clear, WYS_NONE) && in_use(clr))
            bad_value(WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR);
    }
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_lutram(GNX_KELT_WYSIWYG* atom)
{
    check_newest_lutram(*this, atom, AMBREL_LUTRAM);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_sorvane_lutram(GNX_KELT_WYSIWYG* atom)
{
    check_newest_lutram(*this, atom, SORVANE_LUTRAM);
}
