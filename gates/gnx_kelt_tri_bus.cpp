/*
 * Implements the tri-state bus node, which has no fixed inputs and one output, with its drivers
 * added as unordered fanins. Through the add methods here, only bidirectional pins and I/O buffers
 * are accepted as drivers. The sweep sorts the drivers by rank, drops repeated drivers and the
 * bus's own feedback, and pushes its output inversion into the fanouts. is_wire decides whether
 * the bus only links two points by walking through chains of wire-like nodes and other buses. A
 * mark on each bus being walked and the shared s_nested_walk flag keep that walk from circling,
 * and from nesting more than one bus deep.
 */
#include "gnx_kelt_tri_bus.h"

#include "gnx_kelt_comb.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_io_buf.h"
#include "gnx_kelt_visitor.h"

#include <algorithm>
#include <vector>

// This is true only while a nested is_wire call on a second bus is running. It lets that walk
// accept a loop back to a marked bus, and it forbids any further nesting.
bool GNX_KELT_TRI_BUS::s_nested_walk = false;

// No fixed inputs and one output; drivers arrive later as unordered fanins.
GNX_KELT_TRI_BUS::GNX_KELT_TRI_BUS(const HDB_INSTANCE_NAME* name) : GNX_KELT_NODE(GNX_KELT_TYPE_TRI_BUS, name, 0, 1) {}

GNX_KELT_TRI_BUS::GNX_KELT_TRI_BUS() : GNX_KELT_NODE() {}

void GNX_KELT_TRI_BUS::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_TRI_BUS* copy = new GNX_KELT_TRI_BUS(gnx_kelt_gate_clone_name(this));
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_TRI_BUS::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_tri_bus(this); }

namespace {

bool tri_bus_is_bidir_pin(const GNX_KELT_NODE* node)
{
    // The kind is checked before the cast, so a non-I/O node needs no dynamic cast, and a null
    // node gives false.
    const auto* io = node != nullptr && node->get_kelt_type() == GNX_KELT_TYPE_IO
                         ? dynamic_cast<const GNX_KELT_IO*>(node)
                         : nullptr;
    return io != nullptr && io->get_io_type() == GNX_IO_BIDIR;
}

bool tri_bus_accepts_driver(const GNX_KELT_NODE* node)
{
    // Unlike the pin test, this reads the node's kind directly, so the node must not be null;
    // add_unordered_fanin asserts that first.
    return tri_bus_is_bidir_pin(node) ||
           (node->get_kelt_type() == GNX_KELT_TYPE_IO_BUF && dynamic_cast<const GNX_KELT_IO_BUF*>(node) != nullptr);
}

// Clears a bus's visiting mark however its walk ends.
struct TRI_BUS_VISIT
{
    explicit TRI_BUS_VISIT(GNX_KELT_NODE* bus) : m_bus(bus) { m_bus->set_flags(GNX_KELT_TRI_BUS::VISITING_MARK); }
    ~TRI_BUS_VISIT() { m_bus->clear_flags(GNX_KELT_TRI_BUS::VISITING_MARK); }
    TRI_BUS_VISIT(const TRI_BUS_VISIT&) = delete;
    TRI_BUS_VISIT& operator=(const TRI_BUS_VISIT&) = delete;
    GNX_KELT_NODE* m_bus;
};

}  // namespace

GNX_KELT_ITERM* GNX_KELT_TRI_BUS::add_unordered_fanin(unsigned, GNX_KELT_NODE* driver)
{
    // The position argument is not used. The term is added through insert_unordered_fanin with a
    // second argument of 0.
    GNX_KELT_ASSERT_TEXT(driver != nullptr, "sg_from != 0");
    if (!tri_bus_accepts_driver(driver))
        GNX_KELT_INTERNAL_ERROR("KELT Tri Bus can only be driven by BIDIRs, Tri States or Open Drain");
    return insert_unordered_fanin(driver, 0);
}

GNX_KELT_ITERM* GNX_KELT_TRI_BUS::add_unordered_fanin_from_oterm(unsigned index, GNX_KELT_OTERM* oterm)
{
    GNX_KELT_ASSERT_TEXT(oterm != nullptr, "sg_from != 0");
    // The driver check applies to the node owning the term, not to the term itself.
    return add_unordered_fanin(index, oterm->get_my_node());
}

GNX_KELT_ITERM* GNX_KELT_TRI_BUS::add_unordered_fanin_from_io_buffer(unsigned index, GNX_KELT_IO_BUF* io_buffer)
{
    return add_unordered_fanin(index, io_buffer);
}

