/*
 * Keeps per-type descriptions of wysiwyg atoms, filled in by setter calls, and answers the
 * WYS_INFO queries from them. A type's description holds port-map rows, optional count overrides,
 * port flag sets, parameter rows and an optional string name. All of it lives in one
 * function-local static map keyed by type number. Setters create a type's entry on first use, and
 * queries never create one. Queries find data only for the default physical implementation; any
 * other implementation answers like an unknown type. Parameter rows change only through
 * set_params, which rebuilds the support list, value records and parameter table that point into
 * those rows.
 */
#include "orvo_atominfo/wys_info.h"

#include <orvo_devsymbols/dsym_port_types.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <strings.h>

namespace {

// Everything recorded for one type. The optional fields tell "not set" apart from a value of zero;
// when a count override is unset, its query counts rows instead.
struct TYPE_DATA
{
    std::vector<WYS_PORT_MAP_ROW> rows;
    std::optional<std::int32_t> size_override;
    std::optional<std::int32_t> maximum_input;
    std::optional<std::int32_t> max_add_output;
    // Holds only the output ports switched off, so a port not listed counts as tappable.
    std::set<int> untappable;
    std::vector<WYS_PARAM_ROW> params;
    // Derived from `params` whenever they are set; they point into it.
    std::vector<WYS_PARAM_TYPE> support_list{WYS_PARAM_TYPE_NONE};
    // One record per legal value of every row, in row order. Each record holds c_str pointers into
    // its row's strings.
    std::vector<GNX_WYSIWYG_MODESEL_PORT> modesel;
    // One entry per parameter row, pointing at that row's slice of modesel.
    std::vector<WYS_PARAM> param_table;
    std::optional<std::string> string_name;
    bool explicit_default_values = false;
    // Stored inverted: an empty set means every port uses the generic handler.
    std::set<int> no_generic_dv_handler;
    std::set<int> disconnect_if_using_dv;
    std::set<int> must_connect;
};

struct STATE
{
    // std::map nodes do not move when other types are added, so pointers handed out into one
    // type's data survive later setters on other types.
    std::map<int, TYPE_DATA> types;
};

STATE& state()
{
    static STATE s;
    return s;
}

// The support list, the value records and the parameter table of the rows.
void derive_param_tables(TYPE_DATA& data)
{
    // Clearing first keeps repeated set_params calls from piling up entries. It also removes the
    // initial NONE, which is appended again at the end.
    data.support_list.clear();
    data.modesel.clear();
    data.param_table.clear();
    for (const WYS_PARAM_ROW& row : data.params) {
        // Rows with the id NONE (known by name only) stay out of the support list.
        if (row.id != WYS_PARAM_TYPE_NONE) data.support_list.push_back(row.id);
        // Each legal value becomes a record holding the row's name, the value text, 0 and the
        // value's mode bit.
        for (const WYS_LEGAL_VALUE& value : row.legal_values)
            data.modesel.push_back({row.name.c_str(), value.value.c_str(), 0, value.mode_bit});
    }
    // NONE closes the list, so callers can walk it to the sentinel.
    data.support_list.push_back(WYS_PARAM_TYPE_NONE);
    // Each row's records are a slice of the type's records.
    std::size_t first = 0;
    // Slice pointers are taken in a second pass, only after modesel has stopped growing. Pointers
    // taken during the first pass could be invalidated when the vector reallocates.
    for (const WYS_PARAM_ROW& row : data.params) {
        const auto count = std::int32_t(row.legal_values.size());
        // Take rows with 2, 0 and 3 legal values. They get slices starting at record 0 with count
        // 2, null with count 0, and record 2 with count 3, out of 5 records in all.
        data.param_table.push_back({count == 0 ? nullptr : &data.modesel[first], count, row.default_str.c_str()});
        first += std::size_t(count);
    }
}

const TYPE_DATA* find(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    // A non-default implementation has no data, whatever its type.
    if (impl != DEV_PHYS_IMPL_DEFAULT) return nullptr;
    auto it = state().types.find(type);
    // Uses find, so a query never inserts an entry for an unknown type.
    return it == state().types.end() ? nullptr : &it->second;
}

// Rows known by name only carry no id, so no id query reaches them.
const WYS_PARAM_ROW* find_param(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    // NONE is refused because every name-only row carries it and would otherwise match.
    if (data == nullptr || param == WYS_PARAM_TYPE_NONE) return nullptr;
    for (const WYS_PARAM_ROW& row : data->params)
        if (row.id == param) return &row;
    return nullptr;
}

const WYS_PARAM_ROW* find_param(GNX_WYSIWYG_TYPE type, WYS_PARAM_SYMBOL param, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    // Names are compared case-insensitively, and the first matching row wins.
    if (data == nullptr || param.is_null()) return nullptr;
    for (const WYS_PARAM_ROW& row : data->params)
        if (strcasecmp(row.name.c_str(), param.get_name()) == 0) return &row;
    return nullptr;
}

// The answers of the parameter queries for a row (null: no such parameter).
// An integer parameter without a list accepts decimal integers of 32 bits,
// each meaning its own number.
bool is_integer_without_list(const WYS_PARAM_ROW* row)
{
    return row != nullptr && row->data_type == WYS_PARAM_DATA_INTEGER && row->valid_values.empty();
}

// Base-10 strtoll, failing on empty text, trailing characters, overflow (errno is cleared first,
// since strtoll only sets it on error) and leading whitespace, which strtoll would otherwise skip.
// "-7" gives -7. "12x", " 5" and "3000000000" are refused, the last by the range check.
bool read_int32(const char* text, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || std::isspace(static_cast<unsigned char>(*text))) return false;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    value = int(number);
    return true;
}

