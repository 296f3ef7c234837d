/*
 * Builds memory nodes whose terms are created from ten widths, finds terms by port type and
 * position, and shrinks a memory in place by removing data and address terms together with the
 * widths that count them. The constructor fixes the order of the terms, and get_iterm_by_type and
 * get_oterm_by_type depend on it: the n-th term of a port type is bit n. mls_sweep keeps each
 * port-A width equal to its term count by removing a term and decrementing its width in the same
 * step, and widths_fit_terms checks that relation. Cloning builds a new node from clone_widths and
 * then copies the fields through initialize_ram_clone. The synchronous RAM's match also compares
 * the text of both initialization files, with white space removed.
 */
#include "gnx_kelt_ram.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_visitor.h"

#include <orvo_files/fio_safe_file.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Input port types of the memories, in creation order.
constexpr unsigned IN_WRITE_DATA = 20;
constexpr unsigned IN_WRITE_DATA_B = 95;
constexpr unsigned IN_WRITE_ENABLE = 34;
constexpr unsigned IN_WRITE_ENABLE_B = 102;
constexpr unsigned IN_BYTE_ENABLE = 173;
constexpr unsigned IN_BYTE_ENABLE_B = 174;
constexpr unsigned IN_WRITE_ADDRESS = 37;
constexpr unsigned IN_WRITE_ADDRESS_B = 104;
constexpr unsigned IN_READ_ADDRESS = 38;
constexpr unsigned IN_READ_ADDRESS_B = 105;
// The synchronous RAM's single inputs, each port-A input before its port-B counterpart.
constexpr unsigned SYNC_SINGLE_INPUTS[][2] = {{35, 96}, {39, 98}, {36, 97}, {42, 101}, {40, 99}};
// Output port types: data out A, then data out B.
constexpr unsigned OUT_DATA = 3;
constexpr unsigned OUT_DATA_B = 42;

// These turn the plain constants above into the enums the term API takes; nothing is range-checked
// here, but the lookups by type assert the range.
DB_INPUT_PORT_TYPE in_type(unsigned type) { return DB_INPUT_PORT_TYPE(type); }
DB_OUTPUT_PORT_TYPE out_type(unsigned type) { return DB_OUTPUT_PORT_TYPE(type); }

// A null or empty name both count as no text, so an empty initialization file name is treated the
// same as none.
bool has_text(const char* text) { return text != nullptr && text[0] != '\0'; }

// The depth a memory of `width` address bits can hold at most, when that
// bound fits in 32 bits.
std::uint32_t bounded_depth(std::uint32_t depth, std::uint32_t width)
{
    // Shifting a 32-bit value by 32 or more is undefined, so at that width the depth is returned
    // unchanged.
    if (width >= 32) return depth;
    // Example: depth 1000 with 8 address bits becomes min(1000, 256) = 256; depth 100 stays 100.
    return std::min<std::uint32_t>(depth, std::uint32_t(1) << width);
}

}  // namespace

// The widths are stored in members before the body runs because create_input_terms and
// create_output_terms size the term lists from the members.
GNX_KELT_RAM_NODE::GNX_KELT_RAM_NODE(GNX_KELT_TYPE kind, const char* name, const GNX_KELT_RAM_WIDTHS& widths)
    : GNX_KELT_NODE(kind, nullptr, 0, 0), m_read_during_write_behavior{}, m_read_b_during_write_b_behavior{},
      m_read_address_width(widths.read_address), m_write_address_width(widths.write_address),
      m_read_data_width(widths.read_data), m_write_data_width(widths.write_data),
      m_read_address_width_b(widths.read_address_b), m_write_address_width_b(widths.write_address_b),
      m_read_data_width_b(widths.read_data_b), m_write_data_width_b(widths.write_data_b),
      m_a_byte_enable_width(widths.a_byte_enable), m_b_byte_enable_width(widths.b_byte_enable),
      m_actual_read_depth(0), m_actual_write_depth(0), m_mif_file(nullptr), m_read_a_during_write_b_behavior{},
      m_read_b_during_write_a_behavior{}, m_ram_block_type{}, m_asynchronous_clear_type{},
      m_read_a_and_write_a_exclusive(0), m_read_b_and_write_b_exclusive(0), m_read_a_and_write_b_exclusive(0),
      m_read_b_and_write_a_exclusive(0), m_pass_through_inserted(0), m_is_true_dual_port(0), m_no_rw_check(0),
      m_force_to_zero(0), m_maximum_depth(0)
{
    set_string_name(name);
    // Only the synchronous kind gets the single inputs appended after the read addresses.
    create_input_terms(kind == GNX_KELT_TYPE_SYNCHRONOUS_RAM);
    create_output_terms();
}

