/*
 * Chooses the class of a new atom from its wysiwyg type and gathers an atom's variable-width input
 * ports. get_table_choice scans CLASS_TABLE for the first range holding the type; get_class_choice
 * consults the atom definition only when no row holds it; create_wysiwyg builds whatever
 * get_class_choice answers. Both initialize_input_blocks overloads run one template and differ
 * only in how a port-map row becomes a port value.
 */
#include "gnx_kelt_wys_factory.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_seams.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_atominfo/wys_info.h>
#include <orvo_typemap/dbs_translator.h>

#include <cstdint>

namespace {

// The range is inclusive at both ends, so a row with first equal to last matches one type.
struct CLASS_ROW
{
    std::int16_t first;
    std::int16_t last;
    GNX_KELT_WYSIWYG_FACTORY::CLASS_CHOICE choice;
};

constexpr auto RAM = GNX_KELT_WYSIWYG_FACTORY::CLASS_RAM_BLOCK;
constexpr auto PLAIN = GNX_KELT_WYSIWYG_FACTORY::CLASS_PLAIN;
constexpr auto GENERIC = GNX_KELT_WYSIWYG_FACTORY::CLASS_GENERIC;

// Rows are searched in order and the first match wins. The ranges do not overlap, so order matters
// only if a new row overlaps an old one. Example: 65 falls in 64 to 88 and gives CLASS_GENERIC,
// while 100 matches no row and is left to the atom definition.
constexpr CLASS_ROW CLASS_TABLE[] = {
    {63, 63, RAM},        {105, 105, RAM},
    {61, 61, PLAIN},      {89, 89, PLAIN},          {97, 98, PLAIN},      {124, 124, PLAIN},
    {52, 53, GENERIC},    {58, 60, GENERIC},        {62, 62, GENERIC},    {64, 88, GENERIC},
    {95, 96, GENERIC},    {104, 104, GENERIC},      {106, 107, GENERIC},  {109, 122, GENERIC},
    {130, 157, GENERIC},  {162, 162, GENERIC},      {167, 169, GENERIC},  {171, 199, GENERIC},
    {295, 308, GENERIC},  {310, 338, GENERIC},      {341, 368, GENERIC},  {370, 381, GENERIC},
    {419, 428, GENERIC},
};

}  // namespace

GNX_KELT_WYSIWYG_FACTORY::CLASS_CHOICE GNX_KELT_WYSIWYG_FACTORY::get_table_choice(GNX_WYSIWYG_TYPE type)
{
    const auto value = std::int16_t(type);
    for (const CLASS_ROW& row : CLASS_TABLE)
        if (value >= row.first && value <= row.last) return row.choice;
    return CLASS_BY_DEFINITION;
}

GNX_KELT_WYSIWYG_FACTORY::CLASS_CHOICE GNX_KELT_WYSIWYG_FACTORY::get_class_choice(GNX_WYSIWYG_TYPE type)
{
    const CLASS_CHOICE choice = get_table_choice(type);
    if (choice != CLASS_BY_DEFINITION) return choice;
    // A translator is built only when the table has no answer. It maps the wysiwyg type to the
    // atom type that the definitions are keyed by.
    const DBS_TRANSLATOR translator;
    return GNX_ATOM_DEFINITIONS::get_instance().is_dynamic_wys(translator.get_atom_type_by_wysiwyg_type(type))
               ? CLASS_GENERIC
               : CLASS_PLAIN;
}

GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(MEM_SEGMENT*, GNX_WYSIWYG_TYPE type,
                                                           HDB_INSTANCE_NAME* name, const FIO_PATH&)
{
    // CLASS_BY_DEFINITION never arrives here because get_class_choice replaces it. CLASS_PLAIN
    // takes the default branch and builds a plain GNX_KELT_WYSIWYG.
    switch (get_class_choice(type)) {
    case CLASS_RAM_BLOCK: return new GNX_KELT_WYSIWYG_RAM_BLOCK(name, type);
    case CLASS_GENERIC: return gnx_kelt_wys_new_generic_atom(name, type);
    default: return new GNX_KELT_WYSIWYG(name, type);
    }
}

namespace {

// row_port turns a port-map row into the port value stored in both vectors, which is the only
// difference between the two overloads.
template <class PORT, class ROW_PORT>
bool collect_input_blocks(const GNX_KELT_WYSIWYG* wysiwyg, std::vector<PORT>& first, std::vector<PORT>& second,
                          ROW_PORT row_port)
{
    GNX_KELT_ASSERT(wysiwyg != 0);
    const GNX_WYSIWYG_TYPE type = wysiwyg->get_wysiwyg_type();
    const std::int32_t n = WYS_INFO::get_maximum_input(type, DEV_PHYS_IMPL_DEFAULT);
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    // A null port map gives size 0, so nothing is appended. Otherwise the loop stops at the
    // smaller of the maximum input count and the map size.
    const std::int32_t size = rows == nullptr ? 0 : WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    for (std::int32_t i = 0; i < n && i < size; ++i) {
        // Rows are taken by position, so non-input rows among the first n still count toward the
        // limit.
        if (!rows[i].is_input()) continue;
        const PORT port = row_port(rows[i]);
        if (!wysiwyg->is_variable_input_port(port)) continue;
        // Each qualifying port is appended to both vectors, after whatever they already held.
        first.push_back(port);
        second.push_back(port);
    }
    return false;
}

}  // namespace

bool GNX_KELT_WYSIWYG_FACTORY::initialize_input_blocks(const GNX_KELT_WYSIWYG* wysiwyg,
                                                       std::vector<DB_INPUT_PORT_TYPE>& first,
                                                       std::vector<DB_INPUT_PORT_TYPE>& second, bool)
{
    return collect_input_blocks(wysiwyg, first, second,
                                [](const WYS_PORT_MAP_ROW& row) { return row.get_input_port_type(); });
}

bool GNX_KELT_WYSIWYG_FACTORY::initialize_input_blocks(const GNX_KELT_WYSIWYG* wysiwyg,
                                                       std::vector<GNX_KELT_WYSIWYG::INPUT_PORT_SYMBOL>& first,
                                                       std::vector<GNX_KELT_WYSIWYG::INPUT_PORT_SYMBOL>& second)
{
    return collect_input_blocks(wysiwyg, first, second,
                                [](const WYS_PORT_MAP_ROW& row) { return row.get_iport_symbol(); });
}
