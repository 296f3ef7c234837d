// The in-memory name database: ids, paths, children, synthesized names,
// options by name and by number.

#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_hierarchy/hdb_source_file.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unordered_map>

namespace {

// Built fresh for every test in the global namespace: top under the root, sub under top and reg
// under sub. The ids test expects them to get 2, 3 and 4 after the root's 1, so the global
// namespace must hold nothing else when the fixture is made.
class HierarchyTest : public ::testing::Test
{
protected:
    HDB_NAMESPACE* ns = hdb_get_global_namespace();
    HDB_INSTANCE_NAME* top = ns->create_normal_instance_name("top", nullptr, nullptr, nullptr, 0, 0);
    HDB_INSTANCE_NAME* sub = ns->create_normal_instance_name("sub", nullptr, nullptr, top, 0, 0);
    HDB_INSTANCE_NAME* reg = ns->create_normal_instance_name("reg", nullptr, nullptr, sub, 0, 0);
};

TEST_F(HierarchyTest, IdsAreGivenInOrderAndFindTheirNames)
{
    EXPECT_EQ(ns->get_root()->get_id(), 1u);
    EXPECT_EQ(top->get_id(), 2u);
    EXPECT_EQ(sub->get_id(), 3u);
    EXPECT_EQ(reg->get_id(), 4u);
    EXPECT_EQ(ns->get_instance_name(3), sub);
    // Id 0 and ids past the highest given name nothing, and a null name maps back to id 0.
    EXPECT_EQ(ns->get_instance_name(0), nullptr);
    EXPECT_EQ(ns->get_instance_name(99), nullptr);
    EXPECT_EQ(HDB_NAME_MGR::get_iname(4), reg);
    EXPECT_EQ(HDB_NAME_MGR::get_iname_id(reg), 4u);
    EXPECT_EQ(HDB_NAME_MGR::get_iname_id(nullptr), 0u);
    EXPECT_EQ(reg->get_namespace(), ns);
}

// What the listener heard per deletion: the namespace's name and root
// serial, and whether its names could still be read.
struct DELETION
{
    std::string name;
    std::uint64_t root_serial;
    bool names_readable;
};
std::vector<DELETION> s_deleted;
// Looks a name up in the namespace while it is being deleted; names_readable records whether its
// names still existed when the listener was called.
void record_deletion(const HDB_NAMESPACE* ns, std::uint64_t root_serial)
{
    s_deleted.push_back({ns->get_name(), root_serial, ns->find_path("top") != nullptr});
}

TEST_F(HierarchyTest, ListenersHearOfEachDeletedNamespace)
{
    s_deleted.clear();
    hdb_add_namespace_listener(&record_deletion);
    // A second registration of the same function must not double the records.
    hdb_add_namespace_listener(&record_deletion);  // once only
    std::uint64_t first_serial = 0;
    {
        HDB_NAMESPACE first("first");
        first.find_or_create_path("top|b");
        first_serial = first.get_root()->get_serial();
        std::unique_ptr<HDB_NAMESPACE> second(HDB_NAMESPACE::create("second", "top"));
        second->find_or_create_path("x");
        EXPECT_NE(second->get_root()->get_serial(), first_serial);
        // Destroys the second namespace first, so it is the first one heard of; first is heard of
        // at the end of the block.
        second.reset();
        ASSERT_EQ(s_deleted.size(), 1u);
        EXPECT_EQ(s_deleted[0].name, "second");
    }
    ASSERT_EQ(s_deleted.size(), 2u);
    EXPECT_EQ(s_deleted[1].name, "first");
    EXPECT_EQ(s_deleted[1].root_serial, first_serial);
    // The listener is called while the namespace's names can still be read.
    EXPECT_TRUE(s_deleted[1].names_readable);

    hdb_remove_namespace_listener(&record_deletion);
    { HDB_NAMESPACE third("third"); }
    EXPECT_EQ(s_deleted.size(), 2u);
}

TEST_F(HierarchyTest, NamesFormATreeWithPaths)
{
    EXPECT_EQ(reg->get_parent(), sub);
    EXPECT_EQ(top->get_parent(), ns->get_root());
    // The short path has no leading separator, while the path to the root starts with "|".
    EXPECT_EQ(reg->get_short_hpath(), "top|sub|reg");
    EXPECT_EQ(top->get_short_hpath(0), "top");
    EXPECT_EQ(reg->get_hpath_to_root(), "|top|sub|reg");
    std::string path;
    reg->get_hpath_to_root(&path);
    EXPECT_EQ(path, "|top|sub|reg");
    EXPECT_EQ(sub->find_in_children("reg", 1), reg);
    EXPECT_EQ(sub->find_in_children("REG", 1), nullptr) << "instance names are case-sensitive";
    EXPECT_EQ(top->find_in_children("reg", 1), nullptr) << "only direct children";
    EXPECT_EQ(ns->find_path("top|sub|reg"), reg);
    // Finding an existing path creates nothing. The next line creates the missing middle name
    // "other" along with "q".
    EXPECT_EQ(ns->find_or_create_path("top|sub|reg"), reg);
    HDB_INSTANCE_NAME* other = ns->find_or_create_path("top|other|q");
    EXPECT_EQ(other->get_short_hpath(), "top|other|q");
    EXPECT_EQ(other->get_parent()->get_parent(), top);
}

TEST_F(HierarchyTest, CreationRefusesBadRequests)
{
    HDB_NAMESPACE other_ns("other");
    // A null parent places the name under that namespace's own root. Ids are counted per
    // namespace, so the first name there is 2 again.
    HDB_INSTANCE_NAME* foreign = other_ns.create_instance_name("x", "", "", nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->get_id(), 2u) << "ids are per namespace";
    EXPECT_EQ(ns->create_normal_instance_name("reg", nullptr, nullptr, sub, 0, 0), nullptr) << "duplicate child";
    EXPECT_EQ(ns->create_normal_instance_name("", nullptr, nullptr, sub, 0, 0), nullptr);
    EXPECT_EQ(ns->create_normal_instance_name(nullptr, nullptr, nullptr, sub, 0, 0), nullptr);
    EXPECT_EQ(ns->create_normal_instance_name("y", nullptr, nullptr, foreign, 0, 0), nullptr) << "foreign parent";
    // Each refused request above used no id, so the highest is still reg's 4.
    EXPECT_EQ(ns->get_max_id(), 4u) << "a refused request uses no id";
    // An empty path component is refused rather than created.
    EXPECT_EQ(ns->find_or_create_path("top||x"), nullptr);
}

TEST_F(HierarchyTest, NormalNamesCarryComponentSchemaAndFlags)
{
    HDB_SOURCE_COMPONENT* primitive = ns->get_source_components().get_primitive(88);
    EXPECT_EQ(ns->get_source_components().get_primitive(88), primitive);
    EXPECT_EQ(primitive->get_primitive_number(), 88);
    // An address made up for the test; it is only compared on the way back.
    auto* schema = reinterpret_cast<MSG_LOCATION_SCHEMA*>(0x1000);
    HDB_INSTANCE_NAME* cell = ns->create_normal_instance_name("cell", primitive, schema, sub, 32, 0);
    EXPECT_EQ(cell->get_source_component(), primitive);
    EXPECT_EQ(cell->get_msg_location_schema(), schema);
    // The 32 passed at creation is the bit 0x20 tested below; setting the KEEP flag adds 0x80000.
    EXPECT_EQ(cell->get_flags(), 32u);
    cell->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);
    EXPECT_TRUE(cell->test_flag(0x80000));
    EXPECT_TRUE(cell->test_flag(0x20));
    cell->clear_flag(0x20);
    EXPECT_EQ(cell->get_flags(), 0x80000u);
    EXPECT_EQ(ns->get_namespace(), ns);
}

