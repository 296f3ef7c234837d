#pragma once
// A fixture for the processing of logic cells, modules and flip-flops: atoms
// as loading makes them, named, with options on their instance names, run
// through the processing step alone.

#include "gnx_param_check_fixture.h"

#include <initializer_list>
#include <vector>

class CellProcess : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        processing().m_result = true;
        processing().m_cap_inst = &m_cap;
        msg_debug_set_level("GNX_KELT", 2);
    }
    // An atom as loading makes it, with these terms and an instance name carrying these options.
    GNX_KELT_WYSIWYG* made(int type, const std::vector<int>& inputs, const std::vector<int>& outputs,
                           const std::map<std::string, std::string>& options, const char* path = "top|cell")
    {
        GNX_KELT_WYSIWYG* a = loaded(type, inputs, outputs);
        HDB_INSTANCE_NAME* iname = named(path);
        iname->clear_options();
        for (const auto& [option, value] : options) iname->set_option(option, value);
        a->set_instance_name_id(iname->get_id());
        return a;
    }
    bool process(GNX_KELT_WYSIWYG* a)
    {
        msg_log_clear();
        msg_debug_clear();
        return GNX_KELT_WYS_PROCESS_PARAM::process_parameters(a, &m_cap);
    }
    static GNX_KELT_ITERM* in(GNX_KELT_WYSIWYG* a, int port) { return a->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); }
    static GNX_KELT_OTERM* out(GNX_KELT_WYSIWYG* a, int port)
    {
        return a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
    }
    GNX_KELT_OTERM* signal() { return loaded(3, {}, {9})->get_output_term(0); }
    void drive(GNX_KELT_WYSIWYG* a, const std::vector<int>& ports)
    {
        for (int p : ports) in(a, p)->insert_fanin(signal());
    }
    // Which of these mode bits the atom has set, in the order given.
    static std::vector<int> bits_of(const GNX_KELT_WYSIWYG* a, std::initializer_list<int> bits)
    {
        std::vector<int> set;
        for (int b : bits)
            if (a->mode_is_set(b)) set.push_back(b);
        return set;
    }

    HDB_NAMESPACE m_cap{"cap"};
};
