// The legality visitor's operations of the tolv family: the bodies its
// operation table makes, the RAM-block check of the tolv, calder and pendraii
// RAM blocks, and the block checks the family lends to others. The tolv PLL
// check is in gnx_kelt_wys_tolv_pll_legality.cpp, which reports this unit too
// (gnx_kelt_wys_add_tolv_unit.h).

#include "gnx_kelt_wys_add_tolv.h"

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_wys_add_tolv_unit.h"
#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_ram_block_steps.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>

// Expands the family's operation table through the define macro, so each operation the table lists
// gets its body at this point.
GNX_KELT_EARLIER_LEGALITY_TOLV_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

// ---- the RAM block ----------------------------------------------------------------------------

namespace gnx_kelt_legality::ram_block {
namespace {

// Handed to take_ports by the constructor; stall() later looks up m_in and m_in_label by these
// same two roles.
constexpr RAM_PORT_ROW TOLV_RAM_STALL_PORTS[] = {
    {A_STALL, 94, "Port A, Address Stall"},
    {B_STALL, 106, "Port B, Address Stall"},
};

// The largest 32-bit unsigned value; the profile below holds it right after 589824.
constexpr std::uint32_t TOLV_RAM_NO_LIMIT = 0xFFFFFFFFu;
// One profile shared by every TOLV_RAM_CHECK through the base constructor. It names the add_tolv
// unit for internal errors and carries the two clear values WYS_DV_CLEAR0 and WYS_DV_CLEAR1.
const GNX_KELT_RAM_BLOCK_PROFILE TOLV_RAM_PROFILE{
    GNX_KELT_EARLIER_UNIT(add_tolv), {}, 589824, TOLV_RAM_NO_LIMIT, {}, {}, nullptr, 0, 0, {-1, -1}, nullptr, nullptr,
    false, {WYS_DV_CLEAR0, WYS_DV_CLEAR1}, false, nullptr,
};

// What the large RAM block check hands back, at the values it starts from.
struct TOLV_RAM_FINDINGS
{
    // These defaults are what take() copies when the large check is skipped because the flag was
    // already clear. In that case rows() sees single-port mode, zero widths, zero address terms
    // and port B unused.
    std::uint32_t op_mode = RAM_MODE_SINGLE, block_kind = 110, port_a_data_width = 0, port_b_data_width = 0,
                  port_a_byte_enables_used = 0, port_b_byte_enables_used = 0, port_a_address_terms = 0,
                  port_b_address_terms = 0;
    bool connectivity_off = false, port_b_used = false, port_b_input_on_clock0 = false,
         outputs_on_same_clock = false;
    // Both vectors start with 89 bits; rows() reads bits 9 and 27 of them.
    ZOL_BOOL_VECTOR port_a_clock_bits{89}, port_b_clock_bits{89};
};

// The tolv rules around the large RAM block check, over the block-RAM steps'
// port state filled from its findings.
class TOLV_RAM_CHECK : public RAM_BLOCK_STEPS
{
public:
    // The short-path name is taken here, before any step runs, because every report in the steps
    // names m_name.
    TOLV_RAM_CHECK(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom)
        : RAM_BLOCK_STEPS(visitor, atom, TOLV_RAM_PROFILE)
    {
        m_release_marks_dirty = true;
        m_name = name_of(atom, NAME_FORM::SHORT_PATH);
        take_ports(TOLV_RAM_STALL_PORTS);
    }

    // Each clear parameter that is present must read WYS_DV_NONE; an absent one passes. The caller
    // tests m_legal straight after this call, so the large check runs only if the flag is still
    // set.
    void input_clears()
    {
        for (const char* p : gnx_kelt_ec_clear_params_tolv) {
            const std::optional<std::string> value = param(p);
            if (value && !equals(*value, WYS_DV_NONE)) illegal(p);
        }
    }

    // Keeps a pointer rather than a copy, so the findings must stay alive through address_stalls
    // and rows. The caller's local f does. The other fields move into the base's port state that
    // the shared steps read.
    void take(const TOLV_RAM_FINDINGS& findings)
    {
        m_findings = &findings;
        m_mode = findings.op_mode;
        m_dual = findings.port_b_used;
        m_connectivity_off = findings.connectivity_off;
        m_a.data_width = findings.port_a_data_width;
        m_b.data_width = findings.port_b_data_width;
        m_a.used_byte_enables = findings.port_a_byte_enables_used;
        m_b.used_byte_enables = findings.port_b_byte_enables_used;
        m_a.address_terms = findings.port_a_address_terms;
        m_b.address_terms = findings.port_b_address_terms;
    }

