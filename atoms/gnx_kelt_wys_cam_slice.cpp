/*
 * Implements the CAM slice atom. The constructors store the logical memory's shape and the slice's
 * range through set_parameter, and the parameter form also appends the match outputs. on_reconfig
 * loads the slice's content from the memory file into a scratch grid and replaces m_content only
 * when the whole load succeeds. get_bit_at_location reads that grid by row offset and literal.
 * clone_node rebuilds a slice through the parameter constructor, and match_basic_features compares
 * shape, range, mode and content.
 */
#include "gnx_kelt_wys_cam_slice.h"

#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_memory_util.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <limits>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_CAM_SLICE, wysiwyg_cam_slice)

namespace {

// The only port type whose width is m_match_out_width; get_output_port_width reports 1 for every
// other port.
constexpr DB_OUTPUT_PORT_TYPE CAM_MATCH_OUT = DB_OUTPUT_PORT_TYPE(12);
// What a cell holds before the file gives it a value.
constexpr std::uint16_t CAM_UNLOADED_CELL = 3;

}  // namespace

GNX_KELT_WYSIWYG_CAM_SLICE::GNX_KELT_WYSIWYG_CAM_SLICE() = default;

GNX_KELT_WYSIWYG_CAM_SLICE::GNX_KELT_WYSIWYG_CAM_SLICE(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type)
{
}

GNX_KELT_WYSIWYG_CAM_SLICE::GNX_KELT_WYSIWYG_CAM_SLICE(
    const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth, std::uint32_t logical_width,
    std::uint32_t cam_mode, HDB_INSTANCE_NAME* name, std::uint32_t write_address_width, std::uint32_t literal_width,
    std::uint32_t match_out_width, std::uint32_t first_address, std::uint32_t last_address, std::uint32_t bit_number,
    GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type)
{
    // set_parameter ignores its seventh argument, so 0 is passed; the match-out width is stored
    // separately below because set_parameter never touches it.
    set_parameter(logical_name, logical_depth, logical_width, cam_mode, write_address_width, literal_width, 0,
                  first_address, last_address, bit_number);
    m_match_out_width = match_out_width;
    // The default and name-only constructors add no outputs, so their m_match_out_width stays 0.
    gnx_kelt_wys_append_outputs(this, CAM_MATCH_OUT, match_out_width);
}

GNX_KELT_WYSIWYG_CAM_SLICE::~GNX_KELT_WYSIWYG_CAM_SLICE() = default;

void GNX_KELT_WYSIWYG_CAM_SLICE::set_parameter(const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth,
                                               std::uint32_t logical_width, std::uint32_t cam_mode,
                                               std::uint32_t write_address_width, std::uint32_t literal_width,
                                               std::uint32_t, std::uint32_t first_address,
                                               std::uint32_t last_address, std::uint32_t bit_number)
{
    // Only an id is kept; get_logical_name resolves it through HDB_NAME_MGR on every call.
    m_logical_name_id = HDB_NAME_MGR::get_iname_id(logical_name);
    m_logical_depth = logical_depth;
    m_logical_width = logical_width;
    m_mode = cam_mode;
    m_write_address_width = write_address_width;
    m_literal_width = literal_width;
    m_first_address = first_address;
    m_last_address = last_address;
    m_bit_number = bit_number;
}

// ---- logical memory --------------------------------------------------------------------

HDB_INSTANCE_NAME* GNX_KELT_WYSIWYG_CAM_SLICE::get_logical_name() const
{
    return HDB_NAME_MGR::get_iname(m_logical_name_id);
}

const std::string& GNX_KELT_WYSIWYG_CAM_SLICE::get_logical_name_str(std::string& buffer) const
{
    return gnx_kelt_wys_logical_name_str(get_logical_name(), buffer);
}

void GNX_KELT_WYSIWYG_CAM_SLICE::set_logical_name(const HDB_INSTANCE_NAME* name)
{
    m_logical_name_id = HDB_NAME_MGR::get_iname_id(name);
}

// ---- outputs -------------------------------------------------------------------------------

int GNX_KELT_WYSIWYG_CAM_SLICE::get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const
{
    DB_OUTPUT_PORT_TYPE port_type{};
    // Converts the symbol to its port enum and defers to the enum overload, so both overloads
    // report the same width.
    GNX_KELT_ASSERT_TEXT(dsym_symbol_to_enum(port, port_type), "this->is_initialized()");
    return get_output_port_width(port_type);
}

int GNX_KELT_WYSIWYG_CAM_SLICE::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // Example: with m_match_out_width 8, the match port reports 8 and any other port, known or
    // not, reports 1.
    return port == CAM_MATCH_OUT ? int(m_match_out_width) : 1;
}

// ---- content ----------------------------------------------------------------------------------