bool GNX_KELT_TRI_BUS::delete_unordered_fanin(GNX_KELT_OTERM* oterm, bool inverted)
{
    return gnx_kelt_delete_unordered_fanin(this, oterm, inverted);
}

bool GNX_KELT_TRI_BUS::mls_sweep(bool)
{
    // With no output term, or further down with an unconnected input, the bus is handed to
    // gnx_kelt_gate_sweep_leaves with the assertion text of that case.
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return gnx_kelt_gate_sweep_leaves(this, "oterm != 0");
    GNX_KELT_OTERM* oterm = get_output_term(0);
    // A bus that nothing reads is left as it is and reports no change.
    if (!oterm->has_fanout()) return false;
    for (const GNX_KELT_ITERM* iterm : citerms())
        if (!gnx_is_connected(iterm)) return gnx_kelt_gate_sweep_leaves(this, "gnx_is_connected(iterm)");

    // Rank order of the drivers; from one rank, a plain input before an inverted one.
    auto rank_before = [](const GNX_KELT_ITERM* a, const GNX_KELT_ITERM* b) {
        auto key = [](const GNX_KELT_ITERM* iterm) {
            // An input with no source sorts as rank 0.
            const std::uint32_t rank = iterm != nullptr && iterm->get_source() ? iterm->get_source()->get_rank() : 0u;
            return std::pair(rank, iterm != nullptr && iterm->is_inverted());
        };
        return key(a) < key(b);
    };
    // The sort is stable, so drivers of equal rank and inversion keep their order, and equal
    // drivers end up side by side for the scan below. For example, plain sources ranked 3, 1, 3
    // become 1, 3, 3.
    std::stable_sort(begin_iterm(), end_iterm(), rank_before);

    // Repeats are collected first and removed after the scan, so the scan never walks a term
    // sequence it is changing.
    std::vector<GNX_KELT_ITERM*> repeated;
    const GNX_KELT_ITERM* previous = nullptr;
    for (GNX_KELT_ITERM* iterm : iterms()) {
        GNX_KELT_ASSERT_TEXT(gnx_is_connected(iterm), "gnx_is_connected(iterm)");
        // Each term is compared with the last kept term, so a run of three equal drivers keeps the
        // first and collects two. The same source with the opposite inversion is kept.
        if (previous != nullptr && iterm->get_source() != nullptr && iterm->get_source() == previous->get_source() &&
            iterm->is_inverted() == previous->is_inverted())
            repeated.push_back(iterm);
        else
            previous = iterm;
    }
    for (GNX_KELT_ITERM* iterm : repeated) remove_unordered_fanin_term(iterm);

    // Its result is what the sweep returns, so removing repeats or feedback alone reports no
    // change.
    const bool inverted = oterm->move_invert_to_fanouts();

    // Removes inputs fed from the bus's own output. The index advances only past a kept term.
    for (unsigned i = 0; i < get_input_count();) {
        GNX_KELT_ITERM* iterm = get_input_term(i);
        if (gnx_is_connected(iterm) && iterm->get_source() == oterm)
            remove_unordered_fanin_term(iterm);
        else
            ++i;
    }
    return inverted;
}

bool GNX_KELT_TRI_BUS::is_trivial_wire(bool) const
{
    // The bus is a plain wire in four cases. The first is one driver and one reader. The second is
    // two drivers and two readers where one driver is its own output. The third is one
    // bidirectional-pin driver with two readers. The fourth is two drivers with a single reader
    // that is a bidirectional pin.
    const unsigned inputs = get_number_of_fanin();
    const GNX_KELT_OTERM* oterm = get_output_term(0);
    const int fanouts = oterm->get_number_of_fanout();
    if (inputs == 1 && fanouts == 1) return true;
    if (inputs == 2 && fanouts == 2) {
        for (const GNX_KELT_ITERM* iterm : citerms())
            if (iterm != nullptr && iterm->get_source() == oterm) return true;
        return false;
    }
    if (inputs == 1 && fanouts == 2) {
        // An input connected only through its atom-side input has no driver to look at.
        const GNX_KELT_ITERM* iterm = get_single_iterm();
        return gnx_is_connected(iterm) && iterm->get_source() != nullptr &&
               tri_bus_is_bidir_pin(iterm->get_source()->get_my_node());
    }
    if (inputs == 2 && fanouts == 1) return tri_bus_is_bidir_pin(oterm->get_first_fanout()->get_my_node());
    return false;
}

bool GNX_KELT_TRI_BUS::is_wire(bool check_inversion) const
{
    // Marks this bus for the whole walk, so reaching it again ends the walk; the guard clears the
    // mark on every return.
    TRI_BUS_VISIT visit(const_cast<GNX_KELT_TRI_BUS*>(this));
    return walk_is_wire(check_inversion);
}

