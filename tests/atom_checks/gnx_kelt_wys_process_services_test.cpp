// The processing visitor's shared services: mode bits from the enumerated
// parameters (and the I/O visits that are nothing else), and the
// registration of memory files as source files.

#include "gnx_kelt_design_context.h"
#include "gnx_param_check_fixture.h"

#include <orvo_common/gen_util.h>
#include <orvo_devstrings/dstr_strings.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_pllcalc/pllc_pll_manager.h>
#include <orvo_hierarchy/hdb_source_file.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace process_services_tests {
namespace {

// The mode-bit tests register their vocabulary on this type; it is also one of the nine types
// processed later in the group.
constexpr int TYPE = 1;
// One past the last bit index, used as the bit of a value that selects no bit, as "none" does.
constexpr GNX_WYSIWYG_BITS_ENUM NO_BIT = GNX_WYSIWYG_NUM_BITS;
GNX_WYSIWYG_BITS_ENUM bit(int b) { return GNX_WYSIWYG_BITS_ENUM(b); }

// Lists the set mode bits from 0 upward, so the results compare directly against sorted
// expectations.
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
        // The processing's result starts true, so a test can see a bad value turn it false.
        processing().m_result = true;
    }
    // "speed": default auto; "x" twice (the first wins); "none" selects no bit.
    // "width": required, its only value selects bit 40.
    static void vocabulary(int type)
    {
        // Each row is enum_row(name, a number, value-to-bit list, optional default). Width has no
        // default, so leaving it out or leaving it empty fails.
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
    // The default "auto" is accepted when absent, empty or in any letter case, and selects no bit.
    // Value names match case-insensitively, so "X" finds the earlier row "x" and sets bit 30, not
    // 31.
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
        // named reuses the path top|io in every case, so its options are cleared first. Otherwise
        // a width set by an earlier case would still be there in the cases that leave width out.
        hdb_get_global_namespace()->find_or_create_path("top|io")->clear_options();
        std::map<std::string, std::string> options;
        if (c.speed) options["speed"] = *c.speed;
        if (c.width) options["width"] = *c.width;
        GNX_KELT_WYSIWYG* a = atom(TYPE, named("top|io", options));
        // A bad or missing value records one debug line and turns m_result false. The other
        // parameter still sets its bit, as the fast-with-missing-width case shows with bit 20.
        gnx_kelt_wys_set_mode_from_enum_params(&processing(), a);
        EXPECT_EQ(bits_of(a), c.bits);
        EXPECT_EQ(processing().m_result, c.result);
        EXPECT_EQ(debug_texts().size(), c.debug_lines);
        EXPECT_TRUE(gnx_test::messages().empty());  // the processing posts nothing
    }
    msg_debug_clear();
    gnx_kelt_wys_set_mode_from_enum_params(&processing(), atom(TYPE, named("top|bad", {{"speed", "warp"}, {"width", "wide"}})));
    ASSERT_EQ(debug_texts().size(), 1u);
    // The debug line names the instance path, the parameter and the rejected value.
    EXPECT_NE(debug_texts()[0].find("top|bad"), std::string::npos);
    EXPECT_NE(debug_texts()[0].find("speed"), std::string::npos);
    EXPECT_NE(debug_texts()[0].find("warp"), std::string::npos);
}

TEST_F(ModeBits, BitsAccumulateAndAreNeverCleared)
{
    vocabulary(TYPE);
    HDB_INSTANCE_NAME* iname = named("top|io", {{"speed", "fast"}, {"width", "wide"}});
    GNX_KELT_WYSIWYG* a = atom(TYPE, iname);
    // Bit 7 is set by hand before processing, to show that processing does not clear bits already
    // set.
    a->set_mode(7);
    gnx_kelt_wys_set_mode_from_enum_params(&processing(), a);
    iname->set_option("speed", "x");
    gnx_kelt_wys_set_mode_from_enum_params(&processing(), a);
    // The first call adds 20 and 40. After speed changes to x, the second call adds 30 and leaves
    // 20, giving 7, 20, 30, 40.
    EXPECT_EQ(bits_of(a), (std::vector<int>{7, 20, 30, 40}));
}

