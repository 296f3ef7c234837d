// The restructuring passes of the DSP output block, on small netlists of an
// output block and its multipliers built as loading builds them: the one-level
// adder's operand widening, the 36-bit operand swap, the accumulator passes up
// to the typed construction of their new multiplier, and the netlist passes.

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_mac_test_access.h"
#include "gnx_test_atoms.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mac_pass_tests {

using MULT = GNX_KELT_WYSIWYG_MAC_MULT;
using MOUT = GNX_KELT_WYSIWYG_MAC_OUT;

// Tests the DSP output block's restructuring passes on small netlists in which one or more
// multipliers feed an output block. The MacPasses fixture adds every atom it makes to one netlist:
// node() creates a loaded atom of a MAC class and resets it, driver() adds a one-output source,
// multiplier() wires each operand bit to its own driver, and feed() wires a block's data port to a
// multiplier's products. Subfixtures build the one-level adder, the 36-bit swap and the two
// accumulator layouts, then call a block's fix-up directly or run a netlist pass. Results are read
// from port widths, term sources, grounding flags and counts of debug lines, which SetUp enables
// at level 3.
DB_INPUT_PORT_TYPE pin_of(int p) { return DB_INPUT_PORT_TYPE(p); }
DB_OUTPUT_PORT_TYPE pout_of(int p) { return DB_OUTPUT_PORT_TYPE(p); }

// Expands (port, count) runs in order: {{12, 2}, {13, 1}} gives 12, 12, 13.
std::vector<DB_INPUT_PORT_TYPE> pass_inputs(std::initializer_list<std::pair<int, unsigned>> runs)
{
    std::vector<DB_INPUT_PORT_TYPE> ports;
    for (const auto& [port, count] : runs) ports.insert(ports.end(), count, pin_of(port));
    return ports;
}

class MacPasses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Level 3 makes the passes write the debug lines that debug_count searches.
        msg_debug_set_level("GNX_KELT", 3);
        m_netlist.set_own_all_nodes(true);
    }

    template <class MAC>
    MAC* node(int type, const std::vector<DB_INPUT_PORT_TYPE>& inputs, const std::vector<DB_OUTPUT_PORT_TYPE>& outputs)
    {
        MAC* mac = gnx_test_make_loaded_atom_of<MAC>(GNX_WYSIWYG_TYPE(type), inputs, outputs);
        // The test access resets the new atom's MAC state before it joins the netlist.
        GNX_KELT_WYSIWYG_MAC_TEST_ACCESS::reset(mac);
        m_netlist.add_node(mac);
        return mac;
    }
    GNX_KELT_OTERM* driver()
    {
        // Each call adds a new type-3 atom with one port-9 output, so every driven bit has a
        // distinct source.
        GNX_KELT_WYSIWYG* atom = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(3), {}, {pout_of(9)});
        m_netlist.add_node(atom);
        return atom->get_output_term(0);
    }
    // A multiplier with the operand widths given (each bit its own driver) and
    // its products on a data-out bus of their sum.
    MULT* multiplier(int type, unsigned a_width, unsigned b_width)
    {
        // SIGNA (171) and SIGNB (172) get one term each, left unconnected for the tests to set,
        // and there are A+B product outputs: 17 and 18 give 35.
        MULT* m = node<MULT>(type, pass_inputs({{12, a_width}, {13, b_width}, {171, 1}, {172, 1}}),
                             std::vector<DB_OUTPUT_PORT_TYPE>(a_width + b_width, pout_of(3)));
        m->set_input_port_width(pin_of(12), a_width);
        m->set_input_port_width(pin_of(13), b_width);
        m->set_output_port_width(pout_of(3), a_width + b_width);
        // A separate driver per bit lets a test tell bits apart by source, as when the widened bit
        // must copy the top bit's driver.
        for (int port : {12, 13})
            for (unsigned i = 0; i < m->get_input_port_width(pin_of(port)); ++i)
                m->get_iterm_by_type(pin_of(port), (unsigned short)i)->insert_fanin(driver());
        return m;
    }
    // The block's data port driven by the multiplier's products.
    static void feed(MOUT* block, int port, MULT* m)
    {
        // The block port is sized to the multiplier's product width, and block bit i takes product
        // bit i.
        const unsigned width = unsigned(m->get_output_port_width(pout_of(3)));
        block->set_input_port_width(pin_of(port), width);
        for (unsigned i = 0; i < width; ++i)
            block->get_iterm_by_type(pin_of(port), (unsigned short)i)
                ->insert_fanin(m->get_oterm_by_type(pout_of(3), (unsigned short)i));
    }
    static std::size_t debug_count(const std::string& text)
    {
        std::size_t n = 0;
        // Counts lines that contain the text, so one line is counted once however often the text
        // appears in it.
        for (const std::string& line : gnx_test::debug_texts("GNX_KELT"))
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    static HDB_INSTANCE_NAME* name(const char* path) { return hdb_get_global_namespace()->find_or_create_path(path); }

    GNX_KELT_NETLIST m_netlist;
};

