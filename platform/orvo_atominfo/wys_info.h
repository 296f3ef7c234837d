#pragma once
// WYS_INFO: the atom-parameter vocabulary. Per atom type it holds a port map
// (rows describing the type's ports) and a parameter table, supplied by the
// tests and fixtures that use it; a type nobody described has an empty port
// map and no parameters.
//
// Port-map rows: the port enumerator (an input or output port type by the
// direction), the direction (0 input, 1 output), the width (a signed count of
// port instances, stored as given so that callers can see a bad one), a flags
// byte (WYS_PORT_FLAG_*) and the port's input- or output-port symbol.
//
// Default-value handling of inputs (per type and input port, settable): whether
// the type has explicit default values at all (no), whether a port is tied by
// the generic default-value handler (yes), whether a port tied to its default
// is to be disconnected instead (no), and whether the user must connect it (no).
//
// Every query takes the physical implementation; only
// DEV_PHYS_IMPL_DEFAULT (1) has data, any other answers as an undescribed
// type. The port map's size is the number of rows unless a test overrides it
// (set_port_map_size, never beyond the rows) to exercise a caller's checks.

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_netbase/gnx_wysiwyg_mode.h>
#include <orvo_symbols/vlsym.h>

#include <cstdint>
#include <string>
#include <vector>

enum DEV_PHYS_IMPL_ENUM : std::int32_t
{
    DEV_PHYS_IMPL_NONE = 0,
    DEV_PHYS_IMPL_DEFAULT = 1,
};

// The operation-mode parameter of I/O atoms and its values (compared without
// regard to case by the callers).
inline constexpr const char* WYS_DV_OPERATION_MODE = "operation_mode";
inline constexpr const char* WYS_DV_OPERATION_MODE_VALUE_BIDIR = "bidir";
inline constexpr const char* WYS_DV_OPERATION_MODE_VALUE_INPUT = "input";
inline constexpr const char* WYS_DV_OPERATION_MODE_VALUE_OUTPUT = "output";

// The I/O elements' operation-mode values and pin options of earlier families.
inline constexpr const char* WYS_DV_IO_OPER_VALUE_INPUT = "input";
inline constexpr const char* WYS_DV_IO_OPER_VALUE_OUTPUT = "output";
inline constexpr const char* WYS_DV_IO_OPER_VALUE_BIDIR = "bidir";
inline constexpr const char* WYS_DV_IO_OPEN_DRAIN_OUTPUT = "open_drain_output";
inline constexpr const char* WYS_KORBU_IO_BUS_HOLD = "bus_hold";
inline constexpr const char* WYS_48RZ_IO_EXTEND_OE_DISABLE = "extend_oe_disable";

// The dvn and wexfold I/O elements' registers, their resets and power-up
// levels, the DDIO mode, the clock-enable ties and the DQS settings.
inline constexpr const char* WYS_KORBU_IO_DDIO_MODE = "ddio_mode";
inline constexpr const char* WYS_KORBU_REGISTER = "register";
inline constexpr const char* WYS_KORBU_PRESET = "preset";
inline constexpr const char* WYS_KORBU_IO_OUTPUT_REGISTER_MODE = "output_register_mode";
inline constexpr const char* WYS_DVN_IO_OUTPUT_ASYNCH_RESET = "output_async_reset";
inline constexpr const char* WYS_DVN_IO_OUTPUT_SYNCH_RESET = "output_sync_reset";
inline constexpr const char* WYS_KORBU_IO_OUTPUT_POWER_UP = "output_power_up";
inline constexpr const char* WYS_KORBU_IO_OE_REGISTER_MODE = "oe_register_mode";
inline constexpr const char* WYS_DVN_IO_OE_ASYNCH_RESET = "oe_async_reset";
inline constexpr const char* WYS_DVN_IO_OE_SYNCH_RESET = "oe_sync_reset";
inline constexpr const char* WYS_KORBU_IO_OE_POWER_UP = "oe_power_up";
inline constexpr const char* WYS_KORBU_IO_INPUT_REGISTER_MODE = "input_register_mode";
inline constexpr const char* WYS_DVN_IO_INPUT_ASYNCH_RESET = "input_async_reset";
inline constexpr const char* WYS_DVN_IO_INPUT_SYNCH_RESET = "input_sync_reset";
inline constexpr const char* WYS_KORBU_IO_INPUT_POWER_UP = "input_power_up";
inline constexpr const char* WYS_48RZ_IO_TIE_OFF_OUT_CLK_ENA = "tie_off_output_clock_enable";
inline constexpr const char* WYS_48RZ_IO_TIE_OFF_OE_CLK_ENA = "tie_off_oe_clock_enable";
inline constexpr const char* WYS_DVN_IO_DQS_INPUT_FREQUENCY = "dqs_input_frequency";
inline constexpr const char* WYS_DVN_IO_DQS_PHASE_SHIFT = "dqs_phase_shift";

// Parameters of the edrinn user flash memory and the calder high-speed adder.
inline constexpr const char* WYS_EDRINN_UNVM_ADDRESS_WIDTH = "address_width";
inline constexpr const char* WYS_EDRINN_UNVM_OSC_SIM_SETTING = "osc_sim_setting";
inline constexpr const char* WYS_EDRINN_UNVM_KITFUNCTION_ERASE_TIME = "erase_time";
inline constexpr const char* WYS_EDRINN_UNVM_KITFUNCTION_PROGRAM_TIME = "program_time";
inline constexpr const char* WYS_EDRINN_UNVM_INIT_FILE = "init_file";
inline constexpr const char* WYS_KLX_CIN1_TO_SUM = "cin1_to_sum";

