// Stored fields of the gates, components, operators, states and RAMs: each
// class saved with its members changed, loaded back as its own class, and
// saved again to the same bytes.

#include "gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <type_traits>
#include <typeinfo>

// Named as well, so that batched compilation keeps the helpers apart.
namespace gate_stored_field_tests {

using namespace gnx_pdb_test;

namespace {

// The node base's registration; every save and load in these tests goes through a reference
// declared as the node base, so the class named in the image decides what comes back (the first
// test checks this with typeid).
const PDB_THUNK_INFO* const NODE = &GNX_KELT_NODE::s_thunk;

// Builds an I/O whose stored members all differ from a default-built one; the nonzero type 5 and
// pin value 2 are what the three-bit test reads back.
GNX_KELT_IO* changed_io()
{
    auto* io = new GNX_KELT_IO(nullptr, GNX_IO_TYPE(5));
    io->set_default_pin_value(GNX_DEFAULT_PIN_VALUE_ENUM(2));
    io->set_is_top_level_io(true);
    io->set_is_global_net_io(true);
    // The link sets the lower-end bit of the child side.
    auto* upper = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
    // The upper I/O is reachable from io only through this link; free_loaded releases it through
    // io's hierarchy link, so it is not deleted here.
    upper->set_hierarchy_down(io);
    return io;
}

// Each setter moves one stored member off its default; a setter left out here leaves its row equal
// to the default, and the first test then reports "row N unchanged" for rows 257 to 276.
GNX_KELT_DFF* changed_dff()
{
    auto* dff = new GNX_KELT_DFF(nullptr, true);
    dff->set_power_up_high(true);
    dff->set_power_up_dc(true);
    dff->set_has_power_up_setting(true);
    dff->set_preserve(true);
    dff->set_not_gate_push_allowed(true);
    dff->set_merge_allowed(true);
    dff->set_prune_allowed(true);
    dff->set_max_fanout_set();
    dff->set_user_clock_enable();
    dff->set_allow_anything(true);
    dff->set_packed_into_wys(true);
    dff->set_compatibility_checked(true);
    dff->set_is_io_reg(true);
    dff->set_sclr_over_ena_priority(true);
    return dff;
}

GNX_KELT_LUT* changed_lut()
{
    // The cast gives nullptr a type so the call resolves to a single constructor.
    auto* lut = new GNX_KELT_LUT(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(4, 0x6996));
    lut->set_user_lcell();
    lut->set_is_dont_touch(true);
    lut->set_dont_unmap();
    lut->set_no_conv_to_gates();
    lut->set_important_for_speed();
    lut->set_is_latch();
    lut->set_is_latch_head();
    lut->set_is_latch_tail();
    lut->set_is_latch_with_readback();
    lut->set_is_latch_with_writeback();
    lut->set_is_migration_observable(true);
    lut->set_preserve_for_trusk(true);
    return lut;
}

GNX_KELT_COMPONENT* changed_component()
{
    auto* comp = new GNX_KELT_COMPONENT();
    comp->set_interface_type_for_loading(GNX_KELT_COMPONENT_PROTOTYPE_KNOWN);
    comp->set_type(GNX_KELT_COMPONENT_TYPE(9));
    comp->set_ordered_port_connections(true);
    comp->set_has_netlist_for_tdb(true);
    comp->set_is_verific_blackbox(false);  // set by default
    comp->set_architecture_name("rtl");
    comp->set_library_name("work");
    comp->set_parameter("WIDTH", "8", ACF_PARAM_TYPE_FIRST);
    GNX_KELT_ITERM* in = nullptr;
    GNX_KELT_OTERM* out = nullptr;
    // The reload test expects this port's entry to carry an input terminal owned by the component,
    // and the rebuilt name index to find that terminal again.
    comp->add_unique_known_port("a", GNX_KELT_COMPONENT::PORT_DIR(0), in, out);
    return comp;
}

GNX_KELT_OPERATOR* changed_operator()
{
    auto* op = new GNX_KELT_OPERATOR("add", GNX_OPER_TYPE(3));
    op->set_signed();
    op->set_use_dedicated_hardware(2);
    op->set_partition_id(6);
    return op;
}

template <class RAM>
RAM* changed_ram()
{
    // The four read-during-write behaviours get the distinct values 1 to 4, so a reload that mixed
    // two of them would show; the RAM order test reads back the one set to 4.
    auto* ram = new RAM("mem", 3, 4, 5, 6, 7, 8, 9, 10, 1, 2);
    ram->set_actual_read_depth(11);
    ram->set_actual_write_depth(12);
    ram->set_mif_file("init.mif");
    ram->set_read_during_write_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR(1));
    ram->set_read_b_during_write_b_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR(2));
    ram->set_read_a_during_write_b_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR(3));
    ram->set_read_b_during_write_a_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR(4));
    ram->set_ram_block_type(GNX_SUGGESTED_RAM_BLOCK_TYPE(2));
    ram->set_asynchronous_clear_type(GNX_RAM_ASYNCHRONOUS_CLEAR_TYPE(1));
    ram->set_read_a_and_write_a_exclusive(true);
    ram->set_read_b_and_write_b_exclusive(true);
    ram->set_read_a_and_write_b_exclusive(true);
    ram->set_read_b_and_write_a_exclusive(true);
    ram->set_pass_through_inserted(true);
    ram->set_is_true_dual_port(true);
    ram->set_no_rw_check(true);
    // Only the synchronous RAM has this setter; if constexpr discards the call for the
    // asynchronous class so the template still compiles for it.
    if constexpr (std::is_same_v<RAM, GNX_KELT_SYNCHRONOUS_RAM>) ram->set_force_to_zero(true);
    ram->set_maximum_depth(4096);
    return ram;
}

