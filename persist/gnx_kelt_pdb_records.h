#pragma once
// Records of the persistence unit that are not members of their classes: the
// private registrations of four small records with their free serializers,
// and the two registered containers that a netlist and a hierarchy level
// store through pointers.

#include "gnx_atom_synth_data.h"
#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_netlist.h"

#include <orvo_persist/pdb_segment.h>

const PDB_THUNK_INFO* gnx_kelt_pdb_compatible_registers_info_thunk();
const PDB_THUNK_INFO* gnx_kelt_pdb_high_speed_register_thunk();
const PDB_THUNK_INFO* gnx_kelt_pdb_mast_report_thunk();
const PDB_THUNK_INFO* gnx_kelt_pdb_atom_synth_data_thunk();

void gnx_kelt_pdb_serialize(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_KELT_COMPATIBLE_REGISTERS_INFO& info);
void gnx_kelt_pdb_serialize(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_KELT_HIGH_SPEED_REGISTER& reg);
void gnx_kelt_pdb_serialize(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_KELT_MAST_REPORT& report);
void gnx_kelt_pdb_serialize(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_ATOM_SYNTH_DATA& data);

// The list of state machines (behind m_machine_list) and the map of
// high-speed registers (behind m_high_speed_registers): class id 0 each.
const PDB_THUNK_INFO* gnx_kelt_pdb_machine_list_thunk();
const PDB_THUNK_INFO* gnx_kelt_pdb_high_speed_map_thunk();
void gnx_kelt_pdb_serialize_machine_list(PDB_SEGMENT& seg, void* list);
void gnx_kelt_pdb_serialize_high_speed_map(PDB_SEGMENT& seg, void* map);
