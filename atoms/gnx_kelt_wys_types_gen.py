#!/usr/bin/env python3
"""Generates the atom-type tables of the atom base class from the one atom-type table.

The enumeration itself (GNX_WYSIWYG_TYPE) and the type names belong to the
device-symbol library, generated from the same atom_types.tsv; this script
reads that table with the library's own reader and adds what the atoms need:
the type predicates, the node kind of each type, the ordered-port counts of
the types whose counts are fixed, and the atom visitor's operation slots.

    gnx_kelt_wys_types_gen.py DSYM_TABLES_PY ATOM_TYPES_TSV OUT_HEADER OUT_SOURCE
"""

import importlib.util
import os
import re
import sys

# ---------------------------------------------------------------------------
# Data that is not in the type table.

# Ordered inputs/outputs of the types whose counts are fixed ("type in/out").
FIXED_COUNTS = """
0 1/1; 1 3/1; 2 3/2; 3 9/4; 4 8/1; 5 6/10; 6 6/0; 7 2/0; 8 2/2; 9 0/1; 10 6/4; 11 11/6; 12 6/1; 13 2/3; 14
3/4; 15 11/10; 16 2/1; 17 1/1; 18 4/5; 19 3/1; 20 9/28; 21 5/2; 22 5/10; 23 1/1; 24 4/0; 25 7/2; 26 3/2; 27
1/0; 28 5/5; 29 4/8; 30 6/6; 31 0/0; 32 2/1; 33 1/3; 34 4/7; 35 4/1; 36 10/6; 37 5/2; 38 5/2; 39 6/3; 40 5/3;
41 9/2; 42 3/6; 43 15/0; 44 0/1; 45 2/1; 46 0/0; 47 0/0; 48 10/14; 49 0/0; 50 0/0; 51 1/1; 52 3/3; 54 4/1; 55
4/1; 56 0/0; 61 9/4; 89 8/1; 97 11/5; 98 9/1; 122 10/9; 124 9/1; 136 11/6; 429 11/5; 430 15/15; 431 14/9; 432
2/3; 433 22/13; 434 41/7; 435 11/6; 436 18/13; 437 5/9; 438 34/36; 439 22/14; 440 8/9; 441 165/122; 442 9/4;
443 32/25; 444 38/33; 445 31/2; 446 20/12; 447 22/11; 448 95/86; 449 19/2; 450 25/7; 451 30/23; 452 2/1; 453
13/8; 454 21/29; 455 24/24; 456 75/90; 457 81/62; 458 34/28; 459 79/69; 460 38/41; 461 224/253; 462 19/17; 463
18/2; 464 4/1; 465 4/1; 466 31/10; 467 44/28; 468 3/1; 469 10/18; 470 30/2; 471 15/4; 472 60/47; 473 28/2; 474
11/5; 475 18/8; 476 13/6; 477 8/11; 478 21/3; 479 15/5; 480 45/15; 481 12/6; 482 6/2; 483 15/15; 484 78/73;
485 13/11; 486 36/34; 487 13/13; 488 0/1; 489 1/0; 490 3/1; 491 0/2; 492 12/4; 493 17/8; 494 7/5; 495 10/7;
496 4/0
"""

# Types whose counts come from their atom definitions.
DEFINITION_COUNT_RANGES = [(53, 53), (57, 60), (62, 88), (90, 96), (99, 121), (123, 123), (125, 135), (137, 428)]

# Node kind by type, first matching row; a type in no row is decided by the
# atom definitions at run time. Values from 10000 are earlier-family types.
# Type 136 (a logic module with fixed counts) has no row: its kind is the
# definitions' to decide, unlike 122, which is an "other atom".
NODE_KIND_ROWS = [
    (13, [43, 63, 105, 10005, 10305, 10361, 10379, 10425, 10464, 10484, 10508]),
    (66, [52, 58, 59, 62, (64, 88), 95, 96, 106, 107, (109, 115), (117, 122), (130, 135), (137, 139), 142, 144, (147, 149),
          (151, 157), 162, (167, 169), (171, 199), (295, 297), (299, 308), (310, 336), (338, 340), 393,
          (419, 428)]),
    (9, [61, 89, 97, 98, 124]),
    (17, [10014, 10307, 10354, 10384, 10428, 10504]),
    (18, [10015, 10308, 10355, 10385, 10431, 10505]),
    (19, [10309]),
    (20, [10310]),
    (21, [10311]),
    (33, [10016, 10303, 10356, 10373, 10410, 10462, 10482, 10502]),
    (34, [10017, 10304, 10357, 10374, 10411, 10463, 10483, 10503]),
    (35, [10079, 10306, 10326, 10360, 10383, 10413, 10470, 10485, 10501]),
    (36, [10313, 10331, 10367, 10474, 10487, 10511]),
    (37, [10314, 10332, 10368, 10475, 10512]),
    (38, [10315]),
    (39, [10302, 10408, 10480, 10507]),
    (59, [10362, 10380]),
]

