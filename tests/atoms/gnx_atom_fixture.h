#pragma once
// A small fixture for atom tests: owns the atoms it makes, installs a
// recording atom interface, and restores the switches after each test.

#include "gnx_test_atom_interface.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Reaches the count functions the constructors use.
struct GNX_KELT_WYSIWYG_TEST_ACCESS
{
    static unsigned inputs(int type) { return GNX_KELT_WYSIWYG::get_input_number(GNX_WYSIWYG_TYPE(type)); }
    static unsigned outputs(int type) { return GNX_KELT_WYSIWYG::get_output_number(GNX_WYSIWYG_TYPE(type)); }
};

class AtomFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
        m_nodes.clear();
        sw_reset_for_tests();
        sw_apply_switches();
    }

    template <class NODE>
    NODE* adopt(NODE* node)
    {
        m_nodes.emplace_back(node);
        return node;
    }
    // An atom of a current type, built by type.
    GNX_KELT_WYSIWYG* atom(int type, HDB_INSTANCE_NAME* name = nullptr)
    {
        return adopt(new GNX_KELT_WYSIWYG(name, GNX_WYSIWYG_TYPE(type)));
    }
    // An atom of any type, built as loading builds it, with these terms.
    GNX_KELT_WYSIWYG* loaded(int type, const std::vector<int>& inputs, const std::vector<int>& outputs)
    {
        std::vector<DB_INPUT_PORT_TYPE> in;
        for (int p : inputs) in.push_back(DB_INPUT_PORT_TYPE(p));
        std::vector<DB_OUTPUT_PORT_TYPE> out;
        for (int p : outputs) out.push_back(DB_OUTPUT_PORT_TYPE(p));
        return adopt(gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(type), in, out));
    }
    static HDB_INSTANCE_NAME* name(const char* path) { return hdb_get_global_namespace()->find_or_create_path(path); }
    static void define(const char* type_name, unsigned inputs, unsigned outputs)
    {
        GNX_ATOM_DEFINITIONS::get_instance().register_ordered_counts(type_name, inputs, outputs);
    }
    // A sink node whose input 0 is driven by `oterm` (gives the output a fanout).
    GNX_KELT_ITERM* fanout_of(GNX_KELT_OTERM* oterm)
    {
        GNX_KELT_WYSIWYG* sink = loaded(3, {0}, {});
        sink->get_input_term(0)->insert_fanin(oterm);
        return sink->get_input_term(0);
    }

    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
};