GNX_KELT_RAM_NODE::GNX_KELT_RAM_NODE()
    : GNX_KELT_NODE(), m_read_during_write_behavior{}, m_read_b_during_write_b_behavior{}, m_read_address_width(0),
      m_write_address_width(0), m_read_data_width(0), m_write_data_width(0), m_read_address_width_b(0),
      m_write_address_width_b(0), m_read_data_width_b(0), m_write_data_width_b(0), m_a_byte_enable_width(0),
      m_b_byte_enable_width(0), m_actual_read_depth(0), m_actual_write_depth(0), m_mif_file(nullptr),
      m_read_a_during_write_b_behavior{}, m_read_b_during_write_a_behavior{}, m_ram_block_type{},
      m_asynchronous_clear_type{}, m_read_a_and_write_a_exclusive(0), m_read_b_and_write_b_exclusive(0),
      m_read_a_and_write_b_exclusive(0), m_read_b_and_write_a_exclusive(0), m_pass_through_inserted(0),
      m_is_true_dual_port(0), m_no_rw_check(0), m_force_to_zero(0), m_maximum_depth(0)
{
}

GNX_KELT_RAM_NODE::~GNX_KELT_RAM_NODE()
{
    // The node owns m_mif_file: set_mif_file stores the copy it makes, and the copy is released
    // here.
    delete[] m_mif_file;
    m_mif_file = nullptr;
}

void GNX_KELT_RAM_NODE::create_input_terms(bool synchronous)
{
    // The switch is read at every construction.
    const bool ground_b = cfg_is_on("zofx_dont_infer_true_dual_port_rams", false);
    // Creates count terms of one port type in sequence, so bit i of a port is the i-th term of
    // that type; when the switch is on, a term flagged grounded_b is tied to GND.
    auto add = [&](unsigned type, std::uint32_t count, bool grounded_b) {
        for (std::uint32_t i = 0; i < count; ++i) {
            GNX_KELT_ITERM* iterm = create_input_term(in_type(type));
            GNX_KELT_ASSERT_TEXT(iterm != nullptr, "new_iterm != 0");
            insert_unordered_fanin_term(iterm);
            if (grounded_b && ground_b) iterm->set_gnd();
        }
    };
    // This order is the term order that every lookup by position depends on; byte enable B is not
    // grounded, unlike the other port-B inputs.
    add(IN_WRITE_DATA, m_write_data_width, false);
    add(IN_WRITE_DATA_B, m_write_data_width_b, true);
    add(IN_WRITE_ENABLE, 1, false);
    add(IN_WRITE_ENABLE_B, 1, true);
    add(IN_BYTE_ENABLE, m_a_byte_enable_width, false);
    add(IN_BYTE_ENABLE_B, m_b_byte_enable_width, false);
    add(IN_WRITE_ADDRESS, m_write_address_width, false);
    add(IN_WRITE_ADDRESS_B, m_write_address_width_b, true);
    add(IN_READ_ADDRESS, m_read_address_width, false);
    add(IN_READ_ADDRESS_B, m_read_address_width_b, true);
    if (!synchronous) return;
    // Each pair adds the port-A input and then its port-B partner; only the partner can be
    // grounded.
    for (const auto& pair : SYNC_SINGLE_INPUTS) {
        add(pair[0], 1, false);
        add(pair[1], 1, true);
    }
}