TEST_F(HierarchyTest, UnitNameAndChainedNames)
{
    EXPECT_STREQ(reg->get_unit_name(), "reg");
    reg->set_unit_name("dff_unit");
    EXPECT_STREQ(reg->get_unit_name(), "dff_unit");
    EXPECT_EQ(reg->get_chained_name(0), nullptr);
    reg->set_chained_name(sub);
    EXPECT_EQ(reg->get_chained_name(0), sub);
}

TEST_F(HierarchyTest, SynthesizedNamesRememberTheirSource)
{
    HDB_INSTANCE_NAME* cut = create_synthesized_name(reg, "cut", true, true);
    ASSERT_NE(cut, nullptr);
    // A synthesized name is a sibling of its source under sub, named as the source plus "~" and
    // the suffix.
    EXPECT_EQ(cut->get_short_hpath(), "top|sub|reg~cut");
    EXPECT_EQ(cut->get_parent(), sub);
    EXPECT_TRUE(cut->is_synthesized());
    EXPECT_EQ(cut->get_original_iname(), reg);
    EXPECT_EQ(cut->get_synthesized_from(), reg);
    EXPECT_EQ(cut->get_synthesis_suffix(), "cut");
    EXPECT_TRUE(cut->get_synthesis_flag_a());
    EXPECT_EQ(reg->get_original_iname(), reg) << "a name that was not synthesized answers itself";
    EXPECT_FALSE(reg->is_synthesized());

    // Same source and suffix again: a unique sibling; a name made from a
    // synthesized name still leads back to the design's name.
    HDB_INSTANCE_NAME* cut2 = create_synthesized_name(reg, "cut", true, true);
    EXPECT_EQ(cut2->get_short_hpath(), "top|sub|reg~cut~1");
    HDB_INSTANCE_NAME* clone = create_synthesized_name(cut2, "mls_clone", false, true);
    EXPECT_EQ(clone->get_short_hpath(), "top|sub|reg~cut~1~mls_clone");
    EXPECT_EQ(clone->get_original_iname(), reg);
    EXPECT_EQ(clone->get_synthesized_from(), cut2);
    EXPECT_EQ(ns->get_instance_name(clone->get_id()), clone);
    EXPECT_EQ(create_synthesized_name(nullptr, "cut", true, true), nullptr);

    // A user name that takes the next candidate text is skipped over.
    ns->create_instance_name("reg~cut~2", "", "", sub);
    // "~1" was taken above and a user name holds "~2", so the next free candidate is "~3".
    EXPECT_EQ(create_synthesized_name(reg, "cut", true, true)->get_short_hpath(), "top|sub|reg~cut~3");
}

