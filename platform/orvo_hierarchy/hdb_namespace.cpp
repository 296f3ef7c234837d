/*
 * Implements namespaces and their instance names. A namespace owns its names in m_names, where id
 * N sits at position N-1 and the root is id 1, and keeps a map from child_key (the parent's id
 * bytes followed by the text) to each child; child lookup, path lookup, creation, restoring and
 * synthesis all go through that map. Process-wide statics hold a lazily made global namespace, the
 * name manager's current namespace (falling back to the global one), and listeners told of each
 * namespace's destruction with its root's serial.
 */
#include "hdb_namespace.h"

#include "hdb_model.h"
#include "hdb_section.h"

#include <cstring>

#include <algorithm>

namespace {

// Function-local statics are made on first use, so their order of construction follows the first
// calls rather than file order.
std::unique_ptr<HDB_NAMESPACE>& global_namespace()
{
    static std::unique_ptr<HDB_NAMESPACE> ns;
    return ns;
}

std::vector<HDB_NAMESPACE_LISTENER>& namespace_listeners()
{
    static std::vector<HDB_NAMESPACE_LISTENER> listeners;
    return listeners;
}

HDB_NAMESPACE*& name_mgr_namespace()
{
    static HDB_NAMESPACE* ns = nullptr;
    return ns;
}

// Splits at every '|' and keeps empty parts: "a||b" gives "a", "", "b", and "" gives one empty
// part, so an empty path is looked up as an empty text rather than giving the root.
std::vector<std::string> split_path(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = path.find('|', start);
        parts.push_back(path.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

}  // namespace

// ---- HDB_SOURCE_COMPONENT_COL

HDB_SOURCE_COMPONENT* HDB_SOURCE_COMPONENT_COL::get_primitive(std::int32_t primitive)
{
    // A linear search; an unknown primitive number gets a new component that is kept, so later
    // calls with that number return the same pointer.
    for (const auto& component : m_components)
        if (component->get_primitive_number() == primitive) return component.get();
    m_components.push_back(std::make_unique<HDB_SOURCE_COMPONENT>(primitive));
    return m_components.back().get();
}

// ---- HDB_INSTANCE_NAME

namespace {
// Counts across all namespaces; the pre-increment in the constructor makes the first serial 1.
std::uint64_t s_next_serial = 0;
}

HDB_INSTANCE_NAME::HDB_INSTANCE_NAME(HDB_NAMESPACE* ns, std::uint32_t id, std::string text,
                                     HDB_INSTANCE_NAME* parent)
    : m_namespace(ns), m_id(id), m_serial(++s_next_serial), m_text(std::move(text)), m_parent(parent)
{
}

HDB_INSTANCE_NAME::~HDB_INSTANCE_NAME() = default;

HDB_INSTANCE_NAME* HDB_INSTANCE_NAME::find_in_children(const char* text, int scope) const
{
    (void)scope;
    if (text == nullptr) return nullptr;
    // One lookup in the namespace's map keyed by this name's id and the text, not a search of
    // m_children.
    auto& children = m_namespace->m_children;
    auto it = children.find(HDB_NAMESPACE::child_key(m_id, text));
    return it == children.end() ? nullptr : it->second;
}

// Walks up to, but not including, the root, then joins in reverse: for reg under sub under top the
// chain is reg, sub, top and the result "top|sub|reg"; the root gives "".
std::string HDB_INSTANCE_NAME::get_short_hpath(int format) const
{
    (void)format;
    std::vector<const HDB_INSTANCE_NAME*> chain;
    for (const HDB_INSTANCE_NAME* name = this; name != nullptr && !name->is_root(); name = name->m_parent)
        chain.push_back(name);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '|';
        path += (*it)->m_text;
    }
    return path;
}

std::string HDB_INSTANCE_NAME::get_hpath_to_root() const
{
    return std::string("|").append(get_short_hpath());  // GCC 12 warns falsely on "|" + string
}

void HDB_INSTANCE_NAME::get_hpath_to_root(std::string* out) const
{
    if (out != nullptr) *out = get_hpath_to_root();
}

HDB_INSTANCE_NAME* HDB_INSTANCE_NAME::get_original_iname() const
{
    const HDB_INSTANCE_NAME* name = this;
    while (name->m_synthesized_from != nullptr) name = name->m_synthesized_from;
    return const_cast<HDB_INSTANCE_NAME*>(name);
}

// ---- HDB_NAMESPACE

HDB_NAMESPACE::HDB_NAMESPACE(std::string name) : m_name(std::move(name))
{
    // Made before any namespace, the listener list outlives every static one.
    namespace_listeners();
    // The root is id 1, with empty text and no parent; it is never entered in the child map, so no
    // path lookup returns it.
    m_names.push_back(std::unique_ptr<HDB_INSTANCE_NAME>(new HDB_INSTANCE_NAME(this, 1, std::string(), nullptr)));
}

HDB_NAMESPACE::~HDB_NAMESPACE()
{
    // Listeners run in the destructor body, before the members that own the names are destroyed,
    // so the root is still readable here.
    for (HDB_NAMESPACE_LISTENER listener : namespace_listeners()) listener(this, get_root()->get_serial());
    // The table is freed only through the deleter handed with it; without one it is left alone.
    if (m_source_files != nullptr && m_source_files_deleter != nullptr) m_source_files_deleter(m_source_files);
    // Without this, get_current_namespace would keep returning the destroyed namespace instead of
    // falling back to the global one.
    if (name_mgr_namespace() == this) name_mgr_namespace() = nullptr;
}

HDB_SECTION* HDB_NAMESPACE::find_section(int kind, const char* name) const
{
    for (const std::unique_ptr<HDB_SECTION>& section : m_sections)
        if (section->get_kind() == kind && std::strcmp(section->get_name(), name) == 0) return section.get();
    return nullptr;
}

HDB_SECTION* HDB_NAMESPACE::find_or_create_section(int kind, const char* name)
{
    if (HDB_SECTION* found = find_section(kind, name)) return found;
    m_sections.push_back(std::make_unique<HDB_SECTION>(this, kind, name));
    return m_sections.back().get();
}

HDB_SECTION* HDB_NAMESPACE::find_or_create_chip()
{
    // Made once as a kind-0 section named "chip" and held apart from m_sections, so find_section
    // never returns it.
    if (m_chip == nullptr) m_chip = std::make_unique<HDB_SECTION>(this, 0, "chip");
    return m_chip.get();
}

HDB_NAMESPACE* HDB_NAMESPACE::create(const char* name, const char* top)
{
    auto* ns = new HDB_NAMESPACE(name ? name : "");
    // The root's unit name becomes `top`; without it the root's unit name stays its empty text.
    if (top != nullptr) ns->get_root()->set_unit_name(top);
    return ns;
}

void HDB_NAMESPACE::add_component_schema(HDB_COMPONENT_SCHEMA* schema)
{
    if (schema != nullptr) m_component_schemas.emplace_back(schema);
}

void HDB_NAMESPACE::set_source_file_table(HDB_SOURCE_FILE_TABLE* table, void (*deleter)(HDB_SOURCE_FILE_TABLE*))
{
    // The old table is freed through the old deleter before the new one is taken; handing the same
    // table again does not free it but replaces its deleter.
    if (m_source_files != nullptr && m_source_files != table && m_source_files_deleter != nullptr)
        m_source_files_deleter(m_source_files);
    m_source_files = table;
    m_source_files_deleter = deleter;
}

std::string HDB_NAMESPACE::child_key(std::uint32_t parent_id, const std::string& text)
{
    // The parent id's raw bytes in machine order come first, so one text under two parents gives
    // two keys: parent 2 and "reg" give a 7-byte key.
    std::string key(reinterpret_cast<const char*>(&parent_id), sizeof parent_id);
    key += text;
    return key;
}

HDB_INSTANCE_NAME* HDB_NAMESPACE::get_instance_name(std::uint32_t id) const
{
    // Id 0 and ids past the count give null; id 1 is position 0.
    if (id == 0 || id > m_names.size()) return nullptr;
    return m_names[id - 1].get();
}

HDB_INSTANCE_NAME* HDB_NAMESPACE::add_name(std::string text, HDB_INSTANCE_NAME* parent)
{
    // Ids follow creation order: the Nth name made gets id N.
    const auto id = static_cast<std::uint32_t>(m_names.size() + 1);
    auto name = std::unique_ptr<HDB_INSTANCE_NAME>(new HDB_INSTANCE_NAME(this, id, std::move(text), parent));
    HDB_INSTANCE_NAME* raw = name.get();
    m_names.push_back(std::move(name));
    // The name goes both into the parent's ordered child list and the map; add_name does not check
    // for a repeated text, so each caller checks find_in_children first.
    parent->m_children.push_back(raw);
    m_children.emplace(child_key(parent->m_id, raw->m_text), raw);
    return raw;
}

HDB_INSTANCE_NAME* HDB_NAMESPACE::create_normal_instance_name(const char* text, HDB_SOURCE_COMPONENT* component,
                                                              MSG_LOCATION_SCHEMA* schema, HDB_INSTANCE_NAME* parent,
                                                              std::uint32_t flags, int reserved)
{
    (void)reserved;
    // Empty text, a parent from another namespace, or a text already used under the parent each
    // give null; a null parent means the root.
    if (text == nullptr || *text == '\0') return nullptr;
    if (parent == nullptr) parent = get_root();
    if (parent->m_namespace != this) return nullptr;
    if (parent->find_in_children(text) != nullptr) return nullptr;
    HDB_INSTANCE_NAME* name = add_name(text, parent);
    name->m_component = component;
    name->m_schema = schema;
    name->m_flags = flags;
    return name;
}

HDB_INSTANCE_NAME* HDB_NAMESPACE::create_instance_name(const char* text, const char* unused_a, const char* unused_b,
                                                       HDB_INSTANCE_NAME* parent)
{
    (void)unused_a;
    (void)unused_b;
    return create_normal_instance_name(text, nullptr, nullptr, parent, 0, 0);
}

HDB_INSTANCE_NAME* HDB_NAMESPACE::find_or_create_path(const std::string& path)
{
    HDB_INSTANCE_NAME* name = get_root();
    for (const std::string& part : split_path(path)) {
        // An empty part, as from "a||b" or a trailing '|', gives null, but names made for earlier
        // parts stay: "a|b|" creates a and a|b and returns null.
        if (part.empty()) return nullptr;
        HDB_INSTANCE_NAME* child = name->find_in_children(part.c_str());
        name = child ? child : add_name(part, name);
    }
    return name;
}

HDB_INSTANCE_NAME* HDB_NAMESPACE::find_path(const std::string& path) const
{
    HDB_INSTANCE_NAME* name = get_root();
    for (const std::string& part : split_path(path)) {
        name = name->find_in_children(part.c_str());
        if (name == nullptr) return nullptr;
    }
    return name;
}

HDB_INSTANCE_NAME* HDB_NAMESPACE::restore_instance_name(std::uint32_t id, const char* text, std::uint32_t parent_id,
                                                        std::uint32_t flags)
{
    // Names are restored only in id order, each exactly one past get_max_id(), so a saved
    // namespace is rebuilt by replaying names in ascending id with every parent before its
    // children.
    if (id != get_max_id() + 1 || text == nullptr || *text == '\0') return nullptr;
    HDB_INSTANCE_NAME* parent = get_instance_name(parent_id);
    if (parent == nullptr || parent->find_in_children(text) != nullptr) return nullptr;
    HDB_INSTANCE_NAME* name = add_name(text, parent);
    name->m_flags = flags;
    return name;
}

HDB_INSTANCE_NAME* create_synthesized_name(HDB_INSTANCE_NAME* name, const char* suffix, bool flag_a, bool flag_b)
{
    if (name == nullptr) return nullptr;
    HDB_NAMESPACE* ns = name->get_namespace();
    // A root has no parent, so a name synthesized from it becomes a child of the root.
    HDB_INSTANCE_NAME* parent = name->get_parent() ? name->get_parent() : ns->get_root();
    const std::string base = name->get_text() + "~" + (suffix ? suffix : "");
    std::string text = base;
    const std::string counter_key = HDB_NAMESPACE::child_key(parent->get_id(), base);
    // The counter for this parent and base starts at 0 and is kept in the namespace, so repeated
    // calls give "reg~cut", then "reg~cut~1", "reg~cut~2"; a candidate already taken by another
    // name is skipped.
    std::uint32_t& next = ns->m_next_synthesized[counter_key];
    while (parent->find_in_children(text.c_str()) != nullptr) text = base + "~" + std::to_string(++next);
    HDB_INSTANCE_NAME* synthesized = ns->add_name(text, parent);
    synthesized->m_synthesized_from = name;
    synthesized->m_synthesis_suffix = suffix ? suffix : "";
    synthesized->m_synthesis_flag_a = flag_a;
    synthesized->m_synthesis_flag_b = flag_b;
    synthesized->m_schema = name->get_msg_location_schema();
    // get_unit_name gives the source's text when no unit name was set, so the synthesized name's
    // unit name is "reg", not its own "reg~cut".
    synthesized->m_unit_name = name->get_unit_name();
    return synthesized;
}

HDB_NAMESPACE* hdb_get_global_namespace()
{
    auto& ns = global_namespace();
    if (!ns) ns = std::make_unique<HDB_NAMESPACE>("global");
    return ns.get();
}

HDB_INSTANCE_NAME* HDB_NAME_MGR::get_iname(std::uint32_t id)
{
    return get_current_namespace()->get_instance_name(id);
}

void HDB_NAME_MGR::set_current_namespace(HDB_NAMESPACE* ns)
{
    name_mgr_namespace() = ns;
}

HDB_NAMESPACE* HDB_NAME_MGR::get_current_namespace()
{
    HDB_NAMESPACE* ns = name_mgr_namespace();
    // With no current namespace set, or after it was destroyed, names are looked up in the global
    // one.
    return ns ? ns : hdb_get_global_namespace();
}

void hdb_add_namespace_listener(HDB_NAMESPACE_LISTENER listener)
{
    auto& listeners = namespace_listeners();
    // Null and repeated listeners are ignored, so each is called once per destruction.
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void hdb_remove_namespace_listener(HDB_NAMESPACE_LISTENER listener)
{
    auto& listeners = namespace_listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

namespace hdb {

void reset_for_tests()
{
    name_mgr_namespace() = nullptr;
    // Assigning destroys the old global namespace, running the listeners for it, and leaves a
    // fresh one named "global".
    global_namespace() = std::make_unique<HDB_NAMESPACE>("global");
    HDB_PARAMETER::reset_for_tests();
}

}  // namespace hdb
