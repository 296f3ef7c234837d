#pragma once
// The atoms of the clock-data-recovery transceiver block of earlier device
// families: the receiver channel (GNX_KELT_WYSIWYG_CDR_RX, type 10309, node
// kind 19), the transmitter channel (GNX_KELT_WYSIWYG_CDR_TX, 10310, kind 20)
// and the XGMII block (GNX_KELT_WYSIWYG_CDR_XGM, 10311, kind 21).
//
// Their settings are plain members with const getters only; the parameter
// processing (gnx_kelt_wys_cdr_visit_process.cpp) fills them from the instance's
// options through the class access the classes grant it. No getter checks,
// marks the atom dirty or posts.
//
// The classes exist only as loaded objects: the atom base constructor refuses
// types from 10000 with "Unrecognized wysiwyg type.", so the typed
// constructors and clone_node stop there. Their later steps (typed values,
// the width from the options, the output terms) are private operations that
// the tests reach through the test access.
//
// Each class's members are one table (gnx_kelt_wys_cdr_fields.h) in the one
// field-table form (gnx_kelt_field_table.h).

#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wys_cdr_fields.h"

#include <cstdint>
#include <string>

class HDB_INSTANCE_NAME;
class GNX_KELT_WYS_PROCESS_PARAM_IMPL;
struct GNX_KELT_WYSIWYG_CDR_TEST_ACCESS;

// Protocol or synchronization mode of a channel.
enum GNX_KELT_WYS_CDR_MODE : std::uint32_t
{
    GNX_KELT_WYS_CDR_MODE_NONE = 0,
    GNX_KELT_WYS_CDR_MODE_GIGE = 1,
    GNX_KELT_WYS_CDR_MODE_XAUI = 2,
    GNX_KELT_WYS_CDR_MODE_NOT_SET = 3,
};

// ---- the receiver channel -------------------------------------------------------------

class GNX_KELT_WYSIWYG_CDR_RX : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (gnx_kelt_wys_cdr_pdb.cpp).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_CDR_RX)
    enum BANDWIDTH_TYPE : std::uint32_t
    {
        BANDWIDTH_LOW = 0,
        BANDWIDTH_HIGH = 1,
        BANDWIDTH_NEW_LOW = 2,
        BANDWIDTH_NEW_MEDIUM = 3,
        BANDWIDTH_NEW_HIGH = 4,
    };

    // As loading makes it: every member zero, false or empty.
    GNX_KELT_WYSIWYG_CDR_RX() = default;
    // Stops in the atom base's "Unrecognized wysiwyg type." for the class's type.
    // A width of 0 takes the width from the instance's options.
    GNX_KELT_WYSIWYG_CDR_RX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned width);
    ~GNX_KELT_WYSIWYG_CDR_RX() override;

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;

    GNX_KELT_WYSIWYG_CDR_RX* cast_to_wysiwyg_cdr_rx() { return this; }
    const GNX_KELT_WYSIWYG_CDR_RX* cast_to_wysiwyg_cdr_rx() const { return this; }

    GNX_KELT_CDR_RX_FIELDS(GNX_KELT_FIELD_ACCESS)

private:
    friend struct GNX_KELT_WYSIWYG_CDR_TEST_ACCESS;
    friend class GNX_KELT_WYS_PROCESS_PARAM_IMPL;

    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CDR_RX* clone, CLONE_TYPE type) const;
    void set_parameter(unsigned width) { m_data_width = width; }
    // The typed constructor's steps after the atom base: the typed values, the
    // width (from the options when 0), the output terms.
    void initialize_typed(HDB_INSTANCE_NAME* name, unsigned width);
    void set_typed_values();
    static unsigned width_from_options(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    void create_output_terms();

    GNX_KELT_CDR_RX_FIELDS(GNX_KELT_FIELD_MEMBER)
};

// ---- the transmitter channel ----------------------------------------------------------

class GNX_KELT_WYSIWYG_CDR_TX : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (gnx_kelt_wys_cdr_pdb.cpp).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_CDR_TX)
    GNX_KELT_WYSIWYG_CDR_TX() = default;
    // The width is also the count of extra ordered inputs of the atom base.
    GNX_KELT_WYSIWYG_CDR_TX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned width);
    ~GNX_KELT_WYSIWYG_CDR_TX() override;

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;

    GNX_KELT_WYSIWYG_CDR_TX* cast_to_wysiwyg_cdr_tx() { return this; }
    const GNX_KELT_WYSIWYG_CDR_TX* cast_to_wysiwyg_cdr_tx() const { return this; }

    GNX_KELT_CDR_TX_FIELDS(GNX_KELT_FIELD_ACCESS)

private:
    friend struct GNX_KELT_WYSIWYG_CDR_TEST_ACCESS;
    friend class GNX_KELT_WYS_PROCESS_PARAM_IMPL;

    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CDR_TX* clone, CLONE_TYPE type) const;
    void set_parameter(unsigned width) { m_data_width = width; }
    void initialize_typed(HDB_INSTANCE_NAME* name, unsigned width);
    void set_typed_values();
    static unsigned width_from_options(HDB_INSTANCE_NAME* name);
    void create_output_terms();

    GNX_KELT_CDR_TX_FIELDS(GNX_KELT_FIELD_MEMBER)
};

// ---- the XGMII block ------------------------------------------------------------------

class GNX_KELT_WYSIWYG_CDR_XGM : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (gnx_kelt_wys_cdr_pdb.cpp).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_CDR_XGM)
    GNX_KELT_WYSIWYG_CDR_XGM() = default;
    GNX_KELT_WYSIWYG_CDR_XGM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_CDR_XGM() override;

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;

    GNX_KELT_WYSIWYG_CDR_XGM* cast_to_wysiwyg_cdr_xgm() { return this; }
    const GNX_KELT_WYSIWYG_CDR_XGM* cast_to_wysiwyg_cdr_xgm() const { return this; }

    GNX_KELT_CDR_XGM_FIELDS(GNX_KELT_FIELD_ACCESS)

private:
    friend struct GNX_KELT_WYSIWYG_CDR_TEST_ACCESS;
    friend class GNX_KELT_WYS_PROCESS_PARAM_IMPL;

    using GNX_KELT_WYSIWYG::initialize_clone;
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_CDR_XGM* clone, CLONE_TYPE type) const;
    void initialize_typed();
    void set_typed_values();
    void create_output_terms();

    GNX_KELT_CDR_XGM_FIELDS(GNX_KELT_FIELD_MEMBER)
};

// The voltage (mV) of a receiver's signal-loss threshold select code 290, 450
// or 590; any other code is the internal error "Unexpected signal loss threshold value!".
int signal_loss_threshold_to_mv(int code);