void GNX_KELT_RAM_NODE::create_output_terms()
{
    // One data out A term per read-data bit comes first, then one data out B term per port-B
    // read-data bit.
    for (std::uint32_t i = 0; i < m_read_data_width; ++i)
        insert_unordered_fanout_term(create_output_term(nullptr, out_type(OUT_DATA)));
    for (std::uint32_t i = 0; i < m_read_data_width_b; ++i)
        insert_unordered_fanout_term(create_output_term(nullptr, out_type(OUT_DATA_B)));
}

std::uint32_t GNX_KELT_RAM_NODE::get_address_width() const
{
    // Valid only when the read and write address widths agree; the read width is the value
    // returned.
    GNX_KELT_ASSERT_TEXT(m_read_address_width == m_write_address_width, "m_read_address_width == m_write_address_width");
    return m_read_address_width;
}

std::uint32_t GNX_KELT_RAM_NODE::get_data_width() const
{
    GNX_KELT_ASSERT_TEXT(m_read_data_width == m_write_data_width, "m_read_data_width == m_write_data_width");
    return m_read_data_width;
}

std::uint32_t GNX_KELT_RAM_NODE::get_address_width_b() const
{
    GNX_KELT_ASSERT_TEXT(m_read_address_width_b == m_write_address_width_b,
                         "m_read_address_width_b == m_write_address_width_b");
    return m_read_address_width_b;
}

std::uint32_t GNX_KELT_RAM_NODE::get_data_width_b() const
{
    GNX_KELT_ASSERT_TEXT(m_read_data_width_b == m_write_data_width_b, "m_read_data_width_b == m_write_data_width_b");
    return m_read_data_width_b;
}

std::uint32_t GNX_KELT_RAM_NODE::get_actual_depth() const
{
    GNX_KELT_ASSERT_TEXT(m_actual_read_depth == m_actual_write_depth, "m_actual_read_depth == m_actual_write_depth");
    return m_actual_read_depth;
}

void GNX_KELT_RAM_NODE::set_mif_file(const char* file)
{
    // Passing the stored pointer itself is a no-op.
    if (file == m_mif_file) return;
    // The copy is made before the old text is freed, so a name that points into the old buffer is
    // still readable while it is copied.
    char* copy = gnx_kelt_copy_text(file);
    delete[] m_mif_file;
    m_mif_file = copy;
}

GNX_KELT_ITERM* GNX_KELT_RAM_NODE::get_iterm_by_type(DB_INPUT_PORT_TYPE port_enum, unsigned n) const
{
    GNX_KELT_ASSERT_TEXT(std::int64_t(port_enum) >= 0, "port_enum >= 0");
    GNX_KELT_ASSERT_TEXT(std::int64_t(port_enum) < std::int64_t(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()),
                         "port_enum < dsym_get_max_enum<DB_INPUT_PORT_TYPE>()");
    // n is decremented only on matching terms, and the term where it reaches 0 is returned.
    // Example: n = 2 returns the third term of that type, skipping null slots and other types.
    for (GNX_KELT_ITERM* iterm : citerms())
        if (iterm != nullptr && iterm->get_port_type() == port_enum && n-- == 0) return iterm;
    return nullptr;
}

GNX_KELT_OTERM* GNX_KELT_RAM_NODE::get_oterm_by_type(DB_OUTPUT_PORT_TYPE port_enum, unsigned n) const
{
    GNX_KELT_ASSERT_TEXT(std::int64_t(port_enum) >= 0, "port_enum >= 0");
    GNX_KELT_ASSERT_TEXT(std::int64_t(port_enum) < std::int64_t(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>()),
                         "port_enum < dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>()");
    for (GNX_KELT_OTERM* oterm : coterms())
        if (oterm != nullptr && oterm->get_port_type() == port_enum && n-- == 0) return oterm;
    return nullptr;
}

