// The legality visitor's operations of the dvn family: the logic cell, the
// I/O atoms of the dvn and wexfold families, the LVDS serializers and the
// large RAM block.

#include "gnx_kelt_wys_pll_checks.h"

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_wys_add_tolv.h"
#include "gnx_kelt_wys_config_block.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_util.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_block_steps.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// ---- the large RAM block ----------------------------------------------------------------------

namespace gnx_kelt_legality::ram_block {
namespace {

// The block kinds by their mode bit, and what each offers.
constexpr std::uint32_t DVN_RAM_SMALL = 107;
constexpr std::uint32_t DVN_RAM_MEDIUM = 108;
constexpr std::uint32_t DVN_RAM_LARGE = 109;
constexpr std::uint32_t DVN_RAM_AUTO = 110;
struct DVN_RAM_LIMITS
{
    std::uint32_t width, bits, byte_enables;
};
DVN_RAM_LIMITS dvn_ram_limits(std::uint32_t kind, bool small_block_byte_enables)
{
    switch (kind) {
    case DVN_RAM_SMALL: return {18, 576, small_block_byte_enables ? 2u : 0u};
    case DVN_RAM_MEDIUM: return {36, 4608, 4};
    default: return {144, 589824, 16};
    }
}

// Device families without the small block, without the large block, and
// those that know the obrum family's name of the medium block.
constexpr int DVN_RAM_NO_SMALL[] = {7, 14, 17, 18, 52, 61, 62, 63, 69};
constexpr int DVN_RAM_NO_LARGE[] = {14, 17, 18, 52, 61, 69};
constexpr int DVN_RAM_OBRUM_MEDIUM[] = {7, 14, 18, 52, 61, 62, 63, 69};
bool dvn_ram_in(std::span<const int> families, DEV_FAMILY_ENUM family)
{
    return std::find(families.begin(), families.end(), int(family)) != families.end();
}

// The port B read/write enable has a second term (type 102) that the
// bidirectional mode accepts in its place.
constexpr RAM_PORT_ROW DVN_RAM_INPUT_PORTS[] = {
    {A_DATA, 83, "Port A, Data In"},
    {A_ADDR, 109, "Port A, Address"},
    {A_WE, 90, "Port A, Write Enable"},
    {A_BE, 173, "Port A, Byte-Enable Mask"},
    {B_DATA, 95, "Port B, Data In"},
    {B_ADDR, 110, "Port B, Address"},
    {B_RE, 103, "Port B, Read Enable/Write Enable"},
    {B_WE, 102, "Port B, Read Enable/Write Enable"},
    {B_BE, 174, "Port B, Byte-Enable Mask"},
    {CLK0, 35, ""},
    {CLK1, 36, "clk1"},
    {CLEAR_1ST, 39, "clr0"},
    {CLEAR_2ND, 40, "clr1"},
    {ENA1, 42, "ena1"},
};

// Operation modes: port A written and read, port B written and used. An
// unrecognised or absent mode is dual port with neither port in use.
constexpr RAM_MODE_ROW DVN_RAM_MODES[] = {
    {WYS_DV_EC_MODE_VALUE_SINGLE_PORT, RAM_MODE_SINGLE, 0, true, true, false, false},
    {WYS_DV_EC_MODE_VALUE_DUAL_PORT, RAM_MODE_DUAL, 0, true, false, false, true},
    {WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, RAM_MODE_BIDIR, 0, true, true, true, true},
    {WYS_DV_EC_MODE_VALUE_ROM, RAM_MODE_ROM, 0, false, true, false, false},
};
constexpr RAM_MODE_ROW DVN_RAM_NO_MODE{nullptr, RAM_MODE_DUAL, 0, false, false, false, false};

constexpr CONNECTION_ROW DVN_RAM_ROM_CONNECTIONS[] = {
    {FLOAT_TIED_ELSE_BAD, B_RE}, {BAD_IF_DRIVEN, B_DATA},     {BAD_IF_DRIVEN, B_ADDR},
    {BAD_IF_DRIVEN, B_BE},       {BAD_IF_FANOUT, B_OUT},      {FLOAT_GND_ELSE_BAD, A_WE},
    {BAD_IF_DRIVEN, A_BE},       {BAD_IF_DRIVEN, A_DATA},     {A_ADDRESS_NEEDED, A_ADDR},
};
constexpr CONNECTION_ROW DVN_RAM_SINGLE_PORT_CONNECTIONS[] = {
    {FLOAT_TIED_ELSE_BAD, B_RE}, {BAD_IF_DRIVEN, B_DATA},   {BAD_IF_DRIVEN, B_ADDR}, {BAD_IF_DRIVEN, B_BE},
    {BAD_IF_FANOUT, B_OUT},      {MUST_BE_IN_USE, A_WE},    {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
};
constexpr CONNECTION_ROW DVN_RAM_DUAL_PORT_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE},  {MUST_BE_IN_USE, A_DATA},   {A_ADDRESS_NEEDED, A_ADDR}, {BAD_IF_FANOUT, A_OUT},
    {MUST_BE_IN_USE, B_RE},  {B_ADDRESS_NEEDED, B_ADDR}, {BAD_IF_DRIVEN, B_DATA},    {ADDRESSED_SIZES},
    {LOGICAL_SIZES},
};
constexpr CONNECTION_ROW DVN_RAM_BIDIR_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE},        {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
    {PAIR_MUST_BE_IN_USE, B_RE, B_WE}, {MUST_BE_IN_USE, B_DATA}, {B_ADDRESS_NEEDED, B_ADDR},
    {ADDRESSED_SIZES},             {LOGICAL_SIZES},
};

// The register groups whose clock or clear a parameter names, and the
// conditions of the rows that read them.
enum DVN_RAM_GROUP
{
    DVN_RAM_A_INPUT, DVN_RAM_A_OUTPUT, DVN_RAM_B_INPUT, DVN_RAM_B_OUTPUT
};
enum DVN_RAM_WHEN
{
    DVN_RAM_NEVER, DVN_RAM_ALWAYS, DVN_RAM_LARGE_BLOCK, DVN_RAM_A_NOT_WRITTEN_OR_LARGE, DVN_RAM_A_WE_CLEAR_BARRED,
    DVN_RAM_A_BE_CLEAR_BARRED, DVN_RAM_A_NOT_READ, DVN_RAM_B_WRITTEN, DVN_RAM_B_USED, DVN_RAM_B_NOT_USED,
    DVN_RAM_B_BE_IN_USE, DVN_RAM_B_BE_DRIVEN, DVN_RAM_B_NOT_WRITTEN_OR_LARGE, DVN_RAM_B_NOT_USED_OR_LARGE,
    DVN_RAM_B_NOT_USED_SMALL_OR_LARGE, DVN_RAM_B_BE_CLEAR_BARRED
};
// One clock or clear parameter: what it names (a clock, else a clear) for
// which group, when a clock is read at all (otherwise a present one is
// ILLEGAL), when its absence is MISSING, when naming a clock or clear is
// ILLEGAL, which values besides clock or clear 0 it accepts, and the clock
// parameter whose clock an output clear needs (INCONSISTENT without one).
struct DVN_RAM_REGISTER_ROW
{
    const char* param;
    bool clock;
    DVN_RAM_GROUP group;
    DVN_RAM_WHEN read_when;
    DVN_RAM_WHEN required;
    DVN_RAM_WHEN barred;
    bool second;  // clock 1 or clear 1
    bool none;
    bool anything;  // other values are accepted and set nothing
    const char* registered_by;
};
constexpr DVN_RAM_REGISTER_ROW DVN_RAM_PORT_A_REGISTERS[] = {
    {WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, false, DVN_RAM_A_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_A_NOT_WRITTEN_OR_LARGE, false, true, false, nullptr},
    {WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, false, DVN_RAM_A_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_LARGE_BLOCK,
     false, true, false, nullptr},
    {WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, false, DVN_RAM_A_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_A_WE_CLEAR_BARRED, false, true, false, nullptr},
    {WYS_DVN_EC_PORT_A_BYTE_ENABLE_CLEAR, false, DVN_RAM_A_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_A_BE_CLEAR_BARRED, false, true, false, nullptr},
    {WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, true, DVN_RAM_A_OUTPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_A_NOT_READ,
     true, true, false, nullptr},
    {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, false, DVN_RAM_A_OUTPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_A_NOT_READ,
     true, true, false, WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK},
};
constexpr DVN_RAM_REGISTER_ROW DVN_RAM_PORT_B_REGISTERS[] = {
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, true, DVN_RAM_B_INPUT, DVN_RAM_B_WRITTEN, DVN_RAM_B_WRITTEN, DVN_RAM_NEVER,
     true, false, false, nullptr},
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR, false, DVN_RAM_B_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_B_NOT_WRITTEN_OR_LARGE, true, true, false, nullptr},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, true, DVN_RAM_B_INPUT, DVN_RAM_B_USED, DVN_RAM_B_USED, DVN_RAM_NEVER, true,
     false, false, nullptr},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, false, DVN_RAM_B_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_B_NOT_USED_OR_LARGE, true, true, false, nullptr},
    {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, true, DVN_RAM_B_INPUT, DVN_RAM_B_USED, DVN_RAM_B_USED,
     DVN_RAM_NEVER, true, false, true, nullptr},
    {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLEAR, false, DVN_RAM_B_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_B_NOT_USED_SMALL_OR_LARGE, true, true, false, nullptr},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, true, DVN_RAM_B_INPUT, DVN_RAM_B_BE_IN_USE, DVN_RAM_B_BE_DRIVEN,
     DVN_RAM_NEVER, true, false, false, nullptr},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, false, DVN_RAM_B_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_B_BE_CLEAR_BARRED, true, true, false, nullptr},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, true, DVN_RAM_B_OUTPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_B_NOT_USED,
     true, true, false, nullptr},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, false, DVN_RAM_B_OUTPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_B_NOT_USED,
     true, true, false, WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK},
};

constexpr std::uint32_t DVN_RAM_NO_LIMIT = 0xFFFFFFFFu;
const GNX_KELT_RAM_BLOCK_PROFILE DVN_RAM_PROFILE{
    GNX_KELT_ADD_DVN_SOURCE_NAME, {}, 589824, DVN_RAM_NO_LIMIT, {}, {}, nullptr, 0, 0, {-1, -1}, nullptr, nullptr,
    false, {WYS_DV_CLEAR0, WYS_DV_CLEAR1}, false, nullptr,
};

// The findings a caller can ask for.
struct DVN_RAM_RESULTS
{
    std::uint32_t op_mode, block_kind, port_a_data_width, port_b_data_width, port_a_byte_enables_used,
        port_b_byte_enables_used, port_a_address_terms, port_b_address_terms;
    bool connectivity_off, port_b_used, port_b_input_on_clock0, outputs_on_same_clock;
};

class DVN_RAM_CHECK : public RAM_BLOCK_STEPS
{
public:
    DVN_RAM_CHECK(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom, bool medium_only,
                  bool skip_byte_enable_masks, bool small_block_byte_enables)
        : RAM_BLOCK_STEPS(visitor, atom, DVN_RAM_PROFILE), m_medium_only(medium_only),
          m_skip_masks(skip_byte_enable_masks), m_small_block_byte_enables(small_block_byte_enables)
    {
        m_release_marks_dirty = true;
    }

    void run()
    {
        const bool no_small = m_medium_only || dvn_ram_in(DVN_RAM_NO_SMALL, m_visitor.m_family);
        const bool no_large = m_medium_only || dvn_ram_in(DVN_RAM_NO_LARGE, m_visitor.m_family);
        set_up(DVN_RAM_INPUT_PORTS);
        m_name = name_of(m_atom, NAME_FORM::UNIT);
        block_kind(no_small, no_large);
        operation_mode();

        feed_through();
        m_init_file = param(WYS_DV_EC_FILE).has_value();
        file_layout();
        logical_name_and_interleave();
        port_depth_and_width(m_a, PORT_A_NAMES, true);
        for (const DVN_RAM_REGISTER_ROW& row : DVN_RAM_PORT_A_REGISTERS) register_row(row);
        address_range(m_a, PORT_A_NAMES, true, true);
        data_width(m_a, PORT_A_NAMES, true, m_writes, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value);
        first_bit(m_a, PORT_A_NAMES, true);
        address_width(m_a, PORT_A_NAMES, true, false);
        port_depth_and_width(m_b, PORT_B_NAMES, m_dual);
        for (const DVN_RAM_REGISTER_ROW& row : DVN_RAM_PORT_B_REGISTERS) register_row(row);
        address_range(m_b, PORT_B_NAMES, m_dual, true);
        data_width(m_b, PORT_B_NAMES, m_dual, m_b_writes, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value);
        first_bit(m_b, PORT_B_NAMES, m_dual);
        address_width(m_b, PORT_B_NAMES, m_dual, false);

        clock0_required();
        declared_input(CLEAR_1ST, m_clear_used[0]);
        declared_input(CLK1, m_clk1_used);
        declared_input(CLEAR_2ND, m_clear_used[1]);
        clock_enable_1();
        if (connectivity()) {
            byte_enables(A_BE, A_DATA, m_a, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_portabyteenamasks, "Port A",
                         "portabyteenamasks");
            byte_enables(B_BE, B_DATA, m_b, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_portbbyteenamasks, "Port B",
                         "portbbyteenamasks");
        }
        block_restrictions();
        port_b_feeds();
        port_too_big(m_a);
        switch (m_mode) {
        case RAM_MODE_ROM: apply(DVN_RAM_ROM_CONNECTIONS); break;
        case RAM_MODE_SINGLE: apply(DVN_RAM_SINGLE_PORT_CONNECTIONS); break;
        case RAM_MODE_BIDIR: apply(DVN_RAM_BIDIR_CONNECTIONS); break;
        default: apply(DVN_RAM_DUAL_PORT_CONNECTIONS); break;
        }
    }

    DVN_RAM_RESULTS results() const
    {
        return {m_mode,
                m_kind,
                m_a.data_width,
                m_b.data_width,
                m_a.used_byte_enables,
                m_b.used_byte_enables,
                m_a.address_terms,
                m_b.address_terms,
                m_connectivity_off,
                m_dual,
                m_b_on_clk0,
                (m_a_output_on_clk0 && m_b_output_on_clk0) || (m_a_output_on_clk1 && m_b_output_on_clk1)};
    }

