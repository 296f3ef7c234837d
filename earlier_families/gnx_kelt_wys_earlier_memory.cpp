// The earlier families' memory processing of the obrum block RAM and LUT-RAM,
// the jvw LUT-RAM and the miskel-V block RAM, and their logical-name lists in
// the design context.

#include "gnx_kelt_wys_earlier_memory.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_design_context.h"
#include "gnx_kelt_wys_dvn.h"
#include "gnx_kelt_wys_lutram.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_ram_memory.h"
#include "gnx_kelt_wys_util.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_switches/sw_switches.h>

#include <cstdint>
#include <string>

// Unit names given to GNX_KELT_REPORT_IN, so that each internal report names the family it came
// from.
#define GNX_KELT_OBRUM_EC_UNIT "gnx_kelt_wys_obrum_ec"
#define GNX_KELT_MISKELV_UNIT "gnx_kelt_wys_miskelv"
#define GNX_KELT_OBRUM_UNIT "gnx_kelt_wys_obrum"
#define GNX_KELT_JVW_UNIT "gnx_kelt_wys_jvw"

// Each accessor returns a reference to a list held by the design context rather than by the
// caller, so names that the resolution below adds go into that shared list.
LOGICAL_NAME_LIST& gnx_kelt_wys_dvn_ram_logical_names()
{
    return gnx_kelt_design_context().logical_names(GNX_KELT_LOGICAL_NAMES::DVN_RAM);
}
LOGICAL_NAME_LIST& gnx_kelt_wys_obrum_lutram_logical_names()
{
    return gnx_kelt_design_context().logical_names(GNX_KELT_LOGICAL_NAMES::OBRUM_LUTRAM);
}
LOGICAL_NAME_LIST& gnx_kelt_wys_jvw_lutram_logical_names()
{
    return gnx_kelt_design_context().logical_names(GNX_KELT_LOGICAL_NAMES::JVW_LUTRAM);
}

// ---- the obrum block RAM and the miskel-V block RAM ---------------------------------------------

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_ram_block(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_OBRUM_EC_UNIT, "ram_wys != 0");
    // Control leaves without changing anything when the atom cannot be taken as a RAM block.
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = gnx_kelt_wys_memory_as_ram_block(*this, atom);
    if (ram == nullptr) return;
    // A type whose vocabulary has no name for the parameter has no such option.
    const char* name = WYS_INFO::get_string_for_param_type(ram->get_wysiwyg_type(), WYS_PARAM_TYPE(2938),
                                                           DEV_PHYS_IMPL_DEFAULT);
    // The value starts as WYS_FALSE, so a type with no name for the option, or an instance without
    // it, takes the false path. The lookup at 193 also falls back to WYS_FALSE.
    std::string value = WYS_FALSE;
    if (name != nullptr) gnx_kelt_wys_get_iname_string_param_or_default(value, ram->get_instance_name(), name, WYS_FALSE);
    // Writes the same mode flag to port A and port B, so the two ports never differ on these
    // flags.
    const auto set_both = [ram](int flag) {
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(flag), GNX_RAM_PORT_A);
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(flag), GNX_RAM_PORT_B);
    };
    // The text comparison ignores case. The check on port B below comes after it, so when both
    // apply, flag 83 is written after flag 82.
    if (gen_stricmp(value.c_str(), WYS_TRUE) == 0) set_both(82);
    if (ram->ram_mode_is(GNX_RAM_FLAG_ENUM(9), GNX_RAM_PORT_B)) set_both(83);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_miskelv_ram_block(GNX_KELT_WYSIWYG* atom)
{
    // The report is raised unless the gnx_kelt_dont_ie_on_miskelv_ram switch is on (it is off by
    // default). The atom then goes through the general block-RAM processing.
    if (!cfg_is_on("gnx_kelt_dont_ie_on_miskelv_ram", false))
        GNX_KELT_REPORT_IN(GNX_KELT_MISKELV_UNIT, "Illegal Miskel V RAM KELT. It should reuse Tovren V RAM");
    process_ram_block(atom);
}

// ---- the obrum LUT-RAM ----------------------------------------------------------------------

