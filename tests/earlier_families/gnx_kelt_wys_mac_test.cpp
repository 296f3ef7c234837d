// The DSP multiplier and output block of earlier families: construction
// steps, widths, registers, inversion, queries and the sweep fix-ups, on
// atoms built as loading builds them.

#include "gnx_kelt_io.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_mac_test_access.h"
#include "gnx_test_atom_interface.h"
#include "gnx_test_atoms.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ACCESS = GNX_KELT_WYSIWYG_MAC_TEST_ACCESS;

namespace {

using MULT = GNX_KELT_WYSIWYG_MAC_MULT;
using MOUT = GNX_KELT_WYSIWYG_MAC_OUT;

DB_INPUT_PORT_TYPE in(int p) { return DB_INPUT_PORT_TYPE(p); }
DB_OUTPUT_PORT_TYPE out(int p) { return DB_OUTPUT_PORT_TYPE(p); }

// The debug level is raised so that debug_has can see the GNX_KELT debug lines. TearDown frees the
// atoms and resets and reapplies the switches, so a switch set in one test never reaches the next.
class Mac : public ::testing::Test
{
protected:
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }
    void TearDown() override
    {
        m_nodes.clear();
        sw_reset_for_tests();
        sw_apply_switches();
    }

    // Each listed port number becomes one term of that port. The atom is owned by m_nodes and then
    // reset through the test access class.
    template <class MAC>
    MAC* loaded(int type, const std::vector<int>& inputs = {}, const std::vector<int>& outputs = {})
    {
        std::vector<DB_INPUT_PORT_TYPE> ins;
        for (int p : inputs) ins.push_back(in(p));
        std::vector<DB_OUTPUT_PORT_TYPE> outs;
        for (int p : outputs) outs.push_back(out(p));
        MAC* mac = gnx_test_make_loaded_atom_of<MAC>(GNX_WYSIWYG_TYPE(type), ins, outs);
        m_nodes.emplace_back(mac);
        ACCESS::reset(mac);
        return mac;
    }
    // A loaded atom put through the typed constructor's later steps with these options.
    template <class MAC>
    MAC* constructed(int type, const std::vector<std::pair<const char*, const char*>>& options)
    {
        // The path is numbered by how many nodes exist, so each constructed atom gets a fresh
        // name. The options are set on the name before ACCESS::construct reads them.
        HDB_INSTANCE_NAME* iname = name("top|mac" + std::to_string(m_nodes.size()));
        for (const auto& [option, value] : options) iname->set_option(option, value);
        MAC* mac = loaded<MAC>(type);
        mac->set_instance_name(iname);
        ACCESS::construct(mac, iname);
        return mac;
    }
    // The driver is an atom of type 3 with a single output of port 9. Tests use it as a fanin
    // source wherever an input must be connected.
    GNX_KELT_WYSIWYG* driver()
    {
        GNX_KELT_WYSIWYG* node = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(3), {}, {out(9)});
        m_nodes.emplace_back(node);
        return node;
    }
    static HDB_INSTANCE_NAME* name(const std::string& path)
    {
        return hdb_get_global_namespace()->find_or_create_path(path.c_str());
    }
    static std::vector<int> output_ports(const GNX_KELT_WYSIWYG* atom)
    {
        std::vector<int> ports;
        for (unsigned i = 0; i < atom->get_output_count(); ++i)
            ports.push_back(int(atom->get_output_term(i)->get_port_type()));
        return ports;
    }
    // The count is the number of output terms of the given port. For example, a data output 3 bits
    // wide gives 3 terms of port 3.
    static unsigned count_outputs(const GNX_KELT_WYSIWYG* atom, int port)
    {
        unsigned n = 0;
        for (int p : output_ports(atom)) n += (p == port);
        return n;
    }
    static std::vector<std::string> debug_lines() { return gnx_test::debug_texts("GNX_KELT"); }
    static bool debug_has(const std::string& text)
    {
        for (const std::string& line : debug_lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The interface is used to set each type's ordered input ports. SinglePortsAreTiedOrReleased
    // relies on it to place a created term.
    GNX_TEST_ATOM_INTERFACE m_interface;
    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
};

// ---- multiplier ------------------------------------------------------------------------

TEST_F(Mac, MultiplierWidthsFromOptionsAndPortMap)
{
    // The port map allows 18 bits on ports 12 and 13 of 10303. In the first case A asks for 20,
    // which exceeds the map, so A becomes 0 and the data output is 0 + 18 = 18. For 10016, 9 and 7
    // give 16.
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10303),
                           {WYS_PORT_MAP_ROW::input(in(12), 18), WYS_PORT_MAP_ROW::input(in(13), 18)});
    struct CASE
    {
        int type;
        const char* a;
        const char* b;
        unsigned data_a, data_b, data_out, scan_a, scan_b;
    };
    const CASE cases[] = {
        {10303, "20", "18", 0, 18, 18, 0, 18},    // too wide for the port map: 0, not the row's width
        {10303, "-4", "abc", 0, 0, 0, 0, 0},      // negative and unparsable
        {10016, "9", "7", 9, 7, 16, 9, 7},        // no port-map rows
        {10462, "9", "7", 9, 7, 16, 0, 0},        // no scan-outs
        {10482, "9", "7", 9, 7, 16, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        MULT* m = constructed<MULT>(c.type, {{WYS_DVN_MAC_DATAA_WIDTH, c.a}, {WYS_DVN_MAC_DATAB_WIDTH, c.b}});
        EXPECT_EQ(m->get_input_port_width(in(12)), c.data_a);
        // Port 275 follows the data A width, and output 139 follows the data B width.
        EXPECT_EQ(m->get_input_port_width(in(275)), c.data_a);
        EXPECT_EQ(m->get_input_port_width(in(13)), c.data_b);
        EXPECT_EQ(m->get_output_port_width(out(3)), int(c.data_out));
        EXPECT_EQ(m->get_output_port_width(out(106)), int(c.scan_a));
        EXPECT_EQ(m->get_output_port_width(out(107)), int(c.scan_b));
        EXPECT_EQ(m->get_output_port_width(out(139)), int(c.data_b));
    }
}

TEST_F(Mac, MultiplierWithBothWidthsZeroHasNoOutputTerms)
{
    // No option: widths 0, and only the empty term loops run.
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10303), {WYS_PORT_MAP_ROW::input(in(12), 0)});
    MULT* m = constructed<MULT>(10303, {});
    EXPECT_EQ(m->get_output_count(), 0u);
    EXPECT_EQ(m->get_output_port_width(out(3)), 0);
}

// With A = 2 and B = 1, the data output has 2 + 1 = 3 terms of port 3. Scan-out A has 2 terms of
// port 106, port 138 has 2 and port 139 has 1. Only 10303 also gets one term of port 107.
TEST_F(Mac, MultiplierOutputTermsInPortOrder)
{
    const std::pair<const char*, const char*> widths[] = {{WYS_DVN_MAC_DATAA_WIDTH, "2"},
                                                          {WYS_DVN_MAC_DATAB_WIDTH, "1"}};
    MULT* with_b = constructed<MULT>(10303, {widths[0], widths[1]});
    EXPECT_EQ(output_ports(with_b), (std::vector<int>{3, 3, 3, 106, 106, 107, 138, 138, 139}));
    MULT* without_b = constructed<MULT>(10016, {widths[0], widths[1]});
    EXPECT_EQ(output_ports(without_b), (std::vector<int>{3, 3, 3, 106, 106, 138, 138, 139}));
}

