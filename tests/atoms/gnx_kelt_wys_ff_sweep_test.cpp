// The flip-flop atom's sweep rule: stuck registers (warning, record, tied
// fan-outs), levels, quiet and nameless registers, protection, shape checks,
// the simplifications and the release of inactive controls.

#include "gnx_atom_fixture.h"
#include "gnx_netlist_check.h"
#include "gnx_test_atom_interface.h"
#include "gnx_test_messages.h"

#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_io.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_instutil/hut_util.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Input port numbers passed as DB_INPUT_PORT_TYPE values. in() looks terms up by these numbers, so
// they must match the register atom's port numbering.
enum PORT : int
{
    ADATA = 0,
    ALOAD = 1,
    ACLR = 6,
    CLK = 7,
    ENA = 8,
    DATA = 20,
    SCLR = 30,
    SCLR2 = 31,
    SDATA = 32,
    SLD = 33,
};
// Output port number of the register's single output, used by both fixtures.
constexpr int REGISTER_OUT = 10;

class FfSweep : public AtomFixture
{
protected:
    // GNX_KELT debug output is raised to level 3, and the debug-line checks below read that
    // channel. A removed-register database is created and made current so sweep_ff's stuck records
    // land in m_db. m_signals is a type-3 atom with six outputs, and signal(i) uses them as
    // independent drivers.
    void SetUp() override
    {
        msg_debug_set_level("GNX_KELT", 3);
        GNX_KELT_REMOVED_REGISTERS_MANAGER* manager = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
        m_db = manager->create_removed_reg_db("ff_sweep", 100, 100);
        manager->set_current_removed_reg_db("ff_sweep");
        m_signals = loaded(3, {}, {9, 8, 0, 252, 9, 8});
    }

public:
    // The manager singleton is deleted so the database created in SetUp does not outlive the test;
    // the base teardown follows.
    void TearDown() override
    {
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
        AtomFixture::TearDown();
    }

    // A flip-flop of `type` with every control port (SCLR2 on the newer
    // styles), clock and data driven by signals 0 and 1, named `path` (null:
    // unnamed), prune allowed, with two fan-outs.
    GNX_KELT_WYSIWYG* ff(int type = 89, const char* path = "top|r", std::vector<int> ports = {})
    {
        // An empty list means the full control set: ADATA, ALOAD, ACLR, CLK, ENA, DATA, SCLR and
        // SLD.
        if (ports.empty()) {
            ports = {ADATA, ALOAD, ACLR, CLK, ENA, DATA, SCLR, SLD};
            // Every type other than 89 also gets SCLR2, so types 98 and 124 have nine control
            // ports.
            if (type != 89) ports.push_back(SCLR2);
        }
        GNX_KELT_WYSIWYG* a = loaded(type, ports, {REGISTER_OUT});
        a->update_debug_number();
        if (path != nullptr) {
            // The atom and its output get the same name. A null path leaves both unnamed, which
            // NamesAreCompletedFromOneAnother builds on by naming only one of them.
            a->set_instance_name(name(path));
            a->get_output_term(0)->set_instance_name(name(path));
        }
        // Prune allowed and preserve off is the unprotected state, in which a stuck register may
        // be removed. ProtectionDecides changes these flags after the call.
        a->set_prune_allowed(true);
        a->set_preserve(false);
        // in() gives null for a port left out of a custom list, so clock and data are driven only
        // when present. ShapeErrors relies on this.
        if (GNX_KELT_ITERM* clk = in(a, CLK)) drive(clk, 0);
        if (GNX_KELT_ITERM* data = in(a, DATA)) drive(data, 1);
        // Two fan-outs of the output are created. m_fanouts is overwritten on each call, so
        // fanouts_gnd and fanouts_driven_by always refer to the most recently built register.
        m_fanouts = {fanout_of(out(a)), fanout_of(out(a))};
        return a;
    }
    static GNX_KELT_ITERM* in(GNX_KELT_WYSIWYG* a, int port)
    {
        // Index 0 selects the first term of that port type.
        return a->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
    }
    static GNX_KELT_OTERM* out(GNX_KELT_WYSIWYG* a) { return a->get_output_term(0); }
    // Valid indexes run from 0 to 5, the six outputs created in SetUp.
    GNX_KELT_OTERM* signal(int i) const { return m_signals->get_output_term(unsigned(i)); }
    void drive(GNX_KELT_ITERM* t, int signal_index, bool invert = false)
    {
        t->insert_fanin(signal(signal_index));
        // Inversion is set on the receiving input term, not on the signal, so two terms fed by one
        // signal can differ in polarity.
        if (invert) t->set_invert();
    }
    // A released control ends with no connection and no source, which is what the checks below
    // call floating.
    static bool floating(const GNX_KELT_ITERM* t) { return !t->is_connected() && t->get_source() == nullptr; }

    // Stuck records of the current database as (value, port text).
    std::vector<std::pair<int, std::string>> records() const
    {
        // Null entries and optimized registers that are not stuck are skipped. The stuck value is
        // cast to int so it compares with RECORDED_VALUE.
        std::vector<std::pair<int, std::string>> result;
        for (GNX_KELT_OPTIMIZED_REGISTER* r : m_db->get_optimized_registers())
            if (r != nullptr && r->is_stuck_register())
                result.emplace_back(int(r->cast_to_stuck_register()->get_stuck_at_value()),
                                    r->cast_to_stuck_register()->get_stuck_port());
        return result;
    }
    bool fanouts_gnd() const
    {
        // With m_fanouts empty this returns true.
        for (const GNX_KELT_ITERM* f : m_fanouts)
            if (!f->is_gnd()) return false;
        return true;
    }
    bool fanouts_driven_by(GNX_KELT_WYSIWYG* a) const
    {
        // True only when every fan-out is still fed by a's output, meaning the register was kept.
        for (const GNX_KELT_ITERM* f : m_fanouts)
            if (f->get_source() != out(a)) return false;
        return true;
    }
    static std::vector<std::string> debug_lines() { return gnx_test::debug_texts("GNX_KELT"); }
    static bool has_debug_line(const std::string& text)
    {
        for (const std::string& line : debug_lines())
            if (line == text) return true;
        return false;
    }

