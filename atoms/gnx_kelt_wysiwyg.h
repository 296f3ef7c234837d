#pragma once
// GNX_KELT_WYSIWYG: the netlist node of one device-family primitive (an
// atom). See gnx_kelt_wys_sys.h for the subsystem as a whole.

#include "gnx_kelt_node.h"
#include "gnx_kelt_wys_types.h"

#include <orvo_devices/dev_family_manager.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_netbase/gnx_wysiwyg_mode.h>

#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <vector>

class GNX_LUTMASK;
struct GNX_SORVANE_INPUT_CLASSES;
class HDB_INSTANCE_NAME;
class HDB_NAMESPACE;
class MEM_SEGMENT;
class MSG_POST;
class ZOL_BOOL_VECTOR;
enum GNX_IO_TYPE : int;
class GNX_KELT_WYSIWYG_DVN_IO;
struct GNX_KELT_WYS_CONVERSION_TABLE;
class GNX_KELT_WYSIWYG_GENERIC;
class GNX_KELT_WYSIWYG_VISITOR;
struct GNX_KELT_WYSIWYG_TEST_ACCESS;

// The caller's list that collects posted atom messages; it owns them.
using GNX_KELT_WYSIWYG_MSG_LIST = std::list<std::unique_ptr<MSG_POST>>;

// Atom classes whose direction is not their mode bits' to say answer false to
// all three questions, so the atom sweep's direction steps never act on them.
#define GNX_KELT_WYS_HAS_NO_DIRECTION                                                                                  \
    bool is_input() const override { return false; }                                                                   \
    bool is_output() const override { return false; }                                                                  \
    bool is_bidir() const override { return false; }

class GNX_KELT_WYSIWYG : public GNX_KELT_NODE
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG)
    using OUTPUT_PORT_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>;
    using INPUT_PORT_SYMBOL = VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE>;

    // Register flags: bit positions in the flag word, first flag lowest.
    enum FLAG_BIT : unsigned
    {
        FLAG_CONVERTED_WYSIWYG = 0,
        FLAG_POWER_UP_HIGH,
        FLAG_POWER_UP_DONT_CARE,
        FLAG_HAS_POWER_UP_SETTING,
        FLAG_PRESERVE,
        FLAG_PRESERVE_SET,
        FLAG_NOT_GATE_PUSH_ALLOWED,
        FLAG_NOT_GATE_PUSH_SET,
        FLAG_MERGE_ALLOWED,
        FLAG_MERGE_SET,
        FLAG_PRUNE_ALLOWED,
        FLAG_PRUNE_SET,
        FLAG_MAX_FANOUT_SET,
        FLAG_ALLOW_ANYTHING,
        FLAG_ALLOW_ANYTHING_SET,
        FLAG_COMPATIBILITY_CHECKED,
    };

    // As the persistence layer makes atoms: type 0, no terms, no block sizes.
    GNX_KELT_WYSIWYG();
    // An atom of a current type with that type's node kind and ordered ports.
    GNX_KELT_WYSIWYG(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_WYSIWYG(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned short extra_inputs,
                     unsigned short extra_outputs);
    ~GNX_KELT_WYSIWYG() override;

    // ---- node operations ------------------------------------------------------
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    bool is_input() const override { return mode_is_set(GNX_WYSIWYG_INPUT); }
    bool is_output() const override { return mode_is_set(GNX_WYSIWYG_OUTPUT); }
    bool is_bidir() const override { return mode_is_set(GNX_WYSIWYG_BIDIR); }
    bool is_wysiwyg() const override { return true; }
    bool is_tappable(const GNX_KELT_OTERM* oterm) const override;
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool quiet) override;
    unsigned get_input_port_number(DB_INPUT_PORT_TYPE port) const override;
    unsigned get_output_port_number(DB_OUTPUT_PORT_TYPE port) const override;
    DB_INPUT_PORT_TYPE get_input_port_enum(unsigned index) const override;
    DB_OUTPUT_PORT_TYPE get_output_port_enum(unsigned index) const override;
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    using GNX_KELT_NODE::initialize_clone;
    // The node's copy, then every atom field (type, LUT mask, mode, block
    // sizes, flags, sweep-level bits).
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG* clone, CLONE_TYPE type) const;

    // ---- operations added by the atom -----------------------------------------
    virtual GNX_KELT_WYSIWYG_GENERIC* cast_to_wysiwyg_generic() { return nullptr; }
    virtual const GNX_KELT_WYSIWYG_GENERIC* cast_to_wysiwyg_generic() const { return nullptr; }
    // Variable-width ports, from the vocabulary's port map of the type.
    virtual bool is_variable_input_port(const INPUT_PORT_SYMBOL& port) const;
    virtual bool is_variable_input_port(DB_INPUT_PORT_TYPE port) const;
    virtual int get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const;
    virtual int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const;
    virtual void create_variable_output_terms();

    // ---- type -------------------------------------------------------------------
    GNX_WYSIWYG_TYPE get_wysiwyg_type() const { return m_wysiwyg_type; }
    void set_wysiwyg_type(GNX_WYSIWYG_TYPE type) { m_wysiwyg_type = type; }
    // Types from 10000: such atoms exist only as loaded objects. The public
    // entries that would dispatch them refuse them, and they have no
    // preferred output unless their class or type names one.
    bool is_earlier_family_type() const { return std::int16_t(m_wysiwyg_type) >= 10000; }
