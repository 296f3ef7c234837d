#pragma once
// The RTL memories: GNX_KELT_ASYNCHRONOUS_RAM (kind 45) and
// GNX_KELT_SYNCHRONOUS_RAM (kind 46), each one memory before it is mapped to
// device memory blocks. Both have ports A and B with read and write address
// and data widths, byte enables, an optional memory initialization file,
// read-during-write behaviours and exclusivity flags; GNX_KELT_RAM_NODE holds
// what the two share.
//
// The constructor creates every term from the widths, in a fixed order of port
// types (inputs: write data A, write data B, write enables A and B, byte
// enables A and B, write addresses A and B, read addresses A and B, then the
// synchronous RAM's ten single inputs; outputs: data out A, data out B).
// While "zofx_dont_infer_true_dual_port_rams" is on, port B's write data,
// write enable, addresses (and the synchronous RAM's port-B single inputs) are
// tied to GND at construction. Terms are found by port type
// (get_iterm_by_type, get_oterm_by_type).
//
// The sweep simplifies port A only (data bits without fanout, constant data
// bits, constant high address bits) and keeps each port-A width equal to the
// number of its terms; port B keeps its construction widths.

#include "gnx_kelt_gate_common.h"

#include <orvo_netbase/gnx_ram_enums.h>

#include <cstdint>

class MEM_SEGMENT;

// The ten widths of a memory, as the constructors take them.
struct GNX_KELT_RAM_WIDTHS
{
    std::uint32_t read_address;
    std::uint32_t write_address;
    std::uint32_t read_data;
    std::uint32_t write_data;
    std::uint32_t read_address_b;
    std::uint32_t write_address_b;
    std::uint32_t read_data_b;
    std::uint32_t write_data_b;
    std::uint32_t a_byte_enable;
    std::uint32_t b_byte_enable;
};

class GNX_KELT_RAM_NODE : public GNX_KELT_NODE
{
public:
    ~GNX_KELT_RAM_NODE() override;

    GNX_KELT_GATE_IS_NOT_IO
    // The first output term; null when there is none.
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    bool mls_sweep(bool run_silent) override;

    // Each data and address width is no more than the terms of its port (the
    // constructor builds them, the sweep removes a term with its width), and
    // each byte-enable width no more than its terms or the data width: the
    // sweep finds a term for every bit, the copy builds a term for every bit.
    bool widths_fit_terms() const;

    std::uint32_t get_read_address_width() const { return m_read_address_width; }
    std::uint32_t get_write_address_width() const { return m_write_address_width; }
    std::uint32_t get_read_data_width() const { return m_read_data_width; }
    std::uint32_t get_write_data_width() const { return m_write_data_width; }
    std::uint32_t get_read_address_width_b() const { return m_read_address_width_b; }
    std::uint32_t get_write_address_width_b() const { return m_write_address_width_b; }
    std::uint32_t get_read_data_width_b() const { return m_read_data_width_b; }
    std::uint32_t get_write_data_width_b() const { return m_write_data_width_b; }
    // These require the read and the write width to be equal.
    std::uint32_t get_address_width() const;
    std::uint32_t get_data_width() const;
    std::uint32_t get_address_width_b() const;
    std::uint32_t get_data_width_b() const;
    std::uint32_t get_a_byte_enable_width() const { return m_a_byte_enable_width; }
    std::uint32_t get_b_byte_enable_width() const { return m_b_byte_enable_width; }

    std::uint32_t get_actual_read_depth() const { return m_actual_read_depth; }
    std::uint32_t get_actual_write_depth() const { return m_actual_write_depth; }
    void set_actual_read_depth(std::uint32_t depth) { m_actual_read_depth = depth; }
    void set_actual_write_depth(std::uint32_t depth) { m_actual_write_depth = depth; }
    void set_actual_depth(std::uint32_t depth) { m_actual_read_depth = m_actual_write_depth = depth; }
    // Requires the read and the write depth to be equal.
    std::uint32_t get_actual_depth() const;

    const char* get_mif_file() const { return m_mif_file; }
    // Keeps a copy of the text; null clears.
    void set_mif_file(const char* file);

