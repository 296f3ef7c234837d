// The configuration-block, DLL, I/O and hard-IP atoms of earlier families:
// typed construction and cloning, start values and terms, widths, directions,
// comparison, the derived simulation values, the boolean setters, visits,
// casts, and the hard-IP atom's unsupported operations.

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_tolv_hip.h"

#include "gnx_kelt_visitor.h"
#include "gnx_settings_test_access.h"
#include "gnx_test_atoms.h"
#include "gnx_test_messages.h"

#include <orvo_messages/msg_debug.h>
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace settings_atom_tests {

using ACCESS = GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;

// Type numbers by name; some tests below also use bare numbers for other types of the same
// classes.
constexpr int CRC_TYPE = GNX_DVN_CRCBLOCK_ENUM;
constexpr int TSD_TYPE = GNX_JVW_TSDBLOCK_ENUM;
constexpr int RU_TYPE = GNX_RUBLOCK_10314_ENUM;
constexpr int DLL_DVN_TYPE = GNX_DVN_DLL_ENUM;
constexpr int DLL_CALDER_TYPE = GNX_CALDER_DLL_ENUM;
constexpr int DLL_TOLV_TYPE = GNX_TOLV_DLL_ENUM;
constexpr int IO_TYPE = GNX_DVN_IO_ENUM;

// How many debug lines of the module so far contain `text`.
std::size_t settings_debug_count(const std::string& text)
{
    std::size_t n = 0;
    for (const std::string& line : gnx_test::debug_texts("GNX_KELT"))
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

class SettingsAtom : public ::testing::Test
{
public:
    // Sets the GNX_KELT debug level to 3 before each test; settings_debug_count reads that
    // module's debug lines.
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }

    template <class ATOM>
    ATOM* loaded(int type)
    {
        ATOM* atom = gnx_test_make_loaded_atom_of<ATOM>(GNX_WYSIWYG_TYPE(type), {}, {});
        // m_nodes owns each atom made here and frees it when the test ends.
        m_nodes.emplace_back(atom);
        return atom;
    }

    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
};

// The output terms' port types, in order.
std::vector<int> settings_output_ports(const GNX_KELT_WYSIWYG* atom)
{
    std::vector<int> ports;
    for (unsigned i = 0; i < atom->get_output_count(); ++i)
        ports.push_back(int(atom->get_output_term(i)->get_port_type()));
    return ports;
}

std::vector<int> settings_repeat(int port, int count) { return std::vector<int>(std::size_t(count), port); }

std::vector<int> settings_join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- typed construction and cloning --------------------------------------------------------------

TEST_F(SettingsAtom, TypedConstructionAndCloningStopInTheAtomBase)
{
    struct CASE
    {
        const char* cls;
        std::function<void()> construct;
        std::function<GNX_KELT_NODE*(SettingsAtom&)> make_loaded;
    };
// Each case pairs a direct construction by type, deleted at once, with a loaded atom of the same
// class and type; both go to the helper that expects construction by type to stop.
#define SETTINGS_CASE(CLS, TYPE_NUMBER)                                                                               \
    CASE{#CLS, [] { delete new CLS(nullptr, GNX_WYSIWYG_TYPE(TYPE_NUMBER)); },                                        \
         [](SettingsAtom& t) -> GNX_KELT_NODE* { return t.loaded<CLS>(TYPE_NUMBER); }}
    // Two types for each class, so the check does not rest on one type.
    const CASE cases[] = {
        SETTINGS_CASE(GNX_KELT_WYSIWYG_CRCBLOCK, CRC_TYPE),     SETTINGS_CASE(GNX_KELT_WYSIWYG_CRCBLOCK, 10511),
        SETTINGS_CASE(GNX_KELT_WYSIWYG_TSDBLOCK, TSD_TYPE),     SETTINGS_CASE(GNX_KELT_WYSIWYG_TSDBLOCK, 10370),
        SETTINGS_CASE(GNX_KELT_WYSIWYG_RUBLOCK, RU_TYPE),       SETTINGS_CASE(GNX_KELT_WYSIWYG_RUBLOCK, 10332),
        SETTINGS_CASE(GNX_KELT_WYSIWYG_DLL, DLL_DVN_TYPE),      SETTINGS_CASE(GNX_KELT_WYSIWYG_DLL, DLL_TOLV_TYPE),
        SETTINGS_CASE(GNX_KELT_WYSIWYG_DVN_IO, IO_TYPE),        SETTINGS_CASE(GNX_KELT_WYSIWYG_DVN_IO, 10507),
    };
#undef SETTINGS_CASE
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.cls);
        gnx_test::expect_construction_by_type_stops(c.construct, c.make_loaded(*this));
    }
}

