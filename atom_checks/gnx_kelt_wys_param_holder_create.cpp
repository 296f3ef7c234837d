// Building an atom's parameter holder from its instance options, and the
// check of hidden parameters.

#include "gnx_kelt_wys_param_check.h"

#include "gnx_kelt_wys_legality_toolkit.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wysiwyg.h"
#include "wys_param_holder.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_switches/sw_switches.h>

#include <cstring>
#include <memory>

namespace {

// The unit name of the atom's instance name; "" without one.
const char* unit_name_of(const GNX_KELT_WYSIWYG* atom)
{
    // Returns a pointer to the literal "" rather than null; set_holder_param later asserts that
    // this name is not empty.
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    return iname == nullptr ? "" : iname->get_unit_name();
}


}  // namespace

// Returns null both when the atom has no instance name and when the option is absent, so callers
// cannot tell the two cases apart.
const char* gnx_kelt_wys_get_instance_option(const GNX_KELT_WYSIWYG* atom, const char* name, int mode)
{
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    if (iname == nullptr) return nullptr;
    const HDB_OPTION* option = HDB_PARAMETER::get_option(iname, name, mode);
    return option == nullptr ? nullptr : option->get_value_str();
}

// The holder is held by unique_ptr, so it is freed when any parameter fails. The loop does not
// stop at a failure, so every bad parameter is reported before null is returned.
WYS_PARAM_HOLDER* gnx_kelt_create_param_holder(GNX_KELT_WYSIWYG* atom, MSG_LOCATION_SCHEMA*, bool option_lookup_flag)
{
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    auto holder = std::make_unique<WYS_PARAM_HOLDER>(type, DEV_PHYS_IMPL_DEFAULT);
    const int mode = option_lookup_flag ? 1 : 5;
    bool ok = true;
    // The support list ends with WYS_PARAM_TYPE_NONE; parameters without an option are never set.
    for (const WYS_PARAM_TYPE* param = WYS_INFO::get_param_support_list(type, DEV_PHYS_IMPL_DEFAULT);
         *param != WYS_PARAM_TYPE_NONE; ++param) {
        const char* name = WYS_INFO::get_string_for_param_type(type, *param, DEV_PHYS_IMPL_DEFAULT);
        const char* value = gnx_kelt_wys_get_instance_option(atom, name, mode);
        if (value == nullptr) continue;  // the holder answers with the default
        if (!gnx_kelt_wys_set_holder_param(holder.get(), atom, *param, value)) ok = false;
    }
    // Ownership passes to the caller only when every stored value was legal and passed the hidden
    // check.
    return ok ? holder.release() : nullptr;
}

bool gnx_kelt_wys_set_holder_param(WYS_PARAM_HOLDER* holder, GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE param,
                                   const char* value)
{
    // Per the declaration, an invalid value leaves the default in the holder; any result other
    // than okay or invalid value is an internal error.
    const WYS_PARAM_HOLDER_RESULT param_holder_result = holder->impl().set_param(param, value);
    GNX_KELT_ASSERT_TEXT(param_holder_result == WYS_PARAM_HOLDER_RESULT_OKAY ||
                             param_holder_result == WYS_PARAM_HOLDER_RESULT_INVALID_VALUE,
                         "param_holder_result == WYS_PARAM_HOLDER_RESULT_OKAY || param_holder_result == "
                         "WYS_PARAM_HOLDER_RESULT_INVALID_VALUE");
    // The hidden check runs on what the holder now stores, so an invalid value is judged at its
    // default.
    const bool hidden_ok = gnx_kelt_wys_check_hidden_param(holder, atom, param);
    // A hidden parameter that failed its check already posted 14125, so 14024 is posted only when
    // the hidden check passed.
    if (hidden_ok && param_holder_result == WYS_PARAM_HOLDER_RESULT_INVALID_VALUE) {
        const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
        const char* unit_name = unit_name_of(atom);
        gnx_kelt_legality::post_direct(gnx_kelt_new_msg_e_gnx_kelt_illegal_wysiwyg_parameter(
                     WYS_INFO::get_string_for_param_type(type, param, DEV_PHYS_IMPL_DEFAULT), unit_name, value,
                     WYS_INFO::get_param_valid_value_desc(type, param, DEV_PHYS_IMPL_DEFAULT)),
                 atom);
        // The message is posted before this assertion, which then demands that the atom had a unit
        // name.
        GNX_KELT_ASSERT_TEXT(*unit_name != '\0', "Could not retrieve wysiwyg name");
    }
    // True only when the value was stored as given and the hidden check passed.
    return param_holder_result == WYS_PARAM_HOLDER_RESULT_OKAY && hidden_ok;
}

bool gnx_kelt_wys_check_hidden_param(WYS_PARAM_HOLDER* holder, GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE param)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "wys != NULL");
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    // Parameters that are not hidden always pass.
    if (!WYS_INFO::get_param_hidden_flag(type, param, DEV_PHYS_IMPL_DEFAULT)) return true;

    // The stored value is compared with the vocabulary's default, as an integer or a string; any
    // other data type is an internal error.
    bool at_default = false;
    switch (WYS_INFO::get_param_data_type(type, param, DEV_PHYS_IMPL_DEFAULT)) {
    case WYS_PARAM_DATA_INTEGER: {
        int value = 0;
        // The getter's answer is ignored; value starts at 0, which then stands in for the stored
        // value if nothing is written.
        holder->impl().get_param_int(param, &value);
        at_default = value == WYS_INFO::get_param_default_int(type, param, DEV_PHYS_IMPL_DEFAULT);
        break;
    }
    case WYS_PARAM_DATA_STRING: {
        std::string value;
        holder->impl().get_param_str(param, &value);
        at_default = value == WYS_INFO::get_param_default_str(type, param, DEV_PHYS_IMPL_DEFAULT);
        break;
    }
    default: GNX_KELT_INTERNAL_ERROR("Unexpected WYS_PARAM_DATA_TYPE");
    }
    if (at_default) return true;
    // The vocabulary names a switch for each hidden parameter (default off); with it on, a
    // non-default value is allowed.
    if (cfg_is_on(WYS_INFO::get_param_hidden_ini_name(type, param, DEV_PHYS_IMPL_DEFAULT), false)) return true;

    // Otherwise the parameter is reported as disabled, naming the parameter and the unit (empty
    // without an instance name), and the check fails.
    gnx_kelt_legality::post_direct(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_disabled(
                 WYS_INFO::get_string_for_param_type(type, param, DEV_PHYS_IMPL_DEFAULT), unit_name_of(atom)),
             atom);
    return false;
}
