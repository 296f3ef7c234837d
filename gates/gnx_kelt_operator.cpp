/*
 * Builds and keeps up operator nodes. Each kind's ports come from a constant table, and each port
 * entry records the per-bit input or output terms of one named, typed port. get_iterm and
 * get_oterm create a bit's term on first use and append it to the node unordered.
 * reorder_iterms_and_oterms then places the terms in port-table order, and
 * port_table_matches_terms checks that the entries agree with the node's slots. Cloning rebuilds
 * the ports from name and kind and maps each bit to the clone's term at the same position. The
 * IN_SIDE and OUT_SIDE traits let one template serve both directions.
 */
#include "gnx_kelt_operator.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_visitor.h"

#include <orvo_containers/zol_hash.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One port entry of a kind, as the constructor builds it.
struct OPER_PORT_ROW
{
    const char* name;
    GNX_OPER_PORT_DIR dir;
    GNX_OPER_PORT_TYPE type;
    // A non-arrayed port may hold at most one bit; check_port reports more as an internal error.
    bool arrayed;
};

struct OPER_KIND_ROW
{
    GNX_OPER_TYPE kind;
    // Only the first count rows of ports are used; five, the size of the array, is reached only by
    // addition.
    unsigned count;
    OPER_PORT_ROW ports[5];
};

constexpr OPER_PORT_ROW CIN{"cin", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_CIN, false};
constexpr OPER_PORT_ROW A{"a", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_A, true};
constexpr OPER_PORT_ROW B{"b", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_B, true};
constexpr OPER_PORT_ROW O_ARRAY{"o", GNX_OPER_PORT_DIR_OUT, GNX_OPER_PORT_O, true};
constexpr OPER_PORT_ROW O_BIT{"o", GNX_OPER_PORT_DIR_OUT, GNX_OPER_PORT_O, false};
constexpr OPER_PORT_ROW COUT{"cout", GNX_OPER_PORT_DIR_OUT, GNX_OPER_PORT_COUT, false};
constexpr OPER_PORT_ROW AMOUNT{"amount", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_AMOUNT, true};
// sel, data and i reuse the A and B port types, so a lookup by type finds them as A or B.
constexpr OPER_PORT_ROW SEL{"sel", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_A, true};
constexpr OPER_PORT_ROW DATA{"data", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_B, true};
constexpr OPER_PORT_ROW I{"i", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_A, true};
constexpr OPER_PORT_ROW ADDNSUB{"addnsub", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_ADDNSUB, false};
// The bus multiplexer's select has its own type, unlike sel, which shares type A.
constexpr OPER_PORT_ROW BUSMUX_SEL{"sel", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_BUSMUX_SEL, false};
constexpr OPER_PORT_ROW EN{"en", GNX_OPER_PORT_DIR_IN, GNX_OPER_PORT_EN, false};

// The port entries of each kind in construction order (the type-name texts
// are the netlist names' table, gnx_kelt_type_name_text).
constexpr OPER_KIND_ROW KINDS[GNX_OPER_KIND_COUNT] = {
    {GNX_OPER_ADDITION, 5, {CIN, A, B, O_ARRAY, COUT}},
    {GNX_OPER_MULTIPLY, 3, {A, B, O_ARRAY}},
    {GNX_OPER_DIVIDE, 3, {A, B, O_ARRAY}},
    {GNX_OPER_MOD, 3, {A, B, O_ARRAY}},
    {GNX_OPER_LEFT_SHIFT, 4, {CIN, A, AMOUNT, O_ARRAY}},
    {GNX_OPER_RIGHT_SHIFT, 4, {CIN, A, AMOUNT, O_ARRAY}},
    {GNX_OPER_ROT_LEFT, 3, {A, AMOUNT, O_ARRAY}},
    {GNX_OPER_ROT_RIGHT, 3, {A, AMOUNT, O_ARRAY}},
    {GNX_OPER_LESS_THAN, 4, {CIN, A, B, O_BIT}},
    {GNX_OPER_MUX, 3, {SEL, DATA, O_BIT}},
    {GNX_OPER_SELECTOR, 3, {SEL, DATA, O_BIT}},
    {GNX_OPER_DECODER, 2, {I, O_ARRAY}},
    {GNX_OPER_PRIO_SELECTOR, 4, {CIN, SEL, DATA, O_BIT}},
    {GNX_OPER_ADDSUB, 4, {A, B, ADDNSUB, O_ARRAY}},
    {GNX_OPER_BUS_MUX, 4, {A, B, BUSMUX_SEL, O_ARRAY}},
    {GNX_OPER_CHOICE, 3, {A, B, O_ARRAY}},
    {GNX_OPER_EQUAL, 3, {A, B, O_BIT}},
    {GNX_OPER_KIND_17, 2, {A, O_ARRAY}},
    {GNX_OPER_BUS_IN, 2, {A, O_ARRAY}},
    {GNX_OPER_BUS_OUT, 2, {A, O_ARRAY}},
    {GNX_OPER_REG_SEC_SIG_PROXY, 2, {A, O_ARRAY}},
    {GNX_OPER_ENABLED_DECODER, 3, {EN, I, O_ARRAY}},
    {GNX_OPER_POW, 3, {A, B, O_ARRAY}},
    {GNX_OPER_REM, 3, {A, B, O_ARRAY}},
};

