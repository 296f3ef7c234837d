/*
 * Registers atom type definitions in one process-wide GNX_ATOM_DEFINITIONS, each a type name with
 * ports, parameters and an optional preferred output port, and answers lookups by type name and
 * whether an atom type is dynamic. Each parameter kind has a factory that checks its default with
 * is_legal_value, which also checks texts read later; read_decimal parses the integer kinds.
 */
#include "orvo_atomdefs/gnx_atom_definitions.h"

#include <orvo_messages/msg_internal_error.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <strings.h>

namespace {

// Every failed check reports this function's own file and line, so only the text tells the checks
// apart.
void atomdefs_check(bool condition, const char* text)
{
    if (!condition) MSG_INTERNAL_ERROR::report(text, "GNX_ATOMDEFS", __FILE__, __LINE__);
}

// Decimal digits with an optional sign (when `sign_allowed`), within [low, high].
bool read_decimal(const char* text, bool sign_allowed, long long low, long long high, long long& value)
{
    if (text == nullptr) return false;
    const char* p = text;
    bool negative = false;
    if (sign_allowed && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // A lone sign or an empty text is no number; a sign where none is allowed fails as a non-digit
    // in the loop.
    if (*p == '\0') return false;
    long long magnitude = 0;
    for (; *p != '\0'; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > high + 1) return false;  // beyond every 32-bit bound, no overflow
    }
    // With the int bounds, "-2147483648" ends at magnitude 2147483648, which is high + 1 and so
    // passes the loop, and negated equals low, giving true; "2147483648" passes the loop too but
    // fails value <= high. `value` is written even then, so only the return counts.
    value = negative ? -magnitude : magnitude;
    return value >= low && value <= high;
}

}  // namespace

// ---- parameters ----------------------------------------------------------------------------

GNX_ATOM_DEFINITION_PARAM::GNX_ATOM_DEFINITION_PARAM(const char* name, int type) : m_name(name), m_type(type)
{
    atomdefs_check(name != nullptr && *name != '\0', "parameter has a name");
}

GNX_ATOM_DEFINITION_PARAM GNX_ATOM_DEFINITION_PARAM::make_bitvec(const char* name, const char* default_bits)
{
    GNX_ATOM_DEFINITION_PARAM param(name, GNX_ATOM_PARAM_BITVEC);
    // A bit vector default must be a non-empty text that is_bit_string accepts.
    atomdefs_check(param.is_legal_value(default_bits), "bit-vector default is a text of 0 and 1");
    param.m_bitvec_default = ZOL_BOOL_VECTOR(std::string_view(default_bits));
    return param;
}

GNX_ATOM_DEFINITION_PARAM GNX_ATOM_DEFINITION_PARAM::make_enum(const char* name, std::vector<std::string> values,
                                                               const char* default_value)
{
    GNX_ATOM_DEFINITION_PARAM param(name, GNX_ATOM_PARAM_ENUM);
    param.m_enum_values = std::move(values);
    // The values go in first because is_legal_value looks the default up among them, by exact
    // text, so case counts.
    atomdefs_check(param.is_legal_value(default_value), "enumeration default is one of its values");
    param.m_enum_default = ENUM_SYMBOL(default_value);
    return param;
}

GNX_ATOM_DEFINITION_PARAM GNX_ATOM_DEFINITION_PARAM::make_bool(const char* name, bool default_value)
{
    GNX_ATOM_DEFINITION_PARAM param(name, GNX_ATOM_PARAM_BOOL);
    param.m_bool_default = default_value;
    return param;
}

GNX_ATOM_DEFINITION_PARAM GNX_ATOM_DEFINITION_PARAM::make_uint(const char* name, std::uint32_t default_value)
{
    GNX_ATOM_DEFINITION_PARAM param(name, GNX_ATOM_PARAM_UINT);
    param.m_uint_default = default_value;
    return param;
}

GNX_ATOM_DEFINITION_PARAM GNX_ATOM_DEFINITION_PARAM::make_int(const char* name, std::int32_t default_value)
{
    GNX_ATOM_DEFINITION_PARAM param(name, GNX_ATOM_PARAM_INT);
    param.m_int_default = default_value;
    return param;
}

GNX_ATOM_DEFINITION_PARAM GNX_ATOM_DEFINITION_PARAM::make_string(const char* name, const char* default_value)
{
    GNX_ATOM_DEFINITION_PARAM param(name, GNX_ATOM_PARAM_STRING);
    // A null default is stored as the empty string; any other text is legal for this kind.
    param.m_text_default = default_value != nullptr ? default_value : "";
    return param;
}

