/*
 * Implements the LUTRAM atom: its data outputs, the logical-RAM name kept as an id, cloning,
 * feature matching, the read-only sweep and reloading content on reconfiguration. The typed
 * constructor reads the width option and appends that many port-3 outputs. clone_node instead uses
 * the private width constructor and then initialize_clone, so a clone gets its outputs from the
 * stored width. mls_sweep runs the base sweep, then checks the write-disable inputs and, only when
 * a disable is set and the controls can be placed, releases the write side and ties both controls
 * through tie_write_control. on_reconfig replaces m_content only after a complete read into a
 * scratch vector.
 */
#include "gnx_kelt_wys_lutram.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_memory_util.h"
#include "gnx_kelt_wys_sweep_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <limits>

namespace {

// The data outputs are on port 3. get_output_port_width ignores its argument, so every output port
// reports m_data_width.
constexpr DB_OUTPUT_PORT_TYPE LUTRAM_DATA_OUT = DB_OUTPUT_PORT_TYPE(3);
// mls_sweep ties the first input of port 7 to GND and the first input of port 8 to VCC.
constexpr DB_INPUT_PORT_TYPE LUTRAM_TIED_GND = DB_INPUT_PORT_TYPE(7);
constexpr DB_INPUT_PORT_TYPE LUTRAM_TIED_VCC = DB_INPUT_PORT_TYPE(8);
// Port 537 is in both lists: tied to GND it disables writes, and the sweep then releases it with
// the other write-side inputs.
constexpr DB_INPUT_PORT_TYPE LUTRAM_WRITE_DISABLE_537 = DB_INPUT_PORT_TYPE(537);
// Inputs of which one tied to GND disables writing.
constexpr DB_INPUT_PORT_TYPE LUTRAM_WRITE_DISABLES[] = {LUTRAM_TIED_GND, LUTRAM_TIED_VCC, LUTRAM_WRITE_DISABLE_537};
// Inputs released once writing is disabled.
constexpr DB_INPUT_PORT_TYPE LUTRAM_WRITE_SIDE_INPUTS[] = {DB_INPUT_PORT_TYPE(37), DB_INPUT_PORT_TYPE(20),
                                                           LUTRAM_WRITE_DISABLE_537};

}  // namespace

// ---- construction ------------------------------------------------------------------------

GNX_KELT_WYSIWYG_LUTRAM::GNX_KELT_WYSIWYG_LUTRAM() = default;

GNX_KELT_WYSIWYG_LUTRAM::GNX_KELT_WYSIWYG_LUTRAM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type)
{
    // m_data_width must be set before the outputs are appended, because the output count is taken
    // from it. A width of 0 leaves the atom with no data outputs.
    m_data_width = gnx_kelt_wys_width_within_port_map(type, LUTRAM_DATA_OUT,
                                                      gnx_kelt_wys_width_option(name, WYS_LUTRAM_DATA_WIDTH));
    gnx_kelt_debug_print(2, "LUTRAM data width = %d", int(m_data_width));
    gnx_kelt_wys_append_outputs(this, LUTRAM_DATA_OUT, m_data_width);
}

GNX_KELT_WYSIWYG_LUTRAM::GNX_KELT_WYSIWYG_LUTRAM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type,
                                                 std::uint32_t data_width)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type), m_data_width(data_width)
{
    gnx_kelt_wys_append_outputs(this, LUTRAM_DATA_OUT, m_data_width);
}

GNX_KELT_WYSIWYG_LUTRAM::~GNX_KELT_WYSIWYG_LUTRAM() = default;

// ---- logical RAM ---------------------------------------------------------------------------

HDB_INSTANCE_NAME* GNX_KELT_WYSIWYG_LUTRAM::get_logical_name() const
{
    // Only the id is stored, never the pointer. It is resolved again in this node's namespace on
    // each call.
    return gnx_kelt_wys_name_in_node_namespace(this, m_logical_name_id);
}

const std::string& GNX_KELT_WYSIWYG_LUTRAM::get_logical_name_str(std::string& buffer) const
{
    return gnx_kelt_wys_logical_name_str(get_logical_name(), buffer);
}

void GNX_KELT_WYSIWYG_LUTRAM::set_logical_name(const HDB_INSTANCE_NAME* name)
{
    // The name is reduced to its name-manager id here, and get_logical_name turns it back into a
    // name.
    m_logical_name_id = HDB_NAME_MGR::get_iname_id(name);
}

// ---- outputs -------------------------------------------------------------------------------

