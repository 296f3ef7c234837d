#pragma once
// GNX_KELT_NETLIST: the nodes of one level of the design hierarchy.
//
// LISTS
//   Three bunched lists of node pointers: every node (m_node_list), the input
//   and bidirectional IO nodes, the output and bidirectional IO nodes. A node
//   enters them with add_node (node, true) by its IO type and leaves them with
//   delete_node, which leaves a hole: iterators of the lists stay valid while
//   nodes are removed, so bulk removal walks with an iterator:
//     for (auto it = nl.begin_node_list(); it != nl.end_node_list();)
//         if (doomed(*it)) nl.destroy_node(it); else ++it;
//   Removing by node searches the list (linear); nothing checks that a node is
//   added only once.
//
// OWNERSHIP
//   The netlist deletes its nodes on destruction only while set_own_all_nodes
//   is on; each node is deleted once even when it was added twice. It owns
//   its netlist information, report table, verification maps, flag manager
//   and clearer, the high-speed register map unless it is a partition given one, and
//   the state-machine list its partition constructor made. The machine list
//   given otherwise, the hierarchy level, the parent component and nodes it
//   does not own are left alone. The set_* operations for owned objects do
//   not free what they replace: the caller passes it on.
//
// PREPARED FOR USE
//   A prepared netlist has the dynamic flags the traversals use
//   ("dfs_visited", "dfs_sink", "dfs_in_queue", plus "keep_option_checked"
//   and "keep") and runs the client's allocate callback on each node it
//   adds. prepare_for_commit undoes that before the netlist is saved.
//
// FAILURES
//   Broken invariants are internal errors (module "GNX_KELT"); removing a
//   node that is not in a list answers false.
//
// WHERE THE CODE IS
//   The container (lists, ownership, flags, bookkeeping) is the core's
//   (netlist/). The traversals, garbage collection, the sweep and the keep
//   flags are member functions declared here but defined in sweep/
//   (gnx_kelt_netlist_dfs.cpp, gnx_kelt_netlist_gc.cpp,
//   gnx_kelt_netlist_sweep.cpp, gnx_kelt_keep_flags.cpp), which may use every
//   node class; their own headers (gnx_kelt_netlist_dfs.h,
//   gnx_kelt_netlist_sweep.h) are there too. So are the copies, flattening
//   and partition copy (gnx_kelt_netlist_clone.cpp), the dumps and cookie
//   (gnx_kelt_netlist_dump.cpp), the rank check (gnx_kelt_netlist_rank_check.cpp)
//   and the maximum fan-out constraints (gnx_kelt_register_flags.cpp); the
//   verification bookkeeping is the core's (gnx_kelt_netlist_verification.cpp). The compatible registers the
//   netlist owns are the records' (records/gnx_kelt_compatible_registers.h).

#include "gnx_kelt_name_id_map.h"
#include "gnx_kelt_persist_hooks.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_sweep_worklist.h"
#include "gnx_kelt_types.h"
#include "zol_bunched_list_sys.h"

#include <orvo_common/gen_dyn_flag.h>

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GNX_KELT_NETLIST;
class GNX_KELT_COMB;
class GNX_KELT_COMPONENT;
class GNX_STATE_MACHINE;
class HDB_INSTANCE_NAME;
class MEM_SEGMENT;
struct GNX_DUMP_STRUCT;
enum GNX_IO_TYPE : int;

// Which search rank_nodes and sort_by_dag_order use: 0 from the outputs, 1 from the inputs.
enum GNX_RANK_ORDER_ENUM : int
{
    GNX_RANK_FROM_OUTPUTS = 0,
    GNX_RANK_FROM_INPUTS = 1,
};

