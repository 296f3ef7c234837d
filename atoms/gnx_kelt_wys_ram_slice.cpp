/*
 * Implements the RAM-slice atom declared in the header. Each parameter constructor routes through
 * set_parameter, which keeps the logical RAM only as an instance-name id; get_logical_name and
 * get_logical_name_str resolve that id through the node's namespace on each call. The content is a
 * bit vector indexed from the first address. get_bit_at_location reads it, and on_reconfig
 * replaces it only after a complete load. clone_node rebuilds the copy through the parameter
 * constructor, copies the fields that constructor does not take, and leaves the rest to the base's
 * initialize_clone.
 */
#include "gnx_kelt_wys_ram_slice.h"

#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_memory_util.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <limits>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_RAM_SLICE, wysiwyg_ram_slice)

GNX_KELT_WYSIWYG_RAM_SLICE::GNX_KELT_WYSIWYG_RAM_SLICE() = default;

GNX_KELT_WYSIWYG_RAM_SLICE::GNX_KELT_WYSIWYG_RAM_SLICE(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type)
{
}

GNX_KELT_WYSIWYG_RAM_SLICE::GNX_KELT_WYSIWYG_RAM_SLICE(
    const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth, std::uint32_t logical_width, RAM_MODE mode,
    HDB_INSTANCE_NAME* name, std::uint32_t write_address_width, std::uint32_t read_address_width,
    std::uint32_t first_address, std::uint32_t last_address, std::uint32_t bit_number, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type)
{
    // mode is already a by-value copy here, so moving it on avoids a second copy.
    set_parameter(logical_name, logical_depth, logical_width, std::move(mode), write_address_width,
                  read_address_width, first_address, last_address, bit_number);
}

GNX_KELT_WYSIWYG_RAM_SLICE::~GNX_KELT_WYSIWYG_RAM_SLICE() = default;

void GNX_KELT_WYSIWYG_RAM_SLICE::set_parameter(const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth,
                                               std::uint32_t logical_width, RAM_MODE mode,
                                               std::uint32_t write_address_width, std::uint32_t read_address_width,
                                               std::uint32_t first_address, std::uint32_t last_address,
                                               std::uint32_t bit_number)
{
    // Only the id is stored, so a later lookup gives whatever name that id has in the node's
    // namespace at that time.
    m_logical_name_id = HDB_NAME_MGR::get_iname_id(logical_name);
    m_logical_depth = logical_depth;
    m_logical_width = logical_width;
    m_mode = std::move(mode);
    m_write_address_width = write_address_width;
    m_read_address_width = read_address_width;
    m_first_address = first_address;
    m_last_address = last_address;
    m_bit_number = bit_number;
}

// ---- logical RAM -------------------------------------------------------------------------

HDB_INSTANCE_NAME* GNX_KELT_WYSIWYG_RAM_SLICE::get_logical_name() const
{
    return gnx_kelt_wys_name_in_node_namespace(this, m_logical_name_id);
}

const std::string& GNX_KELT_WYSIWYG_RAM_SLICE::get_logical_name_str(std::string& buffer) const
{
    return gnx_kelt_wys_logical_name_str(get_logical_name(), buffer);
}

void GNX_KELT_WYSIWYG_RAM_SLICE::set_logical_name(const HDB_INSTANCE_NAME* name)
{
    m_logical_name_id = HDB_NAME_MGR::get_iname_id(name);
}

// ---- content ------------------------------------------------------------------------------

bool GNX_KELT_WYSIWYG_RAM_SLICE::get_bit_at_location(std::uint32_t location) const
{
    // In 64 bits: a slice whose last address is below its first holds no address.
    const std::uint64_t size = m_last_address < m_first_address ? 0 : std::uint64_t(m_last_address) - m_first_address + 1;
    // Example: first 16 and last 19 give size 4, so locations 0 to 3 pass and 4 fails. The 64-bit
    // sum keeps first 0, last 0xFFFFFFFF at 2^32 instead of wrapping to 0.
    GNX_KELT_ASSERT_TEXT(location < size, "location < (m_last_address - m_first_address + 1)");
    // set_content accepts a vector of any length, so the content can be shorter than the slice's
    // range.
    GNX_KELT_ASSERT_TEXT(location < m_content.size(), "location < m_content.size()");
    return m_content.test(location);
}

bool GNX_KELT_WYSIWYG_RAM_SLICE::on_reconfig(GNX_RECONFIG_INFO* info)
{
    // A record naming another file leaves this slice untouched and reports no change.
    if (!gnx_kelt_wys_reconfig_names_node_file(info, m_mif_filename)) return false;
    GNX_KELT_ASSERT_TEXT(m_last_address >= m_first_address, "get_last_address() >= get_first_address()");
    // A slice the bit vector cannot hold fails as a failed load does.
    const std::uint64_t bits = std::uint64_t(m_last_address) - m_first_address + 1;
    // Example: first 0, last 0xFFFFFFFF needs 2^32 bits, one more than the largest uint32_t, so
    // the reload is refused.
    if (bits > std::numeric_limits<std::uint32_t>::max()) return false;
    // Loading into a scratch vector keeps m_content as it was when the reader fails.
    ZOL_BOOL_VECTOR scratch(static_cast<std::uint32_t>(bits));
    // The reader gets the slice's address range and bit number, the logical RAM's depth and width,
    // RAM flag 1 of this slice, and the record's project directory, file name and namespace.
    if (!gnx_set_ram_content(scratch, info->get_project_dir(), info->get_file_name(), m_first_address,
                             m_last_address, m_bit_number, m_logical_depth, m_logical_width, nullptr, nullptr,
                             info->get_namespace(), 1, 1, 1, ram_mode_is(GNX_RAM_FLAG_1), false, nullptr))
        return false;
    m_content = std::move(scratch);
    return true;
}

// ---- node operations ------------------------------------------------------------------------

void GNX_KELT_WYSIWYG_RAM_SLICE::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The constructor takes a non-const pointer; the clone is given this node's instance name.
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    auto* node = new GNX_KELT_WYSIWYG_RAM_SLICE(get_logical_name(), m_logical_depth, m_logical_width, m_mode, name,
                                                m_write_address_width, m_read_address_width, m_first_address,
                                                m_last_address, m_bit_number, get_wysiwyg_type());
    // Content and file are not constructor parameters, so they are copied after construction.
    node->m_content = m_content;
    node->m_mif_filename = m_mif_filename;
    GNX_KELT_WYSIWYG::initialize_clone(segment, node, type);
    *clone = node;
}

void GNX_KELT_WYSIWYG_RAM_SLICE::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_ASSERT_TEXT(visitor != nullptr, "visitor != NULL");
    visitor->visit_gnx_kelt_wysiwyg_ram_slice(this);
}

bool GNX_KELT_WYSIWYG_RAM_SLICE::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    // An atom of the same type and kind built as another class is no slice to compare with.
    const auto* slice = dynamic_cast<const GNX_KELT_WYSIWYG_RAM_SLICE*>(other);
    return slice != nullptr && slice->m_logical_depth == m_logical_depth &&
           slice->m_logical_width == m_logical_width && slice->m_write_address_width == m_write_address_width &&
           slice->m_read_address_width == m_read_address_width && slice->m_mode == m_mode &&
           slice->m_first_address == m_first_address && slice->m_last_address == m_last_address &&
           slice->m_bit_number == m_bit_number && slice->m_content == m_content;
}
