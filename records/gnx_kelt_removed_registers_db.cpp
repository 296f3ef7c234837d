/*
 * Holds the removed-register data of one netlist: owned records, per-type rows of swept node name
 * ids, and a table of fanin/fanout snapshots keyed by output name id. add_optimized_register and
 * add_swept_node record data, and each name they refer to gets RECORDED_NAME_FLAG.
 * record_fanin_fanout_info builds a snapshot by walking the netlist with one FANIN_FANOUT_WALKER.
 * merge_with moves records and snapshots from another database into this one. rename_name_id
 * rewrites every id after names are renumbered. Copies are deep, and delete_contents frees the
 * records and snapshots.
 */
#include "gnx_kelt_removed_registers_db.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_removed_registers_manager.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <utility>

namespace {

// Set on every name this database stores: swept nodes, and the records and survivors taken in by
// merge_with.
constexpr std::uint32_t RECORDED_NAME_FLAG = HDB_INSTANCE_NAME_FLAG_KEEP;  // 0x80000

using ID_LIST = std::vector<std::uint32_t>;

void append(ID_LIST& to, const ID_LIST& from) { to.insert(to.end(), from.begin(), from.end()); }

// The walks of one snapshot. They share one visited set, keyed by the nodes'
// debug numbers, so a node reached once is never listed again. Each level
// raises the depth by at least one and stops beyond MAX_WALK_DEPTH, so the
// recursion is at most that deep whatever the netlist's size.
class FANIN_FANOUT_WALKER
{
public:
    // The register is marked first, so no walk leads back through it.
    explicit FANIN_FANOUT_WALKER(GNX_KELT_NODE* reg) : m_visited(61) { mark(reg); }

    // Walks back from the input to its source. A register or I/O ends the path and contributes its
    // output's name id. Any other node is passed through via each connected input. The ids come
    // back in walk order, and an undriven input yields an empty list.
    ID_LIST fanin_walk(const GNX_KELT_ITERM* iterm, int depth)
    {
        GNX_KELT_ASSERT(iterm);
        ID_LIST result;
        GNX_KELT_OTERM* oterm = iterm->get_source();
        if (oterm == nullptr) return result;
        GNX_KELT_NODE* node = oterm->get_my_node();
        GNX_KELT_ASSERT(node != NULL);
        // The visited check comes before the depth check, so a node seen by any earlier walk of
        // this snapshot is skipped at every depth.
        if (is_visited(node)) return result;
        // Not marked: a shorter path may still reach it.
        if (depth > GNX_KELT_REMOVED_REGISTERS_DB::MAX_WALK_DEPTH) return result;
        mark(node);
        if (gnx_kelt_is_a_register(node) || node->get_kelt_type() == GNX_KELT_TYPE_IO) {
            // An unnamed register or I/O still ends the path, but adds no id.
            if (oterm->get_instance_name_id() != 0) result.push_back(oterm->get_instance_name_id());
            return result;
        }
        // The depth rises with each input, not once per level. At depth 1 a three-input node walks
        // its inputs at depths 2, 3 and 4, so the later inputs of a wide node reach MAX_WALK_DEPTH
        // sooner.
        int counter = depth;
        for (GNX_KELT_ITERM* in : node->iterms()) {
            if (in == nullptr || !gnx_is_connected(in)) continue;
            append(result, fanin_walk(in, ++counter));
        }
        return result;
    }

