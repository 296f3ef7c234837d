// libFuzzer target for model files holding generic nodes: the model loader's
// entry (tests/persist/gnx_kelt_model_fuzz.h) linked with the generic atom
// extension, whose two classes are then registered, and with the definitions
// the corpus's nodes name. Seed it with the real model files of corpus/:
//   fuzz_generic_model_load -max_len=65536 corpus_work/ <source>/tests/generic/fuzz/corpus/

#include "gnx_generic_definitions.h"
#include "gnx_kelt_load.h"
#include "gnx_kelt_model_fuzz.h"

#include <orvo_persist/pdb_thunk.h>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        if (!gnx_kelt_library_is_loaded()) gnx_kelt_library_load();
        if (pdb_find_thunk("GNX_KELT_GENERIC") != &GNX_KELT_GENERIC::s_thunk) {
            std::fprintf(stderr, "the generic atom extension is not registered\n");
            std::abort();
        }
        gnx_generic_test::register_definition();
        gnx_generic_test::register_definition("gen_bare", false);
        return true;
    }();
    (void)ready;
    return gnx_model_fuzz::fuzz_one_model(data, size);
}
