#pragma once
// The node classes that GNX_KELT_NODE offers unchecked casts to, one line
// each: X(class, cast suffix). The casts are declared by the node base; the
// unit that defines a class also defines its two casts with
// GNX_KELT_DEFINE_NODE_CAST(class, suffix), so each is a static_cast on a
// complete type. Callers test the node's kind first.

#define GNX_KELT_NODE_CAST_LIST(X)                                                                                     \
    X(GNX_KELT_BUFFER, buffer)                                                                                         \
    X(GNX_KELT_COMB, comb)                                                                                             \
    X(GNX_KELT_DFF, dff)                                                                                               \
    X(GNX_KELT_IO, io)                                                                                                 \
    X(GNX_KELT_IO_BUF, io_buf)                                                                                         \
    X(GNX_KELT_LUT, lut)                                                                                               \
    X(GNX_KELT_RAM_SLICE, ram_slice)                                                                                   \
    X(GNX_KELT_STATE, state)                                                                                           \
    X(GNX_KELT_MUX, mux)                                                                                               \
    X(GNX_KELT_CARRY_SUM, carry_sum)                                                                                   \
    X(GNX_KELT_TRI_BUS, tri_bus)                                                                                       \
    X(GNX_KELT_LATCH, latch)                                                                                           \
    X(GNX_KELT_COMPONENT, component)                                                                                   \
    X(GNX_KELT_OPERATOR, operator)                                                                                     \
    X(GNX_KELT_ASYNCHRONOUS_RAM, asynchronous_ram)                                                                     \
    X(GNX_KELT_SYNCHRONOUS_RAM, synchronous_ram)                                                                       \
    X(GNX_KELT_BOUNDARY, boundary)                                                                                     \
    X(GNX_KELT_WYSIWYG, wysiwyg)                                                                                       \
    X(GNX_KELT_GENERIC, generic)                                                                                       \
    X(GNX_KELT_DYNAMIC_ATOM, dynamic_atom)                                                                             \
    X(GNX_KELT_WYSIWYG_RAM_SLICE, wysiwyg_ram_slice)                                                                   \
    X(GNX_KELT_WYSIWYG_RAM_BLOCK, wysiwyg_ram_block)                                                                   \
    X(GNX_KELT_WYSIWYG_CAM_SLICE, wysiwyg_cam_slice)                                                                   \
    X(GNX_KELT_WYSIWYG_LVDS_RX, wysiwyg_lvds_rx)                                                                       \
    X(GNX_KELT_WYSIWYG_LVDS_TX, wysiwyg_lvds_tx)                                                                       \
    X(GNX_KELT_WYSIWYG_CDR_RX, wysiwyg_cdr_rx)                                                                         \
    X(GNX_KELT_WYSIWYG_CDR_TX, wysiwyg_cdr_tx)                                                                         \
    X(GNX_KELT_WYSIWYG_CDR_XGM, wysiwyg_cdr_xgm)                                                                       \
    X(GNX_KELT_WYSIWYG_PLL, wysiwyg_pll)                                                                               \
    X(GNX_KELT_WYSIWYG_MAC_MULT, wysiwyg_mac_mult)                                                                     \
    X(GNX_KELT_WYSIWYG_MAC_OUT, wysiwyg_mac_out)                                                                       \
    X(GNX_KELT_WYSIWYG_DVN_PLL, wysiwyg_dvn_pll)                                                                       \
    X(GNX_KELT_WYSIWYG_CRCBLOCK, wysiwyg_crcblock)                                                                     \
    X(GNX_KELT_WYSIWYG_RUBLOCK, wysiwyg_rublock)                                                                       \
    X(GNX_KELT_WYSIWYG_TSDBLOCK, wysiwyg_tsdblock)                                                                     \
    X(GNX_KELT_WYSIWYG_DLL, wysiwyg_dll)                                                                               \
    X(GNX_KELT_WYSIWYG_DVN_IO, wysiwyg_dvn_io)                                                                         \
    X(GNX_KELT_WYSIWYG_UNVM, wysiwyg_unvm)                                                                             \
    X(GNX_KELT_WYSIWYG_XRAM, wysiwyg_xram)                                                                             \
    X(GNX_KELT_WYSIWYG_DURNEX, wysiwyg_durnex)                                                                         \
    X(GNX_KELT_WYSIWYG_CLKBUF, wysiwyg_clkbuf)                                                                         \
    X(GNX_KELT_WYSIWYG_CLK_DELAY_CTRL, wysiwyg_clk_delay_ctrl)                                                         \
    X(GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL, wysiwyg_clk_delay_cal_ctrl)                                                 \
    X(GNX_KELT_WYSIWYG_TOLV_TERMINATION, wysiwyg_tolv_termination)                                                     \
    X(GNX_KELT_WYSIWYG_OBRUM_TERMINATION, wysiwyg_obrum_termination)                                                   \
    X(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC, wysiwyg_obrum_termination_logic)                                       \
    X(GNX_KELT_WYSIWYG_BIMRA_TERMINATION, wysiwyg_bimra_termination)                                                   \
    X(GNX_KELT_WYSIWYG_TOLV_HIP, wysiwyg_tolv_hip)                                                                     \
    X(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, wysiwyg_hssi_refclk_divider)                                               \
    X(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, wysiwyg_hssi_cmu_clock_divider)                                         \
    X(GNX_KELT_WYSIWYG_HSSI_CMU, wysiwyg_hssi_cmu)                                                                     \
    X(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, wysiwyg_hssi_cmu_pll)                                                             \
    X(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, wysiwyg_hssi_calibration_block)                                         \
    X(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, wysiwyg_tovreniigx_hssi_tx)                                                 \
    X(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, wysiwyg_tovreniigx_hssi_rx)

