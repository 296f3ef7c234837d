// Memory contents and logical RAM names of the block memories: MEM_INIT
// parameters, the content file and its source-file record, the summaries
// gathered across atoms, and the two ways a logical RAM name is resolved.

#include "gnx_kelt_design_context.h"
#include "gnx_ram_process_fixture.h"

#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_instance_helpers.h"

#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_switches/sw_switches.h>

namespace {


class RamContents : public RamProcessFixture
{
protected:
    // A RAM of type 63, 4 addresses of 4 bits, with these options besides.
    GNX_KELT_WYSIWYG_RAM_BLOCK* small_ram(const char* path, std::map<std::string, std::string> options)
    {
        // emplace keeps any value the caller already gave for these keys; last address 3 with data
        // width 4 gives the 16 content bits every expected string below holds.
        options.emplace(WYS_DVN_EC_PORT_A_LAST_ADDRESS, "3");
        options.emplace(WYS_DVN_EC_PORT_A_DATA_WIDTH, "4");
        return ram(63, path, options);
    }
    static HDB_SOURCE_FILE* source_file(HDB_NAMESPACE* ns, const std::string& name)
    {
        // Looks a content file's record up by name in the given namespace, so the tests can
        // compare the global and flat namespaces.
        return ns->find_source_file(name.c_str());
    }
};

TEST_F(RamContents, MemInitParameters)
{
    // Worked cases: 20'hFFFFF gives 20 bits for 16, so 14322 posts 16 and 20 and only 16 ones are
    // kept; 12'hFFF gives 12 bits, so 14323 posts 16 and 12 and four bits stay zero; mem_init0
    // with an x is skipped and mem_init1 alone fills index 0; a file option of UNUSED makes
    // mem_init0 read nothing.
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> options;
        std::string content;  // highest index first; "" when nothing is read
        int warning;          // 0, 14322 or 14323
        // Warning arguments: the bits the RAM holds, then the bits the parameter gave, e.g. 16 and
        // 20.
        std::vector<std::string> warning_args;
    } cases[] = {
        // Index 0 first; bit 5 (address 1, data bit 1) at index 5; bit 8 at index 2.
        {"bit_planes",
         {{"mem_init0", "8'b00100001"}, {"mem_init1", "8'b00000001"}},
         "0000000000100101",
         0,
         {}},
        {"index_0_absent", {{"mem_init1", "8'b11111111"}}, "", 0, {}},
        {"more_bits", {{"mem_init0", "20'hFFFFF"}}, "1111111111111111", 14322, {"16", "20"}},
        {"fewer_bits", {{"mem_init0", "12'hFFF"}}, "0111011101110111", 14323, {"16", "12"}},
        {"illegal_digit_skipped", {{"mem_init0", "4'b10x1"}, {"mem_init1", "16'h0001"}}, "0000000000000001", 0, {}},
        {"unused_file", {{WYS_DV_EC_FILE, "UNUSED"}, {"mem_init0", "16'hFFFF"}}, "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msg_log_clear();
        std::map<std::string, std::string> options = c.options;
        // Every case runs as a ROM, so a case that reads nothing is also gathered into the 14087
        // summary below.
        options[WYS_DV_OPERATION_MODE] = "rom";
        // Each case gets its own path top|<name>, which the summary sub-messages report.
        GNX_KELT_WYSIWYG_RAM_BLOCK* r = small_ram((std::string("top|") + c.name).c_str(), options);
        EXPECT_TRUE(process(r));
        // A case that reads nothing still leaves 16 zero bits rather than empty contents.
        const std::string expected = c.content.empty() ? std::string(16, '0') : c.content;
        EXPECT_EQ(r->get_content().to_bit_string(), expected);
        // Flag 2 on port A is set exactly when some contents were read.
        EXPECT_EQ(r->ram_mode_is(GNX_RAM_FLAG_ENUM(2), A), !c.content.empty());
        // At most one size warning per case, and none when the sizes match.
        EXPECT_EQ(gnx_test::count_messages(14322) + gnx_test::count_messages(14323), c.warning ? 1u : 0u);
        if (c.warning != 0) {
            const auto warning = gnx_test::find_message(c.warning);
            ASSERT_TRUE(warning);
            EXPECT_TRUE(warning->is_critical_warning());
            EXPECT_EQ(args_of(*warning), c.warning_args);
            EXPECT_FALSE(warning->locations.empty());
        }
    }
    // Posts the summaries gathered over all six cases: one 14324 sub-message per RAM that read
    // MEM_INIT and one 14087 sub-message per ROM left empty, index_0_absent first.
    gnx_post_proc_param_msg();
    // Four RAMs read MEM_INIT; two ROMs got nothing.
    const auto info = gnx_test::find_message(14324);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sub_messages.size(), 4u);
    const auto error = gnx_test::find_message(14087);
    ASSERT_TRUE(error);
    ASSERT_EQ(error->sub_messages.size(), 2u);
    EXPECT_EQ(args_of(error->sub_messages[0]), std::vector<std::string>{"top|index_0_absent"});
}