    // Block kind 107 stalls both ports. A single-port block (port B unused) stalls port B whatever
    // the kind.
    void address_stalls()
    {
        if (m_findings->block_kind == 107) {
            stall(A_STALL);
            stall(B_STALL);
        }
        if (!m_dual) stall(B_STALL);
    }

    // Runs whatever the flag says, in a fixed order. Port A's address, byte enables and byte size
    // come first, then port B's, then the cross-port byte sizes, then the clock-enable consistency
    // rules.
    void rows()
    {
        if (const auto text = param(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH)) {
            // With no port A address terms the width is 0, whatever the text says. The mismatch
            // rule applies only when connectivity() holds.
            m_a.address_width = m_a.address_terms == 0 ? 0 : parse_u32(*text);
            if (connectivity() && m_a.address_width != m_a.address_terms)
                mismatch(PORT_A_NAMES.address_role, WYS_DVN_EC_PORT_A_ADDRESS_WIDTH);
        }
        byte_enable_width(m_a, PORT_A_NAMES, false);
        if (const auto text = param(WYS_DVN_EC_PORT_A_BYTE_SIZE)) {
            m_a.byte_size = parse_u32(*text);
            // 9 is passed to the shared byte-size rules for port A; port B below passes the same
            // value.
            byte_size_rules(m_a, PORT_A_NAMES, *text, 9);
        }
        // The given flag is recorded so that port_b_address_lines can tell an explicit width from
        // an absent one.
        if (const auto text = param(WYS_DVN_EC_PORT_B_ADDRESS_WIDTH)) {
            m_b.address_width_given = true;
            m_b.address_width = parse_u32(*text);
        }
        port_b_address_lines();
        byte_enable_width(m_b, PORT_B_NAMES, false);
        // Port B's byte size is read only for a mode that is neither ROM nor single-port, and only
        // when port B uses byte enables. Otherwise m_b.byte_size stays at the base's value.
        if (m_mode != RAM_MODE_ROM && m_mode != RAM_MODE_SINGLE && m_b.used_byte_enables != 0) {
            if (const auto text = param(WYS_DVN_EC_PORT_B_BYTE_SIZE)) {
                m_b.byte_size = parse_u32(*text);
                byte_size_rules(m_b, PORT_B_NAMES, *text, 9);
            }
        }
        // Runs only after both ports' byte sizes are settled, since it works on the pair.
        byte_sizes();

        const bool a_input = on(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS);
        const bool a_output = on(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS);
        const bool b_input = on(WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS);
        const bool b_output = on(WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS);
        // Block kind 109 skips both pairing rules. Otherwise port B inputs clocked by clock 0 need
        // matching input clock-enable settings on both ports, and outputs on the same clock need
        // matching output settings.
        if (m_findings->block_kind != 109) {
            if (m_findings->port_b_input_on_clock0 && a_input != b_input)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params_reason1, m_name,
                         WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS,
                         WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS, "input");
            if (m_findings->outputs_on_same_clock && a_output != b_output)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params_reason1, m_name,
                         WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS,
                         WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS, "output");
        }
        const ZOL_BOOL_VECTOR& a_bits = m_findings->port_a_clock_bits;
        const ZOL_BOOL_VECTOR& b_bits = m_findings->port_b_clock_bits;
        // Only when still legal. Port B inputs on clock 0, port A bit 27 set, port B bit 9 set and
        // port B bit 27 clear must give equal port B input and output clock-enable settings.
        if (m_visitor.m_legal && m_findings->port_b_input_on_clock0 && a_bits.test(27) && b_bits.test(9) &&
            !b_bits.test(27) && b_input != b_output)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params_reason3, m_name,
                     WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS, WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS,
                     "port A inputs, port B inputs and port B outputs use the same clock");
    }

