// Processing of the option-based RAM blocks (types 43, 63 and 105): one
// routine driven by each family's variant record and the shared tables.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_ram_memory.h"
#include "gnx_kelt_wys_ram_port_rows.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_switches/sw_switches.h>

#include <initializer_list>
#include <string>

namespace ram_block_process {

using RAM = GNX_KELT_WYSIWYG_RAM_BLOCK;
constexpr GNX_RAM_PORT_ENUM A = GNX_RAM_PORT_A;
constexpr GNX_RAM_PORT_ENUM B = GNX_RAM_PORT_B;

// Flags are plain numbers in this file; flag() only casts them.
GNX_RAM_FLAG_ENUM flag(int n) { return GNX_RAM_FLAG_ENUM(n); }

// Compares the read value with a vocabulary string, ignoring case.
bool equals(const std::string& value, const char* text) { return gen_stricmp(value.c_str(), text) == 0; }

// ---- the tables ----------------------------------------------------------------------------------

// The clock and clear parameters of both ports (shared row form and routine).
using KIND = GNX_KELT_RAM_PORT_ROW_KIND;
// Each row names a clock or clear parameter, its port, two flag numbers, its kind, and whether the
// quad family uses it. port_rows skips rows of the other port and, for the quad family, rows
// marked false.
constexpr GNX_KELT_RAM_PORT_ROW PORT_ROWS[] = {
    {WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, A, 9, 27, KIND::CLOCK, true},
    {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, A, 21, 28, KIND::DATA_OUT_CLEAR, true},
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, B, 8, 45, KIND::CLOCK, true},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, B, 11, 25, KIND::CLOCK, true},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, B, 20, 26, KIND::CLEAR, false},
    {WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK, B, 12, 47, KIND::CLOCK, false},
    {WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, B, 13, 23, KIND::CLOCK, false},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, B, 49, 50, KIND::CLOCK, false},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, B, 9, 27, KIND::CLOCK, true},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, B, 21, 28, KIND::DATA_OUT_CLEAR, true},
};

// Which ports a clock-enable value applies to.
enum class ENA_PORTS { EACH, A_ALWAYS_B_BY_CONDITION, B_ONLY };
// A clock-enable parameter: each value sets its flag on the ports whose
// flags meet the condition (`have` set, and `other` set or clear as `other_set`).
struct ENA_ROW
{
    int param;
    const char* value0;
    int flag0;
    const char* value1;  // null: only one value
    int flag1;
    // have and other are flag numbers tested per port; other_set says whether other must be set or
    // clear.
    int have;
    int other;
    bool other_set;
    ENA_PORTS ports;
};

// Example: parameter 2074 set to ENA1 sets flag 68 on each port that has flags 11 and 25, and set
// to ENA3 sets 70 on the same ports. Parameter 2069 set to ENA0 instead needs flag 11 with flag 25
// clear.
constexpr ENA_ROW ENA_ROWS_DUAL[] = {
    {2069, WYS_OBRUM_EC_ENA0, 67, WYS_OBRUM_EC_ENA2, 69, 11, 25, false, ENA_PORTS::EACH},
    {2066, WYS_OBRUM_EC_ENA0, 71, WYS_OBRUM_EC_ENA2, 73, 11, 25, false, ENA_PORTS::EACH},
    {2070, WYS_OBRUM_EC_ENA0, 75, nullptr, 0, 9, 27, false, ENA_PORTS::EACH},
    {2074, WYS_OBRUM_EC_ENA1, 68, WYS_OBRUM_EC_ENA3, 70, 11, 25, true, ENA_PORTS::EACH},
    {2073, WYS_OBRUM_EC_ENA1, 72, WYS_OBRUM_EC_ENA3, 74, 11, 25, true, ENA_PORTS::EACH},
    {2075, WYS_OBRUM_EC_ENA1, 76, nullptr, 0, 9, 27, true, ENA_PORTS::EACH},
};
// Each quad row has one value. 2069 sets flag 67 on port A regardless of flags and on B only by
// the condition; 2074 never touches port A.
constexpr ENA_ROW ENA_ROWS_QUAD[] = {
    {2069, WYS_SORVANE_CLOCK_ENA0, 67, nullptr, 0, 11, 25, false, ENA_PORTS::A_ALWAYS_B_BY_CONDITION},
    {2070, WYS_SORVANE_CLOCK_ENA0, 75, nullptr, 0, 9, 27, false, ENA_PORTS::EACH},
    {2074, WYS_SORVANE_CLOCK_ENA1, 68, nullptr, 0, 11, 25, true, ENA_PORTS::B_ONLY},
    {2075, WYS_SORVANE_CLOCK_ENA1, 76, nullptr, 0, 9, 27, true, ENA_PORTS::EACH},
};