TEST_F(HierarchyTest, LoadersRestoreNamesInIdOrder)
{
    HDB_NAMESPACE copy("copy");
    // Restores ids 2 up to the highest in order. Each parent here has a lower id than its child,
    // so it already exists when the child is restored.
    for (std::uint32_t id = 2; id <= ns->get_max_id(); ++id) {
        const HDB_INSTANCE_NAME* name = ns->get_instance_name(id);
        ASSERT_NE(copy.restore_instance_name(id, name->get_name(), name->get_parent()->get_id(), name->get_flags()),
                  nullptr);
    }
    EXPECT_EQ(copy.get_instance_name(4)->get_short_hpath(), "top|sub|reg");
    // After id 4, the only id accepted next is 5; jumping to 9 is refused.
    EXPECT_EQ(copy.restore_instance_name(9, "gap", 1, 0), nullptr) << "ids must come in order";
    EXPECT_EQ(copy.restore_instance_name(5, "orphan", 77, 0), nullptr) << "unknown parent";
    EXPECT_EQ(copy.restore_instance_name(5, "reg", 3, 0), nullptr) << "duplicate child";
    // A restored name is plain until set_synthesized_from marks it, after which it leads back to
    // reg's copy.
    HDB_INSTANCE_NAME* synth = copy.restore_instance_name(5, "reg~cut", 3, 0);
    synth->set_synthesized_from(copy.get_instance_name(4), "cut", true, true);
    EXPECT_EQ(synth->get_original_iname(), copy.get_instance_name(4));
}

