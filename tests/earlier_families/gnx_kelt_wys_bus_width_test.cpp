// The bus-width check: the terms of input port 371 against the port map's width.

#include "gnx_kelt_wys_legality_util.h"

#include "../atoms/gnx_atom_fixture.h"

#include "gnx_kelt_iterm.h"
#include "gnx_test_messages.h"

#include <orvo_hierarchy/hdb_instance_name.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bus_width_tests {

// TSD gets a port map in SetUp and UNMAPPED gets none, so UNMAPPED's bus port reads as width 0
// with an empty port name, which is why its expected text has two spaces before "port".
constexpr GNX_WYSIWYG_TYPE TSD = GNX_WYSIWYG_TYPE(10370);
constexpr GNX_WYSIWYG_TYPE UNMAPPED = GNX_WYSIWYG_TYPE(10084);
constexpr int BUS = 371;

class BusWidthTest : public AtomFixture
{
protected:
    void SetUp() override
    {
        // Port 371 of TSD becomes an input of width 6 named testin; every TSD case below is
        // measured against this 6.
        WYS_INFO::set_port_map(TSD, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(BUS), 6).set_name("testin")});
    }
    void TearDown() override
    {
        // The port map is reset before the fixture's own teardown runs.
        WYS_INFO::reset_for_tests();
        AtomFixture::TearDown();
    }
    // An atom with `count` terms of the bus port (the first `connected` driven)
    // and one term of another port, named with unit name "tsd_unit".
    GNX_KELT_WYSIWYG* atom(GNX_WYSIWYG_TYPE type, int count, int connected)
    {
        // Builds `count` copies of port 371 and then one term of port 7. The check has to pass
        // over the non-bus term. With count 0 the atom has only the port-7 term.
        std::vector<int> inputs(std::size_t(count), BUS);
        inputs.push_back(7);
        GNX_KELT_WYSIWYG* node = loaded(int(type), inputs, {});
        // Terms are looked up by index within port 371, so `connected` must not exceed `count`.
        for (int i = 0; i < connected; ++i)
            node->get_iterm_by_type(DB_INPUT_PORT_TYPE(BUS), (unsigned short)(i))
                ->disconnect_from_source(GNX_KELT_ITERM::CONNECT_VCC);
        // The messages quote the unit name "tsd_unit", not the path "top|tsd", as the expected
        // texts show.
        HDB_INSTANCE_NAME* iname = name("top|tsd");
        iname->set_unit_name("tsd_unit");
        node->set_instance_name(iname);
        return node;
    }
};

TEST_F(BusWidthTest, CountAgainstWidth)
{
    struct CASE
    {
        GNX_WYSIWYG_TYPE type;
        int count;
        int connected;
        std::uint32_t id;   // 0: nothing posted
        std::string text;
    };
    // Six terms against width 6 pass whether or not they are driven. Four terms post 14015 for too
    // few bits. Eight terms post 14016 with 8 - 6 = 2 more bits. On the unmapped type the width is
    // 0, so two terms are 2 more, and zero terms pass.
    const CASE cases[] = {
        {TSD, 6, 6, 0, ""},
        {TSD, 6, 0, 0, ""},   // unconnected terms count
        {TSD, 4, 4, 14015,
         "WYSIWYG primitive \"tsd_unit\" has testin port with specified width of 6, but only 4 bits are connected"},
        {TSD, 8, 3, 14016,
         "WYSIWYG primitive \"tsd_unit\" has testin port with a specified width of 6, but has 2 more bits connected "
         "than the specified width"},
        {UNMAPPED, 2, 0, 14016,
         "WYSIWYG primitive \"tsd_unit\" has  port with a specified width of 0, but has 2 more bits connected than "
         "the specified width"},
        {UNMAPPED, 0, 0, 0, ""},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG* node = atom(c.type, c.count, c.connected);
        // Messages are counted before the call so the assertions see only what this one check
        // posted.
        const std::size_t before = gnx_test::messages().size();
        // In each case the check's return value is true exactly when it posts a message.
        EXPECT_EQ(gnx_kelt_wys_check_bus_widths(node), c.id != 0) << c.count;
        const std::vector<MSG_LOG_RECORD> posted = gnx_test::messages();
        // ASSERT ends the test on a count mismatch, so posted.back() is never read as some other
        // call's message.
        ASSERT_EQ(posted.size(), before + (c.id != 0 ? 1 : 0)) << c.count;
        if (c.id == 0) continue;
        EXPECT_EQ(posted.back().id, c.id);
        EXPECT_EQ(posted.back().formatted_text, c.text);
    }
}

TEST_F(BusWidthTest, AnAtomWithoutInstanceNameHasTheEmptyName)
{
    // No instance name is set, so the quoted name is empty; one bus term against width 6 gives the
    // too-few-bits wording with 1.
    GNX_KELT_WYSIWYG* node = loaded(int(TSD), {BUS}, {});
    EXPECT_TRUE(gnx_kelt_wys_check_bus_widths(node));
    EXPECT_EQ(gnx_test::last_message()->formatted_text,
              "WYSIWYG primitive \"\" has testin port with specified width of 6, but only 1 bits are connected");
}

}  // namespace bus_width_tests
