// Processing of the option-based RAM blocks (types 43, 63, 105): flags, mode
// bits, widths and options per step, the trimming of surplus inputs, and the
// refusal of an atom of another class.

#include "gnx_ram_process_fixture.h"

#include <orvo_switches/sw_switches.h>

#include <set>

namespace {

using Flags = std::set<int>;
// These are the three RAM block types that the tests process.
constexpr int T43 = 43;
constexpr int T63 = 63;
constexpr int T105 = 105;

// The flags of `of` that are among `among`.
Flags only(const Flags& of, const Flags& among)
{
    // Lets each case check only the flags it is about, whatever other steps set.
    Flags out;
    for (int f : of)
        if (among.count(f)) out.insert(f);
    return out;
}

class RamBlockProcess : public RamProcessFixture
{
};

TEST_F(RamBlockProcess, Type43WithoutOptions)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(T43, "top|ram");
    EXPECT_TRUE(process(r));
    // Without options, port A gets six flags and port B only 77; later tests measure their changes
    // against these defaults.
    EXPECT_EQ(flags(r, A), (Flags{8, 11, 12, 13, 49, 77}));
    EXPECT_EQ(flags(r, B), (Flags{77}));
    // 116 is the layout bit the other tests expect, unless dual_port or a file layout selects 117.
    EXPECT_EQ(modes(r), (std::set<int>{110, 112, 116}));
    for (GNX_RAM_PORT_ENUM p : {A, B}) {
        EXPECT_EQ(r->get_logical_depth(p), 0u);
        EXPECT_EQ(r->get_logical_width(p), 0u);
        EXPECT_EQ(r->get_address_width(p), 0u);
        EXPECT_EQ(r->get_byte_enable_mask_width(p), 0u);
        EXPECT_EQ(r->get_data_width(p), 0u);
        EXPECT_EQ(r->get_first_address(p), 0u);
        EXPECT_EQ(r->get_last_address(p), 0u);
    }
    // The interleave width and offset are 1, not 0, when no option sets them.
    EXPECT_EQ(r->get_data_interleave_width_in_bits(A), 1u);
    EXPECT_EQ(r->get_data_interleave_offset_in_bits(A), 1u);
    EXPECT_EQ(r->get_dont_power_optimize(A), WYS_DV_OFF);
    EXPECT_EQ(r->get_logical_name_id(A), 0u);
    EXPECT_EQ(r->get_mif_filename(A), "");
}

TEST_F(RamBlockProcess, OperationModes)
{
    // The flags an operation mode can set: 1 for rom, 4 for single port, 3 for dual port, 30 for
    // bidirectional dual port and 31 for quad port.
    const Flags mode_flags = {1, 3, 4, 30, 31};
    struct Case
    {
        int type;
        const char* mode;
        Flags a, b;
        int layout_bit;
    } cases[] = {
        {T43, "SINGLE_PORT", {4}, {}, 116},
        {T43, "rom", {1}, {}, 116},
        {T43, "dual_port", {3}, {3}, 117},
        {T43, "bidir_dual_port", {30}, {30}, 116},
        {T43, "quad_port", {}, {}, 116},
        {T43, "other", {}, {}, 116},
        {T63, "single_port", {4}, {}, 116},
        {T63, "dual_port", {3}, {3}, 117},
        {T105, "single_port", {}, {}, 116},
        {T105, "rom", {1}, {}, 116},
        {T105, "quad_port", {31}, {31}, 116},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.mode);
        GNX_KELT_WYSIWYG_RAM_BLOCK* r =
            ram(c.type, ("top|m" + std::to_string(n++)).c_str(), {{WYS_DV_OPERATION_MODE, c.mode}});
        process(r);
        // The mode is matched case-insensitively, so SINGLE_PORT sets flag 4. An unknown mode sets
        // none of these flags, and neither does quad_port on type 43 or single_port on type 105.
        EXPECT_EQ(only(flags(r, A), mode_flags), c.a);
        EXPECT_EQ(only(flags(r, B), mode_flags), c.b);
        // Only dual_port moves the layout bit to 117.
        EXPECT_TRUE(r->mode_is_set(c.layout_bit));
    }
}

