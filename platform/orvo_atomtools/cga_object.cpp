/*
 * Defines the root class's abstract registration thunk, keyed by CGA_OBJECT_CLASS_ID.
 */
#include <orvo_atomtools/cga_object.h>

PDB_ABSTRACT_CLASS_THUNK<CGA_OBJECT> CGA_OBJECT::s_thunk(&CGA_OBJECT::s_thunk, CGA_OBJECT_CLASS_ID, "CGA", "cga_object",
                                                         __LINE__);
