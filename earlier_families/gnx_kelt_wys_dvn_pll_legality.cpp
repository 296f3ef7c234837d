// The legality visitor's operation of the dvn PLL: its operation mode, scan
// chain and kind, the ports and parameters each kind lacks, feedback and
// compensation, the input clocks, the rule rows of gnx_kelt_wys_dvn_pll_rules.h
// with the shared checks of gnx_kelt_wys_pll_checks.h, and clock data
// recovery.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_wys_add_dvn_unit.h"
#include "gnx_kelt_wys_dvn_pll_rules.h"
#include "gnx_kelt_wys_pll_checks.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_param_name_lists.h"

#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::read_param;
using namespace gnx_kelt_legality::dvn_pll;

// Checks the legality of a PLL atom's parameters and ports. visit_dvn_pll casts the atom, and
// DVN_PLL_CHECK::run then calls its steps in a fixed order. Feature switches, operation mode, scan
// chain and kind fill DVN_PLL_STATE first, because every later step reads the mode, scan chain,
// kind or hssi flag from it. The kind then selects the port and parameter checks, the feedback and
// compensation rules, and the rule-table rows filtered by kind bits. An atom with the M parameter
// gets the internal counter checks and any other atom the user clock checks, with clock data
// recovery last. DVN_PLL_FAMILY_64 is compared with the visitor's m_family.
constexpr int DVN_PLL_FAMILY_64 = 64;

// An absent mode keeps NORMAL with the text of the normal mode; a rejected text also keeps NORMAL
// but leaves the mode text empty.
enum DVN_PLL_MODE
{
    DVN_PLL_MODE_NORMAL = 0,
    DVN_PLL_MODE_ZERO_DELAY = 1,
    DVN_PLL_MODE_EXT_FBK = 2,
    DVN_PLL_MODE_NO_COMPENSATION = 3,
};
// NONE stays when the scan chain parameter is absent or holds an invalid text.
enum DVN_PLL_SCAN_CHAIN
{
    DVN_PLL_SCAN_SHORT = 0,
    DVN_PLL_SCAN_LONG = 1,
    DVN_PLL_SCAN_NONE = 2,
};
// enhanced_like treats UNDETERMINED like ENHANCED; NONE remains only when no kind row matches.
enum class DVN_PLL_KIND
{
    FAST,
    ENHANCED,
    CDR,
    UNDETERMINED,
    NONE,
};

// The working state of one call.
struct DVN_PLL_STATE
{
    std::string name;
    bool hssi = false;
    int mode = DVN_PLL_MODE_NORMAL;
    std::string mode_text;
    int scan_chain = DVN_PLL_SCAN_NONE;
    DVN_PLL_KIND kind = DVN_PLL_KIND::NONE;
    std::string kind_text;
    // 0 for inclk0 and 1 when inclk1 is chosen; input_frequencies requires the frequency of this
    // clock.
    int primary_clock = 0;
    // The counter mode of each counter, written by MODE rule rows at index row.a and read by
    // SETTING and INITIAL rows at the same index; 0 until set.
    int counter_modes[11] = {};
    // Counter names already claimed by clock counter parameters, used to spot repeats.
    std::vector<std::string> used_clock_counters;
    // The same for the external clock counter parameters, kept apart from the list above.
    std::vector<std::string> used_external_counters;
    // Set by a custom bandwidth type, which then makes the bandwidth parameter required.
    bool custom_bandwidth = false;

    bool fast() const { return kind == DVN_PLL_KIND::FAST; }
    bool enhanced_like() const { return kind == DVN_PLL_KIND::ENHANCED || kind == DVN_PLL_KIND::UNDETERMINED; }
    // Turns the kind into the mask that rule rows are filtered by: one base bit for fast,
    // enhanced-like or other, plus a bit for a fast HSSI PLL and one for an enhanced-like PLL
    // whose scan chain is not short. An undetermined kind with no scan chain gives
    // DVN_PLL_K_ENHANCED | DVN_PLL_K_ENHANCED_NOT_SHORT.
    unsigned kind_bits() const
    {
        unsigned bits = fast() ? DVN_PLL_K_FAST : enhanced_like() ? DVN_PLL_K_ENHANCED : DVN_PLL_K_OTHER;
        if (fast() && hssi) bits |= DVN_PLL_K_FAST_HSSI;
        if (enhanced_like() && scan_chain != DVN_PLL_SCAN_SHORT) bits |= DVN_PLL_K_ENHANCED_NOT_SHORT;
        return bits;
    }
};

std::string dvn_pll_upper(const char* text) { return gen_to_upper(text); }

