/*
 * Applies the MIF/HEX files that the compiled revision lists to the memory atoms of the loaded
 * design. update_memory_initialization_files collects each memory file whose MD5 digest can be
 * taken. It hands them to apply_memory_file_changes, which walks the top partition's atom netlist
 * (black boxes entered), offers every file to every RAM or ROM atom and runs the post-fit update
 * once anything changed. Back in the caller, files that any atom refused are dropped, and the rest
 * are stamped with one shared time and their digest, reported, and merged into the framework's
 * list of applied files. tarn_memory_update_missing lets a caller learn beforehand which of the
 * update's assertions would fail.
 */
#include "tarn_framework.h"

#include <orvo_atomnet/gnx_atom_netlist.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_exeframe/vlexe_framework.h>
#include <orvo_files/fio_path.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_netbase/gnx_reconfig_info.h>
#include <orvo_postfit/w4n4_director.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using MEMORY_FILE = std::pair<std::string, HDB_SOURCE_FILE*>;

// Only these two source-file types are collected; every other record in the source file table is
// passed over.
bool is_memory_file_type(int type)
{
    return type == HDB_SOURCE_FILE::TYPE_HEX || type == HDB_SOURCE_FILE::TYPE_MEMORY_INITIALIZATION;
}

}  // namespace

bool apply_memory_file_changes(GNX_ATOM_NETLIST* netlist, const std::list<MEMORY_FILE>& collected,
                               std::list<MEMORY_FILE>& processed, std::set<std::string>& refused,
                               GNX_CHIP_DB_ENTRY* chip_entry)
{
    const std::string project_dir = gen_get_project_dir_path(tarn_get_framework()->get_project().c_str());
    bool changed = false;

    // Black boxes are entered in place of themselves, through an explicit stack
    // of (netlist, next index): block nesting can be deep.
    std::vector<std::pair<const GNX_ATOM_NETLIST*, std::size_t>> walk;
    if (netlist) walk.emplace_back(netlist, 0);
    while (!walk.empty()) {
        // These references point into walk's storage: emplace_back below may reallocate it, so
        // every path that pushes continues at once and never touches current or index again.
        auto& [current, index] = walk.back();
        const std::vector<GNX_ATOM*>& atoms = current->nodes(1);
        if (index == atoms.size()) {
            walk.pop_back();
            continue;
        }
        // The index is advanced before a black box is entered, so popping back to this netlist
        // resumes at the atom after the black box.
        GNX_ATOM* atom = atoms[index++];
        TARN_ASSERT(atom);
        if (atom->get_kind() == GNX_ATOM_KIND_BLACKBOX) {
            const GNX_ATOM_NETLIST* child = static_cast<GNX_ATOM_BLACKBOX*>(atom)->get_child_netlist();
            // A black box with no child netlist or an empty one is not entered; it falls through
            // and is skipped unless it is itself a RAM or ROM.
            if (child && !child->empty()) {
                walk.emplace_back(child, 0);
                continue;
            }
        }
        if (!atom->is_ram() && !atom->is_rom()) continue;
        // Every file is offered to every memory atom, so one file can be pushed onto processed
        // several times, once per accepting atom; the caller removes the duplicates.
        for (const MEMORY_FILE& file : collected) {
            GNX_ATOM_NETLIST* parent_netlist = atom->get_parent_netlist();
            TARN_ASSERT(parent_netlist);
            HDB_NAMESPACE* cap_inst = parent_netlist->get_namespace();
            TARN_ASSERT(cap_inst != 0);
            GNX_RECONFIG_INFO change_info(std::string(file.first), project_dir, cap_inst);
            const bool accepted = atom->on_reconfig(change_info);
            TARN_ASSERT(change_info.get_mif_file_usage() != GNX_RECONFIG_INFO::ILLEGAL_MIF_USAGE);
            // Only a file the atom reports as used by it counts; an atom that doesn't use the file
            // neither accepts nor refuses it, whatever on_reconfig returned.
            if (change_info.get_mif_file_usage() != GNX_RECONFIG_INFO::MIF_USED_BY_NODE) continue;
            if (accepted) {
                processed.push_back(file);
                changed = true;
            } else {
                refused.insert(file.first);
            }
        }
    }
    // The post-fit update runs at most once per call, after all atoms were offered all files, and
    // only when at least one atom accepted a file.
    if (changed) {
        W4N4_DIRECTOR director(chip_entry, W4N4_DIRECTOR_ARGS::get_post_fit_args());
        director.run();
    }
    return changed;
}

