// Legality of the RAM block: one routine over a family's profile, its steps
// in a fixed order sharing one check state.

#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_ram_block_profile.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gnx_kelt_legality;

constexpr const char* TOVRENV_SWITCHES[] = {
    "tvx_zb4_skip_all_legality_checks",        "tvx_enable_all_read_before_write_modes",
    "tvx_enable_sp_read_before_write_modes",   "tvx_enable_tdp_read_before_write_modes",
    "mvx_ram_disable_all_kelt_ram_check",      "mvx_enable_all_read_before_write_modes",
    "mvx_enable_sp_read_before_write_modes",   "mvx_enable_tdp_read_before_write_modes",
    "pvx_enable_all_read_before_write_modes",  "pvx_enable_sp_read_before_write_modes",
    "pvx_enable_tdp_read_before_write_modes",
};

constexpr GNX_KELT_RAM_BLOCK_KIND TOVRENV_BLOCK_KINDS[] = {
    {WYS_TOVRENV_RAM_BLOCK, 20480, 14, {59, 9}, nullptr},
    {WYS_MISKELV_RAM_BLOCK, 10240, 13, {8, 19}, "mvx_ram_disable_all_kelt_ram_check"},
};

constexpr GNX_KELT_RBW_GROUP TOVRENV_RBW_GROUPS[] = {
    {{59, 9},
     "tvx_enable_all_read_before_write_modes",
     "tvx_enable_sp_read_before_write_modes",
     "tvx_enable_tdp_read_before_write_modes"},
    {{8, -1},
     "mvx_enable_all_read_before_write_modes",
     "mvx_enable_sp_read_before_write_modes",
     "mvx_enable_tdp_read_before_write_modes"},
    {{19, -1},
     "pvx_enable_all_read_before_write_modes",
     "pvx_enable_sp_read_before_write_modes",
     "pvx_enable_tdp_read_before_write_modes"},
};

const GNX_KELT_RAM_BLOCK_PROFILE TOVRENV_PROFILE{
    "gnx_kelt_wys_add_tovrenv",
    TOVRENV_SWITCHES,
    20480,
    14,
    TOVRENV_BLOCK_KINDS,
    TOVRENV_RBW_GROUPS,
    "tovrenv_allow_x40_ecc",
    32,
    40,
    {8, 19},
    "mvx_ram_disable_all_kelt_ram_check",
    "zb4_allow_use_of_bist_feature",
};

constexpr const char* AMBREL_SWITCHES[] = {
    "abx_zb4_skip_all_legality_checks",
    "abx_enable_all_read_before_write_modes",
    "abx_enable_sp_read_before_write_modes",
    "abx_enable_tdp_read_before_write_modes",
};

// One block kind, with the default's capacity and address limit: naming it
// only makes the block explicit and ties it to its families.
constexpr GNX_KELT_RAM_BLOCK_KIND AMBREL_BLOCK_KINDS[] = {
    {WYS_AMBREL_RAM_BLOCK, 20480, 14, {48, 15}, nullptr},
};

constexpr GNX_KELT_RBW_GROUP AMBREL_RBW_GROUPS[] = {
    {{48, 15},
     "abx_enable_all_read_before_write_modes",
     "abx_enable_sp_read_before_write_modes",
     "abx_enable_tdp_read_before_write_modes"},
};

// Every ambrel family supports ECC.
const GNX_KELT_RAM_BLOCK_PROFILE AMBREL_PROFILE{
    "gnx_kelt_wys_add_ambrel",
    AMBREL_SWITCHES,
    20480,
    14,
    AMBREL_BLOCK_KINDS,
    AMBREL_RBW_GROUPS,
    "ambrel_allow_x40_ecc",
    32,
    40,
    {-1, -1},
    nullptr,
    "zb4_allow_use_of_bist_feature",
};

// Vocabulary ids of the parameters read by id.
constexpr WYS_PARAM_TYPE RDW_A = WYS_PARAM_TYPE(11321);
constexpr WYS_PARAM_TYPE RDW_B = WYS_PARAM_TYPE(11341);
constexpr WYS_PARAM_TYPE ECC_ENABLE = WYS_PARAM_TYPE(2938);
constexpr WYS_PARAM_TYPE ECC_PIPELINE = WYS_PARAM_TYPE(2887);
constexpr WYS_PARAM_TYPE MIXED_RDW = WYS_PARAM_TYPE(7789);
constexpr WYS_PARAM_TYPE BIST_ENABLE = WYS_PARAM_TYPE(1020);

bool in_set(const GNX_KELT_FAMILY_SET& set, DEV_FAMILY_ENUM family)
{
    return std::find(set.begin(), set.end(), int(family)) != set.end();
}

