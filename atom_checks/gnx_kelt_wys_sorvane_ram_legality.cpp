// Legality of the sorvane and grelith block RAMs: one check over the shared
// block-RAM steps, the grelith differences being options of its profile.

#include "gnx_kelt_wys_ram_block_steps.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_switches/sw_switches.h>

namespace gnx_kelt_legality::ram_block {

namespace {

// Stored as the profile's step runner. Both profiles point here, and the sorvane runner reads
// profile.grelith_steps to switch on the grelith-only steps.
void sorvane_run_steps(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                       const GNX_KELT_RAM_BLOCK_PROFILE& profile)
{
    gnx_kelt_run_sorvane_ram_block_steps(visitor, atom, profile);
}

constexpr const char* SORVANE_SWITCHES[] = {"srx_zb4_skip_all_legality_checks"};
constexpr const char* GRELITH_SWITCHES[] = {"gvx_zb4_skip_all_legality_checks"};

// Both families name the sorvane block, supported in families 46 and 26.
constexpr GNX_KELT_RAM_BLOCK_KIND SORVANE_BLOCK_KINDS[] = {
    {WYS_SORVANE_RAM_BLOCK, 20480, 11, {46, 26}, nullptr},
};

// The fields are positional, so their order must follow GNX_KELT_RAM_BLOCK_PROFILE's declaration.
// The two leading figures repeat those of the single block kind, and the clear values given are
// aclr and sclr.
const GNX_KELT_RAM_BLOCK_PROFILE SORVANE_PROFILE{
    "gnx_kelt_wys_add_sorvane",
    SORVANE_SWITCHES,
    20480,
    11,
    SORVANE_BLOCK_KINDS,
    {},
    "sorvane_allow_x40_ecc",
    32,
    40,
    {-1, -1},
    nullptr,
    "zb4_allow_use_of_bist_feature",
    false,
    {WYS_DV_ACLR, WYS_DV_SCLR},
    false,
    sorvane_run_steps,
};

// The grelith block is the sorvane block with its own unit and switches and
// the grelith steps.
const GNX_KELT_RAM_BLOCK_PROFILE GRELITH_PROFILE = [] {
    // Copying first keeps every field not reassigned below, the block kinds, sizes and runner
    // included, equal to the sorvane profile. SORVANE_PROFILE is defined earlier in this
    // translation unit, so it is initialised before this lambda runs.
    GNX_KELT_RAM_BLOCK_PROFILE profile = SORVANE_PROFILE;
    profile.source_unit = "gnx_kelt_wys_add_grelith";
    profile.switches = GRELITH_SWITCHES;
    profile.wide_ecc_switch = "grelith_allow_x40_ecc";
    // Turns on the optimisation-option and read-address-clear steps in run, and the clock-source
    // and clock1 checks at the end of coherent_read.
    profile.grelith_steps = true;
    return profile;
}();

// The parameters read by id.
constexpr WYS_PARAM_TYPE SORVANE_ENA0_FIRST = WYS_PARAM_TYPE(2069);
constexpr WYS_PARAM_TYPE SORVANE_ENA0_SECOND = WYS_PARAM_TYPE(2070);
constexpr WYS_PARAM_TYPE SORVANE_ENA1_FIRST = WYS_PARAM_TYPE(2074);
constexpr WYS_PARAM_TYPE SORVANE_ENA1_SECOND = WYS_PARAM_TYPE(2075);
// Read both by coherent_read and by encoder_bypass. coherent_read needs the true text, while
// encoder_bypass treats anything but false as enabled.
constexpr WYS_PARAM_TYPE SORVANE_ECC_ENABLE = WYS_PARAM_TYPE(2938);
constexpr WYS_PARAM_TYPE SORVANE_COHERENT_READ = WYS_PARAM_TYPE(2928);
constexpr WYS_PARAM_TYPE SORVANE_ENCODER_BYPASS = WYS_PARAM_TYPE(2937);

// The role names on the left are how the later steps find inputs in m_in and their labels in
// m_in_label, for example m_in[ENA1] and m_in_label[ECC_PARITY].
constexpr RAM_PORT_ROW SORVANE_INPUT_PORTS[] = {
    {A_DATA, 83, "Port A, Data In"},
    {A_ADDR, 109, "Port A, Address"},
    {A_ADDR2, 3653, "Port A, Address2"},
    {A_WE, 90, "Port A, Write Enable"},
    {A_RE, 91, "Port A, Read Enable"},
    {A_BE, 173, "Port A, Byte-Enable Mask"},
    {A_STALL, 94, ""},
    {A_STALL2, 3655, ""},
    {B_DATA, 95, "Port B, Data In"},
    {B_ADDR, 110, "Port B, Address"},
    {B_ADDR2, 3652, "Port B, Address2"},
    {B_WE, 102, "Port B, Write Enable"},
    {B_RE, 103, "Port B, Read Enable"},
    {B_BE, 174, "Port B, Byte-Enable Mask"},
    {B_STALL, 106, "Port B, Address Stall"},
    {B_STALL2, 3654, ""},
    {CLK0, 35, ""},
    {CLK1, 36, "clk1"},
    {CLEAR_1ST, 6, "aclear"},
    {CLEAR_2ND, 30, "sclear"},
    {ENA0, 41, ""},
    {ENA1, 42, "ena1"},
    {ECC_BYPASS, 3650, "ECCENCBYPASS"},
    {ECC_PARITY, 3651, "ECCENCPARITY"},
};

// Operation modes; an absent one is dual port without port B.
constexpr RAM_MODE_ROW SORVANE_MODES[] = {
    {WYS_DV_EC_MODE_VALUE_DUAL_PORT, RAM_MODE_DUAL, 40, false, false, false, true},
    {WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, RAM_MODE_BIDIR, 20, false, true, true, true},
    {WYS_KORBU_EC_MODE_VALUE_QUAD_PORT, RAM_MODE_QUAD, 10, false, true, true, true},
    {WYS_DV_EC_MODE_VALUE_ROM, RAM_MODE_ROM, 40, false, true, false, false},
};
// Differs from the dual-port row only in having no mode text and a false last flag. operation_mode
// installs it before matching, so it stays in force when the mode is absent.
constexpr RAM_MODE_ROW SORVANE_ABSENT_MODE{nullptr, RAM_MODE_DUAL, 40, false, false, false, false};

// Chosen by connections_by_mode in ROM mode. Its rows cover port B's inputs and output and port
// A's write, read, byte-enable, data and address, plus the read-during-write row.
constexpr CONNECTION_ROW SORVANE_ROM_CONNECTIONS[] = {
    {FLOAT_TIED_ELSE_BAD, B_WE}, {FLOAT_TIED_ELSE_BAD, B_RE}, {BAD_IF_DRIVEN, B_DATA},
    {BAD_IF_DRIVEN, B_ADDR},     {BAD_IF_DRIVEN, B_BE},       {BAD_IF_FANOUT, B_OUT},
    {FLOAT_GND_ELSE_BAD, A_WE},  {MUST_BE_IN_USE, A_RE},      {BAD_IF_DRIVEN, A_BE},
    {BAD_IF_DRIVEN, A_DATA},     {A_ADDRESS_NEEDED, A_ADDR},  {NO_NEW_A_OLD_B_RDW},
};
// Also applied for any mode that is not ROM, bidir or quad, so the absent mode falls back to these
// rows.
constexpr CONNECTION_ROW SORVANE_DUAL_PORT_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE}, {BAD_IF_DRIVEN, A_RE},      {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
    {BAD_IF_FANOUT, A_OUT}, {MUST_BE_IN_USE, B_RE},     {BAD_IF_DRIVEN, B_WE},    {B_ADDRESS_NEEDED, B_ADDR},
    {BAD_IF_DRIVEN, B_DATA}, {NO_NEW_A_OLD_B_RDW},      {ADDRESSED_SIZES},        {WIDTH_RATIO},
    {LOGICAL_SIZES},
};
// Both ports' write, read, data and address must be in use. Each port's stall pair is checked, and
// port A's byte-enable row carries the figure 2.
constexpr CONNECTION_ROW SORVANE_BIDIR_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE},
    {MUST_BE_IN_USE, A_RE},
    {MUST_BE_IN_USE, A_DATA},
    {A_ADDRESS_NEEDED, A_ADDR},
    {STALL_PAIR_UNUSED, A_STALL, A_STALL2},
    {MUST_BE_IN_USE, B_WE},
    {MUST_BE_IN_USE, B_RE},
    {MUST_BE_IN_USE, B_DATA},
    {B_ADDRESS_NEEDED, B_ADDR},
    {STALL_PAIR_UNUSED, B_STALL, B_STALL2},
    {EQUAL_PORT_WIDTHS},
    {NO_OLD_DATA_RDW_TDP},
    {CLK1_UNUSED_TDP, CLK1, -1, 0, "CLK1"},
    {BYTE_ENABLE_LIMIT, A_BE, -1, 2, "portabyteenamask", "bidir_dual_port"},
};
// Adds second-address rows for both ports to the bidir set and gives both byte-enable rows the
// figure 1.
constexpr CONNECTION_ROW SORVANE_QUAD_PORT_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE},
    {MUST_BE_IN_USE, A_RE},
    {MUST_BE_IN_USE, A_DATA},
    {A_ADDRESS_NEEDED, A_ADDR},
    {A_ADDRESS_NEEDED, A_ADDR2},
    {STALL_PAIR_UNUSED, A_STALL, A_STALL2},
    {MUST_BE_IN_USE, B_WE},
    {MUST_BE_IN_USE, B_RE},
    {MUST_BE_IN_USE, B_DATA},
    {B_ADDRESS_NEEDED, B_ADDR},
    {B_ADDRESS_NEEDED, B_ADDR2},
    {STALL_PAIR_UNUSED, B_STALL, B_STALL2},
    {EQUAL_PORT_WIDTHS},
    {NO_OLD_DATA_RDW_QUAD},
    {CLK1_UNUSED_QUAD, CLK1, -1, 0, "CLK1"},
    {BYTE_ENABLE_LIMIT, A_BE, -1, 1, "portabyteenamask", "quad_port"},
    {BYTE_ENABLE_LIMIT, B_BE, -1, 1, "portbbyteenamask", "quad_port"},
};

