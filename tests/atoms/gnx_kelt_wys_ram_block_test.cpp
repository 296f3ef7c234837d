// The RAM block atom: data widths from the instance options, outputs,
// cloning and comparison, content reload from the memory file, input trimming.

#include "gnx_atom_fixture.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_test_messages.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// The atom type of every block here; SetUp gives it a port map.
constexpr GNX_WYSIWYG_TYPE AMBREL_RAM = GNX_WYSIWYG_TYPE(63);
constexpr GNX_RAM_PORT_ENUM A = GNX_RAM_PORT_A;
constexpr GNX_RAM_PORT_ENUM B = GNX_RAM_PORT_B;

class RamBlock : public AtomFixture
{
protected:
    void SetUp() override
    {
        define("ambrel_ram_block", 0, 0);
        // Input 83 and data outputs 41 and 42 are 8 wide in the map, which caps the widths read
        // from the options; outputs 513 and 566 get 2 terms and 1 term in every case below.
        WYS_INFO::set_port_map(AMBREL_RAM, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(83), 8),
                                            WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(41), 8),
                                            WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(42), 8),
                                            WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(513), 2),
                                            WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(566), 1)});
        // mkdtemp needs a writable buffer ending in XXXXXX, which it replaces in place, so each
        // test gets a fresh directory that TearDown removes.
        std::string pattern = (fs::temp_directory_path() / "gnx_ram_XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        // The directory is removed before the base TearDown runs.
        fs::remove_all(dir);
        AtomFixture::TearDown();
    }

    // A block of type 63 for top|<leaf> with these options (name, value).
    GNX_KELT_WYSIWYG_RAM_BLOCK* block(const char* leaf, std::vector<std::pair<const char*, const char*>> options = {})
    {
        // Options go on the name before the block is constructed, since the constructor reads them
        // for the port widths.
        HDB_INSTANCE_NAME* iname = name((std::string("top|") + leaf).c_str());
        for (auto& [option, value] : options) iname->set_option(option, value);
        return adopt(new GNX_KELT_WYSIWYG_RAM_BLOCK(iname, AMBREL_RAM));
    }
    // Counts the node's oterms of the port, skipping null slots; inputs_of does the same for
    // iterms.
    static unsigned outputs_of(const GNX_KELT_NODE* node, int port)
    {
        unsigned n = 0;
        for (const GNX_KELT_OTERM* o : node->coterms())
            if (o != nullptr && int(o->get_port_type()) == port) ++n;
        return n;
    }
    static unsigned inputs_of(const GNX_KELT_NODE* node, int port)
    {
        unsigned n = 0;
        for (const GNX_KELT_ITERM* i : node->citerms())
            if (i != nullptr && int(i->get_port_type()) == port) ++n;
        return n;
    }
    std::string write(const std::string& file, const std::string& text)
    {
        // Binary mode writes the text byte for byte. The temporary stream closes at the end of the
        // statement, so the file is complete before the path is returned.
        std::ofstream(dir / file, std::ios::binary) << text;
        return (dir / file).string();
    }

    fs::path dir;
};

// ---- construction ----------------------------------------------------------------------

