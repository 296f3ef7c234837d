// Model files that load whole but hold a netlist the library's own calls
// never build: each is refused at load as a damaged file, or, where a
// caller's netlist can have the same shape, loads and goes through the sweep,
// the atom checks, the copy and a new save soundly (the fuzz entry's road).

#include "gnx_kelt_model_corpus.h"
#include "gnx_kelt_model_fuzz.h"
#include "gnx_kelt_model_seed.h"

#include "gnx_test_atom_interface.h"
#include "gnx_test_atoms.h"
#include "gnx_test_fanout_links.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include "gnx_kelt_carry_sum.h"
#include "gnx_kelt_dynamic_atom.h"
#include "gnx_kelt_wys_cdr.h"
#include "gnx_kelt_wys_lutram.h"
#include "gnx_state_machine.h"
#include "gnx_kelt_state.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_messages/msg_debug.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DB_INPUT_PORT_TYPE CARRY_IN = DB_INPUT_PORT_TYPE(2);
constexpr DB_INPUT_PORT_TYPE SHARE_IN = DB_INPUT_PORT_TYPE(273);
constexpr DB_OUTPUT_PORT_TYPE CARRY_OUT = DB_OUTPUT_PORT_TYPE(0);
constexpr DB_OUTPUT_PORT_TYPE SUM_OUT = DB_OUTPUT_PORT_TYPE(8);

// A six-input logic cell as loading makes it, with a stuck carry mask.
GNX_KELT_WYSIWYG* loaded_lcell()
{
    std::vector<DB_INPUT_PORT_TYPE> in;
    for (int p : {12, 13, 14, 15, 16, 17, 18, 2, 273}) in.push_back(DB_INPUT_PORT_TYPE(p));
    std::vector<DB_OUTPUT_PORT_TYPE> out;
    for (int p : {0, 8, 9, 252}) out.push_back(DB_OUTPUT_PORT_TYPE(p));
    GNX_KELT_WYSIWYG* cell = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(61), in, out);
    cell->set_lut_mask(0x0000FFFF00000000);
    return cell;
}

// head -> a -> b, b's carry back into a's share input.
std::vector<GNX_KELT_NODE*> carry_loop()
{
    GNX_KELT_WYSIWYG* head = loaded_lcell();
    GNX_KELT_WYSIWYG* a = loaded_lcell();
    GNX_KELT_WYSIWYG* b = loaded_lcell();
    head->get_iterm_by_type(CARRY_IN, 0)->set_gnd();
    a->get_iterm_by_type(CARRY_IN, 0)->insert_fanin(head->get_oterm_by_type(CARRY_OUT, 0));
    b->get_iterm_by_type(CARRY_IN, 0)->insert_fanin(a->get_oterm_by_type(CARRY_OUT, 0));
    a->get_iterm_by_type(SHARE_IN, 0)->insert_fanin(b->get_oterm_by_type(CARRY_OUT, 0));
    auto* out = new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT);
    if (out->get_input_term(0) == nullptr) out->set_ordered_input_term(out->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
    out->get_input_term(0)->insert_fanin(b->get_oterm_by_type(SUM_OUT, 0));
    return {head, a, b, out};
}

// A word-level operator of `kind` between an input and an output, its ports
// connected as `connect` says.
std::vector<GNX_KELT_NODE*> operator_between_pins(GNX_OPER_TYPE kind,
                                                  const std::function<void(GNX_KELT_OPERATOR*, GNX_KELT_OTERM*)>& connect)
{
    auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
    auto* op = new GNX_KELT_OPERATOR("op", kind);
    auto* out = new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT);
    if (out->get_input_term(0) == nullptr) out->set_ordered_input_term(out->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
    connect(op, in->get_output_term(0));
    op->reorder_iterms_and_oterms();
    out->get_input_term(0)->insert_fanin(op->get_oterm(GNX_OPER_PORT_O, 0));
    return {in, op, out};
}

// An output pin reading `source` (floating without one).
GNX_KELT_IO* output_pin(GNX_KELT_OTERM* source)
{
    auto* out = new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT);
    if (out->get_input_term(0) == nullptr) out->set_ordered_input_term(out->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
    if (source != nullptr) out->get_input_term(0)->insert_fanin(source);
    return out;
}

