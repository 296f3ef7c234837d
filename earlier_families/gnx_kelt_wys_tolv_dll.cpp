// The DLL processing of the tolv and calder families. Every setting defaults
// to the value the atom already holds, so an option that spells the current
// value changes nothing.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_devsymbols/dsym_atom_types.h>

#include <string>

// The source name under which this file's assertions report their text as internal errors.
#define GNX_KELT_TOLV_DLL_SOURCE_NAME "gnx_kelt_wys_tolv_dll"
// The macro reports only when cond is false. The do/while(0) keeps it a single statement.
#define GNX_KELT_TOLV_DLL_ASSERT_TEXT(cond, text)                                                                      \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_TOLV_DLL_SOURCE_NAME, (text));                                        \
    } while (0)

namespace {

// "default: current": the unset text is the current value in decimal.
unsigned tolv_dll_uint(const GNX_KELT_WYSIWYG* atom, const char* param, unsigned current)
{
    // The default text is the current value in decimal, so an absent option returns current. For
    // example, current 12 gives the default text "12" and the result 12.
    return gnx_kelt_wys_get_uint_param_or_default(atom, param, std::to_string(int(current)).c_str(), current);
}

// A mode through its enumeration's translator; without the option the
// current value stays. A text the translator does not know gives its answer, -1.
template <class ENUM>
ENUM tolv_dll_mode(const GNX_KELT_WYSIWYG* atom, const char* param, ENUM current)
{
    // An absent option returns current without consulting the translator.
    const char* text = gnx_kelt_earlier_option(atom, param);
    if (text == nullptr) return current;
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<ENUM>();
    GNX_KELT_TOLV_DLL_ASSERT_TEXT(translator != nullptr, "translator != 0");
    return ENUM(translator->string_to_value(text));
}

}  // namespace

// First sets the clock period and the half-cycles needed to lock. It then sets each setting from
// its option, using the atom's own value as the default. Last, it derives the simulation loop
// delays from the final chain length and buffer mode.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_dll(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOLV_DLL_ASSERT_TEXT(atom != nullptr && (atom->get_wysiwyg_type() == GNX_TOLV_DLL_ENUM ||
                                                      atom->get_wysiwyg_type() == GNX_CALDER_DLL_ENUM),
                                  "(kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_DLL_ENUM) || "
                                  "(kelt_wysiwyg->get_wysiwyg_type() == GNX_CALDER_DLL_ENUM)");
    GNX_KELT_WYSIWYG_DLL* dll = gnx_kelt_earlier_atom_as(atom, GNX_KELT_WYSIWYG_DLL::checked_cast(atom),
                                                         "visit_tolv_dll", "GNX_KELT_WYSIWYG_DLL", &m_result);
    if (dll == nullptr) return;

    dll->set_clk_period(gnx_kelt_wys_dll_clock_period(atom, GNX_KELT_TOLV_DLL_SOURCE_NAME));
    // When the sim-valid-lock option is absent, one half-cycle is needed to lock.
    dll->set_half_cycles_needed_to_lock(gnx_kelt_wys_get_uint_param_or_default(atom, WYS_DVN_DLL_SIM_VALID_LOCK, "", 1));

    const unsigned chain = tolv_dll_uint(atom, WYS_TOLV_DLL_DELAY_CHAIN_LENGTH, dll->get_delay_chain_length());
    // The chain length is asserted to be 8, 10, 12 or 16 before it is stored, whether it came from
    // the option or from the atom.
    GNX_KELT_TOLV_DLL_ASSERT_TEXT(chain == 8 || chain == 10 || chain == 12 || chain == 16,
                                  "delay_chain_length must be 8, 10, 12, or 16");
    dll->set_delay_chain_length(chain);

    dll->set_delay_buffer_mode(tolv_dll_mode(atom, WYS_TOLV_DLL_DELAY_BUFFER_MODE, dll->get_delay_buffer_mode()));
    dll->set_delayctrlout_mode(tolv_dll_mode(atom, WYS_TOLV_DLL_DELAYCTRLOUT_MODE, dll->get_delayctrlout_mode()));
    dll->set_static_delay_ctrl(tolv_dll_uint(atom, WYS_TOLV_DLL_STATIC_DELAY_CTRL, dll->get_static_delay_ctrl()));
    dll->set_offsetctrlout_mode(tolv_dll_mode(atom, WYS_TOLV_DLL_OFFSETCTRLOUT_MODE, dll->get_offsetctrlout_mode()));
    // The static offset is signed, so it goes through the int variant, with the current value as
    // both the default text and the default value.
    const int offset = dll->get_static_offset();
    dll->set_static_offset(
        gnx_kelt_wys_get_int_param_or_default(atom, WYS_TOLV_DLL_STATIC_OFFSET, std::to_string(offset).c_str(), offset));

    dll->set_jitter_reduction(
        gnx_kelt_wys_get_bool_param_or_default(atom, WYS_TOLV_DLL_JITTER_REDUCTION, dll->get_jitter_reduction()));
    dll->set_use_upndnin(gnx_kelt_wys_get_bool_param_or_default(atom, WYS_TOLV_DLL_USE_UPNDNIN, dll->get_use_upndnin()));
    dll->set_use_upndninclkena(
        gnx_kelt_wys_get_bool_param_or_default(atom, WYS_TOLV_DLL_USE_UPNDNINCLKENA, dll->get_use_upndninclkena()));

    // The length and buffer mode are read back after they are set, so values given as options feed
    // the derived delays.
    const unsigned length = dll->get_delay_chain_length();
    const unsigned per_step = dll->get_delay_buffer_mode() == GNX_TOLV_DLL_DELAY_BUFFER_MODE_1 ? 170u : 320u;
    // A non-zero intrinsic delay already on the atom is kept. Otherwise it is per_step times
    // length: buffer mode 1 with chain 12 gives 170*12 = 2040, and any other mode with chain 16
    // gives 320*16 = 5120. The option can still override the result.
    const unsigned intrinsic =
        dll->get_loop_intrinsic_delay() != 0 ? unsigned(dll->get_loop_intrinsic_delay()) : per_step * length;
    dll->set_loop_intrinsic_delay(std::int32_t(tolv_dll_uint(atom, WYS_TOLV_DLL_SIM_LOOP_INTRINSIC_DELAY, intrinsic)));
    // Derived the same way as the intrinsic delay: for example, chain 8 gives 11*8 = 88 when the
    // atom holds 0.
    const unsigned increment =
        dll->get_loop_delay_increment() != 0 ? unsigned(dll->get_loop_delay_increment()) : 11u * length;
    dll->set_loop_delay_increment(std::int32_t(tolv_dll_uint(atom, WYS_TOLV_DLL_SIM_LOOP_DELAY_INCREMENT, increment)));
    // The default comes from get_sim_valid_lockcount, and the value is stored through
    // set_valid_lockcount.
    dll->set_valid_lockcount(tolv_dll_uint(atom, WYS_TOLV_DLL_SIM_VALID_LOCKCOUNT, dll->get_sim_valid_lockcount()));
}
