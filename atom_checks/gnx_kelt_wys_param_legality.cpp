// The table-driven parameter check of the legality visitor, its reporters,
// the text of a legal-value list and the visitor's default visit.

#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_common/gen_util.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_testhooks/tst_hooks.h>
#include <orvo_typemap/dbs_translator.h>

#include <optional>
#include <string>

namespace {

// The last type the default visit reported, for the process; set on first use.
std::optional<GNX_WYSIWYG_TYPE> s_last_type_reported;
// Whenever this cache's callback runs, the remembered type is emptied, so visit_default seeds it
// again on its next call.
const SW_FIRST_USE_CACHE s_last_type_reported_cache([] { s_last_type_reported.reset(); });

// Posts at the atom through the atom message list.
void post_at(MSG_POST* msg, const GNX_KELT_WYSIWYG* atom)
{
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

const char* nonnull_text(const char* text) { return text == nullptr ? "" : text; }

// Write-back happens only in regression-test mode and when the test value GNX_KELT_WYS_PARAMS
// reads "ON" in any letter case.
bool write_back_requested()
{
    if (!tst_is_regtest_mode()) return false;
    std::string value;
    return tst_get_value(TST_GENERAL_SECTION, "GNX_KELT_WYS_PARAMS", value) && gen_stricmp(value.c_str(), "ON") == 0;
}

// For callers that rely on the type's mode-select records holding the bit; a missing record is an
// internal error rather than a null reference.
const GNX_WYSIWYG_MODESEL_PORT& existing_mode_select_entry(const GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_BITS_ENUM bit)
{
    const GNX_WYSIWYG_MODESEL_PORT* entry = gnx_kelt_wys_find_mode_select_entry(atom, bit);
    GNX_KELT_ASSERT_TEXT(entry != nullptr, "mode_select_entry != 0 (no mode-select record has the mode bit)");
    return *entry;
}

}  // namespace

// Puts the default first, then every value but the last separated by commas, then " or " and the
// last value. With default "OFF" and values A, B, C this gives "OFF, A, B or C". With no default
// and values X, Y it gives "X or Y", because the separators are skipped while the list is empty.
std::string gnx_kelt_wys_format_legal_values(const WYS_PARAM& param)
{
    GNX_KELT_ASSERT_TEXT(param.number_of_values > 0, "(*wys_param).number_of_values > 0");
    std::string list = nonnull_text(param.default_value);
    for (std::int32_t i = 0; i + 1 < param.number_of_values; ++i) {
        if (!list.empty()) list += ", ";
        list += param.legal_values[i].value_name;
    }
    if (!list.empty()) list += " or ";
    list += param.legal_values[param.number_of_values - 1].value_name;
    return list;
}

// A linear scan that returns the first record with the bit, in table order.
const GNX_WYSIWYG_MODESEL_PORT* gnx_kelt_wys_find_mode_select_entry(const GNX_KELT_WYSIWYG* atom,
                                                                    GNX_WYSIWYG_BITS_ENUM bit)
{
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    const GNX_WYSIWYG_MODESEL_PORT* entries = WYS_INFO::get_modesel_port(type, DEV_PHYS_IMPL_DEFAULT);
    const std::int32_t size = WYS_INFO::get_modesel_port_size(type, DEV_PHYS_IMPL_DEFAULT);
    for (std::int32_t i = 0; i < size; ++i)
        if (entries[i].mode_bit == bit) return &entries[i];
    return nullptr;
}

void gnx_kelt_wys_walk_enum_params(const GNX_KELT_WYSIWYG* atom, const WYS_ENUM_PARAM_SINK& sink)
{
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    const WYS_PARAM* params = WYS_INFO::get_params(type, DEV_PHYS_IMPL_DEFAULT);
    const std::int32_t size = WYS_INFO::get_params_size(type, DEV_PHYS_IMPL_DEFAULT);

    for (std::int32_t p = 0; p < size; ++p) {
        const WYS_PARAM& param = params[p];
        if (param.number_of_values <= 0) continue;
        const char* default_value = nonnull_text(param.default_value);
        // The option name is taken from the first value record, so every record of a parameter is
        // expected to carry the same name.
        const char* value = gnx_kelt_wys_get_instance_option(atom, param.legal_values[0].param_name, 1);
        if (value == nullptr || *value == '\0') {
            // A missing or empty value reaches the sink only when the parameter has no default;
            // with a default it is accepted silently.
            if (*default_value == '\0') sink(param, value, nullptr);
            continue;
        }
        // A value equal to the default never reaches the sink, so the default's value record never
        // sets a mode bit here.
        if (gen_stricmp(value, default_value) == 0) continue;

        const GNX_WYSIWYG_MODESEL_PORT* match = nullptr;
        // Stops at the first value name that matches in any letter case.
        for (std::int32_t v = 0; v < param.number_of_values && match == nullptr; ++v)
            if (gen_stricmp(value, param.legal_values[v].value_name) == 0) match = &param.legal_values[v];
        sink(param, value, match);
    }
}

// Collects in a mode the bits of every matched value. A null match becomes a missing-value report
// when the value is null or empty, and a bad-value report otherwise; both clear m_legal.
GNX_WYSIWYG_MODE GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_param_values(GNX_KELT_WYSIWYG* atom)
{
    GNX_WYSIWYG_MODE mode;
    // Whether to write back is decided once per call, not for each parameter.
    const bool write_back = write_back_requested();
    gnx_kelt_wys_walk_enum_params(atom, [&](const WYS_PARAM& param, const char* value,
                                            const GNX_WYSIWYG_MODESEL_PORT* match) {
        if (match == nullptr) {
            if (value == nullptr || *value == '\0')
                report_missing_param(atom, param);
            else
                report_bad_param(atom, value, param);
            return;
        }
        if (write_back) {
            const std::string text = gnx_kelt_wys_get_node_display_name(atom) + " PARAM " + match->param_name +
                                     " = " + match->value_name;
            tst_set_value(TST_GENERAL_SECTION, "GNX_KELT_WYS_PARAMS", text);
        }
        // A record whose bit is GNX_WYSIWYG_NUM_BITS is a legal value that sets no bit.
        if (match->mode_bit != GNX_WYSIWYG_NUM_BITS) mode.set(match->mode_bit);
    });
    return mode;
}

// The message names the option from the first value record and lists the legal values; the atom
// then counts as illegal.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::report_missing_param(GNX_KELT_WYSIWYG* atom, const WYS_PARAM& param)
{
    post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_missing_param(gnx_kelt_wys_get_node_display_name(atom),
                                                              param.legal_values[0].param_name,
                                                              gnx_kelt_wys_format_legal_values(param)),
            atom);
    m_legal = false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::report_bad_param(GNX_KELT_WYSIWYG* atom, const char* value,
                                                        const WYS_PARAM& param)
{
    post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param(gnx_kelt_wys_get_node_display_name(atom),
                                                          param.legal_values[0].param_name, value,
                                                          gnx_kelt_wys_format_legal_values(param)),
            atom);
    m_legal = false;
}

