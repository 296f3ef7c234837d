/*
 * Checks how messages are built, formatted, posted and read back. The parts covered are numbered
 * placeholder filling, splitting a format at its last slash into text and help id, ids, severity
 * levels, locations, nested sub-messages, null forms that post nothing, suppression, id
 * registration, debug lines, argument kinds and checked narrowing. A message is filled with
 * fill_args, adjusted with setters and add_msg, and then post() turns it into a MSG_LOG_RECORD.
 * That record goes to the message's report, to the listeners, and to the log when the log is
 * enabled. msg_reset_for_tests clears the log, suppression, debug lines, debug thresholds and the
 * source id, but keeps registered ids.
 */
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_narrow.h>
#include <orvo_messages/msg_post.h>

#include <boost/assert.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace {

// One row of the placeholder table; name becomes the test-name suffix through the lambda passed to
// the instantiation.
struct PlaceholderCase
{
    const char* name;
    const char* text;
    MSG_ARGS args;
    const char* expected;
};

class MessagePlaceholders : public ::testing::TestWithParam<PlaceholderCase>
{
};

TEST_P(MessagePlaceholders, FillsByNumber)
{
    const PlaceholderCase& c = GetParam();
    // A placeholder is %N!s! or %N!d!, with N counting arguments from 1. Each placeholder is
    // replaced by argument N, and any other text is copied unchanged.
    EXPECT_EQ(msg_format_placeholders(c.text, c.args), c.expected);
}