std::uint16_t GNX_KELT_WYSIWYG_CAM_SLICE::get_bit_at_location(std::uint32_t address, std::uint32_t location) const
{
    // In 64 bits: a slice whose last address is below its first holds no row.
    const std::uint64_t rows = m_last_address < m_first_address ? 0 : std::uint64_t(m_last_address) - m_first_address + 1;
    // Example: first 10 and last 13 give 4 rows, so addresses 0..3 pass; first 13 and last 10 give
    // 0 rows, so every address fails.
    GNX_KELT_ASSERT_TEXT(address < rows, "address < (m_last_address - m_first_address + 1)");
    GNX_KELT_ASSERT_TEXT(location < m_literal_width, "location < m_literal_width");
    // Content can be shorter than the declared range, for example after default construction or
    // set_content with fewer rows, so the vector sizes are checked apart from the range.
    GNX_KELT_ASSERT_TEXT(address < m_content.size(), "address < m_content.size()");
    GNX_KELT_ASSERT_TEXT(location < m_content[address].size(), "location < m_content[address].size()");
    return m_content[address][location];
}

bool GNX_KELT_WYSIWYG_CAM_SLICE::on_reconfig(GNX_RECONFIG_INFO* info)
{
    // If the helper rejects the info for m_mif_filename, the content is left untouched.
    if (!gnx_kelt_wys_reconfig_names_node_file(info, m_mif_filename)) return false;
    // Here a reversed range is an internal error, not the empty slice that get_bit_at_location
    // allows.
    GNX_KELT_ASSERT_TEXT(m_last_address >= m_first_address, "get_last_address() >= get_first_address()");
    // Sizes in 64 bits: content beyond what a 32-bit count holds fails as a failed load does.
    const std::uint64_t rows = std::uint64_t(m_last_address) - m_first_address + 1;
    // Example: 65536 rows of 65536 literals is 2^32 cells, one more than the 32-bit maximum, so
    // the load fails. The separate row test catches a full 2^32-row range with literal width 0,
    // whose product is 0.
    if (rows * m_literal_width > std::numeric_limits<std::uint32_t>::max() ||
        rows > std::numeric_limits<std::uint32_t>::max())
        return false;
    // Loading into a scratch grid means a failed load leaves m_content as it was.
    CONTENT scratch(rows, std::vector<std::uint16_t>(m_literal_width, CAM_UNLOADED_CELL));
    // Passes the slice's range, bit and literal width together with the logical depth and width,
    // so the loader knows where this slice sits in the logical memory.
    if (!gnx_set_cam_content(scratch, info->get_project_dir(), info->get_file_name(), std::string(),
                             m_first_address, m_last_address, m_bit_number, m_literal_width, m_logical_depth,
                             m_logical_width, nullptr, nullptr, nullptr))
        return false;
    // Moved, not copied: scratch is not used again.
    m_content = std::move(scratch);
    return true;
}

// ---- node operations -------------------------------------------------------------------------

void GNX_KELT_WYSIWYG_CAM_SLICE::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The constructor takes a non-const name, so the const is cast away; the clone gets the same
    // instance name pointer.
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    // The logical name goes in as the resolved pointer, and set_parameter turns it back into an
    // id.
    auto* node = new GNX_KELT_WYSIWYG_CAM_SLICE(get_logical_name(), m_logical_depth, m_logical_width, m_mode, name,
                                                m_write_address_width, m_literal_width, m_match_out_width,
                                                m_first_address, m_last_address, m_bit_number, get_wysiwyg_type());
    node->m_content = m_content;
    node->m_mif_filename = m_mif_filename;
    node->m_mifx_filename = m_mifx_filename;
    // The atom base's initialize_clone runs only after every slice field has been copied.
    GNX_KELT_WYSIWYG::initialize_clone(segment, node, type);
    *clone = node;
}

void GNX_KELT_WYSIWYG_CAM_SLICE::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_ASSERT_TEXT(visitor != nullptr, "visitor != NULL");
    visitor->visit_gnx_kelt_wysiwyg_cam_slice(this);
}

bool GNX_KELT_WYSIWYG_CAM_SLICE::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    // An atom of the same type and kind built as another class is no slice to compare with.
    const auto* slice = dynamic_cast<const GNX_KELT_WYSIWYG_CAM_SLICE*>(other);
    // Content is compared with vector equality, cell by cell, so two slices that differ in a
    // single loaded cell do not match.
    return slice != nullptr && slice->m_logical_depth == m_logical_depth &&
           slice->m_logical_width == m_logical_width && slice->m_write_address_width == m_write_address_width &&
           slice->m_literal_width == m_literal_width && slice->m_match_out_width == m_match_out_width &&
           slice->m_mode == m_mode && slice->m_first_address == m_first_address &&
           slice->m_last_address == m_last_address && slice->m_bit_number == m_bit_number &&
           slice->m_content == m_content;
}