TEST_F(ModeBits, TheNineIoAndDdioTypesAreProcessedByTheirParameters)
{
    // This namespace is handed to process_parameters; these tests check only the atom's bits and
    // the returned result.
    HDB_NAMESPACE cap("cap");
    for (int type : {1, 2, 39, 40, 41, 58, 59, 95, 96}) {
        SCOPED_TRACE(type);
        vocabulary(type);
        // Types from 58 up also get their debug string name defined before process_parameters is
        // called with them.
        if (type >= 58) define(DBS_TRANSLATOR().get_debug_string_name(GNX_WYSIWYG_TYPE(type)), 0, 0);
        GNX_KELT_WYSIWYG* a = atom(type, named("top|io", {{"speed", "fast"}, {"width", "wide"}}));
        EXPECT_TRUE(GNX_KELT_WYS_PROCESS_PARAM::process_parameters(a, &cap));
        // For every listed type, process_parameters returns true and sets the same bits 20 and 40
        // that fast and wide select.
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
        // The process id keeps this folder apart from other runs of the tests.
        m_dir = std::filesystem::temp_directory_path() / ("gnx_mif_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_file = (m_dir / "ram.mif").string();
        // The file has content, so an MD5 digest can be taken of it.
        std::ofstream(m_file) << "DEPTH = 2;\n";
        // Registration takes the current namespace from m_cap_inst and the flat one from the
        // design context.
        processing().m_cap_inst = &m_current;
        gnx_kelt_design_context().set_flat_namespace(&m_flat);
    }
    void TearDown() override
    {
        // Both pointers are reset before the fixture's namespaces are destroyed, so neither the
        // processing nor the design context is left pointing at them.
        processing().m_cap_inst = nullptr;
        gnx_kelt_design_context().clear();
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
    // A fixed clock lets the time stamp be compared with NOW.
    flow_set_time_for_tests(NOW);
    const std::string digest = FLOW_FILE_UTIL::get_md5_digest_of_file(m_file);
    // An MD5 digest written in hex has 32 characters.
    ASSERT_EQ(digest.size(), 32u);
    struct CASE
    {
        bool known_current;
        bool known_flat;
        bool with_digest;
    };
    // Each case says whether the current namespace and the flat namespace already know the file,
    // and whether a digest is asked for.
    const CASE cases[] = {{false, false, false}, {false, false, true}, {true, false, true},
                          {false, true, true},   {true, true, true},   {false, true, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.known_current) + std::to_string(c.known_flat) + std::to_string(c.with_digest));
        msg_debug_clear();
        // Fresh namespaces per case mean that a record made in an earlier case cannot make the
        // file look known.
        HDB_NAMESPACE current("current");
        HDB_NAMESPACE flat("flat");
        processing().m_cap_inst = &current;
        gnx_kelt_design_context().set_flat_namespace(&flat);
        // A record made beforehand has type 12, not the 13 that registration uses, so an untouched
        // record can be told apart.
        HDB_SOURCE_FILE* old_current = c.known_current ? current.create_source_file(m_file.c_str(), 12) : nullptr;
        HDB_SOURCE_FILE* old_flat = c.known_flat ? flat.create_source_file(m_file.c_str(), 12) : nullptr;

        processing().register_mif_source_file(m_file.c_str(), c.with_digest);

        std::vector<std::string> expected_debug;
        for (auto [ns, known, old, where] : {std::tuple{&current, c.known_current, old_current, "current"},
                                             std::tuple{&flat, c.known_flat, old_flat, "flat"}}) {
            HDB_SOURCE_FILE* record = ns->find_source_file(m_file.c_str());
            ASSERT_NE(record, nullptr);
            // Whether the record is new or old, each namespace ends with exactly one record: a
            // known file gets no duplicate.
            EXPECT_EQ(ns->get_source_file_table()->size(), 1u);
            if (known) {  // left as it was
                EXPECT_EQ(record, old);
                EXPECT_EQ(record->get_type(), 12);
                EXPECT_EQ(record->get_flags(), 0u);
                EXPECT_EQ(record->m_time_stamp, 0);
                EXPECT_EQ(record->get_md5_digest(), "");
                continue;
            }
            // Only a newly created record produces a debug line.
            expected_debug.push_back(std::string("Creating mif source file ") + m_file + " in " + where +
                                     " namespace");
            EXPECT_EQ(record->get_type(), 13);
            EXPECT_EQ(record->get_fullpath(), m_file);
            const bool stamped = c.with_digest && ns == &current;
            // Flag bit 3 marks every created record. Bit 10, the time stamp and the digest come
            // only with with_digest, and only in the current namespace. For example, the case
            // false, false, true gives the current record flags 8 | 1024 = 1032, stamp NOW and the
            // digest, while the flat record gets flags 8, stamp 0 and no digest.
            EXPECT_EQ(record->get_flags(), stamped ? (1u << 3 | 1u << 10) : 1u << 3);
            EXPECT_EQ(record->m_time_stamp, stamped ? NOW : 0);
            EXPECT_EQ(record->get_md5_digest(), stamped ? digest : "");
        }
        // The debug lines come current first, then flat.
        EXPECT_EQ(debug_texts(), expected_debug);
    }
}

TEST_F(MifRegistration, ANullFlatNamespaceStops)
{
    gnx_kelt_design_context().clear();
    // Clearing the design context leaves no flat namespace, so registration stops with an internal
    // error naming m_flat_namespace.
    EXPECT_INTERNAL_ERROR_TEXT(processing().register_mif_source_file(m_file.c_str(), false), "m_flat_namespace");
    EXPECT_NE(m_current.find_source_file(m_file.c_str()), nullptr);  // the current record came first
}

class PllInfo : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        m_dir = std::filesystem::temp_directory_path() / ("gnx_pll_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // The PLL database is read from the module path, so the test writes its own database file
        // there.
        gen_set_module_path(m_dir.string());
        // Slots filled by an earlier test would otherwise be answered from memory without a read.
        forget_infos();
    }
    void TearDown() override
    {
        forget_infos();
        std::filesystem::remove_all(m_dir);
        ParamCheckFixture::TearDown();
    }
    static void forget_infos()
    {
        // Emptying the infos and the ready flags together makes the next init_pll_info read the
        // database again.
        for (auto& info : processing().m_pll_infos) info.reset();
        processing().m_pll_info_ready.fill(false);
    }
    // The database lists these PLL-info indexes for the family of the queries.
    void database(const std::vector<int>& indexes)
    {
        std::ofstream out(m_dir / PLLC_PLL_MANAGER::DATABASE_FILE);
        // The file has a header line and one row of another family with index 15. The queries are
        // for Durnex, so index 15 never initialises for them.
        out << "# family\tindex\nOther\t15\n";
        for (int index : indexes) out << "Durnex\t" << index << "\n";
    }
    GNX_KELT_WYSIWYG_DVN_PLL* pll(int type, GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE kind)
    {
        // As loading makes it; a type outside the PLL types keeps a known type's parameter object.
        const bool known = type != 10080;
        auto* atom = adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_PLL>(
            GNX_WYSIWYG_TYPE(known ? type : 10079), {}, {}));
        atom->set_wysiwyg_type(GNX_WYSIWYG_TYPE(type));
        atom->set_pll_type(kind);
        return atom;
    }
    static std::vector<int> inits()
    {
        std::vector<int> indexes;
        // The test log holds one record per initialisation attempt, with its index and family.
        for (const PLLC_INIT_RECORD& r : pllc_test::init_log()) indexes.push_back(r.index);
        return indexes;
    }

    std::filesystem::path m_dir;
    static constexpr auto AUTO = GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_AUTO;
    static constexpr auto FAST = GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_FAST;
};