    GNX_RAM_READ_DURING_WRITE_BEHAVIOR get_read_during_write_behavior() const { return m_read_during_write_behavior; }
    void set_read_during_write_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR value) { m_read_during_write_behavior = value; }
    GNX_RAM_READ_DURING_WRITE_BEHAVIOR get_read_b_during_write_b_behavior() const
    {
        return m_read_b_during_write_b_behavior;
    }
    void set_read_b_during_write_b_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR value)
    {
        m_read_b_during_write_b_behavior = value;
    }
    GNX_RAM_READ_DURING_WRITE_BEHAVIOR get_read_a_during_write_b_behavior() const
    {
        return m_read_a_during_write_b_behavior;
    }
    void set_read_a_during_write_b_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR value)
    {
        m_read_a_during_write_b_behavior = value;
    }
    GNX_RAM_READ_DURING_WRITE_BEHAVIOR get_read_b_during_write_a_behavior() const
    {
        return m_read_b_during_write_a_behavior;
    }
    void set_read_b_during_write_a_behavior(GNX_RAM_READ_DURING_WRITE_BEHAVIOR value)
    {
        m_read_b_during_write_a_behavior = value;
    }
    GNX_SUGGESTED_RAM_BLOCK_TYPE get_ram_block_type() const { return m_ram_block_type; }
    void set_ram_block_type(GNX_SUGGESTED_RAM_BLOCK_TYPE value) { m_ram_block_type = value; }
    GNX_RAM_ASYNCHRONOUS_CLEAR_TYPE get_asynchronous_clear_type() const { return m_asynchronous_clear_type; }
    void set_asynchronous_clear_type(GNX_RAM_ASYNCHRONOUS_CLEAR_TYPE value) { m_asynchronous_clear_type = value; }

    bool get_read_a_and_write_a_exclusive() const { return m_read_a_and_write_a_exclusive; }
    void set_read_a_and_write_a_exclusive(bool value) { m_read_a_and_write_a_exclusive = value; }
    bool get_read_b_and_write_b_exclusive() const { return m_read_b_and_write_b_exclusive; }
    void set_read_b_and_write_b_exclusive(bool value) { m_read_b_and_write_b_exclusive = value; }
    bool get_read_a_and_write_b_exclusive() const { return m_read_a_and_write_b_exclusive; }
    void set_read_a_and_write_b_exclusive(bool value) { m_read_a_and_write_b_exclusive = value; }
    bool get_read_b_and_write_a_exclusive() const { return m_read_b_and_write_a_exclusive; }
    void set_read_b_and_write_a_exclusive(bool value) { m_read_b_and_write_a_exclusive = value; }
    bool get_pass_through_inserted() const { return m_pass_through_inserted; }
    void set_pass_through_inserted(bool value) { m_pass_through_inserted = value; }
    bool is_true_dual_port() const { return m_is_true_dual_port; }
    void set_is_true_dual_port(bool value) { m_is_true_dual_port = value; }
    bool has_no_rw_check() const { return m_no_rw_check; }
    void set_no_rw_check(bool value) { m_no_rw_check = value; }
    std::uint32_t get_maximum_depth() const { return m_maximum_depth; }
    void set_maximum_depth(std::uint32_t depth) { m_maximum_depth = depth; }

    // The n-th term (from 0) of the port type in the node's term array,
    // skipping empty slots; null when there are fewer.
    GNX_KELT_ITERM* get_iterm_by_type(DB_INPUT_PORT_TYPE port_enum, unsigned n) const;
    GNX_KELT_OTERM* get_oterm_by_type(DB_OUTPUT_PORT_TYPE port_enum, unsigned n) const;

protected:
    GNX_KELT_RAM_NODE(GNX_KELT_TYPE kind, const char* name, const GNX_KELT_RAM_WIDTHS& widths);
    // For the persistence layer: no terms, every field 0.
    GNX_KELT_RAM_NODE();

    // The node base's clone step, then every field but force-to-zero.
    void initialize_ram_clone(MEM_SEGMENT* segment, GNX_KELT_RAM_NODE* clone, CLONE_TYPE type) const;
    // Every field the synchronous RAM's match compares, but the initialization files.
    bool same_ram_fields(const GNX_KELT_RAM_NODE* other) const;
    // The port-A widths and byte enables, as the clone's constructor takes them.
    GNX_KELT_RAM_WIDTHS clone_widths() const;

    bool has_force_to_zero_bit() const { return m_force_to_zero; }
    void set_force_to_zero_bit(bool value) { m_force_to_zero = value; }
    void set_byte_enable_widths(std::uint32_t a, std::uint32_t b)
    {
        m_a_byte_enable_width = a;
        m_b_byte_enable_width = b;
    }

