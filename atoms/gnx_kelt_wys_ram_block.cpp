/*
 * Implements the RAM block atom. The option-driven constructor reads the data widths of ports A
 * and B (B only in dual or quad port operation modes), clamps each against the port map, and
 * appends one output term per data bit plus the outputs of two map ports. Settings per port are
 * held in two-entry arrays indexed by GNX_RAM_PORT_ENUM. Cloning uses the width-taking
 * constructor, then initialize_clone copies every field. on_reconfig reloads the content from a
 * memory file, and do_fix_up, run over a netlist by gnx_kelt_ram_block_fix_up, disconnects inputs
 * beyond the recorded widths.
 */
#include "gnx_kelt_wys_ram_block.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_names.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <limits>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_RAM_BLOCK, wysiwyg_ram_block)

namespace {

constexpr DB_OUTPUT_PORT_TYPE DATA_OUT_A = DB_OUTPUT_PORT_TYPE(41);
constexpr DB_OUTPUT_PORT_TYPE DATA_OUT_B = DB_OUTPUT_PORT_TYPE(42);
constexpr DB_OUTPUT_PORT_TYPE MAP_OUT_513 = DB_OUTPUT_PORT_TYPE(513);
constexpr DB_OUTPUT_PORT_TYPE MAP_OUT_566 = DB_OUTPUT_PORT_TYPE(566);
constexpr std::uint32_t MODE_BIT_PORT_B_ONLY = 117;
constexpr std::uint32_t MODE_BIT_116 = 116;

// A data-width option as "%d" reads it: absent or not a number is 0, and so
// is a negative value; a value beyond the integer range is the largest.
std::uint32_t width_option(const HDB_INSTANCE_NAME* name, const char* option_name)
{
    // Examples: "16" gives 16, "12abc" gives 12 because the trailing text is ignored, "abc" and
    // "-4" give 0, and "99999999999" gives 2147483647.
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, option_name, 1);
    if (option == nullptr) return 0;
    const char* text = option->get_value_str();
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || value <= 0) return 0;
    // strtoll already clamps to LLONG_MAX on overflow, so the min only has to bring the value down
    // to INT_MAX.
    return std::uint32_t(std::min<long long>(value, INT_MAX));
}

bool uses_port_b(const HDB_INSTANCE_NAME* name)
{
    // Without an operation-mode option the block counts as single-port, and port B's width is then
    // 0.
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, WYS_DV_OPERATION_MODE, 1);
    if (option == nullptr) return false;
    const char* mode = option->get_value_str();
    // The comparison ignores case, so a mode written in any letter case still selects port B.
    return gen_stricmp(mode, WYS_DV_EC_MODE_VALUE_DUAL_PORT) == 0 ||
           gen_stricmp(mode, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT) == 0 ||
           gen_stricmp(mode, WYS_KORBU_EC_MODE_VALUE_QUAD_PORT) == 0;
}

std::uint32_t map_width(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port)
{
    const std::int32_t width = WYS_INFO::get_output_port_map_value(type, port, DEV_PHYS_IMPL_DEFAULT).width;
    // A zero or negative map width becomes 0, which appends no outputs and reports width 0.
    return width > 0 ? std::uint32_t(width) : 0;
}

HDB_NAMESPACE* namespace_of(const GNX_KELT_NODE* node)
{
    return gnx_kelt_get_namespace_for_node(node);
}

}  // namespace

// ---- construction ---------------------------------------------------------------------

GNX_KELT_WYSIWYG_RAM_BLOCK::GNX_KELT_WYSIWYG_RAM_BLOCK() = default;

