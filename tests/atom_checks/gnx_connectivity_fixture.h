#pragma once
// A fixture for the connectivity checks: a named atom built as loading builds
// it, its inputs each driven, tied to VCC or GND, or left open, its outputs
// with or without a reader, run through the connectivity entry; what was
// posted (ids and arguments) and the debug lines of level 2 read back.

#include "gnx_memory_legality_fixture.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_test_atom_interface.h"
#include "gnx_test_connections.h"

#include <orvo_messages/msg_log.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace gnx_connectivity_test {

// How an input is connected.
using HOW = gnx_test::CONNECTION;
using enum gnx_test::CONNECTION;

// One posted message: id and arguments.
using POSTED = gnx_memory_test::POSTED;

class ConnectivityFixture : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        msg_debug_set_level("GNX_KELT", 2);
    }

    // An atom of `type` named "top|cell" with a term per listed input and
    // output port (inputs given ABSENT get none), connected as given.
    template <class ATOM = GNX_KELT_WYSIWYG>
    ATOM* make(int type, const std::vector<std::pair<int, HOW>>& inputs, const std::vector<std::pair<int, bool>>& outputs,
               bool named_atom = true)
    {
        std::vector<DB_INPUT_PORT_TYPE> in;
        for (const auto& [port, how] : inputs)
            if (how != ABSENT) in.push_back(DB_INPUT_PORT_TYPE(port));
        std::vector<DB_OUTPUT_PORT_TYPE> out;
        for (const auto& [port, fans] : outputs) out.push_back(DB_OUTPUT_PORT_TYPE(port));
        ATOM* atom = adopt(gnx_test_make_loaded_atom_of<ATOM>(GNX_WYSIWYG_TYPE(type), in, out));
        if (named_atom) atom->set_instance_name(named("top|cell"));
        unsigned position = 0;
        for (const auto& [port, how] : inputs) {
            if (how == ABSENT) continue;
            connect(atom->get_input_term(position++), how);
        }
        for (std::size_t i = 0; i < outputs.size(); ++i)
            if (outputs[i].second) fanout_of(atom->get_output_term(unsigned(i)));
        return atom;
    }

    void connect(GNX_KELT_ITERM* iterm, HOW how)
    {
        gnx_test::connect(iterm, how, how == SIG ? loaded(3, {}, {9})->get_output_term(0) : nullptr, &m_parent,
                          m_interface);
    }

    static bool check(GNX_KELT_WYSIWYG* atom, int family = 0)
    {
        msg_log_clear();
        return GNX_KELT_WYS_CONNECTIVITY_LEGALITY::check_wys_param(atom, DEV_FAMILY_ENUM(family));
    }
    static GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL& visitor() { return GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::instance(); }

    static std::vector<POSTED> posted()
    {
        std::vector<POSTED> result;
        for (const MSG_LOG_RECORD& record : gnx_test::messages()) result.push_back({record.id, args_of(record)});
        return result;
    }
    static bool has_line(const std::string& text)
    {
        const std::vector<std::string> all = debug_texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    static GNX_KELT_ITERM* in(const GNX_KELT_WYSIWYG* atom, int port)
    {
        return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
    }
    // The state of an input: its HOW (ABSENT when missing).
    static HOW state(const GNX_KELT_WYSIWYG* atom, int port) { return gnx_test::state(in(atom, port)); }

    GNX_TEST_ATOM_INTERFACE m_interface;
    GNX_ATOM_ITERM m_parent{7};
};

}  // namespace gnx_connectivity_test
