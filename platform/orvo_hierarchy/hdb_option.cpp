/*
 * Keeps options on holders in two kinds. Named options have string values and names matched
 * without regard to case. Numbered options keep a kind, a 64-bit value and a text, with one entry
 * per number. Lookups through HDB_PARAMETER::get_option and get_single_option leave a per-thread
 * record of the last lookup and a count of lookups per mode, which can be read back and reset.
 * get_parsed_value_and_type sorts a parameter text into boolean, integer, real, based literal or
 * string and gives its normalised form.
 */
#include "hdb_option.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace {

// Compares with tolower on each byte, so "Width" equals "WIDTH". Texts of different lengths never
// match.
bool same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

struct LOOKUP_STATE
{
    // The name, mode and result of this thread's last get_option call.
    HDB_PARAMETER::LOOKUP last;
    // The number of get_option calls for each mode; a mode not yet seen reads as 0 in
    // get_lookup_count.
    std::map<int, std::uint64_t> counts;
    bool last_single_option_flag = false;
};

// Per thread: sweeps of several netlists at once look options up, and a
// shared record would be written by all of them.
LOOKUP_STATE& lookup_state()
{
    static thread_local LOOKUP_STATE state;
    return state;
}

// False on empty text, so a lone "+" is not an integer and B"" is not a based literal.
bool all_of(std::string_view text, int (*pred)(int))
{
    if (text.empty()) return false;
    for (char c : text)
        if (!pred(static_cast<unsigned char>(c))) return false;
    return true;
}

int is_binary_digit(int c) { return c == '0' || c == '1'; }
int is_octal_digit(int c) { return c >= '0' && c <= '7'; }

}  // namespace

HDB_OPTION_INTERFACE::~HDB_OPTION_INTERFACE() = default;

HDB_OPTION* HDB_OPTION_INTERFACE::find_option(std::string_view name) const
{
    for (const auto& option : m_options)
        if (same_name(option->get_name(), name)) return option.get();
    return nullptr;
}

// An existing name, matched in any case, keeps its stored spelling and position and only takes the
// new value. A new name is appended, so get_option_at indexes options in insertion order.
HDB_OPTION* HDB_OPTION_INTERFACE::set_option(std::string_view name, std::string_view value)
{
    if (HDB_OPTION* option = find_option(name)) {
        option->set_value_str(value);
        return option;
    }
    m_options.push_back(std::make_unique<HDB_OPTION>(std::string(name), std::string(value)));
    return m_options.back().get();
}

bool HDB_OPTION_INTERFACE::remove_option(std::string_view name)
{
    for (auto it = m_options.begin(); it != m_options.end(); ++it) {
        if (same_name((*it)->get_name(), name)) {
            m_options.erase(it);
            return true;
        }
    }
    return false;
}

// An index past the end gives null.
const HDB_OPTION* HDB_OPTION_INTERFACE::get_option_at(std::size_t index) const
{
    return index < m_options.size() ? m_options[index].get() : nullptr;
}

const HDB_DERIVED_OPTION* HDB_OPTION_INTERFACE::find_derived_option(std::int32_t number) const
{
    for (const auto& option : m_derived)
        if (option->get_number() == number) return option.get();
    return nullptr;
}

// A number already held is replaced in place and keeps its position. A new number is appended.
void HDB_OPTION_INTERFACE::put_derived(HDB_DERIVED_OPTION option)
{
    for (auto& existing : m_derived) {
        if (existing->get_number() == option.get_number()) {
            *existing = std::move(option);
            return;
        }
    }
    m_derived.push_back(std::make_unique<HDB_DERIVED_OPTION>(std::move(option)));
}

void HDB_OPTION_INTERFACE::set_bool_option(std::int32_t number, bool value)
{
    // A bool is stored as 1 or 0 with the text "ON" or "OFF".
    put_derived(HDB_DERIVED_OPTION(number, HDB_DERIVED_OPTION::KIND_BOOL, value ? 1 : 0, value ? "ON" : "OFF"));
}

void HDB_OPTION_INTERFACE::set_int_option(std::int32_t number, std::int64_t value)
{
    put_derived(HDB_DERIVED_OPTION(number, HDB_DERIVED_OPTION::KIND_INT, value, std::to_string(value)));
}

void HDB_OPTION_INTERFACE::set_enum_option(std::int32_t number, ACF_ENUM_VALUE_ENUM value)
{
    // The text of an enumeration is its decimal number.
    put_derived(HDB_DERIVED_OPTION(number, HDB_DERIVED_OPTION::KIND_ENUM, value, std::to_string(value)));
}

void HDB_OPTION_INTERFACE::set_string_option(std::int32_t number, std::string_view value)
{
    // A string option keeps 0 as its value and its string as the text.
    put_derived(HDB_DERIVED_OPTION(number, HDB_DERIVED_OPTION::KIND_STRING, 0, std::string(value)));
}

bool HDB_OPTION_INTERFACE::remove_derived_option(std::int32_t number)
{
    for (auto it = m_derived.begin(); it != m_derived.end(); ++it) {
        if ((*it)->get_number() == number) {
            m_derived.erase(it);
            return true;
        }
    }
    return false;
}

