// The parameter holder: stores by id, name and symbol, queries with the
// vocabulary's defaults, copies, equivalence and the basic-feature match.

#include "wys_param_holder.h"

#include "gnx_atom_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Named as well, so that batched compilation keeps its helpers apart from other tests'.
namespace param_holder_tests {
namespace {

// The atom type whose vocabulary SetUp replaces; every holder below is built for it unless a test
// says otherwise.
constexpr GNX_WYSIWYG_TYPE TYPE = GNX_WYSIWYG_TYPE(106);
constexpr WYS_PARAM_TYPE MODE = WYS_PARAM_TYPE(100);     // list: rom, dual_port, single_port; default dual_port
constexpr WYS_PARAM_TYPE WIDTH = WYS_PARAM_TYPE(200);    // integer, default 16
// 200 and 261 both leave 17 modulo 61, so the id table must tell them apart by key, not by bucket.
constexpr WYS_PARAM_TYPE WIDTH_B = WYS_PARAM_TYPE(261);  // integer, same bucket as 200 (61 buckets)
constexpr WYS_PARAM_TYPE FILE_ = WYS_PARAM_TYPE(300);    // text, default "none.mif"
constexpr WYS_PARAM_TYPE NOTE = WYS_PARAM_TYPE(400);     // text without default
// match_basic_features disregards this parameter: EquivalenceComparesKeyByKey expects holders that
// differ only in it, or hold it on one side only, to match although they are not equivalent.
constexpr WYS_PARAM_TYPE IGNORED = WYS_PARAM_TYPE(7389);  // integer

using gnx_test::param_row;

// Symbol stores go to the implementation's value map, which is separate from the id table that id
// stores fill.
WYS_PARAM_SYMBOL sym(const char* name) { return WYS_PARAM_SYMBOL(name); }

// What a parameter answers, by id (when `id` is given) or by the symbol `name`:
// the integer query (nullopt: it answers false) and the text query (starting
// from the caller's text "caller's").
void expect_answers(const WYS_PARAM_HOLDER& h, WYS_PARAM_TYPE id, const char* name, std::optional<int> int_answer,
                    const std::string& str_answer)
{
    // Sentinels: the integer output must keep -99 when the query answers false, and the text keeps
    // "caller's" where a query leaves it alone, as symbol queries of unset parameters do.
    int number = -99;
    std::string text = "caller's";
    if (id != WYS_PARAM_TYPE_NONE) {
        EXPECT_EQ(h.get_param_int(id, &number), int_answer.has_value());
        // The text query is expected to answer true in every case here, even for an id with no
        // vocabulary row.
        EXPECT_TRUE(h.get_param_str(id, &text));
    } else {
        EXPECT_EQ(h.get_param_int(sym(name), &number), int_answer.has_value());
        EXPECT_TRUE(h.get_param_str(sym(name), &text));
    }
    EXPECT_EQ(number, int_answer.value_or(-99));
    EXPECT_EQ(text, str_answer);
}

class ParamHolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Rows given WYS_PARAM_TYPE_NONE are reachable only by symbol: storing them by name
        // answers UNKNOWN_PARAM.
        WYS_INFO::set_params(
            TYPE, {
                      param_row("mode", MODE, WYS_PARAM_DATA_STRING, {"rom", "dual_port", "single_port"}, "dual_port", 0, 1),
                      param_row("width", WIDTH, WYS_PARAM_DATA_INTEGER, {}, "", 16),
                      param_row("width_b", WIDTH_B, WYS_PARAM_DATA_INTEGER, {}, "", 4),
                      param_row("file", FILE_, WYS_PARAM_DATA_STRING, {}, "none.mif"),
                      param_row("note", NOTE, WYS_PARAM_DATA_STRING),
                      param_row("data_width", IGNORED, WYS_PARAM_DATA_INTEGER, {}, "", 8),
                      // Known by name only.
                      param_row("power_mode", WYS_PARAM_TYPE_NONE, WYS_PARAM_DATA_STRING, {"low", "high"}, "high", 0, 1),
                      param_row("speed_mode", WYS_PARAM_TYPE_NONE, WYS_PARAM_DATA_STRING, {"low", "high"}, "high", 0, 1),
                      param_row("depth", WYS_PARAM_TYPE_NONE, WYS_PARAM_DATA_INTEGER, {}, "", 32),
                      param_row("comment", WYS_PARAM_TYPE_NONE, WYS_PARAM_DATA_STRING),
                      param_row("logical_name_id", WYS_PARAM_TYPE_NONE, WYS_PARAM_DATA_STRING),
                  });
    }

