#pragma once
// GNX_KELT_RAM_SLICE (kind 6): one bit of an inferred memory. It knows the
// logical memory it belongs to (name, depth, word width), the address range
// and word bit it covers, its initial content (one bit per address) and the
// memory-initialization file that content came from, and a set of RAM mode
// flags.
//
// Inputs: nine named positions (data first), then the write address bits,
// then the read address bits: write address bit k is at 9 + k, read address
// bit k at 9 + write address width + k. One output. The sweep only moves an
// output inversion into the fanouts.

#include "gnx_kelt_gate_common.h"

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_netbase/gnx_ram_flag.h>

#include <cstdint>
#include <string>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

class GNX_KELT_RAM_SLICE : public GNX_KELT_NODE, public GNX_KELT_RAM_SLICE_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_RAM_SLICE)
    // The named positions; their port types are 20, 35, 36, 39, 40, 41, 42,
    // 34 and 46, in position order. What the middle ones mean is the
    // builders' affair.
    enum INPUT_TYPE : unsigned
    {
        DATA_IN = 0,
        CONTROL_1 = 1,
        CONTROL_2 = 2,
        CONTROL_3 = 3,
        CONTROL_4 = 4,
        CONTROL_5 = 5,
        CONTROL_6 = 6,
        CONTROL_7 = 7,
        READ_ENABLE = 8,
    };
    static constexpr unsigned NAMED_INPUT_COUNT = 9;

    // 9 + write width + read width fixed inputs (empty) and one output.
    GNX_KELT_RAM_SLICE(const HDB_INSTANCE_NAME* name, const GNX_RAM_FLAGS& mode, std::uint32_t write_address_width,
                       std::uint32_t read_address_width);
    GNX_KELT_RAM_SLICE(const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth,
                       std::uint32_t logical_width, const GNX_RAM_FLAGS& mode, const HDB_INSTANCE_NAME* name,
                       std::uint32_t write_address_width, std::uint32_t read_address_width,
                       std::uint32_t first_address, std::uint32_t last_address, std::uint32_t bit_number);
    // For the persistence layer: no terms, all 89 mode flags clear.
    GNX_KELT_RAM_SLICE();

    GNX_KELT_RAM_SLICE* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    // Same fixed input count and kind, and equal sizes, widths, modes,
    // addresses, bit and content; the names (logical and file) are not compared.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    // The gate memory slice cannot be reconfigured: always an internal error.
    bool on_reconfig(GNX_RECONFIG_INFO* info) override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_RAM_SLICE_PORT_ORDER)

    // ---- positions -----------------------------------------------------------------
    GNX_KELT_ITERM* get_fanin(INPUT_TYPE position) const { return get_input_term(position); }
    static INPUT_TYPE get_first_iport() { return DATA_IN; }
    static INPUT_TYPE get_last_iport() { return READ_ENABLE; }
    static INPUT_TYPE get_prev_iport(INPUT_TYPE position);
    // Position + 1 up to the last named position (so one past it after it).
    static INPUT_TYPE get_next_iport(INPUT_TYPE position);

    // ---- address inputs (bit index below the width) ------------------------------------
    void set_write_address_term(GNX_KELT_ITERM* iterm, std::uint32_t address_port);
    GNX_KELT_ITERM* get_write_address_term(std::uint32_t address_port) const;
    void set_read_address_term(GNX_KELT_ITERM* iterm, std::uint32_t address_port);
    GNX_KELT_ITERM* get_read_address_term(std::uint32_t address_port) const;

    // ---- fields ------------------------------------------------------------------------
    HDB_INSTANCE_NAME* get_logical_name() const;
    void set_logical_name(const HDB_INSTANCE_NAME* name);
    std::uint32_t get_logical_name_id() const { return m_logical_name_id; }
    std::uint32_t get_logical_depth() const { return m_logical_depth; }
    void set_logical_depth(std::uint32_t depth) { m_logical_depth = depth; }
    std::uint32_t get_logical_width() const { return m_logical_width; }
    void set_logical_width(std::uint32_t width) { m_logical_width = width; }
    std::uint32_t get_write_address_width() const { return m_write_address_width; }
    std::uint32_t get_read_address_width() const { return m_read_address_width; }
    std::uint32_t get_first_address() const { return m_first_address; }
    void set_first_address(std::uint32_t address) { m_first_address = address; }
    std::uint32_t get_last_address() const { return m_last_address; }
    void set_last_address(std::uint32_t address) { m_last_address = address; }
    std::uint32_t get_bit_number() const { return m_bit_number; }
    void set_bit_number(std::uint32_t bit) { m_bit_number = bit; }
    const ZOL_BOOL_VECTOR& get_content() const { return m_content; }
    void set_content(const ZOL_BOOL_VECTOR& content) { m_content = content; }
    std::string get_mif_filename() const { return m_mif_filename; }
    void set_mif_filename(const std::string& file_name) { m_mif_filename = file_name; }

    // The content bit of an address below the last address that the content holds.
    bool get_bit_at_location(std::uint32_t location) const;

    // ---- mode flags (operations between sets need sets of equal size) --------------------
    GNX_RAM_FLAGS get_ram_mode() const { return m_mode; }
    void copy_ram_mode(const GNX_RAM_FLAGS& mode) { m_mode = mode; }
    void set_ram_mode(const GNX_RAM_FLAGS& mode) { m_mode.set(mode); }
    void set_ram_mode(GNX_RAM_FLAG_ENUM flag) { m_mode.set(flag); }
    void clear_ram_mode(const GNX_RAM_FLAGS& mode) { m_mode.clear(mode); }
    void clear_ram_mode(GNX_RAM_FLAG_ENUM flag) { m_mode.clear(flag); }
    // Any flag of the set is set.
    bool ram_mode_is(const GNX_RAM_FLAGS& mode) const { return m_mode.test_any(mode); }
    bool ram_mode_is(GNX_RAM_FLAG_ENUM flag) const { return m_mode.test(flag); }

private:
    // Declared (and stored) in this order.
    std::uint32_t m_logical_name_id;
    std::uint32_t m_logical_depth;
    std::uint32_t m_logical_width;
    std::uint32_t m_write_address_width;
    std::uint32_t m_read_address_width;
    GNX_RAM_FLAGS m_mode;
    std::uint32_t m_first_address;
    std::uint32_t m_last_address;
    std::uint32_t m_bit_number;
    ZOL_BOOL_VECTOR m_content;
    std::string m_mif_filename;
};
