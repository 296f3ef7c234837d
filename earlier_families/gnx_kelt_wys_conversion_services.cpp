/*
 * Routes each conversion step through one process-wide table of services. Each public operation
 * fetches the table in place: an installed test table if there is one, otherwise a production
 * table built once on first use. Production creation picks a typed constructor by conversion class
 * and falls back to the factory. Creation resolves OF_TYPE through the type-to-class lookup before
 * it calls the table, and a hook on the switch-cache reset drops any test table.
 */
#include "gnx_kelt_wys_conversion_services.h"

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_earlier_classes.h"
#include "gnx_kelt_wys_factory.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_param_check.h"

#include <orvo_files/fio_path.h>
#include <orvo_memory/mem_segment.h>
#include <orvo_switches/sw_switches.h>

#include <optional>
#include <utility>

namespace {

GNX_KELT_WYSIWYG* conversion_create_production(HDB_INSTANCE_NAME* iname, GNX_WYSIWYG_TYPE type,
                                               GNX_KELT_WYS_CONVERSION_CLASS wanted)
{
    using CLASS = GNX_KELT_WYS_CONVERSION_CLASS;
    // OF_TYPE is resolved by gnx_kelt_wys_conversion_create_atom before this is reached. It is
    // listed with PLAIN, so it would also take the factory path.
    switch (wanted) {
    case CLASS::DVN_PLL: return new GNX_KELT_WYSIWYG_DVN_PLL(iname, type);
    case CLASS::DLL: return new GNX_KELT_WYSIWYG_DLL(iname, type);
    case CLASS::MAC_MULT: return new GNX_KELT_WYSIWYG_MAC_MULT(iname, type);
    case CLASS::MAC_OUT: return new GNX_KELT_WYSIWYG_MAC_OUT(iname, type);
    case CLASS::DVN_IO: return new GNX_KELT_WYSIWYG_DVN_IO(iname, type);
    case CLASS::CRCBLOCK: return new GNX_KELT_WYSIWYG_CRCBLOCK(iname, type);
    case CLASS::RUBLOCK: return new GNX_KELT_WYSIWYG_RUBLOCK(iname, type);
    case CLASS::TSDBLOCK: return new GNX_KELT_WYSIWYG_TSDBLOCK(iname, type);
    case CLASS::OF_TYPE:
    case CLASS::PLAIN: break;
    }
    return GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(mem_get_default_segment(), type, iname, FIO_PATH());
}

// The table in place; empty means the production table.
std::optional<GNX_KELT_WYS_CONVERSION_SERVICES>& conversion_test_services()
{
    // This is a function-local static, so it exists on first call whatever the order of static
    // initialization across files.
    static std::optional<GNX_KELT_WYS_CONVERSION_SERVICES> services;
    return services;
}

// The comma expression makes the registration run while this namespace-scope constant is
// initialized; the stored true is not read in this file. Each later reset of the switch caches
// empties the test table, so later lookups return to production.
const bool s_conversion_services_reset =
    (sw_register_first_use_cache([] { conversion_test_services().reset(); }), true);

const GNX_KELT_WYS_CONVERSION_SERVICES& conversion_services()
{
    // Built on the first call and kept for the process. An installed test table takes priority
    // without rebuilding this one.
    static const GNX_KELT_WYS_CONVERSION_SERVICES production = gnx_kelt_wys_production_conversion_services();
    const auto& installed = conversion_test_services();
    return installed ? *installed : production;
}

}  // namespace