TEST_F(RamBlock, DataWidthsComeFromTheOptionsWithinThePortMap)
{
    // One block per row: the operation_mode, port A width and port B width options, null where
    // absent, then the expected widths for A and B.
    struct CASE
    {
        const char* mode;  // null: no operation-mode option
        const char* width_a;
        const char* width_b;
        std::uint32_t a;
        std::uint32_t b;
    };
    // Port B gets a width only under a mode that uses it, and mode names compare without case, as
    // "DUAL_PORT" and "Bidir_Dual_Port" show. Widths that are negative, not numbers or above the
    // map's 8 come out 0, while "8x" is read as 8.
    const CASE cases[] = {
        {nullptr, "8", "4", 8, 0},           // no mode: port B unused even with its width
        {"dual_port", "8", "4", 8, 4},
        {"DUAL_PORT", "2", "3", 2, 3},
        {"Bidir_Dual_Port", "1", "1", 1, 1},
        {"quad_port", nullptr, "8", 0, 8},
        {"single_port", "8", "4", 8, 0},
        {"dual_port", "-4", "9", 0, 0},      // negative; wider than the map's 8
        {"dual_port", "abc", "8x", 0, 8},    // not a number; a number with text after it
    };
    int n = 0;
    for (const CASE& c : cases) {
        std::vector<std::pair<const char*, const char*>> options;
        if (c.mode != nullptr) options.push_back({"operation_mode", c.mode});
        if (c.width_a != nullptr) options.push_back({"port_a_data_width", c.width_a});
        if (c.width_b != nullptr) options.push_back({"port_b_data_width", c.width_b});
        GNX_KELT_WYSIWYG_RAM_BLOCK* ram = block(("ram" + std::to_string(n++)).c_str(), options);
        // Label for failures: the mode, or (none), and port A's width text.
        const std::string what = std::string(c.mode ? c.mode : "(none)") + " " + (c.width_a ? c.width_a : "-");
        EXPECT_EQ(ram->get_data_width(A), c.a) << what;
        EXPECT_EQ(ram->get_data_width(B), c.b) << what;
        // The number of data terms for each port follows its width, while the 513 and 566 terms
        // come from the map regardless.
        EXPECT_EQ(outputs_of(ram, 41), c.a) << what;
        EXPECT_EQ(outputs_of(ram, 42), c.b) << what;
        EXPECT_EQ(outputs_of(ram, 513), 2u) << what;
        EXPECT_EQ(outputs_of(ram, 566), 1u) << what;
    }
}

TEST_F(RamBlock, NewBlocksHaveTheTableDefaultsLoadedOnesZeros)
{
    // Only port A's width is given, with no mode, so A has 2 data terms and B none.
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = block("ram", {{"port_a_data_width", "2"}});
    EXPECT_EQ(ram->get_kelt_type(), GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK);
    EXPECT_EQ(ram->cast_to_wysiwyg_ram_block(), ram);
    // The ten table options of a new block, in this order, start at 2, 1, 1, 1 and then six zeros.
    const std::vector<std::uint32_t> options = {
        ram->get_clock_duty_cycle_dependence(), ram->get_ecc_pipeline_stage_enabled(),
        ram->get_enable_ecc_encoder_bypass(),   ram->get_enable_force_to_zero(),
        ram->get_enable_coherent_read(),        ram->get_port_a_rdaddress_clear(),
        ram->get_port_b_rdaddress_clear(),      ram->get_optimization_option(),
        ram->get_bist_ena(),                    ram->get_safe_write_mode()};
    EXPECT_EQ(options, (std::vector<std::uint32_t>{2, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    // Outputs in order: data A, data B, 513, 566.
    std::vector<int> order;
    for (GNX_KELT_OTERM* o : ram->oterms()) order.push_back(int(o->get_port_type()));
    // With A at 2 and B at 0 the oterms run: two 41 terms, no 42, then 513's two and 566's one.
    EXPECT_EQ(order, (std::vector<int>{41, 41, 513, 513, 566}));

    // The default constructor leaves these options 0 and makes no outputs.
    GNX_KELT_WYSIWYG_RAM_BLOCK loaded_block;
    EXPECT_EQ(loaded_block.get_clock_duty_cycle_dependence(), 0u);
    EXPECT_EQ(loaded_block.get_enable_force_to_zero(), 0u);
    EXPECT_EQ(loaded_block.get_output_count(), 0u);
}

// ---- outputs --------------------------------------------------------------------------------

TEST_F(RamBlock, OutputWidthsAndPreferredOutput)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram =
        block("ram", {{"operation_mode", "dual_port"}, {"port_a_data_width", "3"}, {"port_b_data_width", "2"}});
    // The stored width, not the number of terms.
    ram->set_data_width(5, A);
    // Three 41 terms exist, but the width reported is the stored 5.
    EXPECT_EQ(ram->get_output_port_width(DB_OUTPUT_PORT_TYPE(41)), 5);
    EXPECT_EQ(ram->get_output_port_width(DB_OUTPUT_PORT_TYPE(42)), 2);
    EXPECT_EQ(ram->get_output_port_width(DB_OUTPUT_PORT_TYPE(513)), 2);
    EXPECT_EQ(ram->get_output_port_width(DB_OUTPUT_PORT_TYPE(566)), 1);
    // Type 7 is not in the port map, so its width comes from counting the node's terms: one here.
    GNX_KELT_OTERM* extra = ram->create_output_term(nullptr, DB_OUTPUT_PORT_TYPE(7));
    ram->insert_unordered_fanout_term(extra);
    EXPECT_EQ(ram->get_output_port_width(DB_OUTPUT_PORT_TYPE(7)), 1);  // counted on the node

    // With no ram mode set, the preferred output is the first data A term.
    EXPECT_EQ(ram->get_preferred_oterm(), ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(41), 0));
    // With GNX_RAM_FLAG_3 on port A, the first data B term is preferred instead.
    ram->set_ram_mode(GNX_RAM_FLAG_3, A);
    EXPECT_EQ(ram->get_preferred_oterm(), ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(42), 0));
    // A block with only a B width prefers B's first term; one with no data terms gives null.
    GNX_KELT_WYSIWYG_RAM_BLOCK* only_b = block("ram_b", {{"operation_mode", "dual_port"}, {"port_b_data_width", "1"}});
    EXPECT_EQ(only_b->get_preferred_oterm(), only_b->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(42), 0));
    EXPECT_EQ(block("ram_none")->get_preferred_oterm(), nullptr);
}