GNX_KELT_WYSIWYG_RAM_BLOCK::GNX_KELT_WYSIWYG_RAM_BLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // Defaults are set first so the option-based values below start from a known state.
    set_default_options();
    const bool port_b = uses_port_b(name);
    std::uint32_t width_a = width_option(name, WYS_DVN_EC_PORT_A_DATA_WIDTH);
    std::uint32_t width_b = port_b ? width_option(name, WYS_DVN_EC_PORT_B_DATA_WIDTH) : 0;
    // The port map is read only when some width is non-zero. A null map counts as size 0.
    if (width_a > 0 || width_b > 0) {
        const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
        const std::int32_t size = rows == nullptr ? 0 : WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
        for (std::int32_t i = 0; i < size; ++i) {
            const WYS_PORT_MAP_ROW& row = rows[i];
            if (!row.is_output()) continue;
            // A width the port cannot carry leaves the port without outputs.
            if (row.get_output_port_type() == DATA_OUT_A && std::int64_t(row.get_width()) < std::int64_t(width_a))
                width_a = 0;
            if (row.get_output_port_type() == DATA_OUT_B && std::int64_t(row.get_width()) < std::int64_t(width_b))
                width_b = 0;
        }
    }
    // The recorded widths are the clamped ones, so get_output_port_width matches the number of
    // data outputs appended.
    m_data_width = {width_a, width_b};
    append_outputs(DATA_OUT_A, width_a);
    append_outputs(DATA_OUT_B, width_b);
    // The map ports get one output per bit of their width in the port map, whatever the options
    // say.
    append_outputs(MAP_OUT_513, map_width(type, MAP_OUT_513));
    append_outputs(MAP_OUT_566, map_width(type, MAP_OUT_566));
}

// Used by clone_node. Coherent read and BIST start at 1 here, unlike set_default_options, but
// initialize_clone then copies the source's values over them.
GNX_KELT_WYSIWYG_RAM_BLOCK::GNX_KELT_WYSIWYG_RAM_BLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type,
                                                       std::uint32_t width_a, std::uint32_t width_b)
    : GNX_KELT_WYSIWYG(name, type)
{
    set_default_options();
    m_enable_coherent_read = 1;
    m_bist_ena = 1;
    m_data_width = {width_a, width_b};
    append_outputs(DATA_OUT_A, width_a);
    append_outputs(DATA_OUT_B, width_b);
}

GNX_KELT_WYSIWYG_RAM_BLOCK::~GNX_KELT_WYSIWYG_RAM_BLOCK() = default;

// Only these nine settings have defaults here; all other fields keep their in-class initial
// values.
void GNX_KELT_WYSIWYG_RAM_BLOCK::set_default_options()
{
    m_clock_duty_cycle_dependence = 2;
    m_ecc_pipeline_stage_enabled = 1;
    m_enable_ecc_encoder_bypass = 1;
    m_enable_force_to_zero = 1;
    m_enable_coherent_read = 0;
    m_port_a_rdaddress_clear = 0;
    m_port_b_rdaddress_clear = 0;
    m_optimization_option = 0;
    m_bist_ena = 0;
}

// Count 0 creates nothing; each term carries the block's instance name and port symbol.
void GNX_KELT_WYSIWYG_RAM_BLOCK::append_outputs(DB_OUTPUT_PORT_TYPE port, std::uint32_t count)
{
    const HDB_INSTANCE_NAME* name = get_instance_name();
    for (std::uint32_t i = 0; i < count; ++i) {
        GNX_KELT_OTERM* new_oterm = create_output_term(name, dsym_enum_to_symbol(port));
        GNX_KELT_ASSERT(new_oterm != 0);
        insert_unordered_fanout_term(new_oterm);
    }
}

// ---- outputs ------------------------------------------------------------------------------

int GNX_KELT_WYSIWYG_RAM_BLOCK::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // The data ports report the recorded widths, not a count of the outputs present.
    if (port == DATA_OUT_A) return int(m_data_width[GNX_RAM_PORT_A]);
    if (port == DATA_OUT_B) return int(m_data_width[GNX_RAM_PORT_B]);
    if (port == MAP_OUT_513 || port == MAP_OUT_566) return int(map_width(get_wysiwyg_type(), port));
    // Any other port is counted output by output; for example, three outputs of that port type
    // give 3, and none gives 0.
    int count = 0;
    for (const GNX_KELT_OTERM* oterm : coterms())
        if (oterm != nullptr && oterm->get_port_type() == port) ++count;
    return count;
}

