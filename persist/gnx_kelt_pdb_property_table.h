#pragma once
// The stored form of the typed property table (a dynamic atom's parameters):
// the key-to-type map, the fixed type signature, then the six value maps in
// type order. A load checks the signature against its own constants (never
// against this build's type sizes, so files do not depend on the compiler)
// and that the key-to-type map and the value maps hold the same keys; any
// difference fails the load.

#include "gnx_property_table_sys.h"

#include <orvo_persist/pdb_segment.h>

// The owner sets the table's field name and tag first.
void gnx_pdb_property_table(PDB_SEGMENT& seg, GNX_PROPERTY_TABLE& table);
// A value of type index 5. Storing an empty array ends the save ("size > 0").
void gnx_pdb_counted_byte_array(PDB_SEGMENT& seg, GNX_COUNTED_BYTE_ARRAY& value);
// A key of any of the seven maps.
void gnx_pdb_property_key(PDB_SEGMENT& seg, GNX_PROPERTY_KEY& key);
