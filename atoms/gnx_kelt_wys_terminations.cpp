/*
 * Defines the four termination atom classes from one macro, so their casts, visiting, cloning and
 * comparison differ only in the field list each class passes in. The header's field lists expand
 * twice here: into member-by-member assignments for a clone, and into a chain of equality tests
 * for the comparison. The typed constructors set each class's non-zero defaults and create its
 * outputs. The tolv class answers widths from its own fields; the other three defer to the atom
 * base.
 */
#include "gnx_kelt_wys_terminations.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

// Flags and values are copied the same way, by plain member assignment. There are two macros only
// because each field list names flags and values with different arguments.
#define GNX_KELT_TERM_COPY_FLAG(NAME) copy.m_##NAME = m_##NAME;
#define GNX_KELT_TERM_COPY_VALUE(TYPE, NAME) copy.m_##NAME = m_##NAME;
// Each field adds one && test after the literal true. The logic class's one-flag list yields true
// && other.m_test_mode == m_test_mode, and any differing field makes the whole comparison false.
#define GNX_KELT_TERM_SAME_FLAG(NAME) &&other.m_##NAME == m_##NAME
#define GNX_KELT_TERM_SAME_VALUE(TYPE, NAME) &&other.m_##NAME == m_##NAME

// What the four classes define alike: their casts, the persistence
// constructor, visiting, the field copy of a clone and the comparison.
#define GNX_KELT_DEFINE_TERMINATION(CLASS, SUFFIX, FIELDS)                                                             \
    GNX_KELT_DEFINE_NODE_CAST(CLASS, SUFFIX)                                                                           \
    CLASS::CLASS() = default;                                                                                          \
    CLASS::~CLASS() = default;                                                                                         \
    void CLASS::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_##SUFFIX(this); }                 \
    void CLASS::copy_fields_to(CLASS& copy) const { FIELDS(GNX_KELT_TERM_COPY_FLAG, GNX_KELT_TERM_COPY_VALUE) }       \
    bool CLASS::same_fields(const CLASS& other) const                                                                  \
    {                                                                                                                  \
        return true FIELDS(GNX_KELT_TERM_SAME_FLAG, GNX_KELT_TERM_SAME_VALUE);                                         \
    }                                                                                                                  \
    void CLASS::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const                         \
    {                                                                                                                  \
        GNX_KELT_ASSERT(clone != nullptr);                                                                             \
        auto* copy = new CLASS(gnx_kelt_wys_clone_name(this), get_wysiwyg_type());                                     \
        copy_fields_to(*copy);                                                                                         \
        initialize_clone(segment, copy, type);                                                                         \
        *clone = copy;                                                                                                 \
    }                                                                                                                  \
    bool CLASS::match_basic_features(const GNX_KELT_NODE* other) const                                                 \
    {                                                                                                                  \
        if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;                                              \
        /* An atom of the same type loaded as another class has no fields to compare. */                             \
        const auto* that = dynamic_cast<const CLASS*>(other);                                                          \
        return that != nullptr && same_fields(*that);                                                                  \
    }                                                                                                                  \
    int CLASS::get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const                                             \
    {                                                                                                                  \
        return get_output_port_width(gnx_kelt_wys_output_port_of_symbol(port));                                        \
    }

// Each expansion binds a class to its suffix, which picks the visitor operation
// visit_gnx_kelt_<suffix>, and to its field list. A clone is made by the typed constructor, so it
// first gets that constructor's defaults and outputs; copy_fields_to then overwrites the fields
// before initialize_clone runs. The comparison accepts only nodes that pass the base comparison
// and cast to the same class.
GNX_KELT_DEFINE_TERMINATION(GNX_KELT_WYSIWYG_TOLV_TERMINATION, wysiwyg_tolv_termination,
                            GNX_KELT_TOLV_TERMINATION_FIELDS)
GNX_KELT_DEFINE_TERMINATION(GNX_KELT_WYSIWYG_OBRUM_TERMINATION, wysiwyg_obrum_termination,
                            GNX_KELT_OBRUM_TERMINATION_FIELDS)
GNX_KELT_DEFINE_TERMINATION(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC, wysiwyg_obrum_termination_logic,
                            GNX_KELT_OBRUM_TERMINATION_LOGIC_FIELDS)
GNX_KELT_DEFINE_TERMINATION(GNX_KELT_WYSIWYG_BIMRA_TERMINATION, wysiwyg_bimra_termination,
                            GNX_KELT_BIMRA_TERMINATION_FIELDS)

// ---- tolv termination ------------------------------------------------------------------

namespace {
// These port types are used both to create the tolv outputs and to recognise them in width
// queries; output-symbol queries reach them through the symbol overload.
constexpr DB_OUTPUT_PORT_TYPE TOLV_TERMINATION_CONTROL = DB_OUTPUT_PORT_TYPE(357);
constexpr DB_OUTPUT_PORT_TYPE TOLV_TERMINATION_CONTROL_PROBE = DB_OUTPUT_PORT_TYPE(360);
}  // namespace

// The widths are set before the outputs are appended because they give the term counts: 7 probe
// terms are appended first, then 14 control terms.
GNX_KELT_WYSIWYG_TOLV_TERMINATION::GNX_KELT_WYSIWYG_TOLV_TERMINATION(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    m_pullup_control_to_core = 1;
    m_use_high_voltage_compare = 1;
    m_power_down = 1;
    m_control_width = 14;
    m_control_probe_width = 7;
    gnx_kelt_wys_append_output_terms(this, TOLV_TERMINATION_CONTROL_PROBE, unsigned(m_control_probe_width));
    gnx_kelt_wys_append_output_terms(this, TOLV_TERMINATION_CONTROL, m_control_width);
}

// Widths are read from the fields at each call, so set_control_width or set_control_probe_width
// changes the reported width without adding or removing terms. Any other port reports 1.
int GNX_KELT_WYSIWYG_TOLV_TERMINATION::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    if (port == TOLV_TERMINATION_CONTROL) return int(m_control_width);
    if (port == TOLV_TERMINATION_CONTROL_PROBE) return m_control_probe_width;
    return 1;
}

// ---- obrum termination and its logic -------------------------------------------------------

GNX_KELT_WYSIWYG_OBRUM_TERMINATION::GNX_KELT_WYSIWYG_OBRUM_TERMINATION(HDB_INSTANCE_NAME* name,
                                                                       GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
}

// Widths are the atom base's; the constructor above sets no fields, so every obrum field starts at
// 0 and no variable-width outputs are created.
int GNX_KELT_WYSIWYG_OBRUM_TERMINATION::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    return GNX_KELT_WYSIWYG::get_output_port_width(port);
}

// Only the outputs of variable width are created here; the one flag, test_mode, stays 0.
GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC::GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC(HDB_INSTANCE_NAME* name,
                                                                                   GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    create_variable_output_terms();
}

int GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    return GNX_KELT_WYSIWYG::get_output_port_width(port);
}

// ---- bimra termination ------------------------------------------------------------------------

GNX_KELT_WYSIWYG_BIMRA_TERMINATION::GNX_KELT_WYSIWYG_BIMRA_TERMINATION(HDB_INSTANCE_NAME* name,
                                                                       GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // Every other bimra field, the adders included, stays at its zero default.
    m_power_down = 1;
    m_clock_divide_by = 32;
    create_variable_output_terms();
}

// None of the bimra fields holds a width, so widths are the atom base's.
int GNX_KELT_WYSIWYG_BIMRA_TERMINATION::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    return GNX_KELT_WYSIWYG::get_output_port_width(port);
}