    // Built with the fixture, before SetUp installs the rows, yet the tests using it expect those
    // rows' defaults, so its answers depend on the vocabulary at query time.
    WYS_PARAM_HOLDER holder{TYPE, DEV_PHYS_IMPL_DEFAULT};
};

// ---- stores ---------------------------------------------------------------------------------

// One store and the result it must give.
struct STORE
{
    // Which set_param overload the store uses; for NAME, `id` holds the id the call must report
    // through its out-parameter.
    enum BY { ID, SYMBOL, NAME } by;
    WYS_PARAM_TYPE id;
    const char* name;
    const char* value;
    WYS_PARAM_HOLDER_RESULT expected;
};

struct STORE_CASE
{
    const char* what;
    std::vector<STORE> stores;
    // What the parameter then answers (by id when `id` is given, else by symbol `name`).
    WYS_PARAM_TYPE query_id;
    const char* query_name;
    std::optional<int> int_answer;  // nullopt: the integer query answers false
    std::string str_answer;
    // Expected sizes of the id table and of the symbol value map after all the stores.
    std::size_t by_id_entries;
    std::size_t by_symbol_entries;
};

TEST_F(ParamHolder, StoresGiveTheirResultsAndKeepTheRightValue)
{
    // Id and symbol stores differ on repeats and errors. By id, a second value replaces the first
    // (ALREADY_SET, 12 kept), and an illegal one erases the stored "rom", so MODE falls back to
    // its default index 1. By symbol, the first value stays in both cases. A text without a list
    // answers -1 by id and 0 by symbol.
    const std::vector<STORE_CASE> cases = {
        {"by id twice: the later value is kept",
         {{STORE::ID, WIDTH, nullptr, "8", WYS_PARAM_HOLDER_RESULT_OKAY},
          {STORE::ID, WIDTH, nullptr, "12", WYS_PARAM_HOLDER_RESULT_ALREADY_SET}},
         WIDTH, nullptr, 12, "12", 1, 0},
        {"an illegal value removes the earlier legal one: the default answers",
         {{STORE::ID, MODE, nullptr, "rom", WYS_PARAM_HOLDER_RESULT_OKAY},
          {STORE::ID, MODE, nullptr, "quad_port", WYS_PARAM_HOLDER_RESULT_INVALID_VALUE}},
         MODE, nullptr, 1, "dual_port", 0, 0},
        {"an illegal first value stores nothing",
         {{STORE::ID, WIDTH, nullptr, "wide", WYS_PARAM_HOLDER_RESULT_INVALID_VALUE}},
         WIDTH, nullptr, 16, "16", 0, 0},
        {"a text without list means -1",
         {{STORE::ID, FILE_, nullptr, "a.mif", WYS_PARAM_HOLDER_RESULT_OKAY}},
         FILE_, nullptr, -1, "a.mif", 1, 0},
        {"by symbol twice: the first value is kept",
         {{STORE::SYMBOL, {}, "power_mode", "low", WYS_PARAM_HOLDER_RESULT_OKAY},
          {STORE::SYMBOL, {}, "power_mode", "high", WYS_PARAM_HOLDER_RESULT_ALREADY_SET}},
         WYS_PARAM_TYPE_NONE, "power_mode", 0, "low", 0, 1},
        {"by symbol: an illegal value stores nothing and leaves the first",
         {{STORE::SYMBOL, {}, "power_mode", "high", WYS_PARAM_HOLDER_RESULT_OKAY},
          {STORE::SYMBOL, {}, "power_mode", "medium", WYS_PARAM_HOLDER_RESULT_INVALID_VALUE}},
         WYS_PARAM_TYPE_NONE, "power_mode", 1, "high", 0, 1},
        {"by symbol: a text parameter without list means 0",
         {{STORE::SYMBOL, {}, "comment", "hello", WYS_PARAM_HOLDER_RESULT_OKAY}},
         WYS_PARAM_TYPE_NONE, "comment", 0, "hello", 0, 1},
        {"by symbol: an undefined parameter stores nothing",
         {{STORE::SYMBOL, {}, "no_such_param", "x", WYS_PARAM_HOLDER_RESULT_INVALID_VALUE}},
         WYS_PARAM_TYPE_NONE, "no_such_param", std::nullopt, "caller's", 0, 0},
        {"by name (any case) stores by id",
         {{STORE::NAME, WIDTH, "WIDTH", "5", WYS_PARAM_HOLDER_RESULT_OKAY}},
         WIDTH, nullptr, 5, "5", 1, 0},
        {"by name: an unknown name",
         {{STORE::NAME, WYS_PARAM_TYPE_NONE, "no_such_param", "5", WYS_PARAM_HOLDER_RESULT_UNKNOWN_PARAM}},
         WIDTH, nullptr, 16, "16", 0, 0},
        {"a name known by symbol only is unknown by name",
         {{STORE::NAME, WYS_PARAM_TYPE_NONE, "power_mode", "low", WYS_PARAM_HOLDER_RESULT_UNKNOWN_PARAM}},
         WYS_PARAM_TYPE_NONE, "power_mode", 1, "caller's", 0, 0},
        {"a symbol naming a parameter with an id is answered by id",
         {{STORE::ID, WIDTH, nullptr, "9", WYS_PARAM_HOLDER_RESULT_OKAY}},
         WYS_PARAM_TYPE_NONE, "width", 9, "9", 1, 0},
    };
    for (const STORE_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        WYS_PARAM_HOLDER h(TYPE, DEV_PHYS_IMPL_DEFAULT);
        for (const STORE& s : c.stores) {
            // Every STORE names one of the three ways, so this value-initialised result is always
            // overwritten.
            WYS_PARAM_HOLDER_RESULT result{};
            if (s.by == STORE::ID) result = h.set_param(s.id, s.value);
            if (s.by == STORE::SYMBOL) result = h.set_param(sym(s.name), s.value);
            if (s.by == STORE::NAME) {
                // -7 shows whether the call writes its out-parameter: for an unknown name the
                // expected id is WYS_PARAM_TYPE_NONE, so the call must write that too.
                WYS_PARAM_TYPE found = WYS_PARAM_TYPE(-7);
                result = h.set_param(s.name, s.value, &found);
                EXPECT_EQ(found, s.id);
            }
            // On failure the result is also printed by name.
            EXPECT_EQ(result, s.expected) << wys_param_holder_result_name(result);
        }
        expect_answers(h, c.query_id, c.query_name, c.int_answer, c.str_answer);
        EXPECT_EQ(h.impl().get_param_table().size(), c.by_id_entries);
        EXPECT_EQ(h.impl().get_param_value_map().size(), c.by_symbol_entries);
    }
}

