// Creates, connects and sweeps a tiny netlist through the installed headers
// and libraries: an input drives an output through a one-input AND, and an OR
// that nothing reads hangs off the input. The sweep removes the OR and makes
// the AND a wire. Then the rule check of an I/O PLL atom loads the rule
// library from the installed library folder, and a generic atom of a
// registered definition takes a variable input term through the extension
// library.
#include "gnx_kelt_gates.h"
#include "gnx_kelt_generic.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_rbcgen.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_atominfo/wys_info.h>
#include <orvo_threads/thr_drl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

}  // namespace

int main()
{
    {
        GNX_KELT_NETLIST nl;
        nl.prepare_for_use();
        nl.set_own_all_nodes(true);

        auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
        auto* out = new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT);
        auto* gate = new GNX_KELT_COMB(nullptr, GNX_COMB_AND, true);
        auto* unread = new GNX_KELT_COMB(nullptr, GNX_COMB_OR, true);
        for (GNX_KELT_NODE* node : {static_cast<GNX_KELT_NODE*>(in), static_cast<GNX_KELT_NODE*>(out),
                                    static_cast<GNX_KELT_NODE*>(gate), static_cast<GNX_KELT_NODE*>(unread)})
            nl.add_node(node, true);
        if (out->get_input_term(0) == nullptr)
            out->set_ordered_input_term(out->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        gate->add_unordered_fanin(0, false, in, 0);
        unread->add_unordered_fanin(0, false, in, 0);
        check(out->get_input_term(0)->insert_fanin(gate->get_output_term(0)), "the output takes the gate");
        check(nl.size() == 4, "four nodes before the sweep");

        nl.sweep(false);
        check(std::find(nl.begin_node_list(), nl.end_node_list(), unread) == nl.end_node_list(),
              "the unread OR is swept");
        check(std::find(nl.begin_node_list(), nl.end_node_list(), in) != nl.end_node_list(), "the input stays");
        check(std::find(nl.begin_node_list(), nl.end_node_list(), out) != nl.end_node_list(), "the output stays");
        check(nl.size() == 2, "the input and the output are left");
        check(out->get_input_term(0)->get_source() == in->get_output_term(0), "the input drives the output");
        check(nl.is_clean(), "the netlist is clean after the sweep");
    }
    {
        const GNX_WYSIWYG_TYPE iopll = GNX_WYSIWYG_TYPE(422);
        WYS_PARAM_ROW frequency;
        frequency.name = "reference_clock_frequency";
        frequency.id = WYS_PARAM_TYPE(9201);
        frequency.default_str = "100 MHz";
        WYS_INFO::set_params(iopll, {frequency});
        GNX_ATOM_DEFINITIONS::get_instance().register_ordered_counts("ambrel_iopll", 0, 0);
        GNX_KELT_WYSIWYG_GENERIC atom(nullptr, iopll);
        // The rule library's function declines unless told otherwise: the check passes once it is found.
        check(gnx_kelt_rbcgen_check_params(&atom), "the rule check finds the installed rule library");
        check(thr_drl_load("orvo_rules") != nullptr, "the installed rule library loads");
    }
    {
        auto definition = std::make_unique<WYS_GENERIC_DEFINITION>(WYS_TYPE_NAME("caller_type"),
                                                                   std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>());
        definition->get_port_definitions()->add_input_port(WYS_PORT_NAME("d"));
        definition->get_port_definitions()->add_output_port(WYS_PORT_NAME("q"));
        WYS_GENERIC_DEFINITIONS::get_instance()->register_definition(std::move(definition));
        std::unique_ptr<GNX_KELT_GENERIC> node(GNX_KELT_GENERIC::create_node(WYS_TYPE_NAME("caller_type")));
        GNX_KELT_ITERM* extra = node->create_input_term(DB_GENERIC_IN);
        node->set_input_term_by_type(extra, WYS_PORT_NAME("d"), 1);
        check(node->is_generic() && node->get_literal_index(extra) == 1, "the generic atom numbers its variable input");
        check(node->get_output_term_by_type(WYS_PORT_NAME("q"), 0) == node->get_output_term(0),
              "the generic atom has its fixed output");
        WYS_GENERIC_DEFINITIONS::reset_for_tests();
    }
    GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
    if (failures == 0) std::printf("the installed gnx_kelt works\n");
    return failures == 0 ? 0 : 1;
}