namespace earlier_memory {

// Reads a named unsigned parameter, with an empty third argument, and uses default_value (0 unless
// a caller passes one) when it is absent.
std::uint32_t lutram_number(const GNX_KELT_WYSIWYG* atom, const char* name, std::uint32_t default_value = 0)
{
    return gnx_kelt_wys_get_uint_param_or_default(atom, name, "", default_value);
}

// The logarithm of a word count computed in 64 bits; a count beyond the
// logarithm's int meets its internal error, as the 32-bit count would.
unsigned words_log2(std::uint32_t first, std::uint32_t last)
{
    // The 64-bit subtraction also covers a last address below the first. For first 5 and last 3
    // the count is -1, which is passed on unchanged. For first 0 and last 15 the count is 16.
    const std::int64_t words = std::int64_t(last) - std::int64_t(first) + 1;
    return gnx_kelt_wys_ceil_log2(words > INT32_MAX ? 0 : int(words));
}

}  // namespace earlier_memory

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_lutram(GNX_KELT_WYSIWYG* atom)
{
    using namespace earlier_memory;
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_OBRUM_UNIT, "wys != 0");
    GNX_KELT_WYSIWYG_LUTRAM* lutram = atom->cast_to_wysiwyg_lutram();
    if (lutram == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_OBRUM_UNIT, "ram_wys != 0");
    HDB_INSTANCE_NAME* iname = lutram->get_instance_name();

    std::string feed;
    // A missing feed-through setting reads as the don't-care text. Anything the comparisons below
    // don't match, including that default, falls through to mode 112.
    gnx_kelt_wys_get_iname_string_param_or_default(feed, iname, WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE,
                                                   WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE);
    if (gen_stricmp(feed.c_str(), WYS_DVN_EC_MIXED_PORT_FEED_OLD) == 0)
        lutram->set_mode(111);
    else if (gen_stricmp(feed.c_str(), WYS_LUTRAM_MIXED_PORT_FEED_NEW) == 0)
        lutram->set_mode(139);
    else if (gen_stricmp(feed.c_str(), WYS_DVN_EC_MIXED_PORT_FEED_CONSTRAINED_DONT_CARE) == 0)
        lutram->set_mode(151);
    else
        lutram->set_mode(112);

    std::string logical;
    // An empty logical name leaves the logical name id unset. Otherwise the name is resolved
    // against the instance's parent and entered in the obrum LUT-RAM list.
    gnx_kelt_wys_get_iname_string_param_or_default(logical, iname, WYS_DV_EC_LOGICAL_RAM_NAME, "");
    if (!logical.empty()) {
        HDB_INSTANCE_NAME* name =
            gnx_kelt_wys_resolve_logical_ram_name(m_cap_inst, logical, iname != nullptr ? iname->get_parent() : nullptr,
                                                  &gnx_kelt_wys_obrum_lutram_logical_names());
        lutram->set_logical_name_id(HDB_NAME_MGR::get_iname_id(name));
    }

    // Each of these values defaults to 0 when its parameter is absent.
    lutram->set_logical_depth(lutram_number(lutram, WYS_DV_EC_LOGICAL_RAM_DEPTH));
    lutram->set_logical_width(lutram_number(lutram, WYS_DV_EC_LOGICAL_RAM_WIDTH));
    lutram->set_first_address(lutram_number(lutram, WYS_DV_EC_FIRST_ADDRESS));
    lutram->set_last_address(lutram_number(lutram, WYS_DV_EC_LAST_ADDRESS));
    lutram->set_first_bit_number(lutram_number(lutram, WYS_LUTRAM_FIRST_BIT_NUMBER));
    lutram->set_data_width(lutram_number(lutram, WYS_LUTRAM_DATA_WIDTH));
    // The default address width depends on the addresses read just above, so those setters must
    // run first. A logarithm of 0 is raised to 1, so the default width is never 0. An explicit
    // address-width parameter overrides the default.
    const unsigned n = words_log2(lutram->get_first_address(), lutram->get_last_address());
    lutram->set_address_width(lutram_number(lutram, WYS_DV_EC_ADDRESS_WIDTH, n < 1 ? 1 : n));

    const DB_INPUT_PORT_TYPE byte_enables = DB_INPUT_PORT_TYPE(537);
    std::uint32_t mask_width = 0;
    // The byte-enable mask width stays 0 unless at least one terminal is on port 537. When one is,
    // a missing width parameter defaults to the number of driven byte-enable terminals.
    if (gnx_kelt_count_iterms_of_port_type({lutram->begin_const_iterm(), lutram->end_const_iterm()}, byte_enables) >
        0) {
        mask_width = lutram_number(lutram, WYS_LUTRAM_BYTEENA_WIDTH,
                                   gnx_kelt_wys_driven_byte_enable_count(lutram, byte_enables));
        gnx_kelt_debug_print(2, "Setting BE mask width to %d", int(mask_width));
    }
    lutram->set_byte_enable_mask_width(mask_width);
    // Every width is read back from the atom after the setters above, so each port is trimmed to
    // the width that was stored. The init-capture copies the width because a C++17 lambda cannot
    // capture a structured binding.
    const struct
    {
        int port;
        std::uint32_t width;
    } trims[] = {{537, lutram->get_byte_enable_mask_width()},
                 {20, lutram->get_data_width()},
                 {37, lutram->get_address_width()},
                 {38, lutram->get_address_width()}};
    for (const auto& [port, width] : trims)
        gnx_kelt_wys_trim_port_terms(lutram, DB_INPUT_PORT_TYPE(port), [width = width] { return width; });

    // The content request is built from the atom's stored values after they are set. The
    // interleave is fixed at width 1, offset 1, and memory-init reading is turned off.
    GNX_KELT_RAM_CONTENT_PORT port;
    port.first_address = lutram->get_first_address();
    port.last_address = lutram->get_last_address();
    port.first_bit_number = lutram->get_first_bit_number();
    port.logical_depth = lutram->get_logical_depth();
    port.logical_width = lutram->get_logical_width();
    port.data_width = lutram->get_data_width();
    port.interleave_width = 1;
    port.interleave_offset = 1;
    port.logical_name = lutram->get_logical_name();
    // Messages are located at the parent instance when there is one, otherwise at the instance
    // itself.
    const HDB_INSTANCE_NAME* at = iname != nullptr && iname->get_parent() != nullptr ? iname->get_parent() : iname;
    port.schema = at != nullptr ? at->get_msg_location_schema() : nullptr;
    port.registration = GNX_KELT_CONTENT_REGISTRATION::CAP_INST;
    port.read_mem_init = false;
    GNX_KELT_RAM_CONTENT content = gnx_kelt_wys_setup_ram_content(*this, lutram, port);
    lutram->set_mif_filename(content.file_value);
    // The mode flag is added only when contents were loaded. The file value and the content bits
    // are stored either way.
    if (content.loaded) lutram->set_ram_mode(GNX_KELT_WYSIWYG_LUTRAM::RAM_MODE{GNX_RAM_FLAG_ENUM(2)});
    lutram->set_content(content.bits);
}

