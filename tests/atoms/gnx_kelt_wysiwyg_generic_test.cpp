// The generic atom: typed parameters by id and by symbol, the preferred
// output by type, cloning, comparison, visiting and the sweep's parameter write.

#include "gnx_atom_fixture.h"
#include "gnx_kelt_wys_factory.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_files/fio_path.h>
#include <orvo_typemap/dbs_translator.h>

#include <functional>
#include <string>
#include <vector>

// Named as well, so that batched compilation keeps its helpers apart from other tests'.
namespace generic_atom_tests {
namespace {

// The atom type whose parameter table SetUp installs. The ids below are its parameters keyed by
// id, and their comments give the values and defaults set by the table rows.
constexpr int TYPE = 106;
constexpr WYS_PARAM_TYPE ENABLE = WYS_PARAM_TYPE(500);     // false, true; default false
constexpr WYS_PARAM_TYPE THREE_WAY = WYS_PARAM_TYPE(501);  // a, b, c; default c
constexpr WYS_PARAM_TYPE COUNT = WYS_PARAM_TYPE(502);      // integer, default 7
constexpr WYS_PARAM_TYPE LABEL = WYS_PARAM_TYPE(503);      // text, default "lbl"
constexpr WYS_PARAM_TYPE IGNORED = WYS_PARAM_TYPE(7389);   // integer
constexpr WYS_PARAM_TYPE WRITE_MODE = WYS_PARAM_TYPE(1112);  // integer, default 1

using gnx_test::param_row;

// Wraps a name as a parameter symbol for the by-symbol overloads.
WYS_PARAM_SYMBOL sym(const char* name) { return WYS_PARAM_SYMBOL(name); }

class GenericAtom : public AtomFixture
{
protected:
    void SetUp() override
    {
        const WYS_PARAM_TYPE none = WYS_PARAM_TYPE_NONE;
        // The sym_ rows have WYS_PARAM_TYPE_NONE as their id, so they can be reached only by
        // symbol. The first six rows have ids and are also found by name, as the count lookup
        // shows later.
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE),
                             {
                                 param_row("enable", ENABLE, WYS_PARAM_DATA_STRING, {"false", "true"}, "false", 0, 0),
                                 param_row("three_way", THREE_WAY, WYS_PARAM_DATA_STRING, {"a", "b", "c"}, "c", 0, 2),
                                 param_row("count", COUNT, WYS_PARAM_DATA_INTEGER, {}, "", 7, -1),
                                 param_row("label", LABEL, WYS_PARAM_DATA_STRING, {}, "lbl", 0, -1),
                                 param_row("data_width", IGNORED, WYS_PARAM_DATA_INTEGER, {}, "", 8, -1),
                                 param_row("write_mode", WRITE_MODE, WYS_PARAM_DATA_INTEGER, {}, "", 1, -1),
                                 param_row("sym_enable", none, WYS_PARAM_DATA_STRING, {"false", "true"}, "true", 0, 1),
                                 param_row("sym_three", none, WYS_PARAM_DATA_STRING, {"a", "b", "c"}, "c", 0, 2),
                                 param_row("sym_count", none, WYS_PARAM_DATA_INTEGER, {}, "", 3, -1),
                                 param_row("sym_label", none, WYS_PARAM_DATA_STRING, {}, "", 0, -1),
                             });
    }

    // A generic atom of the type whose variable-width outputs (one each) are
    // of these port types; types without fixed counts get a definition
    // without ordered ports.
    GNX_KELT_WYSIWYG_GENERIC* generic(int type, const std::vector<int>& outputs = {})
    {
        DBS_TRANSLATOR translator;
        // The type is defined under its translator debug name before its port map is set and the
        // atom is built.
        define(translator.get_debug_string_name(GNX_WYSIWYG_TYPE(type)), 0, 0);
        std::vector<WYS_PORT_MAP_ROW> rows;
        for (int port : outputs)
            rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(port), 1, WYS_PORT_FLAG_VARIABLE_WIDTH));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), rows);
        // The atom gets a null instance name and a parameter holder for the type.
        return adopt(new GNX_KELT_WYSIWYG_GENERIC(nullptr, GNX_WYSIWYG_TYPE(type)));
    }
};

// ---- typed parameters -------------------------------------------------------------------------

