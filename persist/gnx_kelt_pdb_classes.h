/*
 * The class table is an X-macro: a user passes its own CLASS, ABSTRACT and PRIVATE macros and
 * receives one expansion per row, in the order given. Each CLASS row carries its root, polymorphic
 * flag and class id. Every NODE, OPTREG and CGA row is polymorphic; among SELF rows only
 * GNX_STATE_MACHINE and GNX_KELT_OPTIMIZED_REGISTER are. Shared ids occur, for example 0x5CA3878Cu
 * for GNX_KELT_CARRY_SUM, GNX_KELT_MUX and GNX_KELT_TRI_BUS, and 0x752465DAu for
 * GNX_KELT_WYSIWYG_CLKSELECT and the five IO and DDIO buffer classes. Inserting a row must keep
 * its number clear of the free rows left to the earlier family.
 */
#pragma once
// The class registrations of the library, in registration order: the one
// table from which gnx_kelt_load.cpp builds every record.
//
// Row kinds:
//   CLASS (row, class, stable name, root, class id, polymorphic, line)
//       root: SELF (the class's own record), NODE (GNX_KELT_NODE's), OPTREG
//       (GNX_KELT_OPTIMIZED_REGISTER's) or CGA (CGA_OBJECT's, outside).
//   ABSTRACT (row, class, stable name, class id, line)
//       the node base: never created by a load.
//   PRIVATE (row, class, stable name, class id, line)
//       records private to the persistence unit, with free serializers.
//
// The rows the table leaves free (38-42, 44-45, 54-58, 61, 64-70) are the
// earlier-family classes', registered from their own list above persist/
// (gnx_kelt_pdb_seam_steps): each runs before the first row here above it.
//
// The stable name is what files store to name the class; the class id is only
// checked against it (several classes share one id, as they share a layout).

