// The operations of the processing and legality visitors
// (atom_checks/gnx_kelt_wys_param_visitors.h) on the transceiver channel
// atoms (receiver, transmitter, XGMII block): the parameter processing and
// its legality twins. Each processing visit
// reads the instance's options into the atom through one table of reads,
// remaps what the device does not support, and posts one error per violated
// rule; every error clears the visitor's result, warnings and infos do not.

#include "gnx_kelt_wys_cdr.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_param_visitors.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_memory_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <cstdio>
#include <span>
#include <string>

// Source name under which every report from this file's assertion macro and from
// signal_loss_threshold_to_mv is filed.
#define GNX_KELT_CDR_SOURCE_NAME "gnx_kelt_wys_cdr"
// Reports text when cond is false. The do/while(0) wrapper keeps the macro a single statement, so
// it nests under if/else without braces.
#define GNX_KELT_CDR_ASSERT_TEXT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_CDR_SOURCE_NAME, (text));                                             \
    } while (0)

namespace {

// Configuration switch read through cfg_is_on with a default of off. When it is on, it allows the
// PE_TEST_ONLY options of the receiver and XGMII block and also the XGMII TEST_WRITE options.
constexpr const char* PE_TEST_SWITCH = "hevrin_cdr_pe_test";
// The second switch allows only the XGMII TEST_WRITE options, not the PE_TEST_ONLY ones.
constexpr const char* TEST_WRITE_SWITCH = "tovrengx_enable_rx_tx_calibration_test_write";
// Number of the derived option that the receiver visit reads from m_cap_inst. When that option is
// absent or false, the force-signal-detect and threshold remaps run.
constexpr int SIGNAL_DETECT_OPTION = 541;
// Patterns that the receiver's PRBS step compares against. With J of 5, either of the first two is
// kept, and any other pattern is replaced by the first.
constexpr const char* PRBS_10_BIT_PATTERN = "1111111111";
constexpr const char* PRBS_10_BIT_ZEROS = "0000000000";
// Pattern forced when J is 4. It has 16 characters, which matches the alignment length of 16 that
// J of 4 requires.
constexpr const char* PRBS_16_BIT_PATTERN = "1000000011111111";
// The two patterns that self-test mode 1 accepts. The XAUI rule accepts either one; the GIGE rule
// accepts only the first.
constexpr const char* K28_5_PLUS = "0101111100";
constexpr const char* K28_5_MINUS = "1010000011";

// Equality through gen_stricmp; the readers and the extra actions compare option text with
// vocabulary words this way.
bool same_text(const char* a, const char* b) { return gen_stricmp(a, b) == 0; }

// One visit's atom, its name (null: no options, empty unit name) and the
// visitor's result.
class CDR_VISIT
{
public:
    // m_unit is copied once here, so unit() and every message built from it use that name for the
    // whole visit; a null instance name gives an empty unit.
    CDR_VISIT(GNX_KELT_WYSIWYG* atom, bool* result)
        : m_name(atom->get_instance_name()), m_unit(m_name != nullptr ? m_name->get_unit_name() : ""),
          m_result(result)
    {
    }

    // The option's value text; null when the atom has no such option.
    const char* option(const char* param) const
    {
        // Without an instance name no option can be looked up, so every row is treated as absent.
        if (m_name == nullptr) return nullptr;
        const HDB_OPTION* option = HDB_PARAMETER::get_option(m_name, param, 1);
        // A missing option leaves the member at its current value, whether that is the typed or
        // the loaded one.
        if (option == nullptr) return nullptr;
        // A present option with a null value text reads as empty text. NUMBER, FLAG and BANDWIDTH
        // rows then leave the member as it is, the TEXT row sets an empty pattern, and a MODE row
        // reports the value as unknown.
        return option->get_value_str() != nullptr ? option->get_value_str() : "";
    }
    const std::string& unit() const { return m_unit; }
    // Reads the visitor's result through the stored pointer. The TEST_WRITE range check uses it so
    // that it runs only while no error has cleared the result.
    bool result() const { return *m_result; }