// The enumerated options, stored as 0 for true and 1 for false.
struct ENUM_OPTION
{
    int param;
    void (*store)(RAM*, std::uint32_t);
    // Marks the BIST option, whose true value is stored as 0 only when the BIST switch is on.
    bool bist;
};
constexpr ENUM_OPTION ECC_PIPELINE = {
    2887, [](RAM* r, std::uint32_t v) { r->set_ecc_pipeline_stage_enabled(GNX_ECC_PIPELINE_STAGE_ENABLED_ENUM(v)); },
    false};
constexpr ENUM_OPTION ECC_BYPASS = {
    2937, [](RAM* r, std::uint32_t v) { r->set_enable_ecc_encoder_bypass(GNX_ENABLE_ECC_ENCODER_BYPASS_ENUM(v)); },
    false};
constexpr ENUM_OPTION COHERENT_READ = {
    2928, [](RAM* r, std::uint32_t v) { r->set_enable_coherent_read(GNX_ENABLE_COHERENT_READ_ENUM(v)); }, false};
constexpr ENUM_OPTION FORCE_TO_ZERO = {
    2939, [](RAM* r, std::uint32_t v) { r->set_enable_force_to_zero(GNX_ENABLE_FORCE_TO_ZERO_ENUM(v)); }, false};
constexpr ENUM_OPTION BIST = {1020, [](RAM* r, std::uint32_t v) { r->set_bist_ena(GNX_BIST_ENA_ENUM(v)); }, true};

// Dual-port families read only the ECC pipeline and BIST options; the quad family reads all five.
constexpr ENUM_OPTION OPTIONS_DUAL[] = {ECC_PIPELINE, BIST};
constexpr ENUM_OPTION OPTIONS_QUAD[] = {ECC_PIPELINE, ECC_BYPASS, COHERENT_READ, FORCE_TO_ZERO, BIST};

// What a family does differently (type 43 is the reference).
struct RAM_VARIANT
{
    GNX_WYSIWYG_TYPE type;  // the routine's own type
    bool quad;              // type 105: quad port, second address widths, no single port
    // Block type values that count as this family's own; a null entry matches nothing.
    const char* own_block[2];
    bool list_names;  // logical names by the process list, else by the parent's children
    std::span<const ENUM_OPTION> options;
    std::span<const ENA_ROW> enables;
    GNX_KELT_CONTENT_REGISTRATION registration;
};

// Only type 43 resolves logical names through the process list, reports content problems at the
// parent instance, and registers content by CAP_INST; 63 and 105 register it as MIF.
constexpr RAM_VARIANT TYPE43 = {GNX_WYSIWYG_TYPE(43), false, {WYS_TOVRENV_RAM_BLOCK, WYS_MISKELV_RAM_BLOCK}, true,
                                OPTIONS_DUAL, ENA_ROWS_DUAL, GNX_KELT_CONTENT_REGISTRATION::CAP_INST};
constexpr RAM_VARIANT TYPE63 = {GNX_WYSIWYG_TYPE(63), false, {WYS_AMBREL_RAM_BLOCK, nullptr}, false,
                                OPTIONS_DUAL, ENA_ROWS_DUAL, GNX_KELT_CONTENT_REGISTRATION::MIF};
constexpr RAM_VARIANT TYPE105 = {GNX_WYSIWYG_TYPE(105), true, {WYS_SORVANE_RAM_BLOCK, nullptr}, false,
                                 OPTIONS_QUAD, ENA_ROWS_QUAD, GNX_KELT_CONTENT_REGISTRATION::MIF};

// ---- the routine ---------------------------------------------------------------------------------

