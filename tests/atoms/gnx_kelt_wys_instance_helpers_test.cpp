// Atom instance helpers: child and logical RAM names, the summary messages of
// the parameter processing, restricted ports, the operation mode of I/O atoms,
// default values of unconnected inputs, and the stuck-register record.

#include "gnx_atom_fixture.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_stuck_records.h"
#include "gnx_kelt_wys_instance_helpers.h"
#include "gnx_test_messages.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// JTAG and JTAG_CORE must stay a pair that the restricted-port table lists, with the switch named
// in the comment; the default-value tests for restricted ports depend on that pair being
// restricted.
constexpr int JTAG = 72;         // ambrel_jtag: ports that need "kln_enable_zarlow_jtag_core_access"
constexpr int PLAIN = 3;         // a type without restricted ports
constexpr int JTAG_CORE = 927;   // a restricted port of JTAG
// Ordinary input port types used in the port-map rows; PORT_A and PORT_B must differ so that the
// ordered-slot case can show that a row only touches its own port.
constexpr int PORT_A = 20;
constexpr int PORT_B = 21;
// Output port type given to the helper atoms that drive inputs or carry instance names.
constexpr int DRIVER_OUT = 9;

// Each test starts and ends without a removed-registers manager or pending summary messages, so a
// database or message from one test never reaches the next.
class InstanceHelpers : public AtomFixture
{
protected:
    void SetUp() override
    {
        // Debug level 3 for GNX_KELT makes the helpers' debug lines land where debug() reads them;
        // the exact-text checks below depend on it.
        msg_debug_set_level("GNX_KELT", 3);
        // With no manager there is no current removed-registers database, which the "nothing
        // recorded" stuck-register case relies on before it calls make_db.
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
    }
    void TearDown() override
    {
        // Both summary messages are globals returned by reference; a test that leaves one pending
        // must free it and null the slot, otherwise a later gnx_post_proc_param_msg would post a
        // stale message.
        delete gnx_kelt_wys_mem_init_summary_msg();
        gnx_kelt_wys_mem_init_summary_msg() = nullptr;
        delete gnx_kelt_wys_empty_content_summary_msg();
        gnx_kelt_wys_empty_content_summary_msg() = nullptr;
        // StuckRecord tests create a database through the manager, so it is dropped again here
        // before the base fixture tears down.
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
        AtomFixture::TearDown();
    }

    // Returns the GNX_KELT debug texts captured so far, in the order they were written.
    static std::vector<std::string> debug() { return gnx_test::debug_texts("GNX_KELT"); }
    static bool has_debug(const std::string& text)
    {
        // has_debug compares whole lines exactly, so a check must give the full debug text, not a
        // fragment.
        const std::vector<std::string> lines = debug();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // A driven input: a fresh node's output feeds it.
    GNX_KELT_OTERM* drive(GNX_KELT_ITERM* iterm)
    {
        // The driver is a fresh PLAIN atom with no inputs and one DRIVER_OUT output; once it feeds
        // the input, that input counts as driven and default tying must leave it alone.
        GNX_KELT_OTERM* out = loaded(PLAIN, {}, {DRIVER_OUT})->get_output_term(0);
        iterm->insert_fanin(out);
        return out;
    }
    static GNX_KELT_ITERM* in(GNX_KELT_WYSIWYG* a, int port, unsigned short i = 0)
    {
        // Gives the i-th input term of that port type, or nullptr past the last one; count_of
        // stops on that nullptr.
        return a->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), i);
    }
    static unsigned count_of(GNX_KELT_WYSIWYG* a, int port)
    {
        // Counts indices from 0 until a lookup fails, so a gap in the indices would end the count
        // early.
        unsigned n = 0;
        while (in(a, port, static_cast<unsigned short>(n)) != nullptr) ++n;
        return n;
    }
    // A type whose unconnected inputs have defaults, with these port-map rows.
    static void describe(int type, std::vector<WYS_PORT_MAP_ROW> rows)
    {
        // Without the explicit-defaults flag gnx_kelt_set_input_port_default_for_wysiwyg leaves
        // the atom untouched, as TypesWithoutExplicitDefaultsAreLeftAlone shows, so describe
        // always sets it with the rows.
        WYS_INFO::set_has_explicit_default_values(GNX_WYSIWYG_TYPE(type), true);
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), std::move(rows));
    }
    static WYS_PORT_MAP_ROW row(int port, int width, std::uint8_t flags)
    {
        // Width is the number of indices the row covers, flags choose a GND or VCC default, and 0
        // gives no default.
        return WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), width, flags);
    }
    GNX_KELT_WYSIWYG* named(int type, const std::vector<int>& inputs, const char* path)
    {
        // Node and output get the same path name; messages quote it, e.g. "top|cell" in the
        // must-connect texts.
        GNX_KELT_WYSIWYG* a = loaded(type, inputs, {DRIVER_OUT});
        a->set_instance_name(name(path));
        a->get_output_term(0)->set_instance_name(name(path));
        return a;
    }
};

// ---- logical RAM names and child names ---------------------------------------------------------

