/*
 * Implements the atom node. Static helpers work out a type's node kind and its ordered input and
 * output counts, either from a fixed table or from the type's atom definition. The public
 * constructors pass through shape_of, so the base node is built with those counts before the atom
 * fields are set. Setters mark inputs dirty only on a real change, and port questions go through
 * the installed atom interface. Posted messages go to a static list that the caller installs.
 * Cloning builds a fresh atom of the same type, then copies every atom field through
 * initialize_clone.
 */
#include "gnx_kelt_wysiwyg.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_atom_interface.h"
#include "gnx_kelt_visitor.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_typemap/dbs_translator.h>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG, wysiwyg)

GNX_KELT_WYSIWYG_MSG_LIST* GNX_KELT_WYSIWYG::s_msg_list = nullptr;
int GNX_KELT_WYSIWYG::s_use_true_wys_flow = 0;

namespace {

// The counts of a type whose atom definition gives them.
const GNX_ATOM_PORT_DEFINITIONS& definition_ports(GNX_WYSIWYG_TYPE type)
{
    DBS_TRANSLATOR translator;
    // The type's debug string name is the symbol that the atom definitions are keyed by.
    const GNX_ATOM_TYPE_SYMBOL name(translator.get_debug_string_name(type));
    return GNX_ATOM_DEFINITIONS::get_instance().get_definition(name)->get_port_definitions();
}

}  // namespace

// ---- types ----------------------------------------------------------------------

GNX_KELT_TYPE GNX_KELT_WYSIWYG::get_node_kind_of_type(GNX_WYSIWYG_TYPE type)
{
    // The table gives a non-negative kind for the types it lists. A negative answer falls through
    // to the atom definitions: a dynamic type gets the ATOM_66 kind and any other type gets the
    // plain wysiwyg kind.
    const int kind = gnx_kelt_wys_table_node_kind(std::int16_t(type));
    if (kind >= 0) return GNX_KELT_TYPE(kind);
    DBS_TRANSLATOR translator;
    const bool dynamic =
        GNX_ATOM_DEFINITIONS::get_instance().is_dynamic_wys(translator.get_atom_type_by_wysiwyg_type(type));
    return dynamic ? GNX_KELT_TYPE_WYSIWYG_ATOM_66 : GNX_KELT_TYPE_WYSIWYG;
}

unsigned GNX_KELT_WYSIWYG::get_input_number(GNX_WYSIWYG_TYPE type)
{
    unsigned inputs = 0;
    unsigned outputs = 0;
    // The count source either fills both counts from a fixed table (FIXED) or defers to the type's
    // definition (DEFINITION). Only the input count is used here; get_output_number mirrors this
    // with the output count.
    switch (gnx_kelt_wys_count_source(std::int16_t(type), inputs, outputs)) {
    case GNX_KELT_WYS_COUNTS_FIXED: return inputs;
    case GNX_KELT_WYS_COUNTS_DEFINITION: return definition_ports(type).get_ordered_input_count();
    default: GNX_KELT_INTERNAL_ERROR("Unrecognized wysiwyg type.");
    }
}

unsigned GNX_KELT_WYSIWYG::get_output_number(GNX_WYSIWYG_TYPE type)
{
    unsigned inputs = 0;
    unsigned outputs = 0;
    switch (gnx_kelt_wys_count_source(std::int16_t(type), inputs, outputs)) {
    case GNX_KELT_WYS_COUNTS_FIXED: return outputs;
    case GNX_KELT_WYS_COUNTS_DEFINITION: return definition_ports(type).get_ordered_output_count();
    default: GNX_KELT_INTERNAL_ERROR("Unrecognized wysiwyg type.");
    }
}

GNX_KELT_WYSIWYG::SHAPE GNX_KELT_WYSIWYG::shape_of(GNX_WYSIWYG_TYPE type, unsigned extra_inputs,
                                                   unsigned extra_outputs)
{
    // The extras are added to the type's own counts; for example, a type with 4 fixed inputs and 1
    // output, given extra_inputs 2, yields 6 inputs and 1 output.
    SHAPE shape{};
    shape.outputs = get_output_number(type) + extra_outputs;
    shape.inputs = get_input_number(type) + extra_inputs;
    shape.kind = get_node_kind_of_type(type);
    return shape;
}

// ---- construction ---------------------------------------------------------------

GNX_KELT_WYSIWYG::GNX_KELT_WYSIWYG() = default;

// The shape is computed inside the delegating call because the base node needs the kind and both
// counts before any atom member exists.
GNX_KELT_WYSIWYG::GNX_KELT_WYSIWYG(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type, shape_of(type, 0, 0))
{
}

GNX_KELT_WYSIWYG::GNX_KELT_WYSIWYG(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned short extra_inputs,
                                   unsigned short extra_outputs)
    : GNX_KELT_WYSIWYG(name, type, shape_of(type, extra_inputs, extra_outputs))
{
}