    // Sets the bits of the data-out and port B input clocks in the caller's sets.
    void set_clock_bits(ZOL_BOOL_VECTOR* port_a, ZOL_BOOL_VECTOR* port_b) const
    {
        if (port_a != nullptr) {
            port_a->set(8);
            if (m_a_output_on_clk0) port_a->set(9);
            if (m_a_output_on_clk1) port_a->set(27);
        }
        if (port_b != nullptr) {
            if (m_b_on_clk0) port_b->set(8);
            if (m_b_on_clk1) port_b->set(45);
            if (m_b_output_on_clk0) port_b->set(9);
            if (m_b_output_on_clk1) port_b->set(27);
        }
    }

private:
    bool large() const { return m_kind == DVN_RAM_LARGE; }
    bool small() const { return m_kind == DVN_RAM_SMALL; }

    void block_kind(bool no_small, bool no_large)
    {
        m_kind = DVN_RAM_AUTO;
        if (const std::optional<std::string> value = param(WYS_DVN_EC_RAM_BLOCK_TYPE)) {
            if (equals(*value, WYS_DVN_EC_RAM_BLOCK_SMALL))
                m_kind = DVN_RAM_SMALL;
            else if (equals(*value, WYS_DVN_EC_RAM_BLOCK_MEDIUM))
                m_kind = DVN_RAM_MEDIUM;
            else if (equals(*value, WYS_OBRUM_EC_RAM_BLOCK_MEDIUM) &&
                     dvn_ram_in(DVN_RAM_OBRUM_MEDIUM, m_visitor.m_family))
                m_kind = DVN_RAM_MEDIUM;
            else if (equals(*value, WYS_DVN_EC_RAM_BLOCK_LARGE) || equals(*value, "Zbh"))
                m_kind = DVN_RAM_LARGE;
            else if (!equals(*value, WYS_DVN_EC_RAM_BLOCK_AUTO))
                bad_value(WYS_DVN_EC_RAM_BLOCK_TYPE);
            if ((small() && no_small) || (large() && no_large))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_block_type, *value, m_name);
            if (m_medium_only) m_kind = DVN_RAM_MEDIUM;
        }
        const DVN_RAM_LIMITS limits = dvn_ram_limits(m_kind, m_small_block_byte_enables);
        m_capacity = limits.bits;
        m_max_byte_enables = limits.byte_enables;
        m_width_limit = limits.width;
    }

    void operation_mode()
    {
        const std::uint32_t width = m_width_limit;
        set_mode(DVN_RAM_NO_MODE);
        if (const std::optional<std::string> value = param(WYS_DV_OPERATION_MODE)) {
            const auto row = std::find_if(std::begin(DVN_RAM_MODES), std::end(DVN_RAM_MODES),
                                          [&](const RAM_MODE_ROW& mode) { return equals(*value, mode.value); });
            if (row != std::end(DVN_RAM_MODES))
                set_mode(*row);
            else
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_op_mode, m_name);
        } else {
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_op_mode, m_name);
        }
        const bool one_port = m_mode == RAM_MODE_SINGLE || m_mode == RAM_MODE_ROM;
        const bool halved = m_mode == RAM_MODE_BIDIR || (one_port && (large() || m_kind == DVN_RAM_AUTO));
        m_width_limit = halved ? width >> 1 : width;
    }

    void feed_through()
    {
        const char* p = WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE;
        const std::optional<std::string> value = param(p);
        if (!value) return;
        if (!m_dual)
            illegal(p);
        else if (equals(*value, WYS_DVN_EC_MIXED_PORT_FEED_OLD))
            m_old_data_feed = true;
        else if (!equals(*value, WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE))
            bad_value(p);
    }

    bool when(DVN_RAM_WHEN condition) const
    {
        switch (condition) {
        case DVN_RAM_NEVER: return false;
        case DVN_RAM_ALWAYS: return true;
        case DVN_RAM_LARGE_BLOCK: return large();
        case DVN_RAM_A_NOT_WRITTEN_OR_LARGE: return !m_writes || large();
        case DVN_RAM_A_WE_CLEAR_BARRED: return !m_writes || large() || (small() && m_mode == RAM_MODE_SINGLE);
        case DVN_RAM_A_BE_CLEAR_BARRED: return !(m_writes && in_use(m_in[A_BE]) && !large());
        case DVN_RAM_A_NOT_READ: return !m_a_reads;
        case DVN_RAM_B_WRITTEN: return m_b_writes;
        case DVN_RAM_B_USED: return m_dual;
        case DVN_RAM_B_NOT_USED: return !m_dual;
        case DVN_RAM_B_BE_IN_USE: return in_use(m_in[B_BE]);
        case DVN_RAM_B_BE_DRIVEN: return driven(m_in[B_BE]);
        case DVN_RAM_B_NOT_WRITTEN_OR_LARGE: return !m_b_writes || large();
        case DVN_RAM_B_NOT_USED_OR_LARGE: return !m_dual || large();
        case DVN_RAM_B_NOT_USED_SMALL_OR_LARGE: return !m_dual || small() || large();
        case DVN_RAM_B_BE_CLEAR_BARRED: return !(m_dual && in_use(m_in[B_BE]) && !large());
        }
        return false;
    }

    void register_row(const DVN_RAM_REGISTER_ROW& row)
    {
        const std::optional<std::string> value = param(row.param);
        if (!value) {
            if (when(row.required)) unspecified(row.param);
            return;
        }
        if (!when(row.read_when)) {
            illegal(row.param);
            return;
        }
        const bool output = row.group == DVN_RAM_A_OUTPUT || row.group == DVN_RAM_B_OUTPUT;
        if (row.clock && output) m_output_registered = false;
        const bool first = equals(*value, row.clock ? WYS_DV_CLOCK0 : WYS_DV_CLEAR0);
        const bool second = row.second && equals(*value, row.clock ? WYS_DV_CLOCK1 : WYS_DV_CLEAR1);
        if (!first && !second) {
            if (!(row.none && equals(*value, WYS_DV_NONE)) && !row.anything) bad_value(row.param);
            return;
        }
        if (row.clock) {
            if (second) m_clk1_used = true;
            if (output) m_output_registered = true;
            bool* const on[4][2] = {{nullptr, nullptr},
                                    {&m_a_output_on_clk0, &m_a_output_on_clk1},
                                    {&m_b_on_clk0, &m_b_on_clk1},
                                    {&m_b_output_on_clk0, &m_b_output_on_clk1}};
            if (bool* flag = on[row.group][second ? 1 : 0]) *flag = true;
        } else {
            m_clear_used[second ? 1 : 0] = true;
            if (row.group == DVN_RAM_B_INPUT) m_b_on_clear[second ? 1 : 0] = true;
        }
        if (row.registered_by != nullptr && !m_output_registered)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, row.registered_by, row.param, m_name);
        if (when(row.barred)) illegal(row.param);
    }

    void first_bit(PORT_STATE& port, const PORT_NAMES& names, bool in_mode)
    {
        if (read_port_value(names.first_bit, in_mode, port.first_bit)) first_bit_rules(port, names, port.width);
    }

    void clock_enable_1()
    {
        GNX_KELT_ITERM* const enable = m_in[ENA1];
        if (!in_use(enable)) return;
        if (!in_use(m_in[CLK1]))
            float_or_report(enable, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena1_no_clk1, m_name);
        else if (!m_clk1_used)
            float_or_report(enable, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, m_in_label[ENA1], m_name);
    }

    void byte_enables(int enable_role, int data_role, const PORT_STATE& port, MSG_E* (*masks)(const std::string&),
                      const char* port_text, const char* enable_label)
    {
        const std::uint32_t used = port.used_byte_enables;
        if (!in_use(m_in[enable_role]) || used == 0) return;
        const std::uint64_t width = port.data_width;
        if (!m_skip_masks && (!in_use(m_in[data_role]) || (width != 8ull * used && width != 9ull * used)))
            m_report(masks, m_name);
        if (used > m_max_byte_enables)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, port_text, m_name);
        if (!m_small_block_byte_enables && small())
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, enable_label, m_name);
    }

    void block_restrictions()
    {
        if (small() && m_mode == RAM_MODE_BIDIR)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_zbk_bad_op, m_name, WYS_DVN_EC_RAM_BLOCK_SMALL,
                     WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT);
        if (!large()) return;
        if (m_mode == RAM_MODE_ROM)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_zbx_bad_op, m_name, WYS_DVN_EC_RAM_BLOCK_LARGE);
        if (m_init_file)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_zbx_init_file, m_name, WYS_DVN_EC_RAM_BLOCK_LARGE);
        if (m_old_data_feed) bad_value(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE);
    }

    void port_b_feeds()
    {
        if (m_b_on_clk0 && m_b_on_clk1)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_clock_mismatch, m_name, "Port B");
        if (m_b_on_clear[0] && m_b_on_clear[1])
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_clear_mismatch, m_name, "Port B");
    }

    const bool m_medium_only, m_skip_masks, m_small_block_byte_enables;
    std::uint32_t m_kind = DVN_RAM_AUTO;
    std::uint32_t m_max_byte_enables = 16;
    bool m_old_data_feed = false;
    bool m_init_file = false;
    bool m_output_registered = false;
    bool m_a_output_on_clk1 = false;
    bool m_b_on_clear[2] = {};
};

}  // namespace
}  // namespace gnx_kelt_legality::ram_block

// Family 64 has only the medium blocks.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_ram(GNX_KELT_WYSIWYG* atom)
{
    check_dvn_ram_block(atom, m_family == DEV_FAMILY_ENUM(64), false, false);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_dvn_ram_block(
    GNX_KELT_WYSIWYG* kelt_wysiwyg, bool medium_only, bool skip_byte_enable_masks, bool small_block_byte_enables,
    std::uint32_t* op_mode, std::uint32_t* block_kind, std::uint32_t* port_a_data_width,
    std::uint32_t* port_b_data_width, std::uint32_t* port_a_byte_enables_used, std::uint32_t* port_b_byte_enables_used,
    std::uint32_t* port_a_address_terms, std::uint32_t* port_b_address_terms, bool* connectivity_off,
    bool* port_b_used, bool* port_b_input_on_clock0, bool* outputs_on_same_clock, ZOL_BOOL_VECTOR* port_a_clock_bits,
    ZOL_BOOL_VECTOR* port_b_clock_bits)
{
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    // The highest bit set is 45.
    GNX_KELT_ADD_DVN_ASSERT(port_a_clock_bits == nullptr || port_a_clock_bits->size() > 45,
                            "port_a_clock_bits == 0 || port_a_clock_bits->size() > 45");
    GNX_KELT_ADD_DVN_ASSERT(port_b_clock_bits == nullptr || port_b_clock_bits->size() > 45,
                            "port_b_clock_bits == 0 || port_b_clock_bits->size() > 45");
    gnx_kelt_legality::ram_block::DVN_RAM_CHECK check(*this, kelt_wysiwyg, medium_only, skip_byte_enable_masks,
                                                      small_block_byte_enables);
    check.run();

    const gnx_kelt_legality::ram_block::DVN_RAM_RESULTS r = check.results();
    auto give = [](auto* location, auto value) {
        if (location != nullptr) *location = value;
    };
    give(op_mode, r.op_mode);
    give(block_kind, r.block_kind);
    give(port_a_data_width, r.port_a_data_width);
    give(port_b_data_width, r.port_b_data_width);
    give(port_a_byte_enables_used, r.port_a_byte_enables_used);
    give(port_b_byte_enables_used, r.port_b_byte_enables_used);
    give(port_a_address_terms, r.port_a_address_terms);
    give(port_b_address_terms, r.port_b_address_terms);
    give(connectivity_off, r.connectivity_off);
    give(port_b_used, r.port_b_used);
    give(port_b_input_on_clock0, r.port_b_input_on_clock0);
    give(outputs_on_same_clock, r.outputs_on_same_clock);
    check.set_clock_bits(port_a_clock_bits, port_b_clock_bits);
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

// ---- PLL parameter checks ------------------------------------------------------------

namespace {

std::string dvn_pll_name(const GNX_KELT_WYSIWYG* atom)
{
    return gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::UNIT);
}

bool dvn_pll_is_time(const std::string& text)
{
    BIG_TIME time;
    return time.set_time(text, true);
}

// The 24 external-counter parameters, the 53 internal parameters a fast PLL
// does not have: data walked by the two list checks.
constexpr const char* DVN_PLL_SHORT_SCAN_CHAIN_PARAMS[] = {
    WYS_DVN_PLL_E0_MODE,       WYS_DVN_PLL_E1_MODE,       WYS_DVN_PLL_E2_MODE,       WYS_DVN_PLL_E3_MODE,
    WYS_DVN_PLL_E0_HIGH,       WYS_DVN_PLL_E1_HIGH,       WYS_DVN_PLL_E2_HIGH,       WYS_DVN_PLL_E3_HIGH,
    WYS_DVN_PLL_E0_LOW,        WYS_DVN_PLL_E1_LOW,        WYS_DVN_PLL_E2_LOW,        WYS_DVN_PLL_E3_LOW,
    WYS_DVN_PLL_E0_INITIAL,    WYS_DVN_PLL_E1_INITIAL,    WYS_DVN_PLL_E2_INITIAL,    WYS_DVN_PLL_E3_INITIAL,
    WYS_DVN_PLL_E0_PH,         WYS_DVN_PLL_E1_PH,         WYS_DVN_PLL_E2_PH,         WYS_DVN_PLL_E3_PH,
    WYS_DVN_PLL_E0_TIME_DELAY, WYS_DVN_PLL_E1_TIME_DELAY, WYS_DVN_PLL_E2_TIME_DELAY, WYS_DVN_PLL_E3_TIME_DELAY,
};

constexpr const char* DVN_PLL_FAST_INTERNAL_PARAMS[] = {
    WYS_DVN_PLL_M2,
    WYS_DVN_PLL_N2,
    WYS_DVN_PLL_SS,
    WYS_DVN_PLL_CHARGE_PUMP_CURRENT,
    WYS_DVN_PLL_LOOP_FILTER_R,
    WYS_DVN_PLL_LOOP_FILTER_C,
    WYS_DVN_PLL_G1_MODE,
    WYS_DVN_PLL_G2_MODE,
    WYS_DVN_PLL_G3_MODE,
    WYS_DVN_PLL_E0_MODE,
    WYS_DVN_PLL_E1_MODE,
    WYS_DVN_PLL_E2_MODE,
    WYS_DVN_PLL_E3_MODE,
    WYS_DVN_PLL_G1_HIGH,
    WYS_DVN_PLL_G2_HIGH,
    WYS_DVN_PLL_G3_HIGH,
    WYS_DVN_PLL_E0_HIGH,
    WYS_DVN_PLL_E1_HIGH,
    WYS_DVN_PLL_E2_HIGH,
    WYS_DVN_PLL_E3_HIGH,
    WYS_DVN_PLL_G1_LOW,
    WYS_DVN_PLL_G2_LOW,
    WYS_DVN_PLL_G3_LOW,
    WYS_DVN_PLL_E0_LOW,
    WYS_DVN_PLL_E1_LOW,
    WYS_DVN_PLL_E2_LOW,
    WYS_DVN_PLL_E3_LOW,
    WYS_DVN_PLL_G1_INITIAL,
    WYS_DVN_PLL_G2_INITIAL,
    WYS_DVN_PLL_G3_INITIAL,
    WYS_DVN_PLL_E0_INITIAL,
    WYS_DVN_PLL_E1_INITIAL,
    WYS_DVN_PLL_E2_INITIAL,
    WYS_DVN_PLL_E3_INITIAL,
    WYS_DVN_PLL_G1_PH,
    WYS_DVN_PLL_G2_PH,
    WYS_DVN_PLL_G3_PH,
    WYS_DVN_PLL_E0_PH,
    WYS_DVN_PLL_E1_PH,
    WYS_DVN_PLL_E2_PH,
    WYS_DVN_PLL_E3_PH,
    WYS_DVN_PLL_L0_TIME_DELAY,
    WYS_DVN_PLL_L1_TIME_DELAY,
    WYS_DVN_PLL_G0_TIME_DELAY,
    WYS_DVN_PLL_G1_TIME_DELAY,
    WYS_DVN_PLL_G2_TIME_DELAY,
    WYS_DVN_PLL_G3_TIME_DELAY,
    WYS_DVN_PLL_E0_TIME_DELAY,
    WYS_DVN_PLL_E1_TIME_DELAY,
    WYS_DVN_PLL_E2_TIME_DELAY,
    WYS_DVN_PLL_E3_TIME_DELAY,
    WYS_DVN_PLL_M_TIME_DELAY,
    WYS_DVN_PLL_N_TIME_DELAY,
};
static_assert(std::size(DVN_PLL_SHORT_SCAN_CHAIN_PARAMS) == 24);
static_assert(std::size(DVN_PLL_FAST_INTERNAL_PARAMS) == 53);

}  // namespace

void gnx_kelt_wys_check_pll_param_recognized(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                             const char* param, const std::string& kind, const char* word)
{
    if (!read_param(atom, param)) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant, std::string(param), std::string(word), kind,
           dvn_pll_name(atom));
}

