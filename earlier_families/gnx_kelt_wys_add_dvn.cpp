// The legality visitor's operations of the dvn family: the bodies its
// operation table makes, and the remote-update, CRC and DLL blocks. The other
// atom kinds have files of their own, whose internal errors report this unit
// too (gnx_kelt_wys_add_dvn_unit.h):
//   gnx_kelt_wys_dvn_lcell_legality.cpp  the logic cell
//   gnx_kelt_wys_dvn_io_legality.cpp     the dvn and wexfold I/O atoms
//   gnx_kelt_wys_dvn_lvds_legality.cpp   the LVDS serializers
//   gnx_kelt_wys_dvn_ram_legality.cpp    the large RAM block
//   gnx_kelt_wys_dvn_pll_legality.cpp    the PLL, with its rule rows
//                                        (gnx_kelt_wys_dvn_pll_rules.h) and the
//                                        parameter checks it shares with the
//                                        tolv PLL (gnx_kelt_wys_pll_checks.cpp)
//   gnx_kelt_wys_dvn_mac_legality.cpp    the DSP multiplier and output block

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_wys_add_dvn_unit.h"
#include "gnx_kelt_wys_add_tolv.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>

#include <string>

GNX_KELT_EARLIER_LEGALITY_DVN_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

namespace {

using gnx_kelt_legality::has_fanout;

// 14277 for an output of a configuration block without fan-out.
void dvn_report_unused_output(const gnx_kelt_legality::REPORTER& report, GNX_KELT_WYSIWYG* atom, int port)
{
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_config_block_has_unconnected_port,
           WYS_INFO::get_output_port_map_value(atom->get_wysiwyg_type(), DB_OUTPUT_PORT_TYPE(port),
                                               DEV_PHYS_IMPL_DEFAULT)
               .port_name.get_text(),
           gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::UNIT));
}

}  // namespace

// The tolv block's input rule, its messages through the message list, then
// output 240.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_rublock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    const GNX_KELT_WYSIWYG_RUBLOCK* block =
        gnx_kelt_earlier_atom_as(kelt_wysiwyg, GNX_KELT_WYSIWYG_RUBLOCK::checked_cast(kelt_wysiwyg),
                                 "visit_dvn_rublock", "GNX_KELT_WYSIWYG_RUBLOCK", &m_legal);
    if (block == nullptr) return;
    if (!gnx_kelt_wys_check_config_inputs_used(kelt_wysiwyg, gnx_kelt_wys_rublock_required_inputs(*block), false))
        m_legal = false;
    if (!has_fanout(kelt_wysiwyg->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(240), 0)))
        dvn_report_unused_output(gnx_kelt_legality::REPORTER(*this, kelt_wysiwyg, false), kelt_wysiwyg, 240);
}

// The tolv block's divider rule from 1, then the ports; output 241 (the
// CRC error) drives at most one input.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    check_tolv_crcblock(kelt_wysiwyg, 1);
    static constexpr int INPUTS[] = {7, 259, 264};
    if (!gnx_kelt_wys_check_config_inputs_used(kelt_wysiwyg, INPUTS, false)) m_legal = false;
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    const GNX_KELT_OTERM* crc_error = kelt_wysiwyg->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(241), 0);
    if (!has_fanout(crc_error))
        dvn_report_unused_output(report, kelt_wysiwyg, 241);
    else if (crc_error->get_number_of_fanout() >= 2)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_crcerror_has_too_many_fanouts,
               gnx_kelt_legality::name_of(kelt_wysiwyg, gnx_kelt_legality::NAME_FORM::UNIT),
               crc_error->get_number_of_fanout(),
               WYS_INFO::get_output_port_map_value(kelt_wysiwyg->get_wysiwyg_type(), DB_OUTPUT_PORT_TYPE(241),
                                                   DEV_PHYS_IMPL_DEFAULT)
                   .port_name.get_text());
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_dll(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    check_param_values(kelt_wysiwyg);
    if (!gnx_kelt_wys_check_dll_input_frequency(kelt_wysiwyg, WYS_DVN_DLL_INPUT_FREQUENCY)) m_legal = false;
    for (const char* lock : {WYS_DVN_DLL_SIM_VALID_LOCK, WYS_DVN_DLL_SIM_INVALID_LOCK}) {
        unsigned count = 0;
        const bool read = gnx_kelt_wys_check_number_param(kelt_wysiwyg, lock, &count, false, nullptr);
        m_legal = m_legal && read;
    }
}
