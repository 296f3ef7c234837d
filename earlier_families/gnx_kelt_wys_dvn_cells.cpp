// The logic cells of the dvn and vbt families (operation mode, sum input,
// synchronous and register-cascade modes and the LUT mask) and the I/O
// elements of the dvn and wexfold families (mode bits from rows, the DQS
// frequency and phase shift); every problem an internal error.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_wys_dvn.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_device_util.h"
#include "gnx_kelt_wys_earlier_ops_define.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_io_mode_rows.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>

#include <cstdint>
#include <optional>
#include <vector>

// Uses the same unit name as gnx_kelt_wys_dvn.cpp, so reports from both files are filed under one
// unit.
#define GNX_KELT_DVN_CELLS_SOURCE_NAME "gnx_kelt_wys_dvn"
#define GNX_KELT_DVN_CELLS_ASSERT(cond, text)                                                                          \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_DVN_CELLS_SOURCE_NAME, (text));                                       \
    } while (0)

namespace dvn_cells {

// Mode-bit numbers for set_mode. The sum bits 104–106 are mutually exclusive choices made by
// visit_dvn_lcell.
constexpr std::uint32_t NORMAL_BIT = 0;
constexpr std::uint32_t ARITHMETIC_BIT = 1;
constexpr std::uint32_t PACKED_BIT = 10;
constexpr std::uint32_t SYNCH_BIT = 102;
constexpr std::uint32_t CASCADE_BIT = 103;
constexpr std::uint32_t SUM_DATAC_BIT = 104;
constexpr std::uint32_t SUM_CIN_BIT = 105;
constexpr std::uint32_t SUM_QFBK_BIT = 106;
constexpr int CARRY_IN = 2;
constexpr int INVERTA = 169;

// Written in place of the parsed mask for every VBT cell; each of its four 16-bit groups is
// 0xFF00.
constexpr std::uint64_t VBT_MASK = 0xFF00FF00FF00FF00ull;

struct VALUE_BIT
{
    const char* text;
    std::uint32_t bit;
};

// The bit of the option's value among `values`; an absent option sets
// nothing, an unmatched value is the internal error `error`.
void set_from(GNX_KELT_WYSIWYG* atom, const char* text, std::initializer_list<VALUE_BIT> values, const char* error)
{
    if (text == nullptr) return;
    // The first matching row wins and returns early, so reaching the error means no row matched.
    for (const VALUE_BIT& value : values)
        if (gnx_kelt_earlier_same_text(text, value.text)) {
            atom->set_mode(value.bit);
            return;
        }
    GNX_KELT_REPORT_IN(GNX_KELT_DVN_CELLS_SOURCE_NAME, error);
}

// On sets the bit, off nothing, an absent option nothing.
void on_off(GNX_KELT_WYSIWYG* atom, const char* param, std::uint32_t bit, const char* error)
{
    const char* text = gnx_kelt_earlier_option(atom, param);
    // "off" and an absent option return here. Any other text goes to set_from with only the "on"
    // row, so a text that is neither on nor off reaches `error`.
    if (text == nullptr || gnx_kelt_earlier_same_text(text, WYS_DV_OFF)) return;
    set_from(atom, text, {{WYS_DV_ON, bit}}, error);
}

bool connected(const GNX_KELT_WYSIWYG* atom, int port)
{
    // Looks only at index 0 of the input port type.
    return gnx_is_connected(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0));
}

constexpr int INPUT_REGISTER_DATA = 71;
// Bit 16 is the same bit the rows set when the input register mode is WYS_KORBU_REGISTER.
constexpr std::uint32_t INPUT_REGISTER_BIT = 16;

