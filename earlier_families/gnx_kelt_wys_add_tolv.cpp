// The legality visitor's operations of the tolv family, the RAM-block check of
// the tolv, calder and pendraii RAM blocks, and the PLL name, counter-port and
// terminal functions the PLL conversions share with them.

#include "gnx_kelt_wys_add_tolv.h"

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_pll_checks.h"
#include "gnx_kelt_wys_ram_block_steps.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_netbase/gnx_pll_type_enum.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
}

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

// ---- the tolv PLL check ---------------------------------------------------------------

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::read_param;

const char* const TOLV_PLL_SKIP_SWITCH = "skip_pll_legality";

// Each clock-indexed list holds ten entries; a clock count beyond them would
// read past the lists.
constexpr int TOLV_PLL_MAX_CLOCKS = int(gnx_kelt_pll_clk_names.size());
static_assert(gnx_kelt_pll_clk_counter_params.size() == gnx_kelt_pll_clk_names.size() &&
              gnx_kelt_tolv_pll_counter_names.size() == gnx_kelt_pll_clk_names.size() &&
              gnx_kelt_tolv_pll_counter_mode_params.size() == gnx_kelt_pll_clk_names.size());

// The text the enumeration's translator gives a PLL type ("" without one).
std::string tolv_pll_type_text(GNX_PLL_TYPE_ENUM type)
{
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_PLL_TYPE_ENUM>();
    const char* text = translator != nullptr ? translator->value_to_string(int(type)) : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

// How the PLL type parameter and the PLL's use decide its type: the first
// row whose value and use match.
enum class TOLV_PLL_TYPE_VALUE
{
    ENHANCED,
    FAST,
    OTHER,  // absent, automatic or not recognised
};
enum class TOLV_PLL_USE
{
    ANY,
    YES,
    NO,
};
struct TOLV_PLL_TYPE_ROW
{
    TOLV_PLL_TYPE_VALUE value;
    TOLV_PLL_USE enhanced;
    TOLV_PLL_USE hssi;
    bool incompatible;  // 14156 with the text of the type below
    GNX_PLL_TYPE_ENUM type;
    bool mode_rule;  // the fast type's rule on zero-delay and external-feedback modes
};
constexpr TOLV_PLL_TYPE_ROW TOLV_PLL_TYPE_ROWS[] = {
    {TOLV_PLL_TYPE_VALUE::ENHANCED, TOLV_PLL_USE::ANY, TOLV_PLL_USE::YES, true, GNX_PLL_TYPE_ENHANCED, false},
    {TOLV_PLL_TYPE_VALUE::ENHANCED, TOLV_PLL_USE::ANY, TOLV_PLL_USE::NO, false, GNX_PLL_TYPE_ENHANCED, false},
    {TOLV_PLL_TYPE_VALUE::FAST, TOLV_PLL_USE::YES, TOLV_PLL_USE::ANY, true, GNX_PLL_TYPE_FAST, true},
    {TOLV_PLL_TYPE_VALUE::FAST, TOLV_PLL_USE::NO, TOLV_PLL_USE::ANY, false, GNX_PLL_TYPE_FAST, true},
    {TOLV_PLL_TYPE_VALUE::OTHER, TOLV_PLL_USE::YES, TOLV_PLL_USE::YES, true, GNX_PLL_TYPE_ENHANCED, false},
    {TOLV_PLL_TYPE_VALUE::OTHER, TOLV_PLL_USE::YES, TOLV_PLL_USE::NO, false, GNX_PLL_TYPE_ENHANCED, false},
    {TOLV_PLL_TYPE_VALUE::OTHER, TOLV_PLL_USE::NO, TOLV_PLL_USE::YES, false, GNX_PLL_TYPE_FAST, true},
    {TOLV_PLL_TYPE_VALUE::OTHER, TOLV_PLL_USE::NO, TOLV_PLL_USE::NO, false, GNX_PLL_TYPE_AUTO, false},
};

bool tolv_pll_use_matches(TOLV_PLL_USE want, bool used)
{
    return want == TOLV_PLL_USE::ANY || (want == TOLV_PLL_USE::YES) == used;
}

bool tolv_pll_one_of(const std::string& text, std::span<const char* const> names)
{
    for (const char* name : names)
        if (equals(text, name)) return true;
    return false;
}

// The value text of the option, or null when it is absent.
const char* tolv_pll_option(const HDB_OPTION_INTERFACE* options, const char* param)
{
    const HDB_OPTION* option = HDB_PARAMETER::get_option(options, param, 1);
    return option != nullptr ? option->get_value_str() : nullptr;
}

// The value check's frame: absent passes; a value `good` refuses gets 14139.
bool tolv_pll_check_value(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param,
                          bool (*good)(const char*))
{
    GNX_KELT_ADD_TOLV_ASSERT(wys != nullptr, "wys != 0");
    const char* text = tolv_pll_option(options, param);
    if (text == nullptr || good(text)) return true;
    gnx_kelt_wys_legality_post(
        gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value(text, param, gnx_kelt_wys_pll_display_name(wys)),
        wys);
    return false;
}

}  // namespace

