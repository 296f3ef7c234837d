/*
 * An output terminal keeps the inputs it drives in a doubly linked list: m_first_iterm and
 * m_last_iterm are the ends, each input's m_prev_fanout and m_next_fanout are the links, and
 * m_num_fanouts is the count. insert_fanout, delete_fanout, adopt_fanouts and sort_fanouts are the
 * methods here that edit these links. Whenever the list goes from empty to non-empty, or back,
 * they call note_fanout_gained or note_fanout_lost, which keeps the owning node's
 * m_outputs_with_fanout equal to what check_outputs_with_fanout recounts. Rarely used data (a
 * copied string name and one MTM or FTM info block, told apart by info_tag) lives in a
 * GNX_KELT_OTERM_EXTRA that is allocated on first use and freed by the destructor.
 */
#include "gnx_kelt_oterm.h"

#include "gnx_kelt_node.h"
#include "gnx_kelt_port_symbol.h"

#include <orvo_hierarchy/hdb_instance_name.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Allocates strlen + 1 bytes so the copy keeps the terminator; set_string_name stores the result
// and frees it with delete[].
char* copy_text(const char* text)
{
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

}  // namespace

GNX_KELT_OTERM::GNX_KELT_OTERM() : GNX_KELT_OTERM(nullptr) {}

// A new output has no port type (the maximum enum value marks it unset), no name id, no fanout and
// m_aux2 at 127, which reset_transient_info restores later.
GNX_KELT_OTERM::GNX_KELT_OTERM(GNX_KELT_NODE* owner)
    : m_extra(nullptr), m_node(owner), m_first_iterm(nullptr), m_last_iterm(nullptr), m_name_id(0), m_flags(0),
      m_num_fanouts(0), m_port_type(DSYM_PORT_TYPE_STORAGE(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>())), m_invert(0),
      m_tmp_name(0), m_port_symbol(gnx_kelt_port_symbol(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>())), m_rank(0),
      m_aux(0), m_aux2(127), m_dyn_flag()
{
}

// Only the name's id is stored; a null name leaves m_name_id at 0.
GNX_KELT_OTERM::GNX_KELT_OTERM(GNX_KELT_NODE* owner, const HDB_INSTANCE_NAME* name) : GNX_KELT_OTERM(owner)
{
    if (name != nullptr) m_name_id = name->get_id();
}

GNX_KELT_OTERM::~GNX_KELT_OTERM()
{
    GNX_KELT_ASSERT(m_num_fanouts >= 0);
    while (m_first_iterm != nullptr) delete_fanout(m_first_iterm, GNX_KELT_ITERM::CONNECT_VCC);
    m_first_iterm = nullptr;
    m_last_iterm = nullptr;
    m_node = nullptr;
    m_invert = 0;
    m_flags = 0;
    delete_info();
    // The copied name string is freed through m_extra before the block itself is deleted.
    if (m_extra != nullptr) delete[] m_extra->str_name;
    delete m_extra;
    m_extra = nullptr;
}

GNX_KELT_OTERM_EXTRA& GNX_KELT_OTERM::extra()
{
    // Creates the extra block on first use; readers such as get_mtm_info check m_extra for null
    // instead of calling this.
    if (m_extra == nullptr) m_extra = new GNX_KELT_OTERM_EXTRA;
    return *m_extra;
}

void GNX_KELT_OTERM::note_fanout_gained() const
{
    // The owner's counter counts outputs whose fanout list is non-empty; a terminal with no node
    // changes no counter.
    if (m_node != nullptr) ++m_node->m_outputs_with_fanout;
}

void GNX_KELT_OTERM::note_fanout_lost() const
{
    if (m_node != nullptr) --m_node->m_outputs_with_fanout;
}

void GNX_KELT_OTERM::set_my_node(GNX_KELT_NODE* node)
{
    // When the list is non-empty, the counter contribution moves from the old node to the new one;
    // an output without fanout moves without touching either counter.
    if (node == m_node) return;
    if (m_first_iterm != nullptr) {
        note_fanout_lost();
        m_node = node;
        note_fanout_gained();
        return;
    }
    m_node = node;
}

void GNX_KELT_OTERM::set_first_fanout(GNX_KELT_ITERM* iterm)
{
    const bool had = m_first_iterm != nullptr;
    m_first_iterm = iterm;
    // Only a change between empty and non-empty adjusts the owner's counter; replacing one head
    // input with another leaves it alone.
    if (had && iterm == nullptr) note_fanout_lost();
    if (!had && iterm != nullptr) note_fanout_gained();
}

void GNX_KELT_OTERM::mark_node_dirty() const
{
    if (s_mark_kelt_output_dirty && m_node != nullptr) m_node->set_output_dirty();
}

