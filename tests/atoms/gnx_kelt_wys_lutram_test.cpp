// The LUTRAM atom: data width from the instance option, outputs, cloning and
// comparison, the sweep of disabled writes, content reload.

#include "gnx_atom_fixture.h"
#include "gnx_netlist_check.h"
#include "gnx_test_messages.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lutram_atom_test {

namespace fs = std::filesystem;

// LUTRAM wysiwyg type. DATA_OUT is the data output port type used in the port map set in SetUp.
constexpr GNX_WYSIWYG_TYPE LUTRAM_TYPE = GNX_WYSIWYG_TYPE(62);
constexpr int DATA_OUT = 3;
// Where the interface places the created write controls.
constexpr unsigned PORT_7_POSITION = 8;
constexpr unsigned PORT_8_POSITION = 9;

// Fixture for LUTRAM atoms. It also owns a temporary directory where the reload tests write memory
// files; TearDown removes the directory.
class Lutram : public AtomFixture
{
protected:
    void SetUp() override
    {
        define("ambrel_lutram", 0, 0);
        // Input port 7 with width 1 and the DATA_OUT output with width 8. The width test shows an
        // option of 8 is accepted and 9 gives 0, so this row bounds the data width.
        WYS_INFO::set_port_map(LUTRAM_TYPE, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(7), 1),
                                             WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(DATA_OUT), 8)});
        // Debug level 3 for GNX_KELT, so the constructor's "LUTRAM data width = N" message is
        // recorded for the width test to read.
        msg_debug_set_level("GNX_KELT", 3);
        // mkdtemp rewrites the XXXXXX in place, hence the writable std::string buffer passed
        // through data(). dir then names the created directory.
        std::string pattern = (fs::temp_directory_path() / "gnx_lutram_XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        // The directory goes before the base TearDown.
        fs::remove_all(dir);
        AtomFixture::TearDown();
    }

    // A LUTRAM of top|<leaf>, with the data-width option when given.
    GNX_KELT_WYSIWYG_LUTRAM* lutram(const char* leaf, const char* width = "4")
    {
        HDB_INSTANCE_NAME* iname = name((std::string("top|") + leaf).c_str());
        // The option is set before construction because the constructor reads the data width from
        // it. A null width sets no option, which gives width 0 and no outputs.
        if (width != nullptr) iname->set_option(WYS_LUTRAM_DATA_WIDTH, width);
        return adopt(new GNX_KELT_WYSIWYG_LUTRAM(iname, LUTRAM_TYPE));
    }
    // Every field set to a value other than its default.
    static void fill(GNX_KELT_WYSIWYG_LUTRAM* l)
    {
        l->set_logical_name_id(77);
        l->set_mif_filename("l.mif");
        l->set_ram_mode(GNX_RAM_FLAGS{GNX_RAM_FLAG_ENUM(5)});
        l->set_logical_depth(16);
        l->set_logical_width(8);
        l->set_address_width(4);
        l->set_byte_enable_mask_width(2);
        l->set_first_address(1);
        l->set_last_address(2);
        l->set_first_bit_number(3);
        // Four content bits. The match test replaces them with another 4-bit value and with a
        // 5-bit value, and expects each to differ.
        l->set_content(ZOL_BOOL_VECTOR(std::string_view("0110")));
    }
    // Counts output terms of one port type, skipping null slots, to compare against the data
    // width.
    static unsigned outputs_of(const GNX_KELT_NODE* node, int port)
    {
        unsigned n = 0;
        for (const GNX_KELT_OTERM* o : node->coterms())
            if (o != nullptr && int(o->get_port_type()) == port) ++n;
        return n;
    }
    static GNX_KELT_ITERM* add_input(GNX_KELT_WYSIWYG* atom, int port)
    {
        return atom->insert_unordered_fanin_term(atom->create_input_term(DB_INPUT_PORT_TYPE(port)));
    }
    // Writes text to dir/file in binary mode, so the memory file is read back exactly as written.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file, std::ios::binary) << text; }
    // Builds a reconfiguration request for file, resolved in the fixture's directory.
    GNX_RECONFIG_INFO record(const char* file) { return GNX_RECONFIG_INFO(file, dir.string(), nullptr); }

    fs::path dir;
};

// ---- construction ------------------------------------------------------------------------

