// The legality visitor's operations of the dvn large RAM block: its block
// kind and operation mode, the port, register and connection rules, and the
// findings the tolv RAM check builds on.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_wys_add_dvn_unit.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_ram_block_steps.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_devices/dev_family_manager.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>

namespace gnx_kelt_legality::ram_block {
namespace {

// The block kinds by their mode bit, and what each offers.
constexpr std::uint32_t DVN_RAM_SMALL = 107;
// The same mode numbers that block_type in the processing sets for each block kind.
constexpr std::uint32_t DVN_RAM_MEDIUM = 108;
constexpr std::uint32_t DVN_RAM_LARGE = 109;
constexpr std::uint32_t DVN_RAM_AUTO = 110;
// The widest port, the total bits and the most byte enables that a block kind allows.
struct DVN_RAM_LIMITS
{
    std::uint32_t width, bits, byte_enables;
};
// Example: a small block with small-block byte enables gives {18, 576, 2}, and without them {18,
// 576, 0}. Large, automatic and any other kind fall to the default, {144, 589824, 16}.
DVN_RAM_LIMITS dvn_ram_limits(std::uint32_t kind, bool small_block_byte_enables)
{
    switch (kind) {
    case DVN_RAM_SMALL: return {18, 576, small_block_byte_enables ? 2u : 0u};
    case DVN_RAM_MEDIUM: return {36, 4608, 4};
    default: return {144, 589824, 16};
    }
}

// Device families without the small block, without the large block, and
// those that know the obrum family's name of the medium block.
constexpr int DVN_RAM_NO_SMALL[] = {7, 14, 17, 18, 52, 61, 62, 63, 69};
constexpr int DVN_RAM_NO_LARGE[] = {14, 17, 18, 52, 61, 69};
constexpr int DVN_RAM_OBRUM_MEDIUM[] = {7, 14, 18, 52, 61, 62, 63, 69};
// Each family is compared as an int against a list's entries. The lists are the three arrays
// above.
bool dvn_ram_in(std::span<const int> families, DEV_FAMILY_ENUM family)
{
    return std::find(families.begin(), families.end(), int(family)) != families.end();
}

// The port B read/write enable has a second term (type 102) that the
// bidirectional mode accepts in its place.
constexpr RAM_PORT_ROW DVN_RAM_INPUT_PORTS[] = {
    {A_DATA, 83, "Port A, Data In"},
    {A_ADDR, 109, "Port A, Address"},
    {A_WE, 90, "Port A, Write Enable"},
    {A_BE, 173, "Port A, Byte-Enable Mask"},
    {B_DATA, 95, "Port B, Data In"},
    {B_ADDR, 110, "Port B, Address"},
    {B_RE, 103, "Port B, Read Enable/Write Enable"},
    {B_WE, 102, "Port B, Read Enable/Write Enable"},
    {B_BE, 174, "Port B, Byte-Enable Mask"},
    {CLK0, 35, ""},
    {CLK1, 36, "clk1"},
    {CLEAR_1ST, 39, "clr0"},
    {CLEAR_2ND, 40, "clr1"},
    {ENA1, 42, "ena1"},
};

// Operation modes: port A written and read, port B written and used. An
// unrecognised or absent mode is dual port with neither port in use.
constexpr RAM_MODE_ROW DVN_RAM_MODES[] = {
    {WYS_DV_EC_MODE_VALUE_SINGLE_PORT, RAM_MODE_SINGLE, 0, true, true, false, false},
    {WYS_DV_EC_MODE_VALUE_DUAL_PORT, RAM_MODE_DUAL, 0, true, false, false, true},
    {WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, RAM_MODE_BIDIR, 0, true, true, true, true},
    {WYS_DV_EC_MODE_VALUE_ROM, RAM_MODE_ROM, 0, false, true, false, false},
};
// set_mode applies this row first, so an absent or unmatched mode keeps it. run then falls to the
// dual-port connection table.
constexpr RAM_MODE_ROW DVN_RAM_NO_MODE{nullptr, RAM_MODE_DUAL, 0, false, false, false, false};

// One table per mode. run applies exactly one of them, after all parameter checks.
constexpr CONNECTION_ROW DVN_RAM_ROM_CONNECTIONS[] = {
    {FLOAT_TIED_ELSE_BAD, B_RE}, {BAD_IF_DRIVEN, B_DATA},     {BAD_IF_DRIVEN, B_ADDR},
    {BAD_IF_DRIVEN, B_BE},       {BAD_IF_FANOUT, B_OUT},      {FLOAT_GND_ELSE_BAD, A_WE},
    {BAD_IF_DRIVEN, A_BE},       {BAD_IF_DRIVEN, A_DATA},     {A_ADDRESS_NEEDED, A_ADDR},
};
constexpr CONNECTION_ROW DVN_RAM_SINGLE_PORT_CONNECTIONS[] = {
    {FLOAT_TIED_ELSE_BAD, B_RE}, {BAD_IF_DRIVEN, B_DATA},   {BAD_IF_DRIVEN, B_ADDR}, {BAD_IF_DRIVEN, B_BE},
    {BAD_IF_FANOUT, B_OUT},      {MUST_BE_IN_USE, A_WE},    {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
};
constexpr CONNECTION_ROW DVN_RAM_DUAL_PORT_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE},  {MUST_BE_IN_USE, A_DATA},   {A_ADDRESS_NEEDED, A_ADDR}, {BAD_IF_FANOUT, A_OUT},
    {MUST_BE_IN_USE, B_RE},  {B_ADDRESS_NEEDED, B_ADDR}, {BAD_IF_DRIVEN, B_DATA},    {ADDRESSED_SIZES},
    {LOGICAL_SIZES},
};
// Bidirectional mode requires the B_RE/B_WE pair to be in use together, where dual port requires
// B_RE alone.
constexpr CONNECTION_ROW DVN_RAM_BIDIR_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE},        {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
    {PAIR_MUST_BE_IN_USE, B_RE, B_WE}, {MUST_BE_IN_USE, B_DATA}, {B_ADDRESS_NEEDED, B_ADDR},
    {ADDRESSED_SIZES},             {LOGICAL_SIZES},
};

