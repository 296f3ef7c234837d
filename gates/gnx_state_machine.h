#pragma once
// GNX_STATE_MACHINE: a finite state machine that synthesis recognised in one
// design unit. It is not a node: it refers to nodes and terms of one netlist
// (its state nodes, its state registers, the terms through which it reads
// inputs and drives outputs, its clock, clock enable and reset) and is owned
// by the hierarchy level of that netlist, which deletes it.
//
// Ownership: the machine owns its name text, its arrays, its code list and
// its info record; it owns none of the nodes and terms it points to, nor its
// hierarchy level. Machines are not copyable: clone() copies one within its
// netlist and cross_clone() into a cloned netlist.
//
// Detaching: store_oterms_as_debug_numbers() replaces the register pointers
// (and, unless only the registers are asked for, the clock, enable and reset
// terms) by the debug numbers of their nodes, so that the nodes may be
// rebuilt; gather_nodes_of_interest() lists the numbers the caller must find
// nodes for, and recover_oterms_from_debug_numbers() attaches the machine to
// those nodes again. A debug number 0 is also "no number" in the stored
// fields; the machine remembers in memory which signals it detached, so a
// signal on the node of debug number 0 comes back too.

#include "gnx_kelt_persist_hooks.h"
#include "gnx_kelt_dff.h"
#include "gnx_kelt_state.h"

#include <orvo_persist/pdb_virtual_object.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class GNX_KELT_HIERARCHY;
class GNX_STATE_MACHINE_INFO;
class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

class GNX_STATE_MACHINE : public PDB_VIRTUAL_OBJECT
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_STATE_MACHINE)
    using CODE = std::vector<std::int32_t>;
    using CODE_LIST = std::list<CODE>;
    using CODE_ITERATOR = CODE_LIST::const_iterator;
    using OTERM_ARRAY = std::vector<GNX_KELT_OTERM*>;
    using ITERM_ARRAY = std::vector<GNX_KELT_ITERM*>;
    using STATE_ARRAY = std::vector<GNX_KELT_STATE*>;
    using REGISTER_ARRAY = std::vector<GNX_KELT_DFF*>;
    using DEBUG_NUMBER_ARRAY = std::vector<std::uint32_t>;
    // Debug number -> node carrying it (null until the caller fills it in).
    using NODE_MAP = std::map<std::uint32_t, GNX_KELT_NODE*>;

    // The name's id (0 without a name); everything else at its default.
    explicit GNX_STATE_MACHINE(const HDB_INSTANCE_NAME* name);
    // For the persistence layer.
    GNX_STATE_MACHINE();
    GNX_STATE_MACHINE(const GNX_STATE_MACHINE&) = delete;
    GNX_STATE_MACHINE& operator=(const GNX_STATE_MACHINE&) = delete;
    ~GNX_STATE_MACHINE() override;

    // ---- persistence (the stored form comes with the persistence services) ----

    // ---- names ---------------------------------------------------------------
    // The name of the id in the level's namespace (when the level uses one),
    // else in the global namespace; null for id 0.
    HDB_INSTANCE_NAME* get_instance_name() const;
    void set_instance_name(const HDB_INSTANCE_NAME* name);
    std::uint32_t get_name_id() const { return m_name_id; }
    const char* get_string_name() const { return m_str_name; }
    // Private copy; null clears; the machine's own text changes nothing.
    void set_string_name(const char* text);
    // The instance name's path, or "No instance name".
    std::string get_string_hpath() const;
    const std::string& get_string_hpath(std::string& buffer) const;

    GNX_KELT_HIERARCHY* get_hierarchy() const { return m_hierarchy; }
    void set_hierarchy(GNX_KELT_HIERARCHY* hierarchy) { m_hierarchy = hierarchy; }

    // ---- terms and nodes (the setters copy the array) ---------------------------
    const OTERM_ARRAY& get_input() const { return m_input; }
    void set_input(const OTERM_ARRAY& input) { m_input = input; }
    const ITERM_ARRAY& get_output() const { return m_output; }
    void set_output(const ITERM_ARRAY& output) { m_output = output; }
    const STATE_ARRAY& get_states() const { return m_states; }
    void set_states(const STATE_ARRAY& states) { m_states = states; }
    const REGISTER_ARRAY& get_registers() const { return m_registers; }
    void set_registers(const REGISTER_ARRAY& registers) { m_registers = registers; }
    bool has_input_terminal(const GNX_KELT_OTERM* oterm) const;
    bool has_output_terminal(const GNX_KELT_ITERM* iterm) const;
    bool has_state(const GNX_KELT_STATE* state) const;

    std::uint32_t get_num_user_bits() const { return m_num_user_bits; }
    void set_num_user_bits(std::uint32_t n) { m_num_user_bits = n; }
    std::uint32_t get_num_states() const { return m_num_states; }
    void set_num_states(std::uint32_t n) { m_num_states = n; }

    // ---- clock, enable, reset ------------------------------------------------------
    GNX_KELT_OTERM* get_clk() const { return m_clk.oterm; }
    GNX_KELT_OTERM* get_clk_en() const { return m_clk_en.oterm; }
    GNX_KELT_OTERM* get_reset() const { return m_reset.oterm; }
    bool clk_is_inverted() const { return m_clk.inverted; }
    bool clk_en_is_inverted() const { return m_clk_en.inverted; }
    bool reset_is_inverted() const { return m_reset.inverted; }
    void set_clk(GNX_KELT_OTERM* oterm, bool inverted) { m_clk.set(oterm, inverted); }
    void set_clk_en(GNX_KELT_OTERM* oterm, bool inverted) { m_clk_en.set(oterm, inverted); }
    void set_reset(GNX_KELT_OTERM* oterm, bool inverted) { m_reset.set(oterm, inverted); }
    // What detaching stored (0 and 0 until then).
    std::uint32_t get_clk_debug_number() const { return m_clk.debug_number; }
    std::uint32_t get_clk_port_id() const { return m_clk.port_id; }
    std::uint32_t get_clk_en_debug_number() const { return m_clk_en.debug_number; }
    std::uint32_t get_clk_en_port_id() const { return m_clk_en.port_id; }
    std::uint32_t get_reset_debug_number() const { return m_reset.debug_number; }
    std::uint32_t get_reset_port_id() const { return m_reset.port_id; }
    const DEBUG_NUMBER_ARRAY& get_registers_debug_numbers() const { return m_registers_debug_numbers; }

    // ---- reset state ---------------------------------------------------------------
    GNX_KELT_STATE* get_reset_state() const { return m_reset_state; }
    void set_reset_state(GNX_KELT_STATE* reset_state);
    std::int32_t get_orig_reset_position_in_seq_encoding() const { return m_orig_reset_position_in_seq_encoding; }
    void set_orig_reset_position_in_seq_encoding(std::int32_t position);

    // ---- codes -----------------------------------------------------------------------
    void set_code_set(const CODE_LIST& codes) { m_code_set = codes; }
    // Appends a copy; equal codes may repeat.
    void insert_code(const CODE& code) { m_code_set.push_back(code); }
    // Removes every code equal to `code`.
    void remove_code(const CODE& code) { m_code_set.remove(code); }
    CODE_ITERATOR begin_code() const { return m_code_set.begin(); }
    CODE_ITERATOR end_code() const { return m_code_set.end(); }

    // ---- flags and the info record ---------------------------------------------------
    bool is_processed() const { return m_is_processed; }
    void set_is_processed() { m_is_processed = true; }
    bool is_implemented_as_safe_state_machine() const { return m_is_implemented_as_safe_state_machine; }
    void set_is_implemented_as_safe_state_machine(bool value) { m_is_implemented_as_safe_state_machine = value; }
    GNX_STATE_MACHINE_INFO* get_state_machine_info() const { return m_info; }
    // The machine owns the record from now on (a previous one is the caller's).
    void set_state_machine_info(GNX_STATE_MACHINE_INFO* info) { m_info = info; }

    // ---- copies ------------------------------------------------------------------------
    // A copy in the same netlist: same name, states, registers, clock, enable,
    // reset, reset state, codes and processed flag. The hierarchy, the term
    // arrays, the detach records, the safe flag and the info are not copied.
    GNX_STATE_MACHINE* clone(MEM_SEGMENT* segment) const;
    // A copy into the netlist cloned from this one, reached through each
    // node's temporary node (its clone). The copy has no instance name; the
    // cloned states are given to it.
    GNX_STATE_MACHINE* cross_clone() const;

    // ---- detach and attach -------------------------------------------------------------
    void store_oterms_as_debug_numbers(bool registers_only);
    void gather_nodes_of_interest(NODE_MAP& nodes) const;
    void recover_oterms_from_debug_numbers(const NODE_MAP& nodes);

    void dump_me() const {}