GNX_KELT_RAM_SLICE* changed_ram_slice()
{
    GNX_RAM_FLAGS mode;
    // The first and the last flag are set, so both ends of the flag set are stored.
    mode.set(GNX_RAM_FLAG_ENUM(0));
    mode.set(GNX_RAM_FLAG_LAST);
    auto* slice = new GNX_KELT_RAM_SLICE(nullptr, 64, 8, mode, nullptr, 6, 5, 16, 31, 3);
    // Forty bits with only bits 0 and 39 set check both ends of the content vector.
    ZOL_BOOL_VECTOR content(40);
    content.set(0, true);
    content.set(39, true);
    slice->set_content(content);
    slice->set_mif_filename("slice.mif");
    return slice;
}

// Frees a loaded node and whatever loading made for it.
void free_loaded(GNX_KELT_NODE* node)
{
    // The link is cleared before other is deleted, so the node deleted last holds no pointer to
    // freed memory.
    if (auto* io = dynamic_cast<GNX_KELT_IO*>(node)) {
        GNX_KELT_IO* other = io->get_hierarchy_io();
        if (other) io->clear_hierarchy_io();
        delete other;
    }
    // The product term and machine are deleted before the node, since the node's getters supply
    // the pointers to them.
    if (auto* state = dynamic_cast<GNX_KELT_STATE*>(node)) {
        delete state->get_pterm();
        gnx_kelt_delete_state_machine(state->get_machine());
    }
    delete node;
}

// One class under test: its own tags run from first_tag to last_tag inclusive, and the two
// factories give a default instance and one with every changeable member altered.
struct NODE_CASE
{
    const char* name;
    std::uint32_t first_tag;  // the class's own rows
    std::uint32_t last_tag;
    std::function<GNX_KELT_NODE*()> make_default;
    std::function<GNX_KELT_NODE*()> make_changed;
    // Rows listed here are still required to be stored; only the differs-from-default check skips
    // them.
    std::set<std::uint32_t> fixed;  // rows the class gives no way to change
};