TEST_F(HierarchyTest, SourceFilesAreFoundByTheirNameAsWritten)
{
    // Shadows the fixture's ns with a separate namespace so its source file table starts empty.
    HDB_NAMESPACE ns("design");
    EXPECT_EQ(ns.find_source_file("a.mif"), nullptr);  // no table yet
    EXPECT_EQ(ns.get_source_file_table(), nullptr);
    HDB_SOURCE_FILE* a = ns.create_source_file("a.mif", 13);
    HDB_SOURCE_FILE* b = ns.create_source_file("b.mif", 12);
    ASSERT_NE(ns.get_source_file_table(), nullptr);
    EXPECT_EQ(a->get_type(), 13);
    EXPECT_EQ(a->get_fullpath(), "a.mif");
    EXPECT_EQ(ns.find_source_file("a.mif"), a);
    EXPECT_EQ(ns.find_source_file("b.mif"), b);
    EXPECT_EQ(ns.find_source_file("A.MIF"), nullptr);  // the name as given
    // Record 0 is a.mif, the first created; once removed, it is skipped by lookups while b.mif is
    // still found.
    ns.get_source_file_table()->remove(0);             // removed records are skipped
    EXPECT_EQ(ns.find_source_file("a.mif"), nullptr);
    EXPECT_EQ(ns.find_source_file("b.mif"), b);

    for (int flag : {3, 10}) b->set_flag(flag);
    b->set_flag(40);  // out of range: ignored
    // Flags 3 and 10 give 8 + 1024 = 1032; flag 40 is outside the 32-bit word and changes nothing.
    EXPECT_EQ(b->get_flags(), (1u << 3) | (1u << 10));
    EXPECT_TRUE(b->test_flag(10));
    EXPECT_FALSE(b->test_flag(4));
    EXPECT_FALSE(b->test_flag(40));
    b->set_analyze_date(1700000123);
    EXPECT_EQ(b->m_time_stamp, 1700000123);
}

TEST_F(HierarchyTest, ResetEmptiesTheGlobalNamespace)
{
    // The reset replaces the global namespace, so the new one is fetched again, and the fixture's
    // top, sub and reg are not used after this.
    gnx_test::reset_all_standins();
    HDB_NAMESPACE* fresh = hdb_get_global_namespace();
    EXPECT_EQ(fresh->get_max_id(), 1u);
    EXPECT_EQ(fresh->find_path("top"), nullptr);
}

TEST_F(HierarchyTest, NameManagerFollowsTheCurrentNamespace)
{
    HDB_NAMESPACE other("other");
    HDB_INSTANCE_NAME* x = other.create_instance_name("x", "", "", nullptr);
    HDB_NAME_MGR::set_current_namespace(&other);
    EXPECT_EQ(HDB_NAME_MGR::get_iname(2), x);
    // A null current namespace falls back to the global one, where id 2 is the fixture's top.
    HDB_NAME_MGR::set_current_namespace(nullptr);
    EXPECT_EQ(HDB_NAME_MGR::get_iname(2), top);
}

