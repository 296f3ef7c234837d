// Processing of the newest families' logic cells, flip-flops and logic
// module: the sorvane cell's extended LUT, mask and don't touch under its skip
// switch, the flip-flops' latch and bypass, the module's feedback selects.

#include "gnx_cell_process_fixture.h"

#include "gnx_kelt_wys_factory.h"

#include <orvo_files/fio_path.h>
#include <orvo_switches/sw_switches.h>

#include <optional>

namespace newest_cell_process_tests {
namespace {

constexpr const char* SORVANE_SKIP = "gnx_kelt_skip_wys_sorvane_lcell_checks";

class NewestCellProcess : public CellProcess
{
protected:
    // Builds an atom of the given type under the instance name "top|u" and names its unit "u_x",
    // the name that the messages and debug texts below quote; presetting the mask to 7 lets each
    // case tell a mask that processing wrote from one it left alone, so an expected mask of 7
    // means "unchanged".
    GNX_KELT_WYSIWYG* unit(int type, const std::map<std::string, std::string>& options,
                           const std::vector<int>& inputs = {}, const std::vector<int>& outputs = {})
    {
        GNX_KELT_WYSIWYG* a = made(type, inputs, outputs, options, "top|u");
        named("top|u")->set_unit_name("u_x");
        a->set_lut_mask(7);
        return a;
    }
    // Sets the switch and then drops the cached reads, because the switch is read once and cached
    // (see the next test); SorvaneLogicCell calls this before every case so one case's setting
    // cannot leak into the next through the cache.
    static void set_sorvane_skip(bool on)
    {
        sw_set_bool(SORVANE_SKIP, on);
        sw_clear_first_use_caches();  // read on first use: takes effect after the clearing
    }
};

TEST_F(NewestCellProcess, SorvaneLogicCell)
{
    // 62 zeros followed by "11" give 64 binary digits whose value is 3, the mask expected for the
    // "64'B" case.
    const std::string bin_3 = "64'b" + std::string(62, '0') + "11";
    struct CASE
    {
        const char* what;
        std::map<std::string, std::string> options;
        bool skip;
        bool result;
        std::vector<std::uint32_t> ids;
        std::uint64_t mask;
        std::vector<int> bits;
        std::vector<std::string> lines;
    };
    // Worked traces: with the switch on, "0123456789abcdeg" keeps the 15 digits before the bad
    // 'g', giving 0x0123456789ABCDE, and 63 binary digits give 0; with it off, both post 14035 and
    // leave the preset 7. An unknown extended_lut mode posts 14002 and fails, yet the mask 0xA is
    // still set. A dont_touch value other than on or off sets no bit and posts nothing. Bit 120
    // follows extended_lut on, bit 121 dont_touch on.
    const CASE cases[] = {
        {"extended in other case, 64'h mask", {{"extended_lut", "On"}, {"lut_mask", "64'h00000000000000Ff"}}, false,
         true, {}, 0xFF, {120}, {}},
        {"extended off, 64'B mask", {{"extended_lut", "OFF"}, {"lut_mask", bin_3}}, false, true, {}, 3, {}, {}},
        {"extended neither: goes on to the mask",
         {{"extended_lut", "sometimes"}, {"lut_mask", "000000000000000A"}},
         false,
         false,
         {14002},
         0xA,
         {},
         {"Illegal extended_lut mode specified for wysiwyg Sorvane lcell_comb primitive"}},
        {"bad last character", {{"lut_mask", "0123456789abcdeg"}}, false, false, {14035}, 7, {},
         {"Illegal mask 0123456789ABCDEG on wysiwyg u_x"}},
        {"bad last character, skipped: the leading value", {{"lut_mask", "0123456789abcdeg"}}, true, true, {},
         0x0123456789ABCDEull, {}, {}},
        {"63 binary digits", {{"lut_mask", std::string(63, '1')}}, false, false, {14035}, 7, {},
         {"Illegal mask " + std::string(63, '1') + " on wysiwyg u_x"}},
        {"63 binary digits, skipped: 0", {{"lut_mask", std::string(63, '1')}}, true, true, {}, 0, {}, {}},
        {"no mask", {}, false, false, {14037}, 7, {}, {}},
        {"no mask, skipped", {{"dont_touch", "oN"}}, true, true, {}, 7, {121}, {}},
        {"don't touch off", {{"lut_mask", "0000000000000001"}, {"dont_touch", "off"}}, false, true, {}, 1, {}, {}},
        {"don't touch neither: nothing", {{"lut_mask", "0000000000000001"}, {"dont_touch", "x"}}, false, true, {}, 1,
         {}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        set_sorvane_skip(c.skip);
        GNX_KELT_WYSIWYG* a = unit(97, c.options);
        EXPECT_EQ(process(a), c.result);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(a->get_lut_mask(), c.mask);
        // bits_of reports which of the listed mode bits are set, so an empty vector means neither
        // 120 nor 121 was set.
        EXPECT_EQ(bits_of(a, {120, 121}), c.bits);
        EXPECT_EQ(debug_texts(), c.lines);
    }
    // Switches the skip off again so the extra check below and later tests run with the checks
    // active.
    set_sorvane_skip(false);
    process(unit(97, {{"extended_lut", "x"}, {"lut_mask", "0000000000000000"}}));
    // The unit name comes first and the parameter name second, written in upper case here, unlike
    // ff_is_latch at the end of the flip-flop test.
    EXPECT_EQ(args_of(gnx_test::messages()[0]), (std::vector<std::string>{"u_x", "EXTENDED_LUT"}));
}

TEST_F(NewestCellProcess, TheSorvaneSkipSwitchIsReadOnceBeforeTheNullTest)
{
    // Starting from an empty cache and zeroed counts makes the next read the switch's first.
    sw_clear_first_use_caches();
    sw_reset_read_counts();
    // The visit still fails its internal-error check on null, but the count of 1 shows the switch
    // was read before that check.
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_sorvane_lcell_comb(nullptr), "kelt_wysiwyg");
    EXPECT_EQ(sw_read_count(SORVANE_SKIP), 1u);
    // Setting the switch now changes nothing: the value cached by the null visit (off) is used, so
    // the maskless unit still fails and the count stays at 1.
    sw_set_bool(SORVANE_SKIP, true);
    EXPECT_FALSE(process(unit(97, {})));  // the cached value: off
    EXPECT_EQ(sw_read_count(SORVANE_SKIP), 1u);
    // A type 98 unit fails the is_lcell_comb check, so this visit accepts only logic cells.
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_sorvane_lcell_comb(unit(98, {})), "kelt_wysiwyg->is_lcell_comb()");
    // The logic cell's other switch, read at load, is not this one.
    sw_set_bool("gnx_kelt_skip_wys_obrum_lcell_checks", true);
    // Rerunning the load-time reads still leaves the maskless unit failing, so that switch does
    // not relax this cell's checks.
    sw_rerun_load_time_reads();
    EXPECT_FALSE(process(unit(97, {})));
}

// Both values are matched regardless of case ("TRUE", "True"); ff_is_latch true sets bit 125 and
// ff_bypassed true sets bit 124, while "on" is rejected with 14002 because only true and false are
// valid. A bad value in one parameter still lets the other set its bit, as in the third and fourth
// cases.
TEST_F(NewestCellProcess, SorvaneFlipFlopLatchAndBypass)
{
    struct CASE
    {
        std::map<std::string, std::string> options;
        bool result;
        std::vector<std::uint32_t> ids;
        std::vector<int> bits;
    };
    const CASE cases[] = {
        {{{"ff_is_latch", "TRUE"}}, true, {}, {125}},
        {{{"ff_is_latch", "false"}, {"ff_bypassed", "True"}}, true, {}, {124}},
        {{{"ff_is_latch", "maybe"}, {"ff_bypassed", "true"}}, false, {14002}, {124}},
        {{{"ff_is_latch", "true"}, {"ff_bypassed", "on"}}, false, {14002}, {125}},
        {{}, true, {}, {}},
    };
    for (const CASE& c : cases) {
        // Each flip-flop is built with one input of port type 6.
        GNX_KELT_WYSIWYG* f = unit(98, c.options, {6});
        EXPECT_EQ(process(f), c.result);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(bits_of(f, {124, 125}), c.bits);
    }
    process(unit(98, {{"ff_is_latch", "x"}}, {6}));
    EXPECT_EQ(args_of(gnx_test::messages()[0]), (std::vector<std::string>{"u_x", "ff_is_latch"}));
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{"Illegal ff_is_latch mode specified for wysiwyg 'u_x' "
                                                       "primitive. Should be 'true' or 'false'."}));
    // The null check on this visit carries a different assertion text from the logic cell's.
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_sorvane_ff(nullptr), "kelt_wysiwyg != 0");
}

