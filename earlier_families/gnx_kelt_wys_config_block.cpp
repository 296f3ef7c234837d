/*
 * Gives the CRC, temperature-sensing and remote-update block nodes their behaviour, mostly through
 * settings macros that expand per class into the common members, clone, field-wise match and the
 * field start and copy steps. Each typed constructor runs the atom base constructor and then sets
 * the fields to their start values. The TSD and remote-update constructors then append output
 * terms, and each class's port-width methods report widths that match those terms. Class
 * membership is decided by fixed lists of wysiwyg types. A clone runs the atom base's copy before
 * the field copy.
 */
#include "gnx_kelt_wys_config_block.h"

#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_wys_settings_define.h"

#include <algorithm>
#include <initializer_list>

// Source name given to the clone macros and to the internal-error report below, so failures in all
// three classes name this unit.
#define GNX_KELT_CONFIG_BLOCK_SOURCE_NAME "gnx_kelt_wys_config_block"

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_CRCBLOCK, wysiwyg_crcblock)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_TSDBLOCK, wysiwyg_tsdblock)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_RUBLOCK, wysiwyg_rublock)

namespace {

bool config_block_type_in(GNX_WYSIWYG_TYPE type, std::initializer_list<GNX_WYSIWYG_TYPE> types)
{
    // Linear search of a short braced list. An empty list yields false, and a duplicate entry
    // changes nothing.
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The remote-update types without the three outputs of port type 240.
bool config_block_ru_without_outputs(GNX_WYSIWYG_TYPE type)
{
    // Used by both create_output_terms and get_output_port_width, so the terms that are created
    // and the width that is reported follow one list.
    return config_block_type_in(type, {GNX_KPZ_RUBLOCK_ENUM, GNX_OBRUM_RUBLOCK_ENUM, GNX_BIMRA_RUBLOCK_ENUM});
}

}  // namespace

// ---- CRC block -------------------------------------------------------------------------------

GNX_KELT_SETTINGS_DEFINE_COMMON(GNX_KELT_WYSIWYG_CRCBLOCK, wysiwyg_crcblock)
GNX_KELT_SETTINGS_DEFINE_CLONE(GNX_KELT_WYSIWYG_CRCBLOCK, GNX_KELT_CONFIG_BLOCK_SOURCE_NAME,
                               "Bad Wysiwyg type found while cloning CRC Block",
                               "Out of memory when creating new CRC Block")
GNX_KELT_SETTINGS_DEFINE_MATCH(GNX_KELT_WYSIWYG_CRCBLOCK, GNX_KELT_CRCBLOCK_FIELDS)

GNX_KELT_WYSIWYG_CRCBLOCK::GNX_KELT_WYSIWYG_CRCBLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // The CRC block's constructor stops here: it creates no output terms.
    set_start_values();
}

bool GNX_KELT_WYSIWYG_CRCBLOCK::is_type_of_class(GNX_WYSIWYG_TYPE type)
{
    // Six CRC types. A type outside the list is not of this class.
    return config_block_type_in(type, {GNX_DVN_CRCBLOCK_ENUM, GNX_KPZ_CRCBLOCK_ENUM, GNX_OBRUM_CRCBLOCK_ENUM,
                                       GNX_CRCBLOCK_10474_ENUM, GNX_PENDRAII_CRCBLOCK_ENUM, GNX_TOLV_CRCBLOCK_ENUM});
}

void GNX_KELT_WYSIWYG_CRCBLOCK::set_start_values() { GNX_KELT_CRCBLOCK_FIELDS(GNX_KELT_FIELD_START) }

void GNX_KELT_WYSIWYG_CRCBLOCK::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CRCBLOCK* clone,
                                                 CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    // Each field of the CRC row list is copied into the clone once the atom base's copy has run.
    GNX_KELT_CRCBLOCK_FIELDS(GNX_KELT_FIELD_COPY)
}

// ---- temperature-sensing block -------------------------------------------------------------------

GNX_KELT_SETTINGS_DEFINE_COMMON(GNX_KELT_WYSIWYG_TSDBLOCK, wysiwyg_tsdblock)
GNX_KELT_SETTINGS_DEFINE_CLONE(GNX_KELT_WYSIWYG_TSDBLOCK, GNX_KELT_CONFIG_BLOCK_SOURCE_NAME,
                               "Bad Wysiwyg type found while cloning TSD Block",
                               "Out of memory when creating new TSD Block")
GNX_KELT_SETTINGS_DEFINE_MATCH(GNX_KELT_WYSIWYG_TSDBLOCK, GNX_KELT_TSDBLOCK_FIELDS)

GNX_KELT_WYSIWYG_TSDBLOCK::GNX_KELT_WYSIWYG_TSDBLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    set_start_values();
    // Terms come after the start values, 14 output terms in all: 8 and then 6.
    create_output_terms();
}