TEST_F(SettingsAtom, AWrongTypeStopsCloningWithTheClassText)
{
    struct CASE
    {
        std::function<GNX_KELT_NODE*(SettingsAtom&)> make;
        const char* text;
    };
    const CASE cases[] = {
        {[](SettingsAtom& t) -> GNX_KELT_NODE* { return t.loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(TSD_TYPE); },
         "Bad Wysiwyg type found while cloning CRC Block"},
        {[](SettingsAtom& t) -> GNX_KELT_NODE* { return t.loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(CRC_TYPE); },
         "Bad Wysiwyg type found while cloning TSD Block"},
        {[](SettingsAtom& t) -> GNX_KELT_NODE* { return t.loaded<GNX_KELT_WYSIWYG_RUBLOCK>(CRC_TYPE); },
         "Bad Wysiwyg type found while cloning Remote-Update Block"},
        {[](SettingsAtom& t) -> GNX_KELT_NODE* { return t.loaded<GNX_KELT_WYSIWYG_DLL>(IO_TYPE); },
         "Bad Wysiwyg type found while cloning DLL"},
        // The I/O atom has no type test: it reaches the atom base's constructor.
        {[](SettingsAtom& t) -> GNX_KELT_NODE* { return t.loaded<GNX_KELT_WYSIWYG_DVN_IO>(CRC_TYPE); },
         "Unrecognized wysiwyg type."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        GNX_KELT_NODE* copy = nullptr;
        // Cloning an atom whose type does not fit its class must raise an internal error with that
        // class's text.
        EXPECT_INTERNAL_ERROR_TEXT(c.make(*this)->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED),
                                   c.text);
    }
}

// ---- start values and terms of the typed constructors ----------------------------------------------

TEST_F(SettingsAtom, LoadedAtomsHoldZeroAndTypedStepsGiveTheirStartValues)
{
    auto* crc = loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(CRC_TYPE);
    // A loaded atom starts with zero fields; only the typed construction steps in
    // ACCESS::start_values give the start values.
    EXPECT_EQ(crc->get_oscillator_divider(), 0u);
    EXPECT_EQ(crc->get_error_delay(), 0u);
    EXPECT_FALSE(crc->get_error_dra_dl_bypass());
    EXPECT_FALSE(crc->get_crc_deld_disable());
    ACCESS::start_values(crc);
    // The CRC block's start values are an oscillator divider of 1 and an error delay that stays 0.
    EXPECT_EQ(crc->get_oscillator_divider(), 1u);
    EXPECT_EQ(crc->get_error_delay(), 0u);

    auto* tsd = loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(TSD_TYPE);
    EXPECT_EQ(tsd->get_poi_cal_temperature(), 0);
    ACCESS::start_values(tsd);
    ACCESS::create_output_terms(tsd);
    // The three TSD integer fields start at INT32_MIN, while both TSD flags start clear.
    EXPECT_EQ(tsd->get_poi_cal_temperature(), INT32_MIN);
    EXPECT_EQ(tsd->get_sim_tsdcalo(), INT32_MIN);
    EXPECT_EQ(tsd->get_clock_divider_value(), INT32_MIN);
    EXPECT_FALSE(tsd->get_clock_divider_enable());
    EXPECT_FALSE(tsd->get_user_offset_enable());
    // Eight terms of port 552 followed by six of port 523, matching the widths 8 and 6 in
    // OutputWidthsByTypeAndPort.
    EXPECT_EQ(settings_output_ports(tsd), settings_join(settings_repeat(552, 8), settings_repeat(523, 6)));

    auto* io = loaded<GNX_KELT_WYSIWYG_DVN_IO>(IO_TYPE);
    EXPECT_EQ(io->get_dll_phase_shift(), 0);
    ACCESS::start_values(io);
    EXPECT_EQ(io->get_dll_phase_shift(), -1);
    EXPECT_EQ(io->get_dqs_clk_period(), 0);
    // The I/O atom's start values create no output terms.
    EXPECT_EQ(io->get_output_count(), 0u);
}

