/*
 * Declares the two delay control atoms. Their four simulation text fields come from the X-macro
 * GNX_KELT_CLK_DELAY_SIM_TEXTS: expanded with the accessor macro it gives a get_ and set_ pair per
 * text, and with the field macro a std::string member. The control adds calibration flags,
 * delay-chain numbers and a chain mode, while the calibration companion adds only the delay under
 * the control signal. Both helper macros are undefined at the end, so only the list stays visible
 * to code that includes this header.
 */
#pragma once
// The clock delay control atom and its calibration companion: delay-chain
// settings and the four simulation delay bit strings (bits 15..0, 31..16,
// 47..32 and 63..48). They compare as any atom does (the atom base's
// comparison); their casts are the node base's.

#include "gnx_kelt_wysiwyg.h"

#include <orvo_netbase/gnx_clk_delay_ctrl_enums.h>

#include <cstdint>
#include <string>

// The four simulation delay texts both classes carry.
#define GNX_KELT_CLK_DELAY_SIM_TEXTS(X)                                                                                 \
    X(delay_ctrl_sim_delay_15_0)                                                                                       \
    X(delay_ctrl_sim_delay_31_16)                                                                                      \
    X(delay_ctrl_sim_delay_47_32)                                                                                      \
    X(delay_ctrl_sim_delay_63_48)

// The getter returns a copy; the setter takes its argument by value and moves it in, so a caller
// passing a temporary pays for no extra copy.
#define GNX_KELT_CLK_DELAY_TEXT_ACCESSORS(NAME)                                                                        \
    std::string get_##NAME() const { return m_##NAME; }                                                                \
    void set_##NAME(std::string text) { m_##NAME = std::move(text); }
#define GNX_KELT_CLK_DELAY_TEXT_FIELD(NAME) std::string m_##NAME;

// Carries the settings the calibration control lacks; its clone_node copies every field declared
// below.
class GNX_KELT_WYSIWYG_CLK_DELAY_CTRL : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_CLK_DELAY_CTRL)
    GNX_KELT_WYSIWYG_CLK_DELAY_CTRL();
    // No delay chain setting and no behavioural simulation delay yet (-1).
    GNX_KELT_WYSIWYG_CLK_DELAY_CTRL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_CLK_DELAY_CTRL() override;

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;

    // The one-bit field is returned as bool, so 0 reads false and 1 reads true.
    bool get_uses_calibration() const { return m_uses_calibration; }
    void set_uses_calibration(bool value) { m_uses_calibration = value; }
    bool get_has_user_clock_delay_chain_req() const { return m_has_user_clock_delay_chain_req; }
    void set_has_user_clock_delay_chain_req(bool value) { m_has_user_clock_delay_chain_req = value; }
    bool get_use_new_style_dq_detection() const { return m_use_new_style_dq_detection; }
    void set_use_new_style_dq_detection(bool value) { m_use_new_style_dq_detection = value; }
    // -1 after the name constructor, 0 after the default one, and otherwise whatever the setter
    // stored.
    std::int32_t get_clock_delay_chain_setting() const { return m_clock_delay_chain_setting; }
    void set_clock_delay_chain_setting(std::int32_t value) { m_clock_delay_chain_setting = value; }
    std::int32_t get_user_clock_delay_chain_req() const { return m_user_clock_delay_chain_req; }
    void set_user_clock_delay_chain_req(std::int32_t value) { m_user_clock_delay_chain_req = value; }
    GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_ENUM get_delay_chain_mode() const { return m_delay_chain_mode; }
    void set_delay_chain_mode(GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_ENUM mode) { m_delay_chain_mode = mode; }
    // Like the chain setting, this is -1 after the name constructor and 0 after the default one.
    std::int32_t get_behavioral_sim_delay() const { return m_behavioral_sim_delay; }
    void set_behavioral_sim_delay(std::int32_t value) { m_behavioral_sim_delay = value; }
    std::int32_t get_tan_delay_under_delay_ctrl_signal() const { return m_tan_delay_under_delay_ctrl_signal; }
    void set_tan_delay_under_delay_ctrl_signal(std::int32_t value) { m_tan_delay_under_delay_ctrl_signal = value; }
    GNX_KELT_CLK_DELAY_SIM_TEXTS(GNX_KELT_CLK_DELAY_TEXT_ACCESSORS)

private:
    // One-bit fields with default member initialisers, which need C++20. The three flags can share
    // a byte, and each holds only 0 or 1.
    std::uint8_t m_uses_calibration : 1 = 0;
    std::uint8_t m_has_user_clock_delay_chain_req : 1 = 0;
    std::uint8_t m_use_new_style_dq_detection : 1 = 0;
    std::int32_t m_clock_delay_chain_setting = 0;
    std::int32_t m_user_clock_delay_chain_req = 0;
    // Starts as NONE under both constructors; the name constructor does not change it.
    GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_ENUM m_delay_chain_mode = GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_NONE;
    std::int32_t m_behavioral_sim_delay = 0;
    std::int32_t m_tan_delay_under_delay_ctrl_signal = 0;
    GNX_KELT_CLK_DELAY_SIM_TEXTS(GNX_KELT_CLK_DELAY_TEXT_FIELD)
};

// Has no -1 defaults: both constructors leave its delay number at 0.
class GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL)
    GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL();
    GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL() override;

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;

    std::int32_t get_tan_delay_under_delay_ctrl_signal() const { return m_tan_delay_under_delay_ctrl_signal; }
    void set_tan_delay_under_delay_ctrl_signal(std::int32_t value) { m_tan_delay_under_delay_ctrl_signal = value; }
    GNX_KELT_CLK_DELAY_SIM_TEXTS(GNX_KELT_CLK_DELAY_TEXT_ACCESSORS)

private:
    // Copied by its clone_node together with the four texts, which make up its whole state.
    std::int32_t m_tan_delay_under_delay_ctrl_signal = 0;
    GNX_KELT_CLK_DELAY_SIM_TEXTS(GNX_KELT_CLK_DELAY_TEXT_FIELD)
};

#undef GNX_KELT_CLK_DELAY_TEXT_ACCESSORS
#undef GNX_KELT_CLK_DELAY_TEXT_FIELD