TEST_F(ParamHolder, SymbolStoresUseTheDefaultImplementationForValuesOnly)
{
    // Whether the parameter exists is asked for the holder's own mode; the
    // vocabulary describes implementation 1 only, so nothing is defined for mode 0.
    WYS_PARAM_HOLDER other_mode(TYPE, DEV_PHYS_IMPL_NONE);
    EXPECT_EQ(other_mode.set_param(sym("power_mode"), "low"), WYS_PARAM_HOLDER_RESULT_INVALID_VALUE);
    // By id the holder's mode decides everything: no list there, so any text is stored.
    EXPECT_EQ(other_mode.set_param(MODE, "anything"), WYS_PARAM_HOLDER_RESULT_OKAY);
}

TEST_F(ParamHolder, UnsetParametersAnswerTheVocabularyDefaults)
{
    struct DEFAULT_CASE
    {
        WYS_PARAM_TYPE id;
        const char* name;  // by symbol when id is none
        std::optional<int> int_answer;
        const char* str_answer;
    };
    // Unset ids answer from the vocabulary and overwrite the text even when the default is empty
    // or the id unknown (87303 gives false and ""); unset symbols give the default number but
    // leave the caller's text.
    const DEFAULT_CASE cases[] = {
        {WIDTH, nullptr, 16, "16"},                          // integer: its default, written in decimal
        {MODE, nullptr, 1, "dual_port"},                     // list: the default index and text
        {FILE_, nullptr, std::nullopt, "none.mif"},          // text: no number
        {NOTE, nullptr, std::nullopt, ""},                   // text without default
        {WYS_PARAM_TYPE(87303), nullptr, std::nullopt, ""},  // no such parameter
        {WYS_PARAM_TYPE_NONE, "depth", 32, "caller's"},      // by symbol: the number, the caller's text
        {WYS_PARAM_TYPE_NONE, "power_mode", 1, "caller's"},
        {WYS_PARAM_TYPE_NONE, "comment", std::nullopt, "caller's"},
    };
    for (const DEFAULT_CASE& c : cases) {
        // Labels each case with its symbol name, or with the numeric id when it has none.
        SCOPED_TRACE(c.name ? c.name : std::to_string(c.id));
        expect_answers(holder, c.id, c.name, c.int_answer, c.str_answer);
    }
}

