// Stored fields of the records that travel with netlists: the state machine
// with its states, the removed-registers database with its register records,
// and the reconstruct records.

#include "gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_sys.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <gtest/gtest.h>

#include <typeinfo>

// Named as well, so that batched compilation keeps the helpers apart.
namespace record_stored_field_tests {

using namespace gnx_pdb_test;

namespace {

// Saves `object` alone through a root reference declared with T's own thunk and loads the image
// back with the same thunk, so the result is a new object built only from what was stored; on a
// failed load it returns null and, when `failure` is given, fills it with the exception text.
template <class T>
T* reload(T* object, std::string* failure = nullptr)
{
    return load_image<T>(image_of<T>(object, &T::s_thunk), &T::s_thunk, failure);
}

// A machine of one state over one register: the register's output is the
// clock (inverted) and the reset; there is no clock enable (its inversion
// set alone). The state's product term is a gate whose output is the
// state's transition equation.
struct MACHINE
{
    // MACHINE never frees these itself: each test passes the machine, original or reloaded, to
    // free(), which reaches the state, its product term and the register through the machine's
    // lists.
    GNX_STATE_MACHINE* machine = new GNX_STATE_MACHINE;
    GNX_KELT_DFF* reg = new GNX_KELT_DFF(nullptr, true);
    GNX_KELT_COMB* pterm = new GNX_KELT_COMB(nullptr, GNX_COMB_AND, true);
    GNX_KELT_STATE* state = new GNX_KELT_STATE;

    MACHINE()
    {
        // Gives the register the debug number that the reload is checked against and that a
        // detached machine stores in place of its terms.
        reg->update_debug_number();
        machine->set_string_name("fsm");
        // Input and output close a loop through the one register: its output term feeds the
        // machine and its input term is the machine's output, so a reload must point both at the
        // reloaded register.
        machine->set_input({reg->get_output_term(0)});
        machine->set_output({reg->get_input_term(0)});
        machine->set_num_user_bits(2);
        machine->set_num_states(1);
        machine->set_states({state});
        machine->set_registers({reg});
        // One output term serves as both clock (inverted) and reset (not inverted); after the
        // reload both must resolve to the reloaded register's output term.
        machine->set_clk(reg->get_output_term(0), true);
        // No clock-enable term, but its inverted flag is set, to show the flag is stored apart
        // from the term.
        machine->set_clk_en(nullptr, true);
        machine->set_reset(reg->get_output_term(0), false);
        machine->set_reset_state(state);
        machine->set_orig_reset_position_in_seq_encoding(3);
        // Three codes, one empty and one negative, which must read back in this order through
        // begin_code and end_code.
        machine->set_code_set({{1, 0}, {}, {-1}});
        machine->set_is_implemented_as_safe_state_machine(true);
        machine->set_is_processed();  // not stored
        // State and machine point to each other; the reload must rebuild both directions, and the
        // reset state must be this same state object.
        state->set_machine(machine);
        state->set_machine_name("fsm");
        state->set_user_code({1, 0});
        state->set_code({0, 1});
        // The transition equation is the product term's own output, so after the reload it must
        // name the reloaded gate's term, not the original's.
        state->set_pterm(pterm);
        state->set_trans_eq({pterm->get_output_term(0)});
    }
    // Frees a machine and what it points to (loaded or not).
    static void free(GNX_STATE_MACHINE* machine)
    {
        // States and registers are read from the machine's lists, so they are deleted before the
        // machine itself; each product term goes with its state.
        for (GNX_KELT_STATE* state : machine->get_states()) {
            delete state->get_pterm();
            delete state;
        }
        for (GNX_KELT_DFF* reg : machine->get_registers()) delete reg;
        gnx_kelt_delete_state_machine(machine);
    }
};

}  // namespace

TEST(RecordStoredFields, StateMachineWithoutClockEnableReloads)
{
    MACHINE m;
    GNX_STATE_MACHINE* back = reload(m.machine);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->get_string_name(), "fsm");
    EXPECT_EQ(back->get_num_user_bits(), 2u);
    ASSERT_EQ(back->get_registers().size(), 1u);
    GNX_KELT_DFF* reg = back->get_registers()[0];
    // The reloaded register is a new object, so it is matched by debug number, and the terms below
    // are compared with the reloaded register's terms.
    EXPECT_EQ(reg->get_debug_number(), m.reg->get_debug_number());
    EXPECT_EQ(back->get_input(), GNX_STATE_MACHINE::OTERM_ARRAY{reg->get_output_term(0)});
    EXPECT_EQ(back->get_output(), GNX_STATE_MACHINE::ITERM_ARRAY{reg->get_input_term(0)});
    EXPECT_EQ(back->get_clk(), reg->get_output_term(0));
    EXPECT_TRUE(back->clk_is_inverted());
    EXPECT_EQ(back->get_clk_en(), nullptr);
    EXPECT_TRUE(back->clk_en_is_inverted());
    EXPECT_EQ(back->get_reset(), reg->get_output_term(0));
    EXPECT_EQ(back->get_orig_reset_position_in_seq_encoding(), 3);
    EXPECT_EQ(GNX_STATE_MACHINE::CODE_LIST(back->begin_code(), back->end_code()),
              (GNX_STATE_MACHINE::CODE_LIST{{1, 0}, {}, {-1}}));
    EXPECT_TRUE(back->is_implemented_as_safe_state_machine());
    // The original was marked processed, but that flag is not stored, so the reload starts unset.
    EXPECT_FALSE(back->is_processed());