    // Posts a message with the atom's own location; a suppressed one is null.
    void post(MSG_POST* message) const
    {
        // Message constructors return null for a suppressed message, and then there is nothing to
        // locate or post.
        if (message == nullptr) return;
        // Attaches the atom's instance name as the location before posting; post_msg receives the
        // message by address.
        gnx_add_single_name_msg_location(message, m_name);
        GNX_KELT_WYSIWYG::post_msg(&message);
    }
    // The result is cleared before posting, so a suppressed (null) error message still fails the
    // visit even though nothing is posted.
    void error(MSG_POST* message) const
    {
        *m_result = false;
        post(message);
    }
    // format must hold exactly one %s, which is filled with the unit name; every caller in this
    // file passes such a text.
    void debug(const char* format) const { gnx_kelt_debug_print(2, format, m_unit.c_str()); }

private:
    // Non-owning, and may be null.
    const HDB_INSTANCE_NAME* m_name;
    std::string m_unit;
    // Points at the visitor's m_result. Only error() writes through it, and only ever to false.
    bool* m_result;
};

// How an option's value text becomes a member.
enum class CDR_READER
{
    // Among the readers only MODE reports bad text. A FLAG, NUMBER, TIME or BANDWIDTH text that
    // does not parse leaves the member unchanged and passes silently.
    FLAG,       // the vocabulary's TRUE sets, FALSE clears, anything else leaves
    // sscanf reads into a copy that starts at the member's value. For example, "12" sets 12, "x"
    // leaves the member, and "10ns" reads as 10 because "%u" stops at the first non-digit.
    NUMBER,     // non-empty text read with "%u"; text that does not convert leaves
    MODE,       // GIGE 1, XAUI 2, NONE 0; anything else leaves
    TEXT,       // the alignment pattern, a leading 'P' dropped
    // A text that set_time rejects leaves the member; an accepted one is truncated to 32 bits.
    TIME,       // a time text, as the timing model's delay
    // The position in the name list is the stored value, in BANDWIDTH_TYPE order; empty text
    // leaves the member.
    BANDWIDTH,  // LOW, HIGH, NEW_LOW, NEW_MEDIUM, NEW_HIGH: 0 to 4
};

// What a read does beside setting its member.
enum class CDR_EXTRA
{
    NONE,
    // Only the receiver's rate-matching FIFO mode row uses this. The synchronization-mode row is
    // also a MODE row, but on unknown text it leaves its member silently, so a NOT_SET value there
    // is caught by the later NOT_SET check.
    MODE_REQUIRED,      // a mode text that is not one of the three: 14205
    PARALLEL_FEEDBACK,  // a FALSE value also writes a debug line
    // The member is still written before the error is posted; the error only clears the result.
    PE_TEST_ONLY,       // present without the test switch: 14210
    // The range part applies only to NUMBER rows and runs even when the option is absent, so it
    // tests the member's current value.
    TEST_WRITE,         // present without either switch: 14210; then a value above 31: 14245
    // The signal test reads the atom as filled so far, so the row for the signal flag must come
    // earlier in the table than this row.
    SKIP_WHEN_SIGNAL,   // not read while the row's control signal is used; a debug line instead
};

// One option read: the option's name, how its text converts, the member's accessors and the extra
// action.
template <class ATOM>
struct CDR_READ
{
    const char* param;
    CDR_READER reader;
    // get and set pass every member through std::uint32_t, so signed and enum members round-trip
    // by cast. On the TEXT row they are null, because that row goes through cdr_read_options'
    // read_text instead.
    std::uint32_t (*get)(const ATOM&);
    void (*set)(ATOM&, std::uint32_t);
    CDR_EXTRA extra = CDR_EXTRA::NONE;
    // Used only by SKIP_WHEN_SIGNAL rows, and called without a null test, so every such row must
    // set it.
    bool (*signal)(const ATOM&) = nullptr;
    // Debug format printed instead of the read; it needs one %s for the unit.
    const char* skip_debug = nullptr;
};

// Expands to two lambdas separated by a comma, which fill the get and set slots of a CDR_READ from
// one macro argument. set casts back through decltype, so an enum member receives the enumerator,
// e.g. 2 becomes GNX_KELT_WYS_CDR_MODE_XAUI.
#define CDR_MEMBER(ATOM, MEMBER)                                                                                       \
    [](const ATOM& a) { return std::uint32_t(a.MEMBER); },                                                             \
        [](ATOM& a, std::uint32_t v) { a.MEMBER = decltype(a.MEMBER)(v); }

// Reads one option into its member. False when the value was not one the
// reader knows (only a mode reader says so).
template <class ATOM>
bool cdr_read_value(const CDR_READ<ATOM>& row, ATOM& atom, const char* text)
{
    switch (row.reader) {
    case CDR_READER::FLAG:
        // These are two separate ifs, so a text that matches neither vocabulary word leaves the
        // member.
        if (same_text(text, WYS_TRUE)) row.set(atom, 1);
        if (same_text(text, WYS_FALSE)) row.set(atom, 0);
        return true;
    case CDR_READER::NUMBER: {
        // value starts at the member, so a failed sscanf changes nothing even though set is
        // skipped.
        unsigned value = row.get(atom);
        if (*text != '\0' && std::sscanf(text, "%u", &value) == 1) row.set(atom, value);
        return true;
    }
    // The only reader that can return false; the caller decides whether that counts as an error.
    case CDR_READER::MODE:
        if (same_text(text, WYS_DVN_CDR_GIGE))
            row.set(atom, GNX_KELT_WYS_CDR_MODE_GIGE);
        else if (same_text(text, WYS_DVN_CDR_XAUI))
            row.set(atom, GNX_KELT_WYS_CDR_MODE_XAUI);
        else if (same_text(text, WYS_NONE))
            row.set(atom, GNX_KELT_WYS_CDR_MODE_NONE);
        else
            return false;
        return true;
    case CDR_READER::TIME: {
        BIG_TIME time;
        // convert_to_tsm_delay's result is truncated to 32 bits before set casts it to the
        // member's std::int32_t.
        if (time.set_time(text, true)) row.set(atom, std::uint32_t(time.convert_to_tsm_delay()));
        return true;
    }
    case CDR_READER::BANDWIDTH: {
        const char* names[] = {WYS_DVN_PLL_LOW, WYS_DVN_PLL_HIGH, WYS_DVN_CDR_NEW_LOW, WYS_DVN_CDR_NEW_MEDIUM,
                               WYS_DVN_CDR_NEW_HIGH};
        // Empty text returns before the loop, so it never matches any name.
        if (*text == '\0') return true;
        // There is no break, so every name is compared and text matching none leaves the member.
        // For example, WYS_DVN_CDR_NEW_MEDIUM's text gives 3.
        for (std::uint32_t i = 0; i < std::size(names); ++i)
            if (same_text(text, names[i])) row.set(atom, i);
        return true;
    }
    // cdr_read_options never sends a TEXT row here, because it routes that row to read_text.
    case CDR_READER::TEXT:
        break;  // the receiver's own (its pattern is not a number)
    }
    return true;
}

// Reads the table's options in order, with their extra actions.
template <class ATOM>
void cdr_read_options(const CDR_VISIT& visit, ATOM& atom, std::span<const CDR_READ<ATOM>> rows, bool pe_test,
                      bool test_write, void (*read_text)(ATOM&, const char*) = nullptr)
{
    // Rows run in table order, so later rows and their extra actions see the members that earlier
    // rows have just set.
    for (const CDR_READ<ATOM>& row : rows) {
        const char* text = visit.option(row.param);
        // A setting is skipped only when its text is non-empty and its signal flag is already
        // true. A missing or empty setting falls through to the normal read, which leaves the
        // member unchanged.
        if (row.extra == CDR_EXTRA::SKIP_WHEN_SIGNAL && text != nullptr && *text != '\0' && row.signal(atom)) {
            visit.debug(row.skip_debug);
            continue;
        }
        if (text != nullptr) {
            // A TEXT row requires a non-null read_text. The comma expression calls it and always
            // counts the text as known.
            const bool known =
                row.reader == CDR_READER::TEXT ? (read_text(atom, text), true) : cdr_read_value(row, atom, text);
            // For example, a rate-matching FIFO mode of "foo" leaves m_fifo_mode unchanged and
            // posts the bad-mode error naming that option.
            if (!known && row.extra == CDR_EXTRA::MODE_REQUIRED)
                visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_mode(visit.unit(), row.param));
            if (row.extra == CDR_EXTRA::PARALLEL_FEEDBACK && same_text(text, WYS_FALSE))
                gnx_kelt_debug_print(2, "NATOM: use_parallel_feedback is false");
            // A PE_TEST_ONLY or TEST_WRITE row whose option is present is forbidden whatever its
            // value, FALSE or 0 included. An absent option is never forbidden.
            const bool forbidden = (row.extra == CDR_EXTRA::PE_TEST_ONLY && !pe_test) ||
                                   (row.extra == CDR_EXTRA::TEST_WRITE && !pe_test && !test_write);
            if (forbidden) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_pe_test_only(visit.unit(), row.param));
        }
        // visit.result() makes this check skip once any earlier error, in this visit or before it,
        // has cleared the result. For example, a value of 40 with the result still true posts the
        // range error with the limit 31.
        if (row.extra == CDR_EXTRA::TEST_WRITE && row.reader == CDR_READER::NUMBER && visit.result() &&
            row.get(atom) > 31)
            visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_xgm_gen_param_range(visit.unit(), row.param, 31));
    }
}