// The width ratio of ports A and B; none where a width it divides by is 0.
std::optional<std::uint32_t> sorvane_width_ratio(std::uint32_t la, std::uint32_t wa, std::uint32_t lb,
                                                 std::uint32_t wb)
{
    // Here wb is wider than wa, so wa is at least 1 and wb / wa cannot be 0. For example, la=16,
    // wa=8, lb=64, wb=16 gives (64/16)/(16/8) = 4/2 = 2. Integer division truncates, so lb < la
    // yields 0.
    if (wb > wa) {
        if (la == 0 || wa == 0) return std::nullopt;
        return (lb / la) / (wb / wa);
    }
    // The mirror case divides A by B. With wb below wa, wa / wb is at least 1, so only lb and wb
    // need the zero test.
    if (wb < wa) {
        if (lb == 0 || wb == 0) return std::nullopt;
        return (la / lb) / (wa / wb);
    }
    // Equal data widths give 1 whatever the logical widths are.
    return 1;
}

class SORVANE_RAM_CHECK : public RAM_BLOCK_STEPS
{
public:
    using RAM_BLOCK_STEPS::RAM_BLOCK_STEPS;

    // The order matters. Port B's address-clock step and the grelith read-address clears set
    // m_clk1_used, m_b_address_on_clk1 and m_clear_used[0] before the declared-input,
    // clears-together and coherent-read steps read them. An illegal mode skips everything after
    // operation_mode.
    void run()
    {
        set_up(SORVANE_INPUT_PORTS);
        block_type();
        if (!operation_mode()) return;
        feed_through_and_layout();
        logical_name_and_interleave();
        // Port A's steps pass true where port B's pass m_dual, so a port B setting is only
        // demanded when the mode uses port B.
        port_depth_and_width(m_a, PORT_A_NAMES, true);
        if (m_profile.grelith_steps) {
            optimization_option();
            // In grelith, port A's read-address clear of aclr is illegal in every mode except quad
            // and ROM. Port B's is illegal only in bidir and ROM.
            read_address_clear(WYS_DVN_EC_PORT_A_RDADDRESS_CLEAR, m_mode != RAM_MODE_QUAD && m_mode != RAM_MODE_ROM);
        }
        port_a_output_registers();
        address_range(m_a, PORT_A_NAMES, true);
        data_width(m_a, PORT_A_NAMES, true, m_dual, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_data_width_out_of_range);
        // Runs before port B's size steps, which is why port_a_first_bit parses port B's widths
        // from its parameters instead of reading m_b.
        port_a_first_bit();
        address_width(m_a, PORT_A_NAMES, true);
        second_address_width(m_a, PORT_A_NAMES);
        port_a_byte_enables();

        port_depth_and_width(m_b, PORT_B_NAMES, m_dual);
        // Must come before declared_input(CLK1) and coherent_read, both of which read the clock1
        // flags this step sets.
        port_b_address_clock();
        if (m_profile.grelith_steps)
            read_address_clear(WYS_DVN_EC_PORT_B_RDADDRESS_CLEAR, m_mode == RAM_MODE_BIDIR || m_mode == RAM_MODE_ROM);
        port_b_register(PORT_B_OUTPUT_CLOCK_ROW);
        port_b_register(PORT_B_OUTPUT_CLEAR_ROW);
        address_range(m_b, PORT_B_NAMES, m_dual);
        data_width(m_b, PORT_B_NAMES, m_dual, m_b_writes,
                   gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_data_width_out_of_range, m_mode == RAM_MODE_QUAD);
        port_b_first_bit();
        address_width(m_b, PORT_B_NAMES, m_dual);
        second_address_width(m_b, PORT_B_NAMES);
        address_stall();
        port_a_address_lines();
        second_address_lines(m_a, PORT_A_NAMES);
        port_b_address_lines();
        second_address_lines(m_b, PORT_B_NAMES);
        port_b_byte_enables();
        byte_sizes();

        clock0_required();
        declared_input(CLK1, m_clk1_used);
        declared_input(CLEAR_1ST, m_clear_used[0]);
        declared_input(CLEAR_2ND, m_clear_used[1]);
        // Runs after the read-address clears, so a read-address aclr counts as the first clear
        // kind here.
        clears_together();
        clock_enable_0();
        clock_enable_1();
        byte_enable_counts(4, 2);
        port_too_big(m_a);
        port_too_big(m_b);
        // Runs after all port steps, so the mode's connection rows see the final port state.
        connections_by_mode();

        ecc();
        bist();
        coherent_read();
        encoder_bypass();
    }

private:
    // An absent parameter reads as WYS_FALSE, so only an explicit true text counts.
    bool true_param(WYS_PARAM_TYPE id) const { return equals(read_param(m_atom, id, WYS_FALSE), WYS_TRUE); }

