/*
 * Builds and queries one-bit memory slice nodes. The constructors size the fixed inputs as nine
 * named positions plus the write and read address bits, and the other methods read, copy and
 * compare the memory fields. The logical memory name is kept only as a name-manager id and is
 * turned back into a name on each get_logical_name call, so the clone copies the id directly.
 * Address terms are found by index arithmetic on the input positions, with write bits first and
 * read bits after them. Because of that layout, both read address accessors depend on the write
 * width fixed at construction.
 */
#include "gnx_kelt_ram_slice.h"

#include "gnx_kelt_visitor.h"

#include <orvo_hierarchy/hdb_namespace.h>

namespace {

// The fixed input count, checked before the node base narrows it.
unsigned ram_slice_input_count(std::uint32_t write_address_width, std::uint32_t read_address_width)
{
    // The sum is taken in 64 bits so that two large widths cannot wrap before the check. For
    // example, widths 4 and 3 give 9 + 4 + 3 = 16 inputs.
    const std::uint64_t count = std::uint64_t(GNX_KELT_RAM_SLICE::NAMED_INPUT_COUNT) + write_address_width +
                                read_address_width;
    GNX_KELT_ASSERT(count <= 0xFFFFu);
    return unsigned(count);
}

}  // namespace

// Delegates with no logical name, zero logical depth and width, and zero addresses and bit, so
// only the mode and the address widths are set.
GNX_KELT_RAM_SLICE::GNX_KELT_RAM_SLICE(const HDB_INSTANCE_NAME* name, const GNX_RAM_FLAGS& mode,
                                       std::uint32_t write_address_width, std::uint32_t read_address_width)
    : GNX_KELT_RAM_SLICE(nullptr, 0, 0, mode, name, write_address_width, read_address_width, 0, 0, 0)
{
}

// There is one output, and the input count comes from the helper above, so the address indexes
// used by the setters exist from the start. Content and file name stay empty until they are set.
GNX_KELT_RAM_SLICE::GNX_KELT_RAM_SLICE(const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth,
                                       std::uint32_t logical_width, const GNX_RAM_FLAGS& mode,
                                       const HDB_INSTANCE_NAME* name, std::uint32_t write_address_width,
                                       std::uint32_t read_address_width, std::uint32_t first_address,
                                       std::uint32_t last_address, std::uint32_t bit_number)
    : GNX_KELT_NODE(GNX_KELT_TYPE_RAM_SLICE, name, ram_slice_input_count(write_address_width, read_address_width),
                    1),
      m_logical_name_id(HDB_NAME_MGR::get_iname_id(logical_name)), m_logical_depth(logical_depth),
      m_logical_width(logical_width), m_write_address_width(write_address_width),
      m_read_address_width(read_address_width), m_mode(mode), m_first_address(first_address),
      m_last_address(last_address), m_bit_number(bit_number)
{
}

GNX_KELT_RAM_SLICE::GNX_KELT_RAM_SLICE()
    : GNX_KELT_NODE(), m_logical_name_id(0), m_logical_depth(0), m_logical_width(0), m_write_address_width(0),
      m_read_address_width(0), m_first_address(0), m_last_address(0), m_bit_number(0)
{
}

void GNX_KELT_RAM_SLICE::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    // The logical name is looked up from the id here and turned back into an id by the
    // constructor. The next line restores the original id over that result.
    auto* copy = new GNX_KELT_RAM_SLICE(get_logical_name(), m_logical_depth, m_logical_width, m_mode,
                                        gnx_kelt_gate_clone_name(this), m_write_address_width,
                                        m_read_address_width, m_first_address, m_last_address, m_bit_number);
    // The id itself, also when the name manager's namespace does not hold it.
    copy->m_logical_name_id = m_logical_name_id;
    // Runs the base clone setup in the given segment. Content and file name are assigned
    // afterwards because the constructor does not take them.
    initialize_clone(segment, copy, type);
    copy->m_content = m_content;
    copy->m_mif_filename = m_mif_filename;
    *clone = copy;
}

void GNX_KELT_RAM_SLICE::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_ram_slice(this); }

bool GNX_KELT_RAM_SLICE::mls_sweep(bool)
{
    // Visits every output term, skipping null entries, and reports a change if any of them moved
    // its inversion to the fanouts. The loop does not stop at the first change, so every term is
    // handled.
    bool changed = false;
    for (GNX_KELT_OTERM* oterm : oterms())
        if (oterm != nullptr && oterm->move_invert_to_fanouts()) changed = true;
    return changed;
}

