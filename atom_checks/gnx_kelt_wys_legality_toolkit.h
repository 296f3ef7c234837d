#pragma once
// What the memory legality checks share: parameter reads by vocabulary name
// and by id, the numeric reading of a parameter, value comparison, the input
// term states the rules test, floating an unused input, the fit of an address
// range, the name messages give the atom, and the report.
//
// An atom without an instance name has no options: every read by name is
// absent and every read by id gives its default.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_memory_vocabulary.h>

#include <cstdint>
#include <optional>
#include <string>

class GNX_KELT_ITERM;
class GNX_KELT_OTERM;

namespace gnx_kelt_legality {

// The option's text on the atom's instance name (lookup mode 1); nullopt
// when there is no option.
std::optional<std::string> read_param(const GNX_KELT_WYSIWYG* atom, const char* name);
// The vocabulary's name of the atom type's parameter id ("" when unknown).
const char* param_name(const GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE id);
// The option named by the id's name, or `default_text` without one.
std::string read_param(const GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE id, const char* default_text);

// Unsigned decimal into 32 bits: leading blanks, an optional sign (a minus
// negates modulo 2^32), the digits, anything after them ignored. A text that
// does not start with a number gives `initial`. A magnitude beyond 32 bits
// reads as 4294967295, with or without a sign, so an oversized value stays
// oversized instead of wrapping to a small legal one.
std::uint32_t parse_u32(const std::string& text, std::uint32_t initial = 0);

// The scan conversions "%u", "%d" and "%f" with whether a number was read
// (nullopt when the text does not start with one): "%u" as parse_u32, "%d"
// with the nearest int bound beyond the int range, "%f" as strtod in the C
// locale. Leading blanks are skipped and text after the number is ignored.
std::optional<std::uint32_t> read_u32(const char* text);
std::optional<int> read_int(const char* text);
std::optional<double> read_real(const char* text);

// Case-insensitive comparison with a vocabulary constant.
bool equals(const std::string& value, const char* constant);
bool equals(const std::optional<std::string>& value, const char* constant);

// Term states. In use: present and connected (directly or through its
// atom-side term). Tied: connected to no source. Driven: in use and not tied.
bool in_use(const GNX_KELT_ITERM* iterm);
bool tied(const GNX_KELT_ITERM* iterm);
bool tied_to_gnd(const GNX_KELT_ITERM* iterm);
bool driven(const GNX_KELT_ITERM* iterm);
bool has_fanout(const GNX_KELT_OTERM* oterm);
// Disconnects the input and leaves it floating; its inversion bit stays.
void float_term(GNX_KELT_ITERM* iterm);

// The range first..last fits n address terms (or an address width n): the
// range is one address and n = 1, or (last - first) >> ((n - 1) & 31) is 1.
// With `zero_never_fits` (address widths) n = 0 never fits.
bool range_fits(std::uint32_t first, std::uint32_t last, std::uint32_t n, bool zero_never_fits = false);
// The other form of the rule, where one address takes no address term: the
// range is one address and n = 0, or (last - first) >> ((n - 1) & 31) is 1.
// Not range_fits: a one-address range with one term fails here.
bool range_spans(std::uint32_t first, std::uint32_t last, std::uint32_t n);

// The atom's name in the checks' messages: the unit name of its instance
// name, else its short path, else the atom's display name.
std::string check_name(const GNX_KELT_WYSIWYG* atom);

// The forms of the atom's name in messages.
enum class NAME_FORM
{
    DISPLAY,     // the display name
    UNIT,        // the unit name of the instance name ("" without one)
    CHECK,       // check_name
    SHORT_PATH,  // the short path of the instance name, else the display name
    PATH_OR_UNIT,  // the short path of the instance name, else its unit name ("" without one)
};
std::string name_of(const GNX_KELT_WYSIWYG* atom, NAME_FORM form);

// Posts the message at once with the atom's locations and deletes it: it
// never reaches the installed atom message list. A null message (one the
// message index suppresses) posts nothing.
void post_direct(MSG_POST* msg, const GNX_KELT_WYSIWYG* atom);

// The option "CONNECTIVITY_CHECKING" is the vocabulary's off text.
bool connectivity_off(const GNX_KELT_WYSIWYG* atom);

// Reports violations at one atom for the legality visitor. Unless silenced,
// a report clears the visitor's m_legal and posts the message built by the
// catalogue constructor from the arguments (passed as they are, in
// placeholder order), with the atom's locations. Silenced, nothing is built
// or posted and m_legal is left alone.
class REPORTER
{
public:
    REPORTER(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom, bool silenced)
        : m_visitor(visitor), m_atom(atom), m_silenced(silenced)
    {
    }

    template <class CONSTRUCTOR, class... ARGS>
    void operator()(CONSTRUCTOR constructor, const ARGS&... args) const
    {
        if (m_silenced) return;
        m_visitor.m_legal = false;
        MSG_POST* msg = constructor(args...);
        gnx_add_msg_location(msg, m_atom);
        GNX_KELT_WYSIWYG::post_msg(&msg);
    }

    bool silenced() const { return m_silenced; }

private:
    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& m_visitor;
    GNX_KELT_WYSIWYG* m_atom;
    bool m_silenced;
};

}  // namespace gnx_kelt_legality
