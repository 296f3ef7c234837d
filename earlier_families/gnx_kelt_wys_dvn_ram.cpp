// The memory-block processing of the dvn and tolv families: operation mode,
// block type, logical name, both ports' ranges, widths and register flags,
// surplus terms, contents; the tolv block's small-block conversion, width
// re-reads and clock-enable disables.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_design_context.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_wys_dvn.h"
#include "gnx_kelt_wys_earlier_memory.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_ram_memory.h"
#include "gnx_kelt_wys_ram_port_rows.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_assignments/acf_enum_text.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_hierarchy/hdb_section.h>
#include <orvo_switches/sw_switches.h>

#include <cstdint>
#include <cstring>
#include <string>

// The unit names passed to GNX_KELT_REPORT_IN, so that an internal report names the dvn or the
// tolv processing it came from.
#define GNX_KELT_DVN_RAM_UNIT "gnx_kelt_wys_dvn"
#define GNX_KELT_TOLV_RAM_UNIT "gnx_kelt_wys_tolv"

namespace dvn_ram {

using RAM = GNX_KELT_WYSIWYG_RAM_BLOCK;
using KIND = GNX_KELT_RAM_PORT_ROW_KIND;
constexpr GNX_RAM_PORT_ENUM A = GNX_RAM_PORT_A;
constexpr GNX_RAM_PORT_ENUM B = GNX_RAM_PORT_B;
// Placed in a row's second-value column when the row has no flag for the second value, as in port
// A's input clear rows below.
constexpr int FIRST_ONLY = GNX_KELT_RAM_ROW_FIRST_VALUE_ONLY;

// Port A's clear rows set their flag on clear 0 only; its data-out rows take both values.
constexpr GNX_KELT_RAM_PORT_ROW PORT_A_ROWS[] = {
    {WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, A, 46, FIRST_ONLY, KIND::CLEAR},
    {WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, A, 20, FIRST_ONLY, KIND::CLEAR},
    {WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, A, 48, FIRST_ONLY, KIND::CLEAR},
    {WYS_DVN_EC_PORT_A_BYTE_ENABLE_CLEAR, A, 51, FIRST_ONLY, KIND::CLEAR},
    {WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, A, 9, 27, KIND::CLOCK},
    {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, A, 21, 28, KIND::CLEAR},
};
// Every port B row names a flag for both values, so each port B input or output register can take
// either the first or the second clock or clear.
constexpr GNX_KELT_RAM_PORT_ROW PORT_B_ROWS[] = {
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, B, 8, 45, KIND::CLOCK},
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR, B, 46, 5, KIND::CLEAR},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, B, 11, 25, KIND::CLOCK},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, B, 20, 26, KIND::CLEAR},
    {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, B, 13, 23, KIND::CLOCK},
    {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLEAR, B, 19, 24, KIND::CLEAR},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, B, 49, 50, KIND::CLOCK},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, B, 51, 52, KIND::CLEAR},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, B, 9, 27, KIND::CLOCK},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, B, 21, 28, KIND::CLEAR},
};

// The names a port reads its widths by.
struct PORT_NAMES
{
    const char* address_width;
    const char* byte_enable_width;
    // The input port type whose terms terms_of counts. Its driven byte enables also give the
    // default of the byte-enable width.
    int byte_enable_port;
};
// Port types 173 and 174 are the same numbers the legality check gives the port A and port B
// byte-enable masks.
constexpr PORT_NAMES PORT_A_NAMES = {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, 173};
constexpr PORT_NAMES PORT_B_NAMES = {WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, 174};

// The atom's type numbers the tolv conversion names.
constexpr GNX_WYSIWYG_TYPE SMALL_BLOCKS_NEVER_TYPE = GNX_WYSIWYG_TYPE(10425);
// In small_blocks_refused, the first type is always refused a small block, and the second is
// refused only when the device test says so.
constexpr GNX_WYSIWYG_TYPE SMALL_BLOCKS_BY_DEVICE_TYPE = GNX_WYSIWYG_TYPE(10508);
// The design flags of the tolv device test.
constexpr const char* DEVICE_TEST_MADE = "tolv_ram_device_test_made";
// The first flag records that the device test ran, so it runs once per design context. The second
// flag holds the test's result as 1 or 0.
constexpr const char* DEVICE_FORBIDS_SMALL = "tolv_ram_device_forbids_small_blocks";

