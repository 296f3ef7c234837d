#pragma once
// GNX_KELT_DFF (kind 2): the register of the gate netlist, a D flip-flop with
// clock, clock enable, asynchronous clear and preset, asynchronous load with
// load data, and synchronous clear and load, plus the register options that
// synthesis reads from the user's assignments.
//
// Clear, preset, the loads and the synchronous controls are active high; an
// input tied to GND is never active. Bit 22 of the node's flags is carried
// by registers (copied between them, XORed into reported stuck values).
//
// The sweep step (gnx_kelt_dff_sweep.cpp) finds registers stuck at a
// constant, registers that are only a wire to their clear or load data, and
// inputs that cannot matter. It ties such inputs to constants, hands a stuck
// or wire register's fanouts to a constant or to the wire's driver (the
// register is then fanout-free and the sweep driver deletes it), reports it
// with warnings 14110 / 14130 / 14131 and records stuck registers in the
// current removed-registers database. A register that allowed_to_minimize
// refuses keeps its function; only its dead inputs are tied.

#include "gnx_kelt_gate_common.h"

#include <cstdint>
#include <string>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

class GNX_KELT_DFF : public GNX_KELT_NODE, public GNX_KELT_DFF_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_DFF)
    // Fixed input positions.
    enum INPUT_TYPE : unsigned
    {
        D_IN = 0,      // data, port type 20
        CLOCK = 1,     // port type 7
        CLEAR = 2,     // asynchronous clear, port type 6
        PRESET = 3,    // asynchronous preset, port type 27
        CLOCK_EN = 4,  // clock enable, port type 8
        ADATA = 5,     // load data of both loads, port type 0
        ALOAD = 6,     // asynchronous load, port type 1
        SCLR = 7,      // synchronous clear, port type 30
        SLOAD = 8,     // synchronous load, port type 33
    };
    // Bit of the node's flags that registers carry.
    static constexpr std::uint32_t FLAG_BIT_22 = GNX_KELT_REGISTER_FLAG_BIT_22;

    // Nine fixed inputs (left empty for the caller) and one output when
    // with_terms; nothing otherwise.
    GNX_KELT_DFF(const HDB_INSTANCE_NAME* name, bool with_terms);
    // For the persistence layer: no terms, both dirty bits set, options clear.
    GNX_KELT_DFF();

    GNX_KELT_DFF* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_DFF_PORT_ORDER)
    // False for the clear and the preset (positions 2 and 3), true otherwise.
    bool extractor_active_level(const GNX_KELT_ITERM* iterm) const override;

    // ---- positions --------------------------------------------------------------
    GNX_KELT_ITERM* get_fanin(INPUT_TYPE position) const { return get_input_term(position); }
    static INPUT_TYPE get_prev_iport(INPUT_TYPE position);
    // Position + 1 up to the last position (so one past the end after it).
    static INPUT_TYPE get_next_iport(INPUT_TYPE position);
    static INPUT_TYPE get_last_iport() { return SLOAD; }

    // ---- plain options ------------------------------------------------------------
    bool powers_up_high() const { return m_power_up_high; }
    bool power_up_dc() const { return m_power_up_dont_care; }
    // Both mark the node input-dirty when the value changes.
    void set_power_up_high(bool value);
    void set_power_up_dc(bool value);
    bool has_power_up_setting() const { return m_has_power_up_setting; }
    void set_has_power_up_setting(bool value) { m_has_power_up_setting = value; }
    bool preserve_set() const { return m_preserve_set; }
    bool merge_set() const { return m_merge_set; }
    bool prune_set() const { return m_prune_set; }
    bool not_gate_push_set() const { return m_not_gate_push_set; }
    bool allow_anything_set() const { return m_allow_anything_set; }
    bool max_fanout_set() const { return m_max_fanout_set; }
    void set_max_fanout_set() { m_max_fanout_set = 1; }
    bool compatibility_checked() const { return m_compatibility_checked; }
    void set_compatibility_checked(bool value) { m_compatibility_checked = value; }
    bool is_io_reg() const { return m_is_io_reg; }
    bool is_io_reg_set() const { return m_is_io_reg_set; }
    void set_is_io_reg(bool value)
    {
        m_is_io_reg = value;
        m_is_io_reg_set = 1;
    }
    bool sclr_over_ena_priority() const { return m_sclr_over_ena_priority; }
    void set_sclr_over_ena_priority(bool value) { m_sclr_over_ena_priority = value; }
    bool is_packed_into_wys() const { return m_packed_into_wys; }
    void set_packed_into_wys(bool value) { m_packed_into_wys = value; }
    bool user_clock_enable() const { return m_user_clock_enable; }
    void set_user_clock_enable() { m_user_clock_enable = 1; }

    // ---- options with a known bit ------------------------------------------------------
    // Each stores the value and sets its known bit. Unpreserving a preserved
    // register, and allowing merging or pruning, mark both dirty bits.
    void set_preserve(bool value);
    void set_merge_allowed(bool value);
    void set_prune_allowed(bool value);
    void set_not_gate_push_allowed(bool value);
    void set_allow_anything(bool value);

    // ---- options derived on first use ----------------------------------------------------
    // Each derives the options from the user's assignments while its known
    // bit is clear. An unknown preserve option counts as preserved; the
    // others count as not allowed while unknown.
    bool preserve();
    bool merge_allowed();
    bool prune_allowed();
    bool not_gate_push_allowed();
    bool allow_anything();

    // Clear or preset present, connected, and not tied to GND.
    bool has_clear_or_preset() const;

    // Whether optimisation may change what the register does: false without
    // a node name, an output or an output name; then, while the preserve
    // option is unknown, no synthesis-preserve assignment on the output's
    // name; once known, not preserved. Derives nothing.
    bool allowed_to_minimize() const;

    // Takes over the options of the register this one replaces: another D
    // flip-flop, or a flip-flop atom through its register flags ("kelt->is_wysiwyg()"
    // for any other node). The user-node and keep-fanout-free bits follow the
    // other node; I/O-register, priority, packing and user-clock-enable bits
    // are not copied. Marks this node dirty as the setters do.
    void copy_flags_from_other_ff(GNX_KELT_NODE* other);

