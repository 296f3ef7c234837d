// The parameter-name lists: their lengths, their order (checked against the
// texts the names stand for, so a list built from the wrong constants or in
// the wrong order fails) and the null entries users must skip.

#include <gnx_kelt_wys_param_name_lists.h>

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

namespace
{

// Checks the PLL and RAM-clear parameter-name lists against expected texts. texts_of turns a list
// into strings, writing "<null>" for each null entry, while indexed and joined build the expected
// sequences from numbered runs such as clk0 to clk5. Each list is compared whole, so a wrong
// length, order or name fails under the case's label, and the position of each null counts too.
// The other tests require the three clear lists to agree apart from the address clears, and
// require the value-kind lists to hold no null and no name twice.
std::vector<std::string> texts_of(std::span<const char* const> list)
{
    std::vector<std::string> texts;
    for (const char* name : list)
        texts.push_back(name != nullptr ? name : "<null>");
    return texts;
}

// "clk<i><suffix>" for i in [first, last].
std::vector<std::string> indexed(const std::string& prefix, int first, int last, const std::string& suffix)
{
    std::vector<std::string> texts;
    // Both ends are included, so indexed("clk", 0, 5, suffix) gives six texts, clk0 to clk5.
    for (int i = first; i <= last; ++i)
        texts.push_back(prefix + std::to_string(i) + suffix);
    return texts;
}

// Concatenates the parts in the order given, which is the order the list under test must match.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct LIST_CASE
{
    const char* name;
    std::span<const char* const> list;
    std::vector<std::string> expected;
};

TEST(GnxKeltWysParamNameLists, EachListHoldsItsNamesInOrder)
{
    // The time-delay list holds clk0 to clk5 followed by these four nulls, ten entries like the
    // other clk lists.
    const std::vector<std::string> nulls(4, "<null>");
    const LIST_CASE cases[] = {
        {"even counter mode", gnx_kelt_pll_even_counter_mode_params,
         joined({indexed("clk", 0, 5, "_use_even_counter_mode"), indexed("extclk", 0, 3, "_use_even_counter_mode")})},
        {"clock names", gnx_kelt_pll_clk_names, indexed("clk", 0, 9, "")},
        {"multiply", gnx_kelt_pll_clk_multiply_by_params, indexed("clk", 0, 9, "_multiply_by")},
        {"divide", gnx_kelt_pll_clk_divide_by_params, indexed("clk", 0, 9, "_divide_by")},
        {"phase", gnx_kelt_pll_clk_phase_shift_params, indexed("clk", 0, 9, "_phase_shift")},
        {"time delay", gnx_kelt_pll_clk_time_delay_params, joined({indexed("clk", 0, 5, "_time_delay"), nulls})},
        {"duty", gnx_kelt_pll_clk_duty_cycle_params, indexed("clk", 0, 9, "_duty_cycle")},
        {"clock even mode", gnx_kelt_pll_clk_even_counter_mode_params,
         indexed("clk", 0, 9, "_use_even_counter_mode")},
        {"clock even value", gnx_kelt_pll_clk_even_counter_value_params,
         indexed("clk", 0, 9, "_use_even_counter_value")},
        {"clock counter", gnx_kelt_pll_clk_counter_params, indexed("clk", 0, 9, "_counter")},
        {"tolv counters", gnx_kelt_tolv_pll_counter_names, indexed("c", 0, 9, "")},
        {"tolv counter modes", gnx_kelt_tolv_pll_counter_mode_params, indexed("c", 0, 9, "_mode")},
        {"real", gnx_kelt_pll_real_params, {"down_spread", "loop_filter_r"}},
        {"time", gnx_kelt_pll_time_params,
         joined({{"inclk0_input_frequency", "inclk1_input_frequency"},
                 indexed("clk", 0, 5, "_phase_shift"),
                 {"bandwidth", "spread_frequency", "sclkout0_phase_shift", "sclkout1_phase_shift"}})},
        {"on/off", gnx_kelt_pll_on_off_params,
         joined({{"switch_over_on_lossclk", "switch_over_on_gated_lock", "enable_switch_over_counter",
                  "qualify_conf_done"},
                 indexed("c", 1, 5, "_use_casc_in"),
                 indexed("clk", 0, 5, "_use_even_counter_mode"),
                 indexed("clk", 0, 5, "_use_even_counter_value"),
                 {"self_reset_on_gated_loss_lock"}})},
        {"yes/no", gnx_kelt_pll_yes_no_params, {"gate_lock_signal"}},
        {"integer", gnx_kelt_pll_integer_params,
         joined({{"switch_over_counter", "gate_lock_counter", "valid_lock_multiplier", "invalid_lock_multiplier"},
                 indexed("clk", 0, 5, "_multiply_by"),
                 indexed("clk", 0, 5, "_divide_by"),
                 indexed("clk", 0, 5, "_duty_cycle"),
                 {"m_initial", "m", "n", "m2", "n2", "ss", "vco_post_scale"},
                 indexed("c", 0, 5, "_high"),
                 indexed("c", 0, 5, "_low"),
                 indexed("c", 0, 5, "_initial"),
                 indexed("c", 0, 5, "_test_source"),
                 indexed("c", 0, 5, "_ph"),
                 {"m_ph", "charge_pump_current", "loop_filter_c", "vco_multiply_by", "vco_divide_by",
                  "test_input_comp_delay", "test_feedback_comp_delay"}})},
        {"tolv clears", gnx_kelt_ec_clear_params_tolv,
         {"port_a_data_in_clear", "port_a_address_clear", "port_a_write_enable_clear", "port_a_byte_enable_clear",
          "port_b_data_in_clear", "port_b_address_clear", "port_b_read_enable_write_enable_clear",
          "port_b_byte_enable_clear"}},
    };
    for (const LIST_CASE& c : cases)
        EXPECT_EQ(texts_of(c.list), c.expected) << c.name;

    // The counts are part of the lists' types; the ones the walks rely on.
    static_assert(gnx_kelt_pll_integer_params.size() == 66);
    // 22 = 4 named + c1 to c5 + two clk runs of 6 + 1 named.
    static_assert(gnx_kelt_pll_on_off_params.size() == 22);
    // 12 = 2 input frequencies + clk0 to clk5 phase shifts + 4 named.
    static_assert(gnx_kelt_pll_time_params.size() == 12);
}

TEST(GnxKeltWysParamNameLists, ClearListsAgreeAndTheObrumListLeavesOutTheAddressClears)
{
    // The pendraii and tolv clear lists must hold the same names in the same order.
    EXPECT_EQ(texts_of(gnx_kelt_ec_clear_params_pendraii), texts_of(gnx_kelt_ec_clear_params_tolv));

    std::vector<std::string> without_address;
    // Filtering keeps tolv's order, so the obrum list must be the tolv list without
    // port_a_address_clear and port_b_address_clear, which leaves six names.
    for (const std::string& text : texts_of(gnx_kelt_ec_clear_params_tolv))
        if (text.find("address") == std::string::npos)
            without_address.push_back(text);
    EXPECT_EQ(texts_of(gnx_kelt_ec_clear_params_obrum), without_address);
}

TEST(GnxKeltWysParamNameLists, TheValueKindListsNameEachParameterOnce)
{
    // A parameter in two value-kind lists would be checked twice, with two
    // different rules.
    std::set<std::string> seen;
    for (std::span<const char* const> list :
         {std::span<const char* const>(gnx_kelt_pll_integer_params), std::span<const char* const>(gnx_kelt_pll_real_params),
          std::span<const char* const>(gnx_kelt_pll_time_params), std::span<const char* const>(gnx_kelt_pll_on_off_params),
          std::span<const char* const>(gnx_kelt_pll_yes_no_params)})
        for (const char* name : list)
        {
            // ASSERT leaves the test before the name is turned into a std::string, which must
            // never be built from a null pointer.
            ASSERT_NE(name, nullptr);
            // insert reports false for a name already seen, and the failure then names the
            // duplicate.
            EXPECT_TRUE(seen.insert(name).second) << name;
        }
}

}  // namespace
