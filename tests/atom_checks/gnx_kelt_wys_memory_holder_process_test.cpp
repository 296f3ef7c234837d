// Processing of the memory atoms that keep their parameters in a holder:
// the LUT-RAM (type 6) and the holder-based RAM block (type 115).

#include "gnx_ram_process_fixture.h"

#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_test_atom_interface.h"

#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_switches/sw_switches.h>

namespace {

// Runs the processing step on the two memory atom types whose parameters live in a holder, the
// LUT-RAM and the holder-based RAM block, using the RamProcessFixture helpers. Each test builds an
// atom with memory() or generic(), adds terms, calls process(), and reads the results back through
// number(), text(), modes() and inputs_of(). Some tests set global state around process() and
// reset it afterwards: the parallel-synthesis flag, the test clock, the forced failure of the
// RAM-content reader, and switches. A logical name that is seen again resolves to the record made
// the first time, even from an atom with another chained name.
constexpr int LUTRAM_ATOM = gnx_test::LUTRAM_TYPE;
constexpr int GRELITH_ATOM = gnx_test::GRELITH_RAM_TYPE;

// Empty subclass that only gives these tests their own suite name; all setup and helpers come from
// RamProcessFixture.
class HolderMemory : public RamProcessFixture {};

// ---- LUT-RAM ----------------------------------------------------------------------------------------

TEST_F(HolderMemory, LutramLogicalNameIsSharedAcrossNetlists)
{
    HDB_INSTANCE_NAME* top = name("top");
    // Both atoms give the same name in parameter 7388, but the second is chained to top|u2, so the
    // test shows the name is made once, under the first atom's parent, and then reused.
    GNX_KELT_WYSIWYG_GENERIC* first = memory(LUTRAM_ATOM, "top|u1|lr", {{7388, "mem"}});
    GNX_KELT_WYSIWYG_GENERIC* second = memory(LUTRAM_ATOM, "top|u2|lr", {{7388, "mem"}});
    first->get_instance_name()->set_chained_name(top);
    second->get_instance_name()->set_chained_name(name("top|u2"));
    EXPECT_TRUE(process(first));
    EXPECT_TRUE(process(second));
    HDB_INSTANCE_NAME* mem = name("top|mem");
    // Processing writes the id of the logical name record into parameter 7389 of every atom that
    // names it.
    EXPECT_EQ(number(first, 7389), int(mem->get_id()));
    EXPECT_EQ(number(second, 7389), int(mem->get_id()));
    EXPECT_TRUE(mem->test_flag(HDB_INSTANCE_NAME_FLAG_KEEP));
    // Two atoms produce one entry in the LUT-RAM list of logical names, and the RAM-block list
    // stays empty, so the two kinds are kept apart.
    EXPECT_EQ(gnx_kelt_wys_lutram_logical_names().size(), 1u);
    EXPECT_TRUE(gnx_kelt_wys_ram_block_logical_names().empty());

    // With the parallel-synthesis flag set, processing an atom that needs a logical name again
    // raises an internal error. The flag is cleared straight away so the later steps run serially.
    gnx_kelt_set_synthesis_running_in_parallel();
    EXPECT_INTERNAL_ERROR_TEXT(process(first), "Hopefully this doesn't need to run in parallel");
    gnx_kelt_clear_synthesis_running_in_parallel();

    // Without a chained name a new logical name has nowhere to go.
    GNX_KELT_WYSIWYG_GENERIC* orphan = memory(LUTRAM_ATOM, "top|u3|lr", {{7388, "other"}});
    EXPECT_INTERNAL_ERROR_TEXT(process(orphan), "parent");
}

TEST_F(HolderMemory, LutramByteEnables)
{
    using enum INPUT_TIE;
    // Each case gives the ties of the port-173 terms in creation order. count is the value
    // expected in parameter 1112, and left is how many port-173 terms remain after processing.
    struct Case
    {
        const char* name;
        std::vector<INPUT_TIE> terms;
        int count;
        unsigned left;
    } cases[] = {
        {"driven_driven_constant_open", {DRIVEN, DRIVEN, VCC, OPEN}, 2, 2},
        // A driven term is never removed: the count reaches the last driven one.
        {"only_last_driven", {OPEN, VCC, OPEN, DRIVEN}, 4, 4},
        {"driven_constant_driven", {DRIVEN, VCC, DRIVEN}, 3, 3},
        {"no_terms", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GNX_KELT_WYSIWYG_GENERIC* lr = memory(LUTRAM_ATOM, (std::string("top|") + c.name).c_str());
        std::vector<GNX_KELT_ITERM*> terms;
        // The term pointers are kept so the test can check that the survivors are the original
        // terms, in their original order.
        for (INPUT_TIE t : c.terms) terms.push_back(unordered_input(lr, 173, t));
        process(lr);
        // Example: {DRIVEN, DRIVEN, VCC, OPEN} trims the trailing VCC and OPEN terms, which leaves
        // 2 terms and a count of 2. In {OPEN, VCC, OPEN, DRIVEN} the last term is driven, so
        // nothing is trimmed and the count is 4. With no terms the count is 0.
        EXPECT_EQ(number(lr, 1112), c.count);
        ASSERT_EQ(inputs_of(lr, 173), c.left);
        // Compares identities, not only the count: index i must still return the i-th term that
        // was created.
        for (unsigned i = 0; i < c.left; ++i) EXPECT_EQ(lr->get_iterm_by_type(DB_INPUT_PORT_TYPE(173), i), terms[i]);
    }
}

TEST_F(HolderMemory, LutramWithoutFile)
{
    // Parameter 7781 is absent, so the atom has no file to read. Processing must still fill in its
    // defaults, and it must not call the RAM-content reader.
    GNX_KELT_WYSIWYG_GENERIC* lr = memory(LUTRAM_ATOM, "top|lr", {{3068, "0"}, {7283, "15"}, {2445, "2"}});
    const std::uint64_t calls = gnx_set_ram_content_call_count();
    process(lr);
    EXPECT_EQ(text(lr, 7781), WYS_DV_NONE);
    // An unchanged call count shows that no read of the contents was attempted.
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);
    // The zero fill follows the address range and width: addresses 0 to 15 (3068, 7283) times 2
    // bits (2445) gives 32 characters. The 89-character string in 11537 is also all zeros.
    EXPECT_EQ(text(lr, 2235), std::string(32, '0'));
    EXPECT_EQ(text(lr, 11537), std::string(89, '0'));
}

TEST_F(HolderMemory, LutramFlagText)
{
    GNX_KELT_WYSIWYG_GENERIC* lr = memory(LUTRAM_ATOM, "top|lr", {{11331, "clear0"}, {11332, "clock0"}});
    process(lr);
    // 11537 is written with bit 0 as its last character, so bit k sits at index 88 - k. The two
    // given parameters together set bits 21 and 9.
    std::string expected(89, '0');
    expected[88 - 21] = '1';
    expected[88 - 9] = '1';
    EXPECT_EQ(text(lr, 11537), expected);
}

TEST_F(HolderMemory, LutramReadsItsFile)
{
    // Fixes the time the source-file record is stamped with. It is reset to 0 at the end of the
    // test.
    flow_set_time_for_tests(1600000000);
    // mif() writes a memory-init file with the words 1, 2, 3, 0 and returns its path. The same
    // path is then given to the atom in parameter 7781.
    const std::string file = mif("lr.mif", 2, 4, {1, 2, 3, 0});
    HDB_INSTANCE_NAME* top = name("top");
    // The reader is expected to receive the location schema of the chained parent.
    MSG_LOCATION_SCHEMA top_schema{"top.v:3"};
    top->set_msg_location_schema(&top_schema);
    GNX_KELT_WYSIWYG_GENERIC* lr = memory(LUTRAM_ATOM, "top|lr",
                                          {{7781, file}, {3068, "0"}, {7283, "3"}, {2445, "2"}, {3069, "0"},
                                           {7386, "4"}, {7390, "2"}});
    lr->get_instance_name()->set_chained_name(top);
    // A record that already existed gets its stamp as well.
    HDB_SOURCE_FILE* known = hdb_get_global_namespace()->create_source_file(file.c_str(), 13);
    process(lr);
    // The reader's test hook records every argument of its last call.
    const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
    EXPECT_EQ(call.file_name, file);
    EXPECT_EQ(call.project_dir, "");
    EXPECT_EQ(call.first_address, 0u);
    EXPECT_EQ(call.last_address, 3u);
    EXPECT_EQ(call.logical_depth, 4u);
    EXPECT_EQ(call.logical_width, 2u);
    // No instance name is passed to the reader, while the location comes from the chained parent.
    EXPECT_EQ(call.iname, nullptr);
    EXPECT_EQ(call.location, &top_schema);
    EXPECT_EQ(call.data_width, 2u);
    EXPECT_EQ(call.interleave_width, 1u);
    EXPECT_EQ(call.interleave_offset, 1u);
    EXPECT_FALSE(call.interleaved);
    EXPECT_FALSE(call.flag);
    // Words 1, 2, 3, 0 in bit planes: bit 0 of addresses 0..3, then bit 1.
    EXPECT_EQ(text(lr, 2235), "0110" "0101");
    // Bit 2 of the 89-bit string is set once a file has been read. The refused-file test checks
    // that it stays 0 when reading fails.
    EXPECT_EQ(text(lr, 11537)[88 - 2], '1');
    // The lookup must return the existing record, not a new one. That record gets the fixed time,
    // the file's MD5 digest and flag 10.
    EXPECT_EQ(hdb_get_global_namespace()->find_source_file(file.c_str()), known);
    EXPECT_EQ(known->m_time_stamp, 1600000000);
    EXPECT_EQ(known->get_md5_digest(), FLOW_FILE_UTIL::get_md5_digest_of_file(file));
    EXPECT_TRUE(known->test_flag(10));
    flow_set_time_for_tests(0);
}

TEST_F(HolderMemory, LutramFileRefusedOrRangeReversed)
{
    // Forces the reader to fail. It is switched off right after process() so that later reads
    // behave normally.
    gnx_set_ram_content_fail_for_tests(true);
    GNX_KELT_WYSIWYG_GENERIC* lr =
        memory(LUTRAM_ATOM, "top|lr", {{7781, "bad.mif"}, {3068, "0"}, {7283, "3"}, {2445, "2"}});
    process(lr);
    gnx_set_ram_content_fail_for_tests(false);
    // A failed read still leaves a source-file record behind, flagged 3 instead of 10 and with no
    // digest.
    const HDB_SOURCE_FILE* record = hdb_get_global_namespace()->find_source_file("bad.mif");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->test_flag(3));
    EXPECT_FALSE(record->test_flag(10));
    EXPECT_EQ(record->get_md5_digest(), "");
    EXPECT_EQ(text(lr, 11537)[88 - 2], '0');
    // The zero fill is still written at full size: 4 addresses times 2 bits gives 8 characters.
    EXPECT_EQ(text(lr, 2235), std::string(8, '0'));

