#pragma once
// GNX_ATOM_DEFINITIONS: the atom definitions of the atom library, one per
// atom-type name, and which atom types are dynamic (described by their
// definition alone, with a parameter holder).
//
// A definition is registered under its type name (the translator's debug
// name, "sorvane_ff_io_in") and found by that name as a symbol of the
// atom-type namespace (scope 10). It lists its ports: direction, name,
// whether the port is ordered, its index among the ordered ports of its
// direction, and its width. The ordered counts are the numbers of ordered
// ports of each direction.
//
// A definition may also list its parameters (GNX_ATOM_DEFINITION_PARAM,
// one of seven kinds, each with a default, an acceptance test for instance
// value texts and, for numbers, the reading of such a text) and name its
// preferred output port.
//
// The library relies on a definition being registered for every type it
// asks about: get_definition of an unregistered name is this library's
// internal error (module "GNX_ATOMDEFS"); find_definition answers null.

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_timevalues/big_time.h>
#include <orvo_typemap/dbs_translator.h>
#include <orvo_symbols/vlsym.h>

#include <cstdint>
#include <string>
#include <vector>

using GNX_ATOM_TYPE_SYMBOL = VLSYM_SCOPED_SYMBOL<GNX_ATOM_TYPE_NAMESPACE>;

class GNX_ATOM_PORT_DEFINITION
{
public:
    GNX_ATOM_PORT_DEFINITION(bool is_input, std::string name, bool ordered, int index, int width)
        : m_is_input(is_input), m_name(std::move(name)), m_ordered(ordered), m_index(index), m_width(width)
    {
    }

    bool is_input() const { return m_is_input; }
    bool is_output() const { return !m_is_input; }
    const char* get_wys_name() const { return m_name.c_str(); }
    bool is_ordered() const { return m_ordered; }
    int get_index() const { return m_index; }
    int get_width() const { return m_width; }

private:
    bool m_is_input;
    std::string m_name;
    bool m_ordered;
    int m_index;
    int m_width;
};

class GNX_ATOM_PORT_DEFINITIONS
{
public:
    GNX_ATOM_PORT_DEFINITIONS() = default;
    explicit GNX_ATOM_PORT_DEFINITIONS(std::vector<GNX_ATOM_PORT_DEFINITION> ports) : m_ports(std::move(ports)) {}

    unsigned get_ordered_input_count() const { return count(true); }
    unsigned get_ordered_output_count() const { return count(false); }
    const std::vector<GNX_ATOM_PORT_DEFINITION>& get_ports() const { return m_ports; }
    // The port of that direction and name, or null.
    const GNX_ATOM_PORT_DEFINITION* find_input_port(const char* name) const { return find(true, name); }
    const GNX_ATOM_PORT_DEFINITION* find_output_port(const char* name) const { return find(false, name); }

private:
    unsigned count(bool input) const;
    const GNX_ATOM_PORT_DEFINITION* find(bool input, const char* name) const;

    std::vector<GNX_ATOM_PORT_DEFINITION> m_ports;
};

// The kinds of parameter a definition lists (the numbers are the library's).
enum GNX_ATOM_PARAM_TYPE : int
{
    GNX_ATOM_PARAM_BITVEC = 0,
    GNX_ATOM_PARAM_ENUM = 1,
    GNX_ATOM_PARAM_BOOL = 2,
    GNX_ATOM_PARAM_UINT = 3,
    GNX_ATOM_PARAM_INT = 4,
    GNX_ATOM_PARAM_STRING = 5,
    GNX_ATOM_PARAM_TIME = 6,
};

// One parameter of a definition. Its accessor symbol is its name in the
// parameter namespace; the accessor of its own kind gives it, the other six
// give the null symbol. Instance value texts it accepts:
//   bit vector   a non-empty text of '0' and '1'
//   enumeration  one of its values, exactly as listed
//   bool         see GNX_ATOM_DEFINITION_BOOL_PARAM
//   uint         decimal digits, at most 4294967295
//   int          decimal digits with an optional sign, within 32 bits
//   string       any text
//   time         a time or frequency text that BIG_TIME parses (units allowed)
class GNX_ATOM_DEFINITION_PARAM
{
public:
    using PARAM_SYMBOL = VLSYM_SCOPED_SYMBOL<CGA_PARAM_NAMESPACE>;
    using ENUM_SYMBOL = VLSYM_SCOPED_SYMBOL<CGA_ENUM_DATA_VALUE_NAMESPACE>;

