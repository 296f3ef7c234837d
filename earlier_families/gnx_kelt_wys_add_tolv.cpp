// The legality visitor's operations of the tolv family, the RAM-block check of
// the tolv, calder and pendraii RAM blocks, and the PLL name, counter-port and
// terminal functions the PLL conversions share with them.

#include "gnx_kelt_wys_add_tolv.h"

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_ram_block_steps.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_hierarchy/hdb_instance_name.h>

#include <cstdint>
#include <optional>
#include <string>

#define GNX_KELT_ADD_TOLV_SOURCE_NAME "gnx_kelt_wys_add_tolv"
#define GNX_KELT_ADD_TOLV_ASSERT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_ADD_TOLV_SOURCE_NAME, (text));                                        \
    } while (0)

GNX_KELT_EARLIER_LEGALITY_TOLV_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

std::string gnx_kelt_wys_pll_display_name(const GNX_KELT_NODE* wys)
{
    GNX_KELT_ADD_TOLV_ASSERT(wys != nullptr, "wys != 0");
    std::string name;
    if (const HDB_INSTANCE_NAME* iname = wys->get_instance_name()) name = iname->get_unit_name();
    return name;
}

void gnx_kelt_wys_pll_counter_port(DB_OUTPUT_PORT_TYPE* port, int* index, int counter)
{
    if (counter >= 0 && counter <= 5) {
        *port = DB_OUTPUT_PORT_TYPE(22);
        *index = counter;
    } else if (counter >= 13 && counter <= 16) {
        *port = DB_OUTPUT_PORT_TYPE(37);
        *index = counter - 13;
    } else {
        *port = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
        *index = -1;
    }
}

bool gnx_kelt_wys_same_input_drive(GNX_KELT_ITERM* a, GNX_KELT_ITERM* b)
{
    a = gnx_kelt_wys_skip_wire_combs_backward(a);
    b = gnx_kelt_wys_skip_wire_combs_backward(b);
    if (a == nullptr || b == nullptr) return a == b;
    if (a->is_connected() != b->is_connected() || a->is_inverted() != b->is_inverted()) return false;
    if (a->is_vcc() != b->is_vcc() || a->is_gnd() != b->is_gnd()) return false;
    return a->get_source() == b->get_source();
}

void gnx_kelt_wys_disconnect_input(GNX_KELT_ITERM* iterm)
{
    if (iterm != nullptr) gnx_kelt_wys_float_input(iterm);
}