TEST_F(Mac, MultiplierWidthsOfUnlistedPortsAndNonVariablePorts)
{
    // Output 9 is not a port of the multiplier and reads width 0. Port 171 has a fixed width of 1.
    // Ports 7 and 8 share one width, so setting port 7 to 4 reads back 4 on port 8.
    MULT* m = loaded<MULT>(10303);
    EXPECT_EQ(m->get_output_port_width(out(9)), 0);
    EXPECT_EQ(m->get_input_port_width(in(171)), 1u);
    m->set_input_port_width(in(7), 4);
    EXPECT_EQ(m->get_input_port_width(in(8)), 4u);
    m->set_output_port_width(out(107), 5);
    EXPECT_EQ(m->get_output_port_width(out(107)), 5);
    EXPECT_INTERNAL_ERROR(m->set_output_port_width(out(138), 1), "Cannot set port width for a non-variable port.");
    EXPECT_INTERNAL_ERROR(m->set_input_port_width(in(171), 1), "Cannot set port width for a non-variable port.");
}

// get_reg_control_usage counts, for each control-signal index, how many registers use it. Here
// clock 2 on input 12 and clock 0 on output 106 give clocks {1, 0, 1, 0}, and the clear on port
// 288 gives clears {0, 1, 0, 0}. Index 4 on output 3 lies beyond the four signals and fails the
// assertion.
TEST_F(Mac, MultiplierRegisters)
{
    MULT* m = loaded<MULT>(10303);
    EXPECT_EQ(m->get_input_port_clock(in(12)), -1);
    m->set_input_port_clock(in(12), 2);
    m->set_input_port_clear(in(288), 1);
    m->set_input_port_clock(in(277), 3);  // SOURCEA has no register: ignored
    m->set_output_port_clock(out(106), 0);
    m->set_output_port_clock(out(107), 0);  // ignored
    EXPECT_TRUE(m->is_input_port_registered(in(12)));
    EXPECT_EQ(m->get_input_port_clear(in(288)), 1);
    EXPECT_EQ(m->get_input_port_clock(in(277)), -1);
    EXPECT_TRUE(m->is_output_port_registered(out(106)));
    EXPECT_FALSE(m->is_output_port_registered(out(107)));

    std::vector<unsigned> clocks, clears;
    m->get_reg_control_usage(&clocks, &clears);
    EXPECT_EQ(clocks, (std::vector<unsigned>{1, 0, 1, 0}));
    EXPECT_EQ(clears, (std::vector<unsigned>{0, 1, 0, 0}));
    EXPECT_INTERNAL_ERROR(m->get_reg_control_usage(nullptr, &clears), "clocks_used != 0");
    EXPECT_INTERNAL_ERROR(m->get_reg_control_usage(&clocks, nullptr), "clears_used != 0");
    m->set_output_port_clear(out(3), 4);
    EXPECT_INTERNAL_ERROR(m->get_reg_control_usage(&clocks, &clears),
                          "index >= 0 && static_cast<unsigned int>(index) < usage->size()");

    // These two types have a single control signal, so both vectors have one entry and clock 0 on
    // port 13 counts there.
    for (int type : {10462, 10482}) {
        MULT* single = loaded<MULT>(type);
        single->set_input_port_clock(in(13), 0);
        single->get_reg_control_usage(&clocks, &clears);
        EXPECT_EQ(clocks, std::vector<unsigned>{1});
        EXPECT_EQ(clears, std::vector<unsigned>{0});
    }
}

TEST_F(Mac, MultiplierFlagsMatchOnlyEqualFlags)
{
    // Both atoms get the same flags, so they match. Grounding of port 12 is ignored on each. A
    // difference in port 172 grounding, or a clock on port 291 in only one atom, makes them
    // unequal.
    MULT* all = loaded<MULT>(10303);
    MULT* other = loaded<MULT>(10303);
    for (MULT* m : {all, other}) {
        m->set_bypass_multiplier(true);
        m->set_dynamic_mode(true);
        m->set_input_port_internally_grounded(in(171), true);
        m->set_input_port_internally_grounded(in(12), true);  // ignored
    }
    EXPECT_TRUE(all->match_basic_features(other));
    other->set_input_port_internally_grounded(in(172), true);
    EXPECT_FALSE(all->match_basic_features(other));
    all->set_input_port_internally_grounded(in(172), true);
    EXPECT_TRUE(all->match_basic_features(other));
    EXPECT_FALSE(all->is_input_port_internally_grounded(in(12)));
    other->set_input_port_clock(in(291), 1);
    EXPECT_FALSE(all->match_basic_features(other));
}

TEST_F(Mac, FeatureQueriesOfTheMultiplier)
{
    struct CASE
    {
        int type;
        bool scan_chain, dynamic_mode, data_out_register, scanouta_register;
    };
    // One column drives four queries: the dynamic scan chain, the loadable accumulator, rounding
    // and saturation. The data-out-register column also drives scan-out B. Types 10462 and 10482
    // have one control signal and the rest have four.
    const CASE cases[] = {
        {10016, false, false, false, true}, {10303, false, false, true, false}, {10356, false, false, false, true},
        {10373, false, false, false, true}, {10410, true, false, true, false},  {10462, false, false, true, false},
        {10482, false, false, true, false}, {10502, true, true, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        MULT* m = loaded<MULT>(c.type);
        EXPECT_EQ(m->is_dynamic_scan_chain_supported(), c.scan_chain);
        EXPECT_EQ(m->is_loadable_accum_supported(), c.scan_chain);
        EXPECT_EQ(m->is_using_rounding(), c.scan_chain);
        EXPECT_EQ(m->is_using_saturation(), c.scan_chain);
        EXPECT_EQ(m->is_dynamic_mode_supported(), c.dynamic_mode);
        EXPECT_EQ(m->is_data_out_register_supported(), c.data_out_register);
        EXPECT_EQ(m->is_scanoutb_supported(), c.data_out_register);
        EXPECT_EQ(m->is_scanouta_register_supported(), c.scanouta_register);
        EXPECT_EQ(m->get_max_num_reg_control_signals(), (c.type == 10462 || c.type == 10482) ? 1 : 4);
    }
}

TEST_F(Mac, TypedConstructionAndCloningStop)
{
    // The typed constructors reject these types with "Unrecognized wysiwyg type." Cloning a loaded
    // multiplier or output block stops with the same error, and copy stays null.
    for (int type : {10016, 10017}) {
        SCOPED_TRACE(type);
        if (type == 10016)
            EXPECT_INTERNAL_ERROR(MULT(nullptr, GNX_WYSIWYG_TYPE(type)), "Unrecognized wysiwyg type.");
        else
            EXPECT_INTERNAL_ERROR(MOUT(nullptr, GNX_WYSIWYG_TYPE(type)), "Unrecognized wysiwyg type.");
    }
    GNX_KELT_NODE* copy = nullptr;
    EXPECT_INTERNAL_ERROR(loaded<MULT>(10303)->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_CONNECTED),
                          "Unrecognized wysiwyg type.");
    EXPECT_INTERNAL_ERROR(loaded<MOUT>(10304)->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_CONNECTED),
                          "Unrecognized wysiwyg type.");
    EXPECT_EQ(copy, nullptr);
}

