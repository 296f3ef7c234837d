/*
 * Converts an embedded memory atom of the earlier families to a RAM block type of another family.
 * Each public converter either refuses, posting errors at the old atom and returning null, or
 * replaces the atom's type through gnx_kelt_wys_conversion_replace_type and returns the new atom.
 * The obrum path gathers every reason to refuse (set clears, depth, width) before deciding. On
 * success it calls finish_obrum_ram, which rewrites parameters on the shared instance name and
 * rewires the new atom's enable inputs by operation mode. The helpers read text parameters with
 * defaults and compare them without regard to case.
 */
#include "gnx_kelt_wys_convert_ram.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_conversion_report.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr GNX_WYSIWYG_TYPE CALDER_RAM_TYPE = GNX_WYSIWYG_TYPE(10425);
constexpr GNX_WYSIWYG_TYPE PENDRAII_RAM_TYPE = GNX_WYSIWYG_TYPE(10484);
// A port with more words than MAX_DEPTH, or wider than its width limit, makes the obrum conversion
// refuse.
constexpr std::int64_t MAX_DEPTH = 16384;
constexpr unsigned MAX_NARROW_WIDTH = 36;  // single port and bidirectional dual port
constexpr unsigned MAX_WIDTH = 72;

// The new RAM block's inputs that the operation modes rewire.
constexpr int PORT_A_READ_ENABLE = 90;
constexpr int PORT_A_WRITE_ENABLE = 91;
constexpr int PORT_B_READ_ENABLE = 102;
constexpr int PORT_B_WRITE_ENABLE = 103;

// Every parameter is read from and written to this name. Both the atom and its name must be
// non-null.
HDB_INSTANCE_NAME* ram_iname_of(GNX_KELT_WYSIWYG* old_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    return iname;
}

// Gives the named parameter's text, or default_text when the helper finds none.
std::string ram_text(const HDB_INSTANCE_NAME* iname, const char* name, const char* default_text)
{
    std::string value;
    return gnx_kelt_wys_get_iname_string_param_or_default(value, iname, name, default_text);
}

bool same_text(const std::string& value, const char* constant) { return gen_stricmp(value.c_str(), constant) == 0; }

// Words of a port, in 64 bits: a last address below the first gives none.
std::int64_t ram_depth(const GNX_KELT_WYSIWYG* atom, const char* first, const char* last)
{
    // Both addresses default to 0, so an unset pair counts as one word. Example: first 0 and last
    // 16383 give 16384, which is at the limit; last 16384 gives 16385, which is too deep. Signed
    // 64-bit arithmetic makes last 3 with first 5 give -1 rather than a huge count.
    return std::int64_t(gnx_kelt_wys_get_uint_param_or_default(atom, last, "", 0)) -
           std::int64_t(gnx_kelt_wys_get_uint_param_or_default(atom, first, "", 0)) + 1;
}

GNX_KELT_ITERM* ram_input(const GNX_KELT_WYSIWYG* atom, int port)
{
    // Only index 0 of the port is looked at; the result is null when the atom has no such input.
    return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
}

// The two inputs change places, each taking the other's port type. Both
// slots are emptied before either term is stored again.
void exchange_inputs(GNX_KELT_WYSIWYG* atom, GNX_KELT_ITERM* first, GNX_KELT_ITERM* second)
{
    // A null term passes port type 0 to the other term.
    const DB_INPUT_PORT_TYPE first_type = first != nullptr ? first->get_port_type() : DB_INPUT_PORT_TYPE(0);
    const DB_INPUT_PORT_TYPE second_type = second != nullptr ? second->get_port_type() : DB_INPUT_PORT_TYPE(0);
    // Slots are swapped only when both terms exist. With one term null, only the other term's port
    // type changes.
    if (first != nullptr && second != nullptr) {
        const unsigned first_position = first->get_port_index();
        const unsigned second_position = second->get_port_index();
        atom->set_input_term(nullptr, first_position);
        atom->set_input_term(nullptr, second_position);
        atom->set_input_term(second, first_position);
        atom->set_input_term(first, second_position);
    }
    if (first != nullptr) first->set_port_type(dsym_enum_to_symbol(second_type));
    if (second != nullptr) second->set_port_type(dsym_enum_to_symbol(first_type));
}

void tie_to_vcc(GNX_KELT_ITERM* iterm)
{
    // A null input is ignored.
    if (iterm != nullptr) iterm->set_vcc();
}

