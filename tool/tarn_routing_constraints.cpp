/*
 * Writes a routing constraints file for the loaded design and reports the outcome as a message.
 * tarn_routing_constraints_path resolves the user's file name against the project folder.
 * write_routing_constraints_file first refuses families without the needed trait, then makes sure
 * a project is open and a current device exists before the wrapper is initialized from the chip
 * entry. The wrapper then collects constraints from the atom netlist, writes them and finishes,
 * and is deleted whatever the outcome.
 */
#include "tarn_framework.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_devices/dev_family_manager.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_devstrings/dstr_strings.h>
#include <orvo_files/fio_path.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_routecons/rcf_drl_rcf_wrapper.h>

#include <filesystem>
#include <string>

std::string tarn_routing_constraints_path(const std::string& project_dir, const std::string& file_name)
{
    // An absolute name is taken as given; a relative one is taken from the project
    // folder, so "../x.rcf" names a file beside it.
    std::filesystem::path path(file_name);
    if (path.is_relative()) path = std::filesystem::path(project_dir) / path;
    // lexically_normal folds "." and ".." without touching the disk: project "/w/proj" with
    // "sub/./a.rcf" gives "/w/proj/sub/a.rcf".
    return path.lexically_normal().string();
}

bool write_routing_constraints_file(CMP_FACADE* facade, const char* rcf_file)
{
    GNX_CHIP_DB_ENTRY* chip_entry = vlcu_get_chip_entry(facade);
    TARN_ASSERT(chip_entry != 0);
    HDB_NAMESPACE* cap_inst = facade->get_cap_instance();
    TARN_ASSERT(cap_inst != NULL);

    const DEV_FAMILY_ENUM user_family = chip_entry->get_user_family_enum();
    TARN_ASSERT(user_family != DEV_FAMILY_INVALID);
    TARN_ASSERT(user_family != DEV_FAMILY_GENERIC);
    // An unsupported family returns false after its own warning, so the "no file generated"
    // message is not posted in that case.
    if (!DEV_FAMILY_MANAGER::test_trait_of(user_family, 38)) {
        post_and_delete_message(tarn_new_msg_w_tarn_family_has_no_rcf_support(dstr_get_user_string(user_family)),
                                nullptr);
        return false;
    }

    ACF_MANAGER* acf_mgr = ACF_MANAGER::get_acf_manager();
    TARN_ASSERT(acf_mgr != NULL);
    // The project is opened only when none is open; an already open project is reused as it is.
    if (!acf_mgr->is_project_open())
        acf_mgr->open_project(facade->get_project_directory_fullpath(), facade->get_project_name(),
                              cap_inst->get_name(), false, true, true, true, true, true);

    GNX_ATOM_NETLIST* atom_netlist = chip_entry->get_atom_netlist();

    if (!DMGR_UTILITY::get_current_device()) {
        const DEV_PART_ENUM part = chip_entry->get_part_enum();
        // Without a concrete part (invalid or generic) a typical device of the user family is
        // created instead; the assertion demands that creation succeeded and that a current device
        // now exists.
        const bool created = (part == DEV_PART_INVALID || part == DEV_PART_GENERIC)
                                 ? DMGR_UTILITY::create_typical_device(user_family)
                                 : DMGR_UTILITY::create_device(part);
        TARN_ASSERT_TEXT(created && DMGR_UTILITY::get_current_device(), "device != 0");
    }

    RCF_DRL_RCF_WRAPPER* rcf = rcf_drl_rcf_wrapper_factory();
    TARN_ASSERT(rcf);
    rcf->init(chip_entry, 0);

    // A null name is treated like an empty one. With no name the wrapper's default name is used
    // and only its last component is kept for the messages; a given name is shown as typed.
    std::string file_name = rcf_file ? rcf_file : "";
    FIO_PATH output;
    if (!file_name.empty()) {
        output = FIO_PATH(tarn_routing_constraints_path(facade->get_project_directory_fullpath(), file_name));
    } else {
        output = FIO_PATH(rcf->get_default_file_name());
        file_name = output.filename();
    }

    // written becomes true only when collect, write and finish all succeed; finish is reached only
    // after a successful write.
    bool written = false;
    if (rcf->collect(atom_netlist, 0, 2)) {
        const std::string full_path = output.fullpath();
        tarn_debug_print(2, "rcf->write_all_routing_constraints_to_file(%s)", full_path.c_str());
        if (rcf->write_all_routing_constraints_to_file(full_path, false, 0, atom_netlist, false))
            written = rcf->finish(true, full_path);
    }
    // The wrapper is deleted on every path after its creation, before the outcome is posted.
    rcf_drl_rcf_wrapper_delete(rcf);

    if (written)
        post_and_delete_message(tarn_new_msg_i_tarn_generated_rcf_file(file_name.c_str()), nullptr);
    else
        post_and_delete_message(tarn_new_msg_w_tarn_no_rcf_file_generated(file_name.c_str()), nullptr);
    return written;
}
