#pragma once
// GNX_KELT_WYSIWYG_RAM_SLICE: one data bit of a logical RAM over a range of
// its addresses. It records the logical RAM (by instance-name id, looked up
// in the node's namespace), that RAM's shape, the slice's addresses and bit,
// its RAM flags, and its content (bit i is address first + i) with the
// memory file it came from; on_reconfig reloads the content when that file
// changes. Not tied to one atom type: callers construct it.

#include "gnx_kelt_wys_directionless.h"

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_containers/zol_enum_flag.h>
#include <orvo_netbase/gnx_ram_flag.h>

#include <cstdint>
#include <string>

class GNX_KELT_WYSIWYG_RAM_SLICE : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_RAM_SLICE>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_RAM_SLICE)
    using RAM_MODE = GNX_RAM_FLAGS;

    // Every field 0, no flag set, no content.
    GNX_KELT_WYSIWYG_RAM_SLICE();
    GNX_KELT_WYSIWYG_RAM_SLICE(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_WYSIWYG_RAM_SLICE(const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth,
                               std::uint32_t logical_width, RAM_MODE mode, HDB_INSTANCE_NAME* name,
                               std::uint32_t write_address_width, std::uint32_t read_address_width,
                               std::uint32_t first_address, std::uint32_t last_address, std::uint32_t bit_number,
                               GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_RAM_SLICE() override;

    // ---- node operations -------------------------------------------------------------
    // The copy is built by the parameter constructor (so its logical name is
    // the one this slice's id names in the node's namespace), then takes the
    // content and the memory file.
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // The atom's comparison, then every field but the logical name and the file.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    bool on_reconfig(GNX_RECONFIG_INFO* info) override;

    // ---- fields ---------------------------------------------------------------------
    std::uint32_t get_logical_name_id() const { return m_logical_name_id; }
    std::uint32_t get_logical_depth() const { return m_logical_depth; }
    void set_logical_depth(std::uint32_t value) { m_logical_depth = value; }
    std::uint32_t get_logical_width() const { return m_logical_width; }
    void set_logical_width(std::uint32_t value) { m_logical_width = value; }
    std::uint32_t get_write_address_width() const { return m_write_address_width; }
    std::uint32_t get_read_address_width() const { return m_read_address_width; }
    std::uint32_t get_first_address() const { return m_first_address; }
    void set_first_address(std::uint32_t value) { m_first_address = value; }
    std::uint32_t get_last_address() const { return m_last_address; }
    void set_last_address(std::uint32_t value) { m_last_address = value; }
    std::uint32_t get_bit_number() const { return m_bit_number; }
    void set_bit_number(std::uint32_t value) { m_bit_number = value; }
    std::string get_mif_filename() const { return m_mif_filename; }
    void set_mif_filename(const std::string& name) { m_mif_filename = name; }
    const ZOL_BOOL_VECTOR& get_content() const { return m_content; }
    void set_content(const ZOL_BOOL_VECTOR& content) { m_content = content; }

    // The content bit of a location of the slice (0 is the first address).
    // Internal error "location < (m_last_address - m_first_address + 1)"
    // outside the slice (a slice whose last address is below its first holds
    // none), and "location < m_content.size()" beyond a shorter content.
    bool get_bit_at_location(std::uint32_t location) const;

    // ---- logical RAM -------------------------------------------------------------------
    HDB_INSTANCE_NAME* get_logical_name() const;
    // Its short path; internal error "iname != 0" when the id names nothing.
    const std::string& get_logical_name_str(std::string& buffer) const;
    void set_logical_name(const HDB_INSTANCE_NAME* name);

    // ---- RAM flags (sets of another size: internal error "size() == rhs.size()") ----------
    RAM_MODE get_ram_mode() const { return m_mode; }
    bool ram_mode_is(const RAM_MODE& flags) const { return m_mode.test_any(flags); }
    bool ram_mode_is(GNX_RAM_FLAG_ENUM flag) const { return m_mode.test(flag); }
    void set_ram_mode(const RAM_MODE& flags) { m_mode.set(flags); }
    void set_ram_mode(GNX_RAM_FLAG_ENUM flag) { m_mode.set(flag); }
    void clear_ram_mode(const RAM_MODE& flags) { m_mode.clear(flags); }
    void clear_ram_mode(GNX_RAM_FLAG_ENUM flag) { m_mode.clear(flag); }
    void copy_ram_mode(const RAM_MODE& flags) { m_mode = flags; }

private:
    void set_parameter(const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth,
                       std::uint32_t logical_width, RAM_MODE mode, std::uint32_t write_address_width,
                       std::uint32_t read_address_width, std::uint32_t first_address, std::uint32_t last_address,
                       std::uint32_t bit_number);

    std::uint32_t m_logical_name_id = 0;
    std::uint32_t m_logical_depth = 0;
    std::uint32_t m_logical_width = 0;
    std::uint32_t m_write_address_width = 0;
    std::uint32_t m_read_address_width = 0;
    RAM_MODE m_mode;
    std::uint32_t m_first_address = 0;
    std::uint32_t m_last_address = 0;
    std::uint32_t m_bit_number = 0;
    std::string m_mif_filename;
    ZOL_BOOL_VECTOR m_content;
};