// The operation modes; external feedback is no mode with family 64.
struct DVN_PLL_MODE_ROW
{
    const char* value;
    int mode;
    bool not_with_family_64;
};
// Matched in order by text; in family 64 the external feedback row is skipped, so that text is
// reported as a bad mode.
constexpr DVN_PLL_MODE_ROW DVN_PLL_MODE_ROWS[] = {
    {WYS_ZUMBER_PLL_OPER_VALUE_NORMAL, DVN_PLL_MODE_NORMAL, false},
    {WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY, DVN_PLL_MODE_ZERO_DELAY, false},
    {WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK, DVN_PLL_MODE_EXT_FBK, true},
    {WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION, DVN_PLL_MODE_NO_COMPENSATION, false},
};

// The PLL kind from the type parameter, the first matching row.
enum class DVN_PLL_TYPE_VALUE
{
    // The type parameter is not set.
    ABSENT,
    AUTO,
    ENHANCED,
    FAST,
    CDR,
    // Set, but to none of the known texts, so no kind row matches it.
    OTHER,
};
enum class DVN_PLL_KIND_IF
{
    FAMILY_64,
    HSSI,
    NOT_ENHANCED_USE_NO_SCAN_CHAIN,
    NOT_FAMILY_64,
    ALWAYS,
};
struct DVN_PLL_KIND_ROW
{
    DVN_PLL_TYPE_VALUE value;
    bool or_absent;  // the row also holds for an absent parameter
    DVN_PLL_KIND_IF condition;
    DVN_PLL_KIND kind;
};
// The first match wins. For AUTO, and for an absent type on all but the first row, family 64 gives
// UNDETERMINED (AUTO only), an HSSI PLL gives FAST, a PLL not used as enhanced with no scan chain
// gives UNDETERMINED, and any other gives ENHANCED. The explicit ENHANCED, FAST and CDR texts hold
// only outside family 64, so in that family they match no row and are reported as a bad type.
constexpr DVN_PLL_KIND_ROW DVN_PLL_KIND_ROWS[] = {
    {DVN_PLL_TYPE_VALUE::AUTO, false, DVN_PLL_KIND_IF::FAMILY_64, DVN_PLL_KIND::UNDETERMINED},
    {DVN_PLL_TYPE_VALUE::AUTO, true, DVN_PLL_KIND_IF::HSSI, DVN_PLL_KIND::FAST},
    {DVN_PLL_TYPE_VALUE::AUTO, true, DVN_PLL_KIND_IF::NOT_ENHANCED_USE_NO_SCAN_CHAIN, DVN_PLL_KIND::UNDETERMINED},
    {DVN_PLL_TYPE_VALUE::AUTO, true, DVN_PLL_KIND_IF::ALWAYS, DVN_PLL_KIND::ENHANCED},
    {DVN_PLL_TYPE_VALUE::ENHANCED, false, DVN_PLL_KIND_IF::NOT_FAMILY_64, DVN_PLL_KIND::ENHANCED},
    {DVN_PLL_TYPE_VALUE::FAST, false, DVN_PLL_KIND_IF::NOT_FAMILY_64, DVN_PLL_KIND::FAST},
    {DVN_PLL_TYPE_VALUE::CDR, false, DVN_PLL_KIND_IF::NOT_FAMILY_64, DVN_PLL_KIND::CDR},
};

// The ports a kind does not have, by port type and count.
enum class DVN_PLL_COUNT
{
    // A single port.
    ONE,
    // As many ports as get_num_of_clk reports.
    CLOCKS,
    // As many ports as get_num_of_extclk reports.
    EXTERNAL_CLOCKS,
    // As many ports as get_num_of_clkbad reports.
    PORT_111,
};
struct DVN_PLL_PORT_ROW
{
    int port;
    DVN_PLL_COUNT count;
};
// Checked when the kind is fast; each row is passed its count and the kind text.
constexpr DVN_PLL_PORT_ROW DVN_PLL_FAST_INPUTS[] = {
    {8, DVN_PLL_COUNT::CLOCKS}, {199, DVN_PLL_COUNT::EXTERNAL_CLOCKS}, {180, DVN_PLL_COUNT::ONE},
    {182, DVN_PLL_COUNT::ONE},  {184, DVN_PLL_COUNT::ONE},             {183, DVN_PLL_COUNT::ONE},
    {57, DVN_PLL_COUNT::ONE},
};
constexpr DVN_PLL_PORT_ROW DVN_PLL_FAST_OUTPUTS[] = {
    {37, DVN_PLL_COUNT::EXTERNAL_CLOCKS},
    {111, DVN_PLL_COUNT::PORT_111},
    {109, DVN_PLL_COUNT::ONE},
    {110, DVN_PLL_COUNT::ONE},
};
// Checked for enhanced-like kinds and, whatever the kind, in family 64.
constexpr DVN_PLL_PORT_ROW DVN_PLL_ENHANCED_INPUTS[] = {{192, DVN_PLL_COUNT::ONE}};
constexpr DVN_PLL_PORT_ROW DVN_PLL_ENHANCED_OUTPUTS[] = {{112, DVN_PLL_COUNT::ONE}, {113, DVN_PLL_COUNT::ONE}};