// Parameters of the DSP blocks of earlier families: the operand widths, the
// round, saturate and chain-in widths, and the values of the output block's
// operation mode (compared without regard to case by the callers).
inline constexpr const char* WYS_DVN_MAC_DATAA_WIDTH = "dataa_width";
inline constexpr const char* WYS_DVN_MAC_DATAB_WIDTH = "datab_width";
inline constexpr const char* WYS_DVN_MAC_DATAC_WIDTH = "datac_width";
inline constexpr const char* WYS_DVN_MAC_DATAD_WIDTH = "datad_width";
inline constexpr const char* WYS_OBRUM_MAC_ROUND_WIDTH = "round_width";
inline constexpr const char* WYS_OBRUM_MAC_ROUND_CHAIN_OUT_WIDTH = "round_chain_out_width";
inline constexpr const char* WYS_OBRUM_MAC_SATURATE_WIDTH = "saturate_width";
inline constexpr const char* WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_WIDTH = "saturate_chain_out_width";
inline constexpr const char* WYS_OBRUM_MAC_CHAIN_IN_WIDTH = "chainin_width";
inline constexpr const char* WYS_DVN_MAC_OUT_OUTPUT_ONLY = "output_only";
inline constexpr const char* WYS_DVN_MAC_OUT_ACCUMULATOR = "accumulator";
inline constexpr const char* WYS_OBRUM_MAC_OUT_ACCUMULATOR_CHAIN_OUT = "accumulator_chain_out";
inline constexpr const char* WYS_DVN_MAC_OUT_ONE_LEVEL_ADDER = "one_level_adder";
inline constexpr const char* WYS_OBRUM_MAC_OUT_LOOPBACK = "loopback";
inline constexpr const char* WYS_DVN_MAC_OUT_TWO_LEVEL_ADDER = "two_level_adder";
inline constexpr const char* WYS_OBRUM_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT = "two_level_adder_chain_out";
inline constexpr const char* WYS_DVN_MAC_OUT_36_BIT_MULTIPLY = "36_bit_multiply";
inline constexpr const char* WYS_TOLV_MAC_OUT_DYNAMIC = "dynamic";
inline constexpr const char* WYS_OBRUM_MAC_OUT_SHIFT = "shift";
inline constexpr const char* WYS_OBRUM_MAC_OUT_DOUBLE = "double";

// The vocabulary's text of a true bool value.
inline constexpr const char* WYS_DV_TRUE = "true";

// Values and parameters of logic cells, logic modules and flip-flops
// (compared without regard to case by the callers).
inline constexpr const char* WYS_DV_FALSE = "false";
inline constexpr const char* WYS_DV_ON = "on";
inline constexpr const char* WYS_DV_OFF = "off";
inline constexpr const char* WYS_DV_HIGH = "high";
inline constexpr const char* WYS_DV_LOW = "low";
inline constexpr const char* WYS_DV_IO_POWER_UP = "power_up";
inline constexpr const char* WYS_DV_LCELL_LUT_MASK = "lut_mask";
inline constexpr const char* WYS_TOLV_SHARED_ARITH = "shared_arith";
inline constexpr const char* WYS_TOLV_EXTENDED_LUT = "extended_lut";
inline constexpr const char* WYS_DONT_TOUCH = "dont_touch";
inline constexpr const char* WYS_DV_FF_BYPASSED = "ff_bypassed";
inline constexpr const char* WYS_DV_FF_IS_LATCH = "ff_is_latch";
inline constexpr const char* WYS_SRX_LOGIC_MODULE_QFBKA_CTRL = "qfbka_ctrl";
inline constexpr const char* WYS_SRX_LOGIC_MODULE_QFBKB_CTRL = "qfbkb_ctrl";

// Parameters of the LVDS receivers and transmitters of earlier families.
inline constexpr const char* WYS_DVN_LVDS_RX_USE_ENABLE1 = "use_enable1";
inline constexpr const char* WYS_HEVRIN_LVDS_RX_ENABLE_DPA = "enable_dpa";
inline constexpr const char* WYS_HEVRIN_LVDS_RX_ENABLE_FIFO = "enable_fifo";
inline constexpr const char* WYS_HEVRIN_LVDS_RX_DPLL_RAWPERROR = "dpll_rawperror";
inline constexpr const char* WYS_HEVRIN_LVDS_RX_DPLL_LOCKWIN = "dpll_lockwin";
inline constexpr const char* WYS_HEVRIN_LVDS_RX_DPLL_LOCKCNT = "dpll_lockcnt";
inline constexpr const char* WYS_DVN_LVDS_TX_BYPASS_SERIALIZER = "bypass_serializer";
inline constexpr const char* WYS_DVN_LVDS_TX_INVERT_CLOCK = "invert_clock";
inline constexpr const char* WYS_DVN_LVDS_TX_USE_FALLING_CLOCK_EDGE = "use_falling_clock_edge";
inline constexpr const char* WYS_TOLV_LVDS_RX_ENABLE_DPA = "enable_dpa_mode";
inline constexpr const char* WYS_TOLV_LVDS_RX_LOSE_LOCK_ON_ONE_CHANGE = "lose_lock_on_one_change";
inline constexpr const char* WYS_TOLV_LVDS_RX_RESET_FIFO_AT_FIRST_LOCK = "reset_fifo_at_first_lock";
inline constexpr const char* WYS_TOLV_LVDS_RX_X_ON_BITSLIP = "x_on_bitslip";
inline constexpr const char* WYS_TOLV_LVDS_RX_ALIGN_TO_RISING_EDGE_ONLY = "align_to_rising_edge_only";
inline constexpr const char* WYS_TOLV_LVDS_RX_DPA_DEBUG = "dpa_debug";
inline constexpr const char* WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER = "data_align_rollover";
inline constexpr const char* WYS_TOLV_LVDS_TX_BYPASS_SERIALIZER = "bypass_serializer";
inline constexpr const char* WYS_TOLV_LVDS_TX_INVERT_CLOCK = "invert_clock";
inline constexpr const char* WYS_TOLV_LVDS_TX_USE_FALLING_CLOCK_EDGE = "use_falling_clock_edge";
inline constexpr const char* WYS_TOLV_LVDS_TX_PREEMPHASIS_SETTING = "preemphasis_setting";
inline constexpr const char* WYS_TOLV_LVDS_TX_VOD_SETTING = "vod_setting";
inline constexpr const char* WYS_TOLV_LVDS_TX_DIFFERENTIAL_DRIVE = "differential_drive";
inline constexpr const char* WYS_OBRUM_LVDS_RX_ENABLE_SOFT_CDR = "enable_soft_cdr_mode";
inline constexpr const char* WYS_OBRUM_LVDS_RX_ENABLE_DPA_INITIAL_PHASE_SELECTION = "enable_dpa_initial_phase_selection";
inline constexpr const char* WYS_OBRUM_LVDS_RX_ENABLE_DPA_ALIGN_TO_RISING_EDGE_ONLY = "enable_dpa_align_to_rising_edge_only";
inline constexpr const char* WYS_OBRUM_LVDS_RX_IS_NEGATIVE_PPM_DRIFT = "is_negative_ppm_drift";
inline constexpr const char* WYS_OBRUM_LVDS_RX_DPA_CLOCK_OUTPUT_PHASE_SHIFT = "dpa_clock_output_phase_shift";
inline constexpr const char* WYS_OBRUM_LVDS_RX_DPA_INITIAL_PHASE_VALUE = "dpa_initial_phase_value";
inline constexpr const char* WYS_OBRUM_LVDS_RX_NET_PPM_VARIATION = "net_ppm_variation";
inline constexpr const char* WYS_OBRUM_LVDS_RX_INPUT_PATH_DELAY_ENGINEERING_BITS = "rx_input_path_delay_engineering_bits";
inline constexpr const char* WYS_OBRUM_LVDS_TX_ENABLE_DPACLK_TO_LVDSOUT = "enable_dpaclk_to_lvdsout";
inline constexpr const char* WYS_OBRUM_LVDS_TX_OUTPUT_PATH_DELAY_ENGINEERING_BITS = "tx_output_path_delay_engineering_bits";