// From this many terms on a side, clone positions come from a map built once
// instead of a search per term.
constexpr unsigned CLONE_MAP_THRESHOLD = 51;

// What differs between the input and the output side of an entry and a node.
struct IN_SIDE
{
    using TERM = GNX_KELT_ITERM;
    // The templated helpers handle only the entries of this direction and skip the others.
    static constexpr GNX_OPER_PORT_DIR DIR = GNX_OPER_PORT_DIR_IN;
    static TERM* bit(const GNX_KELT_OPER_PORT_ENTRY* entry, unsigned i) { return entry->get_iterm(i); }
    static void set_bit(GNX_KELT_OPER_PORT_ENTRY* entry, unsigned i, TERM* term) { entry->set_iterm(i, term); }
    static unsigned count(const GNX_KELT_NODE* node) { return node->get_input_count(); }
    static TERM* at(const GNX_KELT_NODE* node, unsigned i) { return node->get_input_term(i); }
    static void place(GNX_KELT_NODE* node, TERM* term, unsigned i) { node->set_input_term(term, i); }
    static void append(GNX_KELT_NODE* node, TERM* term) { node->insert_unordered_fanin_term(term); }
    // Yields every input slot, null ones included, so counting along it gives slot positions.
    static auto terms(const GNX_KELT_NODE* node) { return node->citerms(); }
};

struct OUT_SIDE
{
    using TERM = GNX_KELT_OTERM;
    static constexpr GNX_OPER_PORT_DIR DIR = GNX_OPER_PORT_DIR_OUT;
    static TERM* bit(const GNX_KELT_OPER_PORT_ENTRY* entry, unsigned i) { return entry->get_oterm(i); }
    static void set_bit(GNX_KELT_OPER_PORT_ENTRY* entry, unsigned i, TERM* term) { entry->set_oterm(i, term); }
    static unsigned count(const GNX_KELT_NODE* node) { return node->get_output_count(); }
    static TERM* at(const GNX_KELT_NODE* node, unsigned i) { return node->get_output_term(i); }
    static void place(GNX_KELT_NODE* node, TERM* term, unsigned i) { node->set_output_term(term, i); }
    static void append(GNX_KELT_NODE* node, TERM* term) { node->insert_unordered_fanout_term(term); }
    static auto terms(const GNX_KELT_NODE* node) { return node->coterms(); }
};

// The term of bit `index` of `port`, created and appended to the node on first use.
template <class SIDE>
typename SIDE::TERM* bit_term(GNX_KELT_NODE* node, GNX_KELT_OPER_PORT_ENTRY* port, unsigned index,
                              const char* created_text)
{
    // An existing bit term is returned as is, so repeated calls for one bit yield the same term.
    if (typename SIDE::TERM* term = SIDE::bit(port, index)) return term;
    auto* term = new typename SIDE::TERM(node);
    GNX_KELT_ASSERT_TEXT(term != nullptr, created_text);
    SIDE::set_bit(port, index, term);
    // The term is appended unordered: its slot follows port order only after
    // reorder_iterms_and_oterms.
    SIDE::append(node, term);
    return term;
}