bool row_has_valid_values(const WYS_PARAM_ROW* row)
{
    // A row has valid values when it has a list or is an integer row without one.
    return row != nullptr && (!row->valid_values.empty() || is_integer_without_list(row));
}
// This is the list size, so an integer row without a list reports 0 even though it has valid
// values.
int row_valid_set_size(const WYS_PARAM_ROW* row) { return row == nullptr ? 0 : int(row->valid_values.size()); }
bool row_value_validate(const WYS_PARAM_ROW* row, const char* value, int& meaning)
{
    // Setting -1 up front means every refusal, and every free-text acceptance, reports -1.
    meaning = -1;
    if (row == nullptr || value == nullptr) return false;
    if (is_integer_without_list(row)) return read_int32(value, meaning);
    // A row with no list that is not an integer accepts any text.
    if (row->valid_values.empty()) return true;
    for (std::size_t i = 0; i < row->valid_values.size(); ++i) {
        // The meaning is the value's position in the list, matched without regard to case. With
        // the list {"off","on"}, the text "ON" gives 1.
        if (strcasecmp(row->valid_values[i].c_str(), value) == 0) {
            meaning = int(i);
            return true;
        }
    }
    return false;
}
// An unknown parameter answers 0, -1, "" and STRING from these helpers.
int row_default_int(const WYS_PARAM_ROW* row) { return row == nullptr ? 0 : row->default_int; }
int row_default_enum_val(const WYS_PARAM_ROW* row) { return row == nullptr ? -1 : row->default_enum_val; }
const char* row_default_str(const WYS_PARAM_ROW* row) { return row == nullptr ? "" : row->default_str.c_str(); }
WYS_PARAM_DATA_TYPE row_data_type(const WYS_PARAM_ROW* row)
{
    return row == nullptr ? WYS_PARAM_DATA_STRING : row->data_type;
}

// The member pointer picks which flag set to test. An unknown type is in none of them.
bool port_in(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl, std::set<int> TYPE_DATA::*ports, int port)
{
    const TYPE_DATA* data = find(type, impl);
    return data != nullptr && (data->*ports).count(port) != 0;
}

void set_port_in(GNX_WYSIWYG_TYPE type, std::set<int> TYPE_DATA::*ports, int port, bool member)
{
    // Creates the type's entry when it is missing.
    std::set<int>& set = state().types[type].*ports;
    if (member)
        set.insert(port);
    else
        set.erase(port);
}

// port_type_index starts at the enum's maximum as the "not found" mark, and the other fields keep
// their initial values. The first row matching both direction and port number fills the value. A
// bus row reports direction 2 instead of its own 0 or 1.
template <class PORT>
GNX_WYSIWYG_PORT_MAP port_map_value(GNX_WYSIWYG_TYPE type, PORT port, int direction, DEV_PHYS_IMPL_ENUM impl)
{
    GNX_WYSIWYG_PORT_MAP value;
    value.port_type_index = dsym_get_max_enum<PORT>();
    const TYPE_DATA* data = find(type, impl);
    if (data == nullptr) return value;
    for (const WYS_PORT_MAP_ROW& row : data->rows) {
        if (row.get_direction() != direction || row.get_port_enum() != int(port)) continue;
        value.port_name = row.get_name();
        value.port_type_index = row.get_port_enum();
        value.width = row.get_width();
        value.direction = row.is_bus() ? 2 : row.get_direction();
        break;
    }
    return value;
}

}  // namespace

