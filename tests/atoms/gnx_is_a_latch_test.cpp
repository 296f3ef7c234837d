// The latch recognizer on earlier-family logic cells, built as loading builds them.

#include "gnx_atom_fixture.h"

#include <cstdint>

namespace {

// The largest value of the input port enum, which the recognizer reports for the force-0 and
// force-1 ports when a recognized mask uses neither of them.
constexpr DB_INPUT_PORT_TYPE UNKNOWN_IN = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
// Starting value for every reported port, so a port the recognizer never writes stays distinct
// from UNKNOWN_IN.
constexpr DB_INPUT_PORT_TYPE NONE = DB_INPUT_PORT_TYPE(0);

// Gathers the return value and the nine out-parameters of gnx_is_a_latch, so each case compares
// fields of one object instead of nine locals.
struct RESULT
{
    bool recognized = false;
    bool flags[4] = {};  // no extra inputs, active-low enable, active-low force-0, active-low force-1
    DB_INPUT_PORT_TYPE ports[5] = {NONE, NONE, NONE, NONE, NONE};  // force-0, force-1, enable, data, feedback
};

// Passes the fields in the order the call takes them: the four flags first, then the five ports,
// which is why both arrays are laid out as their comments list. A null node is passed straight
// through.
RESULT recognize(const GNX_KELT_NODE* node)
{
    RESULT r;
    r.recognized = gnx_is_a_latch(node, r.flags[0], r.flags[1], r.flags[2], r.flags[3], r.ports[0], r.ports[1],
                                  r.ports[2], r.ports[3], r.ports[4]);
    return r;
}

class Latch : public AtomFixture
{
public:
    using AtomFixture::fanout_of;

protected:
    // A logic cell of `type`: inputs of port types 12 to 17, outputs 0, 8, 9, 252;
    // the port-14 input fed back from the port-9 output.
    GNX_KELT_WYSIWYG* cell(int type, std::uint64_t mask)
    {
        // Terms are created in the order listed, so input index 2 is the port-14 input and output
        // index 2 is the port-9 output.
        GNX_KELT_WYSIWYG* a = loaded(type, {12, 13, 14, 15, 16, 17}, {0, 8, 9, 252});
        a->set_lut_mask(mask);
        // This loop from the port-9 output back into the port-14 input is the feedback the
        // recognizer looks for. The "feedback inverted", "feedback floating" and "feedback from
        // another output" cases each break it.
        a->get_iterm_by_type(DB_INPUT_PORT_TYPE(14), 0)->insert_fanin(a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 0));
        return a;
    }
};

// Each row pairs a mask with the four flags it must report, and says whether the force ports are
// named. The enable, data and feedback ports are the same for every row.
TEST_F(Latch, MasksOfTheTable)
{
    struct CASE
    {
        std::uint64_t mask;
        bool flags[4];
        bool force_ports;
    };
    const CASE cases[] = {
        {0xCCF0CCF0CCF0CCF0ull, {true, false, false, false}, false},
        {0xF0CCF0CCF0CCF0CCull, {true, true, false, false}, false},
        {0x00000000FFFFCCF0ull, {false, false, false, false}, true},
        {0xFFFFCCF000000000ull, {false, false, true, false}, true},
        {0x00000000CCF0FFFFull, {false, false, false, true}, true},
        {0xCCF0FFFF00000000ull, {false, false, true, true}, true},
        {0x00000000FFFFF0CCull, {false, true, false, false}, true},
        {0xFFFFF0CC00000000ull, {false, true, true, false}, true},
        {0x00000000F0CCFFFFull, {false, true, false, true}, true},
        {0xF0CCFFFF00000000ull, {false, true, true, true}, true},
    };
    // The same ten masks must give the same results for each of the five earlier-family types.
    for (int type : {10498, 10401, 10363, 10328, 10011}) {
        for (const CASE& c : cases) {
            SCOPED_TRACE(::testing::Message() << "type " << type << " mask " << std::hex << c.mask);
            // A new cell is built for each case, and the fixture owns and frees all of them in
            // TearDown.
            const RESULT r = recognize(cell(type, c.mask));
            ASSERT_TRUE(r.recognized);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(r.flags[i], c.flags[i]) << "flag " << i;
            // Rows with force_ports false have no force inputs, so both force ports come back as
            // UNKNOWN_IN rather than as 17 and 16.
            EXPECT_EQ(r.ports[0], c.force_ports ? DB_INPUT_PORT_TYPE(17) : UNKNOWN_IN);
            EXPECT_EQ(r.ports[1], c.force_ports ? DB_INPUT_PORT_TYPE(16) : UNKNOWN_IN);
            // The enable, data and feedback ports are reported as 15, 13 and 14 whatever the mask
            // is.
            EXPECT_EQ(r.ports[2], DB_INPUT_PORT_TYPE(15));
            EXPECT_EQ(r.ports[3], DB_INPUT_PORT_TYPE(13));
            EXPECT_EQ(r.ports[4], DB_INPUT_PORT_TYPE(14));
        }
    }
}