// The register groups whose clock or clear a parameter names, and the
// conditions of the rows that read them.
enum DVN_RAM_GROUP
{
    // The order matters: register_row indexes its on table by this value, and the A_INPUT slot has
    // no clock flags.
    DVN_RAM_A_INPUT, DVN_RAM_A_OUTPUT, DVN_RAM_B_INPUT, DVN_RAM_B_OUTPUT
};
enum DVN_RAM_WHEN
{
    // Each is evaluated by when() against the mode, kind and usage found before the register rows
    // run.
    DVN_RAM_NEVER, DVN_RAM_ALWAYS, DVN_RAM_LARGE_BLOCK, DVN_RAM_A_NOT_WRITTEN_OR_LARGE, DVN_RAM_A_WE_CLEAR_BARRED,
    DVN_RAM_A_BE_CLEAR_BARRED, DVN_RAM_A_NOT_READ, DVN_RAM_B_WRITTEN, DVN_RAM_B_USED, DVN_RAM_B_NOT_USED,
    DVN_RAM_B_BE_IN_USE, DVN_RAM_B_BE_DRIVEN, DVN_RAM_B_NOT_WRITTEN_OR_LARGE, DVN_RAM_B_NOT_USED_OR_LARGE,
    DVN_RAM_B_NOT_USED_SMALL_OR_LARGE, DVN_RAM_B_BE_CLEAR_BARRED
};
// One clock or clear parameter: what it names (a clock, else a clear) for
// which group, when a clock is read at all (otherwise a present one is
// ILLEGAL), when its absence is MISSING, when naming a clock or clear is
// ILLEGAL, which values besides clock or clear 0 it accepts, and the clock
// parameter whose clock an output clear needs (INCONSISTENT without one).
struct DVN_RAM_REGISTER_ROW
{
    const char* param;
    bool clock;
    DVN_RAM_GROUP group;
    DVN_RAM_WHEN read_when;
    DVN_RAM_WHEN required;
    DVN_RAM_WHEN barred;
    bool second;  // clock 1 or clear 1
    // Accepts WYS_DV_NONE as a valid value that sets nothing.
    bool none;
    bool anything;  // other values are accepted and set nothing
    const char* registered_by;
};
// Every port A row is read in every mode and none is ever required, so port A never reports a
// missing clock or clear. Only its data-out rows accept the second value.
constexpr DVN_RAM_REGISTER_ROW DVN_RAM_PORT_A_REGISTERS[] = {
    {WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, false, DVN_RAM_A_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_A_NOT_WRITTEN_OR_LARGE, false, true, false, nullptr},
    {WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, false, DVN_RAM_A_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_LARGE_BLOCK,
     false, true, false, nullptr},
    {WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, false, DVN_RAM_A_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_A_WE_CLEAR_BARRED, false, true, false, nullptr},
    {WYS_DVN_EC_PORT_A_BYTE_ENABLE_CLEAR, false, DVN_RAM_A_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_A_BE_CLEAR_BARRED, false, true, false, nullptr},
    {WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, true, DVN_RAM_A_OUTPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_A_NOT_READ,
     true, true, false, nullptr},
    {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, false, DVN_RAM_A_OUTPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_A_NOT_READ,
     true, true, false, WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK},
};
// The data-in clock is required when port B is written. The address clock and the
// read/write-enable clock are required when port B is in use. The byte-enable clock is required
// when its term is driven, but read only when that term is in use.
constexpr DVN_RAM_REGISTER_ROW DVN_RAM_PORT_B_REGISTERS[] = {
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, true, DVN_RAM_B_INPUT, DVN_RAM_B_WRITTEN, DVN_RAM_B_WRITTEN, DVN_RAM_NEVER,
     true, false, false, nullptr},
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR, false, DVN_RAM_B_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_B_NOT_WRITTEN_OR_LARGE, true, true, false, nullptr},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, true, DVN_RAM_B_INPUT, DVN_RAM_B_USED, DVN_RAM_B_USED, DVN_RAM_NEVER, true,
     false, false, nullptr},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, false, DVN_RAM_B_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_B_NOT_USED_OR_LARGE, true, true, false, nullptr},
    {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, true, DVN_RAM_B_INPUT, DVN_RAM_B_USED, DVN_RAM_B_USED,
     DVN_RAM_NEVER, true, false, true, nullptr},
    {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLEAR, false, DVN_RAM_B_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_B_NOT_USED_SMALL_OR_LARGE, true, true, false, nullptr},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, true, DVN_RAM_B_INPUT, DVN_RAM_B_BE_IN_USE, DVN_RAM_B_BE_DRIVEN,
     DVN_RAM_NEVER, true, false, false, nullptr},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, false, DVN_RAM_B_INPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER,
     DVN_RAM_B_BE_CLEAR_BARRED, true, true, false, nullptr},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, true, DVN_RAM_B_OUTPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_B_NOT_USED,
     true, true, false, nullptr},
    {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, false, DVN_RAM_B_OUTPUT, DVN_RAM_ALWAYS, DVN_RAM_NEVER, DVN_RAM_B_NOT_USED,
     true, true, false, WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK},
};

