#pragma once
// PLL atoms for the tests: built the way loading builds them (the support
// builder with the parameter object of the type), and the parameter object's
// fields changed and compared through the field table.

#include "gnx_kelt_gates.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_test_atoms.h"
#include "gnx_test_messages.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_pllcalc/pllc_pll.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gnx_dvn_pll_test {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;
using IMPL = GNX_KELT_WYSIWYG_DVN_PLL_IMPL;

inline constexpr int PLL_TYPES[] = {10079, 10306, 10326, 10360, 10383, 10413, 10470, 10485, 10501};

inline std::unique_ptr<PLL> loaded_pll(int type, const std::vector<DB_INPUT_PORT_TYPE>& inputs = {})
{
    return std::unique_ptr<PLL>(gnx_test_make_loaded_atom_of<PLL>(GNX_WYSIWYG_TYPE(type), inputs, {}));
}

inline IMPL& impl_of(PLL* pll) { return *GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS::impl_slot(pll); }

inline DB_OUTPUT_PORT_TYPE out(int port) { return DB_OUTPUT_PORT_TYPE(port); }
inline DB_INPUT_PORT_TYPE in(int port) { return DB_INPUT_PORT_TYPE(port); }

// A value of each field kind that differs from every default, from the tag.
template <class E>
E changed_enum(int tag)
{
    return E(0x80000000u | unsigned(tag));
}
#define GNX_DVN_PLL_TEST_VALUE_ATYPE(TAG, NAME) GNX_WYSIWYG_TYPE(TAG)
#define GNX_DVN_PLL_TEST_VALUE_BOOL(TAG, NAME) true
#define GNX_DVN_PLL_TEST_VALUE_I32(TAG, NAME) std::int32_t(-(TAG))
#define GNX_DVN_PLL_TEST_VALUE_U32(TAG, NAME) changed_enum<decltype(IMPL::NAME)>(TAG)
#define GNX_DVN_PLL_TEST_VALUE_INTS(TAG, NAME) std::vector<std::int32_t>{TAG, -(TAG), 0}
#define GNX_DVN_PLL_TEST_VALUE_U32S(TAG, NAME)                                                                        \
    decltype(IMPL::NAME){decltype(IMPL::NAME)::value_type(TAG), changed_enum<decltype(IMPL::NAME)::value_type>(TAG)}
#define GNX_DVN_PLL_TEST_VALUE_STR(TAG, NAME) std::string("text ") + std::to_string(TAG)

// Every field of `impl` a value of its own.
inline void change_every_field(IMPL& impl)
{
#define GNX_DVN_PLL_TEST_CHANGE(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED, GET, SET)                                               \
    impl.NAME = GNX_DVN_PLL_TEST_VALUE_##KIND(TAG, NAME);
    GNX_KELT_DVN_PLL_FIELDS(GNX_DVN_PLL_TEST_CHANGE)
#undef GNX_DVN_PLL_TEST_CHANGE
}

