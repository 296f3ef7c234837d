// The legality visitor's operations of the dvn and wexfold I/O atoms: the
// register modes and DQS settings of the dvn atom, the rule lines of the
// wexfold atom.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_wys_add_dvn_unit.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_timevalues/big_time.h>

#include <optional>
#include <string>

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::read_param;

// The DQS input frequency: a time text that names a unit, or a bare number
// whose delay, and whose delay taken again as a frequency, is above zero.
bool dvn_dqs_frequency_legal(const std::string& text)
{
    // A text that set_time rejects is illegal before any unit is looked at.
    BIG_TIME frequency;
    if (!frequency.set_time(text, true)) return false;
    const BIG_TIME::TIME_UNIT unit = frequency.get_time_unit();
    // A text with an explicit unit is accepted here with no range check; only unitless numbers go
    // on to the checks below.
    if (unit != BIG_TIME::TIME_UNIT_NONE && unit != BIG_TIME::TIME_UNIT_NUMBER) return true;
    // A bare number must first give a positive delay as it stands.
    if (frequency.convert_to_tsm_delay() <= 0) return false;
    // The same stored number is then read as MHz and must also give a positive delay, so both
    // readings have to pass.
    return BIG_TIME(frequency.get_storage_number(), BIG_TIME::TIME_UNIT_MHZ).convert_to_tsm_delay() > 0;
}

bool dvn_dqs_phase_legal(const std::string& text)
{
    const std::optional<int> phase = gnx_kelt_legality::read_int(text.c_str());
    // Only the exact integers 0, 72 and 90 pass. Text that read_int cannot parse also fails, and
    // so does "45".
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
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    // The table-driven parameter check supplies the base mode bits.
    GNX_WYSIWYG_MODE mode = visitor.check_param_values(kelt_wysiwyg);
    // Bit 16 is only ever added here, never cleared, so a bit 16 that came from the parameters
    // stays set.
    if (gnx_kelt_legality::driven(kelt_wysiwyg->get_iterm_by_type(DB_INPUT_PORT_TYPE(71), 0)))
        mode.set(GNX_WYSIWYG_BITS_ENUM(16));
    return mode;
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // When the named skip setting is on, the visit returns before any check, so nothing is
    // reported.
    if (gnx_kelt_wys_legality_skipped("skip_dvn_io_legality_checks", "dvn_io")) return;
    const GNX_WYSIWYG_MODE mode = dvn_io_mode(*this, kelt_wysiwyg);
    // The register-mode check sees the mode with the driven-input-clock bit already added.
    check_io_register_modes(kelt_wysiwyg, mode);

    const std::string name = gnx_kelt_wys_get_node_display_name(kelt_wysiwyg);
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    const std::optional<std::string> frequency = read_param(kelt_wysiwyg, WYS_DVN_IO_DQS_INPUT_FREQUENCY);
    const std::optional<std::string> phase = read_param(kelt_wysiwyg, WYS_DVN_IO_DQS_PHASE_SHIFT);
    // A missing parameter and one set to NONE both count as not in use, so neither is checked for
    // legality.
    const bool frequency_used = dvn_dqs_in_use(frequency);
    const bool phase_used = dvn_dqs_in_use(phase);
    // A frequency that is in use and illegal is reported as a bad mode, naming the frequency
    // parameter.
    if (frequency_used && !dvn_dqs_frequency_legal(*frequency))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode, name, WYS_DVN_IO_DQS_INPUT_FREQUENCY);
    // The report lists the accepted phase values next to the value found.
    if (phase_used && !dvn_dqs_phase_legal(*phase))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_DVN_IO_DQS_PHASE_SHIFT, *phase,
               "0, 72, 90, or none");
    // The two DQS parameters must be used together. For example, a frequency with no phase
    // produces a missing-phase report. If that frequency is also illegal, it produces a bad-mode
    // report as well.
    if (frequency_used && !phase_used)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dqs_missing_param, name, WYS_DVN_IO_DQS_PHASE_SHIFT,
               WYS_DVN_IO_DQS_INPUT_FREQUENCY);
    // The opposite case: a phase with no frequency. When neither parameter is used, nothing is
    // reported.
    if (phase_used && !frequency_used)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dqs_missing_param, name, WYS_DVN_IO_DQS_INPUT_FREQUENCY,
               WYS_DVN_IO_DQS_PHASE_SHIFT);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_wexfold_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    if (gnx_kelt_wys_legality_skipped("skip_wexfold_io_legality_checks", "wexfold_io")) return;
    // The wexfold atom reuses the dvn mode, including the added bit 16, and then checks the rule
    // lines of WEXFOLD_IO_LINES against it.
    gnx_kelt_wys_check_io_lines(*this, kelt_wysiwyg, dvn_io_mode(*this, kelt_wysiwyg), WEXFOLD_IO_LINES);
}
