/*
 * Builds the embedded-processor memory atom, whose configuration is one GNX_XRAM_MODE, and appends
 * its data outputs. The option constructor derives the width from the instance's options and the
 * port map. The mode constructor and clone_node take everything from a mode instead.
 */
#include "gnx_kelt_wys_xram.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_tst_hooks.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_testhooks/tst_hooks.h>

#include <strings.h>

#include <string>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_XRAM, wysiwyg_xram)

namespace {

constexpr DB_OUTPUT_PORT_TYPE XRAM_DATA_OUT_A = DB_OUTPUT_PORT_TYPE(41);
constexpr DB_OUTPUT_PORT_TYPE XRAM_DATA_OUT_B = DB_OUTPUT_PORT_TYPE(42);
// One test-hook key carries both the request and the answer.
constexpr const char* XRAM_DPRAM_PARAMETERS = "GNX_DPRAM_PARAMETERS";

// Answers a regression test's request for the memory's width option.
void xram_record_width_for_regtest(const HDB_INSTANCE_NAME* name, const HDB_OPTION* width_option)
{
    if (!tst_is_regtest_mode()) return;
    std::string request;
    if (!gnx_kelt_tst_get_value(XRAM_DPRAM_PARAMETERS, request) || request != "ON") return;
    std::string unit;
    // A unit "u1" with the width text "16" gives "u1 WIDTH : 16".
    if (name != nullptr && *name->get_unit_name() != '\0') unit = name->get_unit_name();
    gnx_kelt_tst_set_value(XRAM_DPRAM_PARAMETERS, unit + " WIDTH : " + width_option->get_value_str());
}

}  // namespace

GNX_KELT_WYSIWYG_XRAM::GNX_KELT_WYSIWYG_XRAM() = default;

GNX_KELT_WYSIWYG_XRAM::GNX_KELT_WYSIWYG_XRAM(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    const HDB_INSTANCE_NAME* iname = get_instance_name();
    int width = 0;
    const HDB_OPTION* width_option = HDB_PARAMETER::get_option(iname, "width", 1);
    if (width_option == nullptr) width_option = HDB_PARAMETER::get_option(iname, "WIDTH", 1);
    if (width_option != nullptr) {
        // A text that parse_int rejects reads as 0. The test answer reports the option text even
        // when the width is later forced to 0.
        width = gnx_kelt_wys_parse_int(width_option->get_value_str()).value_or(0);
        xram_record_width_for_regtest(iname, width_option);
    }
    const HDB_OPTION* mode_option = HDB_PARAMETER::get_option(iname, WYS_DV_OPERATION_MODE, 1);
    const bool dual_port =
        mode_option != nullptr && strcasecmp(mode_option->get_value_str(), WYS_ZUMBER_XRAM_MODE_VALUE_DUAL_PORT) == 0;
    if (width < 0) width = 0;
    if (width > 0 && (gnx_kelt_wys_port_map_narrower(type, XRAM_DATA_OUT_A, width) ||
                      (dual_port && gnx_kelt_wys_port_map_narrower(type, XRAM_DATA_OUT_B, width))))
        width = 0;
    m_mode.set_data_width(std::uint32_t(width));
    gnx_kelt_wys_append_output_terms(this, XRAM_DATA_OUT_A, unsigned(width));
    // The local dual_port only decides whether port 42 outputs are appended; m_mode's own
    // dual-port setting is not set here.
    if (dual_port && width > 0) gnx_kelt_wys_append_output_terms(this, XRAM_DATA_OUT_B, unsigned(width));
}

GNX_KELT_WYSIWYG_XRAM::GNX_KELT_WYSIWYG_XRAM(HDB_INSTANCE_NAME* name, GNX_XRAM_MODE mode, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type), m_mode(std::move(mode))
{
    gnx_kelt_wys_append_output_terms(this, XRAM_DATA_OUT_A, m_mode.get_data_width());
    // Port 41 outputs are appended first, then port 42 outputs when the mode is dual port.
    if (m_mode.is_dual_port()) gnx_kelt_wys_append_output_terms(this, XRAM_DATA_OUT_B, m_mode.get_data_width());
}

GNX_KELT_WYSIWYG_XRAM::~GNX_KELT_WYSIWYG_XRAM() = default;

void GNX_KELT_WYSIWYG_XRAM::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_wysiwyg_xram(this); }

int GNX_KELT_WYSIWYG_XRAM::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    return (port == XRAM_DATA_OUT_A || port == XRAM_DATA_OUT_B) ? int(m_mode.get_data_width()) : 1;
}

int GNX_KELT_WYSIWYG_XRAM::get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const
{
    return get_output_port_width(gnx_kelt_wys_output_port_of_symbol(port));
}

void GNX_KELT_WYSIWYG_XRAM::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // Built from m_mode, so the copy's outputs follow the mode rather than the options.
    auto* copy = new GNX_KELT_WYSIWYG_XRAM(gnx_kelt_wys_clone_name(this), m_mode, get_wysiwyg_type());
    GNX_KELT_WYSIWYG::initialize_clone(segment, copy, type);
    *clone = copy;
}
