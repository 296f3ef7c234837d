#pragma once
// The one form of a stored-field table: the earlier-family atom classes and the
// PLL's parameter object declare their stored members as rows of it, and every
// use of a member (declaration, start values, accessors, clone copy,
// comparison, stored form) is one expansion of the rows.
//
// A row, in stored order:
//   X(tag, member, kind, ctype, loaded, typed, getter, setter)
//
//   tag     the member's field tag in the stored form
//   member  the C++ member
//   kind    how it is held and stored:
//           I32    a 32-bit number of type ctype; stored signed 32-bit
//           U32    a 32-bit enumeration or number of type ctype; stored unsigned 32-bit
//           BOOL   a bool; stored with the segment's bool
//           BIT    a one-bit member (ctype unsigned); stored as a one-bit field
//           FLAG   a bool (ctype bool) that can be addressed; stored as a one-bit field
//           STR    a text (ctype std::string); stored as length and characters
//           ATYPE  an atom type (ctype GNX_WYSIWYG_TYPE); stored as the atom-type field
//           INTS   a vector of 32-bit integers (ctype std::int32_t); one raw block
//           U32S   a vector of the 32-bit enumeration ctype; element by element
//   loaded  what the default constructor (loading) starts the member with;
//           {} for a vector or a text
//   typed   what the typed construction does: KEEP (leaves the loaded value),
//           VAL(x) (sets x), VEC(count, fill) (a vector of count fills)
//   getter  GET(name): a const getter name() returning the member (a bool for
//           BOOL, BIT and FLAG, a const reference for STR and vectors); NONE
//   setter  SET(name): a setter name(value); a BOOL, BIT or FLAG setter takes
//           an unsigned and keeps its low bit (a BIT setter touches only its
//           own bit); NONE
// No accessor checks, marks the node dirty or posts.
//
// Expansions: GNX_KELT_FIELD_MEMBER (in the class body), GNX_KELT_FIELD_ACCESS
// (in the class body), GNX_KELT_FIELD_START (in the typed construction's start
// step), GNX_KELT_FIELD_COPY (a const member given `clone`, the copy's
// pointer), GNX_KELT_FIELD_SAME (after a bool expression, given `other_atom`,
// the other object's pointer), and GNX_KELT_FIELD_STORE (in the serializer,
// given `seg`; the unit includes persist's gnx_kelt_pdb_fields.h).
//
// GNX_KELT_FIELD_TABLE_CHECK(TABLE, first, last) checks at build time that
// the table's tags are unique and within first..last, and that its member and
// accessor names are unique; an unknown kind or typed form does not compile.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- the member -----------------------------------------------------------------------------

#define GNX_KELT_FIELD_MEMBER(TAG, M, KIND, CTYPE, LOADED, TYPED, GET, SET) GNX_KELT_FIELD_MEMBER_##KIND(M, CTYPE, LOADED)
#define GNX_KELT_FIELD_MEMBER_I32(M, CTYPE, LOADED) CTYPE M = static_cast<CTYPE>(LOADED);
#define GNX_KELT_FIELD_MEMBER_U32(M, CTYPE, LOADED) CTYPE M = static_cast<CTYPE>(LOADED);
#define GNX_KELT_FIELD_MEMBER_BOOL(M, CTYPE, LOADED) bool M = (LOADED);
#define GNX_KELT_FIELD_MEMBER_BIT(M, CTYPE, LOADED) CTYPE M : 1 = (LOADED);
#define GNX_KELT_FIELD_MEMBER_FLAG(M, CTYPE, LOADED) bool M = (LOADED);
#define GNX_KELT_FIELD_MEMBER_STR(M, CTYPE, LOADED) std::string M = LOADED;
#define GNX_KELT_FIELD_MEMBER_ATYPE(M, CTYPE, LOADED) CTYPE M = static_cast<CTYPE>(LOADED);
#define GNX_KELT_FIELD_MEMBER_INTS(M, CTYPE, LOADED) std::vector<CTYPE> M = LOADED;
#define GNX_KELT_FIELD_MEMBER_U32S(M, CTYPE, LOADED) std::vector<CTYPE> M = LOADED;

// ---- the accessors --------------------------------------------------------------------------

