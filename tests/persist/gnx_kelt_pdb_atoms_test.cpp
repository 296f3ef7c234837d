// Stored fields of the atom part, the RAM block, the parameter-holding atom
// with its store, and the dynamic atom with its property table (including
// damaged tables).

#include "gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_kelt_pdb_property_table.h"
#include "gnx_kelt_pdb_stl_sys.h"
#include "gnx_kelt_wys_sys.h"
#include "gnx_test_support.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_atominfo/wys_info.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <typeinfo>

// Named as well, so that batched compilation keeps the helpers apart.
namespace atom_stored_field_tests {

using namespace gnx_pdb_test;

namespace {

const PDB_THUNK_INFO* const NODE = &GNX_KELT_NODE::s_thunk;

GNX_KELT_WYSIWYG* changed_atom(std::uint16_t flags)
{
    auto* atom = new GNX_KELT_WYSIWYG;
    atom->set_flag_word(flags);
    atom->set_lut_mask(0xFEDCBA9876543210ull);
    atom->set_mode(3);
    atom->set_mode(191);
    atom->set_unordered_block_sizes({4, -1, 7});
    atom->set_wysiwyg_type(GNX_WYSIWYG_TYPE(63));
    atom->set_sweep_level(2);  // not stored
    return atom;
}

GNX_KELT_WYSIWYG_RAM_BLOCK* changed_ram_block()
{
    auto* block = new GNX_KELT_WYSIWYG_RAM_BLOCK;
    const GNX_RAM_PORT_ENUM ports[2] = {GNX_RAM_PORT_A, GNX_RAM_PORT_B};
    for (std::uint32_t i = 0; i < 2; ++i) {
        const GNX_RAM_PORT_ENUM port = ports[i];
        block->set_logical_name_id(10 + i, port);
        block->set_mif_filename(i ? "b.mif" : "a.mif", port);
        block->set_ram_mode(GNX_RAM_FLAG_ENUM(i * 40), port);
        block->set_logical_depth(i ? 256 : 512, port);
        block->set_logical_width(20 + i, port);
        block->set_address_width(30 + i, port);
        block->set_address2_width(40 + i, port);
        block->set_byte_enable_mask_width(50 + i, port);
        block->set_first_address(60 + i, port);
        block->set_last_address(70 + i, port);
        block->set_first_bit_number(80 + i, port);
        block->set_data_width(90 + i, port);
        block->set_data_interleave_width_in_bits(100 + i, port);
        block->set_data_interleave_offset_in_bits(110 + i, port);
        block->set_dont_power_optimize(i ? "off" : "on", port);
    }
    block->set_clock_duty_cycle_dependence(GNX_CLOCK_DUTY_CYCLE_DEPENDENCE_ENUM(1));
    block->set_ecc_pipeline_stage_enabled(GNX_ECC_PIPELINE_STAGE_ENABLED_ENUM(1));
    block->set_enable_ecc_encoder_bypass(GNX_ENABLE_ECC_ENCODER_BYPASS_ENUM(1));
    block->set_enable_force_to_zero(GNX_ENABLE_FORCE_TO_ZERO_ENUM(1));
    block->set_enable_coherent_read(GNX_ENABLE_COHERENT_READ_ENUM(1));
    block->set_port_a_rdaddress_clear(GNX_PORT_A_RDADDRESS_CLEAR_ENUM(1));
    block->set_port_b_rdaddress_clear(GNX_PORT_B_RDADDRESS_CLEAR_ENUM(1));
    block->set_optimization_option(GNX_OPTIMIZATION_OPTION_ENUM(2));
    block->set_bist_ena(GNX_BIST_ENA_ENUM(1));
    block->set_safe_write_mode(GNX_RAM_SAFE_WRITE_ENUM(1));
    ZOL_BOOL_VECTOR content(70);
    content.set(69, true);
    block->set_content(content);
    return block;
}

template <class T>
T* reload(T* object, const PDB_THUNK_INFO* declared = NODE, std::string* failure = nullptr)
{
    return dynamic_cast<T*>(load_image<GNX_KELT_NODE>(image_of<GNX_KELT_NODE>(object, declared), declared, failure));
}

std::vector<std::uint8_t> le32(std::uint32_t value)
{
    return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
}

}  // namespace

// ---- the atom part ------------------------------------------------------------------------------

TEST(AtomStoredFields, AtomPartReloadsEveryMember)
{
    GNX_KELT_WYSIWYG* plain = new GNX_KELT_WYSIWYG;
    GNX_KELT_WYSIWYG* changed = changed_atom(0xFFFF);
    const FIELD_VALUES before = saved_fields<GNX_KELT_NODE>(plain, NODE, 418, 437);
    const FIELD_VALUES after = saved_fields<GNX_KELT_NODE>(changed, NODE, 418, 437);
    for (std::uint32_t tag = 418; tag <= 437; ++tag) {
        ASSERT_TRUE(after.count(tag)) << tag;
        // The mode's words are one raw block: its bits are checked below.
        if (tag != 435) {
            EXPECT_NE(before.at(tag), after.at(tag)) << tag;
        }
    }
    const auto image = image_of<GNX_KELT_NODE>(changed, NODE);
    GNX_KELT_NODE* loaded = load_image<GNX_KELT_NODE>(image, NODE);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(typeid(*loaded), typeid(GNX_KELT_WYSIWYG));
    EXPECT_EQ(image_of(loaded, NODE), image);
    delete loaded;
    delete changed;
    delete plain;
}

// Each flag is one bit of one word: a pattern and its complement come back
// bit for bit, and the sweep state (not stored) comes back as the default.
TEST(AtomStoredFields, FlagBitsKeepTheirNeighbours)
{
    for (std::uint16_t pattern : {std::uint16_t(0xA5C3), std::uint16_t(0x5A3C)}) {
        GNX_KELT_WYSIWYG* atom = changed_atom(pattern);
        GNX_KELT_WYSIWYG* back = reload(atom);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->get_flag_word(), pattern);
        EXPECT_EQ(back->get_lut_mask(), 0xFEDCBA9876543210ull);
        EXPECT_TRUE(back->get_mode().test(191));
        EXPECT_EQ(back->get_unordered_block_sizes(), (std::vector<std::int32_t>{4, -1, 7}));
        EXPECT_EQ(back->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(63));
        EXPECT_FALSE(back->sweep_level_checked());
        EXPECT_EQ(back->get_sweep_level_bits(), 0u);
        delete back;
        delete atom;
    }
}

