// Committing a snapshot's files next to a commit log of growing size: the
// commit reads only the log's end, so its time does not grow with the log.
// Prints the time of one commit (two small files, each flushed to disk, and
// the log's line) for logs of about 1 KB, 64 MB and 4 GB (sparse files).

#include <orvo_designdb/vlhd_commit.h>
#include <orvo_files/fio_safe_file.h>

#include "bench_measure.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A snapshot folder whose commit.log is `bytes` long and ends in one of its lines.
fs::path make_snapshot(std::int64_t bytes)
{
    std::string pattern = (fs::temp_directory_path() / "bench_commit_XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    const std::string last = "\ncommit 1000\n";
    const int fd = ::open((dir / "commit.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (::ftruncate(fd, bytes - static_cast<std::int64_t>(last.size())) != 0 ||
            ::pwrite(fd, last.data(), last.size(), bytes - static_cast<std::int64_t>(last.size())) < 0)
            std::abort();
        ::close(fd);
    }
    return dir;
}

void BM_CommitBesideALog(benchmark::State& state)
{
    const fs::path dir = make_snapshot(state.range(0));
    const std::vector<VLHD_COMMIT::FILE> files = {
        {"sources.txt", [](FIO_ATOMIC_FILE& out) { return out.write("12\tram.mif\t0\t\n"); }},
        {"memory_contents.txt", [](FIO_ATOMIC_FILE& out) { return out.write("ram_a 11 11 11 11\n"); }},
    };
    for (auto _ : state)
        if (!VLHD_COMMIT::commit(dir.string(), files)) state.SkipWithError("the commit failed");
    state.counters["log_MB"] = static_cast<double>(fs::file_size(dir / "commit.log")) / 1e6;
    state.counters["ns_per_commit"] = gnx_bench_ns_per(1);
    fs::remove_all(dir);
}
BENCHMARK(BM_CommitBesideALog)
    ->Arg(1 << 10)
    ->Arg(std::int64_t(64) << 20)
    ->Arg(std::int64_t(4) << 30)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