// ---- the limited one-level adder ---------------------------------------------------------------

class MacOneLevelAdder : public MacPasses
{
public:
    // A one-level adder of type 10374 whose data A takes the products of a
    // multiplier one bit narrower than the block's output.
    void build(unsigned a_width, unsigned b_width)
    {
        // The block's output is one bit wider than the products it is fed, which is the shortfall
        // the pass repairs.
        mult = multiplier(10373, a_width, b_width);
        const unsigned products = a_width + b_width;
        block = node<MOUT>(10374, pass_inputs({{12, products}}), {pout_of(3)});
        block->set_mode(GNX_WYSIWYG_MAC_OUT_ONE_LEVEL_ADDER);
        block->set_output_port_width(pout_of(3), products + 1);
        feed(block, 12, mult);
    }
    void sign(int port, const char* state)
    {
        GNX_KELT_ITERM* iterm = mult->get_iterm_by_type(pin_of(port), 0);
        const std::string s = state;
        // Any state other than VCC, GND or signal leaves the sign term unconnected.
        if (s == "VCC") iterm->set_vcc();
        if (s == "GND") iterm->set_gnd();
        if (s == "signal") iterm->insert_fanin(driver());
    }
    MULT* mult = nullptr;
    MOUT* block = nullptr;
};

TEST_F(MacOneLevelAdder, SignDecidesWhichOperandGainsABit)
{
    struct CASE
    {
        const char* sign_a;
        const char* sign_b;
        unsigned b_width;
        int widened;      // 12, 13, or 0 for none
        bool copies_top;  // the new bit has the top bit's driver (else GND)
    };
    // With A 17 and B 18 there are 35 products and a 36-bit output, and the widened operand grows
    // from 17 to 18. When SIGNA is a signal, B is tried through SIGNB, but only a 17-bit B can
    // grow.
    const CASE cases[] = {
        {"VCC", "VCC", 18, 12, true},
        {"GND", "VCC", 18, 12, false},
        {"signal", "VCC", 17, 13, true},    // A cannot say: B is tried with SIGNB
        {"signal", "GND", 17, 13, false},
        {"signal", "VCC", 18, 0, false},    // B is too wide to widen
        {"signal", "signal", 17, 0, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string("SIGNA ") + c.sign_a + ", SIGNB " + c.sign_b + ", B " + std::to_string(c.b_width));
        msg_debug_clear();
        build(17, c.b_width);
        sign(171, c.sign_a);
        sign(172, c.sign_b);
        const unsigned products = 17 + c.b_width;
        // The pass returns true only when it widened an operand.
        EXPECT_EQ(block->fix_up_limited_one_level_adder(), c.widened != 0);
        if (c.widened == 0) {
            EXPECT_EQ(block->get_input_port_width(pin_of(12)), products);
            EXPECT_EQ(mult->get_output_port_width(pout_of(3)), int(products));
            EXPECT_EQ(debug_count("Remapped MAC"), 0u);
            continue;
        }
        // The widened operand is now 18 wide; its former top bit is index 16 and the new bit is
        // index 17.
        const unsigned width = mult->get_input_port_width(pin_of(c.widened));
        EXPECT_EQ(width, 18u);
        const GNX_KELT_ITERM* top = mult->get_iterm_by_type(pin_of(c.widened), 16);
        const GNX_KELT_ITERM* added = mult->get_iterm_by_type(pin_of(c.widened), 17);
        ASSERT_NE(added, nullptr);
        if (c.copies_top)
            EXPECT_EQ(added->get_source(), top->get_source());
        else
            EXPECT_TRUE(added->is_gnd());
        // Products and the block's data A both grow by one, for example 34 to 35 when B widens
        // from 17.
        EXPECT_EQ(mult->get_output_port_width(pout_of(3)), int(products + 1));
        EXPECT_EQ(block->get_input_port_width(pin_of(12)), products + 1);
        const GNX_KELT_ITERM* new_input = block->get_iterm_by_type(pin_of(12), (unsigned short)products);
        ASSERT_NE(new_input, nullptr);
        // The block's new top input takes the new product bit directly, without inversion.
        EXPECT_EQ(new_input->get_source(), mult->get_oterm_by_type(pout_of(3), (unsigned short)products));
        EXPECT_FALSE(new_input->is_inverted());
        EXPECT_EQ(debug_count("Remapped MAC"), 1u);
        // The block is as wide as its output now.
        EXPECT_FALSE(block->fix_up_limited_one_level_adder());
    }
}