// The rows pin the edge cases. A number with no argument stays as written. %0, a missing number,
// an unknown type letter and a missing closing ! are all plain text. %10 reads as ten, not as 1
// followed by 0. The s and d letters do not force a kind: 7 prints in !s! and "x" in !d!.
// Substituted text is not scanned again, so an argument "%2!s!" survives.
INSTANTIATE_TEST_SUITE_P(
    Table, MessagePlaceholders,
    ::testing::Values(
        PlaceholderCase{"InOrder", "a %1!s! b %2!d!", {"x", 5}, "a x b 5"},
        PlaceholderCase{"Reversed", "\"%3!s!\" in \"%2!s!\" uses \"%1!s!\" ", {"p", "m", "r"}, "\"r\" in \"m\" uses \"p\" "},
        PlaceholderCase{"Repeated", "%2!s! then %1!s! then %2!s!", {"a", "b"}, "b then a then b"},
        PlaceholderCase{"MissingLeftAsWritten", "%1!s! and %2!s! and %3!d!", {"x"}, "x and %2!s! and %3!d!"},
        PlaceholderCase{"NoArguments", "width %1!d!", {}, "width %1!d!"},
        PlaceholderCase{"NotPlaceholders", "100% %x %1!q! %0!s! %!s! %1!s 50%", {"a"}, "100% %x %1!q! %0!s! %!s! %1!s 50%"},
        PlaceholderCase{"Adjacent", "%1!s!%2!s!%1!s!", {"a", "b"}, "aba"},
        PlaceholderCase{"MultiDigit", "%10!s!", {1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
        PlaceholderCase{"NegativeAndWide", "%1!d! %2!d!", {-40, 4294967295u}, "-40 4294967295"},
        PlaceholderCase{"NumberForText", "port %1!s![%2!d!]", {7, "x"}, "port 7[x]"},
        PlaceholderCase{"ArgumentLooksLikePlaceholder", "%1!s! %2!s!", {"%2!s!", "b"}, "%2!s! b"},
        PlaceholderCase{"DoubleAndTrailingBlanks", "a  %1!s!  ", {"b"}, "a  b  "}),
    [](const auto& info) { return info.param.name; });

struct SplitCase
{
    const char* format;
    const char* text;
    const char* id_name;
};

// In "I/O pin ... ON/OFF/EGNX_KELT_X" only the slash before EGNX_KELT_X splits, so earlier slashes
// stay in the text. With no slash the id is empty, a trailing slash gives an empty id, and a
// leading slash gives empty text. get_format_text returns the whole format in every row.
TEST(MessageFormatText, SplitsAtTheLastSlash)
{
    const SplitCase cases[] = {
        {"I/O pin \"%1!s!\" uses ON/OFF/EGNX_KELT_X", "I/O pin \"%1!s!\" uses ON/OFF", "EGNX_KELT_X"},
        {"no id name", "no id name", ""},
        {"trailing/", "trailing", ""},
        {"/WGNX_ONLY", "", "WGNX_ONLY"},
    };
    for (const SplitCase& c : cases) {
        MSG_E msg;
        msg.fill_args(c.format);
        EXPECT_EQ(msg.get_format_text(), c.format);
        EXPECT_EQ(msg.get_text(), c.text) << c.format;
        EXPECT_EQ(msg.get_help_id(), c.id_name) << c.format;
    }
}

TEST(MessageFillArgs, VariadicArgumentsFollowPlaceholderNumbersAndTypes)
{
    MSG_W msg;
    // Arguments are read in placeholder-number order, using each placeholder's type letter: %1!s!
    // takes "a", %2!d! takes 7 and %3!s! takes "c". get_args therefore follows the numbering, not
    // the order in which placeholders appear in the text.
    msg.fill_args("%3!s! has %2!d! of %1!s!/WGNX_KELT_X", "a", 7, "c");
    EXPECT_EQ(msg.get_args(), (MSG_ARGS{"a", 7, "c"}));
    EXPECT_EQ(msg.get_formatted_text(), "c has 7 of a");

    // A gap in the numbering stops the reading: %3 has no argument read for it.
    MSG_W gap;
    // The null text pointer is stored as empty text, so %1 formats to nothing and the output
    // starts with the blank.
    gap.fill_args("%1!s! %3!d!/W_GAP", static_cast<const char*>(nullptr));
    EXPECT_EQ(gap.get_args(), (MSG_ARGS{""}));
    EXPECT_EQ(gap.get_formatted_text(), " %3!d!");
}

TEST(MessageFillArgs, KeepsCopiesOfTheArguments)
{
    MSG_I msg;
    {
        std::string text = "temporary";
        // The string is changed and destroyed before formatting, yet the old text still shows, so
        // fill_args must have kept its own copy.
        msg.fill_args("%1!s!/IGNX_X", text.c_str());
        text.assign("changed");
    }
    EXPECT_EQ(msg.get_formatted_text(), "temporary");
}

TEST(MessagePost, RecordsIdSeverityLevelAndTexts)
{
    struct Case
    {
        std::unique_ptr<MSG_POST> msg;
        int level;
        char severity;
        MSG_POST_TYPE type;
    };
    // Level 1 on a warning gives the critical-warning type, but its record keeps severity W, which
    // is why two W records are counted.
    Case cases[] = {
        {std::make_unique<MSG_E>(), 0, 'E', MSG_POST_TYPE_ERROR},
        {std::make_unique<MSG_W>(), 0, 'W', MSG_POST_TYPE_WARNING},
        {std::make_unique<MSG_W>(), 1, 'W', MSG_POST_TYPE_CRITICAL_WARNING},
        {std::make_unique<MSG_I>(), 0, 'I', MSG_POST_TYPE_INFO},
    };
    std::uint32_t id = 100;
    for (Case& c : cases) {
        c.msg->fill_args("value %1!d! of \"%2!s!\"/XGNX_KELT_NAME", 3, "n");
        c.msg->set_severity_level(c.level);
        // Pre-increment gives each message its own id, 101 to 104, in posting order.
        c.msg->set_id(++id);
        EXPECT_EQ(c.msg->get_real_type(), c.type);
        EXPECT_TRUE(c.msg->post());
        const auto r = gnx_test::last_message();
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->has_id);
        EXPECT_EQ(r->id, id);
        EXPECT_EQ(r->severity, c.severity);
        EXPECT_EQ(r->level, c.level);
        EXPECT_EQ(r->is_critical_warning(), c.type == MSG_POST_TYPE_CRITICAL_WARNING);
        EXPECT_EQ(r->format_text, "value %1!d! of \"%2!s!\"/XGNX_KELT_NAME");
        EXPECT_EQ(r->id_name, "XGNX_KELT_NAME");
        EXPECT_EQ(r->args, (MSG_ARGS{3, "n"}));
        EXPECT_EQ(r->formatted_text, "value 3 of \"n\"");
    }
    // These exact ids and counts rely on the log holding only this test's posts.
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{101, 102, 103, 104}));
    EXPECT_EQ(gnx_test::count_severity('W'), 2u);
}