TEST_F(SettingsAtom, RemoteUpdateAndDllTypesDecideTheirOutputTerms)
{
    struct CASE
    {
        int type;
        std::vector<int> ports;
    };
    // Types 10314 and 10512 get three terms of port 240, and the other three types get none; every
    // type starts in remote operation mode.
    for (const CASE& c : {CASE{10314, settings_repeat(240, 3)}, CASE{10512, settings_repeat(240, 3)},
                          CASE{10332, {}}, CASE{10368, {}}, CASE{10475, {}}}) {
        SCOPED_TRACE(c.type);
        auto* ru = loaded<GNX_KELT_WYSIWYG_RUBLOCK>(c.type);
        ACCESS::start_values(ru);
        ACCESS::create_output_terms(ru);
        EXPECT_EQ(settings_output_ports(ru), c.ports);
        EXPECT_EQ(ru->get_operation_mode(), GNX_UPDATE_BLOCK_OPERATION_MODE_REMOTE);
    }
    const auto delay_ports = settings_join(settings_repeat(251, 6), settings_repeat(345, 6));
    // The CALDER and TOLV DLLs get six terms of port 251 followed by six of port 345; the DVN DLL
    // gets none, and none of these types logs the unknown-type line.
    const CASE dll_cases[] = {{DLL_CALDER_TYPE, delay_ports}, {DLL_TOLV_TYPE, delay_ports}, {DLL_DVN_TYPE, {}}};
    for (const CASE& c : dll_cases) {
        SCOPED_TRACE(c.type);
        auto* dll = loaded<GNX_KELT_WYSIWYG_DLL>(c.type);
        ACCESS::create_output_terms(dll);
        EXPECT_EQ(settings_output_ports(dll), c.ports);
        EXPECT_EQ(settings_debug_count("Unknown WYSIWYG type"), 0u);
    }
    // Another type: the debug line once for each switch over the type, and no terms.
    auto* other = loaded<GNX_KELT_WYSIWYG_DLL>(IO_TYPE);
    ACCESS::create_output_terms(other);
    EXPECT_EQ(other->get_output_count(), 0u);
    EXPECT_EQ(settings_debug_count("Unknown WYSIWYG type 10302!"), 3u);
}

// ---- widths ---------------------------------------------------------------------------------------

TEST_F(SettingsAtom, OutputWidthsByTypeAndPort)
{
    struct CASE
    {
        const char* cls;
        int type;
        int port;
        int width;
    };
    // The widths depend on both type and port: for example, port 251 is 1 wide on the DVN DLL but
    // 6 wide on the TOLV DLL, and a port a class has no case for gives 1 or 0.
    const CASE cases[] = {
        {"TSD", TSD_TYPE, 552, 8},      {"TSD", TSD_TYPE, 523, 6},      {"TSD", TSD_TYPE, 240, 1},
        {"RU", 10314, 240, 3},          {"RU", 10512, 240, 3},          {"RU", 10332, 552, 1},
        {"DLL", DLL_DVN_TYPE, 251, 1},  {"DLL", DLL_DVN_TYPE, 345, 0},  {"DLL", DLL_TOLV_TYPE, 251, 6},
        {"DLL", DLL_CALDER_TYPE, 345, 6}, {"DLL", DLL_TOLV_TYPE, 344, 1}, {"DLL", DLL_CALDER_TYPE, 346, 1},
        {"DLL", DLL_TOLV_TYPE, 3, 0},   {"IO", IO_TYPE, 3, 1},          {"IO", IO_TYPE, 552, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.type) + " port " + std::to_string(c.port));
        const std::string cls = c.cls;
        GNX_KELT_WYSIWYG* atom = nullptr;
        if (cls == "TSD") atom = loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(c.type);
        if (cls == "RU") atom = loaded<GNX_KELT_WYSIWYG_RUBLOCK>(c.type);
        if (cls == "DLL") atom = loaded<GNX_KELT_WYSIWYG_DLL>(c.type);
        if (cls == "IO") atom = loaded<GNX_KELT_WYSIWYG_DVN_IO>(c.type);
        EXPECT_EQ(atom->get_output_port_width(DB_OUTPUT_PORT_TYPE(c.port)), c.width);
    }
    auto* tsd = loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(TSD_TYPE);
    // TSD input port 371 is 6 wide and port 372 is 1 wide.
    EXPECT_EQ(tsd->get_input_port_width(DB_INPUT_PORT_TYPE(371)), 6);
    EXPECT_EQ(tsd->get_input_port_width(DB_INPUT_PORT_TYPE(372)), 1);

    // For these three types, asking for the width of port 240 fails this condition and raises an
    // internal error.
    const char* condition = "(get_wysiwyg_type() != GNX_OBRUM_RUBLOCK_ENUM) && (get_wysiwyg_type() != "
                            "GNX_KPZ_RUBLOCK_ENUM) && (get_wysiwyg_type() != GNX_BIMRA_RUBLOCK_ENUM)";
    for (int type : {10332, 10368, 10475}) {
        SCOPED_TRACE(type);
        auto* ru = loaded<GNX_KELT_WYSIWYG_RUBLOCK>(type);
        EXPECT_INTERNAL_ERROR_TEXT(ru->get_output_port_width(DB_OUTPUT_PORT_TYPE(240)), condition);
    }

    // A DLL of an unknown type reports width 0 and logs the unknown-type line once.
    EXPECT_EQ(loaded<GNX_KELT_WYSIWYG_DLL>(IO_TYPE)->get_output_port_width(DB_OUTPUT_PORT_TYPE(251)), 0);
    EXPECT_EQ(settings_debug_count("Unknown WYSIWYG type 10302!"), 1u);
}

