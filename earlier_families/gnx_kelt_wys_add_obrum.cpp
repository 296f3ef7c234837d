// The legality visitor's operations of the obrum family (its I/O buffers and
// DDIO registers: gnx_kelt_wys_add_obrum_ddio.cpp), the LUT-RAM's rules, and
// the RAM block's rules with its ECC rules.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_add_tolv.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_lutram_rules.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_block_steps.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_netbase/gnx_clkbuf_enums.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>

GNX_KELT_EARLIER_LEGALITY_OBRUM_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
GNX_KELT_EARLIER_LEGALITY_OBRUM_TAIL_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

// The clock type, when given, is a text (primary or second) of one of six
// clock types; the refusal lists their primary texts in the order tried.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_clkbuf(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // The null check runs before the parameter is read, so a null atom is reported and never
    // reaches the reading.
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != NULL", GNX_KELT_EARLIER_UNIT(add_obrum), __LINE__);
    // An absent clock type returns at once with no report; only a present text is matched.
    const std::optional<std::string> text = gnx_kelt_legality::read_param(kelt_wysiwyg, WYS_TOLV_CLKBUF_CLOCK_TYPE);
    if (!text) return;
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_CLKBUF_CLOCK_TYPE_ENUM>();
    gnx_kelt_earlier::require(translator != nullptr, "translator != 0", GNX_KELT_EARLIER_UNIT(add_obrum), __LINE__);
    constexpr GNX_CLKBUF_CLOCK_TYPE_ENUM accepted[] = {
        GNX_CLKBUF_CLOCK_TYPE_AUTO,       GNX_CLKBUF_CLOCK_TYPE_GLOBAL_CLOCK,        GNX_CLKBUF_CLOCK_TYPE_REGIONAL_CLOCK,
        GNX_CLKBUF_CLOCK_TYPE_DUAL_REGIONAL_CLOCK, GNX_CLKBUF_CLOCK_TYPE_SIDE_CLOCK, GNX_CLKBUF_CLOCK_TYPE_EXTERNAL_CLOCK};
    // A value with no primary text compares as the empty string, and shows as empty in the list of
    // accepted values.
    auto primary = [&](GNX_CLKBUF_CLOCK_TYPE_ENUM value) {
        const char* value_text = translator->value_to_string(int(value));
        return std::string(value_text != nullptr ? value_text : "");
    };
    // The first value whose primary or second text equals the parameter ends the visit with no
    // report. Otherwise every value is tried before the refusal below is built.
    for (GNX_CLKBUF_CLOCK_TYPE_ENUM value : accepted) {
        const char* second = translator->value_to_second_string(int(value));
        if (gnx_kelt_legality::equals(*text, primary(value).c_str()) ||
            (second != nullptr && gnx_kelt_legality::equals(*text, second)))
            return;
    }
    std::string values;
    // Each value except the last is joined with ", ", and the last is added after " or ". With six
    // values A to F this gives "A, B, C, D, E or F".
    for (std::size_t i = 0; i + 1 < std::size(accepted); ++i) values += (i == 0 ? "" : ", ") + primary(accepted[i]);
    values += " or " + primary(accepted[std::size(accepted) - 1]);
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    // The message takes the node's display name, the parameter, the refused text and the list of
    // accepted values.
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, gnx_kelt_wys_get_node_display_name(kelt_wysiwyg),
           WYS_TOLV_CLKBUF_CLOCK_TYPE, *text, values);
}

// The flag is the width's result; it is true when a visit starts.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_lvds_rx(GNX_KELT_WYSIWYG* atom)
{
    // The result is assigned, not combined with &&. That matches the other visits only because the
    // flag starts true.
    m_legal = gnx_kelt_wys_check_lvds_channel_width(atom, true);
}

// The divider may be 1 here, unlike in the tolv block.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(add_obrum), __LINE__);
    check_tolv_crcblock(kelt_wysiwyg, 1);
}