void gnx_kelt_wys_check_pll_param_not_short(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                            const char* param)
{
    if (!read_param(atom, param)) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_short_illegal, std::string(param) + " parameter",
           dvn_pll_name(atom));
}

void gnx_kelt_wys_check_pll_time_delay(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                       const char* param, int least, int largest)
{
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) return;
    BIG_TIME time;
    if (time.set_time(*text, true)) {
        const int delay = time.convert_to_tsm_delay();
        if (delay >= least && delay <= largest && delay % 250 == 0) return;
    }
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_delay, std::string(param), dvn_pll_name(atom), *text, least,
           largest);
}

void gnx_kelt_wys_check_pll_phase_shift(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                        const char* param)
{
    const std::optional<std::string> text = read_param(atom, param);
    if (!text || dvn_pll_is_time(*text)) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_phase_shift, std::string(param), dvn_pll_name(atom), *text);
}

void gnx_kelt_wys_check_pll_counter_mode(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                         const char* param, int* mode)
{
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) return;
    if (equals(*text, WYS_DVN_PLL_ODD)) {
        *mode = 1;
    } else if (equals(*text, WYS_DVN_PLL_EVEN)) {
        *mode = 2;
    } else if (!equals(*text, WYS_DVN_PLL_BYPASS)) {
        const gnx_kelt_legality::REPORTER report(visitor, atom, false);
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, std::string(param),
               dvn_pll_name(atom));
    }
}

void gnx_kelt_wys_check_pll_int_range(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                      const char* param, int least, int largest)
{
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) return;
    const std::optional<int> value = gnx_kelt_legality::read_int(text->c_str());
    if (value && *value >= least && *value <= largest) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_factor_out_of_range, std::string(param));
}

void gnx_kelt_wys_check_pll_value_in_list(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                          const char* param, std::span<const char* const> values)
{
    GNX_KELT_ADD_DVN_ASSERT(!values.empty(), "Value str vec is empty !");
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) return;
    for (const char* value : values)
        if (equals(*text, value)) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, std::string(param), dvn_pll_name(atom));
}

void gnx_kelt_wys_check_pll_counter_setting(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                            const char* param, int largest, int mode, bool initial)
{
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) {
        if (!initial && mode != 0)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, dvn_pll_name(atom), std::string(param),
                   std::string("internal parameter"));
        return;
    }
    const std::optional<int> value = gnx_kelt_legality::read_int(text->c_str());
    if (mode == 0 && !initial) {
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_dvn_pll_bypass_ignore(param, dvn_pll_name(atom)), atom);
    } else if (mode == 0) {
        if (!value || *value > 1)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bypass_illegal, std::string(param), dvn_pll_name(atom));
    } else if (!value || *value < 1 || *value > largest) {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_factor_out_of_range, std::string(param));
    }
}

void gnx_kelt_wys_check_pll_lock_multipliers(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom)
{
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    for (const char* param : {WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, WYS_ZUMBER_PLL_INVALID_LOCK_MULTIPLIER}) {
        const std::optional<std::string> text = read_param(atom, param);
        if (!text) continue;
        const std::optional<int> value = gnx_kelt_legality::read_int(text->c_str());
        if (!value || (*value != 1 && *value != 5))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_factor_out_of_range, std::string(param));
    }
}

void gnx_kelt_wys_check_dvn_pll_short_scan_chain_params(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor,
                                                        GNX_KELT_WYSIWYG* atom)
{
    for (const char* param : DVN_PLL_SHORT_SCAN_CHAIN_PARAMS) gnx_kelt_wys_check_pll_param_not_short(visitor, atom, param);
}

void gnx_kelt_wys_check_dvn_pll_fast_internal_params(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                                     const std::string& kind)
{
    for (const char* param : DVN_PLL_FAST_INTERNAL_PARAMS)
        gnx_kelt_wys_check_pll_param_recognized(visitor, atom, param, kind, "internal parameter");
}

void gnx_kelt_split_value_unit(const std::string& value, std::string* unit)
{
    std::string text = value;
    big_trim_begin_blankspace(text);
    big_trim_end_blankspace(text);
    std::string found;
    // Each character as an unsigned char: a byte above 127 is no digit.
    for (std::size_t i = text.size(); i > 0; --i) {
        const unsigned char c = static_cast<unsigned char>(text[i - 1]);
        if (std::isdigit(c) != 0 || c == '.') {
            found = text.substr(i);
            big_trim_begin_blankspace(found);
            break;
        }
    }
    *unit = found;
}

bool gnx_kelt_debug_print_level2(const char* format, const char* a, const char* b, int n, const char* c)
{
    return gnx_kelt_debug_print(2, format, a, b, n, c);
}

// ---- the dvn PLL check ----------------------------------------------------------------

namespace {

constexpr int DVN_PLL_FAMILY_64 = 64;
constexpr int DVN_PLL_INT_MAX = 2147483647;

enum DVN_PLL_MODE
{
    DVN_PLL_MODE_NORMAL = 0,
    DVN_PLL_MODE_ZERO_DELAY = 1,
    DVN_PLL_MODE_EXT_FBK = 2,
    DVN_PLL_MODE_NO_COMPENSATION = 3,
};
enum DVN_PLL_SCAN_CHAIN
{
    DVN_PLL_SCAN_SHORT = 0,
    DVN_PLL_SCAN_LONG = 1,
    DVN_PLL_SCAN_NONE = 2,
};
enum class DVN_PLL_KIND
{
    FAST,
    ENHANCED,
    CDR,
    UNDETERMINED,
    NONE,
};

// The kinds a rule applies to, as bits; the call's own bits are its kind's
// and, when they hold, those of a fast PLL used as transceiver PLL and of an
// enhanced-like PLL with a scan chain that is not short.
enum : unsigned
{
    DVN_PLL_K_FAST = 1,
    DVN_PLL_K_ENHANCED = 2,  // enhanced or undetermined
    DVN_PLL_K_OTHER = 4,     // CDR or no kind
    DVN_PLL_K_FAST_HSSI = 8,
    DVN_PLL_K_ENHANCED_NOT_SHORT = 16,
    DVN_PLL_K_ALL = DVN_PLL_K_FAST | DVN_PLL_K_ENHANCED | DVN_PLL_K_OTHER,
};

// The working state of one call.
struct DVN_PLL_STATE
{
    std::string name;
    bool hssi = false;
    int mode = DVN_PLL_MODE_NORMAL;
    std::string mode_text;
    int scan_chain = DVN_PLL_SCAN_NONE;
    DVN_PLL_KIND kind = DVN_PLL_KIND::NONE;
    std::string kind_text;
    int primary_clock = 0;
    int counter_modes[11] = {};
    std::vector<std::string> used_clock_counters;
    std::vector<std::string> used_external_counters;
    bool custom_bandwidth = false;

