#pragma once
// GNX_KELT_WYSIWYG_CLKSELECT: a clock select of the clock network. It adds no
// fields to the atom; every output port is one output wide.

#include "gnx_kelt_wys_directionless.h"

class GNX_KELT_WYSIWYG_CLKSELECT : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_CLKSELECT>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_CLKSELECT)
    GNX_KELT_WYSIWYG_CLKSELECT();
    GNX_KELT_WYSIWYG_CLKSELECT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_CLKSELECT() override;

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
};