// Direction 0 is input and 1 is output, as input and output below pass.
WYS_PORT_MAP_ROW::WYS_PORT_MAP_ROW(int port_enum, int direction, std::int32_t width, std::uint8_t flags)
    : m_port_enum(port_enum), m_direction(direction), m_width(width), m_flags(flags)
{
}

WYS_PORT_MAP_ROW WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE port, int width, std::uint8_t flags)
{
    WYS_PORT_MAP_ROW row(port, 0, width, flags);
    row.m_iport_symbol = dsym_enum_to_symbol(port);
    return row;
}

WYS_PORT_MAP_ROW WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE port, int width, std::uint8_t flags)
{
    WYS_PORT_MAP_ROW row(port, 1, width, flags);
    row.m_oport_symbol = dsym_enum_to_symbol(port);
    return row;
}

const WYS_PORT_MAP_ROW* WYS_INFO::get_port_map(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    // Null rather than the data pointer of an empty vector.
    return data == nullptr || data->rows.empty() ? nullptr : data->rows.data();
}

std::int32_t WYS_INFO::get_port_map_size(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    if (data == nullptr) return 0;
    // An override only ever shrinks the map (a negative size tests callers' checks).
    if (data->size_override) return std::min(*data->size_override, std::int32_t(data->rows.size()));
    // With no override, every row counts.
    return std::int32_t(data->rows.size());
}

std::int32_t WYS_INFO::get_maximum_input(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    if (data == nullptr) return 0;
    // An override is returned as it stands, even above the row count. Without one, the answer is
    // the number of input rows: 3 inputs and 2 outputs give 3.
    if (data->maximum_input) return *data->maximum_input;
    return std::int32_t(std::count_if(data->rows.begin(), data->rows.end(),
                                      [](const WYS_PORT_MAP_ROW& row) { return row.is_input(); }));
}

std::int32_t WYS_INFO::get_max_add_output(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    if (data == nullptr) return 0;
    if (data->max_add_output) return *data->max_add_output;
    return std::int32_t(std::count_if(data->rows.begin(), data->rows.end(),
                                      [](const WYS_PORT_MAP_ROW& row) { return row.is_output(); }));
}

bool WYS_INFO::is_port_tappable(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    // An unknown type reports every port as tappable.
    return data == nullptr || data->untappable.count(port) == 0;
}

const char* WYS_INFO::get_string_name(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    // A set string name wins. Otherwise the symbol table's name is used, with "" when it has none.
    if (data != nullptr && data->string_name) return data->string_name->c_str();
    const char* name = dsym_get_gnx_wysiwyg_type_name(type);
    return name ? name : "";
}

GNX_WYSIWYG_PORT_MAP WYS_INFO::get_input_port_map_value(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port,
                                                        DEV_PHYS_IMPL_ENUM impl)
{
    // 0 selects input rows and 1 output rows.
    return port_map_value(type, port, 0, impl);
}

GNX_WYSIWYG_PORT_MAP WYS_INFO::get_output_port_map_value(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                                         DEV_PHYS_IMPL_ENUM impl)
{
    return port_map_value(type, port, 1, impl);
}

bool WYS_INFO::has_explicit_default_values(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    return data != nullptr && data->explicit_default_values;
}

bool WYS_INFO::use_generic_port_dv_handler(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, DEV_PHYS_IMPL_ENUM impl)
{
    // This check is needed because port_in is false for a non-default implementation, and negating
    // it would give true.
    if (impl != DEV_PHYS_IMPL_DEFAULT) return false;
    return !port_in(type, impl, &TYPE_DATA::no_generic_dv_handler, port);
}

bool WYS_INFO::disconnect_port_if_using_dv(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, DEV_PHYS_IMPL_ENUM impl)
{
    return port_in(type, impl, &TYPE_DATA::disconnect_if_using_dv, port);
}

