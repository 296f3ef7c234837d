// The check-and-process entry of an atom's parameters.

#include "gnx_kelt_wys_param_check.h"

#include "gnx_kelt_rbcgen.h"
#include "gnx_kelt_wys_dispatch_guard.h"
#include "gnx_kelt_wysiwyg.h"
#include "wys_param_holder.h"

#include <memory>

bool gnx_kelt_check_and_process_wysiwyg_parameters(GNX_KELT_WYSIWYG* atom, MSG_LOCATION_SCHEMA* schema,
                                                   DEV_FAMILY_ENUM family, HDB_NAMESPACE* cap_inst,
                                                   HDB_NAMESPACE* flat_namespace, bool skip_legality,
                                                   bool option_lookup_flag)
{
    // Before the holder: making one reads the type's vocabulary, which an
    // earlier-family type does not have.
    if (gnx_kelt_wys_refuse_earlier_family_atom(atom, "parameter check and processing")) return false;
    const std::unique_ptr<WYS_PARAM_HOLDER> holder(gnx_kelt_create_param_holder(atom, schema, option_lookup_flag));
    if (!skip_legality) {
        if (holder == nullptr) return false;
        if (!GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(atom, family)) return false;
    }
    const bool held = gnx_kelt_wys_process_param_holder(atom, holder.get());
    // A parameter-holding atom that got no holder keeps stale parameters:
    // report that as a failure rather than as success.
    const bool holder_missing = holder == nullptr && atom->cast_to_wysiwyg_generic() != nullptr;
    GNX_KELT_WYS_PROCESS_PARAM::set_flat_namespace(flat_namespace);
    const bool processed = GNX_KELT_WYS_PROCESS_PARAM::process_parameters(atom, cap_inst);
    const bool rules_passed = gnx_kelt_rbcgen_check_params(atom);
    return held && !holder_missing && processed && rules_passed;
}
