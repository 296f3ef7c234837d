// The test-only parameter check of the earlier transceiver atoms.

#include "gnx_kelt_wys_hidden_params.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>

#include <optional>
#include <string>

// This is the unit name given to this file's internal-error reports.
#define GNX_KELT_HIDDEN_PARAMS_SOURCE_NAME "gnx_kelt_wys_hidden_params"

bool gnx_kelt_check_hidden_params(GNX_KELT_WYSIWYG* atom, const char* const* names, const char* const* values,
                                  int count)
{
    // The count test comes before the null tests, so a zero count returns true even with null
    // arguments.
    if (count <= 0) return true;
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_HIDDEN_PARAMS_SOURCE_NAME, "kelt_wysiwyg != 0");
    if (names == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_HIDDEN_PARAMS_SOURCE_NAME, "param_names != 0 || count <= 0");

    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    const std::string unit_name = iname != nullptr ? iname->get_unit_name() : std::string();
    bool result = true;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> option = gnx_kelt_legality::read_param(atom, names[i]);
        // A parameter whose option is not present is never in use.
        if (!option.has_value()) continue;
        // With no value array, or a null entry in it, the option's presence alone counts as in
        // use.
        const char* value = values != nullptr ? values[i] : nullptr;
        if (value != nullptr && !gnx_kelt_legality::equals(*option, value)) continue;
        // One message is posted per parameter in use. The loop continues, so every offending
        // parameter is reported.
        MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_test_only_param_not_allowed(unit_name, names[i]);
        gnx_add_msg_location(msg, atom);
        GNX_KELT_WYSIWYG::post_msg(&msg);
        result = false;
    }
    return result;
}