// Clock and PLL values of the earlier transceiver family's clock units
// (compared without regard to case by the callers).
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_IQ0 = "iq0";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_IQ1 = "iq1";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_IQ2 = "iq2";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_IQ3 = "iq3";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_IQ4 = "iq4";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_PLD_CRU_CLK = "pld_cru_clk";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_PLD_CLK = "pld_clk";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_REFCLK0 = "refclk0";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_REFCLK1 = "refclk1";
inline constexpr const char* WYS_TOVRENIIGX_CLK_VALUE_CMU_DIV_CLK = "cmu_div_clk";
inline constexpr const char* WYS_TOVRENIIGX_PLL_VALUE_PLL0 = "pll0";
inline constexpr const char* WYS_TOVRENIIGX_PLL_VALUE_PLL1 = "pll1";
inline constexpr const char* WYS_TOVRENIIGX_PLL_VALUE_PLL2 = "pll2";

// Parameters and values of the remote-update blocks, DLLs, terminations and
// clock buffers of earlier families (compared without regard to case by the
// callers).
inline constexpr const char* WYS_OPERATION_MODE = "operation_mode";
inline constexpr const char* WYS_DVN_RU_OPERATION_MODE_REMOTE = "remote";
inline constexpr const char* WYS_DVN_RU_OPERATION_MODE_LOCAL = "local";
inline constexpr const char* WYS_DVN_RU_OPERATION_MODE_ACTIVE_SERIAL_REMOTE = "active_serial_remote";
inline constexpr const char* WYS_DVN_RU_SIM_INIT_CONFIG = "sim_init_config";
inline constexpr const char* WYS_DVN_RU_SIM_INIT_CONFIG_FACTORY = "factory";
inline constexpr const char* WYS_DVN_RU_SIM_INIT_CONFIG_APPLICATION = "application";
inline constexpr const char* WYS_DVN_RU_SIM_INIT_WATCHDOG_VALUE = "sim_init_watchdog_value";
inline constexpr const char* WYS_DVN_RU_SIM_INIT_PAGE_SELECT = "sim_init_page_select";
inline constexpr const char* WYS_DVN_RU_SIM_INIT_STATUS = "sim_init_status";
inline constexpr const char* WYS_DVN_DLL_PHASE_SHIFT = "phase_shift";
inline constexpr const char* WYS_DVN_DLL_INPUT_FREQUENCY = "input_frequency";
inline constexpr const char* WYS_TOLV_DLL_INPUT_FREQUENCY = "input_frequency";
inline constexpr const char* WYS_DVN_DLL_SIM_VALID_LOCK = "sim_valid_lock";
inline constexpr const char* WYS_DVN_DLL_SIM_INVALID_LOCK = "sim_invalid_lock";
inline constexpr const char* WYS_TOLV_DLL_DELAY_CHAIN_LENGTH = "delay_chain_length";
inline constexpr const char* WYS_TOLV_DLL_DELAY_BUFFER_MODE = "delay_buffer_mode";
inline constexpr const char* WYS_TOLV_DLL_DELAYCTRLOUT_MODE = "delayctrlout_mode";
inline constexpr const char* WYS_TOLV_DLL_DELAYCTRLOUT_NORMAL = "normal";
inline constexpr const char* WYS_TOLV_DLL_DELAYCTRLOUT_STATIC = "static";
inline constexpr const char* WYS_TOLV_DLL_DELAYCTRLOUT_TEST = "test";
inline constexpr const char* WYS_TOLV_DLL_STATIC_DELAY_CTRL = "static_delay_ctrl";
inline constexpr const char* WYS_TOLV_DLL_OFFSETCTRLOUT_MODE = "offsetctrlout_mode";
inline constexpr const char* WYS_TOLV_DLL_OFFSETCTRLOUT_STATIC = "static";
inline constexpr const char* WYS_TOLV_DLL_STATIC_OFFSET = "static_offset";
inline constexpr const char* WYS_TOLV_DLL_JITTER_REDUCTION = "jitter_reduction";
inline constexpr const char* WYS_TOLV_DLL_USE_UPNDNIN = "use_upndnin";
inline constexpr const char* WYS_TOLV_DLL_USE_UPNDNINCLKENA = "use_upndninclkena";
inline constexpr const char* WYS_TOLV_DLL_SIM_LOOP_INTRINSIC_DELAY = "sim_loop_intrinsic_delay";
inline constexpr const char* WYS_TOLV_DLL_SIM_LOOP_DELAY_INCREMENT = "sim_loop_delay_increment";
inline constexpr const char* WYS_TOLV_DLL_SIM_VALID_LOCKCOUNT = "sim_valid_lockcount";
inline constexpr const char* WYS_TOLV_RUNTIME_CONTROL = "runtime_control";
inline constexpr const char* WYS_TOLV_USE_CORE_CONTROL = "use_core_control";
inline constexpr const char* WYS_TOLV_PULLUP_CONTROL_TO_CORE = "pullup_control_to_core";
inline constexpr const char* WYS_TOLV_USE_HIGH_VOLTAGE_COMPARE = "use_high_voltage_compare";
inline constexpr const char* WYS_TOLV_USE_BOTH_COMPARES = "use_both_compares";
inline constexpr const char* WYS_TOLV_HALF_RATE_CLOCK = "half_rate_clock";
inline constexpr const char* WYS_TOLV_POWER_DOWN = "power_down";
inline constexpr const char* WYS_TOLV_LEFT_SHIFT = "left_shift";
inline constexpr const char* WYS_TOLV_TEST_MODE = "test_mode";
inline constexpr const char* WYS_TOLV_PULLUP_ADDER = "pullup_adder";
inline constexpr const char* WYS_TOLV_PULLDOWN_ADDER = "pulldown_adder";
inline constexpr const char* WYS_TOLV_CLKBUF_CLOCK_TYPE = "clock_type";
inline constexpr const char* WYS_TOLV_CLKBUF_AUTO = "auto";
inline constexpr const char* WYS_TOLV_CLKBUF_GCLK = "global_clock";
inline constexpr const char* WYS_TOLV_CLKBUF_GCLK_INTERNAL = "global_clock_internal";
inline constexpr const char* WYS_TOLV_CLKBUF_LCLK = "regional_clock";
inline constexpr const char* WYS_TOLV_CLKBUF_LCLK_INTERNAL = "regional_clock_internal";
inline constexpr const char* WYS_TOLV_CLKBUF_EXTCLK = "external_clock";
inline constexpr const char* WYS_TOLV_CLKBUF_EXTCLK_INTERNAL = "external_clock_internal";
inline constexpr const char* WYS_TOLV_CLKBUF_SIDE_CLK = "side_clock";
inline constexpr const char* WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL = "side_clock_internal";