using GNX_STATE_MACHINE_LIST = std::list<GNX_STATE_MACHINE*>;
using GNX_KELT_NODE_LIST = ZOL_BUNCHED_LIST<GNX_KELT_NODE*>;
using GNX_KELT_NODE_LIST_ITERATOR = ZOL_BUNCHED_LIST_ITERATOR<GNX_KELT_NODE*>;
using GNX_KELT_NODE_LIST_CONST_ITERATOR = ZOL_BUNCHED_LIST_CONST_ITERATOR<GNX_KELT_NODE*>;

// Client callback that attaches (or removes) client information on a node.
using GNX_KELT_INFO_FUNC = void (*)(GNX_KELT_NODE*);

// Client information of a netlist; the netlist deletes it.
class GNX_KELT_NETLIST_INFO
{
public:
    virtual ~GNX_KELT_NETLIST_INFO() = default;
};

// Value of the high-speed register map (keyed by instance-name id).
struct GNX_KELT_HIGH_SPEED_REGISTER
{
    unsigned m_is_high_speed_destination : 1 = 0;
    unsigned m_is_high_speed_source : 1 = 0;
};
using GNX_KELT_HIGH_SPEED_REGISTER_MAP = std::map<std::uint32_t, GNX_KELT_HIGH_SPEED_REGISTER>;

// A report table kept with the netlist.
struct GNX_KELT_MAST_REPORT
{
    std::string m_name;
    std::vector<std::vector<std::string>> m_rows;
};

// A register found stuck at a constant: its name id and five texts, of which
// the fourth is the stuck port and the fifth the value. Records are shared
// between netlists that copy or adopt verification information.
struct STUCK_REG
{
    std::uint32_t m_name_id = 0;
    std::string m_text1;
    std::string m_text2;
    std::string m_text3;
    std::string m_port;
    std::string m_value;
};
using GNX_KELT_NOT_GATE_PUSHED_MAP = std::map<std::uint32_t, bool>;
using GNX_KELT_STUCK_AT_MAP = std::map<std::uint32_t, std::shared_ptr<STUCK_REG>>;
using GNX_KELT_MERGED_REGISTER_MAP = std::map<std::uint32_t, std::vector<std::uint32_t>>;
using GNX_KELT_ID_MAP = std::map<std::uint32_t, std::uint32_t>;

// Clears a released dynamic flag from every output terminal of its netlist.
class GNX_NETLIST_FLAG_CLEARER : public GEN_DYN_FLAG_CLEARER
{
public:
    explicit GNX_NETLIST_FLAG_CLEARER(GNX_KELT_NETLIST* netlist) : m_netlist(netlist) {}
    ~GNX_NETLIST_FLAG_CLEARER() override { m_netlist = nullptr; }
    GNX_NETLIST_FLAG_CLEARER(const GNX_NETLIST_FLAG_CLEARER&) = delete;
    GNX_NETLIST_FLAG_CLEARER& operator=(const GNX_NETLIST_FLAG_CLEARER&) = delete;

    void clear_flag(GEN_DYN_FLAG flag) override;

private:
    GNX_KELT_NETLIST* m_netlist;
};

// Node flag bits the netlist reads or writes.
constexpr std::uint32_t GNX_KELT_MARKED_FOR_DELETION = 0x8000;
constexpr std::uint32_t GNX_KELT_IO_LINK_DONE = 0x400;
constexpr std::uint32_t GNX_KELT_DFS_VISITED = 0x20000;
constexpr std::uint32_t GNX_KELT_DFS_START = 0x40000;
constexpr std::uint32_t GNX_KELT_DFS_ON_PATH = 0x1000000;

class GNX_KELT_NETLIST
{
public:
    GNX_KELT_NETLIST();
    // A partition netlist of a parallel flow; it makes (and frees) an empty state-machine list.
    GNX_KELT_NETLIST(bool is_partition, std::int32_t partition_id, std::int32_t debug_counter_start_at);
    // Prepared for use at once, with the two callbacks and synthesized names on.
    GNX_KELT_NETLIST(GNX_KELT_INFO_FUNC allocate_func, GNX_KELT_INFO_FUNC delete_func);
    ~GNX_KELT_NETLIST();
    GNX_KELT_NETLIST(const GNX_KELT_NETLIST&) = delete;
    GNX_KELT_NETLIST& operator=(const GNX_KELT_NETLIST&) = delete;