void HDB_OPTION_INTERFACE::clear_options()
{
    m_options.clear();
    m_derived.clear();
}

const HDB_DERIVED_OPTION* HDB_DERIVED_OPTION::get_single_option(const HDB_OPTION_INTERFACE* holder,
                                                                std::int32_t number, bool flag)
{
    // The flag is recorded even when holder is null.
    lookup_state().last_single_option_flag = flag;
    return holder ? holder->find_derived_option(number) : nullptr;
}

bool HDB_DERIVED_OPTION::get_last_single_option_flag()
{
    return lookup_state().last_single_option_flag;
}

HDB_OPTION* HDB_PARAMETER::get_option(const HDB_OPTION_INTERFACE* holder, const char* name, int mode)
{
    LOOKUP_STATE& state = lookup_state();
    // A null name is recorded as empty text. The mode's count goes up even when holder or name is
    // null and the lookup finds nothing.
    state.last.name = name ? name : "";
    state.last.mode = mode;
    ++state.counts[mode];
    HDB_OPTION* option = (holder && name) ? holder->find_option(name) : nullptr;
    state.last.found = option != nullptr;
    return option;
}

// Tries the forms in order: empty, boolean, integer, real, based literal, quoted string. Any text
// matching none of them is a string kept as given.
ACF_VARIABLE_TYPE_ENUM HDB_PARAMETER::get_parsed_value_and_type(const char* value, std::string& normalised)
{
    const std::string_view text = value ? std::string_view(value) : std::string_view();
    normalised.assign(text);
    if (text.empty()) return ACF_PARAM_TYPE_STRING;

    if (same_name(text, "true") || same_name(text, "false")) {
        // "true", "True" and "TRUE" all normalise to "TRUE".
        normalised = same_name(text, "true") ? "TRUE" : "FALSE";
        return ACF_PARAM_TYPE_BOOLEAN;
    }

    // Integer: [+-]digits.
    {
        // An optional sign is followed by digits, and leading zeros are dropped: "-007" gives
        // "-7", "+12" gives "12", and "-000" gives "0" with no sign.
        std::size_t pos = (text[0] == '+' || text[0] == '-') ? 1 : 0;
        const std::string_view digits = text.substr(pos);
        if (all_of(digits, isdigit)) {
            std::size_t first = digits.find_first_not_of('0');
            std::string body = first == std::string_view::npos ? "0" : std::string(digits.substr(first));
            normalised = (text[0] == '-' && body != "0") ? "-" + body : body;
            return ACF_PARAM_TYPE_INTEGER;
        }
    }

    // Real: strtod consumes everything and the text has a point or exponent.
    if (text.find_first_of(".eE") != std::string_view::npos && (std::isdigit(static_cast<unsigned char>(text[0])) ||
                                                                text[0] == '+' || text[0] == '-' || text[0] == '.')) {
        // strtod needs a null-terminated text, which a string_view does not guarantee. "1.5" and
        // "1e3" pass; "1.5x" and "1.5 " leave characters unconsumed and fail.
        const std::string copy(text);
        char* end = nullptr;
        std::strtod(copy.c_str(), &end);
        if (end && *end == '\0') return ACF_PARAM_TYPE_REAL;
    }

    // Based literal: B"…", O"…", H"…".
    if (text.size() >= 3 && text[1] == '"' && text.back() == '"') {
        // The base letter and the digits are upper-cased, so h"ff" normalises to H"FF". A letter
        // other than B, O or H, or a digit outside the base, falls through to the string cases.
        const char base = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        const std::string_view body = text.substr(2, text.size() - 3);
        ACF_VARIABLE_TYPE_ENUM type = ACF_PARAM_TYPE_ILLEGAL;
        if (base == 'B' && all_of(body, is_binary_digit)) type = ACF_PARAM_TYPE_BINARY;
        if (base == 'O' && all_of(body, is_octal_digit)) type = ACF_PARAM_TYPE_OCTAL;
        if (base == 'H' && all_of(body, isxdigit)) type = ACF_PARAM_TYPE_HEXADECIMAL;
        if (type != ACF_PARAM_TYPE_ILLEGAL) {
            std::string upper(body);
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            normalised = std::string(1, base) + "\"" + upper + "\"";
            return type;
        }
    }

    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        // Only the outer quotes are removed: "\"abc\"" normalises to abc.
        normalised.assign(text.substr(1, text.size() - 2));
        return ACF_PARAM_TYPE_STRING;
    }
    return ACF_PARAM_TYPE_STRING;
}

const HDB_PARAMETER::LOOKUP& HDB_PARAMETER::get_last_lookup()
{
    return lookup_state().last;
}

std::uint64_t HDB_PARAMETER::get_lookup_count(int mode)
{
    const auto& counts = lookup_state().counts;
    auto it = counts.find(mode);
    return it == counts.end() ? 0 : it->second;
}

void HDB_PARAMETER::reset_for_tests()
{
    // Clears only the calling thread's record, since the state is thread_local.
    lookup_state() = LOOKUP_STATE{};
}
