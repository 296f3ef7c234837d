#pragma once
// WYS_PARAM_HOLDER: the parameter values of one atom, kept as texts and
// checked against the atom-parameter vocabulary (WYS_INFO) of one atom type
// and device implementation when they are stored.
//
// Values are stored by parameter id (WYS_PARAM_TYPE, 0 .. 87303) or by
// parameter symbol (for parameters the vocabulary knows by name). Each value
// is a tuple of its meaning (the vocabulary's number for the text: for a
// parameter with a list of legal values the value's index in it) and the
// text as given. Queries fall back to the vocabulary's defaults.
//
// Store rules:
//   by id      a second store replaces the value (ALREADY_SET); a value the
//              vocabulary rejects removes any earlier value (INVALID_VALUE);
//   by symbol  a second store keeps the first value (ALREADY_SET); a
//              parameter the vocabulary does not define, or a rejected value,
//              stores nothing (INVALID_VALUE);
//   by name    the name's id, then as by id; a name that is no parameter of
//              the type is UNKNOWN_PARAM.
// Copies (copy constructor and assignment) carry the type, the mode and the
// values stored by id, not those stored by symbol.
//
// Comparisons compare the values key by key: equal holders hold the same
// keys with equal meanings and texts, in whatever order they were filled.
// The basic-feature match ignores parameter 7389 and the value (not the
// presence) of the logical_name_id symbol, and does not compare type or mode.
//
// Both maps are ZOL_HASH_LITE tables (61 buckets, growth past four fifths).

#include "gnx_kelt_persist_hooks.h"
#include "gnx_kelt_wys_types.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_hash_lite.h>

#include <cstdint>
#include <memory>
#include <string>

enum WYS_PARAM_HOLDER_RESULT : std::int32_t
{
    WYS_PARAM_HOLDER_RESULT_OKAY = 1,           // stored as a new entry
    WYS_PARAM_HOLDER_RESULT_UNKNOWN_PARAM = 2,  // no parameter of the type; nothing stored
    WYS_PARAM_HOLDER_RESULT_ALREADY_SET = 3,    // the parameter had an entry
    WYS_PARAM_HOLDER_RESULT_INVALID_VALUE = 4,  // the text is not legal for the parameter
};

// The enumerator's name ("WYS_PARAM_HOLDER_RESULT_OKAY"); "" for another value.
const char* wys_param_holder_result_name(WYS_PARAM_HOLDER_RESULT result);

struct WYS_PARAM_HOLDER_TUPLE
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(WYS_PARAM_HOLDER_TUPLE)
    std::int32_t m_meaning = 0;
    std::string m_raw_str;

    friend bool operator==(const WYS_PARAM_HOLDER_TUPLE&, const WYS_PARAM_HOLDER_TUPLE&) = default;
};

class WYS_PARAM_HOLDER_IMPL
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(WYS_PARAM_HOLDER_IMPL)
    using PARAM_TABLE = ZOL_HASH_LITE<WYS_PARAM_TYPE, WYS_PARAM_HOLDER_TUPLE>;
    using PARAM_VALUE_MAP = ZOL_HASH_LITE<WYS_PARAM_SYMBOL, WYS_PARAM_HOLDER_TUPLE>;

    // Type 0, mode 0 (for loading).
    WYS_PARAM_HOLDER_IMPL();
    WYS_PARAM_HOLDER_IMPL(GNX_WYSIWYG_TYPE atom_type, DEV_PHYS_IMPL_ENUM atom_mode);
    // Type, mode and the values stored by id; the symbol map starts empty.
    WYS_PARAM_HOLDER_IMPL(const WYS_PARAM_HOLDER_IMPL& other);
    // All four fields.
    WYS_PARAM_HOLDER_IMPL& operator=(const WYS_PARAM_HOLDER_IMPL& other);
    ~WYS_PARAM_HOLDER_IMPL();

    WYS_PARAM_HOLDER_RESULT set_param(const char* name, const char* value, WYS_PARAM_TYPE* param_out = nullptr);
    WYS_PARAM_HOLDER_RESULT set_param(WYS_PARAM_TYPE param, const char* value);
    WYS_PARAM_HOLDER_RESULT set_param(WYS_PARAM_SYMBOL param, const char* value);

    // The stored meaning, else the vocabulary's default (an integer
    // parameter's default integer, or the default value's index of a
    // parameter with a list of legal values); false when there is neither.
    // An id above 87303 or a null `value` is an internal error.
    bool get_param_int(WYS_PARAM_TYPE param, int* value) const;
    bool get_param_int(WYS_PARAM_SYMBOL param, int* value) const;
    // By id: the stored text, else the default (an integer's in decimal); true.
    // By symbol without an id: the stored text, else `value` is left as it
    // was; true either way.
    bool get_param_str(WYS_PARAM_TYPE param, std::string* value) const;
    bool get_param_str(WYS_PARAM_SYMBOL param, std::string* value) const;

    bool is_equivalent(const WYS_PARAM_HOLDER_IMPL& other) const;
    // `other` must be given (internal error "that").
    bool match_basic_features(const WYS_PARAM_HOLDER_IMPL* other) const;

    GNX_WYSIWYG_TYPE get_atom_type() const { return atom_type; }
    DEV_PHYS_IMPL_ENUM get_atom_mode() const { return atom_mode; }
    const PARAM_TABLE& get_param_table() const { return param_table; }
    const PARAM_VALUE_MAP& get_param_value_map() const { return m_param_value_map; }