private:
    // Their serializers store these members.
    friend class GNX_KELT_ASYNCHRONOUS_RAM;
    friend class GNX_KELT_SYNCHRONOUS_RAM;

    void create_input_terms(bool synchronous);
    void create_output_terms();
    void remove_iterm_by_type(DB_INPUT_PORT_TYPE port_enum, unsigned n);

    // Declared in this order.
    GNX_RAM_READ_DURING_WRITE_BEHAVIOR m_read_during_write_behavior;
    GNX_RAM_READ_DURING_WRITE_BEHAVIOR m_read_b_during_write_b_behavior;
    std::uint32_t m_read_address_width;
    std::uint32_t m_write_address_width;
    std::uint32_t m_read_data_width;
    std::uint32_t m_write_data_width;
    std::uint32_t m_read_address_width_b;
    std::uint32_t m_write_address_width_b;
    std::uint32_t m_read_data_width_b;
    std::uint32_t m_write_data_width_b;
    std::uint32_t m_a_byte_enable_width;
    std::uint32_t m_b_byte_enable_width;
    std::uint32_t m_actual_read_depth;
    std::uint32_t m_actual_write_depth;
    char* m_mif_file;
    GNX_RAM_READ_DURING_WRITE_BEHAVIOR m_read_a_during_write_b_behavior;
    GNX_RAM_READ_DURING_WRITE_BEHAVIOR m_read_b_during_write_a_behavior;
    GNX_SUGGESTED_RAM_BLOCK_TYPE m_ram_block_type;
    GNX_RAM_ASYNCHRONOUS_CLEAR_TYPE m_asynchronous_clear_type;
    // One byte: the seven flags from bit 0, and the synchronous RAM's force-to-zero as bit 7.
    std::uint8_t m_read_a_and_write_a_exclusive : 1;
    std::uint8_t m_read_b_and_write_b_exclusive : 1;
    std::uint8_t m_read_a_and_write_b_exclusive : 1;
    std::uint8_t m_read_b_and_write_a_exclusive : 1;
    std::uint8_t m_pass_through_inserted : 1;
    std::uint8_t m_is_true_dual_port : 1;
    std::uint8_t m_no_rw_check : 1;
    std::uint8_t m_force_to_zero : 1;
    std::uint32_t m_maximum_depth;
};

// What the two memory classes share beyond the fields: the constructors'
// width sets, the clone through the 6-width constructor (port B as port A,
// then every field copied) and the port-enumeration internal errors.
template <class SELF>
class GNX_KELT_RAM_CLASS : public GNX_KELT_RAM_NODE
{
public:
    // (address, data).
    GNX_KELT_RAM_CLASS(const char* name, std::uint32_t address, std::uint32_t data)
        : GNX_KELT_RAM_NODE(SELF::KIND, name, {address, address, data, data, address, address, data, data, 0, 0})
    {
    }
    // (address, data, byte enable A, byte enable B).
    GNX_KELT_RAM_CLASS(const char* name, std::uint32_t address, std::uint32_t data, std::uint32_t a_byte_enable,
                       std::uint32_t b_byte_enable)
        : GNX_KELT_RAM_NODE(SELF::KIND, name,
                            {address, address, data, data, address, address, data, data, a_byte_enable,
                             b_byte_enable})
    {
    }
    // (read address, write address, read data, write data, byte enable A,
    // byte enable B); port B as port A.
    GNX_KELT_RAM_CLASS(const char* name, std::uint32_t read_address, std::uint32_t write_address,
                       std::uint32_t read_data, std::uint32_t write_data, std::uint32_t a_byte_enable,
                       std::uint32_t b_byte_enable)
        : GNX_KELT_RAM_NODE(SELF::KIND, name,
                            {read_address, write_address, read_data, write_data, read_address, write_address,
                             read_data, write_data, a_byte_enable, b_byte_enable})
    {
    }
    // All ten widths.
    GNX_KELT_RAM_CLASS(const char* name, std::uint32_t read_address, std::uint32_t write_address,
                       std::uint32_t read_data, std::uint32_t write_data, std::uint32_t read_address_b,
                       std::uint32_t write_address_b, std::uint32_t read_data_b, std::uint32_t write_data_b,
                       std::uint32_t a_byte_enable, std::uint32_t b_byte_enable)
        : GNX_KELT_RAM_NODE(SELF::KIND, name,
                            {read_address, write_address, read_data, write_data, read_address_b, write_address_b,
                             read_data_b, write_data_b, a_byte_enable, b_byte_enable})
    {
    }
    // For the persistence layer: no terms, every field 0.
    GNX_KELT_RAM_CLASS() = default;