TEST_F(GenericAtom, TypedParametersById)
{
    GNX_KELT_WYSIWYG_GENERIC* a = generic(TYPE);
    EXPECT_FALSE(a->get_param_bool(ENABLE));  // default index 0
    a->set_param_bool(ENABLE, true);
    EXPECT_TRUE(a->get_param_bool(ENABLE));
    a->set_param_bool(ENABLE, false);  // replaces
    EXPECT_FALSE(a->get_param_bool(ENABLE));

    EXPECT_EQ(a->get_param_int(COUNT), 7);
    a->set_param_int(COUNT, 9);
    a->set_param_int(COUNT, -11);  // replaces
    EXPECT_EQ(a->get_param_int(COUNT), -11);
    // An enumerated parameter read as an integer gives the index of its value: the default c is
    // index 2, and b, stored below, is index 1.
    EXPECT_EQ(a->get_param_int(THREE_WAY), 2);

    std::string text;
    a->get_param_str(LABEL, text);
    EXPECT_EQ(text, "lbl");
    // An integer parameter read as text comes back in decimal, here -11.
    a->get_param_str(COUNT, text);
    EXPECT_EQ(text, "-11");
    a->set_param_str(THREE_WAY, "b");
    EXPECT_EQ(a->get_param_int(THREE_WAY), 1);
    a->get_param_str(THREE_WAY, text);
    EXPECT_EQ(text, "b");
}

TEST_F(GenericAtom, TypedParametersBySymbolKeepTheFirstValue)
{
    GNX_KELT_WYSIWYG_GENERIC* a = generic(TYPE);
    EXPECT_TRUE(a->get_param_bool(sym("sym_enable")));  // default index 1
    a->set_param_bool(sym("sym_enable"), false);
    // By symbol, the first stored value stays, unlike the by-id stores above, where a later store
    // replaces the earlier one.
    a->set_param_bool(sym("sym_enable"), true);  // kept first, no error
    EXPECT_FALSE(a->get_param_bool(sym("sym_enable")));

    EXPECT_EQ(a->get_param_int(sym("sym_count")), 3);
    a->set_param_int(sym("sym_count"), 4);
    a->set_param_int(sym("sym_count"), 5);
    EXPECT_EQ(a->get_param_int(sym("sym_count")), 4);

    std::string text = "caller's";
    a->get_param_str(sym("sym_label"), text);  // no value: the caller's text stays
    EXPECT_EQ(text, "caller's");
    a->set_param_str(sym("sym_label"), "x");
    a->get_param_str(sym("sym_label"), text);
    EXPECT_EQ(text, "x");
    // A symbol naming a parameter with an id reaches it by id.
    a->set_param_int(COUNT, 21);
    // The symbol count names a row that has an id, so it reads the value stored by id.
    EXPECT_EQ(a->get_param_int(sym("count")), 21);
}

TEST_F(GenericAtom, RejectedParametersAreInternalErrors)
{
    GNX_KELT_WYSIWYG_GENERIC* a = generic(TYPE);
    struct FAILURE
    {
        std::function<void()> call;
        const char* text;
    };
    // Traced rejections: a boolean read of a three-valued or free-text parameter, a boolean store
    // into an integer, an integer read of text, an integer store into an enumerated parameter, a
    // text value outside its allowed list, and an unknown symbol. Each raises an internal error
    // whose text names the parameter and the type.
    const std::vector<FAILURE> failures = {
        {[&] { a->get_param_bool(THREE_WAY); }, "Param type 501 is a non-boolean parameter for WYSIWYG type 106"},
        {[&] { a->get_param_bool(LABEL); }, "Param type 503 is not a valid parameter for WYSIWYG type 106"},
        {[&] { a->set_param_bool(COUNT, true); },
         "Cannot set param type 502 is a non-boolean parameter for WYSIWYG type 106"},
        {[&] { a->get_param_int(LABEL); }, "Param type 503 is not a valid integer parameter for WYSIWYG type 106"},
        {[&] { a->set_param_int(THREE_WAY, 5); }, "Cannot set param type 501 to an int parameter for WYSIWYG type 106"},
        {[&] { a->set_param_str(THREE_WAY, "z"); },
         "Cannot set param type 501 to a string parameter for WYSIWYG type 106"},
        {[&] { a->get_param_bool(sym("sym_three")); }, "Param sym_three is a non-boolean parameter for WYSIWYG type 106"},
        {[&] { a->get_param_bool(sym("sym_label")); }, "Param sym_label is not a valid parameter for WYSIWYG type 106"},
        {[&] { a->set_param_bool(sym("sym_count"), true); },
         "Cannot set param sym_count is a non-boolean parameter for WYSIWYG type 106"},
        {[&] { a->get_param_int(sym("sym_label")); },
         "Param sym_label is not a valid integer parameter for WYSIWYG type 106"},
        {[&] { a->set_param_int(sym("nothing"), 1); }, "Cannot set param nothing to an int parameter for WYSIWYG type 106"},
        {[&] { a->set_param_str(sym("sym_three"), "z"); },
         "Cannot set param sym_three to a string parameter for WYSIWYG type 106"},
    };
    // Each call must raise an internal error with exactly the listed text.
    for (const FAILURE& f : failures) EXPECT_INTERNAL_ERROR_TEXT(f.call(), f.text);
    // A rejected store by id removed nothing that was not there; the holder is still empty.
    EXPECT_EQ(a->get_param_holder().impl().get_param_table().size(), 0u);
}

