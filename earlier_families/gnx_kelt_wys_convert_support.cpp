/*
 * Converts several earlier-family atoms to fixed new types, each driven by a table entry listing
 * the parameters and ports the new type cannot take. support_convert looks up each listed
 * parameter's name by id in the old type's table and tests its value, and tests each listed port
 * for use. It gathers the names of the parameters and ports that fail. It then either replaces the
 * type, running the DDIO output fix-up where the entry asks for it, or reports the gathered names
 * and returns null. The public converters differ only in the entry they pass.
 */
#include "gnx_kelt_wys_convert_support.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_conversion_report.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_convert_io.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>

#include <string>
#include <vector>

namespace {

// When a parameter is unsupported: set true (default false), a number other
// than 0 (default 0, the empty text unset), a text other than the false text
// (its default).
enum class SUPPORT_RULE
{
    TRUE_SET,
    NOT_ZERO,
    NOT_FALSE_TEXT,
};

struct SUPPORT_PARAM
{
    // A parameter id, turned into a name through the old type's parameter table.
    int id;
    SUPPORT_RULE rule;
};

// An input port (index 0, or every index of its port-map row's width when
// `bus`) or an output port (index 0).
struct SUPPORT_PORT
{
    // A port type number. The old type's port map gives its name and, for a bus, its width.
    int port;
    bool output = false;
    bool bus = false;
};

struct SUPPORT_CHECK
{
    std::vector<SUPPORT_PARAM> params;
    std::vector<SUPPORT_PORT> ports;  // inputs before outputs
    // The new type used when nothing is unsupported.
    int target_type;
    // When true, gnx_kelt_obrum_fix_ddio_out runs on the new atom after the type is replaced.
    bool ddio_fix_up;
};

// The old types each check serves are in its declaration.
const SUPPORT_CHECK SUPPORT_DDIO_OUT{{{3668, SUPPORT_RULE::TRUE_SET}}, {}, 10446, true};
// {569} is input 569 at index 0; {570, false, true} is input 570 checked across its whole width.
const SUPPORT_CHECK SUPPORT_TO_10451{{{12074, SUPPORT_RULE::TRUE_SET}}, {{569}, {570, false, true}}, 10451, false};
const SUPPORT_CHECK SUPPORT_TO_10447{{{12786, SUPPORT_RULE::TRUE_SET}}, {}, 10447, false};
const SUPPORT_CHECK SUPPORT_TO_10448{{{12786, SUPPORT_RULE::TRUE_SET},
                                      {10389, SUPPORT_RULE::NOT_ZERO},
                                      {42, SUPPORT_RULE::NOT_FALSE_TEXT},
                                      {7185, SUPPORT_RULE::NOT_FALSE_TEXT}},
                                     {},
                                     10448,
                                     false};
const SUPPORT_CHECK SUPPORT_LUSKET_JTAG{{}, {{196}}, 10453, false};
// {923, true} is an output, so it counts only when index 0 has fan-out.
const SUPPORT_CHECK SUPPORT_KPZ_JTAG{{}, {{927}, {925}, {924}, {926}, {923, true}}, 10330, false};

bool support_param_unsupported(const GNX_KELT_WYSIWYG* old_wys, const char* name, SUPPORT_RULE rule)
{
    switch (rule) {
    case SUPPORT_RULE::TRUE_SET: return gnx_kelt_wys_get_bool_param_or_default(old_wys, name, false);
    case SUPPORT_RULE::NOT_ZERO: return gnx_kelt_wys_get_uint_param_or_default(old_wys, name, "", 0) != 0;
    case SUPPORT_RULE::NOT_FALSE_TEXT: {
        std::string value;
        gnx_kelt_wys_get_string_param_or_default(old_wys, name, WYS_FALSE, value);
        return gen_stricmp(value.c_str(), WYS_FALSE) != 0;
    }
    }
    // Reached only for a value outside the three rules, which is treated as supported.
    return false;
}

bool support_input_used(const GNX_KELT_ITERM* iterm)
{
    // An input that is in use but tied to GND counts as unused.
    return gnx_kelt_legality::in_use(iterm) && !gnx_kelt_legality::tied_to_gnd(iterm);
}

// The port's name (lower case) when the old atom uses it.
bool support_port_used(const GNX_KELT_WYSIWYG* old_wys, const SUPPORT_PORT& port, std::string& name)
{
    const GNX_WYSIWYG_TYPE type = old_wys->get_wysiwyg_type();
    GNX_WYSIWYG_PORT_MAP row;
    bool used = false;
    if (port.output) {
        row = WYS_INFO::get_output_port_map_value(type, DB_OUTPUT_PORT_TYPE(port.port), DEV_PHYS_IMPL_DEFAULT);
        used = gnx_kelt_legality::has_fanout(old_wys->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port.port), 0));
    } else {
        row = WYS_INFO::get_input_port_map_value(type, DB_INPUT_PORT_TYPE(port.port), DEV_PHYS_IMPL_DEFAULT);
        const int width = port.bus ? row.width : 1;
        // The scan stops at the first used index, so a bus with any used bit is reported once.
        for (int i = 0; i < width && !used; ++i)
            used = support_input_used(old_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(port.port), (unsigned short)(i)));
    }
    // The reported name comes from the port map row, not from the term.
    if (used) name = gen_to_lower(row.port_name.get_text());
    return used;
}