bool GNX_KELT_RAM_SLICE::match_basic_features(const GNX_KELT_NODE* other) const
{
    // The base check runs first, so a node of another kind fails before the cast. The cast still
    // returns false on a mismatch.
    if (!GNX_KELT_NODE::match_basic_features(other)) return false;
    const auto* same = dynamic_cast<const GNX_KELT_RAM_SLICE*>(other);
    return same != nullptr && m_logical_depth == same->m_logical_depth &&
           m_logical_width == same->m_logical_width && m_write_address_width == same->m_write_address_width &&
           m_read_address_width == same->m_read_address_width && m_mode == same->m_mode &&
           m_first_address == same->m_first_address && m_last_address == same->m_last_address &&
           m_bit_number == same->m_bit_number && m_content == same->m_content;
}

bool GNX_KELT_RAM_SLICE::on_reconfig(GNX_RECONFIG_INFO*)
{
    GNX_KELT_INTERNAL_ERROR("Sorry on_reconfig() not implemente for ram primitive.");
}

GNX_KELT_RAM_SLICE::INPUT_TYPE GNX_KELT_RAM_SLICE::get_prev_iport(INPUT_TYPE position)
{
    // DATA_IN (0) has no predecessor. For example, CONTROL_1 gives DATA_IN.
    if (position < 1) GNX_KELT_INTERNAL_ERROR("Can't get previous iport on port DATA_IN for a RAM");
    return INPUT_TYPE(position - 1);
}

GNX_KELT_RAM_SLICE::INPUT_TYPE GNX_KELT_RAM_SLICE::get_next_iport(INPUT_TYPE position)
{
    // For example, CONTROL_7 (7) gives READ_ENABLE (8), and READ_ENABLE gives 9, the first write
    // address input.
    if (position > READ_ENABLE) GNX_KELT_INTERNAL_ERROR("Can't get next iport on port READ_ENABLE for a RAM");
    return INPUT_TYPE(position + 1);
}

void GNX_KELT_RAM_SLICE::set_write_address_term(GNX_KELT_ITERM* iterm, std::uint32_t address_port)
{
    GNX_KELT_ASSERT(address_port < m_write_address_width);
    // Write bit k sits at 9 + k. For example, write bit 2 is input 11.
    set_input_term(iterm, NAMED_INPUT_COUNT + address_port);
}

GNX_KELT_ITERM* GNX_KELT_RAM_SLICE::get_write_address_term(std::uint32_t address_port) const
{
    GNX_KELT_ASSERT(address_port < m_write_address_width);
    return get_input_term(NAMED_INPUT_COUNT + address_port);
}

void GNX_KELT_RAM_SLICE::set_read_address_term(GNX_KELT_ITERM* iterm, std::uint32_t address_port)
{
    GNX_KELT_ASSERT(address_port < m_read_address_width);
    // Read bits follow all write bits. With write width 4, read bit 1 is input 9 + 4 + 1 = 14.
    set_input_term(iterm, NAMED_INPUT_COUNT + m_write_address_width + address_port);
}

GNX_KELT_ITERM* GNX_KELT_RAM_SLICE::get_read_address_term(std::uint32_t address_port) const
{
    GNX_KELT_ASSERT(address_port < m_read_address_width);
    return get_input_term(NAMED_INPUT_COUNT + m_write_address_width + address_port);
}

HDB_INSTANCE_NAME* GNX_KELT_RAM_SLICE::get_logical_name() const
{
    // Id 0 means no logical name and gives null without asking the name manager.
    return m_logical_name_id != 0 ? HDB_NAME_MGR::get_iname(m_logical_name_id) : nullptr;
}

void GNX_KELT_RAM_SLICE::set_logical_name(const HDB_INSTANCE_NAME* name)
{
    m_logical_name_id = HDB_NAME_MGR::get_iname_id(name);
}

bool GNX_KELT_RAM_SLICE::get_bit_at_location(std::uint32_t location) const
{
    // The location indexes the content directly; it is not taken as an offset from the first
    // address.
    GNX_KELT_ASSERT(location < m_last_address);
    // Setters and loading may give a content shorter than the address range.
    GNX_KELT_ASSERT(location < m_content.size());
    return m_content.test(location);
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_RAM_SLICE, ram_slice)
