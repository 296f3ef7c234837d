// The D flip-flop's sweep step: stuck and wire registers, dead inputs, the
// power-up judgement, warnings and suppression, the stuck-register records,
// and a netlist swept end to end.

#include "gnx_gates_fixture.h"
#include "gnx_netlist_check.h"
#include "gnx_test_atom_interface.h"
#include "gnx_test_messages.h"

#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_stuck_records.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_instutil/hut_util.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <array>

namespace {

using INPUTS = std::array<const char*, 9>;
using FANOUTS = std::pair<std::string, std::string>;

class DffSweep : public GatesFixture
{
protected:
    // The three drivers made here are what the tokens "a", "b" and "c" of reg() refer to, by index
    // token - 'a', so "b" is m_signals[1]; fresh() does not rebuild them.
    void SetUp() override
    {
        start_recording();
        for (GNX_TEST_NODE*& s : m_signals) s = driver();
    }
    // Back to a clean state inside a table test.
    void fresh()
    {
        // Clears the shared test state (including the posted messages) and rebuilds the database,
        // so each table case sees only its own warnings, records and debug lines.
        gnx_test::reset_all_standins();
        start_recording();
    }
    // Debug lines recorded and an empty current database.
    void start_recording()
    {
        // Level 3 on GNX_KELT makes the sweep's debug lines recorded, which has_debug_line() and
        // the debug_texts() checks depend on.
        msg_debug_set_level("GNX_KELT", 3);
        // Deleting the manager first drops any database left by an earlier case; the new "syn"
        // database must also be made current, since the record functions write only into the
        // current database (RecordStuckRegisterName shows they do nothing without one).
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
        GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
        m_db = mgr->create_removed_reg_db("syn", 100, 100);
        mgr->set_current_removed_reg_db("syn");
    }
    void TearDown() override
    {
        // The gates fixture is torn down before the manager, so nodes go before the database that
        // recorded them; m_db is not valid after this.
        GatesFixture::TearDown();
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
    }

    // find_or_create_path hands back the same name object for a path already made, so a test can
    // look up "top|r" after reg() and read the flags and options the sweep set on it.
    static HDB_INSTANCE_NAME* name(const char* path) { return hdb_get_global_namespace()->find_or_create_path(path); }
    // Setting alone is not enough: RecordStuckRegisterNameSwitches shows a value set with
    // sw_set_bool takes effect only after sw_apply_switches().
    static void set_switch(const char* switch_name, bool value)
    {
        sw_set_bool(switch_name, value);
        sw_apply_switches();
    }

    // A register with its nine inputs in position order (data, clock, clear,
    // preset, clock enable, load data, load, synchronous clear, synchronous
    // load), each "1" (VCC), "0" (GND), "a".."c" (driven by that signal),
    // "!a" (inverted), "q" (the register's own output), "-" (floating) or
    // "x" (missing); and two fanouts, the second inverted.
    GNX_KELT_DFF* reg(const INPUTS& inputs, const char* path = "top|r")
    {
        // A null path leaves the register without an instance name.
        auto* d = make<GNX_KELT_DFF>(path ? name(path) : nullptr, true);
        // Each token is handled by position: "x" makes no input term, "-" makes a term with no
        // fanin, "1" and "0" connect a constant (inverted for "0"), anything else a signal; for
        // example "!b" connects m_signals[1] inverted.
        for (unsigned i = 0; i < 9; ++i) {
            const std::string token = inputs[i];
            if (token == "x") continue;
            if (token == "-") {
                d->set_ordered_input_term(d->create_input_term(d->get_input_port_enum(i)), i);
            } else if (token == "1" || token == "0") {
                connect(d, i, nullptr, token == "0");
            } else {
                // token.back() is the letter after an optional '!'; 'q' feeds the register's own
                // output back into this input.
                const char signal = token.back();
                connect(d, i, signal == 'q' ? static_cast<GNX_KELT_NODE*>(d) : m_signals[signal - 'a'],
                        token[0] == '!');
            }
        }
        // Each reg() call overwrites m_plain and m_inverted, so fanouts() always reads the sinks
        // of the most recently built register.
        m_plain = sink(out(d));
        m_inverted = sink(out(d), true);
        return d;
    }

    // Outputs of a, b and c are labelled by letter and every DFF in m_nodes as "q", so with
    // several registers each one reads "q"; constants come back as "GND" or "VCC" and inversions
    // with a leading "!".
    std::string input(const GNX_KELT_NODE* node, unsigned position = 0) const
    {
        std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> labels = {
            {out(m_signals[0]), "a"}, {out(m_signals[1]), "b"}, {out(m_signals[2]), "c"}};
        for (const auto& n : m_nodes)
            if (n->get_kelt_type() == GNX_KELT_TYPE_DFF) labels.emplace_back(out(n.get()), "q");
        return describe(node->get_input_term(position), labels);
    }
    // An untouched register reads ("q", "!q"); one stuck at GND reads ("GND", "VCC") because the
    // second sink is inverted.
    FANOUTS fanouts() const { return {input(m_plain), input(m_inverted)}; }

