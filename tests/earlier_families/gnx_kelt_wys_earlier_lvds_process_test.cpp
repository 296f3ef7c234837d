// The LVDS processing of the earlier families, the loopback and DPA-debug
// check, the data-width check and the ceiling logarithm.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_dvn.h"
#include "gnx_kelt_wys_lvds.h"
#include "gnx_kelt_wys_tolv.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_option.h>

#include <gtest/gtest.h>

#include <deque>

// Reaches each LVDS class's data width so the width check can be driven without options. The
// receiver's field is written directly; the transmitter's goes through set_parameter, with the
// width cast to unsigned.
struct GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS
{
    static void set_width(GNX_KELT_WYSIWYG_LVDS_RX& rx, int width) { rx.m_data_width = width; }
    static void set_width(GNX_KELT_WYSIWYG_LVDS_TX& tx, int width) { tx.set_parameter(std::uint32_t(width)); }
};

namespace {

using LVDS_ACCESS = GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS;
using PROCESS = GNX_KELT_WYS_PROCESS_PARAM_IMPL;
// Message ids expected from the visits and checks, compared with what posted() collects.
constexpr std::uint32_t LOOPBACK_NOT_ENABLED = 14174;
constexpr std::uint32_t DPA_DEBUG_NOT_ENABLED = 14175;
constexpr std::uint32_t TX_BAD_PARAMETER_VALUE = 14176;
constexpr std::uint32_t BAD_RX_WIDTH = 14178;
constexpr std::uint32_t BAD_TX_WIDTH = 14179;

class EarlierLvdsTest : public EarlierVisitFixture
{
protected:
    void TearDown() override
    {
        // Tests switch these three bool settings on in the shared global namespace, so every one
        // is turned off again before the base teardown.
        for (std::int32_t setting : {376, 518, 519}) hdb_get_global_namespace()->set_bool_option(setting, false);
        EarlierVisitFixture::TearDown();
    }
    const char* next_path()
    {
        // Paths run "top|lvds0", "top|lvds1" and so on. A deque never moves its existing strings
        // on push_back, so pointers returned earlier by c_str() stay valid.
        m_paths.push_back("top|lvds" + std::to_string(m_paths.size()));
        return m_paths.back().c_str();
    }
    GNX_KELT_WYSIWYG_LVDS_RX* rx(int type, const EARLIER_OPTIONS& options = {}, int width = 8,
                                 const std::vector<int>& inputs = {}, const std::vector<int>& outputs = {})
    {
        auto* atom = make<GNX_KELT_WYSIWYG_LVDS_RX>(type, next_path(), options, inputs, outputs);
        // The width is written after construction: 8 unless the test asks for another.
        LVDS_ACCESS::set_width(*atom, width);
        return atom;
    }
    GNX_KELT_WYSIWYG_LVDS_TX* tx(int type, const EARLIER_OPTIONS& options = {}, const std::vector<int>& inputs = {},
                                 const std::vector<int>& outputs = {})
    {
        return make<GNX_KELT_WYSIWYG_LVDS_TX>(type, next_path(), options, inputs, outputs);
    }
    static void setting(std::int32_t number, bool on) { hdb_get_global_namespace()->set_bool_option(number, on); }
    // Drives the atom's input of `port` from a new node's output.
    void drive(GNX_KELT_WYSIWYG* atom, int port)
    {
        // A fresh node with output 0 feeds input 0 of the given port type, so that port is in use.
        GNX_KELT_WYSIWYG* source = loaded(3, {}, {0});
        atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0)->insert_fanin(source->get_output_term(0));
    }
    std::vector<std::uint32_t> posted(const std::function<void()>& call)
    {
        // Only ids posted after this snapshot are returned, so earlier messages from setup or
        // other atoms are left out.
        const std::size_t before = gnx_test::message_ids().size();
        call();
        const auto all = gnx_test::message_ids();
        return std::vector<std::uint32_t>(all.begin() + std::ptrdiff_t(before), all.end());
    }

    std::deque<std::string> m_paths;
};

