#pragma once
// GNX_XRAM_MODE: the whole configuration of the dual-port memory of an
// embedded-processor block: data width (the first field), input data width,
// address width, dual-port flag, the block it sits in, output-registered
// flag, and the RAM content text (an initialization-file name or the content
// itself, as its producer chose). A plain value: copied, compared, stored.

#include <cstdint>
#include <string>
#include <utility>

enum GNX_XRAM_BLOCK_ENUM : std::uint32_t
{
    GNX_XRAM_BLOCK_NONE = 0,
    GNX_XRAM_BLOCK_0 = 1,
    GNX_XRAM_BLOCK_1 = 2,
    GNX_XRAM_BLOCK_COUNT = 3,  // number of values, not a block
};

class GNX_XRAM_MODE
{
public:
    GNX_XRAM_MODE() = default;

    std::uint32_t get_data_width() const { return m_data_width; }
    void set_data_width(std::uint32_t width) { m_data_width = width; }
    std::uint32_t get_input_data_width() const { return m_input_data_width; }
    void set_input_data_width(std::uint32_t width) { m_input_data_width = width; }
    std::uint32_t get_address_width() const { return m_address_width; }
    void set_address_width(std::uint32_t width) { m_address_width = width; }
    bool is_dual_port() const { return m_dual_port; }
    void set_dual_port(bool dual) { m_dual_port = dual; }
    GNX_XRAM_BLOCK_ENUM get_block() const { return m_block; }
    void set_block(GNX_XRAM_BLOCK_ENUM block) { m_block = block; }
    bool is_output_registered() const { return m_output_registered; }
    void set_output_registered(bool registered) { m_output_registered = registered; }

    const char* get_ramcontent() const { return m_ramcontent.c_str(); }
    const std::string& get_ramcontent_string() const { return m_ramcontent; }
    void set_ramcontent(std::string content) { m_ramcontent = std::move(content); }

    bool operator==(const GNX_XRAM_MODE&) const = default;

private:
    std::uint32_t m_data_width = 0;
    std::uint32_t m_input_data_width = 0;
    std::uint32_t m_address_width = 0;
    bool m_dual_port = false;
    GNX_XRAM_BLOCK_ENUM m_block = GNX_XRAM_BLOCK_NONE;
    bool m_output_registered = false;
    std::string m_ramcontent;
};
