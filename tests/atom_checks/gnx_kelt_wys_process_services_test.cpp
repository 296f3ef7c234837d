// The processing visitor's shared services: mode bits from the enumerated
// parameters (and the I/O visits that are nothing else), and the
// registration of memory files as source files.

#include "gnx_param_check_fixture.h"

#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_source_file.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace process_services_tests {
namespace {

constexpr int TYPE = 1;
constexpr GNX_WYSIWYG_BITS_ENUM NO_BIT = GNX_WYSIWYG_NUM_BITS;
GNX_WYSIWYG_BITS_ENUM bit(int b) { return GNX_WYSIWYG_BITS_ENUM(b); }

std::vector<int> bits_of(const GNX_KELT_WYSIWYG* atom)
{
    std::vector<int> bits;
    for (std::uint32_t b = 0; b < GNX_WYSIWYG_NUM_BITS; ++b)
        if (atom->mode_is_set(b)) bits.push_back(int(b));
    return bits;
}

class ModeBits : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        processing().m_result = true;
    }
    // "speed": default auto; "x" twice (the first wins); "none" selects no bit.
    // "width": required, its only value selects bit 40.
    static void vocabulary(int type)
    {
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type),
                             {enum_row("speed", 10, {{"fast", bit(20)}, {"x", bit(30)}, {"X", bit(31)}, {"none", NO_BIT}},
                                       "auto"),
                              valid_row("label", 11, {}, "lbl"),
                              enum_row("width", 12, {{"wide", bit(40)}})});
    }
};

TEST_F(ModeBits, LegalValuesSetTheirBitsAndOthersFailTheProcessing)
{
    vocabulary(TYPE);
    struct CASE
    {
        std::optional<std::string> speed;
        std::optional<std::string> width;
        std::vector<int> bits;
        bool result;
        std::size_t debug_lines;
    };
    const CASE cases[] = {
        {std::nullopt, "wide", {40}, true, 0},  // absent with a default
        {"", "wide", {40}, true, 0},            // empty with a default
        {"AUTO", "WIDE", {40}, true, 0},        // the default in other letter case
        {"X", "wide", {30, 40}, true, 0},       // the first record of a value name wins
        {"none", "wide", {40}, true, 0},        // a legal value without a bit
        {"fast", "wide", {20, 40}, true, 0},
        {"warp", "wide", {40}, false, 1},       // not legal: no bit, a debug line, failure
        {"fast", std::nullopt, {20}, false, 1}, // missing without a default
        {"fast", "", {20}, false, 1},           // empty without a default
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.speed.value_or("<none>") + " / " + c.width.value_or("<none>"));
        msg_log_clear();
        msg_debug_clear();
        processing().m_result = true;
        hdb_get_global_namespace()->find_or_create_path("top|io")->clear_options();
        std::map<std::string, std::string> options;
        if (c.speed) options["speed"] = *c.speed;
        if (c.width) options["width"] = *c.width;
        GNX_KELT_WYSIWYG* a = atom(TYPE, named("top|io", options));
        gnx_kelt_wys_set_mode_from_enum_params(&processing(), a);
        EXPECT_EQ(bits_of(a), c.bits);
        EXPECT_EQ(processing().m_result, c.result);
        EXPECT_EQ(debug_texts().size(), c.debug_lines);
        EXPECT_TRUE(gnx_test::messages().empty());  // the processing posts nothing
    }
    msg_debug_clear();
    gnx_kelt_wys_set_mode_from_enum_params(&processing(), atom(TYPE, named("top|bad", {{"speed", "warp"}, {"width", "wide"}})));
    ASSERT_EQ(debug_texts().size(), 1u);
    EXPECT_NE(debug_texts()[0].find("top|bad"), std::string::npos);
    EXPECT_NE(debug_texts()[0].find("speed"), std::string::npos);
    EXPECT_NE(debug_texts()[0].find("warp"), std::string::npos);
}

TEST_F(ModeBits, BitsAccumulateAndAreNeverCleared)
{
    vocabulary(TYPE);
    HDB_INSTANCE_NAME* iname = named("top|io", {{"speed", "fast"}, {"width", "wide"}});
    GNX_KELT_WYSIWYG* a = atom(TYPE, iname);
    a->set_mode(7);
    gnx_kelt_wys_set_mode_from_enum_params(&processing(), a);
    iname->set_option("speed", "x");
    gnx_kelt_wys_set_mode_from_enum_params(&processing(), a);
    EXPECT_EQ(bits_of(a), (std::vector<int>{7, 20, 30, 40}));
}

