#pragma once
// The further operations of the visitor implementations that serve the atom
// types of earlier device families (types from 10000). No dispatch reaches
// them: the type dispatch stops every type from 10000, so they are called
// only by one another and by tests.
//
// Each implementation lists its further operations in one X-macro table
// (gnx_kelt_wys_earlier_process_ops.h, _holder_ops.h, _connectivity_ops.h),
// one row per operation, in the order of its virtual table:
//
//   X(position, name, unit, null text, kind, a1, a2)
//
//   position   counted from 1 among the further operations of the class
//   name       the member's name
//   unit       the unit that its internal errors report, as a token:
//              dvn names "gnx_kelt_wys_dvn" (GNX_KELT_EARLIER_UNIT)
//   null text  the condition text of the opening null check, or NO_CHECK
//   kind       what the operation does, with its arguments a1 and a2 (_ when unused):
//     OWN         a body of its own, written by hand in earlier_families/; a1 the processing
//     CLASS_OP    a class operation built earlier, whose body is elsewhere
//     HANDOVER    the null check, then a1 called on the same object, not through
//                 the virtual table, so the target's own checks run as well
//     MODE_BITS   the null check, then the mode bits from the enumerated parameters
//     REMOTE_UPDATE  the null check, then process_remote_update_block with default mode a1
//     CLKBUF      the clock-buffer routine a1 (which checks the atom itself)
//     ASSERT_TYPE the null check, then the type must be one of the list a1,
//                 else the internal error a2; a null atom fails the assertion
//     DEAD_CODE   the null check, then the internal error "dead code"
//     EMPTY       nothing
//     NULL_CHECK  the null check alone
//     DEBUG_LINE  the null check (when it has a text), then the debug line a1 at level 2
//
// Each class expands its table into virtual members (GNX_KELT_EARLIER_DECLARE)
// behind its other operations; earlier_families/ expands the mechanical
// bodies from the same rows. The compiler checks every table: positions run
// from 1 without a gap, each table has its count, a repeated name is a second
// declaration of one member, a hand-over to an unknown target names no member,
// and a row of a kind not listed here has no body to expand, so it does not
// compile.

#include <cstddef>

#define GNX_KELT_EARLIER_UNIT(unit) "gnx_kelt_wys_" #unit

// A parenthesised list of type enumerators, unwrapped.
#define GNX_KELT_EARLIER_LIST(...) __VA_ARGS__

#define GNX_KELT_EARLIER_DECLARE(pos, name, unit, text, kind, a1, a2) virtual void name(GNX_KELT_WYSIWYG* atom);
#define GNX_KELT_EARLIER_POSITION(pos, name, unit, text, kind, a1, a2) pos,

// True when the positions run 1, 2, 3, ... without a gap.
template <std::size_t N>
consteval bool gnx_kelt_earlier_positions_in_order(const int (&positions)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (positions[i] != int(i) + 1) return false;
    return true;
}

// The table checks of one class's rows.
#define GNX_KELT_EARLIER_CHECK_TABLE(table, count)                                                                     \
    namespace gnx_kelt_earlier_check_##table {                                                                         \
    inline constexpr int positions[] = {table(GNX_KELT_EARLIER_POSITION)};                                             \
    static_assert(sizeof(positions) / sizeof(positions[0]) == (count), #table " has the wrong number of operations");  \
    static_assert(gnx_kelt_earlier_positions_in_order(positions), #table " positions must run from 1 without a gap");   \
    }
