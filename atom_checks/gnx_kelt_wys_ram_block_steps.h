#pragma once
// The steps the block-RAM legality checks of every family share, as
// functions over one check state set up afresh on every call. What differs
// between families is an argument or a field of the profile; each family's
// check derives from RAM_BLOCK_STEPS and runs the steps in its own order.

#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_ram_block_profile.h"

#include "gnx_kelt_messages.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gnx_kelt_legality::ram_block {

// Input roles of a block RAM's terms; a family's port table says which it has.
enum RAM_IN_ROLE
{
    A_DATA, A_ADDR, A_ADDR2, A_WE, A_RE, A_BE, A_STALL, A_STALL2,
    B_DATA, B_ADDR, B_ADDR2, B_WE, B_RE, B_BE, B_STALL, B_STALL2,
    CLK0, CLK1, CLEAR_1ST, CLEAR_2ND, ENA0, ENA1, ENA3, ECC_BYPASS, ECC_PARITY,
    RAM_NUM_IN
};
enum RAM_OUT_ROLE
{
    A_OUT, B_OUT, ECC_OUT, RAM_NUM_OUT
};

// One row of a family's port table: the role, the port type (its term at
// index 0 is taken) and the text messages use for it.
struct RAM_PORT_ROW
{
    int role;
    int port;
    const char* label;
};

// The output ports every block RAM has.
inline constexpr RAM_PORT_ROW RAM_OUTPUT_PORTS[] = {
    {A_OUT, 41, "Port A, Data Out"}, {B_OUT, 42, "Port B, Data Out"}, {ECC_OUT, 513, "ECCSTATUS"}};

// Operation modes: value, code, width limit, A writes, A reads, B writes,
// port B used, quad port.
inline constexpr std::uint32_t RAM_MODE_ROM = 1;
inline constexpr std::uint32_t RAM_MODE_DUAL = 3;
inline constexpr std::uint32_t RAM_MODE_SINGLE = 4;
inline constexpr std::uint32_t RAM_MODE_BIDIR = 30;
inline constexpr std::uint32_t RAM_MODE_QUAD = 31;
struct RAM_MODE_ROW
{
    const char* value;
    std::uint32_t code;
    std::uint32_t width_limit;
    bool writes, a_reads, b_writes, dual;
};

// Port B clock and clear parameters: when a present value counts, what it
// sets, and when its absence is reported.
enum WHEN
{
    NEVER, ALWAYS, IF_B_WRITES, IF_DUAL, IF_B_BE_IN_USE, IF_B_WE_IN_USE_AND_B_WRITES,
    IF_B_RE_IN_USE_AND_DUAL, IF_B_BE_DRIVEN_AND_B_WRITES
};
enum EFFECT
{
    INPUT_CLOCK, CLEAR, OUTPUT_CLOCK
};
struct PORT_B_REGISTER_ROW
{
    const char* param;
    WHEN counts;
    EFFECT effect;
    bool only_in_dual;  // a clock or clear named while port B is unused is reported
    WHEN absent_reported;
};
inline constexpr PORT_B_REGISTER_ROW PORT_B_OUTPUT_CLOCK_ROW{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, ALWAYS, OUTPUT_CLOCK,
                                                             true, NEVER};
inline constexpr PORT_B_REGISTER_ROW PORT_B_OUTPUT_CLEAR_ROW{WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, ALWAYS, CLEAR, true,
                                                             NEVER};

// Connection rules by operation mode, one row each, applied in order.
enum CONNECTION_RULE
{
    FLOAT_TIED_ELSE_BAD,   // in use: float when tied to a constant, else 14090
    FLOAT_GND_ELSE_BAD,    // in use: float when tied to GND, else 14090
    BAD_IF_DRIVEN,         // driven: 14090
    BAD_IF_FANOUT,         // an output with fanout: 14090
    MUST_BE_IN_USE,        // not in use: 14091
    PAIR_MUST_BE_IN_USE,   // neither the term nor its partner in use: 14091 with the term's label
    A_ADDRESS_NEEDED,      // not in use while A first != A last: 14091
    B_ADDRESS_NEEDED,      // not in use while B first != B last: 14091
    STALL_PAIR_UNUSED,     // the term or its partner in use: 16692 with the term's port-map name
    EQUAL_PORT_WIDTHS,     // data or logical widths of the ports differ: 16327
    NO_NEW_A_OLD_B_RDW,    // mixed-port read during write new_a_old_b: 18421
    NO_OLD_DATA_RDW_TDP,   // mixed-port read during write old or new_a_old_b: 16338
    NO_OLD_DATA_RDW_QUAD,  // mixed-port read during write old: 17986
    CLK1_UNUSED_TDP,       // the term in use: 16545
    CLK1_UNUSED_QUAD,      // the term in use: 17985
    BYTE_ENABLE_LIMIT,     // with connectivity, in use and more used byte enables than the limit: 16553
    ADDRESSED_SIZES,       // addressed bits of the two ports differ: 14096
    WIDTH_RATIO,           // one data width more than 4 times the other: 16516
    LOGICAL_SIZES,         // logical sizes of the two ports differ: 14096
};
struct CONNECTION_ROW
{
    CONNECTION_RULE rule;
    int role = -1;  // RAM_IN_ROLE, or RAM_OUT_ROLE for BAD_IF_FANOUT
    int partner = -1;  // the second term of a pair
    std::uint32_t limit = 0;
    const char* text = nullptr;  // the port's word in 16553, the clock's in 16545 and 17985
    const char* mode = nullptr;  // the mode's word in 16553
};