// ---- the RAM block ---------------------------------------------------------------------------------

TEST(AtomStoredFields, RamBlockReloadsEveryMemberInPortOrder)
{
    auto* plain = new GNX_KELT_WYSIWYG_RAM_BLOCK;
    GNX_KELT_WYSIWYG_RAM_BLOCK* block = changed_ram_block();
    // Two nested brackets (atom, then node) before the first own member.
    const auto ops = saved_operations<GNX_KELT_NODE>(block, NODE);
    const auto first_own = std::find_if(ops.begin(), ops.end(), [](const std::string& op) {
        return op.rfind("m_logical_name_id 1155", 0) == 0;
    });
    ASSERT_NE(first_own, ops.end());
    std::vector<std::string> brackets;
    std::copy_if(ops.begin(), first_own, std::back_inserter(brackets),
                 [](const std::string& op) { return op.find(" begin_object") != std::string::npos; });
    ASSERT_EQ(brackets.size(), 3u);  // the block's, then the two nested ones
    EXPECT_EQ(brackets[1], "GNX_KELT_WYSIWYG 1154 begin_object");
    EXPECT_EQ(brackets[2], "GNX_KELT_NODE 417 begin_object");

    // Rows of values (not raw pairs, and not the flag sets, whose words are
    // stored under a tag of this range) differ from the defaults.
    const FIELD_VALUES before = saved_fields<GNX_KELT_NODE>(plain, NODE, 1155, 1180);
    const FIELD_VALUES after = saved_fields<GNX_KELT_NODE>(block, NODE, 1155, 1180);
    for (std::uint32_t tag : {1156u, 1169u, 1170u, 1171u, 1172u, 1173u, 1174u, 1175u, 1176u, 1177u, 1178u,
                              1179u, 1180u})
        EXPECT_NE(before.at(tag), after.at(tag)) << tag;

    // The depths of the two ports as one block of 8 bytes, port 0 first.
    const auto image = image_of<GNX_KELT_NODE>(block, NODE);
    std::vector<std::uint8_t> depths;
    for (std::uint32_t v : {512u, 256u})
        for (std::uint8_t b : le32(v)) depths.push_back(b);
    EXPECT_NE(find_bytes(image, depths), std::string::npos);

    auto* back = dynamic_cast<GNX_KELT_WYSIWYG_RAM_BLOCK*>(load_image<GNX_KELT_NODE>(image, NODE));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(image_of<GNX_KELT_NODE>(back, NODE), image);
    EXPECT_EQ(back->get_logical_depth(GNX_RAM_PORT_A), 512u);
    EXPECT_EQ(back->get_logical_depth(GNX_RAM_PORT_B), 256u);
    EXPECT_EQ(back->get_data_interleave_offset_in_bits(GNX_RAM_PORT_B), 111u);
    EXPECT_EQ(back->get_mif_filename(GNX_RAM_PORT_B), "b.mif");
    EXPECT_TRUE(back->ram_mode_is(GNX_RAM_FLAG_ENUM(40), GNX_RAM_PORT_B));
    EXPECT_FALSE(back->ram_mode_is(GNX_RAM_FLAG_ENUM(40), GNX_RAM_PORT_A));
    EXPECT_EQ(back->get_dont_power_optimize(GNX_RAM_PORT_A), "on");
    EXPECT_EQ(back->get_content(), block->get_content());
    delete back;
    delete block;
    delete plain;
}

