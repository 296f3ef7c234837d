#pragma once
// The earlier-family classes as stored: each named once, here. From these rows
// come the class records and their build and destroy steps at their rows of
// the registration order (gnx_kelt_earlier_pdb.cpp), and the type check every
// loaded atom passes (gnx_kelt_earlier_types_hold).
//
// X(row, class, stem, class id, line, type set)
//   row       the class's place in the registration order; the rows of
//             persist/gnx_kelt_pdb_classes.h leave these numbers free
//   class     the C++ class; its name is also the stable name files store
//   stem      names the record's slot and build and destroy steps
//   class id  checked against the stable name on load
//   line      where the record says it was registered
//   type set  TYPES(...)   the atom types the class holds; a loaded atom of
//                          another type fails its load
//             EARLIER      no set of its own yet: any earlier-family type
//                          (from 10000)
//             PLL          the PLL atom's nine types (its own load check
//                          also holds its counts to its type)
//             OWNED        not an atom: an object an atom owns
//
// The stored fields of each class are its field table (gnx_kelt_earlier_fields.h).

#include <orvo_devsymbols/dsym_atom_types_auto.h>

#define GNX_KELT_EARLIER_CLASSES(X)                                                                                    \
    X(38, GNX_KELT_WYSIWYG_CDR_RX, cdr_rx, 0x11A1DFBAu, 880, TYPES(GNX_DVN_CDR_RX_ENUM))                              \
    X(39, GNX_KELT_WYSIWYG_CDR_TX, cdr_tx, 0x7EEAAC78u, 908, TYPES(GNX_DVN_CDR_TX_ENUM))                              \
    X(40, GNX_KELT_WYSIWYG_CDR_XGM, cdr_xgm, 0x1674C45Cu, 935, TYPES(GNX_DVN_CDR_XGM_ENUM))                           \
    X(41, GNX_KELT_WYSIWYG_MAC_MULT, mac_mult, 0x7AB629A4u, 978,                                                       \
      TYPES(GNX_JVW_MAC_MULT_ENUM, GNX_DVN_MAC_MULT_ENUM, GNX_KPZ_MAC_MULT_ENUM, GNX_OBRUM_MAC_MULT_ENUM,               \
            GNX_CALDER_MAC_MULT_ENUM, GNX_MAC_MULT_10462_ENUM, GNX_PENDRAII_MAC_MULT_ENUM, GNX_TOLV_MAC_MULT_ENUM))      \
    X(42, GNX_KELT_WYSIWYG_MAC_OUT, mac_out, 0xA7B7F026u, 1147,                                                        \
      TYPES(GNX_JVW_MAC_OUT_ENUM, GNX_DVN_MAC_OUT_ENUM, GNX_KPZ_MAC_OUT_ENUM, GNX_OBRUM_MAC_OUT_ENUM,                   \
            GNX_CALDER_MAC_OUT_ENUM, GNX_MAC_OUT_10463_ENUM, GNX_PENDRAII_MAC_OUT_ENUM, GNX_TOLV_MAC_OUT_ENUM))          \
    X(44, GNX_KELT_WYSIWYG_DVN_PLL, dvn_pll, 0xD97EFEA1u, 1198, PLL)                                                   \
    X(45, GNX_KELT_WYSIWYG_DVN_PLL_IMPL, dvn_pll_impl, 0xD5AABCF7u, 1330, OWNED)                                       \
    X(54, GNX_KELT_WYSIWYG_CRCBLOCK, crcblock, 0x27A9A2B5u, 1518,                                                      \
      TYPES(GNX_DVN_CRCBLOCK_ENUM, GNX_KPZ_CRCBLOCK_ENUM, GNX_OBRUM_CRCBLOCK_ENUM, GNX_CRCBLOCK_10474_ENUM,             \
            GNX_PENDRAII_CRCBLOCK_ENUM, GNX_TOLV_CRCBLOCK_ENUM))                                                        \
    X(55, GNX_KELT_WYSIWYG_TSDBLOCK, tsdblock, 0x6CED0866u, 1535,                                                      \
      TYPES(GNX_JVW_TSDBLOCK_ENUM, GNX_KPZ_TSDBLOCK_ENUM, GNX_OBRUM_TSDBLOCK_ENUM))                                     \
    X(56, GNX_KELT_WYSIWYG_RUBLOCK, rublock, 0x0C3404C0u, 1553,                                                        \
      TYPES(GNX_RUBLOCK_10314_ENUM, GNX_KPZ_RUBLOCK_ENUM, GNX_OBRUM_RUBLOCK_ENUM, GNX_BIMRA_RUBLOCK_ENUM,               \
            GNX_RUBLOCK_10512_ENUM))                                                                                   \
    X(57, GNX_KELT_WYSIWYG_DLL, dll, 0x07274671u, 1581, TYPES(GNX_DVN_DLL_ENUM, GNX_CALDER_DLL_ENUM, GNX_TOLV_DLL_ENUM)) \
    X(58, GNX_KELT_WYSIWYG_DVN_IO, dvn_io, 0xD968338Bu, 1601, TYPES(GNX_DVN_IO_ENUM, GNX_TOLV_IO_ENUM))                \
    X(61, GNX_KELT_WYSIWYG_TOLV_HIP, tolv_hip, 0xCC38AB33u, 1639, EARLIER)                                             \
    X(64, GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, hssi_refclk_divider, 0x69EC2D3Du, 1695, EARLIER)                        \
    X(65, GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, hssi_cmu_clock_divider, 0xDCB21169u, 1722, EARLIER)                  \
    X(66, GNX_KELT_WYSIWYG_HSSI_CMU, hssi_cmu, 0x3369972Cu, 1755, EARLIER)                                             \
    X(67, GNX_KELT_WYSIWYG_HSSI_CMU_PLL, hssi_cmu_pll, 0x03A29158u, 1788, EARLIER)                                     \
    X(68, GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, hssi_tx, 0x95A1ACA4u, 1848, EARLIER)                                    \
    X(69, GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, hssi_rx, 0xF779BBFCu, 1982, EARLIER)                                    \
    X(70, GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, hssi_calibration_block, 0x20F78306u, 2000, EARLIER)

// Whether an atom of the class may hold the type: one overload per atom class
// of the list (defined in gnx_kelt_earlier_pdb.cpp). The pointer only picks
// the class.
#define GNX_KELT_EARLIER_TYPES_HOLD_DECLARE(ROW, CLS, STEM, ID, LINE, SET)                                             \
    class CLS;                                                                                                         \
    GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_##SET(CLS)
#define GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_TYPES(...) GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_ATOM
#define GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_EARLIER GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_ATOM
#define GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_PLL GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_ATOM
#define GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_OWNED(CLS)
#define GNX_KELT_EARLIER_TYPES_HOLD_DECLARE_ATOM(CLS) bool gnx_kelt_earlier_types_hold(const CLS*, GNX_WYSIWYG_TYPE type);

GNX_KELT_EARLIER_CLASSES(GNX_KELT_EARLIER_TYPES_HOLD_DECLARE)
