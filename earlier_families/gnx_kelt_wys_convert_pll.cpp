/*
 * Carries a PLL's settings across a type change. Delay parameters fold into phase shifts, and the
 * primary clock choice becomes a swap of the two inclk inputs and their period parameters. A
 * type-1 output can be inverted, outputs still holding fanout on the old atom are reported, and
 * bus inputs move bit by bit. The functions act on an old and new atom pair and on instance
 * parameters read through an instance name, posting their messages at an atom.
 */
#include "gnx_kelt_wys_convert_pll.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_pll_terms.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Port 7 is the inclk bus; its indices 0 and 1 are the two clock inputs the primary clock swap
// exchanges.
constexpr DB_INPUT_PORT_TYPE PLL_INCLK = DB_INPUT_PORT_TYPE(7);

// The unit name of the instance name: the name messages give the PLL
// (gnx_kelt_wys_pll_display_name for an atom in a netlist).
std::string pll_name_of(const HDB_INSTANCE_NAME* iname) { return iname != nullptr ? iname->get_unit_name() : ""; }

// The sum is formed in 64 bits and clamped back, so phase 2147483000 plus delay 1000 gives
// 2147483647 instead of wrapping.
std::int32_t pll_clamp_to_int32(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

void pll_post_at(MSG_POST* msg, const GNX_KELT_WYSIWYG* atom)
{
    // A null message is ignored, so callers need not test what the message factory returns.
    if (msg == nullptr) return;
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

// How an input is driven: not at all, a constant, or a signal with its inversion.
struct PLL_DRIVE
{
    // A connected drive with a null source is a constant tie: pll_give_drive makes it GND when
    // inverted and VCC otherwise.
    bool connected = false;
    GNX_KELT_OTERM* source = nullptr;
    bool inverted = false;
};

PLL_DRIVE pll_drive_of(const GNX_KELT_ITERM* iterm)
{
    // A missing or unconnected term yields the empty drive, which pll_give_drive leaves floating.
    if (iterm == nullptr || !iterm->is_connected()) return {};
    return {true, iterm->get_source(), iterm->is_inverted()};
}

void pll_give_drive(GNX_KELT_ITERM* iterm, const PLL_DRIVE& drive)
{
    if (!drive.connected) return;
    if (drive.source == nullptr) {
        if (drive.inverted)
            iterm->set_gnd();
        else
            iterm->set_vcc();
        return;
    }
    // The inversion is set or cleared explicitly, so the term's flag matches the drive whatever it
    // held before.
    iterm->insert_fanin(drive.source);
    if (drive.inverted)
        iterm->set_invert();
    else
        iterm->clear_invert();
}

}  // namespace

// ---- delays folded into phases ---------------------------------------------------------------

void gnx_kelt_tolv_remap_pll_delay_to_phase(GNX_KELT_WYSIWYG* wys, HDB_INSTANCE_NAME* iname, const char* delay_name,
                                            const char* phase_name)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(wys != nullptr, "wys != 0");
    if (delay_name == nullptr || phase_name == nullptr) return;
    const int delay = gnx_kelt_wys_get_instance_time_param(iname, delay_name);
    // A zero delay changes nothing and posts no message; otherwise, for example, phase 1000 ps and
    // delay 250 ps write 1250 ps.
    if (delay == 0) return;
    const int phase = gnx_kelt_wys_get_instance_time_param(iname, phase_name);
    const int sum = pll_clamp_to_int32(std::int64_t(phase) + delay);
    gnx_kelt_wys_set_instance_time_param(iname, phase_name, sum);
    pll_post_at(gnx_kelt_new_msg_i_gnx_kelt_pll_remapped_delay_to_phase(
                    delay_name, gnx_kelt_wys_time_text_from_ps(delay), phase_name,
                    gnx_kelt_wys_time_text_from_ps(phase), gnx_kelt_wys_time_text_from_ps(sum), pll_name_of(iname)),
                wys);
}

