/*
 * Converts an older-family DLL atom to the target family's DLL and reports periods the target
 * cannot run. The conversion reads the old clock period and maps it to a delay-chain length
 * through a fixed table. A zero length is refused with a debug line and a posted illegal-frequency
 * error. Otherwise it creates a new DLL atom through the conversion services, moves the
 * connections and sets its fields; a positive phase shift becomes a static offset through the tap
 * calculation.
 */
#include "gnx_kelt_wys_convert_dll.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

std::int32_t dll_clamp_to_int32(std::int64_t value)
{
    // Saturates rather than wraps: values beyond the 32-bit range become its minimum or maximum.
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

void dll_report_unsupported_period(GNX_KELT_WYSIWYG* atom, std::int32_t period)
{
    const std::string time_text = gnx_kelt_tolv_period_time_text(period);
    gnx_kelt_debug_print(2, "Tovren II DLL does not support operating frequency of %d ps (%s)!", period,
                         time_text.c_str());
    gnx_kelt_tolv_post_illegal_frequency(atom, "DLL", time_text);
}

}  // namespace

std::string gnx_kelt_tolv_period_time_text(std::int32_t period_ps)
{
    // Expresses the period in the frequency unit; for example, 5000 ps corresponds to 200 MHz.
    return BIG_TIME(double(period_ps), BIG_TIME::TIME_UNIT_PS).to_string(BIG_TIME::TIME_UNIT_MHZ, 2, true);
}

void gnx_kelt_tolv_post_illegal_frequency(GNX_KELT_WYSIWYG* atom, const char* kind, const std::string& time_text)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(atom != nullptr, "atom != 0");
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cannot_convert_illegal_frequency(
        "Tovren", kind, iname->get_short_hpath(0), "Tovren II", kind, time_text);
    // A null message ends the report without posting anything.
    if (msg == nullptr) return;
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

std::int32_t gnx_kelt_tolv_get_dll_delay_chain_length(std::int32_t period_ps)
{
    // Bounds are tested from the slowest period down, and the first bound met decides. Example:
    // 5000 ps is at least 4545 and gets 16. Above 10000 ps or below 2493 ps the result is 0, which
    // callers treat as unsupported.
    if (period_ps > 10000) return 0;
    if (period_ps >= 5988) return 12;
    if (period_ps >= 4545) return 16;
    if (period_ps >= 3745) return 12;
    if (period_ps >= 2493) return 10;
    return 0;
}

std::uint32_t gnx_kelt_tolv_get_dll_phase_taps(std::int32_t period_ps, std::int32_t phase, std::int32_t* offset)
{
    const std::int32_t length = gnx_kelt_tolv_get_dll_delay_chain_length(period_ps);
    // A zero length returns zero taps and leaves *offset untouched.
    if (length == 0) return 0;
    // Each tap spans 36000/length hundredths of the phase's unit; with length 16 the step is 2250.
    const std::uint32_t step = 36000u / std::uint32_t(length);
    // The tap count is unsigned, as the hardware counts it: a negative phase
    // wraps to a large count and clamps to 4 taps.
    std::uint32_t taps = (std::uint32_t(phase) * 100u) / step;
    taps = std::min(taps, 4u);
    // below and above are the phase's distances from the chosen tap and from the next one. The
    // nearer tap wins, ties move up, and a count of 4 stays. Example, 5000 ps and phase 60: taps
    // 2, below 15, above -7, so taps becomes 3 and rest -7. The offset is then -7*5000/3960 = -8
    // after truncation.
    const std::int64_t below = std::int64_t(phase) - std::int64_t((taps * step) / 100u);
    const std::int64_t above = std::int64_t(phase) - std::int64_t(((taps + 1) * step) / 100u);
    std::int64_t rest = below;
    if (!(below < -above || taps == 4)) {
        ++taps;
        rest = above;
    }
    // In 64 bits: the product of a large phase and the period exceeds 32 bits.
    *offset = dll_clamp_to_int32(rest * std::int64_t(period_ps) / 3960);
    return taps;
}

GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_dll_wys(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_TYPE type)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(atom != nullptr, "atom != 0");
    const GNX_KELT_WYSIWYG_DLL* old_dll = GNX_KELT_WYSIWYG_DLL::checked_cast(atom);
    if (old_dll == nullptr) {
        // A non-DLL atom is refused with a debug line only; no message is posted.
        gnx_kelt_debug_print(2, "Cannot convert %s: not a DLL atom (GNX_KELT_WYSIWYG_DLL)",
                             gnx_kelt_legality::check_name(atom).c_str());
        return nullptr;
    }
    HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    const std::uint32_t flags = iname->get_schema_flag();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(
        !(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE),
        "!(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE)");

    const std::int32_t period = old_dll->get_clk_period();
    const std::int32_t length = gnx_kelt_tolv_get_dll_delay_chain_length(period);
    // The refusal comes before creation, so an unsupported period leaves no new atom to delete and
    // the old atom keeps its connections.
    if (length == 0) {
        dll_report_unsupported_period(atom, period);
        return nullptr;
    }

    // The class is given explicitly as DLL rather than taken from the type.
    GNX_KELT_WYSIWYG* new_wys = gnx_kelt_wys_conversion_create_atom(iname, type, GNX_KELT_WYS_CONVERSION_CLASS::DLL);
    GNX_KELT_WYSIWYG_DLL* new_dll = GNX_KELT_WYSIWYG_DLL::checked_cast(new_wys);
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_dll != nullptr, "new_dll != 0");
    GNX_KELT_WYSIWYG::transfer_connection_from_src_wys(new_dll, atom);

    new_dll->set_clk_period(period);
    new_dll->set_half_cycles_needed_to_lock(old_dll->get_half_cycles_needed_to_lock());
    // Mode 1 applies below 5988 ps, the same bound at which the length table moves from 12 to 16.
    new_dll->set_delay_buffer_mode(GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM(period < 5988 ? 1 : 0));
    new_dll->set_delay_chain_length(std::uint32_t(length));
    if (old_dll->get_phase_shift() > 0) {
        std::int32_t offset = 0;
        // Only the offset is kept; the returned tap count is dropped. A zero or negative phase
        // leaves the static offset unset.
        gnx_kelt_tolv_get_dll_phase_taps(period, old_dll->get_phase_shift(), &offset);
        new_dll->set_static_offset(offset);
    }
    new_dll->set_converted_wysiwyg(true);
    return new_dll;
}
