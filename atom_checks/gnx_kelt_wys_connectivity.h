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

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GNX_KELT_ITERM;
class GNX_KELT_OTERM;
class GNX_KELT_WYSIWYG;
class MSG_POST;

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

    bool m_legal = true;
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_ENUM(0);

    // Which RAM-block check runs (its switch, the steps it leaves out).
    struct RAM_CHECK;

private:
    void check_ram_block(GNX_KELT_WYSIWYG* atom, const RAM_CHECK& check);
    // Adds the atom's locations, posts and clears m_legal.
    void report(GNX_KELT_WYSIWYG* atom, MSG_POST* msg);
    // An unconnected carry or share input of an arithmetic cell: tied to GND
    // (created when missing), or m_legal cleared under the error switch.
    void repair_chain_input(GNX_KELT_WYSIWYG* atom, GNX_KELT_ITERM* iterm, DB_INPUT_PORT_TYPE port, bool error);
    // The shared flip-flop check, then 18519 for a used SCLR1.
    void check_ff_and_sclr1(GNX_KELT_WYSIWYG* atom);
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
// An error built from the catalogue's row of `id` (its format text), with the
// text arguments in placeholder order and the id set, for the messages the
// checks build where they post them.
MSG_POST* new_catalogue_error(std::uint32_t id, std::initializer_list<const char*> args);

}  // namespace gnx_kelt_connectivity
