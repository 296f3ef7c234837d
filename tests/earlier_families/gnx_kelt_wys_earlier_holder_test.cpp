// The holder visitor's operations for the earlier families: the clock-buffer
// and termination transfers, their hand-overs and the defaults.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_clkbuf.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_terminations.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_devsymbols/dsym_atom_types.h>

#include <gtest/gtest.h>

namespace {

// Checks the holder visitor's parameter transfers for the earlier families. SetUp registers four
// integer parameters for holder type 8. Each test then builds a holder with holder(), which also
// points m_holder.m_param_holder at it, calls one visit method on an atom owned by the fixture,
// and checks which fields changed. The order matters: a visit reads whichever holder was made
// last, so holder() must come before the visit it feeds. Seeded atom values let each test tell a
// field that was written from one that was kept.
constexpr int HOLDER_TYPE = 8;
constexpr int CLOCK_TYPE = 2186;
constexpr int ENA_REGISTER_MODE = 2968;
constexpr int TEST_MODE = 12243;
constexpr int CLOCK_DIVIDER_ENABLE = 2135;

class EarlierHolderTest : public EarlierVisitFixture
{
protected:
    void SetUp() override
    {
        EarlierVisitFixture::SetUp();
        // The four rows are registered for HOLDER_TYPE only, so a holder of any other type, such
        // as 3 below, answers none of these ids.
        WYS_INFO::set_params(
            GNX_WYSIWYG_TYPE(HOLDER_TYPE),
            {gnx_test::param_row("clock_type", WYS_PARAM_TYPE(CLOCK_TYPE), WYS_PARAM_DATA_INTEGER),
             gnx_test::param_row("ena_register_mode", WYS_PARAM_TYPE(ENA_REGISTER_MODE), WYS_PARAM_DATA_INTEGER),
             gnx_test::param_row("test_mode", WYS_PARAM_TYPE(TEST_MODE), WYS_PARAM_DATA_INTEGER),
             gnx_test::param_row("clock_divider_enable", WYS_PARAM_TYPE(CLOCK_DIVIDER_ENABLE), WYS_PARAM_DATA_INTEGER)});
    }
    // A holder with these integer values (by id).
    WYS_PARAM_HOLDER& holder(std::initializer_list<std::pair<int, const char*>> values, int type = HOLDER_TYPE)
    {
        // Every holder stays owned by m_holders until the fixture goes away, so references
        // returned earlier stay valid even after the visitor has been repointed to a newer holder.
        m_holders.push_back(std::make_unique<WYS_PARAM_HOLDER>(GNX_WYSIWYG_TYPE(type), DEV_PHYS_IMPL_DEFAULT));
        // Values are given as text keyed by parameter id. An empty list gives a holder with
        // nothing set.
        for (const auto& [id, value] : values) m_holders.back()->set_param(WYS_PARAM_TYPE(id), value);
        // Repointing here is what makes the next visit read this holder and no earlier one.
        m_holder.m_param_holder = m_holders.back().get();
        return *m_holders.back();
    }
    GNX_KELT_WYSIWYG_CLKBUF* clkbuf(unsigned clock_type, unsigned ena_mode)
    {
        // The atom has no instance name and is made with type 8. Only the two fields the
        // clock-buffer transfer writes are seeded, so a kept value shows up as the seed.
        auto* atom = adopt(new GNX_KELT_WYSIWYG_CLKBUF(nullptr, GNX_WYSIWYG_TYPE(8)));
        atom->set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM(clock_type));
        atom->set_ena_register_mode(GNX_CLKBUF_REGISTER_MODE_ENUM(ena_mode));
        return atom;
    }

    std::vector<std::unique_ptr<WYS_PARAM_HOLDER>> m_holders;
};

TEST_F(EarlierHolderTest, TheClockBufferTransferWritesWhatTheHolderAnswers)
{
    // A holder of a type without the parameters answers neither.
    holder({}, 3);
    // Seeds 3 and 2 must survive, because a type-3 holder answers neither parameter.
    GNX_KELT_WYSIWYG_CLKBUF* kept = clkbuf(3, 2);
    m_holder.visit_bimra_clkbuf(kept);
    EXPECT_EQ(unsigned(kept->get_clock_type()), 3u);
    EXPECT_EQ(unsigned(kept->get_ena_register_mode()), 2u);
    // The debug line shows the method was entered even though no field changed.
    EXPECT_TRUE(has_debug_line("GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL: visit_bimra_clkbuf()"));

    holder({{CLOCK_TYPE, "4"}, {ENA_REGISTER_MODE, "1"}});
    // The bimra, kpz and jvw clock-buffer visits are driven through one loop, so each must write
    // the holder's 4 and 1 over seeds of 0.
    const std::function<void(GNX_KELT_WYSIWYG*)> ops[] = {[&](GNX_KELT_WYSIWYG* a) { m_holder.visit_bimra_clkbuf(a); },
                                                           [&](GNX_KELT_WYSIWYG* a) { m_holder.visit_kpz_clkbuf(a); },
                                                           [&](GNX_KELT_WYSIWYG* a) { m_holder.visit_jvw_clkbuf(a); }};
    for (const auto& op : ops) {
        GNX_KELT_WYSIWYG_CLKBUF* atom = clkbuf(0, 0);
        op(atom);
        EXPECT_EQ(unsigned(atom->get_clock_type()), 4u);
        EXPECT_EQ(unsigned(atom->get_ena_register_mode()), 1u);
    }
    // Without a holder nothing is read.
    m_holder.m_param_holder = nullptr;
    // With no holder, the seeded 3 stays and m_ok is still true, so a missing holder is not
    // reported as a failure.
    GNX_KELT_WYSIWYG_CLKBUF* alone = clkbuf(3, 2);
    m_holder.visit_bimra_clkbuf(alone);
    EXPECT_EQ(unsigned(alone->get_clock_type()), 3u);
    EXPECT_TRUE(m_holder.m_ok);
}