// ---- directions, comparison, visits, casts ----------------------------------------------------------

TEST_F(SettingsAtom, OnlyTheTemperatureAndIoAtomsFollowTheirModeBits)
{
    struct CASE
    {
        const char* cls;
        GNX_KELT_WYSIWYG* atom;
        bool follows_mode;
    };
    const CASE cases[] = {
        {"CRC", loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(CRC_TYPE), false},
        {"RU", loaded<GNX_KELT_WYSIWYG_RUBLOCK>(RU_TYPE), false},
        {"DLL", loaded<GNX_KELT_WYSIWYG_DLL>(DLL_TOLV_TYPE), false},
        {"TSD", loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(TSD_TYPE), true},
        {"IO", loaded<GNX_KELT_WYSIWYG_DVN_IO>(IO_TYPE), true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.cls);
        // No atom starts as input, output or bidirectional.
        EXPECT_FALSE(c.atom->is_input() || c.atom->is_output() || c.atom->is_bidir());
        // Input mode is set, then bidirectional mode; only the TSD and I/O atoms follow these,
        // reading as input and bidirectional but never as output, while the others read false for
        // all three.
        c.atom->set_mode(GNX_WYSIWYG_INPUT);
        c.atom->set_mode(GNX_WYSIWYG_BIDIR);
        EXPECT_EQ(c.atom->is_input(), c.follows_mode);
        EXPECT_FALSE(c.atom->is_output());
        EXPECT_EQ(c.atom->is_bidir(), c.follows_mode);
    }
}

TEST_F(SettingsAtom, BlocksMatchOnlyAtomsOfTheirClassWithEqualFields)
{
    auto* a = loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(CRC_TYPE);
    auto* b = loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(CRC_TYPE);
    EXPECT_TRUE(a->match_basic_features(b));
    // One flag differing is enough to fail the match in both directions.
    b->set_crc_deld_disable(1);
    EXPECT_FALSE(a->match_basic_features(b));
    EXPECT_FALSE(b->match_basic_features(a));

    // An atom of another class with the same type, kind and mode is not a CRC block.
    GNX_KELT_WYSIWYG* plain = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(CRC_TYPE), {}, {});
    m_nodes.emplace_back(plain);
    // The match is asymmetric: the plain atom accepts the CRC block, but the CRC block rejects an
    // atom that is not of its class.
    EXPECT_TRUE(plain->match_basic_features(a));
    EXPECT_FALSE(a->match_basic_features(plain));

    auto* t1 = loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(TSD_TYPE);
    auto* t2 = loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(TSD_TYPE);
    EXPECT_TRUE(t1->match_basic_features(t2));
    // A difference in a signed TSD field fails the match as well.
    t2->set_sim_tsdcalo(25);
    EXPECT_FALSE(t1->match_basic_features(t2));
}

TEST_F(SettingsAtom, CloneCopyTakesEveryField)
{
    auto* crc = loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(CRC_TYPE);
    auto* crc_copy = loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(CRC_TYPE);
    ACCESS::change_every_field(crc);
    // Copying into a fresh atom of the same class must carry every changed field.
    ACCESS::copy_into(crc, crc_copy);
    EXPECT_EQ(ACCESS::differing_fields(crc, crc_copy), std::vector<std::string>{});
    EXPECT_TRUE(crc->match_basic_features(crc_copy));

    auto* ru = loaded<GNX_KELT_WYSIWYG_RUBLOCK>(RU_TYPE);
    auto* ru_copy = loaded<GNX_KELT_WYSIWYG_RUBLOCK>(RU_TYPE);
    ACCESS::change_every_field(ru);
    ACCESS::copy_into(ru, ru_copy);
    EXPECT_EQ(ACCESS::differing_fields(ru, ru_copy), std::vector<std::string>{});

    auto* dll = loaded<GNX_KELT_WYSIWYG_DLL>(DLL_TOLV_TYPE);
    auto* dll_copy = loaded<GNX_KELT_WYSIWYG_DLL>(DLL_TOLV_TYPE);
    ACCESS::change_every_field(dll);
    ACCESS::copy_into(dll, dll_copy);
    EXPECT_EQ(ACCESS::differing_fields(dll, dll_copy), std::vector<std::string>{});

    auto* io = loaded<GNX_KELT_WYSIWYG_DVN_IO>(IO_TYPE);
    auto* io_copy = loaded<GNX_KELT_WYSIWYG_DVN_IO>(IO_TYPE);
    ACCESS::change_every_field(io);
    ACCESS::copy_into(io, io_copy);
    EXPECT_EQ(ACCESS::differing_fields(io, io_copy), std::vector<std::string>{});
}

