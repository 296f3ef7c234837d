#pragma once
// GNX_KELT_WYSIWYG_RAM_BLOCK (node kind 13): the atom of a two-port block
// memory (atom types 63 and 105). Each port, A and B, carries its own mapping
// onto a logical RAM (its name, the slice of addresses and data bits the block
// holds, widths, RAM flags and memory file); the block carries its initial
// content and the whole-block options.
//
// Data outputs: port type 41 (port A) and 42 (port B), as many as the port's
// data width; ports 513 and 566 take their widths from the type's port map.
// The parameter processing fills the fields; do_fix_up then trims the data,
// byte-enable and address inputs to the recorded widths.

#include "gnx_kelt_wysiwyg.h"

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_containers/zol_enum_flag.h>
#include <orvo_netbase/gnx_ram_block_enums.h>

#include <array>
#include <cstdint>
#include <string>

class GNX_KELT_NETLIST;

class GNX_KELT_WYSIWYG_RAM_BLOCK : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_RAM_BLOCK)
    using RAM_MODE = ZOL_ENUM_FLAG<GNX_RAM_FLAG_ENUM>;

    // For the persistence layer: every field 0 or empty.
    GNX_KELT_WYSIWYG_RAM_BLOCK();
    // Data widths from the instance's options (port B only in a dual- or
    // quad-port operation mode), then the data, 513 and 566 outputs.
    GNX_KELT_WYSIWYG_RAM_BLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_RAM_BLOCK() override;

    // ---- node operations ----------------------------------------------------------
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool quiet) override;
    // The base's comparison, then the content, the safe-write mode, three of
    // the whole-block options and every per-port field but the logical name.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    // Reloads the content when the record names port A's memory file.
    bool on_reconfig(GNX_RECONFIG_INFO* info) override;
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_RAM_BLOCK* clone, CLONE_TYPE type) const;

    // ---- per port ---------------------------------------------------------------------
    std::uint32_t get_logical_name_id(GNX_RAM_PORT_ENUM port) const { return m_logical_name_id[port]; }
    void set_logical_name_id(std::uint32_t id, GNX_RAM_PORT_ENUM port) { m_logical_name_id[port] = id; }
#define GNX_KELT_RAM_BLOCK_PORT_FIELD(GET, SET, FIELD)                                                                 \
    std::uint32_t GET(GNX_RAM_PORT_ENUM port) const { return FIELD[port]; }                                           \
    void SET(const std::uint32_t& value, GNX_RAM_PORT_ENUM port) { FIELD[port] = value; }
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_logical_depth, set_logical_depth, m_logical_depth)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_logical_width, set_logical_width, m_logical_width)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_address_width, set_address_width, m_address_width)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_address2_width, set_address2_width, m_address2_width)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_byte_enable_mask_width, set_byte_enable_mask_width, m_byte_ena_mask_width)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_first_address, set_first_address, m_first_address)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_last_address, set_last_address, m_last_address)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_first_bit_number, set_first_bit_number, m_first_bit_number)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_data_width, set_data_width, m_data_width)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_data_interleave_width_in_bits, set_data_interleave_width_in_bits,
                                  m_data_interleave_width_in_bits)
    GNX_KELT_RAM_BLOCK_PORT_FIELD(get_data_interleave_offset_in_bits, set_data_interleave_offset_in_bits,
                                  m_data_interleave_offset_in_bits)
#undef GNX_KELT_RAM_BLOCK_PORT_FIELD
    const std::string& get_mif_filename(GNX_RAM_PORT_ENUM port) const { return m_mif_filename[port]; }
    void set_mif_filename(const std::string& name, GNX_RAM_PORT_ENUM port) { m_mif_filename[port] = name; }
    const std::string& get_dont_power_optimize(GNX_RAM_PORT_ENUM port) const { return m_dont_power_optimize[port]; }
    void set_dont_power_optimize(const std::string& text, GNX_RAM_PORT_ENUM port)
    {
        m_dont_power_optimize[port] = text;
    }

    // The logical RAM's instance name in the node's namespace (null for id 0
    // or an id naming nothing).
    HDB_INSTANCE_NAME* get_logical_name(GNX_RAM_PORT_ENUM port) const;
    // Its short path; internal error "iname != 0" when the id names nothing.
    const std::string& get_logical_name_str(std::string& buffer, GNX_RAM_PORT_ENUM port) const;
    void set_logical_name(const HDB_INSTANCE_NAME* name, GNX_RAM_PORT_ENUM port);

    // ---- RAM mode per port ----------------------------------------------------------------
    bool ram_mode_is(const RAM_MODE& flags, GNX_RAM_PORT_ENUM port) const { return m_ram_mode[port].test_any(flags); }
    bool ram_mode_is(GNX_RAM_FLAG_ENUM flag, GNX_RAM_PORT_ENUM port) const { return m_ram_mode[port].test(flag); }
    const RAM_MODE& get_ram_mode(GNX_RAM_PORT_ENUM port) const { return m_ram_mode[port]; }
    void set_ram_mode(const RAM_MODE& flags, GNX_RAM_PORT_ENUM port) { m_ram_mode[port].set(flags); }
    void set_ram_mode(GNX_RAM_FLAG_ENUM flag, GNX_RAM_PORT_ENUM port) { m_ram_mode[port].set(flag); }
    void clear_ram_mode(const RAM_MODE& flags, GNX_RAM_PORT_ENUM port) { m_ram_mode[port].clear(flags); }
    void clear_ram_mode(GNX_RAM_FLAG_ENUM flag, GNX_RAM_PORT_ENUM port) { m_ram_mode[port].clear(flag); }
    void copy_ram_mode(const RAM_MODE& flags, GNX_RAM_PORT_ENUM port) { m_ram_mode[port] = flags; }

    // ---- whole block --------------------------------------------------------------------------
