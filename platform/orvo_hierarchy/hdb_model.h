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

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>

#include <cstdint>
#include <string>

#include <utility>
#include <vector>

class HDB_COMPONENT_SCHEMA
{
public:
    explicit HDB_COMPONENT_SCHEMA(HDB_SOURCE_COMPONENT* component) : m_component(component) {}
    HDB_SOURCE_COMPONENT* get_source_component() const { return m_component; }

    // One instantiation parameter made through this schema, as it was asked for.
    struct INSTANTIATION_PARAMETER
    {
        std::string name;
        std::string value;
        std::uint32_t iname_id;
        std::vector<std::string> assignment_args;
        ACF_VARIABLE_TYPE_ENUM variable_type;
        bool flag;
    };

    // Gives the instance name the parameter: a named option `name` with the
    // value text (replacing the value of one already there), which every
    // lookup mode of HDB_PARAMETER::get_option finds. The call is recorded,
    // variable type and flag included. Null for a null name or instance name.
    HDB_OPTION* create_instantiation_parameter(const char* name, const char* value, HDB_INSTANCE_NAME* iname,
                                               const std::vector<std::string>& assignment_args,
                                               ACF_VARIABLE_TYPE_ENUM variable_type, bool flag)
    {
        if (name == nullptr || iname == nullptr) return nullptr;
        m_parameters.push_back({name, value != nullptr ? value : "", iname->get_id(), assignment_args,
                                variable_type, flag});
        return iname->set_option(name, value != nullptr ? value : "");
    }
    // The parameters made, in call order (for tests).
    const std::vector<INSTANTIATION_PARAMETER>& get_instantiation_parameters() const { return m_parameters; }

private:
    HDB_SOURCE_COMPONENT* m_component;
    std::vector<INSTANTIATION_PARAMETER> m_parameters;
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
