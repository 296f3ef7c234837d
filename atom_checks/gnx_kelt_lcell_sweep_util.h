#pragma once
// What the LUT-mask sweeps of the logic cells share: ports, mode bits, the
// layout of the 64-bit mask, input states, and the operations several cell
// kinds call.
//
// The mask is a truth table: row r (bit r) is the output for the input values
// whose binary number is r, data input A to F giving bits 0 to 5 of r.
//   quarters  Q0 bits 0-15 (E=0, F=0), Q1 16-31 (E=1, F=0), Q2 32-47 (E=0, F=1),
//             Q3 48-63 (E=1, F=1): four-input masks of A to D
//   halves    low bits 0-31 (F=0), high 32-63 (F=1): five-input masks of A to E
//   arithmetic view  Q0 and Q2 as one five-input mask (index 4 chooses);
//             written back, Q1 and Q3 become 0
// Every mask change is stored with GNX_KELT_WYSIWYG::set_lut_mask, which marks
// the cell input-dirty only when the value changes.
//
// Input states (terms may be absent, null):
//   connected  gnx_is_connected        constant  connected bit, no source
//   VCC / GND  constant, not / inverted driven    connected and not constant
// "Floating" an input (gnx_kelt_float_iterm) leaves it unconnected and not
// inverted. An output is used when it exists and has a fanout.

#include "gnx_kelt_wys_sweep_util.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <orvo_netbase/gnx_lutmask.h>

#include <array>
#include <cstdint>