    // The state and its machine point to each other again.
    ASSERT_EQ(back->get_states().size(), 1u);
    GNX_KELT_STATE* state = back->get_states()[0];
    EXPECT_EQ(back->get_reset_state(), state);
    EXPECT_EQ(state->get_machine(), back);
    EXPECT_EQ(state->get_machine_name(), "fsm");
    EXPECT_EQ(state->get_user_code(), (GNX_KELT_STATE::CODE{1, 0}));
    EXPECT_EQ(state->get_code(), (GNX_KELT_STATE::CODE{0, 1}));
    ASSERT_NE(state->get_pterm(), nullptr);
    EXPECT_EQ(state->get_trans_eq(), GNX_KELT_STATE::OTERM_LIST{state->get_pterm()->get_output_term(0)});

    // Saved again, the reloaded machine gives the same bytes.
    EXPECT_EQ(image_of(back, &GNX_STATE_MACHINE::s_thunk), image_of(m.machine, &GNX_STATE_MACHINE::s_thunk));
    // Each machine has its own states, registers and gates, so both are freed.
    MACHINE::free(back);
    MACHINE::free(m.machine);
}

// A detached machine keeps its signals as debug numbers and port ids.
TEST(RecordStoredFields, DetachedStateMachineKeepsItsDebugNumbers)
{
    MACHINE m;
    GNX_STATE_MACHINE* machine = m.machine;
    // After this call the clock, reset, clock enable and registers are saved as debug numbers and
    // the clock's port id, so the reloaded clock term is null while its numbers survive.
    machine->store_oterms_as_debug_numbers(false);
    GNX_STATE_MACHINE* back = reload(machine);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_clk(), nullptr);
    const std::uint32_t number = m.reg->get_debug_number();
    // Clock and reset share the register's output term, so both carry the register's number; the
    // absent clock enable comes back as 0.
    EXPECT_EQ(back->get_clk_debug_number(), number);
    EXPECT_EQ(back->get_reset_debug_number(), number);
    EXPECT_EQ(back->get_clk_port_id(), machine->get_clk_port_id());
    EXPECT_EQ(back->get_clk_en_debug_number(), 0u);
    EXPECT_EQ(back->get_registers_debug_numbers(), GNX_STATE_MACHINE::DEBUG_NUMBER_ARRAY{number});
    // The register came with the machine's input, no longer as a register.
    ASSERT_EQ(back->get_input().size(), 1u);
    // The loaded node behind the input term is not among the reloaded machine's registers, so
    // free() would miss it and it is deleted here.
    delete back->get_input()[0]->get_my_node();
    MACHINE::free(back);
    delete m.reg;
    MACHINE::free(machine);
}

// ---- register records --------------------------------------------------------------------------------