GNX_KELT_WYSIWYG::GNX_KELT_WYSIWYG(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, const SHAPE& shape)
    : GNX_KELT_NODE(shape.kind, name, shape.inputs, shape.outputs), m_wysiwyg_type(type)
{
    GNX_KELT_ASSERT_TEXT(std::int16_t(type) < std::int16_t(dsym_get_max_gnx_wysiwyg_type()),
                         "(type < dsym_get_max_gnx_wysiwyg_type())");
    // Both block sizes start at zero, so only indexes 0 and 1 pass the accessors' range asserts
    // until set_unordered_block_sizes replaces the vector.
    m_mode.reset();
    m_unordered_block_sizes.assign(2, 0);
}

GNX_KELT_WYSIWYG::~GNX_KELT_WYSIWYG() = default;

// ---- accessors --------------------------------------------------------------------

void GNX_KELT_WYSIWYG::set_lut_mask(std::uint64_t mask)
{
    // An unchanged mask returns early, so the inputs are marked dirty only on a real change; the
    // two power-up setters follow the same rule.
    if (mask == m_lut_mask) return;
    m_lut_mask = mask;
    set_input_dirty();
}

void GNX_KELT_WYSIWYG::set_power_up_high(bool value)
{
    if (value == power_up_high()) return;
    set_flag(FLAG_POWER_UP_HIGH, value);
    set_input_dirty();
}

void GNX_KELT_WYSIWYG::set_power_up_dc(bool value)
{
    if (value == power_up_dc()) return;
    set_flag(FLAG_POWER_UP_DONT_CARE, value);
    set_input_dirty();
}

int GNX_KELT_WYSIWYG::get_unordered_block_size(int block_index) const
{
    GNX_KELT_ASSERT(block_index >= 0);
    GNX_KELT_ASSERT(std::size_t(block_index) < m_unordered_block_sizes.size());
    return m_unordered_block_sizes[std::size_t(block_index)];
}

void GNX_KELT_WYSIWYG::set_unordered_block_size(int block_index, int size)
{
    GNX_KELT_ASSERT(block_index >= 0);
    GNX_KELT_ASSERT(size >= 0);
    GNX_KELT_ASSERT(std::size_t(block_index) < m_unordered_block_sizes.size());
    m_unordered_block_sizes[std::size_t(block_index)] = size;
}

void GNX_KELT_WYSIWYG::set_sweep_level(unsigned level)
{
    if (level > 3) GNX_KELT_INTERNAL_ERROR("Unexpected sweep level");
    // Bit 0 records that a level was set, and at most one of bits 1 to 3 holds the level. For
    // example, level 2 stores 1|4 = 5, while level 0 stores just 1.
    m_sweep_bits = std::uint8_t(1u | (level == 0 ? 0u : 1u << level));
}

unsigned GNX_KELT_WYSIWYG::get_sweep_level() const
{
    GNX_KELT_ASSERT_TEXT(sweep_level_checked(), "m_sweep_level_checked");
    // The level is the lowest of bits 1 to 3 that is set, or 0 when none is. Because
    // set_sweep_level stores at most one level bit, this gives back the stored level.
    for (unsigned level = 1; level <= 3; ++level)
        if (m_sweep_bits & (1u << level)) return level;
    return 0;
}

// ---- terminals by port ---------------------------------------------------------------

