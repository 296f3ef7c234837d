// The asynchronous and synchronous RAM nodes: terms from the widths, the
// accessors, the sweep of port A, the match of synchronous RAMs with their
// initialization files, and the clone.

#include "gnx_gates_fixture.h"
#include "gnx_test_messages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <orvo_files/fio_safe_file.h>

#include <unistd.h>

namespace {

// The terms as runs of one port type and state: "20x8" (eight floating
// inputs of type 20), "95x8g" (eight GND inputs), "34" (one).
std::string input_runs(const GNX_KELT_NODE* node)
{
    // Lists the input terms as space-separated runs of equal port type and ground state. Each run
    // is written as the type, then x and the count when above one, then g when grounded. Types 20,
    // 20 and a grounded 95 give "20x2 95g", and a node without inputs gives "".
    std::string text;
    unsigned count = 0;
    int type = -1;
    bool grounded = false;
    // A count of 0 means no run is open yet, so the first term's flush writes nothing.
    auto flush = [&]() {
        if (count == 0) return;
        if (!text.empty()) text += ' ';
        text += std::to_string(type) + (count > 1 ? "x" + std::to_string(count) : "") + (grounded ? "g" : "");
    };
    for (const GNX_KELT_ITERM* iterm : node->citerms()) {
        // A change in either the port type or the ground state ends the run, so grounded and
        // floating terms of one type stay in separate runs.
        if (int(iterm->get_port_type()) == type && iterm->is_gnd() == grounded) {
            ++count;
            continue;
        }
        flush();
        type = int(iterm->get_port_type());
        grounded = iterm->is_gnd();
        count = 1;
    }
    // The last run is written only by this final flush.
    flush();
    return text;
}

// The same run listing for output terms, which carry no ground state.
std::string output_runs(const GNX_KELT_NODE* node)
{
    std::string text;
    unsigned count = 0;
    int type = -1;
    auto flush = [&]() {
        if (count == 0) return;
        if (!text.empty()) text += ' ';
        text += std::to_string(type) + (count > 1 ? "x" + std::to_string(count) : "");
    };
    for (const GNX_KELT_OTERM* oterm : node->coterms()) {
        if (int(oterm->get_port_type()) == type) {
            ++count;
            continue;
        }
        flush();
        type = int(oterm->get_port_type());
        count = 1;
    }
    flush();
    return text;
}

class Ram : public GatesFixture
{
protected:
    // The switch is applied right after it is set, so the next construction reads the new value.
    static void set_switch(const char* name, bool value)
    {
        sw_set_bool(name, value);
        sw_apply_switches();
    }
    // Short names that turn a plain number into an input or output port type.
    static DB_INPUT_PORT_TYPE I(unsigned type) { return DB_INPUT_PORT_TYPE(type); }
    static DB_OUTPUT_PORT_TYPE O(unsigned type) { return DB_OUTPUT_PORT_TYPE(type); }
};

TEST_F(Ram, TermsFromTheWidths)
{
    struct CASE
    {
        const char* label;
        bool switch_on;
        std::function<GNX_KELT_RAM_NODE*()> build;
        const char* inputs;
        const char* outputs;
    };
    // The runs follow the widths. In the ten-width case, the runs 20x4, 95x8, 37x2, 104x6, 38 and
    // 105x5 take the fourth, eighth, second, sixth, first and fifth widths, and the outputs 3x3
    // and 42x7 take the third and seventh. The ten-input tail starting at 35 appears only on
    // synchronous RAMs.
    const CASE cases[] = {
        {"sync 2 widths", false, []() -> GNX_KELT_RAM_NODE* { return new GNX_KELT_SYNCHRONOUS_RAM("m", 4u, 8u); },
         "20x8 95x8 34 102 37x4 104x4 38x4 105x4 35 96 39 98 36 97 42 101 40 99", "3x8 42x8"},
        {"async 2 widths grounded", true, []() -> GNX_KELT_RAM_NODE* { return new GNX_KELT_ASYNCHRONOUS_RAM("m", 3u, 2u); },
         "20x2 95x2g 34 102g 37x3 104x3g 38x3 105x3g", "3x2 42x2"},
        {"sync 4 widths grounded", true,
         []() -> GNX_KELT_RAM_NODE* { return new GNX_KELT_SYNCHRONOUS_RAM("m", 2u, 1u, 1u, 2u); },
         "20 95g 34 102g 173 174x2 37x2 104x2g 38x2 105x2g 35 96g 39 98g 36 97g 42 101g 40 99g", "3 42"},
        {"async 6 widths grounded", true,
         []() -> GNX_KELT_RAM_NODE* { return new GNX_KELT_ASYNCHRONOUS_RAM("m", 5u, 6u, 2u, 3u, 0u, 1u); },
         "20x3 95x3g 34 102g 174 37x6 104x6g 38x5 105x5g", "3x2 42x2"},
        {"sync 10 widths", false,
         []() -> GNX_KELT_RAM_NODE* { return new GNX_KELT_SYNCHRONOUS_RAM("m", 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 0u, 0u); },
         "20x4 95x8 34 102 37x2 104x6 38 105x5 35 96 39 98 36 97 42 101 40 99", "3x3 42x7"},
    };
    // The four-width form is address width, data width and two byte enable widths, which give the
    // 173 and 174 runs. Widths 1 and 2 give 173 and 174x2; in the six-width case, widths 0 and 1
    // give no 173 run and a single 174.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // With the switch on, every run of types 95, 102, 104, 105, 96, 98, 97, 101 and 99 comes
        // out grounded. With it off, no run is grounded.
        set_switch("zofx_dont_infer_true_dual_port_rams", c.switch_on);
        // Read counts are reset for each case, so the check below sees exactly this construction's
        // read of the switch.
        sw_reset_read_counts();
        auto* ram = static_cast<GNX_KELT_RAM_NODE*>(adopt(c.build()));
        EXPECT_EQ(input_runs(ram), c.inputs);
        EXPECT_EQ(output_runs(ram), c.outputs);
        EXPECT_STREQ(ram->get_string_name(), "m");
        EXPECT_EQ(sw_read_count("zofx_dont_infer_true_dual_port_rams"), 1u);  // read at every construction
    }
    // The Part's count: 8 + 8 + 1 + 1 + 4 + 4 + 4 + 4 + 10 inputs, 8 + 8 outputs.
    auto* sync = make<GNX_KELT_SYNCHRONOUS_RAM>("m", 4u, 8u);
    EXPECT_EQ(sync->get_input_count(), 44u);
    EXPECT_EQ(sync->get_output_count(), 16u);

