/*
 * Connects three stored models to files: the netlist model (a hierarchy level with its netlist),
 * the reconstruct entry and the hierarchy-database info. Each handler reads through read_payload,
 * which yields null for an absent, undecidable or unreadable file, and wraps the loaded root in a
 * new model carrying the given path. Each write first checks the model's type, then passes its
 * payload to write_payload. The netlist handler also refuses a loaded level whose nodes link
 * outside the netlist's lists or that the loaded-netlist check faults, deleting everything it
 * built. The info model takes over deletion of the namespaces its payload was read with.
 */
#include "gnx_kelt_vldb_model.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_loaded_netlist_check.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_pdb_classes.h"
#include "gnx_kelt_reconstruct_records.h"

#include <orvo_files/fio_path.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/err_msg_exception.h>
#include <orvo_persist/pdb_archive.h>
#include <orvo_persist/pdb_ptr_map.h>

#include <algorithm>

// These type names are what set_type stamps on each model and what model_of_type compares against
// before any cast.
const char* GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL::s_model_type_string = "kelt_info";
const char* GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL::s_model_type_string = "hdb_info";

namespace {

// The archive of a model file: its full path without the last extension.
std::string archive_name_of(const VLDB_FILE& file)
{
    // An empty path yields an empty archive name; otherwise the last extension is dropped, e.g. a
    // file dir/x.gnx names the archive dir/x.
    return file.get_path().fullpath().empty() ? std::string()
                                              : FIO_PATH(file.get_path().fullpath()).no_extension().fullpath();
}

template <class PAYLOAD>
auto root_callback(const PDB_THUNK_INFO* declared)
{
    // The same callback drives both reading and writing: it tags the segment field and binds the
    // root pointer to the payload's declared thunk, so one function describes the layout in both
    // directions.
    return [declared](PDB_SEGMENT& seg, PAYLOAD*& root) {
        seg.set_field("ptr", 199);
        seg.field_reference(root, declared);
    };
}

// The payload stored in the model file, or null: quietly when no file is
// there, with a debug line when it can't be told or read. A read that fails
// leaves nothing behind: the persistence layer releases what it built and sets the
// root only after a complete, checked load.
template <class PAYLOAD>
PAYLOAD* read_payload(const VLDB_FILE& file, const char* extension, const PDB_THUNK_INFO* declared,
                      const char* reading_line)
{
    std::string why;
    // Existence is checked first so that a missing file is an ordinary absent model rather than a
    // logged read error.
    switch (file.exists(why)) {
    case FIO_EXISTENCE::ABSENT:
        return nullptr;
    case FIO_EXISTENCE::UNKNOWN:
        gnx_kelt_debug_print(2, "Could not read the model archive %s: can't tell whether %s is there: %s",
                             archive_name_of(file).c_str(), file.get_path().to_string().c_str(), why.c_str());
        return nullptr;
    case FIO_EXISTENCE::PRESENT:
        break;
    }
    const std::string archive_name = archive_name_of(file);
    PAYLOAD* root = nullptr;
    try {
        // The entry and info handlers pass a line to log here; the netlist handler passes null and
        // stays quiet.
        if (reading_line != nullptr) gnx_kelt_debug_print(2, reading_line, archive_name.c_str());
        PDB_ARCHIVE archive(archive_name);
        pdb_read_ptr(archive, "", extension, root_callback<PAYLOAD>(declared), root, nullptr, GNX_KELT_PDB_MODULE,
                     __FILE__, __LINE__);
        archive.close();
    } catch (const PDB_EXCEPTION& e) {
        gnx_kelt_debug_print(2, "Could not read the model archive %s: %s", archive_name.c_str(), e.what());
        return nullptr;
    } catch (const ERR_MSG_EXCEPTION& e) {
        gnx_kelt_debug_print(2, "Could not read the model archive %s: %s", archive_name.c_str(), e.what());
        return nullptr;
    }
    return root;
}

// True when the payload (null: a null root) was stored in the model file. The
// persistence layer writes a temporary file beside the target and renames it
// over the target only after a complete, checked write, so the model file is
// not touched first: a failed write leaves the previous file, or none.
template <class PAYLOAD>
bool write_payload(PAYLOAD* payload, const VLDB_FILE& file, const char* extension, const PDB_THUNK_INFO* declared)
{
    // success is set as soon as pdb_write_ptr returns, before close, so a throw from close still
    // leaves the result true.
    bool success = false;
    try {
        PDB_ARCHIVE archive(archive_name_of(file));
        pdb_write_ptr(archive, "", extension, root_callback<PAYLOAD>(declared), payload, 0, -1, 0);
        success = true;
        archive.close();
    } catch (const PDB_EXCEPTION& e) {
        (void)e.what();
    } catch (const ERR_MSG_EXCEPTION& e) {
        (void)e.what();
    }
    if (!success) gnx_kelt_debug_print(2, "An error occurred while writing the database.");
    return success;
}

// The model's payload when it is a model of type `type`, else null.
template <class MODEL>
MODEL* model_of_type(VLDB_MODEL* model, const char* type)
{
    // A type mismatch returns null before the cast, and dynamic_cast also gives null for a model
    // whose type string matches but whose class does not.
    if (model == nullptr || model->get_type() != type) return nullptr;
    return dynamic_cast<MODEL*>(model);
}

// The nodes that terminal links of the level's nodes reach but that no list
// of its netlist holds. A netlist frees only the nodes of its lists, so a
// file that links to such nodes would leave them behind.
std::vector<GNX_KELT_NODE*> unlisted_nodes(GNX_KELT_NETLIST& netlist)
{
    // The listed nodes, then every node reached.
    PDB_PTR_MAP<bool> seen;
    // first_sight marks a node and reports whether it was new, so each node is queued at most once
    // and null links are ignored.
    auto first_sight = [&seen](const GNX_KELT_NODE* node) {
        if (!node || seen.find(node)) return false;
        seen.insert(node, true);
        return true;
    };
    std::vector<GNX_KELT_NODE*> queue;
    // Listed nodes are marked first, so reaching one of them later is never counted as unlisted.
    for (auto it = netlist.begin_node_list(); it != netlist.end_node_list(); ++it)
        if (first_sight(*it)) queue.push_back(*it);
    std::vector<GNX_KELT_NODE*> unlisted;
    auto reach = [&](GNX_KELT_NODE* node) {
        if (first_sight(node)) {
            unlisted.push_back(node);
            queue.push_back(node);
        }
    };
    // The input and output lists are extra starting points: a node held only there is reported as
    // unlisted and then walked like any other.
    for (auto it = netlist.begin_input_list(); it != netlist.end_input_list(); ++it) reach(*it);
    for (auto it = netlist.begin_output_list(); it != netlist.end_output_list(); ++it) reach(*it);
    // Depth-first walk over each link a node holds: its temp node, the source node of each input
    // term and the node of each fanout of each output term. E.g. a listed gate driven by a node
    // absent from every list adds that driver, then everything the driver reaches.
    while (!queue.empty()) {
        GNX_KELT_NODE* node = queue.back();
        queue.pop_back();
        reach(node->get_temp_node());
        for (unsigned i = 0; i < node->get_input_count(); ++i)
            if (GNX_KELT_ITERM* in = node->get_input_term(i); in && in->get_source())
                reach(in->get_source()->get_my_node());
        for (unsigned i = 0; i < node->get_output_count(); ++i)
            if (GNX_KELT_OTERM* out = node->get_output_term(i))
                for (GNX_KELT_ITERM* in = out->get_first_fanout(); in; in = in->get_next_fanout())
                    reach(in->get_my_node());
    }
    return unlisted;
}

}  // namespace

