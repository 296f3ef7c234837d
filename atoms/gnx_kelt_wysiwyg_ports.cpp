// Ports of atoms: the preferred output, tappable outputs, and the
// variable-width ports of the vocabulary's port map.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_typemap/dbs_translator.h>

#include <span>

namespace {

// The port-map rows of a type. A negative size or width from the vocabulary
// is refused here, so no caller ever walks a bad map.
std::span<const WYS_PORT_MAP_ROW> port_map(GNX_WYSIWYG_TYPE type)
{
    // The size comes back signed, so it is asserted non-negative before the conversion to size_t,
    // where a negative value would become a huge length.
    const std::int32_t size = WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    GNX_KELT_ASSERT_TEXT(size >= 0, "port map size from the atom vocabulary >= 0");
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    // A null table or a zero size gives an empty span, so callers loop zero times instead of
    // testing for null.
    if (rows == nullptr || size == 0) return {};
    return {rows, std::size_t(size)};
}

// Returns the row's width after asserting it is non-negative, so loops that run width times never
// see a negative count.
int row_width(const WYS_PORT_MAP_ROW& row)
{
    GNX_KELT_ASSERT_TEXT(row.get_width() >= 0, "port width from the atom vocabulary >= 0");
    return row.get_width();
}

// These are the get_direction values and the get_flags bit that the scans below compare. A row
// with the VARIABLE_WIDTH bit set marks a port whose term count comes from its width.
constexpr int INPUT_ROW = 0;
constexpr int OUTPUT_ROW = 1;
constexpr std::uint8_t VARIABLE_WIDTH = 0x20;

}  // namespace

// ---- variable-width ports -------------------------------------------------------------

bool GNX_KELT_WYSIWYG::is_variable_input_port(DB_INPUT_PORT_TYPE port) const
{
    // True when any input row of the type names `port` by enum and has the variable-width flag. A
    // type without a port map answers false.
    for (const WYS_PORT_MAP_ROW& row : port_map(m_wysiwyg_type))
        if (row.get_direction() == INPUT_ROW && row.get_port_enum() == int(port) && (row.get_flags() & VARIABLE_WIDTH))
            return true;
    return false;
}

bool GNX_KELT_WYSIWYG::is_variable_input_port(const INPUT_PORT_SYMBOL& port) const
{
    // The same scan, keyed by input port symbol instead of enum.
    for (const WYS_PORT_MAP_ROW& row : port_map(m_wysiwyg_type))
        if (row.get_direction() == INPUT_ROW && row.get_iport_symbol() == port && (row.get_flags() & VARIABLE_WIDTH))
            return true;
    return false;
}

int GNX_KELT_WYSIWYG::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // Gives the width of the first output row for `port` whose width is non-zero, passing over
    // rows of width 0. It returns 0 when no row qualifies, so 0 means no known width.
    for (const WYS_PORT_MAP_ROW& row : port_map(m_wysiwyg_type))
        if (row.get_direction() == OUTPUT_ROW && row.get_port_enum() == int(port) && row_width(row) != 0)
            return row.get_width();
    return 0;
}

int GNX_KELT_WYSIWYG::get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const
{
    // The same scan, keyed by output port symbol.
    for (const WYS_PORT_MAP_ROW& row : port_map(m_wysiwyg_type))
        if (row.get_direction() == OUTPUT_ROW && row.get_oport_symbol() == port && row_width(row) != 0)
            return row.get_width();
    return 0;
}

// For each variable-width output row, creates as many output terms as the row's width, all with
// the row's symbol, and adds each to the unordered fanout terms. A row of width 4 gives four
// terms; a row of width 0 gives none. The generic atom's constructor calls this after the base
// part holds the type.
void GNX_KELT_WYSIWYG::create_variable_output_terms()
{
    // Collect first: creating terms must not depend on the map staying put.
    std::vector<const WYS_PORT_MAP_ROW*> rows;
    for (const WYS_PORT_MAP_ROW& row : port_map(m_wysiwyg_type))
        if (row.get_direction() == OUTPUT_ROW && (row.get_flags() & VARIABLE_WIDTH)) rows.push_back(&row);
    const HDB_INSTANCE_NAME* name = get_instance_name();
    for (const WYS_PORT_MAP_ROW* row : rows) {
        const int width = row_width(*row);
        for (int i = 0; i < width; ++i) {
            GNX_KELT_OTERM* new_oterm = create_output_term(name, row->get_oport_symbol());
            GNX_KELT_ASSERT(new_oterm != 0);
            insert_unordered_fanout_term(new_oterm);
        }
    }
}

