#pragma once
// GNX_KELT_WYSIWYG_DURNEX: the embedded-processor core, with its processor
// type, source file and bus widths. Built by type it has the outputs of every
// port-map row wider than 1. Its sweep (under the switch
// "gnx_sweep_durnex_sio", read on every call) also drops inputs that carry
// nothing: constants, and on some ports values that only loop back from the
// core itself through one node.

#include "gnx_kelt_wysiwyg.h"

#include <cstdint>
#include <string>

struct GNX_KELT_WYSIWYG_DURNEX_TEST_ACCESS;

class GNX_KELT_WYSIWYG_DURNEX : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_DURNEX)
    GNX_KELT_WYSIWYG_DURNEX();
    GNX_KELT_WYSIWYG_DURNEX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_DURNEX() override;

    GNX_KELT_WYSIWYG_DURNEX* cast_to_wysiwyg_durnex() { return this; }
    const GNX_KELT_WYSIWYG_DURNEX* cast_to_wysiwyg_durnex() const { return this; }

    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    GNX_KELT_WYS_HAS_NO_DIRECTION
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool quiet) override;
    // The width of the port's last output row in the port map; internal error
    // "return_width != 0" without one (or for width 0).
    int get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const override;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;

    std::string get_processor_type() const { return m_processor_type; }
    std::string get_source_filename() const { return m_source_filename; }
    std::uint32_t get_gpio_width() const { return m_gpio_width; }
    std::uint32_t get_sdram_width() const { return m_sdram_width; }
    std::uint32_t get_sdramdqm_width() const { return m_sdramdqm_width; }

private:
    friend struct GNX_KELT_WYSIWYG_DURNEX_TEST_ACCESS;

    // Whether the input's value only comes back from this core: its driver
    // feeds one node, and that node has this core as its only fanin node
    // through its first input.
    bool is_looped_back(const GNX_KELT_ITERM* iterm) const;

    std::string m_processor_type;
    std::string m_source_filename;
    std::uint32_t m_gpio_width = 0;
    std::uint32_t m_sdram_width = 0;
    std::uint32_t m_sdramdqm_width = 0;
};