TEST_F(Mac, VisitorsAndCheckedCasts)
{
    // Every pure visit gets an empty body, so only the two MAC visits record anything. The check
    // on seen proves each class dispatches to its own visit.
    struct VISITOR : GNX_KELT_VISITOR
    {
#define PURE_VISIT(CLASS, SUFFIX) \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override {}
        GNX_KELT_VISITOR_PURE_LIST(PURE_VISIT)
#undef PURE_VISIT
        void visit_gnx_kelt_wysiwyg_mac_mult(GNX_KELT_WYSIWYG_MAC_MULT*) override { seen.push_back("mult"); }
        void visit_gnx_kelt_wysiwyg_mac_out(GNX_KELT_WYSIWYG_MAC_OUT*) override { seen.push_back("out"); }
        std::vector<std::string> seen;
    } visitor;
    MULT* m = loaded<MULT>(10016);
    MOUT* o = loaded<MOUT>(10017);
    m->accept_visitor(&visitor);
    o->accept_visitor(&visitor);
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"mult", "out"}));
    EXPECT_INTERNAL_ERROR(m->accept_visitor(nullptr), "visitor != 0");
    EXPECT_INTERNAL_ERROR(o->accept_visitor(nullptr), "visitor != 0");
    EXPECT_EQ(m->get_kelt_type(), GNX_KELT_TYPE_WYSIWYG_MAC_MULT);
    EXPECT_EQ(o->get_kelt_type(), GNX_KELT_TYPE_WYSIWYG_MAC_OUT);
    // gnx_kelt_node_as returns null when the node is not of the asked class, even when the type
    // number is one that class uses, as the plain atom shows.
    EXPECT_EQ(gnx_kelt_node_as<MULT>(static_cast<GNX_KELT_NODE*>(o)), nullptr);
    EXPECT_EQ(gnx_kelt_node_as<MOUT>(static_cast<GNX_KELT_NODE*>(o)), o);
    // A plain atom of the kind is not a multiplier.
    GNX_KELT_WYSIWYG* plain = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(10016), {}, {});
    m_nodes.emplace_back(plain);
    EXPECT_EQ(gnx_kelt_node_as<MULT>(static_cast<GNX_KELT_NODE*>(plain)), nullptr);
    EXPECT_FALSE(m->match_basic_features(plain));
}

// ---- output block: construction ------------------------------------------------------------

TEST_F(Mac, OutputBlockModeWidths)
{
    // outputs holds the term counts of ports 3, 487, 489, 490 and 491. For 10374 in accumulator
    // mode with A = 4 and C = 2, the two first adders are 5 and 3 bits wide. Port 487 still gets
    // 18 terms even though its width reads 0. An unknown mode text leaves every width at 0 and
    // creates no terms.
    struct CASE
    {
        int type;
        const char* mode;
        const char* a;
        const char* b;
        const char* c;
        unsigned data_out, adder_0, adder_1, second_adder;
        std::vector<int> outputs;  // counts of ports 3, 487, 489, 490, 491
    };
    const CASE cases[] = {
        {10374, "ACCUMULATOR_CHAIN_OUT", "18", "0", "18", 26, 19, 19, 26, {26, 18, 19, 19, 26}},
        {10411, "accumulator", "0", "18", "0", 34, 0, 0, 0, {34, 0, 0, 0, 0}},
        {10374, "accumulator", "4", "0", "2", 12, 5, 3, 0, {12, 18, 5, 3, 0}},
        {10304, "accumulator", "4", "0", "0", 20, 0, 0, 0, {20, 0, 0, 0, 0}},
        {10304, "loopback", "4", "0", "0", 0, 0, 0, 0, {0, 0, 0, 0, 0}},
        {10017, "loopback", "4", "0", "0", 4, 4, 0, 0, {4, 18, 4, 0, 0}},
        {10463, "two_level_adder", "18", "0", "0", 18, 0, 0, 0, {18, 0, 0, 0, 0}},
        {10304, "two_level_adder", "18", "0", "0", 20, 0, 0, 0, {20, 0, 0, 0, 0}},
        {10503, "dynamic", "1", "2", "3", 6, 0, 0, 0, {6, 0, 0, 0, 0}},
        {10357, "double", "2", "0", "1", 21, 20, 19, 0, {21, 18, 20, 19, 0}},
        {10304, "one_level_adder", "3", "0", "0", 4, 0, 0, 0, {4, 0, 0, 0, 0}},
        {10304, "no such mode", "3", "0", "0", 0, 0, 0, 0, {0, 0, 0, 0, 0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.mode);
        MOUT* o = constructed<MOUT>(c.type, {{WYS_DV_OPERATION_MODE, c.mode},
                                             {WYS_DVN_MAC_DATAA_WIDTH, c.a},
                                             {WYS_DVN_MAC_DATAB_WIDTH, c.b},
                                             {WYS_DVN_MAC_DATAC_WIDTH, c.c}});
        EXPECT_EQ(o->get_output_port_width(out(3)), int(c.data_out));
        EXPECT_EQ(o->get_output_port_width(out(489)), int(c.adder_0));
        EXPECT_EQ(o->get_output_port_width(out(490)), int(c.adder_1));
        EXPECT_EQ(o->get_output_port_width(out(491)), int(c.second_adder));
        std::vector<int> counts;
        for (int port : {3, 487, 489, 490, 491}) counts.push_back(int(count_outputs(o, port)));
        EXPECT_EQ(counts, c.outputs);
    }
}

TEST_F(Mac, OutputBlockOptionWidths)
{
    // The port map allows 44 bits on chain-in port 543. The requested 45 is too wide, so port 543
    // reads 0 on 10374. The type 10411 has no such row and keeps 45.
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10374), {WYS_PORT_MAP_ROW::input(in(543), 44)});
    const std::vector<std::pair<const char*, const char*>> options = {
        {WYS_OBRUM_MAC_ROUND_WIDTH, "20"},        {WYS_OBRUM_MAC_SATURATE_WIDTH, "-3"},
        {WYS_OBRUM_MAC_CHAIN_IN_WIDTH, "45"},     {WYS_DVN_MAC_DATAD_WIDTH, "x"},
    };
    MOUT* chain = constructed<MOUT>(10374, options);
    // On the chain-out type, port 285 keeps the round width 20. Port 548 has no option and stays
    // at 15. The saturate width -3 becomes 0 on port 291. The unparsable DATAD width leaves port
    // 15 at 0.
    EXPECT_EQ(chain->get_round_saturate_width(in(285)), 20u);
    EXPECT_EQ(chain->get_round_saturate_width(in(548)), 15u);  // no option: the start value
    EXPECT_EQ(chain->get_round_saturate_width(in(291)), 0u);   // negative
    EXPECT_EQ(chain->get_round_saturate_width(in(549)), 1u);
    EXPECT_EQ(chain->get_input_port_width(in(543)), 0u);      // wider than the port map allows
    EXPECT_EQ(chain->get_input_port_width(in(15)), 0u);
    MOUT* plain = constructed<MOUT>(10411, options);
    EXPECT_EQ(plain->get_round_saturate_width(in(285)), 0u);  // not a chain-out type: not kept
    EXPECT_EQ(plain->get_round_saturate_width(in(548)), 0u);
    EXPECT_EQ(plain->get_input_port_width(in(543)), 45u);
    EXPECT_EQ(plain->get_round_saturate_width(in(12)), 15u);
}

