#pragma once
// HDB_NAMESPACE: a tree of instance names with ids.
//
// A namespace owns its names. Ids are given in creation order from 1 (the
// root, an empty text) and never reused while the namespace lives;
// get_instance_name(0) and unknown ids give null. A namespace is also an
// option holder (design-wide options, such as the numbered assignments read
// through HDB_DERIVED_OPTION).
//
// The process has one global namespace (hdb_get_global_namespace); the test
// reset replaces it with an empty one, so names of a previous test are gone.
//
// Whoever keeps something of a namespace outside it (a side table keyed by
// its root's serial) listens for its deletion (hdb_add_namespace_listener):
// each listener hears of every namespace as it is destroyed, while its names
// can still be read.
//
// Persistence (hierarchy segment): HDB_NAMESPACE::s_thunk, and operator<<,
// which stores the namespace's name, compile status and options, every name
// in id order (text, parent id, flags, schema flag, unit name, source
// component, chained and synthesized-from names, options) and the source
// files. A load recreates the names with their ids (restore_instance_name).
// Message-location schemas are not stored: they belong to their callers, and
// loaded names have none. A chained or synthesized-from name in another
// namespace cannot be stored as an id: such a save fails.

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_persist/pdb_thunk.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class MSG_LOCATION_SCHEMA;
class HDB_SOURCE_FILE;
class HDB_COMPONENT_SCHEMA;   // hdb_model.h
class HDB_SOURCE_FILE_TABLE;  // the source-file part of a namespace (hdb_source_file.h)
class HDB_SECTION;            // hdb_section.h

// A source component (the kind of design unit a name instantiates).
class HDB_SOURCE_COMPONENT
{
public:
    explicit HDB_SOURCE_COMPONENT(std::int32_t primitive) : m_primitive(primitive) {}
    std::int32_t get_primitive_number() const { return m_primitive; }

private:
    std::int32_t m_primitive;
};

// The source components of a namespace; one component per primitive number,
// made on first request and kept for the namespace's life.
class HDB_SOURCE_COMPONENT_COL
{
public:
    HDB_SOURCE_COMPONENT* get_primitive(std::int32_t primitive);

private:
    std::vector<std::unique_ptr<HDB_SOURCE_COMPONENT>> m_components;
};

class HDB_NAMESPACE : public HDB_OPTION_INTERFACE
{
public:
    explicit HDB_NAMESPACE(std::string name = "");
    ~HDB_NAMESPACE() override;
    // A new namespace `name` whose root stands for the design unit `top`
    // (the root's unit name). The caller owns it.
    static HDB_NAMESPACE* create(const char* name, const char* top);