void GNX_KELT_OTERM::reset_transient_info()
{
    // m_aux2 returns to 127, the value the constructor gives it.
    m_rank = 0;
    m_aux = 0;
    m_aux2 = 127;
    set_fanin_delay(0);
    set_fanout_delay(0);
}

void GNX_KELT_OTERM::copy_transient_info_from(const GNX_KELT_OTERM& other)
{
    // m_aux2 is not copied and keeps its own value.
    m_rank = other.m_rank;
    m_aux = other.m_aux;
    set_fanin_delay(other.get_fanin_delay());
    set_fanout_delay(other.get_fanout_delay());
}

void GNX_KELT_OTERM::set_port_type(DB_OUTPUT_PORT_TYPE type)
{
    m_port_type = DSYM_PORT_TYPE_STORAGE(type);
    m_port_symbol = gnx_kelt_port_symbol(type);
}

void GNX_KELT_OTERM::set_port_type(const GNX_KELT_OUTPUT_PORT_SYMBOL& symbol)
{
    m_port_symbol = symbol;
    // If the symbol maps to no enum value, m_port_type keeps its previous value while
    // m_port_symbol takes the new symbol.
    DB_OUTPUT_PORT_TYPE type = get_port_type();
    if (dsym_symbol_to_enum(symbol, type)) m_port_type = DSYM_PORT_TYPE_STORAGE(type);
}

unsigned GNX_KELT_OTERM::get_literal_index() const
{
    GNX_KELT_ASSERT(m_node != 0);
    return m_node->get_literal_index(this);
}

unsigned GNX_KELT_OTERM::get_port_index() const
{
    GNX_KELT_ASSERT(m_node != 0);
    // Linear search of the owner's outputs; an output that its node does not list is an internal
    // error.
    const size_t index = m_node->m_fanout.find(const_cast<GNX_KELT_OTERM*>(this));
    if (index == m_node->m_fanout.size()) GNX_KELT_INTERNAL_ERROR("Dangling OTERM");
    return unsigned(index);
}

void GNX_KELT_OTERM::delete_info()
{
    if (m_extra == nullptr || m_extra->info == nullptr) return;
    // info_tag picks the type to delete, so the tag must always match the stored object.
    if (m_extra->info_tag == GNX_MTM_MODE)
        delete static_cast<MTM_INFO*>(m_extra->info);
    else
        delete static_cast<FTM_INFO*>(m_extra->info);
    m_extra->info = nullptr;
}

MTM_INFO* GNX_KELT_OTERM::get_mtm_info() const
{
    if (m_extra == nullptr) return nullptr;
    // A set info block must carry the MTM tag; when no block is set this returns null whatever the
    // tag says.
    if (m_extra->info != nullptr)
        GNX_KELT_ASSERT_TEXT(m_extra->info_tag == GNX_MTM_MODE, "m_info_tag == GNX_MTM_MODE");
    return static_cast<MTM_INFO*>(m_extra->info);
}

// Takes ownership of info and frees any previous block unless it is the same pointer. The tag is
// set only when the slot is empty, so switching from MTM to FTM needs delete_info first.
FTM_INFO* GNX_KELT_OTERM::set_ftm_info(FTM_INFO* info)
{
    GNX_KELT_OTERM_EXTRA& x = extra();
    if (x.info == nullptr) {
        x.info_tag = GNX_FTM_MODE;
    } else {
        GNX_KELT_ASSERT_TEXT(x.info_tag == GNX_FTM_MODE, "m_info_tag == GNX_FTM_MODE");
        if (x.info != info) delete static_cast<FTM_INFO*>(x.info);
    }
    x.info = info;
    return info;
}

// The MTM counterpart of set_ftm_info, with the same ownership and tag rules.
MTM_INFO* GNX_KELT_OTERM::set_mtm_info(MTM_INFO* info)
{
    GNX_KELT_OTERM_EXTRA& x = extra();
    if (x.info == nullptr) {
        x.info_tag = GNX_MTM_MODE;
    } else {
        GNX_KELT_ASSERT_TEXT(x.info_tag == GNX_MTM_MODE, "m_info_tag == GNX_MTM_MODE");
        if (x.info != info) delete static_cast<MTM_INFO*>(x.info);
    }
    x.info = info;
    return info;
}

void GNX_KELT_OTERM::set_string_name(const char* text)
{
    // Passing the stored pointer back is a no-op; otherwise the old buffer would be freed before
    // it is copied. A null text clears the name.
    if (text == get_string_name()) return;
    char* fresh = text ? copy_text(text) : nullptr;
    GNX_KELT_OTERM_EXTRA& x = extra();
    delete[] x.str_name;
    x.str_name = fresh;
}