// Logic cells of the dvn, vbt and pendra-II families: operation mode, sum
// input, synchronous and register-cascade modes.
inline constexpr const char* WYS_DV_LCELL_OPER_VALUE_NORMAL = "normal";
inline constexpr const char* WYS_DV_LCELL_OPER_VALUE_ARITHMETIC = "arithmetic";
inline constexpr const char* WYS_DV_LCELL_PACKED_MODE = "packed";
inline constexpr const char* WYS_DVN_LCELL_SUM_LUTC_INPUT = "sum_lutc_input";
inline constexpr const char* WYS_DVN_LCELL_SUM_DATAC = "datac";
inline constexpr const char* WYS_DVN_LCELL_SUM_QFBK = "qfbk";
inline constexpr const char* WYS_DVN_LCELL_SUM_CIN = "cin";
inline constexpr const char* WYS_DVN_LCELL_SYNCH_MODE = "synch_mode";
inline constexpr const char* WYS_DVN_LCELL_REG_CASCADE_MODE = "register_cascade_mode";

// The DQS path of the tolv I/O element and its output modes.
inline constexpr const char* WYS_TOLV_IO_DQS_OUT_MODE = "dqs_out_mode";
inline constexpr const char* WYS_BYPASS = "bypass";
inline constexpr const char* WYS_DELAY_CHAIN1 = "delay_chain1";
inline constexpr const char* WYS_DELAY_CHAIN2 = "delay_chain2";
inline constexpr const char* WYS_DELAY_CHAIN3 = "delay_chain3";
inline constexpr const char* WYS_DELAY_CHAIN4 = "delay_chain4";
inline constexpr const char* WYS_TOLV_IO_DQS_DELAY_BUFFER_MODE = "dqs_delay_buffer_mode";
inline constexpr const char* WYS_TOLV_IO_DQS_EDGE_DETECT_ENABLE = "dqs_edge_detect_enable";
inline constexpr const char* WYS_TOLV_IO_DQS_CTRL_LATCH_ENABLE = "dqs_ctrl_latch_enable";
inline constexpr const char* WYS_TOLV_IO_DQS_PHASE_SHIFT = "dqs_phase_shift";
inline constexpr const char* WYS_TOLV_IO_DQS_INPUT_FREQUENCY = "dqs_input_frequency";
inline constexpr const char* WYS_TOLV_IO_DFT_DELAYCTRL_SELECT = "dft_delayctrl_select";
inline constexpr const char* WYS_TOLV_IO_SIM_DQS_INTRINSIC_DELAY = "sim_dqs_intrinsic_delay";
inline constexpr const char* WYS_TOLV_IO_SIM_DQS_DELAY_INCREMENT = "sim_dqs_delay_increment";
inline constexpr const char* WYS_TOLV_IO_SIM_DQS_OFFSET_INCREMENT = "sim_dqs_offset_increment";

// The pendra-II clock buffer, clock delay controls and I/O element.
inline constexpr const char* WYS_PENDRAII_CLKBUF_ENA_REGISTER_MODE = "ena_register_mode";
inline constexpr const char* WYS_PENDRAII_CLKBUF_NONE = "none";
inline constexpr const char* WYS_PENDRAII_CLKBUF_FALLING_EDGE = "falling_edge";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_USES_CALIBRATION = "uses_calibration";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_USE_NEW_STYLE_DQ_DETECTION = "use_new_style_dq_detection";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE = "delay_chain_mode";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC = "dynamic";
inline constexpr const char* WYS_STATIC = "static";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN = "delay_chain";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_BEHAVIORAL_SIM_DELAY = "behavioral_sim_delay";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_15_0 = "delay_ctrl_sim_delay_15_0";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_31_16 = "delay_ctrl_sim_delay_31_16";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_47_32 = "delay_ctrl_sim_delay_47_32";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_63_48 = "delay_ctrl_sim_delay_63_48";
inline constexpr const char* WYS_PENDRAII_CLK_DELAY_CTRL_TAN_DELAY_UNDER_DELAY_CTRL_SIGNAL =
    "tan_delay_under_delay_ctrl_signal";