constexpr std::uint32_t DVN_RAM_NO_LIMIT = 0xFFFFFFFFu;
// The capacity 589824 equals the large block's bit count in dvn_ram_limits. The clear names give
// the profile the first and second clear values.
const GNX_KELT_RAM_BLOCK_PROFILE DVN_RAM_PROFILE{
    GNX_KELT_ADD_DVN_SOURCE_NAME, {}, 589824, DVN_RAM_NO_LIMIT, {}, {}, nullptr, 0, 0, {-1, -1}, nullptr, nullptr,
    false, {WYS_DV_CLEAR0, WYS_DV_CLEAR1}, false, nullptr,
};

// The findings a caller can ask for.
struct DVN_RAM_RESULTS
{
    // A copy of the check's findings, taken by results() after run().
    std::uint32_t op_mode, block_kind, port_a_data_width, port_b_data_width, port_a_byte_enables_used,
        port_b_byte_enables_used, port_a_address_terms, port_b_address_terms;
    bool connectivity_off, port_b_used, port_b_input_on_clock0, outputs_on_same_clock;
};

class DVN_RAM_CHECK : public RAM_BLOCK_STEPS
{
public:
    DVN_RAM_CHECK(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom, bool medium_only,
                  bool skip_byte_enable_masks, bool small_block_byte_enables)
        : RAM_BLOCK_STEPS(visitor, atom, DVN_RAM_PROFILE), m_medium_only(medium_only),
          m_skip_masks(skip_byte_enable_masks), m_small_block_byte_enables(small_block_byte_enables)
    {
        m_release_marks_dirty = true;
    }