// Records the suffix of every visit method that is called, so a test can see exactly which visit a
// node makes.
struct SETTINGS_RECORDING_VISITOR : GNX_KELT_VISITOR
{
#define SETTINGS_RECORD_VISIT(CLASS, SUFFIX)                                                                           \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { seen.push_back(#SUFFIX); }
    GNX_KELT_VISITOR_PURE_LIST(SETTINGS_RECORD_VISIT)
    GNX_KELT_VISITOR_EMPTY_LIST(SETTINGS_RECORD_VISIT)
#undef SETTINGS_RECORD_VISIT
    std::vector<std::string> seen;
};

TEST_F(SettingsAtom, OwnVisitKindAndCasts)
{
    struct CASE
    {
        const char* visit;
        GNX_KELT_NODE* node;
        int kind;
        std::function<bool(GNX_KELT_NODE*)> casts_find_itself;
    };
// Each case checks that the non-const cast, the const cast and the class's checked_cast all return
// the node itself.
#define SETTINGS_CASE(CLS, TYPE_NUMBER, SUFFIX, KIND)                                                                 \
    CASE{#SUFFIX, loaded<CLS>(TYPE_NUMBER), KIND, [](GNX_KELT_NODE* node) {                                           \
             const GNX_KELT_NODE* constant = node;                                                                     \
             return static_cast<GNX_KELT_NODE*>(node->cast_to_##SUFFIX()) == node &&                                   \
                    static_cast<const GNX_KELT_NODE*>(constant->cast_to_##SUFFIX()) == node &&                         \
                    static_cast<GNX_KELT_NODE*>(CLS::checked_cast(node)) == node;                                      \
         }}
    // CRC, RU and DLL expect kinds 36, 37 and 38, while TSD and I/O expect their named kinds.
    const CASE cases[] = {
        SETTINGS_CASE(GNX_KELT_WYSIWYG_CRCBLOCK, CRC_TYPE, wysiwyg_crcblock, 36),
        SETTINGS_CASE(GNX_KELT_WYSIWYG_TSDBLOCK, TSD_TYPE, wysiwyg_tsdblock, GNX_KELT_TYPE_WYSIWYG),
        SETTINGS_CASE(GNX_KELT_WYSIWYG_RUBLOCK, RU_TYPE, wysiwyg_rublock, 37),
        SETTINGS_CASE(GNX_KELT_WYSIWYG_DLL, DLL_DVN_TYPE, wysiwyg_dll, 38),
        SETTINGS_CASE(GNX_KELT_WYSIWYG_DVN_IO, IO_TYPE, wysiwyg_dvn_io, GNX_KELT_TYPE_WYSIWYG_DVN_IO),
    };
#undef SETTINGS_CASE
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.visit);
        EXPECT_EQ(int(c.node->get_kelt_type()), c.kind);
        SETTINGS_RECORDING_VISITOR visitor;
        c.node->accept_visitor(&visitor);
        // Exactly one visit is recorded, the one for the node's own class.
        EXPECT_EQ(visitor.seen, std::vector<std::string>{c.visit});
        // A null visitor raises an internal error with the condition text.
        EXPECT_INTERNAL_ERROR_TEXT(c.node->accept_visitor(nullptr), "visitor != NULL");
        EXPECT_TRUE(c.casts_find_itself(c.node));
    }
    // The checked casts test the class, not the kind alone.
    GNX_KELT_WYSIWYG* plain = gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(CRC_TYPE), {}, {});
    m_nodes.emplace_back(plain);
    // A plain atom of the CRC type is not a CRC block, a null pointer casts to null, and a CRC
    // block is not an I/O atom.
    EXPECT_EQ(GNX_KELT_WYSIWYG_CRCBLOCK::checked_cast(plain), nullptr);
    EXPECT_EQ(GNX_KELT_WYSIWYG_DLL::checked_cast(static_cast<GNX_KELT_NODE*>(nullptr)), nullptr);
    EXPECT_EQ(GNX_KELT_WYSIWYG_DVN_IO::checked_cast(cases[0].node), nullptr);
}

