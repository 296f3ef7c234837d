// Formal-verification bookkeeping of a netlist: merged, inverted, stuck and
// created registers, by instance-name id.

#include "gnx_kelt_netlist.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_node.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>

namespace {

// Every name that record_merge_register or record_not_gate_push_register records gets this flag;
// stuck-at records do not set it.
constexpr std::uint32_t RECORDED_REGISTER_FLAG = HDB_INSTANCE_NAME_FLAG_KEEP;  // 0x80000
// Ruler printed above and below each section heading of dump_verification_info.
const char* const SEPARATOR = "----------------------------------";

// The instance name of the register's first output, or null.
HDB_INSTANCE_NAME* register_name(GNX_KELT_NODE* reg)
{
    // A null register, or one with no outputs, has no name; only output 0 is looked at, so the
    // name comes from the first output, not from the node's own name id.
    if (reg == nullptr || reg->get_output_count() == 0) return nullptr;
    GNX_KELT_OTERM* oterm = reg->get_output_term(0);
    return oterm ? oterm->get_instance_name() : nullptr;
}

// A register that can be recorded: named, and not with a temporary name.
HDB_INSTANCE_NAME* recordable_name(GNX_KELT_NODE* reg)
{
    HDB_INSTANCE_NAME* name = register_name(reg);
    // reg is non-null here, because register_name returned a name; a register with a temporary
    // name is never recorded.
    if (name == nullptr || reg->has_temporary_name()) return nullptr;
    return name;
}

// The path of an id's name for the dump; "ID <n>" (with a warning) when the id has none.
std::string dump_name_of(std::uint32_t id)
{
    // When the id has no name, a warning is printed and the id is shown in its place: id 42 prints
    // as "ID 42".
    if (const HDB_INSTANCE_NAME* name = HDB_NAME_MGR::get_iname(id)) return name->get_hpath_to_root();
    gnx_kelt_debug_print(2, "WARNING: Name id %d has no name associated with it but it should have.", int(id));
    return "ID " + std::to_string(id);
}

}  // namespace

// Records that `merged` was folded into `survivor`, keeping the merge map one level deep: any ids
// already merged into `merged` move under the survivor. Example: with {7:[3]}, merging 7 into 9
// first gives {7:[3], 9:[7]}, then the move gives {9:[7,3]}.
void GNX_KELT_NETLIST::record_merge_register(GNX_KELT_NODE* survivor, GNX_KELT_NODE* merged)
{
    // Outside verification mode nothing is flagged or recorded.
    if (!m_in_verification_mode) return;
    HDB_INSTANCE_NAME* s_name = recordable_name(survivor);
    HDB_INSTANCE_NAME* r_name = recordable_name(merged);
    // Both names must be recordable; otherwise neither one is flagged.
    if (s_name == nullptr || r_name == nullptr) return;
    s_name->set_flag(RECORDED_REGISTER_FLAG);
    r_name->set_flag(RECORDED_REGISTER_FLAG);
    const std::uint32_t s = s_name->get_id();
    const std::uint32_t r = r_name->get_id();
    const std::string s_path = s_name->get_hpath_to_root();
    const std::string r_path = r_name->get_hpath_to_root();
    gnx_kelt_debug_print(2, " *** Verification: merge register %s with %s. Name id's %d and %d.", r_path.c_str(),
                         s_path.c_str(), int(r), int(s));
    (*m_merged_register_map)[s].push_back(r);
    // Handles a register that had already absorbed others before being merged itself.
    auto own = m_merged_register_map->find(r);
    if (own == m_merged_register_map->end()) return;
    gnx_kelt_debug_print(2, " *** Verification: also move %d merged registers of %s to %s", int(own->second.size()),
                         r_path.c_str(), s_path.c_str());
    // The survivor's entry is looked up again: inserting r's ids must not
    // use a reference that the erase below could invalidate.
    std::vector<std::uint32_t> moved = std::move(own->second);
    m_merged_register_map->erase(own);
    std::vector<std::uint32_t>& into = (*m_merged_register_map)[s];
    into.insert(into.end(), moved.begin(), moved.end());
}

// Flips the inverted state of the register and of every id merged into it, so a push on a survivor
// also covers the registers it absorbed. Example: if 5 was pushed once before and map {5:[8]}
// holds, this call leaves 5 plain and 8 inverted.
void GNX_KELT_NETLIST::record_not_gate_push_register(GNX_KELT_NODE* reg)
{
    HDB_INSTANCE_NAME* name = recordable_name(reg);
    if (name == nullptr || !m_in_verification_mode) return;
    name->set_flag(RECORDED_REGISTER_FLAG);
    const std::uint32_t g = name->get_id();
    gnx_kelt_debug_print(2, " *** Verification: toggle not-gate push for register %s with name id %d",
                         name->get_hpath_to_root().c_str(), int(g));
    toggle_not_gate_push(g);
    auto merged = m_merged_register_map->find(g);
    if (merged == m_merged_register_map->end()) return;
    for (std::uint32_t id : merged->second) toggle_not_gate_push(id);
}

