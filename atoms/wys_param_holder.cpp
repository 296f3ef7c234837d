/*
 * Stores and queries one atom's parameter values against the WYS_INFO vocabulary for the holder's
 * atom type and mode. A store by name is turned into an id. An id store is validated and kept in
 * param_table. A symbol store is validated against the default implementation and kept in
 * m_param_value_map. Queries return the stored tuple, or else ask the vocabulary for a default,
 * after asserting the id range and the output pointer. WYS_PARAM_HOLDER owns one implementation
 * and forwards each call to it.
 */
#include "wys_param_holder.h"

#include "gnx_kelt_assert.h"

namespace {

// The highest legal id: 87303 passes holder_id_is_legal, 87304 fails it.
constexpr std::uint32_t HOLDER_LAST_PARAM_ID = 87303;
// Ignored by the basic-feature match.
constexpr WYS_PARAM_TYPE MATCH_IGNORED_PARAM = WYS_PARAM_TYPE(7389);

void check_holder_query(bool id_legal, const void* out)
{
    GNX_KELT_ASSERT_TEXT(id_legal, "Illegal parameter enum value passed to holder's get()");
    GNX_KELT_ASSERT_TEXT(out != nullptr, "Nil pointer passed for output parameter of param holder get() function");
}

bool holder_id_is_legal(WYS_PARAM_TYPE param) { return std::uint32_t(param) <= HOLDER_LAST_PARAM_ID; }

// The default of an unset parameter, asked of the vocabulary by id or by symbol.
template <class KEY>
bool vocabulary_default_int(GNX_WYSIWYG_TYPE type, KEY param, DEV_PHYS_IMPL_ENUM mode, int* value)
{
    // An integer data type wins over a list of legal values. Such a parameter yields its default
    // integer even when it also has a list.
    if (WYS_INFO::get_param_data_type(type, param, mode) == WYS_PARAM_DATA_INTEGER) {
        *value = WYS_INFO::get_param_default_int(type, param, mode);
        return true;
    }
    if (WYS_INFO::get_param_valid_set_size(type, param, mode) != 0) {
        *value = WYS_INFO::get_param_default_enum_val(type, param, mode);
        return true;
    }
    // A free-text parameter has no integer default: the result is false, and *value is left as it
    // was.
    return false;
}

// Every key of `a` (but `ignored`) is in `b` with an equal value, or, with
// `values_too` false, is in `b` at all.
template <class MAP, class KEY>
bool holder_entries_found_in(const MAP& a, const MAP& b, KEY ignored, bool skip_ignored, bool values_too)
{
    for (const auto& [key, tuple] : a) {
        // With skip_ignored false, the ignored key is compared like any other.
        if (skip_ignored && key == ignored) continue;
        auto it = b.find(key);
        if (it == b.end()) return false;
        // With values_too false, only the presence of each key is checked.
        if (values_too && !(it->second == tuple)) return false;
    }
    return true;
}

}  // namespace

const char* wys_param_holder_result_name(WYS_PARAM_HOLDER_RESULT result)
{
    switch (result) {
    case WYS_PARAM_HOLDER_RESULT_OKAY: return "WYS_PARAM_HOLDER_RESULT_OKAY";
    case WYS_PARAM_HOLDER_RESULT_UNKNOWN_PARAM: return "WYS_PARAM_HOLDER_RESULT_UNKNOWN_PARAM";
    case WYS_PARAM_HOLDER_RESULT_ALREADY_SET: return "WYS_PARAM_HOLDER_RESULT_ALREADY_SET";
    case WYS_PARAM_HOLDER_RESULT_INVALID_VALUE: return "WYS_PARAM_HOLDER_RESULT_INVALID_VALUE";
    }
    return "";
}

// ---- implementation ---------------------------------------------------------------------------

WYS_PARAM_HOLDER_IMPL::WYS_PARAM_HOLDER_IMPL() = default;

WYS_PARAM_HOLDER_IMPL::WYS_PARAM_HOLDER_IMPL(GNX_WYSIWYG_TYPE type, DEV_PHYS_IMPL_ENUM mode)
    : atom_type(type), atom_mode(mode)
{
}

WYS_PARAM_HOLDER_IMPL::WYS_PARAM_HOLDER_IMPL(const WYS_PARAM_HOLDER_IMPL& other)
    : atom_type(other.atom_type), atom_mode(other.atom_mode), param_table(other.param_table)
{
}

WYS_PARAM_HOLDER_IMPL& WYS_PARAM_HOLDER_IMPL::operator=(const WYS_PARAM_HOLDER_IMPL& other) = default;

WYS_PARAM_HOLDER_IMPL::~WYS_PARAM_HOLDER_IMPL() = default;