inline constexpr const char* WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN = "use_differential_in";

// Operation modes of block memories that use port B, and the data-width
// parameters of the two ports.
inline constexpr const char* WYS_DV_EC_MODE_VALUE_DUAL_PORT = "dual_port";
inline constexpr const char* WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT = "bidir_dual_port";
inline constexpr const char* WYS_KORBU_EC_MODE_VALUE_QUAD_PORT = "quad_port";
inline constexpr const char* WYS_DVN_EC_PORT_A_DATA_WIDTH = "port_a_data_width";
inline constexpr const char* WYS_DVN_EC_PORT_B_DATA_WIDTH = "port_b_data_width";

// The data-width parameter of LUT-based memories.
inline constexpr const char* WYS_LUTRAM_DATA_WIDTH = "data_width";

enum WYS_PORT_FLAG : std::uint8_t
{
    WYS_PORT_FLAG_DEFAULT_GND = 0x01,
    WYS_PORT_FLAG_DEFAULT_VCC = 0x02,
    WYS_PORT_FLAG_VARIABLE_WIDTH = 0x20,
};

// A parameter type of the vocabulary (0 .. 87303); WYS_PARAM_TYPE_NONE means
// "no such parameter".
enum WYS_PARAM_TYPE : std::int32_t
{
    WYS_PARAM_TYPE_NONE = 87304,
    // Holder parameters of the LUT-RAMs.
    WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM = 1112,
    WYS_PARAM_MEM_INIT_CONTENT_ENUM = 2235,
    WYS_PARAM_DATA_WIDTH_ENUM = 2445,
    WYS_PARAM_FIRST_ADDRESS_ENUM = 3068,
    WYS_PARAM_FIRST_BIT_NUMBER_ENUM = 3069,
    WYS_PARAM_LAST_ADDRESS_ENUM = 7283,
    WYS_PARAM_LOGICAL_RAM_DEPTH_ENUM = 7386,
    WYS_PARAM_LOGICAL_RAM_NAME_ENUM = 7388,
    WYS_PARAM_LOGICAL_RAM_NAME_ID_ENUM = 7389,
    WYS_PARAM_LOGICAL_RAM_WIDTH_ENUM = 7390,
    WYS_PARAM_MEM_INIT_FILE_ENUM = 7781,
    WYS_PARAM_PORT_B_DATA_OUT_CLEAR_ENUM = 11331,
    WYS_PARAM_PORT_B_DATA_OUT_CLOCK_ENUM = 11332,
    WYS_PARAM_LUTRAM_FLAGS_ENUM = 11537,
};

enum WYS_PARAM_DATA_TYPE : std::int32_t
{
    WYS_PARAM_DATA_INTEGER = 1,
    WYS_PARAM_DATA_STRING = 2,
};

// A parameter named by symbol. Some parameters of a type have no id: the
// vocabulary knows them by name alone (their row's id is WYS_PARAM_TYPE_NONE)
// and answers for them through the queries by symbol.
using WYS_PARAM_SYMBOL = VLSYM_SCOPED_SYMBOL<WYS_PARAM_NAMESPACE>;

namespace WYS_PARAM_SYMBOLS {
// The parameter that names the logical memory an atom belongs to.
WYS_PARAM_SYMBOL logical_name_id();
}  // namespace WYS_PARAM_SYMBOLS

class WYS_PORT_MAP_ROW
{
public:
    using INPUT_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE>;
    using OUTPUT_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>;

    // An input row: its symbol is the port type's symbol.
    static WYS_PORT_MAP_ROW input(DB_INPUT_PORT_TYPE port, int width, std::uint8_t flags = 0);
    static WYS_PORT_MAP_ROW output(DB_OUTPUT_PORT_TYPE port, int width, std::uint8_t flags = 0);

    int get_port_enum() const { return m_port_enum; }
    DB_INPUT_PORT_TYPE get_input_port_type() const { return DB_INPUT_PORT_TYPE(m_port_enum); }
    DB_OUTPUT_PORT_TYPE get_output_port_type() const { return DB_OUTPUT_PORT_TYPE(m_port_enum); }
    int get_direction() const { return m_direction; }
    bool is_input() const { return m_direction == 0; }
    bool is_output() const { return m_direction == 1; }
    std::int32_t get_width() const { return m_width; }
    std::uint8_t get_flags() const { return m_flags; }
    bool default_gnd() const { return m_flags & WYS_PORT_FLAG_DEFAULT_GND; }
    bool default_vcc() const { return m_flags & WYS_PORT_FLAG_DEFAULT_VCC; }
    bool is_variable_width() const { return m_flags & WYS_PORT_FLAG_VARIABLE_WIDTH; }
    INPUT_SYMBOL get_iport_symbol() const { return m_iport_symbol; }
    OUTPUT_SYMBOL get_oport_symbol() const { return m_oport_symbol; }
    // The port's name as messages quote it ("datain"); the null symbol until named.
    VLSYM get_name() const { return m_name; }
    // An input row may stand for a bus (code 2); the direction stays as it is.
    bool is_bus() const { return m_bus; }
    WYS_PORT_MAP_ROW& set_bus()
    {
        m_bus = true;
        return *this;
    }
    WYS_PORT_MAP_ROW& set_name(const char* name)
    {
        m_name = VLSYM(name);
        return *this;
    }

private:
    WYS_PORT_MAP_ROW(int port_enum, int direction, std::int32_t width, std::uint8_t flags);