TEST(MessagePost, MessageWithoutIdIsPostedWithoutOne)
{
    MSG_E msg;
    msg.fill_args("Rule failed");
    msg.post();
    const auto r = gnx_test::last_message();
    ASSERT_TRUE(r);
    // Without set_id the record has no id, and message_ids lists it as 0.
    EXPECT_FALSE(r->has_id);
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{0}));
}

TEST(MessageNullForms, PostNothingAndAreToldApartByDynamicType)
{
    std::unique_ptr<MSG_POST> forms[] = {std::make_unique<MSG_E_NULL>(), std::make_unique<MSG_W_NULL>(),
                                         std::make_unique<MSG_I_NULL>()};
    MSG_LOCATION_SCHEMA schema("top.v:3");
    // A null form accepts every setter, the location and the sub-message, but post reports false
    // and nothing reaches the log. has_id and get_args show that the setters left no trace.
    for (auto& m : forms) {
        EXPECT_TRUE(m->is_null());
        m->fill_args("text %1!s!/WGNX_X", "a");
        m->set_id(14130);
        m->set_severity_level(1);
        m->set_hierarchy_path("a|b");
        m->add_location("top.v:3", &schema, "", "");
        m->add_msg(new MSG_E);  // owned and freed by the null header
        EXPECT_FALSE(m->post());
        EXPECT_FALSE(m->has_id());
        EXPECT_TRUE(m->get_args().empty());
    }
    EXPECT_EQ(msg_log_size(), 0u);

    // A MSG_W pointer can hold a null form as well as a plain warning, so only dynamic_cast tells
    // the two apart.
    MSG_W* warning = new MSG_W_NULL;
    EXPECT_NE(dynamic_cast<MSG_W_NULL*>(warning), nullptr);
    delete warning;
    warning = new MSG_W;
    EXPECT_EQ(dynamic_cast<MSG_W_NULL*>(warning), nullptr);
    delete warning;
    MSG_I* info = new MSG_I_NULL;
    EXPECT_NE(dynamic_cast<MSG_I_NULL*>(info), nullptr);
    delete info;
}

