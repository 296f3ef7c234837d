#pragma once
// The generic-atom tests' fixture over the small definition of
// gnx_generic_definitions.h, and the netlist of generic nodes that the stored
// form's tests and the model corpus share.

#include "gnx_generic_definitions.h"

#include <gtest/gtest.h>

#include <memory>

class GNX_KELT_HIERARCHY;

namespace gnx_generic_test {

class GenericFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acc = register_accessors();
        def = register_definition();
    }

    ACCESSORS acc;
    WYS_GENERIC_DEFINITION* def = nullptr;
};

using NODE_PTR = std::unique_ptr<GNX_KELT_GENERIC>;

// Attaches a new input (output) term of the node to the port with the literal.
GNX_KELT_ITERM* attach_in(GNX_KELT_GENERIC* node, const char* port, std::uint16_t literal);
GNX_KELT_OTERM* attach_out(GNX_KELT_GENERIC* node, const char* port, std::uint16_t literal);

// Two generic nodes added to the level's netlist, `bare` first: `full` (of
// `def`) with variable terms on both input ports and the output port, a
// fixed input driven by `bare`, and every parameter kind changed (a 33-bit
// vector among them); `bare` of `bare_def`, a definition without parameters,
// and without variable terms.
struct GENERIC_PAIR
{
    GNX_KELT_GENERIC* full = nullptr;
    GNX_KELT_GENERIC* bare = nullptr;
};
GENERIC_PAIR add_generic_pair(GNX_KELT_HIERARCHY* level, const ACCESSORS& acc, WYS_GENERIC_DEFINITION* def,
                              WYS_GENERIC_DEFINITION* bare_def);

// Every query of the original answers the same on the copy.
void expect_same_node(const GNX_KELT_GENERIC* original, const GNX_KELT_GENERIC* copy, const ACCESSORS& acc);

}  // namespace gnx_generic_test