TEST_F(EarlierLvdsTest, ReceiverDefaultsDependOnTheType)
{
    struct CASE
    {
        int type;
        bool through_obrum;
        bool reset_fifo;
        bool dpa_from_port;
    };
    const CASE cases[] = {{GNX_TOLV_LVDS_RX_ENUM, false, true, true},    {GNX_CALDER_LVDS_RX_ENUM, false, true, true},
                          {GNX_OBRUM_LVDS_RX_ENUM, true, false, false},  {GNX_KPZ_LVDS_RX_ENUM, true, false, false},
                          {GNX_JVW_LVDS_RX_ENUM, true, false, false}};
    for (const CASE& c : cases) {
        // Port 190 is declared and driven in every case, yet only the types sent through the tolv
        // visit end up with DPA enabled.
        auto* atom = rx(c.type, {}, 8, {190});
        drive(atom, 190);
        // Tolv and calder receivers go through the tolv visit. Obrum, kpz and jvw go through the
        // obrum visit, which leaves reset-FIFO and DPA off.
        if (c.through_obrum)
            m_process.visit_obrum_lvds_rx(atom);
        else
            m_process.visit_tolv_lvds_rx(atom);
        EXPECT_EQ(atom->is_reset_fifo_at_first_lock(), c.reset_fifo) << c.type;
        EXPECT_EQ(atom->is_dpa_enabled(), c.dpa_from_port) << c.type;
        EXPECT_TRUE(atom->is_x_on_bitslip()) << c.type;
        EXPECT_EQ(atom->get_data_align_rollover(), 8) << c.type;
    }
    // The options win over the defaults.
    auto* set = rx(GNX_OBRUM_LVDS_RX_ENUM, {{WYS_TOLV_LVDS_RX_RESET_FIFO_AT_FIRST_LOCK, "ON"},
                                            {WYS_TOLV_LVDS_RX_X_ON_BITSLIP, "off"},
                                            {WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER, "x"},
                                            {WYS_OBRUM_LVDS_RX_ENABLE_SOFT_CDR, "on"},
                                            {WYS_OBRUM_LVDS_RX_NET_PPM_VARIATION, "-7"}});
    // This is a kpz visit on an obrum-type receiver. "ON" and "off" override the defaults, the
    // non-numeric rollover "x" reads as 0, and "-7" keeps its sign.
    m_process.visit_kpz_lvds_rx(set);
    EXPECT_TRUE(set->is_reset_fifo_at_first_lock());
    EXPECT_FALSE(set->is_x_on_bitslip());
    EXPECT_EQ(set->get_data_align_rollover(), 0);
    EXPECT_TRUE(set->is_soft_cdr_enabled());
    EXPECT_EQ(set->get_net_ppm_variation(), -7);
    // None of these values, including the unreadable rollover, makes the visit fail.
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(EarlierLvdsTest, TheDvnTransmitterBooleansAreStrictAndTheTolvOnesLenient)
{
    // The dvn reader takes "true" but rejects "on" with an internal error that names the
    // parameter.
    auto* dvn = tx(GNX_DVN_LVDS_TX_ENUM, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "10"},
                                         {WYS_DVN_LVDS_TX_BYPASS_SERIALIZER, "true"},
                                         {WYS_DVN_LVDS_TX_USE_FALLING_CLOCK_EDGE, "on"}});
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_dvn_lvds_tx(dvn), "use_falling_clock_edge can take only boolean value!");
    // All three are read before any is stored.
    EXPECT_FALSE(dvn->get_bypass_serializer());
    // The channel width is already stored when the visit fails.
    EXPECT_EQ(dvn->get_channel_width(), 10);

    auto* tolv = tx(GNX_TOLV_LVDS_TX_ENUM, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "10"},
                                           {WYS_TOLV_LVDS_TX_BYPASS_SERIALIZER, "maybe"},
                                           {WYS_TOLV_LVDS_TX_INVERT_CLOCK, "On"},
                                           {WYS_TOLV_LVDS_TX_USE_FALLING_CLOCK_EDGE, "2"},
                                           {WYS_TOLV_LVDS_TX_VOD_SETTING, "3"}});
    // The tolv reader posts one message per bad boolean, in reading order, and carries on: "maybe"
    // and "2" fail, while "On" is accepted.
    const auto ids = posted([&] { m_process.visit_tolv_lvds_tx(tolv); });
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{TX_BAD_PARAMETER_VALUE, TX_BAD_PARAMETER_VALUE}));
    const auto messages = gnx_test::messages();
    ASSERT_GE(messages.size(), 2u);
    // The second-to-last and last messages name the two failing parameters in quotes, bypass
    // first.
    EXPECT_NE(messages[messages.size() - 2].formatted_text.find("\"bypass_serializer\""), std::string::npos);
    EXPECT_NE(messages.back().formatted_text.find("\"use_falling_clock_edge\""), std::string::npos);
    // The posted errors report the failure; the result stays as the loopback check set it.
    EXPECT_TRUE(m_process.m_result);
    // A rejected boolean leaves its flag false.
    EXPECT_FALSE(tolv->get_bypass_serializer());
    EXPECT_TRUE(tolv->get_invert_clock());
    EXPECT_FALSE(tolv->get_use_falling_clock_edge());
    EXPECT_EQ(tolv->get_vod_setting(), 3);
}