GNX_KELT_OTERM* GNX_KELT_WYSIWYG_RAM_BLOCK::get_preferred_oterm() const
{
    // Port A's first data output is preferred, unless port A has none or is in the GNX_RAM_FLAG_3
    // mode. The fallback, port B's first output, can be null.
    GNX_KELT_OTERM* data_a = get_oterm_by_type(DATA_OUT_A, 0);
    if (data_a == nullptr || ram_mode_is(GNX_RAM_FLAG_3, GNX_RAM_PORT_A)) return get_oterm_by_type(DATA_OUT_B, 0);
    return data_a;
}

// ---- logical name ------------------------------------------------------------------------

HDB_INSTANCE_NAME* GNX_KELT_WYSIWYG_RAM_BLOCK::get_logical_name(GNX_RAM_PORT_ENUM port) const
{
    // Without a namespace for the block the result is null, whatever id is stored.
    HDB_NAMESPACE* name_space = namespace_of(this);
    return name_space != nullptr ? name_space->get_instance_name(m_logical_name_id[port]) : nullptr;
}

const std::string& GNX_KELT_WYSIWYG_RAM_BLOCK::get_logical_name_str(std::string& buffer, GNX_RAM_PORT_ENUM port) const
{
    const HDB_INSTANCE_NAME* iname = get_logical_name(port);
    // A port with no name in the namespace stops here; the buffer is only written when a name
    // exists.
    GNX_KELT_ASSERT(iname != 0);
    buffer = iname->get_short_hpath();
    return buffer;
}

void GNX_KELT_WYSIWYG_RAM_BLOCK::set_logical_name(const HDB_INSTANCE_NAME* name, GNX_RAM_PORT_ENUM port)
{
    // A null name is stored as id 0.
    m_logical_name_id[port] = name != nullptr ? name->get_id() : 0;
}

// ---- node operations --------------------------------------------------------------------

void GNX_KELT_WYSIWYG_RAM_BLOCK::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_ASSERT(visitor != 0);
    visitor->visit_gnx_kelt_wysiwyg_ram_block(this);
}

bool GNX_KELT_WYSIWYG_RAM_BLOCK::mls_sweep(bool quiet)
{
    // The block adds nothing of its own to the base sweep.
    return GNX_KELT_WYSIWYG::mls_sweep(quiet);
}

void GNX_KELT_WYSIWYG_RAM_BLOCK::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The clone is made under the same instance name, not a cloned one.
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    auto* new_node = new GNX_KELT_WYSIWYG_RAM_BLOCK(name, get_wysiwyg_type(), m_data_width[GNX_RAM_PORT_A],
                                                    m_data_width[GNX_RAM_PORT_B]);
    GNX_KELT_ASSERT(new_node != 0);
    initialize_clone(segment, new_node, type);
    *clone = new_node;
}

void GNX_KELT_WYSIWYG_RAM_BLOCK::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_RAM_BLOCK* clone,
                                                  CLONE_TYPE type) const
{
    // The base class copies its own state first, then each field of this class. A new field has to
    // be added here as well, or clones keep its default.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    clone->m_logical_name_id = m_logical_name_id;
    clone->m_mif_filename = m_mif_filename;
    clone->m_ram_mode = m_ram_mode;
    clone->m_logical_depth = m_logical_depth;
    clone->m_logical_width = m_logical_width;
    clone->m_address_width = m_address_width;
    clone->m_address2_width = m_address2_width;
    clone->m_byte_ena_mask_width = m_byte_ena_mask_width;
    clone->m_first_address = m_first_address;
    clone->m_last_address = m_last_address;
    clone->m_first_bit_number = m_first_bit_number;
    clone->m_data_width = m_data_width;
    clone->m_data_interleave_width_in_bits = m_data_interleave_width_in_bits;
    clone->m_data_interleave_offset_in_bits = m_data_interleave_offset_in_bits;
    clone->m_dont_power_optimize = m_dont_power_optimize;
    clone->m_content = m_content;
    clone->m_safe_write = m_safe_write;
    clone->m_clock_duty_cycle_dependence = m_clock_duty_cycle_dependence;
    clone->m_ecc_pipeline_stage_enabled = m_ecc_pipeline_stage_enabled;
    clone->m_enable_ecc_encoder_bypass = m_enable_ecc_encoder_bypass;
    clone->m_enable_force_to_zero = m_enable_force_to_zero;
    clone->m_enable_coherent_read = m_enable_coherent_read;
    clone->m_port_a_rdaddress_clear = m_port_a_rdaddress_clear;
    clone->m_port_b_rdaddress_clear = m_port_b_rdaddress_clear;
    clone->m_optimization_option = m_optimization_option;
    clone->m_bist_ena = m_bist_ena;
}

