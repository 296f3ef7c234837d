// The tolv family's logic cell, flip-flop and I/O element. The logic cell and
// the flip-flop run the six-input cell's and the flip-flop's own steps with
// the tolv switch; the I/O element reads its DQS output path.

#include "gnx_kelt_wys_dvn.h"
#include "gnx_kelt_wys_dvn_io.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_wys_device_util.h"
#include "gnx_kelt_wys_earlier_ops_define.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_lcell_switches.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_devsymbols/dsym_atom_types.h>

#include <cstdint>
#include <optional>
#include <string>

// The source name under which every assertion in this file reports its text as an internal error.
#define GNX_KELT_TOLV_CELLS_SOURCE_NAME "gnx_kelt_wys_tolv"
// The do/while(0) wrapper lets the macro stand as a single statement, for example after an
// unbraced if, and it reports only when cond is false.
#define GNX_KELT_TOLV_CELLS_ASSERT(cond, text)                                                                         \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_TOLV_CELLS_SOURCE_NAME, (text));                                      \
    } while (0)

namespace tolv_cells {

// The profile handed to the six-input cell's processing for tolv logic cells: a false first field,
// the two messages for an illegal shared_arith mode and an illegal extended_lut mode, and
// gnx_kelt_skip_wys_tolv_lcell_checks as the switch that decides whether the checks run.
const GNX_KELT_LCELL_COMB_PROFILE TOLV_CELL = {
    false, "Illegal shared_arith mode specified for wysiwyg  Feldric lcell_comb primitive",
    "Illegal extended_lut mode specified for wysiwyg  Feldric lcell_comb primitive", gnx_kelt_skip_wys_tolv_lcell_checks};

// Pairs a DQS output mode's option text with the number that visit_tolv_io casts to
// GNX_IO_DQSOUT_MODE_ENUM.
struct DQS_OUT_MODE
{
    const char* text;
    std::uint32_t mode;
};
// visit_tolv_io searches these rows in order and takes the first whose text matches. Mode 0
// (WYS_NONE) is the value that visit_tolv_io treats as no DQS output: the required checks apply
// only when the mode read back is non-zero, and the not-allowed checks only when it is zero.
const DQS_OUT_MODE DQS_OUT_MODES[] = {
    {WYS_NONE, 0},         {WYS_BYPASS, 1},       {WYS_DELAY_CHAIN1, 2},
    {WYS_DELAY_CHAIN2, 3}, {WYS_DELAY_CHAIN3, 4}, {WYS_DELAY_CHAIN4, 5},
};

// Mode bit positions that visit_tolv_io tests with mode_is_set. They are valid only after
// gnx_kelt_wys_set_mode_from_enum_params has run on the atom.
constexpr std::uint32_t IO_INPUT_BIT = 12;
constexpr std::uint32_t IO_BIDIR_BIT = 14;
// Either of the two delay-buffer bits counts as a delay-buffer mode being given.
constexpr std::uint32_t DELAY_BUFFER_LOW_BIT = 68;
constexpr std::uint32_t DELAY_BUFFER_HIGH_BIT = 69;
constexpr std::uint32_t CTRL_LATCH_BIT = 73;
constexpr std::uint32_t EDGE_DETECT_BIT = 74;

// A null message is dropped, so callers can pass a message factory's result straight in.
void post(GNX_KELT_WYSIWYG* atom, MSG_POST* message)
{
    if (message != nullptr) gnx_kelt_earlier_post(atom, message);
}

// A "%d" value; one that gives no number is the internal error "scan_result == 1".
int read_int(const char* text)
{
    const std::optional<int> value = gnx_kelt_wys_parse_int(text);
    GNX_KELT_TOLV_CELLS_ASSERT(value.has_value(), "scan_result == 1");
    return *value;
}

}  // namespace tolv_cells