// A component with one known input port, read from an input pin, and an
// output pin; `change` then alters the nodes.
std::vector<GNX_KELT_NODE*> component_between_pins(const std::function<void(GNX_KELT_COMPONENT*, GNX_KELT_IO*)>& change)
{
    auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
    auto* comp = new GNX_KELT_COMPONENT("sub", true);
    GNX_KELT_ITERM* port_in = nullptr;
    GNX_KELT_OTERM* port_out = nullptr;
    comp->add_unique_known_port("a", GNX_KELT_COMPONENT::PORT_DIR(0), port_in, port_out);
    port_in->insert_fanin(in->get_output_term(0));
    GNX_KELT_IO* out = output_pin(in->get_output_term(0));
    change(comp, out);
    return {in, comp, out};
}

enum CRAFTED_FATE
{
    REFUSED,    // refused at load as a damaged file
    SWEPT,      // loads, and goes through the whole road
    NOT_ENDED,  // either; only the process must go on
};

struct CRAFTED
{
    const char* what;
    std::function<std::vector<GNX_KELT_NODE*>()> nodes;
    CRAFTED_FATE fate;
    const char* line;  // a debug line holds this: the refusal's fault, or what the sweep met; null: none asked
};

class LoadedNetlistCheck : public ::testing::Test
{
protected:
    void SetUp() override { msg_debug_set_level("GNX_KELT", 2); }

    // The nodes in a model file, written by the model handler; `damage`
    // changes fan-out links for the file only.
    static gnx_model_fuzz::CORPUS_BYTES model_bytes(const std::vector<GNX_KELT_NODE*>& nodes,
                                                    const std::function<void(GNX_KELT_VLDB_MODEL*)>& also = {},
                                                    const std::function<void(gnx_test::FANOUT_LINKS&)>& damage = {})
    {
        GNX_KELT_MODEL_HANDLER handler;
        std::unique_ptr<GNX_KELT_VLDB_MODEL> model(
            static_cast<GNX_KELT_VLDB_MODEL*>(handler.create_new_model(VLDB_PATH("/tmp", "crafted"))));
        gnx_test::FANOUT_LINKS links;  // put back before the model frees its nodes
        GNX_KELT_NETLIST* netlist = model->get_kelt_netlist();
        std::uint32_t id = 10;
        for (GNX_KELT_NODE* node : nodes) {
            node->set_instance_name_id(id++);
            node->set_hierarchy(model->get_kelt_hierarchy());
            netlist->add_node(node, true);
        }
        netlist->set_own_all_nodes(true);
        if (also) also(model.get());
        if (damage) damage(links);
        return gnx_model_fuzz::model_file_bytes(model.get());
    }

    // A debug line holds `text`; of a refusal when `refused`.
    static bool debug_said(const char* text, bool refused)
    {
        bool said = false;
        for (const std::string& line : gnx_test::debug_texts("GNX_KELT"))
            said |= line.find(text) != std::string::npos &&
                    (!refused || line.find("Could not read the model archive") != std::string::npos);
        return said;
    }

    // The case's file through the fuzz entry: refused or swept as its fate
    // says, with its debug line.
    static void expect_fate(const CRAFTED& c)
    {
        SCOPED_TRACE(c.what);
        msg_debug_clear();
        const gnx_model_fuzz::CORPUS_BYTES bytes = model_bytes(c.nodes());
        bool loaded = false;
        gnx_model_fuzz::fuzz_one_model(bytes.data(), bytes.size(), &loaded);
        if (c.fate != NOT_ENDED) {
            EXPECT_EQ(loaded, c.fate == SWEPT);
        }
        if (c.line == nullptr) return;
        EXPECT_TRUE(debug_said(c.line, c.fate == REFUSED)) << ::testing::PrintToString(gnx_test::debug_texts("GNX_KELT"));
    }
};