// A flag set of another size cannot be combined with the block's sets.
TEST(AtomStoredFields, RamModeOfAnotherSizeFailsTheLoad)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* block = changed_ram_block();
    auto image = image_of<GNX_KELT_NODE>(block, NODE);
    // The first flag count (89, one byte) becomes 90.
    const std::vector<std::size_t> ends = saved_value_ends<GNX_KELT_NODE>(block, NODE, "uint32", 89);
    ASSERT_FALSE(ends.empty());
    ASSERT_EQ(image[ends[0] - 1], 89);
    image[ends[0] - 1] = 90;
    ASSERT_TRUE(pdb_fix_checksum(image));
    std::string failure;
    EXPECT_EQ(load_image<GNX_KELT_NODE>(image, NODE, &failure), nullptr);
    EXPECT_NE(failure.find("flag set of 90 flags"), std::string::npos) << failure;
    delete block;
}

// A CAM's content: rows of 16-bit values, each row one raw block; an empty
// row stores its count 0 and an empty block.
TEST(AtomStoredFields, CamRowsReloadWithAnEmptyRow)
{
    std::vector<std::vector<std::uint16_t>> rows = {{1, 0xFFFF, 0x1234}, {}, {7}};
    const auto image = PDB_SEGMENT::write_image("gnx", "", [&](PDB_SEGMENT& seg) {
        seg.set_field("m_content", 489);
        gnx_pdb_u16_rows(seg, rows);
    });
    // Three rows: three values in one block, none, one.
    const std::vector<std::uint8_t> body = {3, 3, 1, 0, 0xFF, 0xFF, 0x34, 0x12, 0, 1, 7, 0};
    ASSERT_EQ(image.size(), 18 + body.size() + 8);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), image.begin() + 18));
    std::vector<std::vector<std::uint16_t>> back = {{9}};
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "",
                            [&](PDB_SEGMENT& seg) { gnx_pdb_u16_rows(seg, back); }, nullptr);
    EXPECT_EQ(back, rows);
}

// ---- the parameter-holding atom ------------------------------------------------------------------

namespace {

constexpr GNX_WYSIWYG_TYPE HOLDER_TYPE = GNX_WYSIWYG_TYPE(106);
constexpr WYS_PARAM_TYPE WIDTH = WYS_PARAM_TYPE(200);

WYS_PARAM_ROW row(const char* name, WYS_PARAM_TYPE id)
{
    WYS_PARAM_ROW r;
    r.name = name;
    r.id = id;
    r.data_type = WYS_PARAM_DATA_INTEGER;
    r.default_int = 16;
    return r;
}

// `by_id` set by name (stored under the name's id), `by_symbol` by symbol.
GNX_KELT_WYSIWYG_GENERIC* generic_atom(const std::vector<std::pair<const char*, const char*>>& by_id,
                                       const std::vector<std::pair<const char*, const char*>>& by_symbol = {})
{
    WYS_INFO::set_params(HOLDER_TYPE, {row("width", WIDTH), row("depth", WYS_PARAM_TYPE_NONE)});
    WYS_PARAM_HOLDER holder(HOLDER_TYPE, DEV_PHYS_IMPL_DEFAULT);
    for (const auto& [name, value] : by_id) holder.set_param(name, value);
    auto* atom = new GNX_KELT_WYSIWYG_GENERIC;
    atom->process_parameters(holder);
    // The holder's assignment keeps the values stored by id only: values by
    // symbol go into the atom's own store.
    auto& own = const_cast<WYS_PARAM_HOLDER&>(atom->get_param_holder());
    for (const auto& [name, value] : by_symbol) own.set_param(WYS_PARAM_SYMBOL(name), value);
    return atom;
}

}  // namespace

