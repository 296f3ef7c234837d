// The legality visitor's operations of the pendraii family: the DSP blocks,
// the clock buffer, the I/O atom, the RAM block, the PLL and the clock delay
// controls.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_messages/msg_narrow.h>
#include <orvo_netbase/gnx_ram_block_enums.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#define GNX_KELT_ADD_PENDRAII_SOURCE_NAME "gnx_kelt_wys_add_pendraii"
// The do-while wrapper makes the macro one statement inside an if or else. A failed condition only
// reports: the macro does not leave the function, so the code after it still runs.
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
    // The call comes before "&& legal", so every register is checked even after an earlier
    // failure.
    for (const auto& [port, clock] : registers)
        legal = gnx_kelt_wys_check_register_clock_clear(atom, DB_INPUT_PORT_TYPE(port), clock, clock, "", "", false,
                                                        &clocks, &clears) &&
                legal;
    // The clock ports 7 and 8 are checked against the clock offsets the registers used, and clear
    // port 6 against the clear offsets.
    legal = atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(7), &clocks) && legal;
    legal = atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(8), &clocks) && legal;
    return atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(6), &clears) && legal;
}

// The width in range, then its bus connected.
bool pendraii_mac_operand(GNX_KELT_WYSIWYG* atom, const char* name, unsigned width, unsigned min, unsigned max,
                          bool in_mode, int port)
{
    // The bus check is skipped when the width is out of range, so an illegal width gives one
    // report, not two.
    if (!gnx_kelt_wys_check_mac_width(atom, name, width, min, max, in_mode)) return false;
    return gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(port), width);
}

} // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_mac_mult(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_PENDRAII_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    // When the skip switch applies, the visit returns before any check and m_legal is left
    // unchanged.
    if (gnx_kelt_wys_legality_skipped("skip_mac_legality_checks", "MAC_MULT")) return;
    GNX_KELT_WYSIWYG* atom = kelt_wysiwyg;
    unsigned width_a = 0;
    unsigned width_b = 0;
    // Both widths are read before any later check returns, and each later check still runs on
    // whatever width was stored.
    bool legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAA_WIDTH, &width_a, true, nullptr);
    legal = gnx_kelt_wys_check_number_param(atom, WYS_DVN_MAC_DATAB_WIDTH, &width_b, true, nullptr) && legal;
    // The output register is listed with DB_IN_UNKNOWN because it has no input port, yet its clock
    // parameter is still checked.
    legal = pendraii_mac_registers(atom, {{12, WYS_DVN_MAC_DATAA_CLOCK},
                                          {13, WYS_DVN_MAC_DATAB_CLOCK},
                                          {171, WYS_DVN_MAC_SIGNA_CLOCK},
                                          {172, WYS_DVN_MAC_SIGNB_CLOCK},
                                          {int(DB_IN_UNKNOWN), WYS_DVN_MAC_OUTPUT_CLOCK}}) &&
            legal;
    // Each operand must be 1 to 18 bits wide, and its input bus must carry that many bits.
    legal = pendraii_mac_operand(atom, WYS_DVN_MAC_DATAA_WIDTH, width_a, 1, 18, false, 12) && legal;
    legal = pendraii_mac_operand(atom, WYS_DVN_MAC_DATAB_WIDTH, width_b, 1, 18, false, 13) && legal;
    // The sum in 64 bits, saturated: two widths near 2^32 must not wrap.
    const std::uint64_t sum = std::uint64_t(width_a) + width_b;
    // The output bus must match the two widths added, for example 18 + 18 = 36.
    legal = gnx_kelt_wys_check_output_bus_connected(atom, std::uint32_t(std::min<std::uint64_t>(sum, 0xFFFFFFFFu))) &&
            legal;
    // Every check above has run, and their results are combined into the visitor's flag.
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
    // The single operand here is 2 to 36 bits, and the width check's mode flag is set, unlike in
    // the multiplier.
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

    // An absent clock type passes. Only a present text is sorted into local or side, supported, or
    // refused.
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
    // An absent register mode passes; a present one must be none or falling edge.
    if (mode && !equals(mode, WYS_PENDRAII_CLKBUF_NONE) && !equals(mode, WYS_PENDRAII_CLKBUF_FALLING_EDGE))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_PENDRAII_CLKBUF_ENA_REGISTER_MODE, *mode,
               std::string(WYS_PENDRAII_CLKBUF_NONE) + " or " + WYS_PENDRAII_CLKBUF_FALLING_EDGE);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_PENDRAII_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    gnx_kelt_wys_check_io_register_use(*this, kelt_wysiwyg);
    // A missing differential flag counts as false, so the differential input rules apply only when
    // it is set.
    const bool differential =
        gnx_kelt_wys_get_bool_param_or_default(kelt_wysiwyg, WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, false);
    m_legal = gnx_kelt_wys_check_differential_in_ports(kelt_wysiwyg, differential) && m_legal;
}

