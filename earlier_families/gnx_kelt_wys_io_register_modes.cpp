// The register, pad, power-up and DDIO rules of the earlier families' I/O
// atoms, on the mode bits their table-driven check gives.

#include "gnx_kelt_wys_io_register_modes.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_post.h>

#include <cstddef>
#include <iterator>
#include <string>

#define GNX_KELT_IO_REGISTER_MODES_SOURCE_NAME "gnx_kelt_wys_io_register_modes"

namespace {

using BIT = GNX_WYSIWYG_BITS_ENUM;

// The pendraii I/O atom may take its input through a differential pair
// instead of a pad.
constexpr GNX_WYSIWYG_TYPE IOREG_PENDRAII_IO = GNX_WYSIWYG_TYPE(10480);

// Settings that need a register in use (or that input mode forbids): when
// the gate bit is clear (`gate_set` false) or set (true), each set bit of
// `bits` (0 ends the list) is reported as an extra value with the reason.
struct IOREG_SETTINGS_GROUP
{
    int gate;
    bool gate_set;
    int bits[5];
    const char* reason;
};

// The groups in the order the rules run them; the pad rule comes between
// the register groups and the input-mode group.
// clang-format off
constexpr IOREG_SETTINGS_GROUP IOREG_SETTINGS[] = {
    {17, false, {59, 56, 89, 86}, "without any output registers"},
    {50, false, {58, 55, 90, 87, 84}, "without any output enable registers"},
    {16, false, {57, 54, 88, 85}, "without an INCLK connection"},
    {12, true, {22, 17, 50}, "in input operation mode"},
};
// clang-format on
constexpr std::size_t IOREG_REGISTER_GROUPS = 3;

// A preset (power-up high needed) or a clear (power-up low needed) and the
// power-up-high bit of its register.
struct IOREG_POWER_UP_PAIR
{
    int control;
    int power_up_high;
    bool needs_high;
};
constexpr IOREG_POWER_UP_PAIR IOREG_POWER_UP_PAIRS[] = {
    {54, 60, true}, {57, 60, false}, {56, 62, true}, {59, 62, false}, {55, 61, true}, {58, 61, false},
};

// The I/O atom reaches a pad: its pad output has a fanout or its pad input
// is connected, a constant tie included.
bool ioreg_reaches_pad(const GNX_KELT_WYSIWYG* atom)
{
    return gnx_kelt_legality::has_fanout(atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(7), 0)) ||
           gnx_kelt_legality::in_use(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(24), 0));
}

}  // namespace

bool gnx_kelt_wys_io_preset_clear_conflict(const GNX_WYSIWYG_MODE& mode)
{
    for (const IOREG_POWER_UP_PAIR& pair : IOREG_POWER_UP_PAIRS)
        if (mode.test(BIT(pair.control)) && mode.test(BIT(pair.power_up_high)) != pair.needs_high) return true;
    return false;
}

bool gnx_kelt_wys_io_bits_hold(const GNX_KELT_IO_BITS& bits, const GNX_WYSIWYG_MODE& mode)
{
    for (std::uint8_t bit : bits.set)
        if (bit != 0 && !mode.test(BIT(bit))) return false;
    for (std::uint8_t bit : bits.clear)
        if (bit != 0 && mode.test(BIT(bit))) return false;
    if (bits.any[0] == 0) return true;
    for (std::uint8_t bit : bits.any)
        if (bit != 0 && mode.test(BIT(bit))) return true;
    return false;
}