bool GNX_KELT_WYSIWYG_RAM_BLOCK::match_basic_features(const GNX_KELT_NODE* other) const
{
    // The base comparison runs first; only then is the other node known to be usable here.
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    GNX_KELT_ASSERT_TEXT(other != nullptr, "ram");
    // An atom of the same type and kind loaded as another class is no block to compare with.
    const auto* ram = dynamic_cast<const GNX_KELT_WYSIWYG_RAM_BLOCK*>(other);
    if (ram == nullptr) return false;
    // These shared settings must match exactly. Fields left out of the comparison, such as the
    // optimization option or the coherent-read flag, do not affect the match.
    if (!(ram->m_content == m_content) || ram->m_safe_write != m_safe_write ||
        ram->m_clock_duty_cycle_dependence != m_clock_duty_cycle_dependence ||
        ram->m_ecc_pipeline_stage_enabled != m_ecc_pipeline_stage_enabled || ram->m_bist_ena != m_bist_ena)
        return false;
    // Every per-port setting must match on both port A and port B.
    for (const GNX_RAM_PORT_ENUM p : {GNX_RAM_PORT_A, GNX_RAM_PORT_B}) {
        if (!(ram->m_ram_mode[p] == m_ram_mode[p]) || ram->m_mif_filename[p] != m_mif_filename[p] ||
            ram->m_logical_depth[p] != m_logical_depth[p] || ram->m_logical_width[p] != m_logical_width[p] ||
            ram->m_address_width[p] != m_address_width[p] || ram->m_address2_width[p] != m_address2_width[p] ||
            ram->m_byte_ena_mask_width[p] != m_byte_ena_mask_width[p] ||
            ram->m_first_address[p] != m_first_address[p] || ram->m_last_address[p] != m_last_address[p] ||
            ram->m_first_bit_number[p] != m_first_bit_number[p] || ram->m_data_width[p] != m_data_width[p] ||
            ram->m_data_interleave_width_in_bits[p] != m_data_interleave_width_in_bits[p] ||
            ram->m_data_interleave_offset_in_bits[p] != m_data_interleave_offset_in_bits[p] ||
            ram->m_dont_power_optimize[p] != m_dont_power_optimize[p])
            return false;
    }
    return true;
}

// ---- content ----------------------------------------------------------------------------

