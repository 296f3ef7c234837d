// The DSP output block's flags and settings: output inversion bits, forced
// and grounded inputs, adder, rounding and saturation modes, and the queries
// of what its type and operation mode support and use.

#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_mac_unit.h"

#include "gnx_kelt_wys_util.h"

#include <orvo_common/gen_util.h>
#include <orvo_switches/sw_switches.h>

#include <string>

using namespace gnx_kelt_mac_unit;

namespace {

// Bits per word of the three-word data-out prog-invert mask, so bits 0 to 95 run across the low,
// mid and high words in that order.
constexpr unsigned MAC_DWORD_BITS = 32;
// Number of words in that mask; a bit number of 96 or more maps to a word index past the last
// word.
constexpr unsigned MAC_DWORDS = 3;

}  // namespace

// ---- inversion and flags ----

bool gnx_kelt_mac_get_bit_in_dwords(std::uint32_t low, std::uint32_t mid, std::uint32_t high, unsigned bit)
{
    // Bit 40 gives word 40 / 32 = 1 (mid) and shift 40 % 32 = 8, and bit 95 gives the high word's
    // top bit. The words arrive by value, so reading never touches the block's fields.
    const unsigned dword_index = bit / MAC_DWORD_BITS;
    GNX_KELT_MAC_ASSERT_TEXT(dword_index < MAC_DWORDS, "*dword_index < DWORD_BITS");
    const std::uint32_t words[MAC_DWORDS] = {low, mid, high};
    return (words[dword_index] >> (bit % MAC_DWORD_BITS)) & 1u;
}

// Writes one bit in the same 96-bit layout through pointers to the three words, and dereferences
// only the pointer of the selected word.
void gnx_kelt_mac_set_bit_in_dwords(std::uint32_t* low, std::uint32_t* mid, std::uint32_t* high, unsigned bit,
                                    bool value)
{
    const unsigned dword_index = bit / MAC_DWORD_BITS;
    GNX_KELT_MAC_ASSERT_TEXT(dword_index < MAC_DWORDS, "*dword_index < DWORD_BITS");
    std::uint32_t* words[MAC_DWORDS] = {low, mid, high};
    std::uint32_t* dword_to_modify = words[dword_index];
    GNX_KELT_MAC_ASSERT_TEXT(dword_to_modify != nullptr, "dword_to_modify != 0");
    // For bit 40 the mask is 1u << 8 in the mid word: setting ORs it in and clearing ANDs with its
    // complement, so the other 31 bits stay as they were.
    const std::uint32_t mask = 1u << (bit % MAC_DWORD_BITS);
    *dword_to_modify = value ? (*dword_to_modify | mask) : (*dword_to_modify & ~mask);
}