// The values of one port.
struct PORT_STATE
{
    std::uint32_t data_terms = 0, address_terms = 0, address2_terms = 0, used_byte_enables = 0;
    std::uint32_t depth = 0, width = 0, first = 0, last = 0, data_width = 0, first_bit = 0;
    std::uint32_t address_width = 0, address2_width = 0, byte_enable_width = 0, byte_size = 0;
    bool address_width_given = false, address2_width_given = false, old_data_read = false;
};

// The names of one port's parameters and the texts of its messages.
struct PORT_NAMES
{
    const char* port;  // "Port A"
    const char* depth;
    const char* width;
    const char* first;
    const char* last;
    const char* data_width;
    const char* first_bit;
    const char* address_width;
    const char* address2_width;
    const char* byte_enable_width;
    const char* byte_size;
    const char* address_role;
    const char* address2_role;
    const char* data_role;
    const char* byte_enable_role;
};
extern const PORT_NAMES PORT_A_NAMES;
extern const PORT_NAMES PORT_B_NAMES;

// A catalogue constructor of a message with (parameter, name).
using PARAM_MESSAGE = MSG_E* (*)(const std::string&, const std::string&);

class RAM_BLOCK_STEPS
{
public:
    RAM_BLOCK_STEPS(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                    const GNX_KELT_RAM_BLOCK_PROFILE& profile);

protected:
    // Set-up: the terms of the family's port table and the counts, the
    // display name and connectivity.
    void set_up(std::span<const RAM_PORT_ROW> inputs);
    // The terms of the port table (index 0) and the output ports alone.
    void take_ports(std::span<const RAM_PORT_ROW> inputs);
    bool switch_on(const char* name) const;
    bool connectivity() const { return !m_connectivity_off; }
    std::optional<std::string> param(const char* name) const { return read_param(m_atom, name); }
    std::string input_port_map_name(int role) const;