    const std::uint64_t calls = gnx_set_ram_content_call_count();
    GNX_KELT_WYSIWYG_GENERIC* reversed =
        memory(LUTRAM_ATOM, "top|rev", {{7781, "x.mif"}, {3068, "9"}, {7283, "3"}, {2445, "2"}});
    process(reversed);
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);
    EXPECT_EQ(text(reversed, 2235), "");
}

// ---- holder-based RAM block --------------------------------------------------------------------------

TEST_F(HolderMemory, GrelithModeBits)
{
    // params are the only parameters given to the atom. bits are the mode bits expected besides
    // 110 and 159, which every case sets and the loop removes.
    struct Case
    {
        const char* name;
        std::map<int, std::string> params;
        std::set<int> bits;  // besides 110 (block type) and 159 (BIST off)
    } cases[] = {
        {"single_port", {{7969, "single_port"}}, {160, 161, 162}},
        {"rom", {{7969, "ROM"}}, {160, 161, 162, 163}},
        {"dual", {{7969, "dual_port"}}, {160, 161, 162, 164, 165}},
        {"bidir", {{7969, "bidir_dual_port"}}, {160, 161, 162, 166, 167}},
        {"quad", {{7969, "quad_port"}}, {160, 161, 168, 169}},
        {"a_clock1", {{11312, "clock1"}, {2070, "clock_ena0"}, {2075, "clock_ena1"}}, {160, 161, 162, 170, 171, 184}},
        {"a_clock0", {{11312, "clock0"}, {2070, "clock_ena0"}}, {160, 161, 162, 170, 181}},
        {"a_clears", {{11311, "aclr"}, {11331, "sclr"}}, {160, 161, 162, 188, 191}},
        {"b_address_clock1",
         {{11325, "clock1"}, {2069, "clock_ena0"}, {2074, "clock_ena1"}},
         {160, 161, 162, 172, 173, 179, 183}},
        {"b_address_clock0", {{11325, "clock0"}, {2069, "clock_ena0"}}, {160, 161, 162, 172, 179, 180}},
        {"b_data_out", {{11332, "clock1"}, {11331, "aclr"}, {2075, "clock_ena1"}}, {160, 161, 162, 174, 175, 178, 185, 190}},
        {"b_data_out0", {{11332, "clock0"}, {2070, "clock_ena0"}}, {160, 161, 162, 174, 178, 182}},
        {"ecc", {{2938, "TRUE"}}, {160, 161, 162, 176, 177}},
    };
    // Example: single_port expects 160, 161 and 162, and a ROM adds 163. quad_port drops 162 and
    // adds 168 and 169. The clock, clear and ECC cases add their own bits on top of the
    // single-port set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GNX_KELT_WYSIWYG_GENERIC* g = memory(GRELITH_ATOM, (std::string("top|") + c.name).c_str(), c.params);
        EXPECT_TRUE(process(g));
        std::set<int> bits = modes(g);
        bits.erase(110);
        bits.erase(159);
        EXPECT_EQ(bits, c.bits);
        // The owned bits are cleared first: a second run gives the same bits.
        g->set_mode(186);
        // Bit 186 was set by hand before this run. The unchanged expectation shows that processing
        // clears it along with the other bits it owns.
        process(g);
        bits = modes(g);
        bits.erase(110);
        bits.erase(159);
        EXPECT_EQ(bits, c.bits);
    }
}

