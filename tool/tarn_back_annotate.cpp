/*
 * Turns a demotion type into a back-annotation mask, decides whether a run may back-annotate at
 * all, and then has the back-annotation library annotate the compiled design.
 * back_annotate_by_demotion_type picks the type, or a routing constraints file, and calls
 * back_annotate_assignments. That function builds the mask, asks the library, writes the
 * assignments under the revision's write lock, and only then writes the routing constraints file.
 * Both functions share the process-wide ACF_MANAGER, whose open project and write lock decide
 * whether the result is kept.
 */
#include "tarn_framework.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_atombridge/a2c_interface.h>
#include <orvo_backannot/asl_back_annotate.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_common/gen_util.h>
#include <orvo_devices/dev_family_manager.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_log.h>
#include <orvo_switches/sw_switches.h>

#include <cstring>
#include <string>

// The type is compared without regard to case, so "LC" gives the same mask as "lc". A null, empty
// or unknown type gives 0, which callers treat as an invalid type. Only "routing" depends on
// delay_chains_supported.
unsigned tarn_back_annotation_mask(const char* demotion_type, bool delay_chains_supported)
{
    const char* type = demotion_type ? demotion_type : "";
    if (gen_stricmp(type, "pin_device") == 0) return 0x1007;
    if (gen_stricmp(type, "lc") == 0) return 0x8100F;
    if (gen_stricmp(type, "io") == 0) return 0x101007;
    if (gen_stricmp(type, "routing") == 0) return delay_chains_supported ? 0x8500F : 0x8100F;
    return 0;
}

// Read-only settings are rejected before any type is looked at. These comparisons are
// case-sensitive, unlike the mask's. With the switch off, "PIN_DEVICE" therefore falls through to
// the invalid-type error.
bool TARN_FRAMEWORK::back_annotate_by_demotion_type(CMP_FACADE* facade)
{
    ACF_MANAGER* acf_mgr = ACF_MANAGER::get_acf_manager();
    TARN_ASSERT(acf_mgr);
    if (acf_mgr->is_read_only()) {
        post_and_delete_message(tarn_new_msg_e_tarn_vlsf_is_read_only("back_annotate"), nullptr);
        return false;
    }
    if (m_demotion_type == "pin_device") return back_annotate_assignments(facade, m_demotion_type.c_str(), "");

    // With the switch on, a routing constraints file takes precedence: it is annotated as
    // "routing" even when another demotion type was given.
    if (cfg_is_on("zentra_allow_all_back_annotation", false)) {
        if (!m_rcf_file.empty()) return back_annotate_assignments(facade, "routing", m_rcf_file.c_str());
        if (!m_demotion_type.empty()) return back_annotate_assignments(facade, m_demotion_type.c_str(), "");
        return false;
    }

    // Static, so the notice is written once per process, even if the framework is rebuilt.
    static bool notice_written = false;
    if (!notice_written) {
        notice_written = true;
        tarn_debug_notice(tarn_source_name(__FILE__), __LINE__, "back_annotation needs to be cleanup.");
    }
    // These types are refused with only a warning, and the run counts as a success without
    // annotating anything.
    if (m_demotion_type == "io" || m_demotion_type == "lc" || m_demotion_type == "routing") {
        post_and_delete_message(tarn_new_msg_w_tarn_only_pin_device_back_annotation_in_vlhd(), nullptr);
        return true;
    }
    post_and_delete_message(tarn_new_msg_e_tarn_invalid_demotion_type(m_demotion_type.c_str()), nullptr);
    return false;
}

