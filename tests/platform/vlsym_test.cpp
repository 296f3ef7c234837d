/*
 * Symbols intern text into 32-bit ids, with a separate id for the same text in each namespace.
 * VLSYM_SCOPED_SYMBOL<NS> is a four-byte symbol tied to one namespace. Converting a plain VLSYM to
 * it keeps a member's id and turns anything else into the null symbol, id 0. Full names prefix the
 * namespace's registered name. find only looks up and never interns, while the constructors
 * intern. Registering a namespace binds a scope number to a name, and unknown scopes are internal
 * errors.
 */
#include <orvo_symbols/vlsym.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using IN_PORT = VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE>;
using OUT_PORT = VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>;
using ENUM_VALUE = VLSYM_SCOPED_SYMBOL<CGA_ENUM_DATA_VALUE_NAMESPACE>;

TEST(Vlsym, InterningGivesStableIdsPerNamespaceAndText)
{
    const VLSYM a("vlsym_test_clk");
    const VLSYM b(std::string("vlsym_test_clk"));
    const IN_PORT in("vlsym_test_clk");
    const OUT_PORT out("vlsym_test_clk");

    EXPECT_EQ(a, b);
    EXPECT_NE(a.get_id(), 0u);
    // The same text interned in another namespace gets another id.
    EXPECT_NE(in.get_id(), a.get_id());
    EXPECT_NE(in.get_id(), out.get_id());
    EXPECT_EQ(IN_PORT("vlsym_test_clk"), in);
    EXPECT_EQ(in.get_text(), "vlsym_test_clk");
    // from_id returns the symbol for an id, and it compares equal to the scoped one.
    EXPECT_EQ(VLSYM::from_id(in.get_id()), in);
    // Both sizes are 4, so a symbol holds nothing but its id.
    EXPECT_EQ(sizeof(VLSYM), 4u);
    EXPECT_EQ(sizeof(IN_PORT), 4u);
}

TEST(Vlsym, NullAndEmptySymbols)
{
    const VLSYM null_symbol;
    EXPECT_TRUE(null_symbol.is_null());
    EXPECT_FALSE(null_symbol.is_initialized());
    EXPECT_EQ(null_symbol.get_text(), "");
    // A null text gives the null symbol, unlike the empty text below.
    EXPECT_EQ(VLSYM(static_cast<const char*>(nullptr)), null_symbol);

    const VLSYM empty("");
    EXPECT_FALSE(empty.is_null());  // the empty text is a symbol of its own
    EXPECT_EQ(empty.get_text(), "");

    EXPECT_EQ(VLSYM::from_id(0xFFFFFFF0u), null_symbol);  // never handed out
}

TEST(Vlsym, FindDoesNotIntern)
{
    // The count shows that find added no symbol, even for text it had never seen.
    const std::uint32_t before = vlsym_test::symbol_count();
    EXPECT_TRUE(VLSYM::find("vlsym_test_never_made").is_null());
    EXPECT_TRUE(ENUM_VALUE::find("vlsym_test_never_made").is_null());
    EXPECT_EQ(vlsym_test::symbol_count(), before);
    const ENUM_VALUE made("vlsym_test_made");
    EXPECT_EQ(ENUM_VALUE::find("vlsym_test_made"), made);
    EXPECT_TRUE(VLSYM::find("vlsym_test_made").is_null());  // other namespace
}

TEST(Vlsym, NamespaceMembershipAndFullName)
{
    struct CASE
    {
        VLSYM symbol;
        bool in_enum_values;
        std::string full_name;
    };
    // A plain VLSYM has no prefix and the null symbol has an empty name.
    // GNX_ATOM_DEFINITION_NAMESPACE is registered as "GNX_ATOM_DEFINITION", so the prefix is its
    // registered name, not the type name.
    const CASE cases[] = {
        {ENUM_VALUE("vlsym_test_on"), true, "CGA_ENUM_DATA_VALUE_NAMESPACE::vlsym_test_on"},
        {VLSYM("vlsym_test_on"), false, "vlsym_test_on"},
        {VLSYM("vlsym_test_on", GNX_ATOM_DEFINITION_NAMESPACE::scope), false, "GNX_ATOM_DEFINITION::vlsym_test_on"},
        {VLSYM_SCOPED_SYMBOL<GNX_ATOM_TYPE_NAMESPACE>("vlsym_test_lcell"), false,
         "GNX_ATOM_TYPE_NAMESPACE::vlsym_test_lcell"},
        {VLSYM(), false, ""},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(ENUM_VALUE::is_member(c.symbol), c.in_enum_values) << c.full_name;
        EXPECT_EQ(c.symbol.get_full_name(), c.full_name);
        // Converting keeps a member and drops anything else to null.
        EXPECT_EQ(ENUM_VALUE(c.symbol).get_id(), c.in_enum_values ? c.symbol.get_id() : 0u) << c.full_name;
    }
    // The test fixes this scope number as it stands.
    EXPECT_EQ(GNX_ATOM_TYPE_NAMESPACE::scope, 10u);
    EXPECT_STREQ(vlsym_get_namespace_name(GNX_ATOM_DEFINITION_NAMESPACE::scope), "GNX_ATOM_DEFINITION");
}

TEST(Vlsym, UnknownNamespaceIsReported)
{
    // Scope 999 is unregistered. Scope 77 works once registered, and registering it again under
    // another name is an internal error.
    EXPECT_INTERNAL_ERROR(VLSYM("x", 999u), "vlsym_namespace_exists(scope)");
    vlsym_register_namespace(77, "VLSYM_TEST_NAMESPACE");
    EXPECT_EQ(VLSYM("x", 77u).get_full_name(), "VLSYM_TEST_NAMESPACE::x");
    EXPECT_INTERNAL_ERROR(vlsym_register_namespace(77, "OTHER"), "scope registered with another name");
}

}  // namespace