GNX_KELT_ITERM* GNX_KELT_WYSIWYG::get_iterm_by_type(DB_INPUT_PORT_TYPE port, unsigned short index) const
{
    const int port_enum = port;
    GNX_KELT_ASSERT(port_enum >= 0);
    GNX_KELT_ASSERT(port_enum < dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
    unsigned seen = 0;
    for (GNX_KELT_ITERM* iterm : citerms()) {
        // Empty slots and terms of other port types are skipped. The post-increment compares
        // before counting, so index 0 is the first matching term and index 1 the second.
        if (iterm == nullptr || iterm->get_port_type() != port) continue;
        if (seen++ == index) return iterm;
    }
    return nullptr;
}

GNX_KELT_OTERM* GNX_KELT_WYSIWYG::get_oterm_by_type(DB_OUTPUT_PORT_TYPE port, unsigned short index) const
{
    const int port_enum = port;
    GNX_KELT_ASSERT(port_enum >= 0);
    GNX_KELT_ASSERT(port_enum < dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>());
    unsigned seen = 0;
    for (GNX_KELT_OTERM* oterm : coterms()) {
        if (oterm == nullptr || oterm->get_port_type() != port) continue;
        if (seen++ == index) return oterm;
    }
    return nullptr;
}

GNX_KELT_OTERM* GNX_KELT_WYSIWYG::get_oterm_by_type(const OUTPUT_PORT_SYMBOL& port, unsigned short index) const
{
    {
        // The translator sits in its own block, so it only serves the assert and is gone before
        // the scan.
        DBS_TRANSLATOR trans;
        GNX_KELT_ASSERT_TEXT(!(port == trans.get_max_oport_symbol()), "port_enum != trans.get_max_oport_symbol()");
    }
    unsigned seen = 0;
    for (GNX_KELT_OTERM* oterm : coterms()) {
        if (oterm == nullptr || !(oterm->get_port_symbol() == port)) continue;
        if (seen++ == index) return oterm;
    }
    return nullptr;
}

// ---- through the atom interface ---------------------------------------------------------

unsigned GNX_KELT_WYSIWYG::get_input_port_number(DB_INPUT_PORT_TYPE port) const
{
    // This atom is passed along with its type, so the interface's answer may depend on the
    // instance and not just the type; the next three methods do the same.
    return gnx_kelt_require_atom_interface().get_input_port_number(m_wysiwyg_type, port, this);
}

unsigned GNX_KELT_WYSIWYG::get_output_port_number(DB_OUTPUT_PORT_TYPE port) const
{
    return gnx_kelt_require_atom_interface().get_output_port_number(m_wysiwyg_type, port, this);
}

DB_INPUT_PORT_TYPE GNX_KELT_WYSIWYG::get_input_port_enum(unsigned index) const
{
    return gnx_kelt_require_atom_interface().get_input_port_enum(m_wysiwyg_type, index, this);
}

DB_OUTPUT_PORT_TYPE GNX_KELT_WYSIWYG::get_output_port_enum(unsigned index) const
{
    return gnx_kelt_require_atom_interface().get_output_port_enum(m_wysiwyg_type, index, this);
}

bool GNX_KELT_WYSIWYG::is_peripheral() const { return is_peripheral(m_wysiwyg_type); }

bool GNX_KELT_WYSIWYG::is_peripheral(GNX_WYSIWYG_TYPE type)
{
    return gnx_kelt_require_atom_interface().is_peripheral(type);
}

// ---- messages -------------------------------------------------------------------------------

void GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(GNX_KELT_WYSIWYG_MSG_LIST* list) { s_msg_list = list; }

void GNX_KELT_WYSIWYG::post_msg(MSG_POST** msg)
{
    GNX_KELT_ASSERT(msg != nullptr);
    // The message is owned from here on: with no list installed it is deleted on return, and *msg
    // is nulled so the caller no longer holds it.
    std::unique_ptr<MSG_POST> posted(*msg);
    *msg = nullptr;
    if (posted == nullptr) return;
    posted->post();
    if (s_msg_list != nullptr) s_msg_list->push_back(std::move(posted));
}

// ---- visitors, comparison, conversion ---------------------------------------------------------

void GNX_KELT_WYSIWYG::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_wysiwyg(this); }

bool GNX_KELT_WYSIWYG::match_basic_features(const GNX_KELT_NODE* other) const
{
    // The cheap node-level checks run before the dynamic_cast; a node of the same kind that is not
    // an atom still fails the cast.
    if (other == nullptr || other->get_ordered_input_count() != get_ordered_input_count() ||
        other->get_kelt_type() != get_kelt_type())
        return false;
    const auto* atom = dynamic_cast<const GNX_KELT_WYSIWYG*>(other);
    if (atom == nullptr) return false;
    // Only these four flags take part in the match; the preserve, merge, prune and other option
    // bits, the block sizes and the sweep bits are ignored.
    constexpr std::uint16_t compared = (1u << FLAG_CONVERTED_WYSIWYG) | (1u << FLAG_POWER_UP_HIGH) |
                                       (1u << FLAG_POWER_UP_DONT_CARE) | (1u << FLAG_HAS_POWER_UP_SETTING);
    return atom->m_lut_mask == m_lut_mask && atom->m_wysiwyg_type == m_wysiwyg_type && atom->m_mode == m_mode &&
           (atom->m_flag_word & compared) == (m_flag_word & compared);
}

// Returns null for every family and namespace.
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg(DEV_FAMILY_ENUM, HDB_NAMESPACE*) { return nullptr; }

// ---- cloning ------------------------------------------------------------------------------------

void GNX_KELT_WYSIWYG::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The name is this node's name id in its own namespace (the hierarchy's, else the global one).
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    // The clone is built from the type alone, so its ports are the type's ordered counts, with no
    // extras.
    auto* copy = new GNX_KELT_WYSIWYG(name, m_wysiwyg_type);
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_WYSIWYG::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG* clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    // The clone starts with a zero mask, so any non-zero mask here marks its inputs dirty through
    // the setter.
    clone->set_lut_mask(m_lut_mask);
    clone->m_wysiwyg_type = m_wysiwyg_type;
    clone->m_mode = m_mode;
    clone->m_unordered_block_sizes = m_unordered_block_sizes;
    constexpr std::uint16_t power_up = (1u << FLAG_POWER_UP_HIGH) | (1u << FLAG_POWER_UP_DONT_CARE);
    // The power-up bits are compared before the flag word is overwritten. The raw copy bypasses
    // the setters, so this is the only place a power-up change marks the clone's inputs dirty.
    if ((clone->m_flag_word & power_up) != (m_flag_word & power_up)) clone->set_input_dirty();
    clone->m_flag_word = m_flag_word;
    clone->m_sweep_bits = m_sweep_bits;
}
