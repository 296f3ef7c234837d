#pragma once
// GNX_KELT_REMOVED_REGISTERS_MANAGER: the process-wide owner of the named
// removed-registers databases, one of which may be current.
//
// The recording code (the sweep driver, the D flip-flop sweep, the flip-flop
// atom sweep) writes into get_current_removed_reg_db() and records nothing
// while it answers null. The current name is only a name: it may be selected
// before its database is created, and deleting the database leaves it set.
//
//   GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
//   mgr->create_removed_reg_db("synthesis", 100, 100);
//   mgr->set_current_removed_reg_db("synthesis");
//
// The manager owns every database in its map. It is unguarded: one thread at
// a time.
//
// Also here, the helpers of the report code: bus-element names ("q[12]"),
// compact bus index texts ("0..2,5,7,8") and the output that carries a
// register's value.

#include "gnx_kelt_removed_registers_db.h"

#include <orvo_containers/zol_hash.h>

#include <cstdint>
#include <string>
#include <vector>

class GNX_KELT_NODE;
class GNX_KELT_OTERM;

class GNX_KELT_REMOVED_REGISTERS_MANAGER
{
public:
    // The manager, created on first use; never null.
    static GNX_KELT_REMOVED_REGISTERS_MANAGER* get_instance();
    // Deletes the manager with all its databases; a later get_instance starts empty.
    static void delete_instance();

    GNX_KELT_REMOVED_REGISTERS_MANAGER(const GNX_KELT_REMOVED_REGISTERS_MANAGER&) = delete;
    GNX_KELT_REMOVED_REGISTERS_MANAGER& operator=(const GNX_KELT_REMOVED_REGISTERS_MANAGER&) = delete;

    // A new database under a name not yet used ("The database with the given
    // name already exists!").
    GNX_KELT_REMOVED_REGISTERS_DB* create_removed_reg_db(const std::string& name, std::uint32_t max_vector_size,
                                                         std::uint32_t max_swept_nodes_to_report);
    // Stores the caller's database under a name not yet used; takes ownership.
    void add_removed_reg_db(const std::string& name, GNX_KELT_REMOVED_REGISTERS_DB* reg_db);
    // Deletes the database of that name; false when there is none.
    bool delete_removed_reg_db(const std::string& name);
    GNX_KELT_REMOVED_REGISTERS_DB* get_removed_reg_db(const std::string& name) const;

    // Names are compared exactly (case and length). The empty name means none.
    void set_current_removed_reg_db(const std::string& name) { m_current_name = name; }
    void reset_current_removed_reg_db() { m_current_name.clear(); }
    GNX_KELT_REMOVED_REGISTERS_DB* get_current_removed_reg_db() const;
    const std::string& get_current_removed_reg_db_name() const { return m_current_name; }

    static GNX_KELT_REMOVED_REGISTERS_MANAGER* s_instance;

private:
    GNX_KELT_REMOVED_REGISTERS_MANAGER();
    ~GNX_KELT_REMOVED_REGISTERS_MANAGER();

    std::string m_current_name;
    ZOL_HASH<std::string, GNX_KELT_REMOVED_REGISTERS_DB*> m_databases;
};

// Splits "q[12]" into "q" and 12. A bus element ends in '[', decimal digits
// and ']' with a non-empty base that does not itself end in ']' ("m[1][2]" is
// not one); "a[]" gives index 0. An index that does not fit 32 bits is not a
// bus element. Out-parameters are written only when the answer is true.
bool gnx_kelt_is_a_bus_element(std::string name, std::string& base_out, std::int32_t& index_out);

// The output that carries a register's value, gnx_kelt_get_registered_oterm,
// is declared with the core (gnx_kelt_seams.h) and defined with the register
// flags (sweep/).

// Sorts `indices` and returns their compact text: runs of three or more
// consecutive values as "first..last", shorter runs value by value
// ({0,1,2,5,7,8} gives "0..2,5,7,8"). Internal error "bus_size > 0" when empty.
std::string gnx_kelt_get_bus_index_string(std::vector<std::int32_t>& indices);
