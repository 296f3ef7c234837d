/*
 * Writes and reads the instance-name parameters that device-family conversions put on a new atom,
 * and moves a multiply-accumulate block's operand inputs. A write updates an existing option or
 * creates an instantiation parameter on the component schema. Time parameters go through a
 * picosecond text on the way in and a picosecond integer on the way out. The multiply-accumulate
 * remap checks the old atom's type and takes the width from it. It then floats the new atom's
 * target inputs, making any that are missing, before moving each source connection across.
 */
#include "gnx_kelt_wys_instance_params.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_model.h>
#include <orvo_timevalues/big_time.h>

#include <vector>

HDB_OPTION* gnx_kelt_wys_set_instance_param(HDB_INSTANCE_NAME* iname, const char* name, const char* value)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    // An existing option is updated in place and no new parameter is created.
    HDB_OPTION* option = HDB_PARAMETER::get_option(iname, name, 0);
    if (option != nullptr) {
        // A null value is written as the empty text.
        option->set_value_str(value != nullptr ? value : "");
        return option;
    }
    const std::uint32_t flags = iname->get_schema_flag();
    // Port and group instance names are rejected before any schema lookup.
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(
        !(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE),
        "!(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE)");
    HDB_COMPONENT_SCHEMA* component_schema = iname->get_component_schema();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(component_schema != nullptr, "component_schema != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname->get_msg_location_schema() != nullptr, "location != 0");
    return component_schema->create_instantiation_parameter(name, value, iname, {}, ACF_VAR_INSTANTIATION_PARAMETER,
                                                            true);
}

std::string gnx_kelt_wys_time_text_from_ps(int ps)
{
    // Whole picoseconds with zero decimals. For example, 1500 becomes the text for 1500 in the ps
    // unit.
    return BIG_TIME(double(ps), BIG_TIME::TIME_UNIT_PS).to_string(BIG_TIME::TIME_UNIT_PS, 0, true);
}

HDB_OPTION* gnx_kelt_wys_set_instance_time_param(HDB_INSTANCE_NAME* iname, const char* name, int ps)
{
    return gnx_kelt_wys_set_instance_param(iname, name, gnx_kelt_wys_time_text_from_ps(ps).c_str());
}

int gnx_kelt_wys_get_instance_time_param(const HDB_INSTANCE_NAME* iname, const char* name)
{
    // The empty default and 0 make an absent option read as 0.
    const int ps = gnx_kelt_wys_get_time_param_or_default(iname, name, "", 0);
    // "No delay" is no time to add to anything.
    return ps == BIG_TIME_NO_DELAY ? 0 : ps;
}

void gnx_kelt_tolv_remap_mac_mult_accum(GNX_KELT_WYSIWYG* old_wys, GNX_KELT_WYSIWYG* new_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_wys != nullptr, "new_wys != 0");
    // Null when the old atom is not a DSP output block, which ends the remap with only a debug
    // line.
    const auto* old_mac = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(old_wys);
    if (old_mac == nullptr) {
        gnx_kelt_debug_print(2, "Cannot remap mult-accum of %s: not a DSP output block (GNX_KELT_WYSIWYG_MAC_OUT)",
                             gnx_kelt_legality::check_name(old_wys).c_str());
        return;
    }
    // The width comes from the old atom's port 12, and the move runs on the new atom alone.
    gnx_kelt_wys_move_mac_operand_inputs(new_wys, DB_INPUT_PORT_TYPE(12), DB_INPUT_PORT_TYPE(13),
                                         old_mac->get_input_port_width(DB_INPUT_PORT_TYPE(12)));
    // The new atom is in no netlist yet: its instance name is the old atom's.
    const HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    gnx_kelt_debug_print(2, "Remapped DVN_MAC mult-accum %s to feldric",
                         iname != nullptr ? iname->get_short_hpath(0).c_str() : "");
}

void gnx_kelt_wys_move_mac_operand_inputs(GNX_KELT_WYSIWYG* new_wys, DB_INPUT_PORT_TYPE from, DB_INPUT_PORT_TYPE to,
                                          unsigned width)
{
    // First pass: every target input 0 to width - 1 is made to exist and float.
    for (unsigned i = 0; i < width; ++i) {
        GNX_KELT_ITERM* iterm = new_wys->get_iterm_by_type(to, static_cast<unsigned short>(i));
        if (iterm != nullptr) {
            gnx_kelt_legality::float_term(iterm);
            // A constant has no driver to disconnect from, so the core does
            // not mark the node; the floated input still changed.
            iterm->mark_node_dirty();
        } else {
            // A missing target index gets a new term built from the port's symbol, appended
            // unordered.
            GNX_KELT_ITERM* new_iterm = new_wys->create_input_term(dsym_enum_to_symbol(to));
            GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_iterm != nullptr, "new_iterm != 0");
            new_wys->insert_unordered_fanin_term(new_iterm);
        }
    }
    // Runs only after the first pass, so each transfer from input i finds its target input i
    // already present and floating.
    for (unsigned i = 0; i < width; ++i)
        GNX_KELT_WYSIWYG::transfer_input_connection(new_wys, to, static_cast<unsigned short>(i), new_wys, from,
                                                    static_cast<unsigned short>(i));
}