TEST_F(InstanceHelpers, LogicalNamesAreFoundByTheLastExactMatchOfTheNamespace)
{
    // The search returns the last entry whose text equals the query exactly and case-sensitively
    // and whose name lies in the given namespace: for "ram" in the global namespace entries 0 and
    // 2 match and entry 2 (second) wins, while entry 3 is skipped by its namespace.
    HDB_NAMESPACE* ns = hdb_get_global_namespace();
    HDB_INSTANCE_NAME* first = name("top|ram_a");
    HDB_INSTANCE_NAME* second = name("top|ram_b");
    HDB_NAMESPACE other("other");
    HDB_INSTANCE_NAME* elsewhere = other.find_or_create_path("top|elsewhere");
    LOGICAL_NAME_LIST list;
    list.push_back("ram", first);
    list.push_back("ram_long", name("top|other"));
    list.push_back("ram", second);
    list.push_back("ram", elsewhere);  // later, but of another namespace

    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram", list, ns), second);
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram", list, &other), elsewhere);
    // "ram_long" lives only in the global namespace, so asking for it in other finds nothing.
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram_long", list, &other), nullptr);
    // A null namespace matches no entry.
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram", list, nullptr), nullptr);
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ra", list, ns), nullptr);          // a prefix of stored texts
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram_longer", list, ns), nullptr);  // stored text is a prefix
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("RAM", list, ns), nullptr);
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("", list, ns), nullptr);
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram", LOGICAL_NAME_LIST(), ns), nullptr);

    // Kept in insertion order, also in a copy.
    LOGICAL_NAME_LIST copy = list;
    std::vector<std::string> texts;
    for (const LOGICAL_NAME_PAIR& pair : copy) texts.push_back(pair.name);
    EXPECT_EQ(texts, (std::vector<std::string>{"ram", "ram_long", "ram", "ram"}));

    // Forgetting a namespace drops its entries only.
    copy.forget_namespace(other.get_root()->get_serial());
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram", copy, &other), nullptr);
    EXPECT_EQ(gnx_kelt_find_logical_name_instance("ram", copy, ns), second);
}

TEST_F(InstanceHelpers, PushBackMarksAGivenNameForKeepAndSaysSo)
{
    HDB_INSTANCE_NAME* ram = name("top|mem|ram");
    LOGICAL_NAME_LIST list;
    // A null name is stored as an entry but marks nothing and writes no debug line.
    list.push_back("unnamed", nullptr);
    EXPECT_TRUE(debug().empty());
    EXPECT_EQ(list.size(), 1u);

    list.push_back("ram", ram);
    EXPECT_TRUE(ram->test_flag(HDB_INSTANCE_NAME_FLAG_KEEP));
    EXPECT_EQ(debug(), (std::vector<std::string>{"Marking name top|mem|ram for keep"}));
    // Only the given name gets KEEP; its parent "top|mem" stays unmarked.
    EXPECT_FALSE(name("top|mem")->test_flag(HDB_INSTANCE_NAME_FLAG_KEEP));
}

TEST_F(InstanceHelpers, ChildNamesAreFoundOrCreatedAsPrimitives)
{
    HDB_NAMESPACE* ns = hdb_get_global_namespace();
    HDB_INSTANCE_NAME* parent = name("top|mem");
    HDB_INSTANCE_NAME* existing = name("top|mem|old");

    // An existing child is returned as it is; its source component stays null, so finding never
    // rewrites it.
    EXPECT_EQ(gnx_kelt_wys_find_or_create_child_instance_name(ns, "old", parent), existing);
    EXPECT_EQ(existing->get_source_component(), nullptr);  // found, not changed

    HDB_INSTANCE_NAME* created = gnx_kelt_wys_find_or_create_child_instance_name(ns, "ram", parent);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->get_parent(), parent);
    EXPECT_EQ(created->get_short_hpath(), "top|mem|ram");
    // A created child carries only the PRIMITIVE flag, a source component with primitive number 88
    // and no message location schema; asking again finds it rather than making a second one.
    EXPECT_EQ(created->get_flags(), std::uint32_t(HDB_INSTANCE_NAME_FLAG_PRIMITIVE));
    ASSERT_NE(created->get_source_component(), nullptr);
    EXPECT_EQ(created->get_source_component()->get_primitive_number(), 88);
    EXPECT_EQ(created->get_msg_location_schema(), nullptr);
    EXPECT_EQ(gnx_kelt_wys_find_or_create_child_instance_name(ns, "ram", parent), created);
}

TEST_F(InstanceHelpers, ChildNamesCheckTheirArguments)
{
    HDB_NAMESPACE* ns = hdb_get_global_namespace();
    HDB_NAMESPACE other("other");
    HDB_INSTANCE_NAME* parent = name("top");
    // Each failed precondition raises an internal error naming its check; a null namespace fails
    // the same namespace-equality check as a foreign one, and an empty child text fails at
    // "return_name".
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_find_or_create_child_instance_name(ns, "x", nullptr), "parent");
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_find_or_create_child_instance_name(&other, "x", parent),
                               "name_space == parent->get_namespace()");
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_find_or_create_child_instance_name(nullptr, "x", parent),
                               "name_space == parent->get_namespace()");
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_find_or_create_child_instance_name(ns, "", parent), "return_name");
}

// ---- summary messages ----------------------------------------------------------------------------