    // ---- lists ------------------------------------------------------------------
    std::uint64_t size() const { return std::uint64_t(m_node_list.size()); }
    std::uint64_t input_size() const { return std::uint64_t(m_input_list.size()); }
    std::uint64_t output_size() const { return std::uint64_t(m_output_list.size()); }
    bool empty() const { return m_node_list.empty(); }
    bool input_empty() const { return m_input_list.empty(); }
    bool output_empty() const { return m_output_list.empty(); }

    GNX_KELT_NODE_LIST_ITERATOR begin_node_list() { return m_node_list.begin(); }
    GNX_KELT_NODE_LIST_ITERATOR end_node_list() { return m_node_list.end(); }
    GNX_KELT_NODE_LIST_CONST_ITERATOR begin_node_list() const { return m_node_list.begin(); }
    GNX_KELT_NODE_LIST_CONST_ITERATOR end_node_list() const { return m_node_list.end(); }
    GNX_KELT_NODE_LIST_ITERATOR begin_input_list() { return m_input_list.begin(); }
    GNX_KELT_NODE_LIST_ITERATOR end_input_list() { return m_input_list.end(); }
    GNX_KELT_NODE_LIST_CONST_ITERATOR begin_input_list() const { return m_input_list.begin(); }
    GNX_KELT_NODE_LIST_CONST_ITERATOR end_input_list() const { return m_input_list.end(); }
    GNX_KELT_NODE_LIST_ITERATOR begin_output_list() { return m_output_list.begin(); }
    GNX_KELT_NODE_LIST_ITERATOR end_output_list() { return m_output_list.end(); }
    GNX_KELT_NODE_LIST_CONST_ITERATOR begin_output_list() const { return m_output_list.begin(); }
    GNX_KELT_NODE_LIST_CONST_ITERATOR end_output_list() const { return m_output_list.end(); }

    GNX_KELT_RANGE<GNX_KELT_NODE_LIST_ITERATOR> nodes() { return {begin_node_list(), end_node_list()}; }
    GNX_KELT_RANGE<GNX_KELT_NODE_LIST_CONST_ITERATOR> cnodes() const { return {begin_node_list(), end_node_list()}; }

    // ---- adding -----------------------------------------------------------------
    // With `with_io_lists`, an IO node also joins the lists of its direction.
    // Runs the allocate callback when prepared.
    void add_node(GNX_KELT_NODE* node, bool with_io_lists = true);
    void add_input_node(GNX_KELT_NODE* input);
    void add_output_node(GNX_KELT_NODE* output);
    void add_bidir_node(GNX_KELT_NODE* bidir);

    // ---- removing (the node object stays) ----------------------------------------
    bool delete_node(GNX_KELT_NODE* node);
    // Erases the entry at `it` and moves `it` to the next entry.
    bool delete_node(GNX_KELT_NODE_LIST_ITERATOR& it);
    bool delete_input_node(GNX_KELT_NODE* node);
    bool delete_output_node(GNX_KELT_NODE* node);
    bool delete_bidir_node(GNX_KELT_NODE* node);
    // Removes the node (when listed) and deletes it.
    void destroy_node(GNX_KELT_NODE* node);
    void destroy_node(GNX_KELT_NODE_LIST_ITERATOR& it);
    // Takes every node flagged GNX_KELT_MARKED_FOR_DELETION out of the lists
    // (clearing the flag); the nodes are not deleted.
    void delete_flagged_nodes();

    // ---- flags on every node --------------------------------------------------------
    void set_all_flags(std::uint32_t bits);
    void clear_all_flags(std::uint32_t bits);
    void clear_all_flags();
    void set_all_node_flags(GEN_DYN_FLAG flag);
    void clear_all_node_flags(GEN_DYN_FLAG flag);
    void clear_temp_pointers();

