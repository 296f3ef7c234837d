#pragma once
// Earlier-family atoms: the device atoms of earlier device families, which
// exist only as loaded objects.
//
// WHAT IT IS
//   An earlier-family atom is a GNX_KELT_WYSIWYG (gnx_kelt_wys_sys.h) of an
//   atom type from 10000. Unlike the current types (0 .. 496, one class for
//   most), each kind of earlier-family block has a class of its own that holds
//   its settings as plain stored members: the DSP multiplier and output block,
//   the transceiver channel (receiver, transmitter, XGMII block), the
//   configuration blocks (CRC, temperature sensing, remote update), the DLL,
//   the I/O element, the hard-IP block, the transceiver clock side (reference
//   clock divider, clock unit, its clock divider and PLL, calibration block)
//   and channels, and the PLL (atoms/gnx_kelt_wys_dvn_pll.h, whose parameter
//   object is stored with it). The types the library's classes name are the
//   table platform/orvo_devsymbols/earlier_atom_types.tsv: each row becomes a
//   constant of GNX_WYSIWYG_TYPE; rows are only ever appended.
//
// HOW ONE COMES INTO BEING
//   Only by loading a model file. Loading creates the class's object with its
//   default constructor (every stored member at its "loaded" start value),
//   then reads the atom part, the terms and the stored fields. The typed
//   constructors exist for the shape of the class but stop in the atom base
//   ("Unrecognized wysiwyg type."), and so does clone_node, which constructs
//   by type: the atom base knows the port counts of current types only, and
//   an earlier-family atom built by type would have none of the terms a
//   loaded one has. Nothing dispatches an earlier-family atom to a visitor
//   ("Unsupported WYSIWYG!"); the entries that would answer false instead.
//   Tests build one as loading does with gnx_test_make_loaded_atom_of<CLASS>
//   (tests/support/gnx_test_atoms.h): default constructor, node kind, atom
//   type, then terms; each class's test access (tests/earlier_families/
//   gnx_*_test_access.h) reaches the typed constructors' later steps.
//
// READING AND CHANGING ONE
//   checked_cast / gnx_kelt_node_as<CLASS>(node) gives the class or null.
//   Stored members have inline accessors made from their field table: no
//   accessor checks, marks the atom dirty or posts. A flag setter keeps the
//   low bit of its argument.
//
// STORED FIELDS: ONE FORM
//   Every class's stored members are rows of a field table in the one form of
//   atoms/gnx_kelt_field_table.h: X(tag, member, kind, ctype, loaded, typed,
//   getter, setter). The same rows make the members, both start values, the
//   accessors, the clone copy, the comparison and the stored form; each table
//   is checked at build time (tags unique and in the class's range, names
//   unique, kinds known). A few members are not plain and sit between the
//   tables in stored order: the transceiver clock unit's maps, the clock
//   unit PLL's input periods, the flag sets and the receiver's texts
//   (gnx_kelt_wys_hssi.h).
//   Adding a stored field to a class is one row in its table, at its place
//   in stored order with the next free tag; nothing else changes.
//
// ONE LIST FOR STORAGE
//   gnx_kelt_earlier_classes.h names each class once: row in the registration
//   order, class, stem, class id, line, type set. From it
//   gnx_kelt_earlier_pdb.cpp makes the class records, their build and
//   destroy steps (which the library's load routine runs at their rows,
//   between the rows of persist/gnx_kelt_pdb_classes.h) and the type check.
//   A class's serializer (GNX_KELT_EARLIER_PDB_SERIALIZER, in its unit's
//   _pdb.cpp) writes the atom part, then its field tables.
//
// INVARIANTS (held at load: a file that breaks one fails its load)
//   Class against type: a loaded atom's type is one of its class's type set
//   (the list's last column; is_type_of_class answers the same for the
//   configuration blocks and the DLL).
//   Owned records: the PLL atom owns its parameter object, present after a
//   load, with the counts and vector lengths of its type; the hard-IP atom
//   only refers to its description record, which orvo_netbase owns.
//   Fixed lengths: the clock unit PLL holds exactly eight input periods; the
//   flag sets hold their class's number of flags.
//
// WHICH FILE HOLDS WHAT
//   gnx_kelt_earlier_classes.h      the class list for storage
//   gnx_kelt_earlier_pdb.h/.cpp     records, hooks, type check, the serializer form
//   gnx_kelt_wys_cdr.h/.cpp         transceiver channel classes (+ _fields.h, _pdb.cpp)
//   gnx_kelt_wys_cdr_visit_process.cpp  their processing and legality visits
//   gnx_kelt_wys_config_block.h/.cpp    CRC, temperature-sensing, remote-update blocks
//   gnx_kelt_wys_dll.h/.cpp         the DLL
//   gnx_kelt_wys_dvn_io.h/.cpp      the I/O element
//   gnx_kelt_wys_settings_fields.h  field tables of those five; _settings_pdb.cpp
//                                   their stored forms and the hard-IP atom's;
//                                   _settings_define.h their shared definitions
//   gnx_kelt_wys_tolv_hip.h/.cpp    the hard-IP block
//   gnx_kelt_wys_tolv_hip_visit_param.cpp  its legality and processing visits
//   gnx_kelt_wys_hssi.h/.cpp        transceiver clock side and channels (+ _fields.h, _pdb.cpp)
//   gnx_kelt_wys_mac.h              DSP multiplier and output block (+ _fields.h, _pdb.cpp)
//   gnx_kelt_wys_mac_mult.cpp       the multiplier
//   gnx_kelt_wys_mac_out.cpp        the output block: construction, widths, registers
//   gnx_kelt_wys_mac_out_settings.cpp  the output block's flags, settings, queries
//   gnx_kelt_wys_mac_fix_up.cpp     both classes' fix-ups
//   gnx_kelt_wys_mac_passes.cpp     the DSP restructuring passes over a netlist
//   gnx_kelt_wys_mac_unit.h         what the DSP units share (theirs only)
//   gnx_kelt_wys_dvn_pll_pdb.cpp    the PLL's stored form and load check (class in atoms/)
//
// WHERE NEW OPERATIONS GO
//   The earlier-family visitor operations (processing, connectivity, legality,
//   conversion) are members of the check visitors of atom_checks/. Their
//   dispatch is an X-macro table in atom_checks/, beside the visitor class
//   it extends; their mechanical bodies are defined here, in flat files, one
//   per family unit (gnx_kelt_wys_dvn..., gnx_kelt_wys_tolv...,
//   gnx_kelt_wys_pendraii...), whose name and opening comment say which
//   visitor operations they hold. Operations on one class's atoms that are
//   not a family's go in gnx_kelt_wys_<class>_visit_<operation>.cpp. A file
//   that grows past 800 lines is split by class or by family of operations,
//   or says in its opening comment why it stays whole. A family's legality
//   unit split by atom kind keeps its table's bodies in
//   gnx_kelt_wys_add_<family>.cpp and names each other part for its
//   operations (gnx_kelt_wys_dvn_ram_legality.cpp); every part reports the
//   unit's name, which gnx_kelt_wys_add_<family>_unit.h holds. What the
//   conversions share with a family's checks has a unit of its own
//   (gnx_kelt_wys_pll_terms.h, gnx_kelt_wys_instance_params.h; the
//   cutting of connections beside gnx_kelt_wys_float_input in
//   gnx_kelt_wys_legality_frame.h).

#include "gnx_kelt_earlier_classes.h"
#include "gnx_kelt_wys_cdr.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_hssi.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_tolv_hip.h"
