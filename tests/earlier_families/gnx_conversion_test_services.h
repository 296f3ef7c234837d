#pragma once
// What the conversion tests share: conversion services installed for one
// test, which build new atoms as loading builds them and account for every
// atom they made, and the conversion tests' access to the atom base.
//
// The legality check answers a verdict scripted per family (pass unless
// scripted), records each call, and can post a catalogue error at the atom
// before it answers false, as a failing legality operation does. The
// processing records each call and answers true. The creation builds the
// class wanted with gnx_test_make_loaded_atom_of, gives it the instance
// name's id and runs the class's remaining construction steps through its
// test access; a plain atom gets the output terms of its type's output
// port-map rows in row order. Input terms come from the transfer, as in
// production. The deletion frees the atom and takes it off the list of made
// atoms; at the end of the test every atom still on the list (what an
// internal error raised after a creation leaves behind) is freed.

#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_legality_fixture.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_mac_test_access.h"
#include "gnx_settings_test_access.h"
#include "gnx_test_atoms.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_model.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <utility>
#include <vector>

// The conversion tests' access to the atom base's private conversion members
// (a friend of GNX_KELT_WYSIWYG); each conversion that has such members adds
// its entries here.
struct GNX_KELT_WYSIWYG_CONVERSION_TEST_ACCESS
{
    // The I/O conversions.
    static GNX_KELT_WYSIWYG* convert_dvn_io_wysiwyg_to_io(GNX_KELT_WYSIWYG* old_wys, int type)
    {
        return old_wys->convert_dvn_io_wysiwyg_to_io(GNX_WYSIWYG_TYPE(type));
    }
    static GNX_KELT_WYSIWYG* convert_wexfold_io_wysiwyg_to_dvn(GNX_KELT_WYSIWYG* old_wys, int type)
    {
        return old_wys->convert_wexfold_io_wysiwyg_to_dvn(GNX_WYSIWYG_TYPE(type));
    }
    static GNX_KELT_WYSIWYG* convert_dvn_io_wysiwyg_to_obrum(GNX_KELT_WYSIWYG* old_wys, int type)
    {
        return old_wys->convert_dvn_io_wysiwyg_to_obrum(GNX_WYSIWYG_TYPE(type));
    }
    static GNX_KELT_WYSIWYG* convert_dvn_io_wysiwyg_to_feldric(GNX_KELT_WYSIWYG* old_wys, int type)
    {
        return old_wys->convert_dvn_io_wysiwyg_to_feldric(GNX_WYSIWYG_TYPE(type));
    }

    // The conversions to a family.
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_obrum(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_obrum(cap_inst);
    }
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_kpz(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_kpz(cap_inst);
    }
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_lusket(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_lusket(cap_inst);
    }
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_jvw(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_jvw(cap_inst);
    }
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_feldric(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_feldric(cap_inst);
    }
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_calder(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_calder(cap_inst);
    }
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_pendraii(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_pendraii(cap_inst);
    }
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_wexfold(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_wexfold(cap_inst);
    }
    static GNX_KELT_WYSIWYG* convert_wysiwyg_to_dvn(GNX_KELT_WYSIWYG* old_wys, HDB_NAMESPACE* cap_inst)
    {
        return old_wys->convert_wysiwyg_to_dvn(cap_inst);
    }
};

namespace gnx_conversion_test {

using CLASS = GNX_KELT_WYS_CONVERSION_CLASS;

struct LEGALITY_CALL
{
    GNX_KELT_WYSIWYG* atom;
    int family;
    bool operator==(const LEGALITY_CALL&) const = default;
};

struct CREATION
{
    HDB_INSTANCE_NAME* iname;
    int type;
    CLASS wanted;
    GNX_KELT_WYSIWYG* atom;
};

class TEST_CONVERSION_SERVICES
{
public:
    TEST_CONVERSION_SERVICES() = default;
    TEST_CONVERSION_SERVICES(const TEST_CONVERSION_SERVICES&) = delete;
    TEST_CONVERSION_SERVICES& operator=(const TEST_CONVERSION_SERVICES&) = delete;
    ~TEST_CONVERSION_SERVICES()
    {
        for (GNX_KELT_WYSIWYG* atom : m_made) delete atom;
    }

    // Puts this table in place for the current test.
    void install()
    {
        GNX_KELT_WYS_CONVERSION_SERVICES services;
        services.check_legality = [this](GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family) {
            return check(atom, int(family));
        };
        services.process_parameters = [this](GNX_KELT_WYSIWYG* atom, HDB_NAMESPACE*) {
            m_processed.push_back(atom);
            return true;
        };
        services.create_atom = [this](HDB_INSTANCE_NAME* iname, GNX_WYSIWYG_TYPE type, CLASS wanted) {
            return create(iname, type, wanted);
        };
        services.delete_atom = [this](GNX_KELT_WYSIWYG* atom) { erase(atom); };
        gnx_kelt_wys_install_conversion_services_for_tests(std::move(services));
    }