class RAM_BLOCK_PROCESS
{
public:
    // The instance name is read once; the steps that use it allow it to be null.
    RAM_BLOCK_PROCESS(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, RAM* ram, const RAM_VARIANT& variant)
        : m_visitor(visitor), m_ram(ram), m_variant(variant), m_iname(ram->get_instance_name())
    {
    }
    void run();

private:
    std::string text(const char* name, const char* default_text) const
    {
        std::string value;
        // Reads a string parameter from the instance name, falling back to default_text.
        return gnx_kelt_wys_get_iname_string_param_or_default(value, m_iname, name, default_text);
    }
    std::uint32_t number(const char* name, unsigned default_value = 0) const
    {
        // Reads the atom's unsigned parameter, with default_value as fallback.
        return gnx_kelt_wys_get_uint_param_or_default(m_ram, name, "", default_value);
    }
    // Names by id: the routine's own type for the enumerated options, the atom's for the rest.
    const char* name_of(int param, bool own_type = false) const
    {
        return WYS_INFO::get_string_for_param_type(own_type ? m_variant.type : m_ram->get_wysiwyg_type(),
                                                   WYS_PARAM_TYPE(param), DEV_PHYS_IMPL_DEFAULT);
    }
    bool has(int f, GNX_RAM_PORT_ENUM port) const { return m_ram->ram_mode_is(flag(f), port); }
    void set(int f, GNX_RAM_PORT_ENUM port) { m_ram->set_ram_mode(flag(f), port); }
    void set_both(int f)
    {
        set(f, A);
        set(f, B);
    }
    // Flags 3 and 30, and 31 for the quad-port family.
    bool uses_port_b(GNX_RAM_PORT_ENUM port) const
    {
        return has(3, port) || has(30, port) || (m_variant.quad && has(31, port));
    }
    unsigned count_terms(int port) const
    {
        return gnx_kelt_count_iterms_of_port_type({m_ram->begin_const_iterm(), m_ram->end_const_iterm()},
                                                  DB_INPUT_PORT_TYPE(port));
    }

    void operation_mode();
    void enumerated_options();
    void read_during_write(int param, GNX_RAM_PORT_ENUM port);
    void port_rows(GNX_RAM_PORT_ENUM port);
    void port_a_widths();
    void port_b_widths();
    void clock_enables();
    void contents(GNX_RAM_PORT_ENUM layout);

    GNX_KELT_WYS_PROCESS_PARAM_IMPL& m_visitor;
    RAM* m_ram;
    const RAM_VARIANT& m_variant;
    HDB_INSTANCE_NAME* m_iname;
    bool m_bist_allowed = false;
    bool m_ignore_rom_missing_mif = false;
    // Set by operation_mode for dual port only; run uses it to pick the default content layout
    // port.
    bool m_dual_port = false;
};

void RAM_BLOCK_PROCESS::operation_mode()
{
    const std::string mode = text(WYS_DV_OPERATION_MODE, "");
    // Single port is not recognized for the quad family, and quad port only for it. An
    // unrecognized mode sets no flag, so uses_port_b is false on both ports and port B's data,
    // address and byte-enable widths come out 0.
    if (!m_variant.quad && equals(mode, WYS_DV_EC_MODE_VALUE_SINGLE_PORT)) {
        set(4, A);
    } else if (equals(mode, WYS_DV_EC_MODE_VALUE_ROM)) {
        set(1, A);
    } else if (equals(mode, WYS_DV_EC_MODE_VALUE_DUAL_PORT)) {
        // Dual port sets flag 3 on both ports and is the only mode that moves the default layout
        // to port B.
        set_both(3);
        m_dual_port = true;
    } else if (equals(mode, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT)) {
        set_both(30);
    } else if (m_variant.quad && equals(mode, WYS_KORBU_EC_MODE_VALUE_QUAD_PORT)) {
        set_both(31);
    }
}

void RAM_BLOCK_PROCESS::enumerated_options()
{
    for (const ENUM_OPTION& option : m_variant.options) {
        // The name is found by the routine's own type, not the atom's, and an unset option reads
        // as WYS_FALSE. False stores 1 and true stores 0, but a true BIST option stores 1 unless
        // BIST is allowed; any other value stores nothing.
        const std::string value = text(name_of(option.param, true), WYS_FALSE);
        if (equals(value, WYS_DV_FALSE))
            option.store(m_ram, 1);
        else if (equals(value, WYS_DV_TRUE))
            option.store(m_ram, option.bist && !m_bist_allowed ? 1 : 0);
    }
}