    // block_kind must precede operation_mode, which halves the width limit set by the kind.
    // operation_mode must precede the rows that test m_dual and the write flags. The register rows
    // set the clock and clear usage that declared_input and clock_enable_1 read.
    void run()
    {
        const bool no_small = m_medium_only || dvn_ram_in(DVN_RAM_NO_SMALL, m_visitor.m_family);
        const bool no_large = m_medium_only || dvn_ram_in(DVN_RAM_NO_LARGE, m_visitor.m_family);
        // The ports are resolved before any row asks whether an input is in use or driven.
        set_up(DVN_RAM_INPUT_PORTS);
        m_name = name_of(m_atom, NAME_FORM::UNIT);
        block_kind(no_small, no_large);
        operation_mode();

        feed_through();
        m_init_file = param(WYS_DV_EC_FILE).has_value();
        file_layout();
        logical_name_and_interleave();
        // Port A's steps always run with the mode flag true. Port B's steps are gated by m_dual.
        port_depth_and_width(m_a, PORT_A_NAMES, true);
        for (const DVN_RAM_REGISTER_ROW& row : DVN_RAM_PORT_A_REGISTERS) register_row(row);
        address_range(m_a, PORT_A_NAMES, true, true);
        data_width(m_a, PORT_A_NAMES, true, m_writes, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value);
        first_bit(m_a, PORT_A_NAMES, true);
        address_width(m_a, PORT_A_NAMES, true, false);
        port_depth_and_width(m_b, PORT_B_NAMES, m_dual);
        for (const DVN_RAM_REGISTER_ROW& row : DVN_RAM_PORT_B_REGISTERS) register_row(row);
        address_range(m_b, PORT_B_NAMES, m_dual, true);
        data_width(m_b, PORT_B_NAMES, m_dual, m_b_writes, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value);
        first_bit(m_b, PORT_B_NAMES, m_dual);
        address_width(m_b, PORT_B_NAMES, m_dual, false);

        clock0_required();
        declared_input(CLEAR_1ST, m_clear_used[0]);
        declared_input(CLK1, m_clk1_used);
        declared_input(CLEAR_2ND, m_clear_used[1]);
        clock_enable_1();
        // The byte-enable checks run only when connectivity() allows. Block restrictions, feeds
        // and sizes are checked either way.
        if (connectivity()) {
            byte_enables(A_BE, A_DATA, m_a, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_portabyteenamasks, "Port A",
                         "portabyteenamasks");
            byte_enables(B_BE, B_DATA, m_b, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_portbbyteenamasks, "Port B",
                         "portbbyteenamasks");
        }
        block_restrictions();
        port_b_feeds();
        port_too_big(m_a);
        switch (m_mode) {
        case RAM_MODE_ROM: apply(DVN_RAM_ROM_CONNECTIONS); break;
        case RAM_MODE_SINGLE: apply(DVN_RAM_SINGLE_PORT_CONNECTIONS); break;
        case RAM_MODE_BIDIR: apply(DVN_RAM_BIDIR_CONNECTIONS); break;
        default: apply(DVN_RAM_DUAL_PORT_CONNECTIONS); break;
        }
    }

