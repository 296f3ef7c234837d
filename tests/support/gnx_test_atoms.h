#pragma once
// Atoms for tests.
//
// Earlier-family atoms (types from 10000) are never built by type: they
// exist as loaded objects. gnx_test_make_loaded_atom builds one the way
// loading does: default constructor, then the stored fields (node kind,
// atom type), then the terms, each with its port type, in position order.

#include "gnx_kelt_wys_sys.h"

#include <vector>

GNX_KELT_WYSIWYG* gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs,
                                            const std::vector<DB_OUTPUT_PORT_TYPE>& outputs);