    VLSYM m_name;
    int m_port_enum = 0;
    int m_direction = 0;
    std::int32_t m_width = 0;
    std::uint8_t m_flags = 0;
    bool m_bus = false;
    INPUT_SYMBOL m_iport_symbol;
    OUTPUT_SYMBOL m_oport_symbol;
};

// One value of an enumerated parameter and the mode bit it selects
// (GNX_WYSIWYG_NUM_BITS: none).
struct WYS_LEGAL_VALUE
{
    std::string value;
    GNX_WYSIWYG_BITS_ENUM mode_bit = GNX_WYSIWYG_NUM_BITS;
};

// One parameter of an atom type.
struct WYS_PARAM_ROW
{
    std::string name;                  // matched without regard to case
    WYS_PARAM_TYPE id = WYS_PARAM_TYPE_NONE;  // none: known by name (symbol) only
    WYS_PARAM_DATA_TYPE data_type = WYS_PARAM_DATA_STRING;
    std::vector<std::string> valid_values;  // empty: any value; a value's meaning is its index
    std::string default_str;
    int default_int = 0;
    int default_enum_val = -1;
    // The values of an enumerated parameter with their mode bits, in table
    // order (the default is not among them); empty: not enumerated.
    std::vector<WYS_LEGAL_VALUE> legal_values;
    std::string valid_value_desc;  // how the valid values are described to the user
    bool hidden = false;           // settable away from its default only while its switch is on
    std::string hidden_ini_name;   // that switch
};

// A value record of the enumerated parameters, and of a type's mode-select
// records: the parameter's name, the value's name, a port (always 0 here)
// and the mode bit the value selects.
struct GNX_WYSIWYG_MODESEL_PORT
{
    const char* param_name;
    const char* value_name;
    std::int32_t port;
    GNX_WYSIWYG_BITS_ENUM mode_bit;
};

// A parameter of a type's parameter table: its value records (number_of_values
// of them; 0 for a parameter that is not enumerated) and its default text
// ("" when the parameter must be given).
struct WYS_PARAM
{
    const GNX_WYSIWYG_MODESEL_PORT* legal_values;
    std::int32_t number_of_values;
    const char* default_value;
};

// One port's entry of a type's port map: its name (the null symbol when the
// row has none, or when the map has no row for the port), its port type, its
// width (0 without a row) and its direction code (0 input, 1 output, 2 an
// input row that stands for a bus; 0 without a row).
struct GNX_WYSIWYG_PORT_MAP
{
    VLSYM port_name;
    std::int32_t port_type_index = 0;
    std::int32_t width = 0;
    std::int32_t direction = 0;
};