    // Database created in SetUp and made current; every sweep in a test adds to it, so counts
    // accumulate across cases.
    GNX_KELT_REMOVED_REGISTERS_DB* m_db = nullptr;
    GNX_KELT_WYSIWYG* m_signals = nullptr;
    std::vector<GNX_KELT_ITERM*> m_fanouts;
};

// A register stuck at GND is recorded with the value 1 (0 stands for VCC).
constexpr int RECORDED_VALUE = GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1;

// For a LIVE case there must be no message, no new record and no change to the fan-outs. Otherwise
// the fan-outs go to GND, the output loses all fan-out, one record is added with RECORDED_VALUE
// and the port text, and one warning is posted: 14110 with the clock text for NO_CLOCK, or 14130
// with the port text for STUCK.
TEST_F(FfSweep, StuckCasesWarnRecordAndTieTheFanoutsToGnd)
{
    // NO_CLOCK and STUCK are both removed and recorded; they differ only in the warning posted.
    enum RESULT
    {
        LIVE,
        NO_CLOCK,
        STUCK
    };
    struct CASE
    {
        const char* what;
        int type;
        std::function<void(FfSweep*, GNX_KELT_WYSIWYG*)> setup;
        RESULT result;
        const char* port;  // stuck port text
    };
    // The cases pair each cause with a near miss. For example, "live aload of live data" keeps the
    // register because the load can bring a value other than GND, while the same load of GND data
    // leaves the result to the enable, which is at GND. An sload at VCC is stuck only when its
    // load data is GND.
    const CASE cases[] = {
        {"aclear tied to VCC", 89, [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, ACLR)->set_vcc(); }, STUCK, "aclear"},
        {"aclear tied to GND is inactive", 89, [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, ACLR)->set_gnd(); }, LIVE, ""},
        {"live aload of live data keeps it live", 89,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             t->drive(in(a, ALOAD), 2);
             t->drive(in(a, ADATA), 3);
             in(a, ENA)->set_gnd();
         },
         LIVE, ""},
        {"live aload of GND data: the enable decides", 89,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             t->drive(in(a, ALOAD), 2);
             in(a, ADATA)->set_gnd();
             in(a, ENA)->set_gnd();
         },
         NO_CLOCK, "clock"},
        {"aload tied to GND does not block", 89,
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             in(a, ALOAD)->set_gnd();
             in(a, ENA)->set_gnd();
         },
         NO_CLOCK, "clock"},
        {"enable tied to GND", 89, [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, ENA)->set_gnd(); }, NO_CLOCK, "clock"},
        {"clock tied to VCC", 89, [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, CLK)->set_vcc(); }, NO_CLOCK, "clock"},
        {"clock tied to GND", 124, [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, CLK)->set_gnd(); }, NO_CLOCK, "clock"},
        {"sclear tied to VCC", 89, [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, SCLR)->set_vcc(); }, STUCK, "sclear"},
        {"second sclear tied to VCC, newer style", 98,
         [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, SCLR2)->set_vcc(); }, STUCK, "sclear"},
        {"data GND, no power-up high, no load", 89, [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, DATA)->set_gnd(); },
         STUCK, "data_in"},
        {"data GND, power-up high", 89,
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             in(a, DATA)->set_gnd();
             a->set_power_up_high(true);
         },
         LIVE, ""},
        {"data GND, live sload of live data", 89,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             in(a, DATA)->set_gnd();
             t->drive(in(a, SLD), 2);
             t->drive(in(a, ADATA), 3);
         },
         LIVE, ""},
        {"data GND, live sload of GND data", 89,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             in(a, DATA)->set_gnd();
             t->drive(in(a, SLD), 2);
             in(a, ADATA)->set_gnd();
         },
         STUCK, "data_in"},
        {"data GND, sload tied to GND", 89,
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             in(a, DATA)->set_gnd();
             in(a, SLD)->set_gnd();
         },
         STUCK, "data_in"},
        {"sload VCC of GND data", 89,
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             in(a, SLD)->set_vcc();
             in(a, ADATA)->set_gnd();
         },
         STUCK, "sload"},
        {"sload VCC of live data", 89,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             in(a, SLD)->set_vcc();
             t->drive(in(a, ADATA), 3);
         },
         LIVE, ""},
    };
    // Each case gets its own name (top|stuck0, top|stuck1, …), because index is incremented after
    // its value is used.
    int index = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared so message_ids holds only this case's messages.
        msg_log_clear();
        GNX_KELT_WYSIWYG* a = ff(c.type, ("top|stuck" + std::to_string(index++)).c_str());
        c.setup(this, a);
        // m_db accumulates records across cases, so the count before this sweep is the baseline.
        const std::size_t records_before = records().size();
        // Level 2 acts on what it finds. The newer style is used for every type except 89, and
        // quiet is false so the warning is posted.
        a->sweep_ff(2, c.type != 89, false);
        EXPECT_NODES_SOUND(m_nodes);
        const std::vector<std::pair<int, std::string>> now = records();
        if (c.result == LIVE) {
            EXPECT_TRUE(gnx_test::messages().empty());
            EXPECT_EQ(now.size(), records_before);
            EXPECT_TRUE(fanouts_driven_by(a));
            continue;
        }
        EXPECT_TRUE(fanouts_gnd());
        EXPECT_FALSE(out(a)->has_fanout());
        ASSERT_EQ(now.size(), records_before + 1);
        // back() is the record this case added.
        EXPECT_EQ(now.back(), std::make_pair(RECORDED_VALUE, std::string(c.port)));
        ASSERT_EQ(gnx_test::message_ids().size(), 1u);
        const MSG_LOG_RECORD msg = gnx_test::messages().front();
        EXPECT_EQ(msg.severity, 'W');
        if (c.result == NO_CLOCK) {
            EXPECT_EQ(msg.id, 14110u);
            EXPECT_EQ(msg.formatted_text, "No clock transition on \"" + a->get_string_hpath() +
                                              "\" register due to stuck clock or clock enable");
        } else {
            EXPECT_EQ(msg.id, 14130u);
            EXPECT_EQ(msg.formatted_text, "Reduced register \"" + a->get_string_hpath() + "\" with stuck " +
                                              c.port + " port to stuck value GND");
        }
    }
}

