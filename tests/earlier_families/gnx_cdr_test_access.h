/*
 * Gives tests static entry points into the private parts of the RX, TX and XGM transceiver channel
 * atoms: their remaining typed construction steps, the width each class derives from an instance
 * name's options, references to their name ids, and bulk writes of member values. Since it touches
 * private members, the atom classes must admit it as a friend. change_every_member walks each
 * class's field list so that every listed member gets its own nonzero value.
 */
#pragma once
// Reaches the transceiver channel atoms' private steps and members: the typed
// constructors' later steps (which the atom base stops before for these types)
// and members that only processing and loading write.

#include "gnx_kelt_wys_cdr.h"

#include <orvo_devsymbols/dsym_atom_types.h>

#include <string>

struct GNX_KELT_WYSIWYG_CDR_TEST_ACCESS
{
    static void typed(GNX_KELT_WYSIWYG_CDR_RX* rx, HDB_INSTANCE_NAME* name, unsigned width)
    {
        rx->initialize_typed(name, width);
    }
    static void typed(GNX_KELT_WYSIWYG_CDR_TX* tx, HDB_INSTANCE_NAME* name, unsigned width)
    {
        tx->initialize_typed(name, width);
    }
    static void typed(GNX_KELT_WYSIWYG_CDR_XGM* xgm) { xgm->initialize_typed(); }
    static void typed_values(GNX_KELT_WYSIWYG_CDR_TX* tx) { tx->set_typed_values(); }
    static void typed_values(GNX_KELT_WYSIWYG_CDR_XGM* xgm) { xgm->set_typed_values(); }
    // The RX width is computed for GNX_DVN_CDR_RX_ENUM; the TX computation takes the name alone.
    static unsigned rx_width(HDB_INSTANCE_NAME* name)
    {
        return GNX_KELT_WYSIWYG_CDR_RX::width_from_options(name, GNX_DVN_CDR_RX_ENUM);
    }
    static unsigned tx_width(HDB_INSTANCE_NAME* name) { return GNX_KELT_WYSIWYG_CDR_TX::width_from_options(name); }
    // Returned by reference so a test can both read and set the id.
    static std::uint32_t& name_id(GNX_KELT_WYSIWYG_CDR_TX* tx) { return tx->m_name_id; }
    static std::uint32_t& name_id(GNX_KELT_WYSIWYG_CDR_XGM* xgm) { return xgm->m_name_id; }
    static void set_rx_members(GNX_KELT_WYSIWYG_CDR_RX* rx)
    {
        rx->m_data_width = 20;
        rx->m_channel_num = 3;
        rx->m_use_8b_10b_mode = true;
        rx->m_for_engineering_sample_device = true;
        rx->m_signal_loss_threshold_select = 590;
        rx->m_bandwidth_type = GNX_KELT_WYSIWYG_CDR_RX::BANDWIDTH_NEW_MEDIUM;
        rx->m_align_pattern = "0101111100";
        rx->m_synch_mode = GNX_KELT_WYS_CDR_MODE_XAUI;
        rx->m_recover_clk_period = 4000;
    }
    // Every member away from zero, each to a value of its own (flags set).
#define CDR_CHANGE_NUMBER(m, n) m = decltype(m)(n)
#define CDR_CHANGE_I32 CDR_CHANGE_NUMBER
#define CDR_CHANGE_U32 CDR_CHANGE_NUMBER
#define CDR_CHANGE_FLAG(m, n) m = true
#define CDR_CHANGE_STR(m, n) m = "10" + std::to_string(n)
// Uses only MEMBER and KIND of each field row; n counts up per field, so the third field gets 3 as
// a number, true as a flag or "103" as a string.
#define CDR_CHANGE(TAG, MEMBER, KIND, CTYPE, LOADED, TYPED, GET, SET)                                                  \
    CDR_CHANGE_##KIND(a->MEMBER, n);                                                                                   \
    ++n;
    static void change_every_member(GNX_KELT_WYSIWYG_CDR_RX* a)
    {
        std::uint32_t n = 1;
        GNX_KELT_CDR_RX_FIELDS(CDR_CHANGE)
    }
    static void change_every_member(GNX_KELT_WYSIWYG_CDR_TX* a)
    {
        std::uint32_t n = 1;
        GNX_KELT_CDR_TX_FIELDS(CDR_CHANGE)
    }
    static void change_every_member(GNX_KELT_WYSIWYG_CDR_XGM* a)
    {
        std::uint32_t n = 1;
        GNX_KELT_CDR_XGM_FIELDS(CDR_CHANGE)
    }
};