// One bit wide, at most 64 bits and six address lines; port A writes through
// the write address (37), port B reads through the read address (38).
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_lutram(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    using namespace gnx_kelt_legality;
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(add_obrum), __LINE__);
    GNX_KELT_WYSIWYG* const atom = kelt_wysiwyg;
    const REPORTER report(*this, atom, false);

    // Only the term at index 0 of each port type is fetched. A bus port is seen through its first
    // bit here and counted separately below.
    auto term = [&](int port) { return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); };
    GNX_KELT_ITERM* const data_in = term(20);
    GNX_KELT_ITERM* const write_address = term(37);
    GNX_KELT_ITERM* const read_address = term(38);
    GNX_KELT_ITERM* const clk0 = term(7);
    GNX_KELT_ITERM* const write_enable = term(8);

    const std::span<GNX_KELT_ITERM* const> inputs{atom->begin_const_iterm(), atom->end_const_iterm()};
    auto count = [&](int port) { return gnx_kelt_count_iterms_of_port_type(inputs, DB_INPUT_PORT_TYPE(port)); };
    // The three term counts and the connectivity flag are set here. The write decision is filled
    // in on the next line, once the clock and write enable have been read.
    LUTRAM_PORTS ports{count(20), count(37), count(38), false, !connectivity_off(atom)};
    // The RAM counts as written only with a live clock and a write enable not tied to ground. For
    // example, a tied clock drops the port A data and address checks further down.
    ports.writes = in_use(clk0) && !tied(clk0) && !tied_to_gnd(write_enable);
    ports.write_address_terms_only = true;
    ports.read_address_rule_always = true;
    // The data-out terms are counted from the output port type 3 terms, and null terms are
    // skipped.
    std::uint32_t data_out_terms = 0;
    for (const GNX_KELT_OTERM* oterm : atom->coterms())
        if (oterm != nullptr && oterm->get_port_type() == DB_OUTPUT_PORT_TYPE(3)) ++data_out_terms;
    ports.data_out_terms = data_out_terms;
    const std::string name = check_name(atom);

    const LUTRAM_GEOMETRY g = check_lutram_geometry(report, atom, name, ports, 6);
    check_lutram_byte_enables(report, atom, name, 537, WYS_LUTRAM_BYTEENA_WIDTH, g.data_width, ports.connectivity);

    // The product is taken in 64 bits so that a wide range times the width cannot wrap. Addresses
    // 0 to 63 at width 1 give 64 bits and pass; at width 2 they give 128 bits and are reported.
    if (std::uint64_t(g.last - g.first + 1) * g.data_width > 64)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_big, name);
    // A missing clock is reported even when the RAM is never written.
    if (!in_use(clk0)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_no_clk0, name);
    if (ports.writes) {
        if (!in_use(data_in)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, "Port A, Data In", name);
        // A range of one word (first equals last) has only one address, so port A then needs no
        // write address.
        if (!in_use(write_address) && g.last != g.first)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, "Port A, Address", name);
    }
    // The read address is required whether or not port A writes.
    if (!in_use(read_address)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected, "Port B, Address", name);
}

// ---- the RAM block --------------------------------------------------------------------------------