// Checks, in the order they are asserted by update_memory_initialization_files, each precondition
// of the update, returning the first that is missing.
const char* tarn_memory_update_missing()
{
    if (!DMGR_UTILITY::get_current_device()) return "there is no current device";
    VLHD_ROOT& root = *VLHD_ROOT::get();
    if (!root.has_design("")) return "no design is loaded";
    VLHD_PARTITION* top_partition = root.get_design("")->get_top_partition();
    if (!top_partition || !top_partition->get_state(VLHD_PARTITION::s_unspecified) ||
        !top_partition->get_state(VLHD_PARTITION::s_unspecified)->has_hdb())
        return "the design's top partition has no hierarchy";
    return nullptr;
}

bool update_memory_initialization_files(MSG_POST** deferred_report)
{
    // Cleared first so that a caller sees null on every path that produces no report.
    if (deferred_report) *deferred_report = nullptr;
    DMGR_DEVICE* device = DMGR_UTILITY::get_current_device();
    TARN_ASSERT(device != NULL);
    DMGR_DIE_INFO* die_info = device->get_die_info();
    TARN_ASSERT(die_info);
    // Each die information kind must load; a failure is written to the debug output before the
    // assertion stops the run.
    for (int kind : {4, 2, 1})
        if (!die_info->load(kind, "")) {
            tarn_debug_print(2, "Can't load the die information of kind %d", kind);
            TARN_ASSERT_TEXT(false, "loaded");
        }

    TARN_FRAMEWORK* framework = tarn_get_framework();
    VLHD_ROOT& root = *VLHD_ROOT::get();
    TARN_ASSERT_TEXT(root.has_design(""), "root.has_design()");
    VLHD_DESIGN* design = root.get_design("");
    TARN_ASSERT(design);
    VLHD_COMPILED_STATE* compiled_state = design->get_compiled_state();
    VLHD_PARTITION* top_partition = design->get_top_partition();
    TARN_ASSERT(compiled_state && top_partition);
    VLHD_PARTITION_STATE* top_partition_state = top_partition->get_state(VLHD_PARTITION::s_unspecified);
    TARN_ASSERT(top_partition_state);
    TARN_ASSERT_TEXT(top_partition_state->has_hdb(), "top_partition_state.has_hdb()");
    HDB_NAMESPACE* ns = compiled_state->get_namespace();

    tarn_debug_print(2, "Collecting MIF/HEX files");
    // The records are the hierarchy database's; they are used in this run only.
    std::list<MEMORY_FILE> collected;
    std::map<const HDB_SOURCE_FILE*, std::string> digests;
    if (HDB_SOURCE_FILE_TABLE* table = ns ? ns->get_source_file_table() : nullptr) {
        for (auto it = table->begin_source_file(); it != table->end_source_file(); ++it) {
            HDB_SOURCE_FILE* sf = *it;
            if (!sf || !is_memory_file_type(sf->get_type())) continue;
            bool found = false;
            std::string why;
            // When the file isn't found, found stays false and why may say why, so no digest is
            // taken and the file is skipped with a warning.
            const std::string path = sf->get_fullpath(found, why);
            tarn_debug_print(2, "    found: %s", path.c_str());
            // The digest is taken before any atom reads the file, so a file
            // whose digest can't be taken is never applied and then left unstamped.
            std::string digest;
            if (found) {
                digest = FLOW_FILE_UTIL::get_md5_digest_of_file(path, why);
                if (digest.empty()) why = "can't read it for its digest: " + why;
            }
            if (digest.empty()) {
                // Skipped; a file that is there but can't be told or read is
                // never reported as a missing one: the warning says why.
                const std::string named = why.empty() ? path : path + " (" + why + ")";
                post_and_delete_message(tarn_new_msg_w_tarn_mif_not_found(named.c_str()), nullptr);
                continue;
            }
            // The key is the normalized full path, which is what refusals, sorting and the
            // framework's list compare.
            collected.emplace_back(FIO_PATH(path).fullpath(), sf);
            digests[sf] = std::move(digest);
        }
    }

    // Only what an atom accepted in this run is stamped and reported, and a file
    // that any atom refused is neither: its record keeps its earlier stamp and
    // digest, and the atom's error says why it was refused.
    std::list<MEMORY_FILE> processed;
    std::set<std::string> refused;
    if (!collected.empty()) {
        GNX_CHIP_DB_ENTRY* chip_entry = compiled_state->get_chip_entry();
        tarn_debug_print(2, "Processing updates");
        apply_memory_file_changes(top_partition->get_netlist(), collected, processed, refused, chip_entry);
    }
    // A file refused by any atom is dropped even if other atoms accepted it; for example, two
    // atoms accepting a.mif and a third refusing it leave nothing for a.mif.
    processed.remove_if([&](const MEMORY_FILE& file) { return refused.count(file.first) != 0; });
    // A stable sort keeps equal paths in the order the atoms accepted them.
    processed.sort(
        [](const MEMORY_FILE& a, const MEMORY_FILE& b) { return gen_strcmp(a.first.c_str(), b.first.c_str()) < 0; });
    // unique compares path and record together, so two accepting atoms' copies of the same pair
    // collapse into one entry, while two records with the same path would both stay.
    processed.unique();

    // What the process has applied to the loaded design, by name.
    std::list<std::string>& applied = framework->m_processed_memory_files;
    // A file refused now leaves the process-wide list even if an earlier update in this process
    // applied it.
    applied.remove_if([&](const std::string& path) { return refused.count(path) != 0; });
    for (const MEMORY_FILE& entry : processed) applied.push_back(entry.first);
    applied.sort([](const std::string& a, const std::string& b) { return gen_strcmp(a.c_str(), b.c_str()) < 0; });
    applied.unique();

    if (!processed.empty()) {
        MSG_I* parent = tarn_new_msg_i_tarn_mifs_processed();
        // One time is read for the whole batch, so every file stamped in this call gets the same
        // value.
        const std::int64_t now = _time64(nullptr);
        for (const MEMORY_FILE& entry : processed) {
            HDB_SOURCE_FILE* sf = entry.second;
            TARN_ASSERT(sf != 0);
            sf->m_time_stamp = now;
            // The digest was taken during collection, before any atom read the file, so it matches
            // the content the atoms were given.
            sf->set_md5_digest(digests[sf]);
            MSG_I* sub = tarn_new_msg_i_tarn_processed_mif_content(sf->get_fullpath().c_str());
            MSG_TEXT_LOCATION_SCHEMA schema(sf->get_unmodified_filename(), 0, 0);
            sub->add_location(sf->get_unmodified_filename(), &schema, "", "");
            parent->add_msg(sub);
        }
        if (deferred_report)
            *deferred_report = parent;
        else
            post_and_delete_message(parent, nullptr);
    } else {
        // An update that applied nothing, including one with no memory files at all, posts this
        // error, so the function then returns false.
        post_and_delete_message(tarn_new_msg_e_tarn_no_mifs_processed(), nullptr);
    }
    return !vlexe_found_errors();
}