std::string gnx_kelt_wys_pll_mode_name(gnx_kelt_pll_mode_enum mode)
{
    static constexpr const char* NAMES[] = {"Normal",           "Source Synchronous", "Zero Delay Buffer",
                                            "External Feedback", "No Compensation",    "Inavlid"};
    GNX_KELT_ADD_TOLV_ASSERT(int(mode) >= 0 && int(mode) < int(std::size(NAMES)), "unknown gnx_kelt_pll_mode_enum");
    return std::string(NAMES[int(mode)]) + " mode";
}

bool gnx_kelt_wys_check_pll_integer(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    return tolv_pll_check_value(wys, options, param, [](const char* text) {
        const std::optional<int> value = gnx_kelt_legality::read_int(text);
        return value && *value >= 0;
    });
}

bool gnx_kelt_wys_check_pll_real(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    return tolv_pll_check_value(wys, options, param, [](const char* text) {
        const std::optional<double> value = gnx_kelt_legality::read_real(text);
        return value && *value >= 0;
    });
}

bool gnx_kelt_wys_check_pll_time(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    return tolv_pll_check_value(wys, options, param, [](const char* text) {
        BIG_TIME time;
        return time.set_time(text, true);
    });
}

bool gnx_kelt_wys_check_pll_on_off(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    return tolv_pll_check_value(wys, options, param,
                                [](const char* text) { return equals(std::string(text), WYS_DV_ON) || equals(std::string(text), WYS_DV_OFF); });
}

bool gnx_kelt_wys_check_pll_yes_no(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    return tolv_pll_check_value(wys, options, param,
                                [](const char* text) { return equals(std::string(text), WYS_YES) || equals(std::string(text), WYS_NO); });
}