void gnx_kelt_tolv_remap_pll_delays_to_phases(GNX_KELT_WYSIWYG* wys, HDB_INSTANCE_NAME* iname)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(wys != nullptr, "wys != 0");
    // Clocks 0 to 5 read the matching entries of the two parameter-name lists; a null name in
    // either list skips that clock.
    for (int clk = 0; clk <= 5; ++clk)
        gnx_kelt_tolv_remap_pll_delay_to_phase(wys, iname, gnx_kelt_pll_clk_time_delay_params[clk],
                                               gnx_kelt_pll_clk_phase_shift_params[clk]);
}

// ---- primary clock and the type-1 output -------------------------------------------------------

void gnx_kelt_tolv_swap_pll_primary_clock(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_wys != nullptr, "new_wys != 0");
    const int primary_clock = old_wys->get_primary_clock();
    // Zero means there is nothing to swap; any value other than 1 is an internal error.
    if (primary_clock == 0) return;
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(primary_clock == 1, "primary_clock == 1");

    // Inputs count by port type, so a single inclk input is inclk[0]; a
    // missing inclk[1] that is to take a drive is appended.
    GNX_KELT_ITERM* inclk0 = new_wys->get_iterm_by_type(PLL_INCLK, 0);
    GNX_KELT_ITERM* inclk1 = new_wys->get_iterm_by_type(PLL_INCLK, 1);
    const PLL_DRIVE drive0 = pll_drive_of(inclk0);
    const PLL_DRIVE drive1 = pll_drive_of(inclk1);
    // Both drives are read before either input is disconnected, so each input can take the other's
    // former drive.
    gnx_kelt_wys_disconnect_input(inclk0);
    gnx_kelt_wys_disconnect_input(inclk1);
    // inclk0 receives inclk1's drive only when it exists, while inclk1 is created only when inclk0
    // had a drive to hand it.
    if (inclk0 != nullptr) pll_give_drive(inclk0, drive1);
    if (inclk1 == nullptr && drive0.connected)
        inclk1 = new_wys->insert_unordered_fanin_term(new_wys->create_input_term(dsym_enum_to_symbol(PLL_INCLK)));
    if (inclk1 != nullptr) pll_give_drive(inclk1, drive0);

    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    // The period parameters swap with the inputs: INCLK0's takes the old input 1 period and
    // INCLK1's the old input 0 period.
    gnx_kelt_wys_set_instance_time_param(iname, WYS_DVN_PLL_INCLK0_FREQ, old_wys->get_inclk_input_period(1));
    gnx_kelt_wys_set_instance_time_param(iname, WYS_DVN_PLL_INCLK1_FREQ, old_wys->get_inclk_input_period(0));
    pll_post_at(gnx_kelt_new_msg_i_gnx_kelt_pll_remapped_primary_clock(gnx_kelt_wys_pll_display_name(old_wys)),
                old_wys);
}

void gnx_kelt_tolv_flip_pll_type1_output_polarity(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_wys != nullptr, "new_wys != 0");
    const GNX_WYSIWYG_TYPE dvn_pll = GNX_WYSIWYG_TYPE(10306);
    // Only a type-1 PLL moving out of type 10306 into another type flips anything, and port 13
    // index 0 is inverted only when it has fanout.
    if (old_wys->get_wysiwyg_type() != dvn_pll || new_wys->get_wysiwyg_type() == dvn_pll) return;
    if (int(old_wys->get_pll_type()) != 1) return;
    GNX_KELT_OTERM* oterm = new_wys->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(13), 0);
    if (oterm != nullptr && oterm->has_fanout()) oterm->invert();
}

// ---- the outputs left behind and the bus inputs ------------------------------------------------

std::string gnx_kelt_tolv_pll_output_port_text(const GNX_KELT_WYSIWYG* wys, DB_OUTPUT_PORT_TYPE port, int index)
{
    std::string text =
        WYS_INFO::get_output_port_map_value(wys->get_wysiwyg_type(), port, DEV_PHYS_IMPL_DEFAULT).port_name.get_text();
    // A bus port gets its bit index, so index 2 of a port named N with width 4 reads N[2]; a
    // single-bit port gives the bare name.
    if (wys->get_output_port_width(port) > 1) text += "[" + std::to_string(index) + "]";
    return text;
}

