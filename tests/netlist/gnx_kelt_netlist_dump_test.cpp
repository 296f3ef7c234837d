// Node lines, file dumps, the register bookkeeping print and the cookie.

#include "gnx_sweep_fixture.h"

#include <orvo_common/gen_profiler.h>
#include <orvo_common/gen_util.h>
#include <orvo_messages/msg_post.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class NetlistDump : public SweepFixture
{
protected:
    // Removes the scratch directory and puts the static MSG_POST::s_source_id back to -1 before
    // the base teardown, because the cookie test sets it to 7 and then 0, and a static value would
    // otherwise carry into whichever test runs next.
    void TearDown() override
    {
        std::filesystem::remove_all(m_dir);
        MSG_POST::s_source_id = -1;
        SweepFixture::TearDown();
    }
    // Creates only the per-test directory, not any subdirectory of the returned path, so
    // file("missing") names a child that does not exist; the unwritable-file test relies on this
    // to build a path whose parent directories are absent.
    std::string file(const char* name)
    {
        std::filesystem::create_directories(m_dir);
        return (m_dir / name).string();
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Wraps the static dump call so expectations can be built inline; passing nullptr yields the
    // literal "NULL".
    static std::string line_of(const GNX_KELT_NODE* node)
    {
        std::string out;
        GNX_KELT_NETLIST::get_node_dump_string(out, node);
        return out;
    }
    // Pads with spaces up to width but never truncates, so a longer name stays whole; "top|g"
    // padded to 18 becomes 5 characters plus 13 spaces, matching the name column of a dump line.
    static std::string padded(std::string text, std::size_t width)
    {
        if (text.size() < width) text.resize(width, ' ');
        return text;
    }

    // Holds the process id and the current test name, so parallel runs and separate tests never
    // share files; as a default member initializer it is evaluated when the fixture is
    // constructed, at which point current_test_info() already names the running test.
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() /
        ("gnx_dump_test_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Gate g has four inputs: input 0 is left unconnected, 1 is tied to VCC, 2 is fed by d and
// inverted, and 3 is tied to GND. Its output is inverted and drives l1 and l2, so the line shows
// "in=4 unc VCC !top|d GND", followed by "out(!)=2" and both reader names, each with a trailing
// space.
TEST_F(NetlistDump, NodeLineShowsInputsInversionAndEveryFanout)
{
    GNX_SWEEP_TEST_NODE* d = comb(0, "top|d");
    GNX_SWEEP_TEST_NODE* g = comb(4, "top|g");
    GNX_SWEEP_TEST_NODE* l1 = comb(1, "top|l1");
    GNX_SWEEP_TEST_NODE* l2 = comb(1, "top|l2");
    g->get_input_term(1)->set_vcc();
    connect(g, 2, d);
    g->get_input_term(2)->invert();
    g->get_input_term(3)->set_gnd();
    connect(l1, 0, g);
    connect(l2, 0, g);
    g->get_output_term(0)->set_invert();

    const std::string type = g->get_string_type_name();
    EXPECT_EQ(line_of(g), padded("top|g", 18) + " " + padded(type, 12) +
                              " in=4 unc VCC !top|d GND  out(!)=2 top|l1 top|l2 ");
    // l2's output is not inverted and nothing reads it, so the line shows a plain "out=0" with no
    // names after it.
    EXPECT_EQ(line_of(l2), padded("top|l2", 18) + " " + padded(type, 12) + " in=1 top|g  out=0 ");
    EXPECT_EQ(line_of(nullptr), "NULL");

    std::string oterms;
    // The output-term form shows out(!)=1 and the name top|g, where the node line showed 2 and the
    // two readers, so this form lists g's own output term rather than its fanout.
    GNX_KELT_NETLIST::get_node_dump_oterm_string(oterms, g);
    EXPECT_EQ(oterms, padded("top|g", 18) + " " + padded(type, 12) + " out(!)=1 top|g ");
}

TEST_F(NetlistDump, FilesAreNumberedFrom100AndAppendedOrReplaced)
{
    const std::string path = file("nodes.txt");
    // A separate local netlist, so the header line reports 0 kelts regardless of what the
    // fixture's nl holds.
    GNX_KELT_NETLIST empty;
    empty.print_nodes("empty", path, true);
    EXPECT_EQ(read(path), "empty: number of kelts = 0\n\n");

    GNX_SWEEP_TEST_NODE* a = comb(0, "top|a");
    GNX_SWEEP_TEST_NODE* b = comb(1, "top|b");
    connect(b, 0, a);
    // With false, the block is appended after the earlier "empty" block. Kelt lines are numbered
    // from 100 in list order, so a is 100 and b is 101.
    nl.print_oterms("second", path, false);
    std::string oterm_a;
    std::string oterm_b;
    GNX_KELT_NETLIST::get_node_dump_oterm_string(oterm_a, a);
    GNX_KELT_NETLIST::get_node_dump_oterm_string(oterm_b, b);
    EXPECT_EQ(read(path), "empty: number of kelts = 0\n\nsecond: number of kelts = 2\n100: " + oterm_a +
                              "\n101: " + oterm_b + "\n\n");

    // With true, the file is truncated, so only the "third" block remains, and its lines use the
    // full node form instead of the output-term form.
    nl.print_nodes("third", path, true);
    EXPECT_EQ(read(path), "third: number of kelts = 2\n100: " + line_of(a) + "\n101: " + line_of(b) + "\n\n");
}

TEST_F(NetlistDump, UnwritableFileIsNamedAndNothingWritten)
{
    // Both the replacing and the appending call must fail to open this path, create nothing and
    // each post a "Cannot open" debug line naming it.
    const std::string path = file("missing") + "/sub/nodes.txt";
    nl.print_nodes("t", path, true);
    nl.print_oterms("t", path, false);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(has_debug_line("Cannot open " + path));
}

TEST_F(NetlistDump, PrintMembersListsTheBookkeeping)
{
    // Turned on so that the final line of the print reads "is true".
    nl.initialize_verification_mode();
    GNX_KELT_DFF* s = dff("top|s");
    GNX_KELT_DFF* r = dff("top|r");
    const std::uint32_t sid = name("top|s")->get_id();
    const std::uint32_t rid = name("top|r")->get_id();
    // The merged list is keyed by s and printed with r on its own line. After this merge, r also
    // shows as PUSHED even though only s is recorded directly below.
    nl.record_merge_register(s, r);
    nl.record_not_gate_push_register(s);
    nl.add_new_kelt_to_created_from_map(name("top|r"), name("top|s"));
    nl.add_max_fanout_constraint(s, 4);
    auto record = std::make_unique<STUCK_REG>();
    record->m_value = "GND";
    nl.record_stuck_at_register(rid, std::move(record));
    auto* high_speed = new GNX_KELT_HIGH_SPEED_REGISTER_MAP;
    (*high_speed)[sid].m_is_high_speed_source = 1;
    (*high_speed)[5000].m_is_high_speed_source = 1;  // no name: skipped
    nl.set_high_speed_registers(high_speed);
    // Clears the debug log so the comparison sees only what print_members writes. Sections come in
    // a fixed order, and a header is printed even when its map is empty, as with
    // m_compatible_registers.
    msg_debug_clear();

    nl.print_members();
    const std::vector<std::string> expected{
        "Printing m_compatible_registers ...",
        "Printing m_high_speed_registers ...",
        "top|s -> 0 1",
        "Printing m_created_from_map ...",
        "top|r -> top|s",
        "Printing m_max_fanout_map ...",
        "top|s -> 4",
        "Printing m_not_gate_pushed_register_map ...",
        "top|s -> PUSHED",
        "top|r -> PUSHED",
        "Printing m_stuck_at_register_map ...",
        "top|r -> GND",
        "Printing m_merged_register_map ...",
        "top|s ->",
        "top|r",
        "m_in_verification_mode is true",
    };
    EXPECT_EQ(debug_lines(), expected);
}

// ---- cookie --------------------------------------------------------------------------------

class NetlistCookie : public SweepFixture
{
};

TEST_F(NetlistCookie, FollowsKindsNumbersAndConnectionsNotListOrder)
{
    EXPECT_EQ(nl.get_kelt_cookie(), 0u);
    // Resets the node counter so the single node gets a fixed number, which makes the value 2 for
    // one node of type 1 reproducible.
    GNX_KELT_NODE::reset_debug_counter(0);
    add(new GNX_TEST_NODE(0, 0, GNX_KELT_TYPE(1)));
    EXPECT_EQ(nl.get_kelt_cookie(), 2u);

    GNX_SWEEP_TEST_NODE* x = comb(0);
    GNX_SWEEP_TEST_NODE* y = comb(0);
    GNX_SWEEP_TEST_NODE* g = comb(2);
    connect(g, 0, x);
    connect(g, 1, y);
    const std::uint64_t cookie = nl.get_kelt_cookie();

    GNX_KELT_NETLIST reversed;
    std::vector<GNX_KELT_NODE*> nodes = node_list();
    // The same nodes are added to a second netlist in reverse order. An equal cookie shows that
    // list order does not feed into it.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) reversed.add_node(*it, false);
    EXPECT_EQ(reversed.get_kelt_cookie(), cookie);

    // Swapping which of x and y drives each input of g keeps the same nodes and the same counts,
    // yet the cookie changes, so input positions are part of it.
    g->get_input_term(0)->change_fanin(y->get_output_term(0), 0, false);
    g->get_input_term(1)->change_fanin(x->get_output_term(0), 0, false);
    EXPECT_NE(nl.get_kelt_cookie(), cookie);
}

TEST_F(NetlistCookie, PrintedOnlyWithDebugMsgAndPrefixedBySource)
{
    comb(0);
    gen_test::reset_for_tests();
    // While the debug_msg switch is off, printing logs no cookie and opens no profiler section.
    nl.print_kelt_cookie("off");
    EXPECT_TRUE(gen_test::cookie_log().empty());
    EXPECT_TRUE(gen_test::profiler_events().empty());

    set_switch("debug_msg", true);
    const std::uint64_t cookie = nl.get_kelt_cookie();
    MSG_POST::s_source_id = 7;
    // A nonzero source id is printed as a two-digit prefix and underscore, so 7 becomes "07_" in
    // front of the value; with id 0 below, no prefix is written.
    nl.print_kelt_cookie("step");
    ASSERT_EQ(gen_test::cookie_log().size(), 1u);
    EXPECT_EQ(gen_test::cookie_log()[0].text, "Netlist (step)");
    EXPECT_EQ(gen_test::cookie_log()[0].value, cookie);
    EXPECT_TRUE(has_debug_line("Kelt netlist cookie step: 07_" + std::to_string(cookie)));

    MSG_POST::s_source_id = 0;
    nl.print_kelt_cookie("plain");
    EXPECT_TRUE(has_debug_line("Kelt netlist cookie plain: " + std::to_string(cookie)));
    bool profiled = false;
    for (const GEN_PROFILER_EVENT& e : gen_test::profiler_events())
        profiled |= e.open && e.module == "GNX_KELT" && e.section == "GNX_KELT_NETLIST::get_cookie";
    EXPECT_TRUE(profiled);
}

}  // namespace
