// The operations of GNX_KELT_COMPATIBLE_REGISTERS beyond its flags and map.
// The netlist owns one, made through gnx_kelt_new_compatible_registers
// (declared with the core in gnx_kelt_seams.h).

#include "gnx_kelt_compatible_registers.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_seams.h"

#include <orvo_files/fio_path.h>
#include <orvo_hierarchy/hdb_namespace.h>

#include <cstdio>
#include <fstream>

namespace {

// Process-wide, unguarded: numbers the unnamed dumps.
unsigned s_dump_counter = 0;

bool compatibility_checked(const GNX_KELT_OTERM* oterm)
{
    // The checked flag belongs to the oterm's node, not to the oterm.
    return gnx_kelt_register_compatibility_checked(oterm->get_my_node());
}

}  // namespace

// Sets the number the next unnamed dump uses.
void GNX_KELT_COMPATIBLE_REGISTERS::reset_dump_counter(unsigned value) { s_dump_counter = value; }

// Returns true only for a new entry. On an existing entry set_id is overwritten and chain_id kept.
// Zero ids are asserted against, since set 0 means "no set".
bool GNX_KELT_COMPATIBLE_REGISTERS::add_oterm_set_id(const GNX_KELT_OTERM* oterm, std::uint32_t set_id)
{
    GNX_KELT_ASSERT(oterm);
    const std::uint32_t iname_id = oterm->get_instance_name_id();
    GNX_KELT_ASSERT(iname_id);
    GNX_KELT_ASSERT(set_id);
    auto [it, inserted] = m_oterm_2_set_id_map.try_emplace(iname_id);
    it->second.set_id = set_id;
    return inserted;
}

void GNX_KELT_COMPATIBLE_REGISTERS::mark_synch_reg(const GNX_KELT_OTERM* oterm, std::uint32_t chain_id)
{
    GNX_KELT_ASSERT(oterm);
    const std::uint32_t iname_id = oterm->get_instance_name_id();
    GNX_KELT_ASSERT(iname_id);
    // Creates a default entry if missing. A nonzero chain_id makes get_set_id return false unless
    // ignore_chain is set.
    m_oterm_2_set_id_map[iname_id].chain_id = chain_id;
}

void GNX_KELT_COMPATIBLE_REGISTERS::copy_map_entry(GNX_KELT_COMPATIBLE_REGISTERS& other, std::uint32_t iname_id)
{
    GNX_KELT_ASSERT(m_oterm_2_set_id_map.find(iname_id) == m_oterm_2_set_id_map.end());
    // When other has no entry, its operator[] inserts a default one there, and that default is
    // copied.
    const GNX_KELT_COMPATIBLE_REGISTERS_INFO info = other.m_oterm_2_set_id_map[iname_id];
    m_oterm_2_set_id_map[iname_id] = info;
}

void GNX_KELT_COMPATIBLE_REGISTERS::clone(const GNX_KELT_COMPATIBLE_REGISTERS& other)
{
    GNX_KELT_ASSERT(!this->is_ready_to_use() && this->should_be_used());
    // Without this check, clear_all would empty the source before it is copied.
    if (&other == this) return;
    clear_all();
    m_ready_to_use = other.m_ready_to_use;
    m_should_be_used = other.m_should_be_used;
    m_oterm_2_set_id_map = other.m_oterm_2_set_id_map;
}

std::uint32_t GNX_KELT_COMPATIBLE_REGISTERS::get_synch_chain_id(const GNX_KELT_OTERM* oterm) const
{
    // Before the map is ready, every oterm is in chain 0.
    if (!m_ready_to_use) return 0;
    GNX_KELT_ASSERT(oterm);
    auto it = m_oterm_2_set_id_map.find(oterm->get_instance_name_id());
    return it == m_oterm_2_set_id_map.end() ? 0 : it->second.chain_id;
}

