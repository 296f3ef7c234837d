/*
 * Declares the four termination atom classes from one class-body macro and one field list per
 * class. Each list is an X-macro that takes a flag macro and a value macro. This header expands it
 * into get_/set_ accessors and into zero-initialised members, and the .cpp expands the same list
 * into the clone's copy and the comparison. Adding a field to a list is therefore enough to give
 * it storage, accessors, copying and comparison. The helper macros are undefined at the end, but
 * the field lists stay defined because the .cpp still expands them.
 */
#pragma once
// The on-chip termination control blocks of three device families: their
// calibration and control flags, adders and widths.
//
// GNX_KELT_WYSIWYG_TOLV_TERMINATION has its control bus (port type 357,
// m_control_width terms) and its control probe bus (port type 360,
// m_control_probe_width terms). The obrum termination logic and the bimra
// termination have the variable-width outputs of their type's port map.
// Each compares every field of its own (after the atom base's comparison).
//
// Each field list below, X(flag) for a one-bit flag and V(type, name) for a
// value, in declaration (bit) order, gives the fields, their get_/set_
// accessors, the clone's copy and the comparison.

#include "gnx_kelt_wysiwyg.h"

#include <cstdint>

// The control width is unsigned and the probe width is signed. The width query casts the first to
// int, and the constructor casts the second to unsigned for the term count.
#define GNX_KELT_TOLV_TERMINATION_FIELDS(F, V)                                                                         \
    F(runtime_control)                                                                                                 \
    F(use_core_control)                                                                                                \
    F(pullup_control_to_core)                                                                                          \
    F(use_high_voltage_compare)                                                                                        \
    F(use_both_compares)                                                                                               \
    F(half_rate_clock)                                                                                                 \
    F(power_down)                                                                                                      \
    F(left_shift)                                                                                                      \
    F(test_mode)                                                                                                       \
    V(std::int32_t, pullup_adder)                                                                                      \
    V(std::int32_t, pulldown_adder)                                                                                    \
    V(std::uint32_t, control_width)                                                                                    \
    V(std::int32_t, control_probe_width)

// Eleven flags and three 16-bit values; the obrum termination's constructor sets none of them, so
// all start at 0.
#define GNX_KELT_OBRUM_TERMINATION_FIELDS(F, V)                                                                        \
    F(runtime_control)                                                                                                 \
    F(allow_serial_data_from_core)                                                                                     \
    F(power_down)                                                                                                      \
    F(test_mode)                                                                                                       \
    F(enable_parallel_termination)                                                                                     \
    F(clock_divider_enable)                                                                                            \
    F(bypass_rt_calclk)                                                                                                \
    F(enable_loopback)                                                                                                 \
    F(force_rtcalen_for_pllbiasen)                                                                                     \
    F(enable_rt_sm_loopback)                                                                                           \
    F(use_usrmode_clear_for_configmode)                                                                                \
    V(std::uint16_t, select_vrefl_values)                                                                              \
    V(std::uint16_t, select_vrefh_values)                                                                              \
    V(std::uint16_t, divide_intosc_by)

// A single flag, so this class's comparison adds only test_mode to the atom base's comparison, and
// its clone copies only that one field.
#define GNX_KELT_OBRUM_TERMINATION_LOGIC_FIELDS(F, V) F(test_mode)

// The two shift_vref flags follow the 32-bit values, so they are declared, copied and compared
// last. The order affects only the member layout, not the results of the copy or the comparison.
#define GNX_KELT_BIMRA_TERMINATION_FIELDS(F, V)                                                                        \
    F(pullup_control_to_core)                                                                                          \
    F(power_down)                                                                                                      \
    F(test_mode)                                                                                                       \
    F(left_shift_termination_code)                                                                                     \
    F(runtime_control)                                                                                                 \
    F(shifted_vref_control)                                                                                            \
    V(std::int32_t, pullup_adder)                                                                                      \
    V(std::int32_t, pulldown_adder)                                                                                    \
    V(std::int32_t, clock_divide_by)                                                                                   \
    F(shift_vref_rup)                                                                                                  \
    F(shift_vref_rdn)

// The getter widens the one-bit field to bool; the setter stores true as 1 and false as 0.
#define GNX_KELT_TERM_FLAG_ACCESSORS(NAME)                                                                             \
    bool get_##NAME() const { return m_##NAME; }                                                                       \
    void set_##NAME(bool value) { m_##NAME = value; }
