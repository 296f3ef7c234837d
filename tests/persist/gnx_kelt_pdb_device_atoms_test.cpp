// Stored fields of the device atom classes: each class saved with its own
// members changed, reloaded as itself and saved again to the same bytes; the
// classes stored as the atom part alone; damaged files of these classes.

#include "gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_kelt_wys_sys.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <typeinfo>

// Members that no public call sets.
struct GNX_KELT_WYSIWYG_PLL_TEST_ACCESS
{
    // Every member its own value, from `base` on.
    static void fill(GNX_KELT_WYSIWYG_PLL& p, std::uint32_t base)
    {
        // Each uint32 member gets the next value of v, then the signed members get the following
        // values negated. For base 1 the 21 uint32 members hold 1 to 21, m_input_period is -22,
        // m_phase_shift is -23, and the four time delays are -24 to -27, so no two members are
        // equal.
        std::uint32_t v = base;
        for (std::uint32_t* m :
             {&p.m_clk0_divide_period_by, &p.m_clk1_divide_period_by, &p.m_clk2_divide_period_by,
              &p.m_extclk_divide_period_by, &p.m_clk0_multiply_period_by, &p.m_clk1_multiply_period_by,
              &p.m_clk2_multiply_period_by, &p.m_extclk_multiply_period_by, &p.m_lock_high, &p.m_lock_low,
              &p.m_valid_lock_multiplier, &p.m_invalid_lock_multiplier, &p.m_m, &p.m_n, &p.m_k, &p.m_p, &p.m_q,
              &p.m_v, &p.m_m0, &p.m_ph, &p.m_counter_for_extclk})
            *m = v++;
        p.m_input_period = -std::int32_t(v++);
        p.m_phase_shift = -std::int32_t(v++);
        for (std::int32_t* m : {&p.m_clk0_time_delay, &p.m_clk1_time_delay, &p.m_clk2_time_delay, &p.m_extclk_time_delay})
            *m = -std::int32_t(v++);
    }
};

struct GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS
{
    // Writes the name id and data width straight into the member fields; the overloads serve the
    // receiver and the transmitter.
    static void set_ids(GNX_KELT_WYSIWYG_LVDS_RX& rx, std::uint32_t id, std::int32_t width)
    {
        rx.m_name_id = id;
        rx.m_data_width = width;
    }
    static void set_ids(GNX_KELT_WYSIWYG_LVDS_TX& tx, std::uint32_t id, std::int32_t width)
    {
        tx.m_name_id = id;
        tx.m_data_width = width;
    }
    static void set_use_enable1(GNX_KELT_WYSIWYG_LVDS_RX& rx) { rx.set_use_enable1(true); }
    static void fill(GNX_KELT_WYSIWYG_LVDS_TX& tx)
    {
        tx.set_preemphasis_setting(3);
        tx.set_vod_setting(4);
        tx.set_differential_drive(5);
        tx.set_bypass_serializer(true);
        tx.set_invert_clock(true);
        tx.set_use_falling_clock_edge(true);
    }
};

struct GNX_KELT_WYSIWYG_DURNEX_TEST_ACCESS
{
    static void fill(GNX_KELT_WYSIWYG_DURNEX& d)
    {
        d.m_processor_type = "core";
        d.m_source_filename = "core.src";
        d.m_gpio_width = 32;
        d.m_sdram_width = 64;
        d.m_sdramdqm_width = 8;
    }
};

