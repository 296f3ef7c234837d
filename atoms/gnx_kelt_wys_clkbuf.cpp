/*
 * Implements the clock buffer atom. Cloning goes through clone_as_self, and initialize_clone adds
 * the clock type and enable register mode on top of the atom base's copy. Every output port
 * reports width 1. mls_sweep first floats each clock input tied to ground, then runs the atom
 * base's sweep, and reports whether either step changed anything.
 */
#include "gnx_kelt_wys_clkbuf.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_visitor.h"

#include <orvo_atominfo/wys_info.h>

#include <algorithm>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_CLKBUF, wysiwyg_clkbuf)

GNX_KELT_WYSIWYG_CLKBUF::GNX_KELT_WYSIWYG_CLKBUF() = default;

GNX_KELT_WYSIWYG_CLKBUF::GNX_KELT_WYSIWYG_CLKBUF(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type)
{
}

GNX_KELT_WYSIWYG_CLKBUF::~GNX_KELT_WYSIWYG_CLKBUF() = default;

void GNX_KELT_WYSIWYG_CLKBUF::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    clone_as_self(segment, clone, type);
}

void GNX_KELT_WYSIWYG_CLKBUF::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CLKBUF* clone,
                                               CLONE_TYPE type) const
{
    // The atom base fills in its own part of the clone first; the two buffer fields follow.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    clone->m_clock_type = m_clock_type;
    clone->m_ena_register_mode = m_ena_register_mode;
}

void GNX_KELT_WYSIWYG_CLKBUF::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_ASSERT_TEXT(visitor != nullptr, "visitor != NULL");
    visitor->visit_gnx_kelt_wysiwyg_clkbuf(this);
}

// Each output, whatever its port type, is one bit wide.
int GNX_KELT_WYSIWYG_CLKBUF::get_output_port_width(DB_OUTPUT_PORT_TYPE) const { return 1; }

bool GNX_KELT_WYSIWYG_CLKBUF::mls_sweep(bool quiet)
{
    // Both steps always run. Writing fixed || GNX_KELT_WYSIWYG::mls_sweep(quiet) would skip the
    // sweep whenever a fix happened.
    const bool fixed = do_fix_up();
    const bool swept = GNX_KELT_WYSIWYG::mls_sweep(quiet);
    return fixed || swept;
}

bool GNX_KELT_WYSIWYG_CLKBUF::do_fix_up()
{
    const GNX_WYSIWYG_PORT_MAP port_map =
        WYS_INFO::get_input_port_map_value(get_wysiwyg_type(), DB_IN_CLK, DEV_PHYS_IMPL_DEFAULT);
    // The port map must describe the clock input itself; any other port type is an internal error.
    GNX_KELT_ASSERT_TEXT(port_map.port_type_index == DB_IN_CLK, "port_map.port_type_index == DB_IN_CLK");
    // Terms are counted in 16 bits: a wider entry cannot name more of them,
    // and a 16-bit counter would never reach its end.
    const std::int32_t count = std::min<std::int32_t>(port_map.width, 0x10000);
    bool floated = false;
    // Example: a map width of 70000 is cut to 65536, so indices 0..65535 are visited.
    for (std::int32_t i = 0; i < count; ++i) {
        GNX_KELT_ITERM* clock = get_iterm_by_type(DB_IN_CLK, static_cast<unsigned short>(i));
        // Missing terms, and terms not tied to ground, are left alone.
        if (clock == nullptr || !clock->is_gnd()) continue;
        // The node is marked dirty first, then the term is disconnected with CONNECT_FLOATING so
        // it is left floating.
        clock->mark_node_dirty();
        clock->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
        floated = true;
    }
    // True when at least one clock term was floated.
    return floated;
}