// The first toggle of an id inserts true; later toggles flip it. After an even number of toggles
// the entry stays in the map but reads false.
void GNX_KELT_NETLIST::toggle_not_gate_push(std::uint32_t name_id)
{
    auto [entry, inserted] = m_not_gate_pushed_register_map->try_emplace(name_id, true);
    if (!inserted) entry->second = !entry->second;
}

// Takes ownership of the record. It is stored under name_id, and a copy is stored under every id
// merged into name_id. Each copy's m_name_id is rewritten to the id it is stored under.
void GNX_KELT_NETLIST::record_stuck_at_register(std::uint32_t name_id, std::unique_ptr<STUCK_REG> record)
{
    if (!m_in_verification_mode) return;  // the record is freed on return
    GNX_NETLIST_ASSERT(record != 0);
    const HDB_INSTANCE_NAME* name = HDB_NAME_MGR::get_iname(name_id);
    GNX_NETLIST_ASSERT(name != 0);
    gnx_kelt_debug_print(2, " *** Verification: Register %s with name id %d has port %s stuck-at %s",
                         name->get_hpath_to_root().c_str(), int(name_id), record->m_port.c_str(),
                         record->m_value.c_str());
    std::shared_ptr<STUCK_REG> stored(std::move(record));
    insert_stuck_at_register(name_id, stored);
    auto merged = m_merged_register_map->find(name_id);
    if (merged == m_merged_register_map->end()) return;
    for (std::uint32_t id : merged->second) {
        // Each merged id gets its own copy, not the shared record, because m_name_id differs per
        // id.
        auto duplicate_reg = std::make_shared<STUCK_REG>(*stored);
        GNX_NETLIST_ASSERT(duplicate_reg != NULL);
        duplicate_reg->m_name_id = id;
        insert_stuck_at_register(id, std::move(duplicate_reg));
    }
}

// try_emplace keeps the first record stored for an id; a later record for that id is not stored
// and is released when `record` goes out of scope.
void GNX_KELT_NETLIST::insert_stuck_at_register(std::uint32_t name_id, std::shared_ptr<STUCK_REG> record)
{
    m_stuck_at_register_map->try_emplace(name_id, std::move(record));
}

// Replaces this netlist's merged, not-gate and stuck-at maps with copies of the other's; the
// created-from and max-fanout maps are left alone. Both netlists must be in verification mode.
void GNX_KELT_NETLIST::copy_verification_info(const GNX_KELT_NETLIST* other_netlist)
{
    GNX_NETLIST_ASSERT(this->in_verification_mode() && other_netlist->in_verification_mode());
    if (other_netlist == this) return;
    *m_merged_register_map = *other_netlist->m_merged_register_map;
    *m_not_gate_pushed_register_map = *other_netlist->m_not_gate_pushed_register_map;
    *m_stuck_at_register_map = *other_netlist->m_stuck_at_register_map;
}

// Merges the other netlist's info into this one instead of replacing it. Ids inverted there are
// toggled here, so an id inverted in both ends plain; entries that read false there are skipped.
// Stuck-at records are added only for ids that have none here. Merged-id lists are appended per
// survivor.
void GNX_KELT_NETLIST::adopt_verification_info(const GNX_KELT_NETLIST* other_netlist)
{
    gnx_kelt_debug_print(2, "*** Verification: merging verification info of netlist %p with netlist %p...",
                         static_cast<const void*>(other_netlist), static_cast<const void*>(this));
    GNX_NETLIST_ASSERT(this->in_verification_mode() && other_netlist->in_verification_mode());
    // Adopting from itself would toggle its own entries and append each list to itself while
    // iterating it.
    if (other_netlist == this) return;
    for (const auto& [id, inverted] : *other_netlist->m_not_gate_pushed_register_map)
        if (inverted) toggle_not_gate_push(id);
    for (const auto& [id, record] : *other_netlist->m_stuck_at_register_map) m_stuck_at_register_map->try_emplace(id, record);
    // Lists are appended as they are; unlike record_merge_register, no survivor's list is moved
    // under another survivor.
    for (const auto& [id, ids] : *other_netlist->m_merged_register_map) {
        std::vector<std::uint32_t>& into = (*m_merged_register_map)[id];
        into.insert(into.end(), ids.begin(), ids.end());
    }
}

