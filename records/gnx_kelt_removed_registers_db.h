#pragma once
// GNX_KELT_REMOVED_REGISTERS_DB: what one synthesis report lists of the
// logic synthesis removed.
//
//   - removed-register records (gnx_kelt_register_records.h), in the order
//     added, with one counter per kind;
//   - per swept-node category (GNX_KELT_SWEPT_TYPE) the instance-name ids of
//     the nodes the sweep removed, in the order recorded;
//   - per removed register a snapshot of the registers and I/Os around it
//     (GNX_KELT_FANIN_FANOUT_INFO), keyed by the instance-name id of its
//     output. The snapshot table is a ZOL_HASH of 61 buckets; its bucket
//     order is the order of merges, renames and the debug dump.
//
// Databases live in the removed-registers manager; the recording code writes
// into the manager's current database. Recording a swept node or merging
// another database marks the instance names it records (flag 0x80000 of the
// name's flag word); adding a record marks nothing (its recorder does).
//
// Ownership: the database owns its records and snapshots. Copies are deep:
// every record is duplicated as the kind it is, every snapshot copied.

#include "gnx_kelt_persist_hooks.h"
#include "gnx_kelt_name_id_map.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_swept_type.h"

#include <orvo_containers/zol_hash.h>

#include <cstdint>
#include <string>
#include <vector>

class GNX_KELT_OTERM;
class HDB_INSTANCE_NAME;

class GNX_KELT_REMOVED_REGISTERS_DB
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_REMOVED_REGISTERS_DB)
    using RECORD_LIST = std::vector<GNX_KELT_OPTIMIZED_REGISTER*>;
    using FANIN_FANOUT_TABLE = ZOL_HASH<std::uint32_t, GNX_KELT_FANIN_FANOUT_INFO*>;
    using SWEPT_NODE_ROWS = std::vector<std::vector<std::uint32_t>>;

    // Fan-in and fan-out walks stop beyond this depth.
    static constexpr int MAX_WALK_DEPTH = 10;

    // For the persistence layer: everything empty, no swept-node rows.
    GNX_KELT_REMOVED_REGISTERS_DB();
    GNX_KELT_REMOVED_REGISTERS_DB(std::string name, std::uint32_t max_vector_size,
                                  std::uint32_t max_swept_nodes_to_report);
    GNX_KELT_REMOVED_REGISTERS_DB(const GNX_KELT_REMOVED_REGISTERS_DB& other);
    GNX_KELT_REMOVED_REGISTERS_DB& operator=(const GNX_KELT_REMOVED_REGISTERS_DB& other);
    ~GNX_KELT_REMOVED_REGISTERS_DB();

    // ---- queries ------------------------------------------------------------------
    const std::string& get_name() const { return m_name; }
    int get_fanoutless_registers_count() const { return m_fanoutless_count; }
    int get_stuck_registers_count() const { return m_stuck_count; }
    int get_merged_registers_count() const { return m_merged_count; }
    std::uint32_t get_max_table_size() const { return m_max_vector_size; }
    std::uint32_t get_max_swept_nodes_to_report() const { return m_max_swept_nodes_to_report; }
    // The record pointers (slots given away by merge_with are null); the
    // records stay owned by the database.
    RECORD_LIST get_optimized_registers() const { return m_optimized_registers; }
    const SWEPT_NODE_ROWS& get_swept_nodes() const { return m_swept_nodes_by_type; }
    // The snapshot stored under the id, or null.
    GNX_KELT_FANIN_FANOUT_INFO* get_fanin_fanout_info(std::uint32_t id) const;
    const FANIN_FANOUT_TABLE& get_fanin_fanout_table() const { return m_fanin_fanout_table; }

    // ---- recording ----------------------------------------------------------------
    // Takes ownership and counts the record by its kind ("opt_reg != NULL";
    // a record of none of the three kinds: "opt_reg->is_stuck_register()").
    void add_optimized_register(GNX_KELT_OPTIMIZED_REGISTER* opt_reg);
    // Marks the name and appends its id to the category's row.
    void add_swept_node(GNX_KELT_SWEPT_TYPE type, HDB_INSTANCE_NAME* iname);
    // Stores a snapshot for an id that has none yet; takes ownership ("info != NULL").
    void add_fanin_fanout_info(std::uint32_t id, GNX_KELT_FANIN_FANOUT_INFO* info);
    // Builds and stores the snapshot of the register that drives `kelt_oterm`:
    // registers and I/Os reached within MAX_WALK_DEPTH through combinational
    // logic, each listed once. The first snapshot of a register is kept.
    void record_fanin_fanout_info(GNX_KELT_OTERM* kelt_oterm);

    // ---- whole database -------------------------------------------------------------
    // Moves the other's records, swept nodes and the snapshots whose ids are
    // new here into this database. The other keeps null record slots, its
    // swept-node rows and the snapshots this database already had.
    void merge_with(GNX_KELT_REMOVED_REGISTERS_DB& other);
    // Maps every stored id through the id map; of two snapshots whose keys
    // map to one id, the first in bucket order stays.
    void rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map);
    // The snapshots on the debug channel (level 2), in bucket order.
    void dump_fanin_fanout_info() const;

private:
    void copy_from(const GNX_KELT_REMOVED_REGISTERS_DB& other);
    void delete_contents();
    static RECORD_LIST duplicate_record_list(const RECORD_LIST& records);
    static FANIN_FANOUT_TABLE duplicate_fanin_fanout_table(const FANIN_FANOUT_TABLE& table);

    // Declared (and stored) in this order.
    RECORD_LIST m_optimized_registers;
    FANIN_FANOUT_TABLE m_fanin_fanout_table;
    SWEPT_NODE_ROWS m_swept_nodes_by_type;
    std::string m_name;
    std::int32_t m_fanoutless_count = 0;
    std::int32_t m_stuck_count = 0;
    std::int32_t m_merged_count = 0;
    std::uint32_t m_max_vector_size = 0;
    std::uint32_t m_max_swept_nodes_to_report = 0;
};
