#pragma once
// HDB_INSTANCE_NAME: one name of the design hierarchy.
//
// A name belongs to one namespace, which owns it and gives it a non-zero id
// unique in that namespace. Every name except the namespace's root has a
// parent; the short hierarchical path is the texts from below the root down
// to the name joined with '|' ("top|sub|reg"). A name carries a flag word,
// a unit name, named and numbered options (HDB_OPTION_INTERFACE), a
// message-location schema, a source component, a schema flag, an optional
// chained name (the next name standing for the same design object) and, for
// a synthesized name, the name it was made from.

#include <orvo_hierarchy/hdb_option.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HDB_COMPONENT_SCHEMA;
class HDB_NAMESPACE;
class HDB_SOURCE_COMPONENT;
class MSG_LOCATION_SCHEMA;

// Flag-word bits.
enum HDB_INSTANCE_NAME_FLAG : std::uint32_t
{
    HDB_INSTANCE_NAME_FLAG_NONE = 0,
    HDB_INSTANCE_NAME_FLAG_PRIMITIVE = 0x20,
    HDB_INSTANCE_NAME_FLAG_KEEP = 0x80000,
    HDB_INSTANCE_NAME_FLAG_200000 = 0x200000,
    HDB_INSTANCE_NAME_FLAG_10000000 = 0x10000000,
};

class HDB_INSTANCE_SCHEMA
{
public:
    enum SCHEMA_FLAG : std::uint32_t
    {
        PORT_TYPE = 0x10,
        GROUP_TYPE = 0x20,
    };
};

class HDB_INSTANCE_NAME : public HDB_OPTION_INTERFACE
{
public:
    std::uint32_t get_id() const { return m_id; }
    // Unique among all names the process ever made (ids repeat across
    // namespaces, addresses after a name is freed): a key for side tables.
    std::uint64_t get_serial() const { return m_serial; }
    HDB_NAMESPACE* get_namespace() const override { return m_namespace; }
    HDB_INSTANCE_NAME* get_parent() const { return m_parent; }
    bool is_root() const { return m_parent == nullptr; }

    // The name's own text (the last element of its path).
    const char* get_name() const { return m_text.c_str(); }
    const std::string& get_text() const { return m_text; }

    // The child named `text`, or null. The scope is accepted and not used.
    HDB_INSTANCE_NAME* find_in_children(const char* text, int scope = 1) const;
    const std::vector<HDB_INSTANCE_NAME*>& get_children() const { return m_children; }

    std::uint32_t get_flags() const { return m_flags; }
    void set_flags(std::uint32_t flags) { m_flags = flags; }
    void set_flag(std::uint32_t bits) { m_flags |= bits; }
    void clear_flag(std::uint32_t bits) { m_flags &= ~bits; }
    bool test_flag(std::uint32_t bits) const { return (m_flags & bits) != 0; }

    // "a|b|c": the texts from below the root to this name. Format 0 is the
    // only format; others give the same text.
    std::string get_short_hpath(int format = 0) const;
    // The path up to the root: "|" followed by the short path.
    std::string get_hpath_to_root() const;
    void get_hpath_to_root(std::string* out) const;

    // The design-unit name; the name's own text until set.
    const char* get_unit_name() const { return m_unit_name.empty() ? m_text.c_str() : m_unit_name.c_str(); }
    const char* get_unit_name_str() const { return get_unit_name(); }
    void set_unit_name(std::string unit_name) { m_unit_name = std::move(unit_name); }

    // The name this one was synthesized from, followed back to a name that
    // was not synthesized; a name that was not synthesized answers itself.
    HDB_INSTANCE_NAME* get_original_iname() const;
    bool is_synthesized() const { return m_synthesized_from != nullptr; }
    // The name given to create_synthesized_name (one step back), or null.
    HDB_INSTANCE_NAME* get_synthesized_from() const { return m_synthesized_from; }
    const std::string& get_synthesis_suffix() const { return m_synthesis_suffix; }
    bool get_synthesis_flag_a() const { return m_synthesis_flag_a; }
    bool get_synthesis_flag_b() const { return m_synthesis_flag_b; }
    // For loaders: marks the name as synthesized from `source`.
    void set_synthesized_from(HDB_INSTANCE_NAME* source, std::string suffix, bool flag_a, bool flag_b)
    {
        m_synthesized_from = source;
        m_synthesis_suffix = std::move(suffix);
        m_synthesis_flag_a = flag_a;
        m_synthesis_flag_b = flag_b;
    }

    MSG_LOCATION_SCHEMA* get_msg_location_schema() const { return m_schema; }
    void set_msg_location_schema(MSG_LOCATION_SCHEMA* schema) { m_schema = schema; }

    // The next name of the chain of names that stand for one design object,
    // or null. The argument is accepted and not used.
    HDB_INSTANCE_NAME* get_chained_name(int which = 0) const
    {
        (void)which;
        return m_chained;
    }
    void set_chained_name(HDB_INSTANCE_NAME* next) { m_chained = next; }

    HDB_SOURCE_COMPONENT* get_source_component() const { return m_component; }
    // The schema of the unit the name instantiates (owned by its namespace), or null.
    HDB_COMPONENT_SCHEMA* get_component_schema() const { return m_component_schema; }
    void set_component_schema(HDB_COMPONENT_SCHEMA* schema) { m_component_schema = schema; }
    std::uint32_t get_schema_flag() const { return m_schema_flag; }
    void set_schema_flag(std::uint32_t flag) { m_schema_flag = flag; }

private:
    // Names are made and destroyed by their namespace only.
    friend class HDB_NAMESPACE;
    friend struct std::default_delete<HDB_INSTANCE_NAME>;
    friend HDB_INSTANCE_NAME* create_synthesized_name(HDB_INSTANCE_NAME*, const char*, bool, bool);
    HDB_INSTANCE_NAME(HDB_NAMESPACE* ns, std::uint32_t id, std::string text, HDB_INSTANCE_NAME* parent);
    ~HDB_INSTANCE_NAME() override;

    HDB_NAMESPACE* m_namespace;
    std::uint32_t m_id;
    std::uint64_t m_serial;
    std::string m_text;
    HDB_INSTANCE_NAME* m_parent;
    std::vector<HDB_INSTANCE_NAME*> m_children;
    std::uint32_t m_flags = 0;
    std::uint32_t m_schema_flag = 0;
    std::string m_unit_name;
    MSG_LOCATION_SCHEMA* m_schema = nullptr;
    HDB_SOURCE_COMPONENT* m_component = nullptr;
    HDB_COMPONENT_SCHEMA* m_component_schema = nullptr;
    HDB_INSTANCE_NAME* m_chained = nullptr;
    HDB_INSTANCE_NAME* m_synthesized_from = nullptr;
    std::string m_synthesis_suffix;
    bool m_synthesis_flag_a = false;
    bool m_synthesis_flag_b = false;
};

// A new name for logic made from `name`: a sibling of `name` in its
// namespace whose text is the source's text, '~' and the suffix ("reg~cut"),
// made unique among the siblings with "~1", "~2", ... when needed. The new
// name remembers its source (get_original_iname) and the suffix and flags.
// Null for a null name.
HDB_INSTANCE_NAME* create_synthesized_name(HDB_INSTANCE_NAME* name, const char* suffix, bool flag_a, bool flag_b);