TEST_F(InstanceHelpers, SummaryMessagesArePostedSecondFirstAndEmptied)
{
    // After the list is installed, posted atom messages are appended to it and owned by it.
    GNX_KELT_WYSIWYG_MSG_LIST posted;
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&posted);

    // With both globals null, posting writes nothing to the log.
    gnx_post_proc_param_msg();  // nothing pending
    EXPECT_TRUE(gnx_test::messages().empty());

    auto* info = new MSG_I();
    info->fill_args("memories initialised from parameters/IGNX_KELT_GNX_WYS_USE_MEM_INIT");
    info->set_id(14324);
    info->add_msg(new MSG_I());
    auto* error = new MSG_E();
    error->fill_args("memories without contents/EGNX_KELT_GNX_TOP_EMPTY_CONTENT_FILENAME");
    error->set_id(14087);
    gnx_kelt_wys_mem_init_summary_msg() = info;
    gnx_kelt_wys_empty_content_summary_msg() = error;

    // The empty-content error is posted before the mem-init info, so the ids come out 14087 then
    // 14324, and both globals are nulled so neither can be posted twice.
    gnx_post_proc_param_msg();
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14087, 14324}));
    EXPECT_EQ(gnx_kelt_wys_mem_init_summary_msg(), nullptr);
    EXPECT_EQ(gnx_kelt_wys_empty_content_summary_msg(), nullptr);
    ASSERT_EQ(posted.size(), 2u);  // the installed list owns them now
    EXPECT_EQ(posted.front().get(), error);
    EXPECT_EQ(posted.back().get(), info);

    // Only one pending: only that one.
    msg_log_clear();
    auto* only = new MSG_I();
    only->fill_args("again/IGNX_KELT_GNX_WYS_USE_MEM_INIT");
    only->set_id(14324);
    gnx_kelt_wys_mem_init_summary_msg() = only;
    gnx_post_proc_param_msg();
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14324}));
    EXPECT_EQ(posted.size(), 3u);
}

// ---- restricted ports --------------------------------------------------------------------------

TEST_F(InstanceHelpers, RestrictedPortsAndTheirSwitches)
{
    struct CASE
    {
        int type;
        std::vector<int> ports;
        const char* ini;
    };
    // Each case lists the ports of one type that are restricted and the switch that unlocks them:
    // 2 + 11 + 3 gives the 16 entries checked below.
    const CASE cases[] = {
        {83, {732, 3618}, "ambrel_tsdblock_debug"},
        {72, {927, 925, 924, 3628, 3629, 3630, 3631, 3632, 3633, 926, 3406}, "kln_enable_zarlow_jtag_core_access"},
        {87, {3345, 3642, 3643}, "zarlow_dftblock_enable"},
    };
    int entries = 0;
    for (const CASE& c : cases) {
        for (int port : c.ports) {
            SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(port));
            EXPECT_TRUE(gnx_kelt_wys_is_restricted_port(GNX_WYSIWYG_TYPE(c.type), DB_INPUT_PORT_TYPE(port)));
            EXPECT_EQ(gnx_kelt_wys_get_restricted_port_ini(GNX_WYSIWYG_TYPE(c.type), DB_INPUT_PORT_TYPE(port)), c.ini);
            ++entries;
        }
    }
    EXPECT_EQ(entries, 16);

    // The pair decides, not the port or the type alone.
    msg_reset_for_tests();
    msg_debug_set_level("GNX_KELT", 3);
    EXPECT_FALSE(gnx_kelt_wys_is_restricted_port(GNX_WYSIWYG_TYPE(83), DB_INPUT_PORT_TYPE(927)));
    EXPECT_FALSE(gnx_kelt_wys_is_restricted_port(GNX_WYSIWYG_TYPE(72), DB_INPUT_PORT_TYPE(732)));
    EXPECT_EQ(gnx_kelt_wys_get_restricted_port_ini(GNX_WYSIWYG_TYPE(72), DB_INPUT_PORT_TYPE(732)), "");
    // A failed lookup writes no debug line, and the switch name for a non-restricted pair is an
    // empty string.
    EXPECT_TRUE(debug().empty());

    // Only a hit writes the "found WYS restricted port" line, naming the port and the type's enum
    // text.
    EXPECT_TRUE(gnx_kelt_wys_is_restricted_port(GNX_WYSIWYG_TYPE(72), DB_INPUT_PORT_TYPE(927)));
    EXPECT_EQ(debug(), (std::vector<std::string>{"GNX_KELT_WYS: found WYS restricted port (" +
                                                 std::string(dsym_enum_to_string(DB_INPUT_PORT_TYPE(927))) +
                                                 ") of wys_type GNX_AMBREL_JTAG_ENUM."}));
}

// ---- operation mode of I/O atoms -----------------------------------------------------------------

TEST_F(InstanceHelpers, OperationModeValuesInAnyCase)
{
    struct CASE
    {
        const char* value;
        GNX_IO_TYPE io_type;
    };
    const CASE cases[] = {
        {"bidir", GNX_IO_BIDIR}, {"BIDIR", GNX_IO_BIDIR}, {"Input", GNX_IO_INPUT},
        {"input", GNX_IO_INPUT}, {"OUTPUT", GNX_IO_OUTPUT}, {"oUtPuT", GNX_IO_OUTPUT},
    };
    // Values are matched in any letter case; io_type starts at the out-of-range 7 so each pass
    // proves the call wrote it.
    GNX_KELT_WYSIWYG* pad = named(PLAIN, {}, "top|pad");
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.value);
        name("top|pad")->set_option("OPERATION_MODE", c.value);
        GNX_IO_TYPE io_type = GNX_IO_TYPE(7);
        EXPECT_TRUE(pad->is_padio_op_mode_legal(&io_type));
        EXPECT_EQ(io_type, c.io_type);
    }
    // Legal values post no messages at all.
    EXPECT_TRUE(gnx_test::messages().empty());
}

