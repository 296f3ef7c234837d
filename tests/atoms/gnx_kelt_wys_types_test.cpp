// Atom types: ordered-port counts, node kinds and the type predicates.

#include "gnx_atom_fixture.h"

#include <orvo_typemap/dbs_translator.h>

#include <set>
#include <string>

namespace {

// Tests the per-type tables of atoms: ordered input and output counts, node kinds and the is_
// predicates. Some types have counts fixed in code and others take them from the atom definitions,
// looked up through a DBS_TRANSLATOR that is made and released for each lookup; types with neither
// are an internal error. Node kinds are fixed for the listed types and otherwise follow the
// definitions' dynamic flag. The predicates come from g_gnx_kelt_wys_predicates, each pairing a
// word with a holds test, and all but four follow a naming rule over the device-symbol type names.
class AtomTypes : public AtomFixture
{
};

TEST_F(AtomTypes, FixedCounts)
{
    struct CASE
    {
        int type;
        unsigned inputs;
        unsigned outputs;
    };
    // Each row is a type with fixed counts, such as type 136 with 11 inputs and 6 outputs, which
    // construction later adds to; types 50 and 56 have no ports at all.
    const CASE cases[] = {
        {0, 1, 1},      {3, 9, 4},      {43, 15, 0},    {50, 0, 0},     {51, 1, 1},   {52, 3, 3},
        {56, 0, 0},     {61, 9, 4},     {89, 8, 1},     {97, 11, 5},    {98, 9, 1},   {122, 10, 9},
        {124, 9, 1},    {136, 11, 6},   {429, 11, 5},   {441, 165, 122}, {461, 224, 253}, {496, 4, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(GNX_KELT_WYSIWYG_TEST_ACCESS::inputs(c.type), c.inputs);
        EXPECT_EQ(GNX_KELT_WYSIWYG_TEST_ACCESS::outputs(c.type), c.outputs);
    }
    // Fixed counts never consult the definitions.
    EXPECT_EQ(GNX_ATOM_DEFINITIONS::get_instance().get_definition_queries(), 0u);
}

TEST_F(AtomTypes, DefinitionCountsComeFromTheTypesDefinition)
{
    define("sorvane_ff_io_in", 7, 2);  // type 100, a flip-flop variant
    define("ambrel_io_ibuf", 4, 1);    // type 58
    // The counts are exactly what define registered: 7 and 2 for type 100, 4 and 1 for type 58.
    EXPECT_EQ(GNX_KELT_WYSIWYG_TEST_ACCESS::inputs(100), 7u);
    EXPECT_EQ(GNX_KELT_WYSIWYG_TEST_ACCESS::outputs(100), 2u);
    EXPECT_EQ(GNX_KELT_WYSIWYG_TEST_ACCESS::inputs(58), 4u);
    EXPECT_EQ(GNX_KELT_WYSIWYG_TEST_ACCESS::outputs(58), 1u);
    // Each lookup makes its translator and releases it.
    EXPECT_GE(dbs_test::translators_made(), 4u);
    // No translator outlives its lookup.
    EXPECT_EQ(dbs_test::translators_alive(), 0u);
}

TEST_F(AtomTypes, TypesWithoutCountsAreInternalErrors)
{
    // Types below and above every range, and types inside the numbered ranges that have no counts,
    // give the same error from both queries.
    for (int type : {497, -1, 10309, 10011, 32767}) {
        SCOPED_TRACE(type);
        EXPECT_INTERNAL_ERROR(GNX_KELT_WYSIWYG_TEST_ACCESS::inputs(type), "Unrecognized wysiwyg type.");
        EXPECT_INTERNAL_ERROR(GNX_KELT_WYSIWYG_TEST_ACCESS::outputs(type), "Unrecognized wysiwyg type.");
    }
    // A stored 65535 reads as -1.
    EXPECT_INTERNAL_ERROR(GNX_KELT_WYSIWYG_TEST_ACCESS::inputs(std::int16_t(std::uint16_t(65535))),
                          "Unrecognized wysiwyg type.");
}

TEST_F(AtomTypes, MissingDefinitionIsTheDefinitionLibrarysFailure)
{
    // Type 53 takes its counts from the definitions, but none was defined here, so the error text
    // comes from the definition library; the translator is still released.
    EXPECT_INTERNAL_ERROR(GNX_KELT_WYSIWYG_TEST_ACCESS::inputs(53), "sorvane_logical_pll");
    EXPECT_EQ(dbs_test::translators_alive(), 0u);
}

TEST_F(AtomTypes, NodeKinds)
{
    struct CASE
    {
        int type;
        bool dynamic;  // what the definitions say of the type
        GNX_KELT_TYPE kind;
    };
    // A type with a row of its own gets that kind whatever the dynamic flag says: 63 and 61 are
    // dynamic yet keep 13 and 9. Other types get 66 when dynamic and 9 otherwise, and -1 falls
    // through to 9 instead of failing.
    const CASE cases[] = {
        {43, false, GNX_KELT_TYPE(13)},    {63, true, GNX_KELT_TYPE(13)},     {105, false, GNX_KELT_TYPE(13)},
        {10005, false, GNX_KELT_TYPE(13)}, {115, false, GNX_KELT_TYPE(66)},   {122, false, GNX_KELT_TYPE(66)},
        {52, false, GNX_KELT_TYPE(66)},    {393, false, GNX_KELT_TYPE(66)},   {61, true, GNX_KELT_TYPE(9)},
        {89, false, GNX_KELT_TYPE(9)},     {10309, false, GNX_KELT_TYPE(19)}, {10310, false, GNX_KELT_TYPE(20)},
        {10311, false, GNX_KELT_TYPE(21)}, {10504, false, GNX_KELT_TYPE(17)}, {10502, false, GNX_KELT_TYPE(33)},
        {10501, false, GNX_KELT_TYPE(35)}, {10512, false, GNX_KELT_TYPE(37)}, {10315, false, GNX_KELT_TYPE(38)},
        {10507, false, GNX_KELT_TYPE(39)}, {10380, false, GNX_KELT_TYPE(59)},
        // No row of their own: the definitions decide.
        {136, false, GNX_KELT_TYPE(9)},    {136, true, GNX_KELT_TYPE(66)},    {3, false, GNX_KELT_TYPE(9)},
        {298, true, GNX_KELT_TYPE(66)},    {10011, false, GNX_KELT_TYPE(9)},  {-1, false, GNX_KELT_TYPE(9)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh translator maps the wysiwyg type to the atom type whose dynamic flag the
        // definitions hold; the flag is set before the kind is asked.
        DBS_TRANSLATOR translator;
        GNX_ATOM_DEFINITIONS::get_instance().set_dynamic_wys(
            translator.get_atom_type_by_wysiwyg_type(GNX_WYSIWYG_TYPE(c.type)), c.dynamic);
        EXPECT_EQ(GNX_KELT_WYSIWYG::get_node_kind_of_type(GNX_WYSIWYG_TYPE(c.type)), c.kind);
    }
}

TEST_F(AtomTypes, ConstructionTakesCountsAndKindOfTheType)
{
    GNX_KELT_WYSIWYG* cell = atom(3, name("top|cell"));
    EXPECT_EQ(cell->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(3));
    EXPECT_EQ(cell->get_kelt_type(), GNX_KELT_TYPE_WYSIWYG);
    EXPECT_EQ(cell->get_ordered_input_count(), 9u);
    EXPECT_EQ(cell->get_ordered_output_count(), 4u);
    // Total counts equal the ordered ones because both unordered blocks have size zero.
    EXPECT_EQ(cell->get_input_count(), 9u);
    EXPECT_EQ(cell->get_output_count(), 4u);
    EXPECT_EQ(cell->get_unordered_block_sizes(), (std::vector<std::int32_t>{0, 0}));
    EXPECT_TRUE(cell->get_mode().is_empty());
    EXPECT_EQ(cell->get_lut_mask(), 0u);
    EXPECT_EQ(cell->get_flag_word(), 0u);
    EXPECT_FALSE(cell->sweep_level_checked());

    // The two extra arguments add to type 136's fixed 11 and 6: 11 + 3 = 14 ordered inputs and 6 +
    // 2 = 8 ordered outputs.
    auto* wide = adopt(new GNX_KELT_WYSIWYG(nullptr, GNX_WYSIWYG_TYPE(136), 3, 2));
    EXPECT_EQ(wide->get_ordered_input_count(), 14u);
    EXPECT_EQ(wide->get_ordered_output_count(), 8u);

    // A default-built atom has type 0 but not that type's fixed counts of 1 and 1: it has no
    // blocks and no inputs.
    GNX_KELT_WYSIWYG empty;
    EXPECT_EQ(empty.get_wysiwyg_type(), GNX_WYSIWYG_TYPE(0));
    EXPECT_TRUE(empty.get_unordered_block_sizes().empty());
    EXPECT_EQ(empty.get_input_count(), 0u);
}

TEST_F(AtomTypes, ConstructionWithAnUnknownTypeFails)
{
    for (int type : {497, -1, 10309}) {
        SCOPED_TRACE(type);
        // Construction looks up the counts, so an unknown type already fails here.
        EXPECT_INTERNAL_ERROR(atom(type), "Unrecognized wysiwyg type.");
    }
}

// ---- predicates --------------------------------------------------------------

std::set<int> holding(const char* word)
{
    // Finds the entry by its word and collects every type from -2 to 10999 for which it holds,
    // covering negative types and the numbered ranges beyond the current types.
    for (const GNX_KELT_WYS_PREDICATE_ENTRY& entry : g_gnx_kelt_wys_predicates) {
        if (std::string(entry.word) != word) continue;
        std::set<int> types;
        for (int t = -2; t < 11000; ++t)
            if (entry.holds(t)) types.insert(t);
        return types;
    }
    // Reached only when no entry has this word; the empty set returned then also fails the
    // caller's comparison.
    ADD_FAILURE() << "no predicate is_" << word;
    return {};
}

TEST_F(AtomTypes, PredicatesThatDepartFromTheNamingRule)
{
    // These four words hold for type sets the naming rule would not give, so each set is listed in
    // full.
    EXPECT_EQ(holding("ff"), (std::set<int>{4, 89, 90, 91, 92, 93, 98, 99, 100, 101, 102, 103, 124, 125, 126, 127,
                                             128, 129}));
    EXPECT_EQ(holding("box"), (std::set<int>{50}));
    EXPECT_EQ(holding("jtag_ela"), (std::set<int>{15, 72}));
    EXPECT_EQ(holding("ram"), (std::set<int>{43, 63, 105, 115}));
}

TEST_F(AtomTypes, PredicatesFollowingTheNamingRule)
{
    struct CASE
    {
        const char* word;
        std::set<int> types;
    };
    // Each word holds for the types named family_word or tovrenv_bcm_word, for example lcell_comb
    // for 3, 61 and 97.
    const CASE cases[] = {
        {"io_ibuf", {1, 58, 95, 117}},
        {"port", {51}},
        {"lcell_comb", {3, 61, 97}},
        {"syn_ff", {134}},
        {"lut", {131}},
        {"logic_module", {122, 136}},
        {"termination", {149, 331, 426, 495}},
        {"ds_dsp", {433}},  // tovrenv_bcm_ds_dsp
        {"hssi_cxmm_interface", {48}},
        {"xdv_jtag_ela", {318}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(holding(c.word), c.types);
    }
}

// Every predicate against the rule, computed from the type names of the device-symbol library.
TEST_F(AtomTypes, EveryPredicateMatchesTheTypeNames)
{
    // Checked in full by the test above, so they are skipped here.
    const std::set<std::string> exceptions{"box", "ff", "jtag_ela", "ram"};
    std::set<std::string> words;
    for (const GNX_KELT_WYS_PREDICATE_ENTRY& entry : g_gnx_kelt_wys_predicates) {
        const std::string word = entry.word;
        // A word that appears twice fails here.
        EXPECT_TRUE(words.insert(word).second) << word;
        if (exceptions.count(word)) continue;
        // Only types below DSYM_NUM_CURRENT_WYSIWYG_TYPES have names to compare.
        for (int t = 0; t < DSYM_NUM_CURRENT_WYSIWYG_TYPES; ++t) {
            const std::string type_name = dsym_get_gnx_wysiwyg_type_name(GNX_WYSIWYG_TYPE(t));
            bool expected = type_name == "tovrenv_bcm_" + word;
            // The prefixes the rule accepts; a name matching none of them must not satisfy the
            // predicate.
            for (const char* family : {"tovrenv", "ambrel", "sorvane", "grelith", "syn", "boundary"})
                expected = expected || type_name == std::string(family) + "_" + word;
            EXPECT_EQ(entry.holds(t), expected) << "is_" << word << " for " << t << " " << type_name;
        }
        // Types outside the named range satisfy no predicate.
        for (int t : {-1, 497, 10000, 10309, 32767}) EXPECT_FALSE(entry.holds(t)) << "is_" << word << " for " << t;
    }
    // Fails when an entry is added to or dropped from the table.
    EXPECT_EQ(words.size(), 330u);
}

TEST_F(AtomTypes, AtomPredicatesReadTheAtomsType)
{
    GNX_KELT_WYSIWYG* reg = loaded(126, {}, {10});
    EXPECT_TRUE(reg->is_ff());
    EXPECT_FALSE(reg->is_lcell_comb());
    // Changing the type of an existing atom changes its predicates at once, so they read the
    // stored type rather than a value fixed at construction.
    reg->set_wysiwyg_type(GNX_WYSIWYG_TYPE(117));
    EXPECT_TRUE(reg->is_io_ibuf());
    EXPECT_FALSE(reg->is_ff());
}

}  // namespace