// ---- boolean setters ---------------------------------------------------------------------------------

TEST_F(SettingsAtom, BooleanSettersKeepTheLowBitAndTouchOnlyTheirOwnBit)
{
    auto* dll = loaded<GNX_KELT_WYSIWYG_DLL>(DLL_TOLV_TYPE);
    dll->set_jitter_reduction(1);
    dll->set_use_upndninclkena(1);
    dll->set_use_upndnin(1);
    EXPECT_TRUE(dll->get_jitter_reduction());
    EXPECT_TRUE(dll->get_use_upndnin());
    EXPECT_TRUE(dll->get_use_upndninclkena());
    // The setters keep only the lowest bit, so 2 stores false and 3 stores true; the other two
    // flags are unchanged.
    dll->set_use_upndnin(2);  // an even value stores false
    EXPECT_FALSE(dll->get_use_upndnin());
    EXPECT_TRUE(dll->get_jitter_reduction());
    EXPECT_TRUE(dll->get_use_upndninclkena());
    dll->set_use_upndnin(3);
    EXPECT_TRUE(dll->get_use_upndnin());

    auto* ru = loaded<GNX_KELT_WYSIWYG_RUBLOCK>(RU_TYPE);
    ru->set_sim_init_watchdog_enabled(1);
    // 4 stores false, while the watchdog flag set just before stays true.
    ru->set_sim_init_config_is_application(4);
    EXPECT_FALSE(ru->get_sim_init_config_is_application());
    EXPECT_TRUE(ru->get_sim_init_watchdog_enabled());

    auto* crc = loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(CRC_TYPE);
    // 2 stores false and 5 stores true.
    crc->set_error_dra_dl_bypass(2);
    EXPECT_FALSE(crc->get_error_dra_dl_bypass());
    crc->set_error_dra_dl_bypass(5);
    EXPECT_TRUE(crc->get_error_dra_dl_bypass());

    auto* tsd = loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(TSD_TYPE);
    tsd->set_clock_divider_enable(1);
    // 6 stores false and leaves the clock divider flag set.
    tsd->set_user_offset_enable(6);
    EXPECT_TRUE(tsd->get_clock_divider_enable());
    EXPECT_FALSE(tsd->get_user_offset_enable());

    auto* io = loaded<GNX_KELT_WYSIWYG_DVN_IO>(IO_TYPE);
    io->set_use_differential_in(1);
    EXPECT_TRUE(io->use_differential_in());
}

// ---- the DLL's derived values ----------------------------------------------------------------------------

TEST_F(SettingsAtom, DllLockCountDerivesWithinItsRange)
{
    struct CASE
    {
        std::uint32_t length;
        std::uint32_t buffer_mode;
        std::int32_t period;
        unsigned lockcount;
    };
    // With the mode-1 values from DllStoredValuesWinAndZeroDerives (intrinsic 170 x 12 = 2040,
    // increment 11 x 12 = 132), a period of 10000 gives (10000 - 2040) / 132 = 60, 2000 is below
    // the intrinsic delay and gives 0, and 20000 would give 136 but is expected as 63; at length
    // 16 in mode 0, 5120 - 320 x 16 = 0 gives 0 and 5296 gives 176 / 176 = 1.
    const CASE cases[] = {
        {12, 1, 10000, 60}, {12, 1, 2000, 0},  {12, 1, 20000, 63},
        {16, 0, 5120, 0},   {16, 0, 5296, 1},  {16, 2, 5296, 1},
        {0, 1, 10000, 0},   // no chain: nothing to divide by
        // B x L just beyond 32 bits: wrapped to 64 it would leave a count of 13;
        // the 64-bit numerator is below 0.
        {13421773, 0, 2000000000, 0},
        // 11 x L beyond 32 bits, with a period that still leaves a count.
        {0x20000000u, 1, INT32_MAX, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " steps, mode " + std::to_string(c.buffer_mode) + ", period " +
                     std::to_string(c.period));
        auto* dll = loaded<GNX_KELT_WYSIWYG_DLL>(DLL_TOLV_TYPE);
        dll->set_delay_chain_length(c.length);
        dll->set_delay_buffer_mode(GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM(c.buffer_mode));
        dll->set_clk_period(c.period);
        EXPECT_EQ(dll->get_sim_valid_lockcount(), c.lockcount);
        // Deriving the count never writes it back: the stored count stays 0.
        EXPECT_EQ(dll->get_valid_lockcount(), 0u);
    }
}