TEST_F(InstanceHelpers, IllegalOrMissingOperationModeIsAnError)
{
    GNX_KELT_WYSIWYG_MSG_LIST posted;
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&posted);
    HDB_INSTANCE_NAME* pad_name = name("top|pad");
    pad_name->set_unit_name("pad_unit");
    GNX_KELT_WYSIWYG* pad = named(PLAIN, {}, "top|pad");

    // On failure io_type is set to GNX_IO_INPUT even though it started as BIDIR.
    GNX_IO_TYPE io_type = GNX_IO_BIDIR;
    // "inout" is none of bidir, input or output, so error 14056 is posted, quoting the unit name
    // rather than the instance path.
    pad_name->set_option("operation_mode", "inout");
    EXPECT_FALSE(pad->is_padio_op_mode_legal(&io_type));
    EXPECT_EQ(io_type, GNX_IO_INPUT);
    std::optional<MSG_LOG_RECORD> illegal = gnx_test::find_message(14056);
    ASSERT_TRUE(illegal.has_value());
    EXPECT_EQ(illegal->formatted_text,
              "WYSIWYG I/O primitive \"pad_unit\" has illegal OPERATION_MODE parameter value inout");
    // The name has no location schema yet, so the message carries no location.
    EXPECT_TRUE(illegal->locations.empty());  // the name has no schema

    io_type = GNX_IO_BIDIR;
    pad_name->remove_option("operation_mode");
    // With a schema attached, the missing-option message 14248 gets one location holding the file
    // text, the schema and the unit name.
    MSG_LOCATION_SCHEMA schema("pad.v");
    pad_name->set_msg_location_schema(&schema);
    EXPECT_FALSE(pad->is_padio_op_mode_legal(&io_type));
    EXPECT_EQ(io_type, GNX_IO_INPUT);
    std::optional<MSG_LOG_RECORD> missing = gnx_test::find_message(14248);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->formatted_text, "WYSIWYG primitive \"pad_unit\" must have OPERATION_MODE parameter");
    ASSERT_EQ(missing->locations.size(), 1u);
    EXPECT_EQ(missing->locations[0].text, "pad.v");
    EXPECT_EQ(missing->locations[0].schema, &schema);
    EXPECT_EQ(missing->locations[0].text2, "pad_unit");
    EXPECT_EQ(missing->locations[0].text3, "");
    EXPECT_EQ(posted.size(), 2u);  // both went through the atom message list
    // The test also fixes the mode of the last parameter lookup the check made.
    EXPECT_EQ(HDB_PARAMETER::get_last_lookup().mode, 1);
    // The schema is a local, so it is detached before it goes out of scope and leaves the name
    // pointing at nothing.
    pad_name->set_msg_location_schema(nullptr);
}

TEST_F(InstanceHelpers, OperationModeNeedsAResultAndAName)
{
    GNX_KELT_WYSIWYG* unnamed = loaded(PLAIN, {}, {});
    GNX_IO_TYPE io_type;
    // The result pointer is checked before the instance name, so a null result fails first even on
    // an unnamed atom.
    EXPECT_INTERNAL_ERROR_TEXT(unnamed->is_padio_op_mode_legal(nullptr), "rw_type != 0");
    EXPECT_INTERNAL_ERROR_TEXT(unnamed->is_padio_op_mode_legal(&io_type), "iname != 0");
}

// ---- default values of unconnected inputs --------------------------------------------------------

TEST_F(InstanceHelpers, TypesWithoutExplicitDefaultsAreLeftAlone)
{
    // PLAIN has a GND-default row but no explicit-defaults flag, so the call returns true and
    // PORT_A stays unconnected; a null atom is an internal error.
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(PLAIN), {row(PORT_A, 1, WYS_PORT_FLAG_DEFAULT_GND)});
    GNX_KELT_WYSIWYG* a = loaded(PLAIN, {PORT_A}, {});
    EXPECT_TRUE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    EXPECT_FALSE(in(a, PORT_A)->is_connected());
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_set_input_port_default_for_wysiwyg(nullptr), "wysiwyg != NULL");
}