TEST_F(RamBlockProcess, EnumeratedOptionsStoreZeroForTrue)
{
    struct Case
    {
        int type;
        const char* value;
        bool bist_switch;
        std::uint32_t ecc, bist;
    } cases[] = {
        {T43, "TRUE", false, 0, 1},   // BIST needs its switch
        {T43, "true", true, 0, 0},    //
        {T43, "false", true, 1, 1},   //
        {T63, "true", true, 0, 0},    //
        {T105, "true", false, 0, 1},  //
        {T105, "false", false, 1, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // BIST depends on this switch: with it off, bist_ena stays 1 even for true.
        sw_set_bool("zb4_allow_use_of_bist_feature", c.bist_switch);
        std::map<std::string, std::string> options;
        for (const char* name : {"ecc_pipeline_stage_enabled", "enable_ecc_encoder_bypass", "enable_coherent_read",
                                 "enable_force_to_zero", "bist_ena"})
            options[name] = c.value;
        GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(c.type, ("top|e" + std::to_string(n++)).c_str(), options);
        // Values that none of the rules match keep what was there.
        r->set_enable_ecc_encoder_bypass(GNX_ENABLE_ECC_ENCODER_BYPASS_ENUM(7));
        r->set_enable_coherent_read(GNX_ENABLE_COHERENT_READ_ENUM(7));
        process(r);
        // true stores 0 and false stores 1; for example, the T43 false case gives ecc 1 and bist
        // 1.
        EXPECT_EQ(std::uint32_t(r->get_ecc_pipeline_stage_enabled()), c.ecc);
        EXPECT_EQ(std::uint32_t(r->get_bist_ena()), c.bist);
        // Only type 105 writes the encoder bypass and coherent read, using the same value as the
        // ECC stage. On types 43 and 63 the preset 7 stays.
        const std::uint32_t quad_only = c.type == T105 ? c.ecc : 7;
        EXPECT_EQ(std::uint32_t(r->get_enable_ecc_encoder_bypass()), quad_only);
        EXPECT_EQ(std::uint32_t(r->get_enable_coherent_read()), quad_only);
    }
    // Read on every call.
    EXPECT_EQ(sw_read_count("zb4_allow_use_of_bist_feature"), std::size(cases));
}

TEST_F(RamBlockProcess, BlockTypeAndFeedThrough)
{
    struct Case
    {
        int type;
        const char* block;
        const char* feed;
        std::set<int> bits;
        bool flag77;  // type 105 without quad port
    } cases[] = {
        {T43, WYS_TOVRENV_RAM_BLOCK, "OLD", {108, 111}, false},
        {T43, WYS_MISKELV_RAM_BLOCK, "new_a_old_b", {108, 112}, false},
        {T43, WYS_AMBREL_RAM_BLOCK, "dont_care", {110, 112}, false},
        {T63, WYS_AMBREL_RAM_BLOCK, "old", {108, 111}, false},
        {T63, WYS_TOVRENV_RAM_BLOCK, "", {110, 112}, false},
        {T105, WYS_SORVANE_RAM_BLOCK, "new_a_old_b", {108, 157}, true},
        {T105, "auto", "old", {110, 111}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(c.type, ("top|b" + std::to_string(n++)).c_str(),
                                            {{WYS_DVN_EC_RAM_BLOCK_TYPE, c.block},
                                             {WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, c.feed}});
        process(r);
        std::set<int> bits = modes(r);
        // 116 is set in every case here, so it is left out of the comparison.
        bits.erase(116);
        // For example, type 43 with TOVRENV and OLD gives 108 and 111, while type 63 with TOVRENV
        // and an empty feed-through gives 110 and 112. Type 105 writes 157 for new_a_old_b where
        // type 43 writes 112.
        EXPECT_EQ(bits, c.bits);
        if (c.type == T105) {
            // Type 105 without quad port gets flag 77 on port B from this step.
            EXPECT_EQ(flags(r, B).count(77), c.flag77 ? 1u : 0u);
        }
    }
}

TEST_F(RamBlockProcess, FileLayout)
{
    struct Case
    {
        const char* mode;
        const char* layout;
        int bit;
    } cases[] = {
        {"dual_port", nullptr, 117},
        {"dual_port", "port_a", 116},
        {"single_port", "PORT_B", 117},
        {"bidir_dual_port", "other", 116},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::map<std::string, std::string> options{{WYS_DV_OPERATION_MODE, c.mode}};
        // Without a file layout the operation mode decides, so dual_port gives 117.
        if (c.layout != nullptr) options[WYS_DVN_EC_FILE_LAYOUT] = c.layout;
        GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(T63, ("top|l" + std::to_string(n++)).c_str(), options);
        process(r);
        // An explicit layout overrides the mode: PORT_B gives 117 even for single_port, and an
        // unknown layout gives 116.
        EXPECT_TRUE(r->mode_is_set(c.bit)) << n;
        EXPECT_FALSE(r->mode_is_set(c.bit == 116 ? 117 : 116)) << n;
    }
}

TEST_F(RamBlockProcess, ReadDuringWrite)
{
    // The read-during-write flags: 78 for new data with nbe read, 77 for new data without it, and
    // 56 for old data.
    const Flags rdw = {56, 77, 78};
    struct Case
    {
        int type;
        const char* value;
        Flags flags;
    } cases[] = {
        {T43, "new_data_with_nbe_read", {78}}, {T43, "NEW_DATA_NO_NBE_READ", {77}}, {T43, "old_data", {56}},
        {T43, "dont_care", {}},               {T43, "", {77}},                     {T43, "other", {}},
        {T63, "old_data", {56}},              {T105, "old_data", {77}},  // 105 reads none; 77 from feed-through
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(
            c.type, ("top|w" + std::to_string(n++)).c_str(),
            {{"port_a_read_during_write_mode", c.value}, {"port_b_read_during_write_mode", c.value}});
        // An empty value is read as new data without nbe read (77); dont_care and unknown values
        // set nothing.
        process(r);
        EXPECT_EQ(only(flags(r, A), rdw), c.flags);
        EXPECT_EQ(only(flags(r, B), rdw), c.flags);
    }
}

TEST_F(RamBlockProcess, PortTable)
{
    struct Case
    {
        const char* param;
        GNX_RAM_PORT_ENUM port;
        Flags first, second;  // for clock 0 / clear 0, and clock 1 / clear 1
        bool clear;
    } cases[] = {
        {WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, A, {9}, {9, 27}, false},
        {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, A, {21}, {21, 28}, true},
        {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, B, {8}, {8, 45}, false},
        {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, B, {11}, {11, 25}, false},
        {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, B, {20}, {20, 26}, true},
        {WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK, B, {12}, {12, 47}, false},
        {WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, B, {13}, {13, 23}, false},
        {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, B, {49}, {49, 50}, false},
        {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, B, {9}, {9, 27}, false},
        {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, B, {21}, {21, 28}, true},
    };
    // A block without options is the baseline; each case looks only at the flags it adds.
    GNX_KELT_WYSIWYG_RAM_BLOCK* plain = ram(T63, "top|plain");
    process(plain);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // For a clock parameter the three values are clock0, clock1 and clear0; for a clear
        // parameter they are clear0, clear1 and clock0. The last value of each is one the
        // parameter does not take.
        const char* values[] = {c.clear ? WYS_DV_CLEAR0 : WYS_DV_CLOCK0, c.clear ? WYS_DV_CLEAR1 : WYS_DV_CLOCK1,
                                c.clear ? WYS_DV_CLOCK0 : WYS_DV_CLEAR0};
        // For example, the port A data-out clock adds 9 for clock0, adds 9 and 27 for clock1, and
        // adds nothing for clear0.
        const Flags expected[] = {c.first, c.second, {}};
        for (int v = 0; v < 3; ++v) {
            GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(T63, ("top|p" + std::to_string(n++)).c_str(), {{c.param, values[v]}});
            process(r);
            Flags added;
            for (int f : flags(r, c.port))
                if (!flags(plain, c.port).count(f) && f != 83) added.insert(f);  // 83 follows B's flag 9
            EXPECT_EQ(added, expected[v]) << values[v];
        }
    }
    // Port A's address clear: clear 0 only. Type 105 data-out clears: ACLR 21, SCLR 22.
    GNX_KELT_WYSIWYG_RAM_BLOCK* a0 = ram(T43, "top|a0", {{WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, "clear0"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* a1 = ram(T43, "top|a1", {{WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, "clear1"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* q = ram(T105, "top|q", {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, "aclr"},
                                                         {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, "sclr"},
                                                         {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, "clear0"},
                                                         {WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, "clock0"}});
    for (auto* r : {a0, a1, q}) process(r);
    // On type 43, port A's address clear is set by clear0 only; clear1 adds no flag 20.
    EXPECT_EQ(flags(a0, A).count(20), 1u);
    EXPECT_EQ(flags(a1, A).count(20), 0u);
    // Type 105 sets none of port A's flags 12, 13, 20 and 49. Port B's address clear and
    // read-enable clock add no 20 or 13 there.
    EXPECT_EQ(only(flags(q, A), {12, 13, 20, 21, 22, 49}), (Flags{21}));
    EXPECT_EQ(only(flags(q, B), {13, 20, 21, 22}), (Flags{22}));
}

TEST_F(RamBlockProcess, WidthsAndTrimming)
{
    // Port A's first and last address are both 4, so it holds one word; port B has last address 7
    // and address width 3.
    GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(T43, "top|w", {{WYS_DV_OPERATION_MODE, "dual_port"},
                                                       {WYS_DVN_EC_PORT_A_FIRST_ADDRESS, "4"},
                                                       {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "4"},
                                                       {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "3"},
                                                       {WYS_DVN_EC_PORT_A_DATA_WIDTH, "2"},
                                                       {WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "2"},
                                                       {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "7"},
                                                       {WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "3"},
                                                       {WYS_DVN_EC_PORT_B_DATA_WIDTH, "1"},
                                                       {WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "4"}});
    // Input terms by port type. As the checks pair them, 83 and 109 are port A's data and address,
    // 110, 95 and 174 are port B's address, data and byte enable, and 173 is port A's byte enable.
    add_inputs(r, {83, 83, 83, 109, 109, 110, 110, 110, 110, 95, 95, 174});
    process(r);
    EXPECT_EQ(r->get_address_width(A), 0u);  // one word
    // With the address width at 0, both of port A's address terms are removed.
    EXPECT_EQ(inputs_of(r, 109), 0u);
    EXPECT_EQ(r->get_byte_enable_mask_width(A), 0u);  // no term of the port
    // Data width 2 keeps two of the three port-83 terms.
    EXPECT_EQ(inputs_of(r, 83), 2u);
    EXPECT_EQ(r->get_address_width(B), 3u);
    // Address width 3 keeps three of the four port-110 terms.
    EXPECT_EQ(inputs_of(r, 110), 3u);
    EXPECT_EQ(r->get_data_width(B), 1u);
    EXPECT_EQ(inputs_of(r, 95), 1u);
    EXPECT_EQ(r->get_byte_enable_mask_width(B), 4u);
    // Trimming only removes terms: a byte-enable width of 4 leaves the single 174 term, and
    // nothing is added.
    EXPECT_EQ(inputs_of(r, 174), 1u);

    // Single port: port B's widths stay 0 and its terms go.
    GNX_KELT_WYSIWYG_RAM_BLOCK* s = ram(T43, "top|s", {{WYS_DV_OPERATION_MODE, "single_port"},
                                                       {WYS_DVN_EC_PORT_B_DATA_WIDTH, "1"},
                                                       {WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "1"},
                                                       {WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "1"}});
    add_inputs(s, {174, 95, 173, 173});
    process(s);
    EXPECT_EQ(s->get_byte_enable_mask_width(B), 0u);
    EXPECT_EQ(s->get_data_width(B), 0u);
    EXPECT_EQ(inputs_of(s, 174), 0u);
    EXPECT_EQ(inputs_of(s, 95), 0u);
    EXPECT_EQ(s->get_byte_enable_mask_width(A), 1u);
    // Port A's byte-enable width of 1 keeps one of the two 173 terms.
    EXPECT_EQ(inputs_of(s, 173), 1u);
}

TEST_F(RamBlockProcess, ClockEnables)
{
    struct Case
    {
        int type;
        std::map<std::string, std::string> options;
        Flags a, b;
    } cases[] = {
        // Port A always has flag 11 without 25: ENA0 of 2069 and 2066.
        {T43, {{"clk0_core_clock_enable", "ena0"}, {"clk0_input_clock_enable", "ENA2"}}, {67, 73}, {}},
        // Port B's address register on clock 1: 2074 and 2073 apply to B.
        {T43,
         {{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, "clock1"},
          {"clk1_core_clock_enable", "ena3"},
          {"clk1_input_clock_enable", "ena1"},
          {"clk0_core_clock_enable", "ena0"}},
         {67},
         {70, 72}},
        // Data-out registers: 2070 on clock 0, 2075 on clock 1.
        {T63,
         {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, "clock0"},
          {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, "clock1"},
          {"clk0_output_clock_enable", "ena0"},
          {"clk1_output_clock_enable", "ena1"}},
         {75},
         {76}},
        // Type 105: its own values; 2069 on A always, 2074 on B only, 2066 not read.
        {T105,
         {{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, "clock1"},
          {"clk0_core_clock_enable", WYS_SORVANE_CLOCK_ENA0},
          {"clk1_core_clock_enable", WYS_SORVANE_CLOCK_ENA1},
          {"clk0_input_clock_enable", WYS_SORVANE_CLOCK_ENA0}},
         {67},
         {68}},
        {T105, {{"clk0_core_clock_enable", "ena0"}}, {}, {}},
    };
    // These are the flags the clock-enable options can set, compared per port.
    const Flags enables = {67, 68, 69, 70, 71, 72, 73, 74, 75, 76};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(c.type, ("top|c" + std::to_string(n++)).c_str(), c.options);
        process(r);
        EXPECT_EQ(only(flags(r, A), enables), c.a);
        EXPECT_EQ(only(flags(r, B), enables), c.b);
    }
}

TEST_F(RamBlockProcess, PowerUpAndFlags82And83)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(T63, "top|r", {{WYS_DVN_EC_POWER_UP_UNINITIALIZED, "TRUE"},
                                                       {"enable_ecc", "true"},
                                                       {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, "clock0"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* plain = ram(T63, "top|plain", {{"enable_ecc", "false"}});
    process(r);
    process(plain);
    // Power-up uninitialized sets 66 on port A only, and enable_ecc true sets 82 on both ports.
    // Port B's data out on clock 0 brings 83, which shows on both ports here.
    EXPECT_EQ(only(flags(r, A), {66, 82, 83}), (Flags{66, 82, 83}));
    EXPECT_EQ(only(flags(r, B), {66, 82, 83}), (Flags{82, 83}));
    // With ECC off and no other options, none of the three flags is set.
    EXPECT_EQ(only(flags(plain, A), {66, 82, 83}), Flags{});
}

TEST_F(RamBlockProcess, Type105QuadPortSecondAddressWidths)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(T105, "top|q", {{WYS_DV_OPERATION_MODE, "quad_port"},
                                                        {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "15"},
                                                        {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "4"},
                                                        {WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, "3"},
                                                        {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "15"},
                                                        {WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "4"},
                                                        {WYS_DVN_EC_PORT_B_DATA_WIDTH, "2"},
                                                        {WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH, "2"}});
    process(r);
    // Quad port removes the 77 that type 105 otherwise gets.
    EXPECT_EQ(flags(r, A).count(77), 0u);
    EXPECT_EQ(flags(r, B).count(77), 0u);
    // In quad port the second address widths are kept as given.
    EXPECT_EQ(r->get_address2_width(A), 3u);
    EXPECT_EQ(r->get_address2_width(B), 2u);
    EXPECT_EQ(r->get_address_width(B), 4u);
    EXPECT_EQ(r->get_data_width(B), 2u);  // flag 31 counts beside 3 and 30

    GNX_KELT_WYSIWYG_RAM_BLOCK* d = ram(T105, "top|d", {{WYS_DV_OPERATION_MODE, "dual_port"},
                                                        {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "15"},
                                                        {WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, "3"},
                                                        {WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH, "2"}});
    process(d);
    // Outside quad port the second address widths are zeroed, and port A has 77.
    EXPECT_EQ(d->get_address2_width(A), 0u);
    EXPECT_EQ(d->get_address2_width(B), 0u);
    EXPECT_EQ(flags(d, A).count(77), 1u);
}

TEST_F(RamBlockProcess, AnAtomOfAnotherClassIsLeftAlone)
{
    for (int type : {T43, T63, T105}) {
        SCOPED_TRACE(type);
        GNX_KELT_WYSIWYG* plain =
            plain_atom(type, ("top|plain" + std::to_string(type)).c_str(), {{WYS_DV_OPERATION_MODE, "rom"}});
        msg_debug_clear();
        // Processing refuses it: it returns false, sets no mode bits and writes one debug line
        // saying it is not a RAM block.
        EXPECT_FALSE(process(plain));
        EXPECT_TRUE(modes(plain).empty());
        ASSERT_EQ(debug_texts().size(), 1u);
        EXPECT_NE(debug_texts()[0].find("not a RAM block"), std::string::npos);
    }
    // A null atom stops at the wys != 0 check.
    EXPECT_INTERNAL_ERROR_TEXT(processing().process_ram_block_type63(nullptr), "wys != 0");
}

TEST_F(RamBlockProcess, AnAtomWithoutInstanceNameTakesTheDefaults)
{
    for (int type : {T43, T63, T105}) {
        SCOPED_TRACE(type);
        DBS_TRANSLATOR translator;
        // The type's debug string name is defined first, as in the other tests that build atoms
        // directly.
        define(translator.get_debug_string_name(GNX_WYSIWYG_TYPE(type)), 0, 0);
        // The atom has no instance name, so no option can be read and every value takes its
        // default.
        auto* r = adopt(new GNX_KELT_WYSIWYG_RAM_BLOCK(nullptr, GNX_WYSIWYG_TYPE(type)));
        EXPECT_TRUE(process(r));
        // Bit 110 and interleave width 1 are the same values type 43 takes without options.
        EXPECT_TRUE(r->mode_is_set(110));
        EXPECT_EQ(r->get_data_interleave_width_in_bits(A), 1u);
        EXPECT_EQ(r->get_logical_name_id(A), 0u);
    }
}

TEST_F(RamBlockProcess, OtherCallersTypesNameTheirOwnParameters)
{
    // An atom of type 63 through the type-105 routine: the enumerated options
    // are named by type 105's table, the rest by the atom's own.
    std::vector<WYS_PARAM_ROW> rows = gnx_test::ram_vocabulary_rows(T63);
    // Renaming every row of type 63 makes its parameter names differ from type 105's.
    for (WYS_PARAM_ROW& row : rows) row.name = "t63_" + row.name;
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(T63), rows);
    sw_set_bool("zb4_allow_use_of_bist_feature", true);
    GNX_KELT_WYSIWYG_RAM_BLOCK* r =
        ram(T63, "top|r", {{"bist_ena", "false"}, {"t63_bist_ena", "true"}, {"t63_enable_ecc", "true"},
                           {"enable_ecc", "false"}});
    // bist_ena is read under type 105's name, where it is false, giving 1. enable_ecc is read
    // under type 63's name, where t63_enable_ecc is true, setting flag 82.
    processing().process_ram_block_type105(r);
    EXPECT_EQ(std::uint32_t(r->get_bist_ena()), 1u);
    EXPECT_EQ(flags(r, A).count(82), 1u);
}

}  // namespace
