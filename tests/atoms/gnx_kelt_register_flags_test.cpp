// Register options and keep flags derived from the user's assignments.

#include "gnx_atom_fixture.h"

#include "gnx_kelt_dff.h"
#include "gnx_kelt_register_flags.h"
#include "gnx_test_node.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_debug.h>

#include <functional>
#include <string>

namespace {

class RegisterFlags : public AtomFixture
{
protected:
    // Debug level 3 on GNX_KELT makes the flag derivation write the lines that debug_texts
    // collects.
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }

    // A flip-flop atom named `path` whose register output carries the same name.
    GNX_KELT_WYSIWYG* ff_atom(const char* path, int type = 89)
    {
        // Type 89 is one of the register types listed in WhatIsARegister.
        GNX_KELT_WYSIWYG* a = atom(type, path ? name(path) : nullptr);
        // Port type 10 marks the register output; a type-89 atom without it is the "no register
        // output" case below.
        a->get_output_term(0)->set_port_type(DB_OUTPUT_PORT_TYPE(10));
        return a;
    }
    GNX_KELT_DFF* dff(const char* path) { return adopt(new GNX_KELT_DFF(path ? name(path) : nullptr, true)); }

    // Applying at once lets the next derivation see the switch.
    static void set_switch(const char* switch_name, bool value)
    {
        sw_set_bool(switch_name, value);
        sw_apply_switches();
    }
    static std::vector<std::string> debug_texts()
    {
        std::vector<std::string> texts;
        for (const MSG_DEBUG_LINE& line : msg_debug_lines("GNX_KELT")) texts.push_back(line.text);
        return texts;
    }
};

// The expected results of preserve(), merge_allowed(), prune_allowed() and
// not_gate_push_allowed(), in that order.
struct EXPECTED
{
    bool preserve;
    bool merge;
    bool prune;
    bool not_gate_push;
};

struct CASE
{
    const char* what;
    // Runs after the register is built. The flags are derived on the first query, so options
    // assigned later still count.
    std::function<void(HDB_INSTANCE_NAME*)> assign;  // options on the register's name
    std::vector<std::pair<const char*, bool>> switches;
    EXPECTED expected;
};

std::vector<CASE> derivation_cases()
{
    // Builds an assignment that sets the numbered bool option to the given value.
    auto set = [](int number, bool value) {
        return [=](HDB_INSTANCE_NAME* n) { n->set_bool_option(number, value); };
    };
    // Builds an assignment that sets register protection to an enum value. Case 289 is unprotected
    // unless gnx_kelt_dont_protect_sync_regs is set false.
    auto protect = [](ACF_ENUM_VALUE_ENUM value) {
        return [=](HDB_INSTANCE_NAME* n) { n->set_enum_option(ACF_VAR_REGISTER_PROTECTION, value); };
    };
    auto none = [](HDB_INSTANCE_NAME*) {};
    // With no assignments, merge, prune and not-gate push are all allowed and nothing is
    // preserved. Each other row changes one assignment or switch and states the outcome it
    // expects.
    return {
        {"no assignments", none, {}, {false, true, true, true}},
        {"574 no merge", set(574, true), {}, {false, false, true, true}},
        {"214 no merge", set(214, true), {}, {false, false, true, true}},
        {"215 no merge", set(215, true), {}, {false, false, true, true}},
        {"215 false", set(215, false), {}, {false, true, true, true}},
        {"413 false", set(413, false), {}, {false, false, true, true}},
        {"413 true", set(413, true), {}, {false, true, true, true}},
        {"408 false", set(408, false), {}, {false, true, true, false}},
        {"445 preserve", set(445, true), {}, {true, false, true, true}},
        {"445 with merge_preserved_regs", set(445, true), {{"gnx_kelt_merge_preserved_regs", true}},
         {true, true, true, true}},
        {"445 with synth_ignore_preserve", set(445, true), {{"synth_ignore_preserve", true}},
         {false, true, true, true}},
        {"446 preserve for synthesis", set(446, true), {}, {true, false, true, true}},
        {"446 with syn-only preserve ignored", set(446, true), {{"synth_ignore_syn_only_preserve", true}},
         {false, true, true, true}},
        {"554 no prune", set(554, true), {}, {true, true, false, true}},
        {"554 without no-prune support", set(554, true), {{"gnx_kelt_disable_noprune_support", true}},
         {false, true, true, true}},
        {"554 with noprune ignored for preserve", set(554, true), {{"synth_ignore_noprune_for_preserve", true}},
         {false, true, true, true}},
        {"1071 289 protected", protect(ACF_ENUM_VALUE_289), {{"gnx_kelt_dont_protect_sync_regs", false}},
         {true, false, true, true}},
        {"1071 290 protected", protect(ACF_ENUM_VALUE_290), {{"gnx_kelt_dont_protect_sync_regs", false}},
         {true, false, true, true}},
        {"1071 289 unprotected by default", protect(ACF_ENUM_VALUE_289), {}, {false, true, true, true}},
    };
}