TEST_F(EarlierHolderTest, TheTerminationTransferNeverAsksForTheIdThatNamesNoParameter)
{
    // Both values differ from the seeds set below, so a flip of either field proves that field was
    // read from the holder.
    holder({{TEST_MODE, "1"}, {CLOCK_DIVIDER_ENABLE, "0"}});
    const std::function<void(GNX_KELT_WYSIWYG*)> ops[] = {
        [&](GNX_KELT_WYSIWYG* a) { m_holder.visit_obrum_termination(a); },
        [&](GNX_KELT_WYSIWYG* a) { m_holder.visit_kpz_termination(a); },
        [&](GNX_KELT_WYSIWYG* a) { m_holder.visit_jvw_termination(a); }};
    for (const auto& op : ops) {
        auto* term = make<GNX_KELT_WYSIWYG_OBRUM_TERMINATION>(10371);
        // Runtime control, power down and the divide-by value have no entry in the holder. They
        // must come out exactly as seeded: true, true and 7.
        term->set_runtime_control(true);
        term->set_power_down(true);
        term->set_clock_divider_enable(true);
        term->set_divide_intosc_by(7);
        // The holder stops on a negative id: asking it for -1 would end here.
        op(term);
        EXPECT_TRUE(term->get_test_mode());
        EXPECT_FALSE(term->get_clock_divider_enable());
        EXPECT_TRUE(term->get_runtime_control());
        EXPECT_TRUE(term->get_power_down());
        EXPECT_EQ(term->get_divide_intosc_by(), 7);
    }
}

TEST_F(EarlierHolderTest, TheTerminationLogicTransferTakesTheTestMode)
{
    struct CASE
    {
        const char* value;  // null: not in the holder
        bool start;
        bool expected;
    };
    // Of the texts tried, only "1" reads as true; "0" and "2" both give false. The null case uses
    // a type-3 holder that answers nothing, so the seeded true is kept.
    const CASE cases[] = {{"1", false, true}, {"0", true, false}, {"2", true, false}, {nullptr, true, true}};
    for (const CASE& c : cases) {
        if (c.value != nullptr)
            holder({{TEST_MODE, c.value}});
        else
            holder({}, 3);
        // Both the obrum and the kpz termination-logic visits run on a fresh atom, so the two are
        // checked against the same expectations.
        for (bool kpz : {false, true}) {
            auto* logic = make<GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC>(10372);
            logic->set_test_mode(c.start);
            if (kpz)
                m_holder.visit_kpz_termination_logic(logic);
            else
                m_holder.visit_obrum_termination_logic(logic);
            EXPECT_EQ(logic->get_test_mode(), c.expected) << (c.value ? c.value : "none");
        }
    }
}

TEST_F(EarlierHolderTest, DefaultsGiveAParameterHoldingAtomItsOwnCopy)
{
    WYS_PARAM_HOLDER& caller = holder({{CLOCK_TYPE, "3"}});
    auto* generic = make<GNX_KELT_WYSIWYG_GENERIC>(HOLDER_TYPE);
    m_holder.visit_earlier_default_2(generic);
    // The caller's holder is changed after the visit. The atom still reads 3, so the generic atom
    // does not follow later edits to the holder.
    caller.set_param(WYS_PARAM_TYPE(CLOCK_TYPE), "5");
    EXPECT_EQ(generic->get_param_int(WYS_PARAM_TYPE(CLOCK_TYPE)), 3);

    // Any other atom is left alone.
    auto* block = make<GNX_KELT_WYSIWYG_RUBLOCK>(10368);
    // Status 9 must survive both defaults, because a RUBLOCK atom holds no parameters to copy.
    block->set_sim_init_status(9);
    m_holder.visit_earlier_default_13(block);
    m_holder.visit_earlier_default_22(block);
    EXPECT_EQ(block->get_sim_init_status(), 9u);
    EXPECT_TRUE(m_holder.m_ok);
}

TEST_F(EarlierHolderTest, AnAtomOfAnotherClassIsLeftUntouched)
{
    // The holder answers both parameters, so any write to the block would be visible. Each visit
    // must return without a stop and log "is not" followed by the class it expected.
    holder({{CLOCK_TYPE, "4"}, {TEST_MODE, "1"}});
    auto* block = make<GNX_KELT_WYSIWYG_RUBLOCK>(10368);
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { m_holder.visit_bimra_clkbuf(block); }, "GNX_KELT_WYSIWYG_CLKBUF"},
        {[&] { m_holder.visit_obrum_termination(block); }, "GNX_KELT_WYSIWYG_OBRUM_TERMINATION"},
        {[&] { m_holder.visit_obrum_termination_logic(block); }, "GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC"}};
    for (const auto& [call, class_name] : cases) {
        EXPECT_FALSE(stop_of(call).has_value()) << class_name;
        EXPECT_TRUE(has_debug_line(std::string("is not ") + class_name)) << class_name;
    }
    EXPECT_TRUE(m_holder.m_ok);
}

}  // namespace
