/*
 * Builds the three CDR atom classes, a receiver and transmitter channel and an XGMII block, whose
 * output terms come from a per-class table of port and width. Term creation and
 * get_output_port_width read the same table, so the terms made and the widths reported agree. The
 * receiver and transmitter take a channel width from their argument or, when that is 0, from the
 * instance name's channel-width option; table rows marked -1 use it. Construction sets the typed
 * fields, settles the width, stores it, then makes the output terms. Cloning builds a fresh node
 * with the stored width and copies the typed fields; transmitter and XGMII clones get name id 0.
 */
#include "gnx_kelt_wys_cdr.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_memory_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_option.h>

#include <cstdio>
#include <span>

// The unit that this file's internal errors name.
#define GNX_KELT_CDR_SOURCE_NAME "gnx_kelt_wys_cdr"
#define GNX_KELT_CDR_ASSERT_TEXT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_CDR_SOURCE_NAME, (text));                                             \
    } while (0)


namespace {

// One variable output port of a class: its type and width, -1 for the
// channel width. In creation order; the widths answer get_output_port_width.
struct CDR_OUTPUT_PORT
{
    // The output port's type as a plain int, compared against DB_OUTPUT_PORT_TYPE by value.
    int port;
    // A fixed width, or CDR_CHANNEL_WIDTH to take the atom's channel width.
    int width;
};

constexpr int CDR_CHANNEL_WIDTH = -1;

// Row order is the order in which cdr_create_outputs appends the terms.
constexpr CDR_OUTPUT_PORT RX_OUTPUTS[] = {
    {186, 2}, {187, 2}, {188, 2}, {189, 2}, {190, 2}, {207, 2}, {3, CDR_CHANNEL_WIDTH}, {195, 8}, {239, 15},
};
constexpr CDR_OUTPUT_PORT TX_OUTPUTS[] = {
    {195, 8}, {213, 10}, {214, 10}, {234, 2}, {235, 2}, {236, CDR_CHANNEL_WIDTH},
};
constexpr CDR_OUTPUT_PORT XGM_OUTPUTS[] = {
    {216, 32}, {217, 32}, {218, 4}, {219, 4}, {226, 4}, {227, 4}, {228, 4}, {229, 4}, {230, 4}, {231, 5},
};

// A port not in the table reports width 1. Example: with channel width 10, receiver port 3 gives
// 10, port 239 gives 15 and port 5 gives 1.
int cdr_port_width(std::span<const CDR_OUTPUT_PORT> ports, DB_OUTPUT_PORT_TYPE port, std::uint32_t channel_width)
{
    for (const CDR_OUTPUT_PORT& row : ports)
        if (row.port == int(port)) return row.width == CDR_CHANNEL_WIDTH ? int(channel_width) : row.width;
    return 1;
}

// Appends each row's terms in table order, with the channel width put in for rows marked -1.
void cdr_create_outputs(GNX_KELT_WYSIWYG* atom, std::span<const CDR_OUTPUT_PORT> ports, std::uint32_t channel_width)
{
    for (const CDR_OUTPUT_PORT& row : ports)
        gnx_kelt_wys_append_outputs(atom, DB_OUTPUT_PORT_TYPE(row.port),
                                    row.width == CDR_CHANNEL_WIDTH ? channel_width : std::uint32_t(row.width));
}

}  // namespace

// Defines the node casts for the three classes.
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_CDR_RX, wysiwyg_cdr_rx)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_CDR_TX, wysiwyg_cdr_tx)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_CDR_XGM, wysiwyg_cdr_xgm)

// =====================================================================================
// The receiver channel
// =====================================================================================

GNX_KELT_WYSIWYG_CDR_RX::GNX_KELT_WYSIWYG_CDR_RX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned width)
    : GNX_KELT_WYSIWYG(name, type)
{
    initialize_typed(name, width);
}

void GNX_KELT_WYSIWYG_CDR_RX::initialize_typed(HDB_INSTANCE_NAME* name, unsigned width)
{
    set_typed_values();
    // Width 0 means read it from the options, and only then must the name be non-null.
    if (width == 0) {
        GNX_KELT_CDR_ASSERT_TEXT(name != nullptr, "name != 0");
        // The channel-width option read from the name goes through
        // gnx_kelt_wys_width_within_port_map for output port 3, the port whose row takes the
        // channel width.
        width = width_from_options(name, get_wysiwyg_type());
    }
    // create_output_terms reads m_data_width, so it has to run after the width is stored here.
    set_parameter(width);
    create_output_terms();
}

GNX_KELT_WYSIWYG_CDR_RX::~GNX_KELT_WYSIWYG_CDR_RX() = default;

void GNX_KELT_WYSIWYG_CDR_RX::set_typed_values() { GNX_KELT_CDR_RX_FIELDS(GNX_KELT_FIELD_START) }

unsigned GNX_KELT_WYSIWYG_CDR_RX::width_from_options(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
{
    return gnx_kelt_wys_width_within_port_map(type, DB_OUTPUT_PORT_TYPE(3),
                                              gnx_kelt_wys_width_option(name, WYS_CHANNEL_WIDTH));
}

void GNX_KELT_WYSIWYG_CDR_RX::create_output_terms() { cdr_create_outputs(this, RX_OUTPUTS, m_data_width); }

int GNX_KELT_WYSIWYG_CDR_RX::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    return cdr_port_width(RX_OUTPUTS, port, m_data_width);
}

void GNX_KELT_WYSIWYG_CDR_RX::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    visitor->visit_gnx_kelt_wysiwyg_cdr_rx(this);
}

