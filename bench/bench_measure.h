#pragma once
// What the benchmarks measure besides time: the process's resident memory and
// a counter of nanoseconds per unit of work.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

// Resident memory of the process now, in bytes.
inline long gnx_bench_resident_bytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Peak resident memory (VmHWM) in bytes; the peak is reset first when asked.
inline long gnx_bench_peak_resident_bytes(bool reset)
{
    if (reset) std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
    return 0;
}

// A counter that prints the time of one iteration divided by `units`, in ns.
inline benchmark::Counter gnx_bench_ns_per(double units)
{
    return benchmark::Counter(units * 1e-9,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