// The whole check happens in process_lcell_comb_as with the tolv profile, so that call also
// consults the profile's skip switch.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOLV_CELLS_ASSERT(atom != nullptr, "kelt_wysiwyg!=0");
    process_lcell_comb_as(atom, tolv_cells::TOLV_CELL);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOLV_CELLS_ASSERT(atom != nullptr, "kelt_wysiwyg!=0");
    // With the tolv skip switch on, the flip-flop gets no load-port check at all.
    if (gnx_kelt_skip_wys_tolv_lcell_checks()) return;
    check_ff_load_ports(atom, gnx_kelt_earlier_unit_name(atom));
}

// Reads the DQS output mode and then checks the delay-buffer, edge-detect, phase-shift,
// input-frequency and delay-control-select settings against it, storing accepted values on the I/O
// atom. Calder I/O atoms take this same path.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_io(GNX_KELT_WYSIWYG* atom)
{
    using namespace tolv_cells;
    GNX_KELT_TOLV_CELLS_ASSERT(atom != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_TOLV_CELLS_ASSERT(gnx_kelt_earlier::type_in(atom, {GNX_TOLV_IO_ENUM, GNX_CALDER_IO_ENUM}),
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_IO_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_CALDER_IO_ENUM)");
    // Null when the atom is not a GNX_KELT_WYSIWYG_DVN_IO; the helper is also given m_result.
    GNX_KELT_WYSIWYG_DVN_IO* io = gnx_kelt_earlier_atom_as(atom, GNX_KELT_WYSIWYG_DVN_IO::checked_cast(atom),
                                                           "visit_tolv_io", "GNX_KELT_WYSIWYG_DVN_IO", &m_result);
    // Converted atoms are left alone. The mode bits must be set on the next line before any
    // mode_is_set test below.
    if (io == nullptr || atom->is_converted_wysiwyg()) return;
    gnx_kelt_wys_set_mode_from_enum_params(this, atom);
    GNX_KELT_TOLV_CELLS_ASSERT(atom->get_instance_name() != nullptr, "instance_name != 0");
    const std::string name = gnx_kelt_earlier_unit_name(atom);

    // The DQS output mode and its text T for the messages.
    std::string mode_text;
    // Without the option, the atom keeps its mode and mode_text stays empty, so later conditional
    // messages name an empty mode text. An unknown text posts bad_param_value and also leaves the
    // mode and mode_text unchanged.
    if (const char* text = gnx_kelt_earlier_option(atom, WYS_TOLV_IO_DQS_OUT_MODE)) {
        const DQS_OUT_MODE* found = nullptr;
        for (const DQS_OUT_MODE& row : DQS_OUT_MODES)
            if (gnx_kelt_earlier_same_text(text, row.text)) {
                found = &row;
                break;
            }
        if (found != nullptr) {
            io->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(found->mode));
            mode_text = text;
        } else {
            post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value(WYS_TOLV_IO_DQS_OUT_MODE, name));
        }
    }
    // The mode is read back from the atom, so a mode already held counts even when the option is
    // absent.
    const std::uint32_t dqs_mode = io->get_dqsout_mode();
    const bool delay_buffer = atom->mode_is_set(DELAY_BUFFER_HIGH_BIT) || atom->mode_is_set(DELAY_BUFFER_LOW_BIT);
    // Both lambdas name the DQS output mode parameter and mode_text as the condition that makes
    // param required or refused.
    auto required = [&](const char* param) {
        post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_required_conditional1(name, param,
                                                                                      WYS_TOLV_IO_DQS_OUT_MODE, mode_text));
    };
    auto not_allowed = [&](const char* param) {
        post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_not_allowed_conditional1(
                       name, param, WYS_TOLV_IO_DQS_OUT_MODE, mode_text));
    };
    // A non-zero mode warns unless the bidirectional or input bit is set, and it requires a
    // delay-buffer mode. With mode zero, a delay-buffer mode is refused.
    if (dqs_mode != 0) {
        if (!atom->mode_is_set(IO_BIDIR_BIT) && !atom->mode_is_set(IO_INPUT_BIT))
            post(atom, gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_dqs_should_be_bidir_or_input(name));
        if (!delay_buffer) required(WYS_TOLV_IO_DQS_DELAY_BUFFER_MODE);
    } else if (delay_buffer) {
        not_allowed(WYS_TOLV_IO_DQS_DELAY_BUFFER_MODE);
    }
    // Edge detection is refused unless the control latch bit is also set.
    if (atom->mode_is_set(EDGE_DETECT_BIT) && !atom->mode_is_set(CTRL_LATCH_BIT))
        post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_not_allowed_conditional(
                       name, WYS_TOLV_IO_DQS_EDGE_DETECT_ENABLE, WYS_TOLV_IO_DQS_CTRL_LATCH_ENABLE, WYS_TRUE));

    const char* phase_shift = gnx_kelt_earlier_option(atom, WYS_TOLV_IO_DQS_PHASE_SHIFT);
    // A WYS_DV_NONE text counts as given, so it skips every check here, including the required
    // message, which posts only when the option is absent.
    if (phase_shift != nullptr && !gnx_kelt_earlier_same_text(phase_shift, WYS_DV_NONE)) {
        const int shift = read_int(phase_shift);
        // The accepted range is 0 to 36000 inclusive: 36000 passes and 36001 fails. A value in
        // range is stored only with a non-zero DQS mode. With mode zero, a non-zero shift is
        // refused and 0 passes silently without being stored.
        if (std::uint32_t(shift) > 36000u)  // as unsigned: every negative value too
            post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value(WYS_TOLV_IO_DQS_PHASE_SHIFT, name));
        else if (dqs_mode != 0)
            io->set_dll_phase_shift(shift);
        else if (shift != 0)
            not_allowed(WYS_TOLV_IO_DQS_PHASE_SHIFT);
    } else if (phase_shift == nullptr && dqs_mode != 0) {
        required(WYS_TOLV_IO_DQS_PHASE_SHIFT);
    }

    const char* frequency = gnx_kelt_earlier_option(atom, WYS_TOLV_IO_DQS_INPUT_FREQUENCY);
    // The clock period is stored before the mode test, so with mode zero it is set and the
    // not-allowed message is still posted.
    if (frequency != nullptr && !gnx_kelt_earlier_same_text(frequency, WYS_DV_NONE)) {
        io->set_dqs_clk_period(gnx_kelt_wys_dqs_clock_period(atom, frequency, WYS_TOLV_IO_DQS_INPUT_FREQUENCY,
                                                             GNX_KELT_TOLV_CELLS_SOURCE_NAME, false));
        if (dqs_mode == 0) not_allowed(WYS_TOLV_IO_DQS_INPUT_FREQUENCY);
    } else if (frequency == nullptr && dqs_mode != 0) {
        required(WYS_TOLV_IO_DQS_INPUT_FREQUENCY);
    }

    const char* select = gnx_kelt_earlier_option(atom, WYS_TOLV_IO_DFT_DELAYCTRL_SELECT);
    if (select != nullptr && !gnx_kelt_earlier_same_text(select, WYS_DV_NONE)) {
        const int value = read_int(select);
        // The accepted range is 0 to 5: for example "7" posts bad_param with the range text "0 ..
        // 5".
        if (std::uint32_t(value) > 5u)
            post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param(name, WYS_TOLV_IO_DFT_DELAYCTRL_SELECT, select,
                                                                     "0 .. 5"));
        io->set_dft_delayctrl_select(value);
    }

    // Each of the three simulation values becomes 0 when its option is absent.
    io->set_sim_dqs_intrinsic_delay(gnx_kelt_wys_get_int_param_or_default(atom, WYS_TOLV_IO_SIM_DQS_INTRINSIC_DELAY, "", 0));
    io->set_sim_dqs_delay_increment(gnx_kelt_wys_get_int_param_or_default(atom, WYS_TOLV_IO_SIM_DQS_DELAY_INCREMENT, "", 0));
    io->set_sim_dqs_offset_increment(
        gnx_kelt_wys_get_int_param_or_default(atom, WYS_TOLV_IO_SIM_DQS_OFFSET_INCREMENT, "", 0));
}