    // ---- client information ------------------------------------------------------------
    void set_info_functions_and_allocate(GNX_KELT_INFO_FUNC allocate_func, GNX_KELT_INFO_FUNC delete_func);
    void reset_info_functions_and_delete();
    void prepare_for_use();
    void prepare_for_commit();
    bool is_prepared_for_use() const { return m_prepared_for_use; }
    GNX_KELT_NETLIST_INFO* get_netlist_info() const { return m_netlist_info; }
    void set_netlist_info(GNX_KELT_NETLIST_INFO* info) { m_netlist_info = info; }

    // ---- dynamic flags ---------------------------------------------------------------------
    GEN_DYN_FLAG_MANAGER* get_flag_mgr() const { return m_flag_mgr; }
    GEN_DYN_FLAG get_dfs_visited_flag() const { return m_dfs_visited; }
    GEN_DYN_FLAG get_dfs_queued_flag() const { return m_dfs_queued; }
    GEN_DYN_FLAG get_dfs_sink_flag() const { return m_dfs_sink; }
    GEN_DYN_FLAG get_keep_option_checked_flag() const { return m_keep_option_checked; }
    GEN_DYN_FLAG get_keep_flag() const { return m_keep; }

    // ---- bookkeeping -------------------------------------------------------------------------
    GNX_STATE_MACHINE_LIST* get_machines() const { return m_machine_list; }
    const GNX_KELT_ID_MAP& get_created_from_map() const { return m_created_from_map; }
    GNX_KELT_ID_MAP& get_created_from_map() { return m_created_from_map; }
    void set_created_from_map(const GNX_KELT_ID_MAP& map)
    {
        if (&map != &m_created_from_map) m_created_from_map = map;
    }
    GNX_KELT_ID_MAP& get_max_fanout_map() { return m_max_fanout_map; }
    std::size_t get_num_max_fanout_constraints() const { return m_max_fanout_map.size(); }
    GNX_KELT_COMPATIBLE_REGISTERS* get_compatible_registers() { return m_compatible_registers.get(); }
    GNX_KELT_HIGH_SPEED_REGISTER_MAP* get_high_speed_registers() const { return m_high_speed_registers; }
    // The map handed in is the caller's on a partition netlist.
    void set_high_speed_registers(GNX_KELT_HIGH_SPEED_REGISTER_MAP* map)
    {
        m_high_speed_registers = map;
        m_owns_high_speed_registers = false;
    }
    // For loaders: the netlist made the map it holds, and frees it.
    void set_owns_high_speed_registers() { m_owns_high_speed_registers = true; }
    GNX_KELT_MAST_REPORT* get_mast_report_table() const { return m_mast_report_table; }
    void set_mast_report_table(GNX_KELT_MAST_REPORT* table) { m_mast_report_table = table; }

    void set_run_silent() { m_run_silent = true; }
    void reset_run_silent() { m_run_silent = false; }
    bool run_silent() const { return m_run_silent; }
    void set_hierarchy(GNX_KELT_HIERARCHY* hierarchy) { m_hierarchy = hierarchy; }
    GNX_KELT_HIERARCHY* get_hierarchy() const { return m_hierarchy; }
    void set_parent_component(GNX_KELT_COMPONENT* component) { m_parent_component = component; }
    GNX_KELT_COMPONENT* get_parent_component() const { return m_parent_component; }
    void set_own_all_nodes(bool own) { m_own_all_nodes = own; }
    bool get_own_all_nodes() const { return m_own_all_nodes; }
    bool is_partition_in_parallel_flow() const { return m_is_partition; }
    std::int32_t get_partition_id() const { return m_partition_id; }
    std::int32_t get_debug_counter_start_at() const { return m_debug_counter_start_at; }
    bool is_in_register_masher_clean_up() const { return m_register_masher_clean_up; }
    void set_register_masher_clean_up(bool value) { m_register_masher_clean_up = value; }
    bool is_clean() const { return m_clean; }
    void set_clean(bool value) { m_clean = value; }
    bool get_create_temp_names() const { return m_create_temp_names; }
    void set_create_temp_names(bool value) { m_create_temp_names = value; }
    bool get_read_only_collapse() const { return m_read_only_collapse; }
    void set_read_only_collapse(bool value) { m_read_only_collapse = value; }
    // A netlist has no name of its own.
    HDB_INSTANCE_NAME* get_instance_name() const { return nullptr; }

