#pragma once
// GNX_KELT_STATE (kind 7): one state of an extracted state machine
// (GNX_STATE_MACHINE, gnx_state_machine.h). One fixed input (port type 20)
// and one output. The node carries its machine, the state codes given by the
// user and chosen by synthesis, the product term that decodes the state and
// the outputs of the transition equations into it. None of these pointers is
// owned. The sweep only moves an output inversion into the fanouts.

#include "gnx_kelt_gate_common.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;
class GNX_STATE_MACHINE;

class GNX_KELT_STATE : public GNX_KELT_NODE, public GNX_KELT_STATE_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_STATE)
    using CODE = std::vector<std::int32_t>;
    using OTERM_LIST = std::list<GNX_KELT_OTERM*>;

    // Flag set on the instance name of every state node.
    static constexpr std::uint32_t NAME_FLAG = 0x10000000u;

    // One fixed input and one output; marks the name (when given) with NAME_FLAG.
    GNX_KELT_STATE(HDB_INSTANCE_NAME* name, GNX_STATE_MACHINE* machine, const CODE& user_code, bool is_reset);
    // For the persistence layer: no terms.
    GNX_KELT_STATE();
    ~GNX_KELT_STATE() override;

    GNX_KELT_STATE* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    // Same name, machine, user code and reset mark; the machine name, the
    // synthesis code, the product term and the transition outputs are not copied.
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_STATE_PORT_ORDER)

    GNX_STATE_MACHINE* get_machine() const { return m_machine; }
    void set_machine(GNX_STATE_MACHINE* machine) { m_machine = machine; }
    std::string get_machine_name() const { return m_machine_name; }
    void set_machine_name(const std::string& name) { m_machine_name = name; }
    CODE get_user_code() const { return m_user_code; }
    void set_user_code(const CODE& code) { m_user_code = code; }
    const CODE& get_code() const { return m_code; }
    void set_code(const CODE& code) { m_code = code; }
    GNX_KELT_COMB* get_pterm() const { return m_pterm; }
    void set_pterm(GNX_KELT_COMB* pterm) { m_pterm = pterm; }
    OTERM_LIST get_trans_eq() const { return m_trans_eq; }
    void set_trans_eq(const OTERM_LIST& trans_eq) { m_trans_eq = trans_eq; }
    void mark_reset_state() { m_is_reset = true; }
    void unmark_reset_state() { m_is_reset = false; }
    bool is_reset_state() const { return m_is_reset; }

private:
    // Declared (and stored) in this order.
    bool m_is_reset;
    std::string m_machine_name;
    GNX_STATE_MACHINE* m_machine;
    CODE m_user_code;
    CODE m_code;
    GNX_KELT_COMB* m_pterm;
    OTERM_LIST m_trans_eq;
};
