#pragma once
// GNX_KELT_WYSIWYG_XRAM: the dual-port memory of an embedded-processor block.
// Its whole configuration is one GNX_XRAM_MODE value. Its data outputs are
// port type 41, and port type 42 as well when the memory uses both ports, as
// many of each as the mode's data width.

#include "gnx_kelt_wysiwyg.h"

#include <orvo_netbase/gnx_xram_mode.h>

#include <cstdint>

class GNX_KELT_WYSIWYG_XRAM : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_XRAM)
    GNX_KELT_WYSIWYG_XRAM();
    // The width from the option "width" (else "WIDTH"), "%d"; absent or
    // negative: 0, wider than an output row of port 41 (or, dual port, 42)
    // of the port map: 0. Dual port when the operation mode says so. In
    // regression-test mode, a stored request "ON" for "GNX_DPRAM_PARAMETERS"
    // is answered with the unit name and the width option's text.
    GNX_KELT_WYSIWYG_XRAM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_WYSIWYG_XRAM(HDB_INSTANCE_NAME* name, GNX_XRAM_MODE mode, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_XRAM() override;

    GNX_KELT_WYSIWYG_XRAM* cast_to_wysiwyg_xram() { return this; }
    const GNX_KELT_WYSIWYG_XRAM* cast_to_wysiwyg_xram() const { return this; }

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // Port types 41 and 42: the data width; any other: 1.
    int get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const override;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;

    std::uint32_t get_data_width() const { return m_mode.get_data_width(); }
    std::uint32_t get_input_data_width() const { return m_mode.get_input_data_width(); }
    std::uint32_t get_address_width() const { return m_mode.get_address_width(); }
    bool is_dual_port() const { return m_mode.is_dual_port(); }
    void set_dual_port(bool dual) { m_mode.set_dual_port(dual); }
    GNX_XRAM_BLOCK_ENUM get_block() const { return m_mode.get_block(); }
    void set_block(GNX_XRAM_BLOCK_ENUM block) { m_mode.set_block(block); }
    bool is_output_registered() const { return m_mode.is_output_registered(); }
    const char* get_ramcontent() const { return m_mode.get_ramcontent(); }
    GNX_XRAM_MODE get_xram_mode() const { return m_mode; }
    void copy_xram_mode(const GNX_XRAM_MODE& mode) { m_mode = mode; }

private:
    GNX_XRAM_MODE m_mode;
};
