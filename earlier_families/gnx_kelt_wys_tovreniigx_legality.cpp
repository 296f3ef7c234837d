// The transmitter's legality operation (the receiver and the reference-clock
// divider have the table check alone, from the operation table), and the bit-string
// test of the receiver's pattern texts.

#include "gnx_kelt_wys_tovreniigx.h"

#include "gnx_kelt_wys_hidden_params.h"
#include "gnx_kelt_wys_param_visitors.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_switches/sw_switches.h>

bool gnx_kelt_wys_is_bit_string(const std::string& text)
{
    for (char c : text)
        if (c != '0' && c != '1') return false;
    return true;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovreniigx_hssi_tx(GNX_KELT_WYSIWYG* atom)
{
    // The table check reads the atom: a null one stops here, as the other
    // transceiver operations do.
    if (atom == nullptr) GNX_KELT_REPORT_IN("gnx_kelt_wys_hssi_legality", "kelt_wysiwyg != 0");
    (void)check_param_values(atom);
    if (cfg_is_on("gnx_kelt_allow_tovreniigx_hidden_param", false)) return;
    static const char* const names[] = {WYS_TOVRENIIGX_ALLOW_VCO_BYPASS, WYS_TOVRENIIGX_ENABLE_PHFIFO_BYPASS,
                                        WYS_TOVRENIIGX_RESET_CLOCK_OUTPUT_DURING_DIGITAL_RESET};
    static const char* const values[] = {nullptr, nullptr, WYS_TRUE};
    // Combined, so that a failed table check stays a failure.
    const bool hidden_ok = gnx_kelt_check_hidden_params(atom, names, values, 3);
    m_legal = m_legal && hidden_ok;
}