namespace gnx_kelt_legality::ram_block {
namespace {

// Device families with no large block: their blocks have the medium limits.
constexpr int OBRUM_SMALL_BLOCK_FAMILIES[] = {14, 17, 18, 52, 61, 69};
// Membership is a linear search of the six family codes compared as ints.
bool obrum_small_block_family(DEV_FAMILY_ENUM family)
{
    return std::find(std::begin(OBRUM_SMALL_BLOCK_FAMILIES), std::end(OBRUM_SMALL_BLOCK_FAMILIES), int(family)) !=
           std::end(OBRUM_SMALL_BLOCK_FAMILIES);
}

// The block kinds the block-type parameter names.
constexpr std::uint32_t OBRUM_MEDIUM_BLOCK = 108;
constexpr std::uint32_t OBRUM_LARGE_BLOCK = 109;
constexpr std::uint32_t OBRUM_AUTO_BLOCK = 110;
// Two texts select the medium block and three select the large block. Any other value, absent or
// unmatched, falls to automatic, which leaves the limits unchanged.
std::uint32_t obrum_block_kind(const std::optional<std::string>& value)
{
    if (equals(value, WYS_OBRUM_EC_RAM_BLOCK_MEDIUM) || equals(value, WYS_OBRUM_EC_RAM_BLOCK_ZB2))
        return OBRUM_MEDIUM_BLOCK;
    if (equals(value, WYS_OBRUM_EC_RAM_BLOCK_ZB3) || equals(value, WYS_DVN_EC_RAM_BLOCK_LARGE) || equals(value, "Zbh"))
        return OBRUM_LARGE_BLOCK;
    return OBRUM_AUTO_BLOCK;
}

struct OBRUM_RAM_LIMITS
{
    // These are the widest data word, the address lines, the total bits and the byte enables of
    // one block kind.
    std::uint32_t data_width, address_width, bits, byte_enables;
};
// 147456 is 72 × 2048 and 9216 is 36 × 256, so each capacity is the widest word times a
// power-of-two depth.
constexpr OBRUM_RAM_LIMITS OBRUM_LARGE_LIMITS{72, 14, 147456, 8};
constexpr OBRUM_RAM_LIMITS OBRUM_MEDIUM_LIMITS{36, 13, 9216, 4};

// This is declared ahead so that the profile below can name it as its run hook.
void run_obrum_ram_block_check(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                               const GNX_KELT_RAM_BLOCK_PROFILE& profile);

// No switches, no block kinds of the table (the block-kind step is the
// obrum's own), no read-before-write, ECC or BIST rules.
const GNX_KELT_RAM_BLOCK_PROFILE OBRUM_RAM_PROFILE{
    GNX_KELT_EARLIER_UNIT(add_obrum), {}, OBRUM_LARGE_LIMITS.bits, OBRUM_LARGE_LIMITS.address_width, {}, {},
    nullptr, 0, 0, {-1, -1}, nullptr, nullptr, false, {WYS_DV_CLEAR0, WYS_DV_CLEAR1}, false,
    run_obrum_ram_block_check,
};

// The tovren V block's steps with the obrum block's limits: the family's,
// or the medium block's; the widest data word halved where port A both reads
// and writes; byte sizes up to 9.
class OBRUM_RAM_CHECK : public RAM_BLOCK_CHECK
{
public:
    // The starting limits come from the family alone: medium for the small-block families, large
    // for the rest. The block-kind step may later narrow them to medium.
    OBRUM_RAM_CHECK(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                    const GNX_KELT_RAM_BLOCK_PROFILE& profile)
        : RAM_BLOCK_CHECK(visitor, atom, profile), m_small_family(obrum_small_block_family(visitor.m_family))
    {
        m_release_marks_dirty = true;
        m_byte_size_limit = 9;
        // This runs before run(), so every step starts from the family's limits.
        set_limits(m_small_family ? OBRUM_MEDIUM_LIMITS : OBRUM_LARGE_LIMITS);
    }

private:
    // An explicit medium block always takes the medium limits. An explicit large block keeps the
    // constructor's limits, so a small family still gets medium limits and is also reported.
    // Automatic changes nothing.
    void block_kind() override
    {
        const std::optional<std::string> value = param(WYS_DVN_EC_RAM_BLOCK_TYPE);
        switch (obrum_block_kind(value)) {
        case OBRUM_MEDIUM_BLOCK:
            m_explicit_block = true;
            set_limits(OBRUM_MEDIUM_LIMITS);
            break;
        case OBRUM_LARGE_BLOCK:
            m_explicit_block = true;
            if (m_small_family)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_block_type, *value, m_name);
            break;
        default:
            break;
        }
    }
    // The base step runs first because it sets m_mode. Then a port A that both reads and writes
    // has its width halved: 72 becomes 36 for the large block, and 36 becomes 18 for the medium
    // block.
    void operation_mode() override
    {
        RAM_BLOCK_CHECK::operation_mode();
        const bool shared = m_mode == RAM_MODE_SINGLE || m_mode == RAM_MODE_BIDIR;
        m_width_limit = shared ? m_max_data_width >> 1 : m_max_data_width;
    }
    void read_before_write() override {}
    void ecc_and_bist() override {}

    // A copy of the widest word is kept in the derived field because operation_mode halves that
    // copy. A medium choice is halved only if block_kind has run before operation_mode.
    void set_limits(const OBRUM_RAM_LIMITS& limits)
    {
        m_max_data_width = limits.data_width;
        m_address_limit = limits.address_width;
        m_capacity = limits.bits;
        m_byte_enable_limit = limits.byte_enables;
    }

