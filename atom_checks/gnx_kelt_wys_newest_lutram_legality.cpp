// Legality of the LUT-RAMs of the two newest families (types 62 and 106):
// one rule set, with the families' differences kept as data.

#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_lutram_rules.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <array>
#include <optional>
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
// Ambrel keeps the old byte-enable rule, where no used terms forces the width to 0. Its
// synchronous clear does not need the clear port.
constexpr NEWEST_LUTRAM_PROFILE AMBREL_LUTRAM = {{48, 15}, false, false};
// Sorvane corrects the byte-enable width from the free terms, and its synchronous clear needs the
// clear port.
constexpr NEWEST_LUTRAM_PROFILE SORVANE_LUTRAM = {{46, 26}, true, true};

constexpr DB_INPUT_PORT_TYPE NEWEST_LUTRAM_DATA_IN = DB_INPUT_PORT_TYPE(83);
constexpr DB_INPUT_PORT_TYPE NEWEST_LUTRAM_ADDRESS_A = DB_INPUT_PORT_TYPE(109);
constexpr DB_INPUT_PORT_TYPE NEWEST_LUTRAM_ADDRESS_B = DB_INPUT_PORT_TYPE(110);
constexpr DB_INPUT_PORT_TYPE NEWEST_LUTRAM_BYTE_ENABLE = DB_INPUT_PORT_TYPE(173);

// The disable switch returns before anything is reported or counted, so with the switch on the
// atom passes unchecked.
void check_newest_lutram(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                         const NEWEST_LUTRAM_PROFILE& profile)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "wys != 0");
    if (cfg_is_on("disable_kelt_lutram_legality_check", false)) return;
    const REPORTER report(visitor, atom, false);

    // Each port is looked up by its first term (index 0); a null answer is left to in_use and tied
    // to judge.
    auto term = [&](int port) { return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); };
    // Port type 173 is the same as NEWEST_LUTRAM_BYTE_ENABLE.
    GNX_KELT_ITERM* const byte_enable = term(173);
    GNX_KELT_ITERM* const clk0 = term(35);
    GNX_KELT_ITERM* const write_enable = term(8);

    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    // Used byte-enable terms are counted against the port-A byte-enable width parameter, which is
    // 0 when the parameter is unset.
    const std::uint32_t used_be = gnx_kelt_count_used_iterms_of_port_type(
        terms, {NEWEST_LUTRAM_BYTE_ENABLE,
                gnx_kelt_wys_get_uint_param_or_default(atom, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "", 0)});
    std::uint32_t live_be = 0, free_be = 0;
    if (profile.correct_byte_enable_width) {
        live_be = gnx_kelt_count_live_iterms_of_port_type(terms, {NEWEST_LUTRAM_BYTE_ENABLE, 0});
        // Free means all byte-enable terms minus the live ones. For example, 3 terms with 0 live
        // give free_be 3. Both counts stay 0 for a profile that does not correct the width.
        free_be = gnx_kelt_count_iterms_of_port_type(terms, NEWEST_LUTRAM_BYTE_ENABLE) - live_be;
    }
    const std::uint32_t n_din = gnx_kelt_count_iterms_of_port_type(terms, NEWEST_LUTRAM_DATA_IN);
    const std::uint32_t n_addr_a = gnx_kelt_count_iterms_of_port_type(terms, NEWEST_LUTRAM_ADDRESS_A);
    const std::uint32_t n_addr_b = gnx_kelt_count_iterms_of_port_type(terms, NEWEST_LUTRAM_ADDRESS_B);
    // The write side counts as used only when clk0 is in use and not tied, write enable is not
    // tied to ground, and there is at least one data-in term and one address-A term.
    const bool write_used = in_use(clk0) && !tied(clk0) && !tied_to_gnd(write_enable) && n_din > 0 && n_addr_a > 0;
    const std::string name = check_name(atom);
    const bool connectivity = !connectivity_off(atom);

    auto unspecified = [&](const char* p) { report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_param, p, name); };
    auto mismatch = [&](const char* role, const char* p) {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch, role, p, name);
    };

    const auto& families = profile.address_line_families;
    // In one of the profile's two families, the geometry check gets a limit of 5 address lines;
    // otherwise it gets no limit.
    const bool five_address_lines =
        std::find(families.begin(), families.end(), int(visitor.m_family)) != families.end();
    const LUTRAM_GEOMETRY geometry =
        check_lutram_geometry(report, atom, name, {n_din, n_addr_a, n_addr_b, write_used, connectivity},
                              five_address_lines ? std::optional<std::uint32_t>(5) : std::nullopt);
    const std::uint32_t first = geometry.first, last = geometry.last, dw = geometry.data_width;

    std::uint32_t bw = 0;
    if (const auto text = read_param(atom, WYS_LUTRAM_BYTEENA_WIDTH)) {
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
            // A width of 0 with free terms is also corrected. Because a correction above leaves bw
            // equal to a positive free_be, this line never posts a second warning.
            if (free_be > 0 && bw == 0) correct();
            // With free terms, a difference from the used count is excused while the used count
            // equals the live count.
            mismatched = used_be != bw && (free_be == 0 || used_be != live_be);
        } else if (used_be == 0) {
            // Ambrel: with no used byte-enable terms, the width is forced to 0 and never reported
            // as a mismatch.
            bw = 0;
            mismatched = false;
        }
        // Mismatches are reported only while connectivity checks are on; the corrected bw is still
        // used by the byte-size check below.
        if (connectivity && mismatched) mismatch("Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH);
    } else if (used_be > 0) {
        unspecified(WYS_LUTRAM_BYTEENA_WIDTH);
    }
    // Port A allows at most one used byte-enable term; this check also needs connectivity checks
    // on and the first byte-enable term in use.
    if (connectivity && in_use(byte_enable) && used_be > 1)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, "Port A", name);

    // The byte size is read with lookup mode 5. A size above 1 is refused with the limit text "no
    // larger than 1".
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
    // The RAM may hold at most 32 bits in all. For example, words 0 to 7 (8 words) at 4 bits give
    // 32 and pass, while 9 words at 4 bits give 36 and are reported.
    if (words * dw > 32) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_big, name);

    // Only the sorvane profile asks this check to require the clear port along with the
    // synchronous clear.
    check_lutram_output_register(report, atom, name, profile.sclear_needs_clr);
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_lutram(GNX_KELT_WYSIWYG* atom)
{
    // The two visits differ only in the profile they pass.
    check_newest_lutram(*this, atom, AMBREL_LUTRAM);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_sorvane_lutram(GNX_KELT_WYSIWYG* atom)
{
    check_newest_lutram(*this, atom, SORVANE_LUTRAM);
}
