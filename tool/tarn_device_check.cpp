/*
 * Checks that the device and family named in the project's settings agree with the compiled
 * design, and on success stamps the family on the facade and the chip entry. The values to check
 * start as the compiled device and the cap instance's family option. Non-empty settings values,
 * read under a read lock, override them. A known part's own family then overrides any family given
 * by name. The device must then be installed or be "AUTO", must match the compiled part, and the
 * families must match.
 */
#include "tarn_framework.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_common/gen_util.h>
#include <orvo_devices/dev_part_manager.h>
#include <orvo_devstrings/dstr_strings.h>
#include <orvo_files/fio_path.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>

#include <memory>
#include <string>

namespace {

// Used as keys into the settings; the family key is also used for the cap instance's option.
constexpr int k_assignment_device = 687;
constexpr int k_assignment_family = 381;

}  // namespace

bool check_device_and_family(CMP_FACADE* facade)
{
    GNX_CHIP_DB_ENTRY* chip_entry = vlcu_get_chip_entry(facade);
    TARN_ASSERT(chip_entry != NULL);
    TARN_ASSERT(chip_entry->get_chip() != NULL);
    TARN_ASSERT(chip_entry->get_chip()->get_device() != NULL);
    HDB_NAMESPACE* cap_inst = facade->get_cap_instance();
    TARN_ASSERT(cap_inst != NULL);

    const std::string compiled_device = chip_entry->get_device_name();
    DEV_FAMILY_ENUM compiled_family = chip_entry->get_user_family_enum();
    std::string device_to_check = compiled_device;

    const HDB_DERIVED_OPTION* family_opt = HDB_DERIVED_OPTION::get_single_option(cap_inst, k_assignment_family, true);
    TARN_ASSERT(family_opt != 0);
    std::string family_to_check;
    family_opt->get_value(family_to_check);

    // Built only to name the file in the debug print.
    FIO_PATH settings_path;
    settings_path.set_directory(facade->get_project_directory_fullpath());
    settings_path.set_base_name(cap_inst->get_name());
    settings_path.set_extension(HDB_SOURCE_FILE::get_first_extension(HDB_SOURCE_FILE::TYPE_SETTINGS));
    tarn_debug_print(2, "About to read %s :", settings_path.fullpath().c_str());

    ACF_MANAGER* acf_mgr = ACF_MANAGER::get_acf_manager();
    TARN_ASSERT(acf_mgr != NULL);
    // A failed open stops the check only if it reported a file error. Otherwise the compiled and
    // option values are checked alone. A project opened here is not closed here.
    if (!acf_mgr->is_project_open() &&
        !acf_mgr->open_project(facade->get_project_directory_fullpath(), facade->get_project_name(),
                               cap_inst->get_name(), false, true, true, true, true, true) &&
        !acf_mgr->get_file_error().empty())
        return false;  // reported by the open, naming the file
    // The settings are read only under a read lock. Empty values keep the earlier defaults.
    if (acf_mgr->is_project_open() && acf_mgr->get_revision_manager()->read_lock(true)) {
        const std::string device = acf_mgr->get_assignment_value(k_assignment_device);
        if (!device.empty()) device_to_check = device;
        const std::string family = acf_mgr->get_assignment_value(k_assignment_family);
        if (!family.empty()) family_to_check = family;
        acf_mgr->get_revision_manager()->read_unlock();
    }

    const bool family_supported = vlcu_check_family_support(family_to_check.c_str());
    DEV_FAMILY_ENUM assigned_family =
        family_supported ? dstr_get_dev_family_enum_by_string(family_to_check.c_str()) : DEV_FAMILY_INVALID;

    const DEV_PART_ENUM compiled_part = DEV_PART_MANAGER::get_part_enum_by_string(compiled_device.c_str());
    const DEV_PART_ENUM part_to_check = DEV_PART_MANAGER::get_part_enum_by_string(device_to_check.c_str());
    // A part's family wins over the family name. For example, if the settings name a device from
    // another family, assigned_family becomes that device's family.
    if (compiled_part != DEV_PART_INVALID) compiled_family = DEV_PART_MANAGER::get_family(compiled_part);
    if (part_to_check != DEV_PART_INVALID) assigned_family = DEV_PART_MANAGER::get_family(part_to_check);

    // Support is judged on the family name before the part override, and this return posts no
    // message.
    if (!family_supported) return false;

    // A known part must be installed and must lack trait 16. An unknown device string passes only
    // if it is "AUTO", in any case.
    const bool device_ok =
        part_to_check != DEV_PART_INVALID
            ? DEV_PART_MANAGER::device_is_installed(DEV_PART_MANAGER::get_device(part_to_check), part_to_check, "") &&
                  !DEV_PART_MANAGER::test_trait_of(part_to_check, 16)
            : gen_stricmp(device_to_check.c_str(), "AUTO") == 0;
    if (!device_ok) {
        post_and_delete_message(tarn_new_msg_e_tarn_part_not_valid(device_to_check.c_str()), nullptr);
        return false;
    }

    // Two different known parts fail with only a debug print, not a posted message.
    if (part_to_check != DEV_PART_INVALID && compiled_part != DEV_PART_INVALID && part_to_check != compiled_part) {
        tarn_debug_print(2, "Device %s of the settings is not the compiled device %s", device_to_check.c_str(),
                         compiled_device.c_str());
        return false;
    }

    // With "AUTO" the family comes from the name alone, so the comparison is against the settings'
    // or the option's family.
    if (compiled_family == assigned_family) {
        facade->set_family(assigned_family);
        chip_entry->set_base_family_enum(DEV_FAMILY_MANAGER::get_base_family_enum(assigned_family));
        chip_entry->set_user_family_enum(assigned_family);
        return true;
    }
    post_and_delete_message(tarn_new_msg_e_tarn_run_vlsyn_with_family(dstr_get_user_string(assigned_family)), nullptr);
    return false;
}