const char* node_text(const GNX_KELT_NODE* node)
{
    // A null or unnamed node prints as an empty string.
    const char* name = node != nullptr ? node->get_string_name() : nullptr;
    return name != nullptr ? name : "";
}

}  // namespace

// ---- port entry -----------------------------------------------------------------------

GNX_KELT_OPER_PORT_ENTRY::GNX_KELT_OPER_PORT_ENTRY(const char* name, GNX_OPER_PORT_DIR dir, GNX_OPER_PORT_TYPE type,
                                                   bool arrayed)
    : m_base_name(gnx_kelt_copy_text(name)), m_dir(dir), m_type(type), m_array(arrayed)
{
}

// The name gets storage of its own, so each entry frees only its own copy; the term arrays are
// copied as pointers, so both entries refer to the same terms.
GNX_KELT_OPER_PORT_ENTRY::GNX_KELT_OPER_PORT_ENTRY(const GNX_KELT_OPER_PORT_ENTRY& other)
    : m_base_name(gnx_kelt_copy_text(other.m_base_name)), m_dir(other.m_dir), m_type(other.m_type), m_array(other.m_array),
      m_iterm_array(other.m_iterm_array), m_oterm_array(other.m_oterm_array)
{
}

GNX_KELT_OPER_PORT_ENTRY& GNX_KELT_OPER_PORT_ENTRY::operator=(const GNX_KELT_OPER_PORT_ENTRY& other)
{
    if (this == &other) return *this;
    // The new name is copied before the old one is freed.
    char* name = gnx_kelt_copy_text(other.m_base_name);
    delete[] m_base_name;
    m_base_name = name;
    m_dir = other.m_dir;
    m_type = other.m_type;
    m_array = other.m_array;
    m_iterm_array = other.m_iterm_array;
    m_oterm_array = other.m_oterm_array;
    return *this;
}

GNX_KELT_OPER_PORT_ENTRY::~GNX_KELT_OPER_PORT_ENTRY() { delete[] m_base_name; }

unsigned GNX_KELT_OPER_PORT_ENTRY::get_width() const
{
    // The width is the length of the array of the entry's own direction; slots in it may still be
    // null.
    return unsigned(m_dir == GNX_OPER_PORT_DIR_IN ? m_iterm_array.size() : m_oterm_array.size());
}

void GNX_KELT_OPER_PORT_ENTRY::set_iterm(unsigned index, GNX_KELT_ITERM* iterm)
{
    // The array is padded with null slots up to the index, so bits may be set in any order;
    // setting bit 3 of an empty array gives width 4 with bits 0 to 2 null.
    if (index >= m_iterm_array.size()) m_iterm_array.resize(size_t(index) + 1, nullptr);
    m_iterm_array[index] = iterm;
}

void GNX_KELT_OPER_PORT_ENTRY::set_oterm(unsigned index, GNX_KELT_OTERM* oterm)
{
    if (index >= m_oterm_array.size()) m_oterm_array.resize(size_t(index) + 1, nullptr);
    m_oterm_array[index] = oterm;
}

// Only the name and the type change places; each entry keeps its term arrays and arrayed flag, so
// its terms answer to the other port's name and type.
void GNX_KELT_OPER_PORT_ENTRY::swap_port(GNX_KELT_OPER_PORT_ENTRY* other_port)
{
    GNX_KELT_ASSERT_TEXT(other_port != nullptr, "other_port != NULL");
    GNX_KELT_ASSERT_TEXT(this->get_dir() == other_port->get_dir(), "this->get_dir() == other_port->get_dir()");
    std::swap(m_base_name, other_port->m_base_name);
    std::swap(m_type, other_port->m_type);
}

// Removes the last bit of the entry's own direction; going from width 2 to 1 clears the arrayed
// flag, and an empty entry just loses the flag.
void GNX_KELT_OPER_PORT_ENTRY::drop_high_bit()
{
    if (m_dir == GNX_OPER_PORT_DIR_IN) {
        if (!m_iterm_array.empty()) m_iterm_array.pop_back();
    } else {
        if (!m_oterm_array.empty()) m_oterm_array.pop_back();
    }
    if (get_width() < 2) m_array = false;
}