bool gnx_kelt_wys_check_pll_unit(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param,
                                 const char* legal_unit)
{
    GNX_KELT_ADD_TOLV_ASSERT(wys != nullptr, "wys != 0");
    const char* text = tolv_pll_option(options, param);
    if (text == nullptr) return true;
    std::string unit;
    gnx_kelt_split_value_unit(text, &unit);
    if (unit.empty() || equals(unit, legal_unit)) return true;
    gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_illegal_unit(
                                   gnx_kelt_wys_pll_display_name(wys), unit, param, legal_unit),
                               wys);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_pll(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // The frame; every switch is read on every call.
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "wys != 0");
    if (cfg_is_on(TOLV_PLL_SKIP_SWITCH, false)) return;
    const bool test_mode = cfg_is_on("pll_enable_internal_test_mode", false);
    const bool allow_even_mode = cfg_is_on("pll_allow_use_even_counter_mode_param", false);
    const bool allow_self_reset = cfg_is_on("pll_allow_self_reset_on_gated_loss_lock", false);
    const bool allow_pendraii_self_reset = cfg_is_on("pendraii_pll_allow_self_reset_on_gated_loss_lock", false);
    const bool allow_gated_switch = cfg_is_on("allow_pll_switch_on_gated_lock_feature", false);
    GNX_KELT_WYSIWYG_DVN_PLL* pll = gnx_kelt_earlier_atom_as(
        kelt_wysiwyg, gnx_kelt_node_as<GNX_KELT_WYSIWYG_DVN_PLL>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg)),
        "check_tolv_pll", "GNX_KELT_WYSIWYG_DVN_PLL", &m_legal);
    if (pll == nullptr) return;
    const HDB_INSTANCE_NAME* iname = pll->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT(iname != nullptr, "iname != 0");
    const std::string name = gnx_kelt_wys_pll_display_name(pll);
    const gnx_kelt_legality::REPORTER report(*this, pll, false);
    auto read = [pll](const char* param) { return read_param(pll, param); };

    // Test-only parameters.
    std::vector<const char*> test_only;
    if (!test_mode)
        test_only = {WYS_TOLV_PLL_TEST_INPUT_COMP_DELAY, WYS_TOLV_PLL_TEST_FEEDBACK_COMP_DELAY,
                     WYS_TOLV_PLL_C0_TEST_SOURCE,        WYS_TOLV_PLL_C1_TEST_SOURCE,
                     WYS_TOLV_PLL_C2_TEST_SOURCE,        WYS_TOLV_PLL_C3_TEST_SOURCE,
                     WYS_TOLV_PLL_C4_TEST_SOURCE,        WYS_TOLV_PLL_C5_TEST_SOURCE,
                     WYS_TOLV_PLL_M_TEST_SOURCE};
    if (!allow_even_mode && !test_mode)
        for (int clock = 0; clock <= 5; ++clock)
            test_only.push_back(gnx_kelt_pll_clk_even_counter_mode_params[std::size_t(clock)]);
    for (const char* param : test_only)
        if (read(param)) report(gnx_kelt_new_msg_e_gnx_kelt_pll_test_only_param_not_allowed, name, std::string(param));

    // Self reset on gated loss of lock.
    const int type = int(pll->get_wysiwyg_type());
    if ((type == 10413 || type == 10485 || type == 10501) &&
        equals(read(WYS_PLL_SELF_RESET_ON_GATED_LOSS_LOCK), WYS_DV_ON)) {
        const std::string param = WYS_PLL_SELF_RESET_ON_GATED_LOSS_LOCK;
        if (type == 10485) {
            if (!allow_pendraii_self_reset && !allow_self_reset)
                report(gnx_kelt_new_msg_e_gnx_kelt_pll_test_only_param_not_allowed, name, param);
        } else if (!allow_self_reset) {
            report(gnx_kelt_new_msg_e_gnx_kelt_pll_param_not_supported, name, param);
        }
    }

    // Switch-over on gated lock.
    if (pll->is_auto_switch_over_supported() && equals(read(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK), WYS_DV_ON) &&
        !allow_gated_switch)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_disabled, std::string(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK),
               name);

    // Operation mode.
    gnx_kelt_pll_mode_enum mode = GNX_KELT_PLL_MODE_NORMAL;
    if (const std::optional<std::string> text = read(WYS_DV_OPERATION_MODE)) {
        if (equals(*text, WYS_ZUMBER_PLL_OPER_VALUE_NORMAL))
            mode = GNX_KELT_PLL_MODE_NORMAL;
        else if (equals(*text, WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY))
            mode = GNX_KELT_PLL_MODE_ZERO_DELAY_BUFFER;
        else if (equals(*text, WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK) && pll->is_external_feedback_mode_supported())
            mode = GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK;
        else if (equals(*text, WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION))
            mode = GNX_KELT_PLL_MODE_NO_COMPENSATION;
        else if (equals(*text, WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS) &&
                 pll->is_source_synchronous_mode_supported())
            mode = GNX_KELT_PLL_MODE_SOURCE_SYNCHRONOUS;
        else
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_op_mode, name, *text);
    }
    auto mode_text = [&mode] { return gnx_kelt_wys_pll_mode_name(mode); };

    // PLL type.
    GNX_PLL_TYPE_ENUM pll_type = GNX_PLL_TYPE_AUTO;
    if (pll->is_multiple_pll_types_supported()) {
        const bool enhanced = pll->is_used_as_enhanced_pll();
        const bool hssi = pll->is_used_as_hssi_pll();
        TOLV_PLL_TYPE_VALUE value = TOLV_PLL_TYPE_VALUE::OTHER;
        if (const std::optional<std::string> text = read(WYS_DVN_PLL_TYPE)) {
            if (equals(*text, WYS_DVN_PLL_ENHANCED))
                value = TOLV_PLL_TYPE_VALUE::ENHANCED;
            else if (equals(*text, WYS_DVN_PLL_FAST))
                value = TOLV_PLL_TYPE_VALUE::FAST;
            else if (!equals(*text, WYS_DVN_PLL_AUTO))
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_type, name, *text);
        }
        for (const TOLV_PLL_TYPE_ROW& row : TOLV_PLL_TYPE_ROWS) {
            if (row.value != value || !tolv_pll_use_matches(row.enhanced, enhanced) ||
                !tolv_pll_use_matches(row.hssi, hssi))
                continue;
            pll_type = row.type;
            if (row.incompatible)
                report(gnx_kelt_new_msg_e_gnx_kelt_wys_pll_incompatible_type_for_usage, name,
                       tolv_pll_type_text(row.type));
            if (row.mode_rule &&
                (mode == GNX_KELT_PLL_MODE_ZERO_DELAY_BUFFER || mode == GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK))
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_mismatch_type_mode,
                       tolv_pll_type_text(GNX_PLL_TYPE_FAST), name, mode_text());
            break;
        }
    }

    // The clock count.
    const int n = std::max(0, pll->get_num_clocks_supported(pll_type));
    GNX_KELT_ADD_TOLV_ASSERT(n <= TOLV_PLL_MAX_CLOCKS, "clock count <= the ten entries of the clock lists");
    const std::span<const char* const> clocks(gnx_kelt_pll_clk_names.data(), std::size_t(n));

    // Compensate clock.
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_COMPENSATE_CLOCK)) {
        if (mode == GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK || mode == GNX_KELT_PLL_MODE_NO_COMPENSATION) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant, std::string(WYS_DVN_PLL_COMPENSATE_CLOCK),
                   std::string("parameter"), mode_text(), name);
        } else {
            static constexpr const char* NETWORK_CLOCKS[] = {WYS_DVN_PLL_GCLK, WYS_DVN_PLL_LCLK, WYS_DVN_PLL_LVDSCLK};
            const bool accepted = tolv_pll_one_of(*text, clocks) ||
                                  (mode != GNX_KELT_PLL_MODE_ZERO_DELAY_BUFFER && tolv_pll_one_of(*text, NETWORK_CLOCKS));
            if (!accepted) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_compensate_clk, name, mode_text(), *text);
        }
    }

    // Feedback source: any of the ten clocks, whatever the count.
    if (pll->is_external_feedback_mode_supported()) {
        const std::string param = WYS_DVN_PLL_FEEDBACK_SOURCE;
        const std::optional<std::string> text = read(WYS_DVN_PLL_FEEDBACK_SOURCE);
        if (text && mode == GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK) {
            if (!tolv_pll_one_of(*text, gnx_kelt_pll_clk_names))
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, param, name);
        } else if (text) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant, param, std::string("parameter"), mode_text(),
                   name);
        } else if (mode == GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_extfbk_missing, name, param);
        }
    }

    // Input clocks.
    if (!read(WYS_DVN_PLL_INCLK0_FREQ))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, name, std::string(WYS_DVN_PLL_INCLK0_FREQ),
               std::string("parameter"));
    for (const char* param : {WYS_DVN_PLL_INCLK0_FREQ, WYS_DVN_PLL_INCLK1_FREQ}) {
        const std::optional<std::string> text = read(param);
        if (!text) continue;
        BIG_TIME frequency;
        if (!frequency.set_time(*text, true) || frequency.convert_to_tsm_delay() < 1)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_illegal_frequency, name, *text, std::string(param));
    }

    // Switch-over type.
    if (pll->is_multiple_switch_over_types_supported()) {
        const std::vector<const char*> values = {WYS_MANUAL, WYS_AUTO};
        gnx_kelt_wys_check_pll_value_in_list(*this, pll, WYS_TOLV_PLL_SWITCH_OVER_TYPE, values);
    }

    // Lock multipliers.
    gnx_kelt_wys_check_pll_lock_multipliers(*this, pll);

    // Internal settings (M given) or the bandwidth settings.
    if (read(WYS_ZUMBER_PLL_M)) {
        if (!read(WYS_ZUMBER_PLL_N))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, name, std::string(WYS_ZUMBER_PLL_N),
                   std::string("internal parameter"));
        if (!gnx_kelt_wys_check_pll_unit(pll, iname, WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "uA")) m_legal = false;
        if (!gnx_kelt_wys_check_pll_unit(pll, iname, WYS_DVN_PLL_LOOP_FILTER_C, "pF")) m_legal = false;
        if (!gnx_kelt_wys_check_pll_unit(pll, iname, WYS_DVN_PLL_LOOP_FILTER_R, "Kohm")) m_legal = false;
        std::vector<const char*> values;
        if (pll->is_lvds_mode_supported()) {
            values = {WYS_TOLV_PLL_C0, WYS_TOLV_PLL_C1};
            gnx_kelt_wys_check_pll_value_in_list(*this, pll, WYS_DVN_PLL_ENABLE0_COUNTER, values);
            gnx_kelt_wys_check_pll_value_in_list(*this, pll, WYS_DVN_PLL_ENABLE1_COUNTER, values);
        }
        values.assign(gnx_kelt_tolv_pll_counter_names.begin(), gnx_kelt_tolv_pll_counter_names.begin() + n);
        for (int clock = 0; clock < n; ++clock)
            gnx_kelt_wys_check_pll_value_in_list(*this, pll, gnx_kelt_pll_clk_counter_params[std::size_t(clock)],
                                                 values);
        values = {WYS_DVN_PLL_ODD, WYS_DVN_PLL_EVEN, WYS_DVN_PLL_BYPASS};
        for (int counter = 0; counter < n; ++counter)
            gnx_kelt_wys_check_pll_value_in_list(*this, pll,
                                                 gnx_kelt_tolv_pll_counter_mode_params[std::size_t(counter)], values);
    } else {
        bool custom = false;
        const std::string param = WYS_DVN_PLL_BANDWIDTH_TYPE;
        if (const std::optional<std::string> text = read(WYS_DVN_PLL_BANDWIDTH_TYPE)) {
            static constexpr const char* PRESETS[] = {WYS_DVN_PLL_LOW, WYS_DVN_PLL_HIGH, WYS_DVN_PLL_MEDIUM,
                                                      WYS_DVN_PLL_AUTO};
            if (pll->is_bandwidth_programmability_supported()) {
                if (equals(*text, WYS_DVN_PLL_CUSTOM))
                    custom = true;
                else if (!tolv_pll_one_of(*text, PRESETS))
                    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, param, name);
            } else if (!equals(*text, WYS_DVN_PLL_AUTO)) {
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, param, name);
            }
        }
        if (custom && !read(WYS_DVN_PLL_BANDWIDTH))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, name, std::string(WYS_DVN_PLL_BANDWIDTH),
                   std::string("parameter"));
    }

    // The value kind of every PLL parameter, whatever came before.
    const std::pair<std::span<const char* const>, bool (*)(GNX_KELT_WYSIWYG*, const HDB_OPTION_INTERFACE*, const char*)>
        kinds[] = {
            {gnx_kelt_pll_integer_params, gnx_kelt_wys_check_pll_integer},
            {gnx_kelt_pll_real_params, gnx_kelt_wys_check_pll_real},
            {gnx_kelt_pll_time_params, gnx_kelt_wys_check_pll_time},
            {gnx_kelt_pll_on_off_params, gnx_kelt_wys_check_pll_on_off},
            {gnx_kelt_pll_yes_no_params, gnx_kelt_wys_check_pll_yes_no},
        };
    for (const auto& [params, check] : kinds)
        for (const char* param : params)
            if (!check(pll, iname, param)) m_legal = false;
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
    return WYS_INFO::get_input_port_map_value(atom->get_wysiwyg_type(), DB_INPUT_PORT_TYPE(port), DEV_PHYS_IMPL_DEFAULT)
        .port_name.get_text();
}

}  // namespace