TEST_F(PllInfo, TheAutomaticKindTakesTheFirstSlotThatInitialises)
{
    // Durnex lists 16 and 1. The automatic kind tries 15, which fails, then 16, which succeeds,
    // and never reaches 1.
    database({16, 1});
    int index = -1;
    const std::size_t live_before = PLLC_PLL_INFO::get_live_count();
    EXPECT_TRUE(processing().init_pll_info(pll(10326, AUTO), &index));
    EXPECT_EQ(index, 16);
    EXPECT_EQ(inits(), (std::vector<int>{15, 16}));
    EXPECT_NE(processing().m_pll_infos[15], nullptr);  // the failed slot keeps its info
    EXPECT_NE(processing().m_pll_infos[16], nullptr);
    // The database is read once, from the module folder.
    EXPECT_EQ(pllc_test::read_log(), (std::vector<std::string>{m_dir.string()}));
    ASSERT_FALSE(pllc_test::init_log().empty());
    EXPECT_EQ(pllc_test::init_log()[0].family, "Durnex");

    // Again: the database is read again and the slots' infos are replaced (and freed).
    EXPECT_TRUE(processing().init_pll_info(pll(10326, AUTO), &index));
    // The second call's two new infos replace and free the first call's, so only two more infos
    // are live than before the test.
    EXPECT_EQ(PLLC_PLL_INFO::get_live_count(), live_before + 2);
    EXPECT_EQ(pllc_test::read_log().size(), 2u);

    // Nothing initialises: false, the index untouched.
    forget_infos();
    database({});
    index = -1;
    EXPECT_FALSE(processing().init_pll_info(pll(10326, AUTO), &index));
    EXPECT_EQ(index, -1);
    // When nothing initialises, slots 15, 16, 1 and 0 are each tried, and each keeps its info.
    for (int slot : {15, 16, 1, 0}) EXPECT_NE(processing().m_pll_infos[slot], nullptr) << slot;
}