# The exported type predicates, is_<X>, in declaration order. is_<X> holds for
# the types named <family>_<X> (PREDICATE_FAMILIES) or tovrenv_bcm_<X>,
# except for the predicates of PREDICATE_EXCEPTIONS.
PREDICATES = """
att_cdr_pll aux_master bias_block box buffer cc_clkmuxf_corne cc_clkmuxf_lr cc_clkmuxf_tb cdr_pll chipidblock
clkbuf clkburst clkselect clk_burst clk_divider clk_gate clk_phase_select clk_select cmu_fpll
cmu_fpll_pld_adapt cmu_fpll_refclk_select cmu_fpll_refclk_select_pld_adapt comb controller cpa crcblock
pvxpcieblock ddio_in ddio_oe ddio_out delay_chain dftblock dib_dibssm dib_dibss_aux dib_dib_io_wrp dib_dib_phy
dll dll_offset_ctrl dp_serdes_dpa16 dqs_config dqs_delay_chain dqs_enable_ctrl dsp_prime ds_dsp ds_dsp_rtl
duty_cycle_adjustment esram ff fp_mac fractional_pll generic_mux generic_mux_corvex_adapter
generic_pll_corvex_adapter half_rate_input hbmc hi_pma3if hi_xcvr3if zps_fpga2zps zps_zps
zps_interface_boot_from_fpga zps_interface_clocks_resets zps_interface_cross_trigger zps_interface_dbg_apb
zps_interface_ddr zps_interface_dma zps_interface_emac_switch zps_interface_fpga2zps zps_interface_fpga2sdram
zps_interface_zps2fpga zps_interface_zps2fpga_light_weight zps_interface_interrupts zps_interface_jtag
zps_interface_loan_io zps_interface_mpfe zps_interface_mpu_event_standby zps_interface_mpu_general_purpose
zps_interface_peripheral_emac zps_interface_peripheral_i2c zps_interface_peripheral_nand
zps_interface_peripheral_qspi zps_interface_peripheral_sdmmc zps_interface_peripheral_spi_master
zps_interface_peripheral_spi_slave zps_interface_peripheral_uart zps_interface_peripheral_usb
zps_interface_security_module zps_interface_stm_event zps_interface_test zps_interface_tpiu_trace zps_mpfe
zps_mpfe_interface zps_mpfe_interrupts zps_mpfe_test zps_peripheral_can zps_peripheral_emac
zps_peripheral_gpio zps_peripheral_i2c zps_peripheral_nand zps_peripheral_pll_clk zps_peripheral_qspi
zps_peripheral_sdmmc zps_peripheral_spi_master zps_peripheral_spi_slave zps_peripheral_tpiu_trace
zps_peripheral_uart zps_peripheral_usb hssi_10g_rx_pcs hssi_10g_tx_pcs hssi_8g_pcs_aggregate hssi_8g_rx_pcs
hssi_8g_tx_pcs hssi_adapt_rx hssi_adapt_tx hssi_aibhvk3_rx hssi_aibhvk3_tx hssi_aibhvk_rx hssi_aibhvk_tx
hssi_aibsrx_rx hssi_aibsrx_tx hssi_aib_ssm hssi_cxmm1_if hssi_cxmm2_if hssi_cxmm_if hssi_cxmm_interface
hssi_c3aibadapt_rxchnl hssi_c3aibadapt_txchnl hssi_common_pcs_pma_interface hssi_common_pld_pcs_interface
hssi_hvk2_adapt_sequencer hssi_hvk2_bti_clk_dec hssi_hvk2_cmu_fpll hssi_hvk2_ehip_core
hssi_hvk2_ehip_pcs_interface hssi_hvk2_pcie_gen_switch hssi_hvk2_phip2_core hssi_hvk2_pma_adaptation
hssi_hvk2_pma_cdr_pll hssi_hvk2_pma_cgb_master hssi_hvk2_pma_lc_pll hssi_hvk2_pma_lc_refclk_select_mux
hssi_hvk2_pma_rx_buf hssi_hvk2_pma_rx_deser hssi_hvk2_pma_rx_dfe hssi_hvk2_pma_rx_odi hssi_hvk2_pma_rx_sd
hssi_hvk2_pma_tx_buf hssi_hvk2_pma_tx_cgb hssi_hvk2_pma_tx_ser hssi_hvk2_refclk_divider
hssi_hvk2_reset_sequencer hssi_hvk2_txpath_chnsequencer hssi_hvk2_tx_sequencer hssi_hvk3_refclk_divider
hssi_hvk_pma_lc_pll hssi_hvk_pma_lc_pll_pld_adapt hssi_hvk_pma_rx_buf hssi_hvk_pma_rx_deser
hssi_hvk_pma_rx_dfe hssi_hvk_pma_tx_buf hssi_hvk_pma_tx_ser hssi_hvk_refclk_divider
hssi_hvk_refclk_divider_pld_adapt hssi_ehip_core hssi_ehip_core_pld_adapt hssi_ehip_lane hssi_fifo_rx_pcs
hssi_fifo_tx_pcs hssi_gen3_pcie_hip hssi_gen3_rx_pcs hssi_gen3_tx_pcs hssi_gen3_x8_pcie_hip
hssi_generic_pld_adapt hssi_hi_rx_if hssi_hi_tx_if hssi_krfec_rx_pcs hssi_krfec_tx_pcs hssi_maib_ss_lib_atom
hssi_pipe_gen1_2 hssi_pipe_gen3 hssi_pldadapt_rx hssi_pldadapt_tx hssi_pma_adaptation hssi_pma_aux
hssi_pma_cdr_att hssi_pma_cdr_pll hssi_pma_cdr_pll_pld_adapt hssi_pma_cdr_refclk_select_mux
hssi_pma_cdr_refclk_select_mux_pld_adapt hssi_pma_cgb_master hssi_pma_cgb_master_pld_adapt hssi_pma_deser_att
hssi_pma_int hssi_pma_lc_pll hssi_pma_lc_refclk_select_mux hssi_pma_lc_refclk_select_mux_pld_adapt
hssi_pma_rx_att hssi_pma_rx_buf hssi_pma_rx_deser hssi_pma_rx_dfe hssi_pma_rx_odi hssi_pma_rx_sd
hssi_pma_ser_att hssi_pma_tx_att hssi_pma_tx_buf hssi_pma_tx_cgb hssi_pma_tx_ser hssi_pma_uc
hssi_refclk_divider hssi_rsfec hssi_rsfec_pld_adapt hssi_rsfec_rx_mux hssi_rx_pcs_pma_interface
hssi_rx_pld_pcs_interface hssi_strip_superblock hssi_tx_pcs_pma_interface hssi_tx_pld_pcs_interface
hssi_x16_pcie hssi_xcvr hssi_xcvr_refclk_mux hssi_k7301b_atom hssi_k7302b hssi_k7303b hssi_k7304b hssi_k7305b
im_sysclk input_phase_alignment io48_phyclk iopll iossm io_12_lane io_4iomodule io_aux io_clock_divider
io_config io_ibuf io_obuf io_oc_rsrtcal io_pad io_serdes_dpa ir_dll_top ir_ioregdqs12 ir_lvl_top jtagblock
jtag_ela latch la_lab la_zbm lcell_comb lc_pll leveling_delay_chain logical_pll logic_module lsm_cxmm_master
lsm_cxmm_slave lsm_bf lsm_gpio_in lsm_gpio_intr lsm_gpio_out lsm_soft_logic_reset lut lutram lvds_clock_tree
lvds_rx lvds_tx mac mm_core mm_zb4 mux opregblock oscillator output_alignment phb phy_clkbuf pll
pll_dll_output pll_dpa_output pll_extclk_output pll_lvds_output pll_output_counter pll_reconfig
pll_refclk_select pl_aux pl_ffpll pm_aux port prblock pseudo_diff_out ram read_fifo read_fifo_read_enable
refclk_input rublock xdv_aux_iossm xdv_axi_fpga2xdv xdv_axi_xdv2fpga xdv_dftblock xdv_fpga_core_rst
xdv_gpio_in xdv_gpio_intr xdv_gpio_intr_out xdv_gpio_out xdv_jtagblock xdv_jtag_ela xdv_jtag_mon xdv_key_in
xdv_loanio xdv_mbox_int xdv_nsp xdv_oscillator xdv_por xdv_pwr_alert xdv_tamper xdv_vsblock sn_adctsd spiblock
syn_ff termination termination_s2p_logic te_test_atom tile_ctrl tsdblock ufi ufisrx4h_uib ufi_esram ufi_uib
uibssm uib_io_phy uib_rdrc uib_wdrc vsblock
"""
NUM_PREDICATES = 330
PREDICATE_FAMILIES = ["tovrenv", "ambrel", "sorvane", "grelith", "syn", "boundary"]
PREDICATE_EXCEPTIONS = {
    "box": [50],
    "ff": [4, (89, 93), (98, 103), (124, 129)],  # every flip-flop and flip-flop variant
    "jtag_ela": [15, 72],
    "ram": [43, 63, 105, 115],
}

