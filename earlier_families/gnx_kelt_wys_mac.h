#pragma once
// The DSP blocks of earlier device families: the multiplier
// (GNX_KELT_WYSIWYG_MAC_MULT, node kind 33) and the output block that follows
// it (GNX_KELT_WYSIWYG_MAC_OUT, node kind 34: adders, accumulator, rounding,
// saturation, chain-out and loopback). The output block's type is its
// multiplier's type plus one.
//
// Both exist only as loaded objects: the atom base constructor refuses types
// from 10000, so the typed constructors and clone_node stop in its internal
// error. Their later steps (options, port-map check, widths, output terms) are
// private operations that the tests reach through the test access.
//
// Each class's sweep step (mls_sweep) runs its fix-up (do_fix_up), which ties
// needed but undriven control inputs to a constant, releases inputs and
// registers of features not in use, disconnects unused clock, enable and
// clear bits, removes bits beyond the widths and, for a multiplier with one
// all-zero operand, ties the other operand to GND. A condition only a loaded
// file decides (no operation-mode bit, a register index beyond the block's
// signals, a missing operand term) leaves the atom unchanged with a debug line.
//
// The stored fields of both classes are one table (gnx_kelt_wys_mac_fields.h).

#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wys_mac_fields.h"

#include <orvo_netbase/gnx_mac_enums.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

class GNX_KELT_HIERARCHY;
class GNX_KELT_NETLIST;
struct GNX_KELT_WYSIWYG_MAC_TEST_ACCESS;

// Register roles of the register tables.
enum GNX_KELT_MAC_REG_ROLE : std::uint8_t
{
    GNX_KELT_MAC_REG_NONE,
    GNX_KELT_MAC_REG_IN_CLOCK,
    GNX_KELT_MAC_REG_IN_CLEAR,
    GNX_KELT_MAC_REG_PIPE_CLOCK,
    GNX_KELT_MAC_REG_PIPE_CLEAR,
    GNX_KELT_MAC_REG_OUTREG_CLOCK,
    GNX_KELT_MAC_REG_OUTREG_CLEAR,
    GNX_KELT_MAC_REG_OUT_CLOCK,
    GNX_KELT_MAC_REG_OUT_CLEAR,
    GNX_KELT_MAC_REG_BANK_CLOCK,
    GNX_KELT_MAC_REG_BANK_CLEAR,
};

// ---- the multiplier ---------------------------------------------------------------

class GNX_KELT_WYSIWYG_MAC_MULT : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (gnx_kelt_wys_mac_pdb.cpp).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_MAC_MULT)
    // As loading makes it: every field 0, every flag clear.
    GNX_KELT_WYSIWYG_MAC_MULT() = default;
    // Stops in the atom base's "Unrecognized wysiwyg type." for every type of the class.
    GNX_KELT_WYSIWYG_MAC_MULT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_MAC_MULT() override = default;

    // ---- node operations ----
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_MAC_MULT* clone, CLONE_TYPE type) const;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    // do_fix_up, then the atom base's sweep; true when either changed something.
    bool mls_sweep(bool quiet) override;
    bool do_fix_up();

    // ---- widths ----
    unsigned get_input_port_width(DB_INPUT_PORT_TYPE port) const;
    void set_input_port_width(DB_INPUT_PORT_TYPE port, unsigned width);
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    void set_output_port_width(DB_OUTPUT_PORT_TYPE port, unsigned width);

    // ---- registers (-1: no register; setters ignore ports without one) ----
    int get_input_port_clock(DB_INPUT_PORT_TYPE port) const;
    int get_input_port_clear(DB_INPUT_PORT_TYPE port) const;
    void set_input_port_clock(DB_INPUT_PORT_TYPE port, int index);
    void set_input_port_clear(DB_INPUT_PORT_TYPE port, int index);
    int get_output_port_clock(DB_OUTPUT_PORT_TYPE port) const;
    int get_output_port_clear(DB_OUTPUT_PORT_TYPE port) const;
    void set_output_port_clock(DB_OUTPUT_PORT_TYPE port, int index);
    void set_output_port_clear(DB_OUTPUT_PORT_TYPE port, int index);
    bool is_input_port_registered(DB_INPUT_PORT_TYPE port) const { return get_input_port_clock(port) != -1; }
    bool is_output_port_registered(DB_OUTPUT_PORT_TYPE port) const { return get_output_port_clock(port) != -1; }
    int get_max_num_reg_control_signals() const;
    // Uses of each clock and clear signal by the block's registers.
    void get_reg_control_usage(std::vector<unsigned>* clocks_used, std::vector<unsigned>* clears_used) const;

    // ---- flags ----
    bool is_bypass_multiplier() const { return m_bypass_multiplier; }
    void set_bypass_multiplier(bool value) { m_bypass_multiplier = value; }
    bool is_dynamic_mode() const { return m_dynamic_mode; }
    void set_dynamic_mode(bool value) { m_dynamic_mode = value; }
    bool is_input_port_internally_grounded(DB_INPUT_PORT_TYPE port) const;
    void set_input_port_internally_grounded(DB_INPUT_PORT_TYPE port, bool value);

    // ---- features of the type ----
    // The feature table by type, for a type no atom carries yet (a conversion's target).
    static bool is_dynamic_scan_chain_type(GNX_WYSIWYG_TYPE type);
    static bool is_data_out_register_type(GNX_WYSIWYG_TYPE type);
    bool is_dynamic_scan_chain_supported() const;
    bool is_loadable_accum_supported() const { return is_dynamic_scan_chain_supported(); }
    bool is_using_rounding() const { return is_dynamic_scan_chain_supported(); }
    bool is_using_saturation() const { return is_dynamic_scan_chain_supported(); }
    bool is_dynamic_mode_supported() const;
    bool is_data_out_register_supported() const;
    bool is_scanoutb_supported() const { return is_data_out_register_supported(); }
    bool is_scanouta_register_supported() const;