void GNX_KELT_OPER_PORT_ENTRY::check_port() const
{
    const char* name = m_base_name != nullptr ? m_base_name : "";
    // An entry with no bits is only reported, not treated as an error.
    if (m_iterm_array.empty() && m_oterm_array.empty()) {
        gnx_kelt_debug_print(2, "Empty port %s", name);
        return;
    }
    // No operation of the entry fills both arrays; one that does is checked no further.
    if (!m_iterm_array.empty() && !m_oterm_array.empty()) {
        gnx_kelt_debug_print(2, "Both operator port arrays non-empty %s", name);
        GNX_KELT_INTERNAL_ERROR("(m_iterm_array.size() == 0) ^ (m_oterm_array.size() == 0)");
    }
    if (!m_array && (m_iterm_array.size() > 1 || m_oterm_array.size() > 1)) {
        gnx_kelt_debug_print(2, "Non-arrayed port with more than one element %s", name);
        GNX_KELT_INTERNAL_ERROR("!(!m_array && (m_iterm_array.size() > 1 || m_oterm_array.size() > 1))");
    }
    // The filled array must be the one of the entry's own direction.
    GNX_KELT_ASSERT_TEXT((m_dir == GNX_OPER_PORT_DIR_IN && m_iterm_array.size() > 0) ||
                             (m_dir == GNX_OPER_PORT_DIR_OUT && m_oterm_array.size() > 0),
                         "m_dir==GNX_OPER_PORT_DIR_IN && m_iterm_array.size() > 0 || m_dir==GNX_OPER_PORT_DIR_OUT && "
                         "m_oterm_array.size() > 0");
    // Null input bits fail here; output bits are not checked for null.
    for (const GNX_KELT_ITERM* iterm : m_iterm_array) GNX_KELT_ASSERT_TEXT(iterm != nullptr, "m_iterm_array[i] != NULL");
}

bool GNX_KELT_OPER_PORT_ENTRY::holds_only_its_direction() const
{
    const auto empty = [](const auto& array) {
        return std::all_of(array.begin(), array.end(), [](const auto* term) { return term == nullptr; });
    };
    if (m_dir == GNX_OPER_PORT_DIR_IN) return empty(m_oterm_array);
    // An entry whose direction is neither in nor out gives false.
    return m_dir == GNX_OPER_PORT_DIR_OUT && empty(m_iterm_array);
}

// ---- operator -------------------------------------------------------------------------

GNX_KELT_OPERATOR::GNX_KELT_OPERATOR(const char* name, GNX_OPER_TYPE type)
    : GNX_KELT_NODE(GNX_KELT_TYPE_OPERATOR, nullptr, 0, 0), m_type(type), m_sign(false), m_use_dedicated_hardware(0),
      m_partition_id(-1)
{
    // The node starts with no terms; they appear only as get_iterm and get_oterm create them.
    set_string_name(name);
    if (unsigned(type) >= GNX_OPER_KIND_COUNT) GNX_KELT_INTERNAL_ERROR("Bad flow of control in switch!");
    // KINDS is indexed by kind value, so each row must sit at the index of its kind.
    const OPER_KIND_ROW& kind = KINDS[type];
    for (unsigned i = 0; i < kind.count; ++i) {
        const OPER_PORT_ROW& port = kind.ports[i];
        if (port.arrayed)
            add_port_array(port.name, port.dir, port.type);
        else
            add_port(port.name, port.dir, port.type);
    }
}

// Addition kind, partition 0 rather than the -1 of the named constructor, and no port entries.
GNX_KELT_OPERATOR::GNX_KELT_OPERATOR()
    : GNX_KELT_NODE(), m_type(GNX_OPER_ADDITION), m_sign(false), m_use_dedicated_hardware(0), m_partition_id(0)
{
}

GNX_KELT_OPERATOR::~GNX_KELT_OPERATOR()
{
    // The operator owns its entries and deletes them; the terms they point to are not deleted
    // here.
    for (GNX_KELT_OPER_PORT_ENTRY* entry : m_port_entry_table) delete entry;
    m_port_entry_table.clear();
}