// The PRBS width change shared by both channels: 8 becomes 10, 16 becomes 20.
std::uint32_t prbs_width(std::uint32_t width) { return width == 8 ? 10 : width == 16 ? 20 : width; }

}  // namespace

// Maps a threshold code to its voltage; the receiver visit calls it only after matching the code
// to 290, 450 or 590.
int signal_loss_threshold_to_mv(int code)
{
    switch (code) {
    case 290: return 700;
    case 450: return 740;
    case 590: return 840;
    default: break;
    }
    // Reached for any other code; after the report the function returns 0.
    GNX_KELT_REPORT_IN(GNX_KELT_CDR_SOURCE_NAME, "Unexpected signal loss threshold value!");
    return 0;
}

// =====================================================================================
// The receiver channel
// =====================================================================================

namespace {

using RX = GNX_KELT_WYSIWYG_CDR_RX;

}  // namespace

// The read table needs the receiver's members: it is made where the visitor
// has the class's access.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_cdr_rx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // Preconditions: a non-null receiver atom whose type is GNX_DVN_CDR_RX_ENUM, and a non-null
    // m_cap_inst.
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_RX_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() ==GNX_DVN_CDR_RX_ENUM");
    RX* wys_cdr_rx = gnx_kelt_node_as<RX>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg));
    GNX_KELT_CDR_ASSERT_TEXT(wys_cdr_rx != nullptr, "wys_cdr_rx != 0");
    GNX_KELT_CDR_ASSERT_TEXT(m_cap_inst != nullptr, "m_cap_inst != 0");
    RX& rx = *wys_cdr_rx;

    // Every error posted through visit clears this visitor's m_result.
    const CDR_VISIT visit(kelt_wysiwyg, &m_result);
    // Read once per visit; it enables the PE_TEST_ONLY VCO-bypass row.
    const bool pe_test = cfg_is_on(PE_TEST_SWITCH, false);
    // Stays false when the derived option is missing, which triggers the same remaps below as an
    // explicit false.
    bool signal_detect_option = false;
    if (const HDB_DERIVED_OPTION* option =
            HDB_DERIVED_OPTION::get_single_option(m_cap_inst, SIGNAL_DETECT_OPTION, true))
        option->get_value(signal_detect_option);

    using R = CDR_READER;
    using E = CDR_EXTRA;
    // Built once on the first receiver visit and then reused. Row order matters: the equalizer
    // signal flag's row comes before the equalizer setting row, whose SKIP_WHEN_SIGNAL test reads
    // that flag.
    static const CDR_READ<RX> reads[] = {
        {WYS_DVN_CDR_CHANNEL_NUM, R::NUMBER, CDR_MEMBER(RX, m_channel_num)},
        {WYS_RUN_LENGTH, R::NUMBER, CDR_MEMBER(RX, m_run_length)},
        {WYS_DVN_CDR_RUN_LENGTH_ENABLE, R::FLAG, CDR_MEMBER(RX, m_run_length_enable)},
        {WYS_DVN_CDR_USE_8B_10B_MODE, R::FLAG, CDR_MEMBER(RX, m_use_8b_10b_mode)},
        {WYS_DVN_CDR_USE_DOUBLE_DATA_MODE, R::FLAG, CDR_MEMBER(RX, m_use_double_data_mode)},
        {WYS_DVN_CDR_USE_RATE_MATCH_FIFO, R::FLAG, CDR_MEMBER(RX, m_use_rate_match_fifo)},
        {WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, R::MODE, CDR_MEMBER(RX, m_fifo_mode), E::MODE_REQUIRED},
        {WYS_DVN_CDR_USE_CHANNEL_ALIGN, R::FLAG, CDR_MEMBER(RX, m_use_channel_align)},
        {WYS_DVN_CDR_USE_SYMBOL_ALIGN, R::FLAG, CDR_MEMBER(RX, m_use_symbol_align)},
        {WYS_DVN_CDR_USE_AUTO_BIT_SLIP, R::FLAG, CDR_MEMBER(RX, m_use_auto_bit_slip)},
        {WYS_DVN_CDR_SYNCHRONIZATION_MODE, R::MODE, CDR_MEMBER(RX, m_synch_mode)},
        {WYS_DVN_CDR_ALIGN_PATTERN, R::TEXT, nullptr, nullptr},  // m_align_pattern, through the text reader
        {WYS_DVN_CDR_ALIGN_PATTERN_LENGTH, R::NUMBER, CDR_MEMBER(RX, m_align_pattern_length)},
        {WYS_DVN_CDR_INFINIBAND_INVALID_CODE, R::NUMBER, CDR_MEMBER(RX, m_infiniband_invalid_code)},
        {WYS_DVN_CDR_DISPARITY_MODE, R::FLAG, CDR_MEMBER(RX, m_disparity_mode)},
        {WYS_DVN_CDR_CLK_OUT_MODE_REFERENCE, R::FLAG, CDR_MEMBER(RX, m_ref_clkout_mode)},
        {WYS_DVN_CDR_CRUCLK_MULTIPLIER, R::NUMBER, CDR_MEMBER(RX, m_cruclk_multiplier)},
        {WYS_DVN_CDR_CRUCLK_PERIOD, R::TIME, CDR_MEMBER(RX, m_cruclk_period)},
        {WYS_DVN_CDR_USE_CRUCLK_DIVIDER, R::FLAG, CDR_MEMBER(RX, m_use_cruclk_divider)},
        {WYS_DVN_CDR_USE_PARALLEL_FEEDBACK, R::FLAG, CDR_MEMBER(RX, m_use_parallel_feedback), E::PARALLEL_FEEDBACK},
        {WYS_DVN_CDR_USE_POST8B10B_FEEDBACK, R::FLAG, CDR_MEMBER(RX, m_use_post8b10b_feedback)},
        {WYS_DVN_CDR_SEND_REVERSE_PARALLEL_FEEDBACK, R::FLAG, CDR_MEMBER(RX, m_send_reverse_parallel_feedback)},
        {WYS_DVN_CDR_USE_SELF_TEST_MODE, R::FLAG, CDR_MEMBER(RX, m_use_self_test_mode)},
        {WYS_DVN_CDR_USE_EQUALIZER_CTRL_SIGNAL, R::FLAG, CDR_MEMBER(RX, m_use_equalizer_ctrl_signal)},
        {WYS_DVN_CDR_USE_VCO_BYPASS, R::FLAG, CDR_MEMBER(RX, m_use_vco_bypass), E::PE_TEST_ONLY},
        {WYS_DVN_CDR_FORCE_SIGNAL_DETECT, R::FLAG, CDR_MEMBER(RX, m_force_signal_detect)},
        {WYS_DVN_CDR_ENABLE_DC_COUPLING, R::FLAG, CDR_MEMBER(RX, m_enable_dc_coupling)},
        {WYS_DVN_CDR_EQUALIZER_CTRL_SETTING, R::NUMBER, CDR_MEMBER(RX, m_equalizer_ctrl_setting),
         E::SKIP_WHEN_SIGNAL, [](const RX& a) -> bool { return a.m_use_equalizer_ctrl_signal; },
         "Warning: CDR RX %s has equalizer ctrl set even though it uses equalizer ctrl signal - ignoring setting."},
        {WYS_DVN_CDR_SIGNAL_THRESHOLD_SELECT, R::NUMBER, CDR_MEMBER(RX, m_signal_loss_threshold_select)},
        {WYS_DVN_CDR_BANDWIDTH_TYPE, R::BANDWIDTH, CDR_MEMBER(RX, m_bandwidth_type)},
        {WYS_DVN_CDR_SELF_TEST_MODE, R::NUMBER, CDR_MEMBER(RX, m_self_test_mode)},
        {WYS_DVN_CDR_FOR_ENGINEERING_SAMPLE_DEVICE, R::FLAG, CDR_MEMBER(RX, m_for_engineering_sample_device)},
    };
    // The receiver passes false for the test-write switch. Its pattern reader drops a single
    // leading 'P', so "P" alone gives an empty pattern.
    cdr_read_options<RX>(visit, rx, reads, pe_test, false, [](RX& a, const char* text) {
        a.m_align_pattern = (text[0] == 'P') ? text + 1 : text;
    });

    // Derived periods, in unsigned 32-bit arithmetic.
    const std::uint32_t divisor = rx.m_cruclk_multiplier == 0 ? 1 : rx.m_cruclk_multiplier;
    // For example, a period of 8000 with the divider on and multiplier 4 gives (2 × 8000) / 4 =
    // 4000. A multiplier of 0 divides by 1 instead, and the multiplier check below still posts its
    // error.
    rx.m_fast_clk_period =
        std::int32_t(((rx.m_use_cruclk_divider ? 2u : 1u) * std::uint32_t(rx.m_cruclk_period)) / divisor);
    // W is taken before the PRBS step, so J and every later use of W see the width as read, even
    // when that step changes m_data_width.
    const std::uint32_t W = rx.m_data_width;
    // J is 5 when 8B/10B is on or the width is neither 8 nor 16, and 4 otherwise. For example,
    // with 8B/10B off and W of 16, J is 4, and a fast period of 4000 gives a recover period of 4 ×
    // 4000 = 16000.
    const std::uint32_t J = rx.m_use_8b_10b_mode ? 5 : (W == 8 || W == 16) ? 4 : 5;
    rx.m_recover_clk_period = std::int32_t(J * std::uint32_t(rx.m_fast_clk_period));

    // Bandwidths the device does not support.
    if (rx.m_bandwidth_type == RX::BANDWIDTH_LOW) {
        // LOW becomes NEW_HIGH without a message, and HIGH becomes NEW_LOW with a warning. The
        // three NEW values pass unchanged.
        rx.m_bandwidth_type = RX::BANDWIDTH_NEW_HIGH;
    } else if (rx.m_bandwidth_type == RX::BANDWIDTH_HIGH) {
        rx.m_bandwidth_type = RX::BANDWIDTH_NEW_LOW;
        visit.post(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_cdr_rx_unsupported_bw(visit.unit()));
    }

    // These remaps run before the checks, so a threshold remapped to 80 passes the threshold check
    // further down.
    if (!signal_detect_option) {
        if (!rx.m_force_signal_detect) {
            rx.m_force_signal_detect = true;
            visit.debug("Remapped force signal detect option on KXB RX kelt %s from false to true");
            visit.post(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_cdr_rx_force_signal_detect_must_be_on(visit.unit()));
        }
        // For example, code 450 becomes 80, and the warning carries 740 (from
        // signal_loss_threshold_to_mv) and 530. A code that is already 80, or one outside the
        // four, is left for the check.
        const int old_code = rx.m_signal_loss_threshold_select;
        if (old_code == 290 || old_code == 450 || old_code == 590) {
            rx.m_signal_loss_threshold_select = 80;
            gnx_kelt_debug_print(2, "Remapped signal loss threshold select option on KXB RX kelt %s from %d to %d",
                                 visit.unit().c_str(), old_code, 80);
            visit.post(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_cdr_rx_signal_loss_threshold_detect_setting_unsupported(
                visit.unit(), signal_loss_threshold_to_mv(old_code), 530));
        }
    }

    // PRBS self-test.
    if (rx.m_use_self_test_mode && rx.m_self_test_mode == 0) {
        // J still reflects 8B/10B as read, so a channel that had 8B/10B on gets the 10-bit
        // pattern. The all-zeros 10-bit pattern is kept as it is.
        if (J == 5 && rx.m_align_pattern != PRBS_10_BIT_PATTERN && rx.m_align_pattern != PRBS_10_BIT_ZEROS) {
            visit.post(gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_cdr_rx_prbs_10_bit_pattern_changed(
                visit.unit(), rx.m_align_pattern, PRBS_10_BIT_PATTERN));
            rx.m_align_pattern = PRBS_10_BIT_PATTERN;
        } else if (J == 4 && rx.m_align_pattern != PRBS_16_BIT_PATTERN) {
            visit.post(gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_cdr_rx_prbs_16_bit_pattern_changed(
                visit.unit(), rx.m_align_pattern, PRBS_16_BIT_PATTERN));
            rx.m_align_pattern = PRBS_16_BIT_PATTERN;
        }
        // Under PRBS, 8B/10B is bypassed and the width is widened, 8 to 10 and 16 to 20, with any
        // other width left as it is. Each of these steps posts an info message.
        if (rx.m_use_8b_10b_mode) {
            rx.m_use_8b_10b_mode = false;
            visit.post(gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_cdr_rx_prbs_8b10b_bypassed(visit.unit()));
            const std::uint32_t old_width = rx.m_data_width;
            // set_parameter only stores the width; the checks below still use W, the width from
            // before this change.
            rx.set_parameter(prbs_width(old_width));
            visit.post(gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_cdr_rx_prbs_channel_width_changed(
                visit.unit(), int(old_width), int(rx.m_data_width)));
        }
    }

    // The checks, in order.
    const std::string& unit = visit.unit();
    // An else-if chain, so a missing width suppresses the other two width checks. For example,
    // double-data mode on with W of 10 posts bad_width1.
    if (W == 0)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_missing_width(unit));
    else if (rx.m_use_double_data_mode && W != 16 && W != 20)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_width1(unit));
    else if (!rx.m_use_double_data_mode && W != 8 && W != 10)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_width2(unit));
    // Reads m_use_8b_10b_mode after the PRBS step may have cleared it.
    if (rx.m_use_8b_10b_mode && W != 8 && W != 16)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_width3(unit));
    // Unsigned, so only channel numbers above 3 fail.
    if (rx.m_channel_num > 3) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_channel_num(unit));
    // The run-length bounds follow J: 4 to 128 in steps of 4, or 5 to 160 in steps of 5. Range and
    // step errors are independent, so 130 with J of 4 posts both.
    if (rx.m_run_length_enable) {
        const std::uint32_t length = rx.m_run_length;
        if (J == 4) {
            if (length < 4 || length > 128)
                visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_run_length1(unit));
            if (length % 4 != 0) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_run_length_multiple1(unit));
        } else {
            if (length < 5 || length > 160)
                visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_run_length2(unit));
            if (length % 5 != 0) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_run_length_multiple2(unit));
        }
    }
    // Symbol alignment must be on. With it on, the length must be 7, 10 or 16 before the finer
    // checks run.
    if (rx.m_use_symbol_align) {
        const std::uint32_t L = rx.m_align_pattern_length;
        if (L != 7 && L != 10 && L != 16) {
            visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_comma_length(unit));
        } else {
            // Compares with the stored pattern's size, counted after the leading 'P' is dropped or
            // after a PRBS replacement.
            if (L != rx.m_align_pattern.size())
                visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_comma_length_inconsistent(unit));
            // For example, L of 16 with J of 5 is an error, and so is L of 7 or 10 with J of 4.
            if (J == 5 && L != 7 && L != 10)
                visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_comma_length_j10(unit));
            if (J == 4 && L != 16) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_comma_length_j8(unit));
        }
    } else {
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_symbol_align(unit));
    }
    // Unsigned, so only values above 3 fail.
    if (rx.m_infiniband_invalid_code > 3)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_invalid_code(unit));
    const std::uint32_t multiplier = rx.m_cruclk_multiplier;
    // The typed multiplier of 1 fails here unless the option sets one of the four allowed values.
    if (multiplier != 4 && multiplier != 5 && multiplier != 8 && multiplier != 10)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_cruclk_multiplier(unit));
    // The divider is allowed only with a multiplier of 4 or 5.
    if (rx.m_use_cruclk_divider && multiplier != 4 && multiplier != 5)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_use_cruclk_divider(unit));
    // An unknown synchronization text leaves the member unchanged, so a NOT_SET value that
    // survives the read is reported here.
    if (rx.m_synch_mode == GNX_KELT_WYS_CDR_MODE_NOT_SET)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_mode(unit, WYS_DVN_CDR_SYNCHRONIZATION_MODE));
    // A period that was never set, or whose text failed to parse, stays 0 and is reported as a
    // required parameter.
    if (rx.m_cruclk_period == 0)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_required(unit, WYS_DVN_CDR_CRUCLK_PERIOD));
    const int equalizer = rx.m_equalizer_ctrl_setting;
    // Allowed values are 0 to 40 in steps of 10.
    if (equalizer != 0 && equalizer != 10 && equalizer != 20 && equalizer != 30 && equalizer != 40)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_equalizer_ctrl_val(unit));
    const int threshold = rx.m_signal_loss_threshold_select;
    // 80 is accepted here, and it is the value that the remap above writes.
    if (threshold != 80 && threshold != 290 && threshold != 450 && threshold != 590)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_sig_loss_thresh_val(unit));
    // Signed compare, so values above 4 fail.
    if (rx.m_self_test_mode > 4) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_self_test_mode_val(unit));
    // Counts the enabled feedback paths; two or three at once is an error.
    const int feedbacks = int(rx.m_use_parallel_feedback) + int(rx.m_use_post8b10b_feedback) +
                          int(rx.m_send_reverse_parallel_feedback);
    if (feedbacks >= 2)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_mult_feedback(unit));
    // PRBS (self-test mode 0) excludes post-8B/10B feedback. Any self-test also excludes reverse
    // parallel feedback and the rate-match FIFO.
    if (rx.m_self_test_mode == 0 && rx.m_use_self_test_mode && rx.m_use_post8b10b_feedback)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_prbs_fdbk(unit));
    if (rx.m_use_self_test_mode && rx.m_send_reverse_parallel_feedback)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_selftest_rplb(unit));
    if (rx.m_use_self_test_mode) {
        if (rx.m_use_rate_match_fifo)
            visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_selftest_rate_match_fifo(unit));
        // Self-test mode 1 needs 8B/10B and one of the two K28_5 patterns.
        if (rx.m_self_test_mode == 1) {
            if (!rx.m_use_8b_10b_mode) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_selftest_8b10b(unit));
            if (rx.m_align_pattern != K28_5_PLUS && rx.m_align_pattern != K28_5_MINUS)
                visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_selftest_comma_k28_5(unit));
        }
    }
    // With the reference clock-out mode off, the rate-match FIFO must be used and double-data mode
    // must be off. With it on, a FIFO that is used must have a mode other than NONE.
    if (!rx.m_ref_clkout_mode) {
        if (!rx.m_use_rate_match_fifo)
            visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_reference_clkout(unit));
        if (rx.m_use_double_data_mode)
            visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_reference_clkout_double_data_mode(
                unit, int(rx.m_data_width)));
    } else if (rx.m_use_rate_match_fifo && rx.m_fifo_mode == GNX_KELT_WYS_CDR_MODE_NONE) {
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_reference_clkout_generic_fifo_mode(unit));
    }

    // Synchronization-mode rules: the message is posted when the rule does not hold.
    struct SYNCH_RULE
    {
        GNX_KELT_WYS_CDR_MODE mode;
        // True when the rule is met; it receives W, the width captured before the PRBS step.
        bool (*holds)(const RX&, std::uint32_t W);
        const char* param;
        // Value text that the message names as the required one.
        const char* value;
        const char* second_value;  // non-null: 14207 with two values
    };
    // Built once. Each rule is checked only against the atom's own synchronization mode, so a
    // NOT_SET mode matches no rule; it was already reported above.
    static const SYNCH_RULE rules[] = {
        {GNX_KELT_WYS_CDR_MODE_XAUI,
         [](const RX& a, std::uint32_t) { return a.m_align_pattern == K28_5_PLUS || a.m_align_pattern == K28_5_MINUS; },
         WYS_DVN_CDR_ALIGN_PATTERN, K28_5_PLUS, K28_5_MINUS},
        {GNX_KELT_WYS_CDR_MODE_XAUI, [](const RX& a, std::uint32_t) { return a.m_align_pattern_length == 10; },
         WYS_DVN_CDR_ALIGN_PATTERN_LENGTH, "10", nullptr},
        {GNX_KELT_WYS_CDR_MODE_XAUI, [](const RX& a, std::uint32_t) -> bool { return a.m_use_channel_align; },
         WYS_DVN_CDR_USE_CHANNEL_ALIGN, WYS_TRUE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_XAUI, [](const RX&, std::uint32_t w) { return w == 8 || w == 16; }, WYS_CHANNEL_WIDTH,
         "8", "16"},
        {GNX_KELT_WYS_CDR_MODE_XAUI, [](const RX& a, std::uint32_t) -> bool { return a.m_use_rate_match_fifo; },
         WYS_DVN_CDR_USE_RATE_MATCH_FIFO, WYS_TRUE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_XAUI,
         [](const RX& a, std::uint32_t) { return a.m_fifo_mode == GNX_KELT_WYS_CDR_MODE_XAUI; },
         WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, WYS_DVN_CDR_XAUI, nullptr},
        {GNX_KELT_WYS_CDR_MODE_XAUI, [](const RX& a, std::uint32_t) -> bool { return a.m_use_symbol_align; },
         WYS_DVN_CDR_USE_SYMBOL_ALIGN, WYS_TRUE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_XAUI, [](const RX& a, std::uint32_t) -> bool { return a.m_use_auto_bit_slip; },
         WYS_DVN_CDR_USE_AUTO_BIT_SLIP, WYS_TRUE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_XAUI, [](const RX& a, std::uint32_t) -> bool { return a.m_use_8b_10b_mode; },
         WYS_DVN_CDR_USE_8B_10B_MODE, WYS_TRUE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_GIGE, [](const RX& a, std::uint32_t) { return a.m_align_pattern == K28_5_PLUS; },
         WYS_DVN_CDR_ALIGN_PATTERN, K28_5_PLUS, nullptr},
        {GNX_KELT_WYS_CDR_MODE_GIGE, [](const RX& a, std::uint32_t) { return a.m_align_pattern_length == 10; },
         WYS_DVN_CDR_ALIGN_PATTERN_LENGTH, "10", nullptr},
        {GNX_KELT_WYS_CDR_MODE_GIGE, [](const RX& a, std::uint32_t) -> bool { return !a.m_use_channel_align; },
         WYS_DVN_CDR_USE_CHANNEL_ALIGN, WYS_FALSE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_GIGE, [](const RX& a, std::uint32_t) -> bool { return a.m_use_rate_match_fifo; },
         WYS_DVN_CDR_USE_RATE_MATCH_FIFO, WYS_TRUE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_GIGE,
         [](const RX& a, std::uint32_t) { return a.m_fifo_mode == GNX_KELT_WYS_CDR_MODE_GIGE; },
         WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, WYS_DVN_CDR_GIGE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_GIGE, [](const RX& a, std::uint32_t) -> bool { return a.m_use_symbol_align; },
         WYS_DVN_CDR_USE_SYMBOL_ALIGN, WYS_TRUE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_GIGE, [](const RX& a, std::uint32_t) -> bool { return a.m_use_auto_bit_slip; },
         WYS_DVN_CDR_USE_AUTO_BIT_SLIP, WYS_TRUE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_NONE, [](const RX& a, std::uint32_t) -> bool { return !a.m_use_channel_align; },
         WYS_DVN_CDR_USE_CHANNEL_ALIGN, WYS_FALSE, nullptr},
        {GNX_KELT_WYS_CDR_MODE_NONE,
         [](const RX& a, std::uint32_t) { return a.m_fifo_mode == GNX_KELT_WYS_CDR_MODE_NONE; },
         WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, "NONE", nullptr},
    };
    // NOT_SET also maps to "NONE" here, but no rule runs for it, so this text only ever appears
    // for a mode of NONE.
    const char* mode_text = rx.m_synch_mode == GNX_KELT_WYS_CDR_MODE_XAUI   ? WYS_DVN_CDR_XAUI
                            : rx.m_synch_mode == GNX_KELT_WYS_CDR_MODE_GIGE ? WYS_DVN_CDR_GIGE
                                                                              : "NONE";
    // Every failing rule posts its own error, and the loop does not stop at the first. For
    // example, XAUI with W of 10 posts the two-value width error naming 8 and 16.
    for (const SYNCH_RULE& rule : rules) {
        if (rule.mode != rx.m_synch_mode || rule.holds(rx, W)) continue;
        if (rule.second_value != nullptr)
            visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_mode_arg2(unit, mode_text, rule.param,
                                                                                 rule.value, rule.second_value));
        else
            visit.error(
                gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_mode_arg(unit, mode_text, rule.param, rule.value));
    }
}

