#pragma once
// GNX_KELT_WYSIWYG_UNVM: the user flash memory, with its initialization
// files, timing values, address ranges, flags and content. It reloads its
// content from its initialization file when a reconfiguration names that
// file (on_reconfig).

#include "gnx_kelt_wysiwyg.h"

#include <orvo_containers/zol_bool_vector.h>

#include <cstdint>
#include <string>

class GNX_KELT_WYSIWYG_UNVM : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_UNVM)
    // For the persistence layer: every field 0 or empty.
    GNX_KELT_WYSIWYG_UNVM();
    // Address width 7, data width 16, the rest 0 or empty.
    GNX_KELT_WYSIWYG_UNVM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_WYSIWYG_UNVM(HDB_INSTANCE_NAME* name, std::uint32_t address_width, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_UNVM() override;

    GNX_KELT_WYSIWYG_UNVM* cast_to_wysiwyg_unvm() { return this; }
    const GNX_KELT_WYSIWYG_UNVM* cast_to_wysiwyg_unvm() const { return this; }

    // Every field is copied, the erase and program times too.
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // The atom base's comparison, the address width and the content.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    // When the record names this memory's initialization file: reloads the
    // UFM address range's words (L + 1 of them, L = maximum - minimum UFM
    // address; an empty range is the whole address space) and answers
    // whether the load succeeded. Another file: the record's usage becomes
    // "not used by the node" and the answer false. A maximum below the
    // minimum is an internal error.
    bool on_reconfig(GNX_RECONFIG_INFO* info) override;

    std::string get_init_filename() const { return m_init_filename; }
    void set_init_filename(std::string name) { m_init_filename = std::move(name); }
    std::uint32_t get_kitfunction_erase_time() const { return m_kitfunction_erase_time; }
    void set_kitfunction_erase_time(std::uint32_t value) { m_kitfunction_erase_time = value; }
    std::uint32_t get_kitfunction_program_time() const { return m_kitfunction_program_time; }
    void set_kitfunction_program_time(std::uint32_t value) { m_kitfunction_program_time = value; }
    std::uint32_t get_address_width() const { return m_address_width; }
    void set_address_width(std::uint32_t value) { m_address_width = value; }
    std::uint32_t get_osc_sim_setting() const { return m_osc_sim_setting; }
    void set_osc_sim_setting(std::uint32_t value) { m_osc_sim_setting = value; }
    const ZOL_BOOL_VECTOR& get_content() const { return m_content; }
    void set_content(const ZOL_BOOL_VECTOR& content) { m_content = content; }
    std::uint32_t get_data_width() const { return m_data_width; }
    void set_data_width(std::uint32_t value) { m_data_width = value; }
    std::string get_identifier() const { return m_identifier; }
    void set_identifier(std::string text) { m_identifier = std::move(text); }
    std::string get_part_name() const { return m_part_name; }
    void set_part_name(std::string text) { m_part_name = std::move(text); }
    std::int32_t get_min_valid_addr() const { return m_min_valid_addr; }
    void set_min_valid_addr(std::int32_t value) { m_min_valid_addr = value; }
    std::int32_t get_max_valid_addr() const { return m_max_valid_addr; }
    void set_max_valid_addr(std::int32_t value) { m_max_valid_addr = value; }
    std::int32_t get_min_ufm_valid_addr() const { return m_min_ufm_valid_addr; }
    void set_min_ufm_valid_addr(std::int32_t value) { m_min_ufm_valid_addr = value; }
    std::int32_t get_max_ufm_valid_addr() const { return m_max_ufm_valid_addr; }
    void set_max_ufm_valid_addr(std::int32_t value) { m_max_ufm_valid_addr = value; }
    std::int32_t get_addr_range1_end_addr() const { return m_addr_range1_end_addr; }
    void set_addr_range1_end_addr(std::int32_t value) { m_addr_range1_end_addr = value; }
    std::int32_t get_addr_range1_offset() const { return m_addr_range1_offset; }
    void set_addr_range1_offset(std::int32_t value) { m_addr_range1_offset = value; }
    std::int32_t get_addr_range2_offset() const { return m_addr_range2_offset; }
    void set_addr_range2_offset(std::int32_t value) { m_addr_range2_offset = value; }
    bool get_is_dual_boot() const { return m_is_dual_boot; }
    void set_is_dual_boot(bool value) { m_is_dual_boot = value; }
    bool get_is_eram_skip() const { return m_is_eram_skip; }
    void set_is_eram_skip(bool value) { m_is_eram_skip = value; }
    bool get_is_compressed_image() const { return m_is_compressed_image; }
    void set_is_compressed_image(bool value) { m_is_compressed_image = value; }
    std::string get_init_filename_sim() const { return m_init_filename_sim; }
    void set_init_filename_sim(std::string name) { m_init_filename_sim = std::move(name); }
    std::string get_device_id() const { return m_device_id; }
    void set_device_id(std::string text) { m_device_id = std::move(text); }

private:
    std::string m_init_filename;
    std::uint32_t m_kitfunction_erase_time = 0;
    std::uint32_t m_kitfunction_program_time = 0;
    std::uint32_t m_address_width = 0;
    std::uint32_t m_osc_sim_setting = 0;
    ZOL_BOOL_VECTOR m_content;
    std::uint32_t m_data_width = 0;
    std::string m_identifier;
    std::string m_part_name;
    std::int32_t m_min_valid_addr = 0;
    std::int32_t m_max_valid_addr = 0;
    std::int32_t m_min_ufm_valid_addr = 0;
    std::int32_t m_max_ufm_valid_addr = 0;
    std::int32_t m_addr_range1_end_addr = 0;
    std::int32_t m_addr_range1_offset = 0;
    std::int32_t m_addr_range2_offset = 0;
    bool m_is_dual_boot = false;
    bool m_is_eram_skip = false;
    bool m_is_compressed_image = false;
    std::string m_init_filename_sim;
    std::string m_device_id;
};
