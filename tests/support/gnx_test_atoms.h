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

#include <string>
#include <vector>

GNX_KELT_WYSIWYG* gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs,
                                            const std::vector<DB_OUTPUT_PORT_TYPE>& outputs);

namespace gnx_test {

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
