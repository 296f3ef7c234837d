// The table-driven parameter check, its reporters, the legal-value lists,
// the default visit and the I/O buffer and DDIO visits of the legality visitor.

#include "gnx_param_check_fixture.h"

#include <orvo_testhooks/tst_hooks.h>

#include <optional>

namespace param_legality_tests {
namespace {

// NO_BIT is one past the last mode bit; a record with it sets no bit, and bits_of scans exactly
// the bits below it.
constexpr int IBUF = 1;
constexpr int TYPE = 7;
constexpr GNX_WYSIWYG_BITS_ENUM NO_BIT = GNX_WYSIWYG_NUM_BITS;
GNX_WYSIWYG_BITS_ENUM bit(int b) { return GNX_WYSIWYG_BITS_ENUM(b); }

class Legality : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        // "speed": default auto; "x" twice (the first wins); "none" selects no bit.
        // "width": required. "label": not enumerated.
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE),
                             {enum_row("speed", 10, {{"fast", bit(20)}, {"slow", bit(21)}, {"x", bit(30)},
                                                     {"X", bit(31)}, {"none", NO_BIT}},
                                       "auto"),
                              valid_row("label", 11, {}, "lbl"),
                              enum_row("width", 12, {{"narrow", bit(40)}, {"wide", bit(41)}})});
        // m_legal starts true because reports only ever clear it.
        legality().m_legal = true;
    }

    GNX_WYSIWYG_MODE check(const std::map<std::string, std::string>& options)
    {
        // m_legal is reset before every check so that each call's verdict stands alone.
        legality().m_legal = true;
        return legality().check_param_values(atom(TYPE, named("top|u1", options)));
    }
    // Returns the indices of the set mode bits in ascending order.
    static std::vector<int> bits_of(const GNX_WYSIWYG_MODE& mode)
    {
        std::vector<int> bits;
        for (std::uint32_t b = 0; b < GNX_WYSIWYG_NUM_BITS; ++b)
            if (mode.test(b)) bits.push_back(int(b));
        return bits;
    }
};

// Speed has the default "auto", which sets no bit; width has no default, so it is required.
TEST_F(Legality, EnumeratedValuesSetTheirBitsOrAreReported)
{
    struct CASE
    {
        std::optional<std::string> speed;
        std::optional<std::string> width;
        std::vector<int> bits;
        std::vector<std::uint32_t> ids;
    };
    const CASE cases[] = {
        {"fast", "wide", {20, 41}, {}},
        {"AUTO", "narrow", {40}, {}},       // the default in other letter case sets nothing
        {"SLOW", "Wide", {21, 41}, {}},     // values compare without case
        {"X", "wide", {30, 41}, {}},        // the first record of a value name wins
        {"none", "wide", {41}, {}},         // a legal value without a bit
        {"", "wide", {41}, {}},             // empty with a default: accepted
        {std::nullopt, "wide", {41}, {}},   // absent with a default: accepted
        {"warp", "wide", {41}, {14271}},
        {"fast", "", {20}, {14272}},        // empty without a default
        {"fast", std::nullopt, {20}, {14272}},
        {"warp", std::nullopt, {}, {14271, 14272}},  // every problem is reported
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.speed.value_or("<none>") + " / " + c.width.value_or("<none>"));
        msg_log_clear();
        // Options are cleared per case because "top|u1" is reused and named() would otherwise
        // leave earlier options behind.
        hdb_get_global_namespace()->find_or_create_path("top|u1")->clear_options();
        std::map<std::string, std::string> options;
        if (c.speed) options["speed"] = *c.speed;
        if (c.width) options["width"] = *c.width;
        // For "warp" with no width, both 14271 and 14272 are posted, so the check reports every
        // problem instead of stopping at the first.
        EXPECT_EQ(bits_of(check(options)), c.bits);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(legality().m_legal, c.ids.empty());
    }
}