private:
    friend struct GNX_KELT_WYSIWYG_MAC_TEST_ACCESS;
    friend class GNX_KELT_WYSIWYG_MAC_OUT;

    GNX_KELT_WYSIWYG_MAC_MULT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned data_out_width,
                              unsigned scan_out_a_width, unsigned scan_out_b_width);
    // Every field at its typed-constructor value (widths 0, registers -1, flags clear).
    void reset_fields();
    // The typed constructor's steps after the atom base: operand widths from the
    // instance's options, checked against the port map, and the derived widths.
    void initialize_widths(const HDB_INSTANCE_NAME* name);
    void create_output_terms();
    bool disconnect_unused_bus_ports(DB_INPUT_PORT_TYPE port);
    bool disconnect_unused_bus_ports(DB_OUTPUT_PORT_TYPE port);
    // Counts the block's register uses; with `strict` an index outside the
    // signals is the internal error, without it the answer is false.
    bool add_clock_clear_usage(std::vector<unsigned>* clocks, std::vector<unsigned>* clears, bool strict) const;
    std::int32_t* register_field(GNX_KELT_MAC_REG_ROLE role, int port);
    const std::int32_t* register_field(GNX_KELT_MAC_REG_ROLE role, int port) const;

    GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_FIELD_MEMBER)
};

// ---- the output block ---------------------------------------------------------------

