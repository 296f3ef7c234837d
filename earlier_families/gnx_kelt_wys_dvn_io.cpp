/*
 * Defines the DVN_IO atom's node cast, settings plumbing and clone hook, and how its DQS delay
 * values are reported to simulation. The typed constructor fills the settings fields with their
 * start values. Clone initialization first copies the atom base's state and then the DVN_IO
 * fields. Each of the three simulation getters returns its stored value when that value is
 * nonzero. Otherwise it computes the value from the DQS output mode's step count and mode bits 68
 * and 72.
 */
#include "gnx_kelt_wys_dvn_io.h"

#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_wys_settings_define.h"

#include <optional>

#define GNX_KELT_DVN_IO_SOURCE_NAME "gnx_kelt_wys_dvn_io"

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_DVN_IO, wysiwyg_dvn_io)

namespace {

constexpr std::uint32_t DVN_IO_SLOW_STEPS_BIT = 68;
constexpr std::uint32_t DVN_IO_SHORT_INCREMENT_BIT = 72;

// The delay steps of a DQS output mode: modes 1 to 5 give 0 to 4, any other none.
std::optional<std::int32_t> dvn_io_steps(GNX_IO_DQSOUT_MODE_ENUM mode)
{
    // The enum is read as an unsigned number, so out-of-range modes fall through to no steps
    // instead of going negative.
    const std::uint32_t value = mode;
    if (value >= 1 && value <= 5) return std::int32_t(value - 1);
    return std::nullopt;
}

}  // namespace

GNX_KELT_SETTINGS_DEFINE_COMMON(GNX_KELT_WYSIWYG_DVN_IO, wysiwyg_dvn_io)
// No type test: any atom of the class is cloned by its own type.
GNX_KELT_SETTINGS_DEFINE_CLONE_AFTER(GNX_KELT_WYSIWYG_DVN_IO, GNX_KELT_DVN_IO_SOURCE_NAME, ,
                                     "Out of memory when creating new DVN_IO")

GNX_KELT_WYSIWYG_DVN_IO::GNX_KELT_WYSIWYG_DVN_IO(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    set_start_values();
}

void GNX_KELT_WYSIWYG_DVN_IO::set_start_values() { GNX_KELT_DVN_IO_FIELDS(GNX_KELT_FIELD_START) }

int GNX_KELT_WYSIWYG_DVN_IO::get_sim_dqs_intrinsic_delay() const
{
    // A stored 0 cannot be told apart from an unset value, so 0 always leads to the derived value.
    if (m_sim_dqs_intrinsic_delay != 0) return m_sim_dqs_intrinsic_delay;
    const auto steps = dvn_io_steps(m_dqsout_mode);
    if (!steps) return 0;
    // For example, mode 3 gives 2 steps, which is 340 with bit 68 set and 640 without it.
    return *steps * (mode_is_set(DVN_IO_SLOW_STEPS_BIT) ? 170 : 320);
}

int GNX_KELT_WYSIWYG_DVN_IO::get_sim_dqs_delay_increment() const
{
    if (m_sim_dqs_delay_increment != 0) return m_sim_dqs_delay_increment;
    const auto steps = dvn_io_steps(m_dqsout_mode);
    if (!steps) return 0;
    // For example, mode 4 gives 3 steps, which is 22 with bit 72 set and 33 without it.
    return (mode_is_set(DVN_IO_SHORT_INCREMENT_BIT) ? *steps - 1 : *steps) * 11;
}

int GNX_KELT_WYSIWYG_DVN_IO::get_sim_dqs_offset_increment() const
{
    if (m_sim_dqs_offset_increment != 0) return m_sim_dqs_offset_increment;
    return mode_is_set(DVN_IO_SHORT_INCREMENT_BIT) ? 11 : 0;
}

int GNX_KELT_WYSIWYG_DVN_IO::get_output_port_width(DB_OUTPUT_PORT_TYPE) const { return 1; }

// The atom base's copy, the seven integers in order, then the bit.
void GNX_KELT_WYSIWYG_DVN_IO::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_DVN_IO* clone,
                                               CLONE_TYPE type) const
{
    // The base copy runs first so the base state is in place before the field rows are copied over
    // it.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_DVN_IO_FIELDS(GNX_KELT_FIELD_COPY)
}