TEST_F(NewestCellProcess, AmbrelCellsRunTheSharedProcessing)
{
    // process_lcell_comb asks for the mask; process_ff toggles a used input 6 and reads the power-up.
    EXPECT_FALSE(process(unit(61, {})));
    // A logic cell with no mask fails with 14037 only.
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14037}));
    GNX_KELT_WYSIWYG* cell = unit(61, {{"lut_mask", "64'h0000000000000003"}});
    EXPECT_TRUE(process(cell));
    EXPECT_EQ(cell->get_lut_mask(), 3u);

    // Input 6 gets a fanin so that it counts as used; after processing, that input is inverted and
    // the power-up reads high.
    GNX_KELT_WYSIWYG* f = unit(89, {{"power_up", "HIGH"}}, {6});
    in(f, 6)->insert_fanin(signal());
    EXPECT_TRUE(process(f));
    EXPECT_TRUE(f->power_up_high());
    EXPECT_TRUE(in(f, 6)->is_inverted());
    // The lower-case "high" is accepted as well, so power_up is read regardless of case.
    GNX_KELT_WYSIWYG* sorvane_ff = unit(98, {{"power_up", "high"}}, {6});
    EXPECT_TRUE(process(sorvane_ff));
    EXPECT_TRUE(sorvane_ff->power_up_high());

    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_ambrel_lcell_comb(nullptr), "kelt_wysiwyg != 0");
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_ambrel_ff(nullptr), "kelt_wysiwyg != 0");
}

