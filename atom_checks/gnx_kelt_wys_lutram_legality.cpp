// Legality of the LUT-based RAM, and the visits of the logic cell and the
// flip-flop, which have no parameter rules.

#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_lutram_rules.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_switches/sw_switches.h>

#include <optional>
#include <span>
#include <string>

namespace {

using namespace gnx_kelt_legality;

// The largest address width by device family; other families have no limit.
struct ADDRESS_LIMIT_ROW
{
    int family;
    std::uint32_t limit;
};
constexpr ADDRESS_LIMIT_ROW ADDRESS_LIMITS[] = {{59, 6}, {9, 6}, {8, 5}, {19, 5}};

std::optional<std::uint32_t> address_limit(DEV_FAMILY_ENUM family)
{
    for (const ADDRESS_LIMIT_ROW& row : ADDRESS_LIMITS)
        if (row.family == int(family)) return row.limit;
    return std::nullopt;
}

}  // namespace

// The logic cell has no parameter rules, so the visit only asserts that the atom is not null.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
}

// The flip-flop has no parameter rules either, so this visit also does nothing beyond the null
// assertion.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_lutram(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    // Setting the switch skips every LUT-RAM rule for this atom; when the switch is absent it
    // reads as off, so the checks run.
    if (!cfg_is_on("disable_kelt_lutram_legality_check", false)) check_lutram(atom);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_lutram(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    const REPORTER report(*this, atom, false);

    // Fetches the first term (index 0) of the given input port type.
    auto term = [&](int port) { return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); };
    GNX_KELT_ITERM* const data_in = term(83);
    GNX_KELT_ITERM* const address = term(109);
    GNX_KELT_ITERM* const clk0 = term(35);
    GNX_KELT_ITERM* const write_enable = term(8);
    GNX_KELT_ITERM* const ena1 = term(42);
    GNX_KELT_ITERM* const clk1 = term(36);

    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    const std::uint32_t data_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(83));
    const std::uint32_t a_address_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(109));
    const std::uint32_t b_address_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(110));
    // Port A counts as writing only when clk0 is in use and not tied, write enable is not tied to
    // ground, and at least one data-in term and one port A address term exist. This decides the
    // data-width comparison in the geometry check and the unconnected-port reports at the end.
    const bool writes = in_use(clk0) && !tied(clk0) && !tied_to_gnd(write_enable) && data_terms > 0 &&
                        a_address_terms > 0;
    const std::string name = check_name(atom);
    const bool connectivity = !connectivity_off(atom);

    // The remaining LUTRAM_PORTS fields keep their defaults, so a RAM that is not written has no
    // data-out width comparison.
    const LUTRAM_PORTS ports{data_terms, a_address_terms, b_address_terms, writes, connectivity};
    // A family missing from ADDRESS_LIMITS passes nullopt, which turns off the
    // too-many-address-lines rule.
    const LUTRAM_GEOMETRY geometry = check_lutram_geometry(report, atom, name, ports, address_limit(m_family));
    const std::uint32_t first = geometry.first, last = geometry.last, data_width = geometry.data_width;
    check_lutram_byte_enables(report, atom, name, 173, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, data_width, connectivity);

    // The product is taken in 64 bits so it cannot wrap. For example, first 0, last 63 and data
    // width 1 give 64, which passes; last 64 gives 65, which is reported.
    if (std::uint64_t(last - first + 1) * data_width > 64)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_big, name);

    // Passing false means only the asynchronous clear needs clr.
    check_lutram_output_register(report, atom, name, false);

    // If ena1 is used without clk1, a tied ena1 is floated instead of being reported as an error.
    if (in_use(ena1) && !in_use(clk1)) {
        if (tied(ena1))
            float_term(ena1);
        else
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena1_no_clk1, name);
    }
    if (writes) {
        if (!in_use(data_in)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, "Port A, Data In", name);
        // A single-word range (first == last) needs no address term, so a missing address is only
        // reported when the range spans more than one address.
        if (!in_use(address) && first != last)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, "Port A, Address", name);
    }
}
