/*
 * Declares the LVDS receiver and transmitter atoms. Both derive directly from GNX_KELT_WYSIWYG and
 * clone in two steps: clone_node builds the copy with the stored width, and initialize_clone fills
 * in the settings. Every setting has a zero or false default. The receiver's channel width has no
 * setter at all, and the transmitter's is changed only by its private set_parameter. The private
 * setters can be reached from outside only by the two friends, the test-access struct and
 * GNX_KELT_WYS_PROCESS_PARAM_IMPL.
 */
#pragma once
// The LVDS receiver and transmitter atoms.
//
// GNX_KELT_WYSIWYG_LVDS_RX deserializes one channel: its channel width is the
// number of its data outputs (port type 3), read from the instance's
// channel-width option when built by type; it carries the dynamic phase
// alignment and clock-data-recovery settings.
// GNX_KELT_WYSIWYG_LVDS_TX serializes one channel: built with a width, it has
// that many ordered inputs beyond its type's.
//
// Both keep m_name_id, a name id of the hierarchy's name manager that only
// loading sets. A clone is named by it when it is set, else by the node's own
// name; the clone's m_name_id is 0.

#include "gnx_kelt_wysiwyg.h"

#include <cstdint>

// Both classes befriend this struct, which gives it their private setters and fields.
struct GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS;

class GNX_KELT_WYSIWYG_LVDS_RX : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_LVDS_RX)
    GNX_KELT_WYSIWYG_LVDS_RX();
    // The width from the channel-width option ("%d"; absent, unreadable or
    // negative: 0; wider than an output row of port type 3 of the port map:
    // 0), then that many data outputs. Internal error "name != 0" without name.
    GNX_KELT_WYSIWYG_LVDS_RX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    // This is the constructor clone_node uses. It reads no option, and it appends outputs only
    // when data_width is positive.
    GNX_KELT_WYSIWYG_LVDS_RX(HDB_INSTANCE_NAME* name, std::int32_t data_width, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_LVDS_RX() override;

    GNX_KELT_WYSIWYG_LVDS_RX* cast_to_wysiwyg_lvds_rx() { return this; }
    const GNX_KELT_WYSIWYG_LVDS_RX* cast_to_wysiwyg_lvds_rx() const { return this; }

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // Port type 3: the channel width; any other port type: 1.
    int get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const override;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    // Call this on a copy built by the width constructor. It copies the base state and every
    // receiver setting except m_name_id.
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_LVDS_RX* clone, CLONE_TYPE type) const;

    std::int32_t get_dpll_lockwin() const { return m_dpll_lockwin; }
    void set_dpll_lockwin(std::int32_t value) { m_dpll_lockwin = value; }
    std::int32_t get_dpll_lockcnt() const { return m_dpll_lockcnt; }
    void set_dpll_lockcnt(std::int32_t value) { m_dpll_lockcnt = value; }
    // The channel width and the data width are the same field. With no public setter it is fixed
    // at construction, copied by cloning, or written by a friend.
    std::int32_t get_channel_width() const { return m_data_width; }
    bool get_use_enable1() const { return m_use_enable1; }
    // Single- and multiple-bit modes share one bit, so exactly one of is_single_bit_cds and
    // is_multiple_bit_cds always holds.
    bool is_single_bit_cds() const { return !m_multiple_bit_cds; }
    bool is_multiple_bit_cds() const { return m_multiple_bit_cds; }
    void set_single_bit_cds() { m_multiple_bit_cds = 0; }
    void set_multiple_bit_cds() { m_multiple_bit_cds = 1; }
    bool is_dpa_enabled() const { return m_enable_dpa; }
    void set_dpa_enabled(bool value) { m_enable_dpa = value; }
    bool get_dpll_rawperror() const { return m_dpll_rawperror; }
    void set_dpll_rawperror(bool value) { m_dpll_rawperror = value; }
    bool is_fifo_enabled() const { return m_enable_fifo; }
    void set_fifo_enabled(bool value) { m_enable_fifo = value; }
    std::int32_t get_data_align_rollover() const { return m_data_align_rollover; }
    void set_data_align_rollover(std::int32_t value) { m_data_align_rollover = value; }
    bool is_lose_lock_on_one_change() const { return m_lose_lock_on_one_change; }
    void set_lose_lock_on_one_change(bool value) { m_lose_lock_on_one_change = value; }
    bool is_reset_fifo_at_first_lock() const { return m_reset_fifo_at_first_lock; }
    void set_reset_fifo_at_first_lock(bool value) { m_reset_fifo_at_first_lock = value; }
    bool is_x_on_bitslip() const { return m_x_on_bitslip; }
    void set_x_on_bitslip(bool value) { m_x_on_bitslip = value; }
    bool is_align_to_rising_edge_only() const { return m_align_to_rising_edge_only; }
    void set_align_to_rising_edge_only(bool value) { m_align_to_rising_edge_only = value; }
    bool is_dpa_debug() const { return m_dpa_debug; }
    void set_dpa_debug(bool value) { m_dpa_debug = value; }
    bool is_soft_cdr_enabled() const { return m_enable_soft_cdr; }
    void set_soft_cdr_enabled(bool value) { m_enable_soft_cdr = value; }
    bool is_dpa_initial_phase_selection_enabled() const { return m_enable_dpa_initial_phase_selection; }
    void set_dpa_initial_phase_selection(bool value) { m_enable_dpa_initial_phase_selection = value; }
    bool is_dpa_align_to_rising_edge_only_enabled() const { return m_enable_dpa_align_to_rising_edge_only; }
    void set_dpa_align_to_rising_edge_only(bool value) { m_enable_dpa_align_to_rising_edge_only = value; }
    bool is_negative_ppm_drift() const { return m_is_negative_ppm_drift; }
    void set_is_negative_ppm_drift(bool value) { m_is_negative_ppm_drift = value; }
    std::int32_t get_dpa_output_clock_phase_shift() const { return m_dpa_output_clock_phase_shift; }
    void set_dpa_output_clock_phase_shift(std::int32_t value) { m_dpa_output_clock_phase_shift = value; }
    std::int32_t get_dpa_initial_phase_value() const { return m_dpa_initial_phase_value; }
    void set_dpa_initial_phase_value(std::int32_t value) { m_dpa_initial_phase_value = value; }
    std::int32_t get_net_ppm_variation() const { return m_net_ppm_variation; }
    void set_net_ppm_variation(std::int32_t value) { m_net_ppm_variation = value; }
    std::int32_t get_rx_input_path_delay_engineering_bits() const { return m_rx_input_path_delay_engineering_bits; }
    void set_rx_input_path_delay_engineering_bits(std::int32_t value)
    {
        m_rx_input_path_delay_engineering_bits = value;
    }