namespace device_atom_stored_field_tests {

using namespace gnx_pdb_test;

namespace {

// Every atom is saved and loaded through the GNX_KELT_NODE thunk, so the helpers rebuild the
// concrete class from what the image stores.
const PDB_THUNK_INFO* const NODE = &GNX_KELT_NODE::s_thunk;

// The same path gives the same name, which lets the CAM test compare the reloaded logical name id.
HDB_INSTANCE_NAME* name(const char* path) { return hdb_get_global_namespace()->find_or_create_path(path); }

// A vector of `bits` bits with only the first and last set; `bits` must be at least 1 because bits
// - 1 is indexed. For 40 bits, indices 0 and 39 are set.
ZOL_BOOL_VECTOR content_of(std::uint32_t bits)
{
    ZOL_BOOL_VECTOR content(bits);
    content.set(0, true);
    content.set(bits - 1, true);
    return content;
}

GNX_RAM_FLAGS ram_flags()
{
    GNX_RAM_FLAGS flags;
    flags.set(GNX_RAM_FLAG_ENUM(3));
    flags.set(GNX_RAM_FLAG_LAST);
    return flags;
}

// Each changed_ factory builds its atom with members set away from what a default-built one saves,
// so every own row differs in EveryClassReloadsItsChangedMembers.
GNX_KELT_NODE* changed_ram_slice()
{
    auto* slice = new GNX_KELT_WYSIWYG_RAM_SLICE(name("top|mem"), 64, 8, ram_flags(), nullptr, 6, 5, 16, 31, 3,
                                                 GNX_WYSIWYG_TYPE(0));
    slice->set_mif_filename("slice.mif");
    slice->set_content(content_of(40));
    return slice;
}

// Six rows of distinct lengths, one of them empty.
const GNX_KELT_WYSIWYG_CAM_SLICE::CONTENT CAM_ROWS = {{1, 2, 3, 4, 0xFFFF}, {}, {9}, {8}, {7}, {6}};

// Returns the CAM type itself so tests can read its content back directly.
GNX_KELT_WYSIWYG_CAM_SLICE* changed_cam_slice()
{
    auto* cam = new GNX_KELT_WYSIWYG_CAM_SLICE(name("top|cam"), 128, 16, 0x5, nullptr, 7, 2, 3, 32, 47, 1,
                                               GNX_WYSIWYG_TYPE(0));
    cam->set_mif_filename("cam.mif");
    cam->set_mifx_filename("cam.mifx");
    cam->set_content(CAM_ROWS);
    return cam;
}

GNX_KELT_NODE* changed_lutram()
{
    auto* lutram = new GNX_KELT_WYSIWYG_LUTRAM;
    lutram->set_logical_name_id(name("top|lutram")->get_id());
    lutram->set_mif_filename("lut.mif");
    lutram->copy_ram_mode(ram_flags());
    lutram->set_logical_depth(32);
    lutram->set_logical_width(4);
    lutram->set_address_width(5);
    lutram->set_byte_enable_mask_width(2);
    lutram->set_first_address(8);
    lutram->set_last_address(15);
    lutram->set_first_bit_number(1);
    lutram->set_data_width(3);
    lutram->set_content(content_of(33));
    return lutram;
}

GNX_KELT_NODE* changed_unvm()
{
    auto* unvm = new GNX_KELT_WYSIWYG_UNVM;
    unvm->set_init_filename("init.hex");
    unvm->set_kitfunction_erase_time(300);
    unvm->set_kitfunction_program_time(40);
    unvm->set_address_width(17);
    unvm->set_osc_sim_setting(180);
    unvm->set_content(content_of(65));
    unvm->set_data_width(32);
    unvm->set_identifier("ufm");
    unvm->set_part_name("part");
    unvm->set_min_valid_addr(-1);
    unvm->set_max_valid_addr(1023);
    unvm->set_min_ufm_valid_addr(16);
    unvm->set_max_ufm_valid_addr(511);
    unvm->set_addr_range1_end_addr(255);
    unvm->set_addr_range1_offset(12);
    unvm->set_addr_range2_offset(-7);
    unvm->set_is_dual_boot(true);
    unvm->set_is_eram_skip(true);
    unvm->set_is_compressed_image(true);
    unvm->set_init_filename_sim("sim.hex");
    unvm->set_device_id("dev");
    return unvm;
}

GNX_KELT_NODE* changed_pll()
{
    auto* pll = new GNX_KELT_WYSIWYG_PLL;
    GNX_KELT_WYSIWYG_PLL_TEST_ACCESS::fill(*pll, 1);
    return pll;
}

GNX_KELT_NODE* changed_xram()
{
    GNX_XRAM_MODE mode;
    mode.set_data_width(16);
    mode.set_input_data_width(8);
    mode.set_address_width(11);
    mode.set_dual_port(true);
    mode.set_block(GNX_XRAM_BLOCK_ENUM(1));
    mode.set_output_registered(true);
    mode.set_ramcontent("0101");
    auto* xram = new GNX_KELT_WYSIWYG_XRAM;
    xram->copy_xram_mode(mode);
    return xram;
}

GNX_KELT_NODE* changed_durnex()
{
    auto* durnex = new GNX_KELT_WYSIWYG_DURNEX;
    GNX_KELT_WYSIWYG_DURNEX_TEST_ACCESS::fill(*durnex);
    return durnex;
}

// With `flags` true every one-bit member is set for the full round trip; with false they stay
// clear so OneBitMembersKeepTheirNeighbours can set every other one.
GNX_KELT_WYSIWYG_LVDS_RX* changed_lvds_rx(bool flags)
{
    auto* rx = new GNX_KELT_WYSIWYG_LVDS_RX;
    GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS::set_ids(*rx, 77, 10);
    rx->set_dpll_lockwin(3);
    rx->set_dpll_lockcnt(-4);
    rx->set_data_align_rollover(9);
    rx->set_dpa_output_clock_phase_shift(-45);
    rx->set_dpa_initial_phase_value(6);
    rx->set_net_ppm_variation(100);
    rx->set_rx_input_path_delay_engineering_bits(13);
    if (flags) {
        GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS::set_use_enable1(*rx);
        rx->set_multiple_bit_cds();
        rx->set_dpa_enabled(true);
        rx->set_dpll_rawperror(true);
        rx->set_fifo_enabled(true);
        rx->set_lose_lock_on_one_change(true);
        rx->set_reset_fifo_at_first_lock(true);
        rx->set_x_on_bitslip(true);
        rx->set_align_to_rising_edge_only(true);
        rx->set_dpa_debug(true);
        rx->set_soft_cdr_enabled(true);
        rx->set_dpa_initial_phase_selection(true);
        rx->set_dpa_align_to_rising_edge_only(true);
        rx->set_is_negative_ppm_drift(true);
    }
    return rx;
}

GNX_KELT_NODE* changed_lvds_tx()
{
    auto* tx = new GNX_KELT_WYSIWYG_LVDS_TX;
    GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS::set_ids(*tx, 78, 8);
    GNX_KELT_WYSIWYG_LVDS_TEST_ACCESS::fill(*tx);
    tx->set_center_aligned();
    tx->set_dpaclk_to_lvdsout(true);
    tx->set_tx_output_path_delay_engineering_bits(-2);
    return tx;
}

GNX_KELT_NODE* changed_tolv()
{
    auto* t = new GNX_KELT_WYSIWYG_TOLV_TERMINATION;
// These field-list macros expand to one setter call per field: flags are set to true and value
// members to a value built from __LINE__. Both macros stay defined through the four termination
// factories.
#define GNX_TEST_SET_FLAG(NAME) t->set_##NAME(true);
#define GNX_TEST_SET_VALUE(TYPE, NAME) t->set_##NAME(TYPE(__LINE__));
    GNX_KELT_TOLV_TERMINATION_FIELDS(GNX_TEST_SET_FLAG, GNX_TEST_SET_VALUE)
    return t;
}

GNX_KELT_NODE* changed_obrum()
{
    auto* t = new GNX_KELT_WYSIWYG_OBRUM_TERMINATION;
    GNX_KELT_OBRUM_TERMINATION_FIELDS(GNX_TEST_SET_FLAG, GNX_TEST_SET_VALUE)
    return t;
}

GNX_KELT_NODE* changed_obrum_logic()
{
    auto* t = new GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC;
    GNX_KELT_OBRUM_TERMINATION_LOGIC_FIELDS(GNX_TEST_SET_FLAG, GNX_TEST_SET_VALUE)
    return t;
}

GNX_KELT_NODE* changed_bimra()
{
    auto* t = new GNX_KELT_WYSIWYG_BIMRA_TERMINATION;
    GNX_KELT_BIMRA_TERMINATION_FIELDS(GNX_TEST_SET_FLAG, GNX_TEST_SET_VALUE)
    return t;
}
#undef GNX_TEST_SET_FLAG
#undef GNX_TEST_SET_VALUE

GNX_KELT_NODE* changed_clkbuf()
{
    auto* buf = new GNX_KELT_WYSIWYG_CLKBUF;
    buf->set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM(2));
    buf->set_ena_register_mode(GNX_CLKBUF_REGISTER_MODE_ENUM(0));
    return buf;
}

GNX_KELT_NODE* changed_clk_delay_ctrl()
{
    auto* ctrl = new GNX_KELT_WYSIWYG_CLK_DELAY_CTRL;
    ctrl->set_uses_calibration(true);
    ctrl->set_has_user_clock_delay_chain_req(true);
    ctrl->set_use_new_style_dq_detection(true);
    ctrl->set_clock_delay_chain_setting(5);
    ctrl->set_user_clock_delay_chain_req(-6);
    ctrl->set_delay_chain_mode(GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC);
    ctrl->set_behavioral_sim_delay(250);
    ctrl->set_tan_delay_under_delay_ctrl_signal(7);
    ctrl->set_delay_ctrl_sim_delay_15_0("a");
    ctrl->set_delay_ctrl_sim_delay_31_16("bb");
    ctrl->set_delay_ctrl_sim_delay_47_32("ccc");
    ctrl->set_delay_ctrl_sim_delay_63_48("dddd");
    return ctrl;
}

GNX_KELT_NODE* changed_clk_delay_cal_ctrl()
{
    auto* ctrl = new GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL;
    ctrl->set_tan_delay_under_delay_ctrl_signal(-8);
    ctrl->set_delay_ctrl_sim_delay_15_0("e");
    ctrl->set_delay_ctrl_sim_delay_31_16("ff");
    ctrl->set_delay_ctrl_sim_delay_47_32("ggg");
    ctrl->set_delay_ctrl_sim_delay_63_48("hhhh");
    return ctrl;
}

struct ATOM_CASE
{
    const char* name;
    // The class's own rows are atom_tag + 1 to last_tag; for XRAM that is row 541 only.
    std::uint32_t atom_tag;  // the atom part's row; the class's own rows follow it
    std::uint32_t last_tag;
    std::function<GNX_KELT_NODE*()> make_default;
    std::function<GNX_KELT_NODE*()> make_changed;
};

// The default-built object whose saved rows are the baseline for the comparison.
template <class T>
GNX_KELT_NODE* plain()
{
    return new T;
}

std::vector<ATOM_CASE> atom_cases()
{
    return {
        {"RAM slice", 453, 464, plain<GNX_KELT_WYSIWYG_RAM_SLICE>, changed_ram_slice},
        {"CAM slice", 476, 489, plain<GNX_KELT_WYSIWYG_CAM_SLICE>, [] { return changed_cam_slice(); }},
        {"PLL", 501, 528, plain<GNX_KELT_WYSIWYG_PLL>, changed_pll},
        {"XRAM", 540, 541, plain<GNX_KELT_WYSIWYG_XRAM>, changed_xram},
        {"processor core", 553, 558, plain<GNX_KELT_WYSIWYG_DURNEX>, changed_durnex},
        {"LVDS receiver", 570, 593, plain<GNX_KELT_WYSIWYG_LVDS_RX>, [] { return changed_lvds_rx(true); }},
        {"LVDS transmitter", 605, 616, plain<GNX_KELT_WYSIWYG_LVDS_TX>, changed_lvds_tx},
        {"user flash", 628, 649, plain<GNX_KELT_WYSIWYG_UNVM>, changed_unvm},
        {"tolv termination", 661, 674, plain<GNX_KELT_WYSIWYG_TOLV_TERMINATION>, changed_tolv},
        {"obrum termination", 686, 700, plain<GNX_KELT_WYSIWYG_OBRUM_TERMINATION>, changed_obrum},
        {"obrum termination logic", 712, 713, plain<GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC>, changed_obrum_logic},
        {"bimra termination", 725, 736, plain<GNX_KELT_WYSIWYG_BIMRA_TERMINATION>, changed_bimra},
        {"clock buffer", 1608, 1610, plain<GNX_KELT_WYSIWYG_CLKBUF>, changed_clkbuf},
        {"clock delay control", 1646, 1658, plain<GNX_KELT_WYSIWYG_CLK_DELAY_CTRL>, changed_clk_delay_ctrl},
        {"clock delay calibration control", 1670, 1675, plain<GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL>,
         changed_clk_delay_cal_ctrl},
        {"LUTRAM", 2007, 2019, plain<GNX_KELT_WYSIWYG_LUTRAM>, changed_lutram},
    };
}

// The brackets a save opens before the first operation of row `tag`.
std::vector<std::string> brackets_before(GNX_KELT_NODE* node, std::uint32_t tag)
{
    // saved_operations gives one text line per save operation. A row matches only with a space on
    // each side of its tag, so 541 does not match 1541 or 5410.
    const auto ops = saved_operations<GNX_KELT_NODE>(node, NODE);
    const std::string row = " " + std::to_string(tag) + " ";
    const auto first_own =
        std::find_if(ops.begin(), ops.end(), [&](const std::string& op) { return op.find(row) != std::string::npos; });
    std::vector<std::string> brackets;
    // Keeps the begin_object lines up to, but not including, the first operation of the row; if
    // the row never appears, all of them are kept.
    std::copy_if(ops.begin(), first_own, std::back_inserter(brackets),
                 [](const std::string& op) { return op.find(" begin_object") != std::string::npos; });
    return brackets;
}

}  // namespace