TEST(AtomStoredFields, ParameterStoreReloadsEmptyAndFilled)
{
    // Empty: two empty hash maps inside the store's bracket.
    GNX_KELT_WYSIWYG_GENERIC* empty = generic_atom({});
    GNX_KELT_WYSIWYG_GENERIC* back = reload(empty);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->get_param_holder().has_impl());
    EXPECT_EQ(back->get_param_holder().impl().get_atom_type(), HOLDER_TYPE);
    EXPECT_EQ(back->get_param_holder().impl().get_param_table().size(), 0u);
    EXPECT_EQ(back->get_param_holder().impl().get_param_value_map().size(), 0u);
    delete back;
    delete empty;

    // One value stored by id, one by symbol only.
    GNX_KELT_WYSIWYG_GENERIC* filled = generic_atom({{"width", "32"}}, {{"depth", "9"}});
    const auto& source = filled->get_param_holder().impl();
    ASSERT_EQ(source.get_param_table().size(), 1u);
    ASSERT_EQ(source.get_param_value_map().size(), 1u);
    back = reload(filled);
    ASSERT_NE(back, nullptr);
    const WYS_PARAM_HOLDER& holder = back->get_param_holder();
    int number = 0;
    EXPECT_TRUE(holder.get_param_int(WIDTH, &number));
    EXPECT_EQ(number, 32);
    std::string text;
    EXPECT_TRUE(holder.get_param_str(WYS_PARAM_SYMBOL("depth"), &text));
    EXPECT_EQ(text, "9");
    EXPECT_EQ(holder.impl().get_param_value_map().size(), 1u);
    delete back;
    delete filled;
}

// A store holding an id beyond the vocabulary, and an atom without a store,
// fail the load (every lookup of the atom reads its store).
TEST(AtomStoredFields, DamagedParameterStoresFailTheLoad)
{
    GNX_KELT_WYSIWYG_GENERIC* filled = generic_atom({{"width", "32"}});
    auto image = image_of<GNX_KELT_NODE>(filled, NODE);
    // The stored parameter id (an int32, 200) becomes one beyond the vocabulary.
    const std::vector<std::size_t> ends = saved_value_ends<GNX_KELT_NODE>(filled, NODE, "int32", 200);
    ASSERT_EQ(ends.size(), 1u);
    replace_stored(image, ends[0], stored_int(200), stored_int(std::int32_t(WYS_PARAM_TYPE_NONE)));
    ASSERT_TRUE(pdb_fix_checksum(image));
    std::string failure;
    EXPECT_EQ(load_image<GNX_KELT_NODE>(image, NODE, &failure), nullptr);
    EXPECT_NE(failure.find("beyond the vocabulary"), std::string::npos) << failure;
    delete filled;

    auto* bare = new GNX_KELT_WYSIWYG_GENERIC;
    failure.clear();
    EXPECT_EQ(reload(bare, NODE, &failure), nullptr);
    EXPECT_NE(failure.find("without a parameter store"), std::string::npos) << failure;
    delete bare;
}

// ---- the dynamic atom and its property table ---------------------------------------------------------

