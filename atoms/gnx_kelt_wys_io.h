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

class GNX_KELT_WYSIWYG_IO_IBUF : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_IO_IBUF>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_IO_IBUF)
    GNX_KELT_WYSIWYG_IO_IBUF();
    GNX_KELT_WYSIWYG_IO_IBUF(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    GNX_KELT_WYSIWYG_IO_IBUF* cast_to_wysiwyg_io_ibuf() override { return this; }
    const GNX_KELT_WYSIWYG_IO_IBUF* cast_to_wysiwyg_io_ibuf() const override { return this; }
};

class GNX_KELT_WYSIWYG_IO_OBUF : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_IO_OBUF>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_IO_OBUF)
    GNX_KELT_WYSIWYG_IO_OBUF();
    GNX_KELT_WYSIWYG_IO_OBUF(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    GNX_KELT_WYSIWYG_IO_OBUF* cast_to_wysiwyg_io_obuf() override { return this; }
    const GNX_KELT_WYSIWYG_IO_OBUF* cast_to_wysiwyg_io_obuf() const override { return this; }
};

class GNX_KELT_WYSIWYG_DDIO_IN : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_DDIO_IN>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_DDIO_IN)
    GNX_KELT_WYSIWYG_DDIO_IN();
    GNX_KELT_WYSIWYG_DDIO_IN(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    GNX_KELT_WYSIWYG_DDIO_IN* cast_to_wysiwyg_ddio_in() override { return this; }
    const GNX_KELT_WYSIWYG_DDIO_IN* cast_to_wysiwyg_ddio_in() const override { return this; }
};

class GNX_KELT_WYSIWYG_DDIO_OUT : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_DDIO_OUT>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_DDIO_OUT)
    GNX_KELT_WYSIWYG_DDIO_OUT();
    GNX_KELT_WYSIWYG_DDIO_OUT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    GNX_KELT_WYSIWYG_DDIO_OUT* cast_to_wysiwyg_ddio_out() override { return this; }
    const GNX_KELT_WYSIWYG_DDIO_OUT* cast_to_wysiwyg_ddio_out() const override { return this; }
};

class GNX_KELT_WYSIWYG_DDIO_OE : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_DDIO_OE>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_DDIO_OE)
    GNX_KELT_WYSIWYG_DDIO_OE();
    GNX_KELT_WYSIWYG_DDIO_OE(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    GNX_KELT_WYSIWYG_DDIO_OE* cast_to_wysiwyg_ddio_oe() override { return this; }
    const GNX_KELT_WYSIWYG_DDIO_OE* cast_to_wysiwyg_ddio_oe() const override { return this; }
};