class GNX_KELT_WYSIWYG_MAC_OUT : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (gnx_kelt_wys_mac_pdb.cpp).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_MAC_OUT)
    GNX_KELT_WYSIWYG_MAC_OUT() = default;
    // Stops in the atom base's "Unrecognized wysiwyg type." for every type of the class.
    GNX_KELT_WYSIWYG_MAC_OUT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_MAC_OUT() override = default;

    // ---- type groups ----
    static bool is_chain_out_type(GNX_WYSIWYG_TYPE type);
    static bool is_loadable_accum_type(GNX_WYSIWYG_TYPE type);
    static bool is_dynamic_add_sub_type(GNX_WYSIWYG_TYPE type);
    static bool is_single_control_type(GNX_WYSIWYG_TYPE type);

    // ---- node operations ----
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    // Copies every field, the four that no operation reads included, so a
    // clone matches its source.
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_MAC_OUT* clone, CLONE_TYPE type) const;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    bool mls_sweep(bool quiet) override;
    bool do_fix_up(GNX_KELT_HIERARCHY* hierarchy);

    // ---- restructuring passes (gnx_kelt_wys_mac_passes.cpp); true when the netlist changed ----
    // A loadable accumulator (mode bit 92) without data A: a load multiplier
    // in bypass drives data A, built after the multiplier behind data B.
    bool fix_up_loadable_accum(GNX_KELT_NETLIST* netlist);
    // A chain-out accumulator (mode bit 92): each empty data port gets a
    // multiplier with all-GND operands shaped as the first driving one.
    bool fix_up_four_mult_accum(GNX_KELT_NETLIST* netlist);
    // A chain-out one-level adder (mode bit 94) narrower than its output: one
    // operand of each multiplier behind data A and B gains a bit (a copy of
    // its top bit when its sign is VCC, GND when GND), and so its product.
    bool fix_up_limited_one_level_adder();
    // A chain-out 36-bit product (mode bit 98) flagged for operand swapping:
    // the four products are rewired and the flag cleared.
    bool fix_up_36_bit_multiplier_with_operand_swapping();

    // ---- widths ----
    unsigned get_input_port_width(DB_INPUT_PORT_TYPE port) const;
    void set_input_port_width(DB_INPUT_PORT_TYPE port, unsigned width);
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    void set_output_port_width(DB_OUTPUT_PORT_TYPE port, unsigned width);

    // ---- registers (-1: no register; setters ignore ports without one) ----
    int get_input_port_clock(DB_INPUT_PORT_TYPE port) const;
    int get_input_port_clear(DB_INPUT_PORT_TYPE port) const;
    void set_input_port_clock(DB_INPUT_PORT_TYPE port, int index);
    void set_input_port_clear(DB_INPUT_PORT_TYPE port, int index);
    int get_pipeline_clock(DB_INPUT_PORT_TYPE port) const;
    int get_pipeline_clear(DB_INPUT_PORT_TYPE port) const;
    void set_pipeline_clock(DB_INPUT_PORT_TYPE port, int index);
    void set_pipeline_clear(DB_INPUT_PORT_TYPE port, int index);
    int get_output_register_clock(DB_INPUT_PORT_TYPE port) const;
    int get_output_register_clear(DB_INPUT_PORT_TYPE port) const;
    void set_output_register_clock(DB_INPUT_PORT_TYPE port, int index);
    void set_output_register_clear(DB_INPUT_PORT_TYPE port, int index);
    // Outputs 3, 487 and 488 use the output register; 102 the second adder's
    // register while chain-out is in use and the switch
    // enable_dsp_overflow_in_chainout_mode is on, else the output register.
    int get_output_port_clock(DB_OUTPUT_PORT_TYPE port) const;
    int get_output_port_clear(DB_OUTPUT_PORT_TYPE port) const;
    void set_output_port_clock(DB_OUTPUT_PORT_TYPE port, int index);
    void set_output_port_clear(DB_OUTPUT_PORT_TYPE port, int index);
    unsigned get_num_output_banks(DB_OUTPUT_PORT_TYPE port) const;
    unsigned get_output_bank_width(DB_OUTPUT_PORT_TYPE port) const;
    // Port 3: bank 0 is the output register, banks 1 to 7 their own fields,
    // a bank above 7 the internal error "invalid output bank". Other ports: the
    // output-port register, whatever the bank.
    int get_output_bank_clock(DB_OUTPUT_PORT_TYPE port, unsigned bank) const;
    int get_output_bank_clear(DB_OUTPUT_PORT_TYPE port, unsigned bank) const;
    void set_output_bank_clock(DB_OUTPUT_PORT_TYPE port, unsigned bank, int index);
    void set_output_bank_clear(DB_OUTPUT_PORT_TYPE port, unsigned bank, int index);
    bool is_input_port_registered(DB_INPUT_PORT_TYPE port) const { return get_input_port_clock(port) != -1; }
    bool is_pipeline_registered(DB_INPUT_PORT_TYPE port) const { return get_pipeline_clock(port) != -1; }
    bool is_output_register_used(DB_INPUT_PORT_TYPE port) const { return get_output_register_clock(port) != -1; }
    bool is_output_port_registered(DB_OUTPUT_PORT_TYPE port) const { return get_output_port_clock(port) != -1; }
    int get_max_num_reg_control_signals() const;
    void get_reg_control_usage(std::vector<unsigned>* clocks_used, std::vector<unsigned>* clears_used) const;

    // ---- inversion and flags ----
    bool is_output_prog_invert(DB_OUTPUT_PORT_TYPE port, unsigned bit) const;
    void set_output_prog_invert(DB_OUTPUT_PORT_TYPE port, unsigned bit, bool value);
    bool is_upgrade_width() const { return m_upgrade_width; }
    void set_upgrade_width(bool value) { m_upgrade_width = value; }
    bool need_operand_swapping_conversion() const { return m_need_operand_swapping_conversion; }
    void set_need_operand_swapping_conversion(bool value) { m_need_operand_swapping_conversion = value; }
    bool need_four_mult_accum_conversion() const { return m_need_four_mult_accum_conversion; }
    void set_need_four_mult_accum_conversion(bool value) { m_need_four_mult_accum_conversion = value; }
    bool is_input_port_forced_to_zero(DB_INPUT_PORT_TYPE port) const;
    void set_input_port_forced_to_zero(DB_INPUT_PORT_TYPE port, bool value);
    bool is_input_port_internally_grounded(DB_INPUT_PORT_TYPE data_port, DB_INPUT_PORT_TYPE sign_port) const;
    void set_input_port_internally_grounded(DB_INPUT_PORT_TYPE data_port, DB_INPUT_PORT_TYPE sign_port, bool value);

    // ---- settings (unlisted ports: adder modes 0, width 15, round mode 1, saturate mode 0) ----
    GNX_MAC_ADDER_MODE_ENUM get_first_adder_mode(DB_INPUT_PORT_TYPE port) const;
    void set_first_adder_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ADDER_MODE_ENUM mode);
    GNX_MAC_ADDER_MODE_ENUM get_second_adder_mode(DB_INPUT_PORT_TYPE port) const;
    void set_second_adder_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ADDER_MODE_ENUM mode);
    unsigned get_round_saturate_width(DB_INPUT_PORT_TYPE port) const;
    void set_round_saturate_width(DB_INPUT_PORT_TYPE port, unsigned width);
    GNX_MAC_ROUND_MODE_ENUM get_round_mode(DB_INPUT_PORT_TYPE port) const;
    void set_round_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_ROUND_MODE_ENUM mode);
    GNX_MAC_SATURATE_MODE_ENUM get_saturate_mode(DB_INPUT_PORT_TYPE port) const;
    void set_saturate_mode(DB_INPUT_PORT_TYPE port, GNX_MAC_SATURATE_MODE_ENUM mode);

    // ---- features of the type ----
    bool is_chain_out_supported() const { return is_chain_out_type(get_wysiwyg_type()); }
    bool is_configurable_rounding_supported() const { return is_chain_out_supported(); }
    bool is_configurable_saturation_supported() const { return is_chain_out_supported(); }
    bool is_configurable_static_adders_supported() const { return is_chain_out_supported(); }
    bool is_double_mode_supported() const { return is_chain_out_supported(); }
    bool is_four_mults_on_accumulator_supported() const { return is_chain_out_supported(); }
    bool is_loopback_supported() const { return is_chain_out_supported(); }
    bool is_one_level_adder_output_limited() const { return is_chain_out_supported(); }
    bool is_operand_swapping_supported() const { return is_chain_out_supported(); }
    bool is_pipeline_register_in_the_mac_out() const { return is_chain_out_supported(); }
    bool is_shift_mode_supported() const { return is_chain_out_supported(); }
    bool is_mixed_modes_in_one_mac_block_supported() const;
    bool is_loadable_accum_supported() const { return is_loadable_accum_type(get_wysiwyg_type()); }
    bool is_using_mult_saturation() const { return is_loadable_accum_supported(); }
    bool is_dynamic_add_sub_supported() const { return is_dynamic_add_sub_type(get_wysiwyg_type()); }
    bool is_dynamic_mode_supported() const;
    bool is_output_prog_invert_supported() const;

    // ---- features of the type and the operation mode ----
    bool is_using_rounding() const;
    bool is_using_saturation() const;
    bool is_using_loadable_accum() const;
    bool is_using_configurable_rounding() const;
    bool is_using_configurable_saturation() const { return is_using_configurable_rounding(); }
    bool is_using_shift_mode() const;
    bool is_using_operand_swapping() const;
    // Mode bit 98 of a chain-out type, with the switch dsp_enable_internal_test_mode on.
    bool is_using_internal_test_mode() const;
    // Chain-out types only. The operation-mode bits decide once processing has
    // set one; a block without any reads the instance's operation-mode option.
    bool is_using_chain_out() const;
    bool is_using_loopback() const;

