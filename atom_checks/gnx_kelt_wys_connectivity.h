#pragma once
// Connectivity legality of the atoms of the current families: whether an atom
// is wired the way its hardware supports (ports that must or must not be
// connected, a LUT mask that depends on unconnected inputs, carry and share
// chains, flip-flop load and clear rules, RAM port rules).
//
// GNX_KELT_WYS_CONNECTIVITY_LEGALITY::check_wys_param is the entry. It resets
// the one process-wide visitor (m_legal true, the family), and unless the
// switch gnx_kelt_disable_connectivity_check is on (read on every call)
// dispatches the atom to the visit of its type; the result is m_legal. Each
// violation posts its error at the atom (with the atom's locations) and
// clears m_legal; checks go on after a violation, so one atom can collect
// several messages.
//
// A check may change the atom's connections but never deletes anything:
//   - an arithmetic logic cell gets an unconnected carry (or, in shared mode,
//     share) input tied to GND, the input created when missing, unless
//     gnx_kelt_error_for_unconnected_cin_sharein asks for an error instead;
//   - a six-input logic cell outside extended mode has a constant data G
//     left floating, even with its skip switch on;
//   - a flip-flop whose synchronous load is tied to VCC and whose data input
//     is unused gets that input tied to VCC, created when missing;
//   - a RAM block has constant clock, clear and enable inputs that nothing
//     needs left floating, and port B's enables (and a ROM's port A write
//     enable tied to GND) too, even with its skip switch on.
//
// The visitor is process-wide and unguarded: one check runs at a time. It is
// built by the library's load routine (gnx_kelt_load.h) and destroyed at unload.

#include "gnx_kelt_wys_earlier_connectivity_ops.h"
#include "gnx_kelt_wysiwyg_visitor.h"

#include <orvo_devices/dev_family_manager.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_netbase/gnx_wysiwyg_mode.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GNX_KELT_ITERM;
class GNX_KELT_OTERM;
class GNX_KELT_WYSIWYG;
class GNX_KELT_WYSIWYG_RAM_BLOCK;
class GNX_KELT_WYSIWYG_RUBLOCK;
class MSG_POST;
class ZOL_BOOL_VECTOR;
namespace gnx_kelt_ram_connectivity {
struct COUNTS;
}

class GNX_KELT_WYS_CONNECTIVITY_LEGALITY
{
public:
    GNX_KELT_WYS_CONNECTIVITY_LEGALITY() = delete;

    // True when the atom is legal (always, with the disable switch on). A
    // loaded earlier-family atom (type from 10000) is refused with a debug
    // line: false, nothing dispatched. A null atom is the internal error
    // "kelt_wysiwyg != 0"; any other type outside the current types is
    // "Unsupported WYSIWYG!".
    static bool check_wys_param(GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family);
};

// One process-wide object whose fields belong to the call in progress: the
// check runs on one thread at a time (it has no parallel form).
class GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL : public GNX_KELT_WYSIWYG_VISITOR
{
public:
    // The process's one object, s_connectivity_legality_visitor.
    static GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL& instance();

    GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL() = default;
    GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL(const GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL&) = delete;
    GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL& operator=(const GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL&) = delete;
    ~GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL() override;

