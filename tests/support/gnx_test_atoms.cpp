/*
 * Builds loaded atoms of the base atom class and checks that typed construction of an
 * earlier-family class, and cloning a loaded atom of it, stops with an internal error.
 */
#include "gnx_test_atoms.h"

#include "gnx_test_support.h"

#include <gtest/gtest.h>

GNX_KELT_WYSIWYG* gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs,
                                            const std::vector<DB_OUTPUT_PORT_TYPE>& outputs)
{
    return gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG>(type, inputs, outputs);
}

namespace gnx_test {

void expect_construction_by_type_stops(const std::function<void()>& construct, GNX_KELT_NODE* loaded)
{
    EXPECT_INTERNAL_ERROR_TEXT(construct(), "Unrecognized wysiwyg type.");
    // Starts null so the check below shows that the failed clone never filled the slot.
    GNX_KELT_NODE* copy = nullptr;
    EXPECT_INTERNAL_ERROR_TEXT(loaded->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED),
                               "Unrecognized wysiwyg type.");
    EXPECT_EQ(copy, nullptr);
}

}  // namespace gnx_test