TEST_F(Legality, ReportsNameTheValueAndTheLegalValues)
{
    HDB_INSTANCE_NAME* iname = named("top|u1", {{"speed", "Warp"}});
    iname->set_unit_name("unit_u1");
    GNX_KELT_WYSIWYG_MSG_LIST list;
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    legality().check_param_values(atom(TYPE, iname));

    const auto records = gnx_test::messages();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, 14271u);
    // The value keeps its given case ("Warp"). The legal list puts the default first and keeps
    // every record name, both "x" and "X" included.
    EXPECT_EQ(args_of(records[0]), (std::vector<std::string>{"unit_u1", "speed", "Warp", "auto, fast, slow, x, X or none"}));
    EXPECT_EQ(records[1].id, 14272u);
    EXPECT_EQ(args_of(records[1]), (std::vector<std::string>{"unit_u1", "width", "narrow or wide"}));
    for (const MSG_LOG_RECORD& r : records) EXPECT_EQ(r.locations.size(), 1u);
    // Both reports also pass through the installed atom message list, which ends with two entries.
    EXPECT_EQ(list.size(), 2u);  // posted through the atom message list
}

TEST_F(Legality, WriteBackStoresTheVocabularysLetterCase)
{
    struct CASE
    {
        bool regtest;
        const char* request;  // null: nothing stored
        bool written;
    };
    // Only regtest mode with a request of "on", in any case, writes the record. The record uses
    // the vocabulary's case ("fast") although the option was "FAST".
    for (const CASE& c : {CASE{true, "on", true}, CASE{true, "ON", true}, CASE{true, "off", false},
                          CASE{true, nullptr, false}, CASE{false, "ON", false}}) {
        SCOPED_TRACE(std::to_string(c.regtest) + (c.request ? c.request : "<none>"));
        tst_test::reset_for_tests();
        tst_set_regtest_mode(c.regtest);
        if (c.request) tst_set_value("General Section", "GNX_KELT_WYS_PARAMS", c.request);
        HDB_INSTANCE_NAME* iname = named("top|u1", {{"speed", "FAST"}, {"width", "AUTO"}});
        iname->set_unit_name("unit_u1");
        check({});
        std::vector<TST_SET_RECORD> expected;
        // The first expected entry is the request that the test itself stored with tst_set_value.
        // The illegal width "AUTO" adds no record of its own.
        if (c.request) expected.push_back({"General Section", "GNX_KELT_WYS_PARAMS", c.request});
        if (c.written) expected.push_back({"General Section", "GNX_KELT_WYS_PARAMS", "unit_u1 PARAM speed = fast"});
        EXPECT_EQ(tst_test::set_log(), expected);  // the bad width writes nothing
    }
}

TEST_F(Legality, TypesWithoutEnumeratedParametersGiveAnEmptyMode)
{
    // A type with only non-enumerated rows, or no rows at all, yields an empty mode, posts nothing
    // and stays legal.
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE), {valid_row("label", 11, {}, "")});
    EXPECT_TRUE(bits_of(check({{"label", ""}})).empty());
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE), {});
    EXPECT_TRUE(bits_of(check({})).empty());
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_TRUE(legality().m_legal);
}

TEST_F(Legality, LegalValueLists)
{
    struct CASE
    {
        const char* default_value;
        std::vector<const char*> values;
        const char* text;
    };
    // The default comes first when it is not empty, items are joined by ", " and the last one by "
    // or ". For example, "DEF" with X, Y, Z gives "DEF, X, Y or Z"; a single value with no default
    // stands alone.
    const CASE cases[] = {
        {"", {"X"}, "X"},
        {"", {"X", "Y", "Z"}, "X, Y or Z"},
        {"DEF", {"X", "Y", "Z"}, "DEF, X, Y or Z"},
        {"AUTO", {"A", "B"}, "AUTO, A or B"},
        {"DEF", {"X"}, "DEF or X"},
    };
    for (const CASE& c : cases) {
        std::vector<GNX_WYSIWYG_MODESEL_PORT> records;
        for (const char* v : c.values) records.push_back({"p", v, 0, NO_BIT});
        const WYS_PARAM param{records.data(), std::int32_t(records.size()), c.default_value};
        EXPECT_EQ(gnx_kelt_wys_format_legal_values(param), c.text);
    }
    const WYS_PARAM none{nullptr, 0, "DEF"};
    // A parameter with no values fails the assertion that at least one value exists.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_format_legal_values(none), "(*wys_param).number_of_values > 0");
}

