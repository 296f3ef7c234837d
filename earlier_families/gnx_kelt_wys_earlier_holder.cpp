// The holder visitor's further operations for the earlier families: the
// clock-buffer and termination transfers, and the mechanical bodies of the
// rest of its table (hand-overs and the defaults for earlier types).

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_clkbuf.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_earlier_ops_define.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_terminations.h"
#include "wys_param_holder.h"

#define GNX_KELT_EARLIER_DEFINE_HOLDER(pos, name, unit, text, kind, a1, a2)                                            \
    GNX_KELT_EARLIER_DEFINE(GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL, pos, name, unit, text, kind, a1, a2)

GNX_KELT_EARLIER_HOLDER_OPS(GNX_KELT_EARLIER_DEFINE_HOLDER)

namespace {

constexpr int HOLDER_CLOCK_TYPE = 2186;
constexpr int HOLDER_ENA_REGISTER_MODE = 2968;
constexpr int HOLDER_TEST_MODE = 12243;
constexpr int HOLDER_CLOCK_DIVIDER_ENABLE = 2135;
// No parameter of the vocabulary: the holder never stores a value under it,
// and it is not asked (it refuses a negative id).
constexpr int HOLDER_NO_PARAMETER = -1;

// The holder's integer for `id`; false without a holder, without a value, or
// for the id that names no parameter.
bool holder_int(const WYS_PARAM_HOLDER* holder, int id, int* value)
{
    if (holder == nullptr || id == HOLDER_NO_PARAMETER) return false;
    return holder->get_param_int(WYS_PARAM_TYPE(id), value);
}

}  // namespace

void GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL::visit_bimra_clkbuf(GNX_KELT_WYSIWYG* atom)
{
    gnx_kelt_debug_print(2, "GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL: visit_bimra_clkbuf()");
    gnx_kelt_earlier::null_check(atom, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(earlier_holder), __LINE__);
    auto* clkbuf = gnx_kelt_earlier_atom_as(atom, dynamic_cast<GNX_KELT_WYSIWYG_CLKBUF*>(atom), "visit_bimra_clkbuf",
                                            "GNX_KELT_WYSIWYG_CLKBUF", nullptr);
    if (clkbuf == nullptr) return;
    int value = 0;
    if (holder_int(m_param_holder, HOLDER_CLOCK_TYPE, &value)) clkbuf->set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM(value));
    if (holder_int(m_param_holder, HOLDER_ENA_REGISTER_MODE, &value))
        clkbuf->set_ena_register_mode(GNX_CLKBUF_REGISTER_MODE_ENUM(value));
}

void GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL::visit_obrum_termination(GNX_KELT_WYSIWYG* atom)
{
    gnx_kelt_earlier::null_check(atom, "kelt_wysiwyg != NULL", GNX_KELT_EARLIER_UNIT(obrum), __LINE__);
    auto* term = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_OBRUM_TERMINATION>(atom),
                                          "visit_obrum_termination", "GNX_KELT_WYSIWYG_OBRUM_TERMINATION", nullptr);
    if (term == nullptr) return;
    int value = 0;
    if (holder_int(m_param_holder, HOLDER_NO_PARAMETER, &value)) term->set_runtime_control(value == 1);
    if (holder_int(m_param_holder, HOLDER_NO_PARAMETER, &value)) term->set_power_down(value == 1);
    if (holder_int(m_param_holder, HOLDER_TEST_MODE, &value)) term->set_test_mode(value == 1);
    if (holder_int(m_param_holder, HOLDER_CLOCK_DIVIDER_ENABLE, &value)) term->set_clock_divider_enable(value == 1);
    if (holder_int(m_param_holder, HOLDER_NO_PARAMETER, &value)) term->set_divide_intosc_by(std::uint16_t(value));
}

void GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL::visit_obrum_termination_logic(GNX_KELT_WYSIWYG* atom)
{
    gnx_kelt_earlier::null_check(atom, "kelt_wysiwyg != NULL", GNX_KELT_EARLIER_UNIT(obrum), __LINE__);
    auto* logic = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC>(atom),
                                           "visit_obrum_termination_logic",
                                           "GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC", nullptr);
    if (logic == nullptr) return;
    int value = 0;
    if (holder_int(m_param_holder, HOLDER_TEST_MODE, &value)) logic->set_test_mode(value == 1);
}
