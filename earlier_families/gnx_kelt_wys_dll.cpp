/*
 * The delay-locked-loop atom's type rules, port widths and simulation values. The typed
 * constructor builds output terminals from the atom type. dll_has_delay_outputs and
 * is_type_of_class split the three types of the class into GNX_DVN_DLL_ENUM, which has no delay
 * buses, and the two types with 6-bit delay outputs. The three simulation getters answer a stored
 * value when it is nonzero and otherwise derive one from the clock period, the chain length and
 * the buffer mode. The single-buffer getters accept only the delay-output types, and
 * initialize_clone copies the base part before the DLL's own fields.
 */
#include "gnx_kelt_wys_dll.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_wys_settings_define.h"

#include <algorithm>
#include <cstdint>

#define GNX_KELT_DLL_SOURCE_NAME "gnx_kelt_wys_dll"

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_DLL, wysiwyg_dll)

namespace {

// GNX_DVN_DLL_ENUM is the only other type of the class, so every caller treats "not these two" as
// "the DVN DLL or unknown".
bool dll_has_delay_outputs(GNX_WYSIWYG_TYPE type) { return type == GNX_CALDER_DLL_ENUM || type == GNX_TOLV_DLL_ENUM; }

// This only writes a level-2 debug line, and callers go on after it, so an unknown type ends with
// no terminals or with width 0 rather than stopping.
void dll_unknown_type(GNX_WYSIWYG_TYPE type) { gnx_kelt_debug_print(2, "Unknown WYSIWYG type %d!", int(type)); }

}  // namespace

GNX_KELT_SETTINGS_DEFINE_COMMON(GNX_KELT_WYSIWYG_DLL, wysiwyg_dll)
GNX_KELT_SETTINGS_DEFINE_CLONE(GNX_KELT_WYSIWYG_DLL, GNX_KELT_DLL_SOURCE_NAME,
                               "Bad Wysiwyg type found while cloning DLL", "Out of memory when creating new DLL")

GNX_KELT_WYSIWYG_DLL::GNX_KELT_WYSIWYG_DLL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // Runs inside the constructor, so the terminals exist as soon as the atom does; their count
    // follows the type the base constructor stored.
    create_output_terms();
}

bool GNX_KELT_WYSIWYG_DLL::is_type_of_class(GNX_WYSIWYG_TYPE type)
{
    return type == GNX_DVN_DLL_ENUM || dll_has_delay_outputs(type);
}

// One switch over the type per port type, and a final check, as the typed
// constructor always had: another type is reported by each.
void GNX_KELT_WYSIWYG_DLL::create_output_terms()
{
    const GNX_WYSIWYG_TYPE type = get_wysiwyg_type();
    // Each delay-output type gets six terminals per port type, twelve in all. An unknown type
    // reports once per port here and once more below.
    for (int port : {251, 345}) {
        if (dll_has_delay_outputs(type))
            gnx_kelt_wys_append_output_terms(this, DB_OUTPUT_PORT_TYPE(port), 6);
        else if (type != GNX_DVN_DLL_ENUM)
            dll_unknown_type(type);
    }
    if (!is_type_of_class(type)) dll_unknown_type(type);
}

int GNX_KELT_WYSIWYG_DLL::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    const GNX_WYSIWYG_TYPE type = get_wysiwyg_type();
    // The DVN DLL has only the single-bit port 251; every other port, 345 included, has width 0
    // for it.
    if (type == GNX_DVN_DLL_ENUM) return int(port) == 251 ? 1 : 0;
    if (!dll_has_delay_outputs(type)) {
        dll_unknown_type(type);
        return 0;
    }
    switch (int(port)) {
    case 251:
    case 345: return 6;
    case 344:
    case 346: return 1;
    default: return 0;
    }
}

// The products are taken in 64 bits; the int getters keep the low 32 bits, the
// value the 32-bit arithmetic gives wherever it fits.
int GNX_KELT_WYSIWYG_DLL::get_sim_loop_intrinsic_delay() const
{
    // A stored value of 0 means "not set". For example, with buffer mode 1 (B = 170) and chain
    // length 4, the result is 170 × 4 = 680.
    if (m_sim_loop_intrinsic_delay != 0) return m_sim_loop_intrinsic_delay;
    return static_cast<std::int32_t>(per_step_delay() * std::int64_t(m_delay_chain_length));
}

int GNX_KELT_WYSIWYG_DLL::get_sim_loop_delay_increment() const
{
    if (m_sim_loop_delay_increment != 0) return m_sim_loop_delay_increment;
    // With a chain length of 4, the increment is 11 × 4 = 44.
    return static_cast<std::int32_t>(11 * std::int64_t(m_delay_chain_length));
}

unsigned GNX_KELT_WYSIWYG_DLL::get_sim_valid_lockcount() const
{
    if (m_sim_valid_lockcount != 0) return m_sim_valid_lockcount;
    const std::int64_t length = m_delay_chain_length;
    // This guard keeps the next line from dividing by 11 × 0.
    if (length == 0) return 0;
    // With period 2000, mode 0 (B = 320) and length 4: (2000 − 1280) / 44 = 16. With period 10000,
    // the quotient is 198, clamped to 63. A period below B × L gives a negative quotient, which is
    // clamped to 0.
    const std::int64_t count = (std::int64_t(m_clk_period) - per_step_delay() * length) / (11 * length);
    return unsigned(std::clamp<std::int64_t>(count, 0, 63));
}

void GNX_KELT_WYSIWYG_DLL::check_single_buffer_type() const
{
    if (!dll_has_delay_outputs(get_wysiwyg_type()))
        GNX_KELT_REPORT_IN(GNX_KELT_DLL_SOURCE_NAME, "(this->get_wysiwyg_type() == GNX_TOLV_DLL_ENUM) || "
                                                     "(this->get_wysiwyg_type() == GNX_CALDER_DLL_ENUM)");
}

int GNX_KELT_WYSIWYG_DLL::get_single_delay_buffer_intrinsic_delay() const
{
    check_single_buffer_type();
    // Unlike per_step_delay, which uses 320 for every mode except 1, modes other than 0 and 1 give
    // 0 here.
    switch (std::uint32_t(m_delay_buffer_mode)) {
    case 0: return 320;
    case 1: return 170;
    default: return 0;
    }
}

int GNX_KELT_WYSIWYG_DLL::get_single_delay_buffer_delay_increment() const
{
    check_single_buffer_type();
    return 11;
}

// The atom base's copy, the ten settings, the three bits, then the three
// simulation values: the table's order.
void GNX_KELT_WYSIWYG_DLL::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_DLL* clone, CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    // The copy is expanded from the same GNX_KELT_DLL_FIELDS table as the members and accessors,
    // so a row added to the table is also copied here.
    GNX_KELT_DLL_FIELDS(GNX_KELT_FIELD_COPY)
}