// The mode-bit rows of the dvn I/O element; the wexfold element has the same
// rows without the DDIO mode, and its own text for an unknown operation mode.
std::vector<GNX_KELT_IO_MODE_ROW> io_rows(const char* no_operation_mode, bool ddio)
{
    std::vector<GNX_KELT_IO_MODE_ROW> rows = {
        {WYS_DV_OPERATION_MODE, WYS_DV_IO_OPER_VALUE_INPUT, 12},
        {WYS_DV_OPERATION_MODE, WYS_DV_IO_OPER_VALUE_OUTPUT, 13},
        {WYS_DV_OPERATION_MODE, WYS_DV_IO_OPER_VALUE_BIDIR, 14},
        {WYS_DV_OPERATION_MODE, nullptr, 0, no_operation_mode},
    };
    // The DDIO rows sit between the operation-mode rows and the register rows; the wexfold list
    // simply lacks them.
    if (ddio) {
        rows.push_back({WYS_KORBU_IO_DDIO_MODE, WYS_DV_IO_OPER_VALUE_INPUT, 63});
        rows.push_back({WYS_KORBU_IO_DDIO_MODE, WYS_DV_IO_OPER_VALUE_OUTPUT, 64});
        rows.push_back({WYS_KORBU_IO_DDIO_MODE, WYS_DV_IO_OPER_VALUE_BIDIR, 65});
    }
    rows.insert(rows.end(), {
                                {WYS_KORBU_IO_OUTPUT_REGISTER_MODE, WYS_KORBU_REGISTER, 17},
                                {WYS_DVN_IO_OUTPUT_ASYNCH_RESET, WYS_KORBU_CLEAR, 59},
                                {WYS_DVN_IO_OUTPUT_ASYNCH_RESET, WYS_KORBU_PRESET, 56},
                                {WYS_DVN_IO_OUTPUT_SYNCH_RESET, WYS_KORBU_CLEAR, 89},
                                {WYS_DVN_IO_OUTPUT_SYNCH_RESET, WYS_KORBU_PRESET, 86},
                                {WYS_KORBU_IO_OUTPUT_POWER_UP, WYS_DV_HIGH, 62},
                                {WYS_KORBU_IO_OE_REGISTER_MODE, WYS_KORBU_REGISTER, 50},
                                {WYS_DVN_IO_OE_ASYNCH_RESET, WYS_KORBU_CLEAR, 58},
                                {WYS_DVN_IO_OE_ASYNCH_RESET, WYS_KORBU_PRESET, 55},
                                {WYS_DVN_IO_OE_SYNCH_RESET, WYS_KORBU_CLEAR, 90},
                                {WYS_DVN_IO_OE_SYNCH_RESET, WYS_KORBU_PRESET, 87},
                                {WYS_KORBU_IO_OE_POWER_UP, WYS_DV_HIGH, 61},
                                {WYS_KORBU_IO_INPUT_REGISTER_MODE, WYS_KORBU_REGISTER, 16},
                                {WYS_DVN_IO_INPUT_ASYNCH_RESET, WYS_KORBU_CLEAR, 57},
                                {WYS_DVN_IO_INPUT_ASYNCH_RESET, WYS_KORBU_PRESET, 54},
                                {WYS_DVN_IO_INPUT_SYNCH_RESET, WYS_KORBU_CLEAR, 88},
                                {WYS_DVN_IO_INPUT_SYNCH_RESET, WYS_KORBU_PRESET, 85},
                                {WYS_KORBU_IO_INPUT_POWER_UP, WYS_DV_HIGH, 60},
                                {WYS_DV_IO_OPEN_DRAIN_OUTPUT, WYS_DV_TRUE, 22},
                                {WYS_KORBU_IO_BUS_HOLD, WYS_DV_TRUE, 78},
                                {WYS_48RZ_IO_TIE_OFF_OUT_CLK_ENA, WYS_DV_TRUE, 82},
                                {WYS_48RZ_IO_TIE_OFF_OE_CLK_ENA, WYS_DV_TRUE, 83},
                                {WYS_48RZ_IO_EXTEND_OE_DISABLE, WYS_DV_TRUE, 84},
                            });
    return rows;
}

// The rows, then an absent input register mode follows the input register's data port.
void set_io_mode_bits(GNX_KELT_WYSIWYG* atom, const char* no_operation_mode, bool ddio)
{
    // The rows run first, so an explicit input register mode wins. Only an absent mode falls back
    // to whether the data port 71 is connected.
    gnx_kelt_wys_set_io_mode_bits(atom, io_rows(no_operation_mode, ddio), GNX_KELT_DVN_CELLS_SOURCE_NAME);
    if (gnx_kelt_earlier_option(atom, WYS_KORBU_IO_INPUT_REGISTER_MODE) == nullptr &&
        connected(atom, INPUT_REGISTER_DATA))
        atom->set_mode(INPUT_REGISTER_BIT);
}