// Asserts only the atom's type and class; it posts nothing and leaves the result unchanged.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_cdr_rx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_RX_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() ==GNX_DVN_CDR_RX_ENUM");
    GNX_KELT_CDR_ASSERT_TEXT(gnx_kelt_node_as<RX>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg)) != nullptr,
                             "wys_cdr_rx != 0");
}

// =====================================================================================
// The transmitter channel
// =====================================================================================

namespace {
using TX = GNX_KELT_WYSIWYG_CDR_TX;
}  // namespace

// Same preconditions as the receiver visit, applied to a transmitter atom.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_cdr_tx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_TX_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_TX_ENUM");
    TX* wys_cdr_tx = gnx_kelt_node_as<TX>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg));
    GNX_KELT_CDR_ASSERT_TEXT(wys_cdr_tx != nullptr, "wys_cdr_tx != 0");
    GNX_KELT_CDR_ASSERT_TEXT(m_cap_inst != nullptr, "m_cap_inst != 0");
    TX& tx = *wys_cdr_tx;
    const CDR_VISIT visit(kelt_wysiwyg, &m_result);

    using R = CDR_READER;
    using E = CDR_EXTRA;
    // Built once. The VOD and preemphasis signal flag rows come before the setting rows whose
    // SKIP_WHEN_SIGNAL tests read them.
    static const CDR_READ<TX> reads[] = {
        {WYS_DVN_CDR_CHANNEL_NUM, R::NUMBER, CDR_MEMBER(TX, m_channel_num)},
        {WYS_DVN_CDR_USE_8B_10B_MODE, R::FLAG, CDR_MEMBER(TX, m_use_8b_10b_mode)},
        {WYS_DVN_CDR_USE_DOUBLE_DATA_MODE, R::FLAG, CDR_MEMBER(TX, m_use_double_data_mode)},
        {WYS_DVN_CDR_USE_FIFO_MODE, R::FLAG, CDR_MEMBER(TX, m_use_fifo_mode)},
        {WYS_DVN_CDR_FORCE_DISPARITY_MODE, R::FLAG, CDR_MEMBER(TX, m_force_disparity_mode)},
        {WYS_DVN_CDR_TRANSMIT_PROTOCOL, R::MODE, CDR_MEMBER(TX, m_transmit_protocol)},
        {WYS_DVN_CDR_USE_VOD_CTRL_SIGNAL, R::FLAG, CDR_MEMBER(TX, m_use_vod_ctrl_signal)},
        {WYS_DVN_CDR_USE_PREEMPHASIS_CTRL_SIGNAL, R::FLAG, CDR_MEMBER(TX, m_use_preemphasis_ctrl_signal)},
        {WYS_DVN_CDR_USE_SELF_TEST_MODE, R::FLAG, CDR_MEMBER(TX, m_use_self_test_mode)},
        {WYS_DVN_CDR_USE_REVERSE_PARALLEL_FEEDBACK, R::FLAG, CDR_MEMBER(TX, m_use_reverse_parallel_feedback)},
        {WYS_DVN_CDR_VOD_CTRL_SETTING, R::NUMBER, CDR_MEMBER(TX, m_vod_ctrl_setting), E::SKIP_WHEN_SIGNAL,
         [](const TX& a) -> bool { return a.m_use_vod_ctrl_signal; },
         "Warning: CDR TX %s vod control set even though vod ctrl signal is used - ignoring setting."},
        {WYS_DVN_CDR_PREEMPHASIS_CTRL_SETTING, R::NUMBER, CDR_MEMBER(TX, m_preemphasis_ctrl_setting),
         E::SKIP_WHEN_SIGNAL, [](const TX& a) -> bool { return a.m_use_preemphasis_ctrl_signal; },
         "Warning: CDR TX %s preemphasis set even though preemphasis ctrl signal is used - ignoring setting."},
        {WYS_DVN_CDR_SELF_TEST_MODE, R::NUMBER, CDR_MEMBER(TX, m_self_test_mode)},
        {WYS_DVN_CDR_TERMINATION, R::NUMBER, CDR_MEMBER(TX, m_termination)},
    };
    // No transmitter row uses PE_TEST_ONLY or TEST_WRITE, so both switches are passed as false
    // without being read.
    cdr_read_options<TX>(visit, tx, reads, false, false);

    // PRBS self-test.
    if (tx.m_self_test_mode == 0 && tx.m_use_self_test_mode && tx.m_use_8b_10b_mode) {
        // As on the receiver, PRBS bypasses 8B/10B and widens 8 to 10 or 16 to 20, but the
        // transmitter has no pattern to replace.
        tx.m_use_8b_10b_mode = false;
        visit.post(gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_cdr_tx_prbs_8b10b_bypassed(visit.unit()));
        const std::uint32_t old_width = tx.m_data_width;
        tx.set_parameter(prbs_width(old_width));
        visit.post(gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_cdr_tx_prbs_channel_width_changed(visit.unit(), int(old_width),
                                                                                         int(tx.m_data_width)));
    }

    const std::string& unit = visit.unit();
    // Unlike the receiver, W is read after the PRBS step, so the checks below see the widened
    // width.
    const std::uint32_t W = tx.m_data_width;
    // Same width chain as the receiver: a missing width suppresses the other two checks.
    if (W == 0)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_missing_width(unit));
    else if (tx.m_use_double_data_mode && W != 16 && W != 20)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_width1(unit));
    else if (!tx.m_use_double_data_mode && W != 8 && W != 10)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_width2(unit));
    // Disparity forcing is checked where 8B/10B is off, in place of the 8B/10B width check.
    if (tx.m_use_8b_10b_mode) {
        if (W != 8 && W != 16) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_width3(unit));
    } else if (tx.m_force_disparity_mode) {
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_disparity(unit));
    }
    if (tx.m_channel_num > 3) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_channel_num(unit));
    if (tx.m_transmit_protocol == GNX_KELT_WYS_CDR_MODE_NOT_SET)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_mode(unit, WYS_DVN_CDR_TRANSMIT_PROTOCOL));
    if (!tx.m_use_fifo_mode) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_no_fifo(unit));
    // The allowed VOD settings are 400, 800, 1000, 1200, 1400 and 1600.
    const int vod = tx.m_vod_ctrl_setting;
    if (vod != 400 && vod != 800 && vod != 1000 && vod != 1200 && vod != 1400 && vod != 1600)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_vod_ctrl_set(unit));
    const int preemphasis = tx.m_preemphasis_ctrl_setting;
    // For example, 15 passes, 12 fails the step of 5, and 30 fails the range.
    if (preemphasis < 0 || preemphasis > 25 || preemphasis % 5 != 0)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_preemph_ctrl_set(unit));
    if (tx.m_self_test_mode > 4) visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_self_test_mode_val(unit));
    if (tx.m_use_self_test_mode && tx.m_use_reverse_parallel_feedback)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_selftest_rplb(unit));
    // Self-test mode 1 needs 8B/10B; the PRBS step clears 8B/10B only for mode 0.
    if (tx.m_use_self_test_mode && tx.m_self_test_mode == 1 && !tx.m_use_8b_10b_mode)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_selftest_8b10b(unit));
    // Forced disparity excludes reverse parallel feedback, and the next check also excludes
    // self-test.
    if (tx.m_use_reverse_parallel_feedback && tx.m_force_disparity_mode)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_rpfbk_force_disp(unit));
    if (tx.m_use_self_test_mode && tx.m_force_disparity_mode)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_self_test_force_disp(unit));
    // The message carries the offending termination value.
    if (tx.m_termination > 3)
        visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_termination(unit, tx.m_termination));
}