void GNX_KELT_OPERATOR::add_port(const char* name, GNX_OPER_PORT_DIR dir, GNX_OPER_PORT_TYPE type)
{
    push_port_entry_table(new GNX_KELT_OPER_PORT_ENTRY(name, dir, type, false));
}

void GNX_KELT_OPERATOR::add_port_array(const char* name, GNX_OPER_PORT_DIR dir, GNX_OPER_PORT_TYPE type)
{
    push_port_entry_table(new GNX_KELT_OPER_PORT_ENTRY(name, dir, type, true));
}

GNX_KELT_OPER_PORT_ENTRY* GNX_KELT_OPERATOR::get_port(const char* name) const
{
    // Linear search returning the first match; a null name or an unnamed entry never matches.
    for (GNX_KELT_OPER_PORT_ENTRY* entry : m_port_entry_table)
        if (name != nullptr && entry->base_name() != nullptr && std::strcmp(entry->base_name(), name) == 0)
            return entry;
    return nullptr;
}

GNX_KELT_OPER_PORT_ENTRY* GNX_KELT_OPERATOR::get_port(GNX_OPER_PORT_TYPE type) const
{
    // In each kind's table no two ports share a type, so the first match is the only one there.
    for (GNX_KELT_OPER_PORT_ENTRY* entry : m_port_entry_table)
        if (entry->get_type() == type) return entry;
    return nullptr;
}

unsigned GNX_KELT_OPERATOR::get_width(GNX_OPER_PORT_TYPE type) const
{
    const GNX_KELT_OPER_PORT_ENTRY* port = get_port(type);
    // Asking the width of a port the kind lacks is an assertion failure, not zero.
    GNX_KELT_ASSERT_TEXT(port != nullptr, "Operator has no port of the type asked for its width");
    return port->get_width();
}

GNX_KELT_OPER_PORT_ENTRY* GNX_KELT_OPERATOR::get_port_in_dir(GNX_OPER_PORT_TYPE type, GNX_OPER_PORT_DIR dir,
                                                             unsigned index) const
{
    GNX_KELT_OPER_PORT_ENTRY* port = get_port(type);
    // The port must exist and have the given direction, and a non-arrayed port may be asked only
    // for bit 0; arrayed indexes are not bounded, since bit_term grows the array.
    GNX_KELT_ASSERT_TEXT(port != nullptr, "port!=NULL");
    if (dir == GNX_OPER_PORT_DIR_IN)
        GNX_KELT_ASSERT_TEXT(port->get_dir() == GNX_OPER_PORT_DIR_IN, "port->get_dir() == GNX_OPER_PORT_DIR_IN");
    else
        GNX_KELT_ASSERT_TEXT(port->get_dir() == GNX_OPER_PORT_DIR_OUT, "port->get_dir() == GNX_OPER_PORT_DIR_OUT");
    GNX_KELT_ASSERT_TEXT(port->is_arrayed() || index == 0, "port->is_arrayed() || index == 0");
    return port;
}

GNX_KELT_ITERM* GNX_KELT_OPERATOR::get_iterm(GNX_OPER_PORT_TYPE type, unsigned index)
{
    return bit_term<IN_SIDE>(this, get_port_in_dir(type, GNX_OPER_PORT_DIR_IN, index), index, "iterm!=NULL");
}

GNX_KELT_OTERM* GNX_KELT_OPERATOR::get_oterm(GNX_OPER_PORT_TYPE type, unsigned index)
{
    return bit_term<OUT_SIDE>(this, get_port_in_dir(type, GNX_OPER_PORT_DIR_OUT, index), index, "oterm!=NULL");
}