// ---- the netlist model ------------------------------------------------------------

GNX_KELT_VLDB_MODEL::GNX_KELT_VLDB_MODEL(GNX_KELT_HIERARCHY* hierarchy) : GNX_KELT_PAYLOAD_VLDB_MODEL(hierarchy)
{
    // This type is what model_of_type checks before the handler writes the model.
    set_type(s_model_type_string);
}

GNX_KELT_VLDB_MODEL::~GNX_KELT_VLDB_MODEL()
{
    // The netlist is detached from the level and deleted first, then the level itself, so the
    // level is destroyed with no netlist attached.
    if (m_payload != nullptr) {
        GNX_KELT_NETLIST* netlist = m_payload->get_netlist();
        if (netlist != nullptr) {
            m_payload->set_netlist(nullptr);
            delete netlist;
        }
        delete m_payload;
    }
    m_payload = nullptr;
}

GNX_KELT_NETLIST* GNX_KELT_VLDB_MODEL::get_kelt_netlist()
{
    // Null when the model holds no level.
    return m_payload ? m_payload->get_netlist() : nullptr;
}

const GNX_KELT_NETLIST* GNX_KELT_VLDB_MODEL::get_kelt_netlist() const
{
    return m_payload ? m_payload->get_netlist() : nullptr;
}

GNX_KELT_MODEL_HANDLER::GNX_KELT_MODEL_HANDLER()
    : GNX_KELT_NAMED_MODEL_HANDLER(GNX_KELT_VLDB_MODEL::s_model_type_string,
                                   GNX_KELT_VLDB_MODEL::s_model_type_string + ".gnx")
{
}

