// The atom factory: the class chosen per atom type, and the input blocks of
// variable-width ports.

#include "gnx_atom_fixture.h"
#include "gnx_kelt_wys_factory.h"
#include "gnx_kelt_wys_ram_block.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_files/fio_path.h>
#include <orvo_typemap/dbs_translator.h>

namespace {

using FACTORY = GNX_KELT_WYSIWYG_FACTORY;

// Fixture helpers that set a type's dynamic flag in the shared definitions singleton and read its
// dynamic-query counter. Comparing the counter before and after a call shows whether a class
// choice had to consult the definitions.
class Factory : public AtomFixture
{
protected:
    // set_dynamic_wys is given the atom type that a fresh translator maps from the WYSIWYG type,
    // not the WYSIWYG type itself.
    static void set_dynamic(int type, bool dynamic)
    {
        const DBS_TRANSLATOR translator;
        GNX_ATOM_DEFINITIONS::get_instance().set_dynamic_wys(
            translator.get_atom_type_by_wysiwyg_type(GNX_WYSIWYG_TYPE(type)), dynamic);
    }
    // An unchanged value across a call means the definitions were not asked. A rise of one means a
    // single query was made.
    static std::uint64_t definition_queries() { return GNX_ATOM_DEFINITIONS::get_instance().get_dynamic_queries(); }
};

// Each row type must get its class from the table alone, and get_class_choice must agree with it.
// The query counter must be unchanged after every case.
TEST_F(Factory, TableRowsChooseTheClassWithoutAskingTheDefinitions)
{
    struct CASE
    {
        int type;
        FACTORY::CLASS_CHOICE choice;
    };
    // The rows hold two RAM-block types, five plain types and the rest generic. The last block
    // lists values next to rows (57 lies between 53 and 58, 429 follows 428), plus a negative and
    // a large value, and all of them fall to CLASS_BY_DEFINITION.
    const CASE cases[] = {
        {63, FACTORY::CLASS_RAM_BLOCK},  {105, FACTORY::CLASS_RAM_BLOCK},
        {61, FACTORY::CLASS_PLAIN},      {89, FACTORY::CLASS_PLAIN},      {97, FACTORY::CLASS_PLAIN},
        {98, FACTORY::CLASS_PLAIN},      {124, FACTORY::CLASS_PLAIN},
        {52, FACTORY::CLASS_GENERIC},    {53, FACTORY::CLASS_GENERIC},    {58, FACTORY::CLASS_GENERIC},
        {60, FACTORY::CLASS_GENERIC},    {62, FACTORY::CLASS_GENERIC},    {64, FACTORY::CLASS_GENERIC},
        {88, FACTORY::CLASS_GENERIC},    {95, FACTORY::CLASS_GENERIC},    {96, FACTORY::CLASS_GENERIC},
        {104, FACTORY::CLASS_GENERIC},   {106, FACTORY::CLASS_GENERIC},   {107, FACTORY::CLASS_GENERIC},
        {109, FACTORY::CLASS_GENERIC},   {122, FACTORY::CLASS_GENERIC},   {130, FACTORY::CLASS_GENERIC},
        {157, FACTORY::CLASS_GENERIC},   {162, FACTORY::CLASS_GENERIC},   {167, FACTORY::CLASS_GENERIC},
        {169, FACTORY::CLASS_GENERIC},   {171, FACTORY::CLASS_GENERIC},   {199, FACTORY::CLASS_GENERIC},
        {295, FACTORY::CLASS_GENERIC},   {308, FACTORY::CLASS_GENERIC},   {310, FACTORY::CLASS_GENERIC},
        {338, FACTORY::CLASS_GENERIC},   {341, FACTORY::CLASS_GENERIC},   {368, FACTORY::CLASS_GENERIC},
        {370, FACTORY::CLASS_GENERIC},   {381, FACTORY::CLASS_GENERIC},   {419, FACTORY::CLASS_GENERIC},
        {428, FACTORY::CLASS_GENERIC},
        // Between the rows, before, after, negative and earlier-family values.
        {43, FACTORY::CLASS_BY_DEFINITION},  {57, FACTORY::CLASS_BY_DEFINITION},
        {90, FACTORY::CLASS_BY_DEFINITION},  {108, FACTORY::CLASS_BY_DEFINITION},
        {123, FACTORY::CLASS_BY_DEFINITION}, {170, FACTORY::CLASS_BY_DEFINITION},
        {309, FACTORY::CLASS_BY_DEFINITION}, {369, FACTORY::CLASS_BY_DEFINITION},
        {429, FACTORY::CLASS_BY_DEFINITION}, {-2, FACTORY::CLASS_BY_DEFINITION},
        {10005, FACTORY::CLASS_BY_DEFINITION},
    };
    const std::uint64_t before = definition_queries();
    for (const CASE& c : cases) {
        EXPECT_EQ(FACTORY::get_table_choice(GNX_WYSIWYG_TYPE(c.type)), c.choice) << c.type;
        // Types without a row are not passed to get_class_choice here, because that call would
        // query the definitions and move the counter checked below.
        if (c.choice != FACTORY::CLASS_BY_DEFINITION) {
            EXPECT_EQ(FACTORY::get_class_choice(GNX_WYSIWYG_TYPE(c.type)), c.choice) << c.type;
        }
    }
    EXPECT_EQ(definition_queries(), before);
}

// Type 90 has no row, so each get_class_choice call asks the definitions exactly once: a dynamic
// definition gives CLASS_GENERIC and a non-dynamic one gives CLASS_PLAIN.
TEST_F(Factory, OtherTypesHoldParametersWhenTheirDefinitionIsDynamic)
{
    for (bool dynamic : {false, true}) {
        set_dynamic(90, dynamic);
        const std::uint64_t before = definition_queries();
        EXPECT_EQ(FACTORY::get_class_choice(GNX_WYSIWYG_TYPE(90)),
                  dynamic ? FACTORY::CLASS_GENERIC : FACTORY::CLASS_PLAIN);
        // The count rises by exactly one whichever answer comes back.
        EXPECT_EQ(definition_queries(), before + 1);
    }
    // 104 is a table row: the definition's answer is not asked.
    set_dynamic(104, false);
    // The result stays CLASS_GENERIC even though the definition was just marked non-dynamic.
    EXPECT_EQ(FACTORY::get_class_choice(GNX_WYSIWYG_TYPE(104)), FACTORY::CLASS_GENERIC);
}

// Type 63 builds a RAM-block object that keeps the given name and type. Type 43 has no row and a
// non-dynamic definition, so it becomes a plain atom that still reports the RAM-block kelt type.
// Type 10005 raises an internal error.
TEST_F(Factory, CreatesBlocksAndPlainAtomsForTheName)
{
    define("ambrel_ram_block", 0, 0);
    HDB_INSTANCE_NAME* iname = name("top|ram");
    GNX_KELT_WYSIWYG* ram = adopt(FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(63), iname, FIO_PATH()));
    EXPECT_NE(dynamic_cast<GNX_KELT_WYSIWYG_RAM_BLOCK*>(ram), nullptr);
    EXPECT_EQ(ram->get_instance_name(), iname);
    EXPECT_EQ(ram->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(63));

