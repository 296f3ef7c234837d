#pragma once
// GNX_TEST_NODE: the smallest concrete netlist node, for tests of the node
// base. Its kind, fixed port counts and name are whatever the test asks for;
// it sweeps nothing and visits nothing.

#include "gnx_kelt_sys.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

class GNX_TEST_NODE : public GNX_KELT_NODE
{
public:
    explicit GNX_TEST_NODE(unsigned fixed_inputs = 0, unsigned fixed_outputs = 1,
                           GNX_KELT_TYPE type = GNX_KELT_TYPE_COMB, const HDB_INSTANCE_NAME* name = nullptr);
    // Default-constructed, as the persistence layer makes nodes.
    struct UNINITIALIZED
    {
    };
    explicit GNX_TEST_NODE(UNINITIALIZED);

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR*) override {}
    bool mls_sweep(bool) override { return false; }
    bool is_wysiwyg() const override { return m_is_wysiwyg; }
    const std::uint16_t* get_input_port_map(unsigned& begin, unsigned& end) const override;
    unsigned get_begin_index_for_iport_order_table() const override;
    unsigned get_end_index_for_iport_order_table() const override;

    // Persistence: a registration of the tests' own (root GNX_KELT_NODE's,
    // the class id of the classes that store the node part alone), built on
    // first use; the node stores the node base part only, and loading
    // constructs it UNINITIALIZED.
    static const PDB_THUNK_INFO* pdb_registration();
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override;
    const void* pdb_this_ptr() const override { return this; }

    // Lets a test pose as an atom or give the node a port table.
    void set_is_wysiwyg(bool value) { m_is_wysiwyg = value; }
    void set_input_port_table(unsigned begin, std::vector<std::uint16_t> table);

private:
    bool m_is_wysiwyg = false;
    unsigned m_iport_begin = 0;
    std::vector<std::uint16_t> m_iport_table;
};

// Creates a node with `inputs` fixed inputs (created, floating) and one output.
GNX_TEST_NODE* gnx_test_make_gate(unsigned inputs, GNX_KELT_TYPE type = GNX_KELT_TYPE_COMB);

// A test fixture that owns the nodes it builds and frees them after each
// test (nodes unlink themselves on destruction, so the order does not matter).
class GNX_TEST_NODE_OWNER : public ::testing::Test
{
protected:
    void TearDown() override { m_nodes.clear(); }

    template <class T, class... ARGS>
    T* make(ARGS&&... args)
    {
        T* node = new T(std::forward<ARGS>(args)...);
        m_nodes.emplace_back(node);
        return node;
    }
    GNX_KELT_NODE* adopt(GNX_KELT_NODE* node)
    {
        m_nodes.emplace_back(node);
        return node;
    }
    // Destroys a node the fixture owns.
    void destroy(GNX_KELT_NODE* node)
    {
        for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it)
            if (it->get() == node) {
                m_nodes.erase(it);
                return;
            }
        FAIL() << "node not owned by the fixture";
    }

    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
};
