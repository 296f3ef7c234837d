/*
 * Keeps an atom's memory content, sized by an address width and a data width, and reloads that
 * content from its init file on a reconfiguration. The constructors set the data width to 16 and
 * take an address width, which is 7 when the atom is built by type alone. Cloning copies every
 * field, and the comparison looks only at the address width and the content. on_reconfig sizes the
 * content from the valid address range before reading the file.
 */
#include "gnx_kelt_wys_unvm.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <limits>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_UNVM, wysiwyg_unvm)

GNX_KELT_WYSIWYG_UNVM::GNX_KELT_WYSIWYG_UNVM() = default;

GNX_KELT_WYSIWYG_UNVM::GNX_KELT_WYSIWYG_UNVM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_UNVM(name, 7, type)
{
}

// The address width is set only here, which is why a clone passes it through this constructor
// instead of assigning it.
GNX_KELT_WYSIWYG_UNVM::GNX_KELT_WYSIWYG_UNVM(HDB_INSTANCE_NAME* name, std::uint32_t address_width,
                                             GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type), m_address_width(address_width), m_data_width(16)
{
}

GNX_KELT_WYSIWYG_UNVM::~GNX_KELT_WYSIWYG_UNVM() = default;

void GNX_KELT_WYSIWYG_UNVM::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_wysiwyg_unvm(this); }

void GNX_KELT_WYSIWYG_UNVM::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    auto* copy = new GNX_KELT_WYSIWYG_UNVM(gnx_kelt_wys_clone_name(this), m_address_width, get_wysiwyg_type());
    copy->m_init_filename = m_init_filename;
    copy->m_kitfunction_erase_time = m_kitfunction_erase_time;
    copy->m_kitfunction_program_time = m_kitfunction_program_time;
    copy->m_osc_sim_setting = m_osc_sim_setting;
    copy->m_content = m_content;
    copy->m_data_width = m_data_width;
    copy->m_identifier = m_identifier;
    copy->m_part_name = m_part_name;
    copy->m_min_valid_addr = m_min_valid_addr;
    copy->m_max_valid_addr = m_max_valid_addr;
    copy->m_min_ufm_valid_addr = m_min_ufm_valid_addr;
    copy->m_max_ufm_valid_addr = m_max_ufm_valid_addr;
    copy->m_addr_range1_end_addr = m_addr_range1_end_addr;
    copy->m_addr_range1_offset = m_addr_range1_offset;
    copy->m_addr_range2_offset = m_addr_range2_offset;
    copy->m_is_dual_boot = m_is_dual_boot;
    copy->m_is_eram_skip = m_is_eram_skip;
    copy->m_is_compressed_image = m_is_compressed_image;
    copy->m_init_filename_sim = m_init_filename_sim;
    copy->m_device_id = m_device_id;
    initialize_clone(segment, copy, type);
    *clone = copy;
}

// Beyond the atom base's comparison, only the address width and the content count; file names,
// address ranges and flags are ignored.
bool GNX_KELT_WYSIWYG_UNVM::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    // An atom of the same type loaded as another class has no content to compare.
    const auto* that = dynamic_cast<const GNX_KELT_WYSIWYG_UNVM*>(other);
    return that != nullptr && that->m_address_width == m_address_width && that->m_content == m_content;
}

bool GNX_KELT_WYSIWYG_UNVM::on_reconfig(GNX_RECONFIG_INFO* info)
{
    GNX_KELT_ASSERT(info != nullptr);
    // A nonzero leading field returns false before the memory-file usage is recorded.
    if (info->get_leading_field() != 0) return false;
    const std::string full_name = gnx_get_full_mif_filename(info->get_project_dir(), m_init_filename);
    if (!info->eq_node_mif_filename(full_name)) {
        info->set_mif_file_usage(GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);
        return false;
    }
    info->set_mif_file_usage(GNX_RECONFIG_INFO::MIF_USED_BY_NODE);

    GNX_KELT_ASSERT(m_max_ufm_valid_addr >= m_min_ufm_valid_addr);
    // The word count comes from the valid range: 0x100..0x1FF gives last address 255 and 256 × 16
    // = 4096 bits. An empty range (min equal to max) falls back to the whole address space, so
    // width 7 gives 127 and 128 × 16 = 2048 bits; % 32 keeps the shift below 32.
    std::uint64_t last_address = std::uint64_t(std::int64_t(m_max_ufm_valid_addr) - m_min_ufm_valid_addr);
    if (last_address == 0) last_address = (std::uint64_t(1) << (m_address_width % 32)) - 1;
    const std::uint64_t bits = (last_address + 1) * m_data_width;
    // The bit vector and the reader take 32-bit sizes, so larger content is skipped with a debug
    // message and false.
    if (bits > std::numeric_limits<std::uint32_t>::max()) {
        gnx_kelt_debug_print(2, "UNVM %s: %llu content bits do not fit a bit vector; the content is not reloaded",
                             get_debug_name().c_str(), static_cast<unsigned long long>(bits));
        return false;
    }
    ZOL_BOOL_VECTOR content(static_cast<std::uint32_t>(bits));
    // Words 0 to last_address are read from the file into a fresh vector; on failure the atom's
    // content is left as it was.
    if (!gnx_set_ram_content(content, info->get_project_dir(), info->get_file_name(), 0,
                             static_cast<std::uint32_t>(last_address), 0, static_cast<std::uint32_t>(last_address),
                             m_data_width, nullptr, nullptr, info->get_namespace(), m_data_width, 1, 1, false, false,
                             nullptr))
        return false;
    m_content = std::move(content);
    return true;
}
