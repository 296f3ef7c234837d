/*
 * Out-of-line helpers for the earlier families' processing. They read an atom's options as on/off
 * flags, numbers or strict booleans, read a boolean derived project setting, and get the
 * instance's unit name. One helper posts a message with the atom's locations. The three option
 * readers go through the instance name of the atom or through gnx_kelt_earlier_option, and they
 * compare texts without regard to letter case.
 */
#include "gnx_kelt_wys_earlier_util.h"

#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_device_util.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>

#include <string>

bool gnx_kelt_earlier_on_off(const GNX_KELT_WYSIWYG* atom, const char* param, const char* default_text)
{
    std::string text;
    // The option's text, or default_text when the option is missing, is written into text.
    gnx_kelt_wys_get_iname_string_param_or_default(text, atom->get_instance_name(), param, default_text);
    return gnx_kelt_earlier_same_text(text.c_str(), WYS_DV_ON);
}

// An absent option or a text that gives no parsed value falls back to 0 through value_or.
int gnx_kelt_earlier_number(const GNX_KELT_WYSIWYG* atom, const char* param)
{
    return gnx_kelt_wys_parse_int(gnx_kelt_earlier_option(atom, param)).value_or(0);
}

GNX_KELT_EARLIER_BOOL gnx_kelt_earlier_strict_bool(const GNX_KELT_WYSIWYG* atom, const char* param)
{
    const char* text = gnx_kelt_earlier_option(atom, param);
    // The absence test comes first, so a missing option gives FALSE_VALUE before any text is
    // compared.
    if (text == nullptr || gnx_kelt_earlier_same_text(text, WYS_DV_FALSE)) return GNX_KELT_EARLIER_BOOL::FALSE_VALUE;
    if (gnx_kelt_earlier_same_text(text, WYS_DV_TRUE)) return GNX_KELT_EARLIER_BOOL::TRUE_VALUE;
    return GNX_KELT_EARLIER_BOOL::OTHER;
}

bool gnx_kelt_earlier_setting_on(const HDB_OPTION_INTERFACE* options, std::int32_t number)
{
    bool on = false;
    // on stays false unless a derived option is found and its get_value writes into it.
    if (const HDB_DERIVED_OPTION* option = HDB_DERIVED_OPTION::get_single_option(options, number, true))
        option->get_value(on);
    return on;
}

std::string gnx_kelt_earlier_unit_name(const GNX_KELT_WYSIWYG* atom)
{
    const HDB_INSTANCE_NAME* name = atom->get_instance_name();
    // A missing instance name gives an empty string instead of a dereference.
    return name != nullptr ? std::string(name->get_unit_name()) : std::string();
}

void gnx_kelt_earlier_post(GNX_KELT_WYSIWYG* atom, MSG_POST* message)
{
    gnx_add_msg_location(message, atom);
    // post_msg takes a MSG_POST**, so the address of the local pointer is passed.
    GNX_KELT_WYSIWYG::post_msg(&message);
}