void gnx_kelt_wys_check_io_lines(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                 const GNX_WYSIWYG_MODE& mode, std::span<const GNX_KELT_IO_LINE> lines)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_IO_REGISTER_MODES_SOURCE_NAME, "kelt_wysiwyg != 0");
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    int step_held = -1;
    for (const GNX_KELT_IO_LINE& line : lines) {
        if (line.otherwise && step_held == line.step) continue;
        if (!gnx_kelt_wys_io_bits_hold(line.when, mode)) continue;
        step_held = line.step;
        const DB_INPUT_PORT_TYPE input = DB_INPUT_PORT_TYPE(line.port);
        switch (line.check) {
        case GNX_KELT_IO_CHECK::EXTRA: visitor.report_extra_param_value(atom, BIT(line.port), line.reason); break;
        case GNX_KELT_IO_CHECK::PAD:
            if (!ioreg_reaches_pad(atom))
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_pad_io, gnx_kelt_wys_get_node_display_name(atom));
            break;
        case GNX_KELT_IO_CHECK::MUST:
            visitor.m_legal = atom->check_input_port_must_be_connected(line.reason, input, 0, false) && visitor.m_legal;
            break;
        case GNX_KELT_IO_CHECK::CANNOT:
            visitor.m_legal = atom->check_input_port_cannot_be_connected(line.reason, input, 0) && visitor.m_legal;
            break;
        case GNX_KELT_IO_CHECK::CANNOT_OUT:
            visitor.m_legal =
                atom->check_output_port_cannot_be_connected(line.reason, DB_OUTPUT_PORT_TYPE(line.port)) &&
                visitor.m_legal;
            break;
        case GNX_KELT_IO_CHECK::SHOULD:
            if (!gnx_kelt_legality::in_use(atom->get_iterm_by_type(input, 0))) {
                MSG_POST* warning = gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_port_should_be_connected(
                    gnx_kelt_wys_get_node_display_name(atom),
                    gnx_kelt_wys_get_input_port_name(atom->get_wysiwyg_type(), input), line.reason);
                if (warning->is_null())
                    delete warning;  // the message index suppresses it
                else
                    gnx_kelt_wys_legality_post(warning, atom);
            }
            break;
        case GNX_KELT_IO_CHECK::PRESET_CLEAR:
            if (gnx_kelt_wys_io_preset_clear_conflict(mode))
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_io_preset_clear, gnx_kelt_wys_get_node_display_name(atom));
            break;
        }
    }
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_io_register_modes(GNX_KELT_WYSIWYG* atom, const GNX_WYSIWYG_MODE& mode)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_IO_REGISTER_MODES_SOURCE_NAME, "kelt_wysiwyg != 0");
    auto settings = [&](const IOREG_SETTINGS_GROUP& group) {
        if (mode.test(BIT(group.gate)) != group.gate_set) return;
        for (int bit : group.bits)
            if (bit != 0 && mode.test(BIT(bit))) report_extra_param_value(atom, BIT(bit), group.reason);
    };
    for (std::size_t g = 0; g < IOREG_REGISTER_GROUPS; ++g) settings(IOREG_SETTINGS[g]);

    const gnx_kelt_legality::REPORTER report(*this, atom, false);
    const bool differential = atom->get_wysiwyg_type() == IOREG_PENDRAII_IO &&
                              gnx_kelt_wys_get_bool_param_or_default(atom, WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, false);
    if (!ioreg_reaches_pad(atom) && !differential)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_pad_io, gnx_kelt_wys_get_node_display_name(atom));

    for (std::size_t g = IOREG_REGISTER_GROUPS; g < std::size(IOREG_SETTINGS); ++g) settings(IOREG_SETTINGS[g]);

    if (!mode.test(BIT(16)))
        m_legal = atom->check_input_port_cannot_be_connected("without any input registers", DB_INPUT_PORT_TYPE(71), 0) &&
                  m_legal;

    if (gnx_kelt_wys_io_preset_clear_conflict(mode))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_io_preset_clear, gnx_kelt_wys_get_node_display_name(atom));

    // The DDIO modes: only the first that applies.
    if (mode.test(BIT(63))) {
        require_one_of_mode_bits(atom, mode, BIT(12), BIT(14), "when in DDIO input mode");
    } else if (mode.test(BIT(64))) {
        require_one_of_mode_bits(atom, mode, BIT(13), BIT(14), "when in DDIO output mode");
        if (!mode.test(BIT(17))) report_required_param_value(atom, BIT(17), "when in DDIO output mode");
    } else if (mode.test(BIT(65))) {
        if (!mode.test(BIT(14))) report_required_param_value(atom, BIT(14), "when in DDIO bidir mode");
        if (!mode.test(BIT(17))) report_required_param_value(atom, BIT(17), "when in DDIO bidir mode");
    }
}

GNX_WYSIWYG_MODE gnx_kelt_wys_check_io_register_use(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor,
                                                    GNX_KELT_WYSIWYG* atom)
{
    const GNX_WYSIWYG_MODE mode = atom->is_converted_wysiwyg() ? atom->get_mode() : visitor.check_param_values(atom);
    visitor.check_io_register_modes(atom, mode);
    return mode;
}