// True if text equals any entry; an empty list gives false.
bool dvn_pll_one_of(const std::string& text, std::span<const char* const> names)
{
    for (const char* name : names)
        if (equals(text, name)) return true;
    return false;
}

// The rules of the PLL check, with its working state.
class DVN_PLL_CHECK
{
public:
    // The name and HSSI flag are taken once here, before run, and the kind rules read the flag.
    DVN_PLL_CHECK(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG_DVN_PLL* pll)
        : m_visitor(visitor), m_pll(pll), m_report(visitor, pll, false)
    {
        m_state.name = dvn_pll_name(pll);
        m_state.hssi = pll->is_used_as_hssi_pll();
    }

    void run();

private:
    // Empty when the parameter is not set on the PLL.
    std::optional<std::string> read(const char* param) const { return read_param(m_pll, param); }
    GNX_KELT_ITERM* input(int port, unsigned index) const
    {
        return m_pll->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), static_cast<unsigned short>(index));
    }
    int count_of(DVN_PLL_COUNT count) const;
    bool family_64() const { return int(m_visitor.m_family) == DVN_PLL_FAMILY_64; }

    void bad_value(const std::string& text, const char* param) const
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, text, std::string(param), m_state.name);
    }
    void missing(const std::string& what, const std::string& word) const
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, m_state.name, what, word);
    }
    void range(const char* param) const
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_factor_out_of_range, std::string(param));
    }
    // Reports a signal or parameter that the current mode does not use, naming the mode text.
    void unrelevant(const std::string& what, const char* word) const
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant, what, std::string(word), m_state.mode_text,
                 m_state.name);
    }

    void feature_switches();
    void operation_mode();
    void scan_chain();
    void kind();
    void ports(std::span<const DVN_PLL_PORT_ROW> inputs, std::span<const DVN_PLL_PORT_ROW> outputs);
    void fast_kind_rules();
    void enhanced_kind_rules();
    void feedback_and_compensation();
    void primary_clock();
    void input_frequencies();
    void rules(std::span<const DVN_PLL_RULE_ROW> rows);
    void internal_counter_settings();
    void counter_search(const char* param, int first, int count, std::vector<std::string>& used, const char* word);
    void user_clock_settings();
    void clock_data_recovery();

    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& m_visitor;
    GNX_KELT_WYSIWYG_DVN_PLL* m_pll;
    const gnx_kelt_legality::REPORTER m_report;
    DVN_PLL_STATE m_state;
};

// The port count for a port row; ONE falls through to 1.
int DVN_PLL_CHECK::count_of(DVN_PLL_COUNT count) const
{
    switch (count) {
    case DVN_PLL_COUNT::CLOCKS: return int(m_pll->get_num_of_clk());
    case DVN_PLL_COUNT::EXTERNAL_CLOCKS: return int(m_pll->get_num_of_extclk());
    case DVN_PLL_COUNT::PORT_111: return int(m_pll->get_num_of_clkbad());
    case DVN_PLL_COUNT::ONE: break;
    }
    return 1;
}

// Gated lock set to yes is reported unless its switch is on, and every even-counter-mode parameter
// that is present is reported unless the other switch is on.
void DVN_PLL_CHECK::feature_switches()
{
    // Both switches are read on every call.
    const bool gated_lock_allowed = cfg_is_on("allow_pll_gated_lock_feature", false);
    const bool even_counter_mode_allowed = cfg_is_on("pll_allow_use_even_counter_mode_param", false);
    if (equals(read(WYS_DVN_PLL_GATE_LOCK_SIGNAL), WYS_YES) && !gated_lock_allowed)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_disabled, std::string(WYS_DVN_PLL_GATE_LOCK_SIGNAL),
                 m_state.name);
    if (even_counter_mode_allowed) return;
    for (const char* param : gnx_kelt_pll_even_counter_mode_params)
        if (read(param)) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_disabled, std::string(param), m_state.name);
}

