#pragma once
// The netlist model the model-file tests and the model loader's corpus share.

#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_vldb_model.h"
#include "gnx_kelt_wys_sys.h"

#include <orvo_files/fio_path.h>

#include <cstdint>
#include <vector>

// A level holding `nodes`, each with a name id of its own, chained from the
// first through input 0 of each to the last (every other link inverted); the
// netlist does not own its nodes when written.
inline GNX_KELT_VLDB_MODEL* gnx_test_chained_model(const GNX_KELT_MODEL_HANDLER& handler, const VLDB_PATH& path,
                                                   const std::vector<GNX_KELT_NODE*>& nodes)
{
    auto* model = static_cast<GNX_KELT_VLDB_MODEL*>(handler.create_new_model(path));
    GNX_KELT_HIERARCHY* level = model->get_kelt_hierarchy();
    GNX_KELT_NETLIST* netlist = model->get_kelt_netlist();
    level->set_hierarchical_mode(GNX_HIERARCHICAL_MODE(3));
    std::uint32_t id = 10;
    for (GNX_KELT_NODE* node : nodes) {
        node->set_instance_name_id(id++);
        node->set_hierarchy(level);
        netlist->add_node(node, true);
    }
    GNX_KELT_NODE* driver = nodes[0];
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        GNX_KELT_ITERM* in = nodes[i]->insert_unordered_fanin(driver, 0);
        if (i % 2 == 0) in->set_invert();
        if (nodes[i]->get_output_count() > 0) driver = nodes[i];
    }
    netlist->set_own_all_nodes(false);
    return model;
}

// A chained level of nodes of the gate, I/O, component and atom classes, with
// one constant input, compatible registers and the fan-out map.
inline GNX_KELT_VLDB_MODEL* gnx_test_full_model(const GNX_KELT_MODEL_HANDLER& handler, const VLDB_PATH& path)
{
    const std::vector<GNX_KELT_NODE*> nodes = {
        new GNX_KELT_IO(nullptr, GNX_IO_INPUT),
        new GNX_KELT_COMB(nullptr, GNX_COMB_OR, true),
        new GNX_KELT_DFF(nullptr, true),
        new GNX_KELT_LUT(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(2, 0x6)),
        new GNX_KELT_LATCH(nullptr),
        new GNX_KELT_BUFFER(nullptr, GNX_BUFFER_TYPE(1), true),
        new GNX_KELT_OPERATOR("add", GNX_OPER_TYPE(3)),
        new GNX_KELT_COMPONENT("sub", GNX_KELT_COMPONENT_PROTOTYPE_KNOWN),
        GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(1), nullptr, FIO_PATH()),
        new GNX_KELT_WYSIWYG_RAM_BLOCK,  // as loading makes it: no terms
        new GNX_KELT_IO_BUF(nullptr, GNX_IO_BUF_OPDRN),
        new GNX_KELT_BOUNDARY(nullptr, GNX_BOUNDARY_TYPE(2), true),
        new GNX_KELT_CARRY_SUM,
        new GNX_KELT_MUX,
        new GNX_KELT_TRI_BUS,
        new GNX_KELT_ASYNCHRONOUS_RAM("mem", 3, 4, 5, 6, 7, 8, 9, 10, 1, 2),
        new GNX_KELT_SYNCHRONOUS_RAM("mem", 3, 4, 5, 6, 7, 8, 9, 10, 1, 2),
        new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT),
    };
    GNX_KELT_VLDB_MODEL* model = gnx_test_chained_model(handler, path, nodes);
    GNX_KELT_NETLIST* netlist = model->get_kelt_netlist();
    nodes[2]->insert_unordered_fanin_term(new GNX_KELT_ITERM(nodes[2]))->clear_input(GNX_KELT_ITERM::CONNECT_VCC);
    netlist->get_compatible_registers()->get_map()[12] = GNX_KELT_COMPATIBLE_REGISTERS_INFO{7, 9};
    netlist->get_compatible_registers()->set_ready_to_use();
    netlist->get_max_fanout_map()[12] = 16;
    return model;
}
