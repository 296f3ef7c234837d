// Writing and reading a graph of small objects linked like a netlist (nodes,
// two terminals each, back-links, a fanout chain) through the persistence
// layer, in memory. Prints nanoseconds per object each way, objects per second
// and bytes per object of the archive.

#include <benchmark/benchmark.h>

#include <orvo_persist/pdb_archive.h>

#include <vector>

namespace {

struct BN_TERM;

class BN_NODE : public PDB_VIRTUAL_OBJECT
{
public:
    static PDB_CLASS_THUNK<BN_NODE> s_thunk;
    ~BN_NODE() override;
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override { return &s_thunk; }
    const void* pdb_this_ptr() const override { return this; }

    std::uint32_t m_id = 0;
    std::uint16_t m_type = 0;
    std::vector<BN_TERM*> m_terms;
};

struct BN_TERM
{
    static PDB_CLASS_THUNK<BN_TERM> s_thunk;
    void operator<<(PDB_SEGMENT& seg)
    {
        seg.begin_object(&s_thunk, this);
        seg.set_field("m_node", 2);
        seg.field_reference(m_node, &BN_NODE::s_thunk);
        seg.set_field("m_driver", 3);
        seg.field_reference(m_driver, &BN_TERM::s_thunk);
        seg.set_field("m_next_fanout", 4);
        seg.field_reference(m_next_fanout, &BN_TERM::s_thunk);
        seg.set_field("m_port", 5);
        seg.field_uint16(&m_port);
        seg.end_object();
    }
    BN_NODE* m_node = nullptr;
    BN_TERM* m_driver = nullptr;
    BN_TERM* m_next_fanout = nullptr;
    std::uint16_t m_port = 0;
};

BN_NODE::~BN_NODE()
{
    for (BN_TERM* t : m_terms) delete t;
}

template <class T>
void reference_vector(PDB_SEGMENT& seg, std::vector<T*>& vec, const PDB_THUNK_INFO* info)
{
    auto count = static_cast<std::uint32_t>(vec.size());
    seg.field_uint32(&count);
    seg.begin_group();
    if (seg.is_loading()) {
        seg.check_count(count);
        vec.assign(count, nullptr);
    }
    seg.set_element_index(0);
    for (auto& e : vec) {
        seg.set_field("val", 76);
        seg.field_reference(e, info);
        seg.set_element_index(seg.get_element_index() + 1);
    }
    seg.set_element_index(-1);
    seg.end_group();
}

void BN_NODE::serialize(PDB_SEGMENT& seg)
{
    seg.begin_object(&s_thunk, this);
    seg.set_field("m_id", 10);
    seg.field_uint32(&m_id);
    seg.set_field("m_type", 11);
    seg.field_atom_type(&m_type);
    seg.set_field("m_terms", 12);
    reference_vector(seg, m_terms, &BN_TERM::s_thunk);
    seg.end_object();
}

struct BN_ROOT
{
    static PDB_CLASS_THUNK<BN_ROOT> s_thunk;
    ~BN_ROOT()
    {
        for (BN_NODE* n : m_nodes) delete n;
    }
    void operator<<(PDB_SEGMENT& seg)
    {
        seg.begin_object(&s_thunk, this);
        seg.set_field("m_nodes", 20);
        reference_vector(seg, m_nodes, &BN_NODE::s_thunk);
        seg.end_object();
    }
    std::vector<BN_NODE*> m_nodes;
};

PDB_CLASS_THUNK<BN_NODE> BN_NODE::s_thunk(&BN_NODE::s_thunk, 1, "BENCH", "bench_persist", __LINE__);
PDB_CLASS_THUNK<BN_TERM> BN_TERM::s_thunk(&BN_TERM::s_thunk, 2, "BENCH", "bench_persist", __LINE__);
PDB_CLASS_THUNK<BN_ROOT> BN_ROOT::s_thunk(&BN_ROOT::s_thunk, 3, "BENCH", "bench_persist", __LINE__);

void root_cb(PDB_SEGMENT& seg, BN_ROOT*& root)
{
    seg.set_field("ptr", 199);
    seg.field_reference(root, &BN_ROOT::s_thunk);
}

// `objects` objects: a third nodes, two thirds terminals; output i drives input i+1.
BN_ROOT* make_graph(std::size_t objects)
{
    auto* root = new BN_ROOT;
    const std::size_t nodes = objects / 3;
    BN_TERM* previous = nullptr;
    for (std::size_t i = 0; i < nodes; ++i) {
        auto* n = new BN_NODE;
        n->m_id = static_cast<std::uint32_t>(i);
        n->m_type = static_cast<std::uint16_t>(i % 497);
        for (int k = 0; k < 2; ++k) {
            auto* t = new BN_TERM;
            t->m_node = n;
            t->m_port = static_cast<std::uint16_t>(k);
            n->m_terms.push_back(t);
        }
        if (previous) {
            n->m_terms[0]->m_driver = previous;
            n->m_terms[0]->m_next_fanout = previous->m_node->m_terms[0];
        }
        previous = n->m_terms[1];
        root->m_nodes.push_back(n);
    }
    return root;
}

std::size_t object_count(std::size_t objects) { return objects / 3 * 3 + 1; }

void BM_PdbWrite(benchmark::State& state)
{
    const auto objects = static_cast<std::size_t>(state.range(0));
    BN_ROOT* root = make_graph(objects);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto image = pdb_write_ptr_to_buffer("gnx", &root_cb, root);
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    delete root;
    const double n = static_cast<double>(object_count(objects));
    state.counters["ns_per_object"] =
        benchmark::Counter(n * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["objects_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_object"] = static_cast<double>(bytes) / n;
}

void BM_PdbRead(benchmark::State& state)
{
    const auto objects = static_cast<std::size_t>(state.range(0));
    BN_ROOT* source = make_graph(objects);
    const auto image = pdb_write_ptr_to_buffer("gnx", &root_cb, source);
    delete source;
    for (auto _ : state) {
        BN_ROOT* root = nullptr;
        pdb_read_ptr_from_buffer(image, "gnx", &root_cb, root);
        state.PauseTiming();
        delete root;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(object_count(objects));
    state.counters["ns_per_object"] =
        benchmark::Counter(n * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["objects_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_object"] = static_cast<double>(image.size()) / n;
}

}  // namespace

BENCHMARK(BM_PdbWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdbRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