void DVN_PLL_CHECK::operation_mode()
{
    const std::optional<std::string> text = read(WYS_DV_OPERATION_MODE);
    if (!text) {
        m_state.mode_text = dvn_pll_upper(WYS_ZUMBER_PLL_OPER_VALUE_NORMAL) + " mode";
        return;
    }
    for (const DVN_PLL_MODE_ROW& row : DVN_PLL_MODE_ROWS) {
        if (!equals(*text, row.value) || (row.not_with_family_64 && family_64())) continue;
        m_state.mode = row.mode;
        m_state.mode_text = dvn_pll_upper(row.value) + " mode";
        return;
    }
    // An unknown text, or the external feedback text in family 64, leaves the mode NORMAL with an
    // empty mode text.
    m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_op_mode, m_state.name, *text);
}

void DVN_PLL_CHECK::scan_chain()
{
    const std::optional<std::string> text = read(WYS_DVN_PLL_SCAN_CHAIN);
    if (!text) return;
    // Any text other than short or long is reported, and the scan chain stays NONE.
    if (equals(*text, WYS_DVN_PLL_SHORT))
        m_state.scan_chain = DVN_PLL_SCAN_SHORT;
    else if (equals(*text, WYS_DVN_PLL_LONG))
        m_state.scan_chain = DVN_PLL_SCAN_LONG;
    else
        bad_value(*text, WYS_DVN_PLL_SCAN_CHAIN);
}

// Maps the type text to a value, takes the kind of the first matching kind row and sets the kind
// text used in messages. It then reports two clashes: a fast PLL in zero-delay or external
// feedback mode, and a short scan chain with external feedback.
void DVN_PLL_CHECK::kind()
{
    const std::optional<std::string> text = read(WYS_DVN_PLL_TYPE);
    DVN_PLL_TYPE_VALUE value = DVN_PLL_TYPE_VALUE::OTHER;
    if (!text)
        value = DVN_PLL_TYPE_VALUE::ABSENT;
    else if (equals(*text, WYS_DVN_PLL_AUTO))
        value = DVN_PLL_TYPE_VALUE::AUTO;
    else if (equals(*text, WYS_DVN_PLL_ENHANCED))
        value = DVN_PLL_TYPE_VALUE::ENHANCED;
    else if (equals(*text, WYS_DVN_PLL_FAST))
        value = DVN_PLL_TYPE_VALUE::FAST;
    else if (equals(*text, WYS_DVN_PLL_CDR))
        value = DVN_PLL_TYPE_VALUE::CDR;

    auto holds = [this](DVN_PLL_KIND_IF condition) {
        switch (condition) {
        case DVN_PLL_KIND_IF::FAMILY_64: return family_64();
        case DVN_PLL_KIND_IF::HSSI: return m_state.hssi;
        case DVN_PLL_KIND_IF::NOT_ENHANCED_USE_NO_SCAN_CHAIN:
            return !m_pll->is_used_as_enhanced_pll() && m_state.scan_chain == DVN_PLL_SCAN_NONE;
        case DVN_PLL_KIND_IF::NOT_FAMILY_64: return !family_64();
        case DVN_PLL_KIND_IF::ALWAYS: break;
        }
        return true;
    };
    bool found = false;
    for (const DVN_PLL_KIND_ROW& row : DVN_PLL_KIND_ROWS) {
        const bool value_matches = row.value == value || (row.or_absent && value == DVN_PLL_TYPE_VALUE::ABSENT);
        if (!value_matches || !holds(row.condition)) continue;
        m_state.kind = row.kind;
        found = true;
        break;
    }
    const std::string fast = dvn_pll_upper(WYS_DVN_PLL_FAST);
    const std::string enhanced = dvn_pll_upper(WYS_DVN_PLL_ENHANCED);
    switch (m_state.kind) {
    case DVN_PLL_KIND::FAST: m_state.kind_text = fast; break;
    case DVN_PLL_KIND::ENHANCED: m_state.kind_text = enhanced; break;
    case DVN_PLL_KIND::CDR: m_state.kind_text = dvn_pll_upper(WYS_DVN_PLL_CDR); break;
    case DVN_PLL_KIND::UNDETERMINED:
        // The undetermined kind that family 64 chooses has no text.
        if (!(value == DVN_PLL_TYPE_VALUE::AUTO && family_64())) m_state.kind_text = fast + " or " + enhanced;
        break;
    case DVN_PLL_KIND::NONE: break;
    }
    // An absent type always matches the last AUTO row, so this fires only for a set text, with the
    // kind left NONE.
    if (!found) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_type, m_state.name, text.value_or(""));

    // Relies on operation_mode having set the mode already.
    if (m_state.fast() && (m_state.mode == DVN_PLL_MODE_ZERO_DELAY || m_state.mode == DVN_PLL_MODE_EXT_FBK))
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_mismatch_type_mode, m_state.kind_text, m_state.name,
                 m_state.mode_text);
    if (m_state.scan_chain == DVN_PLL_SCAN_SHORT && m_state.mode == DVN_PLL_MODE_EXT_FBK)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_mismatch_type_mode2, m_state.name, m_state.mode_text);
}