TEST(RecordStoredFields, RemovedRegistersReloadEachAsItsOwnKind)
{
    // The name and both numbers are checked against the original's getters, not against these
    // literals.
    auto* db = new GNX_KELT_REMOVED_REGISTERS_DB("removed", 40, 25);
    // One record of each kind: a merged register with infos for itself and its survivor, a
    // register stuck at 1 on port d, and a fan-out-less one with no info.
    db->add_optimized_register(new GNX_KELT_MERGED_REGISTER(
        11, new GNX_KELT_REGISTER_INFO(1, 2, "ent", "dff"), 12, new GNX_KELT_REGISTER_INFO(3, 4)));
    db->add_optimized_register(new GNX_KELT_STUCK_REGISTER(
        13, new GNX_KELT_REGISTER_INFO(5, 6), GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1, "d"));
    db->add_optimized_register(new GNX_KELT_FANOUTLESS_REGISTER(14, nullptr));
    // Fan-in/fan-out info under key 7 with an empty middle list; the reload must find it under the
    // same key.
    db->add_fanin_fanout_info(7, new GNX_KELT_FANIN_FANOUT_INFO(7, {1, 2}, {}, {3}));

    GNX_KELT_REMOVED_REGISTERS_DB* back = reload(db);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_name(), "removed");
    EXPECT_EQ(back->get_max_table_size(), db->get_max_table_size());
    EXPECT_EQ(back->get_max_swept_nodes_to_report(), db->get_max_swept_nodes_to_report());
    // One record of each kind, so each counter reads 1.
    EXPECT_EQ(back->get_merged_registers_count(), 1);
    EXPECT_EQ(back->get_stuck_registers_count(), 1);
    EXPECT_EQ(back->get_fanoutless_registers_count(), 1);
    EXPECT_EQ(back->get_swept_nodes(), db->get_swept_nodes());
    const auto records = back->get_optimized_registers();
    ASSERT_EQ(records.size(), 3u);
    // typeid on the dereferenced record gives its dynamic class, so these fail if a record loads
    // as its base or as another kind; ASSERT ends the test before a static_cast below could cast a
    // record of the wrong class.
    ASSERT_EQ(typeid(*records[0]), typeid(GNX_KELT_MERGED_REGISTER));
    ASSERT_EQ(typeid(*records[1]), typeid(GNX_KELT_STUCK_REGISTER));
    ASSERT_EQ(typeid(*records[2]), typeid(GNX_KELT_FANOUTLESS_REGISTER));
    auto* merged = static_cast<GNX_KELT_MERGED_REGISTER*>(records[0]);
    EXPECT_EQ(merged->get_reg_name_id(), 11u);
    EXPECT_EQ(merged->get_register_info()->get_entity(), "ent");
    EXPECT_EQ(merged->get_survivor_name_id(), 12u);
    // The survivor's info was built as (3, 4), and the reload must give back node name id 4.
    EXPECT_EQ(merged->get_survivor_register_info()->get_node_name_id(), 4u);
    auto* stuck = static_cast<GNX_KELT_STUCK_REGISTER*>(records[1]);
    EXPECT_EQ(stuck->get_stuck_at_value(), GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1);
    EXPECT_EQ(stuck->get_stuck_port(), "d");
    EXPECT_EQ(records[2]->get_reg_name_id(), 14u);
    // The fan-out-less record's null info stays null rather than becoming an empty info.
    EXPECT_EQ(records[2]->get_register_info(), nullptr);
    const GNX_KELT_FANIN_FANOUT_INFO* info = back->get_fanin_fanout_info(7);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->get_fanin_nodes(), (GNX_KELT_FANIN_FANOUT_INFO::ID_LIST{1, 2}));
    EXPECT_EQ(info->get_fanout_fanin_nodes(), GNX_KELT_FANIN_FANOUT_INFO::ID_LIST{3});
    // Saving the reloaded database again must give the original's bytes, so no field is dropped or
    // reordered.
    EXPECT_EQ(image_of(back, &GNX_KELT_REMOVED_REGISTERS_DB::s_thunk),
              image_of(db, &GNX_KELT_REMOVED_REGISTERS_DB::s_thunk));

    // The fan-out-less record is its base part alone, under its own tag.
    const auto ops = saved_operations(db, &GNX_KELT_REMOVED_REGISTERS_DB::s_thunk);
    // saved_operations yields each save operation as "name tag op"; std::find takes the first
    // begin_object under the base tag, and the three operations right after it must be the base's
    // two fields and its end, with nothing of a subclass in between.
    const auto base = std::find(ops.begin(), ops.end(), "GNX_KELT_OPTIMIZED_REGISTER 2250 begin_object");
    ASSERT_NE(base, ops.end());
    EXPECT_EQ(*(base + 1), "m_reg_name_id 2238 int32");
    EXPECT_EQ(*(base + 2), "m_reg_info 2239 reference");
    EXPECT_EQ(*(base + 3), "m_reg_info 2239 end_object");
    delete back;
    delete db;
}

// ---- reconstruct records ----------------------------------------------------------------------------------