TEST_F(SettingsAtom, DllStoredValuesWinAndZeroDerives)
{
    auto* dll = loaded<GNX_KELT_WYSIWYG_DLL>(DLL_TOLV_TYPE);
    dll->set_delay_chain_length(12);
    dll->set_clk_period(10000);
    struct CASE
    {
        std::uint32_t mode;
        int intrinsic;
        int single_intrinsic;
    };
    // In modes 0 and 1, the full values are the single-step values times the chain length 12: 320
    // x 12 = 3840, 170 x 12 = 2040 and 11 x 12 = 132.
    for (const CASE& c : {CASE{0, 3840, 320}, CASE{1, 2040, 170}, CASE{2, 3840, 0}}) {
        SCOPED_TRACE(c.mode);
        dll->set_delay_buffer_mode(GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM(c.mode));
        EXPECT_EQ(dll->get_sim_delay_buffer_mode(), dll->get_delay_buffer_mode());
        EXPECT_EQ(dll->get_sim_loop_intrinsic_delay(), c.intrinsic);
        EXPECT_EQ(dll->get_sim_loop_delay_increment(), 132);
        EXPECT_EQ(ACCESS::single_intrinsic_delay(dll), c.single_intrinsic);
        EXPECT_EQ(ACCESS::single_delay_increment(dll), 11);
    }
    // A nonzero stored value, even a negative one, is returned in place of the derived one.
    dll->set_loop_intrinsic_delay(7);
    dll->set_loop_delay_increment(-3);
    dll->set_valid_lockcount(99);
    EXPECT_EQ(dll->get_sim_loop_intrinsic_delay(), 7);
    EXPECT_EQ(dll->get_sim_loop_delay_increment(), -3);
    EXPECT_EQ(dll->get_sim_valid_lockcount(), 99u);
    // The smallest stored values win too; only 0 means "derive".
    dll->set_loop_intrinsic_delay(1);
    dll->set_loop_delay_increment(1);
    dll->set_valid_lockcount(1);
    EXPECT_EQ(dll->get_sim_loop_intrinsic_delay(), 1);
    EXPECT_EQ(dll->get_sim_loop_delay_increment(), 1);
    EXPECT_EQ(dll->get_sim_valid_lockcount(), 1u);
    // Clearing the stored count in mode 1 derives 60 again, as in the lock-count table.
    dll->set_valid_lockcount(0);
    dll->set_delay_buffer_mode(GNX_TOLV_DLL_DELAY_BUFFER_MODE_1);
    EXPECT_EQ(dll->get_sim_valid_lockcount(), 60u);

    dll->set_delay_chain_length(16);
    EXPECT_EQ(dll->get_sim_delay_chain_length(), 16u);

    const char* condition =
        "(this->get_wysiwyg_type() == GNX_TOLV_DLL_ENUM) || (this->get_wysiwyg_type() == GNX_CALDER_DLL_ENUM)";
    // The single-step getters accept only the TOLV and CALDER types, so a DVN DLL raises an
    // internal error with this condition.
    auto* dvn = loaded<GNX_KELT_WYSIWYG_DLL>(DLL_DVN_TYPE);
    EXPECT_INTERNAL_ERROR_TEXT(ACCESS::single_intrinsic_delay(dvn), condition);
    EXPECT_INTERNAL_ERROR_TEXT(ACCESS::single_delay_increment(dvn), condition);
    // A fresh CALDER DLL gives the same single intrinsic delay of 320 as the TOLV DLL does in mode
    // 0.
    EXPECT_EQ(ACCESS::single_intrinsic_delay(loaded<GNX_KELT_WYSIWYG_DLL>(DLL_CALDER_TYPE)), 320);
}

// ---- the I/O atom's derived values -----------------------------------------------------------------------

