// Message files: what a run writes, read back with sub-messages, locations and types.

#include "gnx_test_support.h"

#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>
#include <orvo_messages/msg_report_file.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(MessageFile, RoundTripOfARun)
{
    MSG_E* error = new MSG_E(nullptr);
    // The argument holds a backslash and a newline, and the format holds a tab and quotes. The
    // round trip passes only if the line-based, tab-separated file escapes these characters and
    // restores them. The damaged-file test shows that an unknown escape is rejected.
    error->fill_args_list("Bad \"%1!s!\"\twith %2!d! tabs/EBAD", MSG_ARGS{MSG_ARG("a\\b\nc"), MSG_ARG(2)});
    error->set_id(39022);
    error->post();
    delete error;
    MSG_W* header = new MSG_W(nullptr);
    header->fill_args("Files/WFILES");
    // Severity level 1 turns this warning into a critical warning, and the file must keep that
    // type for the second message.
    header->set_severity_level(1);
    MSG_I* sub = new MSG_I(nullptr);
    sub->fill_args("File %1!s!/IFILE", "x.mif");
    MSG_TEXT_LOCATION_SCHEMA schema("x.mif", 0, 0);
    sub->add_location("x.mif", &schema, "", "");
    // The header takes ownership of sub, so deleting the header below also frees it.
    header->add_msg(sub);
    header->post();
    delete header;

    const fs::path path = fs::temp_directory_path() / "gnx_message_file_test.vlmsg";
    // The log holds both posts in order: written[0] is the error and written[1] is the warning
    // with its sub-message.
    const auto written = msg_log_records();
    ASSERT_TRUE(MSG_REPORT_FILE::write_records(path.string(), written));

    // The empty name given at construction is replaced before reading; the other tests pass the
    // path to the constructor instead.
    MSG_REPORT_FILE file("");
    file.set_file_name(path.string().c_str());
    ASSERT_TRUE(file.read_messages());
    ASSERT_EQ(file.get_messages().size(), 2u);
    const MSG_REPORT_FILE_MESSAGE& first = *file.get_messages()[0];
    EXPECT_EQ(first.get_real_type(), MSG_POST_TYPE_ERROR);
    // The help id is the text after the last slash of the format, here EBAD.
    EXPECT_EQ(first.get_help_id(), "EBAD");
    EXPECT_EQ(first.get_id(), 39022u);
    EXPECT_EQ(first.get_formatted_text(), written[0].formatted_text);
    const MSG_REPORT_FILE_MESSAGE& second = *file.get_messages()[1];
    EXPECT_EQ(second.get_real_type(), MSG_POST_TYPE_CRITICAL_WARNING);
    // set_id was never called on the header, and that absence survives the trip through the file.
    EXPECT_FALSE(second.has_id());
    ASSERT_EQ(second.get_sub_messages().size(), 1u);

    // Posted again, the records are the ones written.
    msg_log_clear();
    // The log was cleared first, so the reposted records start at index 0 and line up with
    // written.
    for (const auto& m : file.get_messages()) m->post();
    const auto reread = msg_log_records();
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0].args, written[0].args);
    EXPECT_EQ(reread[0].format_text, written[0].format_text);
    EXPECT_TRUE(reread[1].is_critical_warning());
    ASSERT_EQ(reread[1].sub_messages.size(), 1u);
    EXPECT_EQ(reread[1].sub_messages[0].formatted_text, "File x.mif");
    ASSERT_EQ(reread[1].sub_messages[0].locations.size(), 1u);
    EXPECT_EQ(reread[1].sub_messages[0].locations[0].schema_source, "x.mif");
    fs::remove(path);
}

TEST(MessageFile, ExtraInfoAndForeignTypesAreKept)
{
    const fs::path path = fs::temp_directory_path() / "gnx_message_file_types.vlmsg";
    // Each M line carries four tab-separated fields before the text, and only the third differs
    // here. A 4 reads back as extra info, which has the info severity letter. A 9 is kept as given
    // and returned by get_file_type.
    std::ofstream(path) << "VLMSG 1\nM\t0\t4\t-1\textra/IEXTRA\nM\t0\t9\t-1\tforeign/IFOREIGN\n";
    MSG_REPORT_FILE file(path.string().c_str());
    ASSERT_TRUE(file.read_messages());
    ASSERT_EQ(file.get_messages().size(), 2u);
    EXPECT_EQ(file.get_messages()[0]->get_real_type(), MSG_POST_TYPE_EXTRA_INFO);
    EXPECT_EQ(file.get_messages()[0]->get_severity_letter(), MSG_SEVERITY_INFO);
    EXPECT_EQ(file.get_messages()[1]->get_file_type(), 9);
    fs::remove(path);
}

TEST(MessageFile, DamagedFilesReadNothing)
{
    const fs::path path = fs::temp_directory_path() / "gnx_message_file_bad.vlmsg";
    // Each text damages the file once, and line is the line at which reading should stop, counting
    // from 1, with 0 for an empty file. The damage covers a wrong version header, an unknown
    // record letter, an unknown escape, type 999, an id of 4294967296 (one past the largest 32-bit
    // unsigned value), a trailing d: field, a first field going from 0 to 2, a location line with
    // no message before it, and a location line with only two fields.
    const struct
    {
        const char* text;
        int line;
    } cases[] = {
        {"", 0},
        {"VLMSG 2\n", 1},
        {"VLMSG 1\nM\t0\t1\t-1\tok/IOK\nX\n", 3},
        {"VLMSG 1\nM\t0\t1\t-1\tbad escape \\q/IOK\n", 2},
        {"VLMSG 1\nM\t0\t999\t-1\tx/IX\n", 2},
        {"VLMSG 1\nM\t0\t1\t4294967296\tx/IX\n", 2},
        {"VLMSG 1\nM\t0\t1\t-1\tx/IX\td:\n", 2},
        {"VLMSG 1\nM\t0\t1\t-1\tx/IX\nM\t2\t1\t-1\ty/IY\n", 3},
        {"VLMSG 1\nL\ta\tb\tc\td\n", 2},
        {"VLMSG 1\nM\t0\t1\t-1\tx/IX\nL\ta\tb\n", 3},
    };
    for (const auto& c : cases) {
        // Truncating stops the text of a longer earlier case from trailing after a shorter one.
        std::ofstream(path, std::ios::trunc) << c.text;
        MSG_REPORT_FILE file(path.string().c_str());
        EXPECT_FALSE(file.read_messages()) << c.text;
        // A failed read keeps nothing, even when earlier lines were valid, as in the
        // unknown-letter case whose first message parses.
        EXPECT_TRUE(file.get_messages().empty()) << c.text;
        EXPECT_EQ(file.get_error_line(), c.line) << c.text;
    }
    fs::remove(path);
    // The file was removed just above, so this checks that reading a missing file also fails.
    MSG_REPORT_FILE missing(path.string().c_str());
    EXPECT_FALSE(missing.read_messages());
}

}  // namespace
