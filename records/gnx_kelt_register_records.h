#pragma once
// Records of the removed-registers report.
//
// One GNX_KELT_OPTIMIZED_REGISTER per removed register, of one of three kinds:
//   GNX_KELT_FANOUTLESS_REGISTER  nothing read it
//   GNX_KELT_MERGED_REGISTER      merged into a surviving register (maybe inverted)
//   GNX_KELT_STUCK_REGISTER       stuck at a constant, through a named port
// A record of the base class itself is none of the three. Each record may
// carry a GNX_KELT_REGISTER_INFO describing the register (a merged record a
// second one for the survivor). GNX_KELT_FANIN_FANOUT_INFO is the snapshot of
// the registers and I/Os around a removed register.
//
// Ownership: a record owns its descriptions; descriptions handed to a
// constructor are taken over, not copied. Copies and assignments of records
// make their own copies of the descriptions, so no two records share one.
//
// All ids are instance-name ids (0 = no name); rename_name_id maps them
// through an id map after names were renumbered.

#include "gnx_kelt_persist_hooks.h"
#include "gnx_kelt_name_id_map.h"

#include <orvo_persist/pdb_virtual_object.h>

#include <cstdint>
#include <string>
#include <vector>

class PDB_SEGMENT;
class PDB_VIRTUAL_THUNK_INFO;
class GNX_KELT_FANOUTLESS_REGISTER;
class GNX_KELT_MERGED_REGISTER;
class GNX_KELT_STUCK_REGISTER;

class GNX_KELT_REGISTER_INFO
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_REGISTER_INFO)
    GNX_KELT_REGISTER_INFO() = default;
    // A gate register: not an atom, no entity or type text.
    GNX_KELT_REGISTER_INFO(std::uint32_t oterm_name_id, std::uint32_t node_name_id);
    // A device atom register.
    GNX_KELT_REGISTER_INFO(std::uint32_t oterm_name_id, std::uint32_t node_name_id, std::string entity,
                           std::string reg_type);

    bool is_wysiwyg() const { return m_is_wysiwyg; }
    std::uint32_t get_oterm_name_id() const { return m_oterm_name_id; }
    std::uint32_t get_node_name_id() const { return m_node_name_id; }
    std::string get_entity() const { return m_entity; }
    std::string get_reg_type() const { return m_reg_type; }

    void rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map);

private:
    // Declared (and stored) in this order.
    bool m_is_wysiwyg = false;
    std::uint32_t m_oterm_name_id = 0;
    std::uint32_t m_node_name_id = 0;
    std::string m_entity;
    std::string m_reg_type;
};

class GNX_KELT_FANIN_FANOUT_INFO
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_FANIN_FANOUT_INFO)
    using ID_LIST = std::vector<std::uint32_t>;

    GNX_KELT_FANIN_FANOUT_INFO() = default;
    explicit GNX_KELT_FANIN_FANOUT_INFO(std::uint32_t node_id);
    GNX_KELT_FANIN_FANOUT_INFO(std::uint32_t node_id, ID_LIST fanin_nodes, ID_LIST fanout_nodes,
                               ID_LIST fanout_fanin_nodes);

    std::uint32_t get_node_id() const { return m_node_id; }
    ID_LIST get_fanin_nodes() const { return m_fanin_nodes; }
    ID_LIST get_fanout_nodes() const { return m_fanout_nodes; }
    ID_LIST get_fanout_fanin_nodes() const { return m_fanout_fanin_nodes; }

    // Append every id in order; duplicates are kept.
    void add_fanin_nodes(ID_LIST ids);
    void add_fanout_nodes(ID_LIST ids);
    void add_fanout_fanin_nodes(ID_LIST ids);

    std::uint32_t get_fanin_blame_reg_id() const { return m_fanin_blame_reg_id; }
    void set_fanin_blame_reg_id(std::uint32_t id) { m_fanin_blame_reg_id = id; }
    std::uint32_t get_fanout_blame_reg_id() const { return m_fanout_blame_reg_id; }
    void set_fanout_blame_reg_id(std::uint32_t id) { m_fanout_blame_reg_id = id; }

    void rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map);

private:
    void initialize(std::uint32_t node_id);

    // Declared (and stored) in this order.
    std::uint32_t m_node_id = 0;
    ID_LIST m_fanin_nodes;
    ID_LIST m_fanout_nodes;
    ID_LIST m_fanout_fanin_nodes;
    std::uint32_t m_fanin_blame_reg_id = 0;
    std::uint32_t m_fanout_blame_reg_id = 0;
};

class GNX_KELT_OPTIMIZED_REGISTER : public PDB_VIRTUAL_OBJECT
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_OPTIMIZED_REGISTER)
    // For the persistence layer.
    GNX_KELT_OPTIMIZED_REGISTER() = default;
    // Takes ownership of `reg_info` (may be null).
    GNX_KELT_OPTIMIZED_REGISTER(std::uint32_t reg_name_id, GNX_KELT_REGISTER_INFO* reg_info);
    GNX_KELT_OPTIMIZED_REGISTER(const GNX_KELT_OPTIMIZED_REGISTER& other);
    ~GNX_KELT_OPTIMIZED_REGISTER() override;

    // ---- virtual operations, in slot order ----------------------------------
    // Copies the id and a copy of the other's description (the base part only).
    virtual GNX_KELT_OPTIMIZED_REGISTER& operator=(const GNX_KELT_OPTIMIZED_REGISTER& other);
    virtual bool is_fanoutless_register() const { return false; }
    virtual bool is_merged_register() const { return false; }
    virtual bool is_stuck_register() const { return false; }
    // The record itself when it is of that kind; any other cast is an internal error.
    virtual GNX_KELT_FANOUTLESS_REGISTER* cast_to_fanoutless_register();
    virtual GNX_KELT_MERGED_REGISTER* cast_to_merged_register();
    virtual GNX_KELT_STUCK_REGISTER* cast_to_stuck_register();
    virtual void rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map);

    std::uint32_t get_reg_name_id() const { return m_reg_name_id; }
    GNX_KELT_REGISTER_INFO* get_register_info() const { return m_reg_info; }