#define GNX_KELT_FIELD_ACCESS(TAG, M, KIND, CTYPE, LOADED, TYPED, GET, SET)                                            \
    GNX_KELT_FIELD_ACCESS_PICK(GNX_KELT_FIELD_GETTER_##GET, KIND, M, CTYPE)                                            \
    GNX_KELT_FIELD_ACCESS_PICK(GNX_KELT_FIELD_SETTER_##SET, KIND, M, CTYPE)
#define GNX_KELT_FIELD_ACCESS_PICK(PICKED, KIND, M, CTYPE) GNX_KELT_FIELD_ACCESS_CALL(PICKED, KIND, M, CTYPE)
#define GNX_KELT_FIELD_ACCESS_CALL(MAKER, NAME, KIND, M, CTYPE) MAKER##KIND(NAME, M, CTYPE)
#define GNX_KELT_FIELD_GETTER_GET(NAME) GNX_KELT_FIELD_GET_, NAME
#define GNX_KELT_FIELD_GETTER_NONE GNX_KELT_FIELD_NO_ACCESS_, ~
#define GNX_KELT_FIELD_SETTER_SET(NAME) GNX_KELT_FIELD_SET_, NAME
#define GNX_KELT_FIELD_SETTER_NONE GNX_KELT_FIELD_NO_ACCESS_, ~

#define GNX_KELT_FIELD_NO_ACCESS_I32(NAME, M, CTYPE)
#define GNX_KELT_FIELD_NO_ACCESS_U32(NAME, M, CTYPE)
#define GNX_KELT_FIELD_NO_ACCESS_BOOL(NAME, M, CTYPE)
#define GNX_KELT_FIELD_NO_ACCESS_BIT(NAME, M, CTYPE)
#define GNX_KELT_FIELD_NO_ACCESS_FLAG(NAME, M, CTYPE)
#define GNX_KELT_FIELD_NO_ACCESS_STR(NAME, M, CTYPE)
#define GNX_KELT_FIELD_NO_ACCESS_ATYPE(NAME, M, CTYPE)
#define GNX_KELT_FIELD_NO_ACCESS_INTS(NAME, M, CTYPE)
#define GNX_KELT_FIELD_NO_ACCESS_U32S(NAME, M, CTYPE)

#define GNX_KELT_FIELD_GET_I32(NAME, M, CTYPE)                                                                         \
    CTYPE NAME() const { return M; }
#define GNX_KELT_FIELD_GET_U32(NAME, M, CTYPE) GNX_KELT_FIELD_GET_I32(NAME, M, CTYPE)
#define GNX_KELT_FIELD_GET_ATYPE(NAME, M, CTYPE) GNX_KELT_FIELD_GET_I32(NAME, M, CTYPE)
#define GNX_KELT_FIELD_GET_BOOL(NAME, M, CTYPE)                                                                        \
    bool NAME() const { return M; }
#define GNX_KELT_FIELD_GET_BIT(NAME, M, CTYPE)                                                                         \
    bool NAME() const { return M != 0; }
#define GNX_KELT_FIELD_GET_FLAG(NAME, M, CTYPE) GNX_KELT_FIELD_GET_BOOL(NAME, M, CTYPE)
#define GNX_KELT_FIELD_GET_STR(NAME, M, CTYPE)                                                                         \
    const std::string& NAME() const { return M; }
#define GNX_KELT_FIELD_GET_INTS(NAME, M, CTYPE)                                                                        \
    const std::vector<CTYPE>& NAME() const { return M; }
#define GNX_KELT_FIELD_GET_U32S(NAME, M, CTYPE) GNX_KELT_FIELD_GET_INTS(NAME, M, CTYPE)

#define GNX_KELT_FIELD_SET_I32(NAME, M, CTYPE)                                                                         \
    void NAME(CTYPE value) { M = value; }
#define GNX_KELT_FIELD_SET_U32(NAME, M, CTYPE) GNX_KELT_FIELD_SET_I32(NAME, M, CTYPE)
#define GNX_KELT_FIELD_SET_ATYPE(NAME, M, CTYPE) GNX_KELT_FIELD_SET_I32(NAME, M, CTYPE)
#define GNX_KELT_FIELD_SET_BOOL(NAME, M, CTYPE)                                                                        \
    void NAME(unsigned value) { M = (value & 1u) != 0; }
#define GNX_KELT_FIELD_SET_BIT(NAME, M, CTYPE)                                                                         \
    void NAME(unsigned value) { M = value & 1u; }
#define GNX_KELT_FIELD_SET_FLAG(NAME, M, CTYPE) GNX_KELT_FIELD_SET_BOOL(NAME, M, CTYPE)
#define GNX_KELT_FIELD_SET_STR(NAME, M, CTYPE)                                                                         \
    void NAME(const std::string& value) { M = value; }
#define GNX_KELT_FIELD_SET_INTS(NAME, M, CTYPE)                                                                        \
    void NAME(const std::vector<CTYPE>& value) { M = value; }
#define GNX_KELT_FIELD_SET_U32S(NAME, M, CTYPE) GNX_KELT_FIELD_SET_INTS(NAME, M, CTYPE)

// ---- the typed construction's start value, the clone's copy, the comparison -----------------

#define GNX_KELT_FIELD_START(TAG, M, KIND, CTYPE, LOADED, TYPED, GET, SET)                                             \
    GNX_KELT_FIELD_TYPED(GNX_KELT_FIELD_START_, M, TYPED)
#define GNX_KELT_FIELD_START_KEEP(M, x)
#define GNX_KELT_FIELD_START_VAL(M, x) M = static_cast<decltype(M)>(x);
#define GNX_KELT_FIELD_START_VEC(M, count, fill) M.assign(std::size_t(count), fill);

// The typed column as PREFIX##KEEP(M, ~), PREFIX##VAL(M, x) or
// PREFIX##VEC(M, count, fill): for an expansion that reads the typed form
// another way (a check of the vectors' lengths, say).
#define GNX_KELT_FIELD_TYPED(PREFIX, M, TYPED) GNX_KELT_FIELD_TYPED_PICK(PREFIX, M, GNX_KELT_FIELD_TYPED_##TYPED)
#define GNX_KELT_FIELD_TYPED_PICK(PREFIX, M, ...) GNX_KELT_FIELD_TYPED_CALL(PREFIX, M, __VA_ARGS__)
#define GNX_KELT_FIELD_TYPED_CALL(PREFIX, M, FORM, ...) PREFIX##FORM(M, __VA_ARGS__)
#define GNX_KELT_FIELD_TYPED_KEEP KEEP, ~
#define GNX_KELT_FIELD_TYPED_VAL(x) VAL, x
#define GNX_KELT_FIELD_TYPED_VEC(count, fill) VEC, count, fill

#define GNX_KELT_FIELD_COPY(TAG, M, KIND, CTYPE, LOADED, TYPED, GET, SET) clone->M = M;
#define GNX_KELT_FIELD_SAME(TAG, M, KIND, CTYPE, LOADED, TYPED, GET, SET) &&other_atom->M == M

// ---- the stored form ------------------------------------------------------------------------

#define GNX_KELT_FIELD_STORE(TAG, M, KIND, CTYPE, LOADED, TYPED, GET, SET) GNX_KELT_FIELD_STORE_##KIND(TAG, M);
#define GNX_KELT_FIELD_STORE_I32(TAG, M) GNX_KELT_PDB_KIND_i32(seg, TAG, #M, M)
#define GNX_KELT_FIELD_STORE_U32(TAG, M) GNX_KELT_PDB_KIND_u32(seg, TAG, #M, M)
#define GNX_KELT_FIELD_STORE_BOOL(TAG, M) GNX_KELT_PDB_KIND_bool(seg, TAG, #M, M)
#define GNX_KELT_FIELD_STORE_BIT(TAG, M) GNX_KELT_PDB_KIND_bits(seg, TAG, #M, M, 1)
#define GNX_KELT_FIELD_STORE_FLAG(TAG, M) GNX_KELT_PDB_KIND_bits(seg, TAG, #M, M, 1)
#define GNX_KELT_FIELD_STORE_STR(TAG, M) GNX_KELT_PDB_KIND_string(seg, TAG, #M, M)
#define GNX_KELT_FIELD_STORE_ATYPE(TAG, M) GNX_KELT_PDB_KIND_atomtype(seg, TAG, #M, M)
#define GNX_KELT_FIELD_STORE_INTS(TAG, M) GNX_KELT_PDB_KIND_ints(seg, TAG, #M, M)
#define GNX_KELT_FIELD_STORE_U32S(TAG, M) gnx_kelt_field_u32_elements(seg, #M, TAG, M)

// ---- the build-time checks ------------------------------------------------------------------

namespace gnx_kelt_field_table {

struct ROW
{
    std::uint32_t tag;
    std::string_view member;
    std::string_view getter;
    std::string_view setter;
};

template <std::size_t N>
constexpr bool tags_within(const ROW (&rows)[N], std::uint32_t first, std::uint32_t last)
{
    for (const ROW& row : rows)
        if (row.tag < first || row.tag > last) return false;
    return true;
}

template <std::size_t N>
constexpr bool tags_unique(const ROW (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[i].tag == rows[j].tag) return false;
    return true;
}

// Member names unique, and accessor names unique among all accessors.
template <std::size_t N>
constexpr bool names_unique(const ROW (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j) {
            if (rows[i].member == rows[j].member) return false;
            const std::string_view a[] = {rows[i].getter, rows[i].setter};
            const std::string_view b[] = {rows[j].getter, rows[j].setter};
            for (std::string_view x : a)
                for (std::string_view y : b)
                    if (!x.empty() && x == y) return false;
        }
    for (const ROW& row : rows)
        if (!row.getter.empty() && row.getter == row.setter) return false;
    return true;
}

}  // namespace gnx_kelt_field_table

#define GNX_KELT_FIELD_CHECK_ROW(TAG, M, KIND, CTYPE, LOADED, TYPED, GET, SET)                                         \
    {TAG, #M, GNX_KELT_FIELD_CHECK_NAME_##GET, GNX_KELT_FIELD_CHECK_NAME_##SET},
#define GNX_KELT_FIELD_CHECK_NAME_GET(NAME) #NAME
#define GNX_KELT_FIELD_CHECK_NAME_SET(NAME) #NAME
#define GNX_KELT_FIELD_CHECK_NAME_NONE ""

#define GNX_KELT_FIELD_TABLE_CHECK(TABLE, FIRST, LAST)                                                                 \
    namespace gnx_kelt_field_table {                                                                                   \
    inline constexpr ROW TABLE##_ROWS[] = {TABLE(GNX_KELT_FIELD_CHECK_ROW)};                                           \
    static_assert(tags_within(TABLE##_ROWS, FIRST, LAST), #TABLE ": a tag outside " #FIRST ".." #LAST);                \
    static_assert(tags_unique(TABLE##_ROWS), #TABLE ": a tag given twice");                                            \
    static_assert(names_unique(TABLE##_ROWS), #TABLE ": a member or accessor name given twice");                       \
    }
