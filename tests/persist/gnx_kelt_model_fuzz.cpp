#include "gnx_kelt_model_fuzz.h"

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_netlist_sweep.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_vldb_model.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_sys.h"
#include "gnx_test_atom_interface.h"

#include <orvo_atomdefs/gnx_atom_definitions.h>
#include <orvo_typemap/dbs_translator.h>

#include <orvo_devices/dev_family_manager.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_memory/mem_segment.h>
#include <orvo_persist/pdb_archive.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace gnx_model_fuzz {

namespace {

[[noreturn]] void fuzz_finding(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::unique_ptr<VLDB_MODEL> fuzz_read_model(const std::string& path)
{
    static const GNX_KELT_MODEL_HANDLER handler;
    return std::unique_ptr<VLDB_MODEL>(
        handler.read_model_from_file(VLDB_PATH("/tmp", "fuzz"), VLDB_FILE(FIO_PATH(path))));
}

// The atom checks on every atom of a current type, each under one of the
// families the checks tell apart (chosen by the atom's position, so every
// family meets every kind of atom across a corpus). The check entries take
// current types only; earlier-family atoms are loaded objects that no check
// dispatches. Answers whether the netlist holds an atom of another type.
bool fuzz_check_atoms(GNX_KELT_NETLIST* netlist)
{
    static const DEV_FAMILY_ENUM families[] = {DEV_FAMILY_INVALID, DEV_FAMILY_AMBREL_LP, DEV_FAMILY_GRELITH,
                                               DEV_FAMILY_SORVANE,  DEV_FAMILY_AMBREL,    DEV_FAMILY_DURNEX,
                                               DEV_FAMILY_GENERIC};
    HDB_NAMESPACE cap_inst("fuzz");
    bool other_type = false;
    std::size_t position = 0;
    const std::vector<GNX_KELT_NODE*> nodes(netlist->begin_node_list(), netlist->end_node_list());
    for (GNX_KELT_NODE* node : nodes) {
        auto* atom = dynamic_cast<GNX_KELT_WYSIWYG*>(node);
        if (atom == nullptr) continue;
        const int type = std::int16_t(atom->get_wysiwyg_type());
        if (type < 0 || type >= DSYM_NUM_CURRENT_WYSIWYG_TYPES) {
            other_type = true;
            continue;
        }
        const DEV_FAMILY_ENUM family = families[position++ % std::size(families)];
        GNX_KELT_WYS_CONNECTIVITY_LEGALITY::check_wys_param(atom, family);
        gnx_kelt_check_and_process_wysiwyg_parameters(atom, nullptr, family, &cap_inst, nullptr, false, true);
    }
    return other_type;
}

// Every port type at a position of its own: its number. A loaded atom holds
// its terms with their port types, and nothing in this process says where a
// port of a type sits; this way every port a step asks about has a place,
// and two ports never share one. The same answers for every input.
template <class PORT>
std::vector<PORT> fuzz_port_positions()
{
    std::vector<PORT> ports(dsym_get_max_enum<PORT>());
    for (std::size_t i = 0; i < ports.size(); ++i) ports[i] = PORT(i);
    return ports;
}

// What a library caller has beside the library, for the atom types the
// netlist holds: the interface answers their port positions, and a type
// whose ordered-port counts its atom definition gives has a definition (of
// no ordered ports: a loaded atom keeps the terms it was stored with). A
// definition or an interface installed before (by a test) is kept.
void fuzz_describe_atom_types(GNX_KELT_NETLIST* netlist, GNX_TEST_ATOM_INTERFACE* ports)
{
    static const std::vector<DB_INPUT_PORT_TYPE> inputs = fuzz_port_positions<DB_INPUT_PORT_TYPE>();
    static const std::vector<DB_OUTPUT_PORT_TYPE> outputs = fuzz_port_positions<DB_OUTPUT_PORT_TYPE>();
    std::set<int> types;
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it)
        if (auto* atom = dynamic_cast<GNX_KELT_WYSIWYG*>(*it)) types.insert(std::int16_t(atom->get_wysiwyg_type()));
    GNX_ATOM_DEFINITIONS& definitions = GNX_ATOM_DEFINITIONS::get_instance();
    const DBS_TRANSLATOR translator;
    for (int type : types) {
        if (ports != nullptr) {
            ports->set_input_ports(GNX_WYSIWYG_TYPE(type), inputs);
            ports->set_output_ports(GNX_WYSIWYG_TYPE(type), outputs);
        }
        unsigned fixed_inputs = 0;
        unsigned fixed_outputs = 0;
        if (gnx_kelt_wys_count_source(type, fixed_inputs, fixed_outputs) != GNX_KELT_WYS_COUNTS_DEFINITION) continue;
        const char* name = translator.get_debug_string_name(GNX_WYSIWYG_TYPE(type));
        if (definitions.find_definition(GNX_ATOM_TYPE_SYMBOL(name)) == nullptr)
            definitions.register_ordered_counts(name, 0, 0);
    }
}

// What every caller does with a model it loads: check its atoms, copy its
// netlist, sweep it in each form, then save it and read it back. A step that
// aborts, loops or leaks is a finding; so is a swept model that cannot be
// saved or read again.
void fuzz_exercise_model(GNX_KELT_VLDB_MODEL* model)
{
    GNX_KELT_NETLIST* netlist = model->get_kelt_netlist();
    if (netlist == nullptr) return;
    std::unique_ptr<GNX_TEST_ATOM_INTERFACE> host_ports;
    if (gnx_kelt_get_atom_interface() == nullptr) host_ports = std::make_unique<GNX_TEST_ATOM_INTERFACE>();
    fuzz_describe_atom_types(netlist, host_ports.get());
    netlist->prepare_for_use();
    const bool other_type = fuzz_check_atoms(netlist);
    // An atom of another type keeps the internal error of cloning, which constructs by type.
    if (!other_type) {
        std::unique_ptr<GNX_KELT_NETLIST> copy(netlist->clone(mem_get_default_segment(), false, true));
        copy->set_own_all_nodes(true);
        copy->sweep_comb_only();
    }
    netlist->sweep_if_dirty();
    netlist->sweep(false);
    netlist->sweep(true);
    GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
    netlist->prepare_for_commit();

    static const GNX_KELT_MODEL_HANDLER handler;
    static const std::string saved = "/tmp/gnx_model_fuzz." + std::to_string(::getpid()) + ".saved.kelt.gnx";
    if (!handler.write_model_to_file(model, VLDB_FILE(FIO_PATH(saved)), false))
        fuzz_finding("a loaded and swept model could not be saved");
    const bool reloaded = fuzz_read_model(saved) != nullptr;
    std::remove(saved.c_str());
    if (!reloaded) fuzz_finding("a saved model could not be read again");
}

}  // namespace

const std::string& model_file_path()
{
    static const std::string path = "/tmp/gnx_model_fuzz." + std::to_string(::getpid()) + ".kelt.gnx";
    return path;
}

int fuzz_one_model(const std::uint8_t* data, std::size_t size, bool* loaded)
{
    std::vector<std::uint8_t> image(data, data + size);
    pdb_fix_checksum(image);
    {
        std::ofstream out(model_file_path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    std::unique_ptr<VLDB_MODEL> model = fuzz_read_model(model_file_path());
    // Each input is its own file; none is left behind when a run ends.
    std::remove(model_file_path().c_str());
    if (loaded) *loaded = model != nullptr;
    if (!model) return 0;
    auto* kelt_model = dynamic_cast<GNX_KELT_VLDB_MODEL*>(model.get());
    if (kelt_model == nullptr) fuzz_finding("a read gave a model of another class");
    fuzz_exercise_model(kelt_model);
    return 0;
}

}  // namespace gnx_model_fuzz