    // Type 43 shares the block's node kind but is a plain atom: its definition is not dynamic.
    GNX_KELT_WYSIWYG* tovrenv = adopt(FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(43), iname, FIO_PATH()));
    EXPECT_EQ(dynamic_cast<GNX_KELT_WYSIWYG_RAM_BLOCK*>(tovrenv), nullptr);
    EXPECT_EQ(tovrenv->get_kelt_type(), GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK);

    // Earlier-family types are never built by type.
    EXPECT_INTERNAL_ERROR_TEXT(FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(10005), iname, FIO_PATH()),
                               "Unrecognized wysiwyg type.");
}

// Type 3's port map has five rows. With the maximum input at 4, only the first four are
// considered, and among those the variable-width inputs are ports 5 and 7: port 6 is fixed width
// and port 9 is an output. Both overloads report those two ports and return false.
TEST_F(Factory, InputBlocksAreTheVariableInputsAmongTheFirstRows)
{
    const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(3);
    WYS_INFO::set_port_map(type, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(5), 4, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                  WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(6), 1),
                                  WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(9), 2, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                  WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(7), 2, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                  WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(8), 2, WYS_PORT_FLAG_VARIABLE_WIDTH)});
    // Row 4 (port 8) is variable width, so it would be reported if the limit did not cut the scan
    // at four rows.
    WYS_INFO::set_maximum_input(type, 4);  // the port-8 row lies beyond
    // The atom has no ports of its own, so ports 5 and 7 must come from the type's port map rather
    // than from the atom's terms.
    GNX_KELT_WYSIWYG* a = loaded(3, {}, {});

    std::vector<DB_INPUT_PORT_TYPE> first = {DB_INPUT_PORT_TYPE(1)};
    std::vector<DB_INPUT_PORT_TYPE> second = {DB_INPUT_PORT_TYPE(2), DB_INPUT_PORT_TYPE(3)};
    EXPECT_FALSE(FACTORY::initialize_input_blocks(a, first, second, true));
    // Entries already present in each vector are kept, and the block ports are appended after
    // them: {1} becomes {1, 5, 7} and {2, 3} becomes {2, 3, 5, 7}.
    EXPECT_EQ(first, (std::vector<DB_INPUT_PORT_TYPE>{DB_INPUT_PORT_TYPE(1), DB_INPUT_PORT_TYPE(5),
                                                      DB_INPUT_PORT_TYPE(7)}));
    EXPECT_EQ(second, (std::vector<DB_INPUT_PORT_TYPE>{DB_INPUT_PORT_TYPE(2), DB_INPUT_PORT_TYPE(3),
                                                       DB_INPUT_PORT_TYPE(5), DB_INPUT_PORT_TYPE(7)}));

    std::vector<GNX_KELT_WYSIWYG::INPUT_PORT_SYMBOL> symbols_a;
    std::vector<GNX_KELT_WYSIWYG::INPUT_PORT_SYMBOL> symbols_b;
    EXPECT_FALSE(FACTORY::initialize_input_blocks(a, symbols_a, symbols_b));
    const std::vector<GNX_KELT_WYSIWYG::INPUT_PORT_SYMBOL> expected = {dsym_enum_to_symbol(DB_INPUT_PORT_TYPE(5)),
                                                                       dsym_enum_to_symbol(DB_INPUT_PORT_TYPE(7))};
    EXPECT_EQ(symbols_a, expected);
    EXPECT_EQ(symbols_b, expected);

    // A null atom fails the precondition with the text shown.
    EXPECT_INTERNAL_ERROR_TEXT(FACTORY::initialize_input_blocks(nullptr, first, second, false), "wysiwyg != 0");
}

}  // namespace
