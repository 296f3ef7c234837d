/*
 * Implements the test node: the constructors hand the requested kind, name and fixed port counts
 * to the node base, a clone carries the test-only flag and input-port table over, and the port-map
 * queries fall back to the base whenever no table has been set. A persistence registration, built
 * on the first call, lets a saved test node be read back by constructing it UNINITIALIZED and
 * loading the node base part into it.
 */
#include "gnx_test_node.h"

#include "gnx_kelt_pdb_stl_sys.h"

#include <new>
#include <typeinfo>

GNX_TEST_NODE::GNX_TEST_NODE(unsigned fixed_inputs, unsigned fixed_outputs, GNX_KELT_TYPE type,
                             const HDB_INSTANCE_NAME* name)
    : GNX_KELT_NODE(type, name, fixed_inputs, fixed_outputs)
{
}

GNX_TEST_NODE::GNX_TEST_NODE(UNINITIALIZED) : GNX_KELT_NODE() {}

void GNX_TEST_NODE::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_TEST_NODE* copy = new GNX_TEST_NODE(get_ordered_input_count(), get_ordered_output_count(), get_kelt_type());
    initialize_clone(segment, copy, type);
    copy->m_is_wysiwyg = m_is_wysiwyg;
    copy->m_iport_begin = m_iport_begin;
    copy->m_iport_table = m_iport_table;
    *clone = copy;
}

const std::uint16_t* GNX_TEST_NODE::get_input_port_map(unsigned& begin, unsigned& end) const
{
    if (m_iport_table.empty()) return GNX_KELT_NODE::get_input_port_map(begin, end);
    begin = m_iport_begin;
    // The end index is inclusive: a begin of 3 with a table of 4 entries reports an end of 6.
    end = m_iport_begin + unsigned(m_iport_table.size()) - 1;
    return m_iport_table.data();
}

unsigned GNX_TEST_NODE::get_begin_index_for_iport_order_table() const
{
    if (m_iport_table.empty()) return GNX_KELT_NODE::get_begin_index_for_iport_order_table();
    return m_iport_begin;
}

unsigned GNX_TEST_NODE::get_end_index_for_iport_order_table() const
{
    if (m_iport_table.empty()) return GNX_KELT_NODE::get_end_index_for_iport_order_table();
    return m_iport_begin + unsigned(m_iport_table.size()) - 1;
}

void GNX_TEST_NODE::set_input_port_table(unsigned begin, std::vector<std::uint16_t> table)
{
    m_iport_begin = begin;
    m_iport_table = std::move(table);
}

GNX_TEST_NODE* gnx_test_make_gate(unsigned inputs, GNX_KELT_TYPE type)
{
    GNX_TEST_NODE* node = new GNX_TEST_NODE(inputs, 1, type);
    // Each fixed input gets a newly created input term of the largest input-port enum value,
    // placed at ordered index i.
    for (unsigned i = 0; i < inputs; ++i)
        node->set_ordered_input_term(node->create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()), i);
    return node;
}

namespace {

using TEST_NODE_RECORD = PDB_CLASS_THUNK<GNX_TEST_NODE>;

// Placement-constructs an uninitialized node in memory the persistence layer supplies, which
// loading then fills from the stored base part.
void construct_for_loading(void* mem) { ::new (mem) GNX_TEST_NODE(GNX_TEST_NODE::UNINITIALIZED{}); }

}  // namespace

const PDB_THUNK_INFO* GNX_TEST_NODE::pdb_registration()
{
    // The record is allocated once, on the first call, and every later call returns that same
    // record.
    static TEST_NODE_RECORD* record = [] {
        auto* r = new TEST_NODE_RECORD(
            &GNX_KELT_NODE::s_thunk, 0x5CA3878Cu, &TEST_NODE_RECORD::pdb_create, &TEST_NODE_RECORD::pdb_create_in,
            &TEST_NODE_RECORD::pdb_create_array, &construct_for_loading, &TEST_NODE_RECORD::pdb_destroy,
            &TEST_NODE_RECORD::pdb_serialize, &TEST_NODE_RECORD::pdb_thunk_info_of,
            &TEST_NODE_RECORD::pdb_this_ptr_of, false, true, typeid(GNX_TEST_NODE), sizeof(GNX_TEST_NODE), "GNX_TEST",
            "gnx_test_node", __LINE__);
        r->set_stable_name("GNX_TEST_NODE");
        return r;
    }();
    return record;
}

void GNX_TEST_NODE::serialize(PDB_SEGMENT& seg)
{
    // Only the GNX_KELT_NODE part is written; the test-only flag and port table are not, so a
    // loaded node has them at their in-class defaults.
    gnx_pdb_base_part(seg, "GNX_KELT_NODE", 0, [&] { GNX_KELT_NODE::operator<<(seg); });
}

const PDB_VIRTUAL_THUNK_INFO* GNX_TEST_NODE::pdb_thunk_info() const
{
    return static_cast<const PDB_VIRTUAL_THUNK_INFO*>(pdb_registration());
}