bool WYS_INFO::user_must_connect_port(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, DEV_PHYS_IMPL_ENUM impl)
{
    return port_in(type, impl, &TYPE_DATA::must_connect, port);
}

WYS_PARAM_TYPE WYS_INFO::get_param_type_for_string(GNX_WYSIWYG_TYPE type, const char* name, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    if (data == nullptr || name == nullptr) return WYS_PARAM_TYPE_NONE;
    for (const WYS_PARAM_ROW& row : data->params)
        if (strcasecmp(row.name.c_str(), name) == 0) return row.id;
    return WYS_PARAM_TYPE_NONE;
}

// The parameter queries, by id and by symbol.
#define WYS_INFO_PARAM_QUERIES(KEY)                                                                                    \
    bool WYS_INFO::is_param_defined(GNX_WYSIWYG_TYPE type, KEY param, DEV_PHYS_IMPL_ENUM impl)                         \
    {                                                                                                                  \
        return find_param(type, param, impl) != nullptr;                                                               \
    }                                                                                                                  \
    bool WYS_INFO::param_has_valid_values(GNX_WYSIWYG_TYPE type, KEY param, DEV_PHYS_IMPL_ENUM impl)                   \
    {                                                                                                                  \
        return row_has_valid_values(find_param(type, param, impl));                                                    \
    }                                                                                                                  \
    int WYS_INFO::get_param_valid_set_size(GNX_WYSIWYG_TYPE type, KEY param, DEV_PHYS_IMPL_ENUM impl)                  \
    {                                                                                                                  \
        return row_valid_set_size(find_param(type, param, impl));                                                      \
    }                                                                                                                  \
    bool WYS_INFO::param_value_validate(GNX_WYSIWYG_TYPE type, KEY param, const char* value, int& meaning,             \
                                        DEV_PHYS_IMPL_ENUM impl)                                                       \
    {                                                                                                                  \
        return row_value_validate(find_param(type, param, impl), value, meaning);                                      \
    }                                                                                                                  \
    int WYS_INFO::get_param_default_int(GNX_WYSIWYG_TYPE type, KEY param, DEV_PHYS_IMPL_ENUM impl)                     \
    {                                                                                                                  \
        return row_default_int(find_param(type, param, impl));                                                         \
    }                                                                                                                  \
    int WYS_INFO::get_param_default_enum_val(GNX_WYSIWYG_TYPE type, KEY param, DEV_PHYS_IMPL_ENUM impl)                \
    {                                                                                                                  \
        return row_default_enum_val(find_param(type, param, impl));                                                    \
    }                                                                                                                  \
    const char* WYS_INFO::get_param_default_str(GNX_WYSIWYG_TYPE type, KEY param, DEV_PHYS_IMPL_ENUM impl)             \
    {                                                                                                                  \
        return row_default_str(find_param(type, param, impl));                                                         \
    }                                                                                                                  \
    WYS_PARAM_DATA_TYPE WYS_INFO::get_param_data_type(GNX_WYSIWYG_TYPE type, KEY param, DEV_PHYS_IMPL_ENUM impl)       \
    {                                                                                                                  \
        return row_data_type(find_param(type, param, impl));                                                           \
    }

// Two expansions: one set of queries keyed by id and one keyed by symbol, differing only in which
// find_param overload is picked.
WYS_INFO_PARAM_QUERIES(WYS_PARAM_TYPE)
WYS_INFO_PARAM_QUERIES(WYS_PARAM_SYMBOL)
#undef WYS_INFO_PARAM_QUERIES

const WYS_PARAM_TYPE* WYS_INFO::get_param_support_list(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    // A static list holding only the sentinel for unknown types, so callers can always walk to
    // NONE.
    static const WYS_PARAM_TYPE s_empty[] = {WYS_PARAM_TYPE_NONE};
    const TYPE_DATA* data = find(type, impl);
    // The pointer stays valid until the next set_params for that type.
    return data == nullptr ? s_empty : data->support_list.data();
}

const char* WYS_INFO::get_string_for_param_type(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl)
{
    const WYS_PARAM_ROW* row = find_param(type, param, impl);
    // "" for an unknown type or parameter.
    return row == nullptr ? "" : row->name.c_str();
}

