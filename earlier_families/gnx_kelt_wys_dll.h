#pragma once
// GNX_KELT_WYSIWYG_DLL: the delay-locked loop of earlier device families
// (types 10315 with node kind 38, 10416 and 10506). Parameter processing
// fills its settings; a simulation model asks for the loop's intrinsic delay,
// its delay increment per step and its number of valid lock counts, each
// stored or, when the stored value is 0, derived from the clock period, the
// delay-chain length and the delay-buffer mode.
//
// The settings are rows of gnx_kelt_wys_settings_fields.h. Like every
// earlier-family atom the class exists only as a loaded object: its typed
// constructor and clone_node stop in the atom base's "Unrecognized wysiwyg
// type.".

#include "gnx_kelt_wys_config_block.h"

class GNX_KELT_WYSIWYG_DLL : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_DLL() = default;
    GNX_KELT_WYSIWYG_DLL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_DLL_FIELDS(GNX_KELT_FIELD_ACCESS)
    std::uint32_t get_sim_delay_chain_length() const { return m_delay_chain_length; }
    GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM get_sim_delay_buffer_mode() const { return m_delay_buffer_mode; }
    static bool is_type_of_class(GNX_WYSIWYG_TYPE type);

    // The stored value when it is not 0, else derived with B, the per-step
    // delay (170 for buffer mode 1, 320 otherwise), and L, the chain length:
    // B x L; 11 x L; and (period - B x L) / (11 x L) within 0 to 63, which is
    // 0 for a chain of length 0. Products are taken in 64 bits.
    int get_sim_loop_intrinsic_delay() const;
    int get_sim_loop_delay_increment() const;
    unsigned get_sim_valid_lockcount() const;

    // By atom type and port type; another atom type writes a debug line and answers 0.
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    GNX_KELT_SETTINGS_NOT_IO
    GNX_KELT_SETTINGS_COMMON(GNX_KELT_WYSIWYG_DLL)
    // 6 outputs of port type 251 then 6 of 345 for 10416 and 10506; none for
    // 10315; for another type a debug line three times and none.
    void create_output_terms();

protected:
    // Types 10506 and 10416 only (the internal error otherwise): 320 for
    // buffer mode 0, 170 for 1, 0 for any other; and 11.
    int get_single_delay_buffer_intrinsic_delay() const;
    int get_single_delay_buffer_delay_increment() const;

private:
    std::int64_t per_step_delay() const { return m_delay_buffer_mode == 1 ? 170 : 320; }
    void check_single_buffer_type() const;

    GNX_KELT_DLL_FIELDS(GNX_KELT_FIELD_MEMBER)
};
