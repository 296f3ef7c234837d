// The atom-type translator, the atom definitions and the atom vocabulary stand-ins.

#include "gnx_test_support.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_atominfo/wys_info.h>
#include <orvo_typemap/dbs_translator.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Typemap, NamesAndAtomTypes)
{
    DBS_TRANSLATOR t;
    // Type 3 has a built-in name. A type with no name, such as 10309, gets "wysiwyg_type_"
    // followed by its number.
    EXPECT_STREQ(t.get_debug_string_name(GNX_WYSIWYG_TYPE(3)), "tovrenv_lcell_comb");
    EXPECT_STREQ(t.get_debug_string_name(GNX_WYSIWYG_TYPE(10309)), "wysiwyg_type_10309");
    // Before any registration, the atom type has the same number as the wysiwyg type (89 gives
    // 89).
    EXPECT_EQ(t.get_atom_type_by_wysiwyg_type(GNX_WYSIWYG_TYPE(89)), DBS_ATOM_TYPE(89));
    // dbs_register_type records the name and atom type globally, so the translator t, built before
    // the call, sees both: 10309 now maps to atom type 7000 instead of 10309.
    dbs_register_type(GNX_WYSIWYG_TYPE(10309), "earlier_hssi_rx", DBS_ATOM_TYPE(7000));
    EXPECT_STREQ(t.get_debug_string_name(GNX_WYSIWYG_TYPE(10309)), "earlier_hssi_rx");
    EXPECT_EQ(t.get_atom_type_by_wysiwyg_type(GNX_WYSIWYG_TYPE(10309)), DBS_ATOM_TYPE(7000));
    GNX_WYSIWYG_TYPE found = GNX_WYSIWYG_TYPE(0);
    // The reverse lookup writes into found only on success. It searches both registered names and
    // built-in names ("sorvane_ff" gives 98).
    EXPECT_TRUE(t.get_wysiwyg_type_by_debug_name("earlier_hssi_rx", found));
    EXPECT_EQ(found, GNX_WYSIWYG_TYPE(10309));
    EXPECT_TRUE(t.get_wysiwyg_type_by_debug_name("sorvane_ff", found));
    EXPECT_EQ(found, GNX_WYSIWYG_TYPE(98));
    EXPECT_FALSE(t.get_wysiwyg_type_by_debug_name("GNX_SORVANE_FF_ENUM", found));  // names, not enumerators
    // The highest output-port symbol the translator reports is the symbol of DB_OUT_UNKNOWN.
    EXPECT_EQ(t.get_max_oport_symbol(), dsym_enum_to_symbol(DB_OUT_UNKNOWN));
}

TEST(Typemap, TranslatorsAreCounted)
{
    // Counts are taken relative to their value on entry, so the test holds whatever other
    // translators exist at that moment.
    const std::size_t before = dbs_test::translators_alive();
    {
        DBS_TRANSLATOR a;
        DBS_TRANSLATOR b;
        EXPECT_EQ(dbs_test::translators_alive(), before + 2);
    }
    // Leaving the scope destroys a and b and brings the live count back down. translators_made
    // only counts up, so it must be at least the two made here.
    EXPECT_EQ(dbs_test::translators_alive(), before);
    EXPECT_GE(dbs_test::translators_made(), 2u);
}