TEST_F(RamContents, IgnoreSwitchesAndTheirReads)
{
    // With both ignore switches on, a ROM with mem_init0 keeps all-zero contents and neither
    // summary is posted.
    sw_set_bool("gnx_kelt_ignore_mem_init", true);
    sw_set_bool("gnx_ignore_error_for_rom_missing_mif", true);
    GNX_KELT_WYSIWYG_RAM_BLOCK* r =
        small_ram("top|r", {{WYS_DV_OPERATION_MODE, "rom"}, {"mem_init0", "16'hFFFF"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* f = small_ram("top|f", {{WYS_DV_EC_FILE, "absent.mif"}});
    // Counts only the reads made while processing, not while building.
    sw_reset_read_counts();
    process(r);
    process(f);
    EXPECT_EQ(r->get_content().to_bit_string(), std::string(16, '0'));
    // The missing-file switch is read once per atom, f included though it is not a ROM, while the
    // MEM_INIT switch is read only for r, which has no file.
    EXPECT_EQ(sw_read_count("gnx_ignore_error_for_rom_missing_mif"), 2u);
    EXPECT_EQ(sw_read_count("gnx_kelt_ignore_mem_init"), 1u);  // only without a file
    gnx_post_proc_param_msg();
    EXPECT_EQ(gnx_test::count_messages(14324), 0u);
    EXPECT_EQ(gnx_test::count_messages(14087), 0u);
}

TEST_F(RamContents, SummariesArePostedOnceInOrder)
{
    // Two ROMs without contents feed 14087, and the RAM with mem_init0 below feeds 14324.
    for (const char* path : {"top|a", "top|b"})
        process(small_ram(path, {{WYS_DV_OPERATION_MODE, "rom"}}));
    process(small_ram("top|c", {{"mem_init0", "16'h1234"}}));
    gnx_post_proc_param_msg();
    // The error summary is posted before the info summary.
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14087, 14324}));
    EXPECT_EQ(gnx_test::find_message(14087)->sub_messages.size(), 2u);
    // Posting empties the pending summary, so the second call adds no message.
    EXPECT_EQ(gnx_kelt_wys_mem_init_summary_msg(), nullptr);
    gnx_post_proc_param_msg();
    EXPECT_EQ(gnx_test::message_ids().size(), 2u);
}

TEST_F(RamContents, SuppressedSummaryTakesItsSubMessages)
{
    // With 14324 suppressed, posting drops the summary together with the sub-messages both RAMs
    // gathered and leaves no pending summary behind.
    MSG_INDEX::get_default_index().set_suppressed(14324);
    process(small_ram("top|c", {{"mem_init0", "16'h1234"}}));
    process(small_ram("top|d", {{"mem_init0", "16'h1234"}}));
    gnx_post_proc_param_msg();
    // Restores the index so 14324 is not suppressed for later tests.
    MSG_INDEX::get_default_index().set_suppressed(14324, false);
    EXPECT_EQ(gnx_test::count_messages(14324), 0u);
    EXPECT_EQ(gnx_kelt_wys_mem_init_summary_msg(), nullptr);
}