namespace gnx_kelt_lcell {

// ---- ports ---------------------------------------------------------------------------
constexpr DB_INPUT_PORT_TYPE DATA_A = DB_INPUT_PORT_TYPE(12);
constexpr DB_INPUT_PORT_TYPE DATA_B = DB_INPUT_PORT_TYPE(13);
constexpr DB_INPUT_PORT_TYPE DATA_C = DB_INPUT_PORT_TYPE(14);
constexpr DB_INPUT_PORT_TYPE DATA_D = DB_INPUT_PORT_TYPE(15);
constexpr DB_INPUT_PORT_TYPE DATA_E = DB_INPUT_PORT_TYPE(16);
constexpr DB_INPUT_PORT_TYPE DATA_F = DB_INPUT_PORT_TYPE(17);
constexpr DB_INPUT_PORT_TYPE DATA_G = DB_INPUT_PORT_TYPE(18);
constexpr DB_INPUT_PORT_TYPE DATA_H = DB_INPUT_PORT_TYPE(19);
constexpr DB_INPUT_PORT_TYPE CARRY_IN = DB_INPUT_PORT_TYPE(2);
constexpr DB_INPUT_PORT_TYPE SHARE_IN = DB_INPUT_PORT_TYPE(273);
constexpr DB_INPUT_PORT_TYPE DATA_C1 = DB_INPUT_PORT_TYPE(265);
constexpr DB_INPUT_PORT_TYPE DATA_D1 = DB_INPUT_PORT_TYPE(266);
constexpr DB_OUTPUT_PORT_TYPE CARRY_OUT = DB_OUTPUT_PORT_TYPE(0);
constexpr DB_OUTPUT_PORT_TYPE SUM_OUT = DB_OUTPUT_PORT_TYPE(8);
constexpr DB_OUTPUT_PORT_TYPE COMB_OUT = DB_OUTPUT_PORT_TYPE(9);
constexpr DB_OUTPUT_PORT_TYPE SHARE_OUT = DB_OUTPUT_PORT_TYPE(252);
constexpr DB_OUTPUT_PORT_TYPE SPLIT_OUT_248 = DB_OUTPUT_PORT_TYPE(248);
constexpr DB_OUTPUT_PORT_TYPE SPLIT_OUT_249 = DB_OUTPUT_PORT_TYPE(249);

// Data input of mask index 0 (A) to 7 (H).
constexpr DB_INPUT_PORT_TYPE data_port(unsigned index) { return DB_INPUT_PORT_TYPE(12 + index); }

// ---- mode bits -----------------------------------------------------------------------
constexpr std::uint32_t MODE_SPLIT_LUT = 1;
constexpr std::uint32_t MODE_SHARED_ARITH = GNX_WYSIWYG_SHARED_ARITH;  // 118
constexpr std::uint32_t MODE_FROM_USER = GNX_WYSIWYG_FROM_USER;        // 119
constexpr std::uint32_t MODE_EXTENDED_LUT = GNX_WYSIWYG_EXTENDED_LUT;  // 120
constexpr std::uint32_t MODE_DONT_TOUCH = GNX_WYSIWYG_DONT_TOUCH;      // 121

// ---- mask layout -----------------------------------------------------------------------
constexpr std::uint64_t QUARTER_BITS = 0xFFFF;
constexpr std::uint16_t quarter(std::uint64_t mask, unsigned q) { return std::uint16_t(mask >> (16 * q)); }
constexpr std::uint64_t with_quarter(std::uint64_t mask, unsigned q, std::uint16_t value)
{
    return (mask & ~(QUARTER_BITS << (16 * q))) | (std::uint64_t(value) << (16 * q));
}
constexpr std::uint32_t low_half(std::uint64_t mask) { return std::uint32_t(mask); }
constexpr std::uint32_t high_half(std::uint64_t mask) { return std::uint32_t(mask >> 32); }
// Two quarters as one five-input mask, the second chosen by index 4.
inline GNX_LUTMASK quarter_pair_view(std::uint64_t mask, unsigned q_low, unsigned q_high)
{
    return GNX_LUTMASK(5, std::uint64_t(quarter(mask, q_low)) | (std::uint64_t(quarter(mask, q_high)) << 16));
}
// The view's rows back into the two quarters; the other quarters are kept.
inline std::uint64_t put_quarter_pair_view(std::uint64_t mask, unsigned q_low, unsigned q_high, const GNX_LUTMASK& view)
{
    mask = with_quarter(mask, q_low, std::uint16_t(view.get_value()));
    return with_quarter(mask, q_high, std::uint16_t(view.get_value() >> 16));
}
inline GNX_LUTMASK arith_view(std::uint64_t mask) { return quarter_pair_view(mask, 0, 2); }
// Q0 and Q2 from the view, Q1 and Q3 cleared.
inline std::uint64_t from_arith_view(const GNX_LUTMASK& view) { return put_quarter_pair_view(0, 0, 2, view); }
inline std::string mask_text(std::uint64_t mask)
{
    return GNX_LUTMASK::get_string_value(mask, GNX_LUTMASK::max_num_inputs());
}

// ---- states --------------------------------------------------------------------------------
inline bool is_used(const GNX_KELT_OTERM* oterm) { return oterm != nullptr && oterm->has_fanout(); }
inline bool is_connected(const GNX_KELT_ITERM* iterm) { return gnx_kelt_wys_sweep::in_use(iterm); }
inline bool is_constant(const GNX_KELT_ITERM* iterm) { return is_connected(iterm) && iterm->is_vcc_or_gnd(); }
inline bool is_vcc(const GNX_KELT_ITERM* iterm) { return is_connected(iterm) && iterm->is_vcc(); }
inline bool is_gnd(const GNX_KELT_ITERM* iterm) { return is_connected(iterm) && iterm->is_gnd(); }
inline bool is_driven(const GNX_KELT_ITERM* iterm) { return is_connected(iterm) && !iterm->is_vcc_or_gnd(); }
// Absent, unconnected or GND: a carry or share input that contributes 0.
inline bool is_zero_or_open(const GNX_KELT_ITERM* iterm) { return !is_connected(iterm) || iterm->is_gnd(); }

// The terms of a logic cell by port, found in one walk (first term of each port).
struct LCELL_TERMS
{
    std::array<GNX_KELT_ITERM*, 8> data{};  // A .. H
    GNX_KELT_ITERM* carry_in = nullptr;
    GNX_KELT_ITERM* share_in = nullptr;
    GNX_KELT_ITERM* data_c1 = nullptr;
    GNX_KELT_ITERM* data_d1 = nullptr;
    GNX_KELT_OTERM* carry_out = nullptr;
    GNX_KELT_OTERM* sum_out = nullptr;
    GNX_KELT_OTERM* comb_out = nullptr;
    GNX_KELT_OTERM* share_out = nullptr;
    GNX_KELT_OTERM* split_out_248 = nullptr;
    GNX_KELT_OTERM* split_out_249 = nullptr;

