#pragma once
// What the tests of the PLL conversion share: PLL atoms as loading makes
// them (extra outputs first, then the outputs of the type), the port maps of
// the PLL types with named ports, and the parameters written.

#include "gnx_conversion_test_services.h"
#include "gnx_dvn_pll_test_support.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <orvo_hierarchy/hdb_option.h>

#include <map>
#include <string>
#include <vector>

namespace gnx_pll_conversion_test {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;
using gnx_dvn_pll_test::in;
using gnx_dvn_pll_test::out;

class PllConversionFixture : public gnx_conversion_test::ConversionFixture
{
protected:
    // A PLL of the type as loading makes it, with these inputs (open) and
    // extra outputs before the outputs of its type, named `path` (unnamed
    // when null) with the unit name "pll_unit".
    PLL* pll(int type, const char* path, const std::vector<int>& inputs = {}, const std::vector<int>& extra = {})
    {
        std::vector<DB_INPUT_PORT_TYPE> ins;
        for (int port : inputs) ins.push_back(in(port));
        std::vector<DB_OUTPUT_PORT_TYPE> outs;
        for (int port : extra) outs.push_back(out(port));
        PLL* atom = m_builder.adopt(gnx_test_make_loaded_atom_of<PLL>(GNX_WYSIWYG_TYPE(type), ins, outs));
        if (path != nullptr) {
            atom->set_instance_name(named(path));
            atom->get_instance_name()->set_unit_name("pll_unit");
        }
        return atom;
    }
    // The PLL type's port map: variable-width inputs of these ports, the
    // outputs of the PLL class (clk, extclk, clkbad, sclkout) and these extra
    // outputs of width 1, each named.
    static void pll_port_map(int type, const std::vector<int>& inputs, const std::vector<int>& extra = {})
    {
        std::vector<WYS_PORT_MAP_ROW> rows;
        for (int port : inputs) rows.push_back(WYS_PORT_MAP_ROW::input(in(port), 1, WYS_PORT_FLAG_VARIABLE_WIDTH));
        const std::pair<int, const char*> outputs[] = {{22, "clk"}, {37, "extclk"}, {111, "clkbad"}, {350, "sclkout"}};
        for (const auto& [port, name] : outputs) rows.push_back(WYS_PORT_MAP_ROW::output(out(port), 1).set_name(name));
        for (int port : extra)
            rows.push_back(WYS_PORT_MAP_ROW::output(out(port), 1).set_name(("out" + std::to_string(port)).c_str()));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), std::move(rows));
    }

    static GNX_KELT_OTERM* oterm(const GNX_KELT_WYSIWYG* atom, int port, int index)
    {
        return atom->get_oterm_by_type(out(port), static_cast<unsigned short>(index));
    }
    static GNX_KELT_ITERM* iterm(const GNX_KELT_WYSIWYG* atom, int port, int index)
    {
        return atom->get_iterm_by_type(in(port), static_cast<unsigned short>(index));
    }
    // A new output of a signal source.
    GNX_KELT_OTERM* signal() { return m_builder.loaded(3, {}, {0})->get_output_term(0); }

    static std::string option(const HDB_INSTANCE_NAME* iname, const char* name)
    {
        const HDB_OPTION* opt = HDB_PARAMETER::get_option(iname, name, 1);
        return opt != nullptr ? opt->get_value_str() : "(absent)";
    }
    // The parameters created on instance names (name -> value, the last value
    // of each), none before the first named().
    std::map<std::string, std::string> written() const
    {
        std::map<std::string, std::string> result;
        if (m_component_schema == nullptr) return result;
        for (const auto& parameter : m_component_schema->get_instantiation_parameters())
            result[parameter.name] = parameter.value;
        return result;
    }
};

}  // namespace gnx_pll_conversion_test
