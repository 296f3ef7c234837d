// The check-and-process entry and the process-wide visitors behind it.

#include "gnx_kelt_design_context.h"
#include "gnx_param_check_fixture.h"

#include "gnx_kelt_wys_instance_helpers.h"

#include <orvo_hierarchy/hdb_namespace.h>

namespace check_and_process_tests {
namespace {

// WYSIWYG type number of every atom these tests build; SetUp installs the parameter rows for it.
constexpr int DDIO = 39;
// The enum row maps "a" to bits enum 20 and "b" to bits enum 21.
constexpr int MODE = 12;  // required: "a" or "b"
constexpr int POWER_UP = 11457;

class CheckAndProcess : public ParamCheckFixture
{
protected:
    // Installs three parameter rows for DDIO: mode with valid values "a" and "b", power_up with
    // valid values "low" and "high" and default "low", and async_reset with no valid list and
    // default "none". It then clears the processing visitor's m_cap_inst so that a test can tell
    // the processing stage ran by finding it pointing at this fixture's m_cap_inst.
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        WYS_PARAM_ROW mode = enum_row("mode", MODE, {{"a", GNX_WYSIWYG_BITS_ENUM(20)}, {"b", GNX_WYSIWYG_BITS_ENUM(21)}});
        mode.valid_values = {"a", "b"};
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(DDIO), {mode, valid_row("power_up", POWER_UP, {"low", "high"}, "low"),
                                                      valid_row("async_reset", 471, {}, "none")});
        processing().m_cap_inst = nullptr;
    }

    // Drives the entry with the fixture's schema, family 0, this fixture's cap namespace and an
    // optional flat namespace; the last argument is always true.
    bool run(GNX_KELT_WYSIWYG* atom, bool skip_legality, HDB_NAMESPACE* flat = nullptr)
    {
        return gnx_kelt_check_and_process_wysiwyg_parameters(atom, &m_schema, DEV_FAMILY_ENUM(0), &m_cap_inst, flat,
                                                             skip_legality, true);
    }
    // value starts empty, so the cases expecting "" see an empty string when the call sets
    // nothing.
    static std::string mode_of(const GNX_KELT_WYSIWYG_GENERIC* g)
    {
        std::string value;
        g->get_param_str(WYS_PARAM_TYPE(MODE), value);
        return value;
    }

    // Passed as cap_inst on every run; the processing visitor keeps its address, which the table
    // compares against.
    HDB_NAMESPACE m_cap_inst{"cap"};
};