    bool fast() const { return kind == DVN_PLL_KIND::FAST; }
    bool enhanced_like() const { return kind == DVN_PLL_KIND::ENHANCED || kind == DVN_PLL_KIND::UNDETERMINED; }
    unsigned kind_bits() const
    {
        unsigned bits = fast() ? DVN_PLL_K_FAST : enhanced_like() ? DVN_PLL_K_ENHANCED : DVN_PLL_K_OTHER;
        if (fast() && hssi) bits |= DVN_PLL_K_FAST_HSSI;
        if (enhanced_like() && scan_chain != DVN_PLL_SCAN_SHORT) bits |= DVN_PLL_K_ENHANCED_NOT_SHORT;
        return bits;
    }
};

std::string dvn_pll_upper(const char* text) { return gen_to_upper(text); }

// The operation modes; external feedback is no mode with family 64.
struct DVN_PLL_MODE_ROW
{
    const char* value;
    int mode;
    bool not_with_family_64;
};
constexpr DVN_PLL_MODE_ROW DVN_PLL_MODE_ROWS[] = {
    {WYS_ZUMBER_PLL_OPER_VALUE_NORMAL, DVN_PLL_MODE_NORMAL, false},
    {WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY, DVN_PLL_MODE_ZERO_DELAY, false},
    {WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK, DVN_PLL_MODE_EXT_FBK, true},
    {WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION, DVN_PLL_MODE_NO_COMPENSATION, false},
};

// The PLL kind from the type parameter, the first matching row.
enum class DVN_PLL_TYPE_VALUE
{
    ABSENT,
    AUTO,
    ENHANCED,
    FAST,
    CDR,
    OTHER,
};
enum class DVN_PLL_KIND_IF
{
    FAMILY_64,
    HSSI,
    NOT_ENHANCED_USE_NO_SCAN_CHAIN,
    NOT_FAMILY_64,
    ALWAYS,
};
struct DVN_PLL_KIND_ROW
{
    DVN_PLL_TYPE_VALUE value;
    bool or_absent;  // the row also holds for an absent parameter
    DVN_PLL_KIND_IF condition;
    DVN_PLL_KIND kind;
};
constexpr DVN_PLL_KIND_ROW DVN_PLL_KIND_ROWS[] = {
    {DVN_PLL_TYPE_VALUE::AUTO, false, DVN_PLL_KIND_IF::FAMILY_64, DVN_PLL_KIND::UNDETERMINED},
    {DVN_PLL_TYPE_VALUE::AUTO, true, DVN_PLL_KIND_IF::HSSI, DVN_PLL_KIND::FAST},
    {DVN_PLL_TYPE_VALUE::AUTO, true, DVN_PLL_KIND_IF::NOT_ENHANCED_USE_NO_SCAN_CHAIN, DVN_PLL_KIND::UNDETERMINED},
    {DVN_PLL_TYPE_VALUE::AUTO, true, DVN_PLL_KIND_IF::ALWAYS, DVN_PLL_KIND::ENHANCED},
    {DVN_PLL_TYPE_VALUE::ENHANCED, false, DVN_PLL_KIND_IF::NOT_FAMILY_64, DVN_PLL_KIND::ENHANCED},
    {DVN_PLL_TYPE_VALUE::FAST, false, DVN_PLL_KIND_IF::NOT_FAMILY_64, DVN_PLL_KIND::FAST},
    {DVN_PLL_TYPE_VALUE::CDR, false, DVN_PLL_KIND_IF::NOT_FAMILY_64, DVN_PLL_KIND::CDR},
};

// The ports a kind does not have, by port type and count.
enum class DVN_PLL_COUNT
{
    ONE,
    CLOCKS,
    EXTERNAL_CLOCKS,
    PORT_111,
};
struct DVN_PLL_PORT_ROW
{
    int port;
    DVN_PLL_COUNT count;
};
constexpr DVN_PLL_PORT_ROW DVN_PLL_FAST_INPUTS[] = {
    {8, DVN_PLL_COUNT::CLOCKS}, {199, DVN_PLL_COUNT::EXTERNAL_CLOCKS}, {180, DVN_PLL_COUNT::ONE},
    {182, DVN_PLL_COUNT::ONE},  {184, DVN_PLL_COUNT::ONE},             {183, DVN_PLL_COUNT::ONE},
    {57, DVN_PLL_COUNT::ONE},
};
constexpr DVN_PLL_PORT_ROW DVN_PLL_FAST_OUTPUTS[] = {
    {37, DVN_PLL_COUNT::EXTERNAL_CLOCKS},
    {111, DVN_PLL_COUNT::PORT_111},
    {109, DVN_PLL_COUNT::ONE},
    {110, DVN_PLL_COUNT::ONE},
};
constexpr DVN_PLL_PORT_ROW DVN_PLL_ENHANCED_INPUTS[] = {{192, DVN_PLL_COUNT::ONE}};
constexpr DVN_PLL_PORT_ROW DVN_PLL_ENHANCED_OUTPUTS[] = {{112, DVN_PLL_COUNT::ONE}, {113, DVN_PLL_COUNT::ONE}};

// The value lists of the rules.
constexpr const char* DVN_PLL_ON_OFF[] = {WYS_DV_ON, WYS_DV_OFF};
constexpr const char* DVN_PLL_OFF[] = {WYS_DV_OFF};
constexpr const char* DVN_PLL_YES_NO[] = {WYS_YES, WYS_NO};
constexpr const char* DVN_PLL_OUTCLOCK_RESOURCES[] = {WYS_DVN_PLL_LCLK, WYS_DVN_PLL_GCLK, WYS_DVN_PLL_AUTO};
constexpr const char* DVN_PLL_ENABLE_COUNTERS[] = {WYS_DVN_PLL_L0, WYS_DVN_PLL_L1};
constexpr const char* DVN_PLL_EXTERNAL_CLOCKS[] = {WYS_DVN_PLL_EXTCLK0, WYS_DVN_PLL_EXTCLK1, WYS_DVN_PLL_EXTCLK2,
                                                  WYS_DVN_PLL_EXTCLK3};
constexpr const char* DVN_PLL_FAST_COMPENSATED[] = {WYS_DVN_PLL_CLK0, WYS_DVN_PLL_CLK1, WYS_DVN_PLL_CLK2,
                                                   WYS_DVN_PLL_CLK3, WYS_DVN_PLL_CLK4, WYS_DVN_PLL_GCLK,
                                                   WYS_DVN_PLL_LCLK, WYS_DVN_PLL_LVDSCLK};
constexpr const char* DVN_PLL_ENHANCED_COMPENSATED[] = {WYS_DVN_PLL_CLK0, WYS_DVN_PLL_CLK1, WYS_DVN_PLL_CLK2,
                                                       WYS_DVN_PLL_CLK3, WYS_DVN_PLL_CLK4, WYS_DVN_PLL_CLK5,
                                                       WYS_DVN_PLL_GCLK, WYS_DVN_PLL_LCLK};
constexpr const char* DVN_PLL_BANDWIDTH_PRESETS[] = {WYS_DVN_PLL_LOW, WYS_DVN_PLL_HIGH, WYS_DVN_PLL_MEDIUM,
                                                    WYS_DVN_PLL_AUTO};
constexpr const char* DVN_PLL_CDR_BANDWIDTHS[] = {WYS_DVN_PLL_LOW, WYS_DVN_PLL_HIGH, WYS_DVN_PLL_AUTO};

// The counter-name table: L0, L1, G0 to G3, E0 to E3, and G0 again (the last
// choice of the first external clock). Counter modes are kept per entry.
constexpr const char* DVN_PLL_COUNTER_NAMES[11] = {
    WYS_DVN_PLL_L0, WYS_DVN_PLL_L1, WYS_DVN_PLL_G0, WYS_DVN_PLL_G1, WYS_DVN_PLL_G2, WYS_DVN_PLL_G3,
    WYS_DVN_PLL_E0, WYS_DVN_PLL_E1, WYS_DVN_PLL_E2, WYS_DVN_PLL_E3, WYS_DVN_PLL_G0,
};
constexpr int DVN_PLL_FIRST_EXTERNAL_COUNTER = 6;

// One rule of the rule tables: the parameter, what it must be, and the kinds
// it applies to.
enum class DVN_PLL_RULE
{
    INT,      // an integer in [a, b]
    LIST,     // one of the list
    DELAY,    // a time delay in [a, b] ps
    PHASE,    // a time value
    MODE,     // a counter mode into counter entry a
    SETTING,  // a counter setting of counter entry a, largest value b
    INITIAL,  // the same with the initial flag
};
struct DVN_PLL_RULE_ROW
{
    const char* param;
    DVN_PLL_RULE rule;
    int a;
    int b;
    std::span<const char* const> list;
    unsigned kinds;
};
constexpr DVN_PLL_RULE_ROW dvn_int(const char* param, int least, int largest, unsigned kinds = DVN_PLL_K_ALL)
{
    return {param, DVN_PLL_RULE::INT, least, largest, {}, kinds};
}
constexpr DVN_PLL_RULE_ROW dvn_list(const char* param, std::span<const char* const> list,
                                    unsigned kinds = DVN_PLL_K_ALL)
{
    return {param, DVN_PLL_RULE::LIST, 0, 0, list, kinds};
}
constexpr DVN_PLL_RULE_ROW dvn_delay(const char* param, int least, int largest, unsigned kinds)
{
    return {param, DVN_PLL_RULE::DELAY, least, largest, {}, kinds};
}
constexpr DVN_PLL_RULE_ROW dvn_phase(const char* param) { return {param, DVN_PLL_RULE::PHASE, 0, 0, {}, DVN_PLL_K_ALL}; }
constexpr DVN_PLL_RULE_ROW dvn_rule(const char* param, DVN_PLL_RULE rule, int counter, int largest, unsigned kinds)
{
    return {param, rule, counter, largest, {}, kinds};
}

// Lock, switch-over and resource settings.
constexpr DVN_PLL_RULE_ROW DVN_PLL_LOCK_RULES[] = {
    dvn_int(WYS_DVN_PLL_GLOCKED_COUNTER, 0, 1048575),
    dvn_int(WYS_DVN_PLL_SWITCH_OVER_COUNTER, 1, 32),
    dvn_list(WYS_DVN_PLL_QUALIFY_CONF_DONE, DVN_PLL_OFF),
    dvn_list(WYS_DVN_PLL_SWITCH_OVER_ON_LOSSCLK, DVN_PLL_ON_OFF),
    dvn_list(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK, DVN_PLL_ON_OFF),
    dvn_list(WYS_DVN_PLL_ENABLE_SWITCH_OVER_COUNTER, DVN_PLL_ON_OFF),
    dvn_list(WYS_DVN_PLL_SKIP_VCO, DVN_PLL_ON_OFF),
    dvn_list(WYS_DVN_PLL_COMMON_RX_TX, DVN_PLL_ON_OFF, DVN_PLL_K_FAST_HSSI),
    dvn_list(WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE, DVN_PLL_OUTCLOCK_RESOURCES, DVN_PLL_K_FAST_HSSI),
    dvn_list(WYS_DVN_PLL_GATE_LOCK_SIGNAL, DVN_PLL_YES_NO),
};

// The counter ranges of the fast and the enhanced-like kinds.
constexpr DVN_PLL_RULE_ROW DVN_PLL_COUNTER_RANGE_RULES[] = {
    dvn_int(WYS_ZUMBER_PLL_M, 1, 32, DVN_PLL_K_FAST),
    dvn_int(WYS_DVN_PLL_M_INITIAL, 1, 16, DVN_PLL_K_FAST),
    dvn_int(WYS_ZUMBER_PLL_N, 1, 2, DVN_PLL_K_FAST),
    dvn_int(WYS_ZUMBER_PLL_M, 1, 512, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_M_INITIAL, 1, 256, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_ZUMBER_PLL_N, 1, 512, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_M2, 1, 512, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_N2, 1, 512, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_SS, 1, 32768, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_CHARGE_PUMP_CURRENT, 1, DVN_PLL_INT_MAX, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_LOOP_FILTER_C, 1, DVN_PLL_INT_MAX, DVN_PLL_K_ENHANCED),
};

// The units of the enhanced-like kinds, accepted and named.
struct DVN_PLL_UNIT_ROW
{
    const char* param;
    const char* unit;  // compared without regard to case, named in 14147
    bool positive_real;  // the number rule of the loop-filter resistance
};
constexpr DVN_PLL_UNIT_ROW DVN_PLL_UNIT_ROWS[] = {
    {WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "uA", false},
    {WYS_DVN_PLL_LOOP_FILTER_C, "pF", false},
    {WYS_DVN_PLL_LOOP_FILTER_R, "Kohm", true},
};

// The counter modes, into the counter entries 0 to 9.
constexpr DVN_PLL_RULE_ROW DVN_PLL_MODE_RULES[] = {
    dvn_rule(WYS_DVN_PLL_L0_MODE, DVN_PLL_RULE::MODE, 0, 0, DVN_PLL_K_ALL),
    dvn_rule(WYS_DVN_PLL_L1_MODE, DVN_PLL_RULE::MODE, 1, 0, DVN_PLL_K_ALL),
    dvn_rule(WYS_DVN_PLL_G0_MODE, DVN_PLL_RULE::MODE, 2, 0, DVN_PLL_K_ALL),
    dvn_rule(WYS_DVN_PLL_G1_MODE, DVN_PLL_RULE::MODE, 3, 0, DVN_PLL_K_ENHANCED),
    dvn_rule(WYS_DVN_PLL_G2_MODE, DVN_PLL_RULE::MODE, 4, 0, DVN_PLL_K_ENHANCED),
    dvn_rule(WYS_DVN_PLL_G3_MODE, DVN_PLL_RULE::MODE, 5, 0, DVN_PLL_K_ENHANCED),
    dvn_rule(WYS_DVN_PLL_E0_MODE, DVN_PLL_RULE::MODE, 6, 0, DVN_PLL_K_ENHANCED_NOT_SHORT),
    dvn_rule(WYS_DVN_PLL_E1_MODE, DVN_PLL_RULE::MODE, 7, 0, DVN_PLL_K_ENHANCED_NOT_SHORT),
    dvn_rule(WYS_DVN_PLL_E2_MODE, DVN_PLL_RULE::MODE, 8, 0, DVN_PLL_K_ENHANCED_NOT_SHORT),
    dvn_rule(WYS_DVN_PLL_E3_MODE, DVN_PLL_RULE::MODE, 9, 0, DVN_PLL_K_ENHANCED_NOT_SHORT),
};

// The counter settings by kind.
constexpr unsigned DVN_F = DVN_PLL_K_FAST;
constexpr unsigned DVN_E = DVN_PLL_K_ENHANCED;
constexpr unsigned DVN_EL = DVN_PLL_K_ENHANCED_NOT_SHORT;
constexpr DVN_PLL_RULE DVN_S = DVN_PLL_RULE::SETTING;
constexpr DVN_PLL_RULE DVN_I = DVN_PLL_RULE::INITIAL;
constexpr DVN_PLL_RULE_ROW DVN_PLL_SETTING_RULES[] = {
    // fast
    dvn_rule(WYS_DVN_PLL_L0_HIGH, DVN_S, 0, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L1_HIGH, DVN_S, 1, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_G0_HIGH, DVN_S, 2, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L0_LOW, DVN_S, 0, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L1_LOW, DVN_S, 1, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_G0_LOW, DVN_S, 2, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L0_INITIAL, DVN_I, 0, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L1_INITIAL, DVN_I, 1, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_G0_INITIAL, DVN_I, 2, 16, DVN_F),
    dvn_int(WYS_DVN_PLL_L0_PH, 0, 7, DVN_F),
    dvn_int(WYS_DVN_PLL_L1_PH, 0, 7, DVN_F),
    dvn_int(WYS_DVN_PLL_G0_PH, 0, 7, DVN_F),
    dvn_int(WYS_DVN_PLL_M_PH, 0, 7, DVN_F),
    // undetermined or enhanced
    dvn_rule(WYS_DVN_PLL_L0_HIGH, DVN_S, 0, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L1_HIGH, DVN_S, 1, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G0_HIGH, DVN_S, 2, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G1_HIGH, DVN_S, 3, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G2_HIGH, DVN_S, 4, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G3_HIGH, DVN_S, 5, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L0_LOW, DVN_S, 0, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L1_LOW, DVN_S, 1, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G0_LOW, DVN_S, 2, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G1_LOW, DVN_S, 3, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G2_LOW, DVN_S, 4, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G3_LOW, DVN_S, 5, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L0_INITIAL, DVN_I, 0, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L1_INITIAL, DVN_I, 1, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G0_INITIAL, DVN_I, 2, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G1_INITIAL, DVN_I, 3, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G2_INITIAL, DVN_I, 4, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G3_INITIAL, DVN_I, 5, 512, DVN_E),
    dvn_int(WYS_DVN_PLL_L0_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_L1_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_G0_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_G1_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_G2_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_G3_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_M_PH, 0, 7, DVN_E),
    dvn_delay(WYS_DVN_PLL_L0_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_L1_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_G0_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_G1_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_G2_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_G3_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_M_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_N_TIME_DELAY, 0, 3000, DVN_E),
    // undetermined or enhanced with a scan chain that is not short
    dvn_rule(WYS_DVN_PLL_E0_HIGH, DVN_S, 6, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E1_HIGH, DVN_S, 7, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E2_HIGH, DVN_S, 8, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E3_HIGH, DVN_S, 9, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E0_LOW, DVN_S, 6, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E1_LOW, DVN_S, 7, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E2_LOW, DVN_S, 8, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E3_LOW, DVN_S, 9, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E0_INITIAL, DVN_I, 6, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E1_INITIAL, DVN_I, 7, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E2_INITIAL, DVN_I, 8, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E3_INITIAL, DVN_I, 9, 512, DVN_EL),
    dvn_int(WYS_DVN_PLL_E0_PH, 0, 7, DVN_EL),
    dvn_int(WYS_DVN_PLL_E1_PH, 0, 7, DVN_EL),
    dvn_int(WYS_DVN_PLL_E2_PH, 0, 7, DVN_EL),
    dvn_int(WYS_DVN_PLL_E3_PH, 0, 7, DVN_EL),
    dvn_delay(WYS_DVN_PLL_E0_TIME_DELAY, 0, 3000, DVN_EL),
    dvn_delay(WYS_DVN_PLL_E1_TIME_DELAY, 0, 3000, DVN_EL),
    dvn_delay(WYS_DVN_PLL_E2_TIME_DELAY, 0, 3000, DVN_EL),
    dvn_delay(WYS_DVN_PLL_E3_TIME_DELAY, 0, 3000, DVN_EL),
};

// The user clock settings of the fast and enhanced-like kinds.
constexpr unsigned DVN_FE = DVN_PLL_K_FAST | DVN_PLL_K_ENHANCED;
constexpr DVN_PLL_RULE_ROW DVN_PLL_USER_CLOCK_RULES[] = {
    dvn_int(WYS_DVN_PLL_CLK0_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK1_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK2_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK3_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK4_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK0_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK1_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK2_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK3_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK4_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_delay(WYS_DVN_PLL_CLK0_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK0_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK1_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK1_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK2_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK2_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK3_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK3_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK4_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK4_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK5_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK5_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_EXTCLK0_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_EXTCLK0_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_EXTCLK1_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_EXTCLK1_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_EXTCLK2_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_EXTCLK2_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_EXTCLK3_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_EXTCLK3_TIME_DELAY, -3000, 6000, DVN_E),
    // Every kind
    dvn_int(WYS_DVN_PLL_CLK5_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK0_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK1_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK2_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK3_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_CLK5_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK0_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK1_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK2_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK3_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_phase(WYS_DVN_PLL_CLK0_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK1_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK2_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK3_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK4_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK5_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_EXTCLK0_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_EXTCLK1_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_EXTCLK2_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_EXTCLK3_PHASE_SHIFT),
    dvn_int(WYS_DVN_PLL_CLK0_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK1_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK2_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK3_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK4_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK5_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_EXTCLK0_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_EXTCLK1_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_EXTCLK2_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_EXTCLK3_DUTY_CYCLE, 1, 99),
    dvn_list(WYS_PLL_CLK0_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK1_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK2_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK3_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK4_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK5_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK0_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK1_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK2_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK3_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK0_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK1_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK2_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK3_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK4_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK5_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK0_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK1_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK2_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK3_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
};

// The counters a fast PLL's clocks 0 to 4 may use.
struct DVN_PLL_FAST_COUNTER_ROW
{
    std::span<const char* const> always;
    std::span<const char* const> not_hssi;  // also, when not used as transceiver PLL
};
constexpr const char* DVN_PLL_L0_L1[] = {WYS_DVN_PLL_L0, WYS_DVN_PLL_L1};
constexpr const char* DVN_PLL_G0_ONLY[] = {WYS_DVN_PLL_G0};
constexpr DVN_PLL_FAST_COUNTER_ROW DVN_PLL_FAST_COUNTERS[5] = {
    {DVN_PLL_L0_L1, DVN_PLL_G0_ONLY}, {DVN_PLL_L0_L1, DVN_PLL_G0_ONLY}, {DVN_PLL_G0_ONLY, DVN_PLL_L0_L1},
    {DVN_PLL_L0_L1, {}},              {DVN_PLL_L0_L1, {}},
};

bool dvn_pll_one_of(const std::string& text, std::span<const char* const> names)
{
    for (const char* name : names)
        if (equals(text, name)) return true;
    return false;
}

// The rules of the PLL check, with its working state.
class DVN_PLL_CHECK
{
public:
    DVN_PLL_CHECK(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG_DVN_PLL* pll)
        : m_visitor(visitor), m_pll(pll), m_report(visitor, pll, false)
    {
        m_state.name = dvn_pll_name(pll);
        m_state.hssi = pll->is_used_as_hssi_pll();
    }

    void run();

private:
    std::optional<std::string> read(const char* param) const { return read_param(m_pll, param); }
    GNX_KELT_ITERM* input(int port, unsigned index) const
    {
        return m_pll->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), static_cast<unsigned short>(index));
    }
    int count_of(DVN_PLL_COUNT count) const;
    bool family_64() const { return int(m_visitor.m_family) == DVN_PLL_FAMILY_64; }

    void bad_value(const std::string& text, const char* param) const
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, text, std::string(param), m_state.name);
    }
    void missing(const std::string& what, const std::string& word) const
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, m_state.name, what, word);
    }
    void range(const char* param) const
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_factor_out_of_range, std::string(param));
    }
    void unrelevant(const std::string& what, const char* word) const
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant, what, std::string(word), m_state.mode_text,
                 m_state.name);
    }

    void feature_switches();
    void operation_mode();
    void scan_chain();
    void kind();
    void ports(std::span<const DVN_PLL_PORT_ROW> inputs, std::span<const DVN_PLL_PORT_ROW> outputs);
    void fast_kind_rules();
    void enhanced_kind_rules();
    void feedback_and_compensation();
    void primary_clock();
    void input_frequencies();
    void rules(std::span<const DVN_PLL_RULE_ROW> rows);
    void internal_counter_settings();
    void counter_search(const char* param, int first, int count, std::vector<std::string>& used, const char* word);
    void user_clock_settings();
    void clock_data_recovery();

    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& m_visitor;
    GNX_KELT_WYSIWYG_DVN_PLL* m_pll;
    const gnx_kelt_legality::REPORTER m_report;
    DVN_PLL_STATE m_state;
};