bool GNX_KELT_WYSIWYG_RAM_BLOCK::on_reconfig(GNX_RECONFIG_INFO* info)
{
    // Port B serves as the physical port only when mode bit 117 is set and bit 116 is not; for
    // example, both set gives port A.
    const GNX_RAM_PORT_ENUM physical_port =
        (mode_is_set(MODE_BIT_PORT_B_ONLY) && !mode_is_set(MODE_BIT_116)) ? GNX_RAM_PORT_B : GNX_RAM_PORT_A;
    // A request with a non-zero leading field returns before the usage is written, as in
    // gnx_kelt_wys_reconfig_names_node_file.
    if (info->get_leading_field() != 0) return false;
    // The file name is always port A's, whichever port is physical.
    const std::string full_name =
        gnx_get_full_mif_filename(info->get_project_dir(), m_mif_filename[GNX_RAM_PORT_A]);
    if (!info->eq_node_mif_filename(full_name)) {
        info->set_mif_file_usage(GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);
        return false;
    }
    info->set_mif_file_usage(GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    const std::uint32_t first = m_first_address[physical_port];
    const std::uint32_t last = m_last_address[physical_port];
    // This ensures last - first + 1 below cannot wrap.
    GNX_KELT_ASSERT_TEXT(last >= first, "get_last_address(physical_port) >= get_first_address(physical_port)");
    // The slice's size in 64 bits: one the bit vector cannot hold fails as a failed load does.
    const std::uint64_t bits = (std::uint64_t(last) - first + 1) * m_data_width[physical_port];
    if (bits > std::numeric_limits<std::uint32_t>::max()) return false;
    ZOL_BOOL_VECTOR scratch(static_cast<std::uint32_t>(bits));
    // The interleave settings and GNX_RAM_FLAG_1 come from port A even when port B is physical.
    if (!gnx_set_ram_content(scratch, info->get_project_dir(), info->get_file_name(), first, last,
                             m_first_bit_number[physical_port], m_logical_depth[physical_port],
                             m_logical_width[physical_port], nullptr, nullptr, info->get_namespace(),
                             m_data_width[physical_port], m_data_interleave_width_in_bits[GNX_RAM_PORT_A],
                             m_data_interleave_offset_in_bits[GNX_RAM_PORT_A],
                             ram_mode_is(GNX_RAM_FLAG_1, GNX_RAM_PORT_A), false, nullptr))
        return false;
    // The content is replaced only after a successful load, so a failed load keeps the previous
    // content.
    m_content = std::move(scratch);
    return true;
}

// ---- fix-up -------------------------------------------------------------------------------

bool GNX_KELT_WYSIWYG_RAM_BLOCK::do_fix_up()
{
    // Widths are narrowed to unsigned short, so only values up to 65535 pass through unchanged.
    const auto trim = [this](int port, std::uint32_t width) {
        return gnx_kelt_wys_disconnect_inputs_beyond_port_width(this, DB_INPUT_PORT_TYPE(port),
                                                                 static_cast<unsigned short>(width));
    };
    // In the GNX_RAM_FLAG_4 mode on port A, port B's address inputs are trimmed to port A's
    // address width.
    const std::uint32_t address_b = ram_mode_is(GNX_RAM_FLAG_4, GNX_RAM_PORT_A) ? m_address_width[GNX_RAM_PORT_A]
                                                                                : m_address_width[GNX_RAM_PORT_B];
    bool changed = false;
    // Using |= rather than || makes every trim run; a short-circuit would skip the remaining ports
    // after the first change.
    changed |= trim(83, m_data_width[GNX_RAM_PORT_A]);
    changed |= trim(95, m_data_width[GNX_RAM_PORT_B]);
    changed |= trim(173, m_byte_ena_mask_width[GNX_RAM_PORT_A]);
    changed |= trim(174, m_byte_ena_mask_width[GNX_RAM_PORT_B]);
    changed |= trim(109, m_address_width[GNX_RAM_PORT_A]);
    changed |= trim(110, address_b);
    return changed;
}

// Returns true when any block disconnected at least one input; an empty netlist gives false.
bool gnx_kelt_ram_block_fix_up(GNX_KELT_NETLIST* netlist)
{
    GNX_KELT_ASSERT(netlist != 0);
    bool changed = false;
    for (GNX_KELT_NODE* node : netlist->nodes()) {
        // Null nodes and nodes of other kinds are skipped before the cast.
        if (node == nullptr || node->get_kelt_type() != GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK) continue;
        // Atoms of type 43 and earlier-family atoms share the kind without being blocks of this class.
        auto* block = dynamic_cast<GNX_KELT_WYSIWYG_RAM_BLOCK*>(node);
        if (block != nullptr && block->do_fix_up()) changed = true;
    }
    return changed;
}
