#pragma once
// The test-only parameter check of the earlier transceiver atoms, exported
// for the legality operations of those atoms and the receiver's processing.

class GNX_KELT_WYSIWYG;

// True when the atom uses none of the `count` parameters names[i]. A
// parameter is in use when the atom's instance carries its option and, where
// values[i] is not null, the option's text equals values[i] in any letter
// case. Each one in use posts 14019 (unit name, parameter name) with the
// atom's locations. A count of 0 or less answers true without a lookup; a
// null name array with a positive count is an internal error.
bool gnx_kelt_check_hidden_params(GNX_KELT_WYSIWYG* atom, const char* const* names, const char* const* values,
                                  int count);