    void bad_value(const char* p) { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value, p, m_name); }
    void illegal(const char* p) { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_illegal_param, p, m_name); }
    void unspecified(const char* p) { m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_unspecified_param, p, m_name); }
    void mismatch(const char* role, const char* p)
    {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch, role, p, m_name);
    }
    void inconsistent_bits(const char* first, const char* second);
    // "<first address name> and <last address name>" of 14106.
    static std::string range_names(const PORT_NAMES& names);
    // Leaves the input floating (and its node input-dirty when the family's
    // check asks for it).
    void release(GNX_KELT_ITERM* iterm);
    // Floats an input tied to a constant; otherwise reports it.
    template <class CONSTRUCTOR, class... ARGS>
    void float_or_report(GNX_KELT_ITERM* iterm, CONSTRUCTOR constructor, const ARGS&... args)
    {
        if (tied(iterm))
            release(iterm);
        else
            m_report(constructor, args...);
    }

    void block_type();
    void set_mode(const RAM_MODE_ROW& mode);
    void feed_through_and_layout();
    void file_layout();
    void logical_name_and_interleave();
    bool read_port_value(const char* p, bool in_mode, std::uint32_t& value, std::uint32_t limit = 1);
    void port_depth_and_width(PORT_STATE& port, const PORT_NAMES& names, bool in_mode);
    void port_a_output_registers();
    void port_b_register(const PORT_B_REGISTER_ROW& row);
    bool holds(WHEN when) const;
    // With `one_address_without_terms` the range must fit the address terms
    // by range_spans (one address takes no term), else by range_fits.
    void address_range(PORT_STATE& port, const PORT_NAMES& names, bool in_mode,
                       bool one_address_without_terms = false);
    // Reads the data width; `out_of_range` reports 0 or a width above the
    // logical one or the mode's limit, else (when `compare_terms`) the width
    // is compared with the data-in terms. Returns false without a value.
    bool data_width(PORT_STATE& port, const PORT_NAMES& names, bool in_mode, bool compare_terms,
                    PARAM_MESSAGE out_of_range, bool quad_debug_line = false);
    // The first bit against the bound, then the span of the interleaved
    // bits; for port B then the first bits of ports of different widths.
    void first_bit_rules(const PORT_STATE& port, const PORT_NAMES& names, std::uint64_t bound);
    std::uint32_t span(const PORT_STATE& port) const;
    // `required`: absent in mode is reported.
    void address_width(PORT_STATE& port, const PORT_NAMES& names, bool in_mode, bool required = true);
    void byte_enable_width(PORT_STATE& port, const PORT_NAMES& names, bool required);
    // A byte size above `limit` (the value text as given), else one that
    // does not make the data width with the byte-enable width.
    void byte_size_rules(const PORT_STATE& port, const PORT_NAMES& names, const std::string& text,
                         std::uint32_t limit);
    void port_a_byte_enables();
    void port_b_byte_enables();
    void address_stall();
    void port_a_address_lines();
    void port_b_address_lines();
    void byte_sizes();
    void clock0_required();
    // An input whose use a parameter declares: 14092 when declared and not
    // in use; in use undeclared, floated when tied, else 14090.
    void declared_input(int role, bool declared);
    // Connected byte enables with more used ones than the port's limit: 14108.
    void byte_enable_counts(std::uint32_t a_limit, std::uint32_t b_limit);
    void port_too_big(const PORT_STATE& port);
    void apply(std::span<const CONNECTION_ROW> rows);
    std::string mixed_port_rdw() const;
    void ecc();
    void bist();

    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& m_visitor;
    GNX_KELT_WYSIWYG* m_atom;
    const GNX_KELT_RAM_BLOCK_PROFILE& m_profile;
    std::vector<std::pair<const char*, bool>> m_switches;
    REPORTER m_report;

    std::string m_name;
    bool m_connectivity_off = false;
    bool m_release_marks_dirty = false;
    bool m_explicit_block = false;
    std::uint32_t m_capacity = 20480, m_address_limit = 14;
    std::uint32_t m_byte_size_limit = 10;  // of both ports' byte sizes
    std::uint32_t m_mode = RAM_MODE_DUAL, m_width_limit = 40;
    std::string m_mode_text;  // the operation mode as the parameter holds it ("" when absent)
    bool m_writes = false, m_a_reads = false, m_b_writes = false, m_dual = false;
    std::uint32_t m_interleave_width = 1, m_interleave_offset = 1;
    PORT_STATE m_a, m_b;
    std::uint32_t m_parity_terms = 0;
    bool m_clear_used[2] = {};
    bool m_clk1_used = false;
    bool m_a_output_on_clk0 = false;
    bool m_b_on_clk0 = false, m_b_on_clk1 = false, m_b_output_on_clk0 = false, m_b_output_on_clk1 = false;
    GNX_KELT_ITERM* m_in[RAM_NUM_IN] = {};
    int m_in_port[RAM_NUM_IN] = {};
    const char* m_in_label[RAM_NUM_IN] = {};
    GNX_KELT_OTERM* m_out[RAM_NUM_OUT] = {};
};

// The used byte enables of a port (173 or 174), counted below the width its
// parameter gives (0 when unset: only driven terms count).
std::uint32_t used_byte_enables(GNX_KELT_WYSIWYG* atom, const char* width_name, int port);

// 14117 for an ECC status output that drives logic while ECC is off.
void report_ecc_output_without_ecc(const REPORTER& report, const GNX_KELT_WYSIWYG* atom,
                                   const GNX_KELT_OTERM* ecc_out, const std::string& name);

// The row of the tovren V operation-mode table the value names (dual port,
// writing nothing, when absent or unrecognised).
const RAM_MODE_ROW& ram_block_mode(const std::optional<std::string>& value);

// The check of the tovren V and ambrel blocks, its steps in their order. The
// obrum block's check derives from it: it supplies its own block kinds and
// limits and leaves out the rules of the current families.
class RAM_BLOCK_CHECK : public RAM_BLOCK_STEPS
{
public:
    using RAM_BLOCK_STEPS::RAM_BLOCK_STEPS;

    void run();

protected:
    virtual void block_kind() { block_type(); }
    virtual void operation_mode();
    // The current families' read-before-write restrictions, ECC and BIST rules.
    virtual void read_before_write();
    virtual void ecc_and_bist()
    {
        ecc();
        bist();
    }

    std::uint32_t m_byte_enable_limit = 4;  // of either port's used byte enables

private:
    void port_a_registers();
    // Address range, data width, first bit and address width.
    void port_geometry(PORT_STATE& port, const PORT_NAMES& names, bool in_mode);
    bool read_during_write(WYS_PARAM_TYPE id);
    void clocks_clears_and_enables();
    void connections_by_mode();
};

// The sorvane and grelith steps after the shared null test and table check.
void gnx_kelt_run_sorvane_ram_block_steps(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                          const GNX_KELT_RAM_BLOCK_PROFILE& profile);

}  // namespace gnx_kelt_legality::ram_block