TEST_F(Latch, OtherMaskSetsThePortsButIsNoLatch)
{
    // A mask not in the table is rejected, yet the enable port still comes back as 15 and every
    // flag stays false.
    const RESULT r = recognize(cell(10011, 0x1234));
    EXPECT_FALSE(r.recognized);
    EXPECT_EQ(r.ports[2], DB_INPUT_PORT_TYPE(15));
    EXPECT_FALSE(r.flags[0] || r.flags[1] || r.flags[2] || r.flags[3]);
    // A null node returns false.
    EXPECT_FALSE(recognize(nullptr).recognized);
}

TEST_F(Latch, CellsThatAreNoLatch)
{
    // This is the first mask of the table, so every unspoiled cell starts out recognized.
    constexpr std::uint64_t LATCH = 0xCCF0CCF0CCF0CCF0ull;
    struct CASE
    {
        const char* what;
        // The fixture pointer is passed so that a case can call fanout_of, which builds its sink
        // node through the fixture and leaves the fixture owning it.
        void (*spoil)(Latch*, GNX_KELT_WYSIWYG*);
    };
    // Each case changes exactly one thing on a cell that was recognized a moment before.
    const CASE cases[] = {
        {"other type", [](Latch*, GNX_KELT_WYSIWYG* a) { a->set_wysiwyg_type(GNX_WYSIWYG_TYPE(10438)); }},
        {"current type", [](Latch*, GNX_KELT_WYSIWYG* a) { a->set_wysiwyg_type(GNX_WYSIWYG_TYPE(61)); }},
        {"port-0 output used",
         [](Latch* t, GNX_KELT_WYSIWYG* a) { t->fanout_of(a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(0), 0)); }},
        {"port-8 output used",
         [](Latch* t, GNX_KELT_WYSIWYG* a) { t->fanout_of(a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(8), 0)); }},
        {"port-252 output used",
         [](Latch* t, GNX_KELT_WYSIWYG* a) { t->fanout_of(a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(252), 0)); }},
        {"mode bit 120", [](Latch*, GNX_KELT_WYSIWYG* a) { a->set_mode(GNX_WYSIWYG_EXTENDED_LUT); }},
        {"feedback inverted",
         [](Latch*, GNX_KELT_WYSIWYG* a) { a->get_iterm_by_type(DB_INPUT_PORT_TYPE(14), 0)->set_invert(); }},
        {"feedback floating",
         [](Latch*, GNX_KELT_WYSIWYG* a) {
             // This leaves the feedback input with no source at all.
             a->get_iterm_by_type(DB_INPUT_PORT_TYPE(14), 0)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
         }},
        {"feedback from another output",
         [](Latch*, GNX_KELT_WYSIWYG* a) {
             // The input is now driven by the port-0 output instead of port 9, so the loop no
             // longer closes on the output the recognizer requires.
             a->get_iterm_by_type(DB_INPUT_PORT_TYPE(14), 0)
                 ->change_fanin(a->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(0), 0), 0, false);
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The ASSERT checks that the fresh cell is recognized, so the later failure can only come
        // from the spoil step.
        GNX_KELT_WYSIWYG* a = cell(10011, LATCH);
        ASSERT_TRUE(recognize(a).recognized);
        c.spoil(this, a);
        EXPECT_FALSE(recognize(a).recognized);
    }
}

TEST_F(Latch, EarlierFamilyAtomsExistOnlyAsLoadedObjects)
{
    // Built by type they stop in the count tables; built as loading builds them they exist.
    EXPECT_INTERNAL_ERROR(atom(10011), "Unrecognized wysiwyg type.");
    // Loading accepts any subset of terms, here two inputs and one output, without consulting the
    // count tables that stop atom().
    GNX_KELT_WYSIWYG* a = loaded(10011, {13, 14}, {9});
    EXPECT_EQ(a->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(10011));
    EXPECT_EQ(a->get_kelt_type(), GNX_KELT_TYPE_WYSIWYG);
    EXPECT_EQ(a->get_input_count(), 2u);
    // Lookup by port type finds the port-14 input at index 1, its place in the list given to
    // loaded.
    EXPECT_EQ(a->get_iterm_by_type(DB_INPUT_PORT_TYPE(14), 0), a->get_input_term(1));
    // The kelt type follows from the atom type: type 10309 loads as kelt type 19, not as a
    // WYSIWYG.
    EXPECT_EQ(loaded(10309, {}, {})->get_kelt_type(), GNX_KELT_TYPE(19));
}

}  // namespace
