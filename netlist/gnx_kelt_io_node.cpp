// The I/O node's operations beyond its direction: cloning, hierarchy links
// and its sweep step across a link.

#include "gnx_kelt_names.h"
#include "gnx_kelt_io.h"

#include <utility>

namespace {
// Marks a link the sweep has finished with.
constexpr std::uint32_t LINK_SWEPT = 0x400;
}  // namespace

// Unlinking first leaves the counterpart with a null link instead of a pointer to a destroyed
// node.
GNX_KELT_IO::~GNX_KELT_IO() { clear_hierarchy_io(); }

GNX_KELT_IO* GNX_KELT_IO::clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
{
    return gnx_kelt_clone_gate(this, segment, type);
}

void GNX_KELT_IO::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    // Built through the naming constructor, so an input clone already has its input term;
    // initialize_clone then copies the rest.
    GNX_KELT_IO* copy = new GNX_KELT_IO(gnx_kelt_gate_clone_name(this), get_io_type());
    initialize_clone(segment, copy, type);
    *clone = copy;
}

// The clone is not linked: its counterpart belongs to the original.
void GNX_KELT_IO::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    // The base copies the common node state first. m_hierarchy_io stays null on the clone, so
    // cloned linked nodes must be linked again by the caller.
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    GNX_KELT_IO* copy = static_cast<GNX_KELT_IO*>(clone);
    copy->m_io_type = m_io_type;
    // The lower-end bit is copied although the clone is unlinked; is_lower_io still reads false
    // until a link is set.
    copy->m_is_lower = m_is_lower;
    copy->m_default_value = m_default_value;
    copy->m_is_top_level_io = m_is_top_level_io;
    copy->m_is_global_net_io = m_is_global_net_io;
}

bool GNX_KELT_IO::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_NODE::match_basic_features(other)) return false;
    const auto* same = dynamic_cast<const GNX_KELT_IO*>(other);
    // The dynamic_cast makes a non-I/O `other` compare unequal even when the base features match.
    return same != nullptr && same->get_io_type() == get_io_type();
}

bool GNX_KELT_IO::is_wire(bool) const
{
    // A node with no output term counts as having no fanout.
    auto at_most_one_fanout = [](const GNX_KELT_IO* io) {
        const GNX_KELT_OTERM* oterm = io->get_output_count() > 0 ? io->get_output_term(0) : nullptr;
        return oterm == nullptr || oterm->has_fanout_less_than(2);
    };
    // An unlinked node is never a wire, whatever its fanout.
    return m_hierarchy_io != nullptr && at_most_one_fanout(this) && at_most_one_fanout(m_hierarchy_io);
}

void GNX_KELT_IO::check_link(const GNX_KELT_IO* hierarchy_io) const
{
    // Both ends must be free, so a node is linked at most once; a relink needs clear_hierarchy_io
    // first.
    GNX_KELT_ASSERT(m_hierarchy_io == 0);
    GNX_KELT_ASSERT(hierarchy_io != 0);
    GNX_KELT_ASSERT(hierarchy_io->m_hierarchy_io == 0);
    // Equal directions pass only when both are bidirectional. For example, input with output
    // passes, but input with input fails.
    GNX_KELT_ASSERT(!(m_io_type == hierarchy_io->m_io_type) || (m_io_type == GNX_IO_BIDIR));
}

void GNX_KELT_IO::set_hierarchy_down(GNX_KELT_IO* hierarchy_io)
{
    check_link(hierarchy_io);
    // Both nodes get their bit and pointer so the pair keeps the link invariant; set_hierarchy_up
    // is the same with the roles swapped.
    hierarchy_io->m_is_lower = 1;
    m_is_lower = 0;
    hierarchy_io->m_hierarchy_io = this;
    m_hierarchy_io = hierarchy_io;
}

void GNX_KELT_IO::set_hierarchy_up(GNX_KELT_IO* hierarchy_io)
{
    check_link(hierarchy_io);
    m_is_lower = 1;
    hierarchy_io->m_is_lower = 0;
    hierarchy_io->m_hierarchy_io = this;
    m_hierarchy_io = hierarchy_io;
}

