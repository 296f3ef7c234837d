// Processing of the newest families' LUT-RAMs (types 62 and 106): logical
// names by the parent scheme, byte enables, contents registered in both
// namespaces, RAM flags, and the per-type switch caches.

#include "gnx_ram_process_fixture.h"

#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_wys_factory.h"

#include <orvo_files/fio_path.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_switches/sw_switches.h>

#include <optional>

namespace newest_lutram_process_tests {
namespace {

// AMBREL and SORVANE are the two LUT-RAM types that every loop over NEWEST runs. Where a case
// holds one value per type, AMBREL takes the "_62" column and SORVANE the "_106" one.
constexpr int AMBREL = gnx_test::AMBREL_LUTRAM_TYPE;
constexpr int SORVANE = gnx_test::SORVANE_LUTRAM_TYPE;
constexpr int NEWEST[] = {AMBREL, SORVANE};

// Builds the expected 89-character RAM-flag text: every character '0' except index 88 - f for each
// listed flag f, so flag 0 is the last character and flag 88 the first. For example,
// flag_text({2}) puts its only '1' third from the right. A flag above 88 or below 0 would index
// outside the string.
std::string flag_text(std::initializer_list<int> flags)
{
    std::string text(89, '0');
    for (int f : flags) text[std::size_t(88 - f)] = '1';
    return text;
}

class NewestLutramProcess : public RamProcessFixture
{
protected:
    // Makes a memory atom of the given type, with the integer-keyed parameters given as strings.
    // The default path "top|u|lr" puts the instance under "top|u", which is the parent the
    // logical-name test inspects.
    GNX_KELT_WYSIWYG_GENERIC* lutram(int type, const std::map<int, std::string>& params = {},
                                     const char* path = "top|u|lr")
    {
        return memory(type, path, params);
    }
    // Clearing the first-use caches after setting the switch makes the next visit read the new
    // value. Without it, a type that cached an earlier value would keep using that value.
    static void set_switch(const char* name, bool on)
    {
        sw_set_bool(name, on);
        sw_clear_first_use_caches();  // read once per process: the next visit reads again
    }
    // Keeps only the debug lines of one visit, recognised by the
    // "GNX_KELT_WYS_PROCESS_PARAM_IMPL::<visit> L" prefix, and returns the text after the first ":
    // ". Expectations can then compare the message bodies without the location part that comes
    // before them.
    static std::vector<std::string> lines_after_prefix(const char* visit)
    {
        std::vector<std::string> rest;
        const std::string prefix = std::string("GNX_KELT_WYS_PROCESS_PARAM_IMPL::") + visit + " L";
        for (const std::string& line : debug_texts()) {
            if (line.compare(0, prefix.size(), prefix) != 0) continue;
            rest.push_back(line.substr(line.find(": ") + 2));
        }
        return rest;
    }
};

// Parameter 7388 carries the logical name, and 7389 receives the id of the child of "top|u" made
// for it. The child is the text after the last ':' ("a:b|c:mem1" gives mem1); a name with no ':'
// is used whole. A name that ends in ':' or is empty makes no child and leaves the preset -5 in
// 7389.
TEST_F(NewestLutramProcess, LogicalNamesByTheParentScheme)
{
    struct CASE
    {
        const char* name;
        const char* child;  // expected child of top|u, none when null
    };
    const CASE cases[] = {
        {"a:b|c:mem1", "mem1"},
        {"mem2", "mem2"},
        {"x|y:", nullptr},
        {"", nullptr},
    };
    for (int type : NEWEST) {
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " " + c.name);
            HDB_INSTANCE_NAME* parent = name("top|u");
            // The child count is taken before processing so the no-child cases can prove that
            // nothing was added to top|u.
            const std::size_t children_before = parent->get_children().size();
            GNX_KELT_WYSIWYG_GENERIC* lr = lutram(type, {{7388, c.name}, {7389, "-5"}});
            msg_debug_clear();
            EXPECT_TRUE(process(lr));
            if (c.child == nullptr) {
                EXPECT_EQ(number(lr, 7389), -5);
                EXPECT_EQ(parent->get_children().size(), children_before);
                continue;
            }
            HDB_INSTANCE_NAME* child = parent->find_in_children(c.child, 1);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(number(lr, 7389), int(child->get_id()));
            // Each child made from a logical name is expected to carry both flags 0x20 and
            // 0x80000.
            EXPECT_TRUE(child->test_flag(0x20));
            EXPECT_TRUE(child->test_flag(0x80000));
        }
    }
    // An existing child is found, not made again, and gets the flags.
    HDB_INSTANCE_NAME* existing = name("top|u|known");
    EXPECT_FALSE(existing->test_flag(0x80000));
    GNX_KELT_WYSIWYG_GENERIC* lr = lutram(SORVANE, {{7388, "design:known"}});
    EXPECT_TRUE(process(lr));
    EXPECT_EQ(number(lr, 7389), int(existing->get_id()));
    EXPECT_TRUE(existing->test_flag(0x80000));