TEST_F(RegisterFlags, DerivationForAtomsAndFlipFlops)
{
    for (const CASE& c : derivation_cases()) {
        SCOPED_TRACE(c.what);
        // The hierarchy and the switches are reset for each case, because every case reuses the
        // names top|areg and top|dreg.
        hdb::reset_for_tests();
        sw_reset_for_tests();
        for (const auto& [switch_name, value] : c.switches) set_switch(switch_name, value);

        // The same case must give the same four results on a flip-flop atom and on a DFF node.
        GNX_KELT_WYSIWYG* a = ff_atom("top|areg");
        c.assign(name("top|areg"));
        EXPECT_EQ(a->preserve(), c.expected.preserve);
        EXPECT_EQ(a->merge_allowed(), c.expected.merge);
        EXPECT_EQ(a->prune_allowed(), c.expected.prune);
        EXPECT_EQ(a->not_gate_push_allowed(), c.expected.not_gate_push);
        // No case grants allow-anything.
        EXPECT_FALSE(gnx_kelt_register_allows_anything(a));

        GNX_KELT_DFF* d = dff("top|dreg");
        c.assign(name("top|dreg"));
        EXPECT_EQ(d->preserve(), c.expected.preserve);
        EXPECT_EQ(d->merge_allowed(), c.expected.merge);
        EXPECT_EQ(d->prune_allowed(), c.expected.prune);
        EXPECT_EQ(d->not_gate_push_allowed(), c.expected.not_gate_push);
        EXPECT_FALSE(d->allow_anything());
    }
}

TEST_F(RegisterFlags, NodeNameCountsWhenItDiffersFromTheOutputs)
{
    GNX_KELT_WYSIWYG* a = ff_atom("top|node");
    a->get_output_term(0)->set_instance_name(name("top|out"));
    // The node's own name is also read for merge and prune when it differs from the output's name.
    name("top|node")->set_bool_option(574, true);  // no merge on the node's own name
    name("top|node")->set_bool_option(554, true);  // no prune on the node's own name
    name("top|node")->set_bool_option(408, false);  // not-gate push reads only the output's name
    EXPECT_FALSE(a->merge_allowed());
    EXPECT_FALSE(a->prune_allowed());
    // Preserve follows from the no-prune option, as in the "554 no prune" case.
    EXPECT_TRUE(a->preserve());
    EXPECT_TRUE(a->not_gate_push_allowed());
}

TEST_F(RegisterFlags, AllowAnythingOverridesAssignments)
{
    GNX_KELT_WYSIWYG* a = ff_atom("top|any");
    // Set before the options, and every assignment below is then ignored. Each ignored assignment
    // is logged once, in the order merge, preserve, prune, not-gate push.
    a->set_allow_anything(true);
    name("top|any")->set_bool_option(574, true);
    name("top|any")->set_bool_option(445, true);
    name("top|any")->set_bool_option(554, true);
    name("top|any")->set_bool_option(408, false);
    EXPECT_TRUE(a->merge_allowed());
    EXPECT_FALSE(a->preserve());
    EXPECT_TRUE(a->prune_allowed());
    EXPECT_TRUE(a->not_gate_push_allowed());
    EXPECT_TRUE(gnx_kelt_register_allows_anything(a));
    const std::string type = a->get_string_type_name();
    const std::string path = a->get_string_hpath();
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{
                                 "Anything allowed for " + type + " " + path + ", ignoring no-merge assignment",
                                 "Anything allowed for " + type + " " + path + ", ignoring preserve assignment",
                                 "Anything allowed for " + type + " " + path + ", ignoring no-prune assignment",
                                 "Anything allowed for " + type + " " + path +
                                     ", ignoring no-not_gate_push assignment",
                             }));
}

TEST_F(RegisterFlags, KnownOptionsAreNotDerivedAgain)
{
    GNX_KELT_WYSIWYG* a = ff_atom("top|known");
    // A flag that is already set is not derived again, so the 574 assignment has no effect.
    a->set_merge_allowed(true);
    name("top|known")->set_bool_option(574, true);
    name("top|known")->set_bool_option(445, true);
    EXPECT_TRUE(a->merge_allowed());
    EXPECT_TRUE(a->preserve());
    // preserve was derived by the query above, so removing the option now changes nothing.
    name("top|known")->remove_derived_option(445);
    EXPECT_TRUE(a->preserve());  // known since the first query
}