TEST_F(MacOneLevelAdder, InputsWithoutADriverAreSkipped)
{
    struct CASE
    {
        const char* why;
        std::function<void(MacOneLevelAdder&)> damage;
    };
    const CASE cases[] = {
        {"data A tied to a constant",
         [](MacOneLevelAdder& t) { t.block->get_iterm_by_type(pin_of(12), 0)->set_gnd(); }},
        {"data A without terms",
         [](MacOneLevelAdder& t) {
             // Removes the term at index 0 of data A, clears its slot and deletes it, until the
             // lookup finds no term.
             while (GNX_KELT_ITERM* first = t.block->get_iterm_by_type(pin_of(12), 0)) {
                 first->remove_fanin();
                 t.block->set_input_term(nullptr, first->get_port_index());
                 delete first;
             }
         }},
        {"the top operand bit tied to a constant",
         [](MacOneLevelAdder& t) { t.mult->get_iterm_by_type(pin_of(12), 16)->set_vcc(); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.why);
        msg_debug_clear();
        // Widths and signs are the same for every case, so only the damage decides the outcome.
        build(17, 18);
        sign(171, "VCC");
        sign(172, "GND");
        c.damage(*this);
        EXPECT_FALSE(block->fix_up_limited_one_level_adder());
        // Nothing is widened: A stays 17 and the products stay 35.
        EXPECT_EQ(mult->get_input_port_width(pin_of(12)), 17u);
        EXPECT_EQ(mult->get_output_port_width(pout_of(3)), 35);
        EXPECT_EQ(debug_count("Remapped MAC"), 0u);
    }
}

// ---- the 36-bit operand swap ---------------------------------------------------------------------

class MacOperandSwap : public MacPasses
{
protected:
    // A 36-bit product of type 10374: data A to D each take one multiplier's products.
    void build(std::vector<unsigned> widths)
    {
        block = node<MOUT>(10374, pass_inputs({{12, widths[0]}, {13, widths[1]}, {14, widths[2]}, {15, widths[3]}}),
                           {pout_of(3)});
        block->set_mode(GNX_WYSIWYG_MAC_OUT_36_BIT_MULTIPLY);
        // The pass works only while this flag is set; it clears the flag on success and leaves it
        // set when it refuses.
        block->set_need_operand_swapping_conversion(true);
        for (int i = 0; i < 4; ++i) {
            // B is 0 wide, so each multiplier's products equal its A width and feed one data port.
            mults[i] = multiplier(10373, widths[i], 0);
            feed(block, 12 + i, mults[i]);
        }
    }
    GNX_KELT_OTERM* source(int port, unsigned short bit) const
    {
        return block->get_iterm_by_type(pin_of(port), bit)->get_source();
    }
    MOUT* block = nullptr;
    MULT* mults[4] = {};
};

TEST_F(MacOperandSwap, RewiresTheFourProductsOnce)
{
    build({2, 2, 2, 2});
    EXPECT_TRUE(block->fix_up_36_bit_multiplier_with_operand_swapping());
    MULT* const a = mults[0];
    MULT* const b = mults[1];
    MULT* const c = mults[2];
    MULT* const d = mults[3];
    // After the swap, data A takes b's products, B takes d's, C keeps c's and D takes a's.
    for (unsigned short bit = 0; bit < 2; ++bit) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(source(12, bit), b->get_oterm_by_type(pout_of(3), bit));
        EXPECT_EQ(source(13, bit), d->get_oterm_by_type(pout_of(3), bit));
        EXPECT_EQ(source(14, bit), c->get_oterm_by_type(pout_of(3), bit));
        EXPECT_EQ(source(15, bit), a->get_oterm_by_type(pout_of(3), bit));
    }
    const auto grounded = [](const MULT* m) {
        return std::pair{m->is_input_port_internally_grounded(pin_of(171)),
                         m->is_input_port_internally_grounded(pin_of(172))};
    };
    // The multipliers' signs are grounded differently by position: both for a, neither for b,
    // SIGNB only for c and SIGNA only for d.
    EXPECT_EQ(grounded(a), std::pair(true, true));
    EXPECT_EQ(grounded(b), std::pair(false, false));
    EXPECT_EQ(grounded(c), std::pair(false, true));
    EXPECT_EQ(grounded(d), std::pair(true, false));
    EXPECT_FALSE(block->need_operand_swapping_conversion());
    EXPECT_EQ(debug_count("from feldric 36-bit multiplier to obrum 36-bit multiplier"), 1u);
    // The cleared flag makes a second run a no-op.
    EXPECT_FALSE(block->fix_up_36_bit_multiplier_with_operand_swapping());
}

