/*
 * Builds one translator for each datum-name enumeration and each value enumeration of atom data,
 * mapping integer values to the texts the parameters use, and registers each translator under its
 * enumeration type. All translators are fields of one function-local static object, created by the
 * first registration, so the pointers handed to the registry stay valid for the rest of the run.
 * Datum translators list their enumerators with explicit values, while most value translators are
 * generated by numbered, which pairs a text's position with its value. Registration can run many
 * times, from each including unit's load-time flag and from the test reset, and each run registers
 * the same objects.
 */
#include "orvo_atomtext/cga_atom_text.h"

#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_netbase/gnx_clkbuf_enums.h>
#include <orvo_netbase/gnx_mac_enums.h>
#include <orvo_netbase/gnx_pll_type_enum.h>
#include <orvo_netbase/gnx_ram_block_enums.h>

#include <string>
#include <vector>

namespace {

using ENTRIES = std::vector<ZOL_ENUM_TRANSLATOR::ENTRY>;

// Values 0 .. n-1 with these texts.
ENTRIES numbered(const std::vector<std::string>& texts)
{
    // Each entry's value is its text's index and its second text is empty, so {"low", "high",
    // "auto"} gives 0 → low, 1 → high and 2 → auto; the texts must therefore be listed in the
    // enumeration's own order.
    ENTRIES entries;
    // The cast narrows the size index to the translator's int value; every list here is far
    // shorter than int's range.
    for (std::size_t i = 0; i < texts.size(); ++i) entries.push_back({static_cast<int>(i), texts[i], ""});
    return entries;
}

// Texts for the iqref mux select: one per reference clock line, then power-down.
ENTRIES iqclk_sel_values()
{
    std::vector<std::string> suffixes;
    // With POWER_DOWN at 18, the loop yields ref_iqclk0 through ref_iqclk17 at values 0 to 17.
    for (int i = 0; i < GNX_PM_IQREF_MUX_IQCLK_SEL_POWER_DOWN; ++i) suffixes.push_back("ref_iqclk" + std::to_string(i));
    // Appended after the loop so its index equals POWER_DOWN's value, 18; the 19 entries then
    // match the header's MAX of 19.
    suffixes.push_back("power_down");
    return numbered(suffixes);
}

// The six clock-input source texts shared by both clock-input translators, in the order of the
// CLKIN_0 and CLKIN_1 enumerations: ref_clk is 0 and vss is 5. Being a function-local static, the
// list is built on its first use, even when that use comes during load-time registration.
const std::vector<std::string>& clkin_sources()
{
    static const std::vector<std::string> sources = {"ref_clk", "coreclk", "iqclk", "adj_pll_clk", "lvpecl", "vss"};
    return sources;
}

// Made on first registration, so that no unit's load-time code meets them unmade.
struct TRANSLATORS
{
    // Datum-name translators list each enumerator with its explicit value (1147, 54858, 631, 8),
    // because these enumerations do not start at 0 as numbered would assume.
    ZOL_ENUM_TRANSLATOR bool_data{"CGA_BOOL_DATA_ENUM",
                                  {{CGA_BOOL_DATA_PLL_AUTO_CLK_SW_EN, "pll_auto_clk_sw_en", ""},
                                   {CGA_BOOL_DATA_PLL_CLK_LOSS_SW_EN, "pll_clk_loss_sw_en", ""},
                                   {CGA_BOOL_DATA_PLL_MANU_CLK_SW_EN, "pll_manu_clk_sw_en", ""}}};
    ZOL_ENUM_TRANSLATOR enum_data{"CGA_ENUM_DATA_ENUM",
                                  {{CGA_ENUM_DATA_PLL_CLKIN_0_SRC, "pll_clkin_0_src", ""},
                                   {CGA_ENUM_DATA_PLL_CLKIN_1_SRC, "pll_clkin_1_src", ""},
                                   {CGA_ENUM_DATA_PLL_CLK_LOSS_EDGE, "pll_clk_loss_edge", ""},
                                   {CGA_ENUM_DATA_PLL_SW_REFCLK_SRC, "pll_sw_refclk_src", ""},
                                   {CGA_ENUM_DATA_XPM_IQREF_MUX0_IQCLK_SEL, "xpm_iqref_mux0_iqclk_sel", ""},
                                   {CGA_ENUM_DATA_XPM_IQREF_MUX1_IQCLK_SEL, "xpm_iqref_mux1_iqclk_sel", ""}}};
    ZOL_ENUM_TRANSLATOR int_data{"CGA_INT_DATA_ENUM", {{CGA_INT_DATA_PLL_CLK_SW_DLY, "pll_clk_sw_dly", ""}}};
    ZOL_ENUM_TRANSLATOR time_data{"CGA_TIME_DATA_ENUM",
                                  {{CGA_TIME_DATA_REFERENCE_CLOCK_FREQUENCY, "reference_clock_frequency", ""}}};

