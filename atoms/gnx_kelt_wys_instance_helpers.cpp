// Child instance names, the summary messages of
// the parameter processing, restricted input ports and an I/O atom's
// operation mode.

#include "gnx_kelt_wys_instance_helpers.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_post.h>

#include <initializer_list>
#include <map>
#include <strings.h>
#include <utility>

// ---- child names and logical RAM names ----------------------------------------------------

HDB_INSTANCE_NAME* gnx_kelt_wys_find_or_create_child_instance_name(HDB_NAMESPACE* name_space, const char* text,
                                                                   HDB_INSTANCE_NAME* parent)
{
    GNX_KELT_ASSERT_TEXT(parent != nullptr, "parent");
    // A null namespace cannot be the parent's.
    GNX_KELT_ASSERT_TEXT(name_space != nullptr, "name_space == parent->get_namespace()");
    // The source component is fetched by its number from the namespace's components and is
    // attached only to a newly created name.
    HDB_SOURCE_COMPONENT* primitive = name_space->get_source_components().get_primitive(88);
    HDB_NAMESPACE* resolved = name_space->get_namespace();
    // The parent's namespace must equal the one the given namespace resolves to, which is also
    // where a new name is created.
    GNX_KELT_ASSERT_TEXT(resolved == parent->get_namespace(), "name_space == parent->get_namespace()");

    // An existing child named text is returned as it is; only a missing one is created, flagged as
    // a primitive name.
    if (HDB_INSTANCE_NAME* child = parent->find_in_children(text, 1)) return child;
    HDB_INSTANCE_NAME* return_name =
        resolved->create_normal_instance_name(text, primitive, nullptr, parent, HDB_INSTANCE_NAME_FLAG_PRIMITIVE, 0);
    GNX_KELT_ASSERT_TEXT(return_name != nullptr, "return_name");
    return return_name;
}

// ---- summary messages of the parameter processing ------------------------------------------

// The slots are the processing visitor's (atom_checks/gnx_kelt_wys_param_visitors.cpp).
void gnx_post_proc_param_msg()
{
    // Each slot is passed by reference so post_msg can empty it; the empty-content summary is
    // posted before the memory-initialisation one.
    MSG_POST*& empty_content = gnx_kelt_wys_empty_content_summary_msg();
    if (empty_content != nullptr) GNX_KELT_WYSIWYG::post_msg(&empty_content);
    MSG_POST*& mem_init = gnx_kelt_wys_mem_init_summary_msg();
    if (mem_init != nullptr) GNX_KELT_WYSIWYG::post_msg(&mem_init);
}

// ---- restricted input ports ---------------------------------------------------------------------

namespace {

using RESTRICTED_PORT_KEY = std::pair<GNX_WYSIWYG_TYPE, DB_INPUT_PORT_TYPE>;
using RESTRICTED_PORT_MAP = std::map<RESTRICTED_PORT_KEY, std::string>;

// Each entry expands to one key per listed port, all mapped to that entry's switch name.
RESTRICTED_PORT_MAP make_restricted_port_map()
{
    struct ENTRY
    {
        int type;
        std::initializer_list<int> ports;
        const char* ini;
    };
    const ENTRY entries[] = {
        {83, {732, 3618}, "ambrel_tsdblock_debug"},
        {72, {927, 925, 924, 3628, 3629, 3630, 3631, 3632, 3633, 926, 3406}, "kln_enable_zarlow_jtag_core_access"},
        {87, {3345, 3642, 3643}, "zarlow_dftblock_enable"},
    };
    RESTRICTED_PORT_MAP map;
    for (const ENTRY& entry : entries)
        for (int port : entry.ports)
            map.emplace(RESTRICTED_PORT_KEY(GNX_WYSIWYG_TYPE(entry.type), DB_INPUT_PORT_TYPE(port)), entry.ini);
    return map;
}

// Built by the library's load routine, read-only until its unload.
const RESTRICTED_PORT_MAP* s_restricted_ports = nullptr;

}  // namespace

void gnx_kelt_wys_build_restricted_ports()
{
    // Any earlier table is freed first, so building twice leaves only one.
    delete s_restricted_ports;
    s_restricted_ports = new RESTRICTED_PORT_MAP(make_restricted_port_map());
}

void gnx_kelt_wys_free_restricted_ports()
{
    delete s_restricted_ports;
    // Reset to null after freeing, so a later build starts from nothing.
    s_restricted_ports = nullptr;
}

bool gnx_kelt_wys_is_restricted_port(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port)
{
    // A level-2 debug line is printed only when the pair is found.
    if (s_restricted_ports->find(RESTRICTED_PORT_KEY(type, port)) == s_restricted_ports->end()) return false;
    gnx_kelt_debug_print(2, "GNX_KELT_WYS: found WYS restricted port (%s) of wys_type %s.", dsym_enum_to_string(port),
                         dsym_enum_to_string(type));
    return true;
}

std::string gnx_kelt_wys_get_restricted_port_ini(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port)
{
    auto it = s_restricted_ports->find(RESTRICTED_PORT_KEY(type, port));
    // Same lookup as gnx_kelt_wys_is_restricted_port, without the debug line.
    return it == s_restricted_ports->end() ? std::string() : it->second;
}

// ---- operation mode of I/O atoms ---------------------------------------------------------------

bool GNX_KELT_WYSIWYG::is_padio_op_mode_legal(GNX_IO_TYPE* io_type)
{
    // Maps the operation-mode option of the instance name, compared without case, to
    // bidirectional, input or output and returns true. An unknown value or a missing option leaves
    // io_type at input and posts an error, located at the instance's source when it has a location
    // schema.
    GNX_KELT_ASSERT_TEXT(io_type != nullptr, "rw_type != 0");
    *io_type = GNX_IO_INPUT;
    HDB_INSTANCE_NAME* iname = get_instance_name();
    GNX_KELT_ASSERT_TEXT(iname != nullptr, "iname != 0");

    MSG_E* error = nullptr;
    if (const HDB_OPTION* option = HDB_PARAMETER::get_option(iname, WYS_DV_OPERATION_MODE, 1)) {
        const char* value = option->get_value_str();
        if (strcasecmp(value, WYS_DV_OPERATION_MODE_VALUE_BIDIR) == 0) {
            *io_type = GNX_IO_BIDIR;
            return true;
        }
        if (strcasecmp(value, WYS_DV_OPERATION_MODE_VALUE_INPUT) == 0) {
            *io_type = GNX_IO_INPUT;
            return true;
        }
        if (strcasecmp(value, WYS_DV_OPERATION_MODE_VALUE_OUTPUT) == 0) {
            *io_type = GNX_IO_OUTPUT;
            return true;
        }
        error = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_io_invalid_op_mode(iname->get_unit_name(), value);
    } else {
        error = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_op_mode(iname->get_unit_name());
    }
    if (MSG_LOCATION_SCHEMA* schema = iname->get_msg_location_schema())
        error->add_location(schema->get_unmodified_source().str(), schema, iname->get_unit_name(), "");
    // The error is handed to post_msg through a MSG_POST slot and is not deleted here.
    MSG_POST* msg = error;
    post_msg(&msg);
    return false;
}