// Runs every row even after a failure and lowers the visitor's m_legal directly rather than
// through m_report.
void DVN_PLL_CHECK::ports(std::span<const DVN_PLL_PORT_ROW> inputs, std::span<const DVN_PLL_PORT_ROW> outputs)
{
    bool& legal = m_visitor.m_legal;
    for (const DVN_PLL_PORT_ROW& row : inputs)
        legal = gnx_kelt_wys_check_pll_input_port_recognized(m_pll, DB_INPUT_PORT_TYPE(row.port), count_of(row.count),
                                                             m_state.kind_text.c_str()) &&
                legal;
    for (const DVN_PLL_PORT_ROW& row : outputs)
        legal = gnx_kelt_wys_check_pll_output_port_recognized(m_pll, DB_OUTPUT_PORT_TYPE(row.port),
                                                              count_of(row.count), m_state.kind_text.c_str()) &&
                legal;
}

// A fast PLL must not carry the scan chain parameter; WYS_DVN_PLL_COMMON_RX_TX and
// WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE are checked only when it is not used as HSSI.
void DVN_PLL_CHECK::fast_kind_rules()
{
    ports(DVN_PLL_FAST_INPUTS, DVN_PLL_FAST_OUTPUTS);
    gnx_kelt_wys_check_pll_param_recognized(m_visitor, m_pll, WYS_DVN_PLL_SCAN_CHAIN, m_state.kind_text, "parameter");
    if (m_state.hssi) return;
    for (const char* param : {WYS_DVN_PLL_COMMON_RX_TX, WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE})
        gnx_kelt_wys_check_pll_param_recognized(m_visitor, m_pll, param, "FAST (which is used as non-LVDS)",
                                                "parameter");
}

// A connection on port 184 without one on port 182 is reported as a missing scanclk signal.
void DVN_PLL_CHECK::enhanced_kind_rules()
{
    ports(DVN_PLL_ENHANCED_INPUTS, DVN_PLL_ENHANCED_OUTPUTS);
    for (const char* param : {WYS_DVN_PLL_COMMON_RX_TX, WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE})
        gnx_kelt_wys_check_pll_param_recognized(m_visitor, m_pll, param, m_state.kind_text, "parameter");
    if (in_use(input(184, 0)) && !in_use(input(182, 0))) missing("scanclk", "signal");
}

// Port 57 is reported outside external feedback and with a short scan chain. External feedback
// needs both it and a feedback source naming an external clock. The compensate clock is reported
// as not used in the external feedback and no-compensation modes. In zero delay it must be an
// external clock, and only extclk0 with a short scan chain. Otherwise the list depends on the
// kind, and a CDR kind accepts any value.
void DVN_PLL_CHECK::feedback_and_compensation()
{
    const int mode = m_state.mode;
    const bool ext_fbk = mode == DVN_PLL_MODE_EXT_FBK;
    if (in_use(input(57, 0))) {
        if (!ext_fbk) unrelevant("fbin", "signal");
        if (m_state.scan_chain == DVN_PLL_SCAN_SHORT)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_short_illegal, std::string("fbin signal"),
                     m_state.name);
    } else if (ext_fbk) {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_extfbk_missing, m_state.name, std::string("fbin"));
    }

    if (const std::optional<std::string> text = read(WYS_DVN_PLL_FEEDBACK_SOURCE)) {
        if (!ext_fbk)
            unrelevant(WYS_DVN_PLL_FEEDBACK_SOURCE, "parameter");
        else if (!dvn_pll_one_of(*text, DVN_PLL_EXTERNAL_CLOCKS))
            bad_value(*text, WYS_DVN_PLL_FEEDBACK_SOURCE);
    } else if (ext_fbk) {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_extfbk_missing, m_state.name,
                 std::string("feedback_source"));
    }

    const std::optional<std::string> text = read(WYS_DVN_PLL_COMPENSATE_CLOCK);
    if (!text) return;
    bool accepted = true;
    if (mode == DVN_PLL_MODE_EXT_FBK || mode == DVN_PLL_MODE_NO_COMPENSATION) {
        unrelevant(WYS_DVN_PLL_COMPENSATE_CLOCK, "parameter");
    } else if (mode == DVN_PLL_MODE_ZERO_DELAY) {
        accepted = dvn_pll_one_of(*text, DVN_PLL_EXTERNAL_CLOCKS) &&
                   (m_state.scan_chain != DVN_PLL_SCAN_SHORT || equals(*text, WYS_DVN_PLL_EXTCLK0));
    } else if (m_state.fast()) {
        accepted = dvn_pll_one_of(*text, DVN_PLL_FAST_COMPENSATED);
    } else if (m_state.enhanced_like()) {
        accepted = dvn_pll_one_of(*text, DVN_PLL_ENHANCED_COMPENSATED);
    }
    if (!accepted)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_compensate_clk, m_state.name, m_state.mode_text,
                 *text);
}

