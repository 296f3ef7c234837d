/*
 * insert_child sets the child's parent. remove_child clears the parent only while it still points
 * to this level.
 */
#include "gnx_hierarchy_base.h"

#include <algorithm>

void GNX_HIERARCHY_BASE::insert_child(GNX_HIERARCHY_BASE* child)
{
    if (child == nullptr) return;
    m_children.push_back(child);
    child->m_parent = this;
}

bool GNX_HIERARCHY_BASE::remove_child(GNX_HIERARCHY_BASE* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return false;
    m_children.erase(it);
    if (child->m_parent == this) child->m_parent = nullptr;
    return true;
}