TEST_F(Mac, OutputBlockCloneCopyMatchesItsSource)
{
    // The source differs from a freshly loaded block in its grounding pairs, zero chain-out
    // fields, a pipeline clock and a round mode. After initialize_clone the copy matches it in all
    // of these. The pair (16, 171) is not a flag and is not copied.
    MOUT* source = loaded<MOUT>(10374);
    source->set_input_port_internally_grounded(in(14), in(172), true);
    source->set_input_port_internally_grounded(in(15), in(171), true);
    source->set_input_port_internally_grounded(in(16), in(171), true);  // no such flag: ignored
    ACCESS::set_zero_chain_out_fields(source, 3);
    source->set_pipeline_clock(in(546), 2);
    source->set_round_mode(in(548), GNX_MAC_ROUND_MODE_ENUM(0));
    MOUT* copy = loaded<MOUT>(10374);
    EXPECT_FALSE(source->match_basic_features(copy));
    source->initialize_clone(nullptr, copy, GNX_KELT_NODE::CLONE_CONNECTED);
    EXPECT_TRUE(copy->is_input_port_internally_grounded(in(14), in(172)));
    EXPECT_FALSE(copy->is_input_port_internally_grounded(in(14), in(171)));
    EXPECT_TRUE(source->match_basic_features(copy));
    EXPECT_INTERNAL_ERROR(source->initialize_clone(nullptr, static_cast<MOUT*>(nullptr),
                                                   GNX_KELT_NODE::CLONE_CONNECTED),
                          "clone_copy != 0");

    MULT* mult = loaded<MULT>(10303);
    mult->set_input_port_clock(in(279), 1);
    mult->set_dynamic_mode(true);
    MULT* mult_copy = loaded<MULT>(10303);
    mult->initialize_clone(nullptr, mult_copy, GNX_KELT_NODE::CLONE_CONNECTED);
    EXPECT_TRUE(mult->match_basic_features(mult_copy));
}

// ---- output block: registers and inversion ------------------------------------------------------

TEST_F(Mac, OutputBlockRegistersByRole)
{
    // Port 12 has separate pipeline and output-register roles, and the input clock set on it is
    // dropped. An output register counts as used only with a clock, so a clear alone on port 547
    // leaves it unused.
    MOUT* o = loaded<MOUT>(10374);
    o->set_input_port_clock(in(283), 1);
    o->set_pipeline_clock(in(12), 2);      // first adder 0
    o->set_output_register_clock(in(12), 3);  // second adder
    o->set_input_port_clock(in(12), 0);    // data A has no input register: ignored
    o->set_output_register_clear(in(547), 0);
    EXPECT_EQ(o->get_input_port_clock(in(283)), 1);
    EXPECT_EQ(o->get_pipeline_clock(in(12)), 2);
    EXPECT_EQ(o->get_output_register_clock(in(12)), 3);
    EXPECT_EQ(o->get_input_port_clock(in(12)), -1);
    EXPECT_TRUE(o->is_pipeline_registered(in(12)));
    EXPECT_TRUE(o->is_output_register_used(in(12)));
    EXPECT_FALSE(o->is_output_register_used(in(547)));  // a clear alone
    EXPECT_EQ(o->get_output_register_clear(in(547)), 0);

    // set_register_unused reports true when it clears some register of the port. The second call
    // finds nothing left to clear and returns false.
    EXPECT_TRUE(ACCESS::set_register_unused(o, 12));
    EXPECT_EQ(o->get_pipeline_clock(in(12)), -1);
    EXPECT_EQ(o->get_output_register_clock(in(12)), -1);
    EXPECT_FALSE(ACCESS::set_register_unused(o, 12));

    // Ports 3, 487 and 488 share one output register, so a clock set on port 487 reads back on the
    // other two. Port 489 is not part of it and stays -1.
    o->set_output_port_clock(out(487), 2);
    EXPECT_EQ(o->get_output_port_clock(out(3)), 2);  // one output register
    EXPECT_EQ(o->get_output_port_clock(out(488)), 2);
    EXPECT_EQ(o->get_output_port_clock(out(489)), -1);
}

TEST_F(Mac, OutputBlockBanks)
{
    // Dynamic mode splits the 36-bit data output into 8 banks of 4 bits. Bank 0's clock is the
    // port clock, so the output register and port 487 read it. A bank index of 8 is out of range.
    MOUT* o = loaded<MOUT>(10503);
    o->set_output_port_width(out(3), 36);
    EXPECT_EQ(o->get_num_output_banks(out(3)), 1u);
    o->set_mode(GNX_WYSIWYG_MAC_OUT_DYNAMIC);
    EXPECT_EQ(o->get_num_output_banks(out(3)), 8u);
    EXPECT_EQ(o->get_output_bank_width(out(3)), 4u);
    EXPECT_EQ(o->get_output_bank_width(out(102)), 1u);
    o->set_output_bank_clock(out(3), 0, 1);
    o->set_output_bank_clock(out(3), 7, 2);
    o->set_output_bank_clear(out(3), 1, 3);
    EXPECT_EQ(o->get_output_port_clock(out(3)), 1);
    EXPECT_EQ(o->get_output_bank_clock(out(3), 7), 2);
    EXPECT_EQ(o->get_output_bank_clear(out(3), 1), 3);
    EXPECT_EQ(o->get_output_bank_clock(out(487), 3), 1);  // another port: the output register
    EXPECT_INTERNAL_ERROR(o->get_output_bank_clock(out(3), 8), "invalid output bank");
    EXPECT_INTERNAL_ERROR(o->set_output_bank_clear(out(3), 8, 0), "invalid output bank");

    // Banks 1 to 7 are not counted; the output register once per output using it.
    std::vector<unsigned> clocks, clears;
    // Bank 0's clock 1 counts once for each of outputs 3, 102, 487 and 488, which gives 4 at index
    // 1. The clock and clear of banks 7 and 1 are not counted.
    o->get_reg_control_usage(&clocks, &clears);
    EXPECT_EQ(clocks, (std::vector<unsigned>{0, 4, 0, 0}));  // outputs 3, 102, 487, 488
    EXPECT_EQ(clears, (std::vector<unsigned>{0, 0, 0, 0}));
}

TEST_F(Mac, OutputBlockUsageOfSingleControlTypes)
{
    // With one control signal, clock 0 on port 171 and pipeline clear 0 give {1} and {1}. Pipeline
    // clock 1 on port 14 has no slot in the one-entry vector and fails the assertion.
    MOUT* o = loaded<MOUT>(10483);
    o->set_input_port_clock(in(171), 0);
    o->set_pipeline_clear(in(171), 0);
    std::vector<unsigned> clocks, clears;
    o->get_reg_control_usage(&clocks, &clears);
    EXPECT_EQ(clocks, std::vector<unsigned>{1});
    EXPECT_EQ(clears, std::vector<unsigned>{1});
    o->set_pipeline_clock(in(14), 1);
    EXPECT_INTERNAL_ERROR(o->get_reg_control_usage(&clocks, &clears),
                          "index >= 0 && static_cast<unsigned int>(index) < usage->size()");
}

TEST_F(Mac, OverflowRegisterFollowsTheSwitch)
{
    // In chain-out mode with the switch off, overflow port 102 takes the data-out clock 1. With
    // the switch on it follows the output register of port 12, and setting port 102 writes that
    // register. Outside chain-out mode it returns to 1.
    MOUT* o = loaded<MOUT>(10374);
    o->set_mode(GNX_WYSIWYG_MAC_OUT_ACCUMULATOR_CHAIN_OUT);
    o->set_output_port_clock(out(3), 1);
    o->set_output_register_clock(in(12), 2);
    EXPECT_EQ(o->get_output_port_clock(out(102)), 1);
    sw_set_bool("enable_dsp_overflow_in_chainout_mode", true);
    sw_apply_switches();
    EXPECT_EQ(o->get_output_port_clock(out(102)), 2);  // read on every call
    o->set_output_port_clock(out(102), 0);
    EXPECT_EQ(o->get_output_register_clock(in(12)), 0);
    o->clear_mode(GNX_WYSIWYG_MAC_OUT_ACCUMULATOR_CHAIN_OUT);
    o->set_mode(GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY);
    EXPECT_EQ(o->get_output_port_clock(out(102)), 1);  // chain-out not in use
}