#define GNX_KELT_PDB_CLASS_TABLE(CLASS, ABSTRACT, PRIVATE)                                                      \
    CLASS(1, GNX_KELT_ITERM, "GNX_KELT_ITERM", SELF, 0xAF3C5BFFu, false, 35)                                           \
    CLASS(2, GNX_KELT_OTERM, "GNX_KELT_OTERM", SELF, 0x282C9D6Au, false, 66)                                           \
    ABSTRACT(3, GNX_KELT_NODE, "GNX_KELT_NODE", 0xF3A7313Du, 98)                                                       \
    CLASS(4, GNX_KELT_ASYNCHRONOUS_RAM, "GNX_KELT_ASYNCHRONOUS_RAM", NODE, 0x526E0938u, true, 137)                     \
    CLASS(5, GNX_KELT_BUFFER, "GNX_KELT_BUFFER", NODE, 0x4AA3445Eu, true, 153)                                         \
    CLASS(6, GNX_KELT_BOUNDARY, "GNX_KELT_BOUNDARY", NODE, 0x16B4E0F7u, true, 169)                                     \
    CLASS(7, GNX_KELT_COMB, "GNX_KELT_COMB", NODE, 0xC66DF89Fu, true, 182)                                             \
    CLASS(8, GNX_KELT_COMP_PORT_ENTRY, "GNX_KELT_COMP_PORT_ENTRY", SELF, 0x702965B5u, false, 199)                      \
    CLASS(9, GNX_KELT_COMP_PARAM_ENTRY, "GNX_KELT_COMP_PARAM_ENTRY", SELF, 0x78E75AFEu, false, 213)                    \
    CLASS(10, GNX_KELT_COMPONENT, "GNX_KELT_COMPONENT", NODE, 0x71F06D5Cu, true, 239)                                  \
    CLASS(11, GNX_KELT_CARRY_SUM, "GNX_KELT_CARRY_SUM", NODE, 0x5CA3878Cu, true, 249)                                  \
    CLASS(12, GNX_KELT_DFF, "GNX_KELT_DFF", NODE, 0x91F3414Bu, true, 281)                                              \
    CLASS(13, GNX_KELT_IO_BUF, "GNX_KELT_IO_BUF", NODE, 0xF1675F16u, true, 294)                                        \
    CLASS(14, GNX_KELT_IO, "GNX_KELT_IO", NODE, 0xE53BD5AFu, true, 312)                                                \
    CLASS(15, GNX_KELT_ITERM_INFO, "GNX_KELT_ITERM_INFO", SELF, 0x5B379C53u, false, 327)                               \
    CLASS(16, GNX_KELT_LATCH, "GNX_KELT_LATCH", NODE, 0x9228463Du, true, 341)                                          \
    CLASS(17, GNX_KELT_LUT, "GNX_KELT_LUT", NODE, 0x53E57702u, true, 366)                                              \
    CLASS(18, GNX_KELT_MUX, "GNX_KELT_MUX", NODE, 0x5CA3878Cu, true, 376)                                              \
    CLASS(19, GNX_KELT_OPER_PORT_ENTRY, "GNX_KELT_OPER_PORT_ENTRY", SELF, 0xD2B15641u, false, 393)                     \
    CLASS(20, GNX_KELT_OPERATOR, "GNX_KELT_OPERATOR", NODE, 0x11720DB2u, true, 410)                                    \
    CLASS(21, GNX_KELT_WYSIWYG, "GNX_KELT_WYSIWYG", NODE, 0x1DB58E49u, true, 446)                                      \
    CLASS(22, GNX_KELT_WYSIWYG_RAM_SLICE, "GNX_KELT_WYSIWYG_RAM_SLICE", NODE, 0x5170E3ADu, true, 469)                  \
    CLASS(23, GNX_KELT_WYSIWYG_CAM_SLICE, "GNX_KELT_WYSIWYG_CAM_SLICE", NODE, 0x942FFED5u, true, 494)                  \
    CLASS(24, GNX_KELT_WYSIWYG_PLL, "GNX_KELT_WYSIWYG_PLL", NODE, 0x56B27E58u, true, 533)                              \
    CLASS(25, GNX_KELT_WYSIWYG_XRAM, "GNX_KELT_WYSIWYG_XRAM", NODE, 0x7E602E9Au, true, 546)                            \
    CLASS(26, GNX_KELT_WYSIWYG_DURNEX, "GNX_KELT_WYSIWYG_DURNEX", NODE, 0xC7AF0248u, true, 563)                        \
    CLASS(27, GNX_KELT_WYSIWYG_LVDS_RX, "GNX_KELT_WYSIWYG_LVDS_RX", NODE, 0xD1A19123u, true, 598)                      \
    CLASS(28, GNX_KELT_WYSIWYG_LVDS_TX, "GNX_KELT_WYSIWYG_LVDS_TX", NODE, 0xEB31F224u, true, 621)                      \
    CLASS(29, GNX_KELT_WYSIWYG_UNVM, "GNX_KELT_WYSIWYG_UNVM", NODE, 0xCE7C57D4u, true, 654)                            \
    CLASS(30, GNX_KELT_WYSIWYG_TOLV_TERMINATION, "GNX_KELT_WYSIWYG_TOLV_TERMINATION", NODE, 0x52E65642u, true, 679)    \
    CLASS(31, GNX_KELT_WYSIWYG_OBRUM_TERMINATION, "GNX_KELT_WYSIWYG_OBRUM_TERMINATION", NODE, 0x5231896Cu, true, 705)  \
    CLASS(32, GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC, "GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC", NODE, 0xF7F656B7u, true, 718)\
    CLASS(33, GNX_KELT_WYSIWYG_BIMRA_TERMINATION, "GNX_KELT_WYSIWYG_BIMRA_TERMINATION", NODE, 0x9DA29187u, true, 741)  \
    CLASS(34, GNX_KELT_RAM_SLICE, "GNX_KELT_RAM_SLICE", NODE, 0xB53D1F15u, true, 764)                                  \
    CLASS(35, GNX_KELT_STATE, "GNX_KELT_STATE", NODE, 0x37B3112Bu, true, 783)                                          \
    CLASS(36, GNX_KELT_SYNCHRONOUS_RAM, "GNX_KELT_SYNCHRONOUS_RAM", NODE, 0x2D6C231Eu, true, 823)                      \
    CLASS(37, GNX_KELT_TRI_BUS, "GNX_KELT_TRI_BUS", NODE, 0x5CA3878Cu, true, 833)                                      \
    CLASS(43, GNX_KELT_WYSIWYG_RAM_BLOCK, "GNX_KELT_WYSIWYG_RAM_BLOCK", NODE, 0x103DECDFu, true, 1185)                 \
    CLASS(46, GNX_STATE_MACHINE, "GNX_STATE_MACHINE", SELF, 0x6DFE8A7Bu, true, 1369)                                   \
    PRIVATE(47, GNX_KELT_COMPATIBLE_REGISTERS_INFO, "GNX_KELT_COMPATIBLE_REGISTERS_INFO", 0xE8771F8Fu, 1382)           \
    PRIVATE(48, GNX_KELT_HIGH_SPEED_REGISTER, "GNX_KELT_HIGH_SPEED_REGISTER", 0x7D60AFC8u, 1395)                       \
    CLASS(49, GNX_KELT_COMPATIBLE_REGISTERS, "GNX_KELT_COMPATIBLE_REGISTERS", SELF, 0x1C350375u, false, 1409)          \
    PRIVATE(50, GNX_KELT_MAST_REPORT, "GNX_KELT_MAST_REPORT", 0xA36558A0u, 1422)                                       \
    CLASS(51, GNX_KELT_NETLIST, "GNX_KELT_NETLIST", SELF, 0x86E31E76u, false, 1468)                                    \
    CLASS(52, GNX_KELT_HIERARCHY, "GNX_KELT_HIERARCHY", CGA, 0xC4BB2D2Au, true, 1484)                                  \
    PRIVATE(53, GNX_ATOM_SYNTH_DATA, "GNX_ATOM_SYNTH_DATA", 0x1AE47107u, 1502)                                         \
    CLASS(59, GNX_KELT_WYSIWYG_CLKBUF, "GNX_KELT_WYSIWYG_CLKBUF", NODE, 0xE771DFA6u, true, 1615)                       \
    CLASS(60, GNX_KELT_WYSIWYG_CLKSELECT, "GNX_KELT_WYSIWYG_CLKSELECT", NODE, 0x752465DAu, true, 1625)                 \
    CLASS(62, GNX_KELT_WYSIWYG_CLK_DELAY_CTRL, "GNX_KELT_WYSIWYG_CLK_DELAY_CTRL", NODE, 0xCAF554C3u, true, 1663)       \
    CLASS(63, GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL, "GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL", NODE, 0x8DFE252Eu, true, 1680)\
    CLASS(71, GNX_KELT_WYSIWYG_LUTRAM, "GNX_KELT_WYSIWYG_LUTRAM", NODE, 0x61F8A619u, true, 2024)                       \
    CLASS(72, GNX_KELT_WYSIWYG_IO_IBUF, "GNX_KELT_WYSIWYG_IO_IBUF", NODE, 0x752465DAu, true, 2034)                     \
    CLASS(73, GNX_KELT_WYSIWYG_IO_OBUF, "GNX_KELT_WYSIWYG_IO_OBUF", NODE, 0x752465DAu, true, 2044)                     \
    CLASS(74, GNX_KELT_WYSIWYG_DDIO_IN, "GNX_KELT_WYSIWYG_DDIO_IN", NODE, 0x752465DAu, true, 2054)                     \
    CLASS(75, GNX_KELT_WYSIWYG_DDIO_OUT, "GNX_KELT_WYSIWYG_DDIO_OUT", NODE, 0x752465DAu, true, 2064)                   \
    CLASS(76, GNX_KELT_WYSIWYG_DDIO_OE, "GNX_KELT_WYSIWYG_DDIO_OE", NODE, 0x752465DAu, true, 2074)                     \
    CLASS(77, WYS_PARAM_HOLDER, "WYS_PARAM_HOLDER", SELF, 0x933B9C27u, false, 2086)                                    \
    CLASS(78, GNX_KELT_WYSIWYG_GENERIC, "GNX_KELT_WYSIWYG_GENERIC", NODE, 0xC5B3DCAFu, true, 2099)                     \
    CLASS(79, WYS_PARAM_HOLDER_TUPLE, "WYS_PARAM_HOLDER_TUPLE", SELF, 0x766F8086u, false, 2112)                        \
    CLASS(80, WYS_PARAM_HOLDER_IMPL, "WYS_PARAM_HOLDER_IMPL", SELF, 0xB0281922u, false, 2127)                          \
    CLASS(81, GNX_KELT_PORT_SWAP, "GNX_KELT_PORT_SWAP", SELF, 0xF832F63Cu, false, 2142)                                \
    CLASS(82, GNX_KELT_SWAP, "GNX_KELT_SWAP", SELF, 0x31BD0629u, false, 2155)                                          \
    CLASS(83, GNX_KELT_RECONSTRUCT_INFO, "GNX_KELT_RECONSTRUCT_INFO", SELF, 0xDE71AB9Fu, false, 2173)                  \
    CLASS(84, GNX_KELT_RECONSTRUCT_ENTRY, "GNX_KELT_RECONSTRUCT_ENTRY", SELF, 0xF261903Bu, false, 2186)                \
    CLASS(85, GNX_KELT_RECONSTRUCT_PORT_MAP, "GNX_KELT_RECONSTRUCT_PORT_MAP", SELF, 0x517C7D6Fu, false, 2199)          \
    CLASS(86, GNX_KELT_RECONSTRUCT_HDB_INFO, "GNX_KELT_RECONSTRUCT_HDB_INFO", SELF, 0xAF2D7363u, false, 2211)          \
    CLASS(87, GNX_KELT_REMOVED_REGISTERS_DB, "GNX_KELT_REMOVED_REGISTERS_DB", SELF, 0xA3E21D45u, false, 2231)          \
    CLASS(88, GNX_KELT_OPTIMIZED_REGISTER, "GNX_KELT_OPTIMIZED_REGISTER", SELF, 0x05F153D3u, true, 2244)               \
    CLASS(89, GNX_KELT_FANOUTLESS_REGISTER, "GNX_KELT_FANOUTLESS_REGISTER", OPTREG, 0x5165B67Fu, true, 2254)           \
    CLASS(90, GNX_KELT_MERGED_REGISTER, "GNX_KELT_MERGED_REGISTER", OPTREG, 0x9B202AA1u, true, 2269)                   \
    CLASS(91, GNX_KELT_STUCK_REGISTER, "GNX_KELT_STUCK_REGISTER", OPTREG, 0x88EC1775u, true, 2283)                     \
    CLASS(92, GNX_KELT_REGISTER_INFO, "GNX_KELT_REGISTER_INFO", SELF, 0x2BA458D6u, false, 2299)                        \
    CLASS(93, GNX_KELT_FANIN_FANOUT_INFO, "GNX_KELT_FANIN_FANOUT_INFO", SELF, 0x93320859u, false, 2316)                \
    CLASS(94, GNX_KELT_DYNAMIC_ATOM, "GNX_KELT_DYNAMIC_ATOM", NODE, 0x4A784F04u, true, 2330)

// The persistence unit every record names, and the module of the library.
#define GNX_KELT_PDB_FILE "db/gnx_kelt/db_gnx_kelt__pdb"
#define GNX_KELT_PDB_MODULE "GNX_KELT"