private:
    friend struct GNX_KELT_WYSIWYG_MAC_TEST_ACCESS;

    GNX_KELT_WYSIWYG_MAC_OUT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned data_out_width,
                             unsigned first_adder_0_width, unsigned first_adder_1_width, unsigned second_adder_width);
    void reset_fields();
    // The typed constructor's steps after the atom base: the nine options,
    // the port-map check and the widths the operation mode gives.
    void initialize_widths(const HDB_INSTANCE_NAME* name);
    void create_output_terms();
    bool disconnect_unused_bus_ports(DB_INPUT_PORT_TYPE port);
    bool disconnect_unused_bus_ports(DB_OUTPUT_PORT_TYPE port);
    bool add_clock_clear_usage(std::vector<unsigned>* clocks, std::vector<unsigned>* clears, bool strict) const;
    bool set_register_unused(DB_INPUT_PORT_TYPE port);
    bool set_pipeline_register_unused(DB_INPUT_PORT_TYPE port);
    bool set_output_register_unused(DB_INPUT_PORT_TYPE port);
    bool set_register_unused(DB_OUTPUT_PORT_TYPE port);
    // Whether the instance's operation-mode option is one of the values.
    bool operation_mode_option_is(std::initializer_list<const char*> values) const;
    // The first of the operation-mode bits 91 to 101 the mode has; 0 without one.
    unsigned operation_mode_bit() const;
    bool overflow_uses_second_adder() const;
    // The clock or clear field behind an output port (null: the port has none).
    std::int32_t* output_port_field(DB_OUTPUT_PORT_TYPE port, bool clock);
    const std::int32_t* output_port_field(DB_OUTPUT_PORT_TYPE port, bool clock) const;
    // The bank's field of port 3; internal error "invalid output bank" above 7.
    std::int32_t* output_bank_field(unsigned bank, bool clock);
    const std::int32_t* output_bank_field(unsigned bank, bool clock) const;
    bool* grounded_flag(DB_INPUT_PORT_TYPE data_port, DB_INPUT_PORT_TYPE sign_port);
    std::int32_t* register_field(GNX_KELT_MAC_REG_ROLE role, int port);
    const std::int32_t* register_field(GNX_KELT_MAC_REG_ROLE role, int port) const;

    GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_FIELD_MEMBER)
};

