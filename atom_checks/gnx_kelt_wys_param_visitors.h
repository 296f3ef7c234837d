#pragma once
// The three visitors of the parameter checks, each one process-wide object
// that holds the flags and context of the one atom it is visiting. They are
// built when the library is loaded (processing, holder, legality) and
// destroyed in reverse order when it is unloaded. Reach them through the
// faces of gnx_kelt_wys_param_check.h; a visit must not call those faces
// again, since they overwrite the flags of the visit in progress.
//
// Not for threads: the fields are per call, not per thread, so the checks
// and the processing run on one thread at a time (they have no parallel
// form; the sweep, which does, keeps nothing here). What a design leaves
// between calls (logical RAM names, the flat namespace) is the design
// context's (gnx_kelt_design_context.h), not these objects'.

#include "gnx_kelt_wys_earlier_holder_ops.h"
#include "gnx_kelt_wys_earlier_legality_ops.h"
#include "gnx_kelt_wys_earlier_process_ops.h"
#include "gnx_kelt_wysiwyg_visitor.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_devices/dev_family_manager.h>
#include <orvo_netbase/gnx_wysiwyg_mode.h>
#include <orvo_pllcalc/pllc_pll_manager.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class GNX_KELT_WYSIWYG_DVN_PLL;
class HDB_NAMESPACE;
class MSG_POST;
class WYS_PARAM_HOLDER;
class ZOL_BOOL_VECTOR;
struct GNX_KELT_RAM_BLOCK_PROFILE;

// Checks parameters; a violation found by a visit clears m_legal.
class GNX_KELT_WYS_PARAM_LEGALITY_IMPL : public GNX_KELT_WYSIWYG_VISITOR
{
public:
    static GNX_KELT_WYS_PARAM_LEGALITY_IMPL& instance();

    GNX_KELT_WYS_PARAM_LEGALITY_IMPL() = default;
    GNX_KELT_WYS_PARAM_LEGALITY_IMPL(const GNX_KELT_WYS_PARAM_LEGALITY_IMPL&) = delete;
    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& operator=(const GNX_KELT_WYS_PARAM_LEGALITY_IMPL&) = delete;
    ~GNX_KELT_WYS_PARAM_LEGALITY_IMPL() override;

