// Names of nodes and outputs: namespaces, dirty marking, printable paths,
// debug names, type names and input-terminal names.

#include "gnx_kelt_sys.h"
#include "gnx_netlist_fixture.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// An I/O node as the netlist sees one (the gate classes complete the class).
class NAMED_TEST_IO : public GNX_KELT_IO
{
public:
    // Takes a plain int so a value outside the named I/O types can be built (3 in the debug-name
    // test); the name defaults to none.
    explicit NAMED_TEST_IO(int type, const HDB_INSTANCE_NAME* name = nullptr) : GNX_KELT_IO(name, GNX_IO_TYPE(type)) {}
    // Stub overrides: clone_node produces nothing and mls_sweep always returns false.
    void clone_node(MEM_SEGMENT*, GNX_KELT_NODE**, CLONE_TYPE) const override {}
    bool mls_sweep(bool) override { return false; }
};

// name resolves a path in the global namespace, creating it when needed; node builds a test node
// of the given kind with one output and hands it to the fixture through adopt.
class NamesTest : public NetlistFixture
{
protected:
    HDB_NAMESPACE* global() { return hdb_get_global_namespace(); }
    HDB_INSTANCE_NAME* name(const std::string& path) { return global()->find_or_create_path(path); }
    GNX_TEST_NODE* node(GNX_KELT_TYPE type = GNX_KELT_TYPE_COMB)
    {
        // The result of adopt is cast back so callers get the test node's own type.
        return static_cast<GNX_TEST_NODE*>(adopt(new GNX_TEST_NODE(0, 1, type)));
    }
};

// Round trip between a name and its id: with no hierarchy, a node and its output resolve names in
// the global namespace. Clearing the name zeroes the id, and an id that matches no name gives a
// null name rather than an error.
TEST_F(NamesTest, NodeWithoutHierarchyResolvesInTheGlobalNamespace)
{
    HDB_INSTANCE_NAME* reg = name("top|reg");
    GNX_TEST_NODE* n = node();
    n->set_instance_name(reg);
    EXPECT_EQ(n->get_instance_name_id(), reg->get_id());
    EXPECT_EQ(n->get_instance_name(), reg);
    EXPECT_EQ(gnx_kelt_get_namespace_for_node(n), global());
    EXPECT_EQ(gnx_kelt_get_namespace_for_oterm(out(n)), global());

    n->set_instance_name(nullptr);
    EXPECT_EQ(n->get_instance_name_id(), 0u);
    EXPECT_EQ(n->get_instance_name(), nullptr);
    n->set_instance_name_id(999999);  // unknown ids give no name
    EXPECT_EQ(n->get_instance_name(), nullptr);
}

// A name from a separate namespace is rejected by both the node and its output, each with its
// asserted condition as the text; the id stays 0 afterwards, so a rejected set leaves the node
// unnamed.
TEST_F(NamesTest, NameFromAnotherNamespaceIsAnInternalError)
{
    HDB_NAMESPACE other("other");
    HDB_INSTANCE_NAME* foreign = other.find_or_create_path("top|x");
    GNX_TEST_NODE* n = node();
    EXPECT_INTERNAL_ERROR(n->set_instance_name(foreign),
                          "new_name->get_namespace() == ::gnx_kelt_get_namespace_for_node(this)");
    EXPECT_INTERNAL_ERROR(out(n)->set_instance_name(foreign),
                          "new_name->get_namespace() == ::gnx_kelt_get_namespace_for_oterm(this)");
    EXPECT_EQ(n->get_instance_name_id(), 0u);
}

// With a hierarchy level attached, lookups use the level's namespace once the level has one. Names
// from that namespace are then accepted, and a global name is rejected.
TEST_F(NamesTest, HierarchyNamespaceIsUsedWhenTheLevelHasOne)
{
    HDB_NAMESPACE level_ns("level");
    HDB_INSTANCE_NAME* local = level_ns.find_or_create_path("sub|r");
    GNX_KELT_HIERARCHY level;
    GNX_TEST_NODE* n = node();
    n->set_hierarchy(&level);
    // Without a namespace the level resolves globally.
    EXPECT_EQ(gnx_kelt_get_namespace_for_node(n), global());
    // The namespace is set after the node is attached and still changes the next lookup, so the
    // namespace is resolved on each call.
    level.set_namespace(&level_ns);
    EXPECT_EQ(gnx_kelt_get_namespace_for_node(n), &level_ns);
    EXPECT_EQ(gnx_kelt_get_namespace_for_oterm(out(n)), &level_ns);
    n->set_instance_name(local);
    out(n)->set_instance_name(local);
    EXPECT_EQ(n->get_instance_name(), local);
    EXPECT_EQ(out(n)->get_instance_name(), local);
    EXPECT_INTERNAL_ERROR(n->set_instance_name(name("g")), "gnx_kelt_get_namespace_for_node");
    // level is a local object, so the node is detached from it before the function returns.
    n->set_hierarchy(nullptr);
}