TEST_F(RamContents, ReaderArgumentsPerType)
{
    // Fixes the clock so the source-file record gets a known time stamp; reset to 0 at the end.
    flow_set_time_for_tests(1700000000);
    const std::string file = mif("ram.mif", 4, 8, {1, 2, 3, 4, 5, 6, 7, 8});
    const std::map<std::string, std::string> options = {
        {WYS_DV_EC_FILE, file},
        {WYS_DV_OPERATION_MODE, "dual_port"},
        {WYS_DVN_EC_FILE_LAYOUT, "port_b"},
        {WYS_DVN_EC_PORT_B_FIRST_ADDRESS, "2"},
        {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "5"},
        {WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, "1"},
        {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "8"},
        {WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, "4"},
        {WYS_DVN_EC_PORT_B_DATA_WIDTH, "2"},
        {WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "3"},
        {WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, "2"},
        {WYS_DV_EC_LOGICAL_RAM_NAME, "mem"},
    };
    MSG_LOCATION_SCHEMA parent_schema{"top.v:1"};
    named("top")->set_msg_location_schema(&parent_schema);
    // The same options go to each type; only the location handed to the reader differs.
    for (int type : {43, 63, 105}) {
        SCOPED_TRACE(type);
        GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(type, ("top|r" + std::to_string(type)).c_str(), options);
        EXPECT_TRUE(process(r));
        // Arguments of the most recent call to the content reader.
        const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
        EXPECT_EQ(call.project_dir, "");
        EXPECT_EQ(call.file_name, file);
        EXPECT_EQ(call.first_address, 2u);
        EXPECT_EQ(call.last_address, 5u);
        EXPECT_EQ(call.first_bit_number, 1u);
        EXPECT_EQ(call.logical_depth, 8u);
        EXPECT_EQ(call.logical_width, 4u);
        EXPECT_EQ(call.iname, r->get_logical_name(A));
        EXPECT_NE(call.iname, nullptr);
        // Type 43 passes the schema of its parent top, set above; 63 and 105 pass the fixture's
        // own schema.
        EXPECT_EQ(call.location, type == 43 ? &parent_schema : &m_schema);
        EXPECT_EQ(call.name_space, hdb_get_global_namespace());
        EXPECT_EQ(call.data_width, 2u);
        EXPECT_EQ(call.interleave_width, 3u);
        EXPECT_EQ(call.interleave_offset, 2u);
        EXPECT_FALSE(call.interleaved);  // not a ROM
        EXPECT_FALSE(call.flag);
        EXPECT_TRUE(call.error_text_given);
        // Words 2..5 (3, 4, 5, 6), data bits 1 and 2 in bit planes: 1001 for bit 1, then 0111 for bit 2.
        EXPECT_EQ(r->get_content().to_bit_string(), "1110" "1001");
        EXPECT_TRUE(r->ram_mode_is(GNX_RAM_FLAG_ENUM(2), A));
        EXPECT_TRUE(r->ram_mode_is(GNX_RAM_FLAG_ENUM(2), B));
        EXPECT_EQ(r->get_mif_filename(A), file);
        const HDB_SOURCE_FILE* record = source_file(hdb_get_global_namespace(), file);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_time_stamp, 1700000000);
        EXPECT_EQ(record->get_md5_digest(), FLOW_FILE_UTIL::get_md5_digest_of_file(file));
        EXPECT_TRUE(record->test_flag(10));
        // Only types 63 and 105 register in the flat namespace as well.
        EXPECT_EQ(source_file(&m_flat, file) != nullptr, type != 43);
    }
    flow_set_time_for_tests(0);
}

