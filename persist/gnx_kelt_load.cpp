/*
 * Sets up everything the library needs at load time as an ordered list of steps and tears it down
 * in exactly the reverse order at unload. Each step runs its set-up and then records a clean-up
 * closure in s_done, and unload pops and runs those closures last-first. The class table
 * GNX_KELT_PDB_CLASS_TABLE is expanded three times: to reserve one constinit slot per row and bind
 * each class's s_thunk to it, to define the classes' hooks, and inside run_load to build each
 * record. The s_loaded flag makes repeated load or unload calls do nothing, and a file-scope
 * LIBRARY_LIFETIME object drives both.
 */
#include "gnx_kelt_load.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_pdb_classes.h"
#include "gnx_kelt_pdb_load_slot.h"
#include "gnx_kelt_pdb_records.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_switches.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_vldb_model.h"
#include "gnx_kelt_wys_instance_helpers.h"
#include "gnx_kelt_wys_sys.h"

#include <orvo_atomtools/cga_object.h>
#include <orvo_memory/mem_segment.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <climits>
#include <functional>
#include <new>
#include <typeinfo>

namespace {

using gnx_kelt_pdb_load::LOAD_SLOT;
using gnx_kelt_pdb_load::build_record;
using gnx_kelt_pdb_load::destroy_record;

// One completed step: the name logged for it and the closure that undoes it. The name pointer is
// stored as given, so it must stay valid until unload.
struct STEP
{
    const char* name;
    std::function<void()> undo;
};

// Steps in the order they ran; unload consumes them from the back, which gives the reverse order.
std::vector<STEP> s_done;
std::vector<std::string> s_load_steps;
std::vector<std::string> s_unload_steps;

// Runs one set-up step and registers its clean-up at once.
void step(const char* name, const std::function<void()>& run, std::function<void()> undo)
{
    // The set-up runs before the clean-up is registered, so a set-up that throws leaves no undo
    // behind for a step that never finished.
    run();
    s_done.push_back(STEP{name, std::move(undo)});
    s_load_steps.emplace_back(name);
}

// A step that builds one object in its slot, destroyed again by the clean-up.
template <class T, class... ARGS>
void build_in(const char* name, LOAD_SLOT<T>& slot, ARGS... args)
{
    // The arguments are captured by value when the step is declared, and the object is built in
    // place in slot.m_object. The clean-up calls its destructor directly, so the object lives from
    // this step until its undo.
    step(
        name, [&slot, args...] { ::new (static_cast<void*>(&slot.m_object)) T(args...); },
        [&slot] { slot.m_object.~T(); });
}

// ---- module registration ----------------------------------------------------------------

LOAD_SLOT<MEM_INITIALIZER> s_module;

}  // namespace

// ---- class registrations: one slot per row ----------------------------------------------

#define GNX_KELT_PDB_ROOT_SELF nullptr
// The table's root column names one of these by suffix, and GNX_KELT_PDB_STEP_CLASS pastes it to
// choose the root thunk handed to build_record; SELF gives null.
#define GNX_KELT_PDB_ROOT_NODE &GNX_KELT_NODE::s_thunk
#define GNX_KELT_PDB_ROOT_OPTREG &GNX_KELT_OPTIMIZED_REGISTER::s_thunk
#define GNX_KELT_PDB_ROOT_CGA &CGA_OBJECT::s_thunk

