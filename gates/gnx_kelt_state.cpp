/*
 * Builds, clones and sweeps state-machine state nodes. The main constructor marks any given
 * instance name with NAME_FLAG. The clone goes through that same constructor, so it marks the
 * shared name again. The sweep expects an output term 0 to exist and moves its inversion into the
 * fanouts, returning whether it did.
 */
#include "gnx_kelt_state.h"

#include "gnx_kelt_visitor.h"

#include <orvo_hierarchy/hdb_instance_name.h>

GNX_KELT_STATE::GNX_KELT_STATE(HDB_INSTANCE_NAME* name, GNX_STATE_MACHINE* machine, const CODE& user_code,
                               bool is_reset)
    : GNX_KELT_NODE(GNX_KELT_TYPE_STATE, name, 1, 1), m_is_reset(is_reset), m_machine(machine),
      m_user_code(user_code), m_pterm(nullptr)
{
    // A null name is accepted and simply left unmarked.
    if (name != nullptr) name->set_flag(NAME_FLAG);
}

GNX_KELT_STATE::GNX_KELT_STATE() : GNX_KELT_NODE(), m_is_reset(false), m_machine(nullptr), m_pterm(nullptr) {}

GNX_KELT_STATE::~GNX_KELT_STATE()
{
    m_machine = nullptr;
    m_pterm = nullptr;
}

void GNX_KELT_STATE::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    // The clone shares the name, which is a namespace's object and not this node's.
    auto* name = const_cast<HDB_INSTANCE_NAME*>(gnx_kelt_gate_clone_name(this));
    GNX_KELT_STATE* copy = new GNX_KELT_STATE(name, m_machine, m_user_code, m_is_reset);
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_STATE::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_state(this); }

bool GNX_KELT_STATE::mls_sweep(bool)
{
    // A node with no outputs gives null here and then fails the assertion below instead of reading
    // a missing term.
    GNX_KELT_OTERM* oterm = get_output_count() > 0 ? get_output_term(0) : nullptr;
    GNX_KELT_ASSERT_TEXT(oterm != nullptr, "oterm != 0");
    return oterm->move_invert_to_fanouts();
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_STATE, state)
