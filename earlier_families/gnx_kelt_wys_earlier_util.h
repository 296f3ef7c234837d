#pragma once
// Small pieces that the earlier families' processing operations share.

#include "gnx_kelt_debug.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>

#include <cstdint>
#include <span>
#include <string>

class MSG_POST;

// The class test of an operation that writes a class's fields: an atom of
// another class is left untouched, with a debug line that names it and the
// class expected, and the processing result (when given) is cleared. The
// caller has checked the atom for null.
template <class CLASS>
CLASS* gnx_kelt_earlier_atom_as(GNX_KELT_WYSIWYG* atom, CLASS* cast, const char* operation, const char* class_name,
                                bool* result)
{
    if (cast == nullptr) {
        if (result != nullptr) *result = false;
        gnx_kelt_debug_print(2, "%s skips %s: the atom of type %d is not %s", operation,
                             atom->get_debug_name().c_str(), int(atom->get_wysiwyg_type()), class_name);
    }
    return cast;
}

// The value text of the atom's option (lookup 1); null without an instance
// name or without the option, "" for an option without a text.
inline const char* gnx_kelt_earlier_option(const GNX_KELT_WYSIWYG* atom, const char* param)
{
    const HDB_INSTANCE_NAME* name = atom->get_instance_name();
    if (name == nullptr) return nullptr;
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, param, 1);
    if (option == nullptr) return nullptr;
    return option->get_value_str() != nullptr ? option->get_value_str() : "";
}

// A boolean project setting read as a derived option of `options`; off without one.
bool gnx_kelt_earlier_setting_on(const HDB_OPTION_INTERFACE* options, std::int32_t number);
// Posts the message with the atom's locations.
void gnx_kelt_earlier_post(GNX_KELT_WYSIWYG* atom, MSG_POST* message);
// The unit name of the atom's instance name, "" without one.
std::string gnx_kelt_earlier_unit_name(const GNX_KELT_WYSIWYG* atom);

inline bool gnx_kelt_earlier_same_text(const char* a, const char* b) { return gen_stricmp(a, b) == 0; }

// One row of a clock-buffer table: a clock-type text and its number.
struct GNX_KELT_CLKBUF_CLOCK_TYPE_ROW
{
    const char* text;
    unsigned clock_type;
};

// The number of the first row whose text the atom's clock-type option equals
// (any letter case); 0 without the option or an instance name. Any other
// text is the internal error "Illegal clock type for CLKBUF. Should have been
// caught in GNX_KELT_WYS_PARAM_LEGALITY_IMPL." in `unit`.
unsigned gnx_kelt_wys_clkbuf_clock_type(const GNX_KELT_WYSIWYG* atom,
                                        std::span<const GNX_KELT_CLKBUF_CLOCK_TYPE_ROW> rows, const char* unit);

// ---- the option readings of the LVDS processing -------------------------------------------

// An on/off option: true exactly when its text (or the default text without
// the option) is WYS_DV_ON, in any letter case.
bool gnx_kelt_earlier_on_off(const GNX_KELT_WYSIWYG* atom, const char* param, const char* default_text);
// A "%d" number option: 0 when absent or when its text holds no number.
int gnx_kelt_earlier_number(const GNX_KELT_WYSIWYG* atom, const char* param);
// A strict boolean option: absent and WYS_DV_FALSE give FALSE, WYS_DV_TRUE
// TRUE (any letter case); any other text OTHER, which each caller handles.
enum class GNX_KELT_EARLIER_BOOL
{
    FALSE_VALUE,
    TRUE_VALUE,
    OTHER,
};
GNX_KELT_EARLIER_BOOL gnx_kelt_earlier_strict_bool(const GNX_KELT_WYSIWYG* atom, const char* param);
