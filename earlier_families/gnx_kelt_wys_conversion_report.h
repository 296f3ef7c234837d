#pragma once
// How a conversion between device families names the old atom in its
// messages, and its reports of the parameters and ports the target family
// does not support: one error per kind, each unsupported item a sub-message,
// all located at the old atom.

#include "gnx_kelt_wysiwyg.h"

#include <string>
#include <vector>

// The short path of the old atom's instance name, or its unit name when the
// path is empty. Internal errors "old_wys != 0", "iname != 0".
std::string gnx_kelt_wys_conversion_message_name(const GNX_KELT_WYSIWYG* old_wys);

// Posts, through GNX_KELT_WYSIWYG::post_msg, error 14290 (the message name)
// with one sub-message 14291 per parameter name, in the order given; the
// error and each sub-message carry the old atom's locations. An empty list
// posts nothing. Internal errors as for the message name.
void gnx_kelt_wys_report_unsupported_params(GNX_KELT_WYSIWYG* old_wys, const std::vector<std::string>& params);
// The same for ports: error 14292 with one sub-message 14293 per port name.
void gnx_kelt_wys_report_unsupported_ports(GNX_KELT_WYSIWYG* old_wys, const std::vector<std::string>& ports);
