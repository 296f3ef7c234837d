/*
 * Checks selected parameters of two PLL atom types against legal-value lists that rule functions
 * produce at run time; the functions are looked up by name in a dynamically loaded library. A
 * constant table holds one entry per rule, naming its atom type, its parameter, its value kind and
 * the translators its messages use. Each kind (bool, enum, int, time range) is a small struct that
 * reads the value, tests it against the list and adds the legal values to a message. The public
 * entry filters by atom type, then runs each matching rule in table order through a template
 * chosen by kind; the template reads the value, looks up the list, tests the value and posts any
 * violation. Resolved function pointers and the profiler switch are cached for the process and
 * cleared through first-use caches.
 */
#include "gnx_kelt_rbcgen.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_profiler.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_messages/msg_post.h>
#include <orvo_rules/rbc_rules.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_threads/thr_drl.h>
#include <orvo_typemap/dbs_translator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Named as well as file-local, so that batched compilation keeps these apart
// from the other checks of the folder.
namespace gnx_kelt_rbcgen {
namespace {

// The unit the rules' internal errors name.
#define RBC_SOURCE_NAME "gnx_kelt_rbcgen_auto"

// These are the atom types the table holds rules for; check_rules_of returns early for any other
// type.
constexpr GNX_WYSIWYG_TYPE CMU_FPLL_REFCLK_SELECT = GNX_WYSIWYG_TYPE(340);
constexpr GNX_WYSIWYG_TYPE IOPLL = GNX_WYSIWYG_TYPE(422);
constexpr const char* RULE_LIBRARY = "orvo_rules";
// Read on each reported violation; it picks between an error and a critical warning and decides
// whether the check passes.
constexpr const char* CRITICAL_WARNING_SWITCH = "rbcgen_error_to_critical_warning";

// Decides how a rule's value is read, compared with its list and shown; check_parameter_rule
// dispatches on it to one of the four kind structs.
enum class KIND
{
    BOOL,
    ENUM,
    INT,
    RANGE,
};

using TRANSLATOR = const ZOL_ENUM_TRANSLATOR* (*)();

// One checked parameter. An enum rule's value must be at least 0 and below
// its bound; the messages name the parameter by the text the name
// enumeration's translator gives for `name_value`, and the block by a text
// of the device element.
struct RULE
{
    GNX_WYSIWYG_TYPE atom_type;
    const char* atom_name;  // as the rule function's name spells it
    // Looked up as a parameter of atom_type, and also used as the second part of the rule
    // function's name.
    const char* param_name;
    KIND kind;
    TRANSLATOR value_translator;  // enum rules only
    // Exclusive upper limit of an enum value; 0 in rules of the other kinds.
    int bound;
    // Name of the bound constant as text, quoted in the internal error for an out-of-range enum
    // value.
    const char* bound_name;
    TRANSLATOR name_translator;
    // Translated through name_translator into the parameter's name as the messages show it.
    int name_value;
    // The device element whose description gives the message's first placeholder.
    DEV_ELEMENT_ENUM element;
};

#define RBC_NO_VALUES nullptr, 0, ""
// Fills value_translator, bound and bound_name; #MAX turns the constant's name into the text that
// bound_name holds.
#define RBC_VALUES(E, MAX) &zol_get_translator<E>, MAX, #MAX

// In the order the checks of one atom run.
constexpr std::array<RULE, 11> s_rules = {{
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "pll_sw_refclk_src", KIND::ENUM,
     RBC_VALUES(GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM, GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_MAX),
     &zol_get_translator<CGA_ENUM_DATA_ENUM>, CGA_ENUM_DATA_PLL_SW_REFCLK_SRC, DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "pll_clkin_0_src", KIND::ENUM,
     RBC_VALUES(GNX_CMU_FPLL_PLL_CLKIN_0_SRC_ENUM, GNX_CMU_FPLL_PLL_CLKIN_0_SRC_MAX),
     &zol_get_translator<CGA_ENUM_DATA_ENUM>, CGA_ENUM_DATA_PLL_CLKIN_0_SRC, DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "pll_manu_clk_sw_en", KIND::BOOL, RBC_NO_VALUES,
     &zol_get_translator<CGA_BOOL_DATA_ENUM>, CGA_BOOL_DATA_PLL_MANU_CLK_SW_EN, DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "pll_auto_clk_sw_en", KIND::BOOL, RBC_NO_VALUES,
     &zol_get_translator<CGA_BOOL_DATA_ENUM>, CGA_BOOL_DATA_PLL_AUTO_CLK_SW_EN, DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "xpm_iqref_mux0_iqclk_sel", KIND::ENUM,
     RBC_VALUES(GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM, GNX_PM_IQREF_MUX_IQCLK_SEL_MAX),
     &zol_get_translator<CGA_ENUM_DATA_ENUM>, CGA_ENUM_DATA_XPM_IQREF_MUX0_IQCLK_SEL,
     DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "pll_clkin_1_src", KIND::ENUM,
     RBC_VALUES(GNX_CMU_FPLL_PLL_CLKIN_1_SRC_ENUM, GNX_CMU_FPLL_PLL_CLKIN_1_SRC_MAX),
     &zol_get_translator<CGA_ENUM_DATA_ENUM>, CGA_ENUM_DATA_PLL_CLKIN_1_SRC, DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "pll_clk_loss_edge", KIND::ENUM,
     RBC_VALUES(GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_ENUM, GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_MAX),
     &zol_get_translator<CGA_ENUM_DATA_ENUM>, CGA_ENUM_DATA_PLL_CLK_LOSS_EDGE, DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "pll_clk_loss_sw_en", KIND::BOOL, RBC_NO_VALUES,
     &zol_get_translator<CGA_BOOL_DATA_ENUM>, CGA_BOOL_DATA_PLL_CLK_LOSS_SW_EN, DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "xpm_iqref_mux1_iqclk_sel", KIND::ENUM,
     RBC_VALUES(GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM, GNX_PM_IQREF_MUX_IQCLK_SEL_MAX),
     &zol_get_translator<CGA_ENUM_DATA_ENUM>, CGA_ENUM_DATA_XPM_IQREF_MUX1_IQCLK_SEL,
     DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {CMU_FPLL_REFCLK_SELECT, "cmu_fpll_refclk_select", "pll_clk_sw_dly", KIND::INT, RBC_NO_VALUES,
     &zol_get_translator<CGA_INT_DATA_ENUM>, CGA_INT_DATA_PLL_CLK_SW_DLY, DEV_ELEMENT_CMU_FPLL_REFCLK_SELECT},
    {IOPLL, "iopll", "reference_clock_frequency", KIND::RANGE, RBC_NO_VALUES, &zol_get_translator<CGA_TIME_DATA_ENUM>,
     CGA_TIME_DATA_REFERENCE_CLOCK_FREQUENCY, DEV_ELEMENT_IOPLL},
}};

#undef RBC_NO_VALUES
#undef RBC_VALUES

// Each rule's function in the rule library: empty until its first lookup by
// name, then kept for the process (tests empty them between tests).
std::array<void*, s_rules.size()> s_rule_functions{};
// The reset callback empties every cached pointer, so the next lookup resolves each function by
// name again.
const SW_FIRST_USE_CACHE s_rule_functions_cache([] { s_rule_functions.fill(nullptr); });

// Empty until gnx_kelt_rbcgen_check_params first reads the profiler switch; the cache's reset
// empties it, so the switch is read again.
std::optional<bool> s_profiler_enabled;
const SW_FIRST_USE_CACHE s_profiler_cache([] { s_profiler_enabled.reset(); });

std::string function_name(const RULE& rule)
{
    // For example, the first rule gives
    // rbc_get_cmu_fpll_refclk_select_pll_sw_refclk_src_ambrel_pll_config_legal_values.
    return std::string("rbc_get_") + rule.atom_name + "_" + rule.param_name + "_ambrel_pll_config_legal_values";
}

std::string text_or_empty(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null maps to an empty text.
    return text ? text : "";
}

std::string translated(TRANSLATOR translator, int value)
{
    const ZOL_ENUM_TRANSLATOR* t = translator();
    // A missing translator and a value without a text both give an empty string; ENUM_KIND relies
    // on this to leave a value out of its list.
    return t ? text_or_empty(t->value_to_string(value)) : std::string();
}

// What a rule's lookup came to. UNAVAILABLE: the library or the function
// could not be found; the check fails and nothing is posted.
enum class LOOKUP
{
    DECLINED,
    ACCEPTED,
    UNAVAILABLE,
};

template <class LIST>
LOOKUP lookup_rule_legal_values(std::size_t rule, LIST& legal_values)
{
    // The library is asked for on every lookup; only the function pointer is cached.
    THR_DRL_HANDLE library = thr_drl_load(RULE_LIBRARY);
    void*& cell = s_rule_functions[rule];
    // The name lookup runs only while the cell is empty, so a failed lookup is tried again on the
    // next check.
    if (library != nullptr && cell == nullptr)
        cell = thr_drl_find_function(library, function_name(s_rules[rule]).c_str());
    if (library == nullptr || cell == nullptr) {
        // The loader's text is data, never a format.
        gnx_kelt_debug_print(2, "Rule check of parameter %s failed: rule function %s unavailable: %s",
                             s_rules[rule].param_name, function_name(s_rules[rule]).c_str(), thr_drl_get_error());
        return LOOKUP::UNAVAILABLE;
    }
    // The rule function gets the count 5, the addresses of five zeroed bytes and the list to fill;
    // its return value decides between ACCEPTED and DECLINED.
    std::uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0;
    // The cast takes the list type from the kind, so a rule's KIND must match the list type its
    // library function fills.
    const bool accepted = reinterpret_cast<RBC_RULE_FUNCTION<LIST>>(cell)(5, &b1, &b2, &b3, &b4, &b5, &legal_values);
    return accepted ? LOOKUP::ACCEPTED : LOOKUP::DECLINED;
}

// ---- the four kinds: how a value is read, matched and shown -------------------------------
// read() gives the value; value_text() reads it again for the message.

struct BOOL_KIND
{
    using LIST = RBC_BOOL_LIST;
    static bool read(const RULE&, const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        return atom.get_param_bool(param);
    }
    static bool is_legal(bool value, const LIST& legal)
    {
        // Linear search: the value is legal if it appears anywhere in the list.
        return std::find(legal.begin(), legal.end(), value) != legal.end();
    }
    static std::string text(bool value) { return value ? "true" : "false"; }
    static std::string value_text(const RULE& rule, const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        return text(read(rule, atom, param));
    }
    static void add_legal_values(MSG_POST* msg, const RULE&, const LIST& legal)
    {
        for (bool value : legal)
            msg->add_msg(gnx_kelt_new_msg_i_gnx_kelt_rbcgen_auto_rbcgen_legal_value_sub_info(text(value)));
    }
};

struct INT_KIND
{
    using LIST = RBC_INT_LIST;
    static int read(const RULE&, const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        return atom.get_param_int(param);
    }
    static bool is_legal(int value, const LIST& legal)
    {
        return std::find(legal.begin(), legal.end(), value) != legal.end();
    }
    static std::string value_text(const RULE& rule, const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        return std::to_string(read(rule, atom, param));
    }
    static void add_legal_values(MSG_POST* msg, const RULE&, const LIST& legal)
    {
        for (std::int32_t value : legal)
            msg->add_msg(gnx_kelt_new_msg_i_gnx_kelt_rbcgen_auto_rbcgen_legal_value_sub_info(std::to_string(value)));
    }
};

struct ENUM_KIND
{
    using LIST = RBC_INT_LIST;
    // The value's index in the parameter's enumeration, which must lie below the rule's bound.
    static int read(const RULE& rule, const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        const int value = atom.get_param_int(param);
        static constexpr const char* READ = "generic->get_param_int(param)";
        // An out-of-range value is reported as an internal error whose text quotes the read and
        // the bound, e.g. "generic->get_param_int(param) < GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_MAX".
        if (value < 0) GNX_KELT_REPORT_IN(RBC_SOURCE_NAME, (std::string(READ) + " >= 0").c_str());
        if (value >= rule.bound)
            GNX_KELT_REPORT_IN(RBC_SOURCE_NAME, (std::string(READ) + " < " + rule.bound_name).c_str());
        return value;
    }
    // Enum values are compared as plain integers, the same way as INT_KIND.
    static bool is_legal(int value, const LIST& legal) { return INT_KIND::is_legal(value, legal); }
    static std::string value_text(const RULE& rule, const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        return translated(rule.value_translator, read(rule, atom, param));
    }
    // Values without a text are legal all the same, but not listed.
    static void add_legal_values(MSG_POST* msg, const RULE& rule, const LIST& legal)
    {
        for (std::int32_t value : legal) {
            const std::string text = translated(rule.value_translator, value);
            if (!text.empty()) msg->add_msg(gnx_kelt_new_msg_i_gnx_kelt_rbcgen_auto_rbcgen_legal_value_sub_info(text));
        }
    }
};

struct RANGE_KIND
{
    using LIST = RBC_RANGE_LIST;
    static std::string param_text(const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        std::string text;
        atom.get_param_str(param, text);
        return text;
    }
    static BIG_TIME read(const RULE&, const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        BIG_TIME value;
        // The time is parsed from the parameter's text by BIG_TIME's assignment from a string.
        value = param_text(atom, param);
        return value;
    }
    // Both bounds are included.
    static bool is_legal(const BIG_TIME& value, const LIST& legal)
    {
        for (const RBC_TIME_RANGE& range : legal)
            if (value <= range.second && value >= range.first) return true;
        return false;
    }
    static std::string value_text(const RULE&, const GNX_KELT_WYSIWYG_GENERIC& atom, WYS_PARAM_TYPE param)
    {
        return param_text(atom, param);
    }
    static std::string bound_text(const BIG_TIME& bound)
    {
        const int unit = bound.get_time_unit();
        // Each bound is written in its own time unit, at the highest precision that unit allows.
        return bound.to_string(unit, BIG_TIME::get_max_precision_for(unit), true);
    }
    static void add_legal_values(MSG_POST* msg, const RULE&, const LIST& legal)
    {
        for (const RBC_TIME_RANGE& range : legal)
            msg->add_msg(gnx_kelt_new_msg_i_gnx_kelt_rbcgen_auto_rbcgen_legal_range_sub_info(bound_text(range.first),
                                                                                             bound_text(range.second)));
    }
};

// ---- one rule: check and report -------------------------------------------------------------

WYS_PARAM_TYPE param_of(const RULE& rule)
{
    // Resolves the parameter by its name within the rule's atom type, for the default physical
    // implementation.
    return WYS_INFO::get_param_type_for_string(rule.atom_type, rule.param_name, DEV_PHYS_IMPL_DEFAULT);
}

// The first placeholder: a text of the device element, empty without the
// device's basic information.
std::string device_element_text(const RULE& rule)
{
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* info = device ? device->get_basic_info() : nullptr;
    const DEV_ELEMENT_DESC* element = info ? info->get_element_by_enum(rule.element) : nullptr;
    // Any of the device, the basic information or the element may be missing; any missing link
    // gives an empty text.
    return element ? text_or_empty(element->get_string_data(DEV_ELEMENT_DESC_STRING_DATA_ENUM(2))) : std::string();
}

template <class K>
void report_parameter_rule_violation(const RULE& rule, GNX_KELT_WYSIWYG_GENERIC& atom, const typename K::LIST& legal)
{
    const std::string element = device_element_text(rule);
    const std::string name = translated(rule.name_translator, rule.name_value);
    const std::string value = K::value_text(rule, atom, param_of(rule));
    const std::string path = atom.get_string_hpath();

    MSG_POST* msg = nullptr;
    // Both message forms get the same four placeholders; only the switch picks between the warning
    // and the error.
    if (cfg_is_on(CRITICAL_WARNING_SWITCH, false))
        msg = gnx_kelt_new_msg_w_gnx_kelt_rbcgen_auto_cwrbcgen_default_param_check_error(element, name, value, path);
    else
        msg = gnx_kelt_new_msg_e_gnx_kelt_rbcgen_auto_rbcgen_default_param_check_error(element, name, value, path);
    // An accepted but empty list gets one info saying there are no legal values, in place of the
    // per-value infos.
    if (legal.empty())
        msg->add_msg(gnx_kelt_new_msg_i_gnx_kelt_rbcgen_auto_rbcgen_no_legal_values_sub_info());
    else
        K::add_legal_values(msg, rule, legal);
    add_rule_message_location(msg, &atom);
    msg->post();
    // The message is created here, posted once and deleted by this function.
    delete msg;
}

template <class K>
bool check_parameter_rule(std::size_t index, GNX_KELT_WYSIWYG_GENERIC& atom)
{
    const RULE& rule = s_rules[index];
    // The value is read before the lookup, so an out-of-range enum value is reported even when the
    // rule then declines or is unavailable.
    const auto value = K::read(rule, atom, param_of(rule));
    typename K::LIST legal;
    switch (lookup_rule_legal_values(index, legal)) {
    case LOOKUP::DECLINED: return true;
    case LOOKUP::UNAVAILABLE: return false;
    case LOOKUP::ACCEPTED: break;
    }
    if (K::is_legal(value, legal)) return true;
    // Read before reporting. Returning it means a violation passes only when it was posted as a
    // critical warning.
    const bool critical = cfg_is_on(CRITICAL_WARNING_SWITCH, false);
    report_parameter_rule_violation<K>(rule, atom, legal);
    return critical;
}

bool check_parameter_rule(std::size_t index, GNX_KELT_WYSIWYG_GENERIC& atom)
{
    switch (s_rules[index].kind) {
    case KIND::BOOL: return check_parameter_rule<BOOL_KIND>(index, atom);
    case KIND::ENUM: return check_parameter_rule<ENUM_KIND>(index, atom);
    case KIND::INT: return check_parameter_rule<INT_KIND>(index, atom);
    case KIND::RANGE: return check_parameter_rule<RANGE_KIND>(index, atom);
    }
    // Reached only for a kind outside the enum; such a rule passes.
    return true;
}

// Every rule of the atom's type, in table order, each even after one failed.
bool check_rules_of(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_TYPE type)
{
    // A quick filter before the cast, matching the two atom types the table holds.
    if (type != CMU_FPLL_REFCLK_SELECT && type != IOPLL) return true;
    GNX_KELT_WYSIWYG_GENERIC* generic = atom->cast_to_wysiwyg_generic();
    if (generic == nullptr) {
        gnx_kelt_debug_print(2, "Rule checks of %s skipped: atom type %d holds no parameters",
                             gnx_kelt_wys_get_node_display_name(atom).c_str(), static_cast<int>(type));
        return true;
    }
    bool result = true;
    // A failed rule clears result, but the loop goes on, so every violation of the atom is posted
    // in one call.
    for (std::size_t i = 0; i < s_rules.size(); ++i)
        if (s_rules[i].atom_type == type && !check_parameter_rule(i, *generic)) result = false;
    return result;
}

}  // namespace
}  // namespace gnx_kelt_rbcgen