// Every own row of the changed atom differs from its default, follows the
// atom part and the node part (two nested brackets), comes back unchanged
// (the reloaded atom saves to the same bytes), and the atom comes back as
// its own class.
TEST(DeviceAtomStoredFields, EveryClassReloadsItsChangedMembers)
{
    for (const ATOM_CASE& c : atom_cases()) {
        SCOPED_TRACE(c.name);
        GNX_KELT_NODE* defaults = c.make_default();
        GNX_KELT_NODE* changed = c.make_changed();

        // Three brackets open before the first own row. Index 1 must be the atom part under this
        // class's atom_tag and index 2 the node part under 417; index 0 is not checked.
        const auto brackets = brackets_before(changed, c.atom_tag + 1);
        ASSERT_EQ(brackets.size(), 3u);
        EXPECT_EQ(brackets[1], "GNX_KELT_WYSIWYG " + std::to_string(c.atom_tag) + " begin_object");
        EXPECT_EQ(brackets[2], "GNX_KELT_NODE 417 begin_object");

        const FIELD_VALUES before = saved_fields<GNX_KELT_NODE>(defaults, NODE, c.atom_tag + 1, c.last_tag);
        const FIELD_VALUES after = saved_fields<GNX_KELT_NODE>(changed, NODE, c.atom_tag + 1, c.last_tag);
        // A row missing from `after` fails, and so does a member the factory left at its default
        // value.
        for (std::uint32_t tag = c.atom_tag + 1; tag <= c.last_tag; ++tag) {
            ASSERT_TRUE(after.count(tag)) << "row " << tag << " not stored";
            EXPECT_NE(before.at(tag), after.at(tag)) << "row " << tag << " unchanged";
        }

        const auto image = image_of<GNX_KELT_NODE>(changed, NODE);
        std::string failure;
        GNX_KELT_NODE* loaded = load_image<GNX_KELT_NODE>(image, NODE, &failure);
        ASSERT_NE(loaded, nullptr) << failure;
        // typeid on the dereferenced pointers compares the dynamic classes, so a load that built
        // only a base class fails here.
        EXPECT_EQ(typeid(*loaded), typeid(*changed));
        EXPECT_EQ(saved_fields<GNX_KELT_NODE>(loaded, NODE, c.atom_tag + 1, c.last_tag), after);
        // Saving the reloaded atom again must give the same bytes, so no member is lost or altered
        // on the way back.
        EXPECT_EQ(image_of<GNX_KELT_NODE>(loaded, NODE), image);
        delete loaded;
        delete changed;
        delete defaults;
    }
}