TEST_F(SettingsAtom, IoDqsValuesDeriveFromTheModeAndTwoModeBits)
{
    struct CASE
    {
        std::uint32_t dqsout_mode;
        bool bit_68;
        bool bit_72;
        int intrinsic;
        int increment;
        int offset;
    };
    const CASE cases[] = {
        {3, true, false, 340, 22, 0}, {3, false, false, 640, 22, 0}, {1, false, true, 0, -11, 11},
        {5, false, true, 1280, 33, 11}, {5, false, false, 1280, 44, 0}, {0, true, true, 0, 0, 11},
        {6, false, false, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.dqsout_mode) + (c.bit_68 ? " bit 68" : "") +
                     (c.bit_72 ? " bit 72" : ""));
        auto* io = loaded<GNX_KELT_WYSIWYG_DVN_IO>(IO_TYPE);
        io->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(c.dqsout_mode));
        // set_mode(68) and set_mode(72) turn on the mode bits the cases name; for example, dqsout
        // mode 3 gives an intrinsic delay of 340 with bit 68 and 640 without it.
        if (c.bit_68) io->set_mode(68);
        if (c.bit_72) io->set_mode(72);
        EXPECT_EQ(io->get_sim_dqs_intrinsic_delay(), c.intrinsic);
        EXPECT_EQ(io->get_sim_dqs_delay_increment(), c.increment);
        EXPECT_EQ(io->get_sim_dqs_offset_increment(), c.offset);
    }
    auto* io = loaded<GNX_KELT_WYSIWYG_DVN_IO>(IO_TYPE);
    io->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(3));
    // Nonzero stored values, including negative ones, are returned in place of the derived ones.
    io->set_sim_dqs_intrinsic_delay(-5);
    io->set_sim_dqs_delay_increment(9);
    io->set_sim_dqs_offset_increment(4);
    EXPECT_EQ(io->get_sim_dqs_intrinsic_delay(), -5);
    EXPECT_EQ(io->get_sim_dqs_delay_increment(), 9);
    EXPECT_EQ(io->get_sim_dqs_offset_increment(), 4);
    // Storing 0 leaves the field at 0, and the getter derives 640 again, as in the mode-3 case
    // without bit 68.
    io->set_sim_dqs_intrinsic_delay(0);
    EXPECT_EQ(ACCESS::sim_dqs_intrinsic_delay_field(io), 0);
    EXPECT_EQ(io->get_sim_dqs_intrinsic_delay(), 640);
}

// ---- the hard-IP atom ------------------------------------------------------------------------------------

TEST_F(SettingsAtom, HardIpOperationsAreUnsupported)
{
    auto* hip = loaded<GNX_KELT_WYSIWYG_TOLV_HIP>(10509);
    // A fresh hard-IP atom has no record and a clear processed flag.
    EXPECT_EQ(hip->get_tolv_hip_info(), nullptr);
    EXPECT_FALSE(ACCESS::params_processed(hip));
    hip->set_params_processed();
    // A second call leaves the flag set.
    hip->set_params_processed();
    EXPECT_TRUE(ACCESS::params_processed(hip));

    const char* text = "Unsupported Feature Encountered";
    SETTINGS_RECORDING_VISITOR visitor;
    EXPECT_INTERNAL_ERROR_TEXT(ACCESS::clone(hip), text);
    EXPECT_INTERNAL_ERROR_TEXT(ACCESS::initialize_clone(hip), text);
    EXPECT_INTERNAL_ERROR_TEXT(hip->get_output_port_width(DB_OUTPUT_PORT_TYPE(3)), text);
    const GNX_KELT_WYSIWYG* as_atom = hip;
    // The error also comes through a pointer to the atom base class.
    EXPECT_INTERNAL_ERROR_TEXT(as_atom->get_output_port_width(DB_OUTPUT_PORT_TYPE(3)), text);
    EXPECT_INTERNAL_ERROR_TEXT(ACCESS::accept_visitor(hip, &visitor), text);
    // The refused visit reaches no visit method.
    EXPECT_TRUE(visitor.seen.empty());
    EXPECT_INTERNAL_ERROR_TEXT(hip->setup_output_ports(), text);
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_WYS_PARAM_LEGALITY_IMPL::instance().visit_tolv_hip(hip), text);
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_WYS_PROCESS_PARAM_IMPL::instance().visit_tolv_hip(hip), text);
    try {
        ACCESS::clone(hip);
    } catch (const gnx_test::InternalError& e) {
        // The internal error reports the hard-IP source file and the GNX_KELT module.
        EXPECT_EQ(e.info().file, std::string("gnx_kelt_wys_tolv_hip"));
        EXPECT_EQ(e.info().module, std::string("GNX_KELT"));
    }
}

TEST_F(SettingsAtom, DeletingAHardIpAtomLeavesItsRecord)
{
    GNX_TOLV_HIP_INFO* info = GNX_TOLV_HIP_INFO::create("pcie", 4);
    auto* hip = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TOLV_HIP>(GNX_WYSIWYG_TYPE(10509), {}, {});
    ACCESS::set_record(hip, info);
    EXPECT_EQ(hip->get_tolv_hip_info(), info);
    EXPECT_EQ(GNX_KELT_WYSIWYG_TOLV_HIP::checked_cast(hip), hip);
    // Deleting the atom must leave the record live and readable, since the record is not the
    // atom's to free.
    delete hip;
    ASSERT_TRUE(gnx_tolv_hip_info_is_live(info));
    EXPECT_EQ(info->get_block_name(), "pcie");
    EXPECT_EQ(info->get_parameter_count(), 4u);
}

}  // namespace settings_atom_tests
