/*
 * Implements the LVDS receiver and transmitter atoms: construction, visiting, output widths and
 * cloning. The receiver's typed constructor turns the channel-width option into data outputs on
 * port 3. The transmitter's width constructor instead passes the width to the base constructor.
 * Each clone_node picks the clone's name through lvds_clone_name, builds the copy with the stored
 * width and then calls initialize_clone. initialize_clone copies the base state and every setting
 * except m_name_id.
 */
#include "gnx_kelt_wys_lvds.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_namespace.h>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_LVDS_RX, wysiwyg_lvds_rx)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_LVDS_TX, wysiwyg_lvds_tx)

namespace {

// The receiver's data outputs are on port 3, and their count is the channel width.
constexpr DB_OUTPUT_PORT_TYPE LVDS_DATA_OUT = DB_OUTPUT_PORT_TYPE(3);

// A loaded atom's clone is named by its stored name id; a new atom's (id 0)
// by its own name.
HDB_INSTANCE_NAME* lvds_clone_name(const GNX_KELT_NODE* node, std::uint32_t name_id)
{
    return name_id != 0 ? HDB_NAME_MGR::get_iname(name_id) : gnx_kelt_wys_clone_name(node);
}

}  // namespace

// ---- receiver ------------------------------------------------------------------------

GNX_KELT_WYSIWYG_LVDS_RX::GNX_KELT_WYSIWYG_LVDS_RX() = default;

GNX_KELT_WYSIWYG_LVDS_RX::GNX_KELT_WYSIWYG_LVDS_RX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // The name must be present before the option is read from it.
    GNX_KELT_ASSERT(name != 0);
    // value_or(0) means an absent or unreadable option gives width 0.
    int width = gnx_kelt_wys_read_int_option(name, WYS_ZUMBER_LVDS_CHANNEL_WIDTH).value_or(0);
    if (width < 0) width = 0;
    // Only a positive width is checked against the port map. A width wider than port 3's row falls
    // back to 0 rather than failing.
    if (width > 0 && gnx_kelt_wys_port_map_narrower(type, LVDS_DATA_OUT, width)) width = 0;
    m_data_width = width;
    gnx_kelt_wys_append_output_terms(this, LVDS_DATA_OUT, unsigned(width));
}

GNX_KELT_WYSIWYG_LVDS_RX::GNX_KELT_WYSIWYG_LVDS_RX(HDB_INSTANCE_NAME* name, std::int32_t data_width,
                                                   GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type), m_data_width(data_width)
{
    // A width of 0 or less appends no outputs. m_data_width still keeps the value given, even a
    // negative one.
    if (data_width > 0) gnx_kelt_wys_append_output_terms(this, LVDS_DATA_OUT, unsigned(data_width));
}

GNX_KELT_WYSIWYG_LVDS_RX::~GNX_KELT_WYSIWYG_LVDS_RX() = default;

void GNX_KELT_WYSIWYG_LVDS_RX::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    // The visitor is dereferenced without a check, so it must not be null.
    visitor->visit_gnx_kelt_wysiwyg_lvds_rx(this);
}

int GNX_KELT_WYSIWYG_LVDS_RX::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // The port-3 width equals the channel width and the number of data outputs built. Every other
    // port reports width 1.
    return port == LVDS_DATA_OUT ? m_data_width : 1;
}

int GNX_KELT_WYSIWYG_LVDS_RX::get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const
{
    // The symbol is mapped to its port type, so both overloads always give the same answer.
    return get_output_port_width(gnx_kelt_wys_output_port_of_symbol(port));
}