    SELF* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(static_cast<const SELF*>(this), segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override
    {
        const GNX_KELT_RAM_WIDTHS w = clone_widths();
        SELF* copy = new SELF(get_string_name(), w.read_address, w.write_address, w.read_data, w.write_data,
                              w.a_byte_enable, w.b_byte_enable);
        initialize_ram_clone(segment, copy, type);
        *clone = copy;
    }
    const void* pdb_this_ptr() const override { return static_cast<const SELF*>(this); }
    DB_INPUT_PORT_TYPE get_input_port_enum(unsigned) const override
    {
        GNX_KELT_INTERNAL_ERROR(SELF::NO_INPUT_PORT_ENUMS);
    }
    DB_OUTPUT_PORT_TYPE get_output_port_enum(unsigned) const override
    {
        GNX_KELT_INTERNAL_ERROR(SELF::NO_OUTPUT_PORT_ENUMS);
    }
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override
    {
        GNX_KELT_NODE::initialize_clone(segment, clone, type);
    }
};

class GNX_KELT_ASYNCHRONOUS_RAM : public GNX_KELT_RAM_CLASS<GNX_KELT_ASYNCHRONOUS_RAM>
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_ASYNCHRONOUS_RAM)
    static constexpr GNX_KELT_TYPE KIND = GNX_KELT_TYPE_ASYNCHRONOUS_RAM;
    static constexpr const char* NO_INPUT_PORT_ENUMS = "No input port enums expected for ASYNC RAMs";
    static constexpr const char* NO_OUTPUT_PORT_ENUMS = "No output port enums expected for ASYNC RAMs";

    using GNX_KELT_RAM_CLASS::GNX_KELT_RAM_CLASS;
    GNX_KELT_ASYNCHRONOUS_RAM() = default;

    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
};

class GNX_KELT_SYNCHRONOUS_RAM : public GNX_KELT_RAM_CLASS<GNX_KELT_SYNCHRONOUS_RAM>
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_SYNCHRONOUS_RAM)
    static constexpr GNX_KELT_TYPE KIND = GNX_KELT_TYPE_SYNCHRONOUS_RAM;
    static constexpr const char* NO_INPUT_PORT_ENUMS = "No input port enums expected for SYNC RAMs";
    static constexpr const char* NO_OUTPUT_PORT_ENUMS = "No output port enums expected for SYNC RAMs";

    using GNX_KELT_RAM_CLASS::GNX_KELT_RAM_CLASS;
    GNX_KELT_SYNCHRONOUS_RAM() = default;

    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // Equal widths, depths, behaviours, flags (force-to-zero aside) and
    // initial contents.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;

    void set_a_byte_enable_width(std::uint32_t width) { set_byte_enable_widths(width, get_b_byte_enable_width()); }
    void set_b_byte_enable_width(std::uint32_t width) { set_byte_enable_widths(get_a_byte_enable_width(), width); }
    bool has_force_to_zero() const { return has_force_to_zero_bit(); }
    void set_force_to_zero(bool value) { set_force_to_zero_bit(value); }

private:
    // Both files exist and hold the same characters, white space aside.
    static bool compare_mif_files(const char* first, const char* second);
};