    // ---- formal verification -------------------------------------------------------------------
    // Creates the three (empty) verification maps; nothing when they exist.
    void initialize_verification_mode();
    bool in_verification_mode() const { return m_in_verification_mode; }
    GNX_KELT_NOT_GATE_PUSHED_MAP* get_not_gate_pushed_registers() const { return m_not_gate_pushed_register_map; }
    GNX_KELT_STUCK_AT_MAP* get_stuck_at_registers() const { return m_stuck_at_register_map; }
    GNX_KELT_MERGED_REGISTER_MAP* get_merged_registers() const { return m_merged_register_map; }
    // Class-wide: every netlist made while it is on enters verification mode.
    static bool formal_verification_is_on() { return m_formal_verification; }
    static void set_do_formal_verification_to(bool value) { m_formal_verification = value; }

    // The records below name registers by the id of their first output's
    // instance name; a register without a name, or with a temporary one, is
    // not recorded. Merging and stuck records need verification mode (callers
    // test in_verification_mode); outside it they do nothing.
    // R is merged into S; registers merged into R before move to S.
    void record_merge_register(GNX_KELT_NODE* survivor, GNX_KELT_NODE* merged);
    // A NOT gate was pushed through the register (and every register merged into it).
    void record_not_gate_push_register(GNX_KELT_NODE* reg);
    // Takes the record: the first record of an id stays and a later one is
    // freed. Registers merged into the id get copies.
    void record_stuck_at_register(std::uint32_t name_id, std::unique_ptr<STUCK_REG> record);
    // Both netlists in verification mode: this one's maps become copies of the other's.
    void copy_verification_info(const GNX_KELT_NETLIST* other_netlist);
    // Both in verification mode: adds the other's records to this one's.
    void adopt_verification_info(const GNX_KELT_NETLIST* other_netlist);
    void dump_verification_info() const;
    // `new_kelt` was created from `src_kelt` (an existing entry for the new name is replaced).
    void add_new_kelt_to_created_from_map(HDB_INSTANCE_NAME* new_kelt, HDB_INSTANCE_NAME* src_kelt);

    // ---- maximum fan-out of registers (sweep/gnx_kelt_register_flags.cpp) ------------------------
    void add_max_fanout_constraint(GNX_KELT_NODE* kelt, std::uint32_t max_fanout);
    // Reads the register's assignments first when it has not been looked at.
    bool has_max_fanout_constraint(GNX_KELT_NODE* kelt, std::uint32_t& max_fanout);
    // Re-keys the constraints after a renumbering of names; ids the map lacks are dropped.
    void rename_max_fanout_map(const GNX_KELT_NAME_ID_MAP& id_map);

