// libFuzzer target for the model-file loader. Seed it with the files of
// corpus/ (small valid archives):
//   fuzz_persist_load -max_len=4096 corpus_work/ <source>/tests/persist_layer/fuzz/corpus/
// The input's check sum is made valid before loading, so mutations reach the
// parser instead of stopping at the check sum.

#include "pdb_test_graph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return pdb_test::fuzz_one_input(data, size);
}