// Prints three sections at debug level 2: inversions, stuck-at values and merges, each in the
// order its map iterates. It prints nothing outside verification mode.
void GNX_KELT_NETLIST::dump_verification_info() const
{
    if (!m_in_verification_mode) return;
    auto line = [](const char* text) { gnx_kelt_debug_print(2, "%s", text); };
    gnx_kelt_debug_print(2, "Dumping verification info for kelt netlist %p...", static_cast<const void*>(this));
    line(SEPARATOR);
    line("  Not-gate pushed registers  ");
    line(SEPARATOR);
    for (const auto& [id, inverted] : *m_not_gate_pushed_register_map)
        gnx_kelt_debug_print(2, "  %s : %s", dump_name_of(id).c_str(), inverted ? "inverted" : "plain");
    line(SEPARATOR);
    line("  Stuck-at registers  ");
    line(SEPARATOR);
    for (const auto& [id, record] : *m_stuck_at_register_map)
        gnx_kelt_debug_print(2, "  %s : %s", dump_name_of(id).c_str(), record->m_value.c_str());
    line(SEPARATOR);
    line("  Merged registers  ");
    line(SEPARATOR);
    // The survivor's path is resolved once and reused for each line about a register merged with
    // it.
    for (const auto& [id, ids] : *m_merged_register_map) {
        const std::string survivor = dump_name_of(id);
        gnx_kelt_debug_print(2, " Survivor %s has %d registers merged with it:", survivor.c_str(), int(ids.size()));
        for (std::uint32_t merged : ids)
            gnx_kelt_debug_print(2, "    %s has been merged with %s", dump_name_of(merged).c_str(), survivor.c_str());
    }
    line(SEPARATOR);
}

// Records that new_kelt was created from src_kelt, keyed by the new id, so each new id has one
// source. A repeat replaces the old pair with a warning. Both names get
// HDB_INSTANCE_NAME_FLAG_200000.
void GNX_KELT_NETLIST::add_new_kelt_to_created_from_map(HDB_INSTANCE_NAME* new_kelt, HDB_INSTANCE_NAME* src_kelt)
{
    GNX_NETLIST_ASSERT(src_kelt);
    GNX_NETLIST_ASSERT(new_kelt);
    const std::uint32_t n = new_kelt->get_id();
    const std::uint32_t s = src_kelt->get_id();
    auto existing = m_created_from_map.find(n);
    if (existing != m_created_from_map.end()) {
        const HDB_INSTANCE_NAME* old_source = HDB_NAME_MGR::get_iname(existing->second);
        // The old source id may no longer have a name; an empty path is printed then.
        const std::string old_path = old_source ? old_source->get_short_hpath() : std::string();
        gnx_kelt_debug_print(2,
                             "Warning: GNX_KELT_CREATED_FROM_MAP entry already exists for %s <- %s: removing old "
                             "entry and adding new entry for %s...",
                             new_kelt->get_short_hpath().c_str(), old_path.c_str(),
                             src_kelt->get_short_hpath().c_str());
        // The old entry must be erased first, because emplace never overwrites an existing key.
        m_created_from_map.erase(existing);
    }
    m_created_from_map.emplace(n, s);
    gnx_kelt_debug_print(3, "GNX_KELT_CREATED_FROM_MAP: register pair (%s, %s) is added to created_from_map.",
                         new_kelt->get_short_hpath().c_str(), src_kelt->get_short_hpath().c_str());
    new_kelt->set_flag(HDB_INSTANCE_NAME_FLAG_200000);
    src_kelt->set_flag(HDB_INSTANCE_NAME_FLAG_200000);
}

// Moves max-fanout constraints from old name ids to new ones through id_map; ids missing from
// id_map are dropped with a message. Example: {3:10, 5:20} with id_map {3→3, 5→8} gives {3:10,
// 8:20}, 0 dropped and 1 changed.
void GNX_KELT_NETLIST::rename_max_fanout_map(const GNX_KELT_NAME_ID_MAP& id_map)
{
    GNX_KELT_ID_MAP old_map;
    // The swap leaves the member empty, so it is rebuilt only from ids that id_map still knows.
    old_map.swap(m_max_fanout_map);
    unsigned changed = 0;
    for (const auto& [old_id, value] : old_map) {
        auto found = id_map.find(old_id);
        if (found == id_map.end()) {
            gnx_kelt_debug_print(2, "Name ID %d doesn't exist anymore. Dropping max fanout constraint of %d",
                                 int(old_id), int(value));
            continue;
        }
        const std::uint32_t new_id = found->second;
        // If two old ids map to one new id, the later one in iteration wins; "dropped" is old
        // minus new size, so it counts that collision too.
        m_max_fanout_map[new_id] = value;
        if (new_id != old_id) ++changed;
    }
    const int old_count = int(old_map.size());
    const int new_count = int(m_max_fanout_map.size());
    gnx_kelt_debug_print(2,
                         "Remapped name IDs in max_fanout_map. Originally %d constraints, new %d constraints, "
                         "dropped %d, changed id %d",
                         old_count, new_count, old_count - new_count, int(changed));
}