    // While synthesis is marked as running in parallel, a logical name raises an internal error
    // and creates no child. The mode is cleared right after so that later processing runs in the
    // serial mode again.
    gnx_kelt_set_synthesis_running_in_parallel();
    GNX_KELT_WYSIWYG_GENERIC* parallel = lutram(AMBREL, {{7388, "mem_parallel"}});
    EXPECT_INTERNAL_ERROR_TEXT(process(parallel), "Hopefully this doesn't need to run in parallel");
    gnx_kelt_clear_synthesis_running_in_parallel();
    EXPECT_EQ(name("top|u")->find_in_children("mem_parallel", 1), nullptr);
}

// Parameter 1112 is preset to 7 and overwritten by processing; each tie in terms becomes one
// unordered input on port 173. Reading the table: "driven and GND" gives 2 and keeps both ports on
// either type. "one GND" with the remove switch on gives 0 on both types, but only type 62 drops
// the port. "driven and VCC" leaves type 62 one port and a width of 0.
TEST_F(NewestLutramProcess, ByteEnables)
{
    using enum INPUT_TIE;
    struct CASE
    {
        const char* what;
        std::vector<INPUT_TIE> terms;
        bool remove_gnd;
        int width_62, left_62;
        int width_106;
    };
    const CASE cases[] = {
        {"none", {}, false, 0, 0, 0},
        {"one VCC", {VCC}, false, 0, 0, 1},
        {"one GND", {GND}, false, 1, 1, 1},
        {"one GND, removed by the switch", {GND}, true, 0, 0, 0},
        {"two VCC", {VCC, VCC}, false, 0, 0, 2},
        {"driven and VCC: the width still goes to 0", {DRIVEN, VCC}, false, 0, 1, 1},
        {"driven and GND", {DRIVEN, GND}, false, 2, 2, 2},
    };
    for (int type : NEWEST) {
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " " + c.what);
            // The switch is set per case because each visit caches it; set_switch clears that
            // cache, so a case with remove_gnd off is not affected by an earlier case that turned
            // it on.
            set_switch("gnx_kelt_lutram_remove_gnd", c.remove_gnd);
            GNX_KELT_WYSIWYG_GENERIC* lr = lutram(type, {{1112, "7"}});
            for (INPUT_TIE t : c.terms) unordered_input(lr, 173, t);
            EXPECT_TRUE(process(lr));
            EXPECT_EQ(number(lr, 1112), type == AMBREL ? c.width_62 : c.width_106);
            // Type 62 is expected to keep only the left_62 ports, while type 106 keeps every port
            // it was given.
            EXPECT_EQ(inputs_of(lr, 173), type == AMBREL ? unsigned(c.left_62) : unsigned(c.terms.size()));
        }
    }
}