TEST_F(ParamHolder, QueriesCheckTheIdAndTheOutput)
{
    int number = 0;
    std::string text;
    const char* illegal = "Illegal parameter enum value passed to holder's get()";
    const char* nil = "Nil pointer passed for output parameter of param holder get() function";
    // WYS_PARAM_TYPE_NONE and a negative id both count as illegal ids, for the integer and the
    // text query alike.
    EXPECT_INTERNAL_ERROR_TEXT(holder.get_param_int(WYS_PARAM_TYPE_NONE, &number), illegal);
    EXPECT_INTERNAL_ERROR_TEXT(holder.get_param_str(WYS_PARAM_TYPE_NONE, &text), illegal);
    EXPECT_INTERNAL_ERROR_TEXT(holder.get_param_int(WYS_PARAM_TYPE(-1), &number), illegal);
    // A null output is an internal error on both the id and the symbol overloads, even for
    // parameters that exist.
    EXPECT_INTERNAL_ERROR_TEXT(holder.get_param_int(WIDTH, nullptr), nil);
    EXPECT_INTERNAL_ERROR_TEXT(holder.get_param_str(WIDTH, nullptr), nil);
    EXPECT_INTERNAL_ERROR_TEXT(holder.get_param_int(sym("depth"), nullptr), nil);
    EXPECT_INTERNAL_ERROR_TEXT(holder.get_param_str(sym("comment"), nullptr), nil);

    // A default-constructed holder has no implementation; storing into it and copying it are both
    // internal errors, so copies need a source built with a type.
    WYS_PARAM_HOLDER empty;
    EXPECT_FALSE(empty.has_impl());
    EXPECT_INTERNAL_ERROR_TEXT(empty.set_param(WIDTH, "1"), "pimpl");
    EXPECT_INTERNAL_ERROR_TEXT(WYS_PARAM_HOLDER copy(empty), "pimpl");
}