TEST_F(RegisterFlags, WithoutAUsableNameNothingIsDerived)
{
    // Without a name nothing is derived. The defaults of preserved and no merge apply, and the set
    // flags stay clear so a later query tries again.
    GNX_KELT_WYSIWYG* nameless = ff_atom(nullptr);
    EXPECT_TRUE(nameless->preserve());  // unknown counts as preserved
    EXPECT_FALSE(nameless->merge_allowed());
    EXPECT_FALSE(nameless->flag(GNX_KELT_WYSIWYG::FLAG_PRESERVE_SET));
    EXPECT_FALSE(nameless->flag(GNX_KELT_WYSIWYG::FLAG_ALLOW_ANYTHING_SET));

    // A synthesized name: still unknown, and derived once the name is a user's.
    set_switch("opt_dff_flags_verbose", true);
    GNX_KELT_WYSIWYG* synth = ff_atom("top|s");
    // A temporary name is treated as no user name.
    synth->get_output_term(0)->set_has_temporary_name();
    EXPECT_TRUE(synth->preserve());
    EXPECT_FALSE(synth->flag(GNX_KELT_WYSIWYG::FLAG_PRESERVE_SET));
    ASSERT_FALSE(debug_texts().empty());
    // rfind at position 0 returning 0 checks that the last line starts with that text.
    EXPECT_EQ(debug_texts().back().rfind("Not setting flags for register ", 0), 0u);
    // With a user's name the derivation runs. No options give preserve false, and the set flag is
    // now recorded.
    synth->get_output_term(0)->reset_has_temporary_name();
    EXPECT_FALSE(synth->preserve());
    EXPECT_TRUE(synth->flag(GNX_KELT_WYSIWYG::FLAG_PRESERVE_SET));
}

TEST_F(RegisterFlags, OutputWithoutNameTakesTheNodesName)
{
    GNX_KELT_DFF* d = dff("top|d");
    GNX_KELT_OTERM* out = d->get_output_term(0);
    out->set_instance_name(nullptr);
    ASSERT_EQ(out->get_instance_name(), nullptr);
    name("top|d")->set_bool_option(445, true);
    EXPECT_TRUE(d->preserve());
    // Deriving the flags also gives the nameless output the node's name.
    EXPECT_EQ(out->get_instance_name(), name("top|d"));
}

TEST_F(RegisterFlags, OnlyRegistersHaveRegisterOptions)
{
    GNX_KELT_WYSIWYG* cell = atom(3, name("top|cell"));
    // Asking a non-register cell for a register option is an internal error.
    EXPECT_INTERNAL_ERROR(cell->preserve(), "gnx_kelt_is_a_register(kelt)");
    // A register without a register output (a caller's netlist, or a loaded
    // one) keeps its flags unset and says so, rather than stopping.
    GNX_KELT_WYSIWYG* no_regout = atom(89, name("top|r"));  // its output is not a register output
    // The register output was never given port type 10, so the derivation gives up, leaves the
    // flags unset, and logs the failed condition.
    EXPECT_FALSE(no_regout->merge_allowed());
    EXPECT_FALSE(no_regout->flag(GNX_KELT_WYSIWYG::FLAG_MERGE_SET));
    ASSERT_FALSE(debug_texts().empty());
    EXPECT_NE(debug_texts().back().find("\"kelt_oterm != 0\" does not hold (netlist not checked); flags not set"),
              std::string::npos);
}

TEST_F(RegisterFlags, WhatIsARegister)
{
    EXPECT_TRUE(gnx_kelt_is_a_register(dff("top|d")));
    // Loaded atoms of these types count as registers; the types in the next list do not.
    for (int type : {4, 89, 90, 93, 98, 103, 124, 129}) EXPECT_TRUE(gnx_kelt_is_a_register(loaded(type, {}, {}))) << type;
    for (int type : {3, 134, 132, 10309}) EXPECT_FALSE(gnx_kelt_is_a_register(loaded(type, {}, {}))) << type;
    // A null node is an internal error, not a false result.
    EXPECT_INTERNAL_ERROR(gnx_kelt_is_a_register(nullptr), "node != NULL");
}