    // outputs_on_same_clock example: port A and port B outputs both on clock 1 give true. A on
    // clock 0 with B on clock 1 gives false.
    DVN_RAM_RESULTS results() const
    {
        return {m_mode,
                m_kind,
                m_a.data_width,
                m_b.data_width,
                m_a.used_byte_enables,
                m_b.used_byte_enables,
                m_a.address_terms,
                m_b.address_terms,
                m_connectivity_off,
                m_dual,
                m_b_on_clk0,
                (m_a_output_on_clk0 && m_b_output_on_clk0) || (m_a_output_on_clk1 && m_b_output_on_clk1)};
    }

    // Sets the bits of the data-out and port B input clocks in the caller's sets.
    void set_clock_bits(ZOL_BOOL_VECTOR* port_a, ZOL_BOOL_VECTOR* port_b) const
    {
        // Port A's bit 8 is set whenever a set is passed. Every other bit depends on the clocks
        // that register_row recorded.
        if (port_a != nullptr) {
            port_a->set(8);
            if (m_a_output_on_clk0) port_a->set(9);
            if (m_a_output_on_clk1) port_a->set(27);
        }
        if (port_b != nullptr) {
            if (m_b_on_clk0) port_b->set(8);
            if (m_b_on_clk1) port_b->set(45);
            if (m_b_output_on_clk0) port_b->set(9);
            if (m_b_output_on_clk1) port_b->set(27);
        }
    }

private:
    bool large() const { return m_kind == DVN_RAM_LARGE; }
    bool small() const { return m_kind == DVN_RAM_SMALL; }