// A data or sload cause removes the register even though its asynchronous clear is live. At level
// 2 the clear is then tied to GND.
TEST_F(FfSweep, DataAndSloadReasonsTieALiveAclearToGndAtEveryLevel)
{
    // Level 2: the register goes, the asynchronous clear is left at GND.
    GNX_KELT_WYSIWYG* a = ff(89, "top|a");
    // Data at GND with no power-up high and no load makes the register stuck at data_in, as in the
    // table above.
    in(a, DATA)->set_gnd();
    drive(in(a, ACLR), 2);
    EXPECT_TRUE(a->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(in(a, ACLR)->is_gnd());
    EXPECT_TRUE(fanouts_gnd());

    // Level 1: not reported and not tied off; the clear is cut from its
    // driver (and, tied to GND, released with the inactive controls).
    GNX_KELT_WYSIWYG* b = ff(89, "top|b");
    // An sload at VCC loading GND data is the sload cause. At level 1 it is found but the register
    // is kept.
    in(b, SLD)->set_vcc();
    in(b, ADATA)->set_gnd();
    drive(in(b, ACLR), 2);
    EXPECT_TRUE(b->sweep_ff(1, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(floating(in(b, ACLR)));
    EXPECT_TRUE(fanouts_driven_by(b));
    EXPECT_EQ(gnx_test::message_ids(), std::vector<std::uint32_t>{14130u});  // only a's
    // b added no record, so the only entry is a's.
    EXPECT_EQ(records().size(), 1u);
}

// The same aclear cause is swept at three levels. Level 1 keeps the register silently but grounds
// its clock. Level 0 changes nothing except releasing the sload, which is at GND. Level 2 removes
// the register and warns.
TEST_F(FfSweep, LevelOneFindsButDoesNotActLevelZeroOnlyReleases)
{
    GNX_KELT_WYSIWYG* a = ff(89, "top|a");
    in(a, ACLR)->set_vcc();
    EXPECT_TRUE(a->sweep_ff(1, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(fanouts_driven_by(a));
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(in(a, CLK)->is_gnd());  // a clock that cannot act is grounded

    GNX_KELT_WYSIWYG* b = ff(89, "top|b");
    in(b, ACLR)->set_vcc();
    in(b, SLD)->set_gnd();
    EXPECT_TRUE(b->sweep_ff(0, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(fanouts_driven_by(b));
    // At level 0 the clock keeps its driver even though the clear is stuck at VCC.
    EXPECT_EQ(in(b, CLK)->get_source(), signal(0));
    EXPECT_TRUE(in(b, ACLR)->is_vcc());
    EXPECT_TRUE(floating(in(b, SLD)));
    EXPECT_TRUE(gnx_test::messages().empty());

    GNX_KELT_WYSIWYG* c = ff(89, "top|c");
    in(c, ACLR)->set_vcc();
    // c is the newest register, so fanouts_gnd checks c's fan-outs.
    EXPECT_TRUE(c->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(fanouts_gnd());
    EXPECT_EQ(gnx_test::message_ids(), std::vector<std::uint32_t>{14130u});
}

// A quiet sweep or an unnamed register still removes the register and ties its fan-outs to GND. It
// posts no message and makes no record, and exactly one debug line carries the atom's debug
// number.
TEST_F(FfSweep, QuietAndNamelessRegistersOnlyWriteTheDebugLine)
{
    struct CASE
    {
        const char* what;
        const char* path;
        bool quiet;
    };
    for (const CASE& c : {CASE{"quiet", "top|q", true}, CASE{"nameless", nullptr, false}}) {
        SCOPED_TRACE(c.what);
        // Debug lines are cleared so each case sees only its own line.
        msg_debug_clear();
        GNX_KELT_WYSIWYG* a = ff(89, c.path);
        in(a, ENA)->set_gnd();
        EXPECT_TRUE(a->sweep_ff(2, false, c.quiet));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_TRUE(fanouts_gnd());
        EXPECT_TRUE(gnx_test::messages().empty());
        EXPECT_TRUE(records().empty());
        EXPECT_EQ(debug_lines(), std::vector<std::string>{"WYS FF UID " + std::to_string(a->get_debug_number()) +
                                                          " is stuck at GND.  Shorting it"});
    }
}

// When only one of the atom and its output is named, the sweep copies the name to the other.
TEST_F(FfSweep, NamesAreCompletedFromOneAnother)
{
    // Only the atom is named: the output takes the name, so the record is made.
    GNX_KELT_WYSIWYG* a = ff(89, nullptr);
    a->set_instance_name(name("top|node_only"));
    in(a, ACLR)->set_vcc();
    // The output gets the name, so the record is made just as for a fully named register.
    EXPECT_TRUE(a->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(out(a)->get_instance_name(), name("top|node_only"));
    EXPECT_EQ(records(), (std::vector<std::pair<int, std::string>>{{RECORDED_VALUE, "aclear"}}));

    // Only the output is named: the atom takes the name.
    GNX_KELT_WYSIWYG* b = ff(89, nullptr);
    out(b)->set_instance_name(name("top|out_only"));
    // With nothing stuck the sweep returns false, yet the atom still takes the output's name.
    EXPECT_FALSE(b->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(b->get_instance_name(), name("top|out_only"));
}

// A warning disabled for the register's name is replaced by a "suppressed" debug line, and the
// register is still recorded. Records appear in sweep order, a then b.
TEST_F(FfSweep, SuppressedWarningsGiveADebugLineAndStillRecord)
{
    GNX_KELT_WYSIWYG* a = ff(89, "top|s1");
    in(a, SCLR)->set_vcc();
    HUT_UTIL::disable_message_for_iname(name("top|s1"), 14130);
    GNX_KELT_WYSIWYG* b = ff(89, "top|s2");
    in(b, ENA)->set_gnd();
    HUT_UTIL::disable_message_for_iname(name("top|s2"), 14110);

    EXPECT_TRUE(a->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(b->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_TRUE(has_debug_line("message id 14130 suppressed: " + a->get_string_type_name() + " " +
                               a->get_string_hpath() + " stuck at GND"));
    EXPECT_TRUE(has_debug_line("message id 14110 suppressed: no clock transition on " + b->get_string_type_name() +
                               " " + b->get_string_hpath()));
    EXPECT_EQ(records(), (std::vector<std::pair<int, std::string>>{{RECORDED_VALUE, "sclear"},
                                                                   {RECORDED_VALUE, "clock"}}));
}

TEST_F(FfSweep, WarningCarriesTheLocationOfTheOutputsSourceName)
{
    // One schema object lives for the whole test and is attached to the shared name in each
    // iteration.
    MSG_TEXT_LOCATION_SCHEMA schema("design.v", 12, 3);
    struct CASE
    {
        int stuck_port;  // tied to VCC, or to GND for the enable
        std::uint32_t id;
    };
    // ACLR tied to VCC leads to 14130, and ENA tied to GND leads to 14110.
    for (const CASE& c : {CASE{ACLR, 14130u}, CASE{ENA, 14110u}}) {
        SCOPED_TRACE(c.id);
        msg_log_clear();
        GNX_KELT_WYSIWYG* a = ff(89, "top|located");
        name("top|located")->set_msg_location_schema(&schema);
        if (c.stuck_port == ENA)
            in(a, ENA)->set_gnd();
        else
            in(a, c.stuck_port)->set_vcc();
        a->sweep_ff(2, false, false);
        EXPECT_NODES_SOUND(m_nodes);
        // The schema is detached so the name keeps no pointer to this stack object after the test.
        // The message already holds its location.
        name("top|located")->set_msg_location_schema(nullptr);
        const auto msg = gnx_test::find_message(c.id);
        ASSERT_TRUE(msg.has_value());
        ASSERT_EQ(msg->locations.size(), 1u);
        EXPECT_EQ(msg->locations[0].schema, &schema);
        EXPECT_EQ(msg->locations[0].text, "design.v");
    }
}

// With its fan-outs cut, the register's return value reports whether it is protected. It is
// protected when pruning is not allowed, or when it is from the user and kept when fan-out free.
// keep_fanout_free alone (first row) does not protect.
TEST_F(FfSweep, ProtectionDecidesWhetherARegisterWithoutFanoutIsTouched)
{
    struct CASE
    {
        const char* what;
        bool prune_allowed;
        bool from_user;
        bool keep_fanout_free;
        bool is_protected;
    };
    const CASE cases[] = {
        {"prune allowed, not from the user", true, false, true, false},
        {"prune not allowed", false, false, false, true},
        {"from the user, kept when fan-out free", true, true, true, true},
        {"from the user, not kept", true, true, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* a = ff(89, "top|p");
        // Detaching both fan-outs leaves the register with no fan-out at all.
        for (GNX_KELT_ITERM* f : m_fanouts) f->remove_fanin();
        a->set_prune_allowed(c.prune_allowed);
        if (c.from_user) a->set_from_user();
        a->set_keep_fanout_free(c.keep_fanout_free);
        in(a, SLD)->set_gnd();
        in(a, ACLR)->set_vcc();
        EXPECT_EQ(a->sweep_ff(2, false, false), c.is_protected);
        EXPECT_NODES_SOUND(m_nodes);
        // Only a protected register has its inactive controls released; the
        // stuck analysis needs fan-out.
        EXPECT_EQ(floating(in(a, SLD)), c.is_protected);
        // The clear at VCC, the clock and the absence of messages are the same for every case,
        // because no stuck analysis is run.
        EXPECT_TRUE(in(a, ACLR)->is_vcc());
        EXPECT_EQ(in(a, CLK)->get_source(), signal(0));
        EXPECT_TRUE(gnx_test::messages().empty());
    }
}

TEST_F(FfSweep, UnprotectedRegisterWithoutFanoutIsNotEvenChecked)
{
    // The atom has only SDATA and prune allowed, so it is unprotected and has no fan-out.
    // ShapeErrors shows that SDATA would otherwise raise an internal error, but here the sweep
    // returns false without it.
    GNX_KELT_WYSIWYG* a = loaded(89, {SDATA}, {REGISTER_OUT});  // a bad shape, never looked at
    a->set_prune_allowed(true);
    EXPECT_FALSE(a->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
}

// Each shape check raises an internal error with the text shown. The cases are a connected SLD
// under the newer style (allowed for user atoms), a connected SCLR2 under the earlier style, an
// unconnected clock or data (after a "Check out" debug line), an SDATA port, and an atom that is
// not a register.
TEST_F(FfSweep, ShapeErrors)
{
    {
        GNX_KELT_WYSIWYG* a = ff(98, "top|e1");
        drive(in(a, SLD), 2);
        EXPECT_INTERNAL_ERROR(a->sweep_ff(2, true, false), "!sorvane_style || !gnx_is_connected(sld_iterm)");
        // After set_mode marks the atom as from the user, the same newer-style sweep passes the
        // SLD check.
        a->set_mode(GNX_WYSIWYG_FROM_USER);  // a user's synchronous load is allowed
        EXPECT_NO_THROW(a->sweep_ff(2, true, false));
        EXPECT_NODES_SOUND(m_nodes);
    }
    {
        GNX_KELT_WYSIWYG* a = ff(89, "top|e2", {ADATA, CLK, DATA, SCLR2});
        drive(in(a, SCLR2), 2);
        EXPECT_INTERNAL_ERROR(a->sweep_ff(2, false, false), "sorvane_style || !gnx_is_connected(sclr2_iterm)");
    }
    for (int missing : {CLK, DATA}) {
        SCOPED_TRACE(missing);
        msg_debug_clear();
        GNX_KELT_WYSIWYG* a = ff(89, "top|e3");
        // The port stays on the atom but loses its fan-in, which is enough to trip the connection
        // check.
        in(a, missing)->remove_fanin();
        EXPECT_INTERNAL_ERROR(a->sweep_ff(2, false, false), "This WYS_FF does not have CLK and DATA connections");
        EXPECT_EQ(debug_lines(),
                  std::vector<std::string>{"Check out WYS_FF UID " + std::to_string(a->get_debug_number())});
    }
    {
        GNX_KELT_WYSIWYG* a = ff(89, "top|e4", {CLK, DATA, SDATA});
        EXPECT_INTERNAL_ERROR(a->sweep_ff(2, false, false), "WYS_FF has an SDATA port.  Should be labeled ADATA");
    }
    // A type-3 atom fails the is_ff() precondition.
    EXPECT_INTERNAL_ERROR(loaded(3, {CLK, DATA}, {9})->sweep_ff(2, false, false), "is_ff()");
}

// The atom sweep step runs the rule with the earlier style for type 89, the
// newer style for 98 and 124, the atom's sweep level and its quiet argument.
TEST_F(FfSweep, AtomSweepStepRunsTheRuleWithStyleLevelAndQuiet)
{
    // A connected SCLR2 on type 89 trips the earlier-style check, which shows that mls_sweep
    // passes the earlier style for 89.
    GNX_KELT_WYSIWYG* earlier = ff(89, "top|m1", {ADATA, CLK, DATA, SCLR2});
    drive(in(earlier, SCLR2), 2);
    EXPECT_INTERNAL_ERROR(earlier->mls_sweep(false), "sorvane_style || !gnx_is_connected(sclr2_iterm)");
    // A connected SLD on types 98 and 124 trips the newer-style check.
    for (int type : {98, 124}) {
        SCOPED_TRACE(type);
        GNX_KELT_WYSIWYG* newer = ff(type, "top|m2");
        drive(in(newer, SLD), 2);
        EXPECT_INTERNAL_ERROR(newer->mls_sweep(false), "!sorvane_style || !gnx_is_connected(sld_iterm)");
    }

    msg_log_clear();
    // With quiet false, mls_sweep posts the warning and makes the record.
    GNX_KELT_WYSIWYG* loud = ff(98, "top|m3");
    in(loud, ENA)->set_gnd();
    EXPECT_TRUE(loud->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(fanouts_gnd());
    EXPECT_EQ(gnx_test::message_ids(), std::vector<std::uint32_t>{14110u});

    msg_log_clear();
    GNX_KELT_WYSIWYG* quiet = ff(124, "top|m4");
    in(quiet, ENA)->set_gnd();
    // With quiet true there is no message and no record, as the record list below shows.
    EXPECT_TRUE(quiet->mls_sweep(true));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(fanouts_gnd());
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_EQ(records(), (std::vector<std::pair<int, std::string>>{{RECORDED_VALUE, "clock"}}));  // loud's only

    // The sweep-level switch is applied before the next register is built, and that register
    // reports level 1 from get_sweep_level.
    sw_set_int("obrum_internal_sweep_level", 1);
    sw_apply_switches();
    GNX_KELT_WYSIWYG* level_one = ff(89, "top|m5");
    in(level_one, ENA)->set_gnd();
    EXPECT_TRUE(level_one->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(level_one->get_sweep_level(), 1u);
    EXPECT_TRUE(fanouts_driven_by(level_one));  // found, not acted on
    EXPECT_TRUE(gnx_test::messages().empty());
}

// Simplifications at level 1 (stuck registers are found but kept), then the
// release of what became inactive.
TEST_F(FfSweep, Simplifications)
{
    using SETUP = std::function<void(FfSweep*, GNX_KELT_WYSIWYG*)>;
    struct CASE
    {
        const char* what;
        int type;
        bool sclr_over_ena_switch;
        bool changed;
        SETUP setup;
        SETUP check;
    };
    // Every case sweeps at level 1 with the switch set as listed, and sweep_ff must return the
    // changed flag. Afterwards the check runs, the register must still drive its fan-outs, and no
    // message may be posted.
    const CASE cases[] = {
        {"live aload tied to VCC grounds the clock", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // An asynchronous load at VCC with live load data keeps the register live. The clock
             // is grounded, the data is tied to VCC and the load data is kept.
             in(a, ALOAD)->set_vcc();
             t->drive(in(a, ADATA), 3);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, CLK)->is_gnd());
             EXPECT_TRUE(in(a, DATA)->is_vcc());             // 8.8 then follows
             EXPECT_EQ(in(a, ADATA)->get_source(), t->signal(3));  // still loaded
         }},
        {"enable at GND: clock to GND, enable to VCC", 89, false, true,
         [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, ENA)->set_gnd(); },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, CLK)->is_gnd());
             EXPECT_TRUE(in(a, ENA)->is_vcc());
         }},
        {"newer style, switch on, live SCLR keeps the clock", 98, true, false,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // With the switch on under the newer style, a live SCLR keeps the clock despite the
             // enable at GND, so nothing changes.
             in(a, ENA)->set_gnd();
             t->drive(in(a, SCLR), 2);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_EQ(in(a, CLK)->get_source(), t->signal(0));
             EXPECT_TRUE(in(a, ENA)->is_gnd());
             EXPECT_EQ(in(a, SCLR)->get_source(), t->signal(2));
         }},
        {"newer style, switch on, live SCLR2 keeps the clock", 124, true, false,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             in(a, ENA)->set_gnd();
             t->drive(in(a, SCLR2), 2);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) { EXPECT_EQ(in(a, CLK)->get_source(), t->signal(0)); }},
        {"newer style, switch off", 98, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // With the switch off, the enable at GND grounds the clock.
             in(a, ENA)->set_gnd();
             t->drive(in(a, SCLR), 2);
         },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, CLK)->is_gnd());
             EXPECT_TRUE(floating(in(a, SCLR)));  // grounded by the constant clock, then released
         }},
        {"earlier style ignores the switch", 89, true, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // Type 89 uses the earlier style, so the switch has no effect and the clock is
             // grounded.
             in(a, ENA)->set_gnd();
             t->drive(in(a, SCLR), 2);
         },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) { EXPECT_TRUE(in(a, CLK)->is_gnd()); }},
        {"clock at GND: enable to VCC", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // With the clock at GND the enable can never act, so it is set to VCC.
             in(a, CLK)->set_gnd();
             t->drive(in(a, ENA), 2);
         },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) { EXPECT_TRUE(in(a, ENA)->is_vcc()); }},
        {"SCLR like ACLR is removed", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // SCLR fed by the same signal and polarity as ACLR can only act when ACLR already
             // clears, so SCLR is released and ACLR keeps its driver.
             t->drive(in(a, ACLR), 2);
             t->drive(in(a, SCLR), 2);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(floating(in(a, SCLR)));
             EXPECT_EQ(in(a, ACLR)->get_source(), t->signal(2));
         }},
        {"SCLR of opposite polarity stays", 89, false, false,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // The inverted SCLR is active when ACLR is not, so neither is removed and changed is
             // false.
             t->drive(in(a, ACLR), 2);
             t->drive(in(a, SCLR), 2, true);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) { EXPECT_EQ(in(a, SCLR)->get_source(), t->signal(2)); }},
        {"SCLR2 like SCLR is removed", 98, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             t->drive(in(a, SCLR), 2);
             t->drive(in(a, SCLR2), 2);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(floating(in(a, SCLR2)));
             EXPECT_EQ(in(a, SCLR)->get_source(), t->signal(2));
         }},
        {"SLD like ACLR is removed, its load data released", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // SLD matches ACLR, both inverted from one signal, so SLD is released. With no load
             // left, ADATA is released too, and release clears the inversion flag.
             t->drive(in(a, ACLR), 2, true);
             t->drive(in(a, SLD), 2, true);
             t->drive(in(a, ADATA), 3);
         },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(floating(in(a, SLD)));
             EXPECT_TRUE(floating(in(a, ADATA)));
             EXPECT_FALSE(in(a, SLD)->is_inverted());
         }},
        {"SCLR opposite to the enable is removed", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // SCLR is the inverse of the enable, so whenever the register is enabled the clear is
             // inactive. SCLR is released and the enable is kept.
             t->drive(in(a, ENA), 2);
             t->drive(in(a, SCLR), 2, true);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(floating(in(a, SCLR)));
             EXPECT_EQ(in(a, ENA)->get_source(), t->signal(2));
         }},
        {"with priority the enable goes instead", 98, true, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // With priority on under the newer style, the enable is set to VCC and SCLR keeps its
             // driver.
             t->drive(in(a, ENA), 2);
             t->drive(in(a, SCLR), 2, true);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, ENA)->is_vcc());
             EXPECT_EQ(in(a, SCLR)->get_source(), t->signal(2));
         }},
        {"SCLR equal to the enable clears data and load", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // SCLR equals the enable, so every enabled clock clears. DATA goes to GND, and SCLR,
             // SLD and ADATA are released while the enable is kept.
             t->drive(in(a, ENA), 2);
             t->drive(in(a, SCLR), 2);
             t->drive(in(a, SLD), 3);
             t->drive(in(a, ADATA), 4);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, DATA)->is_gnd());
             EXPECT_TRUE(floating(in(a, SLD)));
             EXPECT_TRUE(floating(in(a, SCLR)));
             EXPECT_TRUE(floating(in(a, ADATA)));
             EXPECT_EQ(in(a, ENA)->get_source(), t->signal(2));
         }},
        {"SCLR2 opposite to the enable is removed", 98, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             t->drive(in(a, ENA), 2, true);
             t->drive(in(a, SCLR2), 2);
         },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) { EXPECT_TRUE(floating(in(a, SCLR2))); }},
        {"SLD equal to the enable: data becomes the load data", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // SLD equals the enable, so every enabled clock loads. DATA takes ADATA's source
             // together with its inversion (signal 4, inverted), and SLD and ADATA are released.
             t->drive(in(a, ENA), 2);
             t->drive(in(a, SLD), 2);
             t->drive(in(a, ADATA), 4, true);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_EQ(in(a, DATA)->get_source(), t->signal(4));
             EXPECT_TRUE(in(a, DATA)->is_inverted());
             EXPECT_TRUE(floating(in(a, SLD)));
             EXPECT_TRUE(floating(in(a, ADATA)));  // no load left: released
         }},
        {"SLD equal to the enable, load data VCC", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // Both controls are inverted from signal 2, so they still match. The VCC load data
             // becomes the data input.
             t->drive(in(a, ENA), 2, true);
             t->drive(in(a, SLD), 2, true);
             in(a, ADATA)->set_vcc();
         },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, DATA)->is_vcc());
             EXPECT_TRUE(floating(in(a, SLD)));
         }},
        {"SLD opposite to the enable never loads", 89, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // SLD is the inverse of the enable, so the register never loads. SLD is released and
             // DATA keeps signal 1.
             t->drive(in(a, ENA), 2);
             t->drive(in(a, SLD), 2, true);
             t->drive(in(a, ADATA), 4);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_EQ(in(a, DATA)->get_source(), t->signal(1));
             EXPECT_TRUE(floating(in(a, SLD)));
         }},
        {"constant clock: data to VCC, synchronous controls to GND", 98, false, true,
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // A constant clock makes every synchronous input useless. DATA is tied to VCC and
             // both synchronous clears are released.
             in(a, CLK)->set_vcc();
             t->drive(in(a, SCLR), 2);
             t->drive(in(a, SCLR2), 3);
         },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, DATA)->is_vcc());
             EXPECT_TRUE(floating(in(a, SCLR)));
             EXPECT_TRUE(floating(in(a, SCLR2)));
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The first-use cache is cleared so this case's switch value is read.
        // SwitchIsReadOnceOnFirstUse shows that the value is otherwise cached.
        sw_set_bool("sorvane_has_sclr_over_ena_priority", c.sclr_over_ena_switch);
        sw_clear_first_use_caches();
        GNX_KELT_WYSIWYG* a = ff(c.type, "top|simplify");
        c.setup(this, a);
        // The newer style is used for every type except 89.
        EXPECT_EQ(a->sweep_ff(1, c.type != 89, false), c.changed);
        EXPECT_NODES_SOUND(m_nodes);
        c.check(this, a);
        EXPECT_TRUE(fanouts_driven_by(a));
        EXPECT_TRUE(gnx_test::messages().empty());
    }
}

