// The tool's message catalogue: the table's own rules, the registration of its ids and what
// each constructor makes.

#include "gnx_test_support.h"
#include "tarn_framework.h"

#include <orvo_memory/mem_segment.h>
#include <orvo_messages/msg_log.h>

#include <gtest/gtest.h>

#include <tcl.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <string>

namespace {

// Walks the tool's own registration table. An empty table fails at once, because the loop would
// otherwise pass with nothing checked.
TEST(TarnMessageIds, EachIdRegisteredOnce)
{
    const auto& ids = tarn_registered_message_ids();
    ASSERT_FALSE(ids.empty());
    std::set<std::uint32_t> seen;
    for (const auto& entry : ids) {
        // std::set::insert reports false in .second when the id is already present, so the second
        // copy of an id fails here.
        EXPECT_TRUE(seen.insert(entry.id).second) << "id " << entry.id << " registered twice";
        EXPECT_TRUE(entry.type == MSG_POST_TYPE_ERROR || entry.type == MSG_POST_TYPE_WARNING ||
                    entry.type == MSG_POST_TYPE_INFO)
            << entry.id;
    }
}

TEST(TarnMessageIds, RegisteredAtStartUp)
{
    const auto registered = msg_registered_ids();
    const auto& ours = tarn_registered_message_ids();
    // std::search only matches the tool's ids as one contiguous run, in the same order, inside the
    // global registration list. The same ids scattered or reordered would give end().
    auto first = std::search(registered.begin(), registered.end(), ours.begin(), ours.end());
    EXPECT_NE(first, registered.end()) << "the tool's ids are not registered as one table";
    EXPECT_TRUE(MEM_INITIALIZER::is_registered("TARN"));
}

// The rows of the message table, each with a call of its constructor.
struct MESSAGE_ROW
{
    std::uint32_t id;
    char severity;
    std::string constructor;
    std::string symbol;
    int argument_count;
    bool critical;
    std::string text;
    // Each call builds a new message on the heap, and the caller owns the returned pointer.
    std::function<MSG_POST*()> make;
};

#define TARN_CALL_0(f) f()
#define TARN_CALL_1(f) f("ARG")
// Each TARN_MSG entry of the definitions file becomes one row, built once on the first call. The
// first character of the stringised severity token becomes the letter, so a token W gives 'W'. The
// argument count is pasted onto TARN_CALL_, so only counts 0 and 1 compile, and a count of 1
// passes the single argument "ARG".
const std::vector<MESSAGE_ROW>& message_rows()
{
    static const std::vector<MESSAGE_ROW> rows = {
#define TARN_MSG(id, sev, name, symbol, nargs, critical, text)                                                     \
    {id, #sev[0], #name, #symbol, nargs, critical, text,                                                           \
     [] { return static_cast<MSG_POST*>(TARN_CALL_##nargs(tarn_new_msg_##name)); }},
#include "tarn_messages.def"
#undef TARN_MSG
    };
    return rows;
}
#undef TARN_CALL_0
#undef TARN_CALL_1

// The numbers of the placeholders "%N!s!" of a text, in order of appearance.
std::vector<int> placeholder_numbers(const std::string& text)
{
    std::vector<int> numbers;
    // Visits every '%' in the text, including ones that start no placeholder.
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        // A placeholder needs at least one digit right after '%' and a '!' right after the digits.
        // In "100% d" the '%' is followed by a space, so nothing is read. The type letter after
        // '!' is not checked.
        if (end > at + 1 && end < text.size() && text[end] == '!') numbers.push_back(std::stoi(text.substr(at + 1, end - at - 1)));
    }
    return numbers;
}

// Any letter other than E or W maps to info. Letters outside "EWI" are rejected separately in the
// table test.
MSG_POST_TYPE post_type_of(char severity)
{
    switch (severity) {
    case 'E': return MSG_POST_TYPE_ERROR;
    case 'W': return MSG_POST_TYPE_WARNING;
    default: return MSG_POST_TYPE_INFO;
    }
}

// The table's own rules: unique ids, each registered with the kind of its severity; the symbol
// is the constructor's name in capitals without its first underscore; placeholders are numbered
// 1 .. the argument count without gaps; only warnings are critical.
TEST(TarnMessageTable, RowsKeepTheTablesRules)
{
    const auto& registered = tarn_registered_message_ids();
    std::set<std::uint32_t> seen;
    for (const MESSAGE_ROW& row : message_rows()) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(seen.insert(row.id).second) << "id used by two messages";
        // Linear search of the registration table for this row's id.
        auto entry = std::find_if(registered.begin(), registered.end(), [&](const auto& e) { return e.id == row.id; });
        ASSERT_NE(entry, registered.end()) << "message id not registered";
        EXPECT_EQ(entry->type, post_type_of(row.severity));

        std::string symbol = row.constructor;
        // Only the first underscore is removed. For example, "w_tarn_incompatible_with_vlhd"
        // becomes "wtarn_incompatible_with_vlhd" and then "WTARN_INCOMPATIBLE_WITH_VLHD" after
        // upper-casing.
        symbol.erase(symbol.find('_'), 1);
        std::transform(symbol.begin(), symbol.end(), symbol.begin(), [](unsigned char ch) { return std::toupper(ch); });
        EXPECT_EQ(row.symbol, symbol);
        EXPECT_NE(std::string("EWI").find(row.severity), std::string::npos);

        // Sorting and de-duplicating lets a placeholder repeat or appear out of order. With an
        // argument count of 2, placeholders {2, 1, 2} become {1, 2} and match iota's {1, 2}. A
        // count of 0 expects no placeholders at all.
        std::vector<int> numbers = placeholder_numbers(row.text);
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        std::vector<int> expected(std::size_t(row.argument_count));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(numbers, expected) << row.text;
        EXPECT_TRUE(!row.critical || row.severity == 'W') << "only warnings are critical";
    }
}

TEST(TarnMessageTable, PlaceholderNumbersAreRead)
{
    // The result keeps order of appearance (1, 3, 2), skips the bare '%' in "100% d", and counts
    // %3!d! even though its type letter is not 's'.
    EXPECT_EQ(placeholder_numbers("a %1!s! b %3!d! c 100% d %2!s!"), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(placeholder_numbers("no arguments").empty());
}

// Each constructor makes its row's message: id, severity and level, the format text (text, "/",
// symbol), its arguments, no report.
TEST(TarnMessageConstructors, MakeTheirRowsMessage)
{
    for (const MESSAGE_ROW& row : message_rows()) {
        SCOPED_TRACE(row.id);
        // Ownership passes to unique_ptr, so each constructed message is freed at the end of its
        // iteration.
        std::unique_ptr<MSG_POST> msg(row.make());
        ASSERT_TRUE(msg);
        EXPECT_FALSE(msg->is_null());
        EXPECT_EQ(msg->get_id(), row.id);
        EXPECT_EQ(msg->get_severity_letter(), row.severity);
        // A critical row must carry severity level 1, and every other row level 0.
        EXPECT_EQ(msg->get_severity_level(), row.critical ? 1 : 0);
        EXPECT_EQ(msg->get_format_text(), row.text + "/" + row.symbol);
        EXPECT_EQ(msg->get_report(), nullptr);
        // A row with one argument must hold exactly the "ARG" passed by TARN_CALL_1, and a row
        // with none must hold an empty argument list.
        EXPECT_EQ(msg->get_args(), row.argument_count == 1 ? MSG_ARGS{MSG_ARG("ARG")} : MSG_ARGS{});
        EXPECT_TRUE(msg_is_id_registered(row.id));
    }
}

TEST(TarnMessageConstructors, SuppressedNoticesAreNullFormsErrorsNever)
{
    // Marks three ids as suppressed in the default index before any constructor runs. The warning
    // and the info notice then come back as null forms. The error constructor still returns a real
    // error that posts.
    MSG_INDEX::get_default_index().set_suppressed(16579);
    MSG_INDEX::get_default_index().set_suppressed(39024);
    MSG_INDEX::get_default_index().set_suppressed(39100);

    std::unique_ptr<MSG_W> warning(tarn_new_msg_w_tarn_incompatible_with_vlhd());
    EXPECT_TRUE(warning->is_null());
    EXPECT_NE(dynamic_cast<MSG_W_NULL*>(warning.get()), nullptr);
    // Posting a null form reports false.
    EXPECT_FALSE(warning->post());

    std::unique_ptr<MSG_I> info(tarn_new_msg_i_tarn_mifs_processed());
    EXPECT_NE(dynamic_cast<MSG_I_NULL*>(info.get()), nullptr);

    std::unique_ptr<MSG_E> error(tarn_new_msg_e_tarn_no_option_specified());
    EXPECT_FALSE(error->is_null());
    EXPECT_TRUE(error->post());
    // Only the error reached the log; the suppressed warning's post added nothing.
    EXPECT_EQ(msg_log_size(), 1u);
}

// Keeps a copy of every record delivered to it, so a test can inspect what a post produced.
struct RecordingReport : MSG_REPORT
{
    std::vector<MSG_LOG_RECORD> records;
    void receive(const MSG_LOG_RECORD& record) override { records.push_back(record); }
};

TEST(TarnPostAndDelete, SetsTheReportAndAnswersThePost)
{
    RecordingReport report;
    // post_and_delete_message takes the message, attaches the given report, posts it and returns
    // the post's result.
    EXPECT_TRUE(post_and_delete_message(tarn_new_msg_w_tarn_incompatible_with_vlhd(), &report));
    ASSERT_EQ(report.records.size(), 1u);
    // The record keeps the warning's critical level and points back at the report it was posted
    // with.
    EXPECT_TRUE(report.records[0].is_critical_warning());
    EXPECT_EQ(report.records[0].report, &report);

    // Once 18414 is suppressed, the constructor yields a null form. Its post returns false with a
    // null report and leaves the log at one record.
    MSG_INDEX::get_default_index().set_suppressed(18414);
    EXPECT_FALSE(post_and_delete_message(tarn_new_msg_w_tarn_only_pin_device_back_annotation_in_vlhd(), nullptr));
    EXPECT_EQ(msg_log_size(), 1u);
}

}  // namespace
