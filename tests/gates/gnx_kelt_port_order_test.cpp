/*
 * Checks the static port-order tables that node classes use to map a port type to a term position
 * and back. Each table covers the port types from a begin to an inclusive end index. It stores the
 * position of each type the class has, and 0xFFFF for any type in that range it lacks. A second
 * test queries built nodes in both directions. A type outside the range gives GNX_ILLEGAL_PORT,
 * and a class with no table falls through to the node base's error.
 */
#include "gnx_gates_fixture.h"

#include <map>

namespace {

// Describes one table under test: the holder name used in traces, its inclusive range of port
// types, the table itself, and the expected position of each type it holds.
struct TABLE_CASE
{
    const char* holder;
    unsigned begin, end;
    const std::uint16_t* table;
    std::map<unsigned, unsigned> positions;
};

// Collects a class's input-order table and range. outputs_of does the same for the output table.
template <class HOLDER>
TABLE_CASE inputs_of(const char* name, std::map<unsigned, unsigned> positions)
{
    return {name, HOLDER::s_begin_index_for_iport_order_table, HOLDER::s_end_index_for_iport_order_table,
            HOLDER::s_iport_order_table, std::move(positions)};
}

template <class HOLDER>
TABLE_CASE outputs_of(const char* name, std::map<unsigned, unsigned> positions)
{
    return {name, HOLDER::s_begin_index_for_oport_order_table, HOLDER::s_end_index_for_oport_order_table,
            HOLDER::s_oport_order_table, std::move(positions)};
}

TEST(PortOrderTables, EveryClassMapsItsPortTypes)
{
    // Every class here except carry_sum has output port type 3 alone, at position 0.
    const std::map<unsigned, unsigned> data_out = {{3, 0}};
    const TABLE_CASE cases[] = {
        inputs_of<GNX_KELT_BUFFER_PORT_ORDER>("buffer", {{20, 0}}),
        inputs_of<GNX_KELT_BOUNDARY_PORT_ORDER>("boundary", {{20, 0}}),
        inputs_of<GNX_KELT_IO_PORT_ORDER>("io", {{20, 0}}),
        inputs_of<GNX_KELT_STATE_PORT_ORDER>("state", {{20, 0}}),
        inputs_of<GNX_KELT_IO_BUF_PORT_ORDER>("io_buf", {{20, 0}, {22, 1}}),
        inputs_of<GNX_KELT_DFF_PORT_ORDER>(
            "dff", {{20, 0}, {7, 1}, {6, 2}, {27, 3}, {8, 4}, {0, 5}, {1, 6}, {30, 7}, {33, 8}}),
        inputs_of<GNX_KELT_LATCH_PORT_ORDER>("latch", {{20, 0}, {21, 1}, {6, 3}, {27, 4}}),
        inputs_of<GNX_KELT_LUT_PORT_ORDER>("lut", {{12, 0}, {13, 1}, {14, 2}, {15, 3}, {16, 4}, {17, 5}}),
        inputs_of<GNX_KELT_MUX_PORT_ORDER>("mux", {{12, 0}, {13, 1}, {55, 2}}),
        inputs_of<GNX_KELT_RAM_SLICE_PORT_ORDER>(
            "ram_slice", {{20, 0}, {35, 1}, {36, 2}, {39, 3}, {40, 4}, {41, 5}, {42, 6}, {34, 7}, {46, 8}}),
        inputs_of<GNX_KELT_CARRY_SUM_PORT_ORDER>("carry_sum", {{29, 0}, {2, 1}}),
        outputs_of<GNX_KELT_BUFFER_PORT_ORDER>("buffer out", data_out),
        outputs_of<GNX_KELT_BOUNDARY_PORT_ORDER>("boundary out", data_out),
        outputs_of<GNX_KELT_IO_PORT_ORDER>("io out", data_out),
        outputs_of<GNX_KELT_STATE_PORT_ORDER>("state out", data_out),
        outputs_of<GNX_KELT_IO_BUF_PORT_ORDER>("io_buf out", data_out),
        outputs_of<GNX_KELT_DFF_PORT_ORDER>("dff out", data_out),
        outputs_of<GNX_KELT_LATCH_PORT_ORDER>("latch out", data_out),
        outputs_of<GNX_KELT_LUT_PORT_ORDER>("lut out", data_out),
        outputs_of<GNX_KELT_MUX_PORT_ORDER>("mux out", data_out),
        outputs_of<GNX_KELT_RAM_SLICE_PORT_ORDER>("ram_slice out", data_out),
        outputs_of<GNX_KELT_CARRY_SUM_PORT_ORDER>("carry_sum out", {{8, 0}, {0, 1}}),
    };
    for (const TABLE_CASE& c : cases) {
        SCOPED_TRACE(c.holder);
        // The range is exactly the listed port types' span.
        EXPECT_EQ(c.begin, c.positions.begin()->first);
        // The end index is inclusive. It equals the highest listed type, and the loop runs up to
        // and including it.
        EXPECT_EQ(c.end, c.positions.rbegin()->first);
        for (unsigned port = c.begin; port <= c.end; ++port) {
            const auto it = c.positions.find(port);
            // Types inside the range that a class lacks read 0xFFFF. For example, latch spans
            // types 6 to 27, so types 7 to 19 and 22 to 26 read 0xFFFF.
            EXPECT_EQ(c.table[port - c.begin], it == c.positions.end() ? 0xFFFFu : it->second) << port;
        }
    }
}

TEST_F(GatesFixture, NodesAnswerPortQueriesFromTheirTables)
{
    GNX_KELT_BUFFER buffer(nullptr, GNX_BUFFER_SOFT, true);
    GNX_KELT_BOUNDARY boundary(nullptr, 0, true);
    GNX_KELT_IO io(nullptr, GNX_IO_OUTPUT);
    GNX_KELT_IO_BUF io_buf(nullptr, GNX_IO_BUF_TRI);
    GNX_KELT_DFF dff(nullptr, true);
    for (const GNX_KELT_NODE* node : std::initializer_list<const GNX_KELT_NODE*>{&buffer, &boundary, &io, &io_buf, &dff}) {
        // These five classes share input type 20 at position 0 and output type 3 at position 0,
        // matching their tables above.
        EXPECT_EQ(node->get_input_port_number(DB_INPUT_PORT_TYPE(20)), 0u);
        EXPECT_EQ(node->get_input_port_enum(0), DB_INPUT_PORT_TYPE(20));
        EXPECT_EQ(node->get_output_port_number(DB_OUTPUT_PORT_TYPE(3)), 0u);
        EXPECT_EQ(node->get_output_port_enum(0), DB_OUTPUT_PORT_TYPE(3));
        // Their output tables cover only type 3, so type 4 falls outside and gives
        // GNX_ILLEGAL_PORT.
        EXPECT_EQ(node->get_output_port_number(DB_OUTPUT_PORT_TYPE(4)), GNX_ILLEGAL_PORT);
    }
    EXPECT_EQ(io_buf.get_input_port_enum(1), DB_INPUT_PORT_TYPE(22));
    // Position 8 is the last in dff's input table and holds type 33.
    EXPECT_EQ(dff.get_input_port_enum(8), DB_INPUT_PORT_TYPE(33));

    // The combinational cell has no table: asking for one is the node base's error.
    GNX_KELT_COMB comb(nullptr, GNX_COMB_AND, true);
    EXPECT_INTERNAL_ERROR(comb.get_input_port_number(DB_INPUT_PORT_TYPE(20)), "Not supported for the base.");
}

}  // namespace
