#pragma once
// GNX_KELT_WYSIWYG_LUTRAM: a small RAM built from logic-cell look-up tables.
// Like the RAM block it records the logical RAM it implements (by
// instance-name id in the node's namespace), the part of that RAM's
// addresses and data bits it holds, its RAM flags, its content and the
// memory file of that content. Its data outputs (port 3) are as many as the
// instance option WYS_LUTRAM_DATA_WIDTH asks, within the type's port map;
// every output port answers that width.
//
// The sweep makes a LUTRAM whose writes are disabled (an input of port 7, 8
// or 537 tied to GND) read-only: it releases the write-side inputs (ports
// 37, 20, 537), ties port 7 to GND and port 8 to VCC (creating them where
// missing) and clears the byte-enable mask width. Without a known, free
// position for a missing control it leaves the write side as it is.

#include "gnx_kelt_wys_directionless.h"

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_containers/zol_enum_flag.h>
#include <orvo_netbase/gnx_ram_flag.h>

#include <cstdint>
#include <string>

class GNX_KELT_WYSIWYG_LUTRAM : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_LUTRAM>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_LUTRAM)
    using RAM_MODE = GNX_RAM_FLAGS;

    // For the persistence layer: every field 0 or empty, no terms.
    GNX_KELT_WYSIWYG_LUTRAM();
    // The data width from the instance's option (absent, unreadable or
    // negative: 0; wider than a port-3 row of the port map: 0), written to
    // the debug channel, then that many data outputs.
    GNX_KELT_WYSIWYG_LUTRAM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_LUTRAM() override;

    // ---- node operations ------------------------------------------------------------
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_LUTRAM* clone, CLONE_TYPE type) const;
    // The first data output.
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool quiet) override;
    // Not the atom's comparison: the ordered input count and node kind, then
    // (for another LUTRAM only) the file, the content, the shape fields and
    // the RAM flags; the logical name is not compared.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    bool on_reconfig(GNX_RECONFIG_INFO* info) override;
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    GNX_KELT_WYSIWYG_LUTRAM* cast_to_wysiwyg_lutram() override { return this; }
    const GNX_KELT_WYSIWYG_LUTRAM* cast_to_wysiwyg_lutram() const override { return this; }

    // ---- fields ---------------------------------------------------------------------
    std::uint32_t get_logical_name_id() const { return m_logical_name_id; }
    void set_logical_name_id(std::uint32_t id) { m_logical_name_id = id; }
    std::uint32_t get_logical_depth() const { return m_logical_depth; }
    void set_logical_depth(std::uint32_t value) { m_logical_depth = value; }
    std::uint32_t get_logical_width() const { return m_logical_width; }
    void set_logical_width(std::uint32_t value) { m_logical_width = value; }
    std::uint32_t get_address_width() const { return m_address_width; }
    void set_address_width(std::uint32_t value) { m_address_width = value; }
    std::uint32_t get_byte_enable_mask_width() const { return m_byte_ena_mask_width; }
    void set_byte_enable_mask_width(std::uint32_t value) { m_byte_ena_mask_width = value; }
    std::uint32_t get_first_address() const { return m_first_address; }
    void set_first_address(const std::uint32_t& value) { m_first_address = value; }
    std::uint32_t get_last_address() const { return m_last_address; }
    void set_last_address(const std::uint32_t& value) { m_last_address = value; }
    std::uint32_t get_first_bit_number() const { return m_first_bit_number; }
    void set_first_bit_number(std::uint32_t value) { m_first_bit_number = value; }
    std::uint32_t get_data_width() const { return m_data_width; }
    void set_data_width(std::uint32_t value) { m_data_width = value; }
    const std::string& get_mif_filename() const { return m_mif_filename; }
    void set_mif_filename(const std::string& name) { m_mif_filename = name; }
    const ZOL_BOOL_VECTOR& get_content() const { return m_content; }
    void set_content(const ZOL_BOOL_VECTOR& content) { m_content = content; }

    // ---- logical RAM ------------------------------------------------------------------
    HDB_INSTANCE_NAME* get_logical_name() const;
    // Its short path; internal error "iname != 0" when the id names nothing.
    const std::string& get_logical_name_str(std::string& buffer) const;
    void set_logical_name(const HDB_INSTANCE_NAME* name);

    // ---- RAM flags (sets of another size: internal error "size() == rhs.size()") ----------
    const RAM_MODE& get_ram_mode() const { return m_ram_mode; }
    bool ram_mode_is(const RAM_MODE& flags) const { return m_ram_mode.test_any(flags); }
    bool ram_mode_is(GNX_RAM_FLAG_ENUM flag) const { return m_ram_mode.test(flag); }
    void set_ram_mode(const RAM_MODE& flags) { m_ram_mode.set(flags); }
    void clear_ram_mode(const RAM_MODE& flags) { m_ram_mode.clear(flags); }
    void copy_ram_mode(const RAM_MODE& flags) { m_ram_mode = flags; }

private:
    // The cloning constructor: the defaults and `data_width` data outputs;
    // no option is read and no debug line written.
    GNX_KELT_WYSIWYG_LUTRAM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, std::uint32_t data_width);
    // The first input of the port, created at its free position when missing
    // (the sweep checked there is one), tied to the constant unless it
    // already is; true when tied.
    bool tie_write_control(DB_INPUT_PORT_TYPE port, bool to_gnd);

    std::uint32_t m_logical_name_id = 0;
    std::string m_mif_filename;
    RAM_MODE m_ram_mode;
    std::uint32_t m_logical_depth = 0;
    std::uint32_t m_logical_width = 0;
    std::uint32_t m_address_width = 0;
    std::uint32_t m_byte_ena_mask_width = 0;
    std::uint32_t m_first_address = 0;
    std::uint32_t m_last_address = 0;
    std::uint32_t m_first_bit_number = 0;
    std::uint32_t m_data_width = 0;
    ZOL_BOOL_VECTOR m_content;
};