    // Each visit refuses a null atom ("kelt_wysiwyg != 0", or the text named).
    void visit_tovrenv_lcell_comb(GNX_KELT_WYSIWYG* atom) override;  // check_lcell_comb_connectivity
    void visit_tovrenv_ff(GNX_KELT_WYSIWYG* atom) override;          // check_ff_connectivity
    void visit_tovrenv_lutram(GNX_KELT_WYSIWYG* atom) override;      // always legal
    void visit_tovrenv_ram_block(GNX_KELT_WYSIWYG* atom) override;   // check_ram_block_connectivity
    void visit_ambrel_lcell_comb(GNX_KELT_WYSIWYG* atom) override;   // check_lcell_comb_connectivity
    void visit_ambrel_lutram(GNX_KELT_WYSIWYG* atom) override;       // always legal
    void visit_ambrel_ram_block(GNX_KELT_WYSIWYG* atom) override;    // check_ram_block_connectivity_type63
    void visit_ambrel_ff(GNX_KELT_WYSIWYG* atom) override;           // check_ff_connectivity
    // The eight-input logic-cell check. Its skip switch is read (once per
    // process) before the atom is tested: "kelt_wysiwyg && kelt_wysiwyg->is_lcell_comb()".
    void visit_sorvane_lcell_comb(GNX_KELT_WYSIWYG* atom) override;
    // check_ff_connectivity, then 18519 for a used SCLR1; null: "kelt_wysiwyg".
    // Each visit keeps its own once-read gnx_kelt_skip_wys_sorvane_lcell_checks,
    // which turns it off entirely.
    void visit_sorvane_ff(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_ram_block(GNX_KELT_WYSIWYG* atom) override;  // check_ram_block_connectivity_type105
    void visit_sorvane_lutram(GNX_KELT_WYSIWYG* atom) override;     // always legal
    void visit_grelith_ff(GNX_KELT_WYSIWYG* atom) override;         // as visit_sorvane_ff
    // Every other type is legal.
    void visit_default(GNX_KELT_WYSIWYG* atom) override;

    // ---- the further operations of the earlier families ----------------------------
    // Declared from the table of gnx_kelt_wys_earlier_connectivity_ops.h, in
    // its order; no dispatch reaches them. Among them:
    // check_lcell_comb_connectivity: the six-input logic cell (types 3, 61,
    // and 97 when called directly): data G against extended mode, the LUT
    // mask against unconnected inputs, the carry and share repairs, sumout
    // with combout.
    // check_ff_connectivity: any flip-flop type: load, clear and power-up
    // rules, clock and data.
    GNX_KELT_EARLIER_CONNECTIVITY_OPS(GNX_KELT_EARLIER_DECLARE)

    // RAM blocks: the untying of unneeded constant inputs, then (unless the
    // check's skip switch is on) the port rules. An atom that is not a
    // GNX_KELT_WYSIWYG_RAM_BLOCK is left untouched and illegal, with a debug line.
    void check_ram_block_connectivity(GNX_KELT_WYSIWYG* atom);         // tvx_zb4_skip_all_legality_checks
    void check_ram_block_connectivity_type63(GNX_KELT_WYSIWYG* atom);  // abx_zb4_skip_all_legality_checks
    void check_ram_block_connectivity_type105(GNX_KELT_WYSIWYG* atom); // srx_zb4_skip_all_legality_checks
    // The earlier families' blocks, profiles of the same routine (defined in
    // earlier_families/): the obrum block (no skip switch, up to 16 byte
    // enables per port), and the dvn block, whose byte enables must fit the
    // data width (unless `no_data_width_rule`) and are refused under mode bit
    // 107 (unless `byte_enables_always_allowed`). The dvn check stores the
    // used byte enables and address terms of ports A and B through the
    // pointers that are not null, also after errors.
    void check_earlier_ram_block_connectivity(GNX_KELT_WYSIWYG* atom);
    void check_dvn_ram_connectivity(GNX_KELT_WYSIWYG* atom, bool no_data_width_rule = false,
                                    bool byte_enables_always_allowed = false,
                                    std::uint32_t* a_byte_enables = nullptr, std::uint32_t* b_byte_enables = nullptr,
                                    std::uint32_t* a_address_terms = nullptr,
                                    std::uint32_t* b_address_terms = nullptr);
    // The block RAM of the tolv, pendra-II and calder families: the dvn check
    // with both options on, then (while legal) the address stalls, then the
    // stored widths against the counts it gave.
    void check_pendraii_ram_connectivity(GNX_KELT_WYSIWYG* atom);
    // The obrum LUT-RAM: address, data and byte-enable counts against the
    // stored fields, the write clock and the ports writing needs, and under
    // do_early_lutram_input_reg_check the registers feeding its write side.
    void check_earlier_lutram_connectivity(GNX_KELT_WYSIWYG* atom);

    // ---- checks the earlier families share (defined in earlier_families/) ----
    // The DSP multiplier and output block: unless skip_mac_legality_checks is
    // on (read on every call), the used offsets of the clock, enable and clear
    // buses, then the operand buses (and the multiplier's product) over their
    // widths. An atom of another class is illegal, with a debug line.
    void check_mac_mult_connectivity(GNX_KELT_WYSIWYG* atom);
    void check_mac_out_connectivity(GNX_KELT_WYSIWYG* atom);
    // The I/O element's port rules under `mode` (a copy of the atom's mode).
    void check_io_connectivity(GNX_KELT_WYSIWYG* atom, const GNX_WYSIWYG_MODE& mode);
    // The CRC block: clock, port 259 and (when required) port 264 connected,
    // the error output used (by one fan-out unless several are allowed).
    void check_crc_block_connectivity(GNX_KELT_WYSIWYG* atom, bool allow_several_fanouts, bool require_port_264);
    // The remote-update block: in remote mode its clock and ports 259 and 261,
    // in every mode port 263. Its messages go to the process-wide log only,
    // never to an installed message list. The atom is read through the block's
    // class; an atom of another class fails, with a debug line naming `operation`.
    void check_remote_update_block_connectivity(GNX_KELT_WYSIWYG* atom, const char* operation);
    // The temperature-sensing block: output ports 552 and 523 within their
    // widths (14016), inputs 7, 8 and 6 connected, and unless
    // gnx_kelt_tsd_block_test_port_enable is on (read on every call) the test
    // inputs 149, 573, 379 and outputs 554, 523 idle. Every violation clears m_legal.
    void check_tsd_block_connectivity(GNX_KELT_WYSIWYG* atom);

    bool m_legal = true;
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_ENUM(0);

    // Which RAM-block check runs (its switch, the steps it leaves out).
    struct RAM_CHECK;

private:
    void check_ram_block(GNX_KELT_WYSIWYG* atom, const RAM_CHECK& check,
                         gnx_kelt_ram_connectivity::COUNTS* counts = nullptr);
    // The class test of the RAM-block checks: another class (or null) clears
    // m_legal with a debug line and answers null.
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram_block_of(GNX_KELT_WYSIWYG* atom);
    // The stored address and byte-enable widths of port A (and of port B
    // with `port_b`) against the address terms and used byte enables: 14107.
    void check_ram_widths(GNX_KELT_WYSIWYG_RAM_BLOCK* ram, const gnx_kelt_ram_connectivity::COUNTS& counts,
                          bool port_b, const std::string& name);
    // Adds the atom's locations, posts and clears m_legal.
    void report(GNX_KELT_WYSIWYG* atom, MSG_POST* msg);
    // An unconnected carry or share input of an arithmetic cell: tied to GND
    // (created when missing), or m_legal cleared under the error switch.
    void repair_chain_input(GNX_KELT_WYSIWYG* atom, GNX_KELT_ITERM* iterm, DB_INPUT_PORT_TYPE port, bool error);
    // The shared flip-flop check, then 18519 for a used SCLR1.
    void check_ff_and_sclr1(GNX_KELT_WYSIWYG* atom);
    // The first steps of the six-input logic-cell checks (data A to G in
    // `data`): in extended mode with `skip` off every data input must be
    // connected (14040); otherwise a constant data G is floated, whatever
    // `skip` says, and a used one is refused while `skip` is off (14041).
    // The flip-flop's data input (port 20): when it is not connected and the
    // synchronous load is tied to VCC, it is tied to VCC (created when
    // missing, after the fixed inputs); otherwise 14051 names it.
    void check_ff_data_input(GNX_KELT_WYSIWYG* atom, const std::string& name);
    // The opening of the DSP checks: the null check (reported in `source`),
    // skip_mac_legality_checks with its debug line, then the class test of the
    // multiplier or the output block. False when the check stops there.
    bool open_dsp_check(GNX_KELT_WYSIWYG* atom, const char* source, bool multiplier, const char* operation);
    // The used offsets of the DSP clock (7), enable (8) and clear (6) buses.
    bool check_dsp_control_buses(GNX_KELT_WYSIWYG* atom, const ZOL_BOOL_VECTOR& clocks_used,
                                 const ZOL_BOOL_VECTOR& clears_used);
    // The I/O rules in order; `wexfold_rules_only` walks the rules the wexfold
    // I/O element shares.
    void check_io_rules(GNX_KELT_WYSIWYG* atom, const GNX_WYSIWYG_MODE& mode, bool wexfold_rules_only);
    // The remote-update rules; `check_output_240` adds the output-240 rule and
    // `to_message_list` posts through GNX_KELT_WYSIWYG::post_msg.
    void check_remote_update_ports(GNX_KELT_WYSIWYG* atom, const GNX_KELT_WYSIWYG_RUBLOCK* block, bool check_output_240,
                                   bool to_message_list);
    void check_lcell_data_inputs(GNX_KELT_WYSIWYG* atom, GNX_KELT_ITERM* const* data, const std::string& name,
                                 bool skip);
};

// ---- the eight-input logic cell's tables and mask test --------------------------------

using GNX_KELT_LCELL8_PORT_LIST = std::vector<DB_INPUT_PORT_TYPE>;
using GNX_KELT_LCELL8_OUTPUT_LIST = std::vector<DB_OUTPUT_PORT_TYPE>;
// (input port type, mask input index) pairs.
using GNX_KELT_LCELL8_INPUT_MAP = std::vector<std::pair<DB_INPUT_PORT_TYPE, GNX_LUTMASK_INPUT_TYPE>>;
// Input terms of one call, by port type (null for a missing term).
using GNX_KELT_LCELL8_ITERM_MAP = std::map<DB_INPUT_PORT_TYPE, GNX_KELT_ITERM*>;

// Constant tables built when the library is loaded.
struct GNX_KELT_LCELL8_TABLES
{
    GNX_KELT_LCELL8_PORT_LIST s_lcell8_input_ports;
    GNX_KELT_LCELL8_OUTPUT_LIST s_lcell8_output_ports;
    GNX_KELT_LCELL8_INPUT_MAP s_lcell8_lut6_map;
    GNX_KELT_LCELL8_INPUT_MAP s_lcell8_lut5a_map;
    GNX_KELT_LCELL8_INPUT_MAP s_lcell8_lut5b_map;
    GNX_KELT_LCELL8_INPUT_MAP s_lcell8_lut4_map;
};
// Internal error while the library is not loaded.
const GNX_KELT_LCELL8_TABLES& gnx_kelt_lcell8_tables();

// True when the mask depends on no unused input of the pairs; the first one
// it depends on writes a debug line and gives false. Every port of the pairs
// must be a key of `terms`.
bool gnx_kelt_lut_mask_inputs_connected(const GNX_KELT_LCELL8_INPUT_MAP& pairs, const GNX_LUTMASK& mask,
                                        const GNX_KELT_LCELL8_ITERM_MAP& terms);

// ---- the six-input logic cell's per-input LUT-mask rules -------------------------------------

// What the rules test: combout used (co), sumout or cout used (so), shareout
// used (sh), shared-arithmetic and extended-LUT mode bits, the six-input mask
// M and its quarters F0 and F2.
struct GNX_KELT_LCELL_MASK_STATE
{
    bool co, so, sh, shared, ext;
    GNX_LUTMASK m, f0, f2;
};
// The mode bits and masks of the atom, with the output uses given.
GNX_KELT_LCELL_MASK_STATE gnx_kelt_lcell_mask_state(const GNX_KELT_WYSIWYG* atom, bool co, bool so, bool sh);
// The rules of each of data A to F (data[0] to data[5]) that is not
// connected; each rule that fires writes its debug line. True when any fired.
bool gnx_kelt_lcell_mask_rules_fire(const GNX_KELT_LCELL_MASK_STATE& state, GNX_KELT_ITERM* const* data);

// gnx_kelt_skip_wys_tolv_lcell_checks as the connectivity check read it at
// load, for the earlier families' logic-cell checks.
bool gnx_kelt_connectivity_skip_tolv_lcell_checks();

// ---- shared by the connectivity checks --------------------------------------------------
namespace gnx_kelt_connectivity {

// Leaves a constant input unconnected and, while input edits are marked, its
// owner input-dirty.
void untie(GNX_KELT_ITERM* iterm);
// The atom's name in messages: the unit name of its instance name, or "".
std::string message_name(const GNX_KELT_WYSIWYG* atom);
// The port's name in the port map of the atom's type ("" without a row).
std::string port_name(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port);
std::string port_name(const GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port);
// An error built from the catalogue's row of `id` (its format text), with the
// text arguments in placeholder order and the id set, for the messages the
// checks build where they post them.
MSG_POST* new_catalogue_error(std::uint32_t id, std::initializer_list<const char*> args);

}  // namespace gnx_kelt_connectivity
