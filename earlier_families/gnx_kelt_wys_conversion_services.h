#pragma once
// The services the conversions between device families reach through one
// process-wide table: the legality check of the target family, the parameter
// processing, the creation of the new atom and the deletion of a new atom a
// conversion does not return.
//
// The production table calls the library's own operations:
//   - check_legality: GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param;
//   - process_parameters: GNX_KELT_WYS_PROCESS_PARAM::process_parameters;
//   - create_atom: the typed constructor of the class wanted (see
//     GNX_KELT_WYS_CONVERSION_CLASS), or for a plain atom the factory with
//     the default segment and an empty path;
//   - delete_atom: delete.
// For earlier-family atoms (types from 10000) the check entry refuses the
// atom (false, a debug line) before the type dispatch, the processing stops in
// that dispatch ("Unsupported WYSIWYG!") and every creation stops in the atom
// base ("Unrecognized wysiwyg type."): these atoms exist only as loaded
// objects, so in production a conversion that checks or creates one never
// completes. Tests install a table of their own for one test; the per-test
// reset of the switch caches puts the production table back.
//
// The conversions' shared internal errors carry the module "GNX_KELT" and the
// unit "gnx_kelt_wys_add_tolv" (GNX_KELT_ADD_TOLV_ASSERT_TEXT).

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_add_tolv_unit.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_devices/dev_family_manager.h>

#include <cstdint>
#include <functional>

class HDB_INSTANCE_NAME;
class HDB_NAMESPACE;

// The class of a new atom.
enum class GNX_KELT_WYS_CONVERSION_CLASS : std::uint8_t
{
    OF_TYPE,  // the class loading gives the type (gnx_kelt_wys_conversion_class_of_type)
    PLAIN,    // the atom base, made by the factory
    DVN_PLL,
    DLL,
    MAC_MULT,
    MAC_OUT,
    DVN_IO,
    CRCBLOCK,
    RUBLOCK,
    TSDBLOCK,
};

// The class that loading gives atoms of the type (the type sets of
// gnx_kelt_earlier_classes.h): the PLL atom for its nine types, the DSP
// multiplier or output block for their sixteen, the DLL, the CRC,
// remote-update and temperature-sensing blocks, the I/O atom for 10302 and
// 10507; a plain atom for any other type. Never OF_TYPE.
GNX_KELT_WYS_CONVERSION_CLASS gnx_kelt_wys_conversion_class_of_type(GNX_WYSIWYG_TYPE type);

struct GNX_KELT_WYS_CONVERSION_SERVICES
{
    std::function<bool(GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family)> check_legality;
    std::function<bool(GNX_KELT_WYSIWYG* atom, HDB_NAMESPACE* cap_inst)> process_parameters;
    // `wanted` is never OF_TYPE here: the services resolve it first.
    std::function<GNX_KELT_WYSIWYG*(HDB_INSTANCE_NAME* iname, GNX_WYSIWYG_TYPE type,
                                    GNX_KELT_WYS_CONVERSION_CLASS wanted)>
        create_atom;
    std::function<void(GNX_KELT_WYSIWYG* atom)> delete_atom;
};

// The production table.
GNX_KELT_WYS_CONVERSION_SERVICES gnx_kelt_wys_production_conversion_services();
// Test-only: puts `services` in place until the next reset of the switch
// caches (sw_clear_first_use_caches, which every test's reset runs).
void gnx_kelt_wys_install_conversion_services_for_tests(GNX_KELT_WYS_CONVERSION_SERVICES services);

// The operations of the table in place.
bool gnx_kelt_wys_conversion_check_legality(GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family);
bool gnx_kelt_wys_conversion_process_parameters(GNX_KELT_WYSIWYG* atom, HDB_NAMESPACE* cap_inst);
// A new atom of the type for the instance name, of the class wanted (OF_TYPE
// resolved by the type). Null only when the table's creation gives none.
GNX_KELT_WYSIWYG* gnx_kelt_wys_conversion_create_atom(HDB_INSTANCE_NAME* iname, GNX_WYSIWYG_TYPE type,
                                                      GNX_KELT_WYS_CONVERSION_CLASS wanted);
// Frees a new atom that the conversion does not return (null: nothing).
void gnx_kelt_wys_conversion_delete_atom(GNX_KELT_WYSIWYG* atom);

// "Replace T": a new atom of `type` (the class of the type) for the old
// atom's instance name, holding every connection of the old atom, which stays
// in place without any. Like gnx_kelt_wys_replace_wysiwyg_type it copies no
// mode and leaves the converted flag clear. Internal errors "old_wys != 0",
// "iname != 0".
GNX_KELT_WYSIWYG* gnx_kelt_wys_conversion_replace_type(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);
