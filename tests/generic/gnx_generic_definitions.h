#pragma once
// A small generic-atom definition for the tests and the model fuzz entry:
// input ports "a" and "b", output port "y", and one parameter of each kind
// with its default.

#include "gnx_kelt_generic.h"

namespace gnx_generic_test {

struct ACCESSORS
{
    DYN_ENUM bits, mode, enable, count, unknown;
};

// Registers the enumerations the definition uses and returns the accessors.
ACCESSORS register_accessors();

// Registers the definition (name "gen2x1" by default); without params its parameter list is empty.
WYS_GENERIC_DEFINITION* register_definition(const char* name = "gen2x1", bool with_params = true);

// The default bit vector of "bits": 33 bits, bit 0 and bit 32 set.
ZOL_BOOL_VECTOR default_bits();

}  // namespace gnx_generic_test