    // One maker per kind, with the kind's default. A bit-vector default must
    // be a '0'/'1' text, an enumeration default one of the values and a time
    // default a text BIG_TIME parses (internal errors otherwise).
    static GNX_ATOM_DEFINITION_PARAM make_bitvec(const char* name, const char* default_bits);
    static GNX_ATOM_DEFINITION_PARAM make_enum(const char* name, std::vector<std::string> values,
                                               const char* default_value);
    static GNX_ATOM_DEFINITION_PARAM make_bool(const char* name, bool default_value);
    static GNX_ATOM_DEFINITION_PARAM make_uint(const char* name, std::uint32_t default_value);
    static GNX_ATOM_DEFINITION_PARAM make_int(const char* name, std::int32_t default_value);
    static GNX_ATOM_DEFINITION_PARAM make_string(const char* name, const char* default_value);
    static GNX_ATOM_DEFINITION_PARAM make_time(const char* name, const char* default_time);
    // A parameter of a kind number the library does not know (for callers'
    // checks of unsupported kinds); it accepts nothing.
    static GNX_ATOM_DEFINITION_PARAM make_unknown(const char* name, int type);

    int get_type() const { return m_type; }
    const char* get_name() const { return m_name.get_name(); }

    PARAM_SYMBOL get_bitvec_accessor() const { return accessor(GNX_ATOM_PARAM_BITVEC); }
    PARAM_SYMBOL get_enum_accessor() const { return accessor(GNX_ATOM_PARAM_ENUM); }
    PARAM_SYMBOL get_bool_accessor() const { return accessor(GNX_ATOM_PARAM_BOOL); }
    PARAM_SYMBOL get_uint_accessor() const { return accessor(GNX_ATOM_PARAM_UINT); }
    PARAM_SYMBOL get_int_accessor() const { return accessor(GNX_ATOM_PARAM_INT); }
    PARAM_SYMBOL get_string_accessor() const { return accessor(GNX_ATOM_PARAM_STRING); }
    PARAM_SYMBOL get_time_accessor() const { return accessor(GNX_ATOM_PARAM_TIME); }

    // Defaults (meaningful for the parameter's own kind).
    const ZOL_BOOL_VECTOR& get_bitvec_default() const { return m_bitvec_default; }
    ENUM_SYMBOL get_enum_default() const { return m_enum_default; }
    bool get_bool_default() const { return m_bool_default; }
    std::uint32_t get_uint_default() const { return m_uint_default; }
    std::int32_t get_int_default() const { return m_int_default; }
    const char* get_string_default() const { return m_text_default.c_str(); }
    const BIG_TIME& get_time_default() const { return m_time_default; }
    const std::vector<std::string>& get_enum_values() const { return m_enum_values; }

    // Whether an instance value text is legal for the parameter (null never is).
    bool is_legal_value(const char* text) const;
    // The number an accepted uint (int) text gives; 0 for a text it does not accept.
    std::uint32_t get_uint_from_c_str(const char* text) const;
    std::int32_t get_int_from_c_str(const char* text) const;

private:
    GNX_ATOM_DEFINITION_PARAM(const char* name, int type);
    PARAM_SYMBOL accessor(int type) const { return m_type == type ? m_name : PARAM_SYMBOL(); }

    PARAM_SYMBOL m_name;
    int m_type;
    ZOL_BOOL_VECTOR m_bitvec_default;
    ENUM_SYMBOL m_enum_default;
    bool m_bool_default = false;
    std::uint32_t m_uint_default = 0;
    std::int32_t m_int_default = 0;
    std::string m_text_default;
    BIG_TIME m_time_default;
    std::vector<std::string> m_enum_values;
};

