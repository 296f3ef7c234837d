/*
 * Implements the register records and their descriptions. Constructors store the descriptions they
 * are given, while copy constructors and assignments make new ones through copy_info, so each
 * record deletes only what it holds. Every rename_name_id passes each stored id through map_id and
 * recurses into the descriptions. gnx_kelt_duplicate_optimized_register picks the kind from the
 * is_* queries before copying, so a duplicate keeps its derived fields.
 */
#include "gnx_kelt_register_records.h"

#include "gnx_kelt_assert.h"

#include <orvo_hierarchy/hdb_option.h>

#include <utility>

namespace {

// Every rename_name_id in this file maps its ids through this one helper, so all ids of a record
// are translated the same way.
std::uint32_t map_id(const GNX_KELT_NAME_ID_MAP& id_map, std::uint32_t id)
{
    return HDB_UTIL::get_map_to_id(id_map, id);
}

// Rewrites the vector in place; order, length and duplicates are unchanged.
void map_ids(const GNX_KELT_NAME_ID_MAP& id_map, std::vector<std::uint32_t>& ids)
{
    for (std::uint32_t& id : ids) id = map_id(id_map, id);
}

// Null stays null. Otherwise the caller owns the new copy and must delete it or hand it to a
// record.
GNX_KELT_REGISTER_INFO* copy_info(const GNX_KELT_REGISTER_INFO* info)
{
    return info ? new GNX_KELT_REGISTER_INFO(*info) : nullptr;
}

}  // namespace

// ---- GNX_KELT_REGISTER_INFO ---------------------------------------------------------

GNX_KELT_REGISTER_INFO::GNX_KELT_REGISTER_INFO(std::uint32_t oterm_name_id, std::uint32_t node_name_id)
    : m_oterm_name_id(oterm_name_id), m_node_name_id(node_name_id)
{
}

// Only this constructor sets m_is_wysiwyg; the two-id form keeps the default false and empty
// texts.
GNX_KELT_REGISTER_INFO::GNX_KELT_REGISTER_INFO(std::uint32_t oterm_name_id, std::uint32_t node_name_id,
                                               std::string entity, std::string reg_type)
    : m_is_wysiwyg(true), m_oterm_name_id(oterm_name_id), m_node_name_id(node_name_id), m_entity(std::move(entity)),
      m_reg_type(std::move(reg_type))
{
}

// Only the two ids change; the entity and type texts are not ids and stay as they are.
void GNX_KELT_REGISTER_INFO::rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map)
{
    m_oterm_name_id = map_id(id_map, m_oterm_name_id);
    m_node_name_id = map_id(id_map, m_node_name_id);
}

// ---- GNX_KELT_FANIN_FANOUT_INFO -----------------------------------------------------

GNX_KELT_FANIN_FANOUT_INFO::GNX_KELT_FANIN_FANOUT_INFO(std::uint32_t node_id) { initialize(node_id); }

// The lists are taken by value and moved in, so passing temporaries copies nothing. Both blame ids
// keep their default 0.
GNX_KELT_FANIN_FANOUT_INFO::GNX_KELT_FANIN_FANOUT_INFO(std::uint32_t node_id, ID_LIST fanin_nodes,
                                                       ID_LIST fanout_nodes, ID_LIST fanout_fanin_nodes)
    : m_node_id(node_id), m_fanin_nodes(std::move(fanin_nodes)), m_fanout_nodes(std::move(fanout_nodes)),
      m_fanout_fanin_nodes(std::move(fanout_fanin_nodes))
{
}

// Resets every field, including the blame ids. The one-id constructor calls it on a freshly built
// object.
void GNX_KELT_FANIN_FANOUT_INFO::initialize(std::uint32_t node_id)
{
    m_node_id = node_id;
    m_fanin_blame_reg_id = 0;
    m_fanout_blame_reg_id = 0;
    m_fanin_nodes.clear();
    m_fanout_nodes.clear();
    m_fanout_fanin_nodes.clear();
}

// Appends after any ids already held; an empty list changes nothing.
void GNX_KELT_FANIN_FANOUT_INFO::add_fanin_nodes(ID_LIST ids)
{
    m_fanin_nodes.insert(m_fanin_nodes.end(), ids.begin(), ids.end());
}

void GNX_KELT_FANIN_FANOUT_INFO::add_fanout_nodes(ID_LIST ids)
{
    m_fanout_nodes.insert(m_fanout_nodes.end(), ids.begin(), ids.end());
}

void GNX_KELT_FANIN_FANOUT_INFO::add_fanout_fanin_nodes(ID_LIST ids)
{
    m_fanout_fanin_nodes.insert(m_fanout_fanin_nodes.end(), ids.begin(), ids.end());
}

