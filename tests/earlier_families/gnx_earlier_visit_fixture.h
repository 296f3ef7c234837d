#pragma once
// The fixture of the earlier families' visitor operations: the process-wide
// visitors set as their entries set them (processing result true and the
// global namespace as current namespace, the holder visitor with a holder,
// the connectivity visitor legal), atoms built as loading builds them, with
// instance names and options, and the internal error of a call caught whole.

#include "../atoms/gnx_atom_fixture.h"

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_test_messages.h"
#include "wys_param_holder.h"

#include <orvo_devices/dev_family_manager.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_debug.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using EARLIER_OPTIONS = std::vector<std::pair<const char*, const char*>>;

class EarlierVisitFixture : public AtomFixture
{
protected:
    void SetUp() override
    {
        m_process.m_result = true;
        m_process.m_cap_inst = hdb_get_global_namespace();
        m_holder.m_ok = true;
        m_holder.m_param_holder = nullptr;
        m_connectivity.m_legal = true;
        msg_debug_set_level("GNX_KELT", 2);
    }
    void TearDown() override
    {
        m_process.m_cap_inst = nullptr;
        m_holder.m_param_holder = nullptr;
        AtomFixture::TearDown();
    }

    // An instance name of the global namespace with these options.
    static HDB_INSTANCE_NAME* named(const char* path, const EARLIER_OPTIONS& options)
    {
        HDB_INSTANCE_NAME* iname = name(path);
        for (const auto& [param, value] : options) iname->set_option(param, value);
        return iname;
    }
    // An atom of CLASS and type as loading builds it, with these terms (port
    // types) and, given a path, an instance name with options.
    template <class CLASS>
    CLASS* make(int type, const char* path = nullptr, const EARLIER_OPTIONS& options = {},
                const std::vector<int>& inputs = {}, const std::vector<int>& outputs = {})
    {
        std::vector<DB_INPUT_PORT_TYPE> in;
        for (int p : inputs) in.push_back(DB_INPUT_PORT_TYPE(p));
        std::vector<DB_OUTPUT_PORT_TYPE> out;
        for (int p : outputs) out.push_back(DB_OUTPUT_PORT_TYPE(p));
        CLASS* atom = adopt(gnx_test_make_loaded_atom_of<CLASS>(GNX_WYSIWYG_TYPE(type), in, out));
        if (path != nullptr) atom->set_instance_name(named(path, options));
        return atom;
    }

    static auto stop_of(const std::function<void()>& call) { return gnx_test::stop_of(call); }
    // The debug lines of the library written since the test began.
    static std::vector<std::string> debug_lines() { return gnx_test::debug_texts("GNX_KELT"); }
    static bool has_debug_line(const std::string& part)
    {
        for (const std::string& line : debug_lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    GNX_KELT_WYS_PROCESS_PARAM_IMPL& m_process = GNX_KELT_WYS_PROCESS_PARAM_IMPL::instance();
    GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL& m_holder = GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL::instance();
    GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL& m_connectivity = GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::instance();
};