// The fields that do not hold what change_every_field gives them.
inline std::vector<std::string> unchanged_fields(const IMPL& impl)
{
    std::vector<std::string> names;
#define GNX_DVN_PLL_TEST_CHECK(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED, GET, SET)                                                \
    if (!(impl.NAME == decltype(IMPL::NAME)(GNX_DVN_PLL_TEST_VALUE_##KIND(TAG, NAME)))) names.push_back(#NAME);
    GNX_KELT_DVN_PLL_FIELDS(GNX_DVN_PLL_TEST_CHECK)
#undef GNX_DVN_PLL_TEST_CHECK
    return names;
}

// Each field's name and tag, in table order, and whether operator== compares it.
struct FIELD_ROW
{
    std::string name;
    std::uint32_t tag;
    bool compared;
};

inline std::vector<FIELD_ROW> field_rows()
{
    std::vector<FIELD_ROW> rows;
#define GNX_DVN_PLL_TEST_ROW_C(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED, GET, SET) rows.push_back({#NAME, TAG, true});
#define GNX_DVN_PLL_TEST_ROW_T(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED, GET, SET) rows.push_back({#NAME, TAG, false});
    GNX_KELT_DVN_PLL_COMPARED_FIELDS(GNX_DVN_PLL_TEST_ROW_C)
    GNX_KELT_DVN_PLL_TEST_FIELDS(GNX_DVN_PLL_TEST_ROW_T)
#undef GNX_DVN_PLL_TEST_ROW_C
#undef GNX_DVN_PLL_TEST_ROW_T
    return rows;
}

// A copy of `impl` with only the field of `tag` changed.
inline IMPL with_one_field_changed(const IMPL& impl, std::uint32_t tag)
{
    IMPL copy = impl;
#define GNX_DVN_PLL_TEST_ONE(TAG, NAME, KIND, CTYPE, DEFAULT, TYPED, GET, SET)                                                  \
    if (tag == TAG) copy.NAME = GNX_DVN_PLL_TEST_VALUE_##KIND(TAG, NAME);
    GNX_KELT_DVN_PLL_FIELDS(GNX_DVN_PLL_TEST_ONE)
#undef GNX_DVN_PLL_TEST_ONE
    return copy;
}

}  // namespace gnx_dvn_pll_test

namespace gnx_dvn_pll_test {

// Owns the nodes it makes (PLL atoms as loading makes them, with an input
// period of 10000), connects their outputs, and reads the calculator's log
// and the debug channel.
class DvnPllFixture : public ::testing::Test
{
protected:
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }
    void TearDown() override
    {
        m_nodes.clear();
        flow_set_time_for_tests(0);
        sw_reset_for_tests();
        sw_apply_switches();
    }
    template <class NODE>
    NODE* adopt(NODE* node)
    {
        m_nodes.emplace_back(node);
        return node;
    }
    PLL* pll(int type, const std::vector<DB_INPUT_PORT_TYPE>& inputs = {})
    {
        PLL* p = adopt(gnx_test_make_loaded_atom_of<PLL>(GNX_WYSIWYG_TYPE(type), inputs, {}));
        p->set_inclk_input_period(0, 10000);
        return p;
    }
    static HDB_INSTANCE_NAME* name(const char* path) { return hdb_get_global_namespace()->find_or_create_path(path); }
    // Names the atom `path`, or "top|pll0", "top|pll1", ...
    void named(PLL* p, const char* path = nullptr)
    {
        p->set_instance_name(name(path ? path : ("top|pll" + std::to_string(m_names++)).c_str()));
    }
    static GNX_KELT_OTERM* oterm(PLL* p, int port, int index)
    {
        return p->get_oterm_by_type(out(port), (unsigned short)(index));
    }
    static void add_output(PLL* p, int port)
    {
        p->set_output_term(p->create_output_term(nullptr, out(port)), p->get_output_count());
    }
    // A new input of `port` on `node`, driven by `source`.
    static GNX_KELT_ITERM* drive(GNX_KELT_NODE* node, GNX_KELT_OTERM* source, int port = 0)
    {
        GNX_KELT_ITERM* iterm = node->insert_unordered_fanin_term(new GNX_KELT_ITERM(node));
        iterm->set_port_type(DB_INPUT_PORT_TYPE(port));
        iterm->insert_fanin(source);
        return iterm;
    }
    // A flip-flop driven by `source`.
    void dff(GNX_KELT_OTERM* source) { drive(adopt(new GNX_KELT_DFF(nullptr, false)), source); }
    // A chain of `count` buffers from `source`; its last output.
    GNX_KELT_OTERM* buffers(GNX_KELT_OTERM* source, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* buffer = adopt(new GNX_KELT_BUFFER(nullptr, GNX_BUFFER_TYPE(1), false));
            drive(buffer, source);
            buffer->set_output_term(buffer->create_output_term(nullptr, DB_OUTPUT_PORT_TYPE(0)), 0);
            source = buffer->get_output_term(0);
        }
        return source;
    }
    // Core logic behind a buffer: what a search from the output's fan-out finds.
    void core(GNX_KELT_OTERM* source) { dff(buffers(source, 1)); }
    // An output with a fan-out of core logic; `use` also marks the clock used.
    void connect(PLL* p, int port, int index) { core(oterm(p, port, index)); }
    void use(PLL* p, int port, int index)
    {
        p->set_clk_is_used(out(port), index, true);
        connect(p, port, index);
    }
    // An LVDS receiver or transmitter of the earlier families' node kinds, its
    // input `port` driven by `source`.
    GNX_KELT_WYSIWYG_LVDS_RX* receiver(GNX_KELT_OTERM* source, int width, int port = 35, const char* option = nullptr)
    {
        HDB_INSTANCE_NAME* iname = name(("top|rx" + std::to_string(m_serial++)).c_str());
        if (option) iname->set_option(WYS_ZUMBER_LVDS_CHANNEL_WIDTH, option);
        auto* rx = adopt(new GNX_KELT_WYSIWYG_LVDS_RX(iname, width, GNX_WYSIWYG_TYPE(36)));
        rx->set_kelt_type_for_loading(GNX_KELT_TYPE_WYSIWYG_LVDS_RX);
        drive(rx, source, port);
        return rx;
    }
    GNX_KELT_WYSIWYG_LVDS_TX* transmitter(GNX_KELT_OTERM* source, int width)
    {
        HDB_INSTANCE_NAME* iname = name(("top|tx" + std::to_string(m_serial++)).c_str());
        auto* tx = adopt(new GNX_KELT_WYSIWYG_LVDS_TX(iname, width, GNX_WYSIWYG_TYPE(37)));
        tx->set_kelt_type_for_loading(GNX_KELT_TYPE_WYSIWYG_LVDS_TX);
        drive(tx, source, 35);
        return tx;
    }
    static std::size_t log_count(const std::string& line)
    {
        const auto& log = pllc_test::calc_log();
        return std::size_t(std::count(log.begin(), log.end(), line));
    }
    static bool logged(const std::string& line) { return log_count(line) > 0; }
    static std::vector<std::string> debug_lines() { return gnx_test::debug_texts("GNX_KELT"); }
    static bool debug_has(const std::string& text)
    {
        const auto lines = debug_lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    static std::vector<int> clock_counters(PLL* p, int port, int count)
    {
        std::vector<int> counters;
        for (int i = 0; i < count; ++i) counters.push_back(int(p->get_clk_counter(out(port), i)));
        return counters;
    }

    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
    int m_serial = 0;
    int m_names = 0;
};

}  // namespace gnx_dvn_pll_test