WYS_PARAM_HOLDER_RESULT WYS_PARAM_HOLDER_IMPL::set_param(const char* name, const char* value,
                                                         WYS_PARAM_TYPE* param_out)
{
    const WYS_PARAM_TYPE param = WYS_INFO::get_param_type_for_string(atom_type, name, atom_mode);
    // Written before the check, so a caller also sees the none id for an unknown name.
    if (param_out != nullptr) *param_out = param;
    if (param == WYS_PARAM_TYPE_NONE) return WYS_PARAM_HOLDER_RESULT_UNKNOWN_PARAM;
    return set_param(param, value);
}

WYS_PARAM_HOLDER_RESULT WYS_PARAM_HOLDER_IMPL::set_param(WYS_PARAM_TYPE param, const char* value)
{
    // The entry is made before validation, so an invalid value erases it, together with any
    // earlier value under this id.
    auto [entry, inserted] = param_table.try_emplace(param);
    const WYS_PARAM_HOLDER_RESULT result =
        inserted ? WYS_PARAM_HOLDER_RESULT_OKAY : WYS_PARAM_HOLDER_RESULT_ALREADY_SET;
    // A parameter without a list of legal values skips validation and stores meaning -1 with any
    // text. A null text is stored as "".
    int meaning = -1;
    if (WYS_INFO::param_has_valid_values(atom_type, param, atom_mode) &&
        !WYS_INFO::param_value_validate(atom_type, param, value, meaning, atom_mode)) {
        param_table.erase(param);
        return WYS_PARAM_HOLDER_RESULT_INVALID_VALUE;
    }
    entry->second.m_meaning = meaning;
    entry->second.m_raw_str = value != nullptr ? value : "";
    return result;
}

WYS_PARAM_HOLDER_RESULT WYS_PARAM_HOLDER_IMPL::set_param(WYS_PARAM_SYMBOL param, const char* value)
{
    // Legal values are the vocabulary's of the default implementation,
    // whatever this holder's mode.
    bool legal = WYS_INFO::is_param_defined(atom_type, param, atom_mode);
    int meaning = 0;
    // Validity is checked before presence, so a second store of a rejected text reports
    // INVALID_VALUE, not ALREADY_SET.
    if (legal && WYS_INFO::param_has_valid_values(atom_type, param, DEV_PHYS_IMPL_DEFAULT))
        legal = WYS_INFO::param_value_validate(atom_type, param, value, meaning, DEV_PHYS_IMPL_DEFAULT);
    if (!legal) return WYS_PARAM_HOLDER_RESULT_INVALID_VALUE;
    // The first value stays: try_emplace below never overwrites it.
    if (m_param_value_map.contains(param)) return WYS_PARAM_HOLDER_RESULT_ALREADY_SET;
    m_param_value_map.try_emplace(param, WYS_PARAM_HOLDER_TUPLE{meaning, value != nullptr ? value : ""});
    return WYS_PARAM_HOLDER_RESULT_OKAY;
}

WYS_PARAM_TYPE WYS_PARAM_HOLDER_IMPL::id_of(WYS_PARAM_SYMBOL param) const
{
    return WYS_INFO::get_param_type_for_string(atom_type, param.get_name(), atom_mode);
}

bool WYS_PARAM_HOLDER_IMPL::get_param_int(WYS_PARAM_TYPE param, int* value) const
{
    // Both assertions run before any lookup, even when the id has a stored value.
    check_holder_query(holder_id_is_legal(param), value);
    auto it = param_table.find(param);
    if (it != param_table.end()) {
        *value = it->second.m_meaning;
        return true;
    }
    return vocabulary_default_int(atom_type, param, atom_mode, value);
}

bool WYS_PARAM_HOLDER_IMPL::get_param_int(WYS_PARAM_SYMBOL param, int* value) const
{
    const WYS_PARAM_TYPE id = id_of(param);
    // A name with a known id is looked up in the id table only. The symbol map is read just for
    // names without an id.
    if (id < WYS_PARAM_TYPE_NONE) return get_param_int(id, value);
    // There is no id range to check here, so only the null output pointer is asserted.
    check_holder_query(true, value);
    auto it = m_param_value_map.find(param);
    if (it != m_param_value_map.end()) {
        *value = it->second.m_meaning;
        return true;
    }
    return vocabulary_default_int(atom_type, param, atom_mode, value);
}

bool WYS_PARAM_HOLDER_IMPL::get_param_str(WYS_PARAM_TYPE param, std::string* value) const
{
    check_holder_query(holder_id_is_legal(param), value);
    auto it = param_table.find(param);
    // No stored text: an integer parameter's default is given in decimal, any other parameter's
    // default text is used.
    if (it != param_table.end())
        *value = it->second.m_raw_str;
    else if (WYS_INFO::get_param_data_type(atom_type, param, atom_mode) == WYS_PARAM_DATA_INTEGER)
        *value = std::to_string(WYS_INFO::get_param_default_int(atom_type, param, atom_mode));
    else
        *value = WYS_INFO::get_param_default_str(atom_type, param, atom_mode);
    return true;
}