TEST(MessagePost, SubMessagesLocationsAndPathAreRecordedInOrder)
{
    MSG_LOCATION_SCHEMA schema("top.v:12");
    MSG_TEXT_LOCATION_SCHEMA file_schema("mem.mif", 0, 0);
    // s_source_id is a static shared by all messages and is copied into the record on post;
    // msg_reset_for_tests sets it back to -1.
    MSG_POST::s_source_id = 3;

    auto* header = new MSG_E;
    header->fill_args("WYSIWYG primitive \"%1!s!\" uses ports that must be connected/EGNX_KELT_HDR", "ram");
    header->set_id(14020);
    header->set_hierarchy_path(std::string("top|ram"));
    // With a schema, the record fills its third field from the schema's unmodified source. The
    // second location has no schema, so that field stays empty. Its "x" lands in the fourth field,
    // and the null last argument is recorded as empty text.
    header->add_location(schema.get_unmodified_source().c_str(), &schema, "", "");
    header->add_location("second", nullptr, "x", nullptr);

    auto* first = new MSG_E;
    first->fill_args("Port %2!s![%3!d!] of \"%1!s!\"/EGNX_KELT_SUB", "ram", "clk", 1);
    first->set_id(14021);
    first->add_location("mem.mif", &file_schema, "", "");
    auto* grand = new MSG_I;
    grand->fill_args("deeper/IGNX_KELT_DEEP");
    first->add_msg(grand);
    header->add_msg(first);
    header->add_msg(new MSG_W_NULL);  // suppressed sub-messages leave no record
    auto* second = new MSG_E;
    second->fill_args("Port %2!s![%3!d!] of \"%1!s!\"/EGNX_KELT_SUB", "ram", "ena", 0);
    second->set_id(14021);
    header->add_msg(second);
    // Both the null form and the null pointer are dropped on post, leaving two sub-messages in the
    // order they were added.
    header->add_msg(nullptr);

    EXPECT_TRUE(header->post());
    delete header;  // frees its sub-messages (checked by the sanitizer build)

    // Sub-messages, at any depth, are nested inside the header's single record rather than logged
    // on their own.
    ASSERT_EQ(msg_log_size(), 1u);
    const MSG_LOG_RECORD r = *gnx_test::find_message(14020);
    EXPECT_EQ(r.hierarchy_path, "top|ram");
    EXPECT_EQ(r.source_id, 3);
    ASSERT_EQ(r.locations.size(), 2u);
    EXPECT_EQ(r.locations[0], (MSG_LOG_LOCATION{"top.v:12", &schema, "top.v:12", "", ""}));
    EXPECT_EQ(r.locations[1], (MSG_LOG_LOCATION{"second", nullptr, "", "x", ""}));
    ASSERT_EQ(r.sub_messages.size(), 2u);
    EXPECT_EQ(r.sub_messages[0].formatted_text, "Port clk[1] of \"ram\"");
    EXPECT_EQ(r.sub_messages[1].formatted_text, "Port ena[0] of \"ram\"");
    ASSERT_EQ(r.sub_messages[0].locations.size(), 1u);
    EXPECT_EQ(r.sub_messages[0].locations[0].schema, &file_schema);
    ASSERT_EQ(r.sub_messages[0].sub_messages.size(), 1u);
    EXPECT_EQ(r.sub_messages[0].sub_messages[0].id_name, "IGNX_KELT_DEEP");
    // Display puts the id in parentheses when there is one and the hierarchy path in brackets
    // after the text. It adds four spaces of indent for each nesting level.
    EXPECT_EQ(msg_format_for_display(r), "Error (14020): WYSIWYG primitive \"ram\" uses ports that must be connected "
                                         "[top|ram]\n"
                                         "    Error (14021): Port clk[1] of \"ram\"\n"
                                         "        Info: deeper\n"
                                         "    Error (14021): Port ena[0] of \"ram\"\n");
}

TEST(MessagePost, AddingAMessageToItselfIsAnInternalError)
{
    MSG_E msg;
    // Rejected for the same reason as a second add: the header owns and frees every message it
    // holds.
    EXPECT_INTERNAL_ERROR(msg.add_msg(&msg), "own sub-message");
}

// A sub-message has one owner: a second add, to the same header or another,
// would free it twice.
TEST(MessagePost, AddingAnOwnedSubMessageAgainIsAnInternalError)
{
    MSG_E header;
    MSG_E other;
    auto* sub = new MSG_I;
    header.add_msg(new MSG_I);
    header.add_msg(sub);
    header.add_msg(new MSG_I);
    EXPECT_INTERNAL_ERROR(header.add_msg(sub), "sub-message added twice");
    EXPECT_INTERNAL_ERROR(other.add_msg(sub), "sub-message added twice");
    // The rejected adds change nothing: the header still holds three sub-messages and the other
    // message none.
    EXPECT_EQ(header.get_sub_messages().size(), 3u);
    EXPECT_TRUE(other.get_sub_messages().empty());
}