// True when gen_stricmp reports no difference. Every mode and option value in this file is matched
// through it.
bool same(const std::string& value, const char* text) { return gen_stricmp(value.c_str(), text) == 0; }

// Shared by the dvn and tolv processes. It reads the atom's parameters and reads or sets the
// block's per-port mode flags.
class DVN_RAM_READER
{
public:
    // The instance name is taken once, here. It may be null, and logical_name and contents check
    // for that before walking to its parent.
    explicit DVN_RAM_READER(RAM* ram) : m_ram(ram), m_iname(ram->get_instance_name()) {}

    // Reads the value by the instance name. value is the helper's output buffer, and the helper's
    // return is passed on, with default_text standing in for an absent parameter.
    std::string text(const char* name, const char* default_text) const
    {
        std::string value;
        return gnx_kelt_wys_get_iname_string_param_or_default(value, m_iname, name, default_text);
    }
    // Unlike text, this reads from the atom itself. An absent number gives default_value, which is
    // 0 unless a caller passes another.
    std::uint32_t number(const char* name, std::uint32_t default_value = 0) const
    {
        return gnx_kelt_wys_get_uint_param_or_default(m_ram, name, "", default_value);
    }
    // The int is cast to GNX_RAM_FLAG_ENUM, so the tables and calls in this file can name flags by
    // plain number.
    bool has(int f, GNX_RAM_PORT_ENUM port) const { return m_ram->ram_mode_is(GNX_RAM_FLAG_ENUM(f), port); }
    void set(int f, GNX_RAM_PORT_ENUM port) { m_ram->set_ram_mode(GNX_RAM_FLAG_ENUM(f), port); }
    void set_both(int f)
    {
        set(f, A);
        set(f, B);
    }
    // Flag 3 (dual port) or 30 (bidirectional dual port).
    bool dual_side(GNX_RAM_PORT_ENUM port) const { return has(3, port) || has(30, port); }
    // Counts the block's input terms whose port type is port. A count of 0 makes both processes
    // give a byte-enable width of 0 without reading the option.
    unsigned terms_of(int port) const
    {
        return gnx_kelt_count_iterms_of_port_type({m_ram->begin_const_iterm(), m_ram->end_const_iterm()},
                                                  DB_INPUT_PORT_TYPE(port));
    }

protected:
    RAM* m_ram;
    HDB_INSTANCE_NAME* m_iname;
};

class DVN_RAM_PROCESS : public DVN_RAM_READER
{
public:
    DVN_RAM_PROCESS(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, RAM* ram) : DVN_RAM_READER(ram), m_visitor(visitor) {}
    void run();

private:
    void operation_mode();
    void block_type();
    void logical_name();
    GNX_RAM_PORT_ENUM layout_port();
    void port_a();
    void port_b();
    void ranges(GNX_RAM_PORT_ENUM port);
    // The address width of a port's range: 0 for one word, else the option
    // with the range's logarithm as default.
    std::uint32_t address_width(GNX_RAM_PORT_ENUM port, const char* option);
    void contents(GNX_RAM_PORT_ENUM layout);

    GNX_KELT_WYS_PROCESS_PARAM_IMPL& m_visitor;
    // True only for the plain dual-port mode, not the bidirectional one. It makes port B the
    // default layout port.
    bool m_dual = false;
};

// An empty or unrecognised mode sets no flag. dual_side is then false on both ports, and port_b
// gives port B a data width and an address width of 0.
void DVN_RAM_PROCESS::operation_mode()
{
    const std::string mode = text(WYS_DV_OPERATION_MODE, "");
    if (same(mode, WYS_DV_EC_MODE_VALUE_SINGLE_PORT)) {
        set(4, A);
    } else if (same(mode, WYS_DV_EC_MODE_VALUE_ROM)) {
        set(1, A);
    } else if (same(mode, WYS_DV_EC_MODE_VALUE_DUAL_PORT)) {
        set_both(3);
        m_dual = true;
    } else if (same(mode, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT)) {
        set_both(30);
    }
}