// One-bit members are written back into their own bits: every other flag
// set comes back as set, with its neighbours clear.
TEST(DeviceAtomStoredFields, OneBitMembersKeepTheirNeighbours)
{
    // Five of the fourteen flags are set: positions 2, 4, 7, 9 and 14 of the list checked below,
    // so each set flag has clear flags on either side.
    auto* rx = changed_lvds_rx(false);
    rx->set_multiple_bit_cds();
    rx->set_dpll_rawperror(true);
    rx->set_reset_fifo_at_first_lock(true);
    rx->set_align_to_rising_edge_only(true);
    rx->set_is_negative_ppm_drift(true);
    auto* back = dynamic_cast<GNX_KELT_WYSIWYG_LVDS_RX*>(load_image<GNX_KELT_NODE>(image_of<GNX_KELT_NODE>(rx, NODE), NODE));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ((std::vector<bool>{back->get_use_enable1(), back->is_multiple_bit_cds(), back->is_dpa_enabled(),
                                 back->get_dpll_rawperror(), back->is_fifo_enabled(),
                                 back->is_lose_lock_on_one_change(), back->is_reset_fifo_at_first_lock(),
                                 back->is_x_on_bitslip(), back->is_align_to_rising_edge_only(), back->is_dpa_debug(),
                                 back->is_soft_cdr_enabled(), back->is_dpa_initial_phase_selection_enabled(),
                                 back->is_dpa_align_to_rising_edge_only_enabled(), back->is_negative_ppm_drift()}),
              (std::vector<bool>{false, true, false, true, false, false, true, false, true, false, false, false,
                                 false, true}));
    // A value member that sits beside the flags must also come back unchanged.
    EXPECT_EQ(back->get_data_align_rollover(), 9);
    delete back;
    delete rx;

    auto* bimra = new GNX_KELT_WYSIWYG_BIMRA_TERMINATION;
    bimra->set_power_down(true);
    bimra->set_left_shift_termination_code(true);
    bimra->set_shifted_vref_control(true);
    // A value member among the BIMRA flags, checked after reload beside them.
    bimra->set_clock_divide_by(32);
    bimra->set_shift_vref_rdn(true);
    auto* loaded =
        dynamic_cast<GNX_KELT_WYSIWYG_BIMRA_TERMINATION*>(load_image<GNX_KELT_NODE>(image_of<GNX_KELT_NODE>(bimra, NODE), NODE));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ((std::vector<bool>{loaded->get_pullup_control_to_core(), loaded->get_power_down(),
                                 loaded->get_test_mode(), loaded->get_left_shift_termination_code(),
                                 loaded->get_runtime_control(), loaded->get_shifted_vref_control(),
                                 loaded->get_shift_vref_rup(), loaded->get_shift_vref_rdn()}),
              (std::vector<bool>{false, true, false, true, false, true, false, true}));
    EXPECT_EQ(loaded->get_clock_divide_by(), 32);
    delete loaded;
    delete bimra;
}