// Copies only the port, flags, inversion and name fields; the node, fanout list, rank, delays and
// extra block of the clone are left as they are.
void GNX_KELT_OTERM::initialize_clone(GNX_KELT_OTERM* clone) const
{
    clone->m_port_symbol = m_port_symbol;
    clone->m_port_type = m_port_type;
    clone->m_flags = m_flags;
    clone->m_invert = m_invert;
    clone->m_tmp_name = m_tmp_name;
    clone->m_name_id = m_name_id;
}

bool GNX_KELT_OTERM::insert_fanout(GNX_KELT_ITERM* iterm)
{
    GNX_KELT_ASSERT(iterm != 0);
    GNX_KELT_ASSERT(iterm->m_source_oterm == 0);
    GNX_KELT_ASSERT(iterm->m_prev_fanout == 0);
    GNX_KELT_ASSERT(iterm->m_next_fanout == 0);
    if (m_last_iterm != nullptr) {
        m_last_iterm->m_next_fanout = iterm;
        iterm->m_prev_fanout = m_last_iterm;
    } else {
        // First input: the list turns non-empty, so the owner's counter goes up once.
        m_first_iterm = iterm;
        note_fanout_gained();
    }
    m_last_iterm = iterm;
    iterm->mark_node_dirty();
    iterm->m_connected = 1;
    iterm->m_source_oterm = this;
    ++m_num_fanouts;
    return true;
}

bool GNX_KELT_OTERM::delete_fanout(GNX_KELT_ITERM* iterm, GNX_KELT_ITERM::CONNECT_STATE state)
{
    GNX_KELT_ASSERT(iterm != 0);
    GNX_KELT_ASSERT(this == iterm->get_source());
    // The count is checked after the decrement, so unlinking more inputs than were inserted trips
    // the assert.
    --m_num_fanouts;
    GNX_KELT_ASSERT(m_num_fanouts >= 0);
    GNX_KELT_ITERM* prev = iterm->m_prev_fanout;
    GNX_KELT_ITERM* next = iterm->m_next_fanout;
    if (prev != nullptr)
        prev->m_next_fanout = next;
    else
        m_first_iterm = next;
    // Runs after the head has been updated, so the counter drops only when the last input leaves.
    if (m_first_iterm == nullptr) note_fanout_lost();
    if (next != nullptr)
        next->m_prev_fanout = prev;
    else
        m_last_iterm = prev;
    iterm->mark_node_dirty();
    iterm->m_connected = 0;
    iterm->m_source_oterm = nullptr;
    iterm->m_prev_fanout = nullptr;
    iterm->m_next_fanout = nullptr;
    // The owner node is marked dirty once the output has no fanout left.
    if (m_num_fanouts == 0) mark_node_dirty();
    // The undriven state is applied only after every link is cleared.
    iterm->apply_undriven_state(state);
    return true;
}

// Moves the whole fanout list of other onto the tail of this list and sets this as each input's
// source. When invert is true, every moved input's invert bit is flipped. For example, with 2
// inputs here and 3 on other, this ends with 5 and other with 0, and other's node loses its
// counter contribution.
void GNX_KELT_OTERM::adopt_fanouts(GNX_KELT_OTERM* other, bool invert)
{
    if (other == this) return;
    for (GNX_KELT_ITERM* iterm = other->m_first_iterm; iterm != nullptr; iterm = iterm->m_next_fanout) {
        if (invert) {
            iterm->mark_node_dirty();
            iterm->m_invert = !iterm->m_invert;
        }
        iterm->mark_node_dirty();
        iterm->m_source_oterm = this;
        iterm->m_connected = 1;
    }
    if (other->m_first_iterm != nullptr) {
        GNX_KELT_ASSERT(other->get_last_fanout() != 0);
        if (m_first_iterm != nullptr) {
            GNX_KELT_ASSERT(get_last_fanout() != 0);
            m_last_iterm->m_next_fanout = other->m_first_iterm;
            other->m_first_iterm->m_prev_fanout = m_last_iterm;
        } else {
            GNX_KELT_ASSERT(get_last_fanout() == 0);
            m_first_iterm = other->m_first_iterm;
            // The list was empty and is now filled, so this owner gains its counter contribution;
            // other's is dropped below.
            note_fanout_gained();
        }
        m_last_iterm = other->m_last_iterm;
        other->note_fanout_lost();
    }
    m_num_fanouts += other->m_num_fanouts;
    other->m_first_iterm = nullptr;
    other->m_last_iterm = nullptr;
    other->m_num_fanouts = 0;
    other->mark_node_dirty();
}