    // Each node reading this output is handled by type. A register contributes its registered
    // output's name id to fanout, and an I/O its own node name id. Any other node is walked
    // further along each output that has fanout, and its inputs are walked backwards into side.
    void fanout_walk(const GNX_KELT_OTERM* oterm, int depth, ID_LIST& fanout, ID_LIST& side)
    {
        GNX_KELT_ASSERT(oterm);
        // Here the depth check comes first, at entry, unlike fanin_walk, which checks it after the
        // visited test.
        if (depth > GNX_KELT_REMOVED_REGISTERS_DB::MAX_WALK_DEPTH) return;
        for (const GNX_KELT_ITERM* iterm : oterm->cfanout()) {
            GNX_KELT_NODE* node = iterm->get_my_node();
            GNX_KELT_ASSERT(node != NULL);
            // Nodes are marked before they are classified, so a register read by two paths is
            // listed once.
            if (is_visited(node)) continue;
            mark(node);
            if (gnx_kelt_is_a_register(node)) {
                GNX_KELT_OTERM* reg_oterm = gnx_kelt_get_registered_oterm(node);
                GNX_KELT_ASSERT(reg_oterm);
                if (reg_oterm->get_instance_name_id() != 0) fanout.push_back(reg_oterm->get_instance_name_id());
            } else if (node->get_kelt_type() == GNX_KELT_TYPE_IO) {
                if (node->get_instance_name_id() != 0) fanout.push_back(node->get_instance_name_id());
            } else {
                int counter = depth;
                for (GNX_KELT_OTERM* out : node->oterms()) {
                    if (out == nullptr || !out->has_fanout()) continue;
                    fanout_walk(out, ++counter, fanout, side);
                }
                // Reset so that the side-input depths again start at depth plus one, independent
                // of how many outputs were walked.
                counter = depth;
                for (GNX_KELT_ITERM* in : node->iterms()) {
                    if (in == nullptr || !gnx_is_connected(in)) continue;
                    append(side, fanin_walk(in, ++counter));
                }
            }
        }
    }

private:
    // Keyed by debug number, so two node objects with the same number count as one node.
    bool is_visited(const GNX_KELT_NODE* node) const { return m_visited.contains(node->get_debug_number()); }
    // try_emplace leaves an existing key untouched, so marking twice is harmless.
    void mark(const GNX_KELT_NODE* node) { m_visited.try_emplace(node->get_debug_number(), true); }

    ZOL_HASH<std::uint32_t, bool> m_visited;
};

}  // namespace

// ---- construction ---------------------------------------------------------------------

GNX_KELT_REMOVED_REGISTERS_DB::GNX_KELT_REMOVED_REGISTERS_DB() : m_fanin_fanout_table(61) {}

// Only this constructor sizes the swept rows to GNX_KELT_SWEPT_TYPE_COUNT. The default constructor
// leaves them empty until add_swept_node resizes them.
GNX_KELT_REMOVED_REGISTERS_DB::GNX_KELT_REMOVED_REGISTERS_DB(std::string name, std::uint32_t max_vector_size,
                                                             std::uint32_t max_swept_nodes_to_report)
    : m_fanin_fanout_table(61), m_swept_nodes_by_type(GNX_KELT_SWEPT_TYPE_COUNT), m_name(std::move(name)),
      m_max_vector_size(max_vector_size), m_max_swept_nodes_to_report(max_swept_nodes_to_report)
{
}

// The table is built empty, then copy_from fills every member from the other database.
GNX_KELT_REMOVED_REGISTERS_DB::GNX_KELT_REMOVED_REGISTERS_DB(const GNX_KELT_REMOVED_REGISTERS_DB& other)
    : m_fanin_fanout_table(61)
{
    copy_from(other);
}

GNX_KELT_REMOVED_REGISTERS_DB& GNX_KELT_REMOVED_REGISTERS_DB::operator=(const GNX_KELT_REMOVED_REGISTERS_DB& other)
{
    // The self check keeps delete_contents from freeing the records that copy_from is about to
    // duplicate.
    if (this != &other) {
        delete_contents();
        copy_from(other);
    }
    return *this;
}

GNX_KELT_REMOVED_REGISTERS_DB::~GNX_KELT_REMOVED_REGISTERS_DB() { delete_contents(); }