TEST(RecordStoredFields, ReconstructRecordsReload)
{
    // A swap with an empty port list, one with two swaps.
    auto* map = new GNX_KELT_RECONSTRUCT_PORT_MAP;
    // The component is not freed with the map: it is deleted on its own at the end, as is the
    // reloaded copy the reloaded map points to.
    auto* comp = new GNX_KELT_COMPONENT;
    map->swap_map[5] = new GNX_KELT_SWAP;
    map->swap_map[5]->new_comp = comp;
    map->swap_map[9] = new GNX_KELT_SWAP;
    GNX_KELT_PORT_SWAP swap;
    swap.old_iterm_index = 1;
    swap.new_iterm_index = 2;
    swap.old_oterm_index = 3;
    // A negative index must survive the reload as -1.
    swap.new_oterm_index = -1;
    // The second swap is default-built, so swap 9 holds two entries while swap 5 keeps an empty
    // list.
    map->swap_map[9]->port_list = {swap, GNX_KELT_PORT_SWAP()};
    map->new_comp_id_vec = {5, 9};
    GNX_KELT_RECONSTRUCT_PORT_MAP* back = reload(map);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->swap_map.size(), 2u);
    EXPECT_TRUE(back->swap_map.at(5)->port_list.empty());
    // The reload builds its own component here, which the test deletes before the reloaded map.
    ASSERT_NE(back->swap_map.at(5)->new_comp, nullptr);
    ASSERT_EQ(back->swap_map.at(9)->port_list.size(), 2u);
    EXPECT_EQ(back->swap_map.at(9)->port_list.front().new_iterm_index, 2);
    EXPECT_EQ(back->swap_map.at(9)->port_list.front().new_oterm_index, -1);
    EXPECT_EQ(back->new_comp_id_vec, map->new_comp_id_vec);
    // saved_fields collects the operations of tag 2150 alone as op, value and text; the first must
    // be a uint32 of value 0 with an empty text, hence the trailing space.
    const FIELD_VALUES fields = saved_fields(map, &GNX_KELT_RECONSTRUCT_PORT_MAP::s_thunk, 2150, 2150);
    EXPECT_EQ(fields.at(2150).front(), "uint32 0 ");
    delete back->swap_map.at(5)->new_comp;
    delete back;
    delete map;
    delete comp;

    // Two infos: the first with both flags true, the second with both false and parent 1; the last
    // argument, a level, is null in both.
    auto* entry = new GNX_KELT_RECONSTRUCT_ENTRY;
    entry->reconstruct_vec = {new GNX_KELT_RECONSTRUCT_INFO(1, 2, 3, 4, true, true, nullptr),
                              new GNX_KELT_RECONSTRUCT_INFO(5, 1, 6, 0, false, false, nullptr)};
    // The partition names must reload equal, the empty second one included.
    entry->partition_vec = {"top", ""};
    GNX_KELT_RECONSTRUCT_ENTRY* entry_back = reload(entry);
    ASSERT_NE(entry_back, nullptr);
    ASSERT_EQ(entry_back->reconstruct_vec.size(), 2u);
    const GNX_KELT_RECONSTRUCT_INFO& first = *entry_back->reconstruct_vec[0];
    // The arguments (1, 2, 3, 4, ...) read back as original 1 and partition id 4.
    EXPECT_EQ(first.original, 1u);
    EXPECT_EQ(first.partition_id, 4u);
    EXPECT_TRUE(first.is_partition);
    EXPECT_TRUE(first.is_empty_partition);
    EXPECT_EQ(entry_back->reconstruct_vec[1]->parent, 1u);
    EXPECT_EQ(entry_back->partition_vec, entry->partition_vec);
    // Only the reloaded entry is freed here; the original is reused below.
    delete entry_back;

    // One record twice in the owning vector fails the load: it would be freed twice.
    entry->reconstruct_vec.push_back(entry->reconstruct_vec[0]);
    std::string failure;
    // The load throws, so reload returns null and `failure` holds the exception text, which must
    // name the duplicate.
    EXPECT_EQ(reload(entry, &failure), nullptr);
    EXPECT_NE(failure.find("holds twice"), std::string::npos) << failure;
    // Dropping the extra pointer leaves each record listed once before the entry is deleted.
    entry->reconstruct_vec.pop_back();
    delete entry;
}

// The namespaces of the hierarchy-name record are stored with the hierarchy
// database's own registration; the loaded ones are new objects its loader frees.
TEST(RecordStoredFields, HierarchyNameRecordStoresItsNamespaces)
{
    HDB_NAMESPACE first;
    HDB_NAMESPACE second;
    first.find_or_create_path("top|a");
    second.find_or_create_path("top|b|c");
    GNX_KELT_RECONSTRUCT_HDB_INFO info;
    // The first namespace is listed twice, at positions 0 and 2.
    info.m_namespace_vec = {&first, &second, &first};
    GNX_KELT_RECONSTRUCT_HDB_INFO* back = reload(&info);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->m_namespace_vec.size(), 3u);
    // The reload gives one new namespace for both positions instead of loading it twice, and that
    // namespace is not the original object.
    EXPECT_EQ(back->m_namespace_vec[0], back->m_namespace_vec[2]);
    EXPECT_NE(back->m_namespace_vec[0], &first);
    EXPECT_NE(back->m_namespace_vec[0]->find_path("top|a"), nullptr);
    EXPECT_NE(back->m_namespace_vec[1]->find_path("top|b|c"), nullptr);
    // Positions 0 and 2 are one object, so it is deleted once, then the second namespace, then the
    // record.
    delete back->m_namespace_vec[0];
    delete back->m_namespace_vec[1];
    delete back;
}

}  // namespace record_stored_field_tests
