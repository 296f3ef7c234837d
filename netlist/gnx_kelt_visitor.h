#pragma once
// GNX_KELT_VISITOR: double dispatch over the node classes. A node's
// accept_visitor calls exactly the visit operation of its own class, never a
// base class's. Every visitor implements the operations of the gate classes
// and the basic atoms (pure here); the other operations do nothing unless a
// visitor overrides them, so a visitor of the gate classes walks any netlist.
//
// The two lists below (X(class, suffix)) are the operations in slot order.

#include "gnx_kelt_types.h"

#define GNX_KELT_VISITOR_PURE_LIST(X) \
    X(GNX_KELT_BOUNDARY, boundary) \
    X(GNX_KELT_BUFFER, buffer) \
    X(GNX_KELT_COMB, comb) \
    X(GNX_KELT_DFF, dff) \
    X(GNX_KELT_IO, io) \
    X(GNX_KELT_IO_BUF, io_buf) \
    X(GNX_KELT_LUT, lut) \
    X(GNX_KELT_RAM_SLICE, ram_slice) \
    X(GNX_KELT_STATE, state) \
    X(GNX_KELT_WYSIWYG, wysiwyg) \
    X(GNX_KELT_WYSIWYG_RAM_SLICE, wysiwyg_ram_slice) \
    X(GNX_KELT_WYSIWYG_CAM_SLICE, wysiwyg_cam_slice) \
    X(GNX_KELT_MUX, mux) \
    X(GNX_KELT_CARRY_SUM, carry_sum) \
    X(GNX_KELT_TRI_BUS, tri_bus) \
    X(GNX_KELT_LATCH, latch) \
    X(GNX_KELT_WYSIWYG_LVDS_RX, wysiwyg_lvds_rx) \
    X(GNX_KELT_WYSIWYG_LVDS_TX, wysiwyg_lvds_tx) \
    X(GNX_KELT_WYSIWYG_PLL, wysiwyg_pll)

#define GNX_KELT_VISITOR_EMPTY_LIST(X) \
    X(GNX_KELT_WYSIWYG_CDR_RX, wysiwyg_cdr_rx) \
    X(GNX_KELT_WYSIWYG_CDR_TX, wysiwyg_cdr_tx) \
    X(GNX_KELT_WYSIWYG_CDR_XGM, wysiwyg_cdr_xgm) \
    X(GNX_KELT_WYSIWYG_XRAM, wysiwyg_xram) \
    X(GNX_KELT_WYSIWYG_DURNEX, wysiwyg_durnex) \
    X(GNX_KELT_WYSIWYG_MAC_MULT, wysiwyg_mac_mult) \
    X(GNX_KELT_WYSIWYG_MAC_OUT, wysiwyg_mac_out) \
    X(GNX_KELT_WYSIWYG_RAM_BLOCK, wysiwyg_ram_block) \
    X(GNX_KELT_WYSIWYG_DVN_PLL, wysiwyg_dvn_pll) \
    X(GNX_KELT_WYSIWYG_CRCBLOCK, wysiwyg_crcblock) \
    X(GNX_KELT_WYSIWYG_RUBLOCK, wysiwyg_rublock) \
    X(GNX_KELT_WYSIWYG_DLL, wysiwyg_dll) \
    X(GNX_KELT_WYSIWYG_DVN_IO, wysiwyg_dvn_io) \
    X(GNX_KELT_WYSIWYG_CLKBUF, wysiwyg_clkbuf) \
    X(GNX_KELT_WYSIWYG_CLKSELECT, wysiwyg_clkselect) \
    X(GNX_KELT_WYSIWYG_CLK_DELAY_CTRL, wysiwyg_clk_delay_ctrl) \
    X(GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL, wysiwyg_clk_delay_cal_ctrl) \
    X(GNX_KELT_WYSIWYG_TOLV_HIP, wysiwyg_tolv_hip) \
    X(GNX_KELT_WYSIWYG_UNVM, wysiwyg_unvm) \
    X(GNX_KELT_COMPONENT, component) \
    X(GNX_KELT_OPERATOR, operator) \
    X(GNX_KELT_ASYNCHRONOUS_RAM, asynchronous_ram) \
    X(GNX_KELT_SYNCHRONOUS_RAM, synchronous_ram) \
    X(GNX_KELT_WYSIWYG_TOLV_TERMINATION, wysiwyg_tolv_termination) \
    X(GNX_KELT_WYSIWYG_HSSI_CMU, wysiwyg_hssi_cmu) \
    X(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, wysiwyg_hssi_cmu_pll) \
    X(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, wysiwyg_hssi_refclk_divider) \
    X(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, wysiwyg_hssi_cmu_clock_divider) \
    X(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, wysiwyg_tovreniigx_hssi_tx) \
    X(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, wysiwyg_tovreniigx_hssi_rx) \
    X(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, wysiwyg_hssi_calibration_block) \
    X(GNX_KELT_WYSIWYG_IO_IBUF, wysiwyg_io_ibuf) \
    X(GNX_KELT_WYSIWYG_IO_OBUF, wysiwyg_io_obuf) \
    X(GNX_KELT_WYSIWYG_LUTRAM, wysiwyg_lutram) \
    X(GNX_KELT_WYSIWYG_DDIO_IN, wysiwyg_ddio_in) \
    X(GNX_KELT_WYSIWYG_DDIO_OUT, wysiwyg_ddio_out) \
    X(GNX_KELT_WYSIWYG_DDIO_OE, wysiwyg_ddio_oe) \
    X(GNX_KELT_WYSIWYG_GENERIC, wysiwyg_generic) \
    X(GNX_KELT_WYSIWYG_OBRUM_TERMINATION, wysiwyg_obrum_termination) \
    X(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC, wysiwyg_obrum_termination_logic) \
    X(GNX_KELT_WYSIWYG_BIMRA_TERMINATION, wysiwyg_bimra_termination) \
    X(GNX_KELT_WYSIWYG_TSDBLOCK, wysiwyg_tsdblock)