// A DQS parameter is given when present and not "none".
const char* given(const GNX_KELT_WYSIWYG* atom, const char* param)
{
    const char* text = gnx_kelt_earlier_option(atom, param);
    // "none" counts as absent for both the DQS frequency and the phase shift.
    return text != nullptr && !gnx_kelt_earlier_same_text(text, WYS_DV_NONE) ? text : nullptr;
}

}  // namespace dvn_cells

// A DVN logic cell needs an operation mode and a LUT mask. The sum input is taken from its option
// or derived from the mode and the carry connections, and the synch and cascade options only ever
// add bits.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_lcell(GNX_KELT_WYSIWYG* atom)
{
    using namespace dvn_cells;
    GNX_KELT_DVN_CELLS_ASSERT(atom != nullptr, "kelt_wysiwyg != 0");
    const char* mode = gnx_kelt_earlier_option(atom, WYS_DV_OPERATION_MODE);
    GNX_KELT_DVN_CELLS_ASSERT(mode != nullptr, "No operation mode specified for wysiwyg Dravon lcell primitive.");
    set_from(atom, mode, {{WYS_DV_LCELL_OPER_VALUE_NORMAL, NORMAL_BIT}, {WYS_DV_LCELL_OPER_VALUE_ARITHMETIC, ARITHMETIC_BIT}},
             "Illegal operation mode specified for wysiwyg Dravon lcell primitive.");

    if (const char* sum = gnx_kelt_earlier_option(atom, WYS_DVN_LCELL_SUM_LUTC_INPUT)) {
        set_from(atom, sum,
                 {{WYS_DVN_LCELL_SUM_DATAC, SUM_DATAC_BIT},
                  {WYS_DVN_LCELL_SUM_QFBK, SUM_QFBK_BIT},
                  {WYS_DVN_LCELL_SUM_CIN, SUM_CIN_BIT}},
                 "Illegal sum_lutc_input mode specified for wysiwyg Dravon lcell primitive.");
    } else if (atom->mode_is_set(NORMAL_BIT)) {
        // Without an explicit sum input, a normal cell whose carry-in (port 2) is connected sums
        // from the carry; otherwise it sums from data C.
        atom->set_mode(connected(atom, CARRY_IN) ? SUM_CIN_BIT : SUM_DATAC_BIT);
    } else {
        // After set_from, a mode that is not normal has to be arithmetic; anything else stops
        // here.
        GNX_KELT_DVN_CELLS_ASSERT(atom->mode_is_set(GNX_WYSIWYG_ARITHMETIC),
                                  "kelt_wysiwyg->mode_is_set(GNX_WYSIWYG_ARITHMETIC)");
        // In arithmetic mode the inverted data A also feeds the sum through the carry.
        atom->set_mode(connected(atom, CARRY_IN) || connected(atom, INVERTA) ? SUM_CIN_BIT : SUM_DATAC_BIT);
    }

    on_off(atom, WYS_DVN_LCELL_SYNCH_MODE, SYNCH_BIT, "Illegal synch_mode specified for wysiwyg  Dravon lcell primitive");
    on_off(atom, WYS_DVN_LCELL_REG_CASCADE_MODE, CASCADE_BIT,
           "Illegal register_cascade_mode specified for wysiwyg Dravon lcell primitive");

    const char* mask_text = gnx_kelt_earlier_option(atom, WYS_DV_LCELL_LUT_MASK);
    GNX_KELT_DVN_CELLS_ASSERT(mask_text != nullptr, "No lut mask specified for wysiwyg Dravon lcell primitive.");
    std::uint64_t mask = 0;
    // The mask must be read as four hex digits; a failed scan is an internal error, and the mask
    // is stored only after it succeeds.
    GNX_KELT_DVN_CELLS_ASSERT(gnx_kelt_wys_scan_lut_mask(mask_text, false, mask, GNX_KELT_LUT_MASK_READ::FOUR_DIGITS),
                              "scan_result == 1");
    atom->set_lut_mask(mask);
}