TEST_F(Legality, ModeSelectReportsFindTheRecordOfTheBit)
{
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE), {enum_row("dir", 10, {{"INPUT", bit(12)}, {"OUTPUT", bit(13)}}),
                                                  enum_row("dir2", 11, {{"OUTPUT2", bit(13)}})});
    HDB_INSTANCE_NAME* iname = named("top|u1");
    iname->set_unit_name("unit_u1");
    GNX_KELT_WYSIWYG* a = atom(TYPE, iname);

    // Bit 13 belongs to both "OUTPUT" and "OUTPUT2"; the lookup returns the first record in row
    // order, and a bit no record has gives null.
    EXPECT_STREQ(gnx_kelt_wys_find_mode_select_entry(a, bit(13))->value_name, "OUTPUT");  // the first with the bit
    EXPECT_EQ(gnx_kelt_wys_find_mode_select_entry(a, bit(14)), nullptr);

    legality().m_legal = true;
    // The mode has one of the two required bits set, so nothing is reported and m_legal stays
    // true.
    legality().require_one_of_mode_bits(a, GNX_WYSIWYG_MODE(13), bit(12), bit(13), "why");
    EXPECT_TRUE(legality().m_legal);
    EXPECT_TRUE(gnx_test::messages().empty());

    legality().require_one_of_mode_bits(a, GNX_WYSIWYG_MODE(), bit(12), bit(13), "for a bidirectional pin");
    legality().report_extra_param_value(a, bit(12), "when the output is used");
    legality().report_required_param_value(a, bit(13), "here");
    EXPECT_FALSE(legality().m_legal);
    const auto records = gnx_test::messages();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].id, 14274u);
    // When the mode has neither bit, the report (14274) names the row of the first bit and lists
    // both value names as "INPUT, or OUTPUT". The extra-value report is 14273; the required-value
    // report is 14274 again.
    EXPECT_EQ(args_of(records[0]),
              (std::vector<std::string>{"unit_u1", "dir", "INPUT, or OUTPUT", "for a bidirectional pin"}));
    EXPECT_EQ(records[1].id, 14273u);
    EXPECT_EQ(args_of(records[1]), (std::vector<std::string>{"unit_u1", "dir", "INPUT", "when the output is used"}));
    EXPECT_EQ(records[2].id, 14274u);
    EXPECT_EQ(args_of(records[2]), (std::vector<std::string>{"unit_u1", "dir", "OUTPUT", "here"}));

    // A bit no record has is a caller's fault.
    EXPECT_INTERNAL_ERROR(legality().report_extra_param_value(a, bit(14), ""), "mode_select_entry != 0");
    EXPECT_INTERNAL_ERROR(legality().report_required_param_value(a, bit(14), ""), "mode_select_entry != 0");
    EXPECT_INTERNAL_ERROR(legality().require_one_of_mode_bits(a, GNX_WYSIWYG_MODE(), bit(12), bit(14), ""),
                          "mode_select_entry != 0");
}

TEST_F(Legality, TheDefaultVisitReportsEachChangeOfType)
{
    // Types 7, 7, 8, 7 give three lines: a line is written only when the type differs from the
    // last one reported. Each call returns true and stores the family.
    for (int type : {7, 7, 8, 7}) EXPECT_TRUE(GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(
        loaded(type, {}, {}), DEV_FAMILY_ENUM(3)));
    const std::string text = "ADD Legality checking is not implemented for this kelt wysiwyg (GNX_WYSIWYG_TYPE = ";
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{text + "tovrenv_att_cdr_pll)", text + "tovrenv_clkbuf)",
                                                       text + "tovrenv_att_cdr_pll)"}));
    EXPECT_EQ(legality().m_family, DEV_FAMILY_ENUM(3));
}

TEST_F(Legality, TheLastTypeReportedOutlivesAChecksButNotATest)
{
    // Each test starts with it unset, so type 7 is reported again here.
    GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(loaded(7, {}, {}), DEV_FAMILY_ENUM(0));
    GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(loaded(7, {}, {}), DEV_FAMILY_ENUM(0));
    EXPECT_EQ(debug_texts().size(), 1u);
}

// ---- I/O buffers and DDIO registers --------------------------------------------------------------

class IoLegality : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        // The I/O buffer types (1, 2) and DDIO types (39, 40, 41) get identical rows so that only
        // their visits differ.
        for (int type : {1, 2, 39, 40, 41})
            WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type), {valid_row("power_up", 11457, {}, "low"),
                                                          valid_row("async_reset", 471, {}, "none"),
                                                          enum_row("io_standard", 5, {{"lvttl", NO_BIT}}, "lvttl")});
    }
};

