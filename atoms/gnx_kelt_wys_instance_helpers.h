#pragma once
// Small services shared by the atom code and its callers: child instance
// names (the lists of logical RAM names are the design context's,
// gnx_kelt_design_context.h), the two summary messages of the
// parameter processing, restricted input ports, and tying unconnected atom
// inputs to their default values. Recording a stuck register is the records'
// (gnx_kelt_stuck_records.h).

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>

#include "gnx_kelt_design_context.h"

#include <string>

class GNX_KELT_OTERM;
class MSG_POST;
class GNX_KELT_WYSIWYG;
class HDB_INSTANCE_NAME;
class HDB_NAMESPACE;

// The child of `parent` named `text`, created (as a primitive name) when missing.
HDB_INSTANCE_NAME* gnx_kelt_wys_find_or_create_child_instance_name(HDB_NAMESPACE* name_space, const char* text,
                                                                   HDB_INSTANCE_NAME* parent);

// The two summary messages that the parameter processing collects across all
// atoms of the process: null until the processing creates one on first need
// and adds sub-messages to it; the slot owns what it holds, and what is still
// pending at unload is freed, never posted. The first gathers the memories
// initialised from parameters, the second the read-only memories without
// contents. The slots belong to the parameter-processing visitor, which
// defines these accessors (atom_checks/gnx_kelt_wys_param_visitors.cpp).
MSG_POST*& gnx_kelt_wys_mem_init_summary_msg();
MSG_POST*& gnx_kelt_wys_empty_content_summary_msg();

// Posts the second, then the first pending summary message (each through
// GNX_KELT_WYSIWYG::post_msg, which empties its slot); empty slots are skipped.
void gnx_post_proc_param_msg();

// Input ports of some atom types may only be used while a switch is on.
bool gnx_kelt_wys_is_restricted_port(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port);
// The restricted-port table, built and freed by the library's load routine
// (persist/gnx_kelt_load.h).
void gnx_kelt_wys_build_restricted_ports();
void gnx_kelt_wys_free_restricted_ports();
// The switch of a restricted port; "" for any other port.
std::string gnx_kelt_wys_get_restricted_port_ini(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port);

// Ties the atom's unconnected inputs to their default values; false when
// ports that must be connected are not, or restricted ports are used while
// their switch is off (both reported as errors).
bool gnx_kelt_set_input_port_default_for_wysiwyg(GNX_KELT_WYSIWYG* atom);