    // ---- copies (gnx_kelt_netlist_clone.cpp) ----------------------------------------------------------
    // A copy of a COMB node driven as the node is, added to this netlist
    // without fanout; its output is named "<name>~mls_clone" while synthesized
    // names are on and the netlist is not read-only.
    GNX_KELT_COMB* make_new_comb_clone(GNX_KELT_NODE* comb, const char* unused);
    // A new netlist of new nodes connected as these are (lists without holes).
    // `keep_links` leaves each node and its clone pointing at each other
    // through their temporary-node pointers; `with_info` prepares the clone
    // and copies the terminals' timing information. The clone does not own
    // its nodes until its caller says so.
    GNX_KELT_NETLIST* clone(MEM_SEGMENT* segment, bool keep_links, bool with_info);
    void initialize_clone(GNX_KELT_NETLIST* target, MEM_SEGMENT* segment, bool keep_links, bool with_info);
    // The steps of a clone; each finds a node's clone through its temporary-node pointer.
    void copy_info_nodes(GNX_KELT_NETLIST* target);
    void copy_interconnect();
    void copy_node_lists(GNX_KELT_NETLIST* target);
    // Appends this netlist's lists to the target's: both then list the same nodes.
    void copy(GNX_KELT_NETLIST* target);
    // This netlist's lists become copies of the source's, holes included.
    void assimilate(const GNX_KELT_NETLIST* source);
    // Dissolves the linked IO pairs of levels gathered into this netlist:
    // the driver of each pair takes the pair's loads and both IO nodes leave
    // the lists (the levels' netlists still own them).
    void flatten_hierarchy();
    // Called on a partition netlist: takes the main netlist's register
    // bookkeeping for the registers it holds.
    void copy_members_to_partitioned_netlist(GNX_KELT_NETLIST* main_netlist);

    // ---- debugging output (gnx_kelt_netlist_dump.cpp) ------------------------------------------------
    // One line per node: path, type name, inputs, then outputs with their fanouts ("NULL" for null).
    static void get_node_dump_string(std::string& out, const GNX_KELT_NODE* node);
    static void get_node_dump_oterm_string(std::string& out, const GNX_KELT_NODE* node);
    // Writes a title line and one numbered line per node to the file
    // (replaced when `overwrite`, else appended to). A file that cannot be
    // opened is named on the debug channel and nothing is written.
    void print_nodes(const std::string& title, const std::string& file_name, bool overwrite) const;
    void print_oterms(const std::string& title, const std::string& file_name, bool overwrite) const;
    // The register bookkeeping on the debug channel.
    void print_members() const;
    // A checksum of node kinds, debug numbers, terminals and connections,
    // independent of names and of the node list's order.
    std::uint64_t get_kelt_cookie() const;
    // With "debug_msg" on, prints the cookie and hands it to the cookie log.
    void print_kelt_cookie(const std::string& label) const;
    // Kept for callers; they write nothing.
    std::ostream& dump_netlist(std::ostream& os) const { return os; }
    std::ostream& dump_graphviz(std::ostream& os) const { return os; }
    void dump_netlist(GNX_DUMP_STRUCT*) const {}
    void new_dump_netlist(GNX_DUMP_STRUCT*) const {}

    // ---- traversals and garbage collection (gnx_kelt_netlist_dfs.cpp, gnx_kelt_netlist_gc.cpp) ----
    // Searches need a prepared netlist; see gnx_kelt_netlist_dfs.h.
    void dfs(GNX_IO_TYPE type, bool include_io_pairs, bool insert_loop_cuts, bool seeded);
    void dfs_from_outputs(bool include_io_pairs, bool insert_loop_cuts, bool seeded,
                          std::vector<GNX_KELT_NODE*>* out_nodes, bool reset_ranks);
    void rank_nodes(GNX_RANK_ORDER_ENUM order, bool seeded);
    void sort_by_dag_order(GNX_RANK_ORDER_ENUM order);
    void bfs();
    std::int32_t remove_redundant_loop_cuts();
    void sort_all_comb_inputs();
    void garbage_collect(bool sort_comb_inputs, bool force_slow_path);
    void garbage_collect_and_sort(bool sort_comb_inputs, std::vector<GNX_KELT_NODE*>& nodes);
    bool remove_no_rank_nodes(bool sort_comb_inputs, bool use_visited_values);
    bool can_remove_no_rank_node(GNX_KELT_NODE* node, bool use_visited_values) const;
    void print_too_long_depth_warning(GNX_KELT_NODE* node);
    // Rank consistency check of the search from the outputs (formal-verification bookkeeping).
    void check_rank_order();