namespace {

// Places the side's non-null entry bits at positions 0, 1, ... in entry order;
// returns the count placed. The node's slots are emptied first so that a term
// moving to another position never meets itself in a slot.
template <class SIDE>
unsigned place_in_port_order(GNX_KELT_NODE* node, const GNX_KELT_OPERATOR::PORT_ENTRY_TABLE& entries,
                             const char* overflow_text)
{
    const unsigned count = SIDE::count(node);
    // Emptying first also leaves null any slot that no entry bit fills.
    for (unsigned i = 0; i < count; ++i) SIDE::place(node, nullptr, i);
    unsigned next = 0;
    for (const GNX_KELT_OPER_PORT_ENTRY* entry : entries) {
        if (entry->get_dir() != SIDE::DIR) continue;
        for (unsigned bit = 0; bit < entry->get_width(); ++bit) {
            typename SIDE::TERM* term = SIDE::bit(entry, bit);
            if (term == nullptr) continue;
            // More non-null bits than the node has slots is an internal error.
            GNX_KELT_ASSERT_TEXT(next < count, overflow_text);
            SIDE::place(node, term, next++);
        }
    }
    // Null bits are skipped; for example, a with two bits followed by b with one puts a's bits in
    // slots 0 and 1 and b's in slot 2.
    return next;
}

}  // namespace

void GNX_KELT_OPERATOR::reorder_iterms_and_oterms()
{
    const unsigned it = place_in_port_order<IN_SIDE>(this, m_port_entry_table, "it < this->get_input_count()");
    const unsigned ot = place_in_port_order<OUT_SIDE>(this, m_port_entry_table, "ot < this->get_output_count()");
    // Every slot must be filled: a term the node holds that no entry records, or a null bit in an
    // entry, makes the counts differ.
    GNX_KELT_ASSERT_TEXT(it == this->get_input_count() && ot == this->get_output_count(),
                         "it == this->get_input_count() && ot == this->get_output_count()");
}

namespace {

// Every bit of the side's entries is a term of the node in the slot its index
// names, met once. (A caller may add terms no entry holds.)
template <class SIDE>
bool side_matches_terms(const GNX_KELT_NODE* node, const GNX_KELT_OPERATOR::PORT_ENTRY_TABLE& entries)
{
    // One flag per node slot, so two bits claiming one slot are caught.
    std::vector<bool> met(SIDE::count(node), false);
    for (const GNX_KELT_OPER_PORT_ENTRY* entry : entries) {
        if (entry->get_dir() != SIDE::DIR) continue;
        for (unsigned bit = 0; bit < entry->get_width(); ++bit) {
            const typename SIDE::TERM* term = SIDE::bit(entry, bit);
            if (term == nullptr) continue;
            const unsigned slot = term->get_port_index();
            // Fails when the term belongs to another node, names a slot out of range, the slot
            // holds a different term, or an earlier bit already claimed the slot.
            if (term->get_my_node() != node || slot >= met.size() || SIDE::at(node, slot) != term || met[slot])
                return false;
            met[slot] = true;
        }
    }
    return true;
}

}  // namespace

bool GNX_KELT_OPERATOR::port_table_matches_terms() const
{
    // An unknown kind has no table to match against.
    if (unsigned(m_type) >= GNX_OPER_KIND_COUNT) return false;
    const OPER_KIND_ROW& kind = KINDS[m_type];
    for (const GNX_KELT_OPER_PORT_ENTRY* entry : m_port_entry_table) {
        if (entry == nullptr) return false;
        const char* name = entry->base_name();
        bool named = false;
        // Each entry's name must be one of the kind's port names; a sel entry on an addition
        // fails, for example.
        for (unsigned i = 0; i < kind.count && name != nullptr; ++i) named |= std::strcmp(kind.ports[i].name, name) == 0;
        if (!named) return false;
        if (!entry->holds_only_its_direction()) return false;
    }
    // Both directions must match, checked after all names pass.
    return side_matches_terms<IN_SIDE>(this, m_port_entry_table) &&
           side_matches_terms<OUT_SIDE>(this, m_port_entry_table);
}

