#pragma once
// A fixture for the parameter checks: named atoms whose instance names carry
// options and a source location, and vocabulary rows of the kinds the checks
// read (enumerated values with mode bits, hidden parameters).

#include "../atoms/gnx_atom_fixture.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_test_messages.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_post.h>
#include <orvo_typemap/dbs_translator.h>

#include <map>
#include <string>
#include <vector>

// An enumerated parameter: its legal values with their mode bits.
inline WYS_PARAM_ROW enum_row(const char* name, int id, std::vector<WYS_LEGAL_VALUE> legal,
                              const char* default_str = "")
{
    WYS_PARAM_ROW row = gnx_test::param_row(name, WYS_PARAM_TYPE(id), WYS_PARAM_DATA_STRING, {}, default_str);
    row.legal_values = std::move(legal);
    return row;
}

// A parameter whose values the holder checks against `valid`.
inline WYS_PARAM_ROW valid_row(const char* name, int id, std::vector<std::string> valid, const char* default_str,
                               const char* desc = "")
{
    WYS_PARAM_ROW row = gnx_test::param_row(name, WYS_PARAM_TYPE(id), WYS_PARAM_DATA_STRING, std::move(valid),
                                            default_str);
    row.valid_value_desc = desc;
    return row;
}

inline WYS_PARAM_ROW hidden(WYS_PARAM_ROW row, const char* ini)
{
    row.hidden = true;
    row.hidden_ini_name = ini;
    return row;
}

class ParamCheckFixture : public AtomFixture
{
protected:
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }

    // An instance name with a source location and these options.
    HDB_INSTANCE_NAME* named(const char* path, const std::map<std::string, std::string>& options = {})
    {
        HDB_INSTANCE_NAME* iname = name(path);
        iname->set_msg_location_schema(&m_schema);
        for (const auto& [option, value] : options) iname->set_option(option, value);
        return iname;
    }
    // A generic atom of the type (its atom definition made when it has none).
    GNX_KELT_WYSIWYG_GENERIC* generic(int type, HDB_INSTANCE_NAME* iname)
    {
        DBS_TRANSLATOR translator;
        define(translator.get_debug_string_name(GNX_WYSIWYG_TYPE(type)), 0, 0);
        return adopt(new GNX_KELT_WYSIWYG_GENERIC(iname, GNX_WYSIWYG_TYPE(type)));
    }

    static GNX_KELT_WYS_PARAM_LEGALITY_IMPL& legality() { return GNX_KELT_WYS_PARAM_LEGALITY_IMPL::instance(); }
    static GNX_KELT_WYS_PROCESS_PARAM_IMPL& processing() { return GNX_KELT_WYS_PROCESS_PARAM_IMPL::instance(); }

    static std::vector<std::string> args_of(const MSG_LOG_RECORD& record)
    {
        std::vector<std::string> args;
        for (const MSG_ARG& arg : record.args) args.push_back(arg.to_string());
        return args;
    }
    static std::vector<std::string> debug_texts() { return gnx_test::debug_texts("GNX_KELT"); }

    MSG_LOCATION_SCHEMA m_schema{"design.v:12"};
};