    // ---- the sweep (gnx_kelt_netlist_sweep.cpp) ----------------------------------------------------
    bool sweep(bool mark_all_dirty);
    bool sweep_if_dirty();
    bool sweep_comb_only();
    void mark_cut_nodes_for_deletion(GNX_KELT_NODE* node, bool& may_destroy);
    void fast_garbage_collect(bool sort_comb_inputs, bool comb_only);
    void node_traversal_fanin_cone(GNX_KELT_NODE* node);

    // ---- sweep debug reports (gnx_kelt_netlist_sweep_report.cpp) --------------------------------------
    // Sweep one node and follow the consequences (outputs tied to constants,
    // nodes without fan-out, nodes no output sees), one debug line (level 2)
    // per consequence, indented by four more spaces below each visible node
    // (a D flip-flop, a logic-cell buffer or an atom). Removable nodes are
    // marked for deletion as the sweep marks them, not deleted. The walks keep
    // the visiting order of a depth-first recursion on an explicit stack.
    bool recursive_sweep_and_report_gate(GNX_KELT_NODE* kelt, std::string text);
    void mark_and_report_fanoutless_nodes(GNX_KELT_NODE* kelt, GNX_KELT_OTERM* oterm, std::string text);
    void recurse_mark_and_report_fanoutless_nodes(GNX_KELT_NODE* node, std::string text);
    void mark_and_report_invisible_nodes(GNX_KELT_NODE* kelt, std::string text);
    static bool node_is_considered_comb(const GNX_KELT_NODE* node);

    // ---- keep flags (gnx_kelt_keep_flags.cpp) --------------------------------------------------------
    static bool node_should_be_kept(GNX_KELT_NODE* node);
    static bool node_should_be_kept_uncached(GNX_KELT_NODE* node);
    static bool node_may_be_destroyed_when_fanoutless(GNX_KELT_NODE* node);

    // ---- persistence (defined in persist/) -------------------------------------------------------------
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_NETLIST)

    // ---- internal ------------------------------------------------------------------------------------
    void add_node_base(GNX_KELT_NODE* node);
    bool delete_node_base(GNX_KELT_NODE* node);
    bool delete_node_base(GNX_KELT_NODE_LIST_ITERATOR& it);
    GNX_KELT_NODE* allocate_info_node(GNX_KELT_NODE* node);
    void delete_info_node(GNX_KELT_NODE* node);