// The counts are copied as they are, not recomputed, so they still match any null slots in other's
// list.
void GNX_KELT_REMOVED_REGISTERS_DB::copy_from(const GNX_KELT_REMOVED_REGISTERS_DB& other)
{
    m_optimized_registers = duplicate_record_list(other.m_optimized_registers);
    m_fanin_fanout_table = duplicate_fanin_fanout_table(other.m_fanin_fanout_table);
    m_swept_nodes_by_type = other.m_swept_nodes_by_type;
    m_name = other.m_name;
    m_fanoutless_count = other.m_fanoutless_count;
    m_stuck_count = other.m_stuck_count;
    m_merged_count = other.m_merged_count;
    m_max_vector_size = other.m_max_vector_size;
    m_max_swept_nodes_to_report = other.m_max_swept_nodes_to_report;
}

// Only the owned pointers are freed. The name, counts, swept rows and limits stay as they were.
void GNX_KELT_REMOVED_REGISTERS_DB::delete_contents()
{
    for (GNX_KELT_OPTIMIZED_REGISTER* record : m_optimized_registers) delete record;
    m_optimized_registers.clear();
    for (auto& entry : m_fanin_fanout_table) delete entry.second;
    m_fanin_fanout_table.clear();
}

// Null slots, such as those left by merge_with, stay null in the copy.
GNX_KELT_REMOVED_REGISTERS_DB::RECORD_LIST GNX_KELT_REMOVED_REGISTERS_DB::duplicate_record_list(
    const RECORD_LIST& records)
{
    RECORD_LIST copy;
    copy.reserve(records.size());
    for (const GNX_KELT_OPTIMIZED_REGISTER* record : records)
        copy.push_back(gnx_kelt_duplicate_optimized_register(record));
    return copy;
}

GNX_KELT_REMOVED_REGISTERS_DB::FANIN_FANOUT_TABLE GNX_KELT_REMOVED_REGISTERS_DB::duplicate_fanin_fanout_table(
    const FANIN_FANOUT_TABLE& table)
{
    // A table copy keeps buckets and chain order; then each entry gets its own snapshot.
    FANIN_FANOUT_TABLE copy(table);
    for (auto& entry : copy)
        if (entry.second) entry.second = new GNX_KELT_FANIN_FANOUT_INFO(*entry.second);
    return copy;
}

// ---- queries and recording ------------------------------------------------------------

GNX_KELT_FANIN_FANOUT_INFO* GNX_KELT_REMOVED_REGISTERS_DB::get_fanin_fanout_info(std::uint32_t id) const
{
    // Returns null for an unknown id. The database keeps ownership of any snapshot it returns.
    auto it = m_fanin_fanout_table.find(id);
    return it == m_fanin_fanout_table.end() ? nullptr : it->second;
}

// Takes ownership of the record and counts it by kind. A record of the base kind fails the stuck
// assertion.
void GNX_KELT_REMOVED_REGISTERS_DB::add_optimized_register(GNX_KELT_OPTIMIZED_REGISTER* opt_reg)
{
    GNX_KELT_ASSERT(opt_reg != NULL);
    if (opt_reg->is_fanoutless_register()) {
        ++m_fanoutless_count;
    } else if (opt_reg->is_merged_register()) {
        ++m_merged_count;
    } else {
        GNX_KELT_ASSERT(opt_reg->is_stuck_register());
        ++m_stuck_count;
    }
    m_optimized_registers.push_back(opt_reg);
}

// The same id may be stored more than once in a row; nothing is deduplicated.
void GNX_KELT_REMOVED_REGISTERS_DB::add_swept_node(GNX_KELT_SWEPT_TYPE type, HDB_INSTANCE_NAME* iname)
{
    GNX_KELT_ASSERT(iname != NULL);
    GNX_KELT_ASSERT(type >= 0 && type < GNX_KELT_SWEPT_TYPE_COUNT);
    // A database made for loading has no rows until its data arrives.
    if (m_swept_nodes_by_type.size() < GNX_KELT_SWEPT_TYPE_COUNT) m_swept_nodes_by_type.resize(GNX_KELT_SWEPT_TYPE_COUNT);
    iname->set_flag(RECORDED_NAME_FLAG);
    m_swept_nodes_by_type[type].push_back(HDB_NAME_MGR::get_iname_id(iname));
}

