// The atom visitor and the dispatch of atoms by type.

#include "gnx_atom_fixture.h"

#include <string_view>
#include <vector>

namespace {

class AtomVisitor : public AtomFixture
{
};

// Records which operation received which atom.
class RECORDING_VISITOR : public GNX_KELT_WYSIWYG_VISITOR
{
public:
    // One dispatch as received: the operation's name and the exact atom pointer, so a test checks
    // both the routing and that the visitor got the atom itself.
    struct CALL
    {
        // Each override stores a string literal, which lives for the whole program, so the view
        // stays valid.
        std::string_view operation;  // a literal of the override
        GNX_KELT_WYSIWYG* atom;
    };
    // Only two typed operations are overridden; an atom of type 3 has no override here and is
    // expected at visit_default.
    void visit_tovrenv_io_pad(GNX_KELT_WYSIWYG* atom) override { m_calls.push_back({"tovrenv_io_pad", atom}); }
    void visit_tovrenv_termination_s2p_logic(GNX_KELT_WYSIWYG* atom) override
    {
        m_calls.push_back({"tovrenv_termination_s2p_logic", atom});
    }
    void visit_default(GNX_KELT_WYSIWYG* atom) override { m_calls.push_back({"default", atom}); }

    std::vector<CALL> m_calls;
};

// Overrides every type operation, each recording its own type.
class EVERY_TYPE_VISITOR : public GNX_KELT_WYSIWYG_VISITOR
{
public:
// Defines visit_NAME pushing TYPE for each entry of GNX_KELT_WYS_VISIT_LIST, so the test passes
// only if each type number reaches the operation listed with that number.
#define RECORD_TYPE(TYPE, NAME)                                                                                        \
    void visit_##NAME(GNX_KELT_WYSIWYG*) override { m_types.push_back(TYPE); }
    GNX_KELT_WYS_VISIT_LIST(RECORD_TYPE)
#undef RECORD_TYPE
    void visit_default(GNX_KELT_WYSIWYG*) override { m_types.push_back(-1); }

    std::vector<int> m_types;
};

class DEFAULT_ONLY_VISITOR : public GNX_KELT_WYSIWYG_VISITOR
{
public:
    // Records the type stored in the atom, narrowed to 16 bits and widened back to int.
    void visit_default(GNX_KELT_WYSIWYG* atom) override { m_types.push_back(std::int16_t(atom->get_wysiwyg_type())); }
    // An operation after visit_default, as implementations hold for earlier-family atoms.
    virtual void visit_earlier_family_atom(GNX_KELT_WYSIWYG*) { ++m_earlier; }

