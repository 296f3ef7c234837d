// libFuzzer target for model files read through the netlist model handler,
// with the library's own registrations. Seed it with the real model files of
// corpus/:
//   fuzz_model_load -max_len=65536 corpus_work/ <source>/tests/persist/fuzz/corpus/

#include "gnx_kelt_load.h"
#include "gnx_kelt_model_fuzz.h"

#include <orvo_messages/msg_internal_error.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!gnx_kelt_library_is_loaded()) gnx_kelt_library_load();
    return gnx_model_fuzz::fuzz_one_model(data, size);
}