GNX_KELT_WYS_CONVERSION_CLASS gnx_kelt_wys_conversion_class_of_type(GNX_WYSIWYG_TYPE type)
{
    using CLASS = GNX_KELT_WYS_CONVERSION_CLASS;
    // The type sets that loading holds each class to.
    if (gnx_kelt_earlier_types_hold(static_cast<const GNX_KELT_WYSIWYG_DVN_PLL*>(nullptr), type)) return CLASS::DVN_PLL;
    // Each check runs only when every earlier set refused the type, so the first set holding the
    // type decides. A type held by none of them ends as PLAIN.
    if (gnx_kelt_earlier_types_hold(static_cast<const GNX_KELT_WYSIWYG_MAC_MULT*>(nullptr), type)) return CLASS::MAC_MULT;
    if (gnx_kelt_earlier_types_hold(static_cast<const GNX_KELT_WYSIWYG_MAC_OUT*>(nullptr), type)) return CLASS::MAC_OUT;
    if (gnx_kelt_earlier_types_hold(static_cast<const GNX_KELT_WYSIWYG_DLL*>(nullptr), type)) return CLASS::DLL;
    if (gnx_kelt_earlier_types_hold(static_cast<const GNX_KELT_WYSIWYG_CRCBLOCK*>(nullptr), type)) return CLASS::CRCBLOCK;
    if (gnx_kelt_earlier_types_hold(static_cast<const GNX_KELT_WYSIWYG_RUBLOCK*>(nullptr), type)) return CLASS::RUBLOCK;
    if (gnx_kelt_earlier_types_hold(static_cast<const GNX_KELT_WYSIWYG_TSDBLOCK*>(nullptr), type)) return CLASS::TSDBLOCK;
    if (gnx_kelt_earlier_types_hold(static_cast<const GNX_KELT_WYSIWYG_DVN_IO*>(nullptr), type)) return CLASS::DVN_IO;
    return CLASS::PLAIN;
}

GNX_KELT_WYS_CONVERSION_SERVICES gnx_kelt_wys_production_conversion_services()
{
    GNX_KELT_WYS_CONVERSION_SERVICES services;
    services.check_legality = [](GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family) {
        return GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(atom, family);
    };
    services.process_parameters = [](GNX_KELT_WYSIWYG* atom, HDB_NAMESPACE* cap_inst) {
        return GNX_KELT_WYS_PROCESS_PARAM::process_parameters(atom, cap_inst);
    };
    services.create_atom = conversion_create_production;
    // Plain delete; gnx_kelt_wys_conversion_delete_atom filters out null before any table's
    // deleter is called.
    services.delete_atom = [](GNX_KELT_WYSIWYG* atom) { delete atom; };
    return services;
}

void gnx_kelt_wys_install_conversion_services_for_tests(GNX_KELT_WYS_CONVERSION_SERVICES services)
{
    // Replaces any table installed earlier; it stays until the next switch-cache reset.
    conversion_test_services() = std::move(services);
}

bool gnx_kelt_wys_conversion_check_legality(GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family)
{
    return conversion_services().check_legality(atom, family);
}

bool gnx_kelt_wys_conversion_process_parameters(GNX_KELT_WYSIWYG* atom, HDB_NAMESPACE* cap_inst)
{
    return conversion_services().process_parameters(atom, cap_inst);
}

GNX_KELT_WYSIWYG* gnx_kelt_wys_conversion_create_atom(HDB_INSTANCE_NAME* iname, GNX_WYSIWYG_TYPE type,
                                                      GNX_KELT_WYS_CONVERSION_CLASS wanted)
{
    // Resolving here, before the table, means neither the production nor a test creation ever
    // receives OF_TYPE. For example, OF_TYPE with type 10302 reaches the table as DVN_IO.
    if (wanted == GNX_KELT_WYS_CONVERSION_CLASS::OF_TYPE) wanted = gnx_kelt_wys_conversion_class_of_type(type);
    return conversion_services().create_atom(iname, type, wanted);
}

void gnx_kelt_wys_conversion_delete_atom(GNX_KELT_WYSIWYG* atom)
{
    // Null is filtered here, so a table's deleter never receives it.
    if (atom != nullptr) conversion_services().delete_atom(atom);
}

GNX_KELT_WYSIWYG* gnx_kelt_wys_conversion_replace_type(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    // The class follows from the new type, not from the old atom's class.
    GNX_KELT_WYSIWYG* new_wys = gnx_kelt_wys_conversion_create_atom(iname, type, GNX_KELT_WYS_CONVERSION_CLASS::OF_TYPE);
    // Connections move only after creation, so the new atom exists first. The old atom keeps its
    // place with no connections.
    GNX_KELT_WYSIWYG::transfer_connection_from_src_wys(new_wys, old_wys);
    return new_wys;
}
