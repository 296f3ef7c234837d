#pragma once
// The two recorders of stuck registers: each adds a stuck-register record to
// the current removed-registers database (nothing without one, or while the
// removed-registers report is off, "dont_display_removed_registers_report")
// and marks the register's names to be kept. The flip-flop sweep and the
// flip-flop atoms' sweep record through them.

#include <string>

class GNX_KELT_OTERM;
class HDB_INSTANCE_NAME;

// Records the register whose output is `oterm` as stuck. The stored value is
// 1 when `flag` is false and 0 when it is true; `reason` is the stuck port's
// text. The report switch is read when the library is loaded.
void gnx_kelt_wys_record_stuck_reg_in_db(GNX_KELT_OTERM* oterm, bool flag, const std::string& reason);

// Records the register whose output is named `oterm_iname` as stuck: both
// names are marked, the stored value is 1 when `stuck_value_flag` is false
// and 0 when it is true, and an empty fan-in/fan-out entry is added for the
// name while the detailed report is on. The report switch is read on first use.
void gnx_kelt_record_stuck_reg_name_in_db(HDB_INSTANCE_NAME* oterm_iname, HDB_INSTANCE_NAME* other_iname,
                                          bool stuck_value_flag, const std::string& port);