TEST_F(LoadedNetlistCheck, BrokenInvariantsAreRefusedAtLoadAndCallerShapesSweptSoundly)
{
    const CRAFTED cases[] = {
        {"a carry chain that loops back", carry_loop, SWEPT, "loops back to WYS UID"},
        {"a multiplexer with a floating select",
         [] {
             return operator_between_pins(GNX_OPER_MUX, [](GNX_KELT_OPERATOR* op, GNX_KELT_OTERM* x) {
                 op->get_iterm(GNX_OPER_PORT_A, 0);
                 op->get_iterm(GNX_OPER_PORT_B, 0)->insert_fanin(x);
                 op->get_iterm(GNX_OPER_PORT_B, 1)->set_vcc();
             });
         },
         SWEPT, "\"gnx_is_connected(iterm)\" does not hold"},
        {"a selector whose select and data widths differ",
         [] {
             return operator_between_pins(GNX_OPER_SELECTOR, [](GNX_KELT_OPERATOR* op, GNX_KELT_OTERM* x) {
                 op->get_iterm(GNX_OPER_PORT_A, 0)->set_gnd();
                 op->get_iterm(GNX_OPER_PORT_A, 1)->insert_fanin(x);
                 op->get_iterm(GNX_OPER_PORT_B, 0)->insert_fanin(x);
             });
         },
         SWEPT, "Selector select and data widths differ"},
        // The fuzz campaign's reproducer: an earlier-family class stored with
        // a type of no family, which reached the atom checks' type dispatch
        // until the load refused types outside a class's set.
        {"an earlier-family class holding a type of no family",
         [] {
             auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
             auto* xgm = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_CDR_XGM>(
                 GNX_WYSIWYG_TYPE(8263), {DB_INPUT_PORT_TYPE(7)}, {DB_OUTPUT_PORT_TYPE(216)});
             xgm->set_kelt_type_for_loading(GNX_KELT_TYPE_WYSIWYG_CDR_XGM);
             xgm->get_input_term(0)->insert_fanin(in->get_output_term(0));
             return std::vector<GNX_KELT_NODE*>{in, xgm};
         },
         REFUSED, "a type outside its class's"},
        {"a parameter-holding atom without the main output of its type",
         [] {
             // Type 80 cannot do without its output of port type 10; built
             // here from a definition without outputs.
             GNX_ATOM_DEFINITIONS::get_instance().register_ordered_counts("ambrel_rublock", 0, 0);
             GNX_KELT_NODE* atom =
                 GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(80), nullptr, FIO_PATH());
             return std::vector<GNX_KELT_NODE*>{atom};
         },
         REFUSED, "the main output its atom type needs is missing"},
        {"a gate stored with the kind of another class",
         [] {
             auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
             auto* mux = new GNX_KELT_MUX;
             mux->set_kelt_type_for_loading(GNX_KELT_TYPE_DFF);
             mux->insert_unordered_fanin(in->get_output_term(0));
             return std::vector<GNX_KELT_NODE*>{in, mux};
         },
         REFUSED, "a node kind of 2, which its class never has"},
        {"an atom stored with a kind neither its class nor its type gives",
         [] {
             GNX_KELT_WYSIWYG* cell = loaded_lcell();
             cell->set_kelt_type_for_loading(GNX_KELT_TYPE_IO);
             return std::vector<GNX_KELT_NODE*>{cell};
         },
         REFUSED, "a node kind of 3, which its class never has"},
        // The campaign's reproducer: a copy builds as many data outputs as
        // the stored width says.
        {"a RAM block whose data width is beyond the data outputs it holds",
         [] {
             auto* block = gnx_test_loaded_node<GNX_KELT_WYSIWYG_RAM_BLOCK>();
             block->set_data_width(0xFF000000u, GNX_RAM_PORT_B);
             return std::vector<GNX_KELT_NODE*>{block};
         },
         REFUSED, "a data width beyond the data outputs it holds"},
        // The sum output gone, the carry output read: the node is swept,
        // named and reported without the output names come from.
        {"a carry-sum node without its sum output",
         [] {
             auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
             auto* sum = new GNX_KELT_CARRY_SUM(nullptr);
             GNX_KELT_OTERM* gone = sum->get_output_term(0);
             sum->set_output_term(nullptr, 0);
             delete gone;
             sum->set_ordered_input_term(sum->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
             sum->get_input_term(0)->insert_fanin(in->get_output_term(0));
             auto* out = new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT);
             if (out->get_input_term(0) == nullptr)
                 out->set_ordered_input_term(out->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
             out->get_input_term(0)->insert_fanin(sum->get_output_term(1));
             return std::vector<GNX_KELT_NODE*>{in, sum, out};
         },
         SWEPT, "\"both outputs present\" does not hold"},
        // The sweep finds a data output for every bit of the width; the
        // copy would build one for every bit.
        {"a gate-level RAM whose data width is beyond its data outputs",
         [] {
             auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
             auto* ram = new GNX_KELT_ASYNCHRONOUS_RAM("ram", 1, 2);
             ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(38), 0)->insert_fanin(in->get_output_term(0));
             ram->remove_unordered_fanout_term(ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 1));
             GNX_KELT_IO* out = output_pin(ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 0));
             return std::vector<GNX_KELT_NODE*>{in, ram, out};
         },
         REFUSED, "a data width beyond the data outputs it holds"},
        {"a LUT-RAM whose data width is beyond its data outputs",
         [] {
             GNX_KELT_WYSIWYG* ram = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_LUTRAM>(
                 GNX_WYSIWYG_TYPE(62), {DB_INPUT_PORT_TYPE(83)}, {DB_OUTPUT_PORT_TYPE(3)});
             static_cast<GNX_KELT_WYSIWYG_LUTRAM*>(ram)->set_data_width(0xFF000000u);
             return std::vector<GNX_KELT_NODE*>{ram};
         },
         REFUSED, "a data width beyond the data outputs it holds"},
        // The copy places each entry's bit at its term's position.
        {"an operator whose port names another node's term",
         [] {
             std::vector<GNX_KELT_NODE*> nodes =
                 operator_between_pins(GNX_OPER_ADDITION, [](GNX_KELT_OPERATOR* op, GNX_KELT_OTERM* x) {
                     op->get_iterm(GNX_OPER_PORT_A, 0)->insert_fanin(x);
                     op->get_iterm(GNX_OPER_PORT_B, 0)->insert_fanin(x);
                 });
             auto* op = static_cast<GNX_KELT_OPERATOR*>(nodes[1]);
             op->get_port(GNX_OPER_PORT_B)->set_iterm(0, nodes[2]->get_input_term(0));
             return nodes;
         },
         REFUSED, "a port or parameter table that does not match its terms"},
        {"an operator port holding one term twice",
         [] {
             std::vector<GNX_KELT_NODE*> nodes =
                 operator_between_pins(GNX_OPER_ADDITION, [](GNX_KELT_OPERATOR* op, GNX_KELT_OTERM* x) {
                     op->get_iterm(GNX_OPER_PORT_A, 0)->insert_fanin(x);
                     op->get_iterm(GNX_OPER_PORT_B, 0)->insert_fanin(x);
                 });
             auto* op = static_cast<GNX_KELT_OPERATOR*>(nodes[1]);
             op->get_port(GNX_OPER_PORT_B)->set_iterm(1, op->get_port(GNX_OPER_PORT_A)->get_iterm(0));
             return nodes;
         },
         REFUSED, "a port or parameter table that does not match its terms"},
        // The copy finds each entry's terms among the node's own.
        {"a component whose port names another node's term",
         [] {
             return component_between_pins([](GNX_KELT_COMPONENT* comp, GNX_KELT_IO* out) {
                 (*comp->begin_const_port_entry_table())->input_port = out->get_input_term(0);
             });
         },
         REFUSED, "a port or parameter table that does not match its terms"},
        {"a component with a parameter of no legal type",
         [] {
             return component_between_pins([](GNX_KELT_COMPONENT* comp, GNX_KELT_IO*) {
                 comp->set_parameter("WIDTH", "8", ACF_PARAM_TYPE_FIRST);
                 (*comp->begin_const_parameter_table())->type = ACF_PARAM_TYPE_ILLEGAL;
             });
         },
         REFUSED, "a port or parameter table that does not match its terms"},
        {"a bus without inputs",
         [] { return operator_between_pins(GNX_OPER_BUS_IN, [](GNX_KELT_OPERATOR*, GNX_KELT_OTERM*) {}); },
         SWEPT, "\"width_a > 0\" does not hold"},
        // The campaign's reproducer: a changed mode word made an atom both
        // bidirectional and an output, whose sweep steps tied and released
        // its output enable in turn until the pass limit.
        {"an atom whose mode says both bidirectional and output",
         [] {
             auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
             GNX_KELT_WYSIWYG* pad =
                 gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(57), {DB_INPUT_PORT_TYPE(66)}, {DB_OUTPUT_PORT_TYPE(3)});
             pad->set_mode(GNX_WYSIWYG_BIDIR);
             pad->set_mode(GNX_WYSIWYG_OUTPUT);
             pad->get_input_term(0)->insert_fanin(in->get_output_term(0));
             return std::vector<GNX_KELT_NODE*>{in, pad, output_pin(pad->get_output_term(0))};
         },
         SWEPT, "\"not both bidirectional and output\" does not hold"},
        // Its ports, parameters and copy come from the definition of its
        // type name, which a library caller registers before loading.
        {"a dynamic atom whose type name has no atom definition",
         [] {
             auto* atom = gnx_test_loaded_node<GNX_KELT_DYNAMIC_ATOM>();
             atom->set_type("no_such_block");
             return std::vector<GNX_KELT_NODE*>{atom};
         },
         REFUSED, "no atom definition for dynamic atom type \"no_such_block\""},
    };
    for (const CRAFTED& c : cases) expect_fate(c);
}