// Per row: a constinit slot named by its row number, and the class's static s_thunk reference
// bound to the slot's object. Binding needs only the address, so the reference exists before the
// step builds the object. The static_assert keeps the table's polymorphic column in step with the
// class.
#define GNX_KELT_PDB_SLOT_CLASS(row, CLS, name, root, id, poly, line)                                                  \
    namespace {                                                                                                        \
    constinit LOAD_SLOT<PDB_CLASS_THUNK<CLS>> s_slot_##row;                                                            \
    static_assert(poly == pdb_detail::is_virtual_object<CLS>, "polymorphic column of " #CLS);                         \
    }                                                                                                                  \
    PDB_CLASS_THUNK<CLS>& CLS::s_thunk = s_slot_##row.m_object;
// Abstract rows get an abstract thunk slot, also bound to the class's s_thunk.
#define GNX_KELT_PDB_SLOT_ABSTRACT(row, CLS, name, id, line)                                                           \
    namespace {                                                                                                        \
    constinit LOAD_SLOT<PDB_ABSTRACT_CLASS_THUNK<CLS>> s_slot_##row;                                                   \
    }                                                                                                                  \
    PDB_ABSTRACT_CLASS_THUNK<CLS>& CLS::s_thunk = s_slot_##row.m_object;
// Private rows get a slot but no class member; they are reached through the accessor functions
// below or the step macros.
#define GNX_KELT_PDB_SLOT_PRIVATE(row, CLS, name, id, line)                                                            \
    namespace {                                                                                                        \
    constinit LOAD_SLOT<PDB_CLASS_THUNK<CLS>> s_slot_##row;                                                            \
    }
// Swallows the private rows in the hooks expansion, since they declare no hooks.
#define GNX_KELT_PDB_NOTHING(...)

GNX_KELT_PDB_CLASS_TABLE(GNX_KELT_PDB_SLOT_CLASS, GNX_KELT_PDB_SLOT_ABSTRACT, GNX_KELT_PDB_SLOT_PRIVATE)

// ---- the hooks every registered class declares ----------------------------------------------

#define GNX_KELT_PDB_HOOKS_true(CLS)                                                                                   \
    void CLS::serialize(PDB_SEGMENT& seg) { *this << seg; }                                                            \
    const PDB_VIRTUAL_THUNK_INFO* CLS::pdb_thunk_info() const { return &s_thunk; }
#define GNX_KELT_PDB_HOOKS_false(CLS)                                                                                  \
    const PDB_STATIC_THUNK_INFO* CLS::pdb_thunk_info() const { return &s_thunk; }
#define GNX_KELT_PDB_DEFINE_HOOKS(row, CLS, name, root, id, poly, line)                                                \
    const PDB_STATIC_THUNK_INFO* CLS::pdb_thunk() { return &s_thunk; }                                                 \
    GNX_KELT_PDB_HOOKS_##poly(CLS)
#define GNX_KELT_PDB_DEFINE_ABSTRACT_HOOKS(row, CLS, name, id, line)                                                   \
    const PDB_STATIC_THUNK_INFO* CLS::pdb_thunk() { return &s_thunk; }                                                 \
    GNX_KELT_PDB_HOOKS_true(CLS)

GNX_KELT_PDB_CLASS_TABLE(GNX_KELT_PDB_DEFINE_HOOKS, GNX_KELT_PDB_DEFINE_ABSTRACT_HOOKS, GNX_KELT_PDB_NOTHING)

// ---- private records and containers ------------------------------------------------------------

namespace {

// Type-erased serializer for private records, so build_record gets one plain function pointer; obj
// must point at a T.
template <class T>
void serialize_private(PDB_SEGMENT& seg, void* obj)
{
    gnx_kelt_pdb_serialize(seg, *static_cast<T*>(obj));
}

LOAD_SLOT<PDB_CONTAINER_THUNK<GNX_STATE_MACHINE_LIST>> s_machine_list;
LOAD_SLOT<PDB_CONTAINER_THUNK<GNX_KELT_HIGH_SPEED_REGISTER_MAP>> s_high_speed_map;

}  // namespace

// Each accessor names a private row by its row number, which must match that row in the class
// table. The address is fixed, but the object behind it exists only between its build step and
// unload.
const PDB_THUNK_INFO* gnx_kelt_pdb_compatible_registers_info_thunk() { return &s_slot_47.m_object; }
const PDB_THUNK_INFO* gnx_kelt_pdb_high_speed_register_thunk() { return &s_slot_48.m_object; }
const PDB_THUNK_INFO* gnx_kelt_pdb_mast_report_thunk() { return &s_slot_50.m_object; }
const PDB_THUNK_INFO* gnx_kelt_pdb_atom_synth_data_thunk() { return &s_slot_53.m_object; }
const PDB_THUNK_INFO* gnx_kelt_pdb_machine_list_thunk() { return &s_machine_list.m_object; }
const PDB_THUNK_INFO* gnx_kelt_pdb_high_speed_map_thunk() { return &s_high_speed_map.m_object; }

// ---- the other units' load-time statics ----------------------------------------------------------

namespace {

// Storage for other units' load-time statics, built in place by run_load in its fixed order.
LOAD_SLOT<SW_LOAD_TIME_READS> s_term_switches;
LOAD_SLOT<SW_LOAD_TIME_READS> s_netlist_switches;
LOAD_SLOT<MSG_ID_REGISTRAR> s_message_ids;
LOAD_SLOT<SW_LOAD_TIME_READS> s_lut_inputs;
LOAD_SLOT<SW_LOAD_TIME_READS> s_lcell_switches;
LOAD_SLOT<SW_LOAD_TIME_READS> s_connectivity_switches;

// Wraps a parameter visitor's build and destroy, both done by one function taking a bool, as one
// step.
void visitor_step(const char* name, GNX_KELT_WYS_PARAM_VISITOR visitor)
{
    step(
        name, [visitor] { gnx_kelt_wys_param_visitor_step(visitor, true); },
        [visitor] { gnx_kelt_wys_param_visitor_step(visitor, false); });
}

void connectivity_step(const char* name, GNX_KELT_WYS_CONNECTIVITY_STATIC item)
{
    step(
        name, [item] { gnx_kelt_wys_connectivity_step(item, true); },
        [item] { gnx_kelt_wys_connectivity_step(item, false); });
}

LOAD_SLOT<std::string> s_model_type_string_slot;

}  // namespace

// The model's static string refers to a slot that is built last in run_load, so it is the first
// thing unload destroys.
std::string& GNX_KELT_VLDB_MODEL::s_model_type_string = s_model_type_string_slot.m_object;

// ---- the routine ---------------------------------------------------------------------------------

namespace {

bool s_loaded = false;

// Before each row, the earlier-family steps whose rows come before it run first; then the row's
// record is built, and its undo destroys it.
#define GNX_KELT_PDB_STEP_CLASS(row, CLS, name, root, id, poly, line)                                                  \
    step_earlier_before(row);                                                                                          \
    step(                                                                                                              \
        name,                                                                                                          \
        [] {                                                                                                           \
            build_record<CLS>(s_slot_##row, GNX_KELT_PDB_ROOT_##root, id, poly, line, name,                            \
                              &PDB_CLASS_THUNK<CLS>::pdb_serialize);                                                   \
        },                                                                                                             \
        [] { destroy_record(s_slot_##row); });
// Abstract rows have a null root and are always registered as polymorphic.
#define GNX_KELT_PDB_STEP_ABSTRACT(row, CLS, name, id, line)                                                           \
    step_earlier_before(row);                                                                                          \
    step(                                                                                                              \
        name,                                                                                                          \
        [] {                                                                                                           \
            build_record<CLS>(s_slot_##row, nullptr, id, true, line, name,                                             \
                              &PDB_ABSTRACT_CLASS_THUNK<CLS>::pdb_serialize);                                          \
        },                                                                                                             \
        [] { destroy_record(s_slot_##row); });
// Private rows have a null root, are not polymorphic, and serialize through serialize_private.
#define GNX_KELT_PDB_STEP_PRIVATE(row, CLS, name, id, line)                                                            \
    step_earlier_before(row);                                                                                          \
    step(                                                                                                              \
        name, [] { build_record<CLS>(s_slot_##row, nullptr, id, false, line, name, &serialize_private<CLS>); },        \
        [] { destroy_record(s_slot_##row); });

// The earlier-family classes' records, in their rows' order: those whose row
// comes before `row` and have not run yet (all that are left, for INT_MAX).
std::size_t s_next_earlier = 0;
// Seam steps are taken in their listed order from the cursor, and the loop stops at the first
// whose row is not below `row`. For example, with seam rows 10 and 30, step_earlier_before(12)
// runs row 10 and leaves the cursor at row 30, and step_earlier_before(INT_MAX) then runs row 30.
void step_earlier_before(int row)
{
    const std::span<const GNX_KELT_PDB_SEAM_STEP> earlier = gnx_kelt_pdb_seam_steps();
    for (; s_next_earlier < earlier.size() && earlier[s_next_earlier].row < row; ++s_next_earlier)
        step(earlier[s_next_earlier].name, earlier[s_next_earlier].build, earlier[s_next_earlier].destroy);
}

void run_load()
{
    build_in("GNX_KELT", s_module, GNX_KELT_PDB_MODULE);

    // Resets the seam cursor so that a load after an unload interleaves the seam steps again from
    // the start.
    s_next_earlier = 0;
    // The class registrations, followed by every seam step not yet run.
    GNX_KELT_PDB_CLASS_TABLE(GNX_KELT_PDB_STEP_CLASS, GNX_KELT_PDB_STEP_ABSTRACT, GNX_KELT_PDB_STEP_PRIVATE)
    step_earlier_before(INT_MAX);

    // The containers follow the class registrations.
    build_in("std::list<GNX_STATE_MACHINE*>", s_machine_list, &gnx_kelt_pdb_serialize_machine_list,
             GNX_KELT_PDB_MODULE, "std::list<GNX_STATE_MACHINE*>");
    build_in("std::map<unsigned int,GNX_KELT_HIGH_SPEED_REGISTER>", s_high_speed_map,
             &gnx_kelt_pdb_serialize_high_speed_map, GNX_KELT_PDB_MODULE,
             "std::map<unsigned int,GNX_KELT_HIGH_SPEED_REGISTER>");

    build_in("gnx_mark_dirty_kelt", s_term_switches, &gnx_kelt_read_term_switches);
    build_in("GNX_KELT_NETLIST_SWITCHES", s_netlist_switches, &gnx_kelt_read_netlist_switches);
    build_in("message ids", s_message_ids, gnx_kelt_msg_registered_ids, gnx_kelt_msg_registered_post_types,
             GNX_KELT_MSG_REGISTERED_ID_COUNT);
    // These build and free functions already take no arguments, so they are passed to step
    // directly.
    step("restricted ports", &gnx_kelt_wys_build_restricted_ports, &gnx_kelt_wys_free_restricted_ports);
    build_in("GNX_KELT_LUT::m_num_inputs", s_lut_inputs, &gnx_kelt_lut_read_num_inputs);
    visitor_step("processing visitor", GNX_KELT_WYS_PARAM_VISITOR::PROCESS);
    visitor_step("holder visitor", GNX_KELT_WYS_PARAM_VISITOR::HOLDER);
    build_in("logic-cell sweep switches", s_lcell_switches, &gnx_kelt_read_lcell_switches);
    visitor_step("legality visitor", GNX_KELT_WYS_PARAM_VISITOR::LEGALITY);
    connectivity_step("s_connectivity_legality_visitor", GNX_KELT_WYS_CONNECTIVITY_STATIC::VISITOR);
    build_in("gnx_kelt_skip_wys_tolv_lcell_checks", s_connectivity_switches, &gnx_kelt_read_connectivity_tolv_switch);
    connectivity_step("eight-input logic-cell port tables", GNX_KELT_WYS_CONNECTIVITY_STATIC::LCELL8_TABLES);

    // Built last, so it is undone first.
    build_in("GNX_KELT_VLDB_MODEL::s_model_type_string", s_model_type_string_slot, "kelt");
}

// Loads with the library and unloads with it.
struct LIBRARY_LIFETIME
{
    // Constructed and destroyed with this file's statics; being declared after the vectors, it is
    // built after them and destroyed before them.
    LIBRARY_LIFETIME() { gnx_kelt_library_load(); }
    ~LIBRARY_LIFETIME() { gnx_kelt_library_unload(); }
    LIBRARY_LIFETIME(const LIBRARY_LIFETIME&) = delete;
    LIBRARY_LIFETIME& operator=(const LIBRARY_LIFETIME&) = delete;
};

}  // namespace

void gnx_kelt_library_load()
{
    // A second load while loaded is a no-op. The step log is cleared so it describes only the
    // latest load.
    if (s_loaded) return;
    s_load_steps.clear();
    run_load();
    s_loaded = true;
}

void gnx_kelt_library_unload()
{
    if (!s_loaded) return;
    s_unload_steps.clear();
    // The step is copied before pop_back so its closure survives long enough to run. Undoing from
    // the back reverses the load order, for example the model string first and the "GNX_KELT"
    // module registration last.
    while (!s_done.empty()) {
        const STEP last = s_done.back();
        s_done.pop_back();
        last.undo();
        s_unload_steps.emplace_back(last.name);
    }
    // Clearing the flag lets a later load run every step again, as the tests do.
    s_loaded = false;
}

bool gnx_kelt_library_is_loaded() { return s_loaded; }
// These return the logs of the latest load and unload, one name per step.
const std::vector<std::string>& gnx_kelt_library_load_steps() { return s_load_steps; }
const std::vector<std::string>& gnx_kelt_library_unload_steps() { return s_unload_steps; }

namespace {

// Last in this file, so the lists above outlive it.
const LIBRARY_LIFETIME s_library_lifetime;

}  // namespace