TEST(MessagePost, ReportAndListenerReceiveTheRecord)
{
    struct COLLECT : MSG_REPORT
    {
        std::vector<std::uint32_t> ids;
        // Only messages whose report is this object reach receive, and their record keeps that
        // pointer.
        void receive(const MSG_LOG_RECORD& r) override { ids.push_back(r.id); }
    } report;
    std::vector<std::string> heard;
    msg_add_listener([&](const MSG_LOG_RECORD& r) { heard.push_back(r.formatted_text); });

    // The report is given at construction, while plain has its report cleared. Only id 1 therefore
    // reaches the report, while the listener hears both.
    MSG_I to_report(&report);
    to_report.fill_args("one/IGNX_ONE");
    to_report.set_id(1);
    to_report.post();
    MSG_I plain;
    plain.fill_args("two/IGNX_TWO");
    plain.set_id(2);
    plain.set_report(nullptr);
    plain.post();

    EXPECT_EQ(report.ids, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(gnx_test::find_message(1)->report, &report);
}

TEST(MessageIndex, SuppressesIdsUntilCleared)
{
    // The default index is one object, so both calls return the same address.
    MSG_INDEX& index = MSG_INDEX::get_default_index();
    EXPECT_EQ(&index, &MSG_INDEX::get_default_index());
    EXPECT_FALSE(index.is_suppressed(14130));
    index.set_suppressed(14130);
    index.set_suppressed(14131);
    EXPECT_TRUE(index.is_suppressed(14130));
    // Passing false lifts the suppression again; 14130 stays suppressed until the reset.
    index.set_suppressed(14131, false);
    EXPECT_FALSE(index.is_suppressed(14131));
    msg_reset_for_tests();
    EXPECT_FALSE(index.is_suppressed(14130));
}

TEST(MessageRegistration, IdsStayRegisteredWhileTheRegistrarLives)
{
    const std::size_t before = msg_registered_ids().size();
    // ids and types are parallel arrays of the given count. Each registrar appends its pairs to
    // the registered list in order and removes them when destroyed, so the count returns to its
    // earlier value after the block.
    static const std::uint32_t ids[] = {14000, 21604, 14012};
    static const MSG_POST_TYPE types[] = {MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR, MSG_POST_TYPE_WARNING};
    {
        MSG_ID_REGISTRAR first(ids, types, 3);
        const std::uint32_t more_ids[] = {10933};
        const MSG_POST_TYPE more_types[] = {MSG_POST_TYPE_INFO};
        MSG_ID_REGISTRAR second(more_ids, more_types, 1);
        msg_reset_for_tests();  // registration is load-time state: a reset keeps it

        const auto all = msg_registered_ids();
        ASSERT_EQ(all.size(), before + 4);
        EXPECT_EQ(std::vector<MSG_REGISTERED_ID>(all.end() - 4, all.end()),
                  (std::vector<MSG_REGISTERED_ID>{{14000, MSG_POST_TYPE_ERROR},
                                                  {21604, MSG_POST_TYPE_ERROR},
                                                  {14012, MSG_POST_TYPE_WARNING},
                                                  {10933, MSG_POST_TYPE_INFO}}));
        EXPECT_TRUE(msg_is_id_registered(21604));
    }
    EXPECT_EQ(msg_registered_ids().size(), before);
}

TEST(MessageDebug, LinesAreRecordedUpToTheModuleThreshold)
{
    struct Case
    {
        const char* module;
        MSG_D_LEVEL level;
        bool recorded;
    };
    // GNX_KELT gets its own threshold of 2, and other modules get the default of 1. A line is
    // recorded when its level is at or below its module's threshold. msg_local_debug then returns
    // a positive number, and otherwise a number not above 0.
    msg_debug_set_level("GNX_KELT", 2);
    msg_debug_set_default_level(1);
    const Case cases[] = {
        {"GNX_KELT", 1, true}, {"GNX_KELT", 2, true}, {"GNX_KELT", 3, false},
        {"TARN", 1, true},     {"TARN", 2, false},
    };
    std::vector<MSG_DEBUG_LINE> expected;
    for (const Case& c : cases) {
        const int n = msg_local_debug(c.module, c.level, "width is : %d %s", static_cast<int>(c.level), "x");
        EXPECT_EQ(n > 0, c.recorded) << c.module << " " << c.level;
        EXPECT_EQ(msg_debug_is_enabled(c.module, c.level), c.recorded);
        // The stored text is the printf-style result, so level 1 with "x" gives "width is : 1 x".
        if (c.recorded) expected.push_back({c.module, c.level, "width is : " + std::to_string(c.level) + " x"});
    }
    EXPECT_EQ(msg_debug_lines(), expected);
    EXPECT_EQ(gnx_test::debug_texts("TARN"), (std::vector<std::string>{"width is : 1 x"}));

    msg_reset_for_tests();
    EXPECT_TRUE(msg_debug_lines().empty());
    EXPECT_EQ(msg_local_debug("GNX_KELT", 2, "after reset"), 0);  // thresholds are back to 0
}

TEST(MessageReset, ClearsLogSuppressionAndSourceId)
{
    // Sets one piece of each kind of state that the reset must clear.
    MSG_POST::s_source_id = 7;
    MSG_INDEX::get_default_index().set_suppressed(5);
    MSG_E msg;
    msg.fill_args("x/EX");
    msg.post();
    msg_reset_for_tests();
    EXPECT_EQ(msg_log_size(), 0u);
    EXPECT_EQ(MSG_POST::s_source_id, -1);
    EXPECT_FALSE(MSG_INDEX::get_default_index().is_suppressed(5));
}

TEST(MessageArg, WrongKindIsAnInternalError)
{
    const MSG_ARG text("a");
    const MSG_ARG number(4);
    EXPECT_EQ(number.number(), 4);
    EXPECT_EQ(text.text(), "a");
    // Reading a value as the other kind reports an internal error naming what the value is not.
    EXPECT_INTERNAL_ERROR(text.number(), "not a number");
    EXPECT_INTERNAL_ERROR(number.text(), "not a text");
}

TEST(BoostAssertion, RoutesToTheInternalErrorReport)
{
    int x = 1;
    // BOOST_ASSERT goes to the internal-error report, whose text is the failed expression, with
    // the BOOST_ASSERT_MSG message appended in parentheses.
    BOOST_ASSERT(x == 1);
    EXPECT_INTERNAL_ERROR(BOOST_ASSERT(x == 2), "x == 2");
    EXPECT_INTERNAL_ERROR(BOOST_ASSERT_MSG(x == 3, "x must be three"), "x == 3 (x must be three)");
}

TEST(MsgNarrow, ConvertsWhatFitsAndReportsWhatDoesNot)
{
    // msg_narrow returns the value only when the target type holds it exactly. 65535 is the
    // largest uint16, and 0.5 is exact as a float.
    EXPECT_EQ(msg_narrow<std::uint16_t>(65535), 65535);
    EXPECT_EQ(msg_narrow<int>(std::int64_t{-5}), -5);
    EXPECT_EQ(msg_narrow<std::uint32_t>(4.0), 4u);
    EXPECT_EQ(msg_narrow<float>(0.5), 0.5f);
    // Each failing case is out of range or inexact. 65536 is one past the uint16 range, and -1 has
    // no unsigned value. The uint32 maximum exceeds the int maximum, and 1.5 has a fraction. 1e20
    // exceeds int, and 9.3e18 exceeds int64, whose maximum is about 9.22e18. NaN has no integer
    // value, and 0.1 is not exact as a float.
    EXPECT_INTERNAL_ERROR(msg_narrow<std::uint16_t>(65536), "narrowing");
    EXPECT_INTERNAL_ERROR(msg_narrow<unsigned>(-1), "narrowing");
    EXPECT_INTERNAL_ERROR(msg_narrow<int>(std::numeric_limits<std::uint32_t>::max()), "narrowing");
    EXPECT_INTERNAL_ERROR(msg_narrow<int>(1.5), "narrowing");
    EXPECT_INTERNAL_ERROR(msg_narrow<int>(1e20), "narrowing");
    EXPECT_INTERNAL_ERROR(msg_narrow<std::int64_t>(9.3e18), "narrowing");
    EXPECT_INTERNAL_ERROR(msg_narrow<int>(std::numeric_limits<double>::quiet_NaN()), "narrowing");
    EXPECT_INTERNAL_ERROR(msg_narrow<float>(0.1), "narrowing");
}

}  // namespace