// Input pin p drives the output pins' inputs a and b, q drives c and r drives
// d; e is an output pin's input left floating.
struct FANOUT_PINS
{
    GNX_KELT_OTERM *p, *q, *r;
    GNX_KELT_ITERM *a, *b, *c, *d, *e;
    std::vector<GNX_KELT_NODE*> nodes;
};

FANOUT_PINS fanout_pins()
{
    FANOUT_PINS pins{};
    GNX_KELT_OTERM** drivers[] = {&pins.p, &pins.q, &pins.r};
    for (GNX_KELT_OTERM** driver : drivers) {
        auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
        *driver = in->get_output_term(0);
        pins.nodes.push_back(in);
    }
    GNX_KELT_OTERM* sources[] = {pins.p, pins.p, pins.q, pins.r, nullptr};
    GNX_KELT_ITERM** reads[] = {&pins.a, &pins.b, &pins.c, &pins.d, &pins.e};
    for (int i = 0; i < 5; ++i) {
        GNX_KELT_IO* out = output_pin(sources[i]);
        *reads[i] = out->get_input_term(0);
        pins.nodes.push_back(out);
    }
    return pins;
}

// An output's fan-out list holds exactly its count of inputs, each driven by
// it and linked back to the one before. The files are written from a netlist
// whose links were changed for the save only.
TEST_F(LoadedNetlistCheck, FanoutListsThatDisagreeWithTheirInputsAreRefused)
{
    const char* const OUTPUT_FAULT = "an output terminal whose fan-out list does not agree with its inputs";
    struct CASE
    {
        const char* what;
        std::function<void(const FANOUT_PINS&, gnx_test::FANOUT_LINKS&)> damage;
        const char* fault;  // null: the file loads
    };
    const CASE cases[] = {
        {"the fan-out lists as built", [](const FANOUT_PINS&, gnx_test::FANOUT_LINKS&) {}, nullptr},
        {"a list longer than its count",
         [](const FANOUT_PINS& pins, gnx_test::FANOUT_LINKS& links) {
             links.set_source(pins.e, pins.p);
             links.set_next(pins.b, pins.e);
             links.set_prev(pins.e, pins.b);
             links.set_ends(pins.p, pins.a, pins.e);
         },
         OUTPUT_FAULT},
        {"a list shorter than its count",
         [](const FANOUT_PINS& pins, gnx_test::FANOUT_LINKS& links) {
             links.set_source(pins.b, nullptr);
             links.set_prev(pins.b, nullptr);
             links.set_next(pins.a, nullptr);
             links.set_ends(pins.p, pins.a, pins.a);
         },
         OUTPUT_FAULT},
        // d stays first and last of its own driver's list.
        {"an input driven by another output",
         [](const FANOUT_PINS& pins, gnx_test::FANOUT_LINKS& links) {
             links.set_source(pins.c, nullptr);
             links.set_ends(pins.q, pins.d, pins.d);
         },
         OUTPUT_FAULT},
        // b's own link check refuses it too (c's next is not b); the check
        // of b's driver, which runs first, names it.
        {"a backward link to an input of another list",
         [](const FANOUT_PINS& pins, gnx_test::FANOUT_LINKS& links) { links.set_prev(pins.b, pins.c); }, OUTPUT_FAULT},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const FANOUT_PINS pins = fanout_pins();
        const gnx_model_fuzz::CORPUS_BYTES bytes =
            model_bytes(pins.nodes, {}, [&](gnx_test::FANOUT_LINKS& links) { c.damage(pins, links); });
        msg_debug_clear();
        bool loaded = false;
        gnx_model_fuzz::fuzz_one_model(bytes.data(), bytes.size(), &loaded);
        EXPECT_EQ(loaded, c.fault == nullptr);
        if (c.fault != nullptr) {
            EXPECT_TRUE(debug_said(c.fault, true)) << ::testing::PrintToString(gnx_test::debug_texts("GNX_KELT"));
        }
    }
}