std::span<const int> gnx_kelt_wys_rublock_required_inputs(const GNX_KELT_WYSIWYG_RUBLOCK& block)
{
    static constexpr int REMOTE[] = {7, 259, 261, 263};
    static constexpr int OTHER[] = {263};
    if (block.get_operation_mode() == GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(0)) return REMOTE;
    return OTHER;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_clkbuf(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
    const std::optional<std::string> type = read_param(kelt_wysiwyg, WYS_TOLV_CLKBUF_CLOCK_TYPE);
    if (!type) return;
    static constexpr const char* LEGAL[] = {
        WYS_TOLV_CLKBUF_AUTO,          WYS_TOLV_CLKBUF_GCLK,
        WYS_TOLV_CLKBUF_GCLK_INTERNAL, WYS_TOLV_CLKBUF_LCLK,
        WYS_TOLV_CLKBUF_LCLK_INTERNAL, WYS_TOLV_CLKBUF_EXTCLK,
        WYS_TOLV_CLKBUF_EXTCLK_INTERNAL, WYS_TOLV_CLKBUF_SIDE_CLK,
        WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL,
    };
    for (const char* legal : LEGAL)
        if (equals(*type, legal)) return;
    // The rule text lists only the values without the _INTERNAL forms.
    const std::string rule = std::string(WYS_TOLV_CLKBUF_AUTO) + ", " + WYS_TOLV_CLKBUF_GCLK + ", " +
                             WYS_TOLV_CLKBUF_LCLK + ", " + WYS_TOLV_CLKBUF_EXTCLK + " or " + WYS_TOLV_CLKBUF_SIDE_CLK;
    REPORTER(*this, kelt_wysiwyg, false)(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param,
                                         name_of(kelt_wysiwyg, NAME_FORM::DISPLAY), WYS_TOLV_CLKBUF_CLOCK_TYPE, *type,
                                         rule);
}

bool gnx_kelt_wys_check_lvds_channel_width(GNX_KELT_WYSIWYG* kelt_wysiwyg, bool is_receiver)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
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
    if (!gnx_kelt_wys_check_bool_param(kelt_wysiwyg, WYS_TOLV_LVDS_TX_BYPASS_SERIALIZER, &bypass, &present, false))
        m_legal = false;
    if (!gnx_kelt_wys_check_bool_param(kelt_wysiwyg, WYS_TOLV_LVDS_TX_INVERT_CLOCK, &invert, &present, false))
        m_legal = false;
    if (m_legal && !bypass && invert)
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_dvn_tx_invertclk_ignore(
                                       WYS_TOLV_LVDS_TX_INVERT_CLOCK, name_of(kelt_wysiwyg, NAME_FORM::UNIT)),
                                   kelt_wysiwyg);
}