TEST_F(MacOperandSwap, UnequalWidthsOrAMissingTermChangeNothing)
{
    // D at 16 against 18 for the others is refused and the flag stays set.
    build({18, 18, 18, 16});
    EXPECT_FALSE(block->fix_up_36_bit_multiplier_with_operand_swapping());
    EXPECT_TRUE(block->need_operand_swapping_conversion());

    // Data D one term short of the width: nothing is released or flagged.
    build({2, 2, 2, 1});
    // Port 15 now claims two bits but holds one term, so bit 1 is missing.
    block->set_input_port_width(pin_of(15), 2);
    EXPECT_FALSE(block->fix_up_36_bit_multiplier_with_operand_swapping());
    EXPECT_TRUE(block->need_operand_swapping_conversion());
    // A refused swap leaves the wiring and the sign grounding as they were.
    EXPECT_EQ(source(12, 1), mults[0]->get_oterm_by_type(pout_of(3), 1));
    EXPECT_FALSE(mults[0]->is_input_port_internally_grounded(pin_of(171)));
    EXPECT_EQ(debug_count("no input term 1 for data port 15"), 1u);

    // Data B from something that is not a multiplier.
    build({2, 2, 2, 2});
    block->get_iterm_by_type(pin_of(13), 0)->remove_fanin();
    // Bit 0 of data B now comes from a plain driver rather than a multiplier.
    block->get_iterm_by_type(pin_of(13), 0)->insert_fanin(driver());
    EXPECT_FALSE(block->fix_up_36_bit_multiplier_with_operand_swapping());
}

// ---- the accumulator passes ------------------------------------------------------------------------

class MacAccumulator : public MacPasses
{
protected:
    // A loadable accumulator (10411) without data A whose data B the multiplier drives.
    void build_loadable()
    {
        mult = multiplier(10410, 2, 2);
        // A clock bit no register uses: the multiplier's fix-up releases it.
        GNX_KELT_ITERM* clock = mult->create_input_term(pin_of(7));
        mult->insert_unordered_fanin_term(clock);
        clock->insert_fanin(driver());
        // Sizing the clock port to the one term makes it part of the multiplier's inputs.
        mult->set_input_port_width(pin_of(7), 1);
        block = node<MOUT>(10411, pass_inputs({{13, 4}}), {pout_of(3)});
        block->set_mode(GNX_WYSIWYG_MAC_OUT_ACCUMULATOR);
        feed(block, 13, mult);
    }
    // A chain-out accumulator (10017) with data A from the multiplier and data C empty.
    void build_chain_out()
    {
        mult = multiplier(10016, 2, 2);
        block = node<MOUT>(10017, pass_inputs({{12, 4}}), {pout_of(3)});
        block->set_mode(GNX_WYSIWYG_MAC_OUT_ACCUMULATOR);
        feed(block, 12, mult);
        // Data B and D are given widths but no terms.
        block->set_input_port_width(pin_of(13), 4);
        block->set_input_port_width(pin_of(15), 4);
    }
    // Tracks whether the multiplier fix-up has released the clock term.
    bool clock_in_use() const { return mult->get_iterm_by_type(pin_of(7), 0)->is_connected(); }
    MULT* mult = nullptr;
    MOUT* block = nullptr;
};

TEST_F(MacAccumulator, LoadableAccumulatorNeedsAMultiplierBehindDataB)
{
    build_loadable();
    // With data B bit 0 tied to ground, the pass finds no multiplier behind it and logs a note.
    block->get_iterm_by_type(pin_of(13), 0)->set_gnd();
    EXPECT_FALSE(block->fix_up_loadable_accum(&m_netlist));
    EXPECT_EQ(debug_count("note: mac do_fix_up() couldnt find orig_mac_mult"), 1u);

    // With data A in use nothing is looked at.
    msg_debug_clear();
    build_loadable();
    // Once data A has a width the pass returns before it looks for a multiplier, so no note is
    // logged.
    block->set_input_port_width(pin_of(12), 18);
    EXPECT_FALSE(block->fix_up_loadable_accum(&m_netlist));
    EXPECT_EQ(debug_count("couldnt find orig_mac_mult"), 0u);
}