// ---- preferred output --------------------------------------------------------------------------

TEST_F(GenericAtom, PreferredOutputByType)
{
    struct PREFERRED_CASE
    {
        int type;
        std::vector<int> outputs;
        int expected;  // the port type of the answer; -1: null
    };
    // Traced: types 62 and 80 need their listed output. Type 65 prefers 510 over 509, and 234
    // takes its first output. Type 66 gives null when port 3 is missing, and types 119 and 277
    // give null with these outputs.
    const PREFERRED_CASE cases[] = {
        {62, {3, 42}, 42},    // must exist
        {80, {10}, 10},       // must exist
        {65, {509, 510}, 510},  // 510, else 509
        {110, {509}, 509},
        {119, {3}, -1},
        {234, {7, 8}, 7},  // the first output
        {277, {}, -1},
        {66, {5, 3}, 3},  // may be missing
        {66, {5}, -1},
        {114, {4836}, 4836},
        {294, {27701}, 27701},
    };
    for (const PREFERRED_CASE& c : cases) {
        SCOPED_TRACE(c.type);
        GNX_KELT_WYSIWYG_GENERIC* a = generic(c.type, c.outputs);
        GNX_KELT_OTERM* oterm = a->get_preferred_oterm();
        if (c.expected < 0) {
            EXPECT_EQ(oterm, nullptr);
        } else {
            ASSERT_NE(oterm, nullptr);
            // The answer must be the atom's first output of the expected port type.
            EXPECT_EQ(oterm, a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(c.expected), 0));
        }
    }
    // An earlier-family type of the table, as loading makes it (no outputs).
    auto* loaded_generic = adopt(new GNX_KELT_WYSIWYG_GENERIC());
    // A default-constructed atom given a table type afterwards has no outputs and answers null.
    loaded_generic->set_wysiwyg_type(GNX_WYSIWYG_TYPE(10134));
    EXPECT_EQ(loaded_generic->get_preferred_oterm(), nullptr);
}

TEST_F(GenericAtom, PreferredOutputFailures)
{
    // Type 62 needs a port-42 output; without it, the internal check with text oterm fails.
    EXPECT_INTERNAL_ERROR_TEXT(generic(62, {3})->get_preferred_oterm(), "oterm");
    // Types with no rule raise an internal error naming the type by its debug name.
    EXPECT_INTERNAL_ERROR_TEXT(generic(0)->get_preferred_oterm(),
                               "Unknown generic wysiwyg, tovrenv_io_pad, - need to define the get_preferred_oterm");
    EXPECT_INTERNAL_ERROR_TEXT(
        generic(429)->get_preferred_oterm(),
        "Unknown generic wysiwyg, tovrenv_bcm_cc_clkmuxf_corne, - need to define the get_preferred_oterm");
}

// ---- construction, cloning, comparison, visiting -------------------------------------------------

