#pragma once
// GNX_KELT_OTERM: an output terminal of a node, the driver of its fanouts.
//
// The fanouts form a doubly linked list threaded through the input terminals
// (m_first_iterm .. m_last_iterm); m_num_fanouts is its length, so fanout
// counts never walk the list.

#include "gnx_kelt_pool.h"
#include "gnx_kelt_persist_hooks.h"
#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_types.h"

#include <orvo_common/gen_dyn_flag.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_netbase/gnx_atom_handles.h>
#include <orvo_symbols/vlsym.h>

#include <cstddef>
#include <iterator>
#include <string>


class HDB_INSTANCE_NAME;

using GNX_KELT_OUTPUT_PORT_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>;

// Walks a fanout list head to tail, yielding each fanout input terminal.
template <typename ITERM_T>
class GNX_OTERM_DEST_ITER_OF
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ITERM_T*;
    using difference_type = std::ptrdiff_t;
    using pointer = ITERM_T**;
    using reference = ITERM_T*;

    GNX_OTERM_DEST_ITER_OF() = default;
    explicit GNX_OTERM_DEST_ITER_OF(ITERM_T* iterm) : m_iterm(iterm) {}

    ITERM_T* operator*() const { return m_iterm; }
    GNX_OTERM_DEST_ITER_OF& operator++()
    {
        m_iterm = m_iterm->get_next_fanout();
        return *this;
    }
    GNX_OTERM_DEST_ITER_OF operator++(int)
    {
        GNX_OTERM_DEST_ITER_OF old = *this;
        ++*this;
        return old;
    }
    bool operator==(const GNX_OTERM_DEST_ITER_OF& other) const { return m_iterm == other.m_iterm; }
    bool operator!=(const GNX_OTERM_DEST_ITER_OF& other) const { return m_iterm != other.m_iterm; }

private:
    ITERM_T* m_iterm = nullptr;
};

// The same walk, yielding the owning node of each fanout input (a node with
// several inputs on the output comes once per input).
template <typename ITERM_T, typename NODE_T>
class GNX_OTERM_FANOUT_ITER_OF
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = NODE_T*;
    using difference_type = std::ptrdiff_t;
    using pointer = NODE_T**;
    using reference = NODE_T*;

    GNX_OTERM_FANOUT_ITER_OF() = default;
    explicit GNX_OTERM_FANOUT_ITER_OF(ITERM_T* iterm) : m_iterm(iterm) {}

    NODE_T* operator*() const { return m_iterm->get_my_node(); }
    GNX_OTERM_FANOUT_ITER_OF& operator++()
    {
        m_iterm = m_iterm->get_next_fanout();
        return *this;
    }
    GNX_OTERM_FANOUT_ITER_OF operator++(int)
    {
        GNX_OTERM_FANOUT_ITER_OF old = *this;
        ++*this;
        return old;
    }
    bool operator==(const GNX_OTERM_FANOUT_ITER_OF& other) const { return m_iterm == other.m_iterm; }
    bool operator!=(const GNX_OTERM_FANOUT_ITER_OF& other) const { return m_iterm != other.m_iterm; }

private:
    ITERM_T* m_iterm = nullptr;
};

using GNX_OTERM_DEST_ITER = GNX_OTERM_DEST_ITER_OF<GNX_KELT_ITERM>;
using GNX_OTERM_CONST_DEST_ITER = GNX_OTERM_DEST_ITER_OF<const GNX_KELT_ITERM>;
using GNX_OTERM_FANOUT_ITER = GNX_OTERM_FANOUT_ITER_OF<GNX_KELT_ITERM, GNX_KELT_NODE>;
using GNX_OTERM_CONST_FANOUT_ITER = GNX_OTERM_FANOUT_ITER_OF<const GNX_KELT_ITERM, GNX_KELT_NODE>;

// The fields of an output that few outputs set (timing record, legacy
// string name, timing node id, delays), apart from the output so that the
// output itself stays small; allocated by the first setter of a value other
// than the default.
struct GNX_KELT_OTERM_EXTRA
{
    GNX_KELT_POOLED_CLASS

    void* info = nullptr;
    char* str_name = nullptr;
    std::int32_t tdb_node_id = -1;
    std::int32_t fanin_delay = 0;
    std::int32_t fanout_delay = 0;
    std::int32_t info_tag = GNX_FTM_MODE;
};

class GNX_KELT_OTERM
{
public:
    GNX_KELT_POOLED_CLASS

    GNX_KELT_OTERM();
    explicit GNX_KELT_OTERM(GNX_KELT_NODE* owner);
    // With a name, m_name_id is the name's id.
    GNX_KELT_OTERM(GNX_KELT_NODE* owner, const HDB_INSTANCE_NAME* name);
    // Every fanout is unlinked and tied to VCC; the info record and string name are freed.
    ~GNX_KELT_OTERM();
    GNX_KELT_OTERM(const GNX_KELT_OTERM&) = delete;
    GNX_KELT_OTERM& operator=(const GNX_KELT_OTERM&) = delete;