    // A default-constructed RAM has no terms, so it also has no preferred output.
    GNX_KELT_SYNCHRONOUS_RAM loaded;
    EXPECT_EQ(loaded.get_input_count(), 0u);
    EXPECT_EQ(loaded.get_output_count(), 0u);
    EXPECT_EQ(loaded.get_preferred_oterm(), nullptr);
}

TEST_F(Ram, Accessors)
{
    // The ten widths are read and write address, read and write data, the same four for port B,
    // and then the A and B byte enable widths, as the getters below confirm.
    auto* ram = make<GNX_KELT_SYNCHRONOUS_RAM>("m", 5u, 6u, 2u, 3u, 7u, 8u, 9u, 10u, 1u, 2u);
    EXPECT_EQ(ram->get_read_address_width(), 5u);
    EXPECT_EQ(ram->get_write_address_width(), 6u);
    EXPECT_EQ(ram->get_read_data_width(), 2u);
    EXPECT_EQ(ram->get_write_data_width(), 3u);
    EXPECT_EQ(ram->get_read_address_width_b(), 7u);
    EXPECT_EQ(ram->get_write_address_width_b(), 8u);
    EXPECT_EQ(ram->get_read_data_width_b(), 9u);
    EXPECT_EQ(ram->get_write_data_width_b(), 10u);
    EXPECT_EQ(ram->get_a_byte_enable_width(), 1u);
    EXPECT_EQ(ram->get_b_byte_enable_width(), 2u);
    // Each joint getter asserts that its read and write widths agree, and here every pair differs:
    // 5 and 6, 2 and 3, 7 and 8, 9 and 10.
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_address_width(), "m_read_address_width == m_write_address_width");
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_data_width(), "m_read_data_width == m_write_data_width");
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_address_width_b(), "m_read_address_width_b == m_write_address_width_b");
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_data_width_b(), "m_read_data_width_b == m_write_data_width_b");
    // Read and write depth are stored apart. Setting only the read depth makes the joint getter
    // fail, and set_actual_depth sets both, so the getter answers again.
    ram->set_actual_read_depth(3);
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_actual_depth(), "m_actual_read_depth == m_actual_write_depth");
    ram->set_actual_depth(12);
    EXPECT_EQ(ram->get_actual_depth(), 12u);

    // The two-width form gives equal read and write widths on both ports, so every joint getter
    // answers.
    auto* even = make<GNX_KELT_ASYNCHRONOUS_RAM>("e", 4u, 8u);
    EXPECT_EQ(even->get_address_width(), 4u);
    EXPECT_EQ(even->get_data_width(), 8u);
    EXPECT_EQ(even->get_address_width_b(), 4u);
    EXPECT_EQ(even->get_data_width_b(), 8u);

    // The initialization file name is a copy; null clears it.
    std::string file = "init.mif";
    ram->set_mif_file(file.c_str());
    file = "other";
    EXPECT_STREQ(ram->get_mif_file(), "init.mif");
    // Setting the name from its own stored pointer keeps the value.
    ram->set_mif_file(ram->get_mif_file());
    EXPECT_STREQ(ram->get_mif_file(), "init.mif");
    ram->set_mif_file(nullptr);
    EXPECT_EQ(ram->get_mif_file(), nullptr);

    // These settings are independent: setting one exclusivity flag leaves the other false, and
    // changing the A byte enable width leaves B at 2.
    ram->set_force_to_zero(true);
    ram->set_is_true_dual_port(true);
    ram->set_read_b_and_write_a_exclusive(true);
    EXPECT_TRUE(ram->has_force_to_zero());
    EXPECT_TRUE(ram->is_true_dual_port());
    EXPECT_TRUE(ram->get_read_b_and_write_a_exclusive());
    EXPECT_FALSE(ram->get_read_a_and_write_a_exclusive());
    ram->set_a_byte_enable_width(4);
    EXPECT_EQ(ram->get_a_byte_enable_width(), 4u);
    EXPECT_EQ(ram->get_b_byte_enable_width(), 2u);

    // Terms by port type: the n-th, or null beyond.
    GNX_KELT_ITERM* second_data = ram->get_iterm_by_type(I(20), 1);
    ASSERT_NE(second_data, nullptr);
    EXPECT_EQ(second_data, ram->get_input_term(1));
    EXPECT_EQ(ram->get_iterm_by_type(I(20), 3), nullptr);
    // The read data width of 2 puts two type-3 outputs first, so the first type-42 output is
    // output term 2. Port B's read data width of 9 gives entries 0 to 8, so entry 9 is beyond.
    EXPECT_EQ(ram->get_oterm_by_type(O(42), 0), ram->get_output_term(2));
    EXPECT_EQ(ram->get_oterm_by_type(O(42), 9), nullptr);
    // The maximum enum value itself is out of range and raises an internal error rather than
    // returning null.
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_iterm_by_type(dsym_get_max_enum<DB_INPUT_PORT_TYPE>(), 0),
                               "port_enum < dsym_get_max_enum<DB_INPUT_PORT_TYPE>()");
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_oterm_by_type(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>(), 0),
                               "port_enum < dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>()");

    // The preferred output is the first output term.
    EXPECT_EQ(ram->get_preferred_oterm(), ram->get_output_term(0));
    EXPECT_FALSE(ram->is_input() || ram->is_output() || ram->is_bidir());
    EXPECT_EQ(ram->cast_to_synchronous_ram(), ram);
    EXPECT_EQ(even->cast_to_asynchronous_ram(), even);
    EXPECT_EQ(ram->get_string_type_name(), "SYNC_RAM");
    EXPECT_EQ(even->get_string_type_name(), "ASYNC_RAM");
    // The debug name is an underscore followed by the debug number, for both kinds.
    EXPECT_EQ(ram->get_debug_name(), "_" + std::to_string(ram->get_debug_number()));
    EXPECT_EQ(even->get_debug_name(), "_" + std::to_string(even->get_debug_number()));
    // Port enum lookups by position are refused on both kinds, each with its own message.
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_input_port_enum(0), "No input port enums expected for SYNC RAMs");
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_output_port_enum(0), "No output port enums expected for SYNC RAMs");
    EXPECT_INTERNAL_ERROR_TEXT(even->get_input_port_enum(0), "No input port enums expected for ASYNC RAMs");
    EXPECT_INTERNAL_ERROR_TEXT(even->get_output_port_enum(0), "No output port enums expected for ASYNC RAMs");
    // Without outputs there is no preferred output.
    EXPECT_EQ(make<GNX_KELT_ASYNCHRONOUS_RAM>("z", 1u, 0u)->get_preferred_oterm(), nullptr);
}