void GNX_KELT_WYSIWYG_LVDS_RX::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The width constructor builds the outputs from m_data_width, so the option is not read again
    // and a changed option cannot alter the clone.
    auto* copy = new GNX_KELT_WYSIWYG_LVDS_RX(lvds_clone_name(this, m_name_id), m_data_width, get_wysiwyg_type());
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_WYSIWYG_LVDS_RX::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_LVDS_RX* clone,
                                                CLONE_TYPE type) const
{
    // The base state is copied first. m_name_id is absent from the list below, so the clone keeps
    // its default of 0.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    clone->m_dpll_lockwin = m_dpll_lockwin;
    clone->m_dpll_lockcnt = m_dpll_lockcnt;
    clone->m_data_width = m_data_width;
    clone->m_use_enable1 = m_use_enable1;
    clone->m_multiple_bit_cds = m_multiple_bit_cds;
    clone->m_enable_dpa = m_enable_dpa;
    clone->m_dpll_rawperror = m_dpll_rawperror;
    clone->m_enable_fifo = m_enable_fifo;
    clone->m_data_align_rollover = m_data_align_rollover;
    clone->m_lose_lock_on_one_change = m_lose_lock_on_one_change;
    clone->m_reset_fifo_at_first_lock = m_reset_fifo_at_first_lock;
    clone->m_x_on_bitslip = m_x_on_bitslip;
    clone->m_align_to_rising_edge_only = m_align_to_rising_edge_only;
    clone->m_dpa_debug = m_dpa_debug;
    clone->m_enable_soft_cdr = m_enable_soft_cdr;
    clone->m_enable_dpa_initial_phase_selection = m_enable_dpa_initial_phase_selection;
    clone->m_enable_dpa_align_to_rising_edge_only = m_enable_dpa_align_to_rising_edge_only;
    clone->m_is_negative_ppm_drift = m_is_negative_ppm_drift;
    clone->m_dpa_output_clock_phase_shift = m_dpa_output_clock_phase_shift;
    clone->m_dpa_initial_phase_value = m_dpa_initial_phase_value;
    clone->m_net_ppm_variation = m_net_ppm_variation;
    clone->m_rx_input_path_delay_engineering_bits = m_rx_input_path_delay_engineering_bits;
}

// ---- transmitter ---------------------------------------------------------------------

GNX_KELT_WYSIWYG_LVDS_TX::GNX_KELT_WYSIWYG_LVDS_TX() = default;

// Built by type, the transmitter reads no option: its width stays 0 and it gets no extra inputs.
GNX_KELT_WYSIWYG_LVDS_TX::GNX_KELT_WYSIWYG_LVDS_TX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
}

GNX_KELT_WYSIWYG_LVDS_TX::GNX_KELT_WYSIWYG_LVDS_TX(HDB_INSTANCE_NAME* name, std::int32_t data_width,
                                                   GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type, static_cast<unsigned short>(data_width), 0), m_data_width(data_width)
{
}

GNX_KELT_WYSIWYG_LVDS_TX::~GNX_KELT_WYSIWYG_LVDS_TX() = default;

void GNX_KELT_WYSIWYG_LVDS_TX::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    visitor->visit_gnx_kelt_wysiwyg_lvds_tx(this);
}

void GNX_KELT_WYSIWYG_LVDS_TX::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    auto* copy = new GNX_KELT_WYSIWYG_LVDS_TX(lvds_clone_name(this, m_name_id), m_data_width, get_wysiwyg_type());
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_WYSIWYG_LVDS_TX::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_LVDS_TX* clone,
                                                CLONE_TYPE type) const
{
    // A setting added to the transmitter needs a line here, or its clones keep the default value.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    clone->m_data_width = m_data_width;
    clone->m_preemphasis_setting = m_preemphasis_setting;
    clone->m_vod_setting = m_vod_setting;
    clone->m_differential_drive = m_differential_drive;
    clone->m_center_aligned = m_center_aligned;
    clone->m_bypass_serializer = m_bypass_serializer;
    clone->m_invert_clock = m_invert_clock;
    clone->m_use_falling_clock_edge = m_use_falling_clock_edge;
    clone->m_enable_dpaclk_to_lvdsout = m_enable_dpaclk_to_lvdsout;
    clone->m_tx_output_path_delay_engineering_bits = m_tx_output_path_delay_engineering_bits;
}
