// The legality visitor's operation of the dvn logic cell: its modes, the LUT
// mask against the inputs in use, and the carry inputs the mask leaves unused.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_wys_add_dvn_unit.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_netbase/gnx_lutmask.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::has_fanout;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::read_param;
using gnx_kelt_legality::tied_to_gnd;

// Which signal feeds the third LUT input of a logic cell.
enum class DVN_LUTC
{
    // The default, used when no carry input suggests the carry chain.
    DATAC,
    CIN,
    // A LUTC fed this way always counts as fed in the input checks below.
    QFBK,
};

// A 16-bit mask of exactly four hexadecimal digits.
std::optional<std::uint64_t> dvn_lut_mask(const std::string& text)
{
    // Only exactly four characters are accepted, so "FF" and "0x00FF" both fail.
    if (text.size() != 4) return std::nullopt;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    // All four characters are hex digits, so the parse succeeds and gives at most 0xFFFF.
    return std::strtoull(text.c_str(), nullptr, 16);
}

bool dvn_depends_on(const GNX_LUTMASK& mask, GNX_LUTMASK_INPUT_TYPE input) { return !mask.is_independent_of(input); }

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_lcell(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    if (gnx_kelt_wys_legality_skipped("gnx_kelt_skip_dvn_lcell_legality_checks", "dvn_lcell")) return;
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
    // Each lambda takes index 0 of the given port type.
    auto input = [atom](int port) { return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); };
    auto output = [atom](int port) { return atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0); };
    GNX_KELT_ITERM* const data[4] = {input(12), input(13), input(14), input(15)};
    GNX_KELT_ITERM* const carry = input(2);
    GNX_KELT_ITERM* const carry2 = input(169);
    GNX_KELT_ITERM* const cin0 = input(107);
    GNX_KELT_ITERM* const cin1 = input(108);
    GNX_KELT_ITERM* const sclr = input(30);
    GNX_KELT_ITERM* const sload = input(33);
    GNX_KELT_OTERM* const cout = output(0);
    GNX_KELT_OTERM* const cout0 = output(44);
    GNX_KELT_OTERM* const cout1 = output(45);

    const std::string name = gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::UNIT);
    const gnx_kelt_legality::REPORTER report(*this, atom, false);

    // A missing or unknown operation mode is reported and leaves arithmetic false, and the
    // remaining checks still run.
    bool arithmetic = false;
    if (const std::optional<std::string> mode = read_param(atom, WYS_DV_OPERATION_MODE); !mode)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_op_mode, name);
    else if (equals(*mode, WYS_DV_LCELL_OPER_VALUE_ARITHMETIC))
        arithmetic = true;
    else if (!equals(*mode, WYS_DV_LCELL_OPER_VALUE_NORMAL))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_op_mode, name);

    // sync is set only by an explicit ON; an absent parameter means off and is not reported.
    bool sync = false;
    if (const std::optional<std::string> text = read_param(atom, WYS_DVN_LCELL_SYNCH_MODE)) {
        if (equals(*text, WYS_DV_ON))
            sync = true;
        else if (!equals(*text, WYS_DV_OFF))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_synch_mode, name);
    }

    // The register cascade mode is only checked for a valid value; it has no effect on the later
    // checks.
    if (const std::optional<std::string> text = read_param(atom, WYS_DVN_LCELL_REG_CASCADE_MODE))
        if (!equals(*text, WYS_DV_ON) && !equals(*text, WYS_DV_OFF))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_regcasc_mode, name);

    DVN_LUTC lutc = DVN_LUTC::DATAC;
    if (const std::optional<std::string> text = read_param(atom, WYS_DVN_LCELL_SUM_LUTC_INPUT)) {
        if (equals(*text, WYS_DVN_LCELL_SUM_DATAC)) {
            lutc = DVN_LUTC::DATAC;
        } else if (equals(*text, WYS_DVN_LCELL_SUM_CIN)) {
            lutc = DVN_LUTC::CIN;
        } else if (equals(*text, WYS_DVN_LCELL_SUM_QFBK)) {
            lutc = DVN_LUTC::QFBK;
        } else {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_sum_lutc_mode, name);
            // After reporting a bad value, the LUTC source falls back to the same choice the
            // absent case makes, based only on the operation mode.
            lutc = arithmetic ? DVN_LUTC::CIN : DVN_LUTC::DATAC;
        }
    } else {
        // With no LUTC parameter, the carry chain is chosen when carry is in use, or in arithmetic
        // mode when carry2 is in use.
        const bool carried = in_use(carry) || (arithmetic && in_use(carry2));
        lutc = carried ? DVN_LUTC::CIN : DVN_LUTC::DATAC;
    }

    // m stays 0 when the mask is missing or malformed. That error is already reported, and the
    // input checks below run on the zero mask.
    std::uint64_t m = 0;
    if (const std::optional<std::string> text = read_param(atom, WYS_DV_LCELL_LUT_MASK)) {
        if (const std::optional<std::uint64_t> mask = dvn_lut_mask(*text))
            m = *mask;
        else
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_invalid_mask, name);
    } else {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_mask, name);
    }

    // Synchronous mode needs at least one of sclr or sload in use.
    if (sync && !in_use(sclr) && !in_use(sload)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_nosclr_nosload_sync, name);

    // The carry-out fanout must match the operation mode: fanout in normal mode is reported, and
    // so is none in arithmetic mode.
    if (!arithmetic && has_fanout(cout)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_carry_normal, name);
    if (arithmetic && !has_fanout(cout)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_nocarry_arith, name);

    // In normal mode with the carry not chosen as LUTC, a carry tied to ground is floated.
    if (in_use(carry) && tied_to_gnd(carry) && !arithmetic && lutc != DVN_LUTC::CIN) gnx_kelt_wys_float_input(carry);

    const std::uint32_t inputs = GNX_LUTMASK::max_num_inputs();
    // f is the whole mask, s its high byte and k its low byte. For example, m = 0x96A5 gives k =
    // 0xA5, and s holds 0x9600 in its low 16 bits.
    const GNX_LUTMASK f(inputs, m);
    // Kept as given: the shifted half lies beyond 16 bits and changes neither
    // the dependence on input 2 nor the "%04X" value of the debug line.
    const GNX_LUTMASK s(inputs, (m & 0xFF00) | ((m & 0xFF00) << 8));
    const GNX_LUTMASK k(inputs, m & 0xFF);
    // The input checks run only if the atom was still legal on entry, and each failed check below
    // only clears m_legal.
    const bool legal_before_inputs = m_legal;
    if (legal_before_inputs) {
        // A data input that is unused while the mask depends on it makes the cell illegal.
        if (!in_use(data[0]) && dvn_depends_on(f, 0)) m_legal = false;
        if (!in_use(data[1]) && dvn_depends_on(f, 1)) m_legal = false;
        // The third input: the carry chain or the third data input, as the LUTC source says.
        auto lutc_fed = [&] {
            if (lutc == DVN_LUTC::CIN) return in_use(carry) || in_use(carry2);
            if (lutc == DVN_LUTC::DATAC) return in_use(data[2]);
            return true;
        };
        // In arithmetic mode, dependence on the third input is judged separately for the sum half
        // s and the carry half k.
        if (dvn_depends_on(f, 2) && arithmetic) {
            // The carry is kept when a half that depends on the third input relies on it and
            // carry2 is not in use.
            const bool keep_carry = (dvn_depends_on(s, 2) && lutc == DVN_LUTC::CIN && !in_use(carry2)) ||
                                    (dvn_depends_on(k, 2) && !in_use(carry2));
            // Otherwise a carry tied to ground is floated.
            if (!keep_carry && tied_to_gnd(carry)) gnx_kelt_wys_float_input(carry);
            if (dvn_depends_on(s, 2) && !lutc_fed()) {
                gnx_kelt_debug_print(2, "Wys lutmask check fails for C - sum mask = %04X", unsigned(s.get_value()));
                m_legal = false;
            }
            // The carry half needs at least one of carry or carry2 in use.
            if (dvn_depends_on(k, 2) && !in_use(carry) && !in_use(carry2)) {
                gnx_kelt_debug_print(2, "Wys lutmask check fails for C - carry mask = %04X", unsigned(k.get_value()));
                m_legal = false;
            }
        } else if (dvn_depends_on(f, 2) && !lutc_fed()) {
            m_legal = false;
        }
        // An unused fourth data input is ignored in arithmetic mode.
        if (!in_use(data[3]) && dvn_depends_on(f, 3) && !arithmetic) m_legal = false;
        // m_legal was true on entry, so false here means an input check failed. A single
        // missing-inputs message covers every such failure.
        if (!m_legal)
            gnx_kelt_legality::post_direct(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_missing_lut_inputs(name), atom);

        // A grounded carry2 is floated when carry is unused or the mask ignores the third input,
        // and carry-out has no fanout.
        if (in_use(carry2) && (!in_use(carry) || !dvn_depends_on(f, 2)) && !has_fanout(cout) && tied_to_gnd(carry2))
            gnx_kelt_wys_float_input(carry2);
    }

    // The cin0/cin1 and cout0/cout1 ports are checked whatever the legality state, and any use of
    // them is reported.
    if (in_use(cin0) || in_use(cin1) || has_fanout(cout0) || has_fanout(cout1))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cla, name);
}
