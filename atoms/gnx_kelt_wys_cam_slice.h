#pragma once
// GNX_KELT_WYSIWYG_CAM_SLICE: one slice of a content-addressable memory. It
// records the logical memory (by instance-name id, looked up without a
// namespace), that memory's shape, the slice's addresses and bit, its 32 CAM
// mode bits, its content (row r is address first + r, cell l of a row is
// literal l, 16 bits each) and the memory files it came from; on_reconfig
// reloads the content when the first file changes. The parameter
// constructor gives it `match_out_width` match outputs (port 12), which
// get_output_port_width reports; every other port is one output wide. Not
// tied to one atom type: callers construct it.

#include "gnx_kelt_wys_directionless.h"

#include <cstdint>
#include <string>
#include <vector>

class GNX_KELT_WYSIWYG_CAM_SLICE : public GNX_KELT_WYSIWYG_DIRECTIONLESS<GNX_KELT_WYSIWYG_CAM_SLICE>
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_CAM_SLICE)
    using CONTENT = std::vector<std::vector<std::uint16_t>>;

    // Every field 0, no content, no match outputs.
    GNX_KELT_WYSIWYG_CAM_SLICE();
    GNX_KELT_WYSIWYG_CAM_SLICE(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_WYSIWYG_CAM_SLICE(const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth,
                               std::uint32_t logical_width, std::uint32_t cam_mode, HDB_INSTANCE_NAME* name,
                               std::uint32_t write_address_width, std::uint32_t literal_width,
                               std::uint32_t match_out_width, std::uint32_t first_address,
                               std::uint32_t last_address, std::uint32_t bit_number, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_CAM_SLICE() override;

    // ---- node operations -------------------------------------------------------------
    // Built by the parameter constructor (with its match outputs), then the
    // content and both file names.
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // The atom's comparison, then every field but the logical name and the files.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    bool on_reconfig(GNX_RECONFIG_INFO* info) override;
    // A symbol naming no output port type is the internal error "this->is_initialized()".
    int get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const override;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;

    // ---- fields ---------------------------------------------------------------------
    std::uint32_t get_logical_name_id() const { return m_logical_name_id; }
    std::uint32_t get_logical_depth() const { return m_logical_depth; }
    void set_logical_depth(std::uint32_t value) { m_logical_depth = value; }
    std::uint32_t get_logical_width() const { return m_logical_width; }
    void set_logical_width(std::uint32_t value) { m_logical_width = value; }
    std::uint32_t get_write_address_width() const { return m_write_address_width; }
    std::uint32_t get_literal_width() const { return m_literal_width; }
    std::uint32_t get_match_out_width() const { return m_match_out_width; }
    std::uint32_t get_first_address() const { return m_first_address; }
    void set_first_address(std::uint32_t value) { m_first_address = value; }
    std::uint32_t get_last_address() const { return m_last_address; }
    void set_last_address(std::uint32_t value) { m_last_address = value; }
    std::uint32_t get_bit_number() const { return m_bit_number; }
    void set_bit_number(std::uint32_t value) { m_bit_number = value; }
    std::string get_mif_filename() const { return m_mif_filename; }
    void set_mif_filename(const std::string& name) { m_mif_filename = name; }
    std::string get_mifx_filename() const { return m_mifx_filename; }
    void set_mifx_filename(const std::string& name) { m_mifx_filename = name; }
    const CONTENT& get_content() const { return m_content; }
    void set_content(const CONTENT& content) { m_content = content; }

    // The cell `location` of the row at `address` (0 is the first address).
    // Internal errors: "address < (m_last_address - m_first_address + 1)" for
    // a row outside the slice (one whose last address is below its first has
    // none), "location < m_literal_width" beyond the literal width, and
    // "address < m_content.size()" / "location < m_content[address].size()"
    // beyond a shorter content.
    std::uint16_t get_bit_at_location(std::uint32_t address, std::uint32_t location) const;

    // ---- CAM mode -----------------------------------------------------------------------
    std::uint32_t get_cam_mode() const { return m_mode; }
    void set_cam_mode(std::uint32_t bits) { m_mode |= bits; }
    void clear_cam_mode(std::uint32_t bits) { m_mode &= ~bits; }
    bool cam_mode_is(std::uint32_t bits) const { return (m_mode & bits) != 0; }
    void copy_cam_mode(std::uint32_t mode) { m_mode = mode; }

    // ---- logical memory -------------------------------------------------------------------
    HDB_INSTANCE_NAME* get_logical_name() const;
    // Its short path; internal error "iname != 0" when the id names nothing.
    const std::string& get_logical_name_str(std::string& buffer) const;
    void set_logical_name(const HDB_INSTANCE_NAME* name);

private:
    // Stores the values; the match-out width and the outputs stay as they are.
    void set_parameter(const HDB_INSTANCE_NAME* logical_name, std::uint32_t logical_depth,
                       std::uint32_t logical_width, std::uint32_t cam_mode, std::uint32_t write_address_width,
                       std::uint32_t literal_width, std::uint32_t unused, std::uint32_t first_address,
                       std::uint32_t last_address, std::uint32_t bit_number);

    std::uint32_t m_logical_name_id = 0;
    std::uint32_t m_logical_depth = 0;
    std::uint32_t m_logical_width = 0;
    std::uint32_t m_write_address_width = 0;
    std::uint32_t m_literal_width = 0;
    std::uint32_t m_match_out_width = 0;
    std::uint32_t m_mode = 0;
    std::uint32_t m_first_address = 0;
    std::uint32_t m_last_address = 0;
    std::uint32_t m_bit_number = 0;
    std::string m_mif_filename;
    std::string m_mifx_filename;
    CONTENT m_content;
};
