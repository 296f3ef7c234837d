/*
 * Gives the five I/O atom classes their cloning, visitor dispatch, constructors and preferred
 * output. A shared macro makes each class clone as itself and dispatch to its own visitor
 * operation. Four classes take plain constructors, while the output buffer also creates its
 * variable output terms when built from a name and a type. The preferred output is looked up by
 * output port type at index 0, with the input register trying one type and then a second.
 */
#include "gnx_kelt_wys_io.h"

#include "gnx_kelt_visitor.h"

namespace {

// Output port types, at index 0, that pick each class's preferred output; the two input-register
// types are tried in order.
constexpr DB_OUTPUT_PORT_TYPE IO_BUF_OUT = DB_OUTPUT_PORT_TYPE(114);
constexpr DB_OUTPUT_PORT_TYPE DDIO_REG_OUT = DB_OUTPUT_PORT_TYPE(3);
constexpr DB_OUTPUT_PORT_TYPE DDIO_IN_PREFERRED = DB_OUTPUT_PORT_TYPE(510);
constexpr DB_OUTPUT_PORT_TYPE DDIO_IN_FALLBACK = DB_OUTPUT_PORT_TYPE(509);

}  // namespace

// What the five classes do alike: clone as their own class, and visit
// through their own operation.
#define GNX_KELT_WYS_IO_COMMON(CLASS, WORD)                                                                            \
    void CLASS::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const                         \
    {                                                                                                                  \
        clone_as_self(segment, clone, type);                                                                           \
    }                                                                                                                  \
    void CLASS::accept_visitor(GNX_KELT_VISITOR* visitor)                                                              \
    {                                                                                                                  \
        GNX_KELT_ASSERT_TEXT(visitor != nullptr, "visitor != NULL");                                                   \
        visitor->visit_gnx_kelt_##WORD(this);                                                                          \
    }

// WORD completes visit_gnx_kelt_ followed by the word, so each class reaches its own visitor
// method.
GNX_KELT_WYS_IO_COMMON(GNX_KELT_WYSIWYG_IO_IBUF, wysiwyg_io_ibuf)
GNX_KELT_WYS_IO_COMMON(GNX_KELT_WYSIWYG_IO_OBUF, wysiwyg_io_obuf)
GNX_KELT_WYS_IO_COMMON(GNX_KELT_WYSIWYG_DDIO_IN, wysiwyg_ddio_in)
GNX_KELT_WYS_IO_COMMON(GNX_KELT_WYSIWYG_DDIO_OUT, wysiwyg_ddio_out)
GNX_KELT_WYS_IO_COMMON(GNX_KELT_WYSIWYG_DDIO_OE, wysiwyg_ddio_oe)
#undef GNX_KELT_WYS_IO_COMMON

// ---- construction ------------------------------------------------------------------------

#define GNX_KELT_WYS_IO_PLAIN_CONSTRUCTORS(CLASS)                                                                      \
    CLASS::CLASS() = default;                                                                                          \
    CLASS::CLASS(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type) : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type) {}

GNX_KELT_WYS_IO_PLAIN_CONSTRUCTORS(GNX_KELT_WYSIWYG_IO_IBUF)
GNX_KELT_WYS_IO_PLAIN_CONSTRUCTORS(GNX_KELT_WYSIWYG_DDIO_IN)
GNX_KELT_WYS_IO_PLAIN_CONSTRUCTORS(GNX_KELT_WYSIWYG_DDIO_OUT)
GNX_KELT_WYS_IO_PLAIN_CONSTRUCTORS(GNX_KELT_WYSIWYG_DDIO_OE)
#undef GNX_KELT_WYS_IO_PLAIN_CONSTRUCTORS

// Loading brings the stored terms: outputs made here for type 0 would only be replaced.
GNX_KELT_WYSIWYG_IO_OBUF::GNX_KELT_WYSIWYG_IO_OBUF() = default;
GNX_KELT_WYSIWYG_IO_OBUF::GNX_KELT_WYSIWYG_IO_OBUF(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type)
{
    // Only the naming constructor creates output terms, taken from the given type.
    create_variable_output_terms();
}

// ---- preferred outputs ---------------------------------------------------------------------

GNX_KELT_OTERM* GNX_KELT_WYSIWYG_IO_IBUF::get_preferred_oterm() const { return get_oterm_by_type(IO_BUF_OUT, 0); }

// The output buffer uses the same buffer output type as the input buffer.
GNX_KELT_OTERM* GNX_KELT_WYSIWYG_IO_OBUF::get_preferred_oterm() const { return get_oterm_by_type(IO_BUF_OUT, 0); }

GNX_KELT_OTERM* GNX_KELT_WYSIWYG_DDIO_IN::get_preferred_oterm() const
{
    GNX_KELT_OTERM* preferred = get_oterm_by_type(DDIO_IN_PREFERRED, 0);
    // The second type is tried only when the first is absent; the result is null when neither
    // exists.
    return preferred != nullptr ? preferred : get_oterm_by_type(DDIO_IN_FALLBACK, 0);
}

// Both output-side register classes prefer the same register output type.
GNX_KELT_OTERM* GNX_KELT_WYSIWYG_DDIO_OUT::get_preferred_oterm() const { return get_oterm_by_type(DDIO_REG_OUT, 0); }

GNX_KELT_OTERM* GNX_KELT_WYSIWYG_DDIO_OE::get_preferred_oterm() const { return get_oterm_by_type(DDIO_REG_OUT, 0); }
