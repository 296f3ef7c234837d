#pragma once
// Run-time enumerations: enumerations registered by name, with their value
// names, while the process runs (atom-parameter definitions create them).
//
// A DYN_ENUM holds one value of one registered enumeration. A default-built
// DYN_ENUM is invalid. Values order by enumeration name, then by value number,
// so the order is the same in every process; the enumeration's id is local to
// the process and never reaches a file: the stored form names the enumeration
// by text and the value by number.

#include <cstdint>
#include <string>
#include <vector>

class PDB_SEGMENT;

class DYN_ENUM
{
public:
    DYN_ENUM() = default;
    // The value `value_name` of enumeration `enum_name`; invalid when either is unknown.
    DYN_ENUM(const std::string& enum_name, const std::string& value_name);
    // Value number `value` of the enumeration with process id `enum_id`; invalid
    // when the enumeration is unknown or has no such value.
    DYN_ENUM(std::uint32_t enum_id, std::uint32_t value);

    bool is_valid() const { return m_enum_id != 0; }
    std::uint32_t get_enum_id() const { return m_enum_id; }
    std::uint32_t get_value() const { return m_value; }
    // Texts of a valid value; empty for an invalid one.
    const std::string& get_enum_name() const;
    const std::string& get_value_name() const;

    friend bool operator<(const DYN_ENUM& a, const DYN_ENUM& b);
    friend bool operator==(const DYN_ENUM& a, const DYN_ENUM& b)
    {
        return a.m_enum_id == b.m_enum_id && a.m_value == b.m_value;
    }

    // Stored form: the enumeration's name as a 32-bit length and its characters
    // (empty for an invalid value), then the value number as a signed 32-bit
    // value (-1 for an invalid value). Loading a name or number this process
    // does not know fails the load.
    void serialize(PDB_SEGMENT& seg);

private:
    std::uint32_t m_enum_id = 0;  // 0: invalid
    std::uint32_t m_value = 0;
};

// Registers an enumeration with its value names (numbered from 0) and returns
// its id. Registering a name again returns the existing id when the values are
// the same; different values for a known name are an internal error.
std::uint32_t dyn_enum_register(const std::string& enum_name, const std::vector<std::string>& value_names);
// The id of a registered enumeration, 0 when unknown.
std::uint32_t dyn_enum_find(const std::string& enum_name);
std::uint32_t dyn_enum_value_count(std::uint32_t enum_id);

namespace dyn_enum_test {
// Forgets every registered enumeration (values made before become invalid in meaning).
void reset_for_tests();
}  // namespace dyn_enum_test
