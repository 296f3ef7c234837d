// Loaded earlier-family atoms met by the public entries of the library: the
// names that debug lines and messages use, and the check and processing
// entries, which refuse them without dispatching.

#include "gnx_kelt_wys_cdr.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_hssi.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_tolv_hip.h"
#include "gnx_kelt_wysiwyg_visitor.h"

#include "gnx_test_atoms.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row of the class table: the class name is used in the trace, in the instance path
// "top|<class_name>" and in the expected debug line, and the type is both the atom's construction
// type and the number printed in that line.
struct CLASS_CASE
{
    const char* class_name;
    int type;
    // Returns a newly built atom as a raw pointer; loaded() moves it into m_nodes, which owns it
    // from then on.
    std::function<GNX_KELT_WYSIWYG*(GNX_WYSIWYG_TYPE, const std::vector<DB_OUTPUT_PORT_TYPE>&)> make;
};

// The template fixes the concrete class, while the capture-free lambda upcasts to GNX_KELT_WYSIWYG
// so that every row shares one factory signature; the middle argument is always passed empty.
template <class ATOM>
CLASS_CASE class_case(const char* name, int type)
{
    return {name, type, [](GNX_WYSIWYG_TYPE t, const std::vector<DB_OUTPUT_PORT_TYPE>& outputs) {
                return static_cast<GNX_KELT_WYSIWYG*>(gnx_test_make_loaded_atom_of<ATOM>(t, {}, outputs));
            }};
}

// One loaded atom of each earlier-family class, and a plain atom of an earlier type.
std::vector<CLASS_CASE> earlier_family_classes()
{
    // The first row is the plain GNX_KELT_WYSIWYG, which TheVisitorKeepsItsInternalError picks
    // with front(), so reordering the list changes what that test covers.
    return {
        class_case<GNX_KELT_WYSIWYG>("GNX_KELT_WYSIWYG", 10498),
        class_case<GNX_KELT_WYSIWYG_CDR_RX>("GNX_KELT_WYSIWYG_CDR_RX", GNX_DVN_CDR_RX_ENUM),
        class_case<GNX_KELT_WYSIWYG_CDR_TX>("GNX_KELT_WYSIWYG_CDR_TX", GNX_DVN_CDR_TX_ENUM),
        class_case<GNX_KELT_WYSIWYG_CDR_XGM>("GNX_KELT_WYSIWYG_CDR_XGM", GNX_DVN_CDR_XGM_ENUM),
        class_case<GNX_KELT_WYSIWYG_CRCBLOCK>("GNX_KELT_WYSIWYG_CRCBLOCK", GNX_DVN_CRCBLOCK_ENUM),
        class_case<GNX_KELT_WYSIWYG_TSDBLOCK>("GNX_KELT_WYSIWYG_TSDBLOCK", GNX_JVW_TSDBLOCK_ENUM),
        class_case<GNX_KELT_WYSIWYG_RUBLOCK>("GNX_KELT_WYSIWYG_RUBLOCK", GNX_KPZ_RUBLOCK_ENUM),
        class_case<GNX_KELT_WYSIWYG_DLL>("GNX_KELT_WYSIWYG_DLL", GNX_TOLV_DLL_ENUM),
        class_case<GNX_KELT_WYSIWYG_DVN_IO>("GNX_KELT_WYSIWYG_DVN_IO", GNX_DVN_IO_ENUM),
        class_case<GNX_KELT_WYSIWYG_DVN_PLL>("GNX_KELT_WYSIWYG_DVN_PLL", 10306),
        class_case<GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER>("GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER",
                                                         gnx_test::HSSI_REFCLK_DIVIDER_TYPE),
        class_case<GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER>("GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER",
                                                           gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE),
        class_case<GNX_KELT_WYSIWYG_HSSI_CMU>("GNX_KELT_WYSIWYG_HSSI_CMU", gnx_test::HSSI_CMU_TYPE),
        class_case<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>("GNX_KELT_WYSIWYG_HSSI_CMU_PLL", gnx_test::HSSI_CMU_PLL_TYPE),
        class_case<GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK>("GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK",
                                                            gnx_test::HSSI_CALIBRATION_TYPE),
        class_case<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>("GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX", 10496),
        class_case<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>("GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX", 10497),
        class_case<GNX_KELT_WYSIWYG_MAC_MULT>("GNX_KELT_WYSIWYG_MAC_MULT", GNX_DVN_MAC_MULT_ENUM),
        class_case<GNX_KELT_WYSIWYG_MAC_OUT>("GNX_KELT_WYSIWYG_MAC_OUT", GNX_DVN_MAC_OUT_ENUM),
        class_case<GNX_KELT_WYSIWYG_TOLV_HIP>("GNX_KELT_WYSIWYG_TOLV_HIP", 10509),
    };
}

class EarlierFamilyEntries : public ::testing::Test
{
public:
    // Runs before each test so that "GNX_KELT" debug lines are recorded; the check test reads them
    // back through debug_texts.
    void SetUp() override { msg_debug_set_level("GNX_KELT", 2); }

    // A loaded atom of the case's class with two outputs (more than one, so
    // the name cannot come from a single output) and an instance name.
    GNX_KELT_WYSIWYG* loaded(const CLASS_CASE& c)
    {
        // Output ports 3 and 22 give an output count of 2, which the naming test asserts is above
        // 1 before it checks the name.
        GNX_KELT_WYSIWYG* atom = c.make(GNX_WYSIWYG_TYPE(c.type), {DB_OUTPUT_PORT_TYPE(3), DB_OUTPUT_PORT_TYPE(22)});
        // Ownership passes to the fixture, so each atom lives until the test ends, even after an
        // ASSERT leaves the loop early.
        m_nodes.emplace_back(atom);
        // For example, the CDR_RX row gets the path "top|GNX_KELT_WYSIWYG_CDR_RX", which both
        // tests then expect back verbatim.
        const std::string path = std::string("top|") + c.class_name;
        atom->set_instance_name(hdb_get_global_namespace()->find_or_create_path(path.c_str()));
        return atom;
    }