// This takes ownership of info. If the id already has a snapshot, that one stays and info is
// deleted, unless it is the very pointer already stored.
void GNX_KELT_REMOVED_REGISTERS_DB::add_fanin_fanout_info(std::uint32_t id, GNX_KELT_FANIN_FANOUT_INFO* info)
{
    GNX_KELT_ASSERT(info != NULL);
    auto [it, inserted] = m_fanin_fanout_table.try_emplace(id, info);
    // An id that has a snapshot keeps it; the caller's is not leaked.
    if (!inserted && it->second != info) delete info;
}

// One walker serves all inputs and outputs of the register, so a node listed from an input is not
// listed again from an output. Every walk starts at depth 1.
void GNX_KELT_REMOVED_REGISTERS_DB::record_fanin_fanout_info(GNX_KELT_OTERM* kelt_oterm)
{
    GNX_KELT_ASSERT(kelt_oterm != NULL);
    GNX_KELT_NODE* kelt = kelt_oterm->get_my_node();
    GNX_KELT_ASSERT(kelt != NULL);
    const std::uint32_t key = kelt_oterm->get_instance_name_id();
    // An unnamed output has no key, so nothing is recorded.
    if (key == 0) return;

    auto* info = new GNX_KELT_FANIN_FANOUT_INFO(key);
    FANIN_FANOUT_WALKER walker(kelt);
    for (GNX_KELT_ITERM* iterm : kelt->iterms()) {
        if (iterm == nullptr || !gnx_is_connected(iterm)) continue;
        info->add_fanin_nodes(walker.fanin_walk(iterm, 1));
    }
    for (GNX_KELT_OTERM* oterm : kelt->oterms()) {
        if (oterm == nullptr || !oterm->has_fanout()) continue;
        ID_LIST fanout;
        ID_LIST side;
        walker.fanout_walk(oterm, 1, fanout, side);
        info->add_fanout_nodes(std::move(fanout));
        info->add_fanout_fanin_nodes(std::move(side));
    }
    if (m_fanin_fanout_table.contains(key)) {
        delete info;  // the first snapshot of a register is kept
        return;
    }
    m_fanin_fanout_table.insert(key, info);
}

// ---- whole database ---------------------------------------------------------------------

void GNX_KELT_REMOVED_REGISTERS_DB::merge_with(GNX_KELT_REMOVED_REGISTERS_DB& other)
{
    // Merging with itself would move records into the very list being walked, so it does nothing.
    if (&other == this) return;

    // Each record moves here and its slot in other becomes null, so it is not deleted twice.
    // Other's counters are left unchanged.
    for (GNX_KELT_OPTIMIZED_REGISTER*& slot : other.m_optimized_registers) {
        GNX_KELT_OPTIMIZED_REGISTER* record = slot;
        // A slot given away by an earlier merge.
        if (record == nullptr) continue;
        const std::uint32_t name_id = record->get_reg_name_id();
        GNX_KELT_ASSERT(name_id != 0);
        HDB_INSTANCE_NAME* iname = HDB_NAME_MGR::get_iname(name_id);
        GNX_KELT_ASSERT(iname != NULL);
        HDB_INSTANCE_NAME* surv_iname = nullptr;
        if (record->is_merged_register()) {
            // The survivor's name is looked up through gnx_kelt_name_of_id, and the record's own
            // through HDB_NAME_MGR.
            surv_iname = gnx_kelt_name_of_id(record->cast_to_merged_register()->get_survivor_name_id());
            GNX_KELT_ASSERT(surv_iname != NULL);
        }
        iname->set_flag(RECORDED_NAME_FLAG);
        if (surv_iname) surv_iname->set_flag(RECORDED_NAME_FLAG);
        add_optimized_register(record);
        slot = nullptr;
    }

    // Swept ids are copied, not moved, so other keeps its rows. Rows beyond
    // GNX_KELT_SWEPT_TYPE_COUNT are ignored.
    for (std::size_t type = 0; type < other.m_swept_nodes_by_type.size() && type < GNX_KELT_SWEPT_TYPE_COUNT; ++type) {
        for (std::uint32_t node_id : other.m_swept_nodes_by_type[type]) {
            GNX_KELT_ASSERT(node_id);
            HDB_INSTANCE_NAME* node_name = HDB_NAME_MGR::get_iname(node_id);
            GNX_KELT_ASSERT(node_name);
            add_swept_node(GNX_KELT_SWEPT_TYPE(type), node_name);
        }
    }

    // Moved snapshots leave the other's table, so it holds no empty entries.
    for (auto it = other.m_fanin_fanout_table.begin(); it != other.m_fanin_fanout_table.end();) {
        GNX_KELT_FANIN_FANOUT_INFO* fanin_fanout_info = it->second;
        GNX_KELT_ASSERT(fanin_fanout_info != NULL);
        // If this database already has a snapshot for the id, the one in other stays there, and
        // other remains responsible for deleting it.
        if (m_fanin_fanout_table.contains(it->first)) {
            ++it;
            continue;
        }
        m_fanin_fanout_table.insert(it->first, fanin_fanout_info);
        // erase returns the next position, so the loop continues without invalidation.
        it = other.m_fanin_fanout_table.erase(it);
    }
}