std::vector<NODE_CASE> node_cases()
{
    return {
        {"buffer", 145, 148, [] { return new GNX_KELT_BUFFER; },
         [] {
             auto* b = new GNX_KELT_BUFFER(nullptr, GNX_BUFFER_TYPE(3), true);
             b->set_auto_gen();
             // A negative period and 0xFFFFFFFF, the largest 32-bit unsigned value, test both sign
             // handling and the top of the range.
             b->set_input_period(-250);
             b->set_clock_boost(0xFFFFFFFFu);
             return b;
         },
         {}},
        {"boundary", 161, 164, [] { return new GNX_KELT_BOUNDARY; },
         [] {
             auto* b = new GNX_KELT_BOUNDARY(nullptr, GNX_BOUNDARY_TYPE(2), true);
             b->set_keep_boundary(true);
             // A negative partition id checks that the signed value survives storage.
             b->set_partition_id(-7);
             return b;
         },
         {162}},  // what feeds the boundary is found in a netlist
        {"comb", 177, 177, [] { return new GNX_KELT_COMB; },
         [] { return new GNX_KELT_COMB(nullptr, GNX_COMB_OR, true); },
         {}},
        {"I/O buffer", 289, 289, [] { return new GNX_KELT_IO_BUF; },
         [] { return new GNX_KELT_IO_BUF(nullptr, GNX_IO_BUF_OPDRN); },
         {}},
        {"I/O", 302, 307, [] { return new GNX_KELT_IO; }, [] { return changed_io(); }, {}},
        {"register", 257, 276, [] { return new GNX_KELT_DFF; }, [] { return changed_dff(); }, {}},
        {"latch", 335, 336, [] { return new GNX_KELT_LATCH; },
         [] {
             auto* latch = new GNX_KELT_LATCH(nullptr);
             latch->enable_readback();
             latch->enable_writeback();
             return latch;
         },
         {}},
        {"LUT", 349, 361, [] { return new GNX_KELT_LUT; }, [] { return changed_lut(); }, {}},
        // The unique-port and unnamed-parameter bits follow from the ports and
        // parameters; compatible ranges come from the port-list readers.
        {"component", 221, 232, [] { return new GNX_KELT_COMPONENT; }, [] { return changed_component(); },
         {222, 223, 229}},
        {"operator", 401, 405, [] { return new GNX_KELT_OPERATOR; }, [] { return changed_operator(); }, {}},
        {"RAM slice", 749, 759, [] { return new GNX_KELT_RAM_SLICE; }, [] { return changed_ram_slice(); },
         {749}},
        {"asynchronous RAM", 106, 132, [] { return new GNX_KELT_ASYNCHRONOUS_RAM; },
         [] { return changed_ram<GNX_KELT_ASYNCHRONOUS_RAM>(); }, {}},
        {"synchronous RAM", 791, 818, [] { return new GNX_KELT_SYNCHRONOUS_RAM; },
         [] { return changed_ram<GNX_KELT_SYNCHRONOUS_RAM>(); }, {}},
    };
}

}  // namespace

// Every stored member of the changed node differs from its default, comes
// back unchanged (the reloaded node saves to the same bytes) and the node
// comes back as its own class.
TEST(GateStoredFields, EveryClassReloadsItsChangedMembers)
{
    // SCOPED_TRACE adds the class name to every failure in the loop body, so a failing row can be
    // traced to its class.
    for (const NODE_CASE& c : node_cases()) {
        SCOPED_TRACE(c.name);
        GNX_KELT_NODE* plain = c.make_default();
        GNX_KELT_NODE* changed = c.make_changed();
        // Row values of the default instance; before.at(tag) below relies on the default storing
        // every row as well, and throws otherwise.
        const FIELD_VALUES before = saved_fields(plain, NODE, c.first_tag, c.last_tag);
        const FIELD_VALUES after = saved_fields(changed, NODE, c.first_tag, c.last_tag);
        // Inclusive loop: a single-row case such as comb (177 to 177) runs once.
        for (std::uint32_t tag = c.first_tag; tag <= c.last_tag; ++tag) {
            EXPECT_TRUE(after.count(tag)) << "row " << tag << " not stored";
            if (!c.fixed.count(tag)) {
                EXPECT_NE(before.at(tag), after.at(tag)) << "row " << tag << " unchanged";
            }
        }

        // One image of the changed node; the reloaded node must save to the same bytes, which
        // holds only if every stored member came back.
        const auto image = image_of(changed, NODE);
        std::string failure;
        GNX_KELT_NODE* loaded = load_image<GNX_KELT_NODE>(image, NODE, &failure);
        ASSERT_NE(loaded, nullptr) << failure;
        EXPECT_EQ(typeid(*loaded), typeid(*changed));
        EXPECT_EQ(image_of(loaded, NODE), image);
        // The loaded and original nodes each own their own linked objects, so each is freed on its
        // own.
        free_loaded(loaded);
        free_loaded(changed);
        delete plain;
    }
}