int DVN_PLL_CHECK::count_of(DVN_PLL_COUNT count) const
{
    switch (count) {
    case DVN_PLL_COUNT::CLOCKS: return int(m_pll->get_num_of_clk());
    case DVN_PLL_COUNT::EXTERNAL_CLOCKS: return int(m_pll->get_num_of_extclk());
    case DVN_PLL_COUNT::PORT_111: return int(m_pll->get_num_of_clkbad());
    case DVN_PLL_COUNT::ONE: break;
    }
    return 1;
}

void DVN_PLL_CHECK::feature_switches()
{
    // Both switches are read on every call.
    const bool gated_lock_allowed = cfg_is_on("allow_pll_gated_lock_feature", false);
    const bool even_counter_mode_allowed = cfg_is_on("pll_allow_use_even_counter_mode_param", false);
    if (equals(read(WYS_DVN_PLL_GATE_LOCK_SIGNAL), WYS_YES) && !gated_lock_allowed)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_disabled, std::string(WYS_DVN_PLL_GATE_LOCK_SIGNAL),
                 m_state.name);
    if (even_counter_mode_allowed) return;
    for (const char* param : gnx_kelt_pll_even_counter_mode_params)
        if (read(param)) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_disabled, std::string(param), m_state.name);
}

void DVN_PLL_CHECK::operation_mode()
{
    const std::optional<std::string> text = read(WYS_DV_OPERATION_MODE);
    if (!text) {
        m_state.mode_text = dvn_pll_upper(WYS_ZUMBER_PLL_OPER_VALUE_NORMAL) + " mode";
        return;
    }
    for (const DVN_PLL_MODE_ROW& row : DVN_PLL_MODE_ROWS) {
        if (!equals(*text, row.value) || (row.not_with_family_64 && family_64())) continue;
        m_state.mode = row.mode;
        m_state.mode_text = dvn_pll_upper(row.value) + " mode";
        return;
    }
    m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_op_mode, m_state.name, *text);
}

void DVN_PLL_CHECK::scan_chain()
{
    const std::optional<std::string> text = read(WYS_DVN_PLL_SCAN_CHAIN);
    if (!text) return;
    if (equals(*text, WYS_DVN_PLL_SHORT))
        m_state.scan_chain = DVN_PLL_SCAN_SHORT;
    else if (equals(*text, WYS_DVN_PLL_LONG))
        m_state.scan_chain = DVN_PLL_SCAN_LONG;
    else
        bad_value(*text, WYS_DVN_PLL_SCAN_CHAIN);
}

void DVN_PLL_CHECK::kind()
{
    const std::optional<std::string> text = read(WYS_DVN_PLL_TYPE);
    DVN_PLL_TYPE_VALUE value = DVN_PLL_TYPE_VALUE::OTHER;
    if (!text)
        value = DVN_PLL_TYPE_VALUE::ABSENT;
    else if (equals(*text, WYS_DVN_PLL_AUTO))
        value = DVN_PLL_TYPE_VALUE::AUTO;
    else if (equals(*text, WYS_DVN_PLL_ENHANCED))
        value = DVN_PLL_TYPE_VALUE::ENHANCED;
    else if (equals(*text, WYS_DVN_PLL_FAST))
        value = DVN_PLL_TYPE_VALUE::FAST;
    else if (equals(*text, WYS_DVN_PLL_CDR))
        value = DVN_PLL_TYPE_VALUE::CDR;

    auto holds = [this](DVN_PLL_KIND_IF condition) {
        switch (condition) {
        case DVN_PLL_KIND_IF::FAMILY_64: return family_64();
        case DVN_PLL_KIND_IF::HSSI: return m_state.hssi;
        case DVN_PLL_KIND_IF::NOT_ENHANCED_USE_NO_SCAN_CHAIN:
            return !m_pll->is_used_as_enhanced_pll() && m_state.scan_chain == DVN_PLL_SCAN_NONE;
        case DVN_PLL_KIND_IF::NOT_FAMILY_64: return !family_64();
        case DVN_PLL_KIND_IF::ALWAYS: break;
        }
        return true;
    };
    bool found = false;
    for (const DVN_PLL_KIND_ROW& row : DVN_PLL_KIND_ROWS) {
        const bool value_matches = row.value == value || (row.or_absent && value == DVN_PLL_TYPE_VALUE::ABSENT);
        if (!value_matches || !holds(row.condition)) continue;
        m_state.kind = row.kind;
        found = true;
        break;
    }
    const std::string fast = dvn_pll_upper(WYS_DVN_PLL_FAST);
    const std::string enhanced = dvn_pll_upper(WYS_DVN_PLL_ENHANCED);
    switch (m_state.kind) {
    case DVN_PLL_KIND::FAST: m_state.kind_text = fast; break;
    case DVN_PLL_KIND::ENHANCED: m_state.kind_text = enhanced; break;
    case DVN_PLL_KIND::CDR: m_state.kind_text = dvn_pll_upper(WYS_DVN_PLL_CDR); break;
    case DVN_PLL_KIND::UNDETERMINED:
        // The undetermined kind that family 64 chooses has no text.
        if (!(value == DVN_PLL_TYPE_VALUE::AUTO && family_64())) m_state.kind_text = fast + " or " + enhanced;
        break;
    case DVN_PLL_KIND::NONE: break;
    }
    if (!found) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_type, m_state.name, text.value_or(""));

    if (m_state.fast() && (m_state.mode == DVN_PLL_MODE_ZERO_DELAY || m_state.mode == DVN_PLL_MODE_EXT_FBK))
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_mismatch_type_mode, m_state.kind_text, m_state.name,
                 m_state.mode_text);
    if (m_state.scan_chain == DVN_PLL_SCAN_SHORT && m_state.mode == DVN_PLL_MODE_EXT_FBK)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_mismatch_type_mode2, m_state.name, m_state.mode_text);
}

void DVN_PLL_CHECK::ports(std::span<const DVN_PLL_PORT_ROW> inputs, std::span<const DVN_PLL_PORT_ROW> outputs)
{
    bool& legal = m_visitor.m_legal;
    for (const DVN_PLL_PORT_ROW& row : inputs)
        legal = gnx_kelt_wys_check_pll_input_port_recognized(m_pll, DB_INPUT_PORT_TYPE(row.port), count_of(row.count),
                                                             m_state.kind_text.c_str()) &&
                legal;
    for (const DVN_PLL_PORT_ROW& row : outputs)
        legal = gnx_kelt_wys_check_pll_output_port_recognized(m_pll, DB_OUTPUT_PORT_TYPE(row.port),
                                                              count_of(row.count), m_state.kind_text.c_str()) &&
                legal;
}

void DVN_PLL_CHECK::fast_kind_rules()
{
    ports(DVN_PLL_FAST_INPUTS, DVN_PLL_FAST_OUTPUTS);
    gnx_kelt_wys_check_pll_param_recognized(m_visitor, m_pll, WYS_DVN_PLL_SCAN_CHAIN, m_state.kind_text, "parameter");
    if (m_state.hssi) return;
    for (const char* param : {WYS_DVN_PLL_COMMON_RX_TX, WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE})
        gnx_kelt_wys_check_pll_param_recognized(m_visitor, m_pll, param, "FAST (which is used as non-LVDS)",
                                                "parameter");
}

void DVN_PLL_CHECK::enhanced_kind_rules()
{
    ports(DVN_PLL_ENHANCED_INPUTS, DVN_PLL_ENHANCED_OUTPUTS);
    for (const char* param : {WYS_DVN_PLL_COMMON_RX_TX, WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE})
        gnx_kelt_wys_check_pll_param_recognized(m_visitor, m_pll, param, m_state.kind_text, "parameter");
    if (in_use(input(184, 0)) && !in_use(input(182, 0))) missing("scanclk", "signal");
}

void DVN_PLL_CHECK::feedback_and_compensation()
{
    const int mode = m_state.mode;
    const bool ext_fbk = mode == DVN_PLL_MODE_EXT_FBK;
    if (in_use(input(57, 0))) {
        if (!ext_fbk) unrelevant("fbin", "signal");
        if (m_state.scan_chain == DVN_PLL_SCAN_SHORT)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_short_illegal, std::string("fbin signal"),
                     m_state.name);
    } else if (ext_fbk) {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_extfbk_missing, m_state.name, std::string("fbin"));
    }

    if (const std::optional<std::string> text = read(WYS_DVN_PLL_FEEDBACK_SOURCE)) {
        if (!ext_fbk)
            unrelevant(WYS_DVN_PLL_FEEDBACK_SOURCE, "parameter");
        else if (!dvn_pll_one_of(*text, DVN_PLL_EXTERNAL_CLOCKS))
            bad_value(*text, WYS_DVN_PLL_FEEDBACK_SOURCE);
    } else if (ext_fbk) {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_extfbk_missing, m_state.name,
                 std::string("feedback_source"));
    }

    const std::optional<std::string> text = read(WYS_DVN_PLL_COMPENSATE_CLOCK);
    if (!text) return;
    bool accepted = true;
    if (mode == DVN_PLL_MODE_EXT_FBK || mode == DVN_PLL_MODE_NO_COMPENSATION) {
        unrelevant(WYS_DVN_PLL_COMPENSATE_CLOCK, "parameter");
    } else if (mode == DVN_PLL_MODE_ZERO_DELAY) {
        accepted = dvn_pll_one_of(*text, DVN_PLL_EXTERNAL_CLOCKS) &&
                   (m_state.scan_chain != DVN_PLL_SCAN_SHORT || equals(*text, WYS_DVN_PLL_EXTCLK0));
    } else if (m_state.fast()) {
        accepted = dvn_pll_one_of(*text, DVN_PLL_FAST_COMPENSATED);
    } else if (m_state.enhanced_like()) {
        accepted = dvn_pll_one_of(*text, DVN_PLL_ENHANCED_COMPENSATED);
    }
    if (!accepted)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_compensate_clk, m_state.name, m_state.mode_text,
                 *text);
}

void DVN_PLL_CHECK::primary_clock()
{
    const std::optional<std::string> text = read(WYS_DVN_PLL_PRIMARY_CLOCK);
    const std::string port = text.value_or("inclk0");
    GNX_KELT_ITERM* used = input(7, 0);
    if (text && equals(*text, WYS_DVN_PLL_INCLK1) && m_state.enhanced_like()) {
        m_state.primary_clock = 1;
        used = input(7, 1);
    } else if (text && !equals(*text, WYS_DVN_PLL_INCLK0)) {
        bad_value(*text, WYS_DVN_PLL_PRIMARY_CLOCK);
        return;
    }
    if (!in_use(used)) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_primary_clk_missing, m_state.name, port);
}

void DVN_PLL_CHECK::input_frequencies()
{
    const char* const params[] = {WYS_DVN_PLL_INCLK0_FREQ, WYS_DVN_PLL_INCLK1_FREQ};
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::string> text = read(params[i]);
        if (!text) {
            if (m_state.primary_clock == i) missing(params[i], "parameter");
            continue;
        }
        BIG_TIME frequency;
        if (!frequency.set_time(*text, true) || frequency.convert_to_tsm_delay() <= 0)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_illegal_frequency, m_state.name, *text,
                     std::string(params[i]));
    }
}

