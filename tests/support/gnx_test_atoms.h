#pragma once
// Atoms for tests.
//
// Earlier-family atoms (types from 10000) are never built by type: they
// exist as loaded objects. gnx_test_make_loaded_atom builds one the way
// loading does: default constructor, then the stored fields (node kind,
// atom type), then the terms, each with its port type, in position order.
// gnx_test::param_row makes a parameter row of the atom vocabulary.

#include "gnx_kelt_wys_sys.h"

#include <orvo_atominfo/wys_info.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

GNX_KELT_WYSIWYG* gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs,
                                            const std::vector<DB_OUTPUT_PORT_TYPE>& outputs);

// The test access of the PLL atom's private construction steps.
struct GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS
{
    // The typed constructor's steps after the atom base: the parameter object
    // and the output terms of the atom's type.
    static void construct_for_type(GNX_KELT_WYSIWYG_DVN_PLL* pll) { pll->construct_for_type(); }
    static GNX_KELT_WYSIWYG_DVN_PLL_IMPL*& impl_slot(GNX_KELT_WYSIWYG_DVN_PLL* pll) { return pll->m_impl; }
};

// The same for an atom class of its own (loading's create callback uses the
// class's default constructor); the class's stored fields stay at their defaults.
// A PLL atom also gets the parameter object and output terms that a loaded
// file holds for its type (after `outputs`, which are normally empty).
template <class ATOM>
ATOM* gnx_test_make_loaded_atom_of(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs,
                                   const std::vector<DB_OUTPUT_PORT_TYPE>& outputs)
{
    auto* atom = new ATOM();
    atom->set_kelt_type_for_loading(GNX_KELT_WYSIWYG::get_node_kind_of_type(type));
    atom->set_wysiwyg_type(type);
    for (unsigned i = 0; i < inputs.size(); ++i) atom->set_input_term(atom->create_input_term(inputs[i]), i);
    for (unsigned i = 0; i < outputs.size(); ++i)
        atom->set_output_term(atom->create_output_term(nullptr, outputs[i]), i);
    if constexpr (std::is_same_v<ATOM, GNX_KELT_WYSIWYG_DVN_PLL>)
        GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS::construct_for_type(atom);
    return atom;
}

namespace gnx_test {

// Atom types for the transceiver's clock-side classes, whose own types are
// not given: numbers from 10000 that no family assigns, so that no test or
// stored file gives them the type of another atom.
constexpr int HSSI_REFCLK_DIVIDER_TYPE = 10520;
constexpr int HSSI_CMU_CLOCK_DIVIDER_TYPE = 10521;
constexpr int HSSI_CMU_TYPE = 10522;
constexpr int HSSI_CMU_PLL_TYPE = 10523;
constexpr int HSSI_CALIBRATION_TYPE = 10524;

// An earlier-family class is never built by type: its typed construction
// stops in the atom base, and so does cloning a loaded atom of it, which
// constructs by type. The clone slot stays empty.
void expect_construction_by_type_stops(const std::function<void()>& construct, GNX_KELT_NODE* loaded);

// One parameter row of the atom vocabulary.
inline WYS_PARAM_ROW param_row(const char* name, WYS_PARAM_TYPE id, WYS_PARAM_DATA_TYPE data_type,
                               std::vector<std::string> values = {}, const char* default_str = "", int default_int = 0,
                               int default_enum = -1)
{
    WYS_PARAM_ROW row;
    row.name = name;
    row.id = id;
    row.data_type = data_type;
    row.valid_values = std::move(values);
    row.default_str = default_str;
    row.default_int = default_int;
    row.default_enum_val = default_enum;
    return row;
}

}  // namespace gnx_test