TEST_F(Mac, ProgrammableInversion)
{
    MOUT* o = loaded<MOUT>(10304);
    // Port 102 has a single bit, so an index of 200 still sets bit 0.
    o->set_output_prog_invert(out(102), 200, true);
    EXPECT_TRUE(o->is_output_prog_invert(out(102), 0));
    for (unsigned bit = 0; bit < 96; ++bit) EXPECT_FALSE(o->is_output_prog_invert(out(3), bit));
    // Data-out bits 0 to 95 occupy three 32-bit words, and 96 fails the assertion. On port 487,
    // clearing a bit is accepted silently, but setting one fails.
    o->set_output_prog_invert(out(3), 33, true);
    EXPECT_TRUE(o->is_output_prog_invert(out(3), 33));
    EXPECT_FALSE(o->is_output_prog_invert(out(3), 1));
    EXPECT_INTERNAL_ERROR(o->set_output_prog_invert(out(3), 96, true), "*dword_index < DWORD_BITS");
    o->set_output_prog_invert(out(487), 0, false);  // nothing to clear
    EXPECT_INTERNAL_ERROR(o->set_output_prog_invert(out(487), 0, true),
                          "Trying to assign output prog-invert to invalid port on MAC_OUT");
    EXPECT_FALSE(o->is_output_prog_invert(out(487), 0));

    struct CASE
    {
        unsigned bit;
        std::uint32_t low, mid, high;
    };
    // A bit lives in word bit / 32 at position bit % 32. Bit 31 is the top of the low word, bit 32
    // is position 0 of the middle word, and bit 95 is the top of the high word.
    const CASE cases[] = {{0, 1, 0, 0}, {31, 0x80000000u, 0, 0}, {32, 0, 1, 0}, {95, 0, 0, 0x80000000u}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.bit);
        std::uint32_t words[3] = {0, 0, 0};
        gnx_kelt_mac_set_bit_in_dwords(&words[0], &words[1], &words[2], c.bit, true);
        EXPECT_EQ(words[0], c.low);
        EXPECT_EQ(words[1], c.mid);
        EXPECT_EQ(words[2], c.high);
        EXPECT_TRUE(gnx_kelt_mac_get_bit_in_dwords(words[0], words[1], words[2], c.bit));
        gnx_kelt_mac_set_bit_in_dwords(&words[0], &words[1], &words[2], c.bit, false);
        EXPECT_EQ(words[0] | words[1] | words[2], 0u);
    }
    std::uint32_t word = 0;
    EXPECT_INTERNAL_ERROR(gnx_kelt_mac_get_bit_in_dwords(0, 0, 0, 96), "*dword_index < DWORD_BITS");
    // Bit 40 falls in the middle word because 40 / 32 = 1. Passing null for that word's pointer
    // fails the assertion.
    EXPECT_INTERNAL_ERROR(gnx_kelt_mac_set_bit_in_dwords(&word, nullptr, &word, 40, true), "dword_to_modify != 0");
}

// ---- output block: settings and queries ------------------------------------------------------------

TEST_F(Mac, SettingsDefaultsAndWrongPorts)
{
    // A fresh 10411 block has width 0 on port 285, 15 on port 12 and round mode 1 on ports 291 and
    // 285. Each setter rejects a port it does not cover with its own error, and forcing port 13 to
    // zero is ignored.
    MOUT* o = loaded<MOUT>(10411);
    EXPECT_EQ(o->get_round_saturate_width(in(285)), 0u);
    EXPECT_EQ(o->get_round_saturate_width(in(12)), 15u);
    EXPECT_EQ(o->get_round_mode(in(291)), GNX_MAC_ROUND_MODE_ENUM(1));
    EXPECT_EQ(o->get_round_mode(in(285)), GNX_MAC_ROUND_MODE_ENUM(1));  // the typed value
    EXPECT_EQ(o->get_saturate_mode(in(285)), GNX_MAC_SATURATE_MODE_ENUM(0));
    EXPECT_EQ(o->get_first_adder_mode(in(13)), GNX_MAC_ADDER_MODE_ENUM(0));
    o->set_first_adder_mode(in(14), GNX_MAC_ADDER_MODE_SUB);
    o->set_second_adder_mode(in(12), GNX_MAC_ADDER_MODE_SUB);
    EXPECT_EQ(o->get_first_adder_mode(in(14)), GNX_MAC_ADDER_MODE_SUB);
    EXPECT_EQ(o->get_first_adder_mode(in(12)), GNX_MAC_ADDER_MODE_ADD);
    EXPECT_EQ(o->get_second_adder_mode(in(12)), GNX_MAC_ADDER_MODE_SUB);
    EXPECT_INTERNAL_ERROR(o->set_first_adder_mode(in(13), GNX_MAC_ADDER_MODE_ADD),
                          "Cannot set adder mode for a non-variable port.");
    EXPECT_INTERNAL_ERROR(o->set_second_adder_mode(in(14), GNX_MAC_ADDER_MODE_ADD),
                          "Cannot set adder mode for a non-variable port.");
    EXPECT_INTERNAL_ERROR(o->set_round_saturate_width(in(12), 1),
                          "Cannot set round/saturate width for a non-variable port.");
    EXPECT_INTERNAL_ERROR(o->set_round_mode(in(291), GNX_MAC_ROUND_MODE_ENUM(0)),
                          "Cannot set round mode for a non-variable port.");
    EXPECT_INTERNAL_ERROR(o->set_saturate_mode(in(285), GNX_MAC_SATURATE_MODE_ENUM(0)),
                          "Cannot set saturate mode for a non-variable port.");
    o->set_input_port_forced_to_zero(in(14), true);
    o->set_input_port_forced_to_zero(in(13), true);  // ignored
    EXPECT_TRUE(o->is_input_port_forced_to_zero(in(14)));
    EXPECT_FALSE(o->is_input_port_forced_to_zero(in(13)));
}

TEST_F(Mac, TypeQueriesOfTheOutputBlock)
{
    struct CASE
    {
        int type;
        bool chain_out, mixed, loadable, dynamic_add_sub, dynamic_mode, prog_invert;
    };
    const CASE cases[] = {
        {10017, true, true, false, false, false, false},  {10304, false, false, false, true, false, true},
        {10357, true, true, false, false, false, false},  {10374, true, true, false, false, false, false},
        {10411, false, true, true, true, false, false},   {10463, false, false, false, false, false, false},
        {10483, false, false, false, false, false, false}, {10503, false, true, true, true, true, false},
    };
    // The chain-out column drives all eleven queries in the list together. The loadable column
    // drives both the loadable accumulator and multiplier saturation.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        MOUT* o = loaded<MOUT>(c.type);
        for (bool answer : {o->is_chain_out_supported(), o->is_configurable_rounding_supported(),
                            o->is_configurable_saturation_supported(), o->is_configurable_static_adders_supported(),
                            o->is_double_mode_supported(), o->is_four_mults_on_accumulator_supported(),
                            o->is_loopback_supported(), o->is_one_level_adder_output_limited(),
                            o->is_operand_swapping_supported(), o->is_pipeline_register_in_the_mac_out(),
                            o->is_shift_mode_supported()})
            EXPECT_EQ(answer, c.chain_out);
        EXPECT_EQ(o->is_mixed_modes_in_one_mac_block_supported(), c.mixed);
        EXPECT_EQ(o->is_loadable_accum_supported(), c.loadable);
        EXPECT_EQ(o->is_using_mult_saturation(), c.loadable);
        EXPECT_EQ(o->is_dynamic_add_sub_supported(), c.dynamic_add_sub);
        EXPECT_EQ(o->is_dynamic_mode_supported(), c.dynamic_mode);
        EXPECT_EQ(o->is_output_prog_invert_supported(), c.prog_invert);
        EXPECT_EQ(o->get_max_num_reg_control_signals(), (c.type == 10463 || c.type == 10483) ? 1 : 4);
    }
}

