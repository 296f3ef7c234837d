// Whether a node must stay without fan-out: node_should_be_kept (with its
// cache), its rules for atoms, and node_may_be_destroyed_when_fanoutless.

#include "gnx_sweep_fixture.h"

namespace {

// Test fixture that re-exports SweepFixture's builders under public names, so the lambdas in
// keep_cases can call them through the KeepFlags& they receive; comb_for_test, lut_for_test and
// node_for_test pass 0 as the builder's first argument.
class KeepFlags : public SweepFixture
{
public:
    // Builders for the table's cases.
    using SweepFixture::connect;
    // Static, so the case lambdas can call it as KeepFlags::name_for_test without an instance; the
    // rows rely on it giving back the name the node builder attached for the same path, so an
    // option set here is seen when the node is queried.
    static HDB_INSTANCE_NAME* name_for_test(const char* path) { return name(path); }
    template <class NODE>
    NODE* add_for_test(NODE* n)
    {
        return add(n);
    }
    GNX_KELT_DFF* dff_for_test(const char* path) { return dff(path); }
    GNX_KELT_NODE* comb_for_test(const char* path) { return comb(0, path); }
    GNX_KELT_NODE* lut_for_test(const char* path) { return node(0, GNX_KELT_TYPE_LUT, path); }
    GNX_KELT_NODE* node_for_test(GNX_KELT_TYPE kind) { return node(0, kind); }
    GNX_KELT_IO* io_for_test(GNX_IO_TYPE type) { return io(type); }
    GNX_KELT_BUFFER* buffer_for_test(GNX_BUFFER_TYPE type) { return buffer(type); }
    // Only the type, path and input list vary between atom cases; every atom gets {0} as the third
    // argument to atom, and inputs defaults to none.
    GNX_KELT_WYSIWYG* atom_for_test(int type, const char* path, std::vector<int> inputs = {})
    {
        return atom(type, std::move(inputs), {0}, path);
    }
};

// One table row: what labels the failure trace, switches are applied before make builds the node,
// and kept and may_destroy are the expected results of node_should_be_kept and
// node_may_be_destroyed_when_fanoutless.
struct KEEP_CASE
{
    const char* what;
    std::vector<std::pair<const char*, bool>> switches;
    std::function<GNX_KELT_NODE*(KeepFlags&)> make;
    bool kept;
    bool may_destroy;
};

// Builders run inside the fixture; they return the node under test.
std::vector<KEEP_CASE> keep_cases()
{
    // Reused by the plain-register row and the keep-unreachable-logic row, so the same unassigned
    // register gives false/true without that switch and true/false with it.
    auto named_dff = [](KeepFlags& f) -> GNX_KELT_NODE* { return f.dff_for_test("top|plain"); };
    // Shared by three rows: with no switches, option 554 on the register's name makes it kept, and
    // either of the two switches turns the same build back to not kept.
    auto no_prune_dff = [](KeepFlags& f) -> GNX_KELT_NODE* {
        GNX_KELT_NODE* d = f.dff_for_test("top|np");
        KeepFlags::name_for_test("top|np")->set_bool_option(554, true);
        return d;
    };
    return {
        {"D flip-flop without assignments", {}, named_dff, false, true},
        {"D flip-flop with no-prune", {}, no_prune_dff, true, false},
        {"no-prune ignored without no-prune support", {{"gnx_kelt_disable_noprune_support", true}}, no_prune_dff,
         false, true},
        {"no-prune ignored with synth_ignore_noprune_for_preserve", {{"synth_ignore_noprune_for_preserve", true}},
         no_prune_dff, false, true},
        {"D flip-flop packed into an atom", {},
         [](KeepFlags& f) -> GNX_KELT_NODE* {
             GNX_KELT_DFF* d = f.dff_for_test("top|packed");
             KeepFlags::name_for_test("top|packed")->set_bool_option(554, true);
             // Once marked as packed into an atom, the register is not kept, even though its name
             // carries the same option that keeps the no-prune register.
             d->set_packed_into_wys(true);
             return d;
         },
         false, true},
        {"register-like node with keep-unreachable-logic", {{"scl_keep_unreachable_logic", true}}, named_dff, true,
         false},
        {"combinational node with a keep-fan-out-free option", {},
         [](KeepFlags& f) -> GNX_KELT_NODE* {
             GNX_KELT_NODE* c = f.comb_for_test("top|c");
             // Marked as user logic and given option 555 on its name, a comb node is still
             // expected not kept and destroyable.
             c->set_from_user();
             KeepFlags::name_for_test("top|c")->set_bool_option(555, true);
             return c;
         },
         false, true},
        {"user node with option 555 on its own name only", {},
         [](KeepFlags& f) -> GNX_KELT_NODE* {
             GNX_KELT_NODE* n = f.lut_for_test("top|n");
             // The output gets a name of its own, so option 555 sits only on the node's name; with
             // the LUT marked as user logic, this row expects it kept.
             n->get_output_term(0)->set_instance_name(KeepFlags::name_for_test("top|n_out"));
             n->set_from_user();
             KeepFlags::name_for_test("top|n")->set_bool_option(555, true);
             return n;
         },
         true, false},
        {"user node without any name", {},
         [](KeepFlags& f) -> GNX_KELT_NODE* {
             // A null path leaves the LUT without any name; marked as user logic, the row expects
             // it kept and not destroyable.
             GNX_KELT_NODE* n = f.lut_for_test(nullptr);
             n->set_from_user();
             return n;
         },
         true, false},
        {"atom of an always-kept type (300)", {}, [](KeepFlags& f) { return f.atom_for_test(300, "top|a"); }, true,
         false},
        {"atom of type 305", {}, [](KeepFlags& f) { return f.atom_for_test(305, "top|a"); }, false, true},
        {"atom of type 175", {}, [](KeepFlags& f) { return f.atom_for_test(175, "top|a"); }, true, false},
        {"atom of type 381", {}, [](KeepFlags& f) { return f.atom_for_test(381, "top|a"); }, true, false},
        {"atom of type 382", {}, [](KeepFlags& f) { return f.atom_for_test(382, "top|a"); }, false, true},
        {"unnamed atom while checking no-prune on atoms", {{"gnx_kelt_check_no_prune_for_wys", true}},
         [](KeepFlags& f) { return f.atom_for_test(305, nullptr); }, true, false},
        {"named atom while checking no-prune on atoms", {{"gnx_kelt_check_no_prune_for_wys", true}},
         [](KeepFlags& f) { return f.atom_for_test(305, "top|a"); }, false, true},
        {"input buffer atom fed by a pin", {},
         [](KeepFlags& f) -> GNX_KELT_NODE* {
             // The two input-buffer rows build the same type-1 atom with one input and differ only
             // in what drives input 0: an input IO node makes it kept, while a LUT leaves it
             // removable.
             GNX_KELT_WYSIWYG* a = f.atom_for_test(1, "top|ibuf", {10});
             KeepFlags::connect(a, 0, f.io_for_test(GNX_IO_INPUT));
             return a;
         },
         true, false},
        {"input buffer atom fed by logic", {},
         [](KeepFlags& f) -> GNX_KELT_NODE* {
             GNX_KELT_WYSIWYG* a = f.atom_for_test(1, "top|ibuf", {10});
             KeepFlags::connect(a, 0, f.lut_for_test(nullptr));
             return a;
         },
         false, true},
        {"output IO node", {}, [](KeepFlags& f) { return f.io_for_test(GNX_IO_OUTPUT); }, false, false},
        {"PROTECT buffer", {}, [](KeepFlags& f) { return f.buffer_for_test(GNX_BUFFER_PROTECT); }, false, false},
        {"OBSERVER buffer", {}, [](KeepFlags& f) { return f.buffer_for_test(GNX_BUFFER_OBSERVER); }, false, false},
        {"LCELL buffer", {}, [](KeepFlags& f) { return f.buffer_for_test(GNX_BUFFER_LCELL); }, false, true},
        {"kept boundary", {},
         [](KeepFlags& f) -> GNX_KELT_NODE* {
             // Added through add_for_test so the fixture holds it; even with its keep flag set,
             // the boundary is neither kept nor destroyable, the same as the component row.
             auto* b = f.add_for_test(new GNX_KELT_BOUNDARY(nullptr, 2, true));
             b->set_keep_boundary(true);
             return b;
         },
         false, false},
        {"component", {},
         [](KeepFlags& f) -> GNX_KELT_NODE* { return f.node_for_test(GNX_KELT_TYPE_COMPONENT); }, false, false},
    };
}

// Runs every table row in one test: each row sets and applies its switches, builds its node,
// checks both queries, and then restores the switch defaults for the next row.
TEST_F(KeepFlags, KeepAndMayDestroyFollowTheAssignmentsAndTheNodeKind)
{
    for (const KEEP_CASE& c : keep_cases()) {
        SCOPED_TRACE(c.what);
        for (const auto& [switch_name, value] : c.switches) sw_set_bool(switch_name, value);
        // Switches set with sw_set_bool take effect only once applied, so this must come between
        // setting them and running the queries.
        sw_apply_switches();
        GNX_KELT_NODE* n = c.make(*this);
        EXPECT_EQ(GNX_KELT_NETLIST::node_should_be_kept(n), c.kept);
        EXPECT_EQ(GNX_KELT_NETLIST::node_may_be_destroyed_when_fanoutless(n), c.may_destroy);
        // Resetting and re-applying after each row stops one row's switches from leaking into the
        // next; rows such as the plain register depend on the defaults.
        sw_reset_for_tests();
        sw_apply_switches();
    }
}

// node_should_be_kept on an atom stores its first answer. After the switch is turned off, the
// cached true remains while the uncached query already returns false, and only
// reset_should_be_kept makes the cached query work the answer out again.
TEST_F(KeepFlags, AtomAnswerIsCachedUntilTheNodeForgetsIt)
{
    GNX_KELT_WYSIWYG* a = atom_for_test(305, "top|a");
    set_switch("gnx_kelt_check_no_prune_for_wys", true);
    name("top|a")->set_bool_option(554, true);
    EXPECT_TRUE(GNX_KELT_NETLIST::node_should_be_kept(a));
    // should_keep_checked shows that the first call filled the cache.
    EXPECT_TRUE(a->should_keep_checked());
    set_switch("gnx_kelt_check_no_prune_for_wys", false);
    EXPECT_TRUE(GNX_KELT_NETLIST::node_should_be_kept(a));  // cached
    EXPECT_FALSE(GNX_KELT_NETLIST::node_should_be_kept_uncached(a));
    a->reset_should_be_kept();
    EXPECT_FALSE(GNX_KELT_NETLIST::node_should_be_kept(a));
}

// Unlike the atom, the register's result follows set_prune_allowed at once, so its first false
// answer is not reused by the second call.
TEST_F(KeepFlags, NoPruneOnARegisterIsNotCachedAway)
{
    GNX_KELT_DFF* d = dff("top|r");
    EXPECT_FALSE(GNX_KELT_NETLIST::node_should_be_kept(d));
    // The register's prune option is looked at on every call.
    d->set_prune_allowed(false);
    EXPECT_TRUE(GNX_KELT_NETLIST::node_should_be_kept(d));
}

// An input-buffer atom of type 58 driven by an LCELL buffer is kept in both passes. With
// preserve_dangling_input_io_primitives off, mode 135 survives the query; with it on, the query
// clears that bit, so node_should_be_kept changes the node as well as answering.
TEST_F(KeepFlags, InputBufferFedByABufferLosesItsModeBitWhenPreservingDanglingInputs)
{
    for (bool preserve : {false, true}) {
        SCOPED_TRACE(preserve);
        set_switch("preserve_dangling_input_io_primitives", preserve);
        // A fresh atom is built in each pass, so the second pass does not start from a mode bit
        // the first pass's query already cleared.
        GNX_KELT_WYSIWYG* a = atom_for_test(58, "top|ibuf", {10});
        a->set_mode(135);
        connect(a, 0, buffer(GNX_BUFFER_LCELL));
        EXPECT_TRUE(GNX_KELT_NETLIST::node_should_be_kept(a));
        EXPECT_EQ(a->mode_is_set(135), !preserve);
    }
}

// Both queries raise an internal error on a null node rather than returning a value; each expected
// text is the asserted condition.
TEST_F(KeepFlags, NullNodeIsAnInternalError)
{
    EXPECT_INTERNAL_ERROR(GNX_KELT_NETLIST::node_should_be_kept(nullptr), "node != NULL");
    EXPECT_INTERNAL_ERROR(GNX_KELT_NETLIST::node_may_be_destroyed_when_fanoutless(nullptr), "node != NULL");
}

}  // namespace