void RAM_BLOCK_PROCESS::read_during_write(int param, GNX_RAM_PORT_ENUM port)
{
    const std::string value = text(name_of(param), "");
    // An empty value is treated like new data without non-byte-enable read, which is flag 77.
    if (equals(value, WYS_OBRUM_EC_RDW_NEW_DATA_WITH_NBE_READ))
        set(78, port);
    else if (equals(value, WYS_OBRUM_EC_RDW_NEW_DATA_NO_NBE_READ) || value.empty())
        set(77, port);
    else if (equals(value, WYS_OBRUM_EC_RDW_OLD_DATA))
        set(56, port);
}

void RAM_BLOCK_PROCESS::port_rows(GNX_RAM_PORT_ENUM port)
{
    for (const GNX_KELT_RAM_PORT_ROW& row : PORT_ROWS) {
        if (row.port != port || (m_variant.quad && !row.quad_family)) continue;
        const std::string value = text(row.param, WYS_NONE);
        // The quad family maps its data-out clears to flags 21 (ACLR) and 22 (SCLR) here; every
        // other row goes through the shared row routine.
        if (row.kind == KIND::DATA_OUT_CLEAR && m_variant.quad) {
            if (equals(value, WYS_DV_ACLR)) set(21, port);
            if (equals(value, WYS_DV_SCLR)) set(22, port);
            continue;
        }
        gnx_kelt_wys_apply_ram_port_row(m_ram, row, value);
    }
}

void RAM_BLOCK_PROCESS::port_a_widths()
{
    m_ram->set_first_address(number(WYS_DVN_EC_PORT_A_FIRST_ADDRESS), A);
    m_ram->set_last_address(number(WYS_DVN_EC_PORT_A_LAST_ADDRESS), A);
    m_ram->set_first_bit_number(number(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER), A);
    m_ram->set_data_width(number(WYS_DVN_EC_PORT_A_DATA_WIDTH), A);
    // Example: first and last address both 0 make a one-word port, whose address width is 0
    // whatever the parameter says.
    const bool one_word = m_ram->get_last_address(A) == m_ram->get_first_address(A);
    m_ram->set_address_width(one_word ? 0 : number(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH), A);
    // A byte-enable width is read only when some term of port type 173 exists, the type the
    // legality check labels as Port A's byte-enable mask.
    m_ram->set_byte_enable_mask_width(count_terms(173) > 0 ? number(WYS_DVN_EC_PORT_A_BYTEENA_WIDTH) : 0, A);
    // For the quad family, flag 31 on port A is what makes the second address width be read; a
    // multi-word port without that flag keeps its previous second width.
    if (m_variant.quad) {
        if (one_word)
            m_ram->set_address2_width(0, A);
        else if (has(31, A))
            m_ram->set_address2_width(number(WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH), A);
    }
}

void RAM_BLOCK_PROCESS::port_b_widths()
{
    m_ram->set_first_address(number(WYS_DVN_EC_PORT_B_FIRST_ADDRESS), B);
    m_ram->set_last_address(number(WYS_DVN_EC_PORT_B_LAST_ADDRESS), B);
    m_ram->set_first_bit_number(number(WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER), B);
    // Port B's data width depends on port A's mode flags, while its address and byte-enable widths
    // depend on port B's own.
    m_ram->set_data_width(uses_port_b(A) ? number(WYS_DVN_EC_PORT_B_DATA_WIDTH) : 0, B);
    if (m_variant.quad) {
        if (!uses_port_b(A))
            m_ram->set_address2_width(0, B);
        else if (has(31, A))
            m_ram->set_address2_width(number(WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH), B);
    }
    const bool one_word = m_ram->get_last_address(B) == m_ram->get_first_address(B);
    const bool addressed = uses_port_b(B) && !one_word;
    m_ram->set_address_width(addressed ? number(WYS_DVN_EC_PORT_B_ADDRESS_WIDTH) : 0, B);
    // Runs after the earlier quad block, so a port B that is not addressed ends with a second
    // width of 0, and one with flag 31 reads it again.
    if (m_variant.quad) {
        if (!addressed)
            m_ram->set_address2_width(0, B);
        else if (has(31, B))
            m_ram->set_address2_width(number(WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH), B);
    }
    const bool byte_enables = uses_port_b(B) && count_terms(174) > 0;
    m_ram->set_byte_enable_mask_width(byte_enables ? number(WYS_DVN_EC_PORT_B_BYTEENA_WIDTH) : 0, B);
}

