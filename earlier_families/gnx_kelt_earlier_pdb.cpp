#include "gnx_kelt_earlier_pdb.h"

#include "gnx_kelt_pdb_load_slot.h"

namespace {

constexpr GNX_KELT_PDB_SEAM_STEP SEAM_STEPS[] = {
    {41, &gnx_kelt_mac_mult_pdb_build, &gnx_kelt_mac_mult_pdb_destroy},
    {42, &gnx_kelt_mac_out_pdb_build, &gnx_kelt_mac_out_pdb_destroy},
};

}  // namespace

std::span<const GNX_KELT_PDB_SEAM_STEP> gnx_kelt_pdb_seam_steps() { return SEAM_STEPS; }
