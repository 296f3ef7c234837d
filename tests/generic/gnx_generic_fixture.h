#pragma once
// A small generic-atom definition for the tests: input ports "a" and "b",
// output port "y", and one parameter of each kind with its default.

#include "gnx_kelt_generic.h"

#include <gtest/gtest.h>

#include <memory>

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

class GenericFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acc = register_accessors();
        def = register_definition();
    }

    // Attaches a new input (output) term of the node to the port with the literal.
    GNX_KELT_ITERM* attach_in(GNX_KELT_GENERIC* node, const char* port, std::uint16_t literal)
    {
        GNX_KELT_ITERM* term = node->create_input_term(DB_GENERIC_IN);
        node->set_input_term_by_type(term, WYS_PORT_NAME(port), literal);
        return term;
    }
    GNX_KELT_OTERM* attach_out(GNX_KELT_GENERIC* node, const char* port, std::uint16_t literal)
    {
        GNX_KELT_OTERM* term = node->create_output_term(DB_GENERIC_OUT);
        node->set_output_term_by_type(term, WYS_PORT_NAME(port), literal);
        return term;
    }

    ACCESSORS acc;
    WYS_GENERIC_DEFINITION* def = nullptr;
};

using NODE_PTR = std::unique_ptr<GNX_KELT_GENERIC>;

}  // namespace gnx_generic_test