namespace {

using PARAM = GNX_ATOM_DEFINITION_PARAM;
using PARAM_SYMBOL = GNX_KELT_DYNAMIC_ATOM::PARAM_SYMBOL;

constexpr const char* DYN_TYPE = "dyn_saved";

GNX_KELT_DYNAMIC_ATOM* dynamic_atom()
{
    std::vector<GNX_ATOM_PORT_DEFINITION> ports = {{true, "d", true, 0, 1}, {false, "q", true, 0, 1}};
    std::vector<PARAM> params = {
        PARAM::make_bitvec("mask", "0101"),  PARAM::make_enum("mode", {"fast", "slow"}, "slow"),
        PARAM::make_bool("enable", true),    PARAM::make_uint("depth", UINT_MAX),
        PARAM::make_int("offset", -3),       PARAM::make_string("label", "none"),
        PARAM::make_time("delay", "1.5 ns"),
    };
    GNX_ATOM_DEFINITIONS::get_instance().register_definition(DYN_TYPE, GNX_ATOM_PORT_DEFINITIONS(ports),
                                                             GNX_ATOM_PARAM_DEFINITIONS(params), "q");
    return new GNX_KELT_DYNAMIC_ATOM(nullptr, DYN_TYPE);
}

std::vector<std::string> dynamic_values(const GNX_KELT_DYNAMIC_ATOM* a)
{
    return {a->get_bitvec_parameter_value(PARAM_SYMBOL("mask")).to_bit_string(),
            a->get_enum_parameter_value(PARAM_SYMBOL("mode")).get_text(),
            a->get_bool_parameter_value(PARAM_SYMBOL("enable")) ? "true" : "false",
            std::to_string(a->get_uint_parameter_value(PARAM_SYMBOL("depth"))),
            std::to_string(a->get_int_parameter_value(PARAM_SYMBOL("offset"))),
            a->get_string_parameter_value(PARAM_SYMBOL("label")),
            std::to_string(a->get_time_parameter_value(PARAM_SYMBOL("delay")).convert_to_tsm_delay())};
}

// A property table saved on its own: the root callback stores it in place.
std::vector<std::uint8_t> table_image(GNX_PROPERTY_TABLE& table)
{
    GNX_PROPERTY_TABLE* root = &table;
    return pdb_write_ptr_to_buffer(
        "gnx",
        [](PDB_SEGMENT& seg, GNX_PROPERTY_TABLE*& t) {
            seg.set_field("m_parameters", 2325);
            gnx_pdb_property_table(seg, *t);
        },
        root);
}

bool load_table(const std::vector<std::uint8_t>& image, GNX_PROPERTY_TABLE& table, std::string& failure)
{
    GNX_PROPERTY_TABLE* root = nullptr;
    try {
        pdb_read_ptr_from_buffer(image, "gnx", [&table](PDB_SEGMENT& seg, GNX_PROPERTY_TABLE*&) {
            seg.set_field("m_parameters", 2325);
            gnx_pdb_property_table(seg, table);
        }, root);
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        failure = e.what();
        return false;
    }
    return true;
}

GNX_PROPERTY_KEY key(const char* name) { return GNX_PROPERTY_KEY(GNX_PROPERTY_KEY::PARAMETER, VLSYM(name)); }

// One value of each type; the byte array's bytes are AB CD EF.
GNX_PROPERTY_TABLE full_table()
{
    GNX_PROPERTY_TABLE table;
    table.set(key("b"), true);
    table.set(key("i"), std::int32_t(-5));
    table.set(key("u"), std::uint32_t(UINT_MAX));
    table.set(key("s"), VLSYM("text"));
    ZOL_BOOL_VECTOR bits(33);
    bits.set(32, true);
    table.set(key("v"), bits);
    const std::uint8_t bytes[3] = {0xAB, 0xCD, 0xEF};
    table.set(key("a"), GNX_COUNTED_BYTE_ARRAY(bytes, 3));
    return table;
}

}  // namespace

TEST(AtomStoredFields, DynamicAtomReloadsOneValueOfEachType)
{
    GNX_KELT_DYNAMIC_ATOM* atom = dynamic_atom();
    GNX_KELT_DYNAMIC_ATOM* back = reload(atom);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_type(), DYN_TYPE);
    EXPECT_EQ(dynamic_values(back), dynamic_values(atom));
    EXPECT_EQ(back->get_uint_parameter_value(PARAM_SYMBOL("depth")), UINT_MAX);
    delete back;
    delete atom;
}

TEST(PropertyTableStoredForm, TablesReloadUnchanged)
{
    for (bool empty : {true, false}) {
        GNX_PROPERTY_TABLE table = empty ? GNX_PROPERTY_TABLE() : full_table();
        GNX_PROPERTY_TABLE back;
        back.set(key("stale"), 1);  // loading replaces what the table held
        std::string failure;
        ASSERT_TRUE(load_table(table_image(table), back, failure)) << failure;
        EXPECT_EQ(back.get_key_to_type_index(), table.get_key_to_type_index());
        EXPECT_TRUE(back.get_table() == table.get_table());
        if (!empty) {
            EXPECT_EQ(*back.get<std::uint32_t>(key("u")), UINT_MAX);
        }
    }
}