void DVN_PLL_CHECK::rules(std::span<const DVN_PLL_RULE_ROW> rows)
{
    const unsigned kinds = m_state.kind_bits();
    for (const DVN_PLL_RULE_ROW& row : rows) {
        if ((row.kinds & kinds) == 0) continue;
        switch (row.rule) {
        case DVN_PLL_RULE::INT: gnx_kelt_wys_check_pll_int_range(m_visitor, m_pll, row.param, row.a, row.b); break;
        case DVN_PLL_RULE::LIST: gnx_kelt_wys_check_pll_value_in_list(m_visitor, m_pll, row.param, row.list); break;
        case DVN_PLL_RULE::DELAY: gnx_kelt_wys_check_pll_time_delay(m_visitor, m_pll, row.param, row.a, row.b); break;
        case DVN_PLL_RULE::PHASE: gnx_kelt_wys_check_pll_phase_shift(m_visitor, m_pll, row.param); break;
        case DVN_PLL_RULE::MODE:
            gnx_kelt_wys_check_pll_counter_mode(m_visitor, m_pll, row.param, &m_state.counter_modes[row.a]);
            break;
        case DVN_PLL_RULE::SETTING:
        case DVN_PLL_RULE::INITIAL:
            gnx_kelt_wys_check_pll_counter_setting(m_visitor, m_pll, row.param, row.b, m_state.counter_modes[row.a],
                                                   row.rule == DVN_PLL_RULE::INITIAL);
            break;
        }
    }
}

// The value among `count` entries of the counter-name table from `first`
// (never beyond the table): the first match joins `used` unless it is there
// already (14146); no match is a bad value.
void DVN_PLL_CHECK::counter_search(const char* param, int first, int count, std::vector<std::string>& used,
                                   const char* word)
{
    const std::optional<std::string> text = read(param);
    if (!text) return;
    const int end = std::min(first + std::max(count, 0), int(std::size(DVN_PLL_COUNTER_NAMES)));
    for (int i = first; i < end; ++i) {
        if (!equals(*text, DVN_PLL_COUNTER_NAMES[i])) continue;
        const std::string counter = DVN_PLL_COUNTER_NAMES[i];
        if (std::find(used.begin(), used.end(), counter) != used.end())
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_counter_repeated, std::string(param), m_state.name,
                     *text, std::string(word));
        else
            used.push_back(counter);
        return;
    }
    bad_value(*text, param);
}

void DVN_PLL_CHECK::internal_counter_settings()
{
    // The counters' ranges and units.
    if (!read(WYS_ZUMBER_PLL_N)) missing(WYS_ZUMBER_PLL_N, "internal parameter");
    if (m_state.fast()) gnx_kelt_wys_check_dvn_pll_fast_internal_params(m_visitor, m_pll, m_state.kind_text);
    if (m_state.enhanced_like() && m_state.scan_chain == DVN_PLL_SCAN_SHORT)
        gnx_kelt_wys_check_dvn_pll_short_scan_chain_params(m_visitor, m_pll);
    rules(DVN_PLL_COUNTER_RANGE_RULES);
    if (m_state.enhanced_like()) {
        for (const DVN_PLL_UNIT_ROW& row : DVN_PLL_UNIT_ROWS) {
            const std::optional<std::string> text = read(row.param);
            if (!text) continue;
            if (row.positive_real) {
                const std::optional<double> value = gnx_kelt_legality::read_real(text->c_str());
                if (!value || *value <= 0) range(row.param);
            }
            // The unit rule runs even after the number failed.
            std::string unit;
            gnx_kelt_split_value_unit(*text, &unit);
            if (!unit.empty() && !equals(unit, row.unit))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_illegal_unit, m_state.name, unit,
                         std::string(row.param), std::string(row.unit));
        }
    }

    // Which counter feeds each clock.
    for (const char* param : {WYS_DVN_PLL_ENABLE0_COUNTER, WYS_DVN_PLL_ENABLE1_COUNTER})
        gnx_kelt_wys_check_pll_value_in_list(m_visitor, m_pll, param, DVN_PLL_ENABLE_COUNTERS);
    const int clocks = int(m_pll->get_num_of_clk());
    for (int clock = 0; clock <= 5; ++clock) {
        const char* param = gnx_kelt_pll_clk_counter_params[std::size_t(clock)];
        if (clock <= 4 && m_state.fast()) {
            const std::optional<std::string> text = read(param);
            const DVN_PLL_FAST_COUNTER_ROW& row = DVN_PLL_FAST_COUNTERS[clock];
            if (text && !dvn_pll_one_of(*text, row.always) && (m_state.hssi || !dvn_pll_one_of(*text, row.not_hssi)))
                bad_value(*text, param);
        } else if (clock == 5 || m_state.enhanced_like()) {
            counter_search(param, 0, clocks, m_state.used_clock_counters, "clk<n>_counter");
        }
    }
    const int external = int(m_pll->get_num_of_extclk());
    const char* const external_params[] = {WYS_DVN_PLL_EXTCLK0_COUNTER, WYS_DVN_PLL_EXTCLK1_COUNTER,
                                           WYS_DVN_PLL_EXTCLK2_COUNTER, WYS_DVN_PLL_EXTCLK3_COUNTER};
    for (int clock = 0; clock < 4; ++clock) {
        const char* param = external_params[clock];
        if (clock == 0 && m_state.scan_chain == DVN_PLL_SCAN_SHORT) {
            const std::optional<std::string> text = read(param);
            if (text && !equals(*text, WYS_DVN_PLL_G0))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_short_bad_counter, *text, m_state.name);
            continue;
        }
        // The first external clock may also use G0, the entry after E3.
        counter_search(param, DVN_PLL_FIRST_EXTERNAL_COUNTER, clock == 0 ? external + 1 : external,
                       m_state.used_external_counters, "extclk<n>_counter");
    }

    // The counters' modes, then their settings.
    rules(DVN_PLL_MODE_RULES);
    rules(DVN_PLL_SETTING_RULES);
}

void DVN_PLL_CHECK::user_clock_settings()
{
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_BANDWIDTH_TYPE)) {
        if (equals(*text, WYS_DVN_PLL_CUSTOM))
            m_state.custom_bandwidth = true;
        else if (!dvn_pll_one_of(*text, DVN_PLL_BANDWIDTH_PRESETS))
            bad_value(*text, WYS_DVN_PLL_BANDWIDTH_TYPE);
    }
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_BANDWIDTH)) {
        if (!dvn_pll_is_time(*text)) bad_value(*text, WYS_DVN_PLL_BANDWIDTH);
    } else if (m_state.custom_bandwidth) {
        missing(WYS_DVN_PLL_BANDWIDTH, "parameter");
    }
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_SPREAD_FREQ))
        if (!dvn_pll_is_time(*text)) bad_value(*text, WYS_DVN_PLL_SPREAD_FREQ);
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_DOWN_SPREAD)) {
        const std::optional<double> value = gnx_kelt_legality::read_real(text->c_str());
        if (!value || *value < 0 || *value > 2.0) range(WYS_DVN_PLL_DOWN_SPREAD);
    }
    rules(DVN_PLL_USER_CLOCK_RULES);
}

void DVN_PLL_CHECK::clock_data_recovery()
{
    // The test switch is read whatever the kind.
    const bool pe_test = cfg_is_on("hevrin_cdr_pe_test", false);
    if (m_state.kind != DVN_PLL_KIND::CDR) return;
    const bool dc_coupling_allowed = cfg_is_on("kxb_allow_dc_coupling_on_tx_pll_inclk", false);
    if (!gnx_is_connected(input(7, 0))) missing("inclk0", "signal");
    if (const std::optional<std::string> mode = read(WYS_DV_OPERATION_MODE))
        if (!equals(*mode, WYS_ZUMBER_PLL_OPER_VALUE_NORMAL))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_cdr_operation_mode, m_state.name);
    if (const std::optional<std::string> bandwidth = read(WYS_DVN_PLL_BANDWIDTH_TYPE))
        if (!dvn_pll_one_of(*bandwidth, DVN_PLL_CDR_BANDWIDTHS))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_cdr_bad_bandwidth_type, m_state.name);
    for (const char* param : {WYS_DVN_CDR_USE_VCO_BYPASS, WYS_DVN_PLL_BOOST_BANDWIDTH_SETTING})
        if (read(param) && !pe_test)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_pll_cdr_pe_test_only, m_state.name, std::string(param));
    if (equals(read(WYS_DVN_PLL_USE_DC_COUPLING), WYS_DV_TRUE) && !dc_coupling_allowed)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_pll_cdr_dc_coupling_not_allowed, m_state.name);
}

void DVN_PLL_CHECK::run()
{
    feature_switches();
    operation_mode();
    scan_chain();
    kind();
    if (!in_use(input(7, 0)) && !in_use(input(7, 1))) missing("one of inclk0 or inclk1", "signal");
    if (m_state.fast()) fast_kind_rules();
    if (m_state.enhanced_like() || family_64()) enhanced_kind_rules();
    feedback_and_compensation();
    primary_clock();
    input_frequencies();
    gnx_kelt_wys_check_pll_lock_multipliers(m_visitor, m_pll);
    rules(DVN_PLL_LOCK_RULES);
    if (read(WYS_ZUMBER_PLL_M))
        internal_counter_settings();
    else
        user_clock_settings();
    clock_data_recovery();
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

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_pll(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "wys != 0");
    GNX_KELT_WYSIWYG_DVN_PLL* pll = gnx_kelt_earlier_atom_as(
        kelt_wysiwyg, gnx_kelt_node_as<GNX_KELT_WYSIWYG_DVN_PLL>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg)),
        "visit_dvn_pll", "GNX_KELT_WYSIWYG_DVN_PLL", &m_legal);
    if (pll == nullptr) return;
    DVN_PLL_CHECK(*this, pll).run();
}

// ---- the DSP multiplier and output block ------------------------------------------------------

bool gnx_kelt_wys_check_mac_width(GNX_KELT_WYSIWYG* atom, const char* name, unsigned width, unsigned min,
                                  unsigned max, bool in_mode)
{
    if (width >= min && width <= max) return true;
    const char* type = WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT);
    const std::string node = gnx_kelt_wys_get_node_display_name(atom);
    const char* tail = in_mode ? " in this mode" : "";
    if (width < min) {
        gnx_kelt_debug_print(2, "Error: %s param '%s' cannot be less than %d%s (node %s)", type, name, int(min), tail,
                             node.c_str());
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min(node, name, int(min)),
                                   atom);
    } else {
        gnx_kelt_debug_print(2, "Error: %s param '%s' cannot be greater than %d%s (node %s)", type, name, int(max),
                             tail, node.c_str());
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_greater_than_max(node, name, int(max)),
                                   atom);
    }
    return false;
}

namespace {

constexpr DB_INPUT_PORT_TYPE DVN_MAC_NO_PORT = DB_IN_UNKNOWN;

// The width sums of the bus and 36-bit rules, in 64 bits: widths near 2^32
// must not wrap to a small sum. Handed to the bus check saturated.
std::uint32_t dvn_mac_saturated(std::uint64_t sum) { return std::uint32_t(std::min<std::uint64_t>(sum, 0xFFFFFFFFu)); }

// A register group: its port ("unknown" for none), clock and clear, and
// the pipeline pair ("" for none).
struct DVN_MAC_REGISTER
{
    DB_INPUT_PORT_TYPE port;
    const char* clock;
    const char* clear;
    const char* pipeline_clock;
    const char* pipeline_clear;
};

// Runs the register checks and the used-resource checks of one block.
class DVN_MAC_REGISTERS
{
public:
    DVN_MAC_REGISTERS(GNX_KELT_WYSIWYG* atom, std::uint32_t resources)
        : m_atom(atom), m_clocks(resources), m_clears(resources)
    {
    }
    bool check(const DVN_MAC_REGISTER& row, bool required = false)
    {
        return gnx_kelt_wys_check_register_clock_clear(m_atom, row.port, row.clock, row.clear, row.pipeline_clock,
                                                       row.pipeline_clear, required, &m_clocks, &m_clears);
    }
    bool used_resources()
    {
        bool legal = m_atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(7), &m_clocks);
        legal = m_atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(8), &m_clocks) && legal;
        return m_atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(6), &m_clears) && legal;
    }

private:
    GNX_KELT_WYSIWYG* m_atom;
    ZOL_BOOL_VECTOR m_clocks;
    ZOL_BOOL_VECTOR m_clears;
};

// The wrong-class rule: the flag cleared, a debug line, nothing read.
void dvn_mac_wrong_class(GNX_KELT_WYSIWYG* atom, const char* what)
{
    gnx_kelt_debug_print(2, "Error: %s atom is not a %s (node %s)",
                         WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT), what,
                         gnx_kelt_wys_get_node_display_name(atom).c_str());
}

// An operand the mode does not use: a width above 1 is reported (14007 with 0).
bool dvn_mac_unused_width(GNX_KELT_WYSIWYG* atom, const char* name, unsigned width)
{
    if (width <= 1) return true;
    const std::string node = gnx_kelt_wys_get_node_display_name(atom);
    gnx_kelt_debug_print(2, "Error: %s param '%s' cannot be specified in this mode (node %s)",
                         WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT), name,
                         node.c_str());
    gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_greater_than_max(node, name, 0), atom);
    return false;
}

enum class DVN_MAC_MODE
{
    OUTPUT_ONLY,
    ACCUMULATOR,
    ACCUMULATOR_CHAIN_OUT,
    ONE_LEVEL_ADDER,
    LOOPBACK,
    TWO_LEVEL_ADDER,
    TWO_LEVEL_ADDER_CHAIN_OUT,
    MULTIPLY_36_BIT,
    DYNAMIC,
    SHIFT,
    DOUBLE,
};

// Which types accept a mode.
enum class DVN_MAC_ACCEPTS
{
    EVERY,
    TYPE_10503,
    CHAIN_OUT,
};

struct DVN_MAC_MODE_ROW
{
    const char* text;
    DVN_MAC_MODE mode;
    DVN_MAC_ACCEPTS accepts;
};

constexpr DVN_MAC_MODE_ROW DVN_MAC_MODES[] = {
    {WYS_DVN_MAC_OUT_OUTPUT_ONLY, DVN_MAC_MODE::OUTPUT_ONLY, DVN_MAC_ACCEPTS::EVERY},
    {WYS_DVN_MAC_OUT_ACCUMULATOR, DVN_MAC_MODE::ACCUMULATOR, DVN_MAC_ACCEPTS::EVERY},
    {WYS_OBRUM_MAC_OUT_ACCUMULATOR_CHAIN_OUT, DVN_MAC_MODE::ACCUMULATOR_CHAIN_OUT, DVN_MAC_ACCEPTS::EVERY},
    {WYS_DVN_MAC_OUT_ONE_LEVEL_ADDER, DVN_MAC_MODE::ONE_LEVEL_ADDER, DVN_MAC_ACCEPTS::EVERY},
    {WYS_OBRUM_MAC_OUT_LOOPBACK, DVN_MAC_MODE::LOOPBACK, DVN_MAC_ACCEPTS::EVERY},
    {WYS_DVN_MAC_OUT_TWO_LEVEL_ADDER, DVN_MAC_MODE::TWO_LEVEL_ADDER, DVN_MAC_ACCEPTS::EVERY},
    {WYS_OBRUM_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT, DVN_MAC_MODE::TWO_LEVEL_ADDER_CHAIN_OUT, DVN_MAC_ACCEPTS::EVERY},
    {WYS_DVN_MAC_OUT_36_BIT_MULTIPLY, DVN_MAC_MODE::MULTIPLY_36_BIT, DVN_MAC_ACCEPTS::EVERY},
    {WYS_TOLV_MAC_OUT_DYNAMIC, DVN_MAC_MODE::DYNAMIC, DVN_MAC_ACCEPTS::TYPE_10503},
    {WYS_OBRUM_MAC_OUT_SHIFT, DVN_MAC_MODE::SHIFT, DVN_MAC_ACCEPTS::CHAIN_OUT},
    {WYS_OBRUM_MAC_OUT_DOUBLE, DVN_MAC_MODE::DOUBLE, DVN_MAC_ACCEPTS::CHAIN_OUT},
};