TEST_F(HierarchyTest, NamedOptionsAreOrderedAndCaseInsensitive)
{
    // Option names match without regard to case. The first spelling is kept while the value is
    // replaced as given, and order is the order of first setting.
    reg->set_option("OPERATION_MODE", "normal");
    reg->set_option("width", "8");
    EXPECT_STREQ(HDB_PARAMETER::get_option(reg, "operation_mode", 1)->get_value_str(), "normal");
    reg->set_option("Operation_Mode", "Arithmetic");
    EXPECT_EQ(reg->get_option_count(), 2u) << "setting an existing name replaces its value";
    EXPECT_STREQ(reg->get_option_at(0)->get_name(), "OPERATION_MODE");
    EXPECT_STREQ(reg->get_option_at(0)->get_value_str(), "Arithmetic") << "values kept verbatim";
    EXPECT_STREQ(reg->get_option_at(1)->get_name(), "width");
    EXPECT_EQ(HDB_PARAMETER::get_option(reg, "missing", 5), nullptr);
    EXPECT_EQ(HDB_PARAMETER::get_option(nullptr, "width", 1), nullptr);
    EXPECT_EQ(HDB_PARAMETER::get_option(sub, "width", 1), nullptr) << "options are per name, not inherited";
    EXPECT_TRUE(reg->remove_option("WIDTH"));
    EXPECT_EQ(HDB_PARAMETER::get_option(reg, "width", 0), nullptr);
}

TEST_F(HierarchyTest, OptionLookupsRecordTheirMode)
{
    reg->set_option("a", "1");
    HDB_PARAMETER::get_option(reg, "a", 1);
    HDB_PARAMETER::get_option(reg, "b", 5);
    HDB_PARAMETER::get_option(reg, "a", 5);
    // Counts are kept per lookup mode and include misses: mode 5 saw the missing "b" and the found
    // "a".
    EXPECT_EQ(HDB_PARAMETER::get_lookup_count(1), 1u);
    EXPECT_EQ(HDB_PARAMETER::get_lookup_count(5), 2u);
    EXPECT_EQ(HDB_PARAMETER::get_lookup_count(0), 0u);
    EXPECT_EQ(HDB_PARAMETER::get_last_lookup().name, "a");
    EXPECT_EQ(HDB_PARAMETER::get_last_lookup().mode, 5);
    EXPECT_TRUE(HDB_PARAMETER::get_last_lookup().found);
}

TEST_F(HierarchyTest, NumberedOptionsAreTyped)
{
    EXPECT_EQ(HDB_DERIVED_OPTION::get_single_option(reg, ACF_VAR_PRESERVE_REGISTER, true), nullptr);
    reg->set_bool_option(ACF_VAR_PRESERVE_REGISTER, true);
    reg->set_bool_option(ACF_VAR_ALLOW_MERGE, false);
    reg->set_enum_option(ACF_VAR_REGISTER_PROTECTION, ACF_ENUM_VALUE_290);
    ns->set_int_option(ACF_VAR_SYNTHESIS_SEED, 42);

    // Each number here reads back what was set above under its named constant. Asking by number
    // must find the same entry as setting by name.
    const HDB_DERIVED_OPTION* preserve = HDB_DERIVED_OPTION::get_single_option(reg, 445, true);
    ASSERT_NE(preserve, nullptr);
    bool b = false;
    preserve->get_value(b);
    EXPECT_TRUE(b);
    const HDB_DERIVED_OPTION* merge = HDB_DERIVED_OPTION::get_single_option(reg, 413, true);
    // A boolean option set to false is still present, so the lookup returns an entry whose value
    // is false.
    ASSERT_NE(merge, nullptr) << "present with value false is not absent";
    EXPECT_FALSE(merge->get_bool_value());
    ACF_ENUM_VALUE_ENUM e = ACF_ENUM_VALUE_NONE;
    HDB_DERIVED_OPTION::get_single_option(reg, 1071, true)->get_value(e);
    EXPECT_EQ(e, ACF_ENUM_VALUE_290);
    int seed = 0;
    HDB_DERIVED_OPTION::get_single_option(ns, 594, true)->get_value(seed);
    EXPECT_EQ(seed, 42);
    EXPECT_EQ(HDB_DERIVED_OPTION::get_single_option(reg, 594, true), nullptr) << "per holder";
    EXPECT_EQ(HDB_DERIVED_OPTION::get_single_option(nullptr, 594, true), nullptr);

    ns->set_int_option(594, -7);
    EXPECT_EQ(HDB_DERIVED_OPTION::get_single_option(ns, 594, false)->get_int_value(), -7);
    EXPECT_FALSE(HDB_DERIVED_OPTION::get_last_single_option_flag());
    EXPECT_TRUE(reg->remove_derived_option(445));
    EXPECT_EQ(HDB_DERIVED_OPTION::get_single_option(reg, 445, true), nullptr);
}

