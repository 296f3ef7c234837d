#include "gnx_kelt_earlier_pdb.h"

#include "gnx_kelt_pdb_load_slot.h"

namespace {

constexpr GNX_KELT_PDB_SEAM_STEP SEAM_STEPS[] = {
    {38, &gnx_kelt_cdr_rx_pdb_build, &gnx_kelt_cdr_rx_pdb_destroy},
    {39, &gnx_kelt_cdr_tx_pdb_build, &gnx_kelt_cdr_tx_pdb_destroy},
    {40, &gnx_kelt_cdr_xgm_pdb_build, &gnx_kelt_cdr_xgm_pdb_destroy},
    {41, &gnx_kelt_mac_mult_pdb_build, &gnx_kelt_mac_mult_pdb_destroy},
    {42, &gnx_kelt_mac_out_pdb_build, &gnx_kelt_mac_out_pdb_destroy},
    {44, &gnx_kelt_dvn_pll_pdb_build, &gnx_kelt_dvn_pll_pdb_destroy},
    {45, &gnx_kelt_dvn_pll_impl_pdb_build, &gnx_kelt_dvn_pll_impl_pdb_destroy},
    {54, &gnx_kelt_crcblock_pdb_build, &gnx_kelt_crcblock_pdb_destroy},
    {55, &gnx_kelt_tsdblock_pdb_build, &gnx_kelt_tsdblock_pdb_destroy},
    {56, &gnx_kelt_rublock_pdb_build, &gnx_kelt_rublock_pdb_destroy},
    {57, &gnx_kelt_dll_pdb_build, &gnx_kelt_dll_pdb_destroy},
    {58, &gnx_kelt_dvn_io_pdb_build, &gnx_kelt_dvn_io_pdb_destroy},
    {61, &gnx_kelt_tolv_hip_pdb_build, &gnx_kelt_tolv_hip_pdb_destroy},
    {64, &gnx_kelt_hssi_refclk_divider_pdb_build, &gnx_kelt_hssi_refclk_divider_pdb_destroy},
    {65, &gnx_kelt_hssi_cmu_clock_divider_pdb_build, &gnx_kelt_hssi_cmu_clock_divider_pdb_destroy},
    {66, &gnx_kelt_hssi_cmu_pdb_build, &gnx_kelt_hssi_cmu_pdb_destroy},
    {67, &gnx_kelt_hssi_cmu_pll_pdb_build, &gnx_kelt_hssi_cmu_pll_pdb_destroy},
    {68, &gnx_kelt_hssi_tx_pdb_build, &gnx_kelt_hssi_tx_pdb_destroy},
    {69, &gnx_kelt_hssi_rx_pdb_build, &gnx_kelt_hssi_rx_pdb_destroy},
    {70, &gnx_kelt_hssi_calibration_block_pdb_build, &gnx_kelt_hssi_calibration_block_pdb_destroy},
};

}  // namespace

std::span<const GNX_KELT_PDB_SEAM_STEP> gnx_kelt_pdb_seam_steps() { return SEAM_STEPS; }