    GNX_KELT_NODE* get_my_node() const { return m_node; }
    // An output with fan-out moves its count from the old node to the new.
    void set_my_node(GNX_KELT_NODE* node);

    GNX_KELT_ITERM* get_first_fanout(GNX_TRAVERSE = GNX_TRAVERSE_ALL) const { return m_first_iterm; }
    GNX_KELT_ITERM* get_last_fanout() const { return m_last_iterm; }
    // Low-level: no fanout is touched; the node's count follows the list's emptiness.
    void set_first_fanout(GNX_KELT_ITERM* iterm);
    void set_last_fanout(GNX_KELT_ITERM* iterm) { m_last_iterm = iterm; }

    std::uint32_t get_flags() const { return m_flags; }
    bool test_flags(std::uint32_t mask) const { return (m_flags & mask) != 0; }
    void set_flags(std::uint32_t mask) { m_flags |= mask; }
    void clear_flags(std::uint32_t mask) { m_flags &= ~mask; }

    bool is_inverted() const { return m_invert; }
    void set_invert() { m_invert = 1; }
    void clear_invert() { m_invert = 0; }
    bool invert()
    {
        m_invert = !m_invert;
        return m_invert;
    }

    bool has_fanout() const { return m_first_iterm != nullptr; }
    bool has_fanout_less_than(int n) const { return m_num_fanouts < n; }
    bool has_fanout_greater_than(int n) const { return m_num_fanouts > n; }
    bool has_fanout_exactly(int n) const { return m_num_fanouts == n; }
    int get_number_of_fanout() const { return m_num_fanouts; }
    // Distinct nodes among the fanouts (borrows bit 0 of their m_flags).
    int get_number_of_fanout_nodes() const;

    std::uint32_t get_rank() const { return m_rank; }
    std::uint32_t set_rank(std::uint32_t rank) { return m_rank = rank; }
    std::int32_t get_aux() const { return m_aux; }
    void set_aux(std::int32_t aux) { m_aux = aux; }
    std::uint32_t get_aux2() const { return m_aux2; }
    void set_aux2(std::uint32_t aux2) { m_aux2 = aux2; }
    GEN_DYN_FLAG get_flag() const { return m_dyn_flag; }
    GEN_DYN_FLAG& get_flag_ref() { return m_dyn_flag; }
    GEN_DYN_FLAG set_flag(GEN_DYN_FLAG flag) { return m_dyn_flag = flag; }

    std::int32_t get_fanin_delay() const { return m_extra ? m_extra->fanin_delay : 0; }
    void set_fanin_delay(std::int32_t delay)
    {
        if (delay != 0 || m_extra) extra().fanin_delay = delay;
    }
    std::int32_t get_fanout_delay() const { return m_extra ? m_extra->fanout_delay : 0; }
    void set_fanout_delay(std::int32_t delay)
    {
        if (delay != 0 || m_extra) extra().fanout_delay = delay;
    }
    std::int32_t get_tdb_node_id() const { return m_extra ? m_extra->tdb_node_id : -1; }
    void set_tdb_node_id(std::int32_t id)
    {
        if (id != -1 || m_extra) extra().tdb_node_id = id;
    }

    void reset_transient_info();
    void copy_transient_info_from(const GNX_KELT_OTERM& other);

    bool has_temporary_name() const { return m_tmp_name; }
    void set_has_temporary_name() { m_tmp_name = 1; }
    void reset_has_temporary_name() { m_tmp_name = 0; }

    DB_OUTPUT_PORT_TYPE get_port_type() const { return DB_OUTPUT_PORT_TYPE(m_port_type); }
    const GNX_KELT_OUTPUT_PORT_SYMBOL& get_port_symbol() const { return m_port_symbol; }
    void set_port_type(DB_OUTPUT_PORT_TYPE type);
    void set_port_type(const GNX_KELT_OUTPUT_PORT_SYMBOL& symbol);

    unsigned get_literal_index() const;
    // Position in the node's output array ("m_node != 0", "Dangling OTERM").
    unsigned get_port_index() const;

    // The timing-model record, owned; the tag says which kind is held.
    FTM_INFO* get_ftm_info() const { return m_extra ? static_cast<FTM_INFO*>(m_extra->info) : nullptr; }
    MTM_INFO* get_mtm_info() const;
    FTM_INFO* set_ftm_info(FTM_INFO* info);
    MTM_INFO* set_mtm_info(MTM_INFO* info);
    GNX_TIMING_MODE get_info_tag() const { return GNX_TIMING_MODE(m_extra ? m_extra->info_tag : GNX_FTM_MODE); }