// How the mode treats one operand: a range, not used, or exempt.
struct DVN_MAC_RANGE
{
    enum KIND
    {
        CHECKED,
        UNUSED,
        EXEMPT,
    } kind = UNUSED;
    unsigned min = 0;
    unsigned max = 0;
};
constexpr DVN_MAC_RANGE dvn_mac_range(unsigned min, unsigned max) { return {DVN_MAC_RANGE::CHECKED, min, max}; }
constexpr DVN_MAC_RANGE DVN_MAC_UNUSED{DVN_MAC_RANGE::UNUSED, 0, 0};
constexpr DVN_MAC_RANGE DVN_MAC_EXEMPT{DVN_MAC_RANGE::EXEMPT, 0, 0};

// The width rules of a mode on a type: A, B, C, D, and the chain-in maximum
// (used only in the chain-out modes).
struct DVN_MAC_WIDTHS
{
    DVN_MAC_RANGE data[4];
    bool chain_in = false;
};

DVN_MAC_WIDTHS dvn_mac_widths(DVN_MAC_MODE mode, bool co, bool la)
{
    const DVN_MAC_RANGE full = dvn_mac_range(2, 36);
    const DVN_MAC_RANGE wide = dvn_mac_range(36, 36);
    switch (mode) {
    case DVN_MAC_MODE::OUTPUT_ONLY:
        return {{full, DVN_MAC_UNUSED, DVN_MAC_UNUSED, DVN_MAC_UNUSED}};
    case DVN_MAC_MODE::ACCUMULATOR: {
        const DVN_MAC_RANGE a = la ? DVN_MAC_EXEMPT : co ? dvn_mac_range(0, 36) : full;
        const DVN_MAC_RANGE b = la || co ? DVN_MAC_EXEMPT : DVN_MAC_UNUSED;
        const DVN_MAC_RANGE cd = co ? dvn_mac_range(0, 36) : DVN_MAC_UNUSED;
        return {{a, b, cd, cd}};
    }
    case DVN_MAC_MODE::ACCUMULATOR_CHAIN_OUT: {
        const DVN_MAC_RANGE other = co ? full : DVN_MAC_UNUSED;
        return {{full, other, other, other}, true};
    }
    case DVN_MAC_MODE::ONE_LEVEL_ADDER:
    case DVN_MAC_MODE::LOOPBACK:
        return {{full, full, DVN_MAC_UNUSED, DVN_MAC_UNUSED}};
    case DVN_MAC_MODE::TWO_LEVEL_ADDER:
    case DVN_MAC_MODE::DOUBLE:
        return {{full, full, full, full}};
    case DVN_MAC_MODE::TWO_LEVEL_ADDER_CHAIN_OUT:
        return {{full, full, full, full}, true};
    case DVN_MAC_MODE::MULTIPLY_36_BIT:
        if (co) return {{full, dvn_mac_range(19, 36), dvn_mac_range(19, 36), wide}};
        return {{wide, full, dvn_mac_range(19, 36), dvn_mac_range(19, 36)}};
    case DVN_MAC_MODE::DYNAMIC:
    case DVN_MAC_MODE::SHIFT:
        return {{wide, wide, wide, wide}};
    }
    return {};
}

// The conditions of the output block's register groups.
struct DVN_MAC_CONDITIONS
{
    bool round = false, round0 = false, round1 = false, saturate = false, saturate1 = false;
    bool first_adder0 = false, first_adder1 = false, second_adder = false;
    bool round_chain_out = false, saturate_chain_out = false;
    bool addnsub0 = false, addnsub1 = false, zeroacc = false;
};

DVN_MAC_CONDITIONS dvn_mac_conditions(DVN_MAC_MODE mode, const GNX_KELT_WYSIWYG_MAC_OUT& block)
{
    const bool co = block.is_chain_out_supported();
    const bool das = block.is_dynamic_add_sub_supported();
    const bool r = block.is_using_rounding();
    const bool s = block.is_using_saturation();
    const bool crs = block.is_using_configurable_rounding();
    DVN_MAC_CONDITIONS c;
    switch (mode) {
    case DVN_MAC_MODE::OUTPUT_ONLY:
    case DVN_MAC_MODE::MULTIPLY_36_BIT:
        c.first_adder0 = c.first_adder1 = co;
        break;
    case DVN_MAC_MODE::ACCUMULATOR:
        c.zeroacc = true;
        c.addnsub0 = das;
        c.first_adder0 = c.first_adder1 = c.second_adder = co;
        c.saturate = s || crs;
        c.round0 = r;
        c.round = crs;
        break;
    case DVN_MAC_MODE::ACCUMULATOR_CHAIN_OUT:
        c.zeroacc = true;
        c.first_adder0 = c.first_adder1 = c.second_adder = co;
        c.saturate = c.saturate_chain_out = c.round = crs;
        break;
    case DVN_MAC_MODE::ONE_LEVEL_ADDER:
        c.addnsub0 = das;
        c.first_adder0 = co;
        c.round0 = r;
        c.saturate = c.round = crs;
        break;
    case DVN_MAC_MODE::LOOPBACK:
        c.first_adder0 = co;
        c.saturate = c.round = crs;
        break;
    case DVN_MAC_MODE::TWO_LEVEL_ADDER:
        c.addnsub0 = c.addnsub1 = das;
        c.first_adder0 = c.first_adder1 = co;
        c.round0 = c.round1 = r;
        c.saturate = c.round = crs;
        break;
    case DVN_MAC_MODE::TWO_LEVEL_ADDER_CHAIN_OUT:
        c.first_adder0 = c.first_adder1 = c.second_adder = co;
        c.saturate = c.saturate_chain_out = c.round = c.round_chain_out = crs;
        break;
    case DVN_MAC_MODE::DYNAMIC:
        c.zeroacc = true;
        c.addnsub0 = c.addnsub1 = das;
        c.saturate = c.saturate1 = s;
        c.round0 = c.round1 = r;
        break;
    case DVN_MAC_MODE::SHIFT:
    case DVN_MAC_MODE::DOUBLE:
        c.first_adder0 = c.first_adder1 = true;
        break;
    }
    return c;
}