// An absent primary clock means inclk0. inclk1 is accepted only for enhanced-like kinds and moves
// the primary clock to index 1; any other text, such as inclk1 on a fast PLL, is reported, and the
// connection check is skipped.
void DVN_PLL_CHECK::primary_clock()
{
    const std::optional<std::string> text = read(WYS_DVN_PLL_PRIMARY_CLOCK);
    const std::string port = text.value_or("inclk0");
    GNX_KELT_ITERM* used = input(7, 0);
    if (text && equals(*text, WYS_DVN_PLL_INCLK1) && m_state.enhanced_like()) {
        m_state.primary_clock = 1;
        used = input(7, 1);
    } else if (text && !equals(*text, WYS_DVN_PLL_INCLK0)) {
        bad_value(*text, WYS_DVN_PLL_PRIMARY_CLOCK);
        return;
    }
    if (!in_use(used)) m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_primary_clk_missing, m_state.name, port);
}

// A missing frequency is reported only for the primary clock; a set one must parse as a time and
// convert to a positive delay.
void DVN_PLL_CHECK::input_frequencies()
{
    const char* const params[] = {WYS_DVN_PLL_INCLK0_FREQ, WYS_DVN_PLL_INCLK1_FREQ};
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::string> text = read(params[i]);
        if (!text) {
            if (m_state.primary_clock == i) missing(params[i], "parameter");
            continue;
        }
        BIG_TIME frequency;
        if (!frequency.set_time(*text, true) || frequency.convert_to_tsm_delay() <= 0)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_illegal_frequency, m_state.name, *text,
                     std::string(params[i]));
    }
}

// Runs only the rows whose kind mask shares a bit with the state's kind bits. MODE rows store a
// counter mode that later SETTING and INITIAL rows read, so the mode rows must run first.
void DVN_PLL_CHECK::rules(std::span<const DVN_PLL_RULE_ROW> rows)
{
    const unsigned kinds = m_state.kind_bits();
    for (const DVN_PLL_RULE_ROW& row : rows) {
        if ((row.kinds & kinds) == 0) continue;
        switch (row.rule) {
        case DVN_PLL_RULE::INT: gnx_kelt_wys_check_pll_int_range(m_visitor, m_pll, row.param, row.a, row.b); break;
        case DVN_PLL_RULE::LIST: gnx_kelt_wys_check_pll_value_in_list(m_visitor, m_pll, row.param, row.list); break;
        case DVN_PLL_RULE::DELAY: gnx_kelt_wys_check_pll_time_delay(m_visitor, m_pll, row.param, row.a, row.b); break;
        case DVN_PLL_RULE::PHASE: gnx_kelt_wys_check_pll_phase_shift(m_visitor, m_pll, row.param); break;
        case DVN_PLL_RULE::MODE:
            gnx_kelt_wys_check_pll_counter_mode(m_visitor, m_pll, row.param, &m_state.counter_modes[row.a]);
            break;
        case DVN_PLL_RULE::SETTING:
        case DVN_PLL_RULE::INITIAL:
            gnx_kelt_wys_check_pll_counter_setting(m_visitor, m_pll, row.param, row.b, m_state.counter_modes[row.a],
                                                   row.rule == DVN_PLL_RULE::INITIAL);
            break;
        }
    }
}

// The value among `count` entries of the counter-name table from `first`
// (never beyond the table): the first match joins `used` unless it is there
// already (14146); no match is a bad value.
void DVN_PLL_CHECK::counter_search(const char* param, int first, int count, std::vector<std::string>& used,
                                   const char* word)
{
    const std::optional<std::string> text = read(param);
    if (!text) return;
    // The count is clamped at 0 and the end at the table size; for example, first 2 and count 3
    // search entries 2, 3 and 4 when the table has at least five.
    const int end = std::min(first + std::max(count, 0), int(std::size(DVN_PLL_COUNTER_NAMES)));
    for (int i = first; i < end; ++i) {
        if (!equals(*text, DVN_PLL_COUNTER_NAMES[i])) continue;
        const std::string counter = DVN_PLL_COUNTER_NAMES[i];
        // A repeat is reported and not added again, and the search ends at the first match either
        // way.
        if (std::find(used.begin(), used.end(), counter) != used.end())
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_counter_repeated, std::string(param), m_state.name,
                     *text, std::string(word));
        else
            used.push_back(counter);
        return;
    }
    bad_value(*text, param);
}