int GNX_KELT_WYSIWYG_LUTRAM::get_output_port_width(DB_OUTPUT_PORT_TYPE) const { return int(m_data_width); }

GNX_KELT_OTERM* GNX_KELT_WYSIWYG_LUTRAM::get_preferred_oterm() const
{
    // Takes index 0 of port 3. With a data width of 0 no port-3 output was ever appended.
    return get_oterm_by_type(LUTRAM_DATA_OUT, 0);
}

// ---- node operations ----------------------------------------------------------------------

void GNX_KELT_WYSIWYG_LUTRAM::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The const_cast is needed only because the constructor takes a non-const pointer. The clone
    // receives the same instance-name pointer as this node.
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    // The width constructor appends m_data_width outputs without reading the option again, so the
    // clone's output count always matches this node's.
    auto* new_node = new GNX_KELT_WYSIWYG_LUTRAM(name, get_wysiwyg_type(), m_data_width);
    GNX_KELT_ASSERT(new_node != 0);
    initialize_clone(segment, new_node, type);
    *clone = new_node;
}

void GNX_KELT_WYSIWYG_LUTRAM::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_LUTRAM* clone,
                                               CLONE_TYPE type) const
{
    // The base state is copied first and the LUTRAM fields after it. A field added to the class
    // needs a line here, or its clones keep the default value.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    clone->m_logical_name_id = m_logical_name_id;
    clone->m_mif_filename = m_mif_filename;
    clone->m_ram_mode = m_ram_mode;
    clone->m_logical_depth = m_logical_depth;
    clone->m_logical_width = m_logical_width;
    clone->m_address_width = m_address_width;
    clone->m_byte_ena_mask_width = m_byte_ena_mask_width;
    clone->m_first_address = m_first_address;
    clone->m_last_address = m_last_address;
    clone->m_first_bit_number = m_first_bit_number;
    clone->m_data_width = m_data_width;
    clone->m_content = m_content;
}

void GNX_KELT_WYSIWYG_LUTRAM::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_ASSERT_TEXT(visitor != nullptr, "visitor != NULL");
    visitor->visit_gnx_kelt_wysiwyg_lutram(this);
}

bool GNX_KELT_WYSIWYG_LUTRAM::match_basic_features(const GNX_KELT_NODE* other) const
{
    // The cheap checks come first: null, ordered input count, then node kind.
    if (other == nullptr || other->get_ordered_input_count() != get_ordered_input_count() ||
        other->get_kelt_type() != get_kelt_type())
        return false;
    // Atoms of many types share the node kind: only another LUTRAM has these fields.
    const GNX_KELT_WYSIWYG_LUTRAM* lutram = other->cast_to_wysiwyg_lutram();
    // m_logical_name_id is not compared. Two LUTRAMs that implement different logical RAMs
    // therefore match when their file, content, shape and flags agree.
    return lutram != nullptr && lutram->m_mif_filename == m_mif_filename && lutram->m_content == m_content &&
           lutram->m_logical_depth == m_logical_depth && lutram->m_logical_width == m_logical_width &&
           lutram->m_address_width == m_address_width && lutram->m_byte_ena_mask_width == m_byte_ena_mask_width &&
           lutram->m_first_address == m_first_address && lutram->m_last_address == m_last_address &&
           lutram->m_first_bit_number == m_first_bit_number && lutram->m_data_width == m_data_width &&
           lutram->m_ram_mode == m_ram_mode;
}

// ---- sweep ---------------------------------------------------------------------------------