private:
    bool on(const char* p) const { return equals(param(p), WYS_DV_ON); }

    // A stall input that is not in use passes silently. One in use goes to float_or_report under
    // the role's label.
    void stall(int role)
    {
        if (in_use(m_in[role]))
            float_or_report(m_in[role], gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, m_in_label[role], m_name);
    }

    // Null until take() runs; address_stalls and rows dereference it, so both need take() first.
    const TOLV_RAM_FINDINGS* m_findings = nullptr;
};

}  // namespace
}  // namespace gnx_kelt_legality::ram_block

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_ram_block(GNX_KELT_WYSIWYG* kelt_wysiwyg, bool medium_only)
{
    using namespace gnx_kelt_legality::ram_block;
    // The null rule of the frame: the name is taken from the atom first.
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(add_tolv), __LINE__);
    // Building the check reads the atom's short-path name, so the null check must come before it.
    TOLV_RAM_CHECK check(*this, kelt_wysiwyg);
    TOLV_RAM_FINDINGS f;
    check.input_clears();
    // The large check writes all fourteen findings through these pointers. It is skipped if the
    // clear check left the flag false.
    if (m_legal)
        check_dvn_ram_block(kelt_wysiwyg, medium_only, true, true, &f.op_mode, &f.block_kind, &f.port_a_data_width,
                            &f.port_b_data_width, &f.port_a_byte_enables_used, &f.port_b_byte_enables_used,
                            &f.port_a_address_terms, &f.port_b_address_terms, &f.connectivity_off, &f.port_b_used,
                            &f.port_b_input_on_clock0, &f.outputs_on_same_clock, &f.port_a_clock_bits,
                            &f.port_b_clock_bits);
    // Runs even when the large check was skipped, so rows() always has port state, from the
    // defaults if need be.
    check.take(f);
    // Stall rules only for a block still legal after the large check.
    if (m_legal) check.address_stalls();
    check.rows();
}

// ---- the tolv blocks and what they lend to other families ------------------------------------

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::NAME_FORM;
using gnx_kelt_legality::name_of;
using gnx_kelt_legality::read_param;
using gnx_kelt_legality::REPORTER;

// The name the type's port map gives the input port; "" without one.
std::string tolv_input_port_name(const GNX_KELT_WYSIWYG* atom, int port)
{
    // Looks up the port map for the default physical implementation of the atom's type.
    return WYS_INFO::get_input_port_map_value(atom->get_wysiwyg_type(), DB_INPUT_PORT_TYPE(port), DEV_PHYS_IMPL_DEFAULT)
        .port_name.get_text();
}

}  // namespace

// Returns static arrays, so the span stays valid after the call. Operation mode 0 needs four
// inputs; any other mode needs only 263.
std::span<const int> gnx_kelt_wys_rublock_required_inputs(const GNX_KELT_WYSIWYG_RUBLOCK& block)
{
    static constexpr int REMOTE[] = {7, 259, 261, 263};
    static constexpr int OTHER[] = {263};
    if (block.get_operation_mode() == GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(0)) return REMOTE;
    return OTHER;
}

// An absent clock type passes. A value matching none of the nine listed forms gets bad_param with
// the atom's display name.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_clkbuf(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
    const std::optional<std::string> type = read_param(kelt_wysiwyg, WYS_TOLV_CLKBUF_CLOCK_TYPE);
    if (!type) return;
    static constexpr const char* LEGAL[] = {
        WYS_TOLV_CLKBUF_AUTO,          WYS_TOLV_CLKBUF_GCLK,
        WYS_TOLV_CLKBUF_GCLK_INTERNAL, WYS_TOLV_CLKBUF_LCLK,
        WYS_TOLV_CLKBUF_LCLK_INTERNAL, WYS_TOLV_CLKBUF_EXTCLK,
        WYS_TOLV_CLKBUF_EXTCLK_INTERNAL, WYS_TOLV_CLKBUF_SIDE_CLK,
        WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL,
    };
    // equals decides each comparison; the first match ends the check with no report.
    for (const char* legal : LEGAL)
        if (equals(*type, legal)) return;
    // The rule text lists only the values without the _INTERNAL forms.
    const std::string rule = std::string(WYS_TOLV_CLKBUF_AUTO) + ", " + WYS_TOLV_CLKBUF_GCLK + ", " +
                             WYS_TOLV_CLKBUF_LCLK + ", " + WYS_TOLV_CLKBUF_EXTCLK + " or " + WYS_TOLV_CLKBUF_SIDE_CLK;
    REPORTER(*this, kelt_wysiwyg, false)(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param,
                                         name_of(kelt_wysiwyg, NAME_FORM::DISPLAY), WYS_TOLV_CLKBUF_CLOCK_TYPE, *type,
                                         rule);
}