GNX_KELT_WYSIWYG* support_convert(GNX_KELT_WYSIWYG* old_wys, const SUPPORT_CHECK& check)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    const GNX_WYSIWYG_TYPE type = old_wys->get_wysiwyg_type();
    std::vector<std::string> params;
    for (const SUPPORT_PARAM& param : check.params) {
        const char* name = WYS_INFO::get_string_for_param_type(type, WYS_PARAM_TYPE(param.id), DEV_PHYS_IMPL_DEFAULT);
        if (support_param_unsupported(old_wys, name, param.rule)) params.emplace_back(name);
    }
    std::vector<std::string> ports;
    for (const SUPPORT_PORT& port : check.ports) {
        std::string name;
        if (support_port_used(old_wys, port, name)) ports.push_back(std::move(name));
    }

    // Parameters and ports are all gathered before deciding, so a refusal reports every
    // unsupported parameter and every used port together.
    if (params.empty() && ports.empty()) {
        GNX_KELT_WYSIWYG* new_wys = gnx_kelt_wys_conversion_replace_type(old_wys, GNX_WYSIWYG_TYPE(check.target_type));
        if (check.ddio_fix_up) gnx_kelt_obrum_fix_ddio_out(new_wys);
        return new_wys;
    }
    // Parameters are reported before ports, each list in table order.
    gnx_kelt_wys_report_unsupported_params(old_wys, params);
    gnx_kelt_wys_report_unsupported_ports(old_wys, ports);
    return nullptr;
}

}  // namespace

GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_ddio_out_wys(GNX_KELT_WYSIWYG* old_wys)
{
    return support_convert(old_wys, SUPPORT_DDIO_OUT);
}

GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_to_10451_wys(GNX_KELT_WYSIWYG* old_wys)
{
    return support_convert(old_wys, SUPPORT_TO_10451);
}

GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_to_10447_wys(GNX_KELT_WYSIWYG* old_wys)
{
    return support_convert(old_wys, SUPPORT_TO_10447);
}

GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_to_10448_wys(GNX_KELT_WYSIWYG* old_wys)
{
    return support_convert(old_wys, SUPPORT_TO_10448);
}

GNX_KELT_WYSIWYG* gnx_kelt_lusket_convert_jtag_wys(GNX_KELT_WYSIWYG* old_wys)
{
    return support_convert(old_wys, SUPPORT_LUSKET_JTAG);
}

GNX_KELT_WYSIWYG* gnx_kelt_kpz_convert_lusket_jtag_wys(GNX_KELT_WYSIWYG* old_wys)
{
    return support_convert(old_wys, SUPPORT_KPZ_JTAG);
}