// As for the receiver, this visit only asserts the atom's type and class.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_cdr_tx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_TX_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_TX_ENUM");
    GNX_KELT_CDR_ASSERT_TEXT(gnx_kelt_node_as<TX>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg)) != nullptr,
                             "wys_cdr_tx != 0");
}

// =====================================================================================
// The XGMII block
// =====================================================================================

namespace {
using XGM = GNX_KELT_WYSIWYG_CDR_XGM;
}  // namespace

// Same preconditions as the other processing visits, applied to an XGMII atom.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_cdr_xgm(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_XGM_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_XGM_ENUM");
    XGM* wys_cdr_xgm = gnx_kelt_node_as<XGM>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg));
    GNX_KELT_CDR_ASSERT_TEXT(wys_cdr_xgm != nullptr, "wys_cdr_xgm != 0");
    GNX_KELT_CDR_ASSERT_TEXT(m_cap_inst != nullptr, "m_cap_inst != 0");
    XGM& xgm = *wys_cdr_xgm;
    // Either switch enables the TEST_WRITE rows, but only pe_test enables the PE_TEST_ONLY rows.
    const bool pe_test = cfg_is_on(PE_TEST_SWITCH, false);
    const bool test_write = cfg_is_on(TEST_WRITE_SWITCH, false);
    const CDR_VISIT visit(kelt_wysiwyg, &m_result);

    using R = CDR_READER;
    using E = CDR_EXTRA;
    // Built once. No row's extra action depends on another row.
    static const CDR_READ<XGM> reads[] = {
        {WYS_DVN_CDR_ALLOW_KXB_MERGING, R::FLAG, CDR_MEMBER(XGM, m_allow_kxb_merging)},
        {WYS_DVN_CDR_USE_CONTINUOUS_CALIBRATION_MODE, R::FLAG, CDR_MEMBER(XGM, m_use_continuous_calibration_mode)},
        {WYS_DVN_CDR_USE_RX_CALIBRATION_STATUS, R::FLAG, CDR_MEMBER(XGM, m_use_rx_calibration_status),
         E::PE_TEST_ONLY},
        {WYS_DVN_CDR_USE_GLOBAL_SERIAL_LOOPBACK, R::FLAG, CDR_MEMBER(XGM, m_use_global_serial_loopback),
         E::PE_TEST_ONLY},
        {WYS_DVN_CDR_ENABLE_RX_CALIBRATION_TEST_WRITE, R::FLAG, CDR_MEMBER(XGM, m_enable_rx_calibration_test_write),
         E::TEST_WRITE},
        {WYS_DVN_CDR_ENABLE_TX_CALIBRATION_TEST_WRITE, R::FLAG, CDR_MEMBER(XGM, m_enable_tx_calibration_test_write),
         E::TEST_WRITE},
        {WYS_DVN_CDR_MODE_IS_XAUI, R::FLAG, CDR_MEMBER(XGM, m_mode_is_xaui)},
        {WYS_DVN_CDR_DIGITAL_TEST_OUTPUT_SELECT, R::NUMBER, CDR_MEMBER(XGM, m_digital_test_output_select),
         E::PE_TEST_ONLY},
        {WYS_DVN_CDR_ANALOG_TEST_OUTPUT_SELECT, R::NUMBER, CDR_MEMBER(XGM, m_analog_test_output_select),
         E::PE_TEST_ONLY},
        {WYS_DVN_CDR_ANALOG_TEST_OUTPUT_CHANNEL_SELECT, R::NUMBER,
         CDR_MEMBER(XGM, m_analog_test_output_channel_select), E::PE_TEST_ONLY},
        {WYS_DVN_CDR_RX_PPM_SETTING_0, R::NUMBER, CDR_MEMBER(XGM, m_rx_ppm_setting_0)},
        {WYS_DVN_CDR_RX_PPM_SETTING_1, R::NUMBER, CDR_MEMBER(XGM, m_rx_ppm_setting_1)},
        {WYS_DVN_CDR_RX_CALIBRATION_TEST_WRITE_VALUE, R::NUMBER, CDR_MEMBER(XGM, m_rx_calibration_test_write_value),
         E::TEST_WRITE},
        {WYS_DVN_CDR_TX_CALIBRATION_TEST_WRITE_VALUE, R::NUMBER, CDR_MEMBER(XGM, m_tx_calibration_test_write_value),
         E::TEST_WRITE},
    };
    cdr_read_options<XGM>(visit, xgm, reads, pe_test, test_write);

    // Continuous calibration is always off after this visit, whatever the option said; a debug
    // line is written when it was on.
    if (xgm.m_use_continuous_calibration_mode) {
        visit.debug("Remapped use_continuous_calibration_mode to be false on XGM kelt: %s");
        xgm.m_use_continuous_calibration_mode = false;
    }

    const std::string& unit = visit.unit();
    struct RANGE
    {
        const char* param;
        std::uint32_t value;
        int max;
    };
    // Range limits: 11 for the digital select, 7 for the analog select and 3 for the channel
    // select. They test the stored values, so a value read from a forbidden PE_TEST_ONLY option is
    // still range-checked.
    const RANGE ranges[] = {
        {WYS_DVN_CDR_DIGITAL_TEST_OUTPUT_SELECT, xgm.m_digital_test_output_select, 11},
        {WYS_DVN_CDR_ANALOG_TEST_OUTPUT_SELECT, xgm.m_analog_test_output_select, 7},
        {WYS_DVN_CDR_ANALOG_TEST_OUTPUT_CHANNEL_SELECT, xgm.m_analog_test_output_channel_select, 3},
    };
    // Unsigned compare, so only values above the limit fail; for example, a digital select of 12
    // posts the range error with 11.
    for (const RANGE& range : ranges)
        if (range.value > std::uint32_t(range.max))
            visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_xgm_gen_param_range(unit, range.param, range.max));
    // Each ppm setting must be 125, 250, 500 or 1000, and the typed 125 passes.
    const std::pair<const char*, std::uint32_t> ppms[] = {{WYS_DVN_CDR_RX_PPM_SETTING_0, xgm.m_rx_ppm_setting_0},
                                                          {WYS_DVN_CDR_RX_PPM_SETTING_1, xgm.m_rx_ppm_setting_1}};
    for (const auto& [param, value] : ppms)
        if (value != 125 && value != 250 && value != 500 && value != 1000)
            visit.error(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_xgm_gen_param_val_list(unit, param));
}

// As for the other channels, this visit only asserts the atom's type and class.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_cdr_xgm(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_CDR_ASSERT_TEXT(kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_XGM_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_XGM_ENUM");
    GNX_KELT_CDR_ASSERT_TEXT(gnx_kelt_node_as<XGM>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg)) != nullptr,
                             "wys_cdr_xgm != 0");
}