TEST_F(Lutram, DataWidthComesFromTheOptionWithinThePortMap)
{
    struct CASE
    {
        const char* option;  // null: no option
        std::uint32_t width;
    };
    // 4 and 8 fit the port map. 9 exceeds the width of 8 and gives 0. A negative value, no option,
    // non-numeric text and a value too large for an integer also give 0.
    const CASE cases[] = {{"4", 4}, {"8", 8}, {"9", 0}, {"-3", 0}, {nullptr, 0}, {"wide", 0}, {"99999999999", 0}};
    int n = 0;
    for (const CASE& c : cases) {
        const std::string what = c.option ? c.option : "(none)";
        msg_debug_clear();
        GNX_KELT_WYSIWYG_LUTRAM* l = lutram(("w" + std::to_string(n++)).c_str(), c.option);
        EXPECT_EQ(l->get_data_width(), c.width) << what;
        // One DATA_OUT term per data bit, and these are the atom's only outputs: width 0 means no
        // outputs.
        EXPECT_EQ(outputs_of(l, DATA_OUT), c.width) << what;
        EXPECT_EQ(l->get_output_count(), c.width) << what;
        // Exactly one debug message, even when the width is 0.
        EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
                  std::vector<std::string>{"LUTRAM data width = " + std::to_string(c.width)})
            << what;
    }
    // The default constructor reads no option, so the width is 0 and there are no outputs.
    GNX_KELT_WYSIWYG_LUTRAM loaded_lutram;
    EXPECT_EQ(loaded_lutram.get_data_width(), 0u);
    EXPECT_EQ(loaded_lutram.get_output_count(), 0u);
}

TEST_F(Lutram, EveryPortAnswersTheDataWidthAndTheFirstDataOutputIsPreferred)
{
    GNX_KELT_WYSIWYG_LUTRAM* l = lutram("l", "3");
    // Every port asked answers the data width, not only DATA_OUT. After set_data_width(6), port 12
    // answers 6.
    for (int port : {DATA_OUT, 0, 12, 41}) EXPECT_EQ(l->get_output_port_width(DB_OUTPUT_PORT_TYPE(port)), 3) << port;
    l->set_data_width(6);
    EXPECT_EQ(l->get_output_port_width(DB_OUTPUT_PORT_TYPE(12)), 6);
    // The preferred output is the first DATA_OUT term. A LUTRAM without the option has no outputs
    // and so no preferred one.
    EXPECT_EQ(l->get_preferred_oterm(), l->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(DATA_OUT), 0));
    EXPECT_NE(l->get_preferred_oterm(), nullptr);
    EXPECT_EQ(lutram("none", nullptr)->get_preferred_oterm(), nullptr);
    EXPECT_FALSE(l->is_input() || l->is_output() || l->is_bidir());
}

TEST_F(Lutram, LogicalNameAndRamFlags)
{
    GNX_KELT_WYSIWYG_LUTRAM* l = lutram("l");
    std::string buffer;
    // Before a logical name is set, asking for its string raises the internal error shown.
    EXPECT_INTERNAL_ERROR_TEXT(l->get_logical_name_str(buffer), "iname != 0");
    l->set_logical_name(name("top|mem"));
    EXPECT_EQ(l->get_logical_name_id(), name("top|mem")->get_id());
    EXPECT_EQ(l->get_logical_name(), name("top|mem"));
    EXPECT_EQ(l->get_logical_name_str(buffer), "top|mem");

    const GNX_RAM_FLAGS flags{GNX_RAM_FLAG_ENUM(2), GNX_RAM_FLAG_ENUM(60)};
    l->set_ram_mode(flags);
    // With flags 2 and 60 set, asking about 60 alone is true.
    EXPECT_TRUE(l->ram_mode_is(GNX_RAM_FLAG_ENUM(60)));
    l->clear_ram_mode(GNX_RAM_FLAGS{GNX_RAM_FLAG_ENUM(2)});
    EXPECT_FALSE(l->ram_mode_is(GNX_RAM_FLAG_ENUM(2)));
    // Only flag 60 of the pair remains, and the set form of ram_mode_is still answers true.
    EXPECT_TRUE(l->ram_mode_is(flags));
    // copy_ram_mode replaces the whole mode, so after it the pair test is false.
    l->copy_ram_mode(GNX_RAM_FLAGS{GNX_RAM_FLAG_ENUM(1)});
    EXPECT_FALSE(l->ram_mode_is(flags));
    GNX_RAM_FLAGS short_set;
    // A flag set resized to 3 differs in size from the atom's set, and the comparison asserts
    // equal sizes.
    short_set.resize(3);
    EXPECT_INTERNAL_ERROR_TEXT(l->ram_mode_is(short_set), "size() == rhs.size()");
}