GNX_KELT_OTERM* GNX_KELT_RAM_NODE::get_preferred_oterm() const
{
    for (GNX_KELT_OTERM* oterm : coterms())
        if (oterm != nullptr) return oterm;
    return nullptr;
}

void GNX_KELT_RAM_NODE::remove_iterm_by_type(DB_INPUT_PORT_TYPE port_enum, unsigned n)
{
    GNX_KELT_ITERM* iterm = get_iterm_by_type(port_enum, n);
    // The caller asks only for an index below the width that counts these terms, so a null result
    // means the widths and terms have drifted apart.
    GNX_KELT_ASSERT_TEXT(iterm != nullptr, "RAM input missing for its width");
    remove_unordered_fanin_term(iterm);
}

bool GNX_KELT_RAM_NODE::mls_sweep(bool)
{
    bool changed = false;
    // An inverted output with fanout pushes its inversion into its fanouts. This runs for every
    // memory, including those the check below leaves alone.
    for (GNX_KELT_OTERM* oterm : oterms())
        if (oterm != nullptr && oterm->is_inverted() && oterm->has_fanout()) changed |= oterm->move_invert_to_fanouts();

    // A memory with an initialization file, a true dual port, unequal read and write data widths
    // or depths, or any byte enable returns here after only the inversion moves. The removals
    // below assume one shared data width and one shared depth.
    if (has_text(m_mif_file) || m_is_true_dual_port || m_read_data_width != m_write_data_width ||
        m_actual_read_depth != m_actual_write_depth || m_a_byte_enable_width > 0 || m_b_byte_enable_width > 0)
        return changed;

    // Data bits nobody reads.
    if (has_fanout() && m_read_data_width > 0) {
        // i advances only past a kept bit. After a removal, the next bit moves down to index i, so
        // the same index is looked up again. Example: width 4 with bit 1 unread leaves old bit 2
        // at index 1 and width 3.
        for (unsigned i = 0; i < m_read_data_width;) {
            GNX_KELT_OTERM* data_out = get_oterm_by_type(out_type(OUT_DATA), i);
            GNX_KELT_ASSERT_TEXT(data_out != nullptr, "RAM output missing for its width");
            if (data_out->has_fanout()) {
                ++i;
                continue;
            }
            remove_unordered_fanout_term(data_out);
            // The write data term at the same index is removed, so data in and data out stay
            // paired bit by bit.
            remove_iterm_by_type(in_type(IN_WRITE_DATA), i);
            // Both widths drop together, so they stay equal and match the term count.
            --m_read_data_width;
            --m_write_data_width;
            changed = true;
        }
    }

    // Constant writes: a memory never written, or data bits always written 0.
    GNX_KELT_ITERM* write_enable = get_iterm_by_type(in_type(IN_WRITE_ENABLE), 0);
    // A write enable tied to GND means the memory is never written, so every data out A with
    // fanout has its fanouts set to the constant false. Terms and widths are kept.
    if (write_enable != nullptr && write_enable->is_gnd()) {
        // Counted only when a fanout was tied, so that a swept memory settles.
        for (GNX_KELT_OTERM* data_out : oterms())
            if (data_out != nullptr && data_out->get_port_type() == out_type(OUT_DATA) && data_out->has_fanout())
                changed |= data_out->set_all_fanouts_constant(false);
    } else {
        // Otherwise each write data bit tied to GND has its output's fanouts set to the constant
        // false, and both terms are removed. The walk reuses the index after a removal, as above.
        for (unsigned j = 0; j < m_read_data_width;) {
            GNX_KELT_ITERM* data_in = get_iterm_by_type(in_type(IN_WRITE_DATA), j);
            if (data_in == nullptr || !data_in->is_gnd()) {
                ++j;
                continue;
            }
            remove_unordered_fanin_term(data_in);
            GNX_KELT_OTERM* data_out = get_oterm_by_type(out_type(OUT_DATA), j);
            GNX_KELT_ASSERT_TEXT(data_out != nullptr, "RAM output missing for its width");
            data_out->set_all_fanouts_constant(false);
            remove_unordered_fanout_term(data_out);
            --m_read_data_width;
            --m_write_data_width;
            changed = true;
        }
    }

    // Address bits that are GND on both sides from the top.
    for (unsigned n = std::min(m_read_address_width, m_write_address_width); n-- > 0;) {
        GNX_KELT_ITERM* write_address = get_iterm_by_type(in_type(IN_WRITE_ADDRESS), n);
        GNX_KELT_ITERM* read_address = get_iterm_by_type(in_type(IN_READ_ADDRESS), n);
        if (write_address == nullptr || read_address == nullptr || !write_address->is_gnd() || !read_address->is_gnd())
            break;
        remove_unordered_fanin_term(write_address);
        remove_unordered_fanin_term(read_address);
        --m_read_address_width;
        --m_write_address_width;
        // The depth is clamped to what the remaining bits can address. Example: depth 256 with 8
        // bits becomes min(256, 128) = 128 once bit 7 is removed.
        m_actual_read_depth = bounded_depth(m_actual_read_depth, m_read_address_width);
        m_actual_write_depth = bounded_depth(m_actual_write_depth, m_write_address_width);
        changed = true;
    }
    return changed;
}

