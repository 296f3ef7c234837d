#pragma once
// GNX_KELT_WYSIWYG_GENERIC: an atom whose parameters live as texts in its own
// parameter holder (WYS_PARAM_HOLDER, device implementation 1) and are read
// back by type. Most atom types of the current families need no class of
// their own and are atoms of this class; it is reached from the atom base
// through cast_to_wysiwyg_generic.
//
// The typed accessors exist by parameter id and by parameter symbol, with the
// holder's store rules (by id a second store replaces the value, by symbol it
// keeps the first). A value the holder rejects or cannot give is an internal
// error naming the parameter and the atom type; get_param_str always answers
// (by symbol, without a value the caller's text stays as it was).
//
// A clone, and an atom filled through process_parameters, carries the values
// stored by id only (the holder's assignment).

#include "gnx_kelt_wysiwyg.h"
#include "wys_param_holder.h"

#include <string>

class GNX_KELT_WYSIWYG_GENERIC : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_GENERIC)
    // As the persistence layer makes it: the atom base's default state and a
    // holder without implementation.
    GNX_KELT_WYSIWYG_GENERIC();
    // An atom of the type with its fixed terms, an empty holder for the type
    // and the type's variable-width outputs.
    GNX_KELT_WYSIWYG_GENERIC(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_GENERIC() override;

    // ---- node and atom operations --------------------------------------------------
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    bool is_wysiwyg_generic() const override { return true; }
    // The first output of the port type the atom type names (see the table
    // in the source); types without an entry are an internal error.
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    // Whether the atom has the main output its type cannot do without (the
    // first output of the port get_preferred_oterm must find); true for the
    // types whose main output may be missing, or that have none to find.
    bool has_required_preferred_oterm() const;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // The atom base's match, and the holders match in basic features.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    GNX_KELT_WYSIWYG_GENERIC* cast_to_wysiwyg_generic() override { return this; }
    const GNX_KELT_WYSIWYG_GENERIC* cast_to_wysiwyg_generic() const override { return this; }
    using GNX_KELT_WYSIWYG::initialize_clone;
    // The atom base's copy, then the holder assigned.
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_GENERIC* clone, CLONE_TYPE type) const;

    // ---- the holder -------------------------------------------------------------------
    // Assigns `holder` to this atom's holder.
    void process_parameters(const WYS_PARAM_HOLDER& holder);
    const WYS_PARAM_HOLDER& get_param_holder() const { return m_params; }

    // ---- typed parameters ---------------------------------------------------------------
    bool get_param_bool(WYS_PARAM_TYPE param) const;
    bool get_param_bool(WYS_PARAM_SYMBOL param) const;
    void set_param_bool(WYS_PARAM_TYPE param, bool value);
    void set_param_bool(WYS_PARAM_SYMBOL param, bool value);
    int get_param_int(WYS_PARAM_TYPE param) const;
    int get_param_int(WYS_PARAM_SYMBOL param) const;
    void set_param_int(WYS_PARAM_TYPE param, int value);
    void set_param_int(WYS_PARAM_SYMBOL param, int value);
    void get_param_str(WYS_PARAM_TYPE param, std::string& value) const;
    void get_param_str(WYS_PARAM_SYMBOL param, std::string& value) const;
    void set_param_str(WYS_PARAM_TYPE param, const char* value);
    void set_param_str(WYS_PARAM_SYMBOL param, const char* value);

private:
    template <class KEY>
    bool get_bool(KEY param) const;
    template <class KEY>
    void set_bool(KEY param, bool value);
    template <class KEY>
    int get_int(KEY param) const;
    template <class KEY>
    void set_text(KEY param, const char* value, bool is_int);

    WYS_PARAM_HOLDER m_params;
};