// Input roles, in the order the terms are found.
enum IN_ROLE
{
    A_DATA, A_ADDR, A_WE, A_RE, A_BE, B_DATA, B_ADDR, B_WE, B_RE, B_BE, B_STALL,
    CLK0, CLK1, ENA1, ENA3, CLR0, CLR1, NUM_IN
};
enum OUT_ROLE
{
    A_OUT, B_OUT, ECC_OUT, NUM_OUT
};

struct PORT_ROW
{
    int port;
    const char* role;
};

constexpr PORT_ROW INPUT_PORTS[NUM_IN] = {
    {83, "Port A, Data In"},  {109, "Port A, Address"}, {90, "Port A, Write Enable"},
    {91, "Port A, Read Enable"}, {173, "Port A, Byte-Enable Mask"}, {95, "Port B, Data In"},
    {110, "Port B, Address"}, {102, "Port B, Write Enable"}, {103, "Port B, Read Enable"},
    {174, "Port B, Byte-Enable Mask"}, {106, "Port B, Address Stall"}, {35, "clk0"},
    {36, "clk1"}, {42, "ena1"}, {44, "ena3"}, {39, "clr0"}, {40, "clr1"},
};
constexpr PORT_ROW OUTPUT_PORTS[NUM_OUT] = {
    {41, "Port A, Data Out"}, {42, "Port B, Data Out"}, {513, ""},
};

// Operation modes: code, width limit, writes, A reads, B writes, dual.
struct MODE_ROW
{
    const char* value;
    std::uint32_t code;
    std::uint32_t width_limit;
    bool writes, a_reads, b_writes, dual;
};
constexpr MODE_ROW MODES[] = {
    {WYS_DV_EC_MODE_VALUE_SINGLE_PORT, 4, 20, true, true, false, false},
    {WYS_DV_EC_MODE_VALUE_DUAL_PORT, 3, 40, true, false, false, true},
    {WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, 30, 20, true, true, true, true},
    {WYS_DV_EC_MODE_VALUE_ROM, 1, 40, false, true, false, false},
};
constexpr MODE_ROW OTHER_MODE{nullptr, 3, 40, false, false, false, false};

// Port B clock and clear parameters: when a present value counts, what it
// sets, and when its absence is reported.
enum WHEN
{
    NEVER, ALWAYS, IF_B_WRITES, IF_DUAL, IF_B_BE_IN_USE, IF_B_WE_IN_USE_AND_B_WRITES,
    IF_B_RE_IN_USE_AND_DUAL, IF_B_BE_DRIVEN_AND_B_WRITES
};
enum EFFECT
{
    INPUT_CLOCK, CLEAR, OUTPUT_CLOCK
};
struct PORT_B_REGISTER_ROW
{
    const char* param;
    WHEN counts;
    EFFECT effect;
    bool only_in_dual;  // a clock or clear named outside the dual modes is reported
    WHEN absent_reported;
};
constexpr PORT_B_REGISTER_ROW PORT_B_REGISTERS[] = {
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, IF_B_WRITES, INPUT_CLOCK, false, IF_B_WRITES},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, IF_DUAL, INPUT_CLOCK, false, IF_DUAL},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, ALWAYS, CLEAR, false, NEVER},
    {WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK, IF_B_WRITES, INPUT_CLOCK, false, IF_B_WE_IN_USE_AND_B_WRITES},
    {WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, IF_DUAL, INPUT_CLOCK, false, IF_B_RE_IN_USE_AND_DUAL},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, IF_B_BE_IN_USE, INPUT_CLOCK, false, IF_B_BE_DRIVEN_AND_B_WRITES},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, ALWAYS, OUTPUT_CLOCK, true, NEVER},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, ALWAYS, CLEAR, true, NEVER},
};

// Connection rules by operation mode.
enum CONNECTION_RULE
{
    FLOAT_TIED_ELSE_BAD,   // in use: float when tied to a constant, else 14090
    FLOAT_GND_ELSE_BAD,    // in use: float when tied to GND, else 14090
    BAD_IF_DRIVEN,         // driven: 14090
    BAD_IF_FANOUT,         // an output with fanout: 14090
    MUST_BE_IN_USE,        // not in use: 14091
    A_ADDRESS_NEEDED,      // not in use while A first != A last: 14091
    B_ADDRESS_NEEDED,      // not in use while B first != B last: 14091
};
struct CONNECTION_ROW
{
    CONNECTION_RULE rule;
    int role;  // IN_ROLE, or OUT_ROLE for BAD_IF_FANOUT
};
constexpr CONNECTION_ROW UNUSED_PORT_B[] = {
    {FLOAT_TIED_ELSE_BAD, B_WE}, {FLOAT_TIED_ELSE_BAD, B_RE}, {BAD_IF_DRIVEN, B_DATA},
    {BAD_IF_DRIVEN, B_ADDR},     {BAD_IF_DRIVEN, B_BE},       {BAD_IF_FANOUT, B_OUT},
};
constexpr CONNECTION_ROW ROM_CONNECTIONS[] = {
    {FLOAT_GND_ELSE_BAD, A_WE}, {BAD_IF_DRIVEN, A_BE}, {BAD_IF_DRIVEN, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
};
constexpr CONNECTION_ROW SINGLE_PORT_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE}, {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
};
constexpr CONNECTION_ROW DUAL_PORT_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE},   {BAD_IF_DRIVEN, A_RE},    {MUST_BE_IN_USE, A_DATA},
    {A_ADDRESS_NEEDED, A_ADDR}, {BAD_IF_FANOUT, A_OUT}, {MUST_BE_IN_USE, B_RE},
    {BAD_IF_DRIVEN, B_WE},    {B_ADDRESS_NEEDED, B_ADDR}, {BAD_IF_DRIVEN, B_DATA},
};
constexpr CONNECTION_ROW BIDIR_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE}, {MUST_BE_IN_USE, A_RE}, {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
    {MUST_BE_IN_USE, B_WE}, {MUST_BE_IN_USE, B_RE}, {MUST_BE_IN_USE, B_DATA}, {B_ADDRESS_NEEDED, B_ADDR},
};