GNX_KELT_RAM_WIDTHS GNX_KELT_RAM_NODE::clone_widths() const
{
    // Port B gets port A's widths; clone_node passes only the first, second, third, fourth and
    // last two values to the six-width constructor.
    return {m_read_address_width, m_write_address_width, m_read_data_width, m_write_data_width,
            m_read_address_width, m_write_address_width, m_read_data_width, m_write_data_width,
            m_a_byte_enable_width, m_b_byte_enable_width};
}

bool GNX_KELT_RAM_NODE::widths_fit_terms() const
{
    // Counts the terms of one type by scanning the term array, skipping null slots.
    const auto inputs = [&](unsigned type) {
        std::uint64_t count = 0;
        for (const GNX_KELT_ITERM* iterm : citerms())
            if (iterm != nullptr && iterm->get_port_type() == in_type(type)) ++count;
        return count;
    };
    const auto outputs = [&](unsigned type) {
        std::uint64_t count = 0;
        for (const GNX_KELT_OTERM* oterm : coterms())
            if (oterm != nullptr && oterm->get_port_type() == out_type(type)) ++count;
        return count;
    };
    const std::pair<std::uint32_t, unsigned> input_widths[] = {
        {m_write_data_width, IN_WRITE_DATA},         {m_write_data_width_b, IN_WRITE_DATA_B},
        {m_write_address_width, IN_WRITE_ADDRESS},   {m_write_address_width_b, IN_WRITE_ADDRESS_B},
        {m_read_address_width, IN_READ_ADDRESS},     {m_read_address_width_b, IN_READ_ADDRESS_B}};
    for (const auto& [width, port] : input_widths)
        if (width > inputs(port)) return false;
    if (m_read_data_width > outputs(OUT_DATA) || m_read_data_width_b > outputs(OUT_DATA_B)) return false;
    // A byte-enable width passes when it is no larger than its term count or no larger than the
    // same port's write data width.
    return m_a_byte_enable_width <= std::max<std::uint64_t>(inputs(IN_BYTE_ENABLE), m_write_data_width) &&
           m_b_byte_enable_width <= std::max<std::uint64_t>(inputs(IN_BYTE_ENABLE_B), m_write_data_width_b);
}