TEST_F(Mac, ModeQueriesOfTheOutputBlock)
{
    // The enumerators index answers[] in the same order, so a new query needs its entry added at
    // the same position in both.
    enum Q
    {
        ROUNDING,
        SATURATION,
        LOADABLE,
        CONFIGURABLE,
        SHIFT,
        SWAPPING,
        TEST_MODE,
        CHAIN_OUT,
        LOOPBACK
    };
    struct CASE
    {
        int type;
        unsigned bit;
        unsigned a, b;
        bool test_switch;
        std::vector<Q> true_queries;
    };
    // On 10503 with bit 92, the loadable accumulator appears only once both data widths are 18,
    // and bit 99 gives it whatever the widths. On 10017, bit 98 adds the internal test mode only
    // while dsp_enable_internal_test_mode is on. On 10304 no query holds true.
    const CASE cases[] = {
        {10503, 92, 0, 18, false, {ROUNDING, SATURATION}},
        {10503, 92, 18, 18, false, {ROUNDING, SATURATION, LOADABLE}},
        {10503, 99, 0, 0, false, {ROUNDING, SATURATION, LOADABLE}},
        {10411, 94, 0, 0, false, {ROUNDING}},
        {10017, 92, 0, 0, false, {CONFIGURABLE}},
        {10017, 98, 0, 0, false, {SWAPPING}},
        {10017, 98, 0, 0, true, {SWAPPING, TEST_MODE}},
        {10017, 97, 0, 0, true, {CONFIGURABLE, CHAIN_OUT}},
        {10357, 93, 0, 0, false, {CONFIGURABLE, CHAIN_OUT}},
        {10374, 95, 0, 0, false, {CONFIGURABLE, LOOPBACK}},
        {10374, 100, 0, 0, false, {SHIFT, SWAPPING}},
        {10374, 101, 0, 0, false, {SWAPPING}},
        {10304, 93, 0, 0, true, {}},
        {10304, 99, 18, 18, false, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " bit " + std::to_string(c.bit) + (c.test_switch ? " test" : ""));
        // The switch is applied before the atom is built for each case. TearDown resets it once
        // the test ends.
        sw_set_bool("dsp_enable_internal_test_mode", c.test_switch);
        sw_apply_switches();
        MOUT* o = loaded<MOUT>(c.type);
        o->set_mode(c.bit);
        o->set_input_port_width(in(12), c.a);
        o->set_input_port_width(in(13), c.b);
        const bool answers[] = {o->is_using_rounding(),           o->is_using_saturation(),
                                o->is_using_loadable_accum(),     o->is_using_configurable_rounding(),
                                o->is_using_shift_mode(),         o->is_using_operand_swapping(),
                                o->is_using_internal_test_mode(), o->is_using_chain_out(),
                                o->is_using_loopback()};
        for (int q = ROUNDING; q <= LOOPBACK; ++q) {
            const bool expected = std::find(c.true_queries.begin(), c.true_queries.end(), Q(q)) != c.true_queries.end();
            EXPECT_EQ(answers[q], expected) << "query " << q;
        }
        // In every case, configurable saturation gives the same answer as configurable rounding.
        EXPECT_EQ(o->is_using_configurable_saturation(), o->is_using_configurable_rounding());
    }
}

TEST_F(Mac, ChainOutAndLoopbackByOptionWithoutAModeBit)
{
    struct CASE
    {
        int type;
        const char* option;
        bool chain_out, loopback;
    };
    // With no mode bit set, the operation-mode option text decides, in any letter case, and a
    // chain-out type is needed for either answer. Loopback also gives port 487 a width of 18.
    const CASE cases[] = {
        {10374, "Accumulator_Chain_Out", true, false},
        {10374, "two_level_adder_chain_out", true, false},
        {10374, "LOOPBACK", false, true},
        {10374, "accumulator", false, false},
        {10411, "loopback", false, false},  // not a chain-out type
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.option);
        MOUT* o = constructed<MOUT>(c.type, {{WYS_DV_OPERATION_MODE, c.option}});
        EXPECT_EQ(o->is_using_chain_out(), c.chain_out);
        EXPECT_EQ(o->is_using_loopback(), c.loopback);
        EXPECT_EQ(o->get_output_port_width(out(487)), c.loopback ? 18 : 0);
        // Once a mode bit is set it decides, whatever the option says.
        o->set_mode(GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY);
        EXPECT_FALSE(o->is_using_chain_out());
        EXPECT_FALSE(o->is_using_loopback());
    }
    // An atom with no instance name has no option to read and reports no chain-out.
    MOUT* unnamed = loaded<MOUT>(10374);
    EXPECT_FALSE(unnamed->is_using_chain_out());
}

TEST_F(Mac, FreeFunctionsForwardToTheBlocks)
{
    // Clock 1 on port 13 counts at index 1 for the multiplier. The output block's data-out clock 2
    // counts once for each of four outputs at index 2. A plain atom, or null, is rejected by every
    // free function.
    MULT* m = loaded<MULT>(10303);
    MOUT* o = loaded<MOUT>(10304);
    m->set_input_port_clock(in(13), 1);
    o->set_output_port_clock(out(3), 2);
    std::vector<unsigned> clocks, clears;
    gnx_kelt_mac_get_reg_control_usage(m, &clocks, &clears);
    EXPECT_EQ(clocks, (std::vector<unsigned>{0, 1, 0, 0}));
    gnx_kelt_mac_get_reg_control_usage(o, &clocks, &clears);
    EXPECT_EQ(clocks, (std::vector<unsigned>{0, 0, 4, 0}));  // outputs 3, 102, 487 and 488
    EXPECT_TRUE(gnx_kelt_mac_is_input_port_registered(m, in(13)));
    EXPECT_FALSE(gnx_kelt_mac_is_input_port_registered(o, in(13)));
    EXPECT_TRUE(gnx_kelt_mac_is_output_port_registered(o, out(102)));
    EXPECT_FALSE(gnx_kelt_mac_is_output_port_registered(m, out(3)));

    GNX_KELT_WYSIWYG* other = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(10016), {}, {});
    m_nodes.emplace_back(other);
    EXPECT_INTERNAL_ERROR(gnx_kelt_mac_get_reg_control_usage(other, &clocks, &clears), "wys not mac_mult or mac_out");
    EXPECT_INTERNAL_ERROR(gnx_kelt_mac_is_input_port_registered(other, in(12)), "wys not mac_mult or mac_out");
    EXPECT_INTERNAL_ERROR(gnx_kelt_mac_is_output_port_registered(nullptr, out(3)), "wys not mac_mult or mac_out");
}

// ---- fix-ups ------------------------------------------------------------------------------------------