std::string no_larger_than(int limit) { return "no larger than " + std::to_string(limit); }
std::string range_names(const char* first, const char* last) { return std::string(first) + " and " + last; }

// The values of one port.
struct PORT_STATE
{
    std::uint32_t data_terms = 0, address_terms = 0, used_byte_enables = 0;
    std::uint32_t depth = 0, width = 0, first = 0, last = 0, data_width = 0, first_bit = 0;
    std::uint32_t address_width = 0, byte_enable_width = 0, byte_size = 0;
    bool address_width_given = false, old_data_read = false;
};

// The names of one port's parameters.
struct PORT_NAMES
{
    const char* port;  // "Port A"
    const char* depth;
    const char* width;
    const char* first;
    const char* last;
    const char* data_width;
    const char* first_bit;
    const char* address_width;
    const char* byte_enable_width;
    const char* byte_size;
    const char* address_role;
    const char* data_role;
    const char* byte_enable_role;
};
constexpr PORT_NAMES PORT_A_NAMES{"Port A", WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH,
                                  WYS_DVN_EC_PORT_A_FIRST_ADDRESS, WYS_DVN_EC_PORT_A_LAST_ADDRESS,
                                  WYS_DVN_EC_PORT_A_DATA_WIDTH, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER,
                                  WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH,
                                  WYS_DVN_EC_PORT_A_BYTE_SIZE, "Port A, Address", "Port A, DataIn",
                                  "Port A, Byte-Enable Masks"};
constexpr PORT_NAMES PORT_B_NAMES{"Port B", WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH,
                                  WYS_DVN_EC_PORT_B_FIRST_ADDRESS, WYS_DVN_EC_PORT_B_LAST_ADDRESS,
                                  WYS_DVN_EC_PORT_B_DATA_WIDTH, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER,
                                  WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, WYS_DVN_EC_PORT_B_BYTEENA_WIDTH,
                                  WYS_DVN_EC_PORT_B_BYTE_SIZE, "Port B, Address", "Port B, DataIn",
                                  "Port B, Byte-Enable Masks"};

// The check of one atom: its state, set up afresh on every call.
class RAM_BLOCK_CHECK
{
public:
    RAM_BLOCK_CHECK(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                    const GNX_KELT_RAM_BLOCK_PROFILE& profile)
        : m_visitor(visitor), m_atom(atom), m_profile(profile), m_switches(read_switches(profile)),
          m_report(visitor, atom, m_switches[0].second)
    {
    }

    void run()
    {
        find_terms();
        m_name = check_name(m_atom);
        m_connectivity_off = connectivity_off(m_atom);
        block_type();
        operation_mode();
        feed_through_and_layout();
        logical_name_and_interleave();
        port_depth_and_width(m_a, PORT_A_NAMES, true);
        port_a_registers();
        port_geometry(m_a, PORT_A_NAMES, true);
        port_a_byte_enables();
        m_a.old_data_read = read_during_write(RDW_A);
        port_depth_and_width(m_b, PORT_B_NAMES, m_dual);
        port_b_registers();
        port_geometry(m_b, PORT_B_NAMES, m_dual);
        address_stall();
        address_widths_against_terms();
        port_b_byte_enables();
        m_b.old_data_read = read_during_write(RDW_B);
        byte_sizes();
        read_before_write();
        clocks_clears_and_enables();
        byte_enable_counts();
        if (m_b_on_clk0 && m_b_on_clk1)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_clock_mismatch, m_name, "Port B");
        if (std::uint64_t(m_a.last - m_a.first + 1) * m_a.data_width > m_capacity)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_big, m_name);
        connections_by_mode();
        ecc();
        bist();
    }