# ---------------------------------------------------------------------------


class GenError(Exception):
    pass


def expand(items):
    out = []
    for item in items:
        if isinstance(item, tuple):
            out.extend(range(item[0], item[1] + 1))
        else:
            out.append(item)
    return out


def load_reader(path):
    module_spec = importlib.util.spec_from_file_location("dsym_tables", path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


def fixed_counts(num_types):
    counts = {}
    for entry in FIXED_COUNTS.replace("\n", " ").split(";"):
        m = re.fullmatch(r"\s*(\d+)\s+(\d+)/(\d+)\s*", entry)
        if not m:
            raise GenError(f"bad fixed-count entry {entry!r}")
        t, i, o = (int(g) for g in m.groups())
        if t in counts or t >= num_types:
            raise GenError(f"fixed counts: type {t} repeated or not a current type")
        counts[t] = (i, o)
    by_definition = set(expand(DEFINITION_COUNT_RANGES))
    if by_definition & set(counts):
        raise GenError("a type has both fixed and definition-based counts")
    if by_definition | set(counts) != set(range(num_types)):
        raise GenError("every current type needs fixed or definition-based counts")
    return counts, by_definition


def node_kinds():
    seen = {}
    for kind, items in NODE_KIND_ROWS:
        for t in expand(items):
            seen.setdefault(t, kind)  # the first matching row decides
    return seen


def predicates(rows):
    names = PREDICATES.split()
    if len(names) != NUM_PREDICATES or len(set(names)) != len(names):
        raise GenError(f"expected {NUM_PREDICATES} distinct predicate names")
    by_name = {name: number for number, _, name in rows}
    result = []
    for x in names:
        if x in PREDICATE_EXCEPTIONS:
            types = sorted(expand(PREDICATE_EXCEPTIONS[x]))
        else:
            wanted = [f"{family}_{x}" for family in PREDICATE_FAMILIES] + [f"tovrenv_bcm_{x}"]
            types = sorted(by_name[w] for w in wanted if w in by_name)
        if not types:
            raise GenError(f"predicate is_{x} holds for no type")
        result.append((x, types))
    return result


GENERATED = "// Generated by gnx_kelt_wys_types_gen.py from atom_types.tsv; do not edit.\n"


def header(rows, preds):
    out = [GENERATED, "#pragma once\n\n#include <cstdint>\n\n"]
    out.append(f"inline constexpr int GNX_KELT_WYS_NUM_PREDICATES = {len(preds)};\n\n")
    out.append("// X(word) for each type predicate is_<word>, in declaration order.\n")
    out.append("#define GNX_KELT_WYS_PREDICATE_LIST(X) \\\n")
    out.append(" \\\n".join(f"    X({x})" for x, _ in preds) + "\n\n")
    out.append("// X(type, name) for each current atom type: the atom visitor's operation slots.\n")
    out.append("#define GNX_KELT_WYS_VISIT_LIST(X) \\\n")
    out.append(" \\\n".join(f"    X({number}, {name})" for number, _, name in rows) + "\n\n")
    out.append("""// The type predicates on a type value; false outside the current types.
#define GNX_KELT_WYS_DECLARE_TYPE_PREDICATE(WORD) bool gnx_kelt_wys_is_##WORD(int type);
GNX_KELT_WYS_PREDICATE_LIST(GNX_KELT_WYS_DECLARE_TYPE_PREDICATE)
#undef GNX_KELT_WYS_DECLARE_TYPE_PREDICATE

// Every predicate by name, in declaration order.
struct GNX_KELT_WYS_PREDICATE_ENTRY
{
    const char* word;
    bool (*holds)(int type);
};
extern const GNX_KELT_WYS_PREDICATE_ENTRY g_gnx_kelt_wys_predicates[GNX_KELT_WYS_NUM_PREDICATES];

// Where the ordered-port counts of a type come from.
enum GNX_KELT_WYS_COUNT_SOURCE : std::int32_t
{
    GNX_KELT_WYS_COUNTS_FIXED = 0,       // the counts were written
    GNX_KELT_WYS_COUNTS_DEFINITION = 1,  // ask the atom definition of the type
    GNX_KELT_WYS_COUNTS_NONE = 2,        // not a type with counts
};
GNX_KELT_WYS_COUNT_SOURCE gnx_kelt_wys_count_source(int type, unsigned& inputs, unsigned& outputs);

// The node kind of a type, or -1 when the atom definitions decide it.
int gnx_kelt_wys_table_node_kind(int type);
""")
    return "".join(out)


def case_lines(types):
    return "".join(f"    case {t}:\n" for t in types)


def source(rows, preds, counts, by_definition, kinds, header_name):
    out = [GENERATED, f'#include "{header_name}"\n\n']
    for x, types in preds:
        out.append(f"bool gnx_kelt_wys_is_{x}(int type)\n{{\n    switch (type) {{\n")
        out.append(case_lines(types))
        out.append("        return true;\n    default:\n        return false;\n    }\n}\n\n")
    out.append("const GNX_KELT_WYS_PREDICATE_ENTRY g_gnx_kelt_wys_predicates[GNX_KELT_WYS_NUM_PREDICATES] = {\n")
    out.extend(f'    {{"{x}", &gnx_kelt_wys_is_{x}}},\n' for x, _ in preds)
    out.append("};\n\n")

    out.append("namespace {\n\n// Per current type: fixed inputs and outputs, or -1 for definition-based counts.\n")
    out.append(f"constexpr std::int16_t s_counts[{len(rows)}][2] = {{\n")
    for number, _, name in rows:
        i, o = counts.get(number, (-1, -1))
        out.append(f"    {{{i}, {o}}},  // {number} {name}\n")
    out.append("};\n\n}  // namespace\n\n")
    out.append(f"""GNX_KELT_WYS_COUNT_SOURCE gnx_kelt_wys_count_source(int type, unsigned& inputs, unsigned& outputs)
{{
    if (type < 0 || type >= {len(rows)}) return GNX_KELT_WYS_COUNTS_NONE;
    if (s_counts[type][0] < 0) return GNX_KELT_WYS_COUNTS_DEFINITION;
    inputs = unsigned(s_counts[type][0]);
    outputs = unsigned(s_counts[type][1]);
    return GNX_KELT_WYS_COUNTS_FIXED;
}}

int gnx_kelt_wys_table_node_kind(int type)
{{
    switch (type) {{
""")
    by_kind = {}
    for t, k in sorted(kinds.items()):
        by_kind.setdefault(k, []).append(t)
    for k in sorted(by_kind):
        out.append(case_lines(by_kind[k]))
        out.append(f"        return {k};\n")
    out.append("    default:\n        return -1;\n    }\n}\n")
    return "".join(out)


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    reader_py, tsv, out_header, out_source = argv[1:]
    reader = load_reader(reader_py)
    try:
        rows = reader.read_atom_types(tsv)
        counts, by_definition = fixed_counts(len(rows))
        kinds = node_kinds()
        preds = predicates(rows)
    except (GenError, reader.TableError) as e:
        sys.stderr.write(f"gnx_kelt_wys_types_gen.py: {e}\n")
        return 1
    reader.write_if_changed(out_header, header(rows, preds))
    reader.write_if_changed(out_source, source(rows, preds, counts, by_definition, kinds, os.path.basename(out_header)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
