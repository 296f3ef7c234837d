#pragma once
// GNX_KELT_WYSIWYG_CLKBUF: a clock buffer of the clock network, with a clock
// type and an enable-register mode (0 and 1 after either constructor). Its
// clock inputs are port DB_IN_CLK; its sweep first floats each clock input
// that is tied to GND (a grounded clock is no clock), then runs the atom's
// sweep. Every output port is one output wide. Callers reach it through the
// node base's cast_to_wysiwyg_clkbuf.

#include "gnx_kelt_wys_directionless.h"

#include <orvo_netbase/gnx_clkbuf_enums.h>

#include <cstdint>

class GNX_KELT_WYSIWYG_CLKBUF : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_CLKBUF>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_CLKBUF)
    GNX_KELT_WYSIWYG_CLKBUF();
    GNX_KELT_WYSIWYG_CLKBUF(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_CLKBUF() override;

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // The clock fix-up, then the atom's sweep; true when either changed anything.
    bool mls_sweep(bool quiet) override;
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    // The atom's copy, then the clock type and the enable-register mode.
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CLKBUF* clone, CLONE_TYPE type) const;

    GNX_CLKBUF_CLOCK_TYPE_ENUM get_clock_type() const { return GNX_CLKBUF_CLOCK_TYPE_ENUM(m_clock_type); }
    void set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM type) { m_clock_type = std::uint32_t(type); }
    GNX_CLKBUF_REGISTER_MODE_ENUM get_ena_register_mode() const
    {
        return GNX_CLKBUF_REGISTER_MODE_ENUM(m_ena_register_mode);
    }
    void set_ena_register_mode(GNX_CLKBUF_REGISTER_MODE_ENUM mode) { m_ena_register_mode = std::uint32_t(mode); }

private:
    // Floats the clock inputs (as many as the type's port map gives port
    // DB_IN_CLK) that are tied to GND; true when any was floated. A port map
    // without that port is the internal error "port_map.port_type_index == DB_IN_CLK".
    bool do_fix_up();

    std::uint32_t m_clock_type = 0;
    std::uint32_t m_ena_register_mode = 1;
};