TEST_F(InstanceHelpers, UnconnectedInputsAreTiedToTheirDefaults)
{
    constexpr int PORT_C = 22, PORT_D = 23, PORT_E = 24, PORT_F = 25;
    // Six rows: A (2 bits, GND), B (VCC), C (width 0), D (negative width), E (generic handler off)
    // and F (beyond the 5 inputs processed).
    describe(PLAIN, {row(PORT_A, 2, WYS_PORT_FLAG_DEFAULT_GND), row(PORT_B, 1, WYS_PORT_FLAG_DEFAULT_VCC),
                     row(PORT_C, 0, WYS_PORT_FLAG_DEFAULT_GND), row(PORT_D, -3, WYS_PORT_FLAG_DEFAULT_GND),
                     row(PORT_E, 1, WYS_PORT_FLAG_DEFAULT_GND), row(PORT_F, 1, WYS_PORT_FLAG_DEFAULT_GND)});
    WYS_INFO::set_use_generic_port_dv_handler(GNX_WYSIWYG_TYPE(PLAIN), DB_INPUT_PORT_TYPE(PORT_E), false);
    WYS_INFO::set_maximum_input(GNX_WYSIWYG_TYPE(PLAIN), 5);  // PORT_F's row is beyond the inputs
    GNX_TEST_ATOM_INTERFACE atoms;
    GNX_ATOM_ITERM atom_side(1);

    // PORT_A: [0] floating, [1] missing; PORT_B floating but connected on the atom side.
    GNX_KELT_WYSIWYG* a = loaded(PLAIN, {PORT_A, PORT_B, PORT_E, PORT_F}, {});
    // PORT_B is floating on this side but tied to an atom-side term reported as connected, which
    // counts as in use.
    in(a, PORT_B)->set_parent_input(&atom_side);
    atoms.set_connected(&atom_side, true);
    const unsigned inputs_before = a->get_input_count();

    // Trace for PORT_A: index 0 exists and floats, so it is tied to GND; index 1 is missing, so a
    // term is created, appended after the existing inputs (count goes up by one) and tied to GND.
    EXPECT_TRUE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    ASSERT_EQ(count_of(a, PORT_A), 2u);
    EXPECT_TRUE(in(a, PORT_A, 0)->is_gnd());
    EXPECT_TRUE(in(a, PORT_A, 1)->is_gnd());  // created, appended, tied
    EXPECT_EQ(a->get_input_term(inputs_before), in(a, PORT_A, 1));
    EXPECT_EQ(a->get_input_count(), inputs_before + 1);
    EXPECT_FALSE(in(a, PORT_B)->is_connected());  // in use through its atom-side term
    EXPECT_EQ(count_of(a, PORT_C), 0u);           // width 0: skipped
    EXPECT_EQ(count_of(a, PORT_D), 0u);           // negative width: none
    EXPECT_FALSE(in(a, PORT_E)->is_connected());  // handled elsewhere
    EXPECT_FALSE(in(a, PORT_F)->is_connected());  // not among the first rows
    EXPECT_TRUE(gnx_test::messages().empty());

    // Without the atom side, PORT_B gets its VCC; driven inputs stay driven.
    atoms.set_connected(&atom_side, false);
    GNX_KELT_OTERM* driver = drive(in(a, PORT_A, 0));
    EXPECT_TRUE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    EXPECT_TRUE(in(a, PORT_B)->is_vcc());
    EXPECT_EQ(in(a, PORT_A, 0)->get_source(), driver);
    EXPECT_EQ(count_of(a, PORT_A), 2u);
}

TEST_F(InstanceHelpers, PortsTheUserMustConnectAreReported)
{
    // Neither row has a default flag; only the must-connect setting makes these ports matter.
    std::vector<WYS_PORT_MAP_ROW> rows = {row(PORT_A, 3, 0), row(PORT_B, 1, 0)};
    rows[0].set_name("datain");  // PORT_B has no name in the map: its own text is used
    describe(PLAIN, rows);
    WYS_INFO::set_user_must_connect_port(GNX_WYSIWYG_TYPE(PLAIN), DB_INPUT_PORT_TYPE(PORT_A), true);
    WYS_INFO::set_user_must_connect_port(GNX_WYSIWYG_TYPE(PLAIN), DB_INPUT_PORT_TYPE(PORT_B), true);

    // PORT_A: [0] driven, [1] floating, [2] missing; PORT_B: [0] driven.
    GNX_KELT_WYSIWYG* a = named(PLAIN, {PORT_A, PORT_A, PORT_B}, "top|cell");
    drive(in(a, PORT_A, 0));
    drive(in(a, PORT_B, 0));
    const unsigned inputs_before = a->get_input_count();

    // Any unconnected must-connect index makes the call return false, and then nothing is created
    // or tied: datain[1] floats and datain[2] is missing, giving one 14021 sub-message each under
    // header 14020, while driven [0] is not reported.
    EXPECT_FALSE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    EXPECT_EQ(a->get_input_count(), inputs_before);  // nothing created
    EXPECT_FALSE(in(a, PORT_A, 1)->is_connected());   // nothing tied
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14020}));
    const MSG_LOG_RECORD header = *gnx_test::find_message(14020);
    EXPECT_EQ(header.formatted_text, "WYSIWYG primitive \"top|cell\" uses ports that must be connected");
    ASSERT_EQ(header.sub_messages.size(), 2u);
    EXPECT_EQ(header.sub_messages[0].id, 14021u);
    EXPECT_EQ(header.sub_messages[0].formatted_text,
              "Port datain[1] of WYSIWYG primitive \"top|cell\" is not connected, but the port must be connected");
    EXPECT_EQ(header.sub_messages[1].formatted_text,
              "Port datain[2] of WYSIWYG primitive \"top|cell\" is not connected, but the port must be connected");
    // The debug line names the port by its enum text, not by the map name "datain".
    EXPECT_TRUE(has_debug("User must connect port " + std::string(dsym_enum_to_string(DB_INPUT_PORT_TYPE(PORT_A))) +
                          "[2] of WYSIWYG top|cell"));

    // A port without a name in the map is quoted by its own text.
    msg_log_clear();
    // Second pass: PORT_A is no longer must-connect and PORT_B[0] is floated, so one sub-message
    // remains whose arguments are PORT_B's own symbol text and index 0.
    in(a, PORT_B, 0)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    drive(in(a, PORT_A, 1));
    WYS_INFO::set_user_must_connect_port(GNX_WYSIWYG_TYPE(PLAIN), DB_INPUT_PORT_TYPE(PORT_A), false);
    EXPECT_FALSE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    const MSG_LOG_RECORD again = *gnx_test::find_message(14020);
    ASSERT_EQ(again.sub_messages.size(), 1u);
    EXPECT_EQ(again.sub_messages[0].args[1].text(), dsym_enum_to_symbol_text(DB_INPUT_PORT_TYPE(PORT_B)));
    EXPECT_EQ(again.sub_messages[0].args[2].number(), 0);
}