TEST_F(ParamHolder, ManyEntriesGrowTheTableAndAnswerTheSame)
{
    // Sixty integer rows, ids 1000 to 1059, replace SetUp's vocabulary for TYPE, so only these
    // exist for the holder below.
    std::vector<WYS_PARAM_ROW> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back(param_row(("p" + std::to_string(i)).c_str(), WYS_PARAM_TYPE(1000 + i), WYS_PARAM_DATA_INTEGER));
    WYS_INFO::set_params(TYPE, rows);
    WYS_PARAM_HOLDER h(TYPE, DEV_PHYS_IMPL_DEFAULT);
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(h.set_param(WYS_PARAM_TYPE(1000 + i), std::to_string(i * 3).c_str()), WYS_PARAM_HOLDER_RESULT_OKAY);
        // Worked: after the 48th store (i = 47) the table still has 61 buckets; after the 49th
        // store (i = 48) it must have 97.
        EXPECT_EQ(h.impl().get_param_table().bucket_count(), i < 48 ? 61u : 97u) << i;
    }
    for (int i = 0; i < 60; ++i) {
        int number = -1;
        ASSERT_TRUE(h.get_param_int(WYS_PARAM_TYPE(1000 + i), &number));
        // Values stored before the table grew, i * 3 for p0 to p47, must still be found after it.
        EXPECT_EQ(number, i * 3);
    }
    // A copy of the grown table answers the same and compares equal.
    WYS_PARAM_HOLDER copy(h);
    EXPECT_TRUE(copy == h);
    EXPECT_EQ(copy.impl().get_param_table().size(), 60u);
}

// ---- copies, equivalence, match -----------------------------------------------------------------

TEST_F(ParamHolder, CopiesCarryOnlyTheValuesStoredById)
{
    // One value by id and one by symbol, so the copies below show which store a copy carries.
    holder.set_param(WIDTH, "8");
    holder.set_param(sym("comment"), "kept by symbol");
    for (int assign = 0; assign < 2; ++assign) {
        // The target starts as type 3 with no mode, so finding TYPE and DEV_PHYS_IMPL_DEFAULT
        // afterwards proves assignment replaced both; round 0 assigns a copied temporary, round 1
        // assigns holder directly.
        WYS_PARAM_HOLDER copy(GNX_WYSIWYG_TYPE(3), DEV_PHYS_IMPL_NONE);
        if (assign)
            copy = holder;
        else
            copy = WYS_PARAM_HOLDER(holder);
        EXPECT_EQ(copy.impl().get_atom_type(), TYPE);
        EXPECT_EQ(copy.impl().get_atom_mode(), DEV_PHYS_IMPL_DEFAULT);
        int number = 0;
        EXPECT_TRUE(copy.get_param_int(WIDTH, &number));
        EXPECT_EQ(number, 8);
        std::string text = "untouched";
        copy.get_param_str(sym("comment"), &text);
        // The symbol entry is not carried, so the query leaves the text unchanged and the copy
        // compares unequal to its source.
        EXPECT_EQ(text, "untouched");
        EXPECT_FALSE(copy == holder);
    }
    // Self-assignment keeps everything.
    WYS_PARAM_HOLDER& same = holder;
    // Assignment through a reference to itself must not drop the symbol entry, which a plain copy
    // would lose.
    holder = same;
    std::string text;
    holder.get_param_str(sym("comment"), &text);
    EXPECT_EQ(text, "kept by symbol");

    // The implementation's own assignment copies the symbol values as well.
    WYS_PARAM_HOLDER_IMPL full;
    full = holder.impl();
    EXPECT_TRUE(full.is_equivalent(holder.impl()));
}