    // Built by numbered, so this relies on CLK_0 = 0 and CLK_1 = 1, as the header declares.
    ZOL_ENUM_TRANSLATOR sw_refclk_src{"GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM", numbered({"clk_0", "clk_1"})};
    // Two separate objects are built from the same six texts, one for each clock-input
    // enumeration; value 2, for instance, reads iqclk for either input.
    ZOL_ENUM_TRANSLATOR clkin_0_src{"GNX_CMU_FPLL_PLL_CLKIN_0_SRC_ENUM", numbered(clkin_sources())};
    ZOL_ENUM_TRANSLATOR clkin_1_src{"GNX_CMU_FPLL_PLL_CLKIN_1_SRC_ENUM", numbered(clkin_sources())};
    // Matches the header: BOTH_EDGES is 0 and RISING_EDGE is 1.
    ZOL_ENUM_TRANSLATOR clk_loss_edge{"GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_ENUM", numbered({"both_edges", "rising_edge"})};
    // Nineteen entries, values 0 to 18, from iqclk_sel_values.
    ZOL_ENUM_TRANSLATOR iqclk_sel{"GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM", iqclk_sel_values()};

    // Settings of the remote-update block and the DLL of earlier families.
    ZOL_ENUM_TRANSLATOR update_block_operation_mode{
        "GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM", numbered({"remote", "local", "active_serial_remote", "local_update"})};
    // The value selects the text at that index; for example, delay buffer mode 2 reads auto.
    ZOL_ENUM_TRANSLATOR dll_delay_buffer_mode{"GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM", numbered({"low", "high", "auto"})};
    ZOL_ENUM_TRANSLATOR dll_delayctrlout_mode{"GNX_TOLV_DLL_DELAYCTRLOUT_MODE_ENUM",
                                              numbered({"normal", "offset_only", "normal_offset", "test"})};
    // 0 reads static and 1 reads dynamic.
    ZOL_ENUM_TRANSLATOR dll_offsetctrlout_mode{"GNX_TOLV_DLL_OFFSETCTRLOUT_MODE_ENUM", numbered({"static", "dynamic"})};
    // The clock types of clock buffers: the primary texts are the clock
    // buffers' parameter values, the second texts their short forms.
    ZOL_ENUM_TRANSLATOR clkbuf_clock_type{
        "GNX_CLKBUF_CLOCK_TYPE_ENUM",
        {{GNX_CLKBUF_CLOCK_TYPE_AUTO, "auto", "automatic"},
         {GNX_CLKBUF_CLOCK_TYPE_GLOBAL_CLOCK, "global_clock", "gclk"},
         {GNX_CLKBUF_CLOCK_TYPE_REGIONAL_CLOCK, "regional_clock", "lclk"},
         {GNX_CLKBUF_CLOCK_TYPE_EXTERNAL_CLOCK, "external_clock", "extclk"},
         {GNX_CLKBUF_CLOCK_TYPE_SIDE_CLOCK, "side_clock", "sclk"},
         {GNX_CLKBUF_CLOCK_TYPE_DUAL_REGIONAL_CLOCK, "dual_regional_clock", "dual_lclk"}}};
    // PLL settings of earlier families; value 0 is the automatic keyword.
    ZOL_ENUM_TRANSLATOR pll_type{"GNX_PLL_TYPE_ENUM", numbered({"enhanced", "fast", "auto"})};
    // Both this translator and the VCO frequency control translator map 0 to auto and 1 to manual.
    ZOL_ENUM_TRANSLATOR pll_switch_over_type{"GNX_PLL_SWITCH_OVER_TYPE_ENUM", numbered({"auto", "manual"})};
    ZOL_ENUM_TRANSLATOR pll_vco_frequency_control{"GNX_PLL_VCO_FREQUENCY_CONTROL_ENUM",
                                                  numbered({"auto", "manual"})};