// The six casts that are virtual operations of the node base: the base
// answers null (the node is not of that class); the class itself overrides
// them to answer itself.
#define GNX_KELT_NODE_VIRTUAL_CAST_LIST(X)                                                                             \
    X(GNX_KELT_WYSIWYG_IO_IBUF, wysiwyg_io_ibuf)                                                                       \
    X(GNX_KELT_WYSIWYG_IO_OBUF, wysiwyg_io_obuf)                                                                       \
    X(GNX_KELT_WYSIWYG_LUTRAM, wysiwyg_lutram)                                                                         \
    X(GNX_KELT_WYSIWYG_DDIO_IN, wysiwyg_ddio_in)                                                                       \
    X(GNX_KELT_WYSIWYG_DDIO_OUT, wysiwyg_ddio_out)                                                                     \
    X(GNX_KELT_WYSIWYG_DDIO_OE, wysiwyg_ddio_oe)

#define GNX_KELT_FORWARD_DECLARE_NODE_CLASS(CLASS, SUFFIX) class CLASS;

#define GNX_KELT_DECLARE_NODE_CAST(CLASS, SUFFIX)                                                                      \
    CLASS* cast_to_##SUFFIX();                                                                                         \
    const CLASS* cast_to_##SUFFIX() const;

#define GNX_KELT_DECLARE_VIRTUAL_NODE_CAST(CLASS, SUFFIX)                                                              \
    virtual CLASS* cast_to_##SUFFIX() { return nullptr; }                                                              \
    virtual const CLASS* cast_to_##SUFFIX() const { return nullptr; }

// In the unit that defines CLASS (after its class definition).
#define GNX_KELT_DEFINE_NODE_CAST(CLASS, SUFFIX)                                                                       \
    CLASS* GNX_KELT_NODE::cast_to_##SUFFIX() { return static_cast<CLASS*>(this); }                                     \
    const CLASS* GNX_KELT_NODE::cast_to_##SUFFIX() const { return static_cast<const CLASS*>(this); }