bool GNX_KELT_OTERM::move_invert_to_fanouts()
{
    // The output's inversion is pushed onto every sink by flipping each input's invert bit, and
    // then cleared here; with no inversion nothing changes and false is returned.
    if (!m_invert) return false;
    for (GNX_KELT_ITERM* iterm = m_first_iterm; iterm != nullptr; iterm = iterm->m_next_fanout) {
        iterm->mark_node_dirty();
        iterm->m_invert = !iterm->m_invert;
    }
    m_invert = 0;
    return true;
}

bool GNX_KELT_OTERM::set_all_fanouts_constant(bool value)
{
    const bool had_fanout = m_first_iterm != nullptr;
    GNX_KELT_ITERM* iterm = m_first_iterm;
    while (iterm != nullptr) {
        // The next link is read before the input is made constant, so the walk does not rely on
        // the input's links afterwards.
        GNX_KELT_ITERM* next = iterm->m_next_fanout;
        const bool was_inverted = iterm->m_invert;
        if (value)
            iterm->set_vcc();
        else
            iterm->set_gnd();
        // An input that was inverted before the change has its invert bit toggled after it is made
        // constant.
        if (was_inverted) {
            iterm->mark_node_dirty();
            iterm->m_invert = !iterm->m_invert;
        }
        iterm = next;
    }
    mark_node_dirty();
    // Reports whether the output had any fanout when the call began.
    return had_fanout;
}

// Puts comb between this output and all of its sinks. All sinks move to comb's first output, which
// must exist and have no fanout, and then a new input of comb is connected to this output. This
// output must have fanout when called.
void GNX_KELT_OTERM::insert_comb_buf_after(GNX_KELT_NODE* comb)
{
    GNX_KELT_NODE* new_kelt = comb;
    GNX_KELT_ASSERT(new_kelt != 0);
    GNX_KELT_ITERM* fanout_iterm = m_first_iterm;
    GNX_KELT_ASSERT(fanout_iterm != 0);
    GNX_KELT_OTERM* comb_oterm = new_kelt->get_output_count() > 0 ? new_kelt->get_output_term(0) : nullptr;
    GNX_KELT_ASSERT(comb_oterm != 0);
    GNX_KELT_ASSERT(comb_oterm->get_first_fanout() == 0);
    GNX_KELT_ASSERT(comb_oterm->get_last_fanout() == 0);
    comb_oterm->adopt_fanouts(this, false);
    new_kelt->insert_unordered_fanin(this);
}

void GNX_KELT_OTERM::sort_fanouts()
{
    struct KEYED
    {
        std::uint32_t debug_number;
        unsigned position;
        GNX_KELT_ITERM* iterm;
    };
    // Orders the fanout by the sink node's debug number, then by the input's port index. Inputs
    // with no node sort last because both of their keys are UINT32_MAX. The sort is stable, so
    // equal keys keep their list order, and afterwards the links are rebuilt from the sorted
    // vector.
    if (m_first_iterm == nullptr) return;
    std::vector<KEYED> fanouts;
    fanouts.reserve(size_t(m_num_fanouts));
    for (GNX_KELT_ITERM* iterm = m_first_iterm; iterm != nullptr; iterm = iterm->m_next_fanout) {
        const GNX_KELT_NODE* node = iterm->m_node;
        if (node != nullptr)
            fanouts.push_back({node->get_debug_number(), iterm->get_port_index(true), iterm});
        else
            fanouts.push_back({UINT32_MAX, UINT32_MAX, iterm});
    }
    std::stable_sort(fanouts.begin(), fanouts.end(), [](const KEYED& a, const KEYED& b) {
        return a.debug_number != b.debug_number ? a.debug_number < b.debug_number : a.position < b.position;
    });
    GNX_KELT_ITERM* prev = nullptr;
    // Every link is rewritten, including the head, the tail and the first input's null prev link.
    for (const KEYED& k : fanouts) {
        k.iterm->m_prev_fanout = prev;
        k.iterm->m_next_fanout = nullptr;
        if (prev != nullptr)
            prev->m_next_fanout = k.iterm;
        else
            m_first_iterm = k.iterm;
        prev = k.iterm;
    }
    m_last_iterm = prev;
}

int GNX_KELT_OTERM::get_number_of_fanout_nodes() const
{
    // Each input that has a node passes that node to the counting helper once, so a node reached
    // through two inputs is passed twice.
    return int(gnx_kelt_count_distinct_nodes([this](auto&& fn) {
        for (GNX_KELT_ITERM* iterm = m_first_iterm; iterm != nullptr; iterm = iterm->m_next_fanout)
            if (iterm->m_node != nullptr) fn(iterm->m_node);
    }));
}
