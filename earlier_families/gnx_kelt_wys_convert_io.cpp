/*
 * Converts dvn-family and related I/O atoms into atoms of other families. A refusal test rejects
 * any dvn I/O that uses DQS settings, has a driven delay control, has mode bits 63–65 set, or has
 * fanout on its undelayed DQS output. gnx_kelt_wys_move_to_new_dvn_io makes a new I/O-class atom
 * under the old instance name, moves every connection, replaces the mode and marks the atom as
 * converted; the wexfold, obrum and pendraii conversions share it. convert_dvn_io_wysiwyg_to_io
 * instead builds a plain atom port by port and drops the ports the new type lacks.
 * gnx_kelt_obrum_fix_ddio_out hands the DDIO data input's drive on to ports 581–583.
 */
#include "gnx_kelt_wys_convert_io.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_types.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_switches/sw_switches.h>

#include <memory>

namespace {

constexpr DB_INPUT_PORT_TYPE IO_DDIO_DATA = DB_INPUT_PORT_TYPE(66);
constexpr DB_INPUT_PORT_TYPE IO_DELAY_CTRL_IN = DB_INPUT_PORT_TYPE(271);
constexpr DB_OUTPUT_PORT_TYPE IO_DDIO_REG_OUT = DB_OUTPUT_PORT_TYPE(40);
constexpr DB_OUTPUT_PORT_TYPE IO_DFF_DDIO_DATA_OUT = DB_OUTPUT_PORT_TYPE(255);
constexpr DB_OUTPUT_PORT_TYPE IO_DQS_UNDELAYED_OUT = DB_OUTPUT_PORT_TYPE(256);
constexpr GNX_WYSIWYG_TYPE IO_DVN_TYPE = GNX_WYSIWYG_TYPE(10302);
constexpr std::uint32_t IO_BIDIR_BIT = 65;

// The I/O refusal test: true when the atom must not be converted (used for
// DQS, driven delay control, a tappable mode, or undelayed DQS fanout). The
// DQS settings exist only on the I/O class: any other atom is refused.
bool io_conversion_refused(GNX_KELT_WYSIWYG* old_wys)
{
    // An atom that is not of the I/O class is refused with a debug line.
    const GNX_KELT_WYSIWYG_DVN_IO* io = GNX_KELT_WYSIWYG_DVN_IO::checked_cast(old_wys);
    if (io == nullptr) {
        gnx_kelt_debug_print(2, "Cannot convert %s: not an I/O atom (GNX_KELT_WYSIWYG_DVN_IO)",
                             gnx_kelt_legality::check_name(old_wys).c_str());
        return true;
    }
    // Either setting alone is enough to refuse. For example, phase 0 with period 0 is refused
    // because the phase is not -1.
    if (io->get_dqs_clk_period() != 0 || io->get_dll_phase_shift() != -1) return true;
    if (gnx_kelt_legality::driven(old_wys->get_iterm_by_type(IO_DELAY_CTRL_IN, 0))) return true;
    for (std::uint32_t bit : {63u, 64u, 65u})
        if (old_wys->mode_is_set(bit)) return true;
    return gnx_kelt_legality::has_fanout(old_wys->get_oterm_by_type(IO_DQS_UNDELAYED_OUT, 0));
}

}  // namespace

GNX_KELT_WYSIWYG_DVN_IO* gnx_kelt_wys_move_to_new_dvn_io(GNX_KELT_WYSIWYG* old_wys, HDB_INSTANCE_NAME* iname,
                                                         GNX_WYSIWYG_TYPE type)
{
    // If the created atom is not of the I/O class, the result is the internal error "new_io != 0".
    GNX_KELT_WYSIWYG* created = gnx_kelt_wys_conversion_create_atom(iname, type, GNX_KELT_WYS_CONVERSION_CLASS::DVN_IO);
    GNX_KELT_WYSIWYG_DVN_IO* new_io = GNX_KELT_WYSIWYG_DVN_IO::checked_cast(created);
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_io != nullptr, "new_io != 0");
    // Connections are moved first. The old mode then replaces the new atom's mode outright rather
    // than being merged. The old atom is kept for the caller.
    GNX_KELT_WYSIWYG::transfer_connection_from_src_wys(new_io, old_wys);
    new_io->replace_mode(old_wys->get_mode());
    new_io->set_converted_wysiwyg(true);
    return new_io;
}

GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_dvn_io_wysiwyg_to_io(GNX_WYSIWYG_TYPE type)
{
    // The test runs before anything is made, so a refused atom keeps all of its connections.
    if (io_conversion_refused(this)) return nullptr;
    HDB_INSTANCE_NAME* iname = get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    // Held until it is complete, so that nothing leaks past an internal error.
    auto new_wys = std::make_unique<GNX_KELT_WYSIWYG>(iname, type);

    const bool bidir = mode_is_set(IO_BIDIR_BIT);
    // Empty input slots are skipped.
    for (unsigned i = 0; i < get_input_count(); ++i) {
        GNX_KELT_ITERM* iterm = get_input_term(i);
        if (iterm == nullptr) continue;
        const DB_INPUT_PORT_TYPE port = iterm->get_port_type();
        // Variable ports go into the unordered fan-in, and fixed ports go to their numbered slot
        // on the new atom. A port the new type lacks must be DDIO data (66) or delay control
        // (271); any other such port is an internal error.
        const bool variable = new_wys->is_variable_input_port(port);
        const unsigned number = variable ? GNX_ILLEGAL_PORT : new_wys->get_input_port_number(port);
        if (!variable && number == GNX_ILLEGAL_PORT)
            GNX_KELT_ADD_TOLV_ASSERT_TEXT(
                port == IO_DDIO_DATA || port == IO_DELAY_CTRL_IN,
                "iterm->get_port_type() == ::DB_DDIO_DATA || iterm->get_port_type() == ::DB_DELAY_CTRL_IN");
        // Out of its old slot before it is placed anywhere else.
        set_input_term(nullptr, i);
        // The term is reassigned to the new atom before it is placed, so whichever branch runs
        // below, it belongs to that atom.
        iterm->set_my_node(new_wys.get());
        if (variable) {
            new_wys->insert_unordered_fanin_term(iterm);
        } else if (number != GNX_ILLEGAL_PORT) {
            new_wys->set_input_term(iterm, number);
        } else {
            // A dropped input logs a debug line only when it is driven. It is then disconnected as
            // floating and deleted, so its source loses that fanout.
            if (gnx_kelt_legality::driven(iterm))
                gnx_kelt_debug_print(2, "Ignoring input to Tovren I/O %s port (bidir %d)",
                                     gnx_kelt_wys_get_input_port_name(IO_DVN_TYPE, port), bidir ? 1 : 0);
            iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
            delete iterm;
        }
    }

    // Every output slot must hold a term, unlike the inputs.
    for (unsigned i = 0; i < get_output_count(); ++i) {
        GNX_KELT_OTERM* oterm = get_output_term(i);
        GNX_KELT_ADD_TOLV_ASSERT_TEXT(oterm != nullptr, "oterm != 0");
        const DB_OUTPUT_PORT_TYPE original_type = oterm->get_port_type();
        const unsigned number = new_wys->get_output_port_number(original_type);
        if (number != GNX_ILLEGAL_PORT) {
            const GNX_KELT_OUTPUT_PORT_SYMBOL symbol = oterm->get_port_symbol();
            // After the swap, the moved term gets back its original port type and saved symbol, so
            // it keeps the identity it had on the old atom.
            new_wys->swap_oterm(number, this, i);
            oterm->set_port_type(original_type);
            oterm->set_port_type(symbol);
            continue;
        }
        // An output the new type lacks must be port 40, 255 or 256 and stays on the old atom. Port
        // 256 never carries fanout here, because the refusal test rejects that case.
        GNX_KELT_ADD_TOLV_ASSERT_TEXT(original_type == IO_DDIO_REG_OUT || original_type == IO_DFF_DDIO_DATA_OUT ||
                                          original_type == IO_DQS_UNDELAYED_OUT,
                                      "original_type == DB_DDIO_REG_OUT || original_type == DB_DFF_DDIO_DATA_OUT || "
                                      "original_type == DB_DQS_UNDELAYED_OUT");
    }

    // Bits 0–191 are set one by one on top of the new atom's own mode. Bits the old atom lacks are
    // not cleared.
    for (std::uint32_t bit = 0; bit < 192; ++bit)
        if (mode_is_set(bit)) new_wys->set_mode(bit);
    return new_wys.release();
}