// ---- tappable outputs --------------------------------------------------------------------

bool GNX_KELT_WYSIWYG::is_tappable(const GNX_KELT_OTERM* oterm) const
{
    // The vocabulary decides first: a port it marks untappable is never tappable. Only pins and
    // outputs of port type 9 then face the mode checks. Restriction A or C forbids tapping, and
    // restriction B forbids it only together with the OUTPUT mode.
    GNX_KELT_ASSERT(oterm != nullptr);
    const DB_OUTPUT_PORT_TYPE port = oterm->get_port_type();
    if (!WYS_INFO::is_port_tappable(m_wysiwyg_type, port, DEV_PHYS_IMPL_DEFAULT)) return false;
    if (is_pin() || port == DB_OUTPUT_PORT_TYPE(9)) {
        if (mode_is_set(GNX_WYSIWYG_TAP_RESTRICT_A) || mode_is_set(GNX_WYSIWYG_TAP_RESTRICT_C)) return false;
        if (mode_is_set(GNX_WYSIWYG_TAP_RESTRICT_B) && mode_is_set(GNX_WYSIWYG_OUTPUT)) return false;
    }
    return true;
}

// ---- preferred output ------------------------------------------------------------------------

GNX_KELT_OTERM* GNX_KELT_WYSIWYG::first_existing_oterm(std::initializer_list<int> ports) const
{
    for (int port : ports)
        if (GNX_KELT_OTERM* oterm = get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0)) return oterm;
    return nullptr;
}

