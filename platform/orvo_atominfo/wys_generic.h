#pragma once
// Generic atom definitions: atom types whose ports and parameters are not fixed
// in code but described at run time, kept by type name in the process-wide
// registry WYS_GENERIC_DEFINITIONS.
//
// A definition has a name, input and output ports (each with a name and an
// index from 0 in the order they were added) and a list of parameter
// definitions, which may be absent (null). Each parameter has a kind
// (0 bit vector, 1 enumeration, 2 bool, 3 unsigned), an accessor (a DYN_ENUM
// value naming it) and, through the class of its kind, a default value. Tests
// may put a null entry or a parameter of another kind into a list, to exercise
// a caller's checks.

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_runenums/dyn_enum.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A name built from text and compared by text.
template <class TAG>
class WYS_NAME_TEXT
{
public:
    WYS_NAME_TEXT() = default;
    explicit WYS_NAME_TEXT(std::string text) : m_text(std::move(text)) {}
    explicit WYS_NAME_TEXT(const char* text) : m_text(text ? text : "") {}
    const std::string& str() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    friend bool operator==(const WYS_NAME_TEXT& a, const WYS_NAME_TEXT& b) { return a.m_text == b.m_text; }
    friend bool operator<(const WYS_NAME_TEXT& a, const WYS_NAME_TEXT& b) { return a.m_text < b.m_text; }

private:
    std::string m_text;
};
struct WYS_TYPE_NAME_TAG;
struct WYS_PORT_NAME_TAG;
using WYS_TYPE_NAME = WYS_NAME_TEXT<WYS_TYPE_NAME_TAG>;
using WYS_PORT_NAME = WYS_NAME_TEXT<WYS_PORT_NAME_TAG>;

template <class TAG>
class WYS_GENERIC_PORT
{
public:
    WYS_GENERIC_PORT(WYS_PORT_NAME name, unsigned index) : m_name(std::move(name)), m_index(index) {}
    const WYS_PORT_NAME& get_name() const { return m_name; }
    unsigned get_index() const { return m_index; }

private:
    WYS_PORT_NAME m_name;
    unsigned m_index;
};
struct WYS_GENERIC_INPUT_TAG;
struct WYS_GENERIC_OUTPUT_TAG;
using WYS_GENERIC_INPUT_PORT = WYS_GENERIC_PORT<WYS_GENERIC_INPUT_TAG>;
using WYS_GENERIC_OUTPUT_PORT = WYS_GENERIC_PORT<WYS_GENERIC_OUTPUT_TAG>;

class WYS_GENERIC_PORT_DEFINITIONS
{
public:
    // Adds a port with the next index; returns it.
    const WYS_GENERIC_INPUT_PORT& add_input_port(const WYS_PORT_NAME& name);
    const WYS_GENERIC_OUTPUT_PORT& add_output_port(const WYS_PORT_NAME& name);

    unsigned get_input_port_count() const { return unsigned(m_inputs.size()); }
    unsigned get_output_port_count() const { return unsigned(m_outputs.size()); }
    // Null when absent.
    const WYS_GENERIC_INPUT_PORT* find_input_port(const WYS_PORT_NAME& name) const;
    const WYS_GENERIC_INPUT_PORT* find_input_port(unsigned index) const;
    const WYS_GENERIC_OUTPUT_PORT* find_output_port(const WYS_PORT_NAME& name) const;
    const WYS_GENERIC_OUTPUT_PORT* find_output_port(unsigned index) const;

private:
    std::vector<std::unique_ptr<WYS_GENERIC_INPUT_PORT>> m_inputs;
    std::vector<std::unique_ptr<WYS_GENERIC_OUTPUT_PORT>> m_outputs;
};

class WYS_GENERIC_PARAM
{
public:
    enum KIND : unsigned { BITVEC = 0, ENUM = 1, BOOL = 2, UINT = 3 };

