// The port tests of the earlier families' connectivity and legality checks.

#include "gnx_kelt_wys_legality_util.h"

#include "../atoms/gnx_atom_fixture.h"

#include "gnx_kelt_iterm.h"
#include "gnx_test_messages.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests check_input_port_must_be_connected on an atom of type PLL, whose port map the fixture
// installs before each test. Each test builds a fresh atom through pll(), wires or leaves its
// terms as a case requires, and compares the returned flag with the message log. The first test
// tabulates which connection states pass, the second checks the error's wording, severity and
// location, and the third checks that an installed message list also receives the message.
constexpr GNX_WYSIWYG_TYPE PLL = GNX_WYSIWYG_TYPE(10523);
constexpr DB_INPUT_PORT_TYPE INCLK = DB_INPUT_PORT_TYPE(7);
constexpr DB_INPUT_PORT_TYPE OTHER = DB_INPUT_PORT_TYPE(9);

class LegalityUtil : public AtomFixture
{
protected:
    void SetUp() override
    {
        // INCLK gets two slots and OTHER one; the names set here are the ones the message texts
        // quote, so "inclk[0]" and "pllreset" depend on this row list.
        WYS_INFO::set_port_map(PLL, {WYS_PORT_MAP_ROW::input(INCLK, 2).set_name("inclk"),
                                     WYS_PORT_MAP_ROW::input(OTHER, 1).set_name("pllreset")});
    }
    // Two inputs of port 7 (indexes 0 and 1), named "top|pll" with unit name "pll_unit".
    GNX_KELT_WYSIWYG* pll()
    {
        GNX_KELT_WYSIWYG* atom = loaded(int(PLL), {int(INCLK), int(INCLK)}, {9});
        HDB_INSTANCE_NAME* iname = name("top|pll");
        iname->set_unit_name("pll_unit");
        // The name keeps a pointer to m_schema, so the fixture member must outlive the atom; it is
        // why each message location reports "pll.v".
        iname->set_msg_location_schema(&m_schema);
        atom->set_instance_name(iname);
        return atom;
    }

    MSG_LOCATION_SCHEMA m_schema{"pll.v"};
};

TEST_F(LegalityUtil, MustBeConnectedPassesOnlyForATermThatCountsAsConnected)
{
    GNX_TEST_ATOM_INTERFACE atoms;
    // One parent term is shared by every case; only the cases that need it attach it, and each
    // sets its connected flag through atoms.
    GNX_ATOM_ITERM parent(0);
    struct CASE
    {
        const char* what;
        void (*connect)(GNX_KELT_ITERM* term, GNX_KELT_OTERM* driver, GNX_ATOM_ITERM* parent,
                        GNX_TEST_ATOM_INTERFACE& atoms);
        bool passes;
    };
    const std::vector<CASE> cases = {
        {"driven", [](GNX_KELT_ITERM* t, GNX_KELT_OTERM* d, GNX_ATOM_ITERM*, GNX_TEST_ATOM_INTERFACE&) {
             t->insert_fanin(d);
         }, true},
        {"tied to VCC", [](GNX_KELT_ITERM* t, GNX_KELT_OTERM*, GNX_ATOM_ITERM*, GNX_TEST_ATOM_INTERFACE&) {
             t->disconnect_from_source(GNX_KELT_ITERM::CONNECT_VCC);
         }, true},
        {"connected on the atom side only",
         [](GNX_KELT_ITERM* t, GNX_KELT_OTERM*, GNX_ATOM_ITERM* p, GNX_TEST_ATOM_INTERFACE& a) {
             t->set_parent_input(p);
             a.set_connected(p, true);
         }, true},
        {"atom-side term not connected",
         [](GNX_KELT_ITERM* t, GNX_KELT_OTERM*, GNX_ATOM_ITERM* p, GNX_TEST_ATOM_INTERFACE& a) {
             t->set_parent_input(p);
             a.set_connected(p, false);
         }, false},
        {"floating", [](GNX_KELT_ITERM*, GNX_KELT_OTERM*, GNX_ATOM_ITERM*, GNX_TEST_ATOM_INTERFACE&) {}, false},
    };
    // Each case gets a new atom and driver, and the log is cleared first, so the message count
    // covers that case alone.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        GNX_KELT_WYSIWYG* atom = pll();
        GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9});
        // Only INCLK index 1 is wired; the check below looks at that index only, so the unwired
        // index 0 does not affect the result.
        c.connect(atom->get_iterm_by_type(INCLK, 1), driver->get_output_term(0), &parent, atoms);
        EXPECT_EQ(atom->check_input_port_must_be_connected("because it is used", INCLK, 1, true), c.passes);
        // A failing check posts exactly one 14013 message and a passing one posts none.
        EXPECT_EQ(gnx_test::count_messages(14013), c.passes ? 0u : 1u);
        // Detaches the term from the shared parent before the next case builds a new atom.
        atom->get_iterm_by_type(INCLK, 1)->set_parent_input(nullptr);
    }
}

TEST_F(LegalityUtil, MustBeConnectedNamesTheAtomThePortAndTheReason)
{
    struct CASE
    {
        DB_INPUT_PORT_TYPE port;
        unsigned short index;
        bool with_index;
        const char* reason;
        const char* port_text;
    };
    // Index 5 lies past the two INCLK slots, and pll() creates no OTHER term. With with_index
    // false the port is named without brackets, so INCLK index 1 reads "inclk".
    const std::vector<CASE> cases = {
        {INCLK, 0, true, "because parameter PFD is set to 0", "inclk[0]"},
        {INCLK, 1, false, "", "inclk"},
        // A missing term: the atom has no term of that port, or none at that index.
        {OTHER, 0, false, "for asynchronous clear modes", "pllreset"},
        {INCLK, 5, true, "x", "inclk[5]"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.port_text);
        msg_log_clear();
        GNX_KELT_WYSIWYG* atom = pll();
        EXPECT_FALSE(atom->check_input_port_must_be_connected(c.reason, c.port, c.index, c.with_index));
        // Exactly one message is posted, even when the term does not exist.
        ASSERT_EQ(gnx_test::message_ids(), std::vector<std::uint32_t>{14013});
        const MSG_LOG_RECORD record = *gnx_test::last_message();
        EXPECT_EQ(record.severity, 'E');
        // The reason is appended after one space, so an empty reason leaves the text ending in
        // "connected ".
        EXPECT_EQ(record.formatted_text, std::string("WYSIWYG primitive \"pll_unit\" has ") + c.port_text +
                                             " port that must be connected " + c.reason);
        ASSERT_EQ(record.locations.size(), 1u);
        EXPECT_EQ(record.locations[0].schema_source, "pll.v");
    }
}

TEST_F(LegalityUtil, MustBeConnectedHandsItsMessageToTheInstalledList)
{
    GNX_KELT_WYSIWYG_MSG_LIST list;
    // Installs a list local to this test; the reset at the end keeps later checks from posting
    // into it once it is destroyed.
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    EXPECT_FALSE(pll()->check_input_port_must_be_connected("", INCLK, 0, false));
    EXPECT_EQ(list.size(), 1u);
    // The message goes into the installed list and is still posted to the log.
    EXPECT_EQ(gnx_test::count_messages(14013), 1u);
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
}

}  // namespace
