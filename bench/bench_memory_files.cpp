// Reading memory initialization files: the MIF and HEX readers stream the file,
// so the peak memory of a read is the memory's words (8 bytes each) and not the
// file's tokens. Prints, for files of about 7, 28 and 56 MB, the peak resident
// memory the read added and its bytes per file byte.

#include <orvo_atomnet/gnx_atom_netlist.h>

#include "bench_measure.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A seeded, deterministic MIF of `words` 32-bit words, one "address : value;" per line.
std::string write_mif(std::uint32_t words)
{
    const fs::path path = fs::temp_directory_path() / ("bench_mif_" + std::to_string(words) + ".mif");
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "WIDTH=32;\nDEPTH=%u;\nADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\nCONTENT BEGIN\n", words);
    std::uint32_t x = 12345;
    for (std::uint32_t a = 0; a < words; ++a) {
        x = x * 1664525u + 1013904223u;
        std::fprintf(f, "%x : %08x;\n", a, x);
    }
    std::fprintf(f, "END;\n");
    std::fclose(f);
    return path.string();
}

void BM_ReadMif(benchmark::State& state)
{
    const auto words = static_cast<std::uint32_t>(state.range(0));
    const std::string path = write_mif(words);
    const auto file_bytes = static_cast<double>(fs::file_size(path));
    long added = 0;
    for (auto _ : state) {
        std::vector<std::uint64_t> contents;
        std::string error;
        const long before = gnx_bench_peak_resident_bytes(true);
        if (!gnx_read_mif_file(path, 32, words, contents, error)) state.SkipWithError(error.c_str());
        added = gnx_bench_peak_resident_bytes(false) - before;
        benchmark::DoNotOptimize(contents.data());
    }
    fs::remove(path);
    state.counters["file_MB"] = file_bytes / 1e6;
    state.counters["peak_added_MB"] = static_cast<double>(added) / 1e6;
    state.counters["peak_bytes_per_file_byte"] = static_cast<double>(added) / file_bytes;
    state.counters["ns_per_word"] = gnx_bench_ns_per(static_cast<double>(words));
}
BENCHMARK(BM_ReadMif)->Arg(375000)->Arg(1500000)->Arg(3000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
