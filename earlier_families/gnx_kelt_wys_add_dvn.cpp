// The legality visitor's operations of the dvn family: the logic cell, the
// I/O atoms of the dvn and wexfold families and the LVDS serializers.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_timevalues/big_time.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#define GNX_KELT_ADD_DVN_SOURCE_NAME "gnx_kelt_wys_add_dvn"
#define GNX_KELT_ADD_DVN_ASSERT(cond, text)                                                                            \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_ADD_DVN_SOURCE_NAME, (text));                                         \
    } while (0)

GNX_KELT_EARLIER_LEGALITY_DVN_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::has_fanout;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::read_param;
using gnx_kelt_legality::tied_to_gnd;

// Which signal feeds the third LUT input of a logic cell.
enum class DVN_LUTC
{
    DATAC,
    CIN,
    QFBK,
};

// A 16-bit mask of exactly four hexadecimal digits.
std::optional<std::uint64_t> dvn_lut_mask(const std::string& text)
{
    if (text.size() != 4) return std::nullopt;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    return std::strtoull(text.c_str(), nullptr, 16);
}

bool dvn_depends_on(const GNX_LUTMASK& mask, GNX_LUTMASK_INPUT_TYPE input) { return !mask.is_independent_of(input); }

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_lcell(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    if (gnx_kelt_wys_legality_skipped("gnx_kelt_skip_dvn_lcell_legality_checks", "dvn_lcell")) return;
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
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

    bool arithmetic = false;
    if (const std::optional<std::string> mode = read_param(atom, WYS_DV_OPERATION_MODE); !mode)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_op_mode, name);
    else if (equals(*mode, WYS_DV_LCELL_OPER_VALUE_ARITHMETIC))
        arithmetic = true;
    else if (!equals(*mode, WYS_DV_LCELL_OPER_VALUE_NORMAL))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_op_mode, name);

    bool sync = false;
    if (const std::optional<std::string> text = read_param(atom, WYS_DVN_LCELL_SYNCH_MODE)) {
        if (equals(*text, WYS_DV_ON))
            sync = true;
        else if (!equals(*text, WYS_DV_OFF))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_synch_mode, name);
    }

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
            lutc = arithmetic ? DVN_LUTC::CIN : DVN_LUTC::DATAC;
        }
    } else {
        const bool carried = in_use(carry) || (arithmetic && in_use(carry2));
        lutc = carried ? DVN_LUTC::CIN : DVN_LUTC::DATAC;
    }

    std::uint64_t m = 0;
    if (const std::optional<std::string> text = read_param(atom, WYS_DV_LCELL_LUT_MASK)) {
        if (const std::optional<std::uint64_t> mask = dvn_lut_mask(*text))
            m = *mask;
        else
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_invalid_mask, name);
    } else {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_mask, name);
    }

    if (sync && !in_use(sclr) && !in_use(sload)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_nosclr_nosload_sync, name);

    if (!arithmetic && has_fanout(cout)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_carry_normal, name);
    if (arithmetic && !has_fanout(cout)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_nocarry_arith, name);

    if (in_use(carry) && tied_to_gnd(carry) && !arithmetic && lutc != DVN_LUTC::CIN) gnx_kelt_wys_float_input(carry);

    const std::uint32_t inputs = GNX_LUTMASK::max_num_inputs();
    const GNX_LUTMASK f(inputs, m);
    // Kept as given: the shifted half lies beyond 16 bits and changes neither
    // the dependence on input 2 nor the "%04X" value of the debug line.
    const GNX_LUTMASK s(inputs, (m & 0xFF00) | ((m & 0xFF00) << 8));
    const GNX_LUTMASK k(inputs, m & 0xFF);
    const bool legal_before_inputs = m_legal;
    if (legal_before_inputs) {
        if (!in_use(data[0]) && dvn_depends_on(f, 0)) m_legal = false;
        if (!in_use(data[1]) && dvn_depends_on(f, 1)) m_legal = false;
        // The third input: the carry chain or the third data input, as the LUTC source says.
        auto lutc_fed = [&] {
            if (lutc == DVN_LUTC::CIN) return in_use(carry) || in_use(carry2);
            if (lutc == DVN_LUTC::DATAC) return in_use(data[2]);
            return true;
        };
        if (dvn_depends_on(f, 2) && arithmetic) {
            const bool keep_carry = (dvn_depends_on(s, 2) && lutc == DVN_LUTC::CIN && !in_use(carry2)) ||
                                    (dvn_depends_on(k, 2) && !in_use(carry2));
            if (!keep_carry && tied_to_gnd(carry)) gnx_kelt_wys_float_input(carry);
            if (dvn_depends_on(s, 2) && !lutc_fed()) {
                gnx_kelt_debug_print(2, "Wys lutmask check fails for C - sum mask = %04X", unsigned(s.get_value()));
                m_legal = false;
            }
            if (dvn_depends_on(k, 2) && !in_use(carry) && !in_use(carry2)) {
                gnx_kelt_debug_print(2, "Wys lutmask check fails for C - carry mask = %04X", unsigned(k.get_value()));
                m_legal = false;
            }
        } else if (dvn_depends_on(f, 2) && !lutc_fed()) {
            m_legal = false;
        }
        if (!in_use(data[3]) && dvn_depends_on(f, 3) && !arithmetic) m_legal = false;
        if (!m_legal)
            gnx_kelt_legality::post_direct(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_missing_lut_inputs(name), atom);

        if (in_use(carry2) && (!in_use(carry) || !dvn_depends_on(f, 2)) && !has_fanout(cout) && tied_to_gnd(carry2))
            gnx_kelt_wys_float_input(carry2);
    }

    if (in_use(cin0) || in_use(cin1) || has_fanout(cout0) || has_fanout(cout1))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cla, name);
}