// Runs when M is set. N must be present, then come the fast and short-chain extra checks, the
// range rows, the units for enhanced-like kinds and the counter chosen for each clock, and last
// the modes before the settings that read them.
void DVN_PLL_CHECK::internal_counter_settings()
{
    // The counters' ranges and units.
    if (!read(WYS_ZUMBER_PLL_N)) missing(WYS_ZUMBER_PLL_N, "internal parameter");
    if (m_state.fast()) gnx_kelt_wys_check_dvn_pll_fast_internal_params(m_visitor, m_pll, m_state.kind_text);
    if (m_state.enhanced_like() && m_state.scan_chain == DVN_PLL_SCAN_SHORT)
        gnx_kelt_wys_check_dvn_pll_short_scan_chain_params(m_visitor, m_pll);
    rules(DVN_PLL_COUNTER_RANGE_RULES);
    if (m_state.enhanced_like()) {
        for (const DVN_PLL_UNIT_ROW& row : DVN_PLL_UNIT_ROWS) {
            const std::optional<std::string> text = read(row.param);
            if (!text) continue;
            if (row.positive_real) {
                const std::optional<double> value = gnx_kelt_legality::read_real(text->c_str());
                // A text that fails to parse as a number, or one that is not positive, is reported
                // as out of range.
                if (!value || *value <= 0) range(row.param);
            }
            // The unit rule runs even after the number failed.
            std::string unit;
            gnx_kelt_split_value_unit(*text, &unit);
            // An empty unit passes; any other unit must equal the row's unit.
            if (!unit.empty() && !equals(unit, row.unit))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_illegal_unit, m_state.name, unit,
                         std::string(row.param), std::string(row.unit));
        }
    }

    // Which counter feeds each clock.
    for (const char* param : {WYS_DVN_PLL_ENABLE0_COUNTER, WYS_DVN_PLL_ENABLE1_COUNTER})
        gnx_kelt_wys_check_pll_value_in_list(m_visitor, m_pll, param, DVN_PLL_ENABLE_COUNTERS);
    const int clocks = int(m_pll->get_num_of_clk());
    // Clocks 0 to 4 of a fast PLL take fixed lists. For enhanced-like kinds, and for clock 5 of
    // any kind, the value is searched among the first get_num_of_clk counter names and may not
    // repeat.
    for (int clock = 0; clock <= 5; ++clock) {
        const char* param = gnx_kelt_pll_clk_counter_params[std::size_t(clock)];
        if (clock <= 4 && m_state.fast()) {
            const std::optional<std::string> text = read(param);
            const DVN_PLL_FAST_COUNTER_ROW& row = DVN_PLL_FAST_COUNTERS[clock];
            // Values in row.always pass for every fast PLL; those in row.not_hssi pass only when
            // it is not used as HSSI.
            if (text && !dvn_pll_one_of(*text, row.always) && (m_state.hssi || !dvn_pll_one_of(*text, row.not_hssi)))
                bad_value(*text, param);
        } else if (clock == 5 || m_state.enhanced_like()) {
            counter_search(param, 0, clocks, m_state.used_clock_counters, "clk<n>_counter");
        }
    }
    const int external = int(m_pll->get_num_of_extclk());
    const char* const external_params[] = {WYS_DVN_PLL_EXTCLK0_COUNTER, WYS_DVN_PLL_EXTCLK1_COUNTER,
                                           WYS_DVN_PLL_EXTCLK2_COUNTER, WYS_DVN_PLL_EXTCLK3_COUNTER};
    for (int clock = 0; clock < 4; ++clock) {
        const char* param = external_params[clock];
        // With a short scan chain, extclk0 may only be G0 and is not added to the used list.
        if (clock == 0 && m_state.scan_chain == DVN_PLL_SCAN_SHORT) {
            const std::optional<std::string> text = read(param);
            if (text && !equals(*text, WYS_DVN_PLL_G0))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_short_bad_counter, *text, m_state.name);
            continue;
        }
        // The first external clock may also use G0, the entry after E3.
        counter_search(param, DVN_PLL_FIRST_EXTERNAL_COUNTER, clock == 0 ? external + 1 : external,
                       m_state.used_external_counters, "extclk<n>_counter");
    }

    // The counters' modes, then their settings.
    rules(DVN_PLL_MODE_RULES);
    // Must follow the mode rules, whose counter modes the setting rows read.
    rules(DVN_PLL_SETTING_RULES);
}