TEST(AtomDefinitions, RegisteredByTypeName)
{
    // get_instance returns one shared registry, so definitions registered in one test remain for
    // later tests that use the same name.
    GNX_ATOM_DEFINITIONS& defs = GNX_ATOM_DEFINITIONS::get_instance();
    // In each entry the first flag picks input or output, and the third marks the port as ordered.
    // The three inputs give an ordered input count of 2 because dynamicterminationcontrol's third
    // field is false; the single output gives 1.
    defs.register_definition("ambrel_io_ibuf",
                             GNX_ATOM_PORT_DEFINITIONS({{true, "i", true, 0, 1},
                                                        {true, "ibar", true, 1, 1},
                                                        {true, "dynamicterminationcontrol", false, 0, 1},
                                                        {false, "o", true, 0, 1}}));
    const GNX_ATOM_DEFINITION* def = defs.get_definition(GNX_ATOM_TYPE_SYMBOL("ambrel_io_ibuf"));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->get_port_definitions().get_ordered_input_count(), 2u);
    EXPECT_EQ(def->get_port_definitions().get_ordered_output_count(), 1u);
    // Port lookup is per direction: "ibar" is found among the inputs with the index 1 given above,
    // but not among the outputs.
    ASSERT_NE(def->get_port_definitions().find_input_port("ibar"), nullptr);
    EXPECT_EQ(def->get_port_definitions().find_input_port("ibar")->get_index(), 1);
    EXPECT_EQ(def->get_port_definitions().find_output_port("ibar"), nullptr);

    // register_ordered_counts overwrites the counts of the definition already registered, making
    // the ordered inputs 5 and the ordered outputs 2.
    defs.register_ordered_counts("ambrel_io_ibuf", 5, 2);  // replaces
    EXPECT_EQ(defs.get_definition(GNX_ATOM_TYPE_SYMBOL("ambrel_io_ibuf"))->get_port_definitions().get_ordered_input_count(),
              5u);
    // find_definition returns null for a type with no definition. get_definition raises an
    // internal error whose message quotes the type name, so use find_definition where absence is
    // expected.
    EXPECT_EQ(defs.find_definition(GNX_ATOM_TYPE_SYMBOL("sorvane_ff")), nullptr);
    EXPECT_INTERNAL_ERROR(defs.get_definition(GNX_ATOM_TYPE_SYMBOL("sorvane_ff")),
                          "atom definition registered for \"sorvane_ff\"");
}

TEST(AtomDefinitions, DynamicTypesAreSettable)
{
    GNX_ATOM_DEFINITIONS& defs = GNX_ATOM_DEFINITIONS::get_instance();
    // Type 298 starts out not dynamic, and set_dynamic_wys switches it both on and off.
    EXPECT_FALSE(defs.is_dynamic_wys(DBS_ATOM_TYPE(298)));
    defs.set_dynamic_wys(DBS_ATOM_TYPE(298), true);
    EXPECT_TRUE(defs.is_dynamic_wys(DBS_ATOM_TYPE(298)));
    defs.set_dynamic_wys(DBS_ATOM_TYPE(298), false);
    EXPECT_FALSE(defs.is_dynamic_wys(DBS_ATOM_TYPE(298)));
    // The expected count of 3 equals the three is_dynamic_wys calls made in this test.
    EXPECT_EQ(defs.get_dynamic_queries(), 3u);
}

TEST(AtomVocabulary, PortMapsByTypeAndImplementation)
{
    const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(62);
    // Before set_port_map the type has no map: the pointer is null and the size is 0.
    EXPECT_EQ(WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT), nullptr);
    EXPECT_EQ(WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT), 0);
    // Flags travel with each row. DEFAULT_VCC and VARIABLE_WIDTH are read back through
    // default_vcc() and is_variable_width().
    WYS_INFO::set_port_map(type, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(35), 1, WYS_PORT_FLAG_DEFAULT_VCC),
                                  WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(41), 6, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                  WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 4)});
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT), 3);
    // Without an override the maximum input is 2, the number of input rows among the three.
    EXPECT_EQ(WYS_INFO::get_maximum_input(type, DEV_PHYS_IMPL_DEFAULT), 2);
    EXPECT_TRUE(rows[0].default_vcc());
    EXPECT_TRUE(rows[1].is_variable_width());
    EXPECT_EQ(rows[1].get_iport_symbol(), dsym_enum_to_symbol(DB_INPUT_PORT_TYPE(41)));
    // An output row reports direction 1, and each row turns its port enum into a symbol through
    // dsym_enum_to_symbol.
    EXPECT_EQ(rows[2].get_direction(), 1);
    EXPECT_EQ(rows[2].get_oport_symbol(), dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(3)));
    // Other implementations have no data.
    EXPECT_EQ(WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_NONE), 0);
    // A size override only ever shrinks the map.
    WYS_INFO::set_port_map_size(type, 10);
    // The size reported is the smaller of the override and the row count, so 10 gives 3 and -4
    // gives -4.
    EXPECT_EQ(WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT), 3);
    WYS_INFO::set_port_map_size(type, -4);
    EXPECT_EQ(WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT), -4);
    // set_maximum_input replaces the count of 2 worked out from the rows with 1.
    WYS_INFO::set_maximum_input(type, 1);
    EXPECT_EQ(WYS_INFO::get_maximum_input(type, DEV_PHYS_IMPL_DEFAULT), 1);
}

