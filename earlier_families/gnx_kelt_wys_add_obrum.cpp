// The legality visitor's operations of the obrum family (its I/O buffers and
// DDIO registers: gnx_kelt_wys_add_obrum_ddio.cpp), and the LUT-RAM's rules.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_add_tolv.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_lutram_rules.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_netbase/gnx_clkbuf_enums.h>

#include <cstdint>
#include <span>
#include <string>

GNX_KELT_EARLIER_LEGALITY_OBRUM_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
GNX_KELT_EARLIER_LEGALITY_OBRUM_TAIL_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

// The clock type, when given, is a text (primary or second) of one of six
// clock types; the refusal lists their primary texts in the order tried.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_clkbuf(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != NULL", GNX_KELT_EARLIER_UNIT(add_obrum), __LINE__);
    const std::optional<std::string> text = gnx_kelt_legality::read_param(kelt_wysiwyg, WYS_TOLV_CLKBUF_CLOCK_TYPE);
    if (!text) return;
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_CLKBUF_CLOCK_TYPE_ENUM>();
    gnx_kelt_earlier::require(translator != nullptr, "translator != 0", GNX_KELT_EARLIER_UNIT(add_obrum), __LINE__);
    constexpr GNX_CLKBUF_CLOCK_TYPE_ENUM accepted[] = {
        GNX_CLKBUF_CLOCK_TYPE_AUTO,       GNX_CLKBUF_CLOCK_TYPE_GLOBAL_CLOCK,        GNX_CLKBUF_CLOCK_TYPE_REGIONAL_CLOCK,
        GNX_CLKBUF_CLOCK_TYPE_DUAL_REGIONAL_CLOCK, GNX_CLKBUF_CLOCK_TYPE_SIDE_CLOCK, GNX_CLKBUF_CLOCK_TYPE_EXTERNAL_CLOCK};
    auto primary = [&](GNX_CLKBUF_CLOCK_TYPE_ENUM value) {
        const char* value_text = translator->value_to_string(int(value));
        return std::string(value_text != nullptr ? value_text : "");
    };
    for (GNX_CLKBUF_CLOCK_TYPE_ENUM value : accepted) {
        const char* second = translator->value_to_second_string(int(value));
        if (gnx_kelt_legality::equals(*text, primary(value).c_str()) ||
            (second != nullptr && gnx_kelt_legality::equals(*text, second)))
            return;
    }
    std::string values;
    for (std::size_t i = 0; i + 1 < std::size(accepted); ++i) values += (i == 0 ? "" : ", ") + primary(accepted[i]);
    values += " or " + primary(accepted[std::size(accepted) - 1]);
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, gnx_kelt_wys_get_node_display_name(kelt_wysiwyg),
           WYS_TOLV_CLKBUF_CLOCK_TYPE, *text, values);
}

// The flag is the width's result; it is true when a visit starts.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_lvds_rx(GNX_KELT_WYSIWYG* atom)
{
    m_legal = gnx_kelt_wys_check_lvds_channel_width(atom, true);
}

// The divider may be 1 here, unlike in the tolv block.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(add_obrum), __LINE__);
    check_tolv_crcblock(kelt_wysiwyg, 1);
}

// One bit wide, at most 64 bits and six address lines; port A writes through
// the write address (37), port B reads through the read address (38).
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_lutram(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    using namespace gnx_kelt_legality;
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(add_obrum), __LINE__);
    GNX_KELT_WYSIWYG* const atom = kelt_wysiwyg;
    const REPORTER report(*this, atom, false);

    auto term = [&](int port) { return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); };
    GNX_KELT_ITERM* const data_in = term(20);
    GNX_KELT_ITERM* const write_address = term(37);
    GNX_KELT_ITERM* const read_address = term(38);
    GNX_KELT_ITERM* const clk0 = term(7);
    GNX_KELT_ITERM* const write_enable = term(8);

    const std::span<GNX_KELT_ITERM* const> inputs{atom->begin_const_iterm(), atom->end_const_iterm()};
    auto count = [&](int port) { return gnx_kelt_count_iterms_of_port_type(inputs, DB_INPUT_PORT_TYPE(port)); };
    LUTRAM_PORTS ports{count(20), count(37), count(38), false, !connectivity_off(atom)};
    ports.writes = in_use(clk0) && !tied(clk0) && !tied_to_gnd(write_enable);
    ports.write_address_terms_only = true;
    ports.read_address_rule_always = true;
    std::uint32_t data_out_terms = 0;
    for (const GNX_KELT_OTERM* oterm : atom->coterms())
        if (oterm != nullptr && oterm->get_port_type() == DB_OUTPUT_PORT_TYPE(3)) ++data_out_terms;
    ports.data_out_terms = data_out_terms;
    const std::string name = check_name(atom);

    const LUTRAM_GEOMETRY g = check_lutram_geometry(report, atom, name, ports, 6);
    check_lutram_byte_enables(report, atom, name, 537, WYS_LUTRAM_BYTEENA_WIDTH, g.data_width, ports.connectivity);

    if (std::uint64_t(g.last - g.first + 1) * g.data_width > 64)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_big, name);
    if (!in_use(clk0)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_no_clk0, name);
    if (ports.writes) {
        if (!in_use(data_in)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, "Port A, Data In", name);
        if (!in_use(write_address) && g.last != g.first)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, "Port A, Address", name);
    }
    if (!in_use(read_address)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, "Port B, Address", name);
}