TEST_F(IoLegality, DdioMustNotPowerUpAgainstItsReset)
{
    struct CASE
    {
        std::optional<std::string> power_up;
        std::optional<std::string> reset;
        bool legal;
    };
    // Values compare without case. Power-up HIGH with a CLEAR reset, or LOW with PRESET, is
    // illegal; a missing power-up is LOW and a missing reset is NO_RESET, but an empty power-up
    // matches neither level.
    const CASE cases[] = {
        {std::nullopt, "PRESET", false},  // the power-up defaults to LOW
        {std::nullopt, std::nullopt, true},
        {"high", "clear", false},         // both read in upper case
        {"HIGH", "CLEAR", false},
        {"Low", "Preset", false},
        {"HIGH", "PRESET", true},
        {"LOW", "CLEAR", true},
        {"high", std::nullopt, true},     // the reset defaults to NO_RESET
        {"", "preset", true},             // an empty option is not absent
    };
    for (int type : {39, 40, 41}) {
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::to_string(type) + ": " + c.power_up.value_or("<none>") + " / " +
                         c.reset.value_or("<none>"));
            msg_log_clear();
            HDB_INSTANCE_NAME* iname = named("top|ddio");
            iname->clear_options();
            if (c.power_up) iname->set_option("power_up", *c.power_up);
            if (c.reset) iname->set_option("async_reset", *c.reset);
            iname->set_unit_name("ddio_unit");
            GNX_KELT_WYSIWYG* a = atom(type, iname);
            EXPECT_EQ(GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(a, DEV_FAMILY_ENUM(0)), c.legal);
            EXPECT_EQ(legality().check_ddio_power_up_vs_reset(a), c.legal);
            if (c.legal) {
                EXPECT_TRUE(gnx_test::messages().empty());
            } else {
                // Two 14058 reports are expected, one from check_wys_param and one from the direct
                // call, each naming the unit with one location.
                ASSERT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14058, 14058}));
                EXPECT_EQ(args_of(gnx_test::messages()[0]), (std::vector<std::string>{"ddio_unit"}));
                EXPECT_EQ(gnx_test::messages()[0].locations.size(), 1u);
            }
        }
    }
}

TEST_F(IoLegality, TheTableCheckRunsFirstAndTheRuleStillRuns)
{
    GNX_KELT_WYSIWYG* a = atom(40, named("top|ddio", {{"power_up", "HIGH"}, {"async_reset", "CLEAR"},
                                                       {"io_standard", "sstl"}}));
    EXPECT_FALSE(GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(a, DEV_FAMILY_ENUM(0)));
    // The illegal io_standard is reported first (14271), and the DDIO rule still adds 14058
    // afterwards.
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14271, 14058}));
}

TEST_F(IoLegality, IoBuffersRunOnlyTheTableCheck)
{
    for (int type : {1, 2}) {
        msg_log_clear();
        HDB_INSTANCE_NAME* iname = named("top|buf");
        iname->clear_options();
        GNX_KELT_WYSIWYG* a = atom(type, named("top|buf", {{"power_up", "HIGH"}, {"async_reset", "CLEAR"}}));
        // The DDIO rule does not run for types 1 and 2, so HIGH with CLEAR passes, and only the
        // table check rejects "sstl".
        EXPECT_TRUE(GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(a, DEV_FAMILY_ENUM(0))) << type;
        EXPECT_TRUE(gnx_test::messages().empty()) << type;
        a->get_instance_name()->set_option("io_standard", "sstl");
        EXPECT_FALSE(GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(a, DEV_FAMILY_ENUM(0))) << type;
        EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14271})) << type;
    }
    EXPECT_TRUE(debug_texts().empty());  // the I/O visits are no default visits
}

TEST_F(IoLegality, AnAtomWithoutInstanceNameHasNoOptions)
{
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(IBUF), {enum_row("io_standard", 5, {{"lvttl", NO_BIT}}),
                                                  enum_row("slew", 6, {{"fast", NO_BIT}}, "fast")});
    // The required parameter counts as given no value; the DDIO rule reads its defaults.
    EXPECT_FALSE(GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(atom(IBUF), DEV_FAMILY_ENUM(0)));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14272}));
    EXPECT_EQ(args_of(gnx_test::messages()[0]), (std::vector<std::string>{"", "io_standard", "lvttl"}));
    EXPECT_TRUE(legality().check_ddio_power_up_vs_reset(atom(39)));
}

}  // namespace
}  // namespace param_legality_tests
