/*
 * Implements the clock delay control atom and its calibration companion: construction, visitor
 * dispatch and cloning. Each clone_node builds a new atom under gnx_kelt_wys_clone_name of this
 * node. It then copies the fields that constructor does not set, and copies the four simulation
 * texts by expanding GNX_KELT_CLK_DELAY_SIM_TEXTS with GNX_KELT_CLK_DELAY_COPY_TEXT. Only after
 * that does it run initialize_clone and hand the node back through clone.
 */
#include "gnx_kelt_wys_clk_delay_ctrl.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_CLK_DELAY_CTRL, wysiwyg_clk_delay_ctrl)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL, wysiwyg_clk_delay_cal_ctrl)

#define GNX_KELT_CLK_DELAY_COPY_TEXT(NAME) copy->m_##NAME = m_##NAME;

// ---- clock delay control ---------------------------------------------------------------

GNX_KELT_WYSIWYG_CLK_DELAY_CTRL::GNX_KELT_WYSIWYG_CLK_DELAY_CTRL() = default;

// Only this constructor sets the two values to -1; the default constructor leaves both at 0.
GNX_KELT_WYSIWYG_CLK_DELAY_CTRL::GNX_KELT_WYSIWYG_CLK_DELAY_CTRL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type), m_clock_delay_chain_setting(-1), m_behavioral_sim_delay(-1)
{
}

GNX_KELT_WYSIWYG_CLK_DELAY_CTRL::~GNX_KELT_WYSIWYG_CLK_DELAY_CTRL() = default;

void GNX_KELT_WYSIWYG_CLK_DELAY_CTRL::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    visitor->visit_gnx_kelt_wysiwyg_clk_delay_ctrl(this);
}

void GNX_KELT_WYSIWYG_CLK_DELAY_CTRL::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    auto* copy = new GNX_KELT_WYSIWYG_CLK_DELAY_CTRL(gnx_kelt_wys_clone_name(this), get_wysiwyg_type());
    // The clone starts with the -1 values from the name constructor. Every field is then
    // overwritten from this node, so the clone ends up with the source's values, whether those are
    // 0, -1 or set.
    copy->m_uses_calibration = m_uses_calibration;
    copy->m_has_user_clock_delay_chain_req = m_has_user_clock_delay_chain_req;
    copy->m_use_new_style_dq_detection = m_use_new_style_dq_detection;
    copy->m_clock_delay_chain_setting = m_clock_delay_chain_setting;
    copy->m_user_clock_delay_chain_req = m_user_clock_delay_chain_req;
    copy->m_delay_chain_mode = m_delay_chain_mode;
    copy->m_behavioral_sim_delay = m_behavioral_sim_delay;
    copy->m_tan_delay_under_delay_ctrl_signal = m_tan_delay_under_delay_ctrl_signal;
    // Expands to one copy per text, for example copy->m_delay_ctrl_sim_delay_15_0 =
    // m_delay_ctrl_sim_delay_15_0; a text added to the list is copied without any change here.
    GNX_KELT_CLK_DELAY_SIM_TEXTS(GNX_KELT_CLK_DELAY_COPY_TEXT)
    initialize_clone(segment, copy, type);
    *clone = copy;
}

// ---- calibration control -----------------------------------------------------------------

GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL::GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL() = default;

GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL::GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL(HDB_INSTANCE_NAME* name,
                                                                         GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
}

GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL::~GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL() = default;

void GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    visitor->visit_gnx_kelt_wysiwyg_clk_delay_cal_ctrl(this);
}

void GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone,
                                                     CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // Both constructors of this class leave the delay number at 0, so nothing is preset before the
    // copy.
    auto* copy = new GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL(gnx_kelt_wys_clone_name(this), get_wysiwyg_type());
    // The calibration control has only this number and the four texts to copy.
    copy->m_tan_delay_under_delay_ctrl_signal = m_tan_delay_under_delay_ctrl_signal;
    GNX_KELT_CLK_DELAY_SIM_TEXTS(GNX_KELT_CLK_DELAY_COPY_TEXT)
    initialize_clone(segment, copy, type);
    *clone = copy;
}