// ---- logical name -------------------------------------------------------------------------------

TEST_F(RamBlock, LogicalNamesAreIdsInTheNodesNamespace)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = block("ram");
    HDB_INSTANCE_NAME* logical = name("top|mem|ram_logical");
    // The name is kept as its id, which get_logical_name_id returns, and get_logical_name gives
    // back the same instance.
    ram->set_logical_name(logical, B);
    EXPECT_EQ(ram->get_logical_name_id(B), logical->get_id());
    EXPECT_EQ(ram->get_logical_name(B), logical);
    std::string buffer;
    EXPECT_EQ(ram->get_logical_name_str(buffer, B), "top|mem|ram_logical");
    // Port A has no logical name, so get_logical_name gives null and the string form stops on an
    // internal error.
    EXPECT_EQ(ram->get_logical_name(A), nullptr);
    EXPECT_INTERNAL_ERROR_TEXT(ram->get_logical_name_str(buffer, A), "iname != 0");
    // Setting null stores id 0.
    ram->set_logical_name(nullptr, B);
    EXPECT_EQ(ram->get_logical_name_id(B), 0u);
}

// ---- cloning and comparison ------------------------------------------------------------------

// Sets every field of the block to a value other than its default.
void fill(GNX_KELT_WYSIWYG_RAM_BLOCK* ram)
{
    // k is 10 for A and 20 for B, and each field adds its own offset, so fields and ports hold
    // different values: A's last address is 18, B's is 28.
    for (GNX_RAM_PORT_ENUM p : {A, B}) {
        const std::uint32_t k = p == A ? 10 : 20;
        ram->set_logical_name_id(k + 1, p);
        ram->set_mif_filename(p == A ? "a.mif" : "b.mif", p);
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(k), p);
        ram->set_logical_depth(k + 2, p);
        ram->set_logical_width(k + 3, p);
        ram->set_address_width(k + 4, p);
        ram->set_address2_width(k + 5, p);
        ram->set_byte_enable_mask_width(k + 6, p);
        ram->set_first_address(k + 7, p);
        ram->set_last_address(k + 8, p);
        ram->set_first_bit_number(k + 9, p);
        ram->set_data_interleave_width_in_bits(k + 11, p);
        ram->set_data_interleave_offset_in_bits(k + 12, p);
        // A gets "on" and B "off", so a swapped port shows.
        ram->set_dont_power_optimize(p == A ? "on" : "off", p);
    }
    // The ten shared options get 5 through 14, none of them the defaults a new block starts with.
    ram->set_clock_duty_cycle_dependence(GNX_CLOCK_DUTY_CYCLE_DEPENDENCE_ENUM(5));
    ram->set_ecc_pipeline_stage_enabled(GNX_ECC_PIPELINE_STAGE_ENABLED_ENUM(6));
    ram->set_enable_ecc_encoder_bypass(GNX_ENABLE_ECC_ENCODER_BYPASS_ENUM(7));
    ram->set_enable_force_to_zero(GNX_ENABLE_FORCE_TO_ZERO_ENUM(8));
    ram->set_enable_coherent_read(GNX_ENABLE_COHERENT_READ_ENUM(9));
    ram->set_port_a_rdaddress_clear(GNX_PORT_A_RDADDRESS_CLEAR_ENUM(10));
    ram->set_port_b_rdaddress_clear(GNX_PORT_B_RDADDRESS_CLEAR_ENUM(11));
    ram->set_optimization_option(GNX_OPTIMIZATION_OPTION_ENUM(12));
    ram->set_bist_ena(GNX_BIST_ENA_ENUM(13));
    ram->set_safe_write_mode(GNX_RAM_SAFE_WRITE_ENUM(14));
    // Four bits of content, which the clone and match tests compare.
    ram->set_content(ZOL_BOOL_VECTOR(std::string_view("1011")));
}