private:
    // The id the vocabulary gives the symbol's name for this holder's type
    // (WYS_PARAM_TYPE_NONE when it has none).
    WYS_PARAM_TYPE id_of(WYS_PARAM_SYMBOL param) const;

    GNX_WYSIWYG_TYPE atom_type = GNX_WYSIWYG_TYPE(0);
    DEV_PHYS_IMPL_ENUM atom_mode = DEV_PHYS_IMPL_NONE;
    PARAM_TABLE param_table;
    PARAM_VALUE_MAP m_param_value_map;
};

// The owning handle of one implementation.
class WYS_PARAM_HOLDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(WYS_PARAM_HOLDER)
    // No implementation (for loading); every operation but destruction,
    // assignment to it and has_impl needs one (internal error "pimpl").
    WYS_PARAM_HOLDER();
    WYS_PARAM_HOLDER(GNX_WYSIWYG_TYPE atom_type, DEV_PHYS_IMPL_ENUM atom_mode);
    // The source must have an implementation; the copy gets its own, made by
    // the implementation's copy constructor (no values stored by symbol).
    WYS_PARAM_HOLDER(const WYS_PARAM_HOLDER& other);
    WYS_PARAM_HOLDER& operator=(const WYS_PARAM_HOLDER& other);
    ~WYS_PARAM_HOLDER();

    // By name: the name's id is written to `param_out` when given (87304 for
    // an unknown name).
    WYS_PARAM_HOLDER_RESULT set_param(const char* name, const char* value, WYS_PARAM_TYPE* param_out = nullptr);
    // `param_out` is not written.
    WYS_PARAM_HOLDER_RESULT set_param(WYS_PARAM_SYMBOL param, const char* value, WYS_PARAM_TYPE* param_out);
    WYS_PARAM_HOLDER_RESULT set_param(WYS_PARAM_SYMBOL param, const char* value);
    WYS_PARAM_HOLDER_RESULT set_param(WYS_PARAM_TYPE param, const char* value);

    bool get_param_int(WYS_PARAM_TYPE param, int* value) const { return impl().get_param_int(param, value); }
    bool get_param_int(WYS_PARAM_SYMBOL param, int* value) const { return impl().get_param_int(param, value); }
    bool get_param_str(WYS_PARAM_TYPE param, std::string* value) const { return impl().get_param_str(param, value); }
    bool get_param_str(WYS_PARAM_SYMBOL param, std::string* value) const
    {
        return impl().get_param_str(param, value);
    }

    bool operator==(const WYS_PARAM_HOLDER& other) const { return impl().is_equivalent(other.impl()); }
    bool match_basic_features(const WYS_PARAM_HOLDER& other) const
    {
        return impl().match_basic_features(other.pimpl);
    }

    bool has_impl() const { return pimpl != nullptr; }
    const WYS_PARAM_HOLDER_IMPL& impl() const;
    WYS_PARAM_HOLDER_IMPL& impl();
    // For loading: takes ownership of a loaded implementation.
    void set_impl(std::unique_ptr<WYS_PARAM_HOLDER_IMPL> impl)
    {
        delete pimpl;
        pimpl = impl.release();
    }

private:
    // Owned. A plain pointer, so that a load reads the reference into it in
    // place (a load that fails clears it before it destroys what it made).
    WYS_PARAM_HOLDER_IMPL* pimpl = nullptr;
};