class GNX_ATOM_DEFINITION_BOOL_PARAM
{
public:
    // "true", "false", "1", "0", "on" and "off", in any letter case, are bool texts.
    static bool is_bool_c_str(const char* text);
    // True for "true", "1" and "on" (any case); false for anything else.
    static bool get_bool_from_c_str(const char* text);
};

class GNX_ATOM_PARAM_DEFINITIONS
{
public:
    GNX_ATOM_PARAM_DEFINITIONS() = default;
    explicit GNX_ATOM_PARAM_DEFINITIONS(std::vector<GNX_ATOM_DEFINITION_PARAM> params) : m_params(std::move(params)) {}

    const std::vector<GNX_ATOM_DEFINITION_PARAM>& get_params() const { return m_params; }

private:
    std::vector<GNX_ATOM_DEFINITION_PARAM> m_params;
};

class GNX_ATOM_DEFINITION
{
public:
    using OUTPUT_PORT_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>;

    GNX_ATOM_DEFINITION(std::string type_name, GNX_ATOM_PORT_DEFINITIONS ports,
                        GNX_ATOM_PARAM_DEFINITIONS params = {}, OUTPUT_PORT_SYMBOL preferred_oport = {})
        : m_type_name(std::move(type_name)), m_ports(std::move(ports)), m_params(std::move(params)),
          m_preferred_oport(preferred_oport)
    {
    }

    const char* get_type_name() const { return m_type_name.c_str(); }
    const GNX_ATOM_PORT_DEFINITIONS& get_port_definitions() const { return m_ports; }
    const GNX_ATOM_PARAM_DEFINITIONS& get_param_definitions() const { return m_params; }
    // The output port that is the atom's main output, as a port symbol
    // (its name); the null symbol when the definition names none.
    OUTPUT_PORT_SYMBOL get_preferred_oport() const { return m_preferred_oport; }

private:
    std::string m_type_name;
    GNX_ATOM_PORT_DEFINITIONS m_ports;
    GNX_ATOM_PARAM_DEFINITIONS m_params;
    OUTPUT_PORT_SYMBOL m_preferred_oport;
};

class GNX_ATOM_DEFINITIONS
{
public:
    static GNX_ATOM_DEFINITIONS& get_instance();

    // The definition registered under the symbol's text; internal error when none is.
    const GNX_ATOM_DEFINITION* get_definition(GNX_ATOM_TYPE_SYMBOL type_name) const;
    // The same, null when none is registered.
    const GNX_ATOM_DEFINITION* find_definition(GNX_ATOM_TYPE_SYMBOL type_name) const;
    bool is_dynamic_wys(DBS_ATOM_TYPE atom_type) const;

    // Registration (tests and fixtures). Registering a name again replaces its definition.
    void register_definition(const char* type_name, GNX_ATOM_PORT_DEFINITIONS ports);
    // The same with parameters and a preferred output port (null or "": none).
    void register_definition(const char* type_name, GNX_ATOM_PORT_DEFINITIONS ports,
                             GNX_ATOM_PARAM_DEFINITIONS params, const char* preferred_oport = nullptr);
    // A definition whose ports are `inputs` ordered inputs and `outputs`
    // ordered outputs named in0.. and out0.., each one wide.
    void register_ordered_counts(const char* type_name, unsigned inputs, unsigned outputs);
    void set_dynamic_wys(DBS_ATOM_TYPE atom_type, bool dynamic);

    // How often get_definition and is_dynamic_wys were asked (for tests).
    std::uint64_t get_definition_queries() const { return m_definition_queries; }
    std::uint64_t get_dynamic_queries() const { return m_dynamic_queries; }

    void reset_for_tests();

private:
    GNX_ATOM_DEFINITIONS() = default;

    std::vector<GNX_ATOM_DEFINITION> m_definitions;
    std::vector<DBS_ATOM_TYPE> m_dynamic;
    mutable std::uint64_t m_definition_queries = 0;
    mutable std::uint64_t m_dynamic_queries = 0;
};

namespace atomdefs_test {
void reset_for_tests();
}  // namespace atomdefs_test