TEST_F(RamBlock, CloneCopiesEveryFieldAndMatchesItsSource)
{
    // Width "0" for B under dual_port gives B no data terms, so the copy is checked for 8 and 0.
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram =
        block("ram", {{"operation_mode", "dual_port"}, {"port_a_data_width", "8"}, {"port_b_data_width", "0"}});
    fill(ram);
    GNX_KELT_NODE* node = nullptr;
    ram->clone_node(nullptr, &node, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(node);
    auto* copy = dynamic_cast<GNX_KELT_WYSIWYG_RAM_BLOCK*>(node);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_instance_name(), ram->get_instance_name());
    EXPECT_EQ(outputs_of(copy, 41), 8u);
    EXPECT_EQ(outputs_of(copy, 42), 0u);
    for (GNX_RAM_PORT_ENUM p : {A, B}) {
        EXPECT_EQ(copy->get_logical_name_id(p), ram->get_logical_name_id(p));
        EXPECT_EQ(copy->get_mif_filename(p), ram->get_mif_filename(p));
        EXPECT_TRUE(copy->get_ram_mode(p) == ram->get_ram_mode(p));
        EXPECT_EQ(copy->get_last_address(p), ram->get_last_address(p));
        EXPECT_EQ(copy->get_data_interleave_offset_in_bits(p), ram->get_data_interleave_offset_in_bits(p));
        EXPECT_EQ(copy->get_dont_power_optimize(p), ram->get_dont_power_optimize(p));
    }
    // The shared options keep fill's values 9, 13, 11 and 14.
    EXPECT_EQ(copy->get_enable_coherent_read(), 9u);
    EXPECT_EQ(copy->get_bist_ena(), 13u);
    EXPECT_EQ(copy->get_port_b_rdaddress_clear(), 11u);
    EXPECT_EQ(copy->get_safe_write_mode(), 14u);
    EXPECT_EQ(copy->get_content().to_bit_string(), "1011");
    // Matching holds in both directions between the source and its clone.
    EXPECT_TRUE(ram->match_basic_features(copy));
    EXPECT_TRUE(copy->match_basic_features(ram));
}