TEST_F(HolderMemory, GrelithBlockTypeBistAndLayout)
{
    // Each case gives the parameters, the BIST switch, the expected bits among 108, 110, 158 and
    // 159, and the first address the reader should receive.
    struct Case
    {
        std::map<int, std::string> params;
        bool bist_switch;
        std::set<int> bits;  // among 108, 110, 158, 159
        unsigned first_address;  // of the layout port read by the contents step
    } cases[] = {
        {{{11536, WYS_SORVANE_RAM_BLOCK}, {1020, "true"}}, true, {108, 158}, 1},
        {{{1020, "true"}}, false, {110, 159}, 1},
        {{{1020, "other"}}, false, {110}, 1},
        {{{7969, "dual_port"}}, false, {110, 159}, 2},
        {{{7969, "dual_port"}, {7119, "port_a"}}, false, {110, 159}, 1},
        {{{7969, "single_port"}, {7119, "port_b"}}, false, {110, 159}, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The switch is set on every pass, so each case sees its own value and not the previous
        // one's.
        sw_set_bool("zb4_allow_use_of_bist_feature", c.bist_switch);
        std::map<int, std::string> params = c.params;
        // Port A's first address is 1 (11315) and port B's is 2 (11335). The first_address the
        // reader receives therefore shows which port was taken for the layout.
        params[11315] = "1";
        params[11317] = "5";
        params[11335] = "2";
        params[11337] = "5";
        GNX_KELT_WYSIWYG_GENERIC* g = memory(GRELITH_ATOM, ("top|g" + std::to_string(n++)).c_str(), params,
                                             {{WYS_DV_EC_FILE, "f.mif"}});
        process(g);
        std::set<int> bits;
        for (int b : {108, 110, 158, 159})
            if (g->mode_is_set(b)) bits.insert(b);
        // Per the rows, a SORVANE block type with the switch on sets 108 and 158 instead of 110
        // and 159. 1020 set to a value other than true leaves out 159. A dual port lays out by
        // port B unless 7119 names port_a, and port_b wins even in single port.
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(gnx_set_ram_content_last_call().first_address, c.first_address);
        // In every case, 7118 takes the file name given through WYS_DV_EC_FILE.
        EXPECT_EQ(text(g, 7118), "f.mif");
    }
}

TEST_F(HolderMemory, GrelithFloatsIdleControlInputs)
{
    // A ROM with port-B enables tied to VCC: they float.
    GNX_KELT_WYSIWYG_GENERIC* rom = memory(GRELITH_ATOM, "top|rom", {{7969, "rom"}});
    add_inputs(rom, {102, 103, 36, 42});
    process(rom);
    for (int port : {102, 103, 36, 42}) {
        SCOPED_TRACE(port);
        const GNX_KELT_ITERM* in = rom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
        ASSERT_NE(in, nullptr);
        // Floating leaves the term on the atom but no longer connected, which is why the test
        // checks for non-null first.
        EXPECT_FALSE(in->is_connected());
    }
    // Clock 1 used by port B's address register only: clk1 and ena1 stay.
    GNX_KELT_WYSIWYG_GENERIC* b = memory(GRELITH_ATOM, "top|b", {{11325, "clock1"}});
    add_inputs(b, {36, 42});
    process(b);
    // Clock 1 is named for port B's address register, so ports 36 and 42 keep their constant ties
    // instead of floating.
    EXPECT_TRUE(b->get_iterm_by_type(DB_INPUT_PORT_TYPE(36), 0)->is_vcc_or_gnd());
    EXPECT_TRUE(b->get_iterm_by_type(DB_INPUT_PORT_TYPE(42), 0)->is_vcc_or_gnd());
    // clk1 unconnected but connected on the atom side still counts: ena1 stays;
    // without that, ena1 floats.
    GNX_TEST_ATOM_INTERFACE atoms;
    // The atom-side term whose connection state GNX_TEST_ATOM_INTERFACE reports. The loop sets
    // that state both ways.
    GNX_ATOM_ITERM parent(1);
    for (bool parent_connected : {true, false}) {
        SCOPED_TRACE(parent_connected);
        GNX_KELT_WYSIWYG_GENERIC* p = memory(GRELITH_ATOM, parent_connected ? "top|pc" : "top|pn", {{11325, "clock1"}});
        // clk1 is added unconnected on this side and linked to the atom-side term, so only that
        // link decides whether clock 1 counts as in use.
        GNX_KELT_ITERM* clk1 = p->insert_unordered_fanin_term(p->create_input_term(DB_INPUT_PORT_TYPE(36)));
        clk1->set_parent_input(&parent);
        atoms.set_connected(&parent, parent_connected);
        add_inputs(p, {42});
        process(p);
        // ena1 (port 42) keeps its tie exactly when the atom-side term reports connected.
        EXPECT_EQ(p->get_iterm_by_type(DB_INPUT_PORT_TYPE(42), 0)->is_vcc_or_gnd(), parent_connected);
    }
    // Dual port: a tied port-B byte enable floats.
    GNX_KELT_WYSIWYG_GENERIC* d = memory(GRELITH_ATOM, "top|d", {{7969, "dual_port"}, {11328, "1"}});
    // Port 174 tied, in dual-port mode with 11328 set to 1: the term is expected to end up
    // disconnected.
    add_inputs(d, {174});
    process(d);
    EXPECT_FALSE(d->get_iterm_by_type(DB_INPUT_PORT_TYPE(174), 0)->is_connected());
}

TEST_F(HolderMemory, GrelithTrimsAndCountsByteEnables)
{
    // No port-173 term: bit 160, and 11309 unchanged.
    GNX_KELT_WYSIWYG_GENERIC* none = memory(GRELITH_ATOM, "top|none", {{11309, "3"}});
    process(none);
    EXPECT_TRUE(none->mode_is_set(160));
    EXPECT_EQ(number(none, 11309), 3);

    GNX_KELT_WYSIWYG_GENERIC* g = memory(GRELITH_ATOM, "top|g", {{7969, "bidir_dual_port"}, {11309, "2"}, {11328, "1"},
                                                            {11313, "1"}, {11308, "0"}});
    // Three ordered port-173 terms plus three unordered ones added below, two on 174, two on 83
    // and one on 109.
    add_inputs(g, {173, 173, 173, 174, 174, 83, 83, 109});
    for (int i = 0; i < 3; ++i) unordered_input(g, 173);
    process(g);
    // Port 173 is trimmed to 2 terms, matching 11309. Port 174 keeps 1, matching 11328. Port 83
    // keeps 1 and port 109 none.
    EXPECT_EQ(inputs_of(g, 173), 2u);
    EXPECT_EQ(number(g, 11309), 2);
    EXPECT_EQ(inputs_of(g, 174), 1u);
    EXPECT_EQ(number(g, 11328), 1);
    // Unlike the atom without port-173 terms, bit 160 stays off here, and so does bit 161 in
    // bidirectional mode.
    EXPECT_FALSE(g->mode_is_set(160));
    EXPECT_FALSE(g->mode_is_set(161));
    EXPECT_EQ(inputs_of(g, 83), 1u);
    EXPECT_EQ(inputs_of(g, 109), 0u);
}

TEST_F(HolderMemory, GrelithWritesItsHolderParameters)
{
    // 7388 holds x:mem, yet the name created is top|u|mem. The part before the colon is not used,
    // and the name lands under the atom's parent top|u.
    GNX_KELT_WYSIWYG_GENERIC* g =
        memory(GRELITH_ATOM, "top|u|g",
               {{7388, "x:mem"}, {11317, "1"}, {11313, "2"}, {7969, "dual_port"}, {7119, "port_a"}},
               {{"mem_init0", "4'b1001"}});
    process(g);
    HDB_INSTANCE_NAME* mem = name("top|u|mem");
    EXPECT_EQ(number(g, 7389), int(mem->get_id()));
    // Flag 0x80000 is set on the created name.
    EXPECT_TRUE(mem->test_flag(0x80000));
    // With port A as the layout and no file, 7118 is WYS_NONE. The mem_init0 value 4'b1001 appears
    // in 2235 as 1001.
    EXPECT_EQ(text(g, 7118), WYS_NONE);
    EXPECT_EQ(text(g, 2235), "1001");
    EXPECT_TRUE(g->mode_is_set(186));
    EXPECT_TRUE(g->mode_is_set(187));
    // Messages are held until gnx_post_proc_param_msg posts them, and exactly one 14324 is
    // expected.
    gnx_post_proc_param_msg();
    EXPECT_EQ(gnx_test::count_messages(14324), 1u);
}

TEST_F(HolderMemory, GrelithRomLaidOutByPortB)
{
    // The reader is told the layout port's ROM flag; the missing contents are
    // still reported by port A's.
    GNX_KELT_WYSIWYG_GENERIC* g = memory(GRELITH_ATOM, "top|rom", {{7969, "rom"}, {7119, "port_b"}, {11337, "1"}},
                                         {{WYS_DV_EC_FILE, "rom.mif"}});
    process(g);
    // The ROM laid out by port B hands its file to the reader without the interleaved flag.
    EXPECT_FALSE(gnx_set_ram_content_last_call().interleaved);
    GNX_KELT_WYSIWYG_GENERIC* empty = memory(GRELITH_ATOM, "top|empty", {{7969, "rom"}, {7119, "port_b"}});
    process(empty);
    gnx_post_proc_param_msg();
    // The missing-contents report is 14087, with the atom's name as the argument of its first
    // sub-message.
    const auto error = gnx_test::find_message(14087);
    ASSERT_TRUE(error);
    EXPECT_EQ(args_of(error->sub_messages.at(0)), std::vector<std::string>{"top|empty"});
}

TEST_F(HolderMemory, AnAtomWithoutInstanceNameTakesTheDefaults)
{
    // An atom with a null instance name still processes successfully and takes the default values.
    GNX_KELT_WYSIWYG_GENERIC* lr = generic(LUTRAM_ATOM, nullptr);
    EXPECT_TRUE(process(lr));
    EXPECT_EQ(text(lr, 7781), WYS_DV_NONE);
    GNX_KELT_WYSIWYG_GENERIC* g = generic(GRELITH_ATOM, nullptr);
    EXPECT_TRUE(process(g));
    EXPECT_EQ(text(g, 7118), WYS_NONE);
    // A logical name needs a parent to create it under.
    lr->set_param_str(WYS_PARAM_TYPE(7388), "mem");
    EXPECT_INTERNAL_ERROR_TEXT(process(lr), "parent");
    g->set_param_str(WYS_PARAM_TYPE(7388), "mem");
    EXPECT_INTERNAL_ERROR_TEXT(process(g), "parent");
}

TEST_F(HolderMemory, AnAtomOfAnotherClassIsLeftAlone)
{
    for (int type : {LUTRAM_ATOM, GRELITH_ATOM}) {
        SCOPED_TRACE(type);
        // plain_atom builds an atom that is not a generic one. Processing returns false, sets no
        // mode bits, and writes exactly one debug line naming the cause.
        GNX_KELT_WYSIWYG* plain = plain_atom(type, ("top|plain" + std::to_string(type)).c_str());
        msg_debug_clear();
        EXPECT_FALSE(process(plain));
        EXPECT_TRUE(modes(plain).empty());
        ASSERT_EQ(debug_texts().size(), 1u);
        EXPECT_NE(debug_texts()[0].find("not a generic atom"), std::string::npos);
    }
}

}  // namespace