TEST_F(RamContents, FilesNotRead)
{
    // A file the reader refuses: no flag 2, the file text kept, the record without a digest.
    gnx_set_ram_content_fail_for_tests(true);
    GNX_KELT_WYSIWYG_RAM_BLOCK* refused = small_ram("top|refused", {{WYS_DV_EC_FILE, "bad.mif"}});
    const std::uint64_t exact_lookups = HDB_PARAMETER::get_lookup_count(0);
    process(refused);
    EXPECT_EQ(HDB_PARAMETER::get_lookup_count(0), exact_lookups + 1);  // the file option's own lookup
    gnx_set_ram_content_fail_for_tests(false);
    EXPECT_FALSE(refused->ram_mode_is(GNX_RAM_FLAG_ENUM(2), A));
    EXPECT_EQ(refused->get_mif_filename(A), "bad.mif");
    ASSERT_NE(source_file(hdb_get_global_namespace(), "bad.mif"), nullptr);
    EXPECT_EQ(source_file(hdb_get_global_namespace(), "bad.mif")->get_md5_digest(), "");

    // A reversed range: empty contents, the reader not called.
    const std::uint64_t calls = gnx_set_ram_content_call_count();
    // First address 8 after last address 3 gives no content size, so processing skips the reader
    // and leaves the contents empty.
    GNX_KELT_WYSIWYG_RAM_BLOCK* reversed = ram(63, "top|reversed", {{WYS_DV_EC_FILE, "x.mif"},
                                                                     {WYS_DVN_EC_PORT_A_FIRST_ADDRESS, "8"},
                                                                     {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "3"},
                                                                     {WYS_DVN_EC_PORT_A_DATA_WIDTH, "4"}});
    process(reversed);
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);
    EXPECT_TRUE(reversed->get_content().empty());
    EXPECT_FALSE(reversed->ram_mode_is(GNX_RAM_FLAG_ENUM(2), A));
}

TEST_F(RamContents, ContentSizes)
{
    // Arguments are first address, last address, width: 0 to 15 is 16 words of 2 bits, 32; one
    // word of width 0 is 0 bits; first after last or a negative value gives nullopt.
    EXPECT_EQ(gnx_kelt_wys_content_size(0, 15, 2), std::optional<std::uint32_t>(32));
    EXPECT_EQ(gnx_kelt_wys_content_size(4, 4, 0), std::optional<std::uint32_t>(0));
    EXPECT_EQ(gnx_kelt_wys_content_size(5, 4, 8), std::nullopt);
    EXPECT_EQ(gnx_kelt_wys_content_size(-1, 4, 8), std::nullopt);
    EXPECT_EQ(gnx_kelt_wys_content_size(0, 4, -8), std::nullopt);
    // 0 to 0xFFFFFFFF is 2^32 words, 2^33 bits, too many for 32 bits; 0 to 0x7FFFFFFE is
    // 0x7FFFFFFF words, 0xFFFFFFFE bits, which still fits.
    EXPECT_EQ(gnx_kelt_wys_content_size(0, 0xFFFFFFFFll, 2), std::nullopt);
    EXPECT_EQ(gnx_kelt_wys_content_size(0, 0x7FFFFFFEll, 2), std::optional<std::uint32_t>(0xFFFFFFFEu));
}

// ---- logical RAM names ---------------------------------------------------------------------------