private:
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;
    void mark_dirty() { set_input_dirty(), set_output_dirty(); }

    // Declared (and stored) in this order.
    unsigned m_power_up_high : 1;
    unsigned m_power_up_dont_care : 1;
    unsigned m_has_power_up_setting : 1;
    unsigned m_preserve : 1;
    unsigned m_preserve_set : 1;
    unsigned m_not_gate_push_allowed : 1;
    unsigned m_not_gate_push_set : 1;
    unsigned m_merge_allowed : 1;
    unsigned m_merge_set : 1;
    unsigned m_prune_allowed : 1;
    unsigned m_prune_set : 1;
    unsigned m_max_fanout_set : 1;
    unsigned m_user_clock_enable : 1;
    unsigned m_allow_anything : 1;
    unsigned m_allow_anything_set : 1;
    unsigned m_packed_into_wys : 1;
    unsigned m_compatibility_checked : 1;
    unsigned m_is_io_reg : 1;
    unsigned m_is_io_reg_set : 1;
    unsigned m_sclr_over_ena_priority : 1;
};

// For callers outside the sweep that remove a stuck register themselves.
//
// Reports the register named `iname`: a debug line, then (unless assignment
// 561 suppresses register-optimisation messages on the name) warning 14110
// when `no_clock_transition`, and warning 14131 when `power_up_changed`, else
// 14130, with the port and value texts. The second argument is not used.
void gnx_kelt_report_stuck_register(const HDB_INSTANCE_NAME* iname, bool unused, bool no_clock_transition,
                                    bool power_up_changed, const std::string& port, const std::string& value);
