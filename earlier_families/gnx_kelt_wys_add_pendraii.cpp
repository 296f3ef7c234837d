// The legality visitor's operations of the pendraii family.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_containers/zol_bool_vector.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#define GNX_KELT_ADD_PENDRAII_SOURCE_NAME "gnx_kelt_wys_add_pendraii"
#define GNX_KELT_ADD_PENDRAII_ASSERT(cond, text)                                                                       \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_ADD_PENDRAII_SOURCE_NAME, (text));                                    \
    } while (0)

GNX_KELT_EARLIER_LEGALITY_PENDRAII_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

namespace {

// The DSP blocks of this family have one clock and one clear resource, and
// each register's clear index is read from its clock parameter, so both
// vectors mark the same index.
bool pendraii_mac_registers(GNX_KELT_WYSIWYG* atom, std::initializer_list<std::pair<int, const char*>> registers)
{
    ZOL_BOOL_VECTOR clocks(1);
    ZOL_BOOL_VECTOR clears(1);
    bool legal = true;
    for (const auto& [port, clock] : registers)
        legal = gnx_kelt_wys_check_register_clock_clear(atom, DB_INPUT_PORT_TYPE(port), clock, clock, "", "", false,
                                                        &clocks, &clears) &&
                legal;
    legal = atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(7), &clocks) && legal;
    legal = atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(8), &clocks) && legal;
    return atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(6), &clears) && legal;
}

// The width in range, then its bus connected.
bool pendraii_mac_operand(GNX_KELT_WYSIWYG* atom, const char* name, unsigned width, unsigned min, unsigned max,
                          bool in_mode, int port)
{
    if (!gnx_kelt_wys_check_mac_width(atom, name, width, min, max, in_mode)) return false;
    return gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(port), width);
}

} // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_mac_mult(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_PENDRAII_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    if (gnx_kelt_wys_legality_skipped("skip_mac_legality_checks", "MAC_MULT")) return;
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
    unsigned width_a = 0;
    unsigned width_b = 0;
    bool legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAA_WIDTH, &width_a, true, nullptr);
    legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAB_WIDTH, &width_b, true, nullptr) && legal;
    legal = pendraii_mac_registers(atom, {{12, WYS_DVN_MAC_DATAA_CLOCK},
                                          {13, WYS_DVN_MAC_DATAB_CLOCK},
                                          {171, WYS_DVN_MAC_SIGNA_CLOCK},
                                          {172, WYS_DVN_MAC_SIGNB_CLOCK},
                                          {int(DB_IN_UNKNOWN), WYS_DVN_MAC_OUTPUT_CLOCK}}) &&
            legal;
    legal = pendraii_mac_operand(atom, WYS_DVN_MAC_DATAA_WIDTH, width_a, 1, 18, false, 12) && legal;
    legal = pendraii_mac_operand(atom, WYS_DVN_MAC_DATAB_WIDTH, width_b, 1, 18, false, 13) && legal;
    // The sum in 64 bits, saturated: two widths near 2^32 must not wrap.
    const std::uint64_t sum = std::uint64_t(width_a) + width_b;
    legal = gnx_kelt_wys_check_output_bus_connected(atom, std::uint32_t(std::min<std::uint64_t>(sum, 0xFFFFFFFFu))) &&
            legal;
    m_legal = legal && m_legal;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_mac_out(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_PENDRAII_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    if (gnx_kelt_wys_legality_skipped("skip_mac_legality_checks", "MAC_OUT")) return;
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
    unsigned width_a = 0;
    bool legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAA_WIDTH, &width_a, true, nullptr);
    legal = pendraii_mac_registers(atom, {{int(DB_IN_UNKNOWN), WYS_DVN_MAC_OUTPUT_CLOCK}}) && legal;
    legal = pendraii_mac_operand(atom, WYS_DVN_MAC_DATAA_WIDTH, width_a, 2, 36, true, 12) && legal;
    m_legal = legal && m_legal;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_pendraii_clkbuf(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    using gnx_kelt_legality::equals;
    GNX_KELT_ADD_PENDRAII_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
    GNX_KELT_WYSIWYG* const atom = kelt_wysiwyg;
    const gnx_kelt_legality::REPORTER report(*this, atom, false);
    const std::string name = gnx_kelt_wys_get_node_display_name(atom);

    if (const std::optional<std::string> type = gnx_kelt_legality::read_param(atom, WYS_TOLV_CLKBUF_CLOCK_TYPE)) {
        const bool local_or_side = equals(type, WYS_TOLV_CLKBUF_LCLK) || equals(type, WYS_TOLV_CLKBUF_LCLK_INTERNAL) ||
                                   equals(type, WYS_TOLV_CLKBUF_SIDE_CLK) ||
                                   equals(type, WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL);
        const bool supported = equals(type, WYS_TOLV_CLKBUF_AUTO) || equals(type, WYS_TOLV_CLKBUF_GCLK) ||
                               equals(type, WYS_TOLV_CLKBUF_GCLK_INTERNAL) || equals(type, WYS_TOLV_CLKBUF_EXTCLK) ||
                               equals(type, WYS_TOLV_CLKBUF_EXTCLK_INTERNAL);
        // The warning says the value changes; the processing of the atom
        // changes it, not this check.
        if (local_or_side)
            gnx_kelt_wys_legality_post(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_clkbuf_clock_type_changed(
                                           name, *type, WYS_TOLV_CLKBUF_AUTO),
                                       atom);
        else if (!supported)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_TOLV_CLKBUF_CLOCK_TYPE, *type,
                   std::string(WYS_TOLV_CLKBUF_AUTO) + ", " + WYS_TOLV_CLKBUF_GCLK + " or " + WYS_TOLV_CLKBUF_EXTCLK);
    }
    const std::optional<std::string> mode = gnx_kelt_legality::read_param(atom, WYS_PENDRAII_CLKBUF_ENA_REGISTER_MODE);
    if (mode && !equals(mode, WYS_PENDRAII_CLKBUF_NONE) && !equals(mode, WYS_PENDRAII_CLKBUF_FALLING_EDGE))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_PENDRAII_CLKBUF_ENA_REGISTER_MODE, *mode,
               std::string(WYS_PENDRAII_CLKBUF_NONE) + " or " + WYS_PENDRAII_CLKBUF_FALLING_EDGE);
}

// The divider may be 1 here, unlike in the tolv block.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_PENDRAII_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    check_tolv_crcblock(kelt_wysiwyg, 1);
}
