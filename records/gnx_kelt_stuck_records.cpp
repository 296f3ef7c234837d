// The two recorders of stuck registers (gnx_kelt_stuck_records.h).

#include "gnx_kelt_stuck_records.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_first_use.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_manager.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_switches/sw_switches.h>

namespace {

// "dont_display_removed_registers_report" for the recorder by name, read on first
// use (the atom recorder reads the netlist's load-time copy).
GNX_KELT_FIRST_USE<bool> s_report_removed_registers_by_name([] {
    // Evaluated once, on the first call of the by-name recorder. The report is on unless the
    // switch is set, since false is passed as the switch's default.
    return !cfg_is_on("dont_display_removed_registers_report", false);
});

// Records the register named by `oterm_ins_id` as stuck; `flag` set means
// stuck at 0.
void add_stuck_register(GNX_KELT_REMOVED_REGISTERS_DB* reg_db, std::uint32_t oterm_ins_id, bool flag,
                        const std::string& reason)
{
    auto* opt_reg = new GNX_KELT_STUCK_REGISTER(
        oterm_ins_id, flag ? GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_0 : GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1,
        reason);
    GNX_KELT_ASSERT_TEXT(opt_reg != nullptr, "opt_reg != nullptr");
    // The database takes ownership of the record and counts it as stuck.
    reg_db->add_optimized_register(opt_reg);
}

}  // namespace

void gnx_kelt_wys_record_stuck_reg_in_db(GNX_KELT_OTERM* oterm, bool flag, const std::string& reason)
{
    // The netlist's load-time switch gates this recorder, while the detail switch below is read
    // again on every call.
    if (!gnx_kelt_netlist_switches().record_removed_registers) return;
    const bool no_details = cfg_is_on("vlix_no_detailed_registers_report", false);

    GNX_KELT_REMOVED_REGISTERS_MANAGER* reg_manager = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    GNX_KELT_ASSERT_TEXT(reg_manager != nullptr, "reg_manager != NULL");
    GNX_KELT_REMOVED_REGISTERS_DB* reg_db = reg_manager->get_current_removed_reg_db();
    // With no current database nothing is recorded and no name is marked.
    if (reg_db == nullptr) return;

    GNX_KELT_ASSERT_TEXT(oterm != nullptr, "oterm != NULL");
    GNX_KELT_NODE* wys = oterm->get_my_node();
    GNX_KELT_ASSERT_TEXT(wys != nullptr, "wys != NULL");

    // Outputs with a temporary name or no name id are skipped silently, before any name is marked.
    if (oterm->has_temporary_name()) return;
    const std::uint32_t oterm_ins_id = oterm->get_instance_name_id();
    if (oterm_ins_id == 0) return;
    GNX_KELT_ASSERT_TEXT(wys->get_instance_name_id() != 0, "node_ins_id != 0");
    HDB_INSTANCE_NAME* oterm_iname = oterm->get_instance_name();
    HDB_INSTANCE_NAME* node_iname = wys->get_instance_name();
    GNX_KELT_ASSERT_TEXT(oterm_iname != nullptr && node_iname != nullptr, "oterm_iname && node_iname");

    // Both the output's name and the register node's name are marked to be kept before the record
    // is added.
    oterm_iname->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);
    node_iname->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);
    add_stuck_register(reg_db, oterm_ins_id, flag, reason);
    // The snapshot walks the netlist around this output; a register that already has a snapshot
    // keeps its first one.
    if (!no_details) reg_db->record_fanin_fanout_info(oterm);
}

void gnx_kelt_record_stuck_reg_name_in_db(HDB_INSTANCE_NAME* oterm_iname, HDB_INSTANCE_NAME* other_iname,
                                          bool stuck_value_flag, const std::string& port)
{
    if (!s_report_removed_registers_by_name.get()) return;

    GNX_KELT_REMOVED_REGISTERS_MANAGER* reg_manager = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    GNX_KELT_ASSERT_TEXT(reg_manager != nullptr, "reg_manager != nullptr");
    GNX_KELT_REMOVED_REGISTERS_DB* reg_db = reg_manager->get_current_removed_reg_db();
    if (reg_db == nullptr) return;

    GNX_KELT_ASSERT_TEXT(oterm_iname != nullptr, "oterm_iname");
    const std::uint32_t oterm_ins_id = oterm_iname->get_id();
    // Unlike the netlist recorder, which skips a zero id silently, this recorder treats a zero id
    // as an internal error.
    GNX_KELT_ASSERT_TEXT(oterm_ins_id != 0, "oterm_ins_id != 0");

    oterm_iname->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);
    // The second name is optional and is marked only when given.
    if (other_iname != nullptr) other_iname->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);

    // The port text becomes the record's reason.
    add_stuck_register(reg_db, oterm_ins_id, stuck_value_flag, port);

    // The lookup is needed because add_fanin_fanout_info accepts only an id that has no entry yet.
    // The added entry holds only the id, with no neighbours.
    if (gnx_kelt_netlist_switches().record_register_details && reg_db->get_fanin_fanout_info(oterm_ins_id) == nullptr)
        reg_db->add_fanin_fanout_info(oterm_ins_id, new GNX_KELT_FANIN_FANOUT_INFO(oterm_ins_id));
}