    // Posted warnings as "id:arg,arg,...".
    static std::vector<std::string> warnings()
    {
        std::vector<std::string> texts;
        for (const MSG_LOG_RECORD& r : gnx_test::messages()) {
            // A record with id 14130 and arguments top|r, clear, GND becomes
            // "14130:top|r,clear,GND"; the comma is added only before the second and later
            // arguments.
            std::string text = std::to_string(r.id) + ":";
            for (std::size_t i = 0; i < r.args.size(); ++i) text += (i ? "," : "") + r.args[i].to_string();
            texts.push_back(text);
        }
        return texts;
    }
    // Stuck records of the current database as "path value port" (the value stored).
    std::vector<std::string> records() const
    {
        std::vector<std::string> texts;
        // Null entries and entries that are not stuck registers are skipped; for a clear-stuck
        // register the text is e.g. "top|r 1 clear".
        for (GNX_KELT_OPTIMIZED_REGISTER* r : m_db->get_optimized_registers()) {
            if (r == nullptr || !r->is_stuck_register()) continue;
            GNX_KELT_STUCK_REGISTER* s = r->cast_to_stuck_register();
            texts.push_back(HDB_NAME_MGR::get_iname(s->get_reg_name_id())->get_short_hpath() + " " +
                            std::to_string(int(s->get_stuck_at_value())) + " " + s->get_stuck_port());
        }
        return texts;
    }
    static bool has_debug_line(const std::string& text)
    {
        // Matches a whole recorded line exactly; tests that need a substring search the lines
        // themselves.
        const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    // Set by start_recording() and used by records() and the database checks; it is left dangling
    // once the manager is deleted.
    GNX_KELT_REMOVED_REGISTERS_DB* m_db = nullptr;
    std::array<GNX_TEST_NODE*, 3> m_signals{};
    GNX_TEST_NODE* m_plain = nullptr;
    GNX_TEST_NODE* m_inverted = nullptr;
};

// The default controls: clear and preset off, enable on, load data high,
// loads and synchronous clear off.
INPUTS with(std::initializer_list<std::pair<GNX_KELT_DFF::INPUT_TYPE, const char*>> changes)
{
    // Data from a and clock from b, everything else constant; changes overwrite positions by
    // INPUT_TYPE, so with({{D::CLEAR, "1"}}) gives {"a", "b", "1", "0", "1", "1", "0", "0", "0"}.
    // This relies on INPUT_TYPE values being the positions 0..8.
    INPUTS inputs = {"a", "b", "0", "0", "1", "1", "0", "0", "0"};
    for (const auto& [position, token] : changes) inputs[position] = token;
    return inputs;
}

using D = GNX_KELT_DFF;

// Each row ties one control and states the expected warnings, stored records, fanouts and power-up
// level after one sweep; for example "clear": clear tied high forces the output low, reported GND
// but stored 1, fanouts ("GND", "VCC"); with bit 22 the report says VCC and 0 is stored while the
// fanouts stay the same.
TEST_F(DffSweep, StuckRegistersPerControlPort)
{
    struct CASE
    {
        const char* label;
        INPUTS inputs;
        bool power_up_high, power_up_dc, bit22;
        std::vector<std::string> warnings;
        std::vector<std::string> records;  // stored value: 1 when reported GND, 0 when reported VCC
        FANOUTS fanouts;
        bool power_up_high_after;
    };
    const CASE cases[] = {
        {"clear", with({{D::CLEAR, "1"}}), false, false, false, {"14130:top|r,clear,GND"}, {"top|r 1 clear"},
         {"GND", "VCC"}, false},
        {"clear, bit 22", with({{D::CLEAR, "1"}}), false, false, true, {"14130:top|r,clear,VCC"}, {"top|r 0 clear"},
         {"GND", "VCC"}, false},
        {"clear beats preset", with({{D::CLEAR, "1"}, {D::PRESET, "1"}}), true, false, false,
         {"14130:top|r,clear,GND"}, {"top|r 1 clear"}, {"GND", "VCC"}, true},
        {"preset", with({{D::PRESET, "1"}}), false, false, false, {"14130:top|r,preset,VCC"}, {"top|r 0 preset"},
         {"VCC", "GND"}, false},
        {"preset, bit 22", with({{D::PRESET, "1"}}), false, false, true, {"14130:top|r,preset,GND"},
         {"top|r 1 preset"}, {"VCC", "GND"}, false},
        {"aload, low data", with({{D::ALOAD, "1"}, {D::ADATA, "0"}}), true, true, false, {"14130:top|r,aload,GND"},
         {"top|r 1 aload"}, {"GND", "VCC"}, true},
        {"aload, high data", with({{D::ALOAD, "1"}}), false, false, false, {"14130:top|r,aload,VCC"},
         {"top|r 0 aload"}, {"VCC", "GND"}, false},
        {"data low", with({{D::D_IN, "0"}}), false, false, false, {"14130:top|r,data_in,GND"},
         {"top|r 1 data_in"}, {"GND", "VCC"}, false},
        {"data low, power-up high", with({{D::D_IN, "0"}}), true, false, false, {}, {}, {"q", "!q"}, true},
        {"data low, power-up high, don't care", with({{D::D_IN, "0"}}), true, true, false,
         {"14131:top|r,data_in,GND"}, {"top|r 1 data_in"}, {"GND", "VCC"}, false},
        {"data low but synchronous load driven", with({{D::D_IN, "0"}, {D::SLOAD, "c"}}), false, false, false, {},
         {}, {"q", "!q"}, false},
        {"data high, power-up high", with({{D::D_IN, "1"}}), true, false, false, {"14130:top|r,data_in,VCC"},
         {"top|r 0 data_in"}, {"VCC", "GND"}, true},
        {"data high, power-up low, don't care", with({{D::D_IN, "1"}}), false, true, false,
         {"14131:top|r,data_in,VCC"}, {"top|r 0 data_in"}, {"VCC", "GND"}, true},
        {"data high, power-up low, bit 22", with({{D::D_IN, "1"}}), false, false, true, {}, {}, {"q", "!q"}, false},
        {"data high but synchronous clear driven", with({{D::D_IN, "1"}, {D::SCLR, "c"}}), true, false, false, {},
         {}, {"q", "!q"}, true},
        {"enable low", with({{D::CLOCK_EN, "0"}}), false, false, false,
         {"14110:top|r", "14130:top|r,clock_enable,GND"}, {"top|r 1 clock_enable"}, {"GND", "VCC"}, false},
        {"enable low, power-up high, bit 22", with({{D::CLOCK_EN, "0"}}), true, false, true,
         {"14110:top|r", "14130:top|r,clock_enable,GND"}, {"top|r 1 clock_enable"}, {"VCC", "GND"}, true},
        {"clock high", with({{D::CLOCK, "1"}}), true, false, false, {"14110:top|r", "14130:top|r,clock,VCC"},
         {"top|r 0 clock"}, {"VCC", "GND"}, true},
        // Clock low with a driven clear: never 1 but maybe 0, so a
        // don't-care power-up level becomes low.
        {"clock low, driven clear, power-up don't care", with({{D::CLOCK, "0"}, {D::CLEAR, "c"}}), true, true,
         false, {"14110:top|r", "14131:top|r,clock,GND"}, {"top|r 1 clock"}, {"GND", "VCC"}, false},
        // With the clear tied low it is never 0 nor 1: the level stays high.
        {"clock low, clear low, power-up don't care", with({{D::CLOCK, "0"}}), true, true, false,
         {"14110:top|r", "14130:top|r,clock,VCC"}, {"top|r 0 clock"}, {"VCC", "GND"}, true},
    };
    // Each case resets the messages and database, but nodes from earlier cases remain in m_nodes.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();

        GNX_KELT_DFF* r = reg(c.inputs);
        r->set_power_up_high(c.power_up_high);
        r->set_power_up_dc(c.power_up_dc);
        // The power-up setting counts as present only when high or don't-care is asked for, so the
        // "power-up low" cases have none.
        r->set_has_power_up_setting(c.power_up_high || c.power_up_dc);
        if (c.bit22) r->set_flags(D::FLAG_BIT_22);
        // A case expects a stuck register exactly when it lists a record.
        const bool stuck = !c.records.empty();

        // The sweep must report a change whenever a record is expected or the enable is tied low;
        // rows like "data low, power-up high" expect false.
        EXPECT_EQ(r->mls_sweep(false), stuck || c.inputs[D::CLOCK_EN][0] == '0');
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(warnings(), c.warnings);
        EXPECT_EQ(records(), c.records);
        EXPECT_EQ(fanouts(), c.fanouts);
        // A stuck register hands its fanouts to constants and keeps none itself.
        EXPECT_EQ(r->has_fanout(), !stuck);
        EXPECT_EQ(r->powers_up_high(), c.power_up_high_after);
        // The name flag is expected set exactly when the register was recorded as stuck.
        EXPECT_EQ(name("top|r")->test_flag(0x80000), stuck);
        if (stuck) {
            // Recording also creates a fan-in/fan-out entry under the register's name id.
            EXPECT_NE(m_db->get_fanin_fanout_info(name("top|r")->get_id()), nullptr);
        }
        // A second step finds nothing more to do.
        EXPECT_FALSE(r->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
    }
}

// A preserved register with its enable tied low is not removed; instead the clock is tied to GND
// and the enable to VCC, and a debug line names the register.
TEST_F(DffSweep, StuckEnableTiesClockAndEnable)
{
    GNX_KELT_DFF* r = reg(with({{D::CLOCK_EN, "0"}, {D::SCLR, "c"}}));
    r->set_preserve(true);  // only the inputs change
    EXPECT_TRUE(r->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(input(r, D::CLOCK), "GND");
    EXPECT_EQ(input(r, D::CLOCK_EN), "VCC");
    EXPECT_TRUE(has_debug_line("Clock enable is stuck on " + r->get_debug_name() + " top|r.  Sticking CLOCK"));
}

// With the synchronous clear over the enable, a stuck enable does not stop
// the clock while the synchronous clear may still act.
TEST_F(DffSweep, SynchronousClearPriorityKeepsTheClock)
{
    struct CASE
    {
        bool priority;
        const char* sclr;
        const char* clock_after;
    };
    // With priority and a driven synchronous clear the clock stays on b and the enable stays GND;
    // without priority, or with the clear tied low, the clock goes to GND and the enable to VCC.
    for (const CASE& c : {CASE{true, "c", "b"}, CASE{false, "c", "GND"}, CASE{true, "0", "GND"}}) {
        GNX_KELT_DFF* r = reg(with({{D::CLOCK_EN, "0"}, {D::SCLR, c.sclr}, {D::D_IN, "a"}}));
        r->set_power_up_high(true);
        r->set_sclr_over_ena_priority(c.priority);
        r->mls_sweep(false);
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(input(r, D::CLOCK), c.clock_after) << c.priority << " " << c.sclr;
        // The enable is expected at VCC exactly when the clock was tied to GND, otherwise it keeps
        // its GND tie.
        EXPECT_EQ(input(r, D::CLOCK_EN), std::string(c.clock_after) == "GND" ? "VCC" : "GND");
    }
}

TEST_F(DffSweep, ClockOrEnableSharingTheClearSignal)
{
    struct CASE
    {
        const char* label;
        INPUTS inputs;
        const char* clock_after;
        const char* enable_after;
        const char* debug_line;  // after "... on DFF <debug name> top|r"
    };
    // In all four rows the clear stays on c and the register keeps its fanout, since it is
    // preserved; only the clock or enable is tied.
    const CASE cases[] = {
        {"clock and clear same", with({{D::CLOCK, "c"}, {D::CLEAR, "c"}}), "GND", "VCC",
         "Clock and clear connected to the same signal on DFF %s top|r. Sticking CLOCK to GND"},
        {"clock and clear opposite", with({{D::CLOCK, "!c"}, {D::CLEAR, "c"}}), "GND", "VCC",
         "Clock and clear connected to the opposite signal on DFF %s top|r. Sticking CLOCK to GND"},
        {"enable and clear opposite", with({{D::CLOCK_EN, "!c"}, {D::CLEAR, "c"}}), "b", "VCC",
         "Clock enable and clear connected to opposite signals on DFF %s top|r. Sticking CLOCK_EN to VCC"},
        {"enable and clear same", with({{D::CLOCK_EN, "c"}, {D::CLEAR, "c"}}), "GND", "VCC",
         "Clock enable and clear connected to the same signal on DFF %s top|r. CLOCK_EN stuck to GND. Sticking "
         "CLOCK to GND."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        GNX_KELT_DFF* r = reg(c.inputs);
        r->set_power_up_high(true);
        r->set_preserve(true);  // only the inputs change
        EXPECT_TRUE(r->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(input(r, D::CLOCK), c.clock_after);
        EXPECT_EQ(input(r, D::CLOCK_EN), c.enable_after);
        EXPECT_EQ(input(r, D::CLEAR), "c");
        std::string line = c.debug_line;
        // The expected text carries "%s" where the register's debug name goes.
        line.replace(line.find("%s"), 2, r->get_debug_name());
        EXPECT_TRUE(has_debug_line(line)) << line;
        EXPECT_TRUE(r->has_fanout());
    }
}

// Load data with neither asynchronous nor synchronous load driven is tied to VCC, and a second
// sweep then finds nothing; a second register with SLOAD on b keeps its load data and the sweep
// reports no change.
TEST_F(DffSweep, UnusedLoadDataIsTiedHighOnlyWhenAllowed)
{
    GNX_KELT_DFF* r = reg(with({{D::ADATA, "c"}}));
    r->set_power_up_high(true);
    EXPECT_TRUE(r->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(input(r, D::ADATA), "VCC");
    EXPECT_FALSE(r->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);

    // A second register named top|s is built; fanouts() and input() now see it.
    GNX_KELT_DFF* used = reg(with({{D::ADATA, "c"}, {D::SLOAD, "b"}}), "top|s");
    EXPECT_FALSE(used->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(input(used, D::ADATA), "c");
}

// A preserved register, or one whose output name carries a synthesis
// preserve while its own option is unknown, is never reduced and its load
// data is left alone; its clock and enable are still tied.
TEST_F(DffSweep, PreservedRegistersKeepTheirFunction)
{
    // Variant 0 sets the preserve option, 1 sets the preserve assignment on the name, and 2
    // removes the names of the register and its output.
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        const std::string path = "top|p" + std::to_string(variant);
        GNX_KELT_DFF* r = reg(with({{D::CLEAR, "1"}, {D::ADATA, "c"}, {D::CLOCK_EN, "0"}}), path.c_str());
        if (variant == 0) r->set_preserve(true);
        if (variant == 1) name(path.c_str())->set_bool_option(ACF_VAR_PRESERVE_REGISTER, true);
        if (variant == 2) {
            // Unnamed in the hierarchy: nothing may be minimized.
            r->set_instance_name(nullptr);
            out(r)->set_instance_name(nullptr);
        }
        // None of the three may be minimized, yet the sweep still returns true because the clock
        // and enable are tied; the clear tied high does not remove the register.
        EXPECT_FALSE(r->allowed_to_minimize());
        EXPECT_TRUE(r->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_TRUE(r->has_fanout());
        EXPECT_EQ(input(r, D::ADATA), "c");
        EXPECT_EQ(input(r, D::CLOCK), "GND");
        EXPECT_EQ(input(r, D::CLOCK_EN), "VCC");
    }
    // Preserved registers neither warn nor record, even with a clear tied high.
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(records().empty());
}

TEST_F(DffSweep, AllowedToMinimize)
{
    // Defaults and a name without assignments allow minimizing.
    GNX_KELT_DFF* r = reg(with({}));
    EXPECT_TRUE(r->allowed_to_minimize());
    // Asking allowed_to_minimize() leaves the preserve option unset.
    EXPECT_FALSE(r->preserve_set());  // nothing derived
    name("top|r")->set_bool_option(ACF_VAR_PRESERVE_FOR_SYNTHESIS_ONLY, true);
    EXPECT_FALSE(r->allowed_to_minimize());
    r->set_preserve(false);  // a known option overrides the assignment
    // set_preserve(false) makes the option known, so the synthesis-only preserve on the name no
    // longer counts.
    EXPECT_TRUE(r->allowed_to_minimize());

    // Built directly with false as the second argument and without the fanouts reg() adds, this
    // register may not be minimized.
    GNX_KELT_DFF* bare = make<GNX_KELT_DFF>(name("top|bare"), false);
    EXPECT_FALSE(bare->allowed_to_minimize());
}

// With a temporary output name, preserve() is true and merge_allowed() false, but neither option
// is marked as set; an ordinary register derives preserve false, merge allowed, and marks
// preserve, merge and prune as set.
TEST_F(DffSweep, OptionsDerivedOnFirstUse)
{
    GNX_KELT_DFF* temporary = reg(with({}), "top|t");
    out(temporary)->set_has_temporary_name();
    EXPECT_TRUE(temporary->preserve());
    EXPECT_FALSE(temporary->merge_allowed());
    EXPECT_FALSE(temporary->preserve_set() || temporary->merge_set());

    GNX_KELT_DFF* ordinary = reg(with({}), "top|o");
    EXPECT_FALSE(ordinary->preserve());
    EXPECT_TRUE(ordinary->merge_allowed());
    EXPECT_TRUE(ordinary->preserve_set() && ordinary->merge_set() && ordinary->prune_set());
}

// With no fanout the sweep changes nothing: the output inversion and the VCC clear remain and no
// message is posted.
TEST_F(DffSweep, RegisterWithoutFanoutIsUntouched)
{
    GNX_KELT_DFF* r = make<GNX_KELT_DFF>(name("top|r"), true);
    // Connecting to no driver without inversion gives VCC, as the check on the clear input below
    // shows.
    connect(r, D::CLEAR, nullptr);
    out(r)->set_invert();
    EXPECT_FALSE(r->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(out(r)->is_inverted());
    EXPECT_TRUE(in(r, D::CLEAR)->is_vcc());
    EXPECT_TRUE(gnx_test::messages().empty());
}

// The output inversion is moved into the sinks before they get the stuck value, so they read
// ("VCC", "GND") although the warning still reports GND.
TEST_F(DffSweep, OutputInversionMovesToFanoutsBeforeTheStuckValue)
{
    GNX_KELT_DFF* r = reg(with({{D::CLEAR, "1"}}));
    out(r)->set_invert();
    EXPECT_TRUE(r->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_FALSE(out(r)->is_inverted());
    EXPECT_EQ(fanouts(), FANOUTS("VCC", "GND"));
    EXPECT_EQ(warnings(), std::vector<std::string>{"14130:top|r,clear,GND"});

    // A register with no stuck input still has its output inversion pushed into the sinks, which
    // then read ("!q", "q"), and the sweep reports a change.
    GNX_KELT_DFF* kept = reg(with({}), "top|k");
    kept->set_power_up_high(true);
    out(kept)->set_invert();
    EXPECT_TRUE(kept->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(fanouts(), FANOUTS("!q", "q"));
}

TEST_F(DffSweep, MissingSynchronousControlsLeaveTheRegisterAsItIs)
{
    // Each register would otherwise be stuck by its clear and lose its
    // output inversion; here nothing changes and a debug line says why.
    for (const INPUTS& inputs :
         {with({{D::SCLR, "-"}, {D::CLEAR, "1"}}), with({{D::SCLR, "x"}, {D::CLEAR, "1"}}),
          with({{D::SLOAD, "x"}, {D::CLEAR, "1"}}), with({{D::SLOAD, "-"}, {D::CLEAR, "1"}})}) {
        fresh();
        GNX_KELT_DFF* r = reg(inputs);
        out(r)->set_invert();
        // A floating or missing SLOAD or SCLR stops the sweep before the clear is looked at.
        EXPECT_FALSE(r->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_TRUE(out(r)->is_inverted());
        EXPECT_EQ(input(r, D::CLEAR), "VCC");
        EXPECT_TRUE(warnings().empty());
        EXPECT_TRUE(records().empty());
        const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
        // Searches by substring because the line holds more text around the debug name.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(r->get_debug_name() + ": \"SLOAD and SCLR connected entering sweep\" does not hold") !=
                   std::string::npos;
        })) << ::testing::PrintToString(lines);
    }
    // Connected only on the atom side counts as connected.
    GNX_TEST_ATOM_INTERFACE atoms;
    // An SCLR with no fanin counts as connected when its atom-side parent is marked connected;
    // with default controls the sweep then has nothing to do.
    GNX_ATOM_ITERM parent(1);
    GNX_KELT_DFF* r = reg(with({{D::SCLR, "-"}}), "top|s");
    in(r, D::SCLR)->set_parent_input(&parent);
    atoms.set_connected(&parent, true);
    EXPECT_FALSE(r->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
}

TEST_F(DffSweep, WireRegisters)
{
    struct CASE
    {
        const char* label;
        INPUTS inputs;
        bool bit22;
        const char* warning;
        const char* record;
        FANOUTS fanouts;
        const char* wire_after;  // the wire input afterwards
        D::INPUT_TYPE wire;
    };
    // Tying preset or aload high makes the output follow another input, the wire: for "preset with
    // driven clear" the clear input is inverted in place to "!c", the plain sink reads "!c" and
    // the inverted one "c"; with bit 22 and clear "!c" the stored value is 1 instead of 0.
    const CASE cases[] = {
        {"preset with driven clear", with({{D::PRESET, "1"}, {D::CLEAR, "c"}}), false, "14130:top|r,preset,!clear",
         "top|r 0 preset", {"!c", "c"}, "!c", D::CLEAR},
        {"preset with inverted clear, bit 22", with({{D::PRESET, "1"}, {D::CLEAR, "!c"}}), true,
         "14130:top|r,preset,!clear", "top|r 1 preset", {"c", "!c"}, "c", D::CLEAR},
        {"aload with driven data", with({{D::ALOAD, "1"}, {D::ADATA, "c"}}), false, "14130:top|r,aload,adata",
         "top|r 0 aload", {"c", "!c"}, "c", D::ADATA},
        {"aload with inverted data", with({{D::ALOAD, "1"}, {D::ADATA, "!c"}}), false, "14130:top|r,aload,adata",
         "top|r 0 aload", {"!c", "c"}, "!c", D::ADATA},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();

        GNX_KELT_DFF* r = reg(c.inputs);
        if (c.bit22) r->set_flags(D::FLAG_BIT_22);
        EXPECT_TRUE(r->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(fanouts(), c.fanouts);
        // The register's fanouts are moved to the wire's driver, so it keeps none.
        EXPECT_FALSE(r->has_fanout());
        EXPECT_EQ(input(r, c.wire), c.wire_after);
        EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
        EXPECT_EQ(records(), std::vector<std::string>{c.record});
    }
}

// Preset tied high with the clear fed from the register's own output: the sweep returns false, the
// fanouts stay on the register and the clear is not inverted, yet the warning and the record are
// still made.
TEST_F(DffSweep, PresetWithClearFedByTheRegisterItself)
{
    GNX_KELT_DFF* r = reg(with({{D::PRESET, "1"}, {D::CLEAR, "q"}}));
    EXPECT_FALSE(r->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(fanouts(), FANOUTS("q", "!q"));
    EXPECT_EQ(input(r, D::CLEAR), "q");  // not inverted
    EXPECT_TRUE(has_debug_line("Register's preset is stuck but clear is fed by register, so don't invert clear iterm"));
    EXPECT_TRUE(has_debug_line("Register is top|r"));
    EXPECT_TRUE(has_debug_line("Aldwyn made another crazy register. The value of the register is stuck to it's own "
                               "value . "));
    EXPECT_TRUE(has_debug_line("Don't be surprised if you see a lot of warnings about the same wire register ... "));
    EXPECT_EQ(warnings(), std::vector<std::string>{"14130:top|r,preset,!clear"});
    EXPECT_EQ(records(), std::vector<std::string>{"top|r 0 preset"});
}

// A wire input that is connected only through its atom-side parent has no
// driver in this netlist to hand the fanouts to: the register stays as it
// is, without record or warning.
TEST_F(DffSweep, WireInputWithoutDriverKeepsTheRegister)
{
    GNX_TEST_ATOM_INTERFACE atoms;
    GNX_ATOM_ITERM parent(1);
    // The parent is marked connected while the wire input has no fanin in this netlist; the sweep
    // must leave the register and its fanouts untouched.
    for (D::INPUT_TYPE wire : {D::CLEAR, D::ADATA}) {
        SCOPED_TRACE(int(wire));
        GNX_KELT_DFF* r =
            reg(wire == D::CLEAR ? with({{D::PRESET, "1"}, {D::CLEAR, "-"}}) : with({{D::ALOAD, "1"}, {D::ADATA, "-"}}));
        in(r, wire)->set_parent_input(&parent);
        atoms.set_connected(&parent, true);
        EXPECT_FALSE(r->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(fanouts(), FANOUTS("q", "!q"));
        EXPECT_FALSE(in(r, wire)->is_inverted());
        EXPECT_TRUE(has_debug_line("DFF " + r->get_debug_name() +
                                   " top|r is a wire of an input without a driver in this netlist; register kept"));
        // Both iterations use the default path top|r; this iteration's register and sinks are
        // removed before the next is built.
        destroy(m_plain);
        destroy(m_inverted);
        destroy(r);
    }
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(records().empty());
}

TEST_F(DffSweep, FloatingWireInputIsAnInternalError)
{
    GNX_KELT_DFF* r = reg(with({{D::PRESET, "1"}, {D::CLEAR, "-"}}));
    // A floating wire input, with no atom-side connection, fails the sweep's internal check; the
    // expected text is the check's condition.
    EXPECT_INTERNAL_ERROR(r->mls_sweep(false), "::gnx_is_connected(wire_iterm) && !wire_iterm->is_vcc_or_gnd()");
}

// Quiet registers are reduced without record and without warnings.
TEST_F(DffSweep, QuietRegisters)
{
    // Variant 0 sweeps with the quiet argument true; variant 1 passes false but gives the output a
    // temporary name. Both are still reduced to constants.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        GNX_KELT_DFF* r = reg(with({{D::CLOCK_EN, "0"}}), variant == 0 ? "top|r" : "top|t");
        if (variant == 1) out(r)->set_has_temporary_name();
        EXPECT_TRUE(r->mls_sweep(variant == 0));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(fanouts(), FANOUTS("GND", "VCC"));
    }
    // A wire register swept quietly is still replaced by its inverted clear.
    GNX_KELT_DFF* wire = reg(with({{D::PRESET, "1"}, {D::CLEAR, "c"}}), "top|w");
    EXPECT_TRUE(wire->mls_sweep(true));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(fanouts(), FANOUTS("!c", "c"));

    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(records().empty());
    const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
    // The quiet sweep also writes no "Clock enable is stuck" debug line.
    for (const std::string& line : lines) EXPECT_EQ(line.find("Clock enable is stuck"), std::string::npos) << line;
}

TEST_F(DffSweep, SuppressionByAssignment)
{
    struct CASE
    {
        int assignment;  // -1 none, else the value of assignment 561
        bool ignore_switch;
        bool posted;
    };
    // No assignment or an assignment of false posts; true suppresses; true with the ignore switch
    // set posts again.
    for (const CASE& c : {CASE{-1, false, true}, CASE{1, false, false}, CASE{0, false, true}, CASE{1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.assignment) + " " + std::to_string(c.ignore_switch));
        fresh();
        set_switch("ignore_suppress_reg_opt_msg_acf", c.ignore_switch);
        if (c.assignment >= 0) name("top|r")->set_bool_option(ACF_VAR_SUPPRESS_REG_OPT_MESSAGES, c.assignment == 1);
        // Both registers use the default path top|r, so the assignment on that name covers both.
        GNX_KELT_DFF* r = reg(with({{D::CLOCK_EN, "0"}}));
        GNX_KELT_DFF* w = reg(with({{D::ALOAD, "1"}, {D::ADATA, "c"}}));
        EXPECT_TRUE(r->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_TRUE(w->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        // Three warnings when posted: 14110 and 14130 for the low enable and 14130 for the wire
        // register.
        EXPECT_EQ(warnings().size(), c.posted ? 3u : 0u);
        EXPECT_EQ(records().size(), 2u);  // recorded either way
        // The ignore switch is read once per swept register.
        EXPECT_EQ(sw_read_count("ignore_suppress_reg_opt_msg_acf"), 2u);
    }
}

TEST_F(DffSweep, MessagesDisabledForTheName)
{
    struct CASE
    {
        bool report_switch;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> all_lines = {
        "message id 14110 suppressed: no clock transition on DFF top|r",
        "message id 14130 suppressed: trivial DFF top|r is stuck at GND",
        "message id 14130 suppressed: trivial DFF top|r with stuck aload replaced by adata"};
    // Disabling the ids on the name removes the warnings; with the report switch on, each
    // suppressed message becomes a debug line instead, and 14131 is not among them because neither
    // register would post it.
    for (const CASE& c : {CASE{false, {}}, CASE{true, all_lines}}) {
        SCOPED_TRACE(c.report_switch);
        fresh();
        set_switch("gnx_kelt_report_suppressed_messages", c.report_switch);
        for (std::uint32_t id : {14110u, 14130u, 14131u}) HUT_UTIL::disable_message_for_iname(name("top|r"), id);
        GNX_KELT_DFF* r = reg(with({{D::CLOCK_EN, "0"}}));
        GNX_KELT_DFF* w = reg(with({{D::ALOAD, "1"}, {D::ADATA, "c"}}));
        EXPECT_TRUE(r->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_TRUE(w->mls_sweep(false));
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_TRUE(warnings().empty());
        std::vector<std::string> lines;
        for (const std::string& line : gnx_test::debug_texts("GNX_KELT"))
            if (line.rfind("message id", 0) == 0) lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(records().size(), 2u);
    }
}

TEST_F(DffSweep, WarningsCarryPathAndLocation)
{
    // The location schema is attached to the name, and every posted warning carries it with
    // severity 'W' and the path with a leading "|".
    MSG_LOCATION_SCHEMA schema("design.v");
    name("top|r")->set_msg_location_schema(&schema);
    GNX_KELT_DFF* r = reg(with({{D::CLOCK_EN, "0"}}));
    EXPECT_TRUE(r->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    const std::vector<MSG_LOG_RECORD> posted = gnx_test::messages();
    ASSERT_EQ(posted.size(), 2u);
    for (const MSG_LOG_RECORD& m : posted) {
        EXPECT_EQ(m.severity, 'W');
        EXPECT_EQ(m.hierarchy_path, "|top|r");
        ASSERT_EQ(m.locations.size(), 1u);
        EXPECT_EQ(m.locations[0].schema, &schema);
        EXPECT_EQ(m.locations[0].text, "design.v");
    }
    EXPECT_EQ(posted[1].formatted_text, "Reduced register \"top|r\" with stuck clock_enable port to stuck value GND");
    // The schema is a local, so the name, which outlives the test, must not keep pointing at it.
    name("top|r")->set_msg_location_schema(nullptr);
}

// ---- functions for callers outside the sweep ----------------------------------------------

TEST_F(DffSweep, ReportStuckRegister)
{
    MSG_LOCATION_SCHEMA schema("design.v");
    HDB_INSTANCE_NAME* original = name("top|orig");
    original->set_msg_location_schema(&schema);
    // The synthesized name "top|orig~syn" is built from the original, and the warnings posted for
    // it carry the original's location schema.
    HDB_INSTANCE_NAME* synthesized = create_synthesized_name(original, "syn", false, false);

    // With all three flags true both 14110 and 14131 are posted; with all false only 14130.
    gnx_kelt_report_stuck_register(synthesized, true, true, true, "clock", "VCC");
    EXPECT_TRUE(has_debug_line("Register top|orig~syn is stuck at VCC due to stuck port clock"));
    EXPECT_EQ(warnings(), (std::vector<std::string>{"14110:top|orig~syn", "14131:top|orig~syn,clock,VCC"}));
    for (const MSG_LOG_RECORD& m : gnx_test::messages()) {
        ASSERT_EQ(m.locations.size(), 1u);
        EXPECT_EQ(m.locations[0].schema, &schema);
    }
    original->set_msg_location_schema(nullptr);

    fresh();  // the names above are gone
    HDB_INSTANCE_NAME* r = name("top|r");
    gnx_kelt_report_stuck_register(r, false, false, false, "data_in", "GND");
    EXPECT_EQ(warnings(), std::vector<std::string>{"14130:top|r,data_in,GND"});

    fresh();
    r = name("top|r");
    // The suppress assignment stops the warnings but the debug line is still written.
    r->set_bool_option(ACF_VAR_SUPPRESS_REG_OPT_MESSAGES, true);
    gnx_kelt_report_stuck_register(r, false, true, false, "clock", "GND");
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(has_debug_line("Register top|r is stuck at GND due to stuck port clock"));

    set_switch("gnx_kelt_report_suppressed_messages", true);
    // Once the assignment is removed, messages disabled by id are reported as debug lines because
    // the report switch is on.
    r->remove_derived_option(ACF_VAR_SUPPRESS_REG_OPT_MESSAGES);
    HUT_UTIL::disable_message_for_iname(r, 14110);
    HUT_UTIL::disable_message_for_iname(r, 14130);
    gnx_kelt_report_stuck_register(r, false, true, false, "clock", "GND");
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(has_debug_line("message id 14110 suppressed: no clock transition on DFF top|r"));
    EXPECT_TRUE(has_debug_line("message id 14130 suppressed: trivial DFF top|r is stuck at GND"));
}

TEST_F(DffSweep, RecordStuckRegisterName)
{
    HDB_INSTANCE_NAME* r = name("top|r");
    HDB_INSTANCE_NAME* other = name("top|other");
    // Passing false stores 1 and true stores 0: "top|r 1 clock" and "top|s 0 data_in"; both names
    // given are flagged, and the fan-in/fan-out entry starts empty.
    gnx_kelt_record_stuck_reg_name_in_db(r, other, false, "clock");
    gnx_kelt_record_stuck_reg_name_in_db(name("top|s"), nullptr, true, "data_in");
    EXPECT_EQ(records(), (std::vector<std::string>{"top|r 1 clock", "top|s 0 data_in"}));
    EXPECT_TRUE(r->test_flag(0x80000) && other->test_flag(0x80000));
    GNX_KELT_FANIN_FANOUT_INFO* info = m_db->get_fanin_fanout_info(r->get_id());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->get_fanin_nodes().empty() && info->get_fanout_nodes().empty());
    EXPECT_EQ(m_db->get_stuck_registers_count(), 2);

    // A null register name fails the internal check while a database is current.
    EXPECT_INTERNAL_ERROR(gnx_kelt_record_stuck_reg_name_in_db(nullptr, nullptr, false, "clock"), "oterm_iname");

    // No current database: nothing, not even the checks.
    GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance()->reset_current_removed_reg_db();
    // With no current database the call returns before any check, so a null name passes.
    gnx_kelt_record_stuck_reg_name_in_db(nullptr, nullptr, false, "clock");
}

TEST_F(DffSweep, RecordStuckRegisterNameSwitches)
{
    // Without the detailed report no fan-in/fan-out entry is made (read at load).
    set_switch("vlix_no_detailed_registers_report", true);
    // The stuck register is still counted but no fan-in/fan-out entry is made.
    gnx_kelt_record_stuck_reg_name_in_db(name("top|r"), nullptr, false, "clock");
    EXPECT_EQ(m_db->get_stuck_registers_count(), 1);
    EXPECT_EQ(m_db->get_fanin_fanout_info(name("top|r")->get_id()), nullptr);

    // The report switch is read on the first call only.
    set_switch("dont_display_removed_registers_report", true);
    // Read counts are cleared so the count below shows only reads from the record calls that
    // follow.
    sw_reset_read_counts();
    // With the report switch on, the record is not counted.
    gnx_kelt_record_stuck_reg_name_in_db(name("top|s"), nullptr, false, "clock");
    EXPECT_EQ(m_db->get_stuck_registers_count(), 1);
    // Set without sw_apply_switches() the new value is not seen, and the count shows the switch
    // was read only once over both calls.
    sw_set_bool("dont_display_removed_registers_report", false);
    gnx_kelt_record_stuck_reg_name_in_db(name("top|s"), nullptr, false, "clock");
    EXPECT_EQ(m_db->get_stuck_registers_count(), 1);
    EXPECT_EQ(sw_read_count("dont_display_removed_registers_report"), 1u);
    // After applying the switches the next call records again.
    sw_apply_switches();
    gnx_kelt_record_stuck_reg_name_in_db(name("top|s"), nullptr, false, "clock");
    EXPECT_EQ(m_db->get_stuck_registers_count(), 2);
}

// ---- a netlist swept end to end -----------------------------------------------------------

TEST_F(DffSweep, NetlistSweepRemovesAndRecordsStuckRegisters)
{
    // The netlist owns the nodes it is given, so the test never deletes them.
    GNX_KELT_NETLIST nl;
    nl.prepare_for_use();
    nl.set_own_all_nodes(true);
    auto io = [&](GNX_IO_TYPE type, const char* path) {
        auto* node = new GNX_KELT_IO(name(path), type);
        // An IO node made without an input term gets one at position 0 so an output can be fed.
        if (node->get_input_term(0) == nullptr)
            node->set_ordered_input_term(node->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        nl.add_node(node, true);
        return node;
    };
    auto dff = [&](const char* path, const INPUTS& inputs, std::vector<GNX_KELT_NODE*> sources) {
        auto* d = new GNX_KELT_DFF(name(path), true);
        for (unsigned i = 0; i < 9; ++i) {
            const std::string token = inputs[i];
            // Constants have no source; "0" is the inverted constant, read as GND.
            if (token == "1" || token == "0")
                d->add_ordered_fanin_by_index(i, 0, token == "0", nullptr, 0, 0);
            else
                d->add_ordered_fanin_by_index(i, 0, token[0] == '!', sources[std::size_t(token.back() - 'a')], 0, 0);
            // The port type is set on each term after it is made.
            d->get_input_term(i)->set_port_type(d->get_input_port_enum(i));
        }
        nl.add_node(d, true);
        return d;
    };
    GNX_KELT_IO* data = io(GNX_IO_INPUT, "data");
    GNX_KELT_IO* clock = io(GNX_IO_INPUT, "clk");
    GNX_KELT_IO* reset = io(GNX_IO_INPUT, "rst");
    // r1: clear tied high. r2: an ordinary register. r3: preset tied high,
    // so a wire of the inverted reset. r4 reads r1, whose output becomes
    // GND, so r4 is stuck through its data in turn.
    GNX_KELT_DFF* r1 = dff("top|r1", with({{D::CLEAR, "1"}}), {data, clock});
    GNX_KELT_DFF* r2 = dff("top|r2", with({}), {data, clock});
    GNX_KELT_DFF* r3 = dff("top|r3", with({{D::PRESET, "1"}, {D::CLEAR, "c"}}), {data, clock, reset});
    GNX_KELT_DFF* r4 = dff("top|r4", with({}), {r1, clock});
    std::vector<GNX_KELT_IO*> outs;
    GNX_KELT_DFF* drivers[] = {r1, r2, r3, r4};
    for (int i = 0; i < 4; ++i) {
        outs.push_back(io(GNX_IO_OUTPUT, ("o" + std::to_string(i + 1)).c_str()));
        // Each register drives its own output pin, o1 to o4 in order.
        in(outs.back())->insert_fanin(out(drivers[i]));
    }

    // One sweep reaches r4 as well, after r1 became GND.
    EXPECT_TRUE(nl.sweep(true));
    EXPECT_NETLIST_SOUND(nl);

    std::vector<GNX_KELT_NODE*> registers;
    for (GNX_KELT_NODE* node : nl.nodes())
        if (node->get_kelt_type() == GNX_KELT_TYPE_DFF) registers.push_back(node);
    // Only r2 remains a DFF; r1, r3 and r4 have been removed.
    EXPECT_EQ(registers, std::vector<GNX_KELT_NODE*>{r2});
    const std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> labels = {
        {out(data), "data"}, {out(clock), "clk"}, {out(reset), "rst"}, {out(r2), "r2"}};
    // o1 reads GND from r1's clear, o3 the inverted reset from r3's wire, and o4 GND through r4's
    // data.
    EXPECT_EQ(describe(in(outs[0]), labels), "GND");
    EXPECT_EQ(describe(in(outs[1]), labels), "r2");
    EXPECT_EQ(describe(in(outs[2]), labels), "!rst");
    EXPECT_EQ(describe(in(outs[3]), labels), "GND");

    // Records follow the order in which the registers were found stuck, each with one 14130
    // warning and its name flagged.
    EXPECT_EQ(records(), (std::vector<std::string>{"top|r1 1 clear", "top|r3 0 preset", "top|r4 1 data_in"}));
    EXPECT_EQ(m_db->get_stuck_registers_count(), 3);
    EXPECT_EQ(gnx_test::count_messages(14130), 3u);
    for (const char* path : {"top|r1", "top|r3", "top|r4"}) EXPECT_TRUE(name(path)->test_flag(0x80000)) << path;
    EXPECT_FALSE(name("top|r2")->test_flag(0x80000));

    // A second sweep has nothing left to do.
    EXPECT_FALSE(nl.sweep(true));
    EXPECT_NETLIST_SOUND(nl);
}

}  // namespace