// A width that fails to read returns false with the number checker's own message only. A width of
// 2 or 11 gets the receiver or transmitter width message; 3 and 10 pass.
bool gnx_kelt_wys_check_lvds_channel_width(GNX_KELT_WYSIWYG* kelt_wysiwyg, bool is_receiver)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
    unsigned width = 0;
    if (!gnx_kelt_wys_check_number_param(kelt_wysiwyg, WYS_ZUMBER_LVDS_CHANNEL_WIDTH, &width, true, nullptr))
        return false;
    if (width >= 3 && width <= 10) return true;
    const std::string name = name_of(kelt_wysiwyg, NAME_FORM::UNIT);
    gnx_kelt_wys_legality_post(is_receiver ? gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_rx_width(name)
                                           : gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_tx_width(name),
                               kelt_wysiwyg);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_lvds_tx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // The flag is the width's result; the flag is true when a visit starts.
    m_legal = gnx_kelt_wys_check_lvds_channel_width(kelt_wysiwyg, false);
    if (!m_legal) return;
    bool bypass = false;
    bool invert = false;
    bool present = false;
    // Both flags are read even when the first fails, so each gets its own report. Any failure
    // clears the flag.
    if (!gnx_kelt_wys_check_bool_param(kelt_wysiwyg, WYS_TOLV_LVDS_TX_BYPASS_SERIALIZER, &bypass, &present, false))
        m_legal = false;
    if (!gnx_kelt_wys_check_bool_param(kelt_wysiwyg, WYS_TOLV_LVDS_TX_INVERT_CLOCK, &invert, &present, false))
        m_legal = false;
    // The invert-clock warning applies only when the serializer is not bypassed; it needs the
    // reads to have succeeded.
    if (m_legal && !bypass && invert)
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_dvn_tx_invertclk_ignore(
                                       WYS_TOLV_LVDS_TX_INVERT_CLOCK, name_of(kelt_wysiwyg, NAME_FORM::UNIT)),
                                   kelt_wysiwyg);
}

// Every listed port is checked, so each unconnected port gets its own report instead of the loop
// stopping at the first.
bool gnx_kelt_wys_check_config_inputs_used(GNX_KELT_WYSIWYG* kelt_wysiwyg, std::span<const int> ports, bool direct)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    bool all_used = true;
    for (int port : ports) {
        // Only the first input term (index 0) of each port is looked at.
        if (gnx_kelt_legality::in_use(kelt_wysiwyg->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0))) continue;
        all_used = false;
        MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_config_block_has_unconnected_port(
            tolv_input_port_name(kelt_wysiwyg, port), name_of(kelt_wysiwyg, NAME_FORM::UNIT));
        if (direct)
            gnx_kelt_legality::post_direct(msg, kelt_wysiwyg);
        else
            gnx_kelt_wys_legality_post(msg, kelt_wysiwyg);
    }
    return all_used;
}

// A failed cast returns early; the cast helper gets &m_legal to record that failure itself. The
// required-input reports are posted directly.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_rublock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    const GNX_KELT_WYSIWYG_RUBLOCK* block = gnx_kelt_earlier_atom_as(
        kelt_wysiwyg, GNX_KELT_WYSIWYG_RUBLOCK::checked_cast(kelt_wysiwyg), "check_tolv_rublock",
        "GNX_KELT_WYSIWYG_RUBLOCK", &m_legal);
    if (block == nullptr) return;
    if (!gnx_kelt_wys_check_config_inputs_used(kelt_wysiwyg, gnx_kelt_wys_rublock_required_inputs(*block), true))
        m_legal = false;
}

