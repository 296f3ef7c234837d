#pragma once
// Fixture of the register-record tests: named registers, combinational
// chains and I/O nodes in the global namespace, a clean manager, and the
// debug channel of the library recorded.

#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_gates.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_sys.h"
#include "gnx_test_atoms.h"
#include "gnx_test_node.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class RegisterRecordsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
        msg_debug_set_level("GNX_KELT", 3);
    }
    void TearDown() override
    {
        m_nodes.clear();
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
    }

    static HDB_NAMESPACE* ns() { return hdb_get_global_namespace(); }
    static HDB_INSTANCE_NAME* name(const std::string& path) { return ns()->find_or_create_path(path); }
    static std::uint32_t id(const std::string& path) { return name(path)->get_id(); }
    static std::string path_of(std::uint32_t id) { return HDB_NAME_MGR::get_iname(id)->get_short_hpath(); }
    static std::vector<std::string> paths_of(const std::vector<std::uint32_t>& ids)
    {
        std::vector<std::string> paths;
        for (std::uint32_t i : ids) paths.push_back(path_of(i));
        return paths;
    }

    template <class T>
    T* keep(T* node)
    {
        m_nodes.emplace_back(node);
        return node;
    }
    // A D flip-flop whose output carries the name (null: unnamed).
    GNX_KELT_DFF* dff(const char* path) { return keep(new GNX_KELT_DFF(path ? name(path) : nullptr, true)); }
    // A device atom of `type` (89: a flip-flop, 3: a combinational cell)
    // built as loading builds it, with outputs of the given port types; every
    // output carries the name.
    GNX_KELT_WYSIWYG* atom(const char* path, int type, const std::vector<int>& outputs)
    {
        std::vector<DB_OUTPUT_PORT_TYPE> out;
        for (int p : outputs) out.push_back(DB_OUTPUT_PORT_TYPE(p));
        GNX_KELT_WYSIWYG* a = keep(gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(type), {DB_INPUT_PORT_TYPE(20)}, out));
        a->update_debug_number();  // loading restores it; the walks key nodes by it
        a->set_instance_name(name(path));
        for (GNX_KELT_OTERM* o : a->oterms()) o->set_instance_name(name(path));
        return a;
    }
    // A combinational node with `inputs` fixed input slots and one output.
    GNX_TEST_NODE* comb(const std::string& path, unsigned inputs = 1)
    {
        return keep(new GNX_TEST_NODE(inputs, 1, GNX_KELT_TYPE_COMB, name(path)));
    }
    // An I/O node (kind 3) with one input and one output.
    GNX_TEST_NODE* io(const std::string& path) { return keep(new GNX_TEST_NODE(1, 1, GNX_KELT_TYPE_IO, name(path))); }

    // Drives input `position` of `node` with the first output of `source`
    // (a constant VCC when null).
    static void connect(GNX_KELT_NODE* node, unsigned position, GNX_KELT_NODE* source)
    {
        node->add_ordered_fanin_by_index(position, 0, false, source, 0, 0);
    }
    // source -> c1 -> ... -> cn -> returned last node (source when n is 0).
    GNX_KELT_NODE* chain(GNX_KELT_NODE* source, int n, const std::string& prefix)
    {
        GNX_KELT_NODE* last = source;
        for (int i = 1; i <= n; ++i) {
            GNX_KELT_NODE* c = comb("top|" + prefix + std::to_string(i));
            connect(c, 0, last);
            last = c;
        }
        return last;
    }

    static std::vector<std::string> debug_lines()
    {
        std::vector<std::string> lines;
        for (const MSG_DEBUG_LINE& line : msg_debug_lines("GNX_KELT")) lines.push_back(line.text);
        return lines;
    }

    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
};
