// The frame of the earlier families' visitor operations: the opening checks
// with their texts and units, the hand-overs reaching their targets, the
// type assertions, "dead code", and the empty operations.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_earlier_ops_define.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_devsymbols/dsym_atom_types.h>

#include <gtest/gtest.h>

namespace {

using PROCESS = GNX_KELT_WYS_PROCESS_PARAM_IMPL;
using HOLDER = GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL;
using CONNECTIVITY = GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL;
using PROCESS_OP = void (PROCESS::*)(GNX_KELT_WYSIWYG*);

// Drives the earlier families' visitor operations through the shared visit fixture and checks what
// each one leaves behind: the stop that a null atom or a refused type raises (its condition text,
// source unit and module), the mode bits and operation modes written onto atoms, the flags left on
// the process and connectivity visitors, and the debug lines written. Most tests loop over a table
// of member-function pointers or lambdas, calling them on atoms built by loaded or make, so an
// operation is covered by adding a row. The empty-operation test builds its table by expanding the
// operation-list macros with a picker that keeps only the rows of kind EMPTY.
class EarlierOpsTest : public EarlierVisitFixture
{
};

TEST_F(EarlierOpsTest, ANullAtomStopsAtTheOperationsOwnTextAndUnit)
{
    // Each row holds a label used in failure output, a closure that calls one operation with a
    // null atom, and the condition text and source unit that the resulting stop must name.
    struct CASE
    {
        const char* what;
        std::function<void()> call;
        const char* text;
        const char* unit;
    };
    // The obrum JTAG row compares against this shared macro rather than a literal, so the
    // expectation follows the config header.
    const char* jtag = GNX_KELT_EARLIER_JTAG_TEXT;
    // Condition texts are compared exactly, so the spelling differences between rows ("wys != 0",
    // "wys!=0", "kelt_wysiwyg != NULL") are part of what is checked. For hand-overs the unit is
    // the target's unit, not the caller's: for example, obrum rublock stops in gnx_kelt_wys_dvn.
    const CASE cases[] = {
        {"kpz lvds_rx", [&] { m_process.visit_kpz_lvds_rx(nullptr); }, "kelt_wysiwyg != 0", "gnx_kelt_wys_kpz"},
        {"jvw lvds_tx", [&] { m_process.visit_jvw_lvds_tx(nullptr); }, "kelt_wysiwyg != 0", "gnx_kelt_wys_jvw"},
        {"jvw ram_block", [&] { m_process.visit_jvw_ram_block(nullptr); }, "kelt_wysiwyg != 0",
         "gnx_kelt_wys_obrum_ec"},
        {"lusket io_ibuf", [&] { m_process.visit_lusket_io_ibuf(nullptr); }, "kelt_wysiwyg != 0",
         "gnx_kelt_wys_obrum_ddio"},
        {"kpz pll, before dead code", [&] { m_process.visit_kpz_pll(nullptr); }, "wys != 0", "gnx_kelt_wys_kpz"},
        {"calder plain_11", [&] { m_process.visit_calder_plain_11(nullptr); }, "wys!=0", "gnx_kelt_wys_calder"},
        // Listed as making no null check: they stop instead of reading null.
        {"obrum io_ibuf", [&] { m_process.visit_obrum_io_ibuf(nullptr); }, "kelt_wysiwyg != 0", "gnx_kelt_wys_obrum"},
        {"miskelv ddio_out", [&] { m_process.visit_miskelv_ddio_out(nullptr); }, "kelt_wysiwyg != 0",
         "gnx_kelt_wys_miskelv"},
        {"bimra clkbuf", [&] { m_holder.visit_bimra_clkbuf(nullptr); }, "kelt_wysiwyg != 0",
         "gnx_kelt_wys_earlier_holder"},
        {"holder default", [&] { m_holder.visit_earlier_default_22(nullptr); }, "kelt_wysiwyg != 0",
         "gnx_kelt_wys_earlier_holder"},
        // Type assertions stop a null atom with their own text.
        {"obrum jtag", [&] { m_process.visit_obrum_jtag(nullptr); }, jtag, "gnx_kelt_wys_obrum"},
        {"kpz jtag", [&] { m_process.visit_kpz_jtag(nullptr); }, "kelt_wysiwyg != 0", "gnx_kelt_wys_kpz"},
        // Hand-overs to a routine with its own check leave the check to it.
        {"obrum rublock", [&] { m_process.visit_obrum_rublock(nullptr); }, "wys != 0", "gnx_kelt_wys_dvn"},
        {"kpz rublock", [&] { m_process.visit_kpz_rublock(nullptr); }, "kelt_wysiwyg != 0", "gnx_kelt_wys_kpz"},
        {"tolv clkbuf", [&] { m_process.visit_tolv_clkbuf(nullptr); }, "kelt_wysiwyg != NULL", "gnx_kelt_wys_tolv"},
        {"kpz clkbuf", [&] { m_holder.visit_kpz_clkbuf(nullptr); }, "wysiwyg != 0", "gnx_kelt_wys_kpz"},
        {"jvw termination", [&] { m_holder.visit_jvw_termination(nullptr); }, "kelt_wysiwyg != 0",
         "gnx_kelt_wys_jvw"},
        {"obrum termination", [&] { m_holder.visit_obrum_termination(nullptr); }, "kelt_wysiwyg != NULL",
         "gnx_kelt_wys_obrum"},
    };
    for (const CASE& c : cases) {
        // stop_of runs the closure and returns the stop it raised, or no value if the closure
        // returned normally. ASSERT_TRUE ends the whole test at the first row that does not stop,
        // because the following lines dereference the optional.
        const auto stop = stop_of(c.call);
        ASSERT_TRUE(stop.has_value()) << c.what;
        EXPECT_EQ(stop->condition, c.text) << c.what;
        EXPECT_EQ(stop->file, c.unit) << c.what;
        // Every row, whatever its unit, must report the same module name.
        EXPECT_EQ(stop->module, "GNX_KELT") << c.what;
    }
}

TEST_F(EarlierOpsTest, ThePllOperationsOfObrumKpzAndJvwAreDeadCode)
{
    // One loaded atom is shared by all three rows, because the rows only inspect the stop each
    // operation raises.
    GNX_KELT_WYSIWYG* atom = loaded(3, {}, {});
    // Pointers to members let a single loop call each family's operation through (m_process.*op)
    // while pairing it with its expected unit.
    const std::pair<PROCESS_OP, const char*> cases[] = {{&PROCESS::visit_obrum_pll, "gnx_kelt_wys_obrum"},
                                                        {&PROCESS::visit_kpz_pll, "gnx_kelt_wys_kpz"},
                                                        {&PROCESS::visit_jvw_pll, "gnx_kelt_wys_jvw"}};
    for (const auto& [op, unit] : cases) {
        const auto stop = stop_of([&] { (m_process.*op)(atom); });
        ASSERT_TRUE(stop.has_value()) << unit;
        EXPECT_EQ(stop->condition, "dead code");
        EXPECT_EQ(stop->file, unit);
    }
    // The obrum operation makes no null check: even null is dead code.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_obrum_pll(nullptr), "dead code");
}

TEST_F(EarlierOpsTest, TheJtagOperationsAcceptTheirTypesAndStopOnAnyOther)
{
    const char* three = GNX_KELT_EARLIER_JTAG_TEXT;
    // For each operation, the accepted types must run without any stop, and the refused type must
    // stop with the given condition text.
    struct CASE
    {
        PROCESS_OP op;
        std::vector<int> accepted;
        int refused;
        const char* text;
    };
    // Obrum, kpz and jvw share one list of three accepted types and the shared JTAG text. Dvn and
    // pendraii each accept a single type and assert on their own type constant. Four of the five
    // refused types are accepted by another row; for example, 10312 is accepted by dvn and refused
    // by obrum. This shows each assertion tells the families apart.
    const CASE cases[] = {
        {&PROCESS::visit_obrum_jtag, {10366, 10330, 10010}, 10312, three},
        {&PROCESS::visit_kpz_jtag, {10366, 10330, 10010}, 10486, three},
        {&PROCESS::visit_jvw_jtag, {10366, 10330, 10010}, 10315, three},
        {&PROCESS::visit_dvn_jtag, {10312}, 10366, "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_JTAG_ENUM"},
        {&PROCESS::visit_pendraii_jtag, {10486}, 10312, "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_JTAG_ENUM"},
    };
    for (const CASE& c : cases) {
        for (int type : c.accepted) {
            GNX_KELT_WYSIWYG* atom = loaded(type, {}, {});
            EXPECT_FALSE(stop_of([&] { (m_process.*c.op)(atom); }).has_value()) << type;
        }
        GNX_KELT_WYSIWYG* other = loaded(c.refused, {}, {});
        // Only the condition text of the stop is compared here.
        EXPECT_INTERNAL_ERROR_TEXT((m_process.*c.op)(other), c.text);
    }
    // None of the runs, including the ones that stop, clears the process flag.
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(EarlierOpsTest, CellHandOversReachTheLogicCellAndFlipFlopProcessing)
{
    // The targets' own checks run: an atom of the other kind stops there.
    const PROCESS_OP lcells[] = {&PROCESS::visit_kpz_lcell_comb, &PROCESS::visit_jvw_lcell_comb,
                                 &PROCESS::visit_miskelv_lcell_comb};
    const PROCESS_OP ffs[] = {&PROCESS::visit_kpz_ff, &PROCESS::visit_jvw_ff, &PROCESS::visit_lusket_ff,
                              &PROCESS::visit_miskelv_ff};
    // Each list below is called with the atom of the other kind, so the target's own is_lcell_comb
    // or is_ff assertion is what fires.
    GNX_KELT_WYSIWYG* lcell = loaded(3, {}, {});
    GNX_KELT_WYSIWYG* ff = loaded(4, {}, {});
    // Stopping with the target's assertion text shows that every logic-cell operation hands its
    // atom to the same logic-cell check.
    for (PROCESS_OP op : lcells) EXPECT_INTERNAL_ERROR_TEXT((m_process.*op)(ff), "kelt_wysiwyg->is_lcell_comb()");
    // Likewise, all four flip-flop operations reach the flip-flop check.
    for (PROCESS_OP op : ffs) EXPECT_INTERNAL_ERROR_TEXT((m_process.*op)(lcell), "kelt_wysiwyg->is_ff()");
    // An earlier-family cell ends there too.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_kpz_lcell_comb(loaded(10302, {}, {})), "kelt_wysiwyg->is_lcell_comb()");
    // A flip-flop goes through the flip-flop processing.
    EXPECT_FALSE(stop_of([&] { m_process.visit_lusket_ff(ff); }).has_value());
}

TEST_F(EarlierOpsTest, IoAndDdioOperationsSetTheModeBitsOfTheEnumeratedParameters)
{
    // Each atom built below is of this type, and the next lines replace its parameter table.
    constexpr int TYPE = 39;
    WYS_PARAM_ROW mode = gnx_test::param_row("mode", WYS_PARAM_TYPE(12), WYS_PARAM_DATA_STRING, {"a", "b"});
    // Each legal value is tied to its own mode bit: "a" to bit 20 and "b" to bit 21. Setting
    // mode=b must therefore set bit 21 and leave bit 20 clear.
    mode.legal_values = {{"a", GNX_WYSIWYG_BITS_ENUM(20)}, {"b", GNX_WYSIWYG_BITS_ENUM(21)}};
    // Installing the table for the type means every atom made below exposes the enumerated mode
    // parameter.
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(TYPE), {mode});
    // Twenty-five operations: input buffer, output buffer, DDIO in, DDIO OE and DDIO out for each
    // of five families, all expected to set the same bit.
    const PROCESS_OP ops[] = {
        &PROCESS::visit_obrum_io_ibuf,    &PROCESS::visit_obrum_io_obuf,   &PROCESS::visit_obrum_ddio_in,
        &PROCESS::visit_obrum_ddio_oe,    &PROCESS::visit_obrum_ddio_out,  &PROCESS::visit_lusket_io_ibuf,
        &PROCESS::visit_lusket_io_obuf,   &PROCESS::visit_lusket_ddio_in,  &PROCESS::visit_lusket_ddio_oe,
        &PROCESS::visit_lusket_ddio_out,  &PROCESS::visit_kpz_io_ibuf,     &PROCESS::visit_kpz_io_obuf,
        &PROCESS::visit_kpz_ddio_in,      &PROCESS::visit_kpz_ddio_oe,     &PROCESS::visit_kpz_ddio_out,
        &PROCESS::visit_jvw_io_ibuf,      &PROCESS::visit_jvw_io_obuf,     &PROCESS::visit_jvw_ddio_in,
        &PROCESS::visit_jvw_ddio_oe,      &PROCESS::visit_jvw_ddio_out,    &PROCESS::visit_miskelv_io_ibuf,
        &PROCESS::visit_miskelv_io_obuf,  &PROCESS::visit_miskelv_ddio_in, &PROCESS::visit_miskelv_ddio_oe,
        &PROCESS::visit_miskelv_ddio_out,
    };
    int n = 0;
    for (PROCESS_OP op : ops) {
        // Each atom gets its own path, top|io0 through top|io24, so no two atoms share a name.
        const std::string path = "top|io" + std::to_string(n++);
        GNX_KELT_WYSIWYG* atom = make<GNX_KELT_WYSIWYG>(TYPE, path.c_str(), {{"mode", "b"}});
        (m_process.*op)(atom);
        // n has already been incremented, so the label printed on failure is the operation's
        // 1-based position in ops.
        EXPECT_TRUE(atom->get_mode().test(21)) << n;
        EXPECT_FALSE(atom->get_mode().test(20)) << n;
    }
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(EarlierOpsTest, RemoteUpdateOperationsHandOverWithTheirDefaultMode)
{
    // Obrum and kpz are expected to leave mode 2, while dvn and tolv leave mode 0.
    const std::pair<PROCESS_OP, unsigned> cases[] = {{&PROCESS::visit_obrum_rublock, 2},
                                                     {&PROCESS::visit_kpz_rublock, 2},
                                                     {&PROCESS::visit_dvn_rublock, 0},
                                                     {&PROCESS::visit_tolv_rublock, 0}};
    for (const auto& [op, mode] : cases) {
        // A fresh block for each row ensures one operation's write cannot carry over into the next
        // row.
        auto* block = make<GNX_KELT_WYSIWYG_RUBLOCK>(10368, "top|ru", {});
        // The block starts in mode 3, a value that no row expects, so every row proves its
        // operation wrote the mode.
        block->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_3);
        (m_process.*op)(block);
        EXPECT_EQ(unsigned(block->get_operation_mode()), mode);
    }
}

TEST_F(EarlierOpsTest, TheMiskelvLutramReachesTheCurrentLutramProcessing)
{
    // That processing refuses an atom that is no generic atom, with its debug line.
    auto* block = make<GNX_KELT_WYSIWYG_RUBLOCK>(10368);
    // The call returns normally; the refusal shows only as a cleared flag and a debug line.
    m_process.visit_miskelv_lutram(block);
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(has_debug_line("Memory processing skips"));
}

TEST_F(EarlierOpsTest, TheTolvHardIpOperationIsAnUnsupportedFeature)
{
    GNX_KELT_WYSIWYG* atom = loaded(10509, {}, {});
    // The atom is loaded normally, so the stop comes from the operation itself and not from a null
    // check.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_hip(atom), "Unsupported Feature Encountered");
}

// Every empty operation of the three tables does nothing, for a
// null atom as for a real one, and leaves the visitor's flag as it was.
#define EARLIER_OPS_TEST_PICK(pos, name, unit, text, kind, a1, a2) EARLIER_OPS_TEST_CALL_##kind(name)
// The picker receives the seven fields of each table row and pastes the row's kind onto
// EARLIER_OPS_TEST_CALL_. Only EMPTY rows expand to a push_back of a lambda that calls the named
// operation on visitor. Every kind that appears in the tables needs a macro here, or the expansion
// names an undefined macro.
#define EARLIER_OPS_TEST_CALL_EMPTY(name) ops.push_back([&](GNX_KELT_WYSIWYG* a) { visitor.name(a); });
// Every kind other than EMPTY expands to nothing, so those rows add no entry.
#define EARLIER_OPS_TEST_CALL_OWN(name)
#define EARLIER_OPS_TEST_CALL_CLASS_OP(name)
#define EARLIER_OPS_TEST_CALL_HANDOVER(name)
#define EARLIER_OPS_TEST_CALL_MODE_BITS(name)
#define EARLIER_OPS_TEST_CALL_REMOTE_UPDATE(name)
#define EARLIER_OPS_TEST_CALL_CLKBUF(name)
#define EARLIER_OPS_TEST_CALL_ASSERT_TYPE(name)
#define EARLIER_OPS_TEST_CALL_DEAD_CODE(name)
#define EARLIER_OPS_TEST_CALL_NULL_CHECK(name)
#define EARLIER_OPS_TEST_CALL_DEBUG_LINE(name)

// Only declared: the two specializations below supply the bodies, one per operation table, and a
// call with any other visitor type fails to link.
template <class VISITOR>
std::vector<std::function<void(GNX_KELT_WYSIWYG*)>> earlier_empty_ops(VISITOR& visitor);

template <>
std::vector<std::function<void(GNX_KELT_WYSIWYG*)>> earlier_empty_ops(PROCESS& visitor)
{
    std::vector<std::function<void(GNX_KELT_WYSIWYG*)>> ops;
    // The lambdas capture visitor by reference, so the returned closures must not outlive the
    // visitor passed in.
    GNX_KELT_EARLIER_PROCESS_OPS(EARLIER_OPS_TEST_PICK)
    return ops;
}
template <>
std::vector<std::function<void(GNX_KELT_WYSIWYG*)>> earlier_empty_ops(CONNECTIVITY& visitor)
{
    std::vector<std::function<void(GNX_KELT_WYSIWYG*)>> ops;
    // The connectivity table is expanded with the same picker, so its EMPTY rows follow the same
    // rule.
    GNX_KELT_EARLIER_CONNECTIVITY_OPS(EARLIER_OPS_TEST_PICK)
    return ops;
}

TEST_F(EarlierOpsTest, EmptyOperationsDoNothing)
{
    GNX_KELT_WYSIWYG* atom = loaded(10302, {}, {});
    const auto process_ops = earlier_empty_ops(m_process);
    const auto connectivity_ops = earlier_empty_ops(m_connectivity);
    // These guard against tables with no EMPTY rows, which would let the loops below pass without
    // checking anything.
    ASSERT_FALSE(process_ops.empty());
    ASSERT_FALSE(connectivity_ops.empty());
    // Running with both flag values catches an operation that sets the flag as well as one that
    // clears it.
    for (bool flag : {true, false}) {
        m_process.m_result = flag;
        m_connectivity.m_legal = flag;
        for (const auto& op : process_ops) {
            // The null call must return without a stop; the call with a real atom follows it.
            EXPECT_FALSE(stop_of([&] { op(nullptr); }).has_value());
            op(atom);
        }
        for (const auto& op : connectivity_ops) {
            EXPECT_FALSE(stop_of([&] { op(nullptr); }).has_value());
            op(atom);
        }
        EXPECT_EQ(m_process.m_result, flag);
        EXPECT_EQ(m_connectivity.m_legal, flag);
    }
    // No operation posted a message in either pass.
    EXPECT_TRUE(gnx_test::message_ids().empty());
}

}  // namespace
