#pragma once
// GNX_HIERARCHY_BASE: one node of the design-hierarchy tree of the compiler
// database: its instance name, the namespace its names live in, its parent
// and its children. Levels do not own each other: whoever holds the levels
// deletes them. A derived level of the gate netlist answers
// cast_to_kelt_hierarchy with itself.
//
// Persistence: a level is a CGA_OBJECT; its base part is stored by
// operator<< (bracketed with GNX_HIERARCHY_BASE::s_thunk) and holds the
// instance-name id only. The namespace, parent and children are not stored:
// whoever loads levels links them again (the names live in the hierarchy
// model), and a loaded level answers get_instance_name_id with the stored id
// until a name is set. A derived level overrides serialize, pdb_thunk_info
// and pdb_this_ptr, and stores this part first (gnx_netbase_persist.h).

#include <orvo_atomtools/cga_object.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>

#include <cstdint>
#include <string>
#include <vector>

class GNX_KELT_HIERARCHY;

// Mode of a hierarchy level; only stored and persisted by its users.
enum GNX_HIERARCHICAL_MODE : std::uint32_t
{
    GNX_HIERARCHICAL_MODE_NONE = 0,
};

class GNX_HIERARCHY_BASE : public CGA_OBJECT
{
public:
    using CHILD_LIST = std::vector<GNX_HIERARCHY_BASE*>;

    GNX_HIERARCHY_BASE() = default;
    // Copies the name, namespace and parent; the children list too (shared
    // levels, not copies of them).
    GNX_HIERARCHY_BASE(const GNX_HIERARCHY_BASE&) = default;
    GNX_HIERARCHY_BASE& operator=(const GNX_HIERARCHY_BASE&) = default;
    ~GNX_HIERARCHY_BASE() override = default;

    static PDB_CLASS_THUNK<GNX_HIERARCHY_BASE> s_thunk;
    static const PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override { return &s_thunk; }
    const void* pdb_this_ptr() const override { return this; }
    // The base part's serializer (both directions).
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);

    // Generic data access of the compiler database, by field number. This
    // class has no such fields: getters answer false (outputs untouched),
    // setters false, sizes 0, object types 0.
    virtual std::int32_t cga_object_type() const { return 0; }
    virtual void reset_to_default() {}
    virtual bool get_bool_data(std::int32_t, bool&) const { return false; }
    virtual bool set_bool_data(std::int32_t, bool) { return false; }
    virtual bool get_enum_data(std::int32_t, std::int32_t&) const { return false; }
    virtual bool set_enum_data(std::int32_t, std::int32_t) { return false; }
    virtual bool get_enum_vec_data(std::int32_t, std::uint32_t, std::int32_t&) const { return false; }
    virtual bool set_enum_vec_data(std::int32_t, std::uint32_t, std::int32_t) { return false; }
    virtual std::uint32_t size_of_enum_vec(std::int32_t) const { return 0; }
    virtual bool get_float_data(std::int32_t, double&) const { return false; }
    virtual bool set_float_data(std::int32_t, double) { return false; }
    virtual bool get_hdbid_data(std::int32_t, std::uint32_t&) const { return false; }
    virtual bool set_hdbid_data(std::int32_t, std::uint32_t) { return false; }
    virtual bool get_int_data(std::int32_t, std::int32_t&) const { return false; }
    virtual bool set_int_data(std::int32_t, std::int32_t) { return false; }
    virtual bool get_int_vec_data(std::int32_t, std::uint32_t, std::int32_t&) const { return false; }
    virtual bool set_int_vec_data(std::int32_t, std::uint32_t, std::int32_t) { return false; }
    virtual std::uint32_t size_of_int_vec(std::int32_t) const { return 0; }
    virtual bool get_objptr_data(std::int32_t, CGA_OBJECT*&) const { return false; }
    virtual bool set_objptr_data(std::int32_t, CGA_OBJECT*) { return false; }
    virtual std::int32_t get_cga_objtype_enum(std::int32_t, std::uint32_t) const { return 0; }
    virtual std::int32_t get_cga_objtype_enum(std::int32_t) const { return 0; }
    virtual bool get_objptr_vec_data(std::int32_t, std::uint32_t, CGA_OBJECT*&) const { return false; }
    virtual bool set_objptr_vec_data(std::int32_t, std::uint32_t, CGA_OBJECT*) { return false; }
    virtual std::uint32_t size_of_objptr_vec(std::int32_t) const { return 0; }
    virtual bool get_string_data(std::int32_t, std::string&) const { return false; }
    virtual bool set_string_data(std::int32_t, const std::string&) { return false; }
    virtual bool get_uint_data(std::int32_t, std::uint32_t&) const { return false; }
    virtual bool set_uint_data(std::int32_t, std::uint32_t) { return false; }
    virtual bool init_enum_vec(std::int32_t, std::uint32_t) { return false; }
    virtual bool init_int_vec(std::int32_t, std::uint32_t) { return false; }
    virtual bool init_objptr_vec(std::int32_t, std::uint32_t) { return false; }

    virtual GNX_KELT_HIERARCHY* cast_to_kelt_hierarchy() { return nullptr; }
    virtual const GNX_KELT_HIERARCHY* cast_to_kelt_hierarchy() const { return nullptr; }

    // Children, in insertion order. insert_child also sets the child's parent.
    CHILD_LIST::iterator begin_children_list() { return m_children.begin(); }
    CHILD_LIST::iterator end_children_list() { return m_children.end(); }
    CHILD_LIST::const_iterator begin_children_list() const { return m_children.begin(); }
    CHILD_LIST::const_iterator end_children_list() const { return m_children.end(); }
    bool empty_children_list() const { return m_children.empty(); }
    std::size_t size_children_list() const { return m_children.size(); }
    void insert_child(GNX_HIERARCHY_BASE* child);
    // Removes the child from the list (not deleted); false when not a child.
    bool remove_child(GNX_HIERARCHY_BASE* child);
    void clear_children_list() { m_children.clear(); }

    GNX_HIERARCHY_BASE* get_parent() const { return m_parent; }
    void set_parent(GNX_HIERARCHY_BASE* parent) { m_parent = parent; }

    HDB_INSTANCE_NAME* get_instance_name() const { return m_instance_name; }
    void set_instance_name(HDB_INSTANCE_NAME* name) { m_instance_name = name; }
    std::uint32_t get_instance_name_id() const { return m_instance_name ? m_instance_name->get_id() : m_name_id; }
    // For loaders: the id of the name before the name itself is resolved.
    void set_instance_name_id(std::uint32_t id) { m_name_id = id; }

    // A level uses a namespace once one is set.
    bool uses_namespace() const { return m_namespace != nullptr; }
    HDB_NAMESPACE* get_namespace() const { return m_namespace; }
    void set_namespace(HDB_NAMESPACE* ns) { m_namespace = ns; }

private:
    HDB_INSTANCE_NAME* m_instance_name = nullptr;
    std::uint32_t m_name_id = 0;
    HDB_NAMESPACE* m_namespace = nullptr;
    GNX_HIERARCHY_BASE* m_parent = nullptr;
    CHILD_LIST m_children;
};
