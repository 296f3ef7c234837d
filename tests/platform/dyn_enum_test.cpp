// Run-time enumerations: validity, the process-independent order and the
// stored form that names the enumeration by text.

#include "gnx_test_support.h"

#include <orvo_persist/pdb_segment.h>
#include <orvo_runenums/dyn_enum.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(DynEnum, ValidityAndLookup)
{
    // A default-constructed value is invalid.
    EXPECT_FALSE(DYN_ENUM().is_valid());
    // Registering the same name again with the same values returns the same id; the same name with
    // different values is an internal error.
    const std::uint32_t id = dyn_enum_register("COLOUR", {"RED", "GREEN"});
    EXPECT_EQ(dyn_enum_register("COLOUR", {"RED", "GREEN"}), id);
    EXPECT_INTERNAL_ERROR(dyn_enum_register("COLOUR", {"RED"}), "different values");
    // Constructing from names looks the pair up, and GREEN is index 1 in the registered list, so
    // it equals DYN_ENUM(id, 1).
    const DYN_ENUM green("COLOUR", "GREEN");
    EXPECT_TRUE(green.is_valid());
    EXPECT_EQ(green, DYN_ENUM(id, 1));
    EXPECT_EQ(green.get_enum_name(), "COLOUR");
    EXPECT_EQ(green.get_value_name(), "GREEN");
    // An unknown value, an unknown enumeration, an index past the end and the zero id are all
    // invalid.
    for (const DYN_ENUM& bad : {DYN_ENUM("COLOUR", "BLUE"), DYN_ENUM("SHAPE", "RED"), DYN_ENUM(id, 2), DYN_ENUM(0, 0)})
        EXPECT_FALSE(bad.is_valid());
    DYN_ENUM copy;
    copy = green;
    EXPECT_EQ(copy, green);
}

// The order follows names, not the registration order that gives the ids.
TEST(DynEnum, OrderIsByEnumerationNameThenValue)
{
    // ZETA is registered first, yet it sorts after ALPHA.
    dyn_enum_register("ZETA", {"A", "B"});
    dyn_enum_register("ALPHA", {"X", "Y"});
    std::vector<DYN_ENUM> values = {DYN_ENUM("ZETA", "B"), DYN_ENUM("ALPHA", "Y"), DYN_ENUM(), DYN_ENUM("ZETA", "A"),
                                    DYN_ENUM("ALPHA", "X")};
    std::sort(values.begin(), values.end());
    // The invalid value sorts before every valid one.
    const std::vector<DYN_ENUM> expected = {DYN_ENUM(), DYN_ENUM("ALPHA", "X"), DYN_ENUM("ALPHA", "Y"),
                                            DYN_ENUM("ZETA", "A"), DYN_ENUM("ZETA", "B")};
    EXPECT_EQ(values, expected);
    // The order is strict: a value is not less than itself.
    EXPECT_FALSE(DYN_ENUM() < DYN_ENUM());
}

// Writes each value into a segment image; serialize serves both for writing here and for reading
// in load.
std::vector<std::uint8_t> save(std::vector<DYN_ENUM> values)
{
    return PDB_SEGMENT::write_image("any", "enums", [&](PDB_SEGMENT& seg) {
        for (DYN_ENUM& v : values) v.serialize(seg);
    });
}

// Reads `count` values; the failure text, or empty.
std::string load(const std::vector<std::uint8_t>& image, std::vector<DYN_ENUM>& values)
{
    // A read failure arrives as PDB_DATABASE_EXCEPTION, and its text is returned so tests can
    // match the reason.
    try {
        PDB_SEGMENT::read_image(image.data(), image.size(), "any", "enums",
                                [&](PDB_SEGMENT& seg) {
                                    for (DYN_ENUM& v : values) v.serialize(seg);
                                },
                                nullptr);
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        return e.what();
    }
    return {};
}

TEST(DynEnum, StoredFormNamesTheEnumeration)
{
    dyn_enum_register("FIRST", {"P"});
    dyn_enum_register("MODE", {"OFF", "ON", "AUTO"});
    // Saved while FIRST is registered ahead of MODE, so MODE's id differs from the one it gets
    // after the reset.
    const std::vector<std::uint8_t> image = save({DYN_ENUM("MODE", "AUTO"), DYN_ENUM()});

    // Another process: other ids, the same values.
    dyn_enum_test::reset_for_tests();
    dyn_enum_register("MODE", {"OFF", "ON", "AUTO"});
    // Filled with a valid value, so the invalid second entry must come from the load, not from
    // what was there.
    std::vector<DYN_ENUM> loaded(2, DYN_ENUM("MODE", "OFF"));
    EXPECT_EQ(load(image, loaded), "");
    EXPECT_EQ(loaded[0], DYN_ENUM("MODE", "AUTO"));
    EXPECT_FALSE(loaded[1].is_valid());

    struct CASE
    {
        const char* what;
        std::vector<std::string> values;  // of MODE in the reading process; none: unknown
        const char* failure;
    };
    // Loading fails when MODE is not registered at all, or when the stored index of AUTO (2) is
    // past the two values registered.
    for (const CASE& c : {CASE{"unknown enumeration", {}, "unknown run-time enumeration \"MODE\""},
                          CASE{"value out of range", {"OFF", "ON"}, "value 2 out of range"}}) {
        SCOPED_TRACE(c.what);
        dyn_enum_test::reset_for_tests();
        if (!c.values.empty()) dyn_enum_register("MODE", c.values);
        std::vector<DYN_ENUM> out(2);
        EXPECT_NE(load(image, out).find(c.failure), std::string::npos);
    }
}

}  // namespace