TEST_F(EarlierLvdsTest, TransmitterChannelWidthIsRequired)
{
    // Neither the dvn nor the tolv transmitter falls back to a default when no width is set.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_dvn_lvds_tx(tx(GNX_DVN_LVDS_TX_ENUM)),
                               "No channel width for Dravon LVDS Transmitter: Wysiwyg legality check should have "
                               "given an user error.");
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_lvds_tx(tx(GNX_TOLV_LVDS_TX_ENUM)),
                               "No channel width for FELDRIC LVDS Transmitter: Wysiwyg legality check should have "
                               "given an user error.");
    // The obrum transmitter rejects a width that is not a number, with its own text.
    EXPECT_INTERNAL_ERROR_TEXT(
        m_process.visit_obrum_lvds_tx(tx(GNX_OBRUM_LVDS_TX_ENUM, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "wide"}})),
        "Invalid Channel Width");
    // A width beyond the integer range takes the nearest bound.
    auto* huge = tx(GNX_TOLV_LVDS_TX_ENUM, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "99999999999"}});
    m_process.visit_tolv_lvds_tx(huge);
    // 99999999999 is above INT_MAX, so the stored width is clamped to 2147483647 instead of being
    // refused.
    EXPECT_EQ(huge->get_channel_width(), 2147483647);
}

TEST_F(EarlierLvdsTest, LoopbackPortsNeedTheirSetting)
{
    struct CASE
    {
        bool receiver;
        int input;   // 0: none
        int output;  // 0: none
    };
    // Receiver loopback ports are input 227 and outputs 244 and 246; transmitter ports are inputs
    // 228 and 230 and output 247. Each is tried with setting 518 off, then on.
    const CASE cases[] = {{true, 227, 0}, {true, 0, 244}, {true, 0, 246}, {false, 228, 0}, {false, 230, 0}, {false, 0, 247}};
    for (const CASE& c : cases) {
        for (bool allowed : {false, true}) {
            setting(518, allowed);
            // DPA debug is on while setting 519 stays off, so the DPA check would post its own
            // message. The not-allowed runs show it is skipped after a loopback error.
            const EARLIER_OPTIONS options = {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "8"}, {WYS_TOLV_LVDS_RX_DPA_DEBUG, "on"}};
            std::vector<int> inputs, outputs;
            if (c.input) inputs.push_back(c.input);
            if (c.output) outputs.push_back(c.output);
            GNX_KELT_WYSIWYG* atom = c.receiver ? static_cast<GNX_KELT_WYSIWYG*>(
                                                      rx(GNX_TOLV_LVDS_RX_ENUM, options, 8, inputs, outputs))
                                                : tx(GNX_TOLV_LVDS_TX_ENUM, options, inputs, outputs);
            if (c.input) drive(atom, c.input);
            // The output gets a fanout so the port is in use, just as driving does for an input.
            if (c.output) fanout_of(atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(c.output), 0));
            const auto ids = posted([&] {
                if (c.receiver)
                    m_process.visit_tolv_lvds_rx(atom);
                else
                    m_process.visit_tolv_lvds_tx(atom);
            });
            const int port = c.input ? c.input : c.output;
            if (!allowed) {
                // The DPA-debug part is not run after a loopback error.
                EXPECT_EQ(ids, std::vector<std::uint32_t>{LOOPBACK_NOT_ENABLED}) << port;
                EXPECT_FALSE(m_process.m_result) << port;
            } else {
                // With the setting on, only the loopback message is ruled out; the DPA-debug
                // message may still be posted.
                EXPECT_EQ(std::count(ids.begin(), ids.end(), LOOPBACK_NOT_ENABLED), 0) << port;
            }
        }
    }
    // Unused loopback ports pass without the setting.
    setting(518, false);
    auto* quiet = rx(GNX_TOLV_LVDS_RX_ENUM, {}, 8, {227}, {244, 246});
    // Ports that are declared but neither driven nor fanned out pass the check with setting 518
    // off.
    EXPECT_TRUE(gnx_kelt_wys_check_lvds_loopback(quiet, hdb_get_global_namespace(), true));
}