TEST(HdbParameterTest, ParsedValueTypes)
{
    struct CASE
    {
        const char* value;
        ACF_VARIABLE_TYPE_ENUM type;
        const char* normalised;
    };
    // Integers lose leading zeros and the sign of zero. Booleans and based literals come back in
    // upper case. A binary literal with the digit 2 stays a plain string, and surrounding quotes
    // are stripped.
    const CASE cases[] = {
        {"42", ACF_PARAM_TYPE_INTEGER, "42"},
        {"-007", ACF_PARAM_TYPE_INTEGER, "-7"},
        {"+0", ACF_PARAM_TYPE_INTEGER, "0"},
        {"-0", ACF_PARAM_TYPE_INTEGER, "0"},
        {"true", ACF_PARAM_TYPE_BOOLEAN, "TRUE"},
        {"False", ACF_PARAM_TYPE_BOOLEAN, "FALSE"},
        {"1.5", ACF_PARAM_TYPE_REAL, "1.5"},
        {"2e3", ACF_PARAM_TYPE_REAL, "2e3"},
        {"b\"0101\"", ACF_PARAM_TYPE_BINARY, "B\"0101\""},
        {"h\"1f\"", ACF_PARAM_TYPE_HEXADECIMAL, "H\"1F\""},
        {"O\"17\"", ACF_PARAM_TYPE_OCTAL, "O\"17\""},
        {"B\"012\"", ACF_PARAM_TYPE_STRING, "B\"012\""},
        {"\"quoted text\"", ACF_PARAM_TYPE_STRING, "quoted text"},
        {"normal", ACF_PARAM_TYPE_STRING, "normal"},
        {"1.2.3", ACF_PARAM_TYPE_STRING, "1.2.3"},
        {"", ACF_PARAM_TYPE_STRING, ""},
    };
    for (const CASE& c : cases) {
        // Starts as "junk" to show every call overwrites the output, even the empty input, which
        // yields "".
        std::string normalised = "junk";
        EXPECT_EQ(HDB_PARAMETER::get_parsed_value_and_type(c.value, normalised), c.type) << c.value;
        EXPECT_EQ(normalised, c.normalised) << c.value;
    }
    std::string out;
    EXPECT_EQ(HDB_PARAMETER::get_parsed_value_and_type(nullptr, out), ACF_PARAM_TYPE_STRING);
}

// A table whose find returns a pointer, as the project's hash tables do.
struct POINTER_TABLE
{
    std::map<std::uint32_t, std::uint32_t> entries;
    const std::uint32_t* find(std::uint32_t key) const
    {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
};

TEST(HdbUtilTest, MapToIdMapsKnownIdsAndKeepsOthers)
{
    // An id mapped to 0 returns 0, so a zero mapping is not taken as missing. An id with no
    // mapping comes back unchanged, as 7 does.
    const std::unordered_map<std::uint32_t, std::uint32_t> map = {{5, 50}, {6, 0}};
    EXPECT_EQ(HDB_UTIL::get_map_to_id(map, 5), 50u);
    EXPECT_EQ(HDB_UTIL::get_map_to_id(map, 6), 0u);
    EXPECT_EQ(HDB_UTIL::get_map_to_id(map, 7), 7u);
    const POINTER_TABLE table{{{1, 2}}};
    EXPECT_EQ(HDB_UTIL::get_map_to_id(table, 1), 2u);
    EXPECT_EQ(HDB_UTIL::get_map_to_id(table, 3), 3u);
}

}  // namespace