GNX_ATOM_DEFINITION_PARAM GNX_ATOM_DEFINITION_PARAM::make_time(const char* name, const char* default_time)
{
    GNX_ATOM_DEFINITION_PARAM param(name, GNX_ATOM_PARAM_TIME);
    atomdefs_check(param.is_legal_value(default_time), "time default is a time text");
    param.m_time_default = BIG_TIME(default_time, true);
    return param;
}

GNX_ATOM_DEFINITION_PARAM GNX_ATOM_DEFINITION_PARAM::make_unknown(const char* name, int type)
{
    // The check counts every type from BITVEC to TIME as a known kind, so an unknown one must lie
    // outside that range; is_legal_value then rejects every text for it.
    atomdefs_check(type < GNX_ATOM_PARAM_BITVEC || type > GNX_ATOM_PARAM_TIME, "kind is not one of the seven");
    return GNX_ATOM_DEFINITION_PARAM(name, type);
}

bool GNX_ATOM_DEFINITION_PARAM::is_legal_value(const char* text) const
{
    if (text == nullptr) return false;
    long long number = 0;
    switch (m_type) {
    case GNX_ATOM_PARAM_BITVEC: return *text != '\0' && ZOL_BOOL_VECTOR::is_bit_string(text);
    case GNX_ATOM_PARAM_ENUM:
        return std::find(m_enum_values.begin(), m_enum_values.end(), text) != m_enum_values.end();
    case GNX_ATOM_PARAM_BOOL: return GNX_ATOM_DEFINITION_BOOL_PARAM::is_bool_c_str(text);
    case GNX_ATOM_PARAM_UINT:
        // No sign at all is allowed here, so "+7" and "-0" are rejected.
        return read_decimal(text, false, 0, std::numeric_limits<std::uint32_t>::max(), number);
    case GNX_ATOM_PARAM_INT:
        return read_decimal(text, true, std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max(), number);
    case GNX_ATOM_PARAM_STRING: return true;
    case GNX_ATOM_PARAM_TIME: return BIG_TIME(text, true).is_legal();
    default: return false;
    }
}

std::uint32_t GNX_ATOM_DEFINITION_PARAM::get_uint_from_c_str(const char* text) const
{
    long long number = 0;
    // Null, malformed or out-of-range text gives 0, the same as "0"; is_legal_value tells them
    // apart.
    if (!read_decimal(text, false, 0, std::numeric_limits<std::uint32_t>::max(), number)) return 0;
    return static_cast<std::uint32_t>(number);
}

std::int32_t GNX_ATOM_DEFINITION_PARAM::get_int_from_c_str(const char* text) const
{
    long long number = 0;
    if (!read_decimal(text, true, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                      number))
        return 0;
    return static_cast<std::int32_t>(number);
}

bool GNX_ATOM_DEFINITION_BOOL_PARAM::is_bool_c_str(const char* text)
{
    if (text == nullptr) return false;
    // Six words compared without regard to case; "yes" or a padded " on" is not among them.
    for (const char* word : {"true", "false", "1", "0", "on", "off"})
        if (strcasecmp(text, word) == 0) return true;
    return false;
}

bool GNX_ATOM_DEFINITION_BOOL_PARAM::get_bool_from_c_str(const char* text)
{
    if (text == nullptr) return false;
    // Only the three true words give true; every other text, legal or not, gives false, so check
    // with is_bool_c_str first.
    for (const char* word : {"true", "1", "on"})
        if (strcasecmp(text, word) == 0) return true;
    return false;
}

// ---- ports and definitions -----------------------------------------------------------------

unsigned GNX_ATOM_PORT_DEFINITIONS::count(bool input) const
{
    unsigned n = 0;
    for (const GNX_ATOM_PORT_DEFINITION& port : m_ports)
        if (port.is_input() == input && port.is_ordered()) ++n;
    return n;
}

const GNX_ATOM_PORT_DEFINITION* GNX_ATOM_PORT_DEFINITIONS::find(bool input, const char* name) const
{
    if (name == nullptr) return nullptr;
    for (const GNX_ATOM_PORT_DEFINITION& port : m_ports)
        if (port.is_input() == input && std::strcmp(port.get_wys_name(), name) == 0) return &port;
    return nullptr;
}

GNX_ATOM_DEFINITIONS& GNX_ATOM_DEFINITIONS::get_instance()
{
    static GNX_ATOM_DEFINITIONS instance;
    return instance;
}