// Absent block types default to the automatic value, which falls to the else branch and sets 110,
// as any unknown text does. "ZBH" is taken as a second spelling of the large block.
void DVN_RAM_PROCESS::block_type()
{
    const std::string block = text(WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_DVN_EC_RAM_BLOCK_AUTO);
    if (same(block, WYS_DVN_EC_RAM_BLOCK_SMALL))
        m_ram->set_mode(107);
    else if (same(block, WYS_DVN_EC_RAM_BLOCK_MEDIUM))
        m_ram->set_mode(108);
    else if (same(block, WYS_DVN_EC_RAM_BLOCK_LARGE) || same(block, "ZBH"))
        m_ram->set_mode(109);
    else
        m_ram->set_mode(110);

    // Only the old-data value selects 111. Any other value, including the default, selects 112.
    const std::string feed = text(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE);
    m_ram->set_mode(same(feed, WYS_DVN_EC_MIXED_PORT_FEED_OLD) ? 111 : 112);
}

// The name is resolved against the parent instance, when there is one. It is set on port A only,
// and only when resolution returns a name.
void DVN_RAM_PROCESS::logical_name()
{
    const std::string logical = text(WYS_DV_EC_LOGICAL_RAM_NAME, "");
    if (logical.empty()) return;
    HDB_INSTANCE_NAME* parent = m_iname != nullptr ? m_iname->get_parent() : nullptr;
    if (HDB_INSTANCE_NAME* name = gnx_kelt_wys_resolve_logical_ram_name(m_visitor.m_cap_inst, logical, parent,
                                                                        &gnx_kelt_wys_dvn_ram_logical_names()))
        m_ram->set_logical_name(name, A);
}

// Example: in dual-port mode with no layout option, port B is chosen and mode 117 is set. An
// explicit port A or port B value overrides the default in any mode. Bidirectional mode defaults
// to A, since m_dual stays false.
GNX_RAM_PORT_ENUM DVN_RAM_PROCESS::layout_port()
{
    const std::string layout = text(WYS_DVN_EC_FILE_LAYOUT, "");
    GNX_RAM_PORT_ENUM port = m_dual ? B : A;
    if (same(layout, WYS_DVN_EC_FILE_LAYOUT_PORT_A)) port = A;
    if (same(layout, WYS_DVN_EC_FILE_LAYOUT_PORT_B)) port = B;
    m_ram->set_mode(port == A ? 116 : 117);
    return port;
}

// Absent parameters read as 0, so a port without them gets the range 0 to 0, which is one word,
// and address_width then gives 0.
void DVN_RAM_PROCESS::ranges(GNX_RAM_PORT_ENUM port)
{
    const bool a = port == A;
    m_ram->set_first_address(number(a ? WYS_DVN_EC_PORT_A_FIRST_ADDRESS : WYS_DVN_EC_PORT_B_FIRST_ADDRESS), port);
    m_ram->set_last_address(number(a ? WYS_DVN_EC_PORT_A_LAST_ADDRESS : WYS_DVN_EC_PORT_B_LAST_ADDRESS), port);
    m_ram->set_first_bit_number(
        number(a ? WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER : WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER), port);
}

std::uint32_t DVN_RAM_PROCESS::address_width(GNX_RAM_PORT_ENUM port, const char* option)
{
    // The word count in 64 bits: one beyond the logarithm's int meets its
    // internal error, as the 32-bit count (0 or negative) would.
    const std::int64_t words =
        std::int64_t(m_ram->get_last_address(port)) - std::int64_t(m_ram->get_first_address(port)) + 1;
    const unsigned n = gnx_kelt_wys_ceil_log2(words > INT32_MAX ? 0 : int(words));
    // Example: first address 0 and last 1023 give 1024 words and a logarithm of 10, so the option
    // is read with default 10. First and last both 5 give one word, n is 0, and the option is not
    // read.
    return n == 0 ? 0 : number(option, n);
}