GNX_KELT_OTERM* GNX_KELT_WYSIWYG::get_preferred_oterm() const
{
    // An atom with exactly one non-null output returns that output whatever its type. With no
    // outputs or several, the type decides below.
    GNX_KELT_OTERM* single = nullptr;
    unsigned outputs = 0;
    for (GNX_KELT_OTERM* oterm : coterms()) {
        if (oterm == nullptr) continue;
        single = oterm;
        ++outputs;
    }
    if (outputs == 1) return single;

    // The type is narrowed to 16 bits so it compares equal to the type numbers written in the
    // lists.
    const int type = std::int16_t(m_wysiwyg_type);
    auto one_of = [type](std::initializer_list<int> types) {
        for (int t : types)
            if (t == type) return true;
        return false;
    };

    // Returns the first of these ports, in this order, whose output has fanout. If none has
    // fanout, it returns the port 9 output even without fanout, or else nullptr after a debug
    // message.
    if (one_of({3, 61, 97})) {  // logic cells
        for (int port : {9, 8, 0, 252}) {
            GNX_KELT_OTERM* oterm = get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
            if (oterm != nullptr && oterm->has_fanout()) return oterm;
        }
        if (GNX_KELT_OTERM* comb = get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 0)) return comb;
        gnx_kelt_debug_print(2, "There isn't a COMB, SUM, COUT, or SHAREOUT on UID %d", int(get_debug_number()));
        return nullptr;
    }
    if (one_of({122, 136})) {  // logic modules
        // These ports are ranked by fanout in the same way. Without fanout, the first existing
        // output in this order is returned rather than a fixed port.
        static constexpr int ports[] = {4874, 4871, 4875, 4876, 4873, 4872};
        GNX_KELT_OTERM* first = nullptr;
        for (int port : ports) {
            GNX_KELT_OTERM* oterm = get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
            if (oterm == nullptr) continue;
            if (oterm->has_fanout()) return oterm;
            if (first == nullptr) first = oterm;
        }
        if (first != nullptr) return first;
        gnx_kelt_debug_print(2, "There isn't a SUM, LUTOUT or COUT on UID %d", int(get_debug_number()));
        return nullptr;
    }
    if (is_ff()) {
        if (GNX_KELT_OTERM* regout = get_oterm_by_type(DB_OUTPUT_PORT_TYPE(10), 0)) return regout;
        gnx_kelt_debug_print(2, "There isn't a REGOUT on UID %d", int(get_debug_number()));
        return nullptr;
    }
    // From here each test returns on its first match, so the order of the tests decides for an
    // atom that would match several. A pin, for example, is settled here before any type list is
    // checked.
    if (is_pin()) return first_existing_oterm({7});
    if (one_of({36, 37})) return first_existing_oterm({3});
    if (type == 52) return first_existing_oterm({23, 24, 25, 22, 37});
    if (one_of({43, 63, 105, 115})) return first_existing_oterm({41, 42});
    if (one_of({6, 62, 106, 11, 75, 20, 25, 35, 88, 143, 295, 419})) return first_existing_oterm({3});
    if (type == 12) return first_existing_oterm({10});
    if (one_of({13, 76})) return first_existing_oterm({241});
    if (one_of({14, 81})) return first_existing_oterm({4189});
    if (one_of({15, 72})) return first_existing_oterm({132});
    if (type == 80) return first_existing_oterm({240});
    if (one_of({8, 64})) return first_existing_oterm({22});
    if (type == 18) return first_existing_oterm({251});
    if (one_of({33, 82, 414, 482})) return first_existing_oterm({384});
    if (one_of({38, 83})) return first_existing_oterm({552});
    // Termination atoms of type 10469 use port 357; all other termination atoms use port 355.
    if (is_termination()) return first_existing_oterm({type == 10469 ? 357 : 355});
    if (one_of({332, 427, 496})) return first_existing_oterm({518});
    if (one_of({1, 2, 42, 58, 59, 74, 95, 96, 113, 117, 118, 121})) return first_existing_oterm({114});
    if (one_of({171, 342})) return first_existing_oterm({9385});
    if (one_of({181, 194, 341, 352, 366})) return first_existing_oterm({14425});
    if (one_of({177, 348})) return first_existing_oterm({14292});
    if (one_of({196, 368})) return first_existing_oterm({14767});
    if (one_of({178, 349})) return first_existing_oterm({14332});
    if (one_of({182, 353})) return first_existing_oterm({22765});
    if (one_of({186, 355})) return first_existing_oterm({9376});
    if (one_of({187, 356})) return first_existing_oterm({14381});
    if (one_of({188, 357})) return first_existing_oterm({14394});
    if (one_of({189, 358})) return first_existing_oterm({14397});
    if (type == 359) return first_existing_oterm({22775});
    if (one_of({190, 360})) return first_existing_oterm({14405, 14410});
    if (one_of({191, 361})) return first_existing_oterm({14873});
    if (one_of({192, 362})) return first_existing_oterm({14873, 14418});
    if (one_of({193, 363})) return first_existing_oterm({14873, 14424});
    if (one_of({176, 347})) return first_existing_oterm({14306});
    if (type == 370) return first_existing_oterm({4695});
    if (one_of({174, 345})) return first_existing_oterm({22618, 14303});
    if (type == 365) return first_existing_oterm({22779});
    if (type == 374) return first_existing_oterm({22756});
    if (type == 142) return first_existing_oterm({9498});
    if (type == 140) return first_existing_oterm({9162});
    if (type == 141) return first_existing_oterm({9466});
    if (one_of({0, 57, 94, 123})) return first_existing_oterm({116});
    // A loaded earlier-family atom may hold several outputs: it is named by
    // its instance name, as a node without a preferred output is.
    if (is_earlier_family_type()) return nullptr;

    {
        // A type that reaches this point gets a debug message naming it, followed by an internal
        // error.
        DBS_TRANSLATOR translator;
        gnx_kelt_debug_print(2,
                             "Preferred oterm for WYS %s not defined. Update the preferred oterm of the "
                             "parameter-holding atom (GNX_KELT_WYSIWYG_GENERIC) or the atom factory.",
                             translator.get_debug_string_name(m_wysiwyg_type));
    }
    GNX_KELT_INTERNAL_ERROR("Cannot get preferred oterm for an unknown WYSIWYG type.");
}
