#pragma once
// Registration records of the earlier-family atom classes: each class's unit
// builds and destroys its record; gnx_kelt_earlier_pdb.cpp lists them by their
// seam rows of the registration table for the library's load routine.

void gnx_kelt_mac_mult_pdb_build();
void gnx_kelt_mac_mult_pdb_destroy();
void gnx_kelt_mac_out_pdb_build();
void gnx_kelt_mac_out_pdb_destroy();
void gnx_kelt_hssi_refclk_divider_pdb_build();
void gnx_kelt_hssi_refclk_divider_pdb_destroy();
void gnx_kelt_hssi_cmu_clock_divider_pdb_build();
void gnx_kelt_hssi_cmu_clock_divider_pdb_destroy();
void gnx_kelt_hssi_cmu_pdb_build();
void gnx_kelt_hssi_cmu_pdb_destroy();
void gnx_kelt_hssi_cmu_pll_pdb_build();
void gnx_kelt_hssi_cmu_pll_pdb_destroy();
void gnx_kelt_hssi_tx_pdb_build();
void gnx_kelt_hssi_tx_pdb_destroy();
void gnx_kelt_hssi_rx_pdb_build();
void gnx_kelt_hssi_rx_pdb_destroy();
void gnx_kelt_hssi_calibration_block_pdb_build();
void gnx_kelt_hssi_calibration_block_pdb_destroy();
void gnx_kelt_crcblock_pdb_build();
void gnx_kelt_crcblock_pdb_destroy();
void gnx_kelt_tsdblock_pdb_build();
void gnx_kelt_tsdblock_pdb_destroy();
void gnx_kelt_rublock_pdb_build();
void gnx_kelt_rublock_pdb_destroy();
void gnx_kelt_dll_pdb_build();
void gnx_kelt_dll_pdb_destroy();
void gnx_kelt_dvn_io_pdb_build();
void gnx_kelt_dvn_io_pdb_destroy();
void gnx_kelt_tolv_hip_pdb_build();
void gnx_kelt_tolv_hip_pdb_destroy();