TEST_F(PllInfo, TheAutomaticKindNeedsSeveralKindsThatTheUserDoesNotName)
{
    database({15});
    // Per the capability table below, 10079 and 10501 let the user name the kind, while 10470 and
    // 10485 have only one kind. So none of these reaches the database the way 10326 does.
    for (int type : {10079, 10470, 10485, 10501}) {  // the user names the kind, or there is one kind
        int index = -1;
        EXPECT_FALSE(processing().init_pll_info(pll(type, AUTO), &index)) << type;
        EXPECT_EQ(index, -1);
    }
    // None of these calls reads the database.
    EXPECT_TRUE(pllc_test::read_log().empty());
}

TEST_F(PllInfo, AFilledSlotAnswersItsRememberedResultWithoutReading)
{
    database({});
    int index = -1;
    EXPECT_FALSE(processing().init_pll_info(pll(10079, FAST), &index));
    database({1});  // would initialise now, but the slot is filled
    EXPECT_FALSE(processing().init_pll_info(pll(10079, FAST), &index));
    EXPECT_EQ(pllc_test::read_log().size(), 1u);
    // The fast kind uses slot 1, and only the first call attempted it.
    EXPECT_EQ(inits(), (std::vector<int>{1}));

    forget_infos();
    EXPECT_TRUE(processing().init_pll_info(pll(10470, FAST), &index));  // any type: no capability question
    EXPECT_TRUE(processing().init_pll_info(pll(10470, FAST), &index));
    // The second read comes from the first 10470 call after forget_infos; the repeat is answered
    // from its slot.
    EXPECT_EQ(pllc_test::read_log().size(), 2u);
    EXPECT_EQ(index, -1);  // only the automatic kind writes the index
}

TEST_F(PllInfo, InternalErrors)
{
    int index = -1;
    // No database in the module folder.
    EXPECT_INTERNAL_ERROR_TEXT(processing().init_pll_info(pll(10079, FAST), &index),
                               "PLL_MANAGER::read() failed - PLL device database file may be missing");
    // A malformed database is no database.
    std::ofstream(m_dir / PLLC_PLL_MANAGER::DATABASE_FILE) << "Durnex 1\n";
    EXPECT_INTERNAL_ERROR_TEXT(processing().init_pll_info(pll(10079, FAST), &index),
                               "PLL_MANAGER::read() failed - PLL device database file may be missing");
    database({1});
    // Asking for the CDR kind raises an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(processing().init_pll_info(pll(10079, GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_CDR), &index),
                               "Unexpected GNX_WYSIWYG_TYPE");
    // The capability questions know only the PLL types.
    EXPECT_INTERNAL_ERROR_TEXT(processing().init_pll_info(pll(10080, AUTO), &index), "unsupported PLL family type");
    EXPECT_INTERNAL_ERROR_TEXT(pll(10080, AUTO)->allow_user_to_specify_pll_type(), "unsupported PLL family type");
}

TEST(PllKinds, InfoIndexesAndTypeCapabilities)
{
    // Kind to info-slot index: 0, 1 and 5 keep their number, 2 goes to 17, 7 to 15 and 8 to 16. So
    // slots 15 and 16, tried by the automatic kind, belong to kinds 7 and 8.
    const std::pair<int, int> kinds[] = {{0, 0}, {1, 1}, {2, 17}, {5, 5}, {7, 15}, {8, 16}};
    for (auto [kind, index] : kinds) EXPECT_EQ(gnx_kelt_wys_pll_type_to_info_index(kind), index) << kind;

    struct ROW
    {
        int type;
        bool multiple;
        bool user;
    };
    // 10326 is the only type here with several kinds that the user may not name, the one case
    // where the automatic kind consults the database.
    const ROW rows[] = {{10079, true, true},   {10306, true, true},   {10326, true, false},
                        {10360, true, true},   {10383, true, true},   {10413, true, true},
                        {10470, false, false}, {10485, false, false}, {10501, true, true}};
    for (const ROW& row : rows) {
        std::unique_ptr<GNX_KELT_WYSIWYG_DVN_PLL> atom(
            gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_PLL>(GNX_WYSIWYG_TYPE(row.type), {}, {}));
        EXPECT_EQ(atom->is_multiple_pll_types_supported(), row.multiple) << row.type;
        EXPECT_EQ(atom->allow_user_to_specify_pll_type(), row.user) << row.type;
        // The kind a loaded atom holds until processing sets it: fast for the
        // types with one kind, else automatic.
        EXPECT_EQ(atom->get_pll_type(), row.multiple ? GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_AUTO
                                                     : GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_FAST);
    }
}

TEST(PllKinds, DurnexFamilyHasItsUserString)
{
    // Family 55's user string is the family name that the database rows use.
    EXPECT_STREQ(dstr_get_user_string(DEV_FAMILY_ENUM(55)), "Durnex");
}

}  // namespace
}  // namespace process_services_tests