#define GNX_KELT_VISITOR_FORWARD_DECLARE(CLASS, SUFFIX) class CLASS;
GNX_KELT_VISITOR_PURE_LIST(GNX_KELT_VISITOR_FORWARD_DECLARE)
GNX_KELT_VISITOR_EMPTY_LIST(GNX_KELT_VISITOR_FORWARD_DECLARE)
#undef GNX_KELT_VISITOR_FORWARD_DECLARE

class GNX_KELT_VISITOR
{
public:
    GNX_KELT_VISITOR() = default;
    GNX_KELT_VISITOR(const GNX_KELT_VISITOR&) = default;
    GNX_KELT_VISITOR& operator=(const GNX_KELT_VISITOR&) = default;
    virtual ~GNX_KELT_VISITOR() = default;

#define GNX_KELT_VISITOR_DECLARE_PURE(CLASS, SUFFIX) virtual void visit_gnx_kelt_##SUFFIX(CLASS* node) = 0;
#define GNX_KELT_VISITOR_DECLARE_EMPTY(CLASS, SUFFIX) virtual void visit_gnx_kelt_##SUFFIX(CLASS*) {}
    GNX_KELT_VISITOR_PURE_LIST(GNX_KELT_VISITOR_DECLARE_PURE)
    GNX_KELT_VISITOR_EMPTY_LIST(GNX_KELT_VISITOR_DECLARE_EMPTY)
#undef GNX_KELT_VISITOR_DECLARE_PURE
#undef GNX_KELT_VISITOR_DECLARE_EMPTY

    // Belongs to the derived visitors; the base only keeps and copies it.
    void* get_user_data() const { return m_user_data; }
    void set_user_data(void* data) { m_user_data = data; }

private:
    void* m_user_data = nullptr;
};

// Empty base of the temporary per-node records that callers keep on their
// own structures; the library holds none.
class GNX_KELT_TEMP_INFO
{
public:
    GNX_KELT_TEMP_INFO() = default;
    GNX_KELT_TEMP_INFO(const GNX_KELT_TEMP_INFO&) = default;
    GNX_KELT_TEMP_INFO& operator=(const GNX_KELT_TEMP_INFO&) = default;
    virtual ~GNX_KELT_TEMP_INFO() = default;
};
