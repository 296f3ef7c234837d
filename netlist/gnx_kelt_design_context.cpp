// The design context: logical-name lists, flat namespace, per-design flags and
// the forgetting of a design's hard-IP records.

#include "gnx_kelt_design_context.h"

#include "gnx_kelt_debug.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_tolv_hip_info.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>

namespace {

// Identifies a namespace by the serial of its root, so no entry holds a pointer into it; a null
// namespace gives 0, which callers treat as none.
std::uint64_t root_serial_of(const HDB_NAMESPACE* name_space)
{
    return name_space != nullptr ? name_space->get_namespace()->get_root()->get_serial() : 0;
}

// Listener for namespace deletion: the namespace pointer is ignored, and only the root serial is
// passed on.
void on_namespace_deleted(const HDB_NAMESPACE*, std::uint64_t root_serial)
{
    GNX_KELT_DESIGN_CONTEXT::get().forget_namespace(root_serial);
}

}  // namespace

// ---- LOGICAL_NAME_LIST --------------------------------------------------------------------

void LOGICAL_NAME_LIST::push_back(const std::string& text, HDB_INSTANCE_NAME* iname)
{
    // An entry without an instance name keeps root_serial and iname_id at 0, so a lookup, which
    // refuses serial 0, never finds it.
    LOGICAL_NAME_PAIR pair{text};
    if (iname != nullptr) {
        iname->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);
        gnx_kelt_debug_print(2, "Marking name %s for keep", iname->get_short_hpath().c_str());
        pair.root_serial = root_serial_of(iname->get_namespace());
        pair.iname_id = iname->get_id();
    }
    m_pairs.push_back(std::move(pair));
}

void LOGICAL_NAME_LIST::forget_namespace(std::uint64_t root_serial)
{
    // std::erase_if keeps the remaining entries in insertion order.
    std::erase_if(m_pairs, [root_serial](const LOGICAL_NAME_PAIR& pair) { return pair.root_serial == root_serial; });
}

HDB_INSTANCE_NAME* gnx_kelt_find_logical_name_instance(const std::string& text, const LOGICAL_NAME_LIST& list,
                                                       const HDB_NAMESPACE* name_space)
{
    // A null namespace gives serial 0 and returns null at once, which also keeps name-less entries
    // from matching.
    const std::uint64_t serial = root_serial_of(name_space);
    if (serial == 0) return nullptr;
    const LOGICAL_NAME_PAIR* found = nullptr;
    // There is no early exit, so a later match replaces an earlier one: with two entries "r" under
    // root serial 7, the id of the second one is looked up.
    for (const LOGICAL_NAME_PAIR& pair : list)
        if (pair.root_serial == serial && pair.name == text) found = &pair;
    // The name is found again by id in the namespace that was asked about, not through a stored
    // pointer.
    return found != nullptr ? name_space->get_namespace()->get_instance_name(found->iname_id) : nullptr;
}

// ---- GNX_KELT_DESIGN_CONTEXT --------------------------------------------------------------

GNX_KELT_DESIGN_CONTEXT& GNX_KELT_DESIGN_CONTEXT::get()
{
    static GNX_KELT_DESIGN_CONTEXT* context = new GNX_KELT_DESIGN_CONTEXT();
    return *context;
}

GNX_KELT_DESIGN_CONTEXT::GNX_KELT_DESIGN_CONTEXT()
{
    // Registers for namespace deletion and for the switches' first-use reset; the reset ends the
    // current design.
    hdb_add_namespace_listener(&on_namespace_deleted);
    sw_register_first_use_cache([] { GNX_KELT_DESIGN_CONTEXT::get().clear(); });
}

LOGICAL_NAME_LIST& GNX_KELT_DESIGN_CONTEXT::logical_names(GNX_KELT_LOGICAL_NAMES which)
{
    // at() throws std::out_of_range for COUNT or for any value past the lists.
    return m_names.at(std::size_t(which));
}

void GNX_KELT_DESIGN_CONTEXT::set_flat_namespace(HDB_NAMESPACE* flat_namespace)
{
    if (flat_namespace == nullptr) return;
    m_flat_namespace = flat_namespace;
    // The root serial is kept beside the pointer so that forget_namespace can tell when this
    // namespace is deleted.
    m_flat_root_serial = root_serial_of(flat_namespace);
}

std::optional<int> GNX_KELT_DESIGN_CONTEXT::find_design_flag(const std::string& key) const
{
    auto it = m_design_flags.find(key);
    if (it == m_design_flags.end()) return std::nullopt;
    // An absent key gives nullopt, so a flag stored as 0 can still be told apart from one that was
    // never set.
    return it->second;
}

void GNX_KELT_DESIGN_CONTEXT::set_design_flag(const std::string& key, int value) { m_design_flags[key] = value; }

void GNX_KELT_DESIGN_CONTEXT::begin_design()
{
    end_design();
    // The tag is pre-incremented from the last one: the first design gets 1 and the next 2, so a
    // design that has begun never has tag 0, which means none.
    m_design_tag = ++m_last_design_tag;
    gnx_tolv_hip_info_set_design_tag(m_design_tag);
}

void GNX_KELT_DESIGN_CONTEXT::attach_design_namespace(const HDB_NAMESPACE* name_space)
{
    m_design_root_serial = root_serial_of(name_space);
}

void GNX_KELT_DESIGN_CONTEXT::end_design()
{
    // Hard-IP records are freed only if a design was begun; the records layer is then given tag 0,
    // which means there is no current design.
    if (m_design_tag != 0) {
        gnx_tolv_hip_info_free_design(m_design_tag);
        gnx_tolv_hip_info_set_design_tag(0);
    }
    m_design_tag = 0;
    m_design_root_serial = 0;
    forget_design_state();
}

void GNX_KELT_DESIGN_CONTEXT::forget_design_state()
{
    for (LOGICAL_NAME_LIST& list : m_names) list.clear();
    m_flat_namespace = nullptr;
    m_flat_root_serial = 0;
    m_design_flags.clear();
}

void GNX_KELT_DESIGN_CONTEXT::forget_namespace(std::uint64_t root_serial)
{
    // Serial 0 stands for no namespace; if it were let through, every entry without a name would
    // be dropped.
    if (root_serial == 0) return;
    for (LOGICAL_NAME_LIST& list : m_names) list.forget_namespace(root_serial);
    // The pointer is dropped so that get_flat_namespace never returns a namespace that is being
    // deleted.
    if (m_flat_root_serial == root_serial) {
        gnx_kelt_debug_print(2, "The flat namespace %s is deleted", m_flat_namespace->get_name());
        m_flat_namespace = nullptr;
        m_flat_root_serial = 0;
    }
    if (m_design_root_serial == root_serial) {
        // The design's namespace is gone, and with it the design.
        if (m_design_tag != 0) gnx_tolv_hip_info_free_design(m_design_tag);
        m_design_flags.clear();
        m_design_root_serial = 0;
    }
}

// The test reset reaches this through the first-use cache registered in the constructor.
void GNX_KELT_DESIGN_CONTEXT::clear() { end_design(); }