bool gnx_kelt_wys_check_config_inputs_used(GNX_KELT_WYSIWYG* kelt_wysiwyg, std::span<const int> ports, bool direct)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    bool all_used = true;
    for (int port : ports) {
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

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_rublock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    const GNX_KELT_WYSIWYG_RUBLOCK* block = gnx_kelt_earlier_atom_as(
        kelt_wysiwyg, GNX_KELT_WYSIWYG_RUBLOCK::checked_cast(kelt_wysiwyg), "check_tolv_rublock",
        "GNX_KELT_WYSIWYG_RUBLOCK", &m_legal);
    if (block == nullptr) return;
    if (!gnx_kelt_wys_check_config_inputs_used(kelt_wysiwyg, gnx_kelt_wys_rublock_required_inputs(*block), true))
        m_legal = false;
}

bool gnx_kelt_wys_check_crc_divider(GNX_KELT_WYSIWYG* kelt_wysiwyg, unsigned lower_bound)
{
    const std::optional<std::string> text = read_param(kelt_wysiwyg, WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER);
    if (!text) return true;
    // A text without a leading number is refused, as 0 is.
    const std::uint32_t divider = gnx_kelt_legality::read_u32(text->c_str()).value_or(0);
    if (std::has_single_bit(divider) && divider <= 256 && divider >= lower_bound) return true;
    const std::string rule =
        "a power of 2 integer in the range " + std::to_string(lower_bound) + " to " + std::to_string(256);
    gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param(name_of(kelt_wysiwyg, NAME_FORM::UNIT),
                                                                             WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER,
                                                                             *text, rule),
                               kelt_wysiwyg);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg, unsigned lower_bound)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    if (!gnx_kelt_wys_check_crc_divider(kelt_wysiwyg, lower_bound)) m_legal = false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_crcblock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg!=0");
    check_tolv_crcblock(kelt_wysiwyg, 2);
}

