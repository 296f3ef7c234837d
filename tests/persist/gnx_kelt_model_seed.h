#pragma once
// The netlist model the model-file tests and the model loader's corpus share.

#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_vldb_model.h"
#include "gnx_kelt_wys_sys.h"
#include "gnx_test_atoms.h"

#include <orvo_files/fio_path.h>

#include <cstdint>
#include <vector>

// A node as loading makes it (default-constructed), with its class's own kind.
template <class NODE>
NODE* gnx_test_loaded_node()
{
    auto* node = new NODE;
    node->set_kelt_type_for_loading(GNX_KELT_NODE_CLASS_KIND<NODE>::value);
    return node;
}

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
        gnx_test_loaded_node<GNX_KELT_WYSIWYG_RAM_BLOCK>(),  // as loading makes it: no terms
        new GNX_KELT_IO_BUF(nullptr, GNX_IO_BUF_OPDRN),
        new GNX_KELT_BOUNDARY(nullptr, GNX_BOUNDARY_TYPE(2), true),
        gnx_test_loaded_node<GNX_KELT_CARRY_SUM>(),
        gnx_test_loaded_node<GNX_KELT_MUX>(),
        gnx_test_loaded_node<GNX_KELT_TRI_BUS>(),
        new GNX_KELT_ASYNCHRONOUS_RAM("mem", 3, 4, 5, 6, 7, 8, 9, 10, 1, 2),
        new GNX_KELT_SYNCHRONOUS_RAM("mem", 3, 4, 5, 6, 7, 8, 9, 10, 1, 2),
        new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT),
    };
    GNX_KELT_VLDB_MODEL* model = gnx_test_chained_model(handler, path, nodes);
    GNX_KELT_NETLIST* netlist = model->get_kelt_netlist();
    nodes[2]->insert_unordered_fanin_term(new GNX_KELT_ITERM(nodes[2]))->clear_input(GNX_KELT_ITERM::CONNECT_VCC);
    // The register's synchronous controls tied off, as every builder of registers does.
    for (const GNX_KELT_DFF::INPUT_TYPE position : {GNX_KELT_DFF::SCLR, GNX_KELT_DFF::SLOAD}) {
        auto* dff = static_cast<GNX_KELT_DFF*>(nodes[2]);
        if (dff->get_input_term(position) == nullptr)
            dff->set_ordered_input_term(dff->create_input_term(dff->get_input_port_enum(position)), position);
        dff->get_input_term(position)->set_gnd();
    }
    netlist->get_compatible_registers()->get_map()[12] = GNX_KELT_COMPATIBLE_REGISTERS_INFO{7, 9};
    netlist->get_compatible_registers()->set_ready_to_use();
    netlist->get_max_fanout_map()[12] = 16;
    return model;
}

// A level holding PLL atoms of two families as loading makes them (parameter
// object and output terms of their types), one driving the other.
inline GNX_KELT_VLDB_MODEL* gnx_test_pll_model(const GNX_KELT_MODEL_HANDLER& handler, const VLDB_PATH& path)
{
    auto* dvn = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_PLL>(GNX_WYSIWYG_TYPE(10306), {}, {});
    auto* tolv = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_PLL>(GNX_WYSIWYG_TYPE(10413),
                                                                          {DB_INPUT_PORT_TYPE(7)}, {});
    dvn->set_m(12);
    dvn->set_clk_multiply_by(DB_OUTPUT_PORT_TYPE(37), 1, 3);
    dvn->set_scan_chain_mif_file("scan.mif");
    tolv->set_clk_phase_shift(DB_OUTPUT_PORT_TYPE(350), 0, 45);
    tolv->set_counter_mode(GNX_KELT_WYSIWYG_DVN_PLL::COUNTER_TYPE(1), GNX_KELT_WYSIWYG_DVN_PLL::COUNTER_MODE_EVEN);
    return gnx_test_chained_model(handler, path, {dvn, tolv});
}