bool GNX_KELT_COMPATIBLE_REGISTERS::get_set_id(const GNX_KELT_OTERM* oterm, std::uint32_t* set_id,
                                              bool ignore_chain) const
{
    // Before the map is ready, every oterm has set 0 and is usable, so nothing looks constrained.
    if (!m_ready_to_use) {
        if (set_id) *set_id = 0;
        return true;
    }
    GNX_KELT_ASSERT(oterm);
    // Unchecked nodes make oterms_are_compatible false and oterm_has_constraint true.
    if (!compatibility_checked(oterm)) return false;
    auto it = m_oterm_2_set_id_map.find(oterm->get_instance_name_id());
    if (it == m_oterm_2_set_id_map.end()) {
        if (set_id) *set_id = 0;
        return true;
    }
    if (set_id) *set_id = it->second.set_id;
    // A chained register still reports its set, but counts as usable only with ignore_chain.
    return ignore_chain || it->second.chain_id == 0;
}

bool GNX_KELT_COMPATIBLE_REGISTERS::oterms_are_compatible(const GNX_KELT_OTERM* a, const GNX_KELT_OTERM* b,
                                                         bool ignore_chain) const
{
    GNX_KELT_ASSERT(m_ready_to_use);
    std::uint32_t set_a = 0;
    std::uint32_t set_b = 0;
    if (!get_set_id(a, &set_a, ignore_chain)) return false;
    if (!get_set_id(b, &set_b, ignore_chain)) return false;
    // Example: two oterms without entries both give set 0, so they are compatible. Two oterms in
    // set 5, one of them chained, are not compatible unless ignore_chain is set.
    return set_a == set_b;
}

bool GNX_KELT_COMPATIBLE_REGISTERS::oterm_has_constraint(const GNX_KELT_OTERM* oterm, bool ignore_chain) const
{
    GNX_KELT_ASSERT(m_ready_to_use);
    std::uint32_t set_id = 0;
    const bool usable = get_set_id(oterm, &set_id, ignore_chain);
    // Only a usable oterm in set 0 is unconstrained.
    return !(usable && set_id == 0);
}

void GNX_KELT_COMPATIBLE_REGISTERS::rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map)
{
    MAP renamed;
    // Ascending old ids: on a collision the smaller old id came first and stays.
    for (const auto& [old_id, info] : m_oterm_2_set_id_map)
        renamed.try_emplace(HDB_UTIL::get_map_to_id(id_map, old_id), info);
    // The old map is replaced whole, and ids mapped to the same new id collapse into one entry.
    m_oterm_2_set_id_map = std::move(renamed);
}

void GNX_KELT_COMPATIBLE_REGISTERS::print_compatible_registers_map() const
{
    for (const auto& [id, info] : m_oterm_2_set_id_map) {
        const HDB_INSTANCE_NAME* iname = gnx_kelt_name_of_id(id);
        // Ids without a name are skipped, both here and in the dump.
        if (iname == nullptr) continue;
        gnx_kelt_debug_print(2, "%s -> %d", iname->get_short_hpath().c_str(), int(info.set_id));
    }
}

void GNX_KELT_COMPATIBLE_REGISTERS::dump_compatible_registers_map(const std::string& file_name) const
{
    std::string name = file_name;
    if (name.empty()) {
        char buffer[64];
        // The counter advances even when the file cannot be opened. Example:
        // "compatible_reg_map007".
        std::snprintf(buffer, sizeof buffer, "compatible_reg_map%03d", int(s_dump_counter++));
        name = buffer;
    }
    gnx_kelt_debug_print(2, "Dump compatible registers map to %s", name.c_str());

    FIO_PATH path(name);
    // The file always gets the "dump" extension.
    path.set_extension("dump");
    std::ofstream out(path.get_std_path(), std::ios::out | std::ios::trunc);
    // A dump that cannot be written is debug output only: nothing to report.
    if (!out.is_open()) return;
    for (const auto& [id, info] : m_oterm_2_set_id_map) {
        const HDB_INSTANCE_NAME* iname = gnx_kelt_name_of_id(id);
        if (iname == nullptr) continue;
        out << " Oterm Iname: " << iname->get_short_hpath() << "(NID:" << id << ") Set ID:" << info.set_id << "\n";
    }
}

// Pairs with GNX_KELT_COMPATIBLE_REGISTERS_DELETER, which deletes with the matching delete.
GNX_KELT_COMPATIBLE_REGISTERS* gnx_kelt_new_compatible_registers() { return new GNX_KELT_COMPATIBLE_REGISTERS; }

void GNX_KELT_COMPATIBLE_REGISTERS_DELETER::operator()(GNX_KELT_COMPATIBLE_REGISTERS* registers) const
{
    delete registers;
}