// The block type, the inputs of the operation mode and the clock enables
// of a new obrum RAM block.
void finish_obrum_ram(GNX_KELT_WYSIWYG* new_wys, HDB_INSTANCE_NAME* iname)
{
    const std::string block_type = ram_text(iname, WYS_DVN_EC_RAM_BLOCK_TYPE, "");
    // Small becomes auto and medium becomes the obrum medium block. Any other block type,
    // including an empty one, is left as it is.
    if (same_text(block_type, WYS_DVN_EC_RAM_BLOCK_SMALL))
        gnx_kelt_wys_set_instance_param(iname, WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_DVN_EC_RAM_BLOCK_AUTO);
    else if (same_text(block_type, WYS_DVN_EC_RAM_BLOCK_MEDIUM))
        gnx_kelt_wys_set_instance_param(iname, WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_OBRUM_EC_RAM_BLOCK_ZB2);

    const std::string mode = ram_text(iname, WYS_DV_OPERATION_MODE, "");
    // The old shared port-B read/write enable clock, clock0 by default, is copied to the new
    // separate port-B enable clocks in the dual-port modes.
    const std::string rewe_clock = ram_text(iname, WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, WYS_DV_CLOCK0);
    bool a_out = false;
    bool b_out = false;
    // ROM reads on port A. A used read enable term takes the write-enable port and is inverted
    // there. An unused one leaves the write enable tied high.
    if (same_text(mode, WYS_DV_EC_MODE_VALUE_ROM)) {
        a_out = true;
        GNX_KELT_ITERM* read_enable = ram_input(new_wys, PORT_A_READ_ENABLE);
        if (gnx_kelt_legality::in_use(read_enable)) {
            exchange_inputs(new_wys, ram_input(new_wys, PORT_A_WRITE_ENABLE), read_enable);
            read_enable->invert();
            read_enable->mark_node_dirty();
        } else {
            tie_to_vcc(ram_input(new_wys, PORT_A_WRITE_ENABLE));
        }
    } else if (same_text(mode, WYS_DV_EC_MODE_VALUE_SINGLE_PORT)) {
        a_out = true;
        tie_to_vcc(ram_input(new_wys, PORT_A_WRITE_ENABLE));
    } else if (same_text(mode, WYS_DV_EC_MODE_VALUE_DUAL_PORT)) {
        // Dual port drives outputs from port B; only the port-B read enable clock is written.
        b_out = true;
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, rewe_clock.c_str());
    } else if (same_text(mode, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT)) {
        // Both ports drive outputs. Port A's write enable is tied high. Port B's read and write
        // enable terms trade ports, then the term that came from read enable, now on the
        // write-enable port, is tied high.
        a_out = b_out = true;
        tie_to_vcc(ram_input(new_wys, PORT_A_WRITE_ENABLE));
        GNX_KELT_ITERM* read_enable = ram_input(new_wys, PORT_B_READ_ENABLE);
        exchange_inputs(new_wys, ram_input(new_wys, PORT_B_WRITE_ENABLE), read_enable);
        tie_to_vcc(read_enable);
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK, rewe_clock.c_str());
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, rewe_clock.c_str());
    }

    // An unset output clock matches neither clock0 nor clock1, so no output clock enable is
    // written for that port.
    const std::string a_clock = ram_text(iname, WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_NONE);
    const std::string b_clock = ram_text(iname, WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_NONE);
    const bool a0 = same_text(a_clock, WYS_DV_CLOCK0), a1 = same_text(a_clock, WYS_DV_CLOCK1);
    const bool b0 = same_text(b_clock, WYS_DV_CLOCK0), b1 = same_text(b_clock, WYS_DV_CLOCK1);
    const bool b_in1 = same_text(ram_text(iname, WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_NONE), WYS_DV_CLOCK1);
    // A clock enable counts as enabled unless its disable parameter reads on. An unset disable
    // reads off.
    const auto enabled = [&](const char* disable) {
        return !same_text(ram_text(iname, disable, WYS_DV_OFF), WYS_DV_ON);
    };
    const bool a_in_enabled = enabled(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS);
    const bool b_in_enabled = enabled(WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS);
    const bool a_out_enabled = enabled(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS);
    const bool b_out_enabled = enabled(WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS);

    // Port A's input enable is written on clk0 and ena0 without checking port A's clocks.
    if (a_in_enabled) {
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_CLK0_INPUT_CLOCK_ENABLE, WYS_OBRUM_EC_ENA0);
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_CLK0_CORE_CLOCK_ENABLE, WYS_OBRUM_EC_ENA0);
    }
    // Port B's input enable is written only when port B drives outputs and its data-in clock is
    // clock1.
    if (b_out && b_in1 && b_in_enabled) {
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_CLK1_INPUT_CLOCK_ENABLE, WYS_OBRUM_EC_ENA1);
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_CLK1_CORE_CLOCK_ENABLE, WYS_OBRUM_EC_ENA1);
    }
    // An output clock enable is written for a clock when a port that drives outputs has that
    // data-out clock with its output enables not disabled. Example: single port with port A
    // data-out on clock1 and enables on writes only the clk1 output enable.
    if ((a_out && a0 && a_out_enabled) || (b_out && b0 && b_out_enabled))
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_CLK0_OUTPUT_CLOCK_ENABLE, WYS_OBRUM_EC_ENA0);
    if ((a_out && a1 && a_out_enabled) || (b_out && b1 && b_out_enabled))
        gnx_kelt_wys_set_instance_param(iname, WYS_OBRUM_EC_CLK1_OUTPUT_CLOCK_ENABLE, WYS_OBRUM_EC_ENA1);
}

}  // namespace

