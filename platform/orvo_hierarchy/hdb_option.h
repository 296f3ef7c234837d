#pragma once
// Options of the hierarchy database.
//
// Every option holder (an instance name, a namespace, a design) is an
// HDB_OPTION_INTERFACE and holds two kinds of options:
//  - named options (HDB_OPTION): a name and a value text, kept in the order
//    they were set; names compare without regard to case, values verbatim;
//  - numbered options (HDB_DERIVED_OPTION): an assignment variable
//    (ACF_VARIABLE_TYPE_ENUM) with a typed value (boolean, integer,
//    enumeration value or text).
// Readers use HDB_PARAMETER::get_option and HDB_DERIVED_OPTION::get_single_option;
// tests set options with the set_* operations of the holder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class HDB_NAMESPACE;

// Assignment variables read by number. Only the numbers are fixed; the
// names say what the netlist uses them for.
enum ACF_VARIABLE_TYPE_ENUM : std::int32_t
{
    ACF_VAR_NONE = 0,
    ACF_VAR_DONT_MERGE_A = 214,
    ACF_VAR_DONT_MERGE_B = 215,
    ACF_VAR_ALLOW_WIDTHS_5_6_9 = 376,
    ACF_VAR_INSTANTIATION_PARAMETER = 379,
    ACF_VAR_FAMILY = 381,
    ACF_VAR_ALLOW_NOT_GATE_PUSH = 408,
    ACF_VAR_HIERARCHY_BOOL_411 = 411,
    ACF_VAR_ALLOW_MERGE = 413,
    ACF_VAR_PRESERVE_REGISTER = 445,
    ACF_VAR_PRESERVE_FOR_SYNTHESIS_ONLY = 446,
    // Instantiation-parameter types (492-509; 504 is no legal type, 509 means
    // "take the type from the value text").
    ACF_PARAM_TYPE_FIRST = 492,
    ACF_PARAM_TYPE_INTEGER = 492,
    ACF_PARAM_TYPE_UNSIGNED = 493,
    ACF_PARAM_TYPE_REAL = 494,
    ACF_PARAM_TYPE_BOOLEAN = 495,
    ACF_PARAM_TYPE_BINARY = 496,
    ACF_PARAM_TYPE_OCTAL = 497,
    ACF_PARAM_TYPE_HEXADECIMAL = 498,
    ACF_PARAM_TYPE_TIME = 499,
    ACF_PARAM_TYPE_STRING = 503,
    ACF_PARAM_TYPE_ILLEGAL = 504,
    ACF_PARAM_TYPE_AUTO = 509,
    ACF_PARAM_TYPE_LAST = 509,
    ACF_VAR_LOOPBACK_PORTS_ALLOWED = 518,
    ACF_VAR_DPA_DEBUG_ALLOWED = 519,
    ACF_VAR_524 = 524,
    ACF_VAR_RAM_SECTION_BOOL = 536,
    ACF_VAR_RAM_SECTION_INT = 537,
    ACF_VAR_SIGNAL_DETECT = 541,
    ACF_VAR_548 = 548,
    ACF_VAR_NO_PRUNE = 554,
    ACF_VAR_KEEP_FANOUT_FREE = 555,
    ACF_VAR_SUPPRESS_REG_OPT_MESSAGES = 561,
    ACF_VAR_DONT_MERGE_C = 574,
    ACF_VAR_SYNTHESIS_SEED = 594,
    ACF_VAR_689 = 689,
    ACF_VAR_897 = 897,
    ACF_VAR_940 = 940,
    ACF_VAR_REGISTER_PROTECTION = 1071,
};

// Enumeration values of enumeration-typed assignments.
enum ACF_ENUM_VALUE_ENUM : std::int32_t
{
    ACF_ENUM_VALUE_NONE = 0,
    ACF_ENUM_VALUE_289 = 289,
    ACF_ENUM_VALUE_290 = 290,
};

// A named option: name and value text.
class HDB_OPTION
{
public:
    HDB_OPTION(std::string name, std::string value) : m_name(std::move(name)), m_value(std::move(value)) {}

    const char* get_name() const { return m_name.c_str(); }
    const char* get_value_str() const { return m_value.c_str(); }
    void set_value_str(std::string_view value) { m_value.assign(value); }

private:
    std::string m_name;
    std::string m_value;
};

class HDB_OPTION_INTERFACE;

// A numbered, typed option.
class HDB_DERIVED_OPTION
{
public:
    enum KIND : std::uint8_t
    {
        KIND_BOOL,
        KIND_INT,
        KIND_ENUM,
        KIND_STRING,
    };

    HDB_DERIVED_OPTION(std::int32_t number, KIND kind, std::int64_t value, std::string text)
        : m_number(number), m_kind(kind), m_value(value), m_text(std::move(text))
    {
    }

    // The option `number` of the holder, or null when it has none. The flag
    // is recorded for this thread (see get_last_single_option_flag) and does not change the lookup.
    static const HDB_DERIVED_OPTION* get_single_option(const HDB_OPTION_INTERFACE* holder, std::int32_t number,
                                                       bool flag = true);
    static bool get_last_single_option_flag();