TEST_F(InstanceHelpers, RestrictedPortsNeedTheirSwitchUnlessAtTheirDefault)
{
    // JTAG_CORE is restricted for JTAG and its switch is off here, so its rows are checked against
    // the default instead of being tied.
    describe(JTAG, {row(JTAG_CORE, 2, WYS_PORT_FLAG_DEFAULT_GND)});

    // [0] driven (not at its default), [1] tied to GND (its default).
    GNX_KELT_WYSIWYG* a = named(JTAG, {JTAG_CORE, JTAG_CORE}, "top|jtag");
    GNX_KELT_OTERM* driver = drive(in(a, JTAG_CORE, 0));
    in(a, JTAG_CORE, 1)->set_gnd();

    // With the switch off, index 0 differs from its GND default and is reported (header 14022, one
    // 14023 per index); index 1 is at its default and passes; the call returns false and changes
    // no connection.
    EXPECT_FALSE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14022}));
    const MSG_LOG_RECORD header = *gnx_test::find_message(14022);
    EXPECT_EQ(header.formatted_text,
              "WYSIWYG primitive \"top|jtag\" uses ports that require an INI, but the INI is not enabled");
    ASSERT_EQ(header.sub_messages.size(), 1u);
    EXPECT_EQ(header.sub_messages[0].id, 14023u);
    const std::string port_text = dsym_enum_to_string(DB_INPUT_PORT_TYPE(JTAG_CORE));
    EXPECT_EQ(header.sub_messages[0].formatted_text,
              "WYSIWYG primitive \"top|jtag\" uses the INI protected port " + port_text +
                  "[0], but the port can only be used when the INI is enabled");
    EXPECT_TRUE(has_debug("Port " + port_text +
                          "[0] of WYSIWYG top|jtag INI is not enabled and is not connected to its default value"));
    EXPECT_EQ(in(a, JTAG_CORE, 0)->get_source(), driver);  // reported, not changed

    // With the switch on the port is like any other: nothing to report.
    msg_log_clear();
    sw_set_bool("kln_enable_zarlow_jtag_core_access", true);
    in(a, JTAG_CORE, 1)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    EXPECT_TRUE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_EQ(in(a, JTAG_CORE, 0)->get_source(), driver);
    EXPECT_TRUE(in(a, JTAG_CORE, 1)->is_gnd());
}

TEST_F(InstanceHelpers, RestrictedPortWithSwitchOffIsNeitherTiedNorCreated)
{
    // With the switch off, a floating restricted index is neither reported nor tied, and the
    // missing index 1 is not created.
    describe(JTAG, {row(JTAG_CORE, 2, WYS_PORT_FLAG_DEFAULT_GND)});
    GNX_KELT_WYSIWYG* a = named(JTAG, {JTAG_CORE}, "top|jtag");
    EXPECT_TRUE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    EXPECT_FALSE(in(a, JTAG_CORE, 0)->is_connected());
    EXPECT_EQ(count_of(a, JTAG_CORE), 1u);
    EXPECT_TRUE(gnx_test::messages().empty());
}