// Records are renamed in place. The table is rebuilt, because its keys change.
void GNX_KELT_REMOVED_REGISTERS_DB::rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map)
{
    for (GNX_KELT_OPTIMIZED_REGISTER* record : m_optimized_registers)
        if (record) record->rename_name_id(id_map);

    FANIN_FANOUT_TABLE renamed(61);
    for (auto& entry : m_fanin_fanout_table) {
        const std::uint32_t new_id = HDB_UTIL::get_map_to_id(id_map, entry.first);
        GNX_KELT_FANIN_FANOUT_INFO* info = entry.second;
        if (info) info->rename_name_id(id_map);
        // If old ids 5 and 9 both map to 3, whichever entry the table iteration meets first keeps
        // id 3, and the other snapshot is deleted.
        if (renamed.contains(new_id)) {
            delete info;  // the first entry met keeps the id
            continue;
        }
        renamed.insert(new_id, info);
    }
    m_fanin_fanout_table = std::move(renamed);

    // Swept ids are mapped in place, so two ids that map to one new id both stay in the row.
    for (auto& row : m_swept_nodes_by_type)
        for (std::uint32_t& id : row) id = HDB_UTIL::get_map_to_id(id_map, id);
}

// Prints each snapshot's node, fanin and fanout names at level 2; the side inputs of the fanout
// are not printed. Each id must have a name, or an assertion fails.
void GNX_KELT_REMOVED_REGISTERS_DB::dump_fanin_fanout_info() const
{
    gnx_kelt_debug_print(2, "------------------DEBUG INFO FOR REMOVED REGISTER REPORT -----------------");
    for (const auto& entry : m_fanin_fanout_table) {
        HDB_INSTANCE_NAME* iname = gnx_kelt_name_of_id(entry.first);
        GNX_KELT_ASSERT(iname);
        const GNX_KELT_FANIN_FANOUT_INFO* info = entry.second;
        GNX_KELT_ASSERT(info);
        gnx_kelt_debug_print(2, "NODE: %s", iname->get_short_hpath().c_str());
        gnx_kelt_debug_print(2, "FANIN NODES:");
        for (std::uint32_t id : info->get_fanin_nodes()) {
            HDB_INSTANCE_NAME* fanin_iname = gnx_kelt_name_of_id(id);
            GNX_KELT_ASSERT(fanin_iname);
            gnx_kelt_debug_print(2, "\t %s", fanin_iname->get_short_hpath().c_str());
        }
        gnx_kelt_debug_print(2, "FANOUT NODES:");
        for (std::uint32_t id : info->get_fanout_nodes()) {
            HDB_INSTANCE_NAME* fanout_iname = gnx_kelt_name_of_id(id);
            GNX_KELT_ASSERT(fanout_iname);
            gnx_kelt_debug_print(2, "\t %s", fanout_iname->get_short_hpath().c_str());
        }
    }
}