namespace {

// The translator's text of a safe-write mode.
std::string pendraii_safe_write_text(std::uint32_t value)
{
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_RAM_SAFE_WRITE_ENUM>();
    GNX_KELT_ADD_PENDRAII_ASSERT(translator != nullptr, "translator != 0");
    const char* text = translator->value_to_string(int(value));
    // A value with no text becomes an empty string, which would then be compared and shown as
    // empty.
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

// The tolv block's check (its null atom is that check's internal error), then
// the safe-write modes this block supports: unsafe and old data (values 0
// and 3); an absent mode passes.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_ram(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    using gnx_kelt_legality::equals;
    check_tolv_ram_block(kelt_wysiwyg, true);
    const std::optional<std::string> text = gnx_kelt_legality::read_param(kelt_wysiwyg, WYS_PENDRAII_RAM_SAFE_WRITE);
    if (!text) return;
    const std::string unsafe = pendraii_safe_write_text(0);
    const std::string old_data = pendraii_safe_write_text(3);
    // Exactly two texts pass; any other value is reported with both texts named as the choices.
    if (equals(*text, unsafe.c_str()) || equals(*text, old_data.c_str())) return;
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value_reason,
           gnx_kelt_wys_get_node_display_name(kelt_wysiwyg), *text, WYS_PENDRAII_RAM_SAFE_WRITE,
           "This value must be " + unsafe + " or " + old_data);
}

// The divider may be 1 here, unlike in the tolv block.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_PENDRAII_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    check_tolv_crcblock(kelt_wysiwyg, 1);
}

// ---- the clock delay controls -----------------------------------------------------------------

namespace {

// Off, neither calibration nor the dynamic delay chain is allowed, and the
// calibration control not at all.
constexpr const char* PENDRAII_CALIBRATION_SWITCH = "pendraii_allow_delay_ctrl_calibration";

// These four parameters, each checked on its own, together carry the simulation delay. Each must
// come to 512 characters.
constexpr const char* PENDRAII_SIM_DELAYS[] = {
    WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_15_0, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_31_16,
    WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_47_32, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_63_48};
constexpr std::size_t PENDRAII_SIM_DELAY_LENGTH = 512;
// These condition texts are used only as the type assertion's message.
constexpr const char* PENDRAII_DELAY_CTRL_TYPE = "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CLK_DELAY_CTRL_ENUM";
constexpr const char* PENDRAII_CAL_CTRL_TYPE =
    "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM";
constexpr const char* PENDRAII_ILLEGAL_TAN_DELAY =
    "Clk_delay_ctrl %s has an illegal tan_delay_under_delay_ctrl_signal  setting of %s";

// The switch, read first, then the internal errors that open both
// operations. True when calibration is allowed.
bool pendraii_clk_delay_open(const GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_TYPE type, const char* type_condition)
{
    // The switch is read before the assertions. A failed assertion only reports, so the caller
    // still receives the switch.
    const bool allowed = cfg_is_on(PENDRAII_CALIBRATION_SWITCH, false);
    GNX_KELT_ADD_PENDRAII_ASSERT(atom != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_ADD_PENDRAII_ASSERT(atom->get_wysiwyg_type() == type, type_condition);
    GNX_KELT_ADD_PENDRAII_ASSERT(atom->get_instance_name() != nullptr, "instance_name != 0");
    return allowed;
}

// The delay of a usable time value of at least `min`; none for an illegal
// value, one without a delay, or one below `min`.
std::optional<int> pendraii_usable_delay(const BIG_TIME& time, int min)
{
    // A value with no delay, or one below min, gives no delay. The callers use min 0 for the
    // behavioral delay and 1 for the others.
    if (!time.is_legal()) return std::nullopt;
    const int delay = time.convert_to_tsm_delay();
    if (delay == BIG_TIME_NO_DELAY || delay < min) return std::nullopt;
    return delay;
}

BIG_TIME pendraii_time(const std::string& text)
{
    BIG_TIME time;
    // The text is parsed by assignment. An unparsable text leaves a time that is_legal rejects
    // downstream.
    time = text;
    return time;
}

// A text parameter of the delay control; an empty text counts as absent.
std::optional<std::string> pendraii_text_param(const GNX_KELT_WYSIWYG* atom, const char* name)
{
    std::optional<std::string> value = gnx_kelt_legality::read_param(atom, name);
    // An empty text is treated like an absent one, so it passes without a report.
    if (value && value->empty()) return std::nullopt;
    return value;
}

// Each simulation delay present must come to 512 characters after
// `normalize` (false when it fails); false when one is absent.
template <class NORMALIZE, class CONSTRUCTOR>
bool pendraii_sim_delays(const gnx_kelt_legality::REPORTER& report, const GNX_KELT_WYSIWYG* atom,
                         const std::string& name, NORMALIZE normalize, CONSTRUCTOR wrong_length)
{
    bool all = true;
    // A missing parameter makes the result false but does not stop the loop, so every present
    // parameter is still length-checked.
    for (const char* param : PENDRAII_SIM_DELAYS) {
        std::optional<std::string> text = gnx_kelt_legality::read_param(atom, param);
        if (!text) {
            all = false;
            continue;
        }
        // normalize may rewrite the text in place. The length is taken afterwards, and a failed
        // normalize is reported with that length.
        if (!normalize(*text) || text->size() != PENDRAII_SIM_DELAY_LENGTH)
            report(wrong_length, name, param, *text, msg_narrow<int>(text->size()));
    }
    return all;
}

// The delay of a present time parameter when usable and at least `min`;
// otherwise the debug line and the message (name, the value shown, the
// parameter).
template <class CONSTRUCTOR>
std::optional<int> pendraii_checked_delay(const gnx_kelt_legality::REPORTER& report, const GNX_KELT_WYSIWYG* atom,
                                          const std::string& name, const char* param, int min,
                                          const char* debug_format, CONSTRUCTOR illegal)
{
    // An absent parameter would parse as the empty text, but both callers call this only after
    // finding it present.
    const BIG_TIME time = pendraii_time(gnx_kelt_legality::read_param(atom, param).value_or(""));
    if (const std::optional<int> usable = pendraii_usable_delay(time, min)) return usable;
    const std::string shown = time.to_string(2);
    gnx_kelt_debug_print(2, debug_format, name.c_str(), shown.c_str());
    report(illegal, name, shown, param);
    return std::nullopt;
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_clk_delay_ctrl(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    using namespace gnx_kelt_legality;
    // When calibration is not allowed, both calibration and the dynamic chain are refused below.
    const bool allowed =
        pendraii_clk_delay_open(kelt_wysiwyg, GNX_PENDRAII_CLK_DELAY_CTRL_ENUM, PENDRAII_DELAY_CTRL_TYPE);
    GNX_KELT_WYSIWYG* const atom = kelt_wysiwyg;
    const REPORTER report(*this, atom, false);
    const std::string name = name_of(atom, NAME_FORM::DISPLAY);

    bool calibration = false;
    // The flag is set even when calibration is refused, so the chain-mode rules at the end still
    // see it.
    if (const auto value = pendraii_text_param(atom, WYS_PENDRAII_CLK_DELAY_CTRL_USES_CALIBRATION)) {
        if (equals(*value, WYS_TRUE)) {
            calibration = true;
            if (!allowed) {
                gnx_kelt_debug_print(2, "Clk_delay_ctrl %s uses calibration -- not allowed in 4.2", name.c_str());
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_calibration_not_supported, name);
            }
        } else if (!equals(*value, WYS_FALSE)) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_PENDRAII_CLK_DELAY_CTRL_USES_CALIBRATION,
                   *value, std::string(WYS_FALSE) + " or " + WYS_TRUE);
        }
    }

