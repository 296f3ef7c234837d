/*
 * Resolves a node's instance name through its namespace and name id for gate clones; null without
 * a namespace.
 */
#include "gnx_kelt_gate_common.h"

#include "gnx_kelt_names.h"

#include <orvo_hierarchy/hdb_namespace.h>

const HDB_INSTANCE_NAME* gnx_kelt_gate_clone_name(const GNX_KELT_NODE* node)
{
    HDB_NAMESPACE* ns = gnx_kelt_get_namespace_for_node(node);
    return ns ? ns->get_instance_name(node->get_instance_name_id()) : nullptr;
}