    // Legacy string name, owned (a private copy; null clears).
    const char* get_string_name() const { return m_extra ? m_extra->str_name : nullptr; }
    void set_string_name(const char* text);
    std::uint32_t get_instance_name_id() const { return m_name_id; }
    // Names (gnx_kelt_names.cpp): the name of m_name_id in the node's namespace.
    HDB_INSTANCE_NAME* get_instance_name();
    const HDB_INSTANCE_NAME* get_instance_name() const;
    void set_instance_name(HDB_INSTANCE_NAME* name);
    // No namespace check; a D flip-flop's first name marks it dirty.
    void set_instance_name_id(std::uint32_t id);
    HDB_INSTANCE_NAME* get_synfrom_name() const;
    void set_synthesized_name(HDB_INSTANCE_NAME* name);
    void set_synthesized_name(const GNX_KELT_OTERM* other);
    void set_synthesized_name(const GNX_KELT_NODE* syn_from_node);
    void swap_instance_name(GNX_KELT_OTERM* other);
    std::string get_string_hpath() const;
    const std::string& get_string_hpath(std::string& buffer) const;

    // Copies symbol, port type, flags, inversion, temporary-name bit and name id.
    void initialize_clone(GNX_KELT_OTERM* clone) const;

    // Connection operations.
    bool insert_fanout(GNX_KELT_ITERM* iterm);
    bool delete_fanout(GNX_KELT_ITERM* iterm, GNX_KELT_ITERM::CONNECT_STATE state);
    bool delete_fanout(GNX_KELT_ITERM* iterm, GNX_NET_ITERM::CONNECT_STATE state)
    {
        return delete_fanout(iterm, GNX_KELT_ITERM::CONNECT_STATE(state));
    }
    void adopt_fanouts(GNX_KELT_OTERM* other, bool invert);
    bool move_invert_to_fanouts();
    bool set_all_fanouts_constant(bool value);
    // Puts a one-input gate (a comb gate) after this output.
    void insert_comb_buf_after(GNX_KELT_NODE* comb);
    // Relinks the fanouts by (fanout node's debug number, input position).
    void sort_fanouts();

    GNX_OTERM_DEST_ITER begin_iterm_fanout() { return GNX_OTERM_DEST_ITER(m_first_iterm); }
    GNX_OTERM_DEST_ITER end_iterm_fanout() { return GNX_OTERM_DEST_ITER(); }
    GNX_OTERM_CONST_DEST_ITER begin_const_iterm_fanout() const { return GNX_OTERM_CONST_DEST_ITER(m_first_iterm); }
    GNX_OTERM_CONST_DEST_ITER end_const_iterm_fanout() const { return GNX_OTERM_CONST_DEST_ITER(); }
    GNX_OTERM_FANOUT_ITER begin_node_fanout() const { return GNX_OTERM_FANOUT_ITER(m_first_iterm); }
    GNX_OTERM_FANOUT_ITER end_node_fanout() const { return GNX_OTERM_FANOUT_ITER(); }
    GNX_KELT_RANGE<GNX_OTERM_DEST_ITER> fanout() { return {begin_iterm_fanout(), end_iterm_fanout()}; }
    GNX_KELT_RANGE<GNX_OTERM_CONST_DEST_ITER> cfanout() const
    {
        return {begin_const_iterm_fanout(), end_const_iterm_fanout()};
    }

    // Sets the owning node output-dirty while the switch holds.
    void mark_node_dirty() const;

    // Persistence: registration record and serializer (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_OTERM)

    static bool get_mark_kelt_output_dirty() { return s_mark_kelt_output_dirty; }
    static void set_mark_kelt_output_dirty(bool value) { s_mark_kelt_output_dirty = value; }

private:
    friend class GNX_KELT_NODE;

    void delete_info();
    GNX_KELT_OTERM_EXTRA& extra();
    // The owning node's count of outputs with fan-out, as the list fills or empties.
    void note_fanout_gained() const;
    void note_fanout_lost() const;

    static bool s_mark_kelt_output_dirty;

    // Laid out for size (the stored order is the serializer's); the info
    // pointer and the transient fields (rank, aux, aux2, dynamic flag) are not
    // stored.
    GNX_KELT_OTERM_EXTRA* m_extra;
    GNX_KELT_NODE* m_node;
    GNX_KELT_ITERM* m_first_iterm;
    GNX_KELT_ITERM* m_last_iterm;
    std::uint32_t m_name_id;
    std::uint32_t m_flags;
    std::int32_t m_num_fanouts;
    DSYM_PORT_TYPE_STORAGE m_port_type;
    unsigned m_invert : 1;
    unsigned m_tmp_name : 1;
    GNX_KELT_OUTPUT_PORT_SYMBOL m_port_symbol;
    std::uint32_t m_rank;
    std::int32_t m_aux;
    std::uint32_t m_aux2;
    GEN_DYN_FLAG m_dyn_flag;
};

inline bool gnx_is_connected(const GNX_KELT_OTERM* oterm) { return oterm != nullptr && oterm->has_fanout(); }