const char* WYS_INFO::get_param_valid_value_desc(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param,
                                                 DEV_PHYS_IMPL_ENUM impl)
{
    const WYS_PARAM_ROW* row = find_param(type, param, impl);
    return row == nullptr ? "" : row->valid_value_desc.c_str();
}

bool WYS_INFO::get_param_hidden_flag(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl)
{
    const WYS_PARAM_ROW* row = find_param(type, param, impl);
    // An unknown parameter is not hidden.
    return row != nullptr && row->hidden;
}

const char* WYS_INFO::get_param_hidden_ini_name(GNX_WYSIWYG_TYPE type, WYS_PARAM_TYPE param, DEV_PHYS_IMPL_ENUM impl)
{
    const WYS_PARAM_ROW* row = find_param(type, param, impl);
    return row == nullptr ? "" : row->hidden_ini_name.c_str();
}

const WYS_PARAM* WYS_INFO::get_params(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    // Null when the type has no parameter rows, matching a size of 0.
    return data == nullptr || data->param_table.empty() ? nullptr : data->param_table.data();
}

std::int32_t WYS_INFO::get_params_size(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    return data == nullptr ? 0 : std::int32_t(data->param_table.size());
}

const GNX_WYSIWYG_MODESEL_PORT* WYS_INFO::get_modesel_port(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    // Null when no row has legal values.
    return data == nullptr || data->modesel.empty() ? nullptr : data->modesel.data();
}

std::int32_t WYS_INFO::get_modesel_port_size(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM impl)
{
    const TYPE_DATA* data = find(type, impl);
    return data == nullptr ? 0 : std::int32_t(data->modesel.size());
}

// Builds the symbol from its text on each call.
WYS_PARAM_SYMBOL WYS_PARAM_SYMBOLS::logical_name_id() { return WYS_PARAM_SYMBOL("logical_name_id"); }

void WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE type, std::vector<WYS_PORT_MAP_ROW> rows)
{
    // Replaces all rows of the type. Count overrides and flag sets already recorded stay in force.
    state().types[type].rows = std::move(rows);
}

// The override persists until set again; it only ever caps the row count.
void WYS_INFO::set_port_map_size(GNX_WYSIWYG_TYPE type, std::int32_t size) { state().types[type].size_override = size; }

void WYS_INFO::set_maximum_input(GNX_WYSIWYG_TYPE type, std::int32_t count)
{
    state().types[type].maximum_input = count;
}

void WYS_INFO::set_max_add_output(GNX_WYSIWYG_TYPE type, std::int32_t count)
{
    state().types[type].max_add_output = count;
}

void WYS_INFO::set_port_tappable(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port, bool tappable)
{
    // Tappable ports are erased from the untappable set, and the rest are inserted.
    std::set<int>& untappable = state().types[type].untappable;
    if (tappable)
        untappable.erase(port);
    else
        untappable.insert(port);
}

void WYS_INFO::set_params(GNX_WYSIWYG_TYPE type, std::vector<WYS_PARAM_ROW> params)
{
    TYPE_DATA& data = state().types[type];
    data.params = std::move(params);
    // Deriving must follow the assignment, because the derived tables point into data.params at
    // its final place.
    derive_param_tables(data);
}

void WYS_INFO::set_string_name(GNX_WYSIWYG_TYPE type, std::string name)
{
    state().types[type].string_name = std::move(name);
}

void WYS_INFO::set_has_explicit_default_values(GNX_WYSIWYG_TYPE type, bool value)
{
    state().types[type].explicit_default_values = value;
}

void WYS_INFO::set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, bool value)
{
    // Stored inverted: false adds the port to the no-generic-handler set.
    set_port_in(type, &TYPE_DATA::no_generic_dv_handler, port, !value);
}

void WYS_INFO::set_disconnect_port_if_using_dv(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, bool value)
{
    set_port_in(type, &TYPE_DATA::disconnect_if_using_dv, port, value);
}

void WYS_INFO::set_user_must_connect_port(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port, bool value)
{
    set_port_in(type, &TYPE_DATA::must_connect, port, value);
}

void WYS_INFO::reset_for_tests()
{
    // Drops every type, so any pointer returned by an earlier query becomes invalid.
    state().types.clear();
}

// Reads the port's text from the symbol table; no type data is involved.
const char* WYS_INFO::get_output_port_debug_string(DB_OUTPUT_PORT_TYPE port) { return dsym_enum_to_string(port); }