    // An absent parameter keeps the automatic kind and reports nothing. An unsupported kind is
    // reported but kept, unless m_medium_only then overrides it. That override happens only when
    // the parameter is present.
    void block_kind(bool no_small, bool no_large)
    {
        m_kind = DVN_RAM_AUTO;
        if (const std::optional<std::string> value = param(WYS_DVN_EC_RAM_BLOCK_TYPE)) {
            if (equals(*value, WYS_DVN_EC_RAM_BLOCK_SMALL))
                m_kind = DVN_RAM_SMALL;
            else if (equals(*value, WYS_DVN_EC_RAM_BLOCK_MEDIUM))
                m_kind = DVN_RAM_MEDIUM;
            else if (equals(*value, WYS_OBRUM_EC_RAM_BLOCK_MEDIUM) &&
                     dvn_ram_in(DVN_RAM_OBRUM_MEDIUM, m_visitor.m_family))
                m_kind = DVN_RAM_MEDIUM;
            else if (equals(*value, WYS_DVN_EC_RAM_BLOCK_LARGE) || equals(*value, "Zbh"))
                m_kind = DVN_RAM_LARGE;
            else if (!equals(*value, WYS_DVN_EC_RAM_BLOCK_AUTO))
                bad_value(WYS_DVN_EC_RAM_BLOCK_TYPE);
            if ((small() && no_small) || (large() && no_large))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_block_type, *value, m_name);
            if (m_medium_only) m_kind = DVN_RAM_MEDIUM;
        }
        // The limits follow the final kind. Example: a medium block gives a capacity of 4608 bits,
        // 4 byte enables and a width limit of 36.
        const DVN_RAM_LIMITS limits = dvn_ram_limits(m_kind, m_small_block_byte_enables);
        m_capacity = limits.bits;
        m_max_byte_enables = limits.byte_enables;
        m_width_limit = limits.width;
    }

    // The width limit is taken before set_mode and halved afterwards. Example: a large block in
    // single-port mode goes from 144 to 72. A medium single-port block keeps 36. Bidirectional
    // mode halves every kind.
    void operation_mode()
    {
        const std::uint32_t width = m_width_limit;
        set_mode(DVN_RAM_NO_MODE);
        if (const std::optional<std::string> value = param(WYS_DV_OPERATION_MODE)) {
            const auto row = std::find_if(std::begin(DVN_RAM_MODES), std::end(DVN_RAM_MODES),
                                          [&](const RAM_MODE_ROW& mode) { return equals(*value, mode.value); });
            if (row != std::end(DVN_RAM_MODES))
                set_mode(*row);
            else
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_op_mode, m_name);
        } else {
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_op_mode, m_name);
        }
        const bool one_port = m_mode == RAM_MODE_SINGLE || m_mode == RAM_MODE_ROM;
        const bool halved = m_mode == RAM_MODE_BIDIR || (one_port && (large() || m_kind == DVN_RAM_AUTO));
        m_width_limit = halved ? width >> 1 : width;
    }

    // The feed-through parameter is illegal outside dual-port mode. The old-data value is only
    // recorded here, and block_restrictions rejects it on a large block.
    void feed_through()
    {
        const char* p = WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE;
        const std::optional<std::string> value = param(p);
        if (!value) return;
        if (!m_dual)
            illegal(p);
        else if (equals(*value, WYS_DVN_EC_MIXED_PORT_FEED_OLD))
            m_old_data_feed = true;
        else if (!equals(*value, WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE))
            bad_value(p);
    }

    // The switch covers every enumerator, so the final return is reached only for a value outside
    // the enum.
    bool when(DVN_RAM_WHEN condition) const
    {
        switch (condition) {
        case DVN_RAM_NEVER: return false;
        case DVN_RAM_ALWAYS: return true;
        case DVN_RAM_LARGE_BLOCK: return large();
        case DVN_RAM_A_NOT_WRITTEN_OR_LARGE: return !m_writes || large();
        case DVN_RAM_A_WE_CLEAR_BARRED: return !m_writes || large() || (small() && m_mode == RAM_MODE_SINGLE);
        case DVN_RAM_A_BE_CLEAR_BARRED: return !(m_writes && in_use(m_in[A_BE]) && !large());
        case DVN_RAM_A_NOT_READ: return !m_a_reads;
        case DVN_RAM_B_WRITTEN: return m_b_writes;
        case DVN_RAM_B_USED: return m_dual;
        case DVN_RAM_B_NOT_USED: return !m_dual;
        case DVN_RAM_B_BE_IN_USE: return in_use(m_in[B_BE]);
        case DVN_RAM_B_BE_DRIVEN: return driven(m_in[B_BE]);
        case DVN_RAM_B_NOT_WRITTEN_OR_LARGE: return !m_b_writes || large();
        case DVN_RAM_B_NOT_USED_OR_LARGE: return !m_dual || large();
        case DVN_RAM_B_NOT_USED_SMALL_OR_LARGE: return !m_dual || small() || large();
        case DVN_RAM_B_BE_CLEAR_BARRED: return !(m_dual && in_use(m_in[B_BE]) && !large());
        }
        return false;
    }

    // An absent parameter is reported only when required. A present one is reported illegal when
    // not read under the mode. Values other than the first or second are rejected, unless the
    // value is none or the row accepts anything.
    void register_row(const DVN_RAM_REGISTER_ROW& row)
    {
        const std::optional<std::string> value = param(row.param);
        if (!value) {
            if (when(row.required)) unspecified(row.param);
            return;
        }
        if (!when(row.read_when)) {
            illegal(row.param);
            return;
        }
        const bool output = row.group == DVN_RAM_A_OUTPUT || row.group == DVN_RAM_B_OUTPUT;
        // The flag is cleared before matching, so an output clock naming none leaves it false. The
        // output clear row that follows in each table then reports inconsistent params, naming the
        // clock parameter.
        if (row.clock && output) m_output_registered = false;
        const bool first = equals(*value, row.clock ? WYS_DV_CLOCK0 : WYS_DV_CLEAR0);
        const bool second = row.second && equals(*value, row.clock ? WYS_DV_CLOCK1 : WYS_DV_CLEAR1);
        if (!first && !second) {
            if (!(row.none && equals(*value, WYS_DV_NONE)) && !row.anything) bad_value(row.param);
            return;
        }
        if (row.clock) {
            if (second) m_clk1_used = true;
            if (output) m_output_registered = true;
            // Indexed by group, then by first or second value. The null pair for port A input
            // means port A input clocks record nothing.
            bool* const on[4][2] = {{nullptr, nullptr},
                                    {&m_a_output_on_clk0, &m_a_output_on_clk1},
                                    {&m_b_on_clk0, &m_b_on_clk1},
                                    {&m_b_output_on_clk0, &m_b_output_on_clk1}};
            if (bool* flag = on[row.group][second ? 1 : 0]) *flag = true;
        } else {
            m_clear_used[second ? 1 : 0] = true;
            if (row.group == DVN_RAM_B_INPUT) m_b_on_clear[second ? 1 : 0] = true;
        }
        // The barred check comes after the usage flags are set, so a barred clock or clear still
        // counts as used in later checks.
        if (row.registered_by != nullptr && !m_output_registered)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, row.registered_by, row.param, m_name);
        if (when(row.barred)) illegal(row.param);
    }

    // The first-bit rules run only when read_port_value accepted a value for a port in use.
    void first_bit(PORT_STATE& port, const PORT_NAMES& names, bool in_mode)
    {
        if (read_port_value(names.first_bit, in_mode, port.first_bit)) first_bit_rules(port, names, port.width);
    }

    // An enable in use without clk1 gives the ena1 message. With clk1 connected but no register
    // naming the second clock, it is a bad connection.
    void clock_enable_1()
    {
        GNX_KELT_ITERM* const enable = m_in[ENA1];
        if (!in_use(enable)) return;
        if (!in_use(m_in[CLK1]))
            float_or_report(enable, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena1_no_clk1, m_name);
        else if (!m_clk1_used)
            float_or_report(enable, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, m_in_label[ENA1], m_name);
    }

    // Example: 2 used byte enables with data width 16 (8 × 2) or 18 (9 × 2) pass. Width 20 reports
    // the masks message. The products are taken in 64 bits, so 9 × used cannot wrap.
    void byte_enables(int enable_role, int data_role, const PORT_STATE& port, MSG_E* (*masks)(const std::string&),
                      const char* port_text, const char* enable_label)
    {
        const std::uint32_t used = port.used_byte_enables;
        if (!in_use(m_in[enable_role]) || used == 0) return;
        const std::uint64_t width = port.data_width;
        if (!m_skip_masks && (!in_use(m_in[data_role]) || (width != 8ull * used && width != 9ull * used)))
            m_report(masks, m_name);
        if (used > m_max_byte_enables)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable, port_text, m_name);
        // Without the small-block option, any used byte enable on a small block is a bad
        // connection, named by the port's label.
        if (!m_small_block_byte_enables && small())
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, enable_label, m_name);
    }

    // A small block refuses bidirectional mode. The large block refuses ROM mode, an
    // initialisation file and old-data feed-through.
    void block_restrictions()
    {
        if (small() && m_mode == RAM_MODE_BIDIR)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_zbk_bad_op, m_name, WYS_DVN_EC_RAM_BLOCK_SMALL,
                     WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT);
        if (!large()) return;
        if (m_mode == RAM_MODE_ROM)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_zbx_bad_op, m_name, WYS_DVN_EC_RAM_BLOCK_LARGE);
        if (m_init_file)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_zbx_init_file, m_name, WYS_DVN_EC_RAM_BLOCK_LARGE);
        if (m_old_data_feed) bad_value(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE);
    }

    // Port B's input registers must all use one clock and one clear. Registers split across both
    // are reported.
    void port_b_feeds()
    {
        if (m_b_on_clk0 && m_b_on_clk1)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_clock_mismatch, m_name, "Port B");
        if (m_b_on_clear[0] && m_b_on_clear[1])
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_clear_mismatch, m_name, "Port B");
    }

    // m_max_byte_enables keeps its default of 16 only until block_kind sets it.
    const bool m_medium_only, m_skip_masks, m_small_block_byte_enables;
    std::uint32_t m_kind = DVN_RAM_AUTO;
    std::uint32_t m_max_byte_enables = 16;
    bool m_old_data_feed = false;
    bool m_init_file = false;
    bool m_output_registered = false;
    bool m_a_output_on_clk1 = false;
    bool m_b_on_clear[2] = {};
};

}  // namespace
}  // namespace gnx_kelt_legality::ram_block