#define GNX_KELT_WYS_DECLARE_PREDICATE(WORD)                                                                           \
    bool is_##WORD() const { return gnx_kelt_wys_is_##WORD(m_wysiwyg_type); }
    GNX_KELT_WYS_PREDICATE_LIST(GNX_KELT_WYS_DECLARE_PREDICATE)
#undef GNX_KELT_WYS_DECLARE_PREDICATE

    // Dispatches to the visitor's operation of this atom's type; a type
    // outside the current types is the internal error "Unsupported WYSIWYG!".
    void accept_wysiwyg_visitor(GNX_KELT_WYSIWYG_VISITOR* visitor);

    // ---- LUT mask, mode, block sizes --------------------------------------------
    std::uint64_t get_lut_mask() const { return m_lut_mask; }
    void set_lut_mask(std::uint64_t mask);
    const GNX_WYSIWYG_MODE& get_mode() const { return m_mode; }
    void set_mode(std::uint32_t bit) { m_mode.set(bit); }
    void clear_mode(std::uint32_t bit) { m_mode.clear(bit); }
    void clear_all_mode() { m_mode.reset(); }
    void replace_mode(const GNX_WYSIWYG_MODE& mode) { m_mode = mode; }
    bool mode_is_set(std::uint32_t bit) const { return m_mode.test(bit); }
    int get_unordered_block_size(int block_index) const;
    void set_unordered_block_size(int block_index, int size);
    const std::vector<std::int32_t>& get_unordered_block_sizes() const { return m_unordered_block_sizes; }
    void set_unordered_block_sizes(std::vector<std::int32_t> sizes) { m_unordered_block_sizes = std::move(sizes); }

    // ---- flags ------------------------------------------------------------------
    bool is_converted_wysiwyg() const { return flag(FLAG_CONVERTED_WYSIWYG); }
    void set_converted_wysiwyg(bool value) { set_flag(FLAG_CONVERTED_WYSIWYG, value); }
    bool power_up_high() const { return flag(FLAG_POWER_UP_HIGH); }
    void set_power_up_high(bool value);
    bool power_up_dc() const { return flag(FLAG_POWER_UP_DONT_CARE); }
    void set_power_up_dc(bool value);
    bool has_power_up_setting() const { return flag(FLAG_HAS_POWER_UP_SETTING); }
    void set_has_power_up_setting(bool value) { set_flag(FLAG_HAS_POWER_UP_SETTING, value); }
    void set_preserve(bool value) { set_pair(FLAG_PRESERVE, FLAG_PRESERVE_SET, value); }
    void set_merge_allowed(bool value) { set_pair(FLAG_MERGE_ALLOWED, FLAG_MERGE_SET, value); }
    void set_prune_allowed(bool value) { set_pair(FLAG_PRUNE_ALLOWED, FLAG_PRUNE_SET, value); }
    void set_not_gate_push_allowed(bool value) { set_pair(FLAG_NOT_GATE_PUSH_ALLOWED, FLAG_NOT_GATE_PUSH_SET, value); }
    void set_allow_anything(bool value) { set_pair(FLAG_ALLOW_ANYTHING, FLAG_ALLOW_ANYTHING_SET, value); }
    bool max_fanout_set() const { return flag(FLAG_MAX_FANOUT_SET); }
    void set_max_fanout_set(bool value) { set_flag(FLAG_MAX_FANOUT_SET, value); }
    bool compatibility_checked() const { return flag(FLAG_COMPATIBILITY_CHECKED); }
    void set_compatibility_checked(bool value) { set_flag(FLAG_COMPATIBILITY_CHECKED, value); }

    // Register options, derived from the assignments on first query (while
    // the option's _set bit is clear). preserve() is true while unknown.
    bool preserve();
    bool merge_allowed();
    bool prune_allowed();
    bool not_gate_push_allowed();

    // The raw flag word and single bits, without derivation (persistence,
    // the derivation itself and the flag copies read these).
    std::uint16_t get_flag_word() const { return m_flag_word; }
    void set_flag_word(std::uint16_t word) { m_flag_word = word; }
    bool flag(FLAG_BIT bit) const { return (m_flag_word >> bit) & 1u; }
    void set_flag(FLAG_BIT bit, bool value)
    {
        if (value)
            m_flag_word = std::uint16_t(m_flag_word | (1u << bit));
        else
            m_flag_word = std::uint16_t(m_flag_word & ~(1u << bit));
    }

    // ---- sweep level (not stored) -------------------------------------------------
    // Level 0 .. 3; any other is the internal error "Unexpected sweep level".
    void set_sweep_level(unsigned level);
    // Internal error "m_sweep_level_checked" before a level was set.
    unsigned get_sweep_level() const;
    bool sweep_level_checked() const { return m_sweep_bits & 1u; }
    void clear_sweep_level_checked() { m_sweep_bits = 0; }
    std::uint8_t get_sweep_level_bits() const { return m_sweep_bits; }

    // ---- terminals by port --------------------------------------------------------
    // The index-th (from 0) input of that port type, skipping empty slots; null when fewer.
    GNX_KELT_ITERM* get_iterm_by_type(DB_INPUT_PORT_TYPE port, unsigned short index) const;
    GNX_KELT_OTERM* get_oterm_by_type(DB_OUTPUT_PORT_TYPE port, unsigned short index) const;
    GNX_KELT_OTERM* get_oterm_by_type(const OUTPUT_PORT_SYMBOL& port, unsigned short index) const;

    // ---- moving connections to another atom (gnx_kelt_wys_transfer.h) ---------------
    // The source input's connection (driver with its inversion, or constant)
    // moves to the destination input, which is disconnected first when
    // connected; the source is left floating (or unconnected when constant).
    // Nothing happens when either term is missing, the source is not
    // connected, or both are one term.
    static void transfer_input_connection(GNX_KELT_WYSIWYG* dest_wys, DB_INPUT_PORT_TYPE dest_type,
                                          unsigned short dest_index, GNX_KELT_WYSIWYG* src_wys,
                                          DB_INPUT_PORT_TYPE src_type, unsigned short src_index);
    // The source output's fan-outs move to the end of the destination's,
    // which takes the source's inversion and name text. Nothing happens when
    // either term is missing, the source has no fan-out, or both are one term.
    static void transfer_output_connection(GNX_KELT_WYSIWYG* dest_wys, DB_OUTPUT_PORT_TYPE dest_type,
                                           unsigned short dest_index, GNX_KELT_WYSIWYG* src_wys,
                                           DB_OUTPUT_PORT_TYPE src_type, unsigned short src_index);
    // Gives the new atom its input terms and output port types, then moves
    // every connection of the old atom to it, matching terms by port type and index.
    static void transfer_connection_from_src_wys(GNX_KELT_WYSIWYG* new_wys, GNX_KELT_WYSIWYG* old_wys);

    // ---- through the caller's atom interface ----------------------------------------
    bool is_peripheral() const;
    static bool is_peripheral(GNX_WYSIWYG_TYPE type);

    // ---- messages ---------------------------------------------------------------------
    // Installs (null: removes) the caller's list that collects posted messages.
    static void setup_wysiwyg_message_vector(GNX_KELT_WYSIWYG_MSG_LIST* list);
    static GNX_KELT_WYSIWYG_MSG_LIST* get_wysiwyg_message_vector() { return s_msg_list; }
    // Posts *msg, then hands it to the installed list (or deletes it); *msg becomes null.
    static void post_msg(MSG_POST** msg);
    static void enter_true_wysiwyg_mode() { s_use_true_wys_flow = 1; }
    static int use_true_wysiwyg_flow() { return s_use_true_wys_flow; }

    // ---- registers ----------------------------------------------------------------------
    // Takes over the register flags of the register `other` replaces (a D
    // flip-flop or a flip-flop atom); this atom must be a flip-flop type.
    void copy_flags_from_other_ff(GNX_KELT_NODE* other);

    // Reads an I/O atom's OPERATION_MODE: *io_type becomes 0 (input), 1
    // (output) or 2 (bidirectional) and the result is true; a missing or
    // illegal value is an error message and false.
    bool is_padio_op_mode_legal(GNX_IO_TYPE* io_type);

    // Converting to another device family is not done through the atom: null.
    GNX_KELT_WYSIWYG* convert_wysiwyg(DEV_FAMILY_ENUM family, HDB_NAMESPACE* name_space);

    // ---- sweeps of other parts of the library (see gnx_kelt_wys_sys.h) ------------------
    bool sweep_ff(unsigned level, bool newer_style, bool quiet);
    unsigned compute_lcell_sweep_level();
    // False when the preferred output's instance name is missing or sets
    // option 411 to false.
    bool allows_redundant_cell_removal();
    bool sweep_share_chain_lcell_comb();
    // Steps of the six-input logic cell's LUT-mask sweep (atom_checks/). A step
    // given `stopped` sets it when it met a condition only an unchecked netlist
    // breaks; it then changed nothing.
    bool propagate_stuck_cout_shareout(bool* stopped = nullptr);
    bool drop_unused_mask_quads(bool comb_used, bool arith_used, bool share_used);
    bool drop_quads_for_stuck_ef(bool comb_used, bool arith_used, bool share_used);
    bool drop_invisible_inputs(bool comb_used, bool arith_used);
    bool absorb_iterm_values_in_quads(bool comb_used, bool arith_used, bool share_used);
    bool clip_independent_abcd();
    bool sweep_vanilla_arith_lcell(bool* stopped = nullptr);
    bool sweep_vanilla_comb_lcell();
    bool sweep_vanilla_shared_lcell(bool* stopped = nullptr);
    bool exchange_c_and_g_inputs(bool comb_used, bool arith_used, bool share_used, bool* stopped = nullptr);
    bool sweep_extended_lut_lcell(bool* stopped = nullptr);
    // Reports (error 19810) each of the first `count` data inputs the mask needs
    // but that is not connected; false, with a debug line, when a connected input
    // is not needed, constant or inverted, or one at or past `count` is connected.
    bool check_lutmask_dependencies(const GNX_LUTMASK& lutmask, unsigned count);

    // ---- port tests of the earlier families' checks (earlier_families/gnx_kelt_wys_legality_util.cpp) ----
    // True when the term of `port` at `index` counts as connected (its own
    // connected bit, or an atom-side term the atom interface reports
    // connected). Otherwise posts 14013 with the display name, the port name
    // (with "[index]" when `with_index`) and `reason`, and answers false.
    bool check_input_port_must_be_connected(const char* reason, DB_INPUT_PORT_TYPE port, unsigned short index,
                                            bool with_index);
    // An input that must stay unconnected: a constant tie is floated (true,
    // no message); a driven input, or one connected on the atom side only,
    // posts 14012 with the display name, the port name and `reason` (false).
    // A missing or unconnected term passes.
    bool check_input_port_cannot_be_connected(const char* reason, DB_INPUT_PORT_TYPE port, unsigned short index);
    // The output term of `port` at index 0 must have no fanout, else 14012.
    bool check_output_port_cannot_be_connected(const char* reason, DB_OUTPUT_PORT_TYPE port);
    // The output term of port 341 at index 0 must have a fanout, else 14013
    // with an empty reason.
    bool check_required_output_port_connected();
    // Every offset set in `*used` must be connected on `port`: each one that
    // is not gets its debug line and 14262. A null vector is the internal
    // error "used != 0".
    bool check_used_offsets_connected(DB_INPUT_PORT_TYPE port, const ZOL_BOOL_VECTOR* used);
    bool sweep_eight_input_lcell_comb();
    // Steps of the eight-input logic cell's LUT-mask sweep (atom_checks/); the
    // steps given `stopped` set it as the six-input cell's steps do.
    bool sweep_sorvane_stuck_cout(GNX_KELT_OTERM* cout_oterm, bool cout_used, bool* stopped = nullptr);
    bool sweep_sorvane_single_bit_arith(GNX_KELT_OTERM* comb_oterm, GNX_KELT_OTERM* sum_oterm, bool sum_used,
                                        bool cout_used);
    bool sweep_sorvane_extended_mode(bool* stopped = nullptr);
    bool sweep_sorvane_quads(bool arith_used, bool extended);
    bool sweep_sorvane_halves(bool arith_used, bool extended);
    bool sweep_sorvane_unused_inputs(bool arith_used, bool extended);
    bool sweep_sorvane_vanilla_comb(unsigned level, bool* stopped = nullptr);
    bool sweep_sorvane_vanilla_arith(bool* stopped = nullptr);
    // Classifies data inputs A to H for leaving extended mode; the number of
    // distinct signals (slots).
    unsigned classify_sorvane_inputs(GNX_SORVANE_INPUT_CLASSES& classes) const;
    bool sweep_logic_module();
    bool clip_split_lut_lcell_comb();

    // Node kind of atoms of a type (any value; never fails).
    static GNX_KELT_TYPE get_node_kind_of_type(GNX_WYSIWYG_TYPE type);

