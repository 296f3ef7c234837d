// The edrinn family's I/O element and user flash memory, and the calder
// family's high-speed adder.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_io_mode_rows.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_ram_memory.h"
#include "gnx_kelt_wys_unvm.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_netbase/gnx_memory_file_readers.h>

#include <cstdint>
#include <string>

// These unit names go to the mode-bit setter and to the reports of this file's operations.
#define GNX_KELT_EDRINN_UNIT "gnx_kelt_wys_edrinn"
#define GNX_KELT_CALDER_UNIT "gnx_kelt_wys_calder"

namespace {

// The flash memory's readers: the shared readers under the unit's own names.
std::uint32_t gnx_kelt_wys_edrinn_get_uint_param(const GNX_KELT_WYSIWYG* atom, const char* name,
                                                 std::uint32_t default_value)
{
    // This calls the shared uint reader with a fixed empty third argument.
    return gnx_kelt_wys_get_uint_param_or_default(atom, name, "", default_value);
}
std::string gnx_kelt_wys_edrinn_get_iname_string_param(const HDB_INSTANCE_NAME* iname, const char* name)
{
    std::string value;
    return gnx_kelt_wys_get_iname_string_param_or_default(value, iname, name, "");
}

}  // namespace

namespace edrinn_calder {

// Each row pairs an option and a value text with a mode number. The row with a null value carries
// the message used when no operation mode is specified.
constexpr GNX_KELT_IO_MODE_ROW EDRINN_IO_ROWS[] = {
    {WYS_DV_OPERATION_MODE, WYS_DV_IO_OPER_VALUE_INPUT, 12},
    {WYS_DV_OPERATION_MODE, WYS_DV_IO_OPER_VALUE_OUTPUT, 13},
    {WYS_DV_OPERATION_MODE, WYS_DV_IO_OPER_VALUE_BIDIR, 14},
    {WYS_DV_OPERATION_MODE, nullptr, 0, "No operation mode specified for wysiwyg Edrinn io."},
    {WYS_DV_IO_OPEN_DRAIN_OUTPUT, WYS_DV_TRUE, 22},
    {WYS_KORBU_IO_BUS_HOLD, WYS_DV_TRUE, 78},
    {WYS_48RZ_IO_EXTEND_OE_DISABLE, WYS_DV_TRUE, 84},
};

}  // namespace edrinn_calder

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_edrinn_io(GNX_KELT_WYSIWYG* atom)
{
    gnx_kelt_wys_set_io_mode_bits(atom, edrinn_calder::EDRINN_IO_ROWS, GNX_KELT_EDRINN_UNIT);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_edrinn_ufm(GNX_KELT_WYSIWYG* atom)
{
    // On an atom that is not a user flash memory, m_result becomes false and the operation returns
    // at the next line.
    GNX_KELT_WYSIWYG_UNVM* ufm =
        gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_UNVM>(atom),
                                 "GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_edrinn_ufm", "a user flash memory", &m_result);
    if (ufm == nullptr) return;
    // The address width is read first because the content size and the address range both come
    // from it. A width of 0 gives one word.
    const std::uint32_t width = gnx_kelt_wys_edrinn_get_uint_param(ufm, WYS_EDRINN_UNVM_ADDRESS_WIDTH, 0);
    ufm->set_address_width(width);
    ufm->set_osc_sim_setting(gnx_kelt_wys_edrinn_get_uint_param(ufm, WYS_EDRINN_UNVM_OSC_SIM_SETTING, 1));
    ufm->set_kitfunction_erase_time(
        gnx_kelt_wys_edrinn_get_uint_param(ufm, WYS_EDRINN_UNVM_KITFUNCTION_ERASE_TIME, 500000000));
    ufm->set_kitfunction_program_time(
        gnx_kelt_wys_edrinn_get_uint_param(ufm, WYS_EDRINN_UNVM_KITFUNCTION_PROGRAM_TIME, 100000));

    // 2^w words of m_data_width bits must fit the bit vector's 32-bit count.
    const std::uint64_t size =
        width < 32 ? (std::uint64_t(1) << width) * ufm->get_data_width() : std::uint64_t(UINT32_MAX) + 1;
    // For example, a width of 10 with data width 16 gives 1024 × 16 = 16384 bits, which fits. A
    // width of 28 with data width 32 gives 2^33, which is rejected. Any width of 32 or more is
    // forced to 2^32 and also rejected.
    if (size > UINT32_MAX) {
        m_result = false;
        gnx_kelt_debug_print(2, "Flash memory %s: address width %u with data width %u is too large",
                             ufm->get_debug_name().c_str(), width, ufm->get_data_width());
        return;
    }
    // The shift cannot overflow here, because passing the size check leaves width at 31 or less.
    // For a width of 10, depth is 1024 and last is 1023.
    const std::uint32_t depth = std::uint32_t(1) << width;
    const std::uint32_t last = depth - 1;
    ZOL_BOOL_VECTOR content(static_cast<std::uint32_t>(size));
    // Every bit starts as 1, so words that no file loads keep all ones.
    for (std::uint32_t i = 0; i < content.size(); ++i) content.set(i);

    std::string file = gnx_kelt_wys_edrinn_get_iname_string_param(ufm->get_instance_name(), WYS_EDRINN_UNVM_INIT_FILE);
    // An empty file parameter is treated as WYS_DV_NONE. The name stored at the end is therefore
    // that none text and never empty.
    if (file.empty()) file = WYS_DV_NONE;
    // Content is loaded only for a name other than none, compared in any letter case. The outcome
    // of the load is recorded against m_cap_inst whether it succeeded or not.
    if (gen_stricmp(file.c_str(), WYS_DV_NONE) != 0) {
        const bool loaded = gnx_set_ufm_content(content, nullptr, file, 0, last, depth, ufm->get_data_width(), nullptr,
                                                nullptr, m_cap_inst, ufm->get_data_width(), true, false);
        gnx_kelt_wys_record_content_source_file(m_cap_inst, file, loaded);
    }
    ufm->set_content(content);
    ufm->set_init_filename(file);
    ufm->set_min_ufm_valid_addr(0);
    // last fits in int32 because width is at most 31.
    ufm->set_max_ufm_valid_addr(std::int32_t(last));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_calder_lcell_hsadder(GNX_KELT_WYSIWYG* atom)
{
    // A null atom is reported against the calder unit.
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_CALDER_UNIT, "kelt_wysiwyg!=0");
    const char* value = gnx_kelt_earlier_option(atom, WYS_KLX_CIN1_TO_SUM);
    // A missing option or ON sets mode 105, and OFF leaves the mode unchanged. Any other text
    // clears m_result.
    if (value == nullptr || gnx_kelt_earlier_same_text(value, WYS_DV_ON))
        atom->set_mode(105);
    else if (!gnx_kelt_earlier_same_text(value, WYS_DV_OFF))
        m_result = false;
}