// Posts the required-value or extra-value message for the record holding the bit, with a null
// reason shown as empty text; either way the atom is illegal.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::report_mode_select_value(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_BITS_ENUM bit,
                                                                const char* reason, bool required)
{
    const GNX_WYSIWYG_MODESEL_PORT& entry = existing_mode_select_entry(atom, bit);
    const std::string name = gnx_kelt_wys_get_node_display_name(atom);
    const char* why = nonnull_text(reason);
    post_at(required ? gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_required_param_value(name, entry.param_name,
                                                                                entry.value_name, why)
                     : gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_extra_param_value(name, entry.param_name,
                                                                             entry.value_name, why),
            atom);
    m_legal = false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::report_extra_param_value(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_BITS_ENUM bit,
                                                                const char* reason)
{
    report_mode_select_value(atom, bit, reason, false);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::report_required_param_value(GNX_KELT_WYSIWYG* atom,
                                                                   GNX_WYSIWYG_BITS_ENUM bit, const char* reason)
{
    report_mode_select_value(atom, bit, reason, true);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::require_one_of_mode_bits(GNX_KELT_WYSIWYG* atom,
                                                                const GNX_WYSIWYG_MODE& mode,
                                                                GNX_WYSIWYG_BITS_ENUM first,
                                                                GNX_WYSIWYG_BITS_ENUM second, const char* reason)
{
    // Passes when either bit is set. Otherwise the message lists both value names as "X, or Y"
    // under the second record's parameter name, and the atom is illegal.
    if (mode.test(first) || mode.test(second)) return;
    const GNX_WYSIWYG_MODESEL_PORT& first_entry = existing_mode_select_entry(atom, first);
    const GNX_WYSIWYG_MODESEL_PORT& second_entry = existing_mode_select_entry(atom, second);
    const std::string list = std::string(first_entry.value_name) + ", " + "or " + second_entry.value_name;
    post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_required_param_value(gnx_kelt_wys_get_node_display_name(atom),
                                                                     second_entry.param_name, list,
                                                                     nonnull_text(reason)),
            atom);
    m_legal = false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_default(GNX_KELT_WYSIWYG* atom)
{
    // Seeded with the largest type on first use, so an atom of that type is never reported here.
    if (!s_last_type_reported) s_last_type_reported = dsym_get_max_gnx_wysiwyg_type();
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    // Only a change of type prints again: a run of atoms of one type prints once, while types that
    // alternate print on every visit. m_legal is never touched, so these types pass legality.
    if (type == *s_last_type_reported) return;
    gnx_kelt_debug_print(2, "ADD Legality checking is not implemented for this kelt wysiwyg (GNX_WYSIWYG_TYPE = %s)",
                         DBS_TRANSLATOR().get_debug_string_name(type));
    s_last_type_reported = type;
}