    // The DSP output block's modes: the vocabulary's value texts.
    ZOL_ENUM_TRANSLATOR mac_adder_mode{"GNX_MAC_ADDER_MODE_ENUM",
                                       {{GNX_MAC_ADDER_MODE_ADD, WYS_MAC_ADDER_MODE_ADD, ""},
                                        {GNX_MAC_ADDER_MODE_SUB, WYS_MAC_ADDER_MODE_SUB, ""}}};
    // The GNX_ values are listed explicitly and the texts are taken from the vocabulary's WYS_
    // constants, so these translators read exactly what the vocabulary defines.
    ZOL_ENUM_TRANSLATOR mac_round_mode{"GNX_MAC_ROUND_MODE_ENUM",
                                       {{GNX_MAC_ROUND_MODE_NEAREST_EVEN, WYS_MAC_ROUND_MODE_NEAREST_EVEN, ""},
                                        {GNX_MAC_ROUND_MODE_NEAREST_INTEGER, WYS_MAC_ROUND_MODE_NEAREST_INTEGER, ""}}};
    ZOL_ENUM_TRANSLATOR mac_saturate_mode{"GNX_MAC_SATURATE_MODE_ENUM",
                                          {{GNX_MAC_SATURATE_MODE_ASYMMETRIC, WYS_MAC_SATURATE_MODE_ASYMMETRIC, ""},
                                           {GNX_MAC_SATURATE_MODE_SYMMETRIC, WYS_MAC_SATURATE_MODE_SYMMETRIC, ""}}};
    // The safe-write modes of a memory block.
    ZOL_ENUM_TRANSLATOR ram_safe_write{"GNX_RAM_SAFE_WRITE_ENUM",
                                       numbered({"unsafe", "safe", "safe_new_data", "safe_old_data"})};


    // Settings of the earlier transceiver family's channels and clock units.
    ZOL_ENUM_TRANSLATOR cdr_tx_common_mode{"GNX_CDR_TX_COMMON_MODE_ENUM", numbered({"0.6v", "0.7v"})};
    // 0 reads 0.82v and 2 reads tristate.
    ZOL_ENUM_TRANSLATOR cdr_rx_common_mode{"GNX_CDR_RX_COMMON_MODE_ENUM", numbered({"0.82v", "1.1v", "tristate"})};
    // Ten hints, from 0 (basic) to 9 (ss_sdi); none sits at 7 rather than 0, so a zero value reads
    // basic.
    ZOL_ENUM_TRANSLATOR cdr_protocol_hint{
        "GNX_CDR_PROTOCOL_HINT_ENUM",
        numbered({"basic", "pipe", "xaui", "gige", "sonet", "cpri", "srio", "none", "hd_sdi", "ss_sdi"})};
    ZOL_ENUM_TRANSLATOR cdr_analog_power{"GNX_CDR_ANALOG_POWER_ENUM", numbered({"1.2v", "1.5v", "auto"})};
    ZOL_ENUM_TRANSLATOR cdr_8b10b_mode{"GNX_CDR_8B10B_MODE_ENUM", numbered({"none", "normal", "cascaded"})};
    // Ten patterns, from prbs_7 at 0 to crpat at 9.
    ZOL_ENUM_TRANSLATOR cdr_self_test_mode{"GNX_CDR_SELF_TEST_MODE_ENUM",
                                           numbered({"prbs_7", "prbs_8", "prbs_10", "prbs_23", "low_frequency",
                                                     "mixed_frequency", "high_frequency", "incremental", "cjpat",
                                                     "crpat"})};
    ZOL_ENUM_TRANSLATOR cdr_rate_match_fifo_mode{"GNX_CDR_RATE_MATCH_FIFO_MODE_ENUM",
                                                 numbered({"none", "normal", "pipe", "xaui", "gige"})};
    ZOL_ENUM_TRANSLATOR cdr_byte_ordering_mode{"GNX_CDR_BYTE_ORDERING_MODE_ENUM",
                                               numbered({"none", "pattern_based", "sync_state_based"})};
    // recovered_clock is 0 and internal_clock is 5.
    ZOL_ENUM_TRANSLATOR cdr_clk_mux_select{"GNX_CDR_CLK_MUX_SELECT_ENUM",
                                           numbered({"recovered_clock", "local_clock", "digital_clock",
                                                     "master_clock", "core_clock", "internal_clock"})};
    ZOL_ENUM_TRANSLATOR cdr_vco_range{"GNX_CDR_VCO_RANGE_ENUM", numbered({"high", "low"})};
    // none is 0 and dc_coupling_external is 3.
    ZOL_ENUM_TRANSLATOR cdr_refclk_coupling_oct{"GNX_CDR_REFCLK_COUPLING_OCT_ENUM",
                                                numbered({"none", "ac_coupling_oct", "dc_coupling_oct",
                                                          "dc_coupling_external"})};
};

// Built once, on the first call, by whichever unit's load-time registration gets there first; a
// namespace-scope object could instead be used before its own construction. C++ makes this first
// construction thread-safe, and the object lives until exit, so every registered address stays
// valid.
const TRANSLATORS& translators()
{
    static const TRANSLATORS t;
    return t;
}

}  // namespace