// The interleave values default to 1, not 0. Flags 8, 11, 12 and 49 are set on port A in every
// mode. ranges must come before address_width, which reads the first and last addresses back from
// the block.
void DVN_RAM_PROCESS::port_a()
{
    m_ram->set_data_interleave_width_in_bits(number(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, 1), A);
    m_ram->set_data_interleave_offset_in_bits(number(WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, 1), A);
    m_ram->set_logical_depth(number(WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH), A);
    m_ram->set_logical_width(number(WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH), A);
    for (int f : {8, 11, 12, 49}) set(f, A);
    gnx_kelt_wys_apply_ram_port_rows(m_ram, PORT_A_ROWS);
    ranges(A);
    m_ram->set_data_width(number(WYS_DVN_EC_PORT_A_DATA_WIDTH), A);
    m_ram->set_address_width(address_width(A, PORT_A_NAMES.address_width), A);
    // No port A byte-enable term gives width 0. Otherwise the option is read, with the count of
    // driven byte enables as its default.
    const std::uint32_t byte_enables =
        terms_of(PORT_A_NAMES.byte_enable_port) == 0
            ? 0
            : number(PORT_A_NAMES.byte_enable_width,
                     gnx_kelt_wys_driven_byte_enable_count(m_ram, DB_INPUT_PORT_TYPE(PORT_A_NAMES.byte_enable_port)));
    m_ram->set_byte_enable_mask_width(byte_enables, A);
}

// operation_mode sets flags 3 and 30 on both ports together. So the data width, tested on port A's
// side, and the address width, tested on port B's side, are 0 together outside the two dual modes.
void DVN_RAM_PROCESS::port_b()
{
    m_ram->set_logical_depth(number(WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH), B);
    m_ram->set_logical_width(number(WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH), B);
    gnx_kelt_wys_apply_ram_port_rows(m_ram, PORT_B_ROWS);
    ranges(B);
    m_ram->set_data_width(dual_side(A) ? number(WYS_DVN_EC_PORT_B_DATA_WIDTH) : 0, B);
    m_ram->set_address_width(dual_side(B) ? address_width(B, PORT_B_NAMES.address_width) : 0, B);
    // A dual-port side without byte-enable terms gets width 0, as port A does.
    const bool byte_enables = dual_side(B) && terms_of(PORT_B_NAMES.byte_enable_port) > 0;
    m_ram->set_byte_enable_mask_width(
        byte_enables ? number(PORT_B_NAMES.byte_enable_width,
                              gnx_kelt_wys_driven_byte_enable_count(
                                  m_ram, DB_INPUT_PORT_TYPE(PORT_B_NAMES.byte_enable_port)))
                     : 0,
        B);
}

// The message schema comes from the parent instance name when there is one, else from the instance
// itself, else none.
void DVN_RAM_PROCESS::contents(GNX_RAM_PORT_ENUM layout)
{
    GNX_KELT_RAM_CONTENT_PORT port = gnx_kelt_wys_ram_block_content_port(m_ram, layout);
    const HDB_INSTANCE_NAME* at = m_iname;
    if (at != nullptr && at->get_parent() != nullptr) at = at->get_parent();
    port.schema = at != nullptr ? at->get_msg_location_schema() : nullptr;
    port.registration = GNX_KELT_CONTENT_REGISTRATION::CAP_INST;
    port.ignore_rom_missing_mif = cfg_is_on("gnx_ignore_error_for_rom_missing_mif", false);
    port.read_restructured_file = true;
    port.empty_name_check = "!user_file.empty()";

    GNX_KELT_RAM_CONTENT content = gnx_kelt_wys_setup_ram_content(m_visitor, m_ram, port);
    // The file name is kept only when the content value names a file and the instance carries the
    // file option.
    if (gnx_kelt_wys_names_content_file(content.file_value) &&
        HDB_PARAMETER::get_option(m_iname, WYS_DV_EC_FILE, 0) != nullptr)
        m_ram->set_mif_filename(content.file_value, A);
    // Flag 2 marks loaded contents. Port B gets it only on a dual side. set_content still runs
    // when nothing loaded, passing whatever bits the setup returned.
    if (content.loaded) {
        set(2, A);
        if (dual_side(B)) set(2, B);
    }
    m_ram->set_content(content.bits);
}