TEST_F(Mac, ControlPortsFollowRegisterUsage)
{
    // Clock usage [1, 0, 0, 0]; clock bits 0 and 2 connected, or only bit 2.
    for (bool bit0_connected : {true, false}) {
        SCOPED_TRACE(bit0_connected);
        msg_debug_clear();
        // Port 7 has four clock-bit terms. Only clock index 0 is used, by port 12's register, so
        // bit 2 is disconnected. When bit 0 is unconnected a debug line reports it, and the second
        // do_fix_up finds nothing to change.
        MULT* m = loaded<MULT>(10303, {7, 7, 7, 7, 8, 171, 172});
        m->set_input_port_width(in(7), 4);
        m->get_iterm_by_type(in(8), 0)->insert_fanin(driver()->get_output_term(0));
        m->set_input_port_clock(in(12), 0);
        m->get_iterm_by_type(in(171), 0)->set_vcc();
        m->get_iterm_by_type(in(172), 0)->set_vcc();
        if (bit0_connected) m->get_iterm_by_type(in(7), 0)->insert_fanin(driver()->get_output_term(0));
        m->get_iterm_by_type(in(7), 2)->insert_fanin(driver()->get_output_term(0));
        EXPECT_TRUE(m->do_fix_up());
        EXPECT_EQ(m->get_iterm_by_type(in(7), 2)->get_source(), nullptr);
        EXPECT_FALSE(m->get_iterm_by_type(in(7), 2)->is_connected());
        EXPECT_EQ(m->get_iterm_by_type(in(7), 0)->is_connected(), bit0_connected);
        EXPECT_EQ(debug_has("Error: register port is being used but is not connected - CUT should give user error"),
                  !bit0_connected);
        EXPECT_FALSE(m->do_fix_up());
    }
}

TEST_F(Mac, SinglePortsAreTiedOrReleased)
{
    // The interface fixes the order of input ports per type, and the generic handler is switched
    // off for the ports the fix-up must treat itself.
    m_interface.set_input_ports(GNX_WYSIWYG_TYPE(10303), {in(12), in(171), in(172), in(285)});
    m_interface.set_input_ports(GNX_WYSIWYG_TYPE(10410), {in(12), in(171), in(172), in(285), in(291), in(277),
                                                          in(278)});
    for (int type : {10303, 10410})
        for (int port : {171, 172, 285, 291, 277, 278})
            WYS_INFO::set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE(type), in(port), false);

    // The missing sign terms are created and tied to VCC. Port 285 is disconnected on 10303.
    MULT* m = loaded<MULT>(10303, {12});
    m->set_input_term(m->create_input_term(in(285)), 3);
    m->get_iterm_by_type(in(285), 0)->insert_fanin(driver()->get_output_term(0));
    EXPECT_TRUE(m->do_fix_up());
    ASSERT_NE(m->get_input_term(1), nullptr);
    EXPECT_EQ(m->get_input_term(1)->get_port_type(), in(171));  // at the interface's position
    EXPECT_TRUE(m->get_input_term(1)->is_vcc());
    EXPECT_TRUE(m->get_iterm_by_type(in(172), 0)->is_vcc());
    EXPECT_FALSE(m->get_iterm_by_type(in(285), 0)->is_connected());  // the type has no rounding

    // 10410 gets terms for ports 285, 291, 277 and 278, each tied to GND.
    MULT* rounding = loaded<MULT>(10410, {12});
    EXPECT_TRUE(rounding->do_fix_up());
    for (int port : {285, 291, 277, 278}) {
        ASSERT_NE(rounding->get_iterm_by_type(in(port), 0), nullptr) << port;
        EXPECT_TRUE(rounding->get_iterm_by_type(in(port), 0)->is_gnd()) << port;
    }

    // A port the generic default handler serves is left alone.
    MULT* served = loaded<MULT>(10303, {12});
    WYS_INFO::set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE(10303), in(171), true);
    served->do_fix_up();
    EXPECT_EQ(served->get_iterm_by_type(in(171), 0), nullptr);
}

// The generic handler serves the sign ports of both multiplier types, so, as the served case above
// shows, do_fix_up creates no sign terms and its result comes from the operand step alone.
class MacZeroOperand : public Mac
{
protected:
    void SetUp() override
    {
        Mac::SetUp();
        for (int type : {10016, 10303})
            for (int port : {171, 172})
                WYS_INFO::set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE(type), in(port), true);
    }
    // A multiplier with 2-bit operands, A all GND, B driven, feeding an output block.
    MULT* feeding_block(int type, unsigned block_mode = GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY)
    {
        // The block's type is the multiplier's plus one, so 10016 feeds 10017 and 10303 feeds
        // 10304. Data-out bit 0 drives the block's port 12.
        MULT* m = loaded<MULT>(type, {12, 12, 13, 13}, {3, 3, 3, 3});
        m->set_input_port_width(in(12), 2);
        m->set_input_port_width(in(13), 2);
        m->set_output_port_width(out(3), 4);
        for (unsigned short i = 0; i < 2; ++i) {
            m->get_iterm_by_type(in(12), i)->set_gnd();
            m->get_iterm_by_type(in(13), i)->insert_fanin(driver()->get_output_term(0));
        }
        block = loaded<MOUT>(type + 1, {12});
        block->set_mode(block_mode);
        block->get_iterm_by_type(in(12), 0)->insert_fanin(m->get_oterm_by_type(out(3), 0));
        return m;
    }
    static bool b_is_gnd(const MULT* m)
    {
        return m->get_iterm_by_type(in(13), 0)->is_gnd() && m->get_iterm_by_type(in(13), 1)->is_gnd();
    }
    MOUT* block = nullptr;
};

TEST_F(MacZeroOperand, OtherOperandIsTiedToGnd)
{
    // Operand A is all GND, so the fix-up ties both B terms to GND and logs the message while the
    // switch is on. The second call has nothing left to do.
    MULT* m = feeding_block(10016);
    sw_set_bool("GNX_WYS_MULT_PORTCHECK_MSG", true);
    sw_apply_switches();
    EXPECT_TRUE(m->do_fix_up());
    EXPECT_TRUE(b_is_gnd(m));
    EXPECT_TRUE(debug_has("has one operand zero. The other operand is disconnected."));
    EXPECT_FALSE(m->do_fix_up());
}

TEST_F(MacZeroOperand, StepDoesNotRun)
{
    struct CASE
    {
        const char* why;
        int type;
        unsigned block_mode;
        const char* switch_on;
        bool scan_out_driver;
    };
    // In each case something keeps the step from running: a type without it, a block in 36-bit
    // mode, the port check switched off, or B bit 0 driven from another multiplier's scan-out. In
    // every case B bit 1 keeps its driver.
    const CASE cases[] = {
        {"type without the step", 10303, GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY, nullptr, false},
        {"block in 36-bit mode", 10016, GNX_WYSIWYG_MAC_OUT_36_BIT_MULTIPLY, nullptr, false},
        {"port check off", 10016, GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY, "GNX_WYS_MULT_NO_PORTCHECK", false},
        {"data from a scan-out", 10016, GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY, nullptr, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.why);
        sw_reset_for_tests();
        if (c.switch_on != nullptr) sw_set_bool(c.switch_on, true);
        sw_apply_switches();
        MULT* m = feeding_block(c.type, c.block_mode);
        if (c.scan_out_driver) {
            MULT* previous = loaded<MULT>(10016, {}, {106});
            m->get_iterm_by_type(in(13), 0)->remove_fanin();
            m->get_iterm_by_type(in(13), 0)->insert_fanin(previous->get_output_term(0));
        }
        m->do_fix_up();
        EXPECT_FALSE(m->get_iterm_by_type(in(13), 1)->is_gnd());
    }
}