private:
    // Declared (and stored) in this order.
    std::uint32_t m_reg_name_id = 0;
    GNX_KELT_REGISTER_INFO* m_reg_info = nullptr;
};

class GNX_KELT_FANOUTLESS_REGISTER : public GNX_KELT_OPTIMIZED_REGISTER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_FANOUTLESS_REGISTER)
    GNX_KELT_FANOUTLESS_REGISTER() = default;
    GNX_KELT_FANOUTLESS_REGISTER(std::uint32_t reg_name_id, GNX_KELT_REGISTER_INFO* reg_info)
        : GNX_KELT_OPTIMIZED_REGISTER(reg_name_id, reg_info)
    {
    }
    GNX_KELT_FANOUTLESS_REGISTER(const GNX_KELT_FANOUTLESS_REGISTER&) = default;
    GNX_KELT_FANOUTLESS_REGISTER& operator=(const GNX_KELT_FANOUTLESS_REGISTER&) = default;

    bool is_fanoutless_register() const override { return true; }
    GNX_KELT_FANOUTLESS_REGISTER* cast_to_fanoutless_register() override { return this; }
};

class GNX_KELT_MERGED_REGISTER : public GNX_KELT_OPTIMIZED_REGISTER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_MERGED_REGISTER)
    GNX_KELT_MERGED_REGISTER() = default;
    // Takes ownership of both descriptions (either may be null).
    GNX_KELT_MERGED_REGISTER(std::uint32_t reg_name_id, GNX_KELT_REGISTER_INFO* reg_info,
                             std::uint32_t survivor_name_id, GNX_KELT_REGISTER_INFO* survivor_reg_info);
    GNX_KELT_MERGED_REGISTER(std::uint32_t reg_name_id, std::uint32_t survivor_name_id);
    GNX_KELT_MERGED_REGISTER(const GNX_KELT_MERGED_REGISTER& other);
    ~GNX_KELT_MERGED_REGISTER() override;

    bool is_merged_register() const override { return true; }
    GNX_KELT_MERGED_REGISTER* cast_to_merged_register() override { return this; }
    void rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map) override;
    // Base part as the base assignment, then survivor id, inverted flag and
    // a copy of the survivor description.
    virtual GNX_KELT_MERGED_REGISTER& operator=(const GNX_KELT_MERGED_REGISTER& other);

    std::uint32_t get_survivor_name_id() const { return m_survivor_name_id; }
    GNX_KELT_REGISTER_INFO* get_survivor_register_info() const { return m_survivor_reg_info; }
    void set_merged_register_inverted(bool inverted) { m_is_inverted = inverted; }
    bool is_merged_register_inverted() const { return m_is_inverted; }

private:
    void init(std::uint32_t survivor_name_id, GNX_KELT_REGISTER_INFO* survivor_reg_info);

    // Declared (and stored) in this order, after the base record.
    std::uint32_t m_survivor_name_id = 0;
    GNX_KELT_REGISTER_INFO* m_survivor_reg_info = nullptr;
    bool m_is_inverted = false;
};

class GNX_KELT_STUCK_REGISTER : public GNX_KELT_OPTIMIZED_REGISTER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_STUCK_REGISTER)
    // The numbers the recording code stores (0 or 1; see the D flip-flop and
    // the flip-flop atom recorders for their meaning); NONE marks a record
    // made without arguments.
    enum STUCK_AT_VALUE : std::int32_t
    {
        STUCK_AT_VALUE_0 = 0,
        STUCK_AT_VALUE_1 = 1,
        STUCK_AT_VALUE_NONE = 2,
    };

    GNX_KELT_STUCK_REGISTER() = default;
    GNX_KELT_STUCK_REGISTER(std::uint32_t reg_name_id, GNX_KELT_REGISTER_INFO* reg_info, STUCK_AT_VALUE value,
                            std::string stuck_port);
    GNX_KELT_STUCK_REGISTER(std::uint32_t reg_name_id, STUCK_AT_VALUE value, std::string stuck_port);
    GNX_KELT_STUCK_REGISTER(const GNX_KELT_STUCK_REGISTER&) = default;

    bool is_stuck_register() const override { return true; }
    GNX_KELT_STUCK_REGISTER* cast_to_stuck_register() override { return this; }
    // Base part as the base assignment, then value and port text.
    virtual GNX_KELT_STUCK_REGISTER& operator=(const GNX_KELT_STUCK_REGISTER& other);

    STUCK_AT_VALUE get_stuck_at_value() const { return m_stuck_at_value; }
    std::string get_stuck_port() const { return m_stuck_port; }

private:
    void init(STUCK_AT_VALUE value, std::string stuck_port);

    // Declared (and stored) in this order, after the base record.
    STUCK_AT_VALUE m_stuck_at_value = STUCK_AT_VALUE_NONE;
    std::string m_stuck_port;
};

// A new record of the same kind as `record`, with its own copies of the
// descriptions (null for null).
GNX_KELT_OPTIMIZED_REGISTER* gnx_kelt_duplicate_optimized_register(const GNX_KELT_OPTIMIZED_REGISTER* record);
