#pragma once
// The hierarchy database's model objects:
//   HDB_COMPONENT_SCHEMA  what a design unit looks like, for the names that
//                         instantiate its source component; owned by a
//                         namespace once handed to add_component_schema.
//   HDB_MODEL             a namespace held as a model of the hierarchy
//                         database; it owns the namespace.
//   HDB_MODEL_LINKER      joins namespaces: records that a component's
//                         instance name stands for the root of another
//                         namespace. This stand-in keeps the links in order.

#include <orvo_hierarchy/hdb_namespace.h>

#include <utility>
#include <vector>

class HDB_COMPONENT_SCHEMA
{
public:
    explicit HDB_COMPONENT_SCHEMA(HDB_SOURCE_COMPONENT* component) : m_component(component) {}
    HDB_SOURCE_COMPONENT* get_source_component() const { return m_component; }

private:
    HDB_SOURCE_COMPONENT* m_component;
};

class HDB_MODEL
{
public:
    // Takes the namespace.
    explicit HDB_MODEL(HDB_NAMESPACE* ns) : m_namespace(ns) {}
    ~HDB_MODEL() { delete m_namespace; }
    HDB_MODEL(const HDB_MODEL&) = delete;
    HDB_MODEL& operator=(const HDB_MODEL&) = delete;

    HDB_NAMESPACE* get_namespace() const { return m_namespace; }

private:
    HDB_NAMESPACE* m_namespace;
};

class HDB_MODEL_LINKER
{
public:
    using LINK = std::pair<HDB_INSTANCE_NAME*, HDB_INSTANCE_NAME*>;

    HDB_MODEL_LINKER() = default;
    virtual ~HDB_MODEL_LINKER() = default;

    // `instance` (a component's name) stands for `child_root`, the root of another namespace.
    virtual void link_instance_to_namespace(HDB_INSTANCE_NAME* instance, HDB_INSTANCE_NAME* child_root)
    {
        m_links.emplace_back(instance, child_root);
    }

    const std::vector<LINK>& get_links() const { return m_links; }

private:
    std::vector<LINK> m_links;
};