bool gnx_kelt_tolv_check_true_false_param(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options,
                                          const char* param)
{
    GNX_KELT_ADD_TOLV_ASSERT(wys != nullptr, "wys != 0");
    const HDB_OPTION* option = options != nullptr ? HDB_PARAMETER::get_option(options, param, 1) : nullptr;
    if (option == nullptr) return true;
    const char* text = option->get_value_str() != nullptr ? option->get_value_str() : "";
    if (gen_stricmp(text, WYS_DV_TRUE) == 0 || gen_stricmp(text, WYS_DV_FALSE) == 0) return true;
    const std::string rule = std::string(WYS_DV_TRUE) + " or " + WYS_DV_FALSE;
    gnx_kelt_legality::post_direct(
        gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param(name_of(wys, NAME_FORM::UNIT), param, text, rule), wys);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_io(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    const GNX_WYSIWYG_MODE mode = gnx_kelt_wys_check_io_register_use(*this, kelt_wysiwyg);
    // Gated DQS (bit 67) needs the input register (16), its synchronous
    // clear (88) and asynchronous preset (54), and bit 70.
    if (!mode.test(GNX_WYSIWYG_BITS_ENUM(67))) return;
    for (int bit : {16, 88, 54, 70})
        if (!mode.test(GNX_WYSIWYG_BITS_ENUM(bit)))
            report_required_param_value(kelt_wysiwyg, GNX_WYSIWYG_BITS_ENUM(bit), "when gated_dqs parameter is true");
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_ram(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    check_tolv_ram_block(kelt_wysiwyg, false);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_termination(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
    const HDB_INSTANCE_NAME* iname = kelt_wysiwyg->get_instance_name();
    if (iname == nullptr) return;

    for (const char* adder : {WYS_TOLV_PULLUP_ADDER, WYS_TOLV_PULLDOWN_ADDER}) {
        const std::optional<std::string> text = read_param(kelt_wysiwyg, adder);
        if (!text) continue;
        // A text without a number reads as 0, which is in range.
        const int value = gnx_kelt_legality::read_int(text->c_str()).value_or(0);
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
        return text && !equals(*text, WYS_DV_TRUE) && !equals(*text, WYS_DV_ON);
    };
    auto cannot_be_connected = [&](const char* reason, int port, unsigned short index) {
        const bool ok = kelt_wysiwyg->check_input_port_cannot_be_connected(reason, DB_INPUT_PORT_TYPE(port), index);
        m_legal = ok && m_legal;
    };
    if (control_off(WYS_TOLV_RUNTIME_CONTROL))
        for (int port : {387, 388, 389}) cannot_be_connected("when runtime_control is set to false", port, 0);
    if (control_off(WYS_TOLV_USE_CORE_CONTROL))
        for (int port : {390, 391})
            for (unsigned short index = 0; index <= 6; ++index)
                cannot_be_connected("when use_core_control is set to false", port, index);

    for (const char* param : {WYS_TOLV_RUNTIME_CONTROL, WYS_TOLV_USE_CORE_CONTROL, WYS_TOLV_PULLUP_CONTROL_TO_CORE,
                              WYS_TOLV_USE_HIGH_VOLTAGE_COMPARE, WYS_TOLV_USE_BOTH_COMPARES, WYS_TOLV_HALF_RATE_CLOCK,
                              WYS_TOLV_POWER_DOWN, WYS_TOLV_LEFT_SHIFT, WYS_TOLV_TEST_MODE})
        if (!gnx_kelt_tolv_check_true_false_param(kelt_wysiwyg, iname, param)) m_legal = false;
}

// ---- the DLL --------------------------------------------------------------------------------

bool gnx_kelt_wys_check_dll_input_frequency(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* param)
{
    const std::string name = name_of(kelt_wysiwyg, NAME_FORM::DISPLAY);
    const std::optional<std::string> text = read_param(kelt_wysiwyg, param);
    if (!text) {
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_required(name, WYS_DVN_DLL_INPUT_FREQUENCY), kelt_wysiwyg);
        return false;
    }
    BIG_TIME frequency;
    bool legal = frequency.set_time(*text, true);
    if (legal) {
        // A bare number is a frequency in MHz.
        const BIG_TIME::TIME_UNIT unit = frequency.get_time_unit();
        if (unit == BIG_TIME::TIME_UNIT_NONE || unit == BIG_TIME::TIME_UNIT_NUMBER)
            frequency = BIG_TIME(frequency.get_storage_number(), BIG_TIME::TIME_UNIT_MHZ);
        legal = frequency.convert_to_tsm_delay() >= 1;
    }
    if (legal) return true;
    gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_mode(name, WYS_DVN_DLL_INPUT_FREQUENCY),
                               kelt_wysiwyg);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_dll(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_TOLV_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_WYSIWYG* const wys = kelt_wysiwyg;
    if (!wys->is_converted_wysiwyg()) check_param_values(wys);
    const REPORTER report(*this, wys, false);
    const std::string name = name_of(wys, NAME_FORM::DISPLAY);
    const HDB_INSTANCE_NAME* iname = wys->get_instance_name();
    auto text_of = [&](const char* param) { return read_param(wys, param).value_or(std::string()); };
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

    const int offset = gnx_kelt_wys_get_int_param_or_default(wys, WYS_TOLV_DLL_STATIC_OFFSET, "0", 0);
    if (offset != 0) {
        const std::string mode = mode_of(WYS_TOLV_DLL_OFFSETCTRLOUT_MODE, WYS_TOLV_DLL_OFFSETCTRLOUT_STATIC);
        if (!equals(mode, WYS_TOLV_DLL_OFFSETCTRLOUT_STATIC))
            ignored(WYS_TOLV_DLL_STATIC_OFFSET, WYS_TOLV_DLL_OFFSETCTRLOUT_MODE, mode, WYS_TOLV_DLL_OFFSETCTRLOUT_STATIC);
        else if (offset < -63 || offset > 63)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param, name, WYS_TOLV_DLL_STATIC_OFFSET,
                   text_of(WYS_TOLV_DLL_STATIC_OFFSET), "an integer from -63 to 63");
    }

    const unsigned delay_ctrl = gnx_kelt_wys_get_uint_param_or_default(wys, WYS_TOLV_DLL_STATIC_DELAY_CTRL, "0", 0);
    if (delay_ctrl != 0) {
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
    m_legal = m_legal && valid_lock_read;

    if (read_param(wys, WYS_DVN_DLL_SIM_INVALID_LOCK))
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_obsolete_parameter(name, WYS_DVN_DLL_SIM_INVALID_LOCK), wys);

    if (!m_legal || !gnx_kelt_wys_get_bool_param_or_default(wys, WYS_TOLV_DLL_JITTER_REDUCTION, false)) return;
    if (gnx_kelt_wys_get_bool_param_or_default(wys, WYS_TOLV_DLL_USE_UPNDNIN, false))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_extra_param_value, name, WYS_TOLV_DLL_JITTER_REDUCTION, WYS_DV_TRUE,
               "because the jitter reduction circuit is bypassed with the UPNDNIN input");
    if (gnx_kelt_wys_get_bool_param_or_default(wys, WYS_TOLV_DLL_USE_UPNDNINCLKENA, false))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_extra_param_value, name, WYS_TOLV_DLL_JITTER_REDUCTION, WYS_DV_TRUE,
               "because the jitter reduction circuit is bypassed with the UPNDNINCLKENA input");
}