namespace {

// Posts a message with no id whose class follows the severity letter; any letter other than error
// or warning gives an info.
void post_one(char severity, const char* format)
{
    std::unique_ptr<MSG_POST> msg;
    if (severity == MSG_SEVERITY_ERROR)
        msg = std::make_unique<MSG_E>();
    else if (severity == MSG_SEVERITY_WARNING)
        msg = std::make_unique<MSG_W>();
    else
        msg = std::make_unique<MSG_I>();
    msg->fill_args(format);
    msg->post();
}

}  // namespace

TEST(MessageCounts, BySeverityAndLastErrorSinceAMark)
{
    post_one(MSG_SEVERITY_ERROR, "before/EX");
    // A mark counts only what is posted after it, so the earlier error is left out and no error is
    // found yet.
    const MSG_MARK mark = msg_mark();
    std::string last;
    EXPECT_FALSE(msg_last_error_since(mark, last));
    EXPECT_EQ(msg_count_since(mark, MSG_SEVERITY_ERROR), 0u);

    post_one(MSG_SEVERITY_WARNING, "w/WX");
    post_one(MSG_SEVERITY_INFO, "i/IX");
    post_one(MSG_SEVERITY_ERROR, "first/EX");
    post_one(MSG_SEVERITY_ERROR, "second/EX");
    post_one(MSG_SEVERITY_INFO, "after/IX");
    EXPECT_EQ(msg_count_since(mark, MSG_SEVERITY_ERROR), 2u);
    EXPECT_EQ(msg_count_since(mark, MSG_SEVERITY_WARNING), 1u);
    EXPECT_EQ(msg_count_since(mark, MSG_SEVERITY_INFO), 2u);
    ASSERT_TRUE(msg_last_error_since(mark, last));
    // The last error is reported by its text without the help id. A mark taken now has nothing
    // after it, so the last check fails.
    EXPECT_EQ(last, "second");
    EXPECT_FALSE(msg_last_error_since(msg_mark(), last));
}