    // Passed by address as the fourth argument to both processing entries.
    HDB_NAMESPACE m_cap_inst{"cap"};
    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
};

TEST_F(EarlierFamilyEntries, AnAtomWithSeveralOutputsIsNamedByItsInstanceName)
{
    for (const CLASS_CASE& c : earlier_family_classes()) {
        SCOPED_TRACE(c.class_name);
        GNX_KELT_WYSIWYG* atom = loaded(c);
        // ASSERT stops the whole test at the first class that fails, since the two checks below
        // assume several outputs.
        ASSERT_GT(atom->get_output_count(), 1u);
        // With several outputs there is no preferred output term, so the name has to come from the
        // instance path.
        EXPECT_EQ(atom->get_preferred_oterm(), nullptr);
        EXPECT_EQ(atom->get_string_hpath(), std::string("top|") + c.class_name);
    }
}

TEST_F(EarlierFamilyEntries, CheckAndProcessEntriesRefuseWithoutDispatching)
{
    // The label is also the prefix of the expected debug line, and run takes the fixture so the
    // processing entries can reach m_cap_inst.
    struct ENTRY
    {
        const char* what;
        std::function<bool(EarlierFamilyEntries&, GNX_KELT_WYSIWYG*)> run;
    };
    const ENTRY entries[] = {
        {"connectivity check",
         [](EarlierFamilyEntries&, GNX_KELT_WYSIWYG* a) {
             return GNX_KELT_WYS_CONNECTIVITY_LEGALITY::check_wys_param(a, DEV_FAMILY_ENUM(0));
         }},
        {"connectivity check",  // with the check switched off, the answer is still false
         [](EarlierFamilyEntries&, GNX_KELT_WYSIWYG* a) {
             // The switch is cleared inside the same lambda so it cannot leak into later entries
             // or classes.
             sw_set_bool("gnx_kelt_disable_connectivity_check", true);
             const bool legal = GNX_KELT_WYS_CONNECTIVITY_LEGALITY::check_wys_param(a, DEV_FAMILY_ENUM(0));
             sw_clear("gnx_kelt_disable_connectivity_check");
             return legal;
         }},
        {"parameter legality check",
         [](EarlierFamilyEntries&, GNX_KELT_WYSIWYG* a) {
             return GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(a, DEV_FAMILY_ENUM(0));
         }},
        {"parameter check and processing",
         [](EarlierFamilyEntries& f, GNX_KELT_WYSIWYG* a) {
             // The two processing entries differ only in the second-to-last flag, which is set to
             // true in the entry marked as skipping legality.
             return gnx_kelt_check_and_process_wysiwyg_parameters(a, nullptr, DEV_FAMILY_ENUM(0), &f.m_cap_inst,
                                                                  nullptr, false, true);
         }},
        {"parameter check and processing",  // legality skipped
         [](EarlierFamilyEntries& f, GNX_KELT_WYSIWYG* a) {
             return gnx_kelt_check_and_process_wysiwyg_parameters(a, nullptr, DEV_FAMILY_ENUM(0), &f.m_cap_inst,
                                                                  nullptr, true, true);
         }},
    };
    for (const CLASS_CASE& c : earlier_family_classes()) {
        // One atom per class is reused across all five entries, so none of them may leave it
        // changed in a way that alters the next entry's refusal.
        GNX_KELT_WYSIWYG* atom = loaded(c);
        for (const ENTRY& e : entries) {
            SCOPED_TRACE(std::string(c.class_name) + ", " + e.what);
            // Clearing before each entry means the single line counted below comes from this entry
            // alone.
            msg_debug_clear();
            EXPECT_FALSE(e.run(*this, atom));
            const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
            ASSERT_EQ(lines.size(), 1u);
            // Example for the CDR_RX row and the first entry: "connectivity check: atom
            // top|GNX_KELT_WYSIWYG_CDR_RX (<debug name>) of earlier-family type <its number> is
            // not dispatched".
            EXPECT_EQ(lines[0], std::string(e.what) + ": atom top|" + c.class_name + " (" + atom->get_debug_name() +
                                    ") of earlier-family type " + std::to_string(c.type) + " is not dispatched");
            // A refusal writes only the debug line and posts no user message.
            EXPECT_TRUE(gnx_test::messages().empty());
        }
    }
}

// The visitor itself still stops on a type outside the current ones: only
// the entries refuse loaded atoms.
TEST_F(EarlierFamilyEntries, TheVisitorKeepsItsInternalError)
{
    // The only override is an empty visit_default, so the internal error checked below arises on
    // the accept path and not in this visitor.
    struct NO_VISIT : GNX_KELT_WYSIWYG_VISITOR
    {
        void visit_default(GNX_KELT_WYSIWYG*) override {}
    } visitor;
    GNX_KELT_WYSIWYG* atom = loaded(earlier_family_classes().front());
    // The call is expected to stop with the internal-error text "Unsupported WYSIWYG!" rather than
    // return.
    EXPECT_INTERNAL_ERROR_TEXT(atom->accept_wysiwyg_visitor(&visitor), "Unsupported WYSIWYG!");
}

}  // namespace