// Only a DFF's first name, set on the node or on its output and by name or by id, marks both its
// input and its output dirty; a rename or any COMB node leaves both clean.
TEST_F(NamesTest, FirstNameOfADffMarksItDirty)
{
    struct CASE
    {
        const char* what;
        GNX_KELT_TYPE type;
        bool named_before;
        bool on_output;
        bool by_id;
        bool expect_dirty;
    };
    const CASE cases[] = {
        {"DFF first name", GNX_KELT_TYPE_DFF, false, false, false, true},
        {"DFF rename", GNX_KELT_TYPE_DFF, true, false, false, false},
        {"COMB first name", GNX_KELT_TYPE_COMB, false, false, false, false},
        {"DFF output first name", GNX_KELT_TYPE_DFF, false, true, false, true},
        {"DFF output rename", GNX_KELT_TYPE_DFF, true, true, false, false},
        {"DFF output first id", GNX_KELT_TYPE_DFF, false, true, true, true},
        {"COMB output first id", GNX_KELT_TYPE_COMB, false, true, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_TEST_NODE* n = node(c.type);
        GNX_KELT_OTERM* o = out(n);
        // Rename rows give both the node and the output the name "old" first, so the later set is
        // a rename on whichever side it reaches.
        if (c.named_before) {
            n->set_instance_name_id(name("old")->get_id());
            o->set_instance_name_id(name("old")->get_id());
        }
        // Clears the marks left by building and by the "old" naming, so the checks below see only
        // the effect of the set that follows.
        clean(n);
        // Each row names its node from its label, e.g. "n_DFF first name", so no row reuses
        // another row's path.
        HDB_INSTANCE_NAME* fresh = name(std::string("n_") + c.what);
        if (c.on_output && c.by_id)
            o->set_instance_name_id(fresh->get_id());
        else if (c.on_output)
            o->set_instance_name(fresh);
        else
            n->set_instance_name(fresh);
        EXPECT_EQ(n->is_input_dirty(), c.expect_dirty);
        EXPECT_EQ(n->is_output_dirty(), c.expect_dirty);
    }
}

// With gnx_mark_dirty_kelt off, even a DFF's first name leaves it clean; the load-time reads are
// rerun after the switch is set, before the node is built, so the new value is in effect when the
// node is named.
TEST_F(NamesTest, DirtyMarksOnNamingFollowTheSwitch)
{
    sw_set_bool("gnx_mark_dirty_kelt", false);
    sw_rerun_load_time_reads();
    GNX_TEST_NODE* n = node(GNX_KELT_TYPE_DFF);
    clean(n);
    n->set_instance_name(name("r"));
    EXPECT_FALSE(n->is_input_dirty());
    EXPECT_FALSE(n->is_output_dirty());
}

// Id 0 or a null name on a DFF that has no name does not count as a first name, so none of the
// three calls marks it dirty.
TEST_F(NamesTest, ZeroIdOnAnUnnamedDffDoesNotMarkIt)
{
    GNX_TEST_NODE* n = node(GNX_KELT_TYPE_DFF);
    clean(n);
    out(n)->set_instance_name_id(0);
    n->set_instance_name_id(0);
    n->set_instance_name(nullptr);
    EXPECT_FALSE(n->is_input_dirty());
    EXPECT_FALSE(n->is_output_dirty());
}

// A synthesized name derived from "top|acc" is set on the node; it reaches the preferred output
// and the node, and both are marked temporary. While either is temporary, the print is the
// synthesis source plus "~synth" (here "top|acc~synth") instead of the name's own path.
TEST_F(NamesTest, TemporaryNamePrintsTheSynthesisSource)
{
    HDB_INSTANCE_NAME* user = name("top|acc");
    HDB_INSTANCE_NAME* synth = create_synthesized_name(user, "cut", false, false);
    ASSERT_NE(synth, nullptr);
    GNX_TEST_NODE* n = node();
    n->set_synthesized_name(synth);  // goes to the preferred output and names the node too
    EXPECT_TRUE(out(n)->has_temporary_name());
    EXPECT_TRUE(n->has_temporary_name());
    EXPECT_EQ(n->get_instance_name(), synth);
    EXPECT_EQ(out(n)->get_synfrom_name(), user);
    EXPECT_EQ(n->get_synfrom_name(), user);
    EXPECT_EQ(n->get_string_hpath(), "top|acc~synth");
    EXPECT_EQ(out(n)->get_string_hpath(), "top|acc~synth");

    // With both temporary marks cleared, the print falls back to the synthesized name's short
    // hpath.
    out(n)->reset_has_temporary_name();
    n->reset_has_temporary_name();
    EXPECT_EQ(n->get_string_hpath(), synth->get_short_hpath());
    // The buffer overload returns a reference to the caller's buffer and replaces its longer stale
    // content entirely, rather than writing over only its start.
    std::string buffer = "stale text that is longer than the path";
    EXPECT_EQ(&n->get_string_hpath(buffer), &buffer);
    EXPECT_EQ(buffer, synth->get_short_hpath());

    // The node's own mark makes the output print as temporary as well.
    n->set_has_temporary_name();
    EXPECT_EQ(out(n)->get_string_hpath(), "top|acc~synth");
}

TEST_F(NamesTest, NodeWithoutPreferredOutputUsesItsOwnName)
{
    HDB_INSTANCE_NAME* user = name("top|mem");
    HDB_INSTANCE_NAME* synth = create_synthesized_name(user, "x", false, false);
    // A node base with several outputs cannot tell its preferred output; one with none has no
    // such term and names itself.
    EXPECT_INTERNAL_ERROR(bare(0, 2)->get_string_hpath(), "Unable to find preferred oterm");
    // With no outputs, the synthesized name stays on the node itself and still prints with the
    // "~synth" suffix.
    GNX_TEST_NODE* none = bare(0, 0);
    none->set_synthesized_name(synth);
    EXPECT_EQ(none->get_string_hpath(), "top|mem~synth");

    // A node of a class without a preferred output (modelled here by the
    // output's absence through a class override) names itself.
    struct NO_PREFERRED : GNX_TEST_NODE
    {
        NO_PREFERRED() : GNX_TEST_NODE(0, 2) {}
        GNX_KELT_OTERM* get_preferred_oterm() const override { return nullptr; }
    };
    auto* np = static_cast<NO_PREFERRED*>(adopt(new NO_PREFERRED));
    np->set_synthesized_name(synth);
    EXPECT_EQ(np->get_instance_name(), synth);
    EXPECT_TRUE(np->has_temporary_name());
    EXPECT_EQ(np->get_string_hpath(), "top|mem~synth");
    // A null synthesized name clears both the name and the temporary mark, so the print shows the
    // default text until a string name is set.
    np->set_synthesized_name(nullptr);
    EXPECT_FALSE(np->has_temporary_name());
    EXPECT_EQ(np->get_string_hpath(), "No instance name");
    np->set_string_name("legacy");
    EXPECT_EQ(np->get_string_hpath(), "legacy");
}

// Print priority shown step by step: the output's instance name, then the node's instance name,
// then the output's string name, then the node's string name, then "No instance name". The node
// prints through its preferred output, so both sides follow the same order.
TEST_F(NamesTest, UnnamedNodesPrintStringNameOrNoInstanceName)
{
    GNX_TEST_NODE* n = node();
    EXPECT_EQ(n->get_string_hpath(), "No instance name");
    EXPECT_EQ(out(n)->get_string_hpath(), "No instance name");
    n->set_string_name("x");
    EXPECT_EQ(n->get_string_hpath(), "x");
    EXPECT_EQ(out(n)->get_string_hpath(), "x");
    out(n)->set_string_name("y");
    EXPECT_EQ(out(n)->get_string_hpath(), "y");
    EXPECT_EQ(n->get_string_hpath(), "y");  // through the preferred output
    // An output name wins over the node's name.
    n->set_instance_name(name("top|node_name"));
    EXPECT_EQ(out(n)->get_string_hpath(), "top|node_name");
    out(n)->set_instance_name(name("top|out_name"));
    EXPECT_EQ(n->get_string_hpath(), "top|out_name");
}

// A path of "top" plus 200 "level_N" parts is printed in full into an empty buffer, so the print
// has no fixed length cap.
TEST_F(NamesTest, LongPathsFillTheBufferWithoutLimit)
{
    std::string path = "top";
    for (int i = 0; i < 200; ++i) path += "|level_" + std::to_string(i);
    GNX_TEST_NODE* n = node();
    n->set_instance_name(name(path));
    std::string buffer;
    n->get_string_hpath(buffer);
    EXPECT_EQ(buffer, path);
}

// set_synthesized_name also accepts an output or a node as its source. From src's output, dst's
// output takes src's user name and is marked temporary; from dst's node, the third output takes
// the same user name, which also goes to the unnamed third node.
TEST_F(NamesTest, SynthesizedNameFromAnotherOutputOrNode)
{
    HDB_INSTANCE_NAME* user = name("top|src");
    GNX_TEST_NODE* src = node();
    src->set_instance_name(user);
    GNX_TEST_NODE* dst = node();
    HDB_INSTANCE_NAME* synth = create_synthesized_name(user, "dup", false, false);
    // The casts choose the output and node overloads of set_synthesized_name.
    out(dst)->set_synthesized_name(static_cast<const GNX_KELT_OTERM*>(out(src)));
    // The source's synthesis source is the user name itself.
    EXPECT_EQ(out(dst)->get_instance_name(), user);
    EXPECT_TRUE(out(dst)->has_temporary_name());
    out(dst)->set_synthesized_name(synth);
    EXPECT_EQ(out(dst)->get_synfrom_name(), user);

    GNX_TEST_NODE* third = node();
    out(third)->set_synthesized_name(static_cast<const GNX_KELT_NODE*>(dst));
    EXPECT_EQ(out(third)->get_instance_name(), user);
    EXPECT_EQ(third->get_instance_name(), user);  // the unnamed node takes it too

    // A source node without a preferred output, and an output that belongs to no node, each raise
    // an internal error whose text is the asserted condition.
    EXPECT_INTERNAL_ERROR(out(third)->set_synthesized_name(static_cast<const GNX_KELT_NODE*>(bare(0, 0))),
                          "syn_from_node->get_preferred_oterm() != 0");
    GNX_KELT_OTERM loose;
    EXPECT_INTERNAL_ERROR(loose.set_synthesized_name(user), "my_node != 0");
}

// swap_instance_name exchanges the two outputs' names together with their temporary marks. The
// change also reaches b's node, which loses its temporary mark and now shows the user name through
// its preferred output.
TEST_F(NamesTest, SwapInstanceNameExchangesNamesAndMarks)
{
    HDB_INSTANCE_NAME* user_a = name("top|a");
    HDB_INSTANCE_NAME* b_synth = create_synthesized_name(name("top|b"), "s", false, false);
    GNX_TEST_NODE* a = node();
    GNX_TEST_NODE* b = node();
    out(a)->set_instance_name(user_a);
    a->set_instance_name(user_a);
    out(b)->set_synthesized_name(b_synth);
    // b's node is marked temporary by hand, so the swap can be seen clearing that mark.
    b->set_has_temporary_name();
    ASSERT_TRUE(b->has_temporary_name());

    out(b)->swap_instance_name(out(a));
    EXPECT_EQ(out(b)->get_instance_name(), user_a);
    EXPECT_FALSE(out(b)->has_temporary_name());
    EXPECT_EQ(out(a)->get_instance_name(), b_synth);
    EXPECT_TRUE(out(a)->has_temporary_name());
    // b's node had a temporary name and its preferred output got a user name.
    EXPECT_EQ(b->get_instance_name(), user_a);
    EXPECT_FALSE(b->has_temporary_name());
    EXPECT_EQ(b->get_string_hpath(), "top|a");
    EXPECT_EQ(a->get_string_hpath(), "top|b~synth");
}

// Term names come from the driver: its path, with "!" when the input is inverted; "VCC" or "GND"
// for constants; "Primary input node" for an unconnected input, even when inverted; and "No driver
// node" when the driving output belongs to no node.
TEST_F(NamesTest, TermNamesOfInputs)
{
    GNX_TEST_NODE* driver = node();
    driver->set_instance_name(name("top|drv"));
    GNX_TEST_NODE* sink = gate(4);
    // The third argument of change_fanin selects inversion, which gives input 1 the "!" prefix
    // below.
    sink->get_input_term(0)->change_fanin(out(driver), 0, false);
    sink->get_input_term(1)->change_fanin(out(driver), 0, true);
    sink->get_input_term(2)->set_vcc();
    sink->get_input_term(3)->set_gnd();
    // The debug form uses the driver's debug name in place of its path, with the same "!" prefix
    // for an inverted input.
    const std::string dbg = driver->get_debug_name();
    EXPECT_EQ(sink->get_input_term(0)->get_term_name(), "top|drv");
    EXPECT_EQ(sink->get_input_term(1)->get_term_name(), "!top|drv");
    EXPECT_EQ(sink->get_input_term(2)->get_term_name(), "VCC");
    EXPECT_EQ(sink->get_input_term(3)->get_term_name(), "GND");
    EXPECT_EQ(sink->get_input_term(1)->get_debug_term_name(), "!" + dbg);
    EXPECT_EQ(sink->get_input_term(3)->get_debug_term_name(), "GND");

    GNX_TEST_NODE* floating = gate(1);
    EXPECT_EQ(floating->get_input_term(0)->get_term_name(), "Primary input node");
    floating->get_input_term(0)->set_invert();
    EXPECT_EQ(floating->get_input_term(0)->get_debug_term_name(), "Primary input node");

    // A driver output that belongs to no node.
    GNX_KELT_OTERM orphan;
    GNX_TEST_NODE* fed = gate(1);
    fed->get_input_term(0)->change_fanin(&orphan, 0, true);
    EXPECT_EQ(fed->get_input_term(0)->get_term_name(), "No driver node");
    // orphan is a local output object, so the input is detached from it before the function
    // returns.
    fed->get_input_term(0)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
}

// ---- debug names and type names ----------------------------------------------------------

TEST(NameTables, DebugNameCodes)
{
    // Buffer and IO codes depend on the sub-kind, with gaps that give none (buffer 2, 12 and 18;
    // IO 3 and -1), while most other kinds give one code whatever the sub-kind.
    struct CASE
    {
        GNX_KELT_TYPE kind;
        int sub_kind;  // -100: unknown
        const char* code;  // null: none
    };
    const CASE cases[] = {
        {GNX_KELT_TYPE_BUFFER, 0, "C"},     {GNX_KELT_TYPE_BUFFER, 1, "c"},
        {GNX_KELT_TYPE_BUFFER, 2, nullptr}, {GNX_KELT_TYPE_BUFFER, 3, "f"},
        {GNX_KELT_TYPE_BUFFER, 4, "s"},     {GNX_KELT_TYPE_BUFFER, 5, "h"},
        {GNX_KELT_TYPE_BUFFER, 6, "g"},     {GNX_KELT_TYPE_BUFFER, 12, nullptr},
        {GNX_KELT_TYPE_BUFFER, 13, "d"},    {GNX_KELT_TYPE_BUFFER, 14, "n"},
        {GNX_KELT_TYPE_BUFFER, 15, "sl"},   {GNX_KELT_TYPE_BUFFER, 16, "o"},
        {GNX_KELT_TYPE_BUFFER, 17, "silly"}, {GNX_KELT_TYPE_BUFFER, 18, nullptr},
        {GNX_KELT_TYPE_BUFFER, -100, nullptr}, {GNX_KELT_TYPE_COMB, 0, nullptr},
        {GNX_KELT_TYPE_DFF, -100, "q"},     {GNX_KELT_TYPE_IO, 0, "i"},
        {GNX_KELT_TYPE_IO, 1, "o"},         {GNX_KELT_TYPE_IO, 2, "b"},
        {GNX_KELT_TYPE_IO, 3, nullptr},     {GNX_KELT_TYPE_IO, -1, nullptr},
        {GNX_KELT_TYPE_IO_BUF, 0, "w"},     {GNX_KELT_TYPE_IO_BUF, 1, "w"},
        {GNX_KELT_TYPE_IO_BUF, 2, nullptr}, {GNX_KELT_TYPE_LUT, -100, "L"},
        {GNX_KELT_TYPE_RAM_SLICE, -100, "rs"}, {GNX_KELT_TYPE_STATE, -100, "V"},
        {GNX_KELT_TYPE_WYSIWYG, -100, "w"}, {GNX_KELT_TYPE_WYSIWYG_ATOM_59, -100, "w"},
        {GNX_KELT_TYPE_WYSIWYG_ATOM_66, -100, "w"}, {GNX_KELT_TYPE_WYSIWYG_RAM_SLICE, -100, "ws"},
        {GNX_KELT_TYPE_WYSIWYG_KORBU_RAM_SLICE, -100, "wds"}, {GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK, -100, nullptr},
        {GNX_KELT_TYPE_MUX, -100, "m"},     {GNX_KELT_TYPE_CARRY_SUM, -100, "cs"},
        {GNX_KELT_TYPE_TRI_BUS, -100, "tb"}, {GNX_KELT_TYPE_LATCH, -100, "h"},
        {GNX_KELT_TYPE_WYSIWYG_MAC_MULT, -100, "mc"}, {GNX_KELT_TYPE_WYSIWYG_MAC_OUT, -100, "mco"},
        {GNX_KELT_TYPE_WYSIWYG_UNVM, -100, "unvm"},
        {GNX_KELT_TYPE_WYSIWYG_TOLV_TERMINATION, -100, "tolv_termination"},
        {GNX_KELT_TYPE_WYSIWYG_OBRUM_TERMINATION, -100, "obrum_termination"},
        {GNX_KELT_TYPE_WYSIWYG_OBRUM_TERMINATION_LOGIC, -100, "obrum_termination_logic"},
        {GNX_KELT_TYPE_WYSIWYG_BIMRA_TERMINATION, -100, "bimra_termination"},
        {GNX_KELT_TYPE_BOUNDARY, -100, "bound"}, {GNX_KELT_TYPE_COMPONENT, -100, nullptr},
        {GNX_KELT_TYPE(1234), -100, nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " sub-kind " << c.sub_kind);
        const char* code = gnx_kelt_debug_name_code(c.kind, c.sub_kind == -100 ? nullptr : &c.sub_kind);
        EXPECT_EQ(std::string(code ? code : "<none>"), std::string(c.code ? c.code : "<none>"));
    }
}

// A known sub-kind adds its name in parentheses, while an unknown or absent one gives the bare
// kind (buffer 99 gives "BUFFER", operator 17 and 24 give "OPER"). IO type 3 gives an empty
// string, and an unlisted kind gives "OTHER".
TEST(NameTables, TypeNameTexts)
{
    struct CASE
    {
        GNX_KELT_TYPE kind;
        int sub_kind;  // -100: unknown
        const char* text;
    };
    const CASE cases[] = {
        {GNX_KELT_TYPE_BUFFER, 0, "BUF (CASC)"},
        {GNX_KELT_TYPE_BUFFER, 7, "BUF (CLKLOCK)"},
        {GNX_KELT_TYPE_BUFFER, 15, "BUF (SOFT_LCELL)"},
        {GNX_KELT_TYPE_BUFFER, 17, "BUF (SILLY)"},
        {GNX_KELT_TYPE_BUFFER, 99, "BUFFER"},
        {GNX_KELT_TYPE_BUFFER, -100, "BUFFER"},
        {GNX_KELT_TYPE_COMB, 0, "COMB (AND)"},
        {GNX_KELT_TYPE_COMB, 3, "COMB (NOT)"},
        {GNX_KELT_TYPE_COMB, 4, "COMB (NAME_KEEPER)"},
        {GNX_KELT_TYPE_COMB, -100, "COMB"},
        {GNX_KELT_TYPE_DFF, -100, "DFFE"},
        {GNX_KELT_TYPE_IO, 0, "INPUT"},
        {GNX_KELT_TYPE_IO, 1, "OUTPUT"},
        {GNX_KELT_TYPE_IO, 2, "BIDIR"},
        {GNX_KELT_TYPE_IO, 3, ""},
        {GNX_KELT_TYPE_IO_BUF, 0, "IO_BUF (TRI)"},
        {GNX_KELT_TYPE_IO_BUF, 1, "IO_BUF (OPDRN)"},
        {GNX_KELT_TYPE_IO_BUF, 2, "IO_BUF"},
        {GNX_KELT_TYPE_LUT, -100, "LUT"},
        {GNX_KELT_TYPE_RAM_SLICE, -100, "RAM"},
        {GNX_KELT_TYPE_STATE, -100, "STATE"},
        {GNX_KELT_TYPE_WYSIWYG_RAM_SLICE, -100, "WYS_RAM_SLICE"},
        {GNX_KELT_TYPE_WYSIWYG_KORBU_RAM_SLICE, -100, "WYS_KORBU_RAM_SLICE"},
        {GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK, -100, "WYS_RAM_BLOCK"},
        {GNX_KELT_TYPE_WYSIWYG_CAM_SLICE, -100, "WYS_CAM_SLICE"},
        {GNX_KELT_TYPE_WYSIWYG_LVDS_RX, -100, "WYS_LVDS_RX"},
        {GNX_KELT_TYPE_WYSIWYG_LVDS_TX, -100, "WYS_LVDS_TX"},
        {GNX_KELT_TYPE_WYSIWYG_CDR_RX, -100, "WYS_CDR_RX"},
        {GNX_KELT_TYPE_WYSIWYG_CDR_TX, -100, "WYS_CDR_TX"},
        {GNX_KELT_TYPE_WYSIWYG_CDR_XGM, -100, "WYS_CDR_XGM"},
        {GNX_KELT_TYPE_WYSIWYG_PLL, -100, "WYS_PLL"},
        {GNX_KELT_TYPE_MUX, -100, "MUX21"},
        {GNX_KELT_TYPE_CARRY_SUM, -100, "CARRY_SUM"},
        {GNX_KELT_TYPE_TRI_BUS, -100, "TRI_BUS"},
        {GNX_KELT_TYPE_LATCH, -100, "LATCH"},
        {GNX_KELT_TYPE_WYSIWYG_MAC_MULT, -100, "WYS_MAC_MULT"},
        {GNX_KELT_TYPE_WYSIWYG_MAC_OUT, -100, "WYS_MAC_OUT"},
        {GNX_KELT_TYPE_WYSIWYG_DVN_PLL, -100, "WYS_DVN_PLL"},
        {GNX_KELT_TYPE_WYSIWYG_CRCBLOCK, -100, "WYS_CRCBLOCK"},
        {GNX_KELT_TYPE_WYSIWYG_RUBLOCK, -100, "WYS_RUBLOCK"},
        {GNX_KELT_TYPE_WYSIWYG_DLL, -100, "WYS_DLL"},
        {GNX_KELT_TYPE_WYSIWYG_UNVM, -100, "WYS_UNVM"},
        {GNX_KELT_TYPE_COMPONENT, -100, "COMPONENT"},
        {GNX_KELT_TYPE_OPERATOR, 0, "OPER (ADD)"},
        {GNX_KELT_TYPE_OPERATOR, 16, "OPER (EQUAL)"},
        {GNX_KELT_TYPE_OPERATOR, 17, "OPER"},
        {GNX_KELT_TYPE_OPERATOR, 18, "OPER (BUS_IN)"},
        {GNX_KELT_TYPE_OPERATOR, 23, "OPER (REM)"},
        {GNX_KELT_TYPE_OPERATOR, 24, "OPER"},
        {GNX_KELT_TYPE_ASYNCHRONOUS_RAM, -100, "ASYNC_RAM"},
        {GNX_KELT_TYPE_SYNCHRONOUS_RAM, -100, "SYNC_RAM"},
        {GNX_KELT_TYPE_WYSIWYG_TOLV_TERMINATION, -100, "WYS_TOLV_TERMINATION"},
        {GNX_KELT_TYPE_WYSIWYG_OBRUM_TERMINATION, -100, "WYS_OBRUM_TERMINATION"},
        {GNX_KELT_TYPE_WYSIWYG_OBRUM_TERMINATION_LOGIC, -100, "WYS_OBRUM_TERMINATION_LOGIC"},
        {GNX_KELT_TYPE_WYSIWYG_BIMRA_TERMINATION, -100, "WYS_BIMRA_TERMINATION"},
        {GNX_KELT_TYPE_BOUNDARY, -100, "BOUNDARY"},
        {GNX_KELT_TYPE(30), -100, "OTHER"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " sub-kind " << c.sub_kind);
        EXPECT_EQ(gnx_kelt_type_name_text(c.kind, c.sub_kind == -100 ? nullptr : &c.sub_kind, false, nullptr), c.text);
    }
}

// With the atom flag and an atom-type text, kinds that have no text of their own print that text,
// e.g. "lcell_comb"; without the flag they print "OTHER".
TEST(NameTables, AtomKindsUseTheAtomTypeName)
{
    const std::string lcell = "lcell_comb";
    EXPECT_EQ(gnx_kelt_type_name_text(GNX_KELT_TYPE_WYSIWYG, nullptr, true, &lcell), "lcell_comb");
    // Kinds without their own text name the atom type when the node is an atom.
    EXPECT_EQ(gnx_kelt_type_name_text(GNX_KELT_TYPE_WYSIWYG_ATOM_59, nullptr, true, &lcell), "lcell_comb");
    EXPECT_EQ(gnx_kelt_type_name_text(GNX_KELT_TYPE_WYSIWYG_ATOM_59, nullptr, false, &lcell), "OTHER");
    // Kinds with their own text keep it.
    EXPECT_EQ(gnx_kelt_type_name_text(GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK, nullptr, true, &lcell), "WYS_RAM_BLOCK");
}

// COMB sub-kinds outside the known ones, such as 5, -1 and 100, raise an internal error rather
// than falling back to "COMB".
TEST(NameTables, UnsupportedCombTypeIsAnInternalError)
{
    for (int bad : {5, -1, 100}) {
        EXPECT_INTERNAL_ERROR(gnx_kelt_type_name_text(GNX_KELT_TYPE_COMB, &bad, false, nullptr),
                              "Unsupported COMB type!");
    }
}

// The debug counter is reset to 42 before each node, so every debug name begins "_42". The kind's
// code is appended for real I/O nodes, boundaries and DFFs, but not for a plain test node of IO
// kind, which also gets an empty type name.
TEST_F(NamesTest, DebugAndTypeNamesOfNodes)
{
    GNX_KELT_NODE::reset_debug_counter(42);
    NAMED_TEST_IO* in = static_cast<NAMED_TEST_IO*>(adopt(new NAMED_TEST_IO(GNX_IO_INPUT)));
    GNX_KELT_NODE::reset_debug_counter(42);
    NAMED_TEST_IO* bidir = static_cast<NAMED_TEST_IO*>(adopt(new NAMED_TEST_IO(GNX_IO_BIDIR)));
    GNX_KELT_NODE::reset_debug_counter(42);
    NAMED_TEST_IO* odd = static_cast<NAMED_TEST_IO*>(adopt(new NAMED_TEST_IO(3)));
    GNX_KELT_NODE::reset_debug_counter(42);
    GNX_TEST_NODE* comb = node(GNX_KELT_TYPE_COMB);
    GNX_KELT_NODE::reset_debug_counter(42);
    GNX_TEST_NODE* bound = node(GNX_KELT_TYPE_BOUNDARY);
    GNX_KELT_NODE::reset_debug_counter(42);
    GNX_TEST_NODE* dff = node(GNX_KELT_TYPE_DFF);
    GNX_KELT_NODE::reset_debug_counter(42);
    GNX_TEST_NODE* io_lookalike = node(GNX_KELT_TYPE_IO);  // kind 3 but not an I/O node

    EXPECT_EQ(in->get_debug_name(), "_42i");
    EXPECT_EQ(in->get_string_type_name(), "INPUT");
    EXPECT_EQ(bidir->get_debug_name(), "_42b");
    EXPECT_EQ(bidir->get_stl_string_type_name(), "BIDIR");
    EXPECT_EQ(odd->get_debug_name(), "_42");
    EXPECT_EQ(odd->get_string_type_name(), "");
    EXPECT_EQ(comb->get_debug_name(), "_42");
    EXPECT_EQ(comb->get_string_type_name(), "COMB");
    EXPECT_EQ(bound->get_debug_name(), "_42bound");
    EXPECT_EQ(bound->get_string_type_name(), "BOUNDARY");
    EXPECT_EQ(dff->get_debug_name(), "_42q");
    EXPECT_EQ(dff->get_string_type_name(), "DFFE");
    EXPECT_EQ(io_lookalike->get_debug_name(), "_42");
    EXPECT_EQ(io_lookalike->get_string_type_name(), "");
    // A node of kind 50 flagged as an atom, with no atom type text set.
    GNX_TEST_NODE* atom = node(GNX_KELT_TYPE(50));
    atom->set_is_wysiwyg(true);
    EXPECT_EQ(atom->get_string_type_name(), "OTHER");  // no atom type known yet
}

}  // namespace