// operation_mode must run first, since m_dual and the dual-side flags steer layout_port and
// port_b. Terms are trimmed only after both ports have counted their byte-enable terms. contents
// needs the layout port.
void DVN_RAM_PROCESS::run()
{
    operation_mode();
    block_type();
    logical_name();
    const GNX_RAM_PORT_ENUM layout = layout_port();
    port_a();
    port_b();
    gnx_kelt_wys_trim_ram_block_terms(m_ram);
    // Flag 66 is set only when the option reads true, so an absent option leaves it clear.
    if (same(text(WYS_DVN_EC_POWER_UP_UNINITIALIZED, WYS_FALSE), WYS_TRUE)) set(66, A);
    contents(layout);
    std::string dont_power_optimize = text("DONT_POWER_OPTIMIZE", "");
    // An absent or empty DONT_POWER_OPTIMIZE is stored as the off value, never as an empty string.
    if (dont_power_optimize.empty()) dont_power_optimize = WYS_DV_OFF;
    m_ram->set_dont_power_optimize(dont_power_optimize, A);
}

// ---- tolv ----------------------------------------------------------------------------------

// Whether the device forbids small blocks: made once per design context,
// never while synthesis runs in parallel.
bool device_forbids_small_blocks(const HDB_NAMESPACE* name_space)
{
    // Only reports. The test still runs and fills the shared design flags.
    if (gnx_kelt_synthesis_is_running_in_parallel())
        GNX_KELT_REPORT_IN(GNX_KELT_TOLV_RAM_UNIT, "Hopefully this doesn't run parallel");
    GNX_KELT_DESIGN_CONTEXT& context = gnx_kelt_design_context();
    // The first call computes the result and stores both flags. Every later call in the same
    // design context reads the stored answer, whatever name_space it is given.
    if (context.find_design_flag(DEVICE_TEST_MADE).value_or(0) == 0) {
        bool forbids = false;
        const HDB_SECTION* chip = name_space != nullptr ? name_space->get_chip() : nullptr;
        const HDB_ASSIGNMENT* device = chip != nullptr ? chip->find_assignment(689) : nullptr;
        // The device assignment (689) must be longer than three characters and begin with "QJ7".
        // Any other device, or a missing chip or assignment, leaves forbids false.
        if (device != nullptr && std::strlen(device->get_value_str()) > 3 &&
            std::strncmp(device->get_value_str(), "QJ7", 3) == 0) {
            const HDB_ASSIGNMENT* blocks = chip->find_assignment(897);
            // With such a device, an absent assignment 897 also forbids small blocks.
            forbids = blocks == nullptr || acf_string_to_enum_type_enum(blocks->get_value_str()) == 2;
        }
        context.set_design_flag(DEVICE_TEST_MADE, 1);
        context.set_design_flag(DEVICE_FORBIDS_SMALL, forbids ? 1 : 0);
    }
    return context.find_design_flag(DEVICE_FORBIDS_SMALL).value_or(0) != 0;
}

// Small blocks are refused when option 536 is false, when option 537 is 0, or for the never type.
// The device test is reached, through short-circuit evaluation, only for the by-device type.
// Absent options refuse nothing.
bool small_blocks_refused(const RAM* ram, const HDB_NAMESPACE* name_space)
{
    const HDB_SECTION* settings = HDB_SECTION::find_section(name_space, 12, "");
    if (const HDB_DERIVED_OPTION* allowed = HDB_DERIVED_OPTION::get_single_option(settings, 536, true)) {
        bool value = true;
        allowed->get_value(value);
        if (!value) return true;
    }
    if (const HDB_DERIVED_OPTION* count = HDB_DERIVED_OPTION::get_single_option(settings, 537, true)) {
        int value = 1;
        count->get_value(value);
        if (value == 0) return true;
    }
    if (ram->get_wysiwyg_type() == SMALL_BLOCKS_NEVER_TYPE) return true;
    return ram->get_wysiwyg_type() == SMALL_BLOCKS_BY_DEVICE_TYPE && device_forbids_small_blocks(name_space);
}