TEST(AtomVocabulary, ParametersAndNames)
{
    const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(106);
    // mode is a parameter with a list of valid values and a string default. width is an integer
    // parameter with no list and an integer default.
    WYS_PARAM_ROW mode;
    mode.name = "operation_mode";
    mode.id = WYS_PARAM_TYPE(1112);
    mode.valid_values = {"rom", "dual_port"};
    mode.default_str = "dual_port";
    WYS_PARAM_ROW width;
    width.name = "data_width";
    width.id = WYS_PARAM_TYPE(7389);
    width.data_type = WYS_PARAM_DATA_INTEGER;
    width.default_int = 16;
    WYS_INFO::set_params(type, {mode, width});

    // Name lookup ignores case, so "OPERATION_MODE" finds operation_mode. An unknown name gives
    // WYS_PARAM_TYPE_NONE.
    EXPECT_EQ(WYS_INFO::get_param_type_for_string(type, "OPERATION_MODE", DEV_PHYS_IMPL_DEFAULT), WYS_PARAM_TYPE(1112));
    EXPECT_EQ(WYS_INFO::get_param_type_for_string(type, "nothing", DEV_PHYS_IMPL_DEFAULT), WYS_PARAM_TYPE_NONE);
    EXPECT_TRUE(WYS_INFO::is_param_defined(type, WYS_PARAM_TYPE(7389), DEV_PHYS_IMPL_DEFAULT));
    EXPECT_TRUE(WYS_INFO::param_has_valid_values(type, WYS_PARAM_TYPE(1112), DEV_PHYS_IMPL_DEFAULT));
    EXPECT_EQ(WYS_INFO::get_param_valid_set_size(type, WYS_PARAM_TYPE(1112), DEV_PHYS_IMPL_DEFAULT), 2);
    // meaning starts at 7 to show that validate always writes it: the index of the matched value,
    // found case-insensitively ("Dual_Port" gives 1), or -1 on failure.
    int meaning = 7;
    EXPECT_TRUE(WYS_INFO::param_value_validate(type, WYS_PARAM_TYPE(1112), "Dual_Port", meaning, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_EQ(meaning, 1);
    EXPECT_FALSE(WYS_INFO::param_value_validate(type, WYS_PARAM_TYPE(1112), "quad", meaning, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_EQ(meaning, -1);
    // An integer parameter accepts 32-bit decimal numbers, each meaning itself.
    EXPECT_TRUE(WYS_INFO::param_has_valid_values(type, WYS_PARAM_TYPE(7389), DEV_PHYS_IMPL_DEFAULT));
    // An integer parameter counts as having valid values even though its list size is 0.
    EXPECT_EQ(WYS_INFO::get_param_valid_set_size(type, WYS_PARAM_TYPE(7389), DEV_PHYS_IMPL_DEFAULT), 0);
    EXPECT_TRUE(WYS_INFO::param_value_validate(type, WYS_PARAM_TYPE(7389), "-12", meaning, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_EQ(meaning, -12);
    // Each of these must be rejected: a word, an empty text, trailing characters, a leading blank,
    // and 2147483648, one past the largest 32-bit signed value.
    for (const char* bad : {"any", "", "12x", " 12", "2147483648"})
        EXPECT_FALSE(WYS_INFO::param_value_validate(type, WYS_PARAM_TYPE(7389), bad, meaning, DEV_PHYS_IMPL_DEFAULT))
            << bad;
    // Each default getter returns the field set for that parameter: default_int for data_width and
    // default_str for operation_mode.
    EXPECT_EQ(WYS_INFO::get_param_default_int(type, WYS_PARAM_TYPE(7389), DEV_PHYS_IMPL_DEFAULT), 16);
    EXPECT_STREQ(WYS_INFO::get_param_default_str(type, WYS_PARAM_TYPE(1112), DEV_PHYS_IMPL_DEFAULT), "dual_port");
    EXPECT_EQ(WYS_INFO::get_param_data_type(type, WYS_PARAM_TYPE(7389), DEV_PHYS_IMPL_DEFAULT), WYS_PARAM_DATA_INTEGER);

    // Type 106 has a built-in string name until set_string_name replaces it, with the case as
    // given. A type with no name gives an empty string rather than null.
    EXPECT_STREQ(WYS_INFO::get_string_name(type, DEV_PHYS_IMPL_DEFAULT), "sorvane_lutram");
    WYS_INFO::set_string_name(type, "SORVANE_LUTRAM");
    EXPECT_STREQ(WYS_INFO::get_string_name(type, DEV_PHYS_IMPL_DEFAULT), "SORVANE_LUTRAM");
    EXPECT_STREQ(WYS_INFO::get_string_name(GNX_WYSIWYG_TYPE(10309), DEV_PHYS_IMPL_DEFAULT), "");
}

TEST(AtomDefinitions, ParameterTextsAcceptedAndRead)
{
    using PARAM = GNX_ATOM_DEFINITION_PARAM;
    // Each case pairs a parameter with a text and whether is_legal_value must accept it.
    struct TEXT_CASE
    {
        PARAM param;
        const char* text;
        bool legal;
    };
    // The make_* factories check the default against the kind, as the internal-error cases at the
    // end of this test show.
    const PARAM bits = PARAM::make_bitvec("mask", "01");
    const PARAM mode = PARAM::make_enum("mode", {"fast", "slow"}, "fast");
    const PARAM flag = PARAM::make_bool("flag", false);
    const PARAM depth = PARAM::make_uint("depth", 0);
    const PARAM offset = PARAM::make_int("offset", 0);
    const PARAM label = PARAM::make_string("label", "");
    const PARAM delay = PARAM::make_time("delay", "1 ns");
    // The rules under test: a bit vector needs at least one digit, all 0 or 1. Enum values are
    // case-sensitive. Booleans take TRUE and off but not yes. Unsigned values run from 0 to
    // 4294967295 with no sign. Signed values take the 32-bit range with an optional plus. Strings
    // accept anything, even empty. Times also accept frequencies.
    const TEXT_CASE cases[] = {
        {bits, "1101", true},        {bits, "", false},          {bits, "12", false},
        {mode, "slow", true},        {mode, "SLOW", false},      {mode, "medium", false},
        {flag, "TRUE", true},        {flag, "off", true},        {flag, "yes", false},
        {depth, "4294967295", true}, {depth, "4294967296", false}, {depth, "-1", false}, {depth, "+1", false},
        {depth, "", false},          {offset, "-2147483648", true}, {offset, "+7", true},
        {offset, "-2147483649", false}, {offset, "99999999999999999999", false}, {offset, "1e3", false},
        {label, "", true},           {label, "anything at all", true},
        {delay, "2.5 ns", true},     {delay, "100MHz", true},    {delay, "later", false},
    };
    for (const TEXT_CASE& c : cases) EXPECT_EQ(c.param.is_legal_value(c.text), c.legal) << c.param.get_name() << " " << c.text;
    // A null text is illegal for every kind, including string, which accepts the empty text.
    for (const PARAM* param : {&bits, &mode, &flag, &depth, &offset, &label, &delay})
        EXPECT_FALSE(param->is_legal_value(nullptr));

    EXPECT_EQ(depth.get_uint_from_c_str("4294967295"), 4294967295u);
    // A text that does not parse reads as 0 rather than raising an error.
    EXPECT_EQ(depth.get_uint_from_c_str("bad"), 0u);
    // The expected value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in int.
    EXPECT_EQ(offset.get_int_from_c_str("-2147483648"), -2147483647 - 1);
    // Reading a boolean ignores case for true, on and 1. Anything else, including an empty text or
    // null, reads as false.
    for (const char* yes : {"true", "On", "1"}) EXPECT_TRUE(GNX_ATOM_DEFINITION_BOOL_PARAM::get_bool_from_c_str(yes));
    for (const char* no : {"false", "off", "0", "maybe", ""})
        EXPECT_FALSE(GNX_ATOM_DEFINITION_BOOL_PARAM::get_bool_from_c_str(no));
    EXPECT_FALSE(GNX_ATOM_DEFINITION_BOOL_PARAM::get_bool_from_c_str(nullptr));

    // Each kind answers its own accessor, the parameter's name symbol.
    EXPECT_EQ(mode.get_enum_accessor(), PARAM::PARAM_SYMBOL("mode"));
    // An accessor for another kind comes back null: mode is an enum, so its bool accessor is null.
    EXPECT_TRUE(mode.get_bool_accessor().is_null());
    EXPECT_EQ(delay.get_time_accessor().get_text(), "delay");
    EXPECT_EQ(mode.get_enum_default().get_text(), "fast");
    EXPECT_EQ(bits.get_bitvec_default().to_bit_string(), "01");
    // The time default "1 ns" converts to a delay of 1000 ps.
    EXPECT_EQ(delay.get_time_default().convert_to_tsm_delay(), 1000);

    // Defaults that are not values of their kind.
    EXPECT_INTERNAL_ERROR(PARAM::make_bitvec("mask", "2"), "bit-vector default");
    EXPECT_INTERNAL_ERROR(PARAM::make_enum("mode", {"a"}, "b"), "enumeration default");
    EXPECT_INTERNAL_ERROR(PARAM::make_time("delay", "soon"), "time default");
    EXPECT_INTERNAL_ERROR(PARAM::make_unknown("odd", 3), "kind is not one of the seven");
    // A parameter made with make_unknown and kind 7 does not raise, but it accepts no text.
    EXPECT_FALSE(PARAM::make_unknown("odd", 7).is_legal_value("x"));
}

TEST(AtomDefinitions, ParametersAndPreferredOutput)
{
    GNX_ATOM_DEFINITIONS& defs = GNX_ATOM_DEFINITIONS::get_instance();
    // The last argument names the preferred output port, which get_preferred_oport returns as an
    // output-port symbol.
    defs.register_definition("dyn", GNX_ATOM_PORT_DEFINITIONS({{false, "q", true, 0, 1}}),
                             GNX_ATOM_PARAM_DEFINITIONS({GNX_ATOM_DEFINITION_PARAM::make_int("n", 3)}), "q");
    const GNX_ATOM_DEFINITION* def = defs.get_definition(GNX_ATOM_TYPE_SYMBOL("dyn"));
    ASSERT_EQ(def->get_param_definitions().get_params().size(), 1u);
    EXPECT_EQ(def->get_param_definitions().get_params()[0].get_int_default(), 3);
    EXPECT_EQ(def->get_preferred_oport(), GNX_ATOM_DEFINITION::OUTPUT_PORT_SYMBOL("q"));
    // Registering again replaces parameters and preferred port too.
    defs.register_definition("dyn", GNX_ATOM_PORT_DEFINITIONS({{false, "q", true, 0, 1}}));
    // The definition is looked up again after the second registration instead of reusing the
    // earlier pointer.
    def = defs.get_definition(GNX_ATOM_TYPE_SYMBOL("dyn"));
    EXPECT_TRUE(def->get_param_definitions().get_params().empty());
    EXPECT_TRUE(def->get_preferred_oport().is_null());
}

TEST(AtomVocabulary, ParametersKnownBySymbol)
{
    const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(106);
    WYS_PARAM_ROW power;
    power.name = "power_mode";  // no id: known by name only
    power.valid_values = {"low", "high"};
    power.default_enum_val = 1;
    WYS_PARAM_ROW width;
    width.name = "data_width";
    width.id = WYS_PARAM_TYPE(7389);
    width.data_type = WYS_PARAM_DATA_INTEGER;
    width.default_int = 16;
    WYS_INFO::set_params(type, {power, width});

    // Symbol lookup ignores case ("POWER_MODE" finds power_mode). It reaches parameters with or
    // without an id, and only under the default implementation.
    const WYS_PARAM_SYMBOL by_name("POWER_MODE");
    EXPECT_TRUE(WYS_INFO::is_param_defined(type, by_name, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_FALSE(WYS_INFO::is_param_defined(type, by_name, DEV_PHYS_IMPL_NONE));
    EXPECT_EQ(WYS_INFO::get_param_valid_set_size(type, by_name, DEV_PHYS_IMPL_DEFAULT), 2);
    // default_enum_val is returned as set, and validate matches "High" to index 1 regardless of
    // case.
    EXPECT_EQ(WYS_INFO::get_param_default_enum_val(type, by_name, DEV_PHYS_IMPL_DEFAULT), 1);
    int meaning = 0;
    EXPECT_TRUE(WYS_INFO::param_value_validate(type, by_name, "High", meaning, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_EQ(meaning, 1);
    // A parameter with an id answers by symbol too.
    EXPECT_EQ(WYS_INFO::get_param_default_int(type, WYS_PARAM_SYMBOL("data_width"), DEV_PHYS_IMPL_DEFAULT), 16);
    // No id query reaches a parameter known by name only.
    EXPECT_EQ(WYS_INFO::get_param_type_for_string(type, "power_mode", DEV_PHYS_IMPL_DEFAULT), WYS_PARAM_TYPE_NONE);
    // Asking by WYS_PARAM_TYPE_NONE finds nothing, even though power_mode was given no id.
    EXPECT_FALSE(WYS_INFO::is_param_defined(type, WYS_PARAM_TYPE_NONE, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_FALSE(WYS_INFO::is_param_defined(type, WYS_PARAM_SYMBOL("nothing"), DEV_PHYS_IMPL_DEFAULT));
    // The text of the logical_name_id symbol is its own name.
    EXPECT_EQ(WYS_PARAM_SYMBOLS::logical_name_id().get_text(), "logical_name_id");
}

TEST(AtomVocabulary, TappableUnlessSaidOtherwise)
{
    const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(3);
    // A port counts as tappable until set_port_tappable says otherwise. The override touches only
    // type 3 with port 9, and reset_for_tests restores the default.
    EXPECT_TRUE(WYS_INFO::is_port_tappable(type, DB_OUTPUT_PORT_TYPE(9), DEV_PHYS_IMPL_DEFAULT));
    WYS_INFO::set_port_tappable(type, DB_OUTPUT_PORT_TYPE(9), false);
    EXPECT_FALSE(WYS_INFO::is_port_tappable(type, DB_OUTPUT_PORT_TYPE(9), DEV_PHYS_IMPL_DEFAULT));
    EXPECT_TRUE(WYS_INFO::is_port_tappable(type, DB_OUTPUT_PORT_TYPE(8), DEV_PHYS_IMPL_DEFAULT));
    WYS_INFO::reset_for_tests();
    EXPECT_TRUE(WYS_INFO::is_port_tappable(type, DB_OUTPUT_PORT_TYPE(9), DEV_PHYS_IMPL_DEFAULT));
}

TEST(AtomVocabulary, ParameterTablesAndModeSelectRecords)
{
    const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(39);
    // row builds a parameter from an id, its legal values and a string default; every other field
    // keeps its default value.
    auto row = [](const char* name, int id, std::vector<WYS_LEGAL_VALUE> legal, const char* default_str) {
        WYS_PARAM_ROW r;
        r.name = name;
        r.id = WYS_PARAM_TYPE(id);
        r.legal_values = std::move(legal);
        r.default_str = default_str;
        return r;
    };
    // lanes has no legal values but carries the hidden flag, its ini name and a text describing
    // its valid values; it becomes the third row.
    WYS_PARAM_ROW hidden = row("lanes", 30, {}, "");
    hidden.hidden = true;
    hidden.hidden_ini_name = "allow_lanes";
    hidden.valid_value_desc = "1 to 8";
    // Before set_params the support list holds only the terminator WYS_PARAM_TYPE_NONE, while
    // get_params returns null.
    EXPECT_EQ(*WYS_INFO::get_param_support_list(type, DEV_PHYS_IMPL_DEFAULT), WYS_PARAM_TYPE_NONE);
    EXPECT_EQ(WYS_INFO::get_params(type, DEV_PHYS_IMPL_DEFAULT), nullptr);
    // by_name_only has the id WYS_PARAM_TYPE_NONE, so the support list below leaves it out and
    // holds 10, 30 and 20, then the terminator.
    WYS_INFO::set_params(type, {row("dir", 10, {{"in", GNX_WYSIWYG_BITS_ENUM(12)}, {"out", GNX_WYSIWYG_BITS_ENUM(13)}}, ""),
                                row("by_name_only", int(WYS_PARAM_TYPE_NONE), {{"on", GNX_WYSIWYG_NUM_BITS}}, "on"),
                                hidden,
                                row("speed", 20, {{"fast", GNX_WYSIWYG_BITS_ENUM(13)}}, "slow")});

    // The support list has the ids in table order and ends with "none".
    const WYS_PARAM_TYPE* list = WYS_INFO::get_param_support_list(type, DEV_PHYS_IMPL_DEFAULT);
    EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{10, 30, 20, int(WYS_PARAM_TYPE_NONE)}));
    EXPECT_STREQ(WYS_INFO::get_string_for_param_type(type, WYS_PARAM_TYPE(30), DEV_PHYS_IMPL_DEFAULT), "lanes");
    EXPECT_STREQ(WYS_INFO::get_param_valid_value_desc(type, WYS_PARAM_TYPE(30), DEV_PHYS_IMPL_DEFAULT), "1 to 8");
    EXPECT_TRUE(WYS_INFO::get_param_hidden_flag(type, WYS_PARAM_TYPE(30), DEV_PHYS_IMPL_DEFAULT));
    EXPECT_STREQ(WYS_INFO::get_param_hidden_ini_name(type, WYS_PARAM_TYPE(30), DEV_PHYS_IMPL_DEFAULT), "allow_lanes");
    EXPECT_FALSE(WYS_INFO::get_param_hidden_flag(type, WYS_PARAM_TYPE(10), DEV_PHYS_IMPL_DEFAULT));
    // An unknown id such as 99 gives an empty name, not null.
    EXPECT_STREQ(WYS_INFO::get_string_for_param_type(type, WYS_PARAM_TYPE(99), DEV_PHYS_IMPL_DEFAULT), "");

    // One table record per row; each enumerated row's values are its slice of the mode-select records.
    ASSERT_EQ(WYS_INFO::get_params_size(type, DEV_PHYS_IMPL_DEFAULT), 4);
    // There is one mode-select record per legal value, in row order: dir has 2, by_name_only 1,
    // lanes 0 and speed 1, making 4.
    ASSERT_EQ(WYS_INFO::get_modesel_port_size(type, DEV_PHYS_IMPL_DEFAULT), 4);
    const WYS_PARAM* params = WYS_INFO::get_params(type, DEV_PHYS_IMPL_DEFAULT);
    const GNX_WYSIWYG_MODESEL_PORT* records = WYS_INFO::get_modesel_port(type, DEV_PHYS_IMPL_DEFAULT);
    // Each row's legal_values points into the one shared record array at its own offset: dir at 0,
    // by_name_only at 2 and speed at 3, while lanes has no values.
    EXPECT_EQ(params[0].legal_values, records);
    EXPECT_EQ(params[0].number_of_values, 2);
    EXPECT_STREQ(params[0].default_value, "");
    EXPECT_EQ(params[1].legal_values, records + 2);
    EXPECT_EQ(params[2].number_of_values, 0);
    EXPECT_EQ(params[3].legal_values, records + 3);
    // The default is returned as given even though "slow" is not among speed's legal values.
    EXPECT_STREQ(params[3].default_value, "slow");
    // Each record holds its parameter's name, the value's name and the mode bit taken from the
    // legal-value pair.
    EXPECT_STREQ(records[3].param_name, "speed");
    EXPECT_STREQ(records[3].value_name, "fast");
    EXPECT_EQ(records[3].mode_bit, GNX_WYSIWYG_BITS_ENUM(13));

    // Another implementation has no parameters.
    EXPECT_EQ(WYS_INFO::get_params_size(type, DEV_PHYS_IMPL_NONE), 0);
    // Under DEV_PHYS_IMPL_NONE the support list holds only the terminator.
    EXPECT_EQ(*WYS_INFO::get_param_support_list(type, DEV_PHYS_IMPL_NONE), WYS_PARAM_TYPE_NONE);
}

}  // namespace