bool GNX_KELT_WYSIWYG_TSDBLOCK::is_type_of_class(GNX_WYSIWYG_TYPE type)
{
    return config_block_type_in(type, {GNX_JVW_TSDBLOCK_ENUM, GNX_KPZ_TSDBLOCK_ENUM, GNX_OBRUM_TSDBLOCK_ENUM});
}

void GNX_KELT_WYSIWYG_TSDBLOCK::set_start_values() { GNX_KELT_TSDBLOCK_FIELDS(GNX_KELT_FIELD_START) }

void GNX_KELT_WYSIWYG_TSDBLOCK::create_output_terms()
{
    // 8 terms of port type 552 and 6 of 523. These match the widths that get_output_port_width
    // reports for those types.
    gnx_kelt_wys_append_output_terms(this, DB_OUTPUT_PORT_TYPE(552), 8);
    gnx_kelt_wys_append_output_terms(this, DB_OUTPUT_PORT_TYPE(523), 6);
}

int GNX_KELT_WYSIWYG_TSDBLOCK::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // Widths mirror create_output_terms. For example, port 552 gives 8, 523 gives 6, and 240 on a
    // TSD block gives 1.
    switch (int(port)) {
    case 552: return 8;
    case 523: return 6;
    default: return 1;
    }
}

// The kpz connectivity check treats input port type 371 as a hidden test port.
int GNX_KELT_WYSIWYG_TSDBLOCK::get_input_port_width(DB_INPUT_PORT_TYPE port) const { return int(port) == 371 ? 6 : 1; }

void GNX_KELT_WYSIWYG_TSDBLOCK::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_TSDBLOCK* clone,
                                                 CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_TSDBLOCK_FIELDS(GNX_KELT_FIELD_COPY)
}

// ---- remote-update block -----------------------------------------------------------------------

GNX_KELT_SETTINGS_DEFINE_COMMON(GNX_KELT_WYSIWYG_RUBLOCK, wysiwyg_rublock)
GNX_KELT_SETTINGS_DEFINE_CLONE(GNX_KELT_WYSIWYG_RUBLOCK, GNX_KELT_CONFIG_BLOCK_SOURCE_NAME,
                               "Bad Wysiwyg type found while cloning Remote-Update Block",
                               "Out of memory when creating new Remote-Update Block")

GNX_KELT_WYSIWYG_RUBLOCK::GNX_KELT_WYSIWYG_RUBLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    set_start_values();
    create_output_terms();
}

bool GNX_KELT_WYSIWYG_RUBLOCK::is_type_of_class(GNX_WYSIWYG_TYPE type)
{
    return config_block_type_in(type, {GNX_RUBLOCK_10314_ENUM, GNX_KPZ_RUBLOCK_ENUM, GNX_OBRUM_RUBLOCK_ENUM,
                                       GNX_BIMRA_RUBLOCK_ENUM, GNX_RUBLOCK_10512_ENUM});
}

void GNX_KELT_WYSIWYG_RUBLOCK::set_start_values() { GNX_KELT_RUBLOCK_FIELDS(GNX_KELT_FIELD_START) }

void GNX_KELT_WYSIWYG_RUBLOCK::create_output_terms()
{
    // For example, a GNX_RUBLOCK_10314_ENUM block gets 3 terms of port type 240, while a
    // GNX_KPZ_RUBLOCK_ENUM block gets none.
    if (!config_block_ru_without_outputs(get_wysiwyg_type()))
        gnx_kelt_wys_append_output_terms(this, DB_OUTPUT_PORT_TYPE(240), 3);
}

int GNX_KELT_WYSIWYG_RUBLOCK::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // Any port type other than 240 is 1 wide, whatever the block type.
    if (int(port) != 240) return 1;
    // Asking for port 240 on a type that created no such terms raises the internal report.
    // Execution then continues, and 3 is returned either way.
    if (config_block_ru_without_outputs(get_wysiwyg_type()))
        GNX_KELT_REPORT_IN(GNX_KELT_CONFIG_BLOCK_SOURCE_NAME,
                           "(get_wysiwyg_type() != GNX_OBRUM_RUBLOCK_ENUM) && (get_wysiwyg_type() != "
                           "GNX_KPZ_RUBLOCK_ENUM) && (get_wysiwyg_type() != GNX_BIMRA_RUBLOCK_ENUM)");
    return 3;
}

// The block's own copy: the atom base's, both bits, the three values and the mode.
void GNX_KELT_WYSIWYG_RUBLOCK::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_RUBLOCK* clone,
                                                CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_RUBLOCK_FIELDS(GNX_KELT_FIELD_COPY)
}