TEST_F(NewestLutramProcess, ContentsFromAFileAreRegisteredInBothNamespaces)
{
    // The file holds 32 one-bit words starting 1, 0, 1, 1. The values given for 7283 and 7386 (31
    // and 32) reappear in the reader call as last_address and logical_depth.
    const std::string file = mif("lr.mif", 1, 32, {1, 0, 1, 1});
    // The schema is set on the parent "top|u", not on the atom's own name. The expectation that
    // call.location equals it shows that the message location comes from the parent.
    MSG_LOCATION_SCHEMA parent_schema{"top.v:7"};
    name("top|u")->set_msg_location_schema(&parent_schema);
    for (int type : NEWEST) {
        SCOPED_TRACE(type);
        GNX_KELT_WYSIWYG_GENERIC* lr = lutram(type, {{7781, file}, {3068, "0"}, {7283, "31"}, {2445, "1"},
                                                     {3069, "0"}, {7386, "32"}, {7390, "1"}});
        EXPECT_TRUE(process(lr));
        const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
        EXPECT_EQ(call.file_name, file);
        EXPECT_EQ(call.project_dir, "");
        EXPECT_EQ(call.last_address, 31u);
        EXPECT_EQ(call.logical_depth, 32u);
        EXPECT_EQ(call.logical_width, 1u);
        EXPECT_EQ(call.iname, nullptr);
        EXPECT_EQ(call.location, &parent_schema);
        EXPECT_EQ(call.name_space, hdb_get_global_namespace());
        EXPECT_EQ(call.data_width, 1u);
        EXPECT_EQ(call.interleave_width, 1u);
        EXPECT_EQ(call.interleave_offset, 1u);
        EXPECT_FALSE(call.interleaved);
        EXPECT_FALSE(call.flag);
        // Word 0 is the rightmost character: addresses 3, 2, 1, 0 hold 1, 1, 0, 1, giving "1101"
        // after 28 zeros for words 4 to 31.
        EXPECT_EQ(text(lr, 2235), std::string(28, '0') + "1101");  // 32 words of 1 bit, highest first
        // Flag 2 is set only when contents were read from a file; in the no-file test below the
        // flags stay all '0'.
        EXPECT_EQ(text(lr, 11537), flag_text({2}));
        EXPECT_EQ(text(lr, 7781), file);  // the full path is not written back
        const HDB_SOURCE_FILE* current = hdb_get_global_namespace()->find_source_file(file.c_str());
        ASSERT_NE(current, nullptr);
        // The file is recorded in the global namespace with flag 10 set, and a record must also
        // exist in m_flat: this is the "both namespaces" in the test name.
        EXPECT_TRUE(current->test_flag(10));
        EXPECT_NE(m_flat.find_source_file(file.c_str()), nullptr);
    }
}

// Without parameter 7781 the file parameter reads as WYS_DV_NONE and the reader call count does
// not change. The contents stay 32 zeros (addresses 0 to 31), and no source file is recorded under
// that name.
TEST_F(NewestLutramProcess, NoFileReadsAndRegistersNothing)
{
    for (int type : NEWEST) {
        SCOPED_TRACE(type);
        GNX_KELT_WYSIWYG_GENERIC* lr = lutram(type, {{3068, "0"}, {7283, "31"}, {2445, "1"}});
        const std::uint64_t calls = gnx_set_ram_content_call_count();
        EXPECT_TRUE(process(lr));
        EXPECT_EQ(text(lr, 7781), WYS_DV_NONE);
        EXPECT_EQ(gnx_set_ram_content_call_count(), calls);
        EXPECT_EQ(text(lr, 2235), std::string(32, '0'));
        EXPECT_EQ(text(lr, 11537), flag_text({}));
        EXPECT_EQ(m_flat.find_source_file(WYS_DV_NONE), nullptr);
    }
}