// ---- sweep ---------------------------------------------------------------------------------

class RamSweep : public Ram
{
protected:
    // A memory whose port-A inputs are driven (a signal each) and whose
    // data outputs each have a fanout.
    GNX_KELT_SYNCHRONOUS_RAM* memory(unsigned address, unsigned data)
    {
        // Builds a two-width synchronous RAM and feeds every input from a new driver of its own.
        // It then puts one sink on each type-3 output, so m_loads[i] hangs on output i.
        m_ram = make<GNX_KELT_SYNCHRONOUS_RAM>("m", address, data);
        for (GNX_KELT_ITERM* iterm : m_ram->iterms()) out(driver())->insert_fanout(iterm);
        // Loads of a RAM built earlier in the same test are dropped, so the indices match the new
        // RAM.
        m_loads.clear();
        for (unsigned i = 0; i < data; ++i) m_loads.push_back(sink(m_ram->get_oterm_by_type(O(3), i)));
        return m_ram;
    }
    GNX_KELT_ITERM* input(unsigned type, unsigned n) const { return m_ram->get_iterm_by_type(I(type), n); }
    // Counts the terms of one type by asking for entry n until the lookup returns null past the
    // last.
    unsigned count(unsigned type) const
    {
        unsigned n = 0;
        while (input(type, n) != nullptr) ++n;
        return n;
    }
    unsigned count_out(unsigned type) const
    {
        unsigned n = 0;
        while (m_ram->get_oterm_by_type(O(type), n) != nullptr) ++n;
        return n;
    }