namespace {

constexpr DEV_FAMILY_ENUM DVN_LVDS_FAMILY_68 = DEV_FAMILY_ENUM(68);
constexpr DEV_FAMILY_ENUM DVN_LVDS_FAMILY_11 = DEV_FAMILY_ENUM(11);

bool dvn_lvds_lock_count_legal(unsigned n)
{
    for (unsigned legal : {1u, 2u, 4u, 8u, 16u, 32u, 64u})
        if (n == legal) return true;
    return false;
}

bool dvn_lvds_lock_window_legal(const std::string& text)
{
    BIG_TIME window;
    if (!window.set_time(text, true)) return false;
    const int delay = window.convert_to_tsm_delay();
    return delay == 100 || delay == 200 || delay == 400 || delay == 800;
}

}  // namespace

bool GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_dvn_lvds_channel_width(GNX_KELT_WYSIWYG* kelt_wysiwyg, bool receiver)
{
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
    if (m_family != DVN_LVDS_FAMILY_68 && m_family != DVN_LVDS_FAMILY_11) return true;
    unsigned width = 0;
    if (!gnx_kelt_wys_check_number_param(kelt_wysiwyg, WYS_ZUMBER_LVDS_CHANNEL_WIDTH, &width, true, nullptr))
        return false;
    bool legal = width >= 4 && width <= 10;
    if (m_family == DVN_LVDS_FAMILY_11) {
        bool dpa = false;
        if (!gnx_kelt_wys_check_onoff_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_ENABLE_DPA, &dpa, false, nullptr))
            return false;
        if (receiver && dpa) legal = width == 8 || width == 10;
    }
    if (legal) return true;
    const std::string name = gnx_kelt_legality::name_of(kelt_wysiwyg, gnx_kelt_legality::NAME_FORM::UNIT);
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    if (receiver)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_rx_width, name);
    else
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_tx_width, name);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_lvds_rx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // Each step only while the flag is set; the flag is each step's result.
    m_legal = check_dvn_lvds_channel_width(kelt_wysiwyg, true);
    if (!m_legal) return;
    bool dpa = false;
    m_legal = gnx_kelt_wys_check_onoff_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_ENABLE_DPA, &dpa, false, nullptr);
    if (!m_legal || !dpa) return;
    const std::string name = gnx_kelt_legality::name_of(kelt_wysiwyg, gnx_kelt_legality::NAME_FORM::UNIT);
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    if (m_family != DVN_LVDS_FAMILY_11) {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_dpaenabled, name);
        return;
    }
    bool raw_error = false;
    if (!gnx_kelt_wys_check_onoff_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_DPLL_RAWPERROR, &raw_error, true, nullptr)) {
        m_legal = false;
        return;
    }
    unsigned lock_count = 0;
    const bool count_read =
        gnx_kelt_wys_check_number_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_DPLL_LOCKCNT, &lock_count, true, nullptr);
    if (!count_read) m_legal = false;
    if (count_read && !raw_error && !dvn_lvds_lock_count_legal(lock_count))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_dpalockcnt, name);
    // The lock window whatever the lock count gave.
    if (const std::optional<std::string> window = read_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_DPLL_LOCKWIN))
        if (!dvn_lvds_lock_window_legal(*window)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_dpalockwin, name);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_lvds_tx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    m_legal = check_dvn_lvds_channel_width(kelt_wysiwyg, false);
    if (!m_legal) return;
    bool bypass = false;
    bool invert = false;
    if (!gnx_kelt_wys_check_bool_param(kelt_wysiwyg, WYS_DVN_LVDS_TX_BYPASS_SERIALIZER, &bypass, nullptr, false))
        m_legal = false;
    if (!gnx_kelt_wys_check_bool_param(kelt_wysiwyg, WYS_DVN_LVDS_TX_INVERT_CLOCK, &invert, nullptr, false))
        m_legal = false;
    if (m_legal && !bypass && invert) {
        const std::string name = gnx_kelt_legality::name_of(kelt_wysiwyg, gnx_kelt_legality::NAME_FORM::UNIT);
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_dvn_tx_invertclk_ignore(WYS_DVN_LVDS_TX_INVERT_CLOCK, name),
            kelt_wysiwyg);
    }
}