void GNX_KELT_RAM_NODE::initialize_ram_clone(MEM_SEGMENT* segment, GNX_KELT_RAM_NODE* clone, CLONE_TYPE type) const
{
    // The base clone step runs first; then each RAM field overwrites what the clone's constructor
    // set from clone_widths. The terms that constructor built are left as they are.
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    clone->m_read_during_write_behavior = m_read_during_write_behavior;
    clone->m_read_b_during_write_b_behavior = m_read_b_during_write_b_behavior;
    clone->m_read_address_width = m_read_address_width;
    clone->m_write_address_width = m_write_address_width;
    clone->m_read_data_width = m_read_data_width;
    clone->m_write_data_width = m_write_data_width;
    clone->m_read_address_width_b = m_read_address_width_b;
    clone->m_write_address_width_b = m_write_address_width_b;
    clone->m_read_data_width_b = m_read_data_width_b;
    clone->m_write_data_width_b = m_write_data_width_b;
    clone->m_a_byte_enable_width = m_a_byte_enable_width;
    clone->m_b_byte_enable_width = m_b_byte_enable_width;
    clone->m_actual_read_depth = m_actual_read_depth;
    clone->m_actual_write_depth = m_actual_write_depth;
    // Goes through set_mif_file, so the clone holds its own copy of the name.
    clone->set_mif_file(m_mif_file);
    clone->m_read_a_during_write_b_behavior = m_read_a_during_write_b_behavior;
    clone->m_read_b_during_write_a_behavior = m_read_b_during_write_a_behavior;
    clone->m_ram_block_type = m_ram_block_type;
    clone->m_asynchronous_clear_type = m_asynchronous_clear_type;
    clone->m_read_a_and_write_a_exclusive = m_read_a_and_write_a_exclusive;
    clone->m_read_b_and_write_b_exclusive = m_read_b_and_write_b_exclusive;
    clone->m_read_a_and_write_b_exclusive = m_read_a_and_write_b_exclusive;
    clone->m_read_b_and_write_a_exclusive = m_read_b_and_write_a_exclusive;
    clone->m_pass_through_inserted = m_pass_through_inserted;
    clone->m_is_true_dual_port = m_is_true_dual_port;
    clone->m_no_rw_check = m_no_rw_check;
    clone->m_maximum_depth = m_maximum_depth;
}

bool GNX_KELT_RAM_NODE::same_ram_fields(const GNX_KELT_RAM_NODE* o) const
{
    // Covers the fields initialize_ram_clone copies, except the file name; match_basic_features
    // compares the files by content instead.
    return m_read_address_width == o->m_read_address_width && m_write_address_width == o->m_write_address_width &&
           m_read_data_width == o->m_read_data_width && m_write_data_width == o->m_write_data_width &&
           m_read_address_width_b == o->m_read_address_width_b &&
           m_write_address_width_b == o->m_write_address_width_b && m_read_data_width_b == o->m_read_data_width_b &&
           m_write_data_width_b == o->m_write_data_width_b && m_a_byte_enable_width == o->m_a_byte_enable_width &&
           m_b_byte_enable_width == o->m_b_byte_enable_width && m_actual_read_depth == o->m_actual_read_depth &&
           m_actual_write_depth == o->m_actual_write_depth && m_ram_block_type == o->m_ram_block_type &&
           m_asynchronous_clear_type == o->m_asynchronous_clear_type &&
           m_read_during_write_behavior == o->m_read_during_write_behavior &&
           m_read_b_during_write_b_behavior == o->m_read_b_during_write_b_behavior &&
           m_read_a_during_write_b_behavior == o->m_read_a_during_write_b_behavior &&
           m_read_b_during_write_a_behavior == o->m_read_b_during_write_a_behavior &&
           m_read_a_and_write_a_exclusive == o->m_read_a_and_write_a_exclusive &&
           m_read_b_and_write_b_exclusive == o->m_read_b_and_write_b_exclusive &&
           m_read_a_and_write_b_exclusive == o->m_read_a_and_write_b_exclusive &&
           m_read_b_and_write_a_exclusive == o->m_read_b_and_write_a_exclusive &&
           m_pass_through_inserted == o->m_pass_through_inserted && m_is_true_dual_port == o->m_is_true_dual_port &&
           m_no_rw_check == o->m_no_rw_check && m_maximum_depth == o->m_maximum_depth;
}