void GNX_KELT_IO::clear_hierarchy_io()
{
    if (m_hierarchy_io == nullptr) return;
    // Both pointers are cleared; the m_is_lower bits keep their values.
    m_hierarchy_io->m_hierarchy_io = nullptr;
    m_hierarchy_io = nullptr;
}

GNX_KELT_IO* GNX_KELT_IO::get_hierarchy_down() const
{
    if (m_hierarchy_io == nullptr || m_is_lower) return nullptr;
    GNX_KELT_IO* return_io = m_hierarchy_io;
    GNX_KELT_ASSERT(return_io->m_is_lower);
    return return_io;
}

GNX_KELT_IO* GNX_KELT_IO::get_hierarchy_up() const
{
    if (m_hierarchy_io == nullptr || !m_is_lower) return nullptr;
    GNX_KELT_IO* return_io = m_hierarchy_io;
    GNX_KELT_ASSERT(!return_io->m_is_lower);
    return return_io;
}

GNX_KELT_IO* GNX_KELT_IO::get_hierarchy_io() const
{
    GNX_KELT_IO* return_io = m_hierarchy_io;
    // Linked ends must disagree on the lower bit.
    if (return_io != nullptr) GNX_KELT_ASSERT(m_is_lower != return_io->m_is_lower);
    return return_io;
}

bool GNX_KELT_IO::mls_sweep(bool)
{
    bool result = false;
    // Every I/O node first pushes an inversion on its single output onto the fanouts; the result
    // reports that step.
    if (get_output_count() == 1) {
        GNX_KELT_OTERM** oport = begin_oterm();
        GNX_KELT_ASSERT(*oport != 0);
        result = (*oport)->move_invert_to_fanouts();
    }
    // The link step runs only for nodes in the sweep that are not yet marked swept, and only from
    // the lower end, so each link is taken once from its child side.
    if (!test_flags(GNX_TRAVERSE_SWEEP) || test_flags(LINK_SWEPT)) return result;
    GNX_KELT_IO* linked_io = get_hierarchy_up();
    if (linked_io == nullptr) return result;
    GNX_KELT_ASSERT(linked_io->test_flags(GNX_TRAVERSE_SWEEP));

    // The output side drives the input side across the link.
    GNX_KELT_IO* kelt_io = this;
    // For example, a child input linked to a parent output makes kelt_io the parent output and
    // linked_io the child input; the asserts then require one output and one input.
    if (kelt_io->get_io_type() != GNX_IO_OUTPUT) std::swap(kelt_io, linked_io);
    GNX_KELT_ASSERT(kelt_io->get_io_type() == GNX_IO_OUTPUT);
    GNX_KELT_ASSERT(linked_io->get_io_type() == GNX_IO_INPUT);

    GNX_KELT_ASSERT(kelt_io->get_input_count() == 1);
    GNX_KELT_ITERM* iterm = kelt_io->get_input_term(0);
    GNX_KELT_OTERM* dest_oterm = linked_io->get_output_count() > 0 ? linked_io->get_output_term(0) : nullptr;
    GNX_KELT_ASSERT(dest_oterm);
    // An unconnected driving input leaves the link unmarked, so a later sweep can try it again.
    if (iterm == nullptr || !gnx_is_connected(iterm)) return result;

    if (iterm->is_vcc_or_gnd()) {
        dest_oterm->move_invert_to_fanouts();
        // A constant reaching the output side becomes the fanouts' constant: an uninverted VCC
        // gives true, and GND (inverted) gives false.
        dest_oterm->set_all_fanouts_constant(!iterm->is_inverted());
        kelt_io->set_flags(LINK_SWEPT);
        linked_io->set_flags(LINK_SWEPT);
        return true;
    }
    // While the input side still drives something, nothing is cut and the link stays unmarked.
    if (dest_oterm->has_fanout()) return result;
    kelt_io->set_flags(LINK_SWEPT);
    linked_io->set_flags(LINK_SWEPT);
    // Nothing reads the input side, so the output side's input is cut and left floating; this cut
    // does not set the result.
    if (GNX_KELT_OTERM* source = iterm->get_source()) source->delete_fanout(iterm, GNX_KELT_ITERM::CONNECT_FLOATING);
    return result;
}