private:
    friend struct GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS;
    // The earlier families' LVDS processing writes the private settings.
    friend class GNX_KELT_WYS_PROCESS_PARAM_IMPL;
    // set_use_enable1 is private, so only members and the two friends can change the value that
    // get_use_enable1 returns.
    void set_use_enable1(bool value) { m_use_enable1 = value; }

    std::int32_t m_dpll_lockwin = 0;
    std::int32_t m_dpll_lockcnt = 0;
    // This stays 0 unless loading sets it. lvds_clone_name takes 0 to mean the clone is named from
    // the node itself.
    std::uint32_t m_name_id = 0;
    // The width is signed: the width constructor stores a negative value as given, while the typed
    // constructor never produces one.
    std::int32_t m_data_width = 0;
    // Each flag is a one-bit field with a default member initializer, so a setter stores only 0 or
    // 1 whatever bool it is given.
    std::uint8_t m_use_enable1 : 1 = 0;
    std::uint8_t m_multiple_bit_cds : 1 = 0;
    std::uint8_t m_enable_dpa : 1 = 0;
    std::uint8_t m_dpll_rawperror : 1 = 0;
    std::uint8_t m_enable_fifo : 1 = 0;
    // The rollover is a full 32-bit value, not one of the one-bit flags around it.
    std::int32_t m_data_align_rollover = 0;
    std::uint8_t m_lose_lock_on_one_change : 1 = 0;
    std::uint8_t m_reset_fifo_at_first_lock : 1 = 0;
    std::uint8_t m_x_on_bitslip : 1 = 0;
    std::uint8_t m_align_to_rising_edge_only : 1 = 0;
    std::uint8_t m_dpa_debug : 1 = 0;
    std::uint8_t m_enable_soft_cdr : 1 = 0;
    std::uint8_t m_enable_dpa_initial_phase_selection : 1 = 0;
    std::uint8_t m_enable_dpa_align_to_rising_edge_only : 1 = 0;
    std::uint8_t m_is_negative_ppm_drift : 1 = 0;
    std::int32_t m_dpa_output_clock_phase_shift = 0;
    std::int32_t m_dpa_initial_phase_value = 0;
    std::int32_t m_net_ppm_variation = 0;
    std::int32_t m_rx_input_path_delay_engineering_bits = 0;
};