private:
    // One of clock, enable and reset.
    struct SIGNAL
    {
        GNX_KELT_OTERM* oterm = nullptr;
        bool inverted = false;
        std::uint32_t debug_number = 0;
        std::uint32_t port_id = 0;
        // Not stored: the term was detached and not yet recovered.
        bool detached = false;

        void set(GNX_KELT_OTERM* term, bool invert)
        {
            oterm = term;
            inverted = invert;
        }
        void detach();
        bool wants_node() const { return debug_number != 0 || detached; }
        void recover(const NODE_MAP& nodes);
    };

    void cross_clone_states(GNX_STATE_MACHINE* copy) const;
    void cross_clone_registers(GNX_STATE_MACHINE* copy) const;
    static GNX_KELT_OTERM* cross_clone_output(const GNX_KELT_OTERM* oterm);
    // What clone and cross_clone copy alike, the reset state excepted.
    void copy_common_fields(GNX_STATE_MACHINE* copy) const;

    // Declared (and stored) in this order; the last two are not stored.
    GNX_KELT_HIERARCHY* m_hierarchy = nullptr;
    std::uint32_t m_name_id = 0;
    char* m_str_name = nullptr;
    OTERM_ARRAY m_input;
    ITERM_ARRAY m_output;
    std::uint32_t m_num_user_bits = 0;
    std::uint32_t m_num_states = 0;
    STATE_ARRAY m_states;
    REGISTER_ARRAY m_registers;
    DEBUG_NUMBER_ARRAY m_registers_debug_numbers;
    SIGNAL m_clk;
    SIGNAL m_clk_en;
    SIGNAL m_reset;
    GNX_KELT_STATE* m_reset_state = nullptr;
    std::int32_t m_orig_reset_position_in_seq_encoding = 0;
    CODE_LIST m_code_set;
    bool m_is_implemented_as_safe_state_machine = false;
    bool m_is_processed = false;
    GNX_STATE_MACHINE_INFO* m_info = nullptr;
};