    // An absent or empty chain mode stays as no chain, which the end rules treat the same as
    // static.
    enum { NO_CHAIN, STATIC_CHAIN, DYNAMIC_CHAIN } mode = NO_CHAIN;
    if (const auto value = pendraii_text_param(atom, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE)) {
        if (equals(*value, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC)) {
            mode = DYNAMIC_CHAIN;
            if (!allowed) {
                gnx_kelt_debug_print(2, "Clk_delay_ctrl %s uses the dynamic delay chain control -- not allowed in 4.1",
                                     name.c_str());
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_dynamic_control_not_supported, name);
            }
        } else if (equals(*value, WYS_STATIC)) {
            mode = STATIC_CHAIN;
        } else if (!equals(*value, WYS_NONE)) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE,
                   *value,
                   std::string(WYS_NONE) + " , " + WYS_STATIC + " or " +
                       WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC);
        }
    }

    // A plain number must be a direct setting from 0 to 63. Through the unsigned cast, a negative
    // value such as -1 becomes huge and is also refused. A value with a time unit must be a usable
    // delay of at least 1.
    if (const auto value = read_param(atom, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN)) {
        const BIG_TIME time = pendraii_time(*value);
        const int unit = time.get_time_unit();
        if (unit == BIG_TIME::TIME_UNIT_NUMBER || unit == BIG_TIME::TIME_UNIT_NONE) {
            const std::optional<int> setting = read_int(value->c_str());
            if (!setting) {
                // No setting to name a bound for: the delay-chain value is illegal as written.
                gnx_kelt_debug_print(2, "Clk_delay_ctrl %s has an illegal delay setting of %s", name.c_str(),
                                     value->c_str());
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_invalid_delay_chain_req, name, *value);
            } else if (unsigned(*setting) > 63) {
                gnx_kelt_debug_print(2, "Clk_delay_ctrl %s has an illegal direct delay chain setting of %d",
                                     name.c_str(), *setting);
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_invalid_delay_chain_setting, *setting, name);
            }
        } else if (!pendraii_usable_delay(time, 1)) {
            const std::string shown = time.to_string(2);
            gnx_kelt_debug_print(2, "Clk_delay_ctrl %s has an illegal delay setting of %s", name.c_str(),
                                 shown.c_str());
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_invalid_delay_chain_req, name, shown);
        }
    }

    auto delay = [&](const char* param, int min, const char* debug_format) {
        return pendraii_checked_delay(report, atom, name, param, min, debug_format,
                                      gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_invalid_delay_param);
    };
    const bool behavioral_present = read_param(atom, WYS_PENDRAII_CLK_DELAY_CTRL_BEHAVIORAL_SIM_DELAY).has_value();
    int behavioral = 0;
    // An illegal behavioral delay is reported and then counted as 0. The later dynamic-mode
    // message would show that 0.
    if (behavioral_present)
        behavioral = delay(WYS_PENDRAII_CLK_DELAY_CTRL_BEHAVIORAL_SIM_DELAY, 0,
                           "Clk_delay_ctrl %s has an illegal behavioral_sim_delay setting of %s")
                         .value_or(0);

    const bool all_sim_delays =
        pendraii_sim_delays(report, atom, name, gnx_kelt_wys_normalize_512_bit_string,
                            gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_invalid_clk_delay_ctrl_delay_ctrl_sim_delay_size);

    const char* const tan_param = WYS_PENDRAII_CLK_DELAY_CTRL_TAN_DELAY_UNDER_DELAY_CTRL_SIGNAL;
    const bool tan_present = read_param(atom, tan_param).has_value();
    int tan = 0;
    if (tan_present) tan = delay(tan_param, 1, PENDRAII_ILLEGAL_TAN_DELAY).value_or(0);

    // Once the visitor's flag is false, the mode-dependent rules are skipped.
    if (!m_legal) return;
    // A dynamic chain needs the delay under the control signal and all four simulation delays, and
    // forbids a behavioral delay.
    if (mode == DYNAMIC_CHAIN) {
        if (!tan_present)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_tan_delay_under_delay_ctrl_signal_not_specified,
                   name);
        if (behavioral_present)
            report(
                gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_illegal_behavioral_sim_delay_in_dynamic_delay_chain_mode,
                name, behavioral);
        if (!all_sim_delays)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_delay_ctrl_sim_delay_params_not_specified, name);
        return;
    }
    // Static or no chain: calibration and the delay under the control signal are each reported
    // when present.
    if (calibration)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_calibration_used_in_none_static_delay_chain_mode,
               name);
    if (tan_present)
        report(
            gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_ctrl_tan_delay_under_delay_ctrl_signal_in_none_static_delay_chain_mode,
            name, tan);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_pendraii_clk_delay_cal_ctrl(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    using namespace gnx_kelt_legality;
    const bool allowed =
        pendraii_clk_delay_open(kelt_wysiwyg, GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM, PENDRAII_CAL_CTRL_TYPE);
    GNX_KELT_WYSIWYG* const atom = kelt_wysiwyg;
    const REPORTER report(*this, atom, false);
    const std::string name = name_of(atom, NAME_FORM::DISPLAY);
    // Without the switch, the calibration control gets this one report and no other check.
    if (!allowed) {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_cal_ctrl_not_allowed, name);
        return;
    }

    // Only an upper-case P is dropped here; nothing else is normalised.
    auto drop_p = [](std::string& text) {
        if (!text.empty() && text.front() == 'P') text.erase(0, 1);
        // This always succeeds, so only the length is judged. A "P" followed by 512 characters
        // passes.
        return true;
    };
    const bool all_sim_delays = pendraii_sim_delays(
        report, atom, name, drop_p,
        gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_invalid_clk_delay_cal_ctrl_delay_ctrl_sim_delay_size);

    const char* const tan_param = WYS_PENDRAII_CLK_DELAY_CTRL_TAN_DELAY_UNDER_DELAY_CTRL_SIGNAL;
    // The delay under the control signal is required here, unlike in the delay control, where only
    // dynamic mode needs it.
    if (read_param(atom, tan_param)) {
        pendraii_checked_delay(report, atom, name, tan_param, 1, PENDRAII_ILLEGAL_TAN_DELAY,
                               gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_cal_ctrl_invalid_delay_param);
    } else {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_cal_ctrl_tan_delay_under_delay_ctrl_signal_not_specified,
               name);
    }

    // A missing simulation delay is reported only while the flag is still true.
    if (m_legal && !all_sim_delays)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clk_delay_cal_ctrl_delay_ctrl_sim_delay_params_not_specified, name);
}