    GNX_KELT_SYNCHRONOUS_RAM* m_ram = nullptr;
    std::vector<GNX_TEST_NODE*> m_loads;
};

// Each reason that stops the sweep after the output inversions: the memory
// only loses those, although a data bit has no fanout and the write enable is GND.
TEST_F(RamSweep, StopsAfterInversions)
{
    struct CASE
    {
        const char* label;
        std::function<void(GNX_KELT_SYNCHRONOUS_RAM*)> set;
    };
    const CASE cases[] = {
        {"initialization file", [](GNX_KELT_SYNCHRONOUS_RAM* r) { r->set_mif_file("init.mif"); }},
        {"true dual port", [](GNX_KELT_SYNCHRONOUS_RAM* r) { r->set_is_true_dual_port(true); }},
        {"depths differ", [](GNX_KELT_SYNCHRONOUS_RAM* r) { r->set_actual_read_depth(4); }},
        {"byte enable A", [](GNX_KELT_SYNCHRONOUS_RAM* r) { r->set_a_byte_enable_width(1); }},
        {"byte enable B", [](GNX_KELT_SYNCHRONOUS_RAM* r) { r->set_b_byte_enable_width(1); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case builds a fresh RAM with address width 2 and three data bits, so every case
        // starts the same. In each, output 2 loses its only load and the type-34 input is
        // grounded.
        memory(2, 3);
        c.set(m_ram);
        destroy(m_loads[2]);
        input(34, 0)->set_gnd();
        m_ram->get_oterm_by_type(O(3), 0)->set_invert();
        // Moving the inversion alone makes the sweep report a change; the inversion leaves the
        // output and lands on load 0's input.
        EXPECT_TRUE(m_ram->mls_sweep(false));
        EXPECT_FALSE(m_ram->get_oterm_by_type(O(3), 0)->is_inverted());
        EXPECT_TRUE(in(m_loads[0])->is_inverted());
        // All three outputs stay and load 1 keeps its source, so no step past the inversion
        // changed the RAM, and a second sweep has nothing left to do.
        EXPECT_EQ(count_out(3), 3u);
        EXPECT_EQ(in(m_loads[1])->get_source(), m_ram->get_oterm_by_type(O(3), 1));
        EXPECT_FALSE(m_ram->mls_sweep(false));
    }
    // Read and write data widths that differ stop it too.
    auto* uneven = make<GNX_KELT_SYNCHRONOUS_RAM>("u", 2u, 2u, 2u, 3u, 0u, 0u);
    uneven->get_iterm_by_type(I(34), 0)->set_gnd();
    GNX_TEST_NODE* load = sink(uneven->get_oterm_by_type(O(3), 0));
    EXPECT_FALSE(uneven->mls_sweep(false));
    EXPECT_EQ(in(load)->get_source(), uneven->get_oterm_by_type(O(3), 0));
}

TEST_F(RamSweep, DataBitWithoutFanoutGoes)
{
    memory(2, 4);
    GNX_KELT_OTERM* keep3 = m_ram->get_oterm_by_type(O(3), 3);
    GNX_KELT_OTERM* source3 = input(20, 3)->get_source();
    destroy(m_loads[2]);
    // The sweep removes data bit 2 on both data sides, so both data widths drop from 4 to 3. Old
    // bit 3 moves down to entry 2, keeping its output and its input's source.
    EXPECT_TRUE(m_ram->mls_sweep(false));
    EXPECT_EQ(m_ram->get_read_data_width(), 3u);
    EXPECT_EQ(m_ram->get_write_data_width(), 3u);
    EXPECT_EQ(count(20), 3u);
    EXPECT_EQ(count_out(3), 3u);
    EXPECT_EQ(m_ram->get_oterm_by_type(O(3), 2), keep3);
    EXPECT_EQ(input(20, 2)->get_source(), source3);
    EXPECT_EQ(count(95), 4u);  // port B untouched
    EXPECT_EQ(count_out(42), 4u);
    // A second sweep finds nothing more to remove.
    EXPECT_FALSE(m_ram->mls_sweep(false));
}

TEST_F(RamSweep, ConstantWrites)
{
    // Never written: every data output's fanouts see GND.
    memory(2, 3);
    input(34, 0)->set_gnd();
    EXPECT_TRUE(m_ram->mls_sweep(false));
    for (GNX_TEST_NODE* load : m_loads) EXPECT_TRUE(in(load)->is_gnd());
    EXPECT_FALSE(m_ram->mls_sweep(false));  // settles

    // Data bit 1 always written 0: it goes, its fanouts see GND.
    memory(2, 3);
    GNX_KELT_OTERM* out2 = m_ram->get_oterm_by_type(O(3), 2);
    // Grounding type-20 input 1 removes bit 1: the joint data width drops from 3 to 2, and old
    // output 2 becomes entry 1.
    input(20, 1)->set_gnd();
    EXPECT_TRUE(m_ram->mls_sweep(false));
    EXPECT_TRUE(in(m_loads[1])->is_gnd());
    EXPECT_EQ(m_ram->get_data_width(), 2u);
    EXPECT_EQ(m_ram->get_oterm_by_type(O(3), 1), out2);
    EXPECT_EQ(count(20), 2u);
}

// Address bits grounded on both the type-37 and type-38 sides are removed from the top down,
// stopping at the first bit that is not. The depth becomes the smaller of the old depth and 2 to
// the new width: width 4 at depth 16 with the top bit grounded gives width 3 and depth 8, and at
// depth 3 the bound 8 is larger, so 3 stays.
TEST_F(RamSweep, ConstantHighAddressBits)
{
    struct CASE
    {
        const char* label;
        unsigned width;
        std::uint32_t depth;
        std::vector<unsigned> both_gnd;  // address bits GND on both sides
        std::vector<unsigned> write_gnd;  // GND on the write side only
        unsigned new_width;
        std::uint32_t new_depth;
    };
    const CASE cases[] = {
        {"top bit", 4, 16, {3}, {}, 3, 8},
        {"two top bits", 4, 16, {3, 2}, {}, 2, 4},
        {"depth already small", 4, 3, {3}, {}, 3, 3},
        {"not from the top", 4, 16, {2}, {}, 4, 16},
        {"one side only", 4, 16, {}, {3}, 4, 16},
        {"all bits", 2, 4, {0, 1}, {}, 0, 1},
        // A width of 32 or more bounds no 32-bit depth.
        {"from 34 to 32", 34, 0xFFFFFFFFu, {33, 32}, {}, 32, 0xFFFFFFFFu},
        {"from 33 to 31", 33, 0xFFFFFFFFu, {32, 31}, {}, 31, 0x80000000u},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        memory(c.width, 1);
        // This sets the read and write depth together; both are checked at the end.
        m_ram->set_actual_depth(c.depth);
        for (unsigned n : c.both_gnd) {
            input(37, n)->set_gnd();
            input(38, n)->set_gnd();
        }
        for (unsigned n : c.write_gnd) input(37, n)->set_gnd();
        // The sweep reports a change only when address bits were removed.
        EXPECT_EQ(m_ram->mls_sweep(false), c.new_width != c.width);
        EXPECT_EQ(m_ram->get_address_width(), c.new_width);
        EXPECT_EQ(count(37), c.new_width);
        EXPECT_EQ(count(38), c.new_width);
        // The type-104 run keeps the old width whatever happens to the type-37 and type-38 runs.
        EXPECT_EQ(count(104), c.width);
        EXPECT_EQ(m_ram->get_actual_read_depth(), c.new_depth);
        EXPECT_EQ(m_ram->get_actual_write_depth(), c.new_depth);
    }
}

// ---- match ------------------------------------------------------------------------------------

class RamMatch : public Ram
{
protected:
    // Each test gets a fresh folder: mkdtemp fills in the X characters of the array, which then
    // holds its name. Debug level 2 for GNX_KELT lets a mismatch record its debug line.
    void SetUp() override
    {
        char pattern[] = "/tmp/gnx_ram_mifXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        msg_debug_set_level("GNX_KELT", 2);
    }
    void TearDown() override
    {
        // The folder and everything in it are removed before the base teardown runs.
        std::filesystem::remove_all(m_dir);
        Ram::TearDown();
    }
    // Returns a path inside the folder. A null text writes nothing, so the path names a file that
    // does not exist yet; this serves the missing file and the link and folder made afterwards.
    std::string file(const char* name, const char* text)
    {
        const std::string path = (m_dir / name).string();
        // The stream is a temporary, so it closes and the file is complete at the end of the
        // statement.
        if (text != nullptr) std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path m_dir;
};

TEST_F(RamMatch, FieldsAndFiles)
{
    // Makes two RAMs that are equal in every field but the name.
    auto pair = [&]() {
        auto* a = make<GNX_KELT_SYNCHRONOUS_RAM>("a", 2u, 4u);
        auto* b = make<GNX_KELT_SYNCHRONOUS_RAM>("b", 2u, 4u);
        return std::make_pair(a, b);
    };
    auto [a, b] = pair();
    a->set_force_to_zero(true);  // not compared
    EXPECT_TRUE(a->match_basic_features(b));
    // A RAM of the other kind, or one with data width 5, does not match.
    EXPECT_FALSE(a->match_basic_features(make<GNX_KELT_ASYNCHRONOUS_RAM>("c", 2u, 4u)));
    EXPECT_FALSE(a->match_basic_features(make<GNX_KELT_SYNCHRONOUS_RAM>("d", 2u, 5u)));

    using SET = std::function<void(GNX_KELT_SYNCHRONOUS_RAM*)>;
    // Each change goes to one RAM of a fresh pair and must break the match in both directions.
    const std::pair<const char*, SET> differences[] = {
        {"read depth", [](auto* r) { r->set_actual_read_depth(1); }},
        {"block type", [](auto* r) { r->set_ram_block_type(GNX_SUGGESTED_RAM_BLOCK_TYPE(2)); }},
        {"clear type", [](auto* r) { r->set_asynchronous_clear_type(GNX_RAM_ASYNCHRONOUS_CLEAR_TYPE(1)); }},
        {"behaviour", [](auto* r) { r->set_read_b_during_write_a_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR(3)); }},
        {"exclusive", [](auto* r) { r->set_read_a_and_write_b_exclusive(true); }},
        {"pass through", [](auto* r) { r->set_pass_through_inserted(true); }},
        {"no rw check", [](auto* r) { r->set_no_rw_check(true); }},
        {"maximum depth", [](auto* r) { r->set_maximum_depth(9); }},
        {"byte enable", [](auto* r) { r->set_b_byte_enable_width(2); }},
    };
    for (const auto& [label, set] : differences) {
        SCOPED_TRACE(label);
        auto [x, y] = pair();
        set(x);
        EXPECT_FALSE(x->match_basic_features(y));
        EXPECT_FALSE(y->match_basic_features(x));
    }

    // spaced differs from packed only by spaces, a tab and a newline; other differs in its last
    // character; shorter is packed without its last character.
    const std::string spaced = file("spaced.mif", "1 2\n\t3 ");
    const std::string packed = file("packed.mif", "123");
    const std::string other = file("other.mif", "124");
    const std::string shorter = file("short.mif", "12");
    const std::string empty = file("empty.mif", "");
    const std::string missing = file("missing.mif", nullptr);
    // Files that are there but can't be read: a link loop, a folder.
    const std::string loop = file("loop.mif", nullptr);
    // The link points to its own name in the same folder, so resolving it loops.
    ASSERT_EQ(::symlink("loop.mif", loop.c_str()), 0);
    const std::string folder = file("folder.mif", nullptr);
    std::filesystem::create_directory(folder);
    // Told apart from a missing file, and naming the file.
    const auto can_not_read = [](const std::string& path) { return "Could not read " + path + ": "; };
    struct CASE
    {
        const char* label;
        const char* first;
        const char* second;
        bool match;
        std::string debug;  // the start of the one debug line; "" for none
        long failed_status_query = 0;  // an error of the system at that status query
    };
    // The two failing cases show the query order: status query 1 concerns the second RAM's file
    // and query 2 the first's, and each failure names the file that could not be read.
    const CASE cases[] = {
        {"blanks only", spaced.c_str(), packed.c_str(), true, ""},
        {"content", spaced.c_str(), other.c_str(), false, "MIFs are not equal"},
        {"second shorter", packed.c_str(), shorter.c_str(), false, "MIFs are not equal"},
        {"first shorter", shorter.c_str(), packed.c_str(), false, "MIFs are not equal"},
        {"second empty", packed.c_str(), empty.c_str(), false, "MIFs are not equal"},
        {"both empty", empty.c_str(), empty.c_str(), true, ""},
        {"second missing", packed.c_str(), missing.c_str(), false, "Missing " + missing},
        {"first missing", missing.c_str(), packed.c_str(), false, "Missing " + missing},
        {"one file only", packed.c_str(), nullptr, false, ""},
        {"none, empty name", "", nullptr, true, ""},
        {"second a link loop", packed.c_str(), loop.c_str(), false, can_not_read(loop)},
        {"first a folder", folder.c_str(), packed.c_str(), false, can_not_read(folder)},
        {"second can't be told", packed.c_str(), spaced.c_str(), false, can_not_read(spaced), 1},
        {"first can't be told", spaced.c_str(), packed.c_str(), false, can_not_read(spaced), 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        gnx_test::reset_all_standins();
        msg_debug_set_level("GNX_KELT", 2);
        auto [x, y] = pair();
        x->set_mif_file(c.first);
        y->set_mif_file(c.second);
        // Makes the file layer fail the given status query; 0 fails none, as in every case without
        // the field.
        fio_test::fail_operation(c.failed_status_query, false, fio_test::COUNTED::STATUS_QUERIES);
        EXPECT_EQ(x->match_basic_features(y), c.match);
        // Failures are turned off again before the debug lines are read and the next case runs.
        fio_test::fail_operation(0, false);
        const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
        if (!c.debug.empty()) {
            ASSERT_EQ(lines.size(), 1u);
            // rfind from position 0 returns 0 only when the line starts with the expected text.
            EXPECT_EQ(lines[0].rfind(c.debug, 0), 0u) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

// ---- clone ------------------------------------------------------------------------------------

TEST_F(Ram, CloneCopiesFieldsButForceToZero)
{
    // Read address width 2 makes entry 1 of type 38 the last of that run, which gets the driver
    // below.
    auto* ram = make<GNX_KELT_SYNCHRONOUS_RAM>("m", 2u, 3u, 4u, 4u, 5u, 6u, 2u, 3u, 0u, 1u);
    GNX_TEST_NODE* x = driver();
    out(x)->insert_fanout(ram->get_iterm_by_type(I(38), 1));
    ram->set_actual_depth(6);
    ram->set_mif_file("init.mif");
    ram->set_read_during_write_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR(2));
    ram->set_ram_block_type(GNX_SUGGESTED_RAM_BLOCK_TYPE(5));
    ram->set_no_rw_check(true);
    ram->set_maximum_depth(64);
    ram->set_force_to_zero(true);

    // The connected clone keeps that driver on the same input.
    auto* copy = static_cast<GNX_KELT_SYNCHRONOUS_RAM*>(adopt(ram->clone(nullptr, GNX_KELT_NODE::CLONE_CONNECTED)));
    EXPECT_EQ(copy->get_kelt_type(), GNX_KELT_TYPE_SYNCHRONOUS_RAM);
    EXPECT_STREQ(copy->get_string_name(), "m");
    EXPECT_EQ(copy->get_read_address_width_b(), 5u);
    EXPECT_EQ(copy->get_write_data_width_b(), 3u);
    EXPECT_EQ(copy->get_b_byte_enable_width(), 1u);
    EXPECT_STREQ(copy->get_mif_file(), "init.mif");
    // The file name is copied into storage of its own, so the two pointers differ.
    EXPECT_NE(copy->get_mif_file(), ram->get_mif_file());
    // Force to zero is set above, yet the clone does not carry it over.
    EXPECT_FALSE(copy->has_force_to_zero());
    EXPECT_EQ(copy->get_read_during_write_behavior(), ram->get_read_during_write_behavior());
    EXPECT_EQ(copy->get_ram_block_type(), ram->get_ram_block_type());
    EXPECT_TRUE(copy->has_no_rw_check());
    EXPECT_EQ(copy->get_maximum_depth(), 64u);
    EXPECT_EQ(copy->get_actual_depth(), 6u);
    EXPECT_EQ(input_runs(copy), input_runs(ram));
    EXPECT_EQ(output_runs(copy), output_runs(ram));
    EXPECT_EQ(copy->get_iterm_by_type(I(38), 1)->get_source(), out(x));

    // The unconnected clone still builds the same terms and keeps the true dual port flag.
    auto* async = make<GNX_KELT_ASYNCHRONOUS_RAM>("a", 1u, 2u);
    async->set_is_true_dual_port(true);
    auto* async_copy =
        static_cast<GNX_KELT_ASYNCHRONOUS_RAM*>(adopt(async->clone(nullptr, GNX_KELT_NODE::CLONE_UNCONNECTED)));
    EXPECT_EQ(async_copy->get_kelt_type(), GNX_KELT_TYPE_ASYNCHRONOUS_RAM);
    EXPECT_TRUE(async_copy->is_true_dual_port());
    EXPECT_EQ(input_runs(async_copy), input_runs(async));
}

}  // namespace