#define GNX_KELT_RAM_BLOCK_OPTION(ENUM, GET, SET, FIELD)                                                               \
    ENUM GET() const { return ENUM(FIELD); }                                                                           \
    void SET(ENUM value) { FIELD = std::uint32_t(value); }
    GNX_KELT_RAM_BLOCK_OPTION(GNX_CLOCK_DUTY_CYCLE_DEPENDENCE_ENUM, get_clock_duty_cycle_dependence,
                              set_clock_duty_cycle_dependence, m_clock_duty_cycle_dependence)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_ECC_PIPELINE_STAGE_ENABLED_ENUM, get_ecc_pipeline_stage_enabled,
                              set_ecc_pipeline_stage_enabled, m_ecc_pipeline_stage_enabled)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_ENABLE_ECC_ENCODER_BYPASS_ENUM, get_enable_ecc_encoder_bypass,
                              set_enable_ecc_encoder_bypass, m_enable_ecc_encoder_bypass)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_ENABLE_FORCE_TO_ZERO_ENUM, get_enable_force_to_zero, set_enable_force_to_zero,
                              m_enable_force_to_zero)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_ENABLE_COHERENT_READ_ENUM, get_enable_coherent_read, set_enable_coherent_read,
                              m_enable_coherent_read)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_PORT_A_RDADDRESS_CLEAR_ENUM, get_port_a_rdaddress_clear,
                              set_port_a_rdaddress_clear, m_port_a_rdaddress_clear)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_PORT_B_RDADDRESS_CLEAR_ENUM, get_port_b_rdaddress_clear,
                              set_port_b_rdaddress_clear, m_port_b_rdaddress_clear)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_OPTIMIZATION_OPTION_ENUM, get_optimization_option, set_optimization_option,
                              m_optimization_option)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_BIST_ENA_ENUM, get_bist_ena, set_bist_ena, m_bist_ena)
    GNX_KELT_RAM_BLOCK_OPTION(GNX_RAM_SAFE_WRITE_ENUM, get_safe_write_mode, set_safe_write_mode, m_safe_write)
#undef GNX_KELT_RAM_BLOCK_OPTION
    const ZOL_BOOL_VECTOR& get_content() const { return m_content; }
    void set_content(const ZOL_BOOL_VECTOR& content) { m_content = content; }

    // ---- fix-up ---------------------------------------------------------------------------------
    // Removes the data, byte-enable and address inputs beyond the recorded
    // widths (port B's address to port A's width under RAM flag 4 of port A);
    // true when any input was removed.
    bool do_fix_up();

private:
    // The cloning constructor: the defaults (coherent read and BIST 1) and
    // the data outputs of the two widths, nothing read from the options.
    GNX_KELT_WYSIWYG_RAM_BLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, std::uint32_t width_a,
                               std::uint32_t width_b);
    void set_default_options();
    void append_outputs(DB_OUTPUT_PORT_TYPE port, std::uint32_t count);

    using PORT_WORDS = std::array<std::uint32_t, 2>;
    PORT_WORDS m_logical_name_id{};
    std::array<std::string, 2> m_mif_filename;
    std::array<RAM_MODE, 2> m_ram_mode;
    PORT_WORDS m_logical_depth{};
    PORT_WORDS m_logical_width{};
    PORT_WORDS m_address_width{};
    PORT_WORDS m_address2_width{};
    PORT_WORDS m_byte_ena_mask_width{};
    PORT_WORDS m_first_address{};
    PORT_WORDS m_last_address{};
    PORT_WORDS m_first_bit_number{};
    PORT_WORDS m_data_width{};
    PORT_WORDS m_data_interleave_width_in_bits{};
    PORT_WORDS m_data_interleave_offset_in_bits{};
    std::uint32_t m_clock_duty_cycle_dependence = 0;
    std::uint32_t m_ecc_pipeline_stage_enabled = 0;
    std::uint32_t m_enable_ecc_encoder_bypass = 0;
    std::uint32_t m_enable_force_to_zero = 0;
    std::uint32_t m_enable_coherent_read = 0;
    std::uint32_t m_port_a_rdaddress_clear = 0;
    std::uint32_t m_port_b_rdaddress_clear = 0;
    std::uint32_t m_optimization_option = 0;
    std::uint32_t m_bist_ena = 0;
    ZOL_BOOL_VECTOR m_content;
    std::array<std::string, 2> m_dont_power_optimize;
    std::uint32_t m_safe_write = 0;
};

// Runs do_fix_up on every RAM block atom of the netlist (other nodes of the
// RAM-block kind are passed over); true when any block changed.
bool gnx_kelt_ram_block_fix_up(GNX_KELT_NETLIST* netlist);