// Family 64 has only the medium blocks.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_ram(GNX_KELT_WYSIWYG* atom)
{
    check_dvn_ram_block(atom, m_family == DEV_FAMILY_ENUM(64), false, false);
}

// Runs the full check, then copies each finding into the matching pointer that is not null. Null
// pointers are skipped, so a caller asks only for what it needs.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_dvn_ram_block(
    GNX_KELT_WYSIWYG* kelt_wysiwyg, bool medium_only, bool skip_byte_enable_masks, bool small_block_byte_enables,
    std::uint32_t* op_mode, std::uint32_t* block_kind, std::uint32_t* port_a_data_width,
    std::uint32_t* port_b_data_width, std::uint32_t* port_a_byte_enables_used, std::uint32_t* port_b_byte_enables_used,
    std::uint32_t* port_a_address_terms, std::uint32_t* port_b_address_terms, bool* connectivity_off,
    bool* port_b_used, bool* port_b_input_on_clock0, bool* outputs_on_same_clock, ZOL_BOOL_VECTOR* port_a_clock_bits,
    ZOL_BOOL_VECTOR* port_b_clock_bits)
{
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    // The highest bit set is 45.
    GNX_KELT_ADD_DVN_ASSERT_TEXT(port_a_clock_bits == nullptr || port_a_clock_bits->size() > 45,
                                 "port_a_clock_bits == 0 || port_a_clock_bits->size() > 45");
    GNX_KELT_ADD_DVN_ASSERT_TEXT(port_b_clock_bits == nullptr || port_b_clock_bits->size() > 45,
                                 "port_b_clock_bits == 0 || port_b_clock_bits->size() > 45");
    gnx_kelt_legality::ram_block::DVN_RAM_CHECK check(*this, kelt_wysiwyg, medium_only, skip_byte_enable_masks,
                                                      small_block_byte_enables);
    check.run();

    const gnx_kelt_legality::ram_block::DVN_RAM_RESULTS r = check.results();
    auto give = [](auto* location, auto value) {
        if (location != nullptr) *location = value;
    };
    give(op_mode, r.op_mode);
    give(block_kind, r.block_kind);
    give(port_a_data_width, r.port_a_data_width);
    give(port_b_data_width, r.port_b_data_width);
    give(port_a_byte_enables_used, r.port_a_byte_enables_used);
    give(port_b_byte_enables_used, r.port_b_byte_enables_used);
    give(port_a_address_terms, r.port_a_address_terms);
    give(port_b_address_terms, r.port_b_address_terms);
    give(connectivity_off, r.connectivity_off);
    give(port_b_used, r.port_b_used);
    give(port_b_input_on_clock0, r.port_b_input_on_clock0);
    give(outputs_on_same_clock, r.outputs_on_same_clock);
    // The clock sets are filled from the same finished check as the other results.
    check.set_clock_bits(port_a_clock_bits, port_b_clock_bits);
}