// The CAM content comes back row for row, the empty row included, and each
// row is one raw block of its 16-bit values.
TEST(DeviceAtomStoredFields, CamContentReloadsRowByRow)
{
    GNX_KELT_WYSIWYG_CAM_SLICE* cam = changed_cam_slice();
    const auto image = image_of<GNX_KELT_NODE>(cam, NODE);
    // The row's count 5, then its five 16-bit values each as two bytes, low byte first: 1, 2, 3, 4
    // and 0xFFFF.
    const std::vector<std::uint8_t> row0 = {5, 1, 0, 2, 0, 3, 0, 4, 0, 0xFF, 0xFF};
    EXPECT_NE(find_bytes(image, row0), std::string::npos);
    auto* back = dynamic_cast<GNX_KELT_WYSIWYG_CAM_SLICE*>(load_image<GNX_KELT_NODE>(image, NODE));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_content(), CAM_ROWS);
    // name() finds the existing path, so the reloaded id is compared with the id the factory
    // stored.
    EXPECT_EQ(back->get_logical_name_id(), name("top|cam")->get_id());
    EXPECT_EQ(back->get_match_out_width(), 3u);
    EXPECT_EQ(back->get_mifx_filename(), "cam.mifx");
    delete back;
    delete cam;
}

// The classes that share one class id and store the atom part alone, under
// their own tags and without a bracket of their own, reload as themselves.
TEST(DeviceAtomStoredFields, AtomPartOnlyClassesReloadAsThemselves)
{
    // Six classes, each with the tag of its atom part's bracket.
    const std::vector<std::pair<GNX_KELT_WYSIWYG*, std::uint32_t>> atoms = {
        {new GNX_KELT_WYSIWYG_CLKSELECT, 1621}, {new GNX_KELT_WYSIWYG_IO_IBUF, 2030},
        {new GNX_KELT_WYSIWYG_IO_OBUF, 2040},   {new GNX_KELT_WYSIWYG_DDIO_IN, 2050},
        {new GNX_KELT_WYSIWYG_DDIO_OUT, 2060},  {new GNX_KELT_WYSIWYG_DDIO_OE, 2070}};
    for (const auto& [atom, tag] : atoms) {
        SCOPED_TRACE(tag);
        atom->set_lut_mask(0xC0FFEEull);
        atom->set_flag_word(0x8001);
        // Only two brackets open before row 418: the atom part under the class's own tag, then the
        // node part under 417.
        const auto brackets = brackets_before(atom, 418);
        // The atom part's bracket is the outermost one.
        ASSERT_EQ(brackets.size(), 2u);
        EXPECT_EQ(brackets[0], "GNX_KELT_WYSIWYG " + std::to_string(tag) + " begin_object");
        EXPECT_EQ(brackets[1], "GNX_KELT_NODE 417 begin_object");
        const auto image = image_of<GNX_KELT_NODE>(atom, NODE);
        auto* back = dynamic_cast<GNX_KELT_WYSIWYG*>(load_image<GNX_KELT_NODE>(image, NODE));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(typeid(*back), typeid(*atom));
        EXPECT_EQ(back->get_lut_mask(), 0xC0FFEEull);
        EXPECT_EQ(back->get_flag_word(), 0x8001);
        EXPECT_EQ(image_of<GNX_KELT_NODE>(back, NODE), image);
        delete back;
        delete atom;
    }
}

