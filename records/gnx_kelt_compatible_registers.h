#pragma once
// GNX_KELT_COMPATIBLE_REGISTERS: which registers of a netlist register
// merging may join. Each register output with an entry (keyed by the
// output's instance-name id) has a compatibility set id (0 = none; only
// registers of one set merge) and a synchronizer chain id (0 = none; chain
// members do not merge). Code outside the library fills the map, then calls
// set_ready_to_use, or gives up with set_should_not_be_used. The records
// (records/) hold the class; each netlist owns one (get_compatible_registers).

#include "gnx_kelt_name_id_map.h"
#include "gnx_kelt_persist_hooks.h"

#include <cstdint>
#include <map>
#include <string>

class GNX_KELT_OTERM;

struct GNX_KELT_COMPATIBLE_REGISTERS_INFO
{
    std::uint32_t set_id = 0;
    std::uint32_t chain_id = 0;
    bool operator==(const GNX_KELT_COMPATIBLE_REGISTERS_INFO&) const = default;
};

class GNX_KELT_COMPATIBLE_REGISTERS
{
public:
    using MAP = std::map<std::uint32_t, GNX_KELT_COMPATIBLE_REGISTERS_INFO>;

    GNX_KELT_COMPATIBLE_REGISTERS() = default;
    GNX_KELT_COMPATIBLE_REGISTERS(const GNX_KELT_COMPATIBLE_REGISTERS&) = default;
    GNX_KELT_COMPATIBLE_REGISTERS& operator=(const GNX_KELT_COMPATIBLE_REGISTERS&) = default;
    ~GNX_KELT_COMPATIBLE_REGISTERS() { clear_all(); }

    void set_ready_to_use()
    {
        m_ready_to_use = true;
        m_should_be_used = true;
    }
    void set_should_not_be_used()
    {
        m_ready_to_use = false;
        m_should_be_used = false;
    }
    bool is_ready_to_use() const { return m_ready_to_use; }
    bool should_be_used() const { return m_should_be_used; }

    // Back to the initial state: not ready, to be used, no entries.
    void clear_all()
    {
        m_ready_to_use = false;
        m_should_be_used = true;
        m_oterm_2_set_id_map.clear();
    }

    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_COMPATIBLE_REGISTERS)

    bool has_id_in_map(std::uint32_t iname_id) const { return m_oterm_2_set_id_map.count(iname_id) != 0; }
    const MAP& get_map() const { return m_oterm_2_set_id_map; }
    MAP& get_map() { return m_oterm_2_set_id_map; }

    // ---- filling (gnx_kelt_compatible_registers.cpp) ---------------------------
    // The output's entry gets the set id (both ids non-zero); an existing entry
    // keeps its chain id. True when the entry is new.
    bool add_oterm_set_id(const GNX_KELT_OTERM* oterm, std::uint32_t set_id);
    // The output's entry gets the chain id; an existing entry keeps its set id.
    void mark_synch_reg(const GNX_KELT_OTERM* oterm, std::uint32_t chain_id);
    // Copies the other's entry of an id that has none here. An id the other
    // lacks gets a zero entry there first, which is then copied.
    void copy_map_entry(GNX_KELT_COMPATIBLE_REGISTERS& other, std::uint32_t iname_id);
    // From the initial state only: takes the other's flags and a copy of its map.
    void clone(const GNX_KELT_COMPATIBLE_REGISTERS& other);

    // ---- queries ----------------------------------------------------------------
    // 0 while not ready, or for an output without entry.
    std::uint32_t get_synch_chain_id(const GNX_KELT_OTERM* oterm) const;
    // Whether the register may take part in merging; writes its set id (0
    // when none) unless the register was not checked for compatibility.
    bool get_set_id(const GNX_KELT_OTERM* oterm, std::uint32_t* set_id, bool ignore_chain) const;
    // Require ready: both usable and of one set id / not usable or in a set.
    bool oterms_are_compatible(const GNX_KELT_OTERM* a, const GNX_KELT_OTERM* b, bool ignore_chain) const;
    bool oterm_has_constraint(const GNX_KELT_OTERM* oterm, bool ignore_chain) const;

    // Re-keys the map; of two ids mapped to one, the smaller old id's entry stays.
    void rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map);

    // ---- debug output -------------------------------------------------------------
    // "%s -> %d" per named entry on the debug channel (level 2).
    void print_compatible_registers_map() const;
    // Writes the named entries to <file_name>.dump; an empty name takes the
    // next "compatible_reg_map%03d" of the process-wide counter.
    void dump_compatible_registers_map(const std::string& file_name) const;
    // The counter of unnamed dumps (tests restart it).
    static void reset_dump_counter(unsigned value = 0);

private:
    // Declared (and stored) in this order.
    bool m_ready_to_use = false;
    bool m_should_be_used = true;
    MAP m_oterm_2_set_id_map;
};