TEST_F(InstanceHelpers, DisconnectReleasesDefaultTiesBeyondTheOrderedPortsOnly)
{
    // Beyond the ordered ports: ties at their default go away, even side by side.
    describe(PLAIN, {row(PORT_A, 4, WYS_PORT_FLAG_DEFAULT_GND)});
    // With disconnect-if-using-default set, GND ties at indices 0 and 1 are removed with their
    // terms; driven [2] and VCC-tied [3] stay and move down to indices 0 and 1, the input count
    // drops from 4 to 2 and the atom is marked input-dirty.
    WYS_INFO::set_disconnect_port_if_using_dv(GNX_WYSIWYG_TYPE(PLAIN), DB_INPUT_PORT_TYPE(PORT_A), true);
    GNX_KELT_WYSIWYG* a = loaded(PLAIN, {PORT_A, PORT_A, PORT_A, PORT_A}, {});
    in(a, PORT_A, 0)->set_gnd();
    in(a, PORT_A, 1)->set_gnd();
    GNX_KELT_OTERM* driver = drive(in(a, PORT_A, 2));
    in(a, PORT_A, 3)->set_vcc();  // tied, but not to its default
    a->reset_input_dirty();

    EXPECT_TRUE(gnx_kelt_set_input_port_default_for_wysiwyg(a));
    ASSERT_EQ(count_of(a, PORT_A), 2u);
    EXPECT_EQ(in(a, PORT_A, 0)->get_source(), driver);
    EXPECT_TRUE(in(a, PORT_A, 1)->is_vcc());
    EXPECT_EQ(a->get_input_count(), 2u);
    EXPECT_TRUE(a->is_input_dirty());

    // Ordered ports stay in their slots, floating.
    define("ambrel_io_ibuf", 3, 1);  // type 58
    constexpr int IBUF = 58;
    describe(IBUF, {row(PORT_A, 3, WYS_PORT_FLAG_DEFAULT_GND)});
    WYS_INFO::set_disconnect_port_if_using_dv(GNX_WYSIWYG_TYPE(IBUF), DB_INPUT_PORT_TYPE(PORT_A), true);
    GNX_KELT_WYSIWYG* b = atom(IBUF);
    GNX_KELT_ITERM* slot0 = b->create_input_term(DB_INPUT_PORT_TYPE(PORT_A));
    GNX_KELT_ITERM* slot1 = b->create_input_term(DB_INPUT_PORT_TYPE(PORT_B));
    GNX_KELT_ITERM* slot2 = b->create_input_term(DB_INPUT_PORT_TYPE(PORT_A));
    // Three ordered slots, slot1 belonging to PORT_B, plus one unordered PORT_A term; all four are
    // tied to GND.
    b->set_ordered_input_term(slot0, 0);
    b->set_ordered_input_term(slot1, 1);
    b->set_ordered_input_term(slot2, 2);
    GNX_KELT_ITERM* extra = b->insert_unordered_fanin_term(b->create_input_term(DB_INPUT_PORT_TYPE(PORT_A)));
    slot0->set_gnd();
    slot1->set_gnd();  // another port: not this row's
    slot2->set_gnd();
    extra->set_gnd();
    b->reset_input_dirty();

    // Ordered PORT_A slots are disconnected but keep their positions, the unordered extra term no
    // longer counts among the inputs (3 remain), and slot1, being another port, keeps its GND.
    EXPECT_TRUE(gnx_kelt_set_input_port_default_for_wysiwyg(b));
    ASSERT_EQ(b->get_input_count(), 3u);
    EXPECT_EQ(b->get_input_term(0), slot0);
    EXPECT_EQ(b->get_input_term(1), slot1);
    EXPECT_EQ(b->get_input_term(2), slot2);
    EXPECT_FALSE(slot0->is_connected());
    EXPECT_TRUE(slot1->is_gnd());
    EXPECT_FALSE(slot2->is_connected());
    EXPECT_TRUE(b->is_input_dirty());
    EXPECT_TRUE(gnx_test::messages().empty());
}

// ---- recording stuck registers -------------------------------------------------------------------

class StuckRecord : public InstanceHelpers
{
protected:
    // A current removed-registers database must exist before recording; SetUp and TearDown delete
    // the manager so each test begins with none.
    GNX_KELT_REMOVED_REGISTERS_DB* make_db()
    {
        GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
        GNX_KELT_REMOVED_REGISTERS_DB* db = mgr->create_removed_reg_db("syn", 100, 100);
        mgr->set_current_removed_reg_db("syn");
        return db;
    }
    // A flip-flop atom whose node and output carry names.
    GNX_KELT_WYSIWYG* reg(const char* path)
    {
        // The register's node carries the path and its output the path plus "~q"; records are
        // keyed by the output's name id.
        GNX_KELT_WYSIWYG* r = loaded(89, {PORT_A}, {10});
        r->update_debug_number();
        r->set_instance_name(name(path));
        r->get_output_term(0)->set_instance_name(name((std::string(path) + "~q").c_str()));
        return r;
    }
    static std::vector<GNX_KELT_STUCK_REGISTER*> stuck(GNX_KELT_REMOVED_REGISTERS_DB* db)
    {
        std::vector<GNX_KELT_STUCK_REGISTER*> records;
        // Every entry is cast to a stuck register, since these tests only record stuck ones.
        for (GNX_KELT_OPTIMIZED_REGISTER* r : db->get_optimized_registers())
            records.push_back(r->cast_to_stuck_register());
        return records;
    }
};

TEST_F(StuckRecord, RecordsTheValueOppositeToTheFlagAndMarksTheNames)
{
    GNX_KELT_REMOVED_REGISTERS_DB* db = make_db();
    GNX_KELT_WYSIWYG* r1 = reg("top|r1");
    GNX_KELT_WYSIWYG* r2 = reg("top|r2");
    fanout_of(r1->get_output_term(0));

    // The flag is inverted into the stuck value: false gives STUCK_AT_VALUE_1 and true gives
    // STUCK_AT_VALUE_0; the port text is stored as given and records keep call order.
    gnx_kelt_wys_record_stuck_reg_in_db(r1->get_output_term(0), false, "clear");
    gnx_kelt_wys_record_stuck_reg_in_db(r2->get_output_term(0), true, "data");

    const std::vector<GNX_KELT_STUCK_REGISTER*> records = stuck(db);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->get_reg_name_id(), name("top|r1~q")->get_id());
    EXPECT_EQ(records[0]->get_stuck_at_value(), GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1);
    EXPECT_EQ(records[0]->get_stuck_port(), "clear");
    EXPECT_EQ(records[1]->get_stuck_at_value(), GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_0);
    EXPECT_EQ(records[1]->get_stuck_port(), "data");
    EXPECT_EQ(db->get_stuck_registers_count(), 2);
    // Both the node name and the output name of each recorded register get KEEP.
    for (const char* path : {"top|r1", "top|r1~q", "top|r2", "top|r2~q"})
        EXPECT_TRUE(name(path)->test_flag(HDB_INSTANCE_NAME_FLAG_KEEP)) << path;
    EXPECT_NE(db->get_fanin_fanout_info(name("top|r1~q")->get_id()), nullptr);
    EXPECT_NE(db->get_fanin_fanout_info(name("top|r2~q")->get_id()), nullptr);
    // The detailed-report switch is read once per call: two calls give a count of 2.
    EXPECT_EQ(sw_read_count("vlix_no_detailed_registers_report"), 2u);  // on every call
}