    std::int32_t get_number() const { return m_number; }
    KIND get_kind() const { return m_kind; }

    // Typed reads. Numeric kinds convert among themselves (a boolean is
    // value != 0); a text option reads as 0 / false.
    void get_value(bool& out) const { out = m_value != 0; }
    void get_value(int& out) const { out = static_cast<int>(m_value); }
    void get_value(std::int64_t& out) const { out = m_value; }
    void get_value(ACF_ENUM_VALUE_ENUM& out) const { out = static_cast<ACF_ENUM_VALUE_ENUM>(m_value); }
    void get_value(std::string& out) const { out = m_text; }
    bool get_bool_value() const { return m_value != 0; }
    int get_int_value() const { return static_cast<int>(m_value); }
    ACF_ENUM_VALUE_ENUM get_enum_value() const { return static_cast<ACF_ENUM_VALUE_ENUM>(m_value); }
    const char* get_value_str() const { return m_text.c_str(); }

private:
    std::int32_t m_number;
    KIND m_kind;
    std::int64_t m_value;
    std::string m_text;
};

// Holder of named and numbered options.
class HDB_OPTION_INTERFACE
{
public:
    HDB_OPTION_INTERFACE() = default;
    HDB_OPTION_INTERFACE(const HDB_OPTION_INTERFACE&) = delete;
    HDB_OPTION_INTERFACE& operator=(const HDB_OPTION_INTERFACE&) = delete;
    virtual ~HDB_OPTION_INTERFACE();

    // The namespace this holder belongs to (a namespace answers itself).
    virtual HDB_NAMESPACE* get_namespace() const { return nullptr; }

    // Named options.
    HDB_OPTION* find_option(std::string_view name) const;
    // Sets (adds or replaces the value of) a named option; returns it.
    HDB_OPTION* set_option(std::string_view name, std::string_view value);
    bool remove_option(std::string_view name);
    std::size_t get_option_count() const { return m_options.size(); }
    const HDB_OPTION* get_option_at(std::size_t index) const;

    // Numbered options; setting a number again replaces its value.
    const HDB_DERIVED_OPTION* find_derived_option(std::int32_t number) const;
    void set_bool_option(std::int32_t number, bool value);
    void set_int_option(std::int32_t number, std::int64_t value);
    void set_enum_option(std::int32_t number, ACF_ENUM_VALUE_ENUM value);
    void set_string_option(std::int32_t number, std::string_view value);
    bool remove_derived_option(std::int32_t number);
    std::size_t get_derived_option_count() const { return m_derived.size(); }
    const HDB_DERIVED_OPTION* get_derived_option_at(std::size_t index) const
    {
        return index < m_derived.size() ? m_derived[index].get() : nullptr;
    }

    void clear_options();

private:
    void put_derived(HDB_DERIVED_OPTION option);

    std::vector<std::unique_ptr<HDB_OPTION>> m_options;
    std::vector<std::unique_ptr<HDB_DERIVED_OPTION>> m_derived;
};

// Reads of named options.
class HDB_PARAMETER
{
public:
    // The named option `name` of the holder, or null when the holder is null
    // or has no such option. Lookup modes (0, 1, 5) all find the name without
    // regard to case; the mode is recorded.
    static HDB_OPTION* get_option(const HDB_OPTION_INTERFACE* holder, const char* name, int mode = 1);

    // Parses an instantiation-parameter value: returns its type (one of the
    // ACF_PARAM_TYPE_* values) and writes the normalised text:
    //  - true/false (any case): boolean, "TRUE"/"FALSE";
    //  - [+-]digits: integer, without leading zeros ("-0" is "0");
    //  - a real number (digits with '.' or an exponent): real, as written;
    //  - B"0101" / b"…", H"1F", O"17": binary / hexadecimal / octal, upper-case
    //    prefix and digits kept, so B"0101";
    //  - "text" in double quotes: string, without the quotes;
    //  - anything else (also empty): string, as written.
    static ACF_VARIABLE_TYPE_ENUM get_parsed_value_and_type(const char* value, std::string& normalised);

    // What get_option was last asked on this thread, and how often per mode (for tests).
    struct LOOKUP
    {
        std::string name;
        int mode = 0;
        bool found = false;
    };
    static const LOOKUP& get_last_lookup();
    static std::uint64_t get_lookup_count(int mode);
    static void reset_for_tests();
};

// Utilities over name ids.
class HDB_UTIL
{
public:
    // The id that `map` (old id -> new id) gives for `id`; an id the map does
    // not hold keeps its value. MAP: a standard associative container or a
    // table whose find(key) returns a pointer to the value (null when absent).
    template <class MAP>
    static std::uint32_t get_map_to_id(const MAP& map, std::uint32_t id)
    {
        if constexpr (requires { map.find(id) == map.end(); }) {
            auto it = map.find(id);
            return it == map.end() ? id : static_cast<std::uint32_t>(it->second);
        } else {
            auto* value = map.find(id);
            return value == nullptr ? id : static_cast<std::uint32_t>(*value);
        }
    }
};