TEST_F(EarlierLvdsTest, DpaDebugNeedsItsSetting)
{
    auto* atom = rx(GNX_TOLV_LVDS_RX_ENUM, {{WYS_TOLV_LVDS_RX_DPA_DEBUG, "ON"}});
    // With setting 519 off, DPA debug posts one message and fails the result. The debug line is
    // still written, and the atom still records DPA debug.
    EXPECT_EQ(posted([&] { m_process.visit_tolv_lvds_rx(atom); }), std::vector<std::uint32_t>{DPA_DEBUG_NOT_ENABLED});
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(has_debug_line("XXXX dpa_debug = ON."));
    EXPECT_TRUE(atom->is_dpa_debug());

    setting(519, true);
    // Reset because the failure above left m_result false, so the check below reflects only the
    // second visit.
    m_process.m_result = true;
    // No new debug line is written when the setting allows DPA debug.
    const std::size_t lines = debug_lines().size();
    auto* allowed = rx(GNX_TOLV_LVDS_RX_ENUM, {{WYS_TOLV_LVDS_RX_DPA_DEBUG, "ON"}});
    EXPECT_TRUE(posted([&] { m_process.visit_tolv_lvds_rx(allowed); }).empty());
    EXPECT_TRUE(m_process.m_result);
    EXPECT_EQ(debug_lines().size(), lines);
}

TEST_F(EarlierLvdsTest, TheDataWidthCheck)
{
    struct CASE
    {
        int width;
        bool permitted;
        bool legal;
    };
    // Widths 5, 6 and 9 need setting 376, while 8 and 10 are legal either way. Each case checks a
    // receiver and a transmitter, which post different ids.
    const CASE cases[] = {{5, false, false}, {6, false, false}, {9, false, false}, {5, true, true},
                          {9, true, true},   {8, false, true},  {10, false, true}, {10, true, true}};
    for (const CASE& c : cases) {
        setting(376, c.permitted);
        auto* receiver = rx(GNX_DVN_LVDS_RX_ENUM, {}, c.width);
        auto* transmitter = tx(GNX_DVN_LVDS_TX_ENUM);
        LVDS_ACCESS::set_width(*transmitter, c.width);
        const auto rx_ids =
            posted([&] { EXPECT_EQ(gnx_kelt_wys_check_lvds_data_width(receiver, hdb_get_global_namespace()), c.legal); });
        const auto tx_ids = posted(
            [&] { EXPECT_EQ(gnx_kelt_wys_check_lvds_data_width(transmitter, hdb_get_global_namespace()), c.legal); });
        EXPECT_EQ(rx_ids, c.legal ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{BAD_RX_WIDTH});
        EXPECT_EQ(tx_ids, c.legal ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{BAD_TX_WIDTH});
    }
    setting(376, false);
    auto* named_rx = rx(GNX_DVN_LVDS_RX_ENUM, {}, 9);
    gnx_kelt_wys_check_lvds_data_width(named_rx, hdb_get_global_namespace());
    // The message carries the atom's unit name.
    EXPECT_NE(gnx_test::last_message()->formatted_text.find(named_rx->get_instance_name()->get_unit_name()),
              std::string::npos);
    // Built from a type alone, this atom has no path, so the message shows an empty quoted name.
    auto* unnamed = make<GNX_KELT_WYSIWYG_LVDS_RX>(GNX_DVN_LVDS_RX_ENUM);
    LVDS_ACCESS::set_width(*unnamed, 9);
    EXPECT_FALSE(gnx_kelt_wys_check_lvds_data_width(unnamed, hdb_get_global_namespace()));
    EXPECT_NE(gnx_test::last_message()->formatted_text.find("primitive \"\" has"), std::string::npos);
}