// Counts beyond the file fail the load before anything is sized by them.
TEST(DeviceAtomStoredFields, CountsBeyondTheFileFailTheLoad)
{
    struct DAMAGE
    {
        const char* what;
        std::function<GNX_KELT_NODE*()> make;
        std::uint32_t count;  // the one uint32 of this value, given the value 0x7FFFFFF
    };
    // Each count is the value as saved, and each has to occur once as a uint32 in its atom's save.
    const std::vector<DAMAGE> damages = {
        {"CAM row count", [] { return changed_cam_slice(); }, std::uint32_t(CAM_ROWS.size())},
        {"values of a CAM row", [] { return changed_cam_slice(); }, 5},
        {"bits of a RAM flag set", changed_ram_slice, GNX_RAM_FLAG_LAST + 1},
        {"bits of a LUTRAM's content", changed_lutram, 33},
        {"bits of the user flash's content", changed_unvm, 65},
    };
    for (const DAMAGE& d : damages) {
        SCOPED_TRACE(d.what);
        GNX_KELT_NODE* node = d.make();
        auto image = image_of<GNX_KELT_NODE>(node, NODE);
        // The byte offsets where a uint32 with this value ends in the image; only one match tells
        // which bytes to replace.
        const std::vector<std::size_t> ends = saved_value_ends<GNX_KELT_NODE>(node, NODE, "uint32", d.count);
        ASSERT_EQ(ends.size(), 1u) << "a test that finds it twice would alter the wrong bytes";
        // The count becomes 0x7FFFFFF, and the checksum is recomputed so the load gets past the
        // checksum and reaches the count.
        replace_stored(image, ends[0], stored_uint(d.count), stored_uint(0x7FFFFFF));
        ASSERT_TRUE(pdb_fix_checksum(image));
        std::string failure;
        // The load must fail before any container is sized from the count, and the reason must say
        // the count exceeds the archive.
        EXPECT_EQ(load_image<GNX_KELT_NODE>(image, NODE, &failure), nullptr);
        EXPECT_NE(failure.find("exceeds the archive"), std::string::npos) << failure;
        delete node;
    }
}