bool gnx_kelt_rbcgen_check_params(GNX_KELT_WYSIWYG* atom)
{
    using namespace gnx_kelt_rbcgen;
    // Read once per process, or again after the first-use cache resets it.
    if (!s_profiler_enabled) s_profiler_enabled = cfg_is_on("ENABLE_GNX_KELT_RBC_ZOL_PROFILER", false);
    // A null atom takes the largest type value, which is used only to name the profiler section.
    const GNX_WYSIWYG_TYPE type = atom ? atom->get_wysiwyg_type() : dsym_get_max_gnx_wysiwyg_type();

    // When the profiler is created, it lives until the function returns, so it covers the rule
    // checks.
    std::optional<ZOL_PROFILER> profiler;
    if (*s_profiler_enabled) {
        const std::string section = std::string("RBC_") + DBS_TRANSLATOR().get_debug_string_name(type);
        profiler.emplace(GNX_KELT_MODULE_NAME, section.c_str(), 0xFFFFFFFFu, true);
    }
    return atom ? check_rules_of(atom, type) : true;
}

void add_rule_message_location(MSG_POST* msg, GNX_KELT_NODE* node)
{
    if (msg == nullptr) GNX_KELT_REPORT_IN(RBC_SOURCE_NAME, "msg != 0");
    if (node == nullptr) GNX_KELT_REPORT_IN(RBC_SOURCE_NAME, "kelt != 0");
    gnx_add_single_name_msg_location(msg, node->get_instance_name());
}

#undef RBC_SOURCE_NAME