// Three-bit members are written back into their own three bits only.
TEST(GateStoredFields, IoThreeBitMembersKeepTheirNeighbours)
{
    GNX_KELT_IO* io = changed_io();
    GNX_KELT_NODE* loaded = load_image<GNX_KELT_NODE>(image_of(io, NODE), NODE);
    auto* back = dynamic_cast<GNX_KELT_IO*>(loaded);
    ASSERT_NE(back, nullptr);
    // 5 is 101 and 2 is 010 in binary: between them the two three-bit members cover every bit
    // position, so a write that spilled into a neighbour would change one of these reads.
    EXPECT_EQ(int(back->get_io_type()), 5);
    EXPECT_EQ(int(back->get_default_pin_value()), 2);
    EXPECT_TRUE(back->is_top_level_io());
    EXPECT_TRUE(back->is_global_net_io());
    // The lower-end bit was set on the child side by the link made in changed_io.
    EXPECT_TRUE(back->is_lower_io());
    ASSERT_NE(back->get_hierarchy_up(), nullptr);
    EXPECT_EQ(back->get_hierarchy_up()->get_hierarchy_down(), back);
    free_loaded(loaded);
    free_loaded(io);
}

// The two RAMs store the same members in different orders: the asynchronous
// one its read-during-write behaviour right after the node part, the
// synchronous one after the memory file; only the synchronous one stores
// the force-to-zero bit.
TEST(GateStoredFields, RamsStoreTheirMembersInTheirOwnOrders)
{
    // Each saved operation reads "name tag"; the name before the first space is kept when its tag
    // lies in range, and repeated consecutive operations of one member count once, so two
    // "m_mif_file" operations in a row give one entry.
    auto own_rows = [](GNX_KELT_NODE* ram, std::uint32_t first, std::uint32_t last) {
        std::vector<std::string> rows;
        for (const std::string& op : saved_operations(ram, NODE)) {
            const auto space = op.find(' ');
            const auto tag = std::stoul(op.substr(space + 1));
            if (tag >= first && tag <= last && (rows.empty() || rows.back() != op.substr(0, space)))
                rows.push_back(op.substr(0, space));
        }
        return rows;
    };
    GNX_KELT_ASYNCHRONOUS_RAM* async = changed_ram<GNX_KELT_ASYNCHRONOUS_RAM>();
    GNX_KELT_SYNCHRONOUS_RAM* sync = changed_ram<GNX_KELT_SYNCHRONOUS_RAM>();
    const auto async_rows = own_rows(async, 106, 132);
    const auto sync_rows = own_rows(sync, 791, 818);
    // 27 is 132 - 106 + 1 and 28 is 818 - 791 + 1: each tag in a class's range is one distinct
    // member, and the synchronous one has the extra force-to-zero row.
    ASSERT_EQ(async_rows.size(), 27u);
    ASSERT_EQ(sync_rows.size(), 28u);
    EXPECT_EQ(async_rows.front(), "m_read_during_write_behavior");
    EXPECT_EQ(sync_rows.front(), "m_ram_block_type");
    // Index 14 then 15: the synchronous RAM writes the memory file immediately before its
    // read-during-write behaviour.
    EXPECT_EQ(sync_rows[15], "m_read_during_write_behavior");
    EXPECT_EQ(sync_rows[14], "m_mif_file");
    EXPECT_EQ(std::count(async_rows.begin(), async_rows.end(), "m_force_to_zero"), 0);
    // Force-to-zero is at index 26, the row just before the last of the 28.
    EXPECT_EQ(sync_rows[26], "m_force_to_zero");

    // dynamic_cast of a null pointer gives null, so the check below catches both a failed load and
    // a load of the wrong class.
    auto* back = dynamic_cast<GNX_KELT_ASYNCHRONOUS_RAM*>(load_image<GNX_KELT_NODE>(image_of(async, NODE), NODE));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->get_mif_file(), "init.mif");
    EXPECT_EQ(back->get_read_b_during_write_a_behavior(), GNX_RAM_READ_DURING_WRITE_BEHAVIOR(4));
    delete back;
    delete async;
    delete sync;
}

