// Posting messages: the message layer keeps counts and the last error, never
// the messages, so the resident memory stays flat however many are posted.
// Prints the growth of resident memory per message for 10^4 .. 10^6 messages,
// and the time per sub-message of one header with 10^4 .. 10^6 of them.

#include <orvo_messages/msg_post.h>
#include <orvo_messages/msg_report_file.h>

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

// One header with n sub-messages added, then read back from its message file:
// adding a sub-message is constant time, so the time per sub-message stays flat.
void BM_AddSubMessages(benchmark::State& state)
{
    const auto n = state.range(0);
    for (auto _ : state) {
        MSG_I header;
        header.fill_args("Processed %1!d! files/ITARN_EXAMPLE", static_cast<int>(n));
        for (std::int64_t i = 0; i < n; ++i) {
            auto* sub = new MSG_I;
            sub->fill_args("Processed Memory Initialization File %1!d!/ITARN_EXAMPLE", static_cast<int>(i));
            header.add_msg(sub);
        }
        benchmark::DoNotOptimize(header.get_sub_messages().data());
    }
    state.counters["ns_per_sub_message"] = gnx_bench_ns_per(static_cast<double>(n));
}
BENCHMARK(BM_AddSubMessages)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadSubMessages(benchmark::State& state)
{
    const auto n = state.range(0);
    const std::string path = "bench_sub_messages.vlmsg";
    {
        MSG_LOG_RECORD header;
        header.severity = MSG_SEVERITY_INFO;
        header.format_text = "Processed files";
        MSG_LOG_RECORD sub = header;
        sub.format_text = "Processed Memory Initialization File";
        header.sub_messages.assign(static_cast<std::size_t>(n), sub);
        MSG_REPORT_FILE::write_records(path, {header});
    }
    for (auto _ : state) {
        MSG_REPORT_FILE file(path.c_str());
        if (!file.read_messages()) state.SkipWithError("the message file was not read");
    }
    std::remove(path.c_str());
    state.counters["ns_per_sub_message"] = gnx_bench_ns_per(static_cast<double>(n));
}
BENCHMARK(BM_ReadSubMessages)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