void GNX_KELT_WYSIWYG_CDR_RX::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_CDR_ASSERT_TEXT(get_wysiwyg_type() == GNX_DVN_CDR_RX_ENUM, "Bad Wysiwyg type found while cloning CDR RX");
    // The receiver takes the name from its instance; the other two classes look it up by
    // m_name_id.
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    // Passing m_data_width keeps the clone from rereading the options, so it gets the same terms.
    auto* copy = new GNX_KELT_WYSIWYG_CDR_RX(name, GNX_DVN_CDR_RX_ENUM, m_data_width);
    GNX_KELT_CDR_ASSERT_TEXT(copy != nullptr, "Out of memory when creating new CDR RX");
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_WYSIWYG_CDR_RX::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CDR_RX* clone,
                                               CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    // Copies the typed fields after the base clone state is set up.
    GNX_KELT_CDR_RX_FIELDS(GNX_KELT_FIELD_COPY)
}

// =====================================================================================
// The transmitter channel
// =====================================================================================

GNX_KELT_WYSIWYG_CDR_TX::GNX_KELT_WYSIWYG_CDR_TX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned width)
    : GNX_KELT_WYSIWYG(name, type, static_cast<unsigned short>(width), 0)
{
    initialize_typed(name, width);
}

void GNX_KELT_WYSIWYG_CDR_TX::initialize_typed(HDB_INSTANCE_NAME* name, unsigned width)
{
    set_typed_values();
    if (width == 0) {
        GNX_KELT_CDR_ASSERT_TEXT(name != nullptr, "name != 0");
        width = width_from_options(name);
    }
    set_parameter(width);
    create_output_terms();
}

GNX_KELT_WYSIWYG_CDR_TX::~GNX_KELT_WYSIWYG_CDR_TX() = default;

void GNX_KELT_WYSIWYG_CDR_TX::set_typed_values() { GNX_KELT_CDR_TX_FIELDS(GNX_KELT_FIELD_START) }

unsigned GNX_KELT_WYSIWYG_CDR_TX::width_from_options(HDB_INSTANCE_NAME* name)
{
    unsigned width = 0;
    // Reads the option through sscanf "%u". An absent option or text with no leading number leaves
    // the width at 0; "8" gives 8.
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, WYS_CHANNEL_WIDTH, 1);
    if (option != nullptr && option->get_value_str() != nullptr) std::sscanf(option->get_value_str(), "%u", &width);
    return width;
}

void GNX_KELT_WYSIWYG_CDR_TX::create_output_terms() { cdr_create_outputs(this, TX_OUTPUTS, m_data_width); }

int GNX_KELT_WYSIWYG_CDR_TX::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    return cdr_port_width(TX_OUTPUTS, port, m_data_width);
}

void GNX_KELT_WYSIWYG_CDR_TX::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    visitor->visit_gnx_kelt_wysiwyg_cdr_tx(this);
}

void GNX_KELT_WYSIWYG_CDR_TX::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_CDR_ASSERT_TEXT(get_wysiwyg_type() == GNX_DVN_CDR_TX_ENUM, "Bad Wysiwyg type found while cloning CDR TX");
    HDB_INSTANCE_NAME* name = HDB_NAME_MGR::get_iname(m_name_id);
    auto* copy = new GNX_KELT_WYSIWYG_CDR_TX(name, GNX_DVN_CDR_TX_ENUM, m_data_width);
    GNX_KELT_CDR_ASSERT_TEXT(copy != nullptr, "Out of memory when cloning CDR TX");
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_WYSIWYG_CDR_TX::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CDR_TX* clone,
                                               CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_CDR_TX_FIELDS(GNX_KELT_FIELD_COPY)
    clone->m_name_id = 0;  // the clone is found under no stored name
}

// =====================================================================================
// The XGMII block
// =====================================================================================

GNX_KELT_WYSIWYG_CDR_XGM::GNX_KELT_WYSIWYG_CDR_XGM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    initialize_typed();
}

void GNX_KELT_WYSIWYG_CDR_XGM::initialize_typed()
{
    set_typed_values();
    create_output_terms();
}

GNX_KELT_WYSIWYG_CDR_XGM::~GNX_KELT_WYSIWYG_CDR_XGM() = default;

void GNX_KELT_WYSIWYG_CDR_XGM::set_typed_values() { GNX_KELT_CDR_XGM_FIELDS(GNX_KELT_FIELD_START) }

// The XGMII table has no channel-width rows, so 0 is never used as a width.
void GNX_KELT_WYSIWYG_CDR_XGM::create_output_terms() { cdr_create_outputs(this, XGM_OUTPUTS, 0); }

int GNX_KELT_WYSIWYG_CDR_XGM::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    return cdr_port_width(XGM_OUTPUTS, port, 0);
}

void GNX_KELT_WYSIWYG_CDR_XGM::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    visitor->visit_gnx_kelt_wysiwyg_cdr_xgm(this);
}

void GNX_KELT_WYSIWYG_CDR_XGM::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_CDR_ASSERT_TEXT(get_wysiwyg_type() == GNX_DVN_CDR_XGM_ENUM,
                             "Bad Wysiwyg type found while cloning CDR XGM");
    HDB_INSTANCE_NAME* name = HDB_NAME_MGR::get_iname(m_name_id);
    auto* copy = new GNX_KELT_WYSIWYG_CDR_XGM(name, GNX_DVN_CDR_XGM_ENUM);
    GNX_KELT_CDR_ASSERT_TEXT(copy != nullptr, "Out of memory when cloning CDR XGM");
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_WYSIWYG_CDR_XGM::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CDR_XGM* clone,
                                                CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_CDR_XGM_FIELDS(GNX_KELT_FIELD_COPY)
    clone->m_name_id = 0;  // the clone is found under no stored name
}
