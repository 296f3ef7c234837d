#pragma once
// The I/O buffer and double-data-rate I/O register atoms: input buffer,
// output buffer, and the DDIO input, output and output-enable registers.
// They add no fields to the atom; their own classes let node visitors tell
// them apart and fix their preferred outputs per class:
//
//   class      preferred output (null when the atom lacks the port)
//   IO_IBUF    port 114           IO_OBUF    port 114
//   DDIO_IN    port 510, else 509 DDIO_OUT   port 3      DDIO_OE  port 3
//
// Their direction predicates answer false whatever the mode bits say. The
// output buffer's typed constructor (and so its clone) also creates the
// variable-width outputs of its type's port map; its default constructor,
// which only loading uses, creates none: loading brings the stored terms.
// The factory does not make these classes; callers construct them.

#include "gnx_kelt_wys_directionless.h"

// The five classes declare the same operations.
#define GNX_KELT_WYS_IO_CLASS(CLASS, WORD)                                                                             \
    class CLASS : public GNX_KELT_WYSIWYG_DIRECTIONLESS<CLASS>                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        GNX_KELT_PDB_VIRTUAL_HOOKS(CLASS)                                                                              \
        CLASS();                                                                                                       \
        CLASS(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);                                                         \
        void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;                  \
        GNX_KELT_OTERM* get_preferred_oterm() const override;                                                          \
        void accept_visitor(GNX_KELT_VISITOR* visitor) override;                                                       \
        CLASS* cast_to_##WORD() override { return this; }                                                              \
        const CLASS* cast_to_##WORD() const override { return this; }                                                  \
    };

GNX_KELT_WYS_IO_CLASS(GNX_KELT_WYSIWYG_IO_IBUF, wysiwyg_io_ibuf)
GNX_KELT_WYS_IO_CLASS(GNX_KELT_WYSIWYG_IO_OBUF, wysiwyg_io_obuf)
GNX_KELT_WYS_IO_CLASS(GNX_KELT_WYSIWYG_DDIO_IN, wysiwyg_ddio_in)
GNX_KELT_WYS_IO_CLASS(GNX_KELT_WYSIWYG_DDIO_OUT, wysiwyg_ddio_out)
GNX_KELT_WYS_IO_CLASS(GNX_KELT_WYSIWYG_DDIO_OE, wysiwyg_ddio_oe)
#undef GNX_KELT_WYS_IO_CLASS