TEST_F(ParamHolder, EquivalenceComparesKeyByKey)
{
    // equivalent is what == gives and match is what match_basic_features gives; both are checked
    // in both directions, so each relation must be symmetric.
    struct EQ_CASE
    {
        const char* what;
        std::vector<STORE> a;
        std::vector<STORE> b;
        bool equivalent;
        bool match;
    };
    // These stores leave the expected result value-initialised; fill instead expects every store
    // to succeed.
    auto id = [](WYS_PARAM_TYPE p, const char* v) { return STORE{STORE::ID, p, nullptr, v, {}}; };
    auto by_sym = [](const char* n, const char* v) { return STORE{STORE::SYMBOL, {}, n, v, {}}; };
    // Equivalence needs identical keys and values. The match relaxes only two things: parameter
    // 7389 is disregarded, and the value of logical_name_id may differ. A logical_name_id present
    // on one side only, or set against another symbol, still fails.
    const std::vector<EQ_CASE> cases = {
        {"the same entries in another order", {id(WIDTH, "1"), id(WIDTH_B, "2"), by_sym("power_mode", "low"),
                                               by_sym("comment", "c")},
         {by_sym("comment", "c"), by_sym("power_mode", "low"), id(WIDTH_B, "2"), id(WIDTH, "1")}, true, true},
        {"different symbols with equal values", {by_sym("power_mode", "low")}, {by_sym("speed_mode", "low")}, false,
         false},
        {"different ids with equal values", {id(WIDTH, "3")}, {id(WIDTH_B, "3")}, false, false},
        {"one value differs", {id(WIDTH, "3"), id(MODE, "rom")}, {id(WIDTH, "3"), id(MODE, "single_port")}, false,
         false},
        {"one entry more", {id(WIDTH, "3")}, {id(WIDTH, "3"), id(FILE_, "x")}, false, false},
        {"parameter 7389 differs", {id(WIDTH, "3"), id(IGNORED, "1")}, {id(WIDTH, "3"), id(IGNORED, "2")}, false,
         true},
        {"parameter 7389 on one side only", {id(WIDTH, "3"), id(IGNORED, "1")}, {id(WIDTH, "3")}, false, true},
        {"the logical name's value differs", {by_sym("logical_name_id", "ram_a"), by_sym("comment", "c")},
         {by_sym("logical_name_id", "ram_b"), by_sym("comment", "c")}, false, true},
        {"a logical name on one side only", {by_sym("logical_name_id", "ram_a")}, {}, false, false},
        {"a logical name against another symbol", {by_sym("logical_name_id", "ram_a")}, {by_sym("comment", "ram_a")},
         false, false},
    };
    auto fill = [](WYS_PARAM_HOLDER& h, const std::vector<STORE>& stores) {
        for (const STORE& s : stores) {
            const WYS_PARAM_HOLDER_RESULT result =
                s.by == STORE::ID ? h.set_param(s.id, s.value) : h.set_param(sym(s.name), s.value);
            EXPECT_EQ(result, WYS_PARAM_HOLDER_RESULT_OKAY);
        }
    };
    for (const EQ_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh holders for each case, both of TYPE and the default mode, so only the stores
        // differ.
        WYS_PARAM_HOLDER a(TYPE, DEV_PHYS_IMPL_DEFAULT);
        WYS_PARAM_HOLDER b(TYPE, DEV_PHYS_IMPL_DEFAULT);
        fill(a, c.a);
        fill(b, c.b);
        EXPECT_EQ(a == b, c.equivalent);
        EXPECT_EQ(b == a, c.equivalent);
        EXPECT_EQ(a.match_basic_features(b), c.match);
        EXPECT_EQ(b.match_basic_features(a), c.match);
    }
}

TEST_F(ParamHolder, MatchIgnoresTypeAndModeAndNeedsTheOtherHolder)
{
    // A holder of another atom type: == tells them apart, but the match ignores type and mode and
    // answers true for two holders with nothing stored.
    WYS_PARAM_HOLDER other_type(GNX_WYSIWYG_TYPE(62), DEV_PHYS_IMPL_DEFAULT);
    EXPECT_FALSE(holder == other_type);
    EXPECT_TRUE(holder.match_basic_features(other_type));
    // A null or implementation-less other holder is an internal error whose text mentions "that".
    EXPECT_INTERNAL_ERROR_TEXT(holder.impl().match_basic_features(nullptr), "that");
    WYS_PARAM_HOLDER empty;
    EXPECT_INTERNAL_ERROR_TEXT(holder.match_basic_features(empty), "that");
}

}  // namespace
}  // namespace param_holder_tests