constexpr DB_INPUT_PORT_TYPE dvn_mac_port(int port) { return DB_INPUT_PORT_TYPE(port); }

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_mac_mult(GNX_KELT_WYSIWYG* atom) { check_dvn_mac_mult(atom); }
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_mac_out(GNX_KELT_WYSIWYG* atom) { check_dvn_mac_out(atom); }

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_dvn_mac_mult(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    if (gnx_kelt_wys_legality_skipped("skip_mac_legality_checks", "MAC_MULT")) return;
    const GNX_KELT_WYSIWYG_MAC_MULT* mult = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(kelt_wysiwyg);
    if (mult == nullptr) {
        m_legal = false;
        dvn_mac_wrong_class(kelt_wysiwyg, "MAC_MULT");
        return;
    }
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
    const int type = int(atom->get_wysiwyg_type());
    bool legal = true;
    unsigned width_a = 0;
    unsigned width_b = 0;
    legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAA_WIDTH, &width_a, true, nullptr) && legal;
    legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAB_WIDTH, &width_b, true, nullptr) && legal;

    DVN_MAC_REGISTERS registers(atom, 4);
    const bool round_saturate = type == 10502 || type == 10410;
    const struct
    {
        DVN_MAC_REGISTER row;
        bool applies;
    } groups[] = {
        {{dvn_mac_port(12), WYS_DVN_MAC_DATAA_CLOCK, WYS_DVN_MAC_DATAA_CLEAR, "", ""}, true},
        {{dvn_mac_port(13), WYS_DVN_MAC_DATAB_CLOCK, WYS_DVN_MAC_DATAB_CLEAR, "", ""}, true},
        {{dvn_mac_port(171), WYS_DVN_MAC_SIGNA_CLOCK, WYS_DVN_MAC_SIGNA_CLEAR, "", ""}, true},
        {{dvn_mac_port(172), WYS_DVN_MAC_SIGNB_CLOCK, WYS_DVN_MAC_SIGNB_CLEAR, "", ""}, true},
        {{dvn_mac_port(285), WYS_TOLV_MAC_ROUND_CLOCK, WYS_TOLV_MAC_ROUND_CLEAR, "", ""}, round_saturate},
        {{dvn_mac_port(291), WYS_TOLV_MAC_SATURATE_CLOCK, WYS_TOLV_MAC_SATURATE_CLEAR, "", ""}, round_saturate},
        {{dvn_mac_port(288), WYS_TOLV_MAC_MODE_CLOCK, WYS_TOLV_MAC_MODE_CLEAR, "", ""}, type == 10502},
        {{dvn_mac_port(279), WYS_DVN_MAC_ZEROACC_CLOCK, WYS_DVN_MAC_ZEROACC_CLEAR, "", ""}, type == 10502},
    };
    for (const auto& group : groups)
        if (group.applies) legal = registers.check(group.row) && legal;
    if (round_saturate) {
        bool bypass = false;
        legal = gnx_kelt_wys_check_bool_param(atom, WYS_TOLV_MAC_BYPASS_MULTIPLIER, &bypass, nullptr, true) && legal;
    }
    if (mult->is_data_out_register_supported())
        legal = registers.check({DVN_MAC_NO_PORT, WYS_DVN_MAC_OUTPUT_CLOCK, WYS_DVN_MAC_OUTPUT_CLEAR, "", ""}) && legal;
    if (mult->is_scanouta_register_supported())
        legal = registers.check({DVN_MAC_NO_PORT, WYS_OBRUM_MAC_SCANOUTA_CLOCK, WYS_OBRUM_MAC_SCANOUTA_CLEAR, "", ""}) &&
                legal;
    legal = registers.used_resources() && legal;

    // Minimum 1 and maximum 18 for both operands.
    if (gnx_kelt_wys_check_mac_width(atom, WYS_DVN_MAC_DATAA_WIDTH, width_a, 1, 18, false))
        legal = gnx_kelt_wys_check_input_bus_connected(atom, dvn_mac_port(12), width_a) && legal;
    else
        legal = false;
    if (gnx_kelt_wys_check_mac_width(atom, WYS_DVN_MAC_DATAB_WIDTH, width_b, 1, 18, false))
        legal = gnx_kelt_wys_check_input_bus_connected(atom, dvn_mac_port(13), width_b) && legal;
    else
        legal = false;
    legal = gnx_kelt_wys_check_output_bus_connected(atom, dvn_mac_saturated(std::uint64_t(width_a) + width_b)) &&
            legal;
    m_legal = legal && m_legal;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_dvn_mac_out(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    if (gnx_kelt_wys_legality_skipped("skip_mac_legality_checks", "MAC_OUT")) return;
    const GNX_KELT_WYSIWYG_MAC_OUT* block = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(kelt_wysiwyg);
    if (block == nullptr) {
        m_legal = false;
        dvn_mac_wrong_class(kelt_wysiwyg, "MAC_OUT");
        return;
    }
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
    const int type = int(atom->get_wysiwyg_type());
    const bool lat = type == 10503 || type == 10411;
    const bool co = block->is_chain_out_supported();
    const bool la = block->is_loadable_accum_supported();
    const char* type_name = WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT);
    const std::string node = gnx_kelt_wys_get_node_display_name(atom);
    bool legal = true;
    DVN_MAC_REGISTERS registers(atom, 4);

    std::optional<DVN_MAC_MODE> mode;
    const std::optional<std::string> text = read_param(atom, WYS_DV_OPERATION_MODE);
    if (!text) {
        gnx_kelt_debug_print(2, "Error: %s param '%s' must be specified (node %s)", type_name, WYS_DV_OPERATION_MODE,
                             node.c_str());
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_required(node, WYS_DV_OPERATION_MODE),
                                   atom);
        legal = false;
    } else {
        for (const DVN_MAC_MODE_ROW& row : DVN_MAC_MODES) {
            const bool accepted = row.accepts == DVN_MAC_ACCEPTS::EVERY ||
                                  (row.accepts == DVN_MAC_ACCEPTS::TYPE_10503 && type == 10503) ||
                                  (row.accepts == DVN_MAC_ACCEPTS::CHAIN_OUT && co);
            if (accepted && equals(*text, row.text)) {
                mode = row.mode;
                break;
            }
        }
        if (!mode) {
            gnx_kelt_debug_print(2, "Error: Illegal value for %s param '%s' - must be valid mode (node %s)", type_name,
                                 WYS_DV_OPERATION_MODE, node.c_str());
            gnx_kelt_wys_legality_post(
                gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value(node, *text, WYS_DV_OPERATION_MODE), atom);
            legal = false;
        }
    }

    if (mode) {
        const DVN_MAC_WIDTHS rules = dvn_mac_widths(*mode, co, la);
        static constexpr const char* WIDTH_NAMES[4] = {WYS_DVN_MAC_DATAA_WIDTH, WYS_DVN_MAC_DATAB_WIDTH,
                                                       WYS_DVN_MAC_DATAC_WIDTH, WYS_DVN_MAC_DATAD_WIDTH};
        unsigned widths[4] = {0, 0, 0, 0};
        unsigned chain_in = 0;
        const bool accumulator_la = *mode == DVN_MAC_MODE::ACCUMULATOR && la;
        if (!accumulator_la)
            legal = gnx_kelt_wys_check_number_param(atom, WIDTH_NAMES[0], &widths[0], true, nullptr) && legal;
        for (int i = 1; i < 4; ++i) {
            const bool uses = rules.data[i].kind != DVN_MAC_RANGE::UNUSED;
            legal = gnx_kelt_wys_check_number_param(atom, WIDTH_NAMES[i], &widths[i], uses, nullptr) && legal;
        }
        if (rules.chain_in)
            legal = gnx_kelt_wys_check_number_param(atom, WYS_OBRUM_MAC_CHAIN_IN_WIDTH, &chain_in, false, nullptr) &&
                    legal;

        const DVN_MAC_CONDITIONS c = dvn_mac_conditions(*mode, *block);
        const bool dynamic = *mode == DVN_MAC_MODE::DYNAMIC;
        auto group = [&](bool when, const DVN_MAC_REGISTER& row, bool required = false) {
            if (when) legal = registers.check(row, required) && legal;
        };
        group(true, {dvn_mac_port(171), WYS_DVN_MAC_SIGNA_CLOCK, WYS_DVN_MAC_SIGNA_CLEAR,
                     WYS_DVN_MAC_SIGNA_PIPELINE_CLOCK, WYS_DVN_MAC_SIGNA_PIPELINE_CLEAR});
        group(true, {dvn_mac_port(172), WYS_DVN_MAC_SIGNB_CLOCK, WYS_DVN_MAC_SIGNB_CLEAR,
                     WYS_DVN_MAC_SIGNB_PIPELINE_CLOCK, WYS_DVN_MAC_SIGNB_PIPELINE_CLEAR});
        group(c.round, {dvn_mac_port(285), WYS_TOLV_MAC_ROUND_CLOCK, WYS_TOLV_MAC_ROUND_CLEAR,
                        WYS_OBRUM_MAC_ROUND_PIPELINE_CLOCK, WYS_OBRUM_MAC_ROUND_PIPELINE_CLEAR});
        group(c.round0, {dvn_mac_port(286), WYS_TOLV_MAC_ROUND0_CLOCK, WYS_TOLV_MAC_ROUND0_CLEAR,
                         WYS_TOLV_MAC_ROUND0_PIPELINE_CLOCK, WYS_TOLV_MAC_ROUND0_PIPELINE_CLEAR});
        group(c.round1, {dvn_mac_port(287), WYS_TOLV_MAC_ROUND1_CLOCK, WYS_TOLV_MAC_ROUND1_CLEAR,
                         WYS_TOLV_MAC_ROUND1_PIPELINE_CLOCK, WYS_TOLV_MAC_ROUND1_PIPELINE_CLEAR});
        group(c.saturate, {dvn_mac_port(291), WYS_TOLV_MAC_SATURATE_CLOCK, WYS_TOLV_MAC_SATURATE_CLEAR,
                           WYS_TOLV_MAC_SATURATE_PIPELINE_CLOCK, WYS_TOLV_MAC_SATURATE_PIPELINE_CLEAR});
        group(c.saturate1, {DVN_MAC_NO_PORT, WYS_TOLV_MAC_SATURATE1_CLOCK, WYS_TOLV_MAC_SATURATE1_CLEAR,
                            WYS_TOLV_MAC_SATURATE1_PIPELINE_CLOCK, WYS_TOLV_MAC_SATURATE1_PIPELINE_CLEAR});
        group(lat, {dvn_mac_port(294), WYS_TOLV_MAC_MULTABSATURATE_CLOCK, WYS_TOLV_MAC_MULTABSATURATE_CLEAR,
                    WYS_TOLV_MAC_MULTABSATURATE_PIPELINE_CLOCK, WYS_TOLV_MAC_MULTABSATURATE_PIPELINE_CLEAR});
        group(lat, {dvn_mac_port(295), WYS_TOLV_MAC_MULTCDSATURATE_CLOCK, WYS_TOLV_MAC_MULTCDSATURATE_CLEAR,
                    WYS_TOLV_MAC_MULTCDSATURATE_PIPELINE_CLOCK, WYS_TOLV_MAC_MULTCDSATURATE_PIPELINE_CLEAR});
        group(dynamic, {DVN_MAC_NO_PORT, WYS_TOLV_MAC_MODE0_CLOCK, WYS_TOLV_MAC_MODE0_CLEAR,
                        WYS_TOLV_MAC_MODE0_PIPELINE_CLOCK, WYS_TOLV_MAC_MODE0_PIPELINE_CLEAR});
        group(dynamic, {DVN_MAC_NO_PORT, WYS_TOLV_MAC_MODE1_CLOCK, WYS_TOLV_MAC_MODE1_CLEAR,
                        WYS_TOLV_MAC_MODE1_PIPELINE_CLOCK, WYS_TOLV_MAC_MODE1_PIPELINE_CLEAR});
        group(dynamic, {DVN_MAC_NO_PORT, WYS_TOLV_MAC_ZEROACC1_CLOCK, WYS_TOLV_MAC_ZEROACC1_CLEAR,
                        WYS_TOLV_MAC_ZEROACC1_PIPELINE_CLOCK, WYS_TOLV_MAC_ZEROACC1_PIPELINE_CLEAR});
        group(c.first_adder0,
              {DVN_MAC_NO_PORT, WYS_OBRUM_MAC_FIRST_ADDER0_CLOCK, WYS_OBRUM_MAC_FIRST_ADDER0_CLEAR, "", ""});
        group(c.first_adder1,
              {DVN_MAC_NO_PORT, WYS_OBRUM_MAC_FIRST_ADDER1_CLOCK, WYS_OBRUM_MAC_FIRST_ADDER1_CLEAR, "", ""});
        group(c.second_adder,
              {DVN_MAC_NO_PORT, WYS_OBRUM_MAC_SECOND_ADDER_CLOCK, WYS_OBRUM_MAC_SECOND_ADDER_CLEAR, "", ""},
              *mode == DVN_MAC_MODE::ACCUMULATOR_CHAIN_OUT && co);
        group(c.round_chain_out,
              {dvn_mac_port(548), WYS_OBRUM_MAC_ROUND_CHAIN_OUT_CLOCK, WYS_OBRUM_MAC_ROUND_CHAIN_OUT_CLEAR,
               WYS_OBRUM_MAC_ROUND_CHAIN_OUT_PIPELINE_CLOCK, WYS_OBRUM_MAC_ROUND_CHAIN_OUT_PIPELINE_CLEAR});
        group(c.round_chain_out, {dvn_mac_port(548), WYS_OBRUM_MAC_ROUND_CHAIN_OUT_OUTPUT_CLOCK,
                                  WYS_OBRUM_MAC_ROUND_CHAIN_OUT_OUTPUT_CLEAR, "", ""});
        group(c.saturate_chain_out,
              {dvn_mac_port(549), WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_CLOCK, WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_CLEAR,
               WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_PIPELINE_CLOCK, WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_PIPELINE_CLEAR});
        group(c.saturate_chain_out, {dvn_mac_port(549), WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_OUTPUT_CLOCK,
                                     WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_OUTPUT_CLEAR, "", ""});
        const bool loopback = *mode == DVN_MAC_MODE::LOOPBACK;
        group(loopback, {dvn_mac_port(545), WYS_OBRUM_MAC_ZERO_LOOPBACK_CLOCK, WYS_OBRUM_MAC_ZERO_LOOPBACK_CLEAR,
                         WYS_OBRUM_MAC_ZERO_LOOPBACK_PIPELINE_CLOCK, WYS_OBRUM_MAC_ZERO_LOOPBACK_PIPELINE_CLEAR});
        group(loopback, {dvn_mac_port(545), WYS_OBRUM_MAC_ZERO_LOOPBACK_OUTPUT_CLOCK,
                         WYS_OBRUM_MAC_ZERO_LOOPBACK_OUTPUT_CLEAR, "", ""});
        group(rules.chain_in, {dvn_mac_port(544), WYS_OBRUM_MAC_ZERO_CHAIN_OUT_OUTPUT_CLOCK,
                               WYS_OBRUM_MAC_ZERO_CHAIN_OUT_OUTPUT_CLEAR, "", ""});
        const bool shift = *mode == DVN_MAC_MODE::SHIFT;
        group(shift, {dvn_mac_port(546), WYS_OBRUM_MAC_ROTATE_CLOCK, WYS_OBRUM_MAC_ROTATE_CLEAR,
                      WYS_OBRUM_MAC_ROTATE_PIPELINE_CLOCK, WYS_OBRUM_MAC_ROTATE_PIPELINE_CLEAR});
        group(shift,
              {dvn_mac_port(546), WYS_OBRUM_MAC_ROTATE_OUTPUT_CLOCK, WYS_OBRUM_MAC_ROTATE_OUTPUT_CLEAR, "", ""});
        group(shift, {dvn_mac_port(547), WYS_OBRUM_MAC_SHIFT_RIGHT_CLOCK, WYS_OBRUM_MAC_SHIFT_RIGHT_CLEAR,
                      WYS_OBRUM_MAC_SHIFT_RIGHT_PIPELINE_CLOCK, WYS_OBRUM_MAC_SHIFT_RIGHT_PIPELINE_CLEAR});
        group(shift, {dvn_mac_port(547), WYS_OBRUM_MAC_SHIFT_RIGHT_OUTPUT_CLOCK,
                      WYS_OBRUM_MAC_SHIFT_RIGHT_OUTPUT_CLEAR, "", ""});
        if (dynamic) {
            bool forced = false;
            legal = gnx_kelt_wys_check_bool_param(atom, WYS_TOLV_MAC_DATAA_FORCED_TO_ZERO, &forced, nullptr, true) &&
                    legal;
            legal = gnx_kelt_wys_check_bool_param(atom, WYS_TOLV_MAC_DATAC_FORCED_TO_ZERO, &forced, nullptr, true) &&
                    legal;
            static constexpr const char* OUTPUTS[7][2] = {
                {WYS_TOLV_MAC_OUTPUT1_CLOCK, WYS_TOLV_MAC_OUTPUT1_CLEAR},
                {WYS_TOLV_MAC_OUTPUT2_CLOCK, WYS_TOLV_MAC_OUTPUT2_CLEAR},
                {WYS_TOLV_MAC_OUTPUT3_CLOCK, WYS_TOLV_MAC_OUTPUT3_CLEAR},
                {WYS_TOLV_MAC_OUTPUT4_CLOCK, WYS_TOLV_MAC_OUTPUT4_CLEAR},
                {WYS_TOLV_MAC_OUTPUT5_CLOCK, WYS_TOLV_MAC_OUTPUT5_CLEAR},
                {WYS_TOLV_MAC_OUTPUT6_CLOCK, WYS_TOLV_MAC_OUTPUT6_CLEAR},
                {WYS_TOLV_MAC_OUTPUT7_CLOCK, WYS_TOLV_MAC_OUTPUT7_CLEAR},
            };
            for (const auto& output : OUTPUTS) group(true, {DVN_MAC_NO_PORT, output[0], output[1], "", ""});
        }
        group(c.addnsub0, {dvn_mac_port(283), WYS_DVN_MAC_ADDNSUB0_CLOCK, WYS_DVN_MAC_ADDNSUB0_CLEAR,
                           WYS_DVN_MAC_ADDNSUB0_PIPELINE_CLOCK, WYS_DVN_MAC_ADDNSUB0_PIPELINE_CLEAR});
        group(c.addnsub1, {dvn_mac_port(284), WYS_DVN_MAC_ADDNSUB1_CLOCK, WYS_DVN_MAC_ADDNSUB1_CLEAR,
                           WYS_DVN_MAC_ADDNSUB1_PIPELINE_CLOCK, WYS_DVN_MAC_ADDNSUB1_PIPELINE_CLEAR});
        group(c.zeroacc, {dvn_mac_port(279), WYS_DVN_MAC_ZEROACC_CLOCK, WYS_DVN_MAC_ZEROACC_CLEAR,
                          WYS_DVN_MAC_ZEROACC_PIPELINE_CLOCK, WYS_DVN_MAC_ZEROACC_PIPELINE_CLEAR});
        group(true, {DVN_MAC_NO_PORT, WYS_DVN_MAC_OUTPUT_CLOCK, WYS_DVN_MAC_OUTPUT_CLEAR, "", ""},
              *mode == DVN_MAC_MODE::ACCUMULATOR);

        legal = registers.used_resources() && legal;

        for (int i = 0; i < 4; ++i) {
            const DVN_MAC_RANGE& range = rules.data[i];
            if (range.kind == DVN_MAC_RANGE::EXEMPT) continue;
            const DB_INPUT_PORT_TYPE port = dvn_mac_port(12 + i);
            if (range.kind == DVN_MAC_RANGE::UNUSED) {
                if (dvn_mac_unused_width(atom, WIDTH_NAMES[i], widths[i]))
                    legal = gnx_kelt_wys_check_input_bus_connected(atom, port, 0) && legal;
                else
                    legal = false;
            } else if (gnx_kelt_wys_check_mac_width(atom, WIDTH_NAMES[i], widths[i], range.min, range.max, true)) {
                legal = gnx_kelt_wys_check_input_bus_connected(atom, port, widths[i]) && legal;
            } else {
                legal = false;
            }
        }
        if (rules.chain_in)
            legal = gnx_kelt_wys_check_mac_width(atom, WYS_OBRUM_MAC_CHAIN_IN_WIDTH, chain_in, 0, 44, true) && legal;

        if (*mode == DVN_MAC_MODE::MULTIPLY_36_BIT &&
            std::uint64_t(widths[0]) + widths[1] != std::uint64_t(widths[2]) + widths[3]) {
            gnx_kelt_debug_print(2, "Error: %s data width params are inconsistent for 36-bit-mult mode (node %s)",
                                 type_name, node.c_str());
            gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_mac_bad_36_bit_mult_widths(node), atom);
            legal = false;
        }
    }

    // Read whatever happened before.
    ZOL_BOOL_VECTOR bits;
    const struct
    {
        const char* name;
        const char* debug;
    } inversions[] = {
        {WYS_DVN_MAC_DATA_OUT_PROG_INVERT, "Error: bad dataout mac prog_invert param"},
        {WYS_DVN_MAC_OVERFLOW_PROG_INVERT, "Error: bad overflow mac prog_invert param"},
    };
    for (const auto& inversion : inversions) {
        if (gnx_kelt_wys_get_bit_vector_param(atom, inversion.name, bits)) continue;
        legal = false;
        gnx_kelt_debug_print(2, "%s", inversion.debug);
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value(
                                       node, read_param(atom, inversion.name).value_or(""), inversion.name),
                                   atom);
    }
    m_legal = legal && m_legal;
}

// ---- the remote-update, CRC and DLL blocks -----------------------------------------------------

namespace {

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
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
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
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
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
    GNX_KELT_ADD_DVN_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    check_param_values(kelt_wysiwyg);
    if (!gnx_kelt_wys_check_dll_input_frequency(kelt_wysiwyg, WYS_DVN_DLL_INPUT_FREQUENCY)) m_legal = false;
    for (const char* lock : {WYS_DVN_DLL_SIM_VALID_LOCK, WYS_DVN_DLL_SIM_INVALID_LOCK}) {
        unsigned count = 0;
        const bool read = gnx_kelt_wys_check_number_param(kelt_wysiwyg, lock, &count, false, nullptr);
        m_legal = m_legal && read;
    }
}