// Registers each translator field under its enumeration type, passing addresses into the shared
// static object.
void cga_register_atom_text_translators()
{
    // Taking the reference first constructs every translator before any of them is registered.
    const TRANSLATORS& t = translators();
    zol_register_translator<CGA_BOOL_DATA_ENUM>(&t.bool_data);
    zol_register_translator<CGA_ENUM_DATA_ENUM>(&t.enum_data);
    zol_register_translator<CGA_INT_DATA_ENUM>(&t.int_data);
    zol_register_translator<CGA_TIME_DATA_ENUM>(&t.time_data);
    zol_register_translator<GNX_CMU_FPLL_PLL_SW_REFCLK_SRC_ENUM>(&t.sw_refclk_src);
    zol_register_translator<GNX_CMU_FPLL_PLL_CLKIN_0_SRC_ENUM>(&t.clkin_0_src);
    zol_register_translator<GNX_CMU_FPLL_PLL_CLKIN_1_SRC_ENUM>(&t.clkin_1_src);
    zol_register_translator<GNX_CMU_FPLL_PLL_CLK_LOSS_EDGE_ENUM>(&t.clk_loss_edge);
    zol_register_translator<GNX_PM_IQREF_MUX_IQCLK_SEL_ENUM>(&t.iqclk_sel);
    zol_register_translator<GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM>(&t.update_block_operation_mode);
    zol_register_translator<GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM>(&t.dll_delay_buffer_mode);
    zol_register_translator<GNX_TOLV_DLL_DELAYCTRLOUT_MODE_ENUM>(&t.dll_delayctrlout_mode);
    zol_register_translator<GNX_TOLV_DLL_OFFSETCTRLOUT_MODE_ENUM>(&t.dll_offsetctrlout_mode);
    zol_register_translator<GNX_CLKBUF_CLOCK_TYPE_ENUM>(&t.clkbuf_clock_type);
    zol_register_translator<GNX_PLL_TYPE_ENUM>(&t.pll_type);
    zol_register_translator<GNX_PLL_SWITCH_OVER_TYPE_ENUM>(&t.pll_switch_over_type);
    zol_register_translator<GNX_PLL_VCO_FREQUENCY_CONTROL_ENUM>(&t.pll_vco_frequency_control);

    zol_register_translator<GNX_MAC_ADDER_MODE_ENUM>(&t.mac_adder_mode);
    zol_register_translator<GNX_MAC_ROUND_MODE_ENUM>(&t.mac_round_mode);
    zol_register_translator<GNX_MAC_SATURATE_MODE_ENUM>(&t.mac_saturate_mode);
    zol_register_translator<GNX_RAM_SAFE_WRITE_ENUM>(&t.ram_safe_write);

    zol_register_translator<GNX_CDR_TX_COMMON_MODE_ENUM>(&t.cdr_tx_common_mode);
    zol_register_translator<GNX_CDR_RX_COMMON_MODE_ENUM>(&t.cdr_rx_common_mode);
    zol_register_translator<GNX_CDR_PROTOCOL_HINT_ENUM>(&t.cdr_protocol_hint);
    zol_register_translator<GNX_CDR_ANALOG_POWER_ENUM>(&t.cdr_analog_power);
    zol_register_translator<GNX_CDR_8B10B_MODE_ENUM>(&t.cdr_8b10b_mode);
    zol_register_translator<GNX_CDR_SELF_TEST_MODE_ENUM>(&t.cdr_self_test_mode);
    zol_register_translator<GNX_CDR_RATE_MATCH_FIFO_MODE_ENUM>(&t.cdr_rate_match_fifo_mode);
    zol_register_translator<GNX_CDR_BYTE_ORDERING_MODE_ENUM>(&t.cdr_byte_ordering_mode);
    zol_register_translator<GNX_CDR_CLK_MUX_SELECT_ENUM>(&t.cdr_clk_mux_select);
    zol_register_translator<GNX_CDR_VCO_RANGE_ENUM>(&t.cdr_vco_range);
    zol_register_translator<GNX_CDR_REFCLK_COUPLING_OCT_ENUM>(&t.cdr_refclk_coupling_oct);
}

namespace atomtext_test {

// Running the normal registration again puts this library's own translators back under each of its
// enumeration types and changes nothing else.
void reset_for_tests()
{
    cga_register_atom_text_translators();
}

}  // namespace atomtext_test