// Parameter 11332 is the clock name and 11331 the clear name; cases with a value missing leave
// that parameter unset. The two types differ only in the clear: "sclear" sets flag 21 on type 62
// but 22 on type 106, and "clear0" sets 21 on type 62 and nothing on type 106.
TEST_F(NewestLutramProcess, RamFlagsAlways89Characters)
{
    struct CASE
    {
        std::optional<std::string> clock, clear;
        std::initializer_list<int> flags_62, flags_106;
    };
    const CASE cases[] = {
        {std::nullopt, std::nullopt, {}, {}},
        {"clock1", "CLEAR", {9, 21}, {9, 21}},
        {std::nullopt, "sclear", {21}, {22}},
        {std::nullopt, "clear0", {21}, {}},
    };
    for (const CASE& c : cases) {
        for (int type : NEWEST) {
            // The trace uses only the clear value, because that is what tells the cases apart.
            SCOPED_TRACE(std::to_string(type) + " " + c.clear.value_or("-"));
            std::map<int, std::string> params;
            if (c.clock) params[11332] = *c.clock;
            if (c.clear) params[11331] = *c.clear;
            GNX_KELT_WYSIWYG_GENERIC* lr = lutram(type, params);
            EXPECT_TRUE(process(lr));
            EXPECT_EQ(text(lr, 11537), flag_text(type == AMBREL ? c.flags_62 : c.flags_106));
        }
    }
}

// The debug switch is on and read counts are reset before the first visit. The type 62 atom gets
// one VCC-tied byte enable, so its lines show one connected port, none live or GND, a width of 0
// and the removal of that port.
TEST_F(NewestLutramProcess, DebugLinesAndOneSwitchCachePerType)
{
    set_switch("gnx_kelt_lutram_debug", true);
    sw_reset_read_counts();
    GNX_KELT_WYSIWYG_GENERIC* ambrel = lutram(AMBREL, {}, "top|u|a");
    ambrel->insert_unordered_fanin_term(ambrel->create_input_term(DB_INPUT_PORT_TYPE(173)))->set_vcc();
    msg_debug_clear();
    EXPECT_TRUE(process(ambrel));
    const std::string port = dsym_enum_to_symbol_text(DB_INPUT_PORT_TYPE(173));
    EXPECT_EQ(lines_after_prefix("visit_ambrel_lutram"),
              (std::vector<std::string>{"byte_ena_mask_wys_connected_port_count = 1",
                                        "byte_ena_mask_live_or_gnd_connected_port_count = 0",
                                        "set WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM to "
                                        "byte_ena_mask_live_or_gnd_connected_port_count = 0",
                                        "i = 0, [0].Port Type = " + port,
                                        "i = 0, [0].Port Type = " + port + ", remove_unordered_fanin_term",
                                        "set WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM to 0"}));

    // Type 62 keeps what it read; type 106 reads on its own first visit.
    sw_set_bool("gnx_kelt_lutram_debug", false);
    msg_debug_clear();
    // The switch was changed without clearing the caches, so the type 62 visit still uses its
    // cached "on" and prints. This time the atom has no byte-enable ports, so both counts are 0.
    EXPECT_TRUE(process(lutram(AMBREL, {}, "top|u|b")));
    EXPECT_EQ(lines_after_prefix("visit_ambrel_lutram"),
              (std::vector<std::string>{"byte_ena_mask_wys_connected_port_count = 0",
                                        "byte_ena_mask_live_or_gnd_connected_port_count = 0",
                                        "set WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM to 0"}));
    msg_debug_clear();
    // Type 106 has not been visited yet, so it reads the switch now, sees "off" and prints no
    // lines.
    EXPECT_TRUE(process(lutram(SORVANE, {}, "top|u|c")));
    EXPECT_TRUE(lines_after_prefix("visit_sorvane_lutram").empty());
    // Each of the two types read each switch exactly once since the reset, which gives two reads
    // per switch.
    EXPECT_EQ(sw_read_count("gnx_kelt_lutram_debug"), 2u);
    EXPECT_EQ(sw_read_count("gnx_kelt_lutram_remove_gnd"), 2u);

    // The caches are cleared so that type 106 reads "on" again. Its 1112 preset of 3 shows up as
    // byte_ena_mask_user_setting = 3, and no removal line follows because type 106 keeps the VCC
    // port.
    sw_set_bool("gnx_kelt_lutram_debug", true);
    sw_clear_first_use_caches();
    GNX_KELT_WYSIWYG_GENERIC* sorvane = lutram(SORVANE, {{1112, "3"}}, "top|u|d");
    sorvane->insert_unordered_fanin_term(sorvane->create_input_term(DB_INPUT_PORT_TYPE(173)))->set_vcc();
    msg_debug_clear();
    EXPECT_TRUE(process(sorvane));
    EXPECT_EQ(lines_after_prefix("visit_sorvane_lutram"),
              (std::vector<std::string>{"byte_ena_mask_wys_connected_port_count = 1",
                                        "byte_ena_mask_live_or_gnd_connected_port_count = 0",
                                        "byte_ena_mask_vcc_port_count = 1", "byte_ena_mask_user_setting = 3",
                                        "set WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM to "
                                        "byte_ena_mask_live_or_gnd_connected_port_count = 0",
                                        "i = 0, [0].Port Type = " + port}));
}