    // I/O buffers: the table check; DDIO registers: the table check, then
    // the power-up rule.
    void visit_tovrenv_io_ibuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_io_obuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ddio_in(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ddio_oe(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ddio_out(GNX_KELT_WYSIWYG* atom) override;
    // Logic cells and flip-flops have no parameter rules: only a null atom
    // is refused. LUT-based RAMs run check_lutram unless the switch
    // disable_kelt_lutram_legality_check is on (read on every visit); RAM
    // blocks run check_ram_block.
    void visit_tovrenv_lcell_comb(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ff(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_lutram(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ram_block(GNX_KELT_WYSIWYG* atom) override;
    // The ambrel family: I/O buffers run the table check alone (its mode
    // bits are dropped), logic cells and flip-flops have no rules, and the
    // block RAM runs check_ram_block_type63. A null atom is refused.
    void visit_ambrel_io_ibuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_ambrel_io_obuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_ambrel_lcell_comb(GNX_KELT_WYSIWYG* atom) override;
    void visit_ambrel_ff(GNX_KELT_WYSIWYG* atom) override;
    void visit_ambrel_ram_block(GNX_KELT_WYSIWYG* atom) override;
    // The sorvane and grelith families: I/O buffers run the table check
    // alone (its mode bits are dropped), logic cells and flip-flops have no
    // rules, and the block RAMs run check_ram_block_type105 and
    // check_ram_block_type115. A null atom is refused.
    void visit_sorvane_io_ibuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_io_obuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_lcell_comb(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_ff(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_ram_block(GNX_KELT_WYSIWYG* atom) override;
    void visit_grelith_ram_block(GNX_KELT_WYSIWYG* atom) override;
    void visit_grelith_ff(GNX_KELT_WYSIWYG* atom) override;
    // The newest families' LUT-RAMs: one rule set with the families'
    // differences; the switch disable_kelt_lutram_legality_check (read on
    // every visit) leaves them legal.
    void visit_ambrel_lutram(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_lutram(GNX_KELT_WYSIWYG* atom) override;
    // A type without checks passes; a debug line says so each time the type
    // differs from the last one reported.
    void visit_default(GNX_KELT_WYSIWYG* atom) override;

    // Compares every enumerated parameter of the atom's type (the
    // vocabulary's parameter table) with the instance's option of that name:
    // 14271 for a value that is not legal, 14272 for a missing value without
    // a default. Returns the mode bits of the legal values found (a value
    // equal to the default sets none). In regression-test mode with
    // ("General Section", "GNX_KELT_WYS_PARAMS") = "ON", each legal value
    // found is written back under that key.
    GNX_WYSIWYG_MODE check_param_values(GNX_KELT_WYSIWYG* atom);

    // The RAM-block rules (of the tovren V block, or of the family whose
    // profile is given) and the LUT-based RAM rules: each violation is posted
    // at the atom and clears m_legal; inputs tied to a constant on ports the
    // mode does not use are left floating. The RAM-block check first runs
    // check_param_values, whose reports stand even when its switch
    // tvx_zb4_skip_all_legality_checks silences the rest.
    void check_ram_block(GNX_KELT_WYSIWYG* atom);
    void check_ram_block(GNX_KELT_WYSIWYG* atom, const GNX_KELT_RAM_BLOCK_PROFILE& profile);
    // The same rules over the ambrel profile: its switches abx_*, its block
    // kind, its read-before-write families and its ECC width switch.
    void check_ram_block_type63(GNX_KELT_WYSIWYG* atom);
    // The sorvane block RAM's rules, and the grelith block RAM's: the same
    // with its own switches gvx_zb4_skip_all_legality_checks and
    // grelith_allow_x40_ecc, the optimization option, the read-address
    // clears and coherent read's clock-source rule.
    void check_ram_block_type105(GNX_KELT_WYSIWYG* atom);
    void check_ram_block_type115(GNX_KELT_WYSIWYG* atom);
    // check_lutram (LUT-based RAMs) is among the further operations below.

    // The reporters: each posts its error at the atom and clears m_legal.
    void report_missing_param(GNX_KELT_WYSIWYG* atom, const WYS_PARAM& param);
    void report_bad_param(GNX_KELT_WYSIWYG* atom, const char* value, const WYS_PARAM& param);
    // For the type's mode-select record of the bit, which must exist.
    void report_extra_param_value(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_BITS_ENUM bit, const char* reason);
    void report_required_param_value(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_BITS_ENUM bit, const char* reason);
    // 14274 when the mode has neither bit; both records must exist then.
    void require_one_of_mode_bits(GNX_KELT_WYSIWYG* atom, const GNX_WYSIWYG_MODE& mode, GNX_WYSIWYG_BITS_ENUM first,
                                  GNX_WYSIWYG_BITS_ENUM second, const char* reason);

    // A DDIO register must not power up high with a clear, nor low with a
    // preset: false (and 14058 posted) when it does.
    bool check_ddio_power_up_vs_reset(GNX_KELT_WYSIWYG* atom);

    // The further operations of the earlier families (slots 499 to 638, in
    // the order of gnx_kelt_wys_earlier_legality_ops.h), defined in
    // earlier_families/. No dispatch reaches them. Among them:
    //   check_lutram: the LUT-based RAM rules of the current families (above);
    //   visit_dvn_cdr_rx, _tx, _xgm: transceiver channel atoms, only the
    //     argument checks (the processing visits check everything else);
    //   visit_tolv_hip: the internal error "Unsupported Feature Encountered".
    GNX_KELT_EARLIER_LEGALITY_OPS(GNX_KELT_EARLIER_DECLARE)

    // The LVDS channel-width rule of the dvn family for the visitor's family.
    bool check_dvn_lvds_channel_width(GNX_KELT_WYSIWYG* atom, bool receiver);
    // The register, pad, power-up and DDIO rules of the earlier families' I/O
    // atoms on the mode their table-driven check gave: each violation is
    // reported and the rules go on. An input-clock port without input
    // registers must be unconnected (a constant tie is floated).
    void check_io_register_modes(GNX_KELT_WYSIWYG* atom, const GNX_WYSIWYG_MODE& mode);

    // The large RAM block rules of the dvn family (block type, operation
    // mode, both ports' geometry, the register clocks and clears, the
    // connections the mode needs), tailored by the three options, and its
    // findings written to the result locations that are not null. Constant
    // inputs no rule needs are left floating. The two bit sets belong to the
    // caller and hold at least 46 bits; the check only sets bits.
    // The tolv, calder and pendraii RAM blocks run it through
    // check_tolv_ram_block, which adds the tolv rules (input clears, address
    // stalls, address and byte-enable widths, byte sizes, clock enables).
    void check_dvn_ram_block(GNX_KELT_WYSIWYG* atom, bool medium_only, bool skip_byte_enable_masks,
                             bool small_block_byte_enables, std::uint32_t* op_mode = nullptr,
                             std::uint32_t* block_kind = nullptr, std::uint32_t* port_a_data_width = nullptr,
                             std::uint32_t* port_b_data_width = nullptr,
                             std::uint32_t* port_a_byte_enables_used = nullptr,
                             std::uint32_t* port_b_byte_enables_used = nullptr,
                             std::uint32_t* port_a_address_terms = nullptr,
                             std::uint32_t* port_b_address_terms = nullptr, bool* connectivity_off = nullptr,
                             bool* port_b_used = nullptr, bool* port_b_input_on_clock0 = nullptr,
                             bool* outputs_on_same_clock = nullptr, ZOL_BOOL_VECTOR* port_a_clock_bits = nullptr,
                             ZOL_BOOL_VECTOR* port_b_clock_bits = nullptr);
    void check_tolv_ram_block(GNX_KELT_WYSIWYG* atom, bool medium_only);
    // The obrum RAM block's rules: the tovren V block's rules over the obrum
    // profile (its block kinds and limits by device family, no rules of the
    // current families). Its only caller is visit_obrum_ram, which adds the
    // ECC rules.
    void check_obrum_ram_block(GNX_KELT_WYSIWYG* atom);
    // The PLL check of the tolv, calder and pendraii families.
    void check_tolv_pll(GNX_KELT_WYSIWYG* atom);
    // The checks the tolv blocks lend to the obrum, kpz and pendraii blocks:
    // the clock buffer's clock type (one of nine), the remote-update block's
    // ports (their messages posted directly, never reaching the installed
    // message list), and the CRC block's oscillator divider, a power of two
    // from `lower_bound` to 256. Each clears m_legal for a violation.
    void check_tolv_clkbuf(GNX_KELT_WYSIWYG* atom);
    void check_tolv_rublock(GNX_KELT_WYSIWYG* atom);
    void check_tolv_crcblock(GNX_KELT_WYSIWYG* atom, unsigned lower_bound);
    // The pendraii clock buffer: its clock type (the local and side clocks
    // draw warning 14295 only) and its clock-enable register mode.
    void check_pendraii_clkbuf(GNX_KELT_WYSIWYG* atom);
    // The DSP multiplier and output-block rules of the families with four
    // clock and clear resources (widths by type and operation mode, register
    // clocks and clears, the clocks and clears they use, the buses).
    void check_dvn_mac_mult(GNX_KELT_WYSIWYG* atom);
    void check_dvn_mac_out(GNX_KELT_WYSIWYG* atom);

    bool m_legal = true;
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_ENUM(0);

private:
    // The legality table check, then (for DDIO registers) the power-up rule.
    void check_io(GNX_KELT_WYSIWYG* atom, bool ddio);
    void report_mode_select_value(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_BITS_ENUM bit, const char* reason,
                                  bool required);
};

// Gives a parameter-holding atom a copy of the holder; other atoms are left alone.
class GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL : public GNX_KELT_WYSIWYG_VISITOR
{
public:
    static GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL& instance();

    GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL() = default;
    GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL(const GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL&) = delete;
    GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL& operator=(const GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL&) = delete;
    ~GNX_KELT_WYS_PROCESS_PARAM_HOLDER_IMPL() override;

    // Copies m_param_holder into a generic atom; without a holder nothing is copied.
    void visit_default(GNX_KELT_WYSIWYG* atom) override;

    // The further operations of the earlier families, declared from the table
    // of gnx_kelt_wys_earlier_holder_ops.h in its order. Their transfers write
    // only what the holder answers; without a holder they change nothing.
    GNX_KELT_EARLIER_HOLDER_OPS(GNX_KELT_EARLIER_DECLARE)

    bool m_ok = true;
    const WYS_PARAM_HOLDER* m_param_holder = nullptr;  // not owned; null between visits
};

// What tells apart the logic cells that share process_lcell_comb's steps:
// the six-input cell checks its type and may write a starting debug line,
// the tolv cell does neither; each names its family in its two debug lines
// and has its own switch that leaves out the port and mask-format checks.
struct GNX_KELT_LCELL_COMB_PROFILE
{
    bool six_input;
    const char* shared_arith_debug;
    const char* extended_lut_debug;
    bool (*skip_checks)();
};

// Converts parameters into the atom's own fields; a visit that finds a
// problem clears m_result.
class GNX_KELT_WYS_PROCESS_PARAM_IMPL : public GNX_KELT_WYSIWYG_VISITOR
{
public:
    static constexpr std::size_t NUM_PLL_INFOS = 17;

    static GNX_KELT_WYS_PROCESS_PARAM_IMPL& instance();

    GNX_KELT_WYS_PROCESS_PARAM_IMPL();
    GNX_KELT_WYS_PROCESS_PARAM_IMPL(const GNX_KELT_WYS_PROCESS_PARAM_IMPL&) = delete;
    GNX_KELT_WYS_PROCESS_PARAM_IMPL& operator=(const GNX_KELT_WYS_PROCESS_PARAM_IMPL&) = delete;
    // Frees the PLL information and any summary message still pending (not posted).
    ~GNX_KELT_WYS_PROCESS_PARAM_IMPL() override;

    // I/O buffers and DDIO registers: mode bits from the enumerated parameters, nothing else.
    void visit_tovrenv_io_ibuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_io_obuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ddio_in(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ddio_oe(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ddio_out(GNX_KELT_WYSIWYG* atom) override;
    void visit_ambrel_io_ibuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_ambrel_io_obuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_io_ibuf(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_io_obuf(GNX_KELT_WYSIWYG* atom) override;
    // Logic cells and flip-flops (process_lcell_comb, process_ff).
    void visit_tovrenv_lcell_comb(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ff(GNX_KELT_WYSIWYG* atom) override;
    // The grelith logic module: its LUT mask (14037 without one, 14035 for
    // a malformed one) and don't-touch switch; the grelith flip-flop:
    // process_ff, then its bypass switch.
    void visit_grelith_logic_module(GNX_KELT_WYSIWYG* atom) override;
    void visit_grelith_ff(GNX_KELT_WYSIWYG* atom) override;
    // The newest families' cells: the ambrel logic cell and flip-flop run
    // process_lcell_comb and process_ff; the sorvane logic cell has its own
    // processing (extended LUT, LUT mask under the switch
    // gnx_kelt_skip_wys_sorvane_lcell_checks, don't touch); the sorvane
    // flip-flop runs process_ff, then its latch and bypass switches. The
    // sorvane logic module is the grelith one plus its two feedback selects.
    void visit_ambrel_lcell_comb(GNX_KELT_WYSIWYG* atom) override;
    void visit_ambrel_ff(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_lcell_comb(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_ff(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_logic_module(GNX_KELT_WYSIWYG* atom) override;
    // Types without processing of their own: nothing to do.
    void visit_default(GNX_KELT_WYSIWYG* atom) override;

    // Records a memory-initialisation file as a source file (kind 13, flag 3)
    // of m_cap_inst and of the design context's flat namespace, each where it
    // is not known yet by that name, with a debug line per record made. A new
    // record of m_cap_inst with `with_digest` also gets the current time, the
    // digest of the file on disk and flag 10; the flat record never does. No
    // flat namespace (none given, or the one given was deleted since) is the
    // internal error "m_flat_namespace".
    void register_mif_source_file(const char* file_name, bool with_digest);

    // Memories. Types 43, 63 and 105 must be RAM blocks, types 6 and 115
    // generic atoms: an atom of another class is left as it is, with
    // m_result cleared and a debug line.
    void visit_tovrenv_lutram(GNX_KELT_WYSIWYG* atom) override;
    void visit_tovrenv_ram_block(GNX_KELT_WYSIWYG* atom) override;
    void visit_ambrel_ram_block(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_ram_block(GNX_KELT_WYSIWYG* atom) override;
    // The newest families' LUT-RAMs (generic atoms, as types 6 and 115):
    // logical name by the parent scheme, byte-enable width (type 62 removes
    // constant byte enables, type 106 counts them), contents registered in
    // both namespaces, RAM flags; switches gnx_kelt_lutram_remove_gnd and
    // gnx_kelt_lutram_debug read once per process for each type.
    void visit_ambrel_lutram(GNX_KELT_WYSIWYG* atom) override;
    void visit_sorvane_lutram(GNX_KELT_WYSIWYG* atom) override;
    void visit_grelith_ram_block(GNX_KELT_WYSIWYG* atom) override;
    // The RAM-block routines of the three families; other callers may hand
    // them atoms of their own types (names by id are then looked up with the
    // atom's type, except those of the enumerated options).
    void process_ram_block(GNX_KELT_WYSIWYG* atom);
    void process_ram_block_type63(GNX_KELT_WYSIWYG* atom);
    void process_ram_block_type105(GNX_KELT_WYSIWYG* atom);

    // Prepares the PLL information of the PLL's kind (index by
    // gnx_kelt_wys_pll_type_to_info_index). A filled slot answers the result
    // of its initialisation. Otherwise the PLL device database of the
    // module folder is read (a failed read is an internal error), and an
    // info made for the slot is initialised for the family-55 query. The
    // automatic index 17 needs a type with several PLL kinds that the user
    // does not name (else false); it tries the slots 15, 16, 1 and 0 in turn,
    // each with a new info, and writes the first that succeeds to `index`.
    bool init_pll_info(GNX_KELT_WYSIWYG_DVN_PLL* pll, int* index);

    // ---- the further operations of the earlier families --------------------------------
    // Declared from the table of gnx_kelt_wys_earlier_process_ops.h, in its
    // order; no dispatch reaches them. Among them:
    //
    // process_lcell_comb: a six-input logic cell (types 3, 61, 97): shared
    // arithmetic (bit 118; 14039 without share-in, which keeps the result),
    // extended LUT (bit 120; 14040 unless data A to G are used), a constant
    // data G floated outside checked extended mode, the LUT mask (14035,
    // 14037), the check of the unused data inputs the mask needs (one 14038),
    // don't touch (bit 121). The skip switch leaves out the port and
    // mask-format checks.
    // process_ff: a flip-flop (is_ff): toggles the inversion of a used input
    // 6, reads the power-up flags and checks the load ports against the load
    // data (14042, 14043, 14045); the skip switch leaves out the port checks.
    // visit_dvn_cdr_rx, _tx, _xgm: transceiver channel atoms
    // (earlier_families/): read the instance's options into the atom, remap
    // what the device does not support and post one error per violated rule.
    // visit_tolv_hip: the internal error "Unsupported Feature Encountered".
    GNX_KELT_EARLIER_PROCESS_OPS(GNX_KELT_EARLIER_DECLARE)

    // The remote-update block (GNX_KELT_WYSIWYG_RUBLOCK): operation mode
    // (`default_mode` without a known text) and the simulation start values,
    // every field written on every call. A null atom is "wys != 0".
    void process_remote_update_block(GNX_KELT_WYSIWYG* atom, int default_mode);
    // The clock type of a tolv clock buffer (GNX_KELT_WYSIWYG_CLKBUF), 0 to 4,
    // written on every call. A null atom is "kelt_wysiwyg != NULL".
    void process_tolv_clkbuf(GNX_KELT_WYSIWYG* atom);
    // The clock type (auto, local and side clocks 0, global 1, external 3) and
    // enable register mode (1 unless "none") of a pendra-II clock buffer, both
    // written on every call. A null atom is "kelt_wysiwyg != NULL".
    void process_pendraii_clkbuf(GNX_KELT_WYSIWYG* atom);
    // The advanced PLL settings that a user gives as a plain value or as a
    // bit setting of the device (earlier_families/gnx_kelt_wys_obrum.cpp):
    // both given is an internal error, an illegal bit setting posts 14127
    // with 14128 and clears m_result. A null atom is "wys != NULL".
    void process_pll_charge_pump_current(GNX_KELT_WYSIWYG_DVN_PLL* pll);
    void process_pll_loop_filter_c(GNX_KELT_WYSIWYG_DVN_PLL* pll);
    void process_pll_loop_filter_r(GNX_KELT_WYSIWYG_DVN_PLL* pll);

    bool m_result = true;
    HDB_NAMESPACE* m_cap_inst = nullptr;        // not owned
    PLLC_PLL_MANAGER m_pll_manager;
    // By PLL-info index; made on demand and kept until unload, with the
    // result of each one's initialisation.
    std::array<std::unique_ptr<PLLC_PLL_INFO>, NUM_PLL_INFOS> m_pll_infos;
    std::array<bool, NUM_PLL_INFOS> m_pll_info_ready{};
    // The two summary messages pending across atoms (owned; see
    // gnx_kelt_wys_mem_init_summary_msg and gnx_post_proc_param_msg).
    MSG_POST* m_mem_init_summary_msg = nullptr;
    MSG_POST* m_empty_content_summary_msg = nullptr;

private:
    // The steps of process_lcell_comb for the cell the profile describes
    // (the six-input cell, or the tolv cell of visit_tolv_lcell_comb).
    void process_lcell_comb_as(GNX_KELT_WYSIWYG* atom, const GNX_KELT_LCELL_COMB_PROFILE& profile);
    // The input checks of a logic cell whose processing has succeeded so far.
    void check_lcell_inputs(GNX_KELT_WYSIWYG* atom, bool shared, bool extended);
    // The load-port rules of a flip-flop (14042, 14043, 14045), each clearing m_result.
    void check_ff_load_ports(GNX_KELT_WYSIWYG* atom, const std::string& name);
    // The logic modules of types 122 and 136 (the feedback selects for 136).
    void process_logic_module(GNX_KELT_WYSIWYG* atom, bool feedback_selects);
    // Reads the PLL device database into m_pll_manager (internal error when it cannot).
    void read_pll_database();
    // A new info in the slot (freeing the one it replaces), initialised for the query.
    bool create_pll_info(int index, const PLLC_PLL_QUERY& query);
};

// The PLL-info index of a PLL kind: 0, 1, 17 (automatic), 5, 15, 16 for the
// kinds 0, 1, 2, 5, 7, 8; any other is the internal error "Unexpected GNX_WYSIWYG_TYPE".
int gnx_kelt_wys_pll_type_to_info_index(int pll_type);