// Load data connected only through the parent level has no driver here: a
// load on every enabled clock cannot be folded into the data input, so the
// data and the load stay as they are.
TEST_F(FfSweep, LoadOnEveryClockWithLoadDataFromTheParentLevelStays)
{
    // The test atom interface is what reports the parent input below as connected.
    GNX_TEST_ATOM_INTERFACE atoms;
    GNX_ATOM_ITERM parent(1);
    GNX_KELT_WYSIWYG* a = ff(89, "top|simplify");
    drive(in(a, ENA), 2);
    drive(in(a, SLD), 2);
    // ADATA gets a parent input but no driver in this netlist.
    in(a, ADATA)->set_parent_input(&parent);
    atoms.set_connected(&parent, true);

    // Nothing is changed, so the sweep returns false. DATA and SLD keep their sources, and a debug
    // line explains why.
    EXPECT_FALSE(a->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(in(a, DATA)->get_source(), signal(1));
    EXPECT_EQ(in(a, SLD)->get_source(), signal(2));
    EXPECT_TRUE(has_debug_line("WYS FF UID " + std::to_string(a->get_debug_number()) +
                               ": load data without a driver in this netlist; load kept"));
    EXPECT_TRUE(fanouts_driven_by(a));
}

// Each register is type 98 in from-user mode, so a connected SLD passes the newer-style check.
// Each sweep runs at level 1 and must return true while the register keeps driving its fan-outs.
TEST_F(FfSweep, ReleasesOfInactiveControls)
{
    using SETUP = std::function<void(FfSweep*, GNX_KELT_WYSIWYG*)>;
    struct CASE
    {
        const char* what;
        SETUP setup;
        SETUP check;
    };
    const CASE cases[] = {
        {"load data without a load", [](FfSweep* t, GNX_KELT_WYSIWYG* a) { t->drive(in(a, ADATA), 3, true); },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(floating(in(a, ADATA)));
             EXPECT_FALSE(in(a, ADATA)->is_inverted());
         }},
        {"sload at GND", [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, SLD)->set_gnd(); },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(floating(in(a, SLD)));
             EXPECT_FALSE(in(a, SLD)->is_inverted());
         }},
        {"sload at VCC makes the data VCC",
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             // An sload at VCC ties DATA to VCC, while SLD stays at VCC and ADATA keeps its
             // driver.
             in(a, SLD)->set_vcc();
             t->drive(in(a, ADATA), 3);
         },
         [](FfSweep* t, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, DATA)->is_vcc());
             EXPECT_EQ(in(a, ADATA)->get_source(), t->signal(3));
             EXPECT_TRUE(in(a, SLD)->is_vcc());
         }},
        {"sclear at VCC makes the data VCC", [](FfSweep*, GNX_KELT_WYSIWYG* a) { in(a, SCLR)->set_vcc(); },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             EXPECT_TRUE(in(a, DATA)->is_vcc());
             EXPECT_TRUE(in(a, SCLR)->is_vcc());
         }},
        {"clears and the asynchronous load at GND",
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             // Every control tied to GND here is released, and its inversion flag is cleared.
             in(a, SCLR)->set_gnd();
             in(a, SCLR2)->set_gnd();
             in(a, ALOAD)->set_gnd();
             in(a, ACLR)->set_gnd();
         },
         [](FfSweep*, GNX_KELT_WYSIWYG* a) {
             for (int port : {SCLR, SCLR2, ALOAD, ACLR}) {
                 EXPECT_TRUE(floating(in(a, port))) << port;
                 EXPECT_FALSE(in(a, port)->is_inverted()) << port;
             }
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* a = ff(98, "top|release");
        a->set_mode(GNX_WYSIWYG_FROM_USER);  // may use its synchronous load
        c.setup(this, a);
        EXPECT_TRUE(a->sweep_ff(1, true, false));
        EXPECT_NODES_SOUND(m_nodes);
        c.check(this, a);
        EXPECT_TRUE(fanouts_driven_by(a));
    }

    // A live register with nothing to simplify is left as it is.
    GNX_KELT_WYSIWYG* live = ff(89, "top|live");
    drive(in(live, ENA), 2);
    drive(in(live, SCLR), 3);
    EXPECT_FALSE(live->sweep_ff(2, false, false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_FALSE(live->sweep_ff(1, false, false));
    EXPECT_NODES_SOUND(m_nodes);
}

TEST_F(FfSweep, AtomSweepStepRunsTheRuleWithTheTypesStyleAndTheCachedLevel)
{
    // The atoms are left in default mode, so a connected SLD under the newer style trips the check
    // through mls_sweep.
    for (int type : {98, 124}) {  // newer style: a synchronous load needs mode bit 119
        SCOPED_TRACE(type);
        GNX_KELT_WYSIWYG* a = ff(type, "top|newer");
        drive(in(a, SLD), 2);
        EXPECT_INTERNAL_ERROR(a->mls_sweep(false), "gnx_is_connected(sld_iterm)");
    }
    GNX_KELT_WYSIWYG* earlier = ff(89, "top|earlier", {CLK, DATA, SCLR2});
    drive(in(earlier, SCLR2), 2);
    EXPECT_INTERNAL_ERROR(earlier->mls_sweep(false), "gnx_is_connected(sclr2_iterm)");

    for (unsigned level : {1u, 2u}) {
        SCOPED_TRACE(level);
        GNX_KELT_WYSIWYG* a = ff(89, "top|leveled");
        // set_sweep_level fixes the level that mls_sweep uses. Level 1 keeps the register and
        // level 2 removes it, so fanouts_gnd is true only for level 2.
        a->set_sweep_level(level);
        in(a, ACLR)->set_vcc();
        EXPECT_TRUE(a->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(fanouts_gnd(), level == 2);
    }
}

TEST_F(FfSweep, SwitchIsReadOnceOnFirstUse)
{
    sw_set_bool("sorvane_has_sclr_over_ena_priority", true);
    sw_clear_first_use_caches();
    // Three newer-style sweeps after a cache clear must read the switch only once.
    for (int i = 0; i < 3; ++i) ff(98, "top|once")->sweep_ff(1, true, false);
    EXPECT_EQ(sw_read_count("sorvane_has_sclr_over_ena_priority"), 1u);
}

}  // namespace

namespace {

// Flip-flop atoms in a netlist, swept by the netlist's sweep driver.
class FfNetlistSweep : public ::testing::Test
{
protected:
    // The netlist is prepared and set to own all its nodes. A removed-register database named
    // "synthesis" is made current so the netlist sweep records into db.
    void SetUp() override
    {
        nl.prepare_for_use();
        nl.set_own_all_nodes(true);
        GNX_KELT_REMOVED_REGISTERS_MANAGER* manager = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
        db = manager->create_removed_reg_db("synthesis", 100, 100);
        manager->set_current_removed_reg_db("synthesis");
    }
    void TearDown() override { GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance(); }

    static HDB_INSTANCE_NAME* name(const std::string& path)
    {
        return hdb_get_global_namespace()->find_or_create_path(path);
    }
    // If the IO type creates no input term 0, one is created, because output pins receive the
    // register's output through it.
    GNX_KELT_IO* io(GNX_IO_TYPE type, const std::string& path)
    {
        auto* node = new GNX_KELT_IO(name(path), type);
        if (node->get_input_term(0) == nullptr)
            node->set_ordered_input_term(node->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        nl.add_node(node, true);
        return node;
    }
    // A named flip-flop of type 89 clocked by `clk` with data from `data`,
    // driving a new output pin.
    GNX_KELT_WYSIWYG* ff(const std::string& path, GNX_KELT_NODE* clk, GNX_KELT_NODE* data)
    {
        // Each register has only ACLR, CLK, ENA and DATA. A new output pin is pushed to m_pins per
        // call, so m_pins[i] belongs to the i-th ff.
        GNX_KELT_WYSIWYG* a = gnx_test_make_loaded_atom(
            GNX_WYSIWYG_TYPE(89),
            {DB_INPUT_PORT_TYPE(ACLR), DB_INPUT_PORT_TYPE(CLK), DB_INPUT_PORT_TYPE(ENA), DB_INPUT_PORT_TYPE(DATA)},
            {DB_OUTPUT_PORT_TYPE(REGISTER_OUT)});
        a->update_debug_number();
        a->set_instance_name(name(path));
        a->get_output_term(0)->set_instance_name(name(path));
        nl.add_node(a, true);
        a->get_iterm_by_type(DB_INPUT_PORT_TYPE(CLK), 0)->insert_fanin(clk->get_output_term(0));
        a->get_iterm_by_type(DB_INPUT_PORT_TYPE(DATA), 0)->insert_fanin(data->get_output_term(0));
        GNX_KELT_IO* pin = io(GNX_IO_OUTPUT, path + "_pin");
        pin->get_input_term(0)->insert_fanin(a->get_output_term(0));
        m_pins.push_back(pin);
        return a;
    }
    bool listed(const GNX_KELT_NODE* n)
    {
        // A linear scan of the node list; removed nodes are no longer found.
        return std::find(nl.begin_node_list(), nl.end_node_list(), n) != nl.end_node_list();
    }

    GNX_KELT_NETLIST nl;
    GNX_KELT_REMOVED_REGISTERS_DB* db = nullptr;
    std::vector<GNX_KELT_IO*> m_pins;
};

// cleared (aclear at VCC) and disabled (enable at GND) are stuck at once. follower's data is
// cleared's output, which is tied to GND once cleared goes, so follower is stuck at data_in. Three
// records result: two 14130 warnings (cleared and follower) and one 14110 (disabled).
TEST_F(FfNetlistSweep, StuckRegistersAreRemovedAndRecorded)
{
    GNX_KELT_IO* clk = io(GNX_IO_INPUT, "top|clk");
    GNX_KELT_IO* d = io(GNX_IO_INPUT, "top|d");
    GNX_KELT_WYSIWYG* cleared = ff("top|cleared", clk, d);
    cleared->get_iterm_by_type(DB_INPUT_PORT_TYPE(ACLR), 0)->set_vcc();
    GNX_KELT_WYSIWYG* disabled = ff("top|disabled", clk, d);
    disabled->get_iterm_by_type(DB_INPUT_PORT_TYPE(ENA), 0)->set_gnd();
    GNX_KELT_WYSIWYG* live = ff("top|live", clk, d);
    // A register fed by a stuck one is stuck in the next pass.
    GNX_KELT_WYSIWYG* follower = ff("top|follower", clk, cleared);

    nl.sweep(true);
    EXPECT_NETLIST_SOUND(nl);

    EXPECT_FALSE(listed(cleared));
    EXPECT_FALSE(listed(disabled));
    EXPECT_FALSE(listed(follower));
    EXPECT_TRUE(listed(live));
    // Pins 0, 1 and 3 belong to the removed registers and are tied to GND; pin 2 still reads
    // live's output.
    EXPECT_TRUE(m_pins[0]->get_input_term(0)->is_gnd());
    EXPECT_TRUE(m_pins[1]->get_input_term(0)->is_gnd());
    EXPECT_EQ(m_pins[2]->get_input_term(0)->get_source(), live->get_output_term(0));
    EXPECT_TRUE(m_pins[3]->get_input_term(0)->is_gnd());

    std::map<std::string, std::string> stuck;  // name -> port text
    for (GNX_KELT_OPTIMIZED_REGISTER* r : db->get_optimized_registers()) {
        if (r == nullptr || !r->is_stuck_register()) continue;
        GNX_KELT_STUCK_REGISTER* s = r->cast_to_stuck_register();
        // Records are keyed by the short hierarchical path looked up from the record's name id.
        stuck[HDB_NAME_MGR::get_iname(s->get_reg_name_id())->get_short_hpath()] = s->get_stuck_port();
    }
    EXPECT_EQ(stuck, (std::map<std::string, std::string>{
                         {name("top|cleared")->get_short_hpath(), "aclear"},
                         {name("top|disabled")->get_short_hpath(), "clock"},
                         {name("top|follower")->get_short_hpath(), "data_in"},
                     }));
    EXPECT_EQ(db->get_stuck_registers_count(), 3);
    EXPECT_EQ(gnx_test::count_messages(14130), 2u);
    EXPECT_EQ(gnx_test::count_messages(14110), 1u);
}

}  // namespace
