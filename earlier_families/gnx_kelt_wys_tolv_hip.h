#pragma once
// GNX_KELT_WYSIWYG_TOLV_HIP: the hard-IP block of the tolv family. A
// persistent holder of a reference to the block's description record (owned
// by orvo_netbase, never by the atom) and of one flag. It exists only through
// loading (its default constructor is its only one); it can be saved, loaded,
// destroyed, asked for its record and marked processed. Whatever would need
// its ports, a copy or a visit ends in the internal error "Unsupported
// Feature Encountered".

#include "gnx_kelt_wysiwyg.h"

#include <orvo_netbase/gnx_tolv_hip_info.h>

struct GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;

class GNX_KELT_WYSIWYG_TOLV_HIP : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (gnx_kelt_wys_settings_pdb.cpp).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_TOLV_HIP)
    GNX_KELT_WYSIWYG_TOLV_HIP() = default;
    // Leaves the record alone.
    ~GNX_KELT_WYSIWYG_TOLV_HIP() override;

    GNX_TOLV_HIP_INFO* get_tolv_hip_info() const { return m_data; }
    // Only loading clears it again.
    void set_params_processed() { m_params_processed = 1; }

    // "Unsupported Feature Encountered".
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    void setup_output_ports();

    static GNX_KELT_WYSIWYG_TOLV_HIP* checked_cast(GNX_KELT_NODE* node);

protected:
    // "Unsupported Feature Encountered": the node visitor's hard-IP visit is never called.
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;

private:
    friend struct GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;
    // "Unsupported Feature Encountered".
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, const GNX_KELT_WYSIWYG_TOLV_HIP* source, CLONE_TYPE type);

    GNX_TOLV_HIP_INFO* m_data = nullptr;
    unsigned m_params_processed : 1 = 0;
};