    // The family's legality check fails, posting the error `make_error`
    // gives (located at the atom) when there is one.
    void fail_legality(int family, std::function<MSG_POST*()> make_error = {})
    {
        m_failing[family] = std::move(make_error);
    }

    const std::vector<LEGALITY_CALL>& legality_calls() const { return m_legality_calls; }
    const std::vector<GNX_KELT_WYSIWYG*>& processed() const { return m_processed; }
    const std::vector<CREATION>& creations() const { return m_creations; }
    // The atoms made and neither deleted nor taken.
    const std::vector<GNX_KELT_WYSIWYG*>& live() const { return m_made; }
    // The test takes the atom (a conversion's result): the services no longer free it.
    std::unique_ptr<GNX_KELT_WYSIWYG> take(GNX_KELT_WYSIWYG* atom)
    {
        std::erase(m_made, atom);
        return std::unique_ptr<GNX_KELT_WYSIWYG>(atom);
    }

private:
    bool check(GNX_KELT_WYSIWYG* atom, int family)
    {
        m_legality_calls.push_back({atom, family});
        const auto failing = m_failing.find(family);
        if (failing == m_failing.end()) return true;
        if (failing->second) {
            MSG_POST* msg = failing->second();
            gnx_add_msg_location(msg, atom);
            GNX_KELT_WYSIWYG::post_msg(&msg);
        }
        return false;
    }

    GNX_KELT_WYSIWYG* create(HDB_INSTANCE_NAME* iname, GNX_WYSIWYG_TYPE type, CLASS wanted)
    {
        GNX_KELT_WYSIWYG* atom = build(iname, type, wanted);
        if (iname != nullptr) atom->set_instance_name_id(iname->get_id());
        m_made.push_back(atom);
        m_creations.push_back({iname, int(type), wanted, atom});
        return atom;
    }

    static GNX_KELT_WYSIWYG* build(const HDB_INSTANCE_NAME* iname, GNX_WYSIWYG_TYPE type, CLASS wanted)
    {
        using SETTINGS = GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;
        switch (wanted) {
        case CLASS::DVN_PLL: return loaded<GNX_KELT_WYSIWYG_DVN_PLL>(type);
        case CLASS::DLL: {
            auto* dll = loaded<GNX_KELT_WYSIWYG_DLL>(type);
            SETTINGS::create_output_terms(dll);
            return dll;
        }
        case CLASS::MAC_MULT: {
            auto* mac = loaded<GNX_KELT_WYSIWYG_MAC_MULT>(type);
            GNX_KELT_WYSIWYG_MAC_TEST_ACCESS::construct(mac, iname);
            return mac;
        }
        case CLASS::MAC_OUT: {
            auto* mac = loaded<GNX_KELT_WYSIWYG_MAC_OUT>(type);
            GNX_KELT_WYSIWYG_MAC_TEST_ACCESS::construct(mac, iname);
            return mac;
        }
        case CLASS::DVN_IO: {
            // Its typed constructor gives it the outputs of its type's port map.
            auto* io = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_IO>(type, {}, port_map_outputs(type));
            SETTINGS::start_values(io);
            return io;
        }
        case CLASS::CRCBLOCK: {
            auto* block = loaded<GNX_KELT_WYSIWYG_CRCBLOCK>(type);
            SETTINGS::start_values(block);
            return block;
        }
        case CLASS::RUBLOCK: {
            auto* block = loaded<GNX_KELT_WYSIWYG_RUBLOCK>(type);
            SETTINGS::start_values(block);
            SETTINGS::create_output_terms(block);
            return block;
        }
        case CLASS::TSDBLOCK: {
            auto* block = loaded<GNX_KELT_WYSIWYG_TSDBLOCK>(type);
            SETTINGS::start_values(block);
            SETTINGS::create_output_terms(block);
            return block;
        }
        case CLASS::OF_TYPE:
        case CLASS::PLAIN: break;
        }
        return gnx_test_make_loaded_atom(type, {}, port_map_outputs(type));
    }

    // The output terms of the type's output port-map rows, in row order.
    static std::vector<DB_OUTPUT_PORT_TYPE> port_map_outputs(GNX_WYSIWYG_TYPE type)
    {
        std::vector<DB_OUTPUT_PORT_TYPE> outputs;
        const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
        const std::int32_t count = WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
        for (std::int32_t i = 0; rows != nullptr && i < count; ++i)
            if (rows[i].is_output())
                for (std::int32_t k = 0; k < std::max(rows[i].get_width(), 1); ++k)
                    outputs.push_back(rows[i].get_output_port_type());
        return outputs;
    }