TEST_F(NewestLutramProcess, SoundFormsAndInternalErrors)
{
    // Not a parameter-holding atom: left alone, the result cleared, a debug line.
    GNX_KELT_WYSIWYG* plain = plain_atom(AMBREL, "top|u|plain");
    msg_debug_clear();
    // A plain (non-generic) atom makes process return false and leaves exactly one debug line.
    EXPECT_FALSE(process(plain));
    ASSERT_EQ(debug_texts().size(), 1u);
    EXPECT_NE(debug_texts()[0].find("not a generic atom"), std::string::npos);

    // A reversed slice: the reader is not called, the file registered as unread.
    const std::uint64_t calls = gnx_set_ram_content_call_count();
    // The first address (9) is above the last (3). The reader must not be called, the contents are
    // left empty and flag 2 is clear, yet "rev.mif" is still recorded in both namespaces with flag
    // 10 clear.
    GNX_KELT_WYSIWYG_GENERIC* reversed =
        lutram(SORVANE, {{7781, "rev.mif"}, {3068, "9"}, {7283, "3"}, {2445, "1"}}, "top|u|rev");
    msg_debug_clear();
    EXPECT_TRUE(process(reversed));
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);
    EXPECT_EQ(text(reversed, 2235), "");
    EXPECT_EQ(text(reversed, 11537), flag_text({}));
    const HDB_SOURCE_FILE* record = hdb_get_global_namespace()->find_source_file("rev.mif");
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->test_flag(10));
    EXPECT_NE(m_flat.find_source_file("rev.mif"), nullptr);
    EXPECT_EQ(debug_texts().size(), 3u);  // the slice, and one per record made

    // Without an instance name: no options, no message location; a logical
    // name stops in the child helper's own error for the missing parent.
    GNX_KELT_WYSIWYG_GENERIC* anonymous = generic(SORVANE, nullptr);
    anonymous->set_param_str(WYS_PARAM_TYPE(7781), "anon.mif");
    anonymous->set_param_int(WYS_PARAM_TYPE(7283), 1);
    anonymous->set_param_int(WYS_PARAM_TYPE(2445), 1);
    EXPECT_TRUE(process(anonymous));
    EXPECT_EQ(gnx_set_ram_content_last_call().location, nullptr);
    anonymous->set_param_str(WYS_PARAM_TYPE(7388), "mem");
    EXPECT_INTERNAL_ERROR_TEXT(process(anonymous), "parent");

    // Each visit asserts on a null atom, and the two visits use different assertion texts, which
    // is why the expectations differ.
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_ambrel_lutram(nullptr), "wys != 0");
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_sorvane_lutram(nullptr), "kelt_wysiwyg != 0");
}

