#include "gnx_test_atoms.h"

GNX_KELT_WYSIWYG* gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs,
                                            const std::vector<DB_OUTPUT_PORT_TYPE>& outputs)
{
    return gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG>(type, inputs, outputs);
}