GNX_KELT_VLDB_MODEL* GNX_KELT_MODEL_HANDLER::allocate_model_from_hierarchy_and_path(GNX_KELT_HIERARCHY* hierarchy,
                                                                                    const VLDB_PATH& path) const
{
    // A null level gets a fresh one, and a level without a netlist gets an empty one, so every
    // model built here has both.
    if (hierarchy == nullptr) hierarchy = new GNX_KELT_HIERARCHY;
    if (hierarchy->get_netlist() == nullptr) hierarchy->set_netlist(new GNX_KELT_NETLIST);
    // Set for netlists read from a file too, so deleting the model's netlist also frees the nodes
    // in its lists.
    hierarchy->get_netlist()->set_own_all_nodes(true);
    auto* model = new GNX_KELT_VLDB_MODEL(hierarchy);
    model->set_path(path);
    return model;
}

VLDB_MODEL* GNX_KELT_MODEL_HANDLER::create_new_model(const VLDB_PATH& path) const
{
    return allocate_model_from_hierarchy_and_path(nullptr, path);
}

VLDB_MODEL* GNX_KELT_MODEL_HANDLER::read_model_from_file(const VLDB_PATH& path, const VLDB_FILE& file) const
{
    GNX_KELT_HIERARCHY* root =
        read_payload<GNX_KELT_HIERARCHY>(file, PDB_GNX_SEG_BASE::extension(), &GNX_KELT_HIERARCHY::s_thunk, nullptr);
    // An absent or unreadable file yields no model, not an empty one.
    if (root == nullptr) return nullptr;
    GNX_KELT_VLDB_MODEL* model = allocate_model_from_hierarchy_and_path(root, path);
    // The unlisted-node check runs before the content check, because the netlist could never free
    // nodes outside its lists.
    const std::vector<GNX_KELT_NODE*> unlisted = unlisted_nodes(*model->get_kelt_netlist());
    if (unlisted.empty()) {
        // An empty fault string means the loaded netlist passed the check and the model is
        // returned.
        const std::string fault = gnx_kelt_loaded_netlist_fault(*root);
        if (fault.empty()) return model;
        // Whole, but not a netlist the library could have built: refused as damaged.
        gnx_kelt_debug_print(2, "Could not read the model archive %s: %s", archive_name_of(file).c_str(),
                             fault.c_str());
        // The nodes gnx_kelt_loaded_machine_orphans returns are deleted by hand before the model,
        // which frees only what its netlist lists.
        for (GNX_KELT_NODE* node : gnx_kelt_loaded_machine_orphans(*root)) delete node;
        delete model;
        return nullptr;
    }
    // Refused as damaged; the unlisted nodes go first, while the nodes they
    // are linked to still live to let go of them.
    gnx_kelt_debug_print(2, "Could not read the model archive %s: %zu linked nodes are in no list of the netlist",
                         archive_name_of(file).c_str(), unlisted.size());
    for (GNX_KELT_NODE* node : unlisted) delete node;
    delete model;
    return nullptr;
}

bool GNX_KELT_MODEL_HANDLER::write_model_to_file(VLDB_MODEL* model, const VLDB_FILE& file, bool) const
{
    auto* kelt_model = model_of_type<GNX_KELT_VLDB_MODEL>(model, GNX_KELT_VLDB_MODEL::s_model_type_string.c_str());
    // A model of another type, or one without a level, is not written and reports failure.
    if (kelt_model == nullptr || kelt_model->get_kelt_hierarchy() == nullptr) return false;
    return write_payload(kelt_model->get_kelt_hierarchy(), file, PDB_GNX_SEG_BASE::extension(),
                         &GNX_KELT_HIERARCHY::s_thunk);
}

// ---- the reconstruct entry model ----------------------------------------------------

GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL::GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL(GNX_KELT_RECONSTRUCT_ENTRY* entry)
    : GNX_KELT_PAYLOAD_VLDB_MODEL(entry)
{
    set_type(s_model_type_string);
}

GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL::~GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL()
{
    delete m_payload;
    m_payload = nullptr;
}

GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER::GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER()
    : GNX_KELT_NAMED_MODEL_HANDLER(GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL::s_model_type_string, ".gnx")
{
}

GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL* GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER::
    allocate_model_from_reconstruct_entry_and_path(GNX_KELT_RECONSTRUCT_ENTRY* entry, const VLDB_PATH& path) const
{
    auto* model = new GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL(entry);
    model->set_path(path);
    return model;
}

