#pragma once
// GNX_KELT_WYSIWYG_DVN_IO: the I/O element of the dvn and tolv families
// (types 10302 and 10507; node kind 39, which 10408 and 10480 share). It adds
// the settings of the element's DQS delay path; a simulation model asks for
// the path's intrinsic delay, delay increment and offset increment, each
// stored or, when the stored value is 0, derived from the DQS output mode and
// the atom's mode bits 68 and 72.
//
// The settings are rows of gnx_kelt_wys_settings_fields.h. Like every
// earlier-family atom the class exists only as a loaded object: its typed
// constructor and clone_node stop in the atom base's "Unrecognized wysiwyg
// type.". Its direction is the atom base's (mode bits 12 to 14).

#include "gnx_kelt_wys_config_block.h"

class GNX_KELT_WYSIWYG_DVN_IO : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_DVN_IO() = default;
    GNX_KELT_WYSIWYG_DVN_IO(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_DVN_IO_FIELDS(GNX_KELT_FIELD_ACCESS)

    // With S the steps of the DQS output mode (modes 1 to 5 give 0 to 4; any
    // other mode has none): the stored value when not 0, else 0 without steps,
    // S x 170 (bit 68 set) or S x 320; (S - 1) x 11 (bit 72 set) or S x 11;
    // and 11 (bit 72 set) or 0.
    int get_sim_dqs_intrinsic_delay() const;
    int get_sim_dqs_delay_increment() const;
    int get_sim_dqs_offset_increment() const;

    // 1 for every port type.
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    GNX_KELT_SETTINGS_COMMON(GNX_KELT_WYSIWYG_DVN_IO)
    void set_start_values();

    GNX_KELT_DVN_IO_FIELDS(GNX_KELT_FIELD_MEMBER)
};