TEST_F(GenericAtom, NeverAnInputOutputOrBidirAndAlwaysGeneric)
{
    GNX_KELT_WYSIWYG_GENERIC* a = generic(TYPE, {3, 3});
    // The two outputs come from the port map, one per listed port.
    EXPECT_EQ(a->get_output_count(), 2u);  // the variable-width outputs
    // Setting the input, output and bidirectional mode bits does not change the answers below.
    for (auto bit : {GNX_WYSIWYG_INPUT, GNX_WYSIWYG_OUTPUT, GNX_WYSIWYG_BIDIR}) a->set_mode(bit);
    EXPECT_FALSE(a->is_input());
    EXPECT_FALSE(a->is_output());
    EXPECT_FALSE(a->is_bidir());
    EXPECT_TRUE(a->is_wysiwyg_generic());
    GNX_KELT_WYSIWYG* as_atom = a;
    EXPECT_EQ(as_atom->cast_to_wysiwyg_generic(), a);
    // The const overload of the cast also finds the generic atom.
    EXPECT_EQ(static_cast<const GNX_KELT_WYSIWYG*>(as_atom)->cast_to_wysiwyg_generic(), a);
    EXPECT_TRUE(a->get_param_holder().has_impl());
    // The holder is created for the atom's type with the default implementation mode.
    EXPECT_EQ(a->get_param_holder().impl().get_atom_type(), GNX_WYSIWYG_TYPE(TYPE));
    EXPECT_EQ(a->get_param_holder().impl().get_atom_mode(), DEV_PHYS_IMPL_DEFAULT);

    // What the atom factory makes for the type is a generic atom with its outputs.
    GNX_KELT_WYSIWYG* made =
        adopt(GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(TYPE), nullptr, FIO_PATH()));
    // The factory builds a generic atom for the type, and the port map left by generic(TYPE, {3,
    // 3}) gives it the same two outputs.
    ASSERT_NE(made->cast_to_wysiwyg_generic(), nullptr);
    EXPECT_EQ(made->get_output_count(), 2u);
    EXPECT_TRUE(made->cast_to_wysiwyg_generic()->get_param_holder().has_impl());

    // A plain atom has no holder; a loaded generic atom has no holder yet.
    EXPECT_EQ(atom(3)->cast_to_wysiwyg_generic(), nullptr);
    // A default-constructed generic atom has neither a holder nor outputs.
    auto* loaded_generic = adopt(new GNX_KELT_WYSIWYG_GENERIC());
    EXPECT_FALSE(loaded_generic->get_param_holder().has_impl());
    EXPECT_EQ(loaded_generic->get_output_count(), 0u);
}

TEST_F(GenericAtom, ClonesAndProcessedHoldersKeepTheValuesStoredById)
{
    GNX_KELT_WYSIWYG_GENERIC* a = generic(TYPE, {3});
    a->set_param_int(COUNT, 12);
    a->set_param_str(sym("sym_label"), "by symbol");
    a->set_lut_mask(0xF0);

    GNX_KELT_NODE* node = nullptr;
    // The clone skips inputs but keeps the type, the LUT mask, the outputs and the values stored
    // by id. A value stored by symbol is not copied, so the label read below leaves none in place.
    a->clone_node(nullptr, &node, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(node);
    ASSERT_TRUE(node->is_wysiwyg_generic());
    auto* copy = gnx_kelt_node_as_atom(node)->cast_to_wysiwyg_generic();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(TYPE));
    EXPECT_EQ(copy->get_lut_mask(), 0xF0u);
    EXPECT_EQ(copy->get_output_count(), 1u);
    EXPECT_EQ(copy->get_param_int(COUNT), 12);
    std::string text = "none";
    copy->get_param_str(sym("sym_label"), text);
    EXPECT_EQ(text, "none");
    EXPECT_FALSE(copy->match_basic_features(a));  // the symbol value is missing on the copy

    WYS_PARAM_HOLDER request(GNX_WYSIWYG_TYPE(TYPE), DEV_PHYS_IMPL_DEFAULT);
    request.set_param(THREE_WAY, "a");
    request.set_param(sym("sym_count"), "8");
    GNX_KELT_WYSIWYG_GENERIC* b = generic(TYPE);
    // process_parameters takes the id-keyed value from the request, so three_way becomes a, index
    // 0. count, absent from the request, stays 7.
    b->process_parameters(request);
    EXPECT_EQ(b->get_param_int(THREE_WAY), 0);
    EXPECT_EQ(b->get_param_int(sym("sym_count")), 3);  // the default: symbol values are not carried
    EXPECT_EQ(b->get_param_int(COUNT), 7);
}