// A table of another shape, key types that disagree with the values, and
// byte arrays of sizes out of range all fail the load with nothing kept.
TEST(PropertyTableStoredForm, DamagedTablesFailTheLoad)
{
    GNX_PROPERTY_TABLE table = full_table();
    const auto image = table_image(table);
    // The int32 values of the save, in order, with where each ends.
    pdb_trace_clear();
    pdb_trace_enable(true);
    table_image(table);
    pdb_trace_enable(false);
    std::vector<std::pair<std::uint32_t, std::size_t>> ints;  // value, end
    std::size_t size_end = std::string::npos;                 // the byte array's size, 3
    for (const PDB_TRACE_ENTRY& e : pdb_trace()) {
        if (e.op != "int32") continue;
        ints.emplace_back(std::uint32_t(e.value), e.end_offset);
        if (e.tag == 255 && e.value == 3) size_end = e.end_offset;
    }
    pdb_trace_clear();
    // The signature: thirteen int32 values 6, 1, 1, 4, 4, 4, 4, 4, 4, 16, 8, 16, 8.
    const std::vector<std::uint32_t> signature = {6u, 1u, 1u, 4u, 4u, 4u, 4u, 4u, 4u, 16u, 8u, 16u, 8u};
    std::size_t sig = std::string::npos;
    for (std::size_t i = 0; i + signature.size() <= ints.size() && sig == std::string::npos; ++i)
        if (std::equal(signature.begin(), signature.end(), ints.begin() + std::ptrdiff_t(i),
                       [](std::uint32_t v, const auto& entry) { return v == entry.first; }))
            sig = i;
    ASSERT_NE(sig, std::string::npos);
    ASSERT_NE(size_end, std::string::npos);
    const std::vector<std::uint8_t> array = {0xAB, 0xCD, 0xEF};
    ASSERT_EQ(find_bytes(image, array), size_end);

    struct CASE
    {
        std::size_t end;  // where the int32 value to replace ends
        std::int32_t old_value;
        std::int32_t value;
        const char* reason;
    };
    const CASE cases[] = {
        {ints[sig].second, 6, 7, "num_types mismatch! Expected: 6, Actual: 7"},
        {ints[sig + 9].second, 16, 24, "Size mismatch for type at index 4! Expected 16, Actual 24"},
        {ints[sig + 12].second, 8, 4, "Alignment mismatch for type at index 5! Expected 8, Actual 4"},
        {ints[sig + 2].second, 1, 2, "Alignment mismatch for type at index 0! Expected 1, Actual 2"},
        {size_end, 3, 0, "byte array of 0 bytes"},
        {size_end, 3, -1, "byte array of -1 bytes"},
        {size_end, 3, 0x7FFFFFFF, "byte array of 2147483647 bytes"},
    };
    for (const CASE& c : cases) {
        auto damaged = image;
        replace_stored(damaged, c.end, stored_int(c.old_value), stored_int(c.value));
        ASSERT_TRUE(pdb_fix_checksum(damaged));
        GNX_PROPERTY_TABLE back;
        std::string failure;
        EXPECT_FALSE(load_table(damaged, back, failure)) << c.reason;
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
    }

    // Key types that disagree with the maps: a key whose value is missing,
    // and a value whose key names another type.
    for (int damage = 0; damage < 2; ++damage) {
        GNX_PROPERTY_TABLE bad = full_table();
        if (damage == 0)
            bad.get_key_to_type_index()[key("lost")] = 1;
        else
            bad.get_key_to_type_index()[key("i")] = 2;
        GNX_PROPERTY_TABLE back;
        std::string failure;
        EXPECT_FALSE(load_table(table_image(bad), back, failure));
        EXPECT_NE(failure.find("key types and values disagree"), std::string::npos) << failure;
    }

    // Storing an empty byte array ends the save.
    GNX_PROPERTY_TABLE with_empty;
    with_empty.set(key("a"), GNX_COUNTED_BYTE_ARRAY());
    try {
        table_image(with_empty);
        ADD_FAILURE() << "an empty byte array was stored";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        EXPECT_NE(std::string(e.what()).find("size > 0"), std::string::npos) << e.what();
    }
}

}  // namespace atom_stored_field_tests