    bool m_small_family;
    std::uint32_t m_max_data_width = 0;
};

void run_obrum_ram_block_check(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                               const GNX_KELT_RAM_BLOCK_PROFILE& profile)
{
    // A fresh check object is built and run for each atom, so no state carries over between atoms.
    OBRUM_RAM_CHECK(visitor, atom, profile).run();
}

}  // namespace
}  // namespace gnx_kelt_legality::ram_block

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_obrum_ram_block(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, gnx_kelt_legality::ram_block::OBRUM_RAM_PROFILE);
}

// The check, then the ECC rules on the values read again.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_obrum_ram(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    using namespace gnx_kelt_legality;
    using namespace gnx_kelt_legality::ram_block;
    // The shared check reports first. The ECC rules below read the raw parameters again and do not
    // use that check's results.
    check_obrum_ram_block(kelt_wysiwyg);
    GNX_KELT_WYSIWYG* const atom = kelt_wysiwyg;
    const REPORTER report(*this, atom, false);
    const std::string name = check_name(atom);
    const std::uint32_t a_used_byte_enables = used_byte_enables(atom, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, 173);
    const GNX_KELT_OTERM* const ecc_out =
        atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(RAM_OUTPUT_PORTS[ECC_OUT].port), 0);

    // An absent parameter counts as 0; a present one is parsed as an unsigned 32-bit number.
    auto number = [&](const char* p) {
        const std::optional<std::string> text = read_param(atom, p);
        return text ? parse_u32(*text) : 0u;
    };
    const std::uint32_t block = obrum_block_kind(read_param(atom, WYS_DVN_EC_RAM_BLOCK_TYPE));
    const std::uint32_t mode = ram_block_mode(read_param(atom, WYS_DV_OPERATION_MODE)).code;
    const std::uint32_t a_data_width = number(WYS_DVN_EC_PORT_A_DATA_WIDTH);
    const std::uint32_t a_address_width = number(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH);
    // The byte-enable width counts only when some byte enables are used. With none in use it stays
    // 0, and the byte-mask rule cannot fire.
    const std::uint32_t a_byte_enable_width = a_used_byte_enables == 0 ? 0 : number(WYS_DVN_EC_PORT_A_BYTEENA_WIDTH);
    const std::uint32_t b_data_width = number(WYS_DVN_EC_PORT_B_DATA_WIDTH);

    // This is checked before the ECC switch, so ECC output fanout on a medium block is reported
    // even with ECC off.
    if (block == OBRUM_MEDIUM_BLOCK && has_fanout(ecc_out))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, RAM_OUTPUT_PORTS[ECC_OUT].label, name);
    // The switch, off by default, raises the widest ECC data word from 64 to 72.
    const bool x72_ecc = cfg_is_on("obrum_allow_x72_ecc", false);
    // The parameter is read with a false default, and ECC counts as on only when it equals the
    // true text. When ECC is off, only the ECC-output rule applies and the visit ends.
    if (!equals(read_param(atom, WYS_PARAM_TYPE(2938), WYS_FALSE), WYS_TRUE)) {
        report_ecc_output_without_ecc(report, atom, ecc_out, name);
        return;
    }
    // Any one breach triggers the single message. Examples are a width of 72 with the switch off,
    // 12 address lines, a mode other than dual port, or port widths of 32 and 16.
    if (a_data_width > (x72_ecc ? 72u : 64u) || a_address_width > 11 || mode != RAM_MODE_DUAL ||
        a_data_width != b_data_width)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_must_be_in_sdp_2k_by_64_mode, name);
    if (a_byte_enable_width != 0) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_cant_work_with_byte_mask, name);
    // The mixed-port mode defaults to don't-care, so only an explicit old-data setting is
    // reported.
    if (equals(read_param(atom, WYS_PARAM_TYPE(7789), WYS_OBRUM_EC_RDW_DONT_CARE), WYS_DVN_EC_MIXED_PORT_FEED_OLD))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_cant_work_with_rdw_old_data_mode, name);
    // Each ECC rule reports on its own, so one atom can collect several of these messages.
    if (block == OBRUM_MEDIUM_BLOCK) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ecc_not_available_on_zb2, name);
}