TEST_F(GenericAtom, MatchNeedsMatchingHolders)
{
    GNX_KELT_WYSIWYG_GENERIC* a = generic(TYPE);
    GNX_KELT_WYSIWYG_GENERIC* b = generic(TYPE);
    a->set_param_int(IGNORED, 1);
    b->set_param_int(IGNORED, 2);
    EXPECT_TRUE(a->match_basic_features(b));  // 7389 is ignored
    a->set_param_int(COUNT, 1);
    // count set on one side only, 1 against the default 7, is enough to make the atoms differ.
    EXPECT_FALSE(a->match_basic_features(b));
    b->set_param_int(COUNT, 1);
    // Once both hold 1 the atoms match, asked from either side.
    EXPECT_TRUE(b->match_basic_features(a));
    // The atom base decides first: another LUT mask does not match.
    b->set_lut_mask(1);
    // Matching holders do not help when the atom base differs in LUT mask.
    EXPECT_FALSE(a->match_basic_features(b));
    // A plain atom of the same type has no holder: no match.
    GNX_KELT_WYSIWYG* plain = adopt(new GNX_KELT_WYSIWYG(nullptr, GNX_WYSIWYG_TYPE(TYPE)));
    // A plain atom of the same type has no holder, so it never matches.
    EXPECT_FALSE(a->match_basic_features(plain));
}

TEST_F(GenericAtom, VisitorSeesTheGenericAtom)
{
    struct GENERIC_VISITOR : GNX_KELT_VISITOR
    {
// Every other visit method adds to others, so a non-zero count would show a call to the wrong
// visit.
#define PURE_VISIT(CLASS, SUFFIX) void visit_gnx_kelt_##SUFFIX(CLASS*) override { ++others; }
        GNX_KELT_VISITOR_PURE_LIST(PURE_VISIT)
#undef PURE_VISIT
        void visit_gnx_kelt_wysiwyg_generic(GNX_KELT_WYSIWYG_GENERIC* atom) override { seen.push_back(atom); }
        std::vector<GNX_KELT_WYSIWYG_GENERIC*> seen;
        int others = 0;
    } visitor;
    GNX_KELT_WYSIWYG_GENERIC* a = generic(TYPE);
    // Dispatch must reach only the generic visit, once, with the atom itself.
    a->accept_visitor(&visitor);
    EXPECT_EQ(visitor.seen, std::vector<GNX_KELT_WYSIWYG_GENERIC*>{a});
    EXPECT_EQ(visitor.others, 0);
    // A null visitor fails the visitor != NULL check.
    EXPECT_INTERNAL_ERROR_TEXT(a->accept_visitor(nullptr), "visitor != NULL");
}

// ---- the atom sweep ------------------------------------------------------------------------------

TEST_F(GenericAtom, SweepRemovingTheWriteSideClearsTheWriteParameter)
{
    GNX_KELT_WYSIWYG_GENERIC* ram = generic(TYPE, {3});
    // Inputs on ports 35 and 173 are added and tied to VCC, so no input of the atom is driven by a
    // node.
    for (int port : {35, 173}) {
        GNX_KELT_ITERM* iterm = ram->create_input_term(DB_INPUT_PORT_TYPE(port));
        ram->insert_unordered_fanin_term(iterm);
        iterm->set_vcc();
    }
    EXPECT_EQ(ram->get_param_int(WRITE_MODE), 1);
    // The sweep reports a change: write_mode goes from its default 1 to 0, and the port-35 input
    // is tied to GND.
    EXPECT_TRUE(ram->mls_sweep(false));
    EXPECT_EQ(ram->get_param_int(WRITE_MODE), 0);
    EXPECT_TRUE(ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(35), 0)->is_gnd());

    // A LUT-RAM whose writes can happen keeps its parameters.
    GNX_KELT_WYSIWYG_GENERIC* live = generic(TYPE, {3});
    GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9});
    GNX_KELT_ITERM* we = live->create_input_term(DB_INPUT_PORT_TYPE(35));
    live->insert_unordered_fanin_term(we);
    we->insert_fanin(driver->get_output_term(0));
    // With port 35 driven, the sweep changes nothing and stores no parameter, so the table stays
    // empty.
    EXPECT_FALSE(live->mls_sweep(false));
    EXPECT_EQ(live->get_param_holder().impl().get_param_table().size(), 0u);
}

}  // namespace
}  // namespace generic_atom_tests