    static PDB_CLASS_THUNK<HDB_NAMESPACE> s_thunk;
    static const PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }
    // The serializer (both directions); a load starts from a new, empty namespace.
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_HDB_SEG_BASE>& seg);

    const char* get_name() const { return m_name.c_str(); }
    // A namespace resolves to itself.
    HDB_NAMESPACE* get_namespace() const override { return const_cast<HDB_NAMESPACE*>(this); }

    HDB_INSTANCE_NAME* get_root() const { return m_names[0].get(); }
    HDB_INSTANCE_NAME* get_instance_name(std::uint32_t id) const;
    // The largest id given so far (the root's id is 1).
    std::uint32_t get_max_id() const { return static_cast<std::uint32_t>(m_names.size()); }

    // A new name `text` below `parent` (the root when null); the parent must
    // belong to this namespace. Null when the text is null or empty, when the
    // parent belongs to another namespace, or when the parent already has a
    // child of that text. The last argument is accepted and not used.
    HDB_INSTANCE_NAME* create_normal_instance_name(const char* text, HDB_SOURCE_COMPONENT* component,
                                                   MSG_LOCATION_SCHEMA* schema, HDB_INSTANCE_NAME* parent,
                                                   std::uint32_t flags, int reserved = 0);
    // The same with no component, schema or flags (the two texts are not used).
    HDB_INSTANCE_NAME* create_instance_name(const char* text, const char* unused_a, const char* unused_b,
                                            HDB_INSTANCE_NAME* parent);
    // Finds or creates the name of a '|'-separated path below the root
    // ("top|sub|reg"); for tests and loaders. Null for an empty element.
    HDB_INSTANCE_NAME* find_or_create_path(const std::string& path);
    // The name of a '|'-separated path, or null.
    HDB_INSTANCE_NAME* find_path(const std::string& path) const;
    // For loaders: recreates a saved name with its id. Ids are dense, so the
    // names must come in id order: null when `id` is not the next id, the
    // parent id names no name, or the parent already has a child of that text.
    HDB_INSTANCE_NAME* restore_instance_name(std::uint32_t id, const char* text, std::uint32_t parent_id,
                                             std::uint32_t flags);

    HDB_SOURCE_COMPONENT_COL& get_source_components() { return m_components; }
    // Takes the schema; it lives as long as the namespace.
    void add_component_schema(HDB_COMPONENT_SCHEMA* schema);

    // The compile status of the revision the namespace holds (0 until the design database sets it).
    bool test_compile_status(int status) const { return m_compile_status == status; }
    void set_compile_status(int status) { m_compile_status = status; }

    // The source-file part (owned; deleted with the namespace by `deleter`).
    HDB_SOURCE_FILE_TABLE* get_source_file_table() const { return m_source_files; }
    void set_source_file_table(HDB_SOURCE_FILE_TABLE* table, void (*deleter)(HDB_SOURCE_FILE_TABLE*));
    // The first source file whose name as written equals `name` exactly; null when none.
    HDB_SOURCE_FILE* find_source_file(const char* name) const;
    // A new record of `kind` whose name and full path are `name`, appended to
    // the source-file table (made on first need).
    HDB_SOURCE_FILE* create_source_file(const char* name, int kind);

    // Sections (hdb_section.h): the one of `kind` and `name`, or null; the
    // same, made on first need; the chip section, null until made.
    HDB_SECTION* find_section(int kind, const char* name) const;
    HDB_SECTION* find_or_create_section(int kind, const char* name);
    HDB_SECTION* get_chip() const { return m_chip.get(); }
    HDB_SECTION* find_or_create_chip();

private:
    friend class HDB_INSTANCE_NAME;
    friend HDB_INSTANCE_NAME* create_synthesized_name(HDB_INSTANCE_NAME*, const char*, bool, bool);

    HDB_INSTANCE_NAME* add_name(std::string text, HDB_INSTANCE_NAME* parent);
    static std::string child_key(std::uint32_t parent_id, const std::string& text);

    std::string m_name;
    std::vector<std::unique_ptr<HDB_INSTANCE_NAME>> m_names;  // index = id - 1
    std::unordered_map<std::string, HDB_INSTANCE_NAME*> m_children;  // (parent id, text) -> child
    std::unordered_map<std::string, std::uint32_t> m_next_synthesized;  // base text key -> next number
    HDB_SOURCE_COMPONENT_COL m_components;
    std::vector<std::unique_ptr<HDB_COMPONENT_SCHEMA>> m_component_schemas;
    int m_compile_status = 0;
    HDB_SOURCE_FILE_TABLE* m_source_files = nullptr;
    void (*m_source_files_deleter)(HDB_SOURCE_FILE_TABLE*) = nullptr;
    std::vector<std::unique_ptr<HDB_SECTION>> m_sections;
    std::unique_ptr<HDB_SECTION> m_chip;
};

// The process's global namespace.
HDB_NAMESPACE* hdb_get_global_namespace();

// Names by id without a namespace: in the manager's current namespace (the
// global namespace unless set).
class HDB_NAME_MGR
{
public:
    static HDB_INSTANCE_NAME* get_iname(std::uint32_t id);
    // The name's id; 0 for null.
    static std::uint32_t get_iname_id(const HDB_INSTANCE_NAME* name) { return name ? name->get_id() : 0; }
    static void set_current_namespace(HDB_NAMESPACE* ns);
    static HDB_NAMESPACE* get_current_namespace();
};

// Called with a namespace about to be destroyed and its root's serial.
using HDB_NAMESPACE_LISTENER = void (*)(const HDB_NAMESPACE* ns, std::uint64_t root_serial);
// Adds a listener (once; adding it again changes nothing) and removes it.
// A listener may not add or remove listeners while it is called.
void hdb_add_namespace_listener(HDB_NAMESPACE_LISTENER listener);
void hdb_remove_namespace_listener(HDB_NAMESPACE_LISTENER listener);

namespace hdb {
// Empties the global namespace and the recorded lookups (between tests).
void reset_for_tests();
}  // namespace hdb