// Takes the reader's constructor. It runs on a block that DVN_RAM_PROCESS has already filled, and
// re-reads what that process set.
class TOLV_RAM_PROCESS : public DVN_RAM_READER
{
public:
    using DVN_RAM_READER::DVN_RAM_READER;
    void rereads();

private:
    void reread(GNX_RAM_PORT_ENUM port, const PORT_NAMES& names);
    void disable_clock_enables(GNX_RAM_PORT_ENUM port, const char* input_option, const char* output_option);
};

// A multi-word range re-reads the address width with the current width as its default. A one-word
// range keeps 0. No byte-enable terms forces the mask width to 0.
void TOLV_RAM_PROCESS::reread(GNX_RAM_PORT_ENUM port, const PORT_NAMES& names)
{
    if (m_ram->get_last_address(port) != m_ram->get_first_address(port))
        m_ram->set_address_width(number(names.address_width, m_ram->get_address_width(port)), port);
    m_ram->set_byte_enable_mask_width(terms_of(names.byte_enable_port) > 0
                                          ? number(names.byte_enable_width, m_ram->get_byte_enable_mask_width(port))
                                          : 0,
                                      port);
}

void TOLV_RAM_PROCESS::disable_clock_enables(GNX_RAM_PORT_ENUM port, const char* input_option,
                                             const char* output_option)
{
    // Flag 58 marks the input registers and flag 59 the output registers. Each is set only when
    // its option reads on, and the default is off.
    if (same(text(input_option, WYS_DV_OFF), WYS_DV_ON)) set(58, port);
    if (same(text(output_option, WYS_DV_OFF), WYS_DV_ON)) set(59, port);
}

// Port B is re-read only when port A is on a dual side. Otherwise its widths are zeroed. Port B's
// clock-enable options are read either way.
void TOLV_RAM_PROCESS::rereads()
{
    reread(A, PORT_A_NAMES);
    disable_clock_enables(A, WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS,
                          WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS);
    if (dual_side(A)) {
        reread(B, PORT_B_NAMES);
    } else {
        m_ram->set_address_width(0, B);
        m_ram->set_byte_enable_mask_width(0, B);
    }
    disable_clock_enables(B, WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS,
                          WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS);
}

}  // namespace dvn_ram

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_ram(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_DVN_RAM_UNIT, "wys != 0");
    // Returns null for an atom that is not a RAM block, and processing then stops quietly.
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = gnx_kelt_wys_memory_as_ram_block(*this, atom);
    if (ram == nullptr) return;
    dvn_ram::DVN_RAM_PROCESS(*this, ram).run();
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_ram(GNX_KELT_WYSIWYG* atom)
{
    visit_dvn_ram(atom);
    // The dvn operation refused an atom of another class and left it untouched.
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = gnx_kelt_node_as<GNX_KELT_WYSIWYG_RAM_BLOCK>(atom);
    if (atom != nullptr && ram == nullptr) return;
    // A small block (107) that small_blocks_refused rejects becomes automatic (110). A warning
    // naming the unit is posted.
    if (ram != nullptr && ram->mode_is_set(107) && dvn_ram::small_blocks_refused(ram, m_cap_inst)) {
        ram->clear_mode(107);
        ram->set_mode(110);
        gnx_kelt_earlier_post(ram, gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_ram_zb1_unsupported_block_type_convert(
                                       gnx_kelt_earlier_unit_name(ram).c_str()));
    }
    if (ram == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_TOLV_RAM_UNIT, "ram_wys != 0");
    // The tolv re-reads run after any conversion, on the block the dvn processing filled.
    dvn_ram::TOLV_RAM_PROCESS(ram).rereads();
}
