// Legality of the newest families' LUT-RAMs (types 62 and 106): the shared
// rules, the families' differences, and the counter of live byte enables.

#include "gnx_kelt_wys_port_names.h"
#include "gnx_memory_legality_fixture.h"

#include <orvo_hierarchy/hdb_option.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_switches/sw_switches.h>

namespace newest_lutram_legality_tests {
namespace {

using namespace gnx_memory_test;

// Each case is checked for both types, type 62 in family 48 and type 106 in family 46.
constexpr int AMBREL_LUTRAM = 62;
constexpr int SORVANE_LUTRAM = 106;
// Most expected messages end with this name.
const std::string NAME = "ram";  // the unit name of the instance name

// One variation on the baseline LUT-RAM, with the messages each type must post, in order, and its
// legality; both legal flags default to true, and switches_on names switches set before the check.
struct LUTRAM_CASE
{
    const char* what;
    std::function<void(MEMORY&)> change;
    std::vector<POSTED> ambrel;   // type 62, in family 48
    std::vector<POSTED> sorvane;  // type 106, in family 46
    bool legal_62 = true;
    bool legal_106 = true;
    std::vector<const char*> switches_on = {};
};

class NewestLutramLegality : public MemoryLegalityFixture
{
protected:
    // For each case and type, the switches are reset so earlier settings do not carry over. The
    // baseline is built, the case's change is applied, and the check runs in that type's family.
    // The posted messages are compared in order, and no message may be floated.
    void run(const std::vector<LUTRAM_CASE>& cases)
    {
        for (const LUTRAM_CASE& c : cases) {
            for (int type : {AMBREL_LUTRAM, SORVANE_LUTRAM}) {
                SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
                sw_reset_for_tests();
                for (const char* name : c.switches_on) sw_set_bool(name, true);
                MEMORY memory = lutram(type);
                if (c.change) c.change(memory);
                const OUTCOME outcome = check(memory, type == AMBREL_LUTRAM ? 48 : 46);
                EXPECT_EQ(outcome.posted, type == AMBREL_LUTRAM ? c.ambrel : c.sorvane);
                EXPECT_EQ(outcome.legal, type == AMBREL_LUTRAM ? c.legal_62 : c.legal_106);
                EXPECT_TRUE(outcome.floated.empty());
            }
        }
    }
};

TEST_F(NewestLutramLegality, TheRules)
{
    const POSTED data_width_2 = p(14093, {WYS_LUTRAM_DATA_WIDTH, NAME});
    const POSTED too_big = p(14097, {NAME});
    const POSTED aw_lines = p(14314, {"Port A", NAME});
    // Notable traces: the disable switch passes even with every option removed. A last address of
    // 16 (17 words) is legal. A first bit number of 4294967295, the largest 32-bit unsigned value,
    // leaves no room for the data width and posts 14093. A VCC-tied byte enable posts nothing for
    // type 62 but warning 20941 for type 106, even with width 0, and both stay legal. SCLEAR
    // without the clear port fails only type 106.
    const std::vector<LUTRAM_CASE> cases = {
        {"baseline", nullptr, {}, {}},
        {"the disable switch, no parameters at all", [](MEMORY& m) { m.options.clear(); }, {}, {}, true, true,
         {"disable_kelt_lutram_legality_check"}},
        {"data width 2 even with logical width 2",
         [](MEMORY& m) { m.with({{WYS_LUTRAM_DATA_WIDTH, "2"}, {WYS_DV_EC_LOGICAL_RAM_WIDTH, "2"}}); },
         {data_width_2, too_big}, {data_width_2, too_big}, false, false},
        {"one word, one address line, depth 1",
         [](MEMORY& m) {
             m.with({{WYS_DV_EC_LOGICAL_RAM_DEPTH, "1"}, {WYS_DV_EC_LAST_ADDRESS, "0"}, {WYS_DV_EC_ADDRESS_WIDTH, "1"}});
             m.port(109, {SIG});
         },
         {}, {}},
        {"depth 16 with five address lines",
         [](MEMORY& m) { m.with({{WYS_DV_EC_LOGICAL_RAM_DEPTH, "16"}}); },
         {p(14107, {"Port A, Address", WYS_DV_EC_LOGICAL_RAM_DEPTH, NAME}), p(14093, {WYS_DV_EC_LAST_ADDRESS, NAME})},
         {p(14107, {"Port A, Address", WYS_DV_EC_LOGICAL_RAM_DEPTH, NAME}), p(14093, {WYS_DV_EC_LAST_ADDRESS, NAME})},
         false, false},
        {"address width 6 in the address-line family",
         [](MEMORY& m) { m.with({{WYS_DV_EC_ADDRESS_WIDTH, "6"}}); }, {aw_lines}, {aw_lines}, false, false},
        {"byte size 2", [](MEMORY& m) { m.with({{WYS_LUTRAM_BYTE_SIZE, "2"}}); },
         {p(14271, {NAME, WYS_DVN_EC_PORT_A_BYTE_SIZE, "2", "no larger than 1"})},
         {p(14271, {NAME, WYS_DVN_EC_PORT_A_BYTE_SIZE, "2", "no larger than 1"})}, false, false},
        {"byte size 1 with one byte enable",
         [](MEMORY& m) {
             m.with({{WYS_LUTRAM_BYTE_SIZE, "1"}, {WYS_LUTRAM_BYTEENA_WIDTH, "1"}});
             m.port(173, {SIG});
         },
         {}, {}},
        {"17 words", [](MEMORY& m) { m.with({{WYS_DV_EC_LAST_ADDRESS, "16"}}); }, {}, {}},
        {"first bit and data width beyond 32 bits",
         [](MEMORY& m) { m.with({{WYS_LUTRAM_FIRST_BIT_NUMBER, "4294967295"}}); },
         {p(14093, {WYS_LUTRAM_FIRST_BIT_NUMBER, NAME})}, {p(14093, {WYS_LUTRAM_FIRST_BIT_NUMBER, NAME})}, false,
         false},
        {"a VCC-tied byte enable: forced to 0, or corrected with 20941",
         [](MEMORY& m) {
             m.with({{WYS_LUTRAM_BYTEENA_WIDTH, "1"}});
             m.port(173, {VCC});
         },
         {}, {p(20941, {"Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH, NAME})}},
        {"a VCC-tied byte enable and width 0: corrected all the same",
         [](MEMORY& m) {
             m.with({{WYS_LUTRAM_BYTEENA_WIDTH, "0"}});
             m.port(173, {VCC});
         },
         {}, {p(20941, {"Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH, NAME})}},
        {"two used byte enables against width 1",
         [](MEMORY& m) {
             m.with({{WYS_LUTRAM_BYTEENA_WIDTH, "1"}});
             m.port(173, {SIG, SIG});
         },
         {p(14107, {"Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH, NAME}), p(14108, {"Port A", NAME})},
         {p(14107, {"Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH, NAME}), p(14108, {"Port A", NAME})},
         false, false},
        {"a used byte enable without its width", [](MEMORY& m) { m.port(173, {SIG}); },
         {p(14095, {WYS_LUTRAM_BYTEENA_WIDTH, NAME})}, {p(14095, {WYS_LUTRAM_BYTEENA_WIDTH, NAME})}, false, false},
        {"the synchronous clear needs the clear port only in the sorvane family",
         [](MEMORY& m) { m.with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, "SCLEAR"}}); }, {}, {p(14092, {"clr", NAME})},
         true, false},
        {"clear and clock without their ports, none with them",
         [](MEMORY& m) {
             m.with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, "clear"}, {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, "none"}});
             m.port(36, {SIG});
         },
         {p(14093, {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, NAME}), p(14092, {"clr", NAME})},
         {p(14093, {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, NAME}), p(14092, {"clr", NAME})}, false, false},
        {"old feed-through without a write port",
         [](MEMORY& m) {
             m.with({{WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, "OLD"}});
             m.port(8, {GND});
         },
         {p(14094, {WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, NAME})},
         {p(14094, {WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, NAME})}, false, false},
    };
    run(cases);
}

// Address width 6 trips the address-line rule (14314) for type 62 in families 48 and 15 and for
// type 106 in 46 and 26. In the other pairings it posts the consistency message 14106 instead, so
// the rule depends on both type and family.
TEST_F(NewestLutramLegality, TheFamiliesDiffer)
{
    struct CASE
    {
        int type;
        int family;
        std::vector<POSTED> expected;
    };
    const std::vector<POSTED> lines = {p(14314, {"Port A", NAME})};
    const std::vector<POSTED> consistency = {
        p(14106, {WYS_DV_EC_ADDRESS_WIDTH, std::string(WYS_DV_EC_FIRST_ADDRESS) + " and " + WYS_DV_EC_LAST_ADDRESS,
                  NAME})};
    const CASE cases[] = {
        {AMBREL_LUTRAM, 48, lines},         {AMBREL_LUTRAM, 15, lines},         {AMBREL_LUTRAM, 26, consistency},
        {AMBREL_LUTRAM, 46, consistency},   {SORVANE_LUTRAM, 46, lines},        {SORVANE_LUTRAM, 26, lines},
        {SORVANE_LUTRAM, 48, consistency},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " in family " + std::to_string(c.family));
        EXPECT_EQ(check(lutram(c.type).with({{WYS_DV_EC_ADDRESS_WIDTH, "6"}}), c.family).posted, c.expected);
    }
    // 33 words need six address lines, allowed outside the address-line families.
    for (int type : {AMBREL_LUTRAM, SORVANE_LUTRAM}) {
        MEMORY m = lutram(type).with(
            {{WYS_DV_EC_LOGICAL_RAM_DEPTH, "64"}, {WYS_DV_EC_LAST_ADDRESS, "32"}, {WYS_DV_EC_ADDRESS_WIDTH, "6"}});
        m.port(109, std::vector<TERM>(6, SIG));
        // In family 9 only the size message 14097 remains; six address lines raise no address-line
        // message there.
        EXPECT_EQ(check(m, 9).posted, (std::vector<POSTED>{p(14097, {NAME})}));
    }
}

TEST_F(NewestLutramLegality, ConnectivityOffLeavesOutExactlyThePortCountRules)
{
    for (int type : {AMBREL_LUTRAM, SORVANE_LUTRAM}) {
        SCOPED_TRACE(type);
        MEMORY m = lutram(type).with({{WYS_LUTRAM_BYTEENA_WIDTH, "1"}});
        // Four address terms, two data-in terms and two used byte enables against width 1 exceed
        // the port counts, giving the four 14107 messages and 14108 below.
        m.port(109, std::vector<TERM>(4, SIG)).port(83, {SIG, SIG}).port(173, {SIG, SIG});
        EXPECT_EQ(check(m, 9).posted,
                  (std::vector<POSTED>{p(14107, {"Port A, Address", WYS_DV_EC_LAST_ADDRESS, NAME}),
                                       p(14107, {"Port A, DataIn", WYS_LUTRAM_DATA_WIDTH, NAME}),
                                       p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, NAME}),
                                       p(14107, {"Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH, NAME}),
                                       p(14108, {"Port A", NAME})}));
        // With connectivity checking OFF, every one of those port-count messages disappears.
        m.with({{"CONNECTIVITY_CHECKING", "OFF"}});
        EXPECT_TRUE(check(m, 9).posted.empty());
        // The parameter rules stay.
        m.with({{WYS_LUTRAM_FIRST_BIT_NUMBER, std::nullopt}, {WYS_DV_EC_LOGICAL_RAM_DEPTH, "16"}});
        EXPECT_EQ(check(m, 9).posted, (std::vector<POSTED>{p(14093, {WYS_DV_EC_LAST_ADDRESS, NAME}),
                                                          p(14095, {WYS_LUTRAM_FIRST_BIT_NUMBER, NAME})}));
        // Any value other than OFF, "maybe" here, keeps the checking on. The port-count messages
        // return, mixed in with the parameter rules.
        m.with({{"CONNECTIVITY_CHECKING", "maybe"}});
        EXPECT_EQ(check(m, 9).ids(), (std::vector<std::uint32_t>{14093, 14107, 14095, 14107, 14107, 14108}));
    }
}

TEST_F(NewestLutramLegality, TheSuppressedWarningStillCorrectsTheWidth)
{
    // Suppressing 20941 hides the warning while the memory stays legal. The suppression is undone
    // at the end because the default index is shared with later tests.
    MSG_INDEX::get_default_index().set_suppressed(20941);
    MEMORY m = lutram(SORVANE_LUTRAM).with({{WYS_LUTRAM_BYTEENA_WIDTH, "1"}});
    m.port(173, {VCC});
    const OUTCOME outcome = check(m, 46);
    EXPECT_TRUE(outcome.posted.empty());
    EXPECT_TRUE(outcome.legal);
    MSG_INDEX::get_default_index().set_suppressed(20941, false);
}

TEST_F(NewestLutramLegality, ByteSizeIsLookedUpWithModeFiveAndTheClearTextIsNoFormat)
{
    MEMORY m = lutram(AMBREL_LUTRAM).with({{WYS_LUTRAM_BYTE_SIZE, "1"}});
    // A clear value full of format specifiers comes back verbatim in the debug text, so it is
    // printed as plain text rather than used as a format.
    m.with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, "%s%d%%"}});
    HDB_PARAMETER::reset_for_tests();
    msg_debug_clear();
    EXPECT_TRUE(check(m, 48).legal);
    // Byte size is looked up once, and with lookup mode 5.
    EXPECT_EQ(HDB_PARAMETER::get_lookup_count(5), 1u);
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{"%s%d%%"}));

    // With the disable switch on, even data width 9 passes.
    sw_set_bool("disable_kelt_lutram_legality_check", true);
    EXPECT_TRUE(check(lutram(SORVANE_LUTRAM).with({{WYS_LUTRAM_DATA_WIDTH, "9"}}), 46).legal);
    sw_reset_read_counts();
    check(lutram(SORVANE_LUTRAM), 46);
    check(lutram(AMBREL_LUTRAM), 48);
    // The disable switch is read anew on each visit, so two checks count two reads.
    EXPECT_EQ(sw_read_count("disable_kelt_lutram_legality_check"), 2u);  // on every visit
    EXPECT_INTERNAL_ERROR_TEXT(legality().visit_ambrel_lutram(nullptr), "wys != 0");
    EXPECT_INTERNAL_ERROR_TEXT(legality().visit_sorvane_lutram(nullptr), "wys != 0");
}

TEST_F(NewestLutramLegality, LiveByteEnablesCountGndWhateverTheIndex)
{
    // Literal indexes 0 to 4: driven, GND, VCC, VCC, open; one term of another port.
    GNX_KELT_WYSIWYG* atom = loaded(SORVANE_LUTRAM, {173, 173, 173, 173, 173, 83}, {});
    GNX_KELT_OTERM* driver = loaded(3, {}, {0})->get_output_term(0);
    atom->get_input_term(0)->insert_fanin(driver);
    atom->get_input_term(1)->set_gnd();
    atom->get_input_term(2)->set_vcc();
    atom->get_input_term(3)->set_vcc();
    atom->get_input_term(5)->set_gnd();
    // The span also holds the term of port 83, so both counters must filter by port type.
    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    struct CASE
    {
        std::uint32_t width;
        unsigned live;
        unsigned used;
    };
    // Going by the table, driven and GND terms of port 173 count as live at any index, while a VCC
    // term counts only below the width. For example, width 0 or 1 gives live 2 (terms 0 and 1),
    // and width 3 adds the VCC term 2 for 3. Used counts the driven term at any index and tied
    // terms only below the width: width 1 gives 1, width 2 gives 2. The open term 4 never counts,
    // so width 9 stops at 4.
    for (const CASE c : {CASE{0, 2, 1}, CASE{1, 2, 1}, CASE{2, 2, 2}, CASE{3, 3, 3}, CASE{4, 4, 4}, CASE{9, 4, 4}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(gnx_kelt_count_live_iterms_of_port_type(terms, {173, c.width}), c.live);
        EXPECT_EQ(gnx_kelt_count_used_iterms_of_port_type(terms, {173, c.width}), c.used);
    }
}

}  // namespace
}  // namespace newest_lutram_legality_tests