bool WYS_PARAM_HOLDER_IMPL::get_param_str(WYS_PARAM_SYMBOL param, std::string* value) const
{
    const WYS_PARAM_TYPE id = id_of(param);
    if (id < WYS_PARAM_TYPE_NONE) return get_param_str(id, value);
    check_holder_query(true, value);
    auto it = m_param_value_map.find(param);
    if (it != m_param_value_map.end()) *value = it->second.m_raw_str;
    return true;
}

bool WYS_PARAM_HOLDER_IMPL::is_equivalent(const WYS_PARAM_HOLDER_IMPL& other) const
{
    // Equal sizes plus every key of this holder found in the other with an equal tuple means both
    // hold the same keys. Nothing is skipped, since skip_ignored is false.
    return atom_type == other.atom_type && atom_mode == other.atom_mode &&
           param_table.size() == other.param_table.size() &&
           holder_entries_found_in(param_table, other.param_table, WYS_PARAM_TYPE_NONE, false, true) &&
           m_param_value_map.size() == other.m_param_value_map.size() &&
           holder_entries_found_in(m_param_value_map, other.m_param_value_map, WYS_PARAM_SYMBOL(), false, true);
}

bool WYS_PARAM_HOLDER_IMPL::match_basic_features(const WYS_PARAM_HOLDER_IMPL* other) const
{
    GNX_KELT_ASSERT_TEXT(other != nullptr, "that");
    // Checked in both directions, because skipping 7389 lets the table sizes differ. For example,
    // a holder with 7389 set and one without it still match.
    if (!holder_entries_found_in(param_table, other->param_table, MATCH_IGNORED_PARAM, true, true) ||
        !holder_entries_found_in(other->param_table, param_table, MATCH_IGNORED_PARAM, true, true))
        return false;
    // The logical name differs between atoms that are otherwise alike: its
    // entry must be on both sides, its value is not compared.
    const WYS_PARAM_SYMBOL logical_name = WYS_PARAM_SYMBOLS::logical_name_id();
    // The size test and the presence-only check ensure both hold the same symbols, logical name
    // included. The middle check compares the values of all other symbols.
    return m_param_value_map.size() == other->m_param_value_map.size() &&
           holder_entries_found_in(m_param_value_map, other->m_param_value_map, logical_name, true, true) &&
           holder_entries_found_in(m_param_value_map, other->m_param_value_map, logical_name, false, false);
}

// ---- handle ------------------------------------------------------------------------------------

WYS_PARAM_HOLDER::WYS_PARAM_HOLDER() = default;

WYS_PARAM_HOLDER::WYS_PARAM_HOLDER(GNX_WYSIWYG_TYPE atom_type, DEV_PHYS_IMPL_ENUM atom_mode)
    : pimpl(new WYS_PARAM_HOLDER_IMPL(atom_type, atom_mode))
{
}

WYS_PARAM_HOLDER::WYS_PARAM_HOLDER(const WYS_PARAM_HOLDER& other)
    : pimpl(new WYS_PARAM_HOLDER_IMPL(other.impl()))
{
}

WYS_PARAM_HOLDER& WYS_PARAM_HOLDER::operator=(const WYS_PARAM_HOLDER& other)
{
    if (this != &other) {
        // The copy is made before the old implementation is deleted, so a copy that throws leaves
        // this handle as it was.
        auto* copy = new WYS_PARAM_HOLDER_IMPL(other.impl());
        delete pimpl;
        pimpl = copy;
    }
    return *this;
}

WYS_PARAM_HOLDER::~WYS_PARAM_HOLDER() { delete pimpl; }

const WYS_PARAM_HOLDER_IMPL& WYS_PARAM_HOLDER::impl() const
{
    GNX_KELT_ASSERT(pimpl);
    return *pimpl;
}

WYS_PARAM_HOLDER_IMPL& WYS_PARAM_HOLDER::impl()
{
    GNX_KELT_ASSERT(pimpl);
    return *pimpl;
}

WYS_PARAM_HOLDER_RESULT WYS_PARAM_HOLDER::set_param(const char* name, const char* value, WYS_PARAM_TYPE* param_out)
{
    return impl().set_param(name, value, param_out);
}

WYS_PARAM_HOLDER_RESULT WYS_PARAM_HOLDER::set_param(WYS_PARAM_SYMBOL param, const char* value, WYS_PARAM_TYPE*)
{
    return impl().set_param(param, value);
}

WYS_PARAM_HOLDER_RESULT WYS_PARAM_HOLDER::set_param(WYS_PARAM_SYMBOL param, const char* value)
{
    return impl().set_param(param, value);
}

WYS_PARAM_HOLDER_RESULT WYS_PARAM_HOLDER::set_param(WYS_PARAM_TYPE param, const char* value)
{
    return impl().set_param(param, value);
}