// Writes switched off by a GND write control, and neither a write-enable
// input nor a place for one in the type's port table (the host's atom
// interface answers the positions).
TEST_F(LoadedNetlistCheck, LutramWithoutAPlaceForItsWriteEnableKeepsItsWriteSide)
{
    GNX_TEST_ATOM_INTERFACE ports;
    GNX_ATOM_DEFINITIONS::get_instance().register_ordered_counts("ambrel_lutram", 0, 0);
    expect_fate({"a LUT-RAM without its write enable",
                 [] {
                     auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
                     GNX_KELT_WYSIWYG* ram = gnx_test_make_loaded_atom(
                         GNX_WYSIWYG_TYPE(62), {DB_INPUT_PORT_TYPE(41), DB_INPUT_PORT_TYPE(83)},
                         {DB_OUTPUT_PORT_TYPE(10)});
                     ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(41), 0)->set_gnd();
                     ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(83), 0)->insert_fanin(in->get_output_term(0));
                     GNX_KELT_IO* out = output_pin(ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(10), 0));
                     return std::vector<GNX_KELT_NODE*>{in, ram, out};
                 },
                 SWEPT, "\"position of the write-enable port is known and free\" does not hold"});
}

// Files whose atoms ask for port positions and atom definitions, answered
// as a library caller's host answers them (the fuzz entry's own interface
// and definitions): a missing control is created at its free position and
// the sweep goes on; where a stored term already holds that position the
// atom keeps its write side.
TEST_F(LoadedNetlistCheck, AtomsMeetTheHostsPortPositionsAndDefinitions)
{
    constexpr int WRITE_ENABLE_POSITION = 35;  // the entry places each port type at its number
    // A LUT-RAM of type 62 with its write address (43) tied to GND, no write
    // enable (35), and `blocker` stored at the write enable's position.
    auto lutram_62 = [](bool blocked) {
        return [blocked] {
            auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
            GNX_KELT_WYSIWYG* ram = gnx_test_make_loaded_atom(
                GNX_WYSIWYG_TYPE(62), {DB_INPUT_PORT_TYPE(5), DB_INPUT_PORT_TYPE(43), DB_INPUT_PORT_TYPE(83)},
                {DB_OUTPUT_PORT_TYPE(3)});
            ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(5), 0)->insert_fanin(in->get_output_term(0));
            ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(43), 0)->set_gnd();
            ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(83), 0)->insert_fanin(in->get_output_term(0));
            if (blocked) {
                GNX_KELT_ITERM* blocker = ram->create_input_term(DB_INPUT_PORT_TYPE(5));
                ram->set_input_term(blocker, WRITE_ENABLE_POSITION);
                blocker->insert_fanin(in->get_output_term(0));
            }
            GNX_KELT_IO* out = output_pin(ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 0));
            return std::vector<GNX_KELT_NODE*>{in, ram, out};
        };
    };
    // A LUT-RAM object (type 6) whose writes are off through port 537, with
    // neither write control (7, 8); `blocked`: a stored term at port 7's position.
    auto lutram_object = [](bool blocked) {
        return [blocked] {
            auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
            auto* ram = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_LUTRAM>(
                GNX_WYSIWYG_TYPE(6), {DB_INPUT_PORT_TYPE(537), DB_INPUT_PORT_TYPE(37)}, {DB_OUTPUT_PORT_TYPE(3)});
            ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(537), 0)->set_gnd();
            ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(37), 0)->insert_fanin(in->get_output_term(0));
            if (blocked) {
                GNX_KELT_ITERM* blocker = ram->create_input_term(DB_INPUT_PORT_TYPE(37));
                ram->set_input_term(blocker, 7);
                blocker->insert_fanin(in->get_output_term(0));
            }
            GNX_KELT_IO* out = output_pin(ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 0));
            return std::vector<GNX_KELT_NODE*>{in, ram, out};
        };
    };
    struct CASE
    {
        const char* what;
        std::function<std::vector<GNX_KELT_NODE*>()> nodes;
        const char* line;  // a debug line of the sweep that must (said) or must not appear
        bool said;
    };
    const CASE cases[] = {
        {"a LUT-RAM of type 62 without its write enable", lutram_62(false), "write-enable port", false},
        {"a LUT-RAM of type 62 with another input at its write enable's position", lutram_62(true),
         "\"position of the write-enable port is known and free\" does not hold", true},
        {"a LUT-RAM object without its write controls", lutram_object(false), "write controls", false},
        {"a LUT-RAM object with another input at a write control's position", lutram_object(true),
         "\"positions of the missing write controls are known and free\" does not hold", true},
        // Its ordered-port counts come from its type's atom definition (the copy asks).
        {"an I/O pad of a type its definition describes",
         [] {
             auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
             GNX_KELT_WYSIWYG* pad =
                 gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(57), {DB_INPUT_PORT_TYPE(66)}, {DB_OUTPUT_PORT_TYPE(3)});
             pad->get_input_term(0)->insert_fanin(in->get_output_term(0));
             return std::vector<GNX_KELT_NODE*>{in, pad, output_pin(pad->get_output_term(0))};
         },
         "does not hold", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(gnx_kelt_get_atom_interface(), nullptr);
        msg_debug_clear();
        const gnx_model_fuzz::CORPUS_BYTES bytes = model_bytes(c.nodes());
        bool loaded = false;
        gnx_model_fuzz::fuzz_one_model(bytes.data(), bytes.size(), &loaded);
        EXPECT_TRUE(loaded);
        bool said = false;
        for (const std::string& line : gnx_test::debug_texts("GNX_KELT")) said |= line.find(c.line) != std::string::npos;
        EXPECT_EQ(said, c.said) << ::testing::PrintToString(gnx_test::debug_texts("GNX_KELT"));
    }
    // The entry's interface lives for its call only.
    EXPECT_EQ(gnx_kelt_get_atom_interface(), nullptr);
}

