#pragma once
// Sections of a namespace: option holders found by kind and name (project
// settings live in the section of kind 12 with the empty name), and the chip
// section, whose numbered assignments carry texts (HDB_ASSIGNMENT).

#include <orvo_hierarchy/hdb_option.h>

#include <cstdint>
#include <map>
#include <string>

// One numbered assignment of a section: its value text.
class HDB_ASSIGNMENT
{
public:
    explicit HDB_ASSIGNMENT(std::string text) : m_text(std::move(text)) {}
    const char* get_value_str() const { return m_text.c_str(); }

private:
    std::string m_text;
};

class HDB_SECTION : public HDB_OPTION_INTERFACE
{
public:
    HDB_SECTION(HDB_NAMESPACE* name_space, int kind, std::string name)
        : m_namespace(name_space), m_kind(kind), m_name(std::move(name))
    {
    }

    // The section of `kind` and `name` (names compare exactly) of the
    // namespace; null for a null namespace or when it has none.
    static HDB_SECTION* find_section(const HDB_NAMESPACE* name_space, int kind, const char* name);

    HDB_NAMESPACE* get_namespace() const override { return m_namespace; }
    int get_kind() const { return m_kind; }
    const char* get_name() const { return m_name.c_str(); }

    // The assignment `number`, or null.
    const HDB_ASSIGNMENT* find_assignment(std::int32_t number) const;
    // Sets (adds or replaces) an assignment; removing one makes it absent.
    void set_assignment(std::int32_t number, std::string text);
    void remove_assignment(std::int32_t number) { m_assignments.erase(number); }

private:
    HDB_NAMESPACE* m_namespace;
    int m_kind;
    std::string m_name;
    std::map<std::int32_t, HDB_ASSIGNMENT> m_assignments;
};