// Maps every stored id: the node, all three lists element by element, and both blame ids.
void GNX_KELT_FANIN_FANOUT_INFO::rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map)
{
    m_node_id = map_id(id_map, m_node_id);
    map_ids(id_map, m_fanin_nodes);
    map_ids(id_map, m_fanout_nodes);
    map_ids(id_map, m_fanout_fanin_nodes);
    m_fanin_blame_reg_id = map_id(id_map, m_fanin_blame_reg_id);
    m_fanout_blame_reg_id = map_id(id_map, m_fanout_blame_reg_id);
}

// ---- GNX_KELT_OPTIMIZED_REGISTER ----------------------------------------------------

GNX_KELT_OPTIMIZED_REGISTER::GNX_KELT_OPTIMIZED_REGISTER(std::uint32_t reg_name_id, GNX_KELT_REGISTER_INFO* reg_info)
    : m_reg_name_id(reg_name_id), m_reg_info(reg_info)
{
}

// Copies the PDB_VIRTUAL_OBJECT part as well, then gives the copy its own description.
GNX_KELT_OPTIMIZED_REGISTER::GNX_KELT_OPTIMIZED_REGISTER(const GNX_KELT_OPTIMIZED_REGISTER& other)
    : PDB_VIRTUAL_OBJECT(other), m_reg_name_id(other.m_reg_name_id), m_reg_info(copy_info(other.m_reg_info))
{
}

// Deletes only the register description; a merged record deletes its survivor description in its
// own destructor.
GNX_KELT_OPTIMIZED_REGISTER::~GNX_KELT_OPTIMIZED_REGISTER() { delete m_reg_info; }

// The new description is made before the old one is deleted. If the allocation throws, this record
// keeps its old id and description. The PDB_VIRTUAL_OBJECT part is not assigned here.
GNX_KELT_OPTIMIZED_REGISTER& GNX_KELT_OPTIMIZED_REGISTER::operator=(const GNX_KELT_OPTIMIZED_REGISTER& other)
{
    if (this == &other) return *this;
    GNX_KELT_REGISTER_INFO* info = copy_info(other.m_reg_info);
    m_reg_name_id = other.m_reg_name_id;
    delete m_reg_info;
    m_reg_info = info;
    return *this;
}

// The base answers every cast this way. Each derived kind overrides only its own cast, returning
// this.
GNX_KELT_FANOUTLESS_REGISTER* GNX_KELT_OPTIMIZED_REGISTER::cast_to_fanoutless_register()
{
    GNX_KELT_INTERNAL_ERROR("Illegal cast to fanoutless register!");
}

GNX_KELT_MERGED_REGISTER* GNX_KELT_OPTIMIZED_REGISTER::cast_to_merged_register()
{
    GNX_KELT_INTERNAL_ERROR("Illegal cast to merged register!");
}

GNX_KELT_STUCK_REGISTER* GNX_KELT_OPTIMIZED_REGISTER::cast_to_stuck_register()
{
    GNX_KELT_INTERNAL_ERROR("Illegal cast to stuck register!");
}

// A record without a description renames only its own id.
void GNX_KELT_OPTIMIZED_REGISTER::rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map)
{
    m_reg_name_id = map_id(id_map, m_reg_name_id);
    if (m_reg_info) m_reg_info->rename_name_id(id_map);
}

// ---- GNX_KELT_MERGED_REGISTER -------------------------------------------------------

GNX_KELT_MERGED_REGISTER::GNX_KELT_MERGED_REGISTER(std::uint32_t reg_name_id, GNX_KELT_REGISTER_INFO* reg_info,
                                                   std::uint32_t survivor_name_id,
                                                   GNX_KELT_REGISTER_INFO* survivor_reg_info)
    : GNX_KELT_OPTIMIZED_REGISTER(reg_name_id, reg_info)
{
    // init stores the survivor pointer as given, so the record now owns it; m_is_inverted keeps
    // its default false.
    init(survivor_name_id, survivor_reg_info);
}

// Neither side has a description, so both pointers are null.
GNX_KELT_MERGED_REGISTER::GNX_KELT_MERGED_REGISTER(std::uint32_t reg_name_id, std::uint32_t survivor_name_id)
    : GNX_KELT_OPTIMIZED_REGISTER(reg_name_id, nullptr)
{
    init(survivor_name_id, nullptr);
}