// An absent divider passes. With lower_bound 2, 8 and 256 pass, while 1, 6 and 512 are refused
// with a rule text naming the bound.
bool gnx_kelt_wys_check_crc_divider(GNX_KELT_WYSIWYG* kelt_wysiwyg, unsigned lower_bound)
{
    const std::optional<std::string> text = read_param(kelt_wysiwyg, WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER);
    if (!text) return true;
    // A text without a leading number is refused, as 0 is.
    const std::uint32_t divider = gnx_kelt_legality::read_u32(text->c_str()).value_or(0);
    // has_single_bit is false for 0, so a text read as 0 fails here too.
    if (std::has_single_bit(divider) && divider <= 256 && divider >= lower_bound) return true;
    const std::string rule =
        "a power of 2 integer in the range " + std::to_string(lower_bound) + " to " + std::to_string(256);
    gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param(name_of(kelt_wysiwyg, NAME_FORM::UNIT),
                                                                             WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER,
                                                                             *text, rule),
                               kelt_wysiwyg);
    return false;
}

// Shares the divider check with callers that pass their own lower bound; only a failure touches
// the flag.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg, unsigned lower_bound)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    if (!gnx_kelt_wys_check_crc_divider(kelt_wysiwyg, lower_bound)) m_legal = false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    // Lower bound 2 for this family's own CRC block.
    check_tolv_crcblock(kelt_wysiwyg, 2);
}

