// The name conversions give the old atom in their messages, and their
// reports of unsupported parameters and ports: one error with one located
// sub-message per item, in order, through the atom message list.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_wys_conversion_report.h"

#include <gtest/gtest.h>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::ATOM;

// Fixture whose helper builds a named atom, so each report test can expect that atom's path back
// as the header's only argument.
class ConversionReportTest : public ConversionFixture
{
protected:
    // Builds an atom of type 10600 at the given path through the fixture's builder; the default
    // path is the argument the report test checks on every header.
    GNX_KELT_WYSIWYG* old_atom(const char* path = "top|sub|ram")
    {
        ATOM desc;
        desc.type = 10600;
        return m_builder.build(desc, path);
    }
};

TEST_F(ConversionReportTest, MessageNameIsThePathElseTheUnitName)
{
    EXPECT_EQ(gnx_kelt_wys_conversion_message_name(old_atom("top|sub|ram")), "top|sub|ram");

    // The root of a namespace has an empty path: its unit name names it.
    HDB_INSTANCE_NAME* root = hdb_get_global_namespace()->get_root();
    // The root gets a unit name only for this check and is set back to empty below, so later tests
    // do not inherit it.
    root->set_unit_name("top_unit");
    GNX_KELT_WYSIWYG* at_root = m_builder.loaded(10600, {}, {});
    at_root->set_instance_name(root);
    EXPECT_EQ(gnx_kelt_wys_conversion_message_name(at_root), "top_unit");
    root->set_unit_name("");

    ATOM unnamed;
    unnamed.type = 10600;
    unnamed.named = false;
    GNX_KELT_WYSIWYG* atom = m_builder.build(unnamed);
    // stop_of runs the call and captures the stop it raises; an atom built without an instance
    // name must fail the check on its name.
    const auto stop = stop_of([&] { gnx_kelt_wys_conversion_message_name(atom); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "iname != 0");
}

// One row for each report function: the label becomes the test name, and the two ids are the
// expected header and sub-message ids.
struct REPORT_CASE
{
    const char* label;
    void (*report)(GNX_KELT_WYSIWYG*, const std::vector<std::string>&);
    std::uint32_t header;
    std::uint32_t sub;
};

class ConversionReportKindTest : public ConversionReportTest, public ::testing::WithParamInterface<REPORT_CASE>
{
};

TEST_P(ConversionReportKindTest, OneLocatedErrorWithOneSubMessagePerItemInOrder)
{
    const REPORT_CASE& c = GetParam();
    GNX_KELT_WYSIWYG* atom = old_atom();
    msg_log_clear();
    GNX_KELT_WYSIWYG_MSG_LIST list;
    // The list is installed only around the report call and reset to null afterwards, so the
    // static setting no longer refers to this local list once the test returns.
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    c.report(atom, {"first_item", "second_item"});
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);

    const std::vector<MSG_LOG_RECORD> records = gnx_test::messages();
    ASSERT_EQ(records.size(), 1u);
    const MSG_LOG_RECORD& header = records[0];
    EXPECT_EQ(header.id, c.header);
    EXPECT_EQ(gnx_legality_test::args_of(header), std::vector<std::string>{"top|sub|ram"});
    ASSERT_EQ(header.locations.size(), 1u);
    // The single location refers to the fixture's schema.
    EXPECT_EQ(header.locations[0].schema, &m_schema);
    ASSERT_EQ(header.sub_messages.size(), 2u);
    const char* items[] = {"first_item", "second_item"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const MSG_LOG_RECORD& sub = header.sub_messages[i];
        EXPECT_EQ(sub.id, c.sub);
        EXPECT_EQ(gnx_legality_test::args_of(sub), std::vector<std::string>{items[i]});
        // Each sub-message repeats the header's location rather than carrying one of its own.
        EXPECT_EQ(sub.locations, header.locations);
    }
    // Posted through the atom: the installed list keeps it.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->get_id(), c.header);

    msg_log_clear();
    // An empty item list posts nothing at all, not even a header.
    c.report(atom, {});
    EXPECT_TRUE(gnx_test::messages().empty());
}

// The name generator turns each label into the test's suffix, so the instances read as
// Kinds/ConversionReportKindTest...params and ...ports.
INSTANTIATE_TEST_SUITE_P(Kinds, ConversionReportKindTest,
                         ::testing::Values(REPORT_CASE{"params", gnx_kelt_wys_report_unsupported_params, 14290, 14291},
                                           REPORT_CASE{"ports", gnx_kelt_wys_report_unsupported_ports, 14292, 14293}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