TEST_F(RamBlock, MatchIgnoresExactlyTheUnlistedFields)
{
    // field names the change, change alters one field of the right-hand block, and still_matches
    // says whether match_basic_features should still hold.
    struct CASE
    {
        const char* field;
        std::function<void(GNX_KELT_WYSIWYG_RAM_BLOCK*)> change;
        bool still_matches;
    };
    // The comparison leaves out the logical name id, the ECC encoder bypass, force to zero,
    // coherent read, both read-address clears and the optimization option. Changing any other
    // listed field breaks the match, including B's per-port fields and A's don't-power-optimize
    // text.
    const CASE cases[] = {
        {"logical name id", [](auto* r) { r->set_logical_name_id(99, A); }, true},
        {"ecc encoder bypass", [](auto* r) { r->set_enable_ecc_encoder_bypass(GNX_ENABLE_ECC_ENCODER_BYPASS_ENUM(0)); }, true},
        {"force to zero", [](auto* r) { r->set_enable_force_to_zero(GNX_ENABLE_FORCE_TO_ZERO_ENUM(0)); }, true},
        {"coherent read", [](auto* r) { r->set_enable_coherent_read(GNX_ENABLE_COHERENT_READ_ENUM(0)); }, true},
        {"read-address clear A", [](auto* r) { r->set_port_a_rdaddress_clear(GNX_PORT_A_RDADDRESS_CLEAR_ENUM(0)); }, true},
        {"read-address clear B", [](auto* r) { r->set_port_b_rdaddress_clear(GNX_PORT_B_RDADDRESS_CLEAR_ENUM(0)); }, true},
        {"optimization option", [](auto* r) { r->set_optimization_option(GNX_OPTIMIZATION_OPTION_ENUM(0)); }, true},
        {"bist", [](auto* r) { r->set_bist_ena(GNX_BIST_ENA_ENUM(0)); }, false},
        {"safe write", [](auto* r) { r->set_safe_write_mode(GNX_RAM_SAFE_WRITE_ENUM(0)); }, false},
        {"clock duty cycle", [](auto* r) { r->set_clock_duty_cycle_dependence(GNX_CLOCK_DUTY_CYCLE_DEPENDENCE_ENUM(0)); }, false},
        {"ecc pipeline", [](auto* r) { r->set_ecc_pipeline_stage_enabled(GNX_ECC_PIPELINE_STAGE_ENABLED_ENUM(0)); }, false},
        {"content", [](auto* r) { r->set_content(ZOL_BOOL_VECTOR(std::string_view("1010"))); }, false},
        {"ram mode B", [](auto* r) { r->set_ram_mode(GNX_RAM_FLAG_ENUM(88), B); }, false},
        {"memory file B", [](auto* r) { r->set_mif_filename("B.mif", B); }, false},
        {"logical depth B", [](auto* r) { r->set_logical_depth(0, B); }, false},
        {"logical width B", [](auto* r) { r->set_logical_width(0, B); }, false},
        {"address width B", [](auto* r) { r->set_address_width(0, B); }, false},
        {"address2 width B", [](auto* r) { r->set_address2_width(0, B); }, false},
        {"byte-enable width B", [](auto* r) { r->set_byte_enable_mask_width(0, B); }, false},
        {"first address B", [](auto* r) { r->set_first_address(0, B); }, false},
        {"last address B", [](auto* r) { r->set_last_address(0, B); }, false},
        {"first bit B", [](auto* r) { r->set_first_bit_number(0, B); }, false},
        {"data width B", [](auto* r) { r->set_data_width(3, B); }, false},
        {"interleave width B", [](auto* r) { r->set_data_interleave_width_in_bits(0, B); }, false},
        {"interleave offset B", [](auto* r) { r->set_data_interleave_offset_in_bits(0, B); }, false},
        {"don't power optimize A", [](auto* r) { r->set_dont_power_optimize("", A); }, false},
    };
    int n = 0;
    for (const CASE& c : cases) {
        // Each row builds its own pair under fresh names, so one row's change cannot reach the
        // next.
        GNX_KELT_WYSIWYG_RAM_BLOCK* left = block(("l" + std::to_string(n)).c_str());
        GNX_KELT_WYSIWYG_RAM_BLOCK* right = block(("r" + std::to_string(n++)).c_str());
        fill(left);
        fill(right);
        // The pair matches before the change, so a mismatch after it comes from that field alone.
        ASSERT_TRUE(left->match_basic_features(right)) << c.field;
        c.change(right);
        EXPECT_EQ(left->match_basic_features(right), c.still_matches) << c.field;
    }
    // An atom of the same type and kind that is not of this class does not match
    // (the base comparison alone would let it through).
    GNX_KELT_WYSIWYG* plain = loaded(63, {}, {});
    GNX_KELT_WYSIWYG_RAM_BLOCK* empty = adopt(new GNX_KELT_WYSIWYG_RAM_BLOCK());
    // The empty block gets the same kind and type as the plain atom, so only the class differs.
    empty->set_kelt_type_for_loading(GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK);
    empty->set_wysiwyg_type(AMBREL_RAM);
    // From the plain atom's side the two match; the block's own comparison rejects the plain atom.
    ASSERT_TRUE(plain->match_basic_features(empty));
    EXPECT_FALSE(empty->match_basic_features(plain));
}

