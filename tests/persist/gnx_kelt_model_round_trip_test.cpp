// A model written and read back is the netlist that was written: a digest of
// the netlist walked through its own interface (nodes in list order with
// their classes, types, flags and names; every terminal with its port, flags
// and name; every link, each input's driver and each fan-out list in order),
// and a digest of every stored value a save hands the file (parameters,
// records and all), are equal before the save and after the load. Run on the
// gate workload after a sweep (register records) and on the logic-cell
// workload, at a small size.

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_vldb_model.h"
#include "gnx_sweep_workload.h"
#include "gnx_test_digest.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_persist/pdb_segment.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace {

using DIGEST = GNX_TEST_DIGEST;

std::string text_or_null(const char* text) { return text ? std::string("'") + text : std::string("(null)"); }

std::uint64_t netlist_digest(const GNX_KELT_NETLIST& nl)
{
    std::unordered_map<const GNX_KELT_NODE*, std::uint64_t> index;
    for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it)
        if (*it) index.emplace(*it, index.size());
    auto where = [&](const GNX_KELT_NODE* node) {
        const auto it = index.find(node);
        return it == index.end() ? ~std::uint64_t(0) : it->second;
    };
    auto position_of = [](const GNX_KELT_NODE* node, const void* term, bool output) {
        const unsigned count = output ? node->get_output_count() : node->get_input_count();
        for (unsigned i = 0; i < count; ++i)
            if ((output ? static_cast<const void*>(node->get_output_term(i))
                        : static_cast<const void*>(node->get_input_term(i))) == term)
                return std::uint64_t(i);
        return ~std::uint64_t(0);
    };
    DIGEST d;
    d.add(index.size());
    for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it) {
        const GNX_KELT_NODE* node = *it;
        if (!node) continue;
        d.add(typeid(*node).name());
        d.add(std::uint64_t(node->get_kelt_type()));
        d.add(node->get_flags());
        d.add(text_or_null(node->get_string_name()));
        const HDB_INSTANCE_NAME* name = node->get_instance_name();
        d.add(name ? name->get_text() : std::string("(no name)"));
        d.add(node->get_input_count());
        for (unsigned i = 0; i < node->get_input_count(); ++i) {
            const GNX_KELT_ITERM* in = node->get_input_term(i);
            if (!in) {
                d.add("(empty input)");
                continue;
            }
            d.add(std::uint64_t(in->get_port_type()));
            d.add(in->is_inverted() ? 1 : 0);
            const GNX_KELT_OTERM* source = in->get_source();
            d.add(source ? where(source->get_my_node()) : ~std::uint64_t(0));
            d.add(source ? position_of(source->get_my_node(), source, true) : ~std::uint64_t(0));
        }
        d.add(node->get_output_count());
        for (unsigned o = 0; o < node->get_output_count(); ++o) {
            const GNX_KELT_OTERM* out = node->get_output_term(o);
            if (!out) {
                d.add("(empty output)");
                continue;
            }
            d.add(std::uint64_t(out->get_port_type()));
            d.add(out->is_inverted() ? 1 : 0);
            d.add(out->get_flags());
            d.add(text_or_null(out->get_string_name()));
            for (const GNX_KELT_ITERM* in = out->get_first_fanout(); in; in = in->get_next_fanout()) {
                d.add(where(in->get_my_node()));
                d.add(position_of(in->get_my_node(), in, false));
            }
            d.add("(end of fan-out)");
        }
    }
    return d.value();
}

// Every operation of a save with its name, tag, value and text; object
// indices are part of it, so the graph's order counts too.
std::uint64_t stored_values_digest(const GNX_KELT_MODEL_HANDLER& handler, VLDB_MODEL* model, const VLDB_FILE& file)
{
    pdb_trace_clear();
    pdb_trace_enable(true);
    const bool written = handler.write_model_to_file(model, file, false);
    pdb_trace_enable(false);
    EXPECT_TRUE(written);
    DIGEST d;
    for (const PDB_TRACE_ENTRY& e : pdb_trace()) {
        d.add(e.op);
        d.add(e.name);
        d.add(e.tag);
        d.add(e.value);
        d.add(e.text);
    }
    d.add(pdb_trace().size());
    pdb_trace_clear();
    return d.value();
}

enum class WORKLOAD { GATES_SWEPT, LCELLS };

class ModelRoundTrip : public ::testing::TestWithParam<WORKLOAD>
{
};

TEST_P(ModelRoundTrip, DigestsBeforeTheSaveAndAfterTheLoadAgree)
{
    const GNX_KELT_MODEL_HANDLER handler;
    const VLDB_PATH path("/tmp", "round_trip");
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model(static_cast<GNX_KELT_VLDB_MODEL*>(handler.create_new_model(path)));
    GNX_KELT_NETLIST* nl = model->get_kelt_netlist();
    if (GetParam() == WORKLOAD::GATES_SWEPT) {
        gnx_sweep_workload::build(gnx_sweep_workload::generate(3000), *nl, gnx_sweep_workload::ORDER::SHUFFLED, true);
        nl->sweep(false);
    } else {
        gnx_sweep_workload::build_lcells(gnx_sweep_workload::generate_lcells(3000, gnx_sweep_workload::DEFAULT_SEED, true),
                                         *nl);
    }
    const VLDB_FILE file(FIO_PATH("/tmp/gnx_round_trip." + std::to_string(::getpid()) + ".kelt.gnx"));
    const std::uint64_t netlist_before = netlist_digest(*nl);
    const std::uint64_t stored_before = stored_values_digest(handler, model.get(), file);

    std::unique_ptr<VLDB_MODEL> read(handler.read_model_from_file(path, file));
    std::remove(file.get_path().to_string().c_str());
    ASSERT_NE(read, nullptr);
    auto* loaded = static_cast<GNX_KELT_VLDB_MODEL*>(read.get());
    ASSERT_NE(loaded->get_kelt_netlist(), nullptr);
    EXPECT_GT(loaded->get_kelt_netlist()->size(), 2000u);
    EXPECT_EQ(netlist_digest(*loaded->get_kelt_netlist()), netlist_before);
    EXPECT_EQ(stored_values_digest(handler, loaded, file), stored_before);
    std::remove(file.get_path().to_string().c_str());
}

INSTANTIATE_TEST_SUITE_P(Workloads, ModelRoundTrip, ::testing::Values(WORKLOAD::GATES_SWEPT, WORKLOAD::LCELLS),
                         [](const auto& info) { return info.param == WORKLOAD::GATES_SWEPT ? "GatesSwept" : "LogicCells"; });

}  // namespace
