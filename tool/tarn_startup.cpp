/*
 * Sets the module up at program start through namespace-scope constants, which in one translation
 * unit are initialized in their declaration order. The message ids and post types are copied into
 * two parallel vectors from the same registered list, so index i of each describes the same
 * message. The registrar is handed their buffers, so both vectors must be declared before it.
 * Registering the Tcl package comes last and also installs the exit hook.
 */
#include "tarn_framework.h"

#include <orvo_common/gen_tool_util.h>
#include <orvo_memory/mem_segment.h>
#include <orvo_tclcmds/btcl_package.h>

#include <tcl.h>

#include <cstdlib>
#include <vector>

namespace {

void unload_package_at_exit()
{
    // The package is unloaded at exit only when gen_get_is_qt reports true; otherwise the hook
    // does nothing.
    if (gen_get_is_qt()) Dbm_Unload(nullptr);
}

std::vector<std::uint32_t> registered_ids()
{
    std::vector<std::uint32_t> ids;
    for (const auto& entry : tarn_registered_message_ids()) ids.push_back(entry.id);
    return ids;
}

std::vector<MSG_POST_TYPE> registered_types()
{
    std::vector<MSG_POST_TYPE> types;
    for (const auto& entry : tarn_registered_message_ids()) types.push_back(entry.type);
    return types;
}

bool register_tcl_package()
{
    // A static package is declared only when Tcl libraries are not loaded dynamically; the exit
    // hook is installed either way.
    if (!btcl_is_dynamically_loading()) Tcl_StaticPackage(nullptr, "Dbm", Dbm_Init, nullptr);
    std::atexit(unload_package_at_exit);
    return true;
}

// Start-up, in this order: the memory module, the message ids, the Tcl package.
const MEM_INITIALIZER s_memory_module("TARN");
const std::vector<std::uint32_t> s_message_ids = registered_ids();
const std::vector<MSG_POST_TYPE> s_message_types = registered_types();
const MSG_ID_REGISTRAR s_message_registrar(s_message_ids.data(), s_message_types.data(), s_message_ids.size());
const bool s_tcl_package_registered = register_tcl_package();

}  // namespace