    // False when an illegal mode ends the check.
    bool operation_mode()
    {
        // m_mode_text keeps the raw text, or "" when absent, for later reports such as the
        // second-address message. The absent-mode row is installed before matching so that every
        // exit leaves a mode set.
        const std::optional<std::string> value = param(WYS_DV_OPERATION_MODE);
        m_mode_text = value.value_or("");
        set_mode(SORVANE_ABSENT_MODE);
        if (!value) return true;
        for (const RAM_MODE_ROW& row : SORVANE_MODES) {
            if (!equals(*value, row.value)) continue;
            set_mode(row);
            return true;
        }
        // With reports silenced, an unknown mode does not end the check. It continues under the
        // absent-mode row installed above.
        if (m_report.silenced()) return true;
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_operation_mode, m_name);
        return false;
    }

    // The one report that skip does not silence.
    void optimization_option()
    {
        const auto value = param(WYS_DVN_EC_OPTIMIZATION_OPTION);
        if (!value) return;
        // A value outside the three accepted texts gets bad_value in any mode. The mode conflict
        // applies only to an accepted low-power value in bidir or quad.
        if (!equals(*value, WYS_DV_AUTO) && !equals(*value, WYS_DV_HIGH_SPEED) && !equals(*value, WYS_DV_LOW_POWER)) {
            bad_value(WYS_DVN_EC_OPTIMIZATION_OPTION);
        } else if (equals(*value, WYS_DV_LOW_POWER) && (m_mode == RAM_MODE_BIDIR || m_mode == RAM_MODE_QUAD)) {
            const REPORTER always(m_visitor, m_atom, false);
            always(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_conflict_in_parameters, m_name, WYS_DVN_EC_OPTIMIZATION_OPTION,
                   "\"AUTO\" or \"HIGH_SPEED\"", WYS_DV_OPERATION_MODE, "\"bidir_dual_port\" or \"quad_port\"");
        }
    }

    // A read-address clear of aclr declares the asynchronous clear.
    void read_address_clear(const char* p, bool illegal_in_mode)
    {
        if (!equals(param(p), WYS_DV_ACLR)) return;
        // The clear counts as declared even when the mode makes this parameter illegal.
        m_clear_used[0] = true;
        if (illegal_in_mode) illegal(p);
    }

    void port_a_first_bit()
    {
        const auto first_bit = param(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER);
        // A missing first bit gets only the unspecified report. A missing port B width or data
        // width ends the step silently, before m_a.first_bit is parsed.
        if (!first_bit) {
            unspecified(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER);
            return;
        }
        const auto b_width = param(WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH);
        const auto b_data_width = param(WYS_DVN_EC_PORT_B_DATA_WIDTH);
        if (!b_width || !b_data_width) return;
        m_a.first_bit = parse_u32(*first_bit, m_a.first_bit);
        const auto ratio = sorvane_width_ratio(m_a.width, m_a.data_width, parse_u32(*b_width), parse_u32(*b_data_width));
        // The bound is A's logical width times the ratio, widened to 64 bits so the product cannot
        // wrap. For example, width 16 and data width 8 against B's 64 and 16 give ratio 2 and
        // bound 32. A zero width gives no ratio and skips the rules.
        if (ratio) first_bit_rules(m_a, PORT_A_NAMES, std::uint64_t(m_a.width) * *ratio);
    }

    void port_b_first_bit()
    {
        const auto text = param(WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER);
        if (!text) {
            // Absence is an error only when port B is in use. Without port B, a given first bit
            // must be 0.
            if (m_dual) unspecified(WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER);
            return;
        }
        m_b.first_bit = parse_u32(*text, m_b.first_bit);
        if (!m_dual) {
            if (m_b.first_bit != 0) illegal(WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER);
            return;
        }
        // A zero width or data width ends the step before the ratio, so first_bit_rules never sees
        // a port without sizes.
        if (m_b.width == 0 || m_b.data_width == 0) return;
        const auto ratio = sorvane_width_ratio(m_a.width, m_a.data_width, m_b.width, m_b.data_width);
        if (ratio) first_bit_rules(m_b, PORT_B_NAMES, std::uint64_t(m_b.width) * *ratio);
    }

    // Given in quad port, where it must fit the address range; elsewhere at most 1.
    void second_address_width(PORT_STATE& port, const PORT_NAMES& names)
    {
        const bool quad = m_mode == RAM_MODE_QUAD;
        const auto text = param(names.address2_width);
        if (!text) {
            if (quad) unspecified(names.address2_width);
            return;
        }
        port.address2_width = parse_u32(*text, port.address2_width);
        // Outside quad, widths 0 and 1 pass without further checks, and address2_width_given stays
        // false, so second_address_lines skips the port.
        if (!quad) {
            if (port.address2_width > 1)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_address2_mode, m_name, m_mode_text,
                         names.address2_width);
            return;
        }
        port.address2_width_given = true;
        // The limit test runs only when the range fits, so at most one of the two reports is made.
        if (!range_fits(port.first, port.last, port.address2_width, true))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, names.address2_width,
                     range_names(names), m_name);
        else if (port.address2_width > m_address_limit)
            bad_value(names.address2_width);
    }

    // The second address terms count as many as the address width says.
    void second_address_lines(const PORT_STATE& port, const PORT_NAMES& names)
    {
        // Compares only when the width was given in quad mode and connectivity is available. The
        // number of second-address terms must equal the port's address width.
        if (port.address2_width_given && connectivity() && port.address_width != port.address2_terms)
            mismatch(names.address2_role, names.address_width);
    }

    void port_b_address_clock()
    {
        const auto value = param(WYS_DVN_EC_PORT_B_ADDRESS_CLOCK);
        if (!value) {
            if (m_dual) unspecified(WYS_DVN_EC_PORT_B_ADDRESS_CLOCK);
            return;
        }
        // Without port B, any value is illegal. With port B, clock1 is recorded, clock0 is
        // accepted silently, and any other text gets bad_value.
        if (!m_dual) {
            illegal(WYS_DVN_EC_PORT_B_ADDRESS_CLOCK);
        } else if (equals(*value, WYS_DV_CLOCK1)) {
            m_clk1_used = m_b_address_on_clk1 = true;
        } else if (!equals(*value, WYS_DV_CLOCK0)) {
            bad_value(WYS_DVN_EC_PORT_B_ADDRESS_CLOCK);
        }
    }

    void clears_together()
    {
        // Either both clear inputs in use or both clear kinds declared is refused. A read-address
        // aclr counts toward the first kind.
        if ((in_use(m_in[CLEAR_1ST]) && in_use(m_in[CLEAR_2ND])) || (m_clear_used[0] && m_clear_used[1]))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_no_combination_clear, m_name,
                     input_port_map_name(CLEAR_1ST), input_port_map_name(CLEAR_2ND));
    }

    // Clock enable `role` unused while a selector names it: 16606; used
    // without any selector: 16739. Returns the two selectors.
    std::pair<std::string, std::string> clock_enable(int role, WYS_PARAM_TYPE first, WYS_PARAM_TYPE second,
                                                     const char* enable, const char* clock)
    {
        // An absent selector reads as the none text, so two absent selectors count as both none.
        // The pair is returned so that clock_enable_0 can inspect it further.
        std::pair<std::string, std::string> selectors{read_param(m_atom, first, WYS_SORVANE_CLOCK_NONE),
                                                      read_param(m_atom, second, WYS_SORVANE_CLOCK_NONE)};
        const auto& [p, q] = selectors;
        if (!in_use(m_in[role])) {
            if (equals(p, enable) || equals(q, enable))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_ena_not_connected, m_name, enable, clock);
        } else if (equals(p, WYS_SORVANE_CLOCK_NONE) && equals(q, WYS_SORVANE_CLOCK_NONE)) {
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_clock_enable_param, m_name,
                     param_name(m_atom, first), param_name(m_atom, second));
        }
        return selectors;
    }

    void clock_enable_0()
    {
        const auto [p, q] = clock_enable(ENA0, SORVANE_ENA0_FIRST, SORVANE_ENA0_SECOND, WYS_SORVANE_CLOCK_ENA0,
                                         WYS_DV_CLOCK0);
        if (!in_use(m_in[ENA0])) return;
        const bool clock0_output = m_a_output_on_clk0 || m_b_output_on_clk0;
        // With ENA0 in use, it is also refused when only the second selector names ENA0, or when
        // either port's output is on clock0 but only the first selector names it.
        if ((equals(p, WYS_SORVANE_CLOCK_NONE) && equals(q, WYS_SORVANE_CLOCK_ENA0)) ||
            (clock0_output && equals(p, WYS_SORVANE_CLOCK_ENA0) && equals(q, WYS_SORVANE_CLOCK_NONE)))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_ena0_clock_enable_param, m_name,
                     param_name(m_atom, SORVANE_ENA0_FIRST), param_name(m_atom, SORVANE_ENA0_SECOND));
    }

    void clock_enable_1()
    {
        // The returned selectors are not needed here. The extra rules depend on whether CLK1
        // itself is connected.
        clock_enable(ENA1, SORVANE_ENA1_FIRST, SORVANE_ENA1_SECOND, WYS_SORVANE_CLOCK_ENA1, WYS_DV_CLOCK1);
        GNX_KELT_ITERM* enable = m_in[ENA1];
        if (!in_use(enable)) return;
        if (in_use(m_in[CLK1])) {
            // With CLK1 connected, ENA1 is refused only when no parameter put anything on clock1
            // and the enable is not tied.
            if (!m_clk1_used && !tied(enable))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena_no_clk, m_in_label[ENA1], m_name, "clock1");
        } else {
            float_or_report(enable, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena1_no_clk1, m_name);
        }
    }

    void connections_by_mode()
    {
        // The default branch covers dual port and the absent mode.
        switch (m_mode) {
        case RAM_MODE_ROM: apply(SORVANE_ROM_CONNECTIONS); return;
        case RAM_MODE_BIDIR: apply(SORVANE_BIDIR_CONNECTIONS); return;
        case RAM_MODE_QUAD: apply(SORVANE_QUAD_PORT_CONNECTIONS); return;
        default: apply(SORVANE_DUAL_PORT_CONNECTIONS); return;
        }
    }

    void coherent_read()
    {
        if (!true_param(SORVANE_COHERENT_READ)) return;
        auto not_simple_dual_port = [&] {
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param_forwarding_logic, m_name, "Simple Dual Port");
        };
        // Any mode other than dual port gets one report and stops here. In dual port, the checks
        // below report independently, so several can fire for one atom.
        if (m_mode != RAM_MODE_DUAL) {
            not_simple_dual_port();
            return;
        }
        // Unequal data widths are reported, but the remaining forwarding checks still run.
        if (m_b.data_width != m_a.data_width) not_simple_dual_port();
        if (true_param(SORVANE_ECC_ENABLE) && !has_fanout(m_out[ECC_OUT]))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_enable_ecc_forwarding_logic, m_name,
                     param_name(m_atom, SORVANE_ECC_ENABLE));
        const std::string rdw = mixed_port_rdw();
        if (equals(rdw, WYS_DVN_EC_MIXED_PORT_FEED_OLD) || equals(rdw, WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_forwarding_logic_cant_work_with_rdw_old_data_mode, m_name,
                     rdw);
        if (connectivity() && ((in_use(m_in[A_BE]) && m_a.used_byte_enables != 0) ||
                               (in_use(m_in[B_BE]) && m_b.used_byte_enables != 0)))
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_forwarding_logic_cant_work_with_byte_mask, m_name);
        // Port B is checked before port A. Each data width must be between 1 and 20 and no wider
        // than its logical width, so a data width of 24, or of 8 against a logical width of 4, is
        // reported.
        for (const auto& [port, p] : {std::pair{&m_b, WYS_DVN_EC_PORT_B_DATA_WIDTH},
                                      std::pair{&m_a, WYS_DVN_EC_PORT_A_DATA_WIDTH}})
            if (port->data_width == 0 || port->data_width > port->width || port->data_width > 20)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_data_width_out_of_range_forwarding_logic, p, m_name);
        // The clock checks apply only when both CLK0 and CLK1 are in use. Sorvane refuses that
        // pairing outright, while grelith allows it given one source and port B's address not on
        // clock1.
        if (!in_use(m_in[CLK1]) || !in_use(m_in[CLK0])) return;
        if (!m_profile.grelith_steps) {
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_combination_clock_forwarding_logic, m_name,
                     input_port_map_name(CLK1), input_port_map_name(CLK0));
            return;
        }
        // The two clock inputs must report the same source; the sources are compared as the values
        // get_source returns.
        if (m_in[CLK1]->get_source() != m_in[CLK0]->get_source())
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_no_diff_clock_sources_forwarding_logic, m_name,
                     input_port_map_name(CLK1), input_port_map_name(CLK0));
        if (m_b_address_on_clk1)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value_forwarding_logic, m_name,
                     WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, "clock1");
    }

    void encoder_bypass()
    {
        const bool bypass_in_use = in_use(m_in[ECC_BYPASS]);
        const bool parity_in_use = in_use(m_in[ECC_PARITY]);
        // With bypass off, both bypass inputs must be unused. With it on, both must be in use,
        // there must be exactly 8 parity terms, ECC must be enabled with fanout on its output, and
        // width_eccencparity must be given as 8.
        if (!true_param(SORVANE_ENCODER_BYPASS)) {
            if (bypass_in_use || parity_in_use)
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param_ecc_encoder_bypass, m_name,
                         input_port_map_name(ECC_BYPASS), input_port_map_name(ECC_PARITY),
                         param_name(m_atom, SORVANE_ENCODER_BYPASS));
            return;
        }
        if (!bypass_in_use || !parity_in_use)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_connection_ecc_encoder_bypass, m_name,
                     m_in_label[ECC_BYPASS], m_in_label[ECC_PARITY]);
        if (m_parity_terms != 8)
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_invalid_eccencparity_ports, m_name, m_in_label[ECC_PARITY]);
        // Any value other than false, including an unrecognised one, counts as ECC enabled here.
        if (!equals(read_param(m_atom, SORVANE_ECC_ENABLE, WYS_FALSE), WYS_FALSE)) {
            if (!has_fanout(m_out[ECC_OUT]))
                m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_enable_ecc_ecc_encoder_bypass, m_name,
                         param_name(m_atom, SORVANE_ECC_ENABLE), RAM_OUTPUT_PORTS[ECC_OUT].label);
        } else {
            m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_enable_ecc_illegal_param, m_name,
                     param_name(m_atom, SORVANE_ECC_ENABLE));
        }
        // This parameter is looked up by its name rather than by a numeric id.
        constexpr const char* parity_width = "width_eccencparity";
        if (const auto width = param(parity_width)) {
            if (parse_u32(*width) != 8) bad_value(parity_width);
        } else {
            unspecified(parity_width);
        }
    }

    // Set only by port_b_address_clock and read only by coherent_read. Starting false means an
    // absent or clock0 setting never triggers the clock1 forwarding report.
    bool m_b_address_on_clk1 = false;
};

}  // namespace

void gnx_kelt_run_sorvane_ram_block_steps(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                          const GNX_KELT_RAM_BLOCK_PROFILE& profile)
{
    // A fresh check object is built for each atom, so no port or clock state carries from one atom
    // to the next.
    SORVANE_RAM_CHECK(visitor, atom, profile).run();
}

}  // namespace gnx_kelt_legality::ram_block

// Returns references to the namespace-scope profiles, which live for the whole program.
const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_sorvane_ram_block_profile() { return gnx_kelt_legality::ram_block::SORVANE_PROFILE; }
const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_grelith_ram_block_profile() { return gnx_kelt_legality::ram_block::GRELITH_PROFILE; }

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_sorvane_ram_block(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block_type105(atom);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block_type105(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, gnx_kelt_sorvane_ram_block_profile());
}

// The grelith visit differs from the sorvane one only in the profile handed to check_ram_block.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_grelith_ram_block(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block_type115(atom);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block_type115(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, gnx_kelt_grelith_ram_block_profile());
}