GNX_KELT_WYSIWYG_DVN_IO* GNX_KELT_WYSIWYG::convert_wexfold_io_wysiwyg_to_dvn(GNX_WYSIWYG_TYPE type)
{
    HDB_INSTANCE_NAME* iname = get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    return gnx_kelt_wys_move_to_new_dvn_io(this, iname, type);
}

GNX_KELT_WYSIWYG_DVN_IO* GNX_KELT_WYSIWYG::convert_dvn_io_wysiwyg_to_obrum(GNX_WYSIWYG_TYPE type)
{
    HDB_INSTANCE_NAME* iname = get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    // An instance name with a port or group schema flag is an internal error.
    const std::uint32_t flags = iname->get_schema_flag();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(
        !(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE),
        "!(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE)");
    return gnx_kelt_wys_move_to_new_dvn_io(this, iname, type);
}

GNX_KELT_WYSIWYG_DVN_IO* gnx_kelt_pendraii_convert_dvn_io_wys(GNX_KELT_WYSIWYG* old_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    const int old_type = int(old_wys->get_wysiwyg_type());
    // Only types 10302 and 10507 go through the refusal test. Every other type moves to 10480
    // unchecked.
    if ((old_type == 10302 || old_type == 10507) && io_conversion_refused(old_wys)) return nullptr;
    return gnx_kelt_wys_move_to_new_dvn_io(old_wys, iname, GNX_WYSIWYG_TYPE(10480));
}

void gnx_kelt_obrum_fix_ddio_out(GNX_KELT_WYSIWYG* wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(wys != nullptr, "wys != 0");
    // The switch defaults to on. When it is off, the atom is left as it was.
    if (!cfg_is_on("enable_new_ddio_out", true)) return;
    GNX_KELT_ITERM* data = wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 0);
    if (!gnx_kelt_legality::in_use(data)) return;
    GNX_KELT_OTERM* source = data->get_source();
    const bool tied = gnx_kelt_legality::tied(data);
    // Used only through its atom-side term: no drive to hand on.
    if (source == nullptr && !tied) return;

    // Each of ports 581–583 is created and put in its numbered slot when missing. A term already
    // in use keeps its own connection.
    for (int port : {581, 582, 583}) {
        const DB_INPUT_PORT_TYPE type = DB_INPUT_PORT_TYPE(port);
        GNX_KELT_ITERM* iterm = wys->get_iterm_by_type(type, 0);
        if (iterm == nullptr) {
            iterm = wys->create_input_term(dsym_enum_to_symbol(type));
            wys->set_input_term(iterm, wys->get_input_port_number(type));
        }
        if (gnx_kelt_legality::in_use(iterm)) continue;
        // A driver gains each port as fanout. A constant is copied instead: gnd when the data
        // input is gnd, otherwise vcc.
        if (source != nullptr)
            source->insert_fanout(iterm);
        else if (data->is_gnd())
            iterm->set_gnd();
        else
            iterm->set_vcc();
    }
    // The data input floats only after its drive has been handed on to the three ports.
    gnx_kelt_legality::float_term(data);
    // A constant has no driver to leave, so the core does not mark the atom.
    if (source == nullptr) data->mark_node_dirty();
}