void GNX_KELT_OPERATOR::swap_port_a_b()
{
    // Allowed only for the listed kinds, whose A and B ports are data operands.
    GNX_KELT_ASSERT_TEXT(m_type == GNX_OPER_ADDITION || m_type == GNX_OPER_MULTIPLY || m_type == GNX_OPER_DIVIDE ||
                             m_type == GNX_OPER_LESS_THAN || m_type == GNX_OPER_ADDSUB || m_type == GNX_OPER_BUS_MUX,
                         "m_type == GNX_OPER_ADDITION || m_type == GNX_OPER_MULTIPLY || m_type == GNX_OPER_DIVIDE || "
                         "m_type == GNX_OPER_LESS_THAN || m_type == GNX_OPER_ADDSUB || m_type == GNX_OPER_BUS_MUX");
    GNX_KELT_OPER_PORT_ENTRY* a_ports = get_port(GNX_OPER_PORT_A);
    GNX_KELT_OPER_PORT_ENTRY* b_ports = get_port(GNX_OPER_PORT_B);
    GNX_KELT_ASSERT_TEXT(a_ports && b_ports, "a_ports && b_ports");
    GNX_KELT_ASSERT_TEXT(a_ports->get_dir() == b_ports->get_dir(), "a_ports->get_dir() == b_ports->get_dir()");
    // The bits stay in their entries: after the swap, get_port(GNX_OPER_PORT_A) returns the entry
    // that held the B bits.
    a_ports->swap_port(b_ports);
}

void GNX_KELT_OPERATOR::check_operator() const
{
    // Checks each entry on its own; the node's slots are not compared here.
    for (const GNX_KELT_OPER_PORT_ENTRY* entry : m_port_entry_table) entry->check_port();
}

void GNX_KELT_OPERATOR::print_operator() const
{
    gnx_kelt_debug_print(2, "Operator %s, signed %d", node_text(this), int(m_sign));
    for (const GNX_KELT_OPER_PORT_ENTRY* entry : m_port_entry_table) {
        const char* name = entry->base_name() != nullptr ? entry->base_name() : "";
        const unsigned width = entry->get_width();
        gnx_kelt_debug_print(2, "   port %s, type %d, dir %d, width %d, array %d", name, int(entry->get_type()),
                             int(entry->get_dir()), int(width), int(entry->is_arrayed()));
        for (unsigned bit = 0; bit < width; ++bit) {
            if (entry->get_dir() == GNX_OPER_PORT_DIR_OUT) {
                const GNX_KELT_OTERM* oterm = entry->get_oterm(bit);
                // An output bit shows only the node of its first fanout; a missing term or fanout
                // prints a problem marker.
                const GNX_KELT_ITERM* fanout = oterm != nullptr ? oterm->get_first_fanout() : nullptr;
                gnx_kelt_debug_print(2, "      %s[%d] --> %s", name, int(bit),
                                     fanout != nullptr ? node_text(fanout->get_my_node()) : "*** Problem ? ***");
            } else {
                const GNX_KELT_ITERM* iterm = entry->get_iterm(bit);
                // Inputs show their driver's node, vcc or gnd for constants, and Unknown
                // otherwise.
                const char* driver = "Unknown";
                if (iterm != nullptr && iterm->get_source() != nullptr)
                    driver = node_text(iterm->get_source()->get_my_node());
                else if (iterm != nullptr && iterm->is_vcc())
                    driver = "vcc";
                else if (iterm != nullptr && iterm->is_gnd())
                    driver = "gnd";
                gnx_kelt_debug_print(2, "      %s[%d] <-- %s", name, int(bit), driver);
            }
        }
    }
}

GNX_KELT_OTERM* GNX_KELT_OPERATOR::get_preferred_oterm() const
{
    // Returns the first non-null output slot, or null when the operator has no output term.
    for (GNX_KELT_OTERM* oterm : coterms())
        if (oterm != nullptr) return oterm;
    return nullptr;
}

void GNX_KELT_OPERATOR::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_operator(this); }

DB_INPUT_PORT_TYPE GNX_KELT_OPERATOR::get_input_port_enum(unsigned) const
{
    // Operator ports are typed through their entries, not through port enums, so asking for one is
    // an internal error.
    GNX_KELT_INTERNAL_ERROR("No input port enums expected for Operators");
}

DB_OUTPUT_PORT_TYPE GNX_KELT_OPERATOR::get_output_port_enum(unsigned) const
{
    GNX_KELT_INTERNAL_ERROR("No output port enums expected for Operators");
}

void GNX_KELT_OPERATOR::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    // Building from name and kind gives the clone the same port entries with no bits;
    // initialize_operator_clone then maps the bits.
    auto* copy = new GNX_KELT_OPERATOR(get_string_name(), m_type);
    initialize_operator_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_OPERATOR::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    // Only node-level initialization is done here; port bits are mapped in
    // initialize_operator_clone.
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
}