class WYS_INFO
{
public:
    // Port map: the rows (null when there are none) and their count.
    static const WYS_PORT_MAP_ROW* get_port_map(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    static std::int32_t get_port_map_size(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    // The number of port-map rows that describe inputs of fixed order (as set;
    // the count of input rows when not set).
    static std::int32_t get_maximum_input(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    // The number of port-map rows, after the inputs, that describe outputs (as
    // set; the count of output rows when not set).
    static std::int32_t get_max_add_output(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    // Whether an output port of the type may be tapped (true unless set otherwise).
    static bool is_port_tappable(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port, DEV_PHYS_IMPL_ENUM impl);

    // The type's name: as set, else the device-symbol library's type name
    // ("tovrenv_lcell_comb"), else "". Never null; valid until the next reset.
    static const char* get_string_name(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    // The debug text of an output port type: the device symbols' enumerator
    // text ("DB_DATA_OUT"). Never null.
    static const char* get_output_port_debug_string(DB_OUTPUT_PORT_TYPE port);

    // The first row of an input (output) port; without one: null name, the
    // unknown port type, width 0.
    static GNX_WYSIWYG_PORT_MAP get_input_port_map_value(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port,
                                                         DEV_PHYS_IMPL_ENUM impl);
    static GNX_WYSIWYG_PORT_MAP get_output_port_map_value(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                                          DEV_PHYS_IMPL_ENUM impl);

    // Default values of inputs (see the file comment for the answers of what nobody set).
    static bool has_explicit_default_values(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    static bool use_generic_port_dv_handler(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, DEV_PHYS_IMPL_ENUM impl);
    static bool disconnect_port_if_using_dv(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, DEV_PHYS_IMPL_ENUM impl);
    static bool user_must_connect_port(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, DEV_PHYS_IMPL_ENUM impl);

    // Parameters.
    static WYS_PARAM_TYPE get_param_type_for_string(GNX_WYSIWYG_TYPE type, const char* name, DEV_PHYS_IMPL_ENUM impl);
    static bool is_param_defined(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl);
    static bool param_has_valid_values(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl);
    static int get_param_valid_set_size(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl);
    // An integer parameter without a list of values counts as having legal
    // values: the decimal 32-bit integers, each meaning its own number.
    // True when `value` is legal for the parameter (any value when it has no
    // list); writes the value's index in the list as its meaning (-1 without a
    // list, the number for an integer parameter).
    static bool param_value_validate(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, const char* value,
                                     int& meaning, DEV_PHYS_IMPL_ENUM impl);
    static int get_param_default_int(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl);
    static int get_param_default_enum_val(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl);
    // "" for an unknown parameter.
    static const char* get_param_default_str(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl);
    static WYS_PARAM_DATA_TYPE get_param_data_type(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param,
                                                   DEV_PHYS_IMPL_ENUM impl);
    // The same queries of a parameter named by symbol: the type's parameter
    // whose name is the symbol's text (with or without an id).
    static bool is_param_defined(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param, DEV_PHYS_IMPL_ENUM impl);
    static bool param_has_valid_values(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param, DEV_PHYS_IMPL_ENUM impl);
    static int get_param_valid_set_size(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param, DEV_PHYS_IMPL_ENUM impl);
    static bool param_value_validate(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param, const char* value, int& meaning,
                                     DEV_PHYS_IMPL_ENUM impl);
    static int get_param_default_int(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param, DEV_PHYS_IMPL_ENUM impl);
    static int get_param_default_enum_val(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param, DEV_PHYS_IMPL_ENUM impl);
    static const char* get_param_default_str(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param, DEV_PHYS_IMPL_ENUM impl);
    static WYS_PARAM_DATA_TYPE get_param_data_type(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param,
                                                   DEV_PHYS_IMPL_ENUM impl);

    // The ids of the type's parameters in table order, ended by
    // WYS_PARAM_TYPE_NONE (parameters known by name only are not listed).
    static const WYS_PARAM_TYPE* get_param_support_list(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    // The parameter's name, its description of the valid values, whether it
    // is hidden and the switch that allows it; "" (false) for an unknown id.
    static const char* get_string_for_param_type(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param,
                                                 DEV_PHYS_IMPL_ENUM impl);
    static const char* get_param_valid_value_desc(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param,
                                                  DEV_PHYS_IMPL_ENUM impl);
    static bool get_param_hidden_flag(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl);
    static const char* get_param_hidden_ini_name(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param,
                                                 DEV_PHYS_IMPL_ENUM impl);
    // The parameter table (one record per parameter row, in table order) and
    // the mode-select records (the value records of all of them, in table
    // order); null and 0 for a type without parameters. Valid until the
    // type's parameters are set again or the vocabulary is reset.
    static const WYS_PARAM* get_params(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    static std::int32_t get_params_size(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    static const GNX_WYSIWYG_MODESEL_PORT* get_modesel_port(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);
    static std::int32_t get_modesel_port_size(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl);

    // ---- data (tests and fixtures) ----
    static void set_port_map(GNX_WYSIWYG_TYPE type, std::vector<WYS_PORT_MAP_ROW> rows);
    static void set_port_map_size(GNX_WYSIWYG_TYPE type, std::int32_t size);
    static void set_maximum_input(GNX_WYSIWYG_TYPE type, std::int32_t count);
    static void set_max_add_output(GNX_WYSIWYG_TYPE type, std::int32_t count);
    static void set_port_tappable(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port, bool tappable);
    static void set_params(GNX_WYSIWYG_TYPE type, std::vector<WYS_PARAM_ROW> params);
    static void set_string_name(GNX_WYSIWYG_TYPE type, std::string name);
    static void set_has_explicit_default_values(GNX_WYSIWYG_TYPE type, bool value);
    static void set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, bool value);
    static void set_disconnect_port_if_using_dv(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, bool value);
    static void set_user_must_connect_port(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, bool value);

    static void reset_for_tests();
};

// The channel-width parameter of LVDS atoms, and the operation-mode value of
// an embedded-processor memory that uses both ports.
inline constexpr const char* WYS_ZUMBER_LVDS_CHANNEL_WIDTH = "channel_width";
// The transceiver channel atoms of earlier families: their parameters, named
// as their messages quote them, and the values they compare with (the plain
// true, false and none are in wys_memory_vocabulary.h).
inline constexpr const char* WYS_CHANNEL_WIDTH = "CHANNEL_WIDTH";
inline constexpr const char* WYS_RUN_LENGTH = "RUN_LENGTH";
inline constexpr const char* WYS_DVN_CDR_CHANNEL_NUM = "CHANNEL_NUM";
inline constexpr const char* WYS_DVN_CDR_RUN_LENGTH_ENABLE = "RUN_LENGTH_ENABLE";
inline constexpr const char* WYS_DVN_CDR_USE_8B_10B_MODE = "USE_8B_10B_MODE";
inline constexpr const char* WYS_DVN_CDR_USE_DOUBLE_DATA_MODE = "USE_DOUBLE_DATA_MODE";
inline constexpr const char* WYS_DVN_CDR_USE_RATE_MATCH_FIFO = "USE_RATE_MATCH_FIFO";
inline constexpr const char* WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE = "RATE_MATCHING_FIFO_MODE";
inline constexpr const char* WYS_DVN_CDR_USE_CHANNEL_ALIGN = "USE_CHANNEL_ALIGN";
inline constexpr const char* WYS_DVN_CDR_USE_SYMBOL_ALIGN = "USE_SYMBOL_ALIGN";
inline constexpr const char* WYS_DVN_CDR_USE_AUTO_BIT_SLIP = "USE_AUTO_BIT_SLIP";
inline constexpr const char* WYS_DVN_CDR_SYNCHRONIZATION_MODE = "SYNCHRONIZATION_MODE";
inline constexpr const char* WYS_DVN_CDR_ALIGN_PATTERN = "ALIGN_PATTERN";
inline constexpr const char* WYS_DVN_CDR_ALIGN_PATTERN_LENGTH = "ALIGN_PATTERN_LENGTH";
inline constexpr const char* WYS_DVN_CDR_INFINIBAND_INVALID_CODE = "INFINIBAND_INVALID_CODE";
inline constexpr const char* WYS_DVN_CDR_DISPARITY_MODE = "DISPARITY_MODE";
inline constexpr const char* WYS_DVN_CDR_CLK_OUT_MODE_REFERENCE = "CLK_OUT_MODE_REFERENCE";
inline constexpr const char* WYS_DVN_CDR_CRUCLK_MULTIPLIER = "CRUCLK_MULTIPLIER";
inline constexpr const char* WYS_DVN_CDR_CRUCLK_PERIOD = "CRUCLK_PERIOD";
inline constexpr const char* WYS_DVN_CDR_USE_CRUCLK_DIVIDER = "USE_CRUCLK_DIVIDER";
inline constexpr const char* WYS_DVN_CDR_USE_PARALLEL_FEEDBACK = "USE_PARALLEL_FEEDBACK";
inline constexpr const char* WYS_DVN_CDR_USE_POST8B10B_FEEDBACK = "USE_POST8B10B_FEEDBACK";
inline constexpr const char* WYS_DVN_CDR_SEND_REVERSE_PARALLEL_FEEDBACK = "SEND_REVERSE_PARALLEL_FEEDBACK";
inline constexpr const char* WYS_DVN_CDR_USE_SELF_TEST_MODE = "USE_SELF_TEST_MODE";
inline constexpr const char* WYS_DVN_CDR_USE_EQUALIZER_CTRL_SIGNAL = "USE_EQUALIZER_CTRL_SIGNAL";
inline constexpr const char* WYS_DVN_CDR_USE_VCO_BYPASS = "USE_VCO_BYPASS";
inline constexpr const char* WYS_DVN_CDR_FORCE_SIGNAL_DETECT = "FORCE_SIGNAL_DETECT";
inline constexpr const char* WYS_DVN_CDR_ENABLE_DC_COUPLING = "ENABLE_DC_COUPLING";
inline constexpr const char* WYS_DVN_CDR_EQUALIZER_CTRL_SETTING = "EQUALIZER_CTRL_SETTING";
inline constexpr const char* WYS_DVN_CDR_SIGNAL_THRESHOLD_SELECT = "SIGNAL_THRESHOLD_SELECT";
inline constexpr const char* WYS_DVN_CDR_BANDWIDTH_TYPE = "BANDWIDTH_TYPE";
inline constexpr const char* WYS_DVN_CDR_SELF_TEST_MODE = "SELF_TEST_MODE";
inline constexpr const char* WYS_DVN_CDR_FOR_ENGINEERING_SAMPLE_DEVICE = "FOR_ENGINEERING_SAMPLE_DEVICE";
inline constexpr const char* WYS_DVN_CDR_USE_FIFO_MODE = "USE_FIFO_MODE";
inline constexpr const char* WYS_DVN_CDR_FORCE_DISPARITY_MODE = "FORCE_DISPARITY_MODE";
inline constexpr const char* WYS_DVN_CDR_TRANSMIT_PROTOCOL = "TRANSMIT_PROTOCOL";
inline constexpr const char* WYS_DVN_CDR_USE_VOD_CTRL_SIGNAL = "USE_VOD_CTRL_SIGNAL";
inline constexpr const char* WYS_DVN_CDR_USE_PREEMPHASIS_CTRL_SIGNAL = "USE_PREEMPHASIS_CTRL_SIGNAL";
inline constexpr const char* WYS_DVN_CDR_USE_REVERSE_PARALLEL_FEEDBACK = "USE_REVERSE_PARALLEL_FEEDBACK";
inline constexpr const char* WYS_DVN_CDR_VOD_CTRL_SETTING = "VOD_CTRL_SETTING";
inline constexpr const char* WYS_DVN_CDR_PREEMPHASIS_CTRL_SETTING = "PREEMPHASIS_CTRL_SETTING";
inline constexpr const char* WYS_DVN_CDR_TERMINATION = "TERMINATION";
inline constexpr const char* WYS_DVN_CDR_ALLOW_KXB_MERGING = "ALLOW_KXB_MERGING";
inline constexpr const char* WYS_DVN_CDR_USE_CONTINUOUS_CALIBRATION_MODE = "USE_CONTINUOUS_CALIBRATION_MODE";
inline constexpr const char* WYS_DVN_CDR_USE_RX_CALIBRATION_STATUS = "USE_RX_CALIBRATION_STATUS";
inline constexpr const char* WYS_DVN_CDR_USE_GLOBAL_SERIAL_LOOPBACK = "USE_GLOBAL_SERIAL_LOOPBACK";
inline constexpr const char* WYS_DVN_CDR_ENABLE_RX_CALIBRATION_TEST_WRITE = "ENABLE_RX_CALIBRATION_TEST_WRITE";
inline constexpr const char* WYS_DVN_CDR_ENABLE_TX_CALIBRATION_TEST_WRITE = "ENABLE_TX_CALIBRATION_TEST_WRITE";
inline constexpr const char* WYS_DVN_CDR_MODE_IS_XAUI = "MODE_IS_XAUI";
inline constexpr const char* WYS_DVN_CDR_DIGITAL_TEST_OUTPUT_SELECT = "DIGITAL_TEST_OUTPUT_SELECT";
inline constexpr const char* WYS_DVN_CDR_ANALOG_TEST_OUTPUT_SELECT = "ANALOG_TEST_OUTPUT_SELECT";
inline constexpr const char* WYS_DVN_CDR_ANALOG_TEST_OUTPUT_CHANNEL_SELECT = "ANALOG_TEST_OUTPUT_CHANNEL_SELECT";
inline constexpr const char* WYS_DVN_CDR_RX_PPM_SETTING_0 = "RX_PPM_SETTING_0";
inline constexpr const char* WYS_DVN_CDR_RX_PPM_SETTING_1 = "RX_PPM_SETTING_1";
inline constexpr const char* WYS_DVN_CDR_RX_CALIBRATION_TEST_WRITE_VALUE = "RX_CALIBRATION_TEST_WRITE_VALUE";
inline constexpr const char* WYS_DVN_CDR_TX_CALIBRATION_TEST_WRITE_VALUE = "TX_CALIBRATION_TEST_WRITE_VALUE";
inline constexpr const char* WYS_DVN_PLL_LOW = "LOW";
inline constexpr const char* WYS_DVN_PLL_HIGH = "HIGH";
inline constexpr const char* WYS_DVN_CDR_NEW_LOW = "NEW_LOW";
inline constexpr const char* WYS_DVN_CDR_NEW_MEDIUM = "NEW_MEDIUM";
inline constexpr const char* WYS_DVN_CDR_NEW_HIGH = "NEW_HIGH";
inline constexpr const char* WYS_DVN_CDR_GIGE = "GIGE";
inline constexpr const char* WYS_DVN_CDR_XAUI = "XAUI";
inline constexpr const char* WYS_ZUMBER_XRAM_MODE_VALUE_DUAL_PORT = "dual_port";

// Parameters of the earlier families' PLLs and the values the usage tests
// compare them with (without regard to case).
inline constexpr const char* WYS_DVN_PLL_TYPE = "pll_type";
inline constexpr const char* WYS_DVN_PLL_FAST = "fast";
inline constexpr const char* WYS_DVN_PLL_COMPENSATE_CLOCK = "compensate_clock";
inline constexpr const char* WYS_DVN_PLL_LVDSCLK = "lvdsclk";