// Data-out bits come from the 96-bit mask by bit number, the overflow port has a single flag and
// ignores the bit, and every other port reads as not inverted.
bool GNX_KELT_WYSIWYG_MAC_OUT::is_output_prog_invert(DB_OUTPUT_PORT_TYPE port, unsigned bit) const
{
    if (int(port) == MAC_DATA_OUT)
        return gnx_kelt_mac_get_bit_in_dwords(m_data_out_prog_invert_low, m_data_out_prog_invert_mid,
                                              m_data_out_prog_invert_high, bit);
    if (int(port) == MAC_OVERFLOW) return m_overflow_prog_invert;
    return false;
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_output_prog_invert(DB_OUTPUT_PORT_TYPE port, unsigned bit, bool value)
{
    // Clearing on an unsupported port is accepted without a report; only an attempt to set it true
    // there is an internal error.
    if (int(port) == MAC_DATA_OUT) {
        gnx_kelt_mac_set_bit_in_dwords(&m_data_out_prog_invert_low, &m_data_out_prog_invert_mid,
                                       &m_data_out_prog_invert_high, bit, value);
    } else if (int(port) == MAC_OVERFLOW) {
        m_overflow_prog_invert = value;
    } else if (value) {
        GNX_KELT_MAC_INTERNAL_ERROR("Trying to assign output prog-invert to invalid port on MAC_OUT");
    }
}

// Only data A and data C carry a forced-to-zero flag; other ports read false, and the setter drops
// writes to them without a report.
bool GNX_KELT_WYSIWYG_MAC_OUT::is_input_port_forced_to_zero(DB_INPUT_PORT_TYPE port) const
{
    if (int(port) == MAC_DATA_A) return m_data_a_forced_to_zero;
    if (int(port) == MAC_DATA_C) return m_data_c_forced_to_zero;
    return false;
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_input_port_forced_to_zero(DB_INPUT_PORT_TYPE port, bool value)
{
    if (int(port) == MAC_DATA_A) m_data_a_forced_to_zero = value;
    if (int(port) == MAC_DATA_C) m_data_c_forced_to_zero = value;
}

// Maps a data and sign port pair to one of eight flags: the row is the data port's offset from
// MAC_DATA_A (0 to 3) and the column the sign port's offset from MAC_SIGN_A (0 or 1). For example,
// MAC_DATA_A + 2 with MAC_SIGN_A + 1 gives m_multc_signb_internally_grounded, and any pair out of
// range gives null.
bool* GNX_KELT_WYSIWYG_MAC_OUT::grounded_flag(DB_INPUT_PORT_TYPE data_port, DB_INPUT_PORT_TYPE sign_port)
{
    bool* const flags[4][2] = {
        {&m_multa_signa_internally_grounded, &m_multa_signb_internally_grounded},
        {&m_multb_signa_internally_grounded, &m_multb_signb_internally_grounded},
        {&m_multc_signa_internally_grounded, &m_multc_signb_internally_grounded},
        {&m_multd_signa_internally_grounded, &m_multd_signb_internally_grounded},
    };
    const int data = int(data_port) - MAC_DATA_A;
    const int sign = int(sign_port) - MAC_SIGN_A;
    if (data < 0 || data > 3 || sign < 0 || sign > 1) return nullptr;
    return flags[data][sign];
}

bool GNX_KELT_WYSIWYG_MAC_OUT::is_input_port_internally_grounded(DB_INPUT_PORT_TYPE data_port,
                                                                 DB_INPUT_PORT_TYPE sign_port) const
{
    // grounded_flag is non-const only because it hands out writable pointers; this query just
    // reads through it, and an out-of-range pair reads false.
    const bool* flag = const_cast<GNX_KELT_WYSIWYG_MAC_OUT*>(this)->grounded_flag(data_port, sign_port);
    return flag != nullptr && *flag;
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_input_port_internally_grounded(DB_INPUT_PORT_TYPE data_port,
                                                                  DB_INPUT_PORT_TYPE sign_port, bool value)
{
    // An out-of-range pair is ignored without a report, unlike in the adder and round setters.
    if (bool* flag = grounded_flag(data_port, sign_port)) *flag = value;
}

// ---- settings ----

GNX_MAC_ADDER_MODE_ENUM GNX_KELT_WYSIWYG_MAC_OUT::get_first_adder_mode(DB_INPUT_PORT_TYPE port) const
{
    // Data A selects first adder 0 and data C first adder 1; any other port reads enum value 0
    // without an error.
    if (int(port) == MAC_DATA_A) return GNX_MAC_ADDER_MODE_ENUM(m_first_adder_0_mode);
    if (int(port) == MAC_DATA_C) return GNX_MAC_ADDER_MODE_ENUM(m_first_adder_1_mode);
    return GNX_MAC_ADDER_MODE_ENUM(0);
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_first_adder_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ADDER_MODE_ENUM mode)
{
    if (int(port) == MAC_DATA_A)
        m_first_adder_0_mode = mode;
    else if (int(port) == MAC_DATA_C)
        m_first_adder_1_mode = mode;
    else
        GNX_KELT_MAC_INTERNAL_ERROR("Cannot set adder mode for a non-variable port.");
}

// Only data A has a second-adder setting, kept in m_acc_adder_operation; other ports read enum
// value 0.
GNX_MAC_ADDER_MODE_ENUM GNX_KELT_WYSIWYG_MAC_OUT::get_second_adder_mode(DB_INPUT_PORT_TYPE port) const
{
    return int(port) == MAC_DATA_A ? GNX_MAC_ADDER_MODE_ENUM(m_acc_adder_operation) : GNX_MAC_ADDER_MODE_ENUM(0);
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_second_adder_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ADDER_MODE_ENUM mode)
{
    if (int(port) != MAC_DATA_A) GNX_KELT_MAC_INTERNAL_ERROR("Cannot set adder mode for a non-variable port.");
    m_acc_adder_operation = mode;
}

// 285 and 291 are the round and saturate ports (MACP_ROUND and MACP_SATURATE in the passes), and
// 548 and 549 select the chain-out round and saturate widths. Any other port reads 15 without
// touching a member.
unsigned GNX_KELT_WYSIWYG_MAC_OUT::get_round_saturate_width(DB_INPUT_PORT_TYPE port) const
{
    switch (int(port)) {
    case 285: return m_round_width;
    case 291: return m_saturate_width;
    case 548: return m_round_chain_out_width;
    case 549: return m_saturate_chain_out_width;
    default: return 15;
    }
}

// Unlike the getter's default, setting a width on any other port is an internal error.
void GNX_KELT_WYSIWYG_MAC_OUT::set_round_saturate_width(DB_INPUT_PORT_TYPE port, unsigned width)
{
    switch (int(port)) {
    case 285: m_round_width = width; break;
    case 291: m_saturate_width = width; break;
    case 548: m_round_chain_out_width = width; break;
    case 549: m_saturate_chain_out_width = width; break;
    default: GNX_KELT_MAC_INTERNAL_ERROR("Cannot set round/saturate width for a non-variable port.");
    }
}

// Port 285 reads m_round_mode and 548 reads m_round_chain_out_mode; other ports read enum value 1,
// not 0 as the saturate and adder getters return.
GNX_MAC_ROUND_MODE_ENUM GNX_KELT_WYSIWYG_MAC_OUT::get_round_mode(DB_INPUT_PORT_TYPE port) const
{
    if (int(port) == 285) return GNX_MAC_ROUND_MODE_ENUM(m_round_mode);
    if (int(port) == 548) return GNX_MAC_ROUND_MODE_ENUM(m_round_chain_out_mode);
    return GNX_MAC_ROUND_MODE_ENUM(1);
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_round_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ROUND_MODE_ENUM mode)
{
    if (int(port) == 285)
        m_round_mode = mode;
    else if (int(port) == 548)
        m_round_chain_out_mode = mode;
    else
        GNX_KELT_MAC_INTERNAL_ERROR("Cannot set round mode for a non-variable port.");
}

// Port 291 reads m_saturate_mode and 549 reads m_saturate_chain_out_mode; other ports read enum
// value 0.
GNX_MAC_SATURATE_MODE_ENUM GNX_KELT_WYSIWYG_MAC_OUT::get_saturate_mode(DB_INPUT_PORT_TYPE port) const
{
    if (int(port) == 291) return GNX_MAC_SATURATE_MODE_ENUM(m_saturate_mode);
    if (int(port) == 549) return GNX_MAC_SATURATE_MODE_ENUM(m_saturate_chain_out_mode);
    return GNX_MAC_SATURATE_MODE_ENUM(0);
}

void GNX_KELT_WYSIWYG_MAC_OUT::set_saturate_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_SATURATE_MODE_ENUM mode)
{
    if (int(port) == 291)
        m_saturate_mode = mode;
    else if (int(port) == 549)
        m_saturate_chain_out_mode = mode;
    else
        GNX_KELT_MAC_INTERNAL_ERROR("Cannot set saturate mode for a non-variable port.");
}

// ---- queries ----

bool GNX_KELT_WYSIWYG_MAC_OUT::is_mixed_modes_in_one_mac_block_supported() const
{
    // A type that supports either chain-out or loadable accumulation counts as supporting mixed
    // modes.
    return is_chain_out_supported() || is_loadable_accum_supported();
}
// Dynamic mode is tied to the TOLV output type alone, and output prog-invert to the DVN type
// alone.
bool GNX_KELT_WYSIWYG_MAC_OUT::is_dynamic_mode_supported() const
{
    return type_is(get_wysiwyg_type(), {GNX_TOLV_MAC_OUT_ENUM});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_output_prog_invert_supported() const
{
    return type_is(get_wysiwyg_type(), {GNX_DVN_MAC_OUT_ENUM});
}

namespace {
// Returns true at the first mode bit found set; an empty list gives false.
bool mac_mode_has_any(const GNX_KELT_WYSIWYG* wys, std::initializer_list<unsigned> bits)
{
    for (unsigned bit : bits)
        if (wys->mode_is_set(bit)) return true;
    return false;
}
}  // namespace

// Each of these is false when the type lacks loadable accumulation, before any mode bit is read;
// rounding accepts four mode bits and saturation only two of them.
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_rounding() const
{
    return is_loadable_accum_supported() && mac_mode_has_any(this, {99, 92, 94, 96});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_saturation() const
{
    return is_loadable_accum_supported() && mac_mode_has_any(this, {99, 92});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_loadable_accum() const
{
    if (!is_loadable_accum_supported()) return false;
    // Mode 99 alone is enough. Mode 92 counts only when both data A and data B have nonzero width,
    // so mode 92 with data A width 0 gives false.
    return mode_is_set(99) || (mode_is_set(92) && m_data_a_width != 0 && m_data_b_width != 0);
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_configurable_rounding() const
{
    // These chain-out queries are each false when the type lacks chain-out support; configurable
    // rounding accepts any mode bit from 91 to 97.
    return is_chain_out_supported() && mac_mode_has_any(this, {91, 92, 93, 94, 95, 96, 97});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_shift_mode() const
{
    return is_chain_out_supported() && mode_is_set(100);
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_operand_swapping() const
{
    return is_chain_out_supported() && mac_mode_has_any(this, {98, 100, 101});
}
bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_internal_test_mode() const
{
    // Internal test mode also needs the dsp_enable_internal_test_mode switch, which counts as off
    // when it is unset.
    return is_chain_out_supported() && mode_is_set(98) && cfg_is_on("dsp_enable_internal_test_mode", false);
}

unsigned GNX_KELT_WYSIWYG_MAC_OUT::operation_mode_bit() const
{
    // Scans the bits from OUTPUT_ONLY through DOUBLE in order and returns the lowest one set; 0
    // means none is set, which the chain-out and loopback queries take as the cue to read the
    // option string instead.
    for (unsigned bit = GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY; bit <= GNX_WYSIWYG_MAC_OUT_DOUBLE; ++bit)
        if (mode_is_set(bit)) return bit;
    return 0;
}

// Compares the instance's operation-mode option against each given value, ignoring case; a missing
// name, option or value string yields false rather than an error.
bool GNX_KELT_WYSIWYG_MAC_OUT::operation_mode_option_is(std::initializer_list<const char*> values) const
{
    const HDB_INSTANCE_NAME* name = get_instance_name();
    if (name == nullptr) return false;
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, WYS_DV_OPERATION_MODE, 1);
    if (option == nullptr || option->get_value_str() == nullptr) return false;
    for (const char* value : values)
        if (gen_stricmp(option->get_value_str(), value) == 0) return true;
    return false;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_chain_out() const
{
    if (!is_chain_out_supported()) return false;
    // When an operation-mode bit is set, the mode bits alone decide; the option string is read
    // only when none is set.
    if (operation_mode_bit() != 0)
        return mode_is_set(GNX_WYSIWYG_MAC_OUT_ACCUMULATOR_CHAIN_OUT) ||
               mode_is_set(GNX_WYSIWYG_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT);
    return operation_mode_option_is(
        {WYS_OBRUM_MAC_OUT_ACCUMULATOR_CHAIN_OUT, WYS_OBRUM_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT});
}

bool GNX_KELT_WYSIWYG_MAC_OUT::is_using_loopback() const
{
    if (!is_chain_out_supported()) return false;
    if (operation_mode_bit() != 0) return mode_is_set(GNX_WYSIWYG_MAC_OUT_LOOPBACK);
    return operation_mode_option_is({WYS_OBRUM_MAC_OUT_LOOPBACK});
}
