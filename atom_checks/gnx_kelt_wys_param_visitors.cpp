// The three process-wide visitors of the parameter checks, their faces, and
// the summary messages that the processing visitor holds.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_design_context.h"
#include "gnx_kelt_load.h"
#include "gnx_kelt_wys_dispatch_guard.h"
#include "gnx_kelt_wys_instance_helpers.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wysiwyg_generic.h"
#include "wys_param_holder.h"

#include <orvo_messages/msg_post.h>

#include <optional>

namespace {

// Built by the library's load routine (processing, holder, legality) and
// destroyed in reverse at unload, so their order never depends on the order
// of static initialisers across units.
std::optional<GNX_KELT_WYS_PROCESS_PARAM_IMPL> s_process_param_slot;
std::optional<GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL> s_process_param_holder_slot;
std::optional<GNX_KELT_WYS_PARAM_LEGALITY_IMPL> s_param_legality_slot;

// Returns the object in a slot. The assertion trips when an instance() or face is reached before
// the load routine built it or after unload reset it.
template <class T>
T& built(std::optional<T>& slot)
{
    GNX_KELT_ASSERT(slot.has_value());
    return *slot;
}

// A true `build` constructs a fresh object; emplace first destroys any object already in the slot,
// so a second build discards that object's flags and cached state. A false `build` empties the
// slot.
template <class T>
void build_or_destroy(std::optional<T>& slot, bool build)
{
    if (build)
        slot.emplace();
    else
        slot.reset();
}

}  // namespace

// A visitor value outside the three cases leaves every slot as it is.
void gnx_kelt_wys_param_visitor_step(GNX_KELT_WYS_PARAM_VISITOR visitor, bool build)
{
    switch (visitor) {
    case GNX_KELT_WYS_PARAM_VISITOR::PROCESS: build_or_destroy(s_process_param_slot, build); break;
    case GNX_KELT_WYS_PARAM_VISITOR::HOLDER: build_or_destroy(s_process_param_holder_slot, build); break;
    case GNX_KELT_WYS_PARAM_VISITOR::LEGALITY: build_or_destroy(s_param_legality_slot, build); break;
    }
}

GNX_KELT_WYS_PARAM_LEGALITY_IMPL& GNX_KELT_WYS_PARAM_LEGALITY_IMPL::instance() { return built(s_param_legality_slot); }
GNX_KELT_WYS_PARAM_LEGALITY_IMPL::~GNX_KELT_WYS_PARAM_LEGALITY_IMPL() = default;

GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL& GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL::instance()
{
    return built(s_process_param_holder_slot);
}
GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL::~GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL() = default;

// Only generic atoms take the holder. Outside gnx_kelt_wys_process_param_holder the pointer is
// null, so a stray visit copies nothing. m_ok is never cleared here.
void GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL::visit_default(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_WYSIWYG_GENERIC* generic = atom->cast_to_wysiwyg_generic();
    if (generic != nullptr && m_param_holder != nullptr) generic->process_parameters(*m_param_holder);
}

GNX_KELT_WYS_PROCESS_PARAM_IMPL& GNX_KELT_WYS_PROCESS_PARAM_IMPL::instance() { return built(s_process_param_slot); }

GNX_KELT_WYS_PROCESS_PARAM_IMPL::GNX_KELT_WYS_PROCESS_PARAM_IMPL() = default;

// Deletes whichever summary messages are still held. Code that takes one through the accessors
// below must null the pointer, or it is deleted a second time here.
GNX_KELT_WYS_PROCESS_PARAM_IMPL::~GNX_KELT_WYS_PROCESS_PARAM_IMPL()
{
    delete m_mem_init_summary_msg;
    delete m_empty_content_summary_msg;
}

// Types without processing leave m_result as process_parameters set it, true.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_default(GNX_KELT_WYSIWYG*) {}

// ---- faces --------------------------------------------------------------------------------

bool GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family)
{
    // The flags are reset on every call, because the one shared object carries them from the
    // previous atom.
    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& legality = built(s_param_legality_slot);
    legality.m_family = family;
    legality.m_legal = true;
    // An atom the earlier-family guard refuses returns false without a visit, leaving m_legal
    // true.
    if (gnx_kelt_wys_refuse_earlier_family_atom(atom, "parameter legality check")) return false;
    atom->accept_wysiwyg_visitor(&legality);
    return legality.m_legal;
}

bool GNX_KELT_WYS_PROCESS_PARAM::process_parameters(GNX_KELT_WYSIWYG* atom, HDB_NAMESPACE* cap_inst)
{
    // m_result is reset before the assertion. The namespace is kept in the visitor for the visits,
    // such as register_mif_source_file, that record into m_cap_inst.
    GNX_KELT_WYS_PROCESS_PARAM_IMPL& process = built(s_process_param_slot);
    process.m_result = true;
    GNX_KELT_ASSERT_TEXT(cap_inst != nullptr, "cap_inst != 0");
    process.m_cap_inst = cap_inst;
    atom->accept_wysiwyg_visitor(&process);
    return process.m_result;
}

void GNX_KELT_WYS_PROCESS_PARAM::set_flat_namespace(HDB_NAMESPACE* flat_namespace)
{
    gnx_kelt_design_context().set_flat_namespace(flat_namespace);
}

bool gnx_kelt_wys_process_param_holder(GNX_KELT_WYSIWYG* atom, WYS_PARAM_HOLDER* holder)
{
    GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL& holder_visitor = built(s_process_param_holder_slot);
    // The holder is set only for this one visit.
    holder_visitor.m_param_holder = holder;
    holder_visitor.m_ok = true;
    atom->accept_wysiwyg_visitor(&holder_visitor);
    // Clearing the holder afterwards keeps a later visit, reached any other way, from copying a
    // holder that may no longer exist.
    holder_visitor.m_param_holder = nullptr;
    return holder_visitor.m_ok;
}

// ---- the summary messages (declared with the atoms) ------------------------------------------

MSG_POST*& gnx_kelt_wys_mem_init_summary_msg() { return built(s_process_param_slot).m_mem_init_summary_msg; }
// Like the accessor above, this returns a reference to the owned pointer, so a caller can replace
// it or take the message and null it. Whatever remains is deleted when the processing visitor is
// destroyed at unload.
MSG_POST*& gnx_kelt_wys_empty_content_summary_msg() { return built(s_process_param_slot).m_empty_content_summary_msg; }
