#pragma once
// Registration records of the earlier-family atom classes: each class's unit
// builds and destroys its record; gnx_kelt_earlier_pdb.cpp lists them by their
// seam rows of the registration table for the library's load routine.

void gnx_kelt_mac_mult_pdb_build();
void gnx_kelt_mac_mult_pdb_destroy();
void gnx_kelt_mac_out_pdb_build();
void gnx_kelt_mac_out_pdb_destroy();