// Each parser takes only its own vocabulary, matched regardless of case: "true" given to the
// on/off parser, or "on" given to the true/false parser, returns false, posts 14002 and leaves bit
// 122 (the mode passed in) clear. An absent parameter returns true and also leaves the bit clear.
TEST_F(NewestCellProcess, OnOffAndTrueFalseParsers)
{
    struct CASE
    {
        std::optional<std::string> value;
        bool on_off;  // else true/false
        bool answer;
        bool bit;
    };
    const CASE cases[] = {
        {std::nullopt, true, true, false}, {"ON", true, true, true},    {"Off", true, true, false},
        {"true", true, false, false},      {std::nullopt, false, true, false}, {"TRUE", false, true, true},
        {"false", false, true, false},     {"on", false, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.value.value_or("<none>"));
        std::map<std::string, std::string> options;
        if (c.value) options["p"] = *c.value;
        GNX_KELT_WYSIWYG* a = unit(136, options);
        // Clearing the log keeps only the parser's own messages in the comparison.
        msg_log_clear();
        const bool answer = c.on_off ? parse_on_off_mode(a, "p", GNX_WYSIWYG_FEEDBACK_SELECT_A, "shown")
                                     : parse_true_false_mode(a, "p", GNX_WYSIWYG_FEEDBACK_SELECT_A, "shown");
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(a->mode_is_set(122), c.bit);
        EXPECT_EQ(gnx_test::message_ids(), c.answer ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{14002});
    }
    // Without an instance name there are no options.
    GNX_KELT_WYSIWYG* anonymous = loaded(136, {}, {});
    EXPECT_TRUE(parse_on_off_mode(anonymous, "p", GNX_WYSIWYG_FEEDBACK_SELECT_A, ""));
}