// ---- free functions ------------------------------------------------------------------

// Bit `bit` of three 32-bit words (low, mid, high); a bit of 96 or more is the
// internal error "*dword_index < DWORD_BITS", a null word "dword_to_modify != 0".
bool gnx_kelt_mac_get_bit_in_dwords(std::uint32_t low, std::uint32_t mid, std::uint32_t high, unsigned bit);
void gnx_kelt_mac_set_bit_in_dwords(std::uint32_t* low, std::uint32_t* mid, std::uint32_t* high, unsigned bit,
                                    bool value);

// Forward to the multiplier or output block given; any other atom is the
// internal error "wys not mac_mult or mac_out".
void gnx_kelt_mac_get_reg_control_usage(const GNX_KELT_WYSIWYG* wys, std::vector<unsigned>* clocks_used,
                                        std::vector<unsigned>* clears_used);
bool gnx_kelt_mac_is_input_port_registered(const GNX_KELT_WYSIWYG* wys, DB_INPUT_PORT_TYPE port);
bool gnx_kelt_mac_is_output_port_registered(const GNX_KELT_WYSIWYG* wys, DB_OUTPUT_PORT_TYPE port);

// The restructuring passes over a netlist's output blocks (node list order);
// true when any block changed. A null netlist is the internal error "netlist != 0".
bool gnx_kelt_mac_fix_up_loadable_accum(GNX_KELT_NETLIST* netlist);
bool gnx_kelt_mac_fix_up_four_mult_accum(GNX_KELT_NETLIST* netlist);
bool gnx_kelt_mac_fix_up_limited_one_level_adder(GNX_KELT_NETLIST* netlist);
bool gnx_kelt_mac_fix_up_36_bit_multiplier_with_operand_swapping(GNX_KELT_NETLIST* netlist);