VLDB_MODEL* GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER::create_new_model(const VLDB_PATH& path) const
{
    // A new entry model starts from an empty entry.
    return allocate_model_from_reconstruct_entry_and_path(new GNX_KELT_RECONSTRUCT_ENTRY, path);
}

VLDB_MODEL* GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER::read_model_from_file(const VLDB_PATH& path,
                                                                         const VLDB_FILE& file) const
{
    GNX_KELT_RECONSTRUCT_ENTRY* root = read_payload<GNX_KELT_RECONSTRUCT_ENTRY>(
        file, PDB_GNX_SEG_BASE::extension(), &GNX_KELT_RECONSTRUCT_ENTRY::s_thunk,
        "GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER: reading from %s");
    return root ? allocate_model_from_reconstruct_entry_and_path(root, path) : nullptr;
}

bool GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER::write_model_to_file(VLDB_MODEL* model, const VLDB_FILE& file,
                                                                   bool) const
{
    auto* entry_model = model_of_type<GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL>(
        model, GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL::s_model_type_string);
    if (entry_model == nullptr) return false;
    // The entry is written under the same segment extension as the netlist model.
    return write_payload(entry_model->get_gnx_kelt_reconstruct_entry(), file, PDB_GNX_SEG_BASE::extension(),
                         &GNX_KELT_RECONSTRUCT_ENTRY::s_thunk);
}

// ---- the reconstruct hdb model -----------------------------------------------------

GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL::GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL(
    GNX_KELT_RECONSTRUCT_HDB_INFO* info)
    : GNX_KELT_PAYLOAD_VLDB_MODEL(info)
{
    set_type(s_model_type_string);
}

GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL::~GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL()
{
    // The payload goes first, then each namespace recorded by adopt_read_namespaces; after
    // orphan_payload the list is empty and none are deleted.
    delete m_payload;
    m_payload = nullptr;
    for (HDB_NAMESPACE* ns : m_read_namespaces) delete ns;
    m_read_namespaces.clear();
}

void GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL::orphan_payload()
{
    // Handing the payload over hands over its namespaces too: clearing the list stops this model
    // from deleting namespaces the new owner still reaches through the payload.
    GNX_KELT_PAYLOAD_VLDB_MODEL::orphan_payload();
    m_read_namespaces.clear();
}

void GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL::adopt_read_namespaces()
{
    if (m_payload == nullptr) return;
    // Only non-null namespaces not yet recorded are added, so a namespace listed twice in the
    // payload is deleted once.
    for (HDB_NAMESPACE* ns : m_payload->m_namespace_vec)
        if (ns != nullptr && std::find(m_read_namespaces.begin(), m_read_namespaces.end(), ns) == m_read_namespaces.end())
            m_read_namespaces.push_back(ns);
}

GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER::GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER()
    : GNX_KELT_NAMED_MODEL_HANDLER(GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL::s_model_type_string, ".hdb")
{
}

GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL* GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER::
    allocate_model_from_hdb_info_and_path(GNX_KELT_RECONSTRUCT_HDB_INFO* info, const VLDB_PATH& path) const
{
    auto* model = new GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL(info);
    model->set_path(path);
    return model;
}

VLDB_MODEL* GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER::create_new_model(const VLDB_PATH& path) const
{
    return allocate_model_from_hdb_info_and_path(new GNX_KELT_RECONSTRUCT_HDB_INFO, path);
}

VLDB_MODEL* GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER::read_model_from_file(const VLDB_PATH& path,
                                                                            const VLDB_FILE& file) const
{
    // Info files use the hierarchy-database segment extension, unlike the other two models.
    GNX_KELT_RECONSTRUCT_HDB_INFO* root = read_payload<GNX_KELT_RECONSTRUCT_HDB_INFO>(
        file, PDB_HDB_SEG_BASE::extension(), &GNX_KELT_RECONSTRUCT_HDB_INFO::s_thunk,
        "GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER: reading from %s");
    if (root == nullptr) return nullptr;
    GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL* model = allocate_model_from_hdb_info_and_path(root, path);
    // Called only for a model read from a file, so namespaces read with the payload are freed with
    // the model; create_new_model records none.
    model->adopt_read_namespaces();
    return model;
}

bool GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER::write_model_to_file(VLDB_MODEL* model, const VLDB_FILE& file,
                                                                      bool) const
{
    auto* hdb_model = model_of_type<GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL>(
        model, GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL::s_model_type_string);
    if (hdb_model == nullptr) return false;
    return write_payload(hdb_model->get_hdb_info(), file, PDB_HDB_SEG_BASE::extension(),
                         &GNX_KELT_RECONSTRUCT_HDB_INFO::s_thunk);
}
