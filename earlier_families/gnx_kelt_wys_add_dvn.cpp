// The legality visitor's operations of the dvn family: the logic cell, the
// I/O atoms of the dvn and wexfold families, the LVDS serializers and the
// large RAM block.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_block_steps.h"

#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>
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