private:
    static std::vector<std::pair<const char*, bool>> read_switches(const GNX_KELT_RAM_BLOCK_PROFILE& profile)
    {
        std::vector<std::pair<const char*, bool>> values;
        for (const char* name : profile.switches) values.emplace_back(name, cfg_is_on(name, false));
        return values;
    }
    bool switch_on(const char* name) const
    {
        if (name == nullptr) return false;
        for (const auto& [switch_name, on] : m_switches)
            if (std::strcmp(switch_name, name) == 0) return on;
        return false;
    }
    bool connectivity() const { return !m_connectivity_off; }

    std::optional<std::string> param(const char* name) const { return read_param(m_atom, name); }
    std::uint32_t number(const std::string& text, std::uint32_t initial = 0) const
    {
        return parse_u32(text, initial);
    }

    void find_terms()
    {
        for (int r = 0; r < NUM_IN; ++r)
            m_in[r] = m_atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(INPUT_PORTS[r].port), 0);
        for (int r = 0; r < NUM_OUT; ++r)
            m_out[r] = m_atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(OUTPUT_PORTS[r].port), 0);
        const std::span<GNX_KELT_ITERM* const> terms{m_atom->begin_const_iterm(), m_atom->end_const_iterm()};
        auto used = [&](const char* width_name, int port) {
            const unsigned width = gnx_kelt_wys_get_uint_param_or_default(m_atom, width_name, "", 0);
            return gnx_kelt_count_used_iterms_of_port_type(terms, {std::uint32_t(port), width});
        };
        m_a.used_byte_enables = used(WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, 173);
        m_b.used_byte_enables = used(WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, 174);
        m_a.data_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(83));
        m_b.data_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(95));
        m_a.address_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(109));
        m_b.address_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(110));
    }

    void block_type()
    {
        m_capacity = m_profile.default_capacity;
        m_address_limit = m_profile.default_address_limit;
        const std::optional<std::string> value = param(WYS_DVN_EC_RAM_BLOCK_TYPE);
        for (const GNX_KELT_RAM_BLOCK_KIND& kind : m_profile.block_kinds) {
            if (!equals(value, kind.value)) continue;
            if (!switch_on(kind.unchecked_switch) && !in_set(kind.families, m_visitor.m_family))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_block_type, *value, m_name);
            m_explicit_block = true;
            m_capacity = kind.capacity;
            m_address_limit = kind.address_limit;
            return;
        }
    }

    void operation_mode()
    {
        const std::optional<std::string> value = param(WYS_DV_OPERATION_MODE);
        const MODE_ROW* mode = &OTHER_MODE;
        for (const MODE_ROW& row : MODES)
            if (equals(value, row.value)) mode = &row;
        m_mode = mode->code;
        m_width_limit = mode->width_limit;
        m_writes = mode->writes;
        m_a_reads = mode->a_reads;
        m_b_writes = mode->b_writes;
        m_dual = mode->dual;
    }

    void feed_through_and_layout()
    {
        if (const auto feed = param(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE)) {
            const char* p = WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE;
            if (equals(*feed, WYS_DVN_EC_MIXED_PORT_FEED_OLD) && !m_dual)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param, p, m_name);
            if (equals(*feed, WYS_DVN_EC_MIXED_PORT_FEED_CONSTRAINED_DONT_CARE))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param, p, m_name);
        }
        if (const auto layout = param(WYS_DVN_EC_FILE_LAYOUT)) {
            if (!equals(*layout, WYS_DVN_EC_FILE_LAYOUT_PORT_A) &&
                !(m_dual && equals(*layout, WYS_DVN_EC_FILE_LAYOUT_PORT_B)))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value, WYS_DVN_EC_FILE_LAYOUT, m_name);
        }
    }

    void logical_name_and_interleave()
    {
        const auto name = param(WYS_DV_EC_LOGICAL_RAM_NAME);
        if (!name)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_param, WYS_DV_EC_LOGICAL_RAM_NAME, m_name);
        else if (name->empty())
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value, WYS_DV_EC_LOGICAL_RAM_NAME, m_name);

        if (const auto width = param(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS)) {
            m_interleave_width = number(*width, m_interleave_width);
            if (m_interleave_width == 0 || m_interleave_width > m_width_limit)
                bad_value(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS);
        }
        if (const auto offset = param(WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS)) {
            m_interleave_offset = number(*offset, m_interleave_offset);
            if (m_interleave_offset == 0) bad_value(WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS);
        }
        if (m_interleave_offset < m_interleave_width)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params,
                     WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS,
                     m_name);
    }

    void bad_value(const char* p) { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value, p, m_name); }
    void illegal(const char* p) { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param, p, m_name); }
    void unspecified(const char* p) { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_param, p, m_name); }
    void mismatch(const char* role, const char* p)
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch, role, p, m_name);
    }
    // A parameter that port B must have in the dual modes and must leave at 0
    // (or below `limit`) outside them. Reads the value into `value`; false
    // when nothing more is to be checked.
    bool read_port_value(const char* p, bool in_mode, std::uint32_t& value, std::uint32_t limit = 1)
    {
        const auto text = param(p);
        if (!text) {
            if (in_mode) unspecified(p);
            return false;
        }
        value = number(*text, value);
        if (in_mode) return true;
        if (value >= limit) illegal(p);
        return false;
    }

    // Steps 13 and 18: logical depth and width; port A is always in the mode.
    void port_depth_and_width(PORT_STATE& port, const PORT_NAMES& names, bool in_mode)
    {
        if (read_port_value(names.depth, in_mode, port.depth) && connectivity() && port.address_terms > 0 &&
            ((port.depth - 1) >> ((port.address_terms - 1) & 31u)) == 0)
            mismatch(names.address_role, names.depth);
        if (read_port_value(names.width, in_mode, port.width) && port.width == 0) bad_value(names.width);
    }

    // Steps 15 and 20: address range, data width, first bit and address width.
    void port_geometry(PORT_STATE& port, const PORT_NAMES& names, bool in_mode)
    {
        const bool is_a = &port == &m_a;
        read_port_value(names.first, in_mode, port.first);
        if (read_port_value(names.last, in_mode, port.last)) {
            if (port.last < port.first || port.last >= port.depth)
                bad_value(names.last);
            else if (connectivity() && !range_fits(port.first, port.last, port.address_terms))
                mismatch(names.address_role, names.last);
        }
        if (read_port_value(names.data_width, in_mode, port.data_width, 2)) {
            const bool writes = is_a ? m_writes : m_b_writes;
            if (port.data_width == 0 || port.data_width > port.width || port.data_width > m_width_limit)
                bad_value(names.data_width);
            else if (connectivity() && writes && port.data_width != port.data_terms)
                mismatch(names.data_role, names.data_width);
        }
        if (read_port_value(names.first_bit, in_mode, port.first_bit)) {
            if (std::uint64_t(port.data_width) + port.first_bit > port.width)
                bad_value(names.first_bit);
            else if (m_interleave_width != 0 && span(port) >= port.width)
                inconsistent_bits(names.first_bit, names.data_width);
            else if (!is_a && m_b.data_width != m_a.data_width && m_b.first_bit != m_a.first_bit)
                inconsistent_bits(PORT_A_NAMES.first_bit, PORT_B_NAMES.first_bit);
        }
        // The address width is read in every mode; outside it only its limit counts.
        if (const auto text = param(names.address_width)) {
            port.address_width_given = true;
            port.address_width = number(*text, port.address_width);
            if (!range_fits(port.first, port.last, port.address_width, true)) {
                if (in_mode)
                    m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, names.address_width,
                             range_names(names.first, names.last), m_name);
            } else if (port.address_width > m_address_limit) {
                bad_value(names.address_width);
            }
        } else if (in_mode) {
            unspecified(names.address_width);
        }
    }

    std::uint32_t span(const PORT_STATE& port) const
    {
        return port.first_bit + (port.data_width / m_interleave_width - 1) * m_interleave_offset +
               (port.data_width - 1) % m_interleave_width;
    }
    void inconsistent_bits(const char* first, const char* second)
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params2, m_name, first, second,
                 WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS);
    }

    // A clock or clear value: sets the flags of the named clock or clear.
    bool names_clock(const std::string& value) const
    {
        return equals(value, WYS_DV_CLOCK0) || equals(value, WYS_DV_CLOCK1);
    }
    bool names_clear(const std::string& value) const
    {
        return equals(value, WYS_DV_CLEAR0) || equals(value, WYS_DV_CLEAR1);
    }
    void note_clear(const std::string& value)
    {
        if (equals(value, WYS_DV_CLEAR0)) m_clr0_used = true;
        if (equals(value, WYS_DV_CLEAR1)) m_clr1_used = true;
    }

    void port_a_registers()
    {
        if (const auto clear = param(WYS_DVN_EC_PORT_A_ADDRESS_CLEAR))
            if (equals(*clear, WYS_DV_CLEAR0)) m_clr0_used = true;
        if (const auto clock = param(WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK)) {
            if (equals(*clock, WYS_DV_CLOCK1)) m_clk1_used = true;
            if (names_clock(*clock) && !m_a_reads) illegal(WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK);
        }
        if (const auto clear = param(WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR)) {
            note_clear(*clear);
            if (names_clear(*clear) && !m_a_reads) illegal(WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR);
        }
    }

    bool holds(WHEN when) const
    {
        switch (when) {
        case NEVER: return false;
        case ALWAYS: return true;
        case IF_B_WRITES: return m_b_writes;
        case IF_DUAL: return m_dual;
        case IF_B_BE_IN_USE: return in_use(m_in[B_BE]);
        case IF_B_WE_IN_USE_AND_B_WRITES: return in_use(m_in[B_WE]) && m_b_writes;
        case IF_B_RE_IN_USE_AND_DUAL: return in_use(m_in[B_RE]) && m_dual;
        case IF_B_BE_DRIVEN_AND_B_WRITES: return driven(m_in[B_BE]) && m_b_writes;
        }
        return false;
    }

    void port_b_registers()
    {
        for (const PORT_B_REGISTER_ROW& row : PORT_B_REGISTERS) {
            const auto value = param(row.param);
            if (!value) {
                if (holds(row.absent_reported)) unspecified(row.param);
                continue;
            }
            if (!holds(row.counts)) {
                illegal(row.param);
                continue;
            }
            switch (row.effect) {
            case INPUT_CLOCK:
                if (equals(*value, WYS_DV_CLOCK0)) m_b_on_clk0 = true;
                if (equals(*value, WYS_DV_CLOCK1)) m_clk1_used = m_b_on_clk1 = true;
                break;
            case OUTPUT_CLOCK:
                if (equals(*value, WYS_DV_CLOCK0)) m_b_output_on_clk0 = true;
                if (equals(*value, WYS_DV_CLOCK1)) m_clk1_used = m_b_output_on_clk1 = true;
                break;
            case CLEAR: note_clear(*value); break;
            }
            const bool named = row.effect == CLEAR ? names_clear(*value) : names_clock(*value);
            if (row.only_in_dual && named && !m_dual) illegal(row.param);
        }
    }

    // Floats an input tied to a constant; otherwise reports it.
    template <class CONSTRUCTOR, class... ARGS>
    void float_or_report(GNX_KELT_ITERM* iterm, CONSTRUCTOR constructor, const ARGS&... args)
    {
        if (tied(iterm))
            float_term(iterm);
        else
            m_report(constructor, args...);
    }

    void address_stall()
    {
        if (m_dual || !in_use(m_in[B_STALL])) return;
        float_or_report(m_in[B_STALL], gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection,
                        INPUT_PORTS[B_STALL].role, m_name);
    }

    void address_widths_against_terms()
    {
        if (connectivity() && m_a.address_width_given && m_a.address_width != m_a.address_terms)
            mismatch("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH);
        if (!m_b.address_width_given) return;
        if (m_b.address_terms == 0) m_b.address_width = 0;
        if (connectivity() && m_dual && m_b.address_width != m_b.address_terms)
            mismatch("Port B, Address", WYS_DVN_EC_PORT_B_ADDRESS_WIDTH);
    }

    // Steps 16 and 23, first rule: the byte-enable width against the used byte enables.
    void byte_enable_width(PORT_STATE& port, const PORT_NAMES& names, bool required)
    {
        if (const auto text = param(names.byte_enable_width)) {
            port.byte_enable_width = port.used_byte_enables == 0 ? 0 : number(*text);
            if (connectivity() && port.used_byte_enables != port.byte_enable_width)
                mismatch(names.byte_enable_role, names.byte_enable_width);
        } else if (required && port.used_byte_enables != 0) {
            unspecified(names.byte_enable_width);
        }
    }
    void byte_size_rules(const PORT_STATE& port, const PORT_NAMES& names, const std::string& text)
    {
        if (port.byte_size > 10)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, m_name, names.byte_size, text,
                     no_larger_than(10));
        else if (port.byte_enable_width != 0 &&
                 std::uint64_t(port.byte_size) * port.byte_enable_width != port.data_width)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, names.byte_size,
                     names.byte_enable_width, m_name);
    }

    void port_a_byte_enables()
    {
        byte_enable_width(m_a, PORT_A_NAMES, true);
        if (const auto text = param(WYS_DVN_EC_PORT_A_BYTE_SIZE)) {
            m_a.byte_size = number(*text, m_a.byte_size);
            byte_size_rules(m_a, PORT_A_NAMES, *text);
        }
    }

    void port_b_byte_enables()
    {
        byte_enable_width(m_b, PORT_B_NAMES, m_dual);
        if (m_mode == 1 || m_mode == 4 || m_b.used_byte_enables == 0) return;
        if (const auto text = param(WYS_DVN_EC_PORT_B_BYTE_SIZE)) {
            m_b.byte_size = number(*text, m_b.byte_size);
            byte_size_rules(m_b, PORT_B_NAMES, *text);
        }
    }

    bool read_during_write(WYS_PARAM_TYPE id)
    {
        const std::string value = read_param(m_atom, id, "");
        if (equals(value, WYS_OBRUM_EC_RDW_DONT_CARE) && m_explicit_block)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, param_name(m_atom, id),
                     WYS_DVN_EC_RAM_BLOCK_TYPE, m_name);
        return equals(value, WYS_OBRUM_EC_RDW_OLD_DATA) || equals(value, WYS_OBRUM_EC_RDW_NEW_DATA_WITH_NBE_READ);
    }

    void byte_sizes()
    {
        if (m_a.used_byte_enables != 0 && m_b.used_byte_enables != 0 && m_a.byte_size != 0 && m_b.byte_size != 0 &&
            m_a.byte_size != m_b.byte_size)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, WYS_DVN_EC_PORT_A_BYTE_SIZE,
                     WYS_DVN_EC_PORT_B_BYTE_SIZE, m_name);
    }

    void read_before_write()
    {
        bool single_port_restricted = false;
        bool true_dual_port_restricted = false;
        for (const GNX_KELT_RBW_GROUP& group : m_profile.rbw_groups) {
            if (!in_set(group.families, m_visitor.m_family)) continue;
            const bool all = switch_on(group.all_modes);
            single_port_restricted = !all && !switch_on(group.single_port);
            true_dual_port_restricted = !all && !switch_on(group.true_dual_port);
            break;
        }
        auto unsupported = [&](WYS_PARAM_TYPE id, const char* mode) {
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_rbw_mode, param_name(m_atom, id), mode,
                     m_name);
        };
        if (m_mode == 30 && true_dual_port_restricted) {
            if (m_a.old_data_read) unsupported(RDW_A, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT);
            if (m_b.old_data_read) unsupported(RDW_B, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT);
        }
        if (m_mode == 4 && single_port_restricted && m_a.old_data_read)
            unsupported(RDW_A, WYS_DV_EC_MODE_VALUE_SINGLE_PORT);
    }

    void clocks_clears_and_enables()
    {
        if (!in_use(m_in[CLK0])) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_no_clk0, m_name);
        const std::pair<IN_ROLE, bool> declared[] = {{CLR0, m_clr0_used}, {CLK1, m_clk1_used}, {CLR1, m_clr1_used}};
        for (const auto& [role, used] : declared) {
            const char* port = INPUT_PORTS[role].role;
            if (used && !in_use(m_in[role]))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_used_but_unconnected, port, m_name);
            else if (!used && in_use(m_in[role]))
                float_or_report(m_in[role], gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, port, m_name);
        }
        using CONSTRUCTOR = MSG_E* (*)(const std::string&);
        const std::pair<IN_ROLE, CONSTRUCTOR> enables[] = {
            {ENA1, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena1_no_clk1},
            {ENA3, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena3_no_clk1}};
        for (const auto& [role, no_clk1] : enables) {
            GNX_KELT_ITERM* enable = m_in[role];
            if (!in_use(enable)) continue;
            if (!in_use(m_in[CLK1]))
                float_or_report(enable, no_clk1, m_name);
            else if (!m_clk1_used)
                float_or_report(enable, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, INPUT_PORTS[role].role,
                                m_name);
        }
    }

    void byte_enable_counts()
    {
        if (!connectivity()) return;
        if (in_use(m_in[A_BE]) && m_a.used_byte_enables > 4)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, "Port A", m_name);
        if (in_use(m_in[B_BE]) && m_b.used_byte_enables > 4)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, "Port B", m_name);
    }

    void apply(std::span<const CONNECTION_ROW> rows)
    {
        for (const CONNECTION_ROW& row : rows) {
            GNX_KELT_ITERM* iterm = row.rule == BAD_IF_FANOUT ? nullptr : m_in[row.role];
            const char* port = row.rule == BAD_IF_FANOUT ? OUTPUT_PORTS[row.role].role : INPUT_PORTS[row.role].role;
            auto bad = [&] { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, port, m_name); };
            auto unconnected = [&] { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, port, m_name); };
            switch (row.rule) {
            case FLOAT_TIED_ELSE_BAD:
                if (in_use(iterm)) tied(iterm) ? float_term(iterm) : bad();
                break;
            case FLOAT_GND_ELSE_BAD:
                if (in_use(iterm)) tied_to_gnd(iterm) ? float_term(iterm) : bad();
                break;
            case BAD_IF_DRIVEN:
                if (driven(iterm)) bad();
                break;
            case BAD_IF_FANOUT:
                if (has_fanout(m_out[row.role])) bad();
                break;
            case MUST_BE_IN_USE:
                if (!in_use(iterm)) unconnected();
                break;
            case A_ADDRESS_NEEDED:
                if (!in_use(iterm) && m_a.first != m_a.last) unconnected();
                break;
            case B_ADDRESS_NEEDED:
                if (!in_use(iterm) && m_b.first != m_b.last) unconnected();
                break;
            }
        }
    }

    void connections_by_mode()
    {
        if (m_mode == 1 || m_mode == 4) apply(UNUSED_PORT_B);
        switch (m_mode) {
        case 1: apply(ROM_CONNECTIONS); return;
        case 4: apply(SINGLE_PORT_CONNECTIONS); return;
        case 30: apply(BIDIR_CONNECTIONS); break;
        default: apply(DUAL_PORT_CONNECTIONS); break;
        }
        auto size = [](std::uint32_t a, std::uint32_t b) { return std::uint64_t(a) * b; };
        if (size(m_b.last - m_b.first + 1, m_b.data_width) != size(m_a.last - m_a.first + 1, m_a.data_width))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ports_mismatch, "Port A", "Port B",
                     "First Address, Last Address, Data Width", m_name);
        if (size(m_b.width, m_b.depth) != size(m_a.width, m_a.depth))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ports_mismatch, "Port A", "Port B",
                     "Logical RAM Depth, Logical RAM Width", m_name);
    }

    void ecc()
    {
        const std::uint32_t ecc_width = cfg_is_on(m_profile.wide_ecc_switch, false) ? m_profile.wide_ecc_width
                                                                                    : m_profile.ecc_width;
        const bool enabled = equals(read_param(m_atom, ECC_ENABLE, WYS_FALSE), WYS_TRUE);
        const bool pipelined = equals(read_param(m_atom, ECC_PIPELINE, ""), WYS_TRUE);
        if (!enabled) {
            if (has_fanout(m_out[ECC_OUT])) {
                const GNX_WYSIWYG_PORT_MAP row = WYS_INFO::get_output_port_map_value(
                    m_atom->get_wysiwyg_type(), DB_OUTPUT_PORT_TYPE(OUTPUT_PORTS[ECC_OUT].port), DEV_PHYS_IMPL_DEFAULT);
                const std::string port = row.port_name.is_null() ? std::string() : row.port_name.get_name();
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_connection_reason, m_name, port,
                         param_name(m_atom, ECC_ENABLE));
            }
            if (pipelined)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_not_allowed_conditional, m_name,
                         param_name(m_atom, ECC_PIPELINE), param_name(m_atom, ECC_ENABLE), WYS_TRUE);
            return;
        }
        if (in_set(m_profile.no_ecc_families, m_visitor.m_family) && !switch_on(m_profile.no_ecc_unchecked_switch))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_block_ram_no_ecc, m_name);
        if (m_a.data_width != ecc_width || m_a.address_width > 9 || m_mode != 3 || m_a.data_width != m_b.data_width)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_must_be_in_sdp_512_by_32_mode, m_name);
        if (m_a.byte_enable_width > 0)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_cant_work_with_byte_mask, m_name);
        if (equals(read_param(m_atom, MIXED_RDW, WYS_OBRUM_EC_RDW_DONT_CARE), WYS_DVN_EC_MIXED_PORT_FEED_OLD))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_cant_work_with_rdw_old_data_mode, m_name);
        if (pipelined && !m_b_output_on_clk0 && !m_b_output_on_clk1)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_pipelining_requires_output_reg, m_name);
    }

    void bist()
    {
        if (!cfg_is_on(m_profile.bist_switch, false) &&
            equals(read_param(m_atom, BIST_ENABLE, ""), WYS_TRUE))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param, param_name(m_atom, BIST_ENABLE), m_name);
    }

    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& m_visitor;
    GNX_KELT_WYSIWYG* m_atom;
    const GNX_KELT_RAM_BLOCK_PROFILE& m_profile;
    std::vector<std::pair<const char*, bool>> m_switches;
    REPORTER m_report;

    std::string m_name;
    bool m_connectivity_off = false;
    bool m_explicit_block = false;
    std::uint32_t m_capacity = 20480, m_address_limit = 14;
    std::uint32_t m_mode = 3, m_width_limit = 40;
    bool m_writes = false, m_a_reads = false, m_b_writes = false, m_dual = false;
    std::uint32_t m_interleave_width = 1, m_interleave_offset = 1;
    PORT_STATE m_a, m_b;
    bool m_clr0_used = false, m_clr1_used = false, m_clk1_used = false;
    bool m_b_on_clk0 = false, m_b_on_clk1 = false, m_b_output_on_clk0 = false, m_b_output_on_clk1 = false;
    GNX_KELT_ITERM* m_in[NUM_IN] = {};
    GNX_KELT_OTERM* m_out[NUM_OUT] = {};
};

}  // namespace

const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_tovrenv_ram_block_profile() { return TOVRENV_PROFILE; }
const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_ambrel_ram_block_profile() { return AMBREL_PROFILE; }

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_ram_block(GNX_KELT_WYSIWYG* atom) { check_ram_block(atom); }

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, gnx_kelt_tovrenv_ram_block_profile());
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_ram_block(GNX_KELT_WYSIWYG* atom) { check_ram_block_type63(atom); }

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block_type63(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, gnx_kelt_ambrel_ram_block_profile());
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block(GNX_KELT_WYSIWYG* atom,
                                                       const GNX_KELT_RAM_BLOCK_PROFILE& profile)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(profile.source_unit, "kelt_wysiwyg!=0");
    check_param_values(atom);
    RAM_BLOCK_CHECK(*this, atom, profile).run();
}
