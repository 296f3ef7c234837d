/*
 * Keeps the project folder, project name and revision name a run works on, plus the compiled
 * hierarchy pointer. That pointer doubles as the revision's option interface.
 */
#include "orvo_compiler/cmp_facade.h"

#include <orvo_hierarchy/hdb_namespace.h>

CMP_FACADE::CMP_FACADE(std::string project_directory, std::string project_name, std::string revision_name)
    : m_project_directory(std::move(project_directory)),
      m_project_name(std::move(project_name)),
      m_revision_name(std::move(revision_name))
{
}

HDB_OPTION_INTERFACE* CMP_FACADE::get_option_interface() const
{
    // The conversion from HDB_NAMESPACE needs the full class from hdb_namespace.h; it gives null
    // before a load.
    return m_cap_instance;
}

// The flags are ignored, and the facade never deletes the namespace it is given.
void CMP_FACADE::set_compiled_namespace(HDB_NAMESPACE* ns, int /*flags*/)
{
    m_cap_instance = ns;
}