// ---- content reload -------------------------------------------------------------------------

class RamBlockContent : public RamBlock
{
protected:
    // A block whose port A maps words 1..2, bits 2..5 of an 8-bit by 4-word
    // memory in the file ram.mif; port B maps words 0..3, bits 0..1.
    GNX_KELT_WYSIWYG_RAM_BLOCK* mapped()
    {
        GNX_KELT_WYSIWYG_RAM_BLOCK* ram = block("ram");
        ram->set_mif_filename("ram.mif", A);
        ram->set_mif_filename("other.mif", B);
        // The arrays are indexed by the port enum, so first[A] is 1 and first[B] is 0, as the
        // comment above lays out.
        const std::uint32_t first[] = {1, 0}, last[] = {2, 3}, bit[] = {2, 0}, width[] = {4, 2};
        for (GNX_RAM_PORT_ENUM p : {A, B}) {
            ram->set_first_address(first[p], p);
            ram->set_last_address(last[p], p);
            ram->set_first_bit_number(bit[p], p);
            ram->set_data_width(width[p], p);
            ram->set_logical_depth(4, p);
            ram->set_logical_width(8, p);
        }
        // Interleave settings go on A only; the port-B-only test still expects 3 and 1.
        ram->set_data_interleave_width_in_bits(3, A);
        ram->set_data_interleave_offset_in_bits(1, A);
        ram->set_ram_mode(GNX_RAM_FLAG_1, A);
        // A preset two-bit content, which the failure cases check is left in place.
        ram->set_content(ZOL_BOOL_VECTOR(std::string_view("11")));
        return ram;
    }
    // A reconfig record for the file in this test's directory, with null as its third argument.
    GNX_RECONFIG_INFO record(const char* file) { return GNX_RECONFIG_INFO(file, dir.string(), nullptr); }
};

// Words 0x81, 0x24, 0x18, 0x02: in bit-plane order, port A's slice (words
// 1..2, bits 2..5) is j * 2 + (a - 1) -> bit 2 + j of word a.
constexpr const char* WORDS_MIF =
    "WIDTH=8;\nDEPTH=4;\nADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\nCONTENT BEGIN\n0 : 81;\n1 : 24;\n2 : 18;\n3 : 02;\nEND;\n";
// Loaded in the same loop as WORDS_MIF and expected to give exactly the same content.
constexpr const char* WORDS_HEX = ":04000000812418023D\n:00000001FF\n";

