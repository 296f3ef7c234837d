#pragma once
// A fixture for the processing of the memory atoms: the memory vocabulary
// installed, the processing visitor given the global namespace (where the
// atoms' names live) and a flat namespace, a scratch folder for memory files,
// and readers of RAM flags and mode bits as sets.

#include "gnx_kelt_design_context.h"
#include "gnx_param_check_fixture.h"
#include "gnx_ram_vocabulary.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_instance_helpers.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_memory.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_memory_file_readers.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

class RamProcessFixture : public ParamCheckFixture
{
protected:
    static constexpr GNX_RAM_PORT_ENUM A = GNX_RAM_PORT_A;
    static constexpr GNX_RAM_PORT_ENUM B = GNX_RAM_PORT_B;

    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        drop_pending_summaries();
        gnx_test::install_ram_vocabulary();
        processing().m_cap_inst = hdb_get_global_namespace();
        gnx_kelt_design_context().set_flat_namespace(&m_flat);
        std::string pattern = (std::filesystem::temp_directory_path() / "gnx_ramproc_XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        processing().m_cap_inst = nullptr;
        gnx_kelt_design_context().clear();
        std::filesystem::remove_all(m_dir);
        drop_pending_summaries();
        ParamCheckFixture::TearDown();
    }
    // The summaries are process-wide: each test starts and ends without any.
    static void drop_pending_summaries()
    {
        for (MSG_POST** slot : {&gnx_kelt_wys_mem_init_summary_msg(), &gnx_kelt_wys_empty_content_summary_msg()}) {
            delete *slot;
            *slot = nullptr;
        }
    }

    // A RAM block of the type for `path` with these options.
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram(int type, const char* path, const std::map<std::string, std::string>& options = {})
    {
        DBS_TRANSLATOR translator;
        define(translator.get_debug_string_name(GNX_WYSIWYG_TYPE(type)), 0, 0);
        return adopt(new GNX_KELT_WYSIWYG_RAM_BLOCK(named(path, options), GNX_WYSIWYG_TYPE(type)));
    }
    // A generic atom of the type for `path` whose holder has these values (by id).
    GNX_KELT_WYSIWYG_GENERIC* memory(int type, const char* path, const std::map<int, std::string>& params = {},
                                     const std::map<std::string, std::string>& options = {})
    {
        GNX_KELT_WYSIWYG_GENERIC* g = generic(type, named(path, options));
        for (const auto& [id, value] : params) {
            if (WYS_INFO::get_param_data_type(GNX_WYSIWYG_TYPE(type), WYS_PARAM_TYPE(id), DEV_PHYS_IMPL_DEFAULT) ==
                WYS_PARAM_DATA_INTEGER)
                g->set_param_int(WYS_PARAM_TYPE(id), std::stoi(value));
            else
                g->set_param_str(WYS_PARAM_TYPE(id), value.c_str());
        }
        return g;
    }
    static std::string text(const GNX_KELT_WYSIWYG_GENERIC* g, int id)
    {
        std::string value;
        g->get_param_str(WYS_PARAM_TYPE(id), value);
        return value;
    }
    static int number(const GNX_KELT_WYSIWYG_GENERIC* g, int id) { return g->get_param_int(WYS_PARAM_TYPE(id)); }
    // An atom of the type in the plain atom class.
    GNX_KELT_WYSIWYG* plain_atom(int type, const char* path, const std::map<std::string, std::string>& options = {})
    {
        DBS_TRANSLATOR translator;
        define(translator.get_debug_string_name(GNX_WYSIWYG_TYPE(type)), 0, 0);
        return atom(type, named(path, options));
    }
    // Appends input terms of these port types, each tied to VCC.
    static void add_inputs(GNX_KELT_WYSIWYG* atom, const std::vector<int>& ports)
    {
        for (int port : ports)
            atom->insert_unordered_fanin_term(atom->create_input_term(DB_INPUT_PORT_TYPE(port)))->set_vcc();
    }
    // How a test connects an input term.
    enum class INPUT_TIE { DRIVEN, VCC, GND, OPEN };
    // Appends an input term of the port: driven by a fresh node's output, tied
    // to VCC or GND, or left unconnected.
    GNX_KELT_ITERM* unordered_input(GNX_KELT_WYSIWYG* atom, int port, INPUT_TIE tie = INPUT_TIE::DRIVEN)
    {
        GNX_KELT_ITERM* in = atom->insert_unordered_fanin_term(atom->create_input_term(DB_INPUT_PORT_TYPE(port)));
        if (tie == INPUT_TIE::DRIVEN) in->insert_fanin(loaded(3, {}, {0})->get_output_term(0));
        if (tie == INPUT_TIE::VCC) in->set_vcc();
        if (tie == INPUT_TIE::GND) in->set_gnd();
        return in;
    }
    static unsigned inputs_of(const GNX_KELT_WYSIWYG* atom, int port)
    {
        return gnx_kelt_count_iterms_of_port_type({atom->begin_const_iterm(), atom->end_const_iterm()},
                                                  DB_INPUT_PORT_TYPE(port));
    }
    static std::set<int> flags(const GNX_KELT_WYSIWYG_RAM_BLOCK* ram, GNX_RAM_PORT_ENUM port)
    {
        std::set<int> set;
        for (int f = 0; f < 89; ++f)
            if (ram->ram_mode_is(GNX_RAM_FLAG_ENUM(f), port)) set.insert(f);
        return set;
    }
    static std::set<int> modes(const GNX_KELT_WYSIWYG* atom)
    {
        std::set<int> set;
        for (int b = 0; b < int(GNX_WYSIWYG_NUM_BITS); ++b)
            if (atom->mode_is_set(std::uint32_t(b))) set.insert(b);
        return set;
    }
    static bool process(GNX_KELT_WYSIWYG* atom)
    {
        return GNX_KELT_WYS_PROCESS_PARAM::process_parameters(atom, hdb_get_global_namespace());
    }
    // A MIF file of `depth` words of `width` bits in the scratch folder.
    std::string mif(const char* file, unsigned width, unsigned depth, const std::vector<unsigned>& words)
    {
        const std::string path = (std::filesystem::path(m_dir) / file).string();
        std::ofstream out(path);
        out << "WIDTH=" << width << ";\nDEPTH=" << depth << ";\nADDRESS_RADIX=DEC;\nDATA_RADIX=DEC;\nCONTENT BEGIN\n";
        for (unsigned a = 0; a < words.size(); ++a) out << a << " : " << words[a] << ";\n";
        out << "END;\n";
        return path;
    }

    HDB_NAMESPACE m_flat{"flat"};
    std::string m_dir;
};
