// The shared reads, term states and report of the memory legality checks.

#include "gnx_kelt_wys_legality_toolkit.h"

#include "gnx_kelt_decimal_scan.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <memory>


namespace gnx_kelt_legality {

std::optional<std::string> read_param(const GNX_KELT_WYSIWYG* atom, const char* name)
{
    // A null lookup result becomes nullopt; any other text is copied into the returned string.
    const char* value = gnx_kelt_wys_get_instance_option(atom, name, 1);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

const char* param_name(const GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE id)
{
    return WYS_INFO::get_string_for_param_type(atom->get_wysiwyg_type(), id, DEV_PHYS_IMPL_DEFAULT);
}

std::string read_param(const GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE id, const char* default_text)
{
    std::string value;
    // The option name comes from param_name, so one id can name different options on different
    // atom types.
    gnx_kelt_wys_get_iname_string_param_or_default(value, atom->get_instance_name(), param_name(atom, id),
                                                   default_text);
    return value;
}

std::uint32_t parse_u32(const std::string& text, std::uint32_t initial)
{
    const GNX_KELT_DECIMAL_SCAN scan = gnx_kelt_scan_decimal(text.c_str());
    // A scan that finds no number gives `initial`, so parse_u32("abc", 7) returns 7.
    return scan.has_number() ? scan.as_uint() : initial;
}

std::optional<std::uint32_t> read_u32(const char* text)
{
    const GNX_KELT_DECIMAL_SCAN scan = gnx_kelt_scan_decimal(text);
    if (!scan.has_number()) return std::nullopt;
    return scan.as_uint();
}

std::optional<int> read_int(const char* text)
{
    const GNX_KELT_DECIMAL_SCAN scan = gnx_kelt_scan_decimal(text);
    if (!scan.has_number()) return std::nullopt;
    return scan.as_int();
}

std::optional<double> read_real(const char* text)
{
    if (text == nullptr) return std::nullopt;
    // The C locale whatever the process's locale is, so "2.5" reads alike everywhere.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char* end = nullptr;
    const double value = strtod_l(text, &end, c_locale);
    // strtod_l leaves end at text only when nothing converts, and that is the only case read as
    // absent.
    if (end == text) return std::nullopt;
    return value;
}

bool equals(const std::string& value, const char* constant) { return gen_stricmp(value.c_str(), constant) == 0; }

bool equals(const std::optional<std::string>& value, const char* constant)
{
    return value.has_value() && equals(*value, constant);
}

bool in_use(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && gnx_is_connected(iterm); }
bool tied(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && iterm->is_vcc_or_gnd(); }
bool tied_to_gnd(const GNX_KELT_ITERM* iterm) { return tied(iterm) && iterm->is_inverted(); }
bool driven(const GNX_KELT_ITERM* iterm) { return in_use(iterm) && !tied(iterm); }
bool has_fanout(const GNX_KELT_OTERM* oterm) { return oterm != nullptr && oterm->has_fanout(); }
// The term must be non-null, since it is dereferenced without a check.
void float_term(GNX_KELT_ITERM* iterm) { iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING); }

bool range_fits(std::uint32_t first, std::uint32_t last, std::uint32_t n, bool zero_never_fits)
{
    // Example: with first 0, last 7 and n 3, 7 >> 2 is 1, so the range fits. With n 4, 7 >> 3 is
    // 0, so it fails. The & 31 keeps the shift in range, so n 0 shifts by 31.
    if (zero_never_fits && n == 0) return false;
    if (first == last && n == 1) return true;
    return ((last - first) >> ((n - 1) & 31u)) == 1;
}

bool range_spans(std::uint32_t first, std::uint32_t last, std::uint32_t n)
{
    // Example: first 4, last 4 with n 0 spans. With n 1 the shift gives 0 >> 0 = 0, not 1, so it
    // fails.
    if (first == last && n == 0) return true;
    return ((last - first) >> ((n - 1) & 31u)) == 1;
}

std::string check_name(const GNX_KELT_WYSIWYG* atom)
{
    std::string name;
    // The unit name comes first, then the short path. The display name covers both an empty result
    // and a missing instance name.
    if (const HDB_INSTANCE_NAME* iname = atom->get_instance_name()) {
        name = iname->get_unit_name();
        if (name.empty()) name = iname->get_short_hpath(0);
    }
    if (name.empty()) name = gnx_kelt_wys_get_node_display_name(atom);
    return name;
}

std::string name_of(const GNX_KELT_WYSIWYG* atom, NAME_FORM form)
{
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    switch (form) {
    case NAME_FORM::UNIT:
        return iname == nullptr ? std::string() : std::string(iname->get_unit_name());
    case NAME_FORM::CHECK:
        return check_name(atom);
    case NAME_FORM::SHORT_PATH: {
        std::string path = iname == nullptr ? std::string() : iname->get_short_hpath(0);
        return path.empty() ? gnx_kelt_wys_get_node_display_name(atom) : path;
    }
    case NAME_FORM::PATH_OR_UNIT: {
        // Unlike SHORT_PATH, this form never falls back to the display name.
        if (iname == nullptr) return std::string();
        std::string path = iname->get_short_hpath(0);
        return path.empty() ? std::string(iname->get_unit_name()) : path;
    }
    case NAME_FORM::DISPLAY:
        break;
    }
    // DISPLAY, and any value outside the listed cases, ends here.
    return gnx_kelt_wys_get_node_display_name(atom);
}

void post_direct(MSG_POST* msg, const GNX_KELT_WYSIWYG* atom)
{
    // Taking ownership first deletes the message on every path, after posting. A null message
    // returns before any location is added.
    std::unique_ptr<MSG_POST> owned(msg);
    if (owned == nullptr) return;
    gnx_add_msg_location(owned.get(), atom);
    owned->post();
}

bool connectivity_off(const GNX_KELT_WYSIWYG* atom)
{
    // An absent option compares unequal, so checking stays on unless the option says off.
    return equals(read_param(atom, "CONNECTIVITY_CHECKING"), WYS_DV_OFF);
}

}  // namespace gnx_kelt_legality