TEST_F(StuckRecord, NoDetailedReportLeavesOutTheFanInAndFanOut)
{
    GNX_KELT_REMOVED_REGISTERS_DB* db = make_db();
    GNX_KELT_WYSIWYG* r = reg("top|r");
    // With the detailed report off, the record is still made but no fan-in/fan-out info is stored
    // for it.
    sw_set_bool("vlix_no_detailed_registers_report", true);
    gnx_kelt_wys_record_stuck_reg_in_db(r->get_output_term(0), false, "clock");
    EXPECT_EQ(stuck(db).size(), 1u);
    EXPECT_EQ(db->get_fanin_fanout_info(name("top|r~q")->get_id()), nullptr);
}

TEST_F(StuckRecord, NothingIsRecordedWhenReportsAreOffOrThereIsNoDatabaseOrName)
{
    GNX_KELT_WYSIWYG* r = reg("top|r");

    // No current database: nothing, and the output is not even looked at.
    gnx_kelt_wys_record_stuck_reg_in_db(nullptr, false, "clear");
    gnx_kelt_wys_record_stuck_reg_in_db(r->get_output_term(0), false, "clear");
    EXPECT_FALSE(name("top|r")->test_flag(HDB_INSTANCE_NAME_FLAG_KEEP));

    GNX_KELT_REMOVED_REGISTERS_DB* db = make_db();

    // A temporary output name, or none.
    r->get_output_term(0)->set_has_temporary_name();
    gnx_kelt_wys_record_stuck_reg_in_db(r->get_output_term(0), false, "clear");
    r->get_output_term(0)->reset_has_temporary_name();
    GNX_KELT_WYSIWYG* unnamed = loaded(89, {PORT_A}, {10});
    unnamed->set_instance_name(name("top|u"));
    gnx_kelt_wys_record_stuck_reg_in_db(unnamed->get_output_term(0), false, "clear");
    EXPECT_TRUE(stuck(db).empty());
    EXPECT_FALSE(name("top|r")->test_flag(HDB_INSTANCE_NAME_FLAG_KEEP));

    // The report switched off when the library was loaded: the switch read at
    // each call is not even read.
    sw_set_bool("dont_display_removed_registers_report", true);
    // The removed-registers report switch is taken only at load time; when it is set, each call
    // returns before reading the detailed-report switch.
    sw_rerun_load_time_reads();
    sw_reset_read_counts();
    gnx_kelt_wys_record_stuck_reg_in_db(r->get_output_term(0), false, "clear");
    EXPECT_TRUE(stuck(db).empty());
    EXPECT_EQ(sw_read_count("vlix_no_detailed_registers_report"), 0u);

    // Setting the switch afterwards changes nothing until the next load.
    sw_set_bool("dont_display_removed_registers_report", false);
    // Changing the switch without a new load-time read keeps the old value, so still nothing is
    // recorded until sw_rerun_load_time_reads runs.
    gnx_kelt_wys_record_stuck_reg_in_db(r->get_output_term(0), false, "clear");
    EXPECT_TRUE(stuck(db).empty());
    sw_rerun_load_time_reads();
    gnx_kelt_wys_record_stuck_reg_in_db(r->get_output_term(0), false, "clear");
    EXPECT_EQ(stuck(db).size(), 1u);
}

TEST_F(StuckRecord, BrokenRegistersAreInternalErrors)
{
    make_db();
    // Once a database is current, a null output is an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_record_stuck_reg_in_db(nullptr, false, "clear"), "oterm != NULL");

    GNX_KELT_OTERM orphan(nullptr, name("top|o"));
    // An output with no owning atom fails the atom check.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_record_stuck_reg_in_db(&orphan, false, "clear"), "wys != NULL");

    // The output is named but its node is not, which fails the node name-id check.
    GNX_KELT_WYSIWYG* nameless_node = loaded(89, {PORT_A}, {10});
    nameless_node->get_output_term(0)->set_instance_name(name("top|n~q"));
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_record_stuck_reg_in_db(nameless_node->get_output_term(0), false, "clear"),
                               "node_ins_id != 0");

    GNX_KELT_WYSIWYG* dangling = reg("top|d");
    // An id that no name has leaves the node name unresolved and fails the combined name check.
    dangling->set_instance_name_id(99999);  // no such name
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_record_stuck_reg_in_db(dangling->get_output_term(0), false, "clear"),
                               "oterm_iname && node_iname");
}

}  // namespace
