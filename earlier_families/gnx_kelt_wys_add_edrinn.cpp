// The legality visitor's operations of the edrinn family: its I/O atom and
// its user flash memory.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_switches/sw_switches.h>

GNX_KELT_EARLIER_LEGALITY_EDRINN_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

namespace {

// The edrinn I/O rules after the table-driven check.
using EDRINN_IO_CHECK = GNX_KELT_IO_CHECK;
// clang-format off
constexpr GNX_KELT_IO_LINE EDRINN_IO_LINES[] = {
    {3, false, {{}, {}, {}}, EDRINN_IO_CHECK::PAD, 0, ""},
    {4, false, {{12, 22}, {}, {}}, EDRINN_IO_CHECK::EXTRA, 22, "in input operation mode"},
    {5, false, {{14}, {22}, {}}, EDRINN_IO_CHECK::SHOULD, 22, "in bidirectional operation mode"},
    {5, true, {{12}, {}, {}}, EDRINN_IO_CHECK::CANNOT, 22, "in input operation mode"},
    {6, false, {{13}, {}, {}}, EDRINN_IO_CHECK::CANNOT_OUT, 9, "in output operational mode"},
    {7, false, {{12}, {}, {}}, EDRINN_IO_CHECK::CANNOT, 20, "in input operation mode"},
};
// clang-format on

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_edrinn_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    if (gnx_kelt_wys_legality_skipped("skip_edrinn_io_legality_checks", "edrinn_io")) return;
    if (kelt_wysiwyg == nullptr) GNX_KELT_REPORT_IN("gnx_kelt_wys_add_edrinn", "kelt_wysiwyg != 0");
    gnx_kelt_wys_check_io_lines(*this, kelt_wysiwyg, check_param_values(kelt_wysiwyg), EDRINN_IO_LINES);
}

// The address width is 7, 8 or 9; the ports the flash memory needs are
// connected, and the test ports stay unused unless the speed-binning switch
// (read on every call) allows them. Every port rule is reported on its own.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_edrinn_ufm(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    if (kelt_wysiwyg == nullptr) GNX_KELT_REPORT_IN("gnx_kelt_wys_add_edrinn", "kelt_wysiwyg != 0");
    GNX_KELT_WYSIWYG* const atom = kelt_wysiwyg;
    const gnx_kelt_legality::REPORTER report(*this, atom, false);

    const unsigned width = gnx_kelt_wys_get_uint_param_or_zero(atom, WYS_EDRINN_UNVM_ADDRESS_WIDTH);
    if (width < 7 || width > 9)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_unvm_address_width, gnx_kelt_wys_get_node_display_name(atom));

    auto must = [&](int port, const char* reason) {
        m_legal = atom->check_input_port_must_be_connected(reason, DB_INPUT_PORT_TYPE(port), 0, false) && m_legal;
    };
    const GNX_KELT_ITERM* const drshft = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(360), 0);
    if (gnx_kelt_legality::in_use(drshft) && !gnx_kelt_legality::tied_to_gnd(drshft))
        must(358, "when port drshft is used");
    for (int port : {359, 360, 361, 362, 363}) must(port, "");
    if (gnx_kelt_legality::has_fanout(atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(343), 0)))
        must(366, "when port osc is used");
    else
        m_legal = atom->check_required_output_port_connected() && m_legal;

    if (!cfg_is_on("edrinn_speed_binning_pe_test", false)) {
        const char* const reason = "when the appropriate ini variable is not set";
        m_legal = atom->check_input_port_cannot_be_connected(reason, DB_INPUT_PORT_TYPE(374), 0) && m_legal;
        m_legal = atom->check_output_port_cannot_be_connected(reason, DB_OUTPUT_PORT_TYPE(348)) && m_legal;
    }
}