TEST_F(ModeBits, TheNineIoAndDdioTypesAreProcessedByTheirParameters)
{
    HDB_NAMESPACE cap("cap");
    for (int type : {1, 2, 39, 40, 41, 58, 59, 95, 96}) {
        SCOPED_TRACE(type);
        vocabulary(type);
        if (type >= 58) define(DBS_TRANSLATOR().get_debug_string_name(GNX_WYSIWYG_TYPE(type)), 0, 0);
        GNX_KELT_WYSIWYG* a = atom(type, named("top|io", {{"speed", "fast"}, {"width", "wide"}}));
        EXPECT_TRUE(GNX_KELT_WYS_PROCESS_PARAM::process_parameters(a, &cap));
        EXPECT_EQ(bits_of(a), (std::vector<int>{20, 40}));
    }
    // The result is failure only for a value not understood.
    vocabulary(2);
    EXPECT_FALSE(GNX_KELT_WYS_PROCESS_PARAM::process_parameters(atom(2, named("top|o2", {{"speed", "warp"}})), &cap));
}

class MifRegistration : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        m_dir = std::filesystem::temp_directory_path() / ("gnx_mif_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_file = (m_dir / "ram.mif").string();
        std::ofstream(m_file) << "DEPTH = 2;\n";
        processing().m_cap_inst = &m_current;
        processing().m_flat_namespace = &m_flat;
    }
    void TearDown() override
    {
        processing().m_cap_inst = nullptr;
        processing().m_flat_namespace = nullptr;
        std::filesystem::remove_all(m_dir);
        ParamCheckFixture::TearDown();
    }

    std::filesystem::path m_dir;
    std::string m_file;
    HDB_NAMESPACE m_current{"current"};
    HDB_NAMESPACE m_flat{"flat"};
};

TEST_F(MifRegistration, EachNamespaceGetsARecordWhereTheFileIsNew)
{
    constexpr std::int64_t NOW = 1700000042;
    flow_set_time_for_tests(NOW);
    const std::string digest = FLOW_FILE_UTIL::get_md5_digest_of_file(m_file);
    ASSERT_EQ(digest.size(), 32u);
    struct CASE
    {
        bool known_current;
        bool known_flat;
        bool with_digest;
    };
    const CASE cases[] = {{false, false, false}, {false, false, true}, {true, false, true},
                          {false, true, true},   {true, true, true},   {false, true, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.known_current) + std::to_string(c.known_flat) + std::to_string(c.with_digest));
        msg_debug_clear();
        HDB_NAMESPACE current("current");
        HDB_NAMESPACE flat("flat");
        processing().m_cap_inst = &current;
        processing().m_flat_namespace = &flat;
        HDB_SOURCE_FILE* old_current = c.known_current ? current.create_source_file(m_file.c_str(), 12) : nullptr;
        HDB_SOURCE_FILE* old_flat = c.known_flat ? flat.create_source_file(m_file.c_str(), 12) : nullptr;

        processing().register_mif_source_file(m_file.c_str(), c.with_digest);

        std::vector<std::string> expected_debug;
        for (auto [ns, known, old, where] : {std::tuple{&current, c.known_current, old_current, "current"},
                                             std::tuple{&flat, c.known_flat, old_flat, "flat"}}) {
            HDB_SOURCE_FILE* record = ns->find_source_file(m_file.c_str());
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(ns->get_source_file_table()->size(), 1u);
            if (known) {  // left as it was
                EXPECT_EQ(record, old);
                EXPECT_EQ(record->get_type(), 12);
                EXPECT_EQ(record->get_flags(), 0u);
                EXPECT_EQ(record->m_time_stamp, 0);
                EXPECT_EQ(record->get_md5_digest(), "");
                continue;
            }
            expected_debug.push_back(std::string("Creating mif source file ") + m_file + " in " + where +
                                     " namespace");
            EXPECT_EQ(record->get_type(), 13);
            EXPECT_EQ(record->get_fullpath(), m_file);
            const bool stamped = c.with_digest && ns == &current;
            EXPECT_EQ(record->get_flags(), stamped ? (1u << 3 | 1u << 10) : 1u << 3);
            EXPECT_EQ(record->m_time_stamp, stamped ? NOW : 0);
            EXPECT_EQ(record->get_md5_digest(), stamped ? digest : "");
        }
        EXPECT_EQ(debug_texts(), expected_debug);
    }
}

TEST_F(MifRegistration, ANullFlatNamespaceStops)
{
    processing().m_flat_namespace = nullptr;
    EXPECT_INTERNAL_ERROR_TEXT(processing().register_mif_source_file(m_file.c_str(), false), "m_flat_namespace");
    EXPECT_NE(m_current.find_source_file(m_file.c_str()), nullptr);  // the current record came first
}

}  // namespace
}  // namespace process_services_tests
