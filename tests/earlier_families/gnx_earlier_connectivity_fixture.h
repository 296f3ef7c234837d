#pragma once
// The earlier families' connectivity checks: the visitor fixture, atoms of a
// class and type with a named port map, input terms connected as the tests
// ask (gnx_test_connections.h) and outputs with readers, and what was posted.

#include "gnx_earlier_visit_fixture.h"
#include "gnx_legality_fixture.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_test_atom_interface.h"
#include "gnx_test_connections.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class EarlierConnectivityFixture : public EarlierVisitFixture
{
protected:
    using enum gnx_test::CONNECTION;

    // One input port: its type, its name in the port map, and how each of its
    // terms (index 0, 1, ...) is connected.
    struct IN
    {
        int port;
        std::vector<gnx_test::CONNECTION> terms;
    };
    // One output port: its type and, per term, its number of readers.
    struct OUT
    {
        int port;
        std::vector<int> readers;
    };

    // An atom of CLASS and type named "top|cell" (unit name "cell_unit") with
    // a source location, built as loading builds it.
    template <class CLASS = GNX_KELT_WYSIWYG>
    CLASS* wired(int type, const std::vector<IN>& inputs, const std::vector<OUT>& outputs = {})
    {
        std::vector<int> in;
        for (const IN& port : inputs)
            for (gnx_test::CONNECTION how : port.terms)
                if (how != gnx_test::ABSENT) in.push_back(port.port);
        std::vector<int> out;
        for (const OUT& port : outputs)
            for (std::size_t k = 0; k < port.readers.size(); ++k) out.push_back(port.port);
        CLASS* atom = make<CLASS>(type, nullptr, {}, in, out);
        HDB_INSTANCE_NAME* iname = name("top|cell");
        iname->set_unit_name("cell_unit");
        iname->set_msg_location_schema(&m_schema);
        atom->set_instance_name(iname);
        unsigned position = 0;
        for (const IN& port : inputs)
            for (gnx_test::CONNECTION how : port.terms)
                if (how != gnx_test::ABSENT) connect(atom->get_input_term(position++), how);
        position = 0;
        for (const OUT& port : outputs)
            for (int readers : port.readers) {
                GNX_KELT_OTERM* oterm = atom->get_output_term(position++);
                for (int r = 0; r < readers; ++r) fanout_of(oterm);
            }
        return atom;
    }

    void connect(GNX_KELT_ITERM* iterm, gnx_test::CONNECTION how)
    {
        gnx_test::connect(iterm, how, how == gnx_test::SIG ? loaded(3, {}, {9})->get_output_term(0) : nullptr, &m_parent,
                          m_atoms);
    }
    static gnx_test::CONNECTION state(const GNX_KELT_WYSIWYG* atom, int port, unsigned short index = 0)
    {
        return gnx_test::state(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), index));
    }

    // Port-map rows for the type: (port, name, width) inputs and outputs.
    // The port maps of the CRC and remote-update blocks of the given types.
    static void config_block_port_maps(std::initializer_list<int> types)
    {
        for (int type : types)
            port_map(type, {{7, "clk", 1}, {259, "ldsrc", 1}, {261, "rconfig", 1}, {263, "shiftnld", 1}, {264, "crcin", 1}},
                     {{241, "crcerror", 1}, {240, "regout", 1}});
    }
    static void port_map(int type, const std::vector<std::tuple<int, const char*, int>>& inputs,
                         const std::vector<std::tuple<int, const char*, int>>& outputs = {})
    {
        std::vector<WYS_PORT_MAP_ROW> rows;
        for (const auto& [port, text, width] : inputs)
            rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), width).set_name(text));
        for (const auto& [port, text, width] : outputs)
            rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(port), width).set_name(text));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), rows);
    }

    // Posted messages: id and formatted text.
    static std::vector<std::pair<std::uint32_t, std::string>> posted()
    {
        std::vector<std::pair<std::uint32_t, std::string>> result;
        for (const MSG_LOG_RECORD& record : gnx_test::messages()) result.emplace_back(record.id, record.formatted_text);
        return result;
    }

    // Posted messages: id and arguments.
    static std::vector<gnx_legality_test::POSTED> posted_args()
    {
        std::vector<gnx_legality_test::POSTED> result;
        for (const MSG_LOG_RECORD& record : gnx_test::messages())
            result.push_back({record.id, gnx_legality_test::args_of(record)});
        return result;
    }

    GNX_TEST_ATOM_INTERFACE m_atoms;
    GNX_ATOM_ITERM m_parent{7};
    MSG_LOCATION_SCHEMA m_schema{"design.v:3"};
};
