/*
 * Registers a named port map for cell type 61 before each test, then builds cells on it, either
 * standalone through the base fixture's loaded helper or owned by a netlist. Each cell gets its
 * LUT mask, mode bits and sweep level set. Cells are wired to fresh driver outputs, plain or
 * inverted, and given readers. Tests then read the debug texts logged under GNX_KELT, matching
 * whole lines and writing masks in the sweep utility's own text form.
 */
#pragma once
// Logic cells of type 61 for the LUT-mask sweep tests: every port present (or
// the ones asked for), the port map named, debug lines of level 2 recorded.

#include "../atoms/gnx_atom_fixture.h"
#include "gnx_netlist_check.h"
#include "gnx_test_messages.h"

#include "gnx_kelt_io.h"
#include "gnx_kelt_lcell_sweep_util.h"
#include "gnx_kelt_netlist.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_debug.h>

#include <string>
#include <vector>

class LcellFixture : public AtomFixture
{
protected:
    static constexpr int LCELL = 61;
    // Default inputs: port types 12 to 18 (dataa to datag), 2 (cin) and 273 (sharein). Type 19
    // (datah) is in the port map but not in this list.
    static inline const std::vector<int> ALL_INPUTS = {12, 13, 14, 15, 16, 17, 18, 2, 273};
    static inline const std::vector<int> ALL_OUTPUTS = {0, 8, 9, 252};

    void SetUp() override
    {
        msg_debug_set_level("GNX_KELT", 2);
        static const char* const INPUT_NAMES[] = {"dataa", "datab", "datac", "datad",
                                                  "datae", "dataf", "datag", "datah"};
        std::vector<WYS_PORT_MAP_ROW> rows;
        // Port types 12 + k for k = 0..7 give 12 (dataa) up to 19 (datah), each one bit wide.
        for (int k = 0; k < 8; ++k)
            rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(12 + k), 1).set_name(INPUT_NAMES[k]));
        rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(2), 1).set_name("cin"));
        rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(273), 1).set_name("sharein"));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(0), 1).set_name("cout"));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(8), 1).set_name("sumout"));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(9), 1).set_name("combout"));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(252), 1).set_name("shareout"));
        // This runs in every SetUp, so each test registers the map before it builds any cell.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(LCELL), rows);
    }

    // A type-61 cell with these ports, mask, mode bits and sweep level.
    GNX_KELT_WYSIWYG* cell(std::uint64_t mask, std::initializer_list<std::uint32_t> modes = {}, unsigned level = 2,
                           const std::vector<int>& inputs = ALL_INPUTS)
    {
        GNX_KELT_WYSIWYG* c = loaded(LCELL, inputs, ALL_OUTPUTS);
        c->set_lut_mask(mask);
        // Each listed mode bit is set in turn. An empty list leaves the modes the loaded cell came
        // with.
        for (std::uint32_t bit : modes) c->set_mode(bit);
        c->set_sweep_level(level);
        return c;
    }
    // Nodes owned by a netlist: an I/O node, and a logic cell (type 61 with every
    // port by default) with this mask and sweep level.
    static GNX_KELT_IO* io(GNX_KELT_NETLIST& nl, GNX_IO_TYPE type)
    {
        auto* node = new GNX_KELT_IO(nullptr, type);
        // An input term is added at position 0 only when the new node has none there, so the I/O
        // node always has a first input to drive.
        if (node->get_input_term(0) == nullptr)
            node->set_ordered_input_term(node->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        nl.add_node(node, true);
        return node;
    }
    static GNX_KELT_WYSIWYG* netlist_cell(GNX_KELT_NETLIST& nl, std::uint64_t mask, unsigned level, int type = LCELL,
                                          const std::vector<int>& inputs = ALL_INPUTS)
    {
        std::vector<DB_INPUT_PORT_TYPE> in_ports;
        for (int p : inputs) in_ports.push_back(DB_INPUT_PORT_TYPE(p));
        std::vector<DB_OUTPUT_PORT_TYPE> out_ports;
        for (int p : ALL_OUTPUTS) out_ports.push_back(DB_OUTPUT_PORT_TYPE(p));
        GNX_KELT_WYSIWYG* c = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(type), in_ports, out_ports);
        // Unlike cell(), this refreshes the debug number before the node joins the netlist.
        c->update_debug_number();
        c->set_lut_mask(mask);
        c->set_sweep_level(level);
        nl.add_node(c, true);
        return c;
    }
    // The output of a fresh driver node.
    GNX_KELT_OTERM* signal() { return loaded(3, {}, {9})->get_output_term(0); }
    static GNX_KELT_ITERM* in(const GNX_KELT_WYSIWYG* c, DB_INPUT_PORT_TYPE port)
    {
        return c->get_iterm_by_type(port, 0);
    }
    static GNX_KELT_OTERM* out(const GNX_KELT_WYSIWYG* c, DB_OUTPUT_PORT_TYPE port)
    {
        return c->get_oterm_by_type(port, 0);
    }
    static void drive(GNX_KELT_ITERM* iterm, GNX_KELT_OTERM* source, bool inverted = false)
    {
        iterm->insert_fanin(source);
        // The fanin is attached first. Without inverted, the term's inversion is not touched.
        if (inverted) iterm->set_invert();
    }
    // Gives the cell's output a reader.
    GNX_KELT_ITERM* use(GNX_KELT_WYSIWYG* c, DB_OUTPUT_PORT_TYPE port) { return fanout_of(out(c, port)); }

    static std::vector<std::string> lines() { return gnx_test::debug_texts("GNX_KELT"); }
    static bool has_line(const std::string& text)
    {
        const std::vector<std::string> all = lines();
        // Matches whole lines exactly, not substrings, so the expected text must include any
        // leading spaces.
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    static std::string mask_text(std::uint64_t mask) { return gnx_kelt_lcell::mask_text(mask); }
};
