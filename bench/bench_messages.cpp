// Posting messages: the message layer keeps counts and the last error, never
// the messages, so the resident memory stays flat however many are posted.
// Prints the growth of resident memory per message for 10^4 .. 10^6 messages.

#include <orvo_messages/msg_post.h>

#include "bench_measure.h"

#include <cstdio>

namespace {

void BM_PostMessages(benchmark::State& state)
{
    const auto n = state.range(0);
    long growth = 0;
    for (auto _ : state) {
        const long before = gnx_bench_resident_bytes();
        for (std::int64_t i = 0; i < n; ++i) {
            MSG_E msg;
            msg.fill_args("Can't read Memory Initialization File %1!s!, line %2!d!/ETARN_EXAMPLE", "ram.mif",
                          static_cast<int>(i));
            msg.set_id(39030);
            msg.post();
        }
        growth = gnx_bench_resident_bytes() - before;
    }
    std::string last;
    benchmark::DoNotOptimize(msg_last_error_since(MSG_MARK(), last));
    state.counters["resident_growth_bytes"] = static_cast<double>(growth);
    state.counters["growth_bytes_per_msg"] = static_cast<double>(growth) / static_cast<double>(n);
    state.counters["ns_per_msg"] = gnx_bench_ns_per(static_cast<double>(n));
}
BENCHMARK(BM_PostMessages)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