void RAM_BLOCK_PROCESS::clock_enables()
{
    for (const ENA_ROW& row : m_variant.enables) {
        const std::string value = text(name_of(row.param), "");
        int f = 0;
        if (equals(value, row.value0))
            f = row.flag0;
        else if (row.value1 != nullptr && equals(value, row.value1))
            f = row.flag1;
        if (f == 0) continue;
        for (GNX_RAM_PORT_ENUM port : {A, B}) {
            // A port meets the row when it has flag have and flag other is set exactly as
            // other_set says; ports then overrides this for port A.
            const bool meets = has(row.have, port) && has(row.other, port) == row.other_set;
            bool apply = meets;
            if (row.ports == ENA_PORTS::A_ALWAYS_B_BY_CONDITION && port == A) apply = true;
            if (row.ports == ENA_PORTS::B_ONLY && port == A) apply = false;
            if (apply) set(f, port);
        }
    }
}

void RAM_BLOCK_PROCESS::contents(GNX_RAM_PORT_ENUM p)
{
    GNX_KELT_RAM_CONTENT_PORT port = gnx_kelt_wys_ram_block_content_port(m_ram, p);
    // Type 43 reports file problems at the enclosing instance.
    const HDB_INSTANCE_NAME* at = m_iname;
    // Type 43 takes the parent instance's message schema when there is a parent; otherwise the
    // atom's own schema is used, or none without an instance name.
    if (m_variant.list_names && at != nullptr && at->get_parent() != nullptr) at = at->get_parent();
    port.schema = at != nullptr ? at->get_msg_location_schema() : nullptr;
    port.registration = m_variant.registration;
    port.ignore_rom_missing_mif = m_ignore_rom_missing_mif;

    GNX_KELT_RAM_CONTENT content = gnx_kelt_wys_setup_ram_content(m_visitor, m_ram, port);
    // The file name is stored on port A only when the value names a content file.
    if (gnx_kelt_wys_names_content_file(content.file_value)) m_ram->set_mif_filename(content.file_value, A);
    // Flag 2 marks loaded contents on port A, and on port B as well when port B is in use.
    if (content.loaded) {
        set(2, A);
        if (uses_port_b(B)) set(2, B);
    }
    // The bits are stored whether or not a file loaded.
    m_ram->set_content(content.bits);
}