private:
    void insert_stuck_at_register(std::uint32_t name_id, std::shared_ptr<STUCK_REG> record);
    void toggle_not_gate_push(std::uint32_t name_id);

    // Every change of the node list passes these, so a running sweep's worklist
    // sees each node added or taken out, whichever call did it.
    void list_node(GNX_KELT_NODE* node);
    bool unlist_node(GNX_KELT_NODE* node);
    void unlist_node(GNX_KELT_NODE_LIST_ITERATOR& it);

    void create_flags();
    void delete_flags();

    static bool m_formal_verification;

    // Declared in this order.
    GNX_KELT_INFO_FUNC m_allocate_info_func = nullptr;
    GNX_KELT_INFO_FUNC m_delete_info_func = nullptr;
    GNX_NETLIST_FLAG_CLEARER* m_flag_clearer = nullptr;
    GEN_DYN_FLAG_MANAGER* m_flag_mgr = nullptr;
    GEN_DYN_FLAG m_dfs_visited;
    GEN_DYN_FLAG m_dfs_queued;
    GEN_DYN_FLAG m_dfs_sink;
    GEN_DYN_FLAG m_keep_option_checked;
    GEN_DYN_FLAG m_keep;
    bool m_create_temp_names = false;
    bool m_read_only_collapse = false;
    GNX_KELT_NETLIST_INFO* m_netlist_info = nullptr;
    GNX_KELT_NODE_LIST m_input_list;
    GNX_KELT_NODE_LIST m_output_list;
    GNX_KELT_NODE_LIST m_node_list;
    GNX_KELT_ID_MAP m_created_from_map;
    GNX_KELT_ID_MAP m_max_fanout_map;
    // Made with the netlist; the class is the records' (records/).
    std::unique_ptr<GNX_KELT_COMPATIBLE_REGISTERS, GNX_KELT_COMPATIBLE_REGISTERS_DELETER> m_compatible_registers{
        gnx_kelt_new_compatible_registers()};
    bool m_own_all_nodes = false;
    bool m_prepared_for_use = false;
    bool m_clean = false;
    bool m_register_masher_clean_up = false;
    GNX_KELT_NOT_GATE_PUSHED_MAP* m_not_gate_pushed_register_map = nullptr;
    GNX_KELT_STUCK_AT_MAP* m_stuck_at_register_map = nullptr;
    GNX_KELT_MERGED_REGISTER_MAP* m_merged_register_map = nullptr;
    bool m_in_verification_mode = false;
    bool m_run_silent = false;
    GNX_KELT_HIGH_SPEED_REGISTER_MAP* m_high_speed_registers = nullptr;
    bool m_is_partition = false;
    std::int32_t m_partition_id = -1;
    std::int32_t m_debug_counter_start_at = -1;
    GNX_STATE_MACHINE_LIST* m_machine_list = nullptr;
    GNX_KELT_MAST_REPORT* m_mast_report_table = nullptr;
    GNX_KELT_COMPONENT* m_parent_component = nullptr;
    GNX_KELT_HIERARCHY* m_hierarchy = nullptr;
    // The machine list above was made by the partition constructor.
    bool m_owns_machine_list = false;
    // Not stored: the high-speed register map was made by this netlist.
    bool m_owns_high_speed_registers = false;
    // Not stored: the running sweep's dirty nodes, its storage kept for the next sweep.
    GNX_KELT_SWEEP_WORKLIST m_sweep_worklist;
};

// Switches of the netlist unit, read when the library is loaded.
struct GNX_KELT_NETLIST_SWITCHES
{
    bool synth_ignore_preserve = false;
    bool fast_garbage_collect = true;
    bool cleanup_in_gc = true;                // not gnx_kelt_dont_cleanup_in_gc
    bool sweep_verbose = false;               // gnx_kelt_s_sweep_verbose
    bool sweep_only_dirty = true;             // gnx_mark_dirty_kelt
    bool toggle_sweep = false;
    bool dont_merge_preserved_regs = true;    // not gnx_kelt_merge_preserved_regs
    bool protect_sync_regs = false;           // not gnx_kelt_dont_protect_sync_regs
    bool disable_noprune_support = false;     // or synth_ignore_noprune_for_preserve
    bool record_register_details = true;      // not vlix_no_detailed_registers_report
    bool record_removed_registers = true;     // not dont_display_removed_registers_report
    bool cut_buffer_message = false;          // dovrick_wants_cut_buffer_message
    bool dff_flags_verbose = false;           // opt_dff_flags_verbose
    bool keep_unreachable_logic = false;      // scl_keep_unreachable_logic
    bool check_no_prune_for_wys = false;      // gnx_kelt_check_no_prune_for_wys
    bool preserve_dangling_input_io_primitives = false;
};
const GNX_KELT_NETLIST_SWITCHES& gnx_kelt_netlist_switches();
// Reads them; run by the library's load routine (persist/gnx_kelt_load.h).
void gnx_kelt_read_netlist_switches();

// The component of a child netlist drops its child netlist, and that netlist
// its parent component (defined with the component, gates/gnx_kelt_component.cpp).
void gnx_kelt_detach_child_netlist(GNX_KELT_COMPONENT* component);
bool synth_ignore_preserve_is_on();