    template <class ATOM>
    static ATOM* loaded(GNX_WYSIWYG_TYPE type)
    {
        return gnx_test_make_loaded_atom_of<ATOM>(type, {}, {});
    }

    void erase(GNX_KELT_WYSIWYG* atom)
    {
        std::erase(m_made, atom);
        delete atom;
    }

    std::map<int, std::function<MSG_POST*()>> m_failing;
    std::vector<LEGALITY_CALL> m_legality_calls;
    std::vector<GNX_KELT_WYSIWYG*> m_processed;
    std::vector<CREATION> m_creations;
    std::vector<GNX_KELT_WYSIWYG*> m_made;
};

// A fixture for conversion tests: old atoms from the legality fixture's
// builder, new ones from the test services installed for the test.
class ConversionFixture : public gnx_legality_test::LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        m_services.install();
    }
    void TearDown() override
    {
        // The atoms outlive this fixture's level.
        for (GNX_KELT_WYSIWYG* atom : m_in_level) atom->set_hierarchy(nullptr);
        LegalityFixture::TearDown();
    }

    // An instance name of the global namespace with a location, a component
    // schema (for the writers) and these options.
    HDB_INSTANCE_NAME* named(const char* path, const std::map<std::string, std::string>& options = {})
    {
        HDB_INSTANCE_NAME* iname = m_builder.instance_name(path, options);
        if (m_component_schema == nullptr) {
            m_component_schema = new HDB_COMPONENT_SCHEMA(nullptr);
            hdb_get_global_namespace()->add_component_schema(m_component_schema);
        }
        iname->set_component_schema(m_component_schema);
        return iname;
    }
    // Puts the atom into a hierarchy level with a namespace of its own, named
    // `path` there with a location, a component schema and these options, as
    // named() names it in the global namespace. The atom's name id is then
    // read in the level's namespace; the same id in the global namespace is
    // another name, or none.
    HDB_INSTANCE_NAME* place_in_own_level(GNX_KELT_WYSIWYG* atom, const char* path,
                                          const std::map<std::string, std::string>& options = {})
    {
        if (m_level == nullptr) {
            m_level_names = std::make_unique<HDB_NAMESPACE>("level");
            m_level_schema = new HDB_COMPONENT_SCHEMA(nullptr);
            m_level_names->add_component_schema(m_level_schema);
            m_level = std::make_unique<GNX_KELT_HIERARCHY>();
            m_level->set_namespace(m_level_names.get());
        }
        HDB_INSTANCE_NAME* iname = m_level_names->find_or_create_path(path);
        iname->set_msg_location_schema(&m_schema);
        iname->set_component_schema(m_level_schema);
        iname->clear_options();
        for (const auto& [option, value] : options) iname->set_option(option, value);
        atom->set_instance_name(nullptr);
        atom->set_hierarchy(m_level.get());
        atom->set_instance_name(iname);
        m_in_level.push_back(atom);
        return iname;
    }
    // The described atom as loading builds one of the class, its instance
    // name as named() gives it.
    template <class CLASS>
    CLASS* loaded_as(const gnx_legality_test::ATOM& desc, const char* path)
    {
        GNX_KELT_WYSIWYG* atom = m_builder.build(desc, path, m_builder.of_class<CLASS>(desc.type));
        if (desc.named) named(path, desc.options);
        return static_cast<CLASS*>(atom);
    }
    // Input rows of variable width (the transfer gives the new atom as many
    // terms of each as the old atom has) and output rows of these widths.
    static void set_port_map(int type, const std::vector<int>& inputs,
                             const std::vector<std::pair<int, int>>& outputs)
    {
        std::vector<WYS_PORT_MAP_ROW> rows;
        for (int port : inputs)
            rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1, WYS_PORT_FLAG_VARIABLE_WIDTH));
        for (const auto& [port, width] : outputs) rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(port), width));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), std::move(rows));
    }
    // The posted messages since the log was last cleared.
    static std::vector<gnx_legality_test::POSTED> posted()
    {
        std::vector<gnx_legality_test::POSTED> result;
        for (const MSG_LOG_RECORD& record : gnx_test::messages())
            result.push_back({record.id, gnx_legality_test::args_of(record)});
        return result;
    }
    static std::vector<std::string> debug_lines() { return gnx_test::debug_texts("GNX_KELT"); }

    HDB_COMPONENT_SCHEMA* m_component_schema = nullptr;
    TEST_CONVERSION_SERVICES m_services;
    std::unique_ptr<HDB_NAMESPACE> m_level_names;
    HDB_COMPONENT_SCHEMA* m_level_schema = nullptr;  // owned by m_level_names
    std::unique_ptr<GNX_KELT_HIERARCHY> m_level;
    std::vector<GNX_KELT_WYSIWYG*> m_in_level;
};

}  // namespace gnx_conversion_test