void gnx_kelt_wys_disconnect_all_fanouts(GNX_KELT_OTERM* oterm)
{
    if (oterm == nullptr) return;
    // The next fan-out is taken before the current one leaves the list.
    for (GNX_KELT_ITERM* iterm = oterm->get_first_fanout(); iterm != nullptr;) {
        GNX_KELT_ITERM* next = iterm->get_next_fanout();
        gnx_kelt_wys_disconnect_input(iterm);
        iterm = next;
    }
    GNX_KELT_ADD_TOLV_ASSERT(!oterm->has_fanout(), "!oterm->has_fanout()");

// ---- the RAM block ----------------------------------------------------------------------------

namespace gnx_kelt_legality::ram_block {
namespace {

constexpr RAM_PORT_ROW TOLV_RAM_STALL_PORTS[] = {
    {A_STALL, 94, "Port A, Address Stall"},
    {B_STALL, 106, "Port B, Address Stall"},
};

constexpr std::uint32_t TOLV_RAM_NO_LIMIT = 0xFFFFFFFFu;
const GNX_KELT_RAM_BLOCK_PROFILE TOLV_RAM_PROFILE{
    GNX_KELT_EARLIER_UNIT(add_tolv), {}, 589824, TOLV_RAM_NO_LIMIT, {}, {}, nullptr, 0, 0, {-1, -1}, nullptr, nullptr,
    false, {WYS_DV_CLEAR0, WYS_DV_CLEAR1}, false, nullptr,
};

// What the large RAM block check hands back, at the values it starts from.
struct TOLV_RAM_FINDINGS
{
    std::uint32_t op_mode = RAM_MODE_SINGLE, block_kind = 110, port_a_data_width = 0, port_b_data_width = 0,
                  port_a_byte_enables_used = 0, port_b_byte_enables_used = 0, port_a_address_terms = 0,
                  port_b_address_terms = 0;
    bool connectivity_off = false, port_b_used = false, port_b_input_on_clock0 = false,
         outputs_on_same_clock = false;
    ZOL_BOOL_VECTOR port_a_clock_bits{89}, port_b_clock_bits{89};
};

// The tolv rules around the large RAM block check, over the block-RAM steps'
// port state filled from its findings.
class TOLV_RAM_CHECK : public RAM_BLOCK_STEPS
{
public:
    TOLV_RAM_CHECK(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom)
        : RAM_BLOCK_STEPS(visitor, atom, TOLV_RAM_PROFILE)
    {
        m_release_marks_dirty = true;
        m_name = name_of(atom, NAME_FORM::SHORT_PATH);
        take_ports(TOLV_RAM_STALL_PORTS);
    }

    void input_clears()
    {
        for (const char* p : gnx_kelt_ec_clear_params_tolv) {
            const std::optional<std::string> value = param(p);
            if (value && !equals(*value, WYS_DV_NONE)) illegal(p);
        }
    }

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

    void address_stalls()
    {
        if (m_findings->block_kind == 107) {
            stall(A_STALL);
            stall(B_STALL);
        }
        if (!m_dual) stall(B_STALL);
    }

    void rows()
    {
        if (const auto text = param(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH)) {
            m_a.address_width = m_a.address_terms == 0 ? 0 : parse_u32(*text);
            if (connectivity() && m_a.address_width != m_a.address_terms)
                mismatch(PORT_A_NAMES.address_role, WYS_DVN_EC_PORT_A_ADDRESS_WIDTH);
        }
        byte_enable_width(m_a, PORT_A_NAMES, false);
        if (const auto text = param(WYS_DVN_EC_PORT_A_BYTE_SIZE)) {
            m_a.byte_size = parse_u32(*text);
            byte_size_rules(m_a, PORT_A_NAMES, *text, 9);
        }
        if (const auto text = param(WYS_DVN_EC_PORT_B_ADDRESS_WIDTH)) {
            m_b.address_width_given = true;
            m_b.address_width = parse_u32(*text);
        }
        port_b_address_lines();
        byte_enable_width(m_b, PORT_B_NAMES, false);
        if (m_mode != RAM_MODE_ROM && m_mode != RAM_MODE_SINGLE && m_b.used_byte_enables != 0) {
            if (const auto text = param(WYS_DVN_EC_PORT_B_BYTE_SIZE)) {
                m_b.byte_size = parse_u32(*text);
                byte_size_rules(m_b, PORT_B_NAMES, *text, 9);
            }
        }
        byte_sizes();

        const bool a_input = on(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS);
        const bool a_output = on(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS);
        const bool b_input = on(WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS);
        const bool b_output = on(WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS);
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
        if (m_visitor.m_legal && m_findings->port_b_input_on_clock0 && a_bits.test(27) && b_bits.test(9) &&
            !b_bits.test(27) && b_input != b_output)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params_reason3, m_name,
                     WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS, WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS,
                     "port A inputs, port B inputs and port B outputs use the same clock");
    }

private:
    bool on(const char* p) const { return equals(param(p), WYS_DV_ON); }

    void stall(int role)
    {
        if (in_use(m_in[role]))
            float_or_report(m_in[role], gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, m_in_label[role], m_name);
    }

    const TOLV_RAM_FINDINGS* m_findings = nullptr;
};

}  // namespace
}  // namespace gnx_kelt_legality::ram_block

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_ram_block(GNX_KELT_WYSIWYG* kelt_wysiwyg, bool medium_only)
{
    using namespace gnx_kelt_legality::ram_block;
    // The null rule of the frame: the name is taken from the atom first.
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(add_tolv), __LINE__);
    TOLV_RAM_CHECK check(*this, kelt_wysiwyg);
    TOLV_RAM_FINDINGS f;
    check.input_clears();
    if (m_legal)
        check_dvn_ram_block(kelt_wysiwyg, medium_only, true, true, &f.op_mode, &f.block_kind, &f.port_a_data_width,
                            &f.port_b_data_width, &f.port_a_byte_enables_used, &f.port_b_byte_enables_used,
                            &f.port_a_address_terms, &f.port_b_address_terms, &f.connectivity_off, &f.port_b_used,
                            &f.port_b_input_on_clock0, &f.outputs_on_same_clock, &f.port_a_clock_bits,
                            &f.port_b_clock_bits);
    check.take(f);
    if (m_legal) check.address_stalls();
    check.rows();
}