// ---- cloning and comparison ----------------------------------------------------------------

TEST_F(Lutram, CloneKeepsEveryFieldAndTheOutputs)
{
    GNX_KELT_WYSIWYG_LUTRAM* l = lutram("l", "4");
    fill(l);
    GNX_KELT_NODE* node = nullptr;
    l->clone_node(nullptr, &node, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(node);
    GNX_KELT_WYSIWYG_LUTRAM* copy = node->cast_to_wysiwyg_lutram();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_instance_name(), l->get_instance_name());
    EXPECT_EQ(outputs_of(copy, DATA_OUT), 4u);
    EXPECT_EQ(copy->get_logical_name_id(), 77u);
    EXPECT_EQ(copy->get_mif_filename(), "l.mif");
    EXPECT_TRUE(copy->get_ram_mode() == l->get_ram_mode());
    // The expected values follow the getter order: depth 16, width 8, address width 4, byte enable
    // 2, first address 1, last 2 and first bit 3 come from fill; data width 4 comes from the
    // option.
    EXPECT_EQ(std::vector<std::uint32_t>({copy->get_logical_depth(), copy->get_logical_width(),
                                          copy->get_address_width(), copy->get_byte_enable_mask_width(),
                                          copy->get_first_address(), copy->get_last_address(),
                                          copy->get_first_bit_number(), copy->get_data_width()}),
              (std::vector<std::uint32_t>{16, 8, 4, 2, 1, 2, 3, 4}));
    EXPECT_EQ(copy->get_content().to_bit_string(), "0110");
    // The comparison holds in both directions.
    EXPECT_TRUE(l->match_basic_features(copy));
    EXPECT_TRUE(copy->match_basic_features(l));
}

TEST_F(Lutram, MatchComparesLutramFieldsButNotTheLogicalName)
{
    struct CASE
    {
        const char* field;
        std::function<void(GNX_KELT_WYSIWYG_LUTRAM*)> change;
        bool still_matches;
    };
    // Each case changes one field on the right-hand atom only. The logical name id and the lut
    // mask leave the match intact; every other LUTRAM field breaks it.
    const CASE cases[] = {
        {"logical name id", [](auto* l) { l->set_logical_name_id(5); }, true},
        {"lut mask (the atom's comparison is not run)", [](auto* l) { l->set_lut_mask(3); }, true},
        {"memory file", [](auto* l) { l->set_mif_filename("other.mif"); }, false},
        {"content", [](auto* l) { l->set_content(ZOL_BOOL_VECTOR(std::string_view("0111"))); }, false},
        {"content size", [](auto* l) { l->set_content(ZOL_BOOL_VECTOR(std::string_view("00110"))); }, false},
        {"depth", [](auto* l) { l->set_logical_depth(1); }, false},
        {"width", [](auto* l) { l->set_logical_width(1); }, false},
        {"address width", [](auto* l) { l->set_address_width(1); }, false},
        {"byte enable", [](auto* l) { l->set_byte_enable_mask_width(1); }, false},
        {"first address", [](auto* l) { l->set_first_address(0); }, false},
        {"last address", [](auto* l) { l->set_last_address(9); }, false},
        {"first bit", [](auto* l) { l->set_first_bit_number(0); }, false},
        {"data width", [](auto* l) { l->set_data_width(1); }, false},
        {"ram mode", [](auto* l) { l->set_ram_mode(GNX_RAM_FLAGS{GNX_RAM_FLAG_ENUM(6)}); }, false},
    };
    int n = 0;
    for (const CASE& c : cases) {
        // The left and right atoms take leaves l<n> and r<n> with the same n, and n advances once
        // per case.
        GNX_KELT_WYSIWYG_LUTRAM* left = lutram(("l" + std::to_string(n)).c_str());
        GNX_KELT_WYSIWYG_LUTRAM* right = lutram(("r" + std::to_string(n++)).c_str());
        fill(left);
        fill(right);
        // Precondition: the two filled atoms match before the change, so a later mismatch comes
        // from that one field.
        ASSERT_TRUE(left->match_basic_features(right)) << c.field;
        c.change(right);
        EXPECT_EQ(left->match_basic_features(right), c.still_matches) << c.field;
    }
    // An atom of the same kind and type that is no LUTRAM has none of these fields.
    GNX_KELT_WYSIWYG_LUTRAM* l = lutram("plain_cmp");
    // A plain atom of type 62 has the same kelt type and ordered input count, yet is no LUTRAM, so
    // it cannot match; nor can null.
    GNX_KELT_WYSIWYG* plain = atom(62);
    ASSERT_EQ(plain->get_kelt_type(), l->get_kelt_type());
    ASSERT_EQ(plain->get_ordered_input_count(), l->get_ordered_input_count());
    EXPECT_EQ(static_cast<GNX_KELT_NODE*>(plain)->cast_to_wysiwyg_lutram(), nullptr);
    EXPECT_FALSE(l->match_basic_features(plain));
    EXPECT_FALSE(l->match_basic_features(nullptr));
}