void RAM_BLOCK_PROCESS::run()
{
    // Both switches are read once per atom, before enumerated_options and contents use them.
    m_bist_allowed = cfg_is_on("zb4_allow_use_of_bist_feature", false);
    m_ignore_rom_missing_mif = cfg_is_on("gnx_ignore_error_for_rom_missing_mif", false);
    // operation_mode must come first: its flags steer uses_port_b, the quad tests on flag 31, and
    // the layout default.
    operation_mode();
    enumerated_options();

    const std::string block = text(WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_DVN_EC_RAM_BLOCK_AUTO);
    bool own_block = false;
    // Example: for type 43, a block type equal to either own value sets mode 108; the auto
    // default, or any other value, sets 110.
    for (const char* value : m_variant.own_block) own_block |= value != nullptr && equals(block, value);
    m_ram->set_mode(own_block ? 108 : 110);

    const std::string feed = text(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE);
    // Old feed-through sets 111 and the quad family's new-A-old-B sets 157; anything else,
    // including the don't-care default, sets 112.
    if (equals(feed, WYS_DVN_EC_MIXED_PORT_FEED_OLD))
        m_ram->set_mode(111);
    else if (m_variant.quad && equals(feed, WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B))
        m_ram->set_mode(157);
    else
        m_ram->set_mode(112);
    // A quad block not in quad-port mode gets flag 77 on both ports, as an empty read-during-write
    // value does for the other families.
    if (m_variant.quad && !has(31, A)) set_both(77);

    const std::string logical = text(WYS_DV_EC_LOGICAL_RAM_NAME, "");
    // The name resolves against the parent instance. Type 43 also passes the process list and the
    // others pass none; an unresolved name leaves the logical name unset.
    if (!logical.empty()) {
        HDB_INSTANCE_NAME* parent = m_iname != nullptr ? m_iname->get_parent() : nullptr;
        LOGICAL_NAME_LIST* list = m_variant.list_names ? &gnx_kelt_wys_ram_block_logical_names() : nullptr;
        if (HDB_INSTANCE_NAME* name =
                gnx_kelt_wys_resolve_logical_ram_name(m_visitor.m_cap_inst, logical, parent, list))
            m_ram->set_logical_name(name, A);
    }

    const std::string layout = text(WYS_DVN_EC_FILE_LAYOUT, "");
    // The default is port B for dual port and A otherwise, and an explicit layout value overrides
    // it. The same port sets mode 116 + p and is the port passed to contents.
    GNX_RAM_PORT_ENUM p = m_dual_port ? B : A;
    if (equals(layout, WYS_DVN_EC_FILE_LAYOUT_PORT_A)) p = A;
    if (equals(layout, WYS_DVN_EC_FILE_LAYOUT_PORT_B)) p = B;
    m_ram->set_mode(116 + p);

    // Interleave width and offset default to 1 when unset.
    m_ram->set_data_interleave_width_in_bits(number(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, 1), A);
    m_ram->set_data_interleave_offset_in_bits(number(WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, 1), A);
    // 11321 and 11341 are the ids the legality check calls RDW_A and RDW_B; the quad family does
    // not read them.
    if (!m_variant.quad) read_during_write(11321, A);
    m_ram->set_logical_depth(number(WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH), A);
    m_ram->set_logical_width(number(WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH), A);
    set(8, A);
    set(11, A);
    if (!m_variant.quad) {
        // For non-quad families, CLEAR0 on port A's address clear sets flag 20, and flags 12, 13
        // and 49 are always set on port A.
        if (equals(text(WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, WYS_NONE), WYS_DV_CLEAR0)) set(20, A);
        for (int f : {12, 13, 49}) set(f, A);
    }
    port_rows(A);
    port_a_widths();

    if (!m_variant.quad) read_during_write(11341, B);
    m_ram->set_logical_depth(number(WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH), B);
    m_ram->set_logical_width(number(WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH), B);
    port_rows(B);
    port_b_widths();
    // Terms are trimmed after both ports' widths are set and before the enable and content steps.
    gnx_kelt_wys_trim_ram_block_terms(m_ram);
    // Reads flags set by the steps above, so it must stay after them.
    clock_enables();
    if (equals(text(WYS_DVN_EC_POWER_UP_UNINITIALIZED, WYS_FALSE), WYS_TRUE)) set(66, A);
    contents(p);

    std::string dont_power_optimize = text("DONT_POWER_OPTIMIZE", "");
    // An empty or missing DONT_POWER_OPTIMIZE is stored as WYS_DV_OFF.
    if (dont_power_optimize.empty()) dont_power_optimize = WYS_DV_OFF;
    m_ram->set_dont_power_optimize(dont_power_optimize, A);

    // Option 2938 true sets flag 82 on both ports, and flag 9 on port B sets 83 on both.
    if (equals(text(name_of(2938), WYS_FALSE), WYS_TRUE)) set_both(82);
    if (has(9, B)) set_both(83);
}

void process(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, GNX_KELT_WYSIWYG* atom, const RAM_VARIANT& variant)
{
    // Nothing happens when the atom cannot be had as a RAM block.
    if (RAM* ram = gnx_kelt_wys_memory_as_ram_block(visitor, atom)) RAM_BLOCK_PROCESS(visitor, ram, variant).run();
}

}  // namespace ram_block_process

// The tovrenv visit below reaches this type 43 routine; type 63 serves ambrel and type 105 serves
// sorvane.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_ram_block(GNX_KELT_WYSIWYG* atom) { ram_block_process::process(*this, atom, ram_block_process:: TYPE43); }
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_ram_block_type63(GNX_KELT_WYSIWYG* atom)
{
    ram_block_process::process(*this, atom, ram_block_process:: TYPE63);
}
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_ram_block_type105(GNX_KELT_WYSIWYG* atom)
{
    ram_block_process::process(*this, atom, ram_block_process:: TYPE105);
}
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovrenv_ram_block(GNX_KELT_WYSIWYG* atom) { process_ram_block(atom); }
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_ambrel_ram_block(GNX_KELT_WYSIWYG* atom)
{
    process_ram_block_type63(atom);
}
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_sorvane_ram_block(GNX_KELT_WYSIWYG* atom)
{
    process_ram_block_type105(atom);
}