// Null options, or an option that is not found, gives true with no check.
bool gnx_kelt_tolv_check_true_false_param(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options,
                                          const char* param)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(wys != nullptr, "wys != 0");
    const HDB_OPTION* option = options != nullptr ? HDB_PARAMETER::get_option(options, param, 1) : nullptr;
    if (option == nullptr) return true;
    // A null value string is treated as empty text, which matches neither word and so is reported.
    const char* text = option->get_value_str() != nullptr ? option->get_value_str() : "";
    if (gen_stricmp(text, WYS_DV_TRUE) == 0 || gen_stricmp(text, WYS_DV_FALSE) == 0) return true;
    const std::string rule = std::string(WYS_DV_TRUE) + " or " + WYS_DV_FALSE;
    gnx_kelt_legality::post_direct(
        gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param(name_of(wys, NAME_FORM::UNIT), param, text, rule), wys);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    // The register-use check runs first. Its resulting mode bits drive the gated-DQS rule below.
    const GNX_WYSIWYG_MODE mode = gnx_kelt_wys_check_io_register_use(*this, kelt_wysiwyg);
    // Gated DQS (bit 67) needs the input register (16), its synchronous
    // clear (88) and asynchronous preset (54), and bit 70.
    if (!mode.test(GNX_WYSIWYG_BITS_ENUM(67))) return;
    // Each missing bit gets its own required-value report, so up to four reports for one atom.
    for (int bit : {16, 88, 54, 70})
        if (!mode.test(GNX_WYSIWYG_BITS_ENUM(bit)))
            report_required_param_value(kelt_wysiwyg, GNX_WYSIWYG_BITS_ENUM(bit), "when gated_dqs parameter is true");
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_ram(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // The full check; medium_only is always false from this visit.
    check_tolv_ram_block(kelt_wysiwyg, false);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_termination(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
    const HDB_INSTANCE_NAME* iname = kelt_wysiwyg->get_instance_name();
    // An atom without an instance name gets no termination checks, and its flag is left unchanged.
    if (iname == nullptr) return;

    for (const char* adder : {WYS_TOLV_PULLUP_ADDER, WYS_TOLV_PULLDOWN_ADDER}) {
        const std::optional<std::string> text = read_param(kelt_wysiwyg, adder);
        if (!text) continue;
        // A text without a number reads as 0, which is in range.
        const int value = gnx_kelt_legality::read_int(text->c_str()).value_or(0);
        // Both bounds are inclusive: -64 and 63 pass, -65 and 64 are refused. Each refused adder
        // clears the flag and is posted directly.
        if (value >= -64 && value <= 63) continue;
        m_legal = false;
        gnx_kelt_legality::post_direct(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param(
                                           name_of(kelt_wysiwyg, NAME_FORM::UNIT), adder, *text,
                                           "in the range of -64 and 63"),
                                       kelt_wysiwyg);
    }

    // Without runtime (core) control its ports must stay undriven.
    auto control_off = [&](const char* param) {
        const std::optional<std::string> text = read_param(kelt_wysiwyg, param);
        // Counts as off only when present and neither TRUE nor ON. An absent parameter adds no
        // port rules.
        return text && !equals(*text, WYS_DV_TRUE) && !equals(*text, WYS_DV_ON);
    };
    auto cannot_be_connected = [&](const char* reason, int port, unsigned short index) {
        const bool ok = kelt_wysiwyg->check_input_port_cannot_be_connected(reason, DB_INPUT_PORT_TYPE(port), index);
        // The port check runs every time; a pass never sets the flag back to true once it is
        // false.
        m_legal = ok && m_legal;
    };
    if (control_off(WYS_TOLV_RUNTIME_CONTROL))
        for (int port : {387, 388, 389}) cannot_be_connected("when runtime_control is set to false", port, 0);
    if (control_off(WYS_TOLV_USE_CORE_CONTROL))
        for (int port : {390, 391})
            for (unsigned short index = 0; index <= 6; ++index)
                cannot_be_connected("when use_core_control is set to false", port, index);

    // Each of the nine parameters is checked on the instance name. A bad one clears the flag, but
    // the loop goes on so all nine are checked.
    for (const char* param : {WYS_TOLV_RUNTIME_CONTROL, WYS_TOLV_USE_CORE_CONTROL, WYS_TOLV_PULLUP_CONTROL_TO_CORE,
                              WYS_TOLV_USE_HIGH_VOLTAGE_COMPARE, WYS_TOLV_USE_BOTH_COMPARES, WYS_TOLV_HALF_RATE_CLOCK,
                              WYS_TOLV_POWER_DOWN, WYS_TOLV_LEFT_SHIFT, WYS_TOLV_TEST_MODE})
        if (!gnx_kelt_tolv_check_true_false_param(kelt_wysiwyg, iname, param)) m_legal = false;
}

// ---- the DLL --------------------------------------------------------------------------------

bool gnx_kelt_wys_check_dll_input_frequency(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* param)
{
    // Reads `param`, but both reports name WYS_DVN_DLL_INPUT_FREQUENCY, and an absent value is
    // reported as required.
    const std::string name = name_of(kelt_wysiwyg, NAME_FORM::DISPLAY);
    const std::optional<std::string> text = read_param(kelt_wysiwyg, param);
    if (!text) {
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_required(name, WYS_DVN_DLL_INPUT_FREQUENCY), kelt_wysiwyg);
        return false;
    }
    BIG_TIME frequency;
    // A text that does not parse as a time skips the conversion and falls to the bad-mode report.
    bool legal = frequency.set_time(*text, true);
    if (legal) {
        // A bare number is a frequency in MHz.
        const BIG_TIME::TIME_UNIT unit = frequency.get_time_unit();
        // Example: "100" parses with no unit and is rebuilt as 100 MHz before the delay test.
        if (unit == BIG_TIME::TIME_UNIT_NONE || unit == BIG_TIME::TIME_UNIT_NUMBER)
            frequency = BIG_TIME(frequency.get_storage_number(), BIG_TIME::TIME_UNIT_MHZ);
        // Must come to at least 1 in the delay's units; a smaller result counts as illegal just as
        // a parse failure does.
        legal = frequency.convert_to_tsm_delay() >= 1;
    }
    if (legal) return true;
    gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode(name, WYS_DVN_DLL_INPUT_FREQUENCY),
                               kelt_wysiwyg);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_dll(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_WYSIWYG* const wys = kelt_wysiwyg;
    // Converted atoms skip the generic parameter-value check; all the checks below run either way.
    if (!wys->is_converted_wysiwyg()) check_param_values(wys);
    const REPORTER report(*this, wys, false);
    const std::string name = name_of(wys, NAME_FORM::DISPLAY);
    const HDB_INSTANCE_NAME* iname = wys->get_instance_name();
    // An absent parameter gives empty text for the warning.
    auto text_of = [&](const char* param) { return read_param(wys, param).value_or(std::string()); };
    // Returns the instance name's value of `param`, or `default_text` when it has none.
    auto mode_of = [&](const char* param, const char* default_text) {
        std::string mode;
        return gnx_kelt_wys_get_iname_string_param_or_default(mode, iname, param, default_text);
    };
    // A setting other than its control mode's static value is ignored.
    auto ignored = [&](const char* param, const char* mode_param, const std::string& mode, const char* static_value) {
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_ignored_parameter_because_another_isnt_set(
                                       name, param, text_of(param), mode_param, mode, static_value),
                                   wys);
    };

    if (!gnx_kelt_wys_check_dll_input_frequency(wys, WYS_TOLV_DLL_INPUT_FREQUENCY)) m_legal = false;

    // An absent offset defaults to 0, and 0 skips both the mode test and the range test.
    const int offset = gnx_kelt_wys_get_int_param_or_default(wys, WYS_TOLV_DLL_STATIC_OFFSET, "0", 0);
    if (offset != 0) {
        // An absent offset mode defaults to static here, so a nonzero offset from -63 to 63 passes
        // with no mode set. Example: 70 is reported as out of range.
        const std::string mode = mode_of(WYS_TOLV_DLL_OFFSETCTRLOUT_MODE, WYS_TOLV_DLL_OFFSETCTRLOUT_STATIC);
        if (!equals(mode, WYS_TOLV_DLL_OFFSETCTRLOUT_STATIC))
            ignored(WYS_TOLV_DLL_STATIC_OFFSET, WYS_TOLV_DLL_OFFSETCTRLOUT_MODE, mode, WYS_TOLV_DLL_OFFSETCTRLOUT_STATIC);
        else if (offset < -63 || offset > 63)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_TOLV_DLL_STATIC_OFFSET,
                   text_of(WYS_TOLV_DLL_STATIC_OFFSET), "an integer from -63 to 63");
    }

    const unsigned delay_ctrl = gnx_kelt_wys_get_uint_param_or_default(wys, WYS_TOLV_DLL_STATIC_DELAY_CTRL, "0", 0);
    if (delay_ctrl != 0) {
        // An absent delay mode defaults to normal, so any nonzero delay with no mode set draws the
        // ignored-parameter warning.
        const std::string mode = mode_of(WYS_TOLV_DLL_DELAYCTRLOUT_MODE, WYS_TOLV_DLL_DELAYCTRLOUT_NORMAL);
        if (!equals(mode, WYS_TOLV_DLL_DELAYCTRLOUT_STATIC))
            ignored(WYS_TOLV_DLL_STATIC_DELAY_CTRL, WYS_TOLV_DLL_DELAYCTRLOUT_MODE, mode,
                    WYS_TOLV_DLL_DELAYCTRLOUT_STATIC);
        else if (delay_ctrl > 63)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_TOLV_DLL_STATIC_DELAY_CTRL,
                   text_of(WYS_TOLV_DLL_STATIC_DELAY_CTRL), "an integer from 0 to 63");
    }

    // Read for their readers' warnings only.
    for (const char* param : {WYS_TOLV_DLL_SIM_LOOP_INTRINSIC_DELAY, WYS_TOLV_DLL_SIM_LOOP_DELAY_INCREMENT,
                              WYS_TOLV_DLL_SIM_VALID_LOCKCOUNT})
        gnx_kelt_wys_get_uint_param_or_default(wys, param, "0", 0);

    unsigned valid_lock = 0;
    const bool valid_lock_read =
        gnx_kelt_wys_check_number_param(wys, WYS_DVN_DLL_SIM_VALID_LOCK, &valid_lock, false, nullptr);
    // A failed read of the valid-lock number clears the flag; success leaves the flag as it was.
    m_legal = m_legal && valid_lock_read;

    // Mere presence of the invalid-lock parameter warns that it is obsolete; its value is never
    // read.
    if (read_param(wys, WYS_DVN_DLL_SIM_INVALID_LOCK))
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_obsolete_parameter(name, WYS_DVN_DLL_SIM_INVALID_LOCK), wys);

    // The jitter-reduction rules run only for a still-legal atom that has jitter reduction on.
    if (!m_legal || !gnx_kelt_wys_get_bool_param_or_default(wys, WYS_TOLV_DLL_JITTER_REDUCTION, false)) return;
    // Each bypass input in use with jitter reduction on gets its own extra-value report.
    if (gnx_kelt_wys_get_bool_param_or_default(wys, WYS_TOLV_DLL_USE_UPNDNIN, false))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_extra_param_value, name, WYS_TOLV_DLL_JITTER_REDUCTION, WYS_DV_TRUE,
               "because the jitter reduction circuit is bypassed with the UPNDNIN input");
    if (gnx_kelt_wys_get_bool_param_or_default(wys, WYS_TOLV_DLL_USE_UPNDNINCLKENA, false))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_extra_param_value, name, WYS_TOLV_DLL_JITTER_REDUCTION, WYS_DV_TRUE,
               "because the jitter reduction circuit is bypassed with the UPNDNINCLKENA input");
}