TEST_F(EarlierLvdsTest, TheDvnReceiverTakesItsWidthCheckAndStrictEnable)
{
    // Width 9 with setting 376 off fails the width check. Even so, the visit stores "TRUE" for
    // use_enable1, the FIFO enable and lock count 4, and leaves the lock window at 0.
    auto* atom = rx(GNX_DVN_LVDS_RX_ENUM,
                    {{WYS_DVN_LVDS_RX_USE_ENABLE1, "TRUE"}, {WYS_HEVRIN_LVDS_RX_DPLL_LOCKCNT, "4"}}, 9);
    m_process.visit_dvn_lvds_rx(atom);
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(atom->get_use_enable1());
    EXPECT_TRUE(atom->is_fifo_enabled());
    EXPECT_EQ(atom->get_dpll_lockcnt(), 4);
    EXPECT_EQ(atom->get_dpll_lockwin(), 0);
    // The dvn reader does not accept "on" as a boolean.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_dvn_lvds_rx(rx(GNX_DVN_LVDS_RX_ENUM, {{WYS_DVN_LVDS_RX_USE_ENABLE1, "on"}})),
                               "use_enable1 can take only boolean value!");
}

TEST_F(EarlierLvdsTest, TypeAssertionsAndCasts)
{
    // Each call must stop at an assertion whose condition starts with the given text. A null atom
    // already stops at the type check, and an atom from loaded() has the right type but a plain
    // class, so only its cast check stops it.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { m_process.visit_dvn_lvds_rx(nullptr); }, "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_LVDS_RX_ENUM"},
        {[&] { m_process.visit_dvn_lvds_tx(rx(GNX_DVN_LVDS_RX_ENUM)); },
         "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_LVDS_TX_ENUM"},
        {[&] { m_process.visit_obrum_lvds_rx(nullptr); }, "(kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_LVDS_RX_ENUM)"},
        {[&] { m_process.visit_obrum_lvds_rx(rx(GNX_TOLV_LVDS_RX_ENUM)); },
         "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_LVDS_RX_ENUM) || "},
        {[&] { m_process.visit_tolv_lvds_tx(rx(GNX_TOLV_LVDS_RX_ENUM)); },
         "(kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_LVDS_TX_ENUM)"},
        // An atom of the type but not of the class.
        {[&] { m_process.visit_tolv_lvds_rx(loaded(GNX_TOLV_LVDS_RX_ENUM, {}, {})); }, "kelt_wys_lvds_rx != 0"},
        {[&] { m_process.visit_dvn_lvds_tx(loaded(GNX_DVN_LVDS_TX_ENUM, {}, {})); }, "kelt_wys_lvds_tx != 0"},
    };
    for (const auto& [call, text] : cases) {
        const auto stop = stop_of(call);
        ASSERT_TRUE(stop.has_value()) << text;
        // rfind at position 0 returns 0 only when the condition starts with the text. That prefix
        // match is needed because some conditions, such as the obrum receiver's, continue past it
        // with further types joined by ||.
        EXPECT_EQ(stop->condition.rfind(text, 0), 0u) << stop->condition;
    }
}

TEST_F(EarlierLvdsTest, CeilingLogarithm)
{
    // The result is the smallest n with 2^n at least the value. For example, 3 gives 2 because 2 <
    // 3 <= 4, 1025 gives 11, and 2147483647 gives 31.
    const std::pair<int, unsigned> cases[] = {{1, 0},     {2, 1},     {3, 2},     {4, 2},     {5, 3},
                                              {1024, 10}, {1025, 11}, {4096, 12}, {4097, 13}, {2147483647, 31}};
    for (const auto& [value, log] : cases) EXPECT_EQ(gnx_kelt_wys_ceil_log2(value), log) << value;
    // Zero and negative values raise an internal error instead of returning a result.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_ceil_log2(0), "Can't take the logarithm on zero or negative number");
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_ceil_log2(-1), "Can't take the logarithm on zero or negative number");
}

}  // namespace
