/*
 * Stores and loads a hierarchy level's base part: a single instance-name id field between
 * begin_object and end_object of the class thunk. Both serialize and pdb_serialize_hierarchy_base
 * route into operator<<, so each path stores the same layout.
 */
#include <orvo_netbase/gnx_netbase_persist.h>

void GNX_HIERARCHY_BASE::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    // A level whose name object is set stores that name's id.
    std::uint32_t id = get_instance_name_id();
    seg.set_field("m_name_id", __LINE__);
    seg.field_uint32(&id);
    // On store the field only writes id. On load the read value is copied back into the level.
    if (seg.is_loading()) {
        m_instance_name = nullptr;
        m_name_id = id;
    }
    seg.end_object();
}

void GNX_HIERARCHY_BASE::serialize(PDB_SEGMENT& seg)
{
    *this << seg;
}

void pdb_serialize_hierarchy_base(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_HIERARCHY_BASE& level)
{
    level << seg;
}

PDB_CLASS_THUNK<GNX_HIERARCHY_BASE> GNX_HIERARCHY_BASE::s_thunk(&CGA_OBJECT::s_thunk, GNX_HIERARCHY_BASE_CLASS_ID,
                                                                "GNX_NETBASE", "gnx_hierarchy_base", __LINE__);