namespace {

// Maps each bit of `entry` to the clone's term at the position that the bit's
// term has in the source node. From 51 terms on a side the positions come
// from a map built once (`map` holds it), below from the terms themselves.
template <class SIDE>
class CLONE_BITS
{
public:
    using TERM = typename SIDE::TERM;

    CLONE_BITS(const GNX_KELT_NODE* source, const GNX_KELT_NODE* clone) : m_clone(clone)
    {
        // Below 51 terms nothing is built and positions come from get_port_index; from 51 on, each
        // non-null term's slot is hashed once, and i counts null slots too so stored positions
        // stay slot indices.
        m_mapped = SIDE::count(source) >= CLONE_MAP_THRESHOLD;
        if (!m_mapped) return;
        unsigned i = 0;
        for (const TERM* term : SIDE::terms(source)) {
            if (term != nullptr) m_positions.insert(term, i);
            ++i;
        }
    }
    // Each bit gets the clone's term at the source term's position, and null source bits stay
    // null; a position past the clone's terms, or an empty clone slot, fails the assertion.
    void copy(const GNX_KELT_OPER_PORT_ENTRY* entry, GNX_KELT_OPER_PORT_ENTRY* clone_port) const
    {
        for (unsigned bit = 0; bit < entry->get_width(); ++bit) {
            const TERM* term = SIDE::bit(entry, bit);
            TERM* clone_term = nullptr;
            if (term != nullptr) {
                const unsigned position = position_of(term);
                clone_term = position < SIDE::count(m_clone) ? SIDE::at(m_clone, position) : nullptr;
                GNX_KELT_ASSERT_TEXT(clone_term != nullptr, "clone_term!=0");
            }
            SIDE::set_bit(clone_port, bit, clone_term);
        }
    }

private:
    unsigned position_of(const TERM* term) const
    {
        // Without a map, the term's own port index is taken as its slot.
        if (!m_mapped) return term->get_port_index();
        auto found = m_positions.find(term);
        GNX_KELT_ASSERT_TEXT(found != m_positions.end(), "Operator term missing from its node's term array");
        return found->second;
    }

    const GNX_KELT_NODE* m_clone;
    bool m_mapped = false;
    ZOL_HASH<const TERM*, unsigned> m_positions;
};

}  // namespace

void GNX_KELT_OPERATOR::initialize_operator_clone(MEM_SEGMENT* segment, GNX_KELT_OPERATOR* clone,
                                                  CLONE_TYPE type) const
{
    // Node-level initialization runs first so that the clone holds terms before bits are mapped
    // onto them.
    initialize_clone(segment, clone, type);
    const CLONE_BITS<IN_SIDE> inputs(this, clone);
    const CLONE_BITS<OUT_SIDE> outputs(this, clone);
    if (m_sign) clone->set_signed();
    for (const GNX_KELT_OPER_PORT_ENTRY* entry : m_port_entry_table) {
        // Clone ports are looked up by name in the clone's freshly built table.
        GNX_KELT_OPER_PORT_ENTRY* clone_port = clone->get_port(entry->base_name());
        GNX_KELT_ASSERT_TEXT(clone_port != nullptr, "clone_port!=0");
        if (entry->get_dir() == GNX_OPER_PORT_DIR_IN)
            inputs.copy(entry, clone_port);
        else
            outputs.copy(entry, clone_port);
    }
    // Dedicated-hardware use, partition and signedness are copied after the bits.
    clone->m_use_dedicated_hardware = m_use_dedicated_hardware;
    clone->m_partition_id = m_partition_id;
    clone->m_sign = m_sign;
}

int gnx_kelt_gate_operator_type(const GNX_KELT_NODE* node)
{
    // Returns -1 for a null node, a node of another kind or a failed cast, and the operator kind's
    // value otherwise.
    if (node == nullptr || node->get_kelt_type() != GNX_KELT_TYPE_OPERATOR) return -1;
    const auto* op = dynamic_cast<const GNX_KELT_OPERATOR*>(node);
    return op != nullptr ? int(op->get_type()) : -1;
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_OPERATOR, operator)