// A level's machine whose second state is in no netlist: the copy of the
// level points the machine's copy at the copies of its states.
TEST_F(LoadedNetlistCheck, MachineWithAStateOutsideTheNetlistIsRefused)
{
    using CODE = GNX_STATE_MACHINE::CODE;
    auto* machine = new GNX_STATE_MACHINE(nullptr);
    auto* in = new GNX_KELT_IO(nullptr, GNX_IO_INPUT);
    auto* listed = new GNX_KELT_STATE(nullptr, machine, CODE{0}, true);
    auto* outside = new GNX_KELT_STATE(nullptr, machine, CODE{1}, false);
    machine->set_states({listed, outside});
    machine->set_clk(in->get_output_term(0), false);
    machine->set_reset_state(listed);
    const gnx_model_fuzz::CORPUS_BYTES bytes =
        model_bytes({in, listed}, [&](GNX_KELT_VLDB_MODEL* model) { model->get_kelt_hierarchy()->get_machines()->push_back(machine); });
    delete outside;
    bool loaded = true;
    msg_debug_clear();
    gnx_model_fuzz::fuzz_one_model(bytes.data(), bytes.size(), &loaded);
    EXPECT_FALSE(loaded);
    bool said = false;
    for (const std::string& line : gnx_test::debug_texts("GNX_KELT"))
        said |= line.find("a state, register or signal outside the netlist") != std::string::npos;
    EXPECT_TRUE(said) << ::testing::PrintToString(gnx_test::debug_texts("GNX_KELT"));
}

}  // namespace