TEST_F(MacZeroOperand, MissingTermLeavesTheMultiplierUnchanged)
{
    MULT* m = feeding_block(10016);
    // The width now claims a third B bit that has no term. do_fix_up leaves B untouched, returns
    // false and logs which term is missing.
    m->set_input_port_width(in(13), 3);  // a third bit without a term
    // Step 3 would disconnect bits beyond the width; keep them within it.
    EXPECT_FALSE(m->do_fix_up());
    EXPECT_FALSE(b_is_gnd(m));
    EXPECT_TRUE(debug_has("no term 2 of port 13 within the operand's width; left unchanged"));
}

TEST_F(Mac, OutputBlockInTestModeBitWithoutTheSwitch)
{
    // The block is in 36-bit mode without the test switch. Every listed port is disconnected and
    // its input and output-register clocks are cleared. The sign ports are in use, so port 171
    // keeps clock 1 and its VCC tie.
    MOUT* o = loaded<MOUT>(10374, {279, 544, 545, 546, 547, 285, 291, 171, 172});
    o->set_mode(GNX_WYSIWYG_MAC_OUT_36_BIT_MULTIPLY);
    for (int port : {171, 172}) o->get_iterm_by_type(in(port), 0)->set_vcc();
    for (int port : {279, 544, 545, 546, 547, 285, 291}) {
        o->get_iterm_by_type(in(port), 0)->insert_fanin(driver()->get_output_term(0));
        o->set_input_port_clock(in(port), 0);
        o->set_output_register_clock(in(port), 0);
    }
    o->set_input_port_clock(in(171), 1);
    EXPECT_TRUE(o->do_fix_up(nullptr));
    for (int port : {279, 544, 545, 546, 547, 285, 291}) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(o->get_iterm_by_type(in(port), 0)->is_connected());
        EXPECT_EQ(o->get_input_port_clock(in(port)), -1);
        EXPECT_EQ(o->get_output_register_clock(in(port)), -1);
    }
    EXPECT_EQ(o->get_input_port_clock(in(171)), 1);  // signs are in use
    EXPECT_TRUE(o->get_iterm_by_type(in(171), 0)->is_vcc());
}

TEST_F(Mac, OutputBlockPrunesAGroundedWidthOneInput)
{
    // In dynamic mode, port 15 is 1 bit wide and tied to GND, so its width drops to 0 and its term
    // goes. Port 13 is driven and keeps both its width and its source.
    MOUT* o = loaded<MOUT>(10304, {15, 13});
    o->set_mode(GNX_WYSIWYG_MAC_OUT_DYNAMIC);
    o->set_input_port_width(in(15), 1);
    o->set_input_port_width(in(13), 1);
    o->get_iterm_by_type(in(15), 0)->set_gnd();
    o->get_iterm_by_type(in(13), 0)->insert_fanin(driver()->get_output_term(0));
    EXPECT_TRUE(o->do_fix_up(nullptr));
    EXPECT_EQ(o->get_input_port_width(in(15)), 0u);
    EXPECT_EQ(o->get_iterm_by_type(in(15), 0), nullptr);  // beyond the width now
    EXPECT_EQ(o->get_input_port_width(in(13)), 1u);
    EXPECT_NE(o->get_iterm_by_type(in(13), 0)->get_source(), nullptr);
}

TEST_F(Mac, LoadedConditionsLeaveTheAtomUnchanged)
{
    // No operation-mode bit.
    MOUT* no_mode = loaded<MOUT>(10304, {15});
    no_mode->set_input_port_width(in(15), 1);
    EXPECT_FALSE(no_mode->do_fix_up(nullptr));
    EXPECT_EQ(no_mode->get_input_port_width(in(15)), 1u);
    EXPECT_TRUE(debug_has("has no operation mode; left unchanged"));

    // A register index beyond the signals: the control ports stay as they are.
    msg_debug_clear();
    // Clock index 3 exceeds this type's single control signal, so control port 7 keeps its driver,
    // a debug line reports the index, and the usage query fails its assertion.
    MOUT* bad_index = loaded<MOUT>(10483, {7});
    bad_index->set_mode(GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY);
    bad_index->set_input_port_width(in(7), 1);
    bad_index->get_iterm_by_type(in(7), 0)->insert_fanin(driver()->get_output_term(0));
    bad_index->set_output_port_clock(out(3), 3);
    bad_index->do_fix_up(nullptr);
    EXPECT_NE(bad_index->get_iterm_by_type(in(7), 0)->get_source(), nullptr);
    EXPECT_TRUE(debug_has("a register index lies beyond the block's 1 control signals"));
    std::vector<unsigned> clocks, clears;
    EXPECT_INTERNAL_ERROR(bad_index->get_reg_control_usage(&clocks, &clears),
                          "index >= 0 && static_cast<unsigned int>(index) < usage->size()");
}

TEST_F(Mac, SweepRunsBothStepsAndStops)
{
    // The generic handler serves the sign ports and port 283, so the sweep's changes come only
    // from the clock bit, ROUND and the grounded port 15 set up below.
    for (int type : {10304, 10303}) WYS_INFO::set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE(type), in(171), true);
    WYS_INFO::set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE(10303), in(172), true);
    for (int port : {172, 283}) WYS_INFO::set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE(10304), in(port), true);

    auto* m = gnx_test_make_loaded_atom_of<MULT>(GNX_WYSIWYG_TYPE(10303), {in(7), in(285)}, {out(3)});
    auto* o = gnx_test_make_loaded_atom_of<MOUT>(GNX_WYSIWYG_TYPE(10304), {in(12), in(15)}, {out(3)});
    GNX_KELT_NETLIST nl;
    // The netlist owns these atoms and frees them. They are never added to m_nodes, so they are
    // not freed twice.
    nl.set_own_all_nodes(true);
    nl.add_node(m);
    nl.add_node(o);
    ACCESS::reset(m);
    ACCESS::reset(o);
    m->set_output_port_width(out(3), 1);
    o->set_mode(GNX_WYSIWYG_MAC_OUT_DYNAMIC);
    o->set_input_port_width(in(12), 1);
    o->set_input_port_width(in(15), 1);
    o->set_output_port_width(out(3), 1);
    m->get_iterm_by_type(in(7), 0)->set_vcc();    // clock bit no register uses
    m->get_iterm_by_type(in(285), 0)->set_vcc();  // ROUND of a type without rounding
    o->get_iterm_by_type(in(12), 0)->insert_fanin(m->get_output_term(0));
    o->get_iterm_by_type(in(15), 0)->set_gnd();
    // An output pin keeps both atoms alive.
    auto* pin = new GNX_KELT_IO(name("top|result"), GNX_IO_OUTPUT);
    // A term is created only when the pin has no input term 0.
    if (pin->get_input_term(0) == nullptr)
        pin->set_ordered_input_term(pin->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
    nl.add_node(pin);
    pin->get_input_term(0)->insert_fanin(o->get_output_term(0));
    // The sweep disconnects the unused clock bit and the ROUND term of a type without rounding. It
    // prunes the grounded 1-bit port 15 and keeps the link from the multiplier into port 12.
    // Afterwards mls_sweep on either atom finds nothing left to change.
    nl.sweep(true);
    ASSERT_EQ(pin->get_input_term(0)->get_source(), o->get_output_term(0));
    EXPECT_FALSE(m->get_iterm_by_type(in(7), 0)->is_connected());
    EXPECT_FALSE(m->get_iterm_by_type(in(285), 0)->is_connected());
    EXPECT_EQ(o->get_input_port_width(in(15)), 0u);
    EXPECT_EQ(o->get_iterm_by_type(in(12), 0)->get_source(), m->get_output_term(0));
    EXPECT_FALSE(m->mls_sweep(true));
    EXPECT_FALSE(o->mls_sweep(true));
}

}  // namespace