// ---- asynchronous RAM ------------------------------------------------------------------

void GNX_KELT_ASYNCHRONOUS_RAM::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    // Double dispatch: the visitor receives the concrete asynchronous type.
    visitor->visit_gnx_kelt_asynchronous_ram(this);
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_ASYNCHRONOUS_RAM, asynchronous_ram)

// ---- synchronous RAM -------------------------------------------------------------------

void GNX_KELT_SYNCHRONOUS_RAM::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    // Double dispatch: the visitor receives the concrete synchronous type.
    visitor->visit_gnx_kelt_synchronous_ram(this);
}

bool GNX_KELT_SYNCHRONOUS_RAM::match_basic_features(const GNX_KELT_NODE* other) const
{
    // The base match comes first; a node of any other class then fails the dynamic_cast.
    if (!GNX_KELT_NODE::match_basic_features(other)) return false;
    const auto* same = dynamic_cast<const GNX_KELT_SYNCHRONOUS_RAM*>(other);
    if (same == nullptr || !same_ram_fields(same)) return false;
    const bool mine = has_text(get_mif_file());
    const bool theirs = has_text(same->get_mif_file());
    // Two memories with no file (null or empty) match without reading anything; one with a file
    // and one without never match.
    if (!mine && !theirs) return true;
    if (mine != theirs) return false;
    // Reached only when both names are non-empty; both files are read and compared on every call.
    return compare_mif_files(get_mif_file(), same->get_mif_file());
}

namespace {

// Larger memory files than any memory holds are not compared.
constexpr std::uintmax_t k_max_compared_bytes = std::uintmax_t(1) << 28;

// The whole text of a memory file (a regular file only: never a device or a
// pipe, which could block the read). False, with a debug line that tells a
// missing file from one that can't be read, when it isn't had.
bool read_for_comparison(const char* name, std::string& text)
{
    if (!has_text(name)) {
        // A null name is printed as empty text.
        gnx_kelt_debug_print(2, "Missing %s", name != nullptr ? name : "");
        return false;
    }
    std::string why;
    // fio_read_file receives the size cap. OK means text is filled; ABSENT and FAILED each produce
    // their own debug line.
    switch (fio_read_file(name, k_max_compared_bytes, text, why)) {
    case FIO_READ_STATUS::OK:
        return true;
    case FIO_READ_STATUS::ABSENT:
        gnx_kelt_debug_print(2, "Missing %s", name);
        return false;
    case FIO_READ_STATUS::FAILED:
        break;
    }
    // Reached on FAILED, with the reason fio_read_file put in why, and on any status the switch
    // does not list.
    gnx_kelt_debug_print(2, "Could not read %s: %s", name, why.c_str());
    return false;
}

// The characters of a text that are not white space, in order.
std::string visible(const std::string& text)
{
    std::string result;
    // Reserves the full size, which is the result's size when the text has no white space.
    result.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) result += c;
    return result;
}

}  // namespace

bool GNX_KELT_SYNCHRONOUS_RAM::compare_mif_files(const char* first, const char* second)
{
    std::string second_text;
    std::string first_text;
    // Both files are read before the check, so each failure logs its own line even when the other
    // file also fails.
    const bool second_ok = read_for_comparison(second, second_text);
    const bool first_ok = read_for_comparison(first, first_text);
    if (!first_ok || !second_ok) return false;
    // Equal only when both hold the same characters and end together:
    // memories with different initial contents must never merge.
    if (visible(first_text) != visible(second_text)) {
        // A file that differs only in spacing or line breaks does not reach this line.
        gnx_kelt_debug_print(2, "MIFs are not equal");
        return false;
    }
    return true;
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_SYNCHRONOUS_RAM, synchronous_ram)