TEST_F(RamBlockContent, ReloadsItsSliceOfPortAsFileBitForBit)
{
    // Each file gets a fresh block, whose port A file name is then set to the file just written.
    for (const char* file : {"ram.mif", "ram.hex"}) {
        write(file, std::string(file) == "ram.mif" ? WORDS_MIF : WORDS_HEX);
        GNX_KELT_WYSIWYG_RAM_BLOCK* ram = mapped();
        ram->set_mif_filename(file, A);
        GNX_RECONFIG_INFO info = record(file);
        // A reload returns true and marks the record as used by this node.
        ASSERT_TRUE(ram->on_reconfig(&info)) << file;
        EXPECT_EQ(info.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
        // j=0: word1 bit2=1, word2 bit2=0; j=1: 0,1; j=2: 0,1; j=3: 1,0 (highest index first).
        EXPECT_EQ(ram->get_content().to_bit_string(), "01101001") << file;
        // The recorded call shows the block passing the record's directory and its own port A
        // slice and sizes, with null iname and no error text.
        const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
        EXPECT_EQ(call.project_dir, dir.string());
        EXPECT_EQ(call.file_name, file);
        EXPECT_EQ(std::tie(call.first_address, call.last_address, call.first_bit_number, call.logical_depth,
                           call.logical_width, call.data_width),
                  std::make_tuple(1u, 2u, 2u, 4u, 8u, 4u));
        EXPECT_EQ(std::tie(call.interleave_width, call.interleave_offset, call.interleaved, call.flag),
                  std::make_tuple(3u, 1u, true, false));
        EXPECT_EQ(call.iname, nullptr);
        EXPECT_FALSE(call.error_text_given);
    }
}

TEST_F(RamBlockContent, PortBOnlyModeUsesPortBsSliceWithPortAsFileAndInterleave)
{
    write("ram.mif", WORDS_MIF);
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = mapped();
    // Mode bit 117 alone makes the block take port B's slice, while it still reads port A's file
    // and interleave settings. Traced, word 3's bit 1 (0x02) leads the string and word 0's bit 0
    // (0x81) ends it.
    ram->set_mode(117);
    GNX_RECONFIG_INFO info = record("ram.mif");
    ASSERT_TRUE(ram->on_reconfig(&info));
    const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
    EXPECT_EQ(std::tie(call.first_address, call.last_address, call.first_bit_number, call.data_width),
              std::make_tuple(0u, 3u, 0u, 2u));
    EXPECT_EQ(std::tie(call.interleave_width, call.interleave_offset, call.interleaved),
              std::make_tuple(3u, 1u, true));
    // Bits 0 and 1 of words 0..3 (0x81, 0x24, 0x18, 0x02), plane by plane.
    EXPECT_EQ(ram->get_content().to_bit_string(), "1000" "0001");

    // Bit 116 set as well: port A again.
    ram->set_mode(116);
    ASSERT_TRUE(ram->on_reconfig(&info));
    // With both bits set, the slice starts at A's first address, 1, again.
    EXPECT_EQ(gnx_set_ram_content_last_call().first_address, 1u);
}

TEST_F(RamBlockContent, OtherRecordsAndFailedLoadsKeepTheContent)
{
    write("ram.mif", WORDS_MIF);
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = mapped();

    GNX_RECONFIG_INFO other = record("other.mif");  // port B's file: only port A's counts
    EXPECT_FALSE(ram->on_reconfig(&other));
    EXPECT_EQ(other.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);

    // A record whose leading field is 1 is refused and marked ILLEGAL_MIF_USAGE.
    GNX_RECONFIG_INFO other_kind = record("ram.mif");
    other_kind.set_leading_field(1);
    EXPECT_FALSE(ram->on_reconfig(&other_kind));
    EXPECT_EQ(other_kind.get_mif_file_usage(), GNX_RECONFIG_INFO::ILLEGAL_MIF_USAGE);

    // Forces the loader to fail: the record is still marked used by the node, but on_reconfig
    // returns false. The flag is cleared right after, so the size check below meets a loader that
    // would succeed.
    gnx_set_ram_content_fail_for_tests(true);
    GNX_RECONFIG_INFO failing = record("ram.mif");
    EXPECT_FALSE(ram->on_reconfig(&failing));
    EXPECT_EQ(failing.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    gnx_set_ram_content_fail_for_tests(false);

    // A slice too large for a bit vector fails as a failed load does, without loading.
    ram->set_last_address(0x7FFFFFFF, A);
    ram->set_first_address(0, A);
    // Words 0 through 0x7FFFFFFF at width 4 are 2^31 * 4 = 2^33 bits. The block gives up before
    // calling the loader, so the call count is unchanged and the content stays "11".
    const std::uint64_t calls = gnx_set_ram_content_call_count();
    GNX_RECONFIG_INFO huge = record("ram.mif");
    EXPECT_FALSE(ram->on_reconfig(&huge));
    EXPECT_EQ(huge.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);
    EXPECT_EQ(ram->get_content().to_bit_string(), "11");

    // A last address below the first stops on an internal error rather than returning false.
    ram->set_first_address(3, A);
    ram->set_last_address(2, A);
    GNX_RECONFIG_INFO reversed = record("ram.mif");
    EXPECT_INTERNAL_ERROR_TEXT(ram->on_reconfig(&reversed),
                               "get_last_address(physical_port) >= get_first_address(physical_port)");
}

// ---- fix-up ---------------------------------------------------------------------------------------

TEST_F(RamBlock, FixUpTrimsEachPortToItsWidth)
{
    // Three 83s, two 95s, two 173s, one 174, and four each of 109 and 110, all tied to VCC.
    const std::vector<int> ports = {83, 83, 83, 95, 95, 173, 173, 174, 109, 109, 109, 109, 110, 110, 110, 110};
    for (bool flag4 : {false, true}) {
        GNX_KELT_WYSIWYG_RAM_BLOCK* ram = block(flag4 ? "ram4" : "ram");
        for (int port : ports) {
            GNX_KELT_ITERM* in = ram->insert_unordered_fanin_term(ram->create_input_term(DB_INPUT_PORT_TYPE(port)));
            in->set_vcc();
        }
        // With these widths, do_fix_up leaves two 83s, one 95, one 173, the single 174, two 109s
        // and three 110s; with GNX_RAM_FLAG_4 on port A, only two 110s stay.
        ram->set_data_width(2, A);
        ram->set_data_width(1, B);
        ram->set_byte_enable_mask_width(1, A);
        ram->set_byte_enable_mask_width(2, B);
        ram->set_address_width(2, A);
        ram->set_address_width(3, B);
        if (flag4) ram->set_ram_mode(GNX_RAM_FLAG_4, A);
        // The first pass removes terms and returns true; a second pass finds nothing to remove and
        // returns false.
        EXPECT_TRUE(ram->do_fix_up());
        EXPECT_EQ(inputs_of(ram, 83), 2u);
        EXPECT_EQ(inputs_of(ram, 95), 1u);
        EXPECT_EQ(inputs_of(ram, 173), 1u);
        EXPECT_EQ(inputs_of(ram, 174), 1u);
        EXPECT_EQ(inputs_of(ram, 109), 2u);
        EXPECT_EQ(inputs_of(ram, 110), flag4 ? 2u : 3u);
        EXPECT_FALSE(ram->do_fix_up());
    }
    EXPECT_EQ(gnx_test::count_messages(14312), 0u);  // constants only
}

TEST_F(RamBlock, NetlistFixUpPassesOverOtherNodesOfTheKind)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = block("ram");
    ram->insert_unordered_fanin_term(ram->create_input_term(DB_INPUT_PORT_TYPE(83)))->set_vcc();
    // Atom 43 has the RAM block kind but not this class, so the netlist pass meets a node of the
    // kind that it passes over.
    GNX_KELT_WYSIWYG* tovrenv_ram = atom(43);  // kind 13, plain atom class
    ASSERT_EQ(tovrenv_ram->get_kelt_type(), GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK);
    GNX_KELT_NETLIST netlist;
    netlist.add_node(tovrenv_ram);
    netlist.add_node(ram);
    // The block has no data widths, so its one 83 input is removed; the second run finds nothing
    // and returns false.
    EXPECT_TRUE(gnx_kelt_ram_block_fix_up(&netlist));
    EXPECT_EQ(inputs_of(ram, 83), 0u);
    EXPECT_FALSE(gnx_kelt_ram_block_fix_up(&netlist));
    // A null netlist is an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_ram_block_fix_up(nullptr), "netlist != 0");
}

TEST_F(RamBlock, VisitorsSeeABlockNotAPlainAtom)
{
    struct VISITOR : GNX_KELT_VISITOR
    {
// Every pure visit in the list gets an override that records its suffix, so any visit other than
// the block's would show up in seen.
#define PURE_VISIT(CLASS, SUFFIX) \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { seen.push_back(#SUFFIX); }
        GNX_KELT_VISITOR_PURE_LIST(PURE_VISIT)
#undef PURE_VISIT
        void visit_gnx_kelt_wysiwyg_ram_block(GNX_KELT_WYSIWYG_RAM_BLOCK*) override { seen.push_back("ram block"); }
        std::vector<std::string> seen;
    } visitor;
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram = block("ram");
    ram->accept_visitor(&visitor);
    // accept_visitor makes exactly one call, to the block's own visit.
    EXPECT_EQ(visitor.seen, std::vector<std::string>{"ram block"});
    EXPECT_INTERNAL_ERROR_TEXT(ram->accept_visitor(nullptr), "visitor != 0");
}

}  // namespace