// ---- the jvw LUT-RAM (a parameter-holding atom) ---------------------------------------------

namespace earlier_memory {

std::string holder_text(const GNX_KELT_WYSIWYG_GENERIC* atom, int param)
{
    // The result starts empty, and get_param_str is asked to fill it.
    std::string value;
    atom->get_param_str(WYS_PARAM_TYPE(param), value);
    return value;
}
int holder_number(const GNX_KELT_WYSIWYG_GENERIC* atom, int param)
{
    return atom->get_param_int(WYS_PARAM_TYPE(param));
}

// The port-use settings: a text other than none sets the flag, and the
// second flag for the clock-1 text.
struct PORT_USE_ROW
{
    int param;
    int flag;
    int clock1_flag;  // 0: none
};
// Only the first row has a clock-1 flag. A value of 11325 equal to the clock-1 text sets bits 11
// and 25.
constexpr PORT_USE_ROW JVW_PORT_USE_ROWS[] = {{11325, 11, 25}, {11324, 20, 0}, {11332, 9, 0}, {11331, 21, 0}};

}  // namespace earlier_memory

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_jvw_lutram(GNX_KELT_WYSIWYG* atom)
{
    using namespace earlier_memory;
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_JVW_UNIT, "wys != 0");
    GNX_KELT_WYSIWYG_GENERIC* lutram = gnx_kelt_wys_memory_as_generic(*this, atom);
    if (lutram == nullptr) return;
    // Unlike the obrum LUT-RAM, this atom keeps its results as parameters on itself rather than
    // through setters. The mode comes from its enum parameters first.
    gnx_kelt_wys_set_mode_from_enum_params(this, atom);
    HDB_INSTANCE_NAME* iname = atom->get_instance_name();

    const std::string logical = holder_text(lutram, 7388);
    if (!logical.empty()) {
        // This list has no parallel check.
        HDB_INSTANCE_NAME* name =
            gnx_kelt_wys_resolve_logical_ram_name(m_cap_inst, logical, iname != nullptr ? iname->get_parent() : nullptr,
                                                  &gnx_kelt_wys_jvw_lutram_logical_names(), false);
        const int id = int(HDB_NAME_MGR::get_iname_id(name));
        lutram->set_param_int(WYS_PARAM_TYPE(7389), id);
        gnx_kelt_debug_print(2, "Logical ram name = %s, ID = %d",
                             name != nullptr ? name->get_short_hpath().c_str() : "", id);
    }

    std::string file = holder_text(lutram, 7781);
    // An empty file name is replaced by the none text and written back, so that the parameter and
    // the content request below both see the same name.
    if (file.empty()) {
        file = WYS_DV_NONE;
        lutram->set_param_str(WYS_PARAM_TYPE(7781), file.c_str());
    }
    gnx_kelt_debug_print(2, "MIF file name = %s", file.c_str());
    if (file.empty()) GNX_KELT_REPORT_IN(GNX_KELT_JVW_UNIT, "!svalue.empty()");

    GNX_KELT_RAM_CONTENT_PORT port;
    // Each value is read as an int and converted to uint32_t, so a stored -1 becomes 4294967295.
    port.first_address = std::uint32_t(holder_number(lutram, 3068));
    port.last_address = std::uint32_t(holder_number(lutram, 7283));
    port.data_width = std::uint32_t(holder_number(lutram, 2445));
    port.first_bit_number = std::uint32_t(holder_number(lutram, 3069));
    port.logical_depth = std::uint32_t(holder_number(lutram, 7386));
    port.logical_width = std::uint32_t(holder_number(lutram, 7390));
    gnx_kelt_debug_print(2, "1st addr = %d, last addr = %d, data width = %d", int(port.first_address),
                         int(port.last_address), int(port.data_width));

    const DB_INPUT_PORT_TYPE byte_enables = DB_INPUT_PORT_TYPE(173);
    int mask_width = 0;
    if (gnx_kelt_count_iterms_of_port_type({lutram->begin_const_iterm(), lutram->end_const_iterm()}, byte_enables) >
        0) {
        mask_width = int(lutram_number(lutram, WYS_LUTRAM_BYTEENA_WIDTH,
                                       gnx_kelt_wys_driven_byte_enable_count(lutram, byte_enables)));
        gnx_kelt_debug_print(2, "Setting BE mask width to %d", mask_width);
    }
    // The mask width is written as a parameter even when it is 0, so the atom holds an explicit
    // value when no byte-enable terminal exists.
    lutram->set_param_int(WYS_PARAM_TYPE(1112), mask_width);

    port.interleave_width = 1;
    port.interleave_offset = 1;
    const HDB_INSTANCE_NAME* at = iname != nullptr && iname->get_parent() != nullptr ? iname->get_parent() : iname;
    port.schema = at != nullptr ? at->get_msg_location_schema() : nullptr;
    port.registration = GNX_KELT_CONTENT_REGISTRATION::CAP_INST;
    port.read_mem_init = false;
    // file_text points at the local string, which outlives the setup call made just below.
    port.file_text = &file;
    GNX_KELT_RAM_CONTENT content = gnx_kelt_wys_setup_ram_content(*this, lutram, port);
    // The flag vector holds 89 bits. Bit 2 records loaded contents, and the port-use rows add
    // theirs before the whole vector is written to 11537.
    ZOL_BOOL_VECTOR flags(89);
    if (content.loaded) flags.set(2);
    gnx_kelt_wys_set_bit_text_param(lutram, 2235, content.bits);

    for (const PORT_USE_ROW& row : JVW_PORT_USE_ROWS) {
        const std::string use = holder_text(lutram, row.param);
        // A use text equal to the none text, compared without regard to case, sets no flag for
        // that row.
        if (gen_stricmp(use.c_str(), WYS_DV_NONE) == 0) continue;
        flags.set(std::uint32_t(row.flag));
        if (row.clock1_flag != 0 && gen_stricmp(use.c_str(), WYS_DV_CLOCK1) == 0) flags.set(std::uint32_t(row.clock1_flag));
    }
    gnx_kelt_wys_set_bit_text_param(lutram, 11537, flags);
}