TEST_F(RegisterFlags, BooleanAssignmentOrTheValueForAbsent)
{
    // An assigned value wins, whether true or false. The if_absent value is used when the option
    // is missing or the name is null.
    name("top|on")->set_bool_option(ACF_VAR_NO_PRUNE, true);
    name("top|off")->set_bool_option(ACF_VAR_NO_PRUNE, false);
    name("top|other")->set_bool_option(ACF_VAR_KEEP_FANOUT_FREE, true);
    struct CASE
    {
        const HDB_INSTANCE_NAME* name;
        bool if_absent;
        bool expected;
    };
    const CASE cases[] = {
        {name("top|on"), false, true},     {name("top|on"), true, true},       {name("top|off"), false, false},
        {name("top|off"), true, false},    {name("top|other"), false, false},  {name("top|other"), true, true},
        {nullptr, false, false},           {nullptr, true, true},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(gnx_kelt_bool_option(c.name, ACF_VAR_NO_PRUNE, c.if_absent), c.expected)
            << (c.name ? c.name->get_short_hpath() : "null") << " if_absent=" << c.if_absent;
}

TEST_F(RegisterFlags, AtomDerivationMarksNothingDirty)
{
    GNX_KELT_WYSIWYG* a = ff_atom("top|a");
    // Clearing the dirty bits first means any bit set during derivation would show up in the
    // check.
    a->reset_input_dirty();
    a->reset_output_dirty();
    EXPECT_TRUE(a->merge_allowed());
    EXPECT_TRUE(a->prune_allowed());
    EXPECT_FALSE(a->is_input_dirty() || a->is_output_dirty());
}

TEST_F(RegisterFlags, VerboseSummaryLine)
{
    // In verbose mode each derivation ends with a summary line: " -- " for atoms, "Set DFF flags
    // for" for DFF nodes.
    set_switch("opt_dff_flags_verbose", true);
    GNX_KELT_WYSIWYG* a = ff_atom("top|v");
    name("top|v")->set_bool_option(445, true);
    a->preserve();
    ASSERT_FALSE(debug_texts().empty());
    EXPECT_EQ(debug_texts().back(), " -- " + a->get_string_type_name() + " " + a->get_debug_name() +
                                        ": Everything is set - Preserve - Don't merge - top|v");
    GNX_KELT_DFF* d = dff("top|w");
    name("top|w")->set_bool_option(408, false);
    d->merge_allowed();
    EXPECT_EQ(debug_texts().back(), "Set DFF flags for " + d->get_string_type_name() + " " + d->get_debug_name() +
                                        ": Everything is set - No not-gate-push - top|w");
}

// ---- keep fan-out-free ---------------------------------------------------------------

TEST_F(RegisterFlags, KeepFanoutFreeFromOption555)
{
    struct KEEP_CASE
    {
        const char* what;
        const char* option_on;  // path carrying option 555, or null
        bool expected;
    };
    const KEEP_CASE cases[] = {
        {"none", nullptr, false},
        {"on the output's name", "top|k_out", true},
        {"on the node's own name", "top|k_node", true},
    };
    for (const KEEP_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh hierarchy so option 555 from an earlier case is gone.
        hdb::reset_for_tests();
        GNX_KELT_WYSIWYG* a = atom(3, name("top|k_node"));
        a->get_output_term(0)->set_instance_name(name("top|k_out"));
        // Output terms past 0 are detached before deletion, leaving output 0 as the only output,
        // so the check sees one output name and the node's own name.
        for (unsigned i = 1; i < a->get_output_count(); ++i) {
            GNX_KELT_OTERM* extra = a->get_output_term(i);
            a->set_output_term(nullptr, i);
            delete extra;
        }
        if (c.option_on) name(c.option_on)->set_bool_option(555, true);
        // The keep-fanout-free derivation requires a user node.
        a->set_from_user();
        EXPECT_EQ(a->keep_fanout_free(), c.expected);
        EXPECT_TRUE(a->keep_fanout_free_checked());
    }
}

TEST_F(RegisterFlags, KeepFanoutFreeNeedsAUserNodeWithAName)
{
    GNX_KELT_DFF* d = dff(nullptr);
    // A node not from the user is an internal error.
    EXPECT_INTERNAL_ERROR(gnx_kelt_set_keep_fanout_free_flags_from_assignments(d), "kelt->from_user()");
    d->set_from_user();
    // A nameless user node is kept fan-out-free, but it is not marked checked.
    EXPECT_TRUE(d->keep_fanout_free());  // nameless: cannot tell, so kept
    EXPECT_FALSE(d->keep_fanout_free_checked());
}

// ---- copying register flags ---------------------------------------------------------------

TEST_F(RegisterFlags, CopyFlagsFromAFlipFlop)
{
    GNX_KELT_DFF* d = dff("top|src");
    d->set_from_user();
    name("top|src")->set_bool_option(555, true);
    // Each setting below should show up on the atom after copy_flags_from_other_ff.
    d->set_power_up_high(true);
    d->set_preserve(true);
    d->set_prune_allowed(false);
    d->set_max_fanout_set();
    d->set_flags(GNX_KELT_DFF::FLAG_BIT_22);
    d->set_compatibility_checked(true);

    GNX_KELT_WYSIWYG* a = ff_atom("top|dst", 124);
    // The source's merge option is unknown, so the atom keeps the value set here.
    a->set_merge_allowed(false);  // the source's merge option is unknown: kept
    // Cleared so the check below shows that the copy marks the inputs dirty.
    a->reset_input_dirty();
    a->copy_flags_from_other_ff(d);
    EXPECT_TRUE(a->from_user());
    EXPECT_TRUE(a->keep_fanout_free_checked());
    EXPECT_TRUE(a->keep_fanout_free());
    EXPECT_TRUE(a->power_up_high());
    EXPECT_TRUE(a->is_input_dirty());
    // The preserve value and its set flag are both copied.
    EXPECT_TRUE(a->flag(GNX_KELT_WYSIWYG::FLAG_PRESERVE) && a->flag(GNX_KELT_WYSIWYG::FLAG_PRESERVE_SET));
    EXPECT_TRUE(a->flag(GNX_KELT_WYSIWYG::FLAG_PRUNE_SET));
    EXPECT_FALSE(a->flag(GNX_KELT_WYSIWYG::FLAG_PRUNE_ALLOWED));
    EXPECT_TRUE(a->flag(GNX_KELT_WYSIWYG::FLAG_MERGE_SET));
    EXPECT_FALSE(a->flag(GNX_KELT_WYSIWYG::FLAG_MERGE_ALLOWED));
    // The source's not-gate-push option is unknown, so it stays unset.
    EXPECT_FALSE(a->flag(GNX_KELT_WYSIWYG::FLAG_NOT_GATE_PUSH_SET));
    EXPECT_TRUE(a->max_fanout_set());
    EXPECT_TRUE(a->compatibility_checked());
    EXPECT_TRUE(a->test_flags(GNX_KELT_DFF::FLAG_BIT_22));
}

TEST_F(RegisterFlags, CopyFlagsFromAnotherFlipFlopAtom)
{
    GNX_KELT_WYSIWYG* src = ff_atom("top|src", 98);
    src->set_allow_anything(true);
    src->set_not_gate_push_allowed(false);
    src->set_power_up_dc(true);
    GNX_KELT_WYSIWYG* a = ff_atom("top|dst", 98);
    // The atom is from the user and compatibility-checked before the copy; both of these states
    // come from the unchecked source afterwards.
    a->set_from_user();
    a->set_compatibility_checked(true);
    a->copy_flags_from_other_ff(src);
    // Keep-fanout-free comes from the source as false and checked, even though the source is not
    // from the user.
    EXPECT_FALSE(a->keep_fanout_free());
    EXPECT_TRUE(a->keep_fanout_free_checked());
    EXPECT_TRUE(gnx_kelt_register_allows_anything(a));
    EXPECT_FALSE(a->not_gate_push_allowed());
    EXPECT_TRUE(a->power_up_dc());
    EXPECT_FALSE(a->compatibility_checked());
}

TEST_F(RegisterFlags, CopyFlagsNeedsRegistersOnBothSides)
{
    // The destination must be a logic cell or a flip-flop; type 3 is neither.
    GNX_KELT_WYSIWYG* cell = atom(3);
    EXPECT_INTERNAL_ERROR(cell->copy_flags_from_other_ff(dff("top|d")),
                          "this->is_lcell_ff() || this->is_ff() || this->is_lcell()");
    GNX_KELT_WYSIWYG* reg = ff_atom("top|r");
    // The source is held to the same rule.
    EXPECT_INTERNAL_ERROR(reg->copy_flags_from_other_ff(cell), "wys->is_lcell() || wys->is_lcell_ff() || wys->is_ff()");
    // A source that is not a WYSIWYG atom fails an earlier check.
    EXPECT_INTERNAL_ERROR(reg->copy_flags_from_other_ff(adopt(gnx_test_make_gate(1))), "kelt->is_wysiwyg()");
}

}  // namespace