TEST_F(MacAccumulator, ANamelessBlockLeavesTheMultiplierUntouched)
{
    build_loadable();
    // Without an instance name the pass stops before it touches the multiplier, so the clock stays
    // connected.
    EXPECT_FALSE(block->fix_up_loadable_accum(&m_netlist));
    EXPECT_EQ(debug_count("has no instance name"), 1u);
    EXPECT_TRUE(clock_in_use());

    build_chain_out();
    EXPECT_FALSE(block->fix_up_four_mult_accum(&m_netlist));
    EXPECT_EQ(debug_count("has no instance name"), 2u);
    // The netlist passes also return false on the nameless blocks and create nothing.
    EXPECT_FALSE(gnx_kelt_mac_fix_up_four_mult_accum(&m_netlist));
    EXPECT_FALSE(gnx_kelt_mac_fix_up_loadable_accum(&m_netlist));
    EXPECT_EQ(debug_count("Create "), 0u);
}

TEST_F(MacAccumulator, NewMultipliersStopInTheTypedConstructor)
{
    build_loadable();
    block->set_instance_name(name("top|acc"));
    // A named block gets as far as constructing the new multiplier, which stops with this internal
    // error.
    EXPECT_INTERNAL_ERROR_TEXT(block->fix_up_loadable_accum(&m_netlist), "Unrecognized wysiwyg type.");
    EXPECT_FALSE(clock_in_use());  // the multiplier's fix-up ran first
    // The load multiplier is named after the block, with "~load_data" appended.
    EXPECT_EQ(debug_count("Create load MAC_MULT top|acc~load_data for MAC_OUT in accum mode"), 1u);

    build_chain_out();
    block->set_instance_name(name("top|chain"));
    mult->set_instance_name(name("top|mult"));
    EXPECT_INTERNAL_ERROR_TEXT(block->fix_up_four_mult_accum(&m_netlist), "Unrecognized wysiwyg type.");
    // The chain-out layout names its ground multiplier after the existing multiplier, not after
    // the block.
    EXPECT_EQ(debug_count("Create ground MAC_MULT top|mult~ground_data for MAC_OUT in accum mode"), 1u);
}

// ---- the netlist passes -------------------------------------------------------------------------------

TEST_F(MacPasses, NetlistPassesVisitTheOutputBlocks)
{
    using PASS = bool (*)(GNX_KELT_NETLIST*);
    const PASS passes[] = {&gnx_kelt_mac_fix_up_loadable_accum, &gnx_kelt_mac_fix_up_four_mult_accum,
                           &gnx_kelt_mac_fix_up_limited_one_level_adder,
                           &gnx_kelt_mac_fix_up_36_bit_multiplier_with_operand_swapping};
    for (PASS pass : passes) {
        // Each pass asserts that the netlist is not null.
        EXPECT_INTERNAL_ERROR_TEXT(pass(nullptr), "netlist != 0");
        EXPECT_FALSE(pass(&m_netlist));  // no nodes
    }
    // A driver and a multiplier but no output block: every pass returns false.
    driver();
    multiplier(10373, 2, 2);
    for (PASS pass : passes) EXPECT_FALSE(pass(&m_netlist));  // no output blocks

    // One block of a one-level adder a bit too narrow, after another block.
    node<MOUT>(10304, {}, {pout_of(3)});
    MULT* m = multiplier(10373, 17, 18);
    // SIGNA at VCC with A 17 and B 18 gives 35 products against a 36-bit output.
    m->get_iterm_by_type(pin_of(171), 0)->set_vcc();
    MOUT* block = node<MOUT>(10374, pass_inputs({{12, 35}}), {pout_of(3)});
    block->set_mode(GNX_WYSIWYG_MAC_OUT_ONE_LEVEL_ADDER);
    block->set_output_port_width(pout_of(3), 36);
    feed(block, 12, m);
    EXPECT_TRUE(gnx_kelt_mac_fix_up_limited_one_level_adder(&m_netlist));
    // The second run finds the block already widened and reports no change.
    EXPECT_FALSE(gnx_kelt_mac_fix_up_limited_one_level_adder(&m_netlist));
    EXPECT_EQ(block->get_input_port_width(pin_of(12)), 36u);
}

}  // namespace mac_pass_tests