TEST_F(CheckAndProcess, TheStepsRunAsTheHolderAndTheLegalityAllow)
{
    // One row per combination of legality skipping, holder success, legality and atom kind, with
    // the expected result, message ids, mode and whether processing ran.
    struct CASE
    {
        const char* what;
        bool skip_legality;
        bool holder_ok;  // else power_up is illegal (14024)
        bool legal;      // else mode is missing (14272)
        bool generic;
        bool result;
        // Expected message ids in posting order, for example {14024} when power_up is "warp".
        std::vector<std::uint32_t> ids;
        const char* mode;  // the generic atom's mode after the call
        // True when processing().m_cap_inst ends up pointing at this fixture's m_cap_inst.
        bool processed;
    };
    // Trace of "holder failed, skipped": power_up "warp" is not in {low, high}, so 14024 is posted
    // and the mode stays "b", yet processing still runs because legality is skipped. The generic
    // atom returns false; the plain atom in the next row returns true.
    const CASE cases[] = {
        {"all well", false, true, true, true, true, {}, "a", true},
        {"all well, plain atom", false, true, true, false, true, {}, "", true},
        {"holder failed", false, false, true, true, false, {14024}, "b", false},
        {"holder failed and illegal", false, false, false, true, false, {14024}, "b", false},
        {"illegal", false, true, false, true, false, {14272}, "b", false},
        // The copy answers the default; the processing cannot give the missing mode a bit and fails.
        {"illegal, skipped", true, true, false, true, false, {}, "", true},
        {"holder failed, skipped", true, false, true, true, false, {14024}, "b", true},
        {"holder failed, skipped, plain atom", true, false, true, false, true, {14024}, "", true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the log and the cap pointer for each case makes ids and processed reflect this
        // case alone.
        msg_log_clear();
        processing().m_cap_inst = nullptr;
        // "warp" lies outside power_up's valid values, which makes the holder step fail.
        std::map<std::string, std::string> options{{"power_up", c.holder_ok ? "high" : "warp"}};
        // With no mode option the required mode is missing, which gives 14272 unless legality is
        // skipped.
        if (c.legal) options["mode"] = "a";
        HDB_INSTANCE_NAME* iname = named(c.what, options);
        GNX_KELT_WYSIWYG* a = nullptr;
        GNX_KELT_WYSIWYG_GENERIC* g = nullptr;
        if (c.generic) {
            a = g = generic(DDIO, iname);
            // The preset "b" shows whether the holder's values were copied: an unchanged "b" means
            // they were not.
            g->set_param_str(WYS_PARAM_TYPE(MODE), "b");  // earlier parameters
        } else {
            a = atom(DDIO, iname);
        }
        EXPECT_EQ(run(a, c.skip_legality), c.result);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        if (g != nullptr) {
            EXPECT_EQ(mode_of(g), c.mode);
        }
        EXPECT_EQ(processing().m_cap_inst == &m_cap_inst, c.processed);
    }
}

TEST_F(CheckAndProcess, AGenericAtomReceivesTheHoldersValuesNotTheHolder)
{
    // power_up is given in upper case, and the check expects it back exactly as "HIGH".
    GNX_KELT_WYSIWYG_GENERIC* g = generic(DDIO, named("top|u1", {{"mode", "b"}, {"power_up", "HIGH"}}));
    ASSERT_TRUE(run(g, false));
    EXPECT_EQ(mode_of(g), "b");
    std::string power_up;
    g->get_param_str(WYS_PARAM_TYPE(POWER_UP), power_up);
    EXPECT_EQ(power_up, "HIGH");
    // The holder's values stay on the atom, but the visitor no longer points at a holder after the
    // call.
    EXPECT_EQ(GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL::instance().m_param_holder, nullptr);
}

TEST_F(CheckAndProcess, TheHolderStepIsTrueForEveryTypeWithOrWithoutAHolder)
{
    // Covers every type from 0 below the maximum, each with a null holder and with a default-built
    // holder.
    for (int type = 0; type < int(dsym_get_max_gnx_wysiwyg_type()); ++type) {
        GNX_KELT_WYSIWYG* a = loaded(type, {}, {});
        WYS_PARAM_HOLDER holder(GNX_WYSIWYG_TYPE(type), DEV_PHYS_IMPL_DEFAULT);
        EXPECT_TRUE(gnx_kelt_wys_process_param_holder(a, nullptr)) << type;
        EXPECT_TRUE(gnx_kelt_wys_process_param_holder(a, &holder)) << type;
    }
    // A generic atom without a holder keeps what it has.
    GNX_KELT_WYSIWYG_GENERIC* g = generic(DDIO, nullptr);
    g->set_param_str(WYS_PARAM_TYPE(MODE), "b");
    EXPECT_TRUE(gnx_kelt_wys_process_param_holder(g, nullptr));
    EXPECT_EQ(mode_of(g), "b");
}

TEST_F(CheckAndProcess, ANullFlatNamespaceKeepsThePreviousOne)
{
    {
        HDB_NAMESPACE first("flat1");
        HDB_NAMESPACE second("flat2");
        GNX_KELT_WYSIWYG* a = atom(DDIO, named("top|u1", {{"mode", "a"}}));
        // Passing a flat namespace to the entry stores it in the design context.
        ASSERT_TRUE(run(a, false, &first));
        EXPECT_EQ(gnx_kelt_design_context().get_flat_namespace(), &first);
        // A null flat namespace leaves the stored one in place.
        ASSERT_TRUE(run(a, false, nullptr));
        EXPECT_EQ(gnx_kelt_design_context().get_flat_namespace(), &first);
        // A direct null set is ignored in the same way; only a non-null namespace replaces the
        // stored one.
        GNX_KELT_WYS_PROCESS_PARAM::set_flat_namespace(nullptr);
        EXPECT_EQ(gnx_kelt_design_context().get_flat_namespace(), &first);
        GNX_KELT_WYS_PROCESS_PARAM::set_flat_namespace(&second);
        EXPECT_EQ(gnx_kelt_design_context().get_flat_namespace(), &second);
        // process_parameters leaves it alone.
        EXPECT_TRUE(GNX_KELT_WYS_PROCESS_PARAM::process_parameters(a, &m_cap_inst));
        EXPECT_EQ(gnx_kelt_design_context().get_flat_namespace(), &second);
    }
    // The flat namespace was deleted: the context forgets it.
    EXPECT_EQ(gnx_kelt_design_context().get_flat_namespace(), nullptr);
}

TEST_F(CheckAndProcess, InternalErrors)
{
    GNX_KELT_WYSIWYG* a = atom(DDIO, named("top|u1", {{"mode", "a"}}));
    // A null cap_inst is refused by the entry as well as by process_parameters, with the same
    // assertion text.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_check_and_process_wysiwyg_parameters(a, nullptr, DEV_FAMILY_ENUM(0), nullptr,
                                                                             nullptr, false, true),
                               "cap_inst != 0");
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_WYS_PROCESS_PARAM::process_parameters(a, nullptr), "cap_inst != 0");
    // A loaded earlier-family atom is refused before any step, with or
    // without legality; a type no family has stays the visitor's internal error.
    GNX_KELT_WYSIWYG* earlier = loaded(10005, {}, {});
    GNX_KELT_WYSIWYG* unknown = loaded(600, {}, {});
    // The outcome must not depend on skip_legality for either type.
    for (const bool skip : {false, true}) {
        EXPECT_FALSE(run(earlier, skip));
        EXPECT_INTERNAL_ERROR_TEXT(run(unknown, skip), "Unsupported WYSIWYG!");
    }
}

TEST_F(CheckAndProcess, TheProcessingVisitorHoldsThePllManagerAndTheSummarySlots)
{
    EXPECT_EQ(PLLC_PLL_MANAGER::get_live_count(), 1u);  // built with the library
    // Every PLL info slot starts empty.
    for (const auto& info : processing().m_pll_infos) EXPECT_EQ(info, nullptr);
    // Both summary accessors return references to the processing visitor's own members, so either
    // path reaches the same message object.
    EXPECT_EQ(&gnx_kelt_wys_mem_init_summary_msg(), &processing().m_mem_init_summary_msg);
    EXPECT_EQ(&gnx_kelt_wys_empty_content_summary_msg(), &processing().m_empty_content_summary_msg);
}

}  // namespace
}  // namespace check_and_process_tests