// A null type or file is treated as empty. The steps run in a fixed order: delay-chain query,
// mask, atom bridge, library check and annotation, assignment write, constraints file.
bool back_annotate_assignments(CMP_FACADE* facade, const char* demotion_type, const char* rcf_file)
{
    const char* type = demotion_type ? demotion_type : "";
    const char* file_name = rcf_file ? rcf_file : "";
    HDB_NAMESPACE* cap_inst = facade->get_cap_instance();
    const std::string& project_dir = facade->get_project_directory_fullpath();
    const char* cap_name = cap_inst ? cap_inst->get_name() : "";
    const char* design_name = facade->get_compiled_design_name().c_str();
    const char* partition_name = facade->get_compiled_partition_name().c_str();

    const bool routing = gen_stricmp(type, "routing") == 0;
    bool delay_chains = false;
    if (routing) {
        // Because of ||, the library is not asked when the switch is on. Only errors posted after
        // this mark are counted.
        const MSG_MARK mark = msg_mark();
        delay_chains = cfg_is_on("tarn_back_annotate_delay_chains_with_rcf", false) ||
                       asl_supports_delay_chain_back_annotation(project_dir.c_str(), cap_name, design_name,
                                                                partition_name);
        // An answer the library could not read (it said so) is no answer: the mask would be a guess.
        if (msg_count_since(mark, MSG_SEVERITY_ERROR) > 0) return false;
    }
    // Delay chains change only the routing mask; for every other type the flag is ignored.
    const unsigned mask = tarn_back_annotation_mask(type, delay_chains);
    if (mask == 0) {
        post_and_delete_message(tarn_new_msg_e_tarn_invalid_demotion_type(type), nullptr);
        return false;
    }
    // Checked after the mask, so an invalid type is reported as an error before a missing cap
    // instance is asserted.
    TARN_ASSERT(cap_inst != 0);

    // The bridge is built from the atom netlist only if no instance exists yet. Later calls reuse
    // that instance.
    if (DEV_FAMILY_MANAGER::test_trait_of(facade->get_family(), 193) && cap_inst->test_compile_status(4) &&
        !A2C_INTERFACE::get_instance()) {
        GNX_CHIP_DB_ENTRY* chip_entry = vlcu_get_chip_entry(facade);
        TARN_ASSERT(chip_entry);
        GNX_ATOM_NETLIST* atom_netlist = chip_entry->get_atom_netlist();
        TARN_ASSERT(atom_netlist);
        A2C_INTERFACE::create_instance()->read_from_db(atom_netlist);
    }

    bool annotated = false;
    // Only a result of 1 allows annotation. Any other status, or a default case from the switch,
    // ends in the "not supported" message below.
    if (asl_can_back_annotate(project_dir.c_str(), cap_name, design_name, partition_name) == 1) {
        switch (asl_back_annotate(project_dir.c_str(), cap_name, design_name, partition_name, mask)) {
        case BACK_ANNOTATION_STATUS_SUCCESS:
            annotated = true;
            break;
        case BACK_ANNOTATION_STATUS_NODE_LOCATION_NOT_SUPPORTED:
            post_and_delete_message(tarn_new_msg_e_tarn_node_location_ba_not_supported(), nullptr);
            return false;
        case BACK_ANNOTATION_STATUS_ILLEGAL_DEMOTION_TYPE:
            post_and_delete_message(tarn_new_msg_e_tarn_invalid_demotion_type(type), nullptr);
            return false;
        default:
            break;
        }
    }
    if (!annotated) {
        // When a constraints file was named, the error blames that file instead of back-annotation
        // in general.
        if (*file_name)
            post_and_delete_message(tarn_new_msg_e_tarn_rcf_not_supported(), nullptr);
        else
            post_and_delete_message(tarn_new_msg_e_tarn_back_annotation_not_supported(), nullptr);
        return false;
    }

    // The assignments are reported as back-annotated only once they are written:
    // a revision that is not open, or that cannot be locked or written, keeps
    // its old assignments and the back-annotation fails. They are written
    // before the routing constraints file, so a run that fails changes neither.
    ACF_MANAGER* acf_mgr = ACF_MANAGER::get_acf_manager();
    TARN_ASSERT(acf_mgr != NULL);
    if (!acf_mgr->is_project_open()) {
        tarn_debug_print(2, "Back-annotated assignments were not written: the project's settings are not open");
        return false;
    }
    ACF_REVISION_MANAGER* revision = acf_mgr->get_revision_manager();
    // The lock is released here only if this call took it. A lock the caller already held stays
    // held.
    bool locked_here = false;
    if (!revision->is_write_locked()) locked_here = revision->write_lock(false);
    bool written = false;
    if (revision->is_write_locked()) {
        written = acf_mgr->write_assignments(true, false);
        if (locked_here) revision->write_unlock(true);
    }
    if (!written) {
        const std::string& file_error = acf_mgr->get_file_error();
        // After our own unlock, is_write_locked is true only if someone else holds the lock.
        // locked_here is true if the lock was granted to this call. In either case the write
        // itself failed.
        const char* why = revision->is_write_locked() || locked_here ? "the settings file cannot be written"
                                                                     : "the revision write lock was not granted";
        tarn_debug_print(2, "Back-annotated assignments of %s were not written: %s", acf_mgr->get_revision().c_str(),
                         file_error.empty() ? why : file_error.c_str());
        // A settings file that could not be written was reported, naming it, by the settings themselves.
        if (file_error.empty())
            post_and_delete_message(tarn_new_msg_e_tarn_vlsf_is_read_only("back_annotate"), nullptr);
        return false;
    }

    // A routing constraints file that is not generated is a warning; the assignments stand.
    if (routing) write_routing_constraints_file(facade, file_name);
    // Posted even when the constraints file could not be written, since that failure is only a
    // warning.
    post_and_delete_message(tarn_new_msg_i_tarn_successful_back_annotation(type), nullptr);
    return true;
}