TEST(MessageCounts, TheLogIsATestFacilityThatKeepsNothingWhenOff)
{
    // With the log off, records are not stored, yet counts since a mark and listeners still see
    // every post.
    msg_log_set_enabled(false);
    const MSG_MARK mark = msg_mark();
    std::size_t heard = 0;
    const MSG_LISTENER_ID id = msg_add_listener([&](const MSG_LOG_RECORD&) { ++heard; });
    for (int i = 0; i < 1000; ++i) post_one(MSG_SEVERITY_ERROR, "e/EX");
    EXPECT_EQ(msg_log_size(), 0u);
    EXPECT_TRUE(msg_log_records().empty());
    EXPECT_EQ(msg_count_since(mark, MSG_SEVERITY_ERROR), 1000u);
    EXPECT_EQ(heard, 1000u);
    // A removed listener hears nothing further. Turning the log back on stores only posts made
    // after that.
    msg_remove_listener(id);
    post_one(MSG_SEVERITY_ERROR, "e/EX");
    EXPECT_EQ(heard, 1000u);
    msg_log_set_enabled(true);
    post_one(MSG_SEVERITY_INFO, "kept/IX");
    EXPECT_EQ(msg_log_size(), 1u);
}

TEST(MessageCounts, ListenersHearInTheOrderAdded)
{
    std::vector<int> order;
    const MSG_LISTENER_ID a = msg_add_listener([&](const MSG_LOG_RECORD&) { order.push_back(1); });
    msg_add_listener([&](const MSG_LOG_RECORD&) { order.push_back(2); });
    post_one(MSG_SEVERITY_INFO, "x/IX");
    // Only listener a is removed, so the second post reaches listener 2 alone.
    msg_remove_listener(a);
    post_one(MSG_SEVERITY_INFO, "x/IX");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}
