#include "gnx_test_atoms.h"

GNX_KELT_WYSIWYG* gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs,
                                            const std::vector<DB_OUTPUT_PORT_TYPE>& outputs)
{
    auto* atom = new GNX_KELT_WYSIWYG();
    atom->set_kelt_type_for_loading(GNX_KELT_WYSIWYG::get_node_kind_of_type(type));
    atom->set_wysiwyg_type(type);
    for (unsigned i = 0; i < inputs.size(); ++i) atom->set_input_term(atom->create_input_term(inputs[i]), i);
    for (unsigned i = 0; i < outputs.size(); ++i)
        atom->set_output_term(atom->create_output_term(nullptr, outputs[i]), i);
    return atom;
}