    // Any kind number is accepted (a list may carry one its users do not know).
    WYS_GENERIC_PARAM(unsigned kind, const DYN_ENUM& accessor) : m_kind(kind), m_accessor(accessor) {}
    virtual ~WYS_GENERIC_PARAM() = default;
    unsigned get_kind() const { return m_kind; }
    const DYN_ENUM& get_accessor() const { return m_accessor; }

private:
    unsigned m_kind;
    DYN_ENUM m_accessor;
};

template <class VALUE, unsigned KIND_NUMBER>
class WYS_GENERIC_TYPED_PARAM : public WYS_GENERIC_PARAM
{
public:
    WYS_GENERIC_TYPED_PARAM(const DYN_ENUM& accessor, VALUE default_value)
        : WYS_GENERIC_PARAM(KIND_NUMBER, accessor), m_default(std::move(default_value))
    {
    }
    const VALUE& get_default_value() const { return m_default; }

private:
    VALUE m_default;
};
using WYS_GENERIC_BITVEC_PARAM = WYS_GENERIC_TYPED_PARAM<ZOL_BOOL_VECTOR, WYS_GENERIC_PARAM::BITVEC>;
using WYS_GENERIC_ENUM_PARAM = WYS_GENERIC_TYPED_PARAM<DYN_ENUM, WYS_GENERIC_PARAM::ENUM>;
using WYS_GENERIC_BOOL_PARAM = WYS_GENERIC_TYPED_PARAM<bool, WYS_GENERIC_PARAM::BOOL>;
using WYS_GENERIC_UINT_PARAM = WYS_GENERIC_TYPED_PARAM<unsigned, WYS_GENERIC_PARAM::UINT>;

// An ordered list of parameter definitions (entries may be null).
class WYS_GENERIC_PARAM_DEFINITIONS
{
public:
    void add(std::unique_ptr<WYS_GENERIC_PARAM> param) { m_params.push_back(std::move(param)); }
    unsigned size() const { return unsigned(m_params.size()); }
    const WYS_GENERIC_PARAM* get(unsigned i) const { return m_params[i].get(); }

private:
    std::vector<std::unique_ptr<WYS_GENERIC_PARAM>> m_params;
};

class WYS_GENERIC_DEFINITION
{
public:
    // `params` null: the definition has no parameter list.
    WYS_GENERIC_DEFINITION(WYS_TYPE_NAME name, std::unique_ptr<WYS_GENERIC_PARAM_DEFINITIONS> params)
        : m_name(std::move(name)), m_params(std::move(params))
    {
    }
    const WYS_TYPE_NAME& get_name() const { return m_name; }
    const WYS_GENERIC_PORT_DEFINITIONS* get_port_definitions() const { return &m_ports; }
    WYS_GENERIC_PORT_DEFINITIONS* get_port_definitions() { return &m_ports; }
    const WYS_GENERIC_PARAM_DEFINITIONS* get_param_definitions() const { return m_params.get(); }

private:
    WYS_TYPE_NAME m_name;
    WYS_GENERIC_PORT_DEFINITIONS m_ports;
    std::unique_ptr<WYS_GENERIC_PARAM_DEFINITIONS> m_params;
};

class WYS_GENERIC_DEFINITIONS
{
public:
    static WYS_GENERIC_DEFINITIONS* get_instance();
    // Null for a name nobody registered.
    const WYS_GENERIC_DEFINITION* get_definition(const WYS_TYPE_NAME& name) const;
    // Takes the definition; one of the same name registered before is replaced
    // (and freed). Returns the registered definition.
    WYS_GENERIC_DEFINITION* register_definition(std::unique_ptr<WYS_GENERIC_DEFINITION> definition);
    // Forgets every definition.
    static void reset_for_tests();

private:
    std::map<WYS_TYPE_NAME, std::unique_ptr<WYS_GENERIC_DEFINITION>> m_definitions;
};