GNX_KELT_WYSIWYG* gnx_kelt_obrum_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type)
{
    HDB_INSTANCE_NAME* iname = ram_iname_of(old_wys);
    std::vector<std::string> clears;
    // Each clear of the obrum list whose text differs from WYS_DV_NONE is gathered for the report.
    for (const char* param : gnx_kelt_ec_clear_params_obrum)
        if (!same_text(ram_text(iname, param, WYS_NONE), WYS_DV_NONE)) clears.push_back(param);
    const bool too_deep =
        ram_depth(old_wys, WYS_DVN_EC_PORT_A_FIRST_ADDRESS, WYS_DVN_EC_PORT_A_LAST_ADDRESS) > MAX_DEPTH ||
        ram_depth(old_wys, WYS_DVN_EC_PORT_B_FIRST_ADDRESS, WYS_DVN_EC_PORT_B_LAST_ADDRESS) > MAX_DEPTH;
    const std::string mode = ram_text(iname, WYS_DV_OPERATION_MODE, "");
    // Single port and bidirectional dual port allow 36 bits per port; every other mode, including
    // an unset one, allows 72. Example: a dual-port memory with port A 64 bits wide passes, but in
    // single port it is too wide.
    const unsigned limit = same_text(mode, WYS_DV_EC_MODE_VALUE_SINGLE_PORT) ||
                                   same_text(mode, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT)
                               ? MAX_NARROW_WIDTH
                               : MAX_WIDTH;
    const auto width_of = [&](const char* param) {
        return gnx_kelt_wys_get_uint_param_or_default(old_wys, param, "", 0);
    };
    const bool too_wide =
        width_of(WYS_DVN_EC_PORT_A_DATA_WIDTH) > limit || width_of(WYS_DVN_EC_PORT_B_DATA_WIDTH) > limit;

    // With every check passed, the type is replaced first, and finish_obrum_ram then edits the new
    // atom's inputs and the shared instance name.
    if (!too_deep && !too_wide && clears.empty()) {
        GNX_KELT_WYSIWYG* new_wys = gnx_kelt_wys_conversion_replace_type(old_wys, type);
        finish_obrum_ram(new_wys, iname);
        return new_wys;
    }
    const std::string name = gnx_kelt_wys_conversion_message_name(old_wys);
    // Only one reason is reported: depth before width, and clears only when depth and width both
    // pass.
    if (too_deep)
        gnx_kelt_legality::post_direct(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_conversion_failed_too_deep(name),
                                       old_wys);
    else if (too_wide)
        gnx_kelt_legality::post_direct(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_conversion_failed_too_wide(name),
                                       old_wys);
    else
        gnx_kelt_wys_report_unsupported_params(old_wys, clears);
    return nullptr;
}

GNX_KELT_WYSIWYG* gnx_kelt_calder_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys)
{
    // No check is made; the type is replaced directly.
    return gnx_kelt_wys_conversion_replace_type(old_wys, CALDER_RAM_TYPE);
}

GNX_KELT_WYSIWYG* gnx_kelt_pendraii_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys)
{
    return gnx_kelt_wys_convert_ec_unless_cleared(old_wys, gnx_kelt_ec_clear_params_pendraii, PENDRAII_RAM_TYPE);
}

GNX_KELT_WYSIWYG* gnx_kelt_wys_convert_ec_unless_cleared(GNX_KELT_WYSIWYG* old_wys,
                                                         std::span<const char* const> clears, GNX_WYSIWYG_TYPE type)
{
    const HDB_INSTANCE_NAME* iname = ram_iname_of(old_wys);
    std::vector<std::string> set;
    for (const char* param : clears) {
        // A clear missing from the instance is skipped, and only a present one whose value is not
        // none is gathered.
        const HDB_OPTION* option = HDB_PARAMETER::get_option(iname, param, 1);
        if (option != nullptr && !same_text(option->get_value_str(), WYS_DV_NONE)) set.push_back(param);
    }
    if (set.empty()) return gnx_kelt_wys_conversion_replace_type(old_wys, type);
    gnx_kelt_wys_report_unsupported_params(old_wys, set);
    return nullptr;
}