// ---- the sweep of disabled writes ----------------------------------------------------------

TEST_F(Lutram, SweepMakesALutramWithDisabledWritesReadOnly)
{
    GNX_TEST_ATOM_INTERFACE interface;
    // Every slot holds port 1 except slots 8 and 9, which hold ports 7 and 8. Port 7 and 8 terms
    // created by the sweep land in those slots.
    std::vector<DB_INPUT_PORT_TYPE> positions(PORT_8_POSITION + 1, DB_INPUT_PORT_TYPE(1));
    positions[PORT_7_POSITION] = DB_INPUT_PORT_TYPE(7);
    positions[PORT_8_POSITION] = DB_INPUT_PORT_TYPE(8);
    interface.set_input_ports(LUTRAM_TYPE, positions);
    // Loaded atom whose first output is the source for DRIVEN inputs.
    GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9});

    enum TIE { ABSENT, GND, VCC, DRIVEN };
    struct CASE
    {
        const char* what;
        TIE port7, port8, port537;
        bool disabled;
    };
    // A grounded port 537, 7 or 8 disables writes. Vcc, driven or absent ports do not.
    const CASE cases[] = {
        {"537 grounded, 7 and 8 missing", ABSENT, ABSENT, GND, true},
        {"7 grounded", GND, VCC, DRIVEN, true},
        {"8 grounded, 7 missing", ABSENT, GND, ABSENT, true},
        {"8 grounded, 7 driven", DRIVEN, GND, VCC, true},
        {"none grounded", VCC, VCC, DRIVEN, false},
        {"none present", ABSENT, ABSENT, ABSENT, false},
        {"driven only", DRIVEN, DRIVEN, DRIVEN, false},
    };
    int n = 0;
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_LUTRAM* l = lutram(("s" + std::to_string(n++)).c_str(), nullptr);
        // Byte enable width 3, so its reset to 0 in the disabled cases can be seen.
        l->set_byte_enable_mask_width(3);
        const auto make = [&](int port, TIE tie) -> GNX_KELT_ITERM* {
            if (tie == ABSENT) return nullptr;
            GNX_KELT_ITERM* in = add_input(l, port);
            if (tie == GND) in->set_gnd();
            if (tie == VCC) in->set_vcc();
            if (tie == DRIVEN) in->insert_fanin(driver->get_output_term(0));
            return in;
        };
        // The write data (37) and write address (20) terms are freed only when writes are
        // disabled. Otherwise they keep their driver and vcc.
        GNX_KELT_ITERM* write_data = make(37, DRIVEN);
        GNX_KELT_ITERM* write_address = make(20, VCC);
        GNX_KELT_ITERM* unused_20 = add_input(l, 20);  // floating: not in use, left as it is
        // The read address must keep its driver in every case.
        GNX_KELT_ITERM* read_address = make(21, DRIVEN);
        GNX_KELT_ITERM* in537 = make(537, c.port537);
        make(7, c.port7);
        make(8, c.port8);
        const unsigned inputs = l->get_input_count();

        // The sweep reports a change exactly in the disabled cases.
        EXPECT_EQ(l->mls_sweep(false), c.disabled) << c.what;
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(read_address->get_source(), driver->get_output_term(0)) << c.what;
        // The floating port-20 term stays unconnected in every case.
        EXPECT_FALSE(unused_20->is_connected()) << c.what;
        // Not disabled: byte enable width, input count and the write ties are all unchanged.
        if (!c.disabled) {
            EXPECT_EQ(l->get_byte_enable_mask_width(), 3u) << c.what;
            EXPECT_EQ(l->get_input_count(), inputs) << c.what;
            EXPECT_EQ(write_data->get_source(), driver->get_output_term(0)) << c.what;
            EXPECT_TRUE(write_address->is_vcc()) << c.what;
            continue;
        }
        // Disabled: the byte enable width drops to 0 and the 37, 20 and 537 terms lose their
        // sources.
        EXPECT_EQ(l->get_byte_enable_mask_width(), 0u) << c.what;
        for (GNX_KELT_ITERM* released : {write_data, write_address, in537}) {
            if (released == nullptr) continue;
            EXPECT_FALSE(released->is_connected()) << c.what;
            EXPECT_EQ(released->get_source(), nullptr) << c.what;
        }
        // Afterwards port 7 is grounded and port 8 is tied high, whatever they were. In the "8
        // grounded, 7 driven" case, driven port 7 becomes ground and grounded port 8 becomes vcc.
        GNX_KELT_ITERM* port7 = l->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 0);
        GNX_KELT_ITERM* port8 = l->get_iterm_by_type(DB_INPUT_PORT_TYPE(8), 0);
        ASSERT_NE(port7, nullptr) << c.what;
        ASSERT_NE(port8, nullptr) << c.what;
        EXPECT_TRUE(port7->is_gnd()) << c.what;
        EXPECT_TRUE(port8->is_vcc()) << c.what;
        // A port the sweep had to create sits at the position the interface gives it.
        if (c.port7 == ABSENT) {
            EXPECT_EQ(l->get_input_term(PORT_7_POSITION), port7) << c.what;
        }
        if (c.port8 == ABSENT) {
            EXPECT_EQ(l->get_input_term(PORT_8_POSITION), port8) << c.what;
        }
        // Once read-only, a second sweep has nothing left to do.
        EXPECT_FALSE(l->mls_sweep(false)) << c.what;
    }
}