// Reads only the operation mode and the two synch modes. Both synch modes set the same SYNCH_BIT,
// so either one being on sets it.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_vbt_lcell(GNX_KELT_WYSIWYG* atom)
{
    using namespace dvn_cells;
    GNX_KELT_DVN_CELLS_ASSERT(atom != nullptr, "kelt_wysiwyg != 0");
    const char* mode = gnx_kelt_earlier_option(atom, WYS_DV_OPERATION_MODE);
    GNX_KELT_DVN_CELLS_ASSERT(mode != nullptr, "No operation mode specified for wysiwyg VBT lcell primitive.");
    set_from(atom, mode,
             {{WYS_DV_LCELL_OPER_VALUE_NORMAL, NORMAL_BIT},
              {WYS_DV_LCELL_OPER_VALUE_ARITHMETIC, ARITHMETIC_BIT},
              {WYS_DV_LCELL_PACKED_MODE, PACKED_BIT}},
             "Illegal operation mode specified for wysiwyg VBT lcell primitive.");
    gnx_kelt_debug_print(2, "Warning: VBT LCELL, your LUTC_INPUT parameter is being ignored for now");
    gnx_kelt_debug_print(2, "Warning: VBT LCELL, assuming your SYNCH_MODE parameters have the same value for now");
    on_off(atom, "synch_mode0", SYNCH_BIT, "Illegal synch_mode0 specified for wysiwyg  VBT lcell primitive");
    on_off(atom, "synch_mode1", SYNCH_BIT, "Illegal synch_mode1 specified for wysiwyg  VBT lcell primitive");
    gnx_kelt_debug_print(2, "Warning: VBT LCELL, your REGISTER_CASCADE_MODE parameter is being ignored for now");
    // The LUT mask must be present, but its text is never read; VBT_MASK is stored instead.
    GNX_KELT_DVN_CELLS_ASSERT(gnx_kelt_earlier_option(atom, WYS_DV_LCELL_LUT_MASK) != nullptr,
                              "No lut mask specified for wysiwyg VBT lcell primitive.");
    gnx_kelt_debug_print(2, "Warning: VBT LCELL, your LUTMASK parameter is being ignored for now");
    atom->set_lut_mask(VBT_MASK);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_io(GNX_KELT_WYSIWYG* atom)
{
    using namespace dvn_cells;
    // TOLV I/O elements go through this same path as DVN ones.
    GNX_KELT_DVN_CELLS_ASSERT(gnx_kelt_earlier::type_in(atom, {GNX_DVN_IO_ENUM, GNX_TOLV_IO_ENUM}),
                              "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_IO_ENUM || "
                              "kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_IO_ENUM");
    GNX_KELT_WYSIWYG_DVN_IO* io = gnx_kelt_earlier_atom_as(atom, GNX_KELT_WYSIWYG_DVN_IO::checked_cast(atom),
                                                           "visit_dvn_io", "GNX_KELT_WYSIWYG_DVN_IO", &m_result);
    if (io == nullptr) return;
    set_io_mode_bits(atom, "No operation mode specified for wysiwyg Dravon io.", true);

    const char* frequency = given(atom, WYS_DVN_IO_DQS_INPUT_FREQUENCY);
    const char* phase_shift = given(atom, WYS_DVN_IO_DQS_PHASE_SHIFT);
    // The frequency and the phase shift must be given together. When neither is given, only the
    // mode bits are set.
    GNX_KELT_DVN_CELLS_ASSERT((frequency != nullptr) == (phase_shift != nullptr),
                              "has_frequency && has_phase_shift || !has_frequency && !has_phase_shift");
    if (frequency == nullptr) return;
    // Passing true makes a bare non-positive frequency an internal error rather than a posted
    // message.
    io->set_dqs_clk_period(gnx_kelt_wys_dqs_clock_period(atom, frequency, WYS_DVN_IO_DQS_INPUT_FREQUENCY,
                                                         GNX_KELT_DVN_CELLS_SOURCE_NAME, true));
    const std::optional<int> shift = gnx_kelt_wys_parse_int(phase_shift);
    GNX_KELT_DVN_CELLS_ASSERT(shift.has_value(), "scan_result == 1");
    // Only phase shifts of 0, 72 or 90 are accepted.
    GNX_KELT_DVN_CELLS_ASSERT(*shift == 0 || *shift == 72 || *shift == 90,
                              "Bad value for DVN_IO WYSIWYG parameter dll_phase_shift");
    io->set_dll_phase_shift(*shift);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_wexfold_io(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_DVN_CELLS_ASSERT(atom != nullptr, "kelt_wysiwyg != 0");
    // No DDIO rows and no DQS handling; only the mode bits and the input-register fallback.
    dvn_cells::set_io_mode_bits(atom, "No operation mode specified for wysiwyg Wexfold io.", false);
}
