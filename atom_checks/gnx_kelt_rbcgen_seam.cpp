// TEMPORARY: stands in for the rule-based checks until they are merged;
// delete this file then. Every atom passes.

#include "gnx_kelt_rbcgen.h"

bool gnx_kelt_rbcgen_check_params(GNX_KELT_WYSIWYG*) { return true; }