TEST_F(NewestCellProcess, SorvaneLogicModule)
{
    struct CASE
    {
        const char* what;
        std::map<std::string, std::string> options;
        bool result;
        std::vector<std::uint32_t> ids;
        std::uint64_t mask;
        std::vector<int> bits;
    };
    // The modes are processed even when the mask fails: the maskless case still sets bits 121 and
    // 123, and the three bad modes each post their own 14002 instead of stopping at the first.
    // "FFFF", four digits, posts 14035 and keeps the preset 7. Feedback select A sets bit 122,
    // select B bit 123, and dont_touch bit 121.
    const CASE cases[] = {
        {"64'H mask, both feedback selects",
         {{"lut_mask", "64'HFFFF0000FFFF0000"}, {"qfbka_ctrl", "on"}, {"qfbkb_ctrl", "ON"}},
         true,
         {},
         0xFFFF0000FFFF0000ull,
         {122, 123}},
        {"no mask: the modes still processed", {{"qfbkb_ctrl", "on"}, {"dont_touch", "On"}}, false, {14037}, 7,
         {121, 123}},
        {"illegal mask, left unchanged", {{"lut_mask", "FFFF"}, {"qfbka_ctrl", "off"}}, false, {14035}, 7, {}},
        {"every bad mode reported",
         {{"lut_mask", "0000000000000001"}, {"dont_touch", "x"}, {"qfbka_ctrl", "y"}, {"qfbkb_ctrl", "z"}},
         false,
         {14002, 14002, 14002},
         1,
         {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* lm = unit(136, c.options);
        EXPECT_EQ(process(lm), c.result);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(lm->get_lut_mask(), c.mask);
        EXPECT_EQ(bits_of(lm, {121, 122, 123}), c.bits);
    }
    process(unit(136, {{"lut_mask", "0000000000000001"}, {"qfbkb_ctrl", "z"}}));
    EXPECT_EQ(args_of(gnx_test::messages()[0]), (std::vector<std::string>{"u_x", "qfbkb_ctrl"}));

    // The body accepts the grelith module too, feedback selects included.
    GNX_KELT_WYSIWYG* grelith = unit(122, {{"lut_mask", "0000000000000002"}, {"qfbka_ctrl", "on"}});
    // Preset to true so that a true result afterwards comes from this visit, which is called here
    // without going through process.
    processing().m_result = true;
    processing().visit_sorvane_logic_module(grelith);
    EXPECT_TRUE(processing().m_result);
    EXPECT_TRUE(grelith->mode_is_set(122));
    EXPECT_EQ(grelith->get_lut_mask(), 2u);
    // A logic cell (type 97) fails the is_logic_module check, so only module types get in.
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_sorvane_logic_module(unit(97, {})),
                               "kelt_wysiwyg->is_logic_module()");
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_sorvane_logic_module(nullptr), "kelt_wysiwyg");
}

// Goes through the factory and the public check entry point rather than the fixture's unit helper,
// so no mask is preset: a failed or absent mask reads 0 here instead of 7. The last case shows the
// entry point still sets the feedback bit 123 while failing with 14037.
TEST_F(NewestCellProcess, TheWholeRoadFromTheFactory)
{
    struct CASE
    {
        int type;
        std::map<std::string, std::string> options;
        bool result;
        std::vector<std::uint32_t> ids;
        std::vector<int> bits;
        std::uint64_t mask;
    };
    const CASE cases[] = {
        {97, {{"lut_mask", "64'h00000000000000F0"}, {"extended_lut", "on"}}, true, {}, {120}, 0xF0},
        {97, {{"lut_mask", "xyz"}}, false, {14035}, {}, 0},
        {98, {{"ff_is_latch", "true"}, {"ff_bypassed", "false"}}, true, {}, {125}, 0},
        {98, {{"ff_bypassed", "no"}}, false, {14002}, {}, 0},
        {136, {{"lut_mask", "000000000000FFFF"}, {"qfbka_ctrl", "on"}, {"dont_touch", "on"}}, true, {}, {121, 122},
         0xFFFF},
        {136, {{"qfbkb_ctrl", "on"}}, false, {14037}, {123}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        HDB_INSTANCE_NAME* iname = named("top|made");
        // The same instance name is reused in every case, so its options are cleared before this
        // case's options are set.
        iname->clear_options();
        for (const auto& [option, value] : c.options) iname->set_option(option, value);
        // Registers the type's debug name before the factory builds the atom.
        define(DBS_TRANSLATOR().get_debug_string_name(GNX_WYSIWYG_TYPE(c.type)), 0, 0);
        GNX_KELT_WYSIWYG* a =
            adopt(GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(c.type), iname, FIO_PATH()));
        // Clears the messages left by creation so that only those from the check are compared.
        msg_log_clear();
        EXPECT_EQ(gnx_kelt_check_and_process_wysiwyg_parameters(a, &m_schema, DEV_FAMILY_ENUM(46), &m_cap, nullptr,
                                                                 false, true),
                  c.result);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(bits_of(a, {120, 121, 122, 123, 124, 125}), c.bits);
        EXPECT_EQ(a->get_lut_mask(), c.mask);
    }
}

}  // namespace
}  // namespace newest_cell_process_tests
