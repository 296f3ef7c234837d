/*
 * ZOL_ENUM_FLAG<E> is a bit set with one bit per value below ZOL_ENUM_COUNT<E>::value, stored in
 * 32-bit words like ZOL_BOOL_VECTOR. Every set-to-set operation requires both sets to have the
 * same size. The tests also cover type_list indexing, enum translators that map values to one or
 * two texts, and a profiler whose enabled objects log an open event on construction and a close
 * event on destruction.
 */
#include <orvo_containers/zol_enum.h>
#include <orvo_containers/zol_enum_flag.h>
#include <orvo_containers/zol_profiler.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum TEST_RAM_FLAG { FLAG_0 = 0, FLAG_1 = 1, FLAG_3 = 3, FLAG_31 = 31, FLAG_32 = 32, FLAG_64 = 64, FLAG_88 = 88 };
enum TEST_MODE { MODE_A, MODE_B };

}  // namespace

// The count is 89, one past the highest value, FLAG_88.
template <>
struct ZOL_ENUM_COUNT<TEST_RAM_FLAG>
{
    static constexpr std::uint32_t value = 89;
};

namespace {

using RAM_FLAGS = ZOL_ENUM_FLAG<TEST_RAM_FLAG>;

TEST(ZolEnumFlag, FlagsLiveInThreeWords)
{
    // Traced through the words: FLAG_1 is bit 1 of word 0 (0x2), FLAG_32 is bit 0 of word 1, and
    // FLAG_88 is bit 24 of word 2. 89 bits rounded up need three words.
    RAM_FLAGS f{FLAG_1, FLAG_32, FLAG_88};
    EXPECT_EQ(f.size(), 89u);
    ASSERT_EQ(f.get_store_size(), 3u);
    EXPECT_EQ(f.get_store(0), 0x2u);
    EXPECT_EQ(f.get_store(1), 0x1u);
    EXPECT_EQ(f.get_store(2), 1u << 24);
    f.clear(FLAG_32);
    EXPECT_FALSE(f.test(FLAG_32));
    // With no argument, clear drops every flag but keeps the size at 89.
    f.clear();
    EXPECT_FALSE(f.any());
    EXPECT_EQ(f.size(), 89u);
}

TEST(ZolEnumFlag, UnionIntersectionClearAndCommonFlag)
{
    const RAM_FLAGS a{FLAG_1, FLAG_3, FLAG_64};
    const RAM_FLAGS b{FLAG_3, FLAG_31};

    EXPECT_EQ(a | b, (RAM_FLAGS{FLAG_1, FLAG_3, FLAG_31, FLAG_64}));
    EXPECT_EQ(a & b, (RAM_FLAGS{FLAG_3}));
    RAM_FLAGS c = a;
    // Removes b's flags: {1, 3, 64} minus {3, 31} leaves {1, 64}.
    c.clear(b);
    EXPECT_EQ(c, (RAM_FLAGS{FLAG_1, FLAG_64}));
    EXPECT_TRUE(a.test_any(b));
    EXPECT_FALSE(c.test_any(b));
    c.set(b);
    EXPECT_EQ(c, (RAM_FLAGS{FLAG_1, FLAG_3, FLAG_31, FLAG_64}));
}

TEST(ZolEnumFlag, SetsOfOtherSizesAreRejected)
{
    RAM_FLAGS a{FLAG_1};
    RAM_FLAGS loaded;
    loaded.resize(6);  // as a loader resizes to a stored count
    EXPECT_INTERNAL_ERROR(a.set(loaded), "size() == rhs.size()");
    EXPECT_INTERNAL_ERROR(a.test_any(loaded), "size() == rhs.size()");
    EXPECT_INTERNAL_ERROR(a.intersect(loaded), "size() == rhs.size()");
    EXPECT_INTERNAL_ERROR(a.clear(loaded), "size() == rhs.size()");
    EXPECT_EQ(a, (RAM_FLAGS{FLAG_1}));
}

TEST(ZolEnum, IndexOfTypeList)
{
    using LIST = ZOL::type_list<bool, int, unsigned, std::string>;
    static_assert(ZOL::indexof<bool, LIST>::value == 0);
    static_assert(ZOL::indexof<unsigned, LIST>::value == 2);
    static_assert(ZOL::indexof<std::string, LIST>::value == 3);
    // A type that is not in the list gives -1.
    static_assert(ZOL::indexof<double, LIST>::value == -1);
    static_assert(LIST::size == 4);
}

TEST(ZolEnum, TranslatorTextsAndLookup)
{
    // Each entry holds a value, a main text and a second text, and an empty second text reads back
    // as null. Static so the registered pointer stays valid after the test.
    static const ZOL_ENUM_TRANSLATOR translator("TEST_MODE", {{MODE_A, "Auto", "automatic"}, {MODE_B, "Fast", ""}});
    zol_register_translator<TEST_MODE>(&translator);
    const ZOL_ENUM_TRANSLATOR* t = zol_get_translator<TEST_MODE>();
    ASSERT_EQ(t, &translator);
    EXPECT_STREQ(t->value_to_string(MODE_B), "Fast");
    EXPECT_STREQ(t->value_to_second_string(MODE_A), "automatic");
    EXPECT_EQ(t->value_to_second_string(MODE_B), nullptr);
    EXPECT_EQ(t->value_to_string(7), nullptr);
    // Matching ignores case and accepts either text, but not a prefix like "Fas". A null text
    // gives -1.
    EXPECT_EQ(t->string_to_value("fAST"), MODE_B);
    EXPECT_EQ(t->string_to_value("AUTOMATIC"), MODE_A);
    EXPECT_EQ(t->string_to_value("Fas"), -1);
    EXPECT_EQ(t->string_to_value(nullptr), -1);
    // An enum with no registered translator gives null.
    EXPECT_EQ(zol_get_translator<TEST_RAM_FLAG>(), nullptr);
}

TEST(ZolProfiler, RecordsOnlyEnabledSections)
{
    {
        // Only on is enabled. Its open and close are the two events, the close coming when the
        // inner block ends. off records nothing.
        ZOL_PROFILER on("GNX_KELT", "RBC_x", 0xFFFFFFFFu, true);
        ZOL_PROFILER off("GNX_KELT", "RBC_y", 1, false);
    }
    const auto& events = zol_test::profiler_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].open);
    EXPECT_EQ(events[0].section, "RBC_x");
    EXPECT_EQ(events[0].number, 0xFFFFFFFFu);
    EXPECT_FALSE(events[1].open);
}

}  // namespace