private:
    friend struct GNX_KELT_WYSIWYG_TEST_ACCESS;
    // The conversion tests' access to the conversions' private members.
    friend struct GNX_KELT_WYSIWYG_CONVERSION_TEST_ACCESS;
    struct SHAPE
    {
        GNX_KELT_TYPE kind;
        unsigned inputs;
        unsigned outputs;
    };

    GNX_KELT_WYSIWYG(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, const SHAPE& shape);
    static SHAPE shape_of(GNX_WYSIWYG_TYPE type, unsigned extra_inputs, unsigned extra_outputs);
    // Ordered-port counts a type is constructed with; internal error
    // "Unrecognized wysiwyg type." for a type without counts.
    static unsigned get_input_number(GNX_WYSIWYG_TYPE type);
    static unsigned get_output_number(GNX_WYSIWYG_TYPE type);

    void set_pair(FLAG_BIT value_bit, FLAG_BIT set_bit, bool value)
    {
        set_flag(value_bit, value);
        set_flag(set_bit, true);
    }
    GNX_KELT_OTERM* first_existing_oterm(std::initializer_list<int> ports) const;

    // ---- I/O conversions between device families (earlier_families/gnx_kelt_wys_convert_io.cpp) ----
    // This I/O atom as a new plain atom of `type`, term by term; null (nothing
    // changed or reported) when the I/O is refused: it is used for DQS, its
    // delay-control input is driven, its mode is tappable (bits 63 to 65) or
    // its undelayed DQS output has fanout. An atom that is not an I/O atom is
    // refused too, with a debug line. DDIO data and delay-control inputs
    // without a place are deleted (a driven one with a debug line); DDIO and
    // undelayed DQS outputs without a place stay here with their fanouts.
    // Mode bits 0 to 191 are copied; the converted flag stays clear.
    GNX_KELT_WYSIWYG* convert_dvn_io_wysiwyg_to_io(GNX_WYSIWYG_TYPE type);
    // A new I/O atom of `type` holding every connection of this atom and its
    // whole mode, the converted flag set. The obrum form refuses a port or
    // group instance name (internal error).
    GNX_KELT_WYSIWYG_DVN_IO* convert_wexfold_io_wysiwyg_to_dvn(GNX_WYSIWYG_TYPE type);
    GNX_KELT_WYSIWYG_DVN_IO* convert_dvn_io_wysiwyg_to_obrum(GNX_WYSIWYG_TYPE type);
    // The dvn I/O atom as a new I/O atom of `type` with its DQS settings
    // (earlier_families/gnx_kelt_wys_convert_feldric.cpp).
    GNX_KELT_WYSIWYG_DVN_IO* convert_dvn_io_wysiwyg_to_feldric(GNX_WYSIWYG_TYPE type);

    // ---- Conversions to another earlier family (earlier_families/gnx_kelt_wys_convert_families.cpp) ----
    // This atom as the matching atom of the target family, or null: not
    // convertible, refused, or a check failed. `cap_inst` is handed to the
    // parameter processing. This atom is never deleted; the new one is not
    // added to any netlist.
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_obrum(HDB_NAMESPACE* cap_inst);
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_kpz(HDB_NAMESPACE* cap_inst);
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_lusket(HDB_NAMESPACE* cap_inst);
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_jvw(HDB_NAMESPACE* cap_inst);
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_feldric(HDB_NAMESPACE* cap_inst);
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_calder(HDB_NAMESPACE* cap_inst);
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_pendraii(HDB_NAMESPACE* cap_inst);
    // No type converts to these families: null for every atom.
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_wexfold(HDB_NAMESPACE* cap_inst);
    GNX_KELT_WYSIWYG* convert_wysiwyg_to_dvn(HDB_NAMESPACE* cap_inst);
    // The frame the conversions above share: `old_wys` converted by the
    // table's row for its type (earlier_families/gnx_kelt_wys_convert_frame.cpp).
    static GNX_KELT_WYSIWYG* convert_wysiwyg_by_table(GNX_KELT_WYSIWYG* old_wys,
                                                      const GNX_KELT_WYS_CONVERSION_TABLE& table,
                                                      HDB_NAMESPACE* cap_inst);

    static GNX_KELT_WYSIWYG_MSG_LIST* s_msg_list;
    static int s_use_true_wys_flow;

    // The small fields together, in one word (an atom of a million-cell design
    // is the bulk of its memory).
    std::uint64_t m_lut_mask = 0;
    GNX_WYSIWYG_MODE m_mode;
    std::vector<std::int32_t> m_unordered_block_sizes;
    std::uint16_t m_flag_word = 0;
    // Bit 0: a level was recorded; bits 1, 2, 3: levels 1, 2, 3 (none: level 0).
    std::uint8_t m_sweep_bits = 0;
    GNX_WYSIWYG_TYPE m_wysiwyg_type = GNX_WYSIWYG_TYPE(0);
};

// The atom behind a node: null unless the node is an atom AND of the atom
// class, so no node is cast on its kind alone.
inline GNX_KELT_WYSIWYG* gnx_kelt_node_as_atom(GNX_KELT_NODE* node)
{
    return (node != nullptr && node->is_wysiwyg()) ? dynamic_cast<GNX_KELT_WYSIWYG*>(node) : nullptr;
}
inline const GNX_KELT_WYSIWYG* gnx_kelt_node_as_atom(const GNX_KELT_NODE* node)
{
    return (node != nullptr && node->is_wysiwyg()) ? dynamic_cast<const GNX_KELT_WYSIWYG*>(node) : nullptr;
}