bool gnx_kelt_tolv_check_pll_outputs_remapped(GNX_KELT_WYSIWYG* old_wys, const std::vector<bool>* taken)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    const std::string name = gnx_kelt_wys_pll_display_name(old_wys);
    bool all_moved = true;
    // taken is indexed by position in this output list, so it must follow the atom's output order;
    // a null or shorter taken leaves the remaining outputs unmarked.
    const std::vector<GNX_KELT_OTERM*> outputs(old_wys->begin_const_oterm(), old_wys->end_const_oterm());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const GNX_KELT_OTERM* oterm = outputs[i];
        if (oterm == nullptr) continue;
        if (taken != nullptr && i < taken->size() && (*taken)[i]) continue;
        // Outputs that feed only wires, and those marked taken, count as moved.
        if (gnx_kelt_wys_oterm_feeds_only_wires(oterm)) continue;
        const DB_OUTPUT_PORT_TYPE port = oterm->get_port_type();
        int index = 0;
        // The bit index is the count of earlier outputs of the same port type; for example,
        // outputs of types 5, 7 and 5 give the third one index 1.
        for (std::size_t j = 0; j < i; ++j)
            if (outputs[j] != nullptr && outputs[j]->get_port_type() == port) ++index;
        pll_post_at(gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_output_port(
                        name, gnx_kelt_tolv_pll_output_port_text(old_wys, port, index)),
                    old_wys);
        // Every unmoved output posts its own error, and the result is true only when none did.
        all_moved = false;
    }
    return all_moved;
}

void gnx_kelt_tolv_transfer_input_bus(GNX_KELT_WYSIWYG* old_wys, DB_INPUT_PORT_TYPE old_port,
                                      GNX_KELT_WYSIWYG* new_wys, DB_INPUT_PORT_TYPE new_port)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_wys != nullptr, "new_wys != 0");
    // The width comes from the old type's port map, not from the terms present, and must be
    // positive.
    const int width =
        WYS_INFO::get_input_port_map_value(old_wys->get_wysiwyg_type(), old_port, DEV_PHYS_IMPL_DEFAULT).width;
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(width > 0, "width > 0");
    // Missing new inputs are created first, so each index up to width - 1 exists before
    // connections move index by index.
    for (int i = 0; i < width; ++i)
        if (new_wys->get_iterm_by_type(new_port, static_cast<unsigned short>(i)) == nullptr)
            new_wys->insert_unordered_fanin_term(new_wys->create_input_term(dsym_enum_to_symbol(new_port)));
    for (int i = 0; i < width; ++i)
        GNX_KELT_WYSIWYG::transfer_input_connection(new_wys, new_port, static_cast<unsigned short>(i), old_wys,
                                                    old_port, static_cast<unsigned short>(i));
}

void gnx_kelt_tolv_transfer_pll_bus_inputs(GNX_KELT_WYSIWYG* old_wys, GNX_KELT_WYSIWYG* new_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_wys != nullptr, "new_wys != 0");
    std::vector<DB_INPUT_PORT_TYPE> buses;
    for (const GNX_KELT_ITERM* iterm : old_wys->citerms()) {
        if (iterm == nullptr || !iterm->is_connected()) continue;
        const DB_INPUT_PORT_TYPE port = iterm->get_port_type();
        // Each port type is gathered once, even when several of its bits are connected, so a bus
        // moves only once.
        if (std::find(buses.begin(), buses.end(), port) != buses.end()) continue;
        // Only ports whose map entry for the new type has direction 2 are collected as buses.
        if (WYS_INFO::get_input_port_map_value(new_wys->get_wysiwyg_type(), port, DEV_PHYS_IMPL_DEFAULT).direction == 2)
            buses.push_back(port);
    }
    for (DB_INPUT_PORT_TYPE port : buses) gnx_kelt_tolv_transfer_input_bus(old_wys, port, new_wys, port);
}