class GNX_KELT_WYSIWYG_LVDS_TX : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_LVDS_TX)
    GNX_KELT_WYSIWYG_LVDS_TX();
    // This constructor takes no width: the channel width stays 0 and no extra ordered inputs are
    // added.
    GNX_KELT_WYSIWYG_LVDS_TX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    // `data_width` ordered inputs beyond the type's, and that width.
    GNX_KELT_WYSIWYG_LVDS_TX(HDB_INSTANCE_NAME* name, std::int32_t data_width, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_LVDS_TX() override;

    GNX_KELT_WYSIWYG_LVDS_TX* cast_to_wysiwyg_lvds_tx() { return this; }
    const GNX_KELT_WYSIWYG_LVDS_TX* cast_to_wysiwyg_lvds_tx() const { return this; }

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_LVDS_TX* clone, CLONE_TYPE type) const;

    // The transmitter has no get_output_port_width of its own, so its output widths come from the
    // base class.
    std::int32_t get_channel_width() const { return m_data_width; }
    std::int32_t get_preemphasis_setting() const { return m_preemphasis_setting; }
    std::int32_t get_vod_setting() const { return m_vod_setting; }
    std::int32_t get_differential_drive() const { return m_differential_drive; }
    bool get_bypass_serializer() const { return m_bypass_serializer; }
    bool get_invert_clock() const { return m_invert_clock; }
    bool get_use_falling_clock_edge() const { return m_use_falling_clock_edge; }
    // is_center_aligned has no setter taking a bool; callers use set_center_aligned and
    // clear_center_aligned instead.
    bool is_center_aligned() const { return m_center_aligned; }
    void set_center_aligned() { m_center_aligned = true; }
    void clear_center_aligned() { m_center_aligned = false; }
    bool is_dpaclk_to_lvdsout_enabled() const { return m_enable_dpaclk_to_lvdsout; }
    void set_dpaclk_to_lvdsout(bool value) { m_enable_dpaclk_to_lvdsout = value; }
    std::int32_t get_tx_output_path_delay_engineering_bits() const { return m_tx_output_path_delay_engineering_bits; }
    void set_tx_output_path_delay_engineering_bits(std::int32_t value)
    {
        m_tx_output_path_delay_engineering_bits = value;
    }

private:
    friend struct GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS;
    // The earlier families' LVDS processing writes the private settings.
    friend class GNX_KELT_WYS_PROCESS_PARAM_IMPL;
    // The unsigned width is stored as signed. Only m_data_width changes; the ordered inputs built
    // at construction stay as they are.
    void set_parameter(std::uint32_t data_width) { m_data_width = std::int32_t(data_width); }
    // These drive settings have public getters but private setters, so only members and the two
    // friends change them.
    void set_preemphasis_setting(std::int32_t value) { m_preemphasis_setting = value; }
    void set_vod_setting(std::int32_t value) { m_vod_setting = value; }
    void set_differential_drive(std::int32_t value) { m_differential_drive = value; }
    void set_bypass_serializer(bool value) { m_bypass_serializer = value; }
    void set_invert_clock(bool value) { m_invert_clock = value; }
    void set_use_falling_clock_edge(bool value) { m_use_falling_clock_edge = value; }

    // This stays 0 unless loading sets it, and lvds_clone_name reads it in the same way as for the
    // receiver.
    std::uint32_t m_name_id = 0;
    std::int32_t m_data_width = 0;
    std::int32_t m_preemphasis_setting = 0;
    std::int32_t m_vod_setting = 0;
    std::int32_t m_differential_drive = 0;
    bool m_center_aligned = false;
    bool m_bypass_serializer = false;
    bool m_invert_clock = false;
    bool m_use_falling_clock_edge = false;
    // This flag is a one-bit field, unlike the plain bool members above it.
    std::uint8_t m_enable_dpaclk_to_lvdsout : 1 = 0;
    std::int32_t m_tx_output_path_delay_engineering_bits = 0;
};