    std::vector<int> m_types;
    // Counts calls of visit_earlier_family_atom, which only this class declares; both tests below
    // expect it to stay 0.
    int m_earlier = 0;
};

TEST_F(AtomVisitor, FirstAndLastTypeReachTheirOperations)
{
    RECORDING_VISITOR visitor;
    GNX_KELT_WYSIWYG* pad = loaded(0, {}, {116});
    GNX_KELT_WYSIWYG* last = loaded(496, {}, {});
    GNX_KELT_WYSIWYG* cell = loaded(3, {}, {});
    pad->accept_wysiwyg_visitor(&visitor);
    last->accept_wysiwyg_visitor(&visitor);
    cell->accept_wysiwyg_visitor(&visitor);
    ASSERT_EQ(visitor.m_calls.size(), 3u);
    EXPECT_EQ(visitor.m_calls[0].operation, "tovrenv_io_pad");
    EXPECT_EQ(visitor.m_calls[0].atom, pad);
    EXPECT_EQ(visitor.m_calls[1].operation, "tovrenv_termination_s2p_logic");
    EXPECT_EQ(visitor.m_calls[1].atom, last);
    EXPECT_EQ(visitor.m_calls[2].operation, "default");
    EXPECT_EQ(visitor.m_calls[2].atom, cell);
}

TEST_F(AtomVisitor, EveryTypeReachesItsOwnOperation)
{
    EVERY_TYPE_VISITOR visitor;
    // One atom is reused with only its type changed, so the type alone decides which operation
    // fires.
    GNX_KELT_WYSIWYG* a = loaded(0, {}, {});
    for (int type = 0; type < DSYM_NUM_CURRENT_WYSIWYG_TYPES; ++type) {
        a->set_wysiwyg_type(GNX_WYSIWYG_TYPE(type));
        a->accept_wysiwyg_visitor(&visitor);
    }
    ASSERT_EQ(visitor.m_types.size(), std::size_t(DSYM_NUM_CURRENT_WYSIWYG_TYPES));
    // Index k holding k shows that each type reached its own operation once and that none fell to
    // visit_default (-1).
    for (int type = 0; type < DSYM_NUM_CURRENT_WYSIWYG_TYPES; ++type) EXPECT_EQ(visitor.m_types[type], type);
}

TEST_F(AtomVisitor, DefaultOnlyVisitorReceivesEveryCurrentAtom)
{
    DEFAULT_ONLY_VISITOR visitor;
    GNX_KELT_WYSIWYG* a = loaded(0, {}, {});
    std::vector<int> expected;
    for (int type = 0; type < DSYM_NUM_CURRENT_WYSIWYG_TYPES; ++type) {
        a->set_wysiwyg_type(GNX_WYSIWYG_TYPE(type));
        a->accept_wysiwyg_visitor(&visitor);
        expected.push_back(type);
    }
    EXPECT_EQ(visitor.m_types, expected);
    EXPECT_EQ(visitor.m_earlier, 0);
}

TEST_F(AtomVisitor, TypesOutsideTheCurrentOnesAreNotDispatched)
{
    DEFAULT_ONLY_VISITOR visitor;
    // An earlier-family transceiver, as loading builds it.
    GNX_KELT_WYSIWYG* earlier = loaded(10309, {0, 1}, {0});
    EXPECT_INTERNAL_ERROR(earlier->accept_wysiwyg_visitor(&visitor), "Unsupported WYSIWYG!");
    for (int stored : {497, 65535, 32768}) {
        SCOPED_TRACE(stored);
        // Through the int16 cast, 497 stays 497, 65535 becomes -1 and 32768 becomes -32768: values
        // past the range and negative ones meet the same internal error, and none reaches
        // visit_default.
        earlier->set_wysiwyg_type(GNX_WYSIWYG_TYPE(std::int16_t(std::uint16_t(stored))));
        EXPECT_INTERNAL_ERROR(earlier->accept_wysiwyg_visitor(&visitor), "Unsupported WYSIWYG!");
    }
    EXPECT_TRUE(visitor.m_types.empty());
    EXPECT_EQ(visitor.m_earlier, 0);
}

TEST_F(AtomVisitor, NodeVisitorSeesAnAtom)
{
    // Stubs every pure operation of GNX_KELT_VISITOR through its list macro so the struct is
    // concrete; ATOM_COUNTER then overrides only the atom operation.
    struct NODE_VISITOR : GNX_KELT_VISITOR
    {
#define PURE_VISIT(CLASS, SUFFIX) void visit_gnx_kelt_##SUFFIX(CLASS*) override {}
        GNX_KELT_VISITOR_PURE_LIST(PURE_VISIT)
#undef PURE_VISIT
    };
    struct ATOM_COUNTER : NODE_VISITOR
    {
        void visit_gnx_kelt_wysiwyg(GNX_KELT_WYSIWYG* atom) override { seen.push_back(atom); }
        std::vector<GNX_KELT_WYSIWYG*> seen;
    } counter;
    GNX_KELT_WYSIWYG* a = loaded(89, {}, {10});
    a->accept_visitor(&counter);
    EXPECT_EQ(counter.seen, std::vector<GNX_KELT_WYSIWYG*>{a});
}

}  // namespace