    explicit LCELL_TERMS(const GNX_KELT_WYSIWYG& cell);
    GNX_KELT_ITERM* a() const { return data[0]; }
    GNX_KELT_ITERM* b() const { return data[1]; }
    GNX_KELT_ITERM* c() const { return data[2]; }
    GNX_KELT_ITERM* d() const { return data[3]; }
    GNX_KELT_ITERM* e() const { return data[4]; }
    GNX_KELT_ITERM* f() const { return data[5]; }
    GNX_KELT_ITERM* g() const { return data[6]; }
    bool arith_used() const { return is_used(sum_out) || is_used(carry_out); }
};

// ---- absorbing constants, inversions and duplicates into a mask -------------------------------
// Input i tied to a constant: the mask keeps the rows of that value on both sides of i.
void absorb_constant(GNX_LUTMASK& mask, unsigned input, bool vcc);
// Inputs i and j carry one signal (each seen through its own inversion): only the
// rows where the two literals agree are kept, copied across `drop`, the input the
// mask no longer depends on afterwards (j or, for the extended tie-break, i).
void absorb_duplicate(GNX_LUTMASK& mask, unsigned i, bool invert_i, unsigned j, bool invert_j, unsigned drop);

// Changes to input terms that a step applies only once it knows it completes, so a
// step that stops on a precondition leaves the cell exactly as it was.
class PENDING_INPUT_CHANGES
{
public:
    void clear_inversion(GNX_KELT_ITERM* iterm) { add(iterm, true, false); }
    void float_input(GNX_KELT_ITERM* iterm) { add(iterm, false, true); }
    unsigned size() const { return m_count; }
    void apply();

private:
    struct CHANGE
    {
        GNX_KELT_ITERM* iterm;
        bool clear_inversion;
        bool floated;
    };
    void add(GNX_KELT_ITERM* iterm, bool clear_inversion, bool floated);
    std::array<CHANGE, 16> m_changes{};
    unsigned m_count = 0;
};

// The absorbing rule of the step sweeps for one input of a working mask: a
// connected input the mask does not need is floated; an inverted one has its
// inversion pushed into the mask; a constant (then VCC) is absorbed and floated;
// a driven, non-inverted input is kept. The input changes are queued. False
// (nothing queued) when the input is absent or unconnected and the mask needs it.
bool absorb_input_rule(GNX_LUTMASK& mask, unsigned index, GNX_KELT_ITERM* iterm, PENDING_INPUT_CHANGES& pending);

// ---- debug lines -------------------------------------------------------------------------------
// The explain lines of the six-input cell: explain_obrum_sweep on and level 2 written.
bool explain_obrum();
// A step met a condition only an unchecked netlist breaks: one level-2 line naming
// the cell and the condition; the step changes nothing.
void report_unmet_condition(const GNX_KELT_WYSIWYG& cell, const char* condition);

// Error 19810 for `port` of the cell (display name, port name, the cell's locations).
void post_iterm_not_connected(GNX_KELT_WYSIWYG* cell, DB_INPUT_PORT_TYPE port);

// Device atom of one of the logic-cell types the chain walk and the quarter
// steps accept (3, 61, 97, 10011, 10106, 10328, 10363).
bool is_chain_lcell_type(int type);

}  // namespace gnx_kelt_lcell

// ---- shared operations --------------------------------------------------------------------------

// Floats an input: off its source (floating) or its connected bit cleared; the
// cell marked input-dirty (again when the inversion goes); the inversion cleared.
void gnx_kelt_float_iterm(GNX_KELT_ITERM* iterm);
// The same without touching the inversion bit.
void gnx_kelt_disconnect_iterm(GNX_KELT_ITERM* iterm);

// One position of the quarter absorber: the term (may be null) and its port.
struct GNX_KELT_QUAD_INPUT
{
    GNX_KELT_ITERM* iterm = nullptr;
    DB_INPUT_PORT_TYPE port = DB_INPUT_PORT_TYPE(0);
};

// Rewrites a four-input quarter of `cell` from the states of its four inputs:
// constants absorbed, inputs on one signal merged (with the extended tie-break at
// indexes 2 and 3), an absent or unconnected input the quarter needs reported
// (two debug lines and error 19810). skip_d leaves index 3 out. Never changes a
// connection; true when the quarter changed.
bool gnx_kelt_absorb_quad_iterms(GNX_KELT_WYSIWYG* cell, const GNX_KELT_QUAD_INPUT (&inputs)[4],
                                 std::uint16_t& quarter, bool skip_d, bool extended);

// The two inputs exchange their connections (constants, sources and inversions).
void gnx_kelt_exchange_iterm_connections(GNX_KELT_ITERM* iterm_a, GNX_KELT_ITERM* iterm_b);

// The next logic cell along the carry or share chain, or null. When the share
// out has a fanout count other than 1 (only an unchecked netlist has that) the
// result is null and *broken, when given, becomes true.
GNX_KELT_WYSIWYG* gnx_kelt_next_chain_cell(GNX_KELT_NODE* chain_node, bool* broken = nullptr);

// Whether the chain from `chain_head` pairs up: six-input cells (mode bit 118
// equal within a pair, at most four sources over A to C of a pair) and
// eight-input cells (at most six over A to D; true for a null head). A broken
// chain link, or a chain that loops back to a cell it passed (said on the
// debug channel), sets *broken, when given, and gives true.
bool gnx_kelt_chain_pairs_fit(GNX_KELT_NODE* chain_head, bool* broken = nullptr);
bool gnx_kelt_sorvane_chain_pairs_fit(GNX_KELT_NODE* chain_head, bool* broken = nullptr);