// Values pass through unchecked: no range is enforced, so a width of 0 is stored as given and the
// width query then reports it.
#define GNX_KELT_TERM_VALUE_ACCESSORS(TYPE, NAME)                                                                      \
    TYPE get_##NAME() const { return m_##NAME; }                                                                       \
    void set_##NAME(TYPE value) { m_##NAME = value; }
// A one-bit unsigned bit-field with a default member initialiser (a C++20 form), so every flag is
// false after either constructor unless that constructor sets it.
#define GNX_KELT_TERM_FLAG_FIELD(NAME) std::uint8_t m_##NAME : 1 = 0;
// Values start at 0 the same way. An atom made by the defaulted constructor has every value at 0
// and none of the outputs the typed constructors create.
#define GNX_KELT_TERM_VALUE_FIELD(TYPE, NAME) TYPE m_##NAME = 0;

// The common shape of the four classes; FIELDS is the class's field list.
#define GNX_KELT_TERMINATION_CLASS_BODY(CLASS, SUFFIX, FIELDS)                                                         \
public:                                                                                                                \
    CLASS();                                                                                                           \
    CLASS(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);                                                             \
    ~CLASS() override;                                                                                                 \
                                                                                                                       \
    CLASS* cast_to_##SUFFIX() { return this; }                                                                         \
    const CLASS* cast_to_##SUFFIX() const { return this; }                                                             \
                                                                                                                       \
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;                      \
    GNX_KELT_WYS_HAS_NO_DIRECTION                                                                                      \
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;                                                           \
    bool match_basic_features(const GNX_KELT_NODE* other) const override;                                              \
    int get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const override;                                          \
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;                                                \
                                                                                                                       \
    FIELDS(GNX_KELT_TERM_FLAG_ACCESSORS, GNX_KELT_TERM_VALUE_ACCESSORS)                                                \
                                                                                                                       \
private:                                                                                                               \
    void copy_fields_to(CLASS& copy) const;                                                                            \
    bool same_fields(const CLASS& other) const;                                                                        \
    FIELDS(GNX_KELT_TERM_FLAG_FIELD, GNX_KELT_TERM_VALUE_FIELD)

// The body ends in private:, so anything written after it in a class would be private. Both
// get_output_port_width overloads are overridden, and the symbol overload forwards to the
// port-type one, so a class changes its widths in the port-type overload alone.
class GNX_KELT_WYSIWYG_TOLV_TERMINATION : public GNX_KELT_WYSIWYG
{
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_TOLV_TERMINATION)
    // Built by type: pull-up control to the core, high-voltage compare and
    // power-down set; widths 14 (control) and 7 (probe), with their outputs.
    GNX_KELT_TERMINATION_CLASS_BODY(GNX_KELT_WYSIWYG_TOLV_TERMINATION, wysiwyg_tolv_termination,
                                    GNX_KELT_TOLV_TERMINATION_FIELDS)
};

// The only class here whose typed constructor creates no variable-width outputs; its fields all
// start at 0.
class GNX_KELT_WYSIWYG_OBRUM_TERMINATION : public GNX_KELT_WYSIWYG
{
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_OBRUM_TERMINATION)
    GNX_KELT_TERMINATION_CLASS_BODY(GNX_KELT_WYSIWYG_OBRUM_TERMINATION, wysiwyg_obrum_termination,
                                    GNX_KELT_OBRUM_TERMINATION_FIELDS)
};

// Like the obrum termination, its widths are the atom base's; its constructor differs by creating
// the variable-width outputs.
class GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC : public GNX_KELT_WYSIWYG
{
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC)
    GNX_KELT_TERMINATION_CLASS_BODY(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC, wysiwyg_obrum_termination_logic,
                                    GNX_KELT_OBRUM_TERMINATION_LOGIC_FIELDS)
};

// Its adders and its divide-by are signed 32-bit values that the width query ignores, answering
// with the atom base's widths.
class GNX_KELT_WYSIWYG_BIMRA_TERMINATION : public GNX_KELT_WYSIWYG
{
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_BIMRA_TERMINATION)
    // Built by type: powered down, clock divided by 32.
    GNX_KELT_TERMINATION_CLASS_BODY(GNX_KELT_WYSIWYG_BIMRA_TERMINATION, wysiwyg_bimra_termination,
                                    GNX_KELT_BIMRA_TERMINATION_FIELDS)
};

#undef GNX_KELT_TERMINATION_CLASS_BODY
#undef GNX_KELT_TERM_FLAG_ACCESSORS
#undef GNX_KELT_TERM_VALUE_ACCESSORS
#undef GNX_KELT_TERM_FLAG_FIELD
#undef GNX_KELT_TERM_VALUE_FIELD