// Whatever a damaged file holds, the load fails or succeeds, never ends the
// process: every byte of each changed atom's file altered in turn (check
// sum fixed, so the parser sees it), and every shortened file.
TEST(DeviceAtomStoredFields, DamagedFilesNeverAbort)
{
    // Every byte is flipped once at its lowest bit and once at its highest, and every prefix
    // shorter than the full image is loaded.
    for (const ATOM_CASE& c : atom_cases()) {
        SCOPED_TRACE(c.name);
        GNX_KELT_NODE* changed = c.make_changed();
        const auto image = image_of<GNX_KELT_NODE>(changed, NODE);
        for (std::size_t at = 0; at < image.size(); ++at) {
            for (std::uint8_t flip : {std::uint8_t(0x01), std::uint8_t(0x80)}) {
                auto damaged = image;
                damaged[at] ^= flip;
                pdb_fix_checksum(damaged);
                // Deleting the result frees an atom that did load; delete on nullptr does nothing.
                delete load_image<GNX_KELT_NODE>(damaged, NODE);
            }
            // The first `at` bytes only, from the empty image up to one byte short; every one of
            // these must fail to load.
            std::vector<std::uint8_t> shortened(image.begin(), image.begin() + std::ptrdiff_t(at));
            pdb_fix_checksum(shortened);
            EXPECT_EQ(load_image<GNX_KELT_NODE>(shortened, NODE), nullptr) << at;
        }
        delete changed;
    }
}

}  // namespace device_atom_stored_field_tests