TEST_F(Lutram, SweepWithoutDisabledWritesGivesTheAtomsResultAlone)
{
    // No write control is grounded, so the read-only step does not apply. The true result comes
    // only from moving the output inversion to its sink, and port 37 and the byte enable width
    // stay as they were.
    GNX_KELT_WYSIWYG_LUTRAM* l = lutram("l", "1");
    add_input(l, 7)->set_vcc();
    add_input(l, 37)->set_vcc();
    l->set_byte_enable_mask_width(2);
    GNX_KELT_OTERM* out = l->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(DATA_OUT), 0);
    GNX_KELT_ITERM* sink = fanout_of(out);
    out->set_invert();
    EXPECT_TRUE(l->mls_sweep(false));  // the atom's step moved the inversion
    EXPECT_TRUE(sink->is_inverted());
    EXPECT_TRUE(l->get_iterm_by_type(DB_INPUT_PORT_TYPE(37), 0)->is_vcc());
    EXPECT_EQ(l->get_byte_enable_mask_width(), 2u);
    EXPECT_FALSE(l->mls_sweep(false));
}

TEST_F(Lutram, CreatingAWriteControlNeedsTheAtomInterface)
{
    // A grounded port 537 calls for creating ports 7 and 8. This test sets up no atom interface,
    // so the sweep raises the internal error shown.
    GNX_KELT_WYSIWYG_LUTRAM* l = lutram("l", nullptr);
    add_input(l, 537)->set_gnd();
    EXPECT_INTERNAL_ERROR_TEXT(l->mls_sweep(false), "interface != 0");
}

// ---- content reload ---------------------------------------------------------------------------

// 4 words by 4 bits: 0x5, 0x4, 0x0, 0xF.
constexpr const char* LUTRAM_MIF =
    "WIDTH=4;\nDEPTH=4;\nADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\nCONTENT BEGIN\n0 : 5;\n1 : 4;\n2 : 0;\n3 : F;\nEND;\n";