bool GNX_KELT_TRI_BUS::walk_is_wire(bool check_inversion) const
{
    if (is_trivial_wire(false)) return true;
    const GNX_KELT_OTERM* oterm = get_output_term(0);
    // Beyond the trivial cases, only a bus with exactly two drivers and two readers can be a wire.
    if (get_number_of_fanin() != 2 || !oterm->has_fanout_exactly(2)) return false;
    GNX_KELT_ITERM* iterm1 = oterm->get_first_fanout();
    GNX_KELT_ITERM* iterm2 = iterm1->get_next_fanout();
    GNX_KELT_ASSERT_TEXT(gnx_is_connected(iterm1), "::gnx_is_connected(iterm1)");
    GNX_KELT_ASSERT_TEXT(gnx_is_connected(iterm2), "::gnx_is_connected(iterm2)");
    const GNX_KELT_NODE* node1 = iterm1->get_my_node();
    const GNX_KELT_NODE* node2 = iterm2->get_my_node();
    GNX_KELT_ASSERT(node1 != 0);
    GNX_KELT_ASSERT(node2 != 0);
    const bool bidir1 = tri_bus_is_bidir_pin(node1);
    const bool bidir2 = tri_bus_is_bidir_pin(node2);
    // Two distinct bidirectional pins as readers are joined directly. Two non-pin readers, or both
    // readers on one node, cannot be followed.
    if (bidir1 && bidir2 && node1 != node2) return true;
    if (bidir1 == bidir2 || node1 == node2) return false;

    // Walk on from the fanout that is not a pin, counting the inversions passed.
    GNX_KELT_ITERM* next_iterm = bidir1 ? iterm2 : iterm1;
    // odd holds the parity of the inversions met so far, starting with the bus output and the
    // chosen reader's input. For example, both inverted gives false.
    bool odd = oterm->is_inverted() != next_iterm->is_inverted();
    auto step_to = [&](GNX_KELT_ITERM* iterm) {
        GNX_KELT_ASSERT_TEXT(gnx_is_connected(iterm), "::gnx_is_connected(next_iterm)");
        odd = odd != iterm->is_inverted();
        next_iterm = iterm;
    };
    // Each node passed has a single input from outside itself, so the walk
    // cannot circle without coming back to this bus, which carries the mark.
    for (;;) {
        GNX_KELT_NODE* next_node = next_iterm->get_my_node();
        GNX_KELT_ASSERT(next_node != 0);
        // Reaching an I/O node of any kind ends the walk as not a wire.
        if (next_node->get_kelt_type() == GNX_KELT_TYPE_IO) return false;
        auto* bus = next_node->get_kelt_type() == GNX_KELT_TYPE_TRI_BUS ? dynamic_cast<GNX_KELT_TRI_BUS*>(next_node)
                                                                        : nullptr;
        // Meeting a marked bus closes a loop. That counts as a wire only inside a nested walk, and
        // then only with even parity when inversion is checked.
        if (bus != nullptr && bus->test_flags(VISITING_MARK)) return s_nested_walk && (!check_inversion || !odd);
        if (bus != nullptr && bus->is_trivial_wire(false)) {
            GNX_KELT_OTERM* bus_out = bus->get_output_term(0);
            odd = odd != bus_out->is_inverted();
            GNX_KELT_ITERM* iterm = bus_out->get_first_fanout();
            GNX_KELT_ASSERT_TEXT(gnx_is_connected(iterm), "::gnx_is_connected(next_iterm)");
            // A trivial bus's first reader may be the bus itself, in which case the walk takes its
            // second reader.
            if (iterm->get_my_node() == bus) iterm = iterm->get_next_fanout();
            step_to(iterm);
        } else if (bus != nullptr) {
            // At most one nested bus walk is allowed, so a second non-trivial bus ends with false.
            // Odd parity while inversion is checked also ends with false.
            if (s_nested_walk || (check_inversion && odd)) return false;
            // The guard clears s_nested_walk when the nested call returns. The nested call marks
            // the other bus, while this bus keeps its own mark.
            struct NESTED_WALK
            {
                NESTED_WALK() { s_nested_walk = true; }
                ~NESTED_WALK() { s_nested_walk = false; }
            } nested;
            return bus->is_wire(check_inversion);
        } else if (next_node->is_wire(true)) {
            GNX_KELT_OTERM* out = next_node->get_output_term(0);
            odd = odd != out->is_inverted();
            step_to(out->get_first_fanout());
        } else {
            return false;
        }
    }
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_TRI_BUS, tri_bus)