// The base copy constructor duplicates the register description; this one duplicates the survivor
// description.
GNX_KELT_MERGED_REGISTER::GNX_KELT_MERGED_REGISTER(const GNX_KELT_MERGED_REGISTER& other)
    : GNX_KELT_OPTIMIZED_REGISTER(other), m_survivor_name_id(other.m_survivor_name_id),
      m_survivor_reg_info(copy_info(other.m_survivor_reg_info)), m_is_inverted(other.m_is_inverted)
{
}

// Runs before the base destructor, which then deletes the register description.
GNX_KELT_MERGED_REGISTER::~GNX_KELT_MERGED_REGISTER() { delete m_survivor_reg_info; }

void GNX_KELT_MERGED_REGISTER::init(std::uint32_t survivor_name_id, GNX_KELT_REGISTER_INFO* survivor_reg_info)
{
    m_survivor_name_id = survivor_name_id;
    m_survivor_reg_info = survivor_reg_info;
}

// Its parameter is a merged record, so it does not override the base's virtual assignment.
// Assigning through a base reference copies only the base part.
GNX_KELT_MERGED_REGISTER& GNX_KELT_MERGED_REGISTER::operator=(const GNX_KELT_MERGED_REGISTER& other)
{
    if (this == &other) return *this;
    GNX_KELT_OPTIMIZED_REGISTER::operator=(other);
    GNX_KELT_REGISTER_INFO* info = copy_info(other.m_survivor_reg_info);
    m_survivor_name_id = other.m_survivor_name_id;
    m_is_inverted = other.m_is_inverted;
    delete m_survivor_reg_info;
    m_survivor_reg_info = info;
    return *this;
}

// The base part is renamed first, then the survivor id and its description if there is one.
void GNX_KELT_MERGED_REGISTER::rename_name_id(const GNX_KELT_NAME_ID_MAP& id_map)
{
    GNX_KELT_OPTIMIZED_REGISTER::rename_name_id(id_map);
    m_survivor_name_id = map_id(id_map, m_survivor_name_id);
    if (m_survivor_reg_info) m_survivor_reg_info->rename_name_id(id_map);
}

// ---- GNX_KELT_STUCK_REGISTER --------------------------------------------------------

GNX_KELT_STUCK_REGISTER::GNX_KELT_STUCK_REGISTER(std::uint32_t reg_name_id, GNX_KELT_REGISTER_INFO* reg_info,
                                                 STUCK_AT_VALUE value, std::string stuck_port)
    : GNX_KELT_OPTIMIZED_REGISTER(reg_name_id, reg_info)
{
    // init moves the port text in, so the by-value parameter is not copied again.
    init(value, std::move(stuck_port));
}

GNX_KELT_STUCK_REGISTER::GNX_KELT_STUCK_REGISTER(std::uint32_t reg_name_id, STUCK_AT_VALUE value,
                                                 std::string stuck_port)
    : GNX_KELT_OPTIMIZED_REGISTER(reg_name_id, nullptr)
{
    init(value, std::move(stuck_port));
}

void GNX_KELT_STUCK_REGISTER::init(STUCK_AT_VALUE value, std::string stuck_port)
{
    m_stuck_at_value = value;
    m_stuck_port = std::move(stuck_port);
}

// Like the merged assignment, this takes a stuck record and leaves the base's virtual assignment
// as the one reached through a base reference.
GNX_KELT_STUCK_REGISTER& GNX_KELT_STUCK_REGISTER::operator=(const GNX_KELT_STUCK_REGISTER& other)
{
    if (this == &other) return *this;
    GNX_KELT_OPTIMIZED_REGISTER::operator=(other);
    m_stuck_at_value = other.m_stuck_at_value;
    m_stuck_port = other.m_stuck_port;
    return *this;
}

// ---- duplication --------------------------------------------------------------------

GNX_KELT_OPTIMIZED_REGISTER* gnx_kelt_duplicate_optimized_register(const GNX_KELT_OPTIMIZED_REGISTER* record)
{
    // The kind tests run in order: fanoutless, then merged, then stuck. Each static_cast depends
    // on the matching is_* override; a record that answers false to all three is copied as a plain
    // base record.
    if (record == nullptr) return nullptr;
    if (record->is_fanoutless_register())
        return new GNX_KELT_FANOUTLESS_REGISTER(*static_cast<const GNX_KELT_FANOUTLESS_REGISTER*>(record));
    if (record->is_merged_register())
        return new GNX_KELT_MERGED_REGISTER(*static_cast<const GNX_KELT_MERGED_REGISTER*>(record));
    if (record->is_stuck_register())
        return new GNX_KELT_STUCK_REGISTER(*static_cast<const GNX_KELT_STUCK_REGISTER*>(record));
    return new GNX_KELT_OPTIMIZED_REGISTER(*record);
}