// Runs when M is absent.
void DVN_PLL_CHECK::user_clock_settings()
{
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_BANDWIDTH_TYPE)) {
        if (equals(*text, WYS_DVN_PLL_CUSTOM))
            m_state.custom_bandwidth = true;
        else if (!dvn_pll_one_of(*text, DVN_PLL_BANDWIDTH_PRESETS))
            bad_value(*text, WYS_DVN_PLL_BANDWIDTH_TYPE);
    }
    // A custom bandwidth type makes the bandwidth required, and any bandwidth that is set must
    // pass dvn_pll_is_time.
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_BANDWIDTH)) {
        if (!dvn_pll_is_time(*text)) bad_value(*text, WYS_DVN_PLL_BANDWIDTH);
    } else if (m_state.custom_bandwidth) {
        missing(WYS_DVN_PLL_BANDWIDTH, "parameter");
    }
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_SPREAD_FREQ))
        if (!dvn_pll_is_time(*text)) bad_value(*text, WYS_DVN_PLL_SPREAD_FREQ);
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_DOWN_SPREAD)) {
        const std::optional<double> value = gnx_kelt_legality::read_real(text->c_str());
        // Down spread must be a number from 0 to 2 inclusive; 2.5 or a text that is not a number
        // is reported.
        if (!value || *value < 0 || *value > 2.0) range(WYS_DVN_PLL_DOWN_SPREAD);
    }
    rules(DVN_PLL_USER_CLOCK_RULES);
}

// Checks the CDR kind only: inclk0 must be connected, a set mode must be normal, the bandwidth
// type must be in the CDR list, two parameters need the test switch, and DC coupling needs its own
// switch.
void DVN_PLL_CHECK::clock_data_recovery()
{
    // The test switch is read whatever the kind.
    const bool pe_test = cfg_is_on("hevrin_cdr_pe_test", false);
    if (m_state.kind != DVN_PLL_KIND::CDR) return;
    const bool dc_coupling_allowed = cfg_is_on("kxb_allow_dc_coupling_on_tx_pll_inclk", false);
    if (!gnx_is_connected(input(7, 0))) missing("inclk0", "signal");
    if (const std::optional<std::string> mode = read(WYS_DV_OPERATION_MODE))
        if (!equals(*mode, WYS_ZUMBER_PLL_OPER_VALUE_NORMAL))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_cdr_operation_mode, m_state.name);
    if (const std::optional<std::string> bandwidth = read(WYS_DVN_PLL_BANDWIDTH_TYPE))
        if (!dvn_pll_one_of(*bandwidth, DVN_PLL_CDR_BANDWIDTHS))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_cdr_bad_bandwidth_type, m_state.name);
    for (const char* param : {WYS_DVN_CDR_USE_VCO_BYPASS, WYS_DVN_PLL_BOOST_BANDWIDTH_SETTING})
        if (read(param) && !pe_test)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_pll_cdr_pe_test_only, m_state.name, std::string(param));
    if (equals(read(WYS_DVN_PLL_USE_DC_COUPLING), WYS_DV_TRUE) && !dc_coupling_allowed)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_pll_cdr_dc_coupling_not_allowed, m_state.name);
}

// The first four steps must keep this order, because kind reads the scan chain and the mode, and
// all later steps read the mode and the kind.
void DVN_PLL_CHECK::run()
{
    feature_switches();
    operation_mode();
    scan_chain();
    kind();
    // At least one input clock connection is needed, whatever the kind.
    if (!in_use(input(7, 0)) && !in_use(input(7, 1))) missing("one of inclk0 or inclk1", "signal");
    if (m_state.fast()) fast_kind_rules();
    // Family 64 applies the enhanced port rules even to a fast kind, so a fast PLL there gets both
    // port sets.
    if (m_state.enhanced_like() || family_64()) enhanced_kind_rules();
    feedback_and_compensation();
    primary_clock();
    input_frequencies();
    gnx_kelt_wys_check_pll_lock_multipliers(m_visitor, m_pll);
    rules(DVN_PLL_LOCK_RULES);
    // A set M selects the internal counter checks; otherwise the user clock checks run.
    if (read(WYS_ZUMBER_PLL_M))
        internal_counter_settings();
    else
        user_clock_settings();
    // Runs last and returns early for every kind but CDR.
    clock_data_recovery();
}

}  // namespace

// The cast helper receives m_legal, and nothing more is checked when the atom is not a PLL.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_pll(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "wys != 0");
    GNX_KELT_WYSIWYG_DVN_PLL* pll = gnx_kelt_earlier_atom_as(
        kelt_wysiwyg, gnx_kelt_node_as<GNX_KELT_WYSIWYG_DVN_PLL>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg)),
        "visit_dvn_pll", "GNX_KELT_WYSIWYG_DVN_PLL", &m_legal);
    if (pll == nullptr) return;
    // A fresh check object per atom, so no state carries over between PLLs.
    DVN_PLL_CHECK(*this, pll).run();
}