TEST_F(Lutram, ReloadsItsBitsOfItsAddresses)
{
    write("l.mif", LUTRAM_MIF);
    // Width option 2. Depth 4 and width 4 describe the whole memory, addresses 1 to 2 and first
    // bit 1 pick this atom's slice, and the data width sets the bits per address.
    GNX_KELT_WYSIWYG_LUTRAM* l = lutram("l", "2");
    l->set_mif_filename("l.mif");
    l->set_logical_depth(4);
    l->set_logical_width(4);
    l->set_first_address(1);
    l->set_last_address(2);
    l->set_first_bit_number(1);
    l->set_ram_mode(GNX_RAM_FLAGS{GNX_RAM_FLAG_1});  // not handed on
    // The request names the same file as the atom, so the atom claims it and reports
    // MIF_USED_BY_NODE.
    GNX_RECONFIG_INFO info = record("l.mif");
    ASSERT_TRUE(l->on_reconfig(&info));
    EXPECT_EQ(info.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    // Bit planes: bit 1 of words 1, 2 (0, 0), then bit 2 of words 1, 2 (1, 0); highest index first.
    EXPECT_EQ(l->get_content().to_bit_string(), "0100");
    // The last loader call carries the atom's range, first bit, logical sizes and data width, with
    // interleave width and offset of 1 and no interleaving.
    const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
    EXPECT_EQ(std::tie(call.first_address, call.last_address, call.first_bit_number, call.logical_depth,
                       call.logical_width, call.data_width, call.interleave_width, call.interleave_offset),
              std::make_tuple(1u, 2u, 1u, 4u, 4u, 2u, 1u, 1u));
    EXPECT_FALSE(call.interleaved);
    EXPECT_FALSE(call.flag);
    EXPECT_FALSE(call.error_text_given);

    // Helper for refused requests: on_reconfig returns false, the given usage is reported, and the
    // content stays at "0100" from the load above.
    const auto keeps = [&](GNX_RECONFIG_INFO request, std::int32_t usage, const char* what) {
        EXPECT_FALSE(l->on_reconfig(&request)) << what;
        EXPECT_EQ(request.get_mif_file_usage(), usage) << what;
        EXPECT_EQ(l->get_content().to_bit_string(), "0100") << what;
    };
    keeps(record("other.mif"), GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE, "another file");
    GNX_RECONFIG_INFO other_kind = record("l.mif");
    // A nonzero leading field makes the request one the atom reports as illegal usage.
    other_kind.set_leading_field(1);
    keeps(other_kind, GNX_RECONFIG_INFO::ILLEGAL_MIF_USAGE, "another kind of request");
    // A forced loader failure still reports the file as used by the node, but the content is kept.
    gnx_set_ram_content_fail_for_tests(true);
    keeps(record("l.mif"), GNX_RECONFIG_INFO::MIF_USED_BY_NODE, "failed load");
    gnx_set_ram_content_fail_for_tests(false);
    // (2^31 + 1) addresses by 2 bits: more than a bit vector holds, refused before loading.
    l->set_first_address(0);
    l->set_last_address(0x80000000u);
    // Call count taken here. It stays unchanged after both refused requests below, showing the
    // loader is never reached.
    const std::uint64_t calls = gnx_set_ram_content_call_count();
    keeps(record("l.mif"), GNX_RECONFIG_INFO::MIF_USED_BY_NODE, "too large");
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);

    // A range ending before it begins (a caller's or a file's): nothing read.
    l->set_first_address(2);
    l->set_last_address(1);
    keeps(record("l.mif"), GNX_RECONFIG_INFO::MIF_USED_BY_NODE, "inverted range");
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);
}

TEST_F(Lutram, VisitorSeesALutram)
{
    // Records only the LUTRAM visit as "lutram", and pure-list visits under their suffix, so any
    // extra or wrong visit would show up.
    struct VISITOR : GNX_KELT_VISITOR
    {
#define LUTRAM_PURE_VISIT(CLASS, SUFFIX) \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { seen.push_back(#SUFFIX); }
        GNX_KELT_VISITOR_PURE_LIST(LUTRAM_PURE_VISIT)
#undef LUTRAM_PURE_VISIT
        void visit_gnx_kelt_wysiwyg_lutram(GNX_KELT_WYSIWYG_LUTRAM*) override { seen.push_back("lutram"); }
        std::vector<std::string> seen;
    } visitor;
    GNX_KELT_WYSIWYG_LUTRAM* l = lutram("l");
    l->accept_visitor(&visitor);
    EXPECT_EQ(visitor.seen, std::vector<std::string>{"lutram"});
    // A null visitor raises the internal error shown.
    EXPECT_INTERNAL_ERROR_TEXT(l->accept_visitor(nullptr), "visitor != NULL");
}

}  // namespace lutram_atom_test