bool GNX_KELT_WYSIWYG_LUTRAM::mls_sweep(bool quiet)
{
    using gnx_kelt_wys_sweep::in_use;
    // The base result is kept, so the method returns true when either the base sweep or the
    // write-side step changed something.
    bool changed = GNX_KELT_WYSIWYG::mls_sweep(quiet);

    bool writes_disabled = false;
    // Only the first input of each of ports 7, 8 and 537 is checked. Any one of them that is in
    // use and tied to GND disables writing.
    for (DB_INPUT_PORT_TYPE port : LUTRAM_WRITE_DISABLES) {
        const GNX_KELT_ITERM* control = get_iterm_by_type(port, 0);
        if (in_use(control) && control->is_gnd()) writes_disabled = true;
    }
    // A writable LUTRAM is left exactly as the base sweep left it.
    if (!writes_disabled) return changed;
    // A missing control is created at its own position; without a known,
    // free place for each (a netlist nobody checked) the write side stays.
    const bool gnd_missing = get_iterm_by_type(LUTRAM_TIED_GND, 0) == nullptr;
    const bool vcc_missing = get_iterm_by_type(LUTRAM_TIED_VCC, 0) == nullptr;
    // Positions are looked up only for missing controls. The 0 given to a present control is never
    // used.
    const unsigned gnd_position = gnd_missing ? gnx_kelt_wys_sweep::free_input_position(this, LUTRAM_TIED_GND) : 0;
    const unsigned vcc_position = vcc_missing ? gnx_kelt_wys_sweep::free_input_position(this, LUTRAM_TIED_VCC) : 0;
    // Two missing controls that are given the same free position would collide when created, so
    // that counts as having no place. Every check happens before any change, which keeps the later
    // assertion in tie_write_control from firing.
    if (gnd_position == GNX_ILLEGAL_PORT || vcc_position == GNX_ILLEGAL_PORT ||
        (gnd_missing && vcc_missing && gnd_position == vcc_position)) {
        gnx_kelt_debug_print(2,
                             "WYSIWYG %s: \"positions of the missing write controls are known and free\" does not "
                             "hold (netlist not checked); the sweep leaves its write side as it is",
                             get_debug_name().c_str());
        return changed;
    }

    // All in-use inputs on ports 37, 20 and 537 are released, not only index 0. The ports in the
    // list are distinct, so each input matches at most one of them.
    for (GNX_KELT_ITERM* iterm : iterms()) {
        if (!in_use(iterm)) continue;
        for (DB_INPUT_PORT_TYPE port : LUTRAM_WRITE_SIDE_INPUTS) {
            if (iterm->get_port_type() != port) continue;
            gnx_kelt_wys_sweep::release(iterm);
            changed = true;
        }
    }
    // The GND control is created first. tie_write_control then looks up the VCC position again,
    // after the GND input holds its place.
    if (tie_write_control(LUTRAM_TIED_GND, true)) changed = true;
    if (tie_write_control(LUTRAM_TIED_VCC, false)) changed = true;
    // The mask width is cleared even when nothing else changed, and clearing it does not count as
    // a change.
    m_byte_ena_mask_width = 0;
    return changed;
}

bool GNX_KELT_WYSIWYG_LUTRAM::tie_write_control(DB_INPUT_PORT_TYPE port, bool to_gnd)
{
    GNX_KELT_ITERM* iterm = get_iterm_by_type(port, 0);
    if (iterm == nullptr) {
        const unsigned position = gnx_kelt_wys_sweep::free_input_position(this, port);
        // This is asserted, not handled: mls_sweep has already checked that a free position
        // exists.
        GNX_KELT_ASSERT(position != GNX_ILLEGAL_PORT);
        iterm = create_input_term(port);
        GNX_KELT_ASSERT(iterm != 0);
        set_input_term(iterm, position);
    }
    // A control already at the constant returns false, so the caller reports no change for it.
    if (to_gnd ? iterm->is_gnd() : iterm->is_vcc()) return false;
    if (to_gnd)
        iterm->set_gnd();
    else
        iterm->set_vcc();
    return true;
}

// ---- content --------------------------------------------------------------------------------

bool GNX_KELT_WYSIWYG_LUTRAM::on_reconfig(GNX_RECONFIG_INFO* info)
{
    // Only a reconfiguration that names this node's memory file goes further. Any other returns
    // false and changes nothing.
    if (!gnx_kelt_wys_reconfig_names_node_file(info, m_mif_filename)) return false;
    // Addresses are the caller's or a file's: a range that ends before it
    // begins reads no content, and the content stays as it is.
    if (m_last_address < m_first_address) {
        gnx_kelt_debug_print(2,
                             "WYSIWYG %s: \"get_last_address() >= get_first_address()\" does not hold (netlist not "
                             "checked); its content is not read",
                             get_debug_name().c_str());
        return false;
    }
    // Sizes in 64 bits: content the bit vector cannot hold fails as a failed load does.
    const std::uint64_t bits = (std::uint64_t(m_last_address) - m_first_address + 1) * m_data_width;
    if (bits > std::numeric_limits<std::uint32_t>::max()) return false;
    // The data is read into scratch so that a failed read leaves m_content as it was.
    ZOL_BOOL_VECTOR scratch(static_cast<std::uint32_t>(bits));
    if (!gnx_set_ram_content(scratch, info->get_project_dir(), info->get_file_name(), m_first_address,
                             m_last_address, m_first_bit_number, m_logical_depth, m_logical_width, nullptr, nullptr,
                             info->get_namespace(), m_data_width, 1, 1, false, false, nullptr))
        return false;
    // m_content is replaced only here, after a successful read.
    m_content = std::move(scratch);
    return true;
}