const GNX_ATOM_DEFINITION* GNX_ATOM_DEFINITIONS::find_definition(GNX_ATOM_TYPE_SYMBOL type_name) const
{
    // A null symbol gives null at once; otherwise a linear search by exact type text, with no
    // query counted.
    if (type_name.is_null()) return nullptr;
    const std::string& text = type_name.get_text();
    for (const GNX_ATOM_DEFINITION& definition : m_definitions)
        if (text == definition.get_type_name()) return &definition;
    return nullptr;
}

const GNX_ATOM_DEFINITION* GNX_ATOM_DEFINITIONS::get_definition(GNX_ATOM_TYPE_SYMBOL type_name) const
{
    // Counted before the search, so failed lookups count too.
    ++m_definition_queries;
    const GNX_ATOM_DEFINITION* definition = find_definition(type_name);
    // Unlike find_definition, a type with no definition is reported as an internal error naming
    // it.
    if (definition == nullptr) {
        const std::string text = "atom definition registered for \"" + type_name.get_text() + "\"";
        MSG_INTERNAL_ERROR::report(text.c_str(), "GNX_ATOMDEFS", __FILE__, __LINE__);
    }
    return definition;
}

bool GNX_ATOM_DEFINITIONS::is_dynamic_wys(DBS_ATOM_TYPE atom_type) const
{
    ++m_dynamic_queries;
    return std::find(m_dynamic.begin(), m_dynamic.end(), atom_type) != m_dynamic.end();
}

void GNX_ATOM_DEFINITIONS::register_definition(const char* type_name, GNX_ATOM_PORT_DEFINITIONS ports)
{
    // No parameters and the default preferred output port.
    register_definition(type_name, std::move(ports), GNX_ATOM_PARAM_DEFINITIONS());
}

void GNX_ATOM_DEFINITIONS::register_definition(const char* type_name, GNX_ATOM_PORT_DEFINITIONS ports,
                                               GNX_ATOM_PARAM_DEFINITIONS params, const char* preferred_oport)
{
    MSG_ASSERT_MODULE("GNX_ATOMDEFS", type_name != nullptr && *type_name != '\0');
    // A null or empty name gives an unset symbol rather than one of empty text.
    const GNX_ATOM_DEFINITION::OUTPUT_PORT_SYMBOL preferred =
        preferred_oport != nullptr && *preferred_oport != '\0' ? GNX_ATOM_DEFINITION::OUTPUT_PORT_SYMBOL(preferred_oport)
                                                              : GNX_ATOM_DEFINITION::OUTPUT_PORT_SYMBOL();
    GNX_ATOM_DEFINITION made(type_name, std::move(ports), std::move(params), preferred);
    // A name already registered, same case, is replaced in place, so pointers to it stay valid and
    // see the new definition; an append can move every stored definition and void earlier
    // pointers.
    for (GNX_ATOM_DEFINITION& definition : m_definitions) {
        if (std::strcmp(definition.get_type_name(), type_name) == 0) {
            definition = std::move(made);
            return;
        }
    }
    m_definitions.push_back(std::move(made));
}

void GNX_ATOM_DEFINITIONS::register_ordered_counts(const char* type_name, unsigned inputs, unsigned outputs)
{
    std::vector<GNX_ATOM_PORT_DEFINITION> ports;
    // Inputs and outputs are numbered from 0 each: inputs 2 and outputs 1 give in0, in1 and out0.
    for (unsigned i = 0; i < inputs; ++i) ports.emplace_back(true, "in" + std::to_string(i), true, int(i), 1);
    for (unsigned i = 0; i < outputs; ++i) ports.emplace_back(false, "out" + std::to_string(i), true, int(i), 1);
    register_definition(type_name, GNX_ATOM_PORT_DEFINITIONS(std::move(ports)));
}

void GNX_ATOM_DEFINITIONS::set_dynamic_wys(DBS_ATOM_TYPE atom_type, bool dynamic)
{
    auto it = std::find(m_dynamic.begin(), m_dynamic.end(), atom_type);
    // Adding twice keeps one entry and removing an absent type does nothing, so the list never
    // holds duplicates.
    if (dynamic && it == m_dynamic.end()) m_dynamic.push_back(atom_type);
    if (!dynamic && it != m_dynamic.end()) m_dynamic.erase(it);
}

void GNX_ATOM_DEFINITIONS::reset_for_tests()
{
    // Every definition pointer handed out before becomes invalid.
    m_definitions.clear();
    m_dynamic.clear();
    m_definition_queries = 0;
    m_dynamic_queries = 0;
}

namespace atomdefs_test {
void reset_for_tests() { GNX_ATOM_DEFINITIONS::get_instance().reset_for_tests(); }
}  // namespace atomdefs_test