TEST_F(RamContents, Type43ReusesItsListEntryAcrossParents)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* first = ram(43, "top|u1|ram", {{WYS_DV_EC_LOGICAL_RAM_NAME, "mem"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* second = ram(43, "top|u2|ram", {{WYS_DV_EC_LOGICAL_RAM_NAME, "mem"}});
    msg_debug_clear();
    process(first);
    process(second);
    ASSERT_NE(first->get_logical_name(A), nullptr);
    // Both atoms share one name, created under the first atom's parent top|u1 and marked keep; the
    // type-43 list holds one entry and the marking debug line appears once.
    EXPECT_EQ(first->get_logical_name(A), second->get_logical_name(A));
    EXPECT_EQ(first->get_logical_name(A)->get_parent(), name("top|u1"));
    EXPECT_TRUE(first->get_logical_name(A)->test_flag(HDB_INSTANCE_NAME_FLAG_KEEP));
    EXPECT_EQ(gnx_kelt_wys_ram_block_logical_names().size(), 1u);
    EXPECT_TRUE(gnx_kelt_wys_lutram_logical_names().empty());
    const auto lines = debug_texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Marking name") != std::string::npos; }),
              1);
}

TEST_F(RamContents, ParentSchemeUsesTheLastSegment)
{
    // "a|b:c" resolves by its last segment, c, under the atom's own parent, giving top|u1|c.
    GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(63, "top|u1|ram", {{WYS_DV_EC_LOGICAL_RAM_NAME, "a|b:c"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* other = ram(105, "top|u2|ram", {{WYS_DV_EC_LOGICAL_RAM_NAME, "c"}});
    process(r);
    process(other);
    HDB_INSTANCE_NAME* c = r->get_logical_name(A);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, name("top|u1|c"));
    EXPECT_TRUE(c->test_flag(0x20));
    EXPECT_TRUE(c->test_flag(0x80000));
    EXPECT_EQ(other->get_logical_name(A), name("top|u2|c"));  // looked up afresh under its own parent
    // Types 63 and 105 add nothing to the type-43 list.
    EXPECT_TRUE(gnx_kelt_wys_ram_block_logical_names().empty());

    // "a|" has an empty last segment: processing still succeeds, leaves name id 0 and writes only
    // the debug line, whose name part is empty.
    GNX_KELT_WYSIWYG_RAM_BLOCK* bad = ram(63, "top|u3|ram", {{WYS_DV_EC_LOGICAL_RAM_NAME, "a|"}});
    msg_debug_clear();
    EXPECT_TRUE(process(bad));
    EXPECT_EQ(bad->get_logical_name_id(A), 0u);
    EXPECT_EQ(debug_texts(), std::vector<std::string>{"Bad RAM name "});
}

TEST_F(RamContents, LogicalNamesStopWhileSynthesisRunsInParallel)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(63, "top|ram", {{WYS_DV_EC_LOGICAL_RAM_NAME, "mem"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* unnamed = ram(63, "top|plain");
    // While synthesis runs in parallel, an atom without a logical name still processes, but one
    // with a name stops with an internal error; the flag is cleared afterwards.
    gnx_kelt_set_synthesis_running_in_parallel();
    EXPECT_TRUE(process(unnamed));
    EXPECT_INTERNAL_ERROR_TEXT(process(r), "Hopefully this doesn't need to run in parallel");
    gnx_kelt_clear_synthesis_running_in_parallel();
}

}  // namespace

namespace {

// Each memory type along the check-and-process road, in one design: holder,
// processing and rule checks. The legality checks skip here, since these
// atoms carry only what their contents need; their own tests go the whole
// road with complete atoms.
TEST_F(RamContents, EveryMemoryTypeAlongTheWholeRoad)
{
    HDB_NAMESPACE* cap = hdb_get_global_namespace();
    // A type-6 generic with last address 1 and data width 2, so its contents are 2 words of 2
    // bits, the four zeros checked below.
    GNX_KELT_WYSIWYG_GENERIC* lutram = generic(6, named("top|lr", {{"init_file", ""}, {"last_address", "1"},
                                                                   {"data_width", "2"}, {"output_clear", "clear0"}}));
    GNX_KELT_WYSIWYG_RAM_BLOCK* rom43 = ram(43, "top|rom43", {{WYS_DV_OPERATION_MODE, "rom"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram63 =
        small_ram("top|ram63", {{"mem_init0", "16'h00FF"}, {WYS_DV_EC_LOGICAL_RAM_NAME, "mem63"}});
    GNX_KELT_WYSIWYG_RAM_BLOCK* quad105 = ram(105, "top|q105", {{WYS_DV_OPERATION_MODE, "quad_port"}});
    GNX_KELT_WYSIWYG_GENERIC* rom115 = generic(115, named("top|rom115", {{"operation_mode", "rom"},
                                                                         {"port_a_last_address", "1"},
                                                                         {"port_a_data_width", "1"}}));
    // Each atom gets the same schema, family, namespaces and flags through the full
    // check-and-process entry.
    for (GNX_KELT_WYSIWYG* atom : std::initializer_list<GNX_KELT_WYSIWYG*>{lutram, rom43, ram63, quad105, rom115}) {
        SCOPED_TRACE(atom->get_wysiwyg_type());
        EXPECT_TRUE(gnx_kelt_check_and_process_wysiwyg_parameters(atom, &m_schema, DEV_FAMILY_ENUM(0), cap, &m_flat,
                                                                  /*skip_legality=*/true, true));
    }
    std::string text;
    lutram->get_param_str(WYS_PARAM_TYPE(2235), text);
    EXPECT_EQ(text, "0000");
    lutram->get_param_str(WYS_PARAM_TYPE(7781), text);
    EXPECT_EQ(text, WYS_DV_NONE);
    EXPECT_TRUE(rom43->ram_mode_is(GNX_RAM_FLAG_ENUM(1), A));
    EXPECT_EQ(ram63->get_content().to_bit_string(), "0011001100110011");  // addresses 0 and 1 in each bit plane
    EXPECT_EQ(ram63->get_logical_name(A), name("top|mem63"));
    EXPECT_TRUE(quad105->ram_mode_is(GNX_RAM_FLAG_ENUM(31), B));
    EXPECT_TRUE(rom115->mode_is_set(163));
    // rom115 has last address 1 and width 1, hence two zero bits.
    rom115->get_param_str(WYS_PARAM_TYPE(2235), text);
    EXPECT_EQ(text, "00");

    // rom43 and rom115 read no contents, so 14087 lists them in processing order; ram63's
    // mem_init0 feeds 14324.
    gnx_post_proc_param_msg();
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14087, 14324}));
    const auto error = gnx_test::find_message(14087);
    ASSERT_EQ(error->sub_messages.size(), 2u);
    EXPECT_EQ(args_of(error->sub_messages[0]), std::vector<std::string>{"top|rom43"});
    EXPECT_EQ(args_of(error->sub_messages[1]), std::vector<std::string>{"top|rom115"});
}

TEST_F(RamContents, Type43RegistersWithoutAFlatNamespace)
{
    // Clearing the context leaves no flat namespace: type 43 still records its file in the global
    // namespace, while type 63 raises an internal error naming m_flat_namespace.
    gnx_kelt_design_context().clear();
    GNX_KELT_WYSIWYG_RAM_BLOCK* r = ram(43, "top|t43", {{WYS_DV_EC_FILE, "f43.mif"}, {WYS_DVN_EC_PORT_A_DATA_WIDTH, "1"}});
    EXPECT_TRUE(process(r));
    EXPECT_NE(hdb_get_global_namespace()->find_source_file("f43.mif"), nullptr);
    GNX_KELT_WYSIWYG_RAM_BLOCK* r63 = small_ram("top|r63", {{WYS_DV_EC_FILE, "f63.mif"}});
    EXPECT_INTERNAL_ERROR_TEXT(process(r63), "m_flat_namespace");

    // With the flat namespace set again, a type-115 generic records its file in both namespaces.
    gnx_kelt_design_context().set_flat_namespace(&m_flat);
    GNX_KELT_WYSIWYG_GENERIC* g = generic(115, named("top|g115", {{WYS_DV_EC_FILE, "f115.mif"}}));
    EXPECT_TRUE(process(g));
    EXPECT_NE(hdb_get_global_namespace()->find_source_file("f115.mif"), nullptr);
    EXPECT_NE(m_flat.find_source_file("f115.mif"), nullptr);
}

}  // namespace