TEST_F(NewestLutramProcess, TheWholeRoadFromTheFactory)
{
    // Defines the type under its debug name and builds the atom through the factory from a named
    // instance with string options; adopt takes ownership of it. Ports 83, 109 (five times), 35
    // and 8 are driven from output 0 of a loaded type-3 atom, and port 173 is tied to VCC.
    auto made = [this](int type, const char* path, const std::map<std::string, std::string>& options) {
        define(DBS_TRANSLATOR().get_debug_string_name(GNX_WYSIWYG_TYPE(type)), 0, 0);
        GNX_KELT_WYSIWYG* atom = adopt(
            GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(type), named(path, options), FIO_PATH()));
        GNX_KELT_OTERM* driver = loaded(3, {}, {0})->get_output_term(0);
        for (int port : {83, 109, 109, 109, 109, 109, 35, 8})
            atom->insert_unordered_fanin_term(atom->create_input_term(DB_INPUT_PORT_TYPE(port)))->insert_fanin(driver);
        atom->insert_unordered_fanin_term(atom->create_input_term(DB_INPUT_PORT_TYPE(173)))->set_vcc();
        return atom;
    };
    const std::map<std::string, std::string> legal = {
        {WYS_DV_EC_LOGICAL_RAM_NAME, "core:mem"}, {WYS_DV_EC_LOGICAL_RAM_DEPTH, "32"},
        {WYS_DV_EC_LOGICAL_RAM_WIDTH, "1"},       {WYS_DV_EC_FIRST_ADDRESS, "0"},
        {WYS_DV_EC_LAST_ADDRESS, "31"},          {WYS_LUTRAM_DATA_WIDTH, "1"},
        {WYS_LUTRAM_FIRST_BIT_NUMBER, "0"},      {WYS_DV_EC_ADDRESS_WIDTH, "5"},
        {WYS_LUTRAM_BYTEENA_WIDTH, "1"},
    };
    // Clears the message log so that each call's message ids can be checked alone. It then runs
    // the full check-and-process entry point with the fixture schema, the global namespace, m_flat
    // and the given family.
    auto entry = [this](GNX_KELT_WYSIWYG* atom, int family) {
        msg_log_clear();
        return gnx_kelt_check_and_process_wysiwyg_parameters(atom, &m_schema, DEV_FAMILY_ENUM(family),
                                                             hdb_get_global_namespace(), &m_flat, false, true);
    };

    // Type 106: the width corrected with a warning, the byte enable kept and counted.
    auto* sorvane = made(SORVANE, "top|w|s", legal)->cast_to_wysiwyg_generic();
    ASSERT_NE(sorvane, nullptr);
    EXPECT_TRUE(entry(sorvane, 46));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{20941}));
    EXPECT_EQ(number(sorvane, 7389), int(name("top|w")->find_in_children("mem", 1)->get_id()));
    EXPECT_EQ(number(sorvane, 1112), 1);
    EXPECT_EQ(inputs_of(sorvane, 173), 1u);
    EXPECT_EQ(text(sorvane, 2235), std::string(32, '0'));

    // Type 62: the constant byte enable removed.
    auto* ambrel = made(AMBREL, "top|w|a", legal)->cast_to_wysiwyg_generic();
    EXPECT_TRUE(entry(ambrel, 48));
    EXPECT_TRUE(gnx_test::message_ids().empty());
    EXPECT_EQ(number(ambrel, 1112), 0);
    EXPECT_EQ(inputs_of(ambrel, 173), 0u);

    // An illegal one stops before processing.
    std::map<std::string, std::string> wide = legal;
    // A data width of 2 fails the check with three reports (two 14093 and one 14097). Port 173
    // still has its input, which shows that processing never ran.
    wide[WYS_LUTRAM_DATA_WIDTH] = "2";
    auto* illegal = made(AMBREL, "top|w|i", wide)->cast_to_wysiwyg_generic();
    EXPECT_FALSE(entry(illegal, 48));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14093, 14093, 14097}));  // width, first bit, size
    EXPECT_EQ(inputs_of(illegal, 173), 1u);
}

}  // namespace
}  // namespace newest_lutram_process_tests
