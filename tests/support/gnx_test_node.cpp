#include "gnx_test_node.h"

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
    for (unsigned i = 0; i < inputs; ++i)
        node->set_ordered_input_term(node->create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()), i);
    return node;
}