// The classes that share one class id and store the node part alone reload
// as their own classes, from their registrations.
TEST(GateStoredFields, NodePartOnlyClassesReloadAsThemselves)
{
    for (GNX_KELT_NODE* node : {static_cast<GNX_KELT_NODE*>(new GNX_KELT_TRI_BUS(nullptr)),
                                static_cast<GNX_KELT_NODE*>(new GNX_KELT_MUX(nullptr)),
                                static_cast<GNX_KELT_NODE*>(new GNX_KELT_CARRY_SUM(nullptr))}) {
        // The instance name id is the one member changed, and 17 shows it survives a save that
        // stores only the node part.
        node->set_instance_name_id(17);
        GNX_KELT_NODE* loaded = load_image<GNX_KELT_NODE>(image_of(node, NODE), NODE);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(typeid(*loaded), typeid(*node));
        EXPECT_EQ(loaded->get_instance_name_id(), 17u);
        // The input count is set by each constructor and not stored as a member here, so an equal
        // count shows the right class was rebuilt.
        EXPECT_EQ(loaded->get_input_count(), node->get_input_count());
        delete loaded;
        delete node;
    }
}

// A component without parameters, and the entries of one with ports.
TEST(GateStoredFields, ComponentEntriesReload)
{
    GNX_KELT_COMPONENT* comp = changed_component();
    auto* back = dynamic_cast<GNX_KELT_COMPONENT*>(load_image<GNX_KELT_NODE>(image_of(comp, NODE), NODE));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->get_architecture_name(), "rtl");
    EXPECT_STREQ(back->get_library_name(), "work");
    ASSERT_EQ(back->get_number_of_parameter(), 1u);
    EXPECT_STREQ((*back->begin_const_parameter_table())->value, "8");
    // The component was given exactly one port, so exactly one entry must come back.
    ASSERT_EQ(std::distance(back->begin_const_port_entry_table(), back->end_const_port_entry_table()), 1);
    const GNX_KELT_COMP_PORT_ENTRY* port = *back->begin_const_port_entry_table();
    EXPECT_STREQ(port->port_name, "a");
    // The entry's terminal is the reloaded component's own.
    ASSERT_NE(port->input_port, nullptr);
    EXPECT_EQ(port->input_port->get_my_node(), back);
    // The name index is rebuilt from the reloaded entries.
    GNX_KELT_ITERM* in = nullptr;
    GNX_KELT_OTERM* out = nullptr;
    // Finds port "a" by name in the reloaded component; in must then be the same terminal as the
    // entry's, which shows the index points at the reloaded objects.
    back->retrieve_known_port("a", GNX_KELT_COMPONENT::PORT_DIR(0), in, out, false);
    EXPECT_EQ(in, port->input_port);
    delete back;
    delete comp;

    auto* empty = new GNX_KELT_COMPONENT();
    // Row 230 alone, for a component with no parameters.
    const FIELD_VALUES fields = saved_fields(empty, NODE, 230, 230);
    ASSERT_TRUE(fields.count(230));
    // The row's first value is a zero count, written as "uint32 0 " with its trailing space.
    EXPECT_EQ(fields.at(230).front(), "uint32 0 ");
    delete empty;
}

// Every use of a component's ports checks its interface type against the
// three kinds: a file with another type fails the load.
TEST(GateStoredFields, ComponentOfAnUnknownInterfaceTypeFailsTheLoad)
{
    auto* comp = new GNX_KELT_COMPONENT();
    // 5 is outside the three interface kinds the component accepts.
    comp->set_interface_type_for_loading(GNX_KELT_COMPONENT_INTERFACE_TYPE(5));
    std::string failure;
    EXPECT_EQ(load_image<GNX_KELT_NODE>(image_of(comp, NODE), NODE, &failure), nullptr);
    // The failure message must name the rejected type number.
    EXPECT_NE(failure.find("component of interface type 5"), std::string::npos) << failure;
    delete comp;
}

}  // namespace gate_stored_field_tests