namespace {

// The DQS input frequency: a time text that names a unit, or a bare number
// whose delay, and whose delay taken again as a frequency, is above zero.
bool dvn_dqs_frequency_legal(const std::string& text)
{
    BIG_TIME frequency;
    if (!frequency.set_time(text, true)) return false;
    const BIG_TIME::TIME_UNIT unit = frequency.get_time_unit();
    if (unit != BIG_TIME::TIME_UNIT_NONE && unit != BIG_TIME::TIME_UNIT_NUMBER) return true;
    if (frequency.convert_to_tsm_delay() <= 0) return false;
    return BIG_TIME(frequency.get_storage_number(), BIG_TIME::TIME_UNIT_MHZ).convert_to_tsm_delay() > 0;
}

bool dvn_dqs_phase_legal(const std::string& text)
{
    const std::optional<int> phase = gnx_kelt_legality::read_int(text.c_str());
    return phase && (*phase == 0 || *phase == 72 || *phase == 90);
}

// A DQS parameter is in use when given and not NONE.
bool dvn_dqs_in_use(const std::optional<std::string>& value) { return value && !equals(*value, WYS_DV_NONE); }

// The wexfold I/O rules after the table-driven check.
using IO_CHECK = GNX_KELT_IO_CHECK;
// clang-format off
constexpr GNX_KELT_IO_LINE WEXFOLD_IO_LINES[] = {
    {4, false, {{59}, {17}, {}}, IO_CHECK::EXTRA, 59, "without any output registers"},
    {4, false, {{56}, {17}, {}}, IO_CHECK::EXTRA, 56, "without any output registers"},
    {4, false, {{89}, {17}, {}}, IO_CHECK::EXTRA, 89, "without any output registers"},
    {4, false, {{86}, {17}, {}}, IO_CHECK::EXTRA, 86, "without any output registers"},
    {4, false, {{58}, {50}, {}}, IO_CHECK::EXTRA, 58, "without any output enable registers"},
    {4, false, {{55}, {50}, {}}, IO_CHECK::EXTRA, 55, "without any output enable registers"},
    {4, false, {{90}, {50}, {}}, IO_CHECK::EXTRA, 90, "without any output enable registers"},
    {4, false, {{87}, {50}, {}}, IO_CHECK::EXTRA, 87, "without any output enable registers"},
    {4, false, {{57}, {16}, {}}, IO_CHECK::EXTRA, 57, "without an INCLK connection"},
    {4, false, {{54}, {16}, {}}, IO_CHECK::EXTRA, 54, "without an INCLK connection"},
    {4, false, {{88}, {16}, {}}, IO_CHECK::EXTRA, 88, "without an INCLK connection"},
    {4, false, {{85}, {16}, {}}, IO_CHECK::EXTRA, 85, "without an INCLK connection"},
    {5, false, {{}, {}, {}}, IO_CHECK::PAD, 0, ""},
    {6, false, {{12, 22}, {}, {}}, IO_CHECK::EXTRA, 22, "in input operation mode"},
    {6, false, {{12, 17}, {}, {}}, IO_CHECK::EXTRA, 17, "in input operation mode"},
    {6, false, {{12, 50}, {}, {}}, IO_CHECK::EXTRA, 50, "in input operation mode"},
    {6, false, {{13}, {12}, {}}, IO_CHECK::CANNOT, 71, "because I/O is in output mode"},
    {6, false, {{13}, {12}, {}}, IO_CHECK::CANNOT_OUT, 9, "because I/O is in output operation mode"},
    {6, false, {{13}, {12}, {}}, IO_CHECK::CANNOT_OUT, 10, "because I/O is in output operation mode"},
    {7, false, {{}, {}, {54, 56, 55}}, IO_CHECK::MUST, 73, "for asynchronous preset modes"},
    {7, true, {{}, {}, {57, 59, 58}}, IO_CHECK::MUST, 73, "for asynchronous clear modes"},
    {7, true, {{}, {}, {}}, IO_CHECK::CANNOT, 73, "without a asynchronous preset/clear mode"},
    {8, false, {{}, {}, {85, 86, 87}}, IO_CHECK::MUST, 74, "for synchronous preset modes"},
    {8, true, {{}, {}, {88, 89, 90}}, IO_CHECK::MUST, 74, "for synchronous clear modes"},
    {8, true, {{}, {}, {}}, IO_CHECK::CANNOT, 74, "without a synchronous preset/clear mode"},
    {9, false, {{16}, {}, {}}, IO_CHECK::MUST, 71, "for the input register"},
    {9, true, {{}, {}, {}}, IO_CHECK::CANNOT, 71, "without any input registers"},
    {9, false, {{}, {16}, {}}, IO_CHECK::CANNOT, 72, "without an INCLK connection"},
    {10, false, {{}, {}, {17, 50}}, IO_CHECK::MUST, 68, "to the output and/or output enable registers"},
    {10, true, {{}, {}, {}}, IO_CHECK::CANNOT, 68, "without any output and/or output enable registers"},
    {11, false, {{}, {17, 50}, {}}, IO_CHECK::CANNOT, 69, "without any output or output enable registers"},
    {11, true, {{82, 83}, {}, {}}, IO_CHECK::CANNOT, 69, "with both output and output enable clock enables tied off"},
    {11, true, {{50, 83}, {17}, {}}, IO_CHECK::CANNOT, 69, "without any output registers"},
    {11, true, {{17, 82}, {50}, {}}, IO_CHECK::CANNOT, 69, "without any output enable registers"},
    {12, false, {{14}, {22}, {}}, IO_CHECK::SHOULD, 22, "in bidirectional operation mode"},
    {12, true, {{12}, {}, {}}, IO_CHECK::CANNOT, 22, "in input operation mode"},
    {12, true, {{50}, {}, {}}, IO_CHECK::MUST, 22, "for output enable register(s)"},
    {13, false, {{}, {}, {}}, IO_CHECK::PRESET_CLEAR, 0, ""},
    {14, false, {{}, {13, 14}, {}}, IO_CHECK::CANNOT, 20, "in input operation mode"},
};
// clang-format on

// The table-driven check, with the input registers counted in use when the
// input clock has a driver (a constant tie does not count).
GNX_WYSIWYG_MODE dvn_io_mode(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_WYSIWYG_MODE mode = visitor.check_param_values(kelt_wysiwyg);
    if (gnx_kelt_legality::driven(kelt_wysiwyg->get_iterm_by_type(DB_INPUT_PORT_TYPE(71), 0)))
        mode.set(GNX_WYSIWYG_BITS_ENUM(16));
    return mode;
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    if (gnx_kelt_wys_legality_skipped("skip_dvn_io_legality_checks", "dvn_io")) return;
    const GNX_WYSIWYG_MODE mode = dvn_io_mode(*this, kelt_wysiwyg);
    check_io_register_modes(kelt_wysiwyg, mode);

    const std::string name = gnx_kelt_wys_get_node_display_name(kelt_wysiwyg);
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    const std::optional<std::string> frequency = read_param(kelt_wysiwyg, WYS_DVN_IO_DQS_INPUT_FREQUENCY);
    const std::optional<std::string> phase = read_param(kelt_wysiwyg, WYS_DVN_IO_DQS_PHASE_SHIFT);
    const bool frequency_used = dvn_dqs_in_use(frequency);
    const bool phase_used = dvn_dqs_in_use(phase);
    if (frequency_used && !dvn_dqs_frequency_legal(*frequency))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode, name, WYS_DVN_IO_DQS_INPUT_FREQUENCY);
    if (phase_used && !dvn_dqs_phase_legal(*phase))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_DVN_IO_DQS_PHASE_SHIFT, *phase,
               "0, 72, 90, or none");
    if (frequency_used && !phase_used)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dqs_missing_param, name, WYS_DVN_IO_DQS_PHASE_SHIFT,
               WYS_DVN_IO_DQS_INPUT_FREQUENCY);
    if (phase_used && !frequency_used)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dqs_missing_param, name, WYS_DVN_IO_DQS_INPUT_FREQUENCY,
               WYS_DVN_IO_DQS_PHASE_SHIFT);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_wexfold_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    if (gnx_kelt_wys_legality_skipped("skip_wexfold_io_legality_checks", "wexfold_io")) return;
    gnx_kelt_wys_check_io_lines(*this, kelt_wysiwyg, dvn_io_mode(*this, kelt_wysiwyg), WEXFOLD_IO_LINES);
}
