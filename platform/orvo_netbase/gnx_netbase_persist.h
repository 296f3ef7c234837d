#pragma once
// Stored forms of the compiler-database base types. Each serializer works in
// both directions on the segment it is handed; the caller sets the member's
// field name and tag first:
//
//   seg.set_field("m_lut_mask", 361);
//   pdb_serialize_lutmask(seg, m_lut_mask);
//
//   GNX_LUTMASK          input count (byte), table (u64)
//   GNX_WYSIWYG_MODE     bit count (192), six 32-bit words
//   GNX_XRAM_MODE        the three widths, dual-port flag, block, output-registered
//                        flag, RAM content text
//   GNX_HIERARCHY_BASE   bracketed with GNX_HIERARCHY_BASE::s_thunk: the instance-name id
//
// A stored value that the type cannot hold (more than six inputs, table rows
// beyond the input count, another bit count, an unknown block) fails the load.

#include <orvo_netbase/gnx_hierarchy_base.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_netbase/gnx_wysiwyg_mode.h>
#include <orvo_netbase/gnx_xram_mode.h>
#include <orvo_persist/pdb_segment.h>

void pdb_serialize_lutmask(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, GNX_LUTMASK& mask);
void pdb_serialize_wysiwyg_mode(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, GNX_WYSIWYG_MODE& mode);
void pdb_serialize_xram_mode(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, GNX_XRAM_MODE& mode);
// The same as level << seg.
void pdb_serialize_hierarchy_base(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg, GNX_HIERARCHY_BASE& level);

// Registration values of GNX_HIERARCHY_BASE.
constexpr std::uint32_t GNX_HIERARCHY_BASE_CLASS_ID = 0x4742A5E0;
